// The simulated platform's market data: symbols, exchanges, tick tables,
// sessions, names and lot units, loaded into the four stand-in libraries.
//
// Data sets are text (see sim/data/market_default.txt for the format). The
// default set is built into this library, so no path is needed to find it.
#pragma once

#include <string>

// Replace the current data with the shipped default set.
bool LoadDefaultMarketData();
// Replace the current data with a data set file; on failure the current data
// is kept and *pError (when given) says which line is wrong and why.
bool LoadMarketDataFile(const char* pszPath, std::string* pError);
// The same for a data set held in memory.
bool LoadMarketDataText(const char* pszText, std::string* pError);
// Add the statements of a data set to the current data (same names replace).
bool MergeMarketDataText(const char* pszText, std::string* pError);
// Forget all market data (directory, tick tables, names, sessions, lot units).
void ResetMarketData();
// The text of the default data set.
const char* DefaultMarketDataText();

// The trading sessions of a symbol: four words, start x 10000 + end (HHMM),
// -1 = none.
void SetTradeSessions(const char* pszFullCode, const long words[4]);
// One tick up or down from fPrice by the symbol's tick-size table; a price off
// the grid goes to the next grid price in that direction. A symbol without a
// table steps by one unit of its last decimal; an unknown symbol is left as is.
double StepTickFromTables(const char* pszFullCode, bool bUp, double fPrice);
// The data set's lot unit of the symbol, 0 when unknown.
int LotUnitOf(const char* pszFullCode);
