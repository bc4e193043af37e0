// Tests of the ribbon element base: texts and key-tip keys, mnemonics, layout-mode stepping, copies, tooltips,
// key tips and accessibility answers.
#include "RibbonFixture.h"

#include "tests/TestSurface.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridRow.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A separator-like element: the base behaviour with a separator's answer.
class TestSeparator : public CLxRibbonButton {
public:
    // This one answer is the whole difference from a plain button, so whatever changes in the
    // tests below comes from base code that asks IsSeparator, not from a separator class with
    // behaviour of its own.
    BOOL IsSeparator() override { return TRUE; }
};

// A frame with an accelerator table of one entry, Ctrl plus the key, for the command.
class CAccelFrame : public CTestHostFrame {
public:
    CAccelFrame(WORD key, WORD command)
    {
        // FVIRTKEY makes the key a virtual-key code, and for letters that code equals the capital
        // letter, so callers pass 'A' or 'B'. CreateAcceleratorTableW copies the entries, so the
        // local may go out of scope.
        ACCEL entry = {FVIRTKEY | FCONTROL, key, command};
        table = ::CreateAcceleratorTableW(&entry, 1);
    }
    ~CAccelFrame() override
    {
        // The window goes before the table, so no live frame is left that could hand out a
        // destroyed handle through GetDefaultAccelerator.
        DestroyHost();
        ::DestroyAcceleratorTable(table);
    }
    // Hands out the table built in the constructor, so the frame has a shortcut to offer without
    // an accelerator resource being loaded for it.
    HACCEL GetDefaultAccelerator() override { return table; }
    HACCEL table;
};

} // namespace

TEST(RibbonElement, SetTextMovesThePartAfterTheFirstLineFeedIntoTheKeys)
{
    CLxRibbonButton button;
    button.SetText(L"Save\nS");
    EXPECT_EQ(CString(L"Save"), button.GetText());
    EXPECT_EQ(CString(L"S"), button.GetKeys());
    button.SetText(L"Print");
    EXPECT_EQ(CString(L"Print"), button.GetText());
    EXPECT_EQ(CString(L"S"), button.GetKeys()) << "a text without a line feed keeps the keys";
    // The first line feed splits and the second stays in the keys: "A" becomes the text and "B\nC"
    // replaces the earlier "S".
    button.SetText(L"A\nB\nC");
    EXPECT_EQ(CString(L"A"), button.GetText());
    EXPECT_EQ(CString(L"B\nC"), button.GetKeys());
    // A null text is valid input and empties the text instead of leaving the old "A" in place.
    button.SetText(nullptr);
    EXPECT_TRUE(button.GetText().IsEmpty());
}

TEST(RibbonElement, RemovingMnemonicsKeepsDoubledAmpersandsAsOne)
{
    struct Case {
        LPCWSTR text;
        LPCWSTR expected;
    };
    // Ampersands are taken from left to right: a pair gives one literal ampersand, a single one is
    // dropped. In "&&&x" the first two give "&" and the third goes, leaving "&x". In "&&Print &
    // Preview" the lone ampersand stands between two spaces, and both spaces stay. A lone
    // ampersand at the very end is dropped too.
    const Case cases[] = {
        {L"&Open", L"Open"},  {L"&&Print & Preview", L"&Print  Preview"},
        {L"a&&b", L"a&b"},    {L"&&&x", L"&x"},
        {L"plain", L"plain"}, {L"end&", L"end"},
        {L"&&&&", L"&&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), LxRibbonRemoveMnemonics(c.text)) << CStringA(c.text).GetString();
}

// The tooltip's string is found in the module that holds it: the program's own, when a resource module without it is
// set. The part before the line feed is the description, the part after it the tooltip without mnemonics.
TEST(RibbonElement, TheTooltipStringComesFromTheModuleThatHoldsIt)
{
    const HINSTANCE saved = AfxGetResourceHandle();
    // ntdll.dll is loaded in every Windows process, so GetModuleHandleW finds it without taking a
    // reference that would have to be released. The first pass uses the handle that was already
    // set.
    for (const HINSTANCE resources : {saved, ::GetModuleHandleW(L"ntdll.dll")}) {
        SCOPED_TRACE(resources == saved ? "the program's resources" : "a resource module without the string");
        ASSERT_NE(nullptr, resources);
        AfxSetResourceHandle(resources);
        CLxRibbonButton button;
        // The flag is off while the id is set and on again for the explicit call, which keeps the
        // load under test to that one call.
        button.loadToolTipFromResource = FALSE;
        button.SetID(0xE300); // "Close Print Preview\n&Close"
        button.loadToolTipFromResource = TRUE;
        button.LoadToolTipFromResource();
        // The resource handle is shared with the rest of the program, so it is put back before the
        // expectations. The ASSERT above stands before the change, so no early return leaves the
        // other module set.
        AfxSetResourceHandle(saved);
        EXPECT_EQ(CString(L"Close Print Preview"), button.GetDescription());
        EXPECT_EQ(CString(L"Close"), button.toolTip);
    }
}

TEST(RibbonElement, QuickAccessCopyWithoutTooltipShowsItsTextWithoutMnemonics)
{
    // Declared before the elements that point to it, and so destroyed after them. The other tests
    // with a category keep the same order.
    TestCategory category;
    CLxRibbonButton button(0x9001, L"&&Print & Preview", 0);
    button.SetParentCategory(&category);
    button.loadToolTipFromResource = FALSE;
    // The caller owns the copy. It keeps a pointer to the button as its original, so it is
    // declared after the button and deleted before it.
    std::unique_ptr<CLxBaseRibbonElement> copy(button.CreateQuickAccessCopy());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->isQuickAccessCopy);
    EXPECT_EQ(&button, copy->GetOriginal());
    // With no tooltip set, the copy falls back on its text: the doubled ampersand becomes one, the
    // single one goes, and the two spaces around it remain. A tooltip set on the copy takes
    // precedence over this fallback, as the next step shows.
    EXPECT_EQ(CString(L"&Print  Preview"), copy->GetToolTipText());
    EXPECT_TRUE(button.GetToolTipText().IsEmpty()) << "the original has no tooltip of its own";
    copy->SetToolTipText(L"Tip");
    EXPECT_EQ(CString(L"Tip"), copy->GetToolTipText());
    copy->droppedDown = TRUE;
    EXPECT_TRUE(copy->GetToolTipText().IsEmpty()) << "no tooltip while dropped down";
}

// The shortcut in a tooltip comes from the frame set as every window's top-level frame when there is one, else from
// the top-level frame of the element's window.
TEST(RibbonElement, TooltipShortcutComesFromTheTopLevelFrameSet)
{
    constexpr WORD kCommand = 0x9101;
    // Both frames map the same command, one to Ctrl+A and the other to Ctrl+B, so the letter in
    // the tooltip tells whose table was read.
    CAccelFrame owner('A', kCommand);
    CAccelFrame chosen('B', kCommand);
    ASSERT_TRUE(owner.CreateHost(L"Owner", CRect(20, 20, 320, 220)));
    ASSERT_TRUE(chosen.CreateHost(L"Chosen", CRect(340, 20, 640, 220)));
    CWnd host;
    // The button knows this child window and not the frame. Its top-level frame is the owner,
    // which is where the shortcut must come from when no frame is set globally.
    ASSERT_TRUE(host.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 20), &owner, 1));
    CLxRibbonButton button(kCommand, L"Find", 0);
    button.loadToolTipFromResource = FALSE;
    button.SetToolTipText(L"Find");
    button.SetParentWnd(&host);
    CString ownerKey;
    CString chosenKey;
    // The expected shortcut texts are asked of the keyboard manager instead of being spelled out,
    // so the test does not depend on how a key combination is worded.
    ASSERT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(kCommand, ownerKey, &owner, TRUE));
    ASSERT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(kCommand, chosenKey, &chosen, TRUE));
    // If both texts were equal, the two cases below could not tell the frames apart.
    ASSERT_NE(ownerKey, chosenKey);
    struct Case {
        const char* name;
        CFrameWnd* set;
        CString expected;
    };
    const Case cases[] = {{"set", &chosen, L"Find (" + chosenKey + L")"},
                          {"not set", nullptr, L"Find (" + ownerKey + L")"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The global is set around a single call and cleared before the result is checked, so the
        // address of a local frame does not outlive the test.
        g_pTopLevelFrame = c.set;
        const CString tip = button.GetToolTipText();
        g_pTopLevelFrame = nullptr;
        EXPECT_STREQ(c.expected.GetString(), tip.GetString());
    }
}

TEST(RibbonElement, StepLayoutModeGoesRegularIntermediateCompactAndBack)
{
    TestCategory category;
    // The last two arguments are the small and the large image index, with -1 for no image. This
    // button has a text and a small image, which gives it both of the smaller modes.
    CLxRibbonButton button(0x9002, L"Paste", 1, -1);
    button.SetParentCategory(&category);
    // A text and a small image: regular -> intermediate -> compact.
    EXPECT_TRUE(button.CanStepLayoutMode());
    // TRUE steps towards the smaller modes and FALSE back towards the larger ones, one mode per
    // call.
    button.StepLayoutMode(TRUE);
    EXPECT_TRUE(button.IsIntermediateMode());
    button.StepLayoutMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode());
    // The modes exclude each other: reaching compact must clear intermediate, and the step back
    // below must clear compact.
    EXPECT_FALSE(button.IsIntermediateMode());
    EXPECT_FALSE(button.CanStepLayoutMode());
    button.StepLayoutMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode()) << "a third step changes nothing";
    // The way back from compact leads to intermediate, not straight to regular. The extra step
    // taken at the compact end was not counted, otherwise one step back would still leave the
    // button compact.
    button.StepLayoutMode(FALSE);
    EXPECT_TRUE(button.IsIntermediateMode());
    EXPECT_FALSE(button.IsCompactMode());
}

TEST(RibbonElement, InitialModeFollowsTheModesTheElementHas)
{
    TestCategory category;
    // The indexes are those of the small and large images, -1 meaning none. The last three fields
    // are the expected answers after SetInitialMode; a regular button answers FALSE to both mode
    // questions.
    struct Case {
        LPCWSTR text;
        int small;
        int large;
        BOOL askSmall;
        BOOL intermediate;
        BOOL compact;
        BOOL fixed;
    };
    const Case cases[] = {
        {L"Paste", 0, 0, FALSE, FALSE, FALSE, FALSE}, // large mode: regular
        {L"Cut", 1, -1, FALSE, TRUE, FALSE, FALSE},   // no large image: intermediate
        {L"Cut", 1, -1, TRUE, FALSE, TRUE, FALSE},    // asked small: compact
        {L"Big", -1, 2, FALSE, FALSE, FALSE, TRUE},   // only a large image: never changes mode
        {L"", 3, -1, FALSE, FALSE, FALSE, FALSE},     // no text: no intermediate mode
    };
    for (const Case& c : cases) {
        // A new button for every row, because the mode is state kept in the element and would
        // carry over into the next row.
        CLxRibbonButton button(0x9003, c.text, c.small, c.large);
        button.SetParentCategory(&category);
        button.SetInitialMode(c.askSmall);
        EXPECT_EQ(c.intermediate, button.IsIntermediateMode()) << CStringA(c.text).GetString();
        EXPECT_EQ(c.compact, button.IsCompactMode()) << CStringA(c.text).GetString();
        EXPECT_EQ(c.fixed, button.IsLayoutModeFixed()) << CStringA(c.text).GetString();
    }
}

TEST(RibbonElement, GetSizeOfAHiddenElementIsZero)
{
    TestCategory category;
    CLxRibbonButton original(0x9004, L"Paste", 0, 0);
    original.SetParentCategory(&category);
    // A menu-only button whose only sub-item is a separator hides itself, and so does its copy.
    original.SetDefaultCommand(FALSE);
    // The sub-item is handed over to the button: the test creates it with new and does not delete
    // it.
    original.AddSubItem(new TestSeparator);
    // A small memory surface is enough, since the size of a hidden element does not depend on what
    // could be measured on it.
    TestSurface surface(10, 10);
    EXPECT_TRUE(original.IsHidden());
    EXPECT_EQ(CSize(0, 0), original.GetSize(&surface.Dc()));
    CLxRibbonButton copy;
    copy.CopyFrom(original);
    // CopyFrom alone makes no link to the source; SetOriginal does. Through that link the copy can
    // answer for the original's menu.
    copy.SetOriginal(&original);
    EXPECT_TRUE(copy.IsHidden());
    // With a command of its own the button can still be clicked, so a menu holding nothing but a
    // separator no longer hides it.
    original.SetDefaultCommand(TRUE);
    EXPECT_FALSE(original.IsHidden()) << "a split button stays";
}

// An element is hidden for a forbidden command, outside the bar's current mode, and as the user-tools placeholder;
// a copy answers as its original.
TEST(RibbonElement, HiddenForForbiddenCommandsOtherModesAndTheToolsPlaceholder)
{
    // The bar is not created as a window. The element needs it as its parent for the mode mask
    // that is compared with its own.
    CLxRibbonBar bar;
    CLxRibbonButton element(0x9006, L"Zoom", 0, 0);
    element.SetParentWnd(&bar);
    // The copy is made once, before the loop. Later changes of id and mask go to the element
    // alone, so the copy can give the right answer in every row only by asking its original.
    CLxRibbonButton copy;
    copy.CopyFrom(element);
    copy.SetOriginal(&element);
    // An element shows when its mask shares a bit with the bar's: 0x1 and 0x2 share none, so it is
    // hidden, while 0x3 and 0x2 share 0x2, so it stays. The placeholder row uses 0x9900, the first
    // id given to the tools manager, and the last row shows that the manager's presence does not
    // hide other commands.
    const struct {
        const char* name;
        UINT id;
        DWORD elementMask;
        DWORD barMask;
        BOOL forbidden;
        BOOL tools;
        BOOL hidden;
    } cases[] = {
        {"plain", 0x9006, 0xFFFFFFFF, 0xFFFFFFFF, FALSE, FALSE, FALSE},
        {"forbidden command", 0x9006, 0xFFFFFFFF, 0xFFFFFFFF, TRUE, FALSE, TRUE},
        {"other mode", 0x9006, 0x1, 0x2, FALSE, FALSE, TRUE},
        {"shared mode bit", 0x9006, 0x3, 0x2, FALSE, FALSE, FALSE},
        {"tools placeholder", 0x9900, 0xFFFFFFFF, 0xFFFFFFFF, FALSE, TRUE, TRUE},
        {"tools manager, other command", 0x9006, 0xFFFFFFFF, 0xFFFFFFFF, FALSE, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        element.SetID(c.id);
        element.visibilityMask = c.elementMask;
        bar.currentModeMask = c.barMask;
        if (c.forbidden)
            CLxToolBar::NonPermittedCommands.AddTail(c.id);
        // The manager lives for one pass, so the rows that do not ask for it run without one.
        std::unique_ptr<CLxUserToolsManager> tools;
        if (c.tools)
            tools = std::make_unique<CLxUserToolsManager>(0x9900, 0x9901, 0x9910);
        EXPECT_EQ(c.hidden, element.IsHidden());
        EXPECT_EQ(c.hidden, copy.IsHidden()) << "the copy follows its original";
        // The list of forbidden commands is static and shared by the whole program. Without the
        // removal, 0x9006 would stay forbidden for the rows after this one and for later tests.
        if (c.forbidden)
            CLxToolBar::NonPermittedCommands.RemoveAt(CLxToolBar::NonPermittedCommands.Find(c.id));
    }
    bar.currentModeMask = 0xFFFFFFFF;
}

TEST(RibbonElement, CopiesLinkToTheRootAndCarryChecksOnlyForDynamicCommands)
{
    CLxRibbonButton first(0x9005, L"One");
    CLxRibbonButton second;
    second.CopyFrom(first);
    second.SetOriginal(&first);
    CLxRibbonButton third;
    third.CopyFrom(second);
    // The link given is to the second button, but the one kept is the second's own original, so
    // the third does not depend on a copy in the middle of the chain.
    third.SetOriginal(&second);
    EXPECT_EQ(&first, third.GetOriginal()) << "a copy of a copy links to the root";

    CLxRibbonButton windowItem(0xFF00, L"&1 Doc");
    windowItem.isWindowListItem = TRUE;
    // The check is written straight into the field, so the copy below shows what CopyFrom carries
    // without a command update taking part.
    windowItem.checked = 1;
    CLxRibbonButton windowCopy;
    windowCopy.CopyFrom(windowItem);
    windowCopy.SetOriginal(&windowItem);
    EXPECT_EQ(1, windowCopy.checked);
    EXPECT_EQ(nullptr, windowCopy.GetOriginal()) << "window-list items are never originals";
    CLxRibbonButton noCommand(0xFFFFFFFF, L"Label");
    // The value 2 shows that the check is carried as it is and not reduced to 1. The id 0xFFFFFFFF
    // counts as unsigned here and therefore lies above 0xFF00.
    noCommand.checked = 2;
    CLxRibbonButton noCommandCopy;
    noCommandCopy.CopyFrom(noCommand);
    EXPECT_EQ(2, noCommandCopy.checked) << "every id from 0xFF00 up carries its check";

    // The id 0x9005 lies below 0xFF00, so text and id are copied but the check is left at 0.
    first.checked = 1;
    CLxRibbonButton plainCopy;
    plainCopy.CopyFrom(first);
    EXPECT_EQ(0, plainCopy.checked);
    EXPECT_EQ(CString(L"One"), plainCopy.GetText());
    EXPECT_EQ(first.id, plainCopy.id);
}

TEST(RibbonElement, MenuItemCopyTakesTheTooltipAsText)
{
    CLxRibbonButton button(0x9006, L"", 1);
    button.SetToolTipText(L"Bold");
    // Set on the source so that the test can see it dropped: a copy that took over all fields
    // would also claim to be in a button's menu.
    button.inButtonMenu = TRUE;
    // The caller owns this copy as well, but unlike a quick-access copy it is not linked back to
    // the button it was made from.
    std::unique_ptr<CLxBaseRibbonElement> copy(button.CreateMenuItemCopy());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(CString(L"Bold"), copy->GetText());
    EXPECT_FALSE(copy->inButtonMenu);
    EXPECT_EQ(nullptr, copy->GetOriginal());
}

TEST(RibbonElement, KeyTipBoxIsAtLeastTheLetterOPlusMargins)
{
    TestSurface surface(50, 50);
    // The key is "V", the part after the line feed. V is no wider than O here, so the minimum
    // decides: the extent of "O" plus 10 in width and plus 2 in height, measured with the font
    // selected in the surface.
    CLxRibbonButton button(0x9007, L"Paste\nV");
    const CSize letter = surface.Dc().GetTextExtent(L"O");
    const CSize tip = button.GetKeyTipSize(&surface.Dc());
    EXPECT_EQ(letter.cx + 10, tip.cx);
    EXPECT_EQ(letter.cy + 2, tip.cy);
    // Four Ws are wider than one O, so the width now follows the keys themselves, with the same 10
    // added.
    button.SetKeys(L"WWWW");
    EXPECT_EQ(surface.Dc().GetTextExtent(L"WWWW").cx + 10, button.GetKeyTipSize(&surface.Dc()).cx);
    // Without keys there is no box at all; the minimum size applies just to an element that has a
    // key tip.
    button.SetKeys(nullptr);
    EXPECT_EQ(CSize(0, 0), button.GetKeyTipSize(&surface.Dc()));
}

TEST(RibbonElement, AccessibleDataOfButtonsAndSeparators)
{
    TestCategory category;
    CLxRibbonButton button(0x9008, L"&New\nN", 0);
    button.SetParentCategory(&category);
    button.SetDescription(L"Makes a new one");
    button.checked = 1;
    button.highlighted = TRUE;
    // One record serves all the calls in this test, so each call has to overwrite what the one
    // before it left there.
    AccessibilityData data;
    ASSERT_TRUE(button.SetAccData(nullptr, data));
    EXPECT_EQ(CString(L"New"), data.name);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, data.role);
    EXPECT_EQ(CString(L"Press"), data.defaultAction);
    EXPECT_EQ(CString(L"Makes a new one"), data.description);
    // The checked and highlighted fields set above appear as the checked and focused flags, added
    // to the focusable flag.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED, data.state);
    // The parts are Alt, the category's key and the element's own key, joined by a comma and a
    // space. The element's "N" comes from the text after the line feed.
    EXPECT_EQ(CString(L"Alt, H, N"), data.keyboardShortcut);
    // A category whose tab has no keys keeps its place in the shortcut; no category, no place.
    TestCategory keyless;
    keyless.SetKeys(L"");
    button.SetParentCategory(&keyless);
    ASSERT_TRUE(button.SetAccData(nullptr, data));
    EXPECT_EQ(CString(L"Alt, , N"), data.keyboardShortcut);
    button.SetParentCategory(nullptr);
    ASSERT_TRUE(button.SetAccData(nullptr, data));
    EXPECT_EQ(CString(L"Alt, N"), data.keyboardShortcut);

    TestSeparator separator;
    ASSERT_TRUE(separator.SetAccData(nullptr, data));
    EXPECT_EQ(CString(L"Separator"), data.name);
    EXPECT_EQ(ROLE_SYSTEM_SEPARATOR, data.role);
    EXPECT_EQ(0, data.state);
    // The same record held "Press" from the button, so an empty action here shows that the
    // separator cleared it.
    EXPECT_TRUE(data.defaultAction.IsEmpty());
}

// A customisation list takes a command once, leaves out the recent files' commands and the empty ones, and inserts
// after the selection; an element with a menu may stand beside an entry of its command.
TEST(RibbonElement, CustomisationListTakesEachCommandOnceAndSkipsRecentFiles)
{
    CTestHostFrame frame;
    ASSERT_TRUE(frame.CreateHost(L"Frame", CRect(20, 20, 320, 220)));
    CListBox list;
    // The style has no LBS_SORT, so positions follow the order of insertion and the expected
    // indexes can be fixed numbers.
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 200, 100), &frame, 1));
    // The index is what AddToListBox must return: the position of the new entry, or -1 when the
    // command is refused.
    struct Case {
        UINT id;
        BOOL menu;
        int index;
    };
    // The recent files' range is probed at both ends: 0xE110 and 0xE11F are refused, while the
    // neighbours 0xE10F and 0xE120 get positions 0 and 1. The second 0xE10F is a duplicate. For
    // 0x9100 the button with a menu takes position 2, the plain one stands beside it at 3, and the
    // second plain one is refused, which makes four entries.
    const Case cases[] = {{0xE10F, FALSE, 0}, {0xE110, FALSE, -1}, {0xE11A, FALSE, -1},     {0xE11F, FALSE, -1},
                          {0xE120, FALSE, 1}, {0, FALSE, -1},      {0xFFFFFFFF, FALSE, -1}, {0xE10F, FALSE, -1},
                          {0x9100, TRUE, 2},  {0x9100, FALSE, 3},  {0x9100, FALSE, -1}};
    // The list keeps plain pointers to the elements as item data, so the buttons have to stay
    // alive for as long as the list is used.
    std::vector<std::unique_ptr<CLxRibbonButton>> buttons;
    for (const Case& c : cases) {
        buttons.push_back(std::make_unique<CLxRibbonButton>(c.id, L"Command"));
        if (c.menu)
            buttons.back()->AddSubItem(new CLxRibbonButton(0x9101, L"Item"));
        // Nothing is selected during this loop, so every accepted command goes to the end of the
        // list.
        EXPECT_EQ(c.index, buttons.back()->AddToListBox(&list, FALSE)) << std::hex << c.id;
    }
    EXPECT_EQ(4, list.GetCount());
    // After the selection, not at the end.
    list.SetCurSel(0);
    CLxRibbonButton inserted(0x9102, L"&Inserted");
    EXPECT_EQ(1, inserted.AddToListBox(&list, FALSE));
    CString label;
    list.GetText(1, label);
    EXPECT_EQ(CString(L"Inserted"), label);
    EXPECT_EQ(&inserted, list.GetItemDataPtr(1));
    // A command with neither text nor tooltip is listed too, under an empty label.
    list.SetCurSel(-1);
    CLxRibbonButton unnamed(0x9103, L"");
    unnamed.loadToolTipFromResource = FALSE;
    const int count = list.GetCount();
    EXPECT_EQ(count, unnamed.AddToListBox(&list, FALSE));
    EXPECT_EQ(count + 1, list.GetCount());
    list.GetText(count, label);
    EXPECT_EQ(CString(), label);
    EXPECT_EQ(&unnamed, list.GetItemDataPtr(count));
    // The list window is destroyed while the elements its entries point to still exist; the locals
    // declared after the list would otherwise go first.
    list.DestroyWindow();
}

TEST(RibbonElement, FindingWalksSubItems)
{
    CLxRibbonButton button(0x9009, L"Paste");
    auto* special = new CLxRibbonButton(0x900A, L"Paste Special");
    button.AddSubItem(special);
    EXPECT_EQ(&button, button.FindByID(0x9009));
    EXPECT_EQ(special, button.FindByID(0x900A));
    EXPECT_EQ(nullptr, button.FindByID(0x900B));
    CLxRibbonElementArray found;
    // The search ignores case and matches part of a text: "special" finds "Paste Special" but not
    // the button "Paste" itself.
    button.GetElementsByText(L"special", found);
    ASSERT_EQ(1, found.GetSize());
    EXPECT_EQ(special, found[0]);
    CList<UINT, UINT> ids;
    button.CollectCommandIDs(ids);
    // Collecting a second time into the same list adds nothing, so the count stays at the button
    // and its one sub-item.
    button.CollectCommandIDs(ids);
    EXPECT_EQ(2, ids.GetCount());
    // Once marked as custom, the sub-item is passed over by the lookup for non-custom elements,
    // though its id is unchanged.
    special->MarkAsCustom();
    EXPECT_EQ(nullptr, button.FindByIDNonCustom(0x900A));
}

TEST(RibbonElement, SearchMatchesWordBeginnings)
{
    struct Case {
        LPCWSTR text;
        std::initializer_list<LPCWSTR> words;
        BOOL allWords;
        bool found;
    };
    // A search word must start a word of the label, case ignored: "pain" starts "Painter" but
    // "ainter" does not. The mnemonic sign is no obstacle, as "for" finds "&Format". With allWords
    // set, "for" and "x" fail because "x" matches nothing; without it, "for" alone is enough.
    const Case cases[] = {
        {L"&Format Painter", {L"pain"}, FALSE, true},      {L"&Format Painter", {L"ainter"}, FALSE, false},
        {L"&Format Painter", {L"for", L"pa"}, TRUE, true}, {L"&Format Painter", {L"for", L"x"}, TRUE, false},
        {L"&Format Painter", {L"for", L"x"}, FALSE, true}, {L"Copy", {L"f"}, FALSE, false},
    };
    for (const Case& c : cases) {
        CLxRibbonButton button(0x9020, c.text, 0);
        // Keeps a string resource that happens to have this id from adding words to search, so the
        // label alone decides.
        button.loadToolTipFromResource = FALSE;
        CStringArray words;
        for (LPCWSTR w : c.words)
            words.Add(w);
        CLxRibbonElementArray results;
        // The limit of 10 is far above the single possible hit, so it plays no part in these rows;
        // the button below tests the limit.
        button.AddToSearchResults(words, results, 10, FALSE, c.allWords);
        EXPECT_EQ(c.found, results.GetSize() == 1) << CStringA(c.text).GetString() << " " << c.allWords;
    }
    // A button is found through its sub-items, once.
    CLxRibbonButton paste(0x9021, L"Paste", 0);
    paste.AddSubItem(new CLxRibbonButton(0x9022, L"Paste Special"));
    CStringArray words;
    words.Add(L"spec");
    CLxRibbonElementArray results;
    EXPECT_TRUE(paste.AddToSearchResults(words, results, 1, FALSE, FALSE)) << "the limit of one is reached";
    ASSERT_EQ(1, results.GetSize());
    // "spec" matches the sub-item's label, yet the result is the button that holds the menu, not
    // the sub-item.
    EXPECT_EQ(&paste, results[0]);
}

namespace {

// The element a customisation row stands for, and the row's label.
CLxBaseRibbonElement* TreeRowElement(CLxGridRow* row)
{
    // The row keeps the pointer as a plain number, so the result is good only while the element
    // the row was made for is alive.
    return reinterpret_cast<CLxBaseRibbonElement*>(row->GetData());
}

CString TreeRowLabel(CLxGridRow* row)
{
    // A value that is not a string reads as an empty label, so an unnamed command's row compares
    // equal to "" whether its item holds an empty string or nothing.
    const COleVariant& value = row->GetItem(0)->GetValue();
    return value.vt == VT_BSTR ? CString(value.bstrVal) : CString();
}

} // namespace

TEST(RibbonElement, AddToTreeListsEachCommandOnceWithItsLabel)
{
    // The grid is used without creating its window; columns and rows can be added and counted all
    // the same.
    CLxGridCtrl grid;
    grid.InsertColumn(0, L"Command", 200);
    grid.InsertColumn(1, L"Keys", 80);
    CLxRibbonButton bold(0x9030, L"&Bold", 0);
    CLxRibbonButton described(0x9031, L"Italic", 0);
    described.SetToolTipText(L"Make &Italic && Slanted");
    // Shares its command with the first button but has another label, so a refusal can come only
    // from the id.
    CLxRibbonButton sameCommand(0x9030, L"Bold again", 0);
    CLxRibbonButton noCommand(0, L"Nothing", 0);
    CLxRibbonButton allOnes(0xFFFFFFFF, L"None", 0);
    CLxRibbonButton recentFile(0xE112, L"Recent", 0);
    CLxRibbonButton unnamed(0x9034, L"", 0);
    CLxRibbonSeparator separator;
    separator.SetID(0x9032);
    CLxRibbonLabel label(L"Caption");
    label.SetID(0x9033);
    struct Case {
        const char* name;
        CLxBaseRibbonElement* element;
        LPCWSTR label; // null: not added
    };
    // The rows depend on their order: "Bold again" is refused because the first row has already
    // listed 0x9030. The second row shows that a tooltip is preferred to the text "Italic". The
    // separator and the label have usable ids of their own, so they are refused for what they are.
    const Case cases[] = {
        {"plain command", &bold, L"Bold"},
        {"tooltip without mnemonics", &described, L"Make Italic & Slanted"},
        {"command listed already", &sameCommand, nullptr},
        {"no command", &noCommand, nullptr},
        {"no command (all ones)", &allOnes, nullptr},
        {"recent file", &recentFile, nullptr},
        {"neither text nor tooltip", &unnamed, L""},
        {"separator", &separator, nullptr},
        {"label", &label, nullptr},
    };
    for (const Case& c : cases) {
        // Keeps tooltips from the program's string resources out of the labels, which here must
        // come from the texts the test sets.
        c.element->loadToolTipFromResource = FALSE;
        const int before = grid.GetRowCount();
        // With no parent row, the new row goes to the top level, at the end of the grid.
        CLxGridRow* row = c.element->AddToTree(&grid, nullptr);
        if (c.label == nullptr) {
            EXPECT_EQ(nullptr, row) << c.name;
            EXPECT_EQ(before, grid.GetRowCount()) << c.name;
            continue;
        }
        ASSERT_NE(nullptr, row) << c.name;
        EXPECT_EQ(before + 1, grid.GetRowCount()) << c.name;
        EXPECT_EQ(row, grid.GetRow(before)) << c.name;
        EXPECT_EQ(c.element, TreeRowElement(row)) << c.name << ": the whole pointer is kept";
        EXPECT_EQ(CString(c.label), TreeRowLabel(row)) << c.name;
        EXPECT_NE(nullptr, row->GetItem(1)) << c.name << ": one item per column";
    }
}

TEST(RibbonElement, AddToTreePutsAMenuButtonsItemsUnderItsCollapsedRow)
{
    CLxGridCtrl grid;
    grid.InsertColumn(0, L"Command", 200);
    CLxGridRow* category = grid.CreateRow(1);
    // A row must be told to accept rows under it before it can be a parent; the last part of this
    // test shows what happens without this call.
    category->AllowSubItems();
    grid.AddRow(category, FALSE);
    CLxRibbonButton paste(0x9040, L"&Paste", 0);
    paste.AddSubItem(new CLxRibbonButton(0x9041, L"Paste Special"));
    paste.AddSubItem(new CLxRibbonButton(0, L"No command"));
    paste.AddSubItem(new CLxRibbonButton(0x9042, L"Paste Link"));
    paste.loadToolTipFromResource = FALSE;
    // The flag belongs to each element separately, so the sub-items collected here need it cleared
    // too, or their labels might come from string resources.
    CLxRibbonElementArray all;
    paste.GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++)
        all[i]->loadToolTipFromResource = FALSE;
    CLxGridRow* node = paste.AddToTree(&grid, category);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(category, node->GetParent());
    EXPECT_EQ(1, category->GetSubItemsCount());
    ASSERT_EQ(2, node->GetSubItemsCount()) << "items without a command are left out";
    EXPECT_EQ(CString(L"Paste Special"), TreeRowLabel(node->GetSubItem(0)));
    EXPECT_EQ(CString(L"Paste Link"), TreeRowLabel(node->GetSubItem(1)));
    EXPECT_FALSE(node->IsExpanded());
    // The category, the paste button and its two listed sub-items make four. The sub-items are
    // counted although their parent row is collapsed.
    EXPECT_EQ(4, grid.GetRowCount());
    // The same command once more under the category adds nothing; under another parent it is listed again.
    CLxRibbonButton again(0x9040, L"Paste", 0);
    again.loadToolTipFromResource = FALSE;
    again.hideSubItemsFromLists = TRUE;
    // Duplicates are looked for under the given parent and not in the whole grid, which is why the
    // same command is accepted under the other row below.
    EXPECT_EQ(nullptr, again.AddToTree(&grid, category));
    CLxGridRow* other = grid.CreateRow(1);
    other->AllowSubItems();
    grid.AddRow(other, FALSE);
    CLxGridRow* second = again.AddToTree(&grid, other);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(0, second->GetSubItemsCount());
    // A parent row that takes no rows under it gets none, and nothing is left over.
    CLxGridRow* plain = grid.CreateRow(1);
    grid.AddRow(plain, FALSE);
    // Counted after the plain row has been added, so the comparison shows that a refused command
    // leaves no half-made row behind.
    const int rows = grid.GetRowCount();
    CLxRibbonButton cut(0x9043, L"Cut", 0);
    cut.loadToolTipFromResource = FALSE;
    EXPECT_EQ(nullptr, cut.AddToTree(&grid, plain));
    EXPECT_EQ(rows, grid.GetRowCount());
}

TEST(RibbonElement, SetCustomItemTakesTheTextAndTheCustomImage)
{
    struct Case {
        LPCWSTR text;
        int image;
        LPCWSTR expectedText;
        LPCWSTR expectedKeys;
    };
    // The custom text goes through the same split at the line feed as an ordinary one, so "Run
    // Macro\nR" also sets the keys. The mnemonic sign in "My &Tool" is kept, and an empty text
    // replaces "Old" just as any other would.
    const Case cases[] = {
        {L"My &Tool", 3, L"My &Tool", L""},
        {L"Run Macro\nR", 0, L"Run Macro", L"R"},
        {L"", -1, L"", L""},
    };
    for (const Case& c : cases) {
        CLxRibbonButton button(0x9050, L"Old", 1);
        RibbonCustomItem item;
        item.text = c.text;
        item.image = c.image;
        button.SetCustomItem(item);
        EXPECT_EQ(CString(c.expectedText), button.GetText()) << CStringA(c.text).GetString();
        EXPECT_EQ(CString(c.expectedKeys), button.GetKeys()) << CStringA(c.text).GetString();
        // The custom image has its own field, and -1 is stored there as it is.
        EXPECT_EQ(c.image, button.customImage) << CStringA(c.text).GetString();
    }
}

namespace {

// A window that records the commands it gets and answers command updates for the commands it handles.
class CCommandRecorder : public CTestHostFrame {
public:
    // The window is destroyed here, while the vectors still exist, because messages sent during
    // its destruction pass through the overrides below.
    ~CCommandRecorder() override { DestroyHost(); }
    // Each update request is noted, handled or not. The handled command is disabled and answered
    // with TRUE, so the visit shows in the element's state; for the rest, FALSE says that there is
    // no handler and leaves the outcome to the caller. The base class is not asked, so no other
    // handler can take part.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override
    {
        if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
            updates.push_back(id);
            if (id == handled) {
                static_cast<CCmdUI*>(extra)->Enable(FALSE);
                return TRUE;
            }
        }
        return FALSE;
    }
    // With the default of 0 the window handles none of the commands used in these tests.
    UINT handled = 0;
    std::vector<UINT> updates;
    std::vector<UINT> commands;

protected:
    // WM_COMMAND is recorded and stopped here, before MFC would route it to a handler. The low
    // word of wParam is the command id.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CTestHostFrame::WindowProc(message, wParam, lParam);
    }
};

// A user tool that counts its runs instead of starting anything.
class CCountingTool : public CLxUserTool {
    DECLARE_DYNCREATE(CCountingTool)
public:
    // Returning TRUE reports a successful run, which the notifying button takes as the command
    // being done: no WM_COMMAND follows.
    BOOL Invoke() override
    {
        ++runs;
        return TRUE;
    }
    // Static, because the tools manager creates the tool from its runtime class and the test holds
    // it just as a base pointer.
    static int runs;
};
int CCountingTool::runs = 0;
IMPLEMENT_DYNCREATE(CCountingTool, CLxUserTool)

// A button that counts the requests to close its menu.
class CClosingButton : public CLxRibbonButton {
public:
    CClosingButton(UINT command, LPCTSTR label) : CLxRibbonButton(command, label) {}
    // Counts the request and then closes as usual, so the state of the button after the call is
    // that of an ordinary one.
    void ClosePopupMenu() override
    {
        ++closes;
        CLxRibbonButton::ClosePopupMenu();
    }
    int closes = 0;
};

// A look that records the colour of the text it draws on glass.
class CGlassTextLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CGlassTextLook)
public:
    // Notes the colour and reports the text as drawn, without touching the device context. The
    // colour is static because the visual manager creates the look itself from the runtime class.
    BOOL DrawTextOnGlass(CDC*, CString, CRect, DWORD, int, COLORREF textColor) override
    {
        lastColor = textColor;
        return TRUE;
    }
    static COLORREF lastColor;
};
COLORREF CGlassTextLook::lastColor = 0;
IMPLEMENT_DYNCREATE(CGlassTextLook, CLxVisualManager)

// A button that records the texts drawn through its own text drawing.
class CTextRecordingButton : public CLxRibbonButton {
public:
    struct Call {
        CString text;
        UINT format;
        COLORREF color;
    };
    // Records the arguments and then passes the call on, so drawing on glass still reaches the
    // visual manager and both records can be compared.
    int DoDrawText(CDC* pDC, const CString& drawText, CRect textRect, UINT format, COLORREF color) override
    {
        calls.push_back({drawText, format, color});
        return CLxRibbonButton::DoDrawText(pDC, drawText, textRect, format, color);
    }
    std::vector<Call> calls;
};

} // namespace

// The command goes to the target as WM_COMMAND, unless a user tool runs it or the window-list item's window is alive;
// a window-list item whose window is gone sends its command like any other.
TEST(RibbonElement, NotifyCommandFallsBackToWmCommand)
{
    CCommandRecorder target;
    ASSERT_TRUE(target.CreateHost(L"Target", CRect(20, 20, 220, 120)));
    // The window is created and destroyed just to obtain a handle value that no longer names a
    // window.
    CWnd gone;
    ASSERT_TRUE(CreatePopupOwner(gone, CRect(0, 0, 10, 10)));
    const HWND goneWnd = gone.GetSafeHwnd();
    gone.DestroyWindow();
    // The runtime class makes CreateNewTool produce a counting tool. The tool must exist before
    // the table below is built, since its command id is assigned by the manager.
    CLxUserToolsManager tools(0x9900, 0x9901, 0x9910, RUNTIME_CLASS(CCountingTool));
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    // The data field is where a window-list item keeps its window handle. In the last row the
    // expected command list is empty because the tool's run replaces the message.
    const struct {
        const char* name;
        UINT id;
        DWORD_PTR data;
        std::vector<UINT> commands;
        int toolRuns;
    } cases[] = {
        {"plain command", 0x9060, 0, {0x9060}, 0},
        {"window-list item of a window that is gone", 0xFF00, reinterpret_cast<DWORD_PTR>(goneWnd), {0xFF00}, 0},
        {"user tool", tool->commandId, 0, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target.commands.clear();
        CCountingTool::runs = 0;
        CLxRibbonButton button(c.id, L"Go");
        button.data = c.data;
        button.commandTarget = &target;
        // Set beforehand to show that notifying the command also takes the highlight off the
        // button, whichever way the command goes.
        button.highlighted = TRUE;
        EXPECT_TRUE(button.NotifyCommand(FALSE));
        EXPECT_EQ(c.commands, target.commands);
        EXPECT_EQ(c.toolRuns, CCountingTool::runs);
        EXPECT_FALSE(button.highlighted);
    }
}

// A panel runs each element's own update: at the element's explicit target when it has one, and never disabling a
// user tool for want of a handler.
TEST(RibbonElement, CommandUpdateGoesToTheElementsTargetAndSparesUserTools)
{
    TestCategory category;
    CLxRibbonPanel* panel = category.AddPanel(L"Panel");
    CCommandRecorder frame;
    CCommandRecorder explicitTarget;
    explicitTarget.handled = 0x9071;
    // The id 0x9905 used below lies in this manager's tool range, 0x9901 to 0x9910. That is enough
    // to spare it from being disabled; no tool has to be created for it.
    CLxUserToolsManager tools(0x9900, 0x9901, 0x9910);
    const struct {
        const char* name;
        UINT id;
        CWnd* commandTarget;
        BOOL disableIfNoHandler;
        BOOL disabled;
    } cases[] = {
        {"no handler", 0x9070, nullptr, TRUE, TRUE},
        {"handled at the explicit target", 0x9071, &explicitTarget, FALSE, TRUE},
        {"user tool without handler", 0x9905, nullptr, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        // The panel takes the button over: the test creates it with new and does not delete it.
        auto* button = new CLxRibbonButton(c.id, L"Cmd");
        button->commandTarget = c.commandTarget;
        panel->Add(button);
    }
    // The states are checked after both passes. The button without a handler ends up disabled
    // because of the second pass, and the explicit target, asked once per pass, records 0x9071
    // twice.
    for (const BOOL disableIfNoHandler : {FALSE, TRUE}) {
        CLxRibbonCmdUI cmdUI;
        panel->OnUpdateCmdUI(&cmdUI, &frame, disableIfNoHandler);
    }
    for (int i = 0; i < static_cast<int>(std::size(cases)); i++) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(cases[i].disabled, panel->GetElement(i)->IsDisabled());
    }
    EXPECT_EQ(std::vector<UINT>({0x9071, 0x9071}), explicitTarget.updates);
    EXPECT_EQ(0, std::count(frame.updates.begin(), frame.updates.end(), 0x9071u)) << "the frame is not asked";
}

// The members of a buttons group on a panel follow their commands like the panel's own buttons.
TEST(RibbonElement, CommandUpdateReachesTheMembersOfAButtonsGroup)
{
    TestCategory category;
    CLxRibbonPanel* panel = category.AddPanel(L"Panel");
    auto* group = new CLxRibbonButtonsGroup;
    group->AddElement(new CLxRibbonButton(0x9074, L"Bold"));
    group->AddElement(new CLxRibbonButton(0x9075, L"Italic"));
    panel->Add(group);
    CCommandRecorder frame;
    // The frame handles the first member alone. The second has no handler, and with FALSE passed
    // to the update that does not disable it.
    frame.handled = 0x9074;
    CLxRibbonCmdUI cmdUI;
    panel->OnUpdateCmdUI(&cmdUI, &frame, FALSE);
    EXPECT_TRUE(group->GetElement(0)->IsDisabled()) << "its handler disables it";
    EXPECT_FALSE(group->GetElement(1)->IsDisabled());
    // The members are asked in order, and the group itself sends no request of its own.
    EXPECT_EQ(std::vector<UINT>({0x9074, 0x9075}), frame.updates);
}

// The panel updates its elements, then its launch button; the items of a drop-down menu wait for their menu.
TEST(RibbonElement, PanelCommandUpdateCoversItsElementsThenTheLaunchButton)
{
    TestCategory category;
    CLxRibbonPanel* panel = category.AddPanel(L"Panel");
    auto* menuButton = new CLxRibbonButton(0x9076, L"Paste");
    menuButton->AddSubItem(new CLxRibbonButton(0x9077, L"Paste Special"));
    panel->Add(menuButton);
    panel->Add(new CLxRibbonButton(0x9078, L"Cut"));
    // The launch button is part of the panel already, so it is given a command instead of being
    // added.
    panel->GetLaunchButton().SetID(0x9079);
    CCommandRecorder frame;
    CLxRibbonCmdUI cmdUI;
    panel->OnUpdateCmdUI(&cmdUI, &frame, FALSE);
    // 0x9077, the item in the paste button's menu, must be missing from this record.
    EXPECT_EQ(std::vector<UINT>({0x9076, 0x9078, 0x9079}), frame.updates);
}

namespace {

// A derived panel reaches the layout and recent-files slots through the base panel.
class CSlotPanel : public CLxRibbonPanel {
public:
    using CLxRibbonPanel::CLxRibbonPanel;
    void RepositionMenu(CDC*, CRect) override { ++menuLayouts; }
    void RepositionInPopup(CDC*, CRect) override { ++popupLayouts; }
    // Fills the rectangle and answers TRUE, whereas a plain panel answers FALSE, so the caller can
    // tell whether there is such an area.
    BOOL GetRecentFilesRect(CRect& rect) override
    {
        rect = CRect(1, 2, 3, 4);
        return TRUE;
    }
    int menuLayouts = 0;
    int popupLayouts = 0;
};

} // namespace

TEST(RibbonElement, PanelSlotsForGalleryPopupsMenusAndRecentFiles)
{
    CLxRibbonPaletteButton gallery(0x907A, L"Styles");
    // A panel made for a gallery button remembers that button and has no name. The gallery is
    // declared first and so outlives the panel.
    CSlotPanel popup(&gallery);
    EXPECT_EQ(&gallery, popup.galleryButton);
    EXPECT_TRUE(popup.name.IsEmpty());
    CLxRibbonPanel plain;
    CRect files;
    EXPECT_FALSE(plain.GetRecentFilesRect(files));
    // The calls go through a reference to the base class, so the counters can rise only if these
    // functions are virtual.
    CLxRibbonPanel& base = popup;
    EXPECT_TRUE(base.GetRecentFilesRect(files));
    EXPECT_EQ(CRect(1, 2, 3, 4), files);
    base.RepositionMenu(nullptr, CRect());
    base.RepositionInPopup(nullptr, CRect());
    EXPECT_EQ(1, popup.menuLayouts);
    EXPECT_EQ(1, popup.popupLayouts);
}

TEST(RibbonElement, QuickAccessTakesAnyCommandTheToolbarDoesNotReserve)
{
    // The ids 0x9900 to 0x9910 are refused because this manager exists and holds them, so it has
    // to live through the loop.
    CLxUserToolsManager tools(0x9900, 0x9901, 0x9910);
    // Several ranges are probed at their borders: 0xE110 and 0xE11F are both refused, 0xF1F0 is
    // allowed although 0xF020 is not, and 0x9911 is the first id past the tools. The ids 0 and
    // 0xFFFFFFFF stand for no command.
    const struct {
        UINT id;
        BOOL allowed;
    } cases[] = {
        {0x9080, TRUE},  {0, FALSE},      {0xFFFFFFFF, FALSE}, {0xE110, FALSE}, {0xE11F, FALSE},
        {0xE210, FALSE}, {0xF020, FALSE}, {0xF1F0, TRUE},      {0xFF00, FALSE}, {0x9900, FALSE},
        {0x9901, FALSE}, {0x9910, FALSE}, {0x9911, TRUE},
    };
    for (const auto& c : cases) {
        CLxRibbonButton button(c.id, L"Cmd");
        EXPECT_EQ(c.allowed, button.CanBeAddedToQuickAccessToolbar()) << std::hex << c.id;
    }
}

// A click on an element closes the menus open in its panel, the category and the bar's own rows, its own included.
TEST(RibbonElement, ClickClosesTheMenusOpenInThePanelTheCategoryAndTheBar)
{
    CLxRibbonBar bar;
    TestCategory category;
    CLxRibbonPanel* first = category.AddPanel(L"First");
    CLxRibbonPanel* second = category.AddPanel(L"Second");
    auto* inPanel = new CClosingButton(0x9090, L"Open");
    auto* inCategory = new CClosingButton(0x9091, L"Other");
    auto* inTabRow = new CClosingButton(0x9092, L"Tab row");
    auto* clicked = new CClosingButton(0x9093, L"Clicked");
    first->Add(inPanel);
    first->Add(clicked);
    second->Add(inCategory);
    bar.AddToTabs(inTabRow);
    // The clicked element reaches the other panels through its category, but it needs the bar as
    // its parent window to reach the elements in the tab row.
    clicked->SetParentWnd(&bar);
    CClosingButton* const open[] = {inPanel, inCategory, inTabRow, clicked};
    for (CClosingButton* element : open) {
        // The open state is set by hand, with no real menu behind it, so the test observes the
        // request to close and not a window.
        element->droppedDown = TRUE;
        clicked->OnLButtonDown(CPoint(0, 0));
        // At least one request is expected and not exactly one, since an element may be reached by
        // more than one of the searches for open menus.
        EXPECT_LE(1, element->closes) << CStringA(element->GetText()).GetString();
        element->droppedDown = FALSE;
    }
}

// An element tells the menu it opens that it is the menu's element, and forgets a menu it closes.
TEST(RibbonElement, DropDownLinksTheMenuAndClosingForgetsIt)
{
    CLxRibbonElementArray none;
    CLxRibbonPanelMenu menu(nullptr, none, FALSE, nullptr);
    CLxRibbonButton button(0x90A0, L"Menu");
    // One call sets both ends of the link: the menu learns its element, and the button counts as
    // dropped down.
    button.SetDroppedDown(&menu);
    EXPECT_EQ(&button, menu.GetParentRibbonElement());
    EXPECT_TRUE(button.IsDroppedDown());
    button.SetDroppedDown(nullptr);
    EXPECT_FALSE(button.IsDroppedDown());

    // The animation type is static and shared by all popup menus, so it is changed under a guard
    // that is declared first and ends last.
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    CTestHostFrame host;
    ASSERT_TRUE(host.CreateHost(L"Host", CRect(20, 20, 320, 220)));
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, 0x90A1, L"&First");
    auto* popup = new CLxPopupMenu;
    ASSERT_TRUE(popup->CreatePopup(&host, 100, 100, items));
    // The handle is taken before closing because the menu object may be gone afterwards, while
    // IsWindow can still be asked about the handle.
    const HWND popupWnd = popup->GetSafeHwnd();
    // The link and the notification flag are set by hand, so the check below shows that closing
    // clears both of them.
    button.popupMenu = popup;
    button.menuNotifySent = TRUE;
    button.ClosePopupMenu();
    EXPECT_FALSE(::IsWindow(popupWnd));
    EXPECT_EQ(nullptr, button.popupMenu) << "no link to a menu that is gone";
    EXPECT_FALSE(button.menuNotifySent);
}

// On glass, text goes white on the maximised frame of a system before Windows 7 and keeps its colour otherwise.
TEST(RibbonElement, GlassTextIsWhiteOnAMaximisedFrameBeforeWindows7)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CGlassTextLook));
    CTestHostFrame frame;
    ASSERT_TRUE(frame.CreateHost(L"Frame", CRect(20, 20, 320, 220)));
    // The button's parent is a child window, so the state that counts is that of the frame above
    // it.
    CWnd host;
    ASSERT_TRUE(host.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 20), &frame, 1));
    CLxRibbonButton button(0x90B0, L"Text");
    button.SetParentWnd(&host);
    TestSurface surface(60, 20);
    const BOOL savedWin7 = g_globalUiData.isWin7OrLater;
    const struct {
        const char* name;
        BOOL maximised;
        BOOL win7;
        COLORREF expected;
    } cases[] = {
        {"maximised, older system", TRUE, FALSE, RGB(255, 255, 255)},
        {"restored, older system", FALSE, FALSE, RGB(10, 20, 30)},
        {"maximised, Windows 7", TRUE, TRUE, RGB(10, 20, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Just the style bit is switched, which is enough for the frame to count as maximised
        // without its being resized on the screen.
        frame.ModifyStyle(c.maximised ? 0 : WS_MAXIMIZE, c.maximised ? WS_MAXIMIZE : 0);
        g_globalUiData.isWin7OrLater = c.win7;
        // Neither expected colour is 0, so a row in which no text was drawn on glass fails instead
        // of passing on the colour left by the previous one.
        CGlassTextLook::lastColor = 0;
        {
            // Drawing on glass is in force for the life of this object, so the inner block
            // confines it to the one call.
            CLxDrawOnGlass glass(TRUE);
            button.DoDrawText(&surface.Dc(), L"Text", CRect(0, 0, 60, 20), DT_SINGLELINE, RGB(10, 20, 30));
        }
        EXPECT_EQ(c.expected, CGlassTextLook::lastColor);
    }
    g_globalUiData.isWin7OrLater = savedWin7;
    CLxVisualManager::SetDefaultManager(nullptr);
}

// In high contrast the main button's label is the element's own text, so on glass it takes the glass path.
TEST(RibbonElement, MainButtonLabelInHighContrastIsDrawnByTheElementsOwnTextDrawing)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CGlassTextLook));
    const BOOL savedWhite = g_globalUiData.isHighContrastWhite;
    const BOOL savedBlack = g_globalUiData.isHighContrastBlack;
    // The two flags are set together so that exactly one high-contrast scheme is active, whatever
    // the system is set to.
    g_globalUiData.isHighContrastWhite = TRUE;
    g_globalUiData.isHighContrastBlack = FALSE;
    TestSurface surface(60, 20);
    const struct {
        BOOL disabled;
        COLORREF expected;
    } cases[] = {{FALSE, g_globalUiData.windowTextColor}, {TRUE, g_globalUiData.grayTextColor}};
    for (const auto& c : cases) {
        // A new button per row, so that its record holds the call from this row alone.
        CTextRecordingButton button;
        button.disabled = c.disabled;
        // The window text colour may well be black, which is 0, so another value marks that
        // nothing was drawn on glass.
        CGlassTextLook::lastColor = RGB(1, 2, 3);
        {
            CLxDrawOnGlass glass(TRUE);
            CLxVisualManager::GetInstance()->DrawRibbonMainButtonLabel(&surface.Dc(), &button, CRect(0, 0, 60, 20),
                                                                       L"File");
        }
        // Ends the test here if nothing was recorded, because the lines below read the first
        // entry.
        ASSERT_EQ(1u, button.calls.size()) << "disabled " << c.disabled;
        EXPECT_EQ(CString(L"File"), button.calls[0].text);
        EXPECT_EQ(UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE), button.calls[0].format);
        EXPECT_EQ(c.expected, button.calls[0].color) << "disabled " << c.disabled;
        // The same colour must arrive at the visual manager, which shows that the recorded call
        // went on along the glass path.
        EXPECT_EQ(c.expected, CGlassTextLook::lastColor) << "disabled " << c.disabled;
    }
    g_globalUiData.isHighContrastWhite = savedWhite;
    g_globalUiData.isHighContrastBlack = savedBlack;
    CLxVisualManager::SetDefaultManager(nullptr);
}

// An element answers accessibility clients for itself: its place on the screen, itself at any point, its host as
// parent and its group neighbours when it is a top-level child.
TEST(RibbonElement, AccessibleAnswersOfTheElementItself)
{
    CTestHostFrame frame;
    ASSERT_TRUE(frame.CreateHost(L"Frame", CRect(20, 20, 320, 220)));
    CWnd host;
    // The host is placed away from the frame's corner, so a rectangle left in client coordinates
    // would not match the screen position expected below.
    ASSERT_TRUE(host.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(5, 7, 205, 57), &frame, 1));
    CLxRibbonButtonsGroup group;
    auto* left = new CLxRibbonButton(0x90C0, L"Left");
    auto* middle = new CLxRibbonButton(0x90C1, L"Middle");
    group.AddElement(left);
    group.AddElement(middle);
    // Just the middle button gets a host and a rectangle; the left one stays without a window and
    // serves below as an element that has no place.
    middle->SetParentWnd(&host);
    middle->SetRect(CRect(10, 4, 40, 24));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;

    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(S_OK, middle->accLocation(&x, &y, &cx, &cy, self));
    CRect expected(10, 4, 40, 24);
    host.ClientToScreen(&expected);
    // accLocation gives left, top, width and height, not right and bottom, so the rectangle is
    // rebuilt from a point and a size.
    EXPECT_EQ(expected, CRect(CPoint(x, y), CSize(cx, cy)));

    // What it cannot place comes back as an empty place, written over the caller's variables; a child reads the
    // emptied record, not the place another element left in it.
    ASSERT_TRUE(middle->SetAccData(&host, CLxBaseAccessibleObject::m_accData));
    struct Refused {
        CLxBaseRibbonElement* element;
        VARTYPE type;
        long id;
    };
    // The first two rows ask for children the element does not have. The third has the id of the
    // element itself but the wrong variant type, and the last asks an element without a host
    // window.
    for (const Refused& c : {Refused{middle, VT_I4, 1}, Refused{middle, VT_I4, -1}, Refused{middle, VT_EMPTY, 0},
                             Refused{left, VT_I4, CHILDID_SELF}}) {
        VARIANT child;
        child.vt = c.type;
        child.lVal = c.id;
        // A value that is no valid answer, so the zeros expected below must have been written by
        // the call.
        x = y = cx = cy = 12345;
        EXPECT_EQ(S_FALSE, c.element->accLocation(&x, &y, &cx, &cy, child)) << c.type << " " << c.id;
        EXPECT_EQ(CRect(), CRect(CPoint(x, y), CSize(cx, cy))) << c.type << " " << c.id;
    }

    VARIANT hit;
    ::VariantInit(&hit);
    // The screen point (0, 0) lies outside the button, whose frame starts at (20, 20), and the
    // element still answers with itself.
    ASSERT_EQ(S_OK, middle->accHitTest(0, 0, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(CHILDID_SELF, hit.lVal);

    IDispatch* parent = nullptr;
    EXPECT_EQ(S_FALSE, middle->get_accParent(&parent)) << "only a top-level child answers its parent";
    VARIANT end;
    EXPECT_EQ(S_FALSE, middle->accNavigate(NAVDIR_PREVIOUS, self, &end));
    // From here on the button counts as a top-level child; the same questions that were refused
    // above now get answers.
    middle->accessibleChild = TRUE;
    ASSERT_EQ(S_OK, middle->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    // The interface is handed out with a reference that belongs to the caller, and so is the
    // neighbour received below.
    parent->Release();
    ASSERT_EQ(S_OK, middle->accNavigate(NAVDIR_LEFT, self, &end));
    ASSERT_EQ(VT_DISPATCH, end.vt);
    IAccessible* leftAccessible = left->GetAccessible();
    EXPECT_EQ(static_cast<IDispatch*>(leftAccessible), end.pdispVal);
    end.pdispVal->Release();
    EXPECT_EQ(S_FALSE, middle->accNavigate(NAVDIR_NEXT, self, &end))
        << "a host that is no ribbon bar keeps nothing beside the group";
    // A button has no children to go to, so this direction is refused even for a top-level child.
    EXPECT_EQ(S_FALSE, middle->accNavigate(NAVDIR_FIRSTCHILD, self, &end));
}
