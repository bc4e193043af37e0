// Planner storage queries: 10,000 and 100,000 appointments (a tenth of them recurring series) at a constant
// density of appointments per day, then a week and a month queried in the middle of the range. With the
// ordered day indexes the time of a query follows the appointments of the interval, not the stored count;
// a plain scan of the ordinary appointments against the week is timed beside it for reference. Each
// occurrence of a series is a new appointment object, which is most of the cost of a query with series.
// The time per appointment found is printed for each count, and the time per occurrence found by the same
// queries of a storage holding the series alone; that should not grow with the count (the share of occurrences
// among the appointments found does: the series of the larger range run longer past its middle). A third set has
// a quarter of its series without end: such a series is listed around the interval that first reaches past
// its listed occurrences, so that first query is timed on its own. Both counts are held at once and their queries
// timed in turns. A run whose storage did not take every appointment, or whose queries found nothing, prints why, no
// figure of that set, and exits with 1.
//   planner_bench [small large]   the two counts; default 10,000 and 100,000
#include "framework/Pch.h"
#include "BenchChild.h"

#include "uilib/planner/appointments/AppointmentStorage.h"
#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/recurrence/RecurrenceRule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kPerDay = 50;

double Now()
{
    LARGE_INTEGER counter = {};
    LARGE_INTEGER frequency = {};
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

enum SeriesKind { kNoSeries, kSeriesWithEnd, kSomeWithoutEnd };

CLxRecurrenceBaseRule* MakeRule(std::mt19937& random, const COleDateTime& start, bool endless)
{
    CLxRecurrenceBaseRule* rule = nullptr;
    switch (random() % 4) {
    case 0: {
        auto* daily = new CLxRecurrenceRuleDaily;
        daily->SetInterval(1 + int(random() % 3));
        rule = daily;
        break;
    }
    case 1: {
        auto* weekly = new CLxRecurrenceRuleWeekly;
        weekly->SetDays(WeekDayMonday | WeekDayThursday);
        rule = weekly;
        break;
    }
    case 2: {
        auto* monthly = new CLxRecurrenceRuleMonthly;
        monthly->day = 1 + int(random() % 28);
        rule = monthly;
        break;
    }
    default: {
        auto* monthly = new CLxRecurrenceRuleMonthly;
        monthly->form = 1;
        monthly->weekNumber = WeekNumberLast;
        monthly->dayKind = DayKindFriday;
        rule = monthly;
        break;
    }
    }
    rule->SetStartDate(start);
    rule->SetTimeInterval(COleDateTimeSpan(0, 8 + int(random() % 8), 0, 0), COleDateTimeSpan(0, 17, 0, 0));
    rule->SetLimitType(endless ? RecurrenceLimitNone : RecurrenceLimitCount);
    rule->SetLimitCount(5 + int(random() % 20));
    return rule;
}

struct Figures {
    int stored = 0; // appointments the storage holds after loading
    double loadSeconds = 0;
    double firstMicros = 0;
    double weekMicros = 1e30;
    double monthMicros = 1e30;
    double scanMicros = 0;
    INT_PTR weekCount = 0;
    INT_PTR monthCount = 0;
    // The same queries of the series alone: the occurrences and their time.
    double seriesWeekMicros = 1e30;
    double seriesMonthMicros = 1e30;
    INT_PTR seriesWeekCount = 0;
    INT_PTR seriesMonthCount = 0;
};

// One run of the query (with the deletion of its occurrences, which the caller owns) in microseconds; best keeps
// the quickest run so far, so that a run the busy machine interrupted does not count.
void TimeQuery(CLxAppointmentStorage& storage, const COleDateTime& from, const COleDateTime& to, INT_PTR& count,
               double& best)
{
    XLxAppointmentArray list;
    const double begin = Now();
    storage.Query(list, from, to);
    count = list.GetSize();
    for (INT_PTR j = 0; j < list.GetSize(); ++j) {
        if (list[j]->IsRecurrenceClone())
            delete list[j];
    }
    best = std::min(best, (Now() - begin) * 1e6);
}

// The storages of one count: everything, and the series alone.
class Storages {
public:
    Storages(int count, SeriesKind kind) : kind(kind)
    {
        std::mt19937 random(20262);
        const COleDateTime first(2020, 1, 1, 0, 0, 0);
        const int days = count / kPerDay;
        const double begin = Now();
        for (int i = 0; i < count - BenchShortfall(); ++i) {
            const COleDateTime day = first + COleDateTimeSpan(int(random() % days), 0, 0, 0);
            auto* appointment = new CLxAppointment;
            appointment->SetDescription(L"Appointment");
            if (kind != kNoSeries && i % 10 == 0) {
                CLxRecurrenceBaseRule* rule = MakeRule(random, day, kind == kSomeWithoutEnd && i % 40 == 0);
                auto* recurrence = new CLxRecurrence;
                recurrence->SetRule(rule);
                appointment->SetRecurrence(recurrence);
                auto* same = new CLxAppointment;
                same->SetDescription(L"Appointment");
                auto* sameRecurrence = new CLxRecurrence;
                sameRecurrence->SetRule(rule);
                same->SetRecurrence(sameRecurrence);
                seriesOnly.Add(same);
                delete rule;
            } else {
                const COleDateTime start = day + COleDateTimeSpan(0, int(random() % 20), int(random() % 4) * 15, 0);
                const int minutes = (i % 50 == 1) ? 60 * 24 * (1 + int(random() % 3)) : 30 + int(random() % 180);
                appointment->SetInterval(start, start + COleDateTimeSpan(0, 0, minutes, 0));
                plain.push_back(appointment);
            }
            storage.Add(appointment);
        }
        figures.loadSeconds = Now() - begin;
        // What the storage holds, not what this loop handed it.
        XLxAppointmentArray held;
        storage.QueryAll(held);
        figures.stored = static_cast<int>(held.GetSize());
        middle = first + COleDateTimeSpan(days / 2, 0, 0, 0);
    }
    Storages(const Storages&) = delete;
    Storages& operator=(const Storages&) = delete;

    // The first queries, which list series around the middle: the storage's is timed on its own.
    void FirstQueries()
    {
        INT_PTR ignored = 0;
        double once = 1e30;
        if (kind != kNoSeries)
            TimeQuery(seriesOnly, middle, WeekEnd(), ignored, once);
        once = 1e30;
        TimeQuery(storage, middle, WeekEnd(), ignored, once);
        figures.firstMicros = once;
    }
    // One run of each timed query.
    void TimeRound()
    {
        if (kind != kNoSeries) {
            TimeQuery(seriesOnly, middle, WeekEnd(), figures.seriesWeekCount, figures.seriesWeekMicros);
            TimeQuery(seriesOnly, middle, MonthEnd(), figures.seriesMonthCount, figures.seriesMonthMicros);
        }
        TimeQuery(storage, middle, WeekEnd(), figures.weekCount, figures.weekMicros);
        TimeQuery(storage, middle, MonthEnd(), figures.monthCount, figures.monthMicros);
    }
    // Reference: one pass over the ordinary appointments testing each against the week.
    void Scan()
    {
        const COleDateTime weekEnd = WeekEnd();
        const double scanBegin = Now();
        INT_PTR hits = 0;
        for (int repeat = 0; repeat < 20; ++repeat) {
            for (CLxAppointment* appointment : plain)
                hits += (appointment->GetFinish() >= middle && appointment->GetStart() <= weekEnd) ? 1 : 0;
        }
        figures.scanMicros = (Now() - scanBegin) * 1e6 / 20;
    }

    Figures figures;

private:
    COleDateTime WeekEnd() const { return middle + COleDateTimeSpan(6, 23, 59, 59); }
    COleDateTime MonthEnd() const { return middle + COleDateTimeSpan(30, 23, 59, 59); }

    SeriesKind kind;
    CLxAppointmentStorage storage;
    CLxAppointmentStorage seriesOnly;
    std::vector<CLxAppointment*> plain;
    COleDateTime middle;
};

} // namespace

// Why a storage's figures are no measurement, or empty when they are one: the storage took every appointment and
// every query found appointments.
CString MissingFigure(const Figures& f, int count, bool series)
{
    CString why;
    if (f.stored != count)
        why.Format(L"the storage took %d of %d appointments", f.stored, count);
    else if (f.weekCount <= 0 || f.monthCount <= 0)
        why.Format(L"the week found %lld and the month %lld appointments", static_cast<long long>(f.weekCount),
                   static_cast<long long>(f.monthCount));
    else if (series && (f.seriesWeekCount <= 0 || f.seriesMonthCount <= 0))
        why.Format(L"the series alone gave %lld occurrences in the week and %lld in the month",
                   static_cast<long long>(f.seriesWeekCount), static_cast<long long>(f.seriesMonthCount));
    return why;
}

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(false, launched))
        return launched;
    const int smallCount = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int largeCount = argc > 2 ? std::atoi(argv[2]) : 10 * smallCount;
    std::printf("Planner storage: %d appointments a day, a tenth recurring series\n", kPerDay);
    // The appointments spread over count / kPerDay days, of which the queries take the middle.
    if (smallCount < 2 * kPerDay || largeCount < 2 * kPerDay)
        return BenchFailure("too few appointments to fill two days (%d and %d; at least %d each)", smallCount,
                            largeCount, 2 * kPerDay);
    std::printf("%10s %10s %10s %12s %8s %10s %12s %8s %10s %14s\n", "count", "load s", "first us", "week us", "found",
                "us/found", "month us", "found", "us/found", "plain scan us");
    const struct {
        SeriesKind kind;
        const char* title;
    } sets[] = {{kSeriesWithEnd, "with series:"},
                {kSomeWithoutEnd, "with series, a quarter of them without end:"},
                {kNoSeries, "ordinary appointments only:"}};
    for (const auto& set : sets) {
        std::printf("%s\n", set.title);
        double perFound[2] = {};
        double perOccurrence[2] = {};
        int index = 0;
        // Both counts are built first and their queries timed in turns, so that a busy spell of the machine
        // falls on both alike; each query's quickest of kRounds runs counts.
        constexpr int kRounds = 40;
        Storages small(smallCount, set.kind);
        Storages large(largeCount, set.kind);
        small.FirstQueries();
        large.FirstQueries();
        for (int round = 0; round < kRounds; ++round) {
            small.TimeRound();
            large.TimeRound();
        }
        small.Scan();
        large.Scan();
        for (Storages* storages : {&small, &large}) {
            const int count = storages == &small ? smallCount : largeCount;
            const CString why = MissingFigure(storages->figures, count, set.kind != kNoSeries);
            if (!why.IsEmpty())
                return BenchFailure("%d appointments %s %ls", count, set.title, static_cast<LPCWSTR>(why));
        }
        for (Storages* storages : {&small, &large}) {
            const Figures& f = storages->figures;
            const int count = storages == &small ? smallCount : largeCount;
            const double weekPer = f.weekCount > 0 ? f.weekMicros / double(f.weekCount) : 0;
            const double monthPer = f.monthCount > 0 ? f.monthMicros / double(f.monthCount) : 0;
            perOccurrence[index] = (f.seriesWeekMicros + f.seriesMonthMicros) /
                                   double(std::max<INT_PTR>(1, f.seriesWeekCount + f.seriesMonthCount));
            perFound[index++] = (f.weekMicros + f.monthMicros) / double(f.weekCount + f.monthCount);
            std::printf("%10d %10.2f %10.1f %12.1f %8lld %10.3f %12.1f %8lld %10.3f %14.1f\n", count, f.loadSeconds,
                        f.firstMicros, f.weekMicros, static_cast<long long>(f.weekCount), weekPer, f.monthMicros,
                        static_cast<long long>(f.monthCount), monthPer, f.scanMicros);
            if (set.kind != kNoSeries) {
                std::printf("%10s %10s %10s %12.1f %8lld %10.3f %12.1f %8lld %10.3f\n", "series", "alone", "",
                            f.seriesWeekMicros, static_cast<long long>(f.seriesWeekCount),
                            f.seriesWeekMicros / double(std::max<INT_PTR>(1, f.seriesWeekCount)), f.seriesMonthMicros,
                            static_cast<long long>(f.seriesMonthCount),
                            f.seriesMonthMicros / double(std::max<INT_PTR>(1, f.seriesMonthCount)));
            }
        }
        std::printf("time per appointment found, %d against %d: %.2f\n", largeCount, smallCount,
                    perFound[1] / perFound[0]);
        if (set.kind != kNoSeries) {
            std::printf("time per occurrence found (the series alone, week and month): %.3f us at %d, %.3f us "
                        "at %d; %d against %d: %.2f (at most 1.25 wanted)\n",
                        perOccurrence[0], smallCount, perOccurrence[1], largeCount, largeCount, smallCount,
                        perOccurrence[1] / perOccurrence[0]);
        }
    }
    return 0;
}
