/*
 * Sums one order's lots and value beside the market's, and turns the sums into column texts on
 * request. SetOrder comes first, since Record needs the sessions and Texts the price scale. Record
 * must run before Trigger and OrderSent for the same tick, because both use the time or price it
 * left behind. When the sent lots reach the total, m_bDone makes Record, Trigger and OrderSent
 * leave the figures alone, so Texts keeps showing the state at completion.
 */
#include "sim/hostapp/task_monitor.h"

#include <cmath>
#include <cstdio>

#include "execution_summary.h"
#include "number_text.h"
#include "replay_output.h"
#include "replay_ticks.h"

namespace {

// The market's pace is taken over the last this many seconds of records.
constexpr int kPaceSeconds = 600;

std::string Fixed(double f, int nDecimals) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%.*f", nDecimals, f);
    return sz;
}

// A percentage as typed: 10 for 10, 12.5 for 12.5.
std::string Percent(double f) {
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%g", f);
    return sz;
}

// Seconds since midnight as one HHMMSS number, wrapped at 24 hours so that a finish after midnight
// reads as a clock time: 90000 wraps to 3600 and gives 10000, which is 01:00:00.
int ClockOf(int nSeconds) {
    nSeconds %= 24 * 3600;
    return nSeconds / 3600 * 10000 + nSeconds / 60 % 60 * 100 + nSeconds % 60;
}

}  // namespace

void CTaskMonitor::SetOrder(long long nTotalLots, double fPercent, int nPriceDecimals, const long arrSessions[4]) {
    for (int i = 0; i < 4; ++i) m_arrSessions[i] = arrSessions[i];
    m_nTotalLots = nTotalLots;
    m_fPercent = fPercent;
    m_nDecimals = nPriceDecimals;
    // Prices arrive as whole units: with 2 decimals the scale is 100, and 60280 units are 602.80.
    m_fScale = 1;
    for (int i = 0; i < nPriceDecimals; ++i) m_fScale *= 10;
}

void CTaskMonitor::Record(const TickValues& v) {
    if (m_bDone) return;
    const bool bCounted = replay::CountedTrade(m_arrSessions, v);
    // Once the base is set, a record that is not counted still moves the clock and the last price;
    // it just adds no market lots.
    if (!m_bBase && !bCounted) return;
    const int nSeconds = replay::SecondsOfDay(v.m_nTime);
    if (!m_bBase) {
        m_bBase = true;
        m_nBaseSeconds = nSeconds;
        m_nLastSeconds = nSeconds;
        m_arrRecent.emplace_back(0, 0);  // the base: nothing traded since
    }
    // A night session runs past midnight: the clock starts again at 0.
    if (nSeconds < m_nLastSeconds) ++m_nDays;
    m_nLastSeconds = nSeconds;
    m_nNowTime = v.m_nTime;
    m_nLastPrice = v.m_nPrice;
    // Each counted trade by its own lots, as the replay's summary counts
    // them: what traded outside the sessions is not the order's market.
    if (bCounted) {
        m_nMarketLots += v.m_nLast;
        m_fMarketValue += static_cast<double>(v.m_nLast) * v.m_nPrice;
    }
    const int nElapsed = Elapsed();
    // The front is dropped only when the entry after it is already 600 seconds old, so the pace
    // covers the full window. With entries at 0, 100, 650 and 700, the one at 0 goes and the one
    // at 100 stays.
    m_arrRecent.emplace_back(nElapsed, m_nMarketLots);
    while (m_arrRecent.size() > 2 && m_arrRecent[1].first <= nElapsed - kPaceSeconds) m_arrRecent.pop_front();
}

// Base 22:00:00 and last record 01:00:00 after one midnight: 86400 + 3600 - 79200 = 10800 seconds.
int CTaskMonitor::Elapsed() const { return m_nDays * 24 * 3600 + m_nLastSeconds - m_nBaseSeconds; }

void CTaskMonitor::Trigger(const std::string& strTriggerID) {
    if (m_bDone) return;
    ++m_nTriggers;
    if (!strTriggerID.empty()) m_mapTriggerNumber[strTriggerID] = m_nTriggers;
    m_nLastTriggerTime = m_nNowTime;
    m_nLastTriggerProposed = 0;
    m_nLastTriggerSent = 0;
}

void CTaskMonitor::Proposed(int nLots) { m_nLastTriggerProposed = nLots; }

int CTaskMonitor::OrderSent(int nLots, const std::string& strTriggerID) {
    auto it = m_mapTriggerNumber.find(strTriggerID);
    const int nNumber = it != m_mapTriggerNumber.end() ? it->second : 0;
    if (m_bDone) return nNumber;
    m_nSentLots += nLots;
    m_fSentValue += static_cast<double>(nLots) * m_nLastPrice;
    // A late order for an earlier trigger counts toward the order's total but not toward the lots
    // shown for the newest trigger.
    if (nNumber > 0 && nNumber == m_nTriggers) m_nLastTriggerSent += nLots;
    if (m_nTotalLots > 0 && m_nSentLots >= m_nTotalLots) m_bDone = true;
    return nNumber;
}

TaskMonitorTexts CTaskMonitor::Texts() const {
    TaskMonitorTexts t;
    t.m_strProgress = replay::GroupedNumber(m_nSentLots) + " / " + replay::GroupedNumber(m_nTotalLots);
    t.m_fProgress =
        m_nTotalLots > 0 ? std::fmin(1.0, static_cast<double>(m_nSentLots) / static_cast<double>(m_nTotalLots)) : 0;
    // Orders may overshoot the total, so the rest stops at 0 as the bar stops at 1.
    const long long nLeft = m_nTotalLots > m_nSentLots ? m_nTotalLots - m_nSentLots : 0;
    t.m_strLeft = replay::GroupedNumber(nLeft);
    const std::string strTarget = " of " + Percent(m_fPercent) + " %";
    t.m_strParticipation =
        (m_nMarketLots > 0
             ? Fixed(100.0 * static_cast<double>(m_nSentLots) / static_cast<double>(m_nMarketLots), 1) + " %"
             : std::string("--")) +
        strTarget;
    const std::string strVwap =
        m_nMarketLots > 0
            ? replay::PriceWithDecimals(m_fMarketValue / static_cast<double>(m_nMarketLots) / m_fScale, m_nDecimals + 2)
            : std::string("--");
    t.m_strPrices = (m_nSentLots > 0 ? replay::PriceWithDecimals(
                                           m_fSentValue / static_cast<double>(m_nSentLots) / m_fScale, m_nDecimals + 2)
                                     : std::string("--")) +
                    " vs VWAP " + strVwap;
    t.m_strElapsed = m_bBase ? replay::DurationText(Elapsed()) : std::string("--");
    if (m_bDone) {
        t.m_strFinish = "done " + replay::ClockText(m_nNowTime);
    } else if (m_bBase && m_arrRecent.size() >= 2 && m_fPercent > 0) {
        // The market still to run for the rest, at the pace of its last
        // minutes: lots left / X % of market lots.
        const auto& oldest = m_arrRecent.front();
        const auto& newest = m_arrRecent.back();
        const long long nLots = newest.second - oldest.second;
        const int nSeconds = newest.first - oldest.first;
        if (nLots > 0 && nSeconds > 0) {
            // With 30 lots left at 10 %, the market must trade 300 more; at 150 lots in 60 seconds
            // that takes 120 seconds.
            const double fMarketNeeded = static_cast<double>(nLeft) * 100.0 / m_fPercent;
            const double fSeconds = std::ceil(fMarketNeeded * nSeconds / static_cast<double>(nLots));
            // Compared as a double, because a slow market can give more seconds than the int cast
            // below could hold.
            if (fSeconds < 7 * 24 * 3600.0)
                t.m_strFinish =
                    "about " + replay::ClockText(ClockOf(m_nBaseSeconds + newest.first + static_cast<int>(fSeconds)));
            else
                t.m_strFinish = "more than a week";
        }
    }
    if (t.m_strFinish.empty()) t.m_strFinish = "--";
    const long long nTriggerLots =
        m_nLastTriggerSent > m_nLastTriggerProposed ? m_nLastTriggerSent : m_nLastTriggerProposed;
    t.m_strLastTrigger =
        m_nTriggers > 0 ? replay::ClockText(m_nLastTriggerTime) + ", " + replay::Counted(nTriggerLots, "lot", "lots")
                        : std::string("--");
    return t;
}
