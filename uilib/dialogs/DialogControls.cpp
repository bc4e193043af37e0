#include "uilib/dialogs/DialogControls.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/LxWnd.h"

namespace {

constexpr UINT kGeneralToolTip = 1;

} // namespace

IMPLEMENT_DYNAMIC(CLxTakeOverCtrl, CWnd)

BEGIN_MESSAGE_MAP(CLxTakeOverCtrl, CWnd)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLAERO, OnSetControlAero)
END_MESSAGE_MAP()

LRESULT CLxTakeOverCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM lParam)
{
    if (!m_followsVisualManager)
        return DefWindowProc(LXM_ONSETCONTROLVMMODE, wParam, lParam);
    visualManagerMode = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CLxTakeOverCtrl::OnSetControlAero(WPARAM wParam, LPARAM)
{
    onGlass = static_cast<BOOL>(wParam);
    return 0;
}

namespace LxDialogControls {

CWnd* CreateControl(int kind)
{
    if (kind == 0)
        return new CLxButton;
    if (kind == 8)
        return new CLxStatic;
    if (kind == 4)
        return new CLxEdit;
    if (kind == 5)
        return new CLxComboBox;
    if (kind >= 1 && kind <= 7)
        return new CLxTakeOverCtrl(kind != 6);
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
