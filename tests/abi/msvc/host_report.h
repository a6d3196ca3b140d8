// What the test host says: one line a check, failures counted, under the
// name of the case that runs.
#pragma once

// The case the following checks belong to.
void BeginCase(const char* pszName);
const char* CurrentCase();
// One check: "ok" or "FAIL" with the printf-formatted text.
bool Check(bool bHolds, const char* pszFormat, ...);
// A rule broken where no check was asked for (a manager's bookkeeping).
void Fail(const char* pszFormat, ...);
int Failures();
// A line of its own on standard output.
void PrintLine(const char* pszFormat, ...);
