// A child order made with its texts in its own block: the settings' eight
// texts and the trigger id, one allocation in place of one a text.
#pragma once

#include "host/order.h"
#include "host/trade_data.h"

// The order, its texts copies of the settings' and of strTriggerID; its other
// fields as a new order has them. Ended as every order is (DeleteOrder).
// nullptr without memory.
CVoreviOrder* NewOrderWithTexts(const TradeData& d, const CString& strTriggerID) noexcept;
