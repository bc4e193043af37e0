// CLxCommandManager: the library's map of commands to toolbar images and menu image choices.
#pragma once
#include "framework/FrameworkCore.h"

class CLxCommandManager {
public:
    CLxCommandManager();
    virtual ~CLxCommandManager();
    CLxCommandManager(const CLxCommandManager&) = delete;
    CLxCommandManager& operator=(const CLxCommandManager&) = delete;

    // Records the image of a command; a command keeps an image of one kind (standard or user) only.
    void SetCmdImage(UINT cmd, int image, BOOL userImage);
    // The command's image index in the standard or user strip; -1 when it has none.
    int GetCmdImage(UINT cmd, BOOL userImage) const;
    void ClearUserCmdImage(UINT cmd);
    void ClearAllCmdImages();

    // Shows the command's menu image (with an optional user image, -1 for none) or hides it.
    void EnableMenuItemImage(UINT cmd, BOOL show = TRUE, int userImage = -1);
    BOOL IsMenuItemWithoutImage(UINT cmd) const;
    int GetMenuUserImage(UINT cmd) const;

    // Load and save the menu choices under "<profile path>ZIVCommandManager".
    BOOL LoadState(LPCTSTR profilePath);
    BOOL SaveState(LPCTSTR profilePath);

private:
    using CmdImageMap = CMap<UINT, UINT, int, int>;
    using CmdList = CList<UINT, UINT>;

    CmdImageMap m_standardImages;
    CmdImageMap m_userImages;
    CmdImageMap m_unusedImages;
    CmdList m_commandsWithoutImages;
    CmdImageMap m_menuUserImages;
};

// The single command manager of the process.
CLxCommandManager* GetCommandManager();
int GetCommandImage(UINT cmd, BOOL userImage = FALSE);
