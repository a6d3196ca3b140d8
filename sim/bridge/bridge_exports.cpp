// The bridge's two exports (sim/bridge/abi_bridge.h).
#include "sim/bridge/abi_bridge.h"
#include "sim/bridge/host_faces.h"
#include "sim/bridge/plugin_faces.h"

namespace {

// One pointer serves the whole process: a later PovBridgeBind changes the plug-in behind a
// function already handed out.
PFN_GetTradeRule g_pfnPluginGetTradeRule = nullptr;

ITradeRule* __cdecl BridgeGetTradeRule(HWND hOwner, IdaTradeHost* pHost, UINT nReserved, HWND hParent) {
    if (g_pfnPluginGetTradeRule == nullptr) return nullptr;
    IdaTradeHost* pHostFace = pov_bridge::HostFace(pHost);
    // A null host goes on to the plug-in as null. A null face for a real host means no memory was
    // left, and the plug-in is not called.
    if (pHost != nullptr && pHostFace == nullptr) return nullptr;
    return pov_bridge::NewRuleFace(g_pfnPluginGetTradeRule(hOwner, pHostFace, nReserved, hParent));
}

}  // namespace

extern "C" {
__declspec(dllexport) PFN_GetTradeRule __cdecl PovBridgeBind(PFN_GetTradeRule pfnPlugin) {
    g_pfnPluginGetTradeRule = pfnPlugin;
    return pfnPlugin != nullptr ? &BridgeGetTradeRule : nullptr;
}

__declspec(dllexport) IduVovidOvirDlg* __cdecl PovBridgeDlgOf(ITradeRule* pRule) {
    return pov_bridge::DlgFaceOf(pRule);
}
}
