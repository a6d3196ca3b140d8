/*
 * Judges a key-down by its virtual-key code and then by the text already in the box. The order of
 * the tests matters: caret keys pass even when the box is full, and erasing keys are exempt from
 * the length limit.
 */
#include "rule/number_filter.h"

namespace {

bool IsCaretKey(UINT k) { return k >= VK_END && k <= VK_DOWN; }  // End, Home, arrows
bool IsErasingKey(UINT k) { return k == VK_BACK || k == VK_DELETE; }
bool IsMinusKey(UINT k) { return k == VK_OEM_MINUS || k == VK_SUBTRACT; }
bool IsPointKey(UINT k) { return k == VK_OEM_PERIOD || k == VK_DECIMAL; }

bool IsAdmittedKey(UINT k) {
    return (k >= '0' && k <= '9') || (k >= VK_NUMPAD0 && k <= VK_NUMPAD9) || IsMinusKey(k) || IsPointKey(k) ||
           IsErasingKey(k) || k == VK_PROCESSKEY;
}

}  // namespace

bool NumberFilterConsumes(const CString& strText, UINT nKey) {
    if (IsCaretKey(nKey)) return false;
    if (strText.GetLength() >= NUMBER_BOX_MAX_LENGTH && !IsErasingKey(nKey)) return true;
    if (!IsAdmittedKey(nKey)) return true;
    // Position is not looked at: with "-5" in the box a second minus is swallowed, while a first
    // minus typed after "12" passes.
    if (IsMinusKey(nKey) && strText.Find('-') >= 0) return true;
    if (IsPointKey(nKey) && strText.Find('.') >= 0) return true;
    return false;
}
