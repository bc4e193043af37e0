#include "uilib/dialogs/DialogControls.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/LxWnd.h"

namespace {

constexpr UINT kGeneralToolTip = 1;

// Stands in for a library control kind whose class is not part of the program: takes over the window
// and keeps the visual-manager and glass switches through the library base window.
class CLxTakeOverCtrl : public CLxWnd
{
    DECLARE_DYNAMIC(CLxTakeOverCtrl)
};

IMPLEMENT_DYNAMIC(CLxTakeOverCtrl, CLxWnd)

// The scroll bar ignores the visual-manager switch.
class CLxTakeOverScrollBar : public CLxTakeOverCtrl
{
    DECLARE_DYNAMIC(CLxTakeOverScrollBar)
protected:
    afx_msg LRESULT OnSetControlVMModeIgnored(WPARAM, LPARAM) { return Default(); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CLxTakeOverScrollBar, CLxTakeOverCtrl)

BEGIN_MESSAGE_MAP(CLxTakeOverScrollBar, CLxTakeOverCtrl)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMModeIgnored)
END_MESSAGE_MAP()

} // namespace

namespace LxDialogControls {

CWnd* CreateControl(int kind)
{
    if (kind == 0)
        return new CLxButton;
    if (kind == 8)
        return new CLxStatic;
    if (kind == 6)
        return new CLxTakeOverScrollBar;
    if (kind >= 0 && kind <= 8)
        return new CLxTakeOverCtrl;
    return nullptr;
}

BOOL IsLibraryButton(CWnd* window)
{
    return dynamic_cast<CLxButton*>(window) != nullptr;
}

void SetButtonVisualStyle(CWnd* button, BOOL enable)
{
    if (auto* libraryButton = dynamic_cast<CLxButton*>(button))
        libraryButton->visualManagerMode = enable;
}

void SizeButtonToContent(CWnd* button)
{
    if (auto* libraryButton = dynamic_cast<CLxButton*>(button))
        libraryButton->SizeToContent();
}

BOOL CreateToolTip(CToolTipCtrl*& slot, CWnd* owner)
{
    return CreateToolTipCtrl(slot, owner, kGeneralToolTip) && slot != nullptr;
}

void DeleteToolTip(CToolTipCtrl*& slot)
{
    DeleteToolTipCtrl(slot);
}

void SetToolTipDescription(CToolTipCtrl* tooltip, const CString& description)
{
    if (auto* libraryTip = dynamic_cast<CLxToolTipCtrl*>(tooltip))
        libraryTip->SetDescription(description);
}

} // namespace LxDialogControls
