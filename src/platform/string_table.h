// Loading texts of the plug-in's string table by number.
#pragma once

#include "cstring.h"

// Fills out with string nID of the module's table (CP950 bytes); FALSE and an
// empty text when the table has no such string. Backend-specific.
BOOL PovLoadString(HINSTANCE hInstance, UINT nID, CString& out);

// String nID of the current module state's table, or the empty text.
CString LoadRes(UINT nID);
