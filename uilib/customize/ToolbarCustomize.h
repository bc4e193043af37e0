// CLxToolbarCustomize: the customisation sheet, its command catalogue and the frame's customisation mode.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/sheets/PropertySheet.h"

#include <utility>
#include <vector>

class CLxToolbarButton;
class CLxPropertyPage;
class CLxToolBar;
class CLxCustomizePage;
class CLxToolbarsPage;
class CLxOptionsPage;
class CLxKeyboardPage;
class CLxToolsPage;
class CLxMousePage;
class CLxMenuPage;
class CLxUserTool;
class CListBox;
class CComboBox;

class CLxToolbarCustomize : public CLxPropertySheet {
    DECLARE_DYNAMIC(CLxToolbarCustomize)
public:
    // Flags of the sheet.
    static constexpr UINT MenuShadows = 0x001;
    static constexpr UINT TextLabels = 0x002;
    static constexpr UINT Look2000 = 0x004;
    static constexpr UINT MenuAnimations = 0x008;
    static constexpr UINT NoHelp = 0x010;
    static constexpr UINT ContextHelp = 0x020;
    static constexpr UINT NoTools = 0x080;
    static constexpr UINT KeepAmpersands = 0x100;
    static constexpr UINT NoLargeIcons = 0x200;

    // Builds the pages and the catalogue (from the application's menus when fromMenus is set); no window yet.
    CLxToolbarCustomize(CFrameWnd* frame, BOOL fromMenus = FALSE,
                        UINT flags = MenuShadows | TextLabels | Look2000 | MenuAnimations,
                        CList<CRuntimeClass*, CRuntimeClass*>* pages = nullptr);
    ~CLxToolbarCustomize() override;

    virtual void FillCommandsList(CListBox* list) const;
    // Hooks of the tools page; a FALSE validity answer keeps the tools page active and the sheet open.
    virtual void OnInitToolsPage() {}
    virtual void OnBeforeChangeTool(CLxUserTool*) {}
    virtual void OnAfterChangeTool(CLxUserTool*) {}
    virtual BOOL CheckToolsValidity(const CObList&) { return TRUE; }
    virtual BOOL OnAssignKey(ACCEL*) { return TRUE; }
    // Creates the sheet's window owned by the frame and enters customisation mode; FALSE without a window.
    virtual BOOL CreateModeless();
    // Runs the button image editor on the bitmap (colour depth in bits per pixel); TRUE when it ends with OK.
    virtual BOOL EditImage(CWnd* parent, HBITMAP bitmap, int bitsPerPixel);

    // Adds a copy of the button to the category and to the all-commands category (insert: the list index or -1).
    void AddButtonToCategory(LPCTSTR category, const CLxToolbarButton& button, int insert = -1);
    void FillCategoriesFromMenus();
    // Adds one button per user tool to the category.
    void AddUserTools(LPCTSTR category);
    // Adds the items of a menu and its sub-menus (category and path may be null).
    void AddMenuCommands(HMENU menu, BOOL addPopups, LPCTSTR category = nullptr, LPCTSTR path = nullptr);
    void FillCategoriesListBox(CListBox& list, BOOL all = TRUE) const;
    void FillCategoriesComboBox(CComboBox& combo, BOOL all = TRUE) const;
    // The text of the first catalogue button with the command, or null (valid while the sheet lives).
    LPCTSTR GetCommandName(UINT command) const;
    int GetCountInCategory(LPCTSTR text, const CObList& category) const;
    // The text a command list shows for the button: its menu path in all mode or when its text is not unique.
    CString GetListText(const CLxToolbarButton& button, const CObList& category, BOOL allMode) const;
    // The buttons of a category (the all-commands one included), or null.
    CObList* GetCategory(LPCTSTR name) const;
    const CStringList& GetCategoryNames() const { return m_categoryNames; }
    const CString& GetAllCategoryName() const { return m_allCategory; }
    void OnShowToolBar(CLxToolBar* bar, BOOL show);
    // Enters or leaves customisation mode for the frame.
    void SwitchCustomizeMode(BOOL on);
    // Lets the toolbars page create, rename and delete user-defined toolbars.
    void EnableUserDefinedToolbars(BOOL enable = TRUE);

    CFrameWnd* GetFrame() const { return m_frame; }
    UINT GetFlags() const { return m_flags; }
    CLxCustomizePage* GetCommandsPage() const { return m_commandsPage; }
    CLxToolbarsPage* GetToolbarsPage() const { return m_toolbarsPage; }
    CLxOptionsPage* GetOptionsPage() const { return m_optionsPage; }
    CLxKeyboardPage* GetKeyboardPage() const { return m_keyboardPage; }
    CLxToolsPage* GetToolsPage() const { return m_toolsPage; }
    CLxMousePage* GetMousePage() const { return m_mousePage; }
    CLxMenuPage* GetMenuPage() const { return m_menuPage; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

    // The sheet whose window is open, or null.
    static CLxToolbarCustomize* Current;

    // The context help id of a control of the sheet or its pages: the control id plus 0x41000.
    static DWORD HelpContextOf(int controlId) { return static_cast<DWORD>(controlId) + 0x41000; }
    // The controls that have context help, as (control id, help id) pairs ending with 0, 0.
    static const DWORD* ContextHelpIds();
    // The Help button, once the sheet took it over.
    CLxButton& GetHelpButton() { return m_helpButton; }

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // A button whose command is the excluded one, not customisable or forbidden never enters the catalogue.
    BOOL IsCatalogueCommand(const CLxToolbarButton& button) const;
    // The categories the lists offer, each with its buttons, the all-commands category last.
    std::vector<std::pair<CString, CObList*>> ListedCategories(BOOL all) const;
    BOOL AddCopy(const CString& category, const CLxToolbarButton& button, const CString& text, int insert);
    // Moves the Cancel button, which becomes Close, below the pages; its top before the move, or -1 without one.
    int MoveCloseButton();
    // The library button with its picture takes the Help button's place at the left, level with the Close button.
    void TakeOverHelpButton(int top);
    // Sends the frame the request for the sheet's help, with the active page's index.
    void RequestHelp();
    void EnableFrameChildren(BOOL enable);

    CMap<CString, LPCTSTR, CObList*, CObList*> m_categories{10};
    CStringList m_categoryNames{10};
    CLxCustomizePage* m_commandsPage = nullptr;
    CLxToolbarsPage* m_toolbarsPage = nullptr;
    CLxOptionsPage* m_optionsPage = nullptr;
    CLxKeyboardPage* m_keyboardPage = nullptr;
    CLxToolsPage* m_toolsPage = nullptr;
    CLxMousePage* m_mousePage = nullptr;
    CLxMenuPage* m_menuPage = nullptr;
    CObList m_extraPages;
    // Every button copy of the catalogue; the category lists point into it.
    CObList m_ownedCopies;
    CString m_allCategory;
    CFrameWnd* m_frame;
    BOOL m_fromMenus;
    UINT m_flags;
    BOOL m_keepAmpersands;
    UINT m_excludedCommand = 0;
    BOOL m_hasMenuBar = FALSE;
    // Windows that entering customisation disabled, enabled again when it ends.
    CList<HWND, HWND> m_disabledWindows;
    CLxButton m_helpButton;
};

// Asks a customisation question (Yes and No, the question icon, no caption of its own): the library's themed
// message box for a page in visual-manager mode, else the framework's; TRUE for Yes.
BOOL LxAskCustomizeQuestion(CLxPropertyPage& page, const CString& text);
