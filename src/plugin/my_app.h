// The module's application object. It carries no logic: it gives the library
// its own module state and the application-level message pre-translation
// that ReceiveMsg uses.
#pragma once

#include "platform/afx.h"

class CMyApp : public CWinApp {
public:
    // Made when the library loads: nothing it does can throw.
    CMyApp() noexcept;
};

// The one instance, made when the library is loaded.
extern CMyApp theApp;
