// Where the keyboard focus and the selection show: the folder tree's selection in the focused and the inactive
// colours, the message list's focus mark without a selection, and the export dialog's tree after clicks on
// check boxes.
#include "framework/Pch.h"
#include "app/DlgExportMBOXItem.h"
#include "app/FolderPane.h"
#include "app/MainFrm.h"
#include "app/MainFrmPanes.h"
#include "app/MessageRow.h"
#include "app/TreeSelectionPaint.h"
#include "mailbox/MboxReader.h"
#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/ExportJobFixture.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/export/ExportTestSupport.h"
#include "uilib/grid/GridRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a window shows now, read back from the screen through its own device context.
void ReadWindowPixels(CWnd& window, TestSurface& surface)
{
    CRect client;
    window.GetClientRect(client);
    // This copies what is on the screen, so the window must be visible, uncovered and already
    // painted. Callers pump messages first for that reason.
    CClientDC dc(&window);
    surface.Dc().BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
}

// Sums the differences of red, green and blue, from 0 for equal colours to 765 for black and
// white. White against RGB(200, 220, 255) gives 55 + 35 + 0 = 90.
int ColorDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Pixels of a rectangle in neither the window colour nor the button face colour.
int MarkedPixels(TestSurface& surface, const CRect& rect)
{
    // Counts by taking away the two background colours: a line of 200 pixels with 120 in the
    // window colour and none in the button face colour has 80 marked.
    return rect.Width() * rect.Height() - surface.CountColor(rect, ::GetSysColor(COLOR_WINDOW)) -
           surface.CountColor(rect, ::GetSysColor(COLOR_BTNFACE));
}

// Counts the yes/no questions and keeps the add dialogs shut, so no modal window takes the focus
// from the panes. The fixture creates it through its runtime class, which is why it needs the
// DYNCREATE macros.
class CFocusTestFrame : public CAnsweringMainFrame {
    DECLARE_DYNCREATE(CFocusTestFrame)
public:
    int closeQuestions = 0;

protected:
    // Only counts; the answer still comes from the base class.
    int AskYesNo(const CString& question) override
    {
        ++closeQuestions;
        return CAnsweringMainFrame::AskYesNo(question);
    }
    // False means that no files were chosen, so no scan follows.
    bool ChooseAddRequest(AddMboxRequest&) override { return false; }
    void RunAddScan(AddMboxRequest&) override {}
};
IMPLEMENT_DYNCREATE(CFocusTestFrame, CAnsweringMainFrame)

class FocusMarkTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // The base creates mainFrame. If that fails, the lines below must not run, and the macro
        // returns from here.
        ASSERT_NO_FATAL_FAILURE(MainFrameFixture::SetUp());
        // Keys sent with SendInput go to the foreground window, so the frame has to be in front
        // before a test types.
        mainFrame->SetForegroundWindow();
        mainFrame->SetActiveWindow();
        PumpAppMessages(20);
    }
    // AltF4AsksToCloseFromEveryPane casts mainFrame to CFocusTestFrame and relies on this choice.
    CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CFocusTestFrame); }

    // Writes a mailbox file with numbered subjects and hangs it into the tree: prefix "m" and
    // count 3 give the messages m1, m2 and m3. The tests recognise rows by these subjects.
    HTREEITEM AddMailbox(const char* prefix, int count, const wchar_t* nodeName)
    {
        std::string bytes;
        for (int i = 1; i <= count; ++i)
            bytes +=
                "From x@example.com Tue Jun  1 10:00:00 2021\nFrom: x@example.com\nSubject: " + std::string(prefix) +
                std::to_string(i) + "\n\nbody\n\n";
        const CString path = exporttest::WriteFileBytes(PathIn(nodeName), bytes);
        return AddMailboxNode(*mainFrame, mailNode, path, nodeName);
    }
    CSCFoldersTree& Tree() { return mainFrame->GetFolderView()->GetTree(); }
    CSCItemList& List() { return mainFrame->GetItemView()->GetList(); }

    // The parent node of the added mailboxes. It has no messages of its own, so selecting it
    // empties the list.
    HTREEITEM mailNode = nullptr;
};

TEST(TreeSelectionPaint, TheInactiveSelectionStandsOutFromTheWindowAndKeepsTheTextReadable)
{
    const COLORREF inactive = TreeInactiveSelectionColor();
    // The limits are sums over three channels. On a white background a grey of 240 differs by 3 *
    // 15 = 45 and is too faint, while 217 differs by 114 and passes.
    EXPECT_GE(ColorDistance(inactive, ::GetSysColor(COLOR_WINDOW)), 60) << "visible on the tree's background";
    EXPECT_GE(ColorDistance(inactive, ::GetSysColor(COLOR_WINDOWTEXT)), 200) << "the item's text stays readable";
    EXPECT_NE(inactive, ::GetSysColor(COLOR_HIGHLIGHT)) << "unlike the focused selection";
}

// The selection stays on one node while the focus moves from the tree to the list and back. The
// third case proves that the focused colour returns and is not just the first painting left over.
TEST_F(FocusMarkTest, TheTreesSelectionShowsInTheFocusedOrTheInactiveColours)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    HTREEITEM node = AddMailbox("m", 3, L"Inbox");
    Tree().SelectItem(node);
    PumpAppMessages(20);
    struct Case {
        const char* name;
        CWnd* focus;
        COLORREF fill;
    };
    const Case cases[] = {
        {"the tree has the focus", &Tree(), ::GetSysColor(COLOR_HIGHLIGHT)},
        {"the list has the focus", &List(), TreeInactiveSelectionColor()},
        {"the tree again", &Tree(), ::GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const Case& c : cases) {
        c.focus->SetFocus();
        PumpAppMessages(40);
        // If the focus did not arrive, the colour check below would say nothing, so the test stops
        // here.
        ASSERT_EQ(c.focus->GetSafeHwnd(), ::GetFocus()) << c.name;
        CRect client;
        Tree().GetClientRect(client);
        // The surface starts in magenta, so a pixel the copy does not reach is not mistaken for a
        // painted one.
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        ReadWindowPixels(Tree(), surface);
        CRect text;
        // TRUE asks for the rectangle of the text only, without indent and icon.
        Tree().GetItemRect(node, text, TRUE);
        // The letters cover part of the fill, so more than half is enough: a text of 40 by 16
        // pixels needs more than 320 in the fill colour.
        EXPECT_GT(surface.CountColor(text, c.fill), text.Width() * text.Height() / 2) << c.name;
        if (::testing::Test::HasFailure())
            surface.SavePng(std::string("tree_selection_") + c.name);
    }
}

TEST_F(FocusMarkTest, TheFocusedListShowsAFocusMarkWithoutASelection)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    HTREEITEM node = AddMailbox("m", 5, L"Inbox");
    Tree().SelectItem(node);
    PumpAppMessages(20);
    ASSERT_EQ(5, List().GetRowCount());
    ASSERT_EQ(nullptr, List().GetFirstSelectedRow());
    // Counts the marked pixels on one line of the top row. It is called once without and once with
    // the focus, so grid lines or text on that line cancel out in the comparison.
    auto topRowMarks = [this] {
        CRect client;
        List().GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        ReadWindowPixels(List(), surface);
        CRect row = List().GetRowAtPosition(0)->GetRect();
        // A row can be wider than the window, and only its visible part is in the picture.
        row.right = std::min(row.right, client.right);
        // The focus rectangle's top edge: the row's first line of pixels below its top.
        return MarkedPixels(surface, CRect(row.left, row.top + 1, row.right, row.top + 2));
    };
    Tree().SetFocus();
    PumpAppMessages(40);
    // The baseline, taken while the tree has the focus.
    const int unfocused = topRowMarks();
    List().SetFocus();
    PumpAppMessages(40);
    ASSERT_EQ(List().GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(nullptr, List().GetCurSelRow()) << "the mark makes no current row, which the grid draws selected";
    EXPECT_EQ(nullptr, List().GetFirstSelectedRow()) << "the top row is not selected";
    const CRect row = List().GetRowAtPosition(0)->GetRect();
    // A dotted line sets about every second pixel. A quarter of the width above the baseline
    // leaves room for gaps: a row 400 wide needs more than 100 extra.
    EXPECT_GT(topRowMarks(), unfocused + row.Width() / 4) << "a dotted line along the row";

    // An empty list (a node without messages) marks its rows area instead.
    Tree().SetFocus();
    Tree().SelectItem(mailNode);
    PumpAppMessages(20);
    ASSERT_EQ(0, List().GetRowCount());
    // Does the same for the whole rows area: one line of pixels just below its top, with two
    // pixels left out at each end.
    auto areaMarks = [this] {
        CRect client;
        List().GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        ReadWindowPixels(List(), surface);
        const CRect area = List().GetListArea();
        return MarkedPixels(surface, CRect(area.left + 2, area.top + 1, area.right - 2, area.top + 2));
    };
    const int emptyUnfocused = areaMarks();
    List().SetFocus();
    PumpAppMessages(40);
    EXPECT_GT(areaMarks(), emptyUnfocused + List().GetListArea().Width() / 4);
}

// Of the pixels inside a row (without its top and bottom lines and its left and right edges), the share in
// per cent that show what the same place of another row shows.
int SharedWithRow(const TestSurface& surface, CRect row, const CRect& other)
{
    // Takes one pixel off left and right and two off top and bottom, which removes the dotted
    // frame from the comparison.
    row.DeflateRect(1, 2);
    int same = 0;
    int all = 0;
    for (int y = row.top; y < row.bottom; ++y) {
        for (int x = row.left; x < row.right; ++x) {
            ++all;
            // The row has already lost two lines at its top, so two are added for the other row.
            // With tops at 20 and 60 the first line compared is 22 against 62.
            same += surface.Color(x, y) == surface.Color(x, other.top + (y - row.top) + 2) ? 1 : 0;
        }
    }
    // A rectangle with nothing left inside gives 0 instead of a division by zero.
    return all > 0 ? same * 100 / all : 0;
}

// A row with the focus mark but no selection must look like its neighbours apart from the frame.
// The first arrow key then selects this row instead of stepping past it, and the next one moves
// on.
TEST_F(FocusMarkTest, AnUnselectedFocusedRowShowsAFrameOnlyAndTheFirstArrowSelectsIt)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    HTREEITEM node = AddMailbox("m", 5, L"Inbox");
    struct Case {
        const char* name;
        bool headerClick; // the list takes the focus from a right click on its header, else from F6
        WORD key;
    };
    const Case cases[] = {
        {"F6 then Down", false, VK_DOWN},
        {"F6 then Up", false, VK_UP},
        {"header right click then Down", true, VK_DOWN},
    };
    for (const Case& c : cases) {
        // Going through the empty node makes the list load again, which drops the selection of the
        // previous case.
        Tree().SelectItem(mailNode);
        PumpAppMessages(20);
        Tree().SelectItem(node);
        PumpAppMessages(20);
        // The listing dialog hands the focus back where it was: the tree takes it again.
        Tree().SetFocus();
        ASSERT_TRUE(PumpAppMessagesUntil([this] { return ::GetFocus() == Tree().GetSafeHwnd(); })) << c.name;
        ASSERT_EQ(5, List().GetRowCount()) << c.name;
        ASSERT_EQ(nullptr, List().GetFirstSelectedRow()) << c.name;
        if (c.headerClick) {
            CRect header;
            List().GetColumnsInfo().GetColumnRect(1, header);
            // The message carries client coordinates of the list, so the point of the header
            // rectangle is used as it is.
            const LPARAM at = MAKELPARAM(header.CenterPoint().x, header.CenterPoint().y);
            List().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
            List().SendMessage(WM_RBUTTONUP, 0, at);
        } else {
            // Real key input, unlike the messages sent to the header, so F6 takes the same way as
            // a key pressed by the user.
            INPUT keys[2] = {KeyInput(VK_F6, FALSE), KeyInput(VK_F6, TRUE)};
            ::SendInput(2, keys, sizeof(INPUT));
        }
        // Both ways must end with the focus in the list before anything is measured.
        ASSERT_TRUE(PumpAppMessagesUntil([this] { return ::GetFocus() == List().GetSafeHwnd(); })) << c.name;
        PumpAppMessages(20);
        CRect client;
        List().GetClientRect(client);
        const CRect top = List().GetRowAtPosition(0)->GetRect();
        // The third row serves as the model of an ordinary row, as no step here selects or marks
        // it.
        const CRect third = List().GetRowAtPosition(2)->GetRect();
        {
            TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
            ReadWindowPixels(List(), surface);
            // Not 100, because the two rows show different texts such as m1 and m3.
            EXPECT_GT(SharedWithRow(surface, top, third), 80) << c.name << ": the top row is filled as the others";
            const CRect frameLine(top.left, top.top + 1, std::min(top.right, client.right), top.top + 2);
            EXPECT_GT(MarkedPixels(surface, frameLine), frameLine.Width() / 4) << c.name << ": a dotted frame";
            if (::testing::Test::HasFailure())
                surface.SavePng(std::string("list_focus_mark_") + c.name);
        }
        // Taking the focus, by key or by header click, must not have selected anything.
        EXPECT_EQ(nullptr, List().GetFirstSelectedRow()) << c.name;

        INPUT arrow[2] = {KeyInput(c.key, FALSE), KeyInput(c.key, TRUE)};
        ::SendInput(2, arrow, sizeof(INPUT));
        ASSERT_TRUE(PumpUntilInputHandled()) << c.name;
        PumpAppMessages(20);
        ASSERT_NE(nullptr, List().GetFirstSelectedRow()) << c.name;
        EXPECT_EQ(std::wstring(L"m1"), MessageCellText(List().GetFirstSelectedRow(), kMsgColSubject))
            << c.name << ": the first arrow key selects the top row";
        {
            TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
            ReadWindowPixels(List(), surface);
            // Fill and text colour change with the selection, so only a few pixels can still agree
            // with the third row.
            EXPECT_LT(SharedWithRow(surface, top, third), 30) << c.name << ": the selected row is filled";
        }
        // From m1 one more Down must reach m2, also in the case that began with Up.
        INPUT down[2] = {KeyInput(VK_DOWN, FALSE), KeyInput(VK_DOWN, TRUE)};
        ::SendInput(2, down, sizeof(INPUT));
        ASSERT_TRUE(PumpUntilInputHandled()) << c.name;
        PumpAppMessages(20);
        ASSERT_NE(nullptr, List().GetFirstSelectedRow()) << c.name;
        EXPECT_EQ(std::wstring(L"m2"), MessageCellText(List().GetFirstSelectedRow(), kMsgColSubject)) << c.name;
    }
}

TEST_F(FocusMarkTest, AltF4AsksToCloseFromEveryPane)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    // Valid because FrameClass makes the fixture create this class.
    auto* frame = static_cast<CFocusTestFrame*>(mainFrame);
    HTREEITEM node = AddMailbox("m", 2, L"Inbox");
    Tree().SelectItem(node);
    PumpAppMessages(20);
    struct Case {
        const char* pane;
        CWnd* focus;
    };
    // The tree comes twice, so the last round shows that it still works after the focus has been
    // in the other panes.
    const Case cases[] = {
        {"folder tree", &Tree()},
        {"message list", &List()},
        {"preview", mainFrame->GetPreviewView()},
        {"folder tree after the others", &Tree()},
    };
    for (const Case& c : cases) {
        c.focus->SetFocus();
        PumpAppMessages(20);
        const int before = frame->closeQuestions;
        // F4 has to go down and up while Alt is held, otherwise it arrives as a plain F4.
        INPUT keys[4] = {KeyInput(VK_MENU, FALSE), KeyInput(VK_F4, FALSE), KeyInput(VK_F4, TRUE),
                         KeyInput(VK_MENU, TRUE)};
        ::SendInput(4, keys, sizeof(INPUT));
        // Waits only as long as needed, at most 50 rounds. If the question never comes, the loop
        // still ends and the check below reports it.
        for (int wait = 0; wait < 50 && frame->closeQuestions == before; ++wait)
            PumpAppMessages(10);
        EXPECT_EQ(before + 1, frame->closeQuestions) << c.pane;
        EXPECT_TRUE(::IsWindow(handle)) << "answered No: " << c.pane;
        // The menu bar may have taken the released Alt.
        PumpAppMessages(20);
        // In menu mode the menu bar would take the keys meant for the next pane, so Escape leaves
        // that mode first.
        if (mainFrame->GetMenuBar().IsMenuModeActive()) {
            INPUT escape[2] = {KeyInput(VK_ESCAPE, FALSE), KeyInput(VK_ESCAPE, TRUE)};
            ::SendInput(2, escape, sizeof(INPUT));
            PumpAppMessages(20);
        }
    }
}

// The export dialog, with a script run once it shows.
class CScriptedExportDialog : public CDlgExportMBOXItem {
public:
    using CDlgExportMBOXItem::CDlgExportMBOXItem;
    // Runs inside the modal loop of DoModal and must end the dialog itself, or DoModal does not
    // return.
    std::function<void(CScriptedExportDialog&)> script;

protected:
    static const UINT kRunScript = WM_APP + 71;
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgExportMBOXItem::OnInitDialog();
        // Posted and not called directly, so the script starts only after OnInitDialog has
        // returned and the message loop is running.
        PostMessage(kRunScript);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            // Calling an empty std::function would throw, so a dialog without a script just goes
            // on.
            if (script)
                script(*this);
            return 0;
        }
        return CDlgExportMBOXItem::WindowProc(message, wParam, lParam);
    }
};

class SourceTreePaintTest : public apptest::ExportJobTest {
protected:
    void SetUp() override
    {
        ExportJobTest::SetUp();
        ASSERT_TRUE(CreatePopupOwner(m_parent, CRect(0, 0, 300, 300)));
        // The tree the export dialog gets as its source. It has no check boxes; the clicks go to
        // the dialog's own tree.
        ASSERT_TRUE(m_folders.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &m_parent, 100));
    }
    void TearDown() override
    {
        // Child, then parent, then the base: the reverse of SetUp.
        m_folders.DestroyWindow();
        m_parent.DestroyWindow();
        ExportJobTest::TearDown();
    }

    CWnd m_parent;
    CTreeCtrl m_folders;
};

TEST_F(SourceTreePaintTest, ClickedCheckBoxesLeaveOnlyTheSelectedNodePaintedAsSelected)
{
    HTREEITEM root = m_folders.InsertItem(Dir(), 0, 0);
    for (const wchar_t* name : {L"a.mbox", L"b.mbox", L"c.mbox"}) {
        ST_ADD_FILE_MBOX_INFO* entry = AddMailbox(name, name, {{"One"}});
        // The entry remembers its node, which ties the mailbox to its place in the source tree.
        entry->m_hTreeItem = m_folders.InsertItem(entry->m_strDisplayName, 1, 1, root);
    }
    // The selection is on the root, so none of the three mailbox nodes starts out selected.
    m_folders.SelectItem(root);
    CMailboxSet set{&m_entries, 0};
    CScriptedExportDialog dialog(set, nullptr, &m_folders);
    // The script fills these results by reference and they are checked after DoModal. A fatal
    // check inside the script would only leave the lambda, and the dialog would stay open.
    std::vector<BOOL> checks;
    std::vector<int> highlighted;
    ::testing::AssertionResult input = ::testing::AssertionSuccess();
    ::testing::AssertionResult boxes = ::testing::AssertionSuccess();
    dialog.script = [&](CScriptedExportDialog& d) {
        // The clicks go to points on the screen, so nothing may cover the dialog.
        d.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        input = WaitForInputFocus(d.GetSafeHwnd());
        CTreeCtrl& tree = d.m_sourceTree;
        std::vector<HTREEITEM> nodes;
        for (HTREEITEM node = tree.GetChildItem(tree.GetRootItem()); node != nullptr;
             node = tree.GetNextSiblingItem(node))
            nodes.push_back(node);
        for (HTREEITEM node : nodes) {
            if (!input)
                break;
            CRect text;
            tree.GetItemRect(node, text, TRUE);
            // An x of -1 means that no check box has been found yet.
            CPoint box(-1, text.CenterPoint().y);
            // Tries each pixel from the left edge up to the text, at the middle height of the
            // line. The first hit on the node's state icon ends the search; a hit at 38 gives a
            // click at 42, clear of the icon's edge.
            for (int x = 0; x < text.left && box.x < 0; ++x) {
                UINT flags = 0;
                if (tree.HitTest(CPoint(x, box.y), &flags) == node && (flags & TVHT_ONITEMSTATEICON) != 0)
                    box.x = x + 4;
            }
            if (box.x < 0) {
                boxes = ::testing::AssertionFailure() << "no check box left of the text of \""
                                                      << CStringA(tree.GetItemText(node)).GetString() << "\"";
                break;
            }
            // The box was found in client coordinates of the tree, but the click needs screen
            // coordinates.
            tree.ClientToScreen(&box);
            ClickScreenPoint(box);
        }
        // A test that cannot go on still ends the dialog, whose loop would otherwise never return.
        if (!input || !boxes) {
            d.EndDialog(IDCANCEL);
            return;
        }
        // Lets the tree handle the clicks and paint before its pixels are read.
        PumpAppMessages(50);
        CRect client;
        tree.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        ReadWindowPixels(tree, surface);
        // Read after the last click and not after each one, so a node left painted by an earlier
        // click is noticed too.
        for (HTREEITEM node : nodes) {
            checks.push_back(tree.GetCheck(node));
            CRect text;
            tree.GetItemRect(node, text, TRUE);
            // Counts the focused selection colour and the button face colour together, so a
            // highlight is found whether or not the tree has the focus.
            highlighted.push_back(surface.CountColor(text, ::GetSysColor(COLOR_HIGHLIGHT)) +
                                  surface.CountColor(text, ::GetSysColor(COLOR_BTNFACE)));
        }
        // Any count other than three zeros fails the check after the dialog, so the picture is
        // saved while the surface still exists.
        if (std::count(highlighted.begin(), highlighted.end(), 0) != 3)
            surface.SavePng("source_tree_after_clicks");
        d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    ASSERT_TRUE(input);
    ASSERT_TRUE(boxes);
    // The boxes start checked, so one click that arrives leaves FALSE; a missed click would leave
    // TRUE.
    EXPECT_EQ((std::vector<BOOL>{FALSE, FALSE, FALSE}), checks) << "every click took its box off";
    EXPECT_EQ((std::vector<int>{0, 0, 0}), highlighted) << "none of the clicked nodes is painted as selected";
}

} // namespace
