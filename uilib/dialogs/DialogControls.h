// The library controls and tooltip services that dialogs create and call.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CToolTipCtrl;

// Takes over a standard control of a kind that has no library class in this program (group box, progress bar,
// slider, scroll bar, spin button): the window keeps its own procedure and drawing, the object
// keeps the dialog's visual-manager and glass switches (a scroll bar ignores the visual-manager switch).
class CLxTakeOverCtrl : public CWnd
{
    DECLARE_DYNAMIC(CLxTakeOverCtrl)
public:
    explicit CLxTakeOverCtrl(BOOL followsVisualManager = TRUE) : m_followsVisualManager(followsVisualManager) {}

    BOOL visualManagerMode = FALSE;
    BOOL onGlass = FALSE;

protected:
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_followsVisualManager;
};

namespace LxDialogControls {

// A new library control object of the kind (the DIRUControlClass value); the caller owns it; null for others.
CWnd* CreateControl(int kind);
// Whether the window object is a library button; SetButtonVisualStyle sets its visual-manager style flag.
BOOL IsLibraryButton(CWnd* window);
void SetButtonVisualStyle(CWnd* button, BOOL enable);
// Resizes a library button to its text.
void SizeButtonToContent(CWnd* button);

// A tooltip control of the library's general kind for the owner, replacing the one in the slot; FALSE on failure.
BOOL CreateToolTip(CToolTipCtrl*& slot, CWnd* owner);
void DeleteToolTip(CToolTipCtrl*& slot);
// The second line of the current tip, for a library tooltip.
void SetToolTipDescription(CToolTipCtrl* tooltip, const CString& description);

} // namespace LxDialogControls
