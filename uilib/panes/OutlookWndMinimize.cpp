// The narrow form of the navigation pane: the caption's toggle and label buttons, the slider move that narrows or
// widens the bar, and the popup that shows the page beside the strip.
#include "framework/Pch.h"
#include "uilib/panes/OutlookPopupWnd.h"
#include "uilib/panes/OutlookWnd.h"

#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ShadowWnd.h"

#include <algorithm>

namespace {

// Switches the pane between full width and a narrow strip, and lends the page to a popup while it
// is narrow. Releasing the first caption button goes to ToggleMinimized, which moves the slider of
// the docking bar; releasing the second goes to OpenPagePopup. The popup takes the page over with
// SetParent, and ClosePopup hands it back before the window is destroyed. popupOpen allows one
// popup at a time and is cleared from the popup's OnNcDestroy.
constexpr int kNavGlyphExpand = 14;
constexpr int kNavGlyphMinimize = 17;

} // namespace

// Wide enough for an image with a margin on both sides, but at least 25 scaled pixels. With
// margins of 4, a 32 pixel image gives 40, while a 16 pixel one gives 24 and is raised to 25 at 96
// DPI.
int CLxOutlookWnd::GetMinimizedWidth() const
{
    return std::max(g_globalUtils.ScaleByDPI(25), static_cast<int>(imageSize.cx) + 2 * LayoutMargin());
}

void CLxOutlookWnd::PlaceCaptionButtons()
{
    // Created once, in a fixed order: index 0 is the toggle and index 1 the label, and other
    // methods rely on these positions.
    if (popupButtons.empty()) {
        popupButtons.push_back(new CLxOutlookPopupButton(this, 0));
        popupButtons.push_back(new CLxOutlookPopupButton(this, 1));
    }
    const CSize glyph = MenuGlyphImages::GetImageSize();
    CLxOutlookPopupButton* toggle = popupButtons[0];
    // Twice the glyph size and flush with the caption's right edge: a 9 pixel glyph and a right
    // edge at 200 give 182 to 200.
    toggle->rect =
        CRect(CPoint(captionRect.right - 2 * glyph.cx, captionRect.top + 2), CSize(2 * glyph.cx, 2 * glyph.cy));
    toggle->glyph = minimized ? kNavGlyphExpand : kNavGlyphMinimize;
    toggle->expandedState = !minimized;
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        toolTip->SetToolRect(this, kMinimizeToolId, toggle->rect);
        toolTip->UpdateTipText(minimized ? expandText : minimizeText, this, kMinimizeToolId);
    }
}

// Sizes the label button for text that runs along its height. It needs PlaceCaptionButtons to have
// run, since that creates the buttons and sets the toggle's bottom edge.
void CLxOutlookWnd::UpdateLabelButton()
{
    if (popupButtons.size() < 2)
        return;
    CLxOutlookPopupButton* label = popupButtons[1];
    const CString text = GetCaptionText();
    CClientDC dc(this);
    FontSelector selector(dc, &verticalFont);
    const CSize extent = dc.GetTextExtent(text);
    const int m = g_globalUtils.ScaleByDPI(10);
    CRect client;
    GetClientRect(client);
    CRect rect(client.left, popupButtons[0]->rect.bottom + m, client.right, 0);
    // The text's length becomes the height: 80 pixels of text with m at 10 make a button 100 high.
    rect.bottom = rect.top + extent.cx + 2 * m;
    if (!splitterRect.IsRectEmpty()) {
        rect.bottom = std::min<LONG>(rect.bottom, splitterRect.top - m / 2);
        // With no room left above the splitter the rectangle is emptied, which stops both drawing
        // and hit testing.
        if (rect.bottom <= rect.top)
            rect.SetRectEmpty();
    }
    label->rect = rect;
    label->text = text;
}

// The argument is the state the caller believes the pane to be in, not the one it wants: TRUE
// widens a minimized pane, FALSE narrows a wide one. A mismatch returns FALSE and changes nothing.
BOOL CLxOutlookWnd::ToggleMinimized(BOOL state)
{
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetParent());
    if (state != minimized || GetHost() == nullptr || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return FALSE;
    CLxSlider* slider = bar->GetDefaultSlider();
    if (slider == nullptr || slider->GetSafeHwnd() == nullptr)
        return FALSE;
    const int current = slider->GetRootContainerRect().Width();
    const int target = state ? expandedWidth : GetMinimizedWidth();
    int offset = 0;
    switch (slider->GetCurrentAlignment()) {
    // The sign depends on the side. Narrowing from 200 to 40 moves a left bar's slider by -160 and
    // a right bar's by +160. Bars on other sides cannot be narrowed.
    case kBarAlignLeft: offset = target - current; break;
    case kBarAlignRight: offset = current - target; break;
    default: return FALSE;
    }
    slider->MoveSlider(CSize(offset, 0));
    // Set after the move, so a layout triggered by MoveSlider still sees the old state.
    minimized = !state;
    if (!popupButtons.empty())
        popupButtons[0]->glyph = minimized ? kNavGlyphExpand : kNavGlyphMinimize;
    CWnd* page = GetActiveWnd();
    if (state && page != nullptr && page->GetSafeHwnd() != nullptr) {
        // The page stays hidden while the pane is narrow, so it is laid out for the new width
        // before it is shown.
        RecalcLayout();
        page->ShowWindow(SW_SHOW);
        page->BringWindowToTop();
    }
    return TRUE;
}

void CLxOutlookWnd::RedrawCaptionButton(CLxOutlookPopupButton* button)
{
    RedrawWindow(button->rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CLxOutlookWnd::PressCaptionButton(CPoint point)
{
    for (CLxOutlookPopupButton* button : popupButtons) {
        if (button->rect.PtInRect(point)) {
            button->pressed = TRUE;
            RedrawCaptionButton(button);
            return;
        }
    }
}

void CLxOutlookWnd::TrackCaptionButtons(CPoint point, BOOL leftDown)
{
    BOOL anyHot = FALSE;
    for (CLxOutlookPopupButton* button : popupButtons) {
        const BOOL hot = button->rect.PtInRect(point);
        // Pressed follows the pointer: it drops when the pointer leaves the button and returns if
        // it comes back with the mouse button held.
        button->pressed = hot && leftDown;
        if (hot != button->hot) {
            button->hot = hot;
            RedrawCaptionButton(button);
        }
        anyHot = anyHot || hot;
    }
    // A TME_LEAVE request is good for one WM_MOUSELEAVE. The flag avoids asking on every move, and
    // OnMouseLeave clears it so that the next entry asks again.
    if (anyHot && !trackingMouseLeave) {
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseLeave(request);
        trackingMouseLeave = TRUE;
    }
}

LRESULT CLxOutlookWnd::OnMouseLeave(WPARAM, LPARAM)
{
    for (CLxOutlookPopupButton* button : popupButtons) {
        if (button->hot) {
            button->hot = FALSE;
            RedrawCaptionButton(button);
            // The label starts below the toggle, so at most one button can be under the pointer.
            break;
        }
    }
    trackingMouseLeave = FALSE;
    return 0;
}

void CLxOutlookWnd::ResetCaptionButtons()
{
    for (CLxOutlookPopupButton* button : popupButtons) {
        if (button->hot || button->pressed) {
            button->hot = button->pressed = FALSE;
            RedrawCaptionButton(button);
        }
    }
}

// Acts only when the mouse is released over the button that was pressed; releasing elsewhere just
// clears the state.
void CLxOutlookWnd::ReleaseCaptionButtons(CPoint point)
{
    for (CLxOutlookPopupButton* button : popupButtons) {
        const BOOL wasPressed = button->pressed;
        button->hot = button->pressed = FALSE;
        if (!wasPressed)
            continue;
        RedrawCaptionButton(button);
        if (!button->rect.PtInRect(point))
            continue;
        if (button->kind == 0) {
            ToggleMinimized(minimized);
            break;
        }
        // The label button works only in the narrow form, with a live page window and no popup
        // already open.
        if (minimized && popupPageWnd != nullptr && popupPageWnd->GetSafeHwnd() != nullptr && !popupOpen) {
            OpenPagePopup();
            break;
        }
    }
}

void CLxOutlookWnd::OpenPagePopup()
{
    auto* popup = new CLxOutlookPopupWnd(popupPageWnd);
    CRect rect;
    GetWindowRect(rect);
    auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, GetParent());
    CLxSlider* slider = bar != nullptr ? bar->GetDefaultSlider() : nullptr;
    // The popup touches the strip on its inner side, with the same height. For a width of 200, a
    // left strip at 0 to 40 gives 40 to 240, and a right strip at 960 to 1000 gives 760 to 960.
    if (slider != nullptr && slider->GetCurrentAlignment() == kBarAlignRight)
        rect.OffsetRect(-expandedWidth, 0);
    else
        rect.OffsetRect(rect.Width(), 0);
    rect.right = rect.left + expandedWidth;
    // A popup that fails to open has deleted itself (PostNcDestroy).
    popupOpen = popup->Create(rect);
}

CString CLxOutlookPopupWnd::windowClass;

BEGIN_MESSAGE_MAP(CLxOutlookPopupWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CLxOutlookPopupWnd::~CLxOutlookPopupWnd()
{
    delete shadow;
}

BOOL CLxOutlookPopupWnd::Create(const CRect& rect)
{
    // The class name is shared by all popups and registered on first use.
    if (windowClass.IsEmpty())
        windowClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    CWnd* main = AfxGetMainWnd();
    return CreateEx(WS_EX_DLGMODALFRAME, windowClass, L"", WS_POPUP | WS_VISIBLE | WS_BORDER, rect, main, 0);
}

int CLxOutlookPopupWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (contentWnd != nullptr && contentWnd->GetSafeHwnd() != nullptr) {
        // SetParent returns the former parent, which ClosePopup needs to give the page back and
        // OnNcDestroy needs to find the owner.
        previousParent = contentWnd->SetParent(this);
        contentWnd->ShowWindow(SW_SHOWNOACTIVATE);
        contentWnd->SetFocus();
    }
    shadow = new CLxShadowWnd(this, 5);
    if (shadow->CreateShadow())
        shadow->Reposition();
    return 0;
}

void CLxOutlookPopupWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Once the page has been handed back, a late resize must not touch it.
    if (contentWnd != nullptr && contentWnd->GetSafeHwnd() != nullptr && contentWnd->GetParent() == this)
        contentWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (shadow != nullptr && shadow->GetSafeHwnd() != nullptr)
        shadow->Reposition();
}

void CLxOutlookPopupWnd::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    // The window DC has its origin at the window's corner. The client rectangle must be shifted
    // first, since the next line sets window's own corner to zero.
    client.OffsetRect(-window.TopLeft());
    window.OffsetRect(-window.TopLeft());
    dc.ExcludeClipRect(client);
    dc.FillSolidRect(window, g_globalUiData.barShadowColor);
}

// May be called several times, for example on deactivation of both window and application: after
// the first call the page has another parent and is left alone.
void CLxOutlookPopupWnd::ClosePopup()
{
    // A menu opened from the page keeps the popup open.
    if (CLxPopupMenu::GetActiveMenu() != nullptr)
        return;
    if (contentWnd != nullptr && contentWnd->GetSafeHwnd() != nullptr && contentWnd->GetParent() == this) {
        contentWnd->ShowWindow(SW_HIDE);
        // The page must leave before the popup is destroyed, because Windows destroys child
        // windows along with their parent.
        contentWnd->SetParent(previousParent);
    }
    // Posted rather than destroyed directly: the callers are still inside this object's handlers,
    // and destruction deletes the object.
    PostMessage(WM_CLOSE);
}

BOOL CLxOutlookPopupWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CLxOutlookPopupWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    ClosePopup();
}

void CLxOutlookPopupWnd::OnActivate(UINT state, CWnd* other, BOOL minimizedState)
{
    CWnd::OnActivate(state, other, minimizedState);
    if (state == WA_INACTIVE)
        ClosePopup();
}

void CLxOutlookPopupWnd::OnActivateApp(BOOL active, DWORD threadId)
{
    CWnd::OnActivateApp(active, threadId);
    if (!active)
        ClosePopup();
}

void CLxOutlookPopupWnd::OnNcDestroy()
{
    LxDestroyShadowWnd(shadow);
    CLxOutlookWnd* owner = DYNAMIC_DOWNCAST(CLxOutlookWnd, previousParent);
    // The former parent is either the pane itself or a tabbed bar that holds it; in the second
    // case the pane is reached through the bar's tab window.
    if (owner == nullptr) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, previousParent);
        CLxPaneTabWindow* tabs = bar != nullptr ? bar->GetTabWnd() : nullptr;
        owner = tabs != nullptr ? DYNAMIC_DOWNCAST(CLxOutlookWnd, tabs->GetPaneTabWnd()) : nullptr;
    }
    if (owner != nullptr)
        owner->popupOpen = FALSE;
    // Must come last, because it calls PostNcDestroy, which deletes this object.
    CWnd::OnNcDestroy();
}

// Popups must therefore be allocated with new, as OpenPagePopup does.
void CLxOutlookPopupWnd::PostNcDestroy()
{
    delete this;
}
