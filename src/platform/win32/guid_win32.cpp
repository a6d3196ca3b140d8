/*
 * Turns a fresh GUID into text, or returns an empty string on failure.
 */
#include <objbase.h>
#include <rpc.h>

#include "platform/guid.h"

namespace pov {

CString SystemGuidText() {
    GUID guid;
    if (CoCreateGuid(&guid) != S_OK) return CString();
    RPC_CSTR text = nullptr;
    if (UuidToStringA(&guid, &text) != RPC_S_OK || text == nullptr) return CString();
    CString s(reinterpret_cast<const char*>(text));
    // UuidToStringA allocated this text, so the RPC runtime must release it.
    RpcStringFreeA(&text);
    return s;
}

}  // namespace pov
