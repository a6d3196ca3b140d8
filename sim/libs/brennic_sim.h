// Loading the stand-in stock-key library (the simulated host and tests), and
// counters that show how often the sessions were asked for.
#pragma once

#include "host/brennic.h"

BRENNIC_API void BrennicSimClear();
// The display name of a symbol id, in the ANSI code page (CP950 bytes).
BRENNIC_API void BrennicSimSetName(const char* pszSymbolID, const char* pszName);
// The four session words of a symbol id (start x 10000 + end, HHMM; -1 = none).
BRENNIC_API void BrennicSimSetSessions(const char* pszSymbolID, const long arrWords[4]);
// CStaticKey objects made, and GetDefaultTradeTime calls, since the last reset.
BRENNIC_API int BrennicSimKeysMade();
BRENNIC_API int BrennicSimTradeTimeCalls();
BRENNIC_API void BrennicSimResetCounts();
