/*
 * Keeps a dialog's controls placed in proportion to their host window. Create stores the host,
 * AddAnchor turns a control's present rectangle into a base record (its place and size for a host
 * of zero size), and AdjustLayout adds the host's present share back and moves the controls in one
 * batch. The host must be bound before anchors are added. Recording and replaying both measure the
 * host through GetHostRect, so the minimum size in force when an anchor is added takes part in its
 * record.
 */
#include "uilib/dialogs/ControlsLayout.h"

#include "uilib/dialogs/DialogLinks.h"

IMPLEMENT_DYNAMIC(CLxControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CLxStaticLayout, CLxControlsLayout)

void CLxControlsLayout::GetHostRect(CRect& rect)
{
    rect.SetRectEmpty();
    if (m_host == nullptr || !::IsWindow(m_host->GetSafeHwnd()))
        return;
    m_host->GetClientRect(&rect);
    // Property pages leave out their sheet's header and navigation; dialog bars and form views lay out their
    // scrolled content.
    if (!LxSheetLayoutServices().AdjustLayoutHostRect(m_host, rect) &&
        !LxDockingLayoutServices().AdjustLayoutHostRect(m_host, rect))
        LxFrameLayoutServices().AdjustLayoutHostRect(m_host, rect);
    // The minimum stretches only right and bottom, so the adjusted left and top stay. With a
    // minimum width of 300, a host from 0 to 200 counts as 0 to 300, and controls stop following
    // the window below that width.
    rect.right = rect.left + std::max(rect.Width(), static_cast<int>(m_minSize.cx));
    rect.bottom = rect.top + std::max(rect.Height(), static_cast<int>(m_minSize.cy));
}

BOOL CLxStaticLayout::Create(CWnd* host)
{
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return FALSE;
    // Only the pointer is kept, so the host object must live as long as the layout is used.
    m_host = host;
    return TRUE;
}

BOOL CLxStaticLayout::AddAnchorById(UINT id, int moveMode, int sizeMode, CPoint movePercent, CPoint sizePercent)
{
    if (m_host == nullptr || m_host->GetSafeHwnd() == nullptr)
        return FALSE;
    return AddAnchor(::GetDlgItem(m_host->GetSafeHwnd(), static_cast<int>(id)), moveMode, sizeMode, movePercent,
                     sizePercent);
}

namespace {

// Drops the horizontal (bit 1) or vertical (bit 2) part of a mode whose percentage is zero.
int DropZeroParts(int mode, int percentX, int percentY)
{
    // For example, Both with percentages 100 and 0 leaves Horizontal.
    if (percentX == 0)
        mode &= ~CLxStaticLayout::Horizontal;
    if (percentY == 0)
        mode &= ~CLxStaticLayout::Vertical;
    return mode;
}

// A mode with one direction only zeroes the percentage of the other.
void ZeroUnusedPercent(int mode, int& percentX, int& percentY)
{
    if (mode == CLxStaticLayout::Horizontal)
        percentY = 0;
    else if (mode == CLxStaticLayout::Vertical)
        percentX = 0;
}

} // namespace

BOOL CLxStaticLayout::AddAnchor(HWND control, int moveMode, int sizeMode, CPoint movePercent, CPoint sizePercent)
{
    const HWND host = m_host != nullptr ? m_host->GetSafeHwnd() : nullptr;
    // Rectangles are mapped into the host's client area, so only windows inside it are accepted;
    // IsChild also takes indirect children.
    if (control == nullptr || !::IsWindow(control) || host == nullptr || !::IsChild(host, control))
        return FALSE;
    // A control has one record at most: a second call is refused and the first anchor stays as it
    // was.
    if (FindItem(control) >= 0)
        return FALSE;
    XWndItem item;
    item.control = control;
    item.moveMode = moveMode & Both;
    item.sizeMode = sizeMode & Both;
    item.movePercentX = movePercent.x;
    item.movePercentY = movePercent.y;
    item.sizePercentX = sizePercent.x;
    item.sizePercentY = sizePercent.y;
    // Runs before the percentages are cleaned up, because it can take the vertical part out of
    // sizeMode.
    CorrectItem(item);
    ZeroUnusedPercent(item.moveMode, item.movePercentX, item.movePercentY);
    ZeroUnusedPercent(item.sizeMode, item.sizePercentX, item.sizePercentY);
    item.moveMode = DropZeroParts(item.moveMode, item.movePercentX, item.movePercentY);
    item.sizeMode = DropZeroParts(item.sizeMode, item.sizePercentX, item.sizePercentY);
    if (UpdateItem(item))
        m_items.push_back(item);
    return TRUE;
}

int CLxStaticLayout::FindItem(HWND control) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].control == control)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CLxStaticLayout::GetAnchor(HWND control, XWndItem& item) const
{
    const int index = FindItem(control);
    if (index < 0)
        return FALSE;
    item = m_items[static_cast<size_t>(index)];
    return TRUE;
}

void CLxStaticLayout::CorrectItem(XWndItem& item)
{
    wchar_t className[32] = {};
    ::GetClassNameW(item.control, className, 32);
    const bool combo = ::lstrcmpiW(className, L"COMBOBOX") == 0 || ::lstrcmpiW(className, L"ComboBoxEx32") == 0;
    // Drop-down combo boxes (not the simple kind) are never stretched vertically.
    if (combo && (::GetWindowLongW(item.control, GWL_STYLE) & 1) == 0)
        item.sizeMode &= ~Vertical;
}

// Subtracts the host's share from the control's present rectangle. In a host 400 wide kx is 4, so
// a control at left 300 and 80 wide, moved by 100 percent and sized by 50, gets x = 300 - 400 =
// -100 and cx = 80 - 200 = -120. Negative base values are normal.
BOOL CLxStaticLayout::UpdateItem(XWndItem& item)
{
    CRect host;
    GetHostRect(host);
    if (host.IsRectNull())
        return FALSE;
    CRect r;
    GetItemRect(r, item);
    const double kx = host.Width() / 100.0;
    const double ky = host.Height() / 100.0;
    item.x = r.left;
    item.y = r.top;
    item.cx = r.Width();
    item.cy = r.Height();
    if (item.moveMode & Horizontal)
        item.x -= item.movePercentX * kx;
    if (item.moveMode & Vertical)
        item.y -= item.movePercentY * ky;
    if (item.sizeMode & Horizontal)
        item.cx -= item.sizePercentX * kx;
    if (item.sizeMode & Vertical)
        item.cy -= item.sizePercentY * ky;
    return TRUE;
}

void CLxStaticLayout::GetItemRect(CRect& rect, const XWndItem& item)
{
    rect.SetRectEmpty();
    if (m_host == nullptr || m_host->GetSafeHwnd() == nullptr)
        return;
    ::GetWindowRect(item.control, &rect);
    ::MapWindowPoints(nullptr, m_host->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    // Mapping into a mirrored host swaps the edges.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
}

// Adds back the share that UpdateItem took off. If the host from that example is now 500 wide and
// starts at 0, the control gets left -100 + 500 = 400 and width -120 + 250 = 130. The record keeps
// doubles and fractions are cut only here, so rounding does not build up over repeated resizing.
UINT CLxStaticLayout::CalcItemRect(const XWndItem& item, CRect& rect)
{
    rect.SetRectEmpty();
    CRect host;
    GetHostRect(host);
    // Both flags together make AdjustLayout leave the control alone.
    if (host.IsRectNull())
        return NoSize | NoMove;
    const double kx = host.Width() / 100.0;
    const double ky = host.Height() / 100.0;
    double x = item.x, y = item.y, cx = item.cx, cy = item.cy;
    if (item.moveMode & Horizontal)
        x += item.movePercentX * kx;
    if (item.moveMode & Vertical)
        y += item.movePercentY * ky;
    if (item.sizeMode & Horizontal)
        cx += item.sizePercentX * kx;
    if (item.sizeMode & Vertical)
        cy += item.sizePercentY * ky;
    rect.left = host.left + static_cast<int>(x);
    rect.top = host.top + static_cast<int>(y);
    rect.right = rect.left + static_cast<int>(cx);
    rect.bottom = rect.top + static_cast<int>(cy);
    UINT flags = 0;
    if (host.left + item.x == rect.left && host.top + item.y == rect.top)
        flags |= NoMove;
    if (rect.Width() == item.cx && rect.Height() == item.cy)
        flags |= NoSize;
    return flags;
}

void CLxStaticLayout::AdjustLayout()
{
    if (m_items.empty())
        return;
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_items.size()));
    for (const XWndItem& item : m_items) {
        // A destroyed control keeps its record but is passed over.
        if (!::IsWindow(item.control))
            continue;
        CRect rect;
        const UINT flags = CalcItemRect(item, rect);
        if (flags == (NoSize | NoMove))
            continue;
        // SWP_NOCOPYBITS discards the old client pixels, so a moved or resized control is
        // repainted in full.
        const UINT swp = (flags & NoSize ? SWP_NOSIZE : 0) | (flags & NoMove ? SWP_NOMOVE : 0) | SWP_NOZORDER |
                         SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
        // DeferWindowPos may return a different handle, so it is stored back each time. Null means
        // it failed, and the remaining controls are then moved one by one.
        if (batch != nullptr)
            batch =
                ::DeferWindowPos(batch, item.control, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), swp);
        else
            ::SetWindowPos(item.control, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), swp);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}
