#include "uilib/controls/DropDownList.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"

#include <algorithm>

namespace {

constexpr long kSearchPause = 1000; // milliseconds between typed characters that still extend the prefix

using lxctl::Look;

} // namespace

IMPLEMENT_DYNAMIC(CLxDropDownList, CWnd)

BEGIN_MESSAGE_MAP(CLxDropDownList, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CLxDropDownList::CLxDropDownList(CWnd* owner) : ownerWindow(owner) {}

CLxDropDownList::~CLxDropDownList() = default;

void CLxDropDownList::PostNcDestroy()
{
    delete this;
}

void CLxDropDownList::AddString(LPCTSTR text)
{
    items.Add(text != nullptr ? text : L"");
}

int CLxDropDownList::GetCount() const
{
    return static_cast<int>(items.GetSize());
}

void CLxDropDownList::GetText(int index, CString& text) const
{
    if (GetSafeHwnd() != nullptr && index >= 0 && index < GetCount())
        text = items[index];
}

int CLxDropDownList::GetCurSel()
{
    if (GetSafeHwnd() != nullptr)
        rememberedSelection = highlighted;
    return rememberedSelection;
}

int CLxDropDownList::ItemHeight() const
{
    return std::max(g_globalUiData.textHeight, 8) + g_globalUtils.ScaleByDPI(4);
}

int CLxDropDownList::VisibleRows() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect client;
    GetClientRect(client);
    return std::max(1, client.Height() / ItemHeight());
}

void CLxDropDownList::ScrollTo(int row)
{
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS};
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    const int last = std::max(0, GetCount() - VisibleRows());
    row = std::max(0, std::min(row, last));
    if (row != topRow) {
        topRow = row;
        SetScrollPos(SB_VERT, row, TRUE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxDropDownList::SetCurSel(int index)
{
    if (index < 0)
        return;
    highlighted = index;
    rememberedSelection = index;
    if (GetSafeHwnd() != nullptr)
        ScrollTo(index);
}

void CLxDropDownList::MoveHighlight(int index)
{
    index = std::max(0, std::min(index, GetCount() - 1));
    if (index == highlighted)
        return;
    highlighted = index;
    rememberedSelection = index;
    OnChangeHotItem(index);
    if (index < topRow)
        ScrollTo(index);
    else if (index >= topRow + VisibleRows())
        ScrollTo(index - VisibleRows() + 1);
    else
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLxDropDownList::Track(int x, int y, CWnd* owner)
{
    if (owner != nullptr)
        ownerWindow = owner;
    CClientDC screen(nullptr);
    ObjectSelector fontSelection(screen.GetSafeHdc(), g_globalUiData.regularFont.GetSafeHandle());
    int width = minWidth;
    for (int i = 0; i < GetCount(); ++i)
        width = std::max(width, static_cast<int>(GetItemSize(&screen, i).cx));
    if (ownerWindow != nullptr && ownerWindow->GetSafeHwnd() != nullptr) {
        CRect ownerRect;
        ownerWindow->GetWindowRect(ownerRect);
        width = std::max(width, ownerRect.Width());
    }
    int height = ItemHeight() * std::max(1, GetCount()) + 2;
    if (maxHeight > 0)
        height = std::min(height, maxHeight);
    const DWORD style = WS_POPUP | WS_BORDER | (height < ItemHeight() * GetCount() + 2 ? WS_VSCROLL : 0);
    const CString className = g_globalUiData.RegisterWindowClass(L"LxDropDownList");
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, className, L"", style, x, y, width, height,
                  ownerWindow != nullptr ? ownerWindow->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, GetCount() - 1),
                       static_cast<UINT>(VisibleRows()), 0, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetCurSel(rememberedSelection);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

int CLxDropDownList::FindPrefix(int after, const CString& prefix) const
{
    CString wanted = prefix;
    wanted.MakeUpper();
    for (int i = after + 1; i < GetCount(); ++i) {
        CString text = items[i];
        text.MakeUpper();
        if (text.Find(wanted) == 0)
            return i;
    }
    return -1;
}

void CLxDropDownList::Choose(int index)
{
    if (index >= 0 && index < GetCount()) {
        rememberedSelection = index;
        OnChooseItem(CommandOf(index));
    }
    DestroyWindow();
}

BOOL CLxDropDownList::HandleKey(UINT key, UINT repeat, UINT flags)
{
    switch (key) {
    case VK_UP:
        MoveHighlight(highlighted < 0 ? 0 : highlighted - 1);
        return TRUE;
    case VK_DOWN:
        MoveHighlight(highlighted + 1);
        return TRUE;
    case VK_PRIOR:
        MoveHighlight(highlighted - VisibleRows());
        return TRUE;
    case VK_NEXT:
        MoveHighlight(highlighted + VisibleRows());
        return TRUE;
    case VK_RETURN:
        Choose(highlighted);
        return TRUE;
    case VK_ESCAPE:
        DestroyWindow();
        return TRUE;
    case VK_BACK:
    case VK_DELETE:
        return FALSE;
    default:
        break;
    }
    if (ownerWindow != nullptr && ownerWindow->GetSafeHwnd() != nullptr) {
        ownerWindow->SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>(flags) << 16 | repeat);
        return TRUE;
    }
    return SearchTyped(key);
}

BOOL CLxDropDownList::SearchTyped(UINT key)
{
    BYTE keyboard[256] = {};
    ::GetKeyboardState(keyboard);
    WCHAR typed[3] = {};
    const int count = ::ToUnicodeEx(key, ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC), keyboard, typed, 2, 0,
                                    ::GetKeyboardLayout(0));
    if (count <= 0)
        return FALSE;
    const int current = GetCurSel();
    const long now = static_cast<long>(::clock() * 1000L / CLOCKS_PER_SEC);
    const BOOL restart = now - lastKeyTime > kSearchPause;
    if (restart)
        typedPrefix.Empty();
    typedPrefix += CString(typed, count);
    lastKeyTime = now;
    int found = restart ? FindPrefix(current, typedPrefix) : -1;
    if (found < 0)
        found = FindPrefix(-1, typedPrefix);
    if (found < 0 && typedPrefix.GetLength() == 2 && typedPrefix[0] == typedPrefix[1]) {
        typedPrefix = typedPrefix.Left(1);
        found = FindPrefix(current, typedPrefix);
        if (found < 0)
            found = FindPrefix(-1, typedPrefix);
    }
    if (found < 0 || found == current)
        return FALSE;
    SetCurSel(found);
    return TRUE;
}

CSize CLxDropDownList::GetItemSize(CDC* dc, int index)
{
    const CSize text = dc->GetTextExtent(items[index]);
    return CSize(text.cx + 4 * g_globalUtils.ScaleByDPI(3) + ::GetSystemMetrics(SM_CXVSCROLL), ItemHeight());
}

int CLxDropDownList::OnDrawItem(CDC* dc, int index, CRect rect, BOOL isHighlighted)
{
    const COLORREF color = Look()->FillComboListItem(dc, this, index, rect, FALSE, isHighlighted);
    rect.DeflateRect(2 * g_globalUtils.ScaleByDPI(3), 0);
    dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    return dc->DrawText(items[index], rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

BOOL CLxDropDownList::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxDropDownList::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillRect(client, &g_globalUiData.brWindow);
    ObjectSelector fontSelection(dc.GetSafeHdc(), g_globalUiData.regularFont.GetSafeHandle());
    const int height = ItemHeight();
    for (int i = topRow; i < GetCount(); ++i) {
        CRect row(client.left, (i - topRow) * height, client.right, (i - topRow + 1) * height);
        if (row.top >= client.bottom)
            break;
        OnDrawItem(&dc, i, row, i == highlighted);
    }
}

void CLxDropDownList::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!HandleKey(key, repeat, flags))
        Default();
}

void CLxDropDownList::OnMouseMove(UINT, CPoint point)
{
    const int index = topRow + point.y / ItemHeight();
    if (index < GetCount() && index != highlighted) {
        highlighted = index;
        rememberedSelection = index;
        OnChangeHotItem(index);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CLxDropDownList::OnLButtonUp(UINT, CPoint point)
{
    const int index = topRow + point.y / ItemHeight();
    if (index < GetCount())
        Choose(index);
}

int CLxDropDownList::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The owner keeps the focus and the activation while the list is clicked.
    return MA_NOACTIVATE;
}

void CLxDropDownList::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    int row = topRow;
    switch (code) {
    case SB_LINEUP: --row; break;
    case SB_LINEDOWN: ++row; break;
    case SB_PAGEUP: row -= VisibleRows(); break;
    case SB_PAGEDOWN: row += VisibleRows(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: row = static_cast<int>(pos); break;
    default: return;
    }
    ScrollTo(row);
}

BOOL CLxDropDownList::OnMouseWheel(UINT, short delta, CPoint)
{
    ScrollTo(topRow - delta / WHEEL_DELTA * 3);
    return TRUE;
}
