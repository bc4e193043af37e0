// CLxRibbonUndoButton: the multi-level undo button, a split gallery whose popup lists the recorded actions, newest
// first, and counts the run highlighted from the top; CLxRibbonUndoLabel: the count under the list.
#pragma once
#include "uilib/ribbon/RibbonGallery.h"

class CLxRibbonUndoLabel : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonUndoLabel)
public:
    CLxRibbonUndoLabel() : CLxRibbonUndoLabel(L"") {}
    explicit CLxRibbonUndoLabel(LPCTSTR label);

    BOOL IsTabStop() override { return FALSE; }
    void Draw(CDC* pDC) override;
};

class CLxRibbonUndoButton : public CLxRibbonPaletteButton {
    DECLARE_DYNCREATE(CLxRibbonUndoButton)
public:
    CLxRibbonUndoButton();
    CLxRibbonUndoButton(UINT commandId, LPCTSTR label, int smallImage = -1, int largeImage = -1);

    BOOL HasMenu() override { return TRUE; }
    void NotifyBeforeShowMenu() override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    LRESULT NotifyHighlightListItem(int index) override;
    void OnClick(CPoint point) override;
    void SetListMode(BOOL list, BOOL selectionOnImage = FALSE) override;
    CSize GetItemImageSize() override { return itemSize; }
    BOOL OnMenuElementClick(CLxBaseRibbonElement* element, CLxRibbonPanelMenuBar* menuBar) override;
    void DrawItem(CDC* pDC, CRect itemRect, int image, CLxRibbonPaletteIcon* icon, COLORREF textColor) override;

    // Appends an action (the list is newest first) and counts it as an item.
    void AddUndoAction(LPCTSTR actionText);
    void RemoveAllActions();
    // The number of actions a click on the list undoes: the highlighted run.
    int GetActionNumber() const { return hotCount; }
    // The label text for a count of highlighted actions.
    CString LabelText(int count) const;

    CString cancelText;
    CString undoOneText;
    CString undoManyText;
    int hotCount = -1;
    CStringArray actions;
    CSize itemSize{0, 0};

private:
    void InitUndoGallery();
};
