// CLxDateTimeCtrl: a date and time picker drawn in an owner-drawn button, with check box, spin and drop-down.
#pragma once
#include "framework/Controls.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/OleDate.h"
#include "uilib/controls/SpinButtonCtrl.h"

// Shows a COleDateTime as a row of separately editable parts inside an owner-drawn button.
// Parallel arrays hold the kind and rectangle of each part in the row, and an index with a
// matching kind marks the active one. Keys, wheel and spin act on that active part, and their
// edits reach the value through Commit, which repaints the row and notifies the parent. The popup
// calendar instead returns a picked day through CloseDropDownCalendar, which keeps the time of
// day.
class CLxCalendar;

// The kinds of part a picker shows.
enum LxDateTimePart {
    // Active kind after a click that meets no part; digits and steps are then ignored until a part
    // is selected again.
    LxPartNone = 0,
    LxPartCheckBox = 1,
    LxPartDay = 2,
    LxPartMonth = 3,
    LxPartYear = 4,
    LxPartHour = 5,
    LxPartMinute = 6,
    LxPartAmPm = 7,
    LxPartSecond = 8,
};

class CLxDateTimeCtrl : public CButton {
    DECLARE_DYNAMIC(CLxDateTimeCtrl)
public:
    CLxDateTimeCtrl();
    ~CLxDateTimeCtrl() override;

    // One slot for each part kind except LxPartNone, so a row that shows every kind once still
    // fits.
    static const int kMaxParts = 8;
    // Child id of the spin; the message map and OnNotify both recognise its notifications by it.
    static const UINT kSpinId = 1;

    // State bits of SetState.
    static const DWORD kShowSpin = 0x001;
    static const DWORD kShowDate = 0x002;
    static const DWORD kShowTime = 0x004;
    static const DWORD kCheckBox = 0x008;
    static const DWORD kDropButton = 0x010;
    static const DWORD k24Hour = 0x020;
    static const DWORD kChecked = 0x040;
    static const DWORD kLocaleClock = 0x080;
    static const DWORD kSeconds = 0x100;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    virtual CString GetDisplayText();
    virtual void Redraw();
    virtual void OnDropDownCalendar();
    virtual void NotifyParent();

    // Value and configuration.
    DATE GetDate() const;
    void SetDateValue(DATE date);
    void SetState(DWORD flags, DWORD mask);
    void SetLayoutFlag(BOOL on);
    void SetTextColor(COLORREF color, BOOL redraw = TRUE);
    void SetBackgroundColor(COLORREF color, BOOL redraw = TRUE);
    BOOL IsDateAllowed(const COleDateTime& date) const;
    void ResetLayout();
    void RecalcLayout(CRect rect);
    // Closes the drop-down calendar; a non-zero date gives the value its day, month and year.
    void CloseDropDownCalendar(const COleDateTime& date);

    // Editing steps (keys, mouse, wheel and spin act through them).
    void OnDigit(int digit);
    void OnMonthLetter(UINT key);
    void OnAmPmLetter(UINT key);
    void IncrementPart(int step);
    void SetPartToLimit(BOOL first);
    void SelectNextPart();
    void SelectPrevPart();
    void ToggleCheck();
    int HitTestPart(CPoint point) const;
    void ScrollByWheel(int notches);
    // The text of one part of a date (empty for the check box).
    CString FormatPart(int part, const COleDateTime& date) const;

    // 0 shows the short month name, 2 makes the month numeric so that it takes digits, other
    // values use the full name.
    int monthFormat = 0;
    int dateOrder = -1;
    BOOL twoDigitYearEntry = TRUE;
    // Last year of the 100-year window for two-digit entry: 2090 means 1991 to 2090, so 95 becomes
    // 1995 and 24 becomes 2024.
    int centuryWindowEnd = 2090;
    BOOL wantCheckBox = TRUE;
    BOOL showDropButton = TRUE;
    BOOL showDate = TRUE;
    BOOL showTime = TRUE;
    BOOL showSpin = TRUE;
    BOOL autoSize = TRUE;
    BOOL visualManagerStyle = FALSE;
    // Null makes DrawItem use the stock GUI font.
    HFONT font = nullptr;
    CRect checkBoxRect;
    CRect dropButtonRect;
    CRect partsRect;
    COleDateTime value;
    // A date of zero means no lower limit when a part is stepped; maxDate works the same way.
    COleDateTime minDate;
    COleDateTime maxDate;
    // Follows parts[activePartIndex], except after a click beside the parts, which sets it to
    // LxPartNone and leaves the index alone.
    int activePartType = 0;
    int activePartIndex = 0;
    BOOL hasCheckBox = FALSE;
    // Starts TRUE because an unchecked picker refuses part selection and draws its text grey.
    BOOL isChecked = TRUE;
    // Shares its index with partRects; only the first partCount entries of both are in use.
    int parts[kMaxParts] = {};
    CRect partRects[kMaxParts];
    int partCount = 0;
    BOOL use24Hour = FALSE;
    BOOL useLocaleClock = TRUE;
    BOOL showSeconds = FALSE;
    BOOL hasFocus = FALSE;
    CString dateSeparator;
    CString timeSeparator;
    // Previous digit of a running entry, or -1 when the next digit starts a new one.
    int pendingDigit = -1;
    CLxSpinButtonCtrl spin;
    // Null while no calendar is open, which is how OnDropDownCalendar decides between opening and
    // closing.
    CLxCalendar* dropDownCalendar = nullptr;
    BOOL dropButtonPressed = FALSE;
    BOOL dropButtonHot = FALSE;
    BOOL checkBoxHot = FALSE;
    int layoutWidth = 0;
    int layoutHeight = 0;
    CString amDesignator;
    CString pmDesignator;
    COleDateTime sampleDate;
    // Position within the year entry; in four-digit mode it is also the index of the character to
    // overwrite.
    int yearDigitsTyped = 0;
    BOOL createdByCreate = FALSE;
    // -1 means no colour was set, so painting falls back to the theme or system colour.
    COLORREF textColor = (COLORREF)-1;
    COLORREF backgroundColor = (COLORREF)-1;
    // Set while a leave request is pending, so that OnMouseMove does not ask again before
    // WM_MOUSELEAVE arrives.
    BOOL trackingMouseLeave = FALSE;
    BOOL keepRuntimeLocale = FALSE;

protected:
    void BuildParts();
    void ComputeSampleDate();
    void MeasureParts(CDC& dc);
    CString GetPartFormat(int part) const;
    // The separator drawn after part index i (" ", the date or the time separator).
    CString SeparatorAfter(int index) const;
    // Stores an edited date when it is allowed (and, with onlyChanged, differs), repaints and notifies.
    BOOL Commit(const COleDateTime& date, BOOL onlyChanged);
    void RepaintPart(int index);
    void PlaceSpin(const CRect& rect, int spinWidth);
    void SelectPart(int index);
    void DrawCheckBox(CDC* pDC, BOOL disabled);
    void DrawDropButton(CDC* pDC, BOOL disabled);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg void OnRButtonDown(UINT, CPoint) {}
    afx_msg void OnRButtonUp(UINT, CPoint) {}
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    // Without these codes a dialog would keep the arrow keys for moving between its controls.
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    // Reports the background as erased, since DrawItem fills the whole item itself; erasing first
    // would only add flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnEnable(BOOL enable);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSpinDelta(NMHDR* header, LRESULT* result);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    // The wheel's part of a notch, kept for the next turn.
    CWheelTurns m_wheelTurns;
};
