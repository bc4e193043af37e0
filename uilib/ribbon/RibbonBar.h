// CLxRibbonBar, CLxRibbonCmdUI and CLxDisableMenuAnimation: the docked ribbon with its category tabs and pages.
#pragma once
#include "uilib/docking/ControlBar.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonKeyTip.h"

class CLxToolbarMenuButton;
class CLxRibbonMainButton;
class CLxRibbonMainPanel;

// Messages of the ribbon, registered by name.
extern const UINT LXM_POSTRECALCLAYOUT;
extern const UINT LXM_ON_CHANGE_RIBBON_CATEGORY;
extern const UINT LXM_ON_RIBBON_CUSTOMIZE;
extern const UINT LXM_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU;
extern const UINT LXM_ON_BEFORE_RIBBON_BACKSTAGE_VIEW;
extern const UINT LXM_ON_BEFORE_RIBBON_MAIN_PANEL;
extern const UINT LXM_ON_TOGGLE_RIBBON_MINIMIZE_STATE;
extern const UINT LXM_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS;
extern const UINT LXM_OPEN_PINNED_FILE;
extern const UINT LXM_WINDOW_HELP;

// The registry section of the ribbon's state.
extern const LPCTSTR kLxRibbonsSection;

// Runs the frame's update handlers for one ribbon element.
class CLxRibbonCmdUI : public CCmdUI {
public:
    CLxRibbonCmdUI() = default;
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int state = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCTSTR text) override;

    CLxBaseRibbonElement* element = nullptr;

private:
    void RedrawElement();
};

// Switches the popup menus' animation off for the scope.
class CLxDisableMenuAnimation {
public:
    CLxDisableMenuAnimation();
    ~CLxDisableMenuAnimation();
    CLxDisableMenuAnimation(const CLxDisableMenuAnimation&) = delete;
    CLxDisableMenuAnimation& operator=(const CLxDisableMenuAnimation&) = delete;

private:
    int savedAnimation = 0;
};

class CLxRibbonBar : public CLxControlBar {
    DECLARE_DYNAMIC(CLxRibbonBar)
public:
    CLxRibbonBar();
    ~CLxRibbonBar() override;

    // Creates the bar docked at the top of the frame and makes it the frame's ribbon.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000, UINT id = 0xE80A);

    // ---- Categories ----
    // A new category owned by the bar; its name's text after a line feed (or its "&" letter) is the tab's key tip.
    CLxRibbonCategory* AddCategory(LPCTSTR name, UINT smallImagesId = 0, UINT largeImagesId = 0,
                                   CSize smallImageSize = CSize(16, 16), CSize largeImageSize = CSize(32, 32),
                                   int index = -1, CRuntimeClass* runtimeClass = nullptr);
    // A category of a context: hidden until its context is shown; its tab takes context colour 1 to 7.
    CLxRibbonCategory* AddContextCategory(LPCTSTR name, LPCTSTR contextName, UINT contextId, int color,
                                          UINT smallImagesId = 0, UINT largeImagesId = 0,
                                          CSize smallImageSize = CSize(16, 16), CSize largeImageSize = CSize(32, 32));
    void ShowContextCategories(UINT contextId, BOOL show = TRUE);
    BOOL ActivateContextCategory(UINT contextId);
    BOOL SetActiveCategory(CLxRibbonCategory* category, BOOL force = FALSE);
    CLxRibbonCategory* GetActiveCategory() const { return activeCategory; }
    int GetCategoryCount() const { return static_cast<int>(categories.GetSize()); }
    CLxRibbonCategory* GetCategory(int index) const;
    int GetCategoryIndex(const CLxRibbonCategory* category) const;
    // The visible categories not hidden by the current mode or the customisation, in tab order.
    void GetShownCategories(CArray<CLxRibbonCategory*, CLxRibbonCategory*>& shown);
    CString GetContextName(UINT contextId) const;

    // ---- Members the rest of the library calls ----
    void SetActiveFrameState(BOOL active);
    BOOL IsTabStyleMainButton();
    // The backstage view window is not built here: FALSE.
    BOOL ShowBackstageView() { return FALSE; }
    CLxBaseRibbonElement* FindByID(UINT id, BOOL visibleOnly = TRUE);
    void GetElementsByID(UINT id, CLxRibbonElementArray& found, BOOL includeMiniToolbar = FALSE);
    void GetElementsByText(LPCTSTR text, CLxRibbonElementArray& found, BOOL flag = FALSE);
    void HideToolTip();
    // Draws the image of the ribbon element that carries the menu button's command; FALSE when none does.
    BOOL DrawMenuImage(CDC* pDC, CLxToolbarMenuButton* button, const CRect& rect);
    void ForceRecalcLayout();
    void SetPrintPreviewMode(BOOL on = TRUE);
    void ToggleMinimizeState();
    // Whether the tab's double click may minimise or restore the bar.
    BOOL CanMinimize() const { return !isLocked && (minimizeState & 2) == 0; }
    BOOL IsMinimized() const { return (minimizeState & 1) != 0; }
    // Opens the page of a minimised bar's category in a popup under the tab row (closes it when open).
    void ShowCategoryPopup(CLxRibbonCategory* category);
    // Lays the frame out again, repaints the bar and tells the frame the new minimise state.
    void OnMinimizeStateChanged();
    void DeactivateKeyboardMode(BOOL focusFrame = TRUE);
    void ShowKeyTips(CObject* levelObject = nullptr, BOOL setFocus = TRUE);
    // Destroys and deletes every key-tip window.
    void RemoveKeyTips();
    void HideKeyTips();
    // Shows the key tips (moved to their elements again when asked); with a typed prefix only those starting with it.
    void PlaceKeyTips(BOOL reposition = FALSE);
    // Matches a typed key against the key tips and presses the element; FALSE when nothing matched.
    BOOL OnKeyTipChar(UINT key);
    const CLxRibbonKeyTipArray& GetKeyTips() const { return keyTips; }
    BOOL ProcessKeyTipKey(CFrameWnd* frame, UINT key, LPARAM flags);
    BOOL ProcessSysKeyUp(CFrameWnd* frame, UINT key);
    BOOL IsStatusBarLike();
    // The next element for a navigation key among the elements within the area; null when none. edge: -1/1 the
    // search ran off the start/end with the stop flag set, 2/-2 with only the other stop flag set.
    static CLxBaseRibbonElement* FindNextElement(UINT key, CLxRibbonElementArray& elements, const CRect& area,
                                                 CLxBaseRibbonElement* current, BOOL stopAtStart, BOOL stopAtEnd,
                                                 int& edge);
    // The element that has the keyboard focus (a tab or an element of the active page), or null.
    CLxBaseRibbonElement* GetFocused();
    CFont* GetBarFont();
    // The tab or element under a point of the client area.
    CLxBaseRibbonElement* HitTest(CPoint point);
    int GetTabRowHeight() const { return tabRowHeight; }
    int GetCategoryHeight() const { return categoryHeight; }
    virtual void RecalcLayout();

    // ---- Control bar ----
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC* pDC) override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL IsMovable() const override { return FALSE; }
    BOOL ShowPaneMenu(CPoint) override { return FALSE; }
    BOOL HideInPrintPreview() const override { return FALSE; }

    // ---- Application button, application menu and caption buttons ----
    // Makes the button the bar's application button (the bar owns it; null removes it); the image strip resource
    // (0: none) becomes its image.
    void SetApplicationButton(CLxRibbonMainButton* button, UINT imagesId = 0);
    CLxRibbonMainButton* GetApplicationButton() const { return mainButton; }
    // The category of the application menu and its one panel, made on the first call (the bar owns both).
    CLxRibbonMainPanel* AddMainCategory(LPCTSTR name, UINT smallImagesId = 0, UINT largeImagesId = 0,
                                        CSize smallImageSize = CSize(16, 16), CSize largeImageSize = CSize(32, 32));
    CLxRibbonCategory* GetMainCategory() const { return mainCategory; }
    // Whether the application menu may open (TRUE).
    virtual BOOL CanShowMainMenu(CLxRibbonMainPanel*) { return TRUE; }
    // Opens a pinned file of the application menu: the frame gets LXM_OPEN_PINNED_FILE with the path; when it
    // answers 0 the application opens the path as a document.
    virtual BOOL OpenPinnedFile(LPCTSTR path);
    // Shows minimise, restore and close buttons for the maximised MDI child at the tab row's right end (null: none).
    void SetCaptionButtonsMDIChild(CWnd* child);
    const CLxRibbonElementArray& GetCaptionButtons() const { return captionButtons; }

    CLxRibbonMainButton* mainButton = nullptr;
    CLxRibbonCategory* mainCategory = nullptr;
    CLxRibbonCategory* backstageCategory = nullptr;
    int captionHeightExtra = 0;
    BOOL backstageMode = FALSE;
    BOOL backstageShown = FALSE;
    BOOL tabStyleMainButtonSet = FALSE;
    BOOL tabStyleMainButton = FALSE;
    CLxRibbonElementArray captionButtons;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();

    // ---- Data ----
    BOOL layoutInvalid[3] = {TRUE, FALSE, FALSE};
    CLxRibbonCategory* activeCategory = nullptr;
    CLxRibbonCategory* categoryBeforePreview = nullptr;
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> categories;
    CArray<int, int> hiddenForPreview;
    CLxRibbonCategory* printPreviewCategory = nullptr;
    BOOL printPreviewEnabled = TRUE;
    CLxBaseRibbonElement* hotElement = nullptr;
    CLxBaseRibbonElement* pressedElement = nullptr;
    BOOL trackingMouse = FALSE;
    int minimizeState = 0;
    BOOL fontsChanged = FALSE;
    BOOL autoRepeatTimerOn = FALSE;
    int autoRepeatDelay = 300;
    BOOL printPreviewMode = FALSE;
    BOOL isLocked = FALSE;
    BOOL keyTipsEnabled = TRUE;
    int keyTipDelay = 200;
    BOOL keyTipTimerOn = FALSE;
    BOOL keyTipsShown = FALSE;
    int keyTipLevel = -1;
    CObject* keyTipReturnCategory = nullptr;
    CObject* keyTipLevelObject = nullptr;
    TCHAR keyTipPrefix = 0;
    CLxRibbonKeyTipArray keyTips;
    BOOL previewRelayoutPending = FALSE;
    RibbonCustomState customState;
    BOOL isStatusBarLike = FALSE;
    BOOL frameActive = TRUE;
    DWORD currentModeMask = 0xFFFFFFFF;
    BOOL addingKeyTips = FALSE;
    CMap<UINT, UINT, CString, LPCTSTR> contextNames;

protected:
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // Lays the tabs out along the tab row.
    void LayoutTabs(CDC* pDC);
    void SetHot(CLxBaseRibbonElement* element);
    // The focused tab, or null.
    CLxRibbonTab* FocusedTab();
    void FocusElement(CLxBaseRibbonElement* old, CLxBaseRibbonElement* element);
    // Moves the keyboard focus between tabs; FALSE when there is no other tab that way.
    BOOL FocusNextTab(BOOL forward);
    // Steps the active category by the wheel; FALSE at either end.
    BOOL StepActiveCategory(BOOL forward);
    CLxRibbonCategory* FirstShownCategory();
    // The character a key types, for key-tip matching (0 when none).
    virtual TCHAR TranslateKeyTipKey(UINT key);
    // Escape in keyboard mode: back from the key tips of a category or popup to the level above; FALSE at the top.
    BOOL KeyTipLevelBack();

    int tabRowHeight = 0;
    int categoryHeight = 0;
    CFont* barFont = nullptr;

    // The application button and the caption buttons in the tab row; the tabs' span between them.
    void LayoutBarButtons(CDC* pDC);
    void DrawBarButtons(CDC* pDC);
    // The application button or a caption button under the point, or null.
    CLxBaseRibbonElement* HitTestBarButtons(CPoint point);
    BOOL IsBarButton(CLxBaseRibbonElement* element);
    void PressBarButton(CLxBaseRibbonElement* element, CPoint point);
    void ReleaseBarButton(CLxBaseRibbonElement* element, CPoint point);
    void DeleteBarButtons();
    // The side of the round application button: its image and a margin.
    int MainButtonSide();
    int tabsLeft = 4;
    int tabsRight = 0;
};
