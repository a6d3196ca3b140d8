// The panel's window id and its nine controls, in creation order (which is
// also the order of the rule's control-id list and of Tab's search).
#pragma once

#include "platform/afx.h"

constexpr UINT IDC_PANEL = 5000;

constexpr UINT IDC_CHECK_DIRECT = 4001;  // hidden check box: send a triggered slice directly
constexpr UINT IDC_EDIT_STEP = 4002;     // N: market cumulative volume step, in lots
constexpr UINT IDC_EDIT_PERCENT = 4003;  // X: percentage of N per slice
constexpr UINT IDC_LABEL_HEADING = 4004;
constexpr UINT IDC_LABEL_MARKET_VOL = 4005;
constexpr UINT IDC_LABEL_LOTS = 4006;
constexpr UINT IDC_LABEL_FOLLOW = 4007;
constexpr UINT IDC_LABEL_PCT_ORDER = 4008;
constexpr UINT IDC_LABEL_NOTE = 4009;

constexpr int PANEL_CONTROL_COUNT = 9;
extern const UINT g_arrPanelControlIds[PANEL_CONTROL_COUNT];

// The two number boxes are the only controls Tab stops at.
inline bool IsPanelNumberBox(UINT nID) { return nID == IDC_EDIT_STEP || nID == IDC_EDIT_PERCENT; }
