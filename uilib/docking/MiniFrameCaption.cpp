// CLxMiniFrameWnd: borders, caption, non-client hit test and painting, caption buttons and their tooltips.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/DockingResources.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

namespace {

// The tooltip text of a caption button: the library string when loaded, else the text as it stands. "Auto Hide"
// and "Close" are the docking area's own strings, of the same texts as the panes' buttons: the customisation
// strings of those texts lie in an area above this one.
CString CaptionButtonTip(UINT hitCode)
{
    struct Tip {
        UINT code;
        UINT stringId;
        LPCTSTR text;
    };
    // A string id of 0 marks a text without a resource.
    static const Tip tips[] = {
        {kHitMenuToggleButton, IDS_LX_PANE_AUTO_HIDE, L"Auto Hide"},
        {kHitPinButton, IDS_LX_PANE_AUTO_HIDE, L"Auto Hide"},
        {kHitMiniFrameCloseButton, IDS_LX_PANE_CLOSE, L"Close"},
        {kHitMenuButton, 17017, L"Toolbar Options"},
        {kHitMaxButton, 0, L"Maximize"},
        {kHitMinButton, 0, L"Restore Down"},
    };
    for (const Tip& tip : tips) {
        if (tip.code != hitCode)
            continue;
        CString text;
        if (tip.stringId == 0 || !text.LoadString(tip.stringId))
            text = tip.text;
        return text;
    }
    // A code outside the table gives an empty text, on which OnToolTipText refuses the request.
    return CString();
}

// The edge and corner zones of a frame's border, tested in order.
struct BorderZone {
    CRect rect;
    UINT code;
};

} // namespace

// TRUE for a frame without a tool bar while customisation runs; HitTest then answers HTNOWHERE, so
// such a frame can be neither moved nor sized with the mouse.
BOOL CLxMiniFrameWnd::IsCustomizingPane() const
{
    return LxToolbarDialogServices().CustomizeModeActive() && !IsToolBarObject(GetFirstBar());
}

// ---- Metrics ----

void CLxMiniFrameWnd::RecalcCaptionHeight()
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    int height =
        look->UseLargeFontForPaneCaptions() ? g_globalUiData.largeTextHeight[0] : ::GetSystemMetrics(SM_CYSMCAPTION);
    height += look->GetCaptionButtonExtraSize().cy;
    // The caption is never lower than its buttons: a system height of 20 with no extra and buttons
    // of 24 gives 24, and a smallest frame of 39 by 39.
    height = static_cast<int>(std::max(static_cast<UINT>(height), static_cast<UINT>(CLxCaptionButton::GetSize().cy)));
    m_captionHeight = height;
    m_minTrackSize = CSize(height + 15, height + 15);
}

void CLxMiniFrameWnd::GetBorderSize(CRect& rect) const
{
    // A maximised frame has no borders; HitTest recognises it by this empty rectangle.
    if (IsMaximized()) {
        rect.SetRectEmpty();
        return;
    }
    CLxBaseControlBar* bar = GetFirstBar();
    // Before the frame has a bar, the flag tells which border width it will need.
    const BOOL toolBar = bar != nullptr ? IsToolBarObject(bar) : m_holdsToolBar;
    const int size = toolBar ? 3 : 4;
    rect.SetRect(size, size, size, size);
}

void CLxMiniFrameWnd::GetCaptionRect(CRect& rect) const
{
    CRect borders;
    GetBorderSize(borders);
    CRect window;
    GetWindowRect(window);
    // In window coordinates, with (0, 0) at the frame's outer corner: a window 200 wide with
    // borders of 4 and a caption of 20 gives (4, 4, 196, 24). Painting and button layout both use
    // this rectangle.
    rect.SetRect(borders.left, borders.top, window.Width() - borders.right, borders.top + m_captionHeight);
}

void CLxMiniFrameWnd::OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params)
{
    CRect borders;
    GetBorderSize(borders);
    // When calcValid is FALSE Windows passes a single RECT, which rgrc[0] overlays, so no other
    // entry may be touched. A window (100, 100, 300, 250) with borders of 4 and a caption of 20
    // leaves the client area (104, 124, 296, 246).
    RECT& proposed = params->rgrc[0];
    proposed.left += borders.left;
    proposed.right -= borders.right;
    proposed.bottom -= borders.bottom;
    proposed.top += borders.top + m_captionHeight;
    CWnd::OnNcCalcSize(calcValid, params);
}

// ---- Hit test ----

UINT CLxMiniFrameWnd::HitTest(CPoint point, BOOL detectCaption) const
{
    CRect window;
    GetWindowRect(window);
    // The point is in screen coordinates, like all rectangles built below.
    if (IsCustomizingPane() || !window.PtInRect(point))
        return HTNOWHERE;
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    if (client.PtInRect(point))
        return HTCLIENT;
    CRect b;
    GetBorderSize(b);
    const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2;
    const int cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
    const CRect caption(window.left + b.left, window.top + b.top, window.right - b.right,
                        window.top + b.top + m_captionHeight);
    if (caption.PtInRect(point)) {
        // With detectCaption the whole caption counts as one zone and the buttons are not looked
        // at.
        if (detectCaption)
            return HTCAPTION;
        for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
            CRect rect = button->GetRect();
            rect.OffsetRect(caption.TopLeft());
            if (rect.PtInRect(point))
                return button->GetHitCode();
        }
        // The bare caption answers as client area, so Windows sends ordinary mouse messages
        // instead of starting its own window move.
        return HTCLIENT;
    }
    // A maximised frame has no edge to size by.
    if (b.IsRectNull())
        return static_cast<UINT>(-1);
    const CRect& w = window;
    if (!IsToolBarObject(GetFirstBar())) {
        // Corners reach half a cursor along both edges: with a 32 pixel cursor they are 16 pixels
        // square. Their inner part lies over the caption or client area, which were answered
        // above, so only border pixels count here.
        const BorderZone zones[] = {
            {CRect(w.left, w.top, w.left + cx, w.top + cy), HTTOPLEFT},
            {CRect(w.left + cx, w.top, w.right - cx, w.top + b.top), HTTOP},
            {CRect(w.right - cx, w.top, w.right, w.top + cy), HTTOPRIGHT},
            {CRect(w.right - b.right, w.top + cy, w.right, w.bottom - cy), HTRIGHT},
            {CRect(w.right - cx, w.bottom - cy, w.right, w.bottom), HTBOTTOMRIGHT},
            {CRect(w.left + cx, w.bottom - b.bottom, w.right - cx, w.bottom), HTBOTTOM},
            {CRect(w.left, w.bottom - cy, w.left + cx, w.bottom), HTBOTTOMLEFT},
            {CRect(w.left, w.top + cy, w.left + b.left, w.bottom - cy), HTLEFT},
        };
        for (const BorderZone& zone : zones)
            if (zone.rect.PtInRect(point))
                return zone.code;
        return static_cast<UINT>(-1);
    }
    // A tool bar frame has no corner zones, and the order settles the overlaps: the top left
    // corner answers HTTOP, the bottom left one HTLEFT.
    const BorderZone edges[] = {
        {CRect(w.left, w.top, w.right, w.top + b.top), HTTOP},
        {CRect(w.left, w.top, w.left + b.left, w.bottom), HTLEFT},
        {CRect(w.left, w.bottom - b.bottom, w.right, w.bottom), HTBOTTOM},
        {CRect(w.right - b.right, w.top, w.right, w.bottom), HTRIGHT},
    };
    for (const BorderZone& zone : edges)
        if (zone.rect.PtInRect(point))
            return zone.code;
    return static_cast<UINT>(-1);
}

LRESULT CLxMiniFrameWnd::OnNcHitTest(CPoint point)
{
    const UINT code = HitTest(point, FALSE);
    // -1: the system's own answer.
    if (code == static_cast<UINT>(-1))
        return CWnd::OnNcHitTest(point);
    return code;
}

BOOL CLxMiniFrameWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    LPCTSTR cursor = nullptr;
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT: cursor = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: cursor = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
    default: return CWnd::OnSetCursor(window, hitTest, message);
    }
    ::SetCursor(::LoadCursor(nullptr, cursor));
    // TRUE ends the message here, so the class cursor does not replace the one just set.
    return TRUE;
}

int CLxMiniFrameWnd::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message)
{
    if (CLxBaseControlBar* bar = GetFirstBar()) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // The point is in client coordinates while HitTest expects screen ones, as the caller always did.
        if (IsToolBarObject(bar) && HitTest(point, TRUE) != HTCLIENT) {
            // The frame comes to the top without being activated, so the window that has the focus
            // keeps it while a tool bar is clicked.
            SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
            return MA_NOACTIVATE;
        }
    }
    return CWnd::OnMouseActivate(topParent, hitTest, message);
}

// ---- Painting ----

BOOL CLxMiniFrameWnd::PaintingLocked() const
{
    CLxDockManager* manager = GetDockManager();
    // A frame without a dock manager counts as locked and paints no caption or border.
    return manager == nullptr || manager->updateLockHandle;
}

void CLxMiniFrameWnd::OnNcPaint()
{
    if (PaintingLocked())
        return;
    CWindowDC windowDc(this);
    CRect window;
    GetWindowRect(window);
    // A window DC has its origin at the frame's outer corner, so the window and the client
    // rectangle are both moved there.
    window.OffsetRect(-window.TopLeft());
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    CRect frame;
    GetWindowRect(frame);
    client.OffsetRect(-frame.TopLeft());
    // The copy from the buffer may span the whole window; without this exclusion it would
    // overwrite the client area.
    windowDc.ExcludeClipRect(client);
    // RedrawCaptionButton sets this rectangle to confine the painting to one button.
    if (!m_repaintRect.IsRectEmpty())
        windowDc.IntersectClipRect(m_repaintRect);

    CDC memory;
    CBitmap bitmap;
    // When the memory DC or the bitmap cannot be made, painting goes straight to the window, which
    // may flicker but still shows.
    const BOOL buffered = memory.CreateCompatibleDC(&windowDc) &&
                          bitmap.CreateCompatibleBitmap(&windowDc, window.Width(), window.Height());
    CBitmap* oldBitmap = buffered ? memory.SelectObject(&bitmap) : nullptr;
    CDC& dc = buffered ? memory : static_cast<CDC&>(windowDc);
    PaintNonClient(dc);
    if (buffered) {
        CRect clip;
        const int kind = windowDc.GetClipBox(clip);
        // A plain rectangular clip, as for a single button, is copied alone. A clip with the
        // client area cut out is complex, so the whole window is copied and the clip trims it; an
        // empty clip copies nothing.
        if (kind == SIMPLEREGION)
            windowDc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
        else if (kind != NULLREGION && kind != ERROR)
            windowDc.BitBlt(0, 0, window.Width(), window.Height(), &memory, 0, 0, SRCCOPY);
        // The bitmap is destroyed before the memory DC, being declared after it, and a bitmap
        // still selected into a DC cannot be deleted.
        memory.SelectObject(oldBitmap);
    }
    Default();
}

void CLxMiniFrameWnd::PaintNonClient(CDC& dc)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    DrawBorder(&dc);
    CRect caption;
    GetCaptionRect(caption);
    // A tool bar's frame is painted inactive, whatever m_captionActive says.
    const BOOL active = m_captionActive && !m_holdsToolBar;
    // The filling returns the colour that suits its background; the text and the buttons both use
    // it.
    const COLORREF textColor = look->FillMiniFrameCaption(&dc, caption, this, active);
    int left = caption.left;
    int right = caption.right;
    // The text gets what the visible buttons leave free: in a caption from 4 to 196 with one
    // right-hand button starting at 172, it runs from 6 to 170.
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        button->m_textColor = textColor;
        if (button->m_hidden)
            continue;
        const CRect rect = button->GetRect();
        if (button->m_leftAligned)
            left = std::max(left, static_cast<int>(rect.right) + 2);
        else
            right = std::min(right, static_cast<int>(rect.left));
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(textColor);
    CFont* font = look->UseLargeFontForPaneCaptions()  ? &g_globalUiData.largeFont
                  : look->IsMiniFrameCaptionBold(this) ? &g_globalUiData.boldFont
                                                       : &g_globalUiData.regularFont;
    CFont* oldFont = dc.SelectObject(font);
    CString text;
    GetCaptionText(text);
    if (look->IsPaneCaptionUpperCase())
        text.MakeUpper();
    CRect textRect(left + 2, caption.top, right - 2, caption.bottom);
    // A frame that shows several bars has no single visible one, so the pane passed is then null.
    look->DrawDockingBarCaptionText(&dc, DYNAMIC_DOWNCAST(CLxDockingControlBar, GetSingleVisibleBar()), active, text,
                                    textRect);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    DrawCaptionButtons(&dc);
}

void CLxMiniFrameWnd::DrawBorder(CDC* pDC)
{
    if (PaintingLocked())
        return;
    CRect borders;
    GetBorderSize(borders);
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.TopLeft());
    CLxBaseControlBar* bar = GetFirstBar();
    // The tool bar cast below rests on this test.
    if (IsToolBarObject(bar)) {
        pDC->FillRect(rect, &g_globalUiData.brBarFace);
        CLxVisualManager::GetInstance()->DrawFloatingToolbarBorder(pDC, reinterpret_cast<CLxBaseToolBar*>(bar), rect,
                                                                   borders);
    } else {
        CLxVisualManager::GetInstance()->DrawMiniFrameBorder(pDC, this, rect, borders);
    }
}

void CLxMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    const BOOL customizing = LxToolbarDialogServices().CustomizeModeActive();
    const BOOL active = m_captionActive && !m_holdsToolBar;
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        const UINT code = button->GetHitCode();
        // FALSE only for the pin button of a pinned frame, which gives it its other glyph.
        const BOOL glyphState = code == kHitPinButton && m_pinned ? FALSE : TRUE;
        // Customisation greys every button but close; the greying ends with the mode, so that the buttons
        // answer the mouse again.
        const BOOL disabled = customizing && code != kHitCloseButton && code != kHitMiniFrameCloseButton;
        // OnCaptionButtonHover reads this flag, so a change of the customise mode reaches the
        // mouse handling with the next painting.
        button->m_enabled = !disabled;
        button->Draw(pDC, active, TRUE, glyphState, disabled);
        // The colour holds for one painting; PaintNonClient sets it anew before the next.
        button->m_textColor = (COLORREF)-1;
    }
}

// ---- Caption buttons ----

void CLxMiniFrameWnd::RemoveAllCaptionButtons()
{
    m_captionButtonFlags = 0;
    while (!m_captionButtons.IsEmpty())
        delete m_captionButtons.RemoveHead();
}

void CLxMiniFrameWnd::SetCaptionButtons(DWORD flags)
{
    flags = ResetCaptionButtons(flags);
    // Added last, the menu button comes to the head of the list and so to the left of the other
    // right-aligned buttons.
    if (flags & kMiniFrameMenuButton)
        AddCaptionButton(kHitMenuButton);
    ApplyCaptionButtons(flags);
}

DWORD CLxMiniFrameWnd::ResetCaptionButtons(DWORD flags)
{
    RemoveAllCaptionButtons();
    CLxDockManager* manager = GetDockManager();
    // The dock manager decides about the maximise button; the caller's own flag for it is
    // overwritten either way.
    if (!m_holdsToolBar && manager != nullptr && manager->floatingMaximize)
        flags |= kMiniFrameMaximizeButton;
    else
        flags &= ~kMiniFrameMaximizeButton;
    CLxBaseControlBar* bar = GetFirstBar();
    // A bar that may not be closed gets no button, but the close flag stays in the result and is
    // stored by ApplyCaptionButtons.
    if ((flags & kMiniFrameCloseButton) && bar != nullptr && bar->CanBeClosed())
        AddCaptionButton(kHitMiniFrameCloseButton);
    if (flags & kMiniFrameMaximizeButton)
        AddCaptionButton(kHitMaxButton);
    if (flags & kMiniFramePinButton)
        AddCaptionButton(kHitPinButton);
    if (flags & kMiniFrameToggleButton)
        AddCaptionButton(kHitMenuToggleButton);
    return flags;
}

void CLxMiniFrameWnd::ApplyCaptionButtons(DWORD flags)
{
    m_captionButtonFlags = flags;
    // Tools are made before the buttons are placed, because ArrangeCaptionButtons ends by giving
    // the existing tools their rectangles.
    UpdateToolTips(FALSE);
    ArrangeCaptionButtons();
    if (m_hWnd != nullptr)
        SendMessage(WM_NCPAINT);
}

void CLxMiniFrameWnd::AddCaptionButton(UINT hitCode)
{
    // A second request for the same code is ignored, so lookups by code are unambiguous.
    if (FindCaptionButton(hitCode) != nullptr)
        return;
    CLxCaptionButton* button = nullptr;
    if (hitCode == kHitMenuButton) {
        auto* menuButton = new CLxCaptionMenuButton(hitCode);
        menuButton->m_usePlainPopup = FALSE;
        button = menuButton;
    } else {
        button = new CLxCaptionButton(hitCode);
    }
    button->m_miniFrameButton = TRUE;
    // New buttons go to the head and ArrangeCaptionButtons starts at the tail, so the first one
    // added stands rightmost. ResetCaptionButtons thus yields, from the right: close, maximise,
    // pin, toggle.
    m_captionButtons.AddHead(button);
}

CLxCaptionButton* CLxMiniFrameWnd::FindCaptionButton(UINT hitCode) const
{
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        if (button->GetHitCode() == hitCode)
            return button;
    }
    return nullptr;
}

void CLxMiniFrameWnd::ArrangeCaptionButtons()
{
    if (m_hWnd == nullptr)
        return;
    CRect caption;
    GetCaptionRect(caption);
    const CSize size = CLxCaptionButton::GetSize();
    // For a caption (4, 4, 196, 24) and buttons of 16 by 16, y is 6 and the right-aligned buttons
    // start at x 180, 160 and so on, 4 pixels apart.
    const int y = caption.top + (caption.Height() - size.cy) / 2;
    int leftX = caption.left;
    int rightX = caption.right - size.cx;
    for (POSITION pos = m_captionButtons.GetTailPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetPrev(pos));
        button->m_offset = CPoint(0, 0);
        // A hidden button takes no place, so its neighbours close up.
        if (button->m_hidden)
            continue;
        if (button->m_leftAligned) {
            button->m_position = CPoint(leftX, y);
            leftX += size.cx + 4;
        } else {
            // In a frame too narrow for its buttons, those that no longer fit pile up at the
            // caption's left edge instead of leaving the frame.
            button->m_position = CPoint(std::max(rightX, static_cast<int>(caption.left)), y);
            rightX -= size.cx + 4;
        }
    }
    UpdateToolTipRects();
}

CLxCaptionButton* CLxMiniFrameWnd::CaptionButtonFromPoint(CPoint screenPoint) const
{
    CRect window;
    GetWindowRect(window);
    // A right-to-left window is mirrored while button positions are not: in a window from 100 to
    // 300, a point at 120 is looked up at 280.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        screenPoint.x = window.right - (screenPoint.x - window.left);
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        CRect rect = button->GetRect();
        // Button rectangles are relative to the window's corner, the point is on the screen.
        rect.OffsetRect(window.TopLeft());
        if (rect.PtInRect(screenPoint))
            return button;
    }
    return nullptr;
}

int CLxMiniFrameWnd::GetCaptionButtonsWidth() const
{
    int width = 0;
    // Adds up the button rectangles alone; the 4 pixel gaps set by ArrangeCaptionButtons are not
    // included.
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;)
        width += static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos))->GetRect().Width();
    return width;
}

void CLxMiniFrameWnd::RedrawCaptionButton(CLxCaptionButton* button)
{
    if (button == nullptr || m_hWnd == nullptr)
        return;
    // OnNcPaint reads this rectangle as its clip. SendMessage returns after the painting, so it
    // can be emptied at once; left set, it would confine later paintings to this button.
    m_repaintRect = button->GetRect();
    SendMessage(WM_NCPAINT);
    m_repaintRect.SetRectEmpty();
    UpdateWindow();
}

void CLxMiniFrameWnd::OnCaptionButtonHover(CPoint screenPoint)
{
    // While a popup menu is open the buttons do not react to the mouse.
    if (LxToolbarServices().ActivePopupMenu() != nullptr)
        return;
    CLxCaptionButton* button = CaptionButtonFromPoint(screenPoint);
    // A disabled button is treated like no button at all.
    TrackCaptionButton(button != nullptr && button->m_enabled ? button : nullptr, *this);
}

void CLxMiniFrameWnd::StopCaptionButtonTracking()
{
    StopCaptionButtonsTracking();
}

void CLxMiniFrameWnd::ReleaseCaptionButton()
{
    // Both codes are copied before tracking stops, so the comparison does not depend on what
    // stopping leaves in the fields.
    const UINT hot = m_hotCaptionButton;
    const UINT pressed = m_pressedCaptionButton;
    StopCaptionButtonTracking();
    // The command runs only when the mouse is released over the button it was pressed on; dragging
    // off the button cancels it.
    if (hot == pressed)
        RunCaptionButtonCommand(pressed);
}

void CLxMiniFrameWnd::RunCaptionButtonCommand(UINT hitCode)
{
    switch (hitCode) {
    case kHitMiniFrameCloseButton:
        // The top-level frame is asked first and may refuse, in which case the mini frame stays
        // open.
        if (CanCloseFrame())
            CloseFrame();
        break;
    case kHitPinButton:
        m_pinned = !m_pinned;
        // The caption is painted again at once, so the pin shows its new state.
        SendMessage(WM_NCPAINT);
        break;
    case kHitMaxButton: MaximizeToWorkArea(); break;
    case kHitMinButton: RestoreSize(); break;
    default:
        if (!LxToolbarDialogServices().CustomizeModeActive())
            OnCaptionButtonCommand(hitCode);
        break;
    }
}

void CLxMiniFrameWnd::OnCaptionButtonCommand(UINT hitCode)
{
    auto* button = DYNAMIC_DOWNCAST(CLxCaptionMenuButton, FindCaptionButton(kHitMenuButton));
    CLxBaseControlBar* bar = GetFirstBar();
    BOOL enabled = FALSE;
    // Any code but the menu button's is ignored, and the menu needs a tool bar whose customise
    // button is enabled. The order matters: HasCustomizeButton fills enabled just before it is
    // tested.
    if (LxToolbarDialogServices().CustomizeModeActive() || hitCode != kHitMenuButton || button == nullptr ||
        !IsToolBarObject(bar) || !LxToolbarDockingServices().HasCustomizeButton(bar, enabled) || !enabled)
        return;
    button->m_pressed = TRUE;
    CPoint point = button->m_position;
    ClientToScreen(&point);
    point.Offset(-2, -9);
    LxToolbarDockingServices().ShowOptionsMenu(this, bar, point);
}

BOOL CLxMiniFrameWnd::CanCloseFrame()
{
    CFrameWnd* frame = LxTopLevelFrameOf(this);
    // Without a top-level frame there is nobody to object, so closing is allowed.
    return frame == nullptr || LxFrameDockingServices().CanCloseMiniFrame(frame, this);
}

void CLxMiniFrameWnd::CloseFrame()
{
    // Closing only hides the frame and its first bar; nothing is destroyed here, so both can be
    // shown again.
    ShowWindow(SW_HIDE);
    if (CLxBaseControlBar* bar = GetFirstBar())
        bar->ShowWindow(SW_HIDE);
}

void CLxMiniFrameWnd::OnNcMouseMove(UINT hitTest, CPoint point)
{
    // Buttons do not light up while the frame is being dragged; the base class gets the message in
    // any case.
    if (!ignoreNextMouseMove && !m_inDragMode)
        OnCaptionButtonHover(point);
    CWnd::OnNcMouseMove(hitTest, point);
}

void CLxMiniFrameWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (LxToolbarDialogServices().CustomizeModeActive() || m_inDragMode ||
        LxToolbarServices().ActivePopupMenu() != nullptr)
        return;
    // Tracking ends before a menu takes over the mouse, so no button stays lit behind it.
    StopCaptionButtonTracking();
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetSingleVisibleBar());
    // Nothing more is done for a frame that shows no single control bar, or once the pane has
    // shown its own menu.
    if (bar == nullptr || bar->ShowPaneMenu(point))
        return;
    CRect window;
    GetWindowRect(window);
    CRect borders;
    GetBorderSize(borders);
    // The caption in screen coordinates, to match the point; the bar menu is offered there only,
    // and only to a frame with a dock site.
    const CRect caption(window.left + borders.left, window.top + borders.top, window.right - borders.right,
                        window.top + borders.top + m_captionHeight);
    if (caption.PtInRect(point) && GetDockSite() != nullptr)
        bar->OnShowBarMenu(this, point.x, point.y);
}

// ---- Tooltips ----

void CLxMiniFrameWnd::UpdateToolTips(BOOL force)
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    const int count = m_toolTip->GetToolCount();
    // With equal counts the old tools still fit: texts are asked for at display time by position,
    // and UpdateToolTipRects moves the rectangles. force rebuilds them regardless.
    if (!force && count == m_captionButtons.GetCount())
        return;
    for (int id = 1; id <= count; ++id)
        m_toolTip->DelTool(this, static_cast<UINT_PTR>(id));
    // A tool's id is its button's position in the list plus one, as 0 is not a usable id here;
    // OnToolTipText turns it back with id - 1.
    for (int i = 0; i < m_captionButtons.GetCount(); ++i)
        m_toolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i + 1));
}

void CLxMiniFrameWnd::UpdateToolTipRects()
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(window);
    // Tool rectangles are in client coordinates, where the caption lies above zero: with borders
    // of 4 and a caption of 20 the origin is (-4, -24), so a button at (180, 6) becomes (176,
    // -18).
    CPoint origin = window.TopLeft();
    ScreenToClient(&origin);
    const int count = m_toolTip->GetToolCount();
    int id = 1;
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr && id <= count; ++id) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        // A hidden button keeps its id but gets an empty rectangle, so its tooltip does not appear
        // and the later ids still match their buttons.
        CRect rect = button->m_hidden ? CRect() : button->GetRect();
        if (!rect.IsRectEmpty())
            rect.OffsetRect(origin);
        m_toolTip->SetToolRect(this, static_cast<UINT_PTR>(id), rect);
    }
}

BOOL CLxMiniFrameWnd::PreTranslateMessage(MSG* msg)
{
    // The tooltip control sees mouse messages only when they are relayed; the message then takes
    // its normal way through the base class.
    if (IsToolTipRelayMessage(msg->message, TRUE) && m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CLxMiniFrameWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    *result = 0;
    // Requests from other tooltip controls are refused and left to other handlers, and no tip is
    // given while a popup menu is open.
    if (m_toolTip == nullptr || header->hwndFrom != m_toolTip->GetSafeHwnd() ||
        LxToolbarServices().ActivePopupMenu() != nullptr)
        return FALSE;
    const int id = static_cast<int>(header->idFrom);
    // Guards FindIndex: the tools may outnumber the buttons after a change of the button list.
    if (id <= 0 || id > m_captionButtons.GetCount())
        return FALSE;
    auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetAt(m_captionButtons.FindIndex(id - 1)));
    // One text shared by every mini frame: the tooltip reads it before another request comes.
    static CString text;
    text = CaptionButtonTip(button->GetHitCode());
    if (text.IsEmpty())
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    info->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return TRUE;
}

LRESULT CLxMiniFrameWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Only a notice that carries bit 8, the value this tooltip is created with below, concerns
    // this frame.
    if ((wParam & 8) == 0)
        return 0;
    CreateToolTipCtrl(m_toolTip, this, 8);
    // A newly created control holds no tools, so the counts differ and it is filled; the
    // rectangles can be set only after that.
    UpdateToolTips(FALSE);
    UpdateToolTipRects();
    return 0;
}

LRESULT CLxMiniFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // The new caption height has to be known before SWP_FRAMECHANGED below, which makes Windows
    // send the size calculation handled in OnNcCalcSize.
    RecalcCaptionHeight();
    if (CLxBaseControlBar* bar = GetFirstBar())
        bar->SendMessageToDescendants(CLxVisualManager::ChangeMessage(), wParam, lParam, TRUE, FALSE);
    // The shadow is made afresh rather than adjusted, so it follows the new visual manager.
    DeleteShadow();
    CreateShadow();
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return 0;
}
