// The plug-in loaded with LoadLibraryA, as the host loads it.
#include "sim/driver/plugin_module.h"

#include <windows.h>

#include "sim/bridge/bridge_binding.h"

// Supplies the Windows side of the module class: the file name to load, the running program's
// folder, and loading, searching and freeing a library, with the HMODULE passed around as an
// untyped handle.
const char* CPluginModule::FileName() { return "duVovidOvir_Pelk_POV.dll"; }

std::string CPluginModule::ProgramFolder() {
    char szPath[MAX_PATH];
    DWORD nLength = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    // A result equal to the buffer size means the path was cut off, so it counts as a failure too.
    if (nLength == 0 || nLength >= MAX_PATH) return std::string();
    std::string strPath(szPath, nLength);
    size_t nSlash = strPath.find_last_of("\\/");
    // The separator is kept, so a file name can be appended directly.
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
}

void* CPluginModule::OpenLibrary(const std::string& strPath, std::string* pError) {
    HMODULE hModule = LoadLibraryA(strPath.c_str());
    if (!hModule && pError) *pError = strPath + ": LoadLibraryA failed, error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(hModule);
}

void* CPluginModule::FindExport(void* pHandle, const char* pszName) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(pHandle), pszName));
}

void CPluginModule::CloseLibrary(void* pHandle) { FreeLibrary(static_cast<HMODULE>(pHandle)); }

// The plug-in that ships is built for Microsoft's rules, and the bridge lies
// beside it; a plug-in built by MinGW (the internal tests' own, in a folder
// without the bridge) is called directly. The bridge and that plug-in stay
// loaded for the process: the faces the bridge made, and texts of the
// plug-in's manager, may outlive any one module object.
PFN_GetTradeRule CPluginModule::BindGetTradeRule(const std::string& strPath, PFN_GetTradeRule pfnPlugin,
                                                 std::string* pError) {
    const std::string strBridge = BridgePathBeside(strPath);
    if (GetFileAttributesA(strBridge.c_str()) == INVALID_FILE_ATTRIBUTES) return pfnPlugin;
    PFN_GetTradeRule pfnBound = BindThroughBridge(strBridge, pfnPlugin);
    // Texts the plug-in made carry its string manager, whose code is the
    // plug-in's: the module stays until the process ends.
    HMODULE hPinned = nullptr;
    if (pfnBound && !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, strPath.c_str(), &hPinned)) pfnBound = nullptr;
    if (!pfnBound && pError) *pError = strBridge + ": the bridge to the plug-in could not be loaded";
    return pfnBound;
}
