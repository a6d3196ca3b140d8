// The start every target shares: the fixed zone, clock and GUIDs, and the
// shipped market data.
#include "fuzz_support.h"
#include "sim/libs/market_data_set.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pov_fuzz::FixEnvironment();
    LoadDefaultMarketData();
    return 0;
}
