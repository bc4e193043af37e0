// CLxCommandNames: the names of a frame's commands gathered from its menus without a window, and the service
// through which the customize area offers its own catalogue instead.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

// What the quick-customise menus ask of a command catalogue.
class CLxCommandNameList {
public:
    virtual ~CLxCommandNameList() = default;
    // The name of the first command of the catalogue with this id, or null (valid while the object lives).
    virtual LPCTSTR GetCommandName(UINT command) const = 0;
};

class CLxCommandNames : public CLxCommandNameList {
public:
    // Flag: "&" stays in command and menu texts.
    static constexpr UINT KeepAmpersands = 0x100;

    // Builds the list from the frame's menus when fromMenus is set.
    CLxCommandNames(CFrameWnd* frame, BOOL fromMenus, UINT flags = 0);
    ~CLxCommandNames() override;
    CLxCommandNames(const CLxCommandNames&) = delete;
    CLxCommandNames& operator=(const CLxCommandNames&) = delete;

    LPCTSTR GetCommandName(UINT command) const override;
    // Adds the commands of a menu and its sub-menus.
    void AddMenuCommands(HMENU menu);
    void FillCategoriesFromMenus();
    int GetCommandCount() const { return static_cast<int>(m_names.GetCount()); }

private:
    void AddCommand(UINT command, CString text);

    CFrameWnd* m_frame;
    BOOL m_keepAmpersands;
    CMap<UINT, UINT, CString, LPCTSTR> m_names{10};
};

// Registered by the customize area: its customisation catalogue. The default reads the frame's menus.
class CLxCustomizeFrameServices : public CLxLayerServices {
public:
    // The command names of the frame's catalogue built from its menus with the flags; owned by the caller.
    virtual CLxCommandNameList* CreateCommandNames(CFrameWnd* frame, UINT flags);
    // Whether the application made a user-tools manager; FALSE (the default) when it made none.
    virtual BOOL HasUserTools();
    // The user tools' list under the workspace's section path, when the application has user tools; FALSE (the
    // default) when there are none or the list could not be read or written.
    virtual BOOL LoadUserTools(LPCTSTR section);
    virtual BOOL SaveUserTools(LPCTSTR section);
};

// The customize area's services, or the default while it has not registered. The setter takes the provider's
// object (kept, not owned; null: back to the default) and returns the previous one.
CLxCustomizeFrameServices& LxCustomizeFrameServices();
CLxCustomizeFrameServices* LxSetCustomizeFrameServices(CLxCustomizeFrameServices* services);
