// The test host's own framework, as a host built with the framework would
// compile src/host/*.h against it: Win32 types from <windows.h>, and the
// texts and arrays with the framework's layout and rules, written for this
// host from the framework's published reference (CStringData, IAtlStringMgr,
// CSimpleStringT, CStringT, CArray), not from the plug-in's src/platform/.
// What it has is what the host's declarations and this host use, no more.
#pragma once

#include <windows.h>

#include <cstddef>
#include <new>

class IAtlStringMgr;

// A text's block: this header, then the characters and their closing zero.
struct CStringData {
    IAtlStringMgr* pStringMgr;
    int nDataLength;   // characters, without the zero
    int nAllocLength;  // room, without the zero
    long nRefs;        // holders; -1: locked by its one holder

    void* data() noexcept { return this + 1; }
    char* chars() noexcept { return static_cast<char*>(data()); }
    bool IsLocked() const noexcept { return nRefs < 0; }
    bool IsShared() const noexcept { return nRefs > 1; }
    void AddRef() noexcept { ++nRefs; }
    // The last holder's release, and a locked block's, goes back to the
    // block's manager.
    void Release() noexcept;
    void Lock() noexcept {
        --nRefs;
        if (nRefs == 0) nRefs = -1;
    }
    void Unlock() noexcept {
        if (IsLocked()) {
            ++nRefs;
            if (nRefs == 0) nRefs = 1;
        }
    }
};

// A text memory manager: its five operations in their published order.
class IAtlStringMgr {
public:
    virtual CStringData* Allocate(int nAllocLength, int nCharSize) noexcept = 0;
    virtual void Free(CStringData* pData) noexcept = 0;
    virtual CStringData* Reallocate(CStringData* pData, int nAllocLength, int nCharSize) noexcept = 0;
    virtual CStringData* GetNilString() noexcept = 0;
    virtual IAtlStringMgr* Clone() noexcept = 0;

protected:
    ~IAtlStringMgr() = default;
};

inline void CStringData::Release() noexcept {
    if (--nRefs <= 0) pStringMgr->Free(this);
}

// The manager of the host's own texts (host_string_mgr.cpp).
IAtlStringMgr* HostStringManager() noexcept;

// The framework's byte string: one pointer, to the characters.
class CString {
public:
    CString() noexcept;
    explicit CString(IAtlStringMgr* pStringMgr) noexcept;
    CString(const char* psz);  // NOLINT: implicit, as the framework's
    CString(const CString& other) noexcept;
    ~CString() { GetData()->Release(); }

    CString& operator=(const CString& other);
    CString& operator=(const char* psz);

    int GetLength() const noexcept { return GetData()->nDataLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    const char* GetString() const noexcept { return m_pszData; }
    operator const char*() const noexcept { return m_pszData; }  // NOLINT
    void Empty() noexcept;
    char* LockBuffer();
    void UnlockBuffer() noexcept { GetData()->Unlock(); }

    CStringData* GetData() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    IAtlStringMgr* GetManager() const noexcept { return GetData()->pStringMgr; }

private:
    void Attach(CStringData* pData) noexcept { m_pszData = pData->chars(); }
    void SetString(const char* pch, int nLength);
    // The block made the text's own and with room for nLength characters.
    char* PrepareWrite(int nLength);

    char* m_pszData;
};

// The framework's object base: the table's first slots (run-time class,
// destructor, serialisation) ahead of the array's own fields.
class CObject {
public:
    virtual void* GetRuntimeClass() const { return nullptr; }
    virtual ~CObject() = default;
    virtual void Serialize(void*) {}
};

// The framework's growable array: {table, data, size, room, growth}. The host
// reads arrays the plug-in hands over and makes the ones it hands in.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const noexcept { return m_nSize; }
    INT_PTR GetMaxSize() const noexcept { return m_nMaxSize; }
    INT_PTR GetGrowBy() const noexcept { return m_nGrowBy; }
    const TYPE* GetData() const noexcept { return m_pData; }
    TYPE* GetData() noexcept { return m_pData; }
    const TYPE& operator[](INT_PTR n) const { return m_pData[n]; }
    TYPE& operator[](INT_PTR n) { return m_pData[n]; }

    INT_PTR Add(ARG_TYPE element) {
        if (m_nSize == m_nMaxSize) {
            const INT_PTR nNewMax = m_nMaxSize + (m_nGrowBy > 0 ? m_nGrowBy : 4);
            TYPE* pNew = static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<size_t>(nNewMax)));
            for (INT_PTR i = 0; i < m_nSize; ++i) {
                new (pNew + i) TYPE(m_pData[i]);
                m_pData[i].~TYPE();
            }
            ::operator delete(m_pData);
            m_pData = pNew;
            m_nMaxSize = nNewMax;
        }
        new (m_pData + m_nSize) TYPE(element);
        return m_nSize++;
    }
    void RemoveAll() noexcept {
        for (INT_PTR i = 0; i < m_nSize; ++i) m_pData[i].~TYPE();
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    }

private:
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

class CStringArray : public CArray<CString, const CString&> {};
class CWnd;
