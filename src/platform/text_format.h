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

    // The pieces written for every record are inline and their rare paths
    // take the sink's fields as values, so that a caller's pieces keep the
    // position in a register from one piece to the next.
    void Put(const char* pch, size_t n) noexcept {
        if (m_nTotal < m_nCapacity && n <= m_nCapacity - m_nTotal) {
            std::memcpy(m_pBuffer + m_nTotal, pch, n);
            m_nTotal += n;
        } else {
            m_nTotal = PutCut(m_pBuffer, m_nCapacity, m_nTotal, pch, n);
        }
    }
    // A literal, its zero left out.
    template <size_t N>
    void PutText(const char (&sz)[N]) noexcept {
        Put(sz, N - 1);
    }
    void PutZeros(size_t n) noexcept;
    // printf's "%s" of a text that is not null.
    void PutString(const char* psz) noexcept { Put(psz, std::strlen(psz)); }
    // "%d" (nPrecision -1) and "%.<nPrecision>d". A price or count above 0
    // below 2^32 with at least as many digits as asked for is its digits.
    void PutInt(long long n, int nPrecision = -1) noexcept {
        if (n > 0 && n <= 0xFFFFFFFFLL && nPrecision <= 10 && (nPrecision <= 1 || n >= kTenTo[nPrecision - 1])) {
            PutDigits(static_cast<std::uint32_t>(n));
            return;
        }
        PutIntOther(n, nPrecision);
    }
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
        m_nTotal = PutWholeOther(m_pBuffer, m_nCapacity, m_nTotal, f);
    }
    // "%u".
    void PutDigits(std::uint32_t n) noexcept {
        const size_t nDigits = n < 100000 ? (n < 100 ? (n < 10 ? 1 : 2)
                                                     : (n < 1000    ? 3
                                                        : n < 10000 ? 4
                                                                    : 5))
                                          : (n < 10000000 ? (n < 1000000 ? 6 : 7)
                                                          : (n < 100000000    ? 8
                                                             : n < 1000000000 ? 9
                                                                              : 10));
        if (m_nTotal < m_nCapacity && nDigits <= m_nCapacity - m_nTotal) {
            WriteDigits(m_pBuffer + m_nTotal + nDigits, n);
            m_nTotal += nDigits;
        } else {
            m_nTotal = PutDigitsCut(m_pBuffer, m_nCapacity, m_nTotal, n, nDigits);
        }
    }

    // The digits of n, two at a time, the last just before pEnd. 32-bit
    // code divides a 64-bit number by a call into the system's helper, so a
    // 64-bit n is divided as such only while it does not fit 32 bits.
    template <class U>
    static void WriteDigits(char* pEnd, U n) noexcept {
        if constexpr (sizeof(U) > sizeof(std::uint32_t)) {
            for (; n > 0xFFFFFFFFu; n /= 100) {
                pEnd -= 2;
                std::memcpy(pEnd, kDigitPairs + 2 * (n % 100), 2);
            }
            WriteDigits(pEnd, static_cast<std::uint32_t>(n));
            return;
        }
        for (; n >= 100; n /= 100) {
            pEnd -= 2;
            std::memcpy(pEnd, kDigitPairs + 2 * (n % 100), 2);
        }
        if (n >= 10) {
            std::memcpy(pEnd - 2, kDigitPairs + 2 * n, 2);
        } else {
            pEnd[-1] = static_cast<char>('0' + n);
        }
    }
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
    // Two decimal digits for each value below 100.
    static constexpr char kDigitPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";

    // The rare paths: what fits of a piece, the new length returned.
    static size_t PutCut(char* pBuffer, size_t nCapacity, size_t nTotal, const char* pch, size_t n) noexcept;
    static size_t PutDigitsCut(char* pBuffer, size_t nCapacity, size_t nTotal, std::uint32_t n,
                               size_t nDigits) noexcept;
    static size_t PutWholeOther(char* pBuffer, size_t nCapacity, size_t nTotal, double f) noexcept;
    void PutIntOther(long long n, int nPrecision) noexcept;
    // 10^0 to 10^9: the least number of k + 1 digits at k.
    static constexpr long long kTenTo[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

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
