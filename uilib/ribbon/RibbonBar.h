// CLxRibbonBar, CLxRibbonCmdUI and CLxDisableMenuAnimation: the docked ribbon with its category tabs and pages.
#pragma once
#include "uilib/docking/ControlBar.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonContextCaption.h"
#include "uilib/ribbon/RibbonKeyTip.h"
#include "uilib/ribbon/RibbonQuickAccess.h"

class CLxToolbarMenuButton;
class CRichEditCtrl;
class CLxRegistry;
class CLxPopupMenu;
class CLxRibbonBackstageView;
class CLxRibbonBackstageViewPanel;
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
    // A new text is measured at once; on the bar it also lays the bar out again, since the element's size changes.
    void MeasureNewText();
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

class CLxRibbonBar;

// The tabs of the bar's shown categories, in order, as one group for accessibility clients: the tab list that the
// tabs name as their parent. The tabs belong to their categories; the group only lists them.
class CLxRibbonTabGroup : public CLxRibbonButtonsGroup {
public:
    explicit CLxRibbonTabGroup(CLxRibbonBar* owner);
    ~CLxRibbonTabGroup() override;
    CLxRibbonTabGroup(const CLxRibbonTabGroup&) = delete;
    CLxRibbonTabGroup& operator=(const CLxRibbonTabGroup&) = delete;

    // Lists the shown categories' tabs again; the group's rectangle is the space they take together.
    void Refresh();

    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;
    BOOL SetAccDataForChild(long child) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

private:
    CLxRibbonBar* bar;
};

class CLxRibbonBar : public CLxControlBar {
    DECLARE_DYNAMIC(CLxRibbonBar)
public:
    CLxRibbonBar();
    ~CLxRibbonBar() override;

    // Creates the bar docked at the top of the frame and makes it the frame's ribbon. The default id is the one a
    // frame's menu bar or ribbon is found by (the print preview view looks there).
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000, UINT id = 0xE806);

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
    // The tab row's elements first (unless skipped), the application menu, the categories (with visibleOnly only those
    // shown, and no copies the user added; skipHiddenElements leaves out the elements a category keeps off its
    // panels), the additional element and the quick access toolbar.
    CLxBaseRibbonElement* FindByID(UINT id, BOOL visibleOnly = TRUE, BOOL skipTabRow = FALSE,
                                   BOOL skipHiddenElements = FALSE);
    void GetElementsByID(UINT id, CLxRibbonElementArray& found, BOOL includeMiniToolbar = FALSE);
    // The ribbon bar that shows the element: its owner window when that is a ribbon bar, else the bar of its category
    // or of the element it was copied from; null when none.
    static CLxRibbonBar* FromElement(CLxBaseRibbonElement* element);
    // The elements with the element's command id (itself included) that the ribbon bar showing it holds: quick access
    // copies, other categories and the application menu too; none when no ribbon bar owns the element.
    static void GetSameCommandElements(CLxBaseRibbonElement* element, CLxRibbonElementArray& found);
    void GetElementsByText(LPCTSTR text, CLxRibbonElementArray& found, BOOL flag = FALSE);
    void HideToolTip();
    // Help for the current help command is on its way: the tooltip that offered it goes.
    void NotifyChildWindow();
    // Draws the image of the ribbon element that carries the menu button's command; FALSE when none does.
    BOOL DrawMenuImage(CDC* pDC, CLxToolbarMenuButton* button, const CRect& rect);
    void ForceRecalcLayout();
    void SetPrintPreviewMode(BOOL on = TRUE);
    // The hidden print-preview category with its print, zoom and preview panels, made once.
    virtual CLxRibbonCategory* AddPrintPreviewCategory();
    // Each time print preview starts, its category's print, zoom and preview panels are handed here (a panel the
    // category lacks is null), for a derived bar to adjust before they show.
    virtual void SetUpPrintPreviewPanels(CLxRibbonPanel* print, CLxRibbonPanel* zoom, CLxRibbonPanel* preview);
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
    // Alt+key seen by the frame: a key that starts a top-level key tip presses it as the key tips would (a tab opens
    // its category's tips); FALSE, with nothing changed, when the bar is hidden, locked or has no such tip.
    BOOL ProcessAccessKey(UINT key);
    BOOL IsStatusBarLike();
    // The frame's input mode (mouse or touch), passed on by the frame.
    void SetInputMode(int mode);
    int GetInputMode() const { return inputMode; }
    // The next element for a navigation key among the elements within the area; null when none. edge: -1/1 the
    // search ran off the start/end with the stop flag set, 2/-2 with only the other stop flag set.
    static CLxBaseRibbonElement* FindNextElement(UINT key, CLxRibbonElementArray& elements, const CRect& area,
                                                 CLxBaseRibbonElement* current, BOOL stopAtStart, BOOL stopAtEnd,
                                                 int& edge);
    // The element that has the keyboard focus (a tab or an element of the active page), or null.
    CLxBaseRibbonElement* GetFocused();
    // The element of the bar's own rows (application button, quick access toolbar, tab row, tabs) whose menu is
    // open, or null.
    CLxBaseRibbonElement* GetDroppedDown();
    CFont* GetBarFont();
    // The tab or element under a point of the client area.
    virtual CLxBaseRibbonElement* HitTest(CPoint point);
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
    // Bit 1: minimised (pages open in popups); bit 2: no category shown at all.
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
    int inputMode = 0;
    BOOL frameActive = TRUE;
    DWORD currentModeMask = 0xFFFFFFFF;
    BOOL addingKeyTips = FALSE;
    CMap<UINT, UINT, CString, LPCTSTR> contextNames;
    // Drawn by backstage pages that paint the backstage watermark, at the top right of the bar; may be empty.
    CLxToolBarImages backstageWatermark;

    // ---- Quick access toolbar, context captions and tooltips ----
    // Offers the commands in the toolbar's customise menu and puts the visible ones on it.
    void SetQuickAccessDefaultState(const CLxRibbonQuickAccessDefaultState& state);
    // Puts copies of the elements with these ids on the toolbar, in order (ids no element carries are skipped).
    void SetQuickAccessCommands(const CArray<UINT, UINT>& ids);
    void GetQuickAccessCommands(CArray<UINT, UINT>& ids) const { quickAccessToolbar.GetCommands(ids); }
    CLxRibbonQuickAccessToolbar& GetQuickAccessToolbar() { return quickAccessToolbar; }
    // Shows the toolbar above the tabs or in a row below the ribbon.
    void SetQuickAccessToolbarOnTop(BOOL onTop);
    BOOL IsQuickAccessToolbarOnTop() const { return !quickAccessBelow; }
    // Adds a copy of the element to the toolbar, or removes the toolbar's copy of it; FALSE when nothing changed.
    BOOL AddToQuickAccessToolbar(CLxBaseRibbonElement* element);
    BOOL RemoveFromQuickAccessToolbar(CLxBaseRibbonElement* element);
    // The toolbar's customise menu at a screen point: the default commands, checked while on the toolbar.
    BOOL ShowQuickAccessCustomizeMenu(CPoint screen, CLxBaseRibbonElement* button);
    // The bar's context menu for the element (null: none under the point) at a screen point; FALSE when none shows.
    // Shown from a ribbon popup, the menu opens from that popup, which stays open beneath it.
    BOOL ShowContextMenu(CPoint screen, CLxBaseRibbonElement* element, CLxPopupMenu* fromPopup = nullptr);
    // The label of a separator in a customisation list; FALSE (the library's "<Separator>") unless a derived bar
    // gives its own.
    virtual BOOL GetSeparatorLabel(CString& label)
    {
        (void)label;
        return FALSE;
    }
    // The context menu of an edit element's rich edit at a screen point: undo and the clipboard commands, enabled
    // as the edit allows them, carried out on the edit. Returns when the menu has closed; FALSE when none showed.
    virtual BOOL ShowEditContextMenu(CRichEditCtrl* edit, CPoint screen);
    CLxRibbonContextCaption* FindContextCaption(UINT contextId) const;
    void GetVisibleContextCaptions(CArray<CLxRibbonContextCaption*, CLxRibbonContextCaption*>& captions);
    // The row above the tabs (quick access toolbar, context captions); empty when neither shows.
    CRect GetCaptionRowRect();
    CRect GetTabRowRect();
    // Notes the element whose tooltip is about to show: its command while its tooltip carries the help tip.
    void UpdateToolTipElement(CObject* object);
    // Gives the library tooltip the element's description and the fixed widths; size (-1,-1) leaves its size.
    void PrepareToolTip(CToolTipCtrl* tip, CObject* object, CSize size);
    CToolTipCtrl* GetToolTip() const { return toolTipCtrl; }

    CLxRibbonQuickAccessToolbar quickAccessToolbar;
    BOOL quickAccessBelow = FALSE;
    CArray<CLxRibbonContextCaption*, CLxRibbonContextCaption*> contextCaptions;
    CToolTipCtrl* toolTipCtrl = nullptr;
    BOOL toolTipDescriptions = TRUE;
    int toolTipFixedWidths[2] = {0, 0};
    CLxBaseRibbonElement* toolTipElement = nullptr;

protected:
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void CreateBarToolTip();
    // Lays the toolbar and the context captions out (after the tabs).
    void LayoutQuickAccessAndCaptions(CDC* pDC);
    void DrawQuickAccessAndCaptions(CDC* pDC);
    // The toolbar member or context caption under the point, or null.
    CLxBaseRibbonElement* HitTestQuickAccessAndCaptions(CPoint point);
    // Points the tooltip's tool at the element under the pointer.
    void TrackToolTipElement(CLxBaseRibbonElement* element);
    void MeasureQuickAccessRows(CDC* pDC, int textHeight);
    BOOL IsQuickAccessShown() const { return quickAccessToolbar.GetCount() > 0; }
    BOOL HasVisibleContextCaption();
    // The toolbar's commands and place, in the bar's state key (nothing while the toolbar is not set up).
    BOOL SaveQuickAccessState(CLxRegistry& registry);
    void LoadQuickAccessState(CLxRegistry& registry);
    // Tabs and quick access toolbar members: the bar tracks them itself.
    virtual BOOL IsBarElement(CLxBaseRibbonElement* element) const;
    // Whether the element is still one of the bar's own (compared, not read: it may be gone).
    virtual BOOL HoldsBarElement(CLxBaseRibbonElement* element) const;
    void PressBarElement(CLxBaseRibbonElement* element, CPoint point);
    void ReleaseBarElement(CLxBaseRibbonElement* element, CPoint point);
    // Starts the auto-repeat timer when the pressed element repeats while held.
    void StartAutoRepeat();
    // Ends a press: stops the auto-repeat timer and the capture; returns the element that was pressed.
    CLxBaseRibbonElement* EndPress();
    // The frame and the bar lay out again and the bar repaints.
    void RecalcLayoutAndFrame();
    // The bar and then its frame lay out again; the frame is redrawn with its non-client area and children.
    void RelayoutWithFrame();
    BOOL PageShown() const { return (minimizeState & 3) == 0 && activeCategory != nullptr; }
    // Sets the bit of value 2 of minimizeState while the bar has categories and none is active, clears it otherwise.
    void UpdateNoCategoryState();
    int captionRowHeight = 0;
    int quickAccessRowHeight = 0;
    // The element a context or customise menu was opened for (checked again when its command comes).
    CLxBaseRibbonElement* menuElement = nullptr;
    // The ribbon popup a context menu was shown over: it closes when a command of that menu is carried out.
    HWND menuSourcePopup = nullptr;

public:
    // ---- Backstage view ----
    // The panel the backstage view shows a copy of; owned by the bar (null removes it).
    void SetBackstagePanel(CLxRibbonBackstageViewPanel* panel);
    CLxRibbonBackstageViewPanel* GetBackstagePanel() const { return backstagePanel; }
    // Opens the backstage view of the start-up backstage category (the frame's call after loading); FALSE without
    // that category, when its first panel is no backstage view panel, while a view is open or when it failed.
    BOOL ShowBackstageView();
    // Opens the backstage view for the panel given (the application button's, from the main category).
    BOOL OpenBackstageView(CLxRibbonBackstageViewPanel* panel);
    // Whether the backstage view may open for the application button (TRUE).
    virtual BOOL CanShowBackstageView(CLxRibbonBackstageViewPanel*) { return TRUE; }
    BOOL IsBackstageViewOpen() const;
    // The open backstage view, or null.
    CLxRibbonBackstageView* GetBackstageView() const;
    // Called by the view when it attaches to (TRUE) or leaves (FALSE) the frame.
    virtual void OnBackstageViewShown(BOOL shown);
    CLxRibbonBackstageViewPanel* backstagePanel = nullptr;
    HWND backstageViewWnd = nullptr;
    BOOL backstageMode = FALSE;
    int backstageStartPage = -1;
    int backstageDefaultPage = 0;
    BOOL backstagePageCaptions = FALSE;
    int backstageTransitionEffect = 0;
    int backstageTransitionDuration = 300;
    // The view's top below the bar's top.
    int backstageTopOffset = 0;
    // The left band width of the dialog a full-width backstage page shows.
    int backstageLeftBandWidth = 0;
    // The page area's horizontal scroll offset and whether it has a horizontal bar; a change redraws the bar.
    void SetBackstageScrollH(int offset);
    void SetBackstageScrollV(int horizontalBar);
    int backstageScrollH = 0;
    int backstageScrollV = 0;
    // A category whose first panel is a backstage view panel: the backstage view shows that panel (owned).
    void SetStartupBackstageCategory(CLxRibbonCategory* category);
    CLxRibbonCategory* startupBackstageCategory = nullptr;
    BOOL backstageFocusHandBack = FALSE;

    // ---- Frame caption ----
    // captionShown: the bar draws its frame's caption; captionOnGlass: that caption lies on desktop-composition
    // glass (never set here: the bar draws the caption off glass).
    BOOL captionOnGlass = FALSE;
    BOOL captionShown = FALSE;
    // The quick access toolbar is sized and its customise button placed as in the caption (one pixel more in height,
    // wider by the look's left margin) while it sits above the tabs. The bar always draws that row itself, as its
    // frame's caption or as a row of its own, so the two caption flags do not decide that: the caption is never on
    // glass here, so both flags are never set, and a toolbar above the tabs sized as below the ribbon is exactly as
    // wide as its group, which starts its members 2 pixels in, so its last commands would go to the overflow menu
    // although the row has room for them. Its members keep 2 pixels free above them unless both caption flags are
    // set (CLxRibbonButtonsGroup::OnBeforeLayout).
    BOOL IsQuickAccessInCaption() const { return !quickAccessBelow; }
    // The caption the bar draws (the row above the tabs while it draws its frame's caption; else empty).
    CRect captionRect;
    // Part of the caption where a click is not passed on to the frame.
    CRect captionNoClickRect;
    // Drawing on glass: the quick access toolbar's edits, and elements shown as accessible children.
    BOOL glassFlags[2] = {FALSE, FALSE};
    // Shows the frame's system menu at a screen point; its command goes to the frame.
    virtual void ShowSysMenu(CPoint screen);
    // Sets the system menu's default item and greys or deletes its commands for the frame's state and style.
    static void PrepareSysMenu(CMenu* menu, CWnd* frame);
    // The square at the caption's left end that opens the system menu (empty without a caption).
    CRect GetSysIconRect();
    // Where the frame's title goes: between the system icon (or the quick access toolbar) and the context captions
    // or the frame's caption buttons.
    CRect GetCaptionTextRect();
    // Decides again whether the bar draws its frame's caption: a library frame whose look draws the main frame's
    // caption, not on glass. Makes or drops the frame's caption buttons; TRUE when the decision changed.
    BOOL UpdateCaptionShown();
    // The frame's look (or desktop composition) changed: the caption is decided again, and the bar and the frame
    // laid out again when it changed. TRUE when the bar draws the caption.
    BOOL OnFrameLookChanged();
    // The frame's size changed: the maximise button follows the frame's state.
    void OnFrameSized();
    // The frame's icon shows at the caption's left end (its square opens the system menu).
    // The round application button takes the icon's place when it reaches into the caption row.
    BOOL ShowsCaptionIcon() const
    {
        return captionShown && !captionOnGlass && !captionRect.IsRectEmpty() && !MainButtonInCaptionRow();
    }
    // Whether the application button, drawn round, lies partly in the caption row.
    BOOL MainButtonInCaptionRow() const;
    // The frame's minimise, maximise (or restore) and close buttons at the caption's right end, by the frame's
    // styles, left to right (owned).
    const CLxRibbonElementArray& GetFrameCaptionButtons() const { return frameCaptionButtons; }
    CLxRibbonElementArray frameCaptionButtons;

    // ---- Elements of the tab row and the additional element ----
    // Adds an element (owned by the bar from now on) right of the tabs, as a top-level accessible child.
    void AddToTabs(CLxBaseRibbonElement* element);
    void RemoveAllFromTabs();
    CLxRibbonButtonsGroup& GetTabRowElements() { return tabRowElements; }
    // One more element of the bar, owned by it (null removes it): searched by id and asked for key tips.
    void SetAdditionalElement(CLxBaseRibbonElement* element);
    CLxBaseRibbonElement* GetAdditionalElement() const { return additionalElement; }
    CLxRibbonButtonsGroup tabRowElements;
    // The shown tabs as one accessible group (GetTabGroup).
    CLxRibbonTabGroup tabGroup{this};
    CLxBaseRibbonElement* additionalElement = nullptr;
    // Disabled commands are left out of search results.
    BOOL hideDisabledInSearch = FALSE;
    // Whether the application menu's search lists an element; a collapsed panel's button, which stands for its
    // panel and not for a command, is not listed.
    virtual BOOL AcceptsSearchResult(CLxBaseRibbonElement* element);
    // The font a backstage panel lays its search results out with.
    virtual CFont* GetBackstageSearchFont() { return GetBarFont(); }

    // ---- Element images ----
    // Disabled elements show pale copies of their images; every image is lightened (above 1) or darkened.
    BOOL paleDisabledImages = FALSE;
    double imageToneFactor = 1.0;
    // Whether the members of a group the bar shows are drawn as parts of one group; FALSE draws them on their own.
    virtual BOOL ShowsMembersInGroup(CLxRibbonButtonsGroup*) { return TRUE; }

    // ---- Help tips ----
    // Whether the element's tooltip carries the help tip (its command is listed, or the list is empty).
    BOOL HasHelpTip(CObject* object);
    BOOL helpTipEnabled = FALSE;
    UINT helpTipId = 0;
    CString helpTipText;
    CList<UINT, UINT> helpTipIds;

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
    // A key while the application button has the keyboard: Enter, Space or Down opens it, Right or Tab goes on to
    // the first tab.
    void OnMainButtonKey(UINT key);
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
    // Places the tab row's elements at the right end of the tab span, which they narrow.
    void LayoutTabRowElements(CDC* pDC);
    CLxBaseRibbonElement* HitTestTabRowElements(CPoint point);
    void UpdateCaptionRect();
    // Makes the frame's caption buttons for its styles (or deletes them) and gives the maximise button its command.
    void UpdateFrameCaptionButtons(BOOL shown);
    void DeleteFrameCaptionButtons();
    // Places the frame's caption buttons at the caption row's right end.
    void LayoutFrameCaptionButtons(CDC* pDC);
    // The left edge of the frame's caption buttons (the row's right edge without them).
    int FrameCaptionButtonsLeft();
    // A double click on the caption outside any element maximises or restores the frame; FALSE off the caption.
    BOOL OnCaptionDoubleClick(CPoint point);
    // The frame's icon and title on the caption, through the look.
    void DrawCaption(CDC* pDC);
    // Whether a click on the caption's system-icon square opens the system menu.
    BOOL SysIconClickAllowed();
    // A press on the caption outside any element: the frame is dragged (not in the no-click part); FALSE when the
    // point is not on the caption.
    BOOL OnCaptionClick(CPoint point);
    BOOL IsBarButton(CLxBaseRibbonElement* element);
    void PressBarButton(CLxBaseRibbonElement* element, CPoint point);
    void ReleaseBarButton(CLxBaseRibbonElement* element, CPoint point);
    void DeleteBarButtons();
    // The side of the round application button: its image and a margin.
    int MainButtonSide();
    // Whether the last layout made the application button a tab.
    BOOL tabStyleMainButtonNow = FALSE;
    int tabsLeft = 4;
    int tabsRight = 0;

    // Key tips inside menus and accessibility of the tab row.
    // The category whose key tips come back after those of a panel (or of a menu showing it), or null.
    CLxRibbonCategory* KeyTipReturnCategoryOf(CLxRibbonPanel* panel);
    // The tips of the top level: application button, tabs, tab-row elements, quick access, context captions.
    void AddTopLevelKeyTips(CLxRibbonKeyTipArray& tips);

public:
    // The bar window's standard accessible object with a reference added, or null.
    IDispatch* GetAccessibleOwner();
    // The object that follows the application button in navigation: the quick access toolbar above the tabs
    // when it shows commands, else what follows the toolbar.
    CLxBaseAccessibleObject* GetAccessibleAfterMainButton();
    // The object that follows the quick access toolbar: the first context caption, else the group of the tabs.
    CLxBaseAccessibleObject* GetAccessibleAfterQuickAccess();
    // The object before (after FALSE) or after the members of a group the bar hosts, for navigation off its ends:
    // the tab row's elements lie between the group of the tabs and the shown page. Null for other groups.
    CLxBaseAccessibleObject* GetAccessibleBesideGroup(const CLxRibbonButtonsGroup* group, BOOL after);
    // The group of the shown tabs, brought up to date.
    CLxRibbonTabGroup& GetTabGroup();

    // ---- What the looks read for the caption and the tab separators ----
    // Strength of the lines between tabs, 0 to 100: 0 while the tabs keep their padding, 100 once it is gone.
    int tabSeparatorPercent = 0;
    // The panel under the pointer is drawn highlighted as a whole (the base look fills it with the highlight).
    BOOL highlightsPanels = FALSE;
};
