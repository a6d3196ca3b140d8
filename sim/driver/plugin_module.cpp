/*
 * Loads the plug-in and publishes its handle and two entry points together, after the last check
 * has passed. Load drops the previous library first, so a failed Load leaves nothing loaded.
 */
#include "plugin_module.h"

bool CPluginModule::Load(const std::string& strPath, std::string* pError) {
    Unload();
    void* pHandle = OpenLibrary(strPath, pError);
    if (!pHandle) return false;
    // The exports are plain C functions; their addresses come back untyped.
    void* pGetTradeRule = FindExport(pHandle, "GetTradeRule");
    void* pReceiveMsg = FindExport(pHandle, "ReceiveMsg");
    if (!pGetTradeRule || !pReceiveMsg) {
        // With both exports missing, the message names GetTradeRule.
        if (pError) *pError = strPath + ": export " + (pGetTradeRule ? "ReceiveMsg" : "GetTradeRule") + " not found";
        CloseLibrary(pHandle);
        return false;
    }
    PFN_GetTradeRule pfnGetTradeRule =
        BindGetTradeRule(strPath, reinterpret_cast<PFN_GetTradeRule>(pGetTradeRule), pError);
    if (!pfnGetTradeRule) {
        CloseLibrary(pHandle);
        return false;
    }
    m_pHandle = pHandle;
    m_pfnGetTradeRule = pfnGetTradeRule;
    m_pfnReceiveMsg = reinterpret_cast<PFN_ReceiveMsg>(pReceiveMsg);
    return true;
}

// Function pointers obtained from this object earlier must not be called after this. Repeating the
// call does nothing more.
void CPluginModule::Unload() {
    if (m_pHandle) CloseLibrary(m_pHandle);
    m_pHandle = nullptr;
    m_pfnGetTradeRule = nullptr;
    m_pfnReceiveMsg = nullptr;
}
