// Edit box buttons on two real bars of a frame: typing shared between the copies of the command, what reaches
// the command target, the edit's keys and the archive record.
#include "HostedButtonFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarEditBoxButton.h"

#include <algorithm>

namespace {

const UINT kEditCommand = 0x7302;

const CLxToolbarEditBoxButton& EditBoxPrototype()
{
    // One shared prototype that has no window of its own; the bars receive copies and those get
    // the edits.
    static CLxToolbarEditBoxButton prototype(kEditCommand, -1, ES_AUTOHSCROLL, 140);
    return prototype;
}

class ToolbarEditBoxButtonTest : public HostedButtonTest {
protected:
    ToolbarEditBoxButtonTest() : HostedButtonTest(kEditCommand, EditBoxPrototype()) {}
    static CLxToolbarEditBoxButton* Box(const CLxToolBar& bar)
    {
        // Unchecked, so the bar must have an edit box button at index 0.
        return static_cast<CLxToolbarEditBoxButton*>(bar.GetButton(0));
    }
    void ClickInto(CLxToolBar& bar)
    {
        CRect rect;
        Box(bar)->GetEditBox()->GetWindowRect(rect);
        // The edit's rectangle comes in screen coordinates, but ClickAt is used with points in the
        // bar's client area.
        bar.ScreenToClient(rect);
        ClickAt(bar, rect.CenterPoint());
    }
    // Counts the typing notifications only; the command posted by Enter has code 0 and is not
    // included.
    size_t Updates() const { return static_cast<size_t>(std::count(posted.begin(), posted.end(), EN_UPDATE)); }
};

// An edit box button that notes where its edit is when it hears that the edit shows.
class ShowWatchEditBox : public CLxToolbarEditBoxButton {
public:
    // Uses the next command number, so this button is no copy of the fixture's edit boxes and
    // shares no text with them.
    ShowWatchEditBox() : CLxToolbarEditBoxButton(kEditCommand + 1, -1, ES_AUTOHSCROLL, 100) {}
    void OnShowEdit(BOOL show) override
    {
        if (show && GetEditBox() != nullptr)
            leftWhenShown = EditLeft();
    }
    // Measured relative to the parent's client area, so the value does not depend on where the
    // frame stands on the screen.
    int EditLeft() const
    {
        CRect rect;
        GetEditBox()->GetWindowRect(rect);
        GetEditBox()->GetParent()->ScreenToClient(rect);
        return rect.left;
    }
    // Stays -1 until the button hears that its edit shows, so a call that never came cannot pass
    // for a real position.
    int leftWhenShown = -1;
};

} // namespace

// Shown again after its button moved, the edit is in its new place by the time the button hears that it shows.
TEST_F(ToolbarEditBoxButtonTest, AShownEditIsPlacedBeforeItsButtonHearsOfIt)
{
    auto* watch = new ShowWatchEditBox;
    ASSERT_GE(top.InsertButton(watch), 0);
    top.AdjustLocations();
    Pump(30);
    ASSERT_NE(nullptr, watch->GetEditBox());
    ASSERT_NE(nullptr, watch->GetEditBox()->GetSafeHwnd());
    const int before = watch->EditLeft();
    // Hidden first, so the move happens while the edit is not showing and the next OnShow has to
    // place it.
    watch->OnShow(FALSE);
    CRect moved = watch->GetRect();
    moved.OffsetRect(30, 0);
    watch->SetRect(moved);
    watch->OnShow(TRUE);
    const int after = watch->EditLeft();
    EXPECT_EQ(before + 30, after);
    // The first check proves the edit moved by 30. This one proves it had already moved when
    // OnShowEdit ran; an edit placed afterwards would have been noted at the old position.
    EXPECT_EQ(after, watch->leftWhenShown);
}

TEST_F(ToolbarEditBoxButtonTest, TypedTextReachesTheCopyAndTheCommandTargetButWrittenTextDoesNot)
{
    ClickInto(top);
    ASSERT_EQ(Box(top)->GetEditBox()->GetSafeHwnd(), ::GetFocus());
    Type(L"mail");
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(Box(top)->GetContents()));
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(Box(bottom)->GetContents()));
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(WindowText(Box(bottom)->GetEditBox())));
    // Four letters give four notifications. The other bar's edit changes as well, and eight would
    // mean that it reported its changes too.
    EXPECT_EQ(4u, Updates()) << "one posted command per typed key, none from the copy";
    posted.clear();
    Box(top)->SetContents(L"set");
    // Commands are posted, not sent, so the queue has to be emptied before a count of zero means
    // anything.
    Pump(30);
    EXPECT_EQ(0u, Updates());
    EXPECT_STREQ(L"set", static_cast<LPCWSTR>(WindowText(Box(top)->GetEditBox())));
}

// Enter in the edit comes to the bar as its OK command, and the bar posts the edit box's command for it.
TEST_F(ToolbarEditBoxButtonTest, EnterInTheEditPostsTheCommand)
{
    ClickInto(top);
    ASSERT_EQ(Box(top)->GetEditBox()->GetSafeHwnd(), ::GetFocus());
    Type(L"mail");
    // Typing has already posted its notifications. They are dropped so that the list can be
    // compared with exactly one entry of code 0.
    posted.clear();
    frame.codes.clear();
    Press(VK_RETURN);
    EXPECT_EQ(std::vector<UINT>{0u}, posted);
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(WindowText(Box(top)->GetEditBox())));
}

TEST_F(ToolbarEditBoxButtonTest, CtrlKeysUndoAndClearAndEscapeGoesToTheFrame)
{
    ClickInto(top);
    Type(L"abc");
    // The edit control keeps letters typed in a row as a single undo step, so one Ctrl+Z removes
    // all of "abc".
    Ctrl('Z');
    EXPECT_STREQ(L"", static_cast<LPCWSTR>(WindowText(Box(top)->GetEditBox())));
    Type(L"xyz");
    // Selects from position 1 up to 2, which is just the "y", so Ctrl+Delete leaves "xz".
    Box(top)->GetEditBox()->SetSel(1, 2);
    Ctrl(VK_DELETE);
    EXPECT_STREQ(L"xz", static_cast<LPCWSTR>(WindowText(Box(top)->GetEditBox())));
    Press(VK_ESCAPE);
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetFocus());
}

TEST_F(ToolbarEditBoxButtonTest, ArchiveRecordReadsBackByteForByteAndAButtonWithoutWindowWritesNoText)
{
    Box(top)->SetContents(L"kept");
    Box(top)->SetPrompt(L"Search", RGB(4, 5, 6));
    Box(top)->SetContextMenuId(77);
    const std::vector<BYTE> first = ArchiveRecord(*Box(top));
    CLxToolbarEditBoxButton copy;
    ReadArchiveRecord(copy, first);
    // The text read from the record is held by the button, although it has no window yet.
    EXPECT_STREQ(L"kept", static_cast<LPCWSTR>(copy.GetContents()));
    EXPECT_EQ(140, copy.GetWidth());
    EXPECT_EQ(77u, copy.GetContextMenuId());
    CLxToolBar third;
    ASSERT_TRUE(third.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE, CRect(0, 120, 200, 150), 0xE813));
    // The text is written only for a button with a window, so the copy goes onto a bar before its
    // record is compared with the first one.
    ASSERT_GE(third.InsertButtonCopy(copy), 0);
    EXPECT_EQ(first, ArchiveRecord(*Box(third))) << "the same record from a live copy";
    const std::vector<BYTE> windowless = ArchiveRecord(copy);
    EXPECT_LT(windowless.size(), first.size()) << "no window: the text is not written";
    third.DestroyWindow();
}

TEST_F(ToolbarEditBoxButtonTest, BorderIsDrawnWhileHotInTheFlatLookAndAlwaysInTheOther)
{
    InstallToolbarPalette();
    CRect client;
    top.GetClientRect(client);
    CRect border;
    Box(top)->GetEditBorderRect(border);
    ASSERT_FALSE(border.IsRectEmpty());
    CRect inside;
    inside.IntersectRect(client, border);
    EXPECT_EQ(border, inside) << "the edit and its border lie inside the bar";
    struct Case {
        BOOL flat;
        BOOL focused;
        BOOL framed;
        const char* name;
    };
    // In the flat look the focus is what makes the edit hot, so the focused case expects the
    // border. The other look has it without focus.
    const Case cases[] = {{TRUE, FALSE, FALSE, "edit_button_flat"},
                          {TRUE, TRUE, TRUE, "edit_button_flat_hot"},
                          {FALSE, FALSE, TRUE, "edit_button_standard"}};
    for (const Case& c : cases) {
        // A static that the drawing reads, so it can be switched on an existing bar.
        CLxToolbarEditBoxButton::FlatLook = c.flat;
        if (c.focused)
            Box(top)->GetEditBox()->SetFocus();
        else
            frame.SetFocus();
        // Lets the focus change take effect before the bar is drawn.
        Pump(20);
        TestSurface surface(client.Width(), client.Height());
        top.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        surface.SavePng(c.name);
        // The sunken edge covers the outer left column; without it the bar face shows there.
        const CRect column(border.left, border.top + 2, border.left + 1, border.bottom - 2);
        const int faces = surface.CountColor(column, ToolbarPalette::barFace);
        // The column is one pixel wide, so its height is its pixel count. A border 20 high leaves
        // 16 rows after 2 are trimmed at each end: 16 bar-face pixels without a frame, 0 with one.
        EXPECT_EQ(c.framed ? 0 : column.Height(), faces) << c.name;
    }
    // This fixture does not restore the look itself, so the test has to leave it flat for those
    // that follow.
    CLxToolbarEditBoxButton::FlatLook = TRUE;
}
