// CLxMonthPickerWnd: the scrolling list of seven months a calendar shows while its month caption is held.
#pragma once
#include "framework/MiniFrame.h"

class CLxCalendar;

class CLxMonthPickerWnd : public CMiniFrameWnd {
public:
    // The pressed month (the calendar's displayed month index) is the fourth of the seven rows.
    CLxMonthPickerWnd(CLxCalendar* owner, int index);
    ~CLxMonthPickerWnd() override;

    static const UINT_PTR kScrollTimer = 1;

    // Shows the list centred on the screen point, captured; the object deletes itself when its window goes,
    // and also when no window could be made (FALSE).
    virtual BOOL Create(int x, int y);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    void ScrollBack(BOOL limit);
    void ScrollForward(BOOL limit);
    // The row under a client point, -1 outside the window.
    int RowFromPoint(CPoint point) const;

    CLxCalendar* calendar = nullptr;
    int topMonth = 1;
    int topYear = 2000;
    int rowHeight = 0;
    int hotRow = 3;
    int monthIndex = 0;
    CString monthNames[12];
    int scrollPeriod = 200;
    UINT_PTR timerId = kScrollTimer;

protected:
    void Close();
    void Paint(CDC& dc);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnCancelMode();
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL* m_destroyed = nullptr;
};
