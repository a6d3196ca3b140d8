// VexProxy: the platform's market-data proxy (symbol handles, subscriptions).
#pragma once

#include "host/libs_export.h"

#if defined(VEXPROXY_BUILD)
#define VEXPROXY_API POV_DLL_EXPORT
#else
#define VEXPROXY_API POV_DLL_IMPORT
#endif

extern "C" {
// A symbol handle: opaque, zero = none.
VEXPROXY_API void* VexGetSymbol(const char* pszSymbolID);
VEXPROXY_API int VexSymbolAddQuote(void* hSymbol, int nKind);
VEXPROXY_API int VexSymbolAddTick(void* hSymbol, int nKind, int nFrom, int nMode);
VEXPROXY_API int VexSymbolRemoveQuote(void* hSymbol, int nKind);
VEXPROXY_API int VexSymbolRemoveTick(void* hSymbol, int nKind, int nMode);
VEXPROXY_API int VexReleaseSymbol(void* hSymbol);
}
