// Loading the stand-in symbol directory (the simulated host and tests).
#pragma once

#include "host/tarsel.h"

TARSEL_API void TarselSimClear();
// Adds or replaces an exchange: its number in quote records and its code text.
TARSEL_API void TarselSimSetExchange(int nExchangeID, const char* pszCode);
// Adds or replaces a symbol under its full code ("2330.TW").
TARSEL_API void TarselSimSetSymbol(const char* pszFullCode, int nExchangeID, int nSymbType, int nDP, int nSpreadType);
TARSEL_API void TarselSimRemoveSymbol(const char* pszFullCode);
