#include "cstring.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "exceptions.h"
#include "text_format.h"

namespace {

// A block's bytes for nAllocLength characters and the closing zero.
size_t BlockBytes(int nAllocLength) noexcept { return sizeof(CStringData) + static_cast<size_t>(nAllocLength) + 1; }

// Texts of at most this length: far above any the plug-in handles, low
// enough that a block's size never overflows an int.
constexpr int kMaxLength = INT_MAX / 2;

int SafeLength(const char* psz) {
    if (psz == nullptr) return 0;
    size_t n = std::strlen(psz);
    if (n > static_cast<size_t>(kMaxLength)) throw CMemoryException();
    return static_cast<int>(n);
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

CStringData* AllocateOrThrow(IAtlStringMgr* pManager, int nLength) {
    CStringData* pData = pManager->Allocate(nLength, 1);
    if (pData == nullptr) throw CMemoryException();
    return pData;
}

// A new block of pManager's holding pch[0, nLength).
CStringData* BlockOf(IAtlStringMgr* pManager, const char* pch, int nLength) {
    CStringData* pData = AllocateOrThrow(pManager, nLength);
    std::memcpy(pData->chars(), pch, static_cast<size_t>(nLength));
    pData->chars()[nLength] = 0;
    pData->nDataLength = nLength;
    return pData;
}

}  // namespace

// Texts of other statics are released through the manager as the module
// ends, in whatever order: it has no end of its own.
static_assert(std::is_trivially_destructible<CHeapStringMgr>::value, "the manager outlives every text");
CHeapStringMgr g_heapStringMgr;
CBorrowedStringMgr g_borrowedStringMgr(&g_heapStringMgr);

CStringData* CHeapStringMgr::Allocate(int nAllocLength, int nCharSize) noexcept {
    if (nAllocLength < 0 || nAllocLength > kMaxLength || nCharSize != 1) return nullptr;
    // The spare serves a text that needs its room, and at least half of it.
    CStringData* pData = kKeepsSpare ? m_pSpare.exchange(nullptr) : nullptr;
    if (pData != nullptr && (pData->nAllocLength < nAllocLength || pData->nAllocLength > 2 * nAllocLength)) {
        // Not this text's: back in its place, unless another took that.
        CStringData* pNone = nullptr;
        if (!m_pSpare.compare_exchange_strong(pNone, pData)) std::free(pData);
        pData = nullptr;
    }
    if (pData != nullptr)
        nAllocLength = pData->nAllocLength;
    else
        pData = static_cast<CStringData*>(std::malloc(BlockBytes(nAllocLength)));
    if (pData == nullptr) return nullptr;
    pData->pStringMgr = this;
    pData->nDataLength = 0;
    pData->nAllocLength = nAllocLength;
    pData->nRefs = 1;
    pData->chars()[0] = 0;
    return pData;
}
void CHeapStringMgr::Free(CStringData* pData) noexcept {
    if (pData != &m_nil.header) KeepOrFree(pData);
}
void CHeapStringMgr::KeepOrFree(CStringData* pData) noexcept {
    // The block freed last is the one kept: it is the likelier to be needed.
    if (kKeepsSpare && pData->nAllocLength <= kMaxSpareLength) pData = m_pSpare.exchange(pData);
    std::free(pData);
}
CStringData* CHeapStringMgr::Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept {
    if (pData == &m_nil.header) return Allocate(nAllocLength, nCharSize);
    if (nAllocLength < 0 || nAllocLength > kMaxLength || nCharSize != 1) return nullptr;
    CStringData* pNew = static_cast<CStringData*>(std::realloc(pData, BlockBytes(nAllocLength)));
    if (pNew == nullptr) return nullptr;
    pNew->nAllocLength = nAllocLength;
    return pNew;
}

CStringData* CBorrowedStringMgr::Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept {
    CStringData* pNew = m_pHeap->Allocate(nAllocLength, nCharSize);
    if (pNew == nullptr) return nullptr;
    const int nKeep = pData->nDataLength < nAllocLength ? pData->nDataLength : nAllocLength;
    std::memcpy(pNew->chars(), pData->chars(), static_cast<size_t>(nKeep));
    pNew->chars()[nKeep] = 0;
    pNew->nDataLength = nKeep;
    return pNew;
}

CStringData* CloneStringData(CStringData* pData) {
    IAtlStringMgr* pCopier = pData->pStringMgr->Clone();
    if (!pData->IsLocked() && pCopier == pData->pStringMgr) {
        pData->AddRef();
        return pData;
    }
    return BlockOf(pCopier, pData->chars(), pData->nDataLength);
}

CString::CString() noexcept : m_pszData(g_heapStringMgr.GetNilString()->chars()) {}
CString::CString(IAtlStringMgr* pStringMgr) noexcept : m_pszData(pStringMgr->GetNilString()->chars()) {}
CString::CString(const CString& other) : m_pszData(CloneStringData(other.GetData())->chars()) {}
CString::CString(CString&& other) : m_pszData(nullptr) {  // NOLINT(performance-noexcept-move-constructor)
    CStringData* pData = other.GetData();
    if (pData->pStringMgr == BorrowedTextManager()) {
        // Borrowed bytes end with their owner: the moved text gets a block of
        // its own, and the source is left empty, as after any move.
        Attach(CloneStringData(pData));
        other.Attach(DefaultStringManager()->GetNilString());
        return;
    }
    IAtlStringMgr* pManager = pData->pStringMgr;
    Attach(pData);
    other.Attach(pManager->GetNilString());
}
CString::CString(const char* psz) : CString() { SetString(psz, SafeLength(psz)); }
CString::CString(const char* pch, int nLength) : CString() {
    if (pch == nullptr || nLength < 0) nLength = 0;
    SetString(pch, nLength);
}
CString::CString(char ch, int nRepeat) : CString() {
    if (nRepeat > 0) {
        char* p = PrepareWrite(nRepeat);
        std::memset(p, ch, static_cast<size_t>(nRepeat));
        SetLength(nRepeat);
    }
}

char* CString::PrepareWrite(int nLength) {
    if (nLength < 0) throw CInvalidArgException();
    if (nLength > kMaxLength) throw CMemoryException();
    CStringData* pOld = GetData();
    if (Writable(pOld)) {
        if (pOld->nAllocLength >= nLength) return m_pszData;
        // Grown by half again, so that appends one at a time stay linear.
        int nAlloc = pOld->nAllocLength + pOld->nAllocLength / 2;
        if (nAlloc < nLength || nAlloc > kMaxLength) nAlloc = nLength;
        CStringData* pNew = pOld->pStringMgr->Reallocate(pOld, nAlloc, 1);
        if (pNew == nullptr) throw CMemoryException();
        Attach(pNew);
        return m_pszData;
    }
    // Shared, an empty text, or borrowed bytes: a block of its own from the
    // manager that copies the old one's texts.
    const int nKeep = pOld->nDataLength < nLength ? pOld->nDataLength : nLength;
    CStringData* pNew = AllocateOrThrow(pOld->pStringMgr->Clone(), nLength);
    std::memcpy(pNew->chars(), pOld->chars(), static_cast<size_t>(nKeep));
    pNew->chars()[nKeep] = 0;
    pNew->nDataLength = nKeep;
    Drop(pOld);
    Attach(pNew);
    return m_pszData;
}

void CString::SetLength(int nLength) noexcept {
    GetData()->nDataLength = nLength;
    m_pszData[nLength] = 0;
}

void CString::SetString(const char* pch, int nLength) {
    if (nLength <= 0) {
        if (GetLength() != 0) {
            if (Writable(GetData()))
                SetLength(0);
            else
                Empty();
        }
        return;
    }
    // Characters from inside this text's own block, which a new block would end.
    if (pch >= m_pszData && pch <= m_pszData + GetLength()) {
        const CString strCopy(pch, nLength);
        SetString(strCopy.m_pszData, nLength);
        return;
    }
    char* p = PrepareWrite(nLength);
    std::memcpy(p, pch, static_cast<size_t>(nLength));
    SetLength(nLength);
}

CString& CString::operator=(const CString& other) {
    if (this == &other) return *this;
    CStringData* pSource = other.GetData();
    CStringData* pOld = GetData();
    if (pSource == pOld) return *this;
    // Another manager's text, or a locked one, is copied into this text's
    // own memory, as the framework does: a text the host lends stays the
    // host manager's.
    if (pOld->IsLocked() || pSource->pStringMgr != pOld->pStringMgr) {
        SetString(other.m_pszData, other.GetLength());
        return *this;
    }
    CStringData* pNew = CloneStringData(pSource);
    Drop(pOld);
    Attach(pNew);
    return *this;
}
// NOLINTNEXTLINE(performance-noexcept-move-constructor,bugprone-exception-escape): see the declaration
CString& CString::operator=(CString&& other) {
    CStringData* pSource = other.GetData();
    CStringData* pOld = GetData();
    if (pSource == pOld) return *this;
    if (pOld->IsLocked() || pSource->IsLocked() || pSource->pStringMgr != pOld->pStringMgr) {
        SetString(other.m_pszData, other.GetLength());
        if (pSource->pStringMgr == BorrowedTextManager()) other.Attach(DefaultStringManager()->GetNilString());
        return *this;
    }
    Drop(pOld);
    Attach(pSource);
    other.Attach(pSource->pStringMgr->GetNilString());
    return *this;
}
CString& CString::operator=(const char* psz) {
    SetString(psz, SafeLength(psz));
    return *this;
}

void CString::Append(const char* pch, int nLength) {
    if (pch == nullptr || nLength <= 0) return;
    const int nOld = GetLength();
    if (nLength > kMaxLength - nOld) throw CMemoryException();
    if (pch >= m_pszData && pch <= m_pszData + nOld) {
        const CString strCopy(pch, nLength);
        Append(strCopy.m_pszData, nLength);
        return;
    }
    char* p = PrepareWrite(nOld + nLength);
    std::memcpy(p + nOld, pch, static_cast<size_t>(nLength));
    SetLength(nOld + nLength);
}
CString& CString::operator+=(const CString& other) {
    Append(other.m_pszData, other.GetLength());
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

void CString::Empty() noexcept {
    CStringData* pOld = GetData();
    if (pOld->nDataLength == 0 && !pOld->IsLocked()) return;
    IAtlStringMgr* pManager = pOld->pStringMgr;
    Drop(pOld);
    Attach(pManager->GetNilString());
}

char* CString::LockBuffer() {
    char* p = PrepareWrite(GetLength());
    CStringData* pData = GetData();
    if (pData->nRefs == 1) pData->Lock();
    return p;
}
void CString::UnlockBuffer() noexcept {
    CStringData* pData = GetData();
    if (pData->pStringMgr != BorrowedTextManager()) pData->Unlock();
}

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) throw CInvalidArgException();
    return m_pszData[nIndex];
}

int CString::Compare(const char* psz) const noexcept { return std::strcmp(m_pszData, psz ? psz : ""); }
int CString::CompareNoCase(const char* psz) const noexcept { return CompareTextNoCase(m_pszData, psz); }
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
        std::memchr(m_pszData + nStart, static_cast<unsigned char>(ch), static_cast<size_t>(GetLength() - nStart));
    return p ? static_cast<int>(static_cast<const char*>(p) - m_pszData) : -1;
}
int CString::Find(const char* pszSub, int nStart) const noexcept {
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength()) return -1;
    const char* p = std::strstr(m_pszData + nStart, pszSub);
    return p ? static_cast<int>(p - m_pszData) : -1;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, INT_MAX); }
CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    int len = GetLength();
    if (nFirst > len) nFirst = len;
    if (nCount > len - nFirst) nCount = len - nFirst;
    if (nFirst == 0 && nCount == len) return *this;
    return CString(m_pszData + nFirst, nCount);
}
CString CString::Left(int nCount) const { return Mid(0, nCount); }
CString CString::Right(int nCount) const {
    int len = GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount > len) nCount = len;
    return Mid(len - nCount, nCount);
}

CString& CString::TrimRight() {
    int len = GetLength();
    while (len > 0 && IsBlank(static_cast<unsigned char>(m_pszData[len - 1]))) --len;
    if (len != GetLength()) {
        PrepareWrite(len);
        SetLength(len);
    }
    return *this;
}
CString& CString::TrimLeft() {
    int i = 0, len = GetLength();
    while (i < len && IsBlank(static_cast<unsigned char>(m_pszData[i]))) ++i;
    if (i > 0) {
        char* p = PrepareWrite(len);
        std::memmove(p, p + i, static_cast<size_t>(len - i));
        SetLength(len - i);
    }
    return *this;
}
CString& CString::Trim() {
    TrimRight();
    return TrimLeft();
}
CString& CString::MakeUpper() {
    const int len = GetLength();
    if (len == 0) return *this;
    char* p = PrepareWrite(len);
    for (int i = 0; i < len; ++i) p[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[i])));
    return *this;
}
int CString::Replace(const char* pszOld, const char* pszNew) {
    int nOld = SafeLength(pszOld);
    if (nOld == 0) return 0;
    int nNew = SafeLength(pszNew);
    CString out(GetManager()->Clone());
    int count = 0, pos = 0;
    for (int hit = Find(pszOld, 0); hit >= 0; hit = Find(pszOld, pos)) {
        out.Append(m_pszData + pos, hit - pos);
        out.Append(pszNew, nNew);
        pos = hit + nOld;
        ++count;
    }
    if (count == 0) return 0;
    out.Append(m_pszData + pos, GetLength() - pos);
    SetString(out.m_pszData, out.GetLength());
    return count;
}

void CString::FormatV(const char* pszFormat, va_list args) {
    // Formatted on the stack first (most texts fit), then copied once.
    CTextBuilder text;
    if (!text.AppendFormatV(pszFormat, args)) {
        Empty();
        return;
    }
    SetString(text.Data(), text.Length());
}
void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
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

void CString::ReleaseBufferMeasured(int nNewLength) {
    // A buffer that was not asked for first: a block of its own, then the length.
    const int nLength = GetLength();
    char* p = PrepareWrite(nLength);
    if (nNewLength < 0) {
        const void* pZero = std::memchr(p, 0, static_cast<size_t>(GetData()->nAllocLength) + 1);
        nNewLength = static_cast<int>(static_cast<const char*>(pZero) - p);
    }
    if (nNewLength > GetData()->nAllocLength) nNewLength = GetData()->nAllocLength;
    SetLength(nNewLength);
}

CLentText::CLentText(const CString& strText) noexcept : m_strText(strText) {
    // Only the header and the text's own bytes are written: the lender is made for every use.
    static_assert(offsetof(CBlock, ch) == sizeof(CStringData), "a lent text has the header of every text");
    const int nLength = strText.GetLength();
    m_block.header.pStringMgr = BorrowedTextManager();
    m_block.header.nRefs = -1;
    if (nLength <= kRoom) {
        m_block.header.nDataLength = nLength;
        m_block.header.nAllocLength = nLength;
        std::memcpy(m_block.ch, strText.GetString(), static_cast<size_t>(nLength) + 1);
    } else {
        m_block.header.nDataLength = -1;
    }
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
