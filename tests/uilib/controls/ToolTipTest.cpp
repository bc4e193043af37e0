// The tooltip functions and the library tooltip control.
#include "tests/TestSurface.h"
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Tests tooltips at three levels: the functions that create, replace and delete a tip in a slot,
// the manager that supplies class and settings by kind, and the library tip control itself. The
// fixture gives an owner window and an empty slot, and afterwards deletes the tip, destroys the
// owner and clears the global manager pointer. Tests that need a manager put a local one there
// before the dialog makes its tips. Painting is checked on surfaces by counting pixels of one
// colour, which this function does within the part of the rectangle that lies on the surface.
int CountTipColor(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = std::max(0L, rect.top); y < std::min<LONG>(surface.Height(), rect.bottom); ++y)
        for (int x = std::max(0L, rect.left); x < std::min<LONG>(surface.Width(), rect.right); ++x)
            count += surface.Color(x, y) == color;
    return count;
}

// The smallest rectangle holding every pixel of the colour (right and bottom exclusive).
CRect ColorBounds(const TestSurface& surface, COLORREF color)
{
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first match sets all four sides. With no match it stays that way, and left is greater than
    // right.
    CRect bounds(surface.Width(), surface.Height(), 0, 0);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Color(x, y) == color)
                bounds = CRect(std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                               std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1));
    return bounds;
}

// The height of a line of the bold font, as the tip lays out a label above a description.
int BoldTextHeight(CDC& dc, const wchar_t* text)
{
    // The DC belongs to the caller, so its font is selected back after measuring.
    HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), g_globalUiData.boldFont.GetSafeHandle());
    const int height = dc.GetTextExtent(CString(text)).cy;
    ::SelectObject(dc.GetSafeHdc(), previous);
    return height;
}

// Stands for the frames area: the MDI frame that was active last.
class ActiveMDIFrameServices : public CLxFrameServices {
public:
    // Hands back whatever the test put in frame; null stands for no active MDI frame.
    CWnd* ActiveMDIFrameWindow() override { return frame; }
    CWnd* frame = nullptr;
};

// A library tip that records the window region it had while it was sized.
class RegionProbeTip : public CLxToolTipCtrl {
public:
    BOOL sizedWithRegion = FALSE;
    CRect regionBox;

protected:
    // Looks at the region before the base class handles the message, so the record shows the state
    // at the moment of sizing. A later sizing overwrites an earlier one.
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos)
    {
        // Moves and changes of z-order alone carry SWP_NOSIZE and must not overwrite the record.
        if (!(pos->flags & SWP_NOSIZE)) {
            // GetWindowRgn copies into a region that already exists, so an empty one is made
            // first. It returns ERROR when the window has no region.
            HRGN region = ::CreateRectRgn(0, 0, 0, 0);
            sizedWithRegion = ::GetWindowRgn(m_hWnd, region) != ERROR;
            if (sizedWithRegion)
                ::GetRgnBox(region, &regionBox);
            ::DeleteObject(region);
        }
        CLxToolTipCtrl::OnWindowPosChanged(pos);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RegionProbeTip, CLxToolTipCtrl)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

// The place of a top-level window in the z-order, from the top.
int ZOrderIndex(HWND window)
{
    // Counts from 0 at the top, so a smaller index means nearer to the front. A window that is not
    // found gives -1.
    int index = 0;
    for (HWND at = ::GetTopWindow(nullptr); at != nullptr; at = ::GetWindow(at, GW_HWNDNEXT), ++index)
        if (at == window)
            return index;
    return -1;
}

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The owner is never shown; it only has to exist as a window that tips can belong to.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    }
    void TearDown() override
    {
        // The tip goes first, because destroying the owner would also destroy the tip windows it
        // owns. In tests that never fill the slot it is still null here.
        DeleteToolTipCtrl(slot);
        owner.DestroyWindow();
        // Tests point this at managers on their own stack, so it is cleared for the next test to
        // start without one.
        ToolTipManager::instance = nullptr;
    }

    CWnd owner;
    CToolTipCtrl* slot = nullptr;
};

} // namespace

TEST_F(ToolTipTest, KindIndex_IsTheBitPosition)
{
    struct Case {
        UINT kind;
        int index;
    };
    // A kind must have exactly one bit set, within the known range: 64 is 1 << 6 and gives 6, 8192
    // is 1 << 13 and gives 13. 0 has no bit, 3 has two, and 16384 is 1 << 14, one past the last
    // kind.
    const Case cases[] = {{1, 0}, {64, 6}, {8192, 13}, {0, -1}, {3, -1}, {16384, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index, ToolTipKindIndex(c.kind)) << c.kind;
}

TEST_F(ToolTipTest, Create_RefusesBadKindKeepingSlot_AndReplacesExistingControl)
{
    ASSERT_TRUE(CreateToolTipCtrl(slot, &owner, 64));
    CToolTipCtrl* first = slot;
    HWND firstWindow = first->m_hWnd;
    // A refused kind must leave the present tip alone, so both the pointer and its window are
    // checked after the two failed calls.
    EXPECT_FALSE(CreateToolTipCtrl(slot, &owner, 3));
    EXPECT_FALSE(CreateToolTipCtrl(slot, &owner, 0));
    EXPECT_EQ(first, slot);
    EXPECT_TRUE(::IsWindow(firstWindow));

    ASSERT_TRUE(CreateToolTipCtrl(slot, &owner, 64));
    EXPECT_FALSE(::IsWindow(firstWindow)) << "the old control's window is destroyed";
    EXPECT_TRUE(slot->GetStyle() & TTS_ALWAYSTIP);
    EXPECT_TRUE(slot->GetStyle() & TTS_NOPREFIX);
    // With no manager there is no class to look up, so the tip is a plain MFC control and not the
    // library's.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CLxToolTipCtrl, slot));

    // The handle is copied first, as the control object cannot be asked after it is deleted.
    HWND window = slot->m_hWnd;
    DeleteToolTipCtrl(slot);
    EXPECT_EQ(nullptr, slot);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(ToolTipTest, SetToolTipText_WithoutManagerFillsOnlyTheText)
{
    ASSERT_TRUE(CreateToolTipCtrl(slot, &owner, 1));
    TOOLINFO info = {};
    SetToolTipText(&info, slot, 1, L"Label", L"Description");
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Label", info.lpszText);
    // The text is an allocated copy that the caller owns and releases with free.
    free(info.lpszText);

    TOOLINFO untouched = {};
    // 5 has two bits set and so is no valid kind; the text pointer must stay null.
    SetToolTipText(&untouched, slot, 5, L"Label");
    EXPECT_EQ(nullptr, untouched.lpszText);
}

TEST_F(ToolTipTest, Manager_CreatesKindClassListsOwner_AndUpdateRecreatesButtonTips)
{
    ToolTipManager manager;
    // Index 6 belongs to kind 64, the kind of a button's tip, so the button below gets the library
    // class.
    manager.classes[6] = RUNTIME_CLASS(CLxToolTipCtrl);
    manager.settings[6].reserved[4] = 700; // initial delay
    ToolTipManager::instance = &manager;

    // Declared after the manager, so the dialog is destroyed first and its tips go while the
    // manager still exists.
    CControlsDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    dlg.push.SetTooltip(L"Tip", L"Longer words");
    auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, dlg.push.GetToolTipCtrl());
    ASSERT_NE(nullptr, tip);
    // The second argument of SetTooltip arrives in the library tip as its description.
    EXPECT_EQ(CString(L"Longer words"), tip->description);
    EXPECT_EQ(700, tip->SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    EXPECT_NE(nullptr, manager.owners.Find(dlg.push.m_hWnd));

    // Only the handle is kept, since the update replaces the button's tip and the old pointer must
    // not be used again.
    HWND before = tip->m_hWnd;
    manager.UpdateAllToolTips();
    EXPECT_FALSE(::IsWindow(before));
    ASSERT_NE(nullptr, dlg.push.GetToolTipCtrl());
    EXPECT_TRUE(::IsWindow(dlg.push.GetToolTipCtrl()->m_hWnd));

    dlg.DestroyWindow();
    EXPECT_EQ(nullptr, manager.owners.Find(dlg.push.m_hWnd)) << "a destroyed owner leaves the list";
}

TEST_F(ToolTipTest, DelayTimes_ClearedSettingsRestoreSystemDefaultsOnce)
{
    CLxToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP));
    // The default is read from the control and not written as a number, because it depends on the
    // system's double-click time.
    int defaultInitial = static_cast<int>(tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    DIRU_TOOLTIP_SETTINGS settings;
    settings.reserved[4] = 1234;
    tip.SetParams(&settings);
    EXPECT_EQ(1234, tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    // Null clears the settings. The delay of 1234 must not stay behind in the control, so the
    // default read above is expected again.
    tip.SetParams(nullptr);
    EXPECT_FALSE(tip.resetDelays) << "applied at once";
    EXPECT_EQ(defaultInitial, tip.SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL));
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, Placement_MovesTipAboveAndLeftNearBottomRight_KeepsFittingTip)
{
    const CRect work(0, 0, 1000, 700);
    const CSize size(120, 40);
    CPoint fitting(100, 100);
    // The tip ends at 220 across and 140 down, well inside the work area, so the call returns
    // FALSE and leaves the point alone.
    EXPECT_FALSE(CLxToolTipCtrl::PlaceInWorkArea(fitting, size, CPoint(98, 80), work, 20, FALSE));
    EXPECT_EQ(CPoint(100, 100), fitting);

    CPoint corner(950, 680);
    // The tip would reach 950 + 120 = 1070 and 680 + 40 = 720, past both edges. It is placed from
    // the cursor at (945, 660) instead, with one pixel between: x is 945 - 120 - 1 = 824 and y is
    // 660 - 40 - 1 = 619.
    EXPECT_TRUE(CLxToolTipCtrl::PlaceInWorkArea(corner, size, CPoint(945, 660), work, 20, FALSE));
    EXPECT_EQ(660 - 40 - 1, corner.y);
    EXPECT_EQ(945 - 120 - 1, corner.x);

    // A ribbon element's tip hung under its bar goes right above the bar when there is no room below; one that
    // fits stays under it.
    const CRect bar(300, 560, 500, 670);
    CPoint under(310, 670);
    // Below the bar the tip would end at 670 + 40 = 710, past 700, so its top goes to 560 - 40 =
    // 520. Across it ends at 430 and keeps its x.
    EXPECT_TRUE(CLxToolTipCtrl::PlaceInWorkArea(under, size, CPoint(320, 600), work, 20, TRUE, &bar));
    EXPECT_EQ(CPoint(310, 560 - 40), under);
    CPoint roomy(310, 300);
    // TRUE is returned although the point does not change, so in this form the result does not
    // tell whether the tip was moved.
    EXPECT_TRUE(CLxToolTipCtrl::PlaceInWorkArea(roomy, size, CPoint(320, 250), work, 20, TRUE, &bar));
    EXPECT_EQ(CPoint(310, 300), roomy);
}

// Shown, the tip is sized under a region of its own size, which it drops again, and goes right under the MDI frame
// that was active last (a detached frame in front hides the tips of the windows behind it), else to the top.
TEST_F(ToolTipTest, Show_SizesUnderItsOwnRegionAndGoesUnderTheActiveMDIFrame)
{
    CWnd front;
    ASSERT_TRUE(front.CreateEx(0, nullptr, L"front", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    ActiveMDIFrameServices frames;
    // The first pass has no active frame and the second has the front window as one; each makes a
    // new tip, so no record is carried over.
    for (BOOL withFrame : {FALSE, TRUE}) {
        SCOPED_TRACE(withFrame);
        frames.frame = withFrame ? &front : nullptr;
        CLxFrameServices* previous = LxSetFrameServices(&frames);
        RegionProbeTip tip;
        ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
        tip.AddTool(&owner, L"Label");
        tip.SetWindowText(L"Label");
        // The show notification is made by hand and sent to the owner, which is where a tooltip
        // control sends it. MFC reflects it from there to the tip, so no hovering or delay is
        // needed.
        NMHDR show = {tip.m_hWnd, 0, TTN_SHOW};
        owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&show));
        // The former services go back before the checks, as the replacement is a local object of
        // this test.
        LxSetFrameServices(previous);

        CRect window;
        tip.GetWindowRect(window);
        EXPECT_TRUE(tip.sizedWithRegion);
        // A window region is measured from the window's own corner, so its box starts at (0, 0)
        // wherever the tip stands.
        EXPECT_EQ(CRect(CPoint(0, 0), window.Size()), tip.regionBox);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(ERROR, ::GetWindowRgn(tip.m_hWnd, region)) << "the region goes at the end";
        ::DeleteObject(region);
        // GW_HWNDNEXT gives the window directly below, so the tip must come straight after the
        // frame. Without a frame it only has to be somewhere above the front window.
        if (withFrame)
            EXPECT_EQ(tip.m_hWnd, ::GetWindow(front.m_hWnd, GW_HWNDNEXT));
        else
            EXPECT_LT(ZOrderIndex(tip.m_hWnd), ZOrderIndex(front.m_hWnd));
        tip.DestroyWindow();
    }
    front.DestroyWindow();
}

TEST_F(ToolTipTest, LibraryTip_MeasuresLabelAndDescription_AndFillsCustomColour)
{
    CLxToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP));
    tip.AddTool(&owner, L"Label");
    tip.SetWindowText(L"Label");
    // The tip is never shown here, so the margin is set by hand for the measuring.
    tip.margin = CSize(6, 4);
    CClientDC dc(&tip);
    CSize labelOnly = tip.MeasureTip(&dc, CRect(0, 0, 300, 100));
    tip.SetDescription(L"A\tdescription under the label");
    // A tab is replaced by four spaces when the description is stored.
    EXPECT_EQ(CString(L"A    description under the label"), tip.description);
    CSize withDescription = tip.MeasureTip(&dc, CRect(0, 0, 300, 100));
    EXPECT_GT(withDescription.cy, labelOnly.cy);
    EXPECT_GT(withDescription.cx, labelOnly.cx) << "the description is wider than the label";

    DIRU_TOOLTIP_SETTINGS settings;
    settings.colorFill = RGB(10, 200, 30);
    tip.SetParams(&settings);
    TestSurface surface(40, 20);
    // Both start at -1, which is not a real colour; the fill function may change them through its
    // reference parameters.
    COLORREF text = (COLORREF)-1;
    COLORREF border = (COLORREF)-1;
    tip.OnFillBackground(&surface.Dc(), CRect(0, 0, 40, 20), text, border);
    EXPECT_EQ(RGB(10, 200, 30), surface.Color(20, 10));
    tip.DestroyWindow();
}

TEST_F(ToolTipTest, LibraryTipOfButton_ShowsOnHoverSizedToLabelAndDescription)
{
    ToolTipManager manager;
    manager.classes[6] = RUNTIME_CLASS(CLxToolTipCtrl);
    ToolTipManager::instance = &manager;

    CControlsDialog dlg;
    ASSERT_TRUE(dlg.CreateOnTop());
    dlg.push.SetTooltip(L"Push", L"Sends the command once for every click.");
    auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, dlg.push.GetToolTipCtrl());
    ASSERT_NE(nullptr, tip);
    // A short delay, so the hover below brings the tip up quickly.
    tip->SetDelayTime(TTDT_INITIAL, 10);

    dlg.HoverAtCentre(dlg.push, 2);
    EXPECT_TRUE(::IsWindowVisible(tip->m_hWnd));
    EXPECT_NE(CSize(0, 0), tip->margin) << "the library tip laid itself out when shown";
    CRect window;
    tip->GetWindowRect(window);
    CRect tipClient;
    tip->GetClientRect(tipClient);
    CClientDC dc(tip);
    // The window must be exactly as large as the measured content, with nothing added around it.
    EXPECT_EQ(tip->MeasureTip(&dc, tipClient), window.Size());

    // The text colour is the settings' when they fill the tip themselves, else the look's (its tooltip fill
    // may replace the system's info text colour).
    COLORREF lookText = ::GetSysColor(COLOR_INFOTEXT), lookBorder = lookText;
    {
        // The picture is thrown away; only the two colours the look hands back through its last
        // arguments are wanted.
        TestSurface scratch(4, 4);
        CLxVisualManager::GetInstance()->FillToolTip(&scratch.Dc(), tip, CRect(0, 0, 4, 4), lookText, lookBorder);
    }
    const COLORREF none = (COLORREF)-1;
    struct Case
    {
        COLORREF fill, text, expected;
    };
    const Case cases[] = {{RGB(250, 240, 200), RGB(0, 90, 160), RGB(0, 90, 160)}, {none, none, lookText}};
    // Each case starts from the settings the tip was shown with, so only the fill and text colours
    // differ.
    const DIRU_TOOLTIP_SETTINGS shown = tip->GetParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        DIRU_TOOLTIP_SETTINGS settings = shown;
        settings.colorFill = c.fill;
        settings.colorText = c.text;
        tip->SetParams(&settings);
        // Magenta marks the pixels that have not been painted; none may be left after drawing.
        TestSurface picture(tipClient.Width(), tipClient.Height(), RGB(255, 0, 255));
        tip->DrawContent(picture.Dc(), tipClient);
        EXPECT_EQ(0, CountTipColor(picture, tipClient, RGB(255, 0, 255))) << "the background covers the tip";
        // Only the case with its own fill is saved, so the second pass does not overwrite the
        // picture.
        if (c.fill != none) {
            EXPECT_TRUE(picture.SavePng("tooltip_label_and_description"));
        }
        // The bold label on the first line, the description after one and a half margins below it, both in
        // the text colour; the tip is as wide as its widest line plus the side margins.
        const CSize margin = tip->margin;
        // With a margin of (6, 4) and a bold line of 15 the label ends at 4 + 15 = 19. The
        // description starts at 19 + 4 * 3 / 2 = 25, and the band from 19 to 25 must hold no text
        // pixels.
        const int labelBottom = margin.cy + BoldTextHeight(dc, L"Push");
        const int descriptionTop = labelBottom + margin.cy * 3 / 2;
        // The limits of 10 and 20 pixels only prove that text is there; they do not fix its shape.
        EXPECT_GT(CountTipColor(picture, CRect(margin.cx, margin.cy, tipClient.right, labelBottom), c.expected), 10);
        EXPECT_GT(CountTipColor(picture, CRect(margin.cx, descriptionTop, tipClient.right, tipClient.bottom), c.expected),
                  20);
        EXPECT_EQ(0, CountTipColor(picture, CRect(0, labelBottom, tipClient.right, descriptionTop), c.expected));
        // The text reads on the fill (a theme's faint info text colour is not kept).
        EXPECT_GE(MarkContrast(picture, CRect(margin.cx, margin.cy, tipClient.right - margin.cx, labelBottom),
                               CPoint(margin.cx / 2, tipClient.Height() / 2)),
                  3.0);
        // The right side is exclusive, so it can be compared directly with the inner edge of the
        // margin.
        const CRect ink = ColorBounds(picture, c.expected);
        EXPECT_GE(ink.left, margin.cx);
        EXPECT_LE(ink.right, tipClient.right - margin.cx);
        EXPECT_GE(ink.right, tipClient.right - margin.cx - 8) << "no more room than a space beside the widest line";
        EXPECT_LE(ink.bottom, tipClient.bottom - margin.cy);
    }
    dlg.DestroyWindow();
}

TEST_F(ToolTipTest, ChangeOfLook_RebuildsTheTipsOnlyWhenTheManagerExists)
{
    // In both passes a manager exists while the tip is made; only its presence during the change
    // of look differs.
    for (bool withManager : {false, true}) {
        ToolTipManager manager;
        ToolTipManager::instance = &manager;
        CControlsDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
        dlg.push.SetTooltip(L"Tip");
        HWND before = dlg.push.GetToolTipCtrl()->GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(before));
        ToolTipManager::instance = withManager ? &manager : nullptr;
        // Setting the default manager is the change of look that can cause the tips to be rebuilt.
        CLxVisualManager::SetDefaultManager(nullptr);
        // With a manager the old window must be gone, without one it must still be the same. The
        // button has a live tip either way.
        EXPECT_EQ(withManager, !::IsWindow(before)) << withManager;
        EXPECT_TRUE(::IsWindow(dlg.push.GetToolTipCtrl()->GetSafeHwnd())) << withManager;
        // Put back before the dialog is destroyed, so its tips go under the same manager they were
        // made with.
        ToolTipManager::instance = &manager;
        dlg.DestroyWindow();
    }
}
