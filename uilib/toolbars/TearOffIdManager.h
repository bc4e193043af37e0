// TearOffIdManager: hands out the control ids of torn-off sub-menus and carries them in menu item texts.
#pragma once
#include "framework/FrameworkCore.h"

#include <vector>

class TearOffIdManager
{
public:
    // The range is inclusive; a first or last id of 0 (or a last below the first) means no range.
    TearOffIdManager(UINT firstId, UINT lastId);
    virtual ~TearOffIdManager();
    TearOffIdManager(const TearOffIdManager&) = delete;
    TearOffIdManager& operator=(const TearOffIdManager&) = delete;

    // Makes the process's manager unless one exists; the one in use.
    static TearOffIdManager* Create(UINT firstId, UINT lastId);

    void SetupTearOffMenus(HMENU menu);
    UINT GetFreeTearOffId();
    void AddUse(UINT id, BOOL add);
    void ReleaseMenuIds(HMENU menu);
    int GetUseCount(UINT id) const;

    static UINT ParseIdFromText(CString& text);
    static void EncodeIdInText(UINT id, CString& text);

    static TearOffIdManager* Instance;

private:
    BOOL InRange(UINT id) const { return !m_useCounts.empty() && id >= m_firstId && id <= m_lastId; }
    static CString MenuText(HMENU menu, int position);

    UINT m_firstId = 0;
    UINT m_lastId = 0;
    std::vector<int> m_useCounts;
};
