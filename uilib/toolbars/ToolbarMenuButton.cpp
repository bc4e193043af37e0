// CLxToolbarMenuButton: sub-items, conversion from and to menu handles, opening and closing its popup menu.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuText.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/visual/VisualManager.h"

// Turns menus into trees of button objects and back, and opens such a tree as a popup menu.
// CreateFromMenu reads a menu handle into m_subItems, CreateMenu builds a new handle from them,
// and OpenPopupMenu gives that handle to a popup window placed by PopupPoint. OnClick decides
// between opening, delaying and closing; m_popupMenu is non-null while a popup is attached, and
// OnPopupMenuGone clears it. Each button owns its sub-items. An id of 0 stands for a separator and
// (UINT)-1 for a sub-menu among those items, and tear-off ids are use-counted through
// SetTearOffId.
IMPLEMENT_SERIAL(CLxToolbarMenuButton, CLxToolbarButton, VERSIONABLE_SCHEMA | 1)

CMap<UINT, UINT, HICON, HICON> CLxToolbarMenuButton::CommandIcons(10);
BOOL CLxToolbarMenuButton::AlwaysCallOwnerDraw = FALSE;

namespace {

// Bounds of what an archived sub-menu may claim; a record beyond them is damaged.
constexpr DWORD kMaxArchivedItems = 4096;

// Tells whether a record holds the two palette fields. Serialize asks it when storing and when
// loading, so both must see the same answer or the fields after them shift. Version 0x60520 has
// them; 0x6051F, 0x70000 and an unknown version (-1) do not, unless one of the two flags above
// forces them.
BOOL PaletteFieldsInRecord()
{
    if (CLxToolbarButton::ExtendedRecord || CLxMenuHash::isActive)
        return TRUE;
    const int version = g_pWorkspace != nullptr ? g_pWorkspace->GetDataVersion() : -1;
    return version > 0x6051F && version != 0x70000;
}

} // namespace

CLxToolbarMenuButton::CLxToolbarMenuButton() = default;

CLxToolbarMenuButton::CLxToolbarMenuButton(UINT id, HMENU menu, int image, LPCTSTR text, BOOL userImage)
{
    Initialize(id, menu, image, text, userImage);
}

// Sets up the button as if new; the previous sub-items are deleted by CreateFromMenu, even when
// the menu is null.
void CLxToolbarMenuButton::Initialize(UINT id, HMENU menu, int image, LPCTSTR text, BOOL userImage)
{
    m_nID = id;
    m_userImage = userImage;
    SetImage(image);
    m_strText = text != nullptr ? text : L"";
    CreateFromMenu(menu);
}

CLxToolbarMenuButton::~CLxToolbarMenuButton()
{
    // A popup still open was given this button as its parent and has to drop that link before the
    // button is gone.
    if (m_popupMenu != nullptr)
        m_popupMenu->ForgetParentButton();
    while (!m_subItems.IsEmpty())
        delete m_subItems.RemoveHead();
    // Gives back the use that SetTearOffId took. The manager may already be gone at shutdown,
    // hence the test.
    if (m_tearOffId != 0 && TearOffIdManager::Instance != nullptr)
        TearOffIdManager::Instance->AddUse(m_tearOffId, FALSE);
}

// Stores the sub-items as objects, so nested menus are written by their own Serialize in turn.
// Loading replaces the current sub-items.
void CLxToolbarMenuButton::Serialize(CArchive& ar)
{
    CLxToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_tearOffId);
        if (PaletteFieldsInRecord())
            ar << static_cast<LONG>(m_paletteMode) << static_cast<LONG>(m_paletteRows);
        ar.WriteCount(static_cast<DWORD_PTR>(m_subItems.GetCount()));
        for (POSITION pos = m_subItems.GetHeadPosition(); pos != nullptr;)
            ar.WriteObject(m_subItems.GetNext(pos));
        return;
    }
    while (!m_subItems.IsEmpty())
        delete m_subItems.RemoveHead();
    DWORD tearOff = 0;
    ar >> tearOff;
    // Goes through the setter so that the use counts follow the loaded id.
    SetTearOffId(tearOff);
    if (PaletteFieldsInRecord()) {
        LONG palette = 0;
        LONG rows = 1;
        ar >> palette >> rows;
        m_paletteMode = palette != 0;
        m_paletteRows = rows;
    }
    const DWORD_PTR count = ar.ReadCount();
    // Checked before anything is read by that count: 4096 items pass, 4097 throw.
    if (count > kMaxArchivedItems)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD_PTR i = 0; i < count; ++i) {
        // ReadObject creates the class named in the archive, so sub-items of derived kinds come
        // back as such; a null entry is skipped.
        CObject* item = ar.ReadObject(RUNTIME_CLASS(CLxToolbarButton));
        if (item != nullptr)
            m_subItems.AddTail(item);
    }
}

// Makes a deep copy: the sub-items are duplicated, never shared, as both buttons delete their own.
// The open popup is not carried over. A source of another kind gives just the common fields.
void CLxToolbarMenuButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarButton::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, const_cast<CLxToolbarButton*>(&source));
    if (other == nullptr)
        return;
    m_default = other->m_default;
    m_menuOnly = other->m_menuOnly;
    m_radio = other->m_radio;
    m_messageWnd = other->m_messageWnd;
    m_paletteMode = other->m_paletteMode;
    m_paletteRows = other->m_paletteRows;
    m_downArrow = other->m_downArrow;
    m_addRemoveItem = other->m_addRemoveItem;
    m_sidePopup = other->m_sidePopup;
    SetTearOffId(other->m_tearOffId);
    while (!m_subItems.IsEmpty())
        delete m_subItems.RemoveHead();
    for (POSITION pos = other->m_subItems.GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<const CLxToolbarButton*>(other->m_subItems.GetNext(pos));
        // Created from the item's own runtime class, so the copy keeps its kind; CopyFrom then
        // repeats this for nested menus.
        auto* copy = static_cast<CLxToolbarButton*>(item->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*item);
        m_subItems.AddTail(copy);
    }
}

// Derives the arrow, text and image flags from the kind of parent and from whether there are
// sub-items at this moment. With a null parent the flags stay as they were.
void CLxToolbarMenuButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    if (parent == nullptr)
        return;
    const BOOL hasItems = !m_subItems.IsEmpty();
    if (auto* menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, parent)) {
        // On a menu bar an entry with an id and sub-items gets an arrow; one with id 0 gets it
        // just when the bar draws menu arrows.
        m_arrow = (m_nID != 0 && hasItems) || menuBar->DrawsMenuArrows();
        m_showText = TRUE;
        m_showImage = FALSE;
    } else {
        m_arrow = m_nID == 0 || hasItems;
    }
    // Tested last, so that a popup's bar overrides the flags chosen above.
    m_menuItem = parent->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar));
    if (m_menuItem) {
        m_showText = TRUE;
        m_showImage = FALSE;
        m_arrow = m_nID == 0 || hasItems || HasSeparateArrow();
    }
}

// Answers TRUE in every case. The pointer is not cleared here; that is left to OnPopupMenuGone.
BOOL CLxToolbarMenuButton::CloseDropDown()
{
    if (m_popupMenu == nullptr)
        return TRUE;
    if (::IsWindow(m_popupMenu->GetSafeHwnd())) {
        // Nested popups are closed before the one they hang from.
        m_popupMenu->CloseAllSubMenus();
        m_popupMenu->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

void CLxToolbarMenuButton::OnAfterDrop()
{
    auto* bar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, m_parent);
    CLxPopupMenu* outer = bar != nullptr ? bar->GetPopupMenu() : nullptr;
    // Climbs to the outermost popup: for a menu inside a sub-menu of an open menu, the first of
    // the three is updated.
    while (outer != nullptr && outer->GetParentPopupMenu() != nullptr)
        outer = outer->GetParentPopupMenu();
    if (outer != nullptr)
        outer->UpdateParentButtonMenu();
}

void CLxToolbarMenuButton::ResetImageToDefault()
{
    CLxToolbarButton::ResetImageToDefault();
    for (POSITION pos = m_subItems.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_subItems.GetNext(pos))->ResetImageToDefault();
}

// Compares ids and, pairwise and in order, the sub-items down the tree. Texts, images and states
// play no part; the same commands in another order are not the same.
BOOL CLxToolbarMenuButton::IsSameCommand(const CLxToolbarButton& other) const
{
    // Another kind of button has no sub-items: it is the same command as a menu button without any.
    const auto* menu = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, const_cast<CLxToolbarButton*>(&other));
    const INT_PTR theirCount = menu != nullptr ? menu->m_subItems.GetCount() : 0;
    if (other.m_nID != m_nID || theirCount != m_subItems.GetCount())
        return FALSE;
    if (menu == nullptr)
        return TRUE;
    POSITION mine = m_subItems.GetHeadPosition();
    POSITION theirs = menu->m_subItems.GetHeadPosition();
    while (mine != nullptr && theirs != nullptr) {
        const auto* a = static_cast<const CLxToolbarButton*>(m_subItems.GetNext(mine));
        const auto* b = static_cast<const CLxToolbarButton*>(menu->m_subItems.GetNext(theirs));
        if (!a->IsSameCommand(*b))
            return FALSE;
    }
    return TRUE;
}

BOOL CLxToolbarMenuButton::FillAccessibilityData(CWnd* window, AccessibilityData& data)
{
    if (!CLxToolbarButton::FillAccessibilityData(window, data))
        return FALSE;
    auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, m_parent);
    const BOOL inPopup = popupBar != nullptr;
    if (popupBar != nullptr && popupBar->IsListMode()) {
        data.role = 34;
        data.state = 0x100004;
        // In list mode the extra bit marks the entry that the popup's bar has highlighted.
        if (popupBar->GetButton(popupBar->GetHighlightedIndex()) == this)
            data.state |= 0x2;
        data.help = L"DIRUToolbarMenuButton(list)";
        data.defaultAction = L"Press";
        return TRUE;
    }
    data.role = 12;
    // A checked button adds 0x10 to the state, a disabled one 0x1 below.
    data.state = (m_nStyle & kButtonChecked) ? 0x100014 : 0x100004;
    if (m_nStyle & kButtonDisabled)
        data.state |= 0x1;
    data.help = L"DIRUToolbarMenuButton";
    data.defaultAction = inPopup ? L"Execute" : L"Open";
    return TRUE;
}

void CLxToolbarMenuButton::SetRadio()
{
    m_radio = TRUE;
    if (m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr)
        m_parent->InvalidateRect(GetImageRect());
}

// The space for the image at the left of a menu entry, with the margin on both sides: margin 2,
// image width 16 and left edge 0 give 2 to 20. The height is the full entry.
CRect CLxToolbarMenuButton::GetImageRect() const
{
    const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    CRect rect = m_rect;
    rect.left += margin;
    rect.right = rect.left + CLxToolBar::GetMenuImageSize().cx + margin;
    return rect;
}

// The one place that changes m_tearOffId while the button lives, keeping one counted use per
// button. The unchanged id returns early; otherwise the old use is released and the new one taken,
// with 0 meaning no id and no use.
void CLxToolbarMenuButton::SetTearOffId(UINT id)
{
    if (id == m_tearOffId)
        return;
    if (TearOffIdManager::Instance != nullptr) {
        if (m_tearOffId != 0)
            TearOffIdManager::Instance->AddUse(m_tearOffId, FALSE);
        if (id != 0)
            TearOffIdManager::Instance->AddUse(id, TRUE);
    }
    m_tearOffId = id;
}

// Replaces the sub-items by those of the menu and returns how many there are on this level; nested
// ones are not counted. The menu handle is read but not kept or destroyed. A null or invalid
// handle leaves the button without sub-items.
int CLxToolbarMenuButton::CreateFromMenu(HMENU menu)
{
    while (!m_subItems.IsEmpty())
        delete m_subItems.RemoveHead();
    if (menu == nullptr || !::IsMenu(menu))
        return 0;
    const UINT defaultCommand = ::GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Items get the runtime class of this button, so a derived menu button builds its whole
        // tree from its own kind.
        auto* item = static_cast<CLxToolbarMenuButton*>(GetRuntimeClass()->CreateObject());
        if (item == nullptr)
            continue;
        // GetMenuItemID gives -1 for an entry that opens a sub-menu and 0 for a separator. A menu
        // of Open, a separator and a sub-menu thus yields the command's id, 0 and -1.
        item->m_nID = ::GetMenuItemID(menu, i);
        item->m_strText = LxMenuItemText(menu, i);
        if (item->m_nID == (UINT)-1) {
            // The tear-off id travels inside the menu text; the parser works on a copy, which is
            // then stored back. CreateMenu does the reverse with EncodeIdInText.
            CString text = item->m_strText;
            item->SetTearOffId(TearOffIdManager::ParseIdFromText(text));
            item->m_strText = text;
            item->CreateFromMenu(::GetSubMenu(menu, i));
        } else if (item->m_nID != 0 && item->m_nID == defaultCommand) {
            item->m_default = TRUE;
        }
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        if (state & MF_MENUBREAK)
            item->m_nStyle |= kButtonMenuBreak;
        if (state & (MF_DISABLED | MF_GRAYED))
            item->m_nStyle |= kButtonDisabled;
        if (state & MF_CHECKED) {
            item->m_nStyle |= kButtonChecked;
            // GetMenuState does not report the radio mark, so the item's type is asked for, and
            // just for checked entries.
            MENUITEMINFOW info = {sizeof(info), MIIM_FTYPE};
            if (::GetMenuItemInfoW(menu, i, TRUE, &info) && (info.fType & MFT_RADIOCHECK))
                item->m_radio = TRUE;
        }
        // The separator style is set from the id, the same test that CreateMenu uses to write a
        // separator.
        if (item->m_nID == 0)
            item->m_nStyle |= kButtonSeparator;
        m_subItems.AddTail(item);
    }
    return static_cast<int>(m_subItems.GetCount());
}

// Builds a new menu handle that the caller must destroy or hand on. nullptr means a plain command
// without a menu, or a failure.
HMENU CLxToolbarMenuButton::CreateMenu() const
{
    // An ordinary command with no sub-items has no menu. With id 0, id -1 or m_menuOnly an empty
    // menu is returned instead, so an empty sub-menu does not make the outer call fail.
    if (m_subItems.IsEmpty() && m_nID != 0 && m_nID != (UINT)-1 && !m_menuOnly)
        return nullptr;
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return nullptr;
    UINT defaultCommand = 0;
    for (POSITION pos = m_subItems.GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<const CLxToolbarButton*>(m_subItems.GetNext(pos));
        const auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, const_cast<CLxToolbarButton*>(item));
        UINT flags = 0;
        if (item->m_nStyle & kButtonMenuBreak)
            flags |= MF_MENUBREAK;
        if (item->m_nStyle & kButtonDisabled)
            flags |= MF_DISABLED;
        if (item->m_nStyle & kButtonChecked)
            flags |= MF_CHECKED;
        if (menuItem != nullptr && menuItem->m_radio)
            flags |= MFT_RADIOCHECK;
        if (menuItem != nullptr && menuItem->IsTearOff())
            flags |= 0x20;
        BOOL appended;
        if (item->m_nID == 0) {
            appended = ::AppendMenuW(menu, flags | MF_SEPARATOR, 0, nullptr);
        } else if (item->m_nID == (UINT)-1) {
            // An item with id -1 that is not a menu button has no way to build a sub-menu and ends
            // the whole conversion.
            HMENU sub = menuItem != nullptr ? menuItem->CreateMenu() : nullptr;
            CString text = item->m_strText;
            if (menuItem != nullptr && menuItem->m_tearOffId != 0)
                TearOffIdManager::EncodeIdInText(menuItem->m_tearOffId, text);
            // Once appended, the sub-menu belongs to the menu and is destroyed with it; if
            // appending fails it has to be destroyed separately.
            appended = sub != nullptr && ::AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text);
            if (!appended && sub != nullptr)
                ::DestroyMenu(sub);
        } else {
            appended = ::AppendMenuW(menu, flags | MF_STRING, item->m_nID, item->m_strText);
            if (menuItem != nullptr && menuItem->m_default)
                defaultCommand = item->m_nID;
        }
        // One failed entry gives up the whole menu, so a caller never gets part of one.
        if (!appended) {
            ::DestroyMenu(menu);
            return nullptr;
        }
    }
    // Set after the loop, when the entry exists in the menu. If several items are marked as
    // default, the last one counts.
    if (defaultCommand != 0)
        ::SetMenuDefaultItem(menu, defaultCommand, FALSE);
    return menu;
}

// Override to open another popup class. It must be a heap object; nullptr makes OpenPopupMenu give
// up.
CLxPopupMenu* CLxToolbarMenuButton::CreatePopupMenu()
{
    return new CLxPopupMenu;
}

// Returns the screen point where the popup opens and, through direction, the code given to
// SetParentButton: 3 beside the button, 4 for the same in a right-to-left popup, 1 for the
// remaining cases.
CPoint CLxToolbarMenuButton::PopupPoint(CWnd* parent, int& direction) const
{
    CRect rect = m_rect;
    parent->ClientToScreen(&rect);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (parent->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar))) {
        CRect barWindow;
        parent->GetWindowRect(&barWindow);
        const BOOL rtl = (parent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        direction = rtl ? 4 : 3;
        const int offset = look->GetSubmenuPopupOffset();
        // Measured from the edge of the whole popup bar, not of the entry, so sub-menus line up
        // whichever entry opens them.
        return rtl ? CPoint(barWindow.left - offset, rect.top - 2) : CPoint(barWindow.right + offset, rect.top - 2);
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, parent);
    const BOOL verticalMenuBar = parent->IsKindOf(RUNTIME_CLASS(CLxMenuBar)) && bar != nullptr && !bar->IsHorizontal();
    if (verticalMenuBar) {
        direction = 3;
        return CPoint(rect.right, rect.top);
    }
    direction = 1;
    if (m_sidePopup)
        return CPoint(rect.right - 1, rect.top);
    // A right-aligned popup ends at the button's right edge.
    if (m_popupMenu != nullptr && m_popupMenu->IsRightAligned())
        return CPoint(rect.right - 1, rect.bottom - 1);
    // Below the button and overlapping it by one pixel: (100,50)-(180,70) on the screen opens at
    // (100,69).
    return CPoint(rect.left, rect.bottom - 1);
}

// Opens the popup and returns TRUE if it is still attached at the end. An open popup, a missing
// parent window or a button with no menu gives FALSE; the null parent falls back to m_parent.
BOOL CLxToolbarMenuButton::OpenPopupMenu(CWnd* parent)
{
    if (m_popupMenu != nullptr)
        return FALSE;
    if (parent == nullptr)
        parent = m_parent;
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    HMENU menu = CreateMenu();
    // Without a handle the popup is still created if the button allows an empty menu.
    if (menu == nullptr && !AllowsEmptyMenu())
        return FALSE;
    CLxPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return FALSE;
    }
    // A bar whose menus keep its toolbar sizes hands that on to the popup's bar.
    auto* parentBar = DYNAMIC_DOWNCAST(CLxToolBar, parent);
    if (!m_downArrow && parentBar != nullptr && parentBar->MenuUsesToolbarSizes())
        popup->GetMenuBar()->SetMenuUsesToolbarSizes(TRUE);
    // The popup came with entries of its own, so the menu built from the sub-items is not needed
    // and is destroyed here.
    if (popup->GetMenuBar()->GetCount() > 0 && menu != nullptr) {
        ::DestroyMenu(menu);
        menu = nullptr;
    }
    // Must be set before PopupPoint, which asks the popup whether it is right-aligned.
    m_popupMenu = popup;
    int direction = 0;
    const CPoint point = PopupPoint(parent, direction);
    popup->SetParentButton(this, direction);
    if (!popup->CreatePopup(parent, point.x, point.y, menu, FALSE, FALSE)) {
        // A failed creation destroyed the window; the object went with it when it had one.
        m_popupMenu = nullptr;
        return FALSE;
    }
    OnAfterCreatePopupMenu();
    // The button's own message window comes first; otherwise a sub-menu takes over that of the
    // popup it opens from.
    CWnd* messageWnd = m_messageWnd;
    if (messageWnd == nullptr && parent->GetParent() != nullptr) {
        auto* parentMenu = DYNAMIC_DOWNCAST(CLxPopupMenu, parent->GetParent());
        if (parentMenu != nullptr)
            messageWnd = parentMenu->GetMessageWnd();
    }
    // The hook above may have led to the popup closing, in which case OnPopupMenuGone has cleared
    // the pointer.
    if (m_popupMenu != nullptr)
        m_popupMenu->SetMessageWnd(messageWnd);
    return m_popupMenu != nullptr;
}

// A late call from an earlier popup is ignored, so it cannot detach the one now open.
void CLxToolbarMenuButton::OnPopupMenuGone(CLxPopupMenu* menu)
{
    if (m_popupMenu != menu)
        return;
    m_popupMenu = nullptr;
    m_delayedClose = FALSE;
    InvalidateInParent();
}

void CLxToolbarMenuButton::InvalidateInParent()
{
    if (m_parent == nullptr || !::IsWindow(m_parent->GetSafeHwnd()))
        return;
    CRect rect = m_rect;
    const int depth = CLxVisualManager::GetInstance()->menuShadowDepth;
    // Repaints beyond the button by the shadow depth: depth 5 turns (10,0)-(60,20) into
    // (5,-5)-(65,25).
    rect.InflateRect(depth, depth);
    m_parent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// Toggles the popup: a first click opens it, a click while it is open closes it, and both answer
// TRUE. FALSE means that the click was not for the menu or that opening failed.
BOOL CLxToolbarMenuButton::OnClick(CWnd* parent, BOOL delayed)
{
    m_arrowClicked = FALSE;
    auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, parent);
    // An id of 0 or -1, or m_menuOnly, leaves a button that can do nothing but open its menu.
    const BOOL hasCommandPart = m_nID != 0 && m_nID != (UINT)-1 && !m_menuOnly;
    if (m_arrow && !delayed && popupBar == nullptr && parent != nullptr) {
        // Outside popup menus the whole of a menu-only button acts as the arrow; with a command
        // part, just the arrow rectangle opens the menu and the rest answers FALSE.
        if (!hasCommandPart) {
            m_arrowClicked = TRUE;
        } else {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            parent->ScreenToClient(&cursor);
            if (!m_arrowRect.PtInRect(cursor))
                return FALSE;
            m_arrowClicked = TRUE;
        }
    }
    if (HasSeparateArrow() && !delayed) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        if (parent != nullptr)
            parent->ScreenToClient(&cursor);
        if (m_splitArrowRect.PtInRect(cursor))
            return FALSE;
    }
    // A command without an arrow has no menu to open.
    if (hasCommandPart && !m_arrow && !m_arrowClicked)
        return FALSE;
    auto* menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, parent);
    if (m_popupMenu == nullptr) {
        // Inside a popup a delayed click starts the bar's timer instead of opening at once; in
        // customisation mode the menu opens directly.
        if (delayed && popupBar != nullptr && !CLxToolBar::CustomizeModeActive) {
            popupBar->StartPopupMenuTimer(this, 1);
        } else {
            if (menuBar != nullptr) {
                // A menu bar keeps one menu open at a time, so the other one is cancelled before
                // this one opens.
                CLxToolbarMenuButton* open = menuBar->GetDroppedDownMenu();
                if (open != nullptr && open != this)
                    open->OnCancelMode();
            }
            if (!OpenPopupMenu(parent))
                return FALSE;
        }
        if (menuBar != nullptr)
            menuBar->SetHighlightedButton(this);
    } else {
        if (::IsWindow(m_popupMenu->GetSafeHwnd())) {
            // Set before the window is destroyed, so that this popup does not take its parent menu
            // along.
            m_popupMenu->SetCloseParentOnDestroy(FALSE);
            m_popupMenu->DestroyWindow();
        }
        m_popupMenu = nullptr;
        if (menuBar != nullptr)
            menuBar->SetHighlightedButton(nullptr);
    }
    InvalidateInParent();
    return TRUE;
}

// Closes the popup without closing the parent menu, then repaints the button at once so that it
// does not stay drawn as pressed.
void CLxToolbarMenuButton::OnCancelMode()
{
    CLxPopupMenu* popup = m_popupMenu;
    if (popup != nullptr && ::IsWindow(popup->GetSafeHwnd())) {
        // Such a popup stays attached: returning here leaves m_popupMenu and m_delayedClose as
        // they are.
        if (popup->StaysOpenOnAppDeactivate())
            return;
        popup->CloseAllSubMenus();
        popup->UpdateParentButtonMenu();
        popup->SetCloseParentOnDestroy(FALSE);
        popup->CloseMenu(FALSE);
    }
    m_popupMenu = nullptr;
    InvalidateInParent();
    if (m_parent != nullptr && ::IsWindow(m_parent->GetSafeHwnd()))
        m_parent->UpdateWindow();
    m_delayedClose = FALSE;
}
