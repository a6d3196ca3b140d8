/*
 * Answers lot unit and unit word from the product kind alone; the other arguments are only
 * recorded for the caller to inspect.
 */
#include "sim/host/sim_contract_info.h"

const char* const SIM_UNIT_WORD_STOCK = "\xb1\x69";
const char* const SIM_UNIT_WORD_CONTRACT = "\xa4\x66";

int CSimContractInfo::LotUnitOfKind(int eType) {
    switch (eType) {
        case 0:
        case 4:
        case 5:
            return 1000;
        // An unlisted kind such as 7 still gets unit 1, although its unit word is empty.
        default:
            return 1;
    }
}

const char* CSimContractInfo::UnitWordOfKind(int eType) {
    switch (eType) {
        case 0:
        case 4:
        case 5:
            return SIM_UNIT_WORD_STOCK;
        case 1:
        case 2:
        case 3:
        case 6:
            return SIM_UNIT_WORD_CONTRACT;
        default:
            return "";
    }
}

int CSimContractInfo::GetLotUnit(int eType, int eTT, CString strProdID) {
    ++m_nLotUnitCalls;
    m_nLastType = eType;
    m_nLastTT = eTT;
    // With keeping off, the text of an earlier call stays in place.
    if (m_bKeepProduct) m_strLastProdID = strProdID;
    // The override changes the lot unit only; GetUnitName keeps following the kind.
    return m_bOverride ? m_nOverride : LotUnitOfKind(eType);
}

CString CSimContractInfo::GetUnitName(int eType, int eTT, CString strProdID, int nZero) {
    ++m_nUnitNameCalls;
    m_nLastType = eType;
    m_nLastTT = eTT;
    if (m_bKeepProduct) m_strLastProdID = strProdID;
    m_nLastZero = nZero;
    return CString(UnitWordOfKind(eType));
}
