// CLxDockingControlBar: the caption strip, its close, pin and menu buttons, the scroll buttons, non-client
// layout, painting, hit testing and button tracking.
#include "framework/Pch.h"
#include "uilib/docking/DockingControlBar.h"

#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

namespace {

BOOL PopupMenuOpen()
{
    return LxToolbarServices().ActivePopupMenu() != nullptr;
}

// A hidden scroll button yields an empty rectangle, so callers can take its Height() or Width() as
// the thickness of its strip and get 0, and a point test on it fails.
CRect ButtonRect(const CLxCaptionButton* button)
{
    if (const auto* scroll = DYNAMIC_DOWNCAST(CLxDockingBarScrollButton, const_cast<CLxCaptionButton*>(button)))
        return scroll->m_hidden ? CRect() : scroll->m_rect;
    return button->GetRect();
}

// Scroll codes of the one-line moves of the four scroll buttons (up, down, left, right).
constexpr UINT kScrollLineCodes[] = {0x00FF, 0x01FF, 0xFF00, 0xFF01};

} // namespace

// The list owns its buttons. Each pointer is taken out before it is deleted, so the list does not
// hold a dangling entry. The hot and pressed buttons are remembered by hit code and looked up
// again, not by pointer.
void CLxDockingControlBar::RemoveCaptionButtons()
{
    while (!m_captionButtons.IsEmpty())
        delete m_captionButtons.RemoveHead();
}

// Creation order is layout order: OnNcCalcSize places the buttons that are not left-aligned from
// the right edge inward, in list order. Old buttons are deleted first, so a repeated call adds no
// duplicates.
void CLxDockingControlBar::CreateCaptionButtons()
{
    RemoveCaptionButtons();
    m_captionButtons.AddTail(new CLxCaptionButton(kHitCloseButton));
    m_captionButtons.AddTail(new CLxCaptionButton(kHitPinButton));
    m_captionButtons.AddTail(new CLxCaptionMenuButton(kHitMenuToggleButton));
}

// The caption list is searched before the scroll list and the first match wins. Callers pass 0
// when no button is hot or pressed, so a null result is a normal outcome that they test for.
CLxCaptionButton* CLxDockingControlBar::FindCaptionButton(UINT hitCode) const
{
    const CObList* lists[2] = {&m_captionButtons, &m_scrollButtons};
    for (const CObList* list : lists) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(list->GetNext(pos));
            if (button->GetHitCode() == hitCode)
                return button;
        }
    }
    return nullptr;
}

// Changes the flag without repainting. RedrawButton skips a disabled button, so a caller that
// disables one needs another way to repaint the frame. Returns null when the pane has no button
// with this code.
CLxCaptionButton* CLxDockingControlBar::SetCaptionButtonEnabled(UINT hitCode, BOOL enabled)
{
    CLxCaptionButton* button = FindCaptionButton(hitCode);
    if (button != nullptr)
        button->m_enabled = enabled;
    return button;
}

// Takes a screen point. Disabled buttons are found as well, because m_enabled is not tested here.
CLxCaptionButton* CLxDockingControlBar::ButtonFromPoint(CPoint point) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CRect window;
    GetWindowRect(window);
    // Button rectangles are relative to the window's top left corner, not the client area: with
    // the window at (100, 50), screen point (110, 58) is tested as (10, 8).
    const CPoint local = point - window.TopLeft();
    const CObList* lists[2] = {&m_captionButtons, &m_scrollButtons};
    for (const CObList* list : lists) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(list->GetNext(pos));
            if (ButtonRect(button).PtInRect(local))
                return button;
        }
    }
    return nullptr;
}

// Repaints one button by leaving its rectangle in m_redrawRect, to which PaintNonClientArea clips
// its output.
void CLxDockingControlBar::RedrawButton(CLxCaptionButton* button)
{
    if (button == nullptr || !button->m_enabled || m_hWnd == nullptr)
        return;
    m_redrawRect = ButtonRect(button);
    // Sent, not posted, so the painting is over before the rectangle is cleared. If it stayed set,
    // the next full frame paint would be clipped to this one button.
    SendMessage(WM_NCPAINT);
    m_redrawRect.SetRectEmpty();
    UpdateWindow();
}

int CLxDockingControlBar::CalcCaptionHeight() const
{
    if (!m_hasGripper)
        return 0;
    const BOOL large = CLxVisualManager::GetInstance()->UseLargeFontForPaneCaptions();
    const int textHeight = large ? g_globalUiData.largeTextHeight[0] : g_globalUiData.textHeight;
    // With a text height of 18, text margin 2 and vertical margin 3 this gives 18 - 2 + 6 + 3 =
    // 25. The result below is raised to the button height if the buttons are taller than that.
    const int height = textHeight - g_globalUiData.textMargin + 2 * captionVerticalMargin + 3;
    return std::max(height, static_cast<int>(CLxCaptionButton::GetSize().cy));
}

// Callers treat 0 as "no caption strip". The visual manager's extras are added on each call and
// are not part of m_captionHeight, so a change of look does not leave stale extras behind.
int CLxDockingControlBar::GetCaptionHeight() const
{
    if (IsFloating() || IsTabbedDocument() || m_captionHeight == 0)
        return 0;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    return m_captionHeight + look->GetDockingBarCaptionExtraHeight() + look->GetCaptionButtonExtraSize().cy;
}

void CLxDockingControlBar::ShowCaption(BOOL show)
{
    // A stored height of 0 is what marks the caption as hidden: GetCaptionHeight then returns 0
    // without the extras, and OnNcCalcSize hides the caption buttons.
    m_captionHeight = show ? CalcCaptionHeight() : 0;
    // A closing main frame is not re-laid out for each pane it takes down.
    auto* mainFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    // The height can be set before the window exists; there is then nothing to re-frame.
    if (m_hWnd != nullptr && (mainFrame == nullptr || !LxFrameDockingServices().IsFrameClosing(mainFrame)))
        ReframePane();
}

// Side of a scroll button, used as the thickness of its strip: a 9 by 7 glyph gives 9 + 4 = 13
// before DPI scaling.
int CLxDockingControlBar::GetScrollButtonSize() const
{
    const CSize glyph = MenuGlyphImages::GetImageSize();
    return g_globalUtils.ScaleByDPI(std::max(glyph.cx, glyph.cy) + 4);
}

// Relies on the scroll list holding up, down, left and right in that order. Each button is first
// hidden and reset, so every early return leaves no scroll button showing. The reset also drops
// the pressed and highlighted states, which the repeat timer has to put back.
void CLxDockingControlBar::RepositionScrollButtons()
{
    CLxDockingBarScrollButton* buttons[4] = {};
    int index = 0;
    for (POSITION pos = m_scrollButtons.GetHeadPosition(); pos != nullptr && index < 4; ++index) {
        buttons[index] = static_cast<CLxDockingBarScrollButton*>(m_scrollButtons.GetNext(pos));
        buttons[index]->m_hidden = TRUE;
        buttons[index]->m_pressed = FALSE;
        buttons[index]->m_highlighted = FALSE;
        buttons[index]->m_rect.SetRectEmpty();
    }
    if (m_hWnd == nullptr || index < 4)
        return;
    const int size = GetScrollButtonSize();
    CRect window;
    GetWindowRect(window);
    const int width = window.Width();
    const int height = window.Height();
    // With a button size of 13, a window under 39 pixels in either direction gets no scroll
    // buttons, as the strips would leave too little room for content.
    if (width < 3 * size || height < 3 * size)
        return;
    const int caption = GetCaptionHeight();
    const int shift = CanScrollHorz(TRUE) ? size : 0;
    if (CanScrollVert(TRUE))
        buttons[0]->m_rect = CRect(shift, caption, width + shift, caption + size);
    if (CanScrollVert(FALSE))
        buttons[1]->m_rect = CRect(shift, height - size, width + shift, height);
    // The side strips fill the height left between the up and down strips. With height 300, size
    // 13 and caption 22, both vertical strips make them run from 35 to 287; without those strips,
    // from 22 to 300.
    const int top = !buttons[0]->m_rect.IsRectEmpty() ? buttons[0]->m_rect.bottom : caption;
    const int bottom = !buttons[1]->m_rect.IsRectEmpty() ? buttons[1]->m_rect.top : height;
    if (CanScrollHorz(TRUE))
        buttons[2]->m_rect = CRect(0, top, size, bottom);
    if (CanScrollHorz(FALSE))
        buttons[3]->m_rect = CRect(width - size, top, width, bottom);
    // Visibility follows from the rectangles: a button that was given none stays hidden.
    for (CLxDockingBarScrollButton* button : buttons)
        button->m_hidden = button->m_rect.IsRectEmpty();
}

// Carves the caption and the visible scroll strips out of the client rectangle, and places the
// caption buttons on the way. The base class goes first because the later steps subtract from its
// result.
void CLxDockingControlBar::OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params)
{
    CLxControlBar::OnNcCalcSize(calcValid, params);
    CRect& client = *reinterpret_cast<CRect*>(&params->rgrc[0]);
    CRect window;
    GetWindowRect(window);
    // While the system is resizing the window, GetWindowRect still reports the old size, so the
    // width comes from the proposed rectangle.
    const int windowWidth = calcValid ? params->rgrc[0].right - params->rgrc[0].left : window.Width();
    // GetCaptionHeight is 0 for a floating pane, so there is no strip to put these buttons on and
    // no room is taken for it.
    if (IsFloating()) {
        for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;)
            static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos))->m_hidden = TRUE;
    } else {
        const int caption = GetCaptionHeight();
        client.top += caption;
        const CSize size = CLxCaptionButton::GetSize();
        // Centres the button in the caption, less the border: caption 25, button height 15 and
        // border 1 give 5 - 1 = 4.
        const int y = (caption - size.cy) / 2 - m_borderSize;
        // With width 200, button width 15 and margin 2, the right-hand buttons start at 183, then
        // 166, then 149.
        int right = windowWidth - size.cx - captionButtonsMargin;
        int left = captionButtonsMargin;
        for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
            const UINT code = button->GetHitCode();
            BOOL hidden = caption < 1;
            // Only the pin and close buttons are hidden for lack of ability, and only when
            // hideDisabledButtons is set; otherwise they keep their place.
            if (!hidden && hideDisabledButtons)
                hidden = (code == kHitPinButton && !CanAutoHide()) || (code == kHitCloseButton && !CanBeClosed());
            if (code == kHitMenuToggleButton && !g_showPaneMenuButton)
                hidden = TRUE;
            button->m_hidden = hidden;
            // A new layout may move the button from under the pointer, so old pressed and
            // highlighted looks are dropped.
            button->m_pressed = FALSE;
            button->m_highlighted = FALSE;
            if (button->m_leftAligned) {
                button->m_position = CPoint(left, y);
                if (!hidden)
                    left += size.cx + 2;
            } else {
                // A hidden button gets a position too but does not advance the running edge, so
                // the next visible one takes its place and no gap is left.
                button->m_position = CPoint(right, y);
                if (!hidden)
                    right -= size.cx + 2;
            }
        }
        // Needs a second pass, since the final value of right is known only once every button is
        // placed. In a pane 40 wide with 15-wide buttons and margin 2, one right-hand button sits
        // at 23 and right becomes 6; a left-aligned button at 2 reaches 17, so it is hidden.
        for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
            if (button->m_leftAligned && button->m_position.x + size.cx >= right)
                button->m_hidden = TRUE;
        }
    }
    // Must come before the strips are read: it decides which scroll buttons are visible, and
    // hidden ones count as zero thickness.
    RepositionScrollButtons();
    CRect strips[4];
    int index = 0;
    for (POSITION pos = m_scrollButtons.GetHeadPosition(); pos != nullptr && index < 4; ++index)
        strips[index] = ButtonRect(static_cast<CLxCaptionButton*>(m_scrollButtons.GetNext(pos)));
    client.top += strips[0].Height();
    client.bottom -= strips[1].Height();
    client.left += strips[2].Width();
    client.right -= strips[3].Width();
    // In a very small pane the caption and strips can exceed the window. The client area then
    // collapses to zero size and does not become inverted.
    if (client.bottom < client.top)
        client.bottom = client.top;
    if (client.right < client.left)
        client.right = client.left;
    // Runs last, when the button positions and hidden flags are final.
    UpdateCaptionButtonToolRects();
}

void CLxDockingControlBar::OnSize(UINT type, int cx, int cy)
{
    // The visibility is saved before the base class call and the repositioning, either of which
    // may change it.
    BOOL hiddenBefore[4] = {};
    int index = 0;
    for (POSITION pos = m_scrollButtons.GetHeadPosition(); pos != nullptr && index < 4; ++index)
        hiddenBefore[index] = static_cast<CLxCaptionButton*>(m_scrollButtons.GetNext(pos))->m_hidden;
    CLxControlBar::OnSize(type, cx, cy);
    // The window has its new size by now, whereas during OnNcCalcSize GetWindowRect could still
    // return the old one, so the scroll buttons are placed again.
    RepositionScrollButtons();
    RecalcScrollRange();
    BOOL changed = FALSE;
    BOOL anyVisible = FALSE;
    index = 0;
    for (POSITION pos = m_scrollButtons.GetHeadPosition(); pos != nullptr && index < 4; ++index) {
        auto* button = static_cast<CLxCaptionButton*>(m_scrollButtons.GetNext(pos));
        changed |= button->m_hidden != hiddenBefore[index];
        anyVisible |= !button->m_hidden;
    }
    // A button that appeared or vanished changes how much the strips take from the client area, so
    // the frame has to be worked out anew.
    if (changed)
        ReframePane();
    // Posted, so it is handled after the current size message and not inside it.
    if (changed || anyVisible)
        PostMessage(2025);
}

LRESULT CLxDockingControlBar::OnRedrawFrame(WPARAM, LPARAM)
{
    // RDW_FRAME includes the non-client area, and RDW_UPDATENOW makes the painting happen before
    // this returns.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return 0;
}

void CLxDockingControlBar::FillPaneBackground(CDC* pDC, CRect rect)
{
    CLxVisualManager::GetInstance()->FillBarBackground(pDC, this, rect, rect, TRUE);
}

// Fills the caption and draws its text in the span left free by the visible buttons. The buttons
// are not drawn here: they only receive the text colour, so this has to run before
// PaintNonClientArea draws them.
void CLxDockingControlBar::DrawCaption(CDC* pDC, CRect rect)
{
    int textLeft = rect.left;
    int textRight = rect.right;
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        if (button->m_hidden)
            continue;
        const CRect buttonRect = button->GetRect();
        // Right-hand buttons at 183, 166 and 149 in a caption 0 to 200 leave the text span 0 to
        // 149. A horizontal margin of 2 then puts the text between 4 and 145.
        if (button->m_leftAligned)
            textLeft = std::max(textLeft, static_cast<int>(buttonRect.right));
        else
            textRight = std::min(textRight, static_cast<int>(buttonRect.left));
    }
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The visual manager picks the text colour while filling the background, so the fill must come
    // before the text and the buttons.
    const COLORREF textColor =
        look->FillDockingBarCaption(pDC, this, m_active, rect, CRect(textLeft, rect.top, textRight, rect.bottom));
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos))->m_textColor = textColor;
    CString text;
    GetWindowText(text);
    if (look->IsPaneCaptionUpperCase())
        text.MakeUpper();
    CFont* font = look->UseLargeFontForPaneCaptions() ? &g_globalUiData.largeFont : &g_globalUiData.regularFont;
    CFont* oldFont = pDC->SelectObject(font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(textColor);
    CRect textRect(textLeft + 2 * captionButtonsMargin, rect.top + 1, textRight - 2 * captionButtonsMargin,
                   rect.bottom);
    look->DrawDockingBarCaptionText(pDC, this, m_active, text, textRect);
    // The DC goes on to be used for the buttons, so its colour, mode and font are put back.
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

// Paints the whole frame itself without calling the base class. With g_barPaintSwitch on, painting
// is serialised by a lock; a critical section can be entered again by its own thread, so a nested
// paint does not block itself.
void CLxDockingControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    if (!g_barPaintSwitch) {
        PaintNonClientArea(&dc);
        return;
    }
    ::EnterCriticalSection(&g_barPaintLock);
    PaintNonClientArea(&dc);
    ::LeaveCriticalSection(&g_barPaintLock);
}

// Composes the frame in a memory bitmap and copies it out in one step to avoid flicker.
// Coordinates are relative to the window's top left corner, so the client rectangle is converted
// through screen coordinates first.
void CLxDockingControlBar::PaintNonClientArea(CDC* pDC)
{
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);

    CDC memory;
    CBitmap bitmap;
    CDC* target = pDC;
    CBitmap* oldBitmap = nullptr;
    // If either the DC or the bitmap cannot be created, target stays the window DC and the frame
    // is drawn directly. The bitmap is made from pDC because a new memory DC is monochrome.
    if (memory.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, window.Width(), window.Height())) {
        oldBitmap = memory.SelectObject(&bitmap);
        target = &memory;
    }
    // The clipping is set on the window DC, not on the memory DC: the bitmap is drawn in full, but
    // the final copy leaves the client area untouched.
    pDC->ExcludeClipRect(client);
    if (!m_redrawRect.IsRectEmpty())
        pDC->IntersectClipRect(m_redrawRect);
    FillPaneBackground(target, window);
    const int caption = GetCaptionHeight();
    if (caption > 0) {
        CRect strips[4];
        int index = 0;
        for (POSITION pos = m_scrollButtons.GetHeadPosition(); pos != nullptr && index < 4; ++index)
            strips[index] = ButtonRect(static_cast<CLxCaptionButton*>(m_scrollButtons.GetNext(pos)));
        // Starts at the outer edge of the left scroll strip, so the caption spans that strip too.
        // The bottom two rows keep the pane background.
        const CRect captionRect(client.left - strips[2].Width(), 0, window.right, caption - 2);
        DrawCaption(target, captionRect);
        for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
            const UINT code = button->GetHitCode();
            // The flag carries the pin state for the pin button and is fixed for the other two
            // codes.
            const BOOL flag = code == kHitMenuToggleButton ? TRUE : (code == kHitPinButton ? m_pinState : FALSE);
            button->Draw(target, m_active, IsHorizontal(), flag, !button->m_enabled);
            // The colour DrawCaption handed out is valid for this paint only, so it is reset once
            // used.
            button->m_textColor = (COLORREF)-1;
        }
    }
    // Highlighted buttons are drawn in the second pass, so that they end up on top where they
    // touch or overlap others.
    for (int pass = 0; pass < 2; ++pass) {
        for (POSITION pos = m_scrollButtons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxCaptionButton*>(m_scrollButtons.GetNext(pos));
            if ((button->m_highlighted != FALSE) == (pass == 1))
                button->Draw(target, m_active, FALSE, FALSE, FALSE);
        }
    }
    if (target == &memory) {
        pDC->BitBlt(0, 0, window.Width(), window.Height(), &memory, 0, 0, SRCCOPY);
        // The bitmap is destroyed before the memory DC, and GDI cannot delete a bitmap that is
        // still selected into a DC.
        memory.SelectObject(oldBitmap);
    }
    // Removes both clips, so the DC can be used again without them.
    pDC->SelectClipRgn(nullptr);
}

// Takes a screen point and returns 0 outside the window, a button's hit code, HTCLIENT, HTCAPTION,
// or -2 for a frame spot that is left to the caller. Buttons come first because they lie outside
// the client area.
int CLxDockingControlBar::HitTest(CPoint point, BOOL detectCaption)
{
    if (m_hWnd == nullptr)
        return 0;
    CRect window;
    GetWindowRect(window);
    if (!window.PtInRect(point))
        return 0;
    CLxDockManager* manager = GetDockManager();
    // Without a dock manager, or while its update lock is held, the buttons cannot be hit.
    if (manager != nullptr && manager->updateLockHandle == 0) {
        if (CLxCaptionButton* button = ButtonFromPoint(point))
            return static_cast<int>(button->GetHitCode());
    }
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    if (client.PtInRect(point))
        return HTCLIENT;
    if (!IsDocked())
        return -2;
    CRect caption(window.left, window.top + 1, window.right, window.top + 1 + GetCaptionHeight());
    // The head of the list is the up button, whose strip lies directly below the caption and
    // counts as part of it. Hidden, it adds 0.
    if (!m_scrollButtons.IsEmpty())
        caption.bottom += ButtonRect(static_cast<CLxCaptionButton*>(m_scrollButtons.GetHead())).Height();
    // With detectCaption off, the caption is reported as client area, so Windows sends client
    // mouse messages for it.
    if (caption.PtInRect(point))
        return detectCaption ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CLxDockingControlBar::OnNcHitTest(CPoint point)
{
    const int code = HitTest(point, FALSE);
    // Only -2 goes on to the base class; 0 is returned as it is, which Windows reads as HTNOWHERE.
    return code == -2 ? CLxControlBar::OnNcHitTest(point) : code;
}

void CLxDockingControlBar::OnNcMouseMove(UINT hitTest, CPoint point)
{
    // While a float is pending, the pointer's movement belongs to that drag and must not light up
    // buttons.
    if (!m_floatPending)
        OnCaptionButtonHover(point);
    CLxControlBar::OnNcMouseMove(hitTest, point);
}

void CLxDockingControlBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // A docked pane drops the press here, so the base class does not see it.
    if (IsDocked())
        return;
    CLxControlBar::OnNcLButtonDown(hitTest, point);
}

// Moves the highlight to the button under the pointer and takes the mouse capture while there is
// one. Without capture, no move message would arrive once the pointer left the window, and the
// highlight would stay on.
void CLxDockingControlBar::OnCaptionButtonHover(CPoint point)
{
    if (PopupMenuOpen())
        return;
    CLxCaptionButton* button = ButtonFromPoint(point);
    const UINT hot = button != nullptr ? button->GetHitCode() : 0;
    // While a button is held down, only that one may light up: with close pressed and the pointer
    // over pin, pin becomes hot but is not highlighted.
    if (button != nullptr && (m_pressedButton == 0 || m_pressedButton == hot))
        button->m_highlighted = TRUE;
    // Repaints only on a change, so moving within one button causes no redraw. The old button is
    // looked up by code and may be gone by now.
    if (hot != m_hotButton) {
        CLxCaptionButton* old = FindCaptionButton(m_hotButton);
        m_hotButton = hot;
        if (old != nullptr) {
            old->m_highlighted = FALSE;
            RedrawButton(old);
        }
        RedrawButton(button);
    }
    // During a press the capture must last even when the pointer leaves the button, so it is not
    // touched here.
    if (m_pressedButton != 0)
        return;
    if (hot == 0 && m_buttonsCaptured) {
        // Another window may have taken the capture meanwhile, so it is released only if this pane
        // still holds it.
        if (GetCapture() == this)
            ReleaseCapture();
        m_buttonsCaptured = FALSE;
    } else if (hot != 0 && !m_buttonsCaptured) {
        SetCapture();
        m_buttonsCaptured = TRUE;
    }
}

// Ends both the press and the hover. The codes are cleared before ReleaseCapture, which sends
// WM_CAPTURECHANGED at once, so code run from there finds no button still tracked.
void CLxDockingControlBar::StopCaptionButtonTracking()
{
    if (m_pressedButton != 0) {
        CLxCaptionButton* button = FindCaptionButton(m_pressedButton);
        m_pressedButton = 0;
        if (button != nullptr) {
            button->m_pressed = FALSE;
            RedrawButton(button);
        }
        if (GetCapture() == this)
            ReleaseCapture();
        // Timer 6 repeats the scrolling while a scroll button is held.
        KillTimer(6);
    }
    if (m_hotButton != 0) {
        CLxCaptionButton* button = FindCaptionButton(m_hotButton);
        m_hotButton = 0;
        if (button != nullptr) {
            button->m_highlighted = FALSE;
            RedrawButton(button);
        }
        if (GetCapture() == this)
            ReleaseCapture();
    }
    m_buttonsCaptured = FALSE;
}

void CLxDockingControlBar::OnCancelMode()
{
    StopCaptionButtonTracking();
    m_floatPending = 0;
    CLxControlBar::OnCancelMode();
}

void CLxDockingControlBar::OnRButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    // An open menu's shadows are drawn again over the pane.
    if (PopupMenuOpen())
        LxToolbarServices().UpdateMenuShadows();
    CLxControlBar::OnRButtonDown(flags, point);
}

void CLxDockingControlBar::DoButtonAction(UINT hitCode)
{
    switch (hitCode) {
    case kHitMenuToggleButton:
        if (g_showPaneMenuButton) {
            CLxCaptionButton* button = FindCaptionButton(hitCode);
            CRect rect = button != nullptr ? button->GetRect() : CRect();
            CRect window;
            GetWindowRect(window);
            // The button rectangle is relative to the window, while the menu needs a screen
            // position.
            rect.OffsetRect(window.TopLeft());
            if (button != nullptr) {
                // The button shows its dropped-down look for as long as the menu is up, hence the
                // redraw before and after.
                button->m_droppedDown = TRUE;
                RedrawButton(button);
            }
            // A menu command may destroy this pane. The handle is kept in a local so that it can
            // be tested afterwards without touching a member.
            HWND self = m_hWnd;
            // The menu hangs from the button's leading corner: its right one in a right-to-left layout.
            const BOOL rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            ShowPaneMenu(CPoint(rightToLeft ? rect.right : rect.left, rect.bottom + 1));
            if (::IsWindow(self) && button != nullptr) {
                button->m_droppedDown = FALSE;
                RedrawButton(button);
            }
        }
        break;
    case kHitPinButton: {
        CLxDockManager* manager = GetDockManager();
        CLxSlider* slider = GetDefaultSlider();
        // Ctrl held, read from the down bit alone: the toggle bit stays set after any odd number of presses, and a
        // plain click then would auto-hide (or restore) the whole area instead of this pane.
        if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 && IsAutoHideAllEnabled()) {
            // Drawing is off while the panes change mode, so the frame does not repaint for each
            // of them.
            CFrameWnd* frame = GetDockSiteFrame();
            if (frame != nullptr)
                frame->SetRedraw(FALSE);
            if (m_pinState) {
                if (m_autoHideBar != nullptr) {
                    if (auto* dockBar = DYNAMIC_DOWNCAST(CLxAutoHideDockBar, m_autoHideBar->GetParentDockBar()))
                        dockBar->RestoreGroups(nullptr);
                }
            } else if (slider != nullptr && slider->GetContainerManager() != nullptr) {
                // Panes and alignment are collected before any mode changes, so the loop does not
                // depend on the slider's contents while panes are leaving it.
                CObList panes;
                slider->AddControlBarsToList(&panes);
                const DWORD alignment = slider->GetCurrentAlignment();
                for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;) {
                    auto* pane = static_cast<CLxDockingControlBar*>(panes.GetNext(pos));
                    if (pane->IsAutoHideAllEnabled())
                        pane->SetAutoHideMode(TRUE, alignment, nullptr, FALSE);
                }
            }
            if (frame != nullptr) {
                // Turning drawing back on does not repaint what was missed, so the layout and a
                // full redraw with all children follow.
                frame->SetRedraw(TRUE);
                frame->RecalcLayout();
                frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            }
            // The Ctrl click ends here, so this pane is not toggled a second time below.
            break;
        }
        // Also asks the pane's own ability: the button may still be hit after the flags changed, and a pane made
        // without auto-hide is never auto-hidden against them.
        if (manager != nullptr && slider != nullptr && CanAutoHide())
            SetAutoHideMode(!m_pinState, slider->GetCurrentAlignment(), nullptr, TRUE);
        break;
    }
    case kHitCloseButton:
        if (FrameAllowsClose())
            CloseBar();
        break;
    default: OnCaptionButtonPressed(hitCode); break;
    }
}

// The dock site frame is asked first and can refuse by returning nonzero, before any state has
// changed.
void CLxDockingControlBar::CloseBar()
{
    CFrameWnd* owner = GetDockSiteFrame();
    if (owner != nullptr && owner->SendMessage(LXM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    if (m_pinState) {
        // Only this pane leaves auto-hide: the other panes of its group stay in the strip.
        if (m_autoHideBar != nullptr && m_autoHideBar->GetSafeHwnd() != nullptr)
            m_autoHideBar->LeaveGroup();
        // A pinned pane gives up auto-hide mode before it is hidden.
        SetAutoHideMode(FALSE, GetCurrentAlignment(), nullptr, TRUE);
    }
    // The pane is hidden before the dock site is laid out, so the layout already counts it as
    // gone.
    ShowControlBar(FALSE, FALSE, FALSE);
    AdjustDockSiteLayout(nullptr);
}

// Does not call the base class: the default handling of WM_CLOSE destroys the window, while
// CloseBar only hides the pane.
void CLxDockingControlBar::OnClose()
{
    CloseBar();
}

// Timer 1 slides the pane out of view and 2 into view, 3 polls whether it should hide again, and 6
// repeats a held scroll button.
void CLxDockingControlBar::OnTimer(UINT_PTR id)
{
    switch (id) {
    case 1:
    case 2: {
        const BOOL show = id == 2;
        m_hiding = !show;
        SlideStep(show);
        // The timer keeps running and each tick moves one step, until the slide reports its end.
        if (!IsSlideComplete(show))
            return;
        KillTimer(m_slideTimerId);
        m_sliding = FALSE;
        m_slideTimerId = 0;
        m_slideStep = 0;
        CLxSlider* slider = GetDefaultSlider();
        if (show) {
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            if (slider != nullptr)
                slider->Invalidate();
            if (m_autoHideConditionTimerId != 0)
                KillTimer(m_autoHideConditionTimerId);
            // Polling starts once the pane is fully shown. Any earlier poll timer is stopped
            // first, so a full delay passes before the first check.
            m_autoHideConditionTimerId = SetTimer(3, static_cast<UINT>(autoHideDelay), nullptr);
        } else {
            ShowWindow(SW_HIDE);
            if (slider != nullptr)
                slider->ShowWindow(SW_HIDE);
        }
        return;
    }
    case 3:
        // Polling goes on until the condition is met, then stops itself.
        if (CheckAutoHideCondition()) {
            KillTimer(3);
            m_autoHideConditionTimerId = 0;
        }
        return;
    case 6: {
        CLxCaptionButton* button = FindCaptionButton(m_pressedButton);
        // Scrolls only while the pointer is over the pressed button. Returning leaves the timer
        // running, so scrolling resumes when the pointer comes back. The range test also keeps the
        // index into kScrollLineCodes valid.
        if (m_pressedButton != m_hotButton || button == nullptr || button->m_hidden ||
            m_pressedButton < kHitScrollUpButton || m_pressedButton > kHitScrollRightButton)
            return;
        // Only the abilities of the button's own axis decide whether the pane re-frames.
        const BOOL vertical = m_pressedButton <= kHitScrollDownButton;
        // Read before scrolling to compare with the state after it. At the top of the content the
        // up ability is off; one line down turns it on, so the up button has to appear.
        const BOOL before[2] = {vertical ? CanScrollVert(TRUE) : CanScrollHorz(TRUE),
                                vertical ? CanScrollVert(FALSE) : CanScrollHorz(FALSE)};
        ScrollContent(kScrollLineCodes[m_pressedButton - kHitScrollUpButton]);
        const BOOL after[2] = {vertical ? CanScrollVert(TRUE) : CanScrollHorz(TRUE),
                               vertical ? CanScrollVert(FALSE) : CanScrollHorz(FALSE)};
        if (before[0] == after[0] && before[1] == after[1])
            return;
        ReframePane();
        // Laying the frame out again resets the scroll buttons through RepositionScrollButtons, so
        // the held button gets its pressed and highlighted look back.
        if (CLxCaptionButton* again = FindCaptionButton(m_pressedButton)) {
            again->m_pressed = TRUE;
            again->m_highlighted = TRUE;
            RedrawButton(again);
        }
        return;
    }
    default: CLxControlBar::OnTimer(id); return;
    }
}
