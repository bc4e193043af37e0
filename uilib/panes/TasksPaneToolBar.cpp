// CLxTasksPaneToolBar and its buttons; the pane's navigation commands, pages menu and caption.
#include "framework/Pch.h"
#include "uilib/panes/TasksPaneToolBar.h"

#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/TaskPaneMiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/panes/PanesResources.h"
#include "uilib/panes/TasksPane.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"

#include <algorithm>

// Gives the tasks pane its navigation: a toolbar with back, forward, home and pages buttons, the
// handlers behind them, and the window text. CreateNavigationToolbar fills the bar and makes the
// pane its owner, so commands and update requests come back to the pane. Back and forward move
// historyIndex through history, whose entries are page indexes. The handlers learn the chosen menu
// row from CLxPopupMenuBar::LastCommandIndex, so the order in which the menus are filled must
// match the arithmetic in the handlers. UpdateCaption divides the caption and the page name
// between the window text and the pages button.
IMPLEMENT_SERIAL(CLxTasksPaneNavigateButton, CLxToolbarButton, 1)
IMPLEMENT_SERIAL(CLxTasksPaneHistoryButton, CLxToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CLxTasksPaneMenuButton, CLxToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CLxTasksPaneToolBar, CLxToolBar, 1)

namespace {

// The pane of a button's parent: the pane itself, or the pane holding the navigation toolbar. The navigation buttons
// keep the toolbar as their parent window, and the pane is found through it: the button and its popup reach their
// bar through the parent (redraw, the menu hook that lets a press on the bar reach it), and loading a toolbar's
// state parents every button to the bar again, which must not forget the pane.
CLxTasksPane* TasksPaneOfButtonParent(CWnd* parent)
{
    if (parent == nullptr)
        return nullptr;
    if (auto* pane = DYNAMIC_DOWNCAST(CLxTasksPane, parent))
        return pane;
    return parent->IsKindOf(RUNTIME_CLASS(CLxTasksPaneToolBar)) ? DYNAMIC_DOWNCAST(CLxTasksPane, parent->GetParent())
                                                                : nullptr;
}

CString TasksPaneString(UINT id)
{
    // The library object must stay in scope until LoadString has run. An id without a string gives
    // an empty text.
    CLxLocalResource library;
    CString text;
    text.LoadString(id);
    return text;
}

// Whether the 16 x 16 colour images suit the display.
BOOL TasksPaneUsesHiColorImages()
{
    // All four conditions must hold: a 32-bit display in a high contrast scheme still gets the 12
    // x 12 images.
    return g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16 &&
           !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite;
}

// Replaces the list with the page names at count history positions, starting at from and moving by
// step. A count of zero or less leaves the list empty.
void TasksPaneAppendNames(const CLxTasksPane& pane, CStringList& names, int from, int step, int count)
{
    names.RemoveAll();
    for (int i = 0; i < count; ++i) {
        const int position = from + step * i;
        const CLxTasksPanePage* page = pane.PageAt(pane.history[position]);
        // An entry whose page is not found still adds a blank name. Skipping it would shift the
        // later rows, and OnGoBack and OnGoForward would then land on the wrong history entry.
        names.AddTail(page != nullptr ? page->name : CString());
    }
}

} // namespace

// ---- Buttons ----

CLxTasksPaneHistoryButton::CLxTasksPaneHistoryButton()
{
    SetImage(-1);
    m_locked = TRUE;
}

CLxTasksPaneHistoryButton::CLxTasksPaneHistoryButton(UINT id, int image, LPCTSTR text, BOOL userImage)
{
    m_nID = id;
    m_userImage = userImage;
    m_locked = TRUE;
    SetImage(image);
    m_strText = text != nullptr ? text : L"";
    // The button starts with an empty menu because no pane is known yet; UpdateMenu fills in the
    // rows later. The :: is needed here and below, since the class has a CreatePopupMenu of its
    // own.
    HMENU empty = ::CreatePopupMenu();
    CreateFromMenu(empty);
    if (empty != nullptr)
        ::DestroyMenu(empty);
}

void CLxTasksPaneHistoryButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarMenuButton::SetParentWindow(parent);
    // A null parent, or one that leads to no tasks pane, clears the link, and UpdateMenu then does
    // nothing.
    pane = TasksPaneOfButtonParent(parent);
    // A split button: the face steps once, the arrow opens the menu of pages. Set at every parenting, as the base
    // sets the arrow from the menu's items and an empty history would lose it.
    if (parent != nullptr)
        m_arrow = TRUE;
}

void CLxTasksPaneHistoryButton::UpdateMenu()
{
    if (pane == nullptr)
        return;
    // The command ID picks the side of the history: an ID other than back is taken as forward.
    if (m_nID == IDS_LX_TASKS_PANE_BACK)
        pane->GetBackPageNames(pageNames);
    else
        pane->GetForwardPageNames(pageNames);
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    // The rows share the button's own command ID, so a chosen row reaches the same handler as a
    // click on the face. The handler tells the two apart with IsArrowClicked and finds the row
    // through LastCommandIndex.
    for (POSITION pos = pageNames.GetHeadPosition(); pos != nullptr;)
        ::AppendMenuW(menu, MF_STRING, m_nID, pageNames.GetNext(pos));
    CreateFromMenu(menu);
    ::DestroyMenu(menu);
}

void CLxTasksPaneMenuButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarMenuButton::SetParentWindow(parent);
    pane = TasksPaneOfButtonParent(parent);
}

HMENU CLxTasksPaneMenuButton::CreateMenu() const
{
    // The menu is built anew on each call, so it shows the present page names and ticks the page
    // active at that moment.
    return pane != nullptr ? pane->CreatePagesMenu() : nullptr;
}

CLxPopupMenu* CLxTasksPaneMenuButton::CreatePopupMenu()
{
    auto* menu = new CLxPopupMenu;
    menu->SetRightAlign(TRUE);
    return menu;
}

// ---- Toolbar ----

BEGIN_MESSAGE_MAP(CLxTasksPaneToolBar, CLxToolBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CLxTasksPaneToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // The pane answers the toolbar's commands, so it is the update target.
    if (GetStyle() & WS_VISIBLE)
        UpdateCommandUI(reinterpret_cast<CFrameWnd*>(GetOwner()), static_cast<BOOL>(wParam));
    return 0;
}

void CLxTasksPaneToolBar::AdjustLayout()
{
    CLxToolBar::AdjustLayout();
    // The pane lays itself out again after the toolbar has done so, since the two share the pane's
    // client area.
    if (auto* pane = DYNAMIC_DOWNCAST(CLxTasksPane, GetParent()))
        pane->RecalcAndRedraw(TRUE);
}

void CLxTasksPaneToolBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CLxToolBar::AdjustLocations();
    CLxToolbarButton* close = nullptr;
    CLxTasksPaneMenuButton* pagesButton = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CLxToolbarButton* button = GetButton(i);
        if (button == nullptr || (button->m_nStyle & kButtonSeparator))
            continue;
        // Back, forward, home and close can share one class, so Close is recognised by the image
        // number 3 that CreateNavigationToolbar gives it.
        if (button->IsKindOf(RUNTIME_CLASS(CLxTasksPaneNavigateButton)) && button->GetImage() == 3)
            close = button;
        else if (auto* menuButton = DYNAMIC_DOWNCAST(CLxTasksPaneMenuButton, button))
            pagesButton = menuButton;
    }
    if (pagesButton == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    CRect rect = pagesButton->GetRect();
    // The pages button takes the rest of the row but keeps a width of at least three times its
    // height. With left 80 and height 20, a client right of 200 gives 199, while a client right of
    // 100 gives 140, past the edge.
    rect.right = std::max(client.right - 1, rect.left + 3 * rect.Height());
    if (rect != pagesButton->GetRect()) {
        pagesButton->SetRect(rect);
        pagesButton->OnPositionChanged();
    }
    // The pane's own caption closes it; the toolbar never shows Close.
    if (close != nullptr && !close->m_hidden) {
        close->m_hidden = TRUE;
        close->OnShow(FALSE);
    }
}

BOOL CLxTasksPaneToolBar::GetButtonToolTipText(CLxToolbarButton* button, CString& text)
{
    // The pages button's own text is the shown page's name, so its tip uses a fixed string. The
    // other buttons hold their command name in m_strText, which serves as the tip.
    if (button != nullptr && button->IsKindOf(RUNTIME_CLASS(CLxTasksPaneMenuButton))) {
        text = TasksPaneString(IDS_LX_TASKS_PANE_PAGES);
        return TRUE;
    }
    if (button != nullptr && (button->IsKindOf(RUNTIME_CLASS(CLxTasksPaneNavigateButton)) ||
                              button->IsKindOf(RUNTIME_CLASS(CLxTasksPaneHistoryButton)))) {
        text = button->m_strText;
        return TRUE;
    }
    return CLxToolBar::GetButtonToolTipText(button, text);
}

void CLxTasksPaneToolBar::SetPagesButtonText(LPCTSTR text)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (auto* button = DYNAMIC_DOWNCAST(CLxTasksPaneMenuButton, GetButton(i)))
            button->m_strText = text;
    }
}

// The menus are copies of the history taken when UpdateMenu ran, so this has to be called after
// the history or a page name changes.
void CLxTasksPaneToolBar::UpdateHistoryButtons()
{
    for (int i = 0; i < GetCount(); ++i) {
        if (auto* button = DYNAMIC_DOWNCAST(CLxTasksPaneHistoryButton, GetButton(i)))
            button->UpdateMenu();
    }
}

// ---- The pane's navigation ----

BOOL CLxTasksPane::CreateNavigationToolbar()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    if (!toolBar.CreateBar(this, 0x50402838, 1))
        return FALSE;
    toolBar.SetBarStyle(toolBar.GetBarStyle() & ~0x00400000u);
    toolBar.SetWindowText(L"TasksPane toolbar");
    // OnIdleUpdateCmdUI takes its target from GetOwner, so this line is what lets the OnUpdate
    // handlers below set the state of the buttons.
    toolBar.SetOwner(this);
    toolBar.SetRouteCommandsViaFrame(FALSE);

    CSize imageSize = TasksPaneUsesHiColorImages() ? CSize(16, 16) : CSize(12, 12);
    CSize buttonSize(imageSize.cx + 8, imageSize.cy + 8);
    UINT imagesId = imageSize.cx == 16 ? IDB_LX_TASKS_PANE_NAVIGATION_HC : IDB_LX_TASKS_PANE_NAVIGATION;
    // A bitmap set on the pane replaces the built-in images, and a size of 0 x 0 means not given.
    // With images of 24 x 24 and no button size, the buttons become 32 x 32.
    if (toolbarBitmapId != 0) {
        if (toolbarImageSize != CSize(0, 0))
            imageSize = toolbarImageSize;
        buttonSize = toolbarButtonSize != CSize(0, 0) ? toolbarButtonSize : CSize(imageSize.cx + 8, imageSize.cy + 8);
        imagesId = toolbarBitmapId;
    }
    // The button size is scaled to the display's DPI, while the image size is passed as it is.
    toolBar.SetLockedSizes(g_globalUtils.ScaleSizeByDPI(buttonSize), imageSize);
    toolBar.LoadImageStrips(imagesId, 0, 0, TRUE);

    const CString back = TasksPaneString(IDS_LX_TASKS_PANE_BACK);
    const CString forward = TasksPaneString(IDS_LX_TASKS_PANE_FORWARD);
    const CString home = TasksPaneString(IDS_LX_TASKS_PANE_HOME);
    const CString close = TasksPaneString(IDS_LX_TASKS_PANE_CLOSE);
    toolBar.RemoveAllButtons();
    if (!useHistoryMenuButtons) {
        toolBar.InsertButton(new CLxTasksPaneNavigateButton(IDS_LX_TASKS_PANE_BACK, 0, back));
        toolBar.InsertButton(new CLxTasksPaneNavigateButton(IDS_LX_TASKS_PANE_FORWARD, 1, forward));
    } else {
        // These pointers are kept because OnGoBack and OnGoForward ask the buttons whether the
        // arrow was clicked. They are set in this branch alone, so both handlers also test
        // useHistoryMenuButtons and null.
        backHistoryButton = new CLxTasksPaneHistoryButton(IDS_LX_TASKS_PANE_BACK, 0, back, FALSE);
        forwardHistoryButton = new CLxTasksPaneHistoryButton(IDS_LX_TASKS_PANE_FORWARD, 1, forward, FALSE);
        // Inserting gives each button the toolbar as parent and, through it, the pane.
        for (CLxTasksPaneHistoryButton* button : {backHistoryButton, forwardHistoryButton}) {
            toolBar.InsertButton(button);
            button->SetMessageWnd(this);
        }
    }
    toolBar.InsertButton(new CLxTasksPaneNavigateButton(IDS_LX_TASKS_PANE_HOME, 2, home));
    toolBar.InsertSeparator();
    auto* pagesButton = new CLxTasksPaneMenuButton(pagesMenu);
    toolBar.InsertButton(pagesButton);
    pagesButton->m_showText = TRUE;
    pagesButton->m_showImage = FALSE;
    pagesButton->m_locked = TRUE;
    // A general title stands here until UpdateCaption puts in the name of the active page.
    pagesButton->m_strText = TasksPaneString(IDS_LX_TASKS_PANE);
    pagesButton->SetMessageWnd(this);
    toolBar.InsertButton(new CLxTasksPaneNavigateButton(IDS_LX_TASKS_PANE_CLOSE, 3, close));
    return TRUE;
}

HMENU CLxTasksPane::CreatePagesMenu()
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return nullptr;
    // The rows share one command ID and follow the order of pages, so a row's position is its page
    // index. Both the check mark below and OnPagesMenuCommand rely on this.
    for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;)
        ::AppendMenuW(menu, MF_STRING, IDS_LX_TASKS_PANE_PAGES, pages.GetNext(pos)->name);
    ::CheckMenuItem(menu, static_cast<UINT>(GetActivePage()), MF_BYPOSITION | MF_CHECKED);
    return menu;
}

void CLxTasksPane::GetBackPageNames(CStringList& names) const
{
    // The nearest page comes first: with historyIndex 3 the positions are 2, 1, 0, so row n lies n
    // + 1 steps back.
    TasksPaneAppendNames(*this, names, historyIndex - 1, -1, historyIndex);
}

void CLxTasksPane::GetForwardPageNames(CStringList& names) const
{
    // The entries after the current one are counted: six entries with historyIndex 2 give three
    // names, from positions 3, 4 and 5.
    const int count = static_cast<int>(history.GetSize()) - 1 - historyIndex;
    TasksPaneAppendNames(*this, names, historyIndex + 1, 1, count);
}

BOOL CLxTasksPane::NeedsToolbarForNavigation() const
{
    // Inside a tabbed bar, or floating in a frame other than CLxTaskPaneMiniFrameWnd, the pane
    // needs the toolbar even if showNavigationToolbar is off.
    if (GetParentTabbedBar() != nullptr)
        return TRUE;
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    return miniFrame != nullptr && !miniFrame->IsKindOf(RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd));
}

BOOL CLxTasksPane::ShowsNavigationToolbar() const
{
    // With one page or none there is nowhere to go, so the toolbar stays away even where it would
    // be needed otherwise.
    return (showNavigationToolbar || NeedsToolbarForNavigation()) && pages.GetCount() > 1;
}

void CLxTasksPane::UpdateCaption()
{
    if (IsToolBox() || GetSafeHwnd() == nullptr)
        return;
    const CLxTasksPanePage* page = PageAt(GetActivePage());
    const CString pageName = page != nullptr ? page->name : CString();
    // The window text is the page name just when the pane has at most one page and no toolbar is
    // asked for or needed. Otherwise it is the caption, and the pages button carries the page
    // name.
    const BOOL general = showNavigationToolbar || NeedsToolbarForNavigation() || pages.GetCount() > 1;
    // A page name shown as the window text does not become the pane's caption.
    showingPageName = TRUE;
    SetWindowText(general ? caption : pageName);
    showingPageName = FALSE;
    if (toolBar.GetSafeHwnd() != nullptr)
        toolBar.SetPagesButtonText(pageName);
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->SetWindowPos(nullptr, -1, -1, -1, -1, 0x37);
    else
        SetBarWindowPos(nullptr, -1, -1, -1, -1, 0x37);
}

void CLxTasksPane::SetCaption(LPCTSTR text)
{
    // The caption is stored first, so it can be set before the window exists. UpdateCaption may
    // then show the page name in its place without losing it.
    caption = text;
    if (GetSafeHwnd() != nullptr)
        SetWindowText(text);
    UpdateCaption();
}

LRESULT CLxTasksPane::OnSetText(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    // SetWindowText reaches this handler before it returns, which is why UpdateCaption sets
    // showingPageName around its call. Text set from elsewhere becomes the new caption.
    if (lParam != 0 && !showingPageName)
        caption = reinterpret_cast<LPCTSTR>(lParam);
    return result;
}

void CLxTasksPane::OnGoBack()
{
    // LastCommandIndex is shared by the popup menus, so it counts here only if this button's arrow
    // was clicked. With historyIndex 4, row 1 leads to 4 - 2 = 2; the test n < historyIndex keeps
    // the result at 0 or above. In other cases the pane goes back by GoBack.
    const int n = CLxPopupMenuBar::LastCommandIndex;
    if (useHistoryMenuButtons && backHistoryButton != nullptr && backHistoryButton->IsArrowClicked() && n >= 0 &&
        n < historyIndex) {
        const int old = historyIndex;
        historyIndex -= n + 1;
        ChangeActivePage(historyIndex, old);
        return;
    }
    GoBack();
}

void CLxTasksPane::OnGoForward()
{
    const int n = CLxPopupMenuBar::LastCommandIndex;
    // ahead is the number of menu rows that GetForwardPageNames produces. With six entries and
    // historyIndex 2 it is 3, and the last row, 2, leads to 5, the final entry.
    const int ahead = static_cast<int>(history.GetSize()) - 1 - historyIndex;
    if (useHistoryMenuButtons && forwardHistoryButton != nullptr && forwardHistoryButton->IsArrowClicked() && n >= 0 &&
        n < ahead) {
        const int old = historyIndex;
        historyIndex += n + 1;
        ChangeActivePage(historyIndex, old);
        return;
    }
    GoForward();
}

void CLxTasksPane::OnGoHome()
{
    GoHome();
}

void CLxTasksPane::OnClose()
{
    CloseBar();
}

void CLxTasksPane::OnPagesMenuCommand()
{
    if (CLxPopupMenuBar::LastCommandIndex >= 0)
        SetActivePage(CLxPopupMenuBar::LastCommandIndex);
}

void CLxTasksPane::OnUpdateGoBack(CCmdUI* cmdUI)
{
    cmdUI->Enable(historyIndex > 0);
}

void CLxTasksPane::OnUpdateGoForward(CCmdUI* cmdUI)
{
    // GetSize is signed, so an empty history compares with -1 instead of a huge number.
    cmdUI->Enable(historyIndex < history.GetSize() - 1);
}

void CLxTasksPane::OnUpdateClose(CCmdUI* cmdUI)
{
    // The pane that owns this one decides; a frame owner leaves the default.
    if (auto* owner = DYNAMIC_DOWNCAST(CLxTasksPane, GetOwner()))
        cmdUI->Enable(owner->CanBeClosed());
}

BOOL CLxTasksPane::OnNeedTipText(UINT id, NMHDR* header, LRESULT* result)
{
    CToolTipCtrl* tips = GetCaptionToolTip();
    // Requests from tooltips other than the caption's are left unhandled.
    if (tips == nullptr || tips->GetSafeHwnd() == nullptr || header->hwndFrom != tips->GetSafeHwnd())
        return FALSE;
    // The text must outlive this call, because the tooltip reads it through the pointer after the
    // handler returns. The next request overwrites it.
    static CString text;
    switch (header->idFrom) {
    case 4: text = TasksPaneString(IDS_LX_TASKS_PANE_BACK); break;
    case 5: text = TasksPaneString(IDS_LX_TASKS_PANE_FORWARD); break;
    case 6: text = TasksPaneString(IDS_LX_TASKS_PANE_PAGES); break;
    default: return OnCaptionToolTipText(id, header, result);
    }
    *result = 0;
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return TRUE;
}

CLxMiniFrameWnd* CLxTasksPane::CreateDefaultMiniFrame(CRect rect)
{
    // The class must be chosen before the base call that creates the frame. It also decides
    // navigation: in a CLxMultiMiniFrameWnd NeedsToolbarForNavigation asks for the toolbar, in a
    // CLxTaskPaneMiniFrameWnd it does not.
    miniFrameClass = (GetStyle() & 0x40) ? RUNTIME_CLASS(CLxMultiMiniFrameWnd) : RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd);
    return CLxControlBar::CreateDefaultMiniFrame(rect);
}

void CLxTasksPane::OnCaptionButtonHover(CPoint point)
{
    // While the pages menu is open, hovering is not passed on, so the base class leaves the
    // caption buttons as they are. StopCaptionButtonTracking holds back in the same way.
    if (!pagesMenuShown)
        CLxDockingControlBar::OnCaptionButtonHover(point);
}

void CLxTasksPane::StopCaptionButtonTracking()
{
    if (!pagesMenuShown)
        CLxDockingControlBar::StopCaptionButtonTracking();
}
