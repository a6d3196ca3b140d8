// GUIDs the tests can predict: a fixed prefix and a counter the tests reset,
// and the check that a text has the GUID form.
#pragma once

#include "platform/guid.h"

namespace pov_test {

inline int& GuidCounter() {
    static int s_nGuid = 0;
    return s_nGuid;
}
// pszPrefix (the first 24 characters) and the counter, one up, in 12 digits.
inline CString NumberedGuid(const char* pszPrefix) {
    CString s;
    s.Format("%s%012d", pszPrefix, ++GuidCounter());
    return s;
}
// 00000000-0000-0000-0000-000000000001, ...2, and so on.
inline CString TestGuid() { return NumberedGuid("00000000-0000-0000-0000-"); }
// abcdef00-0000-4000-8000-000000000001, ...2, and so on: letters in them, so
// that a comparison without case can be told apart.
inline CString LetteredGuid() { return NumberedGuid("abcdef00-0000-4000-8000-"); }

// Installs a GUID source for its lifetime, then puts the system's back.
class CGuidSourceGuard {
public:
    explicit CGuidSourceGuard(CString (*pfnSource)()) { pov::SetGuidSourceForTesting(pfnSource); }
    ~CGuidSourceGuard() { pov::SetGuidSourceForTesting(nullptr); }
    CGuidSourceGuard(const CGuidSourceGuard&) = delete;
    CGuidSourceGuard& operator=(const CGuidSourceGuard&) = delete;
};

// Whether a text is a GUID in its 36-character text form.
inline bool IsGuidText(const CString& s) {
    if (s.GetLength() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        const char ch = s.GetString()[i];
        const bool bHyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (bHyphen ? ch != '-' : !((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F')))
            return false;
    }
    return true;
}

}  // namespace pov_test
