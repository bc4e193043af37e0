// CLxRibbonPanel: the buttons of the user tools, placed after the tools placeholder each time the widths are found.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanel.h"

#include "uilib/customize/UserToolsManager.h"
#include "uilib/ribbon/RibbonButton.h"

// Rebuilds the panel's user tool buttons from the manager's list. One pass deletes the buttons of
// an earlier call, first clearing highlightedElement if it points at one, and finds the index
// after the placeholder; i advances only when nothing is removed. With the placeholder P and old
// buttons U1 and U2, [A, P, U1, U2, B] becomes [A, P, B] with insertAt 2, and new buttons go in at
// 2, 3 and on, in list order. Without a placeholder the old buttons still go, but none are added.
void CLxRibbonPanel::InsertUserTools()
{
    CLxUserToolsManager* manager = CLxUserToolsManager::Instance;
    if (manager == nullptr)
        return;
    int insertAt = -1;
    for (INT_PTR i = 0; i < elements.GetSize();) {
        CLxBaseRibbonElement* element = elements[i];
        const UINT command = element->GetID();
        if (command == manager->placeholderCommand) {
            insertAt = static_cast<int>(++i);
        } else if (manager->IsUserToolCommand(command)) {
            // A button of an earlier pass.
            if (highlightedElement == element)
                highlightedElement = nullptr;
            elements.RemoveAt(i);
            delete element;
        } else {
            i++;
        }
    }
    if (insertAt < 0)
        return;
    const CObList& tools = manager->GetTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
        auto* tool = DYNAMIC_DOWNCAST(CLxUserTool, tools.GetNext(pos));
        if (tool == nullptr)
            continue;
        auto* button = new CLxRibbonButton(tool->commandId, tool->GetCommandIcon(), tool->menuText);
        Insert(button, insertAt++);
        button->LoadToolTipFromResource();
        button->SetToolTipText(tool->menuText);
    }
}
