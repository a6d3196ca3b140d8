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

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A text written piece by piece into a room of bytes: as much of it as the
// room takes, and the length of it all. The pieces are the conversions the
// system's fixed lines use, byte for byte what printf writes for them, so a
// line written every quote needs no format read at run time.
class CTextSink {
public:
    // nCapacity bytes of text at pBuffer (null when 0), and one byte more
    // behind them for a closing zero.
    CTextSink(char* pBuffer, size_t nCapacity) noexcept : m_pBuffer(pBuffer), m_nCapacity(nCapacity) {}

    void Put(const char* pch, size_t n) noexcept {
        if (m_nTotal < m_nCapacity && n <= m_nCapacity - m_nTotal)
            std::memcpy(m_pBuffer + m_nTotal, pch, n);
        else
            PutCut(pch, n);
        m_nTotal += n;
    }
    // A literal, its zero left out.
    template <size_t N>
    void PutText(const char (&sz)[N]) noexcept {
        Put(sz, N - 1);
    }
    void PutZeros(size_t n) noexcept;
    // printf's "%s" of a text that is not null.
    void PutString(const char* psz) noexcept { Put(psz, std::strlen(psz)); }
    // "%d" (nPrecision -1) and "%.<nPrecision>d".
    void PutInt(long long n, int nPrecision = -1) noexcept;
    // "%.0f". Most of what the lines write (steps, volumes) is a whole
    // number from 0 below 2^32, whose digits are written at once.
    void PutWhole(double f) noexcept {
        if (f >= 0.0 && f < 4294967296.0) {
            const auto n = static_cast<std::uint32_t>(f);
            if (static_cast<double>(n) == f && (n != 0 || !std::signbit(f))) {
                PutDigits(n);
                return;
            }
        }
        PutWholeOther(f);
    }
    // "%u".
    void PutDigits(std::uint32_t n) noexcept;
    // The digits of a magnitude, a minus ahead when bNegative, at least
    // nPrecision digits as printf's precision asks (-1: none asked).
    void PutDecimal(bool bNegative, unsigned long long nMagnitude, int nPrecision) noexcept;
    // The text printf makes of the format (as PovFormatV); nothing, and
    // false, when the format cannot be formatted.
    bool PutFormatV(const char* pszFormat, va_list args) noexcept;

    // The length of the whole text, and whether it all fit.
    size_t Length() const noexcept { return m_nTotal; }
    bool Fits() const noexcept { return m_nTotal <= m_nCapacity; }
    // Writes the zero behind what fit (none when there is no buffer).
    void Close() noexcept {
        if (m_pBuffer != nullptr) m_pBuffer[Fits() ? m_nTotal : m_nCapacity] = 0;
    }

private:
    void PutCut(const char* pch, size_t n) noexcept;
    void PutWholeOther(double f) noexcept;

    char* m_pBuffer;
    size_t m_nCapacity;
    size_t m_nTotal = 0;
};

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
