// CLxAppointmentDayIndex: appointments filed by a range of calendar days, found by the days they cover.
#pragma once
#include "framework/Pch.h"
#include <map>
#include <unordered_map>
#include <vector>

class CLxAppointment;

class CLxAppointmentDayIndex {
public:
    // Days are numbered by PlannerDayNumber; the last day may be kOpenEnd.
    static const int kOpenEnd;

    // Files appointment under firstDay..lastDay too (an appointment may hold several ranges).
    void Insert(CLxAppointment* appointment, int firstDay, int lastDay);
    // Takes every range of appointment out.
    void Remove(CLxAppointment* appointment);
    BOOL Contains(CLxAppointment* appointment) const { return ranges.count(appointment) != 0; }
    void RemoveAll();
    int GetCount() const { return static_cast<int>(ranges.size()); }
    // Appends every appointment with a range that covers a day of firstDay..lastDay, once per such range: those
    // covering firstDay, then those beginning after it. The cost follows the number found plus the log of the
    // count.
    void Find(int firstDay, int lastDay, std::vector<CLxAppointment*>& found) const;

private:
    typedef std::vector<CLxAppointment*> XBucket;
    std::unordered_map<unsigned, XBucket> nodes;
    std::multimap<int, CLxAppointment*> byFirstDay;
    std::unordered_map<CLxAppointment*, std::vector<std::pair<int, int>>> ranges;
};

// The calendar day of a date as one number (consecutive days give consecutive numbers).
int PlannerDayNumber(const COleDateTime& date);
