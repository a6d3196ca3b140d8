// The task object: construction and destruction, the host's services, the
// market-data handles, identity, the state word's start and stop, release.
#include <cassert>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "host/vexproxy.h"
#include "platform/text_format.h"
#include "plugin/host_boundary.h"
#include "task/pov_task.h"
#include "task/task_numbers.h"

namespace {
// Both maps are sized as the host's own tables are: 17 buckets, blocks of 10.
constexpr UINT kMapHashSize = 17;
constexpr INT_PTR kMapBlockSize = 10;
constexpr int kSymbolSlots = 4;

// The text of the lines the tasks write, kept with its room: the host calls
// every task from its one user-interface thread, so one text serves them all,
// a line that fits costs no allocation, and the text stays in the caches
// however many tasks there are. In use while the host's log reads it.
constexpr int kKeptLineBytes = 200;
struct CKeptLine {
    CString strText;
    bool bInUse = false;
};
CKeptLine g_keptLine;
}  // namespace

CduVovidOvir_Pelk_POVCheckPrice::CduVovidOvir_Pelk_POVCheckPrice() noexcept
    : m_pTradeService(nullptr),
      m_bOfferDue(false),
      m_sources(kMapBlockSize, kMapHashSize),
      m_pOrderPanel(nullptr),
      m_mapSymbol(kMapBlockSize) {
    // A map that cannot be sized now sizes itself on its first entry; the
    // records that could not be made leave the task refusing what needs them.
    try {
        m_mapSymbol.InitHashTable(kMapHashSize);
    } catch (...) {
    }
}

CduVovidOvir_Pelk_POVCheckPrice::~CduVovidOvir_Pelk_POVCheckPrice() {
    // Symbol handles are not given back here: that is ReleaseSymbols' job.
    DoClearOrders();
}

void* CduVovidOvir_Pelk_POVCheckPrice::DeletingDestructor(unsigned int nFlags) {
    return RunHostCall<HostCall::TaskDeletingDestructor>(static_cast<void*>(this), [&] {
        this->~CduVovidOvir_Pelk_POVCheckPrice();
        if (nFlags & 1) operator delete(this);
        // The address itself comes back, as a deleting destructor gives it; nothing reads through it.
        return static_cast<void*>(this);  // NOLINT(clang-analyzer-cplusplus.NewDelete)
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
    RunHostCall<HostCall::TaskSetTaskIds>([&] { m_sources.SetIds(strRuleID, strTaskID); });
}

bool CduVovidOvir_Pelk_POVCheckPrice::IsProductCode(const char* pszCode, int nCode) const noexcept {
    int nProduct = 0;
    const char* pszProduct = ProductBytes(nProduct);
    if (pszProduct == nullptr) return false;
    // The same bytes are the same without regard to case: most records are
    // the product's, in the product's own letters.
    if (nCode == nProduct && std::memcmp(pszCode, pszProduct, static_cast<size_t>(nCode)) == 0) return true;
    return CompareTextNoCase(pszCode, pszProduct) == 0;
}

int CduVovidOvir_Pelk_POVCheckPrice::GetState() {
    return RunHostCall<HostCall::TaskGetState>(0, [&] { return m_status.m_nState; });
}

CString CduVovidOvir_Pelk_POVCheckPrice::GetTaskId() {
    return RunHostCall<HostCall::TaskGetTaskId>(CString(), [&] { return m_sources.TaskId(); });
}

void CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop(int nStart) {
    RunHostCall<HostCall::TaskSetStatusStartStop>([&] {
        WriteTaskLine(1, " CduVovidOvir_Pelk_POVCheckPrice::SetStatusStartStop - %s", nStart == 1 ? "START" : "STOP");
        if (nStart == 0) {
            // A second stop keeps the state the first one saved.
            if (m_status.m_nState != TASK_STOPPED) {
                m_status.m_nPrevState = m_status.m_nState;
                m_status.m_nState = TASK_STOPPED;
            }
            return;
        }
        // Whatever waited is due from now, the answers the user had not given
        // included; the state is the one from before the stop, and the next
        // quote takes a fresh base. Orders rebuilt from a stored string that
        // the user has not been shown yet still wait for their offer.
        // An error order cannot be started.
        if (m_status.m_nState == TASK_ERROR_ORDER) return;
        ReleaseSelected(CString(), true);
        m_status.m_nState = m_status.m_nPrevState;
        // A start leaves no task stopped.
        if (m_status.m_nState == TASK_STOPPED) m_status.m_nState = TASK_WATCHING;
        // The saved state may be one the task has left since (a refusal that
        // emptied the list ends the order): with every lot in orders and none
        // pending there is nothing to wait for.
        if (m_status.m_nState != TASK_ERROR_ORDER && NothingLeft(TotalLots())) m_status.m_nState = TASK_COMPLETED;
        m_lots.dMarketTotalVol = 0.0;
    });
}

void CduVovidOvir_Pelk_POVCheckPrice::Release() {
    RunHostCall<HostCall::TaskRelease>([&] {
        m_pTradeService = nullptr;
        m_pOrderPanel = nullptr;
        // Handles that cannot be given back do not keep the task alive.
        ReleaseSymbols();
        DoClearOrders();
        m_sources.ClearParams();
        DeletingDestructor(1);
    });
}

namespace {

// A printf format and its arguments, as a task line's pieces: each call
// formats from a copy of the arguments.
struct CFormatArgs {
    const char* pszFormat;
    va_list* pArgs;
};

void PutFormatted(CTextSink& line, const void* pContext) {
    const CFormatArgs& format = *static_cast<const CFormatArgs*>(pContext);
    va_list args;
    va_copy(args, *format.pArgs);
    line.PutFormatV(format.pszFormat, args);
    va_end(args);
}

}  // namespace

void CduVovidOvir_Pelk_POVCheckPrice::PutLine(CTextSink& line, bool bTaskLine, LinePieces pPieces,
                                              const void* pContext) const {
    if (bTaskLine) {
        int nID = 0;
        const char* pID = TaskIdBytes(nID);
        line.Put(pID, static_cast<size_t>(nID));
    }
    pPieces(line, pContext);
}

CString CduVovidOvir_Pelk_POVCheckPrice::MakeLine(bool bTaskLine, LinePieces pPieces, const void* pContext) const {
    // Counted first, then written into a text of its length.
    CTextSink count(nullptr, 0);
    PutLine(count, bTaskLine, pPieces, pContext);
    if (count.Length() > static_cast<size_t>(INT_MAX / 2)) throw CMemoryException();  // as CString refuses it
    const int nLength = static_cast<int>(count.Length());
    CString strLine;
    CTextSink line(strLine.GetBuffer(nLength), count.Length());
    PutLine(line, bTaskLine, pPieces, pContext);
    strLine.ReleaseBuffer(nLength);
    return strLine;
}

void CduVovidOvir_Pelk_POVCheckPrice::WriteLine(int nLevel, bool bTaskLine, LinePieces pPieces,
                                                const void* pContext) const {
    IdaTradeLog* pLog = Log();
    if (pLog == nullptr) return;
    // A line is written for every record: one that fits goes straight into
    // the kept text. A longer one, or one written while the host's log still
    // reads the kept text (the log called back into a task), has its own.
    if (!g_keptLine.bInUse) {
        CString& strLine = g_keptLine.strText;
        CTextSink line(strLine.GetBuffer(kKeptLineBytes), kKeptLineBytes);
        PutLine(line, bTaskLine, pPieces, pContext);
        if (line.Fits()) {
            strLine.ReleaseBuffer(static_cast<int>(line.Length()));
            struct CInUse {
                bool& bInUse;
                ~CInUse() { bInUse = false; }
            } inUse{g_keptLine.bInUse};
            g_keptLine.bInUse = true;
            pLog->Write(nLevel, strLine);
            return;
        }
        strLine.ReleaseBuffer(0);
    }
    const CString strLine = MakeLine(bTaskLine, pPieces, pContext);
    pLog->Write(nLevel, strLine);
}

CString CduVovidOvir_Pelk_POVCheckPrice::TaskLine(const char* pszFormat, ...) const {
    CString strLine;
    va_list args;
    va_start(args, pszFormat);
    const CFormatArgs format{pszFormat, &args};
    try {
        strLine = MakeLine(true, PutFormatted, &format);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return strLine;
}

void CduVovidOvir_Pelk_POVCheckPrice::WriteTaskLine(int nLevel, const char* pszFormat, ...) const {
    va_list args;
    va_start(args, pszFormat);
    const CFormatArgs format{pszFormat, &args};
    try {
        WriteLine(nLevel, true, PutFormatted, &format);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CduVovidOvir_Pelk_POVCheckPrice::WritePlainLine(int nLevel, const char* pszFormat, ...) const {
    va_list args;
    va_start(args, pszFormat);
    const CFormatArgs format{pszFormat, &args};
    try {
        WriteLine(nLevel, false, PutFormatted, &format);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}
