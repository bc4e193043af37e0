// Everything the dialogs area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/dialogs/DialogsLayer.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/dialogs/MessageBox.h"
#include "uilib/foundation/FoundationServices.h"

namespace {

// Library windows below the dialogs ask their parent's visual-manager mode through this.
class DialogServices : public CLxDialogServices {
public:
    BOOL QueryParentVisualStyle(CWnd* parent, BOOL* visualManagerStyle) override
    {
        auto* dialog = dynamic_cast<CLxDialog*>(parent);
        if (dialog == nullptr)
            return FALSE;
        *visualManagerStyle = dialog->IsVisualManagerStyle();
        return TRUE;
    }

    // A dialog or property sheet made with a full caption that the library now draws itself.
    BOOL HasLibraryCaption(CWnd* window) override
    {
        const CLxDlgImpl* impl = nullptr;
        if (auto* dialog = dynamic_cast<CLxDlgImplHost<CDialog>*>(window))
            impl = &dialog->m_impl;
        else if (auto* sheet = dynamic_cast<CLxDlgImplHost<CPropertySheet>*>(window))
            impl = &sheet->m_impl;
        return impl != nullptr && impl->m_hasCaption && impl->IsOwnerDrawCaption();
    }
};

// The controls show the library's message box.
class DialogControlServices : public CLxDialogControlServices {
public:
    int ShowMessageBox(CWnd* owner, LPCTSTR text, UINT style) override
    {
        return ::ShowMessageBox(owner->GetSafeHwnd(), text, nullptr, style);
    }
};

} // namespace

void LxRegisterDialogsLayer()
{
    static DialogServices services;
    LxSetDialogServices(&services);
    static DialogControlServices controlServices;
    LxSetDialogControlServices(&controlServices);
    LxMarkLayerRegistered("dialogs");
}
