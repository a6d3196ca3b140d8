// The plug-in's clock on Windows: its import address table entry for the C
// run time's _time64 is pointed at the simulated clock. Only the plug-in is
// affected; the rest of the process keeps the run time's clock.
#include <windows.h>

#include <cstring>
#include <ctime>

#include "sim/driver/sim_clock.h"

namespace {

// Walks the loaded module's import table in memory and overwrites each slot that imports _time64
// by name from msvcrt.dll with a function that answers from SimulatedNow. RouteClockOf does the
// walk and PointSlot a single write; success means that at least one slot was changed. The
// replacement keeps the signature and calling convention of _time64, because the plug-in calls it
// through that slot.
__time64_t __cdecl SimulatedTime64(__time64_t* pOut) {
    __time64_t t = static_cast<__time64_t>(SimulatedNow());
    if (pOut) *pOut = t;
    return t;
}

bool PointSlot(IMAGE_THUNK_DATA* pSlot) {
    DWORD nOld = 0;
    // The page holding the slot may be read-only, so it is made writable for the store and its
    // former protection is put back afterwards.
    if (!VirtualProtect(&pSlot->u1.Function, sizeof(pSlot->u1.Function), PAGE_READWRITE, &nOld)) return false;
    pSlot->u1.Function = reinterpret_cast<DWORD_PTR>(&SimulatedTime64);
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
    // A module handle is its load address, and the header offsets are relative to it.
    const IMAGE_NT_HEADERS* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int nPointed = 0;
    if (imports.VirtualAddress != 0) {
        for (const IMAGE_IMPORT_DESCRIPTOR* pDesc =
                 reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
             pDesc->Name != 0; ++pDesc) {
            const char* pszLibrary = reinterpret_cast<const char*>(pBase + pDesc->Name);
            if (_stricmp(pszLibrary, "msvcrt.dll") != 0) continue;
            // Loading replaces the FirstThunk entries with function addresses, so the names are
            // read from OriginalFirstThunk where there is one.
            const DWORD nNames = pDesc->OriginalFirstThunk ? pDesc->OriginalFirstThunk : pDesc->FirstThunk;
            const IMAGE_THUNK_DATA* pName = reinterpret_cast<const IMAGE_THUNK_DATA*>(pBase + nNames);
            IMAGE_THUNK_DATA* pSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
            // Entry k of the name list belongs to slot k, so both pointers advance together, even
            // past skipped entries.
            for (; pName->u1.AddressOfData != 0; ++pName, ++pSlot) {
                // An import by ordinal carries no name to compare.
                if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal)) continue;
                const IMAGE_IMPORT_BY_NAME* pByName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pName->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(pByName->Name), "_time64") == 0 && PointSlot(pSlot))
                    ++nPointed;
            }
        }
    }
    if (nPointed == 0) {
        if (pError) *pError = "the plug-in imports no _time64 to route";
        return false;
    }
    return true;
}
