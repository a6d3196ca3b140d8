// The plug-in library as the host loads it: the module and its two exports,
// found by their plain names. One backend per system (dlopen, LoadLibraryA).
#pragma once

#include <string>

#include "host/rule_interfaces.h"

class CPluginModule {
public:
    CPluginModule() = default;
    ~CPluginModule() { Unload(); }
    CPluginModule(const CPluginModule&) = delete;
    CPluginModule& operator=(const CPluginModule&) = delete;

    // Loads the library and finds both exports; false with the reason.
    bool Load(const std::string& strPath, std::string* pError);
    void Unload();
    bool IsLoaded() const { return m_pHandle != nullptr; }
    // The loader's handle of the library (for RouteClockOf).
    void* Handle() const { return m_pHandle; }

    PFN_GetTradeRule GetTradeRule() const { return m_pfnGetTradeRule; }
    PFN_ReceiveMsg ReceiveMsg() const { return m_pfnReceiveMsg; }

    // The library's file name on this system.
    static const char* FileName();
    // The folder of the running program, with a trailing separator ("" when unknown).
    static std::string ProgramFolder();
    // The plug-in beside the running program, as the build lays them out.
    static std::string DefaultPath() { return ProgramFolder() + FileName(); }

private:
    // Backend.
    static void* OpenLibrary(const std::string& strPath, std::string* pError);
    static void* FindExport(void* pHandle, const char* pszName);
    static void CloseLibrary(void* pHandle);
    // The GetTradeRule to call for the library's own: itself where both are
    // built by one compiler, else the bridge's over it (sim/bridge/abi_bridge.h),
    // which lies beside a library built for Microsoft's rules. Null with the
    // reason when the bridge is there but cannot be used.
    static PFN_GetTradeRule BindGetTradeRule(const std::string& strPath, PFN_GetTradeRule pfnPlugin,
                                             std::string* pError);

    void* m_pHandle = nullptr;
    PFN_GetTradeRule m_pfnGetTradeRule = nullptr;
    PFN_ReceiveMsg m_pfnReceiveMsg = nullptr;
};
