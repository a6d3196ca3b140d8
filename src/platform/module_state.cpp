/*
 * Holds one current-state pointer, which AFX_MAINTAIN_STATE2 swaps on construction and puts back
 * on destruction, so nested switches must unwind in reverse order.
 */
#include "module_state.h"

namespace {
AFX_MODULE_STATE* g_pCurrentState = nullptr;  // one UI thread: no lock
}

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    static AFX_MODULE_STATE s_state{PovThisModuleHandle(), PovThisModuleHandle()};
    return &s_state;
}

// Null means no switch is in force, so the library's own state serves.
AFX_MODULE_STATE* AfxGetModuleState() { return g_pCurrentState ? g_pCurrentState : AfxGetStaticModuleState(); }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) noexcept : m_pPrevState(g_pCurrentState) {
    g_pCurrentState = pNewState;
}
AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { g_pCurrentState = m_pPrevState; }
