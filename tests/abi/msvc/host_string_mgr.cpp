/*
 * Hands out text blocks from a private heap and enters each in a table that is never pruned, so a
 * wrong free or reallocation can be told from a right one by its address. Allocate adds an entry,
 * Free and Reallocate mark one dead without giving its memory back, and the two text checks at the
 * end consult the same table through IsLive. Broken rules are reported through Fail or Check and
 * the run goes on.
 */
#include "host_string_mgr.h"

#include <cstring>

#include "host_report.h"

namespace {

constexpr unsigned char kPoison = 0xDD;

// Header, characters and closing zero: room for 10 characters takes the header plus 11 bytes.
size_t BlockBytes(int nAllocLength) { return sizeof(CStringData) + static_cast<size_t>(nAllocLength) + 1; }

}  // namespace

CHostStringMgr& TheHostStringMgr() noexcept {
    static CHostStringMgr s_manager;
    return s_manager;
}

IAtlStringMgr* HostStringManager() noexcept { return &TheHostStringMgr(); }

// The empty text starts with a count of 2, so balanced holders move it between 2 and higher and
// never bring it to Free; it also always looks shared to a writer. The heap must be made before
// the table, which is allocated from it at full size and so never moves.
CHostStringMgr::CHostStringMgr() noexcept
    : m_nil{{this, 0, 0, 2}, {0, 0, 0, 0}},
      m_hHeap(::HeapCreate(0, 0, 0)),
      m_pBlocks(static_cast<CBlock*>(::HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, sizeof(CBlock) * kMaxBlocks))) {}

CHostStringMgr::CBlock* CHostStringMgr::Find(const CStringData* pData) const noexcept {
    for (int i = m_nBlocks; i-- > 0;)
        if (m_pBlocks[i].pData == pData) return &m_pBlocks[i];
    return nullptr;
}

bool CHostStringMgr::IsLive(const CStringData* pData) const noexcept {
    if (IsNil(pData)) return true;
    const CBlock* pBlock = Find(pData);
    return pBlock != nullptr && pBlock->bLive;
}

CStringData* CHostStringMgr::Allocate(int nAllocLength, int nCharSize) noexcept {
    if (nCharSize != 1 || nAllocLength < 0) {
        Fail("host manager: Allocate(%d, %d), a byte text's room is asked for", nAllocLength, nCharSize);
        return nullptr;
    }
    // Dead blocks keep their entries, so the limit is on blocks made during the whole run, not on
    // those alive at once.
    if (m_nBlocks == kMaxBlocks) {
        Fail("host manager: more than %d blocks", kMaxBlocks);
        return nullptr;
    }
    CStringData* pData = static_cast<CStringData*>(::HeapAlloc(m_hHeap, 0, BlockBytes(nAllocLength)));
    if (pData == nullptr) return nullptr;
    pData->pStringMgr = this;
    pData->nDataLength = 0;
    pData->nAllocLength = nAllocLength;
    pData->nRefs = 1;
    pData->chars()[0] = 0;
    m_pBlocks[m_nBlocks++] = CBlock{pData, true};
    ++m_nLive;
    return pData;
}

void CHostStringMgr::Free(CStringData* pData) noexcept {
    // The empty text has no table entry and must be recognised first. Its count is put back to 2
    // so that one surplus release is not reported again at every later one.
    if (IsNil(pData)) {
        Fail("host manager: its empty text was freed (count %ld)", pData->nRefs);
        m_nil.header.nRefs = 2;
        return;
    }
    CBlock* pBlock = Find(pData);
    if (pBlock == nullptr) {
        Fail("host manager: Free of a block it did not make (%p, manager %p)", static_cast<void*>(pData),
             static_cast<void*>(pData->pStringMgr));
        return;
    }
    if (!pBlock->bLive) {
        Fail("host manager: a second Free of %p", static_cast<void*>(pData));
        return;
    }
    // A proper release arrives with 0, or with -2 when a locked block's -1 was counted down; a
    // count above zero means someone still holds the text.
    if (pData->nRefs > 0) {
        Fail("host manager: Free of %p while %ld holders count it", static_cast<void*>(pData), pData->nRefs);
        return;
    }
    // Kept, poisoned: a holder that reads it afterwards reads no text, and
    // its address is never handed out again, so that a second free is seen.
    std::memset(pData, kPoison, BlockBytes(pData->nAllocLength));
    pBlock->bLive = false;
    --m_nLive;
}

CStringData* CHostStringMgr::Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept {
    CBlock* pBlock = IsNil(pData) ? nullptr : Find(pData);
    if (pBlock == nullptr || !pBlock->bLive) {
        Fail("host manager: Reallocate of %p, not a live block it made", static_cast<void*>(pData));
        return nullptr;
    }
    // Unlike the other broken rules this one is reported without stopping, so the remaining
    // holders are left with the poisoned old block.
    if (pData->nRefs > 1)
        Fail("host manager: Reallocate of %p, shared by %ld", static_cast<void*>(pData), pData->nRefs);
    if (nCharSize != 1 || nAllocLength < pData->nDataLength) {
        Fail("host manager: Reallocate(%d, %d) below the text's %d characters", nAllocLength, nCharSize,
             pData->nDataLength);
        return nullptr;
    }
    // A new block and the old one retired, so that a holder of the old
    // address is caught too.
    CStringData* pNew = Allocate(nAllocLength, 1);
    // The old block is still untouched here, so a failed allocation leaves the caller's text live
    // and whole.
    if (pNew == nullptr) return nullptr;
    std::memcpy(pNew, pData, sizeof(CStringData) + static_cast<size_t>(pData->nDataLength) + 1);
    // The copy brought over the old header, count and lock included, and with it the old room:
    // growing from 8 to 20 would leave 8 here.
    pNew->nAllocLength = nAllocLength;
    std::memset(pData, kPoison, BlockBytes(pData->nAllocLength));
    Find(pData)->bLive = false;
    --m_nLive;
    return pNew;
}

CStringData* CHostStringMgr::GetNilString() noexcept {
    m_nil.header.AddRef();
    return &m_nil.header;
}

bool CheckTextHeader(const CString& str, const char* pszWhere) {
    // The length is tested before it is used as an index for the closing zero. A block that Free
    // has poisoned usually stops there too, as its length reads 0xDDDDDDDD, a negative number. A
    // locked text's count of -1 passes, and blocks of another manager are not looked up in the
    // table.
    const CStringData* p = str.GetData();
    const char* pszBroken = nullptr;
    if (p->pStringMgr == nullptr)
        pszBroken = "no manager";
    else if (p->nDataLength < 0 || p->nDataLength > p->nAllocLength)
        pszBroken = "a length outside its room";
    else if (str.GetString()[p->nDataLength] != 0)
        pszBroken = "no closing zero";
    else if (p->nRefs == 0)
        pszBroken = "no holder counted";
    else if (p->pStringMgr == &TheHostStringMgr() && !TheHostStringMgr().IsLive(p))
        pszBroken = "a block of the host's manager it did not make or has freed";
    if (pszBroken == nullptr) return true;
    return Check(false, "%s: header {manager %p, length %d, room %d, count %ld}: %s", pszWhere,
                 static_cast<void*>(p->pStringMgr), p->nDataLength, p->nAllocLength, p->nRefs, pszBroken);
}

bool CheckText(const CString& str, const char* pszWant, const char* pszWhere) {
    if (!CheckTextHeader(str, pszWhere)) return false;
    // Both tests are needed: strcmp stops at the first zero, so a four-character text with a zero
    // after "ab" would pass for "ab" without the length.
    const bool bSame = str.GetLength() == ::lstrlenA(pszWant) && std::strcmp(str.GetString(), pszWant) == 0;
    return Check(bSame, "%s: \"%s\" (expected \"%s\")", pszWhere, str.GetString(), pszWant);
}
