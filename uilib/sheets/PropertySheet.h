// CLxPropertySheet: the library's property sheet (navigation looks, caption strip, layout, transitions) and
// the small navigation windows it embeds.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/PropertySheet.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/ListBox.h"
#include "uilib/controls/TreeCtrl.h"
#include "uilib/dialogs/DlgImplHost.h"
#include "uilib/foundation/PageTransition.h"
#include "uilib/frames/TabWnd.h"

#include <map>

class CLxPropertySheet;
class CLxPropertyPage;

// Private messages the sheet posts itself.
enum : UINT {
    LXSHEET_SYNCNAVIGATION = 2025,
    LXSHEET_RESTYLEBUTTONS = 2026,
    LXSHEET_RESIZEWIZARDPAGE = 2027,
};

// Control ids of the navigation windows.
enum : UINT {
    LXSHEET_TREE_ID = 101,
    LXSHEET_TABS_ID = 102,
    LXSHEET_LIST_ID = 103,
};

// The library tab window of the tab looks; a click on a tab activates the page through the sheet.
class CLxPropSheetTab : public CLxTabWnd {
    DECLARE_DYNAMIC(CLxPropSheetTab)
public:
    CLxPropSheetTab();
    // Tab indexes: only library pages have tabs, so a tab's page index is kept by the tab itself.
    BOOL SetActiveTab(int index) override;
    void RefreshActiveTab() { SetActiveTab(GetActiveTab()); }
    // Activates the tab of the page at a page index and places the page without asking the sheet.
    void ShowTab(int pageIndex);
    // The page index of a tab, and the tab of a page index (-1 for a page without a tab).
    int PageOfTab(int tabIndex) const;
    int TabOfPage(int pageIndex) const;

    CLxPropertySheet* sheet = nullptr;
};

// The owner-drawn back button of the wizard with a caption strip.
class CLxPropSheetBtn : public CLxButton {
    DECLARE_DYNAMIC(CLxPropSheetBtn)
public:
    BOOL onGlass = FALSE;
    // Drawn as a glyph at text height; otherwise from the sheet's image strips.
    BOOL vectorGlyph = TRUE;
    CLxToolBarImages* pngImages = nullptr;
    CLxToolBarImages* bitmapImages = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};

class CLxPropertySheet : public CLxDlgImplHost<CPropertySheet>, public CLxPageTransitionManager {
    DECLARE_DYNAMIC(CLxPropertySheet)
public:
    enum Look {
        LookTabs = 0,
        LookOutlookBar = 1,
        LookTree = 2,
        LookOneNoteTabs = 3,
        LookList = 4,
        LookWizard = 5,
        LookAeroWizard = 6,
        LookTabStyle8 = 7,
        LookTabStyle9 = 8,
        LookTabStyle10 = 9,
    };

    CLxPropertySheet();
    explicit CLxPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CLxPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CLxPropertySheet() override;

    // Call before the window exists.
    void SetLook(int look, int navigationWidth = 100, BOOL allowGlass = TRUE, BOOL vectorBackButton = TRUE);
    int GetLook() const { return look; }
    void AddPage(CPropertyPage* page);
    void AddPageGroup(LPCTSTR caption);
    BOOL SetIconsList(UINT resourceId, int iconWidth, COLORREF transparent = (COLORREF)-1, BOOL scale = TRUE);
    void SetIconsList(HIMAGELIST images, BOOL scale = TRUE);
    void EnableVisualManagerMode(BOOL enable = TRUE, BOOL captionAndFrame = FALSE);
    BOOL IsVisualManagerStyle() const { return m_impl.m_visualManagerMode; }
    BOOL EnableLayout(BOOL enable = TRUE, CRuntimeClass* layoutClass = nullptr, BOOL showGrip = TRUE);
    void SetPageTransitionEffect(int effectKind, int durationMs = 300, int options = 0,
                                 const double* parameters = nullptr);
    int GetNavigationWidth() const;
    void SetActivePopupMenu(CLxPopupMenu* menu) { m_impl.SetActiveMenu(menu); }
    void DrawPageImage(CDC*, CWnd*) {}

    virtual void AdjustLayout();
    virtual void OnActivatePage(CPropertyPage* page);
    virtual CWnd* InitNavigation();
    virtual BOOL OnRemoveTreePage(CPropertyPage* page);
    virtual void OnDrawPageHeader(CDC*, int, const CRect&) {}
    virtual void ActivateNeighbourPage(CPropertyPage* page, BOOL forward);
    // Lets the sheet draw the image of a page's button in the outlook-bar look from the pane's images; TRUE: drawn.
    virtual BOOL OnDrawOutlookPaneItem(CDC*, int /*page*/, CLxToolBarImages*, int /*image*/, const CRect&)
    {
        return FALSE;
    }
    virtual void SetLayoutRTL(BOOL rtl);
    virtual int RepositionButtons(BOOL redraw = TRUE);
    virtual BOOL ApplyWindowPlacement(WINDOWPLACEMENT& placement);
    virtual void UpdateNavigationFont();
    void OnPageTransitionFinished() override;

    BOOL SetActivePageWithTransition(int index);
    void AddNavigationItem(int index);
    int CalcNavigationWidth();
    BOOL CreateListNavigation();
    int FindListItem(CPropertyPage* page) const;
    // Transitions animate the page changes the user asks for.
    BOOL TransitionsApply() const { return effect != PageTransitionNone && IsVisualManagerStyle(); }
    BOOL IsChildSheet() const { return (GetStyle() & WS_CHILD) != 0; }
    // The library page at an index, or null.
    CLxPropertyPage* GetLibraryPage(int index) const;
    // The page activation the framework does, under the wait cursor; FALSE when it is refused.
    BOOL ActivatePageDirect(int index);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int look = LookTabs;
    CLxPropSheetTab navigationTabs;
    CLxTreeCtrl navigationTree;
    CLxListBox navigationList;
    // The outlook-bar navigation, made by the panes area; null in other looks.
    CWnd* navigationOutlook = nullptr;
    // The navigation bar's button of the active page; checked when the sheet's message 2025 arrives.
    int checkedPaneButton = -1;
    CFont listFont;
    int navigationWidth = 100;
    CImageList icons;
    BOOL icons32Bit = FALSE;
    int pageHeaderHeight = 0;
    BOOL headerFromListItems = FALSE;
    int captionStripHeight = 0;
    BOOL wasMaximized = FALSE;
    BOOL separatorUnderPage = FALSE;
    CLxPropSheetBtn backButton;
    CLxToolBarImages backImages;
    CLxToolBarImages backBitmapImages;
    BOOL stripOnGlass = FALSE;
    BOOL allowGlass = TRUE;
    BOOL vectorBackButton = TRUE;
    BOOL initialized = FALSE;
    CSize lastClientSize;
    CSize initialClientSize;
    // Per wizard page window: its size before it took the sheet's growth, and the size it was given with it.
    struct WizardPageSize {
        CSize base;
        CSize applied;
    };
    std::map<HWND, WizardPageSize> wizardPageSizes;
    BOOL inLayout = FALSE;
    BOOL backstage = FALSE;
    int pendingPage = -1;
    BOOL treeSelecting = FALSE;
    CStringArray groupCaptions;
    CArray<int, int> groupStarts;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnStyleChanged(int type, LPSTYLESTRUCT style);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg int OnSetText(LPCTSTR text);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnThemeChanged();
    afx_msg LRESULT OnDpiChanged(WPARAM, LPARAM);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg LRESULT OnSyncNavigation(WPARAM, LPARAM);
    afx_msg LRESULT OnRestyleButtons(WPARAM wParam, LPARAM);
    afx_msg LRESULT OnResizeWizardPage(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    afx_msg LRESULT OnSetBackstageMode(WPARAM, LPARAM);
    afx_msg void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnListSelChange();
    DECLARE_MESSAGE_MAP()

    BOOL IsWizardLook() const { return look == LookWizard || look == LookAeroWizard; }
    void LayoutTabWindow();
    void LayoutSideNavigation(CWnd* navigation);
    void LayoutWithoutNavigation();
    void ResizeWizardPage(CPropertyPage* page);
    void DrawWizardSeparator(CDC* dc, const CRect& client);
    void DrawCaptionStrip(CDC* dc, const CRect& client);
    void PlaceBackButton(CWnd* button);
    void LoadBackImages();
    CWnd* SideNavigation();
    void FitActivePageToTabWindow();
    void ReactivateForLayout();
    int CreateTabNavigation();
    CWnd* CreateOutlookNavigation();
    void AddOutlookItem(int index, LPCTSTR label);
    void DestroyOutlookNavigation();
    void CreateTreeNavigation();
    void TrackNavigationOnActivate(CPropertyPage* page, int index);
};
