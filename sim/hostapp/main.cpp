// pov-host: the plug-in in a host window, to try it by hand or driven by a
// script.
//
//   pov-host.exe [--dpi N] [--script FILE [--shots DIR]] [TICKS]
//
// TICKS is a tick file to load at the start (the built-in example when none
// is given). --script runs a file of actions (see sim/hostapp/script.h) and
// closes the window when it ends: exit 0 when every action did what it said,
// 1 when one did not. --shots DIR lets the script's pictures be taken from
// outside: each shot writes DIR\NAME.ready (the window's left, top, width and
// height on the screen) and waits for DIR\NAME.done.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/hostapp/callback_guard.h"
#include "sim/hostapp/host_app.h"

namespace {

const char kUsage[] =
    "usage: pov-host.exe [--dpi N] [--script FILE [--shots DIR]] [TICKS]\n"
    "  --dpi N         lay the window and the rule's panel out for N DPI (default: the system's)\n"
    "  --script FILE   run the actions of FILE, then close (exit 0: every action did what it said)\n"
    "  --shots DIR     a script's shot NAME writes DIR\\NAME.ready and waits for DIR\\NAME.done\n"
    "  TICKS           a tick file to load at the start (default: the built-in example)\n";

enum { EXIT_PASSED = 0, EXIT_SCRIPT_FAILED = 1, EXIT_CANNOT_START = 2 };

int Fail(const std::string& strWhy) {
    std::fprintf(stderr, "pov-host: %s\n", strWhy.c_str());
    return EXIT_CANNOT_START;
}

int Main(int argc, char** argv) {
    HostAppOptions options;
    std::string strScript;
    ScriptSettings settings;
    for (int i = 1; i < argc; ++i) {
        std::string strArg = argv[i];
        auto value = [&](std::string& strOut) {
            if (i + 1 >= argc) return false;
            strOut = argv[++i];
            return true;
        };
        std::string strValue;
        if (strArg == "--help" || strArg == "-h") {
            std::fputs(kUsage, stdout);
            return EXIT_PASSED;
        }
        if (strArg == "--dpi") {
            if (!value(strValue) || std::atoi(strValue.c_str()) < 48 || std::atoi(strValue.c_str()) > 480)
                return Fail("--dpi takes a number from 48 to 480");
            options.m_nDpi = std::atoi(strValue.c_str());
        } else if (strArg == "--script") {
            if (!value(strScript)) return Fail("--script takes a file");
        } else if (strArg == "--shots") {
            if (!value(settings.m_strShotDir)) return Fail("--shots takes a folder");
        } else if (!strArg.empty() && strArg[0] == '-') {
            std::fputs(kUsage, stderr);
            return Fail("unknown option " + strArg);
        } else if (options.m_strTicks.empty()) {
            options.m_strTicks = strArg;
        } else {
            return Fail("one tick file at most");
        }
    }

    std::string strScriptText;
    if (!strScript.empty()) {
        std::ifstream in(strScript, std::ios::binary);
        if (!in) return Fail(strScript + ": cannot be opened");
        std::ostringstream text;
        text << in.rdbuf();
        strScriptText = text.str();
        size_t nSlash = strScript.find_last_of("\\/");
        settings.m_strBaseDir = nSlash == std::string::npos ? std::string() : strScript.substr(0, nSlash);
    }

    CHostApp app;
    std::string strError;
    if (!app.Open(options, &strError)) return Fail(strError);
    if (!strScript.empty() && !app.StartScript(strScriptText, settings, true, &strError))
        return Fail(strScript + ": " + strError);
    app.Run();
    app.Close();
    if (strScript.empty()) return EXIT_PASSED;
    return app.Script() && app.Script()->Passed() ? EXIT_PASSED : EXIT_SCRIPT_FAILED;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return Guarded<int>(
        EXIT_CANNOT_START, []() { return Main(__argc, __argv); },
        [](const char* pszWhat) { std::fprintf(stderr, "pov-host: stopped an exception: %s\n", pszWhat); });
}
