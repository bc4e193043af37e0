// CLxPopupMenuBar: items imported from and exported to menu handles, the menu size and the item layout.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenuBar.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuText.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CLxPopupMenuBar, CLxToolBar)

int CLxPopupMenuBar::MenuShowDelay = -1;
int CLxPopupMenuBar::LastCommandIndex = -1;

namespace {

// In pixels. CalcDynamicSize adds it up and PlaceItems lays it out, so both must use the same
// value or the menu's height will not fit its rows.
constexpr int kMenuSeparatorHeight = 8;
// The tooltip kind of tool bars (their items' tips).
constexpr UINT kItemTipKind = 2;

BOOL IsSeparatorItem(const CLxToolbarButton& button)
{
    return (button.m_nStyle & kButtonSeparator) != 0;
}

} // namespace

CLxPopupMenuBar::CLxPopupMenuBar()
{
    m_menuMode = TRUE;
    m_checkDockManager = FALSE;
    m_topBorder = 0;
    m_bottomBorder = 0;
}

CLxPopupMenuBar::~CLxPopupMenuBar()
{
    // A bar whose window went without WM_DESTROY must not stay in the list of all bars.
    POSITION pos = AllToolBars.Find(this);
    if (pos != nullptr)
        AllToolBars.RemoveAt(pos);
}

// Null when the parent window is not a popup menu, so callers have to test the result.
CLxPopupMenu* CLxPopupMenuBar::GetPopupMenu() const
{
    return DYNAMIC_DOWNCAST(CLxPopupMenu, GetParent());
}

// Three cases: without a source bar the common menu image size counts, a locked source bar gives
// its own locked size, and an unlocked one gives 0 by 0.
CSize CLxPopupMenuBar::GetSourceImageSize() const
{
    if (m_sourceToolBar == nullptr)
        return CLxToolBar::GetMenuImageSize();
    return m_sourceToolBar->IsLocked() ? m_sourceToolBar->GetLockedImageSize() : CSize(0, 0);
}

CSize CLxPopupMenuBar::GetMenuImageSizeOfBar() const
{
    if (m_locked)
        return g_globalUtils.ScaleSizeByDPI(GetImageSize());
    return CLxToolBar::GetMenuImageSize();
}

// The override can only raise the height. It is positive just between SelectMenuFont and the reset
// to -1 at the end of measuring or layout; outside that span the tool bar's height applies.
int CLxPopupMenuBar::GetRowHeight() const
{
    const int height = CLxToolBar::GetRowHeight();
    return m_rowHeightOverride > 0 ? std::max(height, m_rowHeightOverride) : height;
}

// Leaves its font selected in the device context, so callers bracket it with SaveDC and RestoreDC.
// With a menu font it also sets m_rowHeightOverride, which they have to put back to -1 afterwards.
void CLxPopupMenuBar::SelectMenuFont(CDC& dc)
{
    CFont* menuFont = GetPopupMenu() != nullptr ? GetPopupMenu()->GetMenuFont() : nullptr;
    if (menuFont == nullptr) {
        SelectBarFont(&dc);
        return;
    }
    dc.SelectObject(menuFont);
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    // Taller fonts get more air: a text height of 16 makes a row of 21, a height of 14 makes one
    // of 16.
    m_rowHeightOverride = metrics.tmHeight + (metrics.tmHeight >= 15 ? 5 : 2);
}

int CLxPopupMenuBar::GetGutterWidth() const
{
    if (m_noImageColumn)
        return 0;
    const int m = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    const int w = GetMenuImageSizeOfBar().cx;
    // Kind 0 lists two images per item (the add-or-remove-buttons list).
    const CLxPopupMenu* menu = GetPopupMenu();
    // With a margin of 2 and images 16 wide, kind 0 gives 4 * 2 + 2 * 16 + 4 = 44, and the other
    // kinds give 16 + 2 * 2 + 2 = 22.
    if (menu != nullptr && menu->GetGutterKind() == 0)
        return 4 * m + 2 * w + 4;
    return w + 2 * m + 2;
}

void CLxPopupMenuBar::SetPaletteMode(BOOL on, int rows)
{
    m_paletteMode = on;
    m_noImageColumn = on;
    // At least 1, because ImportFromMenu divides the item count by it.
    m_paletteRows = std::max(rows, 1);
}

// Decides whether an imported item is left out, and records the effect on the menu as it does so.
// Command 0 and the -1 that stands for a sub-menu are kept, whatever the usage counts say.
BOOL CLxPopupMenuBar::ItemIsHidden(UINT command, const CString& text, BOOL filter)
{
    if (!filter || command == 0 || command == (UINT)-1 || !CLxToolBar::IsCommandRarelyUsed(command))
        return FALSE;
    // A command the library never shows is left out without making the menu shortened: showing all would not
    // bring it, and its access key does not run it.
    if (CLxToolBar::NonPermittedCommands.Find(command) != nullptr)
        return TRUE;
    m_allItemsShown = FALSE;
    const UINT key = LxAccessKeyOf(text);
    // Remembers which command the key belonged to, although the item gets no button. If two hidden
    // items share a key, the later one replaces the earlier.
    if (key != 0)
        m_hiddenAccessKeys.SetAt(key, command);
    return TRUE;
}

// Turns one menu entry into a button, or drops it. previousSeparator carries over from call to
// call, so entries must be added in menu order.
void CLxPopupMenuBar::AddImportedItem(HMENU menu, int position, BOOL& previousSeparator, BOOL showAll,
                                      int perColumn)
{
    CString text = LxMenuItemText(menu, position);
    const UINT state = ::GetMenuState(menu, position, MF_BYPOSITION);
    MENUITEMINFOW info = {sizeof(info), MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA};
    ::GetMenuItemInfoW(menu, position, TRUE, &info);
    const int count = ::GetMenuItemCount(menu);
    if (info.fType & MFT_SEPARATOR) {
        // Drops a separator that would lead the menu, end it or follow another one. Palettes take
        // none at all.
        if (previousSeparator || GetCount() == 0 || position == count - 1 || m_paletteMode)
            return;
        InsertSeparator();
        previousSeparator = TRUE;
        return;
    }
    UINT command = info.wID;
    UINT tearOff = 0;
    if (info.hSubMenu != nullptr) {
        // Sub-menus have no command of their own here; -1 marks them, and ItemIsHidden relies on
        // it to keep them.
        command = (UINT)-1;
        if (TearOffIdManager::Instance != nullptr)
            tearOff = TearOffIdManager::ParseIdFromText(text);
    }
    // Rare commands are hidden only if all of this holds: the caller did not ask for everything,
    // the feature is on, full menus are not forced, and enough usage has been counted to judge by.
    const BOOL filter = !showAll && CLxMenuBar::RecentlyUsedMenus && !CLxMenuBar::ShowAllCommands
                        && CCmdUsageCount::Instance.HasEnoughInformation();
    // Returns without clearing previousSeparator, so separators on both sides of a hidden group
    // collapse into one: Cut, separator, hidden item, separator, Paste shows a single separator.
    if (ItemIsHidden(command, text, filter))
        return;
    CLxToolbarButton* item = nullptr;
    if (m_paletteMode) {
        item = new CLxToolbarButton(command, GetCommandManager()->GetCmdImage(command, FALSE), text);
        // Ends a palette row: with 3 items per row, positions 2, 5 and 8 wrap. The test on
        // position keeps the first item from wrapping when a row holds one item.
        if ((position + 1) % perColumn == 0 && position > 0)
            item->m_wrap = TRUE;
    } else {
        auto* menuItem = new CLxToolbarMenuButton(command, info.hSubMenu, -1, text);
        const int userImage = GetCommandManager()->GetCmdImage(command, TRUE);
        // The command manager keeps one kind of image per command: a user image is the command's only one.
        if (userImage >= 0 && GetCommandManager()->GetCmdImage(command, FALSE) < 0) {
            menuItem->m_userImage = TRUE;
            menuItem->SetImage(userImage);
        }
        menuItem->m_showText = TRUE;
        menuItem->SetTearOffId(tearOff);
        // A radio mark needs both the radio type and the checked state; an unchecked radio item
        // looks like any other item until it is checked.
        if (state & MF_CHECKED && (info.fType & MFT_RADIOCHECK))
            menuItem->m_radio = TRUE;
        item = menuItem;
    }
    item->m_showImage = item->GetImage() >= 0;
    item->m_tag = info.dwItemData;
    // A user tool's command stays usable whatever the menu handle says.
    if ((state & (MF_DISABLED | MF_GRAYED)) && !LxCustomizeDialogServices().IsUserToolCommand(command))
        item->m_nStyle |= kButtonDisabled;
    if (state & MF_CHECKED)
        item->m_nStyle |= kButtonChecked;
    if (state & MF_MENUBREAK)
        item->m_nStyle |= kButtonMenuBreak;
    // A negative index means the bar did not take the item, so it is still owned here and has to
    // be deleted.
    if (InsertButton(item) < 0)
        delete item;
    else
        previousSeparator = FALSE;
}

// Rebuilds the bar from a menu handle. The old buttons go first, so a null or invalid handle
// returns FALSE and leaves the bar empty. Otherwise the owner gets to update the menu, then the
// entries are added and the default item is marked.
BOOL CLxPopupMenuBar::ImportFromMenu(HMENU menu, BOOL showAll)
{
    RemoveAllButtons();
    m_allItemsShown = TRUE;
    m_hiddenAccessKeys.RemoveAll();
    if (menu == nullptr || !::IsMenu(menu))
        return FALSE;
    CLxPopupMenu* popup = GetPopupMenu();
    CWnd* target = popup != nullptr ? popup->GetFrameInCharge() : GetCommandTarget();
    // A menu chain opened without a parent has only itself as its top frame: the main window updates it then.
    if (target == nullptr || target->IsKindOf(RUNTIME_CLASS(CLxPopupMenu)))
        target = AfxGetMainWnd();
    // A message window set on the popup takes precedence over the frame and the main window chosen
    // above.
    if (popup != nullptr && popup->GetMessageWnd() != nullptr)
        target = popup->GetMessageWnd();
    int parentIndex = 0;
    if (popup != nullptr && popup->GetParentButton() != nullptr) {
        auto* parentBar = DYNAMIC_DOWNCAST(CLxToolBar, popup->GetParentButton()->GetParentWnd());
        // ButtonToIndex can give a negative value for a button it does not find; the message then
        // carries position 0.
        if (parentBar != nullptr)
            parentIndex = std::max(parentBar->ButtonToIndex(popup->GetParentButton()), 0);
    }
    // In context-help mode a sub-menu lists every item, so that help can be asked for any of them.
    if (CLxToolBar::MouseHook != nullptr && popup != nullptr && popup->GetParentPopupMenu() != nullptr)
        showAll = TRUE;
    // Sent before the entries are counted, because handlers of WM_INITMENUPOPUP may add, remove,
    // check or grey them. The low word of lParam is the position of the parent item; the zero high
    // word says this is not the window menu.
    if (target != nullptr && ::IsWindow(target->GetSafeHwnd()))
        target->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(parentIndex, 0));
    const int count = ::GetMenuItemCount(menu);
    // Items per palette row, rounded to the nearest whole number and at least 1: 10 items in 4
    // rows give (10 + 2) / 4 = 3.
    const int perColumn = std::max(1, (count + m_paletteRows / 2) / std::max(m_paletteRows, 1));
    BOOL previousSeparator = FALSE;
    for (int i = 0; i < count; ++i)
        AddImportedItem(menu, i, previousSeparator, showAll, perColumn);
    m_defaultCommand = ::GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
    // Windows reports "no default item" as -1, while this class uses 0 for it.
    if (m_defaultCommand == (UINT)-1)
        m_defaultCommand = 0;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetAllButtons().GetNext(pos));
        if (item != nullptr)
            item->m_default = m_defaultCommand != 0 && item->m_nID == m_defaultCommand;
    }
    return TRUE;
}

// The caller owns the returned handle and has to destroy it; sub-menus attached to it are
// destroyed along with it. Buttons that are neither separators nor menu buttons are left out.
HMENU CLxPopupMenuBar::ExportToMenu() const
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return nullptr;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        if (IsSeparatorItem(*button)) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, button);
        if (item == nullptr)
            continue;
        HMENU sub = item->CreateMenu();
        if (sub != nullptr) {
            CString text = item->m_strText;
            // The tear-off id travels inside the item text, where AddImportedItem finds it again
            // with ParseIdFromText.
            if (item->GetTearOffId() != 0)
                TearOffIdManager::EncodeIdInText(item->GetTearOffId(), text);
            const UINT flags = MF_POPUP | ((item->m_nStyle & kButtonMenuBreak) ? MF_MENUBREAK : 0);
            // Only a successful append hands the sub-menu over to the new menu; otherwise it has
            // to be destroyed here or its handle would leak.
            if (!::AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(sub), text))
                ::DestroyMenu(sub);
            continue;
        }
        ::AppendMenuW(menu, MF_STRING, item->m_nID, item->m_strText);
    }
    if (m_defaultCommand != 0)
        ::SetMenuDefaultItem(menu, m_defaultCommand, FALSE);
    return menu;
}

// Separators are exempt because their id is not a command to look up. Measuring and layout both
// ask this, so they leave out the same items.
BOOL CLxPopupMenuBar::IsNeverShown(const CLxToolbarButton& item)
{
    return !IsSeparatorItem(item) && CLxToolBar::NonPermittedCommands.Find(item.m_nID) != nullptr;
}

BOOL CLxPopupMenuBar::AllItemsNeverShown() const
{
    // With no forbidden commands the answer is known without walking the buttons.
    if (CLxToolBar::NonPermittedCommands.IsEmpty())
        return FALSE;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        if (CLxToolBar::NonPermittedCommands.Find(
                static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos))->m_nID) == nullptr)
            return FALSE;
    }
    return TRUE;
}

// Measures the menu and fills m_columnEdges, which PlaceItems needs to lay out the columns, so
// measuring has to come before layout. Palettes use the tool bar's own measuring instead.
CSize CLxPopupMenuBar::CalcDynamicSize(BOOL vertical)
{
    if (m_paletteMode)
        return CLxToolBar::CalcDynamicSize(vertical);
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    SelectMenuFont(dc);
    const int textHeight = m_rowHeightOverride > 0 ? m_rowHeightOverride : g_globalUiData.textHeight;
    if (GetCount() == 0 || AllItemsNeverShown()) {
        dc.RestoreDC(saved);
        m_rowHeightOverride = -1;
        return GetEmptyMenuSize();
    }
    m_columnEdges.clear();
    const CSize imageSize = GetMenuImageSizeOfBar();
    // The minimum cell offered to each item: room for the image plus 2 pixels, and no lower than a
    // line of text. PlaceItems builds the same value so that heights agree.
    const CSize defaultSize(imageSize.cx + 2, std::max<int>(textHeight, imageSize.cy + 2));
    CSize total(0, 0);
    int columnWidth = 0;
    int columnHeight = 0;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        // The layout gives these items no row: measured, they would leave blank rows at the menu's end and widen
        // it for a text nobody sees.
        if (IsNeverShown(*item))
            continue;
        auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, item);
        CFont* old = nullptr;
        // The default item is measured in bold, since bold text is wider and could otherwise be
        // cut off.
        if (menuItem != nullptr && menuItem->m_default)
            old = dc.SelectObject(&g_globalUiData.boldFont);
        CSize size = item->ComputeSize(&dc, defaultSize, TRUE);
        if (old != nullptr)
            dc.SelectObject(old);
        // A break on the first item closes no column: the layout keeps that item in the first column, which the
        // edge of an empty column would cut to one pixel.
        if ((item->m_nStyle & kButtonMenuBreak) && !CLxToolBar::CustomizeModeActive && columnHeight > 0) {
            total.cy = std::max<int>(total.cy, columnHeight);
            total.cx += columnWidth + 1;
            m_columnEdges.push_back(total.cx);
            columnWidth = 0;
            columnHeight = 0;
        }
        const int rowHeight = IsSeparatorItem(*item) ? kMenuSeparatorHeight : size.cy;
        if (!IsSeparatorItem(*item)) {
            // A tab separates the label from its shortcut text; the extra 10 pixels keep the two
            // apart.
            if (item->m_strText.Find(L'\t') > 0)
                size.cx += 10;
            // Records whether the text fits: with a maximum width of 200, an item 199 wide exceeds
            // 198 and is marked as cut.
            item->m_wholeText = !(m_maxWidth > 0 && size.cx > m_maxWidth - 2);
            columnWidth = std::max<int>(columnWidth, size.cx);
        }
        columnHeight += rowHeight;
    }
    // The 2 extra pixels leave one above the first row, where PlaceItems starts, and one below the
    // last.
    total.cy = std::max<int>(total.cy, columnHeight) + 2;
    total.cx += columnWidth + 2;
    if (m_maxWidth > 0)
        total.cx = std::min<int>(total.cx, m_maxWidth);
    // Applied after the maximum, so the minimum wins if they conflict: limits of 200 and 250 give
    // 250.
    if (m_minWidth > 0)
        total.cx = std::max<int>(total.cx, m_minWidth);
    // The last edge is taken after the limits, so the items of the last column reach the final
    // width of the menu.
    m_columnEdges.push_back(total.cx);
    dc.RestoreDC(saved);
    m_rowHeightOverride = -1;
    m_measuredSize = total;
    return total;
}

// Lays the items out again and then refreshes what depends on their rectangles. Nothing happens
// without a window or while the layout is locked.
void CLxPopupMenuBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr || m_layoutLock)
        return;
    if (m_paletteMode) {
        CLxToolBar::AdjustLocations();
        return;
    }
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    SelectMenuFont(dc);
    PlaceItems(dc);
    dc.RestoreDC(saved);
    m_rowHeightOverride = -1;
    RebuildAccessKeys();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Has to follow PlaceItems, since the hit test reads the rectangles just set.
    if (HitTestItem(cursor) >= 0)
        m_releaseAccepted = FALSE;
    UpdateToolTips();
}

// Walks the items in order, stacking them downwards and moving right at each column break. It
// expects the menu font to be selected already and the edges to come from CalcDynamicSize.
void CLxPopupMenuBar::PlaceItems(CDC& dc)
{
    // Worked out on the first layout only and kept for the life of the bar.
    if (!m_separatorMarginsReady) {
        m_separatorLeft = g_globalUtils.ScaleByDPI(CLxToolBar::GetMenuImageSize().cx / 2 + 3);
        m_separatorRight = MenuGlyphImages::GetImageSize().cx;
        m_separatorMarginsReady = TRUE;
    }
    CRect client;
    GetClientRect(client);
    const CSize imageSize = GetMenuImageSizeOfBar();
    const int textHeight = m_rowHeightOverride > 0 ? m_rowHeightOverride : g_globalUiData.textHeight;
    const CSize defaultSize(imageSize.cx + 2, std::max<int>(textHeight, imageSize.cy + 2));
    const CLxPopupMenu* menu = GetPopupMenu();
    const int rowHeight = m_listMode && menu != nullptr ? menu->GetRowHeight() : GetRowHeight();
    // Scrolling shifts all rows up: with rows of 20 and a first visible row of 3, layout starts at
    // 1 - 60 = -59, putting three rows above the client area.
    const int top = client.top + 1 - m_firstVisibleRow * rowHeight;
    int y = top;
    int x = client.left;
    size_t column = 0;
    // Customize mode ignores column breaks, as measuring does, and runs the items in one column
    // across the whole client width.
    const BOOL useEdges = !CLxToolBar::CustomizeModeActive && !m_columnEdges.empty();
    int columnEnd = useEdges ? client.left + m_columnEdges[0] : client.right;
    BOOL firstInColumn = TRUE;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        if (IsNeverShown(*item)) {
            item->m_visible = FALSE;
            continue;
        }
        // The bound on column keeps the index inside m_columnEdges if there are more breaks now
        // than when the menu was measured. With edges 101 and 183, the second column runs from 102
        // to 183.
        if ((item->m_nStyle & kButtonMenuBreak) && !firstInColumn && useEdges && column + 1 < m_columnEdges.size()) {
            y = top;
            x = client.left + m_columnEdges[column] + 1;
            ++column;
            columnEnd = client.left + m_columnEdges[column];
        }
        CRect rect;
        if (IsSeparatorItem(*item)) {
            // Ends at its own column's edge: the edges count from the client's left, so x plus an edge would run a
            // separator of a later column past its column into the next one or the menu's border.
            rect.SetRect(x + m_separatorLeft, y, columnEnd - m_separatorRight, y + kMenuSeparatorHeight);
        } else {
            const int height = item->ComputeSize(&dc, defaultSize, TRUE).cy;
            rect.SetRect(x, y, columnEnd, y + height);
        }
        // Items that stay in place are not told of a move.
        if (item->m_rect != rect) {
            item->SetRect(rect);
            item->OnPositionChanged();
        }
        y += rect.Height();
        firstInColumn = FALSE;
    }
}

void CLxPopupMenuBar::AdjustLayout()
{
    AdjustLocations();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    CLxPopupMenu* menu = GetPopupMenu();
    // In customize mode items can be added or removed while the menu is open, so the menu window
    // is laid out again too.
    if (CLxToolBar::CustomizeModeActive && menu != nullptr)
        menu->RecalcLayout(FALSE);
}

void CLxPopupMenuBar::AdjustSizeImmediate()
{
    AdjustLayout();
    // RDW_UPDATENOW paints before the call returns instead of waiting for the next paint message.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The index counts separators and hidden items as well, though neither can be hit, so it can be
// passed straight to GetButton. Returns -1 when nothing is hit.
int CLxPopupMenuBar::HitTestItem(CPoint clientPoint) const
{
    int index = 0;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr; ++index) {
        auto* item = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        if (!IsSeparatorItem(*item) && item->IsVisible() && item->m_rect.PtInRect(clientPoint))
            return index;
    }
    return -1;
}

CLxToolbarMenuButton* CLxPopupMenuBar::GetDroppedDownItem() const
{
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetAllButtons().GetNext(pos));
        if (item != nullptr && item->IsDroppedDown())
            return item;
    }
    return nullptr;
}

// Paints one background behind each run of neighbouring rarely used items rather than one per
// item. It is skipped for palettes, in customize mode and for menus that no button opened.
void CLxPopupMenuBar::OnFillBackground(CDC* pDC)
{
    CLxPopupMenu* menu = GetPopupMenu();
    if (!CLxMenuBar::RecentlyUsedMenus || CLxToolBar::CustomizeModeActive || m_paletteMode || menu == nullptr
        || menu->GetParentButton() == nullptr)
        return;
    CRect run;
    BOOL inRun = FALSE;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        const BOOL rare = !IsSeparatorItem(*item) && CLxToolBar::IsCommandRarelyUsed(item->m_nID);
        if (rare) {
            if (!inRun)
                run = item->m_rect;
            run.bottom = item->m_rect.bottom;
            inRun = TRUE;
        } else if (inRun && !IsSeparatorItem(*item)) {
            // Stretches the run down to the ordinary item that ends it, which covers a separator
            // lying in between.
            run.bottom = item->m_rect.top;
            CLxVisualManager::GetInstance()->DrawRarelyUsedMenuItemsBackground(pDC, run);
            inRun = FALSE;
        }
    }
    // A run that reaches the last item has no ordinary item after it to trigger the drawing.
    if (inRun)
        CLxVisualManager::GetInstance()->DrawRarelyUsedMenuItemsBackground(pDC, run);
}

void CLxPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL)
{
    CLxVisualManager::GetInstance()->DrawSeparator(pDC, this, rect, FALSE);
}

// Climbs from a sub-menu to the root menu and asks the tool bar that opened it first. The base
// class lookup serves as fallback, also for menus opened without a tool bar.
BOOL CLxPopupMenuBar::LoadDefaultButtonText(CLxToolbarButton& button)
{
    CLxPopupMenu* menu = GetPopupMenu();
    CLxPopupMenu* root = menu;
    while (root != nullptr && root->GetParentPopupMenu() != nullptr)
        root = root->GetParentPopupMenu();
    CLxToolBar* bar = root != nullptr ? root->GetParentToolBar() : nullptr;
    if (bar != nullptr && bar->LoadDefaultButtonText(button))
        return TRUE;
    return CLxToolBar::LoadDefaultButtonText(button);
}

void CLxPopupMenuBar::RebuildAccessKeys()
{
    m_accessKeys.RemoveAll();
    int index = 0;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr; ++index) {
        auto* item = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        const UINT key = LxAccessKeyOf(item->m_strText);
        int existing = -1;
        // The first item with a given key keeps it: if items 2 and 5 share a key, it leads to 2.
        // The index counts all buttons, as in HitTestItem.
        if (key != 0 && !m_accessKeys.Lookup(key, existing))
            m_accessKeys.SetAt(key, index);
    }
}

// Answers the tooltip control's question about a point. With no info structure only the command is
// wanted; otherwise the item supplies its text, to which the command's description is added.
INT_PTR CLxPopupMenuBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    if (m_paletteMode)
        return CLxToolBar::OnToolHitTest(point, info);
    const int index = HitTestItem(point);
    CLxToolbarButton* item = GetButton(index);
    if (item == nullptr)
        return -1;
    const UINT command = item->m_nID;
    if (info == nullptr)
        return static_cast<INT_PTR>(command);
    info->uId = command;
    info->rect = item->m_rect;
    info->hwnd = m_hWnd;
    // LPSTR_TEXTCALLBACK is a marker value, not a string, so it must be ruled out before the text
    // is copied and freed below.
    if (!item->OnToolHitTest(this, info) || info->lpszText == nullptr || info->lpszText == LPSTR_TEXTCALLBACK)
        return static_cast<INT_PTR>(command);
    const CString text = info->lpszText;
    // The item's text was allocated with malloc and is owned here. It is copied first, then freed
    // and cleared, because SetToolTipText fills the structure afresh.
    free(info->lpszText);
    info->lpszText = nullptr;
    CString description;
    // The tool bar's lookup asks the popup menu window, whose message strings are the frame's own resource
    // strings; no bar or frame here gives other strings, so the root bar is not asked first.
    const_cast<CLxPopupMenuBar*>(this)->GetCommandMessageString(command, description);
    SetToolTipText(info, GetToolTip(), kItemTipKind, text, description);
    return index;
}

// A menu with its own message window answers with the menu itself, not with that window; otherwise
// the tool bar's usual receiver is used.
CWnd* CLxPopupMenuBar::GetCommandTarget() const
{
    CLxPopupMenu* menu = GetPopupMenu();
    if (menu != nullptr && menu->GetMessageWnd() != nullptr)
        return menu;
    return GetCommandReceiver();
}
