// CLxPropertyPage: a property page with the library's dialog implementation attached.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/PropertySheet.h"
#include "uilib/dialogs/DlgImplHost.h"

class CLxPropertySheet;

// The message handlers share m_impl, inherited from the host template, with the sheet, which
// reaches it for layout and dragging settings. The public fields describe how the sheet's strip
// and header affect this page.
class CLxPropertyPage : public CLxDlgImplHost<CPropertyPage> {
    DECLARE_DYNCREATE(CLxPropertyPage)
public:
    CLxPropertyPage();
    explicit CLxPropertyPage(UINT templateId, UINT captionId = 0);
    ~CLxPropertyPage() override;

    // Read by the painting handlers on each call, so an override changes how the page is drawn.
    virtual BOOL IsVisualManagerMode() const { return m_impl.m_visualManagerMode; }
    virtual void AdjustControlsLayout();

    void EnableVisualManagerMode(BOOL enable = TRUE, const CList<UINT, UINT>* excludedIds = nullptr);
    void SetActivePopupMenu(CLxPopupMenu* menu) { m_impl.SetActiveMenu(menu); }
    // The owning library sheet, or null inside a plain framework sheet.
    CLxPropertySheet* GetLibrarySheet() const;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;

    HTREEITEM treeItem = nullptr;
    // Set in OnInitDialog from the sheet's strip height; the page is then white outside high
    // contrast.
    BOOL underCaptionStrip = FALSE;
    // In the page's client coordinates; empty when the sheet has no header. OnSize recomputes it.
    CRect headerRect;

private:
    // TRUE from the create step until the window is destroyed.
    BOOL m_createStepDone = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    afx_msg void OnDestroy();
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT OnRepaintHeader(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HighContrast() const;
    int RunCreateStep();
    void MoveChildrenDown(int height);
};
