// Binding the shipped plug-in through the bridge beside it, for the programs
// built by g++ that call it (the simulator, the Windows tests).
#pragma once

#include <windows.h>

#include <string>

#include "sim/bridge/abi_bridge.h"

// The bridge's file in the folder of the module at strModulePath.
inline std::string BridgePathBeside(const std::string& strModulePath) {
    const size_t nSlash = strModulePath.find_last_of("\\/");
    return (nSlash == std::string::npos ? std::string() : strModulePath.substr(0, nSlash + 1)) + POV_BRIDGE_FILE;
}

// pfnPlugin as a g++ caller calls it, through the bridge at strBridgePath,
// which stays loaded for the process (the faces it made may outlive any
// caller); null when the bridge cannot be loaded or lacks its export.
inline PFN_GetTradeRule BindThroughBridge(const std::string& strBridgePath, PFN_GetTradeRule pfnPlugin) {
    HMODULE hBridge = ::LoadLibraryA(strBridgePath.c_str());
    auto pfnBind =
        hBridge != nullptr
            ? reinterpret_cast<PFN_PovBridgeBind>(reinterpret_cast<void*>(::GetProcAddress(hBridge, "PovBridgeBind")))
            : nullptr;
    return pfnBind != nullptr ? pfnBind(pfnPlugin) : nullptr;
}
