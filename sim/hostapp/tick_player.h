// The ticks the player feeds: a tick file (the replay's format) or the
// built-in example, read whole and checked line by line before any of it is
// played, made into quote records of one product as the feed sends them.
#pragma once

#include <string>
#include <vector>

#include "host/quote_record.h"
#include "sim/driver/tick_record.h"

class CTickPlayer {
public:
    // Reads the ticks of a file (empty: the built-in example) for a product,
    // as pov-replay reads them. A bad line, or a price that does not fit the
    // product's units, refuses the whole file with "source: line N: ..." in
    // *pError and leaves what was loaded before as it was.
    bool Load(const std::string& strPath, const std::string& strProduct, std::string* pError);

    bool IsLoaded() const { return !m_arrTicks.empty(); }
    bool AtEnd() const { return m_nNext >= m_arrTicks.size(); }
    // Records fed so far, and in all.
    size_t Position() const { return m_nNext; }
    size_t Count() const { return m_arrTicks.size(); }
    const std::string& Source() const { return m_strSource; }
    const std::string& Product() const { return m_strProduct; }
    // What the file holds that may not be meant ("source: line N: ..."),
    // read all the same.
    const std::vector<std::string>& Warnings() const { return m_arrWarnings; }

    // The next record (valid until the next call), or nullptr at the end.
    const QuoteRecord* Next();
    // The values of the record fed last; nullptr before the first.
    const TickValues* Current() const { return m_nNext > 0 ? &m_arrTicks[m_nNext - 1] : nullptr; }
    // Back to the first record.
    void Rewind() { m_nNext = 0; }

private:
    std::vector<TickValues> m_arrTicks;
    size_t m_nNext = 0;
    std::string m_strSource;
    std::string m_strProduct;
    std::vector<std::string> m_arrWarnings;
    CTickRecordMaker m_maker;
};
