// CLxUserTool and CLxUserToolsManager: external programs, documents and links kept as commands of their own.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxUserTool : public CObject {
    DECLARE_SERIAL(CLxUserTool)
public:
    CLxUserTool();
    ~CLxUserTool() override;
    CLxUserTool(const CLxUserTool&) = delete;
    CLxUserTool& operator=(const CLxUserTool&) = delete;

    void Serialize(CArchive& ar) override;
    // Opens the command through the shell with the arguments and initial folder; TRUE when the shell started it.
    virtual BOOL Invoke();
    // The command's small shell icon (searched along the path for a bare file name), or the default icon.
    virtual HICON GetCommandIcon();
    virtual void CopyFrom(const CLxUserTool& source);
    // The shared default icon (a link's for URLs); never destroyed by the tool.
    virtual HICON LoadDefaultIcon();
    virtual void DeleteIcons();

    // A new command works out its icon again; the same command changes nothing.
    void SetCommand(LPCTSTR command);
    const CString& GetCommand() const { return m_command; }
    HICON GetIcon() const { return m_icon; }
    // Draws the icon at its own size centred in the rectangle; pale when the look asks for pale images.
    void DrawToolIcon(CDC* dc, const CRect& rect);
    // Puts the icon on the button face, at the small icon size, on the clipboard as a bitmap; FALSE (after
    // telling the user) when the bitmap or the clipboard could not be had.
    BOOL CopyIconToClipboard();
    // Whether the command opens a link ("http://", "https://", "ftp://", "mailto:", any case).
    static BOOL IsLinkCommand(const CString& command);

    CString menuText;
    CString arguments;
    CString initialFolder;
    UINT commandId = 0;

protected:
    // The command icon, or its pale copy (made on first use) under a look that draws pale images.
    HICON GetDrawnIcon();

    CString m_command;
    HICON m_icon = nullptr;
    HICON m_paleIcon = nullptr;
};

class CLxUserToolsManager {
public:
    // Tools get ids first..last; placeholder marks their place in menus; toolClass derives from CLxUserTool.
    CLxUserToolsManager(UINT placeholder, UINT first, UINT last, CRuntimeClass* toolClass = nullptr,
                        UINT argumentsMenu = 0, UINT folderMenu = 0);
    virtual ~CLxUserToolsManager();
    CLxUserToolsManager(const CLxUserToolsManager&) = delete;
    CLxUserToolsManager& operator=(const CLxUserToolsManager&) = delete;

    // The list under "<profile path>ZIVUserToolsManager", value "Tools"; FALSE (and no tools) when unreadable.
    BOOL LoadState(LPCTSTR profile = nullptr);
    BOOL SaveState(LPCTSTR profile = nullptr);

    // A new tool with the lowest free id of the range, appended; null when the range is full.
    CLxUserTool* CreateNewTool();
    // Removes and deletes the tool (and, unless keepButtons is set, the toolbar buttons of its command).
    BOOL RemoveTool(CLxUserTool* tool);
    BOOL MoveToolUp(CLxUserTool* tool) { return MoveTool(tool, TRUE); }
    BOOL MoveToolDown(CLxUserTool* tool) { return MoveTool(tool, FALSE); }
    CLxUserTool* FindTool(UINT command) const;
    BOOL InvokeTool(UINT command);
    BOOL IsUserToolCommand(UINT command) const { return command >= firstCommand && command <= lastCommand; }
    void RemoveAllTools();

    const CObList& GetTools() const { return m_tools; }

    UINT placeholderCommand;
    UINT firstCommand;
    UINT lastCommand;
    CRuntimeClass* toolClass;
    CString browseFilter;
    CString defaultExtension;
    UINT argumentsMenuId;
    UINT initialFolderMenuId;
    BOOL keepButtons = FALSE;

    // The process's manager (the first one made), or null when the application has no user tools.
    static CLxUserToolsManager* Instance;

private:
    // One place towards the start (up) or the end; FALSE when not listed or already there.
    BOOL MoveTool(CLxUserTool* tool, BOOL up);

    CObList m_tools;
};

// An icon of the library's resources kept as an icon file (raw data, RCDATA): the image nearest the size, or null
// when the data is not a well-formed icon file.
HICON LoadIconFileResource(UINT id, SIZE size);
