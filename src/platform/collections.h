// The framework's collections used by the plug-in: CArray, CStringArray,
// CUIntArray and CMap, with the framework's member names and meanings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cstring.h"
#include "exceptions.h"

// An array over std::vector that cannot be copied. Access by index goes through Check and throws
// CInvalidArgException outside 0 to size - 1; GetData gives the bare pointer without a check,
// valid until the array reallocates.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    virtual ~CArray() = default;

    INT_PTR GetSize() const noexcept { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const noexcept { return GetSize(); }
    // -1 for an empty array, so a loop up to and including it does not run.
    INT_PTR GetUpperBound() const noexcept { return GetSize() - 1; }
    bool IsEmpty() const noexcept { return m_items.empty(); }

    void SetSize(INT_PTR nNewSize) {
        // Tested before the cast, which would turn a negative size into a huge one. Elements added
        // by growing are value-initialized: 0 for UINT, empty for CString.
        if (nNewSize < 0) throw CInvalidArgException();
        m_items.resize(static_cast<size_t>(nNewSize));
    }
    void RemoveAll() noexcept { m_items.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_items[Check(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_items[Check(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_items[Check(nIndex)] = newElement; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const noexcept { return m_items.data(); }
    TYPE* GetData() noexcept { return m_items.data(); }

    INT_PTR Add(ARG_TYPE newElement) {
        m_items.push_back(newElement);
        return GetSize() - 1;
    }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        // An index equal to the size is allowed and appends; a count of 0 inserts nothing.
        if (nIndex < 0 || nIndex > GetSize() || nCount < 0) throw CInvalidArgException();
        m_items.insert(m_items.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        // The count is compared with what is left behind nIndex, which avoids an overflowing sum:
        // with 5 elements and index 3, a count of 2 passes and 3 throws.
        if (nIndex < 0 || nCount < 0 || nIndex > GetSize() || nCount > GetSize() - nIndex) throw CInvalidArgException();
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
    }
    // Keeps, in order, the elements for which keep(element) is true: one pass.
    template <class Pred>
    void RetainIf(Pred keep) {
        // The next place to fill, never ahead of i, so no unread element is overwritten. Keeping
        // the even values of 1, 2, 3, 4 moves 2 to place 0 and 4 to place 1, then cuts the size to
        // 2.
        size_t out = 0;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (keep(m_items[i])) {
                // Skips moving an element onto itself, which could empty it.
                if (out != i) m_items[out] = std::move(m_items[i]);
                ++out;
            }
        m_items.resize(out);
    }

private:
    size_t Check(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize()) throw CInvalidArgException();
        return static_cast<size_t>(nIndex);
    }
    std::vector<TYPE> m_items;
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
