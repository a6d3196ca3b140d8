// The task's own copy of the host's order settings.
#include "plugin/host_boundary.h"
#include "task/pov_task.h"

namespace {

// The trade key is a credential: the log shows only its last four characters.
CString MaskedKey(const CString& strKey) {
    const int nLength = strKey.GetLength();
    // A key of four characters or fewer shows none of them, or the mask would reveal it whole: a
    // 10-character key gives six asterisks and its last four, a 4-character key gives four
    // asterisks.
    const int nShown = nLength > 4 ? 4 : 0;
    return CString('*', nLength - nShown) + strKey.Right(nShown);
}

}  // namespace

int CduVovidOvir_Pelk_POVCheckPrice::CopySettingData(CHostTradeData* pData) {
    // The 0 given to RunHostCall is also what DoCopySettingData returns when a record is missing.
    return RunHostCall<HostCall::TaskCopySettingData>(0, [&] { return DoCopySettingData(pData); });
}

int CduVovidOvir_Pelk_POVCheckPrice::DoCopySettingData(CHostTradeData* pData) {
    if (pData == nullptr || !m_sources.CopySettings(*pData)) return 0;
    const TradeData& d = *Settings();

    // The three groups follow each other with nothing between them.
    if (Log() != nullptr)
        WriteTaskLine(
            1,
            " CduVovidOvir_Pelk_POVCheckPrice::CopySettingData TradeData "
            "m_eType:%d m_eTT:%d m_eBS:%d m_eBS1:%d m_eBS2:%d m_eOT:%d m_ePT:%d m_eWPT:%d m_eOffset:%d m_eCond:%d"
            "m_strAccSSID:%s m_strTradeID:%s m_strAccUI:%s m_strTradeKEY:%s m_strProdID:%s "
            "m_strProdName:%s m_strProdID2:%s m_strProdName2:%s"
            "m_nVol:%d m_nVolDivide:%d m_nInterval:%d m_nSpread:%d m_fPrice:%.4f",
            d.m_eType, d.m_eTT, d.m_eBS, d.m_eBS1, d.m_eBS2, d.m_eOT, d.m_ePT, d.m_eWPT, d.m_eOffset, d.m_eCond,
            d.m_strAccSSID.GetString(), d.m_strTradeID.GetString(), d.m_strAccUI.GetString(),
            MaskedKey(d.m_strTradeKEY).GetString(), d.m_strProdID.GetString(), d.m_strProdName.GetString(),
            d.m_strProdID2.GetString(), d.m_strProdName2.GetString(), d.m_nVol, d.m_nVolDivide, d.m_nInterval,
            d.m_nSpread, d.m_fPrice);
    return 1;
}
