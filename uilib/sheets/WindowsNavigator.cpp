// CLxWindowsNavigator: collecting the entries, layout, drawing and selection.
#include "framework/Pch.h"
#include "uilib/sheets/WindowsNavigator.h"
#include "uilib/sheets/SheetsLayer.h"

#include "framework/DataExchange.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"

#include <algorithm>

// Lists the open panes and MDI child windows in a desktop alert and keeps one of them selected.
// OnInitDialog collects the entries, picks the first selection, widens the dialog until the files
// fit or the column limit is reached, then takes the mouse capture and starts a timer. LayoutItems
// gives the entries their rectangles, and both drawing and hit testing read them, so it must run
// again after a change of area or scroll position. The two lists own the entries; the selection
// only points into them.
IMPLEMENT_DYNCREATE(CLxWindowsNavigator, CLxPopupDlg)

BEGIN_MESSAGE_MAP(CLxWindowsNavigator, CLxPopupDlg)
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

int NavigatorScaled(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

int NavigatorRowHeight()
{
    // The taller of icon and text sets the row, plus a scaled margin: a 16 pixel icon and 13 pixel
    // text give 22 at 100% scaling.
    return std::max<int>(g_globalUiData.smallIconSize.cy, g_globalUiData.textHeight) + NavigatorScaled(6);
}

CLxWindowsNavigatorObject* EntryOf(const CPtrArray& list, INT_PTR index)
{
    return static_cast<CLxWindowsNavigatorObject*>(list[index]);
}

} // namespace

// ---- Entries ----

CLxWindowsNavigatorObject::CLxWindowsNavigatorObject(BOOL pane, const CString& text, HICON icon, BOOL owns, HWND window,
                                                     const CString& path)
    : isPane(pane), title(text), windowIcon(icon), ownsIcon(owns), windowHandle(window), description(path)
{
}

CLxWindowsNavigatorObject::~CLxWindowsNavigatorObject()
{
    // Only an icon handed over with ownership is destroyed; any other stays with whoever supplied
    // it.
    if (ownsIcon && windowIcon != nullptr)
        ::DestroyIcon(windowIcon);
}

void CLxWindowsNavigatorObject::Draw(CDC* pDC, BOOL selected, CLxWindowsNavigator*) const
{
    // LayoutItems leaves the rectangle empty for an entry that is scrolled out or has no room.
    if (itemRect.IsRectEmpty())
        return;
    // A marked row shows an arrow in place of its icon and title: up for a negative mark, down for
    // a positive one.
    if (scrollMark != 0) {
        const int variant = MenuGlyphImages::GetVariantForBackground(pDC->GetTextColor(), FALSE);
        MenuGlyphImages::DrawCentered(pDC, scrollMark < 0 ? GlyphTriangleUpLarge : GlyphTriangleDownLarge, itemRect,
                                      variant);
        return;
    }
    COLORREF oldColor = pDC->GetTextColor();
    if (selected) {
        CLxToolbarMenuButton button;
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        CRect textRect = itemRect;
        // The 2007 look's aqua style rounds the highlight's corners.
        const BOOL rounded =
            look->IsKindOf(RUNTIME_CLASS(CLxVisualManager2007)) && CLxVisualManager2007::GetStyle() == 2;
        CRgn corners;
        // Region edges on the right and bottom are exclusive, hence the + 1. If the region can't
        // be made, the highlight is drawn with square corners.
        if (rounded &&
            corners.CreateRoundRectRgn(itemRect.left, itemRect.top, itemRect.right + 1, itemRect.bottom + 1, 4, 4)) {
            pDC->SaveDC();
            // RGN_AND narrows the clipping already set instead of replacing it; RestoreDC brings
            // the old clipping back.
            pDC->SelectClipRgn(&corners, RGN_AND);
            look->DrawHighlightedMenuItem(pDC, &button, itemRect, textRect, 0, 0);
            pDC->RestoreDC(-1);
        } else {
            look->DrawHighlightedMenuItem(pDC, &button, itemRect, textRect, 0, 0);
        }
        pDC->SetTextColor(look->GetHighlightedMenuItemTextColor(&button));
    }
    const CSize icon = g_globalUiData.smallIconSize;
    const int gap = NavigatorScaled(5);
    if (windowIcon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), itemRect.left + gap, itemRect.top + (itemRect.Height() - icon.cy) / 2,
                     windowIcon, icon.cx, icon.cy, 0, nullptr, DI_NORMAL);
    // The icon's space is kept even without an icon, so the titles line up: with a 16 pixel icon
    // and a gap of 5, text starts 26 pixels from the left.
    CRect text(itemRect.left + icon.cx + 2 * gap, itemRect.top, itemRect.right - gap, itemRect.bottom);
    // Titles are names as they stand: without DT_NOPREFIX a window titled "Q&A.txt" would show as "QA.txt" with an
    // underlined A, a wrong title. The entries take no access keys.
    pDC->DrawText(title, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Puts back the colour from before the highlight, so the next entry doesn't inherit it.
    pDC->SetTextColor(oldColor);
}

// ---- The navigator ----

CLxWindowsNavigator::CLxWindowsNavigator() : startModifiers(CurrentModifiers(TRUE))
{
    LxEnsureSheetsLayer();
}

CLxWindowsNavigator::~CLxWindowsNavigator()
{
    DeleteEntries(panes);
    DeleteEntries(files);
    // Releases the capture only when this window holds it; the null test keeps a null window
    // handle from matching "no capture".
    if (::GetCapture() != nullptr && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    // The frame's pointer to the navigator would dangle after this.
    if (CLxFrameImpl* impl = FrameImpl())
        impl->navigatorWnd = nullptr;
}

void CLxWindowsNavigator::DeleteEntries(CPtrArray& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete EntryOf(list, i);
    list.RemoveAll();
}

// Reads the keys as they are now, in the flag values of an ACCEL, so the result can be compared
// with the modifiers from ReadAcceleratorKeys. The constructor leaves Shift out of the modifiers
// it stores.
BYTE CLxWindowsNavigator::CurrentModifiers(BOOL ignoreShift)
{
    BYTE flags = 0;
    if (::GetAsyncKeyState(VK_CONTROL) & 0x8000)
        flags |= FCONTROL;
    if (::GetAsyncKeyState(VK_MENU) & 0x8000)
        flags |= FALT;
    if (!ignoreShift && (::GetAsyncKeyState(VK_SHIFT) & 0x8000))
        flags |= FSHIFT;
    return flags;
}

void CLxWindowsNavigator::DoDataExchange(CDataExchange* pDX)
{
    CLxPopupDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kPathLabel, pathLabel);
    DDX_Control(pDX, kFilesArea, filesArea);
    DDX_Control(pDX, kToolWindowsArea, toolWindowsArea);
}

// Gives the control's rectangle in the dialog's client coordinates, the ones the entries are laid
// out, drawn and hit in.
CRect CLxWindowsNavigator::AreaRect(CWnd& area) const
{
    CRect rect;
    area.GetWindowRect(rect);
    ScreenToClient(rect);
    return rect;
}

BOOL CLxWindowsNavigator::OnInitDialog()
{
    CLxPopupDlg::OnInitDialog();
    pathLabel.SetFont(&g_globalUiData.regularFont);
    pathLabel.SetWindowText(L"");
    // The static control types are values, not single bits, so the whole mask is cleared before
    // the new type is set.
    pathLabel.ModifyStyle(SS_TYPEMASK | SS_ELLIPSISMASK, SS_LEFT | SS_PATHELLIPSIS);
    for (UINT id : {kToolWindowsTitle, kFilesTitle}) {
        if (CWnd* title = GetDlgItem(id))
            title->SetFont(&g_globalUiData.guiBoldFont);
    }
    CWnd* owner = ownerAlert != nullptr ? ownerAlert->owner : nullptr;
    CollectPanes();
    CollectFiles(owner);
    if (IsEmpty()) {
        // The close is posted because the dialog is still being initialised here. The early return
        // also skips the capture and the timer.
        if (ownerAlert != nullptr)
            ownerAlert->PostMessage(WM_CLOSE);
        return TRUE;
    }
    // A pane that held the focus is already selected and keeps the selection.
    if (selection == nullptr)
        PickFirstFile(owner);
    GrowFileList();
    ReadAcceleratorKeys();
    // With the capture, mouse messages reach the dialog even when the pointer is outside it.
    SetCapture();
    SetTimer(1, 10, nullptr);
    return TRUE;
}

void CLxWindowsNavigator::CollectPanes()
{
    CLxFrameImpl* impl = FrameImpl();
    if (impl == nullptr || impl->dockManager == nullptr)
        return;
    HWND focus = ::GetFocus();
    // The bars with the tabs of tabbed bars and the panes of auto-hide sliders.
    CObList bars;
    impl->dockManager->GetControlBarList(bars, TRUE, nullptr, TRUE);
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bars.GetNext(pos));
        // An auto-hide pane is listed even while it is slid away and not visible; other hidden
        // panes are left out.
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr || (!pane->IsVisible() && !pane->IsAutoHideMode()))
            continue;
        // Tabbed bars hold panes of their own; they are no entry themselves.
        static CRuntimeClass* tabbedClass = CRuntimeClass::FromName("CLxTabbedControlBar");
        // The class is looked up by name, once. If the name is not found, no bar is skipped here.
        if (tabbedClass != nullptr && pane->IsKindOf(tabbedClass))
            continue;
        CString title, description;
        HICON icon = nullptr;
        BOOL owns = FALSE;
        pane->GetPaneInfo(title, description, icon, owns);
        auto* entry = new CLxWindowsNavigatorObject(TRUE, title, icon, owns, pane->GetSafeHwnd(), description);
        panes.Add(entry);
        // IsChild is false for the pane itself, so only focus in a window inside the pane counts.
        if (focus != nullptr && ::IsChild(pane->GetSafeHwnd(), focus)) {
            selection = entry;
            paneHadFocus = TRUE;
        }
    }
    // The loop sets only the pointer; this call also brings the path label and the alert's caption
    // up to date.
    if (selection != nullptr)
        SetSelection(selection);
}

void CLxWindowsNavigator::CollectFiles(CWnd* owner)
{
    // Goes through every MDI frame in the list, not just the owner's, so files of several frames
    // appear together.
    for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr;) {
        auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        if (frame == nullptr || frame->GetSafeHwnd() == nullptr || frame->m_hWndMDIClient == nullptr)
            continue;
        // GetWindow walks the children from the top of the Z order down, so a frame's front child
        // comes first.
        for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Finds only windows that already have a C++ object and makes no temporary one for the
            // others.
            auto* mdiChild = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child));
            if (mdiChild == nullptr || !mdiChild->IsWindowVisible() || !mdiChild->CanShowOnTaskbarTabs())
                continue;
            CString title, description;
            HICON icon = nullptr;
            BOOL owns = FALSE;
            mdiChild->GetWindowInfo(title, description, icon, owns);
            files.Add(new CLxWindowsNavigatorObject(FALSE, title, icon, owns, child, description));
        }
    }
    (void)owner;
}

void CLxWindowsNavigator::PickFirstFile(CWnd* owner)
{
    const INT_PTR count = files.GetSize();
    if (count == 0)
        return;
    CLxFrameImpl* impl = FrameImpl();
    const BOOL backwards = impl != nullptr && impl->navigatorBackwards;
    auto* mdiOwner = owner != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, owner) : nullptr;
    CWnd* active = mdiOwner != nullptr ? mdiOwner->MDIGetActive() : nullptr;
    INT_PTR index = 0;
    // With four files the start is index 1 going forward and 2 going backwards; if that entry is
    // the active child, 0 or 3 is taken instead. With two files, backwards starts at 0 and moves
    // to 1 when 0 is active. A single file is always index 0.
    if (count > 1) {
        index = backwards ? count - 2 : 1;
        if (active != nullptr && EntryOf(files, index)->windowHandle == active->GetSafeHwnd())
            index = backwards ? count - 1 : 0;
    }
    SetSelection(EntryOf(files, index));
    paneHadFocus = FALSE;
}

void CLxWindowsNavigator::GrowFileList()
{
    const int colW = AreaRect(toolWindowsArea).Width();
    // Each step adds a file column and a third of its width in height: with 180 pixel columns the
    // file area grows by 180 by 60, the pane area by 60 in height, and the path label moves down
    // 60.
    const int grow = colW / 3;
    auto resize = [this](CWnd& control, int dx, int dy, int width, int height) {
        CRect rect = AreaRect(control);
        control.SetWindowPos(nullptr, rect.left + dx, rect.top + dy, rect.Width() + width, rect.Height() + height,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    };
    int used = 1;
    // LayoutItems reads fileColumns and the current control sizes, so both must be updated before
    // the next pass.
    while (fileColumns < kMaxFileColumns && LayoutItems(used)) {
        extraSize += CSize(colW, grow);
        resize(toolWindowsArea, 0, 0, 0, grow);
        resize(filesArea, 0, 0, colW, grow);
        resize(pathLabel, 0, grow, colW, 0);
        ++fileColumns;
    }
    // Laid out again in the grown area: when the loop stopped at the column limit, its last layout was made before
    // the last growth, with one column fewer, and would take back a column the files still need.
    LayoutItems(used);
    // The added height can make a column needless. Only width is given back: 3 columns with 2 used
    // at 180 pixels return 180, and the height stays.
    if (used < fileColumns) {
        const int unused = (fileColumns - used) * colW;
        extraSize.cx -= unused;
        resize(filesArea, 0, 0, -unused, 0);
        resize(pathLabel, 0, 0, -unused, 0);
    }
}

void CLxWindowsNavigator::ReadAcceleratorKeys()
{
    CLxFrameImpl* impl = FrameImpl();
    // Both commands are needed; without them the key members keep the values they had.
    if (impl == nullptr || impl->navigatorNextCommand == 0 || impl->navigatorPrevCommand == 0)
        return;
    auto lookUp = [impl](UINT command, int& key, BYTE& modifiers) {
        ACCEL accel = {};
        CString text;
        CFrameWnd* active = impl->frame->GetActiveFrame();
        // The main frame's accelerators are tried first, then the active frame's. If neither has
        // the command, key and modifiers stay unchanged.
        if (CLxKeyboardManager::FindDefaultAccelerator(command, text, impl->frame, TRUE, &accel) ||
            (active != nullptr && CLxKeyboardManager::FindDefaultAccelerator(command, text, active, FALSE, &accel))) {
            key = accel.key;
            // The mask keeps FSHIFT, FCONTROL and FALT and drops the other bits such as FVIRTKEY:
            // Ctrl+Shift stored as 0x0D becomes 0x0C.
            modifiers = static_cast<BYTE>(accel.fVirt & 0x1C);
        }
    };
    lookUp(impl->navigatorNextCommand, nextKey, nextModifiers);
    lookUp(impl->navigatorPrevCommand, previousKey, previousModifiers);
}

// Places the panes in one column and the files in up to fileColumns columns. Only the files decide
// the result, TRUE when they overflow; panes without room are reached by scrolling.
BOOL CLxWindowsNavigator::LayoutItems(int& columnsUsed)
{
    const int rh = NavigatorRowHeight();
    for (CPtrArray* list : {&panes, &files}) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            // Clearing all entries first keeps rows from an earlier layout from being drawn or
            // hit.
            EntryOf(*list, i)->scrollMark = 0;
            EntryOf(*list, i)->itemRect.SetRectEmpty();
        }
    }
    const CRect toolArea = AreaRect(toolWindowsArea);
    int y = toolArea.top;
    // The entry before the first visible one gives its row to the up arrow: with paneTop 3, entry
    // 2 is the arrow and entry 3 follows. With paneTop 0 no entry matches paneTop - 1.
    for (INT_PTR i = std::max(0, paneTop - 1); i < panes.GetSize(); ++i) {
        CLxWindowsNavigatorObject* entry = EntryOf(panes, i);
        if (i == paneTop - 1)
            entry->scrollMark = -1;
        if (y + rh > toolArea.bottom) {
            // The last row that fitted turns into the down arrow: in an area 100 high with rows of
            // 22, entries 0 to 3 fit and entry 3 becomes the arrow.
            if (i > 1)
                EntryOf(panes, i - 1)->scrollMark = 1;
            break;
        }
        entry->itemRect = CRect(toolArea.left, y, toolArea.right, y + rh);
        y += rh;
    }
    const CRect fileArea = AreaRect(filesArea);
    const int colW = toolArea.Width();
    int x = fileArea.left;
    y = fileArea.top;
    columnsUsed = 1;
    BOOL overflow = FALSE;
    const INT_PTR last = files.GetSize() - 1;
    for (INT_PTR i = std::max(0, fileTop - 1); i <= last; ++i) {
        CLxWindowsNavigatorObject* entry = EntryOf(files, i);
        if (i == fileTop - 1)
            entry->scrollMark = -1;
        if (y + rh > fileArea.bottom && i != last) {
            // A full column continues at the top of the next one, a pane column's width to the
            // right.
            if (columnsUsed < fileColumns) {
                ++columnsUsed;
                x += colW;
                y = fileArea.top;
            } else {
                if (i > 1)
                    EntryOf(files, i - 1)->scrollMark = 1;
                // Tells GrowFileList that another column is wanted.
                overflow = TRUE;
                break;
            }
        }
        if (y + rh <= fileArea.bottom) {
            entry->itemRect = CRect(x, y, x + colW, y + rh);
            y += rh;
        }
    }
    return overflow;
}

void CLxWindowsNavigator::OnDrawBackground(CDC* pDC)
{
    CLxPopupDlg::OnDrawBackground(pDC);
    HGDIOBJ oldFont = ::SelectObject(pDC->GetSafeHdc(), g_globalUiData.regularFont.GetSafeHandle());
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF color = ownerAlert != nullptr ? ownerAlert->GetTextColor(this, FALSE, FALSE) : (COLORREF)-1;
    // A colour of -1 means the alert has none of its own, so the visual manager's is used.
    if (color == (COLORREF)-1)
        color = CLxVisualManager::GetInstance()->GetPopupWindowTextColor(this);
    const COLORREF oldColor = pDC->SetTextColor(color);
    for (CPtrArray* list : {&panes, &files}) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            EntryOf(*list, i)->Draw(pDC, EntryOf(*list, i) == selection, this);
    }
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    ::SelectObject(pDC->GetSafeHdc(), oldFont);
}

// An empty rectangle contains no point, so entries out of view are never found. Arrow rows are
// returned like others; scrollMark tells them apart.
CLxWindowsNavigatorObject* CLxWindowsNavigator::EntryAt(CPoint point) const
{
    for (const CPtrArray* list : {&panes, &files}) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            if (EntryOf(*list, i)->itemRect.PtInRect(point))
                return EntryOf(*list, i);
        }
    }
    return nullptr;
}

// Accepts null, which empties the label, the caption and the icon. The rows themselves are not
// repainted here.
void CLxWindowsNavigator::SetSelection(CLxWindowsNavigatorObject* entry)
{
    selection = entry;
    CString path = entry != nullptr ? entry->description : CString();
    if (pathLabel.GetSafeHwnd() != nullptr) {
        // A file's path is shortened in the middle so that its name stays readable; a pane's
        // description is cut at the end.
        const DWORD ellipsis = entry != nullptr && entry->isPane ? SS_ENDELLIPSIS : SS_PATHELLIPSIS;
        pathLabel.ModifyStyle(SS_ELLIPSISMASK, ellipsis);
        CString shown;
        pathLabel.GetWindowText(shown);
        // Setting the same text again would only repaint the label.
        if (shown != path)
            pathLabel.SetWindowText(path);
    }
    if (ownerAlert == nullptr || ownerAlert->GetSafeHwnd() == nullptr)
        return;
    ownerAlert->SetWindowText(entry != nullptr ? entry->title : CString());
    // WM_SETICON does not pass ownership: the icon stays with the entry, which must outlive its
    // use in the caption.
    ownerAlert->SendMessage(WM_SETICON, ICON_SMALL,
                            reinterpret_cast<LPARAM>(entry != nullptr ? entry->windowIcon : nullptr));
    CRect caption = ownerAlert->GetCaptionRect();
    // Paints the caption at once instead of waiting for the next paint message.
    ownerAlert->RedrawWindow(caption, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
