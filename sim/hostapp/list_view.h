// A report-style list view of the system's common controls, with the few
// operations the host's lists need. Cells are ANSI texts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ListColumn {
    const char* m_pszTitle;  // one word: scripts name a column by it
    int m_nWidth;            // at 96 DPI
    bool m_bRight;           // numbers align right
};

class CListView {
public:
    bool Create(HWND hParent, int nId, const std::vector<ListColumn>& arrColumns, int nDpi);
    HWND Handle() const { return m_hWnd; }

    int Rows() const;
    int AddRow();
    void DeleteRow(int nRow);
    // Writes the cell only when its text changes (no repaint otherwise).
    void SetCell(int nRow, int nColumn, const std::string& strText);
    int Selected() const;  // -1 when none
    void Select(int nRow);
    void EnsureVisible(int nRow);
    // Widens every column that is narrower than its title or one of its
    // cells in the list's font, with nMargin pixels beside the text; a
    // column never narrows.
    void FitColumns(int nMargin);
    static int ColumnWidthOf(HWND hList, int nColumn);
    static int TextWidthIn(HWND hList, const std::string& strText);

    // Any list view, read through its messages as another program would.
    static int RowsOf(HWND hList);
    static int ColumnsOf(HWND hList);
    static std::string CellOf(HWND hList, int nRow, int nColumn);
    static std::string TitleOf(HWND hList, int nColumn);
    static void SelectIn(HWND hList, int nRow);
    // The column whose title is strTitle, ignoring case; -1 when none.
    static int ColumnNamed(HWND hList, const std::string& strTitle);

private:
    HWND m_hWnd = nullptr;
};
