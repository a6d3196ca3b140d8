#include "text_format.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "exceptions.h"

namespace {

// In 32 bits once n fits them (see CTextSink::WriteDigits).
int DigitCount(unsigned long long n) noexcept {
    int nDigits = 1;
    for (; n > 0xFFFFFFFFu; n /= 10000) nDigits += 4;
    std::uint32_t m = static_cast<std::uint32_t>(n);
    for (; m >= 10000; m /= 10000) nDigits += 4;
    if (m >= 1000) return nDigits + 3;
    if (m >= 100) return nDigits + 2;
    return m >= 10 ? nDigits + 1 : nDigits;
}

// The decimal digits of an integer, with printf's precision: at least that
// many digits, and none at all for 0 with precision 0.
template <class T>
void PutInteger(CTextSink& sink, T nValue, int nPrecision) noexcept {
    typedef typename std::make_unsigned<T>::type U;
    const bool bNegative = nValue < 0;
    // The magnitude in unsigned arithmetic, the most negative value included.
    const U nMagnitude = bNegative ? static_cast<U>(U(0) - static_cast<U>(nValue)) : static_cast<U>(nValue);
    sink.PutDecimal(bNegative, nMagnitude, nPrecision);
}

// A whole number of magnitude below 2^53, not negative zero: %.0f of it is
// its integer digits in every C library. nWhole receives it.
bool IsPlainWhole(double f, long long& nWhole) noexcept {
    if (!(std::fabs(f) < 9007199254740992.0)) return false;  // no number either
    nWhole = static_cast<long long>(f);
    return static_cast<double>(nWhole) == f && !(nWhole == 0 && std::signbit(f));
}

enum class ELength { None, Char, Short, Long, LongLong, Max, Size, Diff };

// One conversion: "%", flags, width, precision, length and conversion.
struct CSpec {
    const char* pBegin;  // at its '%'
    const char* pEnd;    // just past its conversion
    bool bFlagsOrWidth;
    int nPrecision;          // -1: none given
    bool bStarPrecision;     // ".*": the precision is an argument ahead of the value
    int nPrecisionArgument;  // that argument
    ELength eLength;
    char cConversion;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The conversion at p (just past its '%'). False for what this formatter does
// not take apart: positions, a '*' width, long doubles, wide characters and texts,
// '%n', and anything printf does not know.
bool ParseSpec(const char* pBegin, CSpec& spec) {
    const char* p = pBegin + 1;
    spec.pBegin = pBegin;
    spec.bFlagsOrWidth = false;
    spec.nPrecision = -1;
    spec.bStarPrecision = false;
    spec.nPrecisionArgument = 0;
    spec.eLength = ELength::None;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
        spec.bFlagsOrWidth = true;
        ++p;
    }
    if (*p == '*') return false;
    while (IsDigit(*p)) {
        spec.bFlagsOrWidth = true;
        ++p;
    }
    if (*p == '$') return false;
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            spec.bStarPrecision = true;
            ++p;
        }
        long nPrecision = 0;
        while (IsDigit(*p)) {
            if (nPrecision < 100000) nPrecision = nPrecision * 10 + (*p - '0');
            ++p;
        }
        spec.nPrecision = spec.bStarPrecision ? -1 : static_cast<int>(nPrecision);
        if (spec.bStarPrecision && IsDigit(p[-1])) return false;  // ".*5": no such precision
    }
    switch (*p) {
        case 'h':
            ++p;
            spec.eLength = ELength::Short;
            if (*p == 'h') {
                ++p;
                spec.eLength = ELength::Char;
            }
            break;
        case 'l':
            ++p;
            spec.eLength = ELength::Long;
            if (*p == 'l') {
                ++p;
                spec.eLength = ELength::LongLong;
            }
            break;
        case 'j':
            ++p;
            spec.eLength = ELength::Max;
            break;
        case 'z':
            ++p;
            spec.eLength = ELength::Size;
            break;
        case 't':
            ++p;
            spec.eLength = ELength::Diff;
            break;
        default:
            break;
    }
    spec.cConversion = *p;
    spec.pEnd = p + 1;
    switch (*p) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return true;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return spec.eLength == ELength::None || spec.eLength == ELength::Long;
        case 'c':
        case 's':
        case 'p':
            return spec.eLength == ELength::None;
        case '%':
            return p == pBegin + 1;
        default:
            return false;
    }
}

// One conversion by the C library itself: its text, or false when it does not
// fit the buffer or fails (the caller then formats the whole text that way).
template <class T>
bool PutByLibrary(CTextSink& sink, const CSpec& spec, T value) {
    char szSpec[32];
    const size_t nSpec = static_cast<size_t>(spec.pEnd - spec.pBegin);
    if (nSpec >= sizeof szSpec) return false;
    std::memcpy(szSpec, spec.pBegin, nSpec);
    szSpec[nSpec] = 0;
    char szText[128];
    const int n = spec.bStarPrecision ? std::snprintf(szText, sizeof szText, szSpec, spec.nPrecisionArgument, value)
                                      : std::snprintf(szText, sizeof szText, szSpec, value);
    if (n < 0 || static_cast<size_t>(n) >= sizeof szText) return false;
    sink.Put(szText, static_cast<size_t>(n));
    return true;
}

// A signed integer: written here without flags or width, else by the library.
template <class T>
bool PutSigned(CTextSink& sink, const CSpec& spec, T nValue) {
    if (spec.bFlagsOrWidth || spec.nPrecision > 64) return PutByLibrary(sink, spec, nValue);
    PutInteger(sink, nValue, spec.nPrecision);
    return true;
}

typedef std::make_signed<size_t>::type SignedSize;
typedef std::make_unsigned<ptrdiff_t>::type UnsignedDiff;

// One conversion, its argument taken from args. False: leave the whole text
// to the C library.
bool PutConversion(CTextSink& sink, CSpec spec, va_list& args) {
    const bool bPlain = !spec.bFlagsOrWidth;
    if (spec.bStarPrecision) {
        // A negative precision is taken as none.
        spec.nPrecisionArgument = va_arg(args, int);
        spec.nPrecision = spec.nPrecisionArgument < 0 ? -1 : spec.nPrecisionArgument;
    }
    switch (spec.cConversion) {
        case '%':
            sink.PutText("%");
            return true;
        // intmax_t, size_t and ptrdiff_t are long or long long on one system
        // and not on another: the branches that read alike here stay apart.
        // NOLINTBEGIN(bugprone-branch-clone)
        case 'd':
        case 'i':
            switch (spec.eLength) {
                case ELength::None:
                    return PutSigned(sink, spec, va_arg(args, int));
                case ELength::Long:
                    return PutSigned(sink, spec, va_arg(args, long));
                case ELength::LongLong:
                    return PutSigned(sink, spec, va_arg(args, long long));
                case ELength::Char:
                case ELength::Short:
                    return PutByLibrary(sink, spec, va_arg(args, int));
                case ELength::Max:
                    return PutByLibrary(sink, spec, va_arg(args, intmax_t));
                case ELength::Size:
                    return PutByLibrary(sink, spec, va_arg(args, SignedSize));
                case ELength::Diff:
                    return PutByLibrary(sink, spec, va_arg(args, ptrdiff_t));
            }
            return false;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            switch (spec.eLength) {
                case ELength::None:
                case ELength::Char:
                case ELength::Short:
                    return PutByLibrary(sink, spec, va_arg(args, unsigned));
                case ELength::Long:
                    return PutByLibrary(sink, spec, va_arg(args, unsigned long));
                case ELength::LongLong:
                    return PutByLibrary(sink, spec, va_arg(args, unsigned long long));
                case ELength::Max:
                    return PutByLibrary(sink, spec, va_arg(args, uintmax_t));
                case ELength::Size:
                    return PutByLibrary(sink, spec, va_arg(args, size_t));
                case ELength::Diff:
                    return PutByLibrary(sink, spec, va_arg(args, UnsignedDiff));
            }
            return false;
        // NOLINTEND(bugprone-branch-clone)
        case 'c':
            return PutByLibrary(sink, spec, va_arg(args, int));
        case 's': {
            const char* psz = va_arg(args, const char*);
            if (psz == nullptr || !bPlain || spec.nPrecision >= 0) return PutByLibrary(sink, spec, psz);
            sink.Put(psz, std::strlen(psz));
            return true;
        }
        case 'p':
            return PutByLibrary(sink, spec, va_arg(args, void*));
        default: {
            const double f = va_arg(args, double);
            long long nWhole = 0;
            // A whole number's fixed notation: its digits, and as many zeros
            // after the point as the precision asks.
            if ((spec.cConversion == 'f' || spec.cConversion == 'F') && bPlain && spec.nPrecision >= 0 &&
                spec.nPrecision <= 64 && IsPlainWhole(f, nWhole)) {
                PutInteger(sink, nWhole, -1);
                if (spec.nPrecision > 0) {
                    sink.PutText(".");
                    sink.PutZeros(static_cast<size_t>(spec.nPrecision));
                }
                return true;
            }
            return PutByLibrary(sink, spec, f);
        }
    }
}

}  // namespace

int PovFormatV(char* pBuffer, size_t nRoom, const char* pszFormat, va_list args) {
    if (pszFormat == nullptr) return -1;
    // The arguments are taken from a copy of their own (a va_list parameter
    // may be an array that decayed to a pointer, and cannot be passed on by
    // reference); another copy serves the C library if it formats it all.
    va_list work;
    va_copy(work, args);
    va_list whole;
    va_copy(whole, args);
    CTextSink sink(nRoom > 0 ? pBuffer : nullptr, nRoom > 0 ? nRoom - 1 : 0);
    bool bDone = true;
    const char* p = pszFormat;
    while (*p != 0) {
        const char* pPercent = std::strchr(p, '%');
        if (pPercent == nullptr) {
            sink.Put(p, std::strlen(p));
            break;
        }
        sink.Put(p, static_cast<size_t>(pPercent - p));
        CSpec spec;
        if (!ParseSpec(pPercent, spec) || !PutConversion(sink, spec, work)) {
            bDone = false;
            break;
        }
        p = spec.pEnd;
    }
    int nResult = 0;
    if (bDone) {
        sink.Close();
        nResult = sink.Length() > static_cast<size_t>(INT_MAX) ? -1 : static_cast<int>(sink.Length());
    } else {
        nResult = std::vsnprintf(pBuffer, nRoom, pszFormat, whole);
    }
    va_end(whole);
    va_end(work);
    return nResult;
}

size_t CTextSink::PutCut(char* pBuffer, size_t nCapacity, size_t nTotal, const char* pch, size_t n) noexcept {
    if (nTotal < nCapacity) {
        const size_t nFree = nCapacity - nTotal;
        std::memcpy(pBuffer + nTotal, pch, n < nFree ? n : nFree);
    }
    return nTotal + n;
}

void CTextSink::PutZeros(size_t n) noexcept {
    if (m_nTotal < m_nCapacity) {
        const size_t nFree = m_nCapacity - m_nTotal;
        std::memset(m_pBuffer + m_nTotal, '0', n < nFree ? n : nFree);
    }
    m_nTotal += n;
}

void CTextSink::PutIntOther(long long n, int nPrecision) noexcept { PutInteger(*this, n, nPrecision); }

void CTextSink::PutDecimal(bool bNegative, unsigned long long nMagnitude, int nPrecision) noexcept {
    const size_t nDigits = nMagnitude == 0 && nPrecision == 0 ? 0 : static_cast<size_t>(DigitCount(nMagnitude));
    const size_t nZeros =
        nPrecision > 0 && static_cast<size_t>(nPrecision) > nDigits ? static_cast<size_t>(nPrecision) - nDigits : 0;
    // Written in place where the room takes it all, else through a buffer
    // of its own.
    const size_t nLength = (bNegative ? 1 : 0) + nZeros + nDigits;
    if (nDigits == 0 || nZeros > 0 || !(m_nTotal < m_nCapacity && nLength <= m_nCapacity - m_nTotal)) {
        if (bNegative) PutText("-");
        PutZeros(nZeros);
        if (nDigits == 0) return;
        char szDigits[24];
        CTextSink::WriteDigits(szDigits + nDigits, nMagnitude);
        Put(szDigits, nDigits);
        return;
    }
    char* p = m_pBuffer + m_nTotal;
    if (bNegative) *p = '-';
    CTextSink::WriteDigits(p + nLength, nMagnitude);
    m_nTotal += nLength;
}

size_t CTextSink::PutDigitsCut(char* pBuffer, size_t nCapacity, size_t nTotal, std::uint32_t n,
                               size_t nDigits) noexcept {
    char szDigits[12];
    WriteDigits(szDigits + nDigits, n);
    return PutCut(pBuffer, nCapacity, nTotal, szDigits, nDigits);
}

size_t CTextSink::PutWholeOther(char* pBuffer, size_t nCapacity, size_t nTotal, double f) noexcept {
    long long nWhole = 0;
    if (IsPlainWhole(f, nWhole)) {
        CTextSink sink(pBuffer, nCapacity);
        sink.m_nTotal = nTotal;
        PutInteger(sink, nWhole, -1);
        return sink.m_nTotal;
    }
    // The longest %.0f of a double (DBL_MAX, a sign ahead) is 310 bytes.
    char szText[400];
    const int n = std::snprintf(szText, sizeof szText, "%.0f", f);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof szText) return nTotal;
    return PutCut(pBuffer, nCapacity, nTotal, szText, static_cast<size_t>(n));
}

bool CTextSink::PutFormatV(const char* pszFormat, va_list args) noexcept {
    // The format writes into the room left, its zero into the byte behind.
    const bool bRoom = m_pBuffer != nullptr && m_nTotal <= m_nCapacity;
    const int n =
        PovFormatV(bRoom ? m_pBuffer + m_nTotal : nullptr, bRoom ? m_nCapacity - m_nTotal + 1 : 0, pszFormat, args);
    if (n < 0) {
        if (bRoom) m_pBuffer[m_nTotal] = 0;
        return false;
    }
    m_nTotal += static_cast<size_t>(n);
    return true;
}

int PovFormat(char* pBuffer, size_t nRoom, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const int n = PovFormatV(pBuffer, nRoom, pszFormat, args);
    va_end(args);
    return n;
}

CTextBuilder::CTextBuilder() noexcept : m_pchData(m_szLocal), m_nLength(0), m_nRoom(kLocalBytes) { m_szLocal[0] = 0; }

CTextBuilder::~CTextBuilder() {
    if (m_pchData != m_szLocal) std::free(m_pchData);
}

void CTextBuilder::Reserve(size_t nMore) {
    const size_t nNeed = static_cast<size_t>(m_nLength) + nMore + 1;
    if (nNeed <= m_nRoom) return;
    if (nMore > static_cast<size_t>(INT_MAX / 2) || nNeed > static_cast<size_t>(INT_MAX / 2))
        throw CMemoryException();  // as CString refuses it
    const size_t nRoom = nNeed > 2 * m_nRoom ? nNeed : 2 * m_nRoom;
    char* p = static_cast<char*>(std::malloc(nRoom));
    if (p == nullptr) throw CMemoryException();
    std::memcpy(p, m_pchData, static_cast<size_t>(m_nLength) + 1);
    if (m_pchData != m_szLocal) std::free(m_pchData);
    m_pchData = p;
    m_nRoom = nRoom;
}

void CTextBuilder::Append(const char* pch, int nLength) {
    if (pch == nullptr || nLength <= 0) return;
    Reserve(static_cast<size_t>(nLength));
    std::memcpy(m_pchData + m_nLength, pch, static_cast<size_t>(nLength));
    m_nLength += nLength;
    m_pchData[m_nLength] = 0;
}

bool CTextBuilder::AppendFormatV(const char* pszFormat, va_list args) {
    if (pszFormat == nullptr) return false;
    // Formatted once into the room left; a longer text a second time, into
    // room of its length.
    va_list again;
    va_copy(again, args);
    const size_t nFree = m_nRoom - static_cast<size_t>(m_nLength);
    const int n = PovFormatV(m_pchData + m_nLength, nFree, pszFormat, args);
    if (n < 0 || static_cast<size_t>(n) < nFree) {
        va_end(again);
        if (n < 0) {
            m_pchData[m_nLength] = 0;
            return false;
        }
        m_nLength += n;
        return true;
    }
    try {
        Reserve(static_cast<size_t>(n));
    } catch (...) {
        m_pchData[m_nLength] = 0;
        va_end(again);
        throw;
    }
    PovFormatV(m_pchData + m_nLength, m_nRoom - static_cast<size_t>(m_nLength), pszFormat, again);
    va_end(again);
    m_nLength += n;
    return true;
}
