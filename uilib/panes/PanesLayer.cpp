// Everything the panes area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/panes/PanesLayer.h"

#include "uilib/foundation/LayerServices.h"
#include "uilib/panes/PropSheetPane.h"
#include "uilib/panes/TasksPane.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookServices.h"

namespace {

// Copies the state of a tasks pane's groups and tasks into plain look structures, so that drawing
// code can work without the pane's own classes. A read goes from the item through its group and
// page to the pane, whose settings are added to the result. LxRegisterPanesLayer installs this
// reader and the property sheets' outlook navigation, then marks the layer as registered.
LxTasksPaneLook ReadPaneLook(const CLxTasksPane* pane)
{
    LxTasksPaneLook look;
    if (pane != nullptr) {
        // The offsets go over as stored: one left at -1, which CLxTasksPane::Metric replaces with
        // the look's value, arrives in the look structure as -1.
        look.captionOffsetX = pane->groupCaptionHorzOffset;
        look.captionOffsetY = pane->groupCaptionVertOffset;
        look.iconToTextGap = pane->taskIconOffset;
        look.wrapTasks = pane->wrapTaskText;
        look.wrapLabels = pane->wrapLabelText;
    }
    return look;
}

const CLxTasksPane* PaneOfGroup(const CLxTasksPaneGroup* group)
{
    return group != nullptr && group->page != nullptr ? group->page->pane : nullptr;
}

// The looks read the tasks pane's groups and tasks through these.
class PanesLookServices : public CLxPanesLookServices {
public:
    BOOL ReadTasksGroup(CLxTasksPaneTaskGroup* element, LxTasksGroupLook& look) override
    {
        auto* group = static_cast<CLxTasksPaneGroup*>(element);
        if (group == nullptr)
            return FALSE;
        const CLxTasksPane* pane = PaneOfGroup(group);
        look.caption = group->captionRect;
        look.special = group->isSpecial;
        look.collapsed = group->isCollapsed;
        look.toolBoxMode = pane != nullptr && pane->IsToolBox();
        look.icon = group->icon;
        look.iconSize = group->iconSize;
        look.name = group->name;
        look.textColor = group->textColor;
        look.hotTextColor = group->hotTextColor;
        look.pane = ReadPaneLook(pane);
        return TRUE;
    }
    BOOL ReadTask(CLxTasksPaneTask* task, LxTaskLook& look) override
    {
        if (task == nullptr)
            return FALSE;
        look.rect = task->rect;
        look.separator = task->isSeparator;
        look.image = task->iconIndex;
        look.text = task->name;
        // Separators are created with command 0 too, so they also count as labels here;
        // look.separator tells the two apart.
        look.isLabel = task->commandId == 0;
        look.enabled = task->isEnabled;
        look.bold = task->isBold;
        look.textColor = task->textColor;
        look.hotTextColor = task->hotTextColor;
        look.pane = ReadPaneLook(PaneOfGroup(task->group));
        return TRUE;
    }
};

} // namespace

void LxRegisterPanesLayer()
{
    // Lives until the program ends, so the registered pointer stays valid, and a repeated call
    // installs the same object.
    static PanesLookServices looks;
    LxSetPanesLookServices(&looks);
    // The outlook bar's part: the outlook-bar look of property sheets.
    LxRegisterSheetOutlookNavigation();
    LxMarkLayerRegistered("panes");
}
