// Texts formatted as the C library's printf formats them, byte for byte.
//
// The plug-in formats a log line for every quote record, and printf's
// conversions of doubles take most of that time. PovFormatV writes the common
// conversions itself (a text, an integer with or without a precision, and a
// %.0f of a double that is a whole number below 2^53, which is its integer
// digits) and hands every other conversion, one at a time, to the C library's
// own snprintf; a format it does not take apart at all (with '*', '%n', wide
// texts, long doubles, positions) goes to vsnprintf whole.
#pragma once

#include <cstdarg>
#include <cstddef>

// vsnprintf's contract: at most nRoom bytes written, the text's zero included
// (nothing when nRoom is 0); the result is the length of the whole text, or a
// negative number when the format cannot be formatted.
int PovFormatV(char* pBuffer, size_t nRoom, const char* pszFormat, va_list args);
int PovFormat(char* pBuffer, size_t nRoom, const char* pszFormat, ...);

// A text put together on the stack while it fits; a longer one moves to the
// heap once. Out of memory throws CMemoryException, as CString does.
class CTextBuilder {
public:
    CTextBuilder() noexcept;
    ~CTextBuilder();
    CTextBuilder(const CTextBuilder&) = delete;
    CTextBuilder& operator=(const CTextBuilder&) = delete;

    void Append(const char* pch, int nLength);
    // Appends the formatted text; false, and nothing appended, when the format
    // cannot be formatted.
    bool AppendFormatV(const char* pszFormat, va_list args);

    const char* Data() const noexcept { return m_pchData; }
    int Length() const noexcept { return m_nLength; }

private:
    // Room for at least nMore bytes after the text, its zero not counted.
    void Reserve(size_t nMore);

    static constexpr int kLocalBytes = 512;
    char* m_pchData;
    int m_nLength;
    size_t m_nRoom;  // bytes at m_pchData, the zero included
    char m_szLocal[kLocalBytes];
};
