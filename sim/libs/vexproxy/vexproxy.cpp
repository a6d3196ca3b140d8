// Stand-in market-data proxy: hands out symbol handles and keeps each
// handle's subscriptions, recording every call for the tests.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/libs/vexproxy_sim.h"

namespace {

// The flags belong to the handle, not the symbol, so two handles of one symbol are subscribed
// independently.
struct HandleState {
    std::string strSymbol;
    bool bQuote = false;
    bool bTick = false;
};

// The first handle value is not zero, so a handle given out differs from the null that reports
// failure.
struct ProxyState {
    std::vector<VexSimCall> arrCalls;
    std::map<std::uintptr_t, HandleState> mapHandles;
    std::set<std::string> setFailing;
    std::uintptr_t nNextHandle = 0x1000;
    bool bRecord = true;
};

ProxyState& State() {
    static ProxyState s;
    return s;
}

// The handle is only a number used as a map key and is never dereferenced, so a null, unknown or
// released one simply gives nullptr.
HandleState* Find(void* hSymbol) {
    auto it = State().mapHandles.find(reinterpret_cast<std::uintptr_t>(hSymbol));
    return it == State().mapHandles.end() ? nullptr : &it->second;
}

// Copies the symbol's name out of the handle's state, so a caller that erases the handle must
// record first. With recording off it only passes nResult through.
int Record(const char* pszName, void* hSymbol, std::vector<int> arrArgs, int nResult) {
    ProxyState& s = State();
    if (s.bRecord) {
        HandleState* pHandle = Find(hSymbol);
        s.arrCalls.push_back(VexSimCall{pszName, hSymbol, pHandle != nullptr ? pHandle->strSymbol : std::string(),
                                        std::move(arrArgs), nResult});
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
    // Kept outside the lambda so that a handle already stored is still returned if recording the
    // call throws; otherwise nobody could release it.
    void* hResult = nullptr;
    Guarded([&] {
        ProxyState& s = State();
        std::string strSymbol = pszSymbolID != nullptr ? pszSymbolID : "";
        if (!strSymbol.empty() && s.setFailing.count(strSymbol) == 0) {
            std::uintptr_t nHandle = s.nNextHandle;
            // Every successful call gets a new number, even for the same symbol, and released
            // numbers are not used again.
            s.nNextHandle += 0x10;
            s.mapHandles[nHandle].strSymbol = strSymbol;
            hResult = reinterpret_cast<void*>(nHandle);
        }
        if (s.bRecord)
            s.arrCalls.push_back(VexSimCall{"VexGetSymbol", hResult, strSymbol, {}, hResult != nullptr ? 1 : 0});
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
        // Recorded before the erase, while the symbol's name can still be found. A second release
        // finds no handle and records 0.
        int nResult = Record("VexReleaseSymbol", hSymbol, {}, Find(hSymbol) != nullptr ? 1 : 0);
        State().mapHandles.erase(reinterpret_cast<std::uintptr_t>(hSymbol));
        return nResult;
    });
}

}  // extern "C"

// Returns a copy, so later calls or a clear do not change what the caller holds.
VEXPROXY_API std::vector<VexSimCall> VexSimCalls() { return State().arrCalls; }
VEXPROXY_API void VexSimClearCalls() { State().arrCalls.clear(); }
VEXPROXY_API void VexSimSetRecording(bool bRecord) { State().bRecord = bRecord; }

// Affects only later VexGetSymbol calls for exactly this symbol; handles already open keep
// working.
VEXPROXY_API void VexSimSetGetSymbolFails(const char* pszSymbolID, bool bFail) {
    std::string strSymbol = pszSymbolID != nullptr ? pszSymbolID : "";
    if (bFail) {
        State().setFailing.insert(strSymbol);
    } else {
        State().setFailing.erase(strSymbol);
    }
}

// Counts handles not yet released, so 0 means every one was given back or a reset dropped them.
VEXPROXY_API int VexSimOpenHandles() { return static_cast<int>(State().mapHandles.size()); }

VEXPROXY_API bool VexSimHasQuote(void* hSymbol) {
    HandleState* p = Find(hSymbol);
    return p != nullptr && p->bQuote;
}

VEXPROXY_API bool VexSimHasTick(void* hSymbol) {
    HandleState* p = Find(hSymbol);
    return p != nullptr && p->bTick;
}

// nNextHandle is not set back, so a handle kept from before the reset stays unknown instead of
// matching a new one.
VEXPROXY_API void VexSimReset() {
    ProxyState& s = State();
    s.arrCalls.clear();
    s.mapHandles.clear();
    s.setFailing.clear();
    s.bRecord = true;
}
