// CLxMenuBar: the tool bar that takes the place of a frame's menu, with its keyboard and auto-hide handling.
#pragma once
#include "uilib/toolbars/ToolBar.h"

#include <vector>

class CMultiDocTemplate;
class CLxToolbarComboBoxButton;
class CLxToolbarMenuButton;
class CLxToolbarSystemMenuButton;

class CLxMenuBar : public CLxToolBar
{
    DECLARE_DYNCREATE(CLxMenuBar)
public:
    CLxMenuBar();
    ~CLxMenuBar() override;

    BOOL CreateBar(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000, UINT id = 0xE806) override;
    BOOL CreateBarEx(CWnd* parent, DWORD controlStyle = 0x0800, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000,
                     CRect borders = CRect(1, 1, 1, 1), UINT id = 0xE806) override;
    // Shows the menu's titles; the bar keeps the buttons of the menu it leaves in the menu hash.
    virtual void CreateFromMenu(HMENU menu, BOOL isDefault = FALSE, BOOL force = FALSE);
    virtual void OnDefaultMenuLoaded(HMENU) {}
    // Puts the maximised child's system-menu button first and its caption buttons last (on with a child), or
    // takes them off.
    virtual void SetMaximizeMode(BOOL on, CWnd* child = nullptr, BOOL recalc = TRUE);
    // Puts the child's buttons back after maximise mode was left for a rebuild.
    virtual void RefreshMaximizeMode(BOOL recalc = TRUE);
    BOOL IsMaximizeMode() const { return m_maximizeMode; }
    int GetCaptionButtonCount() const { return m_captionButtonCount; }
    // The size of one caption button, measured at creation and on every system setting change.
    CSize GetCaptionButtonSize() const { return m_captionButtonSize; }
    // A help combo box of the command at the right end of the bar (command 0: none), the given width and the
    // prompt shown while it is empty; every menu's titles get it.
    void SetHelpComboBox(UINT id, int width, LPCTSTR prompt = nullptr);
    // The help combo box on the bar (never the first button), or null.
    CLxToolbarComboBoxButton* GetHelpComboBox() const;
    // The system-menu button heading the bar in maximise mode, or null.
    CLxToolbarSystemMenuButton* GetSystemMenuButton() const;
    void AdjustLocations() override;

    // Saved state: each menu's list (of every multi-document template with a menu, unless SetIncludeDocMenus
    // turned them off, and of the default menu) is one tool-bar record under the menu bar's section, keyed by
    // the template's resource id or 0 (the id argument is not used); damaged or outdated records leave the
    // menu's list as the menu builds it. A maximised child's buttons stay on the bar. Both answer TRUE.
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    // Reloads every template's menu and the default menu from their resources, dropping every customisation;
    // the bar shows the active document's menu again; TRUE.
    BOOL RestoreOriginalState() override;
    // Every menu's buttons (templates' and default) take their default images again.
    void ResetAllImages() override;
    // Rebuilds the original-items list from a menu resource; FALSE (the list empty) when it cannot.
    virtual BOOL ResetMenuFromResource(UINT menuResId);
    UINT GetDefaultMenuResId() const { return m_defaultMenuResId; }
    // The menu page customising this bar (set by the page while it is open, else null); it hears of a reset of
    // all menus.
    void SetCustomizePage(CWnd* page) { m_customizePage = page; }
    CWnd* GetCustomizePage() const { return m_customizePage; }
    // Whether the saved state also covers the menus of the multi-document templates (on by default).
    void SetIncludeDocMenus(BOOL on) { m_includeDocMenus = on; }
    BOOL IncludesDocMenus() const { return m_includeDocMenus; }
    // The application's multi-document templates that have a shared menu, in template order.
    static std::vector<CMultiDocTemplate*> TemplatesWithMenus();

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL CanBeClosed() const override { return FALSE; }
    BOOL IsListedInBarMenu() const override { return FALSE; }
    BOOL AllowsExtraButtonSize() const override { return FALSE; }
    BOOL CanShowTextLabels() const override { return FALSE; }
    BOOL CanBeRestored() const override { return TRUE; }
    BOOL LoadDefaultButtonText(CLxToolbarButton& button) override;
    BOOL IsAutoHidden() const override { return m_autoHide; }
    using CLxToolBar::IsMenuMode;
    // Menu titles are menu items, whatever the bar's own mode.
    BOOL IsMenuMode(const CLxToolbarButton& button) const override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void HighlightButton(int index) override;
    CSize CalcLayout(DWORD mode, int length = -1) override;
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    // Menu titles show no tooltip.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    // In maximise mode nothing drops before the system-menu button or among the caption buttons; nothing after
    // the help combo box.
    int FindDropIndex(CPoint point, CRect& marker) const override;
    int GetAvailableExpandSize() const override;
    // A title's access key drops its menu (or runs a command title); FALSE when no title has the key.
    BOOL OnAccessKey(UINT ch) override;

    // The frame's keyboard entry: Alt alone, F10 and Alt with a title's access key activate the bar.
    // The frame calls it from its PreTranslateMessage; TRUE when the key was taken.
    BOOL ProcessFrameKey(MSG* msg);
    // Keyboard menu mode: the bar takes the focus and highlights a title; Deactivate leaves it.
    void ActivateMenuMode(int index);
    void Deactivate();
    BOOL IsMenuModeActive() const { return m_menuModeActive; }
    // Opens the menu of the title at the index (keyboard: its first item is highlighted); access keys and
    // switches from another open menu open it without animation.
    BOOL DropDownMenu(int index, BOOL fromKeyboard, BOOL withoutAnimation = FALSE);
    // Drops the previous or next menu title's menu (the open menu's left and right keys).
    BOOL DropDownNextMenu(BOOL next);
    BOOL DropDownPrevMenu() override { return DropDownNextMenu(FALSE); }
    BOOL DropDownNextMenu() override { return DropDownNextMenu(TRUE); }
    // The title whose menu is open, or null.
    CLxToolbarMenuButton* GetDroppedDownMenu() const;
    int HitTestButton(CPoint clientPoint) const;
    // Where a title of a floating bar of several rows opens its menu: 1 up from a later row, 2 up from the first row,
    // 3 to the right from a row's last title, 4 to the left from a row's first title; -1 for a bar that does not float
    // or has one row, or a button not on it.
    int GetFloatPopupDirection(const CLxToolbarButton* button) const;
    void SetAutoHide(BOOL on);
    // An auto-hidden bar shows while customisation mode is on and hides again when it ends.
    void OnChangeCustomizeMode(BOOL entering) override;
    void HideAfterTemporaryShow();
    // The focus event for the title the highlight was last given to (none for no title).
    void NotifyAccessibleFocus();
    void SetDefaultMenuResId(UINT id) { m_defaultMenuResId = id; }
    HMENU GetHMenu() const { return m_menuHandle; }
    HMENU GetDefaultMenu() const { return m_defaultMenuHandle; }
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    int ComputeMaxButtonHeight() override;
    BOOL DrawsMenuArrows() const { return m_drawMenuArrows; }
    // The item text of a command in the menu or its sub-menus.
    static BOOL FindMenuItemText(HMENU menu, UINT command, CString& text);
    static CFont& GetMenuFont(BOOL horizontal);

    static BOOL ShowAllCommands;
    static BOOL RecentlyUsedMenus;
    static BOOL ShowAllMenusAfterDelay;
    static BOOL MenuShadows;
    static void SetShowAllCommands(BOOL on) { ShowAllCommands = on; }
    static void SetRecentlyUsedMenus(BOOL on) { RecentlyUsedMenus = on; }

    // The class of the buttons the bar makes for sub-menus (a CLxToolbarMenuButton or a class derived from it).
    CRuntimeClass* m_menuButtonClass = nullptr;
    BOOL m_shownTemporarily = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    // In customisation, during a drag or stretch, or with Alt held for a drag, clicks are the tool bar's.
    BOOL MouseBelongsToCustomisation() const;
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnCancelMode();
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    DECLARE_MESSAGE_MAP()

    BOOL HandleBarKey(UINT key);
    // Menu mode and the focus, without moving the highlight.
    void EnterMenuMode();
    // The system-menu button and the caption buttons of the child, judged by its current style.
    void AddChildButtons(CWnd* child);
    void CalcSysButtonSize();
    // A new, empty button of the menu-button class (the caller deletes it).
    CLxToolbarMenuButton* CreateMenuButton() const;
    void AddTitle(HMENU menu, int position);
    void RecalcFixedSizeIfShared();
    // The index after the menu's own buttons: the caption buttons of maximise mode and the customise button
    // follow them.
    int RegularButtonsEnd() const;
    // Adds the help combo box before the caption buttons when the bar has none of its command.
    void AddHelpComboBox();
    // The height of the help combo box on a horizontal bar; 0 without one.
    int MeasureHelpComboBox();
    // The row height the titles need.
    int TextRowHeight() const;
    // Shows the help combo box again at the right end of its row, before the caption buttons.
    void PlaceHelpComboBox(CLxToolbarComboBoxButton* combo, int rightEdge);
    // Some title shows an image: rows and columns then take the tool-bar button size.
    BOOL FindImageButtons() const;
    int NavigableCount() const;
    void MoveHighlight(int step);
    int FindAccessKey(UINT key) const;
    void RunCommand(CLxToolbarButton* button);
    // Saved state helpers: one menu's record read into the hash (or the menu rebuilt and reported).
    void ReadMenuRecord(LPCTSTR path, int index, HMENU menu, UINT menuResId, UINT recordId, BOOL isDefault);
    UINT ReportedMenuId(UINT menuResId);
    void ShowSwappedMenu();
    // The template of the active MDI child's document, or null.
    CMultiDocTemplate* ActiveTemplate() const;
    // Each template's menu replaced by a fresh copy of its resource; the active template's new menu, or null.
    HMENU ReloadTemplateMenus(CMultiDocTemplate* activeTemplate);

    CWnd* m_parentFrame = nullptr;
    BOOL m_eatSysChar = FALSE;
    BOOL m_maximizeMode = FALSE;
    BOOL m_autoHide = FALSE;
    BOOL m_autoHideBeforeCustomize = FALSE;
    HMENU m_menuHandle = nullptr;
    HMENU m_defaultMenuHandle = nullptr;
    UINT m_defaultMenuResId = 0;
    CWnd* m_customizePage = nullptr;
    int m_captionButtonCount = 0;
    int m_savedCaptionButtonCount = 0;
    HMENU m_childSystemMenu = nullptr;
    HICON m_childIcon = nullptr;
    CSize m_captionButtonSize;
    BOOL m_drawMenuArrows = FALSE;
    BOOL m_menuModeActive = FALSE;
    HWND m_previousFocus = nullptr;
    BOOL m_altPending = FALSE;
    BOOL m_trackingLeave = FALSE;
    int m_pressedTitle = -1;
    BOOL m_readingState = FALSE;
    BOOL m_hasImageButtons = FALSE;
    BOOL m_includeDocMenus = TRUE;
    UINT m_helpComboId = 0;
    int m_helpComboWidth = 0;
    CString m_helpComboPrompt;
    int m_helpComboHeight = 0;
    // The highest the help combo box came out when placed.
    int m_placedHelpComboHeight = 0;
};

// Every MDI child frame showing a view of a document of the template takes the template's shared menu and
// accelerator table.
void ApplyTemplateMenuToChildFrames(CMultiDocTemplate* docTemplate);
