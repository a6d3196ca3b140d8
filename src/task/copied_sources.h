// What a quote record reads of its task, and where it is copied from.
//
// The parameter values, the settings record, the task's ids and the session
// tables are the sources of the record copies (task/record_copies.h) and of
// the settings texts' image (task/order_block.h). They are private here, and
// each of their writers, however it is left, takes the copies again and
// moves the sources' generation on; the image notes the generation it was
// made for, and an order made after a change makes it again. In every build:
// a copy that its source has left behind cannot be read, and a record pays
// nothing for it.
#pragma once

#include "host/order.h"
#include "host/trade_data.h"
#include "platform/afx.h"
#include "task/order_block.h"
#include "task/record_copies.h"

class CCopiedSources {
public:
    // The settings record has the defaults of a new task; without memory for
    // it there is none, and the task refuses what needs it.
    CCopiedSources(INT_PTR nMapBlockSize, UINT nMapHashSize) noexcept;
    ~CCopiedSources();
    CCopiedSources(const CCopiedSources&) = delete;
    CCopiedSources& operator=(const CCopiedSources&) = delete;

    // The copies, as the sources are.
    const CRecordCopies& Copies() const noexcept { return m_copies; }
    // What the directory said of the product's exchange, for the copies to
    // keep while the product stays the same (CRecordCopies::NoteFullCode).
    void NoteFullCode(const QuoteRecord* pRecord, const char* pszCode, int nCode, int nCodePart) noexcept {
        m_copies.NoteFullCode(pRecord, pszCode, nCode, nCodePart);
    }
    // A sliced order with the settings' texts (from their image, made again
    // when the settings changed) and strTriggerID; nullptr without memory or
    // without a settings record.
    CVoreviOrder* NewOrderWithSettingTexts(const CString& strTriggerID) noexcept;

    // The sources, to read.
    const CStringArray& Params() const noexcept { return m_arrParam; }
    const TradeData* Settings() const noexcept { return m_pTradeData; }
    const CString& RuleId() const noexcept { return m_strRuleID; }
    const CString& TaskId() const noexcept { return m_strTaskID; }
    // The session words cached for a code (compared with case); false when
    // none are.
    bool SessionWords(const char* pszCode, const UINT*& pWords, INT_PTR& nWords) const;
    // The session map's entries and its sizes, and the table of a code
    // (nullptr when none is cached), to read.
    INT_PTR SessionTableCount() const noexcept { return m_mapTradeTime.GetCount(); }
    UINT SessionHashTableSize() const noexcept { return m_mapTradeTime.GetHashTableSize(); }
    INT_PTR SessionBlockSize() const noexcept { return m_mapTradeTime.GetBlockSize(); }
    const CUIntArray* SessionTable(const char* pszCode) const {
        CUIntArray* pTable = nullptr;
        return m_mapTradeTime.Lookup(pszCode, pTable) ? pTable : nullptr;
    }

    // The sources' writers. Each leaves the copies taken again and the
    // generation moved on.
    // arrValues' texts become the parameter values (throws without memory,
    // the values then empty).
    void SetParams(const CStringArray& arrValues);
    void ClearParams() noexcept;
    // The settings record's fields from the host's record s, by the one table
    // of the settings' fields; false without a settings record. Throws
    // without memory for a text.
    bool CopySettings(const TradeData& s);
    void SetIds(const CString& strRuleID, const CString& strTaskID);
    // The session table of a code filled again by fill(CUIntArray&), made
    // first when there is none; false without memory for it. The words are
    // read back through SessionWords.
    template <class FFill>
    bool FillSessionTable(const char* pszCode, const FFill& fill);

private:
    // Takes the copies again and moves the generation on when it goes.
    class CChange {
    public:
        explicit CChange(CCopiedSources& sources) noexcept : m_sources(sources) {}
        ~CChange() {
            ++m_sources.m_nGeneration;
            m_sources.Refresh();
        }
        CChange(const CChange&) = delete;
        CChange& operator=(const CChange&) = delete;

    private:
        CCopiedSources& m_sources;
    };
    void Refresh() noexcept;
    CUIntArray* SessionTableToFill(const char* pszCode);

    // Read for every record: the settings' address (asked whether there are
    // settings) and the copies, side by side.
    TradeData* m_pTradeData;
    CRecordCopies m_copies;
    unsigned long long m_nGeneration = 1;
    COrderTextImage m_orderTexts;
    CStringArray m_arrParam;  // F00..F06
    CString m_strRuleID;
    CString m_strTaskID;
    CSessionTableMap m_mapTradeTime;  // full code -> four session words; owns the arrays
};

template <class FFill>
bool CCopiedSources::FillSessionTable(const char* pszCode, const FFill& fill) {
    const CChange change(*this);
    CUIntArray* pTable = SessionTableToFill(pszCode);
    if (pTable == nullptr) return false;
    pTable->RemoveAll();
    fill(*pTable);
    return true;
}
