// The rule utility: an object without data that the rule and every task hold,
// with the parameter-string readers and the rule's error box.
#pragma once

#include "params/param_string.h"
#include "platform/afx.h"

class RuleUtility {
public:
    // Seven values, value i being that of key F0i; keys missing give empty
    // values. Never fails; linear in the text's length.
    void ParseParamFields(const CString& strText, CStringArray& arrOut) const;
    // The items of the F06 section, each closed by a comma; text after the
    // last comma is no item. None without an F06 key.
    void ParseStatusItems(const CString& strText, CStringArray& arrOut) const;
    // A modal error box owned by hOwner, with the caption string IDS_CAPTION,
    // the error icon, brought to the foreground.
    void ShowError(HWND hOwner, const CString& strText) const;
};
