// CString: the framework's byte string, in the program's ANSI code page.
// One pointer wide, as the host's records lay texts out (a CString is 4 bytes
// on the 32-bit build). Format follows the C library's printf exactly.
#pragma once

#include <cstdarg>
#include <cstddef>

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

    // Direct access for APIs that fill a buffer.
    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    struct Data {
        int nLength;
        int nAlloc;
        char* chars() { return reinterpret_cast<char*>(this + 1); }
    };
    Data* Header() const noexcept { return reinterpret_cast<Data*>(m_pchData) - 1; }
    void AssignCopy(const char* pch, int nLength);
    void Reserve(int nLength);
    void Release() noexcept;
    static char* NilData() noexcept;

    char* m_pchData;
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
