// CLxRibbonMainButton and CLxRibbonCaptionButton: the application button and the caption buttons of the ribbon bar.
#pragma once
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonBar;

// The button at the bar's left end that opens the application menu.
class CLxRibbonMainButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonMainButton)
public:
    CLxRibbonMainButton() = default;

    BOOL IsMainButton() override { return TRUE; }
    CSize GetImageSize(BOOL large) override;
    void CalcTextSize(CDC* pDC) override;
    void DrawImage(CDC* pDC, BOOL large, CRect imageRect) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    void OnAccDefaultAction() override { ShowMainMenu(); }
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }

    // Opens the application menu; FALSE when nothing opened (disabled, locked, no menu or refused).
    virtual BOOL ShowMainMenu();
    // The bar that shows the button, or null.
    CLxRibbonBar* GetRibbonBar();

    CLxToolBarImages images;
    CLxToolBarImages tabStyleImages;
    CString tabStyleText;

private:
    BOOL TabStyle();
    // Whether the bar gives the button something to open: a main or backstage category, or a backstage panel.
    static BOOL HasMainMenu(CLxRibbonBar* bar);
};

// A minimise, restore or close button drawn by the bar for the frame or for a maximised MDI child.
class CLxRibbonCaptionButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonCaptionButton)
public:
    // The command is SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE or SC_CLOSE; a null child means the frame.
    explicit CLxRibbonCaptionButton(UINT systemCommand = 0, HWND child = nullptr);

    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetRegularSize(pDC); }
    void Draw(CDC* pDC) override;
    void OnLButtonUp(CPoint point) override;
    BOOL IsCaptionButton() override { return TRUE; }
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }

    HWND mdiChild = nullptr;
    BOOL frameActive = FALSE;
};
