// The plug-in's two exports, under their plain C names: the host finds them
// by name in the library. Everything else the host does goes through the
// rule's and the tasks' interfaces.
#pragma once

#include "host/host_services.h"
#include "host/rule_interfaces.h"
#include "platform/afx.h"

#if defined(_WIN32)
#define POV_PLUGIN_API __declspec(dllexport)
#define POV_PLUGIN_CALL __cdecl
#else
#define POV_PLUGIN_API __attribute__((visibility("default")))
#define POV_PLUGIN_CALL
#endif

extern "C" {
// A new rule with its settings panel, a child of hParent; the host owns it
// until ITradeRule::Release. nReserved is not used. Null when no rule can be made.
POV_PLUGIN_API ITradeRule* POV_PLUGIN_CALL GetTradeRule(HWND hOwner, IdaTradeHost* pHost, UINT nReserved, HWND hParent);
// Offered every message before the host translates and dispatches it;
// nonzero means the plug-in consumed it.
POV_PLUGIN_API int POV_PLUGIN_CALL ReceiveMsg(MSG* pMsg);
}
