// Faces of g++'s conventions over the plug-in's objects (built for
// Microsoft's rules): the rule, its settings panel and its tasks as the
// simulator calls them. Each face is a table of the bridge's own functions
// in the interface's slot order, and the object behind it. A rule's face
// lives until its Release, a task's until its Release; the panel's face is
// the rule's.
#pragma once

#include "host/rule_interfaces.h"

namespace pov_bridge {

// A face for a rule the plug-in made; null when no memory is left (the rule
// is then released).
ITradeRule* NewRuleFace(ITradeRule* pRule);
// The panel's face of a rule face; null for a pointer that is none.
IduVovidOvirDlg* DlgFaceOf(ITradeRule* pRuleFace);

}  // namespace pov_bridge
