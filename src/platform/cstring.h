// CString: the framework's byte string, in the program's ANSI code page.
// One pointer wide, as the host's records lay texts out (a CString is 4 bytes
// on the 32-bit build). Format follows the C library's printf exactly.
//
// The characters follow a header of their length and capacity, in a block
// from the C library's heap that whichever module ends the text frees. A
// negative capacity marks a text that is not its CString's own: another
// module's empty text, or a text lent for one call (CLentText). Nobody frees
// it, and it is copied before it grows or is written to.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "win_api.h"

class CString {
public:
    CString() noexcept;
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const char* psz);  // NOLINT: implicit, as the framework's
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* psz);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);

    int GetLength() const noexcept { return Header()->nLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty();
    const char* GetString() const noexcept { return m_pchData; }
    operator const char*() const noexcept { return m_pchData; }  // NOLINT
    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }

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

    // Direct access for APIs that fill a buffer. A text of its own with room
    // enough (a kept text filled again and again) is handed out at once.
    char* GetBuffer(int nMinLength) {
        if (nMinLength >= 0 && Header()->nAlloc >= nMinLength) return m_pchData;
        return GetBufferGrown(nMinLength);
    }
    void ReleaseBuffer(int nNewLength = -1) {
        if (nNewLength >= 0 && Header()->nAlloc >= nNewLength) {
            m_pchData[nNewLength] = 0;
            Header()->nLength = nNewLength;
            return;
        }
        ReleaseBufferMeasured(nNewLength);
    }

private:
    friend class CLentText;
    friend class CTextRoom;
    struct CLentTag {};
    // A text over bytes that are not its own (a lender's): its header's
    // capacity is negative.
    CString(char* pchLent, CLentTag) noexcept : m_pchData(pchLent) {}
    struct Data {
        int nLength;
        int nAlloc;
        char* chars() { return reinterpret_cast<char*>(this + 1); }
    };
    Data* Header() const noexcept { return reinterpret_cast<Data*>(m_pchData) - 1; }
    void AssignCopy(const char* pch, int nLength);
    void Reserve(int nLength);
    void Release() noexcept;
    char* GetBufferGrown(int nMinLength);
    void ReleaseBufferMeasured(int nNewLength);
    // A text that is not its own gets a block of its own before it is written to.
    void MakeOwn();
    static char* NilData() noexcept;

    char* m_pchData;
};

// A text lent to an operation that takes it by value and only reads it,
// without a block of its own on the heap: the host's lot unit is asked for
// the product's text at every use. The text's bytes are copied into the
// lender, whose Text() stands for them for the length of one call; a text
// too long for the room is made as a copy of its own.
class CLentText {
public:
    explicit CLentText(const CString& strText) noexcept;
    CLentText(const CLentText&) = delete;
    CLentText& operator=(const CLentText&) = delete;

    // The text to pass; a CString made from it (a copy, an assignment) has
    // its own block.
    CString Text() { return m_block.nLength >= 0 ? CString(m_block.ch, CString::CLentTag()) : m_strText; }

private:
    static constexpr int kRoom = 47;
    struct CBlock {
        int nLength;
        int nAlloc;  // -1: not the CString's own
        char ch[kRoom + 1];
    };
    CBlock m_block;
    const CString& m_strText;
};

// Texts kept in a block of their owner's, one allocation for many (a child
// order's texts, in the order's own block). Each is not its CString's own,
// as a lent text: nobody frees it, and it gets a block of its own before it
// is changed. The texts live as long as the block: they are copied out of
// it, never moved.
class CTextRoom {
public:
    // The bytes a text of nLength takes in a room (the header, the text, its
    // zero), a multiple of the header's alignment; 0 for the empty text.
    static size_t BytesFor(int nLength) noexcept {
        if (nLength <= 0) return 0;
        const size_t nBytes = sizeof(CString::Data) + static_cast<size_t>(nLength) + 1;
        return (nBytes + alignof(CString::Data) - 1) / alignof(CString::Data) * alignof(CString::Data);
    }
    // strInto becomes a copy of strText placed at pRoom, which has
    // BytesFor(strText.GetLength()) bytes aligned as an int; returns that
    // count.
    static size_t Place(CString& strInto, const CString& strText, void* pRoom) noexcept {
        if (strInto.Header()->nAlloc >= 0) strInto.Release();  // a text of its own; the others are never freed
        const size_t nBytes = Write(strText, pRoom);
        strInto.m_pchData = nBytes == 0 ? CString::NilData() : static_cast<CString::Data*>(pRoom)->chars();
        return nBytes;
    }
    // The bytes Place puts at pRoom for strText, without a CString to point
    // at them (a copy of them may be moved elsewhere whole); returns their
    // count, BytesFor(strText.GetLength()).
    static size_t Write(const CString& strText, void* pRoom) noexcept {
        const int nLength = strText.GetLength();
        if (nLength <= 0) return 0;
        CString::Data* h = static_cast<CString::Data*>(pRoom);
        h->nLength = nLength;
        h->nAlloc = -1;  // not the CString's own: the room's owner ends it
        std::memcpy(h->chars(), strText.GetString(), static_cast<size_t>(nLength) + 1);
        return BytesFor(nLength);
    }
    // strInto, a text with nothing of its own (the empty text), becomes the
    // text whose bytes Write put at pWritten (a copy of them).
    static void Point(CString& strInto, void* pWritten) noexcept {
        strInto.m_pchData = static_cast<CString::Data*>(pWritten)->chars();
    }
    // The text of a room's bytes written there (Write): its length and
    // characters; nullptr and 0 when pWritten is null (the empty text).
    static const char* Chars(const void* pWritten, int& nLength) noexcept {
        if (pWritten == nullptr) {
            nLength = 0;
            return nullptr;
        }
        const CString::Data* h = static_cast<const CString::Data*>(pWritten);
        nLength = h->nLength;
        return reinterpret_cast<const char*>(h + 1);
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
