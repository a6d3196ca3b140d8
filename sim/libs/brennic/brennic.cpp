// Stand-in stock-key library: display names and default trading sessions by
// symbol id.
#include <string>
#include <string_view>

#include "sim/libs/brennic_sim.h"
#include "sim/libs/sorted_table.h"

namespace {

// A session word of -1 means none, so an entry created by BrennicSimSetName alone reports no
// sessions.
struct KeyEntry {
    std::string strName;
    long arrWords[4] = {-1, -1, -1, -1};
};

// One object of the library, made before any module that links it runs.
struct KeyData {
    CSortedTable<std::string, KeyEntry> tableKeys;
    int nKeysMade = 0;
    int nTradeTimeCalls = 0;
};

KeyData g_data;

// A key's entry, looked up with the key's own characters.
const KeyEntry* FindKey(const CString& strSymbolID) noexcept {
    return g_data.tableKeys.Find(
        std::string_view(strSymbolID.GetString(), static_cast<std::size_t>(strSymbolID.GetLength())));
}

const char* TextOrEmpty(const char* psz) { return psz != nullptr ? psz : ""; }

}  // namespace

CStaticKey::CStaticKey(const CString& strSymbolID) {
    ++g_data.nKeysMade;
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

long CStaticKey::GetDefaultTradeTime(int nIndex) const {
    ++g_data.nTradeTimeCalls;
    if (nIndex < 0 || nIndex > 3) return -1;
    const KeyEntry* pEntry = FindKey(m_strSymbolID);
    return pEntry != nullptr ? pEntry->arrWords[nIndex] : -1;
}

BRENNIC_API void BrennicSimClear() { g_data.tableKeys.Clear(); }

BRENNIC_API void BrennicSimSetName(const char* pszSymbolID, const char* pszName) {
    try {
        std::string strName = TextOrEmpty(pszName);
        g_data.tableKeys[TextOrEmpty(pszSymbolID)].strName = std::move(strName);
    } catch (...) {
        // Out of memory: the symbol id keeps what it had.
    }
}

BRENNIC_API void BrennicSimSetSessions(const char* pszSymbolID, const long arrWords[4]) {
    try {
        KeyEntry& rEntry = g_data.tableKeys[TextOrEmpty(pszSymbolID)];
        for (int i = 0; i < 4; ++i) rEntry.arrWords[i] = arrWords != nullptr ? arrWords[i] : -1;
    } catch (...) {
        // Out of memory: the symbol id is not added.
    }
}

BRENNIC_API int BrennicSimGetName(const char* pszSymbolID, char* pszName, int nSize) {
    const KeyEntry* pEntry = g_data.tableKeys.Find(TextOrEmpty(pszSymbolID));
    if (pEntry == nullptr) {
        SimCopyText("", 0, pszName, nSize);
        return -1;
    }
    return SimCopyText(pEntry->strName.data(), pEntry->strName.size(), pszName, nSize);
}

BRENNIC_API int BrennicSimGetSessions(const char* pszSymbolID, long arrWords[4]) {
    const KeyEntry* pEntry = g_data.tableKeys.Find(TextOrEmpty(pszSymbolID));
    if (arrWords != nullptr) {
        for (int i = 0; i < 4; ++i) arrWords[i] = pEntry != nullptr ? pEntry->arrWords[i] : -1;
    }
    return pEntry != nullptr ? 1 : 0;
}

BRENNIC_API int BrennicSimKeysMade() { return g_data.nKeysMade; }
BRENNIC_API int BrennicSimTradeTimeCalls() { return g_data.nTradeTimeCalls; }
BRENNIC_API void BrennicSimResetCounts() {
    g_data.nKeysMade = 0;
    g_data.nTradeTimeCalls = 0;
}
