// CSourceFolderTree: the export dialog's copy of the folder tree, with a check box on every node.
#pragma once
#include "framework/FrameworkWnd.h"

class CSourceFolderTree : public CTreeCtrl {
public:
    CSourceFolderTree();

    // Copies the folder tree (its selected node checked with everything below it once messages run).
    void FillFromFolderPane(CTreeCtrl* folderTree);
    // Scrolls back to the tree's left edge, where the check boxes are.
    void ScrollToLeftEdge();
    // Whether a folder below the top level is checked, as the export needs.
    bool HasCheckedFolder();
    // The folder-tree node a node of this copy was made from; null when the node is not here.
    HTREEITEM FindSourceItem(HTREEITEM node);

    // While set, clicks, the space bar and the apply message leave the check marks alone.
    bool m_bBusy = true;
    CTreeCtrl* m_pSourceTree = nullptr;
    CImageList m_images;
    HTREEITEM m_hSelected = nullptr;

protected:
    afx_msg LRESULT OnApplyCheckToDescendants(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTreeClick(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeKeyDown(NMHDR* header, LRESULT* result);
    afx_msg void OnNothing(NMHDR* header, LRESULT* result);
    // Only the selected node is painted as selected.
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void CopyChildren(HTREEITEM source, HTREEITEM copy);
    HTREEITEM CopyNode(HTREEITEM source, HTREEITEM parent);
    void SetDescendantsCheck(HTREEITEM node, BOOL check);
    bool AnyCheckedBelow(HTREEITEM node);
    HTREEITEM FindInSubtree(HTREEITEM first, HTREEITEM node);
};
