// CLxPlannerManagerView: a document view filled with one planner control, whose notifications become virtual hooks
// and which routes the edit and print commands to the control.
#pragma once
#include "framework/Pch.h"
#include "framework/View.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerView.h"

class CLxPlannerManagerView : public CView {
    DECLARE_DYNCREATE(CLxPlannerManagerView)
public:
    CLxPlannerManagerView();
    ~CLxPlannerManagerView() override;

    // The class of the control made at creation (a CLxPlannerManagerCtrl class); set it before the window exists.
    void SetControlClass(CRuntimeClass* controlClass) { this->controlClass = controlClass; }
    // The created control, else the embedded one.
    CLxPlannerManagerCtrl& GetPlanner();
    const CLxPlannerManagerCtrl& GetPlanner() const;

    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* info) override;
    void OnPrint(CDC* pDC, CPrintInfo* info) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* info) override;

    virtual int HitTest(const CPoint& point) const;
    virtual void OnAppointmentAdded(CLxAppointment* appointment);
    virtual LRESULT OnAddAppointment(CLxAppointment* appointment);
    virtual LRESULT OnBeforeUpdateAppointment(CLxAppointment* appointment);
    virtual void OnUpdateAppointment(CLxAppointment* appointment);
    virtual void OnUpdatedAllAppointments();
    virtual LRESULT OnRemoveAppointment(CLxAppointment* appointment);
    virtual void OnRemoveAllAppointments();
    virtual BOOL OnBeforeSelectAppointment(CLxAppointment* appointment, BOOL select);
    virtual void OnSelectAppointment(CLxAppointment* appointment, BOOL select);
    virtual void OnDropAppointments();
    virtual void OnDragAppointments(DROPEFFECT effect);
    virtual BOOL OnBeginChangeOperation(int operation);
    virtual void OnEndChangeOperation(int operation, BOOL result);
    virtual void OnDblClkCtrl(UINT flags, int x, int y);
    virtual void OnKeyDownCtrl(UINT key, UINT repeat, UINT flags);
    virtual void OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& finish);
    // How the planner fills a time interval of its grid (a TimeIntervalKind); 0 keeps the default rule. Declared
    // beside the other time-interval hook, ahead of the click hooks; only the order of the overridables differs.
    virtual int QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                                      TimeIntervalInfo& info);
    virtual BOOL OnIconUpDownClick(BOOL up);
    virtual BOOL OnDayCaptionClick();
    virtual BOOL OnWeekCaptionClick();
    virtual void OnTypeChanged(int oldType, int newType);
    virtual void OnDateChanged();
    virtual void OnResourceIDChanged();

protected:
    // The planner, or null while it has no window.
    CLxPlannerManagerCtrl* GetPlannerWindow();

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnTimeChangeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCopy(CCmdUI* cmdUI);
    afx_msg void OnEditCut();
    afx_msg void OnUpdateEditCut(CCmdUI* cmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);
    afx_msg LRESULT OnPlannerAddAppointment(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerBeforeUpdateAppointment(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerUpdateAppointment(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerUpdatedAllAppointments(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerRemoveAppointment(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerRemoveAllAppointments(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerBeforeSelectAppointment(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerSelectAppointment(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerTypeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDateChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerResourceIDChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerIconUpDownClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDayCaptionClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerWeekCaptionClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDropAppointments(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerDragAppointments(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerBeginChangeOperation(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlannerEndChangeOperation(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CLxPlannerManagerCtrl embeddedControl;
    CLxPlannerManagerCtrl* createdControl = nullptr;
    CRuntimeClass* controlClass = nullptr;
};
