// Stand-in tick-size tables, by spread type. GetInfo hands out the shared
// record; callers keep it as long as they like.
#include <unordered_map>

#include "sim/libs/halvet_sim.h"

namespace {

std::unordered_map<short, std::shared_ptr<const Halvet>>& Tables() {
    static std::unordered_map<short, std::shared_ptr<const Halvet>> s;
    return s;
}

}  // namespace

std::shared_ptr<const Halvet> Spread::GetInfo(short nSpreadType) {
    auto it = Tables().find(nSpreadType);
    if (it == Tables().end()) return std::shared_ptr<const Halvet>();
    return it->second;
}

HALVET_API void HalvetSimClear() { Tables().clear(); }

HALVET_API void HalvetSimSetTable(short nSpreadType, const Halvet& rTable) {
    Tables()[nSpreadType] = std::make_shared<const Halvet>(rTable);
}

HALVET_API void HalvetSimRemoveTable(short nSpreadType) { Tables().erase(nSpreadType); }
