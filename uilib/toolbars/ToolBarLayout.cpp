// CLxToolBar layout: sizes, row breaks, button rectangles and the re-layout after a change.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "framework/FrameWnd.h"
#include "framework/MiniFrame.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <vector>

namespace {

// Measures, wraps and places the buttons of a toolbar. A wrapping pass stores row breaks as m_wrap
// flags on the buttons, a measuring pass turns those flags into a size, and a placing pass gives
// buttons their rectangles and hands the ones that do not fit to the customise button. The passes
// share m_labelRowHeight and m_labelsRaiseRows, so the label height has to be computed before row
// heights are read. After a change, AdjustLayout refreshes the label flags, resizes the bar or its
// rebar band, and then places the buttons. Window messages lead back into the same passes.
constexpr int kRowGap = 5;
// Stands for an unbounded length, both as an input to wrapping and as a stretched result.
// AdjustDockedSize recognises it in a result and puts the parent's client extent in its place.
constexpr int kNoLimit = 32767;

CSize ScaledSize(CSize size, double scale)
{
    // Adding 0.5 before the truncating cast rounds positive sizes to the nearest pixel: 22 scaled
    // by 1.25 is 27.5, which becomes 28.
    return CSize(static_cast<int>(size.cx * scale + 0.5), static_cast<int>(size.cy * scale + 0.5));
}

// Classes of higher areas are known by name only.
BOOL IsKindOfNamed(const CObject* object, const char* name)
{
    // The lookup gives null when no class of that name is registered; the answer is then FALSE, as
    // it is for a null object.
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    return object != nullptr && runtimeClass != nullptr && object->IsKindOf(runtimeClass);
}

BOOL IsSeparator(const CLxToolbarButton& button)
{
    return (button.m_nStyle & kButtonSeparator) != 0;
}

} // namespace

// The large sizes need no test of LargeIcons here, because SetLargeIcons sets them equal to the
// normal ones when large icons are off.
CSize CLxToolBar::GetButtonSize() const
{
    CSize size;
    if (m_locked)
        size = m_largeIconsAllowed ? m_lockedLargeButtonSize : m_lockedButtonSize;
    else
        size = m_largeIconsAllowed ? LargeButtonSize : ButtonSize;
    if (AllowsExtraButtonSize())
        size += CLxVisualManager::GetInstance()->GetButtonExtraSize();
    return size;
}

// A menu-mode bar that uses toolbar sizes returns before the large-icon choice, so its images stay
// at normal size even where large icons are allowed.
CSize CLxToolBar::GetImageSize() const
{
    if (IsMenuMode() && m_menuUsesToolbarSizes)
        return m_locked ? m_lockedImageSize : ImageSize;
    if (m_locked)
        return m_largeIconsAllowed ? m_lockedLargeImageSize : m_lockedImageSize;
    return m_largeIconsAllowed ? LargeImageSize : ImageSize;
}

// The label height is valid only together with m_labelsRaiseRows: ComputeMaxButtonHeight sets the
// flag and its caller stores the returned height. Without raised rows the height is at least that
// of the text in the bar's orientation.
int CLxToolBar::GetRowHeight() const
{
    if (m_labelsRaiseRows)
        return m_labelRowHeight;
    int height;
    if (IsMenuMode())
        height = (MenuButtonSize.cy > 0 && !m_menuUsesToolbarSizes) ? MenuButtonSize.cy : ButtonSize.cy;
    else
        height = GetButtonSize().cy;
    const GlobalUiData& g = g_globalUiData;
    return std::max(height, IsHorizontal() ? g.textHeight : g.verticalTextHeight);
}

// The menu width counts only when it is positive and the menu does not follow toolbar sizes;
// otherwise the plain ButtonSize is used, without the large or locked variants.
int CLxToolBar::GetColumnWidth() const
{
    if (IsMenuMode())
        return (MenuButtonSize.cx > 0 && !m_menuUsesToolbarSizes) ? MenuButtonSize.cx : ButtonSize.cx;
    return GetButtonSize().cx;
}

// Such buttons stay in m_buttons. The layout passes each skip them or give them an empty
// rectangle, so they take no room.
BOOL CLxToolBar::IsNonPermitted(const CLxToolbarButton& button) const
{
    return KeepNonPermittedButtons && NonPermittedCommands.Find(button.m_nID) != nullptr;
}

// The next argument is the position after the button, as left by GetNext, so null means that the
// button is the last in the list.
BOOL CLxToolBar::IsTrailingCustomizeButton(const CLxToolbarButton* button, POSITION next) const
{
    return next == nullptr && button != nullptr && button == m_customizeButton;
}

// The previous font is not returned, so callers bracket this with SaveDC and RestoreDC to keep the
// bar's font from staying selected in the DC.
void CLxToolBar::SelectLayoutFont(CDC& dc, BOOL horizontal)
{
    if (horizontal)
        SelectBarFont(&dc);
    else
        dc.SelectObject(&g_globalUiData.verticalFont);
}

int CLxToolBar::BordersAlong(BOOL horizontal, BOOL height) const
{
    // Deflating an empty rectangle makes its extents negative by the sum of the two opposite
    // borders. With borders of 2 and 3 the rectangle runs from 2 to -3, its width is -5, and 5 is
    // returned.
    CRect rect(0, 0, 0, 0);
    DeflateRectByBorders(rect, horizontal);
    return height ? -rect.Height() : -rect.Width();
}

// Measures the labelled buttons and decides whether they need taller rows. The caller must store
// the result in m_labelRowHeight, since GetRowHeight reads that field as soon as the flag is set.
int CLxToolBar::ComputeMaxButtonHeight()
{
    // Cleared before the early return, so that the 0 returned for a vertical or unlabelled bar is
    // never taken as a row height.
    m_labelsRaiseRows = FALSE;
    if (!m_textLabels || !IsHorizontal())
        return 0;
    CClientDC dc(this);
    CGdiObject* oldFont = SelectBarFont(&dc);
    const CSize buttonSize = GetButtonSize();
    int tallest = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (!button->m_textLabel || IsNonPermitted(*button))
            continue;
        // Loads the text before measuring, since an empty label would give a height that does not
        // include it.
        if (button->m_strText.IsEmpty())
            LoadDefaultButtonText(*button);
        tallest = std::max<int>(tallest, button->ComputeSize(&dc, buttonSize, TRUE).cy);
    }
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    // Rows grow only when a label is taller than the normal button: with buttons 22 high, a
    // tallest label of 38 raises the rows to 38, while one of 20 leaves them alone.
    m_labelsRaiseRows = buttonSize.cy < tallest;
    return tallest;
}

// Measures the layout from the current m_wrap flags without moving a button, so the wanted
// wrapping has to be done first. The result excludes the bar's borders; an empty bar measures as
// one button.
CSize CLxToolBar::CalcDynamicSize(BOOL vertical)
{
    if (m_buttons.IsEmpty())
        return GetButtonSize();
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    SelectLayoutFont(dc, !vertical);
    const int h = GetRowHeight();
    const int w = GetColumnWidth();
    // Starts one pixel in along the bar, as AdjustLocations does, so that the measured and the
    // placed extents agree.
    const CPoint start = vertical ? CPoint(0, 1) : CPoint(1, 0);
    CPoint cursor = start;
    CSize total(w, h);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        // A floating bar does not show its customise button, so the button must not widen the
        // measured size.
        if (IsTrailingCustomizeButton(button, pos) && IsFloating())
            break;
        if (IsNonPermitted(*button))
            continue;
        // With raised rows the button is offered its normal height, and the row height is imposed
        // on the result afterwards.
        const CSize defaultSize(w, m_labelsRaiseRows ? GetButtonSize().cy : h);
        CSize size = button->ComputeSize(&dc, defaultSize, !vertical);
        if (m_labelsRaiseRows)
            size.cy = m_labelRowHeight;
        if (vertical) {
            total.cx = std::max<int>(total.cx, cursor.x + size.cx);
            total.cy = std::max<int>(total.cy, cursor.y + size.cy);
            cursor.x = start.x;
            cursor.y += size.cy;
            continue;
        }
        // A separator at the start or end of a row takes no room, but its m_wrap flag still starts
        // a new row below.
        if (IsSeparator(*button) && (cursor.x == start.x || button->m_wrap))
            size = CSize(0, 0);
        total.cx = std::max<int>(total.cx, cursor.x + size.cx);
        total.cy = std::max<int>(total.cy, cursor.y + size.cy);
        cursor.x += size.cx;
        if (button->m_wrap) {
            cursor.x = start.x;
            // Rows are one row height plus the gap apart: with rows 22 high, the second starts at
            // 27 and a two-row bar measures 49.
            cursor.y += h + kRowGap;
        }
    }
    dc.RestoreDC(saved);
    return total;
}

// Rewrites m_wrap for the given width and returns the number of rows. A negative column width or
// row height asks for the bar's own. With 23-pixel buttons and a width of 50, the third would end
// at 69, so the second gets the flag and a new row starts. A caller that passes a DC must already
// have selected the layout font in it.
int CLxToolBar::WrapButtons(int width, int height, CDC* pDC, int columnWidth, int rowHeight)
{
    CClientDC ownDc(this);
    int saved = 0;
    const BOOL horizontal = IsHorizontal();
    if (pDC == nullptr) {
        pDC = &ownDc;
        saved = pDC->SaveDC();
        SelectLayoutFont(*pDC, horizontal);
    }
    if (columnWidth < 0)
        columnWidth = GetColumnWidth();
    if (rowHeight < 0)
        rowHeight = GetRowHeight();
    const CSize cell(columnWidth, rowHeight);
    // A docked horizontal bar keeps room for the customise button, so the other buttons wrap
    // before they reach it.
    if (m_customizeButton != nullptr && horizontal && !IsFloating())
        width -= m_customizeButton->ComputeSize(pDC, cell, horizontal).cx;
    CRect client;
    GetClientRect(client);
    // Only a docked bar is bound by the height: once another row would pass it, buttons stay on
    // the current row even if they overrun the width.
    const int limit = IsFloating() ? kNoLimit : height;
    int x = 0;
    int y = client.top;
    int rows = 0;
    CLxToolbarButton* previous = nullptr;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        // Clears the break left by an earlier pass before any button is skipped, so skipped
        // buttons and the customise button carry none.
        button->m_wrap = FALSE;
        if (IsTrailingCustomizeButton(button, pos))
            break;
        if (!button->m_visible || IsNonPermitted(*button))
            continue;
        CSize size = button->ComputeSize(pDC, cell, horizontal);
        if (IsSeparator(*button) && x == 0)
            size = CSize(0, 0);
        // The break goes on the button before the one that overflows. The first counted button
        // therefore never wraps, and even a width of 0 gives at least one row. A separator may
        // overrun the width but does not start a row itself.
        if (x + size.cx > width && !IsSeparator(*button) && previous != nullptr && y + size.cy < limit) {
            previous->m_wrap = TRUE;
            x = 0;
            y += size.cy + kRowGap;
            ++rows;
        }
        x += size.cx;
        previous = button;
    }
    // The saved state is nonzero only for the local DC; a caller's DC is left as it was passed in.
    if (saved != 0)
        pDC->RestoreDC(saved);
    return rows + 1;
}

// Chooses row breaks for a wanted height or a wanted width. Both searches run WrapButtons
// repeatedly, and since each run overwrites the flags, the last call decides the layout that
// stays.
void CLxToolBar::SizeToolBar(int length, BOOL wrapToHeight)
{
    if (m_buttons.IsEmpty())
        return;
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    SelectLayoutFont(dc, IsHorizontal());
    if (wrapToHeight) {
        // Starts from a single row. If that is already as high as the wanted height, there is
        // nothing to gain from more rows.
        WrapButtons(kNoLimit, kNoLimit, &dc);
        CSize size = CalcDynamicSize(FALSE);
        if (size.cy < length) {
            const int step = std::max<int>(1, GetButtonSize().cx);
            // Widens by one button at a time until the height fits. Six buttons of 23 by 22 and a
            // height of 50 give heights of 157, 157, 76 and 49 at widths 0, 23, 46 and 69, so the
            // search stops at two rows. The step of at least 1 ensures that the width limit ends
            // the loop.
            for (int width = 0;; width += step) {
                WrapButtons(width, kNoLimit, &dc);
                size = CalcDynamicSize(FALSE);
                if (size.cy <= length || width >= kNoLimit)
                    break;
            }
        }
        WrapButtons(size.cx, kNoLimit, &dc);
    } else {
        const int rowsAtZero = WrapButtons(0, kNoLimit, &dc);
        const int rowsAtLength = WrapButtons(length, kNoLimit, &dc);
        // Looks for the narrowest width that keeps the row count reached at the full length, which
        // trims empty space at the right. If a width of 0 gives the same count, no search is
        // needed.
        if (rowsAtZero != rowsAtLength) {
            int lo = 0;
            int hi = length;
            // Binary search in which hi always gives the wanted row count and lo does not. For six
            // 23-pixel buttons and a length of 120, two rows are wanted; 68 still gives three, so
            // the search ends with hi at 69.
            for (;;) {
                const int mid = (lo + hi) / 2;
                if (WrapButtons(mid, kNoLimit, &dc) == rowsAtLength) {
                    hi = mid;
                } else if (lo == mid) {
                    // The last probe used lo, which has too many rows, so the flags must be
                    // rebuilt at hi.
                    WrapButtons(hi, kNoLimit, &dc);
                    break;
                } else {
                    lo = mid;
                }
            }
        }
        WrapButtons(CalcDynamicSize(FALSE).cx, kNoLimit, &dc);
    }
    dc.RestoreDC(saved);
}

void CLxToolBar::SetCustomizeNothingToShow(BOOL on)
{
    CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_customizeButton);
    if (chevron != nullptr)
        chevron->SetNothingToShow(on);
}

// Wraps the bar as the mode bits and length ask, then returns its size with borders. The
// row-height state is refreshed first because wrapping and measuring both read it.
CSize CLxToolBar::CalcLayout(DWORD mode, int length)
{
    SetCustomizeNothingToShow(FALSE);
    m_labelRowHeight = ComputeMaxButtonHeight();
    const BOOL horizontalMode = (mode & 0x02) != 0;
    // With this style bit set, wrapping is skipped and the bar is measured with the row breaks it
    // already has.
    if (!(m_barStyle & 0x2)) {
        BOOL wrapToHeight = FALSE;
        // The cases run in order of precedence: the remembered width, one unbounded row, the
        // narrowest wrap, an explicit length, and last a default when length is -1. Only the
        // explicit length has borders taken off, because the remembered width is stored without
        // them.
        if ((m_barStyle & 0x4) && (mode & 0x04)) {
            length = GetMRUWidth();
        } else if (mode & 0x08) {
            length = kNoLimit;
        } else if (mode & 0x10) {
            length = 0;
        } else if (length != -1) {
            wrapToHeight = (mode & 0x20) != 0;
            length -= BordersAlong(horizontalMode, wrapToHeight);
        } else if ((m_barStyle & 0x4) && IsFloating()) {
            length = GetMRUWidth();
        } else {
            length = horizontalMode ? kNoLimit : 0;
        }
        SizeToolBar(length, wrapToHeight);
    }
    CSize size = CalcDynamicSize(!horizontalMode);
    const CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_customizeButton);
    // The customise button was measured with its flag cleared. When it has neither a customise
    // command nor hidden buttons, the flag is set and the size is measured again.
    if (chevron != nullptr && chevron->GetCustomizeId() < 1 && !chevron->HasHiddenButtons()) {
        SetCustomizeNothingToShow(TRUE);
        size = CalcDynamicSize(!horizontalMode);
    }
    // Stored before the borders are added, so that the width can be fed straight back into
    // SizeToolBar later.
    if ((mode & 0x40) && (m_barStyle & 0x4) && IsFloating() && horizontalMode)
        SetMRUWidth(size.cx);
    size.cx += BordersAlong(horizontalMode, FALSE);
    size.cy += BordersAlong(horizontalMode, TRUE);
    // Stretching raises the extent along the bar to at least kNoLimit; the caller has to replace
    // that with a real length.
    if (mode & 0x01) {
        if (horizontalMode)
            size.cx = std::max<int>(size.cx, kNoLimit);
        else
            size.cy = std::max<int>(size.cy, kNoLimit);
    }
    RebuildAccessKeys();
    return size;
}

// Wraps and measures in the bar's present orientation, without borders. Outside a dock bar the
// result along the bar also becomes the remembered width.
CSize CLxToolBar::CalcBarSize(int length, BOOL wrapToHeight)
{
    m_labelRowHeight = ComputeMaxButtonHeight();
    SetCustomizeNothingToShow(FALSE);
    SizeToolBar(length, wrapToHeight);
    const BOOL horizontal = IsHorizontal();
    const CSize size = CalcDynamicSize(!horizontal);
    if (GetParentDockBar() == nullptr)
        SetMRUWidth(horizontal ? size.cx : size.cy);
    return size;
}

CSize CLxToolBar::CalcStretchSize(BOOL stretch, BOOL horizontal)
{
    // The length of -1 leaves the choice to CalcLayout: the remembered width for a floating bar
    // with the 0x4 style bit, otherwise one row when horizontal or the narrowest wrap when
    // vertical.
    return CalcLayout((stretch ? 0x01 : 0) | (horizontal ? 0x02 : 0), -1);
}

// Calls the button's handlers only for what changed, so a repeated layout with the same result
// notifies no button.
void CLxToolBar::PlaceButton(CLxToolbarButton& button, const CRect& rect, BOOL shown)
{
    const BOOL hidden = !shown;
    if (button.m_hidden != hidden) {
        button.m_hidden = hidden;
        button.OnShow(shown);
    }
    if (button.m_rect != rect) {
        button.SetRect(rect);
        button.OnPositionChanged();
    }
}

void CLxToolBar::CenterRow(POSITION rowEnd, int shift)
{
    // Walks back from the row's last button to the previous row end.
    POSITION pos = rowEnd;
    // The row's last button usually carries m_wrap itself; without this flag the walk would stop
    // there at once and move nothing.
    BOOL first = TRUE;
    while (pos != nullptr) {
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetPrev(pos));
        if (!first && button->m_wrap)
            break;
        first = FALSE;
        CRect rect = button->m_rect;
        rect.OffsetRect(shift, 0);
        button->SetRect(rect);
        button->OnPositionChanged();
    }
}

// Places the buttons from the stored row breaks and collects those that do not fit for the
// customise button's menu. It does not wrap, so m_wrap and the label height must already be up to
// date.
void CLxToolBar::AdjustLocations()
{
    if (m_buttons.IsEmpty() || GetSafeHwnd() == nullptr)
        return;
    const BOOL horizontal = IsHorizontal();
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    SelectLayoutFont(dc, horizontal);
    CRect client;
    GetClientRect(client);
    const int start = (horizontal ? client.left : client.top) + 1;
    int cursor = start;
    int rowTop = client.top;
    int rowWidth = 0;
    const int w = GetColumnWidth();
    const int h = GetRowHeight();
    // A floating bar and customise mode reserve no room, so no button is moved to the hidden list
    // there.
    const BOOL reserve = m_customizeButton != nullptr && !IsFloating() && !CustomizeModeActive;
    CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_customizeButton);
    const BOOL customizeInRebar = IsInRebar() && CustomizeModeActive;
    CSize customizeSize(0, 0);
    if (m_customizeButton != nullptr && !IsFloating() && !customizeInRebar) {
        // Measured with the nothing-to-show flag cleared; the flag the bar's layout set stays for later measures.
        BOOL nothingToShow = FALSE;
        if (chevron != nullptr) {
            // The list is rebuilt by the loop below; leftovers from the last pass would show up
            // twice or after they fit again.
            chevron->GetHiddenButtons().RemoveAll();
            nothingToShow = chevron->IsNothingToShow();
            chevron->SetNothingToShow(FALSE);
        }
        customizeSize = m_customizeButton->ComputeSize(&dc, horizontal ? CSize(w, client.Height())
                                                                       : CSize(client.Width(), h), horizontal);
        if (chevron != nullptr)
            chevron->SetNothingToShow(nothingToShow);
    }
    BOOL previousShownSeparator = FALSE;
    BOOL anyShown = FALSE;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button == m_customizeButton)
            continue;
        CSize size = button->ComputeSize(&dc, CSize(w, h), horizontal);
        if (button->m_textLabel && horizontal)
            size.cy = h;
        BOOL shown = button->m_visible;
        // On a vertical bar each button has its own line, so only the top counts as a start: a
        // separator is dropped there until some button has been shown.
        const BOOL atRowStart = horizontal ? cursor == start : !anyShown;
        if ((IsSeparator(*button) && (atRowStart || previousShownSeparator)) || IsNonPermitted(*button)) {
            size = CSize(0, 0);
            shown = FALSE;
        }
        // Remembered so that a button that turns out not to fit can give its room back.
        const int begin = cursor;
        CRect rect;
        if (horizontal) {
            rect.SetRect(cursor, rowTop, cursor + size.cx, rowTop + size.cy);
            cursor += size.cx;
            rowWidth += size.cx;
        } else {
            rect.SetRect(client.left, cursor, client.left + size.cx, cursor + size.cy);
            cursor += size.cy;
        }
        // Only shown buttons are checked against the room: on a bar narrower than the chevron the others would put
        // hidden separators, invisible buttons and buttons of commands never shown into the chevron's menu.
        if (reserve && shown) {
            // The last button may take the chevron's room while the chevron has nothing to offer.
            const BOOL nextIsChevron = pos != nullptr && m_buttons.GetAt(pos) == m_customizeButton;
            const BOOL idle = chevron != nullptr && chevron->GetCustomizeId() < 1 && !chevron->HasHiddenButtons();
            // With a client right edge of 200 and a customise button 12 wide, a button ending at
            // 195 is hidden, unless it is the last one and the customise button is idle; then the
            // limit is 200.
            const int room = nextIsChevron && idle ? 0 : (horizontal ? customizeSize.cx : customizeSize.cy);
            if ((horizontal && rect.right > client.right - room) || (!horizontal && rect.bottom > client.bottom - room)) {
                shown = FALSE;
                rowWidth -= cursor - begin;
                // The cursor returns to where the button began, so a later, narrower button can
                // still use the space.
                cursor = begin;
                if (chevron != nullptr)
                    chevron->GetHiddenButtons().AddTail(button);
            }
        }
        PlaceButton(*button, rect, shown);
        if (shown) {
            previousShownSeparator = IsSeparator(*button);
            anyShown = TRUE;
        }
        // The customise button, always the last item, ends no row: the button before it is the row's last.
        POSITION afterNext = pos;
        const auto* next = pos != nullptr ? static_cast<CLxToolbarButton*>(m_buttons.GetNext(afterNext)) : nullptr;
        const BOOL lastItem = pos == nullptr || IsTrailingCustomizeButton(next, afterNext);
        if (horizontal && (button->m_wrap || lastItem)) {
            // Half of the space left over in the row: a right edge of 200, a start of 1 and 139
            // pixels of buttons give a shift of 30. Only a floating bar with text labels is
            // centred.
            const int shift = (client.right - rowWidth - start) / 2;
            if (IsFloating() && m_textLabels && shift > 0)
                CenterRow(current, shift);
            cursor = start;
            rowWidth = 0;
            // Uses the same row step as CalcDynamicSize, so that the last row ends within the
            // measured height.
            rowTop += h + kRowGap;
        }
    }
    if (m_customizeButton != nullptr) {
        CRect rect;
        // Worked out again because the loop may have filled the hidden list, which makes the
        // customise button necessary.
        const BOOL idle = chevron != nullptr && chevron->GetCustomizeId() < 1 && !chevron->HasHiddenButtons();
        const BOOL show = !IsFloating() && !idle && !customizeInRebar;
        if (show) {
            if (horizontal)
                rect.SetRect(client.right - customizeSize.cx, client.top, client.right - 1, client.top + customizeSize.cy);
            else
                rect.SetRect(client.left, client.bottom - customizeSize.cy - 1, client.left + customizeSize.cx,
                             client.bottom - 1);
        }
        PlaceButton(*m_customizeButton, rect, show);
    }
    dc.RestoreDC(saved);
    UpdateToolTips();
    RepaintCustomizeButton();
}

// The order matters: label flags feed the size, the size sets the client area, and the client area
// decides which buttons fit.
void CLxToolBar::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL horizontal = IsHorizontal();
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CLxToolbarButton* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        // Separators never carry labels, and a vertical bar shows none, so its rows are not raised
        // by ComputeMaxButtonHeight.
        button->m_textLabel = !IsSeparator(*button) && m_textLabels && horizontal;
    }
    if (IsInRebar())
        AdjustRebarBand();
    else
        AdjustDockedSize();
    AdjustLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// Finds the band whose child is this bar and updates its minimum and ideal sizes. Without such a
// band nothing changes.
void CLxToolBar::AdjustRebarBand()
{
    CWnd* rebar = GetParent();
    const int count = static_cast<int>(rebar->SendMessage(RB_GETBANDCOUNT));
    const int recordSize = g_globalUiData.GetRebarBandInfoSize();
    for (int band = 0; band < count; ++band) {
        // A record of the running common controls' size: older versions refuse a larger one.
        std::vector<BYTE> record(static_cast<size_t>(recordSize), 0);
        auto* info = reinterpret_cast<REBARBANDINFOW*>(record.data());
        info->cbSize = static_cast<UINT>(recordSize);
        info->fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        rebar->SendMessage(RB_GETBANDINFOW, band, reinterpret_cast<LPARAM>(info));
        if (info->hwndChild != m_hWnd)
            continue;
        m_labelRowHeight = ComputeMaxButtonHeight();
        // The horizontal layout: its height is the band's thickness and its width the band's length, which a
        // vertical rebar reads across and along its vertical bands alike.
        CSize size = CalcDynamicSize(FALSE);
        size.cx += BordersAlong(TRUE, FALSE);
        size.cy += BordersAlong(TRUE, TRUE);
        // Drops the child from the mask so that only sizes are written. The other child-size
        // fields go back with the values just read, since the same mask covers them.
        info->fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        // One button's width is the minimum, so the band can be made shorter than its ideal width,
        // which holds the whole bar.
        info->cxMinChild = static_cast<UINT>(ButtonSize.cx);
        info->cyMinChild = static_cast<UINT>(size.cy);
        info->cxIdeal = static_cast<UINT>(size.cx);
        rebar->SendMessage(RB_SETBANDINFOW, band, reinterpret_cast<LPARAM>(info));
        return;
    }
}

// Resizes the bar's window for the new layout and then updates whatever holds it: a dock row, a
// mini frame or the frame's own layout.
void CLxToolBar::AdjustDockedSize()
{
    CFrameWnd* frame = GetDockSiteFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    const BOOL horizontal = IsHorizontal();
    CSize size = CalcStretchSize(GetParentDockBar() == nullptr, horizontal);
    CWnd* parent = GetParent();
    if (parent != nullptr) {
        CRect parentClient;
        parent->GetClientRect(parentClient);
        const int limit = GetMaxStretchLength();
        // Turns the unbounded extent of a stretched bar into the parent's client width, capped by
        // the maximum stretch length if that is positive. A parent 800 wide with a limit of 600
        // gives 600.
        if (size.cx >= kNoLimit)
            size.cx = limit > 0 ? std::min<int>(parentClient.Width(), limit) : parentClient.Width();
        if (size.cy >= kNoLimit)
            size.cy = limit > 0 ? std::min<int>(parentClient.Height(), limit) : parentClient.Height();
    }
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    CRect window;
    GetWindowRect(window);
    // Only the extent across the bar is compared; outside customise mode a difference in length
    // alone does not resize the window here.
    const int thickness = horizontal ? window.Height() : window.Width();
    const int wanted = horizontal ? size.cy : size.cx;
    if (IsKindOfNamed(parent, "CLxTabWnd")) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, keep);
    } else if (CustomizeModeActive || thickness != wanted) {
        if (!CustomizeModeActive) {
            const CSize minimum = GetMinSize();
            size.cx = std::max<int>(size.cx, minimum.cx);
            size.cy = std::max<int>(size.cy, minimum.cy);
        }
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, keep);
        UpdateLayoutRect();
    }
    // The row is resized before the frame's layout is recalculated, so that the frame works with
    // the new row extent.
    if (IsVisible() && m_parentDockBar != nullptr && m_dockBarRow != nullptr) {
        if (m_dockBarRow->GetRowExtent() != wanted)
            m_parentDockBar->ResizeRow(m_dockBarRow, wanted, TRUE);
        if (CustomizeModeActive) {
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, keep);
            m_dockBarRow->OnBarResized(this);
        }
        frame->RecalcLayout();
        return;
    }
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    // The mini frame is fitted to the bar only when it is the direct parent; a bar nested deeper
    // falls through to the frame's layout.
    if (IsFloating() && miniFrame != nullptr && miniFrame == parent) {
        miniFrame->SizeToContent();
        miniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    if (!IsKindOf(RUNTIME_CLASS(CLxDropDownToolBar)))
        frame->RecalcLayout();
}

void CLxToolBar::OnAfterFloat()
{
    CLxBaseToolBar::OnAfterFloat();
    // Restores the remembered floating width and sets the row breaks before the mini frame is
    // fitted to its content.
    CalcBarSize(GetMRUWidth(), FALSE);
    // Also for a bar floated hidden, whose mini frame is not laid out when it is shown.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->SizeToContent();
    m_floating = TRUE;
}

void CLxToolBar::OnAfterDock(CLxDockBar*, LPCRECT, int)
{
    m_floating = FALSE;
    CWnd* parent = GetParent();
    if (parent == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    // RedrawWindow takes client coordinates of the window it is called on, while GetWindowRect
    // gives screen coordinates.
    parent->ScreenToClient(rect);
    parent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CLxToolBar::OnSize(UINT type, int cx, int cy)
{
    ApplyWindowRegion();
    CLxBaseToolBar::OnSize(type, cx, cy);
    if (CustomizeModeActive && !m_locked)
        OnCancelMode();
    // A new size changes which buttons fit, so they are placed again unless the bar has asked for
    // resizes to be ignored.
    if (!m_noRelayoutOnSize)
        AdjustLocations();
    if (IsFloating())
        TrimMiniFrameSystemMenu();
}

void CLxToolBar::TrimMiniFrameSystemMenu()
{
    // GetSystemMenu with FALSE returns this window's own copy of the menu, so other windows keep
    // their commands. Deleting a command that has already gone merely fails, which lets this run
    // on each resize.
    auto* miniFrame = DYNAMIC_DOWNCAST(CMiniFrameWnd, GetParentFrame());
    CMenu* menu = miniFrame != nullptr ? miniFrame->GetSystemMenu(FALSE) : nullptr;
    if (menu == nullptr)
        return;
    menu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
    menu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
    menu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
    if (!CanBeClosed())
        menu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void CLxToolBar::SetLargeIcons(BOOL on)
{
    LargeIcons = on;
    // Always scaled from the normal size, so switching on repeatedly does not enlarge the buttons
    // further.
    LargeButtonSize = on ? ScaledSize(ButtonSize, LargeIconScale) : ButtonSize;
    LargeImageSize = on ? ScaledSize(ImageSize, LargeIconScale) : ImageSize;
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        CLxToolBar* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->GetSafeHwnd() == nullptr)
            continue;
        BOOL changed = TRUE;
        if (bar->m_locked) {
            const CSize button = on ? ScaledSize(bar->m_lockedButtonSize, LargeIconScale) : bar->m_lockedButtonSize;
            const CSize image = on ? ScaledSize(bar->m_lockedImageSize, LargeIconScale) : bar->m_lockedImageSize;
            // A locked bar keeps its own sizes and is laid out again only if they changed; an
            // unlocked bar uses the shared ones and is always laid out again.
            changed = button != bar->m_lockedLargeButtonSize || image != bar->m_lockedLargeImageSize;
            bar->m_lockedLargeButtonSize = button;
            bar->m_lockedLargeImageSize = image;
        }
        if (!changed)
            continue;
        bar->AdjustLayout();
        bar->OnLargeIconsChanged();
        CWnd* parent = bar->GetParent();
        // The control bar around a locked toolbar must follow the toolbar's new size, so it is
        // laid out after the toolbar.
        if (bar->m_locked && parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxBaseControlBar)))
            static_cast<CLxBaseControlBar*>(parent)->AdjustLayout();
    }
}

BOOL CLxToolBar::IsInRebar() const
{
    const CRuntimeClass* rebar = CRuntimeClass::FromName("CLxReBar");
    const CWnd* parent = GetParent();
    return rebar != nullptr && parent != nullptr && parent->IsKindOf(rebar);
}

void CLxToolBar::OnWindowPosChanging(WINDOWPOS* position)
{
    CLxBaseToolBar::OnWindowPosChanging(position);
    // The band update moves the bar again: one re-layout at a time.
    if (IsInRebar() && !m_adjustingInRebar) {
        m_adjustingInRebar = TRUE;
        AdjustLayout();
        m_adjustingInRebar = FALSE;
    }
}

void CLxToolBar::OnWindowPosChanged(WINDOWPOS* position)
{
    // Compared before m_lastSize is overwritten, since afterwards growth could no longer be seen.
    const BOOL grown = position->cx > m_lastSize.cx || position->cy > m_lastSize.cy;
    // A move without a size change carries no size: the bar neither grew nor takes one.
    if (!(position->flags & SWP_NOSIZE))
        m_lastSize = CSize(position->cx, position->cy);
    CLxBaseToolBar::OnWindowPosChanged(position);
    // Shrinking alone does not force a full repaint; inside a rebar one follows any position
    // change.
    if ((grown && !(position->flags & SWP_NOSIZE)) || IsInRebar())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    RepaintCustomizeButton();
}
