// New GUIDs in their 36-character text form: hexadecimal groups of 8, 4, 4, 4
// and 12 joined by hyphens, lower case, no braces (as the Windows RPC run time
// writes them). Tests can replace the source.
#pragma once

#include "cstring.h"

namespace pov {

CString NewGuidText();
void SetGuidSourceForTesting(CString (*source)());

// A new version-4 GUID: from two sequences started at random points that
// the system gives once a process (see guid.cpp).
CString SystemGuidText();
// Backend: 16 of the system's random bytes, the sequences' starting points.
void SystemGuidSeed(unsigned char (&b)[16]) noexcept;

}  // namespace pov
