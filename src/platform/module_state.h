// Module state: which library's resources (string table, window objects) the
// current call works with. Every exported function and every host-called
// operation that loads strings, shows a box or handles windows switches to the
// plug-in's own state first, with AFX_MANAGE_STATE(AfxGetStaticModuleState()).
#pragma once

#include "win_api.h"

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
};

// This library's own state; the module handle is found on first use.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state in force now (the plug-in's, inside a switched call).
AFX_MODULE_STATE* AfxGetModuleState();
HINSTANCE AfxGetResourceHandle();

class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) noexcept;
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

// Backend: the handle of the module that contains this code.
HINSTANCE PovThisModuleHandle();
