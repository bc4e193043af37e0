// CDockState: a frame's framework control-bar layout as kept in the application's profile.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/Collections.h"

// One bar of the layout: its window id and whether it was shown.
struct CControlBarInfo {
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
};

class CDockState : public CObject {
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState() = default;
    ~CDockState() override = default;

    // Reads the layout saved under the profile section; FALSE (and an empty state) when it is missing or unreadable.
    BOOL LoadState(LPCTSTR lpszProfileName);
    // Writes the layout under the profile section; FALSE when there is no application or a write fails.
    BOOL SaveState(LPCTSTR lpszProfileName);
    void Clear();
    // The screen size the layout was taken at.
    CSize GetScreenSize() const { return m_sizeScreen; }

    CArray<CControlBarInfo> m_arrBarInfo;
    CSize m_sizeScreen;
};
