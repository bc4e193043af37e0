// CLxHelpComboBoxButton: a combo box button that keeps its prompt with its record.
#include "framework/Pch.h"
#include "uilib/toolbars/HelpComboBoxButton.h"

#include "framework/Archive.h"

// Adds the prompt text to the combo button's serialized record; Serialize must read and write it
// in the same place, after the base part.
IMPLEMENT_SERIAL(CLxHelpComboBoxButton, CLxToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

CLxHelpComboBoxButton::CLxHelpComboBoxButton(UINT id, int width, LPCTSTR prompt)
    : CLxToolbarComboBoxButton(id, -1, CBS_DROPDOWN, width)
{
    SetPrompt(prompt != nullptr ? prompt : L"");
}

void CLxHelpComboBoxButton::Serialize(CArchive& ar)
{
    CLxToolbarComboBoxButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << GetPrompt();
    } else {
        CString prompt;
        ar >> prompt;
        // The record holds no colour, so the current one is passed back.
        SetPrompt(prompt, GetPromptColor());
    }
}
