// GDI in the headless window system: brushes, fonts and device contexts that
// keep their state, stock objects, system colours, and FillRect recorded into
// the paint cycle of the window it draws on.
#include <algorithm>
#include <cstring>
#include <map>

#include "user_state.h"

namespace povuser {

namespace {

enum class GdiKind { Brush, Font, DC };

// One record serves all three kinds; eKind tells which group of fields has a meaning. DCs refer to
// their font and brush by handle, not by pointer.
struct GdiObject {
    GdiKind eKind = GdiKind::Brush;
    // Shared objects: DeleteObject reports success but keeps them, and PovHeadlessGdiObjectCount
    // leaves them out.
    bool bStock = false;
    // brush
    COLORREF clr = 0;
    bool bNullBrush = false;
    // font
    LOGFONTA lf{};
    // device context
    HWND hWnd = nullptr;
    // Marks a DC made for a paint cycle. FillRect records only through such a DC, and ReleaseDC
    // refuses it.
    bool bPaint = false;
    int nBkMode = OPAQUE;
    COLORREF clrBk = RGB(255, 255, 255);
    COLORREF clrText = RGB(0, 0, 0);
    HGDIOBJ hFont = nullptr;
    HGDIOBJ hBrush = nullptr;
};

// Colour indexes run from 0 to 30, so the brush values 1 to 31 stand for system colours in
// BrushColour.
constexpr int kSysColorCount = 31;
constexpr int kSystemFont = 13;

struct GdiState {
    std::map<std::uintptr_t, GdiObject> mapObjects;
    // Handles are numbers, not addresses: 0x40010, then 0x40014 and so on. They start far above
    // the brush values 1 to 31, and a deleted handle's number is not given out again, so an old
    // handle is simply not found.
    std::uintptr_t nNext = 0x40010;
    std::map<int, HGDIOBJ> mapStock;
    std::map<int, HBRUSH> mapSysBrushes;
};

GdiState& Gdi() {
    static GdiState* s_pGdi = new GdiState;  // outlives every static object that may still paint
    return *s_pGdi;
}

std::uintptr_t Key(const void* h) { return reinterpret_cast<std::uintptr_t>(h); }

// The pointer stays valid while other objects are added, because a map does not move its entries;
// it ends when this object is erased.
GdiObject* FindObject(const void* h) {
    if (h == nullptr) return nullptr;
    auto it = Gdi().mapObjects.find(Key(h));
    return it == Gdi().mapObjects.end() ? nullptr : &it->second;
}

GdiObject* FindDC(HDC hDC) {
    GdiObject* o = FindObject(hDC);
    return (o != nullptr && o->eKind == GdiKind::DC) ? o : nullptr;
}

std::uintptr_t AddObject(const GdiObject& o) {
    GdiState& gdi = Gdi();
    std::uintptr_t k = gdi.nNext;
    gdi.nNext += 4;
    gdi.mapObjects.emplace(k, o);
    return k;
}

HGDIOBJ NewBrush(COLORREF clr, bool bNull, bool bStock) {
    GdiObject o;
    o.eKind = GdiKind::Brush;
    o.clr = clr;
    o.bNullBrush = bNull;
    o.bStock = bStock;
    return reinterpret_cast<HGDIOBJ>(AddObject(o));
}

HGDIOBJ NewFont(const LOGFONTA& lf, bool bStock) {
    GdiObject o;
    o.eKind = GdiKind::Font;
    o.lf = lf;
    // The caller's face name may fill the whole array without a zero, so the last byte is forced
    // to one.
    o.lf.lfFaceName[LF_FACESIZE - 1] = 0;
    o.bStock = bStock;
    return reinterpret_cast<HGDIOBJ>(AddObject(o));
}

LOGFONTA StockFont(const char* pszFace) {
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    lf.lfCharSet = DEFAULT_CHARSET;
    // lf starts zeroed and one byte less than the array is copied, so the name always ends in a
    // zero.
    std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    return lf;
}

// Indexes without a case of their own get one light grey. Callers check the range first, since
// this function accepts any number.
COLORREF SysColor(int nIndex) {
    switch (nIndex) {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
            return RGB(0, 0, 0);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case 17:
            return RGB(109, 109, 109);  // COLOR_GRAYTEXT
        default:
            return RGB(192, 192, 192);
    }
}

}  // namespace

HDC CreateWindowDC(HWND hWnd, bool bPaint) {
    GdiObject o;
    o.eKind = GdiKind::DC;
    o.hWnd = hWnd;
    o.bPaint = bPaint;
    // A new DC starts with a font and a brush selected, so the first SelectObject has an old
    // handle to return, which the caller can select again later.
    o.hFont = GetStockObject(kSystemFont);
    o.hBrush = GetStockObject(WHITE_BRUSH);
    return reinterpret_cast<HDC>(AddObject(o));
}

void DeleteWindowDC(HDC hDC) {
    if (FindDC(hDC) != nullptr) Gdi().mapObjects.erase(Key(hDC));
}

HWND WindowOfDC(HDC hDC) {
    GdiObject* o = FindDC(hDC);
    return o ? o->hWnd : nullptr;
}

// Drops paint DCs as well as ordinary ones, so no DC keeps naming this window. erase returns the
// next entry, since the erased iterator can no longer be advanced.
void ForgetWindowDCs(HWND hWnd) {
    auto& objects = Gdi().mapObjects;
    for (auto it = objects.begin(); it != objects.end();) {
        if (it->second.eKind == GdiKind::DC && it->second.hWnd == hWnd)
            it = objects.erase(it);
        else
            ++it;
    }
}

bool BrushColour(HBRUSH hBrush, COLORREF& clrOut, bool& bNull) {
    std::uintptr_t k = Key(hBrush);
    // COLOR_WINDOW is 5, so a class brush of 6 gives SysColor(5), white. These values are never
    // looked up as objects. A null brush is 0, falls outside the range and makes the function
    // return false.
    if (k >= 1 && k <= kSysColorCount) {  // (HBRUSH)(COLOR_xxx + 1), as window classes use them
        clrOut = SysColor(static_cast<int>(k - 1));
        bNull = false;
        return true;
    }
    GdiObject* o = FindObject(hBrush);
    if (o == nullptr || o->eKind != GdiKind::Brush) return false;
    clrOut = o->clr;
    bNull = o->bNullBrush;
    return true;
}

}  // namespace povuser

using namespace povuser;

// A COLORREF keeps red, green and blue in its low three bytes; the top byte is cleared so that
// later comparisons see the colour alone.
HBRUSH CreateSolidBrush(COLORREF color) { return NewBrush(color & 0x00FFFFFF, false, false); }

// Each stock object is made at its first request and kept in mapStock, so later calls return the
// same handle. An unknown index returns null and leaves no entry.
HGDIOBJ GetStockObject(int i) {
    GdiState& gdi = Gdi();
    auto it = gdi.mapStock.find(i);
    if (it != gdi.mapStock.end()) return it->second;
    HGDIOBJ h = nullptr;
    switch (i) {
        case WHITE_BRUSH:
            h = NewBrush(RGB(255, 255, 255), false, true);
            break;
        case 1:
            h = NewBrush(RGB(192, 192, 192), false, true);
            break;  // LTGRAY_BRUSH
        case 2:
            h = NewBrush(RGB(128, 128, 128), false, true);
            break;  // GRAY_BRUSH
        case 3:
            h = NewBrush(RGB(64, 64, 64), false, true);
            break;  // DKGRAY_BRUSH
        case BLACK_BRUSH:
            h = NewBrush(RGB(0, 0, 0), false, true);
            break;
        case NULL_BRUSH:
            h = NewBrush(0, true, true);
            break;
        case kSystemFont:
            h = NewFont(StockFont("System"), true);
            break;
        case DEFAULT_GUI_FONT:
            h = NewFont(StockFont("MS Shell Dlg"), true);
            break;
        default:
            return nullptr;
    }
    gdi.mapStock.emplace(i, h);
    return h;
}

DWORD GetSysColor(int nIndex) {
    if (nIndex < 0 || nIndex >= kSysColorCount) return 0;
    return SysColor(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex) {
    if (nIndex < 0 || nIndex >= kSysColorCount) return nullptr;
    GdiState& gdi = Gdi();
    auto it = gdi.mapSysBrushes.find(nIndex);
    if (it != gdi.mapSysBrushes.end()) return it->second;
    // Made as a stock object because the handle is shared by all callers: a DeleteObject from one
    // of them must not take it from the others.
    HBRUSH h = NewBrush(SysColor(nIndex), false, true);
    gdi.mapSysBrushes.emplace(nIndex, h);
    return h;
}

HFONT CreateFontIndirectA(const LOGFONTA* lplf) {
    if (lplf == nullptr) return nullptr;
    return NewFont(*lplf, false);
}

BOOL DeleteObject(HGDIOBJ ho) {
    GdiObject* o = FindObject(ho);
    // DCs are refused here; they end through DeleteWindowDC or ForgetWindowDCs.
    if (o == nullptr || o->eKind == GdiKind::DC) return FALSE;
    if (o->bStock) return TRUE;  // stock objects are never freed
    Gdi().mapObjects.erase(Key(ho));
    return TRUE;
}

int GetObjectA(HGDIOBJ h, int c, LPVOID pv) {
    GdiObject* o = FindObject(h);
    if (o == nullptr || c < 0) return 0;
    if (o->eKind == GdiKind::Font) {
        // A null buffer asks for the size needed, and nothing is copied.
        if (pv == nullptr) return static_cast<int>(sizeof(LOGFONTA));
        // A smaller buffer gets only the leading bytes, and the count returned tells how many.
        int n = std::min<int>(c, static_cast<int>(sizeof(LOGFONTA)));
        std::memcpy(pv, &o->lf, static_cast<size_t>(n));
        return n;
    }
    if (o->eKind == GdiKind::Brush) {
        LOGBRUSH lb{};
        lb.lbStyle = o->bNullBrush ? BS_NULL : BS_SOLID;
        lb.lbColor = o->bNullBrush ? 0 : o->clr;
        if (pv == nullptr) return static_cast<int>(sizeof(LOGBRUSH));
        int n = std::min<int>(c, static_cast<int>(sizeof(LOGBRUSH)));
        std::memcpy(pv, &lb, static_cast<size_t>(n));
        return n;
    }
    return 0;
}

// The kind of h chooses the slot, so selecting a font leaves the brush alone. The handle replaced
// is returned for the caller to restore. An unknown handle, or a DC passed as h, returns null and
// changes nothing.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    GdiObject* dc = FindDC(hdc);
    GdiObject* o = FindObject(h);
    if (dc == nullptr || o == nullptr) return nullptr;
    HGDIOBJ* pSlot = nullptr;
    if (o->eKind == GdiKind::Font) pSlot = &dc->hFont;
    if (o->eKind == GdiKind::Brush) pSlot = &dc->hBrush;
    if (pSlot == nullptr) return nullptr;
    HGDIOBJ hOld = *pSlot;
    *pSlot = h;
    return hOld;
}

int SetBkMode(HDC hdc, int mode) {
    GdiObject* dc = FindDC(hdc);
    // 0 can mean failure because the two valid modes are 1 and 2.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int nOld = dc->nBkMode;
    dc->nBkMode = mode;
    return nOld;
}

int GetBkMode(HDC hdc) {
    GdiObject* dc = FindDC(hdc);
    return dc ? dc->nBkMode : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    GdiObject* dc = FindDC(hdc);
    if (dc == nullptr) return CLR_INVALID;
    COLORREF old = dc->clrBk;
    dc->clrBk = color;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    GdiObject* dc = FindDC(hdc);
    return dc ? dc->clrBk : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    GdiObject* dc = FindDC(hdc);
    if (dc == nullptr) return CLR_INVALID;
    COLORREF old = dc->clrText;
    dc->clrText = color;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    GdiObject* dc = FindDC(hdc);
    return dc ? dc->clrText : CLR_INVALID;
}

HDC GetDC(HWND hWnd) {
    // A null window is accepted and gives a DC tied to no window; a handle that names no known
    // window gets none.
    if (hWnd != nullptr && Find(hWnd) == nullptr) return nullptr;
    return CreateWindowDC(hWnd, false);
}

int ReleaseDC(HWND /*hWnd*/, HDC hDC) {
    GdiObject* dc = FindDC(hDC);
    if (dc == nullptr || dc->bPaint) return 0;  // a paint DC goes back through EndPaint
    DeleteWindowDC(hDC);
    return 1;
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    GdiObject* dc = FindDC(hDC);
    COLORREF clr = 0;
    bool bNull = false;
    if (dc == nullptr || lprc == nullptr || !BrushColour(hbr, clr, bNull)) return 0;
    if (bNull) return 1;  // the null brush paints nothing
    Window* w = Find(dc->hWnd);
    // Still a success, but nothing is recorded: fills count only through a paint DC while its
    // window is between the start and end of painting.
    if (w == nullptr || !dc->bPaint || !w->bInPaint) return 1;
    RECT rcClient{};
    GetClientRect(dc->hWnd, &rcClient);
    RECT rc{};
    // Fills are appended in drawing order, which GetPixel relies on to find the topmost; one that
    // Intersect reports as outside the client area is left out.
    if (Intersect(rc, *lprc, rcClient)) w->arrPaintFills.push_back(PovHeadlessFill{rc, clr});
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const Window* w = Find(WindowOfDC(hdc));
    if (w == nullptr) return CLR_INVALID;
    // Read from the newest fill back, so where two overlap the later one gives the colour. Right
    // and bottom edges are excluded: a fill from 0 to 10 covers 0 to 9. A point under no fill
    // gives CLR_INVALID. The source is arrLastFills, not the arrPaintFills that FillRect is adding
    // to.
    for (auto it = w->arrLastFills.rbegin(); it != w->arrLastFills.rend(); ++it)
        if (x >= it->rect.left && x < it->rect.right && y >= it->rect.top && y < it->rect.bottom) return it->colour;
    return CLR_INVALID;
}

// Counts brushes, fonts and DCs not yet given back. Comparing the count before and after an
// operation shows whether it left any behind, and stock objects created on the way do not disturb
// it.
int PovHeadlessGdiObjectCount() {
    int n = 0;
    for (const auto& entry : Gdi().mapObjects)
        if (!entry.second.bStock) ++n;
    return n;
}
