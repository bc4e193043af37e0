// CLxStatic: self-painting of text and icon statics, styled separators and printing.
#include "uilib/controls/Static.h"
#include "uilib/controls/ControlHelpers.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/controls/ControlLook.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"

// Paints text and icon statics itself when a visual manager, glass or an own text colour calls for
// it, and draws styled separators in the frame. OnPaint and OnPrint both lead to OnDraw, which
// chooses between icon and text; the other static types keep their standard painting. Text is
// drawn without a background of its own, so changes of text or enabled state go through
// RedrawInParent. The font comes from WM_SETFONT and is only borrowed.
IMPLEMENT_DYNAMIC(CLxStatic, CStatic)

BEGIN_MESSAGE_MAP(CLxStatic, CLxLookModeCtrl<CStatic>)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ENABLE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_PRINT, OnPrint)
END_MESSAGE_MAP()

CLxStatic::CLxStatic()
{
    LxEnsureControlsLayer();
}
CLxStatic::~CLxStatic() = default;

BOOL CLxStatic::IsTextOrIconType(DWORD style)
{
    // What passes are styles whose low five bits are 0 to 3: SS_LEFT, SS_CENTER, SS_RIGHT and
    // SS_ICON. SS_LEFTNOWORDWRAP, 0x0C, fails on bit 4, and the etched types fail on 0x10.
    return !((style & 4) != 0 || (style & 5) == 5 || (style & 6) == 6 || (style & 7) == 7 || (style & 8) != 0
             || (style & 9) == 9 || (style & 10) == 10 || (style & 0x10) != 0 || (style & 0x11) == 0x11);
}

BOOL CLxStatic::IsSelfPainted() const
{
    // A textColor of -1 means that no colour was set.
    if (!visualManagerMode && !onGlass && textColor == (COLORREF)-1)
        return FALSE;
    return IsTextOrIconType(GetStyle());
}

BOOL CLxStatic::IsStyledSeparator(BOOL* horizontal)
{
    DWORD style = GetStyle();
    if ((style & 0x10) == 0)
        return FALSE;
    // Written for any style with bit 0x10, even if the result is FALSE because the look does not
    // style separators. SS_ETCHEDVERT, 0x11, gives FALSE; SS_ETCHEDHORZ, 0x10, gives TRUE.
    if (horizontal != nullptr)
        *horizontal = (style & 0x11) != 0x11;
    return LxControlLook::IsSeparatorStyled(this);
}

void CLxStatic::RedrawInParent()
{
    lxctl::RedrawInParent(*this, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CLxStatic::OnEraseBkgnd(CDC*)
{
    if (onGlass)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CLxStatic::OnPaint()
{
    if (!IsSelfPainted()) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    CDC* paintDC = BeginPaint(&ps);
    {
        CLxMemDC memDC(*paintDC, this);
        // The parent's background has to come first, as OnDraw puts only the icon or the text on
        // top.
        g_globalUiData.DrawParentBackground(this, &memDC.GetDC());
        OnDraw(&memDC.GetDC());
    }
    EndPaint(&ps);
}

void CLxStatic::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    DWORD style = GetStyle();
    if ((style & SS_TYPEMASK) == SS_ICON)
        DrawIcon(dc, client, style);
    else
        DrawTextContent(dc, client, style);
}

void CLxStatic::DrawIcon(CDC* dc, const CRect& client, DWORD style)
{
    HICON icon = reinterpret_cast<HICON>(SendMessage(STM_GETICON));
    if (icon == nullptr)
        return;
    CRect rect = client;
    // Without SS_REALSIZEIMAGE the icon is stretched to the client area. With it, SS_CENTERIMAGE
    // also centres the icon: 32 pixels in a client of 48 are moved by 8.
    if (style & SS_REALSIZEIMAGE) {
        CSize size = g_globalUtils.GetIconSize(icon);
        rect = CRect(client.TopLeft(), size);
        if (style & SS_CENTERIMAGE)
            rect.OffsetRect((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2);
    }
    if (!onGlass)
        ::DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, icon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    else
        LxControlLook::DrawIconWithTheme(dc, icon, rect);
}

void CLxStatic::DrawTextContent(CDC* dc, const CRect& client, DWORD style)
{
    // The owner may have deleted the font since WM_SETFONT, so a handle that is no longer a font
    // is dropped and the stock GUI font is used instead.
    if (font != nullptr && ::GetObjectType(font) != OBJ_FONT)
        font = nullptr;
    ObjectSelector fontSelection(dc->GetSafeHdc(), font != nullptr ? static_cast<HGDIOBJ>(font)
                                                                   : ::GetStockObject(DEFAULT_GUI_FONT));
    CString text;
    GetWindowText(text);
    UINT format = DT_WORDBREAK;
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DT_VCENTER works only together with DT_SINGLELINE, so a vertically centred text does not
    // wrap.
    if (style & SS_CENTERIMAGE)
        format |= DT_SINGLELINE | DT_VCENTER;
    DWORD ellipsis = style & SS_ELLIPSISMASK;
    if (ellipsis == SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    else if (ellipsis == SS_PATHELLIPSIS)
        format |= DT_PATH_ELLIPSIS;
    else if (ellipsis == SS_WORDELLIPSIS)
        format |= DT_WORD_ELLIPSIS;
    if (text.Find(L'\t') >= 0)
        format |= DT_EXPANDTABS | DT_TABSTOP;

    BOOL enabled = IsWindowEnabled();
    COLORREF color = textColor;
    // An own colour wins over the backstage or dialog colour, and the disabled colour replaces
    // either of them.
    if (color == (COLORREF)-1)
        color = backstageMode ? LxControlLook::GetBackstageTextColor() : LxControlLook::GetDialogTextColor(GetParent());
    if (!enabled)
        color = LxControlLook::GetDisabledTextColor();
    CRect rect = client;
    if (!onGlass) {
        COLORREF previous = dc->SetTextColor(color);
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text, rect, format);
        dc->SetTextColor(previous);
    } else {
        LxControlLook::DrawTextOnGlass(dc, text, rect, format, 6, enabled ? textColor : g_globalUiData.grayTextColor);
    }
}

void CLxStatic::OnEnable(BOOL)
{
    Default();
    RedrawInParent();
}

void CLxStatic::DrawSeparator(CDC* dc, BOOL horizontal)
{
    CRect rect;
    GetWindowRect(rect);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved to (0,
    // 0).
    rect.OffsetRect(-rect.left, -rect.top);
    LxControlLook::DrawStyledSeparator(dc, this, rect, horizontal);
}

void CLxStatic::OnNcPaint()
{
    BOOL horizontal = TRUE;
    if (!IsStyledSeparator(&horizontal)) {
        Default();
        return;
    }
    CWindowDC dc(this);
    DrawSeparator(&dc, horizontal);
}

LRESULT CLxStatic::OnSetTextMessage(WPARAM, LPARAM)
{
    LRESULT result;
    if (backstageMode && !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite) {
        // A standard static may paint at once while it takes a new text. Switching redraw off
        // holds that back, and the control is painted once afterwards.
        SetRedraw(FALSE);
        result = Default();
        SetRedraw(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else {
        result = Default();
    }
    RedrawInParent();
    return result;
}

LRESULT CLxStatic::OnSetFontMessage(WPARAM wParam, LPARAM)
{
    font = reinterpret_cast<HFONT>(wParam);
    return Default();
}

LRESULT CLxStatic::OnPrint(WPARAM wParam, LPARAM lParam)
{
    DWORD style = GetStyle();
    // Icons are sent to the standard printing too, unlike in IsTextOrIconType; plain text and
    // etched lines go on below.
    if ((style & 3) == 3 || (style & 4) != 0 || (style & 5) == 5 || (style & 6) == 6 || (style & 7) == 7
        || (style & 8) != 0 || (style & 9) == 9 || (style & 10) == 10)
        return Default();
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    BOOL horizontal = TRUE;
    BOOL separator = IsStyledSeparator(&horizontal);
    // Backstage text is printed by OnDraw alone. A styled separator is drawn first and the
    // standard printing still follows.
    if (backstageMode && !separator) {
        if (lParam & PRF_CLIENT)
            OnDraw(dc);
        return 0;
    }
    if ((lParam & PRF_NONCLIENT) && separator)
        DrawSeparator(dc, horizontal);
    return Default();
}
