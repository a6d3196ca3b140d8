#include <new>

#include "plugin/plugin_exports.h"
#include "rule/panel_ids.h"
#include "rule/pov_rule.h"

extern "C" POV_PLUGIN_API ITradeRule* POV_PLUGIN_CALL GetTradeRule(HWND hOwner, IdaTradeHost* pHost, UINT,
                                                                   HWND hParent) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CduVovidOvir_Pelk_POV* pRule = nullptr;
    try {
        pRule = new (std::nothrow) CduVovidOvir_Pelk_POV();
        if (pRule == nullptr) return nullptr;
        // The framework's default class; hidden, borderless, no tab stop: the
        // host places and shows the panel itself. Without a panel window the
        // rule still serves, its panel operations finding no controls.
        pRule->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), CWnd::FromHandle(hParent), IDC_PANEL, nullptr);
        pRule->Attach(hOwner, pHost);
        return static_cast<ITradeRule*>(pRule);
    } catch (...) {
        if (pRule != nullptr) static_cast<ITradeRule*>(pRule)->Release();
        return nullptr;
    }
}
