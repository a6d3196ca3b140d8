#include "platform/headless/string_table_data.h"
#include "platform/string_table.h"

BOOL PovLoadString(HINSTANCE, UINT nID, CString& out) {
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
