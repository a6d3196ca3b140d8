// The volume trigger, driven by short tick sequences through the simulated host.
#include <cmath>
#include <string>

#include "sim/libs/market_data_set.h"
#include "trigger_fixture.h"

using namespace task_test;

namespace {

// One record of a sequence and what it must give, written as it reads:
//   Record(Vol(2500)).Orders(20).Base(2500).Lines(2).Writes("CurrPrice: [17500]")
// is a record the task examines (CheckTask answers TRUE), that puts 20 lots
// into orders, leaves the base at 2,500 and writes two lines, one of them
// holding the text. TurnedAway() for a record CheckTask answers FALSE.
struct Step {
    TickSpec tick;
    // A step built by Record alone expects an accepted record with no new lots, a base of 0.0 and
    // no log line, so a scenario has to name whatever differs from that.
    BOOL bResult = TRUE;
    int nNewLots = 0;              // lots put into orders by this record
    double fBase = 0.0;            // the base afterwards
    int nLines = 0;                // lines this record writes (any level)
    const char* pszLog = nullptr;  // a text one of them holds

    // The setters return the step itself, so they chain onto the temporary that Record returns.
    // The scenario's list copies the finished step before that temporary ends; a reference kept
    // beyond the expression would dangle.
    Step& TurnedAway() {
        bResult = FALSE;
        return *this;
    }
    Step& Orders(int nLots) {
        nNewLots = nLots;
        return *this;
    }
    Step& Base(double f) {
        fBase = f;
        return *this;
    }
    Step& Lines(int n) {
        nLines = n;
        return *this;
    }
    Step& Writes(const char* psz) {
        pszLog = psz;
        return *this;
    }
};
Step Record(const TickSpec& t) {
    Step s;
    s.tick = t;
    return s;
}

// A direct task of 1,000 contracts (one a lot), N = 200, X = 10 %, armed on
// a product and fed its records in turn.
struct Scenario {
    const char* pszName;
    std::vector<Step> steps;
    // As the last member it can be left out of a scenario's braces, which then runs on this
    // product.
    const char* pszProdID = "TXF.TF";
};

// The second number decides the base a first record gives: Vol(2305, 5) leaves 2300, the volume
// before its own trade, while Vol(2305) leaves the full 2305.
TickSpec Vol(int nVol52, int nVol51 = 0) {
    TickSpec t;
    t.nVol52 = nVol52;
    t.nVol51 = nVol51;
    return t;
}
TickSpec At(int nTime, int nVol52, int nState = 1) {
    TickSpec t = Vol(nVol52);
    t.nTime = nTime;
    t.nState = nState;
    return t;
}
// A trade tick whose nKindB is not 1 carries a part B of another kind, and the task then reads its
// volume as 0.
TickSpec OfType(std::uint16_t nType, int nVol52, std::int32_t nKindB = 1) {
    TickSpec t = Vol(nVol52);
    t.nType = nType;
    t.nKindB = nKindB;
    return t;
}
// The type stays 1, a quote, which has its field 52 in part B.
TickSpec Without52() {
    TickSpec t;
    t.bPartB = false;
    return t;
}
// Code and exchange both differ from those of TXF.TF.
TickSpec OtherSymbol(int nVol52) {
    TickSpec t = Vol(nVol52);
    t.pszSymbol = "2330";
    t.nExchange = 1;
    return t;
}

class VolumeTrigger : public TriggerFixture {
protected:
    // A tick of the cumulative volume nVol52 traded at nPrice.
    CheckResult CheckPriced(int nVol52, std::int32_t nPrice) {
        TickSpec t = Vol(nVol52);
        t.nPrice = nPrice;
        return Check(t);
    }
};

}  // namespace

TEST_F(VolumeTrigger, EdgeCasesAsTickSequences) {
    const Scenario scenarios[] = {
        {"the help text's example: 200 lots, 10 %, 2,300 traded at arming",
         {
             Record(Vol(2305, 5)).Base(2300).Lines(1).Writes("Check dValue: 200 + dMarketTotalVol: 2300 <= Vol: 2305"),
             Record(Vol(2499)).Base(2300).Lines(1).Writes("Check dValue: 200 + dMarketTotalVol: 2300 <= Vol: 2499"),
             Record(Vol(2500)).Orders(20).Base(2500).Lines(2).Writes("CurrPrice: [17500]"),
             Record(Vol(2699)).Base(2500).Lines(1),
             Record(Vol(2700)).Orders(20).Base(2700).Lines(2),
         }},
        {"a first trade of N or more triggers at once",
         {
             Record(Vol(1000, 250))
                 .Orders(20)
                 .Base(950)
                 .Lines(2)
                 .Writes("Check dValue: 200 + dMarketTotalVol: 750 <= Vol: 1000"),
         }},
        {"a jump of 2.5 steps makes two slices and carries half a step",
         {
             Record(Vol(2305, 5)).Base(2300).Lines(1),
             Record(Vol(2800)).Orders(40).Base(2700).Lines(2),
             Record(Vol(2899)).Base(2700).Lines(1),
             Record(Vol(2900)).Orders(20).Base(2900).Lines(2),
         }},
        {"a base of exactly 0.0 is not taken",
         {
             Record(Vol(100, 100)).Base(0).Lines(1).Writes("Check dValue: 200 + dMarketTotalVol: 0 <= Vol: 100"),
             Record(Vol(150, 50)).Base(100).Lines(1),
             Record(Vol(300)).Orders(20).Base(300).Lines(2),
         }},
        {"a type-0 record forgets the base",
         {
             Record(Vol(2305, 5)).Base(2300).Lines(1),
             Record(OfType(0, 9999)).Base(0).Lines(1).Writes("Check dValue: 200 + dMarketTotalVol: 0 <= Vol: 0"),
             Record(Vol(3000, 10)).Base(2990).Lines(1),
             Record(Vol(3190)).Orders(20).Base(3190).Lines(2),
         }},
        {"a trade tick reads its volume without the not-available test",
         {
             Record(OfType(2, 2305)).Base(2305).Lines(1).Writes("Vol: 2305"),
             Record(OfType(2, 2505)).Orders(20).Base(2505).Lines(2),
             Record(OfType(2, 9999, 7)).Base(2505).Lines(1).Writes("Vol: 0"),  // another part-B kind: volume 0
             Record(OfType(3, 9999)).Base(2505).Lines(1).Writes("Vol: 0"),     // an unknown type: volume 0
         }},
        {"another symbol is turned away silently",
         {
             Record(OtherSymbol(5000)).TurnedAway().Base(0).Lines(0),
             Record(Vol(2305, 5)).Base(2300).Lines(1),
             Record(OtherSymbol(9000)).TurnedAway().Base(2300).Lines(0),
         }},
        {"a symbol code differing in case is the product",
         {
             Record(Vol(2305, 5)).Base(2300).Lines(1),
             Record(Vol(2500)).Orders(20).Base(2500).Lines(2),
         },
         "txf.tf"},
        {"outside every session",
         {
             Record(At(140000, 2305))
                 .TurnedAway()
                 .Base(0)
                 .Lines(1)
                 .Writes("CduVovidOvir_Pelk_POVCheckPrice::CheckTime Fail - Symbol:TXF.TF Time:140000"),
             Record(At(100000, 2305)).Base(2305).Lines(1),
         }},
        {"a quote without field 52 is turned away before any line",
         {
             Record(Without52()).TurnedAway().Base(0).Lines(0),
         }},
        {"a settlement state turns the record away",
         {
             Record(At(100000, 2305, 53)).TurnedAway().Base(0).Lines(2).Writes("$Settlement = 53 -> return FALSE"),
             Record(At(100000, 2305, 51)).Base(2305).Lines(1),
         }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.pszName);
        RenewTask();
        m_host.m_request.m_nVol = 1000;
        m_host.m_request.m_strProdID = s.pszProdID;
        Arm("1", "200", "10");
        int nLots = 0;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            SCOPED_TRACE("record " + std::to_string(i));
            m_host.m_log.Clear();
            const CheckResult r = Check(step.tick);
            EXPECT_EQ(r.bResult, step.bResult);
            EXPECT_EQ(LotsInOrders() - nLots, step.nNewLots);
            nLots = LotsInOrders();
            EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, step.fBase);
            EXPECT_EQ(r.nTriggered, step.nNewLots > 0 ? 1 : -1);
            EXPECT_EQ(r.nMode, step.nNewLots > 0 ? 1 : -1);
            EXPECT_EQ(static_cast<int>(m_host.m_log.Lines().size()), step.nLines);
            if (step.pszLog) {
                EXPECT_TRUE(m_host.m_log.Contains(step.pszLog)) << step.pszLog;
            }
        }
    }
}

TEST_F(VolumeTrigger, LinesOfARecordAreExact) {
    Arm("1", "200", "10");
    // Sets the base to 2300, so that the next record, at 2500, is exactly one step further.
    Check(2305, 5);
    m_host.m_log.Clear();
    CheckPriced(2500, 5);  // the raw integer, four digits at least
    const std::string strPrefix = TaskLine(" CduVovidOvir_Pelk_POVCheckPrice::CheckTask - ");
    EXPECT_EQ(LogLines(1),
              (std::vector<std::string>{strPrefix + "Check dValue: 200 + dMarketTotalVol: 2300 <= Vol: 2500",
                                        strPrefix + "CurrPrice: [0005]"}));
    m_host.m_log.Clear();
    // 149999 is no clock time, but the time travels as a plain number: it is tested against the
    // sessions and printed as it came.
    Check(At(150000 - 1, 2900));
    EXPECT_EQ(
        LogLines(2),
        (std::vector<std::string>{"CduVovidOvir_Pelk_POVCheckPrice::CheckTime Fail - Symbol:TXF.TF Time:149999"}));
    // The session check comes before the volume check, so a refused record leaves no task line.
    EXPECT_TRUE(LogLines(1).empty());
}

TEST_F(VolumeTrigger, TriggerTagsItsOrdersWithANewIdAndSendsDirectly) {
    Arm("1", "200", "10");
    Check(2305, 5);
    const CheckResult first = Check(2500);
    const CheckResult second = Check(2700);
    EXPECT_EQ(first.strTriggerID, "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(second.strTriggerID, "00000000-0000-0000-0000-000000000002");
    ASSERT_EQ(PendingOrders().size(), 2u);
    EXPECT_EQ(m_pTask->PendingOrder(0).m_strTriggerID, first.strTriggerID);
    EXPECT_EQ(m_pTask->PendingOrder(1).m_strTriggerID, second.strTriggerID);
    EXPECT_DOUBLE_EQ(m_pTask->PendingOrder(0).m_fPrice, 17500.0);  // fixed price
    EXPECT_EQ(State(), TASK_WATCHING | TASK_SENDING);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_SENDING);
    // The host's comparison decides, with the step and the base summed first.
    EXPECT_DOUBLE_EQ(m_host.m_service.m_fLastLessA, 2700.0);
    EXPECT_DOUBLE_EQ(m_host.m_service.m_fLastLessB, 2700.0);
}

TEST_F(VolumeTrigger, ChasingOrdersStartFromTheTriggeringPrice) {
    m_host.m_request.m_eWPT = 1;
    m_host.m_request.m_nSpread = 2;
    m_host.m_service.SetStepTickFunction(
        [](const CString&, const CString&, bool bUp, double f) { return bUp ? f + 1.0 : f - 1.0; });
    Arm("1", "200", "10");
    Check(2305, 5);
    CheckPriced(2500, 17321);
    ASSERT_EQ(PendingOrders().size(), 1u);
    // Two ticks of 1.0 up from the triggering price 17321, for a buy order; the fixed price of the
    // settings plays no part.
    EXPECT_DOUBLE_EQ(PendingOrders()[0].fPrice, 17323.0);
}

// Each trigger's price is the record's price as the directory has the symbol
// at that trigger: decimals that change between two triggers are read anew.
TEST_F(VolumeTrigger, EachTriggersPriceReadsTheSymbolsDecimalsAsTheDirectoryHasThemThen) {
    m_host.m_request.m_eWPT = 1;  // chased by no tick: the order's price is the trigger's
    m_host.m_request.m_nSpread = 0;
    Arm("1", "200", "10");
    Check(2305, 5);
    CheckPriced(2500, 17321);
    ASSERT_EQ(PendingOrders().size(), 1u);
    EXPECT_DOUBLE_EQ(PendingOrders()[0].fPrice, 17321.0);

    std::string strMarket = DefaultMarketDataText();
    // Has to match the default data to the character, closing space included. The assertion below
    // stops the test if it no longer does, before replace is called with npos.
    const std::string strWhole = "symbol TXF.TF exchange=2 type=2 dp=0 ticks=2 ";
    const size_t nAt = strMarket.find(strWhole);
    ASSERT_NE(nAt, std::string::npos);
    strMarket.replace(nAt, strWhole.size(), "symbol TXF.TF exchange=2 type=2 dp=2 ticks=3 ");
    std::string strError;
    // The directory changes while the task stays armed, so a price scale remembered from the first
    // trigger would show in the second order.
    ASSERT_TRUE(LoadMarketDataText(strMarket.c_str(), &strError)) << strError;
    CheckPriced(2700, 17321);
    ASSERT_EQ(PendingOrders().size(), 2u);
    // The same raw 17321 now has two decimals, which makes 173.21.
    EXPECT_EQ(PendingOrders()[1].fPrice, 173.21);
}

TEST_F(VolumeTrigger, ConfirmModeStopsWatchingOnceEveryLotIsInOrders) {
    m_host.m_request.m_nVol = 40;
    Arm("0", "200", "10");
    Check(2305, 5);
    const CheckResult first = Check(2500);
    EXPECT_EQ(first.nMode, 2);
    EXPECT_EQ(first.nTriggered, 1);
    EXPECT_EQ(State(), TASK_WATCHING | TASK_CONFIRMING);
    const CheckResult r = Check(2700);
    EXPECT_EQ(r.nMode, 2);
    EXPECT_EQ(State(), TASK_CONFIRMING);
    EXPECT_EQ(Status().m_nPrevState, TASK_WATCHING | TASK_CONFIRMING);
    EXPECT_EQ(LotsInOrders(), 40);
    m_host.m_log.Clear();
    EXPECT_EQ(Check(3000).bResult, FALSE);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 2700.0);
    // The user confirms the second prompt: the host releases that trigger's
    // orders and sends them; the first prompt's wait for its own answer.
    CString strId = r.strTriggerID;
    EXPECT_EQ(m_pTask->ReleaseOrders(strId), 1);
    EXPECT_EQ(State(), TASK_SENDING);
    SendOrders(20240102, 90000);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{20}));
    // Every lot is in orders and the first prompt still waits.
    EXPECT_EQ(State(), TASK_CONFIRMING);
    strId = first.strTriggerID;
    EXPECT_EQ(m_pTask->ReleaseOrders(strId), 1);
    SendOrders(20240102, 90000);
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{20, 20}));
    EXPECT_EQ(State(), TASK_COMPLETED);
}

TEST_F(VolumeTrigger, TurnedAwayWithoutWatchingStateOrParameters) {
    // Released orders: sending, no longer watching.
    Arm("0", "200", "10");
    CString strId = TriggerSteps(1).strTriggerID;
    ASSERT_EQ(m_pTask->ReleaseOrders(strId), 1);
    ASSERT_EQ(State(), TASK_SENDING);
    const double fBase = m_pTask->Lots().dMarketTotalVol;
    EXPECT_EQ(Check(2805, 5).bResult, FALSE);
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, fBase);
    // Stopped.
    RenewTask();
    Arm("1", "200", "10");
    m_pTask->SetStatusStartStop(0);
    m_host.m_log.Clear();
    EXPECT_EQ(Check(2305, 5).bResult, FALSE);
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 0.0);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
    // Watching, but no parameter string loaded yet.
    RenewTask();
    ASSERT_EQ(m_pTask->ParamValues().GetSize(), 0);
    ASSERT_EQ(State(), TASK_WATCHING);
    m_host.m_log.Clear();
    EXPECT_EQ(Check(2305, 5).bResult, FALSE);
    EXPECT_EQ(m_pTask->CheckTask(nullptr, nullptr, nullptr, nullptr), FALSE);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
}

TEST_F(VolumeTrigger, WithoutContractInformationTheStepsPassUnsliced) {
    Arm("1", "200", "10");
    Check(2305, 5);
    m_host.m_service.SetContractInfo(nullptr);
    const CheckResult r = Check(2700);
    EXPECT_EQ(r.bResult, FALSE);
    EXPECT_EQ(r.nTriggered, -1);
    EXPECT_EQ(r.strTriggerID, "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 2700.0);
    EXPECT_EQ(m_pTask->Lots().m_nSliceDue, 2);
    EXPECT_TRUE(PendingOrders().empty());
    EXPECT_EQ(State(), TASK_WATCHING);
}

// No trade service, or a step that is no positive number, or so small that
// the count of steps does not fit an int: the record is examined, no slice is
// made, the base stays and nothing is left undefined.
TEST_F(VolumeTrigger, BrokenStepOrNoServiceMakesNoSlice) {
    struct Case {
        const char* pszStep;
        bool bService;
    } cases[] = {
        {"200", false}, {"0", true},      {"-200", true},     {"nan", true},
        {"inf", true},  {"1e-300", true}, {"4.9e-324", true}, {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStep);
        RenewTask();
        Arm("1", c.pszStep, "10");
        if (!c.bService) m_pTask->SetTradeService(nullptr);
        Check(2305, 5);
        const CheckResult r = Check(100000000);
        EXPECT_EQ(r.bResult, TRUE);
        EXPECT_EQ(r.nTriggered, -1);
        EXPECT_EQ(r.nMode, -1);
        EXPECT_EQ(r.strTriggerID, "untouched");
        EXPECT_TRUE(PendingOrders().empty());
        EXPECT_EQ(m_pTask->Lots().dMarketTotalVol, 2300.0);
        EXPECT_EQ(State(), TASK_WATCHING);
    }
}

// Settings loaded again after arming count from the next record: a new
// step, a new product, a new task id.
TEST_F(VolumeTrigger, SettingsLoadedAgainCountFromTheNextRecord) {
    Arm("1", "200", "10");
    Check(2305, 5);
    const std::string strLine =
        " CduVovidOvir_Pelk_POVCheckPrice::CheckTask - Check dValue: 500 + dMarketTotalVol: 2300 <= ";
    m_pTask->SetTaskData(ParamString("1", "500", "10"), &m_host.m_request, Now());
    m_host.m_log.Clear();
    EXPECT_EQ(Check(2500).nTriggered, -1);
    EXPECT_EQ(LogLines(1), (std::vector<std::string>{TaskLine((strLine + "Vol: 2500").c_str())}));

    m_host.m_request.m_strProdID = "TXO.TF";
    ASSERT_EQ(m_pTask->CopySettingData(&m_host.m_request), 1);
    m_host.m_log.Clear();
    EXPECT_EQ(Check(2600).bResult, FALSE);
    EXPECT_TRUE(m_host.m_log.Lines().empty());
    TickSpec t = Vol(2600);
    t.pszSymbol = "TXO";
    EXPECT_EQ(Check(t).bResult, TRUE);

    m_pTask->SetTaskIds(kRuleId, "task-2");
    m_host.m_log.Clear();
    Check(t);
    EXPECT_EQ(LogLines(1), (std::vector<std::string>{"task-2" + strLine + "Vol: 2600"}));
}

TEST_F(VolumeTrigger, NonTriggeringRecordsAskTheLibraryOnlyOnce) {
    Arm("1", "200", "10");
    // The counters are reset after arming, so that calls made while arming do not enter the
    // totals.
    BrennicSimResetCounts();
    m_host.m_service.ClearCallCounts();
    m_host.m_log.Clear();
    // Volumes run from 2305 to 2354 over a base of 2304, so the 2504 needed for a trigger is never
    // reached.
    for (int i = 0; i < 50; ++i) Check(2305 + i, 1);
    // One key and four trade time calls serve all 50 records: asking again for each record would
    // multiply these counts. The host's comparison, in contrast, runs once per record.
    EXPECT_EQ(BrennicSimKeysMade(), 1);
    EXPECT_EQ(BrennicSimTradeTimeCalls(), 4);
    EXPECT_EQ(m_host.m_service.CallCount(SIM_OP_LESS_OR_EQUAL), 50);
    EXPECT_EQ(m_host.m_log.Lines().size(), 50u);  // one line each
}

// The rule's example end to end: 2,300 lots at arming, N = 200, X = 10 %,
// a 100-lot order sent directly, every due slice handed over as it comes.
TEST_F(VolumeTrigger, HelpTextExampleRunsToTheWholeQuantity) {
    // 100 lots at 20 a slice make five triggers.
    m_host.m_request.m_nVol = 100;
    Arm("1", "200", "10");
    Check(2305, 5);
    std::vector<int> arrTriggers;
    // The upper bound ends the loop even if the task never completes; the checks below would then
    // fail instead of the test hanging.
    for (int nVol = 2310; nVol <= 4000 && State() != TASK_COMPLETED; nVol += 10) {
        Now() += 1;
        const CheckResult r = Check(nVol);
        if (r.nTriggered == 1) {
            arrTriggers.push_back(nVol);
            EXPECT_EQ(State() & TASK_SENDING, TASK_SENDING);
            // Each slice is sent before the next record, so the state can reach completed with the
            // fifth.
            SendOrders(20240102, 235959);
        }
    }
    // The thresholds are 2300 + 200k for k = 1 to 5. Volumes rise by 10 and meet each one exactly,
    // so no trigger comes late.
    EXPECT_EQ(arrTriggers, (std::vector<int>{2500, 2700, 2900, 3100, 3300}));
    EXPECT_EQ(SubmittedQuantities(), (std::vector<int>{20, 20, 20, 20, 20}));
    EXPECT_EQ(State(), TASK_COMPLETED);
    EXPECT_EQ(Check(9999).bResult, FALSE);
}
