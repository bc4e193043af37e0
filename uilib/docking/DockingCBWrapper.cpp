// CLxDockingCBWrapper and CLxOutlookBarDockingPane: the wrapped window, its size and the saved caption.
#include "framework/Pch.h"
#include "uilib/docking/DockingCBWrapper.h"

#include "uilib/foundation/Registry.h"

IMPLEMENT_SERIAL(CLxDockingCBWrapper, CLxDockingControlBar, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CLxOutlookBarDockingPane, CLxDockingCBWrapper, VERSIONABLE_SCHEMA | 2)

CString CLxDockingCBWrapper::registrySection = L"ZIVControlBars";

BEGIN_MESSAGE_MAP(CLxDockingCBWrapper, CLxDockingControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CLxDockingCBWrapper::CLxDockingCBWrapper() = default;

BOOL CLxDockingCBWrapper::SetWrappedWindow(CWnd* window)
{
    if (window == nullptr)
        return FALSE;
    window->SetParent(this);
    wrappedWindow = window;
    auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, window);
    if (bar == nullptr) {
        SetEnabledAlignment(defaultAlignment);
        return TRUE;
    }
    SetEnabledAlignment(bar->GetEnabledAlignment());
    SetRecordedVisibility(bar->GetRecordedVisibility());
    SetStateLoaded(bar->IsStateLoaded());
    if (auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, window))
        m_loadedDockedRect = controlBar->GetLoadedDockedRect();
    return TRUE;
}

CString CLxDockingCBWrapper::StateKey(LPCTSTR profile, int index, UINT secondIndex) const
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : -1;
    return GetRegistryStateKey(registrySection, profile, L"DIRUDockingCBWrapper", index, secondIndex);
}

BOOL CLxDockingCBWrapper::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        if (registry.CreateKey(StateKey(profile, index, secondIndex))) {
            CString name;
            if (m_hWnd != nullptr)
                GetWindowText(name);
            registry.WriteString(L"BarName", name);
        }
    }
    return CLxDockingControlBar::SaveState(profile, index, secondIndex);
}

BOOL CLxDockingCBWrapper::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    {
        // Opened read-only: write access is not needed to read, and a key the user may only read still loads.
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(StateKey(profile, index, secondIndex)))
            return FALSE;
        CString name;
        if (registry.ReadString(L"BarName", name) && !name.IsEmpty() && m_hWnd != nullptr)
            SetWindowText(name);
    }
    return CLxDockingControlBar::LoadState(profile, index, secondIndex);
}

// A tab window asks only the tab's window before tearing it off, and the outlook bar wraps its pages: passed on,
// a page refuses to leave while the cursor is still over the window that holds its tab, and notes the bar it
// leaves.
BOOL CLxDockingCBWrapper::OnAfterMiniFrameNotify(const CRect& rect, int method)
{
    if (!CLxDockingControlBar::OnAfterMiniFrameNotify(rect, method))
        return FALSE;
    auto* wrapped = DYNAMIC_DOWNCAST(CLxControlBar, wrappedWindow);
    return wrapped == nullptr || wrapped->GetSafeHwnd() == nullptr || wrapped->OnAfterMiniFrameNotify(rect, method);
}

void CLxDockingCBWrapper::OnSize(UINT type, int cx, int cy)
{
    CLxDockingControlBar::OnSize(type, cx, cy);
    if (wrappedWindow != nullptr && wrappedWindow->GetSafeHwnd() != nullptr)
        wrappedWindow->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxDockingCBWrapper::PostNcDestroy()
{
    CLxDockingControlBar::PostNcDestroy();
    if (deleteWithWindow)
        delete this;
}

CLxOutlookBarDockingPane::CLxOutlookBarDockingPane()
{
    deleteWithWindow = TRUE;
    if (CRuntimeClass* outlook = CRuntimeClass::FromName("CLxOutlookBar"))
        m_tabbedControlBarClass = outlook;
}
