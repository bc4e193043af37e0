// The base bar: orientation, visibility, modes, stretch sizes, placement, archive and saved state.
#include "BarFixture.h"

#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/Registry.h"
#include "tests/TestSupport.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Serializes the object into memory and returns the raw bytes, so that a test can compare the
// exact stored layout.
std::string Archived(CObject& object)
{
    CMemFile file;
    {
        // The inner scope matters: the archive buffers its output and flushes it on destruction,
        // so measuring the file before that could miss bytes.
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Storing leaves the file position at the end; without the rewind the read would return
    // nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A registry path of its own for each test, removed again at the end.
class StatePath
{
public:
    StatePath()
    {
        // The process id keeps test runs side by side apart. Tests within one process get the same
        // root in turn, so each depends on the destructor of the one before for a clean start.
        m_root.Format(L"SOFTWARE\\LxBarsTest-%lu", ::GetCurrentProcessId());
        // The trailing backslash lets a section name be appended directly; the root is kept
        // without it for the deletion.
        m_profile = m_root + L"\\";
    }
    ~StatePath() { ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root); }
    LPCTSTR Profile() const { return m_profile; }

private:
    CString m_root;
    CString m_profile;
};

} // namespace

TEST(BaseControlBar, AlignmentDecidesOrientation)
{
    struct Case
    {
        DWORD style;
        BOOL horizontal;
    } cases[] = {{0x2000, TRUE}, {0x8000, TRUE}, {0x1000, FALSE}, {0x4000, FALSE}, {0, FALSE}};
    for (const Case& c : cases) {
        TestBar bar;
        bar.SetBarStyle(c.style);
        EXPECT_EQ(c.horizontal, bar.IsHorizontal()) << std::hex << c.style;
    }
}

TEST(BaseControlBar, SetCurrentAlignmentReplacesOnlyAlignmentBits)
{
    TestBar bar;
    bar.SetBarStyle(0x2F01);
    bar.SetCurrentAlignment(0x4000);
    // From 0x2F01 the alignment 0x2000 gives way to 0x4000, while the remaining 0x0F01 stays,
    // which makes 0x4F01.
    EXPECT_EQ(0x4F01u, bar.GetBarStyle());
}

TEST(BaseControlBar, DockingModeFallsBackToTheProcessDefault)
{
    TestBar bar;
    EXPECT_EQ(DockingModeOutline, bar.GetDockingMode());
    // The default is shared by the whole process, so it is put back at the end. The check in
    // between is an EXPECT, which lets the test run on to the restoring line even when it fails.
    // The bar itself is not touched between the two queries, so it must read the default at each
    // call.
    const int saved = g_defaultDockingMode;
    g_defaultDockingMode = DockingModeImmediate;
    EXPECT_EQ(DockingModeImmediate, bar.GetDockingMode());
    g_defaultDockingMode = saved;
}

TEST(BaseControlBar, StretchSizeTable)
{
    // Stretching gives 32767, the largest signed 16-bit value, along the bar's direction and 0
    // across it; without stretching both are 0 whatever the direction.
    struct Case
    {
        BOOL stretch;
        BOOL horizontal;
        CSize expected;
    } cases[] = {
        {TRUE, TRUE, CSize(32767, 0)},
        {TRUE, FALSE, CSize(0, 32767)},
        {FALSE, TRUE, CSize(0, 0)},
        {FALSE, FALSE, CSize(0, 0)},
    };
    CLxBaseControlBar bar;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, bar.CalcStretchSize(c.stretch, c.horizontal)) << c.stretch << c.horizontal;
}

TEST(BaseControlBar, AbilityFlagsAnswerTheQueries)
{
    TestBar bar;
    // Two flags give three positive answers, because the float ability also makes the bar movable.
    bar.SetAbilityFlags(kBarAbilityFloat | kBarAbilityClose);
    EXPECT_TRUE(bar.CanFloat());
    EXPECT_TRUE(bar.IsMovable());
    EXPECT_TRUE(bar.CanBeClosed());
    EXPECT_FALSE(bar.CanAutoHide());
    EXPECT_FALSE(bar.IsResizable());
}

namespace {

// A bar that notes the creation parameters its WM_CREATE carries.
class CreateParamsBar : public TestBar {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The pointer is noted before the base class handles the message, and lParam is a
        // CREATESTRUCT for WM_CREATE alone, hence the test on the message.
        if (message == WM_CREATE)
            createParams = reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams;
        return TestBar::WindowProc(message, wParam, lParam);
    }

    void* createParams = nullptr;
};

} // namespace

// The creation context given to the bar reaches its window's creation, where a derived bar may read it.
TEST_F(BarTest, CreationHandsTheCreationContextToTheWindow)
{
    CCreateContext context;
    CreateParamsBar bar;
    ASSERT_TRUE(bar.CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | 0x2000, CRect(0, 0, 100, 20), &frame, 0xE813,
                                       0, &context));
    EXPECT_EQ(&context, bar.createParams);
    CreateParamsBar plain;
    // Seeded with a non-null address, so that the null found later proves WM_CREATE arrived and
    // carried null, rather than the member's initial value having survived.
    plain.createParams = &plain;
    ASSERT_TRUE(plain.CreateIn(&frame, CRect(0, 30, 100, 50), 0xE814, 0x2000));
    EXPECT_EQ(nullptr, plain.createParams);
}

TEST_F(BarTest, VisibilityFollowsTheRecordDuringLayoutRestore)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    // The window is hidden while the archive below says visible, so the two sources disagree and
    // each answer of IsVisible shows which one it used.
    bar.ShowWindow(SW_HIDE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Written by hand in the stored layout: alignment first, then visibility, each as a DWORD.
        ar << DWORD(0x2000) << DWORD(1);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        bar.Serialize(ar);
    }
    EXPECT_TRUE(bar.GetRecordedVisibility());
    // While this flag is set IsVisible answers from the record; once it is cleared the hidden
    // window decides again. The flag is global and must not stay set for later tests.
    g_dockLayoutApplying = TRUE;
    EXPECT_TRUE(bar.IsVisible());
    g_dockLayoutApplying = FALSE;
    EXPECT_FALSE(bar.IsVisible());
}

TEST_F(BarTest, ArchiveHoldsAlignmentAndVisibility)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x8000 | 0x0F00));
    // The style is 0x8F00, but the archive keeps just the alignment 0x8000: little-endian 00 80 00
    // 00, followed by the visibility as 01 00 00 00.
    EXPECT_EQ(lxtest::ByteString({0x00, 0x80, 0, 0, 1, 0, 0, 0}), Archived(bar));
    bar.ShowWindow(SW_HIDE);
    EXPECT_EQ(lxtest::ByteString({0x00, 0x80, 0, 0, 0, 0, 0, 0}), Archived(bar));
}

TEST_F(BarTest, ShowControlBarShowsAndHidesTheWindow)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    // Windows reports a child as not visible while its parent is hidden, so the frame is shown
    // first, without taking the activation.
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    bar.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(bar.IsVisible());
    bar.ShowControlBar(TRUE, TRUE, FALSE);
    EXPECT_TRUE(bar.IsVisible());
}

TEST_F(BarTest, MoveBarLeavesAnUnchangedBarAlone)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    HDWP batch = ::BeginDeferWindowPos(1);
    ASSERT_NE(nullptr, batch);
    // Nothing is deferred for an unchanged rectangle, so the very same batch handle comes back.
    EXPECT_EQ(batch, bar.MoveBar(CRect(0, 0, 200, 26), TRUE, batch));
    // Deferring may reallocate the batch, so from here on the returned handle is the one to use,
    // and the one to end.
    HDWP next = bar.MoveBar(CRect(5, 6, 105, 30), TRUE, batch);
    ASSERT_NE(nullptr, next);
    ::EndDeferWindowPos(next);
    CRect window;
    bar.GetWindowRect(window);
    frame.ScreenToClient(window);
    EXPECT_EQ(CRect(5, 6, 105, 30), window);
    // With no batch the bar moves at once: the result is null, yet the position read next is
    // already the new one.
    EXPECT_EQ(nullptr, bar.MoveBar(CRect(0, 0, 50, 20), TRUE, nullptr));
    bar.GetWindowRect(window);
    frame.ScreenToClient(window);
    EXPECT_EQ(CRect(0, 0, 50, 20), window);
}

TEST_F(BarTest, StateKeepsVisibilityUnderItsKey)
{
    StatePath path;
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    // Nothing has been saved yet, so loading fails and the bar does not count as loaded.
    EXPECT_FALSE(bar.LoadState(path.Profile()));
    EXPECT_FALSE(bar.IsStateLoaded());
    EXPECT_TRUE(bar.SaveState(path.Profile()));
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    // The section name ends in the control id in decimal: 0xE800 is 59392.
    ASSERT_TRUE(registry.OpenKey(CString(path.Profile()) + L"DIRUBaseControlBar-59392"));
    // Starts at a value that is neither state, so a read that leaves it alone cannot pass for a
    // result.
    int visible = -1;
    ASSERT_TRUE(registry.ReadInt(L"IsVisible", visible));
    EXPECT_EQ(1, visible);
    TestBar other;
    // The state belongs to the control id, not to the object: a second bar with the same id finds
    // what the first one saved.
    ASSERT_TRUE(other.CreateIn(&frame, CRect(0, 30, 200, 56), 0xE800, 0x2000));
    EXPECT_TRUE(other.LoadState(path.Profile()));
    EXPECT_TRUE(other.IsStateLoaded());
    EXPECT_TRUE(other.GetRecordedVisibility());
}

TEST_F(BarTest, SecondIndexIsPrintedInHex)
{
    StatePath path;
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 7, 0x2000));
    // With -1 as the index the control id 7 is used, printed in decimal, and the second index 0x1F
    // follows directly as "1f", giving "71f".
    EXPECT_TRUE(bar.SaveState(path.Profile(), -1, 0x1F));
    // One save writes two sections, one for the base bar and one for the control bar, and both
    // follow the same numbering.
    for (LPCTSTR key : {L"DIRUBaseControlBar-71f", L"DIRUControlBar-71f"}) {
        RegistryHolder holder;
        EXPECT_TRUE(holder.Create(FALSE, TRUE).OpenKey(CString(path.Profile()) + key)) << key;
    }
}

TEST_F(BarTest, CommandsAndNotificationsGoToTheOwner)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(1234, BN_CLICKED), 0);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(1234u, LOWORD(frame.commands[0]));
}

TEST_F(BarTest, HelpHitTestAnswersTheControlId)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    EXPECT_EQ(0x50000 + 0xE800, bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)));
}

TEST_F(BarTest, CopyStateTakesTheOtherBarsSettings)
{
    TestBar source;
    ASSERT_TRUE(source.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x8000 | 0x0F00, 0x9));
    source.SetEnabledAlignment(0xA000);
    TestBar copy;
    // The copy has no window of its own, so this must work on a bar that was never created.
    copy.CopyState(&source);
    EXPECT_EQ(source.GetBarStyle(), copy.GetBarStyle());
    EXPECT_EQ(0x9u, copy.GetAbilityFlags());
    EXPECT_EQ(0xA000u, copy.GetEnabledAlignment());
    // The source learned its frame when it was created; the copy can only have it from the source.
    EXPECT_EQ(&frame, copy.GetDockSiteFrame());
}

TEST_F(BarTest, BarIconIsTheWindowsOwn)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    EXPECT_EQ(nullptr, bar.GetBarIcon(FALSE));
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    bar.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(icon, bar.GetBarIcon(FALSE));
}

TEST_F(BarTest, IdleUpdateReachesTheOwnerFrameOfAVisibleBar)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    ASSERT_EQ(1u, bar.updateTargets.size());
    EXPECT_EQ(&frame, bar.updateTargets[0]);
    // The count staying at 1 after this shows that a hidden bar skips the update.
    bar.ShowWindow(SW_HIDE);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(1u, bar.updateTargets.size());
}

TEST_F(BarTest, MessagesAreOfferedToTheOwnerBeforeTheBarKeepsThem)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    // The frame claims WM_APP + 7 and declines WM_APP + 8, but records both. The second therefore
    // shows that a declined message was still offered before the bar answered FALSE.
    MSG taken = {bar.GetSafeHwnd(), WM_APP + 7, 0, 0, 0, {0, 0}};
    MSG passed = {bar.GetSafeHwnd(), WM_APP + 8, 0, 0, 0, {0, 0}};
    EXPECT_TRUE(bar.PreTranslateMessage(&taken));
    EXPECT_FALSE(bar.PreTranslateMessage(&passed));
    EXPECT_EQ((std::vector<UINT>{WM_APP + 7, WM_APP + 8}), frame.translated);
}

TEST_F(BarTest, BarMadeFromADialogTemplateKeepsItsControlsAndSize)
{
    TestBar bar;
    bar.SetDialogTemplate(MAKEINTRESOURCE(700));
    // The rectangle is empty on purpose: the size has to come from the template.
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 0, 0), 0xE810, 0x2000));
    EXPECT_EQ(0xE810, bar.GetDlgCtrlID());
    EXPECT_NE(nullptr, ::GetDlgItem(bar.GetSafeHwnd(), 701));
    EXPECT_NE(nullptr, ::GetDlgItem(bar.GetSafeHwnd(), 702));
    CRect window;
    bar.GetWindowRect(window);
    EXPECT_EQ(window.Size(), bar.GetDialogSize());
    EXPECT_GT(bar.GetDialogSize().cx, 0);
    EXPECT_TRUE(frame.dockManager.IsListed(&bar));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)),
              static_cast<LONG_PTR>(::GetClassLongPtr(bar.GetSafeHwnd(), GCLP_HBRBACKGROUND)));
}

TEST_F(BarTest, TabMovesBetweenTheControlsOfABarMadeFromADialogTemplate)
{
    TestBar bar;
    bar.SetDialogTemplate(MAKEINTRESOURCE(710));
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 0, 0), 0xE811, 0x2000));
    HWND edit = ::GetDlgItem(bar.GetSafeHwnd(), 712);
    HWND check = ::GetDlgItem(bar.GetSafeHwnd(), 713);
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, check);
    ::SetFocus(edit);
    // Tab moves on from the control that has the focus, so the rest means nothing unless the edit
    // control really holds it.
    ASSERT_EQ(edit, ::GetFocus());
    MSG tab = {edit, WM_KEYDOWN, VK_TAB, 0x000F0001};
    EXPECT_TRUE(bar.PreTranslateMessage(&tab));
    EXPECT_EQ(check, ::GetFocus());
}

// A bar of its own window class also ends with the dialog keys: Enter and Escape come to it as IDOK and IDCANCEL,
// which it passes to its owner.
TEST_F(BarTest, EnterAndEscapeOnABarOfItsOwnClassComeToItsOwnerAsOkAndCancel)
{
    TestBar plain;
    ASSERT_TRUE(plain.CreateIn(&frame, CRect(0, 0, 40, 20), 0xE812, 0x2000));
    // Drops whatever creation may have sent, so that the final comparison sees the two keys alone.
    frame.commands.clear();
    MSG enter = {plain.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {0, 0}};
    EXPECT_TRUE(plain.PreTranslateMessage(&enter));
    MSG escape = {plain.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {0, 0}};
    EXPECT_TRUE(plain.PreTranslateMessage(&escape));
    EXPECT_EQ((std::vector<WPARAM>{IDOK, IDCANCEL}), frame.commands);
}

namespace {

// Reads the strings of a combo box or a list box, which differ in their message numbers but take
// the same arguments. An error count is negative and gives an empty result.
std::vector<std::wstring> ListItems(HWND list, UINT countMessage, UINT lengthMessage, UINT textMessage)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(::SendMessageW(list, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The reported length leaves out the terminating null that the control also writes, hence
        // one more character.
        std::wstring text(static_cast<size_t>(::SendMessageW(list, lengthMessage, i, 0)) + 1, L'\0');
        ::SendMessageW(list, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
        // The reported length may exceed the real one, so the string is cut at its terminator;
        // otherwise trailing nulls would break comparisons.
        text.resize(std::wcslen(text.c_str()));
        items.push_back(text);
    }
    return items;
}

} // namespace

TEST_F(BarTest, TemplateInitialisationDataFillsTheBarsListsAndDecidesItsAnswer)
{
    struct Case {
        UINT templateId;
        std::vector<std::wstring> combo;
        std::vector<std::wstring> list;
        BOOL answer; // a record naming a missing control makes the bar answer FALSE
    } cases[] = {{720, {L"Alpha", L"Beta"}, {L"One"}, TRUE}, {730, {L"Gamma"}, {}, FALSE}};
    for (const Case& c : cases) {
        TestBar bar;
        bar.SetDialogTemplate(MAKEINTRESOURCE(c.templateId));
        ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 0, 0), 0xE810, 0x2000)) << c.templateId;
        HWND combo = ::GetDlgItem(bar.GetSafeHwnd(), 721);
        HWND list = ::GetDlgItem(bar.GetSafeHwnd(), 722);
        EXPECT_EQ(c.combo, ListItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT)) << c.templateId;
        EXPECT_EQ(c.list, ListItems(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT)) << c.templateId;
        // Creation has already filled the lists, but its answer is not visible from here, so the
        // message is sent again just to read it.
        EXPECT_EQ(c.answer, bar.SendMessage(WM_INITDIALOG, 0, 0) != 0) << c.templateId;
        // That second message adds the entries once more: two become four for template 720, and
        // one becomes two for 730, even though the latter answers FALSE.
        EXPECT_EQ(2 * c.combo.size(), ListItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT).size());
        bar.DestroyWindow();
    }
}

namespace {

// A row that records the bars it is told have resized.
class ResizeRecordingRow : public CLxDockBarRow {
public:
    ResizeRecordingRow() : CLxDockBarRow(nullptr, 0, 0) {}
    // Records without calling the base class, so no row layout runs in response.
    void OnBarResized(CLxControlBar* bar) override { resized.push_back(bar); }

    std::vector<CLxControlBar*> resized;
};

} // namespace

TEST_F(BarTest, ResizingABarTellsItsRow)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    ResizeRecordingRow row;
    // Attached after creation, so the sizing done while the window is made is not recorded.
    bar.SetDockBarRow(&row);
    // The width goes from 200 to 150; a call that kept the size would send no WM_SIZE.
    bar.SetWindowPos(nullptr, 0, 0, 150, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    // The row is declared after the bar and so is destroyed first; detaching it keeps the bar from
    // holding a dangling pointer while it is torn down.
    bar.SetDockBarRow(nullptr);
    EXPECT_EQ(std::vector<CLxControlBar*>{&bar}, row.resized);
}

TEST_F(BarTest, MessagesStayWithTheBarWhileTheFrameIsInHelpMode)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    MSG taken = {bar.GetSafeHwnd(), WM_APP + 7, 0, 0, 0, {0, 0}};
    frame.m_bHelpMode = TRUE;
    // The answer is kept in a local so that help mode is switched off again before anything is
    // checked.
    const BOOL translated = bar.PreTranslateMessage(&taken);
    frame.m_bHelpMode = FALSE;
    EXPECT_FALSE(translated);
    // The frame would have claimed this message, so the empty record proves it was never asked.
    EXPECT_TRUE(frame.translated.empty());
}
