// Quote records of any bytes, as the feed may hand them over: the field
// accessors, the symbol directory queries, the formatters and CheckTask.
//
// Input: the record itself, header first. The buffer the code reads is
// exactly as long as the header's part sizes say (sizes beyond the bytes given
// are cut to them), so a read past a part is a read past the buffer. The
// header's four bytes that nobody reads choose one more field id to ask for.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_task_host.h"
#include "marketdata/quote_fields.h"
#include "marketdata/quote_format.h"
#include "marketdata/symbol_directory.h"
#include "sim/feed/quote_builder.h"
#include "sim/libs/tarsel_sim.h"

using namespace pov_fuzz;

namespace {

constexpr int kHeaderBytes = 53;
constexpr int kFields[] = {3, 4, 5, 6, 13, 47, 48, 49, 50, 51, 52, 53, 133, 167, 427, 532, 534, 879, 928, 0, -1};

// One field the record's layout promises: id, offset and width in its part
// (4 = int32, 1 = int8, 'c' = the character code whose 0 reads as 48).
struct KnownField {
    int nField;
    int nOffset;
    int nWidth;
};
// The common head of part-A kinds 1 to 26 (kind 27 moves 532 to offset 9).
constexpr KnownField kHead[] = {{3, 0, 4}, {5, 4, 1}, {133, 5, 4}, {532, 11, 4}};
// The trade tick, part-B kind 1; kind 2 shares its first four fields.
constexpr KnownField kTick[] = {{47, 0, 4},  {48, 4, 4},  {51, 8, 4},    {52, 12, 4},
                                {49, 16, 4}, {50, 20, 4}, {53, 24, 'c'}, {167, 25, 4}};

std::int32_t Expected(const unsigned char* pPart, std::size_t nSize, const KnownField& f) {
    const int nWidth = f.nWidth == 4 ? 4 : 1;
    if (static_cast<std::size_t>(f.nOffset + nWidth) > nSize) return VALUE_NA;
    if (f.nWidth == 4) return LoadI32(pPart + f.nOffset);  // INT_MIN reads as VALUE_NA either way
    const std::int32_t n = static_cast<std::int8_t>(pPart[f.nOffset]);
    return f.nWidth == 'c' && n == 0 ? 48 : n;
}

std::string DirectoryExchange(const QuoteRecord* pRecord, bool& bFound) {
    std::string strCode;
    bFound = TarselSimExchangeCode(pRecord->nExchangeID, strCode);
    return strCode;
}

void CheckAccessors(CExactRecord& rec, std::int32_t nExtraField) {
    const QuoteRecord* p = rec.Record();
    const unsigned char* pPartA = rec.Bytes() + kHeaderBytes;
    const unsigned char* pPartB = pPartA + rec.SizeA();
    const bool bKindA = p->nKindA >= 1 && p->nKindA <= 27;
    const bool bKindB = p->nKindB >= 1 && p->nKindB <= 76;

    std::vector<int> arrFields(std::begin(kFields), std::end(kFields));
    arrFields.push_back(nExtraField);
    for (int nField : arrFields) {
        const std::int32_t nA = ReadPartA(p, nField);
        const std::int32_t nB = ReadPartB(p, nField);
        if (!bKindA || rec.SizeA() == 0) FUZZ_CHECK(nA == VALUE_NA);
        if (!bKindB || rec.SizeB() == 0) FUZZ_CHECK(nB == VALUE_NA);
    }
    if (bKindA) {
        for (const KnownField& f : kHead) {
            KnownField g = f;
            if (p->nKindA == 27 && f.nField == 532) g.nOffset = 9;
            FUZZ_CHECK_MSG(ReadPartA(p, f.nField) == Expected(pPartA, rec.SizeA(), g),
                           "part A kind " + std::to_string(p->nKindA) + " field " + std::to_string(f.nField));
        }
    }
    if (p->nKindB == 1 || p->nKindB == 2) {
        for (const KnownField& f : kTick) {
            if (p->nKindB == 2 && f.nOffset >= 16) continue;
            FUZZ_CHECK_MSG(ReadPartB(p, f.nField) == Expected(pPartB, rec.SizeB(), f),
                           "part B kind " + std::to_string(p->nKindB) + " field " + std::to_string(f.nField));
        }
    }

    // Each part is read from its own bytes only: changing everything else
    // (the other part, the unread header word) changes no value.
    CExactRecord other(rec.Bytes(), rec.Size());
    unsigned char* pOther = other.Bytes();
    for (std::size_t i = 45; i < 49; ++i) pOther[i] ^= 0x5A;
    for (std::size_t i = 0; i < rec.SizeB(); ++i) pOther[kHeaderBytes + rec.SizeA() + i] ^= 0xA5;
    for (int nField : arrFields) FUZZ_CHECK(ReadPartA(other.Record(), nField) == ReadPartA(p, nField));
    CExactRecord third(rec.Bytes(), rec.Size());
    for (std::size_t i = 0; i < rec.SizeA(); ++i) third.Bytes()[kHeaderBytes + i] ^= 0xA5;
    for (int nField : arrFields) FUZZ_CHECK(ReadPartB(third.Record(), nField) == ReadPartB(p, nField));
}

void CheckFormatting(const CExactRecord& rec, std::int32_t nExtraField) {
    const QuoteRecord* p = rec.Record();

    // The field formatter: value and text together, part B before part A.
    for (int nField : {5, 51, 52, nExtraField}) {
        CString strText("untouched");
        const std::int32_t n = FormatQuoteField(p, nField, strText);
        if (n == VALUE_NA)
            FUZZ_CHECK(Str(strText) == "--");
        else
            FUZZ_CHECK(Str(strText) == std::to_string(n));
    }
    CString strNull("untouched");
    FUZZ_CHECK(FormatQuoteField(nullptr, 52, strNull) == VALUE_NA && strNull.IsEmpty());
    CString strText;
    const std::int32_t nB52 = ReadPartB(p, 52);
    FUZZ_CHECK(FormatQuoteField(p, 52, strText) == (nB52 != VALUE_NA ? nB52 : ReadPartA(p, 52)));
    const std::int32_t nType = GetSymbolType(p);
    const std::int32_t nB51 = ReadPartB(p, 51);
    std::int32_t n51 = nB51 != VALUE_NA ? nB51 : ReadPartA(p, 51);
    if ((nType == 2 || nType == 3) && rec.SizeB() > 0 && nB51 == 0) n51 = VALUE_NA;
    FUZZ_CHECK(FormatQuoteField(p, 51, strText) == n51);
    const std::int32_t n532 = ReadPartA(p, 532);
    const bool bOwnState = rec.SizeA() > 0 && GetSymbolExchangeID(p) == 7 && (n532 == 10 || n532 == 11);
    FUZZ_CHECK(FormatQuoteField(p, 5, strText) == (bOwnState ? n532 : ReadPartA(p, 5)));

    // The symbol's full code: the code up to its zero (or the field's end),
    // trimmed, a full stop and the exchange's code.
    bool bExchange = false;
    const std::string strExchange = DirectoryExchange(p, bExchange);
    std::size_t nLength = 0;
    while (nLength < sizeof p->szSymbol && p->szSymbol[nLength] != 0) ++nLength;
    std::string strCode(p->szSymbol, nLength);
    const char* pszBlanks = " \t\r\n\v\f";
    const std::size_t nFirst = strCode.find_first_not_of(pszBlanks);
    strCode = nFirst == std::string::npos ? std::string()
                                          : strCode.substr(nFirst, strCode.find_last_not_of(pszBlanks) - nFirst + 1);
    const std::string strFull =
        bExchange && !strCode.empty() && !strExchange.empty() ? strCode + "." + strExchange : std::string();
    FUZZ_CHECK(Str(GetSymbolCode(p)) == strFull);

    // Prices: "--" for a symbol the directory does not know, otherwise a
    // fixed-point text with at most 4 decimals close to the price.
    TarselSimSymbol symbol{};
    const bool bKnown = TarselSimFindSymbol(strFull.c_str(), &symbol) != 0;
    for (std::int32_t nPrice : {p->nPrice, INT_MIN, INT_MAX, 0, -150}) {
        const int nDecimals = GetPriceDecimals(p, nPrice);
        FUZZ_CHECK(nDecimals >= 0);
        const std::string strPrice = Str(FormatQuotePrice(p, nPrice));
        if (!bKnown) {
            FUZZ_CHECK(strPrice == "--");
            continue;
        }
        const std::size_t nPoint = strPrice.find('.');
        const int nShown = nPoint == std::string::npos ? 0 : static_cast<int>(strPrice.size() - nPoint - 1);
        FUZZ_CHECK_MSG(nShown == (nDecimals < 4 ? nDecimals : 4), strPrice);
        const std::size_t nDigits = strPrice.find_first_not_of("-0123456789.");
        FUZZ_CHECK_MSG(nDigits == std::string::npos, strPrice);
        const int nDP = symbol.nDP;
        double fExpected = static_cast<double>(nPrice);
        if (nDP >= 1 && nDP <= 9) fExpected /= std::pow(10.0, nDP);
        const double fShown = std::strtod(strPrice.c_str(), nullptr);
        FUZZ_CHECK_MSG(
            std::fabs(fShown - fExpected) <= 0.5 * std::pow(10.0, -nShown) * (1 + 1e-9) + 1e-9 * std::fabs(fExpected),
            strPrice + " for " + std::to_string(nPrice));
    }
}

// CheckTask on a new task that trades the record's symbol: a record turned
// away changes nothing; a trigger makes orders that keep the task's promises.
void CheckOnTask(const CExactRecord& rec) {
    const QuoteRecord* p = rec.Record();
    CFuzzHost host(kOrderSetups[0]);
    const CString strCode = GetSymbolCode(p);
    if (!strCode.IsEmpty()) host.m_host.m_request.m_strProdID = strCode;
    std::unique_ptr<CduVovidOvir_Pelk_POVCheckPrice, CTaskRelease> pTask(
        host.NewTask("_#F00=1.00_#F01=2024-01-02 09:00:00_#F02=1_#F03=200_#F04=10_#F05=fuzz-task"));
    CduVovidOvir_Pelk_POVCheckPrice& task = *pTask;
    // A base taken before, so that the record may trigger at once: a trade
    // tick of the same symbol at the same time, 1000 lots traded. Its time
    // may be outside the sessions (the record then takes no base either).
    QuoteHeaderFields header;
    header.nRecType = 2;
    header.nExchangeID = p->nExchangeID;
    header.strSymbol.assign(p->szSymbol, strnlen(p->szSymbol, sizeof p->szSymbol));
    header.nTime = p->nTime;
    header.nPrice = p->nPrice;
    const CQuoteBytes base = BuildQuoteRecord(header, QuotePartAState(1), TradeTickPartB(p->nTime, p->nPrice, 0, 1000));
    int nBaseTriggered = 0, nBaseMode = 0;
    CString strBaseTrigger;
    task.CheckTask(base.Record(), &nBaseTriggered, &nBaseMode, &strBaseTrigger);
    const double fBase = task.Lots().dMarketTotalVol;

    int nTriggered = -7, nMode = -7;
    CString strTrigger("untouched");
    const BOOL bExamined = task.CheckTask(p, &nTriggered, &nMode, &strTrigger);
    CheckTaskInvariants(task, host.TotalCap());
    if (!bExamined) {
        FUZZ_CHECK(nTriggered == -7 && nMode == -7 && Str(strTrigger) == "untouched");
        FUZZ_CHECK(task.PendingCount() == 0 && StatusOf(task).m_nState == 1);
        FUZZ_CHECK(task.Lots().dMarketTotalVol == fBase || (p->nRecType == 0 && task.Lots().dMarketTotalVol == 0.0));
        return;
    }
    FUZZ_CHECK(strCode.CompareNoCase(host.m_host.m_request.m_strProdID) == 0);
    if (nTriggered == -7) {
        FUZZ_CHECK(task.PendingCount() == 0 && Str(strTrigger) == "untouched");
        return;
    }
    FUZZ_CHECK(nTriggered == 1 && nMode == 1);
    FUZZ_CHECK(IsGuidText(strTrigger));
    FUZZ_CHECK(StatusOf(task).m_nState == 5);
    for (INT_PTR i = 0; i < task.PendingCount(); ++i) {
        FUZZ_CHECK(task.PendingOrder(i).m_strTriggerID == strTrigger);
        FUZZ_CHECK(task.PendingOrder(i).m_nQty <= 20);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    ResetEnvironment(LocalTime(2024, 1, 2, 9, 30, 0));
    CExactRecord rec(pData, nSize);
    const std::int32_t nExtraField = LoadI32(rec.Bytes() + 45);
    CheckAccessors(rec, nExtraField);
    CheckFormatting(rec, nExtraField);
    CheckOnTask(rec);
    return 0;
}
