// Stand-in symbol directory: symbols by full code and exchanges by number, in
// hash tables filled before the plug-in runs. Look-ups do no I/O and take no
// lock; the tables are only changed by the loading calls, never while quotes
// are read.
#include <string>
#include <unordered_map>

#include "sim/libs/tarsel_sim.h"

namespace {

struct DirectoryData {
    std::unordered_map<std::string, tarsel::CSymbol> mapSymbols;
    std::unordered_map<int, std::string> mapExchanges;
};

DirectoryData& Data() {
    static DirectoryData s;
    return s;
}

}  // namespace

namespace tarsel {

CSymbol::CSymbol() : m_nExchangeID(0), m_nSymbType(0), m_nDP(0), m_nSpreadType(0) {}
int CSymbol::GetExchangeID() const { return m_nExchangeID; }
int CSymbol::GetSymbType() const { return m_nSymbType; }
int CSymbol::GetDP() const { return m_nDP; }
int CSymbol::GetSpreadType() const { return m_nSpreadType; }

CDirectory& CDirectory::instance() {
    static CDirectory s;
    return s;
}

// The code is taken by value as the library's own declaration has it: the
// plug-in is built against that signature.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
int CDirectory::FindSymbol(std::shared_ptr<CSymbol>& pSymbol, std::string strFullCode) {
    const auto& map = Data().mapSymbols;
    auto it = map.find(strFullCode);
    if (it == map.end()) return 1;
    try {
        // The caller's object receives the symbol: no allocation on the way.
        if (pSymbol) {
            *pSymbol = it->second;
        } else {
            pSymbol = std::make_shared<CSymbol>(it->second);
        }
    } catch (...) {
        return 1;
    }
    return 0;
}

int CDirectory::FindExchangeCode(int nExchangeID, std::string& strCode) {
    const auto& map = Data().mapExchanges;
    auto it = map.find(nExchangeID);
    if (it == map.end()) return 1;
    try {
        strCode = it->second;
    } catch (...) {
        return 1;
    }
    return 0;
}

}  // namespace tarsel

TARSEL_API void TarselSimClear() {
    Data().mapSymbols.clear();
    Data().mapExchanges.clear();
}

TARSEL_API void TarselSimSetExchange(int nExchangeID, const char* pszCode) {
    Data().mapExchanges[nExchangeID] = pszCode != nullptr ? pszCode : "";
}

TARSEL_API void TarselSimSetSymbol(const char* pszFullCode, int nExchangeID, int nSymbType, int nDP, int nSpreadType) {
    tarsel::CSymbol symbol;
    symbol.m_nExchangeID = nExchangeID;
    symbol.m_nSymbType = nSymbType;
    symbol.m_nDP = nDP;
    symbol.m_nSpreadType = nSpreadType;
    Data().mapSymbols[pszFullCode != nullptr ? pszFullCode : ""] = symbol;
}

TARSEL_API void TarselSimRemoveSymbol(const char* pszFullCode) {
    Data().mapSymbols.erase(pszFullCode != nullptr ? pszFullCode : "");
}
