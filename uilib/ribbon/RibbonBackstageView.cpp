// CLxRibbonBackstageView: placement over the frame, hiding the frame's windows, keys, wheel and lifetime; the
// ribbon bar's backstage members.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstageView.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/docking/DockManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonStatusBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CLxRibbonBackstageCloseButton, CLxRibbonButton)
IMPLEMENT_DYNAMIC(CLxRibbonBackstageView, CLxRibbonPanelMenuBar)

namespace {

constexpr UINT kBackstageScrollV = 1;
constexpr UINT kBackstageScrollH = 2;
// The back button's text; in the string block of the recent files' pin tips (Ribbon.rc).
constexpr UINT kBackText = 17240;

CLxRibbonBackstageView* BackstageViewOf(CLxBaseRibbonElement* element)
{
    CWnd* host = element->GetParentWnd();
    return host != nullptr ? DYNAMIC_DOWNCAST(CLxRibbonBackstageView, host) : nullptr;
}

} // namespace

// ---- Back button ----

CLxRibbonBackstageCloseButton::CLxRibbonBackstageCloseButton()
{
    CString label;
    label.LoadString(kBackText);
    SetText(label);
}

void CLxRibbonBackstageCloseButton::OnClick(CPoint)
{
    if (CLxRibbonBackstageView* view = BackstageViewOf(this))
        view->CloseView();
}

BOOL CLxRibbonBackstageCloseButton::OnKeyTipPressed(BOOL)
{
    OnClick(CPoint(-1, -1));
    return TRUE;
}

// ---- View ----

namespace {

// The panel the view shows: a copy of the bar's with the back button on top, so that the bar's own panel stays as
// the application set it up while the view opens and closes. The back button is the view's way back besides Escape
// (which element holds it is ours to choose), asked for with the view itself.
CLxRibbonBackstageViewPanel* MakeViewPanel(CLxRibbonBackstageViewPanel* source)
{
    // A copy of the source's own class, as every ribbon popup makes of its panel.
    CObject* made = source != nullptr ? source->GetRuntimeClass()->CreateObject() : nullptr;
    auto* shown = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewPanel, made);
    if (shown == nullptr) {
        delete made;
        shown = new CLxRibbonBackstageViewPanel;
    }
    if (source != nullptr)
        shown->CopyFrom(*source);
    shown->Insert(new CLxRibbonBackstageCloseButton, 0);
    return shown;
}

} // namespace

CLxRibbonBackstageView::CLxRibbonBackstageView(CLxRibbonBar* bar, CLxRibbonBackstageViewPanel* panel)
    : CLxRibbonPanelMenuBar(bar, MakeViewPanel(panel)), ribbonBar(bar)
{
    // The menu bar deletes the panel it shows.
    backstagePanel = static_cast<CLxRibbonBackstageViewPanel*>(GetPanel());
    CLxRibbonElementArray all;
    backstagePanel->GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++)
        all[i]->SetParentMenu(this);
    backstagePanel->SetHost(this, bar);
}

CLxRibbonBackstageView::~CLxRibbonBackstageView()
{
    hiddenWindows.RemoveAll();
}

BOOL CLxRibbonBackstageView::Create()
{
    CWnd* frame = ribbonBar != nullptr ? ribbonBar->GetParent() : nullptr;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    frameWnd = frame->GetSafeHwnd();
    CRect rect;
    CalcFrameRect(rect);
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    if (!CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, rect, frame, static_cast<UINT>(-1)))
        return FALSE;
    deleteWithWindow = TRUE;
    SetFocus();
    return TRUE;
}

void CLxRibbonBackstageView::CalcFrameRect(CRect& rect)
{
    rect.SetRectEmpty();
    CWnd* frame = ribbonBar != nullptr ? ribbonBar->GetParent() : nullptr;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    frame->GetClientRect(rect);
    if (ribbonBar->GetSafeHwnd() == nullptr)
        return;
    CRect bar;
    ribbonBar->GetWindowRect(bar);
    frame->ScreenToClient(bar);
    rect.top = bar.top + ribbonBar->backstageTopOffset;
}

void CLxRibbonBackstageView::HideFrameWindows(CWnd* frame)
{
    hiddenWindows.RemoveAll();
    const HWND bar = ribbonBar->GetSafeHwnd();
    for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child) || child == bar || child == m_hWnd)
            continue;
        hiddenWindows.AddTail(child);
        // The status bar does not tell the frame about a hide that lasts only while the view is open.
        CWnd* window = CWnd::FromHandlePermanent(child);
        auto* statusBar = DYNAMIC_DOWNCAST(CLxStatusBar, window);
        auto* ribbonStatusBar = DYNAMIC_DOWNCAST(CLxRibbonStatusBar, window);
        if (statusBar != nullptr)
            statusBar->temporaryHide = TRUE;
        if (ribbonStatusBar != nullptr)
            ribbonStatusBar->temporaryHide = TRUE;
        ::ShowWindow(child, SW_HIDE);
        if (statusBar != nullptr)
            statusBar->temporaryHide = FALSE;
        if (ribbonStatusBar != nullptr)
            ribbonStatusBar->temporaryHide = FALSE;
    }
}

void CLxRibbonBackstageView::AttachToFrame(BOOL attach)
{
    CWnd* frame = ribbonBar != nullptr ? ribbonBar->GetParent() : nullptr;
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    if (attach) {
        HideFrameWindows(frame);
    } else {
        for (POSITION pos = hiddenWindows.GetHeadPosition(); pos != nullptr;) {
            const HWND window = hiddenWindows.GetNext(pos);
            if (::IsWindow(window))
                ::ShowWindow(window, SW_SHOWNOACTIVATE);
        }
        hiddenWindows.RemoveAll();
    }
    // A hidden frame too; a frame being destroyed has switched its own layout off by now.
    if (auto* frameWindow = DYNAMIC_DOWNCAST(CFrameWnd, frame))
        frameWindow->RecalcLayout(TRUE);
    if (auto* sdi = DYNAMIC_DOWNCAST(CLxFrameWnd, frame)) {
        sdi->GetFrameImpl().backstageView = attach ? this : nullptr;
        sdi->GetDockManager().HideMiniFramesForBackstage(!attach);
    } else if (auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame)) {
        mdi->SetBackstageView(attach ? this : nullptr);
        mdi->GetDockManager().HideMiniFramesForBackstage(!attach);
    }
    // The frame's layout raises its bars: the view goes back above them.
    if (attach && m_hWnd != nullptr)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ribbonBar->OnBackstageViewShown(attach);
    if (!attach && ribbonBar->GetApplicationButton() != nullptr)
        ribbonBar->GetApplicationButton()->droppedDown = FALSE;
    frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (ribbonBar->GetSafeHwnd() != nullptr) {
        ribbonBar->ForceRecalcLayout();
        ribbonBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
}

void CLxRibbonBackstageView::AdjustPosition()
{
    if (m_hWnd == nullptr)
        return;
    CRect rect;
    CalcFrameRect(rect);
    CRect now;
    GetWindowRect(now);
    GetParent()->ScreenToClient(now);
    // Above the bars that the frame's layout raised.
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // This runs after every layout of the frame: a view that kept its place shows nothing new, and what the raise
    // uncovers the system repaints itself.
    if (now == rect)
        return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CLxRibbonBackstageView::CloseView()
{
    if (m_hWnd != nullptr)
        PostMessage(WM_CLOSE);
}

void CLxRibbonBackstageView::RecalcPanel()
{
    if (backstagePanel == nullptr || m_hWnd == nullptr || ribbonBar == nullptr || ribbonBar->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    CClientDC dc(ribbonBar);
    CFont* old = dc.SelectObject(ribbonBar->GetBarFont());
    backstagePanel->RecalcLayout(&dc, client);
    dc.SelectObject(old);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CLxRibbonBackstageView::OnCreate(LPCREATESTRUCT create)
{
    // The menu bar's creation: its tooltip, the key-tip and cursor state at the opening.
    if (CLxRibbonPanelMenuBar::OnCreate(create) == -1)
        return -1;
    vertScroll.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kBackstageScrollV);
    horizontalScrollBar.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 0, 0), this, kBackstageScrollH);
    backstagePanel->vertScroll = &vertScroll;
    backstagePanel->horizontalScrollBar = &horizontalScrollBar;
    AttachToFrame(TRUE);
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    return 0;
}

void CLxRibbonBackstageView::OnDestroy()
{
    // The panel would stop a running page switch when it is deleted with the window just after; stopped here, its
    // page snapshots go with the pages.
    backstagePanel->StopPageTransition(FALSE);
    AttachToFrame(FALSE);
    // A destroyed window that has the focus leaves the focus to no window: keys would reach nothing until the user
    // clicked somewhere. The frame takes it back.
    if (CWnd* frame = CWnd::FromHandle(frameWnd); frame != nullptr && ::IsWindow(frameWnd) && ::GetFocus() == m_hWnd)
        frame->SetFocus();
    CLxRibbonPanelMenuBar::OnDestroy();
}

void CLxRibbonBackstageView::PostNcDestroy()
{
    // A window that failed in its creation leaves the object to the caller.
    if (deleteWithWindow)
        delete this;
}

BOOL CLxRibbonBackstageView::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        SendMessage(WM_CLOSE);
        return TRUE;
    }
    // Keys typed into a page's controls stay with them.
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && OnKey(static_cast<UINT>(msg->wParam)))
        return TRUE;
    return CLxRibbonPanelMenuBar::PreTranslateMessage(msg);
}

void CLxRibbonBackstageView::Deactivate()
{
    if (ribbonBar != nullptr)
        ribbonBar->backstageFocusHandBack = TRUE;
    // The view's hot state is its panel's; the tool bar's part restores the focus and the keyboard cues.
    backstagePanel->CancelMode();
    CLxToolBar::Deactivate();
}

void CLxRibbonBackstageView::OnClickElement(CLxBaseRibbonElement* element, CPoint)
{
    if (element == nullptr || CLxRibbonBackstageViewPanel::GetPage(element) != nullptr)
        return;
    element->pressed = FALSE;
    element->highlighted = FALSE;
    element->Redraw();
    // A command that keeps the view open, or one for another bar's window, which then takes the focus.
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    CFrameWnd* ownerFrame = nullptr;
    if (element->menuOwner != nullptr) {
        CWnd* owner = element->menuOwner->GetOwnerBarWnd();
        ownerFrame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
    }
    if ((button != nullptr && button->keepMenuOpenOnClick && element->menuOwner == nullptr) || ownerFrame != nullptr) {
        element->NotifyCommand(TRUE);
        if (ownerFrame != nullptr)
            ownerFrame->SetFocus();
        return;
    }
    // Posted: the element is still in use by the caller; the view closes first so the command sees the frame.
    CloseView();
    if (element->NotifyCommand(TRUE))
        return;
    // No command was sent (no id, or an element that opens its default item): the view stays open.
    MSG pending;
    ::PeekMessage(&pending, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE | PM_NOYIELD);
}

BOOL CLxRibbonBackstageView::OnMouseWheel(short delta)
{
    if (!vertScroll.IsWindowVisible())
        return FALSE;
    if (CLxPopupMenu::GetActiveMenu() != nullptr)
        return TRUE;
    // A line a whole notch; a part of a notch is kept for the next turn.
    const int notches = wheelTurns.TakeNotches(delta);
    for (int i = 0; i < (notches < 0 ? -notches : notches); i++)
        OnScroll(TRUE, delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

void CLxRibbonBackstageView::OnScroll(BOOL vertical, UINT code, int position)
{
    CScrollBar& bar = vertical ? vertScroll : horizontalScrollBar;
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    if (bar.GetSafeHwnd() == nullptr || !bar.GetScrollInfo(&info))
        return;
    // The bar's last position: a page only one pixel taller than the view still scrolls that pixel.
    const int last = info.nMax - info.nMin + 1 - static_cast<int>(info.nPage);
    if (last <= 0)
        return;
    const int line = g_globalUiData.textHeight > 0 ? g_globalUiData.textHeight : 16;
    int pos = vertical ? backstagePanel->scrollOffset : backstagePanel->horizontalScrollOffset;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
    // The horizontal bar's thumb gives its place in the message.
    case SB_THUMBTRACK: pos = vertical ? info.nTrackPos : position; break;
    case SB_THUMBPOSITION: pos = vertical ? info.nPos : position; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = last; break;
    default: return;
    }
    pos = std::clamp(pos, 0, last);
    int& offset = vertical ? backstagePanel->scrollOffset : backstagePanel->horizontalScrollOffset;
    if (pos == offset)
        return;
    offset = pos;
    bar.SetScrollPos(pos);
    RecalcPanel();
    if (!vertical && ribbonBar != nullptr)
        ribbonBar->SetBackstageScrollH(pos);
}

void CLxRibbonBackstageView::OnCancelMode()
{
    // The tool bar's part ends a drag and repaints the whole view at once; the panel forgets its pressed element.
    CLxToolBar::OnCancelMode();
    backstagePanel->CancelMode();
}

void CLxRibbonBackstageView::OnPaintView(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    // The bar's background first; the panel fills its command column and its page area over it.
    CLxVisualManager::GetInstance()->FillBarBackground(pDC, this, client, client);
    CFont* old = pDC->SelectObject(ribbonBar != nullptr ? ribbonBar->GetBarFont() : &g_globalUiData.regularFont);
    pDC->SetBkMode(TRANSPARENT);
    backstagePanel->Draw(pDC);
    pDC->SelectObject(old);
}

LRESULT CLxRibbonBackstageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        OnPaintView(&dc);
        return 0;
    }
    case WM_SIZE:
        RecalcPanel();
        UpdateToolTips();
        return 0;
    case WM_MOUSEWHEEL: return OnMouseWheel(static_cast<short>(HIWORD(wParam)));
    case WM_VSCROLL:
    case WM_HSCROLL: OnScroll(message == WM_VSCROLL, LOWORD(wParam), static_cast<int>(HIWORD(wParam))); return 0;
    case WM_CANCELMODE: OnCancelMode(); return 0;
    // The pointer is the menu bar's: highlighting, the accessibility focus, presses and auto-repeat.
    case WM_MOUSEMOVE: CLxRibbonPanelMenuBar::OnMouseMove(static_cast<UINT>(wParam), point); return 0;
    case WM_MOUSELEAVE: CLxRibbonPanelMenuBar::OnMouseLeave(); return 0;
    case WM_LBUTTONDOWN:
        SetFocus();
        CLxRibbonPanelMenuBar::OnLButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP: CLxRibbonPanelMenuBar::OnLButtonUp(static_cast<UINT>(wParam), point); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            SendMessage(WM_CLOSE);
        else
            OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    default: return DefaultMessage(message, wParam, lParam);
    }
}

LRESULT CLxRibbonBackstageView::DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view handles its input, layout and drawing itself: the tool bar's handlers for those are not its own.
    // Commands, notices (the tooltip's text), owner-drawn items, control colours, the accessibility object, the
    // command update, the menu bar's timers and tooltip settings and the final clean-up still go through the
    // window's routing.
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_GETOBJECT:
    case WM_IDLEUPDATECMDUI:
    case WM_TIMER:
    case WM_NCDESTROY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_PARENTNOTIFY:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM: return CWnd::WindowProc(message, wParam, lParam);
    default:
        if ((message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == LXM_UPDATETOOLTIPS)
            return CWnd::WindowProc(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
}

// ---- The bar's backstage members ----

void CLxRibbonBar::SetBackstagePanel(CLxRibbonBackstageViewPanel* panel)
{
    if (backstagePanel == panel)
        return;
    delete backstagePanel;
    backstagePanel = panel;
    if (panel != nullptr)
        panel->SetHost(this, this); // the originals send their commands to the frame
}

void CLxRibbonBar::SetStartupBackstageCategory(CLxRibbonCategory* category)
{
    if (category == startupBackstageCategory)
        return;
    delete startupBackstageCategory;
    startupBackstageCategory = category;
    if (category == nullptr)
        return;
    category->SetParentRibbonBar(this);
    if (auto* panel = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewPanel,
                                       category->GetPanelCount() > 0 ? category->GetPanel(0) : nullptr))
        panel->SetHost(this, this);
}

BOOL CLxRibbonBar::ShowBackstageView()
{
    // Only the start-up category's first panel, when it is a backstage view panel; the application button opens the
    // bar's own panel through OpenBackstageView.
    if (startupBackstageCategory == nullptr || startupBackstageCategory->GetPanelCount() == 0)
        return FALSE;
    auto* panel = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewPanel, startupBackstageCategory->GetPanel(0));
    if (panel == nullptr)
        return FALSE;
    panel->mainButton = mainButton;
    return OpenBackstageView(panel);
}

BOOL CLxRibbonBar::OpenBackstageView(CLxRibbonBackstageViewPanel* panel)
{
    if (panel == nullptr || GetSafeHwnd() == nullptr || GetParent() == nullptr || IsBackstageViewOpen())
        return FALSE;
    // The view covers the frame's client area: a frame in full-screen mode leaves it first.
    CLxFrameImpl* impl = nullptr;
    if (auto* sdi = DYNAMIC_DOWNCAST(CLxFrameWnd, GetParent()))
        impl = &sdi->GetFrameImpl();
    else if (auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, GetParent()))
        impl = &mdi->GetFrameImpl();
    if (impl != nullptr && impl->fullScreen.IsFullScreen())
        impl->fullScreen.RestoreState(impl->frame);
    backstageShown = TRUE;
    auto* view = new CLxRibbonBackstageView(this, panel);
    if (!view->Create()) {
        backstageShown = FALSE;
        delete view;
        return FALSE;
    }
    view->AdjustPosition();
    return TRUE;
}

BOOL CLxRibbonBar::IsBackstageViewOpen() const
{
    return ::IsWindow(backstageViewWnd);
}

void CLxRibbonBar::OnBackstageViewShown(BOOL shown)
{
    backstageShown = shown;
    backstageViewWnd = nullptr;
    if (!shown)
        return;
    CWnd* frame = GetParent();
    for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (DYNAMIC_DOWNCAST(CLxRibbonBackstageView, CWnd::FromHandlePermanent(child)) != nullptr)
            backstageViewWnd = child;
    }
}

CLxRibbonBackstageView* CLxRibbonBar::GetBackstageView() const
{
    if (!IsBackstageViewOpen())
        return nullptr;
    return DYNAMIC_DOWNCAST(CLxRibbonBackstageView, CWnd::FromHandlePermanent(backstageViewWnd));
}

void CLxRibbonBar::SetBackstageScrollH(int offset)
{
    if (backstageScrollH == offset)
        return;
    backstageScrollH = offset;
    if (GetSafeHwnd() == nullptr)
        return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // Without composition the frame draws its border itself.
    CWnd* frame = GetParent();
    if (frame != nullptr && !CLxVisualManager::GetInstance()->IsDwmCompositionEnabled())
        frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
}

void CLxRibbonBar::SetBackstageScrollV(int horizontalBar)
{
    if (backstageScrollV == horizontalBar)
        return;
    backstageScrollV = horizontalBar;
    // Only the frame's non-client part shows it, and only while the frame draws it itself.
    CWnd* frame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (frame != nullptr && !CLxVisualManager::GetInstance()->IsDwmCompositionEnabled())
        frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
}
