// CLxEdit: prompt and overlay texts, search box, colour theme, border, background and button painting.
#include "uilib/controls/Edit.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"

#include <algorithm>

namespace {

constexpr UINT kSearchBitmap = 17136;
constexpr UINT kSearchPng = 17137;
constexpr UINT kClearBitmap = 17138;
constexpr UINT kClearPng = 17139;
using lxctl::kRedrawAll;
constexpr UINT kToolTipGeneral = 1;

using lxctl::Look;

using lxctl::HighContrast;

// PNG images are used only at 16 bits per pixel or more, with the high-colour option on and high
// contrast off. In any other case the plain bitmap resources are loaded.
BOOL HiColor()
{
    return g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16 && !HighContrast();
}

// The image size is fixed before loading, because the PNG and the bitmap of one picture have
// different dimensions. For the search glyph that is 15x15 for the PNG against 13x13 for the
// bitmap.
void LoadSingleImage(CLxToolBarImages& images, UINT bitmapId, UINT pngId, CSize bitmapSize, CSize pngSize)
{
    const BOOL png = HiColor();
    images.SetImageSize(png ? pngSize : bitmapSize);
    // The images are drawn on 3D grey, which loading maps to the button face.
    images.SetTransparentColor(g_globalUiData.btnFaceColor);
    // After a failed load the list is neither marked as a single image nor scaled. Nothing is
    // reported to the caller.
    if (images.LoadById(png ? pngId : bitmapId)) {
        images.SetSingleImage();
        g_globalUtils.ScaleImagesByDPI(images);
    }
}

using lxctl::HasBorder;

} // namespace

// May be called before the window exists: text, colour and hasPrompt are stored, and only the part
// that asks the window for its text is skipped. A null text clears the prompt.
void CLxEdit::SetPrompt(LPCTSTR text, COLORREF color, BOOL redraw)
{
    // The old values are copied before they are overwritten, so that the test at the end can skip
    // the repaint when nothing visible has changed.
    const CString oldText = promptText;
    const COLORREF oldColor = promptColor;
    const BOOL oldEmpty = isEmpty;
    promptText = text != nullptr ? text : L"";
    promptColor = color;
    // hasPrompt covers both texts, so clearing the prompt while an overlay is set leaves it TRUE.
    hasPrompt = !promptText.IsEmpty() || !overlayText.IsEmpty();
    if (GetSafeHwnd() == nullptr)
        return;
    // isEmpty may be stale here, since OnChange refreshes it only in search mode or while
    // hasPrompt is set. Text typed before the first prompt was set has not been counted.
    UpdateEmpty();
    if (redraw && (oldColor != color || oldText != promptText || oldEmpty != isEmpty))
        RedrawWindow(nullptr, nullptr, kRedrawAll);
}

// Unlike the prompt, the overlay is shown whether or not the control holds text. It lasts until
// the next change of the text, when OnChange calls this method with null to remove it.
void CLxEdit::SetOverlayText(LPCTSTR text, COLORREF color, BOOL redraw)
{
    const CString oldText = overlayText;
    const COLORREF oldColor = overlayColor;
    overlayText = text != nullptr ? text : L"";
    overlayColor = color;
    hasPrompt = !promptText.IsEmpty() || !overlayText.IsEmpty();
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateEmpty();
    if (redraw && (oldColor != color || oldText != overlayText))
        RedrawWindow(nullptr, nullptr, kRedrawAll);
}

// Search mode sets the prompt text without touching hasPrompt, because IsPromptVisible and
// OnChange accept searchMode on its own.
void CLxEdit::EnableSearchMode(BOOL enable, LPCTSTR prompt, COLORREF color, BOOL redraw)
{
    searchMode = enable;
    if (enable) {
        promptText = prompt != nullptr ? prompt : L"";
        promptColor = color;
        // The images are loaded once. Enabling again while they are present only replaces the
        // prompt and its colour.
        if (searchImage.GetCount() == 0)
            LoadSingleImage(searchImage, kSearchBitmap, kSearchPng, CSize(13, 13), CSize(15, 15));
        if (clearImage.GetCount() == 0)
            LoadSingleImage(clearImage, kClearBitmap, kClearPng, CSize(9, 9), CSize(12, 12));
    } else {
        // Emptying both lists makes the next enabling load them again, by then perhaps for another
        // colour depth or contrast setting.
        searchImage.Clear();
        clearImage.Clear();
    }
    // The browse button is the place where the glyphs appear: OnDrawBrowseButton paints the search
    // image while the control is empty and the clear image once it has text.
    EnableBrowseButton(enable, L"...");
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CLxEdit::SetColorTheme(const EditColorTheme& theme, BOOL redraw)
{
    colorTheme = theme;
    // The old brush must go before a new one is created in the same object. With no theme
    // background the handle stays null, which the painting methods and CtlColor take as the sign
    // to use another background.
    backgroundBrush.DeleteObject();
    if (colorTheme.background != (COLORREF)-1)
        backgroundBrush.CreateSolidBrush(colorTheme.background);
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawAll);
}

// Refreshes the cached flag that IsPromptVisible and OnDrawBrowseButton read, so it has to run
// after a text change and before the repaint. It needs a window.
void CLxEdit::UpdateEmpty()
{
    isEmpty = GetWindowTextLength() == 0;
}

// The prompt needs an empty control, the overlay does not, and focus hides both. With "abc" in the
// control and no overlay the result is FALSE; with an overlay set it is TRUE until the control
// gets the focus.
BOOL CLxEdit::IsPromptVisible()
{
    const BOOL shown = (isEmpty && !promptText.IsEmpty()) || !overlayText.IsEmpty();
    return (searchMode || hasPrompt) && shown && ::GetFocus() != m_hWnd;
}

// The first match wins: glass, theme brush, visual manager, then the system colours. Glass comes
// first because plain GDI fills do not set the alpha channel that composition there depends on.
void CLxEdit::OnFillBackground(CDC* dc, CRect rect)
{
    const BOOL enabled = IsDrawnEnabled();
    if (onGlass)
        CLxDrawManager(*dc).DrawRect(rect, enabled ? g_globalUiData.windowColor : g_globalUiData.btnFaceColor,
                                     (COLORREF)-1);
    else if (backgroundBrush.GetSafeHandle() != nullptr)
        dc->FillRect(rect, &backgroundBrush);
    else if (visualManagerMode)
        dc->FillRect(rect, Look()->GetEditBackgroundBrush(this));
    else
        dc->FillRect(rect, enabled ? &g_globalUiData.brWindow : &g_globalUiData.brBtnFace);
}

// The value -1 means that the theme gives no border colour, and DrawBorder then leaves the frame
// to the visual manager. A focused colour applies even if the ordinary border colour is -1.
COLORREF CLxEdit::BorderColor()
{
    if (::GetFocus() == m_hWnd && colorTheme.focusedBorder != (COLORREF)-1)
        return colorTheme.focusedBorder;
    return colorTheme.border;
}

void CLxEdit::DrawBorder(CDC* dc, CRect rect)
{
    const COLORREF border = BorderColor();
    if (border == (COLORREF)-1) {
        Look()->DrawControlBorder(dc, rect, this, onGlass);
        return;
    }
    CLxDrawManager draw(*dc);
    draw.DrawRect(rect, (COLORREF)-1, border);
    // The frame is two pixels wide. The outer ring has the border colour, and the inner ring is
    // drawn in the background colour so that it merges with the client area.
    rect.DeflateRect(1, 1);
    const COLORREF inner = colorTheme.background != (COLORREF)-1 ? colorTheme.background : g_globalUiData.windowColor;
    draw.DrawRect(rect, (COLORREF)-1, inner);
}

LRESULT CLxEdit::OnNcPaintMsg(WPARAM, LPARAM)
{
    // Styled means that this class draws the frame, because of the visual manager, glass or a
    // theme border colour.
    const BOOL styled = visualManagerMode || onGlass || BorderColor() != (COLORREF)-1;
    // The system's painting is still needed for scroll bars, which are part of the non-client
    // area, and for an unstyled control. Otherwise it is skipped, so the standard frame does not
    // appear before the styled one.
    if ((GetStyle() & (WS_VSCROLL | WS_HSCROLL)) || !styled)
        Default();
    CWindowDC dc(this);
    if (HasBorder(*this) && styled) {
        CRect rect;
        GetWindowRect(rect);
        // A window DC has its origin at the window's corner, while GetWindowRect gives screen
        // coordinates. A window at (100,50)-(300,72) becomes (0,0)-(200,22).
        rect.OffsetRect(-rect.TopLeft());
        if (rightGap && !(GetExStyle() & WS_EX_RTLREADING))
            rect.right -= 2;
        DrawBorder(&dc, rect);
    }
    // The button is drawn after the border, so it ends up on top where the two meet.
    if (browseMode != BrowseNone)
        DrawNonClient(&dc, FALSE);
    return 0;
}

LRESULT CLxEdit::OnPrintMsg(WPARAM wParam, LPARAM lParam)
{
    // The system's printing draws the standard frame: the library's frame and button go on top of it. Wine
    // leaves the DC clipped to the client area after WM_PRINT, hence the saved state.
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const int saved = dc != nullptr ? dc->SaveDC() : 0;
    const LRESULT result = Default();
    if (dc != nullptr)
        dc->RestoreDC(saved);
    // Only a caller that asks for the non-client area gets the frame and the button. The DC may be
    // null for a bad handle, and then just the default result is returned.
    if ((lParam & PRF_NONCLIENT) && dc != nullptr) {
        const BOOL styled = visualManagerMode || onGlass || BorderColor() != (COLORREF)-1;
        if (HasBorder(*this) && styled) {
            CRect rect;
            GetWindowRect(rect);
            rect.OffsetRect(-rect.TopLeft());
            DrawBorder(dc, rect);
        }
        if (browseMode != BrowseNone)
            DrawNonClient(dc, TRUE);
    }
    return result;
}

LRESULT CLxEdit::OnPaintMsg(WPARAM, LPARAM)
{
    // Reset on each paint and set again by OnDrawPrompt when the text is too wide, so
    // OnNeedTipText goes by what was painted last.
    promptTruncated = FALSE;
    const BOOL prompt = IsPromptVisible();
    // The password is revealed only while the button is held down with the mouse captured, and
    // only if passwordCharPeek is off.
    const BOOL peek = IsPasswordPeek() && buttonPushed && buttonCaptured && !passwordCharPeek;
    // This return has to come before the CPaintDC below. Beginning a paint validates the update
    // region, and the system's edit control would then find nothing left to draw.
    if (!onGlass && !prompt && !peek)
        return Default();
    CPaintDC paint(this);
    // Declared after the paint DC, so it is destroyed first, while the DC it was built on is still
    // open.
    CLxMemDC buffer(paint, this, 255);
    OnDrawPrompt(&buffer.GetDC(), prompt, FALSE);
    return 0;
}

// An empty control can be painted by the system, which gives the right background with no text in
// it. With text present, under an overlay or a password peek, that would show the text too, so a
// brush is used.
void CLxEdit::PaintPromptBackground(CDC* dc, CRect client)
{
    if (GetWindowTextLength() == 0) {
        // The flag makes OnPrintClientMsg pass the message on to the system. Without it the
        // message would lead back through OnDrawPrompt to this method, without end.
        printingSelf = TRUE;
        if (GetStyle() & ES_MULTILINE)
            SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), PRF_CLIENT);
        printingSelf = FALSE;
        return;
    }
    // The theme brush comes first, even for a disabled control. Without one, a disabled control
    // gets the button face, and a read-only one under a visual manager takes the dialog background
    // of its parent.
    if (backgroundBrush.GetSafeHandle() != nullptr)
        dc->FillRect(client, &backgroundBrush);
    else if (!visualManagerMode || !IsWindowEnabled())
        dc->FillRect(client, IsWindowEnabled() ? &g_globalUiData.brWindow : &g_globalUiData.brBtnFace);
    else if (GetStyle() & ES_READONLY)
        dc->FillRect(client, Look()->GetDialogBackgroundBrush(GetParent()));
    else
        dc->FillRect(client, Look()->GetEditBackgroundBrush(this));
}

// Tries the colour of the text being shown, then the theme's prompt colour, then the visual
// manager or the system default, with -1 meaning "not set" at each step. An overlay with colour -1
// does not fall back to promptColor.
COLORREF CLxEdit::PromptColor()
{
    COLORREF color = overlayText.IsEmpty() ? promptColor : overlayColor;
    if (color == (COLORREF)-1)
        color = colorTheme.prompt;
    if (color == (COLORREF)-1)
        color = visualManagerMode ? Look()->GetEditPromptTextColor() : g_globalUiData.lightTextColor;
    return color;
}

void CLxEdit::OnDrawPrompt(CDC* dc, BOOL drawPrompt, BOOL)
{
    const BOOL peek = IsPasswordPeek() && buttonPushed && buttonCaptured && !passwordCharPeek;
    // The callers here reach this branch only on glass, with neither prompt nor peek active. The
    // system then draws the real content into the given DC, which for OnPaintMsg is the buffer.
    if (!drawPrompt && !peek) {
        printingSelf = TRUE;
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), PRF_CLIENT);
        printingSelf = FALSE;
        return;
    }
    CRect client;
    GetClientRect(client);
    PaintPromptBackground(dc, client);

    COLORREF color = PromptColor();
    CString text = overlayText.IsEmpty() ? promptText : overlayText;
    // Peeking replaces the prompt or overlay with the real content, in the normal text colour
    // instead of the prompt colour.
    if (peek) {
        GetWindowText(text);
        if (visualManagerMode || colorTheme.text != (COLORREF)-1)
            color = colorTheme.text != (COLORREF)-1 ? colorTheme.text : Look()->GetEditTextColor(this);
    }
    dc->SetBkMode(TRANSPARENT);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    // WM_GETFONT returns null for a control that was never given a font, hence the stock font. The
    // selection must come before the measuring below.
    ObjectSelector fontSelection(dc->GetSafeHdc(), font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));

    CRect rect = client;
    // The low word of EM_GETMARGINS is the left margin. Adding it moves the prompt towards the
    // place where typed text begins.
    rect.left += LOWORD(SendMessage(EM_GETMARGINS));
    if (HasBorder(*this))
        rect.DeflateRect(1, 1);
    rect.left += g_globalUtils.ScaleByDPI(2);
    // Multi-line text wraps, while single-line text is centred vertically and ends in an ellipsis
    // if it does not fit. DT_NOPREFIX keeps an ampersand visible.
    DWORD format = (GetStyle() & ES_MULTILINE) ? (DT_WORDBREAK | DT_NOPREFIX)
                                               : (DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (GetExStyle() & WS_EX_RIGHT)
        format |= DT_RIGHT;
    // The width is that of the text on one line, compared with what remains after margins and
    // border. Text 150 wide in a rectangle of 120 counts as truncated and gets a tooltip.
    if (dc->GetTextExtent(text).cx > rect.Width()) {
        promptTruncated = TRUE;
        EnsurePromptTip(rect);
    }
    if (onGlass) {
        Look()->DrawTextOnGlass(dc, text, rect, format, 0, color);
    } else {
        const COLORREF oldColor = dc->SetTextColor(color);
        dc->DrawText(text, rect, format);
        dc->SetTextColor(oldColor);
    }
}

// Does nothing once the tooltip window exists, so it can be called from each paint.
void CLxEdit::EnsurePromptTip(CRect rect)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        return;
    if (!CreateToolTipCtrl(toolTip, this, kToolTipGeneral) || toolTip == nullptr)
        return;
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    // With TTF_SUBCLASS the tooltip watches the mouse messages of this window itself, so none need
    // to be relayed.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = m_hWnd;
    info.uId = 1;
    info.rect = rect;
    // The text is asked for when the tip is about to show, and OnNeedTipText answers. A later
    // change of prompt or overlay therefore needs no update of the tool.
    info.lpszText = LPSTR_TEXTCALLBACKW;
    toolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL CLxEdit::OnNeedTipText(UINT, NMHDR* header, LRESULT*)
{
    if (!promptTruncated || toolTip == nullptr || header->hwndFrom != toolTip->GetSafeHwnd())
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    // The tip receives a pointer into the member string, not a copy, so the pointer holds only
    // until that string is changed.
    info->lpszText = const_cast<LPWSTR>(overlayText.IsEmpty() ? promptText.GetString() : overlayText.GetString());
    return TRUE;
}

LRESULT CLxEdit::OnPrintClientMsg(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) && !printingSelf) {
        const BOOL prompt = IsPromptVisible();
        if (onGlass || prompt) {
            OnDrawPrompt(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), prompt, TRUE);
            return 0;
        }
    }
    return Default();
}

HBRUSH CLxEdit::CtlColor(CDC* dc, UINT)
{
    // With nothing to override, the null brush leaves the colours to the parent's own handling of
    // the message.
    if (!visualManagerMode && colorTheme.text == (COLORREF)-1 && backgroundBrush.GetSafeHandle() == nullptr)
        return nullptr;
    CBrush* brush = backgroundBrush.GetSafeHandle() != nullptr ? &backgroundBrush
                                                               : Look()->GetEditBackgroundBrush(this);
    LOGBRUSH logBrush = {};
    // The text background is taken from the brush, so the cells behind the characters match the
    // area filled with it.
    brush->GetLogBrush(&logBrush);
    dc->SetBkColor(logBrush.lbColor);
    // Disabled is tested before read-only, so a control that is both gets the visual manager's
    // colour. The theme's text colour applies only to an enabled, writable control.
    if (!IsWindowEnabled())
        dc->SetTextColor(Look()->GetEditTextColor(this));
    else if (GetStyle() & ES_READONLY)
        dc->SetTextColor(g_globalUiData.barTextColor);
    else
        dc->SetTextColor(colorTheme.text != (COLORREF)-1 ? colorTheme.text : Look()->GetEditTextColor(this));
    return static_cast<HBRUSH>(brush->GetSafeHandle());
}

void CLxEdit::RepaintClientNow()
{
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

BOOL CLxEdit::OnChange()
{
    if (onGlass)
        RepaintClientNow();
    RunInlineCompletion();
    // Cleared between the two completion steps, so the mark of a typed character serves for one
    // change only.
    charTyped = FALSE;
    RunCompletionList();
    if (searchMode || hasPrompt) {
        const BOOL oldEmpty = isEmpty;
        UpdateEmpty();
        if (overlayText.IsEmpty()) {
            // Only a change between empty and not empty swaps the prompt and the search or clear
            // image. Going from "a" to "ab" needs no full redraw.
            if (oldEmpty != isEmpty)
                RedrawWindow(nullptr, nullptr, kRedrawAll);
        } else {
            // The first change of the text ends the overlay. SetOverlayText does the repaint
            // itself, as the text differs from the old one.
            SetOverlayText(nullptr, overlayColor, TRUE);
        }
    }
    // FALSE lets the parent receive the change notification as well.
    return FALSE;
}

LRESULT CLxEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const BOOL input = (message >= 0x200 && message <= 0x20E) || (message >= 0x100 && message <= 0x109);
    CPoint caretBefore(0, 0);
    if (onGlass && input)
        ::GetCaretPos(&caretBefore);
    const LRESULT result = WrappedBase::WindowProc(message, wParam, lParam);
    // The message may have destroyed the window, and nothing after this point works without a
    // handle.
    if (GetSafeHwnd() == nullptr)
        return result;
    if (onGlass && input) {
        CPoint caretAfter(0, 0);
        ::GetCaretPos(&caretAfter);
        // EM_GETSEL packs start and end into one value, which is 0 only for a bare caret at the
        // very beginning. A caret at position 3 gives 0x00030003. The caret comparison catches a
        // move back to the beginning, where the value is 0.
        if (SendMessage(EM_GETSEL) != 0 || caretAfter != caretBefore)
            RepaintClientNow();
    } else if (onGlass && message == EM_SETSEL) {
        RepaintClientNow();
    }
    // A multi-line edit control sends no EN_CHANGE for WM_SETTEXT. The notification is posted by
    // hand, so that OnChange can refresh isEmpty and drop the overlay for text set by program too.
    if (message == WM_SETTEXT && (GetStyle() & ES_MULTILINE) && (searchMode || hasPrompt)) {
        CWnd* owner = GetOwner();
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
            owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    }
    return result;
}

void CLxEdit::DrawCentredImage(CDC* dc, CLxToolBarImages& images, CRect rect, BOOL enabled)
{
    ImageDrawState state;
    if (!images.PrepareDrawImage(state))
        return;
    const CSize size = images.GetImageSize();
    // An image larger than the rectangle starts at its edge instead of before it. A width of 20
    // with an image of 13 gives an offset of 3; an image of 30 would give -5 and is held at 0.
    const int x = rect.left + std::max(0, static_cast<int>((rect.Width() - size.cx) / 2));
    const int y = rect.top + std::max(0, static_cast<int>((rect.Height() - size.cy) / 2));
    images.Draw(dc, x, y, 0, !enabled);
    images.EndDrawImage(state);
}

void CLxEdit::OnDrawBrowseButton(CDC* dc, CRect rect, BOOL pressed, BOOL hot)
{
    const BOOL enabled = IsDrawnEnabled();
    // The search glyph lies directly on the edit background, without a button face or a pressed
    // look.
    if (searchMode && searchImage.GetCount() > 0 && isEmpty) {
        OnFillBackground(dc, rect);
        DrawCentredImage(dc, searchImage, rect, enabled);
        return;
    }
    // Pressed wins over hot when both are set.
    const int state = pressed ? 1 : (hot ? 2 : 0);
    COLORREF textColor = visualManagerMode ? g_globalUiData.barTextColor : g_globalUiData.btnTextColor;
    if (!enabled && !HighContrast())
        textColor = g_globalUiData.grayTextColor;
    if (IsPasswordPeek())
        OnFillBackground(dc, rect);
    else if (!Look()->DrawEditBrowseButton(dc, rect, this, state, textColor))
        return;
    if (searchMode && clearImage.GetCount() > 0 && !isEmpty) {
        if (pressed && Look()->IsPressedContentShifted())
            rect.OffsetRect(1, 1);
        DrawCentredImage(dc, clearImage, rect, enabled);
        return;
    }
    if (browseMode == BrowsePopupDialog) {
        Look()->DrawComboDropButtonFace(dc, rect, !enabled, pressed, hot, nullptr);
        return;
    }
    if (buttonImages.GetCount() == 0)
        DrawButtonLabel(dc, rect, pressed, textColor);
    else
        DrawButtonImage(dc, rect, pressed, enabled);
}

void CLxEdit::DrawButtonLabel(CDC* dc, CRect rect, BOOL pressed, COLORREF textColor)
{
    if (buttonLabel.IsEmpty())
        return;
    // The label sits slightly high. A rectangle of (0,0)-(20,20) becomes (1,2)-(19,18), moves up
    // to (1,0)-(19,16), and when pressed to (2,1)-(20,17).
    rect.DeflateRect(1, 2);
    rect.OffsetRect(0, -2);
    if (pressed)
        rect.OffsetRect(1, 1);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    ObjectSelector fontSelection(dc->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    if (onGlass) {
        Look()->DrawTextOnGlass(dc, buttonLabel, rect, format, 0, textColor);
    } else {
        const COLORREF oldColor = dc->SetTextColor(textColor);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->DrawText(buttonLabel, rect, format);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldColor);
    }
}

void CLxEdit::DrawButtonImage(CDC* dc, CRect rect, BOOL pressed, BOOL enabled)
{
    // Only the built-in list holds one image per browse mode. A list supplied from outside is
    // drawn with its first image.
    int index = 0;
    if (defaultButtonImages) {
        if (browseMode == BrowseCalculator)
            index = 2;
        else if (browseMode == BrowseFile)
            index = 1;
        else if (browseMode == BrowsePasswordPeek)
            index = 3;
    }
    if (pressed && Look()->IsPressedContentShifted())
        rect.OffsetRect(1, 1);
    if (onGlass)
        buttonImages.ConvertTo32Bits();
    ImageDrawState state;
    if (!buttonImages.PrepareDrawImage(state))
        return;
    const CSize size = buttonImages.GetImageSize();
    const int x = rect.left + std::max(0, static_cast<int>((rect.Width() - size.cx) / 2));
    const int y = rect.top + std::max(0, static_cast<int>((rect.Height() - size.cy) / 2));
    buttonImages.Draw(dc, x, y, index, !enabled);
    buttonImages.EndDrawImage(state);
}
