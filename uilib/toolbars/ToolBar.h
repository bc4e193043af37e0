// CLxBaseToolBar and CLxToolBar: the command bar with its owned button list, shared image strips and sizes.
#pragma once
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/ControlBarImpl.h"
#include "uilib/foundation/ToolBarImages.h"

class CLxToolbarButton;
class CLxToolbarDropSource;
class CLxToolbarDropTarget;
struct IDataObject;
class CToolTipCtrl;
class CLxRegistry;
class CMenu;

// The toolbar messages of the library ("LXTOOLBAR_POPUPMENU" is the docking area's).
extern const UINT LXTOOLBAR_RESETTOOLBAR;
extern const UINT LXTOOLBAR_CREATE;
extern const UINT LXTOOLBAR_DELETE;
extern const UINT LXTOOLBAR_CUSTOMIZE;
extern const UINT LXTOOLBAR_CUSTOMIZEHELP;
extern const UINT LXTOOLBAR_RESETMENU;
extern const UINT LXTOOLBAR_SHOWREGULARMENU;
extern const UINT LXTOOLBAR_RESETCONTEXTMENU;
extern const UINT LXTOOLBAR_RESETKEYBAORD;
extern const UINT LXTOOLBAR_RESETRPROMPT;

class CLxBaseToolBar : public CLxControlBar
{
    DECLARE_DYNCREATE(CLxBaseToolBar)
public:
    int GetDockingMode() const override { return 1; }
    CSize GetMinSize() const override;
    void OnAfterChangeParent(CWnd*) override {}
    void OnAfterStretch(int change) override;
    BOOL ShowPaneMenu(CPoint) override { return FALSE; }
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
};

// Bitmap ids a tool bar loads its strips from (0: none of that kind).
struct ToolBarLoadParams
{
    UINT coldId = 0;
    UINT normalId = 0;
    UINT disabledId = 0;
    UINT largeColdId = 0;
    UINT largeId = 0;
    UINT largeDisabledId = 0;
    UINT menuId = 0;
    UINT menuDisabledId = 0;
    HINSTANCE instance = nullptr;
};

// Commands of a button's context menu in customisation mode (library menu 16102, first sub-menu).
constexpr UINT kCustomizeResetCommand = 16910;
constexpr UINT kCustomizeCopyImageCommand = 16911;
constexpr UINT kCustomizeDeleteCommand = 16912;
constexpr UINT kCustomizeAppearanceCommand = 16913;
constexpr UINT kCustomizeImageCommand = 16914;
constexpr UINT kCustomizeTextCommand = 16915;
constexpr UINT kCustomizeImageAndTextCommand = 16916;
constexpr UINT kCustomizeStartGroupCommand = 16917;
constexpr UINT kCustomizeNewMenuCommand = 16918;

class CLxToolBar : public CLxBaseToolBar
{
    DECLARE_DYNCREATE(CLxToolBar)
    friend class COldToolCmdUI;

public:
    CLxToolBar();
    ~CLxToolBar() override;

    virtual BOOL CreateBar(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000, UINT id = 0xE800);
    virtual BOOL CreateBarEx(CWnd* parent, DWORD controlStyle = 0x0800,
                             DWORD style = WS_CHILD | WS_VISIBLE | 0x2000, CRect borders = CRect(1, 1, 1, 1),
                             UINT id = 0xE800);
    virtual void ResetAllImages();
    virtual BOOL LoadImageStrips(UINT normalId, UINT coldId = 0, UINT menuId = 0, BOOL locked = FALSE,
                                 UINT disabledId = 0, UINT menuDisabledId = 0);
    virtual BOOL LoadToolBar(UINT resourceId, UINT coldId = 0, UINT menuId = 0, BOOL locked = FALSE,
                             UINT disabledId = 0, UINT menuDisabledId = 0, UINT hotId = 0);
    virtual BOOL LoadImageStripsEx(const ToolBarLoadParams& params, BOOL locked = FALSE);
    virtual BOOL LoadToolBarEx(UINT resourceId, const ToolBarLoadParams& params, BOOL locked = FALSE);
    virtual BOOL SetButtons(const UINT* ids, int count, BOOL remapImages = TRUE);
    // Adopts the button; the index it now stands at, or -1 (the caller keeps a refused button).
    virtual int InsertButton(CLxToolbarButton* button, int index = -1);
    virtual int InsertButtonCopy(const CLxToolbarButton& button, int index = -1);
    virtual int InsertSeparator(int index = -1);
    virtual BOOL RemoveButton(int index);
    virtual void RemoveAllButtons();
    virtual BOOL AllowsExtraButtonSize() const { return TRUE; }
    // The most a stretched docked bar takes along its length; 0 or less: the parent's whole extent.
    virtual int GetMaxStretchLength() const { return 0; }
    virtual void OnLargeIconsChanged() {}
    virtual BOOL AreOriginalItemsChanged() const { return m_originalItemsChanged; }
    virtual void GetItemRect(int index, LPRECT rect) const;
    virtual void GetInvalidateItemRect(int index, LPRECT rect) const;
    virtual BOOL CanShowTextLabels() const { return TRUE; }
    virtual BOOL CanBeRestored() const { return m_originalResId != 0; }
    virtual void OnAfterSetButtons() {}
    virtual BOOL LoadDefaultButtonText(CLxToolbarButton& button);
    // The command's short text: its string resource between the first newline and the next; FALSE when it has
    // no string or no newline.
    static BOOL ReadCommandText(UINT id, CString& text);
    virtual void OnFontsChanged();
    virtual BOOL IsAutoHidden() const { return FALSE; }
    virtual void HighlightButton(int index);
    virtual void RebuildAccessKeys();
    virtual CWnd* GetCommandTarget() const;
    virtual BOOL GetButtonShortcutText(const CLxToolbarButton& button, CString& text) const;
    virtual BOOL OnButtonClick(CLxToolbarButton*) { return FALSE; }
    virtual BOOL CanHighlightDisabledButtons() const { return FALSE; }
    virtual BOOL IsListedInCustomize() const { return TRUE; }
    virtual BOOL KeepsHighlightOnMouseLeave() const { return FALSE; }
    virtual BOOL OnKey(UINT) { return FALSE; }
    virtual BOOL IsMenuMode() const { return m_menuMode; }
    // Whether this button is shown and customised as a menu item (text, no image choice).
    virtual BOOL IsMenuMode(const CLxToolbarButton&) const { return IsMenuMode(); }
    virtual BOOL AllowsAltDragCustomization() const { return TRUE; }
    // Whether customisation may select, drag and drop this bar's buttons, which then belong to its saved state; a
    // locked bar may not unless it says so.
    virtual BOOL AllowsCustomizeDrag() const { return !m_locked; }
    virtual void AdjustSizeImmediate();

    // Saved state: the button list as an archive record, one registry key per bar, class-wide options.
    void Serialize(CArchive& ar) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    // A bar in a dock-bar row gives the row the thickness of its stretched size.
    void FitRowToStretchSize();
    // A user-defined toolbar: its control id lies in its top-level frame's range of user toolbar ids.
    BOOL IsUserDefined() const;
    virtual BOOL RemoveStateFromRegistry(LPCTSTR profile = nullptr, int index = -1, UINT id = (UINT)-1);
    virtual BOOL SaveOriginalItems(CLxRegistry& registry);
    virtual BOOL LoadOriginalItems(CLxRegistry& registry);
    // Brings the bar in step with a resource whose commands changed since the saved list was written.
    virtual BOOL SyncWithOriginalItems(const CObList& saved);
    // Rebuilds the bar from its toolbar resource; FALSE without one.
    virtual BOOL RestoreOriginalState();
    BOOL SaveOrigResetItems(CLxRegistry& registry);
    BOOL LoadOrigResetItems(CLxRegistry& registry);
    // The key of the bar's state (index -1: the control id; id -1: none).
    CString GetStateKey(LPCTSTR profile, int index, UINT id) const;
    static BOOL SaveParameters(LPCTSTR profile = nullptr);
    static BOOL LoadParameters(LPCTSTR profile = nullptr);
    static BOOL LoadLargeIconsOption(LPCTSTR profile = nullptr);

    // Customisation: the class-wide mode, selecting, dragging and dropping buttons (an Alt+drag outside the mode).
    // Switches every bar into or out of customisation mode; FALSE when it already was.
    static BOOL SetCustomizeMode(BOOL on = TRUE);
    virtual void OnChangeCustomizeMode(BOOL entering);
    // The bar side of a drag of button records; points are client points, effects OLE drop effects.
    virtual DWORD OnDragEnter(IDataObject* data, DWORD keyState, CPoint point);
    virtual DWORD OnDragOver(IDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(IDataObject* data, DWORD effect, CPoint point);
    // The insertion index for a client point (-1: none) with the insertion mark's rectangle.
    virtual int FindDropIndex(CPoint point, CRect& marker) const;
    // A new button from dropped data (owned by the caller), or null.
    virtual CLxToolbarButton* CreateDroppedButton(IDataObject* data);
    // A short drag of a button along the bar adds (forward) or removes (back) the separator before it.
    virtual void InsertOrRemoveSeparatorByDrag(CLxToolbarButton* button, CPoint start, CPoint end);
    // Whether a button dragged off with the effect may leave this bar.
    virtual BOOL OnBeforeDragButton(CLxToolbarButton*, DWORD) { return TRUE; }
    int GetDropMarkerIndex() const { return m_dropMarkerIndex; }
    const CRect& GetDropMarkerRect() const { return m_dropMarkerRect; }
    CLxToolbarButton* GetDragButton() const { return m_dragButton; }
    // In customisation, the button being moved (not copied) out of the bar leaves it now, as the bar goes before
    // the drag ends; FALSE when no button was removed.
    BOOL RemoveButtonBeingMoved();
    BOOL IsStretching() const { return m_stretching; }
    // The source of every bar's button drags.
    static CLxToolbarDropSource DropSource;
    // Prepares a button's customisation menu (grays and checks its items); FALSE: no menu for the button.
    virtual BOOL PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu);
    // Runs a customisation menu command on the selected button; FALSE for other commands.
    virtual BOOL OnCustomizeCommand(UINT command);

    // Input: hit testing, press and release, hot tracking, keys and prompts.
    // The index of the (not hidden) button under the client point; -1 for none or a separator.
    virtual int HitTest(CPoint point);
    virtual void SetButtonStyle(int index, UINT style);
    virtual void Deactivate();
    virtual void RestoreFocus();
    virtual BOOL OnAccessKey(UINT ch);
    virtual BOOL DropDownPrevMenu();
    virtual BOOL DropDownNextMenu();
    virtual void ShowCommandPrompt(UINT id);
    // Posts a hosted control's command to the owner once the button accepts the notification.
    virtual BOOL PostControlCommand(CLxToolbarButton* button, BOOL fromAccelerator, int code, WPARAM wParam,
                                    LPARAM lParam);
    BOOL SetHighlightedButton(CLxToolbarButton* button);
    // The first button whose drop-down is open, with its index; null and -1 when none is.
    CLxToolbarButton* GetDroppedDownMenu(int* index = nullptr) const;
    CLxToolbarButton* GetHighlightedButton() const { return GetButton(m_highlightedIndex); }
    static void RedrawUnderlines();
    // Installs (or removes) the thread mouse hook of help mode.
    static void SetMouseHook(BOOL on = TRUE);

    // Tooltips and command update.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    virtual void UpdateToolTips();
    virtual BOOL GetButtonToolTipText(CLxToolbarButton* button, CString& text);
    virtual void GetCommandMessageString(UINT id, CString& text);
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The update of every button against any command target, a frame window or not.
    void UpdateCommandUIAgainst(CCmdTarget* target, BOOL disableIfNoHandler);
    void UpdateButtonCommandUI(int index);
    // The part of the command's string resource after the first newline (ampersands kept); empty if none.
    CString LoadCommandTip(UINT id) const;

    // Accessibility: accessible buttons are children 1..n in list order.
    virtual int GetAccessibleChildCount();
    CLxToolbarButton* GetAccessibleButton(int child);
    int GetAccessibleIndex(int index);
    BOOL SetAccDataForChild(long childId) override;
    void NotifyAccFocus(long index) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Layout: sizes, row breaks and button rectangles.
    CSize GetButtonSize() const;
    CSize GetImageSize() const;
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual int ComputeMaxButtonHeight();
    // Mode: 0x01 stretch, 0x02 horizontal, 0x04 MRU width, 0x08 docked horizontally, 0x10 docked vertically,
    // 0x20 the length is a height, 0x40 commit.
    virtual CSize CalcLayout(DWORD mode, int length = -1);
    using CLxControlBar::CalcDynamicSize;
    virtual CSize CalcDynamicSize(BOOL vertical);
    using CLxBaseControlBar::CalcBarSize;
    CSize CalcBarSize(int length, BOOL wrapToHeight) override;
    // Sets the row breaks for the width; the number of rows.
    int WrapButtons(int width, int height, CDC* pDC = nullptr, int columnWidth = -1, int rowHeight = -1);
    void SizeToolBar(int length, BOOL wrapToHeight = FALSE);
    virtual void AdjustLocations();
    void AdjustLayout() override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void OnAfterFloat() override;
    void OnAfterDock(CLxDockBar* dockBar, LPCRECT rect, int method) override;
    static void SetLargeIcons(BOOL on = TRUE);

    // Drawing.
    void PaintBar(CDC* pDC) override;
    virtual BOOL DrawButton(CDC* pDC, CLxToolbarButton* button, CLxToolBarImages* images, BOOL highlighted,
                            BOOL disabledImagesInUse);
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL horizontal);
    virtual void DrawDragMarker(CDC* pDC);
    // The insertion mark: a line along the marker between rows (betweenRows) or between buttons of a row, closed
    // at both ends.
    void DrawDragMarkerAcross(CDC* pDC, BOOL betweenRows);
    virtual void GetButtonHighlightRect(const CLxToolbarButton* button, CRect& rect, BOOL wrappedForm) const;
    virtual void OnFillBackground(CDC*) {}
    // Asks the look for a rounded region, reloads every strip for the current colours.
    virtual void UpdateWindowRegion();
    virtual CLxToolBarImages* OnSelectButtonImages(CLxToolbarButton*, CLxToolBarImages* images) { return images; }
    BOOL IsButtonHighlighted(int index) const;
    CLxToolbarButton* InvalidateButton(int index);
    void SetDropMarker(int index, const CRect& rect)
    {
        m_dropMarkerIndex = index;
        m_dropMarkerRect = rect;
    }
    int GetLabelRowHeight() const { return m_labelRowHeight; }
    BOOL LabelsRaiseRows() const { return m_labelsRaiseRows; }
    void SetNoRelayoutOnSize(BOOL on) { m_noRelayoutOnSize = on; }

    BOOL IsFloating() const override { return m_floating; }
    BOOL CanBeClosed() const override { return !m_cannotBeClosed; }
    BOOL TakesFocusWhenFloated() const override { return FALSE; }
    void SetEnabledAlignment(DWORD alignment) override;
    void OnBeforeChangeParent(CWnd* newParent, BOOL delay = FALSE) override;
    void PaintNonClientArea(CDC* pDC) override { m_impl.DrawNcAreaInto(*pDC); }

    int CommandToIndex(UINT id, int start = 0) const;
    int ButtonToIndex(const CLxToolbarButton* button) const;
    CLxToolbarButton* GetButton(int index) const;
    int GetCount() const { return static_cast<int>(m_buttons.GetCount()); }
    UINT GetButtonStyle(int index) const;
    CString GetButtonText(int index) const;
    BOOL SetButtonText(int index, LPCTSTR text);
    BOOL SetButtonDisplay(int index, LPCTSTR text, BOOL showText = TRUE, BOOL showImage = TRUE);
    const CObList& GetAllButtons() const { return m_buttons; }
    const CObList& GetOriginalButtons() const { return m_originalButtons; }
    const CObList& GetOriginalResetButtons() const { return m_originalResetButtons; }
    CLxToolbarButton* GetCustomizeButton() const { return m_customizeButton; }
    // Adds (or removes) the chevron button at the end of the bar; its customise entry takes id and text.
    void EnableCustomizeButton(BOOL enable, int commandId, LPCTSTR text, BOOL quickCustomize = TRUE);
    void SetCustomizeButton(CLxToolbarButton* button) { m_customizeButton = button; }
    // Whether the customise button offers the quick-customise list of the bar's buttons.
    BOOL IsQuickCustomize() const { return m_quickCustomize; }
    // Repaints the customise button's area (with the strip beyond it).
    void InvalidateCustomizeButton() { RepaintCustomizeButton(); }
    UINT GetResourceID() const { return m_originalResId; }
    int GetFirstImage() const { return m_firstImage; }
    BOOL IsLocked() const { return m_locked; }
    CLxToolBarImages& GetLockedImages() { return m_lockedImages; }
    CLxToolBarImages& GetLockedMenuImages() { return m_lockedMenuImages; }
    CLxToolBarImages& GetLockedDisabledMenuImages() { return m_lockedDisabledMenuImages; }
    CLxToolBarImages& GetLockedColdImages() { return m_lockedColdImages; }
    CLxToolBarImages& GetLockedDisabledImages() { return m_lockedDisabledImages; }
    CSize GetLockedButtonSize() const { return m_lockedButtonSize; }
    CSize GetLockedImageSize() const { return m_lockedImageSize; }
    int GetHighlightedIndex() const { return m_highlightedIndex; }
    int GetPressedIndex() const { return m_pressedIndex; }
    void SetPressedIndex(int index) { m_pressedIndex = index; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index) { m_selectedIndex = index; }
    void EnableTextLabels(BOOL enable = TRUE);
    BOOL AreTextLabelsEnabled() const { return m_textLabels; }
    void SetUseLargeImages(BOOL allow = TRUE) { m_largeIconsAllowed = allow; }
    void SetMenuUsesToolbarSizes(BOOL on) { m_menuUsesToolbarSizes = on; }
    BOOL MenuUsesToolbarSizes() const { return m_menuUsesToolbarSizes; }
    void SetLockedSizes(CSize button, CSize image, BOOL noScaling = FALSE);
    CLxControlBarImpl& GetImpl() { return m_impl; }
    CToolTipCtrl* GetToolTip() const { return m_toolTip; }
    HPEN GetMarkerPen() const { return static_cast<HPEN>(m_markerPen.GetSafeHandle()); }

    // Class-wide operations.
    static const CObList& GetAllToolBars() { return AllToolBars; }
    static void SetSizes(CSize button, CSize image);
    static void SetMenuSizes(CSize button, CSize image);
    static CSize GetMenuImageSize();
    static CSize GetMenuButtonSize();
    static COLORREF GetHotTextColor();
    static void SetLook2000(BOOL on);
    static BOOL RegisterToolBarImages(UINT resourceId, UINT hotId = 0, UINT coldId = 0, UINT menuId = 0,
                                      UINT disabledId = 0, UINT menuDisabledId = 0);
    static void SetBasicCommands(const CList<UINT, UINT>& commands);
    static void AddBasicCommand(UINT id);
    static BOOL IsReservedCommand(UINT id);
    static BOOL IsCommandRarelyUsed(UINT id);
    static int GetCommandButtons(UINT id, CObList& buttons);
    static void AddCommandUsage(UINT id);

    static CObList AllToolBars;
    static CLxToolBarImages Images;
    static CLxToolBarImages ColdImages;
    static CLxToolBarImages MenuImages;
    static CLxToolBarImages DisabledImages;
    static CLxToolBarImages DisabledMenuImages;
    static CLxToolBarImages LargeImages;
    static CLxToolBarImages LargeColdImages;
    static CLxToolBarImages LargeDisabledImages;
    static CLxToolBarImages ScaledUserImages;
    static CLxToolBarImages* UserImages;
    static CMap<UINT, UINT, int, int> DefaultImages;
    static CSize ButtonSize;
    static CSize ImageSize;
    static CSize LargeButtonSize;
    static CSize LargeImageSize;
    static CSize MenuImageSize;
    static CSize MenuButtonSize;
    static double LargeIconScale;
    static BOOL LargeIcons;
    static BOOL ShowTooltips;
    static BOOL ShowShortcutKeys;
    static BOOL AutoColdImages;
    static int ColdImagesGrayPercent;
    static BOOL AutoDisabledImages;
    static BOOL NoImageScaling;
    static BOOL ResourceFromModule;
    static COLORREF HotTextColor;
    static BOOL CustomizeModeActive;
    static BOOL AltDragActive;
    static BOOL AltCustomization;
    static CLxToolBar* SelectedToolBar;
    static CList<UINT, UINT> BasicCommands;
    static CList<UINT, UINT> NonPermittedCommands;
    // The same list under the name the customisation sheet knows it by: its commands never enter the catalogue.
    static CList<UINT, UINT>& ForbiddenCommands;
    static BOOL KeepNonPermittedButtons;
    static const CString RegistrySection;
    static const CString AmpersandPlaceholder;
    static HHOOK MouseHook;
    static CLxToolBar* HookedToolBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnButtonCount(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetButtonText(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* window, UINT type);
    afx_msg void OnWindowPosChanging(WINDOWPOS* position);
    afx_msg void OnWindowPosChanged(WINDOWPOS* position);
    DECLARE_MESSAGE_MAP()

    // Input helpers.
    void PressButton(int index);
    // Runs the released button's command; FALSE when the window went away meanwhile.
    BOOL ReleaseButton(int index, CLxToolbarButton* button, BOOL overButton, UINT newStyle, UINT command);
    void TrackHot(CPoint point);
    void SetHot(int hot, int underPointer);
    BOOL BarHasFocus() const;
    // The bar has the focus, or, shown as a tab, its tab window or the window holding that has it.
    BOOL BarOrItsTabsHaveFocus() const;
    void SendIdlePrompt();
    // Sends the command to the command target (or lets the user tools run it), restores the MDI frame.
    void SendButtonCommand(UINT command, BOOL post);
    void AnnounceDropDown(int index);
    void SwitchDroppedDownMenu(int index, CLxToolbarButton* open);
    void RaiseMenuBarFocusEvent(int index);
    BOOL IsInRebar() const;
    void SetCustomizeNothingToShow(BOOL on);
    BOOL DropDownAdjacentMenu(int step);
    // A menu dropped from the keyboard opens with its first item selected.
    static void SelectFirstItemOfOpenMenu(CLxToolbarButton* button);
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    // The hook's work: the toolbar under the pointer takes the hot button, the one it left drops its own.
    static void TrackHotFromHook(POINT screenPoint);
    void ApplyWindowRegion();
    void RebuildAllStrips();
    void RepaintCustomizeButton();
    double PaintScale() const;
    CSize PaintImageSize(double scale) const;

    // Customisation helpers.
    // A press in customisation mode or the start of an Alt+drag.
    void OnCustomizeLButtonDown(UINT flags, CPoint point, BOOL altDrag);
    void SelectForCustomize(int index);
    void DragButton(int index, CLxToolbarButton* button, CPoint point, BOOL altDrag);
    void EndAltDrag();
    void RemoveDraggedButton(BOOL altDrag);
    // A bar shown as a tab of a tabbed toolbar lets that bar fit its tabs again.
    void RecalcTabbedPlacement();
    // Registers the drop target of every bar that OLE refused one so far (OLE initialised after the bar was
    // made); whether this bar takes drops now (a bar made without a target counts as taking them).
    BOOL RegisterDropTargets();
    BOOL OnStretchMouseMove(CPoint point);
    // The cursor of a button resize: the library's horizontal split cursor.
    static HCURSOR StretchCursor();
    // Whether the client point lies on the right-edge grip of the selected stretchable button.
    BOOL IsOverStretchEdge(CPoint point) const;
    void EndStretch(CPoint point, BOOL apply);
    void DrawStretchFrame(const CRect& rect);
    void RepaintMarkerArea(const CRect& rect);
    int FindDropIndexInRows(CPoint point, CRect& marker) const;
    int FindDropIndexInColumn(CPoint point, CRect& marker) const;
    void FinishDrop(CLxToolbarButton* button);
    void OnCustomizeContextMenu(CPoint screenPoint);
    void ResetButtonLook(CLxToolbarButton& button);
    void CopyButtonImage(const CLxToolbarButton& button);
    void ShowButtonAs(CLxToolbarButton& button, BOOL text, BOOL image);
    // Runs the appearance dialog for the button (in the library's resources); TRUE on OK.
    BOOL RunAppearanceDialog(CLxToolbarButton& button);
    void ToggleGroupStart();
    // Offers a new empty menu button in the appearance dialog; on OK it goes before the selection and opens.
    void AddNewMenuButton();
    void RelayoutAfterCustomize();
    afx_msg LRESULT OnPromptReset(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL show, UINT status);

    // Layout helpers.
    BOOL IsNonPermitted(const CLxToolbarButton& button) const;
    BOOL IsTrailingCustomizeButton(const CLxToolbarButton* button, POSITION next) const;
    void SelectLayoutFont(CDC& dc, BOOL horizontal);
    int BordersAlong(BOOL horizontal, BOOL height) const;
    void AdjustDockedSize();
    // A bar floating in a framework mini frame leaves that frame's system menu only the items a bar can use.
    void TrimMiniFrameSystemMenu();
    // Inside a rebar: the band that holds the bar takes the bar's minimum and ideal size.
    void AdjustRebarBand();
    void PlaceButton(CLxToolbarButton& button, const CRect& rect, BOOL shown);
    void CenterRow(POSITION rowEnd, int shift);
    // The strips the buttons draw with, by kind.
    struct PaintStrips
    {
        CLxToolBarImages* normal;
        CLxToolBarImages* cold;
        CLxToolBarImages* disabled;
        CLxToolBarImages* menu;
        CLxToolBarImages* menuDisabled;
    };
    PaintStrips ChooseStrips();
    CLxToolBarImages* StripForButton(const PaintStrips& strips, CLxToolbarButton& button, BOOL highlighted,
                                     BOOL disabledLook, BOOL& disabledInUse) const;
    void DrawSelectionFrame(CDC& dc);

    // The toolbar resource's image size and command ids; FALSE when it is missing or malformed.
    static BOOL ReadToolBarResource(UINT resourceId, CSize& imageSize, CArray<UINT, UINT>& ids);
    BOOL LoadLockedStrips(const ToolBarLoadParams& params, HINSTANCE instance);
    BOOL LoadSharedStrips(const ToolBarLoadParams& params, HINSTANCE instance);
    void DeleteButtonList(CObList& list);
    void CopyButtonList(const CObList& from, CObList& to);
    void RemoveNeighbourSeparators(int index);

    CLxToolBarImages m_lockedImages;
    CLxToolBarImages m_lockedColdImages;
    CLxToolBarImages m_lockedDisabledImages;
    CLxToolBarImages m_lockedLargeImages;
    CLxToolBarImages m_lockedLargeColdImages;
    CLxToolBarImages m_lockedLargeDisabledImages;
    CLxToolBarImages m_lockedMenuImages;
    CLxToolBarImages m_lockedDisabledMenuImages;
    BOOL m_locked = FALSE;
    BOOL m_largeIconsAllowed = TRUE;
    CLxControlBarImpl m_impl;
    BOOL m_cannotBeClosed = FALSE;
    BOOL m_textLabels = FALSE;
    BOOL m_labelsRaiseRows = FALSE;
    int m_labelRowHeight = 0;
    CSize m_lockedButtonSize{23, 22};
    CSize m_lockedImageSize{16, 15};
    CSize m_lockedLargeButtonSize{23, 22};
    CSize m_lockedLargeImageSize{16, 15};
    BOOL m_lockedNoImageScaling = FALSE;
    int m_pressedIndex = -1;
    int m_highlightedIndex = -1;
    int m_selectedIndex = -1;
    int m_highlightTarget = -1;
    CObList m_buttons;
    CObList m_originalButtons;
    CObList m_originalResetButtons;
    BOOL m_originalItemsChanged = FALSE;
    BOOL m_keepsPreviousFocus = TRUE;
    BOOL m_floating = FALSE;
    BOOL m_noDropTarget = FALSE;
    CToolTipCtrl* m_toolTip = nullptr;
    int m_toolCount = 0;
    CPen m_markerPen;
    int m_firstImage = 0;
    UINT m_originalResId = 0;
    BOOL m_menuMode = FALSE;
    BOOL m_disableIfNoHandler = TRUE;
    BOOL m_commandsToFrame = TRUE;
    BOOL m_customizeDisabled = FALSE;
    BOOL m_drawBorders = TRUE;
    BOOL m_grayDisabledButtons = TRUE;
    BOOL m_fixedButtonText = FALSE;
    CLxToolbarButton* m_customizeButton = nullptr;
    BOOL m_quickCustomize = FALSE;
    BOOL m_noRelayoutOnSize = FALSE;
    BOOL m_libraryStrings = FALSE;
    BOOL m_menuUsesToolbarSizes = FALSE;
    int m_dropMarkerIndex = -1;
    CRect m_dropMarkerRect;
    CLxToolbarButton* m_dragButton = nullptr;
    CPoint m_dragStart{-1, -1};
    BOOL m_dragCopy = FALSE;
    BOOL m_stretching = FALSE;
    CRect m_stretchRect;
    CRect m_stretchFrame;
    CLxToolbarDropTarget* m_dropTarget = nullptr;
    // The last button record read had empty entries (the bar went back to its resource instead).
    BOOL m_stateHadEmptyEntry = FALSE;
    BOOL m_trackingMouseLeave = FALSE;
    CPoint m_lastMousePos{-1, -1};
    HWND m_previousCapture = nullptr;
    HWND m_previousFocus = nullptr;
    CMap<UINT, UINT, CLxToolbarButton*, CLxToolbarButton*> m_accessKeys;
    int m_lastAccessibleHit = -10;
    int m_lastUnderIndex = -2;
    int m_lastToolId = 0;
    CSize m_lastSize{0, 0};
    BOOL m_adjustingInRebar = FALSE;
    BOOL m_roundedRegion = FALSE;
};
