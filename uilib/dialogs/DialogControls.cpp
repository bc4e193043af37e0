/*
 * Lets dialogs create and drive library controls and tooltips through plain CWnd and CToolTipCtrl
 * pointers, without including the control classes. The setters find the library class with
 * dynamic_cast, so null or an object of another class is quietly ignored.
 */
#include "uilib/dialogs/DialogControls.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/controls/SliderCtrl.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/LxWnd.h"

namespace {

constexpr UINT kGeneralToolTip = 1;

} // namespace

namespace LxDialogControls {

CWnd* CreateControl(int kind)
{
    // The numbers must keep matching the DIRUControlClass values that callers pass. Only the C++
    // object is made here; its window still has to be created or attached.
    switch (kind) {
    case 0: return new CLxButton;
    case 1: return new CLxGroup;
    case 2: return new CLxProgressCtrl;
    case 3: return new CLxSliderCtrl;
    case 4: return new CLxEdit;
    case 5: return new CLxComboBox;
    case 6: return new CLxScrollBar;
    case 7: return new CLxSpinButtonCtrl;
    case 8: return new CLxStatic;
    default: return nullptr;
    }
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
    // A reported success with an empty slot still counts as failure, so TRUE means the slot can be
    // used.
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
