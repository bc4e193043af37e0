// CLxRibbonBar: the quick access toolbar's place, its menus and state, the context captions and the tooltips.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "framework/RichEditCtrl.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/PopupMenu.h"

#include <algorithm>

namespace {

// Commands of the bar's own menus, posted back to the bar by the popup.
constexpr UINT kQatAddCommand = 0x7F00;
// Add and remove act on menuElement, which is stored when the menu opens and read again in
// OnCommand.
constexpr UINT kQatRemoveCommand = 0x7F01;
constexpr UINT kQatBelowCommand = 0x7F02;
constexpr UINT kQatAboveCommand = 0x7F03;
// The customise menu's default command i is kQatDefaultFirst + i.
constexpr UINT kQatDefaultFirst = 0x7F10;
// Bounds the list of default commands: 0x7F10 to 0x7FFF leaves room for 240 of them, and
// ShowQuickAccessCustomizeMenu stops there.
constexpr UINT kQatDefaultLast = 0x7FFF;
// The tooltip has a single tool, whose rectangle is moved to the element under the mouse.
constexpr UINT_PTR kBarToolId = 1;

// Covers the whole block from 0x7F00 to 0x7FFF, including the unused ids between the fixed
// commands and the defaults. OnCommand swallows those without doing anything.
BOOL IsBarMenuCommand(UINT command)
{
    return command >= kQatAddCommand && command <= kQatDefaultLast;
}

} // namespace

// ---- Quick access commands ----

void CLxRibbonBar::SetQuickAccessDefaultState(const CLxRibbonQuickAccessDefaultState& state)
{
    CArray<UINT, UINT> shown;
    for (INT_PTR i = 0; i < state.commands.GetSize(); i++) {
        // visible runs parallel to commands, and a command without an entry counts as hidden.
        // Three commands with visible {1, 0} put only the first on the toolbar.
        if (i < state.visible.GetSize() && state.visible[i] != 0)
            shown.Add(state.commands[i]);
    }
    SetQuickAccessCommands(shown);
    // The complete state is kept, hidden commands included, because the customise menu offers all
    // of them.
    quickAccessToolbar.defaultCommands.CopyFrom(state);
}

// Replaces the toolbar's commands in the order of ids. An id that no category knows, or whose
// element may not be added, is dropped silently; if several categories have the id, the first one
// supplies the element. The layout is done once, after the last command.
void CLxRibbonBar::SetQuickAccessCommands(const CArray<UINT, UINT>& ids)
{
    quickAccessToolbar.ResetCommands(this);
    for (INT_PTR i = 0; i < ids.GetSize(); i++) {
        CLxBaseRibbonElement* element = nullptr;
        for (INT_PTR c = 0; c < categories.GetSize() && element == nullptr; c++)
            element = categories[c]->FindByID(ids[i]);
        if (element != nullptr && element->CanBeAddedToQuickAccessToolbar())
            element->AddToQuickAccessToolbar(&quickAccessToolbar);
    }
    RecalcLayoutAndFrame();
}

void CLxRibbonBar::SetQuickAccessToolbarOnTop(BOOL onTop)
{
    // The negation also turns any non-zero onTop into plain 0 or 1 for the comparison. If the
    // place is unchanged, no layout is done.
    if (quickAccessBelow == !onTop)
        return;
    quickAccessBelow = !onTop;
    RecalcLayoutAndFrame();
}

// FALSE means nothing changed: no element, a hidden toolbar, an element that may not be added, or
// one already there.
BOOL CLxRibbonBar::AddToQuickAccessToolbar(CLxBaseRibbonElement* element)
{
    if (element == nullptr || !IsQuickAccessShown() || !element->CanBeAddedToQuickAccessToolbar() ||
        quickAccessToolbar.FindCommand(element) != nullptr)
        return FALSE;
    element->AddToQuickAccessToolbar(&quickAccessToolbar);
    RecalcLayoutAndFrame();
    return TRUE;
}

BOOL CLxRibbonBar::RemoveFromQuickAccessToolbar(CLxBaseRibbonElement* element)
{
    // The caller may pass the ribbon's element; the one to remove is whatever the toolbar holds
    // for it.
    CLxBaseRibbonElement* member = quickAccessToolbar.FindCommand(element);
    if (member == nullptr)
        return FALSE;
    // The bar's own pointers let go of the member before the toolbar drops it, or the next mouse
    // move or tooltip request would use an element that may be gone.
    if (hotElement == member)
        hotElement = nullptr;
    if (pressedElement == member)
        pressedElement = nullptr;
    if (toolTipElement == member)
        TrackToolTipElement(nullptr);
    if (!quickAccessToolbar.RemoveCommand(member))
        return FALSE;
    RecalcLayoutAndFrame();
    return TRUE;
}

void CLxRibbonBar::RecalcLayoutAndFrame()
{
    // Before the window exists this does nothing, so the toolbar can be set up early and the
    // layout left for later.
    if (GetSafeHwnd() == nullptr)
        return;
    // The frame goes first, as the toolbar's row changes how much height the bar needs; the bar
    // then arranges itself in the space it was given.
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr)
        frame->RecalcLayout(TRUE);
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Menus ----

namespace {

// Ends the menu with the toolbar's placement item and shows it (copied by the popup); its commands are posted
// back to the bar.
BOOL ShowBarMenu(CLxRibbonBar* bar, HMENU menu, CPoint screen, CLxBaseRibbonElement* opener,
                 CLxPopupMenu* fromPopup = nullptr)
{
    // The separator is left out if no item precedes it, as for an element that can't be put on the
    // toolbar.
    if (::GetMenuItemCount(menu) > 0)
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    if (bar->quickAccessBelow)
        ::AppendMenuW(menu, MF_STRING, kQatAboveCommand, L"Show Quick Access Toolbar above the Ribbon");
    else
        ::AppendMenuW(menu, MF_STRING, kQatBelowCommand, L"Show Quick Access Toolbar below the Ribbon");
    // The opener stays dropped down until the popup goes, however it closes.
    CLxPopupMenu* popup = opener != nullptr ? LxNewRibbonElementPopup(opener) : new CLxPopupMenu;
    // Linking the popup to the one it was opened from makes the two a chain of menus.
    if (fromPopup != nullptr && fromPopup->GetSafeHwnd() != nullptr)
        popup->SetParentPopupMenu(fromPopup);
    // The popup deletes itself, also when its creation fails.
    const BOOL shown = popup->CreatePopup(bar, screen.x, screen.y, menu, FALSE, TRUE);
    ::DestroyMenu(menu);
    // Only a popup that was really created may be handed to the opener; after a failure the
    // pointer is no longer valid.
    if (shown && opener != nullptr)
        opener->SetDroppedDown(popup);
    return shown;
}

} // namespace

BOOL CLxRibbonBar::ShowQuickAccessCustomizeMenu(CPoint screen, CLxBaseRibbonElement* button)
{
    if (GetSafeHwnd() == nullptr || isLocked)
        return FALSE;
    HMENU menu = ::CreatePopupMenu();
    const CLxRibbonQuickAccessDefaultState& defaults = quickAccessToolbar.defaultCommands;
    // The command id carries the index in defaults, not the position in the menu. If the second of
    // three commands has no element, the items are 0x7F10 and 0x7F12, and OnCommand still finds
    // the right entry by subtraction.
    for (INT_PTR i = 0; i < defaults.commands.GetSize() && kQatDefaultFirst + i <= kQatDefaultLast; i++) {
        CLxBaseRibbonElement* element = FindByID(defaults.commands[i], FALSE);
        if (element == nullptr)
            continue;
        element->LoadToolTipFromResource();
        // The tooltip is preferred as the label, with the element's text in its place when there
        // is none.
        CString label = element->toolTip.IsEmpty() ? element->text : element->toolTip;
        const BOOL onToolbar = quickAccessToolbar.FindCommandByID(defaults.commands[i]) != nullptr;
        ::AppendMenuW(menu, MF_STRING | (onToolbar ? MF_CHECKED : 0), kQatDefaultFirst + static_cast<UINT>(i),
                      LxRibbonRemoveMnemonics(label));
    }
    // The chosen command arrives later as a message that carries only its id, so the element has
    // to be remembered here.
    menuElement = button;
    // Cleared so that a popup left from an earlier context menu isn't closed by this menu's
    // command.
    menuSourcePopup = nullptr;
    return ShowBarMenu(this, menu, screen, button);
}

// What the menu offers depends on the element: a toolbar member can be removed, a ribbon element
// added (greyed if already present). For anything else, such as the customise button or an empty
// spot, only the toolbar's placement remains.
BOOL CLxRibbonBar::ShowContextMenu(CPoint screen, CLxBaseRibbonElement* element, CLxPopupMenu* fromPopup)
{
    if (GetSafeHwnd() == nullptr || isLocked || !IsQuickAccessShown())
        return FALSE;
    HMENU menu = ::CreatePopupMenu();
    const BOOL member = element != nullptr && quickAccessToolbar.IndexOf(element) >= 0 &&
                        element != quickAccessToolbar.GetCustomizeButton();
    if (member) {
        ::AppendMenuW(menu, MF_STRING, kQatRemoveCommand, L"Remove from Quick Access Toolbar");
    } else if (element != nullptr && element->CanBeAddedToQuickAccessToolbar() &&
               element->GetParentCategory() != nullptr) {
        const BOOL present = quickAccessToolbar.FindCommand(element) != nullptr;
        ::AppendMenuW(menu, MF_STRING | (present ? MF_GRAYED : 0), kQatAddCommand, L"Add to Quick Access Toolbar");
    }
    menuElement = element;
    // The window handle is kept rather than the pointer, because the popup may be gone by the time
    // the command comes.
    menuSourcePopup = fromPopup != nullptr ? fromPopup->GetSafeHwnd() : nullptr;
    return ShowBarMenu(this, menu, screen, nullptr, fromPopup);
}

namespace {

// The edit menu's commands: what each sends to the rich edit.
struct EditMenuCommand {
    // 0 marks a separator; such entries have neither label nor message.
    UINT id;
    const wchar_t* label;
    // Sent to the edit when the item is chosen, and also what EditMenuItemEnabled uses to tell the
    // items apart.
    UINT message;
};
// Both passes of ShowEditContextMenu, building the menu and carrying out the choice, read this
// table, so a new item needs an entry here and, unless it only needs text to be present, a case in
// EditMenuItemEnabled.
constexpr EditMenuCommand kEditMenu[] = {
    {0xE12B, L"&Undo", EM_UNDO},
    {0, nullptr, 0},
    {0xE123, L"Cu&t", WM_CUT},
    {0xE122, L"&Copy", WM_COPY},
    {0xE125, L"&Paste", WM_PASTE},
    {0xE120, L"&Delete", WM_CLEAR},
    {0, nullptr, 0},
    {0xE12A, L"Select &All", EM_SETSEL},
};

BOOL EditMenuItemEnabled(HWND edit, UINT message)
{
    CHARRANGE selection = {};
    ::SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    // The rich edit's selection may take in its closing paragraph mark, which is no text.
    const LONG length = ::GetWindowTextLengthW(edit);
    // Both ends are cut to the text length. With 5 characters, a selection of 0 to 6 becomes 0 to
    // 5 and counts, while 5 to 6, the paragraph mark alone, becomes 5 to 5 and doesn't.
    const BOOL selected = std::min(selection.cpMax, length) > std::min(selection.cpMin, length);
    // A read-only edit keeps just Copy and Select All.
    const BOOL writable = (::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) == 0;
    switch (message) {
    case EM_UNDO: return writable && ::SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
    case WM_CUT:
    case WM_CLEAR: return writable && selected;
    case WM_COPY: return selected;
    case WM_PASTE: return writable && ::SendMessageW(edit, EM_CANPASTE, 0, 0) != 0;
    // Select All comes here and needs nothing but some text.
    default: return length > 0;
    }
}

} // namespace

// TRUE means the menu was dealt with, also when it was dismissed without a choice; FALSE is
// returned only if the edit or the bar has no window.
BOOL CLxRibbonBar::ShowEditContextMenu(CRichEditCtrl* edit, CPoint screen)
{
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    HMENU menu = ::CreatePopupMenu();
    for (const EditMenuCommand& item : kEditMenu) {
        if (item.id == 0) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = EditMenuItemEnabled(edit->GetSafeHwnd(), item.message) ? MF_ENABLED : MF_GRAYED;
        ::AppendMenuW(menu, MF_STRING | state, item.id, item.label);
    }
    // The edit may be destroyed while the menu is open, so from here on only its handle is used,
    // and it is tested before anything is sent.
    const HWND editWnd = edit->GetSafeHwnd();
    const UINT chosen = CLxContextMenuManager::TrackPopupMenu(menu, screen.x, screen.y, this, FALSE, TRUE);
    ::DestroyMenu(menu);
    if (chosen == 0 || !::IsWindow(editWnd))
        return TRUE;
    for (const EditMenuCommand& item : kEditMenu) {
        if (item.id != chosen || item.id == 0)
            continue;
        // The edit hears of the change as when typed, so its element follows.
        if (item.message == EM_SETSEL)
            ::SendMessageW(editWnd, EM_SETSEL, 0, -1);
        else
            ::SendMessageW(editWnd, item.message, 0, 0);
    }
    return TRUE;
}

void CLxRibbonBar::OnContextMenu(CWnd*, CPoint point)
{
    CPoint client = point;
    // Windows passes (-1, -1) when the menu is asked for with the keyboard; other points are
    // screen coordinates.
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: the focused element, or the bar's corner.
        CLxBaseRibbonElement* focused = GetFocused();
        // Element rectangles are in client coordinates. client keeps this value for the hit test,
        // while point is converted for placing the menu.
        client = focused != nullptr ? focused->rect.CenterPoint() : CPoint(0, 0);
        point = client;
        ClientToScreen(&point);
    } else {
        ScreenToClient(&client);
    }
    HideToolTip();
    CLxBaseRibbonElement* element = HitTest(client);
    // The caption outside any element shows the frame's system menu.
    if (element == nullptr && !captionRect.IsRectEmpty() && captionRect.PtInRect(client)) {
        ShowSysMenu(point);
        return;
    }
    ShowContextMenu(point, element);
}

BOOL CLxRibbonBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    // A non-zero lParam means that a control sent the command, not a menu. Those, and ids outside
    // the bar's own block, go to the base class.
    if (lParam != 0 || !IsBarMenuCommand(command))
        return CLxControlBar::OnCommand(wParam, lParam);
    CLxBaseRibbonElement* element = menuElement;
    // Taken once and cleared, so a later command can't act on an element left over from this menu.
    menuElement = nullptr;
    // The context menu went alone; the popup it was shown over goes with its command, as a chain of menus does.
    const HWND sourcePopup = menuSourcePopup;
    menuSourcePopup = nullptr;
    // The permanent lookup yields a popup only while its object is still attached to the handle,
    // so one that has closed in the meantime is simply passed over.
    if (auto* popup = DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(sourcePopup)))
        popup->SendMessage(WM_CLOSE);
    // The element may have gone while the menu was open: only one the bar still holds is used.
    if (element != nullptr && quickAccessToolbar.IndexOf(element) < 0) {
        BOOL held = FALSE;
        for (INT_PTR i = 0; i < categories.GetSize() && !held; i++)
            held = categories[i]->FindPanelWithElement(element) != nullptr;
        // The commands below cope with a null element: adding it is refused, and the placement
        // commands don't use it.
        if (!held)
            element = nullptr;
    }
    if (command == kQatAddCommand) {
        AddToQuickAccessToolbar(element);
    } else if (command == kQatRemoveCommand) {
        RemoveFromQuickAccessToolbar(element);
    } else if (command == kQatBelowCommand || command == kQatAboveCommand) {
        SetQuickAccessToolbarOnTop(command == kQatAboveCommand);
    } else if (command >= kQatDefaultFirst) {
        const INT_PTR index = command - kQatDefaultFirst;
        const CLxRibbonQuickAccessDefaultState& defaults = quickAccessToolbar.defaultCommands;
        if (index < defaults.commands.GetSize()) {
            // A default command works as a switch, in line with its check mark in the menu: on the
            // toolbar it is removed, otherwise the ribbon's element is added.
            CLxBaseRibbonElement* present = quickAccessToolbar.FindCommandByID(defaults.commands[index]);
            if (present != nullptr)
                RemoveFromQuickAccessToolbar(present);
            else
                AddToQuickAccessToolbar(FindByID(defaults.commands[index], FALSE));
        }
    }
    // The whole id block belongs to the bar, so the command counts as handled even if nothing
    // changed.
    return TRUE;
}

// ---- Layout and drawing ----

BOOL CLxRibbonBar::HasVisibleContextCaption()
{
    CArray<CLxRibbonContextCaption*, CLxRibbonContextCaption*> captions;
    GetVisibleContextCaptions(captions);
    return captions.GetSize() > 0;
}

void CLxRibbonBar::MeasureQuickAccessRows(CDC* pDC, int textHeight)
{
    // Both heights start at 0, so a row with nothing in it takes no space.
    captionRowHeight = quickAccessRowHeight = 0;
    // Suppose the toolbar is 26 high, the text 15, and ScaleByDPI(6) gives 6. With the toolbar
    // above, the caption row is max(21, 26) = 26. With it below, the caption row is 21 if a
    // context caption shows, else 0 unless the bar draws the frame's caption, and the 26 go to the
    // toolbar's own row.
    const int qatHeight = IsQuickAccessShown() ? quickAccessToolbar.GetRegularSize(pDC).cy : 0;
    if ((IsQuickAccessShown() && !quickAccessBelow) || HasVisibleContextCaption())
        captionRowHeight = std::max(textHeight + g_globalUtils.ScaleByDPI(6), quickAccessBelow ? 0 : qatHeight);
    // The frame's caption drawn by the bar: as high as the system's caption, at least the toolbar's row.
    if (captionShown && !captionOnGlass)
        captionRowHeight = std::max(captionRowHeight, ::GetSystemMetrics(SM_CYCAPTION));
    if (IsQuickAccessShown() && quickAccessBelow)
        quickAccessRowHeight = qatHeight;
}

CRect CLxRibbonBar::GetCaptionRowRect()
{
    CRect client;
    GetClientRect(client);
    // Empty when captionRowHeight is 0, which is how LayoutQuickAccessAndCaptions notices that
    // there is no room for captions. MeasureQuickAccessRows has to run before this is used.
    return CRect(client.left, client.top, client.right, client.top + captionRowHeight);
}

CRect CLxRibbonBar::GetTabRowRect()
{
    CRect client;
    GetClientRect(client);
    return CRect(client.left, client.top + captionRowHeight, client.right,
                 client.top + captionRowHeight + tabRowHeight);
}

void CLxRibbonBar::GetVisibleContextCaptions(CArray<CLxRibbonContextCaption*, CLxRibbonContextCaption*>& captions)
{
    // Neighbouring categories of one context share a caption: contexts 5, 5, 0, 7 give the
    // captions 5 and 7. Only the last caption added is compared, and categories without a context
    // don't reset it.
    UINT previous = 0;
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        CLxRibbonCategory* category = categories[i];
        if (category->contextId == 0 || category->contextId == previous || !category->isVisible ||
            category->IsHiddenByMode())
            continue;
        if (CLxRibbonContextCaption* caption = FindContextCaption(category->contextId)) {
            captions.Add(caption);
            previous = category->contextId;
        }
    }
}

CLxRibbonContextCaption* CLxRibbonBar::FindContextCaption(UINT contextId) const
{
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        if (contextCaptions[i]->GetContextId() == contextId)
            return contextCaptions[i];
    }
    return nullptr;
}

// Needs the row heights measured and the tabs placed already, as captions span their tabs. The
// captions come before the toolbar because the leftmost one limits how far the toolbar may reach.
void CLxRibbonBar::LayoutQuickAccessAndCaptions(CDC* pDC)
{
    const CRect row = GetCaptionRowRect();
    // Context captions and the toolbar keep left of the frame's caption buttons.
    const int buttonsLeft = FrameCaptionButtonsLeft() - g_globalUtils.ScaleByDPI(2);
    // Ends up as the left edge of the leftmost caption, or stays at the frame's buttons if no
    // caption shows.
    int captionsLeft = buttonsLeft;
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        CLxRibbonContextCaption* caption = contextCaptions[i];
        caption->parentWnd = this;
        // Reset on each pass, so a context whose tabs have all gone is left with an empty
        // rectangle and is skipped by hit testing and key tips.
        caption->rect.SetRectEmpty();
        caption->firstCategory = nullptr;
        for (INT_PTR c = 0; c < categories.GetSize(); c++) {
            const CRect tab = categories[c]->GetTab().rect;
            if (categories[c]->contextId != caption->GetContextId() || tab.IsRectEmpty())
                continue;
            // The first visible tab of the context sets the rectangle and later ones widen it:
            // tabs from 300 to 360 and from 360 to 430 give a caption from 300 to 430, as high as
            // the row.
            if (caption->firstCategory == nullptr) {
                caption->firstCategory = categories[c];
                caption->rect = CRect(tab.left, row.top, tab.right, row.bottom);
            }
            caption->rect.left = std::min<int>(caption->rect.left, tab.left);
            caption->rect.right = std::max<int>(caption->rect.right, tab.right);
        }
        // Cut off at the frame's buttons: with these at 400 a caption from 300 to 430 ends at 400,
        // and one starting at 400 or beyond becomes empty.
        caption->rect.right = std::min<int>(caption->rect.right, buttonsLeft);
        if (row.IsRectEmpty() || caption->rect.right <= caption->rect.left)
            caption->rect.SetRectEmpty();
        if (!caption->rect.IsRectEmpty())
            captionsLeft = std::min<int>(captionsLeft, caption->rect.left);
    }
    // Emptied first, so a toolbar that is hidden or finds no room below keeps no stale rectangle
    // that could still be hit.
    quickAccessToolbar.rect.SetRectEmpty();
    if (!IsQuickAccessShown()) {
        quickAccessToolbar.commandsRect.SetRectEmpty();
        return;
    }
    quickAccessToolbar.SetParentWnd(this);
    const CSize size = quickAccessToolbar.GetRegularSize(pDC);
    // On the frame's caption the toolbar follows the frame's icon.
    int left = (ShowsCaptionIcon() ? GetSysIconRect().right : row.left) + g_globalUtils.ScaleByDPI(4);
    if (!quickAccessBelow && MainButtonInCaptionRow())
        left = std::max<int>(left, mainButton->rect.right + g_globalUtils.ScaleByDPI(4));
    if (!quickAccessBelow) {
        // The toolbar gets its regular width or what is left before the captions. From 40 with a
        // width of 200, captions starting at 180 and a gap of 4, it ends at 176 instead of 240.
        const int right = std::min<int>(left + size.cx, captionsLeft - g_globalUtils.ScaleByDPI(4));
        if (right > left)
            quickAccessToolbar.rect = CRect(left, row.top, right, row.bottom);
    } else {
        CRect client;
        GetClientRect(client);
        // Below the category page if that is shown, otherwise directly below the tabs.
        const int top = client.top + captionRowHeight + tabRowHeight + (PageShown() ? categoryHeight : 0);
        quickAccessToolbar.rect =
            CRect(left, top, client.right - g_globalUtils.ScaleByDPI(4), top + quickAccessRowHeight);
    }
    // Comes last, since the toolbar needs its final rectangle before its own layout.
    quickAccessToolbar.OnBeforeLayout(pDC);
}

void CLxRibbonBar::DrawQuickAccessAndCaptions(CDC* pDC)
{
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++)
        contextCaptions[i]->Draw(pDC);
    quickAccessToolbar.Draw(pDC);
}

CLxBaseRibbonElement* CLxRibbonBar::HitTestQuickAccessAndCaptions(CPoint point)
{
    // A point inside the rectangle but on no member isn't the end of the search; the customise
    // button and the captions are still tried.
    if (quickAccessToolbar.rect.PtInRect(point)) {
        if (CLxBaseRibbonElement* member = quickAccessToolbar.HitTest(point))
            return member;
    }
    // The customise button may sit just right of the toolbar's rectangle.
    if (CLxRibbonQuickAccessCustomizeButton* button = quickAccessToolbar.GetCustomizeButton()) {
        if (button->rect.PtInRect(point))
            return button;
    }
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        if (contextCaptions[i]->rect.PtInRect(point))
            return contextCaptions[i];
    }
    return nullptr;
}

// ---- Tooltips ----

void CLxRibbonBar::CreateBarToolTip()
{
    auto* tip = new CLxToolTipCtrl;
    // toolTipCtrl is set only after creation has succeeded; the other methods take null to mean
    // that the bar has no tooltip.
    if (!tip->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        delete tip;
        return;
    }
    toolTipCtrl = tip;
    // Setting a maximum width also lets the tooltip break its text into several lines.
    toolTipCtrl->SetMaxTipWidth(640);
    CRect empty;
    // No text is stored: the tooltip asks for it through OnNeedToolTipText each time it is about
    // to show. The empty rectangle keeps it quiet until TrackToolTipElement sets a real one.
    toolTipCtrl->AddTool(this, LPSTR_TEXTCALLBACK, &empty, kBarToolId);
}

void CLxRibbonBar::HideToolTip()
{
    // The element is looked up again at the next move: it may go while no tip shows.
    toolTipElement = nullptr;
    if (toolTipCtrl != nullptr && toolTipCtrl->GetSafeHwnd() != nullptr)
        toolTipCtrl->SendMessage(TTM_POP);
}

void CLxRibbonBar::NotifyChildWindow()
{
    HideToolTip();
}

void CLxRibbonBar::TrackToolTipElement(CLxBaseRibbonElement* element)
{
    // Moves within the same element leave the tip alone; otherwise each one would take it down
    // again.
    if (element == toolTipElement)
        return;
    // Has to come before the assignment, because HideToolTip clears toolTipElement.
    HideToolTip();
    toolTipElement = element;
    if (toolTipCtrl == nullptr || toolTipCtrl->GetSafeHwnd() == nullptr)
        return;
    CRect area;
    if (element != nullptr)
        area = element->rect;
    toolTipCtrl->SetToolRect(this, kBarToolId, &area);
}

BOOL CLxRibbonBar::PreTranslateMessage(MSG* msg)
{
    const BOOL mouse = msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST;
    // Only mouse messages of the bar's own window are relayed, and none while a popup menu is
    // open, so no tip appears behind a menu. The message itself goes on as usual either way.
    if (mouse && msg->hwnd == m_hWnd && toolTipCtrl != nullptr && toolTipCtrl->GetSafeHwnd() != nullptr &&
        CLxPopupMenu::GetActiveMenu() == nullptr)
        toolTipCtrl->RelayEvent(msg);
    return CLxControlBar::PreTranslateMessage(msg);
}

BOOL CLxRibbonBar::OnNeedToolTipText(UINT, NMHDR* header, LRESULT*)
{
    // Requests from other tooltips are left to their owners, and in keyboard mode the bar shows
    // key tips instead of tooltips.
    if (toolTipCtrl == nullptr || header->hwndFrom != toolTipCtrl->GetSafeHwnd() || toolTipElement == nullptr ||
        keyTipLevel >= 0)
        return FALSE;
    // The tooltip reads the text at once; one string serves the bar.
    static CString shown;
    shown = toolTipElement->GetToolTipText();
    // Handled, but without a text, so no tip comes up.
    if (shown.IsEmpty())
        return TRUE;
    UpdateToolTipElement(toolTipElement);
    PrepareToolTip(toolTipCtrl, toolTipElement, CSize(-1, -1));
    // The tooltip receives a pointer into the string's buffer, not a copy, so the string has to
    // outlive this call.
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(shown.GetString());
    return TRUE;
}

BOOL CLxRibbonBar::HasHelpTip(CObject* object)
{
    auto* element = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, object);
    // An empty helpTipIds puts no limit on the elements; otherwise only the listed ids get the
    // help line.
    return helpTipEnabled && element != nullptr &&
           (helpTipIds.IsEmpty() || helpTipIds.Find(element->GetID()) != nullptr);
}

void CLxRibbonBar::UpdateToolTipElement(CObject* object)
{
    helpTipId = 0;
    if (HasHelpTip(object)) {
        // The static cast holds because HasHelpTip has already checked the type. helpTipId stays 0
        // for an element without a tooltip text.
        auto* element = static_cast<CLxBaseRibbonElement*>(object);
        if (!element->GetToolTipText().IsEmpty())
            helpTipId = element->GetID();
    }
}

void CLxRibbonBar::PrepareToolTip(CToolTipCtrl* tip, CObject* object, CSize size)
{
    auto* libraryTip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, tip);
    // A tooltip of another class has no place for a description, so it keeps just its plain text.
    if (libraryTip == nullptr)
        return;
    auto* element = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, object);
    // Without descriptions the description is emptied: one tooltip serves every element, and another element's
    // description would stay under this one's name.
    libraryTip->SetDescription(toolTipDescriptions && element != nullptr ? element->GetDescription() : CString());
    libraryTip->SetRibbonElement(element, HasHelpTip(object) ? helpTipText : CString());
    libraryTip->fixedWidth = toolTipFixedWidths[0];
    libraryTip->fixedWidthLarge = toolTipFixedWidths[1];
    // (-1, -1) stands for no given location; OnNeedToolTipText passes it to leave the placing to
    // the tooltip.
    if (size != CSize(-1, -1))
        libraryTip->SetLocation(size.cx, size.cy);
}

// ---- Mouse on the bar's own elements ----

void CLxRibbonBar::PressBarElement(CLxBaseRibbonElement* element, CPoint point)
{
    if (!IsBarElement(element)) {
        // A context caption activates its context.
        element->OnLButtonDown(point);
        return;
    }
    // OnLButtonDown may run a command that destroys the bar; after it, members may be touched only
    // if this window still exists.
    const HWND self = m_hWnd;
    element->pressed = TRUE;
    element->OnLButtonDown(point);
    if (!::IsWindow(self))
        return;
    if (element->IsDroppedDown()) {
        // The element opened a popup, which takes the mouse from here.
        element->pressed = FALSE;
        return;
    }
    // Only an element still held down is tracked. The capture makes sure the bar hears of the
    // release even when the mouse has left its window.
    pressedElement = element;
    element->Redraw();
    SetCapture();
}

void CLxRibbonBar::ReleaseBarElement(CLxBaseRibbonElement* element, CPoint point)
{
    const HWND self = m_hWnd;
    // Letting go outside the element cancels the click: only its pressed look is taken back.
    if (HitTest(point) == element)
        element->OnLButtonUp(point);
    // The click may have destroyed the bar or taken the element off the toolbar, so the element is
    // touched again only if the bar still holds it.
    if (!::IsWindow(self) || !HoldsBarElement(element))
        return;
    element->pressed = FALSE;
    element->Redraw();
}

BOOL CLxRibbonBar::HoldsBarElement(CLxBaseRibbonElement* element) const
{
    return quickAccessToolbar.IndexOf(element) >= 0 || tabRowElements.IndexOf(element) >= 0;
}

// ---- State ----

BOOL CLxRibbonBar::SaveQuickAccessState(CLxRegistry& registry)
{
    // With the toolbar hidden nothing is written and the values saved earlier remain; this counts
    // as success.
    if (!IsQuickAccessShown())
        return TRUE;
    CArray<UINT, UINT> ids;
    GetQuickAccessCommands(ids);
    CString list;
    for (INT_PTR i = 0; i < ids.GetSize(); i++) {
        CString item;
        // The commands become one list in toolbar order: 101 and 205 are stored as "101,205", an
        // empty toolbar as an empty string.
        item.Format(i == 0 ? L"%u" : L",%u", ids[i]);
        list += item;
    }
    // If the list can't be written, the placement isn't attempted.
    return registry.WriteString(L"QuickAccessCommands", list) &&
           registry.WriteInt(L"QuickAccessBelow", quickAccessBelow ? 1 : 0);
}

void CLxRibbonBar::LoadQuickAccessState(CLxRegistry& registry)
{
    CString list;
    // Without a saved list the current commands and placement both stay as they are.
    if (!IsQuickAccessShown() || !registry.ReadString(L"QuickAccessCommands", list))
        return;
    CArray<UINT, UINT> ids;
    int position = 0;
    // Tokenize sets position to -1 once nothing is left and skips empty parts. The value "12,
    // x7,,34" yields 12, x7 and 34, of which x7 is rejected below.
    for (CString item = list.Tokenize(L",", position); position >= 0; item = list.Tokenize(L",", position)) {
        item.Trim();
        // Only whole decimal numbers that are commands; anything else in the value is skipped.
        if (item.IsEmpty() || item.SpanIncluding(L"0123456789").GetLength() != item.GetLength() ||
            item.GetLength() > 10)
            continue;
        // Ten digits can reach 9999999999, too much for 32 bits, so the number is read in 64 bits
        // and checked before being narrowed. 0 and 0xFFFFFFFF are refused as command ids.
        const unsigned long long value = wcstoull(item, nullptr, 10);
        if (value > 0 && value < 0xFFFFFFFFull)
            ids.Add(static_cast<UINT>(value));
    }
    int below = 0;
    registry.ReadInt(L"QuickAccessBelow", below);
    // Set directly rather than through SetQuickAccessToolbarOnTop, so that placement and commands
    // share the single layout at the end of SetQuickAccessCommands.
    quickAccessBelow = below != 0;
    SetQuickAccessCommands(ids);
}
