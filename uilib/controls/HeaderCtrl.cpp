// CLxHeaderCtrl: hot tracking, sort marks and painting of every item through the visual manager.
#include "framework/Pch.h"
#include "uilib/controls/HeaderCtrl.h"

#include "uilib/controls/ControlHelpers.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Paints the whole header into a memory buffer and lets the current visual manager draw
// background, items and sort arrows. The mouse handlers keep mousePressed, hotItem and
// mouseTracked, which OnDraw turns into the pressed and highlighted flags of an item. OnDrawItem
// draws the item's frame, cuts the arrow's room off the right and passes the rest to
// DrawItemContent, which takes off image and bitmap before it places the label. Sort marks live in
// sortStates by column index, and a missing entry means no mark.
IMPLEMENT_DYNAMIC(CLxHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CLxHeaderCtrl, CHeaderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_CREATE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CLxHeaderCtrl::CLxHeaderCtrl() = default;
CLxHeaderCtrl::~CLxHeaderCtrl() = default;

void CLxHeaderCtrl::Repaint()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxHeaderCtrl::SetColumnSortState(int column, BOOL ascending, BOOL add)
{
    if (column < 0) {
        sortStates.clear();
        return;
    }
    // With multipleSort and add, marking column 2 and then column 0 keeps both; otherwise the map
    // ends up with column 0 alone.
    if (!multipleSort || !add)
        sortStates.clear();
    sortStates[column] = ascending ? 1 : -1;
    // Marks may be set before the window exists; they wait in the map for the first painting.
    if (GetSafeHwnd() != nullptr)
        Repaint();
}

int CLxHeaderCtrl::GetColumnSortState(int column) const
{
    const auto found = sortStates.find(column);
    return found != sortStates.end() ? found->second : 0;
}

// A font from WM_SETFONT comes first, then the stock GUI font inside a dialog, else the shared
// regular font. The caller must select the returned font back, as OnDraw does at its end.
HFONT CLxHeaderCtrl::SelectItemFont(CDC* pDC)
{
    HGDIOBJ chosen = font;
    if (chosen == nullptr)
        chosen = inDialog ? ::GetStockObject(DEFAULT_GUI_FONT) : g_globalUiData.regularFont.GetSafeHandle();
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), chosen));
}

// Climbs the parent chain until a dialog turns up. The call from PreSubclassWindow covers a
// control attached to an existing window, which gets no WM_CREATE.
void CLxHeaderCtrl::DetectDialogParent()
{
    for (CWnd* window = GetParent(); window != nullptr; window = window->GetParent()) {
        if (window->IsKindOf(RUNTIME_CLASS(CDialog))) {
            inDialog = TRUE;
            return;
        }
    }
}

void CLxHeaderCtrl::PreSubclassWindow()
{
    DetectDialogParent();
    CHeaderCtrl::PreSubclassWindow();
}

int CLxHeaderCtrl::OnCreate(LPCREATESTRUCT create)
{
    if (CHeaderCtrl::OnCreate(create) == -1)
        return -1;
    DetectDialogParent();
    return 0;
}

BOOL CLxHeaderCtrl::OnEraseBkgnd(CDC*)
{
    // OnDraw covers the whole client area from its buffer, so erasing first would just add
    // flicker.
    return TRUE;
}

void CLxHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CLxHeaderCtrl::OnLButtonDown(UINT, CPoint)
{
    // Set before the default handling, so that a repaint it triggers already sees the pressed
    // state.
    mousePressed = TRUE;
    Default();
}

void CLxHeaderCtrl::OnLButtonUp(UINT, CPoint)
{
    mousePressed = FALSE;
    Default();
}

void CLxHeaderCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // While the left button is down the hot item stays frozen, so dragging does not move the
    // highlight.
    if (!(flags & MK_LBUTTON)) {
        const int old = hotItem;
        HDHITTESTINFO hit = {};
        hit.pt = point;
        const int index = HitTest(&hit);
        // HitTest also reports an index for dividers; a position there counts as no hot item.
        hotItem = (hit.flags & HHT_ONHEADER) ? index : -1;
        // A leave request works once, so it is made on the first move and again after OnMouseLeave
        // has cleared the flag.
        if (!mouseTracked) {
            mouseTracked = TRUE;
            TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            TrackMouseLeave(request);
        }
        if (old != hotItem)
            Repaint();
    }
    Default();
}

void CLxHeaderCtrl::OnCancelMode()
{
    Default();
    if (hotItem >= 0) {
        hotItem = -1;
        Repaint();
    }
}

LRESULT CLxHeaderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    mouseTracked = FALSE;
    if (hotItem >= 0) {
        hotItem = -1;
        Repaint();
    }
    return 0;
}

LRESULT CLxHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0) {
        Invalidate();
        UpdateWindow();
    }
    return Default();
}

LRESULT CLxHeaderCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    visualManagerMode = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CLxHeaderCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // OnDraw sends this message to the control itself to get the filter bar; the flag routes that
    // call to the default painting, and without it the two would call each other endlessly.
    if (printingClient)
        return Default();
    if (lParam & PRF_CLIENT)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CLxHeaderCtrl::OnFillBackground(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->FillHeaderBackground(this, pDC, client);
}

void CLxHeaderCtrl::OnDraw(CDC* pDC)
{
    const BOOL filterBar = (GetStyle() & HDS_FILTERBAR) != 0;
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    OnFillBackground(&dc);
    if (filterBar) {
        // The control paints itself into the buffer first; the items drawn below then cover the
        // upper half and leave the filter row visible.
        printingClient = TRUE;
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT);
        printingClient = FALSE;
    }
    HFONT oldFont = SelectItemFont(&dc);
    dc.SetTextColor(g_globalUiData.btnTextColor);
    dc.SetBkMode(TRANSPARENT);
    // The cursor is read at paint time, so a held button shows as pressed just while the pointer
    // is over that item.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HDHITTESTINFO hit = {};
    hit.pt = cursor;
    const int under = HitTest(&hit);
    const BOOL onHeader = (hit.flags & HHT_ONHEADER) != 0;
    const int count = GetItemCount();
    CRect last;
    int right = 0;
    for (int i = 0; i < count; ++i) {
        CRect rect;
        GetItemRect(i, rect);
        // An item from 0 to 40 keeps 0 to 20 for its caption; the lower half belongs to the
        // filter.
        if (filterBar)
            rect.bottom = rect.top + rect.Height() / 2;
        CRgn clip;
        clip.CreateRectRgnIndirect(rect);
        dc.SelectClipRgn(&clip);
        OnDrawItem(&dc, i, rect, mousePressed && onHeader && under == i, hotItem == i);
        dc.SelectClipRgn(nullptr);
        // After columns have been reordered the highest index need not be the rightmost, so the
        // strip starts at the largest right edge seen.
        right = std::max<int>(right, rect.right);
        last = rect;
    }
    CRect client;
    GetClientRect(client);
    // Without items the strip is the whole client area.
    CRect strip = client;
    if (count > 0)
        strip = CRect(right, last.top, client.right, last.bottom);
    // One pixel past the client area, so that a right edge drawn by the look falls outside.
    strip.right = client.right + 1;
    OnDrawItem(&dc, -1, strip, FALSE, FALSE);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CLxHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect arrow)
{
    CLxVisualManager::GetInstance()->DrawHeaderSortArrow(this, pDC, arrow, arrowAscending);
}

void CLxHeaderCtrl::OnDrawItem(CDC* pDC, int item, CRect rect, BOOL pressed, BOOL highlighted)
{
    CLxVisualManager::GetInstance()->DrawHeaderItem(this, pDC, rect, pressed, highlighted);
    if (item < 0)
        return;
    const int mark = GetColumnSortState(item);
    if (mark != 0) {
        CRect arrow(rect);
        arrow.DeflateRect(5, 5);
        // The arrow's box is a square at the right end. An unpressed item of 100 by 24 gives an
        // arrow from 81 to 95, the label's space ends at 80, and dy is 1 (14 * 0.134 cut down),
        // leaving 6 to 18 vertically.
        arrow.left = arrow.right - arrow.Height();
        if (pressed) {
            arrow.right++;
            arrow.bottom++;
        }
        rect.right = arrow.left - 1;
        const int dy = static_cast<int>(arrow.Width() * 0.134);
        arrow.DeflateRect(0, dy);
        // OnDrawSortArrow has no parameter for the direction, so the member must be set before the
        // call.
        arrowAscending = mark > 0;
        OnDrawSortArrow(pDC, arrow);
    }
    DrawItemContent(pDC, item, rect, pressed, highlighted);
}

void CLxHeaderCtrl::DrawItemContent(CDC* pDC, int item, CRect rect, BOOL pressed, BOOL highlighted)
{
    // Zeroed and one character longer than cchTextMax says, so the text stays terminated.
    wchar_t text[256] = {};
    HDITEMW info = {};
    info.mask = HDI_FORMAT | HDI_TEXT | HDI_IMAGE | HDI_BITMAP;
    info.pszText = text;
    info.cchTextMax = 255;
    if (!GetItem(item, &info))
        return;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST));
    if ((info.fmt & HDF_IMAGE) && info.iImage >= 0 && images != nullptr) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        ImageList_Draw(images, info.iImage, pDC->GetSafeHdc(), rect.left + 1, (rect.top + rect.bottom - cy) / 2,
                       ILD_NORMAL);
        // Each part drawn shrinks the rectangle, so the label gets what is left.
        rect.left += cx;
    }
    if ((info.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && info.hbm != nullptr) {
        BITMAP bitmap = {};
        ::GetObject(info.hbm, sizeof(bitmap), &bitmap);
        // A bitmap taller than the item starts at the item's top instead of above it.
        const int top = rect.top + std::max(0, static_cast<int>((rect.Height() - bitmap.bmHeight) / 2));
        int left = rect.left + 1;
        if (info.fmt & HDF_BITMAP_ON_RIGHT) {
            // With the right edge at 80, a bitmap 16 wide goes to 63, and the label must end there
            // too.
            left = rect.right - 1 - bitmap.bmWidth;
            rect.right = left;
        } else {
            rect.left = left + bitmap.bmWidth;
        }
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(info.hbm), 0, left, top,
                     bitmap.bmWidth, bitmap.bmHeight, DST_BITMAP | DSS_NORMAL);
    }
    if (!(info.fmt & HDF_STRING))
        return;
    const COLORREF color = CLxVisualManager::GetInstance()->GetHeaderTextColor(this, pressed, highlighted);
    // A colour of -1 means the look has no wish, and the text colour OnDraw selected stays in
    // force.
    const COLORREF old = color != (COLORREF)-1 ? pDC->SetTextColor(color) : (COLORREF)-1;
    CRect label(rect);
    label.DeflateRect(5, 0);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (info.fmt & HDF_CENTER)
        format |= DT_CENTER;
    else if (info.fmt & HDF_RIGHT)
        format |= DT_RIGHT;
    pDC->DrawText(text, -1, label, format);
    if (color != (COLORREF)-1)
        pDC->SetTextColor(old);
}
