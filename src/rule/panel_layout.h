// Where each control of the panel stands for a given DPI. The rows are laid
// out for 96 DPI and scaled by dpi / 96; every row below the hidden check box
// is lifted by that box's row height.
#pragma once

#include "platform/afx.h"

struct PanelRect {
    int nLeft;
    int nTop;
    int nWidth;
    int nHeight;
};

// The rectangle of control nID at nDpi; false for an id that is not a control
// of the panel.
bool PanelControlRect(UINT nID, int nDpi, PanelRect& rectOut);

// The panel font's height at nDpi (15 at 96 DPI).
int PanelFontHeight(int nDpi);
