// CLxThemedScrollBarPainter: the system's themed scroll-bar picture, with the arrow buttons kept as bitmaps.
#include "framework/Pch.h"
#include "uilib/controls/ThemedScrollBarPainter.h"

#include <algorithm>
#include <vsstyle.h>
#include <vssym32.h>

namespace {

BOOL LxCursorOver(HWND bar)
{
    POINT cursor;
    RECT window;
    return ::GetCursorPos(&cursor) && ::GetWindowRect(bar, &window) && ::PtInRect(&window, cursor);
}

// A 32-bit top-down canvas of this size filled with one colour; null when it cannot be made.
std::unique_ptr<DibCanvas> LxMakeSurface(int width, int height, COLORREF fill)
{
    auto canvas = std::make_unique<DibCanvas>(nullptr, width, height, DibCanvas::TopDown);
    if (!canvas->IsValid())
        return nullptr;
    const RECT all = {0, 0, width, height};
    CBrush brush(fill);
    ::FillRect(canvas->Dc(), &all, brush);
    return canvas;
}

} // namespace

CLxThemedScrollBarPainter::~CLxThemedScrollBarPainter()
{
    Reset();
}

void CLxThemedScrollBarPainter::Reset()
{
    pictures.clear();
    unkeptStates.clear();
    if (theme != nullptr)
        ::CloseThemeData(theme);
    theme = nullptr;
}

BOOL CLxThemedScrollBarPainter::CanPaint(HWND bar)
{
    const LONG style = ::GetWindowLongW(bar, GWL_STYLE);
    if ((style & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0 || !::IsAppThemed())
        return FALSE;
    // Hot and pressed parts are the system's tracking state, which a window of its own cannot read.
    if (::GetCapture() == bar || LxCursorOver(bar))
        return FALSE;
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    if (!::SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info)))
        return FALSE;
    // All enabled or all disabled; Wine draws one disabled arrow, or a range that fits a page, its own way.
    const DWORD barState = info.rgstate[0];
    if ((barState != 0 && barState != STATE_SYSTEM_UNAVAILABLE) || info.rgstate[1] != barState ||
        info.rgstate[5] != barState)
        return FALSE;
    for (int part = 1; part <= 5; ++part)
        if ((info.rgstate[part] & STATE_SYSTEM_PRESSED) != 0)
            return FALSE;
    RECT client;
    ::GetClientRect(bar, &client);
    const BOOL vertical = (style & SBS_VERT) != 0;
    const int length = vertical ? client.bottom : client.right;
    if (length < 2 * ::GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL))
        return FALSE;
    if (theme == nullptr)
        theme = ::OpenThemeData(bar, L"SCROLLBAR");
    return theme != nullptr;
}

void CLxThemedScrollBarPainter::Paint(HWND bar, HDC dc)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    ::SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT client;
    ::GetClientRect(bar, &client);
    const BOOL vertical = (::GetWindowLongW(bar, GWL_STYLE) & SBS_VERT) != 0;
    const BOOL disabled = info.rgstate[0] == STATE_SYSTEM_UNAVAILABLE;
    const int length = vertical ? client.bottom : client.right;
    const int arrow = ::GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    auto piece = [&](int start, int end) {
        RECT rect = client;
        (vertical ? rect.top : rect.left) = start;
        (vertical ? rect.bottom : rect.right) = end;
        return rect;
    };
    const int up =
        vertical ? (disabled ? ABS_UPDISABLED : ABS_UPNORMAL) : (disabled ? ABS_LEFTDISABLED : ABS_LEFTNORMAL);
    const int down =
        vertical ? (disabled ? ABS_DOWNDISABLED : ABS_DOWNNORMAL) : (disabled ? ABS_RIGHTDISABLED : ABS_RIGHTNORMAL);
    DrawArrow(dc, up, piece(0, arrow));
    DrawArrow(dc, down, piece(length - arrow, length));
    // SBM_GETSCROLLBARINFO gives the thumb from the bar's start; a disabled bar shows none.
    const int thumbStart = info.xyThumbTop;
    const int thumbEnd = info.xyThumbBottom;
    if (disabled || thumbEnd <= thumbStart) {
        FillTrack(bar, dc, piece(arrow, length - arrow));
        return;
    }
    FillTrack(bar, dc, piece(arrow, thumbStart));
    DrawThumb(dc, vertical, SCRBS_NORMAL, piece(thumbStart, thumbEnd));
    FillTrack(bar, dc, piece(thumbEnd, length - arrow));
}

void CLxThemedScrollBarPainter::DrawThumb(HDC dc, BOOL vertical, int state, const RECT& rect)
{
    const int thumbPart = vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ;
    const int gripperPart = vertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ;
    ::DrawThemeBackground(theme, dc, thumbPart, state, &rect, nullptr);
    // The gripper only where it fits inside the thumb's content margins, as the system draws it.
    SIZE gripper = {};
    MARGINS margins = {};
    RECT thumb = rect;
    if (FAILED(::GetThemePartSize(theme, dc, gripperPart, state, nullptr, TS_DRAW, &gripper)) ||
        FAILED(::GetThemeMargins(theme, dc, thumbPart, state, TMT_CONTENTMARGINS, &thumb, &margins)))
        return;
    const int room = vertical ? rect.bottom - rect.top - margins.cyTopHeight - margins.cyBottomHeight
                              : rect.right - rect.left - margins.cxLeftWidth - margins.cxRightWidth;
    if ((vertical ? gripper.cy : gripper.cx) <= room)
        ::DrawThemeBackground(theme, dc, gripperPart, state, &rect, nullptr);
}

// The track is the brush the parent answers to WM_CTLCOLORSCROLLBAR, as the system fills it.
void CLxThemedScrollBarPainter::FillTrack(HWND bar, HDC dc, const RECT& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    HWND parent = ::GetParent(bar);
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(bar)));
    if (brush == nullptr)
        brush = reinterpret_cast<HBRUSH>(::DefWindowProcW(parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(bar)));
    ::FillRect(dc, &rect, brush);
}

void CLxThemedScrollBarPainter::DrawArrow(HDC dc, int state, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const Picture* picture = nullptr;
    if (std::find(unkeptStates.begin(), unkeptStates.end(), state) == unkeptStates.end())
        picture = KeepArrow(state, width, height);
    if (picture == nullptr)
        ::DrawThemeBackground(theme, dc, SBP_ARROWBTN, state, &rect, nullptr);
    else
        ::BitBlt(dc, rect.left, rect.top, width, height, picture->canvas->Dc(), 0, 0, SRCCOPY);
}

// The kept picture of an arrow in this state and size, made on first use; null when the part is not opaque (its
// picture would depend on what lies under it).
const CLxThemedScrollBarPainter::Picture* CLxThemedScrollBarPainter::KeepArrow(int state, int width, int height)
{
    for (const Picture& picture : pictures)
        if (picture.state == state && picture.width == width && picture.height == height)
            return &picture;
    std::unique_ptr<DibCanvas> onBlack = LxMakeSurface(width, height, RGB(0, 0, 0));
    if (onBlack == nullptr)
        return nullptr;
    std::unique_ptr<DibCanvas> onWhite = LxMakeSurface(width, height, RGB(255, 255, 255));
    if (onWhite == nullptr)
        return nullptr;
    const RECT rect = {0, 0, width, height};
    ::DrawThemeBackground(theme, onBlack->Dc(), SBP_ARROWBTN, state, &rect, nullptr);
    ::DrawThemeBackground(theme, onWhite->Dc(), SBP_ARROWBTN, state, &rect, nullptr);
    ::GdiFlush();
    const DWORD* blackBits = onBlack->Bits();
    const DWORD* whiteBits = onWhite->Bits();
    BOOL opaque = TRUE;
    for (int i = 0; i < width * height && opaque; ++i)
        opaque = (blackBits[i] & 0xFFFFFF) == (whiteBits[i] & 0xFFFFFF);
    if (!opaque) {
        unkeptStates.push_back(state);
        return nullptr;
    }
    pictures.push_back(Picture{state, width, height, std::move(onBlack)});
    return &pictures.back();
}
