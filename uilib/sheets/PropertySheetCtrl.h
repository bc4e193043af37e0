// CLxPropertySheetCtrl: a library property sheet living as a child window of a dialog or view.
#pragma once
#include "uilib/sheets/PropertySheet.h"

class CLxPropertySheetCtrl : public CLxPropertySheet {
    DECLARE_DYNAMIC(CLxPropertySheetCtrl)
public:
    CLxPropertySheetCtrl();
    explicit CLxPropertySheetCtrl(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Fits the tab host to the client area and the pages to its width and the height below their top.
    void FitTabsAndPages();

    // A modeless instance deletes itself after its window is gone.
    BOOL autoDelete = TRUE;
    HACCEL accelerators = nullptr;

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    DECLARE_MESSAGE_MAP()
};
