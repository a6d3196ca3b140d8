// The host window's controls and where they stand: every place is given at
// 96 DPI and scaled to the window's DPI; the rule's panel gets the extent
// its own layout needs at that DPI. Extra width goes to the right-hand
// column (task list, player, orders), extra height to the orders list.
#pragma once

#include <windows.h>

#include <vector>

enum HostControlId {
    IDC_TICKET_GROUP = 100,
    IDC_PRODUCT_LABEL,
    IDC_PRODUCT,
    IDC_SIDE_LABEL,
    IDC_SIDE,
    IDC_QTY_LABEL,
    IDC_QTY,
    IDC_QTY_UNIT,
    IDC_PRICE_LABEL,
    IDC_PRICE_KIND,
    IDC_PRICE,
    IDC_PRICE_UNIT,
    IDC_MODE_LABEL,
    IDC_MODE,
    IDC_ARM,
    IDC_TASKS_GROUP,
    IDC_TASKS,
    IDC_STOP,
    IDC_START,
    IDC_RESTART,
    IDC_REMOVE,
    IDC_PLAYER_GROUP,
    IDC_OPEN,
    IDC_EXAMPLE,
    IDC_PLAY,
    IDC_PAUSE,
    IDC_STEP,
    IDC_SPEED_LABEL,
    IDC_SPEED,
    IDC_SOURCE_LABEL,
    IDC_SOURCE,
    IDC_RECORD_LABEL,
    IDC_RECORD,
    IDC_TIME_LABEL,
    IDC_TIME,
    IDC_VOLUME_LABEL,
    IDC_VOLUME,
    IDC_ORDERS_GROUP,
    IDC_ORDERS,
    IDC_STATUS,
    IDC_LAST
};

// The rule's panel: the control id GetTradeRule gives it.
constexpr int IDC_RULE_PANEL = 5000;

struct ControlPlace {
    int m_nId;
    RECT m_rc;
};

// A choice list's place is its closed field; the list it drops is this high
// below it (at 96 DPI).
constexpr int kDroppedListHeight = 180;
bool IsChoiceList(int nId);

// The smallest client area, and the one the window opens with.
SIZE MinimumClientSize(int nDpi);
SIZE InitialClientSize(int nDpi);
// Every control's rectangle for a client area of cx by cy (at least the
// minimum), the rule's panel among them.
std::vector<ControlPlace> LayOutControls(int nDpi, int cx, int cy);
