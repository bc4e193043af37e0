// The status bar's panes: indicators, texts, icons, animations, progress and layout.
#include "framework/Pch.h"
#include "uilib/toolbars/StatusBar.h"

#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>
#include <new>

// Manages a status bar as an array of panes held in the base class's layout buffer. SetIndicators
// fills the array from string resources, and the setters look a pane up through GetPane, change it
// and repaint just its area when that is needed. Changes of width or icon also go through
// RecalcPlacement, which computes the pane rectangles used for hit testing and repainting. Texts,
// tooltips and image lists belong to the panes as raw pointers and handles, so they must be
// released before the array is replaced. The CLxStatusCmdUI methods at the end turn command
// updates into pane styles and texts.
IMPLEMENT_DYNAMIC(CLxStatusBar, CLxControlBar)

namespace {

constexpr int kStatusPaneGap = 2;
// Passed as an index, this value means the first stretching pane, as long as the bar has fewer
// than 255 panes.
constexpr int kStatusStretchAlias = 255;

// A copy owned by the pane (null for an empty text); ok is FALSE when memory ran out.
wchar_t* CopyPaneString(LPCTSTR text, BOOL& ok)
{
    ok = TRUE;
    if (text == nullptr || *text == L'\0')
        return nullptr;
    const size_t length = wcslen(text);
    // The non-throwing form lets a lack of memory be reported through ok, which tells it apart
    // from the null returned for an empty text.
    wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
    if (copy == nullptr) {
        ok = FALSE;
        return nullptr;
    }
    wmemcpy(copy, text, length + 1);
    return copy;
}

// Replaces an owned copy unless the text is the same; TRUE when it changed.
BOOL ReplacePaneString(wchar_t*& field, LPCTSTR text, BOOL& ok)
{
    ok = TRUE;
    const BOOL empty = text == nullptr || *text == L'\0';
    // Null and "" count as the same: a null field is unchanged by either, while a field with text
    // is unchanged only by an equal string.
    if (field == nullptr ? empty : (!empty && wcscmp(field, text) == 0))
        return FALSE;
    // The copy is made before the old string is freed, so the pane keeps its former text if memory
    // runs out.
    wchar_t* copy = CopyPaneString(text, ok);
    if (!ok)
        return FALSE;
    delete[] field;
    field = copy;
    return TRUE;
}

// Overwrites the pane without freeing anything, so it may only be used on a pane that owns no
// strings or icons.
void ResetPane(LxStatusBarPane& pane, UINT id)
{
    ZeroMemory(&pane, sizeof(pane));
    pane.id = id;
    // Zero would be black, a real colour; -1 is no RGB value and so can stand for a colour not
    // set.
    pane.textColor = (COLORREF)-1;
    pane.progressColor = (COLORREF)-1;
    pane.progressEndColor = (COLORREF)-1;
    pane.progressTextColor = (COLORREF)-1;
}

} // namespace

CLxStatusBar::CLxStatusBar()
{
    m_leftBorder = 4;
    m_rightBorder = 0;
    m_topBorder = 2;
    m_bottomBorder = 0;
}

CLxStatusBar::~CLxStatusBar()
{
    // The window goes first and takes its timers with it; ReleasePanes then finds no handle and
    // skips KillTimer.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    ReleasePanes();
}

BOOL CLxStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    SetCurrentAlignment(style & 0xF000);
    m_barStyle = style & 0x0040FFFF;
    m_addedSizeGrip = 0;
    // Holds the grip bit only if it is added here: when the caller's style already has it, the
    // result is 0. It must be set before CreateBarWindow, because PreCreateWindow clears exactly
    // these bits.
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr && (parent->GetStyle() & WS_THICKFRAME))
        m_addedSizeGrip = kStatusBarSizeGrip & ~style;
    style |= m_addedSizeGrip;
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUStatusBar");
    // The bar bits of the style belong to the bar, not to the window's ability flags.
    if (!CreateBarWindow(0, className, nullptr, style | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    SetOwner(parent);
    return TRUE;
}

BOOL CLxStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // The window style has been OR-ed into the bar style: the size grip added for the frame is the window's, and
    // in the bar style its bit would ask for a left border.
    m_barStyle &= ~m_addedSizeGrip;
    // Only an exact 0x8200 in this byte matches, and 0x8200 then becomes 0x8000. One more bit, as
    // in 0x8300, leaves the style alone, so the added grip bit is cleared beforehand.
    if ((m_barStyle & 0xFF00) == 0x8200)
        m_barStyle &= ~0x0F80u;
    return CLxControlBar::PreCreateWindow(cs);
}

// Returns null for an index out of range, which the callers rely on as their only check. The
// pointer leads into the pane array, so do not keep it across SetIndicators.
LxStatusBarPane* CLxStatusBar::GetPane(int index) const
{
    const int count = GetCount();
    if (index == kStatusStretchAlias && count < kStatusStretchAlias) {
        for (int i = 0; i < count; ++i) {
            if (Panes()[i].style & kStatusPaneStretch)
                return &Panes()[i];
        }
        return nullptr;
    }
    if (index < 0 || index >= count || Panes() == nullptr)
        return nullptr;
    return &Panes()[index];
}

// Expects a pointer into the current pane array. The setters use it to turn the alias 255 into a
// real index: if pane 0 stretches, 255 becomes 0.
int CLxStatusBar::PaneIndexOf(const LxStatusBarPane* pane) const
{
    return pane == nullptr ? -1 : static_cast<int>(pane - Panes());
}

void CLxStatusBar::ReleasePaneIcons(LxStatusBarPane& pane)
{
    // Only an animation has a frame count above 0, and its timer bears the pane's id. The test
    // must come before frameCount is reset below.
    if (pane.frameCount > 0 && GetSafeHwnd() != nullptr)
        KillTimer(pane.id);
    if (pane.icons != nullptr)
        ImageList_Destroy(pane.icons);
    pane.icons = nullptr;
    pane.frameCount = 0;
    pane.currentFrame = 0;
}

void CLxStatusBar::ReleasePanes()
{
    for (int i = 0; i < GetCount(); ++i) {
        LxStatusBarPane& pane = Panes()[i];
        delete[] pane.text;
        delete[] pane.tooltip;
        // Nulling the pointers makes a second release harmless, for example from the destructor
        // after SetIndicators failed to allocate.
        pane.text = nullptr;
        pane.tooltip = nullptr;
        ReleasePaneIcons(pane);
    }
}

BOOL CLxStatusBar::SetIndicators(const UINT* ids, int count)
{
    // The strings and icons are reachable only through the old array, so they have to be freed
    // before it is replaced.
    ReleasePanes();
    if (!AllocLayoutBuffer(count, sizeof(LxStatusBarPane)))
        return FALSE;
    BOOL result = TRUE;
    if (ids != nullptr) {
        // A screen DC lets the texts be measured even before the bar has a window.
        CClientDC dc(nullptr);
        HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
        // Each pane is set up in turn: after a missing string the later panes stay as allocated (zero-filled).
        for (int i = 0; i < count && result; ++i) {
            LxStatusBarPane& pane = Panes()[i];
            ResetPane(pane, ids[i]);
            if (pane.id == 0) {
                // An id of 0 means a pane without a string resource. It starts at a quarter of the
                // screen width, 480 on a screen 1920 wide; only the first pane also stretches and
                // loses its borders.
                pane.textWidth = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0)
                    pane.style |= kStatusPaneNoBorders | kStatusPaneStretch;
                continue;
            }
            CString text;
            if (!text.LoadString(pane.id)) {
                result = FALSE;
                break;
            }
            pane.textWidth = dc.GetTextExtent(text).cx;
            BOOL ok = TRUE;
            ReplacePaneString(pane.text, text, ok);
            result = ok;
        }
        ::SelectObject(dc.GetSafeHdc(), oldFont);
    }
    // Runs after a failed load too, so the panes set up so far still get their rectangles.
    RecalcPlacement();
    return result;
}

int CLxStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (Panes()[i].id == id)
            return i;
    }
    return -1;
}

// Returns 0 both for a missing pane and for a pane whose id is 0.
UINT CLxStatusBar::GetItemID(int index) const
{
    const LxStatusBarPane* pane = GetPane(index);
    return pane != nullptr ? pane->id : 0;
}

void CLxStatusBar::GetItemRect(int index, LPRECT rect) const
{
    const LxStatusBarPane* pane = GetPane(index);
    *rect = pane != nullptr ? pane->rect : CRect(0, 0, 0, 0);
}

UINT CLxStatusBar::GetPaneStyle(int index) const
{
    const LxStatusBarPane* pane = GetPane(index);
    return pane != nullptr ? pane->style : 0;
}

void CLxStatusBar::SetPaneStyle(int index, UINT style)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->style == style)
        return;
    pane->style = style;
    if (GetSafeHwnd() != nullptr) {
        // Takes the whole rectangle, not just the content, because the style also decides whether
        // the pane has borders. The layout is not recomputed here.
        InvalidateRect(&pane->rect, FALSE);
        UpdateWindow();
    }
}

CString CLxStatusBar::GetPaneText(int index) const
{
    const LxStatusBarPane* pane = GetPane(index);
    return pane != nullptr && pane->text != nullptr ? CString(pane->text) : CString();
}

BOOL CLxStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return FALSE;
    BOOL ok = TRUE;
    // Nothing is repainted when the text stays the same. That case returns TRUE, and FALSE is left
    // for a missing pane or a lack of memory.
    if (!ReplacePaneString(pane->text, text, ok))
        return ok;
    if (update)
        InvalidatePaneContent(PaneIndexOf(pane));
    return TRUE;
}

void CLxStatusBar::SetPaneWidth(int index, int width)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->textWidth == width)
        return;
    pane->textWidth = width;
    RecalcPlacement();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CLxStatusBar::SetPaneTextColor(int index, COLORREF color, BOOL update)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->textColor == color)
        return;
    pane->textColor = color;
    if (update)
        InvalidatePaneContent(PaneIndexOf(pane));
}

// Copies the images one by one into a new list owned by the pane; the source stays with the
// caller. The pane's former list must have been released already, since its handle is overwritten.
BOOL CLxStatusBar::TakeImages(LxStatusBarPane& pane, HIMAGELIST source, BOOL alpha)
{
    int cx = 0;
    int cy = 0;
    const int count = ImageList_GetImageCount(source);
    if (count <= 0 || !ImageList_GetIconSize(source, &cx, &cy))
        return FALSE;
    const UINT flags = alpha ? ILC_COLOR32 : (ILC_COLORDDB | ILC_MASK);
    pane.icons = ImageList_Create(cx, cy, flags, count, 0);
    if (pane.icons == nullptr)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        // Each call creates a new icon, which must be destroyed once the list has its own copy. An
        // image that yields none is skipped, so the copy can hold fewer images than the source.
        HICON icon = ImageList_GetIcon(source, i, ILD_NORMAL);
        if (icon == nullptr)
            continue;
        ImageList_AddIcon(pane.icons, icon);
        ::DestroyIcon(icon);
    }
    pane.iconWidth = cx;
    pane.iconHeight = cy;
    return TRUE;
}

void CLxStatusBar::SetPaneIcon(int index, HICON icon, BOOL update, BOOL alpha)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return;
    // An empty animation frees the former images and stops their timer; the repaint waits until
    // the new icon is in place.
    SetPaneAnimation(PaneIndexOf(pane), nullptr, 0, FALSE, alpha);
    ICONINFO info = {};
    if (icon != nullptr && ::GetIconInfo(icon, &info)) {
        // GetIconInfo hands over copies of both bitmaps.
        CBitmap color, mask;
        color.Attach(info.hbmColor);
        mask.Attach(info.hbmMask);
        BITMAP bitmap = {};
        ::GetObject(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        const int cx = bitmap.bmWidth;
        // An icon without a colour bitmap stacks its two masks in one bitmap of double height, so
        // a 32 by 64 mask means a 32 by 32 icon.
        const int cy = info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2;
        pane->icons = ImageList_Create(cx, cy, alpha ? ILC_COLOR32 : (ILC_COLORDDB | ILC_MASK), 1, 0);
        if (pane->icons != nullptr && ImageList_AddIcon(pane->icons, icon) >= 0) {
            pane->iconWidth = cx;
            pane->iconHeight = cy;
        } else {
            ReleasePaneIcons(*pane);
        }
        RecalcPlacement();
    }
    if (update)
        InvalidatePaneContent(PaneIndexOf(pane));
}

void CLxStatusBar::SetPaneAnimation(int index, HIMAGELIST list, UINT elapse, BOOL update, BOOL alpha)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return;
    ReleasePaneIcons(*pane);
    if (list != nullptr && ImageList_GetImageCount(list) > 0) {
        if (TakeImages(*pane, list, alpha)) {
            // Counted from the pane's own list, as TakeImages may have skipped images of the
            // source.
            pane->frameCount = ImageList_GetImageCount(pane->icons);
            RecalcPlacement();
            if (update)
                InvalidatePaneContent(PaneIndexOf(pane));
            // The pane's id doubles as the timer id, so animated panes need distinct ids. Without
            // a window no timer is started.
            if (GetSafeHwnd() != nullptr)
                SetTimer(pane->id, elapse, nullptr);
        }
        return;
    }
    if (update)
        InvalidatePaneContent(PaneIndexOf(pane));
}

void CLxStatusBar::EnablePaneProgressBar(int index, long total, BOOL showPercent, COLORREF color, COLORREF endColor,
                                         COLORREF textColor)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return;
    // A total of 0 or less is stored as 0, and SetPaneProgress then ignores its calls.
    pane->progressTotal = std::max(0L, total);
    pane->progressCurrent = 0;
    pane->progressPercent = showPercent;
    pane->progressColor = color;
    pane->progressEndColor = endColor;
    pane->progressTextColor = textColor;
    InvalidatePaneContent(PaneIndexOf(pane));
}

void CLxStatusBar::SetPaneProgress(int index, long current, BOOL update)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || pane->progressTotal <= 0)
        return;
    // The done part never runs outside the pane.
    current = std::clamp(current, 0L, pane->progressTotal);
    // Compared after clamping: with a total of 100, both 130 and 150 become 100, and the second
    // call repaints nothing.
    if (pane->progressCurrent == current)
        return;
    pane->progressCurrent = current;
    if (update)
        InvalidatePaneContent(PaneIndexOf(pane));
}

long CLxStatusBar::GetPaneProgress(int index) const
{
    const LxStatusBarPane* pane = GetPane(index);
    return pane != nullptr ? pane->progressCurrent : 0;
}

CString CLxStatusBar::GetTipText(int index) const
{
    const LxStatusBarPane* pane = GetPane(index);
    return pane != nullptr && pane->tooltip != nullptr ? CString(pane->tooltip) : CString();
}

void CLxStatusBar::SetTipText(int index, LPCTSTR text)
{
    LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr)
        return;
    BOOL ok = TRUE;
    // Leaves on an unchanged text as well as on a lack of memory; in both cases the former tooltip
    // stays.
    if (!ReplacePaneString(pane->tooltip, text, ok))
        return;
    m_barStyle |= kStatusBarTooltips;
    SyncToolTips();
}

CRect CLxStatusBar::PaneContentRect(const LxStatusBarPane& pane) const
{
    CRect rect(pane.rect);
    // Without borders the content reaches one pixel above the pane; otherwise one pixel on each
    // side is left to the border.
    if (pane.style & kStatusPaneNoBorders)
        rect.top--;
    else
        rect.DeflateRect(1, 1);
    return rect;
}

void CLxStatusBar::InvalidatePaneContent(int index)
{
    const LxStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect = PaneContentRect(*pane);
    InvalidateRect(rect, FALSE);
    // Paints at once instead of waiting for the message loop, so progress stays visible while the
    // caller is busy.
    UpdateWindow();
}

LxStatusBarPane* CLxStatusBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // Panes that found no room have an empty rectangle and cannot match, nor can a point in
        // the gap between two panes.
        if (::PtInRect(&Panes()[i].rect, point))
            return &Panes()[i];
    }
    return nullptr;
}

HFONT CLxStatusBar::GetCurrentFont() const
{
    return m_statusFont != nullptr ? m_statusFont : static_cast<HFONT>(g_globalUiData.regularFont.GetSafeHandle());
}

int CLxStatusBar::GripWidth(const CRect& inside) const
{
    if (GetSafeHwnd() == nullptr || !(GetStyle() & kStatusBarSizeGrip))
        return 0;
    CFrameWnd* frame = GetParentFrame();
    // A maximized frame, or one without a sizing border, cannot be resized by dragging, so no room
    // is kept for a grip.
    if (frame == nullptr || frame->IsZoomed() || !(frame->GetStyle() & WS_THICKFRAME))
        return 0;
    const int height = inside.Height();
    const int grip = ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    // The grip is at most as wide as the bar is high: a width of 18 stays 18 in a height of 20 but
    // becomes 16 in a height of 16.
    return grip < height ? grip : height;
}

// Works in two passes: the first finds the width left over, the second places the panes from left
// to right and gives that surplus to the first stretching pane. Does nothing without a window, so
// widths set earlier take effect at a later call.
void CLxStatusBar::RecalcPlacement()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect inside;
    GetClientRect(inside);
    DeflateRectByBorders(inside, TRUE);
    m_gripWidth = GripWidth(inside);
    inside.right -= m_gripWidth;
    const int limit = m_gripWidth > 0 ? inside.right : inside.right + m_rightBorder + 1;
    // One gap is added because the loop subtracts a gap for every pane, though none follows the
    // last. From 4 to 604, with text widths of 200 and 100, 602 - 206 - 106 leaves 290.
    int extra = inside.right + kStatusPaneGap - inside.left;
    for (int i = 0; i < GetCount(); ++i) {
        const LxStatusBarPane& pane = Panes()[i];
        extra -= pane.textWidth + pane.iconWidth + kStatusPaneGap + 4;
        if (pane.textWidth > 0 && pane.iconWidth > 0)
            extra -= 4;
    }
    int x = inside.left;
    for (int i = 0; i < GetCount(); ++i) {
        LxStatusBarPane& pane = Panes()[i];
        const CRect old(pane.rect);
        if (x < limit) {
            int width = pane.textWidth + pane.iconWidth;
            if (pane.textWidth > 0 && pane.iconWidth > 0)
                width += 4;
            if ((pane.style & kStatusPaneStretch) && extra > 0) {
                width += extra;
                // Clearing the surplus keeps further stretching panes at their own width. In the
                // example above the first pane spans 4 to 498 and the second 500 to 604. A
                // negative surplus shrinks no pane; the limit cuts off those on the right.
                extra = 0;
            }
            pane.rect = CRect(x, inside.top, std::min(x + width + 4, limit), inside.bottom);
            x = pane.rect.right + kStatusPaneGap;
        } else {
            pane.rect = CRect(0, 0, 0, 0);
        }
        if (old != CRect(pane.rect))
            OnPaneLayoutHook(i, old);
    }
    if (m_gripWidth > 0)
        m_gripRect.SetRect(inside.right, inside.top,
                           inside.right + std::min(m_gripWidth, inside.Height() + m_topBorder), inside.bottom);
    else
        m_gripRect.SetRectEmpty();
    // Comes last because the tooltips have to follow the new rectangles.
    SyncToolTips();
}

CSize CLxStatusBar::CalcStretchSize(BOOL, BOOL)
{
    int height = 0;
    {
        CClientDC dc(nullptr);
        HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
        TEXTMETRIC metrics = {};
        ::GetTextMetrics(dc.GetSafeHdc(), &metrics);
        ::SelectObject(dc.GetSafeHdc(), oldFont);
        height = metrics.tmHeight;
    }
    for (int i = 0; i < GetCount(); ++i)
        height = std::max(height, Panes()[i].iconHeight);
    // The huge width asks for all the room there is. For the height, a font of 15 and an icon of
    // 16 with borders of 2 and 0 give 16 + 2 + 0 + 4 = 22.
    return CSize(32767, height + m_topBorder + m_bottomBorder + 4);
}

void CLxStatusCmdUI::Enable(BOOL on)
{
    // Tells the command update that a handler has set the state, so the pane is not disabled
    // automatically for want of one.
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<CLxStatusBar*>(m_pOther);
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? (style & ~kStatusPaneDisabled) : (style | kStatusPaneDisabled));
}

// A pane has no check mark, so any nonzero value shows as the pop-out style instead.
void CLxStatusCmdUI::SetCheck(int check)
{
    auto* bar = static_cast<CLxStatusBar*>(m_pOther);
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? (style | kStatusPanePopout) : (style & ~kStatusPanePopout));
}

void CLxStatusCmdUI::SetText(LPCTSTR text)
{
    // Repeated updates with the same text are cheap, since SetPaneText repaints only after a
    // change.
    static_cast<CLxStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text, TRUE);
}
