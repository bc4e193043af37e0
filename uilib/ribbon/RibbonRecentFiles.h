// CLxRibbonRecentFilesList, CLxRecentFileButton and CLxRecentFileLabel: the application menu's recent files list.
#pragma once
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCheckBox.h"

// One file of the list: the command opens it; with a pin, a click on the pin pins or unpins it.
class CLxRecentFileButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRecentFileButton)
public:
    CLxRecentFileButton() = default;

    CString GetToolTipText() override;
    BOOL IsDroppedDown() override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }
    BOOL AddToSearchResults(const CStringArray&, CLxRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    CSize GetRegularSize(CDC* pDC) override;
    BOOL HasDropDownArrow() override { return hasPin; }
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;
    int DoDrawText(CDC* pDC, const CString& drawText, CRect textRect, UINT format,
                   COLORREF color = (COLORREF)-1) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    int GetDropDownImageWidth() override;
    BOOL NotifyCommand(BOOL post) override;
    COLORREF OnFillBackground(CDC* pDC) override;
    void OnDrawBorder(CDC* pDC) override;
    void OnDrawMenuArrow(CDC* pDC, CRect arrowRect) override;
    // Over the entry's number, so that the name and path stay readable.
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;

    // The full path of the file.
    CString GetPath() { return toolTip; }
    // Whether the point lies on the pin.
    BOOL IsOnPin(CPoint point) const { return hasPin && !menuRect.IsRectEmpty() && menuRect.PtInRect(point); }

    BOOL hasPin = FALSE;
    BOOL isPinned = FALSE;
    BOOL pinOnDarkBackground = TRUE;

private:
    // The width of an entry text's number and the space after it; 0 for an entry without a number.
    static int NumberWidth(CDC* pDC, const CString& entryText);
    // Where the entry's number ("1 ") ends, from the button's left edge, as last drawn; 0 before the first drawing.
    int m_numberRight = 0;
};

// The bold heading of the list, with a line under it in a menu.
class CLxRecentFileLabel : public CLxRibbonLabel {
    DECLARE_DYNCREATE(CLxRecentFileLabel)
public:
    CLxRecentFileLabel() = default;
    explicit CLxRecentFileLabel(LPCTSTR label) : CLxRibbonLabel(label) {}

    CSize GetRegularSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
};

// The heading, the pinned files and the application's recent files, filled afresh each time it is empty.
class CLxRibbonRecentFilesList : public CLxRibbonButtonsGroup {
    DECLARE_DYNCREATE(CLxRibbonRecentFilesList)
public:
    explicit CLxRibbonRecentFilesList(LPCTSTR label = nullptr);

    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetRegularSize(pDC); }
    void OnBeforeLayout(CDC* pDC) override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;
    BOOL OnMenuKey(UINT key) override;
    // Rebuilds the members: the heading, the workspace's pinned files (with pins shown) and the recent files.
    virtual void FillList();

    // The text of entry k: "&1 name" to "&9 name", "1&0 name", then the name alone.
    static CString EntryText(int k, const CString& name);

    BOOL showPins = FALSE;
};
