#include "plugin/my_app.h"

CMyApp::CMyApp() : CWinApp(nullptr) {}

CMyApp theApp;
