#include "host_clock.h"

#include <cstring>

namespace {

INT64 g_tNow = 0;

// The system's count of 100-ns intervals since 1601 at the host's moment.
void WINAPI HostSystemTimeAsFileTime(FILETIME* pOut) {
    const ULONGLONG n100ns = static_cast<ULONGLONG>((g_tNow + 11644473600LL) * 10000000LL);
    pOut->dwLowDateTime = static_cast<DWORD>(n100ns);
    pOut->dwHighDateTime = static_cast<DWORD>(n100ns >> 32);
}

// Milliseconds of the host's clock: the plug-in holds the second it read last
// only while the tick count says that second lasts.
ULONGLONG WINAPI HostTickCount64() { return static_cast<ULONGLONG>(g_tNow) * 1000u; }

}  // namespace

int MachineDate() {
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

INT64 LocalMoment(int nDate, int nTime) {
    SYSTEMTIME local = {};
    local.wYear = static_cast<WORD>(nDate / 10000);
    local.wMonth = static_cast<WORD>(nDate / 100 % 100);
    local.wDay = static_cast<WORD>(nDate % 100);
    local.wHour = static_cast<WORD>(nTime / 10000);
    local.wMinute = static_cast<WORD>(nTime / 100 % 100);
    local.wSecond = static_cast<WORD>(nTime % 100);
    SYSTEMTIME utc = {};
    FILETIME ft = {};
    if (!::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !::SystemTimeToFileTime(&utc, &ft)) return -1;
    const INT64 n100ns = static_cast<INT64>((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
    return n100ns / 10000000 - 11644473600LL;
}

void SetHostClock(INT64 tNow) { g_tNow = tNow; }

bool RouteClockOf(HMODULE hPlugin) {
    BYTE* pBase = reinterpret_cast<BYTE*>(hPlugin);
    const IMAGE_NT_HEADERS* pNt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    bool bClock = false;
    bool bTicks = false;
    for (const IMAGE_IMPORT_DESCRIPTOR* pDesc =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
         imports.VirtualAddress != 0 && pDesc->Name != 0; ++pDesc) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(pBase + pDesc->Name), "kernel32.dll") != 0) continue;
        const DWORD nNames = pDesc->OriginalFirstThunk ? pDesc->OriginalFirstThunk : pDesc->FirstThunk;
        const IMAGE_THUNK_DATA* pName = reinterpret_cast<const IMAGE_THUNK_DATA*>(pBase + nNames);
        IMAGE_THUNK_DATA* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
        for (; pName->u1.AddressOfData != 0; ++pName, ++pSlot) {
            if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal)) continue;
            const char* pszName = reinterpret_cast<const char*>(
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pName->u1.AddressOfData)->Name);
            DWORD_PTR nFunction = 0;
            if (std::strcmp(pszName, "GetSystemTimeAsFileTime") == 0)
                nFunction = reinterpret_cast<DWORD_PTR>(&HostSystemTimeAsFileTime);
            else if (std::strcmp(pszName, "GetTickCount64") == 0)
                nFunction = reinterpret_cast<DWORD_PTR>(&HostTickCount64);
            else
                continue;
            DWORD nOld = 0;
            if (!::VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), PAGE_READWRITE, &nOld)) continue;
            pSlot->u1.Function = nFunction;
            ::VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), nOld, &nOld);
            (nFunction == reinterpret_cast<DWORD_PTR>(&HostTickCount64) ? bTicks : bClock) = true;
        }
    }
    return bClock && bTicks;
}
