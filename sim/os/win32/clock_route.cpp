// The plug-in's clock on Windows: its import address table entries for the
// system's GetSystemTimeAsFileTime (its reading of the clock) and
// GetTickCount64 (which tells it how long the second it read last still
// holds) are pointed at the simulated clock. Only the plug-in is affected;
// the rest of the process keeps the system's clock.
#include <windows.h>

#include <cstring>
#include <string>

#include "sim/driver/sim_clock.h"

namespace {

// 100-ns intervals since 1601, the system's count, of the simulated second.
void WINAPI SimulatedSystemTimeAsFileTime(FILETIME* pOut) {
    constexpr LONGLONG kTicksTo1970 = 116444736000000000LL;
    const ULONGLONG nTicks = static_cast<ULONGLONG>(static_cast<LONGLONG>(SimulatedNow()) * 10000000LL + kTicksTo1970);
    pOut->dwLowDateTime = static_cast<DWORD>(nTicks);
    pOut->dwHighDateTime = static_cast<DWORD>(nTicks >> 32);
}

// Milliseconds of the simulated clock: a whole second on from the last
// reading, the tick count is too.
ULONGLONG WINAPI SimulatedTickCount64() { return static_cast<ULONGLONG>(SimulatedNow()) * 1000u; }

bool PointSlot(IMAGE_THUNK_DATA* pSlot, DWORD_PTR nFunction) {
    DWORD nOld = 0;
    if (!VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), PAGE_READWRITE, &nOld)) return false;
    pSlot->u1.Function = nFunction;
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
    bool bClock = false;
    bool bTicks = false;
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
                const char* pszName = reinterpret_cast<const char*>(pByName->Name);
                if (std::strcmp(pszName, "GetSystemTimeAsFileTime") == 0)
                    bClock |= PointSlot(pSlot, reinterpret_cast<DWORD_PTR>(&SimulatedSystemTimeAsFileTime));
                else if (std::strcmp(pszName, "GetTickCount64") == 0)
                    bTicks |= PointSlot(pSlot, reinterpret_cast<DWORD_PTR>(&SimulatedTickCount64));
            }
        }
    }
    if (!bClock || !bTicks) {
        if (pError)
            *pError = std::string("the plug-in imports no ") + (bClock ? "GetTickCount64" : "GetSystemTimeAsFileTime") +
                      " to route";
        return false;
    }
    return true;
}
