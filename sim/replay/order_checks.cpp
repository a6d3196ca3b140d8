/*
 * Holds the typed quantity and limit price against the product's lot unit and tick tables, and the
 * limit against the day's ticks. The two checks return false for an order to refuse and write the
 * reason if pError is not null; the warning adds at most one line to the caller's list and refuses
 * nothing. The product must be filled in beforehand, because its lot unit is a divisor and its
 * decimals scale the prices.
 */
#include "order_checks.h"

#include <cmath>
#include <cstdio>

#include "execution_summary.h"
#include "number_text.h"
#include "replay_output.h"
#include "sim/libs/market_data_set.h"

namespace replay {

namespace {

// 10^nDecimals multiplied out.
double Scale(int nDecimals) {
    double f = 1;
    for (int i = 0; i < nDecimals; ++i) f *= 10;
    return f;
}

std::string LotsAndUnits(long long nUnits, int nLotUnit) {
    return GroupedNumber(nUnits) + " (" + Counted(nUnits / nLotUnit, "lot", "lots") + ")";
}

}  // namespace

bool CheckWholeLots(const ReplayOptions& o, const ReplayProduct& product, std::string* pError) {
    const long long nUnit = product.m_nLotUnit;
    // Under one lot the whole quantity below would be 0, which is no order to suggest, so this
    // case has its own message.
    if (o.m_nQty / nUnit < 1) {
        if (pError)
            *pError = "--qty " + GroupedNumber(o.m_nQty) + " is less than one lot of " + o.m_strProduct + " (" +
                      GroupedNumber(nUnit) + " units)";
        return false;
    }
    if (o.m_nQty % nUnit == 0) return true;
    // Integer division drops the remainder: 2,305 units at 1,000 a lot give 2,000, and the message
    // offers 2,000 (2 lots) or 3,000 (3 lots).
    const long long nBelow = o.m_nQty / nUnit * nUnit;
    if (pError)
        *pError = "--qty " + GroupedNumber(o.m_nQty) + " is not a whole number of lots of " + o.m_strProduct + " (" +
                  GroupedNumber(nUnit) + " units a lot): " + LotsAndUnits(nBelow, product.m_nLotUnit) + " or " +
                  LotsAndUnits(nBelow + nUnit, product.m_nLotUnit);
    return false;
}

bool CheckPriceOnGrid(const ReplayOptions& o, const ReplayProduct& product, std::string* pError) {
    if (o.m_ePrice != PRICE_FIXED) return true;
    const char* pszCode = product.m_strCode.c_str();
    const double fScale = Scale(product.m_nDecimals);
    // The price counted in its last decimal: 181.50 with 2 decimals is 18150. The 1e-6 margins
    // below absorb binary rounding in this product.
    const double fUnits = o.m_fPrice * fScale;
    // A price with no more decimals than the product's, and that the tick
    // tables step back to from the grid price below it, lies on the grid.
    const double fWhole = std::floor(fUnits + 1e-6);
    // 181.505 gives 18150.5, half a unit from a whole number, and fails here even if 181.50 is on
    // the grid.
    const bool bDecimals = std::fabs(fUnits - std::round(fUnits)) < 1e-6;
    const double fAtDecimals = fWhole / fScale;
    const double fDown = StepTickFromTables(pszCode, false, fAtDecimals);
    const bool bAtDecimalsOnGrid = std::fabs(StepTickFromTables(pszCode, true, fDown) - fAtDecimals) * fScale < 1e-6;
    if (bDecimals && bAtDecimalsOnGrid) return true;
    // If the price cut to the product's decimals is on the grid, it is itself the lower neighbour;
    // otherwise the step down supplies it.
    const double fBelow = bAtDecimalsOnGrid ? fAtDecimals : fDown;
    const double fAbove = StepTickFromTables(pszCode, true, fBelow);
    if (pError)
        *pError = "--price " + o.m_strPrice + " is not on the tick grid of " + o.m_strProduct +
                  ": the nearest prices on it are " + PriceWithDecimals(fBelow, product.m_nDecimals) + " and " +
                  PriceWithDecimals(fAbove, product.m_nDecimals);
    return false;
}

void WarnPriceFarFromMarket(const ReplayOptions& o, const ReplayProduct& product,
                            const std::vector<TickValues>& arrTicks, std::vector<std::string>& arrWarnings) {
    if (o.m_ePrice != PRICE_FIXED) return;
    for (const TickValues& v : arrTicks) {
        // The first record that passes this filter settles the matter: each path after it returns.
        if (v.m_nType == 0 || !InTradingSession(product.m_arrSessions, v.m_nTime)) continue;
        const double fFirst = v.m_nPrice / Scale(product.m_nDecimals);
        if (!(fFirst > 0)) return;
        // Signed, so the message can say which side: a limit of 112 against a first trade of 100
        // gives 12.0 above, 88 gives 12.0 below.
        const double fPercent = (o.m_fPrice - fFirst) / fFirst * 100.0;
        if (std::fabs(fPercent) <= kDailyBandPercent) return;
        char szPercent[32];
        std::snprintf(szPercent, sizeof(szPercent), "%.1f", std::fabs(fPercent));
        arrWarnings.push_back("--price " + PriceWithDecimals(o.m_fPrice, product.m_nDecimals) + " lies " + szPercent +
                              " % " + (fPercent > 0 ? "above" : "below") + " the first trade in session (" +
                              PriceWithDecimals(fFirst, product.m_nDecimals) + " at " + ClockText(v.m_nTime) +
                              "), more than a daily band of " + std::to_string(static_cast<int>(kDailyBandPercent)) +
                              " %");
        return;
    }
}

}  // namespace replay
