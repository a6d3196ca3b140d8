// The one list of the fields an order's settings hand to its child orders,
// and of the settings' and the orders' own fields beyond them. Every copy
// between the records (the task's copy of the settings, a child order filled
// from them, the host's copy of a child order) is written from these lists,
// so a field added to a record is added here once and reaches every copy.
// Each list calls X(field) for each field, in the records' order.
#pragma once

// The numbers a child order takes from the settings. The chase mode
// (m_eWPT) is not among them: it is resolved into the order's price.
#define POV_ORDER_NUMBER_FIELDS(X) \
    X(m_eType)                     \
    X(m_eTT)                       \
    X(m_eBS)                       \
    X(m_eBS1)                      \
    X(m_eBS2)                      \
    X(m_eOT)                       \
    X(m_ePT)                       \
    X(m_eOffset)                   \
    X(m_eCond)

// The eight texts a child order takes from the settings.
#define POV_ORDER_TEXT_FIELDS(X) \
    X(m_strAccSSID)              \
    X(m_strTradeID)              \
    X(m_strAccUI)                \
    X(m_strTradeKEY)             \
    X(m_strProdID)               \
    X(m_strProdName)             \
    X(m_strProdID2)              \
    X(m_strProdName2)

// Everything a child order takes from the settings.
#define POV_ORDER_SETTING_FIELDS(X) \
    POV_ORDER_NUMBER_FIELDS(X)      \
    POV_ORDER_TEXT_FIELDS(X)

// The settings' own fields beyond those.
#define POV_SETTINGS_ONLY_FIELDS(X) \
    X(m_eWPT)                       \
    X(m_nVol)                       \
    X(m_nVolDivide)                 \
    X(m_nInterval)                  \
    X(m_fPrice)                     \
    X(m_nSpread)

// Every field of the settings.
#define POV_SETTINGS_FIELDS(X)  \
    POV_ORDER_SETTING_FIELDS(X) \
    POV_SETTINGS_ONLY_FIELDS(X)

// The order's own fields beyond those it takes from the settings.
#define POV_ORDER_ONLY_FIELDS(X) \
    X(m_nQty)                    \
    X(m_tSendTime)               \
    X(m_fPrice)                  \
    X(m_strTriggerID)

// Every field of a child order.
#define POV_ORDER_FIELDS(X)     \
    POV_ORDER_SETTING_FIELDS(X) \
    POV_ORDER_ONLY_FIELDS(X)
