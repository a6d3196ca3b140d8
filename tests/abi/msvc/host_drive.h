// The host driving one rule and its task as the platform does: the rule from
// GetTradeRule, its panel filled with ApplyParam, a task from MakeTask or
// MakeTaskFromParam, started; CheckTask on every quote record, each prompt
// answered (ReleaseOrders on yes, CancelOrder on no), CheckSendOrder while
// the task sends, and a restart from the row's status string.
#pragma once

#include <string>
#include <vector>

#include "host/rule_interfaces.h"
#include "host_objects.h"

// One tick as the feed gives it.
struct CHostTick {
    int nTime = 0;    // HHMMSS
    int nPrice = 0;   // in the symbol's price units
    int nVolume = 0;  // lots traded in the day
    int nLast = 0;    // lots of this trade
};

// The ticks of a tick file's text (time,price,volume,last); false when a line
// is not one.
bool ReadTicks(const std::string& strText, int nDecimals, std::vector<CHostTick>& arrTicks);

class CHostDrive {
public:
    CHostDrive(PFN_GetTradeRule pfnGetTradeRule, CHostSession& session);
    ~CHostDrive();
    CHostDrive(const CHostDrive&) = delete;
    CHostDrive& operator=(const CHostDrive&) = delete;

    bool Open();
    // The panel's settings through ApplyParam, MakeTask, start.
    bool Arm(const char* pszStep, const char* pszPercent, bool bDirect);
    bool ArmFromParam(const CString& strParam);
    // The product's quote records come from this symbol's code and exchange.
    void SetProduct(const std::string& strFullCode, int nExchangeID);
    // The day the clock runs on, from the time of the first record.
    void SetDay(int nDate, int nTime);
    // Answers for the prompts in the order they open; the last one for the rest.
    void SetAnswers(const std::vector<bool>& arrAnswers) { m_arrAnswers = arrAnswers; }

    void Feed(int nSeq, const CHostTick& tick);
    bool Restart(int nSeq);
    void SendDue(int nSeq);

    ITradeRule* Rule() const { return m_pRule; }
    // The panel face of the rule: the table just before ITradeRule's in the
    // rule object (its bases: the window, IduVovidOvirDlg, ITradeRule).
    IduVovidOvirDlg* Dlg() const;
    ITradeTask* Task() const { return m_pTask; }
    HWND Window() const { return m_hWindow; }
    int Prompts() const { return m_nPrompts; }
    // The trigger ids CheckTask gave, in order.
    std::vector<std::string> m_arrTriggerIDs;

    void Close();

private:
    bool Started(ITradeTask* pTask, int nSeq);

    PFN_GetTradeRule m_pfnGetTradeRule;
    CHostSession& m_session;
    HWND m_hWindow = nullptr;
    ITradeRule* m_pRule = nullptr;
    ITradeTask* m_pTask = nullptr;
    std::string m_strCode;
    int m_nExchangeID = 0;
    int m_nDate = 0;
    int m_nTime = 0;
    std::vector<bool> m_arrAnswers{true};
    int m_nPrompts = 0;
};
