// CCmdUsageCount: counting, the frequency test and the archive record.
#include "framework/Pch.h"
#include "uilib/toolbars/CmdUsageCount.h"

#include "uilib/toolbars/ToolBar.h"

// Counts command runs and keeps their sum in m_total, against which IsFrequentlyUsedCmd measures a
// command's share; Serialize stores both, so they have to change together.
CCmdUsageCount CCmdUsageCount::Instance;

// The 10 is the map's allocation block, not a limit on the number of commands.
CCmdUsageCount::CCmdUsageCount() : m_counts(10) {}

CCmdUsageCount::~CCmdUsageCount() = default;

void CCmdUsageCount::AddCmd(UINT command)
{
    if (CLxToolBar::CustomizeModeActive || command == 0 || command == (UINT)-1)
        return;
    if (CLxToolBar::BasicCommands.Find(command) != nullptr || CLxToolBar::IsReservedCommand(command))
        return;
    // Stays 0 when the lookup finds nothing, so a first use is stored as 1.
    UINT count = 0;
    m_counts.Lookup(command, count);
    m_counts.SetAt(command, count + 1);
    ++m_total;
}

void CCmdUsageCount::Reset()
{
    m_counts.RemoveAll();
    m_total = 0;
}

UINT CCmdUsageCount::GetCount(UINT command) const
{
    UINT count = 0;
    m_counts.Lookup(command, count);
    return count;
}

BOOL CCmdUsageCount::IsFrequentlyUsedCmd(UINT command) const
{
    if (m_total == 0)
        return FALSE;
    const UINT count = GetCount(command);
    // Widened to 64 bits so that the product cannot overflow. The division drops the fraction: 11
    // of 200 gives 5 and fails the test against 5, 12 of 200 gives 6 and passes.
    const UINT share = static_cast<UINT>(static_cast<unsigned long long>(count) * 100 / m_total);
    if (MinimumShare == 0)
        return count > 0;
    return share > MinimumShare;
}

void CCmdUsageCount::Serialize(CArchive& ar)
{
    // The record is the total, the number of pairs, then the pairs as DWORDs; loading must read in
    // the same order.
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_total);
        ar.WriteCount(static_cast<DWORD_PTR>(m_counts.GetCount()));
        for (POSITION pos = m_counts.GetStartPosition(); pos != nullptr;) {
            UINT command = 0;
            UINT count = 0;
            m_counts.GetNextAssoc(pos, command, count);
            ar << static_cast<DWORD>(command) << static_cast<DWORD>(count);
        }
        return;
    }
    DWORD total = 0;
    ar >> total;
    const DWORD_PTR pairs = ar.ReadCount();
    for (DWORD_PTR i = 0; i < pairs; ++i) {
        DWORD command = 0;
        DWORD count = 0;
        ar >> command >> count;
        m_counts.SetAt(command, count);
    }
    m_total = total;
}
