// The test host built for Microsoft's rules with the framework's text and
// array rules of its own (include/platform/afx.h), driving the plug-in DLL
// that ships under Wine.
//
//   msvc_test_host --market FILE                 the boundary cases
//   msvc_test_host --market FILE --replay ARGS   one replay's orders as JSON
//
// Exit code 0: every check held; 1: one failed; 2: the plug-in called a slot
// it must never call; 3: a fault.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "boundary_cases.h"
#include "host_boxes.h"
#include "host_clock.h"
#include "host_market.h"
#include "host_replay.h"
#include "host_report.h"
#include "host_string_mgr.h"

namespace {

LONG WINAPI ReportFault(EXCEPTION_POINTERS* pInfo) {
    PrintLine("msvc_test_host: fault %08lx at %p [%s]", pInfo->ExceptionRecord->ExceptionCode,
              pInfo->ExceptionRecord->ExceptionAddress, CurrentCase());
    ::ExitProcess(3);
}

}  // namespace

int main(int argc, char** argv) {
    ::SetUnhandledExceptionFilter(ReportFault);
    const char* pszMarket = nullptr;
    int nReplayAt = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--market") == 0 && i + 1 < argc)
            pszMarket = argv[++i];
        else if (std::strcmp(argv[i], "--replay") == 0) {
            nReplayAt = i + 1;
            break;
        }
    }
    if (pszMarket == nullptr) {
        PrintLine("usage: msvc_test_host --market FILE [--replay ARGS]");
        return 1;
    }
    // The host's manager and its empty text exist before any text does.
    TheHostStringMgr();
    std::vector<CHostSymbol> arrSymbols;
    std::string strError;
    if (!LoadHostMarket(pszMarket, arrSymbols, strError)) {
        PrintLine("msvc_test_host: %s", strError.c_str());
        return 1;
    }
    HMODULE hPlugin = ::LoadLibraryA("duVovidOvir_Pelk_POV.dll");
    if (hPlugin == nullptr) {
        PrintLine("msvc_test_host: duVovidOvir_Pelk_POV.dll does not load (error %lu)", ::GetLastError());
        return 1;
    }
    if (!WatchMessageBoxes()) {
        PrintLine("msvc_test_host: the message boxes cannot be watched");
        return 1;
    }
    if (!RouteClockOf(hPlugin))
        PrintLine("msvc_test_host: the plug-in imports no GetSystemTimeAsFileTime: it keeps its own clock");
    int nResult = 0;
    if (nReplayAt >= 0) {
        nResult = RunHostReplay(hPlugin, arrSymbols, argc - nReplayAt, argv + nReplayAt);
    } else {
        RunBoundaryCases(hPlugin, arrSymbols);
        BeginCase("unload");
        Check(::FreeLibrary(hPlugin) != FALSE, "FreeLibrary");
    }
    if (nResult == 0 && Failures() > 0) nResult = 1;
    PrintLine(nResult == 0 ? "msvc_test_host: every check held" : "msvc_test_host: FAILED (%d checks)", Failures());
    return nResult;
}
