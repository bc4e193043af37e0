// CLxTasksPane: the framework's command update enabling, disabling and renaming tasks.
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/dialogs/DialogLinks.h"

namespace {

// The command update of the tasks of one group: m_nIndex is the group's position, m_pOther the pane.
class CLxTaskCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        auto* pane = static_cast<CLxTasksPane*>(m_pOther);
        CLxTasksPaneGroup* group = pane->GetGroup(static_cast<int>(m_nIndex));
        if (group == nullptr)
            return;
        int taskPos = 0;
        for (POSITION pos = group->tasks.GetHeadPosition(); pos != nullptr; ++taskPos) {
            CLxTasksPaneTask* task = group->tasks.GetNext(pos);
            if (task->commandId != m_nID)
                continue;
            // A refusal holds for the group's later tasks of the command too.
            if (!pane->CanEnableTask(static_cast<int>(m_nIndex), taskPos, m_nID, task->userData))
                on = FALSE;
            if (on == task->isEnabled)
                continue;
            task->isEnabled = on;
            pane->InvalidateRect(task->rect);
            if (task->window != nullptr)
                ::EnableWindow(task->window, on);
        }
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR text) override
    {
        auto* pane = static_cast<CLxTasksPane*>(m_pOther);
        CLxTasksPaneGroup* group = pane->GetGroup(static_cast<int>(m_nIndex));
        if (group == nullptr)
            return;
        CString name(text);
        const int tab = name.Find(L'\t');
        if (tab >= 0)
            name = name.Left(tab);
        for (POSITION pos = group->tasks.GetHeadPosition(); pos != nullptr;) {
            CLxTasksPaneTask* task = group->tasks.GetNext(pos);
            if (task->commandId == m_nID && task->name != name) {
                task->name = name;
                pane->InvalidateRect(task->rect);
            }
        }
    }
};

BOOL TasksPaneUpdatesCommand(UINT id)
{
    return id != 0 && !(id >= 0xF000 && id <= 0xF1EF) && id < 0xFF00;
}

} // namespace

void CLxTasksPane::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CLxTaskCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(groups.GetCount());
    state.m_nIndex = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr; ++state.m_nIndex) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr;) {
            const UINT id = group->tasks.GetNext(tp)->commandId;
            // As on toolbars, user tools have no handler of their own: from one on, nothing is disabled for that.
            if (LxCustomizeDialogServices().IsUserToolCommand(id))
                disableIfNoHandler = FALSE;
            if (!TasksPaneUpdatesCommand(id))
                continue;
            state.m_nID = id;
            state.DoUpdate(target, disableIfNoHandler);
        }
    }
    const BOOL wasActive = IsActive();
    CLxDockingControlBar::UpdateCommandUI(target, disableIfNoHandler);
    if (wasActive != IsActive())
        RedrawFocusedItem();
}
