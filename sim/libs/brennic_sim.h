// Loading the stand-in stock-key library (the simulated host and tests),
// reading it back for the simulator, and counters that show how often the
// plug-in asked for keys and sessions. Plain C calls only: the simulator and
// the tests need not be built by the compiler that builds the stand-ins.
#pragma once

#include <string>

#include "host/brennic.h"
#include "sim/libs/sim_text.h"

extern "C" {
BRENNIC_API void BrennicSimClear();
// The display name of a symbol id, in the ANSI code page (CP950 bytes).
BRENNIC_API void BrennicSimSetName(const char* pszSymbolID, const char* pszName);
// The four session words of a symbol id (start x 10000 + end, HHMM; -1 = none).
BRENNIC_API void BrennicSimSetSessions(const char* pszSymbolID, const long arrWords[4]);
// The display name into pszName (nSize bytes; cut to fit, always
// terminated): its whole length, or -1 when the symbol id is unknown
// (pszName then empty). A symbol id given sessions only has an empty name.
BRENNIC_API int BrennicSimGetName(const char* pszSymbolID, char* pszName, int nSize);
// The four session words into arrWords: 1 = the symbol id is known; 0 = it
// is not, and all four are -1.
BRENNIC_API int BrennicSimGetSessions(const char* pszSymbolID, long arrWords[4]);
// The plug-in's stock-key objects made, and its session asks, since the last
// reset; the two reads above are the simulator's and are not counted.
BRENNIC_API int BrennicSimKeysMade();
BRENNIC_API int BrennicSimTradeTimeCalls();
BRENNIC_API void BrennicSimResetCounts();
}

// The display name of a symbol id, whatever its length; false when unknown.
inline bool BrennicSimName(const char* pszSymbolID, std::string& strName) {
    return SimReadText([pszSymbolID](char* psz, int n) { return BrennicSimGetName(pszSymbolID, psz, n); }, strName);
}
