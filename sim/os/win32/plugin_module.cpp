// The plug-in loaded with LoadLibraryA, as the host loads it.
#include "sim/driver/plugin_module.h"

#include <windows.h>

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
