// The frames' link to the library's own menu bar, popup menus, toolbar input and keyboard manager.
#include "framework/Pch.h"
#include "uilib/frames/FrameMenu.h"

#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenuHooks.h"
#include "uilib/frames/CommandNames.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <memory>
#include <vector>

namespace {

// The link's interface passes plain windows, so the methods below narrow them here first. Null and
// windows of another class both give null, which the callers turn into their neutral answer.
CLxPopupMenu* AsPopupMenu(CWnd* menu)
{
    return menu != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenu, menu) : nullptr;
}

// What a popup menu says of itself; FALSE for any other window.
BOOL PopupSays(CWnd* menu, BOOL (CLxPopupMenu::*query)() const)
{
    CLxPopupMenu* popup = AsPopupMenu(menu);
    return popup != nullptr && (popup->*query)();
}

CLxPopupMenuBar* AsPopupMenuBar(CWnd* bar)
{
    return bar != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenuBar, bar) : nullptr;
}

// A toolbar that is not the library's menu bar gives null, so the menu bar calls below do nothing
// for it.
CLxMenuBar* AsMenuBar(CLxToolBar* bar)
{
    return bar != nullptr ? DYNAMIC_DOWNCAST(CLxMenuBar, bar) : nullptr;
}

// The popup menu's hit codes (3 logo band, 5 tear-off band) in the link's numbering.
int LinkHitCode(int popupHit)
{
    // The numberings differ in two places: the popup's 3 becomes hitExtra, which is 5, and its 5
    // becomes hitTearOff, which is 3. Passing the raw number on would swap the two bands. Code 4
    // and unknown codes count as outside.
    switch (popupHit) {
    case 0: return CLxFrameMenuLink::hitInside;
    case 1: return CLxFrameMenuLink::hitRightShadow;
    case 2: return CLxFrameMenuLink::hitBottomShadow;
    case 3: return CLxFrameMenuLink::hitExtra;
    case 5: return CLxFrameMenuLink::hitTearOff;
    default: return CLxFrameMenuLink::hitOutside;
    }
}

// Texts and the command of the quick-customise menus.
constexpr UINT kAddRemoveButtonsText = 17018;
constexpr UINT kResetToolbarText = 16300;
// Items whose button has no command of its own carry this one.
constexpr UINT kNoCommandItem = (UINT)-20;

CString LoadFramesLibraryString(UINT id)
{
    // Declared before the load so that the scope covers it, and released on return.
    CLxLocalResource scope;
    CString text;
    text.LoadString(id);
    return text;
}

// Both 0 and (UINT)-1 are mapped to the one marker, so such an item never carries a value that
// reads as a separator or a missing command. Any other number passes unchanged.
UINT ItemCommand(UINT command)
{
    return command == 0 || command == (UINT)-1 ? kNoCommandItem : command;
}

// The toolbar whose buttons the quick-customise menu lists: the customise button's bar, or the bar named by the
// menu's placeholder item when that one offers the list; a floating bar's own menu lists that bar.
CLxToolBar* QuickCustomizeToolBar(CLxPopupMenu& menu, CLxPopupMenu& grandParent)
{
    // The customise button's own bar is the starting answer; the search below may replace it.
    if (auto* opener = DYNAMIC_DOWNCAST(CCustomizeButton, grandParent.GetParentButton())) {
        CLxToolBar* toolbar = opener->GetParentToolBar();
        const CLxToolbarButton* first = menu.GetMenuBar()->GetButton(0);
        // The first item's text is read as a control ID: "120" looks for the bar with ID 120. Text
        // that is no number gives 0, which skips the search. This must run before the menu is
        // emptied, since the ID is stored nowhere else.
        const int id = first != nullptr ? _wtoi(first->m_strText) : 0;
        for (POSITION pos = CLxToolBar::AllToolBars.GetHeadPosition(); pos != nullptr && id != 0;) {
            auto* bar = static_cast<CLxToolBar*>(CLxToolBar::AllToolBars.GetNext(pos));
            // The window is tested first because only a bar with a window has a control ID to
            // compare. There is no break, so the last matching bar in the list wins.
            if (bar->GetSafeHwnd() != nullptr && bar->GetDlgCtrlID() == id && bar->IsQuickCustomize())
                toolbar = bar;
        }
        return toolbar;
    }
    // A menu opened by some other kind of button has no toolbar to list. Only one opened by no
    // button can be a floating bar's own menu.
    if (grandParent.GetParentButton() != nullptr)
        return nullptr;
    auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, grandParent.GetOwner());
    return miniFrame != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, miniFrame->GetFirstBar()) : nullptr;
}

// Whether a menu button of the default list carries its own command among its sub-items.
BOOL SubItemHasOwnCommand(const CLxToolbarButton& button)
{
    // The const is cast away only for the macro, which takes a non-const object; nothing is
    // changed.
    const auto* menuButton = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, const_cast<CLxToolbarButton*>(&button));
    if (menuButton == nullptr)
        return FALSE;
    for (POSITION pos = menuButton->GetCommands().GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<const CLxToolbarButton*>(menuButton->GetCommands().GetNext(pos));
        // A menu button with command 100 whose list also holds 100 gives TRUE, and
        // FillToolbarButtonsMenu then leaves that button out.
        if (item->m_nID == button.m_nID)
            return TRUE;
    }
    return FALSE;
}

// A drop-down button that stands for a command of its palette: the palette's commands are not offered one by one.
BOOL IsPaletteCommandButton(const CLxToolbarButton& button)
{
    const auto* dropDown = DYNAMIC_DOWNCAST(CLxDropDownToolbarButton, const_cast<CLxToolbarButton*>(&button));
    const CLxToolBar* palette = dropDown != nullptr ? dropDown->GetPalette() : nullptr;
    return palette != nullptr && palette->CommandToIndex(button.m_nID) >= 0;
}

// The caller owns the new item until InsertButton accepts it, and must delete it when the result
// is negative.
CLxCustomizeMenuButton* NewQuickItem(const CLxToolbarButton& button, LPCTSTR text)
{
    return new CLxCustomizeMenuButton(ItemCommand(button.m_nID), nullptr, button.GetImage(), text, button.m_userImage);
}

// Whether the command is one of the menu's own items.
BOOL MenuHasCommand(const std::vector<UINT>& commands, WPARAM wParam)
{
    for (UINT command : commands) {
        // Only the low word of a WM_COMMAND's wParam is the command; the high word is a
        // notification code. A wParam of 0x00018001 therefore matches command 0x8001.
        if (LOWORD(command) == LOWORD(wParam))
            return TRUE;
    }
    return FALSE;
}

// Runs the messages until the popup window is gone; the popup posts its chosen command to the owner, which is
// taken from the queue here instead of being dispatched.
UINT RunTrackedPopup(HWND popup, HWND owner, const std::vector<UINT>& commands)
{
    UINT chosen = 0;
    MSG msg;
    // The loop watches the window handle and not the object, because the popup deletes itself and
    // may be gone after any dispatched message.
    while (::IsWindow(popup)) {
        // GetMessage returns 0 for WM_QUIT, which it has already taken from the queue. It is
        // posted again so that the outer message loop ends too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        // A zero lParam tells a menu command from a control's notification, which carries the
        // control's window. Commands that are not in the list go the normal way to the owner.
        if (msg.hwnd == owner && msg.message == WM_COMMAND && msg.lParam == 0 && MenuHasCommand(commands, msg.wParam)) {
            chosen = static_cast<UINT>(msg.wParam);
            // Skips dispatching, or the owner would run the command as well as the caller
            // receiving it. The loop still goes on until the popup's window has gone.
            continue;
        }
        CWinThread* thread = AfxGetThread();
        // The thread gets each message first, so accelerators and other pre-translation keep
        // working while the popup is open.
        if (thread == nullptr || !thread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The command may be posted in the same step that destroys the window, which ends the loop
    // before it is read. Peeking without removing leaves a command that is not this menu's in the
    // queue for the owner.
    if (chosen == 0 && ::PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) && msg.lParam == 0 &&
        MenuHasCommand(commands, msg.wParam)) {
        ::PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE);
        chosen = static_cast<UINT>(msg.wParam);
    }
    return chosen;
}

// Keeps no state of its own: the active menu and the customise lists are class-wide members of the
// toolbar classes. Methods not overridden keep the default behaviour, so HasOwnEndFlag stays FALSE
// and RedrawUnderlines still just invalidates the bar.
class LibraryMenuLink : public CLxFrameMenuLink {
public:
    CWnd* GetActiveMenu() override { return CLxPopupMenu::GetActiveMenu(); }
    CWnd* ActiveMenuPointer() override { return CLxPopupMenu::ActiveMenu; }
    // Null, or a window that is no library popup menu, clears the active menu.
    void SetActiveMenu(CWnd* menu) override { CLxPopupMenu::ActiveMenu = AsPopupMenu(menu); }

    int HitTestMenu(CWnd* menu, CPoint screen) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        // A popup object can outlive its window; it is then treated as not hit.
        return popup != nullptr && ::IsWindow(popup->GetSafeHwnd()) ? LinkHitCode(popup->HitTest(screen)) : hitOutside;
    }
    CWnd* ParentPopupMenu(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr ? popup->GetParentPopupMenu() : nullptr;
    }
    CWnd* ParentButtonBar(CWnd* menu, CRect& buttonRect) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        if (popup == nullptr) {
            buttonRect.SetRectEmpty();
            return nullptr;
        }
        return popup->GetParentButtonRect(buttonRect);
    }
    BOOL OpenedByRibbon(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::BelongsToRibbonElement); }
    CWnd* FindMenuWithChildPopup(HWND& childPopup) override { return CLxPopupMenu::FindMenuWithChildPopup(childPopup); }
    void ForgetChildPopup(CWnd* owner) override
    {
        if (CLxPopupMenu* popup = AsPopupMenu(owner))
            popup->ForgetChildPopup();
    }
    BOOL StaysOpenOnAppDeactivate(CWnd* menu) override
    {
        return PopupSays(menu, &CLxPopupMenu::StaysOpenOnAppDeactivate);
    }
    // The answer for other windows is TRUE here, so PopupSays, which gives FALSE, cannot be used.
    BOOL QueryHook108(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup == nullptr || popup->QueryPopupOption();
    }
    BOOL HasActiveChildPopup(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::HasActiveChildPopup); }
    BOOL IsListMode(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::IsListMode); }
    BOOL HasFocusInside(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::HasFocusInside); }
    BOOL IsFloaty(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::IsFloaty); }
    BOOL Scrolls(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::IsScrollable); }
    BOOL FrameDrawn(CWnd* menu) override { return PopupSays(menu, &CLxPopupMenu::IsFrameDrawn); }
    CFrameWnd* ShownWithFrame(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr ? popup->GetShownWithFrame() : nullptr;
    }

    HMENU SourceMenuOf(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr ? popup->GetHMenu() : nullptr;
    }
    // Command 0 adds a separator and ignores the text and the check mark.
    void AppendMenuItem(CWnd* menu, UINT command, LPCTSTR text, BOOL checked) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        if (popup == nullptr)
            return;
        CLxPopupMenuBar& bar = *popup->GetMenuBar();
        if (command == 0) {
            bar.InsertSeparator();
            return;
        }
        auto* item = new CLxToolbarMenuButton(command, nullptr, -1, text);
        if (checked)
            item->m_nStyle |= kButtonChecked;
        // The bar takes the item only when it returns an index; a refused item is still owned
        // here.
        if (bar.InsertButton(item) < 0)
            delete item;
    }
    BOOL HasContextMenuManager() override { return CLxContextMenuManager::Instance != nullptr; }
    UINT TrackContextMenu(HMENU menu, CPoint point, CWnd* owner) override
    {
        // The base call destroys the menu and returns 0, so the handle is used up on this path as
        // on the others.
        if (menu == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
            return CLxFrameMenuLink::TrackContextMenu(menu, point, owner);
        // Collected before the popup is made, since the handle belongs to the popup from then on
        // and may be gone when the loop needs the commands.
        std::vector<UINT> commands;
        for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
            const UINT command = ::GetMenuItemID(menu, i);
            // GetMenuItemID gives 0 for a separator and (UINT)-1 for an item that opens a submenu;
            // the two tests leave both out. Only the top level is listed.
            if (command != 0 && ::GetSubMenu(menu, i) == nullptr)
                commands.push_back(command);
        }
        // The popup owns the menu and deletes itself, also when it cannot be made.
        auto* popup = new CLxPopupMenu;
        if (!popup->CreatePopup(owner, point.x, point.y, menu, FALSE, TRUE))
            return 0;
        // Both handles are read before the loop starts, while the popup object surely exists.
        return RunTrackedPopup(popup->GetSafeHwnd(), owner->GetSafeHwnd(), commands);
    }

    BOOL IsPopupMenuBar(CWnd* bar) override { return AsPopupMenuBar(bar) != nullptr; }
    // As in QueryHook108, a window of another class answers TRUE.
    BOOL QueryHook277(CWnd* bar) override
    {
        CLxPopupMenuBar* popupBar = AsPopupMenuBar(bar);
        return popupBar == nullptr || popupBar->QueryClickOption();
    }
    void CloseDelayedSubMenu(CWnd* bar) override
    {
        if (CLxPopupMenuBar* popupBar = AsPopupMenuBar(bar))
            popupBar->CloseDelayedSubMenu();
    }
    CWnd* PopupMenuOfBar(CWnd* bar) override
    {
        CLxPopupMenuBar* popupBar = AsPopupMenuBar(bar);
        return popupBar != nullptr ? popupBar->GetPopupMenu() : nullptr;
    }
    CWnd* FindMenuBarAtPoint(CWnd* menu, CPoint screen) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr ? popup->GetMenuBar()->FindMenuBarAtPoint(screen) : nullptr;
    }

    // Only the object is made here; the caller creates its window and takes charge of it.
    CLxToolBar* NewMenuBar() override { return new CLxMenuBar; }
    void OnDefaultMenuLoaded(CLxToolBar* menuBar, HMENU menu) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->OnDefaultMenuLoaded(menu);
    }
    void CreateFromMenu(CLxToolBar* menuBar, HMENU menu) override
    {
        // The middle flag is the sole difference from ShowMenu: TRUE for the frame's own menu,
        // FALSE for another menu shown on the bar.
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->CreateFromMenu(menu, TRUE, FALSE);
    }
    void ShowMenu(CLxToolBar* menuBar, HMENU menu) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->CreateFromMenu(menu, FALSE, FALSE);
    }
    HMENU MenuOfBar(CLxToolBar* menuBar) override
    {
        CLxMenuBar* bar = AsMenuBar(menuBar);
        return bar != nullptr ? bar->GetHMenu() : nullptr;
    }
    void SetMaximizeMode(CLxToolBar* menuBar, BOOL on, CWnd* child, BOOL recalc) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->SetMaximizeMode(on, child, recalc);
    }
    void SetDefaultMenuResId(CLxToolBar* menuBar, UINT id) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->SetDefaultMenuResId(id);
    }
    void SetShownTemporarily(CLxToolBar* menuBar) override
    {
        // Only marks the bar; HideAfterTemporaryShow is the counterpart to call when the showing
        // ends.
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->m_shownTemporarily = TRUE;
    }
    void HideAfterTemporaryShow(CLxToolBar* menuBar) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->HideAfterTemporaryShow();
    }
    void NotifyAccessibleFocus(CLxToolBar* menuBar) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->NotifyAccessibleFocus();
    }
    // Menu mode: the menu bar takes the focus with its first title highlighted, and gives it back when left.
    void EnterMenuMode(CLxToolBar* menuBar) override
    {
        if (CLxMenuBar* bar = AsMenuBar(menuBar))
            bar->ActivateMenuMode(0);
        else
            CLxFrameMenuLink::EnterMenuMode(menuBar);
    }

    BOOL OnAccessKey(CLxToolBar* bar, UINT ch) override { return bar != nullptr && bar->OnAccessKey(ch); }
    void Deactivate(CLxToolBar* bar) override
    {
        if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
            bar->Deactivate();
    }
    int HitTest(CLxToolBar* bar, CPoint client) override { return bar != nullptr ? bar->HitTest(client) : -1; }
    CWnd* GetDroppedDownMenu(CLxToolBar* bar) override
    {
        // The bar names the dropped-down button, not the menu, so the popup is fetched from the
        // button. Null when nothing is dropped down or the button is of another kind.
        auto* button = bar != nullptr ? DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetDroppedDownMenu()) : nullptr;
        return button != nullptr ? button->GetPopupMenu() : nullptr;
    }

    // Recognises the menu by its place in a chain of three: this menu, a parent opened from the
    // add-or-remove button, and a grandparent whose gutter kind is 1. A shorter chain gives FALSE.
    BOOL IsAddRemoveButtonsMenu(CWnd* menu) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        CLxPopupMenu* parent = popup != nullptr ? popup->GetParentPopupMenu() : nullptr;
        if (parent == nullptr)
            return FALSE;
        const CLxToolbarMenuButton* opener = parent->GetParentButton();
        // The caption is searched for the text rather than compared, so extra characters around it
        // do no harm.
        if (opener == nullptr || opener->m_strText.Find(LoadFramesLibraryString(kAddRemoveButtonsText)) < 0)
            return FALSE;
        CLxPopupMenu* grandParent = parent->GetParentPopupMenu();
        return grandParent != nullptr && grandParent->GetGutterKind() == 1;
    }
    void FillAddRemoveButtonsMenu(CWnd* menu, CFrameWnd* frame) override;
    void FillToolbarButtonsMenu(CWnd* menu) override;

    BOOL MenuBarHoldsCommand(CWnd* menu, UINT command) override
    {
        CLxPopupMenu* popup = AsPopupMenu(menu);
        return popup != nullptr && popup->GetMenuBar()->CommandToIndex(command) >= 0;
    }
    void ImportBarMenu(CWnd* menu, HMENU source) override
    {
        // The items are built from the source, which stays the caller's; OnShowPopupMenu destroys
        // it right after.
        if (CLxPopupMenu* popup = AsPopupMenu(menu))
            popup->GetMenuBar()->ImportFromMenu(source, TRUE);
    }

    BOOL IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL ownTable) override
    {
        return CLxKeyboardManager::IsKeyHandled(key, flags, frame, ownTable);
    }
};

// Rebuilds the menu in three parts: the toolbar's present buttons, then what the frame's hook
// adds, which by default is the removed default buttons, then the reset item. It does nothing when
// the chain of menus or the toolbar is not found.
void LibraryMenuLink::FillAddRemoveButtonsMenu(CWnd* menu, CFrameWnd* frame)
{
    CLxPopupMenu* popup = AsPopupMenu(menu);
    CLxPopupMenu* parent = popup != nullptr ? popup->GetParentPopupMenu() : nullptr;
    CLxPopupMenu* grandParent = parent != nullptr ? parent->GetParentPopupMenu() : nullptr;
    if (grandParent == nullptr)
        return;
    // Must come before RemoveAllButtons, because the menu's first item may name the toolbar.
    CLxToolBar* toolbar = QuickCustomizeToolBar(*popup, *grandParent);
    if (toolbar == nullptr)
        return;
    CLxPopupMenuBar& bar = *popup->GetMenuBar();
    bar.RemoveAllButtons();
    // The toolbar and the command list are shared with FillToolbarButtonsMenu, which gets only the
    // menu passed. Both must be set before the hook is called, and the list emptied so that
    // commands of an earlier filling do not hide buttons.
    CLxCustomizeMenuButton::CurrentToolBar = toolbar;
    CLxCustomizeMenuButton::ListedCommands.RemoveAll();
    {
        // Only for the names of commands whose buttons have no text.
        std::unique_ptr<CLxCommandNameList> names(
            LxCustomizeFrameServices().CreateCommandNames(frame, CLxCommandNames::KeepAmpersands));
        const int count = toolbar->GetCount();
        for (int i = 0; i < count; ++i) {
            CLxToolbarButton* button = toolbar->GetButton(i);
            // Separators and the customise button itself cannot be switched on or off, so they are
            // not offered.
            if (button == nullptr || (button->m_nStyle & kButtonSeparator) ||
                button->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
                continue;
            // Used as a set: only the key matters, and the stored 0 is never read.
            CLxCustomizeMenuButton::ListedCommands.SetAt(button->m_nID, 0);
            CString text = button->m_strText;
            if (text.IsEmpty())
                text = names->GetCommandName(button->m_nID);
            CLxCustomizeMenuButton* item = NewQuickItem(*button, text);
            if (bar.InsertButton(item) < 0) {
                delete item;
                continue;
            }
            // The index is the button's place on the toolbar, not in the menu. With a button, a
            // separator and a button, the two items get 0 and 2.
            item->Init(i, TRUE, FALSE);
        }
    }
    popup->SetGutterKind(0);
    // A null frame or one without hooks skips this step, and the menu then lists only the present
    // buttons and the reset item.
    if (auto* hooks = dynamic_cast<CLxFrameMenuHooks*>(frame))
        hooks->GetFrameImpl().CallFrameMenuHook(menu, toolbar->IsQuickCustomize());
    // Without items above it the separator would stand at the top of the menu, so it is left out.
    if (bar.GetCount() > 0)
        bar.InsertSeparator();
    auto* reset = new CLxCustomizeMenuButton(kNoCommandItem, nullptr, -1, LoadFramesLibraryString(kResetToolbarText));
    // ResetIndex takes the place of a button index and marks the item as the reset command.
    if (bar.InsertButton(reset) < 0)
        delete reset;
    else
        reset->Init(CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE);
}

// Adds the default buttons that are no longer on the toolbar. FillAddRemoveButtonsMenu must have
// run first, as it sets the current toolbar and records the commands already listed.
void LibraryMenuLink::FillToolbarButtonsMenu(CWnd* menu)
{
    CLxPopupMenu* popup = AsPopupMenu(menu);
    CLxToolBar* toolbar = CLxCustomizeMenuButton::CurrentToolBar;
    // The current toolbar is a class-wide pointer, so it is checked for a live window before its
    // buttons and frame are used.
    if (popup == nullptr || toolbar == nullptr || toolbar->GetSafeHwnd() == nullptr)
        return;
    CLxPopupMenuBar& bar = *popup->GetMenuBar();
    std::unique_ptr<CLxCommandNameList> names(
        LxCustomizeFrameServices().CreateCommandNames(toolbar->GetTopLevelFrame(), CLxCommandNames::KeepAmpersands));
    const CObList& defaults = toolbar->GetOriginalResetButtons();
    int position = 0;
    UINT unused = 0;
    // The position advances in the loop header, so skipped entries count too. For defaults A,
    // separator, B with only B removed, B has position 2.
    for (POSITION pos = defaults.GetHeadPosition(); pos != nullptr; ++position) {
        const auto* button = static_cast<const CLxToolbarButton*>(defaults.GetNext(pos));
        if (button == nullptr || (button->m_nStyle & kButtonSeparator) ||
            button->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) ||
            CLxCustomizeMenuButton::ListedCommands.Lookup(button->m_nID, unused) || IsPaletteCommandButton(*button) ||
            SubItemHasOwnCommand(*button))
            continue;
        CLxCustomizeMenuButton* item = NewQuickItem(*button, names->GetCommandName(button->m_nID));
        // The item is tried at its default place so that it stands near its old neighbours. If the
        // menu refuses that index, it is appended instead, and deleted only when both attempts
        // fail.
        if (bar.InsertButton(item, position) < 0 && bar.InsertButton(item) < 0) {
            delete item;
            continue;
        }
        // Here the index refers to the list of default buttons, and the FALSE that follows sets
        // the item apart from those of present buttons, which pass TRUE.
        item->Init(position, FALSE, FALSE);
    }
}

} // namespace

CLxFrameMenuLink& LxLibraryMenuLink()
{
    // Lives until the process ends, which suits LxSetFrameMenuLink, since that keeps only the
    // pointer. Calling this function does not register the link.
    static LibraryMenuLink link;
    return link;
}
