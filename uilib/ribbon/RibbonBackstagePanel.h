// CLxRibbonBackstageViewPanel: the backstage view's panel: the application menu's command column on the left, the
// selected page on the right.
#pragma once
#include "uilib/foundation/PageTransition.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonMainPanel.h"

class CLxRibbonBar;
class CLxRibbonBackstageViewItemForm;

class CLxRibbonBackstageViewPanel : public CLxRibbonMainPanel, public CLxPageTransitionManager {
    DECLARE_DYNCREATE(CLxRibbonBackstageViewPanel)
public:
    CLxRibbonBackstageViewPanel();
    ~CLxRibbonBackstageViewPanel() override;

    // A plain command of the column (the panel owns the button).
    CLxRibbonButton* AddCommand(UINT id, LPCTSTR text, int image = -1);
    // A view button that shows the page item (both owned by the panel); the button, or null without a page.
    CLxRibbonButton* AddView(UINT id, LPCTSTR text, CLxRibbonBackstageViewItemForm* page, int image = -1);
    // The page item of a view button, or null.
    static CLxRibbonBackstageViewItemForm* GetPage(CLxBaseRibbonElement* element);

    void CopyFrom(CLxRibbonPanel& other) override;
    // A view button and its page stay enabled when no handler serves their command: the page is what they show.
    void OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) override;
    void Add(CLxBaseRibbonElement*) override {}
    BOOL IsBackstageViewPanel() const override { return TRUE; }
    // Page switching: shows the page of a view button (a press, a key, a key tip or a caller).
    void OnHighlightElement(CLxBaseRibbonElement* element) override;
    BOOL OnKey(UINT key) override;
    void Draw(CDC* pDC) override;
    void RecalcLayout(CDC* pDC, CRect layoutRect) override;
    CLxBaseRibbonElement* MouseButtonDown(CPoint point) override;
    void OnPageTransitionFinished() override;
    CWnd* GetParentWnd() override;
    // Every element is a command of the column.
    int GetMenuElementsCount() const override { return GetCount(); }

    virtual void RepositionPage();
    virtual BOOL HasSelectedPage() { return selectedItem != nullptr; }
    void AdjustScrollBars();
    // The view button of a page index among the view buttons (0-based), or null.
    CLxBaseRibbonElement* GetViewButton(int index);
    CLxBaseRibbonElement* GetSelected() const { return selectedItem; }
    const CRect& GetPageRect() const { return pageRect; }
    // The window that shows the panel (the backstage view) and the bar that opened it.
    void SetHost(CWnd* host, CLxRibbonBar* bar);
    CLxRibbonBar* GetRibbonBar() const { return ribbonBar; }

    BOOL fullWidthPages = FALSE;
    CLxBaseRibbonElement* selectedItem = nullptr;
    CLxBaseRibbonElement* nextItem = nullptr;
    CRect pageRect;
    CSize pageSize;
    BOOL inScrollUpdate = FALSE;
    BOOL transitionArmed = FALSE;
    BOOL showPageCaptions = FALSE;
    CRect cornerRect;
    CScrollBar* vertScroll = nullptr;

protected:
    void SelectView(CLxBaseRibbonElement* element);
    void HidePage(CLxBaseRibbonElement* button);
    // Makes the button the selected one and lays its page out.
    void ShowSelected(CLxBaseRibbonElement* element);
    void ChooseStartPage();
    BOOL TryAnimatedSwitch(CLxBaseRibbonElement* element);
    void RedrawTitle();
    void RelayoutAfterScroll();

    CWnd* hostWnd = nullptr;
    CLxRibbonBar* ribbonBar = nullptr;
};
