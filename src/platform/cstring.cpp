/*
 * Builds, edits, searches and compares counted byte strings. A constructor starts at the shared
 * empty text; copied and formatted results then pass through AssignCopy and joined ones through
 * Append, and both ask Reserve for room before they set the length and the closing zero. Release
 * is the one place that frees a block, and it looks at the capacity to tell whether there is one
 * to free. Methods that edit in place call MakeOwn before their first write.
 */
#include "cstring.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "exceptions.h"
#include "text_format.h"

namespace {
// The shared empty string: a header with zero length and its terminating zero.
// Every module that links this code has its own copy, and strings cross
// between those modules (a library fills a caller's empty string), so an empty
// string of another module is known by its negative capacity.
struct NilBlock {
    // Header() steps back from the characters by the size of CString::Data, so these two ints must
    // stay directly before ch, in the order Data has them.
    int nLength = 0;
    int nAlloc = -1;
    char ch[4] = {0, 0, 0, 0};
};
// Set from constants before any constructor runs, so a static CString in another file can already
// point here.
NilBlock g_nil;

// Null counts as an empty text. The limit of INT_MAX / 2 keeps the sum of two such lengths within
// an int.
int SafeLength(const char* psz) {
    if (psz == nullptr) return 0;
    size_t n = std::strlen(psz);
    if (n > static_cast<size_t>(INT_MAX / 2)) throw CMemoryException();
    return static_cast<int>(n);
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

char* CString::NilData() noexcept { return g_nil.ch; }

CString::CString() noexcept : m_pchData(NilData()) {}
// The pointer is set first because AssignCopy reads the header in front of it and may release it.
CString::CString(const CString& other) : m_pchData(NilData()) { AssignCopy(other.m_pchData, other.GetLength()); }
CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) { other.m_pchData = NilData(); }
CString::CString(const char* psz) : m_pchData(NilData()) { AssignCopy(psz, SafeLength(psz)); }
CString::CString(const char* pch, int nLength) : m_pchData(NilData()) {
    if (pch == nullptr || nLength < 0) nLength = 0;
    AssignCopy(pch, nLength);
}
CString::CString(char ch, int nRepeat) : m_pchData(NilData()) {
    if (nRepeat > 0) {
        Reserve(nRepeat);
        std::memset(m_pchData, ch, static_cast<size_t>(nRepeat));
        // Reserve carried over the empty text's length of 0, so the length and the closing zero
        // are set after the fill.
        Header()->nLength = nRepeat;
        m_pchData[nRepeat] = 0;
    }
}
CString::~CString() { Release(); }

void CString::Release() noexcept {
    // The pointer goes back to the empty text in either case, so a second Release does nothing.
    if (m_pchData != NilData() && Header()->nAlloc >= 0) std::free(Header());
    m_pchData = NilData();
}

// Makes room for nLength characters and their zero, keeping the present text. When the block has
// to be replaced, pointers taken earlier from GetString() no longer hold. A text that is not its
// own is copied even if it is long enough.
void CString::Reserve(int nLength) {
    if (nLength < 0) throw CInvalidArgException();
    Data* h = Header();
    if (m_pchData != NilData() && h->nAlloc >= 0 && h->nAlloc >= nLength) return;
    int nAlloc = nLength;
    if (m_pchData != NilData() && h->nAlloc >= 0 && nLength < INT_MAX / 2) {
        // With 100 allocated and 110 needed, 150 are taken; with 200 needed, 200. The sum cannot
        // overflow, as the old capacity is below nLength and so below INT_MAX / 2.
        int grown = h->nAlloc + h->nAlloc / 2;  // amortised growth for appends
        if (grown > nAlloc) nAlloc = grown;
    }
    if (nAlloc > INT_MAX - 64) throw CMemoryException();
    void* p = std::malloc(sizeof(Data) + static_cast<size_t>(nAlloc) + 1);
    if (p == nullptr) throw CMemoryException();
    Data* nh = static_cast<Data*>(p);
    int keep = GetLength();
    std::memcpy(nh->chars(), m_pchData, static_cast<size_t>(keep) + 1);
    nh->nLength = keep;
    nh->nAlloc = nAlloc;
    // The old block goes only after its characters are copied. A failed malloc has thrown before
    // this point and left the text unchanged.
    Release();
    m_pchData = nh->chars();
}

void CString::AssignCopy(const char* pch, int nLength) {
    if (nLength <= 0) {
        // Its own block is kept for the next text, whereas Empty() gives it up.
        if (m_pchData != NilData() && Header()->nAlloc >= 0) {
            Header()->nLength = 0;
            m_pchData[0] = 0;
        } else {
            m_pchData = NilData();  // a text not its own is left as it is
        }
        return;
    }
    // Release below could free the very bytes pch points at, and memcpy must not overlap, so they
    // are copied out first.
    if (pch >= m_pchData && pch <= m_pchData + GetLength()) {  // assigning from itself
        CString tmp(pch, nLength);
        *this = std::move(tmp);
        return;
    }
    if (m_pchData == NilData() || Header()->nAlloc < 0 || Header()->nAlloc < nLength) {
        // With the old text dropped, Reserve takes exactly nLength and has only a zero to copy. If
        // it throws, the text is left empty.
        Release();
        Reserve(nLength);
    }
    std::memcpy(m_pchData, pch, static_cast<size_t>(nLength));
    m_pchData[nLength] = 0;
    Header()->nLength = nLength;
}

CString& CString::operator=(const CString& other) {
    if (this != &other) AssignCopy(other.m_pchData, other.GetLength());
    return *this;
}
CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release();
        m_pchData = other.m_pchData;
        // If other kept its pointer, both destructors would free one block.
        other.m_pchData = NilData();
    }
    return *this;
}
CString& CString::operator=(const char* psz) {
    AssignCopy(psz, SafeLength(psz));
    return *this;
}

void CString::Append(const char* pch, int nLength) {
    if (pch == nullptr || nLength <= 0) return;
    int old = GetLength();
    // Compared by subtraction, because old + nLength could overflow before the test.
    if (nLength > INT_MAX / 2 - old) throw CMemoryException();
    // In s += s, Reserve may free the block pch points into. The copy lies elsewhere, so the inner
    // call does not come back here.
    if (pch >= m_pchData && pch <= m_pchData + old) {
        CString tmp(pch, nLength);
        Append(tmp.m_pchData, nLength);
        return;
    }
    Reserve(old + nLength);
    std::memcpy(m_pchData + old, pch, static_cast<size_t>(nLength));
    m_pchData[old + nLength] = 0;
    Header()->nLength = old + nLength;
}
CString& CString::operator+=(const CString& other) {
    Append(other.m_pchData, other.GetLength());
    return *this;
}
CString& CString::operator+=(const char* psz) {
    Append(psz, SafeLength(psz));
    return *this;
}
CString& CString::operator+=(char ch) {
    Append(&ch, 1);
    return *this;
}

void CString::Empty() { Release(); }

char CString::GetAt(int nIndex) const {
    // The closing zero is out of range too: in a text of 3 characters, index 3 throws.
    if (nIndex < 0 || nIndex >= GetLength()) throw CInvalidArgException();
    return m_pchData[nIndex];
}

int CString::Compare(const char* psz) const noexcept { return std::strcmp(m_pchData, psz ? psz : ""); }
int CString::CompareNoCase(const char* psz) const noexcept { return CompareTextNoCase(m_pchData, psz); }
// Order is decided on lower-case values: '_' (95) comes before 'A', which counts as 'a' (97),
// although a plain 'A' is 65. Bytes are read as unsigned because tolower does not accept negative
// characters.
int CompareTextNoCase(const char* pszA, const char* pszB) noexcept {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(pszA ? pszA : "");
    const unsigned char* b = reinterpret_cast<const unsigned char*>(pszB ? pszB : "");
    for (;; ++a, ++b) {
        int ca = std::tolower(*a), cb = std::tolower(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

// A zero does not end the comparison and the pointers are not checked, so both must have n
// readable bytes.
bool EqualBytesNoCase(const char* pszA, const char* pszB, size_t n) noexcept {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(pszA);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(pszB);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i] && std::tolower(a[i]) != std::tolower(b[i])) return false;
    return true;
}

int CString::Find(char ch, int nStart) const noexcept {
    if (nStart < 0 || nStart >= GetLength()) return -1;
    const void* p =
        std::memchr(m_pchData + nStart, static_cast<unsigned char>(ch), static_cast<size_t>(GetLength() - nStart));
    return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}
int CString::Find(const char* pszSub, int nStart) const noexcept {
    // Starting exactly at the end is allowed, unlike in the search for one character: an empty
    // pszSub is found there.
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength()) return -1;
    const char* p = std::strstr(m_pchData + nStart, pszSub);
    return p ? static_cast<int>(p - m_pchData) : -1;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, INT_MAX); }
// Arguments are clamped, not refused: of 10 characters, Mid(7, 5) gives the last 3 and Mid(12, 5)
// none. The count is compared with len - nFirst because nFirst + nCount could overflow when the
// count is INT_MAX.
CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    int len = GetLength();
    if (nFirst > len) nFirst = len;
    if (nCount > len - nFirst) nCount = len - nFirst;
    return CString(m_pchData + nFirst, nCount);
}
CString CString::Left(int nCount) const { return Mid(0, nCount); }
CString CString::Right(int nCount) const {
    int len = GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount > len) nCount = len;
    return CString(m_pchData + len - nCount, nCount);
}

// An empty text that is not its own stays as it is, so callers must not write into it after this
// call.
void CString::MakeOwn() {
    if (m_pchData != NilData() && Header()->nAlloc < 0 && GetLength() > 0) Reserve(GetLength());
}

CString& CString::TrimRight() {
    int len = GetLength();
    while (len > 0 && IsBlank(static_cast<unsigned char>(m_pchData[len - 1]))) --len;
    if (len != GetLength()) {
        // Reached only when there is something to cut, so a text without trailing blanks is never
        // copied.
        MakeOwn();
        m_pchData[len] = 0;
        Header()->nLength = len;
    }
    return *this;
}
CString& CString::TrimLeft() {
    int i = 0, len = GetLength();
    while (i < len && IsBlank(static_cast<unsigned char>(m_pchData[i]))) ++i;
    if (i > 0) {
        MakeOwn();
        // For two blanks and "ab", i is 2 and 3 bytes move, the closing zero included. Source and
        // target overlap, hence memmove.
        std::memmove(m_pchData, m_pchData + i, static_cast<size_t>(len - i) + 1);
        Header()->nLength = len - i;
    }
    return *this;
}
CString& CString::Trim() {
    TrimRight();
    return TrimLeft();
}
CString& CString::MakeUpper() {
    MakeOwn();
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_pchData[i])));
    return *this;
}
// Searches the old text and builds the new one in out, so inserted text is not searched again: "a"
// to "aa" in "banana" gives "baanaanaa" and returns 3. pszOld and pszNew may point into this text,
// which stays unchanged until the end.
int CString::Replace(const char* pszOld, const char* pszNew) {
    int nOld = SafeLength(pszOld);
    if (nOld == 0) return 0;
    int nNew = SafeLength(pszNew);
    CString out;
    int count = 0, pos = 0;
    for (int hit = Find(pszOld, 0); hit >= 0; hit = Find(pszOld, pos)) {
        out.Append(m_pchData + pos, hit - pos);
        out.Append(pszNew, nNew);
        pos = hit + nOld;
        ++count;
    }
    if (count == 0) return 0;
    out.Append(m_pchData + pos, GetLength() - pos);
    *this = std::move(out);
    return count;
}

void CString::FormatV(const char* pszFormat, va_list args) {
    // Formatted on the stack first (most texts fit), then copied once.
    CTextBuilder text;
    // A failed format leaves an empty text here, while AppendFormatV keeps what was there.
    if (!text.AppendFormatV(pszFormat, args)) {
        Empty();
        return;
    }
    // The text may be one of its own arguments, since it is replaced only after the result is
    // complete.
    AssignCopy(text.Data(), text.Length());
}
void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    // FormatV can throw CMemoryException, and va_end has to run on that way out too.
    try {
        FormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
void CString::AppendFormatV(const char* pszFormat, va_list args) {
    CTextBuilder text;
    if (text.AppendFormatV(pszFormat, args)) Append(text.Data(), text.Length());
}
void CString::AppendFormat(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    try {
        AppendFormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// Returns a block of its own with the present text in it. An empty text gets one even for a length
// of 0, so the caller never writes into the shared empty string.
char* CString::GetBufferGrown(int nMinLength) {
    if (nMinLength < GetLength()) nMinLength = GetLength();
    if (m_pchData == NilData() || Header()->nAlloc < 0 || Header()->nAlloc < nMinLength) {
        CString keep(*this);
        Release();
        Reserve(nMinLength);
        std::memcpy(m_pchData, keep.m_pchData, static_cast<size_t>(keep.GetLength()) + 1);
        Header()->nLength = keep.GetLength();
    }
    return m_pchData;
}
void CString::ReleaseBufferMeasured(int nNewLength) {
    MakeOwn();
    if (m_pchData == NilData() || Header()->nAlloc < 0) return;
    // A negative count means the caller left a zero-terminated text to be measured; one above the
    // capacity is cut to it, the last index that can hold the zero.
    if (nNewLength < 0) nNewLength = static_cast<int>(std::strlen(m_pchData));
    if (nNewLength > Header()->nAlloc) nNewLength = Header()->nAlloc;
    m_pchData[nNewLength] = 0;
    Header()->nLength = nNewLength;
}

CLentText::CLentText(const CString& strText) noexcept : m_strText(strText) {
    // Only the header and the text's own bytes are written: the lender is made for every use.
    static_assert(offsetof(CBlock, ch) == sizeof(CString::Data), "a lent text has the header of every text");
    const int nLength = strText.GetLength();
    m_block.nAlloc = -1;
    // 47 characters and their zero just fill ch. From 48 on the length is -1 and Text() copies
    // m_strText, which therefore must outlive the lender.
    m_block.nLength = nLength <= kRoom ? nLength : -1;
    if (nLength <= kRoom) std::memcpy(m_block.ch, strText.GetString(), static_cast<size_t>(nLength) + 1);
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
// Compares all bytes, embedded zeros included; the overloads taking a const char* stop at the
// first zero.
bool operator==(const CString& a, const CString& b) noexcept {
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
}
bool operator==(const CString& a, const char* b) noexcept { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) noexcept { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
bool operator!=(const CString& a, const char* b) noexcept { return !(a == b); }
bool operator!=(const char* a, const CString& b) noexcept { return !(a == b); }
bool operator<(const CString& a, const CString& b) noexcept { return a.Compare(b) < 0; }
