#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "sim/host/sim_host.h"
#include "sim/libs/market_data_set.h"
#include "support/order_fields.h"

// The table spells out the rule: at most one sign, in front, then digits with at most one point
// and at least one digit in all. So \".5\" and \"5.\" pass while \".\" and \"-.\" fail, and
// blanks, exponents, thousands separators and hex are refused.
TEST(SimTradeService, NumberTextIsOneDecimalNumberAsAWhole) {
    struct Case {
        const char* pszText;
        int nExpected;
    } const cases[] = {
        {"200", 1}, {"-200", 1}, {"+200", 1}, {"1.5", 1}, {"0", 1},   {".5", 1}, {"5.", 1},    {"-0.25", 1},
        {"007", 1}, {"", 0},     {"-", 0},    {"+", 0},   {".", 0},   {"-.", 0}, {"1e5", 0},   {"123.45.67", 0},
        {" 1", 0},  {"1 ", 0},   {"abc", 0},  {"+-1", 0}, {"--1", 0}, {"1-", 0}, {"1,000", 0}, {"0x10", 0},
    };
    // Both pointers are null, as judging a text needs no other service.
    CSimTradeService service(nullptr, nullptr);
    for (const Case& c : cases) EXPECT_EQ(service.IsNumberText(c.pszText), c.nExpected) << '"' << c.pszText << '"';
    // The explicit length carries the NUL into the text; built from a plain pointer, the CString
    // would end at 12, which is a number. The literal is in two pieces because \\0 followed
    // directly by 3 would be read as one octal escape.
    EXPECT_EQ(service.IsNumberText(CString("12\0"
                                           "3",
                                           3)),
              0);  // a NUL inside: not one number
    // CP950 digits (full-width 1 is a2 b0) are no digits.
    EXPECT_EQ(service.IsNumberText("\xa2\xb0"), 0);
}

// A price is rounded to four decimals and loses its trailing zeros, and the point if nothing
// follows it: 1.23456 gives 1.2346, and 0.00001 rounds away to 0. Negative zero must come out
// without its sign.
TEST(SimTradeService, PriceTexts) {
    CSimTradeService service(nullptr, nullptr);
    struct Case {
        double fPrice;
        const char* pszText;
    } const cases[] = {
        {600.0, "600"},   {600.5, "600.5"},    {12.25, "12.25"}, {0.0, "0"},       {-0.0, "0"},
        {-3.75, "-3.75"}, {1.23456, "1.2346"}, {0.00001, "0"},   {100.1, "100.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(service.FormatPrice(c.fPrice), c.pszText) << c.fPrice;
}

TEST(SimTradeService, ComparisonsAbsorbRoundingOnly) {
    CSimTradeService service(nullptr, nullptr);
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so a plain == would call these two prices
    // different.
    EXPECT_EQ(service.PriceEqual(0.1 + 0.2, 0.3), 1);
    EXPECT_EQ(service.PriceEqual(100.0, 100.01), 0);
    EXPECT_EQ(service.LessOrEqual(200.0 + 2300.0, 2500.0), 1);
    // The left side is larger by 1e-9 and still passes, while an excess of a whole lot in the next
    // line does not.
    EXPECT_EQ(service.LessOrEqual(2500.0 + 1e-9, 2500.0), 1);
    EXPECT_EQ(service.LessOrEqual(2501.0, 2500.0), 0);
    EXPECT_EQ(service.LessOrEqual(-1.0, 0.0), 1);
    const double fNaN = std::numeric_limits<double>::quiet_NaN();
    const double fInf = std::numeric_limits<double>::infinity();
    // NaN equals nothing, itself included, and is not below or equal to anything.
    EXPECT_EQ(service.PriceEqual(fNaN, fNaN), 0);
    EXPECT_EQ(service.LessOrEqual(fNaN, 1.0), 0);
    EXPECT_EQ(service.PriceEqual(fInf, 1.0), 0);
    // Infinity minus infinity is NaN, so a comparison by difference alone would fail here. Nor may
    // a tolerance scaled by the values swallow everything: infinity against 1.0 has to stay
    // unequal.
    EXPECT_EQ(service.PriceEqual(fInf, fInf), 1);
    EXPECT_EQ(service.LessOrEqual(fInf, 1e308), 0);
    EXPECT_EQ(service.LessOrEqual(1e308, fInf), 1);
}

TEST(SimTradeService, TickStepIsReplaceable) {
    ASSERT_TRUE(LoadDefaultMarketData());
    CSimTradeService service(nullptr, nullptr);
    // By the stock table: 0.5 from 100, 0.1 below it.
    const double fDefaultUp = service.StepTickPrice("2330.TW", "", 1, 100.0);
    EXPECT_DOUBLE_EQ(fDefaultUp, 100.5);
    // The step down from 100 is the one of the range below, 0.1, and not the 0.5 that applies
    // upwards from the same price.
    EXPECT_DOUBLE_EQ(service.StepTickPrice("2330.TW", "", 0, 100.0), 99.9);
    // The replacement makes a step from the lengths of both codes, 3 + 2 = 5 for \"abc\" and
    // \"de\". The results 15 and 5 therefore prove that codes, direction and price all reach it.
    service.SetStepTickFunction([](const CString& strProdID, const CString& strProdID2, bool bUp, double fPrice) {
        return fPrice + (bUp ? 1 : -1) * static_cast<double>(strProdID.GetLength() + strProdID2.GetLength());
    });
    EXPECT_DOUBLE_EQ(service.StepTickPrice("abc", "de", 1, 10.0), 15.0);
    EXPECT_DOUBLE_EQ(service.StepTickPrice("abc", "de", 0, 10.0), 5.0);
    // An empty function brings the table back.
    service.SetStepTickFunction(SimStepTickFunction());
    EXPECT_DOUBLE_EQ(service.StepTickPrice("2330.TW", "", 1, 100.0), fDefaultUp);
    // Five calls so far: three answered by the table, two by the replacement. Both kinds are
    // counted.
    EXPECT_EQ(service.CallCount(SIM_OP_STEP_TICK_PRICE), 5);
    service.ClearCallCounts();
    EXPECT_EQ(service.CallCount(SIM_OP_STEP_TICK_PRICE), 0);
    ResetMarketData();
}

// Down the table a price ends one tick above zero: the lowest price there is.
TEST(SimTradeService, TickStepDownEndsOneTickAboveZero) {
    ASSERT_TRUE(LoadDefaultMarketData());
    CSimTradeService service(nullptr, nullptr);
    struct Case {
        const char* pszCode;
        double fPrice;
        double fExpected;
    } arrCases[] = {
        {"2330.TW", 0.02, 0.01}, {"2330.TW", 0.01, 0.01}, {"2330.TW", 0.0, 0.01},
        {"2330.TW", -5.0, 0.01}, {"TXF.TF", 2.0, 1.0},    {"TXF.TF", 1.0, 1.0},
        {"IBM.US", 0.01, 0.01},  {"NONE.TW", -5.0, -5.0},  // unknown: unchanged
    };
    // The third argument 0 means down. A price at, below or under zero ends at the lowest price,
    // so 0.01 stays 0.01 and -5.0 is lifted to it; a code not in the market data gets its price
    // back even when negative.
    for (const Case& c : arrCases)
        EXPECT_DOUBLE_EQ(service.StepTickPrice(c.pszCode, "", 0, c.fPrice), c.fExpected)
            << c.pszCode << " " << c.fPrice;
    ResetMarketData();
}

TEST(SimTradeService, ServicesMayBeAbsent) {
    CSimHost host;
    // A new CSimHost is already wired: its service knows the host's own contract information and
    // log.
    EXPECT_EQ(host.m_service.GetContractInfo(), &host.m_contractInfo);
    EXPECT_EQ(host.m_service.GetLog(), &host.m_log);
    host.m_service.SetContractInfo(nullptr);
    host.m_service.SetLog(nullptr);
    EXPECT_EQ(host.m_service.GetContractInfo(), nullptr);
    EXPECT_EQ(host.m_service.GetLog(), nullptr);
    EXPECT_EQ(host.m_host.GetTradeService(), &host.m_service);
    EXPECT_EQ(host.m_host.GetOrderPanel(), &host.m_panel);
    // This only cuts the link the host hands out; the service and panel remain members of the
    // CSimHost.
    host.m_host.SetTradeService(nullptr);
    host.m_host.SetOrderPanel(nullptr);
    EXPECT_EQ(host.m_host.GetTradeService(), nullptr);
    EXPECT_EQ(host.m_host.GetOrderPanel(), nullptr);
}

TEST(SimContractInfo, LotUnitAndUnitWordByKind) {
    struct Case {
        int eType;
        int nUnit;
        const char* pszWord;
    } const cases[] = {
        {0, 1000, "\xb1\x69"},
        {4, 1000, "\xb1\x69"},
        {5, 1000, "\xb1\x69"},  // 張
        {1, 1, "\xa4\x66"},
        {2, 1, "\xa4\x66"},
        {3, 1, "\xa4\x66"},
        {6, 1, "\xa4\x66"},  // 口
        {7, 1, ""},
        {99, 1, ""},
        {-1, 1, ""},
    };
    CSimContractInfo info;
    for (const Case& c : cases) {
        // The second and third arguments stay the same, so the answer follows the kind alone: 1000
        // for 0, 4 and 5, otherwise 1. Unknown kinds such as 99 and -1 also get 1, but with an
        // empty unit word.
        EXPECT_EQ(info.GetLotUnit(c.eType, 999, "X"), c.nUnit) << c.eType;
        EXPECT_EQ(info.GetUnitName(c.eType, 999, "X", 0), c.pszWord) << c.eType;
    }
}

TEST(SimContractInfo, OverrideAppliesToEveryKindUntilCleared) {
    CSimContractInfo info;
    // Zero and negative units come back exactly as set, which lets a test feed bad units to the
    // code it checks. Zero is thus an override like any other; only ClearOverride ends it.
    for (int nUnit : {0, -5, 7}) {
        info.SetLotUnitOverride(nUnit);
        EXPECT_EQ(info.GetLotUnit(0, 0, ""), nUnit);
        EXPECT_EQ(info.GetLotUnit(1, 0, ""), nUnit);
    }
    EXPECT_EQ(info.GetUnitName(0, 0, "", 0), "\xb1\x69");  // words keep following the kind
    info.ClearOverride();
    EXPECT_EQ(info.GetLotUnit(0, 0, ""), 1000);
    EXPECT_EQ(info.GetLotUnit(1, 0, ""), 1);
}

TEST(SimLog, KeepsEchoesAndCounts) {
    CSimLog log;
    std::FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    log.SetEcho(pFile);
    log.Write(1, "first line");
    // The length of 13 is needed to get past the NUL: six characters, two bytes, the NUL and the
    // four of \"tail\".
    log.Write(2, CString("bytes \xb0\x54\0tail", 13));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].strText, std::string("bytes \xb0\x54\0tail", 13));
    // Without a level the search covers all lines; with one, only lines written at that level. A
    // null text is found nowhere.
    EXPECT_TRUE(log.Contains("first"));
    EXPECT_TRUE(log.Contains(1, "first"));
    EXPECT_FALSE(log.Contains(2, "first"));
    EXPECT_FALSE(log.Contains("absent"));
    EXPECT_FALSE(log.Contains(nullptr));

    // C requires repositioning between writing a stream and reading it, and the read has to start
    // at the first byte.
    std::rewind(pFile);
    char szEcho[64] = {};
    const size_t nRead = std::fread(szEcho, 1, sizeof szEcho, pFile);
    std::fclose(pFile);
    // Each line is echoed as level, blank, text and newline: 13 bytes for the first and 16 for the
    // second, 29 in all.
    EXPECT_EQ(std::string(szEcho, nRead), std::string("1 first line\n2 bytes \xb0\x54\0tail\n", 29));

    // The file is closed by now, so the echo must be detached before the next Write.
    log.SetEcho(nullptr);
    log.SetKeep(false);
    log.Write(1, "not kept");
    EXPECT_EQ(log.Lines().size(), 2u);
    // The third line was counted but not stored.
    EXPECT_EQ(log.ReceivedCount(), 3);
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SimOrderPanel, KeepsCopiesOfEveryBatch) {
    CSimOrderPanel panel;
    // The orders come from the heap because DeleteOrder frees them below.
    CVoreviOrder* pFirst = new CVoreviOrder;
    pFirst->m_eType = 1;
    pFirst->m_eTT = 2;
    pFirst->m_eBS = 'B';
    pFirst->m_eBS1 = 'S';
    pFirst->m_eBS2 = 'B';
    pFirst->m_eOT = 3;
    pFirst->m_ePT = 4;
    pFirst->m_eOffset = 0;
    pFirst->m_eCond = 'R';
    pFirst->m_strAccSSID = "ssid";
    pFirst->m_strTradeID = "tid";
    pFirst->m_strAccUI = "acc";
    pFirst->m_strTradeKEY = "key";
    pFirst->m_strProdID = "TXF";
    pFirst->m_strProdName = "name";
    pFirst->m_strProdID2 = "TXF2";
    pFirst->m_strProdName2 = "name2";
    pFirst->m_nQty = 20;
    pFirst->m_tSendTime = 1700000000;
    pFirst->m_fPrice = 17850.5;
    pFirst->m_strTriggerID = "trigger";
    const CVoreviOrder first = *pFirst;  // for after the task deleted it
    // Only the quantity is set, so the copy must show the defaults for the rest.
    CVoreviOrder* pSecond = new CVoreviOrder;
    pSecond->m_nQty = 5;

    int nSeenInHook = 0;
    // The hook reads the array through its pointer, so it relies on the panel not calling it for
    // the null batch submitted below.
    panel.SetSubmitHook([&](CVoreviOrderArray* pOrders) { nSeenInHook = static_cast<int>(pOrders->GetSize()); });
    CVoreviOrderArray arr;
    arr.Add(pFirst);
    arr.Add(nullptr);
    arr.Add(pSecond);
    panel.SubmitOrders(&arr);
    // The task deletes its orders when the call returns: the copies stay.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) DeleteOrder(arr[i]);
    // A null batch counts as a call, which makes two, but leaves no batch behind.
    panel.SubmitOrders(nullptr);

    EXPECT_EQ(nSeenInHook, 3);
    EXPECT_EQ(panel.SubmitCalls(), 2);
    ASSERT_EQ(panel.Batches().size(), 1u);
    const SimOrderBatch& batch = panel.Batches()[0];
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_FALSE(batch[0].bNull);
    pov_test::ExpectSameOrder(batch[0], first);
    // A null entry keeps its place in the copy, so the second order is still found at index 2.
    EXPECT_TRUE(batch[1].bNull);
    EXPECT_EQ(batch[2].m_nQty, 5);
    EXPECT_EQ(batch[2].m_eType, 99);  // the record's defaults
    EXPECT_EQ(panel.AllOrders().size(), 3u);
    panel.Clear();
    EXPECT_TRUE(panel.Batches().empty());
    EXPECT_EQ(panel.SubmitCalls(), 0);
}

TEST(SimOrderPanel, CountsWithoutCopyingWhenNotKeeping) {
    CSimOrderPanel panel;
    int nSeenInHook = 0;
    panel.SetSubmitHook([&](CVoreviOrderArray* pOrders) { nSeenInHook += static_cast<int>(pOrders->GetSize()); });
    // These orders may live on the stack: nothing here deletes them.
    CVoreviOrder first;
    CVoreviOrder second;
    CVoreviOrderArray arr;
    arr.Add(&first);
    arr.Add(nullptr);
    arr.Add(&second);
    panel.SubmitOrders(&arr);
    panel.SetKeep(false);
    panel.SubmitOrders(&arr);
    panel.SubmitOrders(nullptr);

    EXPECT_EQ(nSeenInHook, 6);  // the hook sees every batch, kept or not
    EXPECT_EQ(panel.SubmitCalls(), 3);
    // Two batches of three, null entries included; the null batch adds a call but no orders.
    EXPECT_EQ(panel.ReceivedOrders(), 6);
    ASSERT_EQ(panel.Batches().size(), 1u);  // only the batch before the switch
    EXPECT_EQ(panel.Batches()[0].size(), 3u);
    panel.Clear();
    EXPECT_EQ(panel.ReceivedOrders(), 0);
}

TEST(SimOrderPanel, ColoursFromATable) {
    CSimOrderPanel panel;
    EXPECT_EQ(panel.GetColor(SIM_COLOR_PANEL_BACKGROUND), RGB(212, 208, 200));
    panel.SetColor(4, RGB(10, 20, 30));
    EXPECT_EQ(panel.GetColor(4), RGB(10, 20, 30));
    panel.SetColor(-1, RGB(1, 1, 1));  // out of the table: ignored
    panel.SetColor(SIM_COLOR_COUNT, RGB(1, 1, 1));
    EXPECT_EQ(panel.GetColor(-1), RGB(0, 0, 0));
    EXPECT_EQ(panel.GetColor(SIM_COLOR_COUNT), RGB(0, 0, 0));
    // The four reads count, those outside the table too; the SetColor calls do not.
    EXPECT_EQ(panel.ColorCalls(), 4);
}

TEST(SimOrderRequest, FieldsAndTradeText) {
    CSimOrderRequest request;
    EXPECT_EQ(request.m_eType, 99);  // TradeData's defaults
    EXPECT_EQ(request.m_eOffset, 5);
    request.m_nVol = 5000;
    request.m_strTradeText = "text kept with the status";
    CHostTradeData* pRequest = &request;
    CString strOut;
    // Asked through the base pointer, as a caller that knows only CHostTradeData would, the
    // request still returns the text set on the simulated one.
    pRequest->GetTradeText(strOut);
    EXPECT_EQ(strOut, "text kept with the status");
    EXPECT_EQ(pRequest->m_nVol, 5000);
}
