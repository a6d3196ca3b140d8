#include <new>

#include "plugin/host_boundary.h"
#include "plugin/plugin_exports.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

namespace {

ITradeRule* MakeRule(HWND hOwner, IdaTradeHost* pHost, HWND hParent) {
    CduVovidOvir_Pelk_POV* pRule = new (std::nothrow) CduVovidOvir_Pelk_POV();
    if (pRule == nullptr) return nullptr;
    try {
        // The framework's default class; hidden, borderless, no tab stop: the
        // host places and shows the panel itself. Without a panel window the
        // rule still serves, its panel operations finding no controls.
        pRule->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), CWnd::FromHandle(hParent), IDC_PANEL, nullptr);
        pRule->Attach(hOwner, pHost);
    } catch (...) {
        // A rule the host never received is the library's to end.
        static_cast<ITradeRule*>(pRule)->Release();
        throw;
    }
    return static_cast<ITradeRule*>(pRule);
}

}  // namespace

extern "C" POV_PLUGIN_API ITradeRule* POV_PLUGIN_CALL GetTradeRule(HWND hOwner, IdaTradeHost* pHost, UINT,
                                                                   HWND hParent) {
    return RunHostCall<HostCall::GetTradeRule>(static_cast<ITradeRule*>(nullptr),
                                               [&] { return MakeRule(hOwner, pHost, hParent); });
}
