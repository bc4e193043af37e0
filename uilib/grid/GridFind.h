// GridFindParams and CLxGridFindDlg: what a grid search looks for, and the grid's modeless find dialog.
#pragma once
#include "framework/CommonDialogs.h"

class CLxGridCtrl;
class CLxGridItem;

// One search of CLxGridCtrl::FindNext; MakeFindParams fills it from the find dialog's flags and the find mode.
struct GridFindParams {
    LPCTSTR text = nullptr;
    DWORD reserved = 0;
    BOOL down = TRUE;
    BOOL matchCase = TRUE;
    BOOL wholeWord = FALSE;
    BOOL fromStart = FALSE; // the text must begin with the searched string
    BOOL wholeCell = TRUE;
    int byColumns = 0;  // 0 row by row, 1 column by column
    DWORD scope = 0x10; // 0x10 cells, 0x20 the rows' preview texts
    DWORD reserved2 = 0;
};

// What LXM_GRID_FIND_RESULT carries: the hit's row and column ((-1, -1) when nothing was found) and the
// searched text, valid while the message is handled. The text is pointer-sized so that 64-bit builds keep it whole.
struct LX_GRID_FIND_RESULT_INFO {
    CLxGridItem* pItem = nullptr;
    int nRow = -1;
    int nColumn = -1;
    LPCTSTR pszText = nullptr;
};

// Find mode bits of CLxGridCtrl::Find.
constexpr DWORD DIRU_GRID_FIND_BY_COLUMNS = 0x1;
constexpr DWORD DIRU_GRID_FIND_WHOLE_CELL = 0x2;
constexpr DWORD DIRU_GRID_FIND_CELLS = 0x10;
constexpr DWORD DIRU_GRID_FIND_PREVIEW = 0x20;

// The system find dialog with a back pointer to its grid; it clears the grid's pointer when it goes.
class CLxGridFindDlg : public CFindReplaceDialog {
    DECLARE_DYNAMIC(CLxGridFindDlg)
public:
    explicit CLxGridFindDlg(CLxGridCtrl* grid) : m_pGrid(grid) {}
    ~CLxGridFindDlg() override;
    CLxGridCtrl* GetGrid() const { return m_pGrid; }
    void DetachGrid() { m_pGrid = nullptr; }

private:
    CLxGridCtrl* m_pGrid;
};

// The search state shared by every grid of the process: the last text, find flags and find mode.
struct LxGridFindState {
    CString text;
    DWORD flags = 0x1;
    DWORD mode = 0x10;
};
LxGridFindState& LxGridLastFind();
