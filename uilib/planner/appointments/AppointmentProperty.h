// Appointment properties: typed values by id, through which appointments and recurrence rules are copied,
// compared and archived.
#pragma once
#include "framework/Pch.h"
#include "framework/Variant.h"
#include <map>

// Ids of an appointment's properties.
enum AppointmentPropertyID {
    AppointmentPropertyStart = 0,
    AppointmentPropertyFinish = 1,
    AppointmentPropertyDescription = 2,
    AppointmentPropertyBackgroundColor = 3,
    AppointmentPropertyDurationColor = 4,
    AppointmentPropertyTextColor = 5,
    AppointmentPropertyImages = 6,
    AppointmentPropertyAllDay = 7
};

typedef CArray<int, int> CLxAppointmentImageList;

// Empties dest and appends the indexes of source.
void CopyImageList(CLxAppointmentImageList& dest, const CLxAppointmentImageList& source);

class CLxAppointmentBaseProperty : public CObject {
    DECLARE_SERIAL(CLxAppointmentBaseProperty)
public:
    virtual BOOL HasValue() const;
    virtual CLxAppointmentBaseProperty& CopyFrom(const CLxAppointmentBaseProperty& other);
    virtual BOOL IsEqual(const CLxAppointmentBaseProperty& other) const;
    virtual BOOL IsNotEqual(const CLxAppointmentBaseProperty& other) const;
};

// One variant value. The readers throw COleException* when the value cannot be converted.
class CLxAppointmentProperty : public CLxAppointmentBaseProperty {
    DECLARE_SERIAL(CLxAppointmentProperty)
public:
    CLxAppointmentProperty() = default;
    explicit CLxAppointmentProperty(const COleDateTime& value);
    explicit CLxAppointmentProperty(const COleDateTimeSpan& value);
    explicit CLxAppointmentProperty(bool value);
    explicit CLxAppointmentProperty(const CString& value);
    explicit CLxAppointmentProperty(long value);

    void Serialize(CArchive& ar) override;
    BOOL HasValue() const override;
    CLxAppointmentBaseProperty& CopyFrom(const CLxAppointmentBaseProperty& other) override;
    BOOL IsEqual(const CLxAppointmentBaseProperty& other) const override;

    COleDateTime AsDateTime() const;
    COleDateTimeSpan AsDateTimeSpan() const;
    BOOL AsBool() const;
    CString AsString() const;
    long AsLong() const;
    const COleVariant& GetVariant() const { return value; }

private:
    COleVariant Converted(VARTYPE type) const;
    COleVariant value;
};

// A list of image indexes.
class CLxAppointmentPropertyImages : public CLxAppointmentBaseProperty {
    DECLARE_SERIAL(CLxAppointmentPropertyImages)
public:
    CLxAppointmentPropertyImages() = default;
    explicit CLxAppointmentPropertyImages(const CLxAppointmentImageList& list);

    void Serialize(CArchive& ar) override;
    BOOL HasValue() const override;
    CLxAppointmentBaseProperty& CopyFrom(const CLxAppointmentBaseProperty& other) override;
    BOOL IsEqual(const CLxAppointmentBaseProperty& other) const override;
    void GetImages(CLxAppointmentImageList& list) const;

private:
    CLxAppointmentImageList images;
};

// Properties by id; the list owns them.
class CLxAppointmentPropertyList : public CObject {
    DECLARE_SERIAL(CLxAppointmentPropertyList)
public:
    CLxAppointmentPropertyList() = default;
    ~CLxAppointmentPropertyList() override;
    CLxAppointmentPropertyList(const CLxAppointmentPropertyList&) = delete;
    CLxAppointmentPropertyList& operator=(const CLxAppointmentPropertyList&) = delete;

    void Serialize(CArchive& ar) override;
    virtual BOOL IsEqual(const CLxAppointmentPropertyList& other) const;
    virtual BOOL IsNotEqual(const CLxAppointmentPropertyList& other) const;

    // FALSE (the caller keeps the property) when the id is used already.
    BOOL Add(DWORD id, CLxAppointmentBaseProperty* property);
    CLxAppointmentBaseProperty* GetProperty(DWORD id) const;
    BOOL HasProperty(DWORD id) const;
    int GetCount() const { return static_cast<int>(properties.size()); }
    BOOL IsEmpty() const { return properties.empty(); }
    // Iteration in id order; the position is null after the last property.
    POSITION GetStartPosition() const;
    void GetNextProperty(POSITION& position, DWORD& id, CLxAppointmentBaseProperty*& property) const;
    // The slot of an id, created null when missing; assigning replaces the pointer without deleting.
    CLxAppointmentBaseProperty*& GetSlot(DWORD id) { return properties[id]; }
    void RemoveAll();
    void CopyFrom(const CLxAppointmentPropertyList& other);

    // Typed access to a CLxAppointmentProperty under id (null when absent or of another class).
    const CLxAppointmentProperty* GetValue(DWORD id) const;

private:
    std::map<DWORD, CLxAppointmentBaseProperty*> properties;
};
