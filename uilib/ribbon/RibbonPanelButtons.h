// CLxRibbonLaunchButton and CLxRibbonDefaultPanelButton: a panel's dialog launcher and the button it folds into.
#pragma once
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonPanel;
class CLxToolBarImages;

class CLxRibbonLaunchButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonLaunchButton)
public:
    CLxRibbonLaunchButton() = default;

    CSize GetRegularSize(CDC* pDC) override;
    CLxRibbonPanel* GetParentPanel() override { return ownerPanel; }
    void Draw(CDC* pDC) override;

    CLxRibbonPanel* ownerPanel = nullptr;
};

class CLxRibbonDefaultPanelButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonDefaultPanelButton)
public:
    explicit CLxRibbonDefaultPanelButton(CLxRibbonPanel* panel = nullptr) : ownerPanel(panel) {}

    BOOL IsDefaultPanelButton() override { return TRUE; }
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
