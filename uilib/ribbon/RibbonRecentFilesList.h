// CLxRecentFilesListBox: the backstage list of recent files (or their folders) with pinned entries first.
#pragma once
#include "uilib/controls/ListBox.h"

class CLxRecentFilesListBox : public CLxListBox {
    DECLARE_DYNAMIC(CLxRecentFilesListBox)
public:
    CLxRecentFilesListBox();
    ~CLxRecentFilesListBox() override;
    CLxRecentFilesListBox(const CLxRecentFilesListBox&) = delete;
    CLxRecentFilesListBox& operator=(const CLxRecentFilesListBox&) = delete;

    // Folders mode: the list shows the folders of the recent files; refills a created list on a change.
    void SetShowFolders(BOOL folders = TRUE);
    void SetFoldersMode(BOOL folders = TRUE) { SetShowFolders(folders); }
    BOOL IsFoldersMode() const { return showFolders; }
    // Pinned entries, a separator, then the application's recent files; the row whose path is select gets selected.
    void FillList(LPCTSTR select = nullptr);
    // Appends a row; its index, or -1 for an empty path or a row already in the list.
    int AddItem(LPCTSTR path, DWORD_PTR itemData, BOOL pinned);
    // The full path of a file row, the folder of a folder row.
    CString GetItemPath(int index) const;
    // Sends WM_CLOSE to the backstage view that holds the list; FALSE when there is none.
    BOOL CloseBackstage();
    // The row height: the larger of the icon size with a margin and two and a half text heights.
    static int RowHeight();

    BOOL IsRecentFilesList() const override { return TRUE; }
    void OnDrawItem(CDC* dc, CRect rect, int index) override;
    void OnClickPin(int index) override;
    void OnClickItem(int index) override;
    BOOL OnReturnKey() override;

    virtual void ExecuteCommand(UINT id);
    virtual void OpenFolder(LPCTSTR folder);
    virtual void OpenFile(LPCTSTR path);

protected:
    void DestroyIcons();
    void OpenRow(int index);

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CArray<HICON, HICON> icons;
    BOOL showFolders = FALSE;
    // The press in progress began on a row's pin.
    BOOL pinPressed = FALSE;
};
