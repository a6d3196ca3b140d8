#include "platform/module_state.h"

// The module (DLL or EXE) that this code was linked into: its resources are
// the plug-in's, whatever module called in.
HINSTANCE PovThisModuleHandle() {
    HMODULE h = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&PovThisModuleHandle), &h);
    return h;
}
