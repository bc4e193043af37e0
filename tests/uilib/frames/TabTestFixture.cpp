// The tab test fixture: a frame, an owner window and a tab window, all recording the tab messages.
#include "tests/uilib/frames/TabTestFixture.h"

// Keeps the order of arrival. With an empty who, entries from both windows are returned as
// "owner:changed"; otherwise who must match exactly and the bare name is returned.
std::vector<std::wstring> TabMessageLog::Names(const std::wstring& who) const
{
    std::vector<std::wstring> names;
    for (const TabMessage& m : messages) {
        if (who.empty())
            names.push_back(m.who + L":" + m.name);
        else if (m.who == who)
            names.push_back(m.name);
    }
    return names;
}

// Both window procedures use the empty result as the test for "not a tab message", so adding a row
// here also makes the frame and the owner log that message and stop passing it to their base
// class.
std::wstring TabMessageName(UINT message)
{
    const std::pair<UINT, const wchar_t*> known[] = {
        {LXM_ON_RENAME_TAB, L"rename"},     {LXM_ONCHANGE_ACTIVE_TAB, L"changed"},
        {LXM_ON_MOVE_TAB, L"move"},         {LXM_ON_CHANGING_ACTIVE_TAB, L"changing"},
        {LXM_ON_GET_TAB_TOOLTIP, L"tooltip"}, {LXM_NEW_TAB, L"new"},
        {LXM_CHANGE_TAB_SELECTION, L"selection"}, {LXM_GETDRAGBOUNDS, L"bounds"},
        {LXM_ON_DRAGCOMPLETE, L"dragcomplete"}, {LXM_ON_CANCELTABMOVE, L"canceltabmove"},
        {LXM_ON_HSCROLL, L"hscroll"}, {LXM_ON_TABGROUPMOUSEMOVE, L"groupmove"},
        {LXM_ON_MOVETABCOMPLETE, L"movetabcomplete"}, {WM_MDIACTIVATE, L"mdiactivate"},
        {WM_GESTURE, L"gesture"},
    };
    for (const auto& [id, name] : known) {
        if (id == message)
            return name;
    }
    return L"";
}

LRESULT CTabLogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::wstring name = TabMessageName(message);
    // A logged message ends here with answer 0. Without a log the frame behaves like its base
    // class.
    if (!name.empty() && log != nullptr) {
        log->messages.push_back({L"frame", name, wParam, lParam});
        return 0;
    }
    return CTestHostFrame::WindowProc(message, wParam, lParam);
}

LRESULT CTabOwnerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::wstring name = TabMessageName(message);
    if (name.empty() || log == nullptr)
        return CWnd::WindowProc(message, wParam, lParam);
    // Logged before any answer is chosen, so a vetoed or refused message still shows up in the
    // log. The raw lParam is kept as it came; where it is a pointer, it may be stale once the call
    // returns.
    log->messages.push_back({L"owner", name, wParam, lParam});
    if (message == LXM_ON_CHANGING_ACTIVE_TAB)
        return log->vetoChanging;
    if (message == LXM_ON_RENAME_TAB) {
        // The text is copied during the call, since the logged lParam is only a pointer to it.
        log->lastRenameText = reinterpret_cast<LPCTSTR>(lParam);
        return log->refuseRename;
    }
    if (message == LXM_GETDRAGBOUNDS) {
        *reinterpret_cast<RECT*>(lParam) = log->dragBounds;
        // The rectangle is written in either case, and the answer tells whether it counts: a width
        // of 100 with a height of 0 is empty and gives 0.
        return log->dragBounds.IsRectEmpty() ? 0 : 1;
    }
    if (message == LXM_ON_DRAGCOMPLETE) {
        log->completedRect = *reinterpret_cast<RECT*>(lParam);
        return 0;
    }
    if (message == LXM_ON_GET_TAB_TOOLTIP) {
        reinterpret_cast<CLxTabToolTipInfo*>(lParam)->text = log->toolTipText;
        return 0;
    }
    return 0;
}

void TabFixture::SetUp()
{
    frame = std::make_unique<CTabLogFrame>();
    // Set before the window is created, so that tab messages arriving during creation are logged
    // too.
    frame->log = &log;
    ASSERT_TRUE(frame->CreateHost(L"Tabs", CRect(20, 20, 460, 320)));
    frame->ShowWindow(SW_SHOWNORMAL);
    owner = std::make_unique<CTabOwnerWnd>();
    owner->log = &log;
    ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 240),
                              frame.get(), 50));
}

void TabFixture::TearDown()
{
    // Windows go from the innermost outwards while their C++ objects still exist. The handle
    // checks cover tests that destroyed the tab window themselves and a SetUp that stopped early.
    if (tabs && tabs->GetSafeHwnd() != nullptr)
        tabs->DestroyWindow();
    if (owner && owner->GetSafeHwnd() != nullptr)
        owner->DestroyWindow();
    if (frame)
        frame->DestroyHost();
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
}

void TabFixture::MakeTabs(int style, int location, int count, int width)
{
    tabs = std::make_unique<CLxTabWnd>();
    ASSERT_TRUE(tabs->Create(style, CRect(0, 0, width, 220), owner.get(), 100, location));
    for (int i = 0; i < count; ++i)
        AddPage(L"Page " + std::to_wstring(i));
    // Adding pages may itself send tab messages; clearing leaves a test only those it causes
    // afterwards.
    log.messages.clear();
}

CWnd* TabFixture::AddPage(const std::wstring& label, UINT id)
{
    pages.push_back(std::make_unique<CWnd>());
    CWnd* page = pages.back().get();
    // The size already includes the new page, so automatic ids start at 201, then 202. Pages left
    // from an earlier tab window count as well unless the test clears them.
    const UINT controlId = id != 0 ? id : static_cast<UINT>(200 + pages.size());
    EXPECT_TRUE(page->Create(L"STATIC", label.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs.get(),
                             controlId));
    tabs->AddTab(page, label.c_str());
    return page;
}

CPoint TabFixture::TabCenter(int index)
{
    CRect rect;
    EXPECT_TRUE(tabs->GetTabRect(index, rect));
    return rect.CenterPoint();
}

void TabFixture::MouseAt(UINT message, CPoint point, WPARAM flags)
{
    CPoint screen = point;
    // Only the copy is converted: the cursor needs screen coordinates, while lParam carries the
    // client point.
    tabs->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    tabs->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void TabFixture::Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message consumed by pre-translation must not be dispatched as well. Messages posted
        // while handling others are picked up by the same loop.
        if (CWnd::WalkPreTranslateTree(frame->GetSafeHwnd(), &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
