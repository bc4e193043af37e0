// CLxKeyboardPage: the Keyboard page of the customisation sheet; CKeyAssign: the field that captures a shortcut.
#pragma once
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/ListBox.h"
#include "uilib/controls/Static.h"
#include "uilib/foundation/KeyHelper.h"
#include "uilib/sheets/PropertyPage.h"

#include <vector>

class CLxToolbarButton;
class CMultiDocTemplate;

// An edit that takes no text: it records the key combination pressed in it and shows it.
class CKeyAssign : public CLxEdit {
public:
    CKeyAssign() : m_helper(&m_accel) {}

    void ResetKey();
    BOOL IsKeyDefined() const { return m_complete; }
    const ACCEL& GetAccel() const { return m_accel; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnKillFocus(CWnd* newWindow);
    DECLARE_MESSAGE_MAP()

private:
    void ShowKey();

    ACCEL m_accel = {};
    BOOL m_complete = FALSE;
    BOOL m_ready = FALSE;
    CLxKeyHelper m_helper;
};

class CLxKeyboardPage : public CLxPropertyPage {
    DECLARE_DYNCREATE(CLxKeyboardPage)
public:
    explicit CLxKeyboardPage(CFrameWnd* frame = nullptr, BOOL templates = FALSE);
    ~CLxKeyboardPage() override;

    void SetAllCategory(LPCTSTR name) { m_allCategory = name; }
    CKeyAssign& GetKeyField() { return m_key; }
    CListBox& GetCommandsList() { return m_commands; }
    CListBox& GetKeysList() { return m_keys; }
    CComboBox& GetCategories() { return m_categories; }
    const std::vector<ACCEL>& GetWorkingTable() const { return m_table; }
    const CString& GetAssignedTo() const { return m_assignedTo; }
    CComboBox& GetTargets() { return m_targets; }
    // The template whose table is edited; null for the frame's own table.
    CMultiDocTemplate* GetTarget() const { return m_target; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

protected:
    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeCommands();
    afx_msg void OnSelchangeKeys();
    afx_msg void OnSelchangeTarget();
    afx_msg void OnUpdateKey();
    afx_msg void OnAssign();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();
    DECLARE_MESSAGE_MAP()

private:
    // The working-copy record with the captured key and modifiers, or -1.
    int FindCapturedKey() const;
    void ListKeysOfCommand();
    void ListKey(size_t index);
    void PutTableInPlace();

    CFrameWnd* m_frame;
    BOOL m_templates;
    CLxComboBox m_categories;
    CLxListBox m_commands;
    CLxComboBox m_targets;
    CLxListBox m_keys;
    CKeyAssign m_key;
    CLxButton m_assign;
    CLxButton m_remove;
    CLxStatic m_icon;
    CLxStatic m_assignedLabel;
    CString m_allCategory;
    CString m_description;
    CString m_assignedTo;
    std::vector<ACCEL> m_table;
    CLxToolbarButton* m_selectedCommand = nullptr;
    CMultiDocTemplate* m_target = nullptr;
};
