// CMenu and its handle map.
#include "framework/Menu.h"
#include "framework/HandleMap.h"
#include "framework/Wnd.h"

// Ties wrapper objects to system menu handles through one typed handle map and passes menu
// operations on to Windows. Creating and loading both end in Attach, while destruction first goes
// through Detach, so the map and the system agree on which handles are live.
IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

using MenuMap = CTypedHandleMap<CMenu, HMENU, &CMenu::m_hMenu>;

} // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu::operator HMENU() const
{
    return GetSafeHmenu();
}

HMENU CMenu::GetSafeHmenu() const
{
    return AfxIsNullObject(this) ? nullptr : m_hMenu;
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) { return MenuMap::FromHandle(hMenu); }
void PASCAL CMenu::DeleteTempMap() { MenuMap::DeleteTemp(); }
HMENU CMenu::Detach() { return MenuMap::Detach(this); }
BOOL CMenu::Attach(HMENU hMenu) { return MenuMap::Attach(this, hMenu, &CMenu::DestroyMenu); }

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenu(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return Attach(::LoadMenuIndirect(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs before the system call, so the map has let go of the handle by the time Windows
    // may reuse its value. Submenus still attached to the menu die with it.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    // With MF_BITMAP the text argument carries the bitmap handle. The menu doesn't own the bitmap,
    // so it must outlive the item.
    return ::AppendMenu(m_hMenu, nFlags | MF_BITMAP, nIDNewItem,
                        reinterpret_cast<LPCTSTR>(static_cast<HBITMAP>(pBmp->GetSafeHandle())));
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, static_cast<HBITMAP>(pBmpUnchecked->GetSafeHandle()),
                                static_cast<HBITMAP>(pBmpChecked->GetSafeHandle()));
}

BOOL CMenu::HiliteMenuItem(CWnd* pWnd, UINT nIDHiliteItem, UINT nHilite)
{
    return ::HiliteMenuItem(pWnd->GetSafeHwnd(), m_hMenu, nIDHiliteItem, nHilite);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // A null buffer asks only for the length, without the terminator: "Open" gives 4, so 5
    // characters are reserved below.
    int nLength = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0) {
        // A missing item and one without text end alike: empty string, 0.
        rString.Empty();
        return 0;
    }
    ::GetMenuString(m_hMenu, nIDItem, rString.GetBuffer(nLength + 1), nLength + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // The parent menu still owns the submenu, and a temporary wrapper must not be kept past idle.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // With TPM_RETURNCMD in nFlags the result is the chosen command id, 0 when nothing was chosen.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
