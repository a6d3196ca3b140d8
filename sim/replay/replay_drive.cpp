/*
 * Turns the parsed options into a plan and an order request, runs the ticks through a host driver,
 * and hands the outcome on for the summary. MakeDrivePlan comes first; DriveReplay then fills the
 * request, opens the rule, arms the order, and for each record feeds the tick, applies the planned
 * host actions and flushes the events. The events pass through the caller's hooks into
 * ReplayDrive, which SummaryInputOf reads afterwards.
 */
#include "replay_drive.h"

#include <algorithm>

#include "sim/driver/message_box_source.h"
#include "sim/driver/sim_clock.h"

namespace replay {

namespace {

// A binary search, so arr must be in ascending order.
bool Contains(const std::vector<int>& arr, int n) { return std::binary_search(arr.begin(), arr.end(), n); }

}  // namespace

DrivePlan MakeDrivePlan(const ReplayOptions& o) {
    DrivePlan plan;
    plan.m_settings.m_strStep = o.m_strStep;
    plan.m_settings.m_strPercent = o.m_strPercent;
    plan.m_settings.m_bDirect = !o.m_bConfirm;
    plan.m_bParam = o.m_bParam;
    plan.m_strParam = o.m_strParam;
    plan.m_bHold = o.HoldsUntilStart();
    plan.m_arrStopAt = o.m_arrStopAt;
    plan.m_arrStartAt = o.m_arrStartAt;
    plan.m_arrRestartAt = o.m_arrRestartAt;
    // Contains relies on this order. Sorting the plan's own copies keeps the options as they were.
    std::sort(plan.m_arrStopAt.begin(), plan.m_arrStopAt.end());
    std::sort(plan.m_arrStartAt.begin(), plan.m_arrStartAt.end());
    std::sort(plan.m_arrRestartAt.begin(), plan.m_arrRestartAt.end());
    plan.m_answers.m_arrAnswers = o.m_arrAnswers;
    plan.m_answers.m_nAfterRecords = o.m_nAnswerAfter;
    // 0 means that no date was given; ParseDate cannot produce it, as its years start at 1970.
    plan.m_nDate = o.m_nDate ? o.m_nDate : MachineDate();
    return plan;
}

void FillRequest(const ReplayOptions& o, const ReplayProduct& product, CSimOrderRequest& r) {
    r.m_eType = o.m_nType;
    r.m_eTT = 0;
    r.m_eBS = static_cast<unsigned char>(o.m_cSide);
    r.m_eBS1 = 'N';
    r.m_eBS2 = 'N';
    r.m_eOT = 0;
    r.m_eOffset = 5;
    r.m_eCond = 'R';
    r.m_strAccSSID = "SIM-0001";
    r.m_strTradeID = "replay";
    r.m_strAccUI = "SIM-0001";
    r.m_strTradeKEY = o.m_strTradeKey.c_str();
    r.m_strProdID = o.m_strProduct.c_str();
    r.m_strProdName = product.m_strName.c_str();
    r.m_strProdID2 = "";
    r.m_strProdName2 = "";
    r.m_nVol = o.m_nQty;
    r.m_nVolDivide = o.m_nDivide;
    r.m_nInterval = o.m_nInterval;
    // Neutral values first, so that each price kind below sets just what it needs; a market order
    // keeps the price 0.0.
    r.m_fPrice = 0.0;
    r.m_nSpread = 0;
    r.m_eWPT = 0;
    switch (o.m_ePrice) {
        case PRICE_MARKET:
            r.m_ePT = 4;
            break;
        case PRICE_FIXED:
            r.m_ePT = 0;
            r.m_fPrice = o.m_fPrice;
            break;
        // Shares m_ePT 0 with the fixed price and is told apart by m_eWPT. The price stays 0.0,
        // and the spread may be negative.
        case PRICE_CHASE:
            r.m_ePT = 0;
            r.m_eWPT = 1;
            r.m_nSpread = o.m_nChase;
            break;
    }
    r.m_strTradeText = "POV replay";
}

bool DriveReplay(const CPluginModule& module, const ReplayOptions& o, const ReplayProduct& product,
                 CTickRecordMaker& maker, const ReplayTicks& ticks, const DrivePlan& plan, const DriveHooks& hooks,
                 ReplayDrive& drive, std::string* pError) {
    drive = ReplayDrive();
    CSimHost host;
    FillRequest(o, product, host.m_request);
    if (product.m_nLotUnitOverride > 0) host.m_contractInfo.SetLotUnitOverride(product.m_nLotUnitOverride);

    // Declared before the driver, as the host is, so that both outlive it: the driver's callback
    // holds a reference to boxes.
    CMessageBoxSource boxes;
    if (!boxes.IsWatching()) {
        if (pError) *pError = "the plug-in's message boxes cannot be watched";
        return false;
    }
    CHostDriver driver(host, module.GetTradeRule());
    driver.SetMessageBoxSource([&boxes]() { return boxes.Take(); });
    driver.SetAnswerPolicy(plan.m_answers);
    // The order is armed at the moment of the first record.
    driver.SetSimulatedDay(plan.m_nDate, ticks.m_arrTicks.empty() ? 0 : ticks.m_arrTicks.front().m_nTime);

    std::vector<DriverEvent> arrNew;
    auto flush = [&]() {
        driver.TakeEvents(arrNew);
        for (DriverEvent& event : arrNew) {
            // The hook comes before the move below, which may leave the event emptied.
            if (hooks.m_fnEvent) hooks.m_fnEvent(event);
            drive.m_arrEvents.push_back(std::move(event));
        }
        if (hooks.m_fnAfterRecord) hooks.m_fnAfterRecord(host);
    };

    std::string strError;
    if (!driver.OpenRule(&strError)) {
        // Events gathered before the failure still reach the hooks and the drive.
        flush();
        if (pError) *pError = strError;
        return false;
    }
    drive.m_bArmed = plan.m_bParam ? driver.ArmFromParam(plan.m_strParam, !plan.m_bHold)
                                   : driver.Arm(plan.m_settings, !plan.m_bHold);
    flush();
    // A refusal is a finished replay, not an error: the result is true, and the snapshot and
    // prompt count keep their defaults.
    if (!drive.m_bArmed) {
        driver.Close();
        flush();
        return true;
    }

    // The host acts after the record of the number it is given: stop, then
    // start, then restart.
    auto hostActions = [&](int nSeq) {
        // A number listed twice acts once, and one beyond the last record has no effect.
        if (Contains(plan.m_arrStopAt, nSeq)) driver.Stop(nSeq);
        if (Contains(plan.m_arrStartAt, nSeq)) driver.Start(nSeq);
        if (Contains(plan.m_arrRestartAt, nSeq)) driver.Restart(nSeq);
    };
    // Record 0 is the moment after arming and before any tick, so a start at 0 ends a hold before
    // the market moves.
    hostActions(0);
    flush();
    for (size_t i = 0; i < ticks.m_arrTicks.size(); ++i) {
        // Records count from 1, which leaves 0 free for the call above: element 0 of the array is
        // record 1.
        int nSeq = static_cast<int>(i + 1);
        const TickValues& v = ticks.m_arrTicks[i];
        driver.Feed(nSeq, maker.Make(v), v.m_nTime, v.m_nVolume);
        // Acting before the flush puts the events of a stop or start in the same batch as the
        // record they follow.
        hostActions(nSeq);
        flush();
    }
    drive.m_snapshot = driver.Snapshot();
    drive.m_nOpenPrompts = driver.OpenPrompts();
    driver.Close();
    flush();
    return true;
}

SummaryInput SummaryInputOf(const ReplayOptions& o, const ReplayProduct& product, const ReplayTicks& ticks,
                            const ReplayDrive& drive) {
    SummaryInput input;
    // The input points to the ticks and, below, to the drive's events without copying them, so
    // both must outlive it.
    input.m_pTicks = &ticks.m_arrTicks;
    input.m_nPriceDecimals = product.m_nDecimals;
    std::copy(product.m_arrSessions, product.m_arrSessions + 4, input.m_arrSessions);
    input.m_cSide = o.m_cSide;
    input.m_nTotalLots = product.m_nLotUnit > 0 ? o.m_nQty / product.m_nLotUnit : 0;
    input.m_bArmed = drive.m_bArmed;
    input.m_pEvents = &drive.m_arrEvents;
    input.m_nFinalState = drive.m_snapshot.m_nState;
    input.m_nOpenPrompts = drive.m_nOpenPrompts;
    // With no task there is no sent quantity to report, and the field keeps its default.
    if (drive.m_snapshot.m_bHaveTask) input.m_nTaskSentLots = drive.m_snapshot.m_nSentQty;
    return input;
}

}  // namespace replay
