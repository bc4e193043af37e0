// CLxRibbonLabel, CLxRibbonCheckBox and CLxRibbonRadioButton: a text that runs no command, and buttons drawn as a
// check box or a radio button with their text.
#pragma once
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonLabel : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonLabel)
public:
    CLxRibbonLabel() = default;
    // The text is kept as given; a multi-line label never changes its layout mode.
    explicit CLxRibbonLabel(LPCTSTR label, BOOL multiLine = FALSE);

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL IsTabStop() override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    int AddToListBox(CListBox*, BOOL) override { return -1; }
    CLxGridRow* AddToTree(CLxGridCtrl*, CLxGridRow*) override { return nullptr; }
    void Draw(CDC* pDC) override;
    void CalcTextSize(CDC* pDC) override;
    void GetElementsByText(LPCTSTR, CLxRibbonElementArray&) override {}
    BOOL AddToSearchResults(const CStringArray&, CLxRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    void OnLButtonUp(CPoint) override {}

    // Drawn as a caption: bold, on the menu-label background.
    BOOL isCaption = FALSE;

private:
    BOOL BoldLook() { return IsMenuMode() || isCaption; }
    CFont* BoldFont();
};

class CLxRibbonCheckBox : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonCheckBox)
public:
    CLxRibbonCheckBox() = default;
    CLxRibbonCheckBox(UINT commandId, LPCTSTR label);

    // Draws the mark in the element.
    virtual void DrawCheck(CDC* pDC, CRect markRect);
    // Draws the mark in a customise list.
    virtual void DrawListCheck(CDC* pDC, CRect markRect, BOOL selected, BOOL highlighted);

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL DrawMenuImage(CDC*, CRect) override { return FALSE; }
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    void Draw(CDC* pDC) override;
    BOOL IsCommandElement() override { return FALSE; }
    BOOL CanShowImage() override { return FALSE; }

    // Where the last Draw put the mark.
    CRect lastMarkRect;

protected:
    // Hot (highlighted or focused, and enabled) and whether the mark shows the coming toggle.
    BOOL IsHotMark() { return (IsHighlighted() || IsFocused()) && !IsDisabled(); }
};

class CLxRibbonRadioButton : public CLxRibbonCheckBox {
    DECLARE_DYNCREATE(CLxRibbonRadioButton)
public:
    CLxRibbonRadioButton() = default;
    CLxRibbonRadioButton(UINT commandId, LPCTSTR label) : CLxRibbonCheckBox(commandId, label) {}

    void DrawCheck(CDC* pDC, CRect markRect) override;
    void DrawListCheck(CDC* pDC, CRect markRect, BOOL selected, BOOL highlighted) override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
};
