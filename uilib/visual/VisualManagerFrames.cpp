// CLxVisualManager, base look: frames, dialogs, message boxes, glass text, MDI client area and print preview.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

namespace {

using lxlook::G;

// The region of a window with rounded top corners.
HRGN CreateRoundedTopRegion(int cx, int cy)
{
    HRGN region = ::CreateRectRgn(0, 0, cx, cy);
    // Each part is attached to a local CRgn, which deletes it once it has been combined. The
    // result stays a raw handle because it is passed on to the caller.
    const auto combine = [region](HRGN part, int mode) {
        CRgn owned;
        owned.Attach(part);
        ::CombineRgn(region, region, owned, mode);
    };
    // The corner square lies inside the rectangle, so XOR cuts it out, and OR then puts back the
    // part covered by the ellipse. The order matters, and XOR acts as a subtraction only while the
    // window is at least 5 pixels in both directions.
    combine(::CreateRectRgn(0, 0, 5, 5), RGN_XOR);
    combine(::CreateEllipticRgn(0, 0, 11, 11), RGN_OR);
    // The same two steps for the right corner. With cx at 100 the square covers x 95 to 100 and
    // the ellipse is bounded by 90 and 101.
    combine(::CreateRectRgn(cx - 5, 0, cx, 5), RGN_XOR);
    combine(::CreateEllipticRgn(cx - 10, 0, cx + 1, 11), RGN_OR);
    return region;
}

} // namespace

// A frame with no entry in the map counts as active, while a null or destroyed window counts as
// inactive.
BOOL CLxVisualManager::IsFrameActive(CWnd* window) const
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    const auto found = frameActivationMap.find(window->GetSafeHwnd());
    return found == frameActivationMap.end() ? TRUE : found->second;
}

// A null window means the application's main window. The result is null when there is no such
// window or when the frame service cannot describe it.
HWND CLxVisualManager::GetMainRibbonBar(CWnd* window)
{
    if (window == nullptr)
        window = AfxGetMainWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    HWND ribbon = nullptr;
    BOOL caption = FALSE, fullScreen = FALSE;
    if (!LxFrameLookServices().FrameRibbon(window, ribbon, caption, fullScreen))
        return nullptr;
    return ribbon;
}

BOOL CLxVisualManager::IsOwnerDrawnFrame()
{
    return FALSE;
}

// TRUE means this method has settled the frame's shape, either rounded or, when maximized, plain.
// FALSE covers the cases where the rounded look does not apply.
BOOL CLxVisualManager::UpdateFrameRegion(CWnd* window, int cx, int cy)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    // Under desktop composition the window region is left alone; both the library's own setting
    // and the system state must agree.
    if (G().IsCompositionEnabled() && IsDwmCompositionEnabled())
        return FALSE;
    HWND ribbon = nullptr;
    BOOL caption = FALSE, fullScreen = FALSE;
    if (!LxFrameLookServices().FrameRibbon(window, ribbon, caption, fullScreen))
        return FALSE;
    HWND hwnd = window->GetSafeHwnd();
    // Tested before the ribbon's visibility, so a full screen frame loses its rounded region even
    // if the ribbon is hidden. A null region makes the whole window rectangle visible again.
    if (fullScreen) {
        ::SetWindowRgn(hwnd, nullptr, TRUE);
        return FALSE;
    }
    if (ribbon == nullptr || !::IsWindow(ribbon) || !::IsWindowVisible(ribbon) || !caption)
        return FALSE;
    // A maximized window needs square corners, so the region is removed, yet the frame still
    // counts as handled.
    if (::IsZoomed(hwnd)) {
        ::SetWindowRgn(hwnd, nullptr, TRUE);
        return TRUE;
    }
    // The window owns the region once it is set.
    ::SetWindowRgn(hwnd, CreateRoundedTopRegion(cx, cy), TRUE);
    return TRUE;
}

void CLxVisualManager::AdjustFrameNcCalcSize(CWnd*, NCCALCSIZE_PARAMS*)
{
}

BOOL CLxVisualManager::DrawFrameNonClient(CDC*, CWnd*, CRect, BOOL, int, int)
{
    return FALSE;
}

BOOL CLxVisualManager::OnFrameNcActivate(CWnd*, BOOL)
{
    return FALSE;
}

void CLxVisualManager::OnFrameActivateApp(CWnd*, BOOL) {}

// The entry is set to FALSE and not erased, because IsFrameActive treats a missing entry as
// active.
void CLxVisualManager::ForgetFrameWindow(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    const auto found = frameActivationMap.find(window->GetSafeHwnd());
    if (found != frameActivationMap.end() && found->second)
        found->second = FALSE;
}

CSize CLxVisualManager::GetFrameCaptionButtonSize(BOOL)
{
    return CSize(0, 0);
}

BOOL CLxVisualManager::LayoutFrameCaptionButtons(CWnd*, CObList&, const CRect&)
{
    return FALSE;
}

BOOL CLxVisualManager::DrawFrameCaptionButton(CDC*, CWnd*, CRect, UINT, int, BOOL, BOOL)
{
    return FALSE;
}

// The colour comes from GetDialogBackgroundBrush, so changing that brush changes this fill as
// well. A null brush paints nothing, and the result is still TRUE.
BOOL CLxVisualManager::FillDialogBackground(CDC* pDC, CWnd* dialog, CRect rect)
{
    CBrush* brush = GetDialogBackgroundBrush(dialog);
    if (brush != nullptr)
        pDC->FillRect(&rect, brush);
    return TRUE;
}

// Points at a brush shared through the global data, so callers must not delete it.
// FillDialogButtonStrip also derives its shades from it.
CBrush* CLxVisualManager::GetDialogBackgroundBrush(CWnd*)
{
    return &G().brBarFace;
}

COLORREF CLxVisualManager::GetDialogTextColor(CWnd*)
{
    return G().barTextColor;
}

void CLxVisualManager::DrawDialogSizeGrip(CDC* pDC, CWnd*, CRect rect)
{
    // The grip is drawn with a transparent background, and the old mode is put back so that the
    // caller's later text output is unaffected.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    DrawStatusBarSizeGrip(pDC, nullptr, rect);
    pDC->SetBkMode(oldMode);
}

void CLxVisualManager::FillPageBackground(CDC* pDC, CWnd*, CRect rect)
{
    // High contrast is tested first, so the user's window colour wins over the white page. The
    // white stock brush belongs to the system and needs no cleanup.
    if (IsHighContrast())
        pDC->FillRect(&rect, &G().brWindow);
    else if (!IsBackstageBackgroundWhite())
        pDC->FillRect(&rect, &G().brBarFace);
    else
        ::FillRect(pDC->GetSafeHdc(), &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

void CLxVisualManager::FillMessageBoxButtonArea(CDC* pDC, CLxMessageBox* messageBox, CRect rect)
{
    // Given a value before the call, so the line still has a defined colour if the brush method
    // does not set one.
    COLORREF line = G().barDarkShadowColor;
    CBrush* brush = GetMessageBoxButtonAreaBrush(messageBox, &line);
    if (brush != nullptr)
        pDC->FillRect(&rect, brush);
    PenSelector pen(*pDC, line);
    // Drawn after the fill, which would otherwise cover it. LineTo leaves out its end point, so
    // the last pixel is at rect.right - 1.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
}

// The line colour is optional and may be null. The brush is a member of the manager and stays
// owned by it.
CBrush* CLxVisualManager::GetMessageBoxButtonAreaBrush(CLxMessageBox*, COLORREF* lineColor)
{
    if (lineColor != nullptr)
        *lineColor = G().barDarkShadowColor;
    return &barShadowBrush;
}

COLORREF CLxVisualManager::GetMessageBoxInstructionTextColor(CWnd*)
{
    if (themeTextStyle != nullptr && getThemeColor != nullptr) {
        // The invalid colour is set beforehand and tested afterwards, so a call that succeeds
        // without supplying a colour also ends at the system highlight colour.
        COLORREF color = (COLORREF)-1;
        if (SUCCEEDED(getThemeColor(themeTextStyle, 1, 1, 3803, &color)) && color != (COLORREF)-1)
            return color;
    }
    return ::GetSysColor(COLOR_HIGHLIGHT);
}

void CLxVisualManager::FillDialogButtonStrip(CDC* pDC, CWnd* dialog, CRect rect)
{
    if (!IsRichColor())
        return;
    CBrush* brush = GetDialogBackgroundBrush(dialog);
    LOGBRUSH logBrush = {};
    // GetLogBrush returns 0 on failure. The strip's shades are computed from the brush colour, so
    // without one nothing is painted.
    if (brush == nullptr || brush->GetLogBrush(&logBrush) == 0)
        return;
    const COLORREF color = logBrush.lbColor;
    COLORREF fill, line;
    // A dark look moves away from the dialog colour by lightening, a light look by darkening. In
    // the dark case the fill gets the larger step, 0.1 against 0.05; in the light case the top
    // line does.
    if (IsDarkLook()) {
        fill = CLxDrawManager::ColorMakeLighter(color, 0.1);
        line = CLxDrawManager::ColorMakeLighter(color, 0.05);
    } else {
        fill = CLxDrawManager::ColorMakeDarker(color, 0.05);
        line = CLxDrawManager::ColorMakeDarker(color, 0.1);
    }
    pDC->FillSolidRect(&rect, fill);
    // The one pixel top line must follow the fill, which covers the same row.
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, line);
}

CFont* CLxVisualManager::GetFrameCaptionFont()
{
    return &G().boldFont;
}

COLORREF CLxVisualManager::GetFrameCaptionTextColor(CWnd*, BOOL)
{
    return G().windowTextColor;
}

// Black text suits the white page reported by IsBackstageBackgroundWhite, so the two need to
// change together. High contrast uses the bar text colour instead.
COLORREF CLxVisualManager::GetBackstageTextColor()
{
    return IsHighContrast() ? G().barTextColor : RGB(0, 0, 0);
}

COLORREF CLxVisualManager::GetBackstagePageTextColor()
{
    return GetBackstageTextColor();
}

BOOL CLxVisualManager::IsBackstageBackgroundWhite()
{
    return TRUE;
}

BOOL CLxVisualManager::DrawTextOnGlass(CDC* pDC, CString text, CRect rect, DWORD format, int glowSize,
                                       COLORREF textColor)
{
    // The DC's text colour is black only during the call and is restored afterwards; the wanted
    // colour travels separately as textColor.
    const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
    const BOOL drawn = G().DrawComposedText(themeButton, pDC, 0, 0, text, rect, format, glowSize, textColor);
    pDC->SetTextColor(oldColor);
    return drawn;
}

BOOL CLxVisualManager::DrawIconWithTheme(CDC* pDC, HICON icon, CRect rect)
{
    if (icon == nullptr)
        return FALSE;
    return G().DrawComposedIcon(themeWindow, pDC, icon, rect);
}

BOOL CLxVisualManager::FillMDIClientArea(CDC*, CRect)
{
    return FALSE;
}

COLORREF CLxVisualManager::GetPrintPreviewBackgroundColor(CWnd*)
{
    return G().barFaceColor;
}

BOOL CLxVisualManager::IsPrintPreviewPageShadowed()
{
    return TRUE;
}

// The current page is set apart by the highlight colour alone.
COLORREF CLxVisualManager::GetPrintPreviewPageFrameColor(BOOL current)
{
    return current ? G().highlightColor : G().barDarkShadowColor;
}
