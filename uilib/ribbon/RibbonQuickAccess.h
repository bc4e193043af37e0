// CLxRibbonQuickAccessToolbar: the ribbon's quick access toolbar, and its customise button.
#pragma once
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"

// The commands a quick access toolbar offers in its customise menu, each with whether it starts on the toolbar.
struct CLxRibbonQuickAccessDefaultState {
    void AddCommand(UINT id, BOOL visible = TRUE);
    void RemoveAll();
    void CopyFrom(const CLxRibbonQuickAccessDefaultState& source);

    CArray<UINT, UINT> commands;
    CArray<int, int> visible;
};

// The last member of the toolbar: opens the overflow menu of hidden commands, or the bar's customise menu.
class CLxRibbonQuickAccessCustomizeButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonQuickAccessCustomizeButton)
public:
    CLxRibbonQuickAccessCustomizeButton();

    CString GetToolTipText() override;
    CSize GetRegularSize(CDC* pDC) override { return GetCompactSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetCompactSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetImageSize(BOOL large) override;
    BOOL HasMenu() override { return TRUE; }
    void NotifyBeforeShowMenu() override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint) override {}

    // The toolbar's members that the last layout hid, then the button itself; not owned.
    CLxRibbonElementArray hiddenElements;
    CString moreButtonsToolTip;
};

class CLxRibbonQuickAccessToolbar : public CLxRibbonButtonsGroup {
    DECLARE_DYNCREATE(CLxRibbonQuickAccessToolbar)
public:
    CLxRibbonQuickAccessToolbar();

    // Adds a small copy of the element just before the customise button (the toolbar owns the copy).
    void Add(CLxBaseRibbonElement* element);
    // Hands every member whose layout came out empty to the customise button.
    void CollectHiddenElements();
    // Numeric key tips from the members' positions.
    void RebuildKeys();
    // Empties the toolbar and puts a new customise button in it for the bar.
    void ResetCommands(CWnd* bar);
    // Removes and deletes the command member; FALSE when it is not one.
    BOOL RemoveCommand(CLxBaseRibbonElement* member);
    // The member copied from the element (or with its id when copied from a menu), or null.
    CLxBaseRibbonElement* FindCommand(CLxBaseRibbonElement* element);
    CLxBaseRibbonElement* FindCommandByID(UINT commandId);
    // The ids of the commands, in order.
    void GetCommands(CArray<UINT, UINT>& ids) const;
    int GetCommandCount() const { return GetCount() > 0 ? GetCount() - 1 : 0; }
    CLxRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
    // Whether the bar shows the toolbar above the ribbon, in its caption (CLxRibbonBar::IsQuickAccessInCaption).
    BOOL IsOnTop();

    HRESULT get_accChildCount(long* count) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    BOOL SetAccDataForChild(long child) override;
    BOOL SetAccData(CWnd* parent, AccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnBeforeLayout(CDC* pDC) override;
    BOOL IsQuickAccessToolbar() override { return TRUE; }

    CLxRibbonQuickAccessDefaultState defaultCommands;
    // After each layout: the toolbar's rectangle up to the customise button.
    CRect commandsRect;
};
