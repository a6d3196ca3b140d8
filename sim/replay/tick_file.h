// The replay's tick files: CSV with a header line naming the columns
// time (HHMMSS), price (decimal), volume (cumulative lots), last (lots of this
// trade), and optionally state (trading-state code, default 1) and type (record
// type 0, 1 or 2, default 2). Lines starting with '#' are comments.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace replay {

struct TickRow {
    int m_nLine = 0;         // line in the file, 1-based
    int m_nTime = 0;         // HHMMSS
    std::string m_strPrice;  // as written: scaled to the symbol's units later, exactly
    std::int32_t m_nVolume = 0;
    std::int32_t m_nLast = 0;
    int m_nState = 1;
    int m_nType = 2;
};

// Reads every row. On the first bad line it stops and gives "line N: what is
// wrong" (a file without a header line says so without a line). What is read
// but may not be what was meant goes to *pWarnings as "line N: ...".
bool ReadTickFile(std::istream& in, std::vector<TickRow>& arrRows, std::string* pError,
                  std::vector<std::string>* pWarnings = nullptr);

// A decimal text ("181.52", "-3", "600") as an integer count of 10^-nDecimals
// units, rounded half away from zero; false when it is not a decimal number or
// does not fit an int32.
bool ScaleDecimal(const std::string& strText, int nDecimals, std::int32_t& nOut);

// A field of the file for a message: quoted, and only its start when it is
// long, with its length.
std::string QuotedField(const std::string& strField);

// A time of day HHMMSS (1 to 6 digits, hours 0-23, minutes and seconds 0-59).
bool ParseTimeOfDay(const std::string& strText, int& nOut);

}  // namespace replay
