// Where the task objects live.
//
// A record reads a few cache lines of its task object and nothing else of
// the task. Made by the heap one at a time, each task object lies among the
// blocks of its own texts and tables, so that ten thousand tasks spread their
// objects over four times as many pages as the objects fill: more pages than
// the processor keeps translations for, and a record of one task among them
// waited for a walk of the page tables as well as for its lines (the shipped
// build under Wine: a record among 10,000 tasks 1.40 x one task, 1.14 with
// the objects side by side). So the task objects are made in groups of 64,
// side by side in one block of the heap, each on whole cache lines from the
// start of a line. A group goes back to the heap when its last task is
// deleted.
//
// Tasks are made and deleted by the host, seldom and on any thread: a spin
// lock keeps the groups. Under the address sanitizer every task object is a
// block of the heap of its own, so that a use of a deleted task is still seen.
#include "task/task_blocks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/sanitizer.h"
#include "task/pov_task.h"

namespace {

#if !defined(POV_ASAN)

constexpr std::size_t kLine = 64;
constexpr int kSlotsPerGroup = 64;
// n up to the next whole cache line.
constexpr std::uintptr_t RoundUpToLine(std::uintptr_t n) { return (n + kLine - 1) / kLine * kLine; }
constexpr std::size_t kSlotBytes = RoundUpToLine(sizeof(CduVovidOvir_Pelk_POVCheckPrice));

struct CTaskGroup {
    CTaskGroup* pNext;
    unsigned char* pSlots;  // the first slot, at the start of a cache line
    int nUsed;
    bool arrUsed[kSlotsPerGroup];
};

// Constant-initialised: ready before any static constructor runs.
CTaskGroup* g_pGroups = nullptr;
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

class CGroupsLock {
public:
    CGroupsLock() noexcept {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~CGroupsLock() { g_lock.clear(std::memory_order_release); }
    CGroupsLock(const CGroupsLock&) = delete;
    CGroupsLock& operator=(const CGroupsLock&) = delete;
};

// A group and its slots in one block of the heap: the header, then the
// slots from the first cache line after it. Null when there is no memory.
CTaskGroup* NewGroup() noexcept {
    void* pBlock = ::operator new(sizeof(CTaskGroup) + kLine + kSlotsPerGroup * kSlotBytes, std::nothrow);
    if (pBlock == nullptr) return nullptr;
    auto* pGroup = static_cast<CTaskGroup*>(pBlock);
    pGroup->pSlots = reinterpret_cast<unsigned char*>(RoundUpToLine(reinterpret_cast<std::uintptr_t>(pGroup + 1)));
    pGroup->nUsed = 0;
    for (bool& bUsed : pGroup->arrUsed) bUsed = false;
    pGroup->pNext = g_pGroups;
    g_pGroups = pGroup;
    return pGroup;
}

#endif

}  // namespace

void* CduVovidOvir_Pelk_POVCheckPrice::operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
#if defined(POV_ASAN)
    return ::operator new(nBytes, std::nothrow);
#else
    if (nBytes > kSlotBytes) return nullptr;  // the class is final: never so
    CGroupsLock lock;
    CTaskGroup* pGroup = g_pGroups;
    while (pGroup != nullptr && pGroup->nUsed == kSlotsPerGroup) pGroup = pGroup->pNext;
    if (pGroup == nullptr) pGroup = NewGroup();
    if (pGroup == nullptr) return nullptr;
    int nSlot = 0;
    while (pGroup->arrUsed[nSlot]) ++nSlot;
    pGroup->arrUsed[nSlot] = true;
    ++pGroup->nUsed;
    return pGroup->pSlots + nSlot * kSlotBytes;
#endif
}

void* CduVovidOvir_Pelk_POVCheckPrice::operator new(std::size_t nBytes) {
    void* p = operator new(nBytes, std::nothrow);
    return p != nullptr ? p : ::operator new(nBytes);
}

void CduVovidOvir_Pelk_POVCheckPrice::operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }

void CduVovidOvir_Pelk_POVCheckPrice::operator delete(void* p) noexcept {
    if (p == nullptr) return;
#if defined(POV_ASAN)
    ::operator delete(p);
#else
    CGroupsLock lock;
    const std::uintptr_t nAt = reinterpret_cast<std::uintptr_t>(p);
    for (CTaskGroup** ppGroup = &g_pGroups; *ppGroup != nullptr; ppGroup = &(*ppGroup)->pNext) {
        CTaskGroup* pGroup = *ppGroup;
        const std::uintptr_t nFirst = reinterpret_cast<std::uintptr_t>(pGroup->pSlots);
        if (nAt < nFirst || nAt - nFirst >= kSlotsPerGroup * kSlotBytes) continue;
        const auto nSlot = static_cast<int>((nAt - nFirst) / kSlotBytes);
        pGroup->arrUsed[nSlot] = false;
        if (--pGroup->nUsed == 0) {
            *ppGroup = pGroup->pNext;
            ::operator delete(pGroup);
        }
        return;
    }
    // In no group: a block of the heap's, made by the plain form.
    ::operator delete(p);
#endif
}

int pov_task::TaskGroupCount() noexcept {
#if defined(POV_ASAN)
    return 0;
#else
    CGroupsLock lock;
    int nGroups = 0;
    for (const CTaskGroup* pGroup = g_pGroups; pGroup != nullptr; pGroup = pGroup->pNext) ++nGroups;
    return nGroups;
#endif
}
