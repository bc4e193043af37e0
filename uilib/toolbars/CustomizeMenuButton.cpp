// CLxCustomizeMenuButton: size, check box drawing and the show, hide and put-back clicks of quick customisation.
#include "framework/Pch.h"
#include "uilib/toolbars/CustomizeMenuButton.h"

#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

// Implements the items of the quick customisation menu, which show, hide or put back the buttons
// of the bar in the static CurrentToolBar. An item refers to its button by m_index alone: a
// position on the bar while m_onBar is set, otherwise a position among the bar's original buttons.
// Init derives the check mark from the bar, so CurrentToolBar must be set before it. A click goes
// through OnClickMenuItem to a posted reset prompt, to InsertIntoBar or to ToggleOnBar, and the
// last two finish by laying the bar out again. Inserting moves later buttons, so the sibling
// items' indices are corrected in the same step.
IMPLEMENT_DYNCREATE(CLxCustomizeMenuButton, CLxToolbarMenuButton)

CLxToolBar* CLxCustomizeMenuButton::CurrentToolBar = nullptr;
CMap<UINT, UINT, UINT, UINT> CLxCustomizeMenuButton::ListedCommands(10);

namespace {

BOOL IsSystemMenuCommand(UINT id)
{
    // The range of the system menu commands, such as SC_SIZE (0xF000) and SC_CLOSE (0xF060);
    // ComputeSize appends no shortcut to these.
    return id >= 0xF000 && id <= 0xF1EF;
}

BOOL IsQuickSeparator(const CLxToolbarButton* button)
{
    // Null counts as no separator, so the result of GetButton can be passed on unchecked.
    return button != nullptr && (button->m_nStyle & kButtonSeparator) != 0;
}

// The menu the item sits in and the outermost menu of its chain.
CLxPopupMenu* OutermostMenuOf(CWnd* parent)
{
    // A parent that is not a popup menu bar gives null, which ToggleOnBar takes as nothing to
    // hide.
    auto* bar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, parent);
    CLxPopupMenu* menu = bar != nullptr ? bar->GetPopupMenu() : nullptr;
    while (menu != nullptr && menu->GetParentPopupMenu() != nullptr)
        menu = menu->GetParentPopupMenu();
    return menu;
}

} // namespace

CLxCustomizeMenuButton::CLxCustomizeMenuButton() = default;

CLxCustomizeMenuButton::CLxCustomizeMenuButton(UINT id, HMENU menu, int image, LPCTSTR text, BOOL userImage)
    : CLxToolbarMenuButton(id, menu, image, text, userImage)
{
}

void CLxCustomizeMenuButton::Init(int index, BOOL onBar, BOOL separatorAfter)
{
    m_index = index;
    m_onBar = onBar;
    m_separatorAfter = separatorAfter;
    // m_separator is read here, so it has to be set before Init. Items off the bar start
    // unchecked, and their index must not be looked up on the bar.
    if (index == ResetIndex || m_separator || !onBar) {
        m_checked = FALSE;
        // A user-defined toolbar has no original state to go back to.
        if (index == ResetIndex)
            m_enabled = CurrentToolBar == nullptr || !CurrentToolBar->IsUserDefined();
        return;
    }
    CLxToolbarButton* button = BarButton();
    m_checked = button != nullptr && button->IsVisible();
}

void CLxCustomizeMenuButton::CopyFrom(const CLxToolbarButton& source)
{
    // The plain button copy: an item has no sub-items.
    CLxToolbarButton::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CLxCustomizeMenuButton, const_cast<CLxToolbarButton*>(&source));
    if (other == nullptr)
        return;
    m_index = other->m_index;
    m_checked = other->m_checked;
    m_separator = other->m_separator;
    m_onBar = other->m_onBar;
    m_separatorAfter = other->m_separatorAfter;
    m_enabled = other->m_enabled;
    m_rowToggle = other->m_rowToggle;
}

CLxToolbarButton* CLxCustomizeMenuButton::BarButton() const
{
    // The button is looked up on each call, so after a change to the bar only m_index needs
    // correcting. The index is taken as a bar position without asking m_onBar; callers have to
    // make sure that it is one.
    if (CurrentToolBar == nullptr || m_index < 0 || m_index == ResetIndex)
        return nullptr;
    return CurrentToolBar->GetButton(m_index);
}

CSize CLxCustomizeMenuButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    if (m_separator)
        return CSize(0, 4);
    if (m_rowToggle)
        return CLxToolbarMenuButton::ComputeSize(pDC, defaultSize, horizontal);
    // The label is the part of the command's string after the first newline: "Cuts the
    // selection\nCut" gives "Cut". A string without a newline leaves the text empty.
    if (m_strText.IsEmpty()) {
        CString prompt;
        if (prompt.LoadString(m_nID) && prompt.Find(L'\n') >= 0)
            m_strText = prompt.Mid(prompt.Find(L'\n') + 1);
    }
    // Cutting at the tab removes the shortcut that an earlier call appended; without it
    // "Cut\tCtrl+X" would grow by another shortcut each time the size is computed.
    const int tab = m_strText.Find(L'\t');
    if (tab >= 0)
        m_strText = m_strText.Left(tab);
    if (CLxKeyboardManager::Instance != nullptr && m_menuItem && !IsSystemMenuCommand(m_nID)) {
        CString shortcut;
        GetShortcutText(shortcut);
        m_strText += L"\t" + shortcut;
    }
    // Zeroed so that a null device context gives a text width of 0 instead of reading
    // uninitialised metrics.
    TEXTMETRICW metrics = {};
    if (pDC != nullptr)
        pDC->GetTextMetrics(&metrics);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CSize menuButton = CLxToolBar::GetMenuButtonSize();
    const int margin = look->GetMenuImageMargin();
    // An estimate from the average character width, not a measurement. For 10 characters of 6
    // pixels, a menu button 22 wide and a margin of 2 it is 60 + 44 + 50 + 6 = 160.
    const int width = m_strText.GetLength() * metrics.tmAveCharWidth + 2 * menuButton.cx + 50 + 3 * margin;
    int height = menuButton.cy + 2;
    if (!m_menuItem)
        height += margin;
    return CSize(width, height);
}

void CLxCustomizeMenuButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL, BOOL customizeMode,
                                  BOOL highlighted, BOOL, BOOL)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int margin = look->GetMenuImageMargin();
    const CSize menuImage = CLxToolBar::GetMenuImageSize();
    if (m_separator) {
        CRect line = rect;
        line.left = margin + 2 * menuImage.cx;
        look->DrawSeparator(pDC, DYNAMIC_DOWNCAST(CLxBaseControlBar, m_parent), line, FALSE);
        return;
    }
    // The row switch is drawn grey regardless of m_enabled, in keeping with a click on it that
    // moves nothing.
    if (m_rowToggle) {
        DrawMenuItem(pDC, rect, nullptr, customizeMode, highlighted, TRUE);
        return;
    }
    // The looks read the state from m_nStyle, so it is rewritten while drawing and has to be
    // restored at the end.
    const UINT savedStyle = m_nStyle;
    CRect work = rect;
    work.bottom--;
    BOOL gray = FALSE;
    if (!m_enabled) {
        highlighted = FALSE;
        gray = TRUE;
        m_nStyle = kButtonDisabled;
    } else {
        // The checked style is set only together with the highlight, for the call that fills the
        // highlighted row; the check box sets the flag for itself in DrawCheckMark.
        m_nStyle = m_checked && highlighted ? kButtonChecked : 0;
    }
    const BOOL reset = IsResetItem();
    if (highlighted && m_enabled) {
        CRect fill(work.left + 2, work.top, work.right - 1, work.bottom);
        // Unless images are frameless, the highlight starts to the right of the check box and
        // image columns, 42 pixels further in for a margin of 2 and an image width of 16. The
        // reset item has neither column in use and is highlighted across.
        if (!look->IsImageFrameless() && !reset)
            fill.left += 5 * margin + 2 * menuImage.cx;
        CRect textRect = fill;
        look->DrawHighlightedMenuItem(pDC, this, fill, textRect, 0, 0);
    }
    // With work.left 0, a margin of 2 and an image width of 16 the box runs from x 3 to 23, and
    // the image and text start at 23.
    CRect box(work.left + 1 + margin, work.top, work.left + 1 + margin + menuImage.cx + 2 + margin, work.bottom - 1);
    DrawCheckMark(pDC, box, highlighted);
    // The checked style has served the highlight and the box; left on, it would also reach the
    // drawing of the item's image and text.
    if (highlighted && m_enabled && !reset)
        m_nStyle = 0;
    CRect content = work;
    content.left = box.right;
    DrawMenuItem(pDC, content, reset ? nullptr : images, customizeMode, highlighted, gray, TRUE);
    m_nStyle = savedStyle;
}

void CLxCustomizeMenuButton::DrawCheckMark(CDC* pDC, const CRect& rect, BOOL highlighted)
{
    if (!m_checked)
        return;
    CRect box = rect;
    box.top++;
    box.right--;
    box.bottom--;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (!look->IsMenuCheckFrameHidden()) {
        const UINT saved = m_nStyle;
        // The flag is forced because Draw clears the style of an item that is not highlighted; it
        // is put back before the mark itself is drawn.
        m_nStyle |= kButtonChecked;
        FillBackground(pDC, box, highlighted, TRUE);
        // Some looks frame a highlighted check box in their own colour when the style carries the mark.
        if (highlighted && look->markHighlightedCheckedItems)
            m_nStyle |= kButtonMarkedChecked;
        look->DrawMenuImageBorder(pDC, this, box, ButtonsIsPressed);
        m_nStyle = saved;
    }
    // The mark is drawn even when the look hides the frame around it.
    look->DrawMenuCheckMark(pDC, this, box, highlighted, FALSE);
}

BOOL CLxCustomizeMenuButton::OnClickMenuItem()
{
    // This also stops the reset item of a user-defined tool bar, which Init disabled.
    if (m_separator || !m_enabled)
        return TRUE;
    auto* menuBar = DYNAMIC_DOWNCAST(CLxToolBar, m_parent);
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr) {
        menuBar->SetHighlightedButton(this);
        menuBar->InvalidateButton(menuBar->ButtonToIndex(this));
    }
    // No bar in this library is linked to a companion bar, so the row switch has nothing to move.
    if (m_rowToggle)
        return FALSE;
    if (CurrentToolBar == nullptr || CurrentToolBar->GetSafeHwnd() == nullptr)
        return TRUE;
    if (IsResetItem()) {
        // Posted, so the bar puts up its prompt only after this click has returned, not in the
        // middle of the menu's own handling.
        CurrentToolBar->PostMessage(LXTOOLBAR_RESETRPROMPT, 0, 0);
        return FALSE;
    }
    if (!m_onBar) {
        if (!InsertIntoBar())
            return TRUE;
    } else {
        ToggleOnBar();
    }
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr)
        menuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// Puts back a copy of an original button that is no longer on the bar. Until it succeeds m_index
// is a position in the original list, and a failure leaves the item unchanged and unchecked.
BOOL CLxCustomizeMenuButton::InsertIntoBar()
{
    CLxToolBar* bar = CurrentToolBar;
    const CObList& originals = bar->GetOriginalResetButtons();
    POSITION pos = m_index >= 0 ? originals.FindIndex(m_index) : nullptr;
    const auto* original = pos != nullptr ? static_cast<const CLxToolbarButton*>(originals.GetAt(pos)) : nullptr;
    if (original == nullptr)
        return FALSE;
    // The original position is tried first; when the bar refuses it, the copy goes to the end.
    int inserted = bar->InsertButtonCopy(*original, m_index);
    if (inserted < 0)
        inserted = bar->InsertButtonCopy(*original, -1);
    if (inserted < 0)
        return FALSE;
    BOOL separatorAdded = FALSE;
    // No second separator is added when one already follows the new button.
    if (m_separatorAfter && !IsQuickSeparator(bar->GetButton(inserted + 1)))
        separatorAdded = bar->InsertSeparator(inserted + 1) >= 0;
    // The other items bound to buttons at or after the insertion follow them (past the separator too).
    const int shift = separatorAdded ? 2 : 1;
    auto* menuBar = DYNAMIC_DOWNCAST(CLxToolBar, m_parent);
    const int count = menuBar != nullptr ? menuBar->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* item = DYNAMIC_DOWNCAST(CLxCustomizeMenuButton, menuBar->GetButton(i));
        // With a button and a separator inserted at 3, an item bound to 5 moves to 7 and one bound
        // to 2 stays. Items off the bar are skipped because their index counts in the original
        // list, which has not changed.
        if (item != nullptr && item != this && item->m_index >= inserted && !item->IsResetItem() && item->m_onBar)
            item->m_index += shift;
    }
    // From here on the index is a bar position, which is why m_onBar has to change along with it.
    m_index = inserted;
    RefreshBar();
    m_onBar = TRUE;
    m_checked = TRUE;
    return TRUE;
}

void CLxCustomizeMenuButton::ToggleOnBar()
{
    CLxToolbarButton* button = BarButton();
    if (button == nullptr)
        return;
    // The button is only hidden, not removed, so no other item's index shifts.
    button->m_visible = !button->m_visible;
    m_checked = button->m_visible;
    CLxToolbarButton* next = CurrentToolBar->GetButton(m_index + 1);
    // The separator behind the button shares its visibility, so hiding the button leaves no stray
    // line.
    if (IsQuickSeparator(next))
        next->m_visible = button->m_visible;
    // The chain is hidden while the bar re-lays itself out, so that the bar's repaint cannot draw over it.
    CLxPopupMenu* outer = OutermostMenuOf(m_parent);
    // A menu that was not showing is neither hidden nor brought up afterwards.
    const BOOL hide = outer != nullptr && outer->IsWindowVisible();
    if (hide)
        outer->ShowWindow(SW_HIDE);
    RefreshBar();
    if (hide && ::IsWindow(outer->GetSafeHwnd())) {
        // Shown without activation, so the focus stays where it was.
        outer->ShowWindow(SW_SHOWNOACTIVATE);
        CRect window;
        outer->GetWindowRect(window);
        outer->UpdateShadow(window);
    }
}

// Needs a non-null CurrentToolBar, which OnClickMenuItem has checked. The layout is recomputed
// before the parent is redrawn, and RDW_UPDATENOW paints before the call returns, so ToggleOnBar
// shows the menu again over a finished picture.
void CLxCustomizeMenuButton::RefreshBar()
{
    CLxToolBar* bar = CurrentToolBar;
    bar->AdjustLayout();
    bar->RecalcFixedSize(TRUE);
    CWnd* parent = bar->GetParent();
    if (parent != nullptr)
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    bar->InvalidateCustomizeButton();
}
