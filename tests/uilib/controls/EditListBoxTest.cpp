// The editable list in a real dialog: New, rename, Up, Down and Delete through its buttons and keys, in-place
// editing committed and cancelled, and the caption strip with its button images.
#include "framework/Pch.h"
#include "ControlsDialog.h"
#include "tests/TestSurface.h"
#include "uilib/controls/EditListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kEditListId = 2212;
// Button indexes in the order SetStandardButtons adds them.
constexpr int kNewButton = 0;
constexpr int kDeleteButton = 1;
constexpr int kUpButton = 2;
constexpr int kDownButton = 3;

// Records the hooks the list calls.
class RecordingEditList : public CLxEditListBox {
public:
    // The call is recorded before the answer is given, so a refused removal shows up in the events
    // as well.
    BOOL OnBeforeRemoveItem(int index) override
    {
        events.push_back("remove " + std::to_string(index));
        return allowRemove;
    }
    void OnAfterAddItem(int index) override { events.push_back("added " + std::to_string(index)); }
    void OnAfterRenameItem(int index) override { events.push_back("renamed " + std::to_string(index)); }
    void OnAfterMoveItemUp(int index) override { events.push_back("up " + std::to_string(index)); }
    void OnAfterMoveItemDown(int index) override { events.push_back("down " + std::to_string(index)); }

    BOOL allowRemove = TRUE;
    // One list for all hooks keeps their order, so a test compares the whole sequence and also
    // notices calls that should not have come.
    std::vector<std::string> events;
};

class EditListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateOnTop());
        ASSERT_TRUE(list.Create(L"Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 160), &dialog, kEditListId));
        ASSERT_TRUE(list.SetStandardButtons());
    }
    void TearDown() override
    {
        // The list is a child of the dialog, so it is destroyed first, while its parent still
        // exists.
        list.DestroyWindow();
        dialog.DestroyWindow();
    }
    void Fill()
    {
        // Each item's data is the address of its own string literal. Literals live as long as the
        // program, so a test can read the text back through the data and see whether it moved
        // along with the item.
        for (const wchar_t* text : {L"Inbox", L"Sent", L"Archive"})
            list.AddItem(text, reinterpret_cast<DWORD_PTR>(text));
        // Events from filling are dropped, so a test sees only those of its own actions.
        list.events.clear();
    }
    void ClickButton(int index)
    {
        CLxButton* button = list.GetButton(index);
        ASSERT_NE(nullptr, button);
        CRect client;
        button->GetClientRect(client);
        // The messages go straight to the button, so the point is in the button's client
        // coordinates and the real cursor plays no part.
        const LPARAM at = MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y);
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        button->SendMessage(WM_LBUTTONUP, 0, at);
        PumpMessages(dialog.m_hWnd);
    }
    // The result is null while no label is being edited, which is why FinishEdit checks it first.
    HWND LabelEdit() { return reinterpret_cast<HWND>(list.GetList()->SendMessage(LVM_GETEDITCONTROL)); }
    // Types the text into the open label edit and ends the edit with Enter (or Escape).
    void FinishEdit(LPCTSTR text, UINT key = VK_RETURN)
    {
        HWND edit = LabelEdit();
        ASSERT_NE(nullptr, edit);
        ::SetWindowTextW(edit, text);
        ::SendMessageW(edit, WM_KEYDOWN, key, 0);
        PumpMessages(dialog.m_hWnd);
    }
    void PressKey(UINT key)
    {
        // The key is sent to the inner list control itself, so the test does not depend on which
        // window has the focus.
        list.GetList()->SendMessage(WM_KEYDOWN, key, 0);
        PumpMessages(dialog.m_hWnd);
    }
    std::vector<std::wstring> ItemTexts()
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetItemText(i).GetString());
        return texts;
    }

    CControlsDialog dialog;
    RecordingEditList list;
};

using TextList = std::vector<std::wstring>;

} // namespace

TEST_F(EditListBoxTest, StandardButtonsSitRightToLeftWithTheirCommands)
{
    EXPECT_EQ(4, list.GetButtonCount());
    const int commands[] = {-11, -12, -13, -14};
    CRect previous;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(commands[i], list.GetButtonID(i));
        CRect rect;
        list.GetButton(i)->GetWindowRect(rect);
        if (i > 0) {
            // Index 0 is the rightmost button, and each following one ends exactly where the one
            // before it begins, without gap or overlap.
            EXPECT_EQ(previous.left, rect.right) << i;
        }
        previous = rect;
    }
    CRect client, listRect;
    list.GetClientRect(client);
    ::GetWindowRect(list.GetListHwnd(), listRect);
    // GetWindowRect gives screen coordinates, which have to be converted before they are compared
    // with the caption and client rectangles.
    list.ScreenToClient(listRect);
    EXPECT_EQ(list.GetCaptionRect().bottom, listRect.top);
    EXPECT_EQ(client.bottom, listRect.bottom);
    const int column = static_cast<int>(::SendMessageW(list.GetListHwnd(), LVM_GETCOLUMNWIDTH, 0, 0));
    // For a client width of 240, an edge of 2 and a scroll bar of 17, the column is 240 - 4 - 17 =
    // 219 pixels wide. Room for the scroll bar is kept even while there is none.
    EXPECT_EQ(client.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL), column)
        << "the one column spans the control less its edges and a scroll bar";
}

TEST_F(EditListBoxTest, NewItemIsNamedInPlaceOrDroppedWhenLeftEmpty)
{
    ClickButton(kNewButton);
    ASSERT_NE(nullptr, LabelEdit());
    EXPECT_FALSE(list.GetButton(kDeleteButton)->IsWindowEnabled()); // buttons wait for the edit
    FinishEdit(L"Drafts");
    EXPECT_EQ(TextList({L"Drafts"}), ItemTexts());
    EXPECT_TRUE(list.GetButton(kDeleteButton)->IsWindowEnabled());
    PressKey(VK_INSERT); // the New button's key
    FinishEdit(L"", VK_ESCAPE);
    EXPECT_EQ(TextList({L"Drafts"}), ItemTexts());
    ClickButton(kNewButton);
    FinishEdit(L"");
    EXPECT_EQ(TextList({L"Drafts"}), ItemTexts());
    // Three items were begun but only the first got a name. The cancelled one and the empty one
    // are taken out again without reporting an addition.
    EXPECT_EQ(std::vector<std::string>({"added 0"}), list.events);
}

TEST_F(EditListBoxTest, RenameKeepsTheOldNameForAnEmptyText)
{
    Fill();
    list.SelectItem(1);
    PressKey(VK_F2);
    FinishEdit(L"Outbox");
    EXPECT_EQ(TextList({L"Inbox", L"Outbox", L"Archive"}), ItemTexts());
    PressKey(VK_F2);
    FinishEdit(L"");
    EXPECT_EQ(TextList({L"Inbox", L"Outbox", L"Archive"}), ItemTexts());
    // The rename to an empty text is not reported, since the name did not change.
    EXPECT_EQ(std::vector<std::string>({"renamed 1"}), list.events);
}

TEST_F(EditListBoxTest, RenamingEditWithABrowseButtonKeepsRoomForIt)
{
    Fill();
    // The flag is set before EditItem opens the in-place edit, whose frame has to leave space for
    // the button.
    list.browseButton = TRUE;
    list.SelectItem(0);
    ASSERT_TRUE(list.EditItem(0));
    CLxEditListEdit& edit = list.GetInPlaceEdit();
    CRect window, client;
    edit.GetWindowRect(window);
    edit.GetClientRect(client);
    // The difference between window and client width also holds any border, so it may be larger
    // than the button but not smaller.
    EXPECT_GE(window.Width() - client.Width(), edit.buttonWidth) << "the button lies outside the text area";
    FinishEdit(L"Inbox", VK_ESCAPE);
}

TEST_F(EditListBoxTest, UpAndDownMoveTheSelectionWithItsDataButNotPastTheEnds)
{
    Fill();
    struct Step {
        int select;
        int button;
        TextList after;
        int selected;
    };
    // The steps build on one another. Sent moves from 1 to 0, a second Up does nothing, Down
    // brings it back to 1, and Down on the last item does nothing. The selection ends up on the
    // moved item.
    const Step steps[] = {
        {1, kUpButton, {L"Sent", L"Inbox", L"Archive"}, 0},
        {0, kUpButton, {L"Sent", L"Inbox", L"Archive"}, 0}, // already first
        {0, kDownButton, {L"Inbox", L"Sent", L"Archive"}, 1},
        {2, kDownButton, {L"Inbox", L"Sent", L"Archive"}, 2}, // already last
    };
    for (const Step& s : steps) {
        list.SelectItem(s.select);
        ClickButton(s.button);
        EXPECT_EQ(s.after, ItemTexts()) << s.select << " " << s.button;
        EXPECT_EQ(s.selected, list.GetSelItem()) << s.select << " " << s.button;
    }
    // Sent is back at index 1 and still carries the pointer it was added with, so the data went
    // through both moves with the text.
    EXPECT_STREQ(L"Sent", reinterpret_cast<const wchar_t*>(list.GetItemData(1)));
    // The index reported is the new one, 0 after Up from 1 and 1 after Down from 0. The two steps
    // at the ends report nothing.
    EXPECT_EQ(std::vector<std::string>({"up 0", "down 1"}), list.events);
}

TEST_F(EditListBoxTest, DeleteAsksFirstAndSelectsTheNewLastItem)
{
    Fill();
    list.SelectItem(2);
    list.allowRemove = FALSE;
    ClickButton(kDeleteButton);
    EXPECT_EQ(3, list.GetCount());
    list.allowRemove = TRUE;
    PressKey(VK_DELETE); // the Delete button's key
    EXPECT_EQ(TextList({L"Inbox", L"Sent"}), ItemTexts());
    // Index 2 was the last of three, so the selection falls back to 1, the last item left.
    EXPECT_EQ(1, list.GetSelItem());
    // The hook is asked both times, for the refused click and for the key that removed the item.
    EXPECT_EQ(std::vector<std::string>({"remove 2", "remove 2"}), list.events);
}

TEST_F(EditListBoxTest, CaptionStripShowsTheTextAndTheButtonImages)
{
    Fill();
    CRect window;
    list.GetWindowRect(window);
    // The surface starts in a green that none of the checks look for, so unpainted areas cannot be
    // counted as text or image.
    TestSurface surface(window.Width(), window.Height(), RGB(0, 255, 0));
    list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(surface.SavePng("editlist_caption"));
    const CRect caption = list.GetCaptionRect();
    EXPECT_GT(surface.CountColor(caption, g_globalUiData.btnTextColor), 5);
    // Each button shows its own image: the cross in red, the arrows in blue, the page without either.
    struct Case {
        int button;
        COLORREF color;
        BOOL shown;
    };
    const Case cases[] = {{kDeleteButton, RGB(170, 0, 0), TRUE},
                          {kUpButton, RGB(0, 70, 170), TRUE},
                          {kDownButton, RGB(0, 70, 170), TRUE},
                          {kNewButton, RGB(170, 0, 0), FALSE}};
    for (const Case& c : cases) {
        CLxButton* button = list.GetButton(c.button);
        CRect client;
        button->GetClientRect(client);
        TestSurface face(client.Width(), client.Height(), RGB(0, 255, 0));
        button->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(face.Dc().GetSafeHdc()), PRF_CLIENT);
        if (c.button == kDeleteButton) {
            face.SavePng("editlist_delete_button");
        }
        // A picture counts as shown above 8 pixels of its colour, which makes a few stray pixels
        // too little. For the New button the red must stay at or below that.
        EXPECT_EQ(c.shown, face.CountColor(client, c.color) > 8) << c.button;
    }
}

// The list control is made once: at creation from WM_CREATE, after the window's own creation messages, or when an
// existing window is subclassed.
TEST(EditListSetUp, TheListIsMadeOnceWhetherCreatedOrSubclassed)
{
    struct CountingEditList : CLxEditListBox {
        // The override counts and then passes the work on, so the control is set up as usual.
        CWnd* OnCreateList() override
        {
            ++made;
            return CLxEditListBox::OnCreateList();
        }
        int made = 0;
    };
    CControlsDialog dialog;
    ASSERT_TRUE(dialog.CreateOnTop());
    CountingEditList created;
    ASSERT_TRUE(created.Create(L"Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 160), &dialog, kEditListId));
    EXPECT_EQ(1, created.made) << "created";
    // A plain Static will do, as subclassing takes over an existing window of another class.
    HWND made = ::CreateWindowExW(0, L"Static", L"Other", WS_CHILD | WS_VISIBLE, 10, 170, 240, 150,
                                  dialog.GetSafeHwnd(), nullptr, nullptr, nullptr);
    CountingEditList subclassed;
    // The window's WM_CREATE is long past by now, so the list has to be made by the subclassing
    // itself.
    ASSERT_TRUE(subclassed.SubclassWindow(made));
    EXPECT_EQ(1, subclassed.made) << "subclassed";
    EXPECT_NE(nullptr, subclassed.GetListHwnd());
    // Both children are destroyed before the dialog, while the objects that handle their messages
    // are still alive.
    subclassed.DestroyWindow();
    created.DestroyWindow();
    dialog.DestroyWindow();
}
