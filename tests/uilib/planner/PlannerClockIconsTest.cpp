// The planner's clock icons: one per five minutes of the day, the dial by the hour and the minute hand by the
// minutes, morning dials light with black ticks and hands, afternoon dials dark with light ticks and hands, white
// transparent; all in image lists of the default depth.
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGround = RGB(0, 128, 0);
constexpr COLORREF kMorningDial = RGB(192, 192, 192);
constexpr COLORREF kMorningHand = RGB(0, 0, 0);
constexpr COLORREF kAfternoonDial = RGB(0, 0, 128);
// The hour hand, and the minute hand ORed over the afternoon dial.
constexpr COLORREF kAfternoonHand = RGB(0, 255, 255);

// Clock faces far taller than any caption text.
class CTallClockIcons : public CLxPlannerClockIcons {
    DECLARE_DYNCREATE(CTallClockIcons)
public:
    CSize GetIconSize() override { return CSize(20, 60); }
};
IMPLEMENT_DYNCREATE(CTallClockIcons, CLxPlannerClockIcons)

// The library's clock icons at their bitmaps' size whatever the screen's scale.
class CUnscaledClockIcons : public CLxPlannerClockIcons {
    DECLARE_DYNCREATE(CUnscaledClockIcons)
public:
    CUnscaledClockIcons() { scaleForDpi = FALSE; }
};
IMPLEMENT_DYNCREATE(CUnscaledClockIcons, CLxPlannerClockIcons)

// Bits per pixel of an image list's images.
int ImageListDepth(const CImageList& list)
{
    IMAGEINFO info = {};
    if (!list.GetSafeHandle() || !ImageList_GetImageInfo(list.GetSafeHandle(), 0, &info))
        return 0;
    BITMAP bits = {};
    ::GetObject(info.hbmImage, sizeof(bits), &bits);
    return bits.bmBitsPixel;
}

} // namespace

struct LxPlannerClockIconsTestAccess {
    static const CImageList& Icons(const CLxPlannerClockIcons& icons) { return icons.icons; }
};

TEST(PlannerClockIcons, ControlTakesTheClockIconsClassItIsGiven)
{
    CLxPlannerManagerCtrl planner(nullptr, RUNTIME_CLASS(CTallClockIcons));
    ASSERT_NE(planner.GetClockIcons(), nullptr);
    EXPECT_TRUE(planner.GetClockIcons()->IsKindOf(RUNTIME_CLASS(CTallClockIcons)));
    EXPECT_EQ(planner.GetClockIconHeight(), 60);
    // A class that is no clock icons class gives the library's own.
    planner.SetClockIconsClass(RUNTIME_CLASS(CObject));
    ASSERT_NE(planner.GetClockIcons(), nullptr);
    EXPECT_EQ(planner.GetClockIcons()->GetRuntimeClass(), RUNTIME_CLASS(CLxPlannerClockIcons));
}

TEST(PlannerClockIcons, CaptionsAreNeverLowerThanAClockIcon)
{
    CTestHostFrame host;
    ASSERT_TRUE(host.CreateHost(L"Clocks", CRect(40, 40, 700, 600)));
    for (int type = PlannerViewType::Day; type < PlannerViewType::Count; ++type) {
        CLxPlannerManagerCtrl planner(nullptr, RUNTIME_CLASS(CTallClockIcons));
        ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 520), &host, 100));
        planner.SetType(type);
        ASSERT_NE(planner.GetView(), nullptr);
        planner.AdjustLayout(FALSE);
        EXPECT_GE(planner.GetView()->GetCaptionHeight(), 62) << "view type " << type;
        planner.DestroyWindow();
    }
    host.DestroyWindow();
}

// A view measures and draws clock icons through its control's clock icons; without a control it has none.
TEST(PlannerClockIcons, ViewsMeasureAndDrawThroughTheControlsClockIcons)
{
    CTestHostFrame host;
    ASSERT_TRUE(host.CreateHost(L"Clocks", CRect(40, 40, 700, 600)));
    CLxPlannerManagerCtrl tall(nullptr, RUNTIME_CLASS(CTallClockIcons));
    ASSERT_TRUE(tall.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 520), &host, 100));
    tall.SetType(PlannerViewType::Day);
    ASSERT_NE(tall.GetView(), nullptr);
    EXPECT_EQ(tall.GetView()->GetClockIconSize(), CSize(20, 60));
    CLxPlannerView* idle = tall.GetView(PlannerViewType::Month);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(idle, tall.GetView());
    EXPECT_EQ(idle->GetClockIconSize(), CSize(0, 0));
    TestSurface untouched(40, 40, kGround);
    idle->DrawClockIcon(&untouched.Dc(), CPoint(5, 7), COleDateTime(2024, 1, 10, 15, 30, 0));
    EXPECT_EQ(untouched.CountOtherThan(CRect(0, 0, 40, 40), kGround), 0);
    tall.DestroyWindow();

    CLxPlannerManagerCtrl planner(nullptr, RUNTIME_CLASS(CUnscaledClockIcons));
    ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 520), &host, 101));
    planner.SetType(PlannerViewType::Day);
    CLxPlannerView* view = planner.GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetClockIconSize(), CSize(16, 16));
    // 15:30 with its top-left corner at (5, 7): the dark afternoon dial, the minute hand down.
    TestSurface surface(40, 40, kGround);
    view->DrawClockIcon(&surface.Dc(), CPoint(5, 7), COleDateTime(2024, 1, 10, 15, 30, 0));
    EXPECT_EQ(surface.Color(5 + 8, 7 + 11), kAfternoonHand);
    EXPECT_EQ(surface.Color(5 + 8, 7 + 4), kAfternoonDial);
    EXPECT_EQ(surface.Color(4, 6), kGround);
    EXPECT_EQ(surface.Color(5 + 16, 7 + 8), kGround);
    planner.DestroyWindow();
    host.DestroyWindow();
}

TEST(PlannerClockIcons, OneIconPerFiveMinutesAtTheBitmapSize)
{
    CLxPlannerClockIcons icons;
    ASSERT_TRUE(icons.Initialize());
    EXPECT_EQ(icons.GetIconCount(), 288);
    const int side = g_globalUiData.dpiScalingEnabled ? static_cast<int>(16 * g_globalUiData.dpiScale + 0.5) : 16;
    EXPECT_EQ(icons.GetIconSize(), CSize(side, side));
    CLxPlannerManagerCtrl planner;
    ASSERT_NE(planner.GetClockIcons(), nullptr);
}

TEST(PlannerClockIcons, IconListHasAMaskAndTheDefaultDepth)
{
    CLxPlannerClockIcons icons;
    icons.scaleForDpi = FALSE;
    ASSERT_TRUE(icons.Initialize());
    // A list made with a mask and no depth, holding one image, has this platform's default depth.
    CImageList plain;
    ASSERT_TRUE(plain.Create(16, 16, ILC_MASK, 1, 0));
    const HBITMAP image = CreateFilled24BitDib(16, 16, {{RECT{0, 0, 16, 16}, RGB(0, 0, 128)}});
    ASSERT_EQ(plain.Add(CBitmap::FromHandle(image), RGB(255, 255, 255)), 0);
    ::DeleteObject(image);
    const CImageList& list = LxPlannerClockIconsTestAccess::Icons(icons);
    EXPECT_EQ(ImageListDepth(list), ImageListDepth(plain));
    IMAGEINFO info = {};
    ASSERT_TRUE(ImageList_GetImageInfo(list.GetSafeHandle(), 0, &info));
    EXPECT_NE(info.hbmMask, nullptr);
}

TEST(PlannerClockIcons, HandsPointAtTheTime)
{
    CLxPlannerClockIcons icons;
    icons.scaleForDpi = FALSE;
    struct Row {
        int hour;
        int minute;
        CPoint point; // inside the icon drawn at (0, 0)
        COLORREF expected;
    };
    const Row rows[] = {
        // 3:00: minute hand up, hour hand right, nothing below the centre but the six o'clock tick.
        {3, 0, CPoint(8, 5), kMorningHand},
        {3, 0, CPoint(11, 8), kMorningHand},
        {3, 0, CPoint(8, 12), kMorningDial},
        {3, 0, CPoint(8, 13), kMorningHand},
        {3, 0, CPoint(0, 0), kGround},
        // 9:15 (minutes 15 to 19 share the icon): minute hand right, hour hand left.
        {9, 17, CPoint(12, 8), kMorningHand},
        {9, 17, CPoint(5, 8), kMorningHand},
        {9, 17, CPoint(8, 4), kMorningDial},
        // From minute 25 the dial with the hour hand half way to the next hour.
        {9, 24, CPoint(4, 7), kMorningDial},
        {9, 25, CPoint(4, 7), kMorningHand},
        // 15:30: minute hand down on the dark dial, the hour hand past three.
        {15, 30, CPoint(8, 11), kAfternoonHand},
        {15, 30, CPoint(8, 4), kAfternoonDial},
        // Where the hands cross the hand shows, not the transparent white.
        {15, 30, CPoint(8, 8), kAfternoonHand},
        // 13:47: minute hand left; the half-past dial turns the hour hand to half past one.
        {13, 47, CPoint(4, 8), kAfternoonHand},
        {13, 47, CPoint(12, 8), kAfternoonDial},
        {13, 47, CPoint(10, 5), kAfternoonHand},
        {13, 47, CPoint(15, 15), kGround},
    };
    for (const Row& row : rows) {
        TestSurface surface(16, 16, kGround);
        COleDateTime time(2024, 1, 10, row.hour, row.minute, 0);
        icons.DrawTime(&surface.Dc(), CPoint(0, 0), time);
        EXPECT_EQ(surface.Color(row.point.x, row.point.y), row.expected)
            << row.hour << ":" << row.minute << " at " << row.point.x << "," << row.point.y;
    }
    // An index out of range draws nothing.
    TestSurface surface(16, 16, kGround);
    icons.DrawIcon(&surface.Dc(), CPoint(0, 0), -1, -1);
    icons.DrawIcon(&surface.Dc(), CPoint(0, 0), 24, 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 16, 16), kGround), 0);
}
