// CLxCalendarBar: a month calendar in a popup-menu bar (popup, torn-off bar or child control); CCalendarPopup:
// the popup menu that shows one below a calendar menu button.
#pragma once
#include "uilib/calendar/Calendar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"

class CLxCalendarBar : public CLxPopupMenuBar {
    DECLARE_SERIAL(CLxCalendarBar)
public:
    CLxCalendarBar();
    // A bar in a calendar popup: the date selected, no selection notifications.
    CLxCalendarBar(const COleDateTime& date, UINT command);
    // A torn-off bar made from the popup's bar.
    CLxCalendarBar(CLxCalendarBar& source, UINT command, BOOL multiple);
    ~CLxCalendarBar() override;

    // Option bits.
    static const UINT kWeekNumbers = 0x02;
    static const UINT kMultipleSelection = 0x04;
    static const UINT kCalendarId = 1;

    virtual BOOL Create(CWnd* parent, DWORD style, UINT id, BOOL multiple);
    virtual BOOL CreateControl(CWnd* parent, const CRect& rect, UINT id, BOOL multiple, DWORD style);
    virtual void NotifyOwner();
    // A day was picked in the calendar; TRUE when it was handled.
    virtual BOOL OnCommandHook(COleDateTime date);
    void Serialize(CArchive& ar) override;
    using CLxPopupMenuBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;
    void ShowCommandPrompt(UINT id) override;
    void PaintBar(CDC* pDC) override;

    void SetOptions(UINT value, UINT mask);
    UINT GetOptions() const { return options; }

    CLxCalendar calendar;
    UINT commandId = 0;
    BOOL notifySelectionChange = TRUE;
    UINT options = 0x1B;
    BOOL hasBorder = FALSE;

protected:
    void InitBar();

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CCalendarPopup : public CLxPopupMenu {
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT command);
    ~CCalendarPopup() override;

    CLxPopupMenuBar* GetMenuBar() override { return &m_calendarBar; }
    BOOL CreatePopup(CWnd* parent, int x, int y, HMENU menu, BOOL locked = FALSE, BOOL ownMessage = FALSE) override;
    CLxToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title) override;
    void RecalcLayout(BOOL notify = TRUE) override;

    CLxCalendarBar& GetCalendarBar() { return m_calendarBar; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()

    CLxCalendarBar m_calendarBar;
};
