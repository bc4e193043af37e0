// Tool bars in a real frame: creation, resources and image strips, the button list and its rules.
#include "ToolbarFixture.h"

#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <memory>

namespace {

// The colour at the centre of an image of a strip, drawn alone onto a surface.
COLORREF ImageCentre(CLxToolBarImages& strip, int index)
{
    const CSize size = strip.GetImageSize();
    // The surface starts out green, so an image that was not drawn gives green and not an
    // accidental match with old pixels.
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    ImageDrawState state;
    // Drawing has to lie between a successful prepare and its matching end. The value returned on
    // failure has a non-zero top byte, which no RGB colour has, so the comparison fails.
    if (!strip.PrepareDrawImage(state))
        return (COLORREF)-1;
    strip.Draw(&surface.Dc(), 0, 0, index);
    strip.EndDrawImage(state);
    return surface.Color(size.cx / 2, size.cy / 2);
}

// Supplies a created bar without buttons. Each test loads the resource it needs, since the shared
// strips depend on what was loaded and in which order.
class MainToolBarTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1),
                                    0xE800));
    }

    CLxToolBar bar;
};

// A button the bar may be given as its customise button.
class ChevronButton : public CLxToolbarButton
{
    DECLARE_DYNCREATE(ChevronButton)
};
IMPLEMENT_DYNCREATE(ChevronButton, CLxToolbarButton)

} // namespace

TEST_F(MainToolBarTest, CreationMakesAChildBarKnownToFrameAndList)
{
    EXPECT_EQ(&frame, bar.GetParent());
    EXPECT_TRUE(frame.dockManager.IsListed(&bar));
    EXPECT_NE(nullptr, CLxToolBar::GetAllToolBars().Find(&bar));
    wchar_t className[128] = {};
    ::GetClassNameW(bar.GetSafeHwnd(), className, 128);
    // Only the first 12 characters are compared, because whatever follows the colon is not fixed
    // by this test.
    EXPECT_EQ(0, wcsncmp(className, L"DIRUToolBar:", 12)) << className;
    // The mask covers all of 0xF000, so besides the three flags being set, the other bits of that
    // group must be clear.
    EXPECT_EQ(0x2000u | 0x8u | kBarGripper, bar.GetBarStyle() & (0xF000 | 0x8 | kBarGripper));
    EXPECT_EQ(1, bar.GetDockingMode());
    EXPECT_FALSE(bar.CanFloat());
    EXPECT_EQ(CSize(40, 16), bar.GetMinSize());
}

// The flag is global and written when a bar is created. A designated main frame decides it alone,
// even against the bar's own frame, which counts only when none is designated.
TEST_F(ToolbarTest, RightToLeftFlagFollowsTheDesignatedMainFrameFirst)
{
    // These two put the globals back at the end of the test, even when an assertion leaves it
    // early.
    lxtest::Restore<CFrameWnd*> designated(g_pTopLevelFrame);
    lxtest::Restore<BOOL> rtl(g_globalUiData.isRTL);
    CTestHostFrame main;
    ASSERT_TRUE(main.CreateHost(L"Main", CRect(40, 40, 340, 240)));
    struct Case {
        bool designatedRtl;
        bool barFrameRtl;
        bool useDesignated;
        BOOL expected;
    } cases[] = {
        {true, false, true, TRUE},
        {false, true, true, FALSE},
        {true, false, false, FALSE},
        {false, true, false, TRUE},
    };
    for (const Case& c : cases) {
        // The style is either added or removed in every round, so nothing carries over from the
        // case before.
        main.ModifyStyleEx(c.designatedRtl ? 0 : WS_EX_LAYOUTRTL, c.designatedRtl ? WS_EX_LAYOUTRTL : 0);
        frame.ModifyStyleEx(c.barFrameRtl ? 0 : WS_EX_LAYOUTRTL, c.barFrameRtl ? WS_EX_LAYOUTRTL : 0);
        g_pTopLevelFrame = c.useDesignated ? &main : nullptr;
        // Starts from the opposite of the expected value, so the check passes only if creating the
        // bar writes the flag.
        g_globalUiData.isRTL = !c.expected;
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBarEx(&frame));
        EXPECT_EQ(c.expected, g_globalUiData.isRTL)
            << "main frame right-to-left " << c.designatedRtl << ", bar's frame right-to-left " << c.barFrameRtl
            << ", main frame designated " << c.useDesignated;
        bar.DestroyWindow();
    }
    // The last case leaves the shared frame right-to-left.
    frame.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(MainToolBarTest, DestroyedBarLeavesListAndManager)
{
    // The registered toolbar services see the live bar, and no bar once it is gone.
    EXPECT_TRUE(LxToolbarServices().AnyLiveToolBar());
    // Only the window goes here, and the bar object lives on. Leaving the list and the manager is
    // thus tied to the window's end and not to the destructor.
    bar.DestroyWindow();
    EXPECT_EQ(nullptr, CLxToolBar::GetAllToolBars().Find(&bar));
    EXPECT_FALSE(frame.dockManager.IsListed(&bar));
    EXPECT_FALSE(LxToolbarServices().AnyLiveToolBar());
}

// Images and ColdImages are strips shared by all unlocked bars. The load fills them, maps each
// command to its image and records the resource's own list for later resets.
TEST_F(MainToolBarTest, MainResourceLoadsItsFortyEightPixelStrips)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}), BarCommands(bar));
    EXPECT_EQ(CSize(48, 48), CLxToolBar::ImageSize);
    // The button size is scaled to the screen's DPI, while the image size above it stays at the
    // strip's 48 pixels.
    EXPECT_EQ(g_globalUtils.ScaleSizeByDPI(CSize(54, 54)), CLxToolBar::ButtonSize);
    EXPECT_EQ(4, CLxToolBar::Images.GetCount());
    EXPECT_EQ(4, CLxToolBar::ColdImages.GetCount());
    EXPECT_EQ(0, bar.GetFirstImage());
    EXPECT_EQ(IDR_MAINFRAME, static_cast<int>(bar.GetResourceID()));
    // Separators take no image, so image numbers fall behind button indexes: ABOUT is button 3 but
    // image 2. The -1 marks the separator.
    const int expected[] = {0, 1, -1, 2, 3};
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (expected[i] >= 0)
            EXPECT_EQ(expected[i], bar.GetButton(i)->GetImage()) << i;
        else
            EXPECT_TRUE(bar.GetButton(i)->m_nStyle & kButtonSeparator);
    }
    // The normal strip comes from the hot bitmap passed last, the cold one from the second
    // argument.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FixtureColors::hot[i], ImageCentre(CLxToolBar::Images, i)) << i;
        EXPECT_EQ(FixtureColors::cold[i], ImageCentre(CLxToolBar::ColdImages, i)) << i;
    }
    int image = -1;
    ASSERT_TRUE(CLxToolBar::DefaultImages.Lookup(ID_APP_ABOUT, image));
    EXPECT_EQ(2, image);
    // The command manager gets the same index as the map above, so both ways of finding an image
    // agree.
    EXPECT_EQ(2, GetCommandManager()->GetCmdImage(ID_APP_ABOUT, FALSE));
    ASSERT_EQ(1u, frame.resets.size());
    EXPECT_EQ(static_cast<WPARAM>(IDR_MAINFRAME), frame.resets[0]);
    // Both lists count the separator, giving 5 entries for 4 commands.
    EXPECT_EQ(5, bar.GetOriginalButtons().GetCount());
    EXPECT_EQ(5, bar.GetOriginalResetButtons().GetCount());
}

// Strips are appended in order of registration. The tools take images 0 and 1, so the main bar
// starts at 2, and EXPORT, second in its own strip, becomes 2 + 1 = 3.
TEST_F(MainToolBarTest, ImagesOfAnotherToolBarAreRegisteredFirst)
{
    ASSERT_TRUE(CLxToolBar::RegisterToolBarImages(IDR_TOOLS));
    // Sizes set explicitly win over those of the tool bar, whose images are 48 pixels.
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    EXPECT_EQ(6, CLxToolBar::Images.GetCount());
    EXPECT_EQ(2, bar.GetFirstImage());
    int image = -1;
    ASSERT_TRUE(CLxToolBar::DefaultImages.Lookup(ID_TOOL_TWO, image));
    EXPECT_EQ(1, image);
    ASSERT_TRUE(CLxToolBar::DefaultImages.Lookup(ID_MAILBOX_EXPORT, image));
    EXPECT_EQ(3, image);
    EXPECT_EQ(FixtureColors::tools[1], ImageCentre(CLxToolBar::Images, 1));
    EXPECT_EQ(FixtureColors::hot[1], ImageCentre(CLxToolBar::Images, 3));
    EXPECT_EQ(3, bar.GetButton(1)->GetImage());
    EXPECT_EQ(CSize(16, 16), CLxToolBar::GetMenuImageSize());
    EXPECT_EQ(CSize(22, 22), CLxToolBar::GetMenuButtonSize());
}

TEST_F(MainToolBarTest, MenuSizesFollowTheToolBarUntilSet)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    EXPECT_EQ(g_globalUtils.ScaleSizeByDPI(CSize(48, 48)), CLxToolBar::GetMenuImageSize());
    // ButtonSize is already scaled, so unlike the image size it is compared without scaling it
    // again.
    EXPECT_EQ(CLxToolBar::ButtonSize, CLxToolBar::GetMenuButtonSize());
}

TEST_F(MainToolBarTest, ButtonTextsAreSetOrTakenFromTheCommand)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    EXPECT_TRUE(bar.SetButtonDisplay(0, L"Add"));
    // With no text given, the button takes it from its command, which yields Export below.
    EXPECT_TRUE(bar.SetButtonDisplay(1, nullptr));
    EXPECT_TRUE(bar.SetButtonDisplay(3, L"About", TRUE, FALSE));
    // The bar has buttons 0 to 4. An index beyond them is refused here, and reading a text that
    // way gives an empty string.
    EXPECT_FALSE(bar.SetButtonDisplay(9, L"None"));
    EXPECT_STREQ(L"Add", bar.GetButtonText(0));
    EXPECT_STREQ(L"Export", bar.GetButtonText(1));
    EXPECT_TRUE(bar.GetButton(1)->m_showText);
    EXPECT_FALSE(bar.GetButton(3)->m_showImage);
    EXPECT_TRUE(bar.SetButtonText(4, L"Help"));
    EXPECT_STREQ(L"Help", bar.GetButtonText(4));
    EXPECT_STREQ(L"", bar.GetButtonText(7));
}

TEST_F(MainToolBarTest, LoadingAgainReusesTheStrips)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    // Four images and five buttons, not eight and ten: the second load finds the strip already
    // there and replaces the button list.
    EXPECT_EQ(4, CLxToolBar::Images.GetCount());
    EXPECT_EQ(5, bar.GetCount());
}

TEST_F(MainToolBarTest, PngStripsLoadLikeBitmaps)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_PNGBAR));
    EXPECT_EQ(CSize(16, 16), CLxToolBar::ImageSize);
    EXPECT_EQ(2, CLxToolBar::Images.GetCount());
    EXPECT_EQ(RGB(255, 0, 0), ImageCentre(CLxToolBar::Images, 0));
    EXPECT_EQ(RGB(0, 0, 255), ImageCentre(CLxToolBar::Images, 1));
}

TEST_F(MainToolBarTest, MalformedResourcesAreRefusedWithoutTouchingTheButtons)
{
    // A sound load comes first, so there are shared images and buttons that a refused load could
    // disturb.
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    const UINT bad[] = {IDR_SHORTBAR, IDR_GNUSHORTBAR, IDR_EMPTYBAR, 9999};
    for (UINT id : bad) {
        CLxToolBar other;
        EXPECT_FALSE(other.LoadToolBar(id)) << id;
        EXPECT_EQ(0, other.GetCount()) << id;
    }
    EXPECT_EQ(5, bar.GetCount());
    EXPECT_EQ(4, CLxToolBar::Images.GetCount());
}

// A locked bar holds its strips itself. The shared strip stays empty and its commands are not
// entered in the shared image map, so other bars cannot pick up these images.
TEST_F(MainToolBarTest, LockedBarKeepsItsOwnStripsAndSizes)
{
    // The third and sixth arguments supply the menu strip and the disabled menu strip, which is
    // why both hold three images as well.
    ASSERT_TRUE(bar.LoadToolBar(IDR_MENUIMAGES, 0, IDR_MENUIMAGES, TRUE, 0, IDR_MENUIMAGES));
    EXPECT_TRUE(bar.IsLocked());
    EXPECT_EQ(3, bar.GetLockedImages().GetCount());
    EXPECT_EQ(3, bar.GetLockedMenuImages().GetCount());
    EXPECT_EQ(3, bar.GetLockedDisabledMenuImages().GetCount());
    EXPECT_EQ(CSize(16, 15), bar.GetLockedImageSize());
    EXPECT_EQ(0, CLxToolBar::Images.GetCount());
    EXPECT_EQ(CSize(16, 15), CLxToolBar::ImageSize);
    EXPECT_EQ((std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, 0, ID_FILE_SAVE}), BarCommands(bar));
    EXPECT_FALSE(CLxToolBar::DefaultImages.PLookup(ID_FILE_NEW) != nullptr);
    EXPECT_EQ(FixtureColors::menu[2], ImageCentre(bar.GetLockedImages(), 2));
}

// Without ids, each of the three places becomes a separator, side by side. The rule against double
// separators applies on removal, not here. The recorded resource list is emptied too.
TEST_F(MainToolBarTest, NullIdsMakeSeparators)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    EXPECT_TRUE(bar.SetButtons(nullptr, 3));
    EXPECT_EQ(0, bar.GetOriginalButtons().GetCount());
    ASSERT_EQ(3, bar.GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bar.GetButton(i)->m_nStyle & kButtonSeparator) << i;
}

TEST_F(MainToolBarTest, InsertAndRemoveKeepTheRules)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    auto* chevron = new ChevronButton;
    chevron->m_nID = 41100;
    // InsertButton takes over the object it is given, so the test never deletes it.
    // InsertButtonCopy, used further down, leaves the caller's object alone.
    ASSERT_EQ(5, bar.InsertButton(chevron));
    bar.SetCustomizeButton(chevron);
    auto* extra = new CLxToolbarButton(41101, -1, L"Extra");
    // Appending goes in front of the customise button. The new button gets index 5 and the chevron
    // moves from 5 to 6, where it cannot be removed.
    EXPECT_EQ(5, bar.InsertButton(extra));
    EXPECT_EQ(chevron, bar.GetButton(6));
    EXPECT_FALSE(bar.RemoveButton(6));
    CLxToolbarButton outside(41102, -1, L"Outside");
    // Three refusals or limits: an index beyond the end gives -1, so does a separator at the head,
    // while the same button at index 2 goes in and moves the rest along.
    EXPECT_EQ(-1, bar.InsertButtonCopy(outside, 99));
    EXPECT_EQ(-1, bar.InsertSeparator(0));
    EXPECT_EQ(2, bar.InsertButtonCopy(outside, 2));
    EXPECT_EQ(&bar, bar.GetButton(2)->GetParentWnd());
    EXPECT_EQ(2, bar.CommandToIndex(41102));
    // The second argument is the index to start from. The button stands at 2, so a search from 3
    // misses it.
    EXPECT_EQ(-1, bar.CommandToIndex(41102, 3));
    EXPECT_EQ(5, bar.ButtonToIndex(bar.GetButton(5)));
}

TEST_F(MainToolBarTest, RemovingLeavesNoDoubleOrLeadingSeparator)
{
    // Removing button 2 from 1, 0, 2, 0, 3 brings two separators together and one is dropped.
    // Removing the first of 1, 0, 2 would leave a separator at the head, which goes as well. In
    // the third case no separators meet, so nothing more is removed.
    struct Case
    {
        std::vector<UINT> ids;
        int remove;
        std::vector<UINT> expected;
    } cases[] = {
        {{1, 0, 2, 0, 3}, 2, {1, 0, 3}},
        {{1, 0, 2}, 0, {2}},
        {{1, 2, 0, 3}, 1, {1, 0, 3}},
        // The head's separator goes first; the pair is then looked for at the removed button's own index.
        {{0, 1, 0, 2, 0, 3}, 3, {1, 0, 0, 3}},
        {{0, 1, 0, 2, 0, 0, 3}, 3, {1, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        bar.RemoveAllButtons();
        for (UINT id : c.ids) {
            if (id == 0) {
                // A separator may also stand at the head, as a button list loaded from a resource can hold.
                auto* separator = new CLxToolbarButton;
                // InsertSeparator refuses index 0, so separators are inserted as ordinary buttons
                // carrying the separator style.
                separator->SetStyle(kButtonSeparator);
                ASSERT_GE(bar.InsertButton(separator), 0);
            } else {
                CLxToolbarButton button(id, -1, L"x", FALSE, TRUE);
                ASSERT_GE(bar.InsertButtonCopy(button), 0);
            }
        }
        // In the last case, taking out index 3 leaves 0, 1, 0, 0, 0, 3, and without the head 1, 0,
        // 0, 0, 3. Index 3 is now a separator after another and is dropped, but the pair before it
        // stays.
        EXPECT_TRUE(bar.RemoveButton(c.remove));
        EXPECT_EQ(c.expected, BarCommands(bar)) << c.remove;
    }
}

TEST_F(MainToolBarTest, NonPermittedCommandsAreRefused)
{
    CLxToolBar::NonPermittedCommands.AddTail(41200);
    CLxToolbarButton refused(41200, -1, L"No", FALSE, TRUE);
    EXPECT_EQ(-1, bar.InsertButtonCopy(refused));
    // With this option on, the list of forbidden commands no longer keeps a button out. It is
    // static and is switched off again below.
    CLxToolBar::KeepNonPermittedButtons = TRUE;
    EXPECT_EQ(0, bar.InsertButtonCopy(refused));
    CLxToolBar::KeepNonPermittedButtons = FALSE;
}

// The separator at index 2 splits the bar into the groups 0 to 1 and 3 to 4. A row end counts like
// a separator.
TEST_F(MainToolBarTest, GroupsStartAfterSeparatorsAndRowEnds)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    struct Case
    {
        int index;
        BOOL first;
        BOOL last;
    } cases[] = {{0, TRUE, FALSE}, {1, FALSE, TRUE}, {3, TRUE, FALSE}, {4, FALSE, TRUE}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.first, bar.GetButton(c.index)->IsFirstInGroup()) << c.index;
        EXPECT_EQ(c.last, bar.GetButton(c.index)->IsLastInGroup()) << c.index;
    }
    // Ending the row after button 0 makes it a group of its own, and button 1 starts the next.
    bar.GetButton(0)->m_wrap = TRUE;
    EXPECT_TRUE(bar.GetButton(1)->IsFirstInGroup());
    EXPECT_TRUE(bar.GetButton(0)->IsLastInGroup());
    // A button that belongs to no bar has no neighbours to compare with, so it starts no group.
    CLxToolbarButton loose;
    EXPECT_FALSE(loose.IsFirstInGroup());
}

TEST_F(MainToolBarTest, CommandButtonsAreFoundOnEveryBar)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    CLxToolBar second;
    ASSERT_TRUE(second.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE801));
    ASSERT_TRUE(second.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    CObList found;
    EXPECT_EQ(2, CLxToolBar::GetCommandButtons(ID_HELP, found));
    // Command 0 is what separators carry and is never reported. The call also empties the list
    // that the previous search had filled with two buttons.
    EXPECT_EQ(0, CLxToolBar::GetCommandButtons(0, found));
    EXPECT_EQ(0, found.GetCount());
}

// The table takes the values on both sides of the range limits: 0xE110 to 0xE11F are reserved and
// 0xE10F and 0xE120 are not, and 0xF1EF is the last one before a gap that ends at 0xFF00.
TEST(ToolBarCommands, ReservedRanges)
{
    struct Case
    {
        UINT id;
        BOOL reserved;
    } cases[] = {{0xE10F, FALSE}, {0xE110, TRUE}, {0xE11F, TRUE}, {0xE120, FALSE}, {0xF000, TRUE}, {0xF1EF, TRUE},
                 {0xF1F0, FALSE}, {0xFEFF, FALSE}, {0xFF00, TRUE}, {0xE210, TRUE}, {0xE21F, TRUE}, {32771, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.reserved, CLxToolBar::IsReservedCommand(c.id)) << std::hex << c.id;
}

TEST_F(MainToolBarTest, BordersAndGripperMarginSurroundTheClientArea)
{
    // The frame-changed flag makes Windows work out the client area again, even if the size stayed
    // the same.
    bar.SetWindowPos(nullptr, 0, 0, 300, 60, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect window;
    bar.GetWindowRect(window);
    CRect client;
    bar.GetClientRect(client);
    // The window rectangle is in screen coordinates, so the client rectangle is converted before
    // the two are compared.
    bar.ClientToScreen(client);
    // Borders 1, 1, 1, 1 with the four border bits and the gripper's 7 pixels on the left.
    EXPECT_EQ(window.left + 1 + 1 + 7, client.left);
    EXPECT_EQ(window.top + 1 + 1, client.top);
    EXPECT_EQ(window.right - 1 - 1, client.right);
    EXPECT_EQ(window.bottom - 1 - 1, client.bottom);
}

// The buttons are drawn by hand in one row, so that a picture can show the pressed, checked,
// disabled and hot states side by side without a mouse or focus.
TEST_F(MainToolBarTest, PictureOfTheToolBarInItsStates)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    bar.SetButtonDisplay(0, L"&Add");
    bar.GetButton(1)->m_nStyle = kButtonPressed;
    bar.GetButton(3)->m_nStyle = kButtonChecked;
    bar.GetButton(4)->m_nStyle = kButtonDisabled;
    const CSize button = CLxToolBar::ButtonSize;
    const int width = 2 + 7 + 2 + 130 + 3 * button.cx + 8 + 2;
    const int height = button.cy + 4;
    bar.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    TestSurface surface(width, height, RGB(0, 255, 0));
    // The non-client area through WM_PRINT, the client area through WM_PRINTCLIENT at its own place.
    const HDC dc = surface.Dc().GetSafeHdc();
    bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    CRect window;
    bar.GetWindowRect(window);
    CRect client;
    bar.GetClientRect(client);
    bar.ClientToScreen(client);
    // The offset of the client area within the window, made of borders and gripper. It places both
    // the printed client area and the buttons drawn below.
    const CPoint origin(client.left - window.left, client.top - window.top);
    POINT oldOrigin = {};
    ::SetViewportOrgEx(dc, origin.x, origin.y, &oldOrigin);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
    CFont* oldFont = surface.Dc().SelectObject(&g_globalUiData.regularFont);
    const int oldMode = surface.Dc().SetBkMode(TRANSPARENT);
    ImageDrawState state;
    // Every button drawn from this strip needs it prepared, so one prepare and one end enclose the
    // whole loop.
    ASSERT_TRUE(CLxToolBar::Images.PrepareDrawImage(state));
    int x = origin.x;
    for (int i = 0; i < bar.GetCount(); ++i) {
        CLxToolbarButton* b = bar.GetButton(i);
        // Each button states its own width, as the first one has a text and the separator is
        // narrow. Summing the widths gives the next button's left edge.
        const CSize size = b->ComputeSize(&surface.Dc(), button, TRUE);
        const CRect rect(x, origin.y, x + size.cx, origin.y + size.cy);
        if (b->m_nStyle & kButtonSeparator)
            CLxVisualManager::GetInstance()->DrawSeparator(&surface.Dc(), &bar, rect, TRUE);
        else
            b->Draw(&surface.Dc(), rect, &CLxToolBar::Images, TRUE, FALSE, i == 0);
        x += size.cx;
    }
    CLxToolBar::Images.EndDrawImage(state);
    // Mode and font are put back before the surface goes, so that the shared font is no longer
    // selected in its device context.
    surface.Dc().SetBkMode(oldMode);
    surface.Dc().SelectObject(oldFont);
    EXPECT_TRUE(surface.SavePng("toolbar_states"));
    EXPECT_EQ(ToolbarPalette::barHighlight, surface.Color(0, height / 2));      // left border
    EXPECT_EQ(ToolbarPalette::barShadow, surface.Color(width - 1, height / 2)); // right border
    EXPECT_EQ(ToolbarPalette::barHighlight, surface.Color(origin.x, origin.y)); // hot button's frame
    EXPECT_EQ(FixtureColors::hot[0], surface.Color(origin.x + button.cx / 2, origin.y + button.cy / 2));
}

// With the third argument FALSE, a command must already have an image in the shared map. 41300 has
// none and is left out, so four ids give three buttons, yet the recorded original list still has
// all four.
TEST_F(MainToolBarTest, WithoutRemappingOnlyKnownCommandsComeIn)
{
    ASSERT_TRUE(CLxToolBar::RegisterToolBarImages(IDR_TOOLS));
    const UINT ids[] = {ID_TOOL_TWO, 0, 41300, ID_TOOL_ONE};
    ASSERT_TRUE(bar.SetButtons(ids, 4, FALSE));
    EXPECT_EQ((std::vector<UINT>{ID_TOOL_TWO, 0, ID_TOOL_ONE}), BarCommands(bar));
    // Images follow the order of the registered tools strip, not the order of the ids given here.
    EXPECT_EQ(1, bar.GetButton(0)->GetImage());
    EXPECT_EQ(0, bar.GetButton(2)->GetImage());
    EXPECT_EQ(4, bar.GetOriginalButtons().GetCount());
}

TEST_F(MainToolBarTest, AutomaticColdAndDisabledStripsAreMadeFromTheNormalOne)
{
    CLxToolBar::AutoColdImages = TRUE;
    CLxToolBar::AutoDisabledImages = TRUE;
    // The result is kept so that both static options can be reset before the assertion, which
    // would otherwise leave the test with them still on.
    const BOOL loaded = bar.LoadToolBar(IDR_MENUIMAGES, 0, 0, TRUE);
    CLxToolBar::AutoColdImages = FALSE;
    CLxToolBar::AutoDisabledImages = FALSE;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(3, bar.GetLockedColdImages().GetCount());
    EXPECT_EQ(3, bar.GetLockedDisabledImages().GetCount());
    const COLORREF pale = ImageCentre(bar.GetLockedDisabledImages(), 0);
    EXPECT_NE(FixtureColors::menu[0], pale);
    // The disabled image must be lighter than its source, measured by the sum of the three colour
    // channels and not by an exact colour.
    EXPECT_GT(GetRValue(pale) + GetGValue(pale) + GetBValue(pale),
              GetRValue(FixtureColors::menu[0]) + GetGValue(FixtureColors::menu[0]) + GetBValue(FixtureColors::menu[0]));
}

// Runs the start-up calls in the order a main frame uses them. The tools' images have to be
// registered before the bar loads, which is why its first image is 2 and EXPORT uses image 3.
TEST_F(ToolbarTest, MainFrameSequenceBuildsItsToolBar)
{
    CList<UINT, UINT> basic;
    basic.AddTail(ID_MAILBOX_ADD);
    basic.AddTail(ID_APP_ABOUT);
    CLxToolBar::SetBasicCommands(basic);
    CLxToolBar::AltCustomization = TRUE;
    CLxToolBar::SetLook2000(TRUE);
    ASSERT_TRUE(CLxToolBar::RegisterToolBarImages(IDR_TOOLS));
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
    // Below 16 bits per pixel no hot bitmap is passed, so the bar has to do with the images of its
    // own resource.
    const UINT hot = g_globalUiData.bitsPerPixel >= 16 ? IDB_MAIN_HOT : 0;
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, hot));
    // The null entry stands for the separator, which gets no text.
    const LPCTSTR texts[] = {L"Add", L"Export", nullptr, L"About", L"Help"};
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (texts[i] != nullptr) {
            EXPECT_TRUE(bar.SetButtonDisplay(i, texts[i], TRUE, TRUE)) << i;
        }
    }
    CLxToolBar::SetLook2000(FALSE);
    CLxToolBar::AltCustomization = FALSE;
    EXPECT_EQ(2, CLxToolBar::BasicCommands.GetCount());
    EXPECT_EQ(CSize(48, 48), CLxToolBar::ImageSize);
    EXPECT_EQ(CSize(16, 16), CLxToolBar::GetMenuImageSize());
    EXPECT_EQ(2, bar.GetFirstImage());
    EXPECT_STREQ(L"Export", bar.GetButtonText(1));
    EXPECT_EQ(3, bar.GetButton(1)->GetImage());
    EXPECT_TRUE(frame.dockManager.IsListed(&bar));
    EXPECT_FALSE(CLxToolBar::IsCommandRarelyUsed(ID_APP_ABOUT));
}

// With large icons on, both sizes are doubled: buttons of 23 by 22 become 46 by 44 and images of
// 16 by 15 become 32 by 30. The normal strip keeps its size.
TEST(ToolBarSizes, LargeIconsScaleTheLargeSizes)
{
    // There is no fixture here, so the shared sizes and strips are reset by hand at the start and
    // the end.
    ResetToolBarStatics();
    CLxToolBar::LargeIcons = TRUE;
    CLxToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    CLxToolBar::LargeIcons = FALSE;
    EXPECT_EQ(CSize(46, 44), CLxToolBar::LargeButtonSize);
    EXPECT_EQ(CSize(32, 30), CLxToolBar::LargeImageSize);
    EXPECT_EQ(CSize(32, 30), CLxToolBar::LargeImages.GetImageSize());
    EXPECT_EQ(CSize(16, 15), CLxToolBar::Images.GetImageSize());
    CLxToolBar locked;
    // A locked bar's sizes are its own, so they need not match the shared ones set above.
    locked.SetLockedSizes(CSize(30, 30), CSize(24, 24), TRUE);
    EXPECT_EQ(CSize(30, 30), locked.GetLockedButtonSize());
    EXPECT_EQ(CSize(24, 24), locked.GetLockedImages().GetImageSize());
    ResetToolBarStatics();
}

// The scaled copy of the user images makes its faded and shadow sets again only when the button face colour
// changed since the last copy. An 8-bit strip cannot be rescaled, so the sets stay to be seen.
TEST(ToolBarSizes, ScaledUserImagesRemakeTheirDerivedSetsWhenTheFaceColourChanged)
{
    ResetToolBarStatics();
    struct {
        BITMAPINFOHEADER header;
        // BITMAPINFO has room for a single colour, while an 8-bit bitmap needs a table of 256.
        // This structure has the same layout with the full table.
        RGBQUAD colors[256];
    } info = {};
    info.header = {sizeof(info.header), 64, 15, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    // The order is blue, green, red, so this entry is a red of 200.
    info.colors[0] = {0, 0, 200, 0};
    void* bits = nullptr;
    HBITMAP bitmap =
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, bitmap);
    CLxToolBarImages user;
    user.SetImageSize(CSize(16, 15));
    // A strip of 64 pixels holds four images of 16, and the result is the index of the last one.
    ASSERT_EQ(3, user.AddImage(bitmap, TRUE));
    ::DeleteObject(bitmap);
    ASSERT_EQ(8, user.GetBitsPerPixel());

    lxtest::Restore keepScale(g_globalUiData.dpiScale);
    lxtest::Restore keepScaling(g_globalUiData.dpiScalingEnabled);
    lxtest::Restore keepFace(g_globalUiData.btnFaceColor);
    // A scale other than 1 is needed for SetSizes to make a scaled copy at all.
    g_globalUiData.dpiScale = 1.25;
    g_globalUiData.dpiScalingEnabled = TRUE;
    // The shared pointer refers to a local object, so it must be cleared before this test ends.
    CLxToolBar::UserImages = &user;
    struct Case {
        COLORREF face;
        bool remade;
    };
    // The first colour is new, the second is the same as before, the third differs again. Derived
    // sets are therefore made, absent, and made once more.
    const Case cases[] = {{RGB(240, 240, 240), true}, {RGB(240, 240, 240), false}, {RGB(200, 210, 220), true}};
    for (const Case& c : cases) {
        g_globalUiData.btnFaceColor = c.face;
        CLxToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        EXPECT_EQ(c.face, CLxToolBar::ScaledUserImages.GetRecordedFaceColor()) << c.face;
        EXPECT_EQ(c.remade, CLxToolBar::ScaledUserImages.GetDerivedImageWell(DerivedImagesShadow) != nullptr) << c.face;
        EXPECT_EQ(4, CLxToolBar::ScaledUserImages.GetCount());
    }
    CLxToolBar::UserImages = nullptr;
    CLxToolBar::ScaledUserImages.Clear();
    // No RGB colour equals this value, so the next copy will count the face colour as changed.
    CLxToolBar::ScaledUserImages.SetRecordedFaceColor((COLORREF)-1);
    ResetToolBarStatics();
}

// Loading a bar again reuses its strips and keeps it locked or not as it was loaded; a locked bar maps no command to
// the shared strips.
TEST_F(MainToolBarTest, LoadingALockedBarAgainKeepsItLocked)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_MENUIMAGES, 0, IDR_MENUIMAGES, TRUE, 0, IDR_MENUIMAGES));
    // No locked argument is passed this time. The bar must stay locked from the first load, or its
    // images would go to the shared strip.
    ASSERT_TRUE(bar.LoadToolBar(IDR_MENUIMAGES));
    EXPECT_TRUE(bar.IsLocked());
    EXPECT_EQ(3, bar.GetLockedImages().GetCount());
    EXPECT_EQ(0, CLxToolBar::Images.GetCount());
    EXPECT_TRUE(CLxToolBar::DefaultImages.IsEmpty());
    EXPECT_EQ((std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, 0, ID_FILE_SAVE}), BarCommands(bar));
}

TEST_F(MainToolBarTest, CommandsGoToTheOwnerFrameAndSelectionEndsWithTheBar)
{
    EXPECT_EQ(&frame, bar.GetCommandTarget());
    // The pointer is static and would outlive the window, so destroying the bar has to clear it.
    CLxToolBar::SelectedToolBar = &bar;
    bar.DestroyWindow();
    EXPECT_EQ(nullptr, CLxToolBar::SelectedToolBar);
}

TEST_F(ToolbarTest, TooltipAndMarkerPenLiveWithTheWindow)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame));
    ASSERT_NE(nullptr, bar.GetToolTip());
    // Both handles are copied while the window exists, because afterwards the bar no longer gives
    // access to its tooltip.
    const HWND tip = bar.GetToolTip()->GetSafeHwnd();
    const HPEN pen = bar.GetMarkerPen();
    EXPECT_TRUE(::IsWindow(tip));
    EXPECT_EQ(OBJ_PEN, ::GetObjectType(pen));
    bar.DestroyWindow();
    EXPECT_EQ(nullptr, bar.GetToolTip());
    EXPECT_FALSE(::IsWindow(tip));
    // GetObjectType returns 0 for a handle that is no longer a GDI object, which shows that the
    // pen was deleted.
    EXPECT_EQ(0u, ::GetObjectType(pen));
}
