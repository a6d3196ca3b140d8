// Stand-in tick-size tables, by spread type. GetInfo hands out the shared
// record; callers keep it as long as they like.
#include <memory>
#include <utility>

#include "sim/libs/halvet_sim.h"
#include "sim/libs/sorted_table.h"

namespace {

// One object of the library, made before any module that links it runs.
CSortedTable<short, std::shared_ptr<const Halvet>> g_tableSpreads;

}  // namespace

std::shared_ptr<const Halvet> Spread::GetInfo(short nSpreadType) {
    const std::shared_ptr<const Halvet>* pTable = g_tableSpreads.Find(nSpreadType);
    return pTable != nullptr ? *pTable : std::shared_ptr<const Halvet>();
}

HALVET_API void HalvetSimClear() { g_tableSpreads.Clear(); }

HALVET_API void HalvetSimSetTable(short nSpreadType, const Halvet* pTable) {
    if (pTable == nullptr) return;
    try {
        std::shared_ptr<const Halvet> pCopy = std::make_shared<const Halvet>(*pTable);
        g_tableSpreads[nSpreadType] = std::move(pCopy);
    } catch (...) {
        // Out of memory: the spread type keeps the table it had.
    }
}

HALVET_API void HalvetSimRemoveTable(short nSpreadType) { g_tableSpreads.Erase(nSpreadType); }

HALVET_API int HalvetSimGetTable(short nSpreadType, Halvet* pTable) {
    const std::shared_ptr<const Halvet>* pFound = g_tableSpreads.Find(nSpreadType);
    if (pFound == nullptr || !*pFound) return 0;
    if (pTable != nullptr) *pTable = **pFound;
    return 1;
}
