// The plug-in loaded with the dynamic loader.
#include "sim/driver/plugin_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

// Supplies the dynamic loader's side of the module class: the file name to load, the running
// program's folder, and opening, searching and closing a library through an untyped handle.
const char* CPluginModule::FileName() { return "duVovidOvir_Pelk_POV.so"; }

std::string CPluginModule::ProgramFolder() {
    char szPath[PATH_MAX];
    ssize_t nLength = readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    // readlink writes no terminator, so the string is built from the returned length.
    if (nLength <= 0) return std::string();
    std::string strPath(szPath, static_cast<size_t>(nLength));
    size_t nSlash = strPath.rfind('/');
    // The slash is kept, so a file name can be appended directly.
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
}

void* CPluginModule::OpenLibrary(const std::string& strPath, std::string* pError) {
    void* pHandle = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pHandle && pError) {
        // dlerror clears its message once read, so it is called a single time and the result kept.
        const char* pszWhy = dlerror();
        *pError = pszWhy ? pszWhy : (strPath + ": cannot be loaded");
    }
    return pHandle;
}

void* CPluginModule::FindExport(void* pHandle, const char* pszName) { return dlsym(pHandle, pszName); }

void CPluginModule::CloseLibrary(void* pHandle) { dlclose(pHandle); }

// One compiler builds everything here.
PFN_GetTradeRule CPluginModule::BindGetTradeRule(const std::string&, PFN_GetTradeRule pfnPlugin, std::string*) {
    return pfnPlugin;
}
