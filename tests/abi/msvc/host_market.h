// The market the host's stand-in libraries hold: the data set file
// (sim/data/market_default.txt) read by the host and loaded through the
// libraries' plain C loading calls, and what the host itself needs of it
// (a symbol's exchange and price decimals).
#pragma once

#include <string>
#include <vector>

struct CHostSymbol {
    std::string strFullCode;  // "2330.TW"
    int nExchangeID = 0;
    int nDP = 0;
};

// Reads the data set and loads the four libraries; false (with the line and
// the reason in strError) when it cannot.
bool LoadHostMarket(const char* pszPath, std::vector<CHostSymbol>& arrSymbols, std::string& strError);
// The leading decimal integer of a text (msvcrt.dll is used without atoi).
int TextToInt(const char* psz);
// A whole file's bytes; false when it cannot be read.
bool ReadWholeFile(const char* pszPath, std::string& strText);
