// CLxMenuBar: the system-menu button and caption buttons of a maximised MDI child; a template's menu given to its
// MDI child frames.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuBar.h"

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "framework/View.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"

#include <algorithm>

namespace {

// Takes the button over in every case: a negative index from InsertButton means the bar did not
// take it, and it is deleted here. Callers therefore finish setting the button up first and do not
// touch the pointer after the call.
void InsertOwned(CLxToolBar& bar, CLxToolbarButton* button, int index)
{
    if (bar.InsertButton(button, index) < 0)
        delete button;
}

// TRUE when the close item of the system menu can be read and is neither grayed nor disabled.
BOOL CloseEnabled(HMENU systemMenu)
{
    MENUITEMINFOW info = {sizeof(MENUITEMINFOW)};
    info.fMask = MIIM_STATE;
    // The FALSE makes SC_CLOSE a command id and not a position. When the item cannot be read the
    // call fails, so the answer is FALSE.
    return ::GetMenuItemInfoW(systemMenu, SC_CLOSE, FALSE, &info) && (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
}

} // namespace

// Puts the system-menu button at index 0, where GetSystemMenuButton looks for it, and appends the
// caption buttons with close last. AdjustLocations and SetMaximizeMode rely on this order when
// they walk back from the end.
void CLxMenuBar::AddChildButtons(CWnd* child)
{
    InsertOwned(*this, new CLxToolbarSystemMenuButton(m_childSystemMenu, m_childIcon), 0);
    const LONG_PTR style = ::GetWindowLongPtrW(child->GetSafeHwnd(), GWL_STYLE);
    m_captionButtonCount = 0;
    const UINT commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
    // The maximise style decides on the restore button, and close is always present, at most
    // disabled. A child without WS_MINIMIZEBOX but with WS_MAXIMIZEBOX gets restore and close, a
    // count of 2.
    const BOOL shown[] = {(style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0, TRUE};
    for (int i = 0; i < 3; ++i) {
        if (!shown[i])
            continue;
        auto* button = new CLxToolbarMenuButtonsButton(commands[i]);
        if (commands[i] == SC_CLOSE && !CloseEnabled(m_childSystemMenu))
            button->m_nStyle |= kButtonDisabled;
        InsertOwned(*this, button, -1);
        ++m_captionButtonCount;
    }
}

void CLxMenuBar::SetMaximizeMode(BOOL on, CWnd* child, BOOL recalc)
{
    if (on == m_maximizeMode)
        return;
    // Without a child the mode stays off; the caption buttons kept for RefreshMaximizeMode stay counted.
    const BOOL noChild = on && (child == nullptr || child->GetSafeHwnd() == nullptr);
    if (noChild)
        on = FALSE;
    if (on) {
        auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, child);
        const BOOL inPlace = frame != nullptr && frame->m_pNotifyHook != nullptr;
        m_childSystemMenu = ::GetSystemMenu(child->GetSafeHwnd(), FALSE);
        // A null menu handle means that no buttons are added, though the mode still goes on. A
        // child without WS_SYSMENU keeps its buttons only if it is a frame with a notify hook.
        if (!::IsMenu(m_childSystemMenu) || ((child->GetStyle() & WS_SYSMENU) == 0 && !inPlace))
            m_childSystemMenu = nullptr;
        m_captionButtonCount = 0;
        if (m_childSystemMenu != nullptr) {
            m_childIcon = reinterpret_cast<HICON>(child->SendMessage(WM_GETICON, ICON_SMALL));
            if (m_childIcon == nullptr)
                m_childIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(child->GetSafeHwnd(), GCLP_HICONSM));
            AddChildButtons(child);
        }
    } else if (!noChild) {
        // Saved before the removal clears the count, because RefreshMaximizeMode takes it from
        // here.
        m_savedCaptionButtonCount = m_captionButtonCount;
        // GetSystemMenuButton answers null once the mode is off, so m_maximizeMode may only change
        // after this test.
        if (m_childSystemMenu != nullptr && GetSystemMenuButton() != nullptr)
            RemoveButton(0);
        for (int i = 0; i < m_captionButtonCount; ++i) {
            // The customize button, if there is one, stays last and is stepped over: with 8
            // buttons the index is 6, without it 7. Meeting another kind of button ends the loop,
            // so menu titles are not removed.
            const int last = GetCount() - (GetCustomizeButton() != nullptr ? 2 : 1);
            if (last < 0 || DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, GetButton(last)) == nullptr)
                break;
            RemoveButton(last);
        }
        m_captionButtonCount = 0;
    }
    m_maximizeMode = on;
    if (!recalc || GetSafeHwnd() == nullptr)
        return;
    AdjustLayout();
    RecalcFixedSizeIfShared();
}

// Undoes a SetMaximizeMode(FALSE, ...) made while the menu lists pass through the bar, as in
// LoadState and SaveState. It reuses the child's system menu and icon, which switching the mode
// off leaves in place.
void CLxMenuBar::RefreshMaximizeMode(BOOL recalc)
{
    if (m_maximizeMode)
        return;
    auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_parentFrame);
    CMDIChildWnd* child = frame != nullptr ? frame->MDIGetActive() : nullptr;
    if (m_childSystemMenu != nullptr && child != nullptr)
        AddChildButtons(child);
    m_maximizeMode = TRUE;
    m_captionButtonCount = m_savedCaptionButtonCount;
    if (!recalc)
        return;
    if (frame != nullptr)
        frame->RecalcLayout(TRUE);
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

CLxToolbarSystemMenuButton* CLxMenuBar::GetSystemMenuButton() const
{
    if (!m_maximizeMode || GetCount() == 0)
        return nullptr;
    return DYNAMIC_DOWNCAST(CLxToolbarSystemMenuButton, GetButton(0));
}

void CLxMenuBar::CalcSysButtonSize()
{
    const int side = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect square(0, 0, side, side);
    CClientDC screen(nullptr);
    CDC memory;
    CBitmap bitmap;
    // The drawing itself is thrown away: DFCS_ADJUSTRECT makes DrawFrameControl shrink the
    // rectangle, and that size is what is wanted. If the DC or bitmap cannot be made, the full
    // square is used.
    if (memory.CreateCompatibleDC(&screen) && bitmap.CreateCompatibleBitmap(&screen, side, side)) {
        CBitmap* old = memory.SelectObject(&bitmap);
        ::DrawFrameControl(memory.GetSafeHdc(), square, DFC_CAPTION, DFCS_ADJUSTRECT);
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back before the
        // destructors run.
        memory.SelectObject(old);
    }
    m_captionButtonSize = square.Size();
}

void CLxMenuBar::AdjustLocations()
{
    // The help combo box is hidden before the tool bar's layout, which still gives it its row; it then takes the room
    // left at the right end of that row.
    CLxToolbarComboBoxButton* combo = GetSafeHwnd() != nullptr ? GetHelpComboBox() : nullptr;
    if (combo != nullptr && !combo->IsHidden()) {
        combo->m_hidden = TRUE;
        combo->OnShow(FALSE);
    }
    CLxToolBar::AdjustLocations();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    int rightEdge = client.right;
    const BOOL horizontal = IsHorizontal();
    if (m_maximizeMode && m_captionButtonCount > 0) {
        if (m_captionButtonSize.cx <= 0)
            CalcSysButtonSize();
        // Starts in the bottom right corner and steps left by the width plus 1. With a 400 by 24
        // client area and 16 by 16 buttons, the left edges are 384, 367 and 350, so rightEdge ends
        // at 350.
        CRect rect(client.BottomRight() - m_captionButtonSize, m_captionButtonSize);
        if (!horizontal) {
            CRect bordered(0, 0, 0, 0);
            DeflateRectByBorders(bordered, FALSE);
            rect.OffsetRect(0, bordered.Height());
        }
        int index = GetCount() - 1 - (GetCustomizeButton() != nullptr ? 1 : 0);
        for (int i = 0; i < m_captionButtonCount && index >= 0; ++i, --index) {
            CLxToolbarButton* button = GetButton(index);
            if (button->GetRect() != rect) {
                button->SetRect(rect);
                button->OnPositionChanged();
            }
            rightEdge = rect.left;
            if (horizontal)
                rect.OffsetRect(-(rect.Width() + 1), 0);
            else
                rect.OffsetRect(0, -(rect.Height() + 1));
        }
    }
    if (combo != nullptr)
        PlaceHelpComboBox(combo, rightEdge);
}

// Gives 0 without a combo box, without a window or on a vertical bar. A missing combo box also
// clears the remembered height, so that a later one is measured afresh.
int CLxMenuBar::MeasureHelpComboBox()
{
    CLxToolbarComboBoxButton* combo = GetHelpComboBox();
    if (combo == nullptr)
        m_placedHelpComboHeight = 0;
    if (combo == nullptr || GetSafeHwnd() == nullptr || !IsHorizontal())
        return 0;
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    SelectLayoutFont(dc, TRUE);
    const CSize size = combo->ComputeSize(&dc, CSize(GetColumnWidth(), TextRowHeight()), TRUE);
    dc.RestoreDC(saved);
    // Placed, the combo box may have taken a height of its own (its window's, the tool bar button's).
    return std::max<int>(size.cy, m_placedHelpComboHeight);
}

void CLxMenuBar::PlaceHelpComboBox(CLxToolbarComboBoxButton* combo, int rightEdge)
{
    combo->m_hidden = FALSE;
    combo->OnShow(TRUE);
    // The top and bottom the tool bar gave it stay.
    CRect rect;
    // On a vertical bar the rectangle stays empty, so the combo box takes no room there.
    if (IsHorizontal()) {
        const CRect placed = combo->GetRect();
        rect.SetRect(rightEdge - m_helpComboWidth, placed.top, rightEdge, placed.bottom);
    }
    if (combo->GetRect() != rect) {
        combo->SetRect(rect);
        combo->OnPositionChanged();
    }
    // Taller than the row: the bar grows to hold it (once: the placed height only grows).
    const int height = combo->GetRect().Height();
    if (IsHorizontal() && height > m_placedHelpComboHeight) {
        // Recorded before AdjustLayout, which can lead back here: a height of 24 is then no longer
        // greater than the stored 24, and the recursion ends.
        m_placedHelpComboHeight = height;
        if (height > m_helpComboHeight)
            AdjustLayout();
    }
}

// ReloadTemplateMenus calls this after storing the fresh menu in the template and before
// destroying the old one, so that the child frames reached here do not keep a dead handle.
void ApplyTemplateMenuToChildFrames(CMultiDocTemplate* docTemplate)
{
    if (docTemplate == nullptr)
        return;
    for (POSITION docPos = docTemplate->GetFirstDocPosition(); docPos != nullptr;) {
        CDocument* document = docTemplate->GetNextDoc(docPos);
        for (POSITION viewPos = document != nullptr ? document->GetFirstViewPosition() : nullptr; viewPos != nullptr;) {
            CView* view = document->GetNextView(viewPos);
            auto* child = view != nullptr ? DYNAMIC_DOWNCAST(CMDIChildWnd, view->GetParentFrame()) : nullptr;
            // Views outside an MDI child frame are skipped. Several views in one frame just set
            // the same handles again.
            if (child == nullptr)
                continue;
            child->m_hMenuShared = docTemplate->m_hMenuShared;
            child->m_hAccelShared = docTemplate->m_hAccelTable;
        }
    }
}
