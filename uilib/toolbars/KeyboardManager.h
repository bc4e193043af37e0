// CLxKeyboardManager: the user's shortcuts: accelerator tables saved and restored, shortcut texts, key layout.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CMultiDocTemplate;

class CLxKeyboardManager : public CObject {
public:
    // The first object made becomes the process's manager.
    CLxKeyboardManager();
    ~CLxKeyboardManager() override;
    CLxKeyboardManager(const CLxKeyboardManager&) = delete;
    CLxKeyboardManager& operator=(const CLxKeyboardManager&) = delete;

    // Reads the multi-document templates' tables and the frame's (null frame: the main window) from the
    // profile's keys; only templates and frames that have a table take one. A given frame's ribbon bar drops the
    // shortcuts of commands its current mode hides. TRUE.
    BOOL LoadState(LPCTSTR profile = nullptr, CFrameWnd* frame = nullptr);
    // Writes the multi-document templates' tables (id: their resource id) and the frame's (id 0); TRUE.
    BOOL SaveState(LPCTSTR profile = nullptr, CFrameWnd* frame = nullptr);
    // Makes a table of the entries and installs it in the template (null: in the frame); TRUE when installed.
    BOOL UpdateAcceleratorTable(CMultiDocTemplate* docTemplate, const ACCEL* entries, int count,
                                CFrameWnd* frame = nullptr);
    BOOL UpdateAcceleratorTable(const ACCEL* entries, int count, CFrameWnd* frame = nullptr)
    {
        return UpdateAcceleratorTable(nullptr, entries, count, frame);
    }

    // Puts the default tables back: each multi-document template that has a table gets its resource's, and the frame
    // (null: the main window) the table of frameResource when that resource has one.
    virtual void ResetAll(CFrameWnd* frame, UINT frameResource);

    // One table under "<path>ZIVKeyboard-<id>", value "Accelerators": 6 bytes an entry.
    static BOOL SaveAccelTable(LPCTSTR path, UINT id, HACCEL table);
    // A new table (the caller owns it) from the saved entries; FALSE when the key or value is missing, or
    // when the value holds no whole entry. Entries of non-permitted commands, and with a ribbon bar those of
    // commands its current mode hides, keep their key with command 0.
    static BOOL LoadAccelTable(LPCTSTR path, UINT id, HACCEL& table, CWnd* ribbonBar = nullptr);
    // Installs a table in the template, and in every frame showing one of its documents that used the template's
    // old table; without a template, in the frame (null: the main window). Destroys the table it replaces when
    // this manager made it. FALSE when there is neither a template nor a frame.
    static BOOL SetAccelTable(CMultiDocTemplate* docTemplate, HACCEL table, CFrameWnd* frame = nullptr);
    static BOOL SetAccelTable(HACCEL table, CFrameWnd* frame = nullptr) { return SetAccelTable(nullptr, table, frame); }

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
