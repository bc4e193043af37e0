// CLxRibbonButton: a dialog shown in a popup under the button instead of a menu.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButton.h"

#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/toolbars/DlgPopupMenu.h"

namespace {

// What the popup and its dialog know of the button that opened them.
class RibbonPopupDialogLink : public CLxClosePopupDialogImpl {
public:
    explicit RibbonPopupDialogLink(CLxRibbonButton* owner) : button(owner) {}

    void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM) override { button->ClosePopupDialog(text, accepted); }
    void OnDestroyPopupDialog() override
    {
        button->popupDialog = nullptr;
        button->Redraw();
    }
    CWnd* GetParentArea(CRect& area) override
    {
        // The whole button; its menu part only while the button has no rectangle of its own.
        area = button->rect.IsRectEmpty() ? button->GetMenuRect() : button->rect;
        return button->GetParentWnd();
    }
    void GetParentText(CString& text) override { button->GetEditText(text); }
    void SetParentText(const CString& text) override { button->SetEditText(text); }

private:
    CLxRibbonButton* button;
};

} // namespace

BOOL CLxRibbonButton::ShowPopupDialog(CWnd* window)
{
    if (popupDialogClass == nullptr)
        return FALSE;
    if (popupDialog != nullptr) {
        ClosePopupDialog(nullptr, FALSE);
        return TRUE;
    }
    CWnd* host = GetParentWnd();
    CWnd* owner = GetEditWindow() != nullptr ? GetEditWindow() : window;
    if (host == nullptr || host->GetSafeHwnd() == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return TRUE;
    auto* popup = new CLxDlgPopupMenu(new RibbonPopupDialogLink(this), new RibbonPopupDialogLink(this),
                                      popupDialogClass, popupDialogTemplate);
    if (popupDialogResizable)
        popup->EnableResize(1, 1);
    popup->SetRightAlign(popupDialogRightAlign);
    CRect under = (!commandRect.IsRectEmpty() && !popupDialogRightAlign) ? commandRect : rect;
    host->ClientToScreen(&under);
    const CPoint at(popupDialogRightAlign ? under.right - 1 : under.left, under.bottom);
    CDialog* dialog = popup->GetDialog();
    if (dialog == nullptr) {
        delete popup; // the class is no library dialog
        return TRUE;
    }
    OnBeforeShowPopupDialog(dialog);
    // A popup that cannot be made deletes itself with its dialog.
    if (!popup->CreatePopup(owner, at.x, at.y, nullptr))
        return TRUE;
    popupDialog = dialog;
    Redraw();
    return TRUE;
}

void CLxRibbonButton::ClosePopupDialog(LPCTSTR resultText, BOOL apply)
{
    if (popupDialog != nullptr) {
        CWnd* frame = popupDialog->GetSafeHwnd() != nullptr ? popupDialog->GetParent() : nullptr;
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->PostMessage(WM_CLOSE);
        popupDialog = nullptr;
    }
    if (apply && resultText != nullptr)
        SetEditText(resultText);
    OnClickInMenu(apply);
    Redraw();
}
