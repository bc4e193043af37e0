/*
 * Gives dialogs and frames one replaceable object that answers for colours, backgrounds, info tips
 * and frame drawing. Callers reach it through Get, and Install swaps it. Most methods pass
 * straight on to the visual manager, which is fetched anew on each call, so no manager pointer is
 * held between calls. DrawFrameNonClient does more: it gathers the state of the caption buttons
 * first, so that the manager can paint them together with the frame.
 */
#include "uilib/dialogs/DialogLook.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/FrameCaptionButtonsLook.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <climits>

namespace {

CLxDialogLook g_defaultLook;
// Never null: it starts at the default look, and Install puts the default back when given null.
CLxDialogLook* g_look = &g_defaultLook;

CLxVisualManager* Manager()
{
    return CLxVisualManager::GetInstance();
}

void FillSolid(CDC* dc, const CRect& rect, COLORREF color)
{
    CBrush brush(color);
    ::FillRect(dc->GetSafeHdc(), &rect, brush);
}

} // namespace

CLxDialogLook& CLxDialogLook::Get()
{
    return *g_look;
}

CLxDialogLook* CLxDialogLook::Install(CLxDialogLook* look)
{
    // Handing the returned pointer back to Install restores the earlier look. Only the pointer is
    // stored, so an installed look must live until it is replaced.
    CLxDialogLook* previous = g_look;
    g_look = look != nullptr ? look : &g_defaultLook;
    return previous;
}

UINT CLxDialogLook::ChangeVisualManagerMessage()
{
    return CLxVisualManager::ChangeMessage();
}

COLORREF CLxDialogLook::GetDialogTextColor(CWnd* dialog)
{
    return Manager()->GetDialogTextColor(dialog);
}

HBRUSH CLxDialogLook::GetDialogBackgroundBrush(CWnd* dialog)
{
    CBrush* brush = Manager()->GetDialogBackgroundBrush(dialog);
    // The handle still belongs to the CBrush it came from, so the caller must not delete it. When
    // the manager has no brush, the dialog gets the button face brush.
    return brush != nullptr ? static_cast<HBRUSH>(brush->GetSafeHandle())
                            : static_cast<HBRUSH>(g_globalUiData.brBtnFace.GetSafeHandle());
}

BOOL CLxDialogLook::IsDarkLook()
{
    return Manager()->IsDarkLook();
}

BOOL CLxDialogLook::FillDialogBackground(CDC* dc, CWnd* dialog, const CRect& rect)
{
    return Manager()->FillDialogBackground(dc, dialog, rect);
}

void CLxDialogLook::DrawDialogSizeGrip(CDC* dc, CWnd* dialog, const CRect& rect)
{
    Manager()->DrawDialogSizeGrip(dc, dialog, rect);
}

void CLxDialogLook::FillDialogGradientBackground(CDC* dc, CWnd*, const CRect& rect)
{
    // A plain fill in the button face colour; neither the manager nor the dialog takes part.
    FillSolid(dc, rect, g_globalUiData.btnFaceColor);
}

void CLxDialogLook::FillPageBackground(CDC* dc, CWnd* window, const CRect& rect)
{
    Manager()->FillPageBackground(dc, window, rect);
}

void CLxDialogLook::FillRibbonBackground(CDC* dc, const CRect& rect)
{
    Manager()->FillRibbonBackground(dc, rect);
}

BOOL CLxDialogLook::IsBackstageBackgroundWhite()
{
    return Manager()->IsBackstageBackgroundWhite();
}

BOOL CLxDialogLook::IsBackstageWatermarkShown()
{
    return Manager()->IsBackstageWatermarkShown();
}

void CLxDialogLook::DrawControlInfoTip(CDC* dc, const CRect& rect, CWnd* control, BOOL current)
{
    CLxVisualManager* manager = Manager();
    // Qualifying the second call with CLxVisualManager bypasses virtual dispatch, so when current
    // is FALSE the tip gets the base class drawing whatever manager is active.
    if (current)
        manager->DrawControlInfoTip(dc, rect, 0, 0, control);
    else
        manager->CLxVisualManager::DrawControlInfoTip(dc, rect, 0, 0, control);
}

BOOL CLxDialogLook::IsOwnerDrawnFrame()
{
    return Manager()->IsOwnerDrawnFrame();
}

BOOL CLxDialogLook::IsOwnerDrawnFrameBorder()
{
    return Manager()->IsOwnerDrawnFrameBorder();
}

BOOL CLxDialogLook::AreFrameShadowsEnabled()
{
    return Manager()->AreFrameShadowsEnabled();
}

BOOL CLxDialogLook::IsDwmCompositionEnabled()
{
    return Manager()->IsDwmCompositionEnabled();
}

BOOL CLxDialogLook::DrawFrameNonClient(CWnd* window, CObList& buttons, const CRect& redrawRect)
{
    CWindowDC dc(window);
    const HDC hdc = dc.GetSafeHdc();
    if (hdc == nullptr)
        return FALSE;
    // An empty redraw rectangle means no clipping, so the whole frame is drawn.
    if (!redrawRect.IsRectEmpty())
        ::IntersectClipRect(hdc, redrawRect.left, redrawRect.top, redrawRect.right, redrawRect.bottom);
    return DrawFrameNonClient(&dc, window, buttons);
}

BOOL CLxDialogLook::DrawFrameNonClient(CDC* dc, CWnd* window, CObList& buttons)
{
    CLxVisualManager* manager = Manager();
    CRect rect;
    window->GetWindowRect(&rect);
    // A window DC counts from the window's own corner, so the screen rectangle is moved to the
    // origin: (100, 50, 500, 350) becomes (0, 0, 400, 300).
    rect.OffsetRect(-rect.left, -rect.top);
    const BOOL active = manager->IsFrameActive(window);
    // The look draws the buttons with the caption, in one picture; the caption text ends where the leftmost
    // button begins.
    int buttonsLeft = INT_MAX;
    LxFrameCaptionButtonLooks looks;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        // The list holds untyped pointers and the cast is unchecked, so every entry must be a
        // CLxFrameCaptionButton.
        auto* button = static_cast<CLxFrameCaptionButton*>(buttons.GetNext(pos));
        const CRect buttonRect = button->GetRect();
        // Buttons starting at 340 and 370 give 340; an empty list leaves INT_MAX.
        buttonsLeft = std::min<int>(buttonsLeft, buttonRect.left);
        looks.push_back(
            {buttonRect, button->GetHitCode(), button->m_pressed, button->m_highlighted, button->m_enabled});
    }
    // Must stay alive through the draw call; looks is declared before it and so is destroyed after
    // it.
    LxFrameCaptionButtonsScope scope(looks);
    return manager->DrawFrameNonClient(dc, window, rect, active, buttonsLeft, 0);
}

BOOL CLxDialogLook::OnFrameNcActivate(CWnd* window, BOOL active)
{
    return Manager()->OnFrameNcActivate(window, active);
}

void CLxDialogLook::OnFrameActivateApp(CWnd* window, BOOL active)
{
    Manager()->OnFrameActivateApp(window, active);
}

BOOL CLxDialogLook::UpdateFrameRegion(CWnd* window, int width, int height)
{
    return Manager()->UpdateFrameRegion(window, width, height);
}

CSize CLxDialogLook::GetFrameCaptionButtonSize(BOOL small)
{
    return Manager()->GetFrameCaptionButtonSize(small);
}

BOOL CLxDialogLook::DrawFrameCaptionButton(CWnd* window, CObList& buttons, const CRect& caption)
{
    // Calls the manager's layout method; the pictures of the buttons come with the caption in
    // DrawFrameNonClient.
    return Manager()->LayoutFrameCaptionButtons(window, buttons, caption);
}

void CLxDialogLook::RefreshColors()
{
    Manager()->RefreshColors();
}
