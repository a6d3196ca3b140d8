// A child order's texts from the settings: a sliced order made with them in
// its own block (the settings' eight texts and the trigger id, one allocation
// in place of one a text), and the same eight texts copied into an order.
#pragma once

#include "host/order.h"
#include "host/trade_data.h"

// The order, its texts copies of the settings' and of strTriggerID; its other
// fields as a new order has them. Ended as every order is (DeleteOrder).
// nullptr without memory.
CVoreviOrder* NewOrderWithTexts(const TradeData& d, const CString& strTriggerID) noexcept;
// The settings' eight texts an order carries, assigned to pOrder's own
// (each a block of its own; throws without memory).
void CopySettingTexts(const TradeData& d, CVoreviOrder* pOrder);
