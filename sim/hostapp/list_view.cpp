/*
 * Turns list operations into window messages to the control, which itself holds the rows, texts
 * and selection. The object keeps just the handle that Create stores, so Create must succeed
 * before the other members are used. Reading goes through static helpers that take a window
 * handle, and the members build on them: SetCell compares with CellOf before it writes, Select
 * passes to SelectIn, and FitColumns measures what TitleOf and CellOf return. Rows and columns
 * count from 0.
 */
#include "sim/hostapp/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>

// The window is created with no size, so the caller has to place it before anything shows.
// LVS_SHOWSELALWAYS keeps the selected row marked while another control has the focus.
bool CListView::Create(HWND hParent, int nId, const std::vector<ListColumn>& arrColumns, int nDpi) {
    m_hWnd = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
                             0, 0, hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)),
                             GetModuleHandleA(nullptr), nullptr);
    if (!m_hWnd) return false;
    // A zero mask in wParam makes the control take the whole style set from lParam.
    SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (size_t i = 0; i < arrColumns.size(); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // The control keeps its leftmost column left-aligned even when LVCFMT_RIGHT is asked for,
        // so a column of numbers belongs further right.
        column.fmt = arrColumns[i].m_bRight ? LVCFMT_RIGHT : LVCFMT_LEFT;
        // Widths are given for 96 DPI: 100 becomes 150 at 144 DPI.
        column.cx = MulDiv(arrColumns[i].m_nWidth, nDpi, 96);
        column.pszText = const_cast<char*>(arrColumns[i].m_pszTitle);
        SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    return true;
}

int CListView::Rows() const { return RowsOf(m_hWnd); }

// Inserting at the current row count appends. The result is the new row's index, or -1 on failure;
// its cells stay empty until SetCell fills them.
int CListView::AddRow() {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = Rows();
    item.pszText = const_cast<char*>("");
    return static_cast<int>(SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void CListView::DeleteRow(int nRow) { SendMessageA(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nRow), 0); }

void CListView::SetCell(int nRow, int nColumn, const std::string& strText) {
    if (CellOf(m_hWnd, nRow, nColumn) == strText) return;
    LVITEMA item = {};
    item.iSubItem = nColumn;
    item.pszText = const_cast<char*>(strText.c_str());
    SendMessageA(m_hWnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}

int CListView::Selected() const {
    // Starting from -1 makes the search include row 0.
    return static_cast<int>(SendMessageA(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CListView::Select(int nRow) { SelectIn(m_hWnd, nRow); }

// Only the bits in stateMask change. A single-selection list drops the earlier selection by
// itself, but in a list that allows several, rows selected before stay selected.
void CListView::SelectIn(HWND hList, int nRow) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}

void CListView::EnsureVisible(int nRow) { SendMessageA(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nRow), FALSE); }

void CListView::FitColumns(int nMargin) {
    const int nRows = Rows();
    for (int nColumn = 0; nColumn < ColumnsOf(m_hWnd); ++nColumn) {
        int nWidth = TextWidthIn(m_hWnd, TitleOf(m_hWnd, nColumn));
        for (int nRow = 0; nRow < nRows; ++nRow)
            nWidth = std::max(nWidth, TextWidthIn(m_hWnd, CellOf(m_hWnd, nRow, nColumn)));
        // With a widest text of 62 and a margin of 12, a column of 70 grows to 74, while one of 90
        // is left alone.
        if (nWidth + nMargin > ColumnWidthOf(m_hWnd, nColumn))
            SendMessageA(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nColumn), MAKELPARAM(nWidth + nMargin, 0));
    }
}

int CListView::ColumnWidthOf(HWND hList, int nColumn) {
    return static_cast<int>(SendMessageA(hList, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nColumn), 0));
}

// Measures the text alone, without the cell's padding, which is why FitColumns adds a margin.
int CListView::TextWidthIn(HWND hList, const std::string& strText) {
    if (strText.empty()) return 0;
    return static_cast<int>(SendMessageA(hList, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(strText.c_str())));
}

int CListView::RowsOf(HWND hList) { return static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0)); }

// Columns are counted through the header control. Without one the count is 0, so FitColumns and
// ColumnNamed have nothing to loop over.
int CListView::ColumnsOf(HWND hList) {
    HWND hHeader = reinterpret_cast<HWND>(SendMessageA(hList, LVM_GETHEADER, 0, 0));
    return hHeader ? static_cast<int>(SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// The message carries plain pointers, so hList must belong to this process.
std::string CListView::CellOf(HWND hList, int nRow, int nColumn) {
    // The list answers with at most the buffer's size: ask again with more
    // while it fills the buffer.
    for (int nSize = 256; nSize <= 65536; nSize *= 4) {
        std::string strBuffer(static_cast<size_t>(nSize), '\0');
        LVITEMA item = {};
        item.iSubItem = nColumn;
        item.pszText = strBuffer.data();
        item.cchTextMax = nSize;
        int nLength = static_cast<int>(
            SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item)));
        // A length of nSize - 1 may mean a cut text, so only a shorter one is accepted. A cell of
        // 300 characters fills the 256 buffer with 255, then comes back whole from the 1024 one.
        if (nLength < nSize - 1) {
            strBuffer.resize(nLength > 0 ? static_cast<size_t>(nLength) : 0);
            return strBuffer;
        }
    }
    // Reached when even the 65536 buffer was filled: the text counts as empty rather than being
    // returned cut.
    return std::string();
}

// Titles are cut at 127 characters; a column that does not exist gives an empty string.
std::string CListView::TitleOf(HWND hList, int nColumn) {
    char szTitle[128] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT;
    column.pszText = szTitle;
    column.cchTextMax = sizeof(szTitle);
    if (!SendMessageA(hList, LVM_GETCOLUMNA, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(&column)))
        return std::string();
    return szTitle;
}

int CListView::ColumnNamed(HWND hList, const std::string& strTitle) {
    auto lower = [](std::string str) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 can be in a plain char.
        for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return str;
    };
    // When titles repeat, the leftmost column wins.
    for (int i = 0; i < ColumnsOf(hList); ++i)
        if (lower(TitleOf(hList, i)) == lower(strTitle)) return i;
    return -1;
}
