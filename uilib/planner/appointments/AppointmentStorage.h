// Appointment storages: the plain storage (appointments by day, recurring series apart) and the storage of
// one storage per resource.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"
#include "uilib/planner/appointments/AppointmentDayIndex.h"
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// What the owner tells of a resource of a multi-resource storage.
class PlannerResourceDescription : public CObject {
    DECLARE_DYNAMIC(PlannerResourceDescription)
public:
    PlannerResourceDescription() = default;
    explicit PlannerResourceDescription(const CString& text) : caption(text) {}
    virtual CString GetCaption() const { return caption; }
    virtual COleDateTime GetWorkStart() const { return workStart; }
    virtual COleDateTime GetWorkEnd() const { return workEnd; }

    CString caption;
    COleDateTime workStart;
    COleDateTime workEnd;
};

class CLxAppointmentBaseStorage : public CObject {
    DECLARE_DYNAMIC(CLxAppointmentBaseStorage)
public:
    virtual BOOL Add(CLxAppointment* appointment) = 0;
    virtual BOOL Update(CLxAppointment* appointment, const COleDateTime& previousStart, BOOL force) = 0;
    virtual BOOL Remove(CLxAppointment* appointment) = 0;
    virtual BOOL RemoveAll() = 0;
    // Stored appointments (the storage's) and new occurrences (the caller's) that touch start..finish.
    virtual void Query(XLxAppointmentArray& list, const COleDateTime& start, const COleDateTime& finish) = 0;
    virtual void QueryAll(XLxAppointmentArray& list) = 0;
    virtual BOOL IsEmpty() const = 0;
    virtual CLxAppointment* FindRecurrence(DWORD id) const = 0;
};

class CLxAppointmentBaseMultiStorage : public CLxAppointmentBaseStorage {
    DECLARE_DYNAMIC(CLxAppointmentBaseMultiStorage)
public:
    virtual BOOL AddResource(DWORD id, CLxAppointmentBaseStorage* storage, PlannerResourceDescription* description,
                             BOOL autoDelete) = 0;
    virtual BOOL RemoveResource(DWORD id) = 0;
    virtual CLxAppointmentBaseStorage* GetResourceStorage(DWORD id) const = 0;
    virtual int GetResourceCount() const = 0;
    virtual void GetResourceIDs(CArray<DWORD, DWORD>& ids) const = 0;
    virtual PlannerResourceDescription* GetResourceInfo(DWORD id) const = 0;
    virtual BOOL SetCurrentResourceID(DWORD id) = 0;
    virtual DWORD GetCurrentResourceID() const = 0;
};

class CLxAppointmentStorage : public CLxAppointmentBaseStorage {
    DECLARE_DYNCREATE(CLxAppointmentStorage)
public:
    CLxAppointmentStorage() = default;
    ~CLxAppointmentStorage() override;
    CLxAppointmentStorage(const CLxAppointmentStorage&) = delete;
    CLxAppointmentStorage& operator=(const CLxAppointmentStorage&) = delete;

    BOOL Add(CLxAppointment* appointment) override;
    BOOL Update(CLxAppointment* appointment, const COleDateTime& previousStart, BOOL force) override;
    BOOL Remove(CLxAppointment* appointment) override;
    BOOL RemoveAll() override;
    void Query(XLxAppointmentArray& list, const COleDateTime& start, const COleDateTime& finish) override;
    void QueryAll(XLxAppointmentArray& list) override;
    BOOL IsEmpty() const override;
    CLxAppointment* FindRecurrence(DWORD id) const override;

    virtual BOOL AddRecurrence(CLxAppointment* appointment);
    virtual BOOL UpdateRecurrence(CLxAppointment* appointment);
    virtual BOOL RemoveRecurrence(CLxAppointment* appointment);
    virtual BOOL RemoveAllRecurrences();

    BOOL IsAutoDelete() const { return ownsAppointments; }
    void SetAutoDelete(BOOL owns) { ownsAppointments = owns; }
    // The appointments filed under one calendar day, in their filing order.
    void GetDayList(const COleDateTime& day, XLxAppointmentArray& list) const;

private:
    // A place in a day's list: the start minute of the day, then the group of appointments with the same start
    // and finish minutes (groups of one start minute ranked by their first filing), then the filing order.
    struct XDayKey {
        int startMinutes = 0;
        unsigned long long group = 0;
        unsigned long long order = 0;
        bool operator<(const XDayKey& other) const
        {
            if (startMinutes != other.startMinutes)
                return startMinutes < other.startMinutes;
            return group != other.group ? group < other.group : order < other.order;
        }
    };
    struct XDay {
        std::map<XDayKey, CLxAppointment*> list;
        // The rank and size of each group, by start and finish minutes.
        std::map<std::pair<int, int>, std::pair<unsigned long long, int>> groups;
    };
    // Where an ordinary appointment was filed.
    struct XFiling {
        int day = 0;
        int finishMinutes = 0;
        XDayKey key;
    };
    // What a query needs of a series, kept together in seriesRecords (the day index files the record's slot):
    // how the series is filed in seriesDays, one range from its first to its last occurrence (span), or a range
    // for each of its listed occurrences (a window of them) and a range for the days before and one for the days
    // after the window where its other occurrences fall; and the days its changed occurrences reach.
    struct XSeriesRecord {
        CLxAppointment* master = nullptr;
        CLxRecurrence* recurrence = nullptr;
        DWORD id = 0;
        int backDays = 0;
        bool span = false;
        bool gapBefore = false;
        bool gapAfter = false;
        bool changed = false;
        int gapBeforeLast = 0;
        int gapAfterFirst = 0;
        int changedFirst = 0;
        int changedLast = 0;
        // The last query that took the series (a series is found once for each of its ranges in the interval).
        unsigned long long query = 0;
        // Whether an interval found the series by days that need not hold an occurrence.
        BOOL NeedsCheck(int firstDay, int lastDay) const
        {
            return span || (gapBefore && firstDay <= gapBeforeLast) || (gapAfter && lastDay >= gapAfterFirst);
        }
    };
    // Files master's occurrences from its start, or from a little before aroundDay when given.
    void FileSeries(CLxAppointment* master, const int* aroundDay = nullptr);
    // Takes master's record and its filing out.
    void DropSeries(CLxAppointment* master);
    void DeleteOwned(CLxAppointment* appointment);

    BOOL ownsAppointments = TRUE;
    // Ordinary appointments by the day of their start.
    std::map<int, XDay> days;
    std::unordered_multimap<CLxAppointment*, XFiling> filings;
    unsigned long long lastFiling = 0;
    // Ordinary appointments whose start and finish fall on different days, by the days they cover.
    CLxAppointmentDayIndex longAppointments;
    DWORD lastRecurrenceId = 0;
    std::map<DWORD, CLxAppointment*> series;
    // The series' records by the days their occurrences may cover; slots of removed series are used again.
    CLxDayIndex<unsigned> seriesDays;
    std::vector<XSeriesRecord> seriesRecords;
    std::vector<unsigned> freeSeriesSlots;
    std::unordered_map<CLxAppointment*, unsigned> seriesSlots;
    unsigned long long lastQuery = 0;
    // A query's series: the slots found, then the series taken with their ids.
    std::vector<unsigned> seriesFound;
    std::vector<std::pair<DWORD, unsigned>> seriesTaken;
};

class CLxAppointmentMultiStorage : public CLxAppointmentBaseMultiStorage {
    DECLARE_DYNCREATE(CLxAppointmentMultiStorage)
public:
    struct XResource {
        CLxAppointmentBaseStorage* storage = nullptr;
        PlannerResourceDescription* description = nullptr;
        BOOL autoDelete = FALSE;
    };

    CLxAppointmentMultiStorage() = default;
    ~CLxAppointmentMultiStorage() override;
    CLxAppointmentMultiStorage(const CLxAppointmentMultiStorage&) = delete;
    CLxAppointmentMultiStorage& operator=(const CLxAppointmentMultiStorage&) = delete;

    BOOL Add(CLxAppointment* appointment) override;
    BOOL Update(CLxAppointment* appointment, const COleDateTime& previousStart, BOOL force) override;
    BOOL Remove(CLxAppointment* appointment) override;
    BOOL RemoveAll() override;
    void Query(XLxAppointmentArray& list, const COleDateTime& start, const COleDateTime& finish) override;
    void QueryAll(XLxAppointmentArray& list) override;
    BOOL IsEmpty() const override;
    CLxAppointment* FindRecurrence(DWORD id) const override;

    BOOL AddResource(DWORD id, CLxAppointmentBaseStorage* storage, PlannerResourceDescription* description,
                     BOOL autoDelete) override;
    BOOL RemoveResource(DWORD id) override;
    CLxAppointmentBaseStorage* GetResourceStorage(DWORD id) const override;
    int GetResourceCount() const override { return static_cast<int>(resources.size()); }
    void GetResourceIDs(CArray<DWORD, DWORD>& ids) const override;
    PlannerResourceDescription* GetResourceInfo(DWORD id) const override;
    BOOL SetCurrentResourceID(DWORD id) override;
    DWORD GetCurrentResourceID() const override { return currentResource; }

private:
    CLxAppointmentBaseStorage* StorageFor(const CLxAppointment* appointment) const;
    void DestroyResource(XResource& resource);

    std::map<DWORD, XResource> resources;
    DWORD currentResource = 0;
};
