// What every quote record reads of its task, copied into the task object.
//
// With thousands of tasks a record finds little of its task in the caches,
// and each separate block it reads (the parameter array and its texts, the
// settings, the status record's texts, the session map's entry and table)
// costs a trip to memory. The copies lie in the task object itself. Refresh
// takes every copy again from its sources; their holder
// (task/copied_sources.h) calls it whenever a source has changed.
//
// Beside the copies, what the directory said of the product's own records:
// the exchange whose code completes the product's code. Learnt from the full
// codes the directory makes for records (NoteFullCode), kept while the
// product stays the same.
#pragma once

#include "host/quote_record.h"
#include "host/trade_data.h"
#include "platform/afx.h"

typedef CMap<CString, LPCSTR, CUIntArray*, CUIntArray*> CSessionTableMap;

// A session word, start x 10000 + end, each HHMM: the times HHMMSS from
// nFrom to nTo, both ends in. The word -1 is no session: no time is in it.
inline void SessionTimes(UINT nWord, std::int32_t& nFrom, std::int32_t& nTo) noexcept {
    const std::int32_t n = static_cast<std::int32_t>(nWord);
    if (n == -1) {
        nFrom = 1;
        nTo = 0;
        return;
    }
    nFrom = (n / 10000) * 100;
    nTo = (n % 10000) * 100;
}

// Where the copies come from: the task's parameter values F00..F06, its
// settings record (missing when it could not be made), its task id and its
// session tables.
struct CRecordCopySources {
    const CStringArray& arrParam;
    const TradeData* pTradeData;
    const CString& strTaskID;
    const CSessionTableMap& mapTradeTime;
};

class CRecordCopies {
public:
    CRecordCopies() noexcept;

    void Refresh(const CRecordCopySources& sources) noexcept;

    // The step N (F03) read as a number, and read as the integer the task's
    // row shows; whether its text is exactly "0" (a broken setting the slicer
    // refuses). The percentage X (F04) as a number. Whether F02 is exactly
    // "1", orders sent without confirmation.
    double Step() const noexcept { return m_fStep; }
    int StepShown() const noexcept { return m_nStepShown; }
    bool IsStepZeroText() const noexcept { return m_bStepZeroText; }
    double Percent() const noexcept { return m_fPercent; }
    // N x X / 100, the slice before it is made whole lots (a trigger's
    // division, done when the copy is taken).
    double Slice() const noexcept { return m_fSlice; }
    bool IsDirect() const noexcept { return m_bDirect; }
    // Whether the parameter values run as far as the task id (F05): a task
    // loaded from a parameter string has all seven.
    bool HasParams() const noexcept { return m_bHasParams; }

    // The product code m_strProdID up to its first zero, nLength set; null
    // when there is no settings record or the code has no room here (the
    // caller reads the original).
    const char* ProductCode(int& nLength) const noexcept {
        nLength = m_nProductLength;
        return m_nProductLength >= 0 ? m_arrProduct : nullptr;
    }
    // The task id byte for byte, nLength set; null when the id has no room
    // here.
    const char* TaskId(int& nLength) const noexcept {
        nLength = m_nTaskIdLength;
        return m_nTaskIdLength >= 0 ? m_arrTaskId : nullptr;
    }
    // The session words cached for the product's code, when strCode is that
    // code exactly (the cache compares with case); false otherwise.
    bool SessionWords(const char* pszCode, int nCode, const UINT*& pWords, INT_PTR& nWords) const noexcept {
        if (m_nSessionWords < 0 || nCode != m_nProductLength || !SameBytes(pszCode, m_arrProduct, nCode)) return false;
        pWords = m_arrSessionWords;
        nWords = m_nSessionWords;
        return true;
    }
    // For a code its caller knows to be the product's code byte for byte (a
    // record's full code the copies made): whether nTime is in one of the
    // product's sessions, into bIn, their times worked out when the copy was
    // taken; false when no table is cached for the product.
    bool ProductSessionHas(std::int32_t nTime, bool& bIn) const noexcept {
        if (m_nSessionWords < 0) return false;
        bIn = false;
        for (int i = 0; i < m_nSessionWords; ++i) {
            if (m_arrSessionFrom[i] <= nTime && nTime <= m_arrSessionTo[i]) {
                bIn = true;
                break;
            }
        }
        return true;
    }

    // Whether a record whose own code (its blanks trimmed, nCodePart bytes)
    // is the product's code up to its full stop, byte for byte, has the
    // product's full code as the directory made it for an earlier record:
    // the record is of the exchange learnt and not a type-0 record (a new
    // trading day, on which the directory is asked again, as the sessions are
    // read again). The directory's codes of exchanges do not change within a
    // trading day.
    bool IsProductExchange(const QuoteRecord* pRecord, int nCodePart) const noexcept {
        return m_nProductCodePart >= 0 && nCodePart == m_nProductCodePart && pRecord->nRecType != 0 &&
               pRecord->nExchangeID == m_nProductExchangeID;
    }
    // The record's full code as the directory made it now (pszCode, nCode
    // bytes, the record's own code the first nCodePart): when it is the
    // product's code byte for byte, the record's exchange is the product's;
    // when the record is of that exchange and the code no longer ends in the
    // product's exchange code, the exchange is the product's no more.
    void NoteFullCode(const QuoteRecord* pRecord, const char* pszCode, int nCode, int nCodePart) noexcept;

private:
    // Whether n bytes are the same: the codes compared for every record are a
    // few bytes long, fewer than a call to memcmp costs.
    static bool SameBytes(const char* a, const char* b, int n) noexcept {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    static constexpr int kProductRoom = 24;
    static constexpr int kTaskIdRoom = 36;  // a GUID's text
    static constexpr int kSessionWordRoom = 4;

    // What a record reads comes first, side by side: with thousands of tasks
    // each cache line of the task a record needs is a trip to memory.
    double m_fStep;
    // Lengths -1: no copy.
    int m_nProductLength;
    // The product's exchange and the length of the code before its full
    // stop; m_nProductCodePart -1: none learnt.
    int m_nProductCodePart;
    int m_nProductExchangeID;
    int m_nSessionWords;  // -1: no session table cached for the product
    bool m_bHasParams;
    std::int32_t m_arrSessionFrom[kSessionWordRoom];
    std::int32_t m_arrSessionTo[kSessionWordRoom];
    char m_arrProduct[kProductRoom];
    int m_nTaskIdLength;
    char m_arrTaskId[kTaskIdRoom];
    // Read when a record triggers.
    double m_fPercent;
    double m_fSlice;
    int m_nStepShown;
    bool m_bStepZeroText;
    bool m_bDirect;
    // The words the session times were worked out from, read by a record of
    // another code and at a refresh.
    UINT m_arrSessionWords[kSessionWordRoom];
};
