// The anchor layout: controls follow the dialog's size by their anchors.
#include "DialogsTestSupport.h"
#include "uilib/dialogs/ControlsLayout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

namespace {

constexpr UINT kAnchoredDialog = 6006;
constexpr UINT kAnchoredList = 6601;
constexpr UINT kLeftEdit = 6602;
constexpr UINT kRightEdit = 6603;
constexpr UINT kDropCombo = 6604;
constexpr UINT kMovingLabel = 6605;

using Mode = CLxStaticLayout::AnchorMode;

// One control's anchor as passed to AddAnchorById, together with the edge movement the test
// expects from it.
struct Anchor {
    UINT id;
    int moveMode;
    int sizeMode;
    CPoint movePercent;
    CPoint sizePercent;
    // How the control's edges follow the host's growth, in percent of dx or dy: left, top, right, bottom.
    int left, top, right, bottom;
};

// An edge's share adds up from moving and sizing. The right edit moves by 50 percent and widens by
// 50, so its left edge follows 50 percent and its right edge 100: at dx = 200 they shift by 100
// and 200. The combo asks for sizing both ways but its bottom stays at 0, as its height is not
// stretched. The label's vertical share is 0, so it moves sideways alone.
const Anchor kAnchors[] = {
    {IDOK, Mode::Both, Mode::None, {100, 100}, {100, 100}, 100, 100, 100, 100},
    {kAnchoredList, Mode::None, Mode::Both, {100, 100}, {100, 100}, 0, 0, 100, 100},
    {kLeftEdit, Mode::Vertical, Mode::Horizontal, {100, 100}, {50, 100}, 0, 100, 50, 100},
    {kRightEdit, Mode::Both, Mode::Horizontal, {50, 100}, {50, 100}, 50, 100, 100, 100},
    {kDropCombo, Mode::None, Mode::Both, {100, 100}, {100, 100}, 0, 0, 100, 0},
    {kMovingLabel, Mode::Both, Mode::None, {100, 0}, {100, 100}, 100, 0, 100, 0},
};

// Gives the control's rectangle in the host's client coordinates, so positions can be compared
// whatever place the host has on the screen.
CRect AnchoredRect(CWnd& host, UINT id)
{
    CRect rect;
    ::GetWindowRect(::GetDlgItem(host.GetSafeHwnd(), static_cast<int>(id)), &rect);
    host.ScreenToClient(&rect);
    return rect;
}

// Grows the dialog's window (and so its client area) by dx, dy from the given outer size.
void ResizeBy(CWnd& host, CSize outer, int dx, int dy)
{
    // Sizes count from the given outer size, not from the current one, so calls do not add up: +40
    // followed by +100 ends at +100.
    host.SetWindowPos(nullptr, 0, 0, outer.cx + dx, outer.cy + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A dialog with the layout switched on before its window is created, plus its size before any
// resize, which ResizeBy takes as its base.
struct AnchoredDialog {
    AnchoredDialog()
    {
        EXPECT_TRUE(dialog.EnableLayout(TRUE));
        EXPECT_TRUE(dialog.Create(kAnchoredDialog));
        // The layout belongs to the dialog and is just borrowed here. The cast gives null for a
        // missing layout or one of another kind, which the tests check before using it.
        layout = dynamic_cast<CLxStaticLayout*>(dialog.GetLayout());
        CRect window;
        dialog.GetWindowRect(&window);
        outer = window.Size();
    }
    ~AnchoredDialog() { dialog.DestroyWindow(); }

    TestDialog dialog{kAnchoredDialog};
    CLxStaticLayout* layout = nullptr;
    CSize outer;
};

} // namespace

TEST(ControlsLayout, ControlsFollowTheDialogByTheirAnchors)
{
    struct Size {
        int dx, dy;
    } sizes[] = {{40, 30}, {100, 0}, {0, 60}, {200, 140}, {10, 10}};
    AnchoredDialog host;
    ASSERT_NE(nullptr, host.layout);
    std::map<UINT, CRect> start;
    for (const Anchor& a : kAnchors) {
        // The starting rectangle is taken before the first resize, since every later position is
        // worked out from it.
        start[a.id] = AnchoredRect(host.dialog, a.id);
        EXPECT_TRUE(host.layout->AddAnchorById(a.id, a.moveMode, a.sizeMode, a.movePercent, a.sizePercent)) << a.id;
    }
    EXPECT_EQ(static_cast<int>(std::size(kAnchors)), host.layout->GetAnchorCount());
    // The sizes go up and down, ending at +10 after +200. A layout that added each change to the
    // last position could drift by rounding; one that works from the start does not.
    for (const Size& s : sizes) {
        ResizeBy(host.dialog, host.outer, s.dx, s.dy);
        for (const Anchor& a : kAnchors) {
            const CRect was = start[a.id];
            const CRect now = AnchoredRect(host.dialog, a.id);
            const std::string where =
                std::to_string(a.id) + " at +" + std::to_string(s.dx) + ",+" + std::to_string(s.dy);
            // Positions are truncated from fractions of a pixel, so one pixel either way is allowed.
            EXPECT_NEAR(was.left + s.dx * a.left / 100, now.left, 1) << where;
            EXPECT_NEAR(was.top + s.dy * a.top / 100, now.top, 1) << where;
            EXPECT_NEAR(was.right + s.dx * a.right / 100, now.right, 1) << where;
            EXPECT_NEAR(was.bottom + s.dy * a.bottom / 100, now.bottom, 1) << where;
        }
    }
}

TEST(ControlsLayout, ShrinkingBelowTheMinimumKeepsTheControlsAtTheMinimum)
{
    AnchoredDialog host;
    ASSERT_NE(nullptr, host.layout);
    const CRect ok = AnchoredRect(host.dialog, IDOK);
    const CRect list = AnchoredRect(host.dialog, kAnchoredList);
    ASSERT_TRUE(host.layout->AddAnchorById(IDOK, Mode::Both, Mode::None));
    ASSERT_TRUE(host.layout->AddAnchorById(kAnchoredList, Mode::None, Mode::Both));
    CSize minimum;
    host.layout->GetMinSize(minimum);
    CRect client;
    host.dialog.GetClientRect(&client);
    // With no minimum set yet, the layout reports the client size the dialog was created with.
    EXPECT_EQ(client.Size(), minimum);
    // The window itself may refuse to shrink; the layout's host rectangle must not.
    host.layout->SetMinSize(minimum);
    // Growing first moves the controls away from their start, so the later check proves that
    // shrinking brings them back.
    ResizeBy(host.dialog, host.outer, 50, 50);
    // Without the minimum the OK button would end 60 pixels further left and 40 higher than it
    // started. With it, both controls return exactly to their starting rectangles.
    ResizeBy(host.dialog, host.outer, -60, -40);
    // Lays the controls out once more, so the check does not depend on the resize alone having
    // done it.
    host.dialog.AdjustControlsLayout();
    EXPECT_EQ(ok, AnchoredRect(host.dialog, IDOK));
    EXPECT_EQ(list, AnchoredRect(host.dialog, kAnchoredList));
}

TEST(ControlsLayout, AnchorsAreNormalisedAndCorrected)
{
    // The first fields go in and the want fields are what GetAnchor must give back. A direction
    // with 0 percent is dropped from the mode, so Both with {100, 0} becomes Horizontal. A
    // direction the mode does not use gets 0 percent, so Horizontal with {100, 100} becomes {100,
    // 0}. A mode passed in as None keeps its percentages. The combo loses vertical sizing although
    // 100 percent was asked for.
    struct Case {
        UINT id;
        int moveMode, sizeMode;
        CPoint movePercent, sizePercent;
        int wantMove, wantSize;
        CPoint wantMovePercent, wantSizePercent;
    } cases[] = {
        {kMovingLabel,
         Mode::Both,
         Mode::None,
         {100, 0},
         {100, 100},
         Mode::Horizontal,
         Mode::None,
         {100, 0},
         {100, 100}},
        {IDOK,
         Mode::Horizontal,
         Mode::Vertical,
         {100, 100},
         {100, 100},
         Mode::Horizontal,
         Mode::Vertical,
         {100, 0},
         {0, 100}},
        {kLeftEdit, Mode::Vertical, Mode::Both, {100, 0}, {0, 0}, Mode::None, Mode::None, {0, 0}, {0, 0}},
        {kDropCombo,
         Mode::None,
         Mode::Both,
         {100, 100},
         {100, 100},
         Mode::None,
         Mode::Horizontal,
         {100, 100},
         {100, 0}},
        {kAnchoredList, Mode::None, Mode::Both, {100, 100}, {30, 70}, Mode::None, Mode::Both, {100, 100}, {30, 70}},
    };
    AnchoredDialog host;
    ASSERT_NE(nullptr, host.layout);
    for (const Case& c : cases) {
        ASSERT_TRUE(host.layout->AddAnchorById(c.id, c.moveMode, c.sizeMode, c.movePercent, c.sizePercent));
        CLxStaticLayout::XWndItem item;
        ASSERT_TRUE(host.layout->GetAnchor(host.dialog.GetDlgItem(c.id)->GetSafeHwnd(), item)) << c.id;
        EXPECT_EQ(c.wantMove, item.moveMode) << c.id;
        EXPECT_EQ(c.wantSize, item.sizeMode) << c.id;
        EXPECT_EQ(c.wantMovePercent, CPoint(item.movePercentX, item.movePercentY)) << c.id;
        EXPECT_EQ(c.wantSizePercent, CPoint(item.sizePercentX, item.sizePercentY)) << c.id;
    }
}

TEST(ControlsLayout, RefusesWindowsThatAreNotAnchorableChildren)
{
    AnchoredDialog host;
    ASSERT_NE(nullptr, host.layout);
    // Made from the same template, so its OK button is a real window with a familiar id; what
    // rules it out is that its parent is another dialog.
    TestDialog other(kAnchoredDialog);
    ASSERT_TRUE(other.Create(kAnchoredDialog));
    const HWND list = ::GetDlgItem(host.dialog.GetSafeHwnd(), kAnchoredList);
    EXPECT_TRUE(host.layout->AddAnchor(list, Mode::None, Mode::Both));
    EXPECT_FALSE(host.layout->AddAnchor(list, Mode::Both, Mode::None)) << "anchored twice";
    EXPECT_FALSE(host.layout->AddAnchor(nullptr, Mode::Both, Mode::None));
    EXPECT_FALSE(host.layout->AddAnchor(other.GetDlgItem(IDOK)->GetSafeHwnd(), Mode::Both, Mode::None));
    EXPECT_FALSE(host.layout->AddAnchor(host.dialog.GetSafeHwnd(), Mode::Both, Mode::None)) << "the host itself";
    EXPECT_FALSE(host.layout->AddAnchorById(4321, Mode::Both, Mode::None)) << "no such control";
    // The refused calls left no trace: the list's first anchor is the one entry, at index 0, and
    // an unknown window is reported as -1.
    EXPECT_EQ(1, host.layout->GetAnchorCount());
    EXPECT_EQ(0, host.layout->FindItem(list));
    EXPECT_EQ(-1, host.layout->FindItem(other.GetSafeHwnd()));
    other.DestroyWindow();

    // A layout not yet bound to a host has nowhere to look up an id, and binding it to null fails.
    CLxStaticLayout unbound;
    EXPECT_FALSE(unbound.AddAnchorById(IDOK, Mode::Both, Mode::None));
    EXPECT_FALSE(unbound.Create(nullptr));
}

TEST(ControlsLayout, AnEmptyHostRecordsNothingAndADestroyedControlIsSkipped)
{
    AnchoredDialog host;
    ASSERT_NE(nullptr, host.layout);
    CWnd empty;
    // A host of zero width and height offers no size to measure a control's position against.
    ASSERT_TRUE(empty.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 0, 0), &host.dialog, 6690));
    CWnd inner;
    ASSERT_TRUE(inner.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), &empty, 6691));
    CLxStaticLayout layout;
    ASSERT_TRUE(layout.Create(&empty));
    // The call reports success although nothing is recorded, so a TRUE result does not prove that
    // an anchor exists.
    EXPECT_TRUE(layout.AddAnchor(inner.GetSafeHwnd(), Mode::Both, Mode::Both));
    EXPECT_EQ(0, layout.GetAnchorCount());
    layout.AdjustLayout();

    ASSERT_TRUE(host.layout->AddAnchorById(kLeftEdit, Mode::Both, Mode::None));
    // Added after the edit that is about to be destroyed, so it shows that the layout carries on
    // past a dead entry.
    ASSERT_TRUE(host.layout->AddAnchorById(IDOK, Mode::Both, Mode::None));
    const CRect ok = AnchoredRect(host.dialog, IDOK);
    ::DestroyWindow(::GetDlgItem(host.dialog.GetSafeHwnd(), kLeftEdit));
    ResizeBy(host.dialog, host.outer, 20, 20);
    // The dead control's entry stays in the list and is skipped, so the count is still 2 and the
    // indexes of later entries do not shift.
    EXPECT_EQ(2, host.layout->GetAnchorCount());
    EXPECT_NEAR(ok.left + 20, AnchoredRect(host.dialog, IDOK).left, 1);
    inner.DestroyWindow();
    empty.DestroyWindow();
}
