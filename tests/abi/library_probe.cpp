// Every call the plug-in makes into the platform's four libraries, as their
// declarations have it; compiled for each target to see the names it imports.
#include <memory>
#include <string>

#include "host/brennic.h"
#include "host/halvet.h"
#include "host/tarsel.h"
#include "host/vexproxy.h"

void CallTheLibraries() {
    void* hSymbol = VexGetSymbol("2330.TW");
    VexSymbolAddQuote(hSymbol, 2);
    VexSymbolAddTick(hSymbol, 1, 0, 2);
    VexSymbolRemoveQuote(hSymbol, 2);
    VexSymbolRemoveTick(hSymbol, 1, 2);
    VexReleaseSymbol(hSymbol);

    tarsel::CDirectory& directory = tarsel::CDirectory::instance();
    std::shared_ptr<tarsel::CSymbol> pSymbol = std::make_shared<tarsel::CSymbol>();
    std::string strCode;
    directory.FindSymbol(pSymbol, "2330.TW");
    directory.FindExchangeCode(1, strCode);
    pSymbol->GetExchangeID();
    pSymbol->GetSymbType();
    pSymbol->GetDP();
    pSymbol->GetSpreadType();

    Spread::GetInfo(1);

    CString strName;
    CStaticKey key(CString("2330.TW"));
    key.GetName(strName);
    key.GetDefaultTradeTime(0);
}
