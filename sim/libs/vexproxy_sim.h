// The stand-in market-data proxy's test side: every call the plug-in makes is
// recorded, handles are tracked until released, and a symbol can be made to
// fail. Like the host, the proxy is used from one thread.
#pragma once

#include <string>
#include <vector>

#include "host/vexproxy.h"

struct VexSimCall {
    std::string strName;       // "VexGetSymbol", "VexSymbolAddQuote", ...
    void* hSymbol;             // the handle passed, or returned by VexGetSymbol
    std::string strSymbol;     // VexGetSymbol's text; for the others the handle's symbol ("" when unknown)
    std::vector<int> arrArgs;  // the int arguments after the handle, in order
    int nResult;               // what the call returned (1 for a handle from VexGetSymbol)
};

// The calls since the last clear, oldest first.
VEXPROXY_API std::vector<VexSimCall> VexSimCalls();
VEXPROXY_API void VexSimClearCalls();
// Recording can be switched off (benchmarks); handles are tracked regardless.
VEXPROXY_API void VexSimSetRecording(bool bRecord);
// VexGetSymbol answers 0 for this symbol id while bFail holds.
VEXPROXY_API void VexSimSetGetSymbolFails(const char* pszSymbolID, bool bFail);
// Handles given out and not yet released.
VEXPROXY_API int VexSimOpenHandles();
// Whether the handle is open and subscribed to quotes / ticks.
VEXPROXY_API bool VexSimHasQuote(void* hSymbol);
VEXPROXY_API bool VexSimHasTick(void* hSymbol);
// Calls, failures and handles all forgotten.
VEXPROXY_API void VexSimReset();
