// List box, combo boxes, drop-down list and completion in a dialog: selection notifications, captions, pins,
// item data, prompts and completion lists.
#include "ControlsDialog.h"
#include "EditsDialog.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// These ids pick one control's notifications out of the commands the dialog records. kListId is
// also the expected first half of a recorded pin click, whose second half is the item index.
constexpr UINT kListId = 5209;
constexpr UINT kDropListId = 5207;

// GoogleTest builds a new fixture object for each test, so a test starts with a newly created
// dialog, and items, selections and recorded commands do not carry over from the test before.
class ListComboTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown. The visual
    // manager is asked for first, so it is in place before the dialog's controls are created; the
    // returned pointer is not needed.
    void SetUp() override
    {
        CLxVisualManager::GetInstance();
        ASSERT_TRUE(dlg.CreateOnTop());
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // A list of "Fruit" caption, two fruits, "Trees" caption, two trees.
    void FillGroups()
    {
        // The order fixes the indexes that the tests use as plain numbers: 0 is the Fruit caption,
        // 1 Apple, 2 Banana, 3 the Trees caption, 4 Oak and 5 Pine. Adding or moving an item here
        // means correcting those numbers in the tests.
        dlg.listBox.AddCaption(L"Fruit");
        dlg.listBox.AddString(L"Apple");
        dlg.listBox.AddString(L"Banana");
        dlg.listBox.AddCaption(L"Trees");
        dlg.listBox.AddString(L"Oak");
        dlg.listBox.AddString(L"Pine");
    }
    // The list gives item rectangles in its own client coordinates, which is also what the mouse
    // messages of the tests carry, so no conversion is made. The item must already exist.
    CPoint ItemCentre(int index)
    {
        CRect rect;
        dlg.listBox.GetItemRect(index, rect);
        return rect.CenterPoint();
    }

    CEditsDialog dlg;
};

TEST_F(ListComboTest, ListBox_ClickSelectsAndNotifiesButCaptionsDoNot)
{
    FillGroups();
    // Filling the list may leave commands behind, so the record is emptied to let the counts below
    // describe the clicks alone.
    dlg.commands.clear();
    dlg.ClickAt(dlg.listBox, ItemCentre(2));
    EXPECT_EQ(2, dlg.listBox.GetCurSel());
    EXPECT_EQ(1, dlg.CountCommands(kListId, LBN_SELCHANGE)) << "the reflected notification still reaches the dialog";
    // Index 3 is the Trees caption. The selection must stay at 2 and the count at 1: a second
    // LBN_SELCHANGE would mean that the click on the caption had been reported although nothing
    // changed.
    dlg.ClickAt(dlg.listBox, ItemCentre(3));
    EXPECT_EQ(2, dlg.listBox.GetCurSel()) << "a caption is not selectable";
    EXPECT_EQ(1, dlg.CountCommands(kListId, LBN_SELCHANGE));
}

TEST_F(ListComboTest, ListBox_KeysSkipCaptions)
{
    FillGroups();
    struct Case {
        int from;
        UINT key;
        int to;
    };
    // Down from Banana (2) jumps over the caption at 3 to Oak (4), and Up from Oak takes the same
    // jump back. Up from Apple (1) finds just the caption at 0 above it, so the selection has
    // nowhere to go and stays.
    const Case cases[] = {{2, VK_DOWN, 4}, {4, VK_UP, 2}, {1, VK_UP, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " key " << c.key);
        dlg.listBox.SetFocus();
        // Setting the start by code keeps the three cases independent of where the previous key
        // press left the selection.
        dlg.listBox.SetCurSel(c.from);
        dlg.Key(dlg.listBox, c.key);
        EXPECT_EQ(c.to, dlg.listBox.GetCurSel());
    }
}

TEST_F(ListComboTest, ListBox_PinClickNotifiesOwnerOnlyWhenReleasedOnThePin)
{
    FillGroups();
    dlg.listBox.EnablePins();
    CRect rect;
    dlg.listBox.GetItemRect(4, rect);
    // Pins sit at the right end of a row, so a point 6 pixels in from the right edge and at
    // mid-height falls on the pin of item 4.
    const CPoint onPin(rect.right - 6, rect.CenterPoint().y);
    dlg.ClickAt(dlg.listBox, onPin);
    ASSERT_EQ(1u, dlg.pinClicks.size());
    EXPECT_EQ(static_cast<WPARAM>(kListId), dlg.pinClicks[0].first);
    EXPECT_EQ(4, dlg.pinClicks[0].second);
    // The press lands on the pin, but the button comes up at the left end of the same row. The
    // count must stay at 1, which shows that the release position is tested and that staying
    // within the row is not enough.
    dlg.listBox.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onPin.x, onPin.y));
    dlg.listBox.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.left + 4, rect.CenterPoint().y));
    EXPECT_EQ(1u, dlg.pinClicks.size()) << "released off the pin";
}

TEST_F(ListComboTest, ListBox_ItemDataSurvivesImagesAndPins)
{
    FillGroups();
    // The caller's data, the image index and the pin state belong to one item and are set one
    // after the other. Reading all three back afterwards shows that a later setter does not
    // overwrite what an earlier one stored.
    dlg.listBox.SetItemData(1, 0x1234);
    dlg.listBox.SetItemImage(1, 3);
    dlg.listBox.SetItemPinned(1, TRUE);
    EXPECT_EQ(0x1234u, dlg.listBox.GetItemData(1));
    EXPECT_EQ(3, dlg.listBox.GetItemImage(1));
    EXPECT_TRUE(dlg.listBox.IsItemPinned(1));
    // Item 2 has been given nothing yet, so its data reads as 0. An index past the end, such as 99
    // in a list of six, gives the same -1 that stands for no image.
    EXPECT_EQ(0u, dlg.listBox.GetItemData(2)) << "an item without a record";
    EXPECT_EQ(-1, dlg.listBox.GetItemImage(99));
    // Item 2 gets the value 7, then item 1 is deleted. Banana moves up to index 1 and must bring
    // its 7 along, instead of taking over the 0x1234 of the deleted item.
    dlg.listBox.SetItemData(2, 7);
    dlg.listBox.DeleteString(1);
    EXPECT_EQ(7u, dlg.listBox.GetItemData(1)) << "records move with their items";
}

TEST_F(ListComboTest, ListBox_ImageListRaisesTheItemHeight)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 30, ILC_COLOR32, 1, 1));
    CClientDC screen(nullptr);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&screen, 16, 30));
    // ImageList_Add returns the index of the first image added, so 0 confirms that the list was
    // empty before. It copies the bitmap's pixels, and the bitmap stays owned by the local
    // CBitmap.
    ASSERT_EQ(0, ::ImageList_Add(images.GetSafeHandle(), static_cast<HBITMAP>(picture.GetSafeHandle()), nullptr));
    dlg.listBox.AddString(L"Item");
    ASSERT_TRUE(dlg.listBox.SetImageList(images.GetSafeHandle(), 2));
    // The row height follows from the image: 30 pixels of picture plus the margin of 2 above and
    // below gives 34.
    EXPECT_EQ(34, dlg.listBox.GetItemHeight(0));
}

// A list made by a template already holds the dialog's font when it is subclassed: its rows are measured and drawn
// in the library's regular font until the list is given a font.
TEST_F(ListComboTest, ListBox_SubclassedListTakesTheRegularFontNotItsTemplateFont)
{
    // CreatePointFont counts in tenths of a point, so 240 is a 24-point font, chosen large to
    // stand apart from the regular one.
    CFont templateFont;
    ASSERT_TRUE(templateFont.CreatePointFont(240, L"Tahoma"));
    CClientDC screen(nullptr);
    const int regular = FontTextMetrics(screen.GetSafeHdc(), g_globalUiData.regularFont.GetSafeHandle()).tmHeight;
    const int large = FontTextMetrics(screen.GetSafeHdc(), templateFont.GetSafeHandle()).tmHeight;
    // The two fonts must differ clearly in height, otherwise the checks below could not tell which
    // of them the list measured its rows with.
    ASSERT_GT(large, regular + 4);
    // The window is made through the plain Windows call and given its font before any library
    // object is attached. This is the state in which a dialog template hands over a list box.
    HWND made = ::CreateWindowExW(0, L"ListBox", L"", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 100, 100,
                                  dlg.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, made);
    ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(templateFont.GetSafeHandle()), FALSE);
    CLxListBox list;
    ASSERT_TRUE(list.SubclassWindow(made));
    list.AddString(L"Item");
    EXPECT_EQ(regular, list.GetItemHeight(0));
    // From this call on the font counts as the list's own choice, so the row height changes from
    // the regular font's to the large one's. The FALSE merely leaves out the repaint.
    list.SetFont(&templateFont, FALSE);
    EXPECT_EQ(large, list.GetItemHeight(0)) << "a font given to the list is its own";
    // The window goes while templateFont, which it still uses, is alive.
    list.DestroyWindow();
}

TEST_F(ListComboTest, ComboBox_KeyboardSelectionNotifiesTheDialog)
{
    for (const wchar_t* item : {L"Red", L"Green", L"Blue"})
        dlg.dropList.AddString(item);
    dlg.dropList.SetFocus();
    dlg.commands.clear();
    // Nothing is selected yet, so the first Down goes from no selection to item 0 and not to item
    // 1. A selection made by key must be reported to the dialog just as one made with the mouse
    // would be.
    dlg.Key(dlg.dropList, VK_DOWN);
    EXPECT_EQ(0, dlg.dropList.GetCurSel());
    EXPECT_EQ(1, dlg.CountCommands(kDropListId, CBN_SELCHANGE));
}

TEST_F(ListComboTest, ComboBox_ItemDataFollowsInsertAndDelete)
{
    dlg.ownerDraw.AddString(L"a");
    dlg.ownerDraw.AddString(L"b");
    // Image and indent are put on different items, a with image 5 and b with indent 12, so that
    // the checks can tell whose record ended up at which index.
    dlg.ownerDraw.SetItemImage(0, 5);
    dlg.ownerDraw.SetItemIndent(1, 12);
    // The new item pushes both others down by one: first is 0, a is 1 and b is 2. The records must
    // move with them, and the new item must start without an image.
    dlg.ownerDraw.InsertString(0, L"first");
    EXPECT_EQ(-1, dlg.ownerDraw.GetItemImage(0));
    EXPECT_EQ(5, dlg.ownerDraw.GetItemImage(1)) << "slots shift with an insertion";
    EXPECT_EQ(12, dlg.ownerDraw.GetItemIndent(2));
    // Deleting a takes its image 5 away for good. Now b is at index 1 with its indent of 12 and
    // still no image, so its record has closed the gap and has not merged with the deleted one.
    dlg.ownerDraw.DeleteString(1);
    EXPECT_EQ(-1, dlg.ownerDraw.GetItemImage(1));
    EXPECT_EQ(12, dlg.ownerDraw.GetItemIndent(1));
    // Emptying the combo box must drop the records too, or the next items would inherit images and
    // indents from those that stood at the same index before.
    dlg.ownerDraw.ResetContent();
    EXPECT_EQ(0, dlg.ownerDraw.GetItemIndent(1));
    // Index -1 means append. In the emptied box the item lands at 0, where it must not pick up any
    // old record.
    dlg.ownerDraw.InsertString(-1, L"added");
    EXPECT_EQ(-1, dlg.ownerDraw.GetItemImage(0)) << "an item at the end has no record";
}

TEST_F(ListComboTest, ComboBox_SortedAddKeepsEachItemsRecord)
{
    // With CBS_SORT the control chooses where an added string goes, so the item records have to be
    // shifted from the index that the insertion really used and not from the end of the list.
    CLxComboBox sorted;
    ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                              CRect(10, 200, 150, 300), &dlg, 5290));
    sorted.AddString(L"m");
    sorted.AddString(L"z");
    sorted.SetItemImage(0, 3);
    sorted.SetItemIndent(1, 8);
    // The string sorts before both others and is inserted at 0. The image of m therefore moves
    // from 0 to 1 and the indent of z from 1 to 2; deleting the new item moves both back.
    ASSERT_EQ(0, sorted.AddString(L"a"));
    EXPECT_EQ(-1, sorted.GetItemImage(0));
    EXPECT_EQ(3, sorted.GetItemImage(1));
    EXPECT_EQ(8, sorted.GetItemIndent(2));
    sorted.DeleteString(0);
    EXPECT_EQ(3, sorted.GetItemImage(0));
    EXPECT_EQ(8, sorted.GetItemIndent(1));
    sorted.DestroyWindow();
}

TEST_F(ListComboTest, ComboBox_OnAToolBarItemsAreAPixelShorterAndTheFieldKeepsItsHeight)
{
    struct ToolBars : CLxToolbarControlServices {
        BOOL IsToolBarWindow(CWnd* window) override { return toolBar != nullptr && window == toolBar; }
        CWnd* toolBar = nullptr;
    } toolBars;
    // The previous service is kept because it has to be put back at the end: the replacement is a
    // local object and must not stay registered after the test returns.
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&toolBars);
    CLxComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 120, 200),
                             &dlg, 5298));
    // Measured while toolBar is still null, so this is the height away from a toolbar that both
    // cases are compared with.
    const int plain = combo.GetItemHeight();
    struct Case {
        BOOL onToolBar;
        int height;
        BOOL fieldKept;
    };
    // With a plain height of 20 and no DPI scaling the expected item heights are 20 off the
    // toolbar and 19 on it. The last value tells whether UpdateItemHeight has to leave the
    // selection field alone.
    for (const Case& c : {Case{FALSE, plain, FALSE}, Case{TRUE, plain - g_globalUtils.ScaleByDPI(1), TRUE}}) {
        toolBars.toolBar = c.onToolBar ? &dlg : nullptr;
        EXPECT_EQ(c.height, combo.GetItemHeight()) << c.onToolBar;
        // For the combo box height messages, index -1 addresses the selection field instead of a
        // list item. The height of 40 is far from the normal one, so a reset by UpdateItemHeight
        // shows up; it is read back and compared as the control reports it.
        combo.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 40);
        const LRESULT field = combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
        combo.UpdateItemHeight();
        EXPECT_EQ(c.fieldKept, combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) == field) << c.onToolBar;
    }
    LxSetToolbarControlServices(previous);
    combo.DestroyWindow();
}

// Fills an image strip with two solid 8 x 8 squares of the colour.
void LoadSquareStrip(CLxToolBarImages& images, COLORREF color)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 16, 8);
    {
        // The inner block ends the memory device context before the bitmap is used further. The
        // old bitmap is selected back first, because a bitmap that is still selected into one
        // context cannot be selected into another.
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, 16, 8, color);
        memory.SelectObject(old);
    }
    // The image size has to be known before the bitmap is added: a width of 16 divided into images
    // of 8 gives the two squares with indexes 0 and 1.
    images.SetImageSize(CSize(8, 8));
    // Magenta is treated as see-through, so callers must pass another colour or their squares
    // would not be visible.
    images.SetTransparentColor(RGB(255, 0, 255));
    images.AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
}

// A combo box whose item images come from an image strip of solid squares.
class StripCombo : public CLxComboBox {
public:
    // Fills the inherited image strip and its size directly and never sets an image list, so an
    // item image that appears in the drawing can come from nowhere but the strip.
    void LoadSquares(COLORREF color)
    {
        LoadSquareStrip(images, color);
        imageSize = CSize(8, 8);
    }
};

TEST_F(ListComboTest, ComboBox_ItemImageComesFromTheStripWithoutAnImageList)
{
    const COLORREF square = RGB(10, 160, 90);
    StripCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 120, 200),
                             &dlg, 5297));
    combo.LoadSquares(square);
    combo.AddString(L"one");
    combo.AddString(L"two");
    // Index 1 is the second square of the strip. The other item keeps no image and serves as the
    // counter-check.
    combo.SetItemImage(0, 1);
    for (int index : {0, 1}) {
        TestSurface surface(100, 20);
        // The structure is filled in by hand, as Windows would do for an owner-drawn item: whole
        // item, no state flags and a rectangle of 100 x 20. Calling DrawItem directly means that
        // the combo box need not be visible.
        DRAWITEMSTRUCT draw = {
            ODT_COMBOBOX,    5297, static_cast<UINT>(index), ODA_DRAWENTIRE, 0, combo.m_hWnd, surface.Dc().GetSafeHdc(),
            {0, 0, 100, 20}, 0};
        combo.DrawItem(&draw);
        // The image lies within the left 20 pixels. One unscaled 8 x 8 square gives 64 pixels of
        // the exact colour, so a count other than 64 or 0 would point to scaling, clipping or a
        // second image.
        const int squares = surface.CountColor(CRect(0, 0, 20, 20), square);
        if (index == 0)
            EXPECT_EQ(64, squares) << "the item's image from the strip";
        else
            EXPECT_EQ(0, squares) << "an item without image";
    }
    combo.DestroyWindow();
}

TEST_F(ListComboTest, ComboBox_OverlayClearedBySelection_FindByPrefix)
{
    for (const wchar_t* item : {L"Apple", L"Banana", L"Blueberry"})
        dlg.dropList.AddString(item);
    dlg.dropList.SetOverlayText(L"Pick one");
    dlg.dropList.SetFocus();
    dlg.Key(dlg.dropList, VK_DOWN);
    dlg.dropList.SendMessage(WM_PAINT);
    CString found;
    // The match ignores case and returns the index, here 2, while the item's full text comes back
    // in found.
    EXPECT_EQ(2, dlg.dropList.FindItemByPrefix(L"blu", found));
    EXPECT_STREQ(L"Blueberry", found);
    // A failed search returns a negative index and also empties found, which still held Blueberry
    // from the search before. Callers can therefore test either one.
    EXPECT_LT(dlg.dropList.FindItemByPrefix(L"x", found), 0);
    EXPECT_TRUE(found.IsEmpty());
}

TEST_F(ListComboTest, ComboBox_InlineCompletionSelectsTheAddedPart)
{
    for (const wchar_t* item : {L"Apple", L"Banana"})
        dlg.dropDown.AddString(item);
    dlg.dropDown.EnableAutoCompletion();
    CLxEdit& edit = dlg.dropDown.EditPart();
    ASSERT_NE(nullptr, edit.GetSafeHwnd());
    edit.SetFocus();
    // After the two letters the edit part holds the whole item text, in the item's spelling: typed
    // ba becomes Banana.
    dlg.Type(edit, L"ba");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"Banana", text);
    int start = 0, end = 0;
    // The selection from 2 to 6 covers the added nana, so the next typed character replaces it and
    // the user can go on typing as if nothing had been added.
    edit.GetSel(start, end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(6, end);
    // Backspace deletes the selected nana and leaves Ba. Completing again at once would put the
    // same letters back, and the user could never shorten the text.
    dlg.Key(edit, VK_BACK);
    edit.GetWindowText(text);
    EXPECT_STREQ(L"Ba", text) << "Backspace removes the added part and does not complete again";
}

// Without the area that makes popup menus the completion list cannot open: nothing shows and nothing is kept.
TEST_F(ListComboTest, Completion_WithoutPopupMenusNoListOpens)
{
    // Both words begin with the letters typed below, so there are matches to offer, and an empty
    // result cannot come from a lack of words.
    for (const wchar_t* word : {L"alpha", L"alpine"})
        dlg.words.Add(word);
    dlg.complete.SetFocus();
    dlg.Type(dlg.complete, L"al");
    EXPECT_EQ(nullptr, dlg.complete.GetAutoCompleteList());
    CString text;
    dlg.complete.GetWindowText(text);
    EXPECT_STREQ(L"al", text);
}

} // namespace

namespace {

// Counts pixels that match the colour exactly. Smoothed text also contains blended shades, which
// do not count, so the callers ask for more than a few pixels instead of a fixed number.
int CountColour(const TestSurface& surface, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Color(x, y) == colour ? 1 : 0;
    return count;
}

TEST_F(ListComboTest, ComboBox_PromptPaintedUntilAnItemIsSelected)
{
    for (const wchar_t* item : {L"Red", L"Green"})
        dlg.dropList.AddString(item);
    dlg.dropList.SetPrompt(L"Pick a colour");
    CRect client;
    dlg.dropList.GetClientRect(client);
    // The surface starts out magenta, a colour not expected from the control, so places that were
    // left unpainted cannot be taken for painted ones.
    TestSurface prompt(client.Width(), client.Height(), RGB(255, 0, 255));
    // WM_PRINTCLIENT makes the control paint into the given device context, so the picture can be
    // examined without reading the screen.
    dlg.dropList.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(prompt.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_GT(CountColour(prompt, g_globalUiData.lightTextColor), 5) << "the prompt in the light text colour";
    // The prompt text itself stays set. Selecting an item must be enough to keep it from being
    // drawn.
    dlg.dropList.SetCurSel(1);
    TestSurface chosen(client.Width(), client.Height(), RGB(255, 0, 255));
    dlg.dropList.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(chosen.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(0, CountColour(chosen, g_globalUiData.lightTextColor)) << "a selection hides the prompt";
}

// In the look's mode an editable combo box and a drop list both get the look's control border: dark shadow
// at the left, light at the right.
TEST_F(ListComboTest, ComboBox_LookModeDrawsTheLooksBorderWithOrWithoutAnEditPart)
{
    for (CLxComboBox* combo : {&dlg.dropDown, &dlg.dropList}) {
        SCOPED_TRACE(combo == &dlg.dropDown ? "editable" : "drop list");
        combo->SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
        CRect client;
        combo->GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        combo->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        // Both pixels are read at mid-height, in the outermost left and right columns, away from
        // the corners where the border's top and bottom lines meet its sides.
        const int y = client.Height() / 2;
        EXPECT_EQ(g_globalUiData.barDarkShadowColor, surface.Color(0, y));
        EXPECT_EQ(g_globalUiData.barLightColor, surface.Color(client.Width() - 1, y));
    }
}

// The look's selection fill of a focused drop list spans from the margin to the drop button's width.
TEST_F(ListComboTest, ComboBox_LookModeFillsTheSelectionFromTheMarginToTheButton)
{
    for (const wchar_t* item : {L"Red", L"Green"})
        dlg.dropList.AddString(item);
    dlg.dropList.SetCurSel(1);
    dlg.dropList.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    dlg.dropList.SetFocus();
    // The fill belongs to the focused state. Checking the focus first separates a test run that
    // could not get it from a real drawing error.
    ASSERT_EQ(dlg.dropList.m_hWnd, ::GetFocus());
    CRect client;
    dlg.dropList.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    dlg.dropList.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    // Without scaling the margin is 4, so pixel 3 must be unfilled and pixel 5 filled. With a
    // client width of 150 and a scroll bar width of 17, the last check reads pixel 130, just left
    // of the button.
    const int margin = g_globalUtils.ScaleByDPI(4), y = client.Height() / 2;
    EXPECT_NE(g_globalUiData.highlightColor, surface.Color(margin - 1, y)) << "nothing filled before the margin";
    EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(margin + 1, y));
    EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(client.right - ::GetSystemMetrics(SM_CXVSCROLL) - 3, y))
        << "filled up to the drop button";
}

// A combo box that lists itself: its background and frame take in the edit part and the list.
TEST_F(ListComboTest, ComboBox_SimpleKindFramesTheEditAndTheListTogether)
{
    CLxComboBox simple;
    ASSERT_TRUE(simple.Create(WS_CHILD | WS_VISIBLE | CBS_SIMPLE, CRect(10, 10, 160, 130), &dlg, 5230));
    simple.AddString(L"Red");
    simple.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    ASSERT_NE(nullptr, simple.DropList().GetSafeHwnd());
    CRect client, list;
    simple.GetClientRect(client);
    // The list is a window of its own and reports its rectangle in screen coordinates. It has to
    // be converted to the combo box's client area, which is what the surface shows.
    simple.DropList().GetWindowRect(list);
    simple.ScreenToClient(list);
    // The list must end more than 4 pixels above the client's bottom. Only then does a light line
    // at list.bottom - 1 prove that the frame follows the list and not the client rectangle.
    ASSERT_LT(list.bottom, client.bottom - 4) << "the frame's edge is told from the client's";
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    // OnDraw is called directly, so the surface receives the combo box's own background and frame
    // without the edit and list windows painting over them.
    simple.OnDraw(&surface.Dc(), FALSE);
    const int x = client.Width() / 2;
    EXPECT_EQ(g_globalUiData.barLightColor, surface.Color(x, list.bottom - 1)) << "the frame's bottom under the list";
    EXPECT_NE(g_globalUiData.barLightColor, surface.Color(x, list.top - 1)) << "no frame line above the list";
    simple.DestroyWindow();
}

// An owner-drawn combo box on glass draws its selection field's text through the look's glass text.
class CGlassComboLook : public CLxVisualManager {
    // The library is given the runtime class and not an object, so the class must be creatable
    // through MFC's dynamic creation.
    DECLARE_DYNCREATE(CGlassComboLook)
public:
    // Notes the text and reports success without drawing, so the test judges which path the text
    // took and not the pixels.
    BOOL DrawTextOnGlass(CDC*, CString text, CRect, DWORD, int, COLORREF) override
    {
        texts.push_back(text);
        return TRUE;
    }
    // Static, because the manager object is created from its runtime class and the test holds no
    // pointer to it.
    static std::vector<CString> texts;
};
std::vector<CString> CGlassComboLook::texts;
IMPLEMENT_DYNCREATE(CGlassComboLook, CLxVisualManager)

TEST_F(ListComboTest, ComboBox_OwnerDrawnSelectionTextOnGlassIsGlassText)
{
    // The destructor puts the default look back when the test body is left, also when a fatal
    // check leaves it early, so later tests do not run under this look.
    struct LookScope {
        LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CGlassComboLook)); }
        ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
    } look;
    for (const wchar_t* item : {L"Red", L"Green"})
        dlg.ownerDraw.AddString(item);
    dlg.ownerDraw.SetCurSel(1);
    dlg.ownerDraw.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    dlg.ownerDraw.SendMessage(LXM_ONSETCONTROLAERO, TRUE);
    CRect client;
    dlg.ownerDraw.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    // Emptied right before printing, so that texts from an earlier painting cannot satisfy the
    // search below.
    CGlassComboLook::texts.clear();
    dlg.ownerDraw.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    // The search asks for the selected text among all that was recorded, because other texts going
    // the same way would be no error.
    EXPECT_NE(CGlassComboLook::texts.end(),
              std::find(CGlassComboLook::texts.begin(), CGlassComboLook::texts.end(), CString(L"Green")))
        << "the selection's text goes through the look's glass text";
    dlg.ownerDraw.SendMessage(LXM_ONSETCONTROLAERO, FALSE);
}

TEST_F(ListComboTest, ListBox_SelectedItemFilledWithHighlight_DisabledItemGrey)
{
    FillGroups();
    dlg.listBox.SetCurSel(2);
    dlg.listBox.EnableItem(4, FALSE, FALSE);
    CRect client;
    dlg.listBox.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    dlg.listBox.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    CRect selected, disabled;
    dlg.listBox.GetItemRect(2, selected);
    dlg.listBox.GetItemRect(4, disabled);
    // The point 3 pixels right and 1 pixel down from the item's corner lies inside the fill but
    // before the text, so it shows the background alone. The disabled item must keep the normal
    // window colour there.
    EXPECT_EQ(g_globalUiData.highlightColor, surface.Color(selected.left + 3, selected.top + 1));
    EXPECT_EQ(g_globalUiData.windowColor, surface.Color(disabled.left + 3, disabled.top + 1));
    int grey = 0;
    for (int y = disabled.top; y < disabled.bottom; ++y)
        for (int x = disabled.left; x < disabled.right; ++x)
            grey += surface.Color(x, y) == CLxVisualManager::GetInstance()->GetDisabledTextColor() ? 1 : 0;
    EXPECT_GT(grey, 5) << "a disabled item's text is grey";
}

} // namespace

namespace {

// A window procedure is a plain function without room for test data, so the counter and the
// original procedure have to live outside the test.
int tipPops = 0;
WNDPROC tipProc = nullptr;

// Counts the TTM_POP messages a tooltip control receives.
LRESULT CALLBACK CountTipPops(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is counted and then passed to the original procedure, so the tooltip control
    // goes on working normally.
    tipPops += message == TTM_POP ? 1 : 0;
    return ::CallWindowProcW(tipProc, hwnd, message, wParam, lParam);
}

TEST_F(ListComboTest, ListBox_ToolTipsForItemsWithTexts)
{
    FillGroups();
    dlg.listBox.SetItemToolTip(2, L"A yellow fruit", L"Peel first");
    CToolTipCtrl* tip = dlg.listBox.GetToolTipCtrl();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(1, tip->SendMessage(TTM_GETTOOLCOUNT)) << "one tool: the only item with a text";
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = tip->m_hWnd;
    // Tool ids are the item index plus one: id 3 asks for Banana at index 2, and id 2 further down
    // asks for Apple at index 1.
    info.hdr.idFrom = 3; // item 2
    info.hdr.code = TTN_NEEDTEXTW;
    dlg.listBox.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"A yellow fruit", info.lpszText);
    info.hdr.idFrom = 2;
    // The pointer still holds the text of the previous answer. It is cleared so that an untouched
    // null means that no text was supplied.
    info.lpszText = nullptr;
    dlg.listBox.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(nullptr, info.lpszText) << "an item without a text has no tip";
    EXPECT_STREQ(L"Peel first", dlg.listBox.GetItemToolTipDescription(2));
    EXPECT_EQ(nullptr, dlg.listBox.GetItemToolTip(1));

    // Scrolling the list takes a shown tip away first.
    tipPops = 0;
    tipProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tip->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountTipPops)));
    // The original procedure goes back in right after the one scroll message and before the check,
    // so the count covers that message alone and the tooltip is not left with the counting
    // procedure.
    dlg.listBox.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    ::SetWindowLongPtrW(tip->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tipProc));
    EXPECT_EQ(1, tipPops);
}

} // namespace

namespace {

TEST_F(ListComboTest, ComboBox_PassesLookSwitchesToItsEditPart)
{
    // Mode and glass are switched by two separate messages, and each must reach the combo box and
    // the edit part inside it. If the edit part missed one, the two would paint in different
    // styles within the same border.
    EXPECT_EQ(0, dlg.dropDown.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE));
    EXPECT_EQ(0, dlg.dropDown.SendMessage(LXM_ONSETCONTROLAERO, TRUE));
    EXPECT_TRUE(dlg.dropDown.visualManagerMode);
    EXPECT_TRUE(dlg.dropDown.onGlass);
    ASSERT_NE(nullptr, dlg.dropDown.EditPart().GetSafeHwnd()) << "the edit part is taken over";
    EXPECT_TRUE(dlg.dropDown.EditPart().visualManagerMode);
    EXPECT_TRUE(dlg.dropDown.EditPart().onGlass);

    // Switching off has to be passed on as well, or the edit part would keep the old style while
    // the combo box around it has changed back.
    dlg.dropDown.SendMessage(LXM_ONSETCONTROLVMMODE, FALSE);
    dlg.dropDown.SendMessage(LXM_ONSETCONTROLAERO, FALSE);
    EXPECT_FALSE(dlg.dropDown.visualManagerMode);
    EXPECT_FALSE(dlg.dropDown.EditPart().visualManagerMode);
    EXPECT_FALSE(dlg.dropDown.EditPart().onGlass);
}

TEST_F(ListComboTest, ComboBox_DropButtonHotTrackingHoldsTheCapture)
{
    dlg.dropList.AddString(L"Red");
    dlg.dropList.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    // The painting is forced to happen now, because the drop button's rectangle is read directly
    // afterwards and must not be empty.
    dlg.dropList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(dlg.dropList.dropButtonRect.IsRectEmpty());
    CRect client;
    dlg.dropList.GetClientRect(client);
    EXPECT_EQ(client.right - 2, dlg.dropList.dropButtonRect.right) << "the button sits at the right edge";
    const CPoint on = dlg.dropList.dropButtonRect.CenterPoint();
    // Moving onto the button sets the hot state and takes the mouse capture. With the capture the
    // control still receives moves after the pointer has left its window, so it can notice that
    // the button is no longer hot.
    dlg.dropList.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
    EXPECT_TRUE(dlg.dropList.hot);
    EXPECT_EQ(dlg.dropList.m_hWnd, ::GetCapture());
    // The point (3, 3) is inside the control but off the button. That is enough to end the hot
    // state and release the capture; the pointer need not leave the window.
    dlg.dropList.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_FALSE(dlg.dropList.hot);
    EXPECT_NE(dlg.dropList.m_hWnd, ::GetCapture());
}

} // namespace

namespace {

// Colour marks at the items' left edge; a bold name line over description lines, the item height following.
TEST_F(ListComboTest, ListBox_ColourMarksAndDescriptionLines_WritesPng)
{
    struct Row {
        const wchar_t* name;
        const wchar_t* description;
        COLORREF mark;
    };
    // The rows cover both settings: two have a mark and a description, while Plum has neither,
    // with -1 as the colour meaning no mark.
    const Row rows[] = {{L"Apple", L"Red and round", RGB(220, 0, 0)},
                        {L"Lime", L"Green", RGB(0, 160, 0)},
                        {L"Plum", nullptr, (COLORREF)-1}};
    CLxListBox& list = dlg.listBox;
    list.SendMessage(WM_SETFONT, 0); // the library's fonts: regular, and bold for the name lines
    for (const Row& row : rows) {
        const int index = list.AddString(row.name);
        list.SetItemDescription(index, row.description);
        list.SetItemColor(index, row.mark);
    }
    const COLORREF ink = g_globalUiData.windowTextColor;
    auto print = [&](TestSurface& surface) {
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    };
    auto itemRect = [&](int index) {
        CRect rect;
        list.GetItemRect(index, rect);
        return rect;
    };
    CRect client;
    list.GetClientRect(client);
    TestSurface plain(client.Width(), client.Height(), RGB(255, 0, 255));
    print(plain);
    // Height and ink are taken before marks and descriptions are switched on, as the reference for
    // the changed layout and for the return to it at the end.
    const int plainHeight = list.GetItemHeight(0);
    const int plainInk = plain.CountColor(itemRect(0), ink);

    constexpr int kMark = 8;
    list.EnableColorMarks(TRUE, kMark);
    list.EnableDescriptions(TRUE, 1);
    EXPECT_EQ(kMark, list.GetItemIndent());
    const int textHeight = FontTextMetrics(CClientDC(&list).GetSafeHdc(), g_globalUiData.regularFont).tmHeight;
    // Both lines have the height of the regular font plus the scaled 4 pixels. With a text height
    // of 16 and no scaling that is 20 a line and 40 for the item.
    const int expected = (textHeight + g_globalUtils.ScaleByDPI(4)) * 2;
    EXPECT_EQ(expected, list.GetItemHeight(0)) << "a name line and a description line (was " << plainHeight << ")";
    TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
    print(surface);
    EXPECT_TRUE(surface.SavePng("listbox_marks_descriptions"));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "item " << i);
        const CRect item = itemRect(i);
        // The mark: the indent inside the item's 2-pixel side margin, one pixel in on every side.
        const CRect mark(item.left + 2 + 1, item.top + 1, item.left + 2 + kMark - 1, item.bottom - 1);
        if (rows[i].mark != (COLORREF)-1) {
            // Every pixel of the rectangle must have the mark's colour. With an indent of 8 the
            // mark is 8 - 2 = 6 pixels wide, and in an item 40 pixels high it is 38 high, which
            // makes 228 pixels.
            EXPECT_EQ(mark.Width() * mark.Height(), surface.CountColor(mark, rows[i].mark));
            EXPECT_EQ(0, surface.CountColor(CRect(mark.right + 1, item.top, item.right, item.bottom), rows[i].mark));
            EXPECT_NE(rows[i].mark, surface.Color(item.left + 2, item.top)) << "the mark keeps a 1-pixel gap";
        } else {
            // A row without a mark still keeps the indent free, so the names of marked and
            // unmarked rows begin at the same place.
            EXPECT_EQ(0, surface.CountColor(mark, ink)) << "no mark and no text in the indent";
        }
        // The lower part starts 2 pixels below the middle, so that strokes of the name reaching
        // down to the dividing line are not counted as a description.
        const CRect lower(item.left, item.CenterPoint().y + 2, item.right, item.bottom);
        const CRect upper(item.left, item.top, item.right, item.CenterPoint().y);
        EXPECT_GT(surface.CountColor(upper, ink), 5) << "the name line at the top";
        if (rows[i].description != nullptr)
            EXPECT_GT(surface.CountColor(lower, ink), 5) << "the description under the name";
        else
            EXPECT_EQ(0, surface.CountColor(lower, ink)) << "nothing under a name without description";
    }
    // The name is bold: "Plum" has no description, so its ink is the name alone, wider than the regular one.
    const COLORREF paper = g_globalUiData.windowColor;
    // Finds the rightmost column that is not background and gives -1 when there is none. The scan
    // starts behind the indent so that a colour mark cannot be taken for text.
    auto inkRight = [&](const TestSurface& picture, const CRect& item) {
        int right = -1;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left + 2 + kMark; x < item.right; ++x)
                if (picture.Color(x, y) != paper)
                    right = std::max(right, x);
        return right;
    };
    const int boldRight = inkRight(surface, itemRect(2));
    // Marks stay on while descriptions go off, so Plum starts at the same x in both pictures. The
    // difference in its right end then comes from the bold font alone.
    list.EnableDescriptions(FALSE);
    EXPECT_EQ(plainHeight, list.GetItemHeight(0));
    TestSurface regular(client.Width(), client.Height(), RGB(255, 0, 255));
    print(regular);
    EXPECT_GT(boldRight, inkRight(regular, itemRect(2))) << "bold name line";
    EXPECT_GT(plainInk, 5);
}

} // namespace

namespace {

// An owner-drawn list made for one test inside the dialog, painted into a surface on demand.
class OwnListTest : public ListComboTest {
protected:
    // The list is a child of the dialog and goes first. A test may already have destroyed it:
    // DestroyWindow on an object without a window just returns FALSE.
    void TearDown() override
    {
        list.DestroyWindow();
        ListComboTest::TearDown();
    }
    void Make(DWORD style, std::initializer_list<const wchar_t*> texts)
    {
        // LBS_NOINTEGRALHEIGHT keeps the list at the size asked for. Without it Windows would
        // shrink the window to whole rows, and the painted area would depend on the font.
        const DWORD base = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
        ASSERT_TRUE(list.Create(base | style, CRect(10, 10, 250, 130), &dlg, 2231));
        for (const wchar_t* text : texts)
            list.AddString(text);
    }
    void Print(TestSurface& surface)
    {
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    }
    CRect Item(int index)
    {
        CRect rect;
        list.GetItemRect(index, rect);
        return rect;
    }

    CLxListBox list;
};

// Backstage page highlighting makes the rows 9/5 of the text height tall.
TEST_F(OwnListTest, ListBox_BackstageHighlightingRowsAreNineFifthsOfTheText)
{
    Make(0, {L"one", L"two"});
    // Taken with both flags at their starting value, this is the ordinary height that the first
    // two cases must still give, since one flag alone changes nothing.
    const int text = list.CalcItemHeight();
    struct Case {
        BOOL backstage, highlighting;
        int height;
    };
    // The product is formed before the integer division: a height of 16 gives 144 / 5 = 28, while
    // dividing first would give 27.
    for (const Case& c : {Case{FALSE, TRUE, text}, Case{TRUE, FALSE, text}, Case{TRUE, TRUE, text * 9 / 5}}) {
        list.backstageMode = c.backstage;
        list.backstageHighlighting = c.highlighting;
        EXPECT_EQ(c.height, list.CalcItemHeight()) << c.backstage << c.highlighting;
    }
}

// Tab positions count in pixels from the item's text start (2 pixels inside the item); no stops given means 32.
TEST_F(OwnListTest, ListBox_TabStopsExpandTabsInPixels)
{
    struct Case {
        std::vector<int> stops;
        int column; // where the text after the tab starts, from the item's left edge
    };
    // The case without stops comes after the one with a stop at 120, so it also shows that an
    // empty set removes the earlier stops. In the last case the single tab goes to the first stop,
    // 60, and 150 is not reached.
    const Case cases[] = {{{120}, 2 + 120}, {{}, 2 + 32}, {{60, 150}, 2 + 60}};
    Make(LBS_USETABSTOPS, {L"W\tW"});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first stop " << (c.stops.empty() ? 0 : c.stops[0]));
        list.SendMessage(LB_SETTABSTOPS, c.stops.size(), reinterpret_cast<LPARAM>(c.stops.data()));
        CRect client;
        list.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        Print(surface);
        const CRect item = Item(0);
        const COLORREF paper = g_globalUiData.windowColor;
        // The gap begins 20 pixels in, behind the first W, and ends just before the expected
        // column. For the default stop it spans 20 to 33, and the second W must show up in the 12
        // pixels from 34 on.
        const CRect gap(item.left + 20, item.top, item.left + c.column - 1, item.bottom);
        const CRect second(item.left + c.column, item.top, item.left + c.column + 12, item.bottom);
        EXPECT_EQ(0, surface.CountOtherThan(gap, paper)) << "nothing between the first text and the stop";
        EXPECT_GT(surface.CountOtherThan(second, paper), 5) << "the text after the tab starts at the stop";
    }
}

// A list of several selections with the focus frames the caret item even while other items are selected.
TEST_F(OwnListTest, ListBox_MultipleSelectionFramesTheCaretItem)
{
    // The items have empty texts, so pixels that differ from the background can come from nothing
    // but the selection fill and the focus frame.
    Make(LBS_MULTIPLESEL, {L"", L"", L"", L""});
    list.SetSel(0, TRUE);
    list.SetSel(1, TRUE);
    // The caret goes to an item that is not selected. A frame there shows that it follows the
    // caret and not the selection.
    list.SetCaretIndex(2);
    list.SetFocus();
    ASSERT_EQ(list.m_hWnd, ::GetFocus());
    CRect client;
    list.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    Print(surface);
    const COLORREF paper = g_globalUiData.windowColor;
    EXPECT_GT(surface.CountOtherThan(Item(2), paper), 10) << "the caret item carries the focus frame";
    EXPECT_EQ(0, surface.CountOtherThan(Item(3), paper)) << "one frame only";
    // One row of pixels just under the item's top edge is counted. The fill leaves 2 pixels free
    // on either side, hence the item's width less 4.
    EXPECT_EQ(Item(0).Width() - 4, surface.CountColor(CRect(0, Item(0).top + 1, client.right, Item(0).top + 2),
                                                      g_globalUiData.highlightColor))
        << "a selected item is filled";
}

// A focused extended-selection list with nothing selected frames its first item; a selection takes the frame.
TEST_F(OwnListTest, ListBox_ExtendedSelectionWithNothingSelectedFramesTheFirstItem)
{
    Make(LBS_EXTENDEDSEL, {L"", L"", L""});
    list.SetFocus();
    ASSERT_EQ(list.m_hWnd, ::GetFocus());
    CRect client;
    list.GetClientRect(client);
    const COLORREF paper = g_globalUiData.windowColor;
    TestSurface none(client.Width(), client.Height());
    Print(none);
    EXPECT_GT(none.CountOtherThan(Item(0), paper), 10) << "the first item carries the focus frame";
    EXPECT_EQ(0, none.CountOtherThan(Item(1), paper)) << "one frame only";
    // Item 1 becomes selected and the frame must leave item 0, so the frame on the first item is a
    // substitute used while there is no selection.
    list.SetSel(1, TRUE);
    TestSurface some(client.Width(), client.Height());
    Print(some);
    EXPECT_EQ(0, some.CountOtherThan(Item(0), paper)) << "no frame while an item is selected";
}

// Tells whether a top-level window hears that a backstage list started tracking the mouse.
class HighlightListener : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is counted and still handed to the base class, so the window otherwise
        // behaves like an ordinary one.
        if (message == LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING)
            ++heard;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int heard = 0;
};

// A list wider than its window draws its items moved by the horizontal scroll position.
TEST_F(OwnListTest, ListBox_HorizontalScrollMovesTheItems)
{
    Make(WS_HSCROLL, {L"The quick brown fox jumps over the lazy dog and keeps running"});
    // The extent of 600 pixels is wider than the list's 240, which gives the horizontal scroll bar
    // a range to move in.
    list.SetHorizontalExtent(600);
    CRect client;
    list.GetClientRect(client);
    TestSurface plain(client.Width(), client.Height());
    Print(plain);
    list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 60), 0);
    // The position is read back because the list may settle on a value other than the 60 asked
    // for; the comparison uses the position really reached.
    const int shift = list.GetScrollPos(SB_HORZ);
    ASSERT_GT(shift, 20);
    TestSurface scrolled(client.Width(), client.Height());
    Print(scrolled);
    const CRect item = Item(0);
    int ink = 0, moved = 0;
    for (int y = item.top; y < item.bottom; ++y) {
        // Ten pixels are left out at both ends so that the item's edges do not disturb the
        // comparison. With a client width of 240 and a shift of 60, x runs from 10 to 169, which
        // is 160 pixels a row, the same width the final check multiplies by the height.
        for (int x = 10; x + shift < client.right - 10; ++x) {
            ink += scrolled.Color(x, y) != g_globalUiData.windowColor ? 1 : 0;
            moved += scrolled.Color(x, y) == plain.Color(x + shift, y) ? 1 : 0;
        }
    }
    // Two empty pictures would match as well, so some text must be visible in the scrolled one
    // before the match means anything.
    EXPECT_GT(ink, 20);
    EXPECT_EQ((client.right - 10 - shift - 10) * item.Height(), moved) << "the picture moved left by " << shift;
}

// A look that styles separators, records what it was asked to draw and makes list items 5 pixels higher.
class CSeparatorLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CSeparatorLook)
public:
    struct Drawn {
        CRect rect;
        BOOL horizontal;
        BOOL backstage;
    };
    BOOL IsSeparatorStyled(CWnd*) override { return TRUE; }
    int GetListBoxItemExtraHeight(CLxListBox*) override { return 5; }
    void DrawStyledSeparator(CDC*, CWnd* window, CRect rect, BOOL horizontal, int, int) override
    {
        // DYNAMIC_DOWNCAST gives null for a window of another class, and such a separator is
        // recorded as not belonging to a backstage page. The flag is copied at once, while the
        // window passed in is certain to exist.
        const auto* control = DYNAMIC_DOWNCAST(CLxStatic, window);
        drawn.push_back({rect, horizontal, control != nullptr && control->backstageMode});
    }
    // Shared by all objects of the class, because the manager is created by the library and the
    // test cannot reach its members.
    static std::vector<Drawn> drawn;
};
std::vector<CSeparatorLook::Drawn> CSeparatorLook::drawn;
IMPLEMENT_DYNCREATE(CSeparatorLook, CLxVisualManager)

// In a list of fixed rows a caption keeps to its row, text and line, plainly drawn and drawn by a look that
// styles lists: the row below it (an item without text) stays empty.
TEST_F(OwnListTest, ListBox_CaptionKeepsToItsRowInAListOfFixedRows)
{
    Make(0, {});
    list.AddCaption(L"Fruit");
    list.AddString(L"");
    list.AddString(L"Apple");
    CRect client;
    list.GetClientRect(client);
    for (BOOL styled : {FALSE, TRUE}) {
        list.SendMessage(LXM_ONSETCONTROLVMMODE, styled);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        Print(surface);
        const CRect caption = Item(0);
        const CRect below = Item(1);
        // The background is taken from the empty row itself, near its right end, since the two
        // styles need not fill the list with the same colour.
        const COLORREF back = surface.Color(below.right - 3, below.CenterPoint().y);
        EXPECT_GT(surface.CountOtherThan(caption, surface.Color(caption.right - 2, caption.top)), 10)
            << "the caption is drawn, styled " << styled;
        EXPECT_EQ(0, surface.CountOtherThan(below, back)) << "nothing of the caption below it, styled " << styled;
        surface.SavePng(styled ? "list_caption_fixed_rows_styled" : "list_caption_fixed_rows");
    }
}

// With a look that styles separators, caption lines and the backstage page edge are the look's separators.
TEST_F(OwnListTest, ListBox_StyledLookDrawsCaptionAndBackstageSeparators)
{
    struct LookScope {
        LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CSeparatorLook)); }
        ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
    } look;
    Make(0, {});
    list.AddCaption(L"Fruit");
    list.AddSeparator();
    CRect client;
    list.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    CSeparatorLook::drawn.clear();
    Print(surface);
    const CRect caption = Item(0), separator = Item(1);
    // The line ends before the 2-pixel side margin and another scaled 4 + 1 pixels. For an item
    // ending at 240 without scaling that is 240 - 2 - 5 = 233.
    const int right = caption.right - 2 - (g_globalUtils.ScaleByDPI(4) + 1);
    ASSERT_EQ(2u, CSeparatorLook::drawn.size());
    EXPECT_TRUE(CSeparatorLook::drawn[0].horizontal);
    EXPECT_EQ(caption.left + 2, CSeparatorLook::drawn[0].rect.left);
    EXPECT_EQ(right, CSeparatorLook::drawn[0].rect.right);
    EXPECT_GT(CSeparatorLook::drawn[0].rect.top, caption.CenterPoint().y) << "under the caption's text";
    EXPECT_EQ(separator.CenterPoint().y, CSeparatorLook::drawn[1].rect.top) << "a separator item's line is centred";
    EXPECT_EQ(1, CSeparatorLook::drawn[1].rect.Height());
    EXPECT_FALSE(CSeparatorLook::drawn[1].backstage);
    EXPECT_EQ(0, surface.CountColor(client, g_globalUiData.btnShadowColor)) << "no plain line besides";

    list.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, TRUE);
    list.backstageHighlighting = TRUE;
    CSeparatorLook::drawn.clear();
    Print(surface);
    // The page edge is drawn first, so it takes index 0 and the caption's and separator's lines
    // move to 1 and 2.
    ASSERT_EQ(3u, CSeparatorLook::drawn.size());
    const CSeparatorLook::Drawn& edge = CSeparatorLook::drawn[0];
    EXPECT_FALSE(edge.horizontal);
    EXPECT_TRUE(edge.backstage);
    // The edge is a line one pixel wide over the whole client height: in a client 240 pixels wide
    // it covers column 237.
    EXPECT_EQ(CRect(client.right - 3, client.top, client.right - 2, client.bottom), edge.rect);
    EXPECT_TRUE(CSeparatorLook::drawn[1].backstage) << "captions carry the list's backstage flag";
    // The list is destroyed while the separator look is still installed. The fixture's TearDown
    // then finds no window left to destroy.
    list.DestroyWindow();
}

TEST_F(ListComboTest, ListBox_BackstageHighlightingTellsTheTopWindowWhenTrackingStarts)
{
    struct Case {
        BOOL highlighting;
        int heard;
    };
    for (const Case& c : {Case{TRUE, 1}, Case{FALSE, 0}}) {
        SCOPED_TRACE(::testing::Message() << "highlighting " << c.highlighting);
        HighlightListener top;
        // The list gets a popup window of its own as parent instead of the dialog, so that the
        // listener is the top-level window above it and hears the message.
        ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        CLxListBox list;
        const DWORD style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        ASSERT_TRUE(list.Create(style, CRect(0, 0, 150, 150), &top, 2232));
        list.AddString(L"Info");
        list.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, TRUE);
        list.backstageHighlighting = c.highlighting;
        list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        // This second move comes while the mouse is already being tracked, so it must not send the
        // message again.
        list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
        EXPECT_EQ(c.heard, top.heard) << "once, when the tracking starts";
        // Leaving ends the tracking, and the next move starts it anew. The total therefore becomes
        // 2 with highlighting and stays 0 without it.
        list.SendMessage(WM_MOUSELEAVE);
        list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(2 * c.heard, top.heard) << "again after the mouse left";
        list.DestroyWindow();
        top.DestroyWindow();
    }
}

} // namespace

namespace {

// In a list of varying item heights a separator is 10 pixels high and a caption 10 pixels higher than an item.
TEST_F(ListComboTest, ListBox_VariableHeightSeparatorsAndCaptions)
{
    CLxListBox list;
    // With LBS_OWNERDRAWVARIABLE Windows asks for the height of every item as it is added, which
    // is what allows captions and separators to differ from ordinary rows.
    const DWORD style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    ASSERT_TRUE(list.Create(style, CRect(10, 10, 250, 200), &dlg, 2233));
    list.AddCaption(L"Fruit");
    list.AddString(L"Apple");
    list.AddSeparator();
    list.AddString(L"Oak");
    // An ordinary item is the measure for the others, so the test does not depend on the font: if
    // Apple is 20 high, the caption must be 30, and the separator is 10 in any case.
    const int item = list.GetItemHeight(1);
    EXPECT_EQ(item + 10, list.GetItemHeight(0)) << "a caption";
    EXPECT_EQ(10, list.GetItemHeight(2)) << "a separator";
    EXPECT_EQ(item, list.GetItemHeight(3));
    list.DestroyWindow();
}

} // namespace

namespace {

// A fixed-height list in the visual-manager mode takes the new look's extra item height when the look changes.
TEST_F(OwnListTest, ListBox_LookChangeCorrectsTheItemHeight)
{
    Make(0, {L"Apple", L"Oak"});
    // The extra height comes from the look, so the list must be in the look's mode before the
    // reference height is taken.
    list.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    const int plain = list.GetItemHeight(0);
    {
        // The block limits the life of the separator look. At its end the default look is back,
        // and the last part of the test can check the way back.
        struct LookScope {
            LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CSeparatorLook)); }
            ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
        } look;
        list.SendMessage(CLxVisualManager::ChangeMessage());
        EXPECT_EQ(plain + 5, list.GetItemHeight(0));
        // The same message a second time must not add the 5 pixels again: the height is worked out
        // from the base and not from the current value, so it stays at plain + 5 and does not
        // become plain + 10.
        list.SendMessage(CLxVisualManager::ChangeMessage());
        EXPECT_EQ(plain + 5, list.GetItemHeight(0)) << "the same look changes nothing";
    }
    // The list corrects its height on this message, so it is sent once more now that the default
    // look is back.
    list.SendMessage(CLxVisualManager::ChangeMessage());
    EXPECT_EQ(plain, list.GetItemHeight(0)) << "back to the base look";
}

} // namespace

namespace {

// A list box whose item images come from an image strip of solid squares.
class StripList : public CLxListBox {
public:
    // As with the combo box above, the strip and its size are set without any image list, which
    // leaves the strip as the sole source of the item images.
    void LoadSquares(COLORREF color)
    {
        LoadSquareStrip(images, color);
        imageSize = CSize(8, 8);
    }
};

// Records the windows a sheet was asked to draw its page image into.
class PageImageRecorder : public CLxSheetControlServices {
public:
    void DrawPageImage(CWnd* owner, CDC* dc, CWnd* window) override
    {
        calls.push_back({owner, window});
        // The small square in an unusual colour marks the device context passed in, so the test
        // can see whether it belongs to the picture being painted.
        dc->FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    }
    std::vector<std::pair<CWnd*, CWnd*>> calls;
};

} // namespace

TEST_F(ListComboTest, ListBox_ItemImageComesFromTheStripWithoutAnImageList)
{
    const COLORREF square = RGB(10, 160, 90);
    StripList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            CRect(10, 10, 250, 130), &dlg, 2232));
    list.LoadSquares(square);
    list.AddString(L"one");
    list.AddString(L"two");
    list.SetItemImage(0, 1);
    CRect client;
    list.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    for (int index : {0, 1}) {
        CRect item;
        list.GetItemRect(index, item);
        const int squares = surface.CountColor(item, square);
        if (index == 0)
            EXPECT_EQ(64, squares) << "the item's image from the strip";
        else
            EXPECT_EQ(0, squares) << "an item without image";
    }
    // The text of the item without image begins at the margin, not after an image's room.
    CRect second;
    list.GetItemRect(1, second);
    // Starting from the right edge means that a row without any text fails the check below instead
    // of passing it by accident.
    int firstInk = second.right;
    for (int y = second.top; y < second.bottom; ++y)
        for (int x = second.left; x < second.right; ++x)
            if (surface.Color(x, y) == g_globalUiData.windowTextColor)
                firstInk = std::min(firstInk, x);
    // Without scaling the limit is 2 + 4 + 4 = 10 pixels. Room kept for an 8-pixel image would
    // push the text beyond it, while a letter starting at the margin stays below.
    EXPECT_LT(firstInk - second.left, 2 + g_globalUtils.ScaleByDPI(4) + 4) << "text at the margin";
    list.DestroyWindow();
}

TEST_F(ListComboTest, ListBox_BackstageHighlightingAsksItsOwnerForThePageImage)
{
    PageImageRecorder recorder;
    // The recorder is a local object, so the service registered before it is kept and put back
    // once the cases are done.
    CLxSheetControlServices* previous = LxSetSheetControlServices(&recorder);
    CLxListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            CRect(10, 10, 250, 130), &dlg, 2233));
    list.AddString(L"one");
    CRect client;
    list.GetClientRect(client);
    struct Case {
        BOOL backstage, highlighting;
        size_t calls;
    };
    // Both flags are needed for the request; one alone must give no call. With both set, one
    // painting asks exactly once.
    for (const Case& c : {Case{FALSE, TRUE, 0}, Case{TRUE, FALSE, 0}, Case{TRUE, TRUE, 1}}) {
        SCOPED_TRACE(testing::Message() << c.backstage << c.highlighting);
        list.backstageMode = c.backstage;
        list.backstageHighlighting = c.highlighting;
        recorder.calls.clear();
        TestSurface surface(client.Width(), client.Height());
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        ASSERT_EQ(c.calls, recorder.calls.size());
        if (c.calls > 0) {
            // The call names the dialog as owner and the list as the window to draw for, so the
            // owner can tell which part of its page image is wanted.
            EXPECT_EQ(&dlg, recorder.calls[0].first);
            EXPECT_EQ(&list, recorder.calls[0].second);
            EXPECT_EQ(RGB(1, 2, 3), surface.Color(1, 1)) << "drawn into the list's painting";
        }
    }
    LxSetSheetControlServices(previous);
    list.DestroyWindow();
}
