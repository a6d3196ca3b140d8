// Loading the stand-in tick-size tables (the simulated host and tests), and
// reading them back for the simulator: plain C calls and the packed record,
// which every compiler lays out alike.
#pragma once

#include "host/halvet.h"

extern "C" {
HALVET_API void HalvetSimClear();
// Adds or replaces the table of a spread type (a copy of *pTable; no table
// given, nothing changes).
HALVET_API void HalvetSimSetTable(short nSpreadType, const Halvet* pTable);
HALVET_API void HalvetSimRemoveTable(short nSpreadType);
// 1 = the spread type has a table, copied into *pTable when given; 0 = none,
// and *pTable is left as it was.
HALVET_API int HalvetSimGetTable(short nSpreadType, Halvet* pTable);
}
