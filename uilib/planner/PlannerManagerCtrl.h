// CLxPlannerManagerCtrl: the planner's window: owns the storage and one view per view type, reloads the shown
// appointments on every change of view, date or storage and forwards its messages to the current view.
#pragma once
#include "framework/Pch.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/planner/appointments/AppointmentStorage.h"

class CLxPlannerView;
class CLxPlannerPrint;
class CPrintInfo;
class CLxPlannerClockIcons;
class CLxCalendar;
struct TimeIntervalInfo;
class CLxPlannerDropTarget;
class CLxPlannerDropSource;
class COleDataObject;
class CFile;
typedef DWORD DROPEFFECT;

// The view types; 0, 1, 4 and 5 are the day-type views.
namespace PlannerViewType {
enum : int { Day = 0, WorkWeek = 1, Week = 2, Month = 3, Multi = 4, Schedule = 5, Count = 6 };
}

class CLxPlannerManagerCtrl : public CLxWnd {
    DECLARE_DYNCREATE(CLxPlannerManagerCtrl)
public:
    // storageClass: a CLxAppointmentBaseStorage class, or null for the default storage; clockIconsClass: a
    // CLxPlannerClockIcons class, or null for the library's own.
    explicit CLxPlannerManagerCtrl(CRuntimeClass* storageClass = nullptr, CRuntimeClass* clockIconsClass = nullptr);
    ~CLxPlannerManagerCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The hook the views forward to (nothing in the base).
    virtual BOOL OnViewCallback(WPARAM first, LPARAM second, LPARAM third);
    virtual CScrollBar* GetAllDayScrollBar(BOOL create) const;
    // A new view object for a view type (null for another value); the control owns it.
    virtual CLxPlannerView* CreateView(int type);
    // How an interval of a resource is shown (a TimeIntervalKind); 0, the default rule, without a host that answers.
    virtual int QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                                      TimeIntervalInfo& info);
    virtual void AdjustLayout(BOOL redraw);
    virtual void QueryAppointments(XLxAppointmentArray& list, const COleDateTime& start, const COleDateTime& finish);
    virtual void ReloadAppointments();
    virtual void ClearAppointments();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual void OnDraw(CDC* pDC);
    virtual void OnDateChanged();
    virtual CRect GetViewRect() const;
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll);
    virtual void PaintView(CDC* pDC);
    // Tooltips: one tool area per shown piece whose text does not fit (every piece with toolTipForAll). The
    // printing, clipboard and drag overridables are declared after these with their own groups; only the order of
    // the overridables differs.
    virtual void UpdateToolTips();
    virtual void AddAppointmentToolTips(CLxAppointment* appointment);
    // A tool area in client coordinates whose text is asked for when it shows; nothing for an empty rectangle.
    virtual void AddToolTip(const CRect& rect);
    virtual void ClearToolTips();
    // Sends (or posts) a notification to the notify window, or to the parent without one; 0 without windows.
    virtual LRESULT NotifyParent(UINT message, WPARAM wParam, LPARAM lParam, BOOL post = FALSE);

    CScrollBar* GetScrollBarCtrl(int bar) const override;
    // The drawing style of the three scroll bars (0 system-drawn, the control's default).
    void SetScrollBarsStyle(int style);
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Accessibility: the control itself, and its first selected appointment for any other child.
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

    // The linked month calendar (not owned; the owner clears it before the calendar goes). Linking shows the
    // planner's days as its selection and marks its days with appointments.
    void SetCalendar(CLxCalendar* linked);
    CLxCalendar* GetCalendar() const { return calendar; }
    // Marks the calendar's shown days that hold appointments (null: the linked calendar).
    void UpdateCalendarsState(CLxCalendar* target = nullptr);
    // Makes the calendar's selection the planner's shown days unless it already is.
    void UpdateCalendarsSelection(CLxCalendar* target = nullptr);
    // The selection, then the marks when the calendar's shown range moved.
    void OnCalendarRangeChanged(CLxCalendar* target = nullptr);
    const COleDateTime& GetCalendarFirstDate() const { return calendarFirstDate; }
    const COleDateTime& GetCalendarLastDate() const { return calendarLastDate; }
    CToolTipCtrl* GetToolTip() const { return toolTip; }
    int GetToolTipCount() const { return toolTipCount; }

    // Printing, driven by a host view. The print object (the control's) follows printClass, a CLxPlannerPrint
    // class, or the view type without one; it lives from CreatePrinter to OnEndPrinting.
    virtual void OnPrint(CDC* pDC, CPrintInfo* info);
    virtual void CreatePrinter(CPrintInfo* info, CRuntimeClass* printClass = nullptr);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* info, CRuntimeClass* printClass = nullptr);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* info);
    CLxPlannerPrint* GetPrinter() const { return printer; }
    // Passes an interval the mouse selected to a host CLxPlannerManagerView.
    virtual void NotifyParentView(const COleDateTime& start, const COleDateTime& finish);

    // Storage.
    void SetStorageClass(CRuntimeClass* storageClass, BOOL deleteOld = TRUE);
    // Replaces the clock icons with an object of that class (CLxPlannerClockIcons for another class).
    void SetClockIconsClass(CRuntimeClass* clockIconsClass, BOOL deleteOld = TRUE);
    CLxAppointmentBaseStorage* GetStorage() const { return storage; }
    BOOL IsMultiStorage() const { return multiStorage; }
    DWORD GetCurrentResourceID() const;
    BOOL SetCurrentResourceID(DWORD id, BOOL redraw = TRUE);
    CLxAppointment* FindRecurrence(DWORD recurrenceId) const;

    // View type and date.
    void SetType(int type, BOOL redraw = TRUE);
    int GetType() const { return viewType; }
    CLxPlannerView* GetView() const { return currentView; }
    CLxPlannerView* GetView(int type) const;
    void SetDate(const COleDateTime& date, BOOL redraw = TRUE);
    COleDateTime GetDate() const;
    COleDateTime GetDateStart() const;
    COleDateTime GetDateEnd() const;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& finish, BOOL redraw = TRUE);
    COleDateTime GetSelectionStart() const;
    COleDateTime GetSelectionEnd() const;
    int GetViewDuration() const;
    BOOL IsCompressWeekend() const;
    static int GetFirstDayOfWeek() { return firstDayOfWeek; }
    static void SetFirstDayOfWeek(int day) { firstDayOfWeek = day; }

    // Appointments: the storage takes a; the shown appointments are read again when reload is set.
    BOOL AddAppointment(CLxAppointment* appointment, BOOL reload = TRUE, BOOL redraw = TRUE);
    BOOL RemoveAllAppointments(BOOL redraw = TRUE);
    void ClearAppointmentSelection(BOOL redraw = TRUE);
    void SelectAppointment(CLxAppointment* appointment, BOOL select, BOOL redraw = TRUE);
    // Selects again the shown appointments that are in list.
    void RestoreAppointmentSelection(const XLxAppointmentList& list, BOOL redraw = TRUE);
    XLxAppointmentList& GetSelectedAppointments() { return selection; }
    BOOL IsCaptured() const { return captured; }
    // Where the press that captured the mouse was, in client coordinates; (0, 0) once the capture ends.
    const CPoint& GetCapturePoint() const { return capturePoint; }
    // The last captured press, kept after the capture ends: a drag begins its change operation there again.
    const CPoint& GetPressPoint() const { return pressPoint; }
    XLxAppointmentArray& GetQueryedAppointments() { return appointments; }
    INT_PTR GetQueryedAppointmentsCount() const { return appointments.GetSize(); }

    // Working time: ownOnly FALSE lets the current resource's own work interval count.
    int GetWorkHourStart(BOOL ownOnly = FALSE) const;
    int GetWorkMinuteStart(BOOL ownOnly = FALSE) const;
    int GetWorkHourEnd(BOOL ownOnly = FALSE) const;
    int GetWorkMinuteEnd(BOOL ownOnly = FALSE) const;
    // Working time limited to the shown hours.
    int GetViewStartHour() const;
    int GetViewStartMinute() const;
    int GetViewEndHour() const;
    int GetViewEndMinute() const;

    // Starts operation (when none runs and the owner consents) or, with None, ends the running one.
    BOOL StartChangeOperation(int operation, BOOL result = FALSE);
    int GetChangeOperation() const { return changeOperation; }

    DWORD GetDrawFlags() const;
    // The height of one clock icon, 0 without clock icons.
    int GetClockIconHeight() const;
    // The clock icons the views draw appointment times with; the control owns them.
    CLxPlannerClockIcons* GetClockIcons() const { return clockIcons; }
    // The more-appointments icons (up 0, down 1): bitmapId 0 takes the library's own, magenta transparent.
    BOOL SetUpDownIcons(UINT bitmapId, COLORREF transparent, BOOL scale);
    // A new icon (the caller destroys it), or null.
    HICON GetUpDownIcon(int index) const;
    // The planner icons all controls share: 0 recurrence, 1 exception, then the appointments' images.
    static void LoadPlannerIcons();
    static CSize GetPlannerIconSize();
    static int GetPlannerIconHeight();
    static void DrawPlannerIcon(CDC* pDC, const CPoint& point, int index);
    // Counts the reloads, for the owner's and the tests' checks.
    int GetReloadCount() const { return reloadCount; }

    // Appointment operations: updating, removing the selection, reading the selection.
    // appointment has already been changed; oldStart is where the storage filed it. FALSE when the owner or the
    // storage refuses.
    BOOL UpdateAppointment(CLxAppointment* appointment, const COleDateTime& oldStart, BOOL reload = TRUE,
                           BOOL redraw = TRUE);
    void RemoveSelectedAppointments(BOOL reload = TRUE, BOOL redraw = TRUE);
    INT_PTR GetSelectedAppointmentsCount() const { return selection.GetCount(); }
    POSITION GetFirstSelectedAppointmentPosition() const { return selection.GetHeadPosition(); }
    CLxAppointment* GetNextSelectedAppointment(POSITION& position) const { return selection.GetNext(position); }
    CLxAppointment* GetFirstSelectedAppointment() const;
    // Day, work week, multi-resource and schedule.
    static BOOL IsDayTypeView(int type);
    // All-day or longer than a day: in a day-type view it sits in the all-day area.
    static BOOL IsLongAppointment(const CLxAppointment* appointment);

    // Clipboard and drag and drop of appointments in the planner's own clipboard format.
    static CLIPFORMAT GetClipboardFormat();
    virtual BOOL CanEditCopy() const;
    virtual BOOL CanEditCut() const;
    virtual BOOL CanEditPaste() const;
    virtual BOOL OnEditCopy();
    virtual BOOL OnEditCut();
    // Pastes at date, or at the selection's start for the zero date.
    virtual BOOL OnEditPaste(const COleDateTime& date = COleDateTime());
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual BOOL OnDropAtDate(COleDataObject* data, DROPEFFECT effect, const COleDateTime& date);
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragScroll(DWORD keyState, CPoint point);
    static BOOL IsClipboardFormatAvailable(COleDataObject* data);
    // Writes the count and the editable selected appointments; FALSE when nothing was written.
    virtual BOOL SerializeSelectedAppointments(CFile& file);
    // Reads appointments (the caller's) and moves them so that the earliest lands on target (zero: unmoved).
    static BOOL ReadAppointmentsFromStream(CFile& file, XLxAppointmentArray& list, int type,
                                           const COleDateTime& target);
    static void MoveAppointments(XLxAppointmentArray& list, const COleDateTimeSpan& span, BOOL forward);
    virtual BOOL PasteAppointments(CFile& file, const COleDateTime& target);
    void StartDragDrop();
    void StopDragDrop();
    BOOL IsDragThresholdPassed() const;
    BOOL IsDragging() const { return dragging; }
    DROPEFFECT GetDragEffect() const { return dragEffect; }
    const COleDateTime& GetDropDate() const { return dropDate; }
    CLxPlannerDropTarget* GetDropTarget() const { return dropTarget; }

    // Options (stored as given; the readers re-lay out).
    BOOL readOnly = FALSE;
    BOOL showScrollBars = TRUE;
    BOOL showAllDayScrollBar = TRUE;
    double workStart = 9.0;
    double workEnd = 18.0;
    double viewFirstHour = 0.0;
    double viewLastHour = 23.0;
    // Kept for the program; printing shows the view hours.
    double printFirstHour = 0.0;
    double printLastHour = 23.0;
    int workWeekDays = 5;
    int timeScale = 0;
    BOOL notifyEnabled = TRUE;
    BOOL useDefaultDrawFlags = TRUE;
    DWORD drawFlags = 0;
    BOOL useMultiStorage = FALSE;
    BOOL noWeekViewForWeek = FALSE;
    // Size of one more-appointments icon; 0 x 0 switches the icons off.
    CSize upDownIconSize = CSize(0, 0);
    // Receives the notifications instead of the parent when set.
    CWnd* notifyWnd = nullptr;
    BOOL showToolTips = TRUE;
    // Every shown appointment gets a tool area, not only those whose text does not fit.
    BOOL toolTipForAll = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnTimeChangeMessage(WPARAM wParam, LPARAM lParam);
    // Fills the client area right of and below the painted view.
    void FillOutsideView(CDC* pDC, const CRect& painted);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSetPlannerFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetPlannerFont(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteViews();
    void StartCapture(const CPoint& point);
    void StopCapture();
    void SelectNextAppointmentByTab();
    // date's midnight plus the start of the shown working time, down to a time-scale step.
    COleDateTime GetDefaultStart(const COleDateTime& date) const;
    BOOL GetResourceWorkInterval(COleDateTime& start, COleDateTime& finish) const;
    void SetRedrawOff(BOOL& switched);
    void SetRedrawOn(BOOL switched, BOOL redraw);
    // A click on a caption or an up or down icon; TRUE when it is handled.
    BOOL OnCaptionClick(int hit, const CPoint& point);
    void CarrySelection(const COleDateTime& oldStart, const COleDateTime& oldFinish);
    // Where a context menu asked for from the keyboard shows: the selected appointment or day, client point.
    CPoint GetKeyboardMenuPoint() const;
    CLxPlannerPrint* NewPrinter(CRuntimeClass* printClass) const;

    CLxScrollBar allDayScrollBar;
    CLxScrollBar vertScrollBar;
    CLxScrollBar horzScrollBar;
    int viewType = PlannerViewType::Day;
    XLxAppointmentArray appointments;
    XLxAppointmentList selection;
    CLxPlannerView* views[PlannerViewType::Count] = {};
    CLxPlannerView* currentView = nullptr;
    BOOL captured = FALSE;
    HWND previousCapture = nullptr;
    CLxAppointmentBaseStorage* storage = nullptr;
    BOOL multiStorage = FALSE;
    HFONT font = nullptr;
    int reloadCount = 0;
    int changeOperation = 0;
    CLxPlannerClockIcons* clockIcons = nullptr;
    CImageList upDownIcons;

    // Tooltips and the calendar link.
    void CreateToolTip();
    // Whether child names the control itself (VT_I4 CHILDID_SELF).
    static BOOL IsSelfChild(const VARIANT& child);
    CToolTipCtrl* toolTip = nullptr;
    int toolTipCount = 0;
    CLxCalendar* calendar = nullptr;
    COleDateTime calendarFirstDate;
    COleDateTime calendarLastDate;
    CLxPlannerPrint* printer = nullptr;

    // Clipboard and drag and drop.
    CLxPlannerDropTarget* dropTarget = nullptr;
    CLxPlannerDropSource* dropSource = nullptr;
    BOOL dragging = FALSE;
    DROPEFFECT dragEffect = 0;
    COleDateTime dropDate;
    BOOL relayoutAfterDrop = FALSE;
    CPoint capturePoint;
    CPoint mousePoint;
    CPoint pressPoint;
    // Ends a drop's change operation (or tells the owner it ended inside the control's own drag); returns read.
    BOOL EndDrop(BOOL read);

    static int firstDayOfWeek;
    static CLIPFORMAT clipboardFormat;
};
