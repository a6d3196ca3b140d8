// Numbers as a trader reads them in every text line: grouped by thousands,
// and a count with the word that agrees with it ("1 lot", "2 lots").
#pragma once

#include <string>

namespace replay {

// "2,305" for 2305.
std::string GroupedNumber(long long n);
// The count grouped, and the singular word for exactly 1, the plural for any
// other count: "1 lot", "0 lots", "13,900 lots".
std::string Counted(long long n, const char* pszOne, const char* pszMany);

}  // namespace replay
