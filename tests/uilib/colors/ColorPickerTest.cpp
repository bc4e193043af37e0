// Tests of the colour picker control: the cells of the hexagon palette and the grey row, picks by mouse and
// keyboard in every kind, the hue/lightness/saturation arithmetic, the sample's drawing and accessibility.
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/colors/ColorPickerCtrl.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"

#include <cmath>
#include <vector>

namespace {

// A host frame that records the notifications its pickers send.
class PickerHost : public CTestHostFrame {
public:
    // Tears the host down while the object is still a PickerHost, so a command that arrives during
    // the teardown still finds this OnCommand and a live vector.
    ~PickerHost() override { DestroyHost(); }
    // A command from a control carries the control's window handle in lParam; those are recorded
    // and end here. Menu and accelerator commands have a zero lParam and go on to the base frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0) {
            // Keeps the notification code alone, not the sender. A test with several pickers tells
            // them apart by the count after each action.
            notifications.push_back(HIWORD(wParam));
            return TRUE;
        }
        return CTestHostFrame::OnCommand(wParam, lParam);
    }
    // Nothing clears this during a test, so the counts that tests expect are running totals over
    // all the pickers on the host.
    std::vector<UINT> notifications;
};

// Tests declare their pickers as locals. These are therefore destroyed before the host that is
// their parent and before the palette whose address they were given.
class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(L"Pickers", CRect(40, 40, 460, 360)));
        host.ShowWindow(SW_SHOW);
        // A null window gives the device context of the whole screen, which serves as the
        // reference for the halftone palette.
        CClientDC screen(nullptr);
        ASSERT_TRUE(palette.CreateHalftonePalette(&screen));
        PumpAppMessages(10);
    }

    // A picker of the kind with a client area of the size given, painted once.
    void CreatePicker(CLxColorPickerCtrl& picker, int kind, int width, int height, UINT id = 300)
    {
        // The window has no border style, so its client area is exactly width by height: 130 by
        // 130 gives the rectangle (10, 10, 140, 140). Pickers made in one test overlap, which does
        // no harm because messages are sent to each window directly.
        ASSERT_TRUE(picker.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + width, 10 + height), &host, id));
        picker.SetPickerKind(kind);
        // A picker without a palette draws nothing, as the split sample test shows, so it is
        // assigned before the first paint.
        picker.AssignPalette(&palette);
        // RDW_UPDATENOW paints before the call returns instead of leaving it to the message queue.
        picker.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpAppMessages(5);
    }

    // A left press and release at a client point (messages through the picker's window procedure).
    void Click(CLxColorPickerCtrl& picker, int x, int y, UINT keys = 0)
    {
        // SendMessage returns only after the picker has handled the press, so a test can check the
        // result straight after a click. The release below leaves out MK_LBUTTON because the
        // button is no longer down by then.
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
        picker.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    }

    PickerHost host;
    CPalette palette;
};

// One expected cell, by its index in the picker's own order, with its place in client pixels.
struct CellCase {
    int index;
    int x;
    int y;
    COLORREF color;
};

// ASSERT_NE returns from this helper only. A missing cell skips the rest of the table, while the
// calling test is marked as failed and runs on.
void ExpectCells(const CLxColorPickerCtrl& picker, const std::vector<CellCase>& cases)
{
    for (const CellCase& c : cases) {
        const CLxCellObj* cell = picker.GetCell(c.index);
        ASSERT_NE(nullptr, cell) << "cell " << c.index;
        EXPECT_EQ(c.x, cell->x) << "cell " << c.index;
        EXPECT_EQ(c.y, cell->y) << "cell " << c.index;
        EXPECT_EQ(c.color, cell->color) << "cell " << c.index << " colour " << std::hex << cell->color;
    }
}

} // namespace

// Checks the layout at the centre, around the first ring and at the start of the second, then a
// rule about the colours over all the rings.
TEST_F(ColorPickerTest, HexPalette_BuildsCentreAndSixRingsOnItsSquare)
{
    CLxColorPickerCtrl picker;
    CreatePicker(picker, CLxColorPickerCtrl::HexPalette, 130, 130);
    // One centre cell and rings of 6, 12, 18, 24, 30 and 36 cells: 1 + 6 * 21 = 127.
    ASSERT_EQ(127, picker.GetCellCount());
    EXPECT_EQ(11, picker.GetCell(0)->size);
    // Ring 1 starts to the right of the centre, one cell size away (65 + 11 = 76), and runs
    // clockwise on the screen because y grows downwards. The neighbouring rows lie 9 pixels away
    // and are shifted by half a cell, so their cells are at 60 and 71, again 11 apart. Index 7
    // opens ring 2 at 65 + 22 = 87.
    ExpectCells(picker, {{0, 65, 65, RGB(255, 255, 255)},
                         {1, 76, 65, RGB(255, 233, 233)},
                         {2, 71, 74, RGB(255, 255, 233)},
                         {3, 60, 74, RGB(233, 255, 233)},
                         {4, 55, 65, RGB(233, 255, 255)},
                         {5, 60, 56, RGB(233, 233, 255)},
                         {6, 71, 56, RGB(255, 233, 255)},
                         {7, 87, 65, RGB(255, 160, 160)}});
    // Every channel of every ring cell is snapped by 16: nothing lies within 16 of 0, 128, 192 or 255 unless it is
    // exactly that value.
    for (int i = 1; i < picker.GetCellCount(); ++i) {
        const COLORREF c = picker.GetCell(i)->color;
        for (int channel : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
            // For example 233 passes, being 22 away from 255, and so does 160, which is 32 away
            // from both 128 and 192. A channel of 245 would fail: it is 10 away from 255 without
            // being 255.
            for (int anchor : {0, 128, 192, 255})
                EXPECT_TRUE(channel == anchor || abs(channel - anchor) >= 16) << "cell " << i << " channel " << channel;
        }
    }
}

TEST_F(ColorPickerTest, GreyRow_CentresWhiteFifteenGreysAndBlack)
{
    CLxColorPickerCtrl picker;
    CreatePicker(picker, CLxColorPickerCtrl::GreyRow, 250, 40);
    // White, fifteen greys and black.
    ASSERT_EQ(17, picker.GetCellCount());
    // The end cells are twice the size of the greys. With 36 pixels around 26 and around 223 the
    // row reaches from 8 to 241, which centres it in the width of 250.
    EXPECT_EQ(36, picker.GetCell(0)->size);
    EXPECT_EQ(18, picker.GetCell(1)->size);
    // The greys stand in two staggered rows, odd indexes at y 13 and even ones at y 28, each 9
    // pixels right of the one before: index 4 is at 62 + 3 * 9 = 89. Their level is 255 - 15 *
    // index before snapping. Index 8 stays at 135, so the snapping here does not reach 7 away from
    // 128.
    ExpectCells(picker, {{0, 26, 20, RGB(255, 255, 255)},
                         {1, 62, 13, RGB(240, 240, 240)},
                         {2, 71, 28, RGB(225, 225, 225)},
                         {3, 80, 13, RGB(210, 210, 210)},
                         {4, 89, 28, RGB(192, 192, 192)}, // 195 snaps to 192
                         {8, 125, 28, RGB(135, 135, 135)},
                         {15, 188, 13, RGB(30, 30, 30)},
                         {16, 223, 20, RGB(0, 0, 0)}});
}

TEST_F(ColorPickerTest, SnapChannel_MovesValuesNearTheAnchors)
{
    struct Case {
        int value;
        int tolerance;
        int expected;
    };
    // A value moves only when it is nearer to an anchor than the tolerance, not when it is exactly
    // that far away: 240 is 15 from 255 and moves, 239 is 16 away and stays, and 135 by 7 stays as
    // well. A tolerance of 0 moves nothing. 60 by 16 shows that 64 is not an anchor.
    const Case cases[] = {{250, 16, 255}, {120, 16, 128}, {195, 7, 192},  {135, 7, 135},  {5, 16, 0},
                          {200, 16, 192}, {100, 0, 100},  {240, 16, 255}, {239, 16, 239}, {60, 16, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CLxCellObj::SnapChannel(c.value, c.tolerance)) << c.value << " by " << c.tolerance;
}

TEST_F(ColorPickerTest, AngleOfOffset_TruncatesClockwiseDegrees)
{
    struct Case {
        int dx;
        int dy;
        int angle;
    };
    // Angles grow clockwise because y points down, so (0, 5) is 90. Straight left is -180, not
    // 180. The fraction is cut off towards zero: (5, -9) is about -60.9 degrees and gives -60,
    // where rounding would give -61. The zero offset has no direction and gives 0.
    const Case cases[] = {{5, 0, 0},      {-5, 0, -180}, {0, 5, 90},   {0, -5, -90}, {5, 5, 45},
                          {-5, -5, -135}, {-5, 5, 135},  {5, -9, -60}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.angle, CLxColorPickerCtrl::AngleOfOffset(c.dx, c.dy)) << c.dx << "," << c.dy;
}

TEST_F(ColorPickerTest, ColorAndHueLumSat_ConvertBothWays)
{
    struct Case {
        COLORREF color;
        double hue;
        // Lightness is (max + min) / 510, so RGB(255, 128, 128) has 383 / 510. Above one half,
        // saturation is (max - min) / (510 - max - min), here 127 / 127 = 1.
        double lum;
        double sat;
        COLORREF back; // the colour of (hue, lum, sat): channels are truncated, not rounded
    };
    // Greys carry no hue or saturation; hue 1 and hue 0 are the same red.
    const Case cases[] = {
        {RGB(255, 0, 0), 0.0, 0.5, 1.0, RGB(255, 0, 0)},
        {RGB(0, 255, 0), 1.0 / 3, 0.5, 1.0, RGB(0, 255, 0)},
        {RGB(0, 0, 255), 2.0 / 3, 0.5, 1.0, RGB(0, 0, 255)},
        {RGB(255, 255, 0), 1.0 / 6, 0.5, 1.0, RGB(254, 255, 0)},
        {RGB(255, 0, 255), 5.0 / 6, 0.5, 1.0, RGB(255, 0, 254)},
        {RGB(0, 0, 0), 0.0, 0.0, 0.0, RGB(0, 0, 0)},
        {RGB(255, 255, 255), 0.0, 1.0, 0.0, RGB(255, 255, 255)},
        {RGB(128, 128, 128), 0.0, 128.0 / 255, 0.0, RGB(128, 128, 128)},
        {RGB(255, 128, 128), 0.0, 383.0 / 510, 1.0, RGB(255, 128, 128)},
    };
    // This picker never gets a window, so the conversions must work on its stored values alone.
    CLxColorPickerCtrl picker;
    for (const Case& c : cases) {
        picker.SetCurrentColor(c.color);
        // Starts outside the range of 0 to 1, so a component that GetHueLumSat leaves unwritten
        // cannot pass for an expected 0.
        double h = -1, l = -1, s = -1;
        picker.GetHueLumSat(h, l, s);
        EXPECT_NEAR(c.hue, h, 1e-6) << std::hex << c.color;
        EXPECT_NEAR(c.lum, l, 1e-6) << std::hex << c.color;
        EXPECT_NEAR(c.sat, s, 1e-6) << std::hex << c.color;
        // Feeds in the table's values and not the ones just read, so an error in one direction
        // cannot cancel an error in the other.
        picker.SetHueLumSat(c.hue, c.lum, c.sat, FALSE);
        EXPECT_EQ(c.back, picker.GetCurrentColor()) << std::hex << c.color;
    }
    picker.SetHueLumSat(1.0, 0.5, 1.0, FALSE);
    EXPECT_EQ(RGB(255, 0, 0), picker.GetCurrentColor());
    // -1 keeps a component: only the lightness changes.
    picker.SetHueLumSat(-1.0, 0.25, -1.0, FALSE);
    // Saturation 1 at lightness 0.25 puts the red channel at 0.5 * 255 = 127.5, which is truncated
    // to 127.
    EXPECT_EQ(RGB(127, 0, 0), picker.GetCurrentColor());
}

TEST_F(ColorPickerTest, MouseHits_PickByKind)
{
    CLxColorPickerCtrl hex, grey, field, bar;
    CreatePicker(hex, CLxColorPickerCtrl::HexPalette, 130, 130, 301);
    CreatePicker(grey, CLxColorPickerCtrl::GreyRow, 250, 40, 302);
    CreatePicker(field, CLxColorPickerCtrl::HueSatField, 200, 100, 303);
    CreatePicker(bar, CLxColorPickerCtrl::LumBar, 40, 110, 304);
    struct ColorCase {
        CLxColorPickerCtrl* picker;
        CPoint point;
        COLORREF color;
        size_t notifications; // after the click
    };
    // The rows run in order on one shared count. (76, 66) is a pixel below its cell's centre and
    // still hits it. (2, 2) lies outside the hexagon, so both the colour and the count of the row
    // before stay.
    const ColorCase colorCases[] = {
        {&hex, {65, 65}, RGB(255, 255, 255), 1},  {&hex, {76, 66}, RGB(255, 233, 233), 2},
        {&hex, {87, 65}, RGB(255, 160, 160), 3},  {&hex, {2, 2}, RGB(255, 160, 160), 3}, // no cell: nothing sent
        {&grey, {223, 20}, RGB(0, 0, 0), 4},      {&grey, {62, 13}, RGB(240, 240, 240), 5},
        {&grey, {26, 20}, RGB(255, 255, 255), 6},
    };
    for (const ColorCase& c : colorCases) {
        Click(*c.picker, c.point.x, c.point.y);
        EXPECT_EQ(c.color, c.picker->GetCurrentColor()) << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.notifications, host.notifications.size()) << c.point.x << "," << c.point.y;
    }
    // The field takes hue from x / width and saturation from 1 - y / height: (50, 25) in 200 by
    // 100 gives 0.25 and 0.75. The bar takes lightness from (105 - y) / 100, so y 55 gives 0.5.
    struct HlsCase {
        CLxColorPickerCtrl* picker;
        CPoint point;
        double hue;
        double lum;
        double sat;
    };
    // The bar is 100 rows high between its insets of 5; points outside the client area are clamped.
    const HlsCase hlsCases[] = {
        {&field, {50, 25}, 0.25, 0.5, 0.75}, {&field, {0, 100}, 0.0, 0.5, 0.0}, {&field, {400, -40}, 1.0, 0.5, 1.0},
        {&bar, {3, 5}, 1.0, 1.0, 1.0},       {&bar, {3, 55}, 1.0, 0.5, 1.0},    {&bar, {3, 105}, 1.0, 0.0, 1.0},
    };
    for (const HlsCase& c : hlsCases) {
        // Gives the bar a known hue and saturation before each click; -1 leaves the lightness
        // alone. The expected hue of 1.0 then shows that a click on the bar neither changes the
        // hue nor folds it back to 0.
        if (c.picker == &bar)
            bar.SetHueLumSat(1.0, -1.0, 1.0, FALSE);
        Click(*c.picker, c.point.x, c.point.y);
        double h = 0, l = 0, s = 0;
        c.picker->GetHueLumSat(h, l, s);
        EXPECT_NEAR(c.hue, h, 1e-9) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(c.lum, l, 1e-9) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(c.sat, s, 1e-9) << c.point.x << "," << c.point.y;
        // The stored colour has to follow the components after a click, so it is compared with the
        // conversion of the values just read.
        EXPECT_EQ(CLxDrawManager::HLStoRGB(h, l, s), c.picker->GetCurrentColor());
    }
    // The sample changes nothing; a press only tells the parent.
    CLxColorPickerCtrl sample;
    CreatePicker(sample, CLxColorPickerCtrl::SplitSample, 50, 40, 305);
    sample.SetCurrentColor(RGB(9, 8, 7));
    // The clicks on the field and the bar were also recorded, so the count is taken afresh here.
    const size_t before = host.notifications.size();
    Click(sample, 10, 10);
    EXPECT_EQ(before + 1, host.notifications.size());
    EXPECT_EQ(RGB(9, 8, 7), sample.GetCurrentColor());
    // The picker must not keep the mouse capture after the release, or later mouse input would
    // still go to it.
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ColorPickerTest, HueSatField_CtrlDragKeepsHueAndShiftDragKeepsSaturation)
{
    CLxColorPickerCtrl field;
    CreatePicker(field, CLxColorPickerCtrl::HueSatField, 200, 100);
    // Sets hue 50 / 200 = 0.25 and saturation 0.5 and starts the drag that the following moves
    // continue.
    field.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    // With Ctrl down only y counts: x 150 would mean hue 0.75, but 0.25 stays, and y 25 raises the
    // saturation to 0.75.
    field.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(150, 25));
    double h = 0, l = 0, s = 0;
    field.GetHueLumSat(h, l, s);
    EXPECT_NEAR(0.25, h, 1e-9);
    EXPECT_NEAR(0.75, s, 1e-9);
    // With Shift down only x counts: the hue becomes 100 / 200 = 0.5, while y 90, which would mean
    // saturation 0.1, is ignored.
    field.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(100, 90));
    field.GetHueLumSat(h, l, s);
    EXPECT_NEAR(0.5, h, 1e-9);
    EXPECT_NEAR(0.75, s, 1e-9);
    field.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 90));
    // Moves without the capture change nothing.
    field.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    // Had the last move still been part of the drag, the hue would now be 10 / 200 = 0.05.
    field.GetHueLumSat(h, l, s);
    EXPECT_NEAR(0.5, h, 1e-9);
}

TEST_F(ColorPickerTest, HueStrip_PicksHueOnlyAndNotifiesDoubleClicks)
{
    CLxColorPickerCtrl strip;
    CreatePicker(strip, CLxColorPickerCtrl::HueStrip, 200, 20, 301);
    strip.SetHueLumSat(0.0, 0.5, 1.0, FALSE);
    // The hue is x / width, 50 / 200 = 0.25. The height of the click plays no part and the
    // saturation set before is kept.
    Click(strip, 50, 3);
    double h = 0, l = 0, s = 0;
    strip.GetHueLumSat(h, l, s);
    EXPECT_NEAR(0.25, h, 1e-9);
    EXPECT_NEAR(1.0, s, 1e-9);
    // The marker sits at the hue's column and halfway down the strip of 20 rows, not at the
    // clicked row 3.
    EXPECT_EQ(CPoint(50, 10), strip.MarkerPoint());
    strip.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    strip.GetHueLumSat(h, l, s);
    EXPECT_NEAR(0.3, h, 1e-9);
    // Up and Down do not move a hue strip.
    strip.SendMessage(WM_KEYDOWN, VK_UP, 0);
    // One notification came from the click and one from the Right key; Up added none.
    EXPECT_EQ(2u, host.notifications.size());
    // A double click on the strip sends the double-click notification.
    strip.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(60, 3));
    EXPECT_EQ(3u, host.notifications.size());
    EXPECT_EQ(static_cast<UINT>(BN_DOUBLECLICKED), host.notifications.back());
}

TEST_F(ColorPickerTest, Keys_StepValuesAndWalkCells)
{
    CLxColorPickerCtrl field, bar, hex, grey;
    CreatePicker(field, CLxColorPickerCtrl::HueSatField, 200, 100, 301);
    CreatePicker(bar, CLxColorPickerCtrl::LumBar, 40, 110, 302);
    CreatePicker(hex, CLxColorPickerCtrl::HexPalette, 130, 130, 303);
    CreatePicker(grey, CLxColorPickerCtrl::GreyRow, 250, 40, 304);
    // A dialog uses the arrow keys to move the focus unless the control asks for them with this
    // answer.
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS), field.SendMessage(WM_GETDLGCODE));

    // Left at hue 0 changes nothing and sends nothing.
    field.SetHueLumSat(0.0, 0.5, 0.5, FALSE);
    // Hue 0 is the end of the range, so the key neither wraps round to 1 nor reports a change.
    field.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(host.notifications.empty());
    struct StepCase {
        CLxColorPickerCtrl* picker;
        UINT key;
        double hue;
        double lum;
        double sat;
    };
    // Each key moves its value by 0.05, and each row starts from where the row before left the
    // same picker, so the order matters. The bar is not set up first: its rows rely on the
    // starting values of a new picker, lightness 0.5 with hue and saturation 0.
    const StepCase steps[] = {
        {&field, VK_RIGHT, 0.05, 0.5, 0.5}, {&field, VK_UP, 0.05, 0.5, 0.55}, {&field, VK_DOWN, 0.05, 0.5, 0.5},
        {&bar, VK_UP, 0.0, 0.55, 0.0},      {&bar, VK_DOWN, 0.0, 0.5, 0.0},
    };
    size_t sent = 0;
    for (const StepCase& c : steps) {
        c.picker->SendMessage(WM_KEYDOWN, c.key, 0);
        double h = 0, l = 0, s = 0;
        c.picker->GetHueLumSat(h, l, s);
        EXPECT_NEAR(c.hue, h, 1e-9) << c.key;
        EXPECT_NEAR(c.lum, l, 1e-9) << c.key;
        EXPECT_NEAR(c.sat, s, 1e-9) << c.key;
        // Each step sends exactly one notification. The count starts at zero because the Left key
        // above sent nothing.
        EXPECT_EQ(++sent, host.notifications.size()) << c.key;
    }

    struct CellKeyCase {
        CLxColorPickerCtrl* picker;
        UINT key;
        COLORREF expected;
    };
    // Puts both pickers on a white cell, the centre of the hexagon and the first cell of the grey
    // row, from which the key walk starts.
    hex.ApplyColor(RGB(255, 255, 255));
    grey.ApplyColor(RGB(255, 255, 255));
    // The rows form a walk, so a wrong step also spoils those after it. Down from the hexagon's
    // centre ends on cell 2, at (71, 74). In the grey row Right goes from cell 0 to 1, Down to
    // cell 2 in the lower row, Up back to 1 and Left to 0.
    const CellKeyCase cellKeys[] =
        {
            {&hex, VK_RIGHT, RGB(255, 233, 233)}, // centre to ring 1's right-hand corner
            {&hex, VK_LEFT, RGB(255, 255, 255)},  // and back
            {&hex, VK_DOWN, RGB(255, 255, 233)},  // down and to the right
            {&grey, VK_RIGHT, RGB(240, 240, 240)}, {&grey, VK_DOWN, RGB(225, 225, 225)},
            {&grey, VK_UP, RGB(240, 240, 240)},    {&grey, VK_LEFT, RGB(255, 255, 255)},
            {&grey, VK_LEFT, RGB(255, 255, 255)}, // the first cell without a standard page: nothing
        };
    for (const CellKeyCase& c : cellKeys) {
        c.picker->SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(c.expected, c.picker->GetCurrentColor()) << c.key;
    }
}

TEST_F(ColorPickerTest, SplitSample_DrawsNewAboveCurrentInsideAFrame)
{
    CLxColorPickerCtrl sample;
    CreatePicker(sample, CLxColorPickerCtrl::SplitSample, 60, 41);
    sample.SetPreviousColor(RGB(0, 0, 200));
    // The colour set as current is the new one and fills the upper half; the previous colour fills
    // the lower half.
    sample.SetCurrentColor(RGB(250, 100, 0));
    // The background is a colour that the sample does not use, so an unpainted pixel is counted as
    // neither half nor frame.
    TestSurface surface(60, 41, RGB(1, 2, 3));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = sample.GetSafeHwnd();
    item.hDC = surface.Dc().GetSafeHdc();
    item.rcItem = {0, 0, 60, 41};
    sample.DrawItem(&item);
    const COLORREF frame = g_globalUiData.darkShadowColor;
    // Inside the frame: the upper 20 rows the new colour, the next 20 the current one, the odd last row the frame.
    EXPECT_EQ(58 * 19, surface.CountColor(CRect(1, 1, 59, 20), RGB(250, 100, 0)));
    // 58 columns lie between the one-pixel frame lines; the rows counted are 20 to 38.
    EXPECT_EQ(58 * 19, surface.CountColor(CRect(1, 20, 59, 39), RGB(0, 0, 200)));
    EXPECT_EQ(0, surface.CountOtherThan(CRect(0, 0, 60, 1), frame));
    EXPECT_EQ(0, surface.CountOtherThan(CRect(0, 40, 60, 41), frame));
    EXPECT_EQ(0, surface.CountOtherThan(CRect(59, 0, 60, 41), frame));
    EXPECT_TRUE(surface.SavePng("split_sample"));

    // Without a palette nothing is drawn at all.
    sample.AssignPalette(nullptr);
    // Wipes the first drawing, so that the check below sees only what the second call paints.
    surface.Fill(RGB(1, 2, 3));
    sample.DrawItem(&item);
    EXPECT_EQ(0, surface.CountOtherThan(CRect(0, 0, 60, 41), RGB(1, 2, 3)));
}

TEST_F(ColorPickerTest, AtEightBitsPerPixel_TheSampleAndTheBarPaintTheirColoursAsGiven)
{
    // A palette of black, white and blue: a palette index read as a colour is nearest to black.
    std::vector<BYTE> memory(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY), 0);
    // LOGPALETTE has room for one entry, so the buffer adds two more to hold three. It is zeroed,
    // which already makes entry 0 black.
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 3;
    logical->palPalEntry[1] = {255, 255, 255, 0};
    logical->palPalEntry[2] = {0, 0, 255, 0};
    CPalette three;
    ASSERT_TRUE(three.CreatePalette(logical));
    // Sets the global colour depth for this test and puts it back when the scope ends, also when
    // an ASSERT returns early. The member initialiser saves the old depth before the constructor
    // body changes it.
    struct EightBits {
        int old = g_globalUiData.bitsPerPixel;
        EightBits() { g_globalUiData.bitsPerPixel = 8; }
        ~EightBits() { g_globalUiData.bitsPerPixel = old; }
    } eightBits;
    struct Case {
        int kind;
        CPoint at;
        COLORREF expected;
    };
    const Case cases[] = {
        {CLxColorPickerCtrl::SplitSample, CPoint(20, 10), RGB(0, 0, 255)}, // the dialog's PALETTEINDEX(2)
        {CLxColorPickerCtrl::SplitSample, CPoint(20, 30), RGB(255, 0, 0)}, // the current colour
        {CLxColorPickerCtrl::LumBar, CPoint(7, 55), RGB(255, 0, 0)},       // pure red halfway down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CLxColorPickerCtrl picker;
        CreatePicker(picker, c.kind, 40, 110, 304);
        // Has to follow CreatePicker, which assigns the fixture's halftone palette.
        picker.AssignPalette(&three);
        if (c.kind == CLxColorPickerCtrl::SplitSample) {
            picker.SetPreviousColor(RGB(255, 0, 0));
            picker.SetCurrentColor(PALETTEINDEX(2));
        } else {
            // A bar 14 wide puts the sampled column 7 inside it, and row 55 is where the lightness
            // is 0.5.
            picker.SetBarWidth(14);
            picker.SetHueLumSat(0.0, 0.5, 1.0, FALSE);
        }
        TestSurface surface(40, 110, RGB(1, 2, 3));
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = picker.GetSafeHwnd();
        item.hDC = surface.Dc().GetSafeHdc();
        // The sample gets a height of 41, not the window's 110, so that row 10 falls in its upper
        // half and row 30 in its lower half.
        item.rcItem = {0, 0, 40, c.kind == CLxColorPickerCtrl::SplitSample ? 41 : 110};
        picker.DrawItem(&item);
        EXPECT_EQ(c.expected, surface.Color(c.at.x, c.at.y)) << std::hex << surface.Color(c.at.x, c.at.y);
        picker.DestroyWindow();
    }
}

TEST_F(ColorPickerTest, LumBarAndField_PaintTheirColoursAndMarkers)
{
    CLxColorPickerCtrl bar, field;
    CreatePicker(bar, CLxColorPickerCtrl::LumBar, 40, 110, 301);
    CreatePicker(field, CLxColorPickerCtrl::HueSatField, 120, 80, 302);
    // A width too large for the control of 40 pixels is cut down to 30 instead of being refused.
    bar.SetBarWidth(1000);
    EXPECT_EQ(30, bar.GetBarWidth());
    bar.SetBarWidth(14);
    bar.SetHueLumSat(0.0, 0.5, 1.0, FALSE);
    TestSurface barSurface(40, 110, RGB(1, 2, 3));
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = bar.GetSafeHwnd();
    item.hDC = barSurface.Dc().GetSafeHdc();
    item.rcItem = {0, 0, 40, 110};
    bar.DrawItem(&item);
    // Top row white, middle row pure red, bottom row black; the marker points at the middle.
    EXPECT_EQ(RGB(255, 255, 255), barSurface.Color(7, 5));
    EXPECT_EQ(RGB(255, 0, 0), barSurface.Color(7, 55));
    EXPECT_EQ(RGB(0, 0, 0), barSurface.Color(7, 105));
    // The marker stands 6 pixels right of the bar, at the row of lightness 0.5: 5 + 50 = 55.
    EXPECT_EQ(CPoint(14 + 6, 55), bar.MarkerPoint());
    EXPECT_EQ(g_globalUiData.btnTextColor, barSurface.Color(bar.MarkerRect().left, 55));

    TestSurface fieldSurface(120, 80, RGB(1, 2, 3));
    // The structure is used again for the field, so window, device context and rectangle all have
    // to be replaced.
    item.hwndItem = field.GetSafeHwnd();
    item.hDC = fieldSurface.Dc().GetSafeHdc();
    item.rcItem = {0, 0, 120, 80};
    field.SetHueLumSat(0.5, 0.5, 0.0, FALSE);
    field.DrawItem(&item);
    // Hue runs left to right, saturation bottom to top, at lightness 0.5.
    EXPECT_EQ(CLxDrawManager::HLStoRGB(30.0 / 120, 0.5, 60.0 / 80), fieldSurface.Color(30, 80 - 60 - 1));
    // The bottom row, 79, has saturation 0, hence the extra 1: saturation 10 / 80 is painted in
    // row 69. Column 90 of 120 is hue 0.75.
    EXPECT_EQ(CLxDrawManager::HLStoRGB(90.0 / 120, 0.5, 10.0 / 80), fieldSurface.Color(90, 80 - 10 - 1));
    EXPECT_TRUE(barSurface.SavePng("lum_bar"));
    EXPECT_TRUE(fieldSurface.SavePng("hue_sat_field"));
}

TEST_F(ColorPickerTest, Accessibility_NamesTheControlAndItsColour)
{
    CLxColorPickerCtrl picker;
    CreatePicker(picker, CLxColorPickerCtrl::HueSatField, 50, 50);
    picker.SetCurrentColor(RGB(1, 2, 3));
    VARIANT self = LongVariant(CHILDID_SELF);
    // Each successful call hands over a new string that the test must free before the variable is
    // used again.
    BSTR text = nullptr;
    ASSERT_EQ(S_OK, picker.get_accValue(self, &text));
    // Two hexadecimal digits per channel, in the order red, green, blue.
    EXPECT_STREQ(L"Hex={01,02,03}", text);
    ::SysFreeString(text);
    ASSERT_EQ(S_OK, picker.get_accName(self, &text));
    // A picker without window text falls back on this fixed name; once it has text, the text is
    // the name.
    EXPECT_STREQ(L"ColorPicker", text);
    ::SysFreeString(text);
    picker.SetWindowText(L"Hue");
    ASSERT_EQ(S_OK, picker.get_accName(self, &text));
    EXPECT_STREQ(L"Hue", text);
    ::SysFreeString(text);
    // The picker has no child elements, so a child number gives S_FALSE. An empty VARIANT holds no
    // number at all and is an invalid argument.
    EXPECT_EQ(S_FALSE, picker.get_accValue(LongVariant(3), &text));
    VARIANT empty = {};
    EXPECT_EQ(E_INVALIDARG, picker.get_accValue(empty, &text));

    // Through the system: the client object of the window answers with the picker's value.
    IAccessible* object = nullptr;
    // The system asks the window for its object by message, so this also covers the picker's
    // answer to that request. The reference obtained is released at the end.
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(picker.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, reinterpret_cast<void**>(&object)));
    ASSERT_EQ(S_OK, object->get_accValue(self, &text));
    EXPECT_STREQ(L"Hex={01,02,03}", text);
    ::SysFreeString(text);
    object->Release();
}
