// A sub-menu that goes by itself and the menu it opened from: which parents close with it.
#include "MenuBarFixture.h"

#include "tests/InputWait.h"

namespace {

// A popup menu that answers as a ribbon element's menu, a mini toolbar or a parent that asks to close with its
// sub-menu, as the case says.
class KindedMenu : public CLxPopupMenu {
public:
    BOOL ribbonElement = FALSE;
    BOOL floaty = FALSE;
    BOOL notifies = FALSE;
    BOOL BelongsToRibbonElement() const override { return ribbonElement; }
    BOOL IsFloaty() const override { return floaty; }
    BOOL NotifiesParentOnDestroy() const override { return notifies; }
};

HMENU OneItemMenu(UINT id, LPCWSTR text)
{
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, id, text);
    return menu;
}

} // namespace

// A menu that only knows its parent menu (no button, no ribbon element opened it) never takes the parent along.
TEST_F(MenuBarTest, PopupMenu_ARibbonElementsMenuClosesItsParentOnlyWhenAskedOrThePointerIsOutsideAPlainOneNever)
{
    struct Case {
        const char* name;
        BOOL childOfElement;
        BOOL parentFloaty;
        BOOL parentNotifies;
        BOOL pointerOverParent;
        bool parentCloses;
    };
    const Case cases[] = {
        {"element's menu over a mini toolbar, pointer outside", TRUE, TRUE, FALSE, FALSE, false},
        {"element's menu over a mini toolbar that asks", TRUE, TRUE, TRUE, FALSE, false},
        {"element's menu, pointer over the parent", TRUE, FALSE, FALSE, TRUE, false},
        {"element's menu, parent asks, pointer over it", TRUE, FALSE, TRUE, TRUE, true},
        {"element's menu, pointer outside the parent", TRUE, FALSE, FALSE, FALSE, true},
        {"plain sub-menu, pointer over the parent", FALSE, FALSE, FALSE, TRUE, false},
        {"plain sub-menu, pointer outside the parent", FALSE, FALSE, FALSE, FALSE, false},
        {"plain sub-menu, parent asks", FALSE, FALSE, TRUE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = new KindedMenu;
        parent->floaty = c.parentFloaty;
        parent->notifies = c.parentNotifies;
        ASSERT_TRUE(parent->CreatePopup(&frame, 150, 150, OneItemMenu(ID_MB_NEW, L"&New")));
        const HWND parentWnd = parent->GetSafeHwnd();
        auto* child = new KindedMenu;
        child->ribbonElement = c.childOfElement;
        child->SetParentPopupMenu(parent);
        ASSERT_TRUE(child->CreatePopup(&frame, 500, 150, OneItemMenu(ID_MB_OPEN, L"&Open")));
        ASSERT_EQ(parent, child->GetParentPopupMenu());
        PumpMenuMessages(30);
        CRect parentRect;
        ::GetWindowRect(parentWnd, parentRect);
        ASSERT_TRUE(PlacePointerAt(c.pointerOverParent ? parentRect.CenterPoint() : CPoint(40, 500)));
        child->SendMessage(WM_CLOSE);
        PumpMenuMessages(30);
        EXPECT_EQ(c.parentCloses, !::IsWindow(parentWnd));
        if (::IsWindow(parentWnd))
            ::SendMessageW(parentWnd, WM_CLOSE, 0, 0);
        PumpMenuMessages(30);
    }
    ExpectNothingLeftBehind();
}
