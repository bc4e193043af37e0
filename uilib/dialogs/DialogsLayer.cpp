// Everything the dialogs area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/dialogs/DialogsLayer.h"

#include "uilib/dialogs/LxDialog.h"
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
};

} // namespace

void LxRegisterDialogsLayer()
{
    static DialogServices services;
    LxSetDialogServices(&services);
    LxMarkLayerRegistered("dialogs");
}
