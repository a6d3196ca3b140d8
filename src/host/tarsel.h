// Tarsel: the platform's symbol directory.
#pragma once

#include <memory>
#include <string>

#include "host/libs_export.h"

#if defined(TARSEL_BUILD)
#define TARSEL_API POV_DLL_EXPORT
#else
#define TARSEL_API POV_DLL_IMPORT
#endif

namespace tarsel {

class TARSEL_API CSymbol {
public:
    CSymbol();
    int GetExchangeID() const;
    int GetSymbType() const;
    int GetDP() const;          // decimal places of the symbol's integer prices
    int GetSpreadType() const;  // 0 = no tick-size table

    // Filled by the directory.
    int m_nExchangeID;
    int m_nSymbType;
    int m_nDP;
    int m_nSpreadType;
};

class TARSEL_API CDirectory {
public:
    static CDirectory& instance();
    // 0 = found: the pointer then designates the symbol.
    int FindSymbol(std::shared_ptr<CSymbol>& pSymbol, std::string strFullCode);
    // 0 = found: strCode holds the exchange's code.
    int FindExchangeCode(int nExchangeID, std::string& strCode);

private:
    CDirectory() = default;
};

}  // namespace tarsel
