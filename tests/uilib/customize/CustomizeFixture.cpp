// The customisation tests' application, frame and fixture.
#include "CustomizeFixture.h"

#include "uilib/foundation/GlobalUiData.h"

#include "uilib/frames/FrameImpl.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"

namespace {

// MFC expects one application object per module. Its constructor runs during static
// initialisation, before a test starts, and CustomizeApp hands out this same object.
CustomizeTestApp theApp;
// The keyboard page is offered only with a keyboard manager.
CLxKeyboardManager theKeyboardManager;

// A timer callback gets no user pointer, so the waiting action lives in one shared slot. A second
// DialogAction made while the first lives would overwrite it, so only one may live at a time.
struct PendingDialogAction {
    std::wstring caption;
    std::function<void(HWND)> action;
    UINT_PTR timer = 0;
    BOOL ran = FALSE;
};

PendingDialogAction g_pending;

// The timer belongs to the thread, not to a window, so the message loop of a modal dialog
// dispatches it too. Each tick looks for the dialog and gives up until the next one when it is not
// there yet.
void CALLBACK RunPendingDialogAction(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pending.ran || !g_pending.action)
        return;
    // #32770 is the window class of standard dialogs; the caption must match the whole title.
    HWND dialog = ::FindWindowW(L"#32770", g_pending.caption.c_str());
    if (dialog == nullptr || !::IsWindowVisible(dialog))
        return;
    // Set before the action runs: the action may pump messages itself, and a tick arriving then
    // would otherwise run it a second time.
    g_pending.ran = TRUE;
    g_pending.action(dialog);
}

} // namespace

CustomizeTestApp::CustomizeTestApp() : CMessageRecordingApp(L"Customize")
{
    CString key;
    // The process id keeps the settings of test programs running side by side apart: process 1234
    // uses LxCustomizeTest-1234.
    key.Format(L"LxCustomizeTest-%lu", ::GetCurrentProcessId());
    SetRegistryKey(key);
}

CustomizeTestApp::~CustomizeTestApp()
{
    if (m_pszRegistryKey != nullptr)
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_pszRegistryKey);
}

int CustomizeTestApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId)
{
    const int answer = CMessageRecordingApp::DoMessageBox(prompt, type, promptId);
    // The mask drops the icon and default button bits, so MB_YESNO with MB_ICONQUESTION still
    // counts as a Yes/No question. A Yes/No/Cancel box keeps the base class's answer.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : answer;
}

CustomizeTestApp& CustomizeApp()
{
    return theApp;
}

IMPLEMENT_DYNCREATE(CCustomizeTestFrame, CLxFrameWnd)

BEGIN_MESSAGE_MAP(CCustomizeTestFrame, CLxFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_CT_NEW, ID_CT_COPY_SPECIAL, OnCommandRange)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_CUSTOMIZE, OnCustomizeMode)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_CUSTOMIZEHELP, OnCustomizeHelp)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETMENU, OnResetMenu)
END_MESSAGE_MAP()

StyledBuiltInDialogs::StyledBuiltInDialogs() : saved(g_globalUiData.styledBuiltInDialogs)
{
    g_globalUiData.styledBuiltInDialogs = TRUE;
}

StyledBuiltInDialogs::~StyledBuiltInDialogs()
{
    g_globalUiData.styledBuiltInDialogs = saved;
}

int CCustomizeTestFrame::OnCreate(LPCREATESTRUCT create)
{
    // The base class goes first, as the toolbar needs a finished frame to be created on and docked
    // to. Returning -1 makes the window's creation fail, and LoadFrame with it.
    if (CLxFrameWnd::OnCreate(create) == -1)
        return -1;
    if (!toolBar.CreateBar(this, WS_CHILD | WS_VISIBLE | 0x2000, AFX_IDW_TOOLBAR) || !toolBar.LoadToolBar(IDR_CUSTTEST))
        return -1;
    toolBar.SetWindowText(L"Standard");
    DockControlBar(&toolBar);
    RecalcLayout(TRUE);
    return 0;
}

void CCustomizeTestFrame::OnCommandRange(UINT id)
{
    // Commands 101 and 102 in turn leave "101;102;", so a test can compare order and count in one
    // string.
    log += std::to_wstring(id) + L";";
}

LRESULT CCustomizeTestFrame::OnCustomizeMode(WPARAM wParam, LPARAM)
{
    log += wParam ? L"customize-on;" : L"customize-off;";
    return 0;
}

LRESULT CCustomizeTestFrame::OnCustomizeHelp(WPARAM wParam, LPARAM lParam)
{
    // Topic 5 asked for by the current sheet logs "help-5;", by anything else "help-5-other;".
    log += L"help-" + std::to_wstring(wParam) +
           (lParam == reinterpret_cast<LPARAM>(CLxToolbarCustomize::Current) ? L";" : L"-other;");
    return 0;
}

LRESULT CCustomizeTestFrame::OnResetMenu(WPARAM wParam, LPARAM)
{
    resetMenuIds.push_back(static_cast<UINT>(wParam));
    defaultMenuAtReset = m_hMenuDefault;
    return 0;
}

std::vector<std::wstring> ListTexts(const CListBox& list)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.push_back(static_cast<LPCTSTR>(text));
    }
    return texts;
}

void PumpCustomize(DWORD milliseconds)
{
    PumpAppMessages(milliseconds);
}

DialogAction::DialogAction(LPCWSTR caption, std::function<void(HWND)> action)
{
    g_pending.caption = caption;
    g_pending.action = std::move(action);
    g_pending.ran = FALSE;
    // The slot is filled before the timer starts. Without a window the id passed in is ignored, so
    // the returned one is kept for KillTimer.
    g_pending.timer = ::SetTimer(nullptr, 0, 20, RunPendingDialogAction);
}

DialogAction::~DialogAction()
{
    ::KillTimer(nullptr, g_pending.timer);
    // KillTimer leaves ticks already in the queue; with the action empty, such a late tick does
    // nothing.
    g_pending.action = nullptr;
}

BOOL DialogAction::WasRun() const
{
    return g_pending.ran;
}

void CustomizeTest::SetUp()
{
    CustomizeApp().m_messages.clear();
    CLxPopupMenu::AnimationType = 0;
    CLxMenuBar::RecentlyUsedMenus = FALSE;
    frame = new CCustomizeTestFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_CUSTTEST, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.firstUserToolBarId = 0xE900;
    impl.lastUserToolBarId = 0xE90F;
    CustomizeApp().m_pMainWnd = frame;
    frame->SetWindowPos(nullptr, 40, 40, 640, 420, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->SetForegroundWindow();
    PumpCustomize(50);
}

void CustomizeTest::TearDown()
{
    CloseSheet();
    // MFC posts a quit message when the application's main window is destroyed, which would end
    // later message loops; clearing the pointer first prevents that.
    CustomizeApp().m_pMainWnd = nullptr;
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
    // No delete: an MFC frame window deletes its object once its window is gone.
    frame = nullptr;
    PumpCustomize(20);
}

CLxToolbarCustomize* CustomizeTest::OpenSheet(UINT flags)
{
    // Deleted here only when no window was made; after that CloseSheet destroys the window and
    // just drops the pointer.
    sheet = new CLxToolbarCustomize(frame, TRUE, flags);
    sheet->EnableUserDefinedToolbars(TRUE);
    if (!sheet->CreateModeless()) {
        delete sheet;
        sheet = nullptr;
        return nullptr;
    }
    // Clear of the frame's toolbar, so that drops reach the bar.
    CRect bar;
    frame->toolBar.GetWindowRect(bar);
    sheet->SetWindowPos(nullptr, bar.left + 150, bar.bottom + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpCustomize(50);
    return sheet;
}

void CustomizeTest::CloseSheet()
{
    // Goes by Current, not by the member, since TearDown comes here again after a test that closed
    // the sheet itself.
    if (CLxToolbarCustomize::Current != nullptr)
        CLxToolbarCustomize::Current->DestroyWindow();
    sheet = nullptr;
    PumpCustomize(20);
}

CWnd* CustomizeTest::ShowPage(CPropertyPage* page)
{
    // A property sheet creates a page's window when the page is first activated, so its controls
    // can be looked up only after this.
    sheet->SetActivePage(page);
    PumpCustomize(30);
    return page;
}

std::vector<std::pair<CWnd*, CRect>> VisibleChildrenInsideApart(CWnd& dialog)
{
    CRect client;
    dialog.GetClientRect(client);
    std::vector<std::pair<CWnd*, CRect>> children;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible())
            continue;
        CRect rect;
        child->GetWindowRect(rect);
        dialog.ScreenToClient(rect);
        CRect inside;
        inside.IntersectRect(rect, client);
        // In a client area 200 wide, a child from 190 to 210 is cut to 190 to 200 and no longer
        // equals its own rectangle.
        EXPECT_EQ(rect, inside) << child->GetDlgCtrlID() << " lies inside";
        for (const auto& other : children) {
            CRect overlap;
            // Rectangles that only touch, one ending at 50 where the next begins, share no area
            // and pass.
            EXPECT_FALSE(overlap.IntersectRect(rect, other.second))
                << child->GetDlgCtrlID() << " and " << other.first->GetDlgCtrlID() << " overlap";
        }
        children.emplace_back(child, rect);
    }
    return children;
}

void ExpectControlsBoundAs(CWnd* page, std::initializer_list<BoundControl> controls)
{
    for (const BoundControl& c : controls) {
        CWnd* control = page->GetDlgItem(c.id);
        ASSERT_NE(nullptr, control) << c.id;
        // Only the permanent map is asked: GetDlgItem makes a temporary CWnd for an unbound
        // control, which must not count. IsKindOf below also accepts derived classes.
        CWnd* bound = CWnd::FromHandlePermanent(control->GetSafeHwnd());
        EXPECT_TRUE(bound != nullptr && bound->IsKindOf(c.expected))
            << c.id << " is not a " << c.expected->m_lpszClassName;
    }
}
