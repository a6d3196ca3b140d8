/*
 * Passes the framework no application name and constructs the object during static initialisation.
 */
#include "plugin/my_app.h"

CMyApp::CMyApp() noexcept : CWinApp(nullptr) {}

CMyApp theApp;
