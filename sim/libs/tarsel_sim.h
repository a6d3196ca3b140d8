// Loading the stand-in symbol directory (the simulated host and tests), and
// reading it back for the simulator. These calls are plain C with plain
// records: the simulator and the tests need not be built by the compiler
// that builds the stand-ins, and only C names and layouts agree across two.
#pragma once

#include <string>

#include "host/tarsel.h"
#include "sim/libs/sim_text.h"

// A symbol as the directory holds it.
struct TarselSimSymbol {
    int nExchangeID;
    int nSymbType;
    int nDP;
    int nSpreadType;  // 0 = no tick-size table
};

extern "C" {
TARSEL_API void TarselSimClear();
// Adds or replaces an exchange: its number in quote records and its code text.
TARSEL_API void TarselSimSetExchange(int nExchangeID, const char* pszCode);
// Adds or replaces a symbol under its full code ("2330.TW").
TARSEL_API void TarselSimSetSymbol(const char* pszFullCode, int nExchangeID, int nSymbType, int nDP, int nSpreadType);
TARSEL_API void TarselSimRemoveSymbol(const char* pszFullCode);
// 1 = the full code is in the directory, and *pSymbol (when given) holds it;
// 0 = it is not, and *pSymbol is left as it was.
TARSEL_API int TarselSimFindSymbol(const char* pszFullCode, TarselSimSymbol* pSymbol);
// The code of an exchange into pszCode (nSize bytes; cut to fit, always
// terminated): its whole length, or -1 when the number is not an exchange's
// (pszCode then empty).
TARSEL_API int TarselSimFindExchangeCode(int nExchangeID, char* pszCode, int nSize);
}

// The code of an exchange, whatever its length; false when there is none.
inline bool TarselSimExchangeCode(int nExchangeID, std::string& strCode) {
    return SimReadText([nExchangeID](char* psz, int n) { return TarselSimFindExchangeCode(nExchangeID, psz, n); },
                       strCode);
}
