// Field-by-field checks of the records an order passes through: the host's
// order settings (the request, and the task's copy of it), the child order
// the task fills from them, and the copy of that order the simulated panel
// keeps. Each mismatch names its field. The records share their field names,
// so one list of fields serves every pair.
#pragma once

#include <gtest/gtest.h>

#include "host/trade_data.h"

// The fields a child order takes from the order settings.
#define POV_ORDER_SETTING_FIELDS(X) \
    X(m_eType)                      \
    X(m_eTT)                        \
    X(m_eBS)                        \
    X(m_eBS1)                       \
    X(m_eBS2)                       \
    X(m_eOT)                        \
    X(m_ePT)                        \
    X(m_eOffset)                    \
    X(m_eCond)                      \
    X(m_strAccSSID)                 \
    X(m_strTradeID)                 \
    X(m_strAccUI)                   \
    X(m_strTradeKEY)                \
    X(m_strProdID)                  \
    X(m_strProdName)                \
    X(m_strProdID2)                 \
    X(m_strProdName2)

// The settings' own fields beyond those.
#define POV_SETTINGS_ONLY_FIELDS(X) \
    X(m_eWPT)                       \
    X(m_nVol)                       \
    X(m_nVolDivide)                 \
    X(m_nInterval)                  \
    X(m_fPrice)                     \
    X(m_nSpread)

// The order's own fields beyond those.
#define POV_ORDER_ONLY_FIELDS(X) \
    X(m_nQty)                    \
    X(m_tSendTime)               \
    X(m_fPrice)                  \
    X(m_strTriggerID)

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
