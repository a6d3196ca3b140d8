/*
 * Loads a product's ticks whole, then hands them out one at a time through a record maker set up
 * for that product.
 */
#include "sim/hostapp/tick_player.h"

#include <iostream>

#include "replay_ticks.h"

bool CTickPlayer::Load(const std::string& strPath, const std::string& strProduct, std::string* pError) {
    CTickRecordMaker maker;
    std::string strError;
    if (!maker.SetProduct(strProduct, &strError)) {
        if (pError) *pError = strProduct + ": " + strError;
        return false;
    }
    replay::ReplayTicks ticks;
    if (!replay::ReadReplayTicks(strPath, std::cin, maker.PriceDecimals(), ticks, pError)) return false;
    if (ticks.m_arrTicks.empty()) {
        if (pError) *pError = ticks.m_strSource + ": no ticks after the header line";
        return false;
    }
    // Members change only after the checks that return false, so a refused load keeps the old
    // ticks, position and maker together.
    m_arrTicks.swap(ticks.m_arrTicks);
    m_nNext = 0;
    m_strSource = ticks.m_strSource;
    m_strProduct = strProduct;
    m_arrWarnings = ticks.m_arrWarnings;
    m_maker = maker;
    return true;
}

const QuoteRecord* CTickPlayer::Next() {
    if (AtEnd()) return nullptr;
    return m_maker.Make(m_arrTicks[m_nNext++]);
}
