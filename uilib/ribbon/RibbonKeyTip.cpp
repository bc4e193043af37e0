// CLxRibbonKeyTip: places itself where its element puts the tip, paints through the element and hides itself.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonKeyTip.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/ribbon/RibbonElement.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

// Shows one ribbon element's key tip in a small topmost popup window. Show asks the element for a
// rectangle in its parent's client coordinates, moves it off the panel caption, converts it to
// screen coordinates and fits it into the work area, and only then creates or moves the window.
// Painting goes back to the element, with the font from the same lookup that Show measured with.
// AddKeyTips creates the tip objects without windows; a window comes into being at the first
// successful Show.
IMPLEMENT_DYNAMIC(CLxRibbonKeyTip, CWnd)

BEGIN_MESSAGE_MAP(CLxRibbonKeyTip, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The work area of the monitor nearest to the point (the system work area without monitor information).
CRect KeyTipWorkArea(CPoint point)
{
    MONITORINFO info = {};
    // GetMonitorInfo fails unless cbSize holds the structure's size.
    info.cbSize = sizeof(info);
    if (::GetMonitorInfo(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        return CRect(info.rcWork);
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

CLxRibbonKeyTip::CLxRibbonKeyTip(CLxBaseRibbonElement* tipElement, BOOL menuKeyTip)
    : element(tipElement), isMenuKeyTip(menuKeyTip)
{
}

CString CLxRibbonKeyTip::GetKeys() const
{
    return isMenuKeyTip ? element->GetMenuKeys() : element->GetKeys();
}

CFont* CLxRibbonKeyTip::TipFont()
{
    // WM_GETFONT answers null for a window that uses the system font; the shared regular font then
    // stands in. FromHandle only wraps the bar's own font, so the result must not be deleted or
    // kept.
    CWnd* owner = element->GetOwnerBarWnd();
    HFONT font = owner != nullptr && owner->GetSafeHwnd() != nullptr
                     ? reinterpret_cast<HFONT>(owner->SendMessage(WM_GETFONT))
                     : nullptr;
    return font != nullptr ? CFont::FromHandle(font) : &g_globalUiData.regularFont;
}

// Placed where the element puts it, a panel-bottom tip sits across the caption line and hides the panel's name;
// issue 84 (item 10) asked for the captions to stay readable.
void CLxRibbonKeyTip::KeepOffPanelCaption(CRect& rect) const
{
    CLxRibbonPanel* panel = element->GetParentPanel();
    if (panel == nullptr)
        return;
    const CRect caption = panel->captionRect;
    CRect common;
    // Elements in the caption strip itself (the launch button) keep their place below it.
    if (caption.IsRectEmpty() || common.IntersectRect(element->rect, caption) || !common.IntersectRect(rect, caption))
        return;
    // A caption from 80 to 95 and a tip from 75 to 90 overlap; the tip moves by 80 - 90 = -10 and
    // ends at 80, just above the caption.
    rect.OffsetRect(0, caption.top - rect.bottom);
}

BOOL CLxRibbonKeyTip::Show(BOOL reposition)
{
    // Without a reposition request an existing window comes back where it was, with no new
    // measuring.
    if (GetSafeHwnd() != nullptr && !reposition) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    CWnd* parent = element->GetParentWnd();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rect;
    {
        // The screen's DC serves for measuring because the tip may have no window yet.
        CWindowDC dc(nullptr);
        CFont* old = dc.SelectObject(TipFont());
        rect = element->GetKeyTipRect(&dc, isMenuKeyTip);
        dc.SelectObject(old);
    }
    if (rect.IsRectEmpty())
        return FALSE;
    // Has to run before ClientToScreen, since the element's and the caption's rectangles are in
    // client coordinates too.
    KeepOffPanelCaption(rect);
    parent->ClientToScreen(&rect);
    const CRect work = KeyTipWorkArea(rect.TopLeft());
    // With a work area ending at 1920, a tip from 1900 to 1930 moves by -10. Only one side per
    // axis is corrected, the right and bottom edges first.
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    else if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    else if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    // An element out of view counts as success: the tip is hidden, and Hide does nothing when
    // there is no window.
    if (element->IsOutOfParentView()) {
        Hide();
        return TRUE;
    }

    if (GetSafeHwnd() != nullptr) {
        SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
        const BOOL layered = element->IsDisabled() && CLxVisualManager::GetInstance()->UseRibbonStyleImages();
        const DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
        if (!CreateEx(exStyle, cls, L"", WS_POPUP, rect, nullptr, 0))
            return FALSE;
        screenRect = rect;
        // Alpha 128 of 255 makes a disabled element's tip about half transparent.
        if (layered)
            g_globalUiData.SetLayeredWindowAttributes(m_hWnd, 0, 128, LWA_ALPHA);
    }
    // Shown without activation, so the keyboard focus stays where it is.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CLxRibbonKeyTip::Hide()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    RepaintShadows();
}

void CLxRibbonKeyTip::RepaintShadows()
{
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd()) && !screenRect.IsRectEmpty())
        CLxPopupMenu::UpdateAllShadows(screenRect);
}

void CLxRibbonKeyTip::OnPaint()
{
    CPaintDC paint(this);
    CLxMemDC buffer(paint, this, 0, 1.0);
    CDC& dc = buffer.GetDC();
    CFont* old = dc.SelectObject(TipFont());
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(client);
    element->DrawKeyTip(&dc, client, isMenuKeyTip);
    dc.SelectObject(old);
}

void CLxRibbonKeyTip::OnDestroy()
{
    // Hiding comes first, while the window handle is still valid.
    Hide();
    CWnd::OnDestroy();
}

// ---- Elements ----

void CLxBaseRibbonElement::AddKeyTips(CLxRibbonKeyTipArray& tips)
{
    if (IsHidden())
        return;
    tips.Add(new CLxRibbonKeyTip(this, FALSE));
    if (!menuKeys.IsEmpty() && HasMenu())
        tips.Add(new CLxRibbonKeyTip(this, TRUE));
}
