#include "sim/hostapp/tick_player.h"

#include "tick_file.h"

bool CTickPlayer::Load(std::istream& in, const std::string& strSource, const std::string& strProduct,
                       std::string* pError) {
    CTickRecordMaker maker;
    std::string strError;
    if (!maker.SetProduct(strProduct, &strError)) {
        if (pError) *pError = strProduct + ": " + strError;
        return false;
    }
    std::vector<replay::TickRow> arrRows;
    if (!replay::ReadTickFile(in, arrRows, &strError)) {
        if (pError) *pError = strError;
        return false;
    }
    if (arrRows.empty()) {
        if (pError) *pError = "no ticks after the header line";
        return false;
    }
    std::vector<TickValues> arrTicks;
    arrTicks.reserve(arrRows.size());
    for (const replay::TickRow& row : arrRows) {
        TickValues v;
        v.m_nType = row.m_nType;
        v.m_nTime = row.m_nTime;
        v.m_nLast = row.m_nLast;
        v.m_nVolume = row.m_nVolume;
        v.m_nState = row.m_nState;
        if (!replay::ScaleDecimal(row.m_strPrice, maker.PriceDecimals(), v.m_nPrice)) {
            if (pError)
                *pError = "line " + std::to_string(row.m_nLine) + ": price '" + row.m_strPrice +
                          "' does not fit the prices of " + strProduct;
            return false;
        }
        arrTicks.push_back(v);
    }
    m_arrTicks.swap(arrTicks);
    m_nNext = 0;
    m_strSource = strSource;
    m_strProduct = strProduct;
    m_maker = maker;
    return true;
}

const QuoteRecord* CTickPlayer::Next() {
    if (AtEnd()) return nullptr;
    return m_maker.Make(m_arrTicks[m_nNext++]);
}
