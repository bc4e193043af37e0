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
#include "uilib/ribbon/RibbonSeparator.h"

#include <memory>

namespace {

// A separator-like element: the base behaviour with a separator's answer.
class TestSeparator : public CLxRibbonButton {
public:
    BOOL IsSeparator() override { return TRUE; }
};

// A frame with an accelerator table of one entry, Ctrl plus the key, for the command.
class CAccelFrame : public CTestHostFrame {
public:
    CAccelFrame(WORD key, WORD command)
    {
        ACCEL entry = {FVIRTKEY | FCONTROL, key, command};
        table = ::CreateAcceleratorTableW(&entry, 1);
    }
    ~CAccelFrame() override
    {
        DestroyHost();
        ::DestroyAcceleratorTable(table);
    }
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
    button.SetText(L"A\nB\nC");
    EXPECT_EQ(CString(L"A"), button.GetText());
    EXPECT_EQ(CString(L"B\nC"), button.GetKeys());
    button.SetText(nullptr);
    EXPECT_TRUE(button.GetText().IsEmpty());
}

TEST(RibbonElement, RemovingMnemonicsKeepsDoubledAmpersandsAsOne)
{
    struct Case {
        LPCWSTR text;
        LPCWSTR expected;
    };
    const Case cases[] = {
        {L"&Open", L"Open"},  {L"&&Print & Preview", L"&Print  Preview"},
        {L"a&&b", L"a&b"},    {L"&&&x", L"&x"},
        {L"plain", L"plain"}, {L"end&", L"end"},
        {L"&&&&", L"&&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), LxRibbonRemoveMnemonics(c.text)) << CStringA(c.text).GetString();
}

TEST(RibbonElement, QuickAccessCopyWithoutTooltipShowsItsTextWithoutMnemonics)
{
    TestCategory category;
    CLxRibbonButton button(0x9001, L"&&Print & Preview", 0);
    button.SetParentCategory(&category);
    button.loadToolTipFromResource = FALSE;
    std::unique_ptr<CLxBaseRibbonElement> copy(button.CreateQuickAccessCopy());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->isQuickAccessCopy);
    EXPECT_EQ(&button, copy->GetOriginal());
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
    CAccelFrame owner('A', kCommand);
    CAccelFrame chosen('B', kCommand);
    ASSERT_TRUE(owner.CreateHost(L"Owner", CRect(20, 20, 320, 220)));
    ASSERT_TRUE(chosen.CreateHost(L"Chosen", CRect(340, 20, 640, 220)));
    CWnd host;
    ASSERT_TRUE(host.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 20), &owner, 1));
    CLxRibbonButton button(kCommand, L"Find", 0);
    button.loadToolTipFromResource = FALSE;
    button.SetToolTipText(L"Find");
    button.SetParentWnd(&host);
    CString ownerKey;
    CString chosenKey;
    ASSERT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(kCommand, ownerKey, &owner, TRUE));
    ASSERT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(kCommand, chosenKey, &chosen, TRUE));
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
        g_pTopLevelFrame = c.set;
        const CString tip = button.GetToolTipText();
        g_pTopLevelFrame = nullptr;
        EXPECT_STREQ(c.expected.GetString(), tip.GetString());
    }
}

TEST(RibbonElement, StepLayoutModeGoesRegularIntermediateCompactAndBack)
{
    TestCategory category;
    CLxRibbonButton button(0x9002, L"Paste", 1, -1);
    button.SetParentCategory(&category);
    // A text and a small image: regular -> intermediate -> compact.
    EXPECT_TRUE(button.CanStepLayoutMode());
    button.StepLayoutMode(TRUE);
    EXPECT_TRUE(button.IsIntermediateMode());
    button.StepLayoutMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode());
    EXPECT_FALSE(button.IsIntermediateMode());
    EXPECT_FALSE(button.CanStepLayoutMode());
    button.StepLayoutMode(TRUE);
    EXPECT_TRUE(button.IsCompactMode()) << "a third step changes nothing";
    button.StepLayoutMode(FALSE);
    EXPECT_TRUE(button.IsIntermediateMode());
    EXPECT_FALSE(button.IsCompactMode());
}

TEST(RibbonElement, InitialModeFollowsTheModesTheElementHas)
{
    TestCategory category;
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
    original.AddSubItem(new TestSeparator);
    TestSurface surface(10, 10);
    EXPECT_TRUE(original.IsHidden());
    EXPECT_EQ(CSize(0, 0), original.GetSize(&surface.Dc()));
    CLxRibbonButton copy;
    copy.CopyFrom(original);
    copy.SetOriginal(&original);
    EXPECT_TRUE(copy.IsHidden());
    original.SetDefaultCommand(TRUE);
    EXPECT_FALSE(original.IsHidden()) << "a split button stays";
}

// An element is hidden for a forbidden command, outside the bar's current mode, and as the user-tools placeholder;
// a copy answers as its original.
TEST(RibbonElement, HiddenForForbiddenCommandsOtherModesAndTheToolsPlaceholder)
{
    CLxRibbonBar bar;
    CLxRibbonButton element(0x9006, L"Zoom", 0, 0);
    element.SetParentWnd(&bar);
    CLxRibbonButton copy;
    copy.CopyFrom(element);
    copy.SetOriginal(&element);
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
        std::unique_ptr<CLxUserToolsManager> tools;
        if (c.tools)
            tools = std::make_unique<CLxUserToolsManager>(0x9900, 0x9901, 0x9910);
        EXPECT_EQ(c.hidden, element.IsHidden());
        EXPECT_EQ(c.hidden, copy.IsHidden()) << "the copy follows its original";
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
    third.SetOriginal(&second);
    EXPECT_EQ(&first, third.GetOriginal()) << "a copy of a copy links to the root";

    CLxRibbonButton windowItem(0xFF00, L"&1 Doc");
    windowItem.isWindowListItem = TRUE;
    windowItem.checked = 1;
    CLxRibbonButton windowCopy;
    windowCopy.CopyFrom(windowItem);
    windowCopy.SetOriginal(&windowItem);
    EXPECT_EQ(1, windowCopy.checked);
    EXPECT_EQ(nullptr, windowCopy.GetOriginal()) << "window-list items are never originals";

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
    button.inButtonMenu = TRUE;
    std::unique_ptr<CLxBaseRibbonElement> copy(button.CreateMenuItemCopy());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(CString(L"Bold"), copy->GetText());
    EXPECT_FALSE(copy->inButtonMenu);
    EXPECT_EQ(nullptr, copy->GetOriginal());
}

TEST(RibbonElement, KeyTipBoxIsAtLeastTheLetterOPlusMargins)
{
    TestSurface surface(50, 50);
    CLxRibbonButton button(0x9007, L"Paste\nV");
    const CSize letter = surface.Dc().GetTextExtent(L"O");
    const CSize tip = button.GetKeyTipSize(&surface.Dc());
    EXPECT_EQ(letter.cx + 10, tip.cx);
    EXPECT_EQ(letter.cy + 2, tip.cy);
    button.SetKeys(L"WWWW");
    EXPECT_EQ(surface.Dc().GetTextExtent(L"WWWW").cx + 10, button.GetKeyTipSize(&surface.Dc()).cx);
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
    AccessibilityData data;
    ASSERT_TRUE(button.SetAccData(nullptr, data));
    EXPECT_EQ(CString(L"New"), data.name);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, data.role);
    EXPECT_EQ(CString(L"Press"), data.defaultAction);
    EXPECT_EQ(CString(L"Makes a new one"), data.description);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED, data.state);
    EXPECT_EQ(CString(L"Alt, H, N"), data.keyboardShortcut);

    TestSeparator separator;
    ASSERT_TRUE(separator.SetAccData(nullptr, data));
    EXPECT_EQ(CString(L"Separator"), data.name);
    EXPECT_EQ(ROLE_SYSTEM_SEPARATOR, data.role);
    EXPECT_EQ(0, data.state);
    EXPECT_TRUE(data.defaultAction.IsEmpty());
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
    button.GetElementsByText(L"special", found);
    ASSERT_EQ(1, found.GetSize());
    EXPECT_EQ(special, found[0]);
    CList<UINT, UINT> ids;
    button.CollectCommandIDs(ids);
    button.CollectCommandIDs(ids);
    EXPECT_EQ(2, ids.GetCount());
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
    const Case cases[] = {
        {L"&Format Painter", {L"pain"}, FALSE, true},      {L"&Format Painter", {L"ainter"}, FALSE, false},
        {L"&Format Painter", {L"for", L"pa"}, TRUE, true}, {L"&Format Painter", {L"for", L"x"}, TRUE, false},
        {L"&Format Painter", {L"for", L"x"}, FALSE, true}, {L"Copy", {L"f"}, FALSE, false},
    };
    for (const Case& c : cases) {
        CLxRibbonButton button(0x9020, c.text, 0);
        button.loadToolTipFromResource = FALSE;
        CStringArray words;
        for (LPCWSTR w : c.words)
            words.Add(w);
        CLxRibbonElementArray results;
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
    EXPECT_EQ(&paste, results[0]);
}

namespace {

// The element a customisation row stands for, and the row's label.
CLxBaseRibbonElement* TreeRowElement(CLxGridRow* row)
{
    return reinterpret_cast<CLxBaseRibbonElement*>(row->GetData());
}

CString TreeRowLabel(CLxGridRow* row)
{
    const COleVariant& value = row->GetItem(0)->GetValue();
    return value.vt == VT_BSTR ? CString(value.bstrVal) : CString();
}

} // namespace

TEST(RibbonElement, AddToTreeListsEachCommandOnceWithItsLabel)
{
    CLxGridCtrl grid;
    grid.InsertColumn(0, L"Command", 200);
    grid.InsertColumn(1, L"Keys", 80);
    CLxRibbonButton bold(0x9030, L"&Bold", 0);
    CLxRibbonButton described(0x9031, L"Italic", 0);
    described.SetToolTipText(L"Make &Italic && Slanted");
    CLxRibbonButton sameCommand(0x9030, L"Bold again", 0);
    CLxRibbonButton noCommand(0, L"Nothing", 0);
    CLxRibbonButton allOnes(0xFFFFFFFF, L"None", 0);
    CLxRibbonButton recentFile(0xE112, L"Recent", 0);
    CLxRibbonSeparator separator;
    separator.SetID(0x9032);
    CLxRibbonLabel label(L"Caption");
    label.SetID(0x9033);
    struct Case {
        const char* name;
        CLxBaseRibbonElement* element;
        LPCWSTR label; // null: not added
    };
    const Case cases[] = {
        {"plain command", &bold, L"Bold"},
        {"tooltip without mnemonics", &described, L"Make Italic & Slanted"},
        {"command listed already", &sameCommand, nullptr},
        {"no command", &noCommand, nullptr},
        {"no command (all ones)", &allOnes, nullptr},
        {"recent file", &recentFile, nullptr},
        {"separator", &separator, nullptr},
        {"label", &label, nullptr},
    };
    for (const Case& c : cases) {
        c.element->loadToolTipFromResource = FALSE;
        const int before = grid.GetRowCount();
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
    category->AllowSubItems();
    grid.AddRow(category, FALSE);
    CLxRibbonButton paste(0x9040, L"&Paste", 0);
    paste.AddSubItem(new CLxRibbonButton(0x9041, L"Paste Special"));
    paste.AddSubItem(new CLxRibbonButton(0, L"No command"));
    paste.AddSubItem(new CLxRibbonButton(0x9042, L"Paste Link"));
    paste.loadToolTipFromResource = FALSE;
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
    EXPECT_EQ(4, grid.GetRowCount());
    // The same command once more under the category adds nothing; under another parent it is listed again.
    CLxRibbonButton again(0x9040, L"Paste", 0);
    again.loadToolTipFromResource = FALSE;
    again.hideSubItemsFromLists = TRUE;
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
        EXPECT_EQ(c.image, button.customImage) << CStringA(c.text).GetString();
    }
}
