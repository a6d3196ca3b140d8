// The plug-in's own printf formatting against the C library's: the same bytes
// and the same length for every conversion it writes itself, for those it
// hands on one at a time, and for formats it leaves to the library whole.
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/afx.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double k2p53 = 9007199254740992.0;

// Both formatters into buffers of nRoom bytes with a guard byte behind: the
// same result, the same bytes, the guard untouched.
template <class... A>
void ExpectAsLibrary(size_t nRoom, const char* pszFormat, A... args) {
    char szLibrary[600];
    char szOurs[600];
    ASSERT_LT(nRoom, sizeof szOurs);
    std::memset(szLibrary, 'G', sizeof szLibrary);
    std::memset(szOurs, 'G', sizeof szOurs);
    const int nLibrary = std::snprintf(nRoom ? szLibrary : nullptr, nRoom, pszFormat, args...);
    const int nOurs = PovFormat(nRoom ? szOurs : nullptr, nRoom, pszFormat, args...);
    EXPECT_EQ(nOurs, nLibrary) << pszFormat << " room " << nRoom;
    if (nRoom > 0) {
        EXPECT_STREQ(szOurs, szLibrary) << pszFormat << " room " << nRoom;
    }
    EXPECT_EQ(std::memcmp(szOurs, szLibrary, sizeof szOurs), 0) << "bytes beyond the text differ: " << pszFormat;
}

template <class... A>
void ExpectAsLibrary(const char* pszFormat, A... args) {
    ExpectAsLibrary(512, pszFormat, args...);
}

bool AppendFormat(CTextBuilder& text, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool bDone = text.AppendFormatV(pszFormat, args);
    va_end(args);
    return bDone;
}

bool FormatInto(CTextSink& sink, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool bDone = sink.PutFormatV(pszFormat, args);
    va_end(args);
    return bDone;
}

}  // namespace

// The task's per-record line has three %.0f of doubles: whole numbers below
// 2^53 are written here, every other value by the library.
TEST(TextFormat, WholeNumberDoublesAndTheRest) {
    const double arrValues[] = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                200.0,
                                2305.0,
                                -2147483648.0,
                                2147483647.0,
                                4294967296.0,
                                k2p53 - 1.0,
                                -(k2p53 - 1.0),
                                k2p53,
                                k2p53 + 2.0,
                                1e20,
                                -1e300,
                                DBL_MAX,
                                0.5,
                                1.5,
                                2.5,
                                -0.5,
                                200.4999,
                                4503599627370495.5,
                                DBL_MIN,
                                kNaN,
                                -kNaN,
                                kInf,
                                -kInf};
    for (double f : arrValues) {
        SCOPED_TRACE(f);
        ExpectAsLibrary("Check dValue: %.0f + dMarketTotalVol: %.0f <= Vol: %.0f", f, 2300.0, f);
        ExpectAsLibrary("%.0f|%.f|%5.0f|%-5.0f|%+.0f|%.0F|%.4f|%f|%e|%g|%a", f, f, f, f, f, f, f, f, f, f, f);
        // The precision as an argument, a negative one taken as none.
        ExpectAsLibrary("%.*f|%.*f|%.*f|%.*d|%.*s|%.*f", 2, f, -1, f, 0, f, 3, 7, 2, "abcdef", 70, f);
    }
}

TEST(TextFormat, IntegersTextsAndOtherConversions) {
    const int arrInts[] = {0, 1, -1, 7, 17500, -5, 99999, INT_MAX, INT_MIN};
    for (int n : arrInts) {
        SCOPED_TRACE(n);
        ExpectAsLibrary("CurrPrice: [%.4d] %d %i %.0d %.1d %.10d %5d %-5d| %05d %+d % d %x %#X %o %u %c", n, n, n, n, n,
                        n, n, n, n, n, n, n, n, n, n, n & 0x7f);
    }
    const long long arrWide[] = {0LL, -1LL, LLONG_MAX, LLONG_MIN, 1000LL};
    for (long long n : arrWide) {
        SCOPED_TRACE(n);
        ExpectAsLibrary("%lld %.3lld %20lld %llx %ld %lu", n, n, n, static_cast<unsigned long long>(n),
                        static_cast<long>(n), static_cast<unsigned long>(n));
        ExpectAsLibrary("%jd %zu %td %hd %hhd %hu", static_cast<intmax_t>(n), static_cast<size_t>(n),
                        static_cast<ptrdiff_t>(n), static_cast<int>(n), static_cast<int>(n), static_cast<int>(n));
    }
    ExpectAsLibrary("%s|%10s|%-10s|%.2s|%s|100%%|%%d", "TXF.TF", "ab", "ab", "abcdef", "");
    ExpectAsLibrary("no conversion at all");
    ExpectAsLibrary("");
    ExpectAsLibrary("%p", static_cast<const void*>(arrWide));
}

// What it does not take apart goes to the library whole: the same result.
TEST(TextFormat, FormatsLeftToTheLibrary) {
    ExpectAsLibrary("%*d|%-*.*f|%d", 6, 42, 9, 2, 3.14159, 7);
    ExpectAsLibrary("%2$d %1$d", 1, 2);
    ExpectAsLibrary("%Lf %d", static_cast<long double>(1.25), 3);
    ExpectAsLibrary("%ls %d", L"wide", 3);
    ExpectAsLibrary("%.600f", 1.0);  // one conversion longer than its own buffer
    ExpectAsLibrary("%d %", 5);      // a format cut short
    ExpectAsLibrary("%d %y", 5);     // a conversion printf does not know
}

// Every room from none to more than enough: cut where the library cuts, its
// zero last, nothing written beyond.
TEST(TextFormat, EveryRoomDownToNone) {
    const char* const pszFormat = "%s CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: %.0f + %d <= %.1f";
    for (size_t nRoom = 0; nRoom < 120; ++nRoom) {
        ExpectAsLibrary(nRoom, pszFormat, "6f1c2a3b", 200.0, -17, 0.25);
        ExpectAsLibrary(nRoom, "%*d|%s", 30, 1, "to the library whole");
    }
}

// A line written piece by piece: the bytes snprintf writes for the same
// format, in every room from none to more than enough, cut where snprintf
// cuts, its zero behind, nothing written beyond the room and the zero's byte.
constexpr long long kTenTo18 = 1000000000000000000LL;

TEST(TextFormat, PiecesWriteWhatTheFormatWrites) {
    const double arrWholes[] = {0.0,  -0.0,   200.0, -2305.0, k2p53 - 1.0, -(k2p53 - 1.0), k2p53,   k2p53 + 2.0,
                                1e20, -1e300, 0.5,   -0.5,    2.5,         199.75,         DBL_MAX, DBL_MIN,
                                kNaN, -kNaN,  kInf,  -kInf,   4294967296.0};
    // The ends of the digits written at once: the digits asked for, 2^32;
    // 64-bit magnitudes whose last digits are written after they fit 32 bits
    // (an odd and an even count of digits above 2^32).
    const long long arrInts[] = {0,          1,          7,           -7,          9,
                                 10,         999,        1000,        9999,        17500,
                                 -17500,     99999,      100000,      999999999,   1000000000,
                                 4294967295, 4294967296, -4294967295, 42949672960, -429496729600,
                                 kTenTo18,   -kTenTo18,  INT_MAX,     INT_MIN,     LLONG_MAX,
                                 LLONG_MIN};
    const int arrPrecisions[] = {-1, 0, 1, 2, 4, 9, 10, 11, 12};
    auto expectPieces = [](const std::string& strExpected, auto&& put) {
        for (size_t nCapacity = 0; nCapacity <= strExpected.size() + 2; ++nCapacity) {
            char sz[700];
            ASSERT_LT(nCapacity + 1, sizeof sz);
            std::memset(sz, 'G', sizeof sz);
            CTextSink sink(nCapacity > 0 ? sz : nullptr, nCapacity);
            put(sink);
            sink.Close();
            EXPECT_EQ(sink.Length(), strExpected.size());
            EXPECT_EQ(sink.Fits(), strExpected.size() <= nCapacity);
            if (nCapacity > 0) {
                const size_t nKept = std::min(nCapacity, strExpected.size());
                EXPECT_EQ(std::string(sz, nKept), strExpected.substr(0, nKept)) << "capacity " << nCapacity;
                EXPECT_EQ(sz[nKept], 0);
                for (size_t i = nCapacity + 1; i < sizeof sz; ++i) ASSERT_EQ(sz[i], 'G') << "capacity " << nCapacity;
            }
        }
    };
    for (double f : arrWholes) {
        SCOPED_TRACE(f);
        char szExpected[700];
        std::snprintf(szExpected, sizeof szExpected, "Check dValue: %.0f + dMarketTotalVol: %.0f <= Vol: %.0f", f,
                      2300.0, -f);
        expectPieces(szExpected, [&](CTextSink& sink) {
            sink.PutText("Check dValue: ");
            sink.PutWhole(f);
            sink.PutText(" + dMarketTotalVol: ");
            sink.PutWhole(2300.0);
            sink.PutText(" <= Vol: ");
            sink.PutWhole(-f);
        });
    }
    for (long long n : arrInts) {
        for (int nPrecision : arrPrecisions) {
            SCOPED_TRACE(testing::Message() << n << " precision " << nPrecision);
            char szExpected[100];
            std::snprintf(szExpected, sizeof szExpected, "[%.*lld]%s", nPrecision, n, "TXF.TF");
            expectPieces(szExpected, [&](CTextSink& sink) {
                sink.PutText("[");
                sink.PutInt(n, nPrecision);
                sink.PutText("]");
                sink.PutString("TXF.TF");
            });
        }
    }
    // A format among the pieces, and one cut short, which writes what the C
    // library makes of it (nothing, and false, where it cannot format it).
    const std::string strCutShort = "%d %";
    const char* const pszCutShort = strCutShort.c_str();
    char szCutShort[32];
    const int nCutShort = std::snprintf(szCutShort, sizeof szCutShort, pszCutShort, 5);
    expectPieces(std::string("id 17500 x 0.25") + (nCutShort >= 0 ? szCutShort : "") + "|", [&](CTextSink& sink) {
        sink.PutText("id ");
        EXPECT_TRUE(FormatInto(sink, "%d x %.2f", 17500, 0.25));
        EXPECT_EQ(FormatInto(sink, pszCutShort, 5), nCutShort >= 0);
        sink.PutText("|");
    });
}

TEST(TextFormat, BuilderMovesToTheHeapOnceItOutgrowsTheStack) {
    CTextBuilder text;
    text.Append("id ", 3);
    const std::string strLong(700, 'x');
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AppendFormat(text, "%s|%.0f|", strLong.c_str(), 1e20));
    char szOne[800];
    std::snprintf(szOne, sizeof szOne, "%s|%.0f|", strLong.c_str(), 1e20);
    EXPECT_EQ(std::string(text.Data(), static_cast<size_t>(text.Length())), "id " + std::string(szOne) + szOne + szOne);
    EXPECT_EQ(text.Data()[text.Length()], 0);

    CString s;
    s.Format("%s %.0f", strLong.c_str(), 12.0);
    EXPECT_EQ(std::string(s.GetString()), strLong + " 12");
    s.AppendFormat("%s", strLong.c_str());
    EXPECT_EQ(s.GetLength(), 2 * 700 + 3);
}

// Every power of ten from 10^0 to 10^18, one less and one more, and each of
// them negated: where a digit count is off by one at a power of ten, the
// text is a digit short or long, or one byte is written outside its room.
// Through the formatter and through a sink's pieces, in the room the text
// needs and in one byte less, against snprintf.
TEST(TextFormat, PowersOfTenAndTheirNeighbours) {
    std::vector<long long> arrValues;
    long long nPower = 1;
    for (int nExponent = 0; nExponent <= 18; ++nExponent) {
        if (nExponent > 0) nPower *= 10;
        for (long long n : {nPower - 1, nPower, nPower + 1}) {
            arrValues.push_back(n);
            arrValues.push_back(-n);
        }
    }
    for (long long n : arrValues) {
        SCOPED_TRACE(n);
        char szExpected[32];
        const int nLength = std::snprintf(szExpected, sizeof szExpected, "%lld", n);
        for (size_t nRoom : {static_cast<size_t>(nLength) + 1, static_cast<size_t>(nLength)}) {
            ExpectAsLibrary(nRoom, "%lld", n);
            ExpectAsLibrary(nRoom, "%llu", static_cast<unsigned long long>(n));
            if (n >= INT_MIN && n <= INT_MAX) {
                ExpectAsLibrary(nRoom, "%d", static_cast<int>(n));
                ExpectAsLibrary(nRoom, "%.0f", static_cast<double>(n));
            }
        }
        // The pieces: a sink of exactly the text's room, and of one less,
        // each with a guard byte behind the byte for the zero.
        for (size_t nCapacity : {static_cast<size_t>(nLength), static_cast<size_t>(nLength) - 1}) {
            char szOurs[34];
            std::memset(szOurs, 'G', sizeof szOurs);
            CTextSink sink(szOurs, nCapacity);
            sink.PutInt(n);
            sink.Close();
            EXPECT_EQ(sink.Length(), static_cast<size_t>(nLength));
            EXPECT_EQ(std::string(szOurs, std::min(nCapacity, static_cast<size_t>(nLength))),
                      std::string(szExpected, std::min(nCapacity, static_cast<size_t>(nLength))));
            for (size_t i = nCapacity + 1; i < sizeof szOurs; ++i) EXPECT_EQ(szOurs[i], 'G') << "byte " << i;
            if (n >= 0 && n <= 0xFFFFFFFFLL) {
                std::memset(szOurs, 'G', sizeof szOurs);
                CTextSink digits(szOurs, nCapacity);
                digits.PutDigits(static_cast<std::uint32_t>(n));
                digits.Close();
                EXPECT_EQ(digits.Length(), static_cast<size_t>(nLength));
                for (size_t i = nCapacity + 1; i < sizeof szOurs; ++i) EXPECT_EQ(szOurs[i], 'G') << "byte " << i;
            }
            if (std::fabs(static_cast<double>(n)) < 1e15) {
                std::memset(szOurs, 'G', sizeof szOurs);
                CTextSink whole(szOurs, nCapacity);
                whole.PutWhole(static_cast<double>(n));
                whole.Close();
                EXPECT_EQ(whole.Length(), static_cast<size_t>(nLength));
                EXPECT_EQ(std::string(szOurs, std::min(nCapacity, static_cast<size_t>(nLength))),
                          std::string(szExpected, std::min(nCapacity, static_cast<size_t>(nLength))));
                for (size_t i = nCapacity + 1; i < sizeof szOurs; ++i) EXPECT_EQ(szOurs[i], 'G') << "byte " << i;
            }
        }
    }
}
