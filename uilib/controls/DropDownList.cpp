/*
 * Keeps the lines of a drop-down list in a Win32 menu and drives the popup window that shows them.
 * AddString fills the menu first, Track then asks the toolbar services for the popup, and from
 * there highlight and keys go through the popup pointer, which is null while the list is closed.
 * Keys enter at HandleKey, which passes them to the popup, to the owner window or to the
 * typed-prefix search. When the popup is destroyed the list deletes itself, so it must live on the
 * heap and must not be touched afterwards.
 */
#include "uilib/controls/DropDownList.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/foundation/GlobalUtils.h"

namespace {

constexpr long kSearchPause = 1000; // milliseconds between typed characters that still extend the prefix

} // namespace

IMPLEMENT_DYNAMIC(CLxDropDownList, CObject)

CLxDropDownList::CLxDropDownList(CWnd* owner) : ownerWindow(owner)
{
    itemMenu.CreatePopupMenu();
}

CLxDropDownList::~CLxDropDownList()
{
    itemMenu.DestroyMenu();
}

// The id comes from the count before the append: the first line gets -200, the second -201.
// Casting to UINT first keeps the upper half of a 64-bit id zero instead of sign-extending it.
// Null text adds an empty line.
void CLxDropDownList::AddString(LPCTSTR text)
{
    itemMenu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(static_cast<UINT>(CommandOf(GetCount()))),
                        text != nullptr ? text : L"");
}

int CLxDropDownList::GetCount() const
{
    return itemMenu.GetSafeHmenu() != nullptr ? ::GetMenuItemCount(itemMenu.GetSafeHmenu()) : 0;
}

void CLxDropDownList::GetText(int index, CString& text) const
{
    CString found;
    if (popup != nullptr && popup->GetItemText(index, found))
        text = found;
}

// While the list is open the popup's answer overwrites the remembered item, including -1 when
// nothing is highlighted.
int CLxDropDownList::GetCurSel()
{
    if (popup != nullptr)
        rememberedSelection = popup->GetHighlightedItem();
    return rememberedSelection;
}

void CLxDropDownList::SetCurSel(int index)
{
    if (index < 0)
        return;
    if (popup != nullptr)
        popup->SelectItem(index);
    else
        // A list not open yet keeps the item for its opening: callers such as a ribbon edit's list set their
        // current item before they open it, and Enter in the open list chooses it.
        rememberedSelection = index;
}

BOOL CLxDropDownList::Track(int x, int y, CWnd* owner)
{
    popup = LxToolbarControlServices().OpenDropDownList(this, CPoint(x, y), owner);
    return popup != nullptr;
}

HWND CLxDropDownList::GetSafeHwnd() const
{
    return popup != nullptr ? popup->GetWindow()->GetSafeHwnd() : nullptr;
}

BOOL CLxDropDownList::DestroyWindow()
{
    return popup != nullptr && popup->GetWindow()->DestroyWindow();
}

// Nothing may use a member after the delete. DestroyWindow can end up here, which is why it only
// returns the result of its call.
void CLxDropDownList::OnPopupDestroyed()
{
    popup = nullptr;
    delete this;
}

// With no owner, the list counts as focused when no window of this thread has the focus.
BOOL CLxDropDownList::HasFocusInside() const
{
    const HWND focus = ::GetFocus();
    if (ownerWindow == nullptr)
        return focus == nullptr;
    return ownerWindow->GetSafeHwnd() == focus;
}

// Reads the menu, not the popup, so it also works on a closed list. Passing -1 starts at item 0.
int CLxDropDownList::FindPrefix(int after, const CString& prefix) const
{
    CString wanted = prefix;
    wanted.MakeUpper();
    for (int i = after + 1; i < GetCount(); ++i) {
        CString text;
        itemMenu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        text.MakeUpper();
        if (text.Find(wanted) == 0)
            return i;
    }
    return -1;
}

BOOL CLxDropDownList::MenuKey(UINT key, UINT repeat, UINT flags)
{
    if (popup == nullptr)
        return FALSE;
    popup->OnMenuKey(key, repeat, flags);
    return TRUE;
}

// Navigation keys go straight to the popup. Other keys go to the owner window if it exists, so
// typing continues there, and the prefix search runs only without one.
BOOL CLxDropDownList::HandleKey(UINT key, UINT repeat, UINT flags)
{
    switch (key) {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_DELETE: return MenuKey(key, repeat, flags);
    default:
        break;
    }
    if (ownerWindow != nullptr && ownerWindow->GetSafeHwnd() != nullptr) {
        // Rebuilds the key message's lParam with the repeat count low and the flags high: repeat 1
        // and flags 0x1E give 0x001E0001.
        ownerWindow->SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>(flags) << 16 | repeat);
        return TRUE;
    }
    return SearchTyped(key) || MenuKey(key, repeat, flags);
}

BOOL CLxDropDownList::SearchTyped(UINT key)
{
    BYTE keyboard[256] = {};
    ::GetKeyboardState(keyboard);
    WCHAR typed[3] = {};
    const int count = ::ToUnicodeEx(key, ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC), keyboard, typed, 2, 0,
                                    ::GetKeyboardLayout(0));
    // Zero means the key yields no character, a negative count means a dead key; neither can
    // extend the prefix.
    if (count <= 0)
        return FALSE;
    const int current = GetCurSel();
    const long now = LxClockMilliseconds();
    const BOOL restart = now - lastKeyTime > kSearchPause;
    if (restart)
        typedPrefix.Empty();
    typedPrefix += CString(typed, count);
    lastKeyTime = now;
    // After a pause the search begins below the current item, so with Apple, Avocado, Banana and
    // Apple current, "a" moves to Avocado. A prefix still being extended searches from the top.
    int found = restart ? FindPrefix(current, typedPrefix) : -1;
    if (found < 0)
        found = FindPrefix(-1, typedPrefix);
    // Repeating a letter steps through its matches: "aa" finds nothing, so it shrinks to "a" and
    // the search goes on from Avocado, wrapping round to Apple.
    if (found < 0 && typedPrefix.GetLength() == 2 && typedPrefix[0] == typedPrefix[1]) {
        typedPrefix = typedPrefix.Left(1);
        found = FindPrefix(current, typedPrefix);
        if (found < 0)
            found = FindPrefix(-1, typedPrefix);
    }
    // FALSE makes HandleKey offer the key to the popup menu.
    if (found < 0 || found == current)
        return FALSE;
    SetCurSel(found);
    return TRUE;
}

CSize CLxDropDownList::GetItemSize(CDC*, int, CSize textSize)
{
    return CSize(textSize.cx + ::GetSystemMetrics(SM_CXVSCROLL), textSize.cy);
}

int CLxDropDownList::OnDrawItem(CDC* dc, CRect rect, int, const CString& text, BOOL)
{
    const int inset = 2 * g_globalUtils.ScaleByDPI(3);
    // DeflateRect takes the inset off both sides: a scaled value of 3 gives 6 pixels left and 6
    // right.
    rect.DeflateRect(inset, 0);
    return dc->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
