#include "execution_summary.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "number_text.h"
#include "replay_ticks.h"

namespace replay {

bool InTradingSession(const long arrSessions[4], int nTime) {
    for (int i = 0; i < 4; ++i) {
        if (arrSessions[i] == -1) continue;
        long nStart = arrSessions[i] / 10000 * 100, nEnd = arrSessions[i] % 10000 * 100;
        if (nStart <= nTime && nTime <= nEnd) return true;
    }
    return false;
}

namespace {

bool InSession(const long arrSessions[4], int nTime) { return InTradingSession(arrSessions, nTime); }

// Trading states in which a trade does not count: none, and settlement.
bool StateCounts(int nState) { return nState != 0 && (nState < 52 || nState > 57); }

// 10^nDecimals, multiplied out: exact, whatever the system's pow.
double Scale(int nDecimals) {
    double f = 1;
    for (int i = 0; i < nDecimals; ++i) f *= 10;
    return f;
}

}  // namespace

bool CountedTrade(const long arrSessions[4], const TickValues& v) {
    return (v.m_nType == 1 || v.m_nType == 2) && InTradingSession(arrSessions, v.m_nTime) && StateCounts(v.m_nState);
}

const char* OutcomeName(EOutcome eOutcome) {
    switch (eOutcome) {
        case OUTCOME_COMPLETED:
            return "completed";
        case OUTCOME_REFUSED:
            return "refused";
        case OUTCOME_CANCELLED:
            return "cancelled";
        case OUTCOME_DATA_ENDED:
            return "data_ended";
        case OUTCOME_STOPPED:
            return "stopped";
    }
    return "";
}

ExecutionSummary SummariseExecution(const SummaryInput& in, std::vector<ExecutionPoint>* pPoints) {
    ExecutionSummary s;
    s.m_nTotalLots = in.m_nTotalLots;
    s.m_nOpenPrompts = in.m_nOpenPrompts;
    static const std::vector<TickValues> s_arrNone;
    static const std::vector<DriverEvent> s_arrNoEvents;
    const std::vector<TickValues>& arrTicks = in.m_pTicks ? *in.m_pTicks : s_arrNone;
    const std::vector<DriverEvent>& arrEvents = in.m_pEvents ? *in.m_pEvents : s_arrNoEvents;
    const double fScale = Scale(in.m_nPriceDecimals);

    // What reached the panel, where the order was complete, and the records
    // that triggered.
    std::map<std::string, int> mapTriggerSeq;
    std::map<int, int> mapStepsAt;
    for (const DriverEvent& e : arrEvents) {
        if (const DriverTrigger* pTrigger = e.As<DriverTrigger>()) {
            ++s.m_nTriggers;
            if (!pTrigger->m_strTriggerID.empty()) mapTriggerSeq[pTrigger->m_strTriggerID] = e.m_nSeq;
            int& nSteps = mapStepsAt[e.m_nSeq];
            nSteps += pTrigger->m_nSteps;
        } else if (const DriverOrder* pOrder = e.As<DriverOrder>()) {
            s.m_nSentLots += pOrder->m_nQty;
            if (!s.m_bDone && s.m_nTotalLots > 0 && s.m_nSentLots >= s.m_nTotalLots) {
                s.m_bDone = true;
                s.m_nDoneSeq = e.m_nSeq;
                s.m_nDoneTime = e.m_nTime;
            }
        } else if (const DriverPrompt* pPrompt = e.As<DriverPrompt>()) {
            if (!pPrompt->m_bAnswerYes) ++s.m_nPromptsRefused;
        }
    }
    for (const auto& steps : mapStepsAt) {
        if (steps.second > kBurstSteps) ++s.m_nBurstRecords;
        if (steps.second > s.m_nMaxBurstSteps) {
            s.m_nMaxBurstSteps = steps.second;
            s.m_nMaxBurstSeq = steps.first;
        }
    }
    if (s.m_nMaxBurstSeq >= 1 && static_cast<size_t>(s.m_nMaxBurstSeq) <= arrTicks.size())
        s.m_nMaxBurstTime = arrTicks[static_cast<size_t>(s.m_nMaxBurstSeq - 1)].m_nTime;

    // Lots of the orders by the record that triggered them (the bursts), and
    // their prices at the record at which they reached the panel: in prompt
    // mode that is where the answer released them, not where they were proposed.
    std::map<int, long long> mapLotsAt;
    double fRefValue = 0;
    long long nRefLots = 0;
    for (const DriverEvent& e : arrEvents) {
        const DriverOrder* pOrder = e.As<DriverOrder>();
        if (!pOrder) continue;
        auto it = mapTriggerSeq.find(pOrder->m_strTriggerID);
        if (it == mapTriggerSeq.end() || it->second < 1 || static_cast<size_t>(it->second) > arrTicks.size() ||
            e.m_nSeq < 1 || static_cast<size_t>(e.m_nSeq) > arrTicks.size())
            continue;  // rebuilt from a status string: no record of this replay triggered it
        mapLotsAt[it->second] += pOrder->m_nQty;
        fRefValue += static_cast<double>(pOrder->m_nQty) * arrTicks[static_cast<size_t>(e.m_nSeq - 1)].m_nPrice;
        nRefLots += pOrder->m_nQty;
    }
    for (const auto& lots : mapLotsAt)
        if (lots.second > s.m_nMaxBurstLots) s.m_nMaxBurstLots = static_cast<int>(lots.second);
    if (nRefLots > 0) {
        s.m_bRefPrice = true;
        s.m_fAvgRefPrice = fRefValue / static_cast<double>(nRefLots) / fScale;
    }

    // The first record the task counted, with its state as the host saw it
    // when each record arrived: the base, where the execution starts.
    size_t nEvent = 0;
    int nState = 0;
    for (size_t i = 0; i < arrTicks.size() && !s.m_bCounted; ++i) {
        const int nSeq = static_cast<int>(i + 1);
        for (; nEvent < arrEvents.size() && arrEvents[nEvent].m_nSeq < nSeq; ++nEvent)
            if (const DriverStateChange* pChange = arrEvents[nEvent].As<DriverStateChange>())
                nState = pChange->m_nState;
        const TickValues& v = arrTicks[i];
        if (s.m_bDone && nSeq > s.m_nDoneSeq) break;
        if ((nState & 1) && CountedTrade(in.m_arrSessions, v)) {
            s.m_bCounted = true;
            s.m_nFirstSeq = nSeq;
            s.m_nFirstTime = v.m_nTime;
            s.m_fArrivalPrice = v.m_nPrice / fScale;
        }
    }

    // The market over the span, from the base to the record that completed
    // the order (or the last record): every trade in session, at its price.
    // A record's own trade is its "last"; the base is the volume before the
    // first one, so these add up to the cumulative volume since the base.
    const size_t nEnd = s.m_bDone ? static_cast<size_t>(std::max(s.m_nDoneSeq, 0)) : arrTicks.size();
    double fTradeValue = 0;
    long long nTradeLots = 0;
    int nLastInSession = 0;
    size_t nOrderEvent = 0;
    double fSent = 0;
    for (size_t i = 0; i < arrTicks.size(); ++i) {
        const int nSeq = static_cast<int>(i + 1);
        const TickValues& v = arrTicks[i];
        const bool bInSpan = s.m_bCounted && nSeq >= s.m_nFirstSeq && i < nEnd;
        const bool bTrade = bInSpan && v.m_nType != 0 && InSession(in.m_arrSessions, v.m_nTime);
        if (bTrade) {
            fTradeValue += static_cast<double>(v.m_nLast) * v.m_nPrice;
            nTradeLots += v.m_nLast;
            nLastInSession = nSeq;
        }
        if (pPoints) {
            // Orders of a record are on the panel once the record is done.
            for (; nOrderEvent < arrEvents.size() && arrEvents[nOrderEvent].m_nSeq <= nSeq; ++nOrderEvent)
                if (const DriverOrder* pOrder = arrEvents[nOrderEvent].As<DriverOrder>()) fSent += pOrder->m_nQty;
            ExecutionPoint p;
            p.m_nSeq = nSeq;
            p.m_nTime = v.m_nTime;
            p.m_fPrice = v.m_nPrice / fScale;
            p.m_fMarketLots = static_cast<double>(nTradeLots);
            p.m_fSentLots = fSent;
            p.m_fVwap = nTradeLots > 0 ? fTradeValue / static_cast<double>(nTradeLots) / fScale : 0;
            p.m_bCounted = bTrade;
            pPoints->push_back(p);
        }
    }
    s.m_nMarketLots = nTradeLots;
    s.m_nEndSeq = s.m_bDone && s.m_nDoneSeq >= 1 ? s.m_nDoneSeq : nLastInSession;
    if (s.m_bCounted && s.m_nEndSeq >= 1) {
        int nEndTime = arrTicks[static_cast<size_t>(s.m_nEndSeq - 1)].m_nTime;
        s.m_nDurationS = SecondsOfDay(nEndTime) - SecondsOfDay(s.m_nFirstTime);
        if (s.m_nDurationS < 0) s.m_nDurationS += 24 * 3600;  // a night session past midnight
    }
    if (s.m_nMarketLots > 0) {
        s.m_bParticipation = true;
        s.m_fParticipation = static_cast<double>(s.m_nSentLots) / static_cast<double>(s.m_nMarketLots);
    }
    if (nTradeLots > 0) {
        s.m_bVwap = true;
        s.m_fVwap = fTradeValue / static_cast<double>(nTradeLots) / fScale;
    }
    if (s.m_bVwap && s.m_bRefPrice && s.m_fVwap != 0) {
        s.m_bSlippage = true;
        double fBps = (s.m_fAvgRefPrice - s.m_fVwap) / s.m_fVwap * 10000.0;
        s.m_fSlippageBps = in.m_cSide == 'S' ? -fBps : fBps;
    }
    // Against the price when the order started to count, the cost of a market
    // that moved away shows; against the VWAP of its own span it hardly can.
    if (s.m_bCounted && s.m_bRefPrice && s.m_fArrivalPrice != 0) {
        s.m_bShortfall = true;
        double fBps = (s.m_fAvgRefPrice - s.m_fArrivalPrice) / s.m_fArrivalPrice * 10000.0;
        s.m_fShortfallBps = in.m_cSide == 'S' ? -fBps : fBps;
    }

    // A task rebuilt from a stored string has lots sent before this run: they
    // count towards the order, not as unsent.
    if (in.m_nTaskSentLots > s.m_nSentLots) s.m_nSentBeforeLots = in.m_nTaskSentLots - s.m_nSentLots;
    const long long nSentAll = s.m_nSentLots + s.m_nSentBeforeLots;
    s.m_nUnsentLots = s.m_nTotalLots > nSentAll ? s.m_nTotalLots - nSentAll : 0;
    if (in.m_bArmed && (s.m_bDone || (s.m_nUnsentLots == 0 && (in.m_nFinalState & 8) && s.m_nPromptsRefused == 0)))
        s.m_eOutcome = OUTCOME_COMPLETED;
    else if (!in.m_bArmed || in.m_nFinalState == 16)
        s.m_eOutcome = OUTCOME_REFUSED;
    else if (in.m_nFinalState & 8)
        s.m_eOutcome = s.m_nPromptsRefused > 0 ? OUTCOME_CANCELLED : OUTCOME_REFUSED;
    else if (in.m_nFinalState == 0)
        s.m_eOutcome = OUTCOME_STOPPED;
    else
        s.m_eOutcome = OUTCOME_DATA_ENDED;
    return s;
}

std::string OutcomeText(const ExecutionSummary& s) {
    if (s.m_eOutcome == OUTCOME_COMPLETED)
        return s.m_nSentBeforeLots > 0 ? "completed: every lot was sent, " + GroupedNumber(s.m_nSentBeforeLots) +
                                             " of them before this run (as the stored parameter string counted them)"
                                       : std::string("completed: every lot was sent");
    std::string strText =
        "ended with " + GroupedNumber(s.m_nUnsentLots) + " of " + Counted(s.m_nTotalLots, "lot", "lots") + " unsent: ";
    switch (s.m_eOutcome) {
        case OUTCOME_REFUSED:
            return strText + "refused by the rule (its message above)";
        case OUTCOME_CANCELLED:
            return strText + "cancelled (" + Counted(s.m_nPromptsRefused, "prompt", "prompts") + " answered no)";
        case OUTCOME_STOPPED:
            return strText + "stopped (the task was not started again)";
        case OUTCOME_DATA_ENDED:
            return strText + "the ticks ended" +
                   (s.m_nOpenPrompts > 0 ? " (" + Counted(s.m_nOpenPrompts, "prompt", "prompts") + " still open)"
                                         : std::string());
        case OUTCOME_COMPLETED:
            break;
    }
    return strText;
}

}  // namespace replay
