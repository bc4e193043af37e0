// CLxOutlookBarPane: creation, adding buttons, the column layout, painting, scrolling and the background image.
#include "framework/Pch.h"
#include "uilib/panes/OutlookBarPane.h"

#include "framework/ScreenDC.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/panes/OutlookButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <vector>

// Lays out toolbar buttons as one centred column that scrolls inside the page. AddButton copies an
// icon into an image strip and inserts a button; AdjustLocations then places the column from
// scrollOffset, sets canScrollDown and shows or hides the two scroll buttons. The scrolling
// methods change scrollOffset and firstVisible together and call Redraw, which lays out before it
// paints, so the next step works on fresh rectangles. Mouse presses reach the scroll buttons
// through PreTranslateMessage, which takes the first step and starts a repeat timer. Pages share
// one image strip unless they switched to a private one while empty.
IMPLEMENT_SERIAL(CLxOutlookBarPane, CLxToolBar, 1)

CLxToolBarImages CLxOutlookBarPane::sharedImages;
// Common to the pages that use the shared strip. The first image added to the empty strip sets it,
// whichever page adds it.
CSize CLxOutlookBarPane::sharedImageSize(0, 0);

namespace {

constexpr UINT_PTR kScrollUpTimer = 1;
constexpr UINT_PTR kScrollDownTimer = 2;
constexpr UINT kScrollRepeatMs = 200;
constexpr int kScrollButtonMargin = 5;
constexpr int kUpGlyph = 24;
constexpr int kDownGlyph = 13;

// The shared strip is static, so its transparent colour is applied once, by the first page
// constructed.
BOOL OutlookPaneSharedStripReady = FALSE;

// The scroll buttons show when the client area holds a button and its margin both ways.
BOOL OutlookPaneRoomForScrollButtons(const CRect& client, CSize button)
{
    // A button of 20 by 20 needs a client area of at least 25 by 25; one pixel less either way
    // hides both scroll buttons.
    return client.Width() >= button.cx + kScrollButtonMargin && client.Height() >= button.cy + kScrollButtonMargin;
}

// Draws an icon with an alpha channel as opaque pixels over the strip's transparent colour: a half-transparent rim
// blended with that colour would stay as a tinted halo once the colour is keyed out. FALSE for an icon without alpha.
BOOL DrawAlphaIconKeyed(HDC dc, HICON icon, CSize size, COLORREF transparent)
{
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return FALSE;
    // GetIconInfo hands over copies of both bitmaps.
    CBitmap color, mask;
    color.Attach(info.hbmColor);
    mask.Attach(info.hbmMask);
    BOOL drawn = FALSE;
    BITMAP bitmap = {};
    // A monochrome icon has no colour bitmap, and the pixel buffer is sized for exactly this width
    // and height, so anything else is left to the caller's ordinary drawing.
    if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bitmap), &bitmap) != 0 &&
        bitmap.bmBitsPixel == 32 && bitmap.bmWidth == size.cx && bitmap.bmHeight == size.cy) {
        BITMAPINFO header = {};
        // The negative height asks for top-down rows, so the first pixel in the buffer is the top
        // left one for both the read and the write.
        header.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
        const int rows = ::GetDIBits(CScreenDC(), info.hbmColor, 0, size.cy, pixels.data(), &header, DIB_RGB_COLORS);
        // Old 32-bit icons can carry an alpha byte of zero throughout. Treating that as real alpha
        // would key out the whole picture, so it counts as no alpha and gives FALSE.
        const BOOL hasAlpha =
            rows == size.cy && std::any_of(pixels.begin(), pixels.end(), [](DWORD p) { return (p >> 24) != 0; });
        if (hasAlpha) {
            // A COLORREF keeps red in the low byte, a 32-bit DIB pixel keeps blue there, so the
            // channels are swapped: RGB(255, 128, 0) becomes 0x00FF8000.
            const DWORD key = (static_cast<DWORD>(GetRValue(transparent)) << 16) |
                              (static_cast<DWORD>(GetGValue(transparent)) << 8) | GetBValue(transparent);
            for (DWORD& p : pixels)
                p = (p >> 24) < 128 ? key : (p & 0x00FFFFFF);
            drawn = ::SetDIBitsToDevice(dc, 0, 0, size.cx, size.cy, 0, 0, 0, size.cy, pixels.data(), &header,
                                        DIB_RGB_COLORS) != 0;
        }
    }
    return drawn;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxOutlookBarPane, CLxToolBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CLxOutlookBarPane::CLxOutlookBarPane()
{
    m_locked = TRUE;
    m_disableIfNoHandler = FALSE;
    privateImages.SetTransparentColor(transparentColor);
    if (!OutlookPaneSharedStripReady) {
        OutlookPaneSharedStripReady = TRUE;
        sharedImages.ApplyTransparentColor(RGB(255, 0, 255));
    }
    for (CLxButton* button : {&scrollUpButton, &scrollDownButton}) {
        button->borderStyle = 0;
        button->drawFocus = FALSE;
        button->visualManagerMode = TRUE;
    }
}

CLxOutlookBarPane::~CLxOutlookBarPane()
{
    privateImages.Clear();
    backImage.Clear();
}

BOOL CLxOutlookBarPane::CreatePane(CWnd* parent, DWORD style, UINT id, DWORD abilityFlags)
{
    if (!CreateBar(parent, style, id))
        return FALSE;
    // The bar or tab window that holds the page lays it out, not the frame.
    RemoveControlBarFromDockManager(this, FALSE);
    SetAbilityFlags(abilityFlags);
    return TRUE;
}

int CLxOutlookBarPane::OnCreate(LPCREATESTRUCT create)
{
    if (CLxToolBar::OnCreate(create) == -1)
        return -1;
    if (create->lpszName == nullptr || *create->lpszName == 0)
        SetWindowText(L"ShortcutsPane");
    CLxGestureConfig gestures;
    gestures.EnablePan(TRUE, 0x1A);
    g_gestureManager.SetGestureConfig(m_hWnd, gestures);
    // Clears the bits 0x00400F00 and keeps the others: a style of 0x50402808 becomes 0x50002008.
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    SetBorders(0, 0, 0, 0);
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const CRect rect(CPoint(0, 0), ScrollButtonSize());
    // Both scroll buttons start hidden, without WS_VISIBLE, and get their final size here;
    // AdjustLocations later only moves, shows or hides them.
    scrollUpButton.Create(L"", WS_CHILD, rect, this, (UINT)-1);
    scrollUpButton.SetMenuImage(kUpGlyph);
    scrollDownButton.Create(L"", WS_CHILD, rect, this, (UINT)-1);
    scrollDownButton.SetMenuImage(kDownGlyph);
    return 0;
}

CSize CLxOutlookBarPane::ScrollButtonSize() const
{
    return MenuGlyphImages::GetImageSize() + CSize(6, 6);
}

BOOL CLxOutlookBarPane::AddButton(HICON icon, LPCTSTR label, UINT commandId, int index, BOOL alpha)
{
    CLxToolBarImages& strip = ButtonImages();
    // A reference, so that the size taken from a first icon is stored in the member belonging to
    // the chosen strip.
    CSize& size = usePrivateImages ? privateImageSize : sharedImageSize;
    int image = -1;
    if (alpha) {
        // The strip has one image size, fixed by its first image, so it must be set before that
        // image is added. Later icons do not change it.
        if (strip.GetCount() == 0) {
            size = g_globalUtils.GetIconSize(icon);
            strip.SetImageSize(size);
        }
        image = strip.AddIcon(icon, TRUE);
    } else {
        const CSize iconSize = g_globalUtils.GetIconSize(icon);
        CBitmap bitmap;
        CScreenDC screen;
        if (bitmap.Attach(::CreateCompatibleBitmap(screen, iconSize.cx, iconSize.cy))) {
            // The inner scope ends this DC before the strip is given the bitmap, since GDI does
            // not allow a bitmap to be selected into two DCs at once.
            BitmapDC dc(bitmap);
            const BOOL keyed = transparentColor != (COLORREF)-1;
            // The key colour goes under the icon first, so pixels the icon does not cover are
            // keyed out later. A transparentColor of -1 turns keying off and the icon is drawn
            // plainly.
            if (keyed)
                dc.Cdc().FillSolidRect(0, 0, iconSize.cx, iconSize.cy, transparentColor);
            if (!keyed || !DrawAlphaIconKeyed(dc.Dc(), icon, iconSize, transparentColor))
                ::DrawIconEx(dc.Dc(), 0, 0, icon, iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
        }
        if (strip.GetCount() == 0) {
            size = iconSize;
            strip.SetImageSize(size);
        }
        image = strip.AddImage(bitmap);
    }
    auto* button = new CLxOutlookButton;
    button->m_nID = commandId;
    button->m_strText = label != nullptr ? label : L"";
    button->SetImage(image);
    button->m_showText = AreTextLabelsEnabled();
    // A button the toolbar refuses has no other owner and is deleted here; an inserted one belongs
    // to the toolbar's list.
    if (InsertButton(button, index) < 0)
        delete button;
    AdjustLayout();
    return TRUE;
}

void CLxOutlookBarPane::UsePrivateImageList(BOOL use)
{
    // Buttons hold an index into the strip that was current when they were added. Switching strips
    // under them would make the same index point at a different image.
    if (GetCount() == 0)
        usePrivateImages = use;
}

CSize CLxOutlookBarPane::CalcStretchSize(BOOL, BOOL)
{
    CRect client;
    // Before the window exists the rectangle stays empty and the size is 0 by 0. Afterwards the
    // page simply takes the room it has been given, whatever the arguments ask.
    if (GetSafeHwnd() != nullptr)
        GetClientRect(client);
    return client.Size();
}

void CLxOutlookBarPane::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CSize scrollSize = ScrollButtonSize();
    CRect client;
    GetClientRect(client);
    CClientDC dc(this);
    FontSelector font(dc, &g_globalUiData.regularFont);
    const CSize imageSize = ButtonImageSize();
    CSize defaultSize(client.Width() - 2, imageSize.cy);
    if (AllowsExtraButtonSize())
        defaultSize += CLxVisualManager::GetInstance()->GetButtonExtraSize();
    // Scrolling is nothing but a shifted start of the column. With no spacing, 40-pixel buttons
    // and an offset of 40, the first button lies from -40 to 0 and the second starts at the top
    // edge.
    int y = client.top + buttonSpacing - scrollOffset;
    const BOOL room = OutlookPaneRoomForScrollButtons(client, scrollSize);
    if (scrollUpButton.GetSafeHwnd() != nullptr) {
        if (firstVisible > 0 && room)
            scrollUpButton.SetWindowPos(nullptr, client.right - scrollSize.cx - kScrollButtonMargin,
                                        client.top + kScrollButtonMargin, 0, 0,
                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            scrollUpButton.ShowWindow(SW_HIDE);
    }
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        button->m_showText = AreTextLabelsEnabled();
        if (auto* outlook = DYNAMIC_DOWNCAST(CLxOutlookButton, button))
            outlook->imageSize = imageSize;
        const CSize size = button->ComputeSize(&dc, defaultSize, FALSE);
        // The width is capped at one pixel less than the client width, then centred. In a client
        // 100 wide, a button of 59 starts at 20, and one of 120 is cut to 99 and starts at 0.
        const int w = std::min<int>(size.cx, client.Width() - 1);
        const int x = client.left + (client.Width() - 1 - w) / 2;
        const CRect rect(x, y, x + w, y + size.cy);
        y = rect.bottom + buttonSpacing;
        if (rect != button->m_rect) {
            button->SetRect(rect);
            button->OnPositionChanged();
        }
    }
    // y is now one spacing below the last button. ScrollDown, ScrollPageDown and ScrollPane rely
    // on this flag, so it is only as current as the last layout.
    canScrollDown = y > client.bottom;
    if (scrollDownButton.GetSafeHwnd() != nullptr) {
        if (canScrollDown && room)
            scrollDownButton.SetWindowPos(&CWnd::wndTop, client.right - scrollSize.cx - kScrollButtonMargin,
                                          client.bottom - scrollSize.cy - kScrollButtonMargin, 0, 0,
                                          SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            scrollDownButton.ShowWindow(SW_HIDE);
    }
    for (CLxButton* button : {&scrollUpButton, &scrollDownButton})
        if (button->GetSafeHwnd() != nullptr)
            button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnMouseLeave();
    UpdateToolTips();
}

void CLxOutlookBarPane::OnSize(UINT type, int cx, int cy)
{
    CLxToolBar::OnSize(type, cx, cy);
    if (positionOnly)
        AdjustLocations();
    else
        AdjustLayout();
    if (GetCount() == 0)
        return;
    // When the page grows, the column is pulled back down so no gap stays under the last button.
    // With ten 40-pixel buttons, no spacing and an offset of 200, the last one ends at 200; a new
    // height of 260 scrolls up twice, to an offset of 120 and an end of 280.
    while (scrollOffset > 0) {
        const CLxToolbarButton* last = GetButton(GetCount() - 1);
        if (last == nullptr || last->m_rect.bottom >= cy)
            break;
        const int before = scrollOffset;
        ScrollUp();
        // ScrollUp can return without moving anything; without this check the loop would never
        // end.
        if (scrollOffset == before)
            break;
    }
}

void CLxOutlookBarPane::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    CRect margins(0, 0, 0, 0);
    // Starting from a zero rectangle, the call leaves an offset for each edge, negative where a
    // right or bottom edge moves inwards. That is why all four are added.
    DeflateRectByBorders(margins, FALSE);
    params->rgrc[0].left += margins.left;
    params->rgrc[0].top += margins.top;
    params->rgrc[0].right += margins.right;
    params->rgrc[0].bottom += margins.bottom;
}

BOOL CLxOutlookBarPane::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because PaintBar fills the client area itself and a
    // separate erase would flicker.
    return TRUE;
}

void CLxOutlookBarPane::PaintBar(CDC* pDC)
{
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    CRect client;
    GetClientRect(client);
    // A loaded image takes precedence over backColor, and backColor over the look of the visual
    // manager, which is used while backColor is -1.
    if (backImage.GetCount() == 0) {
        if (backColor == (COLORREF)-1)
            CLxVisualManager::GetInstance()->FillBarBackground(&dc, this, client, client, FALSE);
        else
            dc.FillSolidRect(client, backColor);
    } else {
        const CSize tile = backImage.GetImageSize();
        ImageDrawState state;
        // A tile size of zero would keep the loops below from advancing. A tile 64 wide in a
        // client 150 wide is drawn at 0, 64 and 128, the last one clipped.
        if (tile.cx > 0 && tile.cy > 0 && backImage.PrepareDrawImage(state)) {
            for (int x = client.left; x < client.right; x += tile.cx)
                for (int y = client.top; y < client.bottom; y += tile.cy)
                    backImage.Draw(&dc, x, y, 0, FALSE, FALSE, FALSE, 255);
            backImage.EndDrawImage(state);
        }
    }
    if (GetCount() > 0) {
        dc.SetTextColor(g_globalUiData.btnTextColor);
        dc.SetBkMode(TRANSPARENT);
        CLxToolBarImages& strip = ButtonImages();
        ImageDrawState state;
        if (strip.PrepareDrawImage(state, ButtonImageSize())) {
            FontSelector font(dc, &g_globalUiData.regularFont);
            const int pressed = GetPressedIndex();
            int index = 0;
            // The index advances in the loop header, so buttons skipped as out of view still count
            // and it stays in step with the pressed and highlighted indexes.
            for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
                auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
                if (!CRect().IntersectRect(button->m_rect, client))
                    continue;
                // While a button is pressed, only that one is drawn highlighted, even if the
                // highlighted index names another.
                const BOOL highlighted = pressed >= 0 ? index == pressed : index == GetHighlightedIndex();
                button->Draw(&dc, button->m_rect, &strip, FALSE, CustomizeModeActive, highlighted, TRUE, TRUE);
            }
            strip.EndDrawImage(state);
        }
    }
    if (GetSelectedIndex() >= GetCount())
        SetSelectedIndex(-1);
}

void CLxOutlookBarPane::Redraw()
{
    // The layout must come first: RDW_UPDATENOW paints before the call returns and would otherwise
    // show the old positions.
    AdjustLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxOutlookBarPane::ScrollUp()
{
    // At the start both values are reset together, so neither can stay behind the other, and the
    // repeat timer stops.
    if (scrollOffset <= 0 || firstVisible <= 0) {
        scrollOffset = 0;
        firstVisible = 0;
        KillTimer(kScrollUpTimer);
        return;
    }
    const CLxToolbarButton* button = GetButton(firstVisible);
    if (button == nullptr) {
        KillTimer(kScrollDownTimer);
        return;
    }
    --firstVisible;
    scrollOffset -= button->m_rect.Height();
    // After a pixel scroll the offset need not be a sum of button heights. With 40-pixel buttons,
    // an offset of 50 and firstVisible 2, one step gives 10 and the next gives 0 instead of -30.
    if (firstVisible == 0)
        scrollOffset = 0;
    Redraw();
}

void CLxOutlookBarPane::ScrollDown()
{
    const CLxToolbarButton* button = GetButton(firstVisible);
    // Stops when the column already ends inside the client area or the first visible button is the
    // last one, and ends the repeat timer so a held button does not go on firing.
    if (!canScrollDown || firstVisible + 1 >= GetCount() || button == nullptr) {
        KillTimer(kScrollDownTimer);
        return;
    }
    ++firstVisible;
    scrollOffset += button->m_rect.Height();
    Redraw();
}

void CLxOutlookBarPane::ScrollPageUp()
{
    if (scrollOffset <= 0 || firstVisible <= 0) {
        scrollOffset = 0;
        firstVisible = 0;
        KillTimer(kScrollUpTimer);
        return;
    }
    ScrollSteps(FALSE);
}

void CLxOutlookBarPane::ScrollPageDown()
{
    if (!canScrollDown || firstVisible + 1 >= GetCount()) {
        KillTimer(kScrollDownTimer);
        return;
    }
    ScrollSteps(TRUE);
}

void CLxOutlookBarPane::ScrollSteps(BOOL down)
{
    CRect client;
    GetClientRect(client);
    const CLxToolbarButton* button = GetButton(firstVisible);
    const int step = button != nullptr ? button->m_rect.Height() + buttonSpacing : 0;
    // A client 200 high with 45-pixel buttons and a spacing of 5 gives four steps. A missing
    // button makes the step 0 and no scrolling, which also avoids dividing by zero. Each single
    // step checks the limits itself, so surplus steps at either end move nothing.
    for (int n = step > 0 ? client.Height() / step : 0; n > 0; --n)
        down ? ScrollDown() : ScrollUp();
}

BOOL CLxOutlookBarPane::ScrollPane(int delta, CSize& overshoot)
{
    // At the end of the column nothing can move further, so the whole negative delta is handed
    // back as overshoot.
    if (!canScrollDown && delta < 0) {
        overshoot.cy = delta;
        return TRUE;
    }
    int position = scrollOffset - delta;
    int over = 0;
    // The move that reaches the top reports no overshoot (it moved the column); the next one reports it whole.
    if (position < 0) {
        over = -position;
        position = 0;
        delta = scrollOffset;
    }
    if (position == scrollOffset) {
        // Only a delta of zero gets here without overshoot, and FALSE says nothing happened.
        if (over == 0)
            return FALSE;
        overshoot.cy = over;
        return TRUE;
    }
    scrollOffset = position;
    firstVisible = 0;
    if (position > 0) {
        CRect client;
        GetClientRect(client);
        for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++firstVisible) {
            const auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
            // The rectangles are still those of the old layout, so delta is added to get the new
            // tops. From offset 0 with 40-pixel buttons and a delta of -50, the tops become -50,
            // -10 and 30, and firstVisible is 2: a button cut off at the top is passed over.
            if (button->m_rect.top + delta >= client.top - 1)
                break;
        }
    }
    Redraw();
    return TRUE;
}

BOOL CLxOutlookBarPane::OnGesturePan(CPoint from, CPoint to, CSize& overpan)
{
    // A drag downwards gives a positive delta and so moves towards the start of the column.
    return ScrollPane(to.y - from.y, overpan);
}

BOOL CLxOutlookBarPane::OnMouseWheel(UINT, short delta, CPoint)
{
    CSize overshoot(0, 0);
    // One wheel notch, a delta of 120, scrolls one row height. Multiplying before dividing keeps
    // finer wheels working: 30 with a row height of 40 gives 10 pixels, where dividing first would
    // give 0. The overshoot is dropped.
    return ScrollPane(delta * GetRowHeight() / WHEEL_DELTA, overshoot);
}

UINT CLxOutlookBarPane::ForwardToScrollButton(const MSG* msg, CPoint point)
{
    const struct {
        CLxButton* button;
        // The timer id doubles as the answer to which button was hit. The down button is tested
        // first and wins where the two overlap in a very low page.
        UINT timer;
    } targets[] = {{&scrollDownButton, kScrollDownTimer}, {&scrollUpButton, kScrollUpTimer}};
    for (const auto& target : targets) {
        // A hidden scroll button keeps its old place: it must not take the press from the shortcut under it.
        if (target.button->GetSafeHwnd() == nullptr || !target.button->IsWindowVisible())
            continue;
        CRect rect;
        target.button->GetWindowRect(rect);
        ScreenToClient(rect);
        if (!rect.PtInRect(point))
            continue;
        target.button->SendMessage(msg->message, msg->wParam, msg->lParam);
        return target.timer;
    }
    return 0;
}

BOOL CLxOutlookBarPane::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP) {
        // A release seen here ends both repeats, wherever the cursor is by then.
        if (msg->message == WM_LBUTTONUP) {
            KillTimer(kScrollUpTimer);
            KillTimer(kScrollDownTimer);
        }
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const UINT timer = ForwardToScrollButton(msg, point);
        if (timer != 0 && msg->message == WM_LBUTTONDOWN) {
            // The timer starts before the first step, because that step kills it again if the
            // column is already at its limit.
            SetTimer(timer, kScrollRepeatMs, nullptr);
            const BOOL down = timer == kScrollDownTimer;
            if (scrollByPage)
                down ? ScrollPageDown() : ScrollPageUp();
            else
                down ? ScrollDown() : ScrollUp();
        }
    }
    return CLxToolBar::PreTranslateMessage(msg);
}

void CLxOutlookBarPane::OnTimer(UINT_PTR id)
{
    if (id != kScrollUpTimer && id != kScrollDownTimer) {
        Default();
        return;
    }
    CLxButton& button = id == kScrollUpTimer ? scrollUpButton : scrollDownButton;
    // With the cursor moved off the held button the timer keeps running but takes no steps, so
    // scrolling resumes when the cursor returns.
    if (!button.pushed || !button.hot)
        return;
    if (id == kScrollUpTimer)
        scrollByPage ? ScrollPageUp() : ScrollUp();
    else
        scrollByPage ? ScrollPageDown() : ScrollDown();
}

void CLxOutlookBarPane::OnLButtonUp(UINT flags, CPoint point)
{
    // The handle is copied first because the base class handler may lead to this page being
    // destroyed; no member may be touched until IsWindow has confirmed the window is still there.
    const HWND self = m_hWnd;
    CLxToolBar::OnLButtonUp(flags, point);
    if (::IsWindow(self))
        OnMouseLeave();
}

void CLxOutlookBarPane::OnSetFocus(CWnd*)
{
    Default();
}

void CLxOutlookBarPane::RemoveAllButtons()
{
    CLxToolBar::RemoveAllButtons();
    // Both values are reset before the layout, which would otherwise place buttons added later
    // from the old offset.
    firstVisible = 0;
    scrollOffset = 0;
    AdjustLocations();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxOutlookBarPane::SetBackImage(UINT id)
{
    if (id == backImageId)
        return;
    highlightOverImage = FALSE;
    backImage.Clear();
    backImageId = 0;
    if (id != 0) {
        // The id is remembered only after a successful load, so asking again for an image that
        // failed tries once more instead of returning early.
        if (backImage.LoadById(id)) {
            backImage.SetSingleImage(FALSE);
            backImageId = id;
        }
        highlightOverImage = g_globalUiData.bitsPerPixel > 8;
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxOutlookBarPane::OnSysColorChange()
{
    CLxToolBar::OnSysColorChange();
    if (backImageId != 0) {
        const UINT id = backImageId;
        // SetBackImage ignores the id it already has, so the id is cleared first to force a
        // reload.
        backImageId = 0;
        SetBackImage(id);
    } else {
        Invalidate();
    }
}
