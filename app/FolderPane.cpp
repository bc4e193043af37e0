// CSCFolderView and CSCFoldersTree: the folder pane.
#include "framework/Pch.h"
#include "app/FolderPane.h"

#include "app/MainFrm.h"
#include "app/Resource.h"
#include "app/TreeSelectionPaint.h"
#include "uilib/foundation/GlobalUiData.h"

namespace {

// Builds the folder pane and reports its selection to the main frame. The view's OnCreate makes
// the tree and the banner, and OnSize places them only after m_bCreated is set. In the tree, a
// selection made by mouse or program goes to CMainFrame::OnFolderSelected at once, while one moved
// by the keyboard waits for a timer, with m_bSettling set meanwhile.
const int kBannerHeight = 80;
// Measured from the pane's bottom to the banner's top, so 10 of the 90 pixels stay free below a
// banner 80 high.
const int kBannerGap = 90;
// The tree's own timers have small ids.
const UINT_PTR kFolderSettleTimer = 0x5345;

} // namespace

IMPLEMENT_DYNCREATE(CSCFoldersTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(CSCFoldersTree, CTreeCtrl)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

int CSCFoldersTree::OnCreate(LPCREATESTRUCT lpcs)
{
    return CTreeCtrl::OnCreate(lpcs) == -1 ? -1 : 0;
}

void CSCFoldersTree::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Deleting the items can leave the tree without a selection; there is nothing to list then.
    HTREEITEM item = GetSelectedItem();
    if (item == nullptr)
        return;
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, GetParentFrame());
    if (frame == nullptr)
        return;
    // Arrow keys pass over items one by one: only the item the selection stays on is listed, and a listing
    // under way stops at once.
    if (reinterpret_cast<const NMTREEVIEWW*>(pNMHDR)->action == TVC_BYKEYBOARD) {
        frame->StopFolderLoad();
        m_bSettling = TRUE;
        // Setting a timer with the same id starts its time again: keys at 0, 100 and 200 ms give
        // one listing, at about 500 ms.
        SetTimer(kFolderSettleTimer, kSettleDelayMs, nullptr);
        return;
    }
    // Without this, a timer left from an earlier key press would list the same item a second time.
    CancelSettle();
    frame->OnFolderSelected(item, GetItemText(item));
}

void CSCFoldersTree::CancelSettle()
{
    if (m_bSettling && GetSafeHwnd() != nullptr)
        KillTimer(kFolderSettleTimer);
    m_bSettling = FALSE;
}

void CSCFoldersTree::OnTimer(UINT_PTR nIDEvent)
{
    // The control's own timers must reach its window procedure.
    if (nIDEvent != kFolderSettleTimer) {
        Default();
        return;
    }
    // A window timer repeats until it is killed; left running, it would list the folder again
    // every 300 ms.
    CancelSettle();
    HTREEITEM item = GetSelectedItem();
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, GetParentFrame());
    if (item != nullptr && frame != nullptr)
        frame->OnFolderSelected(item, GetItemText(item));
}

void CSCFoldersTree::OnContextMenu(CWnd*, CPoint) {}

void CSCFoldersTree::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CSCFoldersTree::OnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CSCFoldersTree::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = PaintTreeSelection(*this, reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR));
}

void CSCFoldersTree::OnSetFocus(CWnd* pOldWnd)
{
    CTreeCtrl::OnSetFocus(pOldWnd);
    Invalidate(FALSE);
}

void CSCFoldersTree::OnSysKeyDown(UINT nChar, UINT, UINT nFlags)
{
    // Wine's tree control keeps WM_SYSKEYDOWN from the default window procedure, which turns Alt+F4 into the
    // top window's close command.
    if (nChar == VK_F4 && (nFlags & KF_ALTDOWN) != 0) {
        // Posted, not sent, so this key handler has returned before the frame asks its closing
        // question.
        if (CWnd* top = GetTopLevelParent())
            top->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    Default();
}

void CSCFoldersTree::OnKillFocus(CWnd* pNewWnd)
{
    CTreeCtrl::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

IMPLEMENT_DYNCREATE(CSCFolderView, CSCPaneView)

BEGIN_MESSAGE_MAP(CSCFolderView, CSCPaneView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSCFolderView::CSCFolderView() = default;

CSCFolderView::~CSCFolderView() = default;

int CSCFolderView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    if (!m_wndTree.Create(style, CRect(0, 0, 0, 0), this, IDC_FOLDER_TREE))
        return -1;
    CWindowDC screen(nullptr);
    const int depth = screen.GetDeviceCaps(BITSPIXEL);
    CBitmap bitmap;
    if (bitmap.LoadBitmap(IDB_FOLDER_IMAGES)) {
        BITMAP info = {};
        bitmap.GetBitmap(&info);
        // Each image is 16 pixels wide and as high as the bitmap, with magenta as the transparent
        // colour.
        m_images.Create(16, info.bmHeight, depth > 16 ? (ILC_COLOR24 | ILC_MASK) : ILC_MASK, 0, 0);
        m_images.Add(&bitmap, RGB(255, 0, 255));
        // The tree only refers to the image list, so m_images must outlive it; being declared
        // before m_wndTree, it is destroyed after it.
        m_wndTree.SetImageList(&m_images, TVSIL_NORMAL);
        m_dlgBanner.Create(IDD_BANNER, this);
        m_dlgBanner.ShowWindow(SW_SHOW);
        CRect client;
        GetClientRect(client);
        m_dlgBanner.MoveWindow(client);
        m_bCreated = TRUE;
    }
    return 0;
}

void CSCFolderView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive while the window is still being created.
    if (!m_bCreated)
        return;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    m_dlgBanner.SetWindowPos(nullptr, 10, cy - kBannerGap, cx, kBannerHeight, flags);
    // With cy 600 the banner starts at 510; the tree starts at 27 and is 473 high, so it ends at
    // 500, 10 above the banner.
    m_wndTree.SetWindowPos(nullptr, 2, m_nCaptionHeight + 2, cx - 2, (cy - kBannerGap) - (m_nCaptionHeight + 2) - 10,
                           flags);
}

void CSCFolderView::OnDraw(CDC* pDC)
{
    DrawCaption(pDC);
}

void CSCFolderView::DrawCaption(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    DrawPaneCaption(pDC, client, m_nCaptionHeight, L"Folder List");
}
