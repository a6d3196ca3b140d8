// Quote records as the feed may hand them over: parts missing, too short,
// longer than their structure, of kinds nobody knows, a symbol without its
// zero. Each record's buffer is exactly as long as its header declares.
#include "badinput_fixture.h"
#include "marketdata/quote_fields.h"
#include "marketdata/quote_format.h"
#include "marketdata/symbol_directory.h"

using namespace badinput;

namespace {

typedef std::vector<unsigned char> Bytes;

// Part A kind 1 (79 bytes) with the trading state 1, cut or padded to nSize.
Bytes StatePart(std::size_t nSize = 79) {
    Bytes b = QuotePartAState(1);
    b.resize(nSize, 0);
    return b;
}
// The trade tick: 250 lots traded, 2,500 in the day; cut to nSize.
Bytes TickPart(std::size_t nSize = 29) {
    Bytes b = TradeTickPartB(34200, 17500, 250, 2500);
    b.resize(nSize, 0);
    return b;
}

struct RecordCase {
    const char* pszName;
    QuoteHeaderFields header;
    Bytes arrPartA;
    Bytes arrPartB;
    std::int32_t nState;   // ReadPartA, field 5
    std::int32_t nTotal;   // ReadPartB, field 52
    const char* pszTotal;  // FormatQuoteField, field 52
    const char* pszCode;   // GetSymbolCode
    BOOL bExamined;        // CheckTask
    int nOrders;           // orders it made
    bool bCheckLine;       // whether it got as far as the trigger test
};

QuoteHeaderFields Header(std::int32_t nKindA = 1, std::int32_t nKindB = 1, const char* pszSymbol = "TXF") {
    QuoteHeaderFields h;
    h.nRecType = 1;
    h.nExchangeID = 2;
    h.strSymbol = pszSymbol;
    h.nKindA = nKindA;
    h.nKindB = nKindB;
    h.nTime = 93000;
    h.nPrice = 17500;
    return h;
}
QuoteHeaderFields WithSizes(QuoteHeaderFields h, std::int32_t nSizeA, std::int32_t nSizeB) {
    h.nSizeA = nSizeA;
    h.nSizeB = nSizeB;
    return h;
}
QuoteHeaderFields WithType(QuoteHeaderFields h, std::uint16_t nType) {
    h.nRecType = nType;
    return h;
}
QuoteHeaderFields WithExchange(QuoteHeaderFields h, std::int16_t nExchange) {
    h.nExchangeID = nExchange;
    return h;
}

}  // namespace

// A record turned away changes nothing; one that is read reads only its own
// bytes. The task trades TXF.TF, 200 lots a step, slices of 20.
TEST_F(BadInputTask, QuoteRecordsOfEveryShape) {
    const char* const kNA = "--";
    const std::int32_t NA = VALUE_NA;
    const RecordCase kCases[] = {
        {"a well-formed tick", Header(), StatePart(), TickPart(), 1, 2500, "2500", "TXF.TF", TRUE, 1, true},
        {"part A of size 0", Header(), {}, TickPart(), NA, 2500, "2500", "TXF.TF", FALSE, 0, false},
        {"part A of negative size: part B right behind the header",
         WithSizes(Header(), -1, 29),
         {},
         TickPart(),
         NA,
         2500,
         "2500",
         "TXF.TF",
         FALSE,
         0,
         false},
        {"part A shorter than its trading state", Header(), StatePart(4), TickPart(), NA, 2500, "2500", "TXF.TF", FALSE,
         0, false},
        {"part A just long enough", Header(), StatePart(5), TickPart(), 1, 2500, "2500", "TXF.TF", TRUE, 1, true},
        {"part A longer than its structure", Header(), StatePart(200), TickPart(), 1, 2500, "2500", "TXF.TF", TRUE, 1,
         true},
        {"part A of kind 0", Header(0), StatePart(), TickPart(), NA, 2500, "2500", "TXF.TF", FALSE, 0, false},
        {"part A of kind 28", Header(28), StatePart(), TickPart(), NA, 2500, "2500", "TXF.TF", FALSE, 0, false},
        {"part A of negative kind", Header(-1), StatePart(), TickPart(), NA, 2500, "2500", "TXF.TF", FALSE, 0, false},
        {"part B shorter than its volume", Header(), StatePart(), TickPart(15), 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"part B of size 0", Header(), StatePart(), {}, 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"part B of negative size",
         WithSizes(Header(), 79, -29),
         StatePart(),
         {},
         1,
         NA,
         kNA,
         "TXF.TF",
         FALSE,
         0,
         false},
        {"part B longer than its structure", Header(), StatePart(), TickPart(100), 1, 2500, "2500", "TXF.TF", TRUE, 1,
         true},
        {"part B of kind 0", Header(1, 0), StatePart(), TickPart(), 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"part B of kind 77", Header(1, 77), StatePart(), TickPart(), 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"part B of kind 78", Header(1, 78), StatePart(), TickPart(), 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"part B of kind 79", Header(1, 79), StatePart(), TickPart(), 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"part B of negative kind", Header(1, -3), StatePart(), TickPart(), 1, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"header only", Header(), {}, {}, NA, NA, kNA, "TXF.TF", FALSE, 0, false},
        {"a symbol without its terminating zero", Header(1, 1, "TXFTXFTXFTXFTXFTXFTXF"), StatePart(), TickPart(), 1,
         2500, "2500", "TXFTXFTXFTXFTXFTXFTXF.TF", FALSE, 0, false},
        {"a symbol in blanks", Header(1, 1, " \tTXF  "), StatePart(), TickPart(), 1, 2500, "2500", "TXF.TF", TRUE, 1,
         true},
        {"a symbol of blanks only", Header(1, 1, "     "), StatePart(), TickPart(), 1, 2500, "2500", "", FALSE, 0,
         false},
        {"an exchange nobody knows", WithExchange(Header(), 99), StatePart(), TickPart(), 1, 2500, "2500", "", FALSE, 0,
         false},
        {"a record type nobody knows: read, no volume", WithType(Header(), 7), StatePart(), TickPart(), 1, 2500, "2500",
         "TXF.TF", TRUE, 0, true},
    };
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const CQuoteBytes rec = BuildQuoteRecord(c.header, c.arrPartA, c.arrPartB);
        const QuoteRecord* p = rec.Record();
        EXPECT_EQ(ReadPartA(p, 5), c.nState);
        EXPECT_EQ(ReadPartB(p, 52), c.nTotal);
        CString strTotal;
        FormatQuoteField(p, 52, strTotal);
        EXPECT_STREQ(strTotal.GetString(), c.pszTotal);
        EXPECT_STREQ(GetSymbolCode(p).GetString(), c.pszCode);

        CduVovidOvir_Pelk_POVCheckPrice& task = Arm(ParamWith(""));
        m_host.m_log.Clear();
        int nTriggered = -1, nMode = -1;
        CString strTrigger("none");
        EXPECT_EQ(task.CheckTask(p, &nTriggered, &nMode, &strTrigger), c.bExamined);
        EXPECT_EQ(task.m_arrOrder.GetSize(), c.nOrders);
        EXPECT_EQ(m_host.m_log.Contains(1, "CheckTask - Check dValue"), c.bCheckLine);
        if (c.nOrders == 0) {
            // Turned away or without a trigger: nothing changed.
            EXPECT_EQ(nTriggered, -1);
            EXPECT_EQ(nMode, -1);
            EXPECT_STREQ(strTrigger.GetString(), "none");
            EXPECT_EQ(task.GetState(), 1);
        } else {
            EXPECT_EQ(task.m_arrOrder[0]->m_nQty, 20);
            EXPECT_EQ(task.GetState(), 5);
        }
        if (!c.bExamined) {
            EXPECT_EQ(task.dMarketTotalVol, 0.0);
        }
    }
}
