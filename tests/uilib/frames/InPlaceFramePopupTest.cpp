// The in-place frames learn of the popup menus that open and close for them, as the other library frames do.
#include "FrameFixture.h"

#include "tests/HostWindow.h"
#include "tests/TestSupport.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/PopupMenu.h"

#include <vector>

namespace {

// An in-place frame of the given kind that records the menus it is told of.
template <class Frame>
class MenuRecordingFrame : public Frame {
public:
    BOOL OnPopupMenuShown(CWnd* menu) override
    {
        shown.push_back(menu);
        return Frame::OnPopupMenuShown(menu);
    }
    void OnClosePopupMenu(CWnd* menu) override
    {
        closed.push_back(menu);
        Frame::OnClosePopupMenu(menu);
    }
    std::vector<CWnd*> shown;
    std::vector<CWnd*> closed;
};

template <class Frame>
void ExpectToldOfAMenu(const char* name)
{
    SCOPED_TRACE(name);
    auto* owner = new CLxFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
    MenuRecordingFrame<Frame> inPlace;
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, ID_FILE_NEW, L"&New");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(owner, 200, 150, items));
    EXPECT_TRUE(CLxPopupMenu::ActivatePopupMenu(&inPlace, menu));
    EXPECT_EQ(std::vector<CWnd*>{menu}, inPlace.shown);
    LxFrameServices().ClosePopupMenu(&inPlace, menu);
    EXPECT_EQ(std::vector<CWnd*>{menu}, inPlace.closed);
    menu->SendMessage(WM_CLOSE);
    ::DestroyMenu(items);
    owner->DestroyWindow();
}

// While an in-place frame of the kind is active in a window of no frame kind, a menu that a library frame owns
// opens and closes the ordinary way: the in-place frame is told, the owner frame is not.
template <class Frame>
void ExpectActiveInPlaceFrameToldOfAMenu(const char* name)
{
    SCOPED_TRACE(name);
    lxtest::Restore<CFrameWnd*> holder(g_pTopLevelFrame);
    auto* owner = new MenuRecordingFrame<CLxFrameWnd>;
    ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
    CWnd host;
    ASSERT_TRUE(CreatePopupOwner(host, CRect(480, 80, 780, 280), WS_VISIBLE));
    auto* inPlace = new MenuRecordingFrame<Frame>;
    ASSERT_TRUE(inPlace->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 190), &host));
    inPlace->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(inPlace, g_pTopLevelFrame);
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, ID_FILE_NEW, L"&New");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(owner, 200, 150, items));
    EXPECT_EQ(std::vector<CWnd*>{menu}, inPlace->shown);
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    menu->SendMessage(WM_CLOSE);
    EXPECT_EQ(std::vector<CWnd*>{menu}, inPlace->closed);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_TRUE(owner->shown.empty());
    EXPECT_TRUE(owner->closed.empty());
    ::DestroyMenu(items);
    inPlace->DestroyWindow();
    host.DestroyWindow();
    owner->DestroyWindow();
}

} // namespace

TEST(InPlaceFramePopups, BothInPlaceFrameKindsAreToldOfAMenuOpeningAndClosing)
{
    ExpectToldOfAMenu<CLxOleIPFrameWnd>("in-place frame");
    ExpectToldOfAMenu<CLxOleDocIPFrameWnd>("document in-place frame");
}

TEST(InPlaceFramePopups, AMenuOpenedWhileAnInPlaceFrameIsActiveIsReportedToThatFrame)
{
    ExpectActiveInPlaceFrameToldOfAMenu<CLxOleIPFrameWnd>("in-place frame");
    ExpectActiveInPlaceFrameToldOfAMenu<CLxOleDocIPFrameWnd>("document in-place frame");
}
