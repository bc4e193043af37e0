// CLxDayIndex: entries filed by a range of calendar days, found by the days they cover.
#pragma once
#include "framework/Pch.h"
#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class CLxAppointment;

namespace lxdayindex {

// Day numbers run from 1 January 100 (-657434) to 31 December 9999 (2958465); the tree covers 2^22 days.
constexpr int kOffset = 657435;
constexpr int kLevels = 22;
constexpr unsigned kLeaves = 1u << kLevels;

inline unsigned Leaf(int day)
{
    const long long shifted = static_cast<long long>(day) + kOffset;
    return static_cast<unsigned>(std::max(0LL, std::min(shifted, static_cast<long long>(kLeaves - 1))));
}

// Visits the tree nodes that together cover firstDay..lastDay.
template <class Visit>
void VisitNodes(int firstDay, int lastDay, Visit visit)
{
    unsigned l = Leaf(firstDay) + kLeaves;
    unsigned r = Leaf(lastDay) + kLeaves + 1;
    while (l < r) {
        if (l & 1)
            visit(l++);
        if (r & 1)
            visit(--r);
        l >>= 1;
        r >>= 1;
    }
}

} // namespace lxdayindex

// A segment tree over day numbers (stabbing a day) beside the entries by their first day.
template <class Entry>
class CLxDayIndex {
public:
    // Days are numbered by PlannerDayNumber; the last day may be kOpenEnd.
    static constexpr int kOpenEnd = static_cast<int>(lxdayindex::kLeaves) - lxdayindex::kOffset - 1;

    // Files entry under firstDay..lastDay too (an entry may hold several ranges).
    void Insert(Entry entry, int firstDay, int lastDay)
    {
        if (lastDay < firstDay)
            lastDay = firstDay;
        lxdayindex::VisitNodes(firstDay, lastDay, [&](unsigned node) { nodes[node].push_back(entry); });
        byFirstDay[firstDay].push_back(entry);
        ranges[entry].emplace_back(firstDay, lastDay);
    }
    // Takes every range of entry out.
    void Remove(Entry entry)
    {
        const auto filed = ranges.find(entry);
        if (filed == ranges.end())
            return;
        for (const auto& range : filed->second) {
            lxdayindex::VisitNodes(range.first, range.second, [&](unsigned node) {
                const auto bucket = nodes.find(node);
                if (bucket != nodes.end() && Erase(bucket->second, entry))
                    nodes.erase(bucket);
            });
            const auto day = byFirstDay.find(range.first);
            if (day != byFirstDay.end() && Erase(day->second, entry))
                byFirstDay.erase(day);
        }
        ranges.erase(filed);
    }
    BOOL Contains(Entry entry) const { return ranges.count(entry) != 0; }
    void RemoveAll()
    {
        nodes.clear();
        byFirstDay.clear();
        ranges.clear();
    }
    int GetCount() const { return static_cast<int>(ranges.size()); }
    // Appends every entry with a range that covers a day of firstDay..lastDay, once per such range: those covering
    // firstDay, then those beginning after it. The cost follows the number found plus the log of the count.
    void Find(int firstDay, int lastDay, std::vector<Entry>& found) const
    {
        for (unsigned node = lxdayindex::Leaf(firstDay) + lxdayindex::kLeaves; node >= 1; node >>= 1) {
            const auto bucket = nodes.find(node);
            if (bucket != nodes.end())
                found.insert(found.end(), bucket->second.begin(), bucket->second.end());
        }
        for (auto it = byFirstDay.upper_bound(firstDay); it != byFirstDay.end() && it->first <= lastDay; ++it)
            found.insert(found.end(), it->second.begin(), it->second.end());
    }

private:
    typedef std::vector<Entry> XBucket;
    // Takes one filing of entry out of bucket; TRUE when the bucket is left empty.
    static BOOL Erase(XBucket& bucket, Entry entry)
    {
        const auto it = std::find(bucket.begin(), bucket.end(), entry);
        if (it != bucket.end())
            bucket.erase(it);
        return bucket.empty();
    }

    std::unordered_map<unsigned, XBucket> nodes;
    // The entries by the first day of each of their ranges, in filing order.
    std::map<int, XBucket> byFirstDay;
    std::unordered_map<Entry, std::vector<std::pair<int, int>>> ranges;
};

typedef CLxDayIndex<CLxAppointment*> CLxAppointmentDayIndex;

// The calendar day of a date as one number (consecutive days give consecutive numbers).
int PlannerDayNumber(const COleDateTime& date);
