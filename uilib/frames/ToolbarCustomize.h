// CLxToolbarCustomize: the customisation catalogue of a frame's commands, built from its menus without a window.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxToolbarCustomize : public CObject {
public:
    // Flag: "&" stays in command and menu texts.
    static constexpr UINT KeepAmpersands = 0x100;

    // Builds the all-commands list from the frame's menus when fromMenus is set; pages are not made here.
    CLxToolbarCustomize(CFrameWnd* frame, BOOL fromMenus, UINT flags = 0,
                        CList<CRuntimeClass*, CRuntimeClass*>* pages = nullptr);
    ~CLxToolbarCustomize() override;
    CLxToolbarCustomize(const CLxToolbarCustomize&) = delete;
    CLxToolbarCustomize& operator=(const CLxToolbarCustomize&) = delete;

    // The name of the first command of the catalogue with this id, or null (valid while the object lives).
    LPCTSTR GetCommandName(UINT command) const;
    // Adds the commands of a menu and its sub-menus.
    void AddMenuCommands(HMENU menu);
    void FillCategoriesFromMenus();
    int GetCommandCount() const { return static_cast<int>(m_names.GetCount()); }

private:
    void AddCommand(UINT command, CString text);

    CFrameWnd* m_frame;
    UINT m_flags;
    BOOL m_keepAmpersands;
    CMap<UINT, UINT, CString, LPCTSTR> m_names{10};
};
