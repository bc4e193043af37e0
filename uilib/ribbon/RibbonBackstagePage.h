// CLxRibbonBackstagePageRecent: the backstage page of recent documents and recent places.
#pragma once
#include "uilib/dialogs/LxDialog.h"
#include "uilib/ribbon/RibbonRecentFilesList.h"

class CLxRibbonBackstagePageRecent : public CLxDialog {
    DECLARE_DYNCREATE(CLxRibbonBackstagePageRecent)
public:
    static constexpr UINT templateId = 17230;

    explicit CLxRibbonBackstagePageRecent(CWnd* parent = nullptr);
    ~CLxRibbonBackstagePageRecent() override;

    // Bit 0x1 shows the places column, bit 0x2 pins; set before the window is created.
    void SetOptions(int flags) { options = flags; }
    int GetOptions() const { return options; }
    void DrawHeadings(CDC* dc);
    // Disables and hides the child with the id, when there is one.
    void HideControl(UINT id);

    CLxRecentFilesListBox documentsList;
    CLxRecentFilesListBox placesList;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int options = 3;
};
