// CLxKeyboardManager: the user's shortcuts: accelerator tables saved and restored, shortcut texts, key layout.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxKeyboardManager : public CObject {
public:
    // The first object made becomes the process's manager.
    CLxKeyboardManager();
    ~CLxKeyboardManager() override;
    CLxKeyboardManager(const CLxKeyboardManager&) = delete;
    CLxKeyboardManager& operator=(const CLxKeyboardManager&) = delete;

    // Reads the frame's table (null frame: the main window) from the profile's keys; TRUE.
    BOOL LoadState(LPCTSTR profile = nullptr, CFrameWnd* frame = nullptr);
    // Writes the frame's table (null frame: the main window); TRUE.
    BOOL SaveState(LPCTSTR profile = nullptr, CFrameWnd* frame = nullptr);
    // Makes a table of the entries and installs it in the frame; TRUE when installed.
    BOOL UpdateAcceleratorTable(const ACCEL* entries, int count, CFrameWnd* frame = nullptr);

    // One table under "<path>ZIVKeyboard-<id>", value "Accelerators": 6 bytes an entry.
    static BOOL SaveAccelTable(LPCTSTR path, UINT id, HACCEL table);
    // A new table (the caller owns it) from the saved entries; FALSE when the key or value is missing, or
    // when the value holds no whole entry.
    static BOOL LoadAccelTable(LPCTSTR path, UINT id, HACCEL& table);
    // Installs a table in the frame (null: the main window) and destroys the table it replaces.
    static BOOL SetAccelTable(HACCEL table, CFrameWnd* frame = nullptr);

    // The shortcut text of a command from the frame's default table; TRUE when the command has one.
    static BOOL FindDefaultAccelerator(UINT command, CString& text, CFrameWnd* frame, BOOL defaultFrame,
                                       ACCEL* accel = nullptr);
    // Whether an entry of the frame's default table has exactly this key and these flags.
    static BOOL IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL defaultFrame);
    static BOOL IsKeyPrintable(UINT key);
    static UINT TranslateCharToUpper(UINT key);
    // Frees the cached entries (also run at process exit).
    static void CleanUp();

    static CLxKeyboardManager* Instance;
    static BOOL ShowAllAccelerators;
    static BOOL LayoutTranslation;
};
