/*
 * Turns a replay's summary, its points per record and its events into one SVG picture as text.
 * MakePlotData cuts the records to the active time span and places orders and bursts on them.
 * RenderVolumePlot first finds the value ranges, then the axis steps, and then draws three stacked
 * panels on one time axis: lots, deviation from the target, and price, with a legend below.
 * Elements are appended in painting order, so what comes later covers what came before. Clip paths
 * keep the curves and markers within their panels.
 */
#include "svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "replay_ticks.h"

namespace replay {

namespace {

const double kWidth = 960, kHeight = 760;
const double kLeft = 86, kRight = 30, kTop = 64;
// The panels stack from the top: lots end at 64 + 250 = 314, the deviation spans 344 to 424 and
// the price 460 to 610. That leaves 150 of the 760 for the time labels and the legend, so a taller
// panel needs a taller picture.
const double kLotsHeight = 250, kDeviationGap = 30, kDeviationHeight = 80, kGap = 36, kPriceHeight = 150;
const char kDeviationColour[] = "#c0392b";
const char kVwapColour[] = "#7b3fa0";
const char kBurstColour[] = "#d4387a";
const double kCharWidth = 6.8;  // a generous width of one 12-pixel sans-serif character

// Infinity and NaN become 0.0, since their printed names are not valid SVG coordinates.
std::string Num(double f) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%.1f", std::isfinite(f) ? f : 0.0);
    return sz;
}

// Replaces four characters that have a meaning in markup. Working byte by byte is fine for UTF-8,
// where these values never occur inside a longer character.
std::string Escape(const std::string& str) {
    std::string strOut;
    for (char ch : str) {
        switch (ch) {
            case '&':
                strOut += "&amp;";
                break;
            case '<':
                strOut += "&lt;";
                break;
            case '>':
                strOut += "&gt;";
                break;
            case '"':
                strOut += "&quot;";
                break;
            default:
                strOut += ch;
        }
    }
    return strOut;
}

std::string Clock(int nSeconds, bool bWithSeconds) {
    char sz[16];
    // Brings the time into one day, also from below zero, which the margin before the first record
    // can cause: -30 becomes 86370, shown as 23:59:30.
    nSeconds = ((nSeconds % 86400) + 86400) % 86400;
    if (bWithSeconds)
        std::snprintf(sz, sizeof(sz), "%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    else
        std::snprintf(sz, sizeof(sz), "%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60);
    return sz;
}

std::string Grouped(double f) {
    long long n = std::isfinite(f) ? std::llround(f) : 0;
    std::string strDigits = std::to_string(n < 0 ? -n : n), strOut;
    for (size_t i = 0; i < strDigits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one with 6 and one
        // with 3 left, giving 1,234,567.
        if (i > 0 && (strDigits.size() - i) % 3 == 0) strOut += ',';
        strOut += strDigits[i];
    }
    return n < 0 ? "-" + strOut : strOut;
}

std::string Decimal(double f, int nDecimals) {
    char sz[48];
    std::snprintf(sz, sizeof(sz), "%.*f", std::max(0, std::min(nDecimals, 8)), std::isfinite(f) ? f : 0.0);
    return sz;
}

std::string Percent(double f) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%g", f);
    return sz;
}

// A round step that cuts fSpan into about nParts pieces: 1, 2 or 5 times a power of ten.
double NiceStep(double fSpan, int nParts) {
    if (!(fSpan > 0) || !std::isfinite(fSpan)) return 1;
    double fRaw = fSpan / nParts;
    double fPower = std::pow(10.0, std::floor(std::log10(fRaw)));
    // The step is rounded up, so the span is cut into about nParts pieces or fewer: a span of 1100
    // in 5 parts needs 220, and of 100, 200 and 500 the first that suffices is 500. The return
    // after the loop is for rounding in the logarithm or the power.
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * fPower >= fRaw) return f * fPower;
    return 10 * fPower;
}

// Decimals a price axis with this step needs.
int StepDecimals(double fStep) {
    // Tries more decimals until the step is whole: 0.05 becomes 0.5 and then 5, so it needs 2. The
    // tolerance absorbs binary fractions that are not quite whole.
    int n = 0;
    while (n < 8 && std::fabs(fStep * std::pow(10.0, n) - std::round(fStep * std::pow(10.0, n))) > 1e-6) ++n;
    return n;
}

// Estimates the width in pixels without a font. Continuation bytes of UTF-8 add nothing, and a
// character outside ASCII counts double, as CJK glyphs are about square: 13.6 against 6.8.
double TextWidth(const std::string& strUtf8) {
    double f = 0;
    for (unsigned char ch : strUtf8)
        if ((ch & 0xC0) != 0x80) f += ch < 0x80 ? kCharWidth : 2 * kCharWidth;
    return f;
}

// The text is escaped, but pszExtra goes in as it is and must begin with a space to stay apart
// from the attribute before it.
std::string Text(double x, double y, const std::string& strText, const char* pszAnchor = "start",
                 const char* pszExtra = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + pszAnchor + "\"" + pszExtra + ">" +
           Escape(strText) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* pszStyle) {
    return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\" " +
           pszStyle + "/>\n";
}

// A marker of a child order: a circle for market, a triangle for limit, a
// diamond for chase.
std::string Marker(double x, double y, EDriverPriceKind eKind) {
    const char* pszStyle = " fill=\"#1f5fbf\" fill-opacity=\"0.75\" stroke=\"#0b2f66\" stroke-width=\"0.8\"";
    switch (eKind) {
        case DRIVER_PRICE_LIMIT:
            return "<path d=\"M" + Num(x) + "," + Num(y - 5) + " L" + Num(x + 4.5) + "," + Num(y + 3.5) + " L" +
                   Num(x - 4.5) + "," + Num(y + 3.5) + " Z\"" + pszStyle + "/>\n";
        case DRIVER_PRICE_CHASE:
            return "<path d=\"M" + Num(x) + "," + Num(y - 5) + " L" + Num(x + 4.5) + "," + Num(y) + " L" + Num(x) +
                   "," + Num(y + 5) + " L" + Num(x - 4.5) + "," + Num(y) + " Z\"" + pszStyle + "/>\n";
        default:
            return "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"3.5\"" + pszStyle + "/>\n";
    }
}

}  // namespace

PlotData MakePlotData(const ExecutionSummary& s, const std::vector<ExecutionPoint>& arrPoints,
                      const std::vector<DriverEvent>& arrEvents, double fPercent, int nPriceDecimals) {
    PlotData data;
    data.m_fPercent = fPercent;
    data.m_fTotalLots = s.m_nTotalLots;
    data.m_nPriceDecimals = nPriceDecimals;
    // Without points there is nothing to place: the span, orders and bursts stay as constructed
    // and the picture gets empty panels.
    if (arrPoints.empty()) return data;
    // The active span: from the first record counted to the end of the order
    // (or the last record counted); the whole file when nothing counted.
    int nFromSeq = s.m_bCounted ? s.m_nFirstSeq : 1;
    int nToSeq = s.m_bCounted && s.m_nEndSeq >= nFromSeq ? s.m_nEndSeq : static_cast<int>(arrPoints.size());
    // Record numbers start at 1 and the points are indexed from 0, hence the minus one here and
    // below.
    int nFrom = SecondsOfDay(arrPoints[static_cast<size_t>(nFromSeq - 1)].m_nTime);
    int nTo = SecondsOfDay(arrPoints[static_cast<size_t>(nToSeq - 1)].m_nTime);
    if (nTo < nFrom) nTo = nFrom;
    // A twentieth of the span on either side, at least 30 seconds: one hour gets 180, while five
    // minutes would get 15 and so gets 30.
    int nMargin = std::max(30, (nTo - nFrom) / 20);
    data.m_nFromSeconds = nFrom - nMargin;
    data.m_nToSeconds = nTo + nMargin;
    for (const ExecutionPoint& p : arrPoints) {
        int nSeconds = SecondsOfDay(p.m_nTime);
        // The cut goes by time of day, not by record number, so records inside the margins are
        // shown as well.
        if (nSeconds < data.m_nFromSeconds || nSeconds > data.m_nToSeconds) continue;
        PlotPoint q;
        q.m_nSeconds = nSeconds;
        q.m_fPrice = p.m_fPrice;
        q.m_fMarket = p.m_fMarketLots;
        q.m_fSent = p.m_fSentLots;
        q.m_fVwap = p.m_fVwap;
        data.m_arrPoints.push_back(q);
    }
    auto inRecords = [&arrPoints](int nSeq) { return nSeq >= 1 && static_cast<size_t>(nSeq) <= arrPoints.size(); };
    // The record of each trigger by its ID, and the steps per record. Events are walked in order,
    // so a trigger is known by the time a later order names it; several triggers on one record add
    // up their steps.
    std::map<std::string, int> mapTriggerSeq;
    std::map<int, int> mapStepsAt;
    for (const DriverEvent& e : arrEvents) {
        if (const DriverTrigger* pTrigger = e.As<DriverTrigger>()) {
            if (!pTrigger->m_strTriggerID.empty()) mapTriggerSeq[pTrigger->m_strTriggerID] = e.m_nSeq;
            mapStepsAt[e.m_nSeq] += pTrigger->m_nSteps;
        }
        const DriverOrder* pOrder = e.As<DriverOrder>();
        if (!pOrder || !inRecords(e.m_nSeq)) continue;
        // A market order has no price of its own: it is marked at the trade
        // that triggered it (a prompt may have sent it records later).
        int nAtSeq = e.m_nSeq;
        auto it = mapTriggerSeq.find(pOrder->m_strTriggerID);
        if (pOrder->m_fPrice == 0.0 && it != mapTriggerSeq.end() && inRecords(it->second)) nAtSeq = it->second;
        // Time and price come from the same record, so an unpriced order is marked at a trade that
        // took place at that moment.
        const ExecutionPoint& at = arrPoints[static_cast<size_t>(nAtSeq - 1)];
        PlotOrder order;
        order.m_nSeconds = SecondsOfDay(at.m_nTime);
        order.m_fPrice = pOrder->m_fPrice != 0.0 ? pOrder->m_fPrice : at.m_fPrice;
        order.m_nQty = pOrder->m_nQty;
        order.m_eKind = pOrder->m_ePriceKind;
        data.m_arrOrders.push_back(order);
    }
    for (const auto& steps : mapStepsAt)
        if (steps.second > kBurstSteps && inRecords(steps.first))
            data.m_arrBursts.push_back(
                PlotBurst{SecondsOfDay(arrPoints[static_cast<size_t>(steps.first - 1)].m_nTime), steps.second});
    return data;
}

std::vector<int> TimeTicks(int nFrom, int nTo, int* pStep) {
    static const int s_arrSteps[] = {10, 30, 60, 300, 900, 1800, 3600, 7200, 10800, 21600};
    int nStep = s_arrSteps[sizeof(s_arrSteps) / sizeof(s_arrSteps[0]) - 1];
    // Takes the finest step that cuts the span into at most 8 whole intervals: an hour is 12 of
    // 300 seconds, too many, but 4 of 900. A span too long for all of them keeps the largest step.
    for (int n : s_arrSteps)
        if ((nTo - nFrom) / n <= 8) {
            nStep = n;
            break;
        }
    if (pStep) *pStep = nStep;
    std::vector<int> arrTicks;
    // Rounds the start up to a multiple of the step, so labels fall on round times: 32550
    // (09:02:30) with a step of 300 starts at 32700, which is 09:05.
    for (int n = (nFrom + nStep - 1) / nStep * nStep; n <= nTo; n += nStep) arrTicks.push_back(n);
    return arrTicks;
}

std::string RenderVolumePlot(const PlotData& data) {
    const std::vector<PlotPoint>& arr = data.m_arrPoints;
    int nFirst = data.m_nFromSeconds, nLast = data.m_nToSeconds;
    // The time scale divides by nLast - nFirst, so an empty span is widened to a minute.
    if (nLast <= nFirst) nLast = nFirst + 60;
    double fMaxSent = 0, fMinPrice = 0, fMaxPrice = 0;
    bool bPrice = false;
    // The lots that the percentage of this market volume amounts to, capped at the order's total:
    // at 20 %, 10000 market lots give 2000, but an order of 1500 stops at 1500.
    auto target = [&data](const PlotPoint& p) {
        return std::min(p.m_fMarket * data.m_fPercent / 100.0, data.m_fTotalLots);
    };
    double fMaxDeviation = 0;
    for (const PlotPoint& p : arr) {
        fMaxSent = std::max(fMaxSent, p.m_fSent);
        fMaxDeviation = std::max(fMaxDeviation, std::fabs(p.m_fSent - target(p)));
        if (!bPrice) fMinPrice = fMaxPrice = p.m_fPrice;
        fMinPrice = std::min(fMinPrice, p.m_fPrice);
        fMaxPrice = std::max(fMaxPrice, p.m_fPrice);
        // A VWAP of 0 counts as none and must not pull the axis down to zero.
        if (p.m_fVwap > 0) {
            fMinPrice = std::min(fMinPrice, p.m_fVwap);
            fMaxPrice = std::max(fMaxPrice, p.m_fVwap);
        }
        bPrice = true;
    }
    // Orders widen the range too, so a limit far from the trades still falls inside the panel.
    for (const PlotOrder& o : data.m_arrOrders) {
        fMinPrice = std::min(fMinPrice, o.m_fPrice);
        fMaxPrice = std::max(fMaxPrice, o.m_fPrice);
    }
    // A flat price would give a range of zero and a division by zero in the price scale.
    if (!(fMaxPrice > fMinPrice)) {
        fMinPrice -= 1;
        fMaxPrice += 1;
    }
    // Lots: what was sent and the order's total, with room above.
    double fLotStep = NiceStep(std::max({data.m_fTotalLots, fMaxSent, 1.0}) * 1.1, 5);
    double fLotsTop = std::ceil(std::max({data.m_fTotalLots, fMaxSent, 1.0}) * 1.08 / fLotStep) * fLotStep;
    double fPriceStep = NiceStep(fMaxPrice - fMinPrice, 4);
    // Both ends move outwards to whole steps: prices from 48.35 to 48.90 give a step of 0.2 and an
    // axis from 48.2 to 49.0.
    double fPriceLow = std::floor(fMinPrice / fPriceStep) * fPriceStep;
    double fPriceHigh = std::ceil(fMaxPrice / fPriceStep) * fPriceStep;
    if (fPriceHigh <= fPriceLow) fPriceHigh = fPriceLow + fPriceStep;
    // The labels show as many decimals as the step needs, not the product's.
    int nPriceDecimals = std::max(StepDecimals(fPriceStep), 0);

    // The deviation, the same amount above and below its zero line.
    const double fDeviationStep = NiceStep(std::max(fMaxDeviation, 1.0) * 1.1, 2);
    const double fDeviationTop = std::ceil(std::max(fMaxDeviation, 1.0) * 1.05 / fDeviationStep) * fDeviationStep;

    const double fPlotW = kWidth - kLeft - kRight;
    const double fLotsTopY = kTop, fLotsBottomY = kTop + kLotsHeight;
    const double fDeviationTopY = fLotsBottomY + kDeviationGap, fDeviationBottomY = fDeviationTopY + kDeviationHeight;
    const double fDeviationZeroY = fDeviationTopY + kDeviationHeight / 2;
    const double fPriceTopY = fDeviationBottomY + kGap, fPriceBottomY = fPriceTopY + kPriceHeight;
    auto x = [&](double n) { return kLeft + fPlotW * (n - nFirst) / double(nLast - nFirst); };
    auto yLots = [&](double f) { return fLotsBottomY - kLotsHeight * f / fLotsTop; };
    auto yPrice = [&](double f) { return fPriceBottomY - kPriceHeight * (f - fPriceLow) / (fPriceHigh - fPriceLow); };
    auto yDeviation = [&](double f) { return fDeviationZeroY - kDeviationHeight / 2 * f / fDeviationTop; };

    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
         "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s += Text(kLeft, 26, data.m_strTitle, "start", " font-size=\"15\" font-weight=\"bold\"");
    // The clip areas are a little larger than the panels so that strokes on the edge are not
    // halved; the price panel gets 6 pixels because its markers reach 5 from their centre.
    s += "<defs><clipPath id=\"lots\"><rect x=\"" + Num(kLeft) + "\" y=\"" + Num(fLotsTopY - 2) + "\" width=\"" +
         Num(fPlotW) + "\" height=\"" + Num(kLotsHeight + 4) + "\"/></clipPath><clipPath id=\"deviation\"><rect x=\"" +
         Num(kLeft) + "\" y=\"" + Num(fDeviationTopY - 2) + "\" width=\"" + Num(fPlotW) + "\" height=\"" +
         Num(kDeviationHeight + 4) + "\"/></clipPath><clipPath id=\"price\"><rect x=\"" + Num(kLeft - 6) + "\" y=\"" +
         Num(fPriceTopY - 6) + "\" width=\"" + Num(fPlotW + 12) + "\" height=\"" + Num(kPriceHeight + 12) +
         "\"/></clipPath></defs>\n";

    // Grids, axes and their labels.
    s += "<g stroke=\"#e2e2e2\" stroke-width=\"1\">\n";
    // Grid values counted in whole steps: a sum of steps would drift from the round values.
    const int nLotLines = static_cast<int>(std::floor(fLotsTop / fLotStep + 0.5));
    const int nPriceLines = static_cast<int>(std::floor((fPriceHigh - fPriceLow) / fPriceStep + 0.5));
    for (int i = 0; i <= nLotLines; ++i) s += Line(kLeft, yLots(i * fLotStep), kLeft + fPlotW, yLots(i * fLotStep), "");
    for (int i = 0; i <= nPriceLines; ++i) {
        const double f = fPriceLow + i * fPriceStep;
        s += Line(kLeft, yPrice(f), kLeft + fPlotW, yPrice(f), "");
    }
    int nTimeStep = 60;
    std::vector<int> arrTimeTicks = TimeTicks(nFirst, nLast, &nTimeStep);
    for (int i = -1; i <= 1; ++i)
        s += Line(kLeft, yDeviation(i * fDeviationTop), kLeft + fPlotW, yDeviation(i * fDeviationTop), "");
    for (int n : arrTimeTicks) {
        s += Line(x(n), fLotsTopY, x(n), fLotsBottomY, "");
        s += Line(x(n), fDeviationTopY, x(n), fDeviationBottomY, "");
        s += Line(x(n), fPriceTopY, x(n), fPriceBottomY, "");
    }
    s += "</g>\n<g fill=\"#333333\">\n";
    for (int i = 0; i <= nLotLines; ++i) s += Text(kLeft - 8, yLots(i * fLotStep) + 4, Grouped(i * fLotStep), "end");
    for (int i = 0; i <= nPriceLines; ++i) {
        const double f = fPriceLow + i * fPriceStep;
        s += Text(kLeft - 8, yPrice(f) + 4, Decimal(f, nPriceDecimals), "end");
    }
    for (int n : arrTimeTicks) s += Text(x(n), fPriceBottomY + 18, Clock(n, nTimeStep < 60), "middle");
    for (int i = -1; i <= 1; ++i)
        s += Text(kLeft - 8, yDeviation(i * fDeviationTop) + 4, (i > 0 ? "+" : "") + Grouped(i * fDeviationTop), "end");
    s += Text(kLeft, fLotsTopY - 10, data.m_strUnit, "start", " font-weight=\"bold\"");
    s += Text(kLeft, fDeviationTopY - 8, "sent minus target, " + data.m_strUnit + " (below the line: behind it)",
              "start", " font-weight=\"bold\"");
    s += Text(kLeft, fPriceTopY - 10, "price", "start", " font-weight=\"bold\"");
    s += "</g>\n";
    s += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(fLotsTopY) + "\" width=\"" + Num(fPlotW) + "\" height=\"" +
         Num(kLotsHeight) + "\" fill=\"none\" stroke=\"#777777\"/>\n";
    s += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(fDeviationTopY) + "\" width=\"" + Num(fPlotW) + "\" height=\"" +
         Num(kDeviationHeight) + "\" fill=\"none\" stroke=\"#777777\"/>\n";
    s += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(fPriceTopY) + "\" width=\"" + Num(fPlotW) + "\" height=\"" +
         Num(kPriceHeight) + "\" fill=\"none\" stroke=\"#777777\"/>\n";

    // Curves: at most one point per half pixel; the sent curve climbs in steps.
    std::string strTarget, strSent, strPrice, strDeviation, strVwap;
    double fLastX = -1e9, fLastPriceX = -1e9;
    double fSentY = yLots(arr.empty() ? 0 : arr.front().m_fSent);
    for (size_t i = 0; i < arr.size(); ++i) {
        double fx = x(arr[i].m_nSeconds);
        bool bEnd = i == 0 || i + 1 == arr.size();
        // Both ends are always kept, so the curve covers the whole data even when the last points
        // share a pixel.
        if (bEnd || fx - fLastX >= 0.5) {
            double fTarget = target(arr[i]);
            strTarget += Num(fx) + "," + Num(yLots(fTarget)) + " ";
            strDeviation += Num(fx) + "," + Num(yDeviation(arr[i].m_fSent - fTarget)) + " ";
            fLastX = fx;
        }
        if (bEnd || fx - fLastPriceX >= 0.5) {
            strPrice += Num(fx) + "," + Num(yPrice(arr[i].m_fPrice)) + " ";
            if (arr[i].m_fVwap > 0) strVwap += Num(fx) + "," + Num(yPrice(arr[i].m_fVwap)) + " ";
            fLastPriceX = fx;
        }
        // The sent curve is not thinned: each change adds the old and the new height at the same
        // x, so a jump stays vertical. Comparing exactly works because equal lots give the same
        // computed height.
        double fy = yLots(arr[i].m_fSent);
        if (i == 0) strSent += Num(fx) + "," + Num(fSentY) + " ";
        if (fy != fSentY) {
            strSent += Num(fx) + "," + Num(fSentY) + " " + Num(fx) + "," + Num(fy) + " ";
            fSentY = fy;
        }
        if (i + 1 == arr.size()) strSent += Num(x(nLast)) + "," + Num(fSentY) + " ";
    }
    s += "<g clip-path=\"url(#lots)\" fill=\"none\">\n";
    s += Line(kLeft, yLots(data.m_fTotalLots), kLeft + fPlotW, yLots(data.m_fTotalLots),
              "stroke=\"#999999\" stroke-dasharray=\"2,4\"");
    // The target over the sent lots: where the rule follows closely, both show.
    if (!strSent.empty()) s += "<polyline points=\"" + strSent + "\" stroke=\"#1f5fbf\" stroke-width=\"3\"/>\n";
    if (!strTarget.empty())
        s += "<polyline points=\"" + strTarget +
             "\" stroke=\"#e08a00\" stroke-width=\"1.6\" stroke-dasharray=\"6,4\"/>\n";
    // The bursts: one record, many steps, many child orders at once.
    for (size_t i = 0; i < data.m_arrBursts.size(); ++i) {
        const PlotBurst& burst = data.m_arrBursts[i];
        const double fx = x(burst.m_nSeconds);
        s += Line(fx, fLotsTopY, fx, fLotsBottomY,
                  (std::string("stroke=\"") + kBurstColour + "\" stroke-width=\"1\" stroke-dasharray=\"3,3\"").c_str());
        // The group has fill none, so the label brings its own colour; labels cycle through four
        // rows, 14 pixels apart, to keep neighbouring bursts readable.
        s += Text(fx + 3, fLotsTopY + 14 + 14 * static_cast<double>(i % 4), std::to_string(burst.m_nSteps) + " steps",
                  "start", (std::string(" fill=\"") + kBurstColour + "\" font-size=\"11\"").c_str());
    }
    s += "</g>\n<g clip-path=\"url(#deviation)\" fill=\"none\">\n";
    s += Line(kLeft, fDeviationZeroY, kLeft + fPlotW, fDeviationZeroY, "stroke=\"#777777\" stroke-width=\"1\"");
    if (!strDeviation.empty())
        s += "<polyline points=\"" + strDeviation + "\" stroke=\"" + kDeviationColour + "\" stroke-width=\"1.6\"/>\n";
    s += "</g>\n<g clip-path=\"url(#price)\">\n";
    if (!strPrice.empty())
        s += "<polyline points=\"" + strPrice + "\" fill=\"none\" stroke=\"#8a8a8a\" stroke-width=\"1.2\"/>\n";
    if (!strVwap.empty())
        s += "<polyline points=\"" + strVwap + "\" fill=\"none\" stroke=\"" + kVwapColour +
             "\" stroke-width=\"1.6\" stroke-dasharray=\"5,3\"/>\n";
    // Markers come last to lie on top of the curves. An order outside the time span gets an x
    // beyond the panel and is clipped away.
    for (const PlotOrder& o : data.m_arrOrders) s += Marker(x(o.m_nSeconds), yPrice(o.m_fPrice), o.m_eKind);
    s += "</g>\n";

    // Legend, below the time labels, each item as wide as its text.
    struct Item {
        const char* pszColor;
        const char* pszDash;
        std::string strText;
    };
    // The colours and dashes repeat those used for the curves above and must change with them.
    std::vector<Item> arrItems = {
        {"#1f5fbf", "", "lots sent"},
        {"#e08a00", "6,4", "target: " + Percent(data.m_fPercent) + " % of the market's volume since the base"},
        {"#999999", "2,4", "order total " + Grouped(data.m_fTotalLots) + " " + data.m_strUnit},
        {"#8a8a8a", "", "trade price"},
        {kVwapColour, "5,3", "market VWAP since the base"},
    };
    if (!data.m_arrBursts.empty())
        arrItems.push_back(
            {kBurstColour, "3,3", "a burst: more than " + std::to_string(kBurstSteps) + " steps from one record"});
    double fLegendY = fPriceBottomY + 46;
    double fx = kLeft;
    for (const Item& item : arrItems) {
        double fWidth = 30 + TextWidth(item.strText) + 18;
        // An item that would pass the right margin starts a new row, unless it is already first in
        // its row, where a new row would not help.
        if (fx + fWidth > kWidth - kRight && fx > kLeft) {
            fx = kLeft;
            fLegendY += 18;
        }
        s += Line(fx, fLegendY - 4, fx + 24, fLegendY - 4,
                  (std::string("stroke=\"") + item.pszColor + "\" stroke-width=\"2.5\"" +
                   (*item.pszDash ? std::string(" stroke-dasharray=\"") + item.pszDash + "\"" : std::string()))
                      .c_str());
        s += Text(fx + 30, fLegendY, item.strText);
        fx += fWidth;
    }
    fLegendY += 18;
    fx = kLeft;
    // Only the kinds of order the run made.
    const struct {
        EDriverPriceKind eKind;
        const char* pszText;
    } arrMarkers[] = {{DRIVER_PRICE_MARKET, "market order (at its trigger's trade price)"},
                      {DRIVER_PRICE_LIMIT, "limit order (at its limit)"},
                      {DRIVER_PRICE_CHASE, "chase order (at its price)"}};
    for (const auto& m : arrMarkers) {
        // Stays false for a kind without orders, whose legend entry is skipped so that the row
        // closes up.
        bool bUsed = false;
        for (const PlotOrder& o : data.m_arrOrders) bUsed = bUsed || o.m_eKind == m.eKind;
        if (!bUsed) continue;
        s += Marker(fx + 6, fLegendY - 4, m.eKind);
        s += Text(fx + 18, fLegendY, m.pszText);
        fx += 18 + TextWidth(m.pszText) + 24;
    }
    s += "</svg>\n";
    return s;
}

}  // namespace replay
