// CLxMenuBar: building the titles from menus, the menu hash on menu switches, sizes and layout.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuBar.h"

#include "uilib/toolbars/MenuText.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/HelpComboBoxButton.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"

#include <algorithm>

// Fills a tool bar with one button for each top-level item of a menu and lays the buttons out as
// the frame's menu. CreateFromMenu is the hub: it stores the leaving menu's buttons in the menu
// hash, then loads the new menu's list from there or builds it through AddTitle. Buttons of a
// maximised child are taken off before that exchange and put back after it. CalcLayout refreshes
// cached facts, such as the combo box height, which the row and column sizes read. The hit tests
// and key lookups turn points, keys and open menus into button indexes for the input handlers.
IMPLEMENT_DYNCREATE(CLxMenuBar, CLxToolBar)

BOOL CLxMenuBar::ShowAllCommands = FALSE;
// While this is on, a double click on a title can open its menu with all commands shown.
BOOL CLxMenuBar::RecentlyUsedMenus = TRUE;
BOOL CLxMenuBar::ShowAllMenusAfterDelay = TRUE;
BOOL CLxMenuBar::MenuShadows = TRUE;

CLxMenuBar::CLxMenuBar()
{
    // CreateMenuButton makes the sub-menu titles from this class, so another class has to be set
    // before a menu is loaded.
    m_menuButtonClass = RUNTIME_CLASS(CLxToolbarMenuButton);
    // An exclusive row is what makes CalcLayout stretch the bar; on a shared row the plain tool
    // bar layout applies.
    SetExclusiveRow(TRUE);
}

CLxMenuBar::~CLxMenuBar()
{
    // The menus stay with whoever gave them (the frame, a document template): the bar only forgets its list.
    if (m_menuHandle != nullptr)
        CLxMenuHash::Instance.RemoveMenu(m_menuHandle);
    m_menuHandle = nullptr;
}

BOOL CLxMenuBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    // Going through CreateBarEx matters, because that is where the parent frame is recorded.
    return CreateBarEx(parent, 0x0800, style, CRect(1, 1, 1, 1), id);
}

BOOL CLxMenuBar::CreateBarEx(CWnd* parent, DWORD controlStyle, DWORD style, CRect borders, UINT id)
{
    // Set before the window exists: OnCreate runs inside the base call and already hands this
    // frame to the frame services.
    m_parentFrame = parent;
    return CLxToolBar::CreateBarEx(parent, controlStyle, style, borders, id);
}

// Switches the bar to another menu. With force the hash is not read and the titles are built from
// the menu again, even for the menu already shown.
void CLxMenuBar::CreateFromMenu(HMENU menu, BOOL isDefault, BOOL force)
{
    // Moving the focus away runs OnKillFocus, which ends menu mode and its highlight when no menu
    // is open, before the titles they refer to are replaced.
    if (GetSafeHwnd() != nullptr && ::GetFocus() == GetSafeHwnd() && m_parentFrame != nullptr)
        m_parentFrame->SetFocus();
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_parentFrame);
    // A null menu on a bar that has none also ends here, unless forced or customising.
    if (menu == m_menuHandle && !CLxToolBar::CustomizeModeActive && !force) {
        // The child's buttons are put back for the frame's active child, and placed: new buttons have no place yet.
        if (m_maximizeMode) {
            SetMaximizeMode(FALSE, nullptr, FALSE);
            SetMaximizeMode(TRUE, mdiFrame != nullptr ? mdiFrame->MDIGetActive() : nullptr, TRUE);
        }
        RecalcFixedSizeIfShared();
        return;
    }
    if (TearOffIdManager::Instance != nullptr && m_menuHandle != nullptr)
        TearOffIdManager::Instance->ReleaseMenuIds(m_menuHandle);
    // Kept in a local because the next call clears the mode, and the end of the method needs to
    // know whether to restore it.
    const BOOL wasMaximized = m_maximizeMode;
    // The menu hash keeps a menu's own buttons only.
    SetMaximizeMode(FALSE, nullptr, FALSE);
    // Has to run before the handle changes, since the list is stored under the menu it belongs to.
    if (m_menuHandle != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(m_menuHandle, this);
    m_menuHandle = menu;
    if (isDefault)
        m_defaultMenuHandle = menu;
    // Read before the load and set again after it, so the bar keeps its present alignment whatever
    // the stored list brings.
    const DWORD alignment = GetCurrentAlignment();
    if (!force && CLxMenuHash::Instance.LoadMenuBar(menu, this)) {
        SetCurrentAlignment(alignment);
    } else {
        if (menu == nullptr || !::IsMenu(menu))
            return;
        // Comes before the titles are added, because AddTitle reads each tear-off id out of the
        // item text.
        if (TearOffIdManager::Instance != nullptr)
            TearOffIdManager::Instance->SetupTearOffMenus(menu);
        RemoveAllButtons();
        const int count = ::GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i)
            AddTitle(menu, i);
        // A list taken from the hash skips this call; CalcLayout adds a combo box that is still
        // lacking.
        AddHelpComboBox();
    }
    // Put back only now that the list is complete, as the child's buttons go around the menu's
    // own.
    if (wasMaximized && mdiFrame != nullptr)
        SetMaximizeMode(TRUE, mdiFrame->MDIGetActive(), TRUE);
    if (GetSafeHwnd() != nullptr)
        AdjustLayout();
    // The map holds button pointers, so after a change of list it must be filled again or a key
    // would find a button no longer on the bar.
    RebuildAccessKeys();
    RecalcFixedSizeIfShared();
}

void CLxMenuBar::AddTitle(HMENU menu, int position)
{
    // Windows gives 0 for a separator and -1 for an item that opens a sub-menu; other values are
    // commands.
    const UINT id = ::GetMenuItemID(menu, position);
    CString text = LxMenuItemText(menu, position);
    if (id == 0) {
        InsertSeparator(-1);
        return;
    }
    if (id == (UINT)-1) {
        const UINT tearOff = TearOffIdManager::Instance != nullptr ? TearOffIdManager::ParseIdFromText(text) : 0;
        CLxToolbarMenuButton* button = CreateMenuButton();
        button->Initialize(0, ::GetSubMenu(menu, position), -1, text);
        button->m_showText = TRUE;
        button->m_showImage = FALSE;
        button->SetTearOffId(tearOff);
        InsertButtonCopy(*button, -1);
        // The bar holds its own copy, so the button made here is deleted.
        delete button;
        return;
    }
    CLxToolbarButton button(id, -1, text, FALSE, FALSE);
    button.m_showText = TRUE;
    button.m_showImage = FALSE;
    InsertButtonCopy(button, -1);
}

CLxToolbarMenuButton* CLxMenuBar::CreateMenuButton() const
{
    // A class that is no menu button or cannot be made dynamically leaves the sub-menu to the plain menu button.
    CObject* made = nullptr;
    // The test also accepts the menu button class itself. CreateObject answers null for a class
    // without dynamic creation, which leads to the fallback below.
    if (m_menuButtonClass != nullptr && m_menuButtonClass->IsDerivedFrom(RUNTIME_CLASS(CLxToolbarMenuButton)))
        made = m_menuButtonClass->CreateObject();
    if (made == nullptr)
        made = RUNTIME_CLASS(CLxToolbarMenuButton)->CreateObject();
    return static_cast<CLxToolbarMenuButton*>(made);
}

// A bar alone in its row takes its size from the row in CalcLayout; one that shares a row needs
// its fixed size worked out again when its titles change.
void CLxMenuBar::RecalcFixedSizeIfShared()
{
    if (!IsExclusiveRow() && GetSafeHwnd() != nullptr)
        RecalcFixedSize(TRUE);
}

void CLxMenuBar::SetHelpComboBox(UINT id, int width, LPCTSTR prompt)
{
    // The type check spares a plain menu title with the same command. If the id is then set again,
    // AddHelpComboBox finds that title and adds no combo box.
    if (m_helpComboId != 0) {
        const int index = CommandToIndex(m_helpComboId);
        if (index >= 0 && DYNAMIC_DOWNCAST(CLxHelpComboBoxButton, GetButton(index)) != nullptr)
            RemoveButton(index);
    }
    m_helpComboId = id;
    m_helpComboWidth = width;
    // The height belongs to the box just replaced, so it must not carry over to the new one.
    m_placedHelpComboHeight = 0;
    m_helpComboPrompt = prompt != nullptr ? prompt : L"";
    AddHelpComboBox();
    if (GetSafeHwnd() != nullptr)
        AdjustLayout();
}

void CLxMenuBar::AddHelpComboBox()
{
    if (m_helpComboId == 0 || CommandToIndex(m_helpComboId) >= 0)
        return;
    // Before the caption and customise buttons, not after them: those are placed as the last buttons of the bar,
    // and a combo box behind them would be placed as one of them.
    const int end = RegularButtonsEnd();
    // With 10 buttons, 3 of them caption buttons and 1 the customise button, the end is 6 and the
    // box goes in at index 6. With nothing behind the menu's own buttons, -1 appends it.
    InsertButtonCopy(CLxHelpComboBoxButton(m_helpComboId, m_helpComboWidth, m_helpComboPrompt),
                     end >= GetCount() ? -1 : std::max(end, 0));
}

int CLxMenuBar::RegularButtonsEnd() const
{
    // The caption count is subtracted only in maximise mode. The result can serve as an insert
    // position, and the last regular button is one before it.
    return GetCount() - (m_maximizeMode ? m_captionButtonCount : 0) - (GetCustomizeButton() != nullptr ? 1 : 0);
}

CLxToolbarComboBoxButton* CLxMenuBar::GetHelpComboBox() const
{
    if (m_helpComboId == 0)
        return nullptr;
    const int index = CommandToIndex(m_helpComboId);
    // Index 0 answers null as well as -1, so a combo box heading the bar is not reported.
    return index > 0 ? DYNAMIC_DOWNCAST(CLxToolbarComboBoxButton, GetButton(index)) : nullptr;
}

BOOL CLxMenuBar::LoadDefaultButtonText(CLxToolbarButton& button)
{
    CString text;
    // The shown menu's own wording comes first; the tool bar's default text is used only for
    // commands the menu lacks.
    if (FindMenuItemText(m_menuHandle, button.m_nID, text)) {
        button.m_strText = text;
        return TRUE;
    }
    return CLxToolBar::LoadDefaultButtonText(button);
}

// Searches depth first and stops at the first match. The text is written only on success, so a
// caller can keep its old value after FALSE.
BOOL CLxMenuBar::FindMenuItemText(HMENU menu, UINT command, CString& text)
{
    // 0 and -1 stand for separators and sub-menus in the item ids, so looking for them would match
    // the wrong items. The null test also ends the recursion for an item without a sub-menu.
    if (menu == nullptr || command == 0 || command == (UINT)-1)
        return FALSE;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == command) {
            text = LxMenuItemText(menu, i);
            return TRUE;
        }
        if (id == (UINT)-1 && FindMenuItemText(::GetSubMenu(menu, i), command, text))
            return TRUE;
    }
    return FALSE;
}

CFont& CLxMenuBar::GetMenuFont(BOOL horizontal)
{
    return horizontal ? g_globalUiData.regularFont : g_globalUiData.verticalFont;
}

BOOL CLxMenuBar::IsMenuMode(const CLxToolbarButton& button) const
{
    return IsMenuMode() || button.IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton));
}

CSize CLxMenuBar::CalcStretchSize(BOOL stretch, BOOL horizontal)
{
    // An empty bar keeps the size of one button rather than stretching over its row.
    if (GetCount() == 0)
        return GetButtonSize();
    return CLxToolBar::CalcStretchSize(stretch, horizontal);
}

int CLxMenuBar::GetAvailableExpandSize() const
{
    // A bar alone in its row sets no practical limit to its growth; a shared row leaves the answer
    // to the tool bar.
    return IsExclusiveRow() ? 0xFFFF : CLxToolBar::GetAvailableExpandSize();
}

BOOL CLxMenuBar::FindImageButtons() const
{
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        // Both are needed: AddTitle turns images off, so a menu as built counts as text only until
        // a title is given an image.
        if (button->m_showImage && button->GetImage() >= 0)
            return TRUE;
    }
    return FALSE;
}

int CLxMenuBar::TextRowHeight() const
{
    int height;
    if (m_hasImageButtons)
        height = GetButtonSize().cy;
    else
        height = (MenuButtonSize.cy > 0 ? MenuButtonSize.cy : ButtonSize.cy) - 2;
    const GlobalUiData& g = g_globalUiData;
    // Text taller than the button wins: a menu button height of 22 gives 20, but a text height of
    // 24 makes the row 24.
    return std::max(height, IsHorizontal() ? g.textHeight : g.verticalTextHeight);
}

int CLxMenuBar::GetRowHeight() const
{
    // A help combo box makes the row as high as itself: placed, it takes at least the tool-bar button's height,
    // and a text-high row would cut it off.
    return std::max(TextRowHeight(), IsHorizontal() ? m_helpComboHeight : 0);
}

int CLxMenuBar::GetColumnWidth() const
{
    if (m_hasImageButtons)
        return GetButtonSize().cx;
    return (MenuButtonSize.cx > 0 ? MenuButtonSize.cx : ButtonSize.cx) - 2;
}

int CLxMenuBar::ComputeMaxButtonHeight()
{
    // Refreshed first because the row height chooses between the tool bar and menu button sizes by
    // this flag.
    m_hasImageButtons = FindImageButtons();
    return GetRowHeight();
}

CSize CLxMenuBar::CalcLayout(DWORD mode, int length)
{
    // Clears the highlight before titles move. With no menu open this also ends the show-all
    // state.
    HighlightButton(-1);
    AddHelpComboBox();
    m_hasImageButtons = FindImageButtons();
    // The combo box must be on the bar before it is measured, and GetRowHeight needs the result
    // before the buttons are wrapped.
    m_helpComboHeight = MeasureHelpComboBox();
    const BOOL vertical = (mode & 0x10) != 0 || (mode & 0x02) == 0;
    if (IsFloating() || !IsExclusiveRow())
        return CLxToolBar::CalcLayout(mode, length);
    // The bar stretches over its dock row (its owner's client area without one) and wraps its titles onto
    // further rows.
    CRect available;
    if (const CLxDockBarRow* row = GetDockBarRow())
        row->GetRowRect(available);
    if (available.IsRectEmpty()) {
        if (CWnd* owner = GetParent())
            owner->GetClientRect(available);
    }
    CRect bordered(0, 0, 0, 0);
    // Deflating an empty rectangle leaves the borders alone, as negative sizes. With -2 for both,
    // a row 600 wide wraps at 597 and the height grows by 2.
    DeflateRectByBorders(bordered, (mode & 0x02) != 0);
    const int borderedWidth = bordered.right - bordered.left;
    const int borderedHeight = bordered.bottom - bordered.top;
    CSize size;
    if (!vertical) {
        WrapButtons(available.Width() + borderedWidth - 1, 32767);
        size = CalcDynamicSize(FALSE);
        size.cx = available.Width() - borderedWidth / 2;
        size.cy -= borderedHeight;
    } else {
        size = CalcDynamicSize(TRUE);
        size.cy = available.Height() - borderedHeight / 2;
        size.cx -= borderedWidth;
    }
    RebuildAccessKeys();
    return size;
}

// TRUE means the click is dealt with; on FALSE, OnLButtonUp runs the button as an ordinary
// command.
BOOL CLxMenuBar::OnButtonClick(CLxToolbarButton* button)
{
    auto* captionButton = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, button);
    if (captionButton == nullptr)
        return FALSE;
    // Copied out first, because closing or restoring the child can take this button off the bar
    // while the message is being sent.
    const UINT command = captionButton->m_systemCommand;
    if (command != SC_CLOSE && command != SC_MINIMIZE && command != SC_RESTORE)
        return TRUE;
    auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_parentFrame);
    CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive() : nullptr;
    if (child != nullptr)
        child->SendMessage(WM_SYSCOMMAND, command, 0);
    else
        ::MessageBeep(static_cast<UINT>(-1));
    return TRUE;
}

INT_PTR CLxMenuBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    // The cast is there only because HitTest is not const. A point on no button goes on to the
    // tool bar.
    const int index = const_cast<CLxMenuBar*>(this)->HitTest(point);
    if (index >= 0) {
        CLxToolbarButton* button = GetButton(index);
        if (button == nullptr || button->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton)))
            return -1;
    }
    return CLxToolBar::OnToolHitTest(point, info);
}

int CLxMenuBar::FindDropIndex(CPoint point, CRect& marker) const
{
    int index = CLxToolBar::FindDropIndex(point, marker);
    if (index < 0)
        return index;
    if (m_maximizeMode && index == 0 && GetSystemMenuButton() != nullptr)
        return -1;
    // The caption buttons (and the customise button after them) end the bar.
    const int regular = RegularButtonsEnd();
    if (m_maximizeMode && index >= regular && regular > 0) {
        index = regular;
        if (m_captionButtonCount > 0) {
            // Measures the marker again at the right edge of the last regular button, so it shows
            // where the drop will land. With 10 buttons and 3 caption buttons, an index of 8
            // becomes 7.
            const CRect last = GetButton(regular - 1)->GetRect();
            CLxToolBar::FindDropIndex(CPoint(last.right, last.CenterPoint().y), marker);
        }
    }
    // Nothing drops after the help combo box.
    CLxToolbarComboBoxButton* combo = GetHelpComboBox();
    const int comboIndex = combo != nullptr ? CommandToIndex(m_helpComboId) : -1;
    // An index past the combo box is pulled back to the box's own, so a dropped button goes in
    // before it.
    if (comboIndex >= 0 && comboIndex < index)
        index = comboIndex;
    return index;
}

int CLxMenuBar::FindAccessKey(UINT key) const
{
    // The key is a virtual key: function and numeric pad keys are no access keys, whatever letter their code is.
    if (!CLxKeyboardManager::IsKeyPrintable(key))
        return -1;
    // The tool bar's map: of two titles with one key, the later one has it.
    CLxToolbarButton* button = nullptr;
    if (!m_accessKeys.Lookup(CLxKeyboardManager::TranslateCharToUpper(key), button) || button == nullptr)
        return -1;
    // Looked up on each call, as a title's index shifts when the system-menu button joins or
    // leaves the front of the bar.
    return ButtonToIndex(button);
}

// Disabled titles count as hits and separators do not; the mouse handlers test the disabled style
// themselves.
int CLxMenuBar::HitTestButton(CPoint clientPoint) const
{
    int index = 0;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr; ++index) {
        auto* button = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        if (!(button->m_nStyle & kButtonSeparator) && button->m_rect.PtInRect(clientPoint))
            return index;
    }
    return -1;
}

// The open state lives in the buttons and is not cached, so the answer is right even just after a
// menu closed itself.
CLxToolbarMenuButton* CLxMenuBar::GetDroppedDownMenu() const
{
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* button = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetAllButtons().GetNext(pos));
        if (button != nullptr && button->IsDroppedDown())
            return button;
    }
    return nullptr;
}

// With wraps after buttons 2 and 5 of 8, the rows are 0-2, 3-5 and 6-7. Button 1 gives 2, button 2
// gives 3, button 3 gives 4 and button 4 gives 1.
int CLxMenuBar::GetFloatPopupDirection(const CLxToolbarButton* button) const
{
    if (!IsFloating())
        return -1;
    int index = -1;
    BOOL anyWrap = FALSE;
    for (int i = 0; i < GetCount(); i++) {
        const CLxToolbarButton* each = GetButton(i);
        if (each == button)
            index = i;
        if (each != nullptr && each->m_wrap)
            anyWrap = TRUE;
    }
    // Without a wrap there is a single row, and -1 leaves the direction to the caller.
    if (index < 0 || !anyWrap)
        return -1;
    int rows = 0;
    int inRow = 0;
    for (int i = 0; i < GetCount(); i++) {
        const CLxToolbarButton* each = GetButton(i);
        if (i == index) {
            // Tested before the row start, so a title alone in a wrapped row counts as its last
            // and gives 3.
            if (each->m_wrap)
                return 3;
            if (inRow == 0)
                return 4;
            return rows == 0 ? 2 : 1;
        }
        // A wrapped button ends its row, so the button after it starts the next one with a count
        // of 0.
        if (each != nullptr && each->m_wrap) {
            rows++;
            inRow = 0;
        } else {
            inRow++;
        }
    }
    return -1;
}
