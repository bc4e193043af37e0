// The check-box copy of the folder tree in the export dialog.
#include "framework/Pch.h"
#include "app/SourceFolderTree.h"

#include "app/Resource.h"
#include "app/TreeSelectionPaint.h"

BEGIN_MESSAGE_MAP(CSourceFolderTree, CTreeCtrl)
    ON_MESSAGE(WM_APPLY_CHECK_TO_DESCENDANTS, OnApplyCheckToDescendants)
    ON_NOTIFY_REFLECT(NM_CLICK, OnTreeClick)
    ON_NOTIFY_REFLECT(TVN_KEYDOWN, OnTreeKeyDown)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnNothing)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnNothing)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CSourceFolderTree::CSourceFolderTree() = default;

HTREEITEM CSourceFolderTree::CopyNode(HTREEITEM source, HTREEITEM parent)
{
    int image = 0;
    int selectedImage = 0;
    m_pSourceTree->GetItemImage(source, image, selectedImage);
    HTREEITEM copy = InsertItem(m_pSourceTree->GetItemText(source), image, selectedImage, parent, TVI_LAST);
    SetItemData(copy, reinterpret_cast<DWORD_PTR>(source));
    if (parent != TVI_ROOT)
        Expand(parent, TVE_EXPAND);
    if (source == m_hSelected)
        m_hSelected = copy;
    return copy;
}

void CSourceFolderTree::CopyChildren(HTREEITEM source, HTREEITEM copy)
{
    for (HTREEITEM child = m_pSourceTree->GetChildItem(source); child != nullptr;
         child = m_pSourceTree->GetNextSiblingItem(child))
        CopyChildren(child, CopyNode(child, copy));
}

void CSourceFolderTree::FillFromFolderPane(CTreeCtrl* folderTree)
{
    if (m_pSourceTree == nullptr)
        m_pSourceTree = folderTree;
    if (m_pSourceTree == nullptr || m_pSourceTree->GetSafeHwnd() == nullptr)
        return;
    m_hSelected = m_pSourceTree->GetSelectedItem();
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_FOLDER_IMAGES))
        return;
    BITMAP info = {};
    bitmap.GetBitmap(&info);
    CClientDC screen(nullptr);
    const UINT depth = screen.GetDeviceCaps(BITSPIXEL) > 16 ? ILC_COLOR24 : ILC_COLOR;
    m_images.Create(16, info.bmHeight, depth | ILC_MASK, 0, 0);
    m_images.Add(&bitmap, RGB(255, 0, 255));
    SetImageList(&m_images, TVSIL_NORMAL);
    // The check boxes' state images made now, before any node: Wine makes them at the first paint otherwise,
    // and then unchecks every node, the one checked below included.
    if (GetStyle() & TVS_CHECKBOXES) {
        ModifyStyle(TVS_CHECKBOXES, 0);
        ModifyStyle(0, TVS_CHECKBOXES);
    }
    for (HTREEITEM top = m_pSourceTree->GetRootItem(); top != nullptr; top = m_pSourceTree->GetNextSiblingItem(top))
        CopyChildren(top, CopyNode(top, TVI_ROOT));
    if (m_hSelected != nullptr) {
        SetCheck(m_hSelected, TRUE);
        PostMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(m_hSelected), 0);
    }
    HTREEITEM visible = GetFirstVisibleItem();
    HTREEITEM second = visible != nullptr ? GetNextVisibleItem(visible) : nullptr;
    if (second == nullptr && GetRootItem() != nullptr)
        Expand(GetRootItem(), TVE_EXPAND);
    for (HTREEITEM node = second; node != nullptr; node = GetNextVisibleItem(node)) {
        HTREEITEM parent = GetParentItem(node);
        if (parent != nullptr)
            Expand(parent, TVE_EXPAND);
    }
    m_bBusy = false;
    if (GetRootItem() != nullptr)
        EnsureVisible(GetRootItem());
    ScrollToLeftEdge();
}

void CSourceFolderTree::ScrollToLeftEdge()
{
    // Making a node wider than the tree visible, or focusing the tree, scrolls to the node's text, past the
    // check boxes. (Wine's tree knows no SB_LEFT.)
    SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
}

void CSourceFolderTree::SetDescendantsCheck(HTREEITEM node, BOOL check)
{
    for (HTREEITEM child = GetChildItem(node); child != nullptr; child = GetNextSiblingItem(child)) {
        SetCheck(child, check);
        SetDescendantsCheck(child, check);
    }
}

LRESULT CSourceFolderTree::OnApplyCheckToDescendants(WPARAM wParam, LPARAM)
{
    HTREEITEM node = reinterpret_cast<HTREEITEM>(wParam);
    if (node == nullptr || m_bBusy)
        return 0;
    m_bBusy = true;
    SetDescendantsCheck(node, GetCheck(node));
    m_bBusy = false;
    return 0;
}

void CSourceFolderTree::OnTreeClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_bBusy)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM node = HitTest(point, &flags);
    PostMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(node), 0);
}

void CSourceFolderTree::OnTreeKeyDown(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* key = reinterpret_cast<const NMTVKEYDOWN*>(header);
    if (!m_bBusy && key->wVKey == VK_SPACE)
        PostMessage(WM_APPLY_CHECK_TO_DESCENDANTS, reinterpret_cast<WPARAM>(GetSelectedItem()), 0);
}

void CSourceFolderTree::OnNothing(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CSourceFolderTree::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    *result = PaintTreeSelection(*this, reinterpret_cast<NMTVCUSTOMDRAW*>(header));
}

bool CSourceFolderTree::AnyCheckedBelow(HTREEITEM node)
{
    for (HTREEITEM child = GetChildItem(node); child != nullptr; child = GetNextSiblingItem(child)) {
        if (GetCheck(child) || AnyCheckedBelow(child))
            return true;
    }
    return false;
}

bool CSourceFolderTree::HasCheckedFolder()
{
    // Any checked node below the top level is a folder to export, an Apple Mail folder's "MAC Items" node
    // directly below the scan root included: counted only through a node below it, such a folder, checked alone,
    // would be refused as no folder at all although it holds the messages.
    for (HTREEITEM top = GetRootItem(); top != nullptr; top = GetNextSiblingItem(top)) {
        if (AnyCheckedBelow(top))
            return true;
    }
    return false;
}

HTREEITEM CSourceFolderTree::FindInSubtree(HTREEITEM first, HTREEITEM node)
{
    for (HTREEITEM item = first; item != nullptr; item = GetNextSiblingItem(item)) {
        if (item == node)
            return reinterpret_cast<HTREEITEM>(GetItemData(item));
        if (HTREEITEM found = FindInSubtree(GetChildItem(item), node))
            return found;
    }
    return nullptr;
}

HTREEITEM CSourceFolderTree::FindSourceItem(HTREEITEM node)
{
    return node == nullptr ? nullptr : FindInSubtree(GetRootItem(), node);
}
