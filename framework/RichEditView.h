// CRichEditView: a view whose content is a rich edit control covering its client area.
#pragma once
#include "framework/RichEditCtrl.h"
#include "framework/View.h"

class CRichEditView : public CView {
    DECLARE_DYNAMIC(CRichEditView)
public:
    CRichEditView();
    ~CRichEditView() override;

    // The control holding the text; it exists from the view's WM_CREATE and dies with the view.
    CRichEditCtrl& GetRichEditCtrl() { return m_richEdit; }
    // The control draws the text: the view has nothing of its own to draw.
    void OnDraw(CDC* pDC) override;

    // The control's id among the view's children.
    static constexpr UINT kRichEditId = 1;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    CRichEditCtrl m_richEdit;
};
