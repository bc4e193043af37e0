// CLxPrintPreviewView: the library's print preview view, and its toolbar for frames without a ribbon.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPrintPreviewView.h"

#include "uilib/docking/DockManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

// Dresses the framework's print preview in the library's look. On creation the view looks in the
// owner or top-level frame for a visible ribbon and turns on its preview mode; otherwise it builds
// its own toolbar inside the framework's preview bar. From then on resizing re-fits that toolbar,
// command updates swap the image of the one/two-pages button, and page numbers go to the library
// status bar or, without one, to the owner frame. The ribbon and status bar are borrowed from the
// frame, so the destructor resets them and destroys just the toolbar window.
IMPLEMENT_DYNAMIC(CLxPrintPreviewToolBar, CLxToolBar)

BEGIN_MESSAGE_MAP(CLxPrintPreviewToolBar, CLxToolBar)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CLxPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CLxPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPage)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

const UINT kPreviewToolBarId = 16960;
const UINT kPreviewPngStripId = 16957;
// CreateToolBar wants just the image of the button with this command: it reads the image first and
// then removes the button from the bar.
const UINT kTwoPagesImageCmd = 16959;
const UINT kRibbonBarId = 0xE806;
const int kStretchingPane = 255;

// The image of a toolbar button: its user image for a user-defined button.
int PreviewButtonImage(CLxToolBar& bar, int index)
{
    CLxToolbarButton* button = bar.GetButton(index);
    return button != nullptr ? button->GetImage() : -1;
}

} // namespace

// ---- Toolbar ----

INT_PTR CLxPrintPreviewToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    CLxLocalResource local;
    return CLxToolBar::OnToolHitTest(point, info);
}

void CLxPrintPreviewToolBar::OnContextMenu(CWnd*, CPoint)
{
    // The preview's toolbar has no context menu.
}

void CLxPrintPreviewToolBar::OnDestroy()
{
    // The bar leaves the dock manager before the base class handles the destruction, so the
    // manager is not left holding a bar without a window.
    if (CLxDockManager* manager = CLxDockManager::FromWindow(GetOwnerFrameWnd(this)))
        manager->RemoveControlBar(this, FALSE, FALSE, FALSE, nullptr);
    CLxToolBar::OnDestroy();
}

// ---- View ----

CLxPrintPreviewView::CLxPrintPreviewView()
{
    m_nCurrentPage = 1;
}

CLxPrintPreviewView::~CLxPrintPreviewView()
{
    // A bar is touched only while it still has a window, and the ribbon only while visible,
    // matching the test in OnCreate that chose it over the toolbar.
    if (statusBar != nullptr && statusBar->GetSafeHwnd() != nullptr)
        statusBar->SetPaneText(kStretchingPane, nullptr, TRUE);
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbonBar->IsVisible())
        ribbonBar->SetPrintPreviewMode(FALSE);
    if (toolBar.GetSafeHwnd() != nullptr)
        toolBar.DestroyWindow();
}

int CLxPrintPreviewView::OnCreate(LPCREATESTRUCT create)
{
    if (CPreviewView::OnCreate(create) == -1)
        return -1;
    CFrameWnd* owner = GetOwnerFrameWnd(this);
    if (owner == nullptr)
        return 0;
    // For an MDI child the ribbon and status bar are looked up in the top-level frame, while a
    // fallback toolbar is still created for the child frame itself.
    CFrameWnd* top = owner;
    if (owner->IsKindOf(RUNTIME_CLASS(CLxMDIChildWnd)) && owner->GetTopLevelFrame() != nullptr)
        top = owner->GetTopLevelFrame();
    ribbonBar = DYNAMIC_DOWNCAST(CLxRibbonBar, top->GetDlgItem(kRibbonBarId));
    if (ribbonBar != nullptr && ribbonBar->IsVisible()) {
        ribbonBar->SetPrintPreviewMode(TRUE);
    } else if (!CreateToolBar(owner)) {
        // A missing toolbar does not fail the creation of the view. The status bar lookup is
        // skipped, so statusBar stays null and OnDisplayPageNumber sends its text to the owner
        // frame.
        return 0;
    }
    statusBar = DYNAMIC_DOWNCAST(CLxStatusBar, top->GetDlgItem(AFX_IDW_STATUS_BAR));
    if (statusBar != nullptr)
        statusBar->SetPaneText(kStretchingPane, nullptr, TRUE);
    return 0;
}

BOOL CLxPrintPreviewView::CreateToolBar(CFrameWnd* owner)
{
    if (m_pToolBar == nullptr || !toolBar.CreateBar(m_pToolBar, 0x50402808, 0xE800))
        return FALSE;
    // The high-colour strip needs the global setting, a display of 16 bits per pixel or more and
    // no high-contrast scheme; at 8 bits, for example, kPreviewToolBarId is used instead.
    const BOOL hiColor = g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16 &&
                         !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite;
    ToolBarLoadParams params;
    params.normalId = hiColor ? kPreviewPngStripId : kPreviewToolBarId;
    {
        CLxLocalResource local;
        if (!toolBar.LoadToolBarEx(kPreviewToolBarId, params, TRUE)) {
            // With its window gone the toolbar counts as absent, since AdjustToolbar,
            // OnUpdateNumPage and the destructor test its handle.
            toolBar.DestroyWindow();
            return FALSE;
        }
    }
    toolBar.SetOwner(this);
    numPageButtonIndex = toolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    onePageImage = PreviewButtonImage(toolBar, numPageButtonIndex);
    const int twoPagesIndex = toolBar.CommandToIndex(kTwoPagesImageCmd);
    twoPagesImage = PreviewButtonImage(toolBar, twoPagesIndex);
    if (twoPagesIndex >= 0)
        toolBar.RemoveButton(twoPagesIndex);
    for (int i = 0; toolBar.GetButton(i) != nullptr; i++) {
        const UINT id = toolBar.GetButton(i)->m_nID;
        if (id == AFX_ID_PREVIEW_PRINT || id == AFX_ID_PREVIEW_CLOSE) {
            CString text;
            CString string;
            // The part after the first newline becomes the label: a string of "Print pages",
            // newline, "Print" gives "Print".
            string.LoadString(id);
            AfxExtractSubString(text, string, 1, L'\n');
            toolBar.SetButtonDisplay(i, text, TRUE, id == AFX_ID_PREVIEW_PRINT);
        }
    }
    // Creation listed the bar at the tail; it moves to the head, laid out before every other bar.
    if (CLxDockManager* manager = CLxDockManager::FromWindow(owner)) {
        manager->RemoveControlBar(&toolBar, FALSE, FALSE, FALSE, nullptr);
        manager->AddControlBar(&toolBar, FALSE, FALSE, FALSE);
    }
    AdjustToolbar();
    return TRUE;
}

void CLxPrintPreviewView::AdjustToolbar()
{
    if (toolBar.GetSafeHwnd() == nullptr || m_pToolBar == nullptr)
        return;
    CFrameWnd* owner = GetOwnerFrameWnd(this);
    if (owner == nullptr)
        return;
    const int height = toolBar.CalcStretchSize(TRUE, TRUE).cy;
    CRect client;
    owner->GetClientRect(&client);
    const int width = client.Width();
    CRect window;
    toolBar.GetWindowRect(&window);
    owner->ScreenToClient(&window);
    m_pToolBar->SetWindowPos(nullptr, window.left, window.top, width, height, 0x54);
    toolBar.SetBarWindowPos(nullptr, 0, 0, width, height, 0x54, nullptr);
    m_pToolBar->m_nDefaultHeight = height;
    // The new size is stored before RecalcLayout because the layout can resize this view and
    // re-enter here through OnSize; the nested call then finds the same size and stops. The
    // initial -1, -1 makes the first call lay out the frame.
    if (lastToolbarSize != CSize(width, height)) {
        lastToolbarSize = CSize(width, height);
        owner->RecalcLayout(TRUE);
        owner->UpdateWindow();
    }
}

void CLxPrintPreviewView::OnSize(UINT type, int cx, int cy)
{
    CPreviewView::OnSize(type, cx, cy);
    AdjustToolbar();
}

void CLxPrintPreviewView::OnUpdateNumPage(CCmdUI* cmdUI)
{
    OnUpdateNumPageChange(cmdUI);
    const BOOL onePage = ShowsOnePage();
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbonBar->IsVisible()) {
        if (ribbonNumPageButton == nullptr && ribbonBar->GetActiveCategory() != nullptr)
            ribbonNumPageButton = DYNAMIC_DOWNCAST(
                CLxRibbonButton, ribbonBar->GetActiveCategory()->FindByID(AFX_ID_PREVIEW_NUMPAGE, TRUE, TRUE));
        // The button shows the layout a click leads to: with one page shown it gets image 5 and
        // key "2", otherwise image 4 and key "1". Comparing the index first avoids a redraw on
        // every command update.
        const int wanted = onePage ? 5 : 4;
        if (ribbonNumPageButton != nullptr && ribbonNumPageButton->largeImageIndex != wanted) {
            ribbonNumPageButton->largeImageIndex = wanted;
            ribbonNumPageButton->SetKeys(onePage ? L"2" : L"1");
            ribbonNumPageButton->Redraw();
        }
    } else if (toolBar.GetSafeHwnd() != nullptr) {
        if (CLxToolbarButton* button = toolBar.GetButton(numPageButtonIndex)) {
            button->SetImage(onePage ? twoPagesImage : onePageImage);
            CRect rect;
            toolBar.GetItemRect(numPageButtonIndex, &rect);
            toolBar.InvalidateRect(&rect, TRUE);
        }
    }
}

void CLxPrintPreviewView::OnDisplayPageNumber(UINT page, UINT count)
{
    CString text;
    // Without preview information or a usable page description the old text stays.
    if (m_pPreviewInfo == nullptr || !FormatPageDesc(m_pPreviewInfo->m_strPageDesc, page, count, text))
        return;
    if (statusBar != nullptr && statusBar->GetSafeHwnd() != nullptr) {
        statusBar->SetPaneText(kStretchingPane, text, TRUE);
    } else if (CFrameWnd* owner = GetOwnerFrameWnd(this)) {
        owner->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    }
}

BOOL CLxPrintPreviewView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, CLxVisualManager::GetInstance()->GetPrintPreviewBackgroundColor(this));
    return TRUE;
}

BOOL CLxPrintPreviewView::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x20) != 0;
}

BOOL CLxPrintPreviewView::IsRedrawMessage(UINT message, WPARAM, LPARAM)
{
    return message == WM_PAINT || message == WM_MOUSEWHEEL;
}
