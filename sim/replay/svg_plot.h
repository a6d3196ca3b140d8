// The picture of an execution, zoomed to the span the task was active: above,
// the lots sent against the target (X % of the market's volume counted since
// the base, capped at the order's total), with the bursts marked; below it,
// the lots sent minus the target, which the two curves hide where they lie
// together; at the bottom, the market price and its VWAP since the base, with
// a marker at each child order. A self-contained SVG document.
#pragma once

#include <string>
#include <vector>

#include "execution_summary.h"
#include "sim/driver/driver_event.h"

namespace replay {

struct PlotPoint {
    int m_nSeconds = 0;    // time of day of the record, seconds since midnight
    double m_fPrice = 0;   // its trade price
    double m_fMarket = 0;  // market volume counted since the base, lots
    double m_fSent = 0;    // lots handed to the host so far
    double m_fVwap = 0;    // the market's VWAP since the base (0 before its first trade)
};

struct PlotOrder {
    int m_nSeconds = 0;   // a market order's is its trigger's
    double m_fPrice = 0;  // the order's price; its trigger's trade price for a market order
    int m_nQty = 0;
    EDriverPriceKind m_eKind = DRIVER_PRICE_MARKET;
};

// A record that made more than kBurstSteps steps.
struct PlotBurst {
    int m_nSeconds = 0;
    int m_nSteps = 0;
};

struct PlotData {
    std::string m_strTitle;          // UTF-8
    std::string m_strUnit = "lots";  // the axis's word: "shares" where a lot is one share
    double m_fPercent = 0;           // X
    double m_fTotalLots = 0;
    int m_nPriceDecimals = 2;
    int m_nFromSeconds = 0;  // the task's active span
    int m_nToSeconds = 0;
    std::vector<PlotPoint> m_arrPoints;  // in record order, the span with its margin
    std::vector<PlotOrder> m_arrOrders;
    std::vector<PlotBurst> m_arrBursts;
};

// The plot of one replay: its summary, its record-by-record points and its
// events. Records outside the active span and a margin around it are left out.
PlotData MakePlotData(const ExecutionSummary& summary, const std::vector<ExecutionPoint>& arrPoints,
                      const std::vector<DriverEvent>& arrEvents, double fPercent, int nPriceDecimals);

// Time-axis ticks for a span, in seconds of the day: multiples of a
// clock-friendly step (10 or 30 seconds, 1, 5, 15 or 30 minutes, 1, 2, 3 or 6
// hours), the smallest that gives at most eight of them.
std::vector<int> TimeTicks(int nFromSeconds, int nToSeconds, int* pStep = nullptr);

// A complete SVG document.
std::string RenderVolumePlot(const PlotData& data);

}  // namespace replay
