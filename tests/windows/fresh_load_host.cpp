// A host program as an integrator installs it: the platform's four libraries
// beside the program, the plug-in loaded by its path relative to the
// program's folder. It loads the plug-in, makes a rule through GetTradeRule
// with its panel under a host window, and reports where every module came
// from. Exit code 0 only when all of that holds.
//
//   fresh_load_host.exe PLUGIN   (PLUGIN relative to this program's folder)
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host_services.h"
#include "host/rule_interfaces.h"
#include "windows/bridged_plugin.h"

namespace {

// A root object without services: the rule still attaches and serves.
class CBareHost final : public IdaTradeHost {
public:
    void Reserved0() override {}
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    void Reserved5() override {}
    IdaTradeService* GetTradeService() override { return nullptr; }
    IdaOrderPanel* GetOrderPanel() override { return nullptr; }
};

std::string FolderOf(const std::string& strPath) {
    const size_t n = strPath.find_last_of("\\/");
    return n == std::string::npos ? std::string() : strPath.substr(0, n);
}

std::string ModulePath(HMODULE hModule) {
    char sz[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameA(hModule, sz, MAX_PATH);
    return std::string(sz, n);
}

bool SameFolder(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

int Fail(const char* pszWhat) {
    std::printf("fresh_load_host: %s\n", pszWhat);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: fresh_load_host.exe PLUGIN (relative to this program's folder)");
    const std::string strHostFolder = FolderOf(ModulePath(nullptr));
    const std::string strPlugin = strHostFolder + "\\" + argv[1];

    HMODULE hPlugin = ::LoadLibraryA(strPlugin.c_str());
    if (hPlugin == nullptr) {
        std::printf("fresh_load_host: LoadLibraryA(%s) failed with error %lu\n", strPlugin.c_str(),
                    static_cast<unsigned long>(::GetLastError()));
        return 1;
    }
    std::printf("loaded %s\n", ModulePath(hPlugin).c_str());

    int nFailures = 0;
    // The platform's libraries: the ones beside the host program.
    for (const char* pszLibrary : {"VexProxy.dll", "Tarsel.dll", "Halvet.dll", "Brennic.dll"}) {
        HMODULE hLibrary = ::GetModuleHandleA(pszLibrary);
        const std::string strPath = hLibrary ? ModulePath(hLibrary) : std::string("(not loaded)");
        const bool bBeside = hLibrary != nullptr && SameFolder(FolderOf(strPath), strHostFolder);
        std::printf("%s %s\n", bBeside ? "platform library" : "MISPLACED library", strPath.c_str());
        if (!bBeside) ++nFailures;
    }
    // No compiler runtime came along from anywhere.
    for (const char* pszRuntime : {"libstdc++-6.dll", "libgcc_s_dw2-1.dll", "libwinpthread-1.dll"}) {
        if (::GetModuleHandleA(pszRuntime) != nullptr) {
            std::printf("runtime DLL loaded: %s\n", ModulePath(::GetModuleHandleA(pszRuntime)).c_str());
            ++nFailures;
        }
    }

    PFN_GetTradeRule pfnGetTradeRule = BridgedGetTradeRule(hPlugin);
    auto pfnReceiveMsg = reinterpret_cast<PFN_ReceiveMsg>(::GetProcAddress(hPlugin, "ReceiveMsg"));
    if (pfnGetTradeRule == nullptr || pfnReceiveMsg == nullptr) return Fail("GetTradeRule or ReceiveMsg not exported");

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "PovFreshHost";
    ::RegisterClassA(&wc);
    HWND hHostWnd = ::CreateWindowExA(0, "PovFreshHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                      wc.hInstance, nullptr);
    if (hHostWnd == nullptr) return Fail("no host window");

    CBareHost host;
    ITradeRule* pRule = pfnGetTradeRule(hHostWnd, &host, 0, hHostWnd);
    if (pRule == nullptr) return Fail("GetTradeRule gave no rule");
    HWND hPanel = pRule->GetPanelHandle();
    std::printf("rule made, panel %s\n", hPanel != nullptr && ::IsWindow(hPanel) && ::GetParent(hPanel) == hHostWnd
                                             ? "under the host window"
                                             : "MISSING");
    if (hPanel == nullptr || !::IsWindow(hPanel) || ::GetParent(hPanel) != hHostWnd) ++nFailures;
    if (pfnReceiveMsg(nullptr) != 0) {
        std::printf("ReceiveMsg(null) consumed the message\n");
        ++nFailures;
    }
    pRule->Release();
    ::DestroyWindow(hHostWnd);
    if (!::FreeLibrary(hPlugin)) ++nFailures;

    std::printf("fresh_load_host: %s\n", nFailures == 0 ? "loaded and served from a fresh folder" : "FAILED");
    return nFailures == 0 ? 0 : 1;
}
