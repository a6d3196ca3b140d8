#include "builtin_example.h"

namespace replay {

const std::string& BuiltinExampleTicks() {
    // The first trade reports 2,305 lots with 5 of its own: the base is the
    // 2,300 traded before it. All inside the morning session.
    static const std::string s_strTicks =
        "# 2330.TW, 2,300 lots traded at arming\n"
        "time,price,volume,last\n"
        "090005,600,2305,5\n"
        "090130,601,2380,75\n"
        "090310,601,2499,119\n"
        "090322,602,2500,1\n"
        "090545,602,2610,110\n"
        "090712,603,2700,90\n"
        "091004,603,2815,115\n"
        "091230,604,2900,85\n"
        "091501,604,3000,100\n";
    return s_strTicks;
}

}  // namespace replay
