// Field-by-field checks of the records an order passes through: the host's
// order settings (the request, and the task's copy of it), the child order
// the task fills from them, and the copy of that order the simulated panel
// keeps. Each mismatch names its field. The records share their field names,
// so one list of fields serves every pair.
#pragma once

#include <gtest/gtest.h>

#include "host/order_fields.h"
#include "host/trade_data.h"

// The lists of fields are the plug-in's own (host/order_fields.h).
#define POV_EXPECT_SAME_FIELD(field) EXPECT_EQ(got.field, expected.field) << #field;

namespace pov_test {

// Every field of two settings records alike.
inline void ExpectSameSettings(const TradeData& got, const TradeData& expected) {
    POV_ORDER_SETTING_FIELDS(POV_EXPECT_SAME_FIELD)
    POV_SETTINGS_ONLY_FIELDS(POV_EXPECT_SAME_FIELD)
}

// The fields of an order (or of a copy of one) that come from the settings.
template <class Order>
void ExpectOrderOfSettings(const Order& got, const TradeData& expected) {
    POV_ORDER_SETTING_FIELDS(POV_EXPECT_SAME_FIELD)
}

// Every field of two orders alike: an order and a copy of it.
template <class Got, class Expected>
void ExpectSameOrder(const Got& got, const Expected& expected) {
    POV_ORDER_SETTING_FIELDS(POV_EXPECT_SAME_FIELD)
    POV_ORDER_ONLY_FIELDS(POV_EXPECT_SAME_FIELD)
}

}  // namespace pov_test

#undef POV_EXPECT_SAME_FIELD
