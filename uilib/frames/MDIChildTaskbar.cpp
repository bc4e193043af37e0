// CLxMDIChildWnd's taskbar tab and CLxMDITabProxyWnd, the hidden top-level window that stands for the child on
// the taskbar of Windows 7 and later.
#include "framework/Pch.h"
#include "uilib/frames/MDIChildWnd.h"

#include "framework/RichEditView.h"
#include "framework/ScreenDC.h"
#include "framework/View.h"
#include "uilib/foundation/DibCanvas.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/MDIClientArea.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Sent to the previewed window before the library draws it, with the source DC in wParam and a
// TaskbarPreviewRequest in lParam. A nonzero answer means the window drew itself, and
// MakePreviewBitmap then skips its own drawing.
const UINT g_prepareTaskbarPreview = ::RegisterWindowMessageW(L"LXM_ON_PREPARE_TASKBAR_PREVIEW");
constexpr int kMinPreviewSide = 5;
constexpr DWORD kForceIconic = 7;
constexpr DWORD kHasIconicBitmap = 10;

// Null when the top-level frame is not an MDI frame, so callers test the result before using it.
CMDIFrameWnd* TopMDIFrame(CWnd* child)
{
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, child->GetTopLevelFrame());
}

// Where the window's client area starts in its window rectangle, the preview's source.
CPoint ClientOriginInWindow(CWnd* window)
{
    // With a window at (100, 100) whose client area starts at screen point (102, 102), the result
    // is (2, 2). Drawing made in client coordinates needs this shift, because the preview bitmap
    // covers the whole window rectangle.
    CRect windowRect;
    window->GetWindowRect(windowRect);
    CPoint origin(0, 0);
    window->ClientToScreen(&origin);
    return origin - windowRect.TopLeft();
}

} // namespace

// The proxy holds no content of its own. Bitmap requests from the desktop window manager are
// answered with pictures of m_pChild's view, while activation, clicks, system commands and closing
// are passed on to the child or its top-level frame. Its handlers test m_pChild because the proxy
// can exist without a child.
IMPLEMENT_DYNCREATE(CLxMDITabProxyWnd, CWnd)

BEGIN_MESSAGE_MAP(CLxMDITabProxyWnd, CWnd)
    ON_MESSAGE(WM_DWMSENDICONICTHUMBNAIL, OnSendIconicThumbnail)
    ON_MESSAGE(WM_DWMSENDICONICLIVEPREVIEWBITMAP, OnSendIconicLivePreview)
    ON_WM_ACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CLxMDIChildWnd::UsesTaskbarTabs()
{
    // A child with a system menu is a window of its own and gets no taskbar tab. OnStyleChanged
    // asks again after each style change, so gaining or losing WS_SYSMENU removes or adds the tab.
    // Without a workspace the setting counts as on.
    return IsTaskbarPreviewAllowed() && g_globalUiData.isWin7OrLater && (GetStyle() & WS_SYSMENU) == 0 &&
           (g_pWorkspace == nullptr || g_pWorkspace->taskbarTabs);
}

void CLxMDIChildWnd::RegisterTaskbarTab(CLxMDIChildWnd* insertBefore)
{
    // OnCreate and every style change call this, so a child that already has its tab must leave
    // here, or its proxy window would be created a second time.
    if (!UsesTaskbarTabs() || HasTaskbarTab())
        return;
    // Set before CreateEx, because the proxy already receives messages while it is being created.
    m_wndTaskbarProxy.m_pChild = this;
    CString title;
    GetWindowText(title);
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRU_TASKBAR_TAB");
    if (!m_wndTaskbarProxy.CreateEx(0x08000080, className, title, 0x80CF0000, -32000, -32000, 10, 10, nullptr, nullptr,
                                    nullptr))
        return;
    CFrameWnd* top = GetTopLevelFrame();
    if (top == nullptr || !g_globalUiData.RegisterTaskbarTab(m_wndTaskbarProxy.GetSafeHwnd(), top->GetSafeHwnd()))
        return;
    // Without a given neighbour the client area supplies the next child that has a tab. If there
    // is none, the null handle puts the new tab at the end.
    if (insertBefore == nullptr && m_pMDIFrame != nullptr)
        insertBefore = m_pMDIFrame->GetClientArea().FindNextTaskbarChild(this);
    HWND before = insertBefore != nullptr ? insertBefore->m_wndTaskbarProxy.GetSafeHwnd() : nullptr;
    if (!g_globalUiData.SetTaskbarTabOrder(m_wndTaskbarProxy.GetSafeHwnd(), before))
        return;
    const BOOL on = TRUE;
    // These two attributes make the window manager ask the proxy for bitmaps through messages.
    // Otherwise it would show the proxy's real content, a 10 by 10 window parked off the screen.
    g_globalUiData.SetWindowAttribute(m_wndTaskbarProxy.GetSafeHwnd(), kHasIconicBitmap, &on, sizeof(on));
    g_globalUiData.SetWindowAttribute(m_wndTaskbarProxy.GetSafeHwnd(), kForceIconic, &on, sizeof(on));
    g_globalUiData.SetTaskbarTabProperties(m_wndTaskbarProxy.GetSafeHwnd(), 10);
}

void CLxMDIChildWnd::UnregisterTaskbarTab(BOOL updateFrame)
{
    if (HasTaskbarTab()) {
        // The taskbar identifies the tab by the proxy's handle, so the tab is removed while that
        // window still exists.
        g_globalUiData.UnregisterTaskbarTab(m_wndTaskbarProxy.GetSafeHwnd());
        m_wndTaskbarProxy.DestroyWindow();
    }
    if (!updateFrame)
        return;
    auto* top = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, GetTopLevelFrame());
    // Once no tabs are left, a clip set for the last active child would still crop the frame's own
    // thumbnail, so it is cleared.
    if (top != nullptr && top->GetTaskbarTabCount() == 0)
        g_globalUiData.SetTaskbarThumbnailClip(top->GetSafeHwnd(), nullptr);
}

BOOL CLxMDIChildWnd::InvalidateTaskbarPreview()
{
    if (!UsesTaskbarTabs() || !HasTaskbarTab())
        return FALSE;
    // The frame's clip is refreshed or cleared first, then the cached bitmaps are dropped. The
    // window manager asks the proxy for new ones when it next needs them, so frequent calls from
    // OnSize and the activation handlers draw nothing here.
    SetTaskbarThumbnailClip(m_bClipTaskbarThumbnail ? GetTaskbarPreviewRect() : CRect());
    return g_globalUiData.InvalidateIconicBitmaps(m_wndTaskbarProxy.GetSafeHwnd());
}

void CLxMDIChildWnd::SetTaskbarTabOrder(CLxMDIChildWnd* before)
{
    if (!UsesTaskbarTabs() || !HasTaskbarTab())
        return;
    // A neighbour without a tab of its own cannot serve as a position, so it is treated like no
    // neighbour.
    HWND next = before != nullptr && before->HasTaskbarTab() ? before->m_wndTaskbarProxy.GetSafeHwnd() : nullptr;
    g_globalUiData.SetTaskbarTabOrder(m_wndTaskbarProxy.GetSafeHwnd(), next);
}

void CLxMDIChildWnd::SetTaskbarThumbnailClip(CRect rect)
{
    CMDIFrameWnd* top = TopMDIFrame(this);
    // The clip belongs to the shared top-level frame. Only the active child may set it, or a
    // background child being resized would replace the clip of the one on show.
    if (!g_globalUiData.isWin7OrLater || top == nullptr || top->MDIGetActive() != this)
        return;
    if (rect.IsRectEmpty()) {
        g_globalUiData.SetTaskbarThumbnailClip(top->GetSafeHwnd(), nullptr);
        return;
    }
    // Callers pass screen coordinates, as GetTaskbarPreviewRect returns them, but the taskbar
    // expects the clip relative to the frame's client area.
    top->ScreenToClient(&rect);
    g_globalUiData.SetTaskbarThumbnailClip(top->GetSafeHwnd(), &rect);
}

void CLxMDIChildWnd::SetTaskbarTabIcon(HICON icon)
{
    if (HasTaskbarTab())
        m_wndTaskbarProxy.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

CRect CLxMDIChildWnd::GetTaskbarPreviewRect()
{
    CRect rect;
    GetWindowRect(rect);
    return rect;
}

void CLxMDIChildWnd::ActivateFromTaskbar()
{
    CMDIFrameWnd* top = TopMDIFrame(this);
    if (top == nullptr)
        return;
    // Read before anything is activated, since the steps below may restore the frame. The value
    // picks SW_RESTORE or SW_SHOW, which leaves a maximised frame maximised, and goes along with
    // the posted message.
    const BOOL minimized = top->IsIconic();
    ActivateFrame(-1);
    top->SetForegroundWindow();
    top->ShowWindow(minimized ? SW_RESTORE : SW_SHOW);
    top->PostMessage(CLxMDIFrameWnd::LXM_ON_AFTER_TASKBAR_ACTIVATE, minimized);
    SetFocus();
}

void CLxMDIChildWnd::OnTaskbarTabActivate(UINT state, CWnd*, BOOL)
{
    // Activation by a mouse click arrives as WA_CLICKACTIVE and is ignored here; clicks go through
    // OnTaskbarTabClick.
    if (state != WA_ACTIVE)
        return;
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->CloseBackstageView();
    ActivateFromTaskbar();
}

int CLxMDIChildWnd::OnTaskbarTabClick(CWnd*, UINT, UINT message)
{
    if (message == WM_LBUTTONUP)
        ActivateFromTaskbar();
    return 1;
}

BOOL CLxMDIChildWnd::CloseFromTaskbar()
{
    CMDIFrameWnd* top = TopMDIFrame(this);
    // A disabled frame usually means that a modal dialog is open, and the child must not close
    // underneath it.
    if (top == nullptr || !top->IsWindowEnabled())
        return FALSE;
    CDocument* doc = GetActiveDocument();
    // A modified document will ask about saving, so its child is brought forward for the user to
    // see what the question concerns.
    if (doc != nullptr && doc->IsModified())
        ActivateFrame(-1);
    // Posted, not sent: closing the child destroys the proxy, whose own WM_CLOSE handler is still
    // running at this point. TRUE therefore means that closing was requested, and the user may
    // still cancel it.
    PostMessage(WM_CLOSE);
    return TRUE;
}

CWnd* CLxMDIChildWnd::GetPreviewWindow()
{
    CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, FALSE);
    if (pane == nullptr)
        return GetWindow(GW_CHILD);
    // A pane inside a splitter is only one part of the document's view, so the splitter is
    // returned and the preview shows all its panes.
    CWnd* parent = pane->GetParent();
    if (parent != this && parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return parent;
    return pane;
}

CSize CLxMDITabProxyWnd::ScaledPreviewSize(CSize sourceSize, CSize requested)
{
    requested.cx = std::max<LONG>(requested.cx, kMinPreviewSide);
    requested.cy = std::max<LONG>(requested.cy, kMinPreviewSide);
    sourceSize.cx = std::max<LONG>(sourceSize.cx, kMinPreviewSide);
    sourceSize.cy = std::max<LONG>(sourceSize.cy, kMinPreviewSide);
    // The smaller ratio keeps the proportions and fits both sides. A source of 800 by 600 in a
    // request of 200 by 200 gives min(0.333, 0.25) = 0.25, so 200 by 150. The minimum sides above
    // rule out a division by zero.
    const double scale =
        std::min(static_cast<double>(requested.cy) / sourceSize.cy, static_cast<double>(requested.cx) / sourceSize.cx);
    return CSize(static_cast<int>(sourceSize.cx * scale), static_cast<int>(sourceSize.cy * scale));
}

BOOL CLxMDITabProxyWnd::DrawScrollViewPreview(CScrollView* view, HDC dc)
{
    // A form view shows controls, which only WM_PRINT draws.
    if (view->IsKindOf(RUNTIME_CLASS(CFormView)))
        return FALSE;
    CRect client;
    view->GetClientRect(&client);
    CClientDC viewDC(view);
    DibCanvas canvas(viewDC.GetSafeHdc(), client.Width(), client.Height(), DibCanvas::TopDown);
    if (!canvas.IsValid())
        return FALSE;
    canvas.CopyFrom(viewDC.GetSafeHdc(), 0, 0);
    CDC drawDC;
    if (!drawDC.Attach(canvas.Dc()))
        return FALSE;
    const int saved = drawDC.SaveDC();
    // Lets the view set up its DC as usual; the mapping mode and origins it chose are then
    // overridden, while its other settings stay.
    view->OnPrepareDC(&drawDC, nullptr);
    // The content from its top-left, whatever the scroll position and mapping mode.
    drawDC.SetMapMode(MM_TEXT);
    drawDC.SetViewportOrg(0, 0);
    drawDC.SetWindowOrg(0, 0);
    view->OnDraw(&drawDC);
    drawDC.RestoreDC(saved);
    // The DC belongs to the canvas. Left attached, it would be deleted by drawDC's destructor.
    drawDC.Detach();
    const CPoint origin = ClientOriginInWindow(view);
    canvas.CopyTo(dc, origin.x, origin.y);
    return TRUE;
}

BOOL CLxMDITabProxyWnd::DrawRichEditPreview(CRichEditView* view, HDC dc)
{
    CRichEditCtrl& edit = view->GetRichEditCtrl();
    if (edit.GetSafeHwnd() == nullptr)
        return FALSE;
    // The formatting rectangle, in the preview window's coordinates and then in twips of the target.
    CRect rect;
    edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    edit.MapWindowPoints(view, rect);
    rect.OffsetRect(ClientOriginInWindow(view));
    // MulDiv returns -1 for a zero divisor, hence the minimum of 1. There are 1440 twips to the
    // inch, so at 96 dpi a left edge of 200 pixels becomes 3000.
    const int dpiX = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSX));
    const int dpiY = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSY));
    FORMATRANGE range = {};
    range.hdc = dc;
    range.hdcTarget = dc;
    range.rc = {::MulDiv(rect.left, 1440, dpiX), ::MulDiv(rect.top, 1440, dpiY), ::MulDiv(rect.right, 1440, dpiX),
                ::MulDiv(rect.bottom, 1440, dpiY)};
    range.rcPage = range.rc;
    // Formatting starts at the first visible line, so the preview follows the scroll position. It
    // runs to the end of the text, or as far as the rectangle has room.
    const LRESULT firstLine = edit.SendMessage(EM_GETFIRSTVISIBLELINE);
    range.chrg.cpMin = static_cast<LONG>(edit.SendMessage(EM_LINEINDEX, static_cast<WPARAM>(firstLine)));
    range.chrg.cpMax = -1;
    edit.SendMessage(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    // Frees the control's cached formatting for the target.
    edit.SendMessage(EM_FORMATRANGE, FALSE, 0);
    return TRUE;
}

BOOL CLxMDITabProxyWnd::DrawViewPreview(CWnd* preview, HDC dc)
{
    auto* view = DYNAMIC_DOWNCAST(CView, preview);
    if (view == nullptr)
        return FALSE;
    if (auto* scrollView = DYNAMIC_DOWNCAST(CScrollView, view))
        return DrawScrollViewPreview(scrollView, dc);
    // Must come before the CCtrlView test: a rich edit view is also a control view and would be
    // turned away there.
    if (auto* richEditView = DYNAMIC_DOWNCAST(CRichEditView, view))
        return DrawRichEditPreview(richEditView, dc);
    // A control view paints itself, and a view with child windows would be drawn without them: both print.
    if (view->IsKindOf(RUNTIME_CLASS(CCtrlView)) || ::GetWindow(view->GetSafeHwnd(), GW_CHILD) != nullptr)
        return FALSE;
    CDC target;
    if (!target.Attach(dc))
        return FALSE;
    const int saved = target.SaveDC();
    view->OnPrepareDC(&target, nullptr);
    view->OnDraw(&target);
    target.RestoreDC(saved);
    target.Detach();
    return TRUE;
}

// Draws the preview window at full size, then scales the picture into a second canvas. The caller
// owns the returned bitmap; null means there was no window to show or a canvas could not be made.
HBITMAP CLxMDITabProxyWnd::MakePreviewBitmap(int width, int height, BOOL thumbnail)
{
    CWnd* preview = m_pChild != nullptr ? m_pChild->GetPreviewWindow() : nullptr;
    if (preview == nullptr || preview->GetSafeHwnd() == nullptr)
        return nullptr;
    CRect source;
    preview->GetWindowRect(source);
    source.OffsetRect(-source.left, -source.top);
    source.right = std::max<LONG>(source.right, kMinPreviewSide);
    source.bottom = std::max<LONG>(source.bottom, kMinPreviewSide);
    const CSize target = ScaledPreviewSize(source.Size(), CSize(width, height));

    DibCanvas sourceCanvas(CScreenDC(), source.Width(), source.Height(), DibCanvas::TopDown);
    DibCanvas targetCanvas(CScreenDC(), target.cx, target.cy, DibCanvas::TopDown);
    if (!sourceCanvas.IsValid() || !targetCanvas.IsValid())
        return nullptr;
    const HDC sourceDC = sourceCanvas.Dc();
    const HDC targetDC = targetCanvas.Dc();
    ::FillRect(sourceDC, source, static_cast<HBRUSH>(g_globalUiData.brBtnFace.GetSafeHandle()));
    TaskbarPreviewRequest request = {thumbnail, source, FALSE, {target.cx, target.cy}};
    if (preview->SendMessage(g_prepareTaskbarPreview, reinterpret_cast<WPARAM>(sourceDC),
                             reinterpret_cast<LPARAM>(&request)) == 0) {
        // The library's own drawing is always at source size, so a flag the window set before
        // declining must not suppress the scaling.
        request.bDrawnAtTargetSize = FALSE;
        if (!DrawViewPreview(preview, sourceDC))
            preview->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(sourceDC), 0x1E);
    }
    ::GdiFlush();
    auto* pixels = reinterpret_cast<BYTE*>(sourceCanvas.Bits());
    // GDI drawing does not maintain the alpha byte, and the window manager would show such pixels
    // as transparent. Each pixel takes four bytes with alpha last, so pixel 10 has it at byte 43.
    for (int i = 0; i < source.Width() * source.Height(); ++i)
        pixels[i * 4 + 3] = 255;
    if (request.bDrawnAtTargetSize) {
        ::BitBlt(targetDC, 0, 0, target.cx, target.cy, sourceDC, 0, 0, SRCCOPY);
    } else {
        // Halftone averages the source pixels, which keeps text legible when both sides shrink;
        // otherwise the default mode is used.
        if (target.cx < source.Width() && target.cy < source.Height())
            ::SetStretchBltMode(targetDC, HALFTONE);
        ::StretchBlt(targetDC, 0, 0, target.cx, target.cy, sourceDC, 0, 0, source.Width(), source.Height(), SRCCOPY);
    }
    return targetCanvas.DetachBitmap();
}

LRESULT CLxMDITabProxyWnd::OnSendIconicThumbnail(WPARAM, LPARAM lParam)
{
    if (m_pChild == nullptr)
        return Default();
    // This message carries the largest allowed width in the high word and the height in the low
    // word.
    const int width = HIWORD(lParam);
    const int height = LOWORD(lParam);
    CBitmap bitmap;
    // The child's own bitmap has priority. Attaching null leaves the object empty, which leads to
    // the drawn preview. The CBitmap frees either one on return, as the window manager keeps its
    // own copy.
    bitmap.Attach(m_pChild->GetTaskbarThumbnailBitmap(width, height));
    if (bitmap.GetSafeHandle() == nullptr)
        bitmap.Attach(MakePreviewBitmap(width, height, TRUE));
    if (bitmap.GetSafeHandle() != nullptr)
        g_globalUiData.SetIconicThumbnail(GetSafeHwnd(), bitmap, 0);
    return Default();
}

LRESULT CLxMDITabProxyWnd::OnSendIconicLivePreview(WPARAM, LPARAM)
{
    if (m_pChild == nullptr)
        return 1;
    CPoint location(0, 0);
    CMDIFrameWnd* top = TopMDIFrame(m_pChild);
    const BOOL shown = top != nullptr && !top->IsIconic() && top->MDIGetActive() == m_pChild;
    HBITMAP bitmap = m_pChild->GetTaskbarLivePreviewBitmap(shown, location);
    CWnd* preview = m_pChild->GetPreviewWindow();
    if (bitmap == nullptr && preview != nullptr && top != nullptr) {
        CRect rect;
        preview->GetWindowRect(rect);
        top->ScreenToClient(&rect);
        location = rect.TopLeft();
        if (::GetMenu(top->GetSafeHwnd()) != nullptr)
            location.y += ::GetSystemMetrics(SM_CYMENU);
        // Without composition the place is taken in the frame's window, its borders and caption included.
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        if (!look->IsDwmCompositionEnabled()) {
            if (!top->IsZoomed())
                location += look->IsOwnerDrawnFrameBorder() ? CSize(3, 3) : g_globalUtils.GetWindowBorders(top);
            auto* libraryFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, top);
            CWnd* ribbon = libraryFrame != nullptr ? libraryFrame->GetFrameImpl().ribbonBar : nullptr;
            const BOOL ribbonCaption = ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr &&
                                       ribbon->IsWindowVisible() &&
                                       libraryFrame->GetFrameImpl().RibbonReplacesCaption();
            // Example without composition: a view at client point (0, 80), a 20 pixel menu, 4
            // pixel borders and a 22 pixel caption give (4, 126). A maximised frame skips the
            // border part, and a visible ribbon that replaces the caption skips the caption part.
            if (!ribbonCaption)
                location.y += ::GetSystemMetrics(SM_CYCAPTION);
        }
        bitmap = MakePreviewBitmap(rect.Width(), rect.Height(), FALSE);
    }
    if (bitmap == nullptr)
        return 1;
    CBitmap owner;
    owner.Attach(bitmap);
    g_globalUiData.SetIconicLivePreviewBitmap(GetSafeHwnd(), bitmap, &location, 0);
    if (CWnd* menu = LxFrameMenuLink().GetActiveMenu())
        menu->SendMessage(WM_CLOSE);
    return 0;
}

void CLxMDITabProxyWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    if (m_pChild != nullptr)
        m_pChild->OnTaskbarTabActivate(state, other, minimized);
}

int CLxMDITabProxyWnd::OnMouseActivate(CWnd* top, UINT hitTest, UINT message)
{
    return m_pChild != nullptr ? m_pChild->OnTaskbarTabClick(top, hitTest, message) : 0;
}

void CLxMDITabProxyWnd::OnSysCommand(UINT command, LPARAM lParam)
{
    // The low four bits are used internally by the system and are masked off before comparing.
    // Default handling turns SC_CLOSE into WM_CLOSE, which reaches OnClose below.
    if (m_pChild == nullptr || (command & 0xFFF0) == SC_CLOSE) {
        Default();
        return;
    }
    // Minimising must not bring the frame forward first. Every command other than closing is then
    // carried out by the top-level frame, not by the proxy.
    if ((command & 0xFFF0) != SC_MINIMIZE)
        m_pChild->ActivateFromTaskbar();
    if (CFrameWnd* top = m_pChild->GetTopLevelFrame())
        top->SendMessage(WM_SYSCOMMAND, command, lParam);
}

void CLxMDITabProxyWnd::OnClose()
{
    // No default handling follows, as it would destroy the proxy even if the child stays open. The
    // proxy goes when the child's OnDestroy unregisters the tab.
    if (m_pChild != nullptr)
        m_pChild->CloseFromTaskbar();
}
