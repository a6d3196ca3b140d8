#include "execution_summary.h"

#include <cmath>
#include <map>

#include "replay_ticks.h"

namespace replay {

namespace {

bool InSession(const long arrSessions[4], int nTime) {
    for (int i = 0; i < 4; ++i) {
        if (arrSessions[i] == -1) continue;
        long nStart = arrSessions[i] / 10000 * 100, nEnd = arrSessions[i] % 10000 * 100;
        if (nStart <= nTime && nTime <= nEnd) return true;
    }
    return false;
}

// Trading states in which a trade does not count: none, and settlement.
bool StateCounts(int nState) { return nState != 0 && (nState < 52 || nState > 57); }

double Scale(int nDecimals) { return std::pow(10.0, nDecimals); }

}  // namespace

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

    // Lots and reference prices of the orders, by the record that triggered them.
    std::map<int, long long> mapLotsAt;
    double fRefValue = 0;
    long long nRefLots = 0;
    for (const DriverEvent& e : arrEvents) {
        const DriverOrder* pOrder = e.As<DriverOrder>();
        if (!pOrder) continue;
        auto it = mapTriggerSeq.find(pOrder->m_strTriggerID);
        if (it == mapTriggerSeq.end() || it->second < 1 || static_cast<size_t>(it->second) > arrTicks.size())
            continue;  // rebuilt from a status string: no record of this replay triggered it
        mapLotsAt[it->second] += pOrder->m_nQty;
        fRefValue += pOrder->m_nQty * (arrTicks[static_cast<size_t>(it->second - 1)].m_nPrice / fScale);
        nRefLots += pOrder->m_nQty;
    }
    for (const auto& lots : mapLotsAt)
        if (lots.second > s.m_nMaxBurstLots) s.m_nMaxBurstLots = static_cast<int>(lots.second);
    if (nRefLots > 0) {
        s.m_bRefPrice = true;
        s.m_fAvgRefPrice = fRefValue / static_cast<double>(nRefLots);
    }

    // The market record by record, with the task's state as the host saw it
    // when each record arrived.
    size_t nEvent = 0;
    int nState = 0;
    bool bBase = false;
    double fBase = 0, fRunLots = 0, fDoneLots = 0;
    double fTradeValue = 0;
    long long nTradeLots = 0;
    double fSent = 0;
    int nLastCountedSeq = 0;
    auto applyEventsBefore = [&](int nSeq) {
        for (; nEvent < arrEvents.size() && arrEvents[nEvent].m_nSeq < nSeq; ++nEvent) {
            const DriverEvent& e = arrEvents[nEvent];
            if (const DriverStateChange* pChange = e.As<DriverStateChange>()) nState = pChange->m_nState;
            if (const DriverOrder* pOrder = e.As<DriverOrder>()) fSent += pOrder->m_nQty;
            // A start and a rebuilt task take a new base at the next record.
            if (e.Kind() == DriverEvent::EVENT_START || e.Kind() == DriverEvent::EVENT_ARMED) {
                fDoneLots += fRunLots;
                fRunLots = 0;
                bBase = false;
            }
        }
    };
    const size_t nEnd = s.m_bDone ? static_cast<size_t>(s.m_nDoneSeq) : arrTicks.size();
    for (size_t i = 0; i < arrTicks.size(); ++i) {
        const int nSeq = static_cast<int>(i + 1);
        applyEventsBefore(nSeq);
        const TickValues& v = arrTicks[i];
        const bool bInSpan = i < nEnd;
        const bool bCounts =
            bInSpan && (nState & 1) && InSession(in.m_arrSessions, v.m_nTime) && StateCounts(v.m_nState);
        bool bCounted = false;
        if (bCounts && v.m_nType == 0) {
            // The day starts again: the base is forgotten.
            fDoneLots += fRunLots;
            fRunLots = 0;
            bBase = false;
        } else if (bCounts && (v.m_nType == 1 || v.m_nType == 2)) {
            bCounted = true;
            if (!bBase) {
                fBase = static_cast<double>(v.m_nVolume) - v.m_nLast;
                bBase = true;
            }
            fRunLots = v.m_nVolume - fBase;
            fTradeValue += v.m_nLast * (v.m_nPrice / fScale);
            nTradeLots += v.m_nLast;
            if (!s.m_bCounted) {
                s.m_bCounted = true;
                s.m_nFirstSeq = nSeq;
                s.m_nFirstTime = v.m_nTime;
            }
            nLastCountedSeq = nSeq;
            // A base of exactly 0 counts as none taken, unless the record
            // triggered (the rule's base then moved on by whole steps).
            if (fBase == 0.0 && !mapStepsAt.count(nSeq)) bBase = false;
        }
        if (pPoints) {
            ExecutionPoint p;
            p.m_nSeq = nSeq;
            p.m_nTime = v.m_nTime;
            p.m_fPrice = v.m_nPrice / fScale;
            p.m_fMarketLots = fDoneLots + fRunLots;
            // Orders of this record are on the panel once the record is done.
            double fSentAfter = fSent;
            for (size_t k = nEvent; k < arrEvents.size() && arrEvents[k].m_nSeq == nSeq; ++k)
                if (const DriverOrder* pOrder = arrEvents[k].As<DriverOrder>()) fSentAfter += pOrder->m_nQty;
            p.m_fSentLots = fSentAfter;
            p.m_bCounted = bCounted;
            pPoints->push_back(p);
        }
    }
    double fMarket = fDoneLots + fRunLots;
    s.m_nMarketLots = std::isfinite(fMarket) ? static_cast<long long>(std::llround(fMarket)) : 0;
    s.m_nEndSeq = s.m_bDone && s.m_nDoneSeq >= 1 ? s.m_nDoneSeq : nLastCountedSeq;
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
        s.m_fVwap = fTradeValue / static_cast<double>(nTradeLots);
    }
    if (s.m_bVwap && s.m_bRefPrice && s.m_fVwap != 0) {
        s.m_bSlippage = true;
        double fBps = (s.m_fAvgRefPrice - s.m_fVwap) / s.m_fVwap * 10000.0;
        s.m_fSlippageBps = in.m_cSide == 'S' ? -fBps : fBps;
    }

    s.m_nUnsentLots = s.m_nTotalLots > s.m_nSentLots ? s.m_nTotalLots - s.m_nSentLots : 0;
    if (!in.m_bArmed)
        s.m_eOutcome = OUTCOME_REFUSED;
    else if (s.m_bDone)
        s.m_eOutcome = OUTCOME_COMPLETED;
    else if (in.m_nFinalState == 16)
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
    if (s.m_eOutcome == OUTCOME_COMPLETED) return "completed: every lot was sent";
    std::string strText =
        "ended with " + std::to_string(s.m_nUnsentLots) + " of " + std::to_string(s.m_nTotalLots) + " lots unsent: ";
    switch (s.m_eOutcome) {
        case OUTCOME_REFUSED:
            return strText + "refused by the rule (its message above)";
        case OUTCOME_CANCELLED:
            return strText + "cancelled (" + std::to_string(s.m_nPromptsRefused) +
                   (s.m_nPromptsRefused == 1 ? " prompt" : " prompts") + " answered no)";
        case OUTCOME_STOPPED:
            return strText + "stopped (the task was not started again)";
        case OUTCOME_DATA_ENDED:
            return strText + "the ticks ended" +
                   (s.m_nOpenPrompts > 0 ? " (" + std::to_string(s.m_nOpenPrompts) +
                                               (s.m_nOpenPrompts == 1 ? " prompt" : " prompts") + " still open)"
                                         : std::string());
        case OUTCOME_COMPLETED:
            break;
    }
    return strText;
}

}  // namespace replay
