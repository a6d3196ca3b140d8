// The framework's collections used by the plug-in: CArray, CStringArray,
// CUIntArray and CMap, with the framework's member names and meanings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "cstring.h"
#include "exceptions.h"

// The framework's growable array, laid out as the framework lays it out,
// since the host reads the arrays it is handed (SubmitOrders) in place: a
// table pointer, then the elements' address, their count, the room for them
// and the growth step. The host reads the fields; only the plug-in grows,
// shrinks and ends its arrays.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() noexcept = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() {
        Destroy(0, m_nSize);
        ::operator delete(m_pData);
    }

    INT_PTR GetSize() const noexcept { return m_nSize; }
    INT_PTR GetCount() const noexcept { return m_nSize; }
    INT_PTR GetUpperBound() const noexcept { return m_nSize - 1; }
    bool IsEmpty() const noexcept { return m_nSize == 0; }

    // nGrowBy -1 keeps the growth step; 0 lets the array choose it.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) throw CInvalidArgException();
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize > m_nMaxSize) Grow(nNewSize);
        if (nNewSize > m_nSize) {
            for (INT_PTR i = m_nSize; i < nNewSize; ++i) new (m_pData + i) TYPE();
        } else {
            Destroy(nNewSize, m_nSize);
        }
        m_nSize = nNewSize;
    }
    void RemoveAll() noexcept {
        Destroy(0, m_nSize);
        m_nSize = 0;
    }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Check(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Check(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Check(nIndex)] = newElement; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const noexcept { return m_pData; }
    TYPE* GetData() noexcept { return m_pData; }

    INT_PTR Add(ARG_TYPE newElement) {
        if (m_nSize == m_nMaxSize) {
            // The element may live in this array: copied before the room moves.
            TYPE keep(newElement);
            Grow(m_nSize + 1);
            new (m_pData + m_nSize) TYPE(static_cast<TYPE&&>(keep));
        } else {
            new (m_pData + m_nSize) TYPE(newElement);
        }
        return m_nSize++;
    }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nIndex > m_nSize || nCount < 0) throw CInvalidArgException();
        if (nCount == 0) return;
        TYPE keep(newElement);
        if (m_nSize + nCount > m_nMaxSize) Grow(m_nSize + nCount);
        // The elements from nIndex on move up by nCount, last first.
        for (INT_PTR i = m_nSize; i-- > nIndex;) {
            new (m_pData + i + nCount) TYPE(static_cast<TYPE&&>(m_pData[i]));
            m_pData[i].~TYPE();
        }
        for (INT_PTR i = 0; i < nCount; ++i) new (m_pData + nIndex + i) TYPE(keep);
        m_nSize += nCount;
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex) throw CInvalidArgException();
        for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i) m_pData[i] = static_cast<TYPE&&>(m_pData[i + nCount]);
        Destroy(m_nSize - nCount, m_nSize);
        m_nSize -= nCount;
    }
    // Keeps, in order, the elements for which keep(element) is true: one pass.
    template <class Pred>
    void RetainIf(Pred keep) {
        INT_PTR nOut = 0;
        for (INT_PTR i = 0; i < m_nSize; ++i)
            if (keep(m_pData[i])) {
                if (nOut != i) m_pData[nOut] = static_cast<TYPE&&>(m_pData[i]);
                ++nOut;
            }
        Destroy(nOut, m_nSize);
        m_nSize = nOut;
    }

private:
    INT_PTR Check(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nSize) throw CInvalidArgException();
        return nIndex;
    }
    void Destroy(INT_PTR nFrom, INT_PTR nTo) noexcept {
        for (INT_PTR i = nFrom; i < nTo; ++i) m_pData[i].~TYPE();
    }
    // Room for at least nMinSize elements, by the growth step: the one
    // given, or an eighth of the elements between 4 and 1024, as the
    // framework chooses it.
    void Grow(INT_PTR nMinSize) {
        INT_PTR nGrowBy = m_nGrowBy;
        if (nGrowBy == 0) {
            nGrowBy = m_nSize / 8;
            nGrowBy = nGrowBy < 4 ? 4 : (nGrowBy > 1024 ? 1024 : nGrowBy);
        }
        INT_PTR nNewMax = m_nMaxSize + nGrowBy;
        if (nNewMax < nMinSize) nNewMax = nMinSize;
        // The elements' own size, whatever TYPE is (the orders' array holds pointers).
        constexpr size_t kElementBytes = sizeof(TYPE);  // NOLINT(bugprone-sizeof-expression)
        if (static_cast<size_t>(nNewMax) > static_cast<size_t>(PTRDIFF_MAX) / kElementBytes) throw CMemoryException();
        TYPE* pNew = static_cast<TYPE*>(::operator new(static_cast<size_t>(nNewMax) * kElementBytes, std::nothrow));
        if (pNew == nullptr) throw CMemoryException();
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            new (pNew + i) TYPE(static_cast<TYPE&&>(m_pData[i]));
            m_pData[i].~TYPE();
        }
        ::operator delete(m_pData);
        m_pData = pNew;
        m_nMaxSize = nNewMax;
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

class CStringArray : public CArray<CString, const CString&> {};
class CUIntArray : public CArray<UINT, UINT> {};

// Hash of a key: the framework's CMap hashes integers by value and texts by their bytes.
inline UINT HashKey(int key) noexcept { return static_cast<UINT>(key) >> 4 ^ static_cast<UINT>(key); }
// Each step multiplies by 33 and adds the byte, wrapping as unsigned: "F1" gives 70 * 33 + 49 =
// 2359. A null pointer hashes to 0 like an empty text.
inline UINT HashKey(const char* key) noexcept {
    UINT h = 0;
    while (key && *key) h = (h << 5) + h + static_cast<unsigned char>(*key++);
    return h;
}
inline bool CompareElements(const int& a, const int& b) noexcept { return a == b; }
// Lets a map with CString keys be searched by a plain text without building a CString.
inline bool CompareElements(const CString& a, const char* b) noexcept { return a == b; }

// A hash map with chained buckets; the bucket count is set by InitHashTable
// (or on first insert with the default 17) and never changes afterwards, as in
// the framework. Keys of CString compare with case.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    // One entry, owned by the map and linked into its bucket's chain. The full hash is kept so
    // that Find compares keys only when the hashes agree.
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };
    typedef CAssoc* POSITION_T;

    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() { RemoveAll(); }

    void InitHashTable(UINT nHashSize) {
        // With entries present a new bucket count would make their chains unreachable, so the call
        // does nothing.
        if (m_nCount != 0) return;  // the framework only sizes an empty map
        m_buckets.assign(nHashSize ? nHashSize : 17, nullptr);
    }
    UINT GetHashTableSize() const noexcept { return static_cast<UINT>(m_buckets.size()); }
    INT_PTR GetBlockSize() const noexcept { return m_nBlockSize; }
    INT_PTR GetCount() const noexcept { return m_nCount; }
    bool IsEmpty() const noexcept { return m_nCount == 0; }

    // Copies the value out and adds nothing; rValue is untouched when the key is missing.
    bool Lookup(ARG_KEY key, VALUE& rValue) const {
        CAssoc* a = Find(key);
        if (a == nullptr) return false;
        rValue = a->value;
        return true;
    }
    // A missing key is added with a default value, so even reading through this operator can grow
    // the map. Entries do not move, so the reference holds until its entry is removed.
    VALUE& operator[](ARG_KEY key) {
        CAssoc* a = Find(key);
        if (a != nullptr) return a->value;
        // The table must exist before the modulo below, which would otherwise divide by zero.
        if (m_buckets.empty()) InitHashTable(17);
        UINT h = HashKey(key);
        // The new entry points to the old head before it becomes the head itself. If building it
        // throws, bucket and count are unchanged.
        a = new CAssoc{m_buckets[h % m_buckets.size()], h, KEY(key), VALUE()};
        m_buckets[h % m_buckets.size()] = a;
        ++m_nCount;
        return a->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    bool RemoveKey(ARG_KEY key) {
        if (m_buckets.empty()) return false;
        UINT h = HashKey(key);
        // Points at the link rather than the entry, so the head and a later entry are unlinked the
        // same way.
        CAssoc** pp = &m_buckets[h % m_buckets.size()];
        for (; *pp; pp = &(*pp)->pNext)
            if (CompareElements((*pp)->key, key)) {
                CAssoc* dead = *pp;
                *pp = dead->pNext;
                delete dead;
                --m_nCount;
                return true;
            }
        return false;
    }
    void RemoveAll() noexcept {
        // b refers to the bucket itself, so each ends as nullptr and the table keeps its size for
        // new entries.
        for (auto& b : m_buckets)
            while (b) {
                // Read before the delete, after which the entry's link is gone.
                CAssoc* next = b->pNext;
                delete b;
                b = next;
            }
        m_nCount = 0;
    }
    // Calls fn(key, value) for every entry, in bucket order.
    template <class Fn>
    void ForEach(Fn fn) const {
        // The link to the next entry is read after fn returns, so fn must not remove the entry it
        // is given.
        for (CAssoc* b : m_buckets)
            for (CAssoc* a = b; a; a = a->pNext) fn(a->key, a->value);
    }

private:
    CAssoc* Find(ARG_KEY key) const {
        if (m_buckets.empty()) return nullptr;
        UINT h = HashKey(key);
        for (CAssoc* a = m_buckets[h % m_buckets.size()]; a; a = a->pNext)
            if (a->nHashValue == h && CompareElements(a->key, key)) return a;
        return nullptr;
    }
    std::vector<CAssoc*> m_buckets;
    // Must match the number of linked entries, since InitHashTable relies on 0 meaning that all
    // chains are empty.
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};
