// CString: the framework's byte string, in the program's ANSI code page, with
// the framework's layout and rules, since its texts cross the host boundary in
// both directions (the host keeps, copies and frees the plug-in's texts, the
// plug-in fills and replaces the host's).
//
// The object is one pointer: to the characters of a block whose header, just
// before them, is {string manager, data length, allocated length, reference
// count}. Copies share the block and count references; a block that is locked
// (a negative count) is copied on copy instead. A block is released, grown and
// replaced only through the manager named in its own header, never through
// the heap of the module that happens to hold it: a text the host lends (a row
// field, an out-parameter) is refilled with memory of the host's manager, and
// a text of the plug-in's that the host keeps goes back to the plug-in's.
// Every manager has an empty text of its own (its nil), which holders count
// and which is never freed.
//
// Format follows the C library's printf exactly.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "sanitizer.h"
#include "win_api.h"

class IAtlStringMgr;

// The header before a text's characters, in the framework's order.
struct CStringData {
    IAtlStringMgr* pStringMgr;  // allocates, grows and frees this block
    int nDataLength;            // characters, without the closing zero
    int nAllocLength;           // room for characters, without the closing zero
    long nRefs;                 // holders; negative: locked, never shared

    char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
    const char* chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    bool IsLocked() const noexcept { return nRefs < 0; }
    bool IsShared() const noexcept { return nRefs > 1; }
    // One thread calls the plug-in and the host, so the counts need no
    // interlocked instructions.
    void AddRef() noexcept { ++nRefs; }
    inline void Release() noexcept;
    void Lock() noexcept {
        if (--nRefs == 0) nRefs = -1;
    }
    void Unlock() noexcept {
        if (IsLocked() && ++nRefs == 0) nRefs = 1;
    }
};

// A string manager's table, its five operations in the framework's order. A
// block it makes has its header filled (this manager, the room asked for, no
// characters, one reference); Allocate and Reallocate give nullptr when there
// is no memory (the old block then stays as it was).
class IAtlStringMgr {
public:
    virtual CStringData* Allocate(int nAllocLength, int nCharSize) noexcept = 0;                        // 0
    virtual void Free(CStringData* pData) noexcept = 0;                                                 // 1
    virtual CStringData* Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept = 0;  // 2
    // The manager's empty text, with one more reference counted.
    virtual CStringData* GetNilString() noexcept = 0;  // 3
    // The manager that makes the copies of this manager's texts.
    virtual IAtlStringMgr* Clone() noexcept = 0;  // 4

protected:
    ~IAtlStringMgr() = default;
};

inline void CStringData::Release() noexcept {
    if (--nRefs <= 0) pStringMgr->Free(this);
}

// This module's manager: blocks from the C library's heap, which every
// module of the process shares. Its empty text starts with two references,
// so that no balance of holders ever brings it to a free.
//
// It keeps the last small block freed, for the next text of about its size:
// the host frees each trigger's id text before the next trigger makes one,
// and a heap's allocation and release are a good part of a trigger (under
// Wine, a sixth). The spare is taken and put back by atomic exchanges, so a
// text released on another thread of the host cannot share it. The manager
// is never destroyed (texts of other statics are released through it as the
// module ends): the spare goes with the process's heap.
class CHeapStringMgr final : public IAtlStringMgr {
public:
    constexpr CHeapStringMgr() noexcept : m_nil{{this, 0, 0, 2}, {0, 0, 0, 0}} {}

    CStringData* Allocate(int nAllocLength, int nCharSize) noexcept override;
    void Free(CStringData* pData) noexcept override;
    CStringData* Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept override;
    CStringData* GetNilString() noexcept override {
        m_nil.header.AddRef();
        return &m_nil.header;
    }
    IAtlStringMgr* Clone() noexcept override { return this; }

    // The longest room a spare may have: an id text's, a short field's.
    static constexpr int kMaxSpareLength = 64;
    // Under the address sanitizer every block goes back to the heap, which
    // then sees each use of a text after its end.
#if defined(POV_ASAN)
    static constexpr bool kKeepsSpare = false;
#else
    static constexpr bool kKeepsSpare = true;
#endif
private:
    // pData kept as the spare when it is small (the spare it replaces goes
    // back to the heap), otherwise back to the heap.
    void KeepOrFree(CStringData* pData) noexcept;

    struct CNilBlock {
        CStringData header;
        char ch[4];
    };
    CNilBlock m_nil;
    std::atomic<CStringData*> m_pSpare{nullptr};
};

// The manager of texts whose bytes are not a block of their own: a text lent
// for one call (CLentText), texts placed in their owner's memory (CTextRoom).
// Such a block is locked, so a copy never shares it; freeing it does nothing,
// the bytes' owner ends them; its copies and its growth are blocks of this
// module's manager.
class CBorrowedStringMgr final : public IAtlStringMgr {
public:
    constexpr explicit CBorrowedStringMgr(IAtlStringMgr* pHeap) noexcept : m_pHeap(pHeap) {}

    CStringData* Allocate(int nAllocLength, int nCharSize) noexcept override {
        return m_pHeap->Allocate(nAllocLength, nCharSize);
    }
    void Free(CStringData*) noexcept override {}
    CStringData* Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept override;
    CStringData* GetNilString() noexcept override { return m_pHeap->GetNilString(); }
    IAtlStringMgr* Clone() noexcept override { return m_pHeap; }

private:
    IAtlStringMgr* m_pHeap;
};

// Both constant-initialised, so that texts made by other static objects'
// constructors find them; each module that links this code has its own.
extern CHeapStringMgr g_heapStringMgr;
extern CBorrowedStringMgr g_borrowedStringMgr;

inline IAtlStringMgr* DefaultStringManager() noexcept { return &g_heapStringMgr; }
inline IAtlStringMgr* BorrowedTextManager() noexcept { return &g_borrowedStringMgr; }

class CString {
public:
    CString() noexcept;
    // An empty text whose blocks pStringMgr makes.
    explicit CString(IAtlStringMgr* pStringMgr) noexcept;
    CString(const CString& other);
    // Takes the other's block; a borrowed one (lent, placed) is copied
    // instead, so that the new text outlives the bytes it came from.
    // A move may allocate, so it is not noexcept: a text moved from a lent or
    // placed one gets a block of its own. (Containers then copy, which shares.)
    CString(CString&& other);  // NOLINT(performance-noexcept-move-constructor)
    CString(const char* psz);  // NOLINT: implicit, as the framework's
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    ~CString() { Drop(GetData()); }

    CString& operator=(const CString& other);
    CString& operator=(CString&& other);  // NOLINT(performance-noexcept-move-constructor,bugprone-exception-escape)
    CString& operator=(const char* psz);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);

    int GetLength() const noexcept { return GetData()->nDataLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    // The empty text of the text's own manager.
    void Empty() noexcept;
    const char* GetString() const noexcept { return m_pszData; }
    operator const char*() const noexcept { return m_pszData; }  // NOLINT
    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    IAtlStringMgr* GetManager() const noexcept { return GetData()->pStringMgr; }

    int Compare(const char* psz) const noexcept;
    int CompareNoCase(const char* psz) const noexcept;

    // Searches return the zero-based position, or -1.
    int Find(char ch, int nStart = 0) const noexcept;
    int Find(const char* pszSub, int nStart = 0) const noexcept;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& MakeUpper();
    int Replace(const char* pszOld, const char* pszNew);

    // printf's formatting, byte for byte (platform/text_format.h).
    void Format(const char* pszFormat, ...);
    void FormatV(const char* pszFormat, va_list args);
    void AppendFormat(const char* pszFormat, ...);
    void AppendFormatV(const char* pszFormat, va_list args);
    void Append(const char* pch, int nLength);

    // Loads a text of this library's string table (module state decides which library).
    BOOL LoadString(UINT nID);

    // Direct access for APIs that fill a buffer: a block of the text's own,
    // unshared, with room for nMinLength characters and the current ones. A
    // kept text with room enough is handed out at once.
    char* GetBuffer(int nMinLength) {
        const CStringData* pData = GetData();
        if (nMinLength >= 0 && pData->nAllocLength >= nMinLength && Writable(pData)) return m_pszData;
        return PrepareWrite(nMinLength > pData->nDataLength ? nMinLength : pData->nDataLength);
    }
    // The length after a GetBuffer: as given, or up to the first zero (-1).
    void ReleaseBuffer(int nNewLength = -1) {
        CStringData* pData = GetData();
        if (nNewLength >= 0 && nNewLength <= pData->nAllocLength && Writable(pData)) {
            m_pszData[nNewLength] = 0;
            pData->nDataLength = nNewLength;
            return;
        }
        ReleaseBufferMeasured(nNewLength);
    }
    // A locked block is this text's alone: copies get blocks of their own.
    char* LockBuffer();
    void UnlockBuffer() noexcept;

private:
    friend class CLentText;
    friend class CTextRoom;
    struct CAttachTag {};
    // A text over a block whose reference this text takes over as it is.
    CString(CStringData* pData, CAttachTag) noexcept : m_pszData(pData->chars()) {}

    CStringData* GetData() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    // Lets go of a block through its manager. Borrowed bytes are left as they
    // are, not even counted: their owner ends them, and a room's bytes stay
    // what was written there.
    static void Drop(CStringData* pData) noexcept {
        if (pData->pStringMgr != BorrowedTextManager()) pData->Release();
    }
    void Attach(CStringData* pData) noexcept { m_pszData = pData->chars(); }
    // Whether the block may be written in place: this text's alone and not
    // borrowed bytes.
    static bool Writable(const CStringData* pData) noexcept {
        return pData->nRefs == 1 || (pData->nRefs < 0 && pData->pStringMgr != BorrowedTextManager());
    }
    // A block of the text's own for nLength characters, keeping the first
    // ones that fit; the characters' address.
    char* PrepareWrite(int nLength);
    void SetLength(int nLength) noexcept;
    // The characters pch[0, nLength) in place of the text's, in the text's
    // own manager's memory.
    void SetString(const char* pch, int nLength);
    void ReleaseBufferMeasured(int nNewLength);

    char* m_pszData;
};

// A copy of pData for a new holder: the block itself with one more reference
// when it may be shared, else a block of the copying manager's.
CStringData* CloneStringData(CStringData* pData);

// A text lent to an operation that takes it by value and only reads it,
// without a block of its own on the heap: the host's lot unit is asked for
// the product's text at every use. The text's bytes are copied into the
// lender's room, locked and borrowed, whose Text() stands for them for the
// length of one call; a text too long for the room is handed over as a
// shared copy of the original.
class CLentText {
public:
    explicit CLentText(const CString& strText) noexcept;
    CLentText(const CLentText&) = delete;
    CLentText& operator=(const CLentText&) = delete;

    // The text to pass; a CString made from it (a copy, an assignment) has
    // its own block.
    CString Text() {
        return m_block.header.nDataLength >= 0 ? CString(&m_block.header, CString::CAttachTag()) : m_strText;
    }

private:
    static constexpr int kRoom = 47;
    struct CBlock {
        CStringData header;
        char ch[kRoom + 1];
    };
    CBlock m_block;
    const CString& m_strText;
};

// Texts kept in a block of their owner's, one allocation for many (a child
// order's texts, in the order's own block). Each is borrowed, as a lent text:
// locked, never freed, copied out before it is changed, and copied (not
// shared) by whoever keeps it. The texts live as long as the block: they are
// copied out of it, never moved.
class CTextRoom {
public:
    // The bytes a text of nLength takes in a room (the header, the text, its
    // zero), a multiple of the header's alignment; 0 for the empty text.
    static size_t BytesFor(int nLength) noexcept {
        if (nLength <= 0) return 0;
        const size_t nBytes = sizeof(CStringData) + static_cast<size_t>(nLength) + 1;
        return (nBytes + alignof(CStringData) - 1) / alignof(CStringData) * alignof(CStringData);
    }
    // strInto becomes a copy of strText placed at pRoom, which has
    // BytesFor(strText.GetLength()) bytes aligned as a header; returns that
    // count.
    static size_t Place(CString& strInto, const CString& strText, void* pRoom) noexcept {
        const size_t nBytes = Write(strText, pRoom);
        if (nBytes == 0) {
            strInto.Empty();
            return 0;
        }
        CString::Drop(strInto.GetData());
        strInto.Attach(static_cast<CStringData*>(pRoom));
        return nBytes;
    }
    // The bytes Place puts at pRoom for strText, without a CString to point
    // at them (a copy of them may be moved elsewhere whole); returns their
    // count, BytesFor(strText.GetLength()).
    static size_t Write(const CString& strText, void* pRoom) noexcept {
        const int nLength = strText.GetLength();
        if (nLength <= 0) return 0;
        CStringData* h = static_cast<CStringData*>(pRoom);
        h->pStringMgr = BorrowedTextManager();
        h->nDataLength = nLength;
        h->nAllocLength = nLength;
        h->nRefs = -1;
        std::memcpy(h->chars(), strText.GetString(), static_cast<size_t>(nLength) + 1);
        return BytesFor(nLength);
    }
    // strInto, a text of this module's with nothing of its own (the empty
    // text), becomes the text whose bytes Write put at pWritten.
    static void Point(CString& strInto, void* pWritten) noexcept {
        CString::Drop(strInto.GetData());
        strInto.Attach(static_cast<CStringData*>(pWritten));
    }
    // The text of a room's bytes written there (Write): its length and
    // characters; nullptr and 0 when pWritten is null (the empty text).
    static const char* Chars(const void* pWritten, int& nLength) noexcept {
        if (pWritten == nullptr) {
            nLength = 0;
            return nullptr;
        }
        const CStringData* h = static_cast<const CStringData*>(pWritten);
        nLength = h->nDataLength;
        return h->chars();
    }
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
bool operator==(const CString& a, const CString& b) noexcept;
bool operator==(const CString& a, const char* b) noexcept;
bool operator==(const char* a, const CString& b) noexcept;
bool operator!=(const CString& a, const CString& b) noexcept;
bool operator!=(const CString& a, const char* b) noexcept;
bool operator!=(const char* a, const CString& b) noexcept;
bool operator<(const CString& a, const CString& b) noexcept;
// CompareNoCase of two texts up to their zeros (null reads as the empty text).
int CompareTextNoCase(const char* a, const char* b) noexcept;
// Whether the first n bytes of a and b are the same without regard to case,
// as CompareTextNoCase compares them.
bool EqualBytesNoCase(const char* a, const char* b, size_t n) noexcept;

typedef const char* LPCTSTR;
