// The task object: construction and destruction, the host's services, the
// market-data handles, identity, the state word's start and stop, release.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "host/vexproxy.h"
#include "plugin/host_boundary.h"
#include "task/pov_task.h"
#include "task/task_numbers.h"

using pov_task::ReadDecimalNumber;

namespace {
// Both maps are sized as the host's own tables are: 17 buckets, blocks of 10.
constexpr UINT kMapHashSize = 17;
constexpr INT_PTR kMapBlockSize = 10;
constexpr int kSymbolSlots = 4;
// Room on the stack for a whole log line; longer lines take a second pass.
constexpr int kLogLineBytes = 512;
}  // namespace

CduVovidOvir_Pelk_POVCheckPrice::CduVovidOvir_Pelk_POVCheckPrice() noexcept
    : m_pTradeService(nullptr),
      m_pStatus(new (std::nothrow) TaskStatus()),
      m_pTradeData(new (std::nothrow) TradeData()),
      dMarketTotalVol(0.0),
      m_fStep(0.0),
      m_bOfferDue(false),
      m_nSessionCodeLength(-1),
      m_nSessionWordCount(0),
      m_arrSessionWords(),
      m_arrSessionCode(),
      m_nProductCodeLength(-1),
      m_nTaskIdLength(-1),
      m_arrProductCode(),
      m_arrTaskId(),
      m_pOrderPanel(nullptr),
      m_mapSymbol(kMapBlockSize),
      m_mapTradeTime(kMapBlockSize),
      m_nSliceDue(0),
      m_nLotsDispatched(0) {
    KeepRecordCopies();
    // A map that cannot be sized now sizes itself on its first entry; the
    // records that could not be made leave the task refusing what needs them.
    try {
        m_mapSymbol.InitHashTable(kMapHashSize);
        m_mapTradeTime.InitHashTable(kMapHashSize);
    } catch (...) {
    }
}

CduVovidOvir_Pelk_POVCheckPrice::~CduVovidOvir_Pelk_POVCheckPrice() {
    delete m_pTradeData;
    m_pTradeData = nullptr;
    delete m_pStatus;
    m_pStatus = nullptr;
    m_mapTradeTime.ForEach([](const CString&, CUIntArray* pTable) { delete pTable; });
    m_mapTradeTime.RemoveAll();
    // Symbol handles are not given back here: that is ReleaseSymbols' job.
    DoClearOrders();
}

void* CduVovidOvir_Pelk_POVCheckPrice::DeletingDestructor(unsigned int nFlags) {
    return RunHostCall<HostCall::TaskDeletingDestructor>(static_cast<void*>(this), [&] {
        this->~CduVovidOvir_Pelk_POVCheckPrice();
        if (nFlags & 1) ::operator delete(this);
        return static_cast<void*>(this);
    });
}

void CduVovidOvir_Pelk_POVCheckPrice::SetTradeService(IdaTradeService* pService) {
    RunHostCall<HostCall::TaskSetTradeService>([&] { m_pTradeService = pService; });
}

void CduVovidOvir_Pelk_POVCheckPrice::SetOrderPanel(IdaOrderPanel* pPanel) {
    RunHostCall<HostCall::TaskSetOrderPanel>([&] { m_pOrderPanel = pPanel; });
}

bool CduVovidOvir_Pelk_POVCheckPrice::SetSymbolHandle(int nSlot, void* hSymbol) {
    return RunHostCall<HostCall::TaskSetSymbolHandle>(false, [&] {
        if (nSlot >= kSymbolSlots) return false;
        m_mapSymbol.SetAt(nSlot, hSymbol);
        return true;
    });
}

bool CduVovidOvir_Pelk_POVCheckPrice::SubscribeSymbol(void* hSymbol, bool bOn) {
    return RunHostCall<HostCall::TaskSubscribeSymbol>(false, [&] { return DoSubscribeSymbol(hSymbol, bOn); });
}

bool CduVovidOvir_Pelk_POVCheckPrice::DoSubscribeSymbol(void* hSymbol, bool bOn) {
    if (hSymbol == nullptr) return false;
    if (bOn) {
        VexSymbolAddQuote(hSymbol, 2);
        VexSymbolAddTick(hSymbol, 1, 0, 2);
    } else {
        VexSymbolRemoveQuote(hSymbol, 2);
        VexSymbolRemoveTick(hSymbol, 1, 2);
    }
    return true;
}

void CduVovidOvir_Pelk_POVCheckPrice::ReleaseSymbols() {
    RunHostCall<HostCall::TaskReleaseSymbols>([&] { DoReleaseSymbols(); });
}

void CduVovidOvir_Pelk_POVCheckPrice::DoReleaseSymbols() {
    for (int nSlot = 0; nSlot < kSymbolSlots; ++nSlot) {
        void* hSymbol = nullptr;
        if (m_mapSymbol.Lookup(nSlot, hSymbol) && hSymbol != nullptr) {
            DoSubscribeSymbol(hSymbol, false);
            VexReleaseSymbol(hSymbol);
        }
    }
    m_mapSymbol.RemoveAll();
}

void CduVovidOvir_Pelk_POVCheckPrice::SetTaskIds(CString strRuleID, CString strTaskID) {
    RunHostCall<HostCall::TaskSetTaskIds>([&] {
        if (m_pStatus == nullptr) return;
        m_pStatus->m_strRuleID = strRuleID;
        m_pStatus->m_strTaskID = strTaskID;
    });
    KeepRecordCopies();
}

void CduVovidOvir_Pelk_POVCheckPrice::KeepRecordCopies() noexcept {
    m_fStep = ReadDecimalNumber(ParamAt(3));
    // The product compares as a text up to its first zero, as CompareNoCase reads it.
    m_nProductCodeLength = -1;
    if (m_pTradeData != nullptr) {
        const CString& strProdID = m_pTradeData->m_strProdID;
        const size_t nLength = std::strlen(strProdID.GetString());
        if (nLength < static_cast<size_t>(kProductCodeRoom)) {
            std::memcpy(m_arrProductCode, strProdID.GetString(), nLength + 1);
            m_nProductCodeLength = static_cast<int>(nLength);
        }
    }
    // The task id joins the lines byte for byte.
    m_nTaskIdLength = -1;
    const CString& strID = TaskIdRef();
    if (strID.GetLength() <= kTaskIdRoom) {
        std::memcpy(m_arrTaskId, strID.GetString(), static_cast<size_t>(strID.GetLength()));
        m_nTaskIdLength = strID.GetLength();
    }
}

bool CduVovidOvir_Pelk_POVCheckPrice::IsProductCode(const CString& strCode) const noexcept {
    if (m_nProductCodeLength >= 0) return strCode.CompareNoCase(m_arrProductCode) == 0;
    return m_pTradeData != nullptr && strCode.CompareNoCase(m_pTradeData->m_strProdID) == 0;
}

int CduVovidOvir_Pelk_POVCheckPrice::GetState() {
    return RunHostCall<HostCall::TaskGetState>(0, [&] { return m_pStatus ? m_pStatus->m_nState : 0; });
}

CString CduVovidOvir_Pelk_POVCheckPrice::GetTaskId() {
    return RunHostCall<HostCall::TaskGetTaskId>(CString(), [&] { return TaskIdText(); });
}

CString CduVovidOvir_Pelk_POVCheckPrice::TaskIdText() const { return TaskIdRef(); }

const CString& CduVovidOvir_Pelk_POVCheckPrice::TaskIdRef() const noexcept {
    static const CString s_strNone;
    return m_pStatus ? m_pStatus->m_strTaskID : s_strNone;
}

void CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop(int nStart) {
    RunHostCall<HostCall::TaskSetStatusStartStop>([&] {
        WriteTaskLog(1, nStart == 1 ? " CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - START"
                                    : " CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - STOP");
        if (m_pStatus == nullptr) return;
        if (nStart == 0) {
            // A second stop keeps the state the first one saved.
            if (m_pStatus->m_nState != TASK_STOPPED) {
                m_pStatus->m_nPrevState = m_pStatus->m_nState;
                m_pStatus->m_nState = TASK_STOPPED;
            }
            return;
        }
        // Whatever waited is due from now, the answers the user had not given
        // included; the state is the one from before the stop, and the next
        // quote takes a fresh base. Orders rebuilt from a stored string that
        // the user has not been shown yet still wait for their offer.
        ReleaseSelected(CString(), true);
        m_pStatus->m_nState = m_pStatus->m_nPrevState;
        // The saved state may be one the task has left since (a refusal that
        // emptied the list completes it): with every lot in orders and none
        // pending there is nothing to wait for.
        if (m_pStatus->m_nState != TASK_ERROR_ORDER && NothingLeft(TotalLots())) m_pStatus->m_nState = TASK_COMPLETED;
        dMarketTotalVol = 0.0;
    });
}

void CduVovidOvir_Pelk_POVCheckPrice::Release() {
    RunHostCall<HostCall::TaskRelease>([&] {
        m_pTradeService = nullptr;
        m_pOrderPanel = nullptr;
        // Handles that cannot be given back do not keep the task alive.
        ReleaseSymbols();
        DoClearOrders();
        m_arrParam.RemoveAll();
        DeletingDestructor(1);
    });
}

IdaTradeLog* CduVovidOvir_Pelk_POVCheckPrice::Log() const {
    return m_pTradeService ? m_pTradeService->GetLog() : nullptr;
}

void CduVovidOvir_Pelk_POVCheckPrice::WriteLog(int nLevel, const CString& strText) const {
    if (IdaTradeLog* pLog = Log()) pLog->Write(nLevel, strText);
}

void CduVovidOvir_Pelk_POVCheckPrice::WriteTaskLog(int nLevel, const char* pszText) const {
    if (IdaTradeLog* pLog = Log()) pLog->Write(nLevel, TaskIdRef() + pszText);
}

void CduVovidOvir_Pelk_POVCheckPrice::WriteTaskLogFormat(int nLevel, const char* pszFormat, ...) const {
    IdaTradeLog* pLog = Log();
    if (pLog == nullptr) return;
    // Lines are written for every record: the task id and the text are put
    // together on the stack and copied once. The id is taken byte for byte,
    // as the other lines join it.
    const CString& strID = TaskIdRef();
    const bool bCopy = m_nTaskIdLength >= 0;
    const int nID = bCopy ? m_nTaskIdLength : strID.GetLength();
    char szLine[kLogLineBytes];
    int nText = -1;
    va_list args;
    if (nID < kLogLineBytes) {
        std::memcpy(szLine, bCopy ? m_arrTaskId : strID.GetString(), static_cast<size_t>(nID));
        va_start(args, pszFormat);
        nText = std::vsnprintf(szLine + nID, sizeof szLine - static_cast<size_t>(nID), pszFormat, args);
        va_end(args);
    }
    CString strLine;
    if (nText >= 0 && nText < kLogLineBytes - nID) {
        strLine = CString(szLine, nID + nText);
    } else {
        // A longer line: the text formatted on its own, then joined.
        CString strText;
        va_start(args, pszFormat);
        try {
            strText.FormatV(pszFormat, args);
        } catch (...) {
            va_end(args);
            throw;
        }
        va_end(args);
        strLine = strID + strText;
    }
    pLog->Write(nLevel, strLine);
}
