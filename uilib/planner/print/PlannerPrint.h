// CLxPlannerPrint: the base of the planner's one-page print layouts: the printed interval and its appointments,
// fonts scaled to the printer, the page, header, footer and cell rectangles, captions and appointment printing.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"
#include "uilib/planner/views/PlannerDates.h"

class CPrintInfo;
class CLxPlannerManagerCtrl;

// Draw flags the print layouts read: a column of week captions (month), bold day captions (week and month) and
// two-part day captions split at a line feed.
constexpr DWORD kPlannerPrintWeekCaptions = 0x200;
constexpr DWORD kPlannerPrintBoldCaptions = 0x400;
constexpr DWORD kPlannerPrintTwoPartCaptions = 0x800;

class CLxPlannerPrint : public CObject {
    DECLARE_DYNCREATE(CLxPlannerPrint)
public:
    // Selects a GDI object into a device context and puts the previous one back when it goes.
    class XSelect {
    public:
        XSelect(CDC* pDC, HGDIOBJ object) : hdc(pDC->GetSafeHdc()), old(object ? ::SelectObject(hdc, object) : nullptr)
        {
        }
        ~XSelect()
        {
            if (old)
                ::SelectObject(hdc, old);
        }
        XSelect(const XSelect&) = delete;
        XSelect& operator=(const XSelect&) = delete;

    private:
        HDC hdc;
        HGDIOBJ old;
    };

    CLxPlannerPrint();
    ~CLxPlannerPrint() override;
    CLxPlannerPrint(const CLxPlannerPrint&) = delete;
    CLxPlannerPrint& operator=(const CLxPlannerPrint&) = delete;

    virtual void SetCompressWeekend(BOOL compress);
    virtual BOOL IsCompressWeekend() const;
    virtual void SetDrawTimeFinish(BOOL draw);
    virtual BOOL IsDrawTimeFinish() const;
    // A print is one page: the dialog offers page 1 only, without selection or page numbers.
    virtual void OnPreparePrinting(CPrintInfo* info);
    // Takes the control's dates, hours, appointments and font; nothing without a control window, info or dc.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* info, CLxPlannerManagerCtrl* control);
    // Lays the page out on the first call, then draws the page header and footer.
    virtual void OnPrint(CDC* pDC, CPrintInfo* info);
    virtual void SetDrawPageHeader(BOOL draw);
    virtual void SetDrawPageFooter(BOOL draw);
    // The layouts set the printed interval from the date.
    virtual void SetDate(const COleDateTime& date);
    virtual void GetCaptionFormatStrings(CStringArray& formats);
    virtual CString GetPageHeaderText() const;
    virtual void AdjustLayout(CDC* pDC, CPrintInfo* info);
    virtual void AdjustRows(CDC* pDC, CRect& page);
    virtual void AdjustColumns();
    virtual void AdjustAppointments();
    virtual void AdjustPageHeader(CDC* pDC);
    virtual void AdjustPageFooter(CDC* pDC);
    // The first caption format whose texts fit every cell; the last one when none fits.
    virtual void AdjustCaptionFormat(CDC* pDC);
    // Marks the appointments on date (all for the zero date) printable when their print rectangle fits area.
    virtual void CollectAppointmentsForDate(const COleDateTime& date, const CRect& area, BOOL whole);
    virtual void OnDrawPageHeader(CDC* pDC);
    virtual void OnDrawPageFooter(CDC* pDC);
    virtual void OnPaint(CDC* pDC);
    // Prints the appointments (on date, unless it is the zero date); returns 1 when one on date is hidden above
    // area, 2 when one is hidden below.
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& area, const COleDateTime& date);
    virtual void OnFillArea(CDC* pDC, const CRect& rect, int width);
    virtual void OnDrawCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL centre, BOOL line,
                               CBrush* brush);
    virtual void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, BOOL centre, BOOL line,
                                   CBrush* brush);
    // Prints one piece of an appointment.
    virtual void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStruct* piece);

    // Printed days (7 for a week ending at 23:59:59) and printed hours.
    int GetDaysCount() const;
    int GetHourCount() const;
    // The first day of the week holding date; a first weekday of 1 (Sunday, 1-based) counts as Monday.
    static COleDateTime GetWeekViewStart(const COleDateTime& date, int firstWeekday);

protected:
    // The date formatted for the user's locale with a date picture.
    static CString FormatPrintDate(const COleDateTime& date, LPCWSTR picture, int bufferLength = 260);
    // A long appointment's frame: whole for border 3, else top and bottom lines and the edges border holds.
    void DrawLongFrame(CDC* pDC, const CRect& r, DWORD border);
    // Start and finish times in boxes of the widest time's width while r has room; r loses what they take.
    void DrawPieceTimes(CDC* pDC, CRect& r, const CString& startText, const CString& finishText, BOOL zeroLength);
    // The zero date, which stands for no date.
    static BOOL IsNoDate(const COleDateTime& date) { return PlannerIsNoDate(date); }
    // Minutes from midnight to the time of day.
    static int MinuteOfDay(const COleDateTime& time) { return time.GetHour() * 60 + time.GetMinute(); }
    static void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
    {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    }
    // Whether a print rectangle r shows in area: at least 2 high inside it, or wholly inside above its bottom.
    static BOOL IsPrintable(const CRect& r, const CRect& area, BOOL whole);
    // Deletes the occurrence copies of the appointment list and clears the others' print data.
    void ReleaseAppointments();

    XLxAppointmentArray appointments;
    CRect pageRect;
    int captionHeight = 0;
    COleDateTime date;
    COleDateTime intervalStart;
    COleDateTime intervalEnd;
    CArray<CRect, const CRect&> cells;
    CBrush whiteBrush;
    CBrush headerBrush;
    CBrush darkBrush;
    CPen linePen;
    COLORREF lineColor = 0;
    COLORREF textColor = 0;
    CSize unit = CSize(1, 1);
    CRect headerRect;
    CRect footerRect;
    BOOL drawPageHeader = TRUE;
    BOOL drawPageFooter = TRUE;
    CFont normalFont;
    CFont boldFont;
    CFont verticalFont;
    CFont headerFont;
    CFont footerFont;
    COleDateTime printTime;
    int pageNumber = 0;
    CString captionFormat;
    BOOL layoutNeeded = TRUE;
    DWORD drawFlags = 0;
    double firstHour = 0.0;
    double lastHour = 23.0;
};
