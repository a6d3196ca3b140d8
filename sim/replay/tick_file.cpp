/*
 * Turns CSV text into tick rows in one pass, stopping at the first line that breaks a rule. The
 * first line that is neither blank nor a comment is the header. It fixes where each column sits,
 * so the columns may come in any order, and later lines are read through that map. Small strict
 * parsers check each field's whole text and report by return value, and the reader turns a refusal
 * into a message with the line number. Prices are checked here but kept as text, because the
 * number of decimals to scale them by is not known at this point.
 */
#include "tick_file.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>

#include "number_text.h"

namespace replay {

namespace {

// The order matters twice: kColumnNames is indexed by these values, and the header check treats
// COL_TIME to COL_LAST as required and what follows as optional. A new optional column goes
// between COL_LAST and COL_COUNT, with its name at the same place in the array.
enum EColumn { COL_TIME, COL_PRICE, COL_VOLUME, COL_LAST, COL_STATE, COL_TYPE, COL_COUNT };
const char* const kColumnNames[COL_COUNT] = {"time", "price", "volume", "last", "state", "type"};

// Equal apart from case, so a header may say "Time" or "PRICE".
bool SameWord(const std::string& a, const char* pszB) {
    size_t i = 0;
    for (; i < a.size() && pszB[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(pszB[i])))
            return false;
    // Both must end together; otherwise "vol" would match "volume" as a prefix.
    return i == a.size() && pszB[i] == '\0';
}

// "time, price, volume, last, state and type".
std::string ColumnList() {
    std::string strOut;
    for (int c = 0; c < COL_COUNT; ++c)
        strOut += std::string(c == 0 ? "" : c + 1 == COL_COUNT ? " and " : ", ") + kColumnNames[c];
    return strOut;
}

// Text of nothing but white space gives an empty string. The casts to unsigned char are needed
// because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string Trim(const std::string& str) {
    size_t nFirst = 0, nLast = str.size();
    while (nFirst < nLast && std::isspace(static_cast<unsigned char>(str[nFirst]))) ++nFirst;
    while (nLast > nFirst && std::isspace(static_cast<unsigned char>(str[nLast - 1]))) --nLast;
    return str.substr(nFirst, nLast - nFirst);
}

// Commas always separate; quotes have no special meaning. Empty fields are kept, so "a,,b" gives
// three and "a," gives two, which lets the field count reveal a missing or extra value.
std::vector<std::string> SplitFields(const std::string& strLine) {
    std::vector<std::string> arrFields;
    size_t nStart = 0;
    for (;;) {
        size_t nComma = strLine.find(',', nStart);
        arrFields.push_back(
            Trim(strLine.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart)));
        if (nComma == std::string::npos) break;
        nStart = nComma + 1;
    }
    return arrFields;
}

}  // namespace

std::string QuotedField(const std::string& strField) {
    // A field can be a whole file without a line break: show its start only.
    const size_t kShown = 40;
    // Past this return the text has more than 40 bytes, so strField[nCut] below is within it.
    if (strField.size() <= kShown) return "'" + strField + "'";
    size_t nCut = kShown;
    while (nCut > 0 && (static_cast<unsigned char>(strField[nCut]) & 0xC0) == 0x80) --nCut;  // not inside a character
    // If a three-byte character fills bytes 39 to 41, byte 40 is a continuation byte, so the cut
    // moves back to 39 and the character is left out whole.
    return "'" + strField.substr(0, nCut) + "...' (" + std::to_string(strField.size()) + " characters)";
}

namespace {

std::string LineError(int nLine, const std::string& strWhat) { return "line " + GroupedNumber(nLine) + ": " + strWhat; }

// Plain decimal integer, optional minus sign, within [nMin, nMax].
bool ParseInteger(const std::string& strText, long long nMin, long long nMax, long long& nOut) {
    // A leading plus is accepted too. Empty text, a lone sign, inner spaces and a decimal point
    // are refused.
    if (strText.empty()) return false;
    size_t i = 0;
    bool bNegative = false;
    if (strText[0] == '-' || strText[0] == '+') {
        bNegative = strText[0] == '-';
        i = 1;
    }
    if (i == strText.size()) return false;
    long long nValue = 0;
    for (; i < strText.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(strText[i]))) return false;
        nValue = nValue * 10 + (strText[i] - '0');
        // Tested after each digit, so the value is at most 4000000000 before the next
        // multiplication by ten and cannot overflow, however long the text.
        if (nValue > 4000000000LL) return false;  // far beyond every range asked for
    }
    nOut = bNegative ? -nValue : nValue;
    // nOut is written even when the range check fails, so it means something only after a true
    // return.
    return nOut >= nMin && nOut <= nMax;
}

}  // namespace

bool ScaleDecimal(const std::string& strText, int nDecimals, std::int32_t& nOut) {
    if (strText.empty() || nDecimals < 0 || nDecimals > 9) return false;
    size_t i = 0;
    bool bNegative = false;
    if (strText[0] == '-' || strText[0] == '+') {
        bNegative = strText[0] == '-';
        i = 1;
    }
    long long nValue = 0;
    // Counts up to nDecimals + 1, the last value meaning that the rounding digit has been seen and
    // further digits are only checked for being digits.
    int nFraction = -1;  // digits seen after the point; -1 before it
    int nDigits = 0;
    bool bRoundUp = false;
    for (; i < strText.size(); ++i) {
        char ch = strText[i];
        if (ch == '.') {
            if (nFraction >= 0) return false;
            nFraction = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        ++nDigits;
        if (nFraction >= 0) {
            // With two decimals, "181.525" collects 18152 and rounds up to 18153, while "181.5249"
            // stays 18152: only the 4 decides, not the 9 after it.
            if (nFraction == nDecimals) {  // the first digit beyond the units decides the rounding
                bRoundUp = ch >= '5';
                ++nFraction;
                continue;
            }
            if (nFraction > nDecimals) continue;
            ++nFraction;
        }
        nValue = nValue * 10 + (ch - '0');
        if (nValue > 100000000000LL) return false;
    }
    // Refuses "." and "-", which pass the loop without a digit; "5." and ".5" are accepted.
    if (nDigits == 0) return false;
    // Fills in the decimals the text does not give: "181.5" with two decimals has collected 1815
    // and becomes 18150.
    for (int n = nFraction < 0 ? 0 : (nFraction > nDecimals ? nDecimals : nFraction); n < nDecimals; ++n) nValue *= 10;
    // Rounding comes before the sign is applied, which makes it go away from zero: "-0.5" with no
    // decimals gives -1.
    if (bRoundUp) ++nValue;
    if (bNegative) nValue = -nValue;
    if (nValue < INT32_MIN + 1LL || nValue > INT32_MAX) return false;  // INT32_MIN is "not available"
    nOut = static_cast<std::int32_t>(nValue);
    return true;
}

bool ParseTimeOfDay(const std::string& strText, int& nOut) {
    if (strText.empty() || strText.size() > 6) return false;
    long long nValue = 0;
    for (char ch : strText) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        nValue = nValue * 10 + (ch - '0');
    }
    // Leading zeros may be missing: 93005 splits into 9, 30 and 5, and "5" is five seconds past
    // midnight. 96000 is refused for its minute 60.
    if (nValue / 10000 > 23 || nValue / 100 % 100 > 59 || nValue % 100 > 59) return false;
    nOut = static_cast<int>(nValue);
    return true;
}

bool ReadTickFile(std::istream& in, std::vector<TickRow>& arrRows, std::string* pError,
                  std::vector<std::string>* pWarnings) {
    auto fail = [pError](const std::string& strWhat) {
        if (pError) *pError = strWhat;
        return false;
    };
    // Cleared first, so the volume comparison below sees only rows of this file. After a failure
    // the rows before the bad line remain here. Warnings are appended to what *pWarnings already
    // holds.
    arrRows.clear();
    int arrIndex[COL_COUNT];
    // -1 marks a column the header has not named.
    for (int& n : arrIndex) n = -1;
    size_t nColumns = 0;
    bool bHeader = false;
    bool bComments = false;
    std::string strLine;
    int nLine = 0;
    while (std::getline(in, strLine)) {
        // Blank and comment lines count too, so messages and m_nLine match the line numbers an
        // editor shows.
        ++nLine;
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        // A UTF-8 byte order mark would otherwise stick to the first column's name and make it
        // unknown.
        if (nLine == 1 && strLine.compare(0, 3, "\xEF\xBB\xBF") == 0) strLine.erase(0, 3);
        std::string strTrimmed = Trim(strLine);
        if (strTrimmed.empty()) continue;
        if (strTrimmed[0] == '#') {
            bComments = true;
            continue;
        }
        std::vector<std::string> arrFields = SplitFields(strTrimmed);

        if (!bHeader) {
            // A header of one field that another separator cuts: the file was
            // written for another program's settings.
            if (arrFields.size() == 1) {
                for (const char* pszCut : {";", "\t", "|"})
                    if (arrFields[0].find(pszCut) != std::string::npos)
                        return fail(LineError(nLine, std::string("the header is cut by ") +
                                                         (*pszCut == '\t' ? "tabs" : "'" + std::string(pszCut) + "'") +
                                                         ", not by commas: tick files separate their fields with "
                                                         "commas (time,price,volume,last)"));
            }
            for (size_t i = 0; i < arrFields.size(); ++i) {
                int nColumn = -1;
                for (int c = 0; c < COL_COUNT; ++c)
                    if (SameWord(arrFields[i], kColumnNames[c])) nColumn = c;
                if (nColumn < 0)
                    return fail(LineError(nLine, "unknown column " + QuotedField(arrFields[i]) + " (the columns are " +
                                                     ColumnList() + ")"));
                if (arrIndex[nColumn] >= 0)
                    return fail(LineError(nLine, "column " + QuotedField(arrFields[i]) + " given twice"));
                arrIndex[nColumn] = static_cast<int>(i);
            }
            for (int c = COL_TIME; c <= COL_LAST; ++c)
                if (arrIndex[c] < 0)
                    return fail(LineError(nLine, std::string("the header lacks the column '") + kColumnNames[c] + "'"));
            nColumns = arrFields.size();
            bHeader = true;
            continue;
        }

        // An exact match is what keeps every index in arrIndex within arrFields for the lookups
        // below.
        if (arrFields.size() != nColumns)
            return fail(LineError(nLine, Counted(static_cast<long long>(arrFields.size()), "field", "fields") +
                                             ", the header names " + GroupedNumber(static_cast<long long>(nColumns))));
        TickRow row;
        row.m_nLine = nLine;
        const std::string& strTime = arrFields[static_cast<size_t>(arrIndex[COL_TIME])];
        if (!ParseTimeOfDay(strTime, row.m_nTime))
            return fail(LineError(nLine, "time " + QuotedField(strTime) + " is not a time of day HHMMSS"));
        row.m_strPrice = arrFields[static_cast<size_t>(arrIndex[COL_PRICE])];
        // Only the verdict of this scaling is used. Passing with no decimals does not promise
        // success later: "30000000" fits here, but with two decimals it exceeds an int32.
        std::int32_t nCheck = 0;
        if (!ScaleDecimal(row.m_strPrice, 0, nCheck))
            return fail(LineError(nLine, "price " + QuotedField(row.m_strPrice) + " is not a decimal number"));
        long long nValue = 0;
        const std::string& strVolume = arrFields[static_cast<size_t>(arrIndex[COL_VOLUME])];
        if (!ParseInteger(strVolume, 0, INT32_MAX, nValue))
            return fail(
                LineError(nLine, "volume " + QuotedField(strVolume) + " is not a whole number from 0 to 2147483647"));
        row.m_nVolume = static_cast<std::int32_t>(nValue);
        // A falling volume is no error: the row is kept, and the next row is compared with this
        // lower value.
        if (!arrRows.empty() && row.m_nVolume < arrRows.back().m_nVolume && pWarnings)
            pWarnings->push_back(LineError(nLine, "the day's volume goes back from " +
                                                      GroupedNumber(arrRows.back().m_nVolume) + " to " +
                                                      GroupedNumber(row.m_nVolume) +
                                                      ": the rule takes a new base there, and the lots traded after "
                                                      "it count again"));
        const std::string& strLast = arrFields[static_cast<size_t>(arrIndex[COL_LAST])];
        if (!ParseInteger(strLast, 0, INT32_MAX, nValue))
            return fail(
                LineError(nLine, "last " + QuotedField(strLast) + " is not a whole number from 0 to 2147483647"));
        row.m_nLast = static_cast<std::int32_t>(nValue);
        // Without the column the row keeps TickRow's default. With it, each row must give a value,
        // as an empty field fails to parse. The same holds for the type.
        if (arrIndex[COL_STATE] >= 0) {
            const std::string& strState = arrFields[static_cast<size_t>(arrIndex[COL_STATE])];
            if (!ParseInteger(strState, -128, 127, nValue))
                return fail(LineError(nLine, "state " + QuotedField(strState) + " is not a code from -128 to 127"));
            row.m_nState = static_cast<int>(nValue);
        }
        if (arrIndex[COL_TYPE] >= 0) {
            const std::string& strType = arrFields[static_cast<size_t>(arrIndex[COL_TYPE])];
            if (!ParseInteger(strType, 0, 2, nValue))
                return fail(LineError(nLine, "type " + QuotedField(strType) + " is not 0, 1 or 2"));
            row.m_nType = static_cast<int>(nValue);
        }
        arrRows.push_back(row);
    }
    if (!bHeader && !bComments)
        return fail(
            "the file is empty: it needs a header line naming its columns (time,price,volume,last) and the "
            "ticks below it");
    if (!bHeader)
        return fail("no header line: only comments and blank lines (the header names time,price,volume,last)");
    // A header with no ticks below it also succeeds, leaving arrRows empty.
    return true;
}

}  // namespace replay
