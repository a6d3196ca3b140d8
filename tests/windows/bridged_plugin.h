// The shipped plug-in follows Microsoft's rules; these programs are built by
// g++ and call it as the simulator does, through the bridge that lies beside
// it (sim/bridge/abi_bridge.h). ReceiveMsg needs no bridge: a plain C call.
#pragma once

#include <windows.h>

#include <string>

#include "host/rule_interfaces.h"
#include "sim/bridge/abi_bridge.h"

// The bridge beside hPlugin, loaded; null when there is none.
inline HMODULE BridgeOf(HMODULE hPlugin) {
    char szPath[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameA(hPlugin, szPath, MAX_PATH);
    if (nLength == 0 || nLength >= MAX_PATH) return nullptr;
    std::string strPath(szPath, nLength);
    strPath = strPath.substr(0, strPath.find_last_of("\\/") + 1) + POV_BRIDGE_FILE;
    return ::LoadLibraryA(strPath.c_str());
}

// The plug-in's GetTradeRule as a g++ caller calls it; null when the
// plug-in or its bridge lacks its export.
inline PFN_GetTradeRule BridgedGetTradeRule(HMODULE hPlugin) {
    auto pfnPlugin =
        reinterpret_cast<PFN_GetTradeRule>(reinterpret_cast<void*>(::GetProcAddress(hPlugin, "GetTradeRule")));
    HMODULE hBridge = pfnPlugin != nullptr ? BridgeOf(hPlugin) : nullptr;
    if (hBridge == nullptr) return nullptr;
    auto pfnBind =
        reinterpret_cast<PFN_PovBridgeBind>(reinterpret_cast<void*>(::GetProcAddress(hBridge, "PovBridgeBind")));
    return pfnBind != nullptr ? pfnBind(pfnPlugin) : nullptr;
}

// The settings panel of a rule from BridgedGetTradeRule.
inline IduVovidOvirDlg* BridgedDlgOf(ITradeRule* pRule) {
    auto pfnDlgOf = reinterpret_cast<PFN_PovBridgeDlgOf>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(POV_BRIDGE_FILE), "PovBridgeDlgOf")));
    return pfnDlgOf != nullptr ? pfnDlgOf(pRule) : nullptr;
}
