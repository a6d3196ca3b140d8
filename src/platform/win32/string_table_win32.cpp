#include "platform/string_table.h"

BOOL PovLoadString(HINSTANCE hInstance, UINT nID, CString& out) {
    // LoadStringA converts the resource to the ANSI code page (950 for the host).
    int size = 256;
    for (;;) {
        char* buf = out.GetBuffer(size);
        int n = LoadStringA(hInstance, nID, buf, size);
        if (n <= 0) {
            out.ReleaseBuffer(0);
            return FALSE;
        }
        if (n < size - 1) {
            out.ReleaseBuffer(n);
            return TRUE;
        }
        out.ReleaseBuffer(0);
        size *= 4;  // the text may have been cut: try again with more room
        if (size > (1 << 20)) return FALSE;
    }
}
