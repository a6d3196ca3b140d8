/*
 * Computes the host window's control rectangles from a DPI and a client size, keeping no state
 * between calls. LayOutControls brings the client area back to 96 DPI units, collects the places
 * there as Place96 entries and only then scales them into ControlPlace rectangles. The size
 * functions add up the same constants that the placement uses, so a changed width, height or gap
 * has to suit both.
 */
#include "sim/hostapp/host_layout.h"

#include <algorithm>

namespace {

// Places at 96 DPI.
constexpr int kMargin = 8;
constexpr int kTicketWidth = 426;  // the panel and a frame around it
constexpr int kTicketHeight = 502;
constexpr int kRightMinWidth = 560;  // at 96 DPI the window fits a screen 1024 wide
constexpr int kRightInitialWidth = 880;
constexpr int kStatusHeight = 20;
constexpr int kPanelWidth = 410;  // the panel's rows and note reach 395 by 320
constexpr int kPanelHeight = 330;
constexpr int kRowHeight = 28;
constexpr int kFieldHeight = 22;
constexpr int kButtonHeight = 26;

struct Place96 {
    int m_nId;
    int x, y, cx, cy;
};

}  // namespace

// These five have places of closed-field height, so a choice list added to LayOutControls has to
// be added here too.
bool IsChoiceList(int nId) {
    return nId == IDC_PRODUCT || nId == IDC_SIDE || nId == IDC_PRICE_KIND || nId == IDC_MODE || nId == IDC_SPEED;
}

// At 96 DPI this is 8 + 426 + 8 + 560 + 8 = 1010 wide and 8 + 502 + 6 + 20 + 8 = 544 high. The
// whole sum is scaled in one go, so it is rounded once.
SIZE MinimumClientSize(int nDpi) {
    const int cx = kMargin + kTicketWidth + kMargin + kRightMinWidth + kMargin;
    const int cy = kMargin + kTicketHeight + 6 + kStatusHeight + kMargin;
    return SIZE{MulDiv(cx, nDpi, 96), MulDiv(cy, nDpi, 96)};
}

// Only the width differs from the minimum: 8 + 426 + 8 + 880 + 8 = 1330 at 96 DPI.
SIZE InitialClientSize(int nDpi) {
    SIZE size = MinimumClientSize(nDpi);
    size.cx = MulDiv(kMargin + kTicketWidth + kMargin + kRightInitialWidth + kMargin, nDpi, 96);
    return size;
}

std::vector<ControlPlace> LayOutControls(int nDpi, int cx, int cy) {
    const SIZE minimum = MinimumClientSize(nDpi);
    // The client area back in 96 DPI units.
    const int w = MulDiv(std::max<int>(cx, minimum.cx), 96, nDpi);
    // Raising a small client area to the minimum lets controls run past its edge but keeps their
    // sizes positive: the orders group is h - 386 high, so 158 at the minimum of 544.
    const int h = MulDiv(std::max<int>(cy, minimum.cy), 96, nDpi);

    std::vector<Place96> arr;
    // The order ticket: four rows of fields, the rule's panel, Arm.
    const int xT = kMargin, yT = kMargin;
    arr.push_back({IDC_TICKET_GROUP, xT, yT, kTicketWidth, kTicketHeight});
    const int xLabel = xT + 10, xField = xT + 96;
    // Row tops are 30, 58, 86 and 114; row(4) = 142 is where the fields end, and the panel starts
    // 4 below it.
    auto row = [&](int n) { return yT + 22 + n * kRowHeight; };
    arr.push_back({IDC_PRODUCT_LABEL, xLabel, row(0) + 3, 84, 18});
    arr.push_back({IDC_PRODUCT, xField, row(0), 250, kFieldHeight});
    arr.push_back({IDC_SIDE_LABEL, xLabel, row(1) + 3, 84, 18});
    arr.push_back({IDC_SIDE, xField, row(1), 80, kFieldHeight});
    arr.push_back({IDC_QTY_LABEL, xField + 92, row(1) + 3, 60, 18});
    arr.push_back({IDC_QTY, xField + 156, row(1), 70, kFieldHeight});
    arr.push_back({IDC_QTY_UNIT, xField + 232, row(1) + 3, 80, 18});
    arr.push_back({IDC_PRICE_LABEL, xLabel, row(2) + 3, 84, 18});
    arr.push_back({IDC_PRICE_KIND, xField, row(2), 80, kFieldHeight});
    arr.push_back({IDC_PRICE, xField + 92, row(2), 90, kFieldHeight});
    arr.push_back({IDC_PRICE_UNIT, xField + 188, row(2) + 3, 120, 18});
    arr.push_back({IDC_MODE_LABEL, xLabel, row(3) + 3, 84, 18});
    arr.push_back({IDC_MODE, xField, row(3), 130, kFieldHeight});
    const int yPanel = row(4) + 4;
    arr.push_back({IDC_RULE_PANEL, xT + 8, yPanel, kPanelWidth, kPanelHeight});
    arr.push_back({IDC_ARM, xT + kTicketWidth - 10 - 100, yPanel + kPanelHeight + 4, 100, kButtonHeight});

    // The right-hand column: tasks, the player, orders.
    const int xR = xT + kTicketWidth + kMargin;
    // At the minimum w of 1010 this is 560, which leaves the volume field, wR - 464, a width of
    // 96.
    const int wR = w - xR - kMargin;
    const int yTasks = kMargin;
    arr.push_back({IDC_TASKS_GROUP, xR, yTasks, wR, 222});
    arr.push_back({IDC_TASKS, xR + 8, yTasks + 20, wR - 16, 164});
    // Stop, Start, Restart and Remove must stay consecutive in HostControlId, as the id is counted
    // up from IDC_STOP.
    for (int i = 0; i < 4; ++i)
        arr.push_back({IDC_STOP + i, xR + 8 + i * 86, yTasks + 222 - 8 - kButtonHeight, 80, kButtonHeight});

    const int yPlayer = yTasks + 222 + 8;
    constexpr int kPlayerHeight = 106;
    arr.push_back({IDC_PLAYER_GROUP, xR, yPlayer, wR, kPlayerHeight});
    const int yButtons = yPlayer + 20;
    arr.push_back({IDC_OPEN, xR + 8, yButtons, 74, kButtonHeight});
    arr.push_back({IDC_EXAMPLE, xR + 88, yButtons, 74, kButtonHeight});
    arr.push_back({IDC_PLAY, xR + 176, yButtons, 64, kButtonHeight});
    arr.push_back({IDC_PAUSE, xR + 246, yButtons, 64, kButtonHeight});
    arr.push_back({IDC_STEP, xR + 316, yButtons, 64, kButtonHeight});
    arr.push_back({IDC_SPEED_LABEL, xR + 394, yButtons + 5, 44, 18});
    arr.push_back({IDC_SPEED, xR + 440, yButtons + 2, 110, kFieldHeight});
    // The source on a line of its own; the record, its time and the day's
    // volume below it, each as wide as its largest value.
    const int yValues = yButtons + kButtonHeight + 6;
    arr.push_back({IDC_SOURCE_LABEL, xR + 8, yValues, 40, 18});
    arr.push_back({IDC_SOURCE, xR + 48, yValues, wR - 56, 18});
    const int yValues2 = yValues + 20;
    arr.push_back({IDC_RECORD_LABEL, xR + 8, yValues2, 44, 18});
    arr.push_back({IDC_RECORD, xR + 52, yValues2, 126, 18});
    arr.push_back({IDC_TIME_LABEL, xR + 182, yValues2, 32, 18});
    arr.push_back({IDC_TIME, xR + 214, yValues2, 60, 18});
    arr.push_back({IDC_VOLUME_LABEL, xR + 278, yValues2, 178, 18});
    arr.push_back({IDC_VOLUME, xR + 456, yValues2, wR - 464, 18});

    const int yOrders = yPlayer + kPlayerHeight + 8;
    // At the minimum height the group ends at 352 + 158 = 510, level with the ticket group's
    // bottom.
    const int hOrders = h - kMargin - kStatusHeight - 6 - yOrders;
    arr.push_back({IDC_ORDERS_GROUP, xR, yOrders, wR, hOrders});
    arr.push_back({IDC_ORDERS, xR + 8, yOrders + 20, wR - 16, hOrders - 28});

    arr.push_back({IDC_STATUS, kMargin, h - kMargin - kStatusHeight, w - 2 * kMargin, kStatusHeight});

    std::vector<ControlPlace> arrOut;
    arrOut.reserve(arr.size());
    auto scale = [nDpi](int n) { return MulDiv(n, nDpi, 96); };
    for (const Place96& p : arr) {
        RECT rc;
        rc.left = scale(p.x);
        rc.top = scale(p.y);
        // Size and position are scaled apart, so equal sizes stay equal wherever they stand. At
        // 120 DPI the Example button's left 530 becomes 663 and its width 74 becomes 93, giving
        // 756, where scaling its right edge 604 would give 755.
        rc.right = rc.left + scale(p.cx);
        rc.bottom = rc.top + scale(p.cy);
        arrOut.push_back({p.m_nId, rc});
    }
    return arrOut;
}
