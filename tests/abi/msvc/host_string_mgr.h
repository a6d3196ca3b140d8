// The host's text manager: blocks from a heap of its own, every block it
// made kept in a table for the whole run (a freed block is poisoned and never
// handed out again), so that a free it did not make, a second free, a free of
// a block still held, or of its empty text, is seen and reported. And the
// check of a text that crosses back from the plug-in: a header that holds
// together, and, for a block of this manager's, one it made and has not
// freed.
#pragma once

#include "platform/afx.h"

class CHostStringMgr final : public IAtlStringMgr {
public:
    CHostStringMgr() noexcept;

    CStringData* Allocate(int nAllocLength, int nCharSize) noexcept override;
    void Free(CStringData* pData) noexcept override;
    CStringData* Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept override;
    CStringData* GetNilString() noexcept override;
    IAtlStringMgr* Clone() noexcept override { return this; }

    // Whether pData is a block this manager made and has not freed (its
    // empty text included).
    bool IsLive(const CStringData* pData) const noexcept;
    bool IsNil(const CStringData* pData) const noexcept { return pData == &m_nil.header; }
    // Blocks made and not freed (the empty text not counted).
    int LiveBlocks() const noexcept { return m_nLive; }

private:
    static constexpr int kMaxBlocks = 1 << 16;
    struct CBlock {
        CStringData* pData;
        bool bLive;
    };
    // The record of pData, or nullptr.
    CBlock* Find(const CStringData* pData) const noexcept;

    struct CNil {
        CStringData header;
        char ch[4];
    };
    CNil m_nil;
    HANDLE m_hHeap;
    CBlock* m_pBlocks;
    int m_nBlocks = 0;
    int m_nLive = 0;
};

CHostStringMgr& TheHostStringMgr() noexcept;

// Checks a text that came from the plug-in or went through it: a manager, a
// length within the room, the closing zero, a count that is not zero; a
// block of the host's manager must be one it made and has not freed.
bool CheckTextHeader(const CString& str, const char* pszWhere);
// The same, and its characters.
bool CheckText(const CString& str, const char* pszWant, const char* pszWhere);
