// The library group box in a real window: who paints, the caption colour, repainting the parent.
#include "tests/TestSurface.h"
#include "SmallControlsTestSupport.h"
#include "uilib/controls/Group.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

namespace {

// Drives a group box inside a real parent window and judges it by counted OnDraw calls and by the
// pixels it leaves on an off-screen surface. The fixture makes the parent, then the group, then
// forces one paint, so a test starts from a settled window. Tests switch modes by message or set
// the caption colour directly, then either redraw the window or call OnDraw with a surface's DC.
// The later ones watch the parent's paint counter and the font handle the group holds.
class CountingGroup : public CLxGroup
{
public:
    void OnDraw(CDC* pDC) override
    {
        ++draws;
        CLxGroup::OnDraw(pDC);
    }
    int draws = 0;
};

// A look whose dialog text colour is its own, unlike the base look's bar text colour.
class DialogTextLook : public CLxVisualManager {
    DECLARE_DYNCREATE(DialogTextLook)
public:
    static constexpr COLORREF kText = RGB(0, 160, 80);
    COLORREF GetDialogTextColor(CWnd*) override { return kText; }
};
IMPLEMENT_DYNCREATE(DialogTextLook, CLxVisualManager)

class GroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make());
        ASSERT_TRUE(group.Create(L"Options", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 210, 110), &parent, 5));
        PumpPaints();
    }
    void TearDown() override { parent.DestroyWindow(); }

    // RDW_ALLCHILDREN takes in the group, and RDW_UPDATENOW runs the paints before the call
    // returns, so no message loop is needed.
    void PumpPaints() { parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW); }
    // Taken as a difference because the counter runs on through the test. A result of 0 means the
    // group's OnDraw was not reached, so the system painted the box.
    int PaintCount()
    {
        const int before = group.draws;
        group.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return group.draws - before;
    }
    // How many pixels of the caption band (the top rows left of the middle) have the colour.
    static int CaptionPixels(const TestSurface& surface, COLORREF color)
    {
        // The match is exact, so blended edge pixels of smoothed text do not count. The tests
        // therefore ask for little more than 10 hits among the 1400 pixels scanned.
        int count = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 100; ++x)
                count += surface.Color(x, y) == color ? 1 : 0;
        return count;
    }

    SmallControlsParent parent;
    CountingGroup group;
};

} // namespace

TEST_F(GroupTest, SystemPaintsUnlessStyledOnGlassOrColoured_NeverErases)
{
    EXPECT_EQ(0, PaintCount());
    EXPECT_TRUE(group.SendMessage(WM_ERASEBKGND, 0, 0));
    struct Case {
        UINT message;
        BOOL CLxGroup::*flag;
    };
    for (const Case& c : {Case{LXM_ONSETCONTROLVMMODE, &CLxGroup::visualManagerMode},
                          Case{LXM_ONSETCONTROLAERO, &CLxGroup::onGlass}}) {
        EXPECT_EQ(0, group.SendMessage(c.message, TRUE, 0));
        EXPECT_TRUE(group.*c.flag);
        EXPECT_EQ(1, PaintCount());
        // Switching off again hands painting back to the system and leaves the next case a plain
        // group, so a counted draw is owed to one flag.
        group.SendMessage(c.message, FALSE, 0);
        EXPECT_EQ(0, PaintCount());
    }
    group.textColor = RGB(200, 0, 0);
    EXPECT_EQ(1, PaintCount());
}

TEST_F(GroupTest, CustomColourAlone_CaptionInThatColourAndFrameBelow)
{
    group.textColor = RGB(200, 0, 0);
    // The surface has the group's size, 210 - 10 by 110 - 10, so its last row is 99. The unusual
    // background colour tells untouched pixels from drawn ones.
    TestSurface surface(200, 100, RGB(1, 2, 3));
    group.OnDraw(&surface.Dc());
    EXPECT_GT(CaptionPixels(surface, RGB(200, 0, 0)), 10) << "caption in the custom colour";
    EXPECT_NE(RGB(1, 2, 3), surface.Color(100, 99)) << "frame's bottom edge";
    EXPECT_NE(RGB(1, 2, 3), surface.Color(0, 50)) << "frame's left edge";
    EXPECT_EQ(RGB(1, 2, 3), surface.Color(100, 50)) << "inside left alone";
    surface.SavePng("group_custom_colour");
}

TEST_F(GroupTest, Styled_CaptionInTheLooksDialogTextColour)
{
    // The destructor resets the default look even when an ASSERT below returns early from the
    // test.
    struct LookScope {
        LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(DialogTextLook)); }
        ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
    } look;
    ASSERT_NE(DialogTextLook::kText, g_globalUiData.barTextColor);
    // Outside the look's style the caption keeps the bar text colour; in it, the look's dialog text colour.
    const struct {
        BOOL styled;
        COLORREF caption, other;
    } cases[] = {{FALSE, g_globalUiData.barTextColor, DialogTextLook::kText},
                 {TRUE, DialogTextLook::kText, g_globalUiData.barTextColor}};
    for (const auto& c : cases) {
        group.SendMessage(LXM_ONSETCONTROLVMMODE, c.styled, 0);
        TestSurface surface(200, 100, RGB(255, 255, 255));
        group.OnDraw(&surface.Dc());
        EXPECT_GT(CaptionPixels(surface, c.caption), 10) << "styled " << c.styled;
        EXPECT_EQ(0, CaptionPixels(surface, c.other)) << "styled " << c.styled;
    }
    group.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE, 0);
    TestSurface printed(200, 100, RGB(255, 255, 255));
    EXPECT_EQ(0, PrintClientInto(group, printed.Dc()));
    EXPECT_GT(CaptionPixels(printed, DialogTextLook::kText), 10) << "printed";
    EXPECT_EQ(0, PrintClientInto(group, printed.Dc(), PRF_NONCLIENT));
}

TEST_F(GroupTest, CaptionChangeAndEnableRepaintTheParentUnderTheBox)
{
    struct Step {
        const char* what;
        void (*act)(CLxGroup&);
    };
    const Step steps[] = {
        {"text", [](CLxGroup& g) { g.SetWindowText(L"Opt"); }},
        {"disable", [](CLxGroup& g) { g.EnableWindow(FALSE); }},
        {"enable", [](CLxGroup& g) { g.EnableWindow(TRUE); }},
    };
    for (const Step& step : steps) {
        // Nothing pumps messages between the action and the check, so the parent must have painted
        // before the action returns. Disabling comes before enabling because enabling an enabled
        // window would change nothing.
        const int before = parent.paints;
        step.act(group);
        EXPECT_GT(parent.paints, before) << step.what;
    }
    CString text;
    group.GetWindowText(text);
    EXPECT_EQ(CString(L"Opt"), text);
}

TEST_F(GroupTest, KeyboardCuesIgnored_FontKeptAndDroppedWhenNoLongerAFont)
{
    EXPECT_EQ(0, group.SendMessage(WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0));
    HFONT font = ::CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    group.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(font, group.font);
    ::DeleteObject(font);
    group.textColor = RGB(200, 0, 0);
    TestSurface surface(200, 100);
    group.OnDraw(&surface.Dc());
    // The handle was deleted while the group still held it, so the draw has to notice that it no
    // longer names a font and clear the field.
    EXPECT_EQ(nullptr, group.font);
    EXPECT_GT(CaptionPixels(surface, RGB(200, 0, 0)), 10) << "drawn with the default font";
}
