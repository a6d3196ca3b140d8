// A replay the way pov-replay drives one, from the same arguments (the subset
// the comparison uses: a tick file or the built-in example, --product,
// --qty, --step, --percent, --lot-unit, --confirm, --answer(s), --restart-at),
// printing the orders the host received and the task's end as JSON lines,
// which compare_orders.py sets beside the native build's.
#pragma once

#include <windows.h>

#include <vector>

#include "host_market.h"

// 0: replayed; 1: the arguments or files were refused (the reason printed).
int RunHostReplay(HMODULE hPlugin, const std::vector<CHostSymbol>& arrSymbols, int argc, char** argv);
