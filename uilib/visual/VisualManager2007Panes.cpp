// CLxVisualManager2007: mini-frame captions and borders, navigation-pane buttons, caption bars as message bars,
// message-box colours and the tasks pane.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

#include <algorithm>

namespace {

using lxlook::G;

LxMiniFrameLook ReadMiniFrameOf2007(CLxMiniFrameWnd* frame)
{
    LxMiniFrameLook look;
    if (frame != nullptr)
        LxFrameLookServices().ReadMiniFrame(frame, look);
    return look;
}

} // namespace

// ---- Mini frames ----

COLORREF CLxVisualManager2007::FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active)
{
    if (!CanDraw())
        return CLxVisualManagerXP::FillMiniFrameCaption(pDC, rect, frame, active);
    if (ReadMiniFrameOf2007(frame).holdsToolBar) {
        pDC->FillRect(&rect, &G().brInactiveCaption);
        return G().inactiveCaptionTextColor;
    }
    const COLORREF base = active ? G().activeCaptionColor : G().inactiveCaptionColor;
    const COLORREF shade = CLxDrawManager::ScaleColor(base, active ? 95 : 115);
    CLxDrawManager dm(*pDC);
    if (active)
        dm.FillGradient(rect, base, shade, TRUE);
    else
        dm.FillGradient(rect, shade, base, TRUE);
    return active ? G().captionTextColor : G().inactiveCaptionTextColor;
}

void CLxVisualManager2007::DrawFloatingBorderBands(CDC* pDC, CRect rect, CRect borderSizes)
{
    {
        ObjectSelector outer(pDC->GetSafeHdc(), brFloatingCaption.GetSafeHandle());
        lxlook::PatBands(pDC, rect, borderSizes, 0);
    }
    rect.InflateRect(-2, -2);
    borderSizes.InflateRect(-2, -2);
    ObjectSelector face(pDC->GetSafeHdc(), G().brBarFace.GetSafeHandle());
    const int width = rect.Width();
    const int height = rect.Height();
    pDC->PatBlt(rect.left, rect.top + 1, borderSizes.left, height - 1, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.top, width - 2, borderSizes.top, PATCOPY);
    pDC->PatBlt(rect.right - borderSizes.right, rect.top + 1, borderSizes.right, height - 1, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.bottom - borderSizes.bottom, width - 2, borderSizes.bottom, PATCOPY);
}

void CLxVisualManager2007::DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes)
{
    if (!CanDraw() || !ReadMiniFrameOf2007(frame).tasksPane) {
        CLxVisualManagerXP::DrawMiniFrameBorder(pDC, frame, rect, borderSizes);
        return;
    }
    DrawFloatingBorderBands(pDC, rect, borderSizes);
}

void CLxVisualManager2007::DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar* bar, CRect rect, CRect borderSizes)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawFloatingToolbarBorder(pDC, bar, rect, borderSizes);
        return;
    }
    DrawFloatingBorderBands(pDC, rect, borderSizes);
}

// ---- Navigation pane ----

void CLxVisualManager2007::FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                 COLORREF& textColor)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillOutlookPageButton(pDC, rect, highlighted, pressed, textColor);
        return;
    }
    if (outlookPageButtonRenderer.IsValid()) {
        outlookPageButtonRenderer.Draw(pDC, rect, pressed ? (highlighted ? 3 : 2) : (highlighted ? 1 : 0));
    } else {
        COLORREF start = barGradientStartColor;
        COLORREF finish = barGradientEndColor;
        if (pressed && highlighted) {
            start = pressedGradientTopColor;
            finish = pressedGradientBottomColor;
        } else if (pressed) {
            start = checkedGradientBottomColor;
            finish = checkedGradientTopColor;
        } else if (highlighted) {
            start = highlightGradientTopColor;
            finish = highlightGradientBottomColor;
        }
        CLxDrawManager(*pDC).FillGradient(rect, start, finish, TRUE);
    }
    textColor = outlookPageButtonTextColors[pressed ? 2 : highlighted ? 1 : 0];
}

void CLxVisualManager2007::DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawOutlookPageButtonBorder(pDC, rect, highlighted, pressed);
        return;
    }
    pDC->Draw3dRect(&rect, G().btnHighlightColor, toolbarBottomLineColor);
}

void CLxVisualManager2007::FillOutlookBottomBar(CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillOutlookBottomBar(pDC, rect);
        return;
    }
    if (outlookSplitterRenderer.IsValid()) {
        outlookSplitterRenderer.Draw(pDC, rect, 0);
        return;
    }
    CLxDrawManager(*pDC).FillGradient(rect, captionGradientDarkColor, captionGradientLightColor, TRUE);
    CRect tear = rect;
    tear.OffsetRect(0, 1);
    tearOffImages.DrawInRect(pDC, tear, 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(), 255);
    ObjectSelector pen(pDC->GetSafeHdc(), penToolbarBottomLine.GetSafeHandle());
    lxlook::Line(pDC, rect.left, rect.top, rect.right, rect.top);
    lxlook::Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

void CLxVisualManager2007::FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor)
{
    CLxVisualManager2003::FillOutlookPageCaption(pDC, rect, textColor);
    if (CanDraw())
        textColor = outlookCaptionTextColor;
}

COLORREF CLxVisualManager2007::FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                        BOOL checked)
{
    const COLORREF text = CLxVisualManager2003::FillOutlookToolbarButton(pDC, rect, highlighted, pressed, checked);
    if (!CanDraw() || highlighted || pressed)
        return text;
    return checked ? outlookCaptionTextColor : menuBarTextNormalColor;
}

// ---- Caption bars and message boxes ----

COLORREF CLxVisualManager2007::GetCaptionBarTextColor(CLxCaptionBar* bar)
{
    if (!CanDraw())
        return CLxVisualManager::GetCaptionBarTextColor(bar);
    LxBarLook look;
    if (bar != nullptr)
        LxFrameLookServices().ReadCaptionBar(bar, look);
    return look.messageBarMode ? captionBarMessageTextColor : captionBarTextColor;
}

void CLxVisualManager2007::FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::FillCaptionBarMessageBackground(pDC, bar, rect);
        return;
    }
    LxBarLook look;
    if (bar != nullptr)
        LxFrameLookServices().ReadCaptionBar(bar, look);
    const BOOL own = look.backColor != lxlook::kNone;
    const COLORREF start = own ? look.backColor : G().barFaceColor;
    const COLORREF finish = own ? CLxDrawManager::ScaleColor(look.backColor, 150) : RGB(255, 255, 255);
    const COLORREF frame = own ? CLxDrawManager::ScaleColor(look.backColor, 80) : G().barDarkShadowColor;
    CLxDrawManager(*pDC).FillGradient(rect, start, finish, TRUE);
    lxlook::Frame(pDC, rect, frame);
}

CBrush* CLxVisualManager2007::GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetMessageBoxButtonAreaBrush(messageBox, lineColor);
    if (lineColor != nullptr)
        *lineColor = G().barDarkShadowColor;
    return &dialogButtonsAreaBrush;
}

COLORREF CLxVisualManager2007::GetMessageBoxInstructionTextColor(CWnd* messageBox)
{
    if (!CanDraw())
        return CLxVisualManager::GetMessageBoxInstructionTextColor(messageBox);
    return G().barTextColor;
}
