// What a trader watches of one armed order, worked out by the host from the
// records it fed the task and the orders the task handed over: progress,
// participation against the rule's X %, the orders' average price against
// the market's VWAP since the base, time elapsed with an estimated finish at
// the market's recent pace, and the last trigger. The figures stop at the
// record whose orders completed the order.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "sim/driver/tick_record.h"

// The texts of the task list's monitor columns.
struct TaskMonitorTexts {
    std::string m_strProgress;       // "20 / 50"
    double m_fProgress = 0;          // 0 to 1, for the bar
    std::string m_strLeft;           // "30"
    std::string m_strParticipation;  // "10.0 % of 10 %"
    std::string m_strPrices;         // "602.80 vs VWAP 602.48"
    std::string m_strElapsed;        // "3 min 17 s"
    std::string m_strFinish;         // "about 09:08:18", "done 09:12:30", "--"
    std::string m_strLastTrigger;    // "09:03:22, 20 lots"
};

class CTaskMonitor {
public:
    // How far the market must run for the rest: the order's lots and X %;
    // and the product's trading sessions (HHMM start x 10000 + HHMM end, -1
    // none), outside which the rule counts no trade.
    void SetOrder(long long nTotalLots, double fPercent, int nPriceDecimals, const long arrSessions[4]);

    // A record the task was fed (before its CheckTask). The first trade the
    // rule counts is the base, the volume before its own trade, as the rule
    // takes it; records before it are not the order's.
    void Record(const TickValues& v);
    // A trigger at the record fed last.
    void Trigger(const std::string& strTriggerID);
    // The lots a prompt proposes for the trigger it asks about.
    void Proposed(int nLots);
    // An order handed to the order panel at the record fed last. The
    // trigger's number (from 1) in this task, 0 for an order rebuilt from a
    // status string.
    int OrderSent(int nLots, const std::string& strTriggerID);

    TaskMonitorTexts Texts() const;

private:
    int Elapsed() const;

    long long m_nTotalLots = 0;
    double m_fPercent = 0;
    double m_fScale = 1;
    int m_nDecimals = 0;
    long m_arrSessions[4] = {-1, -1, -1, -1};

    bool m_bBase = false;
    int m_nBaseSeconds = 0;
    bool m_bDone = false;
    int m_nNowTime = 0;
    long long m_nMarketLots = 0;  // traded since the base
    double m_fMarketValue = 0;    // price units x lots, since the base
    std::int32_t m_nLastPrice = 0;
    int m_nDays = 0;  // midnights passed since the base
    int m_nLastSeconds = 0;
    // The recent records, for the pace: seconds since the base and lots since the base.
    std::deque<std::pair<int, long long>> m_arrRecent;

    long long m_nSentLots = 0;
    double m_fSentValue = 0;  // price units x lots, at the records the orders went out

    int m_nTriggers = 0;
    std::map<std::string, int> m_mapTriggerNumber;
    int m_nLastTriggerTime = 0;
    long long m_nLastTriggerProposed = 0;  // by the prompt that asked
    long long m_nLastTriggerSent = 0;
};
