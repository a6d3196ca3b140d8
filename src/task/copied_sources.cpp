/*
 * Stores a task's parameters, settings, ids and session tables, and keeps the record copies in
 * step with them. A writer opens a CChange before its first edit; when that goes out of scope it
 * raises m_nGeneration and calls Refresh, so SetParams followed by SetIds takes the generation
 * from 1 to 3. NewOrderWithSettingTexts passes that number on with the settings.
 */
#include "task/copied_sources.h"

#include <new>

#include "host/order_fields.h"

CCopiedSources::CCopiedSources(INT_PTR nMapBlockSize, UINT nMapHashSize) noexcept
    : m_pTradeData(new (std::nothrow) TradeData()), m_mapTradeTime(nMapBlockSize) {
    // A map that cannot be sized now sizes itself on its first entry.
    try {
        m_mapTradeTime.InitHashTable(nMapHashSize);
    } catch (...) {
    }
    // No CChange runs here, so the first copies are taken directly and the generation stays 1.
    Refresh();
}

CCopiedSources::~CCopiedSources() {
    delete m_pTradeData;
    m_pTradeData = nullptr;
    // The map holds bare pointers, so the arrays are deleted before RemoveAll drops the entries.
    m_mapTradeTime.ForEach([](const CString&, CUIntArray* pTable) { delete pTable; });
    m_mapTradeTime.RemoveAll();
}

void CCopiedSources::Refresh() noexcept {
    m_copies.Refresh(CRecordCopySources{m_arrParam, m_pTradeData, m_strTaskID, m_mapTradeTime});
}

CVoreviOrder* CCopiedSources::NewOrderWithSettingTexts(const CString& strTriggerID) noexcept {
    if (m_pTradeData == nullptr) return nullptr;
    return NewOrderWithTexts(*m_pTradeData, m_nGeneration, strTriggerID, m_orderTexts);
}

bool CCopiedSources::SessionWords(const char* pszCode, const UINT*& pWords, INT_PTR& nWords) const {
    CUIntArray* pTable = nullptr;
    if (!m_mapTradeTime.Lookup(pszCode, pTable) || pTable == nullptr) return false;
    pWords = pTable->GetData();
    nWords = pTable->GetSize();
    return true;
}

void CCopiedSources::SetParams(const CStringArray& arrValues) {
    // Declared outside the try, so after a failed Add the copies are taken from the emptied list,
    // not a half-filled one.
    const CChange change(*this);
    try {
        m_arrParam.RemoveAll();
        for (INT_PTR i = 0; i < arrValues.GetSize(); ++i) m_arrParam.Add(arrValues.GetAt(i));
    } catch (...) {
        m_arrParam.RemoveAll();
        throw;
    }
}

void CCopiedSources::ClearParams() noexcept {
    const CChange change(*this);
    m_arrParam.RemoveAll();
}

bool CCopiedSources::CopySettings(const TradeData& s) {
    // Returning before the guard exists leaves copies and generation untouched.
    if (m_pTradeData == nullptr) return false;
    const CChange change(*this);
    TradeData& d = *m_pTradeData;
#define POV_COPY_SETTING(field) d.field = s.field;
    POV_SETTINGS_FIELDS(POV_COPY_SETTING)
#undef POV_COPY_SETTING
    return true;
}

void CCopiedSources::SetIds(const CString& strRuleID, const CString& strTaskID) {
    const CChange change(*this);
    m_strRuleID = strRuleID;
    m_strTaskID = strTaskID;
}

CUIntArray* CCopiedSources::SessionTableToFill(const char* pszCode) {
    CUIntArray* pTable = nullptr;
    if (m_mapTradeTime.Lookup(pszCode, pTable) && pTable != nullptr) return pTable;
    pTable = new (std::nothrow) CUIntArray();
    if (pTable == nullptr) return nullptr;
    try {
        m_mapTradeTime.SetAt(pszCode, pTable);
    } catch (...) {
        // The failed SetAt left the map without this table, so nothing else would free it.
        delete pTable;
        throw;
    }
    return pTable;
}
