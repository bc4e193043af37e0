// CLxTreeCtrl: the library's tree view, coloured by the look in visual-manager mode.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/InternalScrollBarWrapper.h"

class CLxTreeCtrl : public TLxInternalScrollBarWrapperWnd<CTreeCtrl> {
    DECLARE_DYNAMIC(CLxTreeCtrl)
public:
    CLxTreeCtrl() = default;

    // Background, text and line colours from the look (on) or the system's (off).
    void UpdateColors();
    // The library's bars replace the tree's own in visual-manager mode when the trees' switch is on.
    BOOL IsInternalScrollBarEnabled() override;
    // A dragged vertical thumb sets the tree's own position first; the tree then scrolls by default.
    BOOL OnSetScrollPos(int bar, int pos) override;
    // A double-buffered tree also repaints on keys without a WM_PAINT that the bars see.
    BOOL IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL visualManagerMode = FALSE;

protected:
    void PreSubclassWindow() override;

    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
