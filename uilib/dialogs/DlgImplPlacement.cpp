/*
 * Saves a window's position and show state under HKEY_CURRENT_USER and puts them back later.
 * Saving and loading both start in PlacementTarget, which decides whether the host takes part,
 * builds the key and fetches the current placement. Rectangles become screen coordinates before
 * they are stored or compared, and workspace coordinates again just before SetWindowPlacement.
 * m_placementRestored links the two halves: an applied load sets it and blocks further loads until
 * a save clears it.
 */
#include "uilib/dialogs/DlgImpl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"

namespace {

const wchar_t kWindowRect[] = L"WindowRect";
const wchar_t kFlags[] = L"Flags";
const wchar_t kShowCmd[] = L"ShowCmd";

// The record stores four 32-bit signed little-endian integers.
void PutRect(BYTE* out, const RECT& rect)
{
    // Going through DWORD makes the shift well defined for negative edges: a left of -8 becomes
    // 0xFFFFFFF8 and is stored as F8 FF FF FF.
    const LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            out[i * 4 + b] = static_cast<BYTE>((static_cast<DWORD>(values[i]) >> (8 * b)) & 0xFF);
}

RECT GetRect(const BYTE* in)
{
    LONG values[4] = {};
    for (int i = 0; i < 4; ++i) {
        DWORD v = 0;
        for (int b = 0; b < 4; ++b)
            v |= static_cast<DWORD>(in[i * 4 + b]) << (8 * b);
        values[i] = static_cast<LONG>(v);
    }
    return RECT{values[0], values[1], values[2], values[3]};
}

BOOL IsChildWindow(const CWnd& wnd)
{
    return (wnd.GetStyle() & WS_CHILD) != 0;
}

CRect SystemWorkArea()
{
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Window placements hold workspace coordinates (screen coordinates for tool windows); the registry record
// and the moves below use screen coordinates. This is the offset between the two.
CPoint WorkspaceOrigin(const CWnd& wnd)
{
    if ((wnd.GetExStyle() & WS_EX_TOOLWINDOW) != 0)
        return CPoint(0, 0);
    // With a 40-pixel taskbar along the top this is (0, 40): a normal position with top 100 lies
    // at screen top 140.
    return SystemWorkArea().TopLeft();
}

} // namespace

void CLxDlgImpl::EnablePlacementSaving(BOOL enable, LPCTSTR key)
{
    m_savePlacement = enable;
    m_placementKey = key != nullptr ? key : L"";
}

// An explicit key from EnablePlacementSaving is used as it is, without the section path. Otherwise
// a dialog is named by its template and another window by its runtime class; template 130 with no
// workspace gives DIRUDialog-130.
BOOL CLxDlgImpl::GetPlacementKey(LPCTSTR sectionPath, CString& key) const
{
    if (!m_placementKey.IsEmpty()) {
        key = m_placementKey;
        return TRUE;
    }
    CString name;
    if (const CLxDialog* dialog = dynamic_cast<const CLxDialog*>(&m_host)) {
        if (dialog->m_lpszTemplateName == nullptr)
            return FALSE;
        if (IS_INTRESOURCE(dialog->m_lpszTemplateName))
            name.Format(L"%d", static_cast<int>(reinterpret_cast<UINT_PTR>(dialog->m_lpszTemplateName)));
        else
            name = dialog->m_lpszTemplateName;
    } else {
        CRuntimeClass* runtimeClass = m_host.GetRuntimeClass();
        name = runtimeClass != nullptr && runtimeClass->m_lpszClassName != nullptr
            ? CString(runtimeClass->m_lpszClassName)
            : CString();
        // Unrelated windows share these base class names and would overwrite each other's record,
        // so such a host needs an explicit key.
        if (name.IsEmpty() || name == L"CLxDialog" || name == L"CLxPropertySheet")
            return FALSE;
    }
    CString prefix;
    if (CLxWorkspace* workspace = GetWorkspace())
        prefix = GetRegistryPath(workspace->sectionName, sectionPath);
    key.Format(L"%sDIRUDialog-%s", prefix.GetString(), name.GetString());
    return TRUE;
}

// The record's key and the host's current placement; FALSE when the host keeps no placement record.
BOOL CLxDlgImpl::PlacementTarget(LPCTSTR sectionPath, CString& key, WINDOWPLACEMENT& placement) const
{
    if (!m_savePlacement || m_host.GetSafeHwnd() == nullptr || IsChildWindow(m_host))
        return FALSE;
    if (!GetPlacementKey(sectionPath, key))
        return FALSE;
    placement.length = sizeof(placement);
    return m_host.GetWindowPlacement(&placement);
}

BOOL CLxDlgImpl::SavePlacement(LPCTSTR sectionPath)
{
    CString key;
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (!PlacementTarget(sectionPath, key, placement))
        return FALSE;
    CLxRegistry registry;
    registry.Init(HKEY_CURRENT_USER, FALSE);
    if (!registry.CreateKey(key))
        return FALSE;
    m_placementRestored = FALSE;
    CRect rect = placement.rcNormalPosition;
    rect.OffsetRect(WorkspaceOrigin(m_host));
    CLxWorkspace* workspace = GetWorkspace();
    // For a snapped window the normal position is where it would go on restore, not where it is;
    // storeWindowRect selects the real rectangle. Maximized and minimized windows keep the normal
    // position, as their real rectangle is no size to restore.
    if (workspace != nullptr && !m_host.IsZoomed() && !m_host.IsIconic() && workspace->storeWindowRect)
        m_host.GetWindowRect(&rect);
    BYTE bytes[16];
    PutRect(bytes, rect);
    BOOL ok = registry.WriteBinary(kWindowRect, bytes, sizeof(bytes));
    // The write stands before the && so that it runs even after an earlier one failed.
    ok = registry.WriteDword(kFlags, placement.flags) && ok;
    ok = registry.WriteDword(kShowCmd, placement.showCmd) && ok;
    return ok;
}

BOOL CLxDlgImpl::ReadPlacement(const CString& key, WINDOWPLACEMENT& placement)
{
    CLxRegistry registry;
    registry.Init(HKEY_CURRENT_USER, TRUE);
    if (!registry.OpenKey(key))
        return FALSE;
    BYTE* data = nullptr;
    UINT size = 0;
    // GetRect reads 16 bytes without a length check, so a record of another size is refused here.
    const BOOL haveRect = registry.ReadBinary(kWindowRect, data, size) && data != nullptr && size == 16;
    const RECT stored = haveRect ? GetRect(data) : RECT{};
    delete[] data;
    DWORD flags = 0;
    DWORD showCmd = SW_SHOWNORMAL;
    if (!haveRect || !registry.ReadInt(kFlags, flags) || !registry.ReadInt(kShowCmd, showCmd))
        return FALSE;
    CRect work;
    MONITORINFO monitor = {sizeof(monitor)};
    HMONITOR handle = ::MonitorFromPoint(CPoint(stored.left, stored.top), MONITOR_DEFAULTTONEAREST);
    if (handle != nullptr && ::GetMonitorInfoW(handle, &monitor))
        work = monitor.rcWork;
    else
        work = SystemWorkArea();
    CRect common;
    // A rectangle that misses the work area, say left 2500 on a monitor ending at 1920, would open
    // out of sight; the caller's position then stays and just the show state comes from the
    // record.
    if (common.IntersectRect(&stored, &work))
        placement.rcNormalPosition = stored;
    placement.showCmd = showCmd;
    return TRUE;
}

// Returns TRUE once a record has been read; whether it was applied is kept in m_placementRestored.
BOOL CLxDlgImpl::LoadPlacement(LPCTSTR sectionPath)
{
    if (m_placementRestored)
        return FALSE;
    CString key;
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (!PlacementTarget(sectionPath, key, placement))
        return FALSE;
    // From here on the normal position is in screen coordinates, like the stored one.
    CRect normal = placement.rcNormalPosition;
    normal.OffsetRect(WorkspaceOrigin(m_host));
    placement.rcNormalPosition = normal;
    if (!ReadPlacement(key, placement))
        return FALSE;
    BOOL applied = FALSE;
    // A CLxDialog goes through the virtual ApplyWindowPlacement so that a derived dialog can step
    // in; a host that the sheet service does not take falls through to SetPlacement.
    if (auto* dialog = dynamic_cast<CLxDialog*>(&m_host))
        m_placementRestored = dialog->ApplyWindowPlacement(placement);
    else if (LxSheetServices().ApplyPropertySheetPlacement(&m_host, placement, &applied))
        m_placementRestored = applied;
    else
        m_placementRestored = SetPlacement(placement);
    return TRUE;
}

BOOL CLxDlgImpl::SetPlacement(WINDOWPLACEMENT& placement)
{
    if (m_placementRestored)
        return TRUE;
    if (m_host.GetSafeHwnd() == nullptr)
        return FALSE;
    if (placement.showCmd == SW_SHOWNORMAL) {
        const CRect rect = placement.rcNormalPosition;
        UINT flags = SWP_NOZORDER;
        // Without a layout the controls would not follow a new size, so the window just moves.
        if (m_layout == nullptr)
            flags |= SWP_NOSIZE;
        m_host.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    } else {
        // A copy is converted so that the caller's structure stays in screen coordinates.
        WINDOWPLACEMENT workspace = placement;
        CRect normal = placement.rcNormalPosition;
        normal.OffsetRect(-WorkspaceOrigin(m_host));
        workspace.rcNormalPosition = normal;
        m_host.SetWindowPlacement(&workspace);
    }
    return TRUE;
}
