// The host's CString members, by the framework's rules: a copy shares the
// block unless it is locked or its manager clones to another; an assignment
// between two managers' texts, or onto a locked one, copies the characters
// into the target's own block; every write first makes the block the text's
// own; every release goes back to the block's own manager.
#include <cstring>

#include "platform/afx.h"

namespace {

[[noreturn]] void OutOfMemory() {
    static const char kText[] = "msvc_test_host: a text manager gave no memory\n";
    DWORD nWritten = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), kText, sizeof(kText) - 1, &nWritten, nullptr);
    ::ExitProcess(3);
}

// A copy of pData for a new holder.
CStringData* CloneData(CStringData* pData) noexcept {
    IAtlStringMgr* pCopier = pData->pStringMgr->Clone();
    if (!pData->IsLocked() && pCopier == pData->pStringMgr) {
        pData->AddRef();
        return pData;
    }
    CStringData* pNew = pCopier->Allocate(pData->nDataLength, 1);
    if (pNew == nullptr) OutOfMemory();
    std::memcpy(pNew->chars(), pData->chars(), static_cast<size_t>(pData->nDataLength) + 1);
    pNew->nDataLength = pData->nDataLength;
    return pNew;
}

}  // namespace

CString::CString() noexcept : CString(HostStringManager()) {}
CString::CString(IAtlStringMgr* pStringMgr) noexcept : m_pszData(pStringMgr->GetNilString()->chars()) {}
CString::CString(const char* psz) : CString() { SetString(psz, psz != nullptr ? ::lstrlenA(psz) : 0); }
CString::CString(const CString& other) noexcept : m_pszData(CloneData(other.GetData())->chars()) {}

CString& CString::operator=(const CString& other) {
    CStringData* pSource = other.GetData();
    CStringData* pOld = GetData();
    if (pSource == pOld) return *this;
    if (pOld->IsLocked() || pSource->pStringMgr != pOld->pStringMgr) {
        SetString(other.m_pszData, other.GetLength());
        return *this;
    }
    CStringData* pNew = CloneData(pSource);
    pOld->Release();
    Attach(pNew);
    return *this;
}

CString& CString::operator=(const char* psz) {
    SetString(psz, psz != nullptr ? ::lstrlenA(psz) : 0);
    return *this;
}

void CString::Empty() noexcept {
    CStringData* pOld = GetData();
    if (pOld->nDataLength == 0) return;
    if (pOld->IsLocked()) {
        pOld->nDataLength = 0;
        m_pszData[0] = 0;
        return;
    }
    IAtlStringMgr* pManager = pOld->pStringMgr;
    pOld->Release();
    Attach(pManager->GetNilString());
}

char* CString::LockBuffer() {
    char* p = PrepareWrite(GetLength());
    GetData()->Lock();
    return p;
}

char* CString::PrepareWrite(int nLength) {
    CStringData* pOld = GetData();
    if (pOld->nRefs > 1) {
        // Shared (the empty text is): a block of the text's own from the
        // manager that makes this manager's copies.
        CStringData* pNew =
            pOld->pStringMgr->Clone()->Allocate(nLength > pOld->nDataLength ? nLength : pOld->nDataLength, 1);
        if (pNew == nullptr) OutOfMemory();
        std::memcpy(pNew->chars(), pOld->chars(), static_cast<size_t>(pOld->nDataLength) + 1);
        pNew->nDataLength = pOld->nDataLength;
        pOld->Release();
        Attach(pNew);
    } else if (pOld->nAllocLength < nLength) {
        CStringData* pNew = pOld->pStringMgr->Reallocate(pOld, nLength, 1);
        if (pNew == nullptr) OutOfMemory();
        Attach(pNew);
    }
    return m_pszData;
}

void CString::SetString(const char* pch, int nLength) {
    if (nLength == 0) {
        Empty();
        return;
    }
    // Characters inside this very block stay valid only while it does.
    const char* pFrom = pch;
    char* pCopy = nullptr;
    if (pch >= m_pszData && pch <= m_pszData + GetLength()) {
        pCopy = static_cast<char*>(::operator new(static_cast<size_t>(nLength)));
        std::memcpy(pCopy, pch, static_cast<size_t>(nLength));
        pFrom = pCopy;
    }
    char* p = PrepareWrite(nLength);
    std::memcpy(p, pFrom, static_cast<size_t>(nLength));
    p[nLength] = 0;
    GetData()->nDataLength = nLength;
    ::operator delete(pCopy);
}
