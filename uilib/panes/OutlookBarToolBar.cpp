// CLxOutlookBarToolBar and CLxOutlookCustomizeButton: page buttons that did not fit the stack, their placement from
// the right edge, and the chevron menu of the navigation pane.
#include "framework/Pch.h"
#include "uilib/panes/OutlookBarToolBar.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/panes/NavigationPaneResources.h"
#include "uilib/panes/OutlookWnd.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows navigation pages as a row of small buttons and offers those without room through a chevron
// menu. AddPageButton numbers the buttons and records each number's page in buttonPages;
// PageOfButton reads that map back for clicks and for the checked state, which follows the owner
// window's active tab. AdjustLocations computes how many buttons fit and fills the chevron's
// hidden list. The row must be created before it can be laid out, and ClearPages must come before
// a refill, because numbering continues from the size of the map.
IMPLEMENT_SERIAL(CLxOutlookCustomizeButton, CCustomizeButton, 1)

namespace {

constexpr UINT kNavRowCheckBoxStyle = 0x0002;
constexpr int kNavGlyphArrowDown = 0;
constexpr int kNavGlyphMore = 11;

// Adding 0.5 before the cast rounds to the nearest pixel: 26 x 30 at a scale of 1.25 is 32.5 x
// 37.5 and becomes 33 x 38.
CSize NavRowScaled(CSize size)
{
    const double scale = g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
    if (scale == 1.0)
        return size;
    return CSize(static_cast<int>(size.cx * scale + 0.5), static_cast<int>(size.cy * scale + 0.5));
}

void AppendNavMenuItem(CLxPopupMenuBar& bar, UINT command, UINT textId)
{
    CString text;
    {
        // The library object lives only for the string load, so its effect ends before the menu
        // item is built.
        CLxLocalResource library;
        text.LoadString(textId);
    }
    auto* item = new CLxToolbarMenuButton(command, nullptr, -1, text);
    item->m_showText = TRUE;
    // The bar owns the item once it is inserted; a negative index means it was refused and must be
    // freed here.
    if (bar.InsertButton(item) < 0)
        delete item;
}

} // namespace

// Stacks the "more" glyph on the down arrow and centres the pair. While the menu is open the
// button looks pressed, whether or not the pointer is on it.
void CLxOutlookCustomizeButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL, BOOL, BOOL highlighted, BOOL,
                                     BOOL)
{
    SetDrawGlyphs(TRUE);
    const BOOL dropped = IsDroppedDown();
    FillBackground(pDC, rect, highlighted || dropped);
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // The lower bound of 0 keeps the glyphs at the left and top edges when the button is too
    // small. With a glyph 10 high in a button 30 high, the first starts 5 below the top and the
    // second 15 below.
    const int x = rect.left + std::max<int>(0, (rect.Width() - glyph.cx) / 2);
    const int y = rect.top + std::max<int>(0, (rect.Height() - 2 * glyph.cy) / 2);
    const ButtonDrawState state = dropped ? ButtonsIsPressed : highlighted ? ButtonsIsHighlighted : ButtonsIsRegular;
    const COLORREF color = CLxVisualManager::GetInstance()->GetToolbarButtonTextColor(this, state);
    const int variant = MenuGlyphImages::GetVariantForBackground(color, FALSE);
    MenuGlyphImages::Draw(pDC, kNavGlyphMore, CPoint(x, y), variant);
    MenuGlyphImages::Draw(pDC, kNavGlyphArrowDown, CPoint(x, y + glyph.cy), variant);
}

// Extends the menu built by the base class. The caller gets null if that one could not be created.
CLxPopupMenu* CLxOutlookCustomizeButton::CreatePopupMenu()
{
    CLxPopupMenu* popup = CCustomizeButton::CreatePopupMenu();
    if (popup == nullptr)
        return nullptr;
    CLxPopupMenuBar& bar = *popup->GetMenuBar();
    // An entry carrying the chevron's own command would make the button appear inside its own
    // menu.
    const int own = bar.CommandToIndex(static_cast<UINT>(GetCustomizeId()));
    if (GetCustomizeId() > 0 && own >= 0)
        bar.RemoveButton(own);
    // The separator is added only when entries stand above it, so the menu never opens with a bare
    // line.
    if (bar.GetCount() > 0) {
        auto* line = new CLxToolbarButton;
        line->m_nStyle = kButtonSeparator;
        if (bar.InsertButton(line) < 0)
            delete line;
    }
    AppendNavMenuItem(bar, CLxOutlookWnd::kShowMoreCommand, IDS_LX_NAVPANE_SHOW_MORE);
    AppendNavMenuItem(bar, CLxOutlookWnd::kShowFewerCommand, IDS_LX_NAVPANE_SHOW_FEWER);
    AppendNavMenuItem(bar, CLxOutlookWnd::kOptionsCommand, IDS_LX_NAVPANE_OPTIONS);
    return popup;
}

BEGIN_MESSAGE_MAP(CLxOutlookBarToolBar, CLxToolBar)
    ON_WM_SETCURSOR()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CLxOutlookBarToolBar::CLxOutlookBarToolBar(CLxOutlookWnd* owner) : ownerWnd(owner)
{
    m_locked = TRUE;
}

// Must succeed before the row is used. The owner and m_commandsToFrame together send the row's
// commands to the navigation window instead of the frame.
BOOL CLxOutlookBarToolBar::CreateRow()
{
    if (!CreateBarEx(ownerWnd, TBSTYLE_FLAT, 0x50402808, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR))
        return FALSE;
    // The window lays the row out itself; the frame's dock manager must not place it.
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    SetUseLargeImages(FALSE);
    SetOwner(ownerWnd);
    m_commandsToFrame = FALSE;
    m_disableIfNoHandler = FALSE;
    m_drawBorders = FALSE;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    return TRUE;
}

// The buttons and the map are emptied together: entries left in the map would make the next button
// start at a stale number.
void CLxOutlookBarToolBar::ClearPages()
{
    RemoveAllButtons();
    buttonPages.RemoveAll();
}

// The nth button, counted from 0, gets the command kFirstRowCommand + n, so the third has
// kFirstRowCommand + 2. With a customize button present, the insert position is just before the
// last one.
void CLxOutlookBarToolBar::AddPageButton(int pageIndex, const CString& label, int image)
{
    const int n = static_cast<int>(buttonPages.GetCount());
    auto* button = new CLxToolbarButton(CLxOutlookWnd::kFirstRowCommand + n, image, label, FALSE, TRUE);
    const int index = InsertButton(button, m_customizeButton != nullptr ? GetCount() - 1 : -1);
    if (index < 0) {
        delete button;
        return;
    }
    // Recorded only after a successful insert, so a refused button leaves its number free for the
    // next.
    buttonPages.SetAt(n, pageIndex);
}

// Goes by command number rather than position, so moved buttons still find their page. The
// customize button, a missing button and an unmapped number all give -1.
int CLxOutlookBarToolBar::PageOfButton(int buttonIndex) const
{
    int page = -1;
    CLxToolbarButton* button = GetButton(buttonIndex);
    if (button == nullptr || button == m_customizeButton)
        return -1;
    const int n = static_cast<int>(button->m_nID) - static_cast<int>(CLxOutlookWnd::kFirstRowCommand);
    return buttonPages.Lookup(n, page) ? page : -1;
}

// Derives the checked state straight from the active tab. The old checked and indeterminate bits
// are cleared first, so a page that is no longer active loses its mark.
void CLxOutlookBarToolBar::UpdateCommandUI(CFrameWnd*, BOOL)
{
    for (int i = 0; i < GetCount(); ++i) {
        const int page = PageOfButton(i);
        if (page < 0)
            continue;
        UINT style = GetButtonStyle(i) & ~(kButtonChecked | kButtonIndeterminate);
        if (ownerWnd != nullptr && page == ownerWnd->GetActiveTab())
            style |= kButtonChecked;
        SetButtonStyle(i, style | kNavRowCheckBoxStyle);
    }
}

void CLxOutlookBarToolBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CSize image = GetLockedImageSize();
    if (image.cx == 0 || image.cy == 0)
        image = CSize(16, 16);
    // Padding is added before scaling: a 16 x 16 image gives a button of 26 x 30 at scale 1.
    const CSize button = NavRowScaled(CSize(image.cx + 10, image.cy + 14));
    CSize customize(0, 0);
    if (m_customizeButton != nullptr)
        customize = CSize(std::max<int>(button.cx, MenuGlyphImages::GetImageSize().cx + 10), button.cy);
    CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_customizeButton);
    // The hidden list is rebuilt on each pass; without this, repeated layouts would pile up
    // duplicates.
    if (chevron != nullptr)
        chevron->GetHiddenButtons().RemoveAll();
    CRect client;
    GetClientRect(client);
    const int pageCount = GetCount() - (m_customizeButton != nullptr ? 1 : 0);
    int x = client.right - (m_customizeButton != nullptr ? customize.cx : button.cx) + 2;
    const int y = g_globalUtils.ScaleByDPI(-1);
    // Buttons overlap by 2 pixels, so one 26 wide takes 24. In a client 120 wide with a customize
    // button of 26, (120 - 26 + 2) / 24 = 4 pages fit, and 6 pages leave 2 hidden. A result of
    // zero or less hides none, and the divisor is at least 1.
    int hidden = pageCount - (client.Width() - customize.cx + 2) / std::max<int>(1, button.cx - 2);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (hidden > 0 && chevron != nullptr && item != m_customizeButton) {
            chevron->GetHiddenButtons().AddHead(item);
            item->SetRect(CRect());
            --hidden;
            continue;
        }
        const CSize size = item == m_customizeButton ? customize : button;
        const CRect rect(x, y, x + size.cx, y + size.cy + 1);
        if (rect != item->GetRect()) {
            item->SetRect(rect);
            item->OnPositionChanged();
        }
        x -= button.cx - 2;
    }
    UpdateToolTips();
}

BOOL CLxOutlookBarToolBar::GetButtonToolTipText(CLxToolbarButton* button, CString& text)
{
    text = button != nullptr ? button->m_strText : CString();
    return TRUE;
}

void CLxOutlookBarToolBar::UpdateWindowRegion()
{
    CLxToolBar::UpdateWindowRegion();
    auto* parent = DYNAMIC_DOWNCAST(CLxOutlookWnd, GetParent());
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->RecalcLayout();
}

// Returns FALSE for buttons without a page, such as the chevron. The frame is notified only if the
// tab switch succeeded, but the click counts as handled either way.
BOOL CLxOutlookBarToolBar::OnButtonClick(CLxToolbarButton* button)
{
    const int index = ButtonToIndex(button);
    const int page = index >= 0 ? PageOfButton(index) : -1;
    if (page < 0 || ownerWnd == nullptr)
        return FALSE;
    if (ownerWnd->SetActiveTab(page)) {
        CFrameWnd* frame = ownerWnd->GetParentFrame();
        if (frame != nullptr)
            frame->SendMessage(LXM_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(page), 0);
    }
    return TRUE;
}

// Disabling the window keeps mouse and keyboard input away from the row during customisation.
void CLxOutlookBarToolBar::OnChangeCustomizeMode(BOOL on)
{
    CLxToolBar::OnChangeCustomizeMode(on);
    if (GetSafeHwnd() != nullptr)
        EnableWindow(!on);
}

// Returning TRUE ends cursor handling, so the hand shown over a button is not replaced by the
// default cursor.
BOOL CLxOutlookBarToolBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTest(point) >= 0) {
        ::SetCursor(g_globalUiData.GetHandCursor());
        return TRUE;
    }
    return CLxToolBar::OnSetCursor(window, hitTest, message);
}
