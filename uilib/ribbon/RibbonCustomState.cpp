// RibbonCustomState: lookups of hidden, renamed, user-made and ordered categories and panels.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"

#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"

namespace {

// Answers what the user's customisation says about a category or panel: whether it is hidden, what
// it is called and where it stands. Hidden state, order and changed names are looked up by number,
// a panel's being a key packed from its own id and its category's. User-made categories and panels
// have records instead, and a record's name wins over the name maps. The object owns these
// records, so the pointers the lookups return last only as long as it does.
BOOL ContainsId(const CArray<UINT, UINT>& ids, UINT id)
{
    for (INT_PTR i = 0; i < ids.GetSize(); i++) {
        if (ids[i] == id)
            return TRUE;
    }
    return FALSE;
}

// Compares the panel id alone, so the caller has to pick the right category first. Returns null
// when the category has no such panel.
RibbonCustomPanel* PanelWithId(const RibbonCustomCategory* category, int panelId)
{
    for (INT_PTR k = 0; k < category->panels.GetSize(); k++) {
        if (category->panels[k]->id == panelId)
            return category->panels[k];
    }
    return nullptr;
}

} // namespace

// Panels are owned in two places, by their custom category and by customPanels, and each is
// deleted from its own holder; one panel must therefore not be in both.
RibbonCustomState::~RibbonCustomState()
{
    for (INT_PTR i = 0; i < customCategories.GetSize(); i++) {
        RibbonCustomCategory* category = customCategories[i];
        for (INT_PTR k = 0; k < category->panels.GetSize(); k++)
            delete category->panels[k];
        delete category;
    }
    POSITION pos = customPanels.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        RibbonCustomPanel* panel = nullptr;
        customPanels.GetNextAssoc(pos, key, panel);
        delete panel;
    }
}

// The panel id goes in the high 16 bits and the category id in the low 16: panel 3 of category 5
// gives 0x00030005. A panel needs a positive id, while category 0 is accepted; -1 means the panel
// has no key.
int RibbonCustomState::GetPanelKey(CLxRibbonPanel* panel)
{
    if (panel == nullptr || panel->panelId <= 0 || panel->parentCategory == nullptr ||
        panel->parentCategory->categoryId < 0)
        return -1;
    return static_cast<int>(((static_cast<UINT>(panel->panelId) & 0xFFFF) << 16) |
                            (static_cast<UINT>(panel->parentCategory->categoryId) & 0xFFFF));
}

BOOL RibbonCustomState::IsCategoryHidden(CLxRibbonCategory* category) const
{
    if (category == nullptr || category->categoryId <= 0)
        return FALSE;
    return ContainsId(hiddenCategories, static_cast<UINT>(category->categoryId));
}

BOOL RibbonCustomState::IsPanelHidden(CLxRibbonPanel* panel) const
{
    const int key = GetPanelKey(panel);
    return key != -1 && ContainsId(hiddenPanels, static_cast<UINT>(key));
}

// Returns FALSE, with the name left as it was, when the category has neither a record nor a
// changed name, so the caller can keep its own text.
BOOL RibbonCustomState::GetCategoryName(CLxRibbonCategory* category, CString& name) const
{
    if (category == nullptr || category->categoryId <= 0)
        return FALSE;
    if (RibbonCustomCategory* custom = FindCustomCategory(category->categoryId)) {
        name = custom->name;
        return TRUE;
    }
    return categoryNames.Lookup(static_cast<UINT>(category->categoryId), name);
}

BOOL RibbonCustomState::GetPanelName(CLxRibbonPanel* panel, CString& name) const
{
    if (RibbonCustomPanel* custom = FindCustomPanel(panel)) {
        name = custom->name;
        return TRUE;
    }
    const int key = GetPanelKey(panel);
    return key != -1 && panelNames.Lookup(static_cast<UINT>(key), name);
}

int RibbonCustomState::GetPanelOrder(CLxRibbonPanel* panel) const
{
    const int key = GetPanelKey(panel);
    int order = -1;
    if (key == -1 || !panelOrder.Lookup(static_cast<UINT>(key), order))
        return -1;
    return order;
}

void RibbonCustomState::ArrangePanels(const CArray<CLxRibbonPanel*, CLxRibbonPanel*>& panels,
                                      CArray<CLxRibbonPanel*, CLxRibbonPanel*>& arranged)
{
    arranged.RemoveAll();
    if (panels.GetSize() == 0)
        return;
    BOOL missing = FALSE;
    // One panel without a recorded order is enough to number the whole row afresh from the order
    // in which it was passed in.
    for (INT_PTR i = 0; i < panels.GetSize() && !missing; i++)
        missing = GetPanelOrder(panels[i]) < 0;
    if (missing) {
        int next = 0;
        for (INT_PTR i = 0; i < panels.GetSize(); i++) {
            const int key = GetPanelKey(panels[i]);
            if (key == -1)
                continue;
            // A hidden panel is sent to the end but still uses up a number. Three panels with the
            // second hidden get 0, 9999 and 2, so the arranged row is first, third, second.
            panelOrder[static_cast<UINT>(key)] = IsPanelHidden(panels[i]) ? 9999 : next;
            next++;
        }
    }
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        const int order = GetPanelOrder(panels[i]);
        INT_PTR at = arranged.GetSize();
        for (INT_PTR k = 0; k < arranged.GetSize(); k++) {
            // Inserts before the first panel of a strictly greater order, so panels of equal order
            // keep the sequence they came in.
            if (GetPanelOrder(arranged[k]) > order) {
                at = k;
                break;
            }
        }
        arranged.InsertAt(at, panels[i]);
    }
}

RibbonCustomCategory* RibbonCustomState::FindCustomCategory(int categoryId) const
{
    for (INT_PTR i = 0; i < customCategories.GetSize(); i++) {
        if (customCategories[i]->id == categoryId)
            return customCategories[i];
    }
    return nullptr;
}

// A custom panel is looked for in its own custom category first, as panel ids are compared without
// their category in the wider search that follows.
RibbonCustomPanel* RibbonCustomState::FindCustomPanel(CLxRibbonPanel* panel) const
{
    if (panel == nullptr || !panel->isCustom)
        return nullptr;
    CLxRibbonCategory* category = panel->parentCategory;
    if (category != nullptr && category->isCustom) {
        if (RibbonCustomPanel* found = FindPanelOfCustomCategory(category->categoryId, panel->panelId))
            return found;
    }
    return FindCustomPanelById(panel->panelId);
}

RibbonCustomPanel* RibbonCustomState::FindPanelOfCustomCategory(int categoryId, int panelId) const
{
    for (INT_PTR i = 0; i < customCategories.GetSize(); i++) {
        RibbonCustomPanel* found =
            customCategories[i]->id == categoryId ? PanelWithId(customCategories[i], panelId) : nullptr;
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

// The panels in customPanels are tried before those inside custom categories, and the first match
// is returned.
RibbonCustomPanel* RibbonCustomState::FindCustomPanelById(int panelId) const
{
    if (panelId <= 0)
        return nullptr;
    POSITION pos = customPanels.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        RibbonCustomPanel* panel = nullptr;
        customPanels.GetNextAssoc(pos, key, panel);
        if (panel != nullptr && panel->id == panelId)
            return panel;
    }
    for (INT_PTR i = 0; i < customCategories.GetSize(); i++) {
        if (RibbonCustomPanel* found = PanelWithId(customCategories[i], panelId))
            return found;
    }
    return nullptr;
}
