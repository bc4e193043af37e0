// CLxOutlookBar: its custom pages and the navigation window's button count in "DIRUOutlookCustomPages".
#include "framework/Pch.h"
#include "uilib/panes/OutlookBar.h"

#include "uilib/foundation/Registry.h"
#include "uilib/foundation/StateBytes.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBarPane.h"

#include <cstdlib>

namespace {

constexpr DWORD kCustomPageStyle = 0x50402808;
constexpr LPCTSTR kCustomPagesValue = L"DIRUOutlookCustomPages";

// Whether a stored state carries the trailing button count (data versions 6.7.16 on, but not 7.0).
BOOL OutlookStateHasButtonCount()
{
    const CLxWorkspace* workspace = GetWorkspace();
    if (workspace == nullptr)
        return FALSE;
    const int version = workspace->GetDataVersion();
    return version >= 0x60710 && version != 0x70000;
}

// The label a custom page is stored with: the label of its tab (the tab holds the page or its wrapper pane),
// else the text of the window that holds it. Not the page window's own text: a custom page sits in a wrapper pane
// inside the tab window, so it counts as tabbed while its own text is the pane class's fixed name, and every page
// would come back under that name.
CString OutlookPageLabel(CLxBaseTabWnd* tabs, CLxOutlookBarPane* page)
{
    CString label;
    if (page->GetSafeHwnd() == nullptr)
        return label;
    CWnd* holder = page->GetParent();
    if (tabs != nullptr) {
        int index = tabs->FindTabByHwnd(page->GetSafeHwnd());
        if (index < 0 && holder != nullptr)
            index = tabs->FindTabByHwnd(holder->GetSafeHwnd());
        if (index >= 0 && tabs->GetTabLabel(index, label))
            return label;
    }
    if (holder != nullptr)
        holder->GetWindowText(label);
    return label;
}

} // namespace

CString CLxOutlookBar::CustomPagesKey(LPCTSTR profile, int index, UINT id) const
{
    if (index == -1)
        index = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : -1;
    // The keys of single pages carry an "s" before the name.
    return GetRegistryStateKey(L"DIRUOutlookBars", profile, id == (UINT)-1 ? L"DIRUOutlookBar" : L"sDIRUOutlookBar",
                               index, id);
}

BOOL CLxOutlookBar::BuildCustomPagesValue(std::vector<BYTE>& bytes) const
{
    return LxStoreStateBytes(
        [this](CArchive& ar) {
            ar << static_cast<int>(customPages.size());
            for (CLxOutlookBarPane* page : customPages) {
                ar << static_cast<int>(page->GetSafeHwnd() != nullptr ? page->GetDlgCtrlID() : 0);
                ar << OutlookPageLabel(GetTabWindow(), page);
            }
            ar << (tabWindow != nullptr ? GetRequestedLargeButtons() : -1);
        },
        bytes, "outlook bar pages");
}

BOOL CLxOutlookBar::SaveState(LPCTSTR profile, int index, UINT id)
{
    CLxBaseTabbedBar::SaveState(profile, index, id);
    for (CLxOutlookBarPane* page : customPages)
        if (page->GetSafeHwnd() != nullptr)
            page->SaveState(profile, page->GetDlgCtrlID(), page->GetDlgCtrlID());
    std::vector<BYTE> bytes;
    if (!BuildCustomPagesValue(bytes))
        return TRUE;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (registry.CreateKey(CustomPagesKey(profile, index, id)))
        registry.WriteBinary(kCustomPagesValue, bytes.data(), static_cast<UINT>(bytes.size()));
    return TRUE;
}

BOOL CLxOutlookBar::ReadCustomPagesValue(const BYTE* data, UINT length, LPCTSTR profile)
{
    CLxBaseTabWnd* tabs = GetTabWindow();
    // A value that ends early keeps the pages read so far.
    LxLoadStateBytes(
        data, length,
        [&](CArchive& ar) {
            int count = 0;
            ar >> count;
            for (int i = 0; i < count; ++i) {
                int id = 0;
                CString label;
                ar >> id;
                ar >> label;
                auto* page = new CLxOutlookBarPane;
                if (!page->CreatePane(this, kCustomPageStyle, static_cast<UINT>(id), 0)) {
                    delete page;
                    continue;
                }
                page->SetOwner(GetOwner());
                page->CLxToolBar::LoadState(profile, id, static_cast<UINT>(id));
                customPages.push_back(page);
                if (tabs != nullptr)
                    tabs->AddTab(page, label, -1, TRUE);
                const UINT slot = static_cast<UINT>(id) - firstCustomPageId;
                if (slot < static_cast<UINT>(customPageIdCount))
                    customPageIdTaken[slot] = TRUE;
            }
            if (OutlookStateHasButtonCount()) {
                int buttons = -1;
                ar >> buttons;
                SetRequestedLargeButtons(buttons);
            }
        },
        "outlook bar pages");
    return TRUE;
}

BOOL CLxOutlookBar::LoadState(LPCTSTR profile, int index, UINT id)
{
    CLxBaseTabbedBar::LoadState(profile, index, id);
    BYTE* bytes = nullptr;
    UINT length = 0;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(CustomPagesKey(profile, index, id)) ||
            !registry.ReadBinary(kCustomPagesValue, bytes, length))
            return FALSE;
    }
    ReadCustomPagesValue(bytes, length, profile);
    delete[] bytes;
    return TRUE;
}
