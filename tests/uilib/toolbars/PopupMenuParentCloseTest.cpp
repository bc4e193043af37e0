// A sub-menu and the menu it opened from: which parents close with it, what it takes from its parent; the owner of
// a new menu.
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

// A sub-menu takes its parent menu's maximum width for its bar, even when it was given one of its own.
TEST_F(MenuBarTest, PopupMenu_ASubMenuTakesItsParentsMaximumWidth)
{
    struct Case {
        int parentWidth;
        int ownWidth;
        int barWidth;
    };
    const Case cases[] = {{120, 300, 120}, {120, -1, 120}, {-1, 300, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parentWidth << " over " << c.ownWidth);
        auto* parent = new CLxPopupMenu;
        parent->SetMaxWidth(c.parentWidth);
        ASSERT_TRUE(parent->CreatePopup(&frame, 150, 150, OneItemMenu(ID_MB_NEW, L"&New")));
        const HWND parentWnd = parent->GetSafeHwnd();
        auto* child = new CLxPopupMenu;
        child->SetMaxWidth(c.ownWidth);
        child->SetParentPopupMenu(parent);
        ASSERT_TRUE(child->CreatePopup(&frame, 500, 150, OneItemMenu(ID_MB_OPEN, L"&Open")));
        EXPECT_EQ(c.barWidth, child->GetMenuBar()->GetMaxWidth());
        child->SendMessage(WM_CLOSE);
        if (::IsWindow(parentWnd))
            ::SendMessageW(parentWnd, WM_CLOSE, 0, 0);
        PumpMenuMessages(30);
    }
    ExpectNothingLeftBehind();
}

// The owner of a new menu: a top-level window that has an owner hands the menu to that owner, an unowned one keeps
// it, and a child window gives it to its top-level window. (A mini frame keeps it: ToolBarDockLayoutTest.)
TEST_F(MenuBarTest, PopupMenu_AMenuOpenedForAnOwnedTopLevelWindowBelongsToThatWindowsOwner)
{
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, L"STATIC", L"Owned", WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 160), &frame, 0));
    ASSERT_EQ(frame.GetSafeHwnd(), ::GetWindow(owned.GetSafeHwnd(), GW_OWNER));
    CWnd child;
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &frame, 0x7A10));
    struct Case {
        const char* name;
        CWnd* parent;
        HWND owner;
    };
    const Case cases[] = {{"owned top-level window", &owned, frame.GetSafeHwnd()},
                          {"unowned frame", &frame, frame.GetSafeHwnd()},
                          {"child window", &child, frame.GetSafeHwnd()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(c.parent, 150, 150, OneItemMenu(ID_MB_NEW, L"&New"), FALSE, TRUE));
        EXPECT_EQ(c.owner, ::GetWindow(menu->GetSafeHwnd(), GW_OWNER));
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(30);
    }
    child.DestroyWindow();
    owned.DestroyWindow();
    ExpectNothingLeftBehind();
}
