// The bars of the library's in-place frames: a menu bar registers with the in-place frame it sits in, toolbars
// in the frame's user-toolbar range are user-defined, and the frame keeps its torn-off bars.
#include "FrameFixture.h"

#include "tests/HostWindow.h"
#include "tests/TestSupport.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/MenuBar.h"

namespace {

constexpr DWORD kBarTop = 0x2000;
constexpr UINT kInPlaceMenuBarId = 0xE806;
constexpr UINT kInPlaceFrameResource = 0x7A40;
constexpr int kFirstUserBarId = 0xE910;
constexpr int kLastUserBarId = 0xE912;
constexpr UINT kTornOffBarId = 0xE881;

// An in-place frame as a server makes it: a child of the container's window, here a window of no frame kind.
template <class Frame>
struct HostedInPlaceFrame {
    HostedInPlaceFrame()
    {
        if (!CreatePopupOwner(host, CRect(40, 40, 440, 300), WS_VISIBLE))
            return;
        inPlace = new Frame;
        // A frame whose window was made deletes itself with it.
        if (!inPlace->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &host))
            inPlace = nullptr;
    }
    ~HostedInPlaceFrame()
    {
        if (inPlace != nullptr)
            inPlace->DestroyWindow();
        host.DestroyWindow();
    }

    CWnd host;
    Frame* inPlace = nullptr;
};

// The menu bar created on a top-level in-place frame that carries a window menu; whether the frame's
// implementation takes the bar as its menu bar.
template <class Frame>
void ExpectMenuBarOfInPlaceFrame(const char* name, bool registered)
{
    SCOPED_TRACE(name);
    auto* inPlace = new Frame;
    ASSERT_TRUE(inPlace->Create(nullptr, L"In place", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 300)));
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING, ID_FILE_NEW, L"&New");
    ::AppendMenuW(menu, MF_STRING, ID_FILE_OPEN, L"&Open");
    ::SetMenu(inPlace->GetSafeHwnd(), menu);
    CLxFrameImpl& impl = inPlace->GetFrameImpl();
    impl.frameResourceId = kInPlaceFrameResource;
    CLxMenuBar bar;
    EXPECT_TRUE(bar.CreateBar(inPlace, WS_CHILD | WS_VISIBLE | kBarTop, kInPlaceMenuBarId));
    // A frame that takes the bar has it show the menu in the window's place and still owns the menu; any other
    // frame keeps its window menu and the bar shows no titles.
    EXPECT_EQ(registered ? 2 : 0, bar.GetCount());
    EXPECT_EQ(registered ? nullptr : menu, ::GetMenu(inPlace->GetSafeHwnd()));
    EXPECT_EQ(registered ? menu : nullptr, inPlace->m_hMenuDefault);
    EXPECT_EQ(registered ? &bar : nullptr, impl.menuBar);
    EXPECT_EQ(registered ? menu : nullptr, impl.defaultMenu);
    EXPECT_EQ(registered ? kInPlaceFrameResource : 0u, bar.GetDefaultMenuResId());
    inPlace->DestroyWindow();
}

template <class Frame>
void ExpectUserToolBarsOfInPlaceFrame(const char* name)
{
    SCOPED_TRACE(name);
    HostedInPlaceFrame<Frame> hosted;
    ASSERT_NE(nullptr, hosted.inPlace);
    CLxFrameImpl& impl = hosted.inPlace->GetFrameImpl();
    impl.firstUserToolBarId = kFirstUserBarId;
    impl.lastUserToolBarId = kLastUserBarId;
    struct Case {
        int id;
        BOOL userDefined;
    };
    const Case cases[] = {
        {kFirstUserBarId - 1, FALSE},
        {kFirstUserBarId, TRUE},
        {kLastUserBarId, TRUE},
        {kLastUserBarId + 1, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBar(hosted.inPlace, WS_CHILD | WS_VISIBLE | kBarTop, static_cast<UINT>(c.id)));
        ASSERT_EQ(hosted.inPlace, bar.GetTopLevelFrame());
        EXPECT_EQ(c.userDefined, bar.IsUserDefined());
        bar.DestroyWindow();
    }
}

// While an in-place frame is active it is the frame the library takes for every bar's top-level frame: a bar of
// another library frame is user-defined by the in-place frame's range, and by its own frame's once that is over.
template <class Frame>
void ExpectUserToolBarsOfActiveInPlaceFrame(const char* name)
{
    SCOPED_TRACE(name);
    lxtest::Restore<CFrameWnd*> holder(g_pTopLevelFrame);
    auto* owner = new CLxFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
    owner->GetFrameImpl().firstUserToolBarId = kLastUserBarId + 1;
    owner->GetFrameImpl().lastUserToolBarId = kLastUserBarId + 3;
    HostedInPlaceFrame<Frame> hosted;
    ASSERT_NE(nullptr, hosted.inPlace);
    hosted.inPlace->GetFrameImpl().firstUserToolBarId = kFirstUserBarId;
    hosted.inPlace->GetFrameImpl().lastUserToolBarId = kLastUserBarId;
    hosted.inPlace->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(hosted.inPlace, g_pTopLevelFrame);
    struct Case {
        int id;
        BOOL whileActive;
        BOOL afterwards;
    };
    const Case cases[] = {
        {kFirstUserBarId, TRUE, FALSE},
        {kLastUserBarId + 2, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CLxToolBar bar;
        ASSERT_TRUE(bar.CreateBar(owner, WS_CHILD | WS_VISIBLE | kBarTop, static_cast<UINT>(c.id)));
        ASSERT_EQ(owner, bar.GetTopLevelFrame());
        EXPECT_EQ(c.whileActive, bar.IsUserDefined());
        hosted.inPlace->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
        ASSERT_EQ(nullptr, g_pTopLevelFrame);
        EXPECT_EQ(c.afterwards, bar.IsUserDefined());
        hosted.inPlace->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        bar.DestroyWindow();
    }
    owner->DestroyWindow();
}

template <class Frame>
void ExpectTearOffBarsOfInPlaceFrame(const char* name)
{
    SCOPED_TRACE(name);
    HostedInPlaceFrame<Frame> hosted;
    ASSERT_NE(nullptr, hosted.inPlace);
    CLxFrameServices& services = LxFrameServices();
    const CObList& kept = hosted.inPlace->GetFrameImpl().tearOffBars;
    CWnd* found = hosted.inPlace;
    EXPECT_TRUE(services.FindTearOffBar(hosted.inPlace, kTornOffBarId, found));
    EXPECT_EQ(nullptr, found);
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(hosted.inPlace, WS_CHILD | WS_VISIBLE | kBarTop, kTornOffBarId));
    services.AddTearOffBar(hosted.inPlace, &bar);
    EXPECT_EQ(1, kept.GetCount());
    EXPECT_TRUE(services.FindTearOffBar(hosted.inPlace, kTornOffBarId, found));
    EXPECT_EQ(&bar, found);
    services.RemoveTearOffBar(hosted.inPlace, &bar);
    EXPECT_TRUE(kept.IsEmpty());
    EXPECT_TRUE(services.FindTearOffBar(hosted.inPlace, kTornOffBarId, found));
    EXPECT_EQ(nullptr, found);
    bar.DestroyWindow();
}

} // namespace

TEST(InPlaceFrameBars, AMenuBarRegistersWithTheInPlaceFrameItSitsIn)
{
    ExpectMenuBarOfInPlaceFrame<CLxOleIPFrameWnd>("in-place frame: its implementation keeps the bar", true);
    ExpectMenuBarOfInPlaceFrame<CLxOleDocIPFrameWnd>("document in-place frame: the window keeps its menu", false);
}

TEST(InPlaceFrameBars, ToolBarsInTheUserRangeOfAnInPlaceFrameAreUserDefined)
{
    ExpectUserToolBarsOfInPlaceFrame<CLxOleIPFrameWnd>("in-place frame");
    ExpectUserToolBarsOfInPlaceFrame<CLxOleDocIPFrameWnd>("document in-place frame");
}

TEST(InPlaceFrameBars, WhileAnInPlaceFrameIsActiveItsRangeMakesBarsUserDefined)
{
    ExpectUserToolBarsOfActiveInPlaceFrame<CLxOleIPFrameWnd>("in-place frame");
    ExpectUserToolBarsOfActiveInPlaceFrame<CLxOleDocIPFrameWnd>("document in-place frame");
}

TEST(InPlaceFrameBars, InPlaceFramesKeepTheirTornOffBars)
{
    ExpectTearOffBarsOfInPlaceFrame<CLxOleIPFrameWnd>("in-place frame");
    ExpectTearOffBarsOfInPlaceFrame<CLxOleDocIPFrameWnd>("document in-place frame");
}
