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

// One shape of record and what each reader makes of it, written as what
// differs from a well-formed trade tick of TXF.TF (trading state 1, 2,500
// traded in the day, read whole, one order of 20 lots):
//   Shape("part B of kind 0").WithHeader(Header(1, 0)).NoTotal().TurnedAway()
struct RecordCase {
    const char* pszName;
    QuoteHeaderFields header = Header();
    Bytes arrPartA = StatePart();
    Bytes arrPartB = TickPart();
    std::int32_t nState = 1;         // ReadPartA, field 5
    std::int32_t nTotal = 2500;      // ReadPartB, field 52
    const char* pszTotal = "2500";   // FormatQuoteField, field 52
    const char* pszCode = "TXF.TF";  // GetSymbolCode
    BOOL bExamined = TRUE;           // CheckTask
    int nOrders = 1;                 // orders it made
    bool bCheckLine = true;          // whether it got as far as the trigger test

    RecordCase& WithHeader(const QuoteHeaderFields& h) {
        header = h;
        return *this;
    }
    RecordCase& WithPartA(const Bytes& b) {
        arrPartA = b;
        return *this;
    }
    RecordCase& WithPartB(const Bytes& b) {
        arrPartB = b;
        return *this;
    }
    // Part A unread: the trading state is not available.
    RecordCase& NoState() {
        nState = VALUE_NA;
        return *this;
    }
    // Part B unread: the day's volume is not available.
    RecordCase& NoTotal() {
        nTotal = VALUE_NA;
        pszTotal = "--";
        return *this;
    }
    RecordCase& Code(const char* psz) {
        pszCode = psz;
        return *this;
    }
    // CheckTask answers FALSE before the trigger test: no order, no line.
    RecordCase& TurnedAway() {
        bExamined = FALSE;
        nOrders = 0;
        bCheckLine = false;
        return *this;
    }
    // Examined and tested, but no volume to trigger on.
    RecordCase& NoOrder() {
        nOrders = 0;
        return *this;
    }
};
RecordCase Shape(const char* pszName) {
    RecordCase c;
    c.pszName = pszName;
    return c;
}

}  // namespace

// A record turned away changes nothing; one that is read reads only its own
// bytes. The task trades TXF.TF, 200 lots a step, slices of 20.
TEST_F(BadInputTask, QuoteRecordsOfEveryShape) {
    const RecordCase kCases[] = {
        Shape("a well-formed tick"),
        Shape("part A of size 0").WithPartA(Bytes()).NoState().TurnedAway(),
        Shape("part A of negative size: part B right behind the header")
            .WithHeader(WithSizes(Header(), -1, 29))
            .WithPartA(Bytes())
            .NoState()
            .TurnedAway(),
        Shape("part A shorter than its trading state").WithPartA(StatePart(4)).NoState().TurnedAway(),
        Shape("part A just long enough").WithPartA(StatePart(5)),
        Shape("part A longer than its structure").WithPartA(StatePart(200)),
        Shape("part A of kind 0").WithHeader(Header(0)).NoState().TurnedAway(),
        Shape("part A of kind 28").WithHeader(Header(28)).NoState().TurnedAway(),
        Shape("part A of negative kind").WithHeader(Header(-1)).NoState().TurnedAway(),
        Shape("part B shorter than its volume").WithPartB(TickPart(15)).NoTotal().TurnedAway(),
        Shape("part B of size 0").WithPartB(Bytes()).NoTotal().TurnedAway(),
        Shape("part B of negative size")
            .WithHeader(WithSizes(Header(), 79, -29))
            .WithPartB(Bytes())
            .NoTotal()
            .TurnedAway(),
        Shape("part B longer than its structure").WithPartB(TickPart(100)),
        Shape("part B of kind 0").WithHeader(Header(1, 0)).NoTotal().TurnedAway(),
        Shape("part B of kind 77").WithHeader(Header(1, 77)).NoTotal().TurnedAway(),
        Shape("part B of kind 78").WithHeader(Header(1, 78)).NoTotal().TurnedAway(),
        Shape("part B of kind 79").WithHeader(Header(1, 79)).NoTotal().TurnedAway(),
        Shape("part B of negative kind").WithHeader(Header(1, -3)).NoTotal().TurnedAway(),
        Shape("header only").WithPartA(Bytes()).WithPartB(Bytes()).NoState().NoTotal().TurnedAway(),
        Shape("a symbol without its terminating zero")
            .WithHeader(Header(1, 1, "TXFTXFTXFTXFTXFTXFTXF"))
            .Code("TXFTXFTXFTXFTXFTXFTXF.TF")
            .TurnedAway(),
        Shape("a symbol in blanks").WithHeader(Header(1, 1, " \tTXF  ")),
        Shape("a symbol of blanks only").WithHeader(Header(1, 1, "     ")).Code("").TurnedAway(),
        Shape("an exchange nobody knows").WithHeader(WithExchange(Header(), 99)).Code("").TurnedAway(),
        Shape("a record type nobody knows: read, no volume").WithHeader(WithType(Header(), 7)).NoOrder(),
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
        EXPECT_EQ(task.PendingCount(), c.nOrders);
        EXPECT_EQ(m_host.m_log.Contains(1, "CheckTask - Check dValue"), c.bCheckLine);
        if (c.nOrders == 0) {
            // Turned away or without a trigger: nothing changed.
            EXPECT_EQ(nTriggered, -1);
            EXPECT_EQ(nMode, -1);
            EXPECT_STREQ(strTrigger.GetString(), "none");
            EXPECT_EQ(task.GetState(), 1);
        } else {
            EXPECT_EQ(task.PendingOrder(0).m_nQty, 20);
            EXPECT_EQ(task.GetState(), 5);
        }
        if (!c.bExamined) {
            EXPECT_EQ(task.Lots().dMarketTotalVol, 0.0);
        }
    }
}
