// CLxAppointment: one calendar entry with its interval, texts, colours, images and place in a recurrence series.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentDraw.h"
#include "uilib/planner/appointments/AppointmentProperty.h"

class CLxRecurrence;
class CLxPlannerPrint;
class CLxPlannerView;
class CLxAppointmentEdit;

// What a point on an appointment hits (HitTestEx); the mode bits ask for the top and bottom or the side edges.
enum AppointmentHitResult {
    AppointmentHitNone = 0,
    AppointmentHitBody = 1,
    AppointmentHitMove = 2,
    AppointmentHitTop = 3,
    AppointmentHitBottom = 4,
    AppointmentHitLeft = 5,
    AppointmentHitRight = 6
};
constexpr int HitTestBox = 1;
constexpr int HitTestBar = 2;

class CLxAppointment : public CObject {
    DECLARE_SERIAL(CLxAppointment)
public:
    CLxAppointment();
    ~CLxAppointment() override;
    CLxAppointment(const CLxAppointment&) = delete;
    CLxAppointment& operator=(const CLxAppointment&) = delete;

    void Serialize(CArchive& ar) override;
    virtual CString GetDescription() const;
    virtual CString GetToolTip() const;
    virtual BOOL IsEditable() const;
    virtual BOOL EndEdit(BOOL cancel);
    virtual void GetProperties(CLxAppointmentPropertyList& props) const;
    virtual void SetProperties(const CLxAppointmentPropertyList& props);
    // An AppointmentHitResult: bar mode for day-spanning appointments, box mode for the others.
    virtual int HitTest(const CPoint& point) const;
    virtual CString GetAccName() const;
    virtual CString GetAccDescription() const;
    virtual CString GetAccHelp() const;

    void SetInterval(const COleDateTime& newStart, const COleDateTime& newFinish);
    void SetAllDay(BOOL flag);
    BOOL IsLongerThanDay() const;
    COleDateTimeSpan GetDuration() const;
    void SetDescription(const CString& text);
    void SetSelected(BOOL flag) { selected = flag; }
    void SetRecurrenceID(DWORD id) { recurrenceId = id; }
    void UpdateTimeTexts();

    // Takes ownership of recurrence (null: only removes the present one) and takes the interval from its rule.
    void SetRecurrence(CLxRecurrence* newRecurrence);
    void RemoveRecurrence();
    void UpdateIntervalFromRule();
    // A new occurrence of master on date, owned by the caller; null for an unsuitable master.
    static CLxAppointment* CreateClone(const CLxAppointment* master, const COleDateTime& date);
    void SetPrinter(CLxPlannerPrint* newPrinter) { printer = newPrinter; }

    const COleDateTime& GetStart() const { return start; }
    const COleDateTime& GetFinish() const { return finish; }
    BOOL IsAllDay() const { return allDay; }
    BOOL IsSelected() const { return selected; }
    BOOL IsRecurrence() const { return inRecurrence; }
    BOOL IsRecurrenceClone() const { return isOccurrence; }
    BOOL IsRecurrenceException() const { return isException; }
    void SetRecurrenceException(BOOL flag) { isException = flag; }
    DWORD GetRecurrenceID() const { return recurrenceId; }
    const COleDateTime& GetRecurrenceDate() const { return recurrenceDate; }
    CLxRecurrence* GetRecurrence() const { return recurrence; }
    DWORD GetResourceID() const { return resourceId; }
    void SetResourceID(DWORD id) { resourceId = id; }
    COLORREF GetBackgroundColor() const { return backgroundColor; }
    COLORREF GetDurationColor() const { return durationColor; }
    COLORREF GetTextColor() const { return textColor; }
    void SetBackgroundColor(COLORREF color) { backgroundColor = color; }
    void SetDurationColor(COLORREF color) { durationColor = color; }
    void SetTextColor(COLORREF color) { textColor = color; }
    const CLxAppointmentImageList& GetImages() const { return images; }
    void SetImages(const CLxAppointmentImageList& list) { CopyImageList(images, list); }
    const CString& GetStartText() const { return startText; }
    const CString& GetFinishText() const { return finishText; }

    // Where a view placed the appointment as one piece (screen views only).
    CRect rectView;

    // Placement and drawing. A date of 0.0 means the whole appointment; another date the piece holding it when
    // there are pieces, else the whole-appointment value.
    CRect GetDrawRect(const COleDateTime& date) const;
    void SetDrawRect(const CRect& rect, const COleDateTime& date);
    BOOL IsVisibleDraw(const COleDateTime& date) const;
    void SetVisibleDraw(BOOL flag, const COleDateTime& date);
    void ResetDraw();
    BOOL IsToolTipNeeded(const COleDateTime& date) const;
    CRect GetEditRect(const COleDateTime& date) const;
    CRect GetTextRect(const COleDateTime& date) const;
    CRect GetPrintRect(const COleDateTime& date) const;
    void SetPrintRect(const CRect& rect, const COleDateTime& date);
    BOOL IsPrintVisible(const COleDateTime& date) const;
    void SetPrintVisible(BOOL flag, const COleDateTime& date);
    void ResetPrintData();
    BOOL PointInRect(const CPoint& point) const;
    BOOL PointInText(const CPoint& point) const;
    CRect GetVisibleRect(BOOL first) const;
    // The edit rectangle of the piece under point becomes the appointment's.
    void AdjustEditRect(const CPoint& point);
    void AdjustToolTipRect(CRect& rect, BOOL vertical) const;
    virtual void OnDraw(CDC* pDC, CLxPlannerView* view);
    virtual void OnDrawForDate(CDC* pDC, CLxPlannerView* view, const COleDateTime& date);
    // Hands each shown print piece (or the whole print rectangle) to the printer set with SetPrinter; the colours
    // and unit are the printer's, unused here.
    virtual void OnDrawInRect(CDC* pDC, COLORREF lineColor, COLORREF textColor, const CSize* unit, DWORD reserved);
    virtual int HitTestEx(const CPoint& point, int mode) const;
    const CLxAppointmentDSExMap& GetViewPieces() const { return viewPieces; }
    CLxAppointmentDSExMap& GetViewPieces() { return viewPieces; }
    const CLxAppointmentDSMap& GetPrintPieces() const { return printPieces; }
    CLxAppointmentDSMap& GetPrintPieces() { return printPieces; }

    // In-place editing: the appointment owns its editor while it is open.
    virtual BOOL StartEdit(CWnd* parent);
    virtual CLxAppointmentEdit* CreateEdit(CWnd* parent);
    virtual void DestroyEdit();
    CLxAppointmentEdit* GetEditWnd() const { return editWnd; }

private:
    CLxAppointmentDrawStruct* FindViewPiece(const COleDateTime& date) const;

    void ResetForLoading();
    void SerializeRecurrenceFields(CArchive& ar);

    COleDateTime start;
    COleDateTime finish;
    CString description;
    CLxAppointmentImageList images;
    COLORREF backgroundColor = 0xFF000000;
    COLORREF durationColor = 0xFF000000;
    COLORREF textColor = 0xFF000000;
    BOOL selected = FALSE;
    BOOL allDay = FALSE;
    BOOL inRecurrence = FALSE;
    DWORD recurrenceId = 0;
    BOOL isOccurrence = FALSE;
    COleDateTime recurrenceDate;
    BOOL isException = FALSE;
    CLxRecurrence* recurrence = nullptr;
    CLxPlannerPrint* printer = nullptr;
    DWORD resourceId = 0;
    CString startText;
    CString finishText;
    CRect rectEdit;
    CRect rectText;
    CRect rectPrint;
    BOOL visibleDraw = TRUE;
    BOOL printVisible = TRUE;
    BOOL toolTipNeeded = FALSE;
    CLxAppointmentDSExMap viewPieces;
    CLxAppointmentDSMap printPieces;
    CLxAppointmentEdit* editWnd = nullptr;
};

typedef CArray<CLxAppointment*, CLxAppointment*> XLxAppointmentArray;
typedef CList<CLxAppointment*, CLxAppointment*> XLxAppointmentList;

// The planner's ordering of appointments: -1, 0 or 1; mode 1 puts long appointments of a day first.
int CompareAppointments(const CLxAppointment* a, const CLxAppointment* b, int mode);
// Sorts the first count entries (nothing when count is 0 or beyond the array); null entries go last.
void SortAppointments(XLxAppointmentArray& list, INT_PTR count, int mode);
