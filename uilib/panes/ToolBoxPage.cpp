// CLxToolBoxPage: layout of its tools in a grid or in rows, painting, selection, hot tracking, filtering,
// scrolling by rows and the required height; CLxToolBoxButton: one tool and its drawing.
#include "framework/Pch.h"
#include "uilib/panes/ToolBoxPage.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/panes/ToolBox.h"
#include "uilib/panes/ToolBoxEx.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

// Lays out tools as cells, and lets the rectangle stored in each button drive painting, hit
// testing and tooltips; an empty rectangle means that the tool is not on screen. A page can scroll
// in two ways: by whole rows under a CLxToolBox, or by pixels set from a CLxToolBoxEx. Mouse input
// passes through HitTest to the hot or selected index, and SelectTool then reports to whichever
// owner pointer is set. Changes to tools or filter marks show up in the rectangles only after
// RecalcLayout has run.
IMPLEMENT_DYNCREATE(CLxToolBoxPage, CLxControlBar)

namespace {

constexpr int kToolBoxGridMode = 1;
constexpr int kToolBoxMargin = 4;

} // namespace

CLxToolBoxButton::CLxToolBoxButton(CLxToolBoxPage* owner, LPCTSTR text, int image)
    : page(owner), label(text != nullptr ? text : L""), imageIndex(image)
{
}

// Expects the filter in upper case already, as only the label is converted here. Sets the mark
// alone; the rectangle changes with the next layout.
BOOL CLxToolBoxButton::ApplyFilter(const CString& filter)
{
    CString upper = label;
    upper.MakeUpper();
    isVisible = filter.IsEmpty() || upper.Find(filter) >= 0;
    return isVisible;
}

void CLxToolBoxButton::Draw(CDC* pDC)
{
    // RecalcLayout empties the rectangle of a tool that is filtered out or scrolled away.
    if (rect.IsRectEmpty() || page == nullptr)
        return;
    CRect face = rect;
    face.DeflateRect(1, 1);
    // Selection wins over hot tracking when both marks are set; the frame is the same for both.
    if (isSelected) {
        pDC->FillSolidRect(face, g_globalUiData.highlightColor);
    } else if (isHot) {
        CLxDrawManager(*pDC).HighlightRect(face);
    }
    if (isSelected || isHot) {
        CLxDrawManager(*pDC).DrawRect(face, (COLORREF)-1, g_globalUiData.barShadowColor);
    }
    const CSize image = page->imageSize;
    const BOOL grid = page->layoutMode == kToolBoxGridMode;
    // A grid cell centres its image: a 16-pixel image in a 28-pixel cell starts 6 pixels in.
    const int x = grid ? rect.left + (rect.Width() - image.cx) / 2 : rect.left + kToolBoxMargin;
    const int y = rect.top + (rect.Height() - image.cy) / 2;
    // An index outside the strip leaves out the image only; in row mode the label is still drawn
    // in its usual place.
    if (imageIndex >= 0 && imageIndex < page->images.GetCount())
        page->images.Draw(pDC, x, y, imageIndex);
    if (grid)
        return;
    CRect text = rect;
    text.left = x + image.cx + kToolBoxMargin;
    const COLORREF old =
        pDC->SetTextColor(isSelected ? g_globalUiData.highlightTextColor : g_globalUiData.windowTextColor);
    pDC->DrawText(label, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(old);
}

BEGIN_MESSAGE_MAP(CLxToolBoxPage, CLxControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
END_MESSAGE_MAP()

CLxToolBoxPage::CLxToolBoxPage() = default;

// The page owns its buttons, so a pointer from AddTool or GetTool must not be used after the page
// is gone.
CLxToolBoxPage::~CLxToolBoxPage()
{
    for (CLxToolBoxButton* button : buttons)
        delete button;
    buttons.clear();
}

BOOL CLxToolBoxPage::Create(CWnd* parent, UINT id, int mode)
{
    // Set before the window exists, because size messages during creation can already run the
    // layout.
    layoutMode = mode;
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUToolBoxPage");
    if (!CreateControlBar(className, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                          parent, id, 0))
        return FALSE;
    // The window that holds the page lays it out, not the frame.
    RemoveControlBarFromDockManager(this, FALSE);
    return TRUE;
}

void CLxToolBoxPage::PostNcDestroy()
{
    // Pages must therefore be allocated with new, and nothing may touch the page after its window
    // is destroyed.
    delete this;
}

int CLxToolBoxPage::AddTool(LPCTSTR label, int image)
{
    auto* button = new CLxToolBoxButton(this, label, image);
    // Ids start at 1, so the tool at index 0 gets id 1. No layout runs here; the tool gets its
    // place at the next RecalcLayout.
    button->toolId = static_cast<UINT>(buttons.size()) + 1;
    buttons.push_back(button);
    return static_cast<int>(buttons.size()) - 1;
}

// Null for an index outside the tools, which lets MoveSelection and SetHotTool take -1 as "none".
CLxToolBoxButton* CLxToolBoxPage::GetTool(int index) const
{
    return index >= 0 && index < GetToolCount() ? buttons[static_cast<size_t>(index)] : nullptr;
}

int CLxToolBoxPage::Margin() const
{
    return g_globalUtils.ScaleByDPI(kToolBoxMargin);
}

// With a margin of 4 and a 16-pixel image, a grid row is 3 * 4 + 16 = 28 high. In row mode a text
// height of 18 gives 18 + 4 = 22.
int CLxToolBoxPage::RowHeight() const
{
    const int m = Margin();
    if (layoutMode == kToolBoxGridMode)
        return 3 * m + imageSize.cy;
    return std::max<int>(g_globalUiData.textHeight, imageSize.cy) + m;
}

int CLxToolBoxPage::CellWidth(const CRect& area) const
{
    return layoutMode == kToolBoxGridMode ? 3 * Margin() + imageSize.cx : area.Width();
}

// Places the visible tools from left to right and top to bottom, and counts in rowsBelow the row
// ends that fall at or under the bottom edge.
void CLxToolBoxPage::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int m = Margin();
    CRect area;
    GetClientRect(area);
    if (layoutMode == kToolBoxGridMode)
        area.DeflateRect(m, 0);
    rowsBelow = 0;
    const int w = CellWidth(area);
    const int h = RowHeight();
    int x = area.left;
    // A pixel offset takes precedence over firstRow, so the two ways of scrolling do not add up.
    int y = area.top + m - (scrollPixels > 0 ? scrollPixels : firstRow * h);
    for (CLxToolBoxButton* button : buttons) {
        const CRect cell(x, y, x + w, y + h);
        // Under pixel scrolling a tool cut off at the top stays until its bottom edge has passed,
        // while scrolling by rows keeps it only if its top is inside.
        const int edge = scrollPixels > 0 ? cell.bottom : cell.top;
        if (button->isVisible && edge >= area.top && y < area.bottom)
            button->rect = cell;
        else
            button->rect.SetRectEmpty();
        UpdateToolTipRect(*button);
        // A filtered-out tool does not advance the position, so the next visible one closes the
        // gap.
        if (!button->isVisible)
            continue;
        x += w;
        if (layoutMode != kToolBoxGridMode || x + w > area.right) {
            x = area.left;
            y += h;
            // In row mode with a margin of 4, seven rows of 20 pixels end at 24, 44 and so on up
            // to 144. In an area 100 high the ends at 104, 124 and 144 count, so rowsBelow is 3.
            if (y >= area.bottom)
                ++rowsBelow;
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Goes back to the first row unless the page is scrolled by pixels, so a resize also undoes
// scrolling by rows.
void CLxToolBoxPage::AdjustLayout()
{
    if (scrollPixels == 0)
        firstRow = 0;
    rowsBelow = 0;
    RecalcLayout();
    // The scroll buttons follow the shown page, whichever page was laid out last.
    if (toolBox != nullptr)
        toolBox->OnActivatePage(toolBox->GetActivePageIndex());
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CLxToolBoxPage::OnSize(UINT type, int cx, int cy)
{
    CLxControlBar::OnSize(type, cx, cy);
    AdjustLayout();
}

// The height for all tools, or for the matching ones when the owning CLxToolBoxEx has a filter.
// CLxToolBoxEx::AdjustLayout hides the group when the result is 0.
int CLxToolBoxPage::GetRequiredHeight()
{
    int count = 0;
    const BOOL filtered =
        toolBoxEx != nullptr && toolBoxEx->GetSafeHwnd() != nullptr && !toolBoxEx->filterText.IsEmpty();
    for (const CLxToolBoxButton* button : buttons)
        if (!filtered || button->isVisible)
            ++count;
    if (count == 0)
        return 0;
    const int m = Margin();
    const int h = RowHeight();
    int rows = count;
    if (layoutMode == kToolBoxGridMode) {
        CRect client;
        if (GetSafeHwnd() != nullptr)
            GetClientRect(client);
        const int columns = client.Width() / (3 * m + imageSize.cx);
        // Rounds up to whole rows: 7 tools in 3 columns make 7 / 3 = 2 full rows, and as 3 * 2 is
        // less than 7 a third is added. While the window is too narrow for one column the result
        // is just the two margins, which is not 0, so the group stays visible.
        rows = columns <= 0 ? 0 : count / columns + (columns * (count / columns) < count ? 1 : 0);
    }
    return rows * h + 2 * m;
}

void CLxToolBoxPage::SetScrollPixels(int pixels)
{
    // Calls RecalcLayout and not AdjustLayout, since the row position and the scroll buttons play
    // no part here.
    scrollPixels = pixels;
    RecalcLayout();
}

BOOL CLxToolBoxPage::SetFilter(const CString& filter)
{
    BOOL any = FALSE;
    // ApplyFilter stands before the "or" so that it runs for each tool; the other way round, tools
    // after the first match would keep their old marks.
    for (CLxToolBoxButton* button : buttons)
        any = button->ApplyFilter(filter) || any;
    return any;
}

BOOL CLxToolBoxPage::LoadImages(UINT resourceId)
{
    // Kept so that OnSysColorChange can load the strip again in the new colours.
    imagesResId = resourceId;
    // A strip scaled before goes back to its own size, so that the reloaded one is scaled once.
    const CSize unscaled = images.GetUnscaledImageSize();
    if (images.GetScale() != 1.0)
        images.Clear();
    if (unscaled != CSize(0, 0))
        images.SetImageSize(unscaled);
    else if (imageSize != CSize(0, 0))
        images.SetImageSize(imageSize); // else the strip would cut the tools at its own default size
    if (!images.LoadById(resourceId))
        return FALSE;
    if (g_globalUiData.dpiScalingEnabled && g_globalUiData.dpiScale != 1.0) {
        if (images.GetTransparentColor() != g_globalUiData.btnFaceColor)
            images.ApplyTransparentColor(g_globalUiData.btnFaceColor);
        // The layout must use the scaled size. Without scaling, imageSize keeps the value it had.
        imageSize = g_globalUtils.ScaleImagesByDPI(images);
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CLxToolBoxPage::OnSysColorChange()
{
    CLxControlBar::OnSysColorChange();
    if (imagesResId != 0)
        LoadImages(imagesResId);
}

// Reports the background as erased because PaintBar fills the whole client area in a memory DC;
// erasing first would flicker.
BOOL CLxToolBoxPage::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxToolBoxPage::PaintBar(CDC* pDC)
{
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->FillBarBackground(&dc, this, client, client, FALSE);
    if (images.GetBitsPerPixel() < 32 && images.GetTransparentColor() != g_globalUiData.btnFaceColor)
        images.ApplyTransparentColor(g_globalUiData.btnFaceColor);
    ImageDrawState state;
    // Prepared once for all tools, as each button draws from the same strip; EndDrawImage is
    // called only if this succeeded.
    const BOOL ready = images.GetCount() > 0 && images.PrepareDrawImage(state, imageSize);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_globalUiData.windowTextColor);
    FontSelector font(dc, &g_globalUiData.regularFont);
    for (CLxToolBoxButton* button : buttons)
        button->Draw(&dc);
    if (ready)
        images.EndDrawImage(state);
}

int CLxToolBoxPage::HitTest(int x, int y)
{
    CPoint screen(x, y);
    ClientToScreen(&screen);
    // While the mouse is captured, moves arrive from outside the page too. A point over another
    // window, even one covering this page, counts as no tool.
    if (::WindowFromPoint(screen) != m_hWnd)
        return -1;
    for (int i = 0; i < GetToolCount(); ++i)
        if (buttons[static_cast<size_t>(i)]->rect.PtInRect(CPoint(x, y)))
            return i;
    return -1;
}

void CLxToolBoxPage::RedrawTool(int index)
{
    const CLxToolBoxButton* button = GetTool(index);
    if (button != nullptr && GetSafeHwnd() != nullptr)
        RedrawWindow(button->rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Accepts -1 and tells no owner. Each mark is changed before RedrawTool, which paints at once and
// would otherwise show the old state.
void CLxToolBoxPage::MoveSelection(int index)
{
    if (CLxToolBoxButton* old = GetTool(selectedButton)) {
        old->isSelected = FALSE;
        RedrawTool(selectedButton);
    }
    selectedButton = index;
    if (CLxToolBoxButton* button = GetTool(index)) {
        button->isSelected = TRUE;
        RedrawTool(index);
    }
}

BOOL CLxToolBoxPage::SetSelectedTool(int index)
{
    if (index >= GetToolCount())
        return FALSE;
    // An index that is already selected is left alone and still gives TRUE.
    if (index != selectedButton)
        MoveSelection(index);
    return TRUE;
}

// Refuses -1, so a click beside the tools keeps the selection. Choosing the selected tool again
// does tell the owners again.
BOOL CLxToolBoxPage::SelectTool(int index)
{
    if (index < 0 || index >= GetToolCount())
        return FALSE;
    MoveSelection(index);
    // Each owner is told the page's position in it.
    if (toolBox != nullptr)
        toolBox->OnToolSelected(toolBox->GetPageIndex(this), index);
    if (toolBoxEx != nullptr)
        toolBoxEx->OnToolSelected(toolBoxEx->FindPageIndex(this), index);
    return TRUE;
}

// Changes only the marks on the tools; hotButton is kept by the callers.
void CLxToolBoxPage::SetHotTool(int index)
{
    CLxToolBoxButton* button = GetTool(index);
    if (button != nullptr && button->isHot)
        return;
    for (CLxToolBoxButton* other : buttons) {
        if (other->isHot) {
            other->isHot = FALSE;
            InvalidateRect(other->rect);
        }
    }
    if (button != nullptr) {
        button->isHot = TRUE;
        InvalidateRect(button->rect);
    }
    // Paints the old and the new tool together, now that both are invalidated.
    UpdateWindow();
}

CLxToolBoxButton* CLxToolBoxPage::FindToolById(UINT id) const
{
    for (CLxToolBoxButton* button : buttons)
        if (button->toolId == id)
            return button;
    return nullptr;
}

// Left empty so that the second press of a double click does not select the tool, and notify the
// owners, once more.
void CLxToolBoxPage::OnLButtonDblClk(UINT, CPoint) {}

void CLxToolBoxPage::OnLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    ::ReleaseCapture();
    // With the capture released, the next move over a tool must look like an entry, so that
    // OnMouseMove takes the capture again.
    hotButton = -1;
    SelectTool(HitTest(point.x, point.y));
}

// Holds the capture while a tool is hot. That way the page sees the pointer leave its window:
// HitTest gives -1, the hot mark goes and the capture is released. Moving straight from one tool
// to another keeps the capture.
void CLxToolBoxPage::OnMouseMove(UINT flags, CPoint point)
{
    CLxControlBar::OnMouseMove(flags, point);
    const int hot = HitTest(point.x, point.y);
    if (hot == hotButton)
        return;
    const int old = hotButton;
    hotButton = hot;
    SetHotTool(hot);
    if (hot == -1)
        ::ReleaseCapture();
    else if (old == -1)
        SetCapture();
}

void CLxToolBoxPage::OnContextMenu(CWnd* window, CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    const int index = HitTest(client.x, client.y);
    ::ReleaseCapture();
    hotButton = -1;
    if (index != selectedButton)
        MoveSelection(index);
    // Each owner is asked; the bar's own menu comes only when neither shows one.
    BOOL shown = FALSE;
    if (toolBox != nullptr && toolBox->OnShowToolContextMenu(point.x, point.y, this, index))
        shown = TRUE;
    if (toolBoxEx != nullptr) {
        // OnToolSelected is not called on this path, so the other pages are cleared here, before
        // the menu is shown.
        toolBoxEx->DeselectOtherPages(toolBoxEx->FindPageIndex(this));
        if (toolBoxEx->OnShowToolContextMenu(point.x, point.y, this, index))
            shown = TRUE;
    }
    if (!shown)
        CLxControlBar::OnContextMenu(window, point);
}

// Needs toolBox to be set, which both callers check. The limit is tested before each step, so
// FALSE can also come after some rows have been scrolled.
BOOL CLxToolBoxPage::ScrollRows(int rows, BOOL down)
{
    for (int i = 0; i < rows; ++i) {
        if (down ? rowsBelow <= 0 : firstRow <= 0)
            return FALSE;
        toolBox->ScrollActivePage(down);
    }
    return TRUE;
}

BOOL CLxToolBoxPage::OnMouseWheel(UINT, short delta, CPoint)
{
    // The default window procedure passes the wheel message on to the parent window.
    if (toolBoxEx != nullptr)
        return static_cast<BOOL>(Default());
    const int h = RowHeight();
    // One row for each row height in the wheel delta: a delta of 120 with rows of 20 scrolls 6
    // rows. A delta smaller than a row gives 0 and is reported as not handled.
    const int count = h > 0 ? std::abs(delta) / h : 0;
    if (count == 0)
        return FALSE;
    if (toolBox != nullptr)
        ScrollRows(count, delta < 0);
    return TRUE;
}

BOOL CLxToolBoxPage::OnGesturePan(CPoint from, CPoint to, CSize& overpan)
{
    if (toolBoxEx != nullptr || from.y == to.y || toolBox == nullptr)
        return FALSE;
    const int dy = to.y - from.y;
    const int h = RowHeight();
    // A pan shorter than one row is refused; this also keeps the division below away from a zero
    // height.
    if (h == 0 || std::abs(dy) < h)
        return FALSE;
    // Dragging up scrolls down: a dy of -65 with rows of 20 asks for 3 rows. If the rows run out
    // first, the whole distance is reported as overpan.
    if (!ScrollRows(std::abs(dy) / h, dy < 0))
        overpan.cy = dy;
    return TRUE;
}
