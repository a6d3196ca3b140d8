// The settings copy, the product's display name and the order description.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "sim/libs/brennic_sim.h"
#include "support/order_fields.h"
#include "support/res_text.h"
#include "task_fixture.h"

using namespace task_test;

namespace {

using pov_test::OrderText;
using pov_test::PositionLines;

// Changes the simulated host's order request, lets the task copy it and compares what comes out:
// log lines, description texts and orders at the panel. The request reaches the task through
// CopySettingData or Arm, so a test changes the request first and copies it before it asks for a
// text. Expected texts are put together from the same resource strings the product shows, not
// typed out. The last tests guard the field lists: one measures them against the memory layout of
// the records, the other sends a distinct value through each listed setting to the panel.
class TradeSettings : public TaskFixture {
protected:
    static CString Text(UINT nID) { return pov_test::ResText(nID); }
};

}  // namespace

TEST_F(TradeSettings, CopyTakesEveryFieldAndLogsThemWithTheKeyMasked) {
    CSimOrderRequest& r = m_host.m_request;
    r.m_eBS1 = 'S';
    r.m_eBS2 = 'B';
    r.m_eWPT = 1;
    r.m_strProdID2 = "P2";
    r.m_strProdName2 = "N2";
    r.m_nVolDivide = 3;
    r.m_nInterval = 4;
    r.m_nSpread = -2;
    r.m_fPrice = 101.25;
    m_host.m_log.Clear();
    EXPECT_EQ(m_pTask->CopySettingData(&r), 1);
    ExpectSameSettings(*m_pTask->Settings(), r);  // the key itself too: only the log masks it
    // The codes are logged as numbers: 'B' is 66, 'S' is 83 and 'R' is 82. Of the 14-character key
    // the last four stay readable behind ten asterisks, and the price has four decimals. The
    // expected text joins some fields without a blank, so the comparison also fixes the spacing.
    EXPECT_EQ(LogLines(1),
              (std::vector<std::string>{TaskLine(
                  " CduVovidOvir_Pelk_POVCheckPrice::CopySettingData TradeData "
                  "m_eType:1 m_eTT:3 m_eBS:66 m_eBS1:83 m_eBS2:66 m_eOT:0 m_ePT:0 m_eWPT:1 m_eOffset:0 m_eCond:82"
                  "m_strAccSSID:SSID-1 m_strTradeID:T-77 m_strAccUI:9801-1234567 m_strTradeKEY:**********6789 "
                  "m_strProdID:TXF.TF m_strProdName:TXF m_strProdID2:P2 m_strProdName2:N2"
                  "m_nVol:50 m_nVolDivide:3 m_nInterval:4 m_nSpread:-2 m_fPrice:101.2500")}));
    EXPECT_FALSE(m_host.m_log.Contains("KEY-0123456789"));
}

TEST_F(TradeSettings, ShortKeysAreMaskedWhole) {
    // A key of four characters or fewer has no readable tail: "abcd" gives four asterisks and "x"
    // gives one.
    for (const char* pszKey : {"", "abcd", "x"}) {
        m_host.m_request.m_strTradeKEY = pszKey;
        m_host.m_log.Clear();
        m_pTask->CopySettingData(&m_host.m_request);
        // The closing blank makes the match exact in length. Without it, one asterisk would also
        // match the start of a longer mask or of a mask followed by readable characters.
        const std::string strMasked = "m_strTradeKEY:" + std::string(std::strlen(pszKey), '*') + " ";
        EXPECT_TRUE(m_host.m_log.Contains(strMasked.c_str())) << pszKey;
    }
}

// Without a settings copy to write: task_alloc_test.cpp.
TEST_F(TradeSettings, CopyRefusesWithoutARecord) {
    m_host.m_log.Clear();
    EXPECT_EQ(m_pTask->CopySettingData(nullptr), 0);
    // The request's type is 1, as the log line of the first test shows, so 99 proves that the
    // refused call left the copy untouched.
    EXPECT_EQ(m_pTask->Settings()->m_eType, 99);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
}

TEST_F(TradeSettings, SymbolNameIsTheLibrarysNameWithTheCode) {
    // The blanks around this name and inside the code show what is trimmed: the leading blanks go,
    // but those between name and bracket stay, as does the one in "(SP )".
    BrennicSimSetName("SP .ACE", "  padded  ");
    EXPECT_EQ(m_pTask->GetSymbolName("2330.TW"), CString("\xa5\x78\xbf\x6e\xb9\x71") + "(2330)");  // 台積電
    EXPECT_EQ(m_pTask->GetSymbolName("NODOT"), "NODOT");
    EXPECT_EQ(m_pTask->GetSymbolName("  NODOT "), "NODOT");
    EXPECT_EQ(m_pTask->GetSymbolName("SP .ACE"), "padded  (SP )");
    EXPECT_EQ(m_pTask->GetSymbolName("ZZZZ.TW"), "(ZZZZ)");  // unknown to the library
}

TEST_F(TradeSettings, OrderTextByProductKind) {
    const CString strUnit = SIM_UNIT_WORD_CONTRACT;
    const CString strStockUnit = SIM_UNIT_WORD_STOCK;
    struct Case {
        const char* pszName;
        int eSettingsType;  // the copy's kind: it picks the unit word
        int eType, eBS, eCond, eOT, ePT, nQty, eOffset;
        CString strExpected;
    };
    const CString strLimit = Text(IDS_PT_LIMIT) + " 17500";
    // Where the time-in-force appears depends on the kind. Kind 0 adds it to the category line,
    // kinds 4 and 5 leave it out, and kinds 1, 2 and 6 show it in the position lines, which
    // position 5 suppresses. Kinds 7 and -1 give neither a category nor a quantity, only the
    // price.
    const Case cases[] = {
        {"stock cash buy ROD", 0, 0, 'B', 'R', 0, 0, 7, 5,
         OrderText(Text(IDS_OT_CASH) + Text(IDS_BS_BUY) + Text(IDS_COND_ROD), strLimit, "7 " + strStockUnit)},
        {"stock margin, kind 4: no time-in-force", 4, 4, 'S', 'R', 1, 1, 2, 0,
         OrderText(Text(IDS_OT_MARGIN) + Text(IDS_BS_SELL), Text(IDS_PT_LIMIT_UP), "2 " + strStockUnit)},
        {"short sale kind 5", 5, 5, 'B', 'F', 8, 2, 2, 0,
         OrderText(Text(IDS_OT_SHORT) + Text(IDS_BS_BUY), Text(IDS_PT_LIMIT_DOWN), "2 " + strStockUnit)},
        {"day trade FOK", 0, 0, 'S', 'F', 9, 3, 1, 0,
         OrderText(Text(IDS_OT_DAYTRADE) + Text(IDS_BS_SELL) + Text(IDS_COND_FOK), Text(IDS_PT_FLAT),
                   "1 " + strStockUnit)},
        {"sell first replaces the category", 0, 0, 'B', 'R', 16, 4, 1, 0,
         OrderText(Text(IDS_OT_SELL_FIRST), Text(IDS_PT_MARKET), "1 " + strStockUnit)},
        {"futures sell IOC market close", 1, 1, 'S', 'I', 0, 4, 3, 1,
         OrderText(Text(IDS_BS_SELL), Text(IDS_PT_MARKET), "3 " + strUnit) +
             PositionLines(IDS_OFFSET_CLOSE, IDS_COND_IOC)},
        {"futures default position: no position lines", 1, 1, 'S', 'I', 0, 4, 3, 5,
         OrderText(Text(IDS_BS_SELL), Text(IDS_PT_MARKET), "3 " + strUnit)},
        {"options open ROD", 2, 2, 'B', 'R', 0, 24, 4, 0,
         OrderText(Text(IDS_BS_BUY), Text(IDS_PT_RANGE_MARKET), "4 " + strUnit) +
             PositionLines(IDS_OFFSET_OPEN, IDS_COND_ROD)},
        {"kind 6 automatic FOK", 6, 6, 'B', 'F', 0, 5, 1, 2,
         OrderText(Text(IDS_BS_BUY), Text(IDS_COND_IOC), "1 " + strUnit) +
             PositionLines(IDS_OFFSET_AUTO, IDS_COND_FOK)},
        {"kind 3 day trade, no time-in-force", 3, 3, 'B', ' ', 0, 4, 1, 3,
         OrderText(Text(IDS_BS_BUY), Text(IDS_PT_MARKET), "1 " + strUnit)},
        {"kind 7: empty category and order line", 7, 7, 'B', 'R', 0, 0, 9, 1, OrderText("", strLimit, "")},
        {"negative kind", -1, -1, 'B', 'R', 0, 0, 9, 1, OrderText("", strLimit, "")},
        {"unknown price kind and side", 1, 1, 'X', 'R', 0, 77, 1, 9, OrderText("", "", "1 " + strUnit)},
        {"unknown stock kind", 0, 0, 'B', 'R', 10, 4, 1, 0,
         OrderText(Text(IDS_BS_BUY) + Text(IDS_COND_ROD), Text(IDS_PT_MARKET), "1 " + strStockUnit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_host.m_request.m_eType = c.eSettingsType;
        // Must run before GetOrderText in each case: the type passed as an argument shapes the
        // lines, but the unit word follows the type in the copy.
        m_pTask->CopySettingData(&m_host.m_request);
        EXPECT_EQ(m_pTask->GetOrderText("TXF.TF", c.eType, 999, c.eBS, c.eCond, c.eOT, c.ePT, c.nQty, c.eOffset),
                  c.strExpected);
    }
}

TEST_F(TradeSettings, LimitPriceTextFollowsTheCopysMode) {
    struct Case {
        int eWPT;
        int nSpread;
        CString strExpected;
    };
    CString strChase;
    // Format takes variable arguments, so the strings go in as plain pointers. The temporaries
    // they point into live until this statement ends.
    strChase.Format("%s -2 %s", Text(IDS_PT_CHASE).GetString(), Text(IDS_TICKS).GetString());
    const Case cases[] = {
        {0, 0, Text(IDS_PT_LIMIT) + " 17500"},
        {1, -2, strChase},
        {2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eWPT);
        m_host.m_request.m_eWPT = c.eWPT;
        m_host.m_request.m_nSpread = c.nSpread;
        m_pTask->CopySettingData(&m_host.m_request);
        // Kind 7 leaves the first and last lines empty, so only the price text can differ between
        // the cases. Mode 0 shows the fixed price, mode 1 the spread in ticks, and mode 2 nothing.
        EXPECT_EQ(m_pTask->GetOrderText("TXF.TF", 7, 0, 'B', 'R', 0, 0, 1, 0), OrderText("", c.strExpected, ""));
    }
}

TEST_F(TradeSettings, UnitWordComesFromTheHostOrIsEmpty) {
    m_pTask->CopySettingData(&m_host.m_request);
    // The product and the trade type differ from the copy's on purpose. The host is then asked
    // with the product from the argument but with trade type 3 from the copy, not the 0 passed
    // here.
    m_pTask->GetOrderText("OTHER.TF", 1, 0, 'B', 'R', 0, 4, 3, 5);
    EXPECT_EQ(m_host.m_contractInfo.m_nLastType, 1);
    EXPECT_EQ(m_host.m_contractInfo.m_nLastTT, 3);
    EXPECT_EQ(m_host.m_contractInfo.m_strLastProdID, "OTHER.TF");
    EXPECT_EQ(m_host.m_contractInfo.m_nLastZero, 0);
    // Without contract information the quantity and its blank remain and only the unit word is
    // missing, hence "3 " below.
    m_host.m_service.SetContractInfo(nullptr);
    EXPECT_EQ(m_pTask->GetOrderText("TXF.TF", 1, 0, 'B', 'R', 0, 4, 3, 5),
              OrderText(Text(IDS_BS_BUY), Text(IDS_PT_MARKET), "3 "));
}

TEST_F(TradeSettings, NewOrderRecordHasItsDefaults) {
    CVoreviOrder order;
    EXPECT_EQ(order.m_eType, 99);
    EXPECT_EQ(order.m_eTT, 999);
    // 78 is the character code of 'N', so a new order is neither a buy ('B') nor a sell ('S')
    // until it is filled. The 32 expected for m_eCond is a blank.
    EXPECT_EQ(order.m_eBS, 78);
    EXPECT_EQ(order.m_eBS1, 78);
    EXPECT_EQ(order.m_eBS2, 78);
    EXPECT_EQ(order.m_eOT, 0);
    EXPECT_EQ(order.m_ePT, 0);
    EXPECT_EQ(order.m_eOffset, 5);
    EXPECT_EQ(order.m_eCond, 32);
    EXPECT_EQ(order.m_strTradeKEY, "");
    EXPECT_EQ(order.m_nQty, 0);
    EXPECT_EQ(order.m_tSendTime, 0);
    EXPECT_EQ(order.m_fPrice, 0.0);
    EXPECT_EQ(order.m_strTriggerID, "");
}

namespace {

// A field's place in its record.
struct FieldSpan {
    const char* pszName;
    size_t nOffset;
    size_t nSize;
    // Decides how much padding may lie before the field.
    size_t nAlign;
};

// Whether the fields cover the record from nFirst to its end with nothing
// but the padding their alignment makes between them: a record field missing
// from the lists leaves a gap.
template <class Record>
void ExpectFieldsCoverTheRecord(std::vector<FieldSpan> fields, size_t nFirst, const char* pszRecord) {
    SCOPED_TRACE(pszRecord);
    // The walk below needs ascending offsets, and the lists need not follow the order of
    // declaration.
    std::sort(fields.begin(), fields.end(),
              [](const FieldSpan& a, const FieldSpan& b) { return a.nOffset < b.nOffset; });
    size_t nAt = nFirst;
    for (const FieldSpan& f : fields) {
        // Rounds up to the next multiple of the alignment, by integer division: with nAt 5 and
        // alignment 4, (5 + 3) / 4 * 4 is 8.
        const size_t nAligned = (nAt + f.nAlign - 1) / f.nAlign * f.nAlign;
        EXPECT_EQ(f.nOffset, nAligned) << "a field the lists do not name lies before " << f.pszName;
        // Goes on from the real offset, not the expected one, so one gap is reported once and not
        // again at each later field.
        nAt = f.nOffset + f.nSize;
    }
    // A record's size is a multiple of its alignment, so the end is rounded up too: fields ending
    // at 20 in a record aligned to 8 must give a size of 24.
    EXPECT_EQ((nAt + alignof(Record) - 1) / alignof(Record) * alignof(Record), sizeof(Record))
        << "a field the lists do not name lies at the end";
}

// The comma at the end lets a field list expand straight into a braced initializer.
#define POV_FIELD_SPAN(Record, field) \
    FieldSpan{#field, offsetof(Record, field), sizeof(Record::field), alignof(decltype(Record::field))},
// The field lists pass their macro only a field name, so each record needs its own one-argument
// form.
#define POV_SETTINGS_SPAN(field) POV_FIELD_SPAN(TradeData, field)
#define POV_ORDER_SPAN(field) POV_FIELD_SPAN(CVoreviOrder, field)
#define POV_SUBMITTED_SPAN(field) POV_FIELD_SPAN(SimSubmittedOrder, field)

// A value unlike any default, different for each field.
void SetDistinct(int& n, int nField) { n = 7000 + nField; }
// Only int and CString have an overload. A listed setting of another type, such as double, fails
// to compile here until it gets one.
void SetDistinct(CString& s, int nField) { s.Format("field-%d", nField); }

}  // namespace

// The one list of fields names every field of the settings, of a child order
// and of the host's copy of one, so that no copy made from it can leave one
// out.
TEST_F(TradeSettings, TheFieldListsNameEveryFieldOfTheRecords) {
    ExpectFieldsCoverTheRecord<TradeData>({POV_SETTINGS_FIELDS(POV_SETTINGS_SPAN)}, 0, "TradeData");
    // (The order's fields start behind its table pointer, at 8 under either
    // compiler's rules.)
    ExpectFieldsCoverTheRecord<CVoreviOrder>({POV_ORDER_FIELDS(POV_ORDER_SPAN)}, offsetof(CVoreviOrder, m_eType),
                                             "CVoreviOrder");
    // bNull belongs to the host's copy alone and is not in the order list, so it is named by hand.
    // Without it the walk from offset 0 would report a gap.
    ExpectFieldsCoverTheRecord<SimSubmittedOrder>(
        {FieldSpan{"bNull", offsetof(SimSubmittedOrder, bNull), sizeof(bool), alignof(bool)},
         POV_ORDER_FIELDS(POV_SUBMITTED_SPAN)},
        0, "SimSubmittedOrder");
}

// Every field an order takes from the settings, each set to a value of its
// own, arrives at the order panel so, in a sliced order and in a rebuilt one:
// a field left out of one copy would arrive as its default.
TEST_F(TradeSettings, EveryFieldOfTheSettingsArrivesAtThePanel) {
    CSimOrderRequest& r = m_host.m_request;
    int nField = 0;
#define POV_SET_DISTINCT(field) SetDistinct(r.field, ++nField);
    // Expands to one assignment per listed field, numbered from 1: an int in first place gets
    // 7001, a string in second place gets "field-2".
    POV_ORDER_SETTING_FIELDS(POV_SET_DISTINCT)
#undef POV_SET_DISTINCT
    m_host.m_contractInfo.SetLotUnitOverride(1);
    // The null status stands for a fresh task whose order must first be sliced. With the status
    // text, Arm itself rebuilds the order, so Slice is skipped.
    for (const char* pszStatus : {static_cast<const char*>(nullptr), "0,t,10,17500.0000,"}) {
        SCOPED_TRACE(pszStatus ? pszStatus : "sliced");
        // A new task and an empty panel for each pass keep the first pass's order out of the count
        // of one expected below.
        RenewTask();
        m_host.m_panel.Clear();
        Arm("1", "200", "10", pszStatus);
        ExpectSameSettings(*m_pTask->Settings(), r);
        if (pszStatus == nullptr) {
            ASSERT_EQ(Slice(1), 1);
        }
        EXPECT_EQ(SendOrders(20240102, 90030).nSent, 1);
        // An assertion that ends the test, because the next line reads element 0.
        ASSERT_EQ(m_host.m_panel.AllOrders().size(), 1u);
        ExpectOrderOfSettings(m_host.m_panel.AllOrders()[0], r);
    }
    m_host.m_contractInfo.ClearOverride();
}
