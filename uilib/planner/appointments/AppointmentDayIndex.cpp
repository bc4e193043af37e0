// Day numbers of dates for the day indexes.
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentDayIndex.h"

#include "uilib/planner/views/PlannerDates.h"
#include <cmath>

int PlannerDayNumber(const COleDateTime& date)
{
    return static_cast<int>(std::lround(PlannerDateOnly(date).m_dt));
}
