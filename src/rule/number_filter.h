// The keys a number box of the panel admits. Only the virtual-key code and
// the box's text decide: not Shift or Control, not the caret or selection.
#pragma once

#include "platform/afx.h"

// The most characters a box takes from the keyboard.
constexpr int NUMBER_BOX_MAX_LENGTH = 9;

// True when the key-down nKey, typed into a box holding strText, must be
// swallowed; false when it may reach the box.
bool NumberFilterConsumes(const CString& strText, UINT nKey);
