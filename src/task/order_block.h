// A child order's texts from the settings: a sliced order made with them in
// its own block (the settings' eight texts and the trigger id, one allocation
// in place of one a text), and the same eight texts copied into an order.
#pragma once

#include <cstddef>

#include "host/order.h"
#include "host/trade_data.h"

// The settings' eight texts laid out as they lie behind a sliced order,
// made once for the settings a task has: each order copies them whole
// instead of text by text. It notes the generation of the settings it was
// made from, and an order from settings of another generation makes it
// again first.
class COrderTextImage {
public:
    COrderTextImage() noexcept = default;
    ~COrderTextImage() { Forget(); }
    COrderTextImage(const COrderTextImage&) = delete;
    COrderTextImage& operator=(const COrderTextImage&) = delete;

    void Forget() noexcept;

private:
    friend CVoreviOrder* NewOrderWithTexts(const TradeData& d, unsigned long long nGeneration,
                                           const CString& strTriggerID, COrderTextImage& image) noexcept;
    static constexpr int kTexts = 8;
    // Made for d's texts, of generation nGeneration; false without memory
    // (nothing made).
    bool Make(const TradeData& d, unsigned long long nGeneration) noexcept;
    // Whether the image is made, for settings of generation nGeneration.
    bool IsMadeFor(unsigned long long nGeneration) const noexcept { return m_bMade && m_nGeneration == nGeneration; }

    bool m_bMade = false;
    unsigned long long m_nGeneration = 0;
    bool m_bTooLong = false;   // the texts take more room than an order's block has for them
    char* m_pBytes = nullptr;  // nullptr when every text is empty
    size_t m_nBytes = 0;
    int m_arrAt[kTexts] = {};  // where each text's bytes start; -1: the empty text
};

// The order, its texts copies of the settings' d, whose generation is
// nGeneration (from the image, made first when it is of another generation),
// and of strTriggerID; its other fields as a new order has them. Ended as
// every order is (DeleteOrder). nullptr without memory.
CVoreviOrder* NewOrderWithTexts(const TradeData& d, unsigned long long nGeneration, const CString& strTriggerID,
                                COrderTextImage& image) noexcept;
// The settings' eight texts an order carries, assigned to pOrder's own
// (each a block of its own; throws without memory).
void CopySettingTexts(const TradeData& d, CVoreviOrder* pOrder);
