// The plug-in's clock on Windows: its import address table entry for the
// system's GetSystemTimeAsFileTime (the plug-in's one reading of the clock)
// is pointed at the simulated clock. Only the plug-in is affected; the rest
// of the process keeps the system's clock.
#include <windows.h>

#include <cstring>

#include "sim/driver/sim_clock.h"

namespace {

// 100-ns intervals since 1601, the system's count, of the simulated second.
void WINAPI SimulatedSystemTimeAsFileTime(FILETIME* pOut) {
    constexpr LONGLONG kTicksTo1970 = 116444736000000000LL;
    const ULONGLONG nTicks = static_cast<ULONGLONG>(static_cast<LONGLONG>(SimulatedNow()) * 10000000LL + kTicksTo1970);
    pOut->dwLowDateTime = static_cast<DWORD>(nTicks);
    pOut->dwHighDateTime = static_cast<DWORD>(nTicks >> 32);
}

bool PointSlot(IMAGE_THUNK_DATA* pSlot) {
    DWORD nOld = 0;
    if (!VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), PAGE_READWRITE, &nOld)) return false;
    pSlot->u1.Function = reinterpret_cast<DWORD_PTR>(&SimulatedSystemTimeAsFileTime);
    VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), nOld, &nOld);
    return true;
}

}  // namespace

bool RouteClockOf(void* pModule, std::string* pError) {
    BYTE* pBase = static_cast<BYTE*>(pModule);
    if (!pBase) {
        if (pError) *pError = "no plug-in module";
        return false;
    }
    const IMAGE_DOS_HEADER* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const IMAGE_NT_HEADERS* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int nPointed = 0;
    if (imports.VirtualAddress != 0) {
        for (const IMAGE_IMPORT_DESCRIPTOR* pDesc =
                 reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
             pDesc->Name != 0; ++pDesc) {
            const char* pszLibrary = reinterpret_cast<const char*>(pBase + pDesc->Name);
            if (_stricmp(pszLibrary, "kernel32.dll") != 0) continue;
            const DWORD nNames = pDesc->OriginalFirstThunk ? pDesc->OriginalFirstThunk : pDesc->FirstThunk;
            const IMAGE_THUNK_DATA* pName = reinterpret_cast<const IMAGE_THUNK_DATA*>(pBase + nNames);
            IMAGE_THUNK_DATA* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
            for (; pName->u1.AddressOfData != 0; ++pName, ++pSlot) {
                if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal)) continue;
                const IMAGE_IMPORT_BY_NAME* pByName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pName->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(pByName->Name), "GetSystemTimeAsFileTime") == 0 &&
                    PointSlot(pSlot))
                    ++nPointed;
            }
        }
    }
    if (nPointed == 0) {
        if (pError) *pError = "the plug-in imports no GetSystemTimeAsFileTime to route";
        return false;
    }
    return true;
}
