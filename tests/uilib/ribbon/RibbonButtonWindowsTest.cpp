// Tests of the ribbon button's white-glyph icon, of its window list built from the MDI children of a real frame, and
// of the user-tool buttons a panel places after the tools placeholder.
#include "RibbonFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/visual/VisualManager.h"

#include <string>

namespace {

// A 32-bit strip of two 16x16 images with alpha: image 0 dark on its left half and white on its right half.
void FillAlphaStrip(CLxToolBarImages& strip)
{
    // Top-down rows put y = 0 at the upper edge, so the pixel at x, y is simply element y * 32 +
    // x.
    const BITMAPINFO info = TopDown32BitInfo(32, 16);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    // x % 16 repeats the pattern for both images. The top byte 0xFF makes each pixel opaque, so
    // the halves differ in brightness only, not in alpha.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x)
            pixels[y * 32 + x] = x % 16 < 8 ? 0xFF202020 : 0xFFFFFFFF;
    }
    // The image size comes before AddImage, so that the bitmap 32 pixels wide counts as two images
    // of 16.
    strip.SetImageSize(CSize(16, 16));
    strip.AddImage(bitmap, TRUE);
    ::DeleteObject(bitmap);
}

// A button that asks for the white-glyph look, as a dark ribbon does.
class WhiteGlyphButton : public CLxRibbonButton {
public:
    WhiteGlyphButton() : CLxRibbonButton(0x9701, L"Glyph", 0) {}
    // Answers for itself instead of asking the look, so the drawing tests need neither a visual
    // manager nor a window.
    BOOL IsWhiteGlyphLook() override { return TRUE; }
};

} // namespace

TEST(RibbonWhiteGlyph, DarkPixelsTurnWhiteAndLightOnesTransparent)
{
    CLxRibbonCategory category(L"Dark");
    FillAlphaStrip(category.GetSmallImages());
    // The white glyph needs a strip with alpha; a 24-bit strip would give no icon and the test
    // would say nothing about colours.
    ASSERT_EQ(32, category.GetSmallImages().GetBitsPerPixel());
    CLxRibbonButton button(0x9700, L"Glyph", 0);
    button.SetParentCategory(&category);
    // The caller owns the returned icon and destroys it after use.
    HICON icon = button.CreateImageIcon();
    ASSERT_NE(nullptr, icon);
    // The dark blue ground differs from both glyph colours, so a transparent pixel can be told
    // from a white one.
    TestSurface surface(16, 16, RGB(0, 0, 128));
    ::DrawIconEx(surface.Dc().GetSafeHdc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(icon);
    // x = 3 lies in the dark left half of the image and x = 12 in the light right half.
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(3, 8)) << "dark pixels become white";
    EXPECT_EQ(RGB(0, 0, 128), surface.Color(12, 8)) << "light pixels become transparent";
    // A copy asks its source.
    CLxRibbonButton copy;
    copy.CopyFrom(button);
    // The link set here leads the copy to its source's images; the test gives the copy no category
    // itself.
    copy.SetOriginal(&button);
    icon = copy.CreateImageIcon();
    EXPECT_NE(nullptr, icon);
    ::DestroyIcon(icon);
}

TEST(RibbonWhiteGlyph, StripsWithoutAlphaGiveNoIconAndTheImageStaysAsItWas)
{
    TestCategory category; // 24-bit strips
    CLxRibbonButton plain(0x9702, L"Plain", 1);
    plain.SetParentCategory(&category);
    EXPECT_EQ(nullptr, plain.CreateImageIcon());
    // This button asks for the white look but its strip has no alpha, so DrawImage has to fall
    // back on the ordinary image.
    WhiteGlyphButton button;
    button.SetParentCategory(&category);
    // The constructor chose image 0; image 1 is set so that the colour read below belongs to a
    // known image.
    button.smallImageIndex = 1;
    TestSurface surface(16, 16);
    button.DrawImage(&surface.Dc(), FALSE, CRect(0, 0, 16, 16));
    EXPECT_EQ(SmallImageColor(1), surface.Color(8, 8));
    // The failed attempt must leave no icon behind in the button.
    EXPECT_EQ(nullptr, button.whiteGlyphIcon);
}

TEST(RibbonWhiteGlyph, WhiteLookDrawsTheGlyphIcon)
{
    CLxRibbonCategory category(L"Dark");
    FillAlphaStrip(category.GetSmallImages());
    WhiteGlyphButton button;
    button.SetParentCategory(&category);
    TestSurface surface(16, 16, RGB(0, 0, 128));
    button.DrawImage(&surface.Dc(), FALSE, CRect(0, 0, 16, 16));
    ASSERT_NE(nullptr, button.whiteGlyphIcon) << "made on first need and kept";
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(3, 8));
    EXPECT_EQ(RGB(0, 0, 128), surface.Color(12, 8));
}

namespace {

// A look that answers the white-glyph defaults it is told to.
class WhiteGlyphDefaultsLook : public CLxVisualManager {
    // The manager is installed by its runtime class and created from it, which needs the DYNCREATE
    // macros.
    DECLARE_DYNCREATE(WhiteGlyphDefaultsLook)
public:
    int GetRibbonButtonOptionDefaultA(CLxBaseRibbonElement*) override { return answers[0]; }
    int GetRibbonButtonOptionDefaultB(CLxBaseRibbonElement*) override { return answers[1]; }
    int GetRibbonButtonOptionDefaultC(CLxBaseRibbonElement*) override { return answers[2]; }
    // The test never holds the manager object, so the answers are static and can be changed while
    // the look is installed.
    static int answers[3];
};

IMPLEMENT_DYNCREATE(WhiteGlyphDefaultsLook, CLxVisualManager)
int WhiteGlyphDefaultsLook::answers[3] = {};

} // namespace

// Which buttons draw white glyphs is the look's choice, asked per kind of button: a quick access copy on the bar, a
// top-level accessible element, a default-command button (not under a high-contrast scheme); no other button, no
// button in its menu-image look and no button without a window.
TEST(RibbonWhiteGlyph, TheLookDecidesForEachKindOfButton)
{
    enum Kind { quickAccess, quickAccessInMenu, accessible, defaultCommand, plain };
    struct Case {
        Kind kind;
        // An index into answers: the table expects 0 to count for quick access copies, 1 for
        // accessible elements and 2 for default-command buttons.
        int answered; // which default the look answers TRUE for, -1 for none
        bool highContrast;
        bool menuLook;
        bool shown;
        bool expected;
    };
    // Each kind is tried with its own answer and with another one, which must not count. The
    // remaining rows take a case that would be TRUE and change one condition: high contrast, menu
    // look, no window, or a place in a menu.
    const Case cases[] = {
        {quickAccess, 0, false, false, true, true},     {quickAccess, 1, false, false, true, false},
        {quickAccess, -1, false, false, true, false},   {quickAccess, 0, false, true, true, false},
        {quickAccess, 0, false, false, false, false},   {quickAccessInMenu, 0, false, false, true, false},
        {accessible, 1, false, false, true, true},      {accessible, 0, false, false, true, false},
        {defaultCommand, 2, false, false, true, true},  {defaultCommand, 2, true, false, true, false},
        {defaultCommand, 0, false, false, true, false}, {plain, 0, false, false, true, false},
        {plain, 1, false, false, true, false},          {plain, 2, false, false, true, false},
    };
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(WhiteGlyphDefaultsLook));
    RibbonHostFrame host;
    ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 400, 200)));
    const CLxRibbonElementArray none;
    // An empty menu bar is enough, as it only serves as the parent that puts a quick access copy
    // in a menu.
    CLxRibbonPanelMenuBar menuBar(&host.strip, none, FALSE);
    // The flag is global and outlives this test, so its value is saved here and restored after the
    // loop.
    const BOOL savedBlack = g_globalUiData.isHighContrastBlack;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Cleared for each case, or an answer set for an earlier case would still count.
        for (int& answer : WhiteGlyphDefaultsLook::answers)
            answer = 0;
        if (c.answered >= 0)
            WhiteGlyphDefaultsLook::answers[c.answered] = 1;
        g_globalUiData.isHighContrastBlack = c.highContrast;
        CLxRibbonButton button(0x9702, L"Kind");
        // Without a parent window the button has no white look, even where the look answers TRUE.
        button.SetParentWnd(c.shown ? &host.strip : nullptr);
        button.isQuickAccessCopy = c.kind == quickAccess || c.kind == quickAccessInMenu;
        button.accessibleChild = c.kind == accessible;
        if (c.kind == defaultCommand)
            button.SetDefaultCommandMode();
        button.menuImageLook = c.menuLook;
        button.parentMenuBar = c.kind == quickAccessInMenu ? &menuBar : nullptr;
        // The comparison with FALSE turns the BOOL into a bool, so that any nonzero answer equals
        // true.
        EXPECT_EQ(c.expected, button.IsWhiteGlyphLook() != FALSE);
        button.parentMenuBar = nullptr;
    }
    g_globalUiData.isHighContrastBlack = savedBlack;
    // A quick access copy draws its own white glyph of its source's image.
    WhiteGlyphDefaultsLook::answers[0] = 1;
    CLxRibbonCategory category(L"Dark");
    FillAlphaStrip(category.GetSmallImages());
    CLxRibbonButton source(0x9703, L"Source", 0);
    source.SetParentCategory(&category);
    // The copy gets no category of its own; the image can reach it only through SetOriginal.
    CLxRibbonButton copy(0x9703, L"Source", 0);
    copy.SetOriginal(&source);
    copy.isQuickAccessCopy = TRUE;
    copy.SetParentWnd(&host.strip);
    TestSurface surface(16, 16, RGB(0, 0, 128));
    copy.DrawImage(&surface.Dc(), FALSE, CRect(0, 0, 16, 16));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(3, 8)) << "the dark half drawn white";
    EXPECT_EQ(RGB(0, 0, 128), surface.Color(12, 8)) << "the light half left out";
    // The host goes while the test's look is still installed. Only then is the default manager
    // reset, so that later tests do not run with this look.
    host.DestroyHost();
    CLxVisualManager::SetDefaultManager(nullptr);
}

namespace {

// Gives each test a real MDI frame with a button on a strip inside it. The button starts with one
// item of its own, which rebuilding the windows list must keep.
class WindowsListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MFC frame windows delete themselves when their window is destroyed, so the fixture never
        // deletes the frame and TearDown works through the saved handle.
        frame = new CLxMDIFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Windows", WS_OVERLAPPEDWINDOW, CRect(40, 40, 700, 500)));
        frameHandle = frame->GetSafeHwnd();
        ASSERT_NE(nullptr, frame->m_hWndMDIClient);
        ASSERT_TRUE(strip.CreateStrip(frame, CRect(0, 0, 300, 80)));
        // Marks the button whose RebuildWindowsList fills its sub-items from the frame's children;
        // the frame is reached through the parent strip set next.
        button.isWindowsList = TRUE;
        button.SetParentWnd(&strip);
        mine = new CLxRibbonButton(0x9711, L"Arrange");
        button.AddSubItem(mine);
    }
    void TearDown() override
    {
        // The handle is still valid to test when the frame object is gone or was never created.
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        PumpRibbon(20);
    }
    void AddChildren(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* child = new CLxMDIChildWnd;
            // The number goes on from the children already made: after three, the next call starts
            // with "Document 4".
            const CString title(("Document " + std::to_string(children.size() + 1)).c_str());
            ASSERT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CFrameWnd::rectDefault, frame));
            children.push_back(child->GetSafeHwnd());
        }
        // Lets the messages posted by the creation run, so that the tests see the children in
        // their settled state.
        PumpRibbon(20);
    }

    CLxMDIFrameWnd* frame = nullptr;
    HWND frameHandle = nullptr;
    RibbonStripWnd strip;
    CLxRibbonButton button{0x9710, L"Switch Windows"};
    CLxRibbonButton* mine = nullptr;
    std::vector<HWND> children;
};

} // namespace

TEST_F(WindowsListTest, ChildrenBecomeNumberedItemsAfterASeparator)
{
    AddChildren(3);
    button.RebuildWindowsList();
    ASSERT_EQ(5, button.GetSubItemCount()) << "own item, separator, three windows";
    EXPECT_EQ(mine, button.GetSubItem(0));
    EXPECT_TRUE(button.GetSubItem(1)->IsSeparator());
    // The count includes the separator but not the button's own item: 1 + 3 = 4.
    EXPECT_EQ(4, button.windowsListCount);
    HWND active = frame->MDIGetActive()->GetSafeHwnd();
    int checkedItems = 0;
    for (int i = 2; i < 5; ++i) {
        CLxBaseRibbonElement* item = button.GetSubItem(i);
        // All window items share one command ID; the window meant is known only from the handle in
        // data.
        EXPECT_EQ(0xFF00u, item->id);
        EXPECT_TRUE(item->isWindowListItem);
        EXPECT_TRUE(item->inButtonMenu);
        const HWND window = reinterpret_cast<HWND>(item->data);
        CString title;
        ::GetWindowTextW(window, title.GetBuffer(64), 64);
        title.ReleaseBuffer();
        CString expected;
        // The first window item is at index 2 and gets number 1, hence i - 1. The ampersand makes
        // the digit its mnemonic.
        expected.Format(L"&%d %s", i - 1, static_cast<LPCTSTR>(title));
        EXPECT_EQ(expected, item->text);
        EXPECT_EQ(window == active, item->IsChecked() != 0);
        checkedItems += item->IsChecked() != 0 ? 1 : 0;
    }
    EXPECT_EQ(1, checkedItems) << "the active child is checked";
    // Rebuilt before each drop-down: the old items go, the button's own stay.
    AddChildren(1);
    // Four windows now: 1 own item + 1 separator + 4 = 6. Had the old items stayed, there would be
    // more.
    button.RebuildWindowsList();
    EXPECT_EQ(6, button.GetSubItemCount());
    EXPECT_EQ(mine, button.GetSubItem(0));
    // A copy keeps the setting.
    CLxRibbonButton copy;
    copy.CopyFrom(button);
    EXPECT_TRUE(copy.isWindowsList);
}

TEST_F(WindowsListTest, NineItemsAtMostThenTheWindowsDialogCommand)
{
    frame->m_nWindowsDialogCommand = 0x9720;
    frame->m_strWindowsDialogText = L"&Windows...";
    AddChildren(2);
    button.RebuildWindowsList();
    // 1 own item + 1 separator + 2 windows = 4, so the command set above is not added yet.
    EXPECT_EQ(4, button.GetSubItemCount()) << "no dialog command for two windows";
    // Makes twelve children in all, three more than the list shows.
    AddChildren(10);
    button.RebuildWindowsList();
    int items = 0;
    for (int i = 0; i < button.GetSubItemCount(); ++i)
        items += button.GetSubItem(i)->id == 0xFF00 ? 1 : 0;
    EXPECT_EQ(9, items);
    CLxBaseRibbonElement* last = button.GetSubItem(button.GetSubItemCount() - 1);
    EXPECT_EQ(0x9720u, last->id);
    EXPECT_EQ(CString(L"&Windows..."), last->text);
    // The item just before the dialog command is the ninth window, so nothing stands between them.
    EXPECT_EQ(CString(L"&9 "), button.GetSubItem(button.GetSubItemCount() - 2)->text.Left(3));
    // Rebuilding does not let the list grow.
    const int count = button.GetSubItemCount();
    button.RebuildWindowsList();
    EXPECT_EQ(count, button.GetSubItemCount());
    EXPECT_EQ(mine, button.GetSubItem(0));
}

// A frame whose documents can be detached lists the documents of its other top-level frames after its own.
TEST_F(WindowsListTest, ADetachingFrameListsTheDocumentsOfItsOtherFrames)
{
    AddChildren(2);
    // A second top-level frame with one document of its own, "Elsewhere", which the first frame
    // must list only while detaching is enabled.
    auto* other = new CLxMDIFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW, CRect(60, 60, 500, 400)));
    const HWND otherHandle = other->GetSafeHwnd();
    auto* elsewhere = new CLxMDIChildWnd;
    ASSERT_TRUE(elsewhere->Create(nullptr, L"Elsewhere", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CFrameWnd::rectDefault, other));
    const HWND elsewhereHandle = elsewhere->GetSafeHwnd();
    PumpRibbon(20);
    std::vector<HWND> listed;
    // FALSE comes first so that after the loop listed still holds the result with detaching
    // enabled, which the checks below rely on.
    for (BOOL detaching : {FALSE, TRUE}) {
        frame->GetClientArea().m_bDetachingEnabled = detaching;
        button.RebuildWindowsList();
        listed.clear();
        for (int i = 0; i < button.GetSubItemCount(); ++i) {
            if (button.GetSubItem(i)->id == 0xFF00)
                listed.push_back(reinterpret_cast<HWND>(button.GetSubItem(i)->data));
        }
        EXPECT_EQ(detaching ? 3u : 2u, listed.size()) << "detaching " << detaching;
    }
    EXPECT_EQ(elsewhereHandle, listed.back()) << "the other frame's document comes last";
    // The numbering runs on across frames: two documents of its own, then number 3.
    EXPECT_EQ(CString(L"&3 Elsewhere"), button.GetSubItem(button.GetSubItemCount() - 1)->text);
    frame->GetClientArea().m_bDetachingEnabled = FALSE;
    ::DestroyWindow(otherHandle);
    // Handles what the destroyed second frame left in the message queue before the fixture takes
    // down the first one.
    PumpRibbon(20);
}

// ---- User tools in a panel ----

TEST(RibbonPanelUserTools, ToolButtonsFollowThePlaceholderOncePerPass)
{
    RibbonHostFrame host;
    ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 700, 260)));
    TestCategory category;
    category.SetParentRibbonBar(&host.strip);
    CLxRibbonPanel* panel = category.AddPanel(L"Tools");
    panel->Add(new CLxRibbonButton(0x9A01, L"Before", 0));
    // Its ID is the first one given to the tools manager below, which makes this button the
    // placeholder. The buttons around it show that the tools go directly behind it, not to the
    // end.
    panel->Add(new CLxRibbonButton(0x9900, L"Tools", 1));
    panel->Add(new CLxRibbonButton(0x9A02, L"After", 2));
    {
        // The block ends the manager's life before the host is destroyed. While it lives, the
        // panel finds it through Instance, which the next line checks.
        CLxUserToolsManager tools(0x9900, 0x9901, 0x9910);
        ASSERT_EQ(&tools, CLxUserToolsManager::Instance);
        const wchar_t* names[] = {L"Notes", L"Calculator"};
        for (const wchar_t* name : names) {
            CLxUserTool* tool = tools.CreateNewTool();
            ASSERT_NE(nullptr, tool);
            tool->menuText = name;
        }
        // The second pass must replace the tool buttons of the first: the count stays at 3 + 2 = 5
        // instead of growing to 7.
        for (int pass = 0; pass < 2; ++pass) {
            host.strip.LayoutPanels({panel});
            ASSERT_EQ(5, panel->GetCount()) << "pass " << pass;
            EXPECT_EQ(0x9A01u, panel->GetElement(0)->GetID());
            EXPECT_EQ(0x9900u, panel->GetElement(1)->GetID());
            EXPECT_EQ(0x9901u, panel->GetElement(2)->GetID());
            EXPECT_EQ(CString(L"Notes"), panel->GetElement(2)->text);
            EXPECT_EQ(CString(L"Notes"), panel->GetElement(2)->GetToolTipText());
            EXPECT_EQ(0x9902u, panel->GetElement(3)->GetID());
            EXPECT_EQ(0x9A02u, panel->GetElement(4)->GetID());
            // Fetched anew in each pass, because a pointer from the pass before may belong to a
            // button that was replaced. The cast gives null for an element of another class.
            auto* toolButton = DYNAMIC_DOWNCAST(CLxRibbonButton, panel->GetElement(3));
            ASSERT_NE(nullptr, toolButton);
            EXPECT_EQ(tools.FindTool(0x9902)->GetCommandIcon(), toolButton->smallIcon) << "the tool's icon";
            EXPECT_FALSE(toolButton->rect.IsRectEmpty()) << "laid out with the others";
        }
        // A tool removed from the manager leaves the panel at the next pass.
        tools.RemoveTool(tools.FindTool(0x9901));
        host.strip.LayoutPanels({panel});
        EXPECT_EQ(4, panel->GetCount());
        // With the first tool gone, the second keeps its ID 0x9902 and moves up from index 3 to 2.
        EXPECT_EQ(0x9902u, panel->GetElement(2)->GetID());
        // The panel belongs to the category, which is declared after the host and so is destroyed
        // before it. Clearing the list keeps the strip from holding a pointer to a panel that is
        // gone.
        host.strip.panels.clear();
    }
    host.DestroyHost();
}
