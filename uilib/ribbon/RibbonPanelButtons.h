// CLxRibbonLaunchButton and CLxRibbonDefaultPanelButton: a panel's dialog launcher and the button it folds into.
#pragma once
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonPanel;
class CLxToolBarImages;

class CLxRibbonLaunchButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonLaunchButton)
public:
    CLxRibbonLaunchButton() = default;

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC* pDC) override;
    CLxRibbonPanel* GetParentPanel() override { return ownerPanel; }
    void Draw(CDC* pDC) override;
    // A plain ribbon button with the launcher's command; the tooltip stands in for an empty text.
    CLxBaseRibbonElement* CreateMenuItemCopy() override;
    // Below the button, flush with the panel's right edge.
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;
    void OnClick(CPoint point) override;

    CLxRibbonPanel* ownerPanel = nullptr;
};

class CLxRibbonDefaultPanelButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonDefaultPanelButton)
public:
    explicit CLxRibbonDefaultPanelButton(CLxRibbonPanel* panel = nullptr) : ownerPanel(panel) {}

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    BOOL IsDefaultPanelButton() override { return TRUE; }
    // A copy on the quick access toolbar opens the same panel.
    BOOL CanBeAddedToQuickAccessToolbar() override { return TRUE; }
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    int AddToListBox(CListBox* list, BOOL deep) override;
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    HICON CreateImageIcon() override;
    CLxRibbonPanel* GetParentPanel() override { return ownerPanel; }
    CSize GetImageSize(BOOL large) override;
    CString GetToolTipText() override;
    void DrawImage(CDC* pDC, BOOL large, CRect imageRect) override;
    void Draw(CDC* pDC) override;
    // Opens the owner panel's popup under the button.
    void NotifyBeforeShowMenu() override;
    void OnLButtonDown(CPoint point) override;
    void OnClick(CPoint point) override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    CLxGridRow* AddToTree(CLxGridCtrl*, CLxGridRow*) override { return nullptr; }

    CLxRibbonPanel* ownerPanel = nullptr;
    CLxToolBarImages* imageList = nullptr;
};
