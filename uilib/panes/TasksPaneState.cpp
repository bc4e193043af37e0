// CLxTasksPane: its state in the registry (the archive under "Settings").
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/foundation/Registry.h"
#include "uilib/foundation/StateBytes.h"
#include "uilib/foundation/Workspace.h"

#include <cstdlib>

namespace {

// Keeps a tasks pane's metrics, active page, page names and caption as one binary registry value,
// beside what the base class stores. SaveState and LoadState find the key through StateKey and run
// Serialize over a byte buffer, and the same Serialize handles both directions. The fields have no
// tags, so reading must follow the writing order, including the order of this table.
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
    // 0x70000 is refused although it is above both limits asked for below. 0x60210 passes the
    // first check in Serialize but not the one for 0x60500.
    return data >= version && data != 0x70000;
}

} // namespace

CString CLxTasksPane::StateKey(LPCTSTR profile, int index, UINT secondIndex) const
{
    // An index of -1 asks for the control ID; without a window it stays -1.
    if (index == -1)
        index = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : -1;
    return GetRegistryStateKey(L"DIRUTasksPanes", profile, L"DIRUTasksPane", index, secondIndex);
}

BOOL CLxTasksPane::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    std::vector<BYTE> bytes;
    if (LxStoreStateBytes([this](CArchive& ar) { Serialize(ar); }, bytes, "tasks pane state") && !bytes.empty()) {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        if (registry.CreateKey(StateKey(profile, index, secondIndex)))
            registry.WriteBinary(L"Settings", bytes.data(), static_cast<UINT>(bytes.size()));
    }
    return CLxDockingControlBar::SaveState(profile, index, secondIndex);
}

BOOL CLxTasksPane::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    // ReadBinary fills in the buffer, which this method must delete[] once Serialize has read it.
    // A missing key or value returns FALSE before the base class loads its state.
    BYTE* bytes = nullptr;
    UINT length = 0;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(StateKey(profile, index, secondIndex)) ||
            !registry.ReadBinary(L"Settings", bytes, length))
            return FALSE;
    }
    // A value that ends early leaves what was read so far applied.
    LxLoadStateBytes(
        bytes, length, [this](CArchive& ar) { Serialize(ar); }, "tasks pane state");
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
    // The page is checked against the pages the pane has now: a stored 4 with three pages becomes
    // 0.
    if (page < 0 || page >= pages.GetCount())
        page = 0;
    // The names are read even if they go unused, because the caption follows them in the archive.
    const DWORD_PTR count = ar.ReadCount();
    CStringArray names;
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString name;
        ar >> name;
        names.Add(name);
    }
    // Names are matched to pages by position, so if the number of pages differs the present names
    // stay.
    if (count == static_cast<DWORD_PTR>(pages.GetCount())) {
        int i = 0;
        for (POSITION pos = pages.GetHeadPosition(); pos != nullptr; ++i)
            pages.GetNext(pos)->name = names[i];
    }
    SetActivePage(page);
    scrollPos = 0;
    AdjustLayoutAreas();
    // Data from 0x60210 up to 0x604FF gets its pages restored, while the pane keeps its present
    // caption.
    if (!TasksPaneDataVersionAtLeast(0x60500))
        return;
    ar >> caption;
    UpdateCaption();
}
