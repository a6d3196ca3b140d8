// The picture of a replay: the market's cumulative volume since arming and the
// lots sent so far against time, with the target line X % of that volume, so a
// trader sees at a glance how the rule followed the market.
#pragma once

#include <string>
#include <vector>

namespace replay {

struct PlotPoint {
    int m_nSeconds = 0;    // time of day of the record, seconds since midnight
    double m_fMarket = 0;  // market volume since arming, lots
    double m_fSent = 0;    // lots handed to the host so far
};

struct PlotData {
    std::string m_strTitle;  // UTF-8
    double m_fPercent = 0;   // X
    double m_fTotalLots = 0;
    std::vector<PlotPoint> m_arrPoints;  // one per record, in record order
};

// A complete SVG document.
std::string RenderVolumePlot(const PlotData& data);

}  // namespace replay
