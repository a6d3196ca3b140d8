// Windows of the framework subset: CWnd and the controls the panel is built
// from, the device contexts it paints with, fonts, and the application object
// whose message pre-translation walks up the window tree.
//
// There is one implementation, written over the Win32 calls of win_api.h. The
// build decides who answers those calls: the real user32/gdi32 on Windows, the
// headless window system (libpov_headless_user) elsewhere. Nothing here, and
// nothing that uses it, asks which one it is.
//
// Window objects and handles, as the framework has them:
//  - A CWnd that created its window (or attached one) is the window's
//    permanent object: FromHandlePermanent finds it, messages for the window
//    reach its handlers, and it lets go of the handle when the window is
//    destroyed (WM_NCDESTROY). Windows of our own class get our procedure from
//    their first message; windows of other classes ("button", "static",
//    "edit") are subclassed right after creation, so their own creation
//    messages are not seen, but everything after is.
//  - For a window without a permanent object, FromHandle (and GetDlgItem,
//    GetFocus, GetParent, SetFocus) return a temporary object owned by the
//    framework. It stays valid at least as long as its window exists and until
//    DeleteTempMap; it is only a handle holder (no handlers run for it). Do not
//    keep it, do not delete it.
//  - Handlers are virtual functions (our message map): each default lets the
//    window's default procedure answer the message being handled.
//  - No exception leaves the window procedure: one thrown by a handler is
//    stopped there and the message answered with 0 (WM_NCCREATE: FALSE,
//    WM_CREATE: -1, so that a window whose creation failed is not made).
#pragma once

#include "cstring.h"
#include "win_api.h"

class CWnd;
struct CCreateContext;  // creation contexts (document/view) are never used: always null

// The colour-request kinds OnCtlColor receives (WM_CTLCOLORMSGBOX + kind is the message).
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// The framework's default window class: what Create uses when no class is named.
#define POV_WND_CLASS_NAME "PovWnd"

class CRect : public RECT {
public:
    CRect() noexcept;
    CRect(int l, int t, int r, int b) noexcept;
    int Width() const noexcept { return static_cast<int>(right - left); }
    int Height() const noexcept { return static_cast<int>(bottom - top); }
    operator LPRECT() noexcept { return this; }         // NOLINT
    operator LPCRECT() const noexcept { return this; }  // NOLINT
};

// ---------------------------------------------------------------- GDI objects

// Owns one GDI object; deletes it when destroyed (unless detached).
class CGdiObject {
public:
    CGdiObject() noexcept;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject) noexcept;  // FALSE when it already holds one
    HGDIOBJ Detach() noexcept;
    BOOL DeleteObject() noexcept;  // FALSE when it holds none

    HGDIOBJ m_hObject;
};

class CFont : public CGdiObject {
public:
    // FALSE (and holds nothing new) when the system refuses the font.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) noexcept;
    // The font's LOGFONT; returns the bytes written, 0 without a font.
    int GetLogFont(LOGFONT* pLogFont) const noexcept;
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }  // NOLINT
};

// A device context. The base class does not own its HDC; the derived
// classes that obtain one (CPaintDC) give it back.
class CDC {
public:
    CDC() noexcept;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const noexcept { return m_hDC; }
    BOOL Attach(HDC hDC) noexcept;
    HDC Detach() noexcept;

    int SetBkMode(int nBkMode) noexcept;  // returns the previous mode, 0 without a DC
    // Fills the rectangle with one colour (no pen, no pattern).
    void FillSolidRect(LPCRECT lpRect, COLORREF clr) noexcept;

    HDC m_hDC;
};

// The painting cycle of a window: BeginPaint in the constructor, EndPaint in
// the destructor. Without a window (or when BeginPaint fails) m_hDC is null
// and drawing does nothing.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd) noexcept;
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// -------------------------------------------------------------------- windows

class CWnd {
public:
    CWnd() noexcept;
    // Destroys a window the object still owns.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    operator HWND() const noexcept { return m_hWnd; }  // NOLINT

    // The permanent object of hWnd, else a temporary one; null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // The permanent object of hWnd, or null.
    static CWnd* FromHandlePermanent(HWND hWnd) noexcept;
    // Frees every temporary object.
    static void DeleteTempMap() noexcept;

    // Makes this the permanent object of an existing window (no subclassing:
    // the window's messages keep going to its own procedure).
    BOOL Attach(HWND hWndNew);
    HWND Detach() noexcept;
    // Attach, and put our window procedure in front of the window's own.
    BOOL SubclassWindow(HWND hWnd);
    HWND UnsubclassWindow() noexcept;

    // A window of the default class when lpszClassName is null. A child
    // (WS_CHILD) needs a parent; nID is its control id.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Offered every message the application pre-translates whose target is
    // this window or one of its descendants; nonzero consumes the message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers pMsg to the permanent objects from its target up through the
    // parents, stopping after hWndStop (null: up to the top).
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const noexcept;
    CWnd* GetParent() const;
    CWnd* SetFocus();  // the window that had the focus (may be null)
    static CWnd* GetFocus();
    BOOL EnableWindow(BOOL bEnable = TRUE) noexcept;  // nonzero when it was disabled before
    BOOL IsWindowEnabled() const noexcept;
    BOOL ShowWindow(int nCmdShow) noexcept;  // nonzero when it was visible before
    BOOL IsWindowVisible() const noexcept;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) noexcept;
    void Invalidate(BOOL bErase = TRUE) noexcept;
    void UpdateWindow() noexcept;
    void SetWindowText(LPCTSTR lpszString) noexcept;
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const noexcept;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const noexcept;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void GetClientRect(LPRECT lpRect) const noexcept;
    void GetWindowRect(LPRECT lpRect) const noexcept;  // screen coordinates
    DWORD GetStyle() const noexcept;
    DWORD GetExStyle() const noexcept;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);  // WM_SETFONT

    // Runs the handlers; the default of every message is DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default answer: the subclassed window's own procedure, or the system's.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;

protected:
    // DefWindowProc for the message now being handled (a handler's default).
    LRESULT Default();
    // Called after the window is gone and the object has let go of it.
    virtual void PostNcDestroy();

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);  // -1 makes the creation fail
    virtual void OnPaint();
    // pWnd is the control asking (a temporary object when it has no permanent
    // one); pDC lives for the call only. Returns the brush to paint with.
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    virtual void OnDestroy();
    virtual void OnNcDestroy();

    // The window's own procedure, for a window we put our procedure in front of.
    WNDPROC m_pfnSuper;

private:
    static LRESULT CALLBACK PovWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT RunHandlers(UINT message, WPARAM wParam, LPARAM lParam);
};

// The check box / push button control.
class CButton : public CWnd {
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetCheck(int nCheck);  // BST_UNCHECKED, BST_CHECKED
    int GetCheck() const;
};

// The text label control.
class CStatic : public CWnd {
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
};

// The single-line text box, made through CWnd::CreateEx with the class name
// "edit" and its extended style (WS_EX_CLIENTEDGE).
class CEdit : public CWnd {};

// ---------------------------------------------------------------- application

class CWinThread {
public:
    CWinThread() noexcept;
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Walks from pMsg's target window up through its parents (to the top, or
    // to m_pMainWnd when there is one), offering the message to each window
    // that has a permanent object; nonzero when one of them consumed it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    CWnd* m_pMainWnd;
};

// The module's application object: one static instance per module; its
// construction makes it what AfxGetApp returns. The module gives it no name.
class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr) noexcept;
    ~CWinApp() override;
};

// This module's application object, or null when it has none.
CWinApp* AfxGetApp() noexcept;
