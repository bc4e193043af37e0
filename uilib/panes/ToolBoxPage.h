// CLxToolBoxButton and CLxToolBoxPage: the tools of a toolbox and the page that lays them out in a grid or in
// rows, hot-tracks, selects, filters and scrolls them.
#pragma once
#include "uilib/docking/ControlBar.h"
#include "uilib/foundation/ToolBarImages.h"

#include <vector>

class CLxToolBox;
class CLxToolBoxEx;
class CLxToolBoxPage;

// One tool: an image of the page's strip and a label.
class CLxToolBoxButton {
public:
    CLxToolBoxButton(CLxToolBoxPage* owner, LPCTSTR text, int image);
    virtual ~CLxToolBoxButton() = default;
    CLxToolBoxButton(const CLxToolBoxButton&) = delete;
    CLxToolBoxButton& operator=(const CLxToolBoxButton&) = delete;

    // Paints the tool in its rectangle: hot and selected face, image, and the label in row mode.
    virtual void Draw(CDC* pDC);
    // Visible when the filter (upper case) is empty or found in the upper-cased label.
    BOOL ApplyFilter(const CString& filter);

    CLxToolBoxPage* page = nullptr;
    CString label;
    int imageIndex = -1;
    BOOL isHot = FALSE;
    BOOL isSelected = FALSE;
    CRect rect;
    UINT toolId = 0;
    BOOL isVisible = TRUE;
};

class CLxToolBoxPage : public CLxControlBar {
    DECLARE_DYNCREATE(CLxToolBoxPage)
public:
    CLxToolBoxPage();
    ~CLxToolBoxPage() override;

    // Creates the page window; the page deletes itself when the window goes.
    BOOL Create(CWnd* parent, UINT id, int mode = 0);
    // Appends a tool (owned by the page); its index.
    int AddTool(LPCTSTR label, int image);
    int GetToolCount() const { return static_cast<int>(buttons.size()); }
    CLxToolBoxButton* GetTool(int index) const;

    virtual int HitTest(int x, int y);
    // Selects the tool and tells the owning toolbox; FALSE for an index outside the tools.
    virtual BOOL SelectTool(int index);
    // Moves the selection without telling anyone; -1 clears it.
    BOOL SetSelectedTool(int index);
    void SetHotTool(int index);
    void RedrawTool(int index);
    CLxToolBoxButton* FindToolById(UINT id) const;
    // TRUE when any tool passes the filter.
    BOOL SetFilter(const CString& filter);
    int GetRequiredHeight();
    void SetScrollPixels(int pixels);
    void RecalcLayout();
    BOOL LoadImages(UINT resourceId);
    // The row height and cell width of the layout.
    int RowHeight() const;
    int CellWidth(const CRect& area) const;

    void AdjustLayout() override;
    void PaintBar(CDC* pDC) override;
    BOOL IsListedInBarMenu() const override { return FALSE; }
    BOOL ShowPaneMenu(CPoint) override { return FALSE; }
    BOOL OnGesturePan(CPoint from, CPoint to, CSize& overpan) override;
    // Relays the mouse and key messages to the tooltip.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Accessibility: child 0 is the page, child i + 1 the tool at index i.
    BOOL UsesOwnAccessibleObject() override { return TRUE; }
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(long flags, VARIANT child) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    std::vector<CLxToolBoxButton*> buttons;
    CSize imageSize{0, 0};
    int selectedButton = -1;
    int hotButton = -1;
    CLxToolBox* toolBox = nullptr;
    CLxToolBoxEx* toolBoxEx = nullptr;
    int firstRow = 0;
    int rowsBelow = 0;
    int scrollPixels = 0;
    CLxToolBarImages images;
    UINT imagesResId = 0;
    int layoutMode = 0;
    CToolTipCtrl* toolTip = nullptr;

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    int Margin() const;
    // Clears the old selected tool's mark and marks the tool at index (none for -1), redrawing both.
    void MoveSelection(int index);
    // Lets the docking toolbox scroll its active page by one row while a row is left that way.
    BOOL ScrollRows(int rows, BOOL down);
    // Gives the tool's tooltip the tool's rectangle.
    void UpdateToolTipRect(const CLxToolBoxButton& button);
    // The tool a VT_I4 child id names, null for the page and other ids.
    CLxToolBoxButton* AccTool(const VARIANT& child) const;
    // E_INVALIDARG or S_FALSE when a description or role request is refused, S_OK to answer it.
    HRESULT AccItemRequest(const VARIANT& child, BOOL hasOut) const;
};
