/*
 * Asks g_testSource for each GUID while one is set, otherwise the system.
 */
#include "guid.h"

namespace pov {
namespace {
CString (*g_testSource)() = nullptr;
}

CString NewGuidText() { return g_testSource ? g_testSource() : SystemGuidText(); }
void SetGuidSourceForTesting(CString (*source)()) { g_testSource = source; }

}  // namespace pov
