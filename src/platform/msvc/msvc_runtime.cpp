// The pieces of Microsoft's C++ runtime that the modules built for
// Microsoft's rules need, supplied here because this build has no Microsoft
// C++ library: a build with Microsoft's own tools links its C++ runtime
// (msvcrt.lib with vcruntime and the standard library) and drops this file.
// Everything here is either what that runtime does, or the plainest form of
// it; the C functions themselves come from the system's msvcrt.dll.
//
// - operator new and delete: the C heap of msvcrt.dll, so that a block one
//   module allocates may be freed by another (texts' managers, the
//   libraries' std::string). A failed new ends the process, as the code asks
//   for memory that may fail only with new (std::nothrow), which answers null.
// - the standard library's out-of-line throw helpers (libstdc++'s headers
//   call them for a length or an index out of range): they end the process,
//   as nothing in the modules catches those errors.
// - type_info's table, which every type descriptor of a thrown type points
//   at; the exception runtime of msvcrt.dll (_CxxThrowException,
//   __CxxFrameHandler3) compares descriptors by their names only.
// - _fltused, which the compiler references from code with floating point,
//   and __std_terminate, which it calls where an exception meets noexcept.
// - what libstdc++'s headers expect of their compiled part: the members of
//   std::string that are compiled once (instantiated here), _CRT_MT (its
//   thread layer asks whether threads may run: they may), and under the
//   names its C headers give them a C99 vsnprintf, over msvcrt.dll's
//   _vsnprintf, which neither counts nor ends a text cut short, and strtod,
//   msvcrt.dll's own; for programs also vfprintf and the standard streams by
//   number, from msvcrt.dll's table of them. Microsoft's C runtime has all
//   of its own.
// - the module's entry: it runs the constructors of the module's statics
//   (the .CRT$XC sections) when the module is loaded, and the functions
//   registered by atexit, in reverse, when it is unloaded. A program (built
//   with POV_MSVC_PROGRAM) gets main's arguments from msvcrt.dll instead.
#include <windows.h>

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

extern "C" {
int _fltused = 0x9875;
int _CRT_MT = 2;

void __cdecl __std_terminate() { abort(); }

int __cdecl __mingw_vsnprintf(char* pBuffer, size_t nRoom, const char* pszFormat, va_list args) {
    va_list measured;
    va_copy(measured, args);
    const int nLength = _vscprintf(pszFormat, measured);
    va_end(measured);
    if (nLength < 0 || nRoom == 0) return nLength;
    const int nWritten = _vsnprintf(pBuffer, nRoom - 1, pszFormat, args);
    const size_t nEnd = nWritten < 0 ? nRoom - 1 : static_cast<size_t>(nWritten);
    pBuffer[nEnd] = '\0';
    return nLength;
}

// msvcrt.dll's strtod through its import slot: the C headers' strtod is an
// inline function over __mingw_strtod, which would call itself.
extern double(__cdecl* const g_pfnMsvcrtStrtod)(const char*, char**) __asm__("__imp__strtod");
double __cdecl __mingw_strtod(const char* pszText, char** ppEnd) { return g_pfnMsvcrtStrtod(pszText, ppEnd); }

// The table every type descriptor points at. Its one slot would be the
// descriptor's deleting destructor; descriptors are never deleted.
void __cdecl PovTypeInfoDestructor() {}
extern const void* const g_povTypeInfoTable[1] __asm__("??_7type_info@@6B@");
const void* const g_povTypeInfoTable[1] = {reinterpret_cast<const void*>(&PovTypeInfoDestructor)};

// The bounds of the static constructors' table: the linker sorts the
// .CRT$XC* sections by name, so these two enclose every entry of the module.
typedef void(__cdecl* PovInitializer)();
__declspec(allocate(".CRT$XCA")) PovInitializer g_povInitFirst = nullptr;
__declspec(allocate(".CRT$XCZ")) PovInitializer g_povInitLast = nullptr;
}
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)

namespace {

// The module's own exit list: atexit here registers the destructors of this
// module's statics, which must run when this module unloads, not at the
// process's end.
constexpr int kMaxExitFunctions = 256;
PovInitializer g_arrExit[kMaxExitFunctions];
int g_nExit = 0;

void RunInitializers() {
    for (PovInitializer* p = &g_povInitFirst + 1; p < &g_povInitLast; ++p)
        if (*p != nullptr) (*p)();
}

void RunExitFunctions() {
    while (g_nExit > 0) g_arrExit[--g_nExit]();
}

}  // namespace

extern "C" int __cdecl atexit(PovInitializer pfn) {
    if (g_nExit == kMaxExitFunctions) return -1;
    g_arrExit[g_nExit++] = pfn;
    return 0;
}

#if defined(POV_MSVC_PROGRAM)
extern "C" {
// msvcrt.dll's vfprintf through its import slot, as strtod below: the C
// headers' vfprintf is an inline function over __mingw_vfprintf.
extern int(__cdecl* const g_pfnMsvcrtVfprintf)(FILE*, const char*, va_list) __asm__("__imp__vfprintf");
int __cdecl __mingw_vfprintf(FILE* pFile, const char* pszFormat, va_list args) {
    return g_pfnMsvcrtVfprintf(pFile, pszFormat, args);
}

// The headers reach the standard streams through an imported
// __acrt_iob_func, which msvcrt.dll does not have: its import slot is made
// here, over msvcrt.dll's __iob_func.
FILE* __cdecl PovMsvcrtStreams() __asm__("___iob_func");
FILE* __cdecl PovStreamByNumber(unsigned nIndex) { return PovMsvcrtStreams() + nIndex; }
extern FILE*(__cdecl* const g_pfnStreamByNumber)(unsigned)__asm__("__imp____acrt_iob_func");
FILE*(__cdecl* const g_pfnStreamByNumber)(unsigned) = &PovStreamByNumber;
}

int main(int argc, char** argv);
extern "C" int __cdecl __getmainargs(int* pArgc, char*** pArgv, char*** pEnv, int nGlob, int* pStartInfo);

extern "C" void __cdecl mainCRTStartup() {
    int nArgc = 0;
    char** ppArgv = nullptr;
    char** ppEnv = nullptr;
    int nStartInfo = 0;
    __getmainargs(&nArgc, &ppArgv, &ppEnv, 0, &nStartInfo);
    RunInitializers();
    const int nResult = main(nArgc, ppArgv);
    RunExitFunctions();
    std::exit(nResult);
}
#else
extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE, DWORD dwReason, LPVOID) {
    if (dwReason == DLL_PROCESS_ATTACH) RunInitializers();
    if (dwReason == DLL_PROCESS_DETACH) RunExitFunctions();
    return TRUE;
}
#endif

void* operator new(std::size_t nBytes) {
    void* p = std::malloc(nBytes == 0 ? 1 : nBytes);
    if (p == nullptr) std::abort();
    return p;
}
void* operator new[](std::size_t nBytes) { return operator new(nBytes); }
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept { return std::malloc(nBytes == 0 ? 1 : nBytes); }
void* operator new[](std::size_t nBytes, const std::nothrow_t&) noexcept {
    return std::malloc(nBytes == 0 ? 1 : nBytes);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

template class std::basic_string<char>;

namespace std {
const nothrow_t nothrow{};

void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
}  // namespace std
