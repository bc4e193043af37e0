// CLxGridView: the grid as the whole client area of a view, and the view's printing sequence for the grid.
#include "framework/Pch.h"
#include "uilib/grid/GridView.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// The framework makes the view from its run-time class, with no arguments; the grid comes later,
// in OnCreate.
IMPLEMENT_DYNCREATE(CLxGridView, CView)

namespace {

const UINT gridViewLookChanged = CLxVisualManager::ChangeMessage();

} // namespace

BEGIN_MESSAGE_MAP(CLxGridView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(gridViewLookChanged, OnLookChanged)
END_MESSAGE_MAP()

CLxGridView::~CLxGridView()
{
    delete m_pGrid;
}

// Called from OnCreate and not from the constructor, so a derived class's override is the one that
// runs. The view deletes the result, so it must come from new.
CLxGridCtrl* CLxGridView::CreateGrid()
{
    return new CLxGridCtrl;
}

int CLxGridView::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CView::OnCreate(createStruct) == -1)
        return -1;
    m_pGrid = CreateGrid();
    if (m_pGrid == nullptr)
        return -1;
    if (!m_pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1)) {
        delete m_pGrid;
        m_pGrid = nullptr;
        return -1;
    }
    return 0;
}

void CLxGridView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // WM_SIZE can arrive while there is no grid window. The -1 positions are ignored under
    // SWP_NOMOVE, so the grid stays at the client origin.
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CLxGridView::OnEraseBkgnd(CDC*)
{
    return TRUE; // the grid covers the whole view
}

void CLxGridView::OnSetFocus(CWnd* oldWindow)
{
    CView::OnSetFocus(oldWindow);
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->SetFocus();
}

void CLxGridView::OnDestroy()
{
    if (m_pGrid != nullptr) {
        // The window goes while its object is still whole; clearing the pointer then keeps the
        // destructor and later messages away from it.
        m_pGrid->DestroyWindow();
        delete m_pGrid;
        m_pGrid = nullptr;
    }
    CView::OnDestroy();
}

LRESULT CLxGridView::OnLookChanged(WPARAM, LPARAM)
{
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr && m_pGrid->IsVisualManagerColorTheme())
        m_pGrid->SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    return 0;
}

// ---- Printing ----

int CLxGridView::PrintLastRow() const
{
    // Row indexes start at 0: 25 rows give 24, and an empty grid gives 0 rather than -1. Callers
    // check m_pGrid first.
    return std::max(m_pGrid->GetVisibleRowCount(FALSE) - 1, 0);
}

BOOL CLxGridView::OnPreparePrinting(CPrintInfo* info)
{
    // The print range exists before the dialog shows.
    if (m_pGrid != nullptr)
        m_pGrid->OnBeginPrinting(info, 0, PrintLastRow());
    return DoPreparePrinting(info);
}

void CLxGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* info)
{
    if (m_pGrid == nullptr || pDC == nullptr || info == nullptr)
        return;
    m_pGrid->OnBeginPrinting(info, 0, PrintLastRow());
    m_pGrid->SetPrinting(TRUE, pDC);
    m_pGrid->CreatePrinterFonts(pDC, info);
    const CRect margins = m_pGrid->GetPrintMargins(pDC, info);
    // The page in device pixels less the margins: 4800 by 6400 with margins of 100 leaves 100,
    // 100, 4700, 6300. The page count is asked for only once printing mode, fonts and this
    // rectangle are set.
    info->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    info->m_rectDraw.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    const int pages = m_pGrid->OnPreparePrintPages(pDC, info);
    if (pages > 0)
        info->SetMaxPage(static_cast<UINT>(pages));
}

void CLxGridView::OnPrint(CDC* pDC, CPrintInfo* info)
{
    if (m_pGrid == nullptr || !m_pGrid->IsPrinting() || m_pGrid->GetPrinterDC() == nullptr || info == nullptr)
        return;
    const CRect margins = m_pGrid->GetPrintMargins(pDC, info);
    // The framework sets the rectangle to the full page again before each page, so the margins
    // come off once per page.
    info->m_rectDraw.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    m_pGrid->OnPrint(pDC, info);
}

void CLxGridView::OnEndPrinting(CDC* pDC, CPrintInfo* info)
{
    if (m_pGrid == nullptr)
        return;
    m_pGrid->DeletePrinterFonts(pDC, info);
    m_pGrid->SetPrinting(FALSE, nullptr);
    // Printing is switched off first, so that the layout is worked out for the screen again.
    m_pGrid->AdjustLayout();
}
