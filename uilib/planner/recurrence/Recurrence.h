// CLxRecurrence: a series' rule and its exceptions (changed and deleted occurrences); makes the occurrences.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"
#include "uilib/planner/appointments/AppointmentProperty.h"
#include <map>
#include <utility>

class CLxRecurrenceBaseRule;

class CLxRecurrence : public CObject {
    DECLARE_SERIAL(CLxRecurrence)
public:
    struct XLxRecurrenceException {
        BOOL deleted = FALSE;
        COleDateTime start;
        COleDateTime finish;
        CLxAppointmentPropertyList properties;
    };

    CLxRecurrence() = default;
    ~CLxRecurrence() override;
    CLxRecurrence(const CLxRecurrence&) = delete;
    CLxRecurrence& operator=(const CLxRecurrence&) = delete;

    void Serialize(CArchive& ar) override;
    // Fills result with new occurrences (owned by the caller) that touch from..to.
    virtual void Query(XLxAppointmentArray& result, const COleDateTime& from, const COleDateTime& to) const;
    // A new occurrence on date with its exception applied (owned by the caller); null when deleted.
    virtual CLxAppointment* CreateOccurrence(const COleDateTime& date) const;

    void SetMaster(CLxAppointment* appointment) { master = appointment; }
    CLxAppointment* GetMaster() const { return master; }
    // Keeps a copy of rule (the caller keeps its own) and drops every exception; null changes nothing.
    void SetRule(const CLxRecurrenceBaseRule* rule);
    CLxRecurrenceBaseRule* GetRule() const { return ruleCopy; }
    void SetException(const COleDateTime& date, const CLxAppointmentPropertyList& props, BOOL deleted);
    const XLxRecurrenceException* GetException(const COleDateTime& date) const;
    BOOL HasException(const COleDateTime& date) const { return GetException(date) != nullptr; }
    void RemoveAllExceptions();
    int GetExceptionCount() const { return static_cast<int>(exceptions.size()); }
    // The earliest start and latest finish of the changed occurrences; FALSE when there are none.
    BOOL GetExceptionBounds(COleDateTime& first, COleDateTime& last) const;

private:
    // Map key: status, then value (null dates compare equal whatever their value).
    typedef std::pair<int, double> XKey;
    static XKey MakeKey(const COleDateTime& date);
    static COleDateTime KeyDate(const XKey& key);

    CLxAppointment* master = nullptr;
    CLxRecurrenceBaseRule* ruleCopy = nullptr;
    std::map<XKey, XLxRecurrenceException*> exceptions;
};
