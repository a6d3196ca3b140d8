// Quote record fields read by id: header checks, accessor tables, the layouts
// the plug-in relies on, the double-to-int rule, and reads bounded by the
// declared part sizes.
#include "marketdata/quote_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "marketdata/quote_layouts.h"
#include "sim/feed/quote_builder.h"

namespace {

using Bytes = std::vector<unsigned char>;

CQuoteBytes Record(int nKindA, const Bytes& arrA, int nKindB, const Bytes& arrB) {
    QuoteHeaderFields header;
    header.strSymbol = "2330";
    header.nKindA = nKindA;
    header.nKindB = nKindB;
    return BuildQuoteRecord(header, arrA, arrB);
}

TEST(QuoteFields, AccessorTablesFilledAsDeclared) {
    for (int k = 1; k <= 27; ++k) EXPECT_NE(PartAAccessors[k - 1], nullptr) << "part A kind " << k;
    for (int k = 1; k <= 76; ++k) EXPECT_NE(PartBAccessors[k - 1], nullptr) << "part B kind " << k;
    EXPECT_EQ(PartBAccessors[76], nullptr);
    EXPECT_EQ(PartBAccessors[77], nullptr);
}

TEST(QuoteFields, PartAKindOrSizeOutOfRangeIsNotAvailable) {
    Bytes arrA = CPartBytes(79).Int8(4, 3).Int32(15, 777).Bytes();
    for (int nKind : {0, 28, -1, INT32_MIN, INT32_MAX}) {
        CQuoteBytes rec = Record(nKind, arrA, 1, {});
        for (int nField : {3, 5, 6, 52}) EXPECT_EQ(ReadPartA(rec.Record(), nField), VALUE_NA) << "kind " << nKind;
    }
    // The bytes are there, but the header says there is no part A.
    QuoteHeaderFields header;
    header.nKindA = 1;
    for (std::int32_t nSize : {0, -1, -79, INT32_MIN}) {
        header.nSizeA = nSize;
        CQuoteBytes rec = BuildQuoteRecord(header, arrA, {});
        EXPECT_EQ(ReadPartA(rec.Record(), 5), VALUE_NA) << "size " << nSize;
    }
    EXPECT_EQ(ReadPartA(nullptr, 5), VALUE_NA);
    EXPECT_EQ(ReadPartB(nullptr, 52), VALUE_NA);
    // The same structure under kind 1 reads.
    EXPECT_EQ(ReadPartA(Record(1, arrA, 1, {}).Record(), 6), 777);
    EXPECT_EQ(ReadPartA(Record(1, arrA, 1, {}).Record(), 5), 3);
}

TEST(QuoteFields, PartBEmptySlotsAndOutOfRangeKindsAreNotAvailable) {
    Bytes arrB = TradeTickPartB(100, 200, 300, 400);
    for (int nKind : {77, 78, 0, 79, -1}) {
        EXPECT_EQ(ReadPartB(Record(1, {}, nKind, arrB).Record(), 52), VALUE_NA) << "kind " << nKind;
    }
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, arrB).Record(), 52), 400);
    EXPECT_EQ(ReadPartB(Record(1, {}, 76, arrB).Record(), 52), 400);  // kind 76 opens with the trade fields
}

TEST(QuoteFields, CommonHeadAndKindOneLayout) {
    Bytes arrA = CPartBytes(79)
                     .Int32(0, 1700000000)
                     .Int8(4, -7)
                     .Int32(5, 133133)
                     .Int16(9, -1234)
                     .Int32(11, 532532)
                     .Int32(15, 6)
                     .Int32(31, 77)
                     .Int32(51, 126)
                     .Int32(75, 506)
                     .Bytes();
    CQuoteBytes rec = Record(1, arrA, 1, {});
    struct Case {
        int nField;
        std::int32_t nExpected;
    } arrCases[] = {
        {3, 1700000000}, {5, -7},    {133, 133133},  {4, -1234},     {532, 532532},  {6, 6},        {77, 77},
        {126, 126},      {506, 506}, {52, VALUE_NA}, {51, VALUE_NA}, {47, VALUE_NA}, {0, VALUE_NA},
    };
    for (const Case& c : arrCases) EXPECT_EQ(ReadPartA(rec.Record(), c.nField), c.nExpected) << "field " << c.nField;
}

TEST(QuoteFields, LayeredKindsAskTheirBaseFirst) {
    // Kind 2 extends kind 1.
    Bytes arr2 = CPartBytes(188).Int8(4, 2).Int32(15, 66).Int32(116, 22).Int32(172, 36).Int32(184, 5200).Bytes();
    CQuoteBytes rec2 = Record(2, arr2, 1, {});
    EXPECT_EQ(ReadPartA(rec2.Record(), 5), 2);
    EXPECT_EQ(ReadPartA(rec2.Record(), 6), 66);
    EXPECT_EQ(ReadPartA(rec2.Record(), 22), 22);
    EXPECT_EQ(ReadPartA(rec2.Record(), 36), 36);
    EXPECT_EQ(ReadPartA(rec2.Record(), 52), 5200);

    // Kind 6: its own int32 fields and doubles behind kind 1.
    Bytes arr6 = CPartBytes(139).Int32(79, 39).Int32(87, 125).Double(91, 12.75).Double(131, -3.5).Bytes();
    CQuoteBytes rec6 = Record(6, arr6, 1, {});
    EXPECT_EQ(ReadPartA(rec6.Record(), 39), 39);
    EXPECT_EQ(ReadPartA(rec6.Record(), 125), 125);
    EXPECT_EQ(ReadPartA(rec6.Record(), 427), 12);
    EXPECT_EQ(ReadPartA(rec6.Record(), 432), -3);

    // Kind 9 extends only the head: its field 6 sits where kind 1 has it, and
    // kind 1's other fields are not there.
    Bytes arr9 = CPartBytes(31).Int8(4, 9).Int32(15, 600).Int32(19, 47).Int32(23, 48).Int32(27, 9900).Bytes();
    CQuoteBytes rec9 = Record(9, arr9, 1, {});
    EXPECT_EQ(ReadPartA(rec9.Record(), 5), 9);
    EXPECT_EQ(ReadPartA(rec9.Record(), 6), 600);
    EXPECT_EQ(ReadPartA(rec9.Record(), 52), 9900);
    EXPECT_EQ(ReadPartA(rec9.Record(), 77), VALUE_NA);

    // Kind 7 is the head and nothing more.
    Bytes arr7 = CPartBytes(15).Int8(4, 7).Int32(11, 10).Bytes();
    EXPECT_EQ(ReadPartA(Record(7, arr7, 1, {}).Record(), 532), 10);
    EXPECT_EQ(ReadPartA(Record(7, CPartBytes(79).Int32(15, 1).Bytes(), 1, {}).Record(), 6), VALUE_NA);
}

TEST(QuoteFields, KindTwentySevenIsReadThroughItsOwnSlot) {
    Bytes arr = CPartBytes(465)
                    .Int8(4, 27)
                    .Int32(9, 11)
                    .Int32(13, 6)
                    .Int32(37, 3700)
                    .Double(65, 879.9)
                    .Double(457, 928.0)
                    .Bytes();
    CQuoteBytes rec = Record(27, arr, 1, {});
    EXPECT_EQ(ReadPartA(rec.Record(), 5), 27);
    EXPECT_EQ(ReadPartA(rec.Record(), 532), 11);  // at 9 here, not 11 as in the common head
    EXPECT_EQ(ReadPartA(rec.Record(), 6), 6);
    EXPECT_EQ(ReadPartA(rec.Record(), 52), 3700);
    EXPECT_EQ(ReadPartA(rec.Record(), 879), 879);
    EXPECT_EQ(ReadPartA(rec.Record(), 928), 928);
    EXPECT_EQ(ReadPartA(rec.Record(), 929), VALUE_NA);
}

TEST(QuoteFields, TradeTickLayout) {
    Bytes arrB = CPartBytes(29)
                     .Int32(0, 34200)
                     .Int32(4, 60500)
                     .Int32(8, 3)
                     .Int32(12, 2300)
                     .Int32(16, 60400)
                     .Int32(20, 60600)
                     .Int8(24, 0)
                     .Int32(25, 167)
                     .Bytes();
    CQuoteBytes rec = Record(1, QuotePartAState(1), 1, arrB);
    struct Case {
        int nField;
        std::int32_t nExpected;
    } arrCases[] = {
        {47, 34200}, {48, 60500}, {51, 3}, {52, 2300}, {49, 60400}, {50, 60600}, {53, 48}, {167, 167}, {5, VALUE_NA},
    };
    for (const Case& c : arrCases) EXPECT_EQ(ReadPartB(rec.Record(), c.nField), c.nExpected) << "field " << c.nField;
    // Asked of the quote structure, field 52 is not there.
    EXPECT_EQ(ReadPartA(rec.Record(), 52), VALUE_NA);

    Bytes arrChar = CPartBytes(29).Int8(24, 'A').Bytes();
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, arrChar).Record(), 53), 65);

    // Kind 2: the four trade fields and its mark.
    Bytes arr2 = CPartBytes(17).Int32(12, 77).Int8(16, -2).Bytes();
    EXPECT_EQ(ReadPartB(Record(1, {}, 2, arr2).Record(), 52), 77);
    EXPECT_EQ(ReadPartB(Record(1, {}, 2, arr2).Record(), 534), -2);
}

TEST(QuoteFields, PartBStartsRightBehindPartA) {
    // 100 bytes of part A (a kind-1 structure with room behind it): part B at 153.
    Bytes arrA = CPartBytes(100).Int8(4, 1).Int32(96, 0x11111111).Bytes();
    Bytes arrB = TradeTickPartB(1, 2, 3, 4444);
    CQuoteBytes rec = Record(1, arrA, 1, arrB);
    ASSERT_EQ(rec.Size(), 53u + 100u + 29u);
    EXPECT_EQ(rec.Bytes()[153 + 12], 4444 & 0xFF);
    EXPECT_EQ(ReadPartB(rec.Record(), 52), 4444);
    EXPECT_EQ(ReadPartB(rec.Record(), 47), 1);

    // Without part A (zero or negative size) part B starts behind the header.
    QuoteHeaderFields header;
    header.nSizeA = -5;
    CQuoteBytes recNoA = BuildQuoteRecord(header, {}, arrB);
    EXPECT_EQ(ReadPartA(recNoA.Record(), 5), VALUE_NA);
    EXPECT_EQ(ReadPartB(recNoA.Record(), 52), 4444);
}

TEST(QuoteFields, DoubleToIntRule) {
    const double fNaN = std::numeric_limits<double>::quiet_NaN();
    const double fInf = std::numeric_limits<double>::infinity();
    struct Case {
        double fValue;
        std::int32_t nExpected;
    } arrCases[] = {
        {0.0, 0},
        {-0.5, 0},
        {1.99, 1},
        {-1.99, -1},
        {2147483647.0, 2147483647},
        {2147483647.99, 2147483647},
        {2147483648.0, VALUE_NA},
        {-2147483647.5, -2147483647},
        {-2147483648.0, VALUE_NA},  // FIELD_NONE, and a stored INT32_MIN alike
        {-2147483648.5, VALUE_NA},
        {-2147483649.0, VALUE_NA},
        {3e9, VALUE_NA},
        {fNaN, VALUE_NA},
        {fInf, VALUE_NA},
        {-fInf, VALUE_NA},
    };
    for (const Case& c : arrCases) {
        EXPECT_EQ(QuoteValueToInt(c.fValue), c.nExpected) << c.fValue;
        // The same through a stored double field (part-A kind 6, field 427).
        Bytes arr6 = CPartBytes(139).Double(91, c.fValue).Bytes();
        EXPECT_EQ(ReadPartA(Record(6, arr6, 1, {}).Record(), 427), c.nExpected) << c.fValue;
    }
    // Unsigned fields beyond the int32 range are not available.
    Bytes arr19 = CPartBytes(89).UInt32(85, 0xFFFFFFFFu).Int16(83, -1).Bytes();
    EXPECT_EQ(ReadPartA(Record(19, arr19, 1, {}).Record(), 135), VALUE_NA);
    EXPECT_EQ(ReadPartA(Record(19, arr19, 1, {}).Record(), 134), 65535);
    // A stored INT32_MIN reads as missing.
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, TradeTickPartB(0, 0, 0, INT32_MIN)).Record(), 52), VALUE_NA);
}

TEST(QuoteFields, FieldsBeyondTheDeclaredSizeAreMissing) {
    // Kind-1 quote cut after 8 bytes: fields 3 and 5 are whole, 133 is not.
    Bytes arrA = CPartBytes(79).Int32(0, 42).Int8(4, 1).Int32(5, 133).Bytes();
    Bytes arrCut(arrA.begin(), arrA.begin() + 8);
    CQuoteBytes rec = Record(1, arrCut, 1, {});
    EXPECT_EQ(ReadPartA(rec.Record(), 3), 42);
    EXPECT_EQ(ReadPartA(rec.Record(), 5), 1);
    EXPECT_EQ(ReadPartA(rec.Record(), 133), VALUE_NA);
    // Trade tick: field 53 needs 25 bytes.
    Bytes arrB = TradeTickPartB(1, 2, 3, 4);
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, Bytes(arrB.begin(), arrB.begin() + 24)).Record(), 53), VALUE_NA);
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, Bytes(arrB.begin(), arrB.begin() + 25)).Record(), 53), 48);
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, Bytes(arrB.begin(), arrB.begin() + 15)).Record(), 52), VALUE_NA);
    EXPECT_EQ(ReadPartB(Record(1, {}, 1, Bytes(arrB.begin(), arrB.begin() + 16)).Record(), 52), 4);
}

// Every field id any layout knows, and a few none does.
std::set<int> AllFieldIds() {
    std::set<int> setIds = {0, 1, 2, 999, 100000, -1};
    auto add = [&](const QuoteLayout* p) {
        for (; p != nullptr; p = p->pBase)
            for (int i = 0; i < p->nFields; ++i) setIds.insert(p->pFields[i].nField);
    };
    for (int k = 1; k <= 27; ++k) add(QuoteLayoutA(k));
    for (int k = 1; k <= 78; ++k) add(QuoteLayoutB(k));
    return setIds;
}

// Whether the layout holds nField whole within nSize bytes.
bool Fits(const QuoteLayout* p, int nField, std::int32_t nSize) {
    for (; p != nullptr; p = p->pBase)
        for (int i = 0; i < p->nFields; ++i)
            if (p->pFields[i].nField == nField && p->pFields[i].nOffset + QuoteFieldWidth(p->pFields[i].eType) <= nSize)
                return true;
    return false;
}

// Every kind, every size from 0 to the structure's full size, every id: the
// record's buffer ends exactly where its parts end, so the sanitizer catches
// any read beyond; each field is there exactly when it fits.
TEST(QuoteFields, SizeSweepReadsOnlyTheDeclaredBytes) {
    const std::set<int> setIds = AllFieldIds();
    // 0x01 bytes make every fitting field a value other than VALUE_NA.
    for (int nKind = 1; nKind <= 27; ++nKind) {
        const QuoteLayout* pLayout = QuoteLayoutA(nKind);
        ASSERT_NE(pLayout, nullptr);
        for (std::int32_t nSize = 0; nSize <= pLayout->nSize; ++nSize) {
            CQuoteBytes rec = Record(nKind, Bytes(static_cast<size_t>(nSize), 0x01), 1, {});
            for (int nField : setIds) {
                bool bFits = Fits(pLayout, nField, nSize);
                ASSERT_EQ(ReadPartA(rec.Record(), nField) != VALUE_NA, bFits)
                    << "part A kind " << nKind << " size " << nSize << " field " << nField;
            }
        }
    }
    // Part B behind an odd-sized part A.
    for (int nKind = 1; nKind <= 78; ++nKind) {
        const QuoteLayout* pLayout = QuoteLayoutB(nKind);
        std::int32_t nFull = pLayout != nullptr ? pLayout->nSize : 32;
        for (std::int32_t nSize = 0; nSize <= nFull; ++nSize) {
            CQuoteBytes rec = Record(1, Bytes(7, 0x01), nKind, Bytes(static_cast<size_t>(nSize), 0x01));
            for (int nField : setIds) {
                bool bFits = Fits(pLayout, nField, nSize);
                ASSERT_EQ(ReadPartB(rec.Record(), nField) != VALUE_NA, bFits)
                    << "part B kind " << nKind << " size " << nSize << " field " << nField;
            }
        }
    }
}

// Each accessor reads what its layout says, bit for bit, for every id and
// size, whether it finds the field by lookup or where the layouts put it
// when it was made: bytes that make int32 fields FIELD_NONE, at every
// alignment, and bytes of a fixed random draw.
TEST(QuoteFields, AccessorsReadWhatTheirLayoutsSay) {
    std::vector<Bytes> arrPatterns;
    for (size_t nShift = 0; nShift < 4; ++nShift) {
        Bytes arr(600);
        for (size_t i = 0; i < arr.size(); ++i) arr[i] = (i + nShift) % 4 == 3 ? 0x80 : 0x00;
        arrPatterns.push_back(arr);
    }
    unsigned nSeed = 20261224;
    Bytes arrRandom(600);
    for (unsigned char& b : arrRandom) {
        nSeed = nSeed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(nSeed >> 23);
    }
    arrPatterns.push_back(arrRandom);
    const std::set<int> setIds = AllFieldIds();
    auto expectSame = [&](QuoteAccessor pAccess, const QuoteLayout& rLayout, const char* pszPart, int nKind) {
        for (const Bytes& arr : arrPatterns) {
            for (std::int32_t nSize = 0; nSize <= rLayout.nSize + 2; ++nSize) {
                for (int nField : setIds) {
                    const double fAccessor = pAccess(arr.data(), nSize, nField);
                    const double fLayout = ReadQuoteLayout(rLayout, arr.data(), nSize, nField);
                    ASSERT_EQ(std::memcmp(&fAccessor, &fLayout, sizeof(double)), 0)
                        << pszPart << " kind " << nKind << " size " << nSize << " field " << nField << ": " << fAccessor
                        << " against " << fLayout;
                }
            }
        }
    };
    for (int nKind = 1; nKind <= QUOTE_KINDS_A; ++nKind)
        expectSame(PartAAccessors[nKind - 1], *QuoteLayoutA(nKind), "part A", nKind);
    for (int nKind = 1; nKind <= QUOTE_KINDS_B; ++nKind)
        if (PartBAccessors[nKind - 1] != nullptr)
            expectSame(PartBAccessors[nKind - 1], *QuoteLayoutB(nKind), "part B", nKind);
}

}  // namespace
