// The POV task: one armed order, released in slices of X % of N lots each
// time the market's cumulative volume has grown by another N lots.
//
// The rule sees the task through IduVovidOvirCheckPrice (first base), the
// host through ITradeTask (second base). Both tables keep their slot order.
// The task is made with new (std::nothrow) and ends only through
// ITradeTask::Release or DeletingDestructor(1).
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "host/host_services.h"
#include "host/order.h"
#include "host/quote_record.h"
#include "host/rule_interfaces.h"
#include "host/tarsel.h"
#include "host/task_status.h"
#include "host/trade_data.h"
#include "params/rule_utility.h"
#include "platform/afx.h"
#include "platform/text_format.h"
#include "task/copied_sources.h"
#include "task/lot_account.h"

class CduVovidOvir_Pelk_POVCheckPrice final : public IduVovidOvirCheckPrice, public ITradeTask {
public:
    CduVovidOvir_Pelk_POVCheckPrice() noexcept;
    // Task objects are made side by side in groups (task/task_blocks.cpp).
    // The host's tasks are made with new (std::nothrow): null when there is
    // no memory. The plain form takes a block from the heap when no group
    // can be made, and fails as the heap's operator new fails.
    static void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t nBytes);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    CduVovidOvir_Pelk_POVCheckPrice(const CduVovidOvir_Pelk_POVCheckPrice&) = delete;
    CduVovidOvir_Pelk_POVCheckPrice& operator=(const CduVovidOvir_Pelk_POVCheckPrice&) = delete;

    // IduVovidOvirCheckPrice, in slot order.
    void SetTradeService(IdaTradeService* pService) override;                        // 0
    void SetOrderPanel(IdaOrderPanel* pPanel) override;                              // 1
    bool SetSymbolHandle(int nSlot, void* hSymbol) override;                         // 2
    bool SubscribeSymbol(void* hSymbol, bool bOn) override;                          // 3
    void ReleaseSymbols() override;                                                  // 4
    void SetTaskIds(CString strRuleID, CString strTaskID) override;                  // 5
    void SetTaskData(CString strParam, CHostTradeData* pData, INT64 tNow) override;  // 6
    int LoadParam(CString strParam, CStringArray* pValues) override;                 // 7
    int CopySettingData(CHostTradeData* pData) override;                             // 8
    CString GetSymbolName(CString strProdID) override;                               // 9
    CString GetOrderText(CString strProdID, int eType, int eTT, int eBS, int eCond, int eOT, int ePT, int nQty,
                         int eOffset) override;                            // 10
    void ClearOrders() override;                                           // 11
    int FillOrder(CVoreviOrder* pOrder, double fBasePrice) override;       // 12
    double GetOrderPrice(double fBasePrice) override;                      // 13
    int TradeVolDivide(CString strTriggerID, double fBasePrice) override;  // 14
    int RestoreOrders(CStringArray* pItems) override;                      // 15
    void* DeletingDestructor(unsigned int nFlags) override;                // 16

    // ITradeTask, in slot order.
    int GetState() override;                                                                                // 0
    BOOL CheckTask(const QuoteRecord* pRecord, int* pTriggered, int* pMode, CString* pTriggerID) override;  // 1
    void SetStatusStartStop(int nStart) override;                                                           // 2
    int GetTaskRow(TaskRow* pRow) override;                                                                 // 3
    void Release() override;                                                                                // 4
    CString GetTaskId() override;                                                                           // 5
    int CheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2) override;                             // 6
    void GetTaskStatus(TaskStatus* pStatus) override;                                                       // 7
    int CancelOrder(CString& strTriggerID) override;                                                        // 8
    int ReleaseOrders(CString& strTriggerID) override;                                                      // 9

    // The trading-session check of a record of strCode: inside one of the
    // symbol's sessions and not in a settlement state.
    BOOL CheckTime(const CString& strCode, const QuoteRecord* pRecord);
    // The same for a code given as its nCode bytes (a zero after them);
    // bProductBytes: the code is the product's own, byte for byte.
    BOOL CheckTimeOf(const char* pszCode, int nCode, const QuoteRecord* pRecord, bool bProductBytes = false);

    // Send times of pending orders that are due at no time. In confirmation
    // mode a trigger's orders wait for the user's answer (ReleaseOrders with
    // their trigger id, or a start); orders rebuilt for such a task wait to be
    // offered to the user again, under a trigger id of their own, by the first
    // record the task examines. Only sent orders reach the host, and those
    // carry real send times.
    static constexpr INT64 kAwaitingAnswer = -9223372036854775807LL - 1;
    static constexpr INT64 kAwaitingOffer = kAwaitingAnswer + 1;
    // Bounds no real order comes near: ticks a chase steps, and orders one
    // trigger makes. Beyond them the host's only thread would be held for
    // minutes, and memory run out, by a single record.
    static constexpr int kMaxChaseTicks = 1000;
    static constexpr int kMaxOrdersPerTrigger = 10000;

    // The task's data, to read: the host's operations are its only writers.
    // F00..F06 as LoadParam read them, the task's copy of the settings
    // (nullptr when it could not be made) with its session tables, the lot
    // account, the pending orders, the host's services and the symbol handles.
    const CStringArray& ParamValues() const noexcept { return m_sources.Params(); }
    const TradeData* Settings() const noexcept { return m_sources.Settings(); }
    const CCopiedSources& Sources() const noexcept { return m_sources; }
    const CLotAccount& Lots() const noexcept { return m_lots; }
    INT_PTR PendingCount() const noexcept { return m_arrOrder.GetSize(); }
    const CVoreviOrder& PendingOrder(INT_PTR nIndex) const { return *m_arrOrder.GetAt(nIndex); }
    IdaTradeService* TradeService() const noexcept { return m_pTradeService; }
    IdaOrderPanel* OrderPanel() const noexcept { return m_pOrderPanel; }
    const CMap<int, int, void*, void*>& SymbolHandles() const noexcept { return m_mapSymbol; }

private:
    // The task's data. Host pointers are borrowed, everything else is owned.
    // What every record reads comes first, close together (the copies
    // included): with thousands of tasks a record finds little of its task in
    // the caches, and each separate block it reads costs a trip to memory.
    IdaTradeService* m_pTradeService;
    // The trigger's base and steps, and where the order's lots went.
    CLotAccount m_lots;
    // Rebuilt orders wait to be offered (kAwaitingOffer): the next examined
    // record offers them. Only a hint; the orders themselves say.
    bool m_bOfferDue;
    // The parameter string was refused: its row hands it back as it came, so
    // that a task rebuilt from it refuses it again.
    bool m_bParamRefused = false;
    // The task's status record, in the object itself: every record reads its
    // state, and from a block of its own that took a trip to memory more,
    // after the one for the pointer to it. Its ids are the sources' (the
    // record handed to the host gets them); its own stay empty.
    TaskStatus m_status;
    // The parameter values F00..F06, the task's copy of the settings, its ids
    // and its session tables, with the copies of them a record reads (first,
    // beside the state): the step, the product code, the task id and the
    // product's session table.
    CCopiedSources m_sources;
    IdaOrderPanel* m_pOrderPanel;
    CMap<int, int, void*, void*> m_mapSymbol;  // slot 0..3 -> symbol handle
    RuleUtility m_utility;
    CArray<CVoreviOrder*, CVoreviOrder*> m_arrOrder;  // pending, in creation order

    ~CduVovidOvir_Pelk_POVCheckPrice();

    // The bodies of the host-called operations, which run them through
    // RunHostCall (plugin/host_boundary.h): module state and exceptions.
    // The values into pValues (when given) and, with bTaskValues, the task's
    // own.
    int DoLoadParam(const CString& strParam, CStringArray* pValues, bool bTaskValues);
    // A string the task cannot trade from: pszWhy says why in its log line.
    void RefuseParamString(CStringArray* pValues, bool bTaskValues, const char* pszWhy) noexcept;
    int DoCopySettingData(CHostTradeData* pData);
    CString DoGetSymbolName(const CString& strProdID);
    CString DoGetOrderText(const CString& strProdID, int eType, int eBS, int eCond, int eOT, int ePT, int nQty,
                           int eOffset);
    void DoClearOrders() noexcept;
    int DoFillOrder(CVoreviOrder* pOrder, double fBasePrice);
    double DoGetOrderPrice(double fBasePrice);
    int DoTradeVolDivide(const CString& strTriggerID, double fBasePrice);
    int DoRestoreOrders(const CStringArray* pItems);
    // A rebuild from the status items: done; refused with nothing changed (no
    // settings, fewer than two items, no memory); refused because the task
    // has handed over orders itself; or refused because the items cannot say
    // what went out.
    enum class RestoreResult { Restored, Refused, Live, Damaged };
    RestoreResult RestoreFromItems(const CStringArray& arrItems);
    // Whether the product's tick table has fPrice among its prices.
    bool TickTableHasPrice(double fPrice);
    void DoReleaseSymbols();
    bool DoSubscribeSymbol(void* hSymbol, bool bOn);
    BOOL DoCheckTask(const QuoteRecord* pRecord, int* pTriggered, int* pMode, CString* pTriggerID);
    int DoGetTaskRow(TaskRow* pRow);
    int DoCheckSendOrder(int nDate, int nTime, int* pSent, int* pFlag2);
    int DoCancelOrder(const CString& strTriggerID);
    int DoReleaseOrders(const CString& strTriggerID);

    // Orders: the settings copied in and the price given; a release that makes
    // the selected orders due from now, spaced by the interval (orders still
    // to be offered only when bOffered is false); the rebuilt orders offered
    // to the user under a new trigger id.
    int FillOrderAt(CVoreviOrder* pOrder, double fPrice);
    // The settings' numbers and the price, for an order whose texts are in
    // already; 0 in the error-order state.
    int FillOrderFields(CVoreviOrder* pOrder, double fPrice);
    bool ReleaseSelected(const CString& strTriggerID, bool bOffered);
    bool OfferRebuiltOrders(int* pTriggered, int* pMode, CString* pTriggerID);
    static bool IsDue(const CVoreviOrder* pOrder, long long nMoment);
    // Waiting for the user's answer, or for its offer: a prompt is open or
    // will be.
    static bool IsAwaiting(const CVoreviOrder* pOrder) {
        return pOrder->m_tSendTime == kAwaitingAnswer || pOrder->m_tSendTime == kAwaitingOffer;
    }
    bool AnyAwaiting() const;
    // Anything sent, counted as sent or written off: a rebuild would lower it.
    bool HasProgress() const {
        return m_lots.m_nHandedOrders > 0 || m_status.m_nSentCount > 0 || m_status.m_nSentQty > 0 ||
               m_lots.m_nSentUnits > 0 || m_lots.m_nWrittenOff > 0 || m_lots.m_bEnded;
    }
    // The order has ended: what was never sent or made is written off.
    void EndOrder(int nTotalLots);
    // Every lot is in orders and none is pending: nothing can be ordered or
    // sent any more.
    bool NothingLeft(int nTotalLots) const;

    // The task's log lines, dropped when the service or the log is missing.
    // A task line is the task id followed by the text; the session check's
    // refusal is the one line without the id. The text is a printf format
    // with its arguments, or, for the lines written for every record, its
    // pieces written one after the other (WriteTaskPieces), with no format to
    // read at run time. TaskLine makes one for a caller that must have it
    // ready before it writes.
    typedef void (*LinePieces)(CTextSink& line, const void* pContext);
    IdaTradeLog* Log() const;
    void WriteTaskLine(int nLevel, const char* pszFormat, ...) const;
    void WritePlainLine(int nLevel, const char* pszFormat, ...) const;
    // pieces(CTextSink&) writes the text after the id; it may be called more
    // than once and writes the same each time.
    template <class FPieces>
    void WriteTaskPieces(int nLevel, const FPieces& pieces) const {
        WriteLine(
            nLevel, true, [](CTextSink& line, const void* p) { (*static_cast<const FPieces*>(p))(line); }, &pieces);
    }
    CString TaskLine(const char* pszFormat, ...) const;
    void WriteLine(int nLevel, bool bTaskLine, LinePieces pPieces, const void* pContext) const;
    CString MakeLine(bool bTaskLine, LinePieces pPieces, const void* pContext) const;
    void PutLine(CTextSink& line, bool bTaskLine, LinePieces pPieces, const void* pContext) const;
    // The task id's bytes: its copy in the task object, or the original.
    const char* TaskIdBytes(int& nLength) const noexcept;

    // The session words of strCode as the sources hold them (looked up,
    // or read from the library and stored); false when no table can be made.
    bool SessionWords(const char* pszCode, int nCode, const QuoteRecord* pRecord, const UINT*& pWords, INT_PTR& nWords);
    // Whether the record's time is in one of those sessions, into bIn; false
    // when no table can be made.
    bool InSessionWords(const char* pszCode, int nCode, const QuoteRecord* pRecord, bool& bIn);
    // Whether the nCode bytes at pszCode are the product's code the copies hold.
    bool IsCopiedProduct(const char* pszCode, int nCode) const noexcept;

    // The copies a record reads, as the sources are now.
    const CRecordCopies& Copies() const noexcept { return m_sources.Copies(); }
    // A record's full code: written on the stack, or made as a text when it
    // is too long for it.
    struct CRecordCode {
        static constexpr int kRoom = 64;  // a code field and the longest exchange codes there are
        char szCode[kRoom];
        CString strLongCode;
        const char* pszCode = szCode;
        int nCode = 0;
        int nCodePart = 0;           // the record's own code, before the full stop
        bool bProductBytes = false;  // the full code copied from the product's
    };
    // Whether the record is the traded product's (its full code the
    // product's without regard to case); code receives the full code. What
    // the directory says of the product's exchange is noted in the copies.
    bool IsProductRecord(const QuoteRecord* pRecord, CRecordCode& code);
    // A record that found nSteps whole steps: the trigger id, the price, the
    // orders and the state (DoCheckTask's end, kept apart from the record
    // path that most records take).
    BOOL Trigger(const QuoteRecord* pRecord, const CRecordCode& code, int nSteps, double fStep, int* pTriggered,
                 int* pMode, CString* pTriggerID);
    // Whether a full code is the traded product's, without regard to case.
    bool IsProductCode(const char* pszCode, int nCode) const noexcept;
    // The product code's bytes up to its first zero: its copy, or the
    // original; null without a settings record.
    const char* ProductBytes(int& nLength) const noexcept;
    // F02 to F04 as the copies hold them; IsDirectMode: F02 is exactly "1".
    const CRecordCopies& ParamCopies() const noexcept;
    bool IsDirectMode() const noexcept { return ParamCopies().IsDirect(); }

    // Lots: the host's lot unit (1 without contract information) and the order's
    // total and slice in lots. A lot unit below 1 makes the total 0 lots; a
    // slice of 0 means N or X is no finite number and no order can be sized.
    int LotUnit() const;
    int TotalLots() const;
    int TotalLotsOf(int nUnit) const;
    int SliceLots(int nTotalLots) const;
    int ShownSliceLots(int nTotalLots) const;  // what the row's condition text shows
    void LogNoSlice(const char* pszWhere) const;
    const CString& ParamAt(int nIndex) const;

    // Status texts.
    CString StatusParamString() const;
    CString StatusTimeItem() const;

    // The object the directory fills with the traded symbol for a trigger's
    // price: made at the first trigger and filled again at each, so that a
    // trigger allocates none for it. Nothing else reads it.
    std::shared_ptr<tarsel::CSymbol> m_pPriceSymbol;
};

// Read for every record: inline.
inline const char* CduVovidOvir_Pelk_POVCheckPrice::ProductBytes(int& nLength) const noexcept {
    if (const char* pszProduct = Copies().ProductCode(nLength)) return pszProduct;
    nLength = 0;
    const TradeData* pTradeData = Settings();
    if (pTradeData == nullptr) return nullptr;
    nLength = static_cast<int>(std::strlen(pTradeData->m_strProdID.GetString()));
    return pTradeData->m_strProdID.GetString();
}

inline const CRecordCopies& CduVovidOvir_Pelk_POVCheckPrice::ParamCopies() const noexcept { return Copies(); }

inline IdaTradeLog* CduVovidOvir_Pelk_POVCheckPrice::Log() const {
    return m_pTradeService ? m_pTradeService->GetLog() : nullptr;
}

inline const char* CduVovidOvir_Pelk_POVCheckPrice::TaskIdBytes(int& nLength) const noexcept {
    if (const char* pID = Copies().TaskId(nLength)) return pID;
    nLength = m_sources.TaskId().GetLength();
    return m_sources.TaskId().GetString();
}
