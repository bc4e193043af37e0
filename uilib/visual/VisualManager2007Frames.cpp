// CLxVisualManager2007: frame captions, caption buttons and title text, borders, window regions and activation.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"

#include <algorithm>

namespace {

using lxlook::G;

// The framework's status bar id.
constexpr UINT kStatusBarId = 0xE801;

// The base classes stand for the library's dialog and sheet, which sit in a higher area; only those, through
// the dialog implementation, have their non-client area drawn here.
BOOL IsDialogWindow(CWnd* window)
{
    return window != nullptr &&
           (window->IsKindOf(RUNTIME_CLASS(CDialog)) || window->IsKindOf(RUNTIME_CLASS(CPropertySheet)));
}

// The glyph strip index of a system command: close, restore, maximise, minimise, help; -1 none.
int CaptionGlyphIndex(UINT command)
{
    // Windows keeps the low four bits of a system command for its own use, so they are masked off
    // first: 0xF063 becomes 0xF060, SC_CLOSE. The result is the first subscript of
    // captionButtonIcons, so the order must match that array; -1 makes DrawCaptionSystemButton
    // stop after the button's background.
    switch (command & 0xFFF0) {
    case SC_CLOSE: return 0;
    case SC_RESTORE: return 1;
    case SC_MAXIMIZE: return 2;
    case SC_MINIMIZE: return 3;
    case SC_CONTEXTHELP: return 4;
    default: return -1;
    }
}

// The caption split as the frame shows it (see SplitCaptionText); pure so that the forms can be tested.
void SplitTitleForms(const CString& text, const CString& appTitle, BOOL prefix, CString& title, CString& document)
{
    // The title part is the application title plus up to three more characters, which takes in a
    // separator such as " - ". With "App" as the application title, the title part is at most six
    // characters long.
    const int appLength = appTitle.GetLength();
    if (appTitle.IsEmpty()) {
        title.Empty();
        document = text;
    } else if (text.GetLength() < appLength) {
        // A text shorter than the application title cannot contain it, so the application title is
        // shown alone and the text is dropped.
        title = appTitle;
        document.Empty();
    } else if (prefix) {
        // The search starts where a title at the very end would start, so only a match at the end
        // counts. For "Doc - App" and "App" it starts at 9 - 3 = 6 and finds it; titleLength is 6,
        // which gives the title " - App" and the document "Doc".
        const int found = text.Find(appTitle, std::max(0, text.GetLength() - appLength));
        if (found >= 0) {
            const int titleLength = std::min(text.GetLength(), appLength + 3);
            title = text.Right(titleLength);
            document = text.Left(text.GetLength() - titleLength);
        } else {
            title = appTitle;
            document.Empty();
        }
    } else if (text.Find(appTitle) >= 0) {
        // Here the title part is counted from the left: "App - Doc" gives the title "App - " and
        // the document "Doc". The minimum covers a text that is just "App", which becomes the
        // title and leaves the document empty.
        const int titleLength = std::min(text.GetLength(), appLength + 3);
        title = text.Left(titleLength);
        document = text.Mid(titleLength);
    } else {
        title = appTitle;
        document.Empty();
    }
}

} // namespace

void CLxVisualManager2007::SplitCaptionText(CWnd* window, CString& title, CString& document, BOOL& prefix)
{
    // Only a frame with FWS_ADDTOTITLE has a caption made of two parts. For other windows the
    // whole text becomes the title, the document is empty and prefix stays FALSE, so
    // DrawCaptionText takes its one-part path.
    CString text;
    window->GetWindowText(text);
    const DWORD style = window->GetStyle();
    prefix = FALSE;
    // The low style bits mean different things to different window classes, so the flag counts
    // only together with the class test. That test also has to come before the cast to CFrameWnd.
    if ((style & FWS_ADDTOTITLE) && window->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        prefix = (style & FWS_PREFIXTITLE) != 0;
        SplitTitleForms(text, static_cast<CFrameWnd*>(window)->GetTitle(), prefix, title, document);
        return;
    }
    title = text;
    document.Empty();
}

CFont* CLxVisualManager2007::GetFrameCaptionFont()
{
    // A style that loaded without a caption font still draws; it then borrows the parent look's
    // font, so both conditions are needed.
    if (CanDraw() && captionFont.GetSafeHandle() != nullptr)
        return &captionFont;
    return CLxVisualManager2003::GetFrameCaptionFont();
}

COLORREF CLxVisualManager2007::GetFrameCaptionTextColor(CWnd* window, BOOL active)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetFrameCaptionTextColor(window, active);
    return GetFrameCaptionPartColor(active, TRUE);
}

COLORREF CLxVisualManager2007::GetFrameCaptionPartColor(BOOL active, BOOL titlePart)
{
    // The parent look has one caption colour and no separate document colour, so titlePart has no
    // effect on this path.
    if (!CanDraw())
        return CLxVisualManager2003::GetFrameCaptionTextColor(nullptr, active);
    if (titlePart)
        return active ? captionActiveTitleTextColor : captionInactiveTitleTextColor;
    return active ? captionActiveTextColor : captionInactiveTextColor;
}

CSize CLxVisualManager2007::GetFrameCaptionButtonSize(BOOL small)
{
    // The array holds the normal size at 0 and the small size at 1. Scaling happens on each call
    // and the stored size is left as it was, so repeated calls do not add up.
    return g_globalUtils.ScaleSizeByDPI(captionButtonSize[small ? 1 : 0]);
}

void CLxVisualManager2007::DrawCaptionSystemButton(CDC* pDC, CRect rect, UINT command, int state, BOOL small,
                                                   BOOL active, BOOL ribbon, BOOL enabled)
{
    const double scale = G().GetRibbonImageScale();
    int size = small ? 1 : 0;
    // A button asked for as normal still falls back to the small pictures when its inner area
    // cannot hold the scaled restore glyph, which is the measure for all commands. With corners of
    // 2 on each side, a 9 pixel glyph and scale 1, a width under 13 selects the small set.
    if (!small) {
        const CRect corners = captionButtonRenderers[0][0].GetParams().cornerSizes;
        const CSize restore = captionButtonIcons[1][0].GetImageSize();
        if (rect.Width() - corners.left - corners.right < int(scale * restore.cx) ||
            rect.Height() - corners.top - corners.bottom < int(scale * restore.cy))
            size = 1;
    }
    const int glyph = CaptionGlyphIndex(command);
    // The backgrounds and the glyph rows are ordered differently: state 1 takes background 1 and
    // glyph row 2, state 2 takes background 0 and glyph row 1. In other states no background is
    // drawn, so what lies beneath stays visible.
    if (state == 1 || state == 2) {
        const int back = state == 1 ? 1 : 0;
        if (styleType > 19 && ribbon)
            ribbonButtonNormalSmallRenderer.Draw(pDC, rect, back, 255);
        else if (glyph == 0 && captionButtonRenderers[1][size].IsValid())
            captionButtonRenderers[1][size].Draw(pDC, rect, back, 255);
        else
            captionButtonRenderers[0][size].Draw(pDC, rect, back, 255);
    }
    if (glyph < 0)
        return;
    CLxToolBarImages& strip = captionButtonIcons[glyph][size];
    const CSize glyphSize = strip.GetImageSize();
    if (strip.GetImageWell() == nullptr || glyphSize.cx <= 0 || glyphSize.cy <= 0)
        return;
    // States 1 and 2 are tested before the inactive and disabled cases, so a button in state 2 on
    // an inactive window uses row 1 and not row 3.
    const int row = state == 1 ? 2 : state == 2 ? 1 : (!active || !enabled) ? 3 : 0;
    const CRect source(0, row * glyphSize.cy, glyphSize.cx, (row + 1) * glyphSize.cy);
    if (scale == 1.0) {
        strip.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter, source, 255);
        return;
    }
    CSize scaled(int(glyphSize.cx * scale), int(glyphSize.cy * scale));
    // A scaled glyph that is too big shrinks by the smaller of the two ratios, which keeps its
    // proportions. A 16 x 16 glyph at scale 2 is 32 x 32; in a 24 x 28 button the ratio is
    // min(0.75, 0.875), so it is drawn 24 x 24 and centred, 2 pixels from the top.
    if (scaled.cx > rect.Width() || scaled.cy > rect.Height()) {
        const double ratio = std::min((double)rect.Width() / scaled.cx, (double)rect.Height() / scaled.cy);
        scaled = CSize(int(scaled.cx * ratio), int(scaled.cy * ratio));
    }
    CRect target(CPoint(rect.left + (rect.Width() - scaled.cx) / 2, rect.top + (rect.Height() - scaled.cy) / 2),
                 scaled);
    strip.DrawInRect(pDC, target, 0, ImageAlignHorzStretch, ImageAlignVertStretch, source, 255);
}

void CLxVisualManager2007::DrawCaptionText(CDC* pDC, CRect& rect, const CString& title, const CString& document,
                                           BOOL prefixTitle, BOOL active, BOOL rightToLeft, BOOL centered, BOOL onGlass,
                                           int glowSize, COLORREF glowColor)
{
    // The rectangle is passed by reference and is narrowed and moved while drawing, so a caller
    // must not expect its old value afterwards.
    if ((title.IsEmpty() && document.IsEmpty()) || rect.Width() <= 0)
        return;
    DWORD format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (rightToLeft)
        format |= DT_RTLREADING;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->GetTextColor();
    // The area is taken by value, so drawing one part cannot change the rectangle the next part is
    // worked out from. On glass the colour argument is not used; the glow settings are passed on
    // instead.
    auto draw = [&](const CString& text, COLORREF color, CRect area) {
        if (onGlass) {
            DrawTextOnGlass(pDC, text, area, format, glowSize, glowColor);
            return;
        }
        pDC->SetTextColor(color);
        pDC->DrawText(text, &area, format);
    };
    // Widths are measured with the font selected in the device context, so the caller has to
    // select the caption font before this method runs.
    auto width = [&](const CString& text) { return text.IsEmpty() ? 0 : pDC->GetTextExtent(text).cx; };

    if (document.IsEmpty()) {
        const int textWidth = width(title);
        // Text is centred only when it fits; longer text starts at the left and ends in an
        // ellipsis. In a rectangle from 0 to 200, a text 80 wide is drawn from 60 to 140.
        if (centered && textWidth < rect.Width())
            rect.left += (rect.Width() - textWidth) / 2;
        rect.right = std::min<int>(rect.left + textWidth, rect.right);
        if (rect.left < rect.right)
            draw(title, GetFrameCaptionTextColor(nullptr, active), rect);
    } else {
        // First and second are in reading order: the document comes first when the frame puts it
        // before the application title. The colours below are swapped the same way, so each part
        // keeps its own colour in either order.
        const CString& first = prefixTitle ? document : title;
        const CString& second = prefixTitle ? title : document;
        // The title part asks the overridable title colour; the document part has no query of its own.
        const COLORREF titleColor = GetFrameCaptionTextColor(nullptr, active);
        const COLORREF documentColor = GetFrameCaptionPartColor(active, FALSE);
        const COLORREF firstColor = prefixTitle ? documentColor : titleColor;
        const COLORREF secondColor = prefixTitle ? titleColor : documentColor;
        const int firstWidth = width(first);
        const int secondWidth = width(second);
        const int total = firstWidth + secondWidth;
        if (centered && total < rect.Width())
            rect.left += (rect.Width() - total) / 2;
        rect.right = std::min<int>(rect.left + total, rect.right);
        // From left to right the first part may use all the room there is, and the second gets
        // what is left. Once the first part fills the rectangle, the second is not drawn.
        if (!rightToLeft) {
            draw(first, firstColor, rect);
            rect.left += firstWidth;
            if (rect.left < rect.right)
                draw(second, secondColor, rect);
        } else {
            // From right to left the first part sits at the right. With widths 60 and 40 and 100
            // available, the first takes 40 to 100 and the second 0 to 40. With 80 available the
            // first takes 20 to 80 and the second is cut to 0 to 20. With 50 available the first
            // is itself shortened and the second is skipped.
            const int initialLeft = rect.left;
            const int available = rect.Width();
            if (available >= total)
                rect.left += secondWidth;
            else if (available >= firstWidth)
                rect.left += std::max(0, available - firstWidth);
            draw(first, firstColor, rect);
            if (rect.right - initialLeft < total)
                rect = CRect(initialLeft, rect.top, rect.right - firstWidth, rect.bottom);
            else
                rect = CRect(rect.left - secondWidth, rect.top, rect.left, rect.bottom);
            if (rect.left < rect.right)
                draw(second, secondColor, rect);
        }
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CLxVisualManager2007::DrawFrameCaption(CDC* pDC, CRect caption, DWORD style, DWORD exStyle, const CString& title,
                                            const CString& document, HICON icon, BOOL prefixTitle, BOOL active,
                                            BOOL centered, const LxFrameCaptionButtonLooks& buttons)
{
    const BOOL rightToLeft = (exStyle & WS_EX_LAYOUTRTL) != 0;
    const BOOL toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
    const int captionHeight = ::GetSystemMetrics(toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
    const CSize borders = g_globalUtils.GetBordersForStyle(style);
    const BOOL maximised = (style & WS_MAXIMIZE) != 0;

    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return;
    // The bitmap is made compatible with the target, not with the new memory context: a fresh
    // memory context holds a monochrome bitmap, and one made from it would lose the colours.
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, caption.Width(), caption.Height()))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    // Everything is drawn in the window's coordinates (the viewport maps them onto the bitmap) and copied once. A
    // maximised caption starts at (-borders.cx, -borders.cy), off the screen: drawn from the bitmap's corner its
    // background would stop borders.cy short of the caption's bottom and the icon would sit behind the screen edge,
    // so the background starts at the window's origin and the icon and text move right by one more border.
    memory.SetViewportOrg(-caption.left, -caption.top);

    // True when there is no room for a title row below the top border. With a border of 8 and a
    // system caption of 23, a height of 31 leaves 23 and is a full caption, while a height of 8
    // leaves 0 and is only a border.
    const BOOL borderOnly = (caption.Height() - borders.cy) < captionHeight;
    CLxControlRenderer& renderer = captionAppBorderRenderer;
    const int states = renderer.GetStateCount();
    // The renderer's images come in pairs, active then inactive: 0 and 1 for a full caption, 2 and
    // 3 for a bare border, 4 and 5 for a dialog's bare border. A renderer with fewer images falls
    // back to an earlier pair, and the increment below picks the inactive one.
    int index = borderOnly && states > 2 ? 2 : 0;
    BOOL dialog = FALSE;
    // captionWindow is set by DrawFrameNonClient just for the length of its call. When it is null,
    // the dialog test fails and the ordinary border is drawn.
    if (borderOnly && states > 4 && IsDialogWindow(captionWindow)) {
        index = 4;
        dialog = TRUE;
    }
    if (!active)
        index++;

    CRect back = caption;
    if (styleType > 19 || dialog) {
        if (maximised) {
            // With borders of 8 and a caption row of 23, a maximised caption runs from -8 to 31,
            // 39 high. Moved to the origin it would end at 39, so taking off one border brings the
            // bottom back to 31.
            back.OffsetRect(-back.left, -back.top);
            back.bottom -= borders.cy;
        }
        if (dialog) {
            // GetParams gives access to the renderer's own settings, which later draws use too.
            // They are swapped for a one pixel edge without a bottom and must be put back right
            // after the frame is drawn.
            DIRU_RENDERER_PARAMS& params = renderer.GetParams();
            const CRect corners = params.cornerSizes;
            const CRect sides = params.sideSizes;
            params.cornerSizes = params.sideSizes = CRect(1, 1, 1, 0);
            renderer.DrawFrame(&memory, back, index, 255);
            params.cornerSizes = corners;
            params.sideSizes = sides;
        } else {
            renderer.Draw(&memory, back, index, 255);
        }
    } else {
        // Older styles fill the middle with a gradient first and then draw just the frame over it.
        // The colours run start, finish, finish, start, so the two halves mirror each other.
        CRect inner = caption;
        const CRect sides = renderer.GetParams().sideSizes;
        inner.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
        const COLORREF start = active ? captionActiveStartColor : captionInactiveStartColor;
        const COLORREF finish = active ? captionActiveFinishColor : captionInactiveFinishColor;
        CLxDrawManager(memory).FillSplitGradient(inner, start, finish, finish, start, TRUE, 50);
        renderer.DrawFrame(&memory, caption, index, 255);
    }

    if (!borderOnly) {
        CRect line(caption.left + borders.cx, caption.bottom - captionHeight - 1, caption.right - borders.cx,
                   caption.bottom);
        const int extra = maximised ? borders.cx : 0;
        int textLeft = line.left + extra + 2;
        if (icon != nullptr && !toolWindow) {
            const CSize iconSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            const int x = line.left + extra + 2;
            const int y = line.top + std::max(0, (captionHeight - (int)iconSize.cy) / 2);
            ::DrawIconEx(memory.GetSafeHdc(), x, y, icon, iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
            textLeft = x + iconSize.cx + (maximised ? borders.cx : 4);
        }
        // The buttons share the off-screen picture, so a repaint never shows the background over them.
        int textRight = line.right;
        for (const LxFrameCaptionButtonLook& button : buttons) {
            // A pushed button looks pressed only while it is also highlighted; if it is pushed but
            // no longer highlighted, it is drawn as regular.
            const int state = button.pushed && button.highlighted ? ButtonsIsPressed
                              : button.highlighted                ? ButtonsIsHighlighted
                                                                  : ButtonsIsRegular;
            UINT command = 0;
            // The maximise and minimise buttons turn into restore when the window is already in
            // that state. An unlisted hit code leaves the command at 0, which has no glyph, so at
            // most a background is drawn.
            switch (button.hitCode) {
            case 19: command = SC_CLOSE; break;
            case 26: command = maximised ? SC_RESTORE : SC_MAXIMIZE; break;
            case 27: command = (style & WS_MINIMIZE) != 0 ? SC_RESTORE : SC_MINIMIZE; break;
            case 28: command = SC_CONTEXTHELP; break;
            default: break;
            }
            // The viewport origin already maps the window coordinates the buttons are hit-tested in, so a
            // maximised frame's buttons take no border shift.
            DrawCaptionSystemButton(&memory, button.rect, command, state, FALSE, active, FALSE, button.enabled);
            // The minimum finds the leftmost button whatever order the list is in, and the text
            // ends before it.
            textRight = std::min<int>(textRight, button.rect.left);
        }
        if ((!title.IsEmpty() || !document.IsEmpty()) && textLeft < caption.right - borders.cx) {
            // The font has to be in place before DrawCaptionText, which measures as well as draws
            // with it.
            CFont* oldFont = memory.SelectObject(GetFrameCaptionFont());
            CRect text(textLeft, line.top, textRight - 1, line.bottom);
            DrawCaptionText(&memory, text, title, document, prefixTitle, active, rightToLeft, centered, FALSE, 0,
                            (COLORREF)-1);
            memory.SelectObject(oldFont);
        }
    } else if (dialog) {
        // The fill leaves one pixel free at the left, top and right, the same edge as the
        // temporary renderer sides above. It goes right down to the bottom, so no line separates
        // it from the area below.
        CRect strip = caption;
        strip.DeflateRect(1, 1, 1, 0);
        memory.FillRect(&strip, GetDialogBackgroundBrush(captionWindow));
    }
    // The origin is reset so that source point (0, 0) in the copy means the bitmap's corner again
    // and not the window's.
    memory.SetViewportOrg(0, 0);
    pDC->BitBlt(caption.left, caption.top, caption.Width(), caption.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the memory context before its destructor runs, because GDI does
    // not delete a bitmap that is still selected.
    memory.SelectObject(oldBitmap);
}

BOOL CLxVisualManager2007::DrawFrameCaptionButton(CDC* pDC, CWnd* window, CRect rect, UINT command, int state,
                                                  BOOL active, BOOL enabled)
{
    if (!CanDraw() || pDC == nullptr)
        return CLxVisualManager2003::DrawFrameCaptionButton(pDC, window, rect, command, state, active, enabled);
    DrawCaptionSystemButton(pDC, rect, command, state, FALSE, active, FALSE, enabled);
    return TRUE;
}

BOOL CLxVisualManager2007::DrawFrameNonClient(CDC* pDC, CWnd* window, CRect rect, BOOL active, int captionButtonsLeft,
                                              int reserved)
{
    if (!CanDraw() || pDC == nullptr)
        return CLxVisualManager2003::DrawFrameNonClient(pDC, window, rect, active, captionButtonsLeft, reserved);
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;

    // All rectangles are turned into window coordinates, where the window's corner is (0, 0). For
    // a window at (100, 50) whose client area starts at (108, 81) on screen, the client rectangle
    // starts at (8, 31).
    CRect windowRect;
    window->GetWindowRect(&windowRect);
    CRect client;
    window->GetClientRect(&client);
    window->ClientToScreen(&client);
    client.OffsetRect(-windowRect.left, -windowRect.top);
    windowRect.OffsetRect(-windowRect.left, -windowRect.top);
    // The clip is changed several times below, so each later return has to restore this saved
    // state first. Excluding the client area keeps the frame drawing off the window's contents.
    const int saved = pDC->SaveDC();
    pDC->ExcludeClipRect(&client);

    const DWORD style = window->GetStyle();
    const DWORD exStyle = window->GetExStyle();
    const CSize borders = g_globalUtils.GetWindowBorders(window);
    const BOOL dialog = IsDialogWindow(window);
    const BOOL maximised = (style & WS_MAXIMIZE) != 0;
    const BOOL minimised = (style & WS_MINIMIZE) != 0;
    // The caller's value is replaced here, so it counts only on the path that goes to the parent
    // look.
    active = IsFrameActive(window);

    CRect caption = windowRect;
    // The caption starts as just the top border and grows below by a ribbon or system caption row.
    // A minimised window keeps its whole height, since it is all caption.
    if (!minimised)
        caption.bottom = caption.top + borders.cy;
    HWND ribbon = nullptr;
    BOOL ribbonCaption = FALSE;
    BOOL fullScreen = FALSE;
    LxFrameLookServices().FrameRibbon(window, ribbon, ribbonCaption, fullScreen);
    // A hidden ribbon does not count, so its frame gets the ordinary caption.
    ribbonCaption = ribbonCaption && ribbon != nullptr && ::IsWindowVisible(ribbon);

    if (ribbonCaption) {
        if (maximised) {
            pDC->RestoreDC(saved);
            return TRUE;
        }
        // The ribbon's caption row, which its quick access toolbar or caption font may make higher than the
        // system's caption.
        caption.bottom += ReadRibbonBar(CWnd::FromHandle(ribbon)).captionHeight;
        if (styleType > 19) {
            captionBorderRenderer.Draw(pDC, caption, active ? 0 : 1, 255);
        } else {
            CRect inner = caption;
            const CRect sides = captionBorderRenderer.GetParams().sideSizes;
            inner.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
            const COLORREF start = active ? captionActiveStartColor : captionInactiveStartColor;
            const COLORREF finish = active ? captionActiveFinishColor : captionInactiveFinishColor;
            CLxDrawManager(*pDC).FillSplitGradient(inner, start, finish, finish, start, TRUE, 50);
            captionBorderRenderer.DrawFrame(pDC, caption, active ? 0 : 1, 255);
        }
    } else {
        if (minimised)
            caption.bottom -= 1;
        else
            caption.bottom += ::GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        BOOL destroyIcon = FALSE;
        // The helper reports through destroyIcon whether the icon now belongs to this method. It
        // has to live until the caption is drawn and is destroyed afterwards only in that case.
        HICON icon = g_globalUtils.GetWindowSmallIcon(window, destroyIcon);
        CString title;
        CString document;
        BOOL prefix = FALSE;
        SplitCaptionText(window, title, document, prefix);
        // A client area that starts no lower than the border means the window has no title row.
        // The caption is cut back to the border, and DrawFrameCaption then takes its border-only
        // path.
        if (!minimised && borders.cy >= client.top)
            caption.bottom = caption.top + borders.cy;
        if (maximised)
            caption.InflateRect(borders.cx, borders.cy, borders.cx, 0);
        captionWindow = window;
        DrawFrameCaption(pDC, caption, style, exStyle, title, document, icon, prefix, active, captionTextCentered,
                         LxFrameCaptionButtonsScope::Current());
        captionWindow = nullptr;
        if (destroyIcon && icon != nullptr)
            ::DestroyIcon(icon);
        // A maximised frame is finished once its caption is drawn; its side and bottom borders lie
        // off the screen.
        if (maximised) {
            pDC->RestoreDC(saved);
            return TRUE;
        }
    }

    // The rest of the frame starts below the caption, and the caption is clipped out so that the
    // border cannot paint over it.
    windowRect.top = caption.bottom;
    pDC->ExcludeClipRect(&caption);
    const int state = active ? 0 : 1;
    // A dialog without a valid border picture of its own borrows the MDI child's. Its inside is
    // filled first and then clipped out, so only the outer pixel at the left, right and bottom is
    // left for the frame.
    if (window->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) || (dialog && !dialogBorderRenderer.IsValid())) {
        if (dialog) {
            CRect inside(windowRect.left + 1, windowRect.top, windowRect.right - 1, windowRect.bottom - 1);
            pDC->FillRect(&inside, GetDialogBackgroundBrush(window));
            pDC->ExcludeClipRect(&inside);
        }
        mdiChildBorderRenderer.DrawFrame(pDC, windowRect, state, 255);
    } else if (dialog) {
        dialogBorderRenderer.DrawFrame(pDC, windowRect, state, 255);
    } else {
        mainBorderRenderer.DrawFrame(pDC, windowRect, state, 255);
    }
    if (!dialog)
        DrawStatusBarStrip(pDC, window, windowRect, borders, state);
    pDC->RestoreDC(saved);
    return TRUE;
}

void CLxVisualManager2007::DrawStatusBarStrip(CDC* pDC, CWnd* window, const CRect& windowRect, CSize borders, int state)
{
    CWnd* status = window->GetDescendantWindow(kStatusBarId, TRUE);
    if (status == nullptr || !status->IsWindowVisible())
        return;
    // The window id alone is not enough: the bar must also be classified as a status bar, or
    // nothing is drawn.
    const LxBarLook look = ReadClassifiedBarLook(LxDockingLookServices().BarFromWindow(status));
    if (look.barClass != LxBarClassStatusBar && look.barClass != LxBarClassRibbonStatusBar)
        return;
    CRect statusClient;
    status->GetClientRect(&statusClient);
    // A ribbon status bar that reaches into the bottom border covers it itself.
    const int below = look.barClass == LxBarClassRibbonStatusBar && look.bottomFrame ? 0 : borders.cy;
    // The strip is as high as the status bar's client area plus the bottom border, and as wide as
    // the window, so the bar's background seems to run on through the side borders.
    const CRect strip(windowRect.left, windowRect.bottom - statusClient.Height() - below, windowRect.right,
                      windowRect.bottom);
    statusBarBackRenderer.Draw(pDC, strip, state, 255);
    CRect extended = look.extendedArea;
    if (extended.IsRectEmpty())
        return;
    // The extended area is moved to the right end and then stretched over the border. With a strip
    // ending at 508 and a border of 8, an area from 300 to 400 moves to 400 to 500 and then ends
    // at 508. The left edge goes out by the picture's corner width.
    extended.OffsetRect(strip.right - extended.right - borders.cx, 0);
    extended.top = strip.top;
    extended.bottom = strip.bottom;
    extended.right = strip.right;
    extended.left -= statusBarBackExtRenderer.GetParams().cornerSizes.left;
    statusBarBackExtRenderer.Draw(pDC, extended, state, 255);
}

BOOL CLxVisualManager2007::UpdateFrameRegion(CWnd* window, int cx, int cy)
{
    if (G().bitsPerPixel <= 8 || G().isHighContrastBlack || G().isHighContrastWhite)
        return CLxVisualManager2003::UpdateFrameRegion(window, cx, cy);
    if (window == nullptr || window->GetSafeHwnd() == nullptr || !styleLoaded)
        return FALSE;
    // With desktop composition on, no region is set here and FALSE is returned.
    if (G().IsCompositionEnabled() && IsDwmCompositionEnabled())
        return FALSE;
    // A popup menu gets small corners; a ribbon bar keeps its own shape.
    const BOOL popupMenu = LxToolbarLookServices().IsPopupMenu(window);
    LxRibbonBarLook ribbonBar;
    if (!popupMenu && LxRibbonLookServices().ReadBar(window, ribbonBar))
        return FALSE;
    // A maximised window needs its full rectangle, so the region left from its normal size is
    // removed.
    if (window->IsZoomed()) {
        window->SetWindowRgn(nullptr, TRUE);
        return TRUE;
    }
    const int ellipse = popupMenu ? 3 : 9;
    const BOOL dialog = IsDialogWindow(window);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // dialog with just a thin border would otherwise count as having a caption.
    const BOOL rounded = !dialog || (window->GetStyle() & WS_CAPTION) == WS_CAPTION;
    HRGN region =
        rounded ? ::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, ellipse, ellipse) : ::CreateRectRgn(0, 0, cx + 1, cy + 1);
    if (region == nullptr)
        return FALSE;
    // Adding a plain rectangle from the corner height downwards squares the bottom corners, so
    // captioned dialogs and MDI children are rounded only at the top.
    if (rounded && (dialog || window->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))) {
        CRgn lower;
        if (lower.CreateRectRgn(0, ellipse, cx, cy))
            ::CombineRgn(region, region, lower, RGN_OR);
    }
    ::SetWindowRgn(window->GetSafeHwnd(), region, TRUE);
    // After a successful SetWindowRgn the system owns the region handle, so it must not be used or
    // deleted here.
    return TRUE;
}

BOOL CLxVisualManager2007::OnFrameNcActivate(CWnd* window, BOOL active)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    if (G().IsCompositionEnabled() && IsDwmCompositionEnabled())
        return FALSE;
    // A frame whose floating window is active stays drawn active, unless it is disabled.
    BOOL recorded = active;
    // The disabled test comes first, so a disabled frame is recorded as inactive even when
    // WF_STAYACTIVE is set.
    if (!window->IsWindowEnabled())
        recorded = FALSE;
    else if ((window->GetWndFlags() & CWnd::WF_STAYACTIVE) != 0)
        recorded = TRUE;
    // The state is stored before the message because SendMessage returns only after the paint is
    // handled; code that reads the map while painting then finds the new value.
    frameActivationMap[window->GetSafeHwnd()] = recorded;
    window->SendMessage(WM_NCPAINT, 0, 0);
    return TRUE;
}

void CLxVisualManager2007::OnFrameActivateApp(CWnd* window, BOOL active)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    if (G().IsCompositionEnabled() && IsDwmCompositionEnabled())
        return;
    // Unlike OnFrameNcActivate, this does not look at WF_STAYACTIVE: when the application loses
    // activation, the frame is recorded as inactive whatever that flag says.
    frameActivationMap[window->GetSafeHwnd()] = window->IsWindowEnabled() ? active : FALSE;
    window->SendMessage(WM_NCPAINT, 0, 0);
}
