/*
 * Loads strings from whichever module state is current at the call.
 */
#include "string_table.h"

#include "module_state.h"

BOOL CString::LoadString(UINT nID) { return PovLoadString(AfxGetResourceHandle(), nID, *this); }

CString LoadRes(UINT nID) {
    CString s;
    s.LoadString(nID);
    return s;
}
