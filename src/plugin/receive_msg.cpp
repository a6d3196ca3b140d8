#include "plugin/host_boundary.h"
#include "plugin/my_app.h"
#include "plugin/plugin_exports.h"

namespace {

int Consumes(MSG* pMsg) {
    // The framework frees the temporary window objects of foreign windows at
    // idle time; the plug-in has no idle time of its own, so it frees them on
    // the way out, when nothing of this call holds one any more.
    struct CFreeTemporaryWindows {
        ~CFreeTemporaryWindows() { CWnd::DeleteTempMap(); }
    } freeTemporary;
    if (pMsg == nullptr) return 0;
    if (pMsg->hwnd != nullptr && CWnd::FromHandle(pMsg->hwnd) == nullptr) return 0;
    // From the target up through its parents, each window of this library
    // is offered the message; the panel's keyboard filter is among them.
    return theApp.PreTranslateMessage(pMsg) ? 1 : 0;
}

}  // namespace

extern "C" POV_PLUGIN_API int POV_PLUGIN_CALL ReceiveMsg(MSG* pMsg) {
    return RunHostCall<HostCall::ReceiveMsg>(0, [&] { return Consumes(pMsg); });
}
