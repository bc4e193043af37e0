// Appointment properties and property lists.
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentProperty.h"

// Holds appointment values by id so that they can be copied, compared and archived without knowing
// their types. A property is either one variant, converted when read, or a list of image indexes,
// and CLxAppointmentPropertyList owns a set of them. The list works through the virtual CopyFrom
// and IsEqual and through the MFC runtime class, which lets it clone and reload a property as its
// real class. A new property class therefore needs its own serial macros, a default constructor
// and overrides of both, since the base versions copy nothing and compare identity.
IMPLEMENT_SERIAL(CLxAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLxAppointmentProperty, CLxAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLxAppointmentPropertyImages, CLxAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLxAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Spans beyond this many days are invalid.
constexpr double kMaxSpanDays = 3615897.0;

} // namespace

// The two lists must differ: dest is emptied first, so copying a list onto itself would lose it.
void CopyImageList(CLxAppointmentImageList& dest, const CLxAppointmentImageList& source)
{
    dest.RemoveAll();
    for (INT_PTR i = 0; i < source.GetSize(); ++i)
        dest.Add(source[i]);
}

// ---- CLxAppointmentBaseProperty

BOOL CLxAppointmentBaseProperty::HasValue() const
{
    return FALSE;
}

CLxAppointmentBaseProperty& CLxAppointmentBaseProperty::CopyFrom(const CLxAppointmentBaseProperty&)
{
    return *this;
}

BOOL CLxAppointmentBaseProperty::IsEqual(const CLxAppointmentBaseProperty& other) const
{
    return this == &other;
}

// Goes through the virtual IsEqual, so a derived class that overrides IsEqual has both answers in
// step.
BOOL CLxAppointmentBaseProperty::IsNotEqual(const CLxAppointmentBaseProperty& other) const
{
    return !IsEqual(other);
}

// ---- CLxAppointmentProperty

CLxAppointmentProperty::CLxAppointmentProperty(const COleDateTime& date) : value(date) {}

// A span is kept as a plain number of days, 36 hours as 1.5, which AsDateTimeSpan turns back into
// a span.
CLxAppointmentProperty::CLxAppointmentProperty(const COleDateTimeSpan& span) : value(span.GetTotalDays()) {}

// VT_BOOL represents true as -1, not 1.
CLxAppointmentProperty::CLxAppointmentProperty(bool flag) : value(short(flag ? -1 : 0), VT_BOOL) {}

CLxAppointmentProperty::CLxAppointmentProperty(const CString& text) : value(text) {}

CLxAppointmentProperty::CLxAppointmentProperty(long number) : value(number, VT_I4) {}

void CLxAppointmentProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << value;
    } else {
        // Read into a temporary first, so an archive exception leaves the old value untouched.
        COleVariant read;
        ar >> read;
        value = read;
    }
}

BOOL CLxAppointmentProperty::HasValue() const
{
    return value.vt != VT_EMPTY;
}

CLxAppointmentBaseProperty& CLxAppointmentProperty::CopyFrom(const CLxAppointmentBaseProperty& other)
{
    // A property of another class is ignored and the present value stays.
    if (auto* source = DYNAMIC_DOWNCAST(CLxAppointmentProperty, const_cast<CLxAppointmentBaseProperty*>(&other)))
        value = source->value;
    return *this;
}

BOOL CLxAppointmentProperty::IsEqual(const CLxAppointmentBaseProperty& other) const
{
    if (this == &other)
        return TRUE;
    auto* source = DYNAMIC_DOWNCAST(CLxAppointmentProperty, const_cast<CLxAppointmentBaseProperty*>(&other));
    return source && value == source->value;
}

COleVariant CLxAppointmentProperty::Converted(VARTYPE type) const
{
    // Converts into a separate variant, so reading a value as another type does not change what is
    // stored.
    COleVariant result;
    result.ChangeType(type, const_cast<COleVariant*>(&value));
    return result;
}

COleDateTime CLxAppointmentProperty::AsDateTime() const
{
    return COleDateTime(Converted(VT_R8).dblVal);
}

COleDateTimeSpan CLxAppointmentProperty::AsDateTimeSpan() const
{
    COleDateTimeSpan span(Converted(VT_R8).dblVal);
    // The span is still returned when out of range, so callers have to look at its status: 3615897
    // days passes, 3615898 is marked invalid.
    if (span.m_span > kMaxSpanDays || span.m_span < -kMaxSpanDays)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

BOOL CLxAppointmentProperty::AsBool() const
{
    return Converted(VT_BOOL).boolVal != 0;
}

CString CLxAppointmentProperty::AsString() const
{
    // The CString takes its own copy of the text before the temporary variant frees the BSTR at
    // the end of the statement.
    return CString(Converted(VT_BSTR).bstrVal);
}

long CLxAppointmentProperty::AsLong() const
{
    return Converted(VT_I4).lVal;
}

// ---- CLxAppointmentPropertyImages

CLxAppointmentPropertyImages::CLxAppointmentPropertyImages(const CLxAppointmentImageList& list)
{
    CopyImageList(images, list);
}

void CLxAppointmentPropertyImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Archive layout: a DWORD count, then that many LONG indexes. The reading branch depends
        // on the same order and widths.
        ar << DWORD(images.GetSize());
        for (INT_PTR i = 0; i < images.GetSize(); ++i)
            ar << LONG(images[i]);
        return;
    }
    DWORD count = 0;
    ar >> count;
    for (DWORD i = 0; i < count; ++i) {
        LONG index = 0;
        ar >> index;
        images.Add(index);
    }
}

BOOL CLxAppointmentPropertyImages::HasValue() const
{
    // An empty list is a value too, meaning no images.
    return TRUE;
}

CLxAppointmentBaseProperty& CLxAppointmentPropertyImages::CopyFrom(const CLxAppointmentBaseProperty& other)
{
    auto* source = DYNAMIC_DOWNCAST(CLxAppointmentPropertyImages, const_cast<CLxAppointmentBaseProperty*>(&other));
    // The self check is needed because CopyImageList empties its target before reading the source.
    if (source && source != this)
        CopyImageList(images, source->images);
    return *this;
}

BOOL CLxAppointmentPropertyImages::IsEqual(const CLxAppointmentBaseProperty& other) const
{
    if (this == &other)
        return TRUE;
    auto* source = DYNAMIC_DOWNCAST(CLxAppointmentPropertyImages, const_cast<CLxAppointmentBaseProperty*>(&other));
    if (!source || source->images.GetSize() != images.GetSize())
        return FALSE;
    // Order counts: 1, 2 and 2, 1 are different lists.
    for (INT_PTR i = 0; i < images.GetSize(); ++i) {
        if (images[i] != source->images[i])
            return FALSE;
    }
    return TRUE;
}

void CLxAppointmentPropertyImages::GetImages(CLxAppointmentImageList& list) const
{
    CopyImageList(list, images);
}

// ---- CLxAppointmentPropertyList

CLxAppointmentPropertyList::~CLxAppointmentPropertyList()
{
    RemoveAll();
}

void CLxAppointmentPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(properties.size());
        for (const auto& entry : properties) {
            ar << entry.first;
            // WriteObject stores the class along with the data, which is how ReadObject can build
            // the right derived property.
            ar.WriteObject(entry.second);
        }
        return;
    }
    // Loading replaces the present contents, and deletes them even if reading fails later.
    RemoveAll();
    DWORD count = 0;
    ar >> count;
    for (DWORD i = 0; i < count; ++i) {
        DWORD id = 0;
        ar >> id;
        auto* property =
            static_cast<CLxAppointmentBaseProperty*>(ar.ReadObject(RUNTIME_CLASS(CLxAppointmentBaseProperty)));
        // A null slot was archived as a null object. Its id has been read already, so skipping it
        // keeps the archive in step.
        if (!property)
            continue;
        // The list owns what it read: no later record may refer to it again.
        ar.ForgetLoadedObject(property);
        // A repeated id keeps the first property; the second one is not the list's.
        if (!Add(id, property))
            delete property;
    }
}

BOOL CLxAppointmentPropertyList::IsEqual(const CLxAppointmentPropertyList& other) const
{
    // Ids are unique, so equal counts plus a match for each id here prove that neither list has an
    // extra one. A null slot on either side makes the lists unequal.
    if (GetCount() != other.GetCount())
        return FALSE;
    for (const auto& entry : properties) {
        CLxAppointmentBaseProperty* theirs = other.GetProperty(entry.first);
        if (!theirs || !entry.second || theirs->IsNotEqual(*entry.second))
            return FALSE;
    }
    return TRUE;
}

BOOL CLxAppointmentPropertyList::IsNotEqual(const CLxAppointmentPropertyList& other) const
{
    return !IsEqual(other);
}

BOOL CLxAppointmentPropertyList::Add(DWORD id, CLxAppointmentBaseProperty* property)
{
    if (properties.count(id) != 0)
        return FALSE;
    properties[id] = property;
    return TRUE;
}

CLxAppointmentBaseProperty* CLxAppointmentPropertyList::GetProperty(DWORD id) const
{
    // Null can mean a missing id or a slot still null; HasProperty tells the two apart.
    const auto it = properties.find(id);
    return it == properties.end() ? nullptr : it->second;
}

BOOL CLxAppointmentPropertyList::HasProperty(DWORD id) const
{
    return properties.count(id) != 0;
}

POSITION CLxAppointmentPropertyList::GetStartPosition() const
{
    // A position is the index plus one stored as a pointer, since null has to mean the end.
    return properties.empty() ? nullptr : reinterpret_cast<POSITION>(INT_PTR(1));
}

void CLxAppointmentPropertyList::GetNextProperty(POSITION& position, DWORD& id,
                                                 CLxAppointmentBaseProperty*& property) const
{
    const INT_PTR index = reinterpret_cast<INT_PTR>(position) - 1;
    // A null or outdated position gives an index outside the list; id and property are then left
    // as the caller had them.
    if (index < 0 || index >= static_cast<INT_PTR>(properties.size())) {
        position = nullptr;
        return;
    }
    // Each step counts from the beginning again, so adding or removing properties during the
    // iteration shifts what comes next. With three properties the positions run 1, 2, 3, null.
    auto it = properties.begin();
    std::advance(it, index);
    id = it->first;
    property = it->second;
    position = index + 1 < static_cast<INT_PTR>(properties.size()) ? reinterpret_cast<POSITION>(index + 2) : nullptr;
}

void CLxAppointmentPropertyList::RemoveAll()
{
    for (auto& entry : properties)
        delete entry.second;
    properties.clear();
}

void CLxAppointmentPropertyList::CopyFrom(const CLxAppointmentPropertyList& other)
{
    // Without this check RemoveAll would delete the very properties to be copied.
    if (&other == this)
        return;
    RemoveAll();
    for (const auto& entry : other.properties) {
        if (!entry.second)
            continue;
        // Creates an empty property of the source's real class, which its CopyFrom then fills, so
        // the two lists share no objects. Null slots are not carried over.
        auto* copy = static_cast<CLxAppointmentBaseProperty*>(entry.second->GetRuntimeClass()->CreateObject());
        if (!copy)
            continue;
        copy->CopyFrom(*entry.second);
        properties[entry.first] = copy;
    }
}

const CLxAppointmentProperty* CLxAppointmentPropertyList::GetValue(DWORD id) const
{
    // An images property gives null here, as does a missing id. The result still belongs to the
    // list and must not be used after RemoveAll.
    return DYNAMIC_DOWNCAST(CLxAppointmentProperty, GetProperty(id));
}
