// What the fuzz targets share: reading the fuzzer's bytes as values, the
// checks that stop a run with a message, the fixed zone, clock and GUIDs, and
// quote records held in buffers of exactly their own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/quote_record.h"
#include "platform/afx.h"

// Every target's two entry points; the corpus replay calls the same ones.
extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace pov_fuzz {

// A broken promise: say which one and where, then stop the run so the fuzzer
// keeps the input (and a replayed seed fails its test).
[[noreturn]] inline void Fail(const char* pszFile, int nLine, const char* pszWhat, const std::string& strDetail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", pszFile, nLine, pszWhat);
    if (!strDetail.empty()) std::fprintf(stderr, "  %s\n", strDetail.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) ::pov_fuzz::Fail(__FILE__, __LINE__, #cond, std::string()); \
    } while (0)
#define FUZZ_CHECK_MSG(cond, detail) \
    do { \
        if (!(cond)) ::pov_fuzz::Fail(__FILE__, __LINE__, #cond, (detail)); \
    } while (0)

inline std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// The fuzzer's bytes, read front to back; past the end everything reads 0.
class CFuzzReader {
public:
    CFuzzReader(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool Empty() const { return m_nPos >= m_nSize; }
    std::size_t Remaining() const { return m_nPos < m_nSize ? m_nSize - m_nPos : 0; }

    std::uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    std::uint16_t U16() {
        const std::uint16_t lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A value 0 .. nCount - 1 (nCount > 0).
    int Pick(int nCount) { return static_cast<int>(Byte() % static_cast<unsigned>(nCount)); }
    // Up to nMax bytes, as many as the next byte says.
    std::string Text(std::size_t nMax) {
        std::size_t n = Byte();
        if (n > nMax) n = nMax;
        if (n > Remaining()) n = Remaining();
        std::string s(reinterpret_cast<const char*>(m_pData + m_nPos), n);
        m_nPos += n;
        return s;
    }
    // Whatever is left.
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(m_pData + m_nPos), Remaining());
        m_nPos = m_nSize;
        return s;
    }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
};

// The zone every target runs in: UTC+8 all year, no daylight saving.
constexpr long long kZoneOffset = 8 * 3600;
inline void FixZone() {
#ifdef _WIN32
    _putenv("TZ=CST-8");
    _tzset();
#else
    setenv("TZ", "CST-8", 1);
    tzset();
#endif
}

// Days since 1970-01-01 of a civil date, and its inverse: times are worked
// out here, not by the code under test.
inline long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
inline INT64 LocalTime(int y, int mo, int d, int h, int mi, int s) {
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - kZoneOffset;
}
// The range of times the run time converts to and from local time (as the
// Windows one: from 1970 up to the end of the year 3000).
constexpr INT64 kFirstLocalTime = 0;
constexpr INT64 kLastLocalTime = 32535215999LL;
inline bool HasLocalTime(INT64 t) { return t >= kFirstLocalTime && t <= kLastLocalTime; }

// A time in the fixed zone as the numbers YYYYMMDD and HHMMSS.
inline void LocalDateTime(INT64 t, int& nDate, int& nTime) {
    const long long nLocal = t + kZoneOffset;
    long long nDays = nLocal >= 0 ? nLocal / 86400 : -((-nLocal + 86399) / 86400);
    const long long nSecond = nLocal - nDays * 86400;
    nDays += 719468;
    const long long era = (nDays >= 0 ? nDays : nDays - 146096) / 146097;
    const long long doe = nDays - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    nDate = static_cast<int>(y * 10000 + m * 100 + d);
    nTime = static_cast<int>(nSecond / 3600 * 10000 + nSecond / 60 % 60 * 100 + nSecond % 60);
}

// The clock the tasks read, moved by the targets.
inline INT64& Now() {
    static INT64 s_tNow = 0;
    return s_tNow;
}
inline INT64 FuzzClock() { return Now(); }

// GUIDs abcdef00-0000-4000-8000-000000000001, ...2, and so on from each reset
// (letters in them, so that a comparison without case can be told apart).
inline int& GuidCounter() {
    static int s_nGuid = 0;
    return s_nGuid;
}
inline CString FuzzGuid() {
    CString s;
    s.Format("abcdef00-0000-4000-8000-%012d", ++GuidCounter());
    return s;
}

// Whether a text is a GUID in its 36-character text form.
inline bool IsGuidText(const CString& s) {
    if (s.GetLength() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        const char ch = s.GetString()[i];
        const bool bHyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (bHyphen ? ch != '-' : !((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F')))
            return false;
    }
    return true;
}

// A quote record in a heap buffer of exactly 53 + part A + part B bytes, as
// its header declares them, so that a read past the declared parts is a read
// past the buffer. A header size larger than what the bytes given hold is
// cut to what they hold (the header is rewritten to say so); a size of 0 or
// less stays as it is (no part). Missing header bytes are zero.
class CExactRecord {
public:
    CExactRecord(const std::uint8_t* pData, std::size_t nSize) {
        QuoteRecord header;
        std::memset(&header, 0, sizeof header);
        std::memcpy(&header, pData, nSize < sizeof header ? nSize : sizeof header);
        const std::size_t nBody = nSize > sizeof header ? nSize - sizeof header : 0;
        std::size_t nA = header.nSizeA > 0 ? static_cast<std::size_t>(header.nSizeA) : 0;
        if (nA > nBody) {
            nA = nBody;
            header.nSizeA = static_cast<std::int32_t>(nA);
        }
        std::size_t nB = header.nSizeB > 0 ? static_cast<std::size_t>(header.nSizeB) : 0;
        if (nB > nBody - nA) {
            nB = nBody - nA;
            header.nSizeB = static_cast<std::int32_t>(nB);
        }
        m_nSize = sizeof header + nA + nB;
        m_pBytes.reset(new unsigned char[m_nSize]);
        std::memcpy(m_pBytes.get(), &header, sizeof header);
        if (nA + nB > 0) std::memcpy(m_pBytes.get() + sizeof header, pData + sizeof header, nA + nB);
    }
    const QuoteRecord* Record() const { return reinterpret_cast<const QuoteRecord*>(m_pBytes.get()); }
    unsigned char* Bytes() { return m_pBytes.get(); }
    std::size_t Size() const { return m_nSize; }
    std::size_t SizeA() const { return Record()->nSizeA > 0 ? static_cast<std::size_t>(Record()->nSizeA) : 0; }
    std::size_t SizeB() const { return Record()->nSizeB > 0 ? static_cast<std::size_t>(Record()->nSizeB) : 0; }

private:
    std::unique_ptr<unsigned char[]> m_pBytes;
    std::size_t m_nSize = 0;
};

// Little-endian int32 at nOffset of a byte run.
inline std::int32_t LoadI32(const unsigned char* p) {
    const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    std::int32_t n;
    std::memcpy(&n, &u, sizeof n);
    return n;
}

}  // namespace pov_fuzz
