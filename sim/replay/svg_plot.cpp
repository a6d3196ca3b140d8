#include "svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace replay {

namespace {

const double kWidth = 960, kHeight = 540;
const double kLeft = 80, kRight = 90, kTop = 56, kBottom = 64;

std::string Num(double f) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%.1f", f);
    return sz;
}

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

std::string Clock(int nSeconds) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60);
    return sz;
}

std::string Count(double f) {
    char sz[32];
    if (f >= 1e6)
        std::snprintf(sz, sizeof(sz), "%.3gM", f / 1e6);
    else if (f >= 1e4)
        std::snprintf(sz, sizeof(sz), "%.3gk", f / 1e3);
    else
        std::snprintf(sz, sizeof(sz), "%.0f", f);
    return sz;
}

std::string Percent(double f) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%g", f);
    return sz;
}

// A round step that cuts fSpan into about nParts pieces: 1, 2 or 5 times a power of ten.
double NiceStep(double fSpan, int nParts) {
    if (!(fSpan > 0)) return 1;
    double fRaw = fSpan / nParts;
    double fPower = std::pow(10.0, std::floor(std::log10(fRaw)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * fPower >= fRaw) return f * fPower;
    return 10 * fPower;
}

}  // namespace

std::string RenderVolumePlot(const PlotData& data) {
    const std::vector<PlotPoint>& arr = data.m_arrPoints;
    int nFirst = arr.empty() ? 0 : arr.front().m_nSeconds;
    int nLast = nFirst;
    double fMaxMarket = 0, fMaxSent = 0;
    for (const PlotPoint& p : arr) {
        nFirst = std::min(nFirst, p.m_nSeconds);
        nLast = std::max(nLast, p.m_nSeconds);
        fMaxMarket = std::max(fMaxMarket, p.m_fMarket);
        fMaxSent = std::max(fMaxSent, p.m_fSent);
    }
    if (nLast <= nFirst) nLast = nFirst + 60;
    // Lots on the left axis: what was sent, the target, the order's total.
    double fLotsTop = std::max({data.m_fTotalLots, fMaxSent, 1.0}) * 1.15;
    double fMarketTop = std::max(fMaxMarket, 1.0) * 1.05;

    const double fPlotW = kWidth - kLeft - kRight, fPlotH = kHeight - kTop - kBottom;
    auto x = [&](int n) { return kLeft + fPlotW * (n - nFirst) / double(nLast - nFirst); };
    auto yLots = [&](double f) { return kTop + fPlotH * (1 - f / fLotsTop); };
    auto yMarket = [&](double f) { return kTop + fPlotH * (1 - f / fMarketTop); };

    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
         "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + Num(kLeft) + "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" + Escape(data.m_strTitle) +
         "</text>\n";
    s += "<defs><clipPath id=\"plot\"><rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(fPlotW) +
         "\" height=\"" + Num(fPlotH) + "\"/></clipPath></defs>\n";

    // Grid and axes.
    s += "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
    double fLotStep = NiceStep(fLotsTop, 6);
    // Counted in whole steps: a sum of steps would drift from the round values.
    for (int i = 0; i * fLotStep <= fLotsTop; ++i) {
        const double f = i * fLotStep;
        s += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(yLots(f)) + "\" x2=\"" + Num(kLeft + fPlotW) + "\" y2=\"" +
             Num(yLots(f)) + "\"/>\n";
    }
    s += "</g>\n<g fill=\"#333333\">\n";
    for (int i = 0; i * fLotStep <= fLotsTop; ++i) {
        const double f = i * fLotStep;
        s += "<text x=\"" + Num(kLeft - 8) + "\" y=\"" + Num(yLots(f) + 4) + "\" text-anchor=\"end\">" + Count(f) +
             "</text>\n";
    }
    double fMarketStep = NiceStep(fMarketTop, 6);
    for (int i = 0; i * fMarketStep <= fMarketTop; ++i) {
        const double f = i * fMarketStep;
        s += "<text x=\"" + Num(kLeft + fPlotW + 8) + "\" y=\"" + Num(yMarket(f) + 4) + "\" fill=\"#888888\">" +
             Count(f) + "</text>\n";
    }
    int nTimeStep = static_cast<int>(NiceStep(nLast - nFirst, 8));
    for (int n : {60, 300, 600, 900, 1800, 3600, 7200})
        if (n >= nTimeStep) {
            nTimeStep = n;
            break;
        }
    if (nTimeStep < 1) nTimeStep = 1;
    for (int n = (nFirst + nTimeStep - 1) / nTimeStep * nTimeStep; n <= nLast; n += nTimeStep)
        s += "<text x=\"" + Num(x(n)) + "\" y=\"" + Num(kTop + fPlotH + 18) + "\" text-anchor=\"middle\">" + Clock(n) +
             "</text>\n";
    s += "<text x=\"" + Num(kLeft - 60) + "\" y=\"" + Num(kTop - 12) + "\">lots</text>\n";
    s += "<text x=\"" + Num(kLeft + fPlotW + 8) + "\" y=\"" + Num(kTop - 12) +
         "\" fill=\"#888888\">market volume since arming</text>\n";
    s += "</g>\n";
    s += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(fPlotW) + "\" height=\"" +
         Num(fPlotH) + "\" fill=\"none\" stroke=\"#555555\"/>\n";

    // Curves: at most one point per half pixel for the market and the target.
    std::string strMarket, strTarget, strSent;
    double fLastX = -1;
    double fSentY = yLots(0);
    double fLastSentX = 0;
    for (size_t i = 0; i < arr.size(); ++i) {
        double fx = x(arr[i].m_nSeconds);
        bool bKeep = i == 0 || i + 1 == arr.size() || fx - fLastX >= 0.5;
        if (bKeep) {
            strMarket += Num(fx) + "," + Num(yMarket(arr[i].m_fMarket)) + " ";
            strTarget += Num(fx) + "," + Num(yLots(arr[i].m_fMarket * data.m_fPercent / 100.0)) + " ";
            fLastX = fx;
        }
        // The sent curve climbs in steps; steps closer than half a pixel are drawn as one.
        double fy = yLots(arr[i].m_fSent);
        if (i == 0) {
            strSent += Num(fx) + "," + Num(fSentY) + " ";
            fLastSentX = fx;
        }
        if (fy != fSentY && (fx - fLastSentX >= 0.5 || i + 1 == arr.size() || fLastSentX == fx)) {
            strSent += Num(fx) + "," + Num(fSentY) + " " + Num(fx) + "," + Num(fy) + " ";
            fSentY = fy;
            fLastSentX = fx;
        }
        if (i + 1 == arr.size()) strSent += Num(fx) + "," + Num(fSentY) + " ";
    }
    s += "<g clip-path=\"url(#plot)\" fill=\"none\">\n";
    s += "<line x1=\"" + Num(kLeft) + "\" y1=\"" + Num(yLots(data.m_fTotalLots)) + "\" x2=\"" + Num(kLeft + fPlotW) +
         "\" y2=\"" + Num(yLots(data.m_fTotalLots)) + "\" stroke=\"#999999\" stroke-dasharray=\"2,4\"/>\n";
    s += "<polyline points=\"" + strMarket + "\" stroke=\"#b0b0b0\" stroke-width=\"1.5\"/>\n";
    s += "<polyline points=\"" + strTarget + "\" stroke=\"#e08a00\" stroke-width=\"1.5\" stroke-dasharray=\"6,4\"/>\n";
    s += "<polyline points=\"" + strSent + "\" stroke=\"#1f5fbf\" stroke-width=\"2.5\"/>\n";
    s += "</g>\n";

    // Legend.
    double fLegendY = kHeight - 20;
    struct Item {
        const char* pszColor;
        const char* pszDash;
        std::string strText;
    };
    const Item arrItems[] = {
        {"#1f5fbf", "", "lots sent"},
        {"#e08a00", "6,4", "target: " + Percent(data.m_fPercent) + " % of the market volume"},
        {"#b0b0b0", "", "market volume since arming (right axis)"},
        {"#999999", "2,4", "order total " + Count(data.m_fTotalLots) + " lots"},
    };
    double fx = kLeft;
    for (const Item& item : arrItems) {
        s += "<line x1=\"" + Num(fx) + "\" y1=\"" + Num(fLegendY - 4) + "\" x2=\"" + Num(fx + 24) + "\" y2=\"" +
             Num(fLegendY - 4) + "\" stroke=\"" + item.pszColor + "\" stroke-width=\"2.5\"" +
             (*item.pszDash ? std::string(" stroke-dasharray=\"") + item.pszDash + "\"" : std::string()) + "/>\n";
        s += "<text x=\"" + Num(fx + 30) + "\" y=\"" + Num(fLegendY) + "\">" + Escape(item.strText) + "</text>\n";
        fx += 30 + 6.0 * static_cast<double>(item.strText.size()) + 18;
    }
    s += "</svg>\n";
    return s;
}

}  // namespace replay
