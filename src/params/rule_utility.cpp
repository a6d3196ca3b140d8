#include "params/rule_utility.h"

#include "resources/string_ids.h"

void RuleUtility::ParseParamFields(const CString& strText, CStringArray& arrOut) const {
    arrOut.RemoveAll();
    const int nLength = strText.GetLength();
    // Each key is searched from where the previous value started, so a key out
    // of order or repeated gives an empty or a shorter value, never a read
    // outside the text. Fourteen bounded searches: linear in the text.
    int nPrevStart = 0;
    for (int i = 0; i < PARAM_FIELD_COUNT; ++i) {
        const int nKey = FindParamKey(strText, i, nPrevStart);
        if (nKey < 0) {
            arrOut.Add(CString());
            continue;
        }
        const int nStart = nKey + PARAM_KEY_LENGTH;
        int nEnd = nLength;  // F06, the last key, runs to the end of the text
        if (i + 1 < PARAM_FIELD_COUNT) {
            const int nNext = FindParamKey(strText, i + 1, nPrevStart);
            if (nNext >= 0) nEnd = nNext;
        }
        arrOut.Add(nEnd > nStart ? strText.Mid(nStart, nEnd - nStart) : CString());
        nPrevStart = nStart;
    }
}

void RuleUtility::ParseStatusItems(const CString& strText, CStringArray& arrOut) const {
    arrOut.RemoveAll();
    const int nKey = FindParamKey(strText, PARAM_FIELD_STATUS);
    if (nKey < 0) return;
    // Every item is closed by a comma; what follows the last comma is no item.
    // The items are counted first and the array sized once: grown item by
    // item, a long section moved its items again at every growth step.
    const int nFirst = nKey + PARAM_KEY_LENGTH;
    INT_PTR nItems = 0;
    for (int nComma = strText.Find(',', nFirst); nComma >= 0; nComma = strText.Find(',', nComma + 1)) ++nItems;
    arrOut.SetSize(nItems);
    int nStart = nFirst;
    INT_PTR nMade = 0;
    try {
        for (; nMade < nItems; ++nMade) {
            const int nComma = strText.Find(',', nStart);
            arrOut[nMade] = strText.Mid(nStart, nComma - nStart);
            nStart = nComma + 1;
        }
    } catch (...) {
        // Out of memory: the items read so far, as when they were added one by one.
        arrOut.SetSize(nMade);
        throw;
    }
}

void RuleUtility::ShowError(HWND hOwner, const CString& strText) const {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const CString strCaption = LoadRes(IDS_CAPTION);
    ::MessageBoxA(hOwner, strText, strCaption, MB_ICONERROR | MB_SETFOREGROUND);
}
