// CLxHelpComboBoxButton: the editable combo box at the right end of a menu bar where the user types a question.
#pragma once
#include "uilib/toolbars/ToolbarComboBoxButton.h"

class CLxHelpComboBoxButton : public CLxToolbarComboBoxButton {
    DECLARE_SERIAL(CLxHelpComboBoxButton)
public:
    // A drop-down combo of the command with no image, the width and the prompt shown while it is empty.
    CLxHelpComboBoxButton(UINT id = 0, int width = 0, LPCTSTR prompt = nullptr);

    // The combo button's record followed by the prompt.
    void Serialize(CArchive& ar) override;
};
