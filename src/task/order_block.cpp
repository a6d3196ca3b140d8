#include "task/order_block.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "host/order_fields.h"

namespace {

// The texts an order carries from the settings, in the order's layout.
struct CTextField {
    CString CVoreviOrder::*pOrderField;
    const CString TradeData::*pSetting;
};
constexpr CTextField kSettingTexts[] = {
#define POV_TEXT_FIELD(field) {&CVoreviOrder::field, &TradeData::field},
    POV_ORDER_TEXT_FIELDS(POV_TEXT_FIELD)
#undef POV_TEXT_FIELD
};

static_assert(sizeof kSettingTexts / sizeof kSettingTexts[0] == 8, "the image holds each of the eight texts");

// Texts longer than this together (no real setting is) get blocks of their
// own, as texts assigned one by one do.
constexpr size_t kMaxRoom = 4096;

// The order's texts start behind it, aligned as a text's header.
constexpr size_t kOrderBytes = (sizeof(CVoreviOrder) + alignof(int) - 1) / alignof(int) * alignof(int);

// The room the settings' eight texts take behind an order.
size_t SettingTextBytes(const TradeData& d) noexcept {
    size_t nBytes = 0;
    for (const CTextField& f : kSettingTexts) nBytes += CTextRoom::BytesFor((d.*f.pSetting).GetLength());
    return nBytes;
}

}  // namespace

void CopySettingTexts(const TradeData& d, CVoreviOrder* pOrder) {
    for (const CTextField& f : kSettingTexts) pOrder->*f.pOrderField = d.*f.pSetting;
}

void COrderTextImage::Forget() noexcept {
    ::operator delete(m_pBytes);
    m_pBytes = nullptr;
    m_nBytes = 0;
    m_bMade = false;
    m_bTooLong = false;
}

bool COrderTextImage::Make(const TradeData& d, unsigned long long nGeneration) noexcept {
    Forget();
    m_nGeneration = nGeneration;
    const size_t nBytes = SettingTextBytes(d);
    if (nBytes > kMaxRoom) {
        m_bTooLong = true;
        m_bMade = true;
        return true;
    }
    for (int& nAt : m_arrAt) nAt = -1;
    if (nBytes > 0) {
        // Room for every text that is not empty (an empty one takes none).
        m_pBytes = static_cast<char*>(::operator new(nBytes, std::nothrow));
        if (m_pBytes == nullptr) return false;
        size_t nAt = 0;
        for (int i = 0; i < kTexts; ++i) {
            const size_t nText = CTextRoom::Write(d.*kSettingTexts[i].pSetting, m_pBytes + nAt);
            if (nText > 0) m_arrAt[i] = static_cast<int>(nAt);
            nAt += nText;
        }
    }
    m_nBytes = nBytes;
    m_bMade = true;
    return true;
}

CVoreviOrder* NewOrderWithTexts(const TradeData& d, unsigned long long nGeneration, const CString& strTriggerID,
                                COrderTextImage& image) noexcept {
    // Without memory for the image, each order places the texts itself.
    const bool bImage = (image.IsMadeFor(nGeneration) || image.Make(d, nGeneration)) && !image.m_bTooLong;
    const size_t nRoom =
        CTextRoom::BytesFor(strTriggerID.GetLength()) + (bImage ? image.m_nBytes : SettingTextBytes(d));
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
    // Default-initialised: every field has its initialiser, and the block
    // is not zeroed first (value-initialisation would write it twice).
    CVoreviOrder* pOrder = new (pBlock) CVoreviOrder;
    char* pNext = static_cast<char*>(pBlock) + kOrderBytes;
    if (bImage) {
        // The image whole, and each text pointed at its copy.
        if (image.m_nBytes > 0) std::memcpy(pNext, image.m_pBytes, image.m_nBytes);
        for (int i = 0; i < COrderTextImage::kTexts; ++i)
            if (image.m_arrAt[i] >= 0)
                CTextRoom::Point(pOrder->*kSettingTexts[i].pOrderField, pNext + image.m_arrAt[i]);
        pNext += image.m_nBytes;
    } else {
        for (const CTextField& f : kSettingTexts)
            pNext += CTextRoom::Place(pOrder->*f.pOrderField, d.*f.pSetting, pNext);
    }
    CTextRoom::Place(pOrder->m_strTriggerID, strTriggerID, pNext);
    return pOrder;
}
