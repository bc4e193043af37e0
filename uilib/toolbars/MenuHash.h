// CLxMenuHash: the button lists of the menus the user interface has shown, one temporary file per menu handle.
#pragma once
#include "framework/FrameworkCore.h"

class CLxToolBar;

class CLxMenuHash
{
public:
    CLxMenuHash();
    virtual ~CLxMenuHash();
    CLxMenuHash(const CLxMenuHash&) = delete;
    CLxMenuHash& operator=(const CLxMenuHash&) = delete;

    // Stores what the bar's Serialize writes under the menu; FALSE (and no record) when the bar is empty or writing
    // fails.
    BOOL SaveMenuBar(HMENU menu, CLxToolBar* bar);
    // Reads the stored record back through the bar's Serialize; FALSE, the bar untouched, when there is none or it
    // is damaged.
    BOOL LoadMenuBar(HMENU menu, CLxToolBar* bar);
    // Drops the menu's record and deletes its file; FALSE when there was none.
    BOOL RemoveMenu(HMENU menu);
    BOOL HasMenu(HMENU menu) const;
    // The file handle of a record (tests read it), or null.
    HANDLE GetFileHandle(HMENU menu) const;

    static CLxMenuHash Instance;
    // Set while the hash writes or reads: button records then always use their newest layout.
    static BOOL isActive;

private:
    CMap<HMENU, HMENU, HANDLE, HANDLE> m_files{10};
};
