// CCmdUsageCount: how often each command ran from tool bars and menus, for shortened menus.
#pragma once
#include "framework/FrameworkCore.h"

class CCmdUsageCount : public CObject
{
public:
    CCmdUsageCount();
    ~CCmdUsageCount() override;
    CCmdUsageCount(const CCmdUsageCount&) = delete;
    CCmdUsageCount& operator=(const CCmdUsageCount&) = delete;

    // Counts one use, except in customisation mode and for basic, reserved, 0 and -1 commands.
    void AddCmd(UINT command);
    void Reset();
    UINT GetCount(UINT command) const;
    // More than the minimum share (5 percent) of all counted uses.
    BOOL IsFrequentlyUsedCmd(UINT command) const;
    BOOL HasEnoughInformation() const { return m_total >= MinimumTotal; }
    UINT GetTotal() const { return m_total; }

    void Serialize(CArchive& ar) override;

    static CCmdUsageCount Instance;
    static const UINT MinimumShare = 5;
    static const UINT MinimumTotal = 0;

private:
    CMap<UINT, UINT, UINT, UINT> m_counts;
    UINT m_total = 0;
};
