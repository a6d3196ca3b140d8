// The bridge between the simulator, built by MinGW's g++, and the plug-in
// with its four libraries, built for Microsoft's rules. The two compilers
// agree on every operation whose arguments and result are integers,
// pointers, references and doubles; they disagree on texts returned or
// passed by value. The bridge (PovAbiBridge.dll, built for Microsoft's
// rules) puts a face of its own in front of every object that crosses: the
// plug-in meets the simulator's services with Microsoft's conventions, the
// simulator meets the plug-in's rule, panel and tasks with g++'s. Records,
// arrays and text blocks cross as they are: both sides lay them out alike
// and release a text through its own manager.
#pragma once

#include "host/rule_interfaces.h"

#define POV_BRIDGE_FILE "PovAbiBridge.dll"

extern "C" {
// The plug-in's GetTradeRule as the simulator calls it: a function of the
// bridge over the plug-in's own (pfnPlugin), whose host and rule have faces.
typedef PFN_GetTradeRule (*PFN_PovBridgeBind)(PFN_GetTradeRule pfnPlugin);
// The settings panel of a rule that the bridge's GetTradeRule made; null
// for any other pointer.
typedef IduVovidOvirDlg* (*PFN_PovBridgeDlgOf)(ITradeRule* pRule);
}
