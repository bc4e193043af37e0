// CLxAppointmentDayIndex: a segment tree over day numbers (stabbing a day) beside an ordered first-day list.
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentDayIndex.h"

#include "uilib/planner/views/PlannerDates.h"
#include <algorithm>
#include <cmath>

namespace {

// Day numbers run from 1 January 100 (-657434) to 31 December 9999 (2958465); the tree covers 2^22 days.
constexpr int kDayIndexOffset = 657435;
constexpr int kDayIndexLevels = 22;
constexpr unsigned kDayIndexLeaves = 1u << kDayIndexLevels;

unsigned DayIndexLeaf(int day)
{
    const long long shifted = static_cast<long long>(day) + kDayIndexOffset;
    return static_cast<unsigned>(std::max(0LL, std::min(shifted, static_cast<long long>(kDayIndexLeaves - 1))));
}

} // namespace

const int CLxAppointmentDayIndex::kOpenEnd = static_cast<int>(kDayIndexLeaves) - kDayIndexOffset - 1;

int PlannerDayNumber(const COleDateTime& date)
{
    return static_cast<int>(std::lround(PlannerDateOnly(date).m_dt));
}

namespace {

// Visits the tree nodes that together cover firstDay..lastDay.
template <class Visit>
void VisitDayNodes(int firstDay, int lastDay, Visit visit)
{
    unsigned l = DayIndexLeaf(firstDay) + kDayIndexLeaves;
    unsigned r = DayIndexLeaf(lastDay) + kDayIndexLeaves + 1;
    while (l < r) {
        if (l & 1)
            visit(l++);
        if (r & 1)
            visit(--r);
        l >>= 1;
        r >>= 1;
    }
}

} // namespace

void CLxAppointmentDayIndex::Insert(CLxAppointment* appointment, int firstDay, int lastDay)
{
    if (lastDay < firstDay)
        lastDay = firstDay;
    VisitDayNodes(firstDay, lastDay, [&](unsigned node) { nodes[node].push_back(appointment); });
    byFirstDay.emplace(firstDay, appointment);
    ranges[appointment].emplace_back(firstDay, lastDay);
}

void CLxAppointmentDayIndex::Remove(CLxAppointment* appointment)
{
    const auto filed = ranges.find(appointment);
    if (filed == ranges.end())
        return;
    for (const auto& range : filed->second) {
        VisitDayNodes(range.first, range.second, [&](unsigned node) {
            const auto bucket = nodes.find(node);
            if (bucket == nodes.end())
                return;
            XBucket& list = bucket->second;
            const auto it = std::find(list.begin(), list.end(), appointment);
            if (it != list.end())
                list.erase(it);
            if (list.empty())
                nodes.erase(bucket);
        });
        const auto span = byFirstDay.equal_range(range.first);
        for (auto it = span.first; it != span.second; ++it) {
            if (it->second == appointment) {
                byFirstDay.erase(it);
                break;
            }
        }
    }
    ranges.erase(filed);
}

void CLxAppointmentDayIndex::RemoveAll()
{
    nodes.clear();
    byFirstDay.clear();
    ranges.clear();
}

void CLxAppointmentDayIndex::Find(int firstDay, int lastDay, std::vector<CLxAppointment*>& found) const
{
    for (unsigned node = DayIndexLeaf(firstDay) + kDayIndexLeaves; node >= 1; node >>= 1) {
        const auto bucket = nodes.find(node);
        if (bucket != nodes.end())
            found.insert(found.end(), bucket->second.begin(), bucket->second.end());
    }
    for (auto it = byFirstDay.upper_bound(firstDay); it != byFirstDay.end() && it->first <= lastDay; ++it)
        found.push_back(it->second);
}
