// The boundary under the framework's text and array rules, as one table of
// cases that share one plug-in, one rule and the host's objects.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host_market.h"

// Runs every case; their checks go to the report.
void RunBoundaryCases(HMODULE hPlugin, const std::vector<CHostSymbol>& arrSymbols);
