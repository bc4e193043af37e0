// CDockState: the bar layout's records in the application's profile.
#include "framework/DockState.h"
#include "framework/App.h"

IMPLEMENT_DYNAMIC(CDockState, CObject)

namespace {

constexpr LPCTSTR kBarCount = L"BarCount";
constexpr LPCTSTR kScreenWidth = L"ScreenWidth";
constexpr LPCTSTR kScreenHeight = L"ScreenHeight";
constexpr LPCTSTR kBarId = L"Id";
constexpr LPCTSTR kBarVisible = L"Visible";
// A frame has at most one bar per control-bar window id (0xE800 to 0xE8FF).
constexpr int kMaxBars = 256;
// Stands for a missing value: no count, size or id written here has it.
constexpr int kMissing = -1;

CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString strSection;
    strSection.Format(L"%s\\Bar%d", lpszProfileName, nIndex);
    return strSection;
}

int ReadInt(CWinApp& app, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return static_cast<int>(app.GetProfileInt(lpszSection, lpszEntry, kMissing));
}

} // namespace

void CDockState::Clear()
{
    m_arrBarInfo.RemoveAll();
    m_sizeScreen = CSize(0, 0);
}

BOOL CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return FALSE;
    const int nCount = ReadInt(*pApp, lpszProfileName, kBarCount);
    const int cx = ReadInt(*pApp, lpszProfileName, kScreenWidth);
    const int cy = ReadInt(*pApp, lpszProfileName, kScreenHeight);
    if (nCount < 0 || nCount > kMaxBars || cx <= 0 || cy <= 0)
        return FALSE;
    for (int i = 0; i < nCount; i++) {
        const CString strSection = BarSection(lpszProfileName, i);
        CControlBarInfo info;
        const int nId = ReadInt(*pApp, strSection, kBarId);
        const int nVisible = ReadInt(*pApp, strSection, kBarVisible);
        if (nId <= 0 || nVisible == kMissing) {
            // A half-read layout is no layout.
            Clear();
            return FALSE;
        }
        info.m_nBarID = static_cast<UINT>(nId);
        info.m_bVisible = nVisible != 0;
        m_arrBarInfo.Add(info);
    }
    m_sizeScreen = CSize(cx, cy);
    return TRUE;
}

BOOL CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return FALSE;
    // The bars go first, so that a count is only written over records that are there.
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
        const CString strSection = BarSection(lpszProfileName, static_cast<int>(i));
        const CControlBarInfo& info = m_arrBarInfo[i];
        if (!pApp->WriteProfileInt(strSection, kBarId, static_cast<int>(info.m_nBarID)) ||
            !pApp->WriteProfileInt(strSection, kBarVisible, info.m_bVisible ? 1 : 0))
            return FALSE;
    }
    return pApp->WriteProfileInt(lpszProfileName, kScreenWidth, m_sizeScreen.cx) &&
           pApp->WriteProfileInt(lpszProfileName, kScreenHeight, m_sizeScreen.cy) &&
           pApp->WriteProfileInt(lpszProfileName, kBarCount, static_cast<int>(m_arrBarInfo.GetSize()));
}
