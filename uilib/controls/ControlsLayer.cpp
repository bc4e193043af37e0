// Everything the controls area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/controls/ControlsLayer.h"

#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/EditListBox.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/HeaderCtrl.h"
#include "uilib/controls/ListBox.h"
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/controls/SliderCtrl.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/SmallControlsLookAccess.h"

namespace {

// What the looks read of library buttons and edits.
class ControlLookServices : public CLxControlLookServices {
public:
    HWND ButtonWindow(CLxButton* button) override { return button->GetSafeHwnd(); }
    // Needs both flags: a button still pushed but no longer hot answers FALSE here and TRUE from
    // ButtonPushed.
    BOOL ButtonPushedAndHighlighted(CLxButton* button) override { return button->pushed && button->hot; }
    BOOL ButtonPushed(CLxButton* button) override { return button->pushed; }
    BOOL ButtonHighlighted(CLxButton* button) override { return button->hot; }
    // Any nonzero check value counts, so a stored 2 answers TRUE just as 1 does.
    BOOL ButtonChecked(CLxButton* button) override { return button->checked != 0; }
    BOOL ButtonDefaultDrawn(CLxButton* button) override { return button->IsDefaultDrawn(TRUE); }
    void DrawButtonParentBackground(CLxButton* button, CDC* dc, CRect rect) override
    {
        button->DrawParentBackground(dc, rect);
    }
    BOOL EditOnGlass(CLxEdit* edit) override { return edit->onGlass; }
    BOOL EditVisualManagerMode(CLxEdit* edit) override { return edit->visualManagerMode; }
    HWND EditWindow(CLxEdit* edit) override { return edit->GetSafeHwnd(); }
    HWND SpinWindow(CLxSpinButtonCtrl* spin) override { return spin->GetSafeHwnd(); }
    // Takes a plain CWnd, so the class is tested at run time. For null or another class the answer
    // is FALSE and style and hot keep what the caller put in them.
    BOOL ReadScrollBar(CWnd* scrollBar, int& style, BOOL& hot) override
    {
        CLxScrollBar* bar = DYNAMIC_DOWNCAST(CLxScrollBar, scrollBar);
        if (bar == nullptr)
            return FALSE;
        style = bar->style;
        // A pressed part counts as hot too, so the bar stays highlighted while a part is held down
        // even if hotPart has gone back to PartNone.
        hot = bar->hotPart != CLxScrollBarImpl::PartNone || bar->pressedPart != CLxScrollBarImpl::PartNone;
        return TRUE;
    }
    // Without a window the left side is already TRUE and IsItemEnabled is not called, so every
    // item of such a list counts as enabled.
    BOOL ListBoxItemEnabled(CLxListBox* listBox, int item) override
    {
        return listBox->GetSafeHwnd() == nullptr || listBox->IsItemEnabled(item);
    }
    BOOL ButtonBackstageMode(CLxButton* button) override { return button->backstageMode; }
    // The three classes keep separate backstageMode fields with no common base to read them from,
    // so each cast is tried in turn and the first match answers. Edits and progress bars are not
    // asked and get FALSE, as does a null window.
    BOOL WindowBackstageMode(CWnd* window) override
    {
        if (auto* text = DYNAMIC_DOWNCAST(CLxStatic, window))
            return text->backstageMode;
        if (auto* button = DYNAMIC_DOWNCAST(CLxButton, window))
            return button->backstageMode;
        if (auto* list = DYNAMIC_DOWNCAST(CLxListBox, window))
            return list->backstageMode;
        return FALSE;
    }
    // Same chain as WindowBackstageMode, but edits and progress bars take part as well. A new
    // control class with its own visualManagerMode field needs a branch here, or the looks are
    // told FALSE for it.
    BOOL WindowVisualManagerMode(CWnd* window) override
    {
        if (auto* text = DYNAMIC_DOWNCAST(CLxStatic, window))
            return text->visualManagerMode;
        if (auto* button = DYNAMIC_DOWNCAST(CLxButton, window))
            return button->visualManagerMode;
        if (auto* edit = DYNAMIC_DOWNCAST(CLxEdit, window))
            return edit->visualManagerMode;
        if (auto* list = DYNAMIC_DOWNCAST(CLxListBox, window))
            return list->visualManagerMode;
        if (auto* progress = DYNAMIC_DOWNCAST(CLxProgressCtrl, window))
            return progress->visualManagerMode;
        return FALSE;
    }
    BOOL ListBoxBackstageHighlighting(CLxListBox* listBox) override { return listBox->IsBackstageHighlighting(); }
    BOOL ReadProgress(CLxProgressCtrl* control, LxProgressLook& look) override
    {
        look.barColor = control->barColor;
        look.visualManagerStyle = control->visualManagerMode;
        look.onGlass = control->onGlass;
        return TRUE;
    }
    BOOL ReadSlider(CLxSliderCtrl* slider, LxSliderLook& look) override
    {
        look.hwnd = slider->GetSafeHwnd();
        // GetSelectionRect is asked only when there is a window; otherwise the look gets an empty
        // rectangle. look.hwnd must be filled first, because this line tests it.
        look.selection = look.hwnd != nullptr ? slider->GetSelectionRect() : CRect();
        look.selectionColor = slider->selectionColor;
        return TRUE;
    }
    BOOL ReadHeader(CLxHeaderCtrl* header, LxHeaderLook& look) override
    {
        look.inDialog = header->inDialog;
        look.visualManagerMode = header->visualManagerMode;
        // The style is read from the window, so a header without one reports 0 instead of calling
        // GetStyle on a null handle.
        look.style = header->GetSafeHwnd() != nullptr ? header->GetStyle() : 0;
        return TRUE;
    }
    CWnd* EditListParent(CLxEditListBase* list) override { return list->GetParent(); }
    BOOL ReadGroup(CLxGroup* group, HWND& hwnd, BOOL& onGlass) override
    {
        hwnd = group->GetSafeHwnd();
        onGlass = group->onGlass;
        return TRUE;
    }
    void UpdateAllToolTips() override
    {
        // The manager may not exist, and then there are no tips to update and the call does
        // nothing.
        if (ToolTipManager::instance != nullptr)
            ToolTipManager::instance->UpdateAllToolTips();
    }
};

} // namespace

void LxRegisterControlsLayer()
{
    // A function static is built on the first call and lives until the program ends, so the
    // pointer handed over below stays valid. A repeated call passes the same object again.
    static ControlLookServices services;
    LxSetControlLookServices(&services);
    LxMarkLayerRegistered("controls");
}
