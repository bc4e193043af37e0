// CLxOutlookBarPane in toolbar customisation: original buttons, outlook buttons dropped between pages and the
// customise menu of a page button.
#include "framework/Pch.h"
#include "uilib/panes/OutlookBarPane.h"

#include "uilib/panes/OutlookButton.h"

namespace {

// Items of a button's customise menu that a page greys: only "&Delete" stays.
constexpr UINT kOutlookGreyedCustomizeItems[] = {
    kCustomizeImageCommand,      kCustomizeTextCommand,  kCustomizeImageAndTextCommand, kCustomizeAppearanceCommand,
    kCustomizeStartGroupCommand, kCustomizeResetCommand, kCustomizeCopyImageCommand,
};

} // namespace

BOOL CLxOutlookBarPane::CanBeRestored() const
{
    return !m_originalButtons.IsEmpty();
}

BOOL CLxOutlookBarPane::RestoreOriginalState()
{
    if (m_originalButtons.IsEmpty())
        return FALSE;
    RemoveAllButtons();
    for (POSITION pos = m_originalButtons.GetHeadPosition(); pos != nullptr;) {
        const auto* original = static_cast<const CLxToolbarButton*>(m_originalButtons.GetNext(pos));
        auto* copy = DYNAMIC_DOWNCAST(CLxToolbarButton, original->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*original);
        if (InsertButton(copy) < 0)
            delete copy;
    }
    AdjustLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CLxOutlookBarPane::SyncWithOriginalItems(const CObList& saved)
{
    if (saved.IsEmpty())
        return FALSE;
    m_originalItemsChanged = FALSE;
    if (saved.GetCount() == m_originalButtons.GetCount()) {
        BOOL same = TRUE;
        POSITION mine = m_originalButtons.GetHeadPosition();
        for (POSITION pos = saved.GetHeadPosition(); pos != nullptr && same;) {
            const auto* item = static_cast<const CLxToolbarButton*>(saved.GetNext(pos));
            const auto* original = static_cast<const CLxToolbarButton*>(m_originalButtons.GetNext(mine));
            same = item->IsSameCommand(*original);
        }
        if (same)
            return FALSE;
    }
    RestoreOriginalState();
    return TRUE;
}

DWORD CLxOutlookBarPane::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    CLxToolbarButton* probe = CLxToolbarButton::CreateFromOleData(data);
    const BOOL outlook = probe != nullptr && probe->IsKindOf(RUNTIME_CLASS(CLxOutlookButton));
    delete probe;
    if (!outlook)
        return DROPEFFECT_NONE;
    for (CLxButton* button : {&scrollUpButton, &scrollDownButton}) {
        if (button->GetSafeHwnd() == nullptr || !button->IsWindowVisible())
            continue;
        CRect rect;
        button->GetWindowRect(rect);
        ScreenToClient(rect);
        if (!rect.PtInRect(point))
            continue;
        if (button == &scrollUpButton)
            ScrollUp();
        else
            ScrollDown();
        return DROPEFFECT_NONE;
    }
    return CLxToolBar::OnDragOver(data, keyState, point);
}

CLxToolbarButton* CLxOutlookBarPane::CreateDroppedButton(IDataObject* data)
{
    CLxToolbarButton* button = CLxToolBar::CreateDroppedButton(data);
    if (button != nullptr && !button->IsKindOf(RUNTIME_CLASS(CLxOutlookButton))) {
        delete button;
        return nullptr;
    }
    return button;
}

BOOL CLxOutlookBarPane::PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu)
{
    if (CustomizeModeActive && menu != nullptr)
        for (UINT id : kOutlookGreyedCustomizeItems)
            menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    CLxToolBar::PrepareCustomizeMenu(button, menu);
    return TRUE;
}
