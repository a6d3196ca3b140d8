// New GUIDs in their 36-character text form: hexadecimal groups of 8, 4, 4, 4
// and 12 joined by hyphens, lower case, no braces (as the Windows RPC run time
// writes them). Tests can replace the source.
#pragma once

#include "cstring.h"

namespace pov {

CString NewGuidText();
void SetGuidSourceForTesting(CString (*source)());

// Backend: a new GUID from the system.
CString SystemGuidText();

}  // namespace pov
