// The simulated host's order panel: keeps a copy of every order handed over
// (the task deletes the originals when SubmitOrders returns), or only counts
// them, and answers the panel colours.
#pragma once

#include <functional>
#include <vector>

#include "host/host_services.h"
#include "host/order.h"

// A copy of one submitted order: every field of the record (the word at
// offset 4, which nobody writes, aside).
struct SimSubmittedOrder {
    bool bNull = false;  // the batch held a null pointer here
    int m_eType = 0;
    int m_eTT = 0;
    int m_eBS = 0;
    int m_eBS1 = 0;
    int m_eBS2 = 0;
    int m_eOT = 0;
    int m_ePT = 0;
    int m_eOffset = 0;
    int m_eCond = 0;
    CString m_strAccSSID;
    CString m_strTradeID;
    CString m_strAccUI;
    CString m_strTradeKEY;
    CString m_strProdID;
    CString m_strProdName;
    CString m_strProdID2;
    CString m_strProdName2;
    int m_nQty = 0;
    INT64 m_tSendTime = 0;
    double m_fPrice = 0.0;
    CString m_strTriggerID;
};

typedef std::vector<SimSubmittedOrder> SimOrderBatch;

// The panel background's colour index and its default colour.
constexpr int SIM_COLOR_PANEL_BACKGROUND = 4;
constexpr int SIM_COLOR_COUNT = 32;

class CSimOrderPanel final : public IdaOrderPanel {
public:
    CSimOrderPanel();
    CSimOrderPanel(const CSimOrderPanel&) = delete;
    CSimOrderPanel& operator=(const CSimOrderPanel&) = delete;
    ~CSimOrderPanel() = default;

    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    COLORREF GetColor(int nIndex) override;  // 4
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved7() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    void Reserved19() override {}
    void Reserved20() override {}
    void Reserved21() override {}
    void Reserved22() override {}
    void SubmitOrders(CVoreviOrderArray* pOrders) override;  // 23

    // Colours 0 to SIM_COLOR_COUNT - 1; others answer black.
    void SetColor(int nIndex, COLORREF color);
    // Called inside SubmitOrders, before the copies are taken (the orders are alive).
    void SetSubmitHook(std::function<void(CVoreviOrderArray*)> fnHook) { m_fnSubmitHook = std::move(fnHook); }
    // false: orders are counted but not copied, for long runs.
    void SetKeep(bool bKeep) { m_bKeep = bKeep; }

    // Every non-null SubmitOrders call, in order.
    const std::vector<SimOrderBatch>& Batches() const { return m_batches; }
    // All submitted orders, batch after batch.
    std::vector<SimSubmittedOrder> AllOrders() const;
    int SubmitCalls() const { return m_nSubmitCalls; }  // null arrays included
    // Entries of the arrays handed over (null ones included), copied or not.
    long long ReceivedOrders() const { return m_nReceivedOrders; }
    int ColorCalls() const { return m_nColorCalls; }
    void Clear();

    static SimSubmittedOrder CopyOf(const CVoreviOrder& order);

private:
    COLORREF m_arrColors[SIM_COLOR_COUNT];
    std::vector<SimOrderBatch> m_batches;
    std::function<void(CVoreviOrderArray*)> m_fnSubmitHook;
    int m_nSubmitCalls = 0;
    int m_nColorCalls = 0;
    long long m_nReceivedOrders = 0;
    bool m_bKeep = true;
};
