// CLxSplitterWnd: the framework splitter drawn by the current look, laid out only once all its panes exist.
#pragma once
#include "framework/Splitter.h"

class CLxSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CLxSplitterWnd)
public:
    CLxSplitterWnd();
    ~CLxSplitterWnd() override;

    // Does nothing while a pane of the grid is still missing.
    void RecalcLayout() override;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    // With m_bCycleWrap cleared, a move past the first or last pane is refused so the frame can move on.
    BOOL CanActivateNext(BOOL bPrev = FALSE) override;

    // Activate the first or last pane when a pane of this splitter is active; FALSE otherwise.
    BOOL ActivateFirstPane();
    BOOL ActivateLastPane();

    // Whether pane cycling wraps around inside this splitter; the frame's pane cycling clears it.
    BOOL m_bCycleWrap;

protected:
    // Erases only what the panes do not cover: the splitter does not clip its children (the tracker is
    // drawn over the panes' edges), so a full erase would blank panes that were painted before it.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    BOOL AllPanesExist() const;
};
