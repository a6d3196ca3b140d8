// The stand-ins' tables: entries kept in key order in one vector, so that a
// look-up (made per quote record) is a binary search, and the libraries need
// the standard library's headers only, none of its compiled code. Changing a
// table is for the loading calls: it moves the entries after the one changed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <typename TKey, typename TValue>
class CSortedTable {
public:
    // The value under a key that compares with TKey (a text table is asked
    // with the caller's characters, unallocated); null when there is none.
    template <typename TFind>
    TValue* Find(const TFind& key) {
        auto it = LowerBound(m_arrEntries, key);
        return it != m_arrEntries.end() && it->first == key ? &it->second : nullptr;
    }
    template <typename TFind>
    const TValue* Find(const TFind& key) const {
        auto it = LowerBound(m_arrEntries, key);
        return it != m_arrEntries.end() && it->first == key ? &it->second : nullptr;
    }
    // The value under the key, added value-initialised when missing.
    TValue& operator[](const TKey& key) {
        auto it = LowerBound(m_arrEntries, key);
        if (it == m_arrEntries.end() || !(it->first == key)) it = m_arrEntries.emplace(it, key, TValue());
        return it->second;
    }
    template <typename TFind>
    void Erase(const TFind& key) {
        auto it = LowerBound(m_arrEntries, key);
        if (it != m_arrEntries.end() && it->first == key) m_arrEntries.erase(it);
    }
    void Clear() noexcept { m_arrEntries.clear(); }
    std::size_t GetCount() const noexcept { return m_arrEntries.size(); }
    // The entries in key order, as (key, value) pairs.
    auto begin() const noexcept { return m_arrEntries.begin(); }
    auto end() const noexcept { return m_arrEntries.end(); }

private:
    template <typename TEntries, typename TFind>
    static auto LowerBound(TEntries& arrEntries, const TFind& key) {
        return std::lower_bound(arrEntries.begin(), arrEntries.end(), key,
                                [](const auto& rEntry, const TFind& k) { return rEntry.first < k; });
    }

    std::vector<std::pair<TKey, TValue>> m_arrEntries;
};
