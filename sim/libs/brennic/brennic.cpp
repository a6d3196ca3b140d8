// Stand-in stock-key library: display names and default trading sessions by
// symbol id.
#include <string>
#include <unordered_map>

#include "sim/libs/brennic_sim.h"

namespace {

// A session word of -1 means none, so an entry created by BrennicSimSetName alone reports no
// sessions.
struct KeyEntry {
    std::string strName;
    long arrWords[4] = {-1, -1, -1, -1};
};

struct KeyData {
    std::unordered_map<std::string, KeyEntry> mapKeys;
    int nKeysMade = 0;
    int nTradeTimeCalls = 0;
};

KeyData& Data() {
    static KeyData s;
    return s;
}

// Gives nullptr both for an unknown id and when building the look-up string throws. The pointer
// stays good while other entries are added, but not past BrennicSimClear.
const KeyEntry* FindKey(const CString& strSymbolID) noexcept {
    try {
        auto it =
            Data().mapKeys.find(std::string(strSymbolID.GetString(), static_cast<size_t>(strSymbolID.GetLength())));
        return it == Data().mapKeys.end() ? nullptr : &it->second;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

CStaticKey::CStaticKey(const CString& strSymbolID) {
    ++Data().nKeysMade;
    // Out of memory leaves a key that knows no symbol rather than an exception
    // in the caller's module.
    try {
        m_strSymbolID = strSymbolID;
    } catch (...) {
    }
}

CStaticKey::~CStaticKey() = default;

// Returns 1 when the symbol has an entry, even if only its sessions were set and the name is
// empty; an unknown symbol gives 0 and leaves strName alone.
int CStaticKey::GetName(CString& strName) const {
    const KeyEntry* pEntry = FindKey(m_strSymbolID);
    if (pEntry == nullptr) return 0;
    try {
        strName = pEntry->strName.c_str();
    } catch (...) {
        return 0;
    }
    return 1;
}

// The call is counted before the index is checked, so out-of-range calls count too.
long CStaticKey::GetDefaultTradeTime(int nIndex) const {
    ++Data().nTradeTimeCalls;
    if (nIndex < 0 || nIndex > 3) return -1;
    const KeyEntry* pEntry = FindKey(m_strSymbolID);
    return pEntry != nullptr ? pEntry->arrWords[nIndex] : -1;
}

// The counters are kept; only BrennicSimResetCounts zeroes them.
BRENNIC_API void BrennicSimClear() { Data().mapKeys.clear(); }

// Creates the entry if needed and leaves the sessions of an existing one as they are.
BRENNIC_API void BrennicSimSetName(const char* pszSymbolID, const char* pszName) {
    Data().mapKeys[pszSymbolID != nullptr ? pszSymbolID : ""].strName = pszName != nullptr ? pszName : "";
}

// A null array sets all four words back to -1 and keeps the name.
BRENNIC_API void BrennicSimSetSessions(const char* pszSymbolID, const long arrWords[4]) {
    KeyEntry& rEntry = Data().mapKeys[pszSymbolID != nullptr ? pszSymbolID : ""];
    for (int i = 0; i < 4; ++i) rEntry.arrWords[i] = arrWords != nullptr ? arrWords[i] : -1;
}

BRENNIC_API int BrennicSimKeysMade() { return Data().nKeysMade; }
BRENNIC_API int BrennicSimTradeTimeCalls() { return Data().nTradeTimeCalls; }
BRENNIC_API void BrennicSimResetCounts() {
    Data().nKeysMade = 0;
    Data().nTradeTimeCalls = 0;
}
