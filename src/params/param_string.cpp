/*
 * Builds, searches and takes apart texts in which values stand directly behind six-character keys,
 * a value ending only where the next key begins. WriteParamString joins the keys from ParamKey
 * with their values, the start time coming from FormatParamTime. The two extracting functions find
 * their cuts through FindParamKey, and ReadParamTime turns a written time back into seconds with
 * two small scanners that move one shared pointer forward. Results go out through a reference only
 * after every step has succeeded.
 */
#include "params/param_string.h"

#include <climits>
#include <cstring>
#include <ctime>

const char* const PARAM_VERSION_TEXT = "1.00";

CString ParamKey(int nField) {
    CString strKey;
    // Field 5 gives "_#F05=". Only 0 to 99 give the six characters that PARAM_KEY_LENGTH counts
    // on.
    strKey.Format("_#F%02d=", nField);
    return strKey;
}

int FindParamKey(const CString& strText, int nField, int nStart) {
    // Two digits are compared below, so a number outside 0 to 99 can match no key.
    if (nField < 0 || nField > 99 || nStart < 0) return -1;
    const char* pch = strText.GetString();
    const int nLength = strText.GetLength();
    const char chTens = static_cast<char>('0' + nField / 10);
    const char chUnits = static_cast<char>('0' + nField % 10);
    // '_' occurs once in a key, so every candidate is checked at most once:
    // one pass over the text.
    for (int nPos = nStart; nPos <= nLength - PARAM_KEY_LENGTH; ++nPos) {
        // Limits the search to places where a whole key still fits: with 20 characters and nPos 3
        // it covers 12 places, 3 to 14, so the reads up to nPos + 5 stay within the text.
        const int nCandidates = nLength - PARAM_KEY_LENGTH - nPos + 1;  // at least 1 inside the loop
        const void* pHit = std::memchr(pch + nPos, '_', static_cast<size_t>(nCandidates));
        if (pHit == nullptr) return -1;
        // Jumps to the underscore; if the key does not match there, the loop's increment resumes
        // just behind it.
        nPos = static_cast<int>(static_cast<const char*>(pHit) - pch);
        if (pch[nPos + 1] == '#' && pch[nPos + 2] == 'F' && pch[nPos + 3] == chTens && pch[nPos + 4] == chUnits &&
            pch[nPos + 5] == '=')
            return nPos;
    }
    return -1;
}

CString TaskIdOfParam(const CString& strParam) {
    const int nKey = FindParamKey(strParam, PARAM_FIELD_TASK_ID);
    if (nKey < 0) return CString();
    const int nStart = nKey + PARAM_KEY_LENGTH;
    // Searched from the start of the text, not from nStart. In "_#F05=T7_#F06=" the id starts at 6
    // and ends at 8, giving "T7".
    int nEnd = FindParamKey(strParam, PARAM_FIELD_STATUS);
    if (nEnd < 0) nEnd = strParam.GetLength();
    // An F06 ahead of F05 leaves no task id between them.
    if (nEnd <= nStart) return CString();
    return strParam.Mid(nStart, nEnd - nStart);
}

CString ParamAheadOfStatus(const CString& strParam) {
    const int nKey = FindParamKey(strParam, PARAM_FIELD_STATUS);
    // A status key at position 0 gives an empty text.
    return nKey < 0 ? strParam : strParam.Left(nKey);
}

bool FormatParamTime(INT64 t, CString& strOut) {
    std::tm tmLocal{};
    if (!pov::LocalTime64(t, &tmLocal)) return false;
    char szTime[64];
    // A four-digit year needs 19 characters. strftime returns 0 when the result does not fit, and
    // the length passed on then makes an empty text.
    const size_t nWritten = std::strftime(szTime, sizeof szTime, "%Y-%m-%d %H:%M:%S", &tmLocal);
    strOut = CString(szTime, static_cast<int>(nWritten));
    return true;
}

namespace {

// A fixed set, so the result does not depend on the locale as isspace does.
bool IsScanSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

// One "%d" of the C library's scanf: white space skipped, an optional sign, at
// least one digit. Values beyond int are refused here, where scanf's result
// would be undefined; no such value passes the range rules anyway.
bool ScanInt(const char*& p, const char* pEnd, int& nOut) {
    while (p < pEnd && IsScanSpace(*p)) ++p;
    bool bNegative = false;
    if (p < pEnd && (*p == '+' || *p == '-')) {
        bNegative = *p == '-';
        ++p;
    }
    // A sign alone, or one followed by a blank, is refused.
    if (p >= pEnd || *p < '0' || *p > '9') return false;
    long long nValue = 0;
    bool bOverflow = false;
    for (; p < pEnd && *p >= '0' && *p <= '9'; ++p) {
        if (!bOverflow) {
            nValue = nValue * 10 + (*p - '0');
            // The limit is one above INT_MAX so that -2147483648 can still be read; without the
            // minus, 2147483648 is refused below. After an overflow the remaining digits are
            // skipped without being added, so nValue itself cannot overflow.
            if (nValue > static_cast<long long>(INT_MAX) + 1) bOverflow = true;
        }
    }
    if (bNegative) nValue = -nValue;
    if (bOverflow || nValue > INT_MAX || nValue < INT_MIN) return false;
    nOut = static_cast<int>(nValue);
    return true;
}

bool ScanLiteral(const char*& p, const char* pEnd, char ch) {
    if (p >= pEnd || *p != ch) return false;
    ++p;
    return true;
}

}  // namespace

bool ReadParamTime(const CString& strValue, INT64& tOut) {
    const char* p = strValue.GetString();
    // The C library's scan stops at the first NUL.
    const char* pEnd = p + std::strlen(p);
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    // The order matters, since each call continues where the last one stopped and the first
    // failure ends the chain. In "2024-03-05" the year stops at the '-', which ScanLiteral then
    // takes, so it is not read as the month's sign.
    if (!ScanInt(p, pEnd, nYear) || !ScanLiteral(p, pEnd, '-') || !ScanInt(p, pEnd, nMonth) ||
        !ScanLiteral(p, pEnd, '-') || !ScanInt(p, pEnd, nDay))
        return false;
    while (p < pEnd && IsScanSpace(*p)) ++p;  // the format's blank matches any white space, or none
    if (!ScanInt(p, pEnd, nHour) || !ScanLiteral(p, pEnd, ':') || !ScanInt(p, pEnd, nMinute) ||
        !ScanLiteral(p, pEnd, ':') || !ScanInt(p, pEnd, nSecond))
        return false;
    // The day is tested against 31 for every month, so 2024-02-31 gets past here and is left to
    // the conversion.
    if (nYear < 1970 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMinute < 0 ||
        nMinute > 59 || nSecond < 0 || nSecond > 59)
        return false;
    std::tm tmLocal{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    tmLocal.tm_year = nYear - 1900;
    tmLocal.tm_mon = nMonth - 1;
    tmLocal.tm_mday = nDay;
    tmLocal.tm_hour = nHour;
    tmLocal.tm_min = nMinute;
    tmLocal.tm_sec = nSecond;
    const INT64 t = pov::MakeLocalTime64(&tmLocal);
    if (t == -1) return false;
    tOut = t;
    return true;
}

bool WriteParamString(INT64 tNow, int nCheck, const CString& strStep, const CString& strPercent,
                      const CString& strTaskID, CString& strOut) {
    CString strTime;
    // Done first, so a failed conversion leaves strOut as it was.
    if (!FormatParamTime(tNow, strTime)) return false;
    CString strParam = ParamKey(PARAM_FIELD_VERSION);
    strParam += PARAM_VERSION_TEXT;
    strParam += ParamKey(PARAM_FIELD_START);
    strParam += strTime;
    strParam += ParamKey(PARAM_FIELD_DIRECT);
    strParam.AppendFormat("%d", nCheck);
    strParam += ParamKey(PARAM_FIELD_STEP);
    strParam += strStep;
    strParam += ParamKey(PARAM_FIELD_PERCENT);
    strParam += strPercent;
    strParam += ParamKey(PARAM_FIELD_TASK_ID);
    strParam += strTaskID;
    // Assigned last, so strOut may be the same object as one of the input texts.
    strOut = strParam;
    return true;
}
