// CLxPrintPreviewCtrl: layout, rendering and input of the print preview control.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPrintPreviewCtrl.h"

#include "framework/CommonDialogs.h"
#include "framework/ScreenDC.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cmath>

// Shows the pages of a view as they would print, in a child window. InitPreview lets the view
// prepare its printing and takes the printer DC from it, CalcLayout turns the zoom mode into a
// page size, columns, rows and scroll bars, and OnDraw renders each shown page through RenderPage
// into a page bitmap, stretches it into the window's buffer and copies that to the screen. Input
// changes currentPage, firstRow or the scroll offsets. Code that changes them must also set
// needRedraw, or painting only copies the old buffer.
IMPLEMENT_DYNCREATE(CLxPrintPreviewCtrl, CLxWnd)

BEGIN_MESSAGE_MAP(CLxPrintPreviewCtrl, CLxWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROBACKSTAGEMMODE, OnSetBackstageMode)
END_MESSAGE_MAP()

namespace {

// A range whose last page lies further than this above its first counts as open, its end not
// known. SetPrintView and Refresh start with 1 to 0xFFFF, a difference of 65534, so the range is
// open until the view sets a maximum or InitPreview has counted the pages.
const UINT kOpenRange = 0x7FFF;
// The page shadow: one 42 x 41 image per state, cut into corners and sides round a transparent page area.
const UINT kPageShadowImage = 17151;
// The framework's help id of the print-setup dialog.
const UINT kPrintSetupHelpId = 28681;

} // namespace

CLxPrintPreviewCtrl::CLxPrintPreviewCtrl() = default;

CLxPrintPreviewCtrl::~CLxPrintPreviewCtrl()
{
    delete previewDC;
    // The printer DC belongs to the print information.
    attribDC.Detach();
    // An info handed to SetPrintView stays the caller's. Only the one made by CreatePrintInfo is
    // deleted here.
    if (ownsPrintInfo)
        delete printInfo;
}

BOOL CLxPrintPreviewCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CLxPrintPreviewCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPVOID param)
{
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUPrintPreviewCtrl");
    // A plain border is exchanged for the sunken client edge, so a caller's WS_BORDER never
    // reaches the window itself.
    if ((style & WS_BORDER) != 0) {
        style &= ~WS_BORDER;
        exStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::CreateEx(exStyle, className, L"", style | WS_CHILD, rect, parent, id, param);
}

CPrintInfo* CLxPrintPreviewCtrl::CreatePrintInfo()
{
    // The caller owns the result. PD_PRINTSETUP selects the setup form of the print dialog, and
    // without PD_RETURNDC that dialog does not hand back a DC.
    auto* info = new CPrintInfo;
    info->m_pPD->m_nIDHelp = kPrintSetupHelpId;
    info->m_pd.Flags |= PD_PRINTSETUP;
    info->m_pd.Flags &= ~PD_RETURNDC;
    return info;
}

BOOL CLxPrintPreviewCtrl::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x20) != 0;
}

BOOL CLxPrintPreviewCtrl::SetPrintView(CView* view, CPrintInfo* info)
{
    if (view == nullptr)
        return FALSE;
    printView = view;
    // The info in use may be passed in again, and deleting it then would leave printInfo pointing
    // at freed memory.
    if (ownsPrintInfo && info != printInfo)
        delete printInfo;
    printInfo = info;
    ownsPrintInfo = FALSE;
    if (printInfo == nullptr) {
        printInfo = CreatePrintInfo();
        ownsPrintInfo = TRUE;
    }
    // The preview flag must be set before InitPreview calls OnPreparePrinting, since the view
    // reads it there to tell a preview from real printing. The maximum of 0xFFFF stands until the
    // view gives its own.
    printInfo->m_bPreview = TRUE;
    printInfo->SetMinPage(1);
    printInfo->SetMaxPage(0xFFFF);
    return InitPreview();
}

BOOL CLxPrintPreviewCtrl::InitPreview()
{
    if (printView == nullptr || printInfo == nullptr)
        return FALSE;
    delete previewDC;
    previewDC = new CPreviewDC;
    if (!printView->OnPreparePrinting(printInfo) || printInfo->m_pd.hDC == nullptr)
        return FALSE;
    HDC printer = printInfo->m_pd.hDC;
    // attribDC only borrows the handle that the print information holds. It is detached first
    // because Attach expects an empty CDC, and a second InitPreview finds the former handle still
    // in it.
    attribDC.Detach();
    attribDC.Attach(printer);
    printerPageSize = AfxGetPrinterPageSize(printer);
    printerDpi = CSize(::GetDeviceCaps(printer, LOGPIXELSX), ::GetDeviceCaps(printer, LOGPIXELSY));
    // The ratios are printer dots per screen pixel. A 600 dpi printer and a 96 dpi screen give
    // 6.25, so a page 5100 dots wide takes 816 pixels at 100 %. They stay 1 when KeepsUnitScale
    // says so.
    ratioX = ratioY = 1.0;
    if (!KeepsUnitScale()) {
        const CScreenDC screen;
        ratioX = static_cast<double>(printerDpi.cx) / ::GetDeviceCaps(screen, LOGPIXELSX);
        ratioY = static_cast<double>(printerDpi.cy) / ::GetDeviceCaps(screen, LOGPIXELSY);
    }
    previewDC->SetAttribDC(printer);
    previewDC->SetTopLeftOffset(CSize(0, 0));
    previewDC->m_bPrinting = TRUE;
    attribDC.m_bPrinting = TRUE;
    {
        // previewDC has an output only for the length of this call. What the view selects into the
        // printer DC while it begins printing is undone afterwards, so the first page starts from
        // a clean state, as RenderPage ensures for the later ones.
        const int saved = ::SaveDC(printer);
        CClientDC screen(this);
        previewDC->SetOutputDC(screen);
        printView->OnBeginPrinting(previewDC, printInfo);
        previewDC->ReleaseOutputDC();
        ::RestoreDC(printer, saved);
    }
    CalcLayout(FALSE);
    // Taken before the count below, because RenderPage overwrites m_nCurPage with each page it
    // tries. Refresh relies on this to come back to the page it was on.
    currentPage = printInfo->m_nCurPage;
    if (printInfo->GetMaxPage() - printInfo->GetMinPage() > kOpenRange) {
        // Count the pages: render each into a small bitmap until the view ends the document.
        const CRect small(0, 0, std::max(1, static_cast<int>(printerPageSize.cx / ratioX / 10)),
                          std::max(1, static_cast<int>(printerPageSize.cy / ratioY / 10)));
        CClientDC screen(this);
        CDC dc;
        CBitmap bitmap;
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, small.Width(), small.Height());
        CBitmap* old = dc.SelectObject(&bitmap);
        UINT page = printInfo->GetMinPage();
        // The view may clear m_bContinuePrinting or lower the maximum while a page is prepared, so
        // the flag is set anew for each page and the maximum is read again. The loop leaves page
        // at the first one not rendered: if the view stops at page 4, the maximum becomes 3. If
        // not even the first page renders, the range stays open.
        for (;; page++) {
            printInfo->m_bContinuePrinting = TRUE;
            if (page > printInfo->GetMaxPage() || !RenderPage(&dc, small, page))
                break;
        }
        // bitmap is declared after dc and so destroyed before it, and GDI does not delete a bitmap
        // that is still selected into a DC.
        dc.SelectObject(old);
        // A view that only stops the printing leaves the range open: the last page rendered ends it.
        if (printInfo->GetMaxPage() - printInfo->GetMinPage() > kOpenRange && page > printInfo->GetMinPage())
            printInfo->SetMaxPage(page - 1);
    }
    UpdateScrollBars(TRUE);
    // Brings the page into the range now known: page 9 of a document that has shrunk to 5 pages
    // becomes page 5, and the parent is told. No redraw is asked for here, that is left to the
    // caller.
    GotoPage(currentPage, FALSE);
    return TRUE;
}

void CLxPrintPreviewCtrl::EndPreview()
{
    if (printView != nullptr && printView->GetSafeHwnd() != nullptr && previewDC != nullptr && printInfo != nullptr)
        printView->OnEndPrinting(previewDC, printInfo);
}

CRect CLxPrintPreviewCtrl::PageArea() const
{
    // The client area already lacks the room of the scroll bars shown now, which is why CalcLayout
    // adds it back. pageGap comes off each side besides the margin, so a gap of 10 takes 20 from
    // the width. A tiny window can give a negative size.
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(margin);
    area.DeflateRect(pageGap);
    return area;
}

UINT CLxPrintPreviewCtrl::PageCount() const
{
    if (printInfo == nullptr)
        return 0;
    const UINT minPage = printInfo->GetMinPage();
    const UINT maxPage = printInfo->GetMaxPage();
    // The order of the tests matters: the numbers are unsigned, and a maximum below the minimum
    // would wrap round in the subtraction. 0 stands for an open or empty range; pages 2 to 6 give
    // 5.
    if (maxPage < minPage || maxPage - minPage > kOpenRange)
        return 0;
    return maxPage - minPage + 1;
}

void CLxPrintPreviewCtrl::CalcLayout(BOOL updateScrollBars)
{
    // inLayout stops a second layout from starting inside the first, since showing a scroll bar
    // sends WM_SIZE and OnSize calls this method again. The size tests keep the divisions below
    // from dividing by zero.
    if (inLayout || printerPageSize.cx <= 0 || printerPageSize.cy <= 0 || printInfo == nullptr ||
        GetSafeHwnd() == nullptr)
        return;
    inLayout = TRUE;
    const CRect area = PageArea();
    const double oldZoom = zoom;
    pageRect.SetRectEmpty();
    zoom = 1;
    cols = rows = 1;
    const UINT minPage = printInfo->GetMinPage();
    const UINT maxPage = printInfo->GetMaxPage();
    // True only for a closed range of at least two pages. An open range is laid out like a single
    // page.
    const BOOL severalPages = maxPage < 0x8000 && maxPage - minPage <= kOpenRange && minPage != maxPage;
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // Measured without the bars: a shown bar gives its room back.
    double w = area.Width() + (vScroll ? barWidth : 0);
    double h = area.Height() + (hScroll ? barHeight : 0);
    BOOL needH = FALSE;
    BOOL needV = FALSE;
    // Takes the bar's width from the room at most once, however often it is called. With takeWidth
    // false the need is recorded but the width stays as it was.
    auto reserveV = [&](BOOL takeWidth) {
        if (!needV && takeWidth)
            w -= barWidth;
        needV = TRUE;
    };
    auto reserveH = [&]() {
        if (!needH)
            h -= barHeight;
        needH = TRUE;
    };
    const double cx = printerPageSize.cx;
    const double cy = printerPageSize.cy;
    switch (zoomMode) {
    case 0:
        if (severalPages)
            reserveV(vScroll);
        // The whole page must fit, so the smaller factor wins. A room of 770 x 1000 and a page of
        // 5100 x 6600 dots at ratio 6.25 give 0.943 and 0.947, hence 0.943.
        zoom = std::min(w / cx * ratioX, h / cy * ratioY);
        break;
    case 1:
        if (severalPages)
            reserveV(vScroll);
        zoom = w / cx * ratioX;
        // The overflow test uses the page's screen height.
        if (cy * zoom / ratioY > h) {
            // The width is taken off unless reserveV did so above, which it does only for several
            // pages with the bar already shown. In a room of 770 x 600 the page at 0.943 is 996
            // high; with a bar of 17 the room is 753 wide and the zoom becomes 0.922.
            if (!needV || !vScroll)
                w -= barWidth;
            needV = TRUE;
            zoom = w / cx * ratioX;
        }
        break;
    case 2:
        // The page's height fills the room. A horizontal bar lowers that room, so the zoom is
        // worked out again after reserving it.
        zoom = h / cy * ratioY;
        if (cx * zoom / ratioX > w || severalPages) {
            reserveH();
            zoom = h / cy * ratioY;
        }
        break;
    // Other values are percentages: 150 gives a zoom of 1.5.
    default: zoom = zoomMode / 100.0; break;
    }
    // Cut to whole percents and never rounded up, as a fitted page would then outgrow its room:
    // 0.943 becomes 0.94 and the page 767 x 992 pixels.
    zoom = std::floor(zoom * 100) / 100;
    // Not below 0: an area smaller than the margins would give a negative zoom, reported as such and drawing the page
    // mirrored outside its place. A zoom of 0 leaves the page empty.
    zoom = std::max(0.0, std::min(zoom, maxZoom / 100.0));
    const int pageW = static_cast<int>(cx * zoom / ratioX);
    const int pageH = static_cast<int>(cy * zoom / ratioY);
    pageRect.SetRect(0, 0, pageW, pageH);
    int x = 0;
    int y = 0;
    if (zoomMode >= 10) {
        if (severalPages)
            reserveV(TRUE);
        // Each page is counted with one gap. In a room of 1000 x 600 with gaps of 10, a page of
        // 408 x 528 gives 1000 / 418 = 2 columns and 600 / 538 = 1 row, and x becomes (1000 - 816
        // - 10) / 2 = 87. The inner maximum avoids a division by zero when the zoom and the gap
        // are 0.
        cols = std::max(1, static_cast<int>(w) / std::max(1, pageW + static_cast<int>(pageGap.cx)));
        rows = std::max(1, static_cast<int>(h) / std::max(1, pageH + static_cast<int>(pageGap.cy)));
        if (maxCols > 0)
            cols = std::min(cols, maxCols);
        if (maxRows > 0)
            rows = std::min(rows, maxRows);
        if (cols * rows < 2) {
            // A single page is scrolled by pixels, so a vertical bar is needed only if the page is
            // too high. The one reserved for several pages is given back when the page is too
            // wide, then reserved again if the height, less the horizontal bar, is too small.
            if (pageW > w) {
                reserveH();
                if (severalPages && needV) {
                    needV = FALSE;
                    w += barWidth;
                }
            }
            if (pageH > h && !needV)
                reserveV(TRUE);
        } else {
            x = (static_cast<int>(w) - cols * pageW - (cols - 1) * pageGap.cx) / 2;
            y = (static_cast<int>(h) - rows * pageH - (rows - 1) * pageGap.cy) / 2;
        }
    }
    if (cols * rows < 2) {
        x = (static_cast<int>(w) - pageW) / 2;
        y = (static_cast<int>(h) - pageH) / 2;
    }
    // Offsets below 0 are cut, so a page larger than the room begins at its top left corner and
    // the scroll offsets reach the rest.
    pageRect.OffsetRect(area.left + std::max(0, x), area.top + std::max(0, y));
    // The page bitmap: the page at 100 %, or the shown page when that is smaller; an empty page keeps the old one.
    if (!pageRect.IsRectEmpty()) {
        CSize bitmapSize(std::max(1, static_cast<int>(cx / ratioX)), std::max(1, static_cast<int>(cy / ratioY)));
        if (fitBitmapToPage && pageRect.Width() < bitmapSize.cx && pageRect.Height() < bitmapSize.cy)
            bitmapSize = pageRect.Size();
        // The DC goes first: while it exists the old bitmap is selected into it and could not be
        // deleted.
        pageDC.DeleteDC();
        pageBitmap.DeleteObject();
        CClientDC screen(this);
        pageDC.CreateCompatibleDC(&screen);
        pageBitmap.CreateCompatibleBitmap(&screen, bitmapSize.cx, bitmapSize.cy);
        pageDC.SelectObject(&pageBitmap);
    }
    hScroll = needH;
    vScroll = needV;
    // inLayout is still set here, so the WM_SIZE of a bar that appears or vanishes resizes the
    // buffer but does not start another layout.
    if (updateScrollBars)
        UpdateScrollBars(TRUE);
    inLayout = FALSE;
    // Sent only after inLayout is cleared, since a parent that answers by calling SetZoom needs
    // CalcLayout to run.
    if (zoom != oldZoom && zoomNotifyId != 0)
        NotifyZoomChanged();
}

void CLxPrintPreviewCtrl::UpdateScrollBars(BOOL redraw)
{
    if (printInfo == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CRect area = PageArea();
    const UINT minPage = printInfo->GetMinPage();
    // Chooses what the bars count: pixels when a single page is larger than the area, otherwise
    // rows of pages. ScrollBy and OnMouseWheel follow the same flag.
    pixelScroll = cols * rows < 2 && (pageRect.Width() > area.Width() || pageRect.Height() > area.Height());
    const int count = static_cast<int>(PageCount());
    if (!pixelScroll && vScroll && count <= cols * rows)
        vScroll = FALSE;
    // Outside a layout the size change of a bar lays the pages out again (WM_SIZE).
    ShowScrollBar(SB_HORZ, hScroll);
    ShowScrollBar(SB_VERT, vScroll);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
    if (pixelScroll) {
        // There is one column and one row here, so the row number is the page's distance from the
        // first page, and GetFirstShownPage returns currentPage.
        firstRow = static_cast<int>(currentPage - minPage);
        scrollX = hScroll ? std::clamp(scrollX, 0, std::max(0, static_cast<int>(pageRect.Width() - area.Width()))) : 0;
        scrollY =
            vScroll ? std::clamp(scrollY, 0, std::max(0, static_cast<int>(pageRect.Height() - area.Height()))) : 0;
        if (hScroll) {
            info.nMin = 0;
            // Windows lets a bar travel to nMax - nPage + 1. A page 1000 wide in an area of 770
            // gives 999 - 770 + 1 = 230, the same limit as the clamp of scrollX above.
            info.nMax = pageRect.Width() - 1;
            info.nPage = static_cast<UINT>(area.Width());
            info.nPos = scrollX;
            SetScrollInfo(SB_HORZ, &info, redraw);
        }
        if (vScroll) {
            info.nMin = 0;
            info.nMax = pageRect.Height() - 1;
            info.nPage = static_cast<UINT>(area.Height());
            info.nPos = scrollY;
            SetScrollInfo(SB_VERT, &info, redraw);
        }
        return;
    }
    scrollX = scrollY = 0;
    if (!vScroll) {
        firstRow = 0;
        return;
    }
    // Rounded up so that a part-filled last row counts: 7 pages in 3 columns make 3 rows. With 2
    // rows shown, firstRow can then be 0 or 1.
    const int totalRows = (count + cols - 1) / cols;
    firstRow = std::clamp(firstRow, 0, std::max(0, totalRows - rows));
    info.nMin = 0;
    info.nMax = totalRows - 1;
    info.nPage = static_cast<UINT>(rows);
    info.nPos = firstRow;
    SetScrollInfo(SB_VERT, &info, redraw);
}

UINT CLxPrintPreviewCtrl::GetFirstShownPage() const
{
    return static_cast<UINT>(firstRow * cols) + (printInfo != nullptr ? printInfo->GetMinPage() : 1);
}

CRect CLxPrintPreviewCtrl::GetShownPageRect(int index) const
{
    CRect rect = pageRect;
    // Places run along a row first: with 3 columns, index 4 is the second column of the second
    // row. The scroll offsets are not included, OnDraw adds them itself.
    rect.OffsetRect((index % cols) * (pageRect.Width() + pageGap.cx),
                    (index / cols) * (pageRect.Height() + pageGap.cy));
    return rect;
}

UINT CLxPrintPreviewCtrl::HitTestPage(CPoint point) const
{
    if (printInfo == nullptr)
        return 0;
    for (int i = 0; i < cols * rows; i++) {
        if (GetShownPageRect(i).PtInRect(point)) {
            const UINT page = GetFirstShownPage() + static_cast<UINT>(i);
            // The last row may have empty places, and a point there gives 0 just like one in a
            // gap.
            return page <= printInfo->GetMaxPage() ? page : 0;
        }
    }
    return 0;
}

void CLxPrintPreviewCtrl::GotoPage(UINT page, BOOL redraw)
{
    if (printInfo == nullptr)
        return;
    const UINT minPage = printInfo->GetMinPage();
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    page = std::clamp(page, minPage, std::max(minPage, printInfo->GetMaxPage()));
    const BOOL changed = page != currentPage;
    currentPage = page;
    const UINT shown = static_cast<UINT>(cols * rows);
    const UINT oldFirst = GetFirstShownPage();
    UINT first = oldFirst;
    // The view moves by whole rows and no further than needed. With 3 columns, 2 rows and first
    // page 1, going to page 8 moves first to 4, so pages 4 to 9 are shown and firstRow is 1. The
    // second condition keeps the unsigned first from dropping below minPage.
    while (currentPage < first && first >= minPage + static_cast<UINT>(cols))
        first -= static_cast<UINT>(cols);
    while (currentPage >= first + shown)
        first += static_cast<UINT>(cols);
    if (first != oldFirst) {
        firstRow = static_cast<int>((first - minPage) / static_cast<UINT>(cols));
        UpdateScrollBars(TRUE);
    }
    if (pageNotifyId != 0 && changed)
        NotifyPageChanged();
    if (redraw && GetSafeHwnd() != nullptr) {
        needRedraw = TRUE;
        Invalidate(FALSE);
    }
}

void CLxPrintPreviewCtrl::SetZoom(int value, BOOL redraw)
{
    // 0 is the whole page, 1 the page width and 2 the page height; larger values are percentages
    // up to maxZoom.
    value = value <= 0 ? 0 : std::min(value, maxZoom);
    if (value == zoomMode)
        return;
    zoomMode = value;
    // A zoom above 9 is the caller's own number, so CalcLayout is kept from reporting it. For the
    // fitted modes the resulting zoom is known only after the layout, and the parent is told if it
    // changed.
    const int notifyId = zoomNotifyId;
    if (value > 9)
        zoomNotifyId = 0;
    CalcLayout(TRUE);
    zoomNotifyId = notifyId;
    // The layout changed: the double buffer no longer fits it whether or not the caller redraws now.
    needRedraw = TRUE;
    GotoPage(currentPage, redraw);
}

BOOL CLxPrintPreviewCtrl::Refresh()
{
    if (printView == nullptr || printInfo == nullptr)
        return FALSE;
    // Ends the printing begun by InitPreview, whether or not the view has a window (EndPreview asks for one).
    printView->OnEndPrinting(previewDC, printInfo);
    // Detached before the handle is deleted, so that attribDC does not keep a dead one. With hDC
    // null, InitPreview goes on only if OnPreparePrinting supplies a new DC.
    attribDC.Detach();
    if (printInfo->m_pd.hDC != nullptr) {
        ::DeleteDC(printInfo->m_pd.hDC);
        printInfo->m_pd.hDC = nullptr;
    }
    delete previewDC;
    previewDC = nullptr;
    // The range is opened again so that a changed document is counted anew, and the current page
    // travels through m_nCurPage, where InitPreview picks it up.
    printInfo->SetMinPage(1);
    printInfo->SetMaxPage(0xFFFF);
    printInfo->m_nCurPage = currentPage;
    scrollX = scrollY = 0;
    if (!InitPreview())
        return FALSE;
    needRedraw = TRUE;
    Invalidate(FALSE);
    return TRUE;
}

// ---- Drawing ----

void CLxPrintPreviewCtrl::FillBackground(CDC* dc, const CRect& rect)
{
    CWnd* parent = GetParent();
    if (backstageMode && parent != nullptr) {
        CLxVisualManager::GetInstance()->FillPageBackground(dc, parent, rect);
        // The parent paints its own background into this DC in its own coordinates. For a control
        // at (200, 50) in the parent the window origin moves by that much, so the parent's point
        // (200, 50) lands on the control's (0, 0). The old origin is put back afterwards.
        CRect window;
        GetWindowRect(&window);
        parent->ScreenToClient(&window);
        POINT old = {};
        ::OffsetWindowOrgEx(dc->GetSafeHdc(), window.left, window.top, &old);
        parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
        ::SetWindowOrgEx(dc->GetSafeHdc(), old.x, old.y, nullptr);
    } else if (visualManagerMode) {
        ::FillRect(
            dc->GetSafeHdc(), &rect,
            static_cast<HBRUSH>(CLxVisualManager::GetInstance()->GetDialogBackgroundBrush(parent)->GetSafeHandle()));
    } else {
        ::FillRect(dc->GetSafeHdc(), &rect, static_cast<HBRUSH>(g_globalUiData.brBarFace.GetSafeHandle()));
    }
}

BOOL CLxPrintPreviewCtrl::RenderPage(CDC* dc, const CRect& rect, UINT page)
{
    if (previewDC == nullptr || printInfo == nullptr || attribDC.GetSafeHdc() == nullptr)
        return FALSE;
    HDC printer = attribDC.GetSafeHdc();
    HDC out = dc->GetSafeHdc();
    // The view changes map modes, origins and selected objects on both DCs while it prepares and
    // prints, and the next page must not inherit them.
    const int savedAttrib = ::SaveDC(printer);
    const int savedOut = ::SaveDC(out);
    previewDC->SetOutputDC(out);
    printInfo->m_nCurPage = page;
    // OnPrepareDC is where a view may end the document, by clearing m_bContinuePrinting or setting
    // the maximum. Both are therefore tested again before printing, and the method returns FALSE
    // with only white paper drawn.
    if (page <= printInfo->GetMaxPage())
        printView->OnPrepareDC(previewDC, printInfo);
    // The printable area in the logical units of the view's mapping, so it can be worked out only
    // after OnPrepareDC has set that mapping.
    CRect draw(0, 0, ::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES));
    ::DPtoLP(printer, reinterpret_cast<LPPOINT>(&draw), 2);
    printInfo->m_rectDraw = draw;
    {
        // White paper, filled in device units.
        const int saved = ::SaveDC(out);
        ::SetMapMode(out, MM_TEXT);
        ::SetViewportOrgEx(out, 0, 0, nullptr);
        ::SetWindowOrgEx(out, 0, 0, nullptr);
        ::FillRect(out, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::RestoreDC(out, saved);
    }
    BOOL rendered = FALSE;
    if (printInfo->m_bContinuePrinting && page <= printInfo->GetMaxPage()) {
        // Set without fitBitmapToPage too: the page bitmap is then the page at 100 %, and the context's 1:1 ratio
        // would draw only the top-left part of the printer page into it.
        previewDC->SetScaleRatio(static_cast<int>(std::lround(rect.Width() * ratioX)), printerPageSize.cx);
        // Printing starts at the corner of the printable area, not of the paper. The distance
        // comes from the driver or else from the device caps, and is converted to output pixels:
        // 150 dots at 600 dpi are 24 pixels on a 96 dpi screen at 100 %.
        POINT offset = {};
        if (::Escape(printer, GETPRINTINGOFFSET, 0, nullptr, &offset) <= 0)
            offset = {::GetDeviceCaps(printer, PHYSICALOFFSETX), ::GetDeviceCaps(printer, PHYSICALOFFSETY)};
        previewDC->PrinterDPtoScreenDP(&offset);
        previewDC->SetTopLeftOffset(CSize(rect.left + offset.x, rect.top + offset.y));
        previewDC->ClipToPage();
        printView->OnPrint(previewDC, printInfo);
        rendered = TRUE;
    }
    previewDC->ReleaseOutputDC();
    ::RestoreDC(out, savedOut);
    ::RestoreDC(printer, savedAttrib);
    return rendered;
}

void CLxPrintPreviewCtrl::DrawPage(CDC* dc, const CRect& target, CDC* pageDc, const CRect& source)
{
    ::StretchBlt(dc->GetSafeHdc(), target.left, target.top, target.Width(), target.Height(), pageDc->GetSafeHdc(),
                 source.left, source.top, source.Width(), source.Height(), SRCCOPY);
}

void CLxPrintPreviewCtrl::OnDraw(CDC* target)
{
    if (printView == nullptr || printInfo == nullptr || printInfo->m_pd.hDC == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CDC* dc = bufferDC.GetSafeHdc() != nullptr ? &bufferDC : target;
    // Remembered because rendering can reveal the document's end; the bars and the parent are then
    // brought up to date below.
    const UINT oldMax = printInfo->GetMaxPage();
    if (needRedraw) {
        FillBackground(dc, client);
        BITMAP bitmap = {};
        if (pageBitmap.GetSafeHandle() != nullptr && ::GetObject(pageBitmap.GetSafeHandle(), sizeof(bitmap), &bitmap)) {
            // HALFTONE averages the pixels when a page is shrunk, and Windows wants the brush
            // origin set after choosing it.
            HDC out = dc->GetSafeHdc();
            ::SetStretchBltMode(out, HALFTONE);
            ::SetBrushOrgEx(out, 0, 0, nullptr);
            const CRect source(0, 0, bitmap.bmWidth, bitmap.bmHeight);
            printInfo->m_bContinuePrinting = TRUE;
            // With several pages each finished one is cut out of the clip region, so that the
            // frame or shadow of the next cannot paint over it. The region is removed after the
            // loop, also when it ends early.
            const BOOL several = cols * rows > 1;
            if (several)
                ::IntersectClipRect(out, client.left, client.top, client.right, client.bottom);
            UINT page = GetFirstShownPage();
            // The first page's frame is drawn even past the document's end; later pages only up to its end.
            for (int i = 0; i < cols * rows && (i == 0 || page <= printInfo->GetMaxPage()); i++, page++) {
                CRect rect = GetShownPageRect(i);
                if (pixelScroll)
                    rect.OffsetRect(-scrollX, -scrollY);
                CRect frame = rect;
                if (CLxVisualManager::GetInstance()->IsPrintPreviewPageShadowed() && frameRenderer.IsValid()) {
                    frame.InflateRect(frameMargins);
                    frameRenderer.DrawFrame(dc, frame, page == currentPage ? 1 : 0, 255);
                } else {
                    frame.InflateRect(1, 1);
                    const COLORREF color =
                        CLxVisualManager::GetInstance()->GetPrintPreviewPageFrameColor(page == currentPage);
                    dc->Draw3dRect(frame, color, color);
                }
                // Fails once the view has ended the document. The frame is already drawn then, but
                // the page's place keeps the background.
                if (!RenderPage(&pageDC, source, page))
                    break;
                DrawPage(dc, rect, &pageDC, source);
                if (several)
                    ::ExcludeClipRect(out, rect.left, rect.top, rect.right, rect.bottom);
            }
            if (several)
                ::SelectClipRgn(out, nullptr);
        }
        needRedraw = FALSE;
    }
    if (dc != target)
        ::BitBlt(target->GetSafeHdc(), 0, 0, client.Width(), client.Height(), bufferDC.GetSafeHdc(), 0, 0, SRCCOPY);
    if (printInfo->GetMaxPage() != oldMax) {
        UpdateScrollBars(TRUE);
        NotifyPageChanged();
    }
    // Drawn on the target and not in the buffer: the focus rectangle is an XOR drawing, and a
    // second one over a kept first would erase it.
    if (drawFocus && ::GetFocus() == m_hWnd)
        ::DrawFocusRect(target->GetSafeHdc(), &client);
}

void CLxPrintPreviewCtrl::Notify(int id, BOOL post)
{
    CWnd* parent = GetParent();
    if (parent == nullptr || id == 0)
        return;
    // A posted command arrives after the present work is done; a sent one runs the parent's
    // handler before this call returns.
    if (post)
        parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    else
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void CLxPrintPreviewCtrl::NotifyZoomChanged()
{
    Notify(zoomNotifyId, zoomNotifyPost);
}

void CLxPrintPreviewCtrl::NotifyPageChanged()
{
    Notify(pageNotifyId, pageNotifyPost);
}

// ---- Messages ----

int CLxPrintPreviewCtrl::OnCreate(LPCREATESTRUCT create)
{
    if (CLxWnd::OnCreate(create) == -1)
        return -1;
    const DIRU_RENDERER_PARAMS shadow(kPageShadowImage, CRect(0, 0, 42, 41), CRect(21, 20, 20, 20),
                                      CRect(10, 7, 9, 12));
    {
        CLxLocalResource local;
        frameRenderer.Create(shadow);
    }
    // OnDraw widens the page rectangle by these sizes, so the shadow lies round the paper and not
    // on it.
    frameMargins = frameRenderer.GetParams().sideSizes;
    return 0;
}

BOOL CLxPrintPreviewCtrl::OnEraseBkgnd(CDC*)
{
    // OnDraw covers the background itself; erasing it first would only flicker.
    return TRUE;
}

void CLxPrintPreviewCtrl::OnPaint()
{
    // Made even during a layout, because its constructor validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!inLayout)
        OnDraw(&dc);
}

LRESULT CLxPrintPreviewCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0) {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        needRedraw = TRUE;
        OnDraw(&dc);
        // The DC belongs to the sender and would be deleted by the destructor of dc if it stayed
        // attached.
        dc.Detach();
    }
    return 0;
}

void CLxPrintPreviewCtrl::OnSize(UINT type, int cx, int cy)
{
    CLxWnd::OnSize(type, cx, cy);
    if (cx <= 0 || cy <= 0)
        return;
    BITMAP bitmap = {};
    if (bufferBitmap.GetSafeHandle() == nullptr ||
        !::GetObject(bufferBitmap.GetSafeHandle(), sizeof(bitmap), &bitmap) || bitmap.bmWidth != cx ||
        bitmap.bmHeight != cy) {
        // The buffer is made anew only when the client size differs from the bitmap's, with the DC
        // deleted before the bitmap it holds. Its new content is undefined, hence needRedraw.
        bufferDC.DeleteDC();
        bufferBitmap.DeleteObject();
        CClientDC screen(this);
        bufferDC.CreateCompatibleDC(&screen);
        bufferBitmap.CreateCompatibleBitmap(&screen, cx, cy);
        bufferDC.SelectObject(&bufferBitmap);
        needRedraw = TRUE;
    }
    CalcLayout(TRUE);
}

void CLxPrintPreviewCtrl::OnDestroy()
{
    CLxWnd::OnDestroy();
    EndPreview();
}

void CLxPrintPreviewCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    CLxWnd::OnLButtonDown(flags, point);
    const UINT page = HitTestPage(point);
    if (page != 0)
        GotoPage(page, TRUE);
}

void CLxPrintPreviewCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    CLxWnd::OnLButtonDblClk(flags, point);
    const UINT page = HitTestPage(point);
    if (page != 0 && zoomMode != 0) {
        // Not drawn here, as SetZoom lays the pages out and redraws them with the new current
        // page.
        GotoPage(page, FALSE);
        SetZoom(0, TRUE);
    }
}

void CLxPrintPreviewCtrl::ScrollBy(int bar, UINT code, UINT pos)
{
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    if (!GetScrollInfo(bar, &info))
        return;
    // One code path serves three positions: the pixel offsets of a large page, or the first row,
    // which has no horizontal counterpart.
    int& offset = pixelScroll ? (bar == SB_HORZ ? scrollX : scrollY) : firstRow;
    if (!pixelScroll && bar == SB_HORZ)
        return;
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    int value = offset;
    switch (code) {
    case SB_LINEUP: value -= 1; break;
    case SB_LINEDOWN: value += 1; break;
    case SB_PAGEUP: value -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: value += static_cast<int>(info.nPage); break;
    case SB_THUMBPOSITION: value = static_cast<int>(pos); break;
    case SB_TOP: value = info.nMin; break;
    case SB_BOTTOM: value = last; break;
    // This includes SB_THUMBTRACK, so dragging the thumb moves nothing until it is released.
    default: return;
    }
    value = std::clamp(value, 0, last);
    if (value == offset)
        return;
    offset = value;
    SetScrollPos(bar, value, TRUE);
    // In row mode the current page follows the scrolling: row 2 of 3 columns makes page 7 current
    // in a range that starts at 1. offset refers to firstRow here, so GetFirstShownPage already
    // sees the new row.
    if (!pixelScroll && printInfo != nullptr && currentPage != GetFirstShownPage()) {
        currentPage = GetFirstShownPage();
        NotifyPageChanged();
    }
    needRedraw = TRUE;
    Invalidate(FALSE);
}

void CLxPrintPreviewCtrl::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    ScrollBy(SB_HORZ, code, pos);
}

void CLxPrintPreviewCtrl::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    ScrollBy(SB_VERT, code, pos);
}

BOOL CLxPrintPreviewCtrl::OnMouseWheel(UINT flags, short delta, CPoint)
{
    if (CLxPopupMenu::GetActiveMenu() != nullptr)
        return TRUE;
    // A step a whole notch, in pixel mode the user's lines a notch (3 when unset) or a page; a part of a notch is kept
    // for the next turn.
    const int notches = wheelTurns.TakeNotches(delta);
    CWheelSteps steps;
    steps.nCount = notches;
    if (pixelScroll) {
        const UINT lines = AfxGetWheelScrollLines();
        steps = CWheelTurns::StepsOf(notches, lines == 0 ? 3 : lines);
    }
    const BOOL up = delta > 0;
    const UINT code = steps.bPages ? (up ? SB_PAGEUP : SB_PAGEDOWN) : (up ? SB_LINEUP : SB_LINEDOWN);
    // Turning the wheel up moves to the right, the reverse of the vertical codes, where up lowers
    // the offset.
    const UINT horizontalCode = steps.bPages ? (up ? SB_PAGEDOWN : SB_PAGEUP) : (up ? SB_LINEDOWN : SB_LINEUP);
    for (int i = 0; i < std::abs(steps.nCount); i++) {
        // Shift turns the wheel to the horizontal bar if there is one; without a vertical bar it
        // goes there anyway.
        if (vScroll && ((flags & MK_SHIFT) == 0 || !hScroll))
            ScrollBy(SB_VERT, code, 0);
        else if (hScroll)
            ScrollBy(SB_HORZ, horizontalCode, 0);
    }
    return TRUE;
}

int CLxPrintPreviewCtrl::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    const int result = CLxWnd::OnMouseActivate(desktop, hitTest, message);
    // Mouse wheel messages go to the window with the focus, so a click has to bring it here.
    if (result == MA_ACTIVATE || result == MA_ACTIVATEANDEAT)
        SetFocus();
    return result;
}

void CLxPrintPreviewCtrl::OnSetFocus(CWnd* oldWnd)
{
    CLxWnd::OnSetFocus(oldWnd);
    // needRedraw stays as it is: copying the buffer again is enough to show or remove the focus
    // rectangle, without rendering the pages.
    if (drawFocus)
        Invalidate(FALSE);
}

void CLxPrintPreviewCtrl::OnKillFocus(CWnd* newWnd)
{
    CLxWnd::OnKillFocus(newWnd);
    if (drawFocus)
        Invalidate(FALSE);
}

LRESULT CLxPrintPreviewCtrl::OnSetBackstageMode(WPARAM, LPARAM)
{
    backstageMode = TRUE;
    return 0;
}
