#include "plugin/my_app.h"
#include "plugin/plugin_exports.h"

extern "C" POV_PLUGIN_API int POV_PLUGIN_CALL ReceiveMsg(MSG* pMsg) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    int nConsumed = 0;
    try {
        if (pMsg == nullptr) return 0;
        if (pMsg->hwnd != nullptr && CWnd::FromHandle(pMsg->hwnd) == nullptr) return 0;
        // From the target up through its parents, each window of this library
        // is offered the message; the panel's keyboard filter is among them.
        nConsumed = theApp.PreTranslateMessage(pMsg) ? 1 : 0;
    } catch (...) {
        nConsumed = 0;
    }
    // The framework frees the temporary window objects of foreign windows at
    // idle time; the plug-in has no idle time of its own, so it frees them
    // here, where nothing of this call holds one any more.
    CWnd::DeleteTempMap();
    return nConsumed;
}
