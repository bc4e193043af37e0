// CLxInplaceToolTipCtrl: placement, painting and mouse pass-through of the in-place tooltip.
#include "framework/Pch.h"
#include "uilib/controls/InplaceToolTipCtrl.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/visual/VisualManager.h"

// Shows one text in a popup laid over an item's screen rectangle. Create has to come first, as
// Track does nothing without a window. Track stores text and rectangle, measures, places and shows
// the popup, and OnPaint draws from the same members. PreTranslateMessage and OnMouseWheelMsg hand
// mouse input to the owner, so the item beneath keeps working. Hide keeps the stored text and
// rectangle while Deactivate clears them.
IMPLEMENT_DYNAMIC(CLxInplaceToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CLxInplaceToolTipCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMsg)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
END_MESSAGE_MAP()

CLxInplaceToolTipCtrl::~CLxInplaceToolTipCtrl()
{
    // Destroyed here, while this class's own message handlers are still in place.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CLxInplaceToolTipCtrl::Create(CWnd* ownerWindow)
{
    owner = ownerWindow;
    // CS_SAVEBITS lets the system keep the pixels under the popup, so hiding it need not repaint
    // the windows below.
    LPCTSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW));
    // Neither visible nor sized yet; Track does both.
    return CreateEx(0, windowClass, L"", WS_POPUP, CRect(0, 0, 0, 0), ownerWindow, 0);
}

HFONT CLxInplaceToolTipCtrl::CurrentFont() const
{
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// A single line keeps the item's height and takes the text's own width. Other text is wrapped at
// growing widths until it is no taller than the item: for an item of 100 by 40 the widths 100, 110
// and so on up to 390 are tried, and if none fits the size is 300 by 40. The margins come on top,
// vertically just for wrapped text.
CSize CLxInplaceToolTipCtrl::MeasureTip(const CRect& rect)
{
    CClientDC dc(this);
    ObjectSelector fontSelection(dc.GetSafeHdc(), CurrentFont());
    CSize size;
    if (IsSingleLine()) {
        size = CSize(dc.GetTextExtent(text).cx, rect.Height());
    } else {
        size = CSize(3 * rect.Width(), rect.Height());
        for (int extra = 0; extra < 3 * rect.Width(); extra += 10) {
            CRect measured(0, 0, rect.Width() + extra, rect.Height());
            dc.DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK | DT_END_ELLIPSIS);
            if (measured.Height() <= rect.Height()) {
                size = measured.Size();
                break;
            }
        }
        size.cy += 2 * textMargin;
    }
    size.cx += 2 * textMargin;
    return size;
}

// The monitor is the one nearest the top left corner. Size is cut before position, and the left
// and top tests come last, so those edges win. On a work area from 0 to 1920, a tip from 1800 to
// 2000 moves to 1720 to 1920.
void CLxInplaceToolTipCtrl::FitOnMonitor(CRect& window)
{
    CRect work;
    MONITORINFO info = {sizeof(MONITORINFO)};
    const HMONITOR monitor = ::MonitorFromPoint(window.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfo(monitor, &info))
        work = info.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (window.Width() > work.Width())
        window.right = window.left + work.Width();
    if (window.right > work.right)
        window.OffsetRect(work.right - window.right, 0);
    if (window.left < work.left)
        window.OffsetRect(work.left - window.left, 0);
    if (window.Height() > work.Height())
        window.bottom = window.top + work.Height();
    if (window.bottom > work.bottom)
        window.OffsetRect(0, work.bottom - window.bottom);
    if (window.top < work.top)
        window.OffsetRect(0, work.top - window.top);
}

void CLxInplaceToolTipCtrl::Track(CRect rect, const CString& newText)
{
    // Repeated calls during mouse moves cost nothing and do not flicker. The pair also survives
    // Hide, so Deactivate has to clear it before the same tip can be shown again.
    if (GetSafeHwnd() == nullptr || (rect == itemRect && newText == text))
        return;
    itemRect = rect;
    text = newText;
    const CSize size = MeasureTip(rect);
    CRect window(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
    const BOOL rtl = owner != nullptr && owner->GetSafeHwnd() != nullptr &&
                     (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // For a mirrored owner the tip keeps the item's right edge and grows to the left: an item from
    // 500 to 600 with a tip 180 wide gives 420 to 600.
    if (rtl) {
        window.right = rect.right;
        window.left = rect.right - size.cx;
    }
    // Wrapped text can come out lower than the item; the tip must still cover it fully.
    if (window.Height() < itemRect.Height()) {
        window.top = itemRect.top;
        window.bottom = itemRect.bottom;
    }
    FitOnMonitor(window);
    SetWindowPos(&CWnd::wndTop, window.left, window.top, window.Width(), window.Height(),
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ShowWindow(SW_SHOWNOACTIVATE);
    // If the popup is already visible at the same size, moving it causes no painting, so the new
    // text needs an explicit repaint.
    Invalidate();
    UpdateWindow();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CLxInplaceToolTipCtrl::Hide()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

void CLxInplaceToolTipCtrl::Deactivate()
{
    text.Empty();
    itemRect.SetRectEmpty();
    Hide();
}

BOOL CLxInplaceToolTipCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxInplaceToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    DIRU_TOOLTIP_SETTINGS settings;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->GetToolTipParams(settings, nullptr);
    // A setting of -1 means the look leaves that colour open, and the system's tooltip text colour
    // fills in.
    COLORREF border = settings.colorBorder != (COLORREF)-1 ? settings.colorBorder : ::GetSysColor(COLOR_INFOTEXT);
    COLORREF textColor = settings.colorText != (COLORREF)-1 ? settings.colorText : ::GetSysColor(COLOR_INFOTEXT);
    if (settings.colorFill == (COLORREF)-1) {
        CLxToolTipCtrl stand;  // the look fills for a tooltip object; this one has no window
        CRect grown = client;
        // One pixel larger on each side, so an outline drawn by the look falls outside; the border
        // drawn below takes its place.
        grown.InflateRect(1, 1);
        look->FillToolTip(&dc, &stand, grown, textColor, border);
    } else if (settings.colorFillGradient == (COLORREF)-1) {
        dc.FillSolidRect(client, settings.colorFill);
    } else {
        CLxDrawManager dm(dc);
        const int angle = settings.gradientAngle == -1 ? 90 : settings.gradientAngle;
        dm.FillGradientByAngle(client, settings.colorFillGradient, settings.colorFill, angle);
    }
    dc.Draw3dRect(client, border, border);
    ObjectSelector fontSelection(dc.GetSafeHdc(), CurrentFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColor);
    CRect textRect = client;
    if (IsSingleLine()) {
        textRect.DeflateRect(textMargin, 0);
        dc.DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    } else {
        textRect.DeflateRect(textMargin, textMargin);
        if (textRect.Height() < itemRect.Height() && !multiLine)
            textRect.top += (itemRect.Height() - textRect.Height()) / 2;
        dc.DrawText(text, textRect, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
    }
}

LRESULT CLxInplaceToolTipCtrl::OnMouseWheelMsg(WPARAM wParam, LPARAM lParam)
{
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return Default();
    // The wheel message carries screen coordinates, so it can be passed on unchanged.
    return owner->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT CLxInplaceToolTipCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam)
{
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

BOOL CLxInplaceToolTipCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Sees queued messages on their way to this window; input for other windows, or without a
    // living owner, takes the normal route.
    if (pMsg->hwnd != m_hWnd || pMsg->message < WM_MOUSEFIRST || pMsg->message > 0x20E || owner == nullptr ||
        owner->GetSafeHwnd() == nullptr)
        return CWnd::PreTranslateMessage(pMsg);
    // A plain move leaves the tip up, while a click hides it before the owner reacts.
    if (pMsg->message != WM_MOUSEMOVE)
        Hide();
    POINT point = {GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    ::MapWindowPoints(m_hWnd, owner->GetSafeHwnd(), &point, 1);
    owner->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(point.x, point.y));
    // TRUE stops the dispatch, so the popup does not process the message a second time.
    return TRUE;
}
