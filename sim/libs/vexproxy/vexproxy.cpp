// Stand-in market-data proxy: hands out symbol handles and keeps each
// handle's subscriptions, recording every call for the tests.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "sim/libs/sorted_table.h"
#include "sim/libs/vexproxy_sim.h"

namespace {

// The flags belong to the handle, not the symbol, so two handles of one symbol are subscribed
// independently.
struct HandleState {
    std::string strSymbol;
    bool bQuote = false;
    bool bTick = false;
};

// The proxy's state, one object of the library made before any module that
// links the library runs: handles in the order given out (rising numbers),
// the failing symbol ids in text order.
struct ProxyState {
    std::vector<VexSimCallRecord> arrCalls;
    CSortedTable<std::uintptr_t, HandleState> tableHandles;
    CSortedTable<std::string, bool> tableFailing;
    std::uintptr_t nNextHandle = 0x1000;
    bool bRecord = true;
};

ProxyState g_state;

HandleState* Find(void* hSymbol) { return g_state.tableHandles.Find(reinterpret_cast<std::uintptr_t>(hSymbol)); }

// A text into a record's field, cut to fit.
template <std::size_t N>
void CopyField(char (&szField)[N], const char* pszText) noexcept {
    std::size_t nLength = pszText != nullptr ? std::strlen(pszText) : 0;
    if (nLength >= N) nLength = N - 1;
    if (nLength != 0) std::memcpy(szField, pszText, nLength);
    szField[nLength] = 0;
}

void Append(const char* pszName, void* hSymbol, const char* pszSymbol, std::initializer_list<int> arrArgs,
            int nResult) {
    VexSimCallRecord call{};
    CopyField(call.szName, pszName);
    call.hSymbol = hSymbol;
    CopyField(call.szSymbol, pszSymbol);
    for (int nArg : arrArgs) {
        if (call.nArgs < VEX_SIM_MAX_ARGS) call.arrArgs[call.nArgs++] = nArg;
    }
    call.nResult = nResult;
    g_state.arrCalls.push_back(call);
}

int Record(const char* pszName, void* hSymbol, std::initializer_list<int> arrArgs, int nResult) {
    if (g_state.bRecord) {
        HandleState* pHandle = Find(hSymbol);
        Append(pszName, hSymbol, pHandle != nullptr ? pHandle->strSymbol.c_str() : "", arrArgs, nResult);
    }
    return nResult;
}

// No exception may leave the library: a failed record costs the record only.
template <typename F>
int Guarded(F f) noexcept {
    // Changes made before the throw stay: a subscription flag already set remains set although the
    // call returns 0.
    try {
        return f();
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" {

VEXPROXY_API void* VexGetSymbol(const char* pszSymbolID) {
    void* hResult = nullptr;
    Guarded([&] {
        ProxyState& s = g_state;
        std::string strSymbol = pszSymbolID != nullptr ? pszSymbolID : "";
        if (!strSymbol.empty() && s.tableFailing.Find(strSymbol) == nullptr) {
            std::uintptr_t nHandle = s.nNextHandle;
            s.nNextHandle += 0x10;
            s.tableHandles[nHandle].strSymbol = strSymbol;
            hResult = reinterpret_cast<void*>(nHandle);
        }
        if (s.bRecord) Append("VexGetSymbol", hResult, strSymbol.c_str(), {}, hResult != nullptr ? 1 : 0);
        return 1;
    });
    return hResult;
}

VEXPROXY_API int VexSymbolAddQuote(void* hSymbol, int nKind) {
    return Guarded([&] {
        HandleState* p = Find(hSymbol);
        // A flag, not a count: one remove undoes any number of adds. nKind is recorded but does
        // not choose between subscriptions.
        if (p != nullptr) p->bQuote = true;
        return Record("VexSymbolAddQuote", hSymbol, {nKind}, p != nullptr ? 1 : 0);
    });
}

VEXPROXY_API int VexSymbolAddTick(void* hSymbol, int nKind, int nFrom, int nMode) {
    return Guarded([&] {
        HandleState* p = Find(hSymbol);
        // The three numbers are only recorded; the handle has one tick flag whatever their values.
        if (p != nullptr) p->bTick = true;
        return Record("VexSymbolAddTick", hSymbol, {nKind, nFrom, nMode}, p != nullptr ? 1 : 0);
    });
}

VEXPROXY_API int VexSymbolRemoveQuote(void* hSymbol, int nKind) {
    return Guarded([&] {
        HandleState* p = Find(hSymbol);
        if (p != nullptr) p->bQuote = false;
        return Record("VexSymbolRemoveQuote", hSymbol, {nKind}, p != nullptr ? 1 : 0);
    });
}

VEXPROXY_API int VexSymbolRemoveTick(void* hSymbol, int nKind, int nMode) {
    return Guarded([&] {
        HandleState* p = Find(hSymbol);
        if (p != nullptr) p->bTick = false;
        return Record("VexSymbolRemoveTick", hSymbol, {nKind, nMode}, p != nullptr ? 1 : 0);
    });
}

VEXPROXY_API int VexReleaseSymbol(void* hSymbol) {
    return Guarded([&] {
        int nResult = Record("VexReleaseSymbol", hSymbol, {}, Find(hSymbol) != nullptr ? 1 : 0);
        g_state.tableHandles.Erase(reinterpret_cast<std::uintptr_t>(hSymbol));
        return nResult;
    });
}

}  // extern "C"

VEXPROXY_API int VexSimCallCount() { return static_cast<int>(g_state.arrCalls.size()); }

VEXPROXY_API int VexSimGetCall(int nIndex, VexSimCallRecord* pCall) {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= g_state.arrCalls.size() || pCall == nullptr) return 0;
    *pCall = g_state.arrCalls[static_cast<std::size_t>(nIndex)];
    return 1;
}

VEXPROXY_API void VexSimClearCalls() { g_state.arrCalls.clear(); }
VEXPROXY_API void VexSimSetRecording(int bRecord) { g_state.bRecord = bRecord != 0; }

VEXPROXY_API void VexSimSetGetSymbolFails(const char* pszSymbolID, int bFail) {
    Guarded([&] {
        std::string strSymbol = pszSymbolID != nullptr ? pszSymbolID : "";
        if (bFail != 0) {
            g_state.tableFailing[strSymbol] = true;
        } else {
            g_state.tableFailing.Erase(strSymbol);
        }
        return 1;
    });
}

VEXPROXY_API int VexSimOpenHandles() { return static_cast<int>(g_state.tableHandles.GetCount()); }

VEXPROXY_API int VexSimHasQuote(void* hSymbol) {
    HandleState* p = Find(hSymbol);
    return p != nullptr && p->bQuote ? 1 : 0;
}

VEXPROXY_API int VexSimHasTick(void* hSymbol) {
    HandleState* p = Find(hSymbol);
    return p != nullptr && p->bTick ? 1 : 0;
}

VEXPROXY_API void VexSimReset() {
    g_state.arrCalls.clear();
    g_state.tableHandles.Clear();
    g_state.tableFailing.Clear();
    g_state.bRecord = true;
}
