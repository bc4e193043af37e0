/*
 * Routes a dialog's window messages between the framework's default processing and m_impl, which
 * carries the look and frame state. Erasing takes one of two paths: a plain dialog is left to the
 * default procedure, while one with a brush, a background image or visual manager mode goes
 * through FillBackground and, in backstage mode, on to PaintBackstage. The shared g_globalUiData
 * is refreshed from the main window only, so that several open dialogs don't repeat the work for
 * one broadcast. Where a handler calls Default, that reprocesses the message now being handled, so
 * such code is valid only inside a message handler.
 */
#include "uilib/dialogs/LxDialog.h"
#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/controls/ControlHelpers.h"

namespace {

using lxctl::HighContrast;

// A filled rectangle one pixel high needs no pen to be created and selected; right is exclusive.
void DrawLine(CDC* dc, int left, int right, int y, COLORREF color)
{
    CRect line(left, y, right, y + 1);
    dc->FillSolidRect(&line, color);
}

} // namespace

BOOL CLxDialog::OnNcActivate(BOOL active)
{
    // An lParam of 0 lets DefWindowProc repaint the non-client area, which -1 would suppress.
    // m_impl is told of the change only when the default procedure returned nonzero.
    const BOOL result = static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, active, 0));
    if (result)
        m_impl.OnNcActivate(active);
    return result;
}

CRect CLxDialog::ExpandAreaBand() const
{
    // The empty rectangle is how callers learn that there is no band to draw.
    if (m_expandHeight <= 0 || m_expandAreaHeight <= 0 || !m_drawExpandArea)
        return CRect();
    // If ScaleByDPI(8) gives 8, an area height of 20 makes a band of 36 pixels at the bottom of
    // the client area; with m_expandHeight at 100 an expanded dialog has 136.
    int height = m_expandAreaHeight + 2 * g_globalUtils.ScaleByDPI(8);
    if (m_expanded)
        height += m_expandHeight;
    CRect client;
    GetClientRect(&client);
    client.top = client.bottom - height;
    return client;
}

// Layers go from back to front into the buffer's DC: page background, watermark, left band,
// decoration. Changing the order would hide one layer under another.
void CLxDialog::PaintBackstage(CDC* dc, const CRect& client)
{
    CLxMemDC buffer(*dc, this, 0, 1.0);
    CDC& target = buffer.GetDC();
    CLxDialogLook& look = CLxDialogLook::Get();
    look.FillPageBackground(&target, this, client);
    if (m_backstageWatermark) {
        OnDrawBackstageWatermark(&target, client);
        const int band = GetLeftBandWidth();
        // Filled after the watermark, so that the band covers whatever the watermark drew there.
        if (band > 0)
            look.FillRibbonBackground(&target, CRect(client.left, client.top, client.left + band, client.bottom));
    }
    if (!m_decorationArea.IsRectEmpty() && !HighContrast()) {
        if (m_decorationImage != nullptr) {
            ImageDrawState state;
            // EndDrawImage is paired with a successful PrepareDrawImage only.
            if (m_decorationImage->PrepareDrawImage(state)) {
                m_decorationImage->Draw(&target, m_decorationArea.left, m_decorationArea.top, 0);
                m_decorationImage->EndDrawImage(state);
            }
        } else {
            OnDrawDecorationArea(&target, m_decorationArea);
        }
    }
}

// Fill, backstage page, expand band and background image of a dialog that paints its own background.
void CLxDialog::FillBackground(CDC* dc, const CRect& client, const CRect& band)
{
    CLxDialogLook& look = CLxDialogLook::Get();
    // With placement 0 and an image present, the brush, the look's fill and the backstage page are
    // all skipped, leaving the background to DrawBackgroundImage.
    const BOOL tiled = m_impl.m_backgroundPlacement == 0 && m_impl.m_backgroundImage.GetCount() > 0;
    if (!tiled) {
        if (m_backgroundBrush.GetSafeHandle() != nullptr) {
            dc->FillRect(&client, &m_backgroundBrush);
        } else if (!m_impl.m_visualManagerMode) {
            Default();
        } else if (!m_impl.m_backstageMode) {
            // Plain white gives way to the look's own fill in high contrast and in dark looks,
            // where it would clash with the text colours.
            if (m_impl.m_backstageWhite && !HighContrast() && !look.IsDarkLook())
                dc->FillSolidRect(&client, RGB(255, 255, 255));
            else if (!look.FillDialogBackground(dc, this, client))
                Default();
        }
        // A backstage page paints its page background over whatever was filled.
        if (m_impl.m_backstageMode)
            PaintBackstage(dc, client);
    }
    if (!band.IsRectEmpty())
        look.FillDialogGradientBackground(dc, this, band);
    // Comes last, so the image lies over both the fill and the band's gradient.
    m_impl.DrawBackgroundImage(dc, client);
}

BOOL CLxDialog::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const CRect band = ExpandAreaBand();
    BOOL result = TRUE;
    const BOOL plain = m_backgroundBrush.GetSafeHandle() == nullptr && m_impl.m_backgroundImage.GetCount() == 0
        && !m_impl.m_visualManagerMode;
    if (plain) {
        result = static_cast<BOOL>(Default());
        // A darker line directly above a lighter one reads as an engraved groove along the band's
        // top edge.
        if (!band.IsRectEmpty() && !HighContrast()) {
            const COLORREF face = g_globalUiData.btnFaceColor;
            DrawLine(dc, band.left, band.right, band.top, CLxDrawManager::ColorMakeDarker(face, 0.1));
            DrawLine(dc, band.left, band.right, band.top + 1, CLxDrawManager::ColorMakeLighter(face, 0.1));
        }
    } else {
        FillBackground(dc, client, band);
    }
    // These draw on top of the background, so they follow the erase on both paths; done earlier,
    // they would be painted over.
    m_impl.DrawResizeBox(dc);
    m_impl.ClearAeroAreas(dc);
    m_impl.DrawControlInfoTips(dc);
    return result;
}

void CLxDialog::OnDestroy()
{
    if (m_closeObject != nullptr) {
        // The close object hears of the closing once: FALSE is sent here only if no notification
        // went out before. It is owned by the dialog and deleted afterwards.
        if (!m_closeObjectNotified)
            NotifyCloseObject(FALSE);
        m_closeObjectNotified = TRUE;
        delete m_closeObject;
        m_closeObject = nullptr;
    }
    m_impl.OnDestroy();
    CDialog::OnDestroy();
}

HBRUSH CLxDialog::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    if (m_backgroundBrush.GetSafeHandle() != nullptr || m_impl.m_backgroundImage.GetCount() > 0
        || m_impl.m_visualManagerMode) {
        // A null brush means m_impl has no colour for this control, and the framework's choice
        // applies.
        if (HBRUSH brush = m_impl.OnCtlColor(dc, child, ctlColor))
            return brush;
    }
    return CDialog::OnCtlColor(dc, child, ctlColor);
}

void CLxDialog::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    if (IsMainWindow()) {
        g_globalUiData.UpdateSysColors();
        CLxDialogLook::Get().RefreshColors();
    }
}

void CLxDialog::OnSettingChange(UINT flags, LPCTSTR section)
{
    CDialog::OnSettingChange(flags, section);
    if (IsMainWindow())
        g_globalUiData.UpdateSysMetrics();
}

void CLxDialog::OnSize(UINT type, int cx, int cy)
{
    m_impl.UpdateFrameRegionForSize();
    m_impl.UpdateCaption();
    m_impl.UpdateToolTipRect();
    // The base handler sees only minimizing, maximizing and the first size after a maximized
    // state. Maximize sets m_wasMaximized, the following restore still reaches the base and clears
    // it, and later border drags only run the layout.
    if (type == SIZE_MINIMIZED || type == SIZE_MAXIMIZED || m_wasMaximized) {
        CDialog::OnSize(type, cx, cy);
        m_wasMaximized = type == SIZE_MAXIMIZED;
    }
    AdjustControlsLayout();
}

void CLxDialog::OnLButtonDown(UINT flags, CPoint point)
{
    m_impl.OnLButtonDown(point);
    CDialog::OnLButtonDown(flags, point);
}

int CLxDialog::OnCreate(LPCREATESTRUCT create)
{
    // Copied before creation starts, so the setting is in place when m_impl.OnCreate runs.
    m_impl.m_shadowsDisabled = m_shadowsDisabled;
    if (CDialog::OnCreate(create) == -1)
        return -1;
    return m_impl.OnCreate();
}

void CLxDialog::OnShowWindow(BOOL show, UINT status)
{
    // WM_SHOWWINDOW arrives on hiding as well as showing, so LoadPlacement has to cope with
    // repeated calls.
    m_impl.LoadPlacement();
    CDialog::OnShowWindow(show, status);
}

void CLxDialog::OnStyleChanged(int type, LPSTYLESTRUCT style)
{
    CDialog::OnStyleChanged(type, style);
    if (type != GWL_EXSTYLE || style == nullptr)
        return;
    // Only a flip of the mirroring bit matters; other extended style changes leave the layout
    // alone.
    const BOOL before = (style->styleOld & WS_EX_LAYOUTRTL) != 0;
    const BOOL after = (style->styleNew & WS_EX_LAYOUTRTL) != 0;
    if (before != after)
        SetLayoutRTL(after);
}

LRESULT CLxDialog::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_impl.OnChangeVisualManager();
    return 0;
}

int CLxDialog::OnSetText(LPCTSTR text)
{
    const int result = CDialog::OnSetText(text);
    // A caption drawn by the look is part of the frame, so RDW_FRAME is needed to show the new
    // text, at once through RDW_UPDATENOW.
    if (result && m_impl.m_visualManagerMode && m_impl.m_frameMode)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return result;
}

LRESULT CLxDialog::OnPowerBroadcast(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    if (wParam == PBT_APMRESUMESUSPEND && IsMainWindow())
        g_globalUiData.ReloadSystemApis();
    return result;
}

LRESULT CLxDialog::OnDpiChanged(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // A new DPI takes the same path as a change of look, after the default processing.
    m_impl.OnChangeVisualManager();
    return result;
}

LRESULT CLxDialog::OnThemeChanged()
{
    const LRESULT result = Default();
    // Unlike the system colour handler, this refreshes the look from whichever dialog gets the
    // message, before m_impl reacts to the change.
    CLxDialogLook::Get().RefreshColors();
    m_impl.OnChangeVisualManager();
    return result;
}
