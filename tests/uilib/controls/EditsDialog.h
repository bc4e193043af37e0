// The test dialog of edits, combo boxes, list box, tree and list view, with seams in place of the system pickers.
#pragma once
#include "framework/Pch.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/ListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/controls/MaskEdit.h"
#include "uilib/controls/TreeCtrl.h"

#include <utility>
#include <vector>

// A masked edit that counts its refusals instead of only beeping.
class CountingMaskEdit : public CLxMaskEdit {
public:
    int refusals = 0;

protected:
    void Beep() const override { ++const_cast<CountingMaskEdit*>(this)->refusals; }
};

// An edit whose file and folder pickers, popups and error report are seams.
class SeamEdit : public CLxEdit {
public:
    BOOL ChooseFile(const CString& fileName, const CString& folder, CString& path) override;
    BOOL ChooseFolder(const CString& initialFolder, CString& folder) override;
    CWnd* OpenPopupDialog(CPoint at) override;
    CWnd* OpenCalculatorPopup(double value) override;
    BOOL OnIllegalFileName(CString& name) override;
    void OnBrowse() override;

    int fileCalls = 0, folderCalls = 0, illegalCalls = 0, browseCalls = 0, calculatorCalls = 0;
    CString askedFile, askedFolder, answer;
    double calculatorValue = -1.0;
    BOOL cancel = FALSE;
    CWnd popup;
};

// A list view that sorts its items by their text in the clicked column.
class TextSortedList : public CLxListCtrl {
public:
    int OnCompareItems(LPARAM item1, LPARAM item2, int column) override;
};

class CEditsDialog : public CDialog {
public:
    CEditsDialog();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL CreateOnTop();
    int CountCommands(UINT id, UINT code) const;
    // Posts the keys of the text to the focused window and runs them through translation (WM_CHAR).
    void Type(CWnd& control, const CString& text);
    // Posts one key (with Shift or Ctrl held in the thread's key state) and runs the messages.
    void Key(CWnd& control, UINT vk, BOOL shift = FALSE, BOOL ctrl = FALSE);
    // Sends a press and release at a client point of the control.
    void ClickAt(CWnd& control, CPoint point);

    CountingMaskEdit mask;
    SeamEdit browse;
    CLxEdit prompt, search, complete, themed;
    CLxComboBox dropDown, dropList, ownerDraw;
    CLxListBox listBox;
    CLxTreeCtrl tree;
    TextSortedList listView;

    std::vector<std::pair<UINT, UINT>> commands;
    std::vector<std::pair<WPARAM, LPARAM>> pinClicks;
    CStringArray words; // answers to the completion request: those beginning with the edit's text

protected:
    afx_msg LRESULT OnFillAutoComplete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPinClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
