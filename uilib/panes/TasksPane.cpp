// CLxTasksPane: pages, groups and tasks, the page history and creation.
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"
#include "uilib/panes/PanesLayer.h"

#include "framework/RecentFileList.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/panes/PanesResources.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Keeps a docking pane's pages, collapsible groups and tasks, and moves between the pages with a
// browser-like history. The pane owns the pages and one flat list of groups; a group points to its
// page and owns its tasks, so showing a page means picking the groups that point to it. The
// history holds page indexes, and the entry at historyIndex is the active page. Changes to size,
// font, page or collapsed state run AdjustLayoutAreas before RecalcLayout. Clicks reach the owner
// window as posted commands.
IMPLEMENT_SERIAL(CLxTasksPane, CLxDockingControlBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CLxTasksPane, CLxDockingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_COMMAND(IDS_LX_TASKS_PANE_BACK, OnGoBack)
    ON_COMMAND(IDS_LX_TASKS_PANE_FORWARD, OnGoForward)
    ON_COMMAND(IDS_LX_TASKS_PANE_HOME, OnGoHome)
    ON_COMMAND(IDS_LX_TASKS_PANE_CLOSE, OnClose)
    ON_COMMAND(IDS_LX_TASKS_PANE_PAGES, OnPagesMenuCommand)
    ON_UPDATE_COMMAND_UI(IDS_LX_TASKS_PANE_BACK, OnUpdateGoBack)
    ON_UPDATE_COMMAND_UI(IDS_LX_TASKS_PANE_FORWARD, OnUpdateGoForward)
    ON_UPDATE_COMMAND_UI(IDS_LX_TASKS_PANE_CLOSE, OnUpdateClose)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedTipText)
END_MESSAGE_MAP()

CLxTasksPaneTask::CLxTasksPaneTask(CLxTasksPaneGroup* owner, LPCTSTR text, int icon, UINT command, DWORD_PTR data,
                                   HWND child, int childHeight)
    : group(owner), name(text), iconIndex(icon), commandId(command), userData(data), window(child),
      windowHeight(childHeight)
{
}

CLxTasksPaneGroup::CLxTasksPaneGroup(CLxTasksPanePage* owner, LPCTSTR caption, BOOL bottom, BOOL special,
                                     HICON captionIcon)
    : page(owner), name(caption), isBottom(bottom), isSpecial(special), icon(captionIcon)
{
    ICONINFO info = {};
    if (icon != nullptr && ::GetIconInfo(icon, &info)) {
        // GetIconInfo hands over copies of both bitmaps.
        CBitmap color, mask;
        // The CBitmap locals delete both copies when the block ends; without them each group with
        // an icon would leak two bitmaps.
        color.Attach(info.hbmColor);
        mask.Attach(info.hbmMask);
        BITMAP bitmap = {};
        // A monochrome icon has no color bitmap, and iconSize then keeps its initial value.
        if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bitmap), &bitmap) != 0)
            iconSize = CSize(bitmap.bmWidth, bitmap.bmHeight);
    }
}

// The group owns its tasks, so any pointer to one of them has to be dropped before the group is
// deleted, as DeleteAllGroups does.
CLxTasksPaneGroup::~CLxTasksPaneGroup()
{
    while (!tasks.IsEmpty())
        delete tasks.RemoveHead();
}

CLxTasksPane::CLxTasksPane()
{
    LxEnsurePanesLayer();
    // The history starts with page 0 even before that page exists, so GetActivePage always has an
    // entry to read; PageAt returns null until the page is added.
    history.Add(0);
    animateGroups = !g_globalUiData.isRemoteSession;
    scrollButtonHeight = MenuGlyphImages::GetImageSize().cy + 2;
}

CLxTasksPane::~CLxTasksPane()
{
    if (pagesMenu != nullptr)
        ::DestroyMenu(pagesMenu);
    // Groups go before the pages they point to.
    DeleteAllGroups();
    while (!pages.IsEmpty())
        delete pages.RemoveHead();
}

// Empties the pane but keeps its pages and history. It runs from both OnDestroy and the
// destructor; the second run finds an empty list.
void CLxTasksPane::DeleteAllGroups()
{
    // The animation has to end while animatedGroup still points to a living group.
    if (IsRunning())
        StopAnimation(FALSE);
    // Hover, press, focus and animation state point straight at tasks and groups, so all of it is
    // cleared before the objects are deleted.
    hotTask = pressedTask = focusedTask = nullptr;
    hotGroup = pressedGroup = focusedGroup = measuredGroup = animatedGroup = nullptr;
    while (!groups.IsEmpty())
        delete groups.RemoveHead();
}

int CLxTasksPane::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxDockingControlBar::OnCreate(createStruct) == -1)
        return -1;
    // CreatePaneEx names the window only after creation (the name then becomes the caption through WM_SETTEXT), so
    // a pane made that way has no text here and its first page takes the default name.
    GetWindowText(caption);
    if (caption.IsEmpty()) {
        CLxLocalResource library;
        caption.LoadString(IDS_LX_TASKS_PANE);
    }
    // In a pane without earlier pages this becomes page 0, the one the history already names as
    // active and the one GoHome returns to.
    AddPage(caption);
    SetCaption(caption);
    // Without its toolbar the pane still works through its caption buttons. The pages button shows "Tasks Pane"
    // until the caption is next updated (a page change).
    CreateNavigationToolbar();
    CreateFonts();
    scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
    if (useScrollButtons)
        SetPanGesture(TRUE, 0x1A);
    return 0;
}

void CLxTasksPane::OnDestroy()
{
    DeleteAllGroups();
    CLxDockingControlBar::OnDestroy();
}

void CLxTasksPane::OnSize(UINT type, int cx, int cy)
{
    CLxDockingControlBar::OnSize(type, cx, cy);
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxTasksPane::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxDockingControlBar::OnSettingChange(flags, section);
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
}

// Only the handle is kept, so whoever sent the font must keep it alive while the pane uses it. A
// null handle brings back the default GUI font. The derived fonts are rebuilt before the layout,
// which depends on text sizes.
LRESULT CLxTasksPane::OnSetFont(WPARAM wParam, LPARAM)
{
    font = reinterpret_cast<HFONT>(wParam);
    CreateFonts();
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    return 0;
}

LRESULT CLxTasksPane::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
}

// Derives the bold and underlined fonts from the pane's font or, without one, from the default GUI
// font. The old fonts are deleted first because CreateFontIndirect needs an object with no font
// attached.
void CLxTasksPane::CreateFonts()
{
    boldFont.DeleteObject();
    boldUnderlineFont.DeleteObject();
    underlineFont.DeleteObject();
    LOGFONT lf = {};
    ::GetObject(font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    boldFont.CreateFontIndirect(&lf);
    // The same LOGFONT is changed step by step, so the order matters: bold, then bold with
    // underline, then normal weight with the underline still set.
    lf.lfUnderline = TRUE;
    boldUnderlineFont.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    underlineFont.CreateFontIndirect(&lf);
}

void CLxTasksPane::SelectPaneFont(CDC* pDC)
{
    ::SelectObject(pDC->GetSafeHdc(), font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
}

// Maps a metric index to its field. The order has to match tasksPaneMetrics of the visual manager,
// since Metric uses one index for both; index 2, for example, is groupSpacing in each. The index
// is not checked, so it must lie in 0 to kMetricCount - 1.
int& CLxTasksPane::MetricField(int index)
{
    int* const fields[kMetricCount] = {&vertMargin,
                                       &horzMargin,
                                       &groupSpacing,
                                       &groupCaptionHeight,
                                       &groupCaptionHorzOffset,
                                       &groupCaptionVertOffset,
                                       &taskMinHeight,
                                       &taskPadding,
                                       &tasksHorzOffset,
                                       &taskIconOffset,
                                       &tasksVertOffset};
    return *fields[index];
}

// Returns the pane's own value unless it is -1, which means "take it from the look". An own value
// of 0 therefore counts as set. With no visual manager an unset metric is 0.
int CLxTasksPane::Metric(int index) const
{
    // The cast only lets this const method share the field table; nothing is written through it.
    const int own = const_cast<CLxTasksPane*>(this)->MetricField(index);
    if (own != -1)
        return own;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    return look != nullptr ? look->tasksPaneMetrics[index] : 0;
}

// ---- Pages and history ----

int CLxTasksPane::AddPage(LPCTSTR name)
{
    // Pages are appended, so earlier indexes, including those in the history, keep their meaning.
    // UpdateNavigation then rebuilds the pages menu with the new name.
    pages.AddTail(new CLxTasksPanePage(name, this));
    UpdateNavigation();
    return static_cast<int>(pages.GetCount()) - 1;
}

CLxTasksPanePage* CLxTasksPane::PageAt(int index) const
{
    if (index < 0 || index >= pages.GetCount())
        return nullptr;
    POSITION pos = pages.FindIndex(index);
    return pos != nullptr ? pages.GetAt(pos) : nullptr;
}

// Returns a page index, while historyIndex is a position in the history; the two are easy to mix
// up.
int CLxTasksPane::GetActivePage() const
{
    return history[historyIndex];
}

void CLxTasksPane::SetActivePage(int index)
{
    // An index outside the pages would leave no page shown.
    if (index < 0 || index >= pages.GetCount() || index == GetActivePage())
        return;
    AddToHistory(index);
    // Read only after AddToHistory, which may drop the oldest entry and shift the current
    // position. With a limit of 3, history 0, 1, 2 and position 2, going to page 3 gives 1, 2, 3:
    // old is 1, still page 2, and the new position is 2.
    const int old = historyIndex;
    historyIndex = static_cast<int>(history.GetSize()) - 1;
    ChangeActivePage(historyIndex, old);
}

void CLxTasksPane::AddToHistory(int index)
{
    if (history[historyIndex] == index)
        return;
    // Going to a new page drops the entries ahead of the current one, as a browser does: with
    // history 0, 2, 1 at position 0, going to page 3 leaves 0, 3.
    history.SetSize(historyIndex + 1);
    if (history.GetSize() >= historyLimit) {
        history.RemoveAt(0);
        if (historyIndex > 0)
            --historyIndex;
    }
    history.Add(index);
}

// Takes two history positions, not page indexes. The caller must have moved historyIndex to newPos
// already, because the calls below find the shown page through GetActivePage.
void CLxTasksPane::ChangeActivePage(int newPos, int oldPos)
{
    if (history[newPos] == history[oldPos])
        return;
    // Before the window exists there is nothing to hide or lay out, so only the notification and
    // the navigation state follow.
    if (GetSafeHwnd() == nullptr) {
        OnActivatePage();
        UpdateNavigation();
        return;
    }
    const CLxTasksPanePage* oldPage = PageAt(history[oldPos]);
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (group->page != oldPage)
            continue;
        // Child windows hosted by tasks paint themselves, so those of the page being left must be
        // hidden or they would stay on top of the new page.
        for (POSITION t = group->tasks.GetHeadPosition(); t != nullptr;) {
            CLxTasksPaneTask* task = group->tasks.GetNext(t);
            if (task->window != nullptr)
                ::ShowWindow(task->window, SW_HIDE);
        }
    }
    UpdateCaption();
    OnActivatePage();
    UpdateNavigation();
    // Reset before the layout below, so that the new page starts at its top and not at the old
    // page's scroll position.
    scrollPos = 0;
    // The focused item belongs to the page being left. Focus moves to the new page only if an item
    // had it before.
    if (focusedTask != nullptr || focusedGroup != nullptr)
        FocusFirstItem();
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    Invalidate();
    UpdateWindow();
}

// Moves the position and leaves the history as it is, so GoForward can return to the same page. At
// the oldest entry nothing happens.
void CLxTasksPane::GoBack()
{
    if (historyIndex > 0) {
        --historyIndex;
        ChangeActivePage(historyIndex, historyIndex + 1);
    }
}

void CLxTasksPane::GoForward()
{
    if (historyIndex < history.GetSize() - 1) {
        ++historyIndex;
        ChangeActivePage(historyIndex, historyIndex - 1);
    }
}

// Home is a normal page change: it adds page 0 to the history and drops any forward entries, and
// GoBack returns from it.
void CLxTasksPane::GoHome()
{
    SetActivePage(0);
}

void CLxTasksPane::OnPageMenuCommand(CLxCaptionMenuButton* button, CWnd* owner)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Each item carries its page position plus one, so the choice tells the page whichever way the menu shows.
    int index = 0;
    for (POSITION pos = pages.GetHeadPosition(); pos != nullptr; ++index)
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(index + 1), pages.GetNext(pos)->name);
    // The shown page is checked, as in the toolbar's pages menu.
    menu.CheckMenuItem(static_cast<UINT>(GetActivePage()), MF_BYPOSITION | MF_CHECKED);
    CWnd* window = owner != nullptr ? owner : this;
    // Stays 0 when the menu is dismissed without a choice; this is why the item ids start at 1. Id
    // 3, for example, selects page 2.
    int chosen = 0;
    if (button != nullptr) {
        button->ShowMenu(menu.GetSafeHmenu(), window);
        chosen = button->m_chosenCommand;
    } else {
        CPoint point;
        ::GetCursorPos(&point);
        // TPM_RETURNCMD makes the call return the chosen id, and TPM_NONOTIFY keeps the menu from
        // sending messages to the window, so the choice is handled only below.
        chosen = static_cast<int>(::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y,
                                                   0, window->GetSafeHwnd(), nullptr));
    }
    if (chosen > 0)
        SetActivePage(chosen - 1);
}

// Brings the pages menu, the toolbar and the caption buttons in line with the pages and the
// history. It also runs before the window or the caption buttons exist, for example from AddPage,
// and again when the buttons are created.
void CLxTasksPane::UpdateNavigation()
{
    if (pagesMenu != nullptr)
        ::DestroyMenu(pagesMenu);
    // Each call builds a new menu, so the previous handle is destroyed first; the destructor
    // destroys the last one.
    pagesMenu = CreatePagesMenu();
    if (toolBar.GetSafeHwnd() != nullptr)
        toolBar.UpdateHistoryButtons();
    SetCaptionButtonEnabled(kHitBackButton, historyIndex > 0);
    SetCaptionButtonEnabled(kHitForwardButton, historyIndex < history.GetSize() - 1);
}

int CLxTasksPane::GetDockingMode() const
{
    // A pane set to immediate docking is dragged as an outline instead, its other bits (smart docking) dropped.
    const int mode = CLxDockingControlBar::GetDockingMode();
    return (mode & DockingModeImmediate) != 0 ? DockingModeOutline : mode;
}

void CLxTasksPane::CreateCaptionButtons()
{
    CLxDockingControlBar::CreateCaptionButtons();
    m_captionButtons.AddTail(new CLxCaptionButton(kHitBackButton, TRUE));
    m_captionButtons.AddTail(new CLxCaptionButton(kHitForwardButton, TRUE));
    auto* menuButton = new CLxCaptionMenuButton(kHitMenuButton, FALSE);
    menuButton->m_usePlainPopup = FALSE;
    m_captionButtons.AddTail(menuButton);
    // The new buttons need their enabled state at once, as the history may already hold several
    // pages.
    UpdateNavigation();
}

void CLxTasksPane::OnCaptionButtonPressed(UINT hitCode)
{
    if (hitCode == kHitBackButton) {
        GoBack();
    } else if (hitCode == kHitForwardButton) {
        GoForward();
    } else if (hitCode == kHitMenuButton) {
        // The cast gives null when the button is not there or is of another kind, and the press
        // then does nothing.
        if (auto* button = dynamic_cast<CLxCaptionMenuButton*>(FindCaptionButton(kHitMenuButton))) {
            // Hot tracking of the caption buttons stands still while the menu is open.
            pagesMenuShown = TRUE;
            OnPageMenuCommand(button, this);
            pagesMenuShown = FALSE;
        }
    }
}

void CLxTasksPane::DrawCaption(CDC* pDC, CRect rect)
{
    // The navigation buttons stay while there are pages to move between and no toolbar does it; once hidden they
    // are not shown again here.
    const BOOL shown = pages.GetCount() > 1 && !showNavigationToolbar;
    // The hidden flag is only ever turned on here: a button that was visible is hidden when there
    // is one page or the toolbar is on, and a button already hidden keeps that state.
    for (UINT hitCode : {kHitBackButton, kHitForwardButton, kHitMenuButton}) {
        if (CLxCaptionButton* button = FindCaptionButton(hitCode))
            button->m_hidden = button->m_hidden || !shown;
    }
    SetCaptionButtonEnabled(kHitBackButton, historyIndex > 0);
    SetCaptionButtonEnabled(kHitForwardButton, historyIndex < history.GetSize() - 1);
    CLxDockingControlBar::DrawCaption(pDC, rect);
}

// ---- Groups and tasks ----

BOOL CLxTasksPane::IsShownGroup(const CLxTasksPaneGroup* group) const
{
    // Compares page pointers. AddGroup gives each group a real page, so if there is no active page
    // yet, no group counts as shown.
    return group->page == PageAt(GetActivePage());
}

int CLxTasksPane::GetShownGroupCount() const
{
    return CountPageGroups(PageAt(GetActivePage()));
}

int CLxTasksPane::CountPageGroups(const CLxTasksPanePage* page) const
{
    int count = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;)
        count += groups.GetNext(pos)->page == page ? 1 : 0;
    return count;
}

// Returns null for a page index that does not exist. The pane owns the new group. Neither this nor
// the methods that add tasks update the layout, so the caller follows up with RecalcAndRedraw when
// the items are to appear.
CLxTasksPaneGroup* CLxTasksPane::AddGroup(int pageIndex, LPCTSTR caption, BOOL bottom, BOOL special, HICON icon)
{
    CLxTasksPanePage* page = PageAt(pageIndex);
    if (page == nullptr)
        return nullptr;
    auto* group = new CLxTasksPaneGroup(page, caption, bottom, special, icon);
    groups.AddTail(group);
    return group;
}

CLxTasksPaneTask* CLxTasksPane::AddTask(CLxTasksPaneGroup* group, LPCTSTR text, int icon, UINT commandId,
                                        DWORD_PTR userData)
{
    if (group == nullptr)
        return nullptr;
    auto* task = new CLxTasksPaneTask(group, text, icon, commandId, userData);
    group->tasks.AddTail(task);
    return task;
}

// Command 0 is what makes a task a label: HitTestTask passes over it, so it gets no hover or
// click.
CLxTasksPaneTask* CLxTasksPane::AddLabel(CLxTasksPaneGroup* group, LPCTSTR text, int icon, BOOL bold)
{
    CLxTasksPaneTask* task = AddTask(group, text, icon, 0);
    if (task != nullptr)
        task->isBold = bold;
    return task;
}

CLxTasksPaneTask* CLxTasksPane::AddSeparator(CLxTasksPaneGroup* group)
{
    CLxTasksPaneTask* task = AddTask(group, L"", -1, 0);
    if (task != nullptr)
        task->isSeparator = TRUE;
    return task;
}

// Adds a task that hosts a child window of the given height. A null or already destroyed window is
// refused. With command 0 the task itself cannot be hit.
CLxTasksPaneTask* CLxTasksPane::AddWindow(CLxTasksPaneGroup* group, HWND window, int height, UINT commandId)
{
    if (group == nullptr || !::IsWindow(window))
        return nullptr;
    auto* task = new CLxTasksPaneTask(group, L"", -1, commandId, 0, window, height);
    group->tasks.AddTail(task);
    return task;
}

// Positions count the groups of all pages in the order they were added, not those of the shown
// page. If page 0 has two groups and page 1 gets the next one, that group is at position 2.
CLxTasksPaneGroup* CLxTasksPane::GetGroup(int position) const
{
    if (position < 0 || position >= groups.GetCount())
        return nullptr;
    return groups.GetAt(groups.FindIndex(position));
}

CLxTasksPaneTask* CLxTasksPane::GetTask(int groupPos, int taskPos) const
{
    CLxTasksPaneGroup* group = GetGroup(groupPos);
    if (group == nullptr || taskPos < 0 || taskPos >= group->tasks.GetCount())
        return nullptr;
    return group->tasks.GetAt(group->tasks.FindIndex(taskPos));
}

BOOL CLxTasksPane::GetTaskLocation(HWND window, int& groupPos, int& taskPos) const
{
    int g = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr; ++g) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        int t = 0;
        for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr; ++t) {
            if (group->tasks.GetNext(tp)->window == window) {
                groupPos = g;
                taskPos = t;
                return TRUE;
            }
        }
    }
    // Not found: both positions become -1, which GetTask answers with null.
    groupPos = taskPos = -1;
    return FALSE;
}

CLxTasksPaneTask* CLxTasksPane::HitTestTask(CPoint point) const
{
    // Items scrolled partly out of the task area keep rectangles that reach beyond it; without
    // this test they could be hit through the caption or toolbar.
    if (!tasksRect.PtInRect(point))
        return nullptr;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!IsShownGroup(group))
            continue;
        for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr;) {
            CLxTasksPaneTask* task = group->tasks.GetNext(tp);
            if (task->isVisible && task->commandId != 0 && task->rect.PtInRect(point))
                return task;
        }
    }
    return nullptr;
}

// With collapsing turned off captions never count as hit, so a click on one does nothing.
CLxTasksPaneGroup* CLxTasksPane::HitTestGroupCaption(CPoint point) const
{
    if (!canCollapse || !tasksRect.PtInRect(point))
        return nullptr;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (IsShownGroup(group) && group->captionRect.PtInRect(point))
            return group;
    }
    return nullptr;
}

// Toggles the group, so a collapsed one expands. A group in the middle of its animation ignores
// the call. If another group is animating, this one changes at once, as only one animation runs at
// a time.
void CLxTasksPane::CollapseGroup(CLxTasksPaneGroup* group, BOOL noAnimation)
{
    if (group == nullptr || (IsRunning() && group == animatedGroup))
        return;
    if (!animateGroups || noAnimation || IsRunning()) {
        group->isCollapsed = !group->isCollapsed;
    } else {
        animatedGroup = group;
        animatedSize = group->bodyRect.Size();
        // The full height, and the start and end values from it, must be taken before the flag
        // flips below, because both depend on the old state.
        const int height = MeasureGroupBody(group);
        // The third argument of StartAnimation grows by 0.05 per row of height, up to 0.5. A body
        // of 120 with rows of 20 gives 6 rows and 0.3; one of 240 would give 0.6 and is cut to
        // 0.5. Without a row height the ratio is 1, which also avoids dividing by zero.
        const double ratio = rowHeight != 0 ? static_cast<double>(height) / rowHeight : 1.0;
        const double from = group->isCollapsed ? 0.0 : height;
        const double to = group->isCollapsed ? height : 0.0;
        group->isCollapsed = !group->isCollapsed;
        // The system's accelerate-decelerate transition; without it the timer's ten steps run instead.
        if (!StartAnimation(from, to, std::min(0.05 * ratio, 0.5), 1))
            animatedGroup = nullptr;
    }
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// An expanded group already has its height in bodyRect. A collapsed one is opened for a trial
// layout, RecalcLayout(TRUE), which returns the height of measuredGroup; the flag and the pointer
// are then put back, so the visible state does not change.
int CLxTasksPane::MeasureGroupBody(CLxTasksPaneGroup* group)
{
    if (!group->isCollapsed)
        return group->bodyRect.Height();
    measuredGroup = group;
    group->isCollapsed = FALSE;
    const int height = RecalcLayout(TRUE);
    measuredGroup = nullptr;
    group->isCollapsed = TRUE;
    return height;
}

void CLxTasksPane::OnAnimationValueChanged(double, double current)
{
    if (animatedGroup == nullptr || rowHeight == 0 || GetSafeHwnd() == nullptr) {
        StopAnimation(TRUE);
        return;
    }
    animatedSize.cy = static_cast<int>(current);
    // The layout may move the caption up or down, so the old top is saved first and the repaint
    // starts at the higher of the two. If the caption's top goes from 200 to 180, the repaint
    // starts at 179, one pixel above it.
    const int oldTop = animatedGroup->captionRect.top - 1;
    RecalcLayout(FALSE);
    const int top = std::min(oldTop, static_cast<int>(animatedGroup->captionRect.top) - 1);
    CRect changed(tasksRect.left, top, tasksRect.right, tasksRect.bottom);
    RedrawWindow(changed, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CLxTasksPane::OnAnimationFinished()
{
    CLxTasksPaneGroup* group = animatedGroup;
    // Cleared before the final layout, so that the group gets its real height and not the last
    // animated one; the local copy is still needed for the notification.
    animatedGroup = nullptr;
    if (GetSafeHwnd() != nullptr) {
        // The final layout also sets the scroll range for the group's new height.
        AdjustLayoutAreas();
        RecalcLayout(FALSE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    OnGroupAnimationFinished(group);
}

// Uses the window handle, so it may be called only once the window exists.
void CLxTasksPane::SetPanGesture(BOOL enable, DWORD options)
{
    CLxGestureConfig gestures;
    gestures.EnablePan(enable, options);
    g_gestureManager.SetGestureConfig(m_hWnd, gestures);
}

void CLxTasksPane::EnableScrollButtons(BOOL enable)
{
    // Before the window exists only the flag is stored, and OnCreate reads it when it sets up the
    // pan gesture.
    useScrollButtons = enable;
    // Without scroll buttons the scroll bar scrolls; the pan gesture is blocked.
    if (!enable && GetSafeHwnd() != nullptr)
        SetPanGesture(FALSE, 0x18);
}

// Does nothing before the window exists. With redraw FALSE the layout is still updated, and
// painting is left to the caller.
void CLxTasksPane::RecalcAndRedraw(BOOL redraw)
{
    if (GetSafeHwnd() == nullptr)
        return;
    AdjustLayoutAreas();
    RecalcLayout(FALSE);
    if (redraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CLxTasksPane::OnClickTask(int, int, UINT commandId, DWORD_PTR)
{
    CWnd* owner = GetOwner();
    // Posted, not sent: the command runs after the click handling has returned, so a handler may
    // delete groups or tasks without pulling them from under the code that is still using them.
    if (commandId != 0 && owner != nullptr)
        owner->PostMessage(WM_COMMAND, commandId, 0);
}

// Works out the task's positions by walking the lists, counted over all pages as GetTask expects.
// The task must not be null; one that is no longer in its group fires nothing.
void CLxTasksPane::FireTask(CLxTasksPaneTask* task)
{
    int groupPos = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr; ++groupPos) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (group != task->group)
            continue;
        int taskPos = 0;
        for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr; ++taskPos) {
            if (group->tasks.GetNext(tp) == task) {
                // The method returns right after this call and does not touch the lists again, so
                // the click may change them.
                OnClickTask(groupPos, taskPos, task->commandId, task->userData);
                return;
            }
        }
    }
}

// Leaves title as it was when the index is out of range, the entry is empty or the name cannot be
// read, so the caller can set a fallback beforehand.
void CLxTasksPane::GetRecentFileTitle(CRecentFileList& list, int index, CString& title)
{
    if (index < 0 || index >= list.GetSize() || list[index].IsEmpty())
        return;
    wchar_t buffer[512] = {};
    // GetFileTitle returns 0 on success; a positive result means the buffer is too small and a
    // negative one that the name is invalid.
    if (::GetFileTitleW(list[index], buffer, 512) == 0)
        title = buffer;
}
