// The Win32 types, constants and calls that the plug-in uses, for the headless
// backend. On Windows the same names come from <windows.h> (win32/win_api.h);
// here they are our own, and the calls are served by the headless window
// system (libpov_headless_user), which keeps real state like the real one.
#pragma once

#include <cstdint>

#if defined(POV_HEADLESS_USER_BUILD)
// Gives the calls default visibility while the library itself is built, so they stay exported even
// if the rest is compiled with hidden symbols. Other users of the header get an empty macro.
#define POV_USER_API __attribute__((visibility("default")))
#else
#define POV_USER_API
#endif

typedef int BOOL;
typedef unsigned int UINT;
// As wide as the platform's long: 32 bits on Windows, but 64 bits on systems such as 64-bit Linux.
// Code that relies on wrapping or truncation at 32 bits has to mask explicitly.
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned short WORD;
typedef unsigned char BYTE;
// The pointer-sized integers below let an address travel through a message parameter, a window
// data slot or a result and be cast back without loss.
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef long long INT64;
typedef long long LONGLONG;
// Colour in the low three bytes, red lowest: 0x00BBGGRR. RGB packs it and GetRValue, GetGValue and
// GetBValue unpack it.
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* HANDLE;
typedef void* LPVOID;
typedef WORD ATOM;

// Handle types point to structs that are declared but not defined here, so the compiler rejects an
// HDC where an HWND is expected. The value is a token to look up, not an address to follow.
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
// Fonts and brushes share the type of HGDIOBJ, so both go to SelectObject or DeleteObject without
// a cast. The price is that the compiler can't catch a font passed as a brush.
typedef HGDIOBJ HFONT;
typedef HGDIOBJ HBRUSH;
struct HDC__;
typedef HDC__* HDC;
struct HMENU__;
typedef HMENU__* HMENU;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;

#define TRUE 1
#define FALSE 0
#define CALLBACK
#define WINAPI

struct POINT {
    LONG x;
    LONG y;
};
// Right and bottom lie just outside the area, so width is right - left: {10, 20, 110, 70} is 100
// wide and 50 high.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// Counts the terminating zero, so a face name has at most 31 characters.
#define LF_FACESIZE 32
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA LOGFONT;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Mirrors the arguments of CreateWindowExA and reaches the window procedure through lParam of
// WM_NCCREATE and WM_CREATE. Height comes before width and y before x, so fill it by name rather
// than by position.
struct CREATESTRUCTA {
    // The lpParam of CreateWindowExA, passed on unchanged. A procedure can pick up its own object
    // from it before the creating call has returned the handle.
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTA CREATESTRUCT;
typedef CREATESTRUCTA* LPCREATESTRUCTA;
typedef CREATESTRUCTA* LPCREATESTRUCT;

// RegisterClassA keeps the style, procedure, instance, background brush and name from it;
// GetClassInfoA hands the other fields back as zero.
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASSA WNDCLASS;

// Sent by address with WM_WINDOWPOSCHANGING. A handler may edit it in place, and the edited
// position, size and flags are the ones then applied.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    UINT_PTR lbHatch;
};

// Each component is cut to a byte first, so 256 becomes 0. RGB(0x12, 0x34, 0x56) gives 0x3412 for
// red and green, then 0x563412 with blue.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((UINT_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((UINT_PTR)(b)) & 0xff))) << 8))
// The first argument becomes the low word and the second the high word, each cut to 16 bits:
// MAKELONG(0x1234, 0x5678) is 0x56781234.
#define MAKELONG(a, b) ((LONG)(((WORD)(((UINT_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((UINT_PTR)(b)) & 0xffff))) << 16))
// The result is unsigned. A coordinate of -5 packed with MAKELPARAM comes out as 65531, so signed
// values need a further cast to short.
#define LOWORD(l) ((WORD)(((UINT_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((UINT_PTR)(l)) >> 16) & 0xffff))
// The cast to DWORD comes before the widening, so a high word of 0x8000 or more isn't
// sign-extended into the upper half of a 64-bit parameter.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// Messages
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_COMMAND 0x0111
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_NULL 0x0000
#define WM_QUIT 0x0012
#define WM_CANCELMODE 0x001F
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCALCSIZE 0x0083
#define WM_PARENTNOTIFY 0x0210
// Start of the range that a window class may use for its own private messages.
#define WM_USER 0x0400
#define BM_GETSTATE 0x00F2
#define BM_CLICK 0x00F5
#define BN_CLICKED 0
#define BST_INDETERMINATE 0x0002
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001

// Window styles
#define WS_OVERLAPPED 0x00000000L
// WS_OVERLAPPED is 0 and can't be tested with a mask; a window counts as overlapped when it has
// neither WS_POPUP nor WS_CHILD.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_BORDER 0x00800000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
// Made of WS_BORDER and WS_DLGFRAME together, so a test for WS_BORDER also succeeds on a captioned
// window. Compare the whole mask to detect a caption.
#define WS_CAPTION 0x00C00000L
#define WS_DLGFRAME 0x00400000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L
#define BS_PUSHBUTTON 0x00000000L
// The button types are numbers, not flags: BS_AUTOCHECKBOX (3) contains the bits of 1 and 2. Mask
// the style with BS_TYPEMASK and compare for equality.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_TYPEMASK 0x0000000FL
#define ES_LEFT 0x0000L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define SS_LEFT 0x00000000L
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
// The cast to int makes it the lowest int value, so that it compares equal to the int position and
// size arguments.
#define CW_USEDEFAULT ((int)0x80000000)

// The GWL_ and GWLP_ names for the same slot have the same number, so one switch can serve both
// the LONG and the pointer-sized calls.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID (-12)
#define GWL_WNDPROC (-4)
#define GWL_USERDATA (-21)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
#define GA_PARENT 1
#define GA_ROOT 2

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define SIZE_RESTORED 0
// The NO flags say what to leave alone: a set bit means that the size, position, order or painting
// does not change.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

#define SW_HIDE 0
#define SW_SHOW 5
#define SW_SHOWNORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOWNA 8

// Message boxes
#define MB_OK 0x00000000L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_SETFOREGROUND 0x00010000L
#define IDOK 1
#define MB_OKCANCEL 0x00000001L
#define MB_YESNO 0x00000004L
#define MB_ICONQUESTION 0x00000020L
// 0x30 is also MB_ICONHAND | MB_ICONQUESTION, so icons must be compared after masking with
// MB_ICONMASK, not tested bit by bit.
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
// Splits uType into its parts: 0x24 & 0x0F is 4, MB_YESNO, and 0x24 & 0xF0 is 0x20,
// MB_ICONQUESTION.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// Virtual keys
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
// The digit keys are consecutive, so key - VK_NUMPAD0 is the digit: 0x65 gives 5.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_PROCESSKEY 0xE5

// GDI
#define DEFAULT_CHARSET 1
#define FW_DONTCARE 0
#define TRANSPARENT 1
#define OPAQUE 2
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define DEFAULT_GUI_FONT 17
// Brush styles for LOGBRUSH::lbStyle. They share the BS_ prefix and some values with the button
// styles, so the compiler won't notice a mix-up.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNTEXT 18
// Has its top byte set, which RGB leaves zero, so it can't collide with a colour made by RGB.
#define CLR_INVALID 0xFFFFFFFF

// The calls of the headless window system (see headless_user.h for the parts
// that only tests and the simulated host use).
extern "C" {
POV_USER_API int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Window classes and windows
POV_USER_API ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
POV_USER_API BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
POV_USER_API BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASSA* lpWndClass);
POV_USER_API int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
POV_USER_API HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                                  int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                  LPVOID lpParam);
POV_USER_API BOOL DestroyWindow(HWND hWnd);
POV_USER_API BOOL IsWindow(HWND hWnd);
POV_USER_API HWND GetParent(HWND hWnd);
POV_USER_API HWND GetAncestor(HWND hWnd, UINT gaFlags);
POV_USER_API HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
POV_USER_API int GetDlgCtrlID(HWND hWnd);
POV_USER_API LONG GetWindowLongA(HWND hWnd, int nIndex);
POV_USER_API LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
// Use the Ptr calls for procedures and user data: LONG may be narrower than a pointer, and the
// plain calls would then cut the value.
POV_USER_API LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
POV_USER_API LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);

// Messages
POV_USER_API LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Lets a replacement procedure pass a message on to the one it replaced, as returned by
// SetWindowLongPtrA.
POV_USER_API LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
POV_USER_API LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// State: focus, enabling, visibility, position, text
POV_USER_API HWND SetFocus(HWND hWnd);
POV_USER_API HWND GetFocus(void);
POV_USER_API HWND GetActiveWindow(void);
POV_USER_API BOOL EnableWindow(HWND hWnd, BOOL bEnable);
POV_USER_API BOOL IsWindowEnabled(HWND hWnd);
POV_USER_API BOOL ShowWindow(HWND hWnd, int nCmdShow);
POV_USER_API BOOL IsWindowVisible(HWND hWnd);
POV_USER_API BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
POV_USER_API BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
POV_USER_API BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
POV_USER_API BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
POV_USER_API int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
POV_USER_API int GetWindowTextLengthA(HWND hWnd);

// Painting
POV_USER_API BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
POV_USER_API BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
POV_USER_API BOOL UpdateWindow(HWND hWnd);
POV_USER_API HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
POV_USER_API BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
POV_USER_API HDC GetDC(HWND hWnd);
POV_USER_API int ReleaseDC(HWND hWnd, HDC hDC);
POV_USER_API int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
// The colour the window's last paint cycle left at a point of its client area
// (the last fill there); CLR_INVALID where it painted nothing, or for a DC
// without a window. The controls painted over the window are not composed in.
POV_USER_API COLORREF GetPixel(HDC hdc, int x, int y);

// GDI objects and DC state
POV_USER_API HBRUSH CreateSolidBrush(COLORREF color);
POV_USER_API HGDIOBJ GetStockObject(int i);
POV_USER_API HBRUSH GetSysColorBrush(int nIndex);
POV_USER_API DWORD GetSysColor(int nIndex);
POV_USER_API HFONT CreateFontIndirectA(const LOGFONTA* lplf);
POV_USER_API BOOL DeleteObject(HGDIOBJ ho);
POV_USER_API int GetObjectA(HGDIOBJ h, int c, LPVOID pv);
POV_USER_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
POV_USER_API int SetBkMode(HDC hdc, int mode);
POV_USER_API int GetBkMode(HDC hdc);
POV_USER_API COLORREF SetBkColor(HDC hdc, COLORREF color);
POV_USER_API COLORREF GetBkColor(HDC hdc);
POV_USER_API COLORREF SetTextColor(HDC hdc, COLORREF color);
POV_USER_API COLORREF GetTextColor(HDC hdc);
}
