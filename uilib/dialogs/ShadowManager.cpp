#include "uilib/dialogs/ShadowManager.h"

CLxShadowManager::CLxShadowManager(CWnd* owner, BOOL resizable)
    : m_owner(owner)
    , m_resizable(resizable)
{
}

BOOL CLxShadowManager::Create(CSize sideSize, int, int, double, double)
{
    if (m_owner == nullptr || m_owner->GetSafeHwnd() == nullptr)
        return FALSE;
    m_sideSize = sideSize;
    m_created = TRUE;
    Reposition();
    return TRUE;
}

void CLxShadowManager::UpdateShadow()
{
    ++m_updates;
}

void CLxShadowManager::Show(BOOL active)
{
    m_shown = active;
    m_sidesShown = active && m_owner != nullptr && m_owner->IsWindowVisible();
}

void CLxShadowManager::ShowSides(BOOL show)
{
    m_sidesShown = show;
}

void CLxShadowManager::Reposition()
{
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
        m_owner->GetWindowRect(&m_ownerRect);
}
