// The simulated host's contract information: lot unit and unit word by
// product kind. Stocks (kinds 0, 4, 5) trade in lots of 1000 shares, "張";
// futures and options (kinds 1, 2, 3, 6) in single contracts, "口".
#pragma once

#include "host/host_services.h"

// The unit words in CP950.
extern const char* const SIM_UNIT_WORD_STOCK;     // 張
extern const char* const SIM_UNIT_WORD_CONTRACT;  // 口

class CSimContractInfo final : public IdaContractInfo {
public:
    CSimContractInfo() = default;
    CSimContractInfo(const CSimContractInfo&) = delete;
    CSimContractInfo& operator=(const CSimContractInfo&) = delete;
    ~CSimContractInfo() = default;

    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    int GetLotUnit(int eType, int eTT, CString strProdID) override;  // 4
    void Reserved5() override {}
    void Reserved6() override {}
    CString GetUnitName(int eType, int eTT, CString strProdID, int nZero) override;  // 7

    // The lot unit of every product kind, whatever it is (0 and negative
    // included), until ClearOverride.
    void SetLotUnitOverride(int nUnit) {
        m_bOverride = true;
        m_nOverride = nUnit;
    }
    void ClearOverride() { m_bOverride = false; }
    // Whether the product texts passed are kept (m_strLastProdID); a
    // benchmark's host keeps none, so that it times the task's work.
    void SetKeepProduct(bool bKeep) { m_bKeepProduct = bKeep; }

    // The lot unit and unit word of a kind without the override.
    static int LotUnitOfKind(int eType);
    static const char* UnitWordOfKind(int eType);

    // What the last calls passed, and how many there were.
    int m_nLotUnitCalls = 0;
    int m_nUnitNameCalls = 0;
    int m_nLastType = 0;
    int m_nLastTT = 0;
    CString m_strLastProdID;
    int m_nLastZero = 0;

private:
    bool m_bOverride = false;
    int m_nOverride = 1;
    bool m_bKeepProduct = true;
};
