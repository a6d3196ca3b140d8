/*
 * Formats each output line in one place and writes it straight to standard output, with the
 * failure count and the running case's name as shared state. Check and Fail raise the count, which
 * main reads at the end to settle the exit code.
 */
#include "host_report.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Only the pointer is kept, so a name given to BeginCase must outlive its case.
const char* g_pszCase = "start";
int g_nFailures = 0;

void Write(const char* psz, int n) {
    DWORD nWritten = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), psz, static_cast<DWORD>(n), &nWritten, nullptr);
}

void Line(const char* pszLead, const char* pszFormat, va_list args) {
    char sz[1200];
    int n = std::snprintf(sz, sizeof(sz), "%s", pszLead);
    int nMore = std::vsnprintf(sz + n, sizeof(sz) - static_cast<size_t>(n) - 1, pszFormat, args);
    // vsnprintf returns the length it wanted, not what fitted: a 5-character lead and 2000
    // characters would give 2005, held here to 1198 so that the newline still fits.
    n = nMore < 0 ? n : (n + nMore > static_cast<int>(sizeof(sz)) - 2 ? static_cast<int>(sizeof(sz)) - 2 : n + nMore);
    sz[n++] = '\n';
    Write(sz, n);
}

}  // namespace

void BeginCase(const char* pszName) {
    g_pszCase = pszName;
    PrintLine("== %s", pszName);
}

const char* CurrentCase() { return g_pszCase; }

bool Check(bool bHolds, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    Line(bHolds ? "ok   " : "FAIL ", pszFormat, args);
    va_end(args);
    if (!bHolds) ++g_nFailures;
    return bHolds;
}

void Fail(const char* pszFormat, ...) {
    char szLead[120];
    std::snprintf(szLead, sizeof(szLead), "FAIL [%s] ", g_pszCase);
    va_list args;
    va_start(args, pszFormat);
    Line(szLead, pszFormat, args);
    va_end(args);
    ++g_nFailures;
}

int Failures() { return g_nFailures; }

void PrintLine(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    Line("", pszFormat, args);
    va_end(args);
}
