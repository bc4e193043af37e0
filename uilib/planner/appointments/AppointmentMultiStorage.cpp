// CLxAppointmentMultiStorage: one storage per resource, operations forwarded to the resource in use.
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentStorage.h"

// Keeps a table of appointment storages by resource id and passes appointment operations on to
// them. Add, Update and Remove go to the storage of the appointment's own resource id, or to that
// of currentResource when the id is 0. Query, QueryAll and RemoveAll follow currentResource alone,
// where 0 means all resources together. A resource must be registered through AddResource before
// its storage can be reached, and the autoDelete flag given there decides who frees the storage
// and its description.
IMPLEMENT_DYNCREATE(CLxAppointmentMultiStorage, CLxAppointmentBaseMultiStorage)

CLxAppointmentMultiStorage::~CLxAppointmentMultiStorage()
{
    for (auto& entry : resources)
        DestroyResource(entry.second);
    resources.clear();
}

void CLxAppointmentMultiStorage::DestroyResource(XResource& resource)
{
    // Without autoDelete both pointers still belong to whoever registered them, so they are
    // neither deleted nor cleared here.
    if (!resource.autoDelete)
        return;
    delete resource.storage;
    delete resource.description;
    resource.storage = nullptr;
    resource.description = nullptr;
}

CLxAppointmentBaseStorage* CLxAppointmentMultiStorage::StorageFor(const CLxAppointment* appointment) const
{
    // With currentResource 3, an appointment with id 0 goes to storage 3 and one with id 5 to
    // storage 5, whatever is current.
    const DWORD id = appointment->GetResourceID() != 0 ? appointment->GetResourceID() : currentResource;
    return GetResourceStorage(id);
}

BOOL CLxAppointmentMultiStorage::Add(CLxAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    const DWORD id = appointment->GetResourceID() != 0 ? appointment->GetResourceID() : currentResource;
    CLxAppointmentBaseStorage* storage = GetResourceStorage(id);
    if (!storage)
        return FALSE;
    // The id is stamped before the storage takes the appointment, so a later Update or Remove
    // finds the same storage even after currentResource has changed.
    appointment->SetResourceID(id);
    return storage->Add(appointment);
}

BOOL CLxAppointmentMultiStorage::Update(CLxAppointment* appointment, const COleDateTime& previousStart, BOOL force)
{
    CLxAppointmentBaseStorage* storage = appointment ? StorageFor(appointment) : nullptr;
    return storage ? storage->Update(appointment, previousStart, force) : FALSE;
}

BOOL CLxAppointmentMultiStorage::Remove(CLxAppointment* appointment)
{
    CLxAppointmentBaseStorage* storage = appointment ? StorageFor(appointment) : nullptr;
    return storage ? storage->Remove(appointment) : FALSE;
}

BOOL CLxAppointmentMultiStorage::RemoveAll()
{
    if (currentResource != 0) {
        CLxAppointmentBaseStorage* storage = GetResourceStorage(currentResource);
        return storage ? storage->RemoveAll() : FALSE;
    }
    for (auto& entry : resources)
        entry.second.storage->RemoveAll();
    return TRUE;
}

void CLxAppointmentMultiStorage::Query(XLxAppointmentArray& list, const COleDateTime& start, const COleDateTime& finish)
{
    if (currentResource != 0) {
        if (CLxAppointmentBaseStorage* storage = GetResourceStorage(currentResource))
            storage->Query(list, start, finish);
        return;
    }
    // Each storage fills a list of its own, so whatever it does to the list it is handed cannot
    // disturb the results already gathered in list.
    XLxAppointmentArray part;
    for (auto& entry : resources) {
        part.RemoveAll();
        entry.second.storage->Query(part, start, finish);
        list.Append(part);
    }
}

void CLxAppointmentMultiStorage::QueryAll(XLxAppointmentArray& list)
{
    if (currentResource != 0) {
        if (CLxAppointmentBaseStorage* storage = GetResourceStorage(currentResource))
            storage->QueryAll(list);
        return;
    }
    XLxAppointmentArray part;
    for (auto& entry : resources) {
        part.RemoveAll();
        entry.second.storage->QueryAll(part);
        list.Append(part);
    }
}

BOOL CLxAppointmentMultiStorage::IsEmpty() const
{
    if (currentResource != 0) {
        CLxAppointmentBaseStorage* storage = GetResourceStorage(currentResource);
        return storage ? storage->IsEmpty() : FALSE;
    }
    return resources.empty();
}

CLxAppointment* CLxAppointmentMultiStorage::FindRecurrence(DWORD id) const
{
    CLxAppointmentBaseStorage* storage = GetResourceStorage(currentResource);
    return storage ? storage->FindRecurrence(id) : nullptr;
}

BOOL CLxAppointmentMultiStorage::AddResource(DWORD id, CLxAppointmentBaseStorage* storage,
                                             PlannerResourceDescription* description, BOOL autoDelete)
{
    // Id 0 is refused because it stands for "no particular resource" everywhere else. After a
    // FALSE the storage and description stay with the caller, even with autoDelete set.
    if (id == 0 || !storage || resources.count(id) != 0)
        return FALSE;
    XResource& resource = resources[id];
    resource.storage = storage;
    resource.description = description;
    resource.autoDelete = autoDelete;
    // The first resource becomes current by itself; later ones leave the choice alone.
    if (resources.size() == 1)
        currentResource = id;
    return TRUE;
}

BOOL CLxAppointmentMultiStorage::RemoveResource(DWORD id)
{
    const auto it = resources.find(id);
    if (it == resources.end())
        return FALSE;
    // Must come before the erase, which drops the table entry without freeing what it points to.
    DestroyResource(it->second);
    resources.erase(it);
    // A removed id must not stay current, or lookups would miss; falling back to 0 widens the
    // queries to all remaining resources.
    if (currentResource == id)
        currentResource = 0;
    return TRUE;
}

CLxAppointmentBaseStorage* CLxAppointmentMultiStorage::GetResourceStorage(DWORD id) const
{
    const auto it = resources.find(id);
    return it == resources.end() ? nullptr : it->second.storage;
}

void CLxAppointmentMultiStorage::GetResourceIDs(CArray<DWORD, DWORD>& ids) const
{
    ids.RemoveAll();
    for (const auto& entry : resources)
        ids.Add(entry.first);
}

PlannerResourceDescription* CLxAppointmentMultiStorage::GetResourceInfo(DWORD id) const
{
    const auto it = resources.find(id);
    return it == resources.end() ? nullptr : it->second.description;
}

BOOL CLxAppointmentMultiStorage::SetCurrentResourceID(DWORD id)
{
    // 0 is accepted without a lookup, as it selects all resources; an unknown id leaves the
    // current one unchanged.
    if (id != 0 && resources.count(id) == 0)
        return FALSE;
    currentResource = id;
    return TRUE;
}
