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
#include "support/civil_time.h"
#include "support/test_clock.h"
#include "support/test_guid.h"
#include "support/test_zone.h"

// Every target's two entry points; the corpus replay calls the same ones.
extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace pov_fuzz {

using namespace pov_test;

// A broken promise: say which one and where, then stop the run so the fuzzer
// keeps the input (and a replayed seed fails its test).
[[noreturn]] inline void Fail(const char* pszFile, int nLine, const char* pszWhat, const std::string& strDetail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", pszFile, nLine, pszWhat);
    if (!strDetail.empty()) std::fprintf(stderr, "  %s\n", strDetail.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(cond)                                                         \
    do {                                                                         \
        if (!(cond)) ::pov_fuzz::Fail(__FILE__, __LINE__, #cond, std::string()); \
    } while (0)
#define FUZZ_CHECK_MSG(cond, detail)                                        \
    do {                                                                    \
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

// The range of times the run time converts to and from local time (as the
// Windows one: from 1970 up to the end of the year 3000).
constexpr INT64 kFirstLocalTime = 0;
constexpr INT64 kLastLocalTime = 32535215999LL;
inline bool HasLocalTime(INT64 t) { return t >= kFirstLocalTime && t <= kLastLocalTime; }

// Once a process: the tests' zone, the clock the targets move and the
// lettered GUIDs, numbered from each reset.
inline void FixEnvironment() {
    SetZone(kTestZone);
    pov::SetClockForTesting(&TestClock);
    pov::SetGuidSourceForTesting(&LetteredGuid);
}
// Before each input: the clock at tNow, the GUIDs from 1 again.
inline void ResetEnvironment(INT64 tNow) {
    Now() = tNow;
    GuidCounter() = 0;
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
