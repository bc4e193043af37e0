// CLxURLLinkButton: link drawing, keyboard and opening the target.
#include "uilib/controls/URLLinkButton.h"
#include "uilib/controls/ControlLook.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"

#include <shellapi.h>

IMPLEMENT_DYNCREATE(CLxURLLinkButton, CLxButton)

void CLxLinkOpener::Open(const CString& target)
{
    // Show command 0 (SW_HIDE): the shell's handler opens its own window; a failure is not reported.
    ::ShellExecuteW(nullptr, nullptr, target, nullptr, nullptr, SW_HIDE);
}

namespace {

CLxLinkOpener g_shellOpener;
// Null stands for g_shellOpener, so the pointer returned by SetLinkOpener can be handed straight
// back to restore the earlier state.
CLxLinkOpener* g_opener = nullptr;

} // namespace

CLxLinkOpener* CLxURLLinkButton::SetLinkOpener(CLxLinkOpener* opener)
{
    CLxLinkOpener* previous = g_opener;
    // The pointer is shared by all links and not owned: an opener must be taken out again before
    // it is destroyed.
    g_opener = opener;
    return previous;
}

BEGIN_MESSAGE_MAP(CLxURLLinkButton, CLxButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CLxURLLinkButton::CLxURLLinkButton()
{
    borderStyle = 3;
    pressedOffset = CSize(0, 0);
    transparent = TRUE;
    SetHandCursor();
}

CLxURLLinkButton::~CLxURLLinkButton() = default;

void CLxURLLinkButton::SetURL(LPCTSTR text)
{
    // A null text clears the URL, which makes GetTarget fall back to the window text.
    if (text == nullptr)
        url.Empty();
    else
        url = text;
}

void CLxURLLinkButton::SetCustomColors(COLORREF link, COLORREF hover)
{
    // A colour of -1 leaves the choice to the look at drawing time. Nothing is invalidated here,
    // so new colours show at the next paint.
    linkColor = link;
    hoverColor = hover;
}

CString CLxURLLinkButton::GetTarget() const
{
    // The prefix is added in both cases: prefix "mailto:", an empty URL and the window text "info"
    // give "mailto:info". Without a window and a URL the result is the prefix alone.
    CString target = url;
    if (target.IsEmpty() && GetSafeHwnd() != nullptr)
        GetWindowText(target);
    return urlPrefix + target;
}

HGDIOBJ CLxURLLinkButton::UnderlineFont()
{
    return linkFont.GetSafeHandle() != nullptr ? linkFont.GetSafeHandle()
                                               : g_globalUiData.guiUnderlineFont.GetSafeHandle();
}

void CLxURLLinkButton::OnDraw(CDC* dc, const CRect& rect, UINT)
{
    // When no focus rectangle is drawn, the underline is what shows the keyboard focus.
    BOOL underline = alwaysUnderline || mouseOver || (::GetFocus() == m_hWnd && !drawFocus);
    HGDIOBJ previousFont;
    if (underline) {
        previousFont = ::SelectObject(dc->GetSafeHdc(), UnderlineFont());
    } else {
        previousFont = SelectFont(dc);
    }
    COLORREF color = mouseOver ? hoverColor : linkColor;
    if (color == (COLORREF)-1)
        color = LxControlLook::GetURLLinkColor(this, mouseOver);
    dc->SetBkMode(TRANSPARENT);
    UINT format = multiLine ? DT_WORDBREAK : DT_SINGLELINE;
    // Alignment applies to single-line links only; wrapped text stays left-aligned.
    if (!multiLine && alignment == ButtonAlignRight)
        format |= DT_RIGHT;
    else if (!multiLine && alignment == ButtonAlignCenter)
        format |= DT_CENTER;
    CString text;
    GetWindowText(text);
    CRect area = rect;
    if (onGlass) {
        LxControlLook::DrawTextOnGlass(dc, text, area, format, 6, color);
    } else {
        COLORREF previous = dc->SetTextColor(color);
        dc->DrawText(text, area, format);
        dc->SetTextColor(previous);
    }
    ::SelectObject(dc->GetSafeHdc(), previousFont);
}

void CLxURLLinkButton::OnDrawFocusRect(CDC* dc, const CRect& rect)
{
    if (onGlass) {
        CLxDrawManager dm(*dc);
        dm.DrawFocusRect(rect, RGB(127, 127, 127));
    } else {
        dc->DrawFocusRect(rect);
    }
}

void CLxURLLinkButton::OnFontChanged()
{
    // The old font must go before a new one is created in the same object. Leaving it empty when
    // there is no usable font makes UnderlineFont return the library's font.
    linkFont.DeleteObject();
    if (font == nullptr || ::GetObjectType(font) != OBJ_FONT)
        return;
    LOGFONT lf = {};
    ::GetObject(font, sizeof(lf), &lf);
    lf.lfUnderline = TRUE;
    linkFont.CreateFontIndirect(&lf);
}

void CLxURLLinkButton::OpenTarget()
{
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    (g_opener != nullptr ? g_opener : &g_shellOpener)->Open(GetTarget());
    // The hover state is dropped so that the link is not left in its hover colour after the target
    // has opened.
    mouseOver = FALSE;
    InvalidateAndUpdate();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

BOOL CLxURLLinkButton::OnClicked()
{
    // TRUE ends the reflected notification here, so the parent does not see the click; FALSE, in
    // notifyOnly mode, passes BN_CLICKED on to it.
    if (!IsWindowEnabled())
        return TRUE;
    if (notifyOnly) {
        mouseOver = FALSE;
        InvalidateAndUpdate();
        return FALSE;
    }
    OpenTarget();
    return TRUE;
}

BOOL CLxURLLinkButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter opens the target on key-up, and its key-down is swallowed so that a dialog does not
    // take it for its default button. Space is swallowed both ways and does nothing. In notifyOnly
    // mode the base button handles these keys.
    if (!notifyOnly && pMsg->hwnd == m_hWnd) {
        if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_RETURN))
            return TRUE;
        if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_SPACE)
            return TRUE;
        if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_RETURN) {
            OpenTarget();
            return TRUE;
        }
    }
    return CLxButton::PreTranslateMessage(pMsg);
}

CSize CLxURLLinkButton::SizeToText(BOOL vertCentre, BOOL horzCentre)
{
    if (imageSize != CSize(0, 0))
        return SizeToContent();
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect measured;
    {
        CClientDC dc(this);
        // The underlined font is measured even if the link is plain at the moment, since hovering
        // switches to it. The block restores the font and releases the DC before the window is
        // resized.
        ObjectSelector fontSelection(dc.GetSafeHdc(), UnderlineFont());
        CString text;
        GetWindowText(text);
        GetClientRect(measured);
        dc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE);
    }
    measured.InflateRect(3, 3);
    CSize size = measured.Size();
    if (!vertCentre && !horzCentre) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return size;
    }
    CRect window;
    GetWindowRect(window);
    CWnd* parent = GetParent();
    // SetWindowPos takes a child's position in its parent's client coordinates, not in screen
    // ones.
    if (parent != nullptr)
        parent->ScreenToClient(window);
    int x = window.left;
    int y = window.top;
    // Half the difference keeps the centre: a link 200 wide at x 10 shrunk to 106 moves to 10 + 47
    // = 57. If the text needs more room than the window has, the difference is negative and the
    // link grows to both sides.
    if (horzCentre)
        x += (window.Width() - size.cx) / 2;
    if (vertCentre)
        y += (window.Height() - size.cy) / 2;
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}
