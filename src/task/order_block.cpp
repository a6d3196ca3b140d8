#include "task/order_block.h"

#include <cstddef>
#include <new>

namespace {

// The texts an order carries from the settings, in the order's layout.
struct CTextField {
    CString CVoreviOrder::*pOrderField;
    const CString TradeData::*pSetting;
};
constexpr CTextField kSettingTexts[] = {
    {&CVoreviOrder::m_strAccSSID, &TradeData::m_strAccSSID},
    {&CVoreviOrder::m_strTradeID, &TradeData::m_strTradeID},
    {&CVoreviOrder::m_strAccUI, &TradeData::m_strAccUI},
    {&CVoreviOrder::m_strTradeKEY, &TradeData::m_strTradeKEY},
    {&CVoreviOrder::m_strProdID, &TradeData::m_strProdID},
    {&CVoreviOrder::m_strProdName, &TradeData::m_strProdName},
    {&CVoreviOrder::m_strProdID2, &TradeData::m_strProdID2},
    {&CVoreviOrder::m_strProdName2, &TradeData::m_strProdName2},
};

// Texts longer than this together (no real setting is) get blocks of their
// own, as texts assigned one by one do.
constexpr size_t kMaxRoom = 4096;

// The order's texts start behind it, aligned as a text's header.
constexpr size_t kOrderBytes = (sizeof(CVoreviOrder) + alignof(int) - 1) / alignof(int) * alignof(int);

}  // namespace

void CopySettingTexts(const TradeData& d, CVoreviOrder* pOrder) {
    for (const CTextField& f : kSettingTexts) pOrder->*f.pOrderField = d.*f.pSetting;
}

CVoreviOrder* NewOrderWithTexts(const TradeData& d, const CString& strTriggerID) noexcept {
    size_t nRoom = CTextRoom::BytesFor(strTriggerID.GetLength());
    for (const CTextField& f : kSettingTexts) nRoom += CTextRoom::BytesFor((d.*f.pSetting).GetLength());
    if (nRoom > kMaxRoom) {
        CVoreviOrder* pOrder = new (std::nothrow) CVoreviOrder();
        if (pOrder == nullptr) return nullptr;
        try {
            CopySettingTexts(d, pOrder);
            pOrder->m_strTriggerID = strTriggerID;
        } catch (...) {
            DeleteOrder(pOrder);
            return nullptr;
        }
        return pOrder;
    }
    // One block from the heap the order's own deletion gives it back to.
    void* pBlock = ::operator new(kOrderBytes + nRoom, std::nothrow);
    if (pBlock == nullptr) return nullptr;
    CVoreviOrder* pOrder = new (pBlock) CVoreviOrder();
    char* pNext = static_cast<char*>(pBlock) + kOrderBytes;
    for (const CTextField& f : kSettingTexts) pNext += CTextRoom::Place(pOrder->*f.pOrderField, d.*f.pSetting, pNext);
    CTextRoom::Place(pOrder->m_strTriggerID, strTriggerID, pNext);
    return pOrder;
}
