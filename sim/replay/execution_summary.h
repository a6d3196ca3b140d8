// The execution summary: how closely the order followed the market, how fast,
// at what prices, and how it ended. Worked out by the replay from the records
// it fed and what reached the host's order panel, not from the plug-in's log.
// The execution starts at the first record the task counted (it was watching,
// as the host saw its state, and the record lay in a trading session in a
// state that counts: the rule's own tests); it ends at the record whose orders
// completed the order, or at the last record. The market over that span is
// every trade in a trading session.
//
// Sums are of whole price units, so that they are exact; the figures are the
// same to the last bit on every build (the Windows build does its floating
// point in SSE2, not in the x87's longer registers).
#pragma once

#include <string>
#include <vector>

#include "sim/driver/driver_event.h"
#include "sim/driver/tick_record.h"

namespace replay {

enum EOutcome { OUTCOME_COMPLETED, OUTCOME_REFUSED, OUTCOME_CANCELLED, OUTCOME_DATA_ENDED, OUTCOME_STOPPED };

// "completed", "refused", "cancelled", "data_ended", "stopped".
const char* OutcomeName(EOutcome eOutcome);

// HHMMSS inside one of the sessions (HHMM start x 10000 + HHMM end, -1 none),
// both ends included.
bool InTradingSession(const long arrSessions[4], int nTime);
// A trade the rule counts: a trade record, in a session, in a trading state
// that counts (none and the settlement states do not).
bool CountedTrade(const long arrSessions[4], const TickValues& v);

// More steps than this from one record are a burst worth a word to the trader.
constexpr int kBurstSteps = 3;

struct SummaryInput {
    const std::vector<TickValues>* m_pTicks = nullptr;
    int m_nPriceDecimals = 0;
    long m_arrSessions[4] = {-1, -1, -1, -1};
    char m_cSide = 'B';
    int m_nTotalLots = 0;
    bool m_bArmed = false;
    const std::vector<DriverEvent>* m_pEvents = nullptr;
    int m_nFinalState = 0;  // the task's state at the end
    int m_nOpenPrompts = 0;
    // The lots the task's row says were sent: this run's, and those a stored
    // parameter string counted as sent before it (-1: not known).
    int m_nTaskSentLots = -1;
};

struct ExecutionSummary {
    int m_nTotalLots = 0;
    bool m_bCounted = false;  // the task counted at least one record
    int m_nFirstSeq = 0;
    int m_nFirstTime = 0;  // HHMMSS of the first record counted (the base)
    bool m_bDone = false;  // every lot reached the order panel
    int m_nDoneSeq = 0;    // the record whose orders completed the order
    int m_nDoneTime = 0;
    int m_nEndSeq = 0;            // the last record of the span: the done record, else the last record counted
    int m_nDurationS = 0;         // from the first record counted to the end of the span
    long long m_nMarketLots = 0;  // the market's volume counted over the span
    long long m_nSentLots = 0;
    bool m_bParticipation = false;
    double m_fParticipation = 0;  // sent / market
    bool m_bVwap = false;
    double m_fVwap = 0;  // of the market's trades over the span
    bool m_bRefPrice = false;
    double m_fAvgRefPrice = 0;  // lot-weighted price of the records at which the orders reached the panel
    bool m_bSlippage = false;
    double m_fSlippageBps = 0;   // positive: worse for the order's side than the market's average
    double m_fArrivalPrice = 0;  // the trade at which the base was taken (valid when m_bCounted)
    bool m_bShortfall = false;
    double m_fShortfallBps = 0;  // positive: worse for the order's side than the arrival price
    int m_nTriggers = 0;
    int m_nMaxBurstLots = 0;   // the most lots ordered from one record
    int m_nMaxBurstSteps = 0;  // the most steps one record made
    int m_nMaxBurstSeq = 0;
    int m_nMaxBurstTime = 0;
    int m_nBurstRecords = 0;          // records that made more than kBurstSteps steps
    long long m_nSentBeforeLots = 0;  // sent before this run, as the stored string counted them
    long long m_nUnsentLots = 0;
    int m_nPromptsRefused = 0;
    int m_nOpenPrompts = 0;
    EOutcome m_eOutcome = OUTCOME_DATA_ENDED;
};

// The market and the order record by record, for the picture.
struct ExecutionPoint {
    int m_nSeq = 0;
    int m_nTime = 0;
    double m_fPrice = 0;
    double m_fMarketLots = 0;  // traded in session since the base
    double m_fSentLots = 0;    // handed to the order panel so far
    double m_fVwap = 0;        // the market's VWAP over the span so far (0 before its first trade)
    bool m_bCounted = false;   // a trade of the span
};

ExecutionSummary SummariseExecution(const SummaryInput& input, std::vector<ExecutionPoint>* pPoints = nullptr);

// "ended with 50 lots unsent: cancelled (2 prompts answered no)" and the like.
std::string OutcomeText(const ExecutionSummary& summary);

}  // namespace replay
