// The in-place frames learn of the popup menus that open and close for them, as the other library frames do.
#include "FrameFixture.h"

#include "uilib/foundation/FoundationServices.h"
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

} // namespace

TEST(InPlaceFramePopups, BothInPlaceFrameKindsAreToldOfAMenuOpeningAndClosing)
{
    ExpectToldOfAMenu<CLxOleIPFrameWnd>("in-place frame");
    ExpectToldOfAMenu<CLxOleDocIPFrameWnd>("document in-place frame");
}
