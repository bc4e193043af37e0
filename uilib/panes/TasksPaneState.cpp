// CLxTasksPane: its state in the registry (the archive under "Settings").
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"

#include <cstdlib>

namespace {

constexpr int kTasksPaneStoredMetrics[] = {CLxTasksPane::kVertMargin,
                                           CLxTasksPane::kHorzMargin,
                                           CLxTasksPane::kGroupSpacing,
                                           CLxTasksPane::kGroupCaptionHeight,
                                           CLxTasksPane::kGroupCaptionHorzOffset,
                                           CLxTasksPane::kGroupCaptionVertOffset,
                                           CLxTasksPane::kTasksHorzOffset,
                                           CLxTasksPane::kTaskIconOffset,
                                           CLxTasksPane::kTasksVertOffset};

// Whether the workspace's data version holds the pane's own rows (from the version given on).
BOOL TasksPaneDataVersionAtLeast(int version)
{
    const CLxWorkspace* workspace = GetWorkspace();
    if (workspace == nullptr)
        return FALSE;
    const int data = workspace->GetDataVersion();
    return data >= version && data != 0x70000;
}

} // namespace

CString CLxTasksPane::StateKey(LPCTSTR profile, int index, UINT secondIndex) const
{
    if (index == -1)
        index = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : -1;
    return GetRegistryStateKey(L"DIRUTasksPanes", profile, L"DIRUTasksPane", index, secondIndex);
}

BOOL CLxTasksPane::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    BYTE* bytes = nullptr;
    UINT length = 0;
    try {
        CMemFile file(1024);
        CArchive ar(&file, CArchive::store, 4096);
        Serialize(ar);
        ar.Close();
        length = static_cast<UINT>(file.GetLength());
        bytes = file.Detach();
    } catch (CException* e) {
        e->Delete();
        std::free(bytes);
        bytes = nullptr;
    }
    if (bytes != nullptr && length != 0) {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        if (registry.CreateKey(StateKey(profile, index, secondIndex)))
            registry.WriteBinary(L"Settings", bytes, length);
    }
    std::free(bytes);
    return CLxDockingControlBar::SaveState(profile, index, secondIndex);
}

BOOL CLxTasksPane::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    BYTE* bytes = nullptr;
    UINT length = 0;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(StateKey(profile, index, secondIndex)) ||
            !registry.ReadBinary(L"Settings", bytes, length))
            return FALSE;
    }
    CMemFile file(bytes, length);
    CArchive ar(&file, CArchive::load, 4096);
    try {
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // A value that ends early leaves what was read so far applied.
        ar.Abort();
        e->Delete();
    }
    file.Detach();
    delete[] bytes;
    return CLxDockingControlBar::LoadState(profile, index, secondIndex);
}

void CLxTasksPane::Serialize(CArchive& ar)
{
    CLxDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        for (int metric : kTasksPaneStoredMetrics)
            ar << MetricField(metric);
        ar << GetActivePage();
        ar.WriteCount(pages.GetCount());
        for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;)
            ar << pages.GetNext(pos)->name;
        ar << caption;
        return;
    }
    if (!TasksPaneDataVersionAtLeast(0x60210))
        return;
    for (int metric : kTasksPaneStoredMetrics)
        ar >> MetricField(metric);
    int page = 0;
    ar >> page;
    if (page < 0 || page >= pages.GetCount())
        page = 0;
    const DWORD_PTR count = ar.ReadCount();
    CStringArray names;
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString name;
        ar >> name;
        names.Add(name);
    }
    if (count == static_cast<DWORD_PTR>(pages.GetCount())) {
        int i = 0;
        for (POSITION pos = pages.GetHeadPosition(); pos != nullptr; ++i)
            pages.GetNext(pos)->name = names[i];
    }
    SetActivePage(page);
    scrollPos = 0;
    AdjustLayoutAreas();
    if (!TasksPaneDataVersionAtLeast(0x60500))
        return;
    ar >> caption;
    UpdateCaption();
}
