// The Commands page: its categories and commands, the description line, and dragging a command onto a
// toolbar with real input, after which the new button runs its command.
#include "CustomizeFixture.h"
#include "tests/InputWait.h"

#include "uilib/customize/CustomizePage.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/toolbars/ToolbarDragDrop.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// A look that records the controls whose border it was asked to paint.
class CBorderRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CBorderRecordingLook)
public:
    void DrawControlBorderOfWindow(CWnd* control) override
    {
        bordered.push_back(control->GetSafeHwnd());
        CLxVisualManager::DrawControlBorderOfWindow(control);
    }
    static inline std::vector<HWND> bordered;
};
IMPLEMENT_DYNCREATE(CBorderRecordingLook, CLxVisualManager)

void SelectCategory(CLxCustomizePage& page, LPCTSTR name)
{
    CListBox& categories = page.GetCategoriesList();
    categories.SetCurSel(categories.FindStringExact(-1, name));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(categories.GetDlgCtrlID(), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(categories.GetSafeHwnd()));
}

void SendMouse(DWORD flags, CPoint screen = CPoint(0, 0))
{
    INPUT input = ScreenMouseInput(flags, screen);
    ::SendInput(1, &input, sizeof(INPUT));
}

// Presses the left button at from, moves to to in steps and lets go there, on a thread of its own while the
// UI thread runs the drag; FALSE when the drag never started.
// The button is released only once the target bar has seen the drag at its end point (bounded): the drag loop takes
// the pointer's place from its own polling, which a loaded machine can leave behind the input.
BOOL DragWithMouse(CPoint from, CPoint to, const CDragWatchToolBar& target)
{
    std::atomic<bool> done{false};
    std::atomic<bool> started{false};
    std::thread input([&] {
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from);
        ::Sleep(60);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(100);
        for (int i = 1; i <= 10; ++i) {
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                      from + CSize((to.x - from.x) * i / 10, (to.y - from.y) * i / 10));
            ::Sleep(50);
        }
        // The UI thread starts the drag once it has handled the moves: a bound for a loaded machine.
        for (const ULONGLONG until = ::GetTickCount64() + kStateWaitMs;
             !CLxToolBar::DropSource.dragStarted && ::GetTickCount64() < until;)
            ::Sleep(10);
        started = CLxToolBar::DropSource.dragStarted != FALSE;
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to + CSize(1, 0));
        ::Sleep(60);
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to);
        ::Sleep(120);
        for (const ULONGLONG until = ::GetTickCount64() + kStateWaitMs;
             target.lastDragOver != MAKELONG(to.x, to.y) && ::GetTickCount64() < until;)
            ::Sleep(10);
        SendMouse(MOUSEEVENTF_LEFTUP);
        ::Sleep(150);
        done = true;
    });
    for (const ULONGLONG until = ::GetTickCount64() + 3 * kStateWaitMs; !done.load() && ::GetTickCount64() < until;)
        PumpCustomize(5);
    input.join();
    PumpCustomize(50);
    return started;
}

} // namespace

TEST_F(CustomizeTest, CommandsPage_ListsTheCategoriesAndTheCommandsOfTheSelectedOne)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxCustomizePage& page = *sheet->GetCommandsPage();
    ShowPage(&page);
    EXPECT_EQ((std::vector<std::wstring>{L"File", L"Edit", L"Help", L"New Menu", L"All Commands"}),
              ListTexts(page.GetCategoriesList()));
    EXPECT_EQ((std::vector<std::wstring>{L"New", L"Open...", L"Save", L"Exit"}), ListTexts(page.GetCommandsList()))
        << "the first category is selected";
    EXPECT_STREQ(L"Create a new document", page.GetDescription()) << "the first command's prompt";

    SelectCategory(page, L"Edit");
    EXPECT_EQ((std::vector<std::wstring>{L"Cut", L"EditCopy", L"Paste", L"EditPasteSpecialCopy", L"From Prompt"}),
              ListTexts(page.GetCommandsList()))
        << "two commands named Copy show their menu paths";

    SelectCategory(page, L"New Menu");
    EXPECT_STREQ(L"New Menu", page.GetDescription()) << "an entry without a command describes itself by its text";

    SelectCategory(page, L"All Commands");
    const std::vector<std::wstring> all = ListTexts(page.GetCommandsList());
    EXPECT_EQ(12u, all.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end())) << "sorted by code units";
    EXPECT_EQ(L"EditCopy", all.front());
}

// The labels' access keys take the keyboard into their lists.
TEST_F(CustomizeTest, CommandsPage_TheLabelsAccessKeysFocusTheirLists)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxCustomizePage& page = *sheet->GetCommandsPage();
    ShowPage(&page);
    struct Case {
        WCHAR key;
        HWND list;
    } cases[] = {{L'd', page.GetCommandsList().GetSafeHwnd()}, {L'g', page.GetCategoriesList().GetSafeHwnd()}};
    for (const Case& c : cases) {
        MSG msg = {};
        msg.hwnd = ::GetFocus() != nullptr ? ::GetFocus() : page.GetSafeHwnd();
        msg.message = WM_SYSCHAR;
        msg.wParam = c.key;
        msg.lParam = 1 | (1 << 29);
        EXPECT_TRUE(::IsDialogMessageW(sheet->GetSafeHwnd(), &msg)) << static_cast<char>(c.key);
        EXPECT_EQ(c.list, ::GetFocus()) << static_cast<char>(c.key);
    }
}

TEST_F(CustomizeTest, CommandsPage_DraggingACommandOntoTheToolbarAddsAWorkingButton)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxCustomizePage& page = *sheet->GetCommandsPage();
    ShowPage(&page);
    ASSERT_TRUE(WaitForInputFocus(sheet->GetSafeHwnd()));
    SelectCategory(page, L"Edit");
    CButtonsTextList& commands = page.GetCommandsList();
    CRect item;
    commands.GetItemRect(0, item);
    CPoint from = item.CenterPoint();
    commands.ClientToScreen(&from);
    CDragWatchToolBar& bar = frame->toolBar;
    const int before = bar.GetCount();
    const CRect last = bar.GetButton(before - 1)->GetRect();
    CPoint to(last.right - 2, last.CenterPoint().y);
    bar.ClientToScreen(&to);
    ASSERT_TRUE(DragWithMouse(from, to, bar));
    ASSERT_EQ(before + 1, bar.GetCount());
    EXPECT_EQ(static_cast<UINT>(ID_CT_CUT), bar.GetButton(before)->m_nID) << "dropped after the last button";
    EXPECT_TRUE(CLxToolbarCustomize::Current == sheet) << "the sheet stays open";

    CloseSheet();
    frame->log.clear();
    CRect added = bar.GetButton(before)->GetRect();
    CPoint click = added.CenterPoint();
    bar.ClientToScreen(&click);
    ClickScreenPoint(click);
    EXPECT_EQ(std::to_wstring(ID_CT_CUT) + L";", frame->log) << "the new button runs its command";
}

// The cursor becomes the library's drag cursor on the press, before the pointer has left the item.
TEST_F(CustomizeTest, CommandsList_APressOnACommandShowsTheDragCursor)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxCustomizePage& page = *sheet->GetCommandsPage();
    ShowPage(&page);
    SelectCategory(page, L"Edit");
    CButtonsTextList& commands = page.GetCommandsList();
    CRect item;
    ASSERT_NE(LB_ERR, commands.GetItemRect(0, item));
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR dragCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(16133));
    ASSERT_NE(nullptr, dragCursor);
    ::SetCursor(arrow);
    // No button is down: the drag ends at once without starting.
    commands.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    EXPECT_EQ(dragCursor, ::GetCursor()) << "still the arrow";
    EXPECT_FALSE(CLxToolBar::DropSource.dragStarted);
    CloseSheet();
}

TEST_F(CustomizeTest, CommandsList_TakesTheLooksBorderAndScrollBarsOnlyInStyledDialogs)
{
    lxtest::Restore keepStyledBuiltInDialogs(g_globalUiData.styledBuiltInDialogs);
    lxtest::Restore keepVistaControlsMask(g_globalUiData.vistaControlsMask);
    CRuntimeClass* look = CLxVisualManager::GetInstance()->GetRuntimeClass();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CBorderRecordingLook));
    const struct Case {
        BOOL styled;
        int mask;
        BOOL border;
        BOOL scrollBars;
    } cases[] = {
        {FALSE, 0x08, FALSE, FALSE},
        {TRUE, 0x00, TRUE, FALSE},
        {TRUE, 0x08, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        g_globalUiData.styledBuiltInDialogs = c.styled;
        g_globalUiData.vistaControlsMask = c.mask;
        ASSERT_NE(nullptr, OpenSheet()) << c.styled << c.mask;
        ShowPage(sheet->GetCommandsPage());
        CButtonsTextList& commands = sheet->GetCommandsPage()->GetCommandsList();
        EXPECT_EQ(c.scrollBars, commands.IsInternalScrollBarEnabled()) << c.styled << c.mask;
        CBorderRecordingLook::bordered.clear();
        commands.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        const auto& bordered = CBorderRecordingLook::bordered;
        EXPECT_EQ(c.border, std::count(bordered.begin(), bordered.end(), commands.GetSafeHwnd()) > 0)
            << c.styled << c.mask;
        CloseSheet();
    }
    CLxVisualManager::SetDefaultManager(look);
}
