// One child order of a task, the record the host's order panel receives.
#pragma once

#include "platform/afx.h"

class CVoreviOrder final {
public:
    CVoreviOrder() = default;
    // The record's one operation: the (deleting) destructor, in one slot.
    virtual void* DeletingDestructor(unsigned int nFlags);

    // The fields start at offset 8 under either compiler's rules: Microsoft's
    // pads the table pointer to the record's 8-byte alignment by itself, GCC's
    // places the first field right behind it unless it is aligned so. The
    // word at 4 is padding that the task never writes.
    alignas(8) int m_eType = 99;
    int m_eTT = 999;
    int m_eBS = 'N';
    int m_eBS1 = 'N';
    int m_eBS2 = 'N';
    int m_eOT = 0;
    int m_ePT = 0;
    int m_eOffset = 5;
    int m_eCond = ' ';
    CString m_strAccSSID;
    CString m_strTradeID;
    CString m_strAccUI;
    CString m_strTradeKEY;
    CString m_strProdID;
    CString m_strProdName;
    CString m_strProdID2;
    CString m_strProdName2;
    int m_nQty = 0;         // lots
    INT64 m_tSendTime = 0;  // due from this moment (seconds since 1970 UTC)
    double m_fPrice = 0.0;
    CString m_strTriggerID;

    ~CVoreviOrder() = default;
};

// Destroys an order through its table, as the host would.
inline void DeleteOrder(CVoreviOrder* p) {
    if (p) p->DeletingDestructor(1);
}

inline void* CVoreviOrder::DeletingDestructor(unsigned int nFlags) {
    this->~CVoreviOrder();
    if (nFlags & 1) ::operator delete(this);
    // The address itself comes back, as a deleting destructor gives it; nothing reads through it.
    return this;  // NOLINT(clang-analyzer-cplusplus.NewDelete)
}
