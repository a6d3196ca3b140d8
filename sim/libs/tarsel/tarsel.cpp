// Stand-in symbol directory: symbols by full code and exchanges by number, in
// sorted tables filled before the plug-in runs. Look-ups do no I/O, take no
// lock and allocate nothing; the tables are only changed by the loading
// calls, never while quotes are read.
#include <string>
#include <utility>

#include "sim/libs/sorted_table.h"
#include "sim/libs/tarsel_sim.h"

namespace {

// One object of the library, made before any module that links it runs.
struct DirectoryData {
    CSortedTable<std::string, tarsel::CSymbol> tableSymbols;
    CSortedTable<int, std::string> tableExchanges;
};

DirectoryData g_data;

const char* TextOrEmpty(const char* psz) { return psz != nullptr ? psz : ""; }

}  // namespace

namespace tarsel {

CSymbol::CSymbol() : m_nExchangeID(0), m_nSymbType(0), m_nDP(0), m_nSpreadType(0) {}
int CSymbol::GetExchangeID() const { return m_nExchangeID; }
int CSymbol::GetSymbType() const { return m_nSymbType; }
int CSymbol::GetDP() const { return m_nDP; }
int CSymbol::GetSpreadType() const { return m_nSpreadType; }

// The directory has no data of its own: its static object needs no
// construction at run time, and so no guard.
CDirectory& CDirectory::instance() {
    static CDirectory s;
    return s;
}

// The code is taken by value as the library's own declaration has it: the
// plug-in is built against that signature.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
int CDirectory::FindSymbol(std::shared_ptr<CSymbol>& pSymbol, std::string strFullCode) {
    const CSymbol* pFound = g_data.tableSymbols.Find(strFullCode);
    if (pFound == nullptr) return 1;
    try {
        // The caller's object receives the symbol: no allocation on the way.
        if (pSymbol) {
            *pSymbol = *pFound;
        } else {
            pSymbol = std::make_shared<CSymbol>(*pFound);
        }
    } catch (...) {
        return 1;
    }
    return 0;
}

int CDirectory::FindExchangeCode(int nExchangeID, std::string& strCode) {
    const std::string* pCode = g_data.tableExchanges.Find(nExchangeID);
    if (pCode == nullptr) return 1;
    try {
        strCode = *pCode;
    } catch (...) {
        return 1;
    }
    return 0;
}

}  // namespace tarsel

TARSEL_API void TarselSimClear() {
    g_data.tableSymbols.Clear();
    g_data.tableExchanges.Clear();
}

TARSEL_API void TarselSimSetExchange(int nExchangeID, const char* pszCode) {
    try {
        std::string strCode = TextOrEmpty(pszCode);
        g_data.tableExchanges[nExchangeID] = std::move(strCode);
    } catch (...) {
        // Out of memory: the exchange stays as it was.
    }
}

TARSEL_API void TarselSimSetSymbol(const char* pszFullCode, int nExchangeID, int nSymbType, int nDP, int nSpreadType) {
    try {
        tarsel::CSymbol& rSymbol = g_data.tableSymbols[TextOrEmpty(pszFullCode)];
        rSymbol.m_nExchangeID = nExchangeID;
        rSymbol.m_nSymbType = nSymbType;
        rSymbol.m_nDP = nDP;
        rSymbol.m_nSpreadType = nSpreadType;
    } catch (...) {
        // Out of memory: the symbol is not added.
    }
}

TARSEL_API void TarselSimRemoveSymbol(const char* pszFullCode) { g_data.tableSymbols.Erase(TextOrEmpty(pszFullCode)); }

TARSEL_API int TarselSimFindSymbol(const char* pszFullCode, TarselSimSymbol* pSymbol) {
    const tarsel::CSymbol* pFound = g_data.tableSymbols.Find(TextOrEmpty(pszFullCode));
    if (pFound == nullptr) return 0;
    if (pSymbol != nullptr) {
        pSymbol->nExchangeID = pFound->m_nExchangeID;
        pSymbol->nSymbType = pFound->m_nSymbType;
        pSymbol->nDP = pFound->m_nDP;
        pSymbol->nSpreadType = pFound->m_nSpreadType;
    }
    return 1;
}

TARSEL_API int TarselSimFindExchangeCode(int nExchangeID, char* pszCode, int nSize) {
    const std::string* pCode = g_data.tableExchanges.Find(nExchangeID);
    if (pCode == nullptr) {
        SimCopyText("", 0, pszCode, nSize);
        return -1;
    }
    return SimCopyText(pCode->data(), pCode->size(), pszCode, nSize);
}
