#include "platform/headless/string_table_data.h"
#include "platform/module_state.h"
#include "platform/string_table.h"

BOOL PovLoadString(HINSTANCE hInstance, UINT nID, CString& out) {
    // The table is this module's: another module's handle finds none of its
    // strings, as the system's loader finds none in a module without them.
    if (hInstance != PovThisModuleHandle()) {
        out.Empty();
        return FALSE;
    }
    int lo = 0, hi = g_povStringTableCount - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        const PovStringEntry& e = g_povStringTable[mid];
        if (e.nID == nID) {
            out = CString(e.pBytes, e.nLength);
            return TRUE;
        }
        if (e.nID < nID)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    out.Empty();
    return FALSE;
}
