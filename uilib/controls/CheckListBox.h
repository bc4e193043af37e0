// CLxCheckListBox: the library list box with a two- or three-state check box on every item.
#pragma once
#include "uilib/controls/ListBox.h"

// The notification code a check list sends its parent in WM_COMMAND when a check state changed.
constexpr UINT kCheckListChange = 40;

class CLxCheckListBox : public CLxListBox {
    DECLARE_DYNAMIC(CLxCheckListBox)
public:
    CLxCheckListBox();
    ~CLxCheckListBox() override;

    int GetCheck(int index) const override;
    BOOL IsCheckEnabled(int index) const override;
    virtual void SetCheck(int index, int state, BOOL redraw = TRUE);

    void EnableCheck(int index, BOOL enable = TRUE, BOOL redraw = TRUE);
    int GetCheckedCount() const;
    // Every selected item whose check box is enabled gets the state.
    void SetCheckForSelected(int state);
    // BS_CHECKBOX, BS_3STATE (no change on input), BS_AUTOCHECKBOX or BS_AUTO3STATE.
    void SetCheckStyle(int style) { checkStyle = style; }
    int GetCheckStyle() const { return checkStyle; }
    // The state that follows a state under the check style.
    int NextState(int state) const;

protected:
    BOOL TogglesOnInput() const { return checkStyle == BS_AUTOCHECKBOX || checkStyle == BS_AUTO3STATE; }
    void NotifyCheckChange();
    void RedrawItem(int index);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

    int checkStyle = BS_AUTOCHECKBOX;
};
