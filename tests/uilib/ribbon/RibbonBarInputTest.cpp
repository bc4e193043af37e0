// The ribbon bar driven by real input: clicks reaching the frame, the launch button, F10 and the arrow keys
// between tabs and elements, minimising and restoring, command updates on idle, saved state and accessibility.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonSlider.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <memory>

namespace {

// The element of a category with that command.
CLxBaseRibbonElement* Element(CLxRibbonCategory* category, UINT id)
{
    // Several callers use the result without a null check, so the id has to be on a panel of the
    // category given.
    return category->FindByID(id);
}

// Filled by RecordPageFocus as pairs of window and child id. It is global because the callback
// takes no context argument, and it outlives a test, so it has to be cleared before use.
std::vector<std::pair<HWND, LONG>> g_pageFocusEvents;

void WINAPI RecordPageFocus(DWORD event, HWND window, LONG object, LONG child)
{
    // Other events and other object ids are dropped, so that a count of the entries is a count of
    // focus changes.
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT)
        g_pageFocusEvents.emplace_back(window, child);
}

} // namespace

// The two elements lie in the first and the last panel of Home, and the vector is compared whole,
// so a lost, doubled or swapped command fails.
TEST_F(RibbonBarTest, ClickOnAnElementSendsItsCommandToTheFrame)
{
    ClickBar(Element(home, kPasteCmd)->rect.CenterPoint());
    ClickBar(Element(home, kFindCmd)->rect.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{kPasteCmd, kFindCmd}), frame->commands);
    // The elements let go of the pointer state once the mouse leaves.
    EXPECT_FALSE(Element(home, kPasteCmd)->IsPressed());
}

// A tab clicked while hot loses its hot look once the pointer moves on and leaves the bar: switching the category
// leaves no tab lit.
TEST_F(RibbonBarTest, AClickedTabLosesItsHotLookWhenThePointerMovesOn)
{
    const CPoint viewTab = TabCentre(view);
    const CPoint homeTab = TabCentre(home);
    // Mouse messages are sent straight to the bar in its client coordinates. SendMessage returns
    // after the handling, so the highlight can be read on the next line without pumping.
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(viewTab.x, viewTab.y));
    EXPECT_TRUE(view->GetTab().IsHighlighted());
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(viewTab.x, viewTab.y));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(viewTab.x, viewTab.y));
    // Handles what the click has posted before the active category is read.
    PumpAppMessages(10);
    ASSERT_EQ(Bar().GetActiveCategory(), view);
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(homeTab.x, homeTab.y));
    EXPECT_TRUE(home->GetTab().IsHighlighted());
    EXPECT_FALSE(view->GetTab().IsHighlighted()) << "the clicked tab stays lit";
    // Sent by hand, since the real pointer need not have been over the bar at all.
    Bar().SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(home->GetTab().IsHighlighted());
    EXPECT_FALSE(view->GetTab().IsHighlighted());
}

// Uses panel 1, Font, the one panel to which SetUp gives a launch command.
TEST_F(RibbonBarTest, LaunchButtonSendsItsCommand)
{
    CLxRibbonPanel* font = home->GetPanel(1);
    const CRect launch = font->GetLaunchButton().rect;
    ASSERT_FALSE(launch.IsRectEmpty());
    CRect inside = font->rect;
    // PtInRect leaves out the right and bottom edges. Growing the panel by one pixel lets the
    // button's corner lie on the panel's own: with both right edges at 200, the test is 200 < 201.
    inside.InflateRect(1, 1);
    EXPECT_TRUE(inside.PtInRect(launch.TopLeft()) && inside.PtInRect(launch.BottomRight()));
    ClickBar(launch.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kFontLaunchCmd}, frame->commands);
}

// Walks one route through the keyboard mode, with each key starting from the focus the previous
// one left: tabs sideways, down into the panels, right across them, Return to run and Escape to
// leave.
TEST_F(RibbonBarTest, F10AndArrowsMoveTheFocusBetweenTabsAndElements)
{
    TypeKey(VK_F10);
    ASSERT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(&home->GetTab(), Bar().GetFocused());
    TypeKey(VK_RIGHT);
    EXPECT_EQ(&view->GetTab(), Bar().GetFocused());
    // Moving the focus to a tab also makes its category the active one; no Return is needed.
    EXPECT_EQ(view, Bar().GetActiveCategory());
    TypeKey(VK_LEFT);
    EXPECT_EQ(&home->GetTab(), Bar().GetFocused());
    TypeKey(VK_DOWN);
    // Down goes from the tab to the first element of the category's first panel, and the tab gives
    // up its own focus mark.
    EXPECT_EQ(Element(home, kPasteCmd), Bar().GetFocused());
    EXPECT_FALSE(home->GetTab().IsFocused());
    TypeKey(VK_RIGHT);
    CLxBaseRibbonElement* next = Bar().GetFocused();
    ASSERT_NE(nullptr, next);
    // Either button is accepted, because which of the two small ones is the right-hand neighbour
    // of Paste depends on how they are laid out.
    EXPECT_TRUE(next == Element(home, kCutCmd) || next == Element(home, kCopyCmd));
    TypeKey(VK_RIGHT);
    TypeKey(VK_RIGHT);
    // Right moves on into the next panel.
    EXPECT_EQ(home->GetPanel(1), Bar().GetFocused()->GetParentPanel());
    TypeKey(VK_RETURN);
    // Asserted, not expected, because the next line reads the first entry.
    ASSERT_EQ(1u, frame->commands.size());
    EXPECT_EQ(Bar().GetFocused() == nullptr ? frame->commands[0] : Bar().GetFocused()->GetID(), frame->commands[0]);
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(nullptr, Bar().GetFocused());
    // Leaving the mode has two halves: no element is marked as focused any more, and the window
    // focus has gone from the bar.
    EXPECT_NE(Bar().GetSafeHwnd(), ::GetFocus());
}

// The same key enters and leaves the mode. The second press has to move the window focus away and
// put keyTipLevel back to -1.
TEST_F(RibbonBarTest, F10AgainLeavesKeyboardMode)
{
    TypeKey(VK_F10);
    ASSERT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    TypeKey(VK_F10);
    EXPECT_NE(Bar().GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(-1, Bar().keyTipLevel);
}

TEST_F(RibbonBarTest, DoubleClickOnTheActiveTabMinimisesAndRestores)
{
    // The height before minimising is kept, so that the restored bar can be compared with it
    // instead of with a fixed number.
    CRect before;
    Bar().GetWindowRect(before);
    // Let the double-click time since the activation pass.
    home->activationTime = -1;
    CPoint tab = TabCentre(home);
    Bar().ClientToScreen(&tab);
    ::SetCursorPos(tab.x, tab.y);
    // The pointer's arrival is handled before the clicks are sent.
    PumpRibbon(30);
    // The four events go out in one SendInput call, so no other input falls between them and the
    // two presses come within the double-click time.
    INPUT clicks[4] = {ScreenMouseInput(MOUSEEVENTF_LEFTDOWN), ScreenMouseInput(MOUSEEVENTF_LEFTUP),
                       ScreenMouseInput(MOUSEEVENTF_LEFTDOWN), ScreenMouseInput(MOUSEEVENTF_LEFTUP)};
    ::SendInput(4, clicks, sizeof(INPUT));
    PumpRibbon(120);
    ASSERT_TRUE(Bar().IsMinimized());
    CRect minimised;
    Bar().GetWindowRect(minimised);
    // A minimised bar keeps its tab row and one more pixel of height, nothing of the panels.
    EXPECT_EQ(Bar().GetTabRowHeight() + 1, minimised.Height());
    EXPECT_LT(minimised.Height(), before.Height());
    // Minimising empties the panels' rectangles, so hit tests and clicks find no panel there.
    EXPECT_TRUE(home->GetPanel(0)->rect.IsRectEmpty());
    // The notification's wParam is 1 for minimising and 0 for restoring, so the full cycle leaves
    // {1, 0}. Comparing the whole vector also catches a doubled notice.
    EXPECT_EQ(std::vector<WPARAM>{1}, frame->minimizeNotices);
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    EXPECT_FALSE(Bar().IsMinimized());
    CRect restored;
    Bar().GetWindowRect(restored);
    EXPECT_EQ(before.Height(), restored.Height());
    EXPECT_FALSE(home->GetPanel(0)->rect.IsRectEmpty());
    EXPECT_EQ((std::vector<WPARAM>{1, 0}), frame->minimizeNotices);
}

namespace {

// Ctrl+F1 with Ctrl still down while F1 is handled: the frame reads the modifiers when the key arrives.
void PressCtrlF1()
{
    INPUT down[2] = {KeyInput(VK_CONTROL, FALSE), KeyInput(VK_F1, FALSE)};
    ::SendInput(2, down, sizeof(INPUT));
    // The presses must be handled before the releases below are sent; otherwise Ctrl could read as
    // up by the time F1 is processed.
    PumpUntilInputHandled();
    PumpAppMessages(30);
    // F1 comes up first, so Ctrl is held for the whole of its press. Both are released here, which
    // keeps a stuck Ctrl out of later tests.
    INPUT up[2] = {KeyInput(VK_F1, TRUE), KeyInput(VK_CONTROL, TRUE)};
    ::SendInput(2, up, sizeof(INPUT));
    PumpUntilInputHandled();
    PumpAppMessages(30);
}

} // namespace

// The same shortcut minimises, restores and, on a locked bar, does nothing. The notices stay at
// {1, 0} after the third press, so a refused toggle is not announced either.
TEST_F(RibbonBarTest, CtrlF1MinimisesAndRestoresTheBar)
{
    CRect before;
    Bar().GetWindowRect(before);
    PressCtrlF1();
    ASSERT_TRUE(Bar().IsMinimized());
    EXPECT_TRUE(home->GetPanel(0)->rect.IsRectEmpty());
    PressCtrlF1();
    EXPECT_FALSE(Bar().IsMinimized());
    CRect restored;
    Bar().GetWindowRect(restored);
    EXPECT_EQ(before.Height(), restored.Height());
    EXPECT_EQ((std::vector<WPARAM>{1, 0}), frame->minimizeNotices);
    // A locked bar refuses.
    Bar().isLocked = TRUE;
    PressCtrlF1();
    Bar().isLocked = FALSE;
    EXPECT_FALSE(Bar().IsMinimized());
    EXPECT_EQ((std::vector<WPARAM>{1, 0}), frame->minimizeNotices);
}

// The frame's OnCmdMsg answers the update from disabledCommand and checkedCommand, so setting
// these two fields is enough to steer the elements' states.
TEST_F(RibbonBarTest, IdleUpdateEnablesAndChecksElements)
{
    frame->disabledCommand = kCutCmd;
    frame->checkedCommand = kBoldCmd;
    // Sends the update directly instead of waiting for the message loop to go idle, so the states
    // are current when the call returns.
    Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(Element(home, kCutCmd)->IsDisabled());
    EXPECT_EQ(1, Element(home, kBoldCmd)->IsChecked());
    // An element named by neither field guards against an update that disables everything.
    EXPECT_FALSE(Element(home, kPasteCmd)->IsDisabled());
    // A click on a disabled element must stay without effect, so the frame's record remains empty.
    ClickBar(Element(home, kCutCmd)->rect.CenterPoint());
    EXPECT_TRUE(frame->commands.empty());
    frame->disabledCommand = 0;
    frame->checkedCommand = 0;
    // The elements keep their states until another update, so clearing the frame's fields alone
    // would change nothing.
    Bar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(Element(home, kCutCmd)->IsDisabled());
    EXPECT_EQ(0, Element(home, kBoldCmd)->IsChecked());
}

// Drives the command object by hand, without the frame. The second text differs from the first in
// case alone, so a comparison that ignores case would leave the old text and fail.
TEST_F(RibbonBarTest, CommandUIChangesTheTextOnlyWhenItDiffers)
{
    CLxRibbonCmdUI cmdUI;
    cmdUI.element = Element(home, kPasteCmd);
    cmdUI.m_pOther = &Bar();
    cmdUI.SetText(L"Paste");
    EXPECT_EQ(CString(L"Paste"), cmdUI.element->GetText());
    cmdUI.SetText(L"PASTE");
    EXPECT_EQ(CString(L"PASTE"), cmdUI.element->GetText());
    // A radio mark is a kind of check: the element carries the radio flag and also counts as
    // checked.
    cmdUI.SetRadio(TRUE);
    EXPECT_TRUE(cmdUI.element->radio);
    EXPECT_EQ(1, cmdUI.element->IsChecked());
}

// A large button whose text an update changes is measured again: its line break and its width are the new text's.
TEST_F(RibbonBarTest, ANewTextFromTheCommandUIIsMeasuredBeforeTheButtonIsDrawnAgain)
{
    auto* paste = DYNAMIC_DOWNCAST(CLxRibbonButton, Element(home, kPasteCmd));
    ASSERT_NE(nullptr, paste);
    ASSERT_FALSE(paste->rect.IsRectEmpty());
    // -1 stands for a text on one line. The starting state is asserted so that the 5 below can
    // only come from the new text.
    ASSERT_EQ(-1, paste->GetWrapPosition());
    CLxRibbonCmdUI cmdUI;
    cmdUI.element = paste;
    cmdUI.m_pOther = &Bar();
    cmdUI.SetText(L"Paste Specially");
    // The wrap position is the index of the space in "Paste Specially": the letters of Paste take
    // 0 to 4, the space is 5.
    EXPECT_EQ(5, paste->GetWrapPosition());
    CClientDC dc(&Bar());
    // Measured in the bar's own font, since the default font of the device context would give
    // another width. The old font goes back in before the context is released.
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    const int widerLine = dc.GetTextExtent(L"Specially").cx;
    dc.SelectObject(old);
    // After the break the longer line, "Specially", sets the least width the button can have.
    EXPECT_GE(paste->rect.Width(), widerLine);
    // Back to one word: one line again.
    cmdUI.SetText(L"Paste");
    EXPECT_EQ(-1, paste->GetWrapPosition());
}

TEST_F(RibbonBarTest, StateIsSavedUnderTheRibbonSection)
{
    CString profile;
    // The process id keeps runs at the same time from sharing a key. The trailing backslash is
    // needed, because the section name is appended directly to the profile below.
    profile.Format(L"SOFTWARE\\LxRibbonBarTest-%lu\\", ::GetCurrentProcessId());
    // Both settings are moved away from what SetUp leaves, so that loading has something to show.
    Bar().SetActiveCategory(view);
    Bar().ToggleMinimizeState();
    ASSERT_TRUE(Bar().SaveState(profile));
    HKEY key = nullptr;
    CString ribbonKey;
    ribbonKey.Format(L"%sDIRURibbons\\DIRURibbonBar-%d", static_cast<LPCTSTR>(profile), Bar().GetDlgCtrlID());
    // The key is opened only to prove that the state went to this path; its values are checked
    // through LoadState.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, ribbonKey, 0, KEY_READ, &key));
    ::RegCloseKey(key);
    // Both settings are turned back before loading. Without that the checks below would pass even
    // if LoadState did nothing.
    Bar().ToggleMinimizeState();
    Bar().SetActiveCategory(home);
    ASSERT_TRUE(Bar().LoadState(profile));
    EXPECT_EQ(view, Bar().GetActiveCategory());
    EXPECT_TRUE(Bar().IsMinimized());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, profile);
}

TEST_F(RibbonBarTest, CategoryAndTabAnswerAccessibilityClients)
{
    long count = 0;
    ASSERT_EQ(S_OK, home->get_accChildCount(&count));
    // The four children match the four panels of Home: Clipboard, Font, Paragraph and Editing.
    EXPECT_EQ(4, count);
    AccessibilityData data;
    ASSERT_TRUE(home->GetTab().SetAccData(&Bar(), data));
    EXPECT_EQ(CString(L"Home"), data.name);
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, data.role);
    EXPECT_EQ(CString(L"Switch"), data.defaultAction);
    // The shortcut comes from the category's text: the letter after & in "&Home", and the part
    // after the line break in "View\nW" below. Neither marker shows up in the name.
    EXPECT_EQ(CString(L"Alt, H"), data.keyboardShortcut);
    EXPECT_NE(0, data.state & STATE_SYSTEM_SELECTED);
    // The same data object is filled again, so the selected bit left by the Home tab has to be
    // overwritten.
    ASSERT_TRUE(view->GetTab().SetAccData(&Bar(), data));
    EXPECT_EQ(CString(L"Alt, W"), data.keyboardShortcut);
    EXPECT_EQ(0, data.state & STATE_SYSTEM_SELECTED);
    ASSERT_TRUE(home->SetAccData(&Bar(), data));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.role);
    EXPECT_EQ(CString(L"Group"), data.value);
}

// Follows a click from the narrow bar to the command: the collapsed panel's button opens a popup,
// the popup holds its own copy of the panel, and a click on an element in the copy reaches the
// frame and closes the popup.
TEST_F(RibbonBarTest, CollapsedPanelOpensInAPopupWhereAnElementCanBeClicked)
{
    SetBarWidth(200);
    CLxRibbonPanel* clipboard = home->GetPanel(0);
    ASSERT_TRUE(clipboard->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = clipboard->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(button.IsDroppedDown());
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    // The copy has rectangles of its own, in the client coordinates of the popup's bar. Clicks in
    // the popup have to use these, not those of the panel in the ribbon.
    CLxRibbonPanel* copy = menuBar.GetPanel();
    ASSERT_EQ(clipboard->GetCount(), copy->GetCount());
    // The original panel stays collapsed in the ribbon; its copy must show the elements
    // themselves.
    EXPECT_FALSE(copy->IsCollapsed());
    CRect client;
    menuBar.GetClientRect(client);
    for (int i = 0; i < copy->GetCount(); ++i) {
        const CRect place = copy->GetElement(i)->rect;
        EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right && place.bottom <= client.bottom)
            << i;
    }
    // The popup lies below the button.
    CRect popup;
    menu->GetWindowRect(popup);
    CRect screenButton = button.rect;
    Bar().ClientToScreen(screenButton);
    // The popup may overlap the button by one pixel, which lets the two borders fall together.
    EXPECT_GE(popup.top, screenButton.bottom - 1);
    // Element 1 is Cut, because SetUp adds Paste, Cut and Copy in that order. The popup's bar does
    // the conversion, as the rectangle belongs to it.
    CPoint cut = copy->GetElement(1)->rect.CenterPoint();
    menuBar.ClientToScreen(&cut);
    ClickScreenPoint(cut);
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kCutCmd}, frame->commands);
    // The popup is destroyed with the command, so menu, menuBar and copy must not be used from
    // here on.
    EXPECT_EQ(nullptr, button.popupMenu);
    EXPECT_FALSE(button.IsDroppedDown());
}

// A button with a menu handle shown in a collapsed panel's popup opens its menu below itself, not where the same
// rectangle would lie in the ribbon bar.
TEST_F(RibbonBarTest, AMenuButtonInAPopupOpensItsMenuBelowItself)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, kOutlineCmd, L"Outline");
    auto* cut = DYNAMIC_DOWNCAST(CLxRibbonButton, home->GetPanel(0)->GetElement(1));
    ASSERT_NE(nullptr, cut);
    // The menu is set on the ribbon's own button before the popup opens, so that the copy made for
    // the popup has it too.
    cut->SetMenu(handle, FALSE);
    SetBarWidth(200);
    CLxRibbonPanel* clipboard = home->GetPanel(0);
    ASSERT_TRUE(clipboard->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = clipboard->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* copy = menuBar.GetPanel()->GetElement(1);
    // Kept in screen coordinates, because it serves both for the click and for the comparison with
    // the opened menu's window.
    CRect place = copy->rect;
    menuBar.ClientToScreen(place);
    ClickScreenPoint(place.CenterPoint());
    PumpRibbon(60);
    ASSERT_NE(nullptr, copy->popupMenu) << "the button opened no menu";
    CRect opened;
    copy->popupMenu->GetWindowRect(opened);
    // The few pixels of tolerance leave room for borders; a position worked out from the ribbon
    // bar instead of the popup would be off by far more.
    EXPECT_NEAR(place.left, opened.left, 4) << "menu at " << opened.left << "," << opened.top;
    EXPECT_NEAR(place.bottom, opened.top, 4) << "button at " << place.left << "," << place.bottom;
    // Two popups are open, the button's menu on top of the panel's, so Escape is typed twice.
    TypeKey(VK_ESCAPE);
    PumpRibbon(30);
    TypeKey(VK_ESCAPE);
    PumpRibbon(30);
    // The button lets go of the handle before it is destroyed, so that it never holds a dead menu.
    cut->SetMenu(nullptr, FALSE);
    ::DestroyMenu(handle);
}

// A command chosen from the menu of a button shown in a collapsed panel's popup reaches the frame and closes the
// panel's popup as well.
TEST_F(RibbonBarTest, ACommandFromTheMenuOfAButtonInAPopupClosesThePopupToo)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, kOutlineCmd, L"Outline");
    auto* cut = DYNAMIC_DOWNCAST(CLxRibbonButton, home->GetPanel(0)->GetElement(1));
    ASSERT_NE(nullptr, cut);
    cut->SetMenu(handle, FALSE);
    SetBarWidth(200);
    CLxRibbonPanel* clipboard = home->GetPanel(0);
    ASSERT_TRUE(clipboard->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = clipboard->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* copy = menuBar.GetPanel()->GetElement(1);
    CRect place = copy->rect;
    menuBar.ClientToScreen(place);
    ClickScreenPoint(place.CenterPoint());
    PumpRibbon(60);
    ASSERT_NE(nullptr, copy->popupMenu) << "the button opened no menu";
    // With a single entry, one Down is certain to select Outline before Return runs it.
    ASSERT_EQ(1, copy->popupMenu->GetMenuBar()->GetCount());
    TypeKey(VK_DOWN);
    TypeKey(VK_RETURN);
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kOutlineCmd}, frame->commands);
    // Waits for the popup instead of checking once, since it may close only after further messages
    // have been handled.
    EXPECT_TRUE(PumpAppMessagesUntil([&button] { return button.popupMenu == nullptr; }))
        << "the panel's popup stayed open";
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // Cleans up when the check above has failed, so that no popup is left with a button whose menu
    // is about to be destroyed.
    if (button.popupMenu != nullptr)
        button.ClosePopupMenu();
    PumpRibbon(30);
    cut->SetMenu(nullptr, FALSE);
    ::DestroyMenu(handle);
}

// On a minimised bar a click on a tab activates the category and shows a copy of its page in a
// popup that hangs on the tab. Running a command closes the popup but leaves the bar minimised.
TEST_F(RibbonBarTest, MinimisedBarOpensTheCategoryPageInAPopup)
{
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ASSERT_TRUE(Bar().IsMinimized());
    ClickBar(TabCentre(view));
    EXPECT_EQ(view, Bar().GetActiveCategory());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonCategory* page = menu->GetPanelMenuBar().GetCategory();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(view->GetPanelCount(), page->GetPanelCount());
    CRect popup;
    menu->GetWindowRect(popup);
    CRect bar;
    Bar().GetWindowRect(bar);
    EXPECT_GE(popup.top, bar.bottom - 1);
    CLxBaseRibbonElement* zoom = page->FindByID(kZoomCmd);
    ASSERT_NE(nullptr, zoom);
    // An empty rectangle would put the click at the popup's corner and hide the real reason for
    // the failure.
    ASSERT_FALSE(zoom->rect.IsRectEmpty());
    CPoint point = zoom->rect.CenterPoint();
    menu->GetPanelMenuBar().ClientToScreen(&point);
    ClickScreenPoint(point);
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kZoomCmd}, frame->commands);
    EXPECT_EQ(nullptr, view->GetTab().popupMenu);
    EXPECT_TRUE(Bar().IsMinimized());
}

// Keyboard moves inside a minimised bar's page tell accessibility clients which element took the focus.
TEST_F(RibbonBarTest, KeyboardFocusInAMinimisedBarsPageIsAnnounced)
{
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ASSERT_TRUE(Bar().IsMinimized());
    ClickBar(TabCentre(view));
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonCategory* page = menu->GetPanelMenuBar().GetCategory();
    ASSERT_NE(nullptr, page);
    // Both globals are shared by the whole process, so their values are kept and put back right
    // after the key.
    const BOOL savedEnabled = g_globalUiData.accessibilityEnabled;
    const auto savedNotify = g_globalUiData.boundEntryPoints.notifyWinEvent;
    g_globalUiData.accessibilityEnabled = TRUE;
    g_globalUiData.boundEntryPoints.notifyWinEvent = RecordPageFocus;
    // Cleared after the popup has opened, so that only the key's own event is counted.
    g_pageFocusEvents.clear();
    // The key is given to the page directly, not typed, so the events can only come from the
    // page's own handling.
    const BOOL moved = page->OnKey(VK_TAB);
    CLxBaseRibbonElement* focused = page->GetFocused();
    // Restored before the first assertion: a fatal one returns at once and would leave the
    // recorder in place for later tests.
    g_globalUiData.accessibilityEnabled = savedEnabled;
    g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    EXPECT_TRUE(moved);
    ASSERT_NE(nullptr, focused);
    CLxRibbonElementArray elements;
    Bar().addingKeyTips = TRUE;
    page->GetVisibleElements(elements);
    Bar().addingKeyTips = FALSE;
    LONG position = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        // Child ids count from 1, as 0 stands for the window itself: the element at index 0 is
        // announced as 1. A position still at 0 means that the focused element is not in the list.
        if (elements[i] == focused)
            position = static_cast<LONG>(i + 1);
    }
    ASSERT_GT(position, 0);
    ASSERT_EQ(1u, g_pageFocusEvents.size());
    // The event must name the popup's bar, where the page is shown, not the ribbon bar behind it.
    EXPECT_EQ(menu->GetPanelMenuBar().GetSafeHwnd(), g_pageFocusEvents[0].first);
    EXPECT_EQ(position, g_pageFocusEvents[0].second);
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(20);
}

// With a row above the tabs, the page opens below the tab row, not over it; it shows the states the command update
// gives now, though they changed while the bar was minimised.
TEST_F(RibbonBarTest, MinimisedBarsPageOpensBelowTheTabsWithTheCurrentStates)
{
    CArray<UINT, UINT> quickAccess;
    quickAccess.Add(kPasteCmd);
    Bar().SetQuickAccessCommands(quickAccess);
    // The new row changes the bar's height, so the frame has to lay out again before the bar is
    // minimised.
    frame->RecalcLayout();
    PumpRibbon(30);
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ASSERT_TRUE(Bar().IsMinimized());
    // Without the extra row the tabs would start at 0, and a page opened below the tabs could not
    // be told from one opened at a wrong offset.
    ASSERT_GT(Bar().GetTabRowRect().top, 0) << "no row above the tabs";
    // Set after minimising and without sending an update, so the page can have the checked state
    // only if opening it asks the frame.
    frame->checkedCommand = kRulerCmd;
    ClickBar(TabCentre(view));
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
    ASSERT_NE(nullptr, menu);
    CRect popup;
    menu->GetWindowRect(popup);
    CRect row = Bar().GetTabRowRect();
    Bar().ClientToScreen(row);
    EXPECT_GE(popup.top, row.bottom) << "the page covers the tabs";
    CLxRibbonCategory* page = menu->GetPanelMenuBar().GetCategory();
    ASSERT_NE(nullptr, page);
    struct Case {
        UINT id;
        int checked;
    };
    // Ruler has to be checked and Gridlines not, so a page that checks everything fails as well as
    // one that checks nothing.
    for (const Case& c : {Case{kRulerCmd, 1}, Case{kGridCmd, 0}}) {
        CLxBaseRibbonElement* element = page->FindByID(c.id);
        ASSERT_NE(nullptr, element) << c.id;
        EXPECT_EQ(c.checked, element->IsChecked()) << c.id;
    }
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(20);
}

// The focus is put on the bar while the page is still open, the state in which closing the page
// could leave the keyboard with the bar. Escape then has to close the page and send the focus to
// the frame.
TEST_F(RibbonBarTest, EscapeOutOfAMinimisedBarsPageGivesTheKeyboardBackToTheFrame)
{
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ASSERT_TRUE(Bar().IsMinimized());
    ClickBar(TabCentre(view));
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
    ASSERT_NE(nullptr, menu);
    ASSERT_NE(nullptr, menu->GetPanelMenuBar().GetCategory());
    Bar().SetFocus();
    PumpRibbon(20);
    ASSERT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    // Taking the focus must not have closed the page by itself, or the Escape below would test
    // nothing.
    ASSERT_NE(nullptr, view->GetTab().popupMenu);
    // Sent to the popup, since a typed key would go to whichever window has the focus.
    menu->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    PumpRibbon(40);
    EXPECT_EQ(nullptr, view->GetTab().popupMenu);
    // The frame has it, or the window the frame hands it to; not the bar.
    const HWND focus = ::GetFocus();
    EXPECT_NE(Bar().GetSafeHwnd(), focus);
    EXPECT_TRUE(focus == frame->GetSafeHwnd() || ::IsChild(frame->GetSafeHwnd(), focus));
}

namespace {

// The tooltip's own window procedure, kept while CountTipPops stands in for it. It must be set
// before a message can reach the replacement.
WNDPROC g_tipProc = nullptr;
int g_tipPops = 0;

LRESULT CALLBACK CountTipPops(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TTM_POP)
        g_tipPops++;
    // Passes everything on, the counted pops included, so the tooltip behaves as usual.
    return ::CallWindowProcW(g_tipProc, window, message, wParam, lParam);
}

} // namespace

// On a minimised bar the tab's own press only activates its category; the bar opens the page's popup.
TEST_F(RibbonBarTest, MinimisedBarsTabPressActivatesAndTheBarOpensThePage)
{
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ASSERT_TRUE(Bar().IsMinimized());
    // Calls the tab's handler directly and so leaves out the bar's part; that no popup appears
    // shows which of the two opens it.
    view->GetTab().OnLButtonDown(TabCentre(view));
    EXPECT_EQ(view, Bar().GetActiveCategory());
    EXPECT_EQ(nullptr, view->GetTab().popupMenu) << "the tab opened a popup itself";
    ClickBar(TabCentre(home));
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, home->GetTab().popupMenu);
    ASSERT_NE(nullptr, menu);
    // A scroll button of the page in the popup that takes the pointer pops the popup's tooltip.
    CLxRibbonCategory* page = menu->GetPanelMenuBar().GetCategory();
    ASSERT_NE(nullptr, page);
    // The page is linked to the bar of its popup, and the tooltip taken next is that bar's, not
    // the ribbon's.
    ASSERT_EQ(&menu->GetPanelMenuBar(), page->popupMenuBar);
    CToolTipCtrl* tip = menu->GetPanelMenuBar().GetToolTip();
    ASSERT_TRUE(tip != nullptr && tip->GetSafeHwnd() != nullptr);
    g_tipPops = 0;
    // The counter must be zero before the replacement goes in, as it counts from the first message
    // on.
    g_tipProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tip->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountTipPops)));
    // Gives the scroll button an area of its own, 12 by 40, so that the test doesn't depend on the
    // page being too wide. The point (6, 20) is its centre.
    page->GetScrollRight().rect = CRect(0, 0, 12, 40);
    page->OnMouseMove(CPoint(6, 20));
    ::SetWindowLongPtrW(tip->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tipProc));
    // Takes the made-up area and highlight away again, so that closing the popup meets the page as
    // it was laid out.
    page->GetScrollRight().rect.SetRectEmpty();
    page->GetScrollRight().highlighted = FALSE;
    EXPECT_EQ(1, g_tipPops);
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(20);
}

// A cancelled press leaves no quick access button drawn pressed.
TEST_F(RibbonBarTest, CancelModeReleasesThePressedBarElement)
{
    CArray<UINT, UINT> quickAccess;
    quickAccess.Add(kPasteCmd);
    Bar().SetQuickAccessCommands(quickAccess);
    frame->RecalcLayout();
    PumpRibbon(30);
    CLxBaseRibbonElement* paste = Bar().GetQuickAccessToolbar().GetElement(0);
    ASSERT_NE(nullptr, paste);
    ASSERT_FALSE(paste->rect.IsRectEmpty());
    const CPoint at = paste->rect.CenterPoint();
    // A press without a release, which leaves the button pressed until something ends it.
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ASSERT_TRUE(paste->pressed);
    Bar().SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(paste->pressed) << "still drawn pressed";
    EXPECT_FALSE(paste->highlighted);
    // The mouse capture has to be gone too, or the bar would go on receiving the pointer's
    // messages after the cancel.
    EXPECT_NE(Bar().GetSafeHwnd(), ::GetCapture());
    EXPECT_TRUE(frame->commands.empty());
}

// A press dragged from one quick access button to another and let go there leaves the one under the pointer lit,
// not the one pressed, before the pointer moves again.
TEST_F(RibbonBarTest, AfterAReleaseTheElementUnderThePointerIsHot)
{
    CArray<UINT, UINT> quickAccess;
    quickAccess.Add(kPasteCmd);
    quickAccess.Add(kCutCmd);
    Bar().SetQuickAccessCommands(quickAccess);
    frame->RecalcLayout();
    PumpRibbon(30);
    CLxBaseRibbonElement* paste = Bar().GetQuickAccessToolbar().GetElement(0);
    CLxBaseRibbonElement* cut = Bar().GetQuickAccessToolbar().GetElement(1);
    ASSERT_NE(nullptr, paste);
    ASSERT_NE(nullptr, cut);
    ASSERT_FALSE(paste->rect.IsRectEmpty());
    ASSERT_FALSE(cut->rect.IsRectEmpty());
    const CPoint from = paste->rect.CenterPoint();
    const CPoint to = cut->rect.CenterPoint();
    CPoint screen = to;
    Bar().ClientToScreen(&screen);
    // The real pointer is placed over the second button, so that asking for the cursor's position
    // at the release gives the same answer as the message's coordinates.
    ASSERT_TRUE(PlacePointerAt(screen));
    // The messages are sent one after another, with no pumping, as a drag would bring them.
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    ASSERT_TRUE(paste->highlighted);
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // MK_LBUTTON marks the move as a drag; without it the bar would see a move with no button
    // held.
    Bar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_FALSE(paste->pressed);
    EXPECT_FALSE(paste->highlighted) << "the pressed button stays lit";
    EXPECT_TRUE(cut->highlighted) << "the button under the pointer is not lit";
    // Pressing one button and letting go over another runs neither command.
    EXPECT_TRUE(frame->commands.empty());
}

namespace {

// A split button beside the tabs whose menu holds one command, laid out and painted so that its parts are known.
CLxRibbonButton* AddSplitBesideTheTabs(CLxRibbonBar& bar, HMENU menu)
{
    ::AppendMenuW(menu, MF_STRING, kZoomCmd, L"Zoom");
    auto* split = new CLxRibbonButton(kGridCmd, L"Grid\nG");
    // TRUE makes it a split button, with a command part and a menu part of their own; the tests
    // read these through GetCommandRect and GetMenuRect.
    split->SetMenu(menu, TRUE);
    bar.AddToTabs(split);
    // The parts have no places until the bar is laid out. The redraw is immediate, so the caller
    // can read the rectangles as soon as this returns.
    bar.RecalcLayout();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpRibbon(30);
    return split;
}

} // namespace

// A split button beside the tabs lights the part under the pointer at every move; pressed and dragged off it goes
// dark, and only the pressed button lights again while the left button is held. A press whose button came up away
// from the bar is over at the first move back.
TEST_F(RibbonBarTest, ASplitButtonBesideTheTabsLightsThePartUnderThePointer)
{
    HMENU menu = ::CreatePopupMenu();
    CLxRibbonButton* split = AddSplitBesideTheTabs(Bar(), menu);
    ASSERT_FALSE(split->GetMenuRect().IsRectEmpty());
    ASSERT_FALSE(split->GetCommandRect().IsRectEmpty());
    const CPoint menuPart = split->GetMenuRect().CenterPoint();
    const CPoint commandPart = split->GetCommandRect().CenterPoint();
    const CPoint tab = TabCentre(view);
    CPoint screen = commandPart;
    Bar().ClientToScreen(&screen);
    ASSERT_TRUE(PlacePointerAt(screen)); // where the release finds the pointer
    // The steps form one sequence: each starts from the state the one before it left, so
    // reordering or removing a step changes what the later ones should see. The four flags are the
    // state expected after the step; pressed can stay TRUE while lit is FALSE, as in a press
    // dragged off the button.
    const struct {
        const char* name;
        UINT message;
        CPoint point;
        WPARAM keys;
        BOOL lit;
        BOOL menuLit;
        BOOL commandLit;
        BOOL pressed;
    } steps[] = {
        {"onto the menu part", WM_MOUSEMOVE, menuPart, 0, TRUE, TRUE, FALSE, FALSE},
        {"on within the menu part", WM_MOUSEMOVE, menuPart + CPoint(1, 0), 0, TRUE, TRUE, FALSE, FALSE},
        {"over to the command part", WM_MOUSEMOVE, commandPart, 0, TRUE, FALSE, TRUE, FALSE},
        {"pressed on the command part", WM_LBUTTONDOWN, commandPart, MK_LBUTTON, TRUE, FALSE, TRUE, TRUE},
        {"dragged off to a tab", WM_MOUSEMOVE, tab, MK_LBUTTON, FALSE, FALSE, FALSE, TRUE},
        {"dragged back to the menu part", WM_MOUSEMOVE, menuPart, MK_LBUTTON, TRUE, TRUE, FALSE, TRUE},
        {"dragged to the command part", WM_MOUSEMOVE, commandPart, MK_LBUTTON, TRUE, FALSE, TRUE, TRUE},
        {"released there: the command", WM_LBUTTONUP, commandPart, 0, TRUE, FALSE, TRUE, FALSE},
        {"off to a tab", WM_MOUSEMOVE, tab, 0, FALSE, FALSE, FALSE, FALSE},
        {"back with the left button held from elsewhere", WM_MOUSEMOVE, commandPart, MK_LBUTTON, FALSE, FALSE, FALSE,
         FALSE},
        {"pressed again", WM_LBUTTONDOWN, commandPart, MK_LBUTTON, FALSE, FALSE, FALSE, TRUE},
        {"the pointer leaves", WM_MOUSELEAVE, CPoint(0, 0), 0, FALSE, FALSE, FALSE, TRUE},
        {"back with no button held: the press is over", WM_MOUSEMOVE, commandPart, 0, TRUE, FALSE, TRUE, FALSE},
        {"released there: no command", WM_LBUTTONUP, commandPart, 0, TRUE, FALSE, TRUE, FALSE},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Bar().SendMessage(step.message, step.keys, MAKELPARAM(step.point.x, step.point.y));
        EXPECT_EQ(step.lit, split->IsHighlighted());
        EXPECT_EQ(step.menuLit, split->IsMenuAreaHighlighted());
        EXPECT_EQ(step.commandLit, split->IsCommandAreaHighlighted());
        EXPECT_EQ(step.pressed, split->IsPressed());
    }
    PumpRibbon(30);
    // Two releases fall on the command part, yet one command is expected: the second follows a
    // press that was already over.
    EXPECT_EQ(std::vector<UINT>{kGridCmd}, frame->commands);
    EXPECT_FALSE(split->IsPressed());
    // Clears the highlight before the menu is taken away and destroyed.
    Bar().SendMessage(WM_MOUSELEAVE);
    split->SetMenu(nullptr, FALSE);
    ::DestroyMenu(menu);
}

// A press that reaches the bar outside every element closes the menu a split button beside the tabs has open. (A
// real click there is taken by the frame's menu filter first, which closes the menu as well.)
TEST_F(RibbonBarTest, APressOnTheBarClosesTheMenuOfASplitButtonBesideTheTabs)
{
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    // The guard above comes first so that it takes the old value. Zero turns the animation off,
    // and the menu doesn't spend time opening.
    CLxPopupMenu::AnimationType = 0;
    HMENU menu = ::CreatePopupMenu();
    CLxRibbonButton* split = AddSplitBesideTheTabs(Bar(), menu);
    ASSERT_FALSE(split->GetMenuRect().IsRectEmpty());
    // Halfway between the View tab and the split button: with the tab ending at 120 and the button
    // starting at 160, x is 140. The next line makes sure that no element lies there.
    const CPoint empty((view->GetTab().rect.right + split->rect.left) / 2, split->rect.CenterPoint().y);
    ASSERT_EQ(nullptr, Bar().HitTest(empty));
    ClickBar(split->GetMenuRect().CenterPoint());
    // Waits for the menu to open, since without an open menu the checks after the press would pass
    // for nothing.
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return split->IsDroppedDown(); }));
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(empty.x, empty.y));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(empty.x, empty.y));
    EXPECT_FALSE(split->IsDroppedDown());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_TRUE(frame->commands.empty());
    split->SetMenu(nullptr, FALSE);
    ::DestroyMenu(menu);
}

// A slider in a collapsed panel's popup sends its command as it is let go; a command that closes the popup there
// leaves nothing of the popup in use, and runs once.
TEST_F(RibbonBarTest, ACommandThatClosesTheCollapsedPanelsPopupAsTheSliderIsLetGoRunsOnce)
{
    CLxRibbonPanel* clipboard = home->GetPanel(0);
    // Added last, so the slider is the final element of the panel and of its copy in the popup; it
    // is found there by count - 1. kOutlineCmd is free for it, as no button of the bar uses it.
    clipboard->Add(new CLxRibbonSlider(kOutlineCmd, 60));
    Bar().ForceRecalcLayout();
    SetBarWidth(200);
    ASSERT_TRUE(clipboard->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = clipboard->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    // The handle is kept as a plain value, because the menu object is gone once the command has
    // run and cannot be asked any more.
    const HWND menuWnd = menu->GetSafeHwnd();
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CLxRibbonPanel* copy = menuBar.GetPanel();
    CLxBaseRibbonElement* slider = copy->GetElement(copy->GetCount() - 1);
    ASSERT_TRUE(slider->IsKindOf(RUNTIME_CLASS(CLxRibbonSlider)));
    ASSERT_FALSE(slider->rect.IsRectEmpty());
    // The memory the popup leaves is taken again at once and filled, as later work would: what is read from it after
    // the command is then no longer what the popup left there.
    std::vector<std::unique_ptr<char[]>> reused;
    // Runs inside the frame's OnCommand, while the slider is still handling its release, so the
    // popup closes underneath its own code.
    frame->onCommand = [&reused](UINT) {
        if (CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu())
            open->SendMessage(WM_CLOSE);
        // Blocks of the sizes of the menu, the panel and the slider are the likeliest to get the
        // memory just given up by such objects.
        for (const size_t size : {sizeof(CLxRibbonPanelMenu), sizeof(CLxRibbonPanel), sizeof(CLxRibbonSlider)}) {
            for (int i = 0; i < 4; ++i) {
                // The blocks are held in reused, so the four of one size are different pieces of
                // memory.
                reused.emplace_back(new char[size]);
                memset(reused.back().get(), 0xA5, size);
            }
        }
    };
    CPoint at = slider->rect.CenterPoint();
    menuBar.ClientToScreen(&at);
    ClickScreenPoint(at);
    PumpRibbon(60);
    // The callback refers to the local vector, so it is dropped before that goes out of scope.
    frame->onCommand = nullptr;
    EXPECT_FALSE(::IsWindow(menuWnd));
    // Exactly one entry: closing the popup during the release must not send the slider's command a
    // second time.
    EXPECT_EQ(std::vector<UINT>{kOutlineCmd}, frame->commands);
    EXPECT_EQ(nullptr, button.popupMenu);
    EXPECT_FALSE(button.IsDroppedDown());
}
