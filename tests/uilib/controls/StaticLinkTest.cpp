// CLxStatic and CLxURLLinkButton in a real dialog: styling messages, opening targets, keys and sizing.
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Tests links and static labels as real child windows of a dialog, since the behaviour under test
// travels through window messages. The fixture installs a recording opener for the link class, so
// a click or key adds its target to this shared list instead of opening it. The tests compare that
// list with the dialog's count of commands, which together tell whether the link handled the click
// or left it to the parent. The list is emptied before each test, and the earlier opener goes back
// once the dialog is destroyed.
std::vector<CString> openedTargets;

struct RecordingOpener : CLxLinkOpener {
    void Open(const CString& target) override { openedTargets.push_back(target); }
};

class StaticLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        openedTargets.clear();
        // The opener is a static setting that outlives the fixture, so the one in place before is
        // kept for TearDown.
        savedOpener = CLxURLLinkButton::SetLinkOpener(&opener);
        ASSERT_TRUE(dlg.CreateOnTop());
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        // The queue is drained before the openers are swapped back, so a late message cannot reach
        // the saved one.
        PumpMessages(nullptr);
        CLxURLLinkButton::SetLinkOpener(savedOpener);
    }

    CControlsDialog dlg;
    RecordingOpener opener;
    CLxLinkOpener* savedOpener = nullptr;
};

} // namespace

TEST_F(StaticLinkTest, Link_DefaultsAreBorderlessTransparentWithHandCursor)
{
    EXPECT_EQ(3, dlg.web.borderStyle);
    EXPECT_EQ(CSize(0, 0), dlg.web.pressedOffset);
    EXPECT_TRUE(dlg.web.transparent);
    EXPECT_EQ(g_globalUiData.GetHandCursor(), dlg.web.cursor);
    EXPECT_TRUE(dlg.web.alwaysUnderline);
}

TEST_F(StaticLinkTest, Click_OpensOwnTextWithPrefix_AndParentGetsNoClick)
{
    dlg.mail.SetURLPrefix(L"mailto:");
    dlg.Click(IDC_LINK_MAIL);
    ASSERT_EQ(1u, openedTargets.size());
    EXPECT_EQ(CString(L"mailto:someone@example.com"), openedTargets[0]);
    EXPECT_EQ(0, dlg.CountCommands(IDC_LINK_MAIL)) << "the link handled its click";

    dlg.web.SetURL(L"https://example.com/about");
    dlg.Click(IDC_LINK_WEB);
    // The list is not cleared between the clicks, so the second target stands at index 1.
    ASSERT_EQ(2u, openedTargets.size());
    EXPECT_EQ(CString(L"https://example.com/about"), openedTargets[1]);
    dlg.web.SetURL(nullptr);
    EXPECT_TRUE(dlg.web.url.IsEmpty());
}

TEST_F(StaticLinkTest, NotifyOnly_PassesClickToParentWithoutOpening)
{
    // With this flag the outcome is reversed: no target is recorded and the parent counts exactly
    // one command.
    dlg.web.notifyOnly = TRUE;
    dlg.Click(IDC_LINK_WEB);
    EXPECT_TRUE(openedTargets.empty());
    EXPECT_EQ(1, dlg.CountCommands(IDC_LINK_WEB));
}

TEST_F(StaticLinkTest, DisabledLink_DoesNothing)
{
    // A disabled window gets no mouse input, so the click command is sent straight to the dialog.
    // The link itself has to refuse it.
    dlg.web.EnableWindow(FALSE);
    ::SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LINK_WEB, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dlg.web.m_hWnd));
    EXPECT_TRUE(openedTargets.empty());
}

TEST_F(StaticLinkTest, Keys_SpaceNeverActivates_EnterActivatesOnRelease)
{
    dlg.web.SetFocus();
    // Space normally presses a button, so both ways out are checked: nothing is opened and the
    // parent hears nothing.
    dlg.PressKey(VK_SPACE, &dlg.web);
    EXPECT_TRUE(openedTargets.empty());
    EXPECT_EQ(0, dlg.CountCommands(IDC_LINK_WEB));

    ::PostMessageW(dlg.web.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    // Key down and key up are posted and pumped separately, so the list can be checked between
    // them.
    PumpMessages(dlg.m_hWnd);
    EXPECT_TRUE(openedTargets.empty()) << "nothing on key down";
    ::PostMessageW(dlg.web.m_hWnd, WM_KEYUP, VK_RETURN, 0xC0000001);
    PumpMessages(dlg.m_hWnd);
    ASSERT_EQ(1u, openedTargets.size());
    // This test sets no URL and no prefix, so the target is the link's own text.
    EXPECT_EQ(CString(L"www.example.com"), openedTargets[0]);
}

TEST_F(StaticLinkTest, SizeToText_KeepsCentreWhenAsked)
{
    dlg.web.SetWindowText(L"Example");
    CRect before(10, 100, 210, 130);
    dlg.web.MoveWindow(before);
    CSize text;
    {
        CClientDC dc(&dlg.web);
        // The expected size is measured in the underlined GUI font, because the link has been sent
        // no font of its own here. The former font is selected back before the DC goes away.
        HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), g_globalUiData.guiUnderlineFont.GetSafeHandle());
        text = dc.GetTextExtent(CString(L"Example"));
        ::SelectObject(dc.GetSafeHdc(), previous);
    }
    CSize size = dlg.web.SizeToText(TRUE, TRUE);
    EXPECT_EQ(CSize(text.cx + 6, text.cy + 6), size);
    CRect after;
    dlg.web.GetWindowRect(after);
    dlg.ScreenToClient(after);
    EXPECT_EQ(size, after.Size());
    // The 200 and 30 are the width and height of the first rectangle. A text of 40 by 13 gives a
    // size of 46 by 19, so left is 10 + 154 / 2 = 87 and top is 100 + 11 / 2 = 105, rounded down.
    EXPECT_EQ(before.left + (200 - size.cx) / 2, after.left);
    EXPECT_EQ(before.top + (30 - size.cy) / 2, after.top);

    // Without arguments the link is sized but not centred again, so its corner stays where the
    // first call put it.
    dlg.web.SizeToText();
    CRect unmoved;
    dlg.web.GetWindowRect(unmoved);
    dlg.ScreenToClient(unmoved);
    EXPECT_EQ(after.TopLeft(), unmoved.TopLeft());
}

TEST_F(StaticLinkTest, LinkFont_IsUnderlinedCopyOfTheFontSet)
{
    EXPECT_EQ(nullptr, dlg.web.linkFont.GetSafeHandle());
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    dlg.web.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ASSERT_NE(nullptr, dlg.web.linkFont.GetSafeHandle());
    // The copy is read back through GDI, as the underline is a property of the font object. The
    // stock font that was sent is shared and needs no deleting.
    LOGFONT lf = {};
    ::GetObject(dlg.web.linkFont.GetSafeHandle(), sizeof(lf), &lf);
    EXPECT_TRUE(lf.lfUnderline);
}

TEST_F(StaticLinkTest, Static_StylingMessagesSetMembers_AndFontIsKept)
{
    EXPECT_EQ(0, dlg.text.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE));
    EXPECT_TRUE(dlg.text.visualManagerMode);
    EXPECT_EQ(0, dlg.text.SendMessage(LXM_ONSETCONTROLAERO, TRUE));
    EXPECT_TRUE(dlg.text.onGlass);
    // This message switches the mode on even though its wParam is 0, unlike the two above, which
    // carry TRUE.
    EXPECT_EQ(0, dlg.text.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, 0));
    EXPECT_TRUE(dlg.text.backstageMode);
    HFONT font = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    dlg.text.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(font, dlg.text.font);
}

TEST_F(StaticLinkTest, Static_SetTextInBackstageModeKeepsTextAndRepaints)
{
    dlg.text.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, 0);
    dlg.text.SetWindowText(L"Changed");
    CString text;
    dlg.text.GetWindowText(text);
    EXPECT_EQ(CString(L"Changed"), text);
    EXPECT_TRUE(::IsWindowVisible(dlg.text.m_hWnd));
}

TEST_F(StaticLinkTest, Static_SeparatorIsDrawnByTheLookOnlyWhenStyled)
{
    // Starts as FALSE, so the check below proves that the call reports the direction even when it
    // returns FALSE.
    BOOL horizontal = FALSE;
    EXPECT_FALSE(dlg.etched.IsStyledSeparator(&horizontal)) << "the base look leaves separators to the static";
    EXPECT_TRUE(horizontal);
    EXPECT_FALSE(dlg.text.IsStyledSeparator());
}

TEST_F(StaticLinkTest, Hover_SetsMouseOverForHoverColour_AndLeavingClearsIt)
{
    dlg.mail.SetCustomColors(RGB(0, 0, 192), RGB(192, 0, 0));
    dlg.MoveMouse(IDC_LINK_MAIL, TRUE, FALSE);
    EXPECT_TRUE(dlg.mail.mouseOver);
    EXPECT_TRUE(dlg.mail.hot);
    dlg.MoveMouse(IDC_LINK_MAIL, FALSE, FALSE);
    EXPECT_FALSE(dlg.mail.mouseOver);
    EXPECT_FALSE(dlg.mail.hot);
}

namespace {

// Counts the calls of the virtual OnDraw and then draws as usual. A count above zero after a
// repaint means the static painted itself and did not leave the work to the system.
class CountingStatic : public CLxStatic {
public:
    void OnDraw(CDC* dc) override
    {
        ++draws;
        CLxStatic::OnDraw(dc);
    }
    int draws = 0;
};

} // namespace

TEST_F(StaticLinkTest, Static_WmPaintDrawsItselfOnlyWhenStyledOrColoured)
{
    struct Case {
        DWORD style;
        BOOL coloured;
        BOOL selfPainted;
    };
    // Colour alone decides for text, and a coloured icon is self-painted too. Frame, etched line
    // and bitmap stay with the system even when a colour is set.
    const Case cases[] = {
        {SS_LEFT, FALSE, FALSE}, {SS_LEFT, TRUE, TRUE},         {SS_ICON, TRUE, TRUE},
        {SS_BLACKFRAME, TRUE, FALSE}, {SS_ETCHEDHORZ, TRUE, FALSE}, {SS_BITMAP, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CountingStatic label;
        ASSERT_TRUE(label.Create(L"Label", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 250, 110, 270), &dlg, 5902));
        if (c.coloured)
            label.textColor = RGB(0, 128, 0);
        // A visible static may already have painted while it was created, so the count starts
        // again here.
        label.draws = 0;
        // RDW_UPDATENOW has the paint done before the call returns, so the count can be read at
        // once.
        label.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(c.selfPainted, label.draws > 0);
        // Destroyed within the loop, so the next case can use the same id and place.
        label.DestroyWindow();
    }
}
