// The stand-in market-data proxy's test side: every call the plug-in makes is
// recorded, handles are tracked until released, and a symbol can be made to
// fail. Like the host, the proxy is used from one thread. The calls are plain
// C with a plain record; the tests read the record list through the inline
// VexSimCalls() below, compiled on their side.
#pragma once

#include <string>
#include <vector>

#include "host/vexproxy.h"

constexpr int VEX_SIM_NAME_SIZE = 24;     // the longest call's name and its end
constexpr int VEX_SIM_SYMBOL_SIZE = 128;  // a longer symbol text is cut to fit
constexpr int VEX_SIM_MAX_ARGS = 4;

// One recorded call.
struct VexSimCallRecord {
    char szName[VEX_SIM_NAME_SIZE];      // "VexGetSymbol", "VexSymbolAddQuote", ...
    void* hSymbol;                       // the handle passed, or returned by VexGetSymbol
    char szSymbol[VEX_SIM_SYMBOL_SIZE];  // VexGetSymbol's text; for the others the handle's symbol ("" when unknown)
    int arrArgs[VEX_SIM_MAX_ARGS];       // the int arguments after the handle, in order
    int nArgs;
    int nResult;  // what the call returned (1 for a handle from VexGetSymbol)
};

extern "C" {
// The calls recorded since the last clear, and one of them (0 = the oldest)
// into *pCall: 1 = filled; 0 = no such call, *pCall left as it was.
VEXPROXY_API int VexSimCallCount();
VEXPROXY_API int VexSimGetCall(int nIndex, VexSimCallRecord* pCall);
VEXPROXY_API void VexSimClearCalls();
// Recording can be switched off (benchmarks); handles are tracked regardless.
VEXPROXY_API void VexSimSetRecording(int bRecord);
// VexGetSymbol answers 0 for this symbol id while bFail is non-zero.
VEXPROXY_API void VexSimSetGetSymbolFails(const char* pszSymbolID, int bFail);
// Handles given out and not yet released.
VEXPROXY_API int VexSimOpenHandles();
// 1 when the handle is open and subscribed to quotes / ticks, else 0.
VEXPROXY_API int VexSimHasQuote(void* hSymbol);
VEXPROXY_API int VexSimHasTick(void* hSymbol);
// Calls, failures and handles all forgotten.
VEXPROXY_API void VexSimReset();
}

// A recorded call as the tests compare it.
struct VexSimCall {
    std::string strName;
    void* hSymbol;
    std::string strSymbol;
    std::vector<int> arrArgs;
    int nResult;
};

// The calls since the last clear, oldest first.
inline std::vector<VexSimCall> VexSimCalls() {
    std::vector<VexSimCall> arrCalls;
    const int nCount = VexSimCallCount();
    for (int i = 0; i < nCount; ++i) {
        VexSimCallRecord call;
        if (VexSimGetCall(i, &call) == 0) break;
        const int nArgs = call.nArgs < 0 ? 0 : (call.nArgs > VEX_SIM_MAX_ARGS ? VEX_SIM_MAX_ARGS : call.nArgs);
        arrCalls.push_back(VexSimCall{call.szName, call.hSymbol, call.szSymbol,
                                      std::vector<int>(call.arrArgs, call.arrArgs + nArgs), call.nResult});
    }
    return arrCalls;
}
