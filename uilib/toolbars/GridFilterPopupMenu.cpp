// The filter drop-down's popup: its value panel in the bottom band, the layout, and the grid column's record.
#include "framework/Pch.h"
#include "uilib/toolbars/GridFilterPopupMenu.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridFilter.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows a filter drop-down as a popup menu with a panel of column values under its commands.
// OnCreate makes the panel as a child dialog, and its measured size sets the bar's minimum width
// and the height of the bottom band; RecalcLayout then places it under the bar. The selection goes
// through virtual methods that do nothing in the base and edit one column's record in the grid
// version. The resulting command leaves through SendFilterCommand as a posted message.
IMPLEMENT_DYNAMIC(CLxGridFilterPopupMenuBar, CLxPopupMenuBar)
IMPLEMENT_DYNAMIC(CLxBaseFilterPopupMenu, CLxPopupMenu)
IMPLEMENT_DYNAMIC(CLxGridFilterPopupMenu, CLxBaseFilterPopupMenu)

BEGIN_MESSAGE_MAP(CLxBaseFilterPopupMenu, CLxPopupMenu)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

namespace {

constexpr int kPanelBandAtBottom = 3;
// The resized popup may be this much shorter than the menu and the panel together.
constexpr int kPanelHeightOverlap = 9;

} // namespace

CSize CLxGridFilterPopupMenuBar::CalcDynamicSize(BOOL vertical)
{
    CSize size = CLxPopupMenuBar::CalcDynamicSize(vertical);
    // Only the width is raised: a computed 120 with a minimum of 204 gives 204. The explicit int
    // is needed because cx is a LONG.
    size.cx = std::max<int>(size.cx, minWidth);
    return size;
}

// The bar is constructed after the base class, so the base constructor may bind the reference but
// must not use the bar yet.
CLxBaseFilterPopupMenu::CLxBaseFilterPopupMenu(UINT command, const CStringList& values)
    : CLxPopupMenu(m_filterBar), m_panel(command, values)
{
    // The caller keeps the menu whose commands the bar copies.
    m_destroyMenu = FALSE;
    SetLogo(0, kPanelBandAtBottom, FALSE);
}

CLxBaseFilterPopupMenu::~CLxBaseFilterPopupMenu()
{
    if (m_filterBar.GetSafeHwnd() != nullptr)
        m_filterBar.DestroyWindow();
}

int CLxBaseFilterPopupMenu::OnCreate(LPCREATESTRUCT create)
{
    if (CLxPopupMenu::OnCreate(create) == -1)
        return -1;
    if (!m_panel.Create(CLxGridFilterListDlg::templateId, this))
        return -1;
    m_panel.ShowWindow(SW_SHOWNOACTIVATE);
    m_panel.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.regularFont.GetSafeHandle()), TRUE);
    CWnd* topFrame = GetTopLevelFrame();
    m_panel.SetOwner(topFrame != nullptr ? topFrame : static_cast<CWnd*>(this));
    CRect panel;
    m_panel.GetWindowRect(panel);
    const int gutter = m_filterBar.GetGutterWidth();
    m_filterBar.minWidth = panel.Width() + gutter;
    // The size computed so far is the menu's without the panel.
    const CSize computed = m_finalSize;
    m_logoSize = panel.Height();
    // With a 200 by 100 menu, a 180 by 150 panel and a gutter of 24, this passes 204 by 241.
    EnableResize(std::max<int>(computed.cx, panel.Width() + gutter),
                 computed.cy + panel.Height() - kPanelHeightOverlap);
    RecalcLayout();
    return 0;
}

void CLxBaseFilterPopupMenu::RecalcLayout(BOOL notify)
{
    CLxPopupMenu::RecalcLayout(notify);
    if (m_filterBar.GetSafeHwnd() != nullptr)
        m_filterBar.AdjustLayout();
    // A layout can run before OnCreate has made the panel; then only the menu is arranged.
    if (m_panel.GetSafeHwnd() == nullptr)
        return;
    CRect area = FramedArea();
    if (m_filterBar.GetSafeHwnd() != nullptr) {
        CRect bar;
        m_filterBar.GetWindowRect(bar);
        ScreenToClient(bar);
        area.top = std::max<int>(area.top, bar.bottom);
    }
    area.left += m_filterBar.GetGutterWidth();
    m_panel.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_panel.SetNoMenuItems(m_filterBar.GetCount() == 0);
}

BOOL CLxBaseFilterPopupMenu::DrawLogo(CDC* pDC, const CRect& band)
{
    // The band lies under the panel, above a gripper at the bottom.
    pDC->FillSolidRect(band, CLxVisualManager::GetInstance()->GetBarBackgroundColor());
    return TRUE;
}

void CLxBaseFilterPopupMenu::OnWindowPosChanging(WINDOWPOS* position)
{
    // While the user resizes, the panel band and the bar's width follow the popup.
    const CSize change = ResizeChange(position);
    // Both values move by the difference, not to a new total: a band of 150 becomes 170 when the
    // popup grows by 20. They change before the base handles the message.
    m_logoSize += change.cy;
    m_filterBar.minWidth += change.cx;
    CLxPopupMenu::OnWindowPosChanging(position);
}

void CLxBaseFilterPopupMenu::OnDestroy()
{
    // The panel goes first, while its parent window still exists.
    if (m_panel.GetSafeHwnd() != nullptr)
        m_panel.DestroyWindow();
    CLxPopupMenu::OnDestroy();
}

void CLxBaseFilterPopupMenu::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CWnd* search = m_panel.GetSafeHwnd() != nullptr ? m_panel.GetDlgItem(CLxGridFilterListDlg::searchBoxId) : nullptr;
    // Only a plain Tab with a live search box moves the focus into the panel; Shift+Tab and other
    // keys keep the menu's own handling.
    if (key != VK_TAB || (::GetKeyState(VK_SHIFT) & 0x8000) != 0 || search == nullptr) {
        CLxPopupMenu::OnKeyDown(key, repeat, flags);
        return;
    }
    search->SetFocus();
    m_filterBar.HighlightButton(-1);
    m_filterBar.SetPressedIndex(-1);
    m_filterBar.RedrawWindow();
}

void CLxBaseFilterPopupMenu::SendFilterCommand(CWnd* target, UINT command)
{
    if (target != nullptr && ::IsWindow(target->GetSafeHwnd()))
        target->PostMessage(WM_COMMAND, command, 0);
}

CLxGridFilterPopupMenu::CLxGridFilterPopupMenu(UINT command, const CStringList& values, DIRU_FILTER_COLUMN_INFO* info,
                                               CLxGridCtrl* grid)
    : CLxBaseFilterPopupMenu(command, values), m_pInfo(info), m_pGrid(grid)
{
}

BOOL CLxGridFilterPopupMenu::IsAllSelected() const
{
    return m_pInfo != nullptr && m_pInfo->bAll;
}

void CLxGridFilterPopupMenu::SetAllSelected(BOOL all)
{
    if (m_pInfo == nullptr)
        return;
    // The value list is emptied whichever flag is set, so call this before AddSelectedValue: the
    // reverse order would lose the values just added.
    m_pInfo->bAll = all;
    m_pInfo->lstValues.RemoveAll();
}

BOOL CLxGridFilterPopupMenu::IsValueSelected(const CString& value) const
{
    // Looks at the list alone. After SetAllSelected(TRUE) the list is empty and this is FALSE for
    // every value, so callers must ask IsAllSelected as well.
    return m_pInfo != nullptr && m_pInfo->lstValues.Find(value) != nullptr;
}

void CLxGridFilterPopupMenu::AddSelectedValue(const CString& value)
{
    if (m_pInfo != nullptr)
        m_pInfo->lstValues.AddTail(value);
}

void CLxGridFilterPopupMenu::SendFilterCommand(CWnd* target, UINT command)
{
    // The re-filter command goes to the grid itself, whatever the target; other commands, or a
    // grid without a window, take the base route.
    if (command == CLxGridCtrl::refilterCommand && m_pGrid != nullptr && ::IsWindow(m_pGrid->GetSafeHwnd())) {
        m_pGrid->PostMessage(WM_COMMAND, command, 0);
        return;
    }
    CLxBaseFilterPopupMenu::SendFilterCommand(target, command);
}
