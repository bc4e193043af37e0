// Shared helpers of the planner tests: dates, appointments, rules and archive round trips.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CLxPlannerManagerCtrl;

namespace plannertest {

COleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0);
// "2024-02-29" or "2024-02-29 10:30" (the time only when it is not midnight).
std::string Text(const COleDateTime& date);
// An appointment (owned by the caller) from start to finish.
CLxAppointment* NewAppointment(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text = L"");
// Gives master a recurrence holding a copy of rule (start date from the rule); the master keeps it.
void MakeRecurring(CLxAppointment& master, const CLxRecurrenceBaseRule& rule);
// Every occurrence date of a rule from its start, at most limit of them.
std::vector<std::string> Walk(const CLxRecurrenceBaseRule& rule, int limit);
// The bytes an object writes as a framework object record.
std::vector<BYTE> StoreObject(const CObject* object);
// Reads one object back (owned by the caller).
CObject* LoadObject(const std::vector<BYTE>& bytes);
// Start texts of appointments, sorted.
std::vector<std::string> StartTexts(const XLxAppointmentArray& list);
// The first appointment of the list with that description, or null.
CLxAppointment* FindShown(const XLxAppointmentArray& list, LPCWSTR text);
// Deletes the occurrence copies of a query result.
void DeleteOccurrences(XLxAppointmentArray& list);
// Sizes the control so that its view's rectangle is width x height.
void SizeView(CLxPlannerManagerCtrl& planner, int width, int height);
// Compares the planner's paint with its paint without the more-appointments icons (draw flag 0x1000): changed is
// the number of pixels that differ, left the number that still differ once the down icon is drawn over the paint
// without icons at each of downIcons. The draw flags are left as the planner had them.
void CompareMoreIconsPaint(CLxPlannerManagerCtrl& planner, const CArray<CRect, const CRect&>& downIcons, int& changed,
                           int& left);
// Likewise with the up icon drawn at each of upIcons too.
void CompareMoreIconsPaint(CLxPlannerManagerCtrl& planner, const CArray<CRect, const CRect&>& upIcons,
                           const CArray<CRect, const CRect&>& downIcons, int& changed, int& left);
// The planner's selected appointments in its clipboard format, as a drag offers them (the caller releases it with
// InternalRelease); null when they could not be written.
COleDataSource* SelectedAppointmentsSource(CLxPlannerManagerCtrl& planner);

struct XNotice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// An owner window that records the planner's notifications and answers each with the value the test set for it
// (0 by default).
class NotifyOwner : public CWnd {
public:
    std::vector<XNotice> notices;
    std::map<UINT, LRESULT> answers;
    // Appointments (by description) whose addition the owner refuses.
    std::set<std::wstring> refusedAdds;
    // When set, the screen point the cursor goes on to as a drag begins (the drag starts from the body under the
    // cursor; the drop then lands where the cursor went).
    bool moveCursorOnDrag = false;
    POINT cursorOnDrag = {};

    std::vector<XNotice> Of(UINT message) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace plannertest
