// CLxDockManager: saving, loading and applying the frame's docking arrangement.
#include "framework/Pch.h"
#include "framework/Archive.h"
#include "framework/ErrorReport.h"
#include "framework/File.h"
#include "framework/FrameWnd.h"
#include "uilib/docking/DockManager.h"

#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/StateBytes.h"
#include "uilib/foundation/Workspace.h"

#include <cstdlib>
#include <memory>

namespace {

// Saves the frame's docking arrangement as one binary registry value and rebuilds it in two
// stages. SaveState has the bars write their own records, then streams the layout through
// StoreLayout. LoadState reads it back through LoadLayout into the m_loaded lists and the
// auto-hide records, mostly without moving anything; ApplyLoadedLayout later places what those
// hold. A failed load sets layoutInvalid, which stops ApplyLoadedLayout, and DiscardLoaded undoes
// what was read. The stream carries counts but no section lengths, so the store and load methods
// must change together, in the same order.
const wchar_t kLayoutValue[] = L"DockingCBAndSliders";
// Tabbed documents are in the saved layout from this data version on.
constexpr int kTabbedDocumentsVersion = 0x901FF;

// The frame id is part of the key, so several frames can share a profile: frame 128 gives a key
// ending in "DIRUDockManager-128".
CString LayoutKey(LPCTSTR profile, UINT frameId)
{
    CString key;
    key.Format(L"%sDIRUDockManager-%d", static_cast<LPCTSTR>(GetRegistryPath(g_dockManagersProfile, profile)),
               frameId);
    return key;
}

// Tool bars save their own state with the tool bars.
BOOL IsToolBar(const CObject* object)
{
    // Looked up by name once, at the first call, and the result is kept. When the lookup gives
    // null, no object counts as a tool bar.
    static CRuntimeClass* toolBarClass = CRuntimeClass::FromName("CLxBaseToolBar");
    return toolBarClass != nullptr && object != nullptr && object->IsKindOf(toolBarClass);
}

CLxDockingControlBar* AsPane(CObject* object)
{
    return DYNAMIC_DOWNCAST(CLxDockingControlBar, object);
}

BOOL IsTabbedPane(CObject* object)
{
    CLxDockingControlBar* pane = AsPane(object);
    return pane != nullptr && pane->IsTabbedPane();
}

// A pane or a slider that the docked-items section holds.
BOOL IsDockedItem(CObject* object)
{
    // A pane counts by its own ability to float, a slider by that of the bars it holds.
    // StoreLayout uses the same test to keep a tabbed pane out of its first section when this one
    // already covers it.
    if (CLxDockingControlBar* pane = AsPane(object))
        return pane->CanFloat();
    CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, object);
    return slider != nullptr && slider->AnyBarCanFloat();
}

// Gives -1 for a null pointer or a bar without a window. The readers treat -1 as "no id", so it
// must stay distinct from real control ids.
int IdOf(CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr ? window->GetDlgCtrlID() : -1;
}

void LeaveAutoHide(CLxDockingControlBar* pane)
{
    if (pane->IsAutoHideMode())
        pane->SetAutoHideMode(FALSE, kBarAlignAny, nullptr, FALSE);
}

} // namespace

// Runs the bars' own records in either direction: load TRUE reads, FALSE writes. The layout stream
// names panes mostly by id, so rectangles and visibility come from these records.
void CLxDockManager::SaveOwnStates(LPCTSTR profile, BOOL load)
{
    auto state = [profile, load](CLxBaseControlBar* bar) {
        if (bar != nullptr)
            load ? bar->LoadState(profile, -1, (UINT)-1) : bar->SaveState(profile, -1, (UINT)-1);
    };
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_barList.GetNext(pos);
        if (AsPane(object) != nullptr || (object->IsKindOf(RUNTIME_CLASS(CLxControlBar)) && !IsToolBar(object)))
            state(static_cast<CLxBaseControlBar*>(object));
    }
    for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
        CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
        // Saving covers default sliders only, while loading asks the first bar of every slider.
        // That bar may be null, which the lambda accepts.
        if (slider != nullptr && (load || slider->IsDefaultSlider()))
            state(slider->GetFirstControlBar());
    }
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        // A floating bar keeps its record under its own id, where it finds it again wherever it is at the next load.
        load ? frame->LoadState(profile, (UINT)-1) : frame->SaveState(profile, (UINT)-1);
    }
}

// Returns FALSE before the registry is opened if a bar's record throws, the layout cannot be
// streamed or the stream is empty. An arrangement stored earlier then stays as it was.
BOOL CLxDockManager::SaveState(LPCTSTR profile, UINT frameId)
{
    const CString key = LayoutKey(profile, frameId);
    std::vector<BYTE> bytes;
    if (!AfxCatchAndReport("docking state", [&] { SaveOwnStates(profile, FALSE); }) ||
        !LxStoreStateBytes([this](CArchive& ar) { Serialize(ar); }, bytes, "docking state") || bytes.empty())
        return FALSE;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    return registry.CreateKey(key) && registry.WriteBinary(kLayoutValue, bytes.data(), static_cast<UINT>(bytes.size()));
}

// Reads the bars' records first, then the arrangement. A missing key or value returns FALSE with
// layoutInvalid and the loaded lists untouched; only a value that was found but could not be read
// marks the layout invalid.
BOOL CLxDockManager::LoadState(LPCTSTR profile, UINT frameId)
{
    const CString key = LayoutKey(profile, frameId);
    // A bar's damaged record leaves that bar as it is; the arrangement is still read.
    AfxCatchAndReport("docking state of a bar", [&] { SaveOwnStates(profile, TRUE); });
    BYTE* bytes = nullptr;
    UINT length = 0;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(key) || !registry.ReadBinary(kLayoutValue, bytes, length))
            return FALSE;
    }
    // ReadBinary hands over the buffer, and this owner frees it with delete[] on every way out,
    // after parsing is done.
    std::unique_ptr<BYTE[]> owned(bytes);
    // ReadCount uses this length as its bound. It goes back to 0 afterwards, which switches the
    // bound off for a Serialize call that does not come through here.
    m_loadLength = length;
    const BOOL loaded = LxLoadStateBytes(
        bytes, length, [this](CArchive& ar) { Serialize(ar); }, "docking state");
    m_loadLength = 0;
    layoutInvalid = !loaded;
    if (!loaded)
        DiscardLoaded(TRUE);
    return loaded;
}

// Drops a load that was not applied. LoadLayout calls it with FALSE to clear leftovers before
// reading; LoadState calls it with TRUE after a failure, which also clears the panes' loaded
// flags. The order matters: panes return to their earlier sliders, then lose any handle to a
// loaded slider, and only then are the sliders destroyed.
void CLxDockManager::DiscardLoaded(BOOL failed)
{
    // Panes named in sliders that were read but not applied go back to the sliders that hold them; others forget
    // the sliders that go now.
    RestorePreviousSliders();
    // This pass needs the loaded sliders alive, so it cannot be merged with the one below that
    // destroys them.
    for (POSITION pos = m_loadedPanesAndSliders.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = AsPane(m_loadedPanesAndSliders.GetNext(pos));
        if (pane != nullptr && pane->GetDefaultSlider() != nullptr &&
            m_loadedPanesAndSliders.Find(pane->GetDefaultSlider()) != nullptr)
            pane->SetDefaultSliderHandle(nullptr);
    }
    // Sliders and mini frames in the loaded lists were made by the load and are not placed yet.
    for (POSITION pos = m_loadedPanesAndSliders.GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_loadedPanesAndSliders.GetNext(pos);
        if (CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, object)) {
            // A slider window deletes its object when it goes.
            if (slider->GetSafeHwnd() != nullptr)
                slider->DestroyWindow();
            else
                delete slider;
        } else if (failed) {
            // ApplyLoadedBarStates skips bars without this flag, so a pane from a failed load is
            // not moved by its record.
            static_cast<CLxBaseControlBar*>(object)->SetStateLoaded(FALSE);
        }
    }
    // The list holds plain pointers: emptying it deletes no pane, and the sliders it named are
    // already gone.
    m_loadedPanesAndSliders.RemoveAll();
    for (POSITION pos = m_loadedMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_loadedMiniFrames.GetNext(pos));
        // A frame that never got its bar goes; its window deletes the object.
        if (frame->GetSafeHwnd() == nullptr)
            delete frame;
        else
            frame->DestroyWindow();
    }
    m_loadedMiniFrames.RemoveAll();
    m_loadedTabbedBars.RemoveAll();
    m_autoHideRecords.clear();
}

void CLxDockManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreLayout(ar);
    else
        LoadLayout(ar);
}

// Writes five sections, each starting with its count: tabbed panes that are not docked items,
// docked items, mini frames, panes held by sliders, and tabbed documents. Floating-capable tabbed
// panes without tabs are undocked first, so they do not enter the layout as empty containers.
void CLxDockManager::StoreLayout(CArchive& ar)
{
    // GetNext moves the position on before the pane is undocked, so the walk does not depend on
    // the current entry staying in the list.
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = AsPane(m_barList.GetNext(pos));
        if (pane != nullptr && pane->IsTabbedPane() && pane->GetTabCount() == 0 && pane->CanFloat())
            pane->UndockControlBar(TRUE);
    }
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos))->OnBeforeSaveLayout();

    // Entries are gathered before anything is written, because the count goes ahead of them and
    // must match exactly.
    CObList tabbed;
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_barList.GetNext(pos);
        if (IsTabbedPane(object) && !IsDockedItem(object))
            tabbed.AddTail(object);
    }
    ar << static_cast<int>(tabbed.GetCount());
    for (POSITION pos = tabbed.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = AsPane(tabbed.GetNext(pos));
        // The tab data follows the id with no length of its own. LoadLayout can only get past it
        // by finding the same pane and letting it read its tabs.
        ar << IdOf(pane);
        pane->SerializeTabs(ar);
    }
    StoreDockedItems(ar);

    // A frame without a first bar has nothing to restore, so it is left out of both the count and
    // the records.
    CObList frames;
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        if (frame->GetFirstBar() != nullptr)
            frames.AddTail(frame);
    }
    ar << static_cast<int>(frames.GetCount());
    for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;)
        ar.WriteObject(frames.GetNext(pos));

    // Only sliders holding a pane give a record, so the count is that of the records written.
    std::vector<CLxDockingControlBar*> hidden;
    for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
        CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
        if (CLxDockingControlBar* pane = slider != nullptr ? AsPane(slider->GetFirstControlBar()) : nullptr)
            hidden.push_back(pane);
    }
    ar << static_cast<int>(hidden.size());
    for (CLxDockingControlBar* pane : hidden) {
        DIRU_AUTOHIDEBAR_SAVE_INFO record;
        record.pane = pane;
        record.Serialize(ar);
    }

    // Handles do not outlive the session, so ids are written. A handle that no longer belongs to a
    // pane gives -1, which LoadTabbedDocuments skips; the entry is still written to keep the count
    // right.
    ar << static_cast<int>(m_tabbedDocumentBars.size());
    for (HWND hwnd : m_tabbedDocumentBars)
        ar << IdOf(AsPane(CWnd::FromHandlePermanent(hwnd)));
}

// Each entry starts with its kind: 1 and an id for a pane, 0 and the slider's own data for a
// slider. Panes are not stored as objects, since the frame or a slider must supply them at load.
void CLxDockManager::StoreDockedItems(CArchive& ar)
{
    CObList items;
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_barList.GetNext(pos);
        if (IsDockedItem(object))
            items.AddTail(object);
    }
    ar << static_cast<int>(items.GetCount());
    // Written from tail to head because LoadDockedItems adds each entry at the head, which brings
    // the order back: A, B, C is written C, B, A and read as A, B, C. It also decides which slider
    // a pane is given, as the reader assigns panes to the last slider before them in the stream.
    for (POSITION pos = items.GetTailPosition(); pos != nullptr;) {
        CObject* object = items.GetPrev(pos);
        if (CLxDockingControlBar* pane = AsPane(object)) {
            const int id = IdOf(pane);
            ar << 1 << id;
            // A tabbed pane without its own id is named by its first tab. Any other pane without an id still
            // writes a second value (-1): the reader always takes one after -1 and would otherwise read on out of
            // step.
            if (id == -1)
                ar << (pane->IsTabbedPane() ? pane->GetFirstTabId() : -1);
        } else {
            ar << 0;
            object->Serialize(ar);
        }
    }
}

// Checks a count before any loop runs on it. For a value of 40 bytes a count of 10 passes and 11
// throws. When m_loadLength is 0 only negative counts are refused.
int CLxDockManager::ReadCount(CArchive& ar) const
{
    int count = 0;
    ar >> count;
    // Every counted entry takes at least four bytes, so a larger count than the value holds is damage.
    if (count < 0 || (m_loadLength != 0 && static_cast<ULONGLONG>(count) > m_loadLength / 4))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return count;
}

// Reads the sections in the order StoreLayout writes them. Items are only collected for
// ApplyLoadedLayout, except tabbed documents, which are changed over at once. A throw leaves the
// lists partly filled, and DiscardLoaded clears them.
void CLxDockManager::LoadLayout(CArchive& ar)
{
    // Sliders and frames from an earlier load that was never applied still sit in the lists and
    // would otherwise mix with the new ones.
    DiscardLoaded(FALSE);
    const int tabbedCount = ReadCount(ar);
    for (int i = 0; i < tabbedCount; ++i) {
        int id = 0;
        ar >> id;
        CLxDockingControlBar* pane = AsPane(FindBarById(static_cast<UINT>(id), TRUE));
        // Without the pane its tab data cannot be skipped: the rest would be read out of step.
        if (pane == nullptr || !pane->IsTabbedPane())
            AfxThrowArchiveException(CArchiveException::badIndex);
        pane->SerializeTabs(ar);
        m_loadedTabbedBars.AddTail(pane);
    }
    LoadDockedItems(ar);
    const int frameCount = ReadCount(ar);
    for (int i = 0; i < frameCount; ++i) {
        // This is a class-wide value, set only while one frame is read. Both the normal path and
        // the throwing one clear it, so that no frame made later picks up this dock site.
        CLxMiniFrameWnd::loadingDockSite = m_frame;
        CObject* frame = nullptr;
        try {
            frame = ar.ReadObject(RUNTIME_CLASS(CLxMiniFrameWnd));
        } catch (...) {
            CLxMiniFrameWnd::loadingDockSite = nullptr;
            throw;
        }
        CLxMiniFrameWnd::loadingDockSite = nullptr;
        // An archive can hold a null object. It is not listed, because the later loops use the
        // entries without a null check.
        if (frame != nullptr)
            m_loadedMiniFrames.AddTail(frame);
    }
    const int recordCount = ReadCount(ar);
    for (int i = 0; i < recordCount; ++i) {
        DIRU_AUTOHIDEBAR_SAVE_INFO record;
        record.Serialize(ar);
        m_autoHideRecords.push_back(record);
    }
    // The comparison is strict: 0x901FF does not read the section, 0x90200 does. Being the last
    // section, it can stay unread without putting anything else out of step.
    CLxWorkspace* workspace = GetWorkspace();
    if (workspace != nullptr && workspace->GetDataVersion() > kTabbedDocumentsVersion)
        LoadTabbedDocuments(ar);
}

// Keeps two things while reading: the last slider read, which the following panes are assigned to,
// and the ids that no bar answered to yet. Such an id waits until a later slider turns out to hold
// that bar. Ids still open at the end are dropped without failing the load.
void CLxDockManager::LoadDockedItems(CArchive& ar)
{
    std::vector<UINT> unresolved;
    CLxSlider* current = nullptr;
    const int count = ReadCount(ar);
    for (int i = 0; i < count; ++i) {
        int kind = 0;
        ar >> kind;
        if (kind == 0) {
            // The class comes from g_sliderClass, so a derived slider can be used. With no class
            // set, or one that is not a slider, the load fails, since the slider's data cannot be
            // read past.
            CObject* object = g_sliderClass != nullptr ? g_sliderClass->CreateObject() : nullptr;
            current = DYNAMIC_DOWNCAST(CLxSlider, object);
            if (current == nullptr) {
                delete object;
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            // Listed before it is initialised and read: if either step throws, DiscardLoaded finds
            // the slider and destroys it.
            m_loadedPanesAndSliders.AddHead(current);
            current->InitSlider(TRUE, m_frame);
            current->Serialize(ar);
            // Panes whose ids came before this slider may be among the bars it has just read. The
            // iterator advances only on a miss, because erase already returns the next entry.
            for (auto it = unresolved.begin(); it != unresolved.end();) {
                CLxDockingControlBar* pane = AsPane(current->FindHeldBarById(*it));
                if (pane == nullptr) {
                    ++it;
                    continue;
                }
                LeaveAutoHide(pane);
                SetLoadedSlider(pane, current);
                m_loadedPanesAndSliders.AddHead(pane);
                it = unresolved.erase(it);
            }
            continue;
        }
        if (kind != 1)
            AfxThrowArchiveException(CArchiveException::badIndex);
        int id = 0;
        ar >> id;
        CLxBaseControlBar* found = nullptr;
        // A pane stored without an id is followed by its first tab's id, or by another -1. That
        // second value is looked up only among the bars of the current slider, not in the whole
        // frame.
        if (id == -1) {
            ar >> id;
            found = current != nullptr ? current->FindHeldBarById(static_cast<UINT>(id)) : nullptr;
        } else {
            found = FindBarById(static_cast<UINT>(id), TRUE);
        }
        CLxDockingControlBar* pane = AsPane(found);
        if (pane == nullptr) {
            // For a pane stored as -1, the waiting id is the second value read, not the first.
            unresolved.push_back(static_cast<UINT>(id));
            continue;
        }
        LeaveAutoHide(pane);
        // A pane read before any slider keeps the default slider it already has.
        if (current != nullptr)
            SetLoadedSlider(pane, current);
        // A pane can be named twice in the stream; listing it once keeps the apply steps from
        // handling it twice.
        if (m_loadedPanesAndSliders.Find(pane) == nullptr)
            m_loadedPanesAndSliders.AddHead(pane);
    }
}

// Points a pane at the slider read for it. If the pane already belongs to another slider, only its
// handle is switched and the old pair is noted; ApplyLoadedLayout later takes it out of the old
// area, or RestorePreviousSliders puts the handle back. Otherwise the slider is set directly.
void CLxDockManager::SetLoadedSlider(CLxDockingControlBar* pane, CLxSlider* slider)
{
    // A pane the frame's code docked before the load stays in its slider's area until the layout is applied, so
    // that a load that fails leaves it there.
    CLxSlider* previous = pane->GetDefaultSlider();
    if (previous != nullptr && previous != slider) {
        // Window handles are noted rather than pointers, so a pane or slider destroyed in the
        // meantime is looked up as null and skipped.
        m_loadedPreviousSliders.emplace_back(pane->GetSafeHwnd(), previous->GetSafeHwnd());
        pane->SetDefaultSliderHandle(slider->GetSafeHwnd());
    } else {
        pane->SetDefaultSlider(slider->GetSafeHwnd());
    }
    pane->SetCurrentAlignment(slider->GetCurrentAlignment());
}

// Goes backwards because a pane may have been switched more than once. Moved from S to T and then
// to U, it has the notes S and T; undoing T first and S last leaves it at S, where it was before
// the load.
void CLxDockManager::RestorePreviousSliders()
{
    for (auto it = m_loadedPreviousSliders.rbegin(); it != m_loadedPreviousSliders.rend(); ++it) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, CWnd::FromHandlePermanent(it->first));
        auto* previous = DYNAMIC_DOWNCAST(CLxSlider, CWnd::FromHandlePermanent(it->second));
        if (pane == nullptr || previous == nullptr)
            continue;
        pane->SetDefaultSliderHandle(it->second);
        pane->SetCurrentAlignment(previous->GetCurrentAlignment());
    }
    m_loadedPreviousSliders.clear();
}

// Unlike the other sections this one acts while reading: each pane leaves its tabbed pane, mini
// frame, dock area or auto-hide strip, is hidden and is marked as a tabbed document. Ids without a
// pane, panes without a window and panes already marked are passed over, so none is listed twice.
void CLxDockManager::LoadTabbedDocuments(CArchive& ar)
{
    const int count = ReadCount(ar);
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        CLxDockingControlBar* pane = id != -1 ? AsPane(FindBarById(static_cast<UINT>(id), TRUE)) : nullptr;
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr || pane->IsTabbedDocument())
            continue;
        // A tab leaves its tabbed pane first, also one that floats: the mini frame holds the tabbed pane, not it.
        if (CLxBaseTabbedBar* tabbed = pane->GetParentTabbedBar()) {
            pane->SetParent(m_frame);
            tabbed->RemovePane(static_cast<CWnd*>(pane));
        } else if (CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame()) {
            miniFrame->RemoveControlBar(pane, FALSE, FALSE);
            pane->SetParent(m_frame);
        } else if (!pane->IsAutoHideMode()) {
            pane->UndockControlBar(FALSE);
        } else {
            LeaveAutoHide(pane);
        }
        pane->ShowWindow(SW_HIDE);
        m_tabbedDocumentBars.push_back(pane->GetSafeHwnd());
        pane->SetTabbedDocument(TRUE);
    }
}

// Works in three steps. Bars that cannot float get their recorded rectangle and visibility
// directly; the others are gathered, all floated, and only then sent back to their recent
// positions. Tabbed panes are left to ApplyLoadedTabbedPanes.
void CLxDockManager::ApplyLoadedBarStates()
{
    CObList work;
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_barList.GetNext(pos);
        if (CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, object)) {
            // A dock bar is not restored itself; it only contributes the bars it holds.
            dockBar->GetHeldBars(work);
            continue;
        }
        CLxControlBar* bar = DYNAMIC_DOWNCAST(CLxControlBar, object);
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
            continue;
        if (bar->CanFloat()) {
            work.AddTail(bar);
        } else if (bar->IsStateLoaded()) {
            // An empty recorded rectangle (none was saved, or the bar had never been docked) is not applied: it would
            // size the bar to nothing.
            const CRect rect = bar->GetLoadedDockedRect();
            if (!rect.IsRectEmpty())
                bar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            bar->ShowWindow(bar->GetRecordedVisibility() ? SW_SHOWNOACTIVATE : SW_HIDE);
        }
    }
    // Panes the layout docks in its sliders left the areas the frame's code docked them in when they were read.
    for (POSITION pos = m_loadedPanesAndSliders.GetHeadPosition(); pos != nullptr;) {
        CObject* object = m_loadedPanesAndSliders.GetNext(pos);
        if (AsPane(object) != nullptr && m_barList.Find(object) == nullptr && work.Find(object) == nullptr)
            work.AddTail(object);
    }
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        // The first bar may be null, which IsToolBar answers with FALSE.
        CLxBaseControlBar* first = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos))->GetFirstBar();
        if (IsToolBar(first))
            work.AddTail(first);
    }
    // Doubles as the record of bars already handled, since the same bar can reach the work list by
    // more than one way.
    CObList restored;
    for (POSITION pos = work.GetHeadPosition(); pos != nullptr;) {
        CLxControlBar* bar = DYNAMIC_DOWNCAST(CLxControlBar, work.GetNext(pos));
        if (bar == nullptr || !bar->IsStateLoaded() || IsTabbedPane(bar) || restored.Find(bar) != nullptr)
            continue;
        bar->FloatControlBar(bar->GetRecentDockInfo().recentFloatingRect, DockMethodRestore, false);
        restored.AddTail(bar);
    }
    // A separate loop, so that every restored bar has left its old place before the first one
    // docks again and no position is worked out beside a bar about to move.
    for (POSITION pos = restored.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(restored.GetNext(pos));
        bar->RestoreRecentPosition(this);
        bar->UpdateLayoutRect();
    }
}

// Handles two sources: tabbed containers among the docked items, which only take back their tabs,
// and the panes of the first section, which are first freed from any other holder, then sized,
// shown and returned to their slider.
void CLxDockManager::ApplyLoadedTabbedPanes()
{
    // Tabbed panes read from a container record take their tabs back.
    for (POSITION pos = m_loadedPanesAndSliders.GetHeadPosition(); pos != nullptr;) {
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, m_loadedPanesAndSliders.GetNext(pos)))
            tabbed->AttachSavedTabs(this, nullptr);
    }
    for (POSITION pos = m_loadedTabbedBars.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = AsPane(m_loadedTabbedBars.GetNext(pos));
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
            continue;
        // One that the frame's code made a tab of another tabbed pane leaves it.
        pane->LeaveParentTabbedPane(m_frame);
        if (CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame())
            miniFrame->RemoveControlBar(pane, FALSE, FALSE);
        if (pane->GetParent() != m_frame)
            pane->SetParent(m_frame);
        // As for the bars above, an empty recorded rectangle is not applied: it would size the pane to nothing.
        const CRect rect = pane->GetLoadedDockedRect();
        if (!rect.IsRectEmpty())
            pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        pane->ShowWindow(pane->GetRecordedVisibility() ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (CLxSlider* slider = pane->GetDefaultSlider()) {
            pane->SetCurrentAlignment(slider->GetCurrentAlignment());
            // Its slider puts it back into its place in the area; with the class-wide hiding switch on, a hidden
            // pane stays hidden even when that makes it a tab.
            const BOOL keepHidden = !pane->IsVisible() && CLxDockingControlBar::hideInAutoHideMode;
            // The visibility was noted before this call because returning the pane to the area can
            // show it; the check after it hides the pane again.
            slider->AddRecentControlBar(pane);
            if (keepHidden && pane->GetSafeHwnd() != nullptr && (pane->GetStyle() & WS_VISIBLE))
                pane->ShowWindow(SW_HIDE);
        }
        // Only a tabbed pane held by a container takes its tabs back, and restores them when it has any.
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, pane))
            tabbed->AttachSavedTabs(this, nullptr);
    }
}

// Runs once the tabs are back, so a floating-capable tabbed pane with no tabs really is empty. It
// is undocked before its window is destroyed. The position moves on before each entry is handled,
// since the entry may leave the list.
void CLxDockManager::RemoveEmptyContainers()
{
    for (POSITION pos = m_barList.GetTailPosition(); pos != nullptr;) {
        CObject* object = m_barList.GetPrev(pos);
        if (CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, object)) {
            slider->CheckEmptyContainer();
            continue;
        }
        CLxDockingControlBar* pane = AsPane(object);
        if (pane != nullptr && pane->IsTabbedPane() && pane->GetTabCount() == 0 && pane->CanFloat()) {
            pane->UndockControlBar(TRUE);
            pane->DestroyWindow();
        }
    }
}

// Places what LoadState collected, in an order the steps depend on: panes leave their old places,
// mini frames come back, then bars, then tabbed panes, and the layout is computed. Auto-hide
// follows, as it needs docked panes, and empty containers go near the end. It does nothing after a
// failed load or when there is neither loaded data nor a bar.
void CLxDockManager::ApplyLoadedLayout()
{
    if (layoutInvalid)
        return;
    if (m_loadedPanesAndSliders.IsEmpty() && m_loadedMiniFrames.IsEmpty() && m_loadedTabbedBars.IsEmpty()
        && m_autoHideRecords.empty() && m_barList.IsEmpty())
        return;
    // The first flag stays on until the end. The second is lifted earlier, just before
    // AdjustDockingLayout, so the layout is computed once everything is in place.
    g_dockLayoutApplying = TRUE;
    g_dockLayoutSuspended = TRUE;
    for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
        CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
        CLxDockingControlBar* pane = slider != nullptr ? AsPane(slider->GetFirstControlBar()) : nullptr;
        int first = 0, last = 0, linked = 0;
        if (pane != nullptr)
            pane->GetAutoHideGroupValues(first, last, linked);
        if (pane != nullptr && first != 0)
            LeaveAutoHide(pane);
    }
    // Panes docked by the frame's code before the load leave their areas for the sliders of the layout.
    for (const auto& [paneHandle, sliderHandle] : m_loadedPreviousSliders) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, CWnd::FromHandlePermanent(paneHandle));
        auto* previous = DYNAMIC_DOWNCAST(CLxSlider, CWnd::FromHandlePermanent(sliderHandle));
        if (pane != nullptr && previous != nullptr)
            previous->RemoveControlBar(pane);
    }
    // From here on DiscardLoaded can no longer send these panes back to their earlier sliders.
    m_loadedPreviousSliders.clear();
    for (POSITION pos = m_loadedMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_loadedMiniFrames.GetNext(pos));
        // The -1 values are ignored because of the no-move and no-size flags; the call only makes
        // Windows recompute the frame's borders.
        if (frame->GetSafeHwnd() != nullptr)
            frame->SetWindowPos(nullptr, -1, -1, -1, -1,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        frame->RestoreAfterLoad(this);
    }
    ApplyLoadedBarStates();
    ApplyLoadedTabbedPanes();
    // Comes after ApplyLoadedBarStates, which recognises panes docked by the layout by their
    // absence from m_barList.
    for (POSITION pos = m_loadedPanesAndSliders.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_loadedPanesAndSliders.GetNext(pos));
        if (m_barList.Find(bar) == nullptr)
            m_barList.AddTail(bar);
    }
    g_dockLayoutSuspended = FALSE;
    AdjustDockingLayout(nullptr);
    for (DIRU_AUTOHIDEBAR_SAVE_INFO& record : m_autoHideRecords) {
        CLxDockingControlBar* pane = AsPane(FindBarById(static_cast<UINT>(record.paneId), TRUE));
        if (pane == nullptr)
            continue;
        // A pane not in auto-hide must first be docked on its recorded side. One already there
        // leaves it, so that SetAutoHideMode below enters it afresh with the recorded alignment.
        if (!pane->IsAutoHideMode()) {
            // A tab (the frame's code may have made one of it) leaves its tabbed pane first.
            pane->LeaveParentTabbedPane(m_frame);
            pane->DockToFrameWindow(record.alignment, nullptr, 1, nullptr, -1, FALSE);
        } else {
            LeaveAutoHide(pane);
        }
        // The recorded rectangle is in screen coordinates and SetWindowPos wants those of the
        // parent: with the parent's client area at (100, 50), a left and top of (120, 80) become
        // (20, 30).
        CRect rect = record.rect;
        if (CWnd* parent = pane->GetParent())
            parent->ScreenToClient(rect);
        pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (CLxAutoHideToolBar* strip = pane->SetAutoHideMode(TRUE, record.alignment, nullptr, FALSE)) {
            strip->SetGroupValues(record.groupFlag1, record.groupFlag2, record.groupFlag3);
            record.pane = pane;
            strip->ShowPaneButton(pane, record.visible);
        }
    }
    // A second pass, so visibility is set only after every recorded pane has been through the loop
    // above. Records whose pane is null are skipped.
    for (const DIRU_AUTOHIDEBAR_SAVE_INFO& record : m_autoHideRecords) {
        if (record.pane != nullptr && record.pane->IsHideInAutoHideMode())
            record.pane->ShowControlBar(record.visible, FALSE, FALSE);
    }
    for (POSITION pos = m_loadedTabbedBars.GetHeadPosition(); pos != nullptr;)
        AsPane(m_loadedTabbedBars.GetNext(pos))->RestoreTabsState(1);
    RemoveEmptyContainers();
    if (restoreMaximized) {
        for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
            auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
            if (frame->GetSafeHwnd() != nullptr && frame->WasSavedMaximized())
                frame->MaximizeToWorkArea();
        }
    }
    RecalcLayout();
    // Emptied without deleting anything: the sliders and frames are now in use, and the
    // DiscardLoaded call of the next load would destroy those still listed.
    m_loadedPanesAndSliders.RemoveAll();
    m_loadedMiniFrames.RemoveAll();
    m_loadedTabbedBars.RemoveAll();
    g_dockLayoutApplying = FALSE;
}
