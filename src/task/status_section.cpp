// Reading the status section strictly, and its record.
#include "task/status_section.h"

#include <climits>

namespace pov_task {

namespace {

constexpr char kKey[] = "_#F06=";
constexpr int kKeyLength = 6;
constexpr char kRecordMark = 'U';
constexpr char kRecordFollows = '+';

// Decimal digits from pszText on up to a byte that is none, as a number no
// larger than nMax; false for no digit or a larger number. pszText is left
// on the first byte after the digits.
bool ReadDigits(const char*& pszText, long long nMax, long long& nValue) {
    const char* p = pszText;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > nMax) return false;
    }
    if (p == pszText) return false;
    pszText = p;
    nValue = n;
    return true;
}

}  // namespace

StatusSectionText CheckStatusSectionText(const CString& strParam) {
    const int nKey = strParam.Find(kKey);
    // The key's text without its equals sign is a string cut inside the key.
    if (nKey < 0) return strParam.Find("_#F06") >= 0 ? StatusSectionText::Damaged : StatusSectionText::None;
    const CString strSection = strParam.Mid(nKey + kKeyLength);
    // The task writes one section, last, every item closed by a comma: no
    // other key after it (a second section, or the fields of a string that
    // was joined to it), and nothing after its last comma (a cut).
    if (strSection.IsEmpty() || strSection[strSection.GetLength() - 1] != ',') return StatusSectionText::Damaged;
    if (strSection.Find("_#F") >= 0) return StatusSectionText::Damaged;
    return StatusSectionText::Whole;
}

bool ReadSentCount(const CString& strItem, int& nCount, bool& bRecord) {
    const char* p = strItem.GetString();
    long long n = 0;
    if (!ReadDigits(p, INT_MAX, n)) return false;
    bRecord = *p == kRecordFollows;
    if (bRecord) ++p;
    if (*p != 0) return false;
    nCount = static_cast<int>(n);
    return true;
}

void AppendSentCount(CString& strOut, int nCount) { strOut.AppendFormat("%d%c,", nCount, kRecordFollows); }

bool IsRecordItem(const CString& strItem) { return !strItem.IsEmpty() && strItem[0] == kRecordMark; }

bool ReadStatusRecord(const CString& strItem, CStatusRecord& record) {
    if (!IsRecordItem(strItem)) return false;
    const char* p = strItem.GetString() + 1;
    long long nSent = 0;
    long long nWrittenOff = 0;
    long long nUnit = 0;
    if (!ReadDigits(p, LLONG_MAX / 10, nSent) || *p++ != ';') return false;
    if (!ReadDigits(p, LLONG_MAX / 10, nWrittenOff) || *p++ != ';') return false;
    if (!ReadDigits(p, INT_MAX, nUnit) || nUnit < 1 || *p++ != ';') return false;
    const char* pAnswers = p;
    for (; *p == 'y' || *p == 'n'; ++p) {
    }
    if (*p != 0) return false;
    record.nSentUnits = nSent;
    record.nWrittenOffUnits = nWrittenOff;
    record.nLotUnit = static_cast<int>(nUnit);
    record.strAnswers = pAnswers;
    return true;
}

void AppendStatusRecord(CString& strOut, const CStatusRecord& record) {
    strOut.AppendFormat("%c%lld;%lld;%d;%s,", kRecordMark, record.nSentUnits, record.nWrittenOffUnits, record.nLotUnit,
                        record.strAnswers.GetString());
}

}  // namespace pov_task
