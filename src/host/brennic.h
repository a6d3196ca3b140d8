// Brennic: the platform's stock-key library (names, trading sessions).
#pragma once

#include "host/libs_export.h"
#include "platform/cstring.h"

#if defined(BRENNIC_BUILD)
#define BRENNIC_API POV_DLL_EXPORT
#else
#define BRENNIC_API POV_DLL_IMPORT
#endif

class BRENNIC_API CStaticKey {
public:
    // From a symbol id: code, full stop, exchange code.
    explicit CStaticKey(const CString& strSymbolID);
    virtual ~CStaticKey();
    CStaticKey(const CStaticKey&) = delete;
    CStaticKey& operator=(const CStaticKey&) = delete;

    int GetName(CString& strName) const;
    // Session 0 to 3: start x 10000 + end, each HHMM; -1 = none.
    long GetDefaultTradeTime(int nIndex) const;

private:
    CString m_strSymbolID;
};
