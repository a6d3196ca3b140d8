// The POV rule: the object the host holds for the rule. It is at once the
// settings panel (a child window) and the two interfaces through which the
// host talks to the rule. The bases keep this order: the host reaches the
// rule through the tables of IduVovidOvirDlg and ITradeRule by place.
#pragma once

#include "host/host_services.h"
#include "host/rule_interfaces.h"
#include "host/trade_data.h"
#include "platform/afx.h"

class CduVovidOvir_Pelk_POV : public CWnd, public IduVovidOvirDlg, public ITradeRule {
public:
    CduVovidOvir_Pelk_POV() noexcept;
    ~CduVovidOvir_Pelk_POV() override;

    // IduVovidOvirDlg, in slot order.
    CString GetVersion() override;                             // 0
    int GetCapabilities() override;                            // 1
    void Attach(HWND hOwner, IdaTradeHost* pHost) override;    // 2
    CString GetParam(INT64 tNow, CString strTaskID) override;  // 3
    int SetParam(CString strParam) override;                   // 4
    int CreateControls() override;                             // 5
    int LayoutControls() override;                             // 6
    int DestroyControls() override;                            // 7
    int ApplyFont() override;                                  // 8

    // ITradeRule, in slot order.
    CString GetRuleId() override;                                          // 0
    HWND GetPanelHandle() override;                                        // 1
    CWnd* GetPanelWindow() override;                                       // 2
    int MakeTask(CHostTradeData* pRequest, ITradeTask** ppTask) override;  // 3
    int MakeTaskFromParam(const CString& strParam, CHostTradeData* pRequest, ITradeTask** ppTask,
                          int* pSending) override;                         // 4
    int ApplyParam(const CString& strParam) override;                      // 5
    int StripTaskStatus(const CString& strParam, CString* pOut) override;  // 6
    void Release() override;                                               // 7
    CString GetRuleName() override;                                        // 8
    void ReservedOp9(int a, int b, int c) override;                        // 9
    void ReservedOp10(int a) override;                                     // 10
    int SetDpi(int nDpi) override;                                         // 11

    // The panel's input checks: 1 when the two numbers make a usable order;
    // otherwise the box concerned has the focus, the user has seen why, the
    // log has a line, and 0. Run inside GetParam, in its module state.
    int CheckParam();
    // The one worker behind MakeTask and MakeTaskFromParam, inside their
    // boundary.
    int MakeTaskCenter(const CString& strParamIn, CHostTradeData* pRequest, ITradeTask** ppTask, int* pSending);

    // The keyboard filter of the two number boxes, and Tab between them.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDestroy() override;

private:
    // The bodies of the host-called operations, which run them through
    // RunHostCall (plugin/host_boundary.h): module state and exceptions.
    void DoAttach(HWND hOwner, IdaTradeHost* pHost);
    CString DoGetParam(INT64 tNow, const CString& strTaskID);
    int DoSetParam(const CString& strParam);
    int DoCreateControls();
    int DoLayoutControls();
    int DoDestroyControls();
    int DoApplyFont();
    int DoSetDpi(int nDpi);
    int DoStripTaskStatus(const CString& strParam, CString* pOut);
    void DoRelease();
    BOOL FilterKeyDown(MSG* pMsg);
    BOOL MoveFocusOnTab(HWND hFocus);

    // The panel font at nHeight, with the panel's other font values.
    void CreatePanelFont(int nHeight);
    // Frees the control objects (their windows go with them).
    void DeleteControlObjects() noexcept;
    // The text of the panel's control nID, empty when it has no such control.
    CString ControlText(UINT nID) const;
    // One failed input check: focus, box, log line, 0.
    int RefuseInput(UINT nFocusID, const CString& strMessage);
    // A level-1 line to the host's log; dropped without a service or a log.
    void WriteLog(const CString& strText) const;
    // The user's error box, owned by the host's owner window.
    void ShowError(const CString& strText) const;

    HWND m_hWndOwner;                  // owner of the rule's message boxes
    IdaOrderPanel* m_pOrderPanel;      // borrowed: background colour; handed to tasks
    IdaTradeService* m_pTradeService;  // borrowed: log, number check; handed to tasks
    CFont m_font;                      // the font of every control
    CUIntArray m_arrControlID;         // the controls' ids in creation order
    CButton* m_pCheck;                 // one: 4001
    CStatic* m_pLabels;                // six: 4004 to 4009
    CEdit* m_pEdits;                   // two: 4002, 4003
    int m_nDpi;                        // what the panel is laid out for
};
