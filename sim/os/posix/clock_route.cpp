// The plug-in's clock on Linux: the slot of its dynamic relocation for the C
// library's time() is pointed at the simulated clock. Only the plug-in is
// affected; the rest of the process keeps the C library's clock.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>

#include "sim/driver/sim_clock.h"

namespace {

// The symbol index of a relocation's info word, for this system's word size.
#if __SIZEOF_POINTER__ == 8
inline size_t SymbolOf(ElfW(Xword) info) { return ELF64_R_SYM(info); }
#else
inline size_t SymbolOf(ElfW(Word) info) { return ELF32_R_SYM(info); }
#endif

extern "C" time_t SimulatedTimeOfDay(time_t* pOut) {
    time_t t = static_cast<time_t>(SimulatedNow());
    if (pOut) *pOut = t;
    return t;
}

// The loader has relocated most address entries of the dynamic section; an
// entry still smaller than the load address is an offset from it.
template <class T>
const T* DynamicAddress(const ElfW(Dyn) & entry, ElfW(Addr) base) {
    ElfW(Addr) address = entry.d_un.d_ptr;
    if (address < base) address += base;
    return reinterpret_cast<const T*>(address);
}

bool PointSlot(ElfW(Addr) slotAddress) {
    const long nPage = sysconf(_SC_PAGESIZE);
    if (nPage <= 0) return false;
    const std::uintptr_t nStart = slotAddress & ~static_cast<std::uintptr_t>(nPage - 1);
    if (mprotect(reinterpret_cast<void*>(nStart), static_cast<size_t>(nPage), PROT_READ | PROT_WRITE) != 0)
        return false;
    time_t (*pfn)(time_t*) = &SimulatedTimeOfDay;
    std::memcpy(reinterpret_cast<void*>(slotAddress), &pfn, sizeof(pfn));
    return true;
}

template <class TRel>
int PointRelocations(const TRel* pRel, size_t nBytes, const ElfW(Sym) * pSymbols, const char* pszNames,
                     ElfW(Addr) base) {
    int nPointed = 0;
    for (size_t i = 0; pRel && i < nBytes / sizeof(TRel); ++i) {
        const size_t nSymbol = SymbolOf(pRel[i].r_info);
        if (nSymbol == 0) continue;
        if (std::strcmp(pszNames + pSymbols[nSymbol].st_name, "time") != 0) continue;
        if (PointSlot(base + pRel[i].r_offset)) ++nPointed;
    }
    return nPointed;
}

}  // namespace

bool RouteClockOf(void* pModule, std::string* pError) {
    struct link_map* pMap = nullptr;
    if (!pModule || dlinfo(pModule, RTLD_DI_LINKMAP, &pMap) != 0 || !pMap || !pMap->l_ld) {
        if (pError) *pError = "the plug-in's link map cannot be read";
        return false;
    }
    const ElfW(Addr) base = pMap->l_addr;
    const ElfW(Sym)* pSymbols = nullptr;
    const char* pszNames = nullptr;
    const void* pPlt = nullptr;
    size_t nPltBytes = 0;
    ElfW(Sword) nPltKind = DT_RELA;
    const ElfW(Rela)* pRela = nullptr;
    size_t nRelaBytes = 0;
    const ElfW(Rel)* pRel = nullptr;
    size_t nRelBytes = 0;
    for (const ElfW(Dyn)* pDyn = pMap->l_ld; pDyn->d_tag != DT_NULL; ++pDyn) {
        switch (pDyn->d_tag) {
            case DT_SYMTAB:
                pSymbols = DynamicAddress<ElfW(Sym)>(*pDyn, base);
                break;
            case DT_STRTAB:
                pszNames = DynamicAddress<char>(*pDyn, base);
                break;
            case DT_JMPREL:
                pPlt = DynamicAddress<char>(*pDyn, base);
                break;
            case DT_PLTRELSZ:
                nPltBytes = pDyn->d_un.d_val;
                break;
            case DT_PLTREL:
                nPltKind = static_cast<ElfW(Sword)>(pDyn->d_un.d_val);
                break;
            case DT_RELA:
                pRela = DynamicAddress<ElfW(Rela)>(*pDyn, base);
                break;
            case DT_RELASZ:
                nRelaBytes = pDyn->d_un.d_val;
                break;
            case DT_REL:
                pRel = DynamicAddress<ElfW(Rel)>(*pDyn, base);
                break;
            case DT_RELSZ:
                nRelBytes = pDyn->d_un.d_val;
                break;
            default:
                break;
        }
    }
    if (!pSymbols || !pszNames) {
        if (pError) *pError = "the plug-in has no dynamic symbols";
        return false;
    }
    int nPointed = 0;
    if (nPltKind == DT_RELA)
        nPointed += PointRelocations(static_cast<const ElfW(Rela)*>(pPlt), nPltBytes, pSymbols, pszNames, base);
    else
        nPointed += PointRelocations(static_cast<const ElfW(Rel)*>(pPlt), nPltBytes, pSymbols, pszNames, base);
    // A call through the global offset table (no PLT) has its own relocation.
    nPointed += PointRelocations(pRela, nRelaBytes, pSymbols, pszNames, base);
    nPointed += PointRelocations(pRel, nRelBytes, pSymbols, pszNames, base);
    if (nPointed == 0) {
        if (pError) *pError = "the plug-in imports no time() to route";
        return false;
    }
    return true;
}
