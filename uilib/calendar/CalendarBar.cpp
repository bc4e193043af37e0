// CLxCalendarBar and CCalendarPopup: a calendar in a popup-menu bar, its picks and its tear-off.
#include "framework/Pch.h"
#include "uilib/calendar/CalendarBar.h"

#include "uilib/calendar/CalendarMenuButton.h"

IMPLEMENT_SERIAL(CLxCalendarBar, CLxPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CCalendarPopup, CLxPopupMenu)

BEGIN_MESSAGE_MAP(CLxCalendarBar, CLxPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CCalendarPopup, CLxPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Bar style of a calendar in a popup or torn off: child, visible, gripper, top, bottom border, hidden in place.
constexpr DWORD kCalendarBarStyle = 0x50402808;
constexpr DWORD kBarTooltips = 0x0010; // CBRS_TOOLTIPS
constexpr DWORD kBarFlyBy = 0x0020;    // CBRS_FLYBY
constexpr DWORD kBarAlignTop = 0x2000; // CBRS_ALIGN_TOP
constexpr DWORD kBarAlignAny = 0xF000; // CBRS_ALIGN_ANY
constexpr DWORD kBarGripper = 0x00400000;
constexpr DWORD kBarBorderAny = 0x0F00;
constexpr UINT kSetMessageString = 0x0362; // WM_SETMESSAGESTRING
constexpr UINT kIdleMessage = 0xE001;      // AFX_IDS_IDLEMESSAGE

} // namespace

CLxCalendarBar::CLxCalendarBar()
{
    InitBar();
}

CLxCalendarBar::CLxCalendarBar(const COleDateTime& date, UINT command)
    : commandId(command), notifySelectionChange(FALSE)
{
    InitBar();
    calendar.SetDate(date);
}

CLxCalendarBar::CLxCalendarBar(CLxCalendarBar& source, UINT command, BOOL multiple) : commandId(command)
{
    InitBar();
    calendar.SetDate(source.calendar.GetDate());
    options = multiple ? (options | kMultipleSelection) : (options & ~kMultipleSelection);
}

CLxCalendarBar::~CLxCalendarBar() = default;

void CLxCalendarBar::InitBar()
{
    m_locked = TRUE;
    options = 0x1B;
    hasBorder = FALSE;
    CLxToolBar::ShowTooltips = TRUE;
}

void CLxCalendarBar::SetOptions(UINT value, UINT mask)
{
    options = (options & ~mask) | (value & mask);
    // Single selection keeps one selected day; only a selection of several days is cleared. Clearing every
    // day would drop the date a popup's bar is constructed with before the popup shows it.
    if ((options & kMultipleSelection) == 0 && calendar.selection.size() > 1)
        calendar.ClearSelection(TRUE, TRUE);
    calendar.EnableMultipleSelection((options & kMultipleSelection) != 0, -1, FALSE);
    calendar.EnableWeekNumbers((options & kWeekNumbers) != 0);
    calendar.RecalcLayout(TRUE);
}

BOOL CLxCalendarBar::Create(CWnd* parent, DWORD style, UINT id, BOOL multiple)
{
    options = multiple ? (options | kMultipleSelection) : (options & ~kMultipleSelection);
    return CreateBar(parent, style, id);
}

BOOL CLxCalendarBar::CreateControl(CWnd* parent, const CRect& rect, UINT id, BOOL multiple, DWORD style)
{
    calendar.singleMonthMode = TRUE;
    hasBorder = TRUE;
    if (!Create(parent, style | kBarAlignTop, id, multiple))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(kBarGripper | kBarBorderAny));
    MoveBar(rect, TRUE);
    SetOwner(parent);
    commandId = id;
    m_commandsToFrame = FALSE;
    TakeVisualStyleFromParent(parent);
    return TRUE;
}

int CLxCalendarBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxPopupMenuBar::OnCreate(create) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | (hasBorder ? WS_BORDER : 0);
    calendar.EnableMultipleSelection((options & kMultipleSelection) != 0, -1, FALSE);
    calendar.EnableWeekNumbers((options & kWeekNumbers) != 0);
    if (!calendar.Create(style, CRect(0, 0, 0, 0), this, kCalendarId))
        return -1;
    SetBarWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

int CLxCalendarBar::OnMouseActivate(CWnd* top, UINT hitTest, UINT message)
{
    // Default window processing, not the popup-menu bar's refusal: the calendar takes the focus on a click.
    return CWnd::OnMouseActivate(top, hitTest, message);
}

void CLxCalendarBar::OnSize(UINT type, int cx, int cy)
{
    CLxPopupMenuBar::OnSize(type, cx, cy);
    if (calendar.GetSafeHwnd() != nullptr)
        calendar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxCalendarBar::PaintBar(CDC* pDC)
{
    CLxPopupMenuBar::PaintBar(pDC);
    // A hidden bar is being painted into its popup's unfolding picture: the calendar goes into it too.
    if (IsWindowVisible() || calendar.GetSafeHwnd() == nullptr)
        return;
    CRect place;
    calendar.GetWindowRect(place);
    ScreenToClient(place);
    const CPoint origin = pDC->OffsetViewportOrg(place.left, place.top);
    calendar.OnDraw(pDC);
    pDC->SetViewportOrg(origin);
}

CSize CLxCalendarBar::CalcDynamicSize(BOOL)
{
    if (calendar.monthWidth == 0 && calendar.monthHeight == 0)
        calendar.RecalcLayout(FALSE);
    int extra = 0;
    if (calendar.showTodayButton && calendar.todayButton.GetSafeHwnd() != nullptr) {
        CRect button;
        calendar.todayButton.GetClientRect(button);
        extra = button.Height() + 10;
    }
    return CSize(calendar.monthWidth + 2 * calendar.popupHorzMargin,
                 calendar.monthHeight + 2 * calendar.popupVertMargin + extra);
}

void CLxCalendarBar::ShowCommandPrompt(UINT)
{
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(kSetMessageString, commandId == (UINT)-1 ? kIdleMessage : commandId, 0);
}

void CLxCalendarBar::NotifyOwner()
{
    CWnd* owner = GetOwner();
    if (notifySelectionChange && owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_CALENDAR_ON_SELCHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CLxCalendarBar::OnCommandHook(COleDateTime date)
{
    auto* popup = DYNAMIC_DOWNCAST(CLxPopupMenu, GetParent());
    CLxCalendarMenuButton* button =
        popup != nullptr ? DYNAMIC_DOWNCAST(CLxCalendarMenuButton, popup->GetParentButton()) : nullptr;
    if (button != nullptr) {
        button->SetDate(date, TRUE);
        SendCommand(button->m_nID, button);
        return TRUE;
    }
    CObList buttons;
    CLxToolBar::GetCommandButtons(commandId, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = DYNAMIC_DOWNCAST(CLxCalendarMenuButton, buttons.GetNext(pos));
        if (other != nullptr)
            other->SetDate(date, FALSE);
    }
    CLxCalendarMenuButton::DatesByCommand.SetAt(commandId, date);
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(WM_COMMAND, commandId, 0);
    return TRUE;
}

void CLxCalendarBar::Serialize(CArchive& ar)
{
    CLxPopupMenuBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(notifySelectionChange) << static_cast<LONG>(commandId);
        return;
    }
    LONG notify = 0, command = 0;
    ar >> notify >> command;
    notifySelectionChange = notify;
    commandId = static_cast<UINT>(command);
    calendar.RecalcLayout(TRUE);
}

// ---- The calendar popup ----

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT command) : m_calendarBar(date, command) {}

CCalendarPopup::~CCalendarPopup()
{
    if (m_calendarBar.GetSafeHwnd() != nullptr)
        m_calendarBar.DestroyWindow();
}

BOOL CCalendarPopup::CreatePopup(CWnd* parent, int x, int y, HMENU menu, BOOL, BOOL ownMessage)
{
    // No calendar opens while toolbars are customised; the refused menu object goes, as a failed one does.
    if (CLxToolBar::CustomizeModeActive) {
        delete this;
        return FALSE;
    }
    return CLxPopupMenu::CreatePopup(parent, x, y, menu, TRUE, ownMessage);
}

int CCalendarPopup::OnCreate(LPCREATESTRUCT create)
{
    // The frame's own creation, not the popup menu's: the calendar bar stands in for the menu's item bar, which
    // is never made.
    if (CreateMenuWindow(create) == -1)
        return -1;
    m_calendarBar.SetOptions(0x18, 0xFFFFFFFF);
    // An animating popup shows the bar when its picture has unfolded (customisation mode animates nothing).
    const DWORD visible = m_animationDone ? WS_VISIBLE : 0;
    if (!m_calendarBar.Create(this, (kCalendarBarStyle & ~WS_VISIBLE) | visible | kBarTooltips | kBarFlyBy, 1, FALSE))
        return -1;
    m_calendarBar.SetOwner(GetParent());
    m_calendarBar.SetBarStyle(m_calendarBar.GetBarStyle() | kBarTooltips);
    // A frame that refuses the popup has closed it already: its creation fails, as a refused menu's does.
    if (!ActivatePopupMenu(GetFrameInCharge(), this)) {
        // A failed creation sends its children no WM_DESTROY: the bar leaves the bar list now.
        if (m_calendarBar.GetSafeHwnd() != nullptr)
            m_calendarBar.DestroyWindow();
        return -1;
    }
    RecalcLayout();
    return 0;
}

void CCalendarPopup::RecalcLayout(BOOL notify)
{
    CLxPopupMenu::RecalcLayout(notify);
    if (m_calendarBar.GetSafeHwnd() == nullptr)
        return;
    const CRect area = FramedArea();
    m_calendarBar.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | (m_animationDone ? SWP_SHOWWINDOW : 0));
}

CLxToolBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title)
{
    auto* button = DYNAMIC_DOWNCAST(CLxCalendarMenuButton, GetParentButton());
    if (button == nullptr)
        return nullptr;
    auto* bar = new CLxCalendarBar(m_calendarBar, button->m_nID, FALSE);
    if (!bar->Create(frame, kCalendarBarStyle, id, FALSE)) {
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(title);
    bar->SetBarStyle(bar->GetBarStyle() | kBarTooltips | kBarFlyBy);
    bar->SetEnabledAlignment(kBarAlignAny);
    return bar;
}
