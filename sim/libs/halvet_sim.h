// Loading the stand-in tick-size tables (the simulated host and tests).
#pragma once

#include "host/halvet.h"

HALVET_API void HalvetSimClear();
// Adds or replaces the table of a spread type.
HALVET_API void HalvetSimSetTable(short nSpreadType, const Halvet& rTable);
HALVET_API void HalvetSimRemoveTable(short nSpreadType);
