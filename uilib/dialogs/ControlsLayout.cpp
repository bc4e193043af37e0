#include "uilib/dialogs/ControlsLayout.h"

IMPLEMENT_DYNAMIC(CLxControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CLxStaticLayout, CLxControlsLayout)

BOOL CLxControlsLayout::Create(CWnd* host)
{
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return FALSE;
    m_host = host;
    return TRUE;
}
