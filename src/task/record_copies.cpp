/*
 * Turns a task's parameter texts, settings and session table into fixed-size copies inside the
 * object, and learns the exchange of the product's own records. Refresh rebuilds the copies from
 * their sources, but keeps the learnt exchange while the product code is unchanged. NoteFullCode
 * sets or withdraws that exchange from the full codes it is given, and does nothing until Refresh
 * has copied a product code.
 */
#include "task/record_copies.h"

#include <cstring>

#include "params/param_numbers.h"
#include "params/param_string.h"

namespace {

const CString& ParamValue(const CStringArray& arrParam, int nField) noexcept {
    // Static, so that the reference returned for a missing field stays valid after the call.
    static const CString s_strNone;
    return nField < arrParam.GetSize() ? arrParam.GetData()[nField] : s_strNone;
}

}  // namespace

CRecordCopies::CRecordCopies() noexcept
    : m_fStep(0.0),
      m_nProductLength(-1),
      m_nProductCodePart(-1),
      m_nProductExchangeID(0),
      m_nSessionWords(-1),
      m_bHasParams(false),
      m_arrSessionFrom(),
      m_arrSessionTo(),
      m_arrProduct(),
      m_nTaskIdLength(-1),
      m_arrTaskId(),
      m_fPercent(0.0),
      m_fSlice(0.0),
      m_nStepShown(0),
      m_bStepZeroText(false),
      m_bDirect(false),
      m_arrSessionWords() {}

void CRecordCopies::Refresh(const CRecordCopySources& sources) noexcept {
    const CString& strStep = ParamValue(sources.arrParam, PARAM_FIELD_STEP);
    m_fStep = ReadDecimalNumber(strStep);
    m_nStepShown = ReadDecimalInt(strStep);
    m_bStepZeroText = strStep == "0";
    m_fPercent = ReadDecimalNumber(ParamValue(sources.arrParam, PARAM_FIELD_PERCENT));
    // A step of 200 and 10 percent give 20.0, not yet rounded.
    m_fSlice = m_fStep * m_fPercent / 100.0;
    m_bDirect = ParamValue(sources.arrParam, PARAM_FIELD_DIRECT) == "1";
    m_bHasParams = sources.arrParam.GetSize() > PARAM_FIELD_TASK_ID;

    // The product compares as a text up to its first zero, as CompareNoCase
    // reads it. What the directory said of its exchange holds while it is
    // the same.
    const int nProductBefore = m_nProductLength;
    m_nProductLength = -1;
    m_nSessionWords = -1;
    if (sources.pTradeData != nullptr) {
        const char* pszProduct = sources.pTradeData->m_strProdID.GetString();
        const size_t nLength = std::strlen(pszProduct);
        if (nLength < static_cast<size_t>(kProductRoom)) {
            // Must come before the memcpy below, which overwrites the old code compared here.
            if (nProductBefore != static_cast<int>(nLength) ||
                !SameBytes(pszProduct, m_arrProduct, static_cast<int>(nLength)))
                m_nProductCodePart = -1;
            std::memcpy(m_arrProduct, pszProduct, nLength + 1);
            m_nProductLength = static_cast<int>(nLength);
            // The product's sessions, as the map holds them now.
            CUIntArray* pTable = nullptr;
            // A table of more than 4 words is left uncached, since a cut one would lose sessions.
            // An empty table is cached with 0 words, and then no time is in session.
            if (sources.mapTradeTime.Lookup(m_arrProduct, pTable) && pTable != nullptr &&
                pTable->GetSize() <= kSessionWordRoom) {
                m_nSessionWords = static_cast<int>(pTable->GetSize());
                for (int i = 0; i < m_nSessionWords; ++i) {
                    m_arrSessionWords[i] = pTable->GetData()[i];
                    // The word 9001330 gives 90000 to 133000.
                    SessionTimes(m_arrSessionWords[i], m_arrSessionFrom[i], m_arrSessionTo[i]);
                }
            }
        }
    }

    if (m_nProductLength < 0) m_nProductCodePart = -1;

    // The task id joins the lines byte for byte.
    m_nTaskIdLength = -1;
    const CString& strID = sources.strTaskID;
    // No closing zero is stored, so an id may fill all 36 bytes and readers must use the length.
    if (strID.GetLength() <= kTaskIdRoom) {
        std::memcpy(m_arrTaskId, strID.GetString(), static_cast<size_t>(strID.GetLength()));
        m_nTaskIdLength = strID.GetLength();
    }
}

void CRecordCopies::NoteFullCode(const QuoteRecord* pRecord, const char* pszCode, int nCode, int nCodePart) noexcept {
    if (m_nProductLength < 0) return;
    if (nCode == m_nProductLength && nCodePart > 0 && nCodePart < nCode && m_arrProduct[nCodePart] == '.' &&
        SameBytes(pszCode, m_arrProduct, nCode)) {
        m_nProductExchangeID = pRecord->nExchangeID;
        m_nProductCodePart = nCodePart;
        return;
    }
    if (m_nProductCodePart < 0 || pRecord->nExchangeID != m_nProductExchangeID) return;
    // For the product 1234.XY the part after the stop is 7 - 4 - 1 = 2 bytes. 5678.XY from the
    // same exchange keeps what was learnt; 5678.XYZ has 3 and clears it.
    const int nExchange = m_nProductLength - m_nProductCodePart - 1;
    if (nCodePart <= 0 || nCode - nCodePart - 1 != nExchange ||
        !SameBytes(pszCode + nCodePart + 1, m_arrProduct + m_nProductCodePart + 1, nExchange))
        m_nProductCodePart = -1;
}
