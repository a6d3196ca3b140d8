#include "platform/module_state.h"

// The headless build has one module: any non-null token serves as its handle.
HINSTANCE PovThisModuleHandle() {
    static char s_token;
    return reinterpret_cast<HINSTANCE>(&s_token);
}
