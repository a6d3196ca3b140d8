// The shipped plug-in follows Microsoft's rules; these programs are built by
// g++ and call it as the simulator does, through the bridge that lies beside
// it (sim/bridge/abi_bridge.h). ReceiveMsg needs no bridge: a plain C call.
#pragma once

#include <windows.h>

#include <string>

#include "host/rule_interfaces.h"
#include "sim/bridge/bridge_binding.h"

// The plug-in's GetTradeRule as a g++ caller calls it; null when the
// plug-in or its bridge lacks its export.
inline PFN_GetTradeRule BridgedGetTradeRule(HMODULE hPlugin) {
    auto pfnPlugin =
        reinterpret_cast<PFN_GetTradeRule>(reinterpret_cast<void*>(::GetProcAddress(hPlugin, "GetTradeRule")));
    char szPath[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameA(hPlugin, szPath, MAX_PATH);
    if (pfnPlugin == nullptr || nLength == 0 || nLength >= MAX_PATH) return nullptr;
    return BindThroughBridge(BridgePathBeside(std::string(szPath, nLength)), pfnPlugin);
}

// The settings panel of a rule from BridgedGetTradeRule.
inline IduVovidOvirDlg* BridgedDlgOf(ITradeRule* pRule) {
    auto pfnDlgOf = reinterpret_cast<PFN_PovBridgeDlgOf>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(POV_BRIDGE_FILE), "PovBridgeDlgOf")));
    return pfnDlgOf != nullptr ? pfnDlgOf(pRule) : nullptr;
}
