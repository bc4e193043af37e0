// Everything the toolbars area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarsLayer.h"

#include "uilib/docking/DockingLinks.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/FontComboBox.h"
#include "uilib/controls/MenuButton.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridPopupServices.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/DropDownListPopup.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/DlgPopupMenu.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/GridFilterPopupMenu.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ShowAllButton.h"
#include "uilib/visual/ButtonPlacementServices.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/toolbars/ToolbarFontCombo.h"
#include "uilib/toolbars/ToolbarEditBoxButton.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Whether the object is of a class of a higher area, known here by its registered name only.
BOOL IsOfHigherAreaClass(const CObject* object, const char* className)
{
    // The lookup by name gives null while no such class is registered in the program, and the
    // answer is then FALSE. Classes derived from the named one match too, since IsKindOf walks up
    // the base classes.
    CRuntimeClass* runtimeClass = CRuntimeClass::FromName(className);
    return object != nullptr && runtimeClass != nullptr && object->IsKindOf(runtimeClass);
}

// The combo button that stands for the library combo box's drop button when the looks draw it.
CLxToolbarComboBoxButton* LibraryComboDropButton()
{
    // One button for the whole program, built on the first call. ComboButtonIsControl recognises
    // it by its address, so a copy of it would not count as the library combo's button.
    static CLxToolbarComboBoxButton button;
    return &button;
}

// Calls visit with every live library toolbar (its window a permanent framework window).
template <typename Visit>
void ForEachLiveToolBar(Visit visit)
{
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the visit, so a visitor may take the visited bar out of the
        // list without breaking the loop. The cast is unchecked: the list must hold nothing but
        // CLxToolBar objects.
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        // The permanent map belongs to the calling thread, so bars created on another thread are
        // passed over, as are bars whose handle is mapped to a different object.
        if (bar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar)
            visit(bar);
    }
}

// Whether the first menu of the chain that leads to the menu was dropped from a button of a bar that is no
// popup menu's.
BOOL IsDroppedFromBar(CLxPopupMenu* menu)
{
    // Open menus nest a few levels at most; the bound only guards against a broken chain.
    CLxPopupMenu* first = menu;
    // Climbs from a submenu to the menu that opened first. For a submenu of a menu bar's drop-down
    // it takes one step, and the opener found below is then the button on the menu bar.
    for (int depth = 0; depth < 32 && first->GetParentPopupMenu() != nullptr; depth++)
        first = first->GetParentPopupMenu();
    // A menu opened without a button, such as a context menu, has no opener; it counts as not
    // dropped from a bar, and so do its submenus.
    CLxToolbarMenuButton* opener = first->GetParentButton();
    CWnd* bar = opener != nullptr ? opener->GetParentWnd() : nullptr;
    return bar != nullptr && !bar->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar));
}

// What the looks read of a toolbar button and of the toolbars' shared state.
class ToolbarLookServices : public CLxToolbarLookServices {
public:
    void ForEachToolBar(void (*visit)(HWND bar)) override
    {
        ForEachLiveToolBar([visit](CLxToolBar* bar) { visit(bar->GetSafeHwnd()); });
    }
    void UpdateToolbarRegions() override
    {
        ForEachLiveToolBar([](CLxToolBar* bar) { bar->UpdateWindowRegion(); });
    }
    BOOL ReadToolbarButton(CLxToolbarButton* button, LxToolbarButtonLook& look) override
    {
        // The button is read at once, so callers must pass a valid one; unlike ReadToolbarBar,
        // this method answers TRUE for every button.
        look.style = button->m_nStyle;
        if (button->IsKindOf(RUNTIME_CLASS(CLxShowAllButton)))
            look.kind = LxButtonShowAll;
        else if (IsOfHigherAreaClass(button, "CLxOutlookButton"))
            look.kind = LxButtonOutlook;
        else
            look.kind = LxButtonPlain;
        // A menu item: a menu button whose parent is a popup menu bar (colour cells and other buttons are not).
        CWnd* parent = button->GetParentWnd();
        look.inPopupMenuBar = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar)) &&
                              button->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton));
        look.horizontal = button->m_horizontal;
        look.customizable = button->IsCustomizable();
        look.droppedDown = button->IsDroppedDown();
        look.locked = button->IsLocked();
        if (auto* customize = DYNAMIC_DOWNCAST(CCustomizeButton, button)) {
            look.isCustomizeButton = TRUE;
            look.customizeShown = customize->IsStripShown();
            // The extra size counts only while the strip is shown; otherwise zero is reported,
            // even if the button still holds a size from an earlier SetCustomizeExtraSize.
            look.customizeExtra = look.customizeShown ? customize->GetExtraSize() : CSize(0, 0);
            look.customizeArrow = customize->GetCustomizeId() > 0;
            look.customizeChevron = customize->HasHiddenButtons();
            CLxToolBar* bar = customize->GetParentToolBar();
            // Without a live bar window these fields keep the values the caller put in, and
            // inBarWindow is not set. Readers should test that flag before using the bar's area.
            if (bar != nullptr && ::IsWindow(bar->GetSafeHwnd())) {
                look.barHorizontal = bar->IsHorizontal();
                bar->GetWindowRect(&look.barArea);
                // The window rectangle is moved into client coordinates, so its corner is negative
                // by the width of the border: with a 2-pixel border the area starts at (-2, -2).
                bar->ScreenToClient(&look.barArea);
                look.inBarWindow = TRUE;
                // The conversion works in place, so the point must come in as (0, 0) to end up as
                // the screen position of the client corner.
                bar->ClientToScreen(&look.barScreenOrigin);
            }
        }
        return TRUE;
    }
    void SkipCustomizeGlyphs(CLxToolbarButton* button) override
    {
        if (auto* customize = DYNAMIC_DOWNCAST(CCustomizeButton, button))
            customize->SetDrawGlyphs(FALSE);
    }
    void SetCustomizeExtraSize(CLxToolbarButton* button, CSize size) override
    {
        if (auto* customize = DYNAMIC_DOWNCAST(CCustomizeButton, button))
            customize->SetExtraSize(size);
    }
    CLxToolbarButton* ButtonOfMenuButton(CLxToolbarMenuButton* button) override { return button; }
    BOOL CustomizeMode() override { return CLxToolBar::CustomizeModeActive; }
    BOOL AltDragActive() override { return CLxToolBar::AltDragActive; }
    COLORREF HotTextColor() override { return CLxToolBar::GetHotTextColor(); }
    static void ReadButtonCell(CLxToolBar* toolbar, LxBarLook& look)
    {
        // With large icons the rows and columns hold the large buttons; else the bar's button size.
        look.buttonCell = CLxToolBar::LargeIcons ? CSize(toolbar->GetColumnWidth(), toolbar->GetRowHeight())
                                                 : toolbar->GetButtonSize();
        look.imageSize = toolbar->GetImageSize();
    }
    BOOL ReadToolbarBar(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        // The popup menu bar is tested first and returns at once, because it is a CLxToolBar too
        // and would otherwise fall through to the toolbar branches and be classed as a plain
        // toolbar.
        if (CLxPopupMenuBar* menuBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, bar)) {
            look.barClass = LxBarClassPopupMenuBar;
            ReadButtonCell(menuBar, look);
            if (DYNAMIC_DOWNCAST(CLxDropDownListPopup, menuBar->GetPopupMenu()) != nullptr)
                look.kind = LxBarDropDownList;
            look.gutterWidth = menuBar->HasImageGutter() ? menuBar->GetGutterWidth() : 0;
            CLxPopupMenu* menu = menuBar->GetPopupMenu();
            look.resizeBarMarked = menu != nullptr && menu->IsResizable();
            look.doubleImageColumn = menu != nullptr && menu->GetGutterKind() == 0;
            CRect client;
            // A client rectangle starts at 0, so its right edge is also the width. With no window
            // the field keeps the caller's value.
            if (::IsWindow(menuBar->GetSafeHwnd())) {
                menuBar->GetClientRect(&client);
                look.clientRight = client.right;
            }
            return TRUE;
        }
        if (bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxStatusBar))) {
            look.barClass = LxBarClassStatusBar;
            // A failed call may leave the rectangle half written, so it is emptied; an empty
            // rectangle thus stands for no extended area.
            if (!static_cast<CLxStatusBar*>(bar)->GetExtendedArea(look.extendedArea))
                look.extendedArea.SetRectEmpty();
            return TRUE;
        }
        // These tests only add to the look and do not return: such a bar can be a toolbar as well,
        // and then still gets its cell size, borders and class from the branches below.
        if (IsOfHigherAreaClass(bar, "CLxOutlookBarPane"))
            look.kind = LxBarOutlookPane;
        look.outlookBarToolBar = IsOfHigherAreaClass(bar, "CLxOutlookBarToolBar");
        look.toolBox = IsOfHigherAreaClass(bar, "CLxToolBox") || IsOfHigherAreaClass(bar, "CLxToolBoxPage") ||
                       IsOfHigherAreaClass(bar, "CLxToolBoxEx");
        if (auto* toolbar = DYNAMIC_DOWNCAST(CLxToolBar, bar)) {
            ReadButtonCell(toolbar, look);
            const int count = toolbar->GetCount();
            // The customise button is looked for in the last position only. An empty bar, or one
            // ending in another button, leaves the customise fields as they came in.
            CLxToolbarButton* last = count > 0 ? toolbar->GetButton(count - 1) : nullptr;
            if (last != nullptr && last->IsKindOf(RUNTIME_CLASS(CCustomizeButton))) {
                look.customizeButtonSize = last->m_rect.Size();
                look.customizeButton = last;
                // Hot or dropped down wins over checked or pressed: a checked button under the
                // mouse gives 2, not 1. When neither applies, the state keeps the caller's value.
                if (toolbar->IsButtonHighlighted(count - 1) || last->IsDroppedDown())
                    look.customizeState = 2;
                else if (last->m_nStyle & (kButtonChecked | kButtonPressed))
                    look.customizeState = 1;
            }
            look.dropDownToolBar = toolbar->IsKindOf(RUNTIME_CLASS(CLxDropDownToolBar));
            if (::IsWindow(toolbar->GetSafeHwnd())) {
                CRect window;
                toolbar->GetWindowRect(window);
                CRect client;
                toolbar->GetClientRect(client);
                // The client rectangle is brought to screen coordinates so that it can be
                // subtracted from the window's. With the window from 100 to 300 and the client
                // area from 103 to 296, the left border is 3 and the right one 4.
                toolbar->ClientToScreen(client);
                look.nonClientBorders.SetRect(client.left - window.left, client.top - window.top,
                                              window.right - client.right, window.bottom - client.bottom);
                look.windowRect = window;
                look.rightToLeft = (toolbar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
                if (look.customizeButton != nullptr) {
                    look.customizeScreenRect = look.customizeButton->m_rect;
                    toolbar->ClientToScreen(look.customizeScreenRect);
                    // Keeps left at or below right after the conversion, whichever way the bar's
                    // layout runs.
                    look.customizeScreenRect.NormalizeRect();
                }
            }
        }
        // Tested before the plain toolbar class, since the first match sets the bar class; a menu
        // bar that is also a CLxToolBar must not be reported as a plain one.
        if (bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxMenuBar))) {
            look.barClass = LxBarClassMenuBar;
            return TRUE;
        }
        if (bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxToolBar))) {
            look.barClass = LxBarClassToolBar;
            return TRUE;
        }
        // For any other bar the answer is FALSE, although flags set further up stay in the look;
        // callers should go by the return value.
        return FALSE;
    }
    BOOL ReadPopupMenu(CLxPopupMenu* menu, LxPopupMenuLook& look) override
    {
        const HWND hwnd = menu->GetSafeHwnd();
        // A menu may be asked about before its window is made or after it is gone. Its handle is
        // then null, and the window's rectangle, the button's and the first item's are not filled
        // in.
        look.hwnd = ::IsWindow(hwnd) ? hwnd : nullptr;
        if (look.hwnd != nullptr) {
            ::GetWindowRect(hwnd, &look.windowRect);
            look.rightToLeft = (::GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
            look.visibleOrFramed = ::IsWindowVisible(hwnd) || menu->IsFrameDrawn();
        }
        look.direction = menu->GetDropDirection();
        look.rightAligned = menu->IsRightAligned();
        CLxPopupMenu* parent = menu->GetParentPopupMenu();
        look.hasParentPopup = parent != nullptr;
        if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd()))
            ::GetWindowRect(parent->GetSafeHwnd(), &look.parentPopupRect);
        CRect button;
        CWnd* buttonParent = menu->GetParentButtonRect(button);
        look.hasParentButton = menu->GetParentButton() != nullptr;
        // A menu without a parent button counts as opening its border. With one, the button
        // decides: CLxToolbarSystemMenuButton answers FALSE, which keeps the border closed under
        // the child's icon.
        look.buttonOpensBorder = !look.hasParentButton || menu->GetParentButton()->OpensMenuBorder();
        look.droppedFromBar = IsDroppedFromBar(menu);
        // The button's rectangle is in its own bar's client coordinates and is mapped into the
        // menu window's. Passing exactly two points makes Windows treat them as a rectangle, so
        // left and right stay in order when one of the windows is mirrored.
        if (buttonParent != nullptr && look.hwnd != nullptr) {
            ::MapWindowPoints(buttonParent->GetSafeHwnd(), hwnd, reinterpret_cast<POINT*>(&button), 2);
            look.buttonRect = button;
        }
        look.parentButtonIsCustomize =
            menu->GetParentButton() != nullptr && menu->GetParentButton()->IsKindOf(RUNTIME_CLASS(CCustomizeButton));
        look.parentButtonAddRemove = menu->GetParentButton() != nullptr && menu->GetParentButton()->m_addRemoveItem;
        look.parentPopupCustomizeMenu = parent != nullptr && parent->IsCustomizeMenu();
        CLxPopupMenuBar* items = menu->GetMenuBar();
        look.menuBar = items;
        // The first item is read only when both windows exist and the bar holds something, since
        // GetButton(0) is used without a further check. Its rectangle goes from the item bar's
        // coordinates to the menu window's.
        if (look.hwnd != nullptr && ::IsWindow(items->GetSafeHwnd()) && items->GetCount() > 0) {
            CRect first = items->GetButton(0)->m_rect;
            ::MapWindowPoints(items->GetSafeHwnd(), hwnd, reinterpret_cast<POINT*>(&first), 2);
            look.firstItemRect = first;
        }
        return TRUE;
    }
    CLxToolbarMenuButton* MenuButtonOf(CLxToolbarButton* button) override
    {
        return DYNAMIC_DOWNCAST(CLxToolbarMenuButton, button);
    }
    CLxPopupMenu* OpenMenuOf(CLxToolbarMenuButton* button) override { return button->GetPopupMenu(); }
    CSize MenuImageSize() override { return CLxToolBar::GetMenuImageSize(); }
    BOOL MenuShadows() override { return CLxMenuBar::MenuShadows; }
    BOOL LargeIcons() override { return CLxToolBar::LargeIcons; }
    BOOL ToolBarIsMenuBar(CLxToolBar* bar) override
    {
        return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxMenuBar));
    }
    BOOL IsPopupMenu(CWnd* window) override
    {
        return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxPopupMenu));
    }
    BOOL ComboButtonIsRibbonEdit(CLxToolbarComboBoxButton* button) override { return button->IsRibbonEdit(); }
    BOOL EditBoxesFlat() override { return CLxToolbarEditBoxButton::FlatLook; }
    BOOL StatusBarExtendedArea(CLxStatusBar* bar, CRect& area) override
    {
        // Emptied first, so that the caller gets a defined rectangle when there is no bar. An area
        // that the bar reports but that is empty counts as none.
        area.SetRectEmpty();
        return bar != nullptr && bar->GetExtendedArea(area) && !area.IsRectEmpty();
    }
    BOOL ComboButtonIsControl(CLxToolbarComboBoxButton* button) override { return button == LibraryComboDropButton(); }
};

class ToolbarServices : public CLxToolbarServices {
public:
    void LoadToolBarParameters(LPCTSTR section) override { CLxToolBar::LoadParameters(section); }
    void SaveToolBarParameters(LPCTSTR section) override { CLxToolBar::SaveParameters(section); }
    void FontsChanged() override
    {
        ForEachLiveToolBar([](CLxToolBar* bar) { bar->OnFontsChanged(); });
    }
    BOOL AnyLiveToolBar() override
    {
        BOOL any = FALSE;
        // The walk has no early exit, so the whole list is visited even after the first live bar.
        // The lambda must capture by reference for the result to reach the caller.
        ForEachLiveToolBar([&any](CLxToolBar*) { any = TRUE; });
        return any;
    }
    // Every live toolbar of every frame takes its images anew.
    void ResetToolBarImages(CLxFrameImpl*) override
    {
        ForEachLiveToolBar([](CLxToolBar* bar) { bar->ResetAllImages(); });
    }
    // The shared user-image strip goes to its own file.
    void SaveUserImages() override
    {
        // The pointer is null while there is no user-image strip, and there is then nothing to
        // write.
        if (CLxToolBar::UserImages != nullptr)
            CLxToolBar::UserImages->Save();
    }
    void SetRecordImages(BOOL record) override { CLxToolbarButton::RecordImages = record; }
    BOOL MenuOrCustomizeActive() override
    {
        return CLxToolBar::CustomizeModeActive || CLxPopupMenu::GetActiveMenu() != nullptr;
    }
    CWnd* ActivePopupMenu() override { return CLxPopupMenu::GetActiveMenu(); }
    void UpdateMenuShadows() override { CLxPopupMenu::UpdateAllShadows(nullptr); }
    BOOL ShowContextPopupMenu(UINT menuId, CPoint point, CWnd* owner) override
    {
        CLxContextMenuManager* manager = CLxContextMenuManager::Instance;
        // Without a context menu manager the call reports FALSE, so the caller can tell that no
        // menu was shown.
        return manager != nullptr && manager->ShowPopupMenu(menuId, point.x, point.y, owner, FALSE, FALSE);
    }
    // The workspace that asked for the manager deletes it when it goes.
    BOOL CreateKeyboardManager(BOOL& made) override
    {
        // Noted before the creation, so that made is TRUE only for the caller whose call created
        // the manager; that caller is the one to delete it later. A second caller gets made FALSE
        // and the return value TRUE.
        made = CLxKeyboardManager::Instance == nullptr;
        // The new object is not kept here: it is reached through Instance alone, which the return
        // value checks.
        if (made)
            new CLxKeyboardManager;
        return CLxKeyboardManager::Instance != nullptr;
    }
    // Deleting a null pointer does nothing, so a call without a manager has no effect.
    void DeleteKeyboardManager() override { delete CLxKeyboardManager::Instance; }
};

class ToolbarControlServices : public CLxToolbarControlServices {
    // Opens the dialog in a popup menu under its owner, an edit or a menu button.
    template <class Owner>
    static CWnd* OpenPopupDialog(Owner* owner, CRuntimeClass* dialogClass, UINT templateId, BOOL resizable,
                                 BOOL rightAligned, CPoint at)
    {
        // One template serves both owner types, as each offers OnBeforeShowPopupDialog. Sizing,
        // alignment and the owner's preparation come before CreatePopup, which makes the window
        // from these settings. The caller gets the dialog, not the popup around it, and null on
        // failure.
        auto* popup = new CLxDlgPopupMenu(owner, dialogClass, templateId);
        // Any non-zero minimum makes the menu resizable; its creation sets the real minimum from the dialog.
        if (resizable)
            popup->EnableResize(1, 1);
        popup->SetRightAlign(rightAligned);
        // The owner prepares the dialog object before its window exists.
        if (popup->GetDialog() != nullptr)
            owner->OnBeforeShowPopupDialog(popup->GetDialog());
        // A popup that cannot be made deletes itself. The owner keeps the dialog, whose parent is the popup.
        return popup->CreatePopup(owner, at.x, at.y, nullptr) ? popup->GetDialog() : nullptr;
    }

public:
    CWnd* OpenEditPopupDialog(CLxEdit* edit, CRuntimeClass* dialogClass, UINT templateId, BOOL resizable,
                              BOOL rightAligned, CPoint at) override
    {
        return OpenPopupDialog(edit, dialogClass, templateId, resizable, rightAligned, at);
    }
    CWnd* OpenMenuButtonPopupDialog(CLxMenuButton* button, CRuntimeClass* dialogClass, UINT templateId, BOOL resizable,
                                    BOOL rightAligned, CPoint at) override
    {
        return OpenPopupDialog(button, dialogClass, templateId, resizable, rightAligned, at);
    }
    // An outlook bar pane is a toolbar too, but its tips are not toolbar button tips.
    CLxToolBar* ToolBarFromWindow(CWnd* window) override
    {
        return IsOfHigherAreaClass(window, "CLxOutlookBarPane") ? nullptr : DYNAMIC_DOWNCAST(CLxToolBar, window);
    }
    // Unlike ToolBarFromWindow, this accepts an outlook bar pane that is a toolbar, so the two can
    // disagree about the same window.
    BOOL IsToolBarWindow(CWnd* window) override { return DYNAMIC_DOWNCAST(CLxToolBar, window) != nullptr; }
    BOOL ToolbarCombosFlat() override { return CLxToolbarComboBoxButton::FlatLook; }
    CLxToolbarComboBoxButton* ComboBoxDropButton() override { return LibraryComboDropButton(); }
    // The items of a temporary font button: the screen's and the default printer's fonts, or the list the
    // buttons already share.
    void ListToolbarFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily, CObArray& fonts) override
    {
        // The button lives only for this call; its constructor takes the wanted font types,
        // character set and pitch, and the resulting items are read off it below.
        CLxToolbarFontCombo button(0, -1, fontTypes, charset, CBS_DROPDOWN, 0, pitchAndFamily);
        for (int i = 0; i < button.GetCount(); ++i) {
            // The item data holds a pointer to the font's description, and an item without one is
            // skipped. Each description is copied, so the array does not depend on the button or
            // its shared list; the caller owns the copies and must delete them.
            const auto* font = reinterpret_cast<const CLxFontDesc*>(button.GetItemData(i));
            if (font != nullptr)
                fonts.Add(new CLxFontDesc(*font));
        }
    }
    HWND ActivePopupMenuWindow() override
    {
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        return menu != nullptr ? menu->GetSafeHwnd() : nullptr;
    }
    CLxDropDownListWindow* OpenDropDownList(CLxDropDownList* list, CPoint at, CWnd* owner) override
    {
        auto* popup = new CLxDropDownListPopup(list);
        // The caller receives the popup under its window base class only, or null when it could
        // not be opened; the list itself stays the caller's.
        return popup->Open(at, owner) ? popup : nullptr;
    }
    // A locked bar shows its own strips; the others the shared ones, user images from the user strips.
    CLxToolbarButton* ToolTipButton(CLxToolBar* bar, CPoint screenPoint, CLxToolBarImages*& images) override
    {
        // Cleared first, so that every early return leaves null rather than an old pointer.
        images = nullptr;
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
            return nullptr;
        bar->ScreenToClient(&screenPoint);
        // The hit test's index goes straight into GetButton, so a point between or outside the
        // buttons has to come back from there as null.
        CLxToolbarButton* button = bar->GetButton(bar->HitTest(screenPoint));
        if (button == nullptr)
            return nullptr;
        // A strip counts only when it holds images; an existing but empty one makes the choice
        // fall through to the next candidate.
        auto held = [](CLxToolBarImages* strip) { return strip != nullptr && strip->GetCount() > 0; };
        if (bar->IsLocked()) {
            // With both of its own strips empty, a locked bar leaves images null instead of
            // borrowing the shared ones. DrawToolTipButtonImage then draws nothing unless the bar
            // supplies a strip itself.
            if (held(&bar->GetLockedImages()))
                images = &bar->GetLockedImages();
            else if (held(&bar->GetLockedColdImages()))
                images = &bar->GetLockedColdImages();
        } else if (button->m_userImage) {
            // The fallback may be null when there are no user images, so users of the result must
            // allow for that.
            images = held(&CLxToolBar::ScaledUserImages) ? &CLxToolBar::ScaledUserImages : CLxToolBar::UserImages;
        } else {
            images = held(&CLxToolBar::Images) ? &CLxToolBar::Images : &CLxToolBar::ColdImages;
        }
        return button;
    }
    int ToolTipButtonImage(CLxToolbarButton* button) override { return button != nullptr ? button->GetImage() : -1; }
    BOOL DrawToolTipButtonImage(CLxToolBar* bar, CLxToolbarButton* button, CLxToolBarImages* images, CDC* dc,
                                const CRect& rect) override
    {
        if (button == nullptr)
            return FALSE;
        // The bar has the last word on the strip and may replace the one ToolTipButton chose;
        // without a bar, the given strip is used as it is.
        CLxToolBarImages* strip = bar != nullptr ? bar->OnSelectButtonImages(button, images) : images;
        if (strip == nullptr)
            return FALSE;
        ImageDrawState state;
        state.usePale = CLxVisualManager::GetInstance()->UseAlternateImages();
        // A zero size stands for no stretching. A strip of 16 by 16 images drawn into a 16 by 16
        // rectangle passes (0, 0); into one of 24 by 24 it passes (24, 24).
        const CSize stretch = rect.Size() == strip->GetImageSize() ? CSize(0, 0) : rect.Size();
        // Every exit after a successful prepare must go through EndDrawImage with the same state;
        // this failing exit comes before there is anything to end.
        if (!strip->PrepareDrawImage(state, stretch))
            return FALSE;
        // Drawn as a plain button: no pressed or checked state, no text, the image shown.
        const UINT style = button->m_nStyle;
        // The button is the live one on the bar, so each field changed for the drawing is saved
        // and put back. Leaving one out would alter the button on its bar after a tip was shown.
        const BOOL showText = button->m_showText;
        const BOOL showImage = button->m_showImage;
        const BOOL textLabel = button->m_textLabel;
        const BOOL horizontal = button->m_horizontal;
        // Only these state bits are cleared. The rest of the style stays, so a disabled button is
        // still drawn as one.
        button->m_nStyle &= ~(kButtonPressed | kButtonChecked | kButtonIndeterminate | kButtonMarkedChecked);
        button->m_showText = FALSE;
        button->m_showImage = TRUE;
        button->m_textLabel = FALSE;
        // The flags after the strip are horizontal on, customise mode, highlight and border off,
        // and greying of disabled buttons on.
        button->Draw(dc, rect, strip, TRUE, FALSE, FALSE, FALSE, TRUE);
        button->m_nStyle = style;
        button->m_showText = showText;
        button->m_showImage = showImage;
        button->m_textLabel = textLabel;
        // Restored although it is not set above, in case Draw, which is told the layout is
        // horizontal, changes it.
        button->m_horizontal = horizontal;
        strip->EndDrawImage(state);
        return TRUE;
    }
};

// What dialogs ask of the open popup menus.
class ToolbarDialogServices : public CLxToolbarDialogServices {
public:
    CWnd* MenuWindow(CLxPopupMenu* menu) override { return menu; }
    int MenuHitTest(CLxPopupMenu* menu, CPoint screenPoint) override
    {
        return menu != nullptr && ::IsWindow(menu->GetSafeHwnd()) ? menu->HitTest(screenPoint) : 4;
    }
    CWnd* MenuParentButtonRect(CLxPopupMenu* menu, CRect& rect) override
    {
        return menu != nullptr ? menu->GetParentButtonRect(rect) : nullptr;
    }
    BOOL MenuStaysOpenOnAppDeactivate(CLxPopupMenu* menu) override
    {
        return menu != nullptr && menu->StaysOpenOnAppDeactivate();
    }
    BOOL MenuIsFloaty(CLxPopupMenu* menu) override { return menu != nullptr && menu->IsFloaty(); }
    BOOL MenuIsDialogPopup(CLxPopupMenu* menu) override { return DYNAMIC_DOWNCAST(CLxDlgPopupMenu, menu) != nullptr; }
    BOOL CustomizeModeActive() override { return CLxToolBar::CustomizeModeActive; }
    void AddCommandUsage(UINT command) override { CLxToolBar::AddCommandUsage(command); }
    BOOL IsToolBar(CWnd* window) override { return DYNAMIC_DOWNCAST(CLxToolBar, window) != nullptr; }
    BOOL MenuCanScroll(CLxPopupMenu* menu) override { return menu != nullptr && menu->IsScrollable(); }
    BOOL MenuIsListMode(CLxPopupMenu* menu) override { return menu != nullptr && menu->IsListMode(); }
    BOOL MenuIsDropDownList(CLxPopupMenu* menu, HWND* owner) override
    {
        auto* popup = DYNAMIC_DOWNCAST(CLxDropDownListPopup, menu);
        // The owner is written only when the answer is TRUE. On FALSE the caller's variable is
        // untouched, so it must not be read then.
        if (popup == nullptr || popup->GetList() == nullptr)
            return FALSE;
        CWnd* ownerWindow = popup->GetList()->GetOwnerWindow();
        *owner = ownerWindow != nullptr ? ownerWindow->GetSafeHwnd() : nullptr;
        return TRUE;
    }
    BOOL FindMenuBarAtPoint(CLxPopupMenu* menu, CPoint screenPoint) override
    {
        return menu != nullptr && menu->GetMenuBar()->FindMenuBarAtPoint(screenPoint) != nullptr;
    }
    BOOL IsPopupMenuBar(CWnd* window) override
    {
        return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar));
    }
    void CloseDelayedSubMenu(CWnd* bar) override
    {
        if (auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, bar))
            popupBar->CloseDelayedSubMenu();
    }
    CLxPopupMenu* MenuOfBar(CWnd* bar) override
    {
        auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, bar);
        return popupBar != nullptr ? popupBar->GetPopupMenu() : nullptr;
    }
};

// What a mini frame asks of the tool bar it holds.
class ToolbarDockingServices : public CLxToolbarDockingServices {
public:
    BOOL HasCustomizeButton(CWnd* bar, BOOL& enabled) override
    {
        // A bar's customise button is enabled exactly while the bar has one: disabling it removes it.
        auto* toolBar = DYNAMIC_DOWNCAST(CLxToolBar, bar);
        enabled = toolBar != nullptr && toolBar->GetCustomizeButton() != nullptr;
        return enabled;
    }
    CSize CalcLayoutSize(CWnd* bar, int length, BOOL horizontal) override
    {
        auto* toolBar = DYNAMIC_DOWNCAST(CLxToolBar, bar);
        // The flag is turned round because the caller says whether the layout is horizontal, while
        // CalcBarSize takes the opposite sense. A window that is no toolbar gives a size of (0,
        // 0).
        return toolBar != nullptr ? toolBar->CalcBarSize(length, !horizontal) : CSize(0, 0);
    }
    CSize CurrentLayoutSize(CWnd* bar) override
    {
        auto* toolBar = DYNAMIC_DOWNCAST(CLxToolBar, bar);
        return toolBar != nullptr ? toolBar->CalcDynamicSize(FALSE) : CSize(0, 0);
    }
    BOOL ShowBarMenu(CWnd* owner, CPoint point, HMENU menu) override
    {
        // The popup deletes itself when its window goes.
        auto* popup = new CLxPopupMenu;
        return popup->CreatePopup(owner, point.x, point.y, menu, FALSE, FALSE);
    }
    BOOL HasContextMenuManager() override { return CLxContextMenuManager::Instance != nullptr; }
    UINT TrackContextMenu(HMENU menu, CPoint point, CWnd* owner, BOOL rightAlign) override
    {
        CLxContextMenuManager* manager = CLxContextMenuManager::Instance;
        // Without a manager the result is 0, the value that stands for no command chosen.
        return manager != nullptr ? manager->TrackPopupMenu(menu, point.x, point.y, owner, rightAlign) : 0;
    }
    void ShowOptionsMenu(CWnd* miniFrame, CWnd* bar, CPoint point) override
    {
        auto* toolBar = DYNAMIC_DOWNCAST(CLxToolBar, bar);
        auto* customize =
            toolBar != nullptr ? DYNAMIC_DOWNCAST(CCustomizeButton, toolBar->GetCustomizeButton()) : nullptr;
        // Checked before anything is allocated, so this return has no popup or item to clean up.
        if (customize == nullptr || miniFrame == nullptr || miniFrame->GetSafeHwnd() == nullptr)
            return;
        auto* popup = new CLxPopupMenu;
        popup->SetCustomizeMenu(TRUE);
        CLxToolbarMenuButton* item = customize->NewAddRemoveItem();
        item->m_showText = TRUE;
        // The options menu names the bar without the access keys of its title; the customise command at the end
        // keeps its own.
        CObList& entries = item->GetCommands();
        for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;) {
            auto* entry = static_cast<CLxToolbarButton*>(entries.GetNext(pos));
            // GetNext has already moved on, so pos is null exactly for the last entry, which is
            // left alone. With three entries the first two are changed: "&Standard" becomes
            // "Standard". Remove takes out every ampersand, a doubled one included.
            if (pos != nullptr) {
                entry->m_strText.Remove(L'&');
                entry->m_strText.Trim();
            }
        }
        // Once inserted, the item belongs to the menu bar; a negative index means it was refused,
        // and it must be deleted here or it would leak.
        if (popup->GetMenuBar()->InsertButton(item) < 0)
            delete item;
        // The frame is the menu's message window; a failed creation deletes the object.
        popup->CreatePopup(miniFrame, point.x, point.y, nullptr, FALSE, TRUE);
    }
};

// The grid's filter drop-down.
class ToolbarGridServices : public CLxGridPopupServices {
public:
    BOOL OpenFilterPopup(CLxGridCtrl* grid, HMENU menu, UINT command, DIRU_FILTER_COLUMN_INFO* info,
                         const CStringList& values, CPoint at) override
    {
        auto* popup = new CLxGridFilterPopupMenu(command, values, info, grid);
        // The message is sent, not posted, so the open menu has handled its closing before the new
        // popup is created.
        if (CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu())
            open->SendMessage(WM_CLOSE);
        // A popup that cannot be made deletes itself; an open one deletes itself when it closes.
        return popup->CreatePopup(grid, at.x, at.y, menu);
    }
};

// The bar a button sits on, for the image-based looks.
class ToolbarButtonPlacement : public CLxButtonPlacementServices {
public:
    LxButtonBarKind BarKindOf(CLxToolbarButton* button) override
    {
        CWnd* parent = button != nullptr ? button->GetParentWnd() : nullptr;
        // A button not yet on any bar, or a null one, is treated as sitting on a plain toolbar,
        // the same answer that the end of the method gives for a bar of no special kind.
        if (parent == nullptr)
            return LxButtonOnToolBar;
        if (parent->IsKindOf(RUNTIME_CLASS(CLxMenuBar)))
            return LxButtonOnMenuBar;
        if (IsOfHigherAreaClass(parent, "CLxColorBar"))
            return LxButtonOnColorBar;
        if (IsOfHigherAreaClass(parent, "CLxOutlookBarToolBar"))
            return LxButtonOnOutlookBar;
        return LxButtonOnToolBar;
    }
};

} // namespace

void LxRegisterToolbarsLayer()
{
    // Only the addresses of these objects are handed over, so they are statics that live until the
    // program ends; locals would leave dangling pointers. A second call would register the same
    // objects again.
    static ToolbarLookServices look;
    static ToolbarServices services;
    static ToolbarControlServices controls;
    static ToolbarDialogServices dialogs;
    static ToolbarDockingServices docking;
    static ToolbarGridServices grid;
    LxSetToolbarLookServices(&look);
    LxSetToolbarServices(&services);
    LxSetToolbarControlServices(&controls);
    LxSetToolbarDialogServices(&dialogs);
    LxSetToolbarDockingServices(&docking);
    LxSetGridPopupServices(&grid);
    static ToolbarButtonPlacement placement;
    LxSetButtonPlacementServices(&placement);
    // The layer is marked last, when all its services are in place, so nobody can see it as
    // registered while one is still absent.
    LxMarkLayerRegistered("toolbars");
}
