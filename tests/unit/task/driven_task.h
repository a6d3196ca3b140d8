// A task driven the way the host drives it, with the host's own account of
// what happened: the prompts it showed, the answers it gave, and what reached
// its order panel. Judged from that side, a task is safe when the panel never
// holds more lots than the order, and, in confirmation mode, only orders the
// user said yes to (or started the task for).
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "trigger_fixture.h"

namespace task_test {

class CDrivenTask {
public:
    explicit CDrivenTask(CSimHost& host) : m_host(host) {
        m_host.m_panel.SetSubmitHook([this](CVoreviOrderArray* pOrders) { Received(*pOrders); });
    }
    ~CDrivenTask() {
        m_host.m_panel.SetSubmitHook(nullptr);
        if (m_pTask) m_pTask->Release();
    }
    CDrivenTask(const CDrivenTask&) = delete;
    CDrivenTask& operator=(const CDrivenTask&) = delete;

    // false: the host's routine is left to the caller: no send after a call,
    // no start after arming.
    void SetRoutine(bool bRoutine) { m_bRoutine = bRoutine; }

    // The host arms (or rebuilds) a task from a parameter string: the task is
    // made, what it is sending goes out, then the host starts it and sends
    // again.
    void Arm(const CString& strParam) {
        m_strArmed = strParam;
        m_bDirect = strParam.Find("_#F02=1_") >= 0;
        m_bEmptyIdReleased = m_bYesCarried;
        m_bYesCarried = false;
        m_pTask = NewArmedTask(m_host, kRuleId, TaskIdOfParam(strParam), strParam, Now());
        if (!m_bRoutine) return;
        SendWhileSending();
        Start(1);
    }

    // One record: CheckTask, a prompt for a trigger to confirm, then the sends.
    CheckResult Tick(const TickSpec& t) {
        const CQuoteBytes bytes = BuildTick(t);
        CheckResult r;
        r.bResult = m_pTask->CheckTask(bytes.Record(), &r.nTriggered, &r.nMode, &r.strTriggerID);
        if (r.nTriggered == 1 && r.nMode == 2) m_arrPrompts.push_back(r.strTriggerID);
        SendWhileSending();
        return r;
    }
    CheckResult Tick(int nVol52, int nVol51 = 0) { return Tick(VolumeTick(nVol52, nVol51)); }

    // The user's answer to prompt nPrompt (in the order they were shown).
    int Answer(size_t nPrompt, bool bYes) {
        CString strId = nPrompt < m_arrPrompts.size() ? m_arrPrompts[nPrompt] : CString("no-such-prompt");
        return AnswerId(strId, bYes);
    }
    // An answer by trigger id; the empty id stands for every pending order.
    int AnswerId(CString strId, bool bYes) {
        if (bYes) Consent(strId);
        const int r = bYes ? m_pTask->ReleaseOrders(strId) : m_pTask->CancelOrder(strId);
        SendWhileSending();
        return r;
    }

    void Stop() { m_pTask->SetStatusStartStop(0); }
    // A start releases what the user was prompted for so far.
    void Start(int nArg = 1) {
        for (const CString& strId : m_arrPrompts) m_setConsented.insert(Lower(strId));
        m_pTask->SetStatusStartStop(nArg);
        SendWhileSending();
    }

    // The host restarts: the task's status string (or another one) rebuilds it.
    CString StatusParam() {
        TaskRow row{};
        m_pTask->GetTaskRow(&row);
        return row.m_strStatusParam;
    }
    void Restart() { RestartFrom(StatusParam()); }
    void RestartFrom(const CString& strParam) {
        m_pTask->Release();
        m_pTask = nullptr;
        // Orders of a prompt the user said yes to that have not reached the
        // panel come back rebuilt, without their prompt's id.
        for (const std::string& strId : m_setConsented)
            if (m_setReceivedIds.count(strId) == 0) m_bYesCarried = true;
        Arm(strParam);
    }

    // The live task given a parameter string again: through SetTaskData as
    // task creation gives it, or through LoadParam.
    void ReloadWithSetTaskData(const CString& strParam) { m_pTask->SetTaskData(strParam, &m_host.m_request, Now()); }
    int ReloadWithLoadParam(const CString& strParam) {
        CStringArray arrValues;
        return m_pTask->LoadParam(strParam, &arrValues);
    }
    // The string the task was armed or rebuilt from.
    const CString& ArmedParam() const { return m_strArmed; }

    // As the host does: CheckSendOrder at the current local time while the
    // task says it is sending (a few rounds at most).
    void SendWhileSending() {
        if (!m_bRoutine) return;
        for (int nRound = 0; m_pTask && (m_pTask->GetState() & TASK_SENDING) && nRound < 4; ++nRound) SendNow();
    }
    // CheckSendOrder at the current local time, whatever the state says.
    void SendNow() {
        int nDate = 0;
        int nTime = 0;
        LocalDateTime(Now(), nDate, nTime);
        int nSent = 0;
        int nFlag2 = 0;
        m_pTask->CheckSendOrder(nDate, nTime, &nSent, &nFlag2);
    }

    CduVovidOvir_Pelk_POVCheckPrice* Task() const { return m_pTask; }
    bool IsDirect() const { return m_bDirect; }
    const std::vector<CString>& Prompts() const { return m_arrPrompts; }
    // What reached the order panel since this host was set up.
    long long ReceivedLots() const { return m_nReceivedLots; }
    long long ReceivedOrders() const { return m_nReceivedOrders; }
    // The same in the product's units, each order at the lot unit the host
    // had when it received it.
    long long ReceivedUnits() const { return m_nReceivedUnits; }
    const std::vector<double>& ReceivedPrices() const { return m_arrPrices; }
    // Orders of a confirmation-mode task that reached the panel without the
    // user's yes to their prompt or a start after it.
    int UnconfirmedOrders() const { return m_nUnconfirmed; }

    long long PendingLots() const {
        long long n = 0;
        for (INT_PTR i = 0; i < m_pTask->PendingCount(); ++i) n += m_pTask->PendingOrder(i).m_nQty;
        return n;
    }

private:
    static std::string Lower(const CString& s) {
        std::string out(s.GetString());
        for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return out;
    }
    void Consent(const CString& strId) {
        if (strId.IsEmpty()) {
            m_bEmptyIdReleased = true;
            for (const CString& s : m_arrPrompts) m_setConsented.insert(Lower(s));
        } else {
            m_setConsented.insert(Lower(strId));
        }
    }
    void Received(const CVoreviOrderArray& orders) {
        for (INT_PTR i = 0; i < orders.GetSize(); ++i) {
            const CVoreviOrder* p = orders.GetAt(i);
            if (p == nullptr) continue;
            m_nReceivedLots += p->m_nQty;
            m_nReceivedUnits += static_cast<long long>(p->m_nQty) *
                                m_host.m_contractInfo.GetLotUnit(p->m_eType, p->m_eTT, p->m_strProdID);
            ++m_nReceivedOrders;
            m_arrPrices.push_back(p->m_fPrice);
            m_setReceivedIds.insert(Lower(p->m_strTriggerID));
            if (m_bDirect) continue;
            const bool bYes =
                p->m_strTriggerID.IsEmpty() ? m_bEmptyIdReleased : m_setConsented.count(Lower(p->m_strTriggerID)) > 0;
            if (!bYes) ++m_nUnconfirmed;
        }
    }

    CSimHost& m_host;
    CduVovidOvir_Pelk_POVCheckPrice* m_pTask = nullptr;
    bool m_bRoutine = true;
    bool m_bDirect = false;
    std::vector<CString> m_arrPrompts;
    std::set<std::string> m_setConsented;
    std::set<std::string> m_setReceivedIds;
    bool m_bEmptyIdReleased = false;
    bool m_bYesCarried = false;
    CString m_strArmed;
    long long m_nReceivedLots = 0;
    long long m_nReceivedUnits = 0;
    long long m_nReceivedOrders = 0;
    std::vector<double> m_arrPrices;
    int m_nUnconfirmed = 0;
};

}  // namespace task_test
