// CLxToolBar painting: background, buttons with the strip each state takes, separators and the drag marker.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Height in pixels of the band that GetButtonHighlightRect hands out below a wrapped button.
constexpr int kPaintRowGap = 5;

// A null strip and a strip with no images count alike, so callers can test any candidate without a
// null check of their own.
BOOL HasImages(const CLxToolBarImages* strip)
{
    return strip != nullptr && strip->GetCount() > 0;
}

// Derived images made for another button face colour are dropped; the next preparation makes them again.
void FollowFaceColor(CLxToolBarImages* strip)
{
    const COLORREF face = g_globalUiData.btnFaceColor;
    if (strip == nullptr || strip->GetRecordedFaceColor() == face)
        return;
    // Recording the colour makes the test above succeed on the next paint; without it the derived
    // images would be dropped and made again every time.
    strip->SetRecordedFaceColor(face);
    strip->DeleteDerivedImages();
}

// A strip still at its loaded size is scaled once for the screen.
void ScaleStripFor(CLxToolBarImages* strip, double scale)
{
    if (strip != nullptr && scale != 1.0 && strip->GetScale() == 1.0 && strip->GetCount() > 0)
        strip->ScaleImages(scale);
}

} // namespace

// At most one index gets TRUE, and while an unlocked bar is being customized none does. With
// m_pressedIndex 2 and m_highlightedIndex 4, a toolbar highlights button 2 alone, because a press
// outranks the highlight; in menu mode the press is ignored and button 4 is highlighted.
BOOL CLxToolBar::IsButtonHighlighted(int index) const
{
    if (CustomizeModeActive && !m_locked)
        return FALSE;
    if (IsMenuMode())
        return index == m_highlightedIndex;
    if (m_pressedIndex >= 0)
        return index == m_pressedIndex;
    return index == m_highlightedIndex;
}

// Collects pointers to the bar's strips without copying images. A locked bar draws from its own
// m_locked set, any other bar from the shared names. The cold, disabled and menu strips may be
// empty, which is why StripForButton tests them before use.
CLxToolBar::PaintStrips CLxToolBar::ChooseStrips()
{
    // Menu mode keeps the ordinary set even when large icons are on.
    const BOOL large = LargeIcons && !IsMenuMode();
    PaintStrips strips;
    if (m_locked) {
        // The normal large strip alone decides for the whole group, so normal, cold and disabled
        // images come from the same size. If it is empty, all three fall back to the ordinary
        // strips.
        const BOOL useLarge = large && m_lockedLargeImages.GetCount() > 0;
        strips.normal = useLarge ? &m_lockedLargeImages : &m_lockedImages;
        strips.cold = useLarge ? &m_lockedLargeColdImages : &m_lockedColdImages;
        strips.disabled = useLarge ? &m_lockedLargeDisabledImages : &m_lockedDisabledImages;
        strips.menu = &m_lockedMenuImages;
        strips.menuDisabled = &m_lockedDisabledMenuImages;
    } else {
        const BOOL useLarge = large && LargeImages.GetCount() > 0;
        strips.normal = useLarge ? &LargeImages : &Images;
        strips.cold = useLarge ? &LargeColdImages : &ColdImages;
        strips.disabled = useLarge ? &LargeDisabledImages : &DisabledImages;
        strips.menu = &MenuImages;
        strips.menuDisabled = &DisabledMenuImages;
    }
    return strips;
}

// Tries the sources in a fixed order: user image, menu strips, disabled strip, cold strip, normal
// strip. disabledInUse becomes TRUE only when a disabled strip is returned; DrawButton reads it to
// decide whether the image still needs graying. The result may be null.
CLxToolBarImages* CLxToolBar::StripForButton(const PaintStrips& strips, CLxToolbarButton& button,
                                             BOOL highlighted, BOOL disabledLook, BOOL& disabledInUse) const
{
    disabledInUse = FALSE;
    if (button.m_userImage && button.m_userImageIndex >= 0)
        return HasImages(&ScaledUserImages) ? &ScaledUserImages : UserImages;
    // A menu item without its user image shows its standard image instead (the item's own drawing looks for the
    // other kind), so it is handed the standard strips below: with no strip it could show no image at all.
    if (button.m_userImage && !IsMenuMode())
        return nullptr;
    const BOOL menuLook = IsMenuMode() && !m_menuUsesToolbarSizes;
    if (menuLook) {
        // If the menu has normal images but no disabled ones, the branch below returns the normal
        // menu strip with disabledInUse still FALSE, so graying stays up to m_grayDisabledButtons.
        // If both menu strips are empty, the toolbar strips further down serve instead.
        if (disabledLook && HasImages(strips.menuDisabled)) {
            disabledInUse = TRUE;
            return strips.menuDisabled;
        }
        if (HasImages(strips.menu))
            return strips.menu;
    }
    if (disabledLook && HasImages(strips.disabled)) {
        disabledInUse = TRUE;
        return strips.disabled;
    }
    // Cold images belong to a button at rest: a highlighted, pressed or dropped-down button takes
    // the normal strip, and so does an item with the menu look.
    const BOOL cold = !menuLook && !highlighted && !(button.m_nStyle & kButtonPressed) && !button.IsDroppedDown();
    return cold && HasImages(strips.cold) ? strips.cold : strips.normal;
}

// Returns exactly 1.0 when scaling is off for this bar or globally; PaintImageSize and
// ScaleStripFor compare against that value to leave sizes and strips alone.
double CLxToolBar::PaintScale() const
{
    const BOOL noScaling = m_locked ? m_lockedNoImageScaling : NoImageScaling;
    const GlobalUiData& g = g_globalUiData;
    return noScaling || !g.dpiScalingEnabled ? 1.0 : g.dpiScale;
}

CSize CLxToolBar::PaintImageSize(double scale) const
{
    const BOOL menuLook = IsMenuMode() && !m_menuUsesToolbarSizes;
    CSize size = menuLook ? MenuImageSize : GetImageSize();
    if (scale == 1.0)
        return size;
    // A menu size of (-1, -1) is no real size and cannot be multiplied, so a toolbar size replaces
    // it first. At scale 1.0 the pair has already been returned unchanged.
    if (menuLook && size == CSize(-1, -1))
        size = scale > 1.0 && m_largeIconsAllowed ? ImageSize : GetImageSize();
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest pixel: 15 at 1.25 gives
    // 18.75, then 19.25, and ends as 19.
    return CSize(static_cast<int>(size.cx * scale + 0.5), static_cast<int>(size.cy * scale + 0.5));
}

// Paints in layers, each over the one before: background, buttons and separators, selection frame,
// drop marker. The look is a shared object whose fade setting is changed on the way, so the end of
// the method must be reached to put it and the device context back.
void CLxToolBar::PaintBar(CDC* pDC)
{
    // The whole switch, as the looks and the image strips read it, follows the bar for one paint.
    CLxDrawOnGlass glass(onGlass);
    CRect clip;
    pDC->GetClipBox(clip);
    const BOOL horizontal = (m_barStyle & 0xA000) != 0;
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    CRect client;
    GetClientRect(client);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // A transparent bar (TBSTYLE_TRANSPARENT) shows its parent's background.
    if (GetStyle() & 0x8000)
        m_impl.DrawBarBackground(&dc);
    else
        look->FillBarBackground(&dc, this, client, clip, FALSE);
    OnFillBackground(&dc);
    dc.SetTextColor(g_globalUiData.btnTextColor);
    dc.SetBkMode(TRANSPARENT);
    const PaintStrips strips = ChooseStrips();
    FollowFaceColor(strips.normal);
    const double scale = PaintScale();
    const CSize imageSize = PaintImageSize(scale);
    const int savedFade = look->fadeInactiveImage;
    // The text colour and background mode are set before this point and so outlive RestoreDC; the
    // layout font selected below does not.
    const int saved = dc.SaveDC();
    SelectLayoutFont(dc, horizontal);
    if (HasImages(strips.cold))
        look->fadeInactiveImage = 0;
    // Each strip is prepared when a button first needs it, and the fade is settled before any of them: only the
    // strip in use holds the drawing state. A strip that cannot be prepared leaves its buttons without images
    // while the rest of the bar is painted (with cold images the normal strip is never drawn faded anyway).
    // A look's alternate images are the strips' pale forms.
    const BOOL pale = look->UseAlternateImages();
    ImageDrawState state;
    state.usePale = pale;
    // prepared and imagesReady belong together: the strip last tried, and whether its preparation
    // worked. A strip that failed stays in prepared, so the buttons after it that use the same
    // strip do not try again.
    CLxToolBarImages* prepared = nullptr;
    BOOL imagesReady = FALSE;
    int index = 0;
    // The index advances in the loop header, so separators and clipped buttons skipped with
    // continue still count and it keeps matching list positions.
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->m_nStyle & kButtonSeparator) {
            CRect rect;
            GetButtonHighlightRect(button, rect, horizontal);
            // A wrapped separator on a horizontal bar lies across the bar between two rows, so it
            // is drawn with the opposite orientation, in the band below the button.
            const BOOL rowEnd = horizontal && button->m_wrap;
            if (!button->IsHidden() && CRect().IntersectRect(rect, clip))
                DrawSeparator(&dc, rect, rowEnd ? FALSE : horizontal);
            continue;
        }
        // The first test compares against the clip box only; RectVisible then checks the actual
        // clipping region, which can be smaller than its box.
        if (!CRect().IntersectRect(button->m_rect, clip) || !dc.RectVisible(button->m_rect))
            continue;
        const BOOL highlighted = IsButtonHighlighted(index);
        // Customizing shows disabled buttons with their ordinary images, and a
        // CLxCustomizeMenuButton never takes the disabled look.
        const BOOL disabledLook = (button->m_nStyle & kButtonDisabled) && !CustomizeModeActive &&
                                  !button->IsKindOf(RUNTIME_CLASS(CLxCustomizeMenuButton));
        BOOL disabledInUse = FALSE;
        CLxToolBarImages* strip = nullptr;
        // With no normal images the choice stays null, but OnSelectButtonImages is still asked and
        // may supply a strip.
        if (HasImages(strips.normal))
            strip = StripForButton(strips, *button, highlighted, disabledLook, disabledInUse);
        strip = OnSelectButtonImages(button, strip);
        // Preparation happens only when the strip changes from one drawn button to the next.
        // Buttons using cold, cold, normal, cold lead to three preparations, each successful one
        // closed before the next begins.
        if (strip != prepared) {
            if (prepared != nullptr && imagesReady)
                prepared->EndDrawImage(state);
            // A fresh state keeps anything left from the previous strip out of the new
            // preparation, which is why usePale has to be set again.
            state = ImageDrawState();
            state.usePale = pale;
            FollowFaceColor(strip);
            ScaleStripFor(strip, scale);
            prepared = strip;
            imagesReady = strip != nullptr && strip->PrepareDrawImage(state, imageSize, look->fadeInactiveImage);
        }
        DrawButton(&dc, button, imagesReady ? prepared : nullptr, highlighted, disabledInUse);
    }
    // Buttons may have been removed since the selection was made, so a stale index is cleared
    // before DrawSelectionFrame looks it up.
    if (m_selectedIndex >= GetCount())
        m_selectedIndex = -1;
    DrawSelectionFrame(dc);
    if (CustomizeModeActive && !m_locked && m_dropMarkerIndex >= 0)
        DrawDragMarker(&dc);
    // The loop closes a strip only when another replaces it, so the last one is still open here.
    if (prepared != nullptr && imagesReady)
        prepared->EndDrawImage(state);
    dc.RestoreDC(saved);
    look->fadeInactiveImage = savedFade;
}

void CLxToolBar::DrawSelectionFrame(CDC& dc)
{
    // The frame appears only on the one bar recorded in SelectedToolBar, during customizing or an
    // Alt drag, and never on a locked bar.
    if (!(CustomizeModeActive || AltDragActive) || m_locked || SelectedToolBar != this)
        return;
    CLxToolbarButton* selected = GetButton(m_selectedIndex);
    if (selected == nullptr || !selected->CanBeStored())
        return;
    const COLORREF color = g_globalUiData.barTextColor;
    CRect rect = selected->m_rect;
    dc.Draw3dRect(rect, color, color);
    // Draw3dRect draws a one-pixel outline, so a second one just inside makes the frame two pixels
    // thick.
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, color, color);
}

// Returns TRUE whether or not anything was drawn. A null images pointer is passed on, so the
// button is still drawn when its strip could not be prepared.
BOOL CLxToolBar::DrawButton(CDC* pDC, CLxToolbarButton* button, CLxToolBarImages* images, BOOL highlighted,
                            BOOL disabledImagesInUse)
{
    if (!button->IsVisible() || button->IsHidden() || !pDC->RectVisible(button->m_rect))
        return TRUE;
    BOOL gray = m_grayDisabledButtons;
    // Images from a disabled strip already look disabled, so graying them again is switched off
    // unless AutoDisabledImages is set.
    if (disabledImagesInUse && !AutoDisabledImages)
        gray = FALSE;
    const BOOL customizeLook = CustomizeModeActive && !AltDragActive && !m_locked;
    button->Draw(pDC, button->m_rect, images, IsHorizontal(), customizeLook, highlighted, m_drawBorders, gray);
    return TRUE;
}

void CLxToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL horizontal)
{
    CLxVisualManager::GetInstance()->DrawSeparator(pDC, this, rect, horizontal);
}

// Gives the button's own rectangle, or for a wrapped button in wrapped form the gap beneath its
// row across the full client width. With a client from 0 to 200 and a button bottom of 22, the
// result is (0, 22, 200, 27).
void CLxToolBar::GetButtonHighlightRect(const CLxToolbarButton* button, CRect& rect, BOOL wrappedForm) const
{
    rect = button->m_rect;
    if (button->m_wrap && wrappedForm) {
        CRect client;
        GetClientRect(client);
        rect.SetRect(client.left, button->m_rect.bottom, client.right, button->m_rect.bottom + kPaintRowGap);
    }
}

void CLxToolBar::DrawDragMarker(CDC* pDC)
{
    // On a horizontal bar the drop position lies between neighbours in a row, so the marker stands
    // upright; on a vertical bar it lies flat.
    DrawDragMarkerAcross(pDC, !IsHorizontal());
}

void CLxToolBar::DrawDragMarkerAcross(CDC* pDC, BOOL betweenRows)
{
    CPen* oldPen = pDC->SelectObject(&m_markerPen);
    const CRect& r = m_dropMarkerRect;
    // Two passes draw a two-pixel stem with end bars that narrow toward the middle. For an upright
    // marker in (10, 0, 16, 20) the stem covers x 12 and 13, the top bar covers x 10 to 15 at y 0
    // and 11 to 14 at y 1, and the bottom bar mirrors it at y 19 and 18. LineTo leaves out its end
    // point, so right and bottom act as exclusive limits.
    for (int i = 0; i < 2; ++i) {
        if (!betweenRows) {
            const int x = r.CenterPoint().x + i - 1;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
            pDC->MoveTo(r.left + i, r.bottom - i - 1);
            pDC->LineTo(r.right - i, r.bottom - i - 1);
        } else {
            const int y = r.CenterPoint().y + i - 1;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
            pDC->MoveTo(r.right - i - 1, r.top + i);
            pDC->LineTo(r.right - i - 1, r.bottom - i);
        }
    }
    // m_markerPen must not stay selected, since RebuildAllStrips deletes and recreates it.
    if (oldPen != nullptr)
        pDC->SelectObject(oldPen);
}

// Returns the button even when there is no window to invalidate, so callers can use it as a
// lookup; null means GetButton found none. The repaint is only queued, unlike in
// RepaintCustomizeButton.
CLxToolbarButton* CLxToolBar::InvalidateButton(int index)
{
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr || GetSafeHwnd() == nullptr)
        return button;
    CRect rect;
    GetInvalidateItemRect(index, rect);
    if (button == m_customizeButton) {
        rect.right += 10;
        rect.bottom += 10;
    }
    InvalidateRect(rect, TRUE);
    const CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, button);
    // A customize button can extend past its rectangle by its extra size, so the enlarged area is
    // invalidated as well, including the window frame it may touch.
    if (chevron != nullptr && chevron->GetExtraSize() != CSize(0, 0)) {
        CRect strip = rect;
        strip.right += chevron->GetExtraSize().cx;
        strip.bottom += chevron->GetExtraSize().cy;
        RedrawWindow(strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return button;
}

// Covers the button, its extra size and a ten-pixel margin to the right and below, and
// RDW_UPDATENOW paints it before the call returns.
void CLxToolBar::RepaintCustomizeButton()
{
    if (GetSafeHwnd() == nullptr || m_customizeButton == nullptr)
        return;
    CRect rect = m_customizeButton->GetRect();
    const CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_customizeButton);
    if (chevron != nullptr) {
        rect.right += chevron->GetExtraSize().cx;
        rect.bottom += chevron->GetExtraSize().cy;
    }
    rect.right += 10;
    rect.bottom += 10;
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// m_roundedRegion must be refreshed first, because ApplyWindowRegion reads it.
void CLxToolBar::UpdateWindowRegion()
{
    m_roundedRegion = CLxVisualManager::GetInstance()->IsToolbarRounded(this);
    ApplyWindowRegion();
    if (!m_locked && !IsInTabWindow() && GetSafeHwnd() != nullptr)
        RecalcFixedSize(TRUE);
    RebuildAllStrips();
}

void CLxToolBar::ApplyWindowRegion()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Only a rounded bar inside a dock bar is given a shape; in all other cases a null region
    // removes an earlier one and the window is a plain rectangle again.
    if (!m_roundedRegion || GetParentDockBar() == nullptr) {
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
        return;
    }
    CRect window;
    GetWindowRect(window);
    // Window regions are measured from the window's own corner, hence the start at 0, 0 and the
    // use of width and height only. CreateRoundRectRgn excludes its right and bottom edges, so a
    // 100 by 26 window asks for 101 by 27. If SetWindowRgn fails, Detach is skipped and the CRgn
    // destructor frees the region.
    CRgn region;
    // The window owns the region once it is set.
    if (region.CreateRoundRectRgn(0, 0, window.Width() + 1, window.Height() + 1, 4, 4) &&
        ::SetWindowRgn(m_hWnd, region, FALSE))
        region.Detach();
}

// Passes a colour change to each strip in the list and remakes the marker pen. A strip member
// added to the class needs an entry here to follow colour changes as well.
void CLxToolBar::RebuildAllStrips()
{
    for (CLxToolBarImages* strip : {&Images, &ColdImages, &MenuImages, &DisabledImages, &DisabledMenuImages,
                                    &LargeImages, &LargeColdImages, &LargeDisabledImages, &m_lockedImages,
                                    &m_lockedColdImages, &m_lockedDisabledImages, &m_lockedLargeImages,
                                    &m_lockedLargeColdImages, &m_lockedLargeDisabledImages, &m_lockedMenuImages,
                                    &m_lockedDisabledMenuImages})
        strip->OnSysColorChange();
    // The old pen has to be deleted first, because a CPen that still holds a handle cannot take a
    // new one.
    m_markerPen.DeleteObject();
    m_markerPen.CreatePen(PS_SOLID, 1, g_globalUiData.barTextColor);
}

void CLxToolBar::OnSysColorChange()
{
    CLxBaseToolBar::OnSysColorChange();
    // The global colours are refreshed before RebuildAllStrips, which creates the marker pen from
    // barTextColor, and the redraw comes last so that it shows the new values.
    g_globalUiData.UpdateSysColors();
    CLxVisualManager::GetInstance()->RefreshColors();
    RebuildAllStrips();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CLxToolBar::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxBaseToolBar::OnSettingChange(flags, section);
    // Other settings do not touch the bar's fonts or layout here. The fonts are updated before
    // AdjustLayout so that the layout runs after the change.
    if (flags == SPI_SETNONCLIENTMETRICS || flags == SPI_SETICONTITLELOGFONT || flags == SPI_SETWORKAREA) {
        g_globalUiData.UpdateFonts();
        AdjustLayout();
    }
}

LRESULT CLxToolBar::OnSetControlAero(WPARAM wParam, LPARAM lParam)
{
    // onGlass is read only after the base handler has run, and each button then receives the same
    // value as the bar.
    const LRESULT result = CLxBaseToolBar::OnSetControlAero(wParam, lParam);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos))->SetOnGlass(onGlass);
    return result;
}

// Lets the button that owns a child control choose its brush. The base brush is returned when
// toolbar colours are off, no button owns the window, or the owner returns null; the search stops
// at the first owner found.
HBRUSH CLxToolBar::OnCtlColor(CDC* pDC, CWnd* window, UINT type)
{
    HBRUSH brush = CLxBaseToolBar::OnCtlColor(pDC, window, type);
    const BOOL colours = CLxVisualManager::GetInstance()->IsToolbarCtlColorEnabled() || (CustomizeModeActive && !m_locked);
    if (!colours || window == nullptr)
        return brush;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (!button->IsOwnerOf(window->GetSafeHwnd()))
            continue;
        HBRUSH own = button->OnControlColor(pDC);
        return own != nullptr ? own : brush;
    }
    return brush;
}
