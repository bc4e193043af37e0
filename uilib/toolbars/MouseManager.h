// CLxMouseManager: the command each registered view runs on a double click, saved with the user-interface state.
#pragma once
#include "framework/FrameworkCore.h"

class CLxMouseManager : public CObject {
    DECLARE_SERIAL(CLxMouseManager)
public:
    // Records itself as the process's manager (the one there is at a time).
    CLxMouseManager();
    ~CLxMouseManager() override;

    // Registers a view under its id with the name and icon the mouse page shows; FALSE for an empty name.
    BOOL AddView(int viewId, LPCTSTR name, UINT iconId = 0);
    // The command bound to the view, 0 when none.
    UINT GetViewCommand(int viewId) const;
    // Binds the command; 0 removes the binding and answers whether one was removed.
    BOOL SetViewCommand(int viewId, UINT command);
    void GetViewNames(CStringList& names) const;
    // The id of a registered view name, -1 when it is not registered.
    int FindView(LPCTSTR name) const;
    // The view's icon resource id, 0 when the view is not registered.
    UINT GetViewIcon(int viewId) const;
    // The names the customisation pages use for FindView and GetViewIcon.
    int GetViewIdByName(LPCTSTR name) const { return FindView(name); }
    UINT GetViewIconId(int viewId) const { return GetViewIcon(viewId); }
    BOOL LoadState(LPCTSTR profile = nullptr);
    BOOL SaveState(LPCTSTR profile = nullptr);
    void Serialize(CArchive& ar) override;

    static CLxMouseManager* Instance;

private:
    CMap<CString, LPCWSTR, int, int> m_viewNames{10};
    CMap<int, int, UINT, UINT> m_viewCommands{10};
    CMap<int, int, UINT, UINT> m_viewIcons{10};
};
