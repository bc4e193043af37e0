// The Keyboard page: a shortcut captured with real keys, shown with its current holder, assigned, moved and
// removed; the frame's accelerator table changes at once and the new shortcut runs its command. A multi-document
// template's own table is edited apart from the frame's, fires only in the template's child frames, and is saved.
#include "CustomizeFixture.h"

#include "tests/InputWait.h"
#include "tests/TestSupport.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/ListBox.h"
#include "uilib/customize/KeyboardPage.h"
#include "uilib/foundation/KeyHelper.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <memory>

namespace {

// Each pair is a virtual key and whether it goes up (TRUE) or down (FALSE). The events are
// injected one at a time with messages pumped between them, so the window with the focus handles
// each before the next arrives. The input goes to whichever window has the focus, so callers
// settle that first, and they must release every key they press or it stays down for later input.
void SendKeys(std::initializer_list<std::pair<WORD, BOOL>> keys)
{
    for (const auto& key : keys) {
        INPUT input = KeyInput(key.first, key.second);
        ::SendInput(1, &input, sizeof(INPUT));
        PumpCustomize(20);
    }
    PumpCustomize(50);
}

// The expected text comes from the library's own key formatter, so the tests do not depend on how
// the modifier keys are spelled. The command id plays no part and is 0.
CString AccelText(BYTE flags, WORD key)
{
    ACCEL accel = {flags, key, 0};
    CString text;
    CLxKeyHelper(&accel).Format(text);
    return text;
}

// The table's entries for the key with the flags (FVIRTKEY and modifiers).
std::vector<WORD> CommandsOfKey(HACCEL table, BYTE flags, WORD key)
{
    // With no buffer, CopyAcceleratorTableW returns the number of entries, which sizes the vector
    // for the second call.
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    std::vector<WORD> commands;
    for (const ACCEL& entry : entries) {
        // The mask 0x1D keeps FVIRTKEY (1), FSHIFT (4), FCONTROL (8) and FALT (0x10) and drops
        // FNOINVERT (2). An entry with 0x0F therefore still matches flags of 0x0D, Ctrl+Shift with
        // a virtual key.
        if (entry.key == key && (entry.fVirt & 0x1D) == flags)
            commands.push_back(entry.cmd);
    }
    return commands;
}

// Selects the page's category and command as the user does.
void SelectKeyboardCommand(CLxKeyboardPage& page, LPCTSTR category, LPCTSTR command)
{
    CComboBox& categories = page.GetCategories();
    categories.SetCurSel(categories.FindStringExact(-1, category));
    // SetCurSel does not notify the parent, so the message a user's choice would send is sent by
    // hand. The category goes first, because the command is then looked up in the list the page
    // shows for it.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_CATEGORY, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(categories.GetSafeHwnd()));
    CListBox& commands = page.GetCommandsList();
    commands.SetCurSel(commands.FindStringExact(-1, command));
    // Without this notification the page would not learn that another command is selected.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_COMMANDS, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(commands.GetSafeHwnd()));
}

// Clicks the page's capture field and presses the keys in it.
void CaptureKeys(CLxKeyboardPage& page, std::initializer_list<std::pair<WORD, BOOL>> keys)
{
    CRect field;
    page.GetKeyField().GetWindowRect(field);
    // A real click gives the field the focus, and the keys that follow go to the focus window.
    ClickScreenPoint(field.CenterPoint());
    SendKeys(keys);
}

// Adds the Keyboard page to the customisation fixture. The page pointer stays null until
// ShowCommand has opened the sheet, and Capture and AssignEnabled use it unchecked, so a test
// asserts ShowCommand before anything else.
class KeyboardPageTest : public CustomizeTest {
protected:
    // Shows the page with the command of the category selected and waits for the sheet to take the input, which
    // real keys need; a failure tells what was not made or which windows had the input instead.
    ::testing::AssertionResult ShowCommand(LPCTSTR category, LPCTSTR command)
    {
        if (OpenSheet() == nullptr || sheet->GetKeyboardPage() == nullptr)
            return ::testing::AssertionFailure() << "the customisation sheet or its Keyboard page was not made";
        page = sheet->GetKeyboardPage();
        ShowPage(page);
        SelectKeyboardCommand(*page, category, command);
        return WaitForInputFocus(sheet->GetSafeHwnd());
    }
    void Capture(std::initializer_list<std::pair<WORD, BOOL>> keys) { CaptureKeys(*page, keys); }
    BOOL AssignEnabled() { return page->GetDlgItem(IDC_LX_KEY_ASSIGN)->IsWindowEnabled(); }

    CLxKeyboardPage* page = nullptr;
};

} // namespace

// Checks that with styled dialogs the page binds its own library objects to the capture field and
// to both combo boxes, and that these draw through the visual manager.
TEST_F(KeyboardPageTest, InStyledDialogsTheCaptureFieldAndCombosAreThePagesOwnInTheLook)
{
    StyledBuiltInDialogs styled;
    ASSERT_TRUE(ShowCommand(L"File", L"New"));
    // FromHandlePermanent finds only objects really attached to the window. A temporary wrapper,
    // which FromHandle would make for any handle, cannot pass for the page's control.
    auto* field = DYNAMIC_DOWNCAST(CLxEdit, CWnd::FromHandlePermanent(page->GetKeyField().GetSafeHwnd()));
    ASSERT_NE(nullptr, field) << "the capture field is a library edit";
    EXPECT_TRUE(field->visualManagerMode);
    for (CComboBox* combo : {&page->GetCategories(), &page->GetTargets()}) {
        auto* libraryCombo = DYNAMIC_DOWNCAST(CLxComboBox, CWnd::FromHandlePermanent(combo->GetSafeHwnd()));
        ASSERT_NE(nullptr, libraryCombo) << "the page's own combo box is bound";
        EXPECT_TRUE(libraryCombo->visualManagerMode);
    }
    CloseSheet();
}

TEST_F(KeyboardPageTest, TheCommandAndKeyListsAreOwnerDrawnLibraryLists)
{
    StyledBuiltInDialogs styled;
    ASSERT_TRUE(ShowCommand(L"File", L"Open..."));
    // Both lists get the same three checks, and the control id in each message tells which list
    // failed.
    for (CListBox* list : {&page->GetCommandsList(), &page->GetKeysList()}) {
        auto* libraryList = DYNAMIC_DOWNCAST(CLxListBox, CWnd::FromHandlePermanent(list->GetSafeHwnd()));
        ASSERT_NE(nullptr, libraryList) << list->GetDlgCtrlID();
        EXPECT_TRUE(libraryList->IsOwnerDrawn()) << list->GetDlgCtrlID();
        EXPECT_TRUE(libraryList->visualManagerMode) << list->GetDlgCtrlID();
    }
    // The item data still name the command and the key.
    CListBox& commands = page->GetCommandsList();
    // GetCurSel gives -1 when nothing is selected, which must not reach GetItemDataPtr below.
    ASSERT_GE(commands.GetCurSel(), 0);
    // The list's item data are toolbar button pointers, and the page needs them to get from a
    // shown text to a command id. Owner drawing must leave them in place.
    EXPECT_EQ(static_cast<UINT>(ID_CT_OPEN),
              static_cast<CLxToolbarButton*>(commands.GetItemDataPtr(commands.GetCurSel()))->m_nID);
    CloseSheet();
}

// Unlike the two tests above, this one runs without the styled dialogs switch, so the library
// classes must be bound in the plain look as well.
TEST_F(KeyboardPageTest, AssignRemoveIconAndAssignedToLabelAreLibraryControlsInThePlainLook)
{
    ASSERT_TRUE(ShowCommand(L"File", L"New"));
    const struct {
        int id;
        CRuntimeClass* type;
    } cases[] = {{IDC_LX_KEY_ASSIGN, RUNTIME_CLASS(CLxButton)},
                 {IDC_LX_KEY_REMOVE, RUNTIME_CLASS(CLxButton)},
                 {IDC_LX_KEY_ICON, RUNTIME_CLASS(CLxStatic)},
                 {IDC_LX_KEY_ASSIGNED_LABEL, RUNTIME_CLASS(CLxStatic)}};
    for (const auto& c : cases) {
        HWND control = ::GetDlgItem(page->GetSafeHwnd(), c.id);
        ASSERT_NE(nullptr, control) << c.id;
        CWnd* object = CWnd::FromHandlePermanent(control);
        ASSERT_NE(nullptr, object) << c.id << " is bound";
        EXPECT_TRUE(object->IsKindOf(c.type)) << c.id;
        // The button type is a value in the low bits and not a set of flags: BS_OWNERDRAW is 0x0B
        // and shares bits with other types. The whole masked field is compared for that reason.
        if (c.type == RUNTIME_CLASS(CLxButton)) {
            EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) << c.id;
        }
    }
    CloseSheet();
}

TEST_F(KeyboardPageTest, TheAssignedToTextIsEmptyUntilAShortcutIsCaptured)
{
    ASSERT_TRUE(ShowCommand(L"File", L"Open..."));
    CString shown;
    page->GetDlgItemText(IDC_LX_KEY_ASSIGNED_TO, shown);
    EXPECT_STREQ(L"", shown);
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_KEY_ASSIGNED_LABEL)->IsWindowVisible());
    // Ctrl+N belongs to New in the test resource, so capturing it while Open... is selected gives
    // the label a holder to show.
    Capture({{VK_CONTROL, FALSE}, {'N', FALSE}, {'N', TRUE}, {VK_CONTROL, TRUE}});
    page->GetDlgItemText(IDC_LX_KEY_ASSIGNED_TO, shown);
    EXPECT_STREQ(L"New", shown);
    EXPECT_TRUE(page->GetDlgItem(IDC_LX_KEY_ASSIGNED_LABEL)->IsWindowVisible());
    CloseSheet();
}

// Follows one free shortcut all the way: captured as text, shown as unassigned, written to the
// frame's table by Assign, listed for the command, and at last pressed in the frame to run the
// command.
TEST_F(KeyboardPageTest, CapturedShortcutIsAssignedAndFiresItsCommand)
{
    ASSERT_TRUE(ShowCommand(L"File", L"Open..."));
    Capture(
        {{VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F5, FALSE}, {VK_F5, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}});
    CString text;
    page->GetKeyField().GetWindowText(text);
    EXPECT_STREQ(AccelText(FVIRTKEY | FCONTROL | FSHIFT, VK_F5), text);
    // The position must be above 0, not just found: the modifier names have to stand before F5.
    EXPECT_TRUE(text.Find(L"F5") > 0) << CStringA(text).GetString();
    EXPECT_STREQ(L"[Unassigned]", page->GetAssignedTo());
    ASSERT_TRUE(AssignEnabled());
    // BM_CLICK makes the button notify the page as a mouse click would, without needing the
    // pointer over it.
    page->GetDlgItem(IDC_LX_KEY_ASSIGN)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    // The whole vector is compared, so a second entry for the same key would fail the test as much
    // as a missing one.
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}),
              CommandsOfKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, VK_F5));
    EXPECT_EQ((std::vector<std::wstring>{static_cast<LPCTSTR>(text)}), ListTexts(page->GetKeysList()));

    CloseSheet();
    // The sheet is closed and the frame has the input before the keys are sent. Otherwise the
    // capture field could take them as another shortcut.
    ASSERT_TRUE(WaitForInputFocus(frame->GetSafeHwnd()));
    // Drops whatever earlier steps logged, so the log holds just the commands run by these keys.
    frame->log.clear();
    SendKeys(
        {{VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F5, FALSE}, {VK_F5, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}});
    EXPECT_EQ(std::to_wstring(ID_CT_OPEN) + L";", frame->log) << "the new accelerator runs the command";
}

// Moves Ctrl+N from New to Open... and then removes it. Each stage starts from the table left by
// the one before, so the steps cannot be reordered.
TEST_F(KeyboardPageTest, ATakenShortcutShowsItsHolderMovesOnAssignAndIsRemoved)
{
    ASSERT_TRUE(ShowCommand(L"File", L"Open..."));
    Capture({{VK_CONTROL, FALSE}, {'N', FALSE}, {'N', TRUE}, {VK_CONTROL, TRUE}});
    EXPECT_STREQ(L"New", page->GetAssignedTo());
    ASSERT_TRUE(AssignEnabled()) << "held by another command";
    page->GetDlgItem(IDC_LX_KEY_ASSIGN)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'N'))
        << "one record, moved to the command";

    // The same keys are captured again after the move, so the page has to look the holder up anew:
    // it is now Open..., the selected command, and there is nothing left to assign.
    Capture({{VK_CONTROL, FALSE}, {'N', FALSE}, {'N', TRUE}, {VK_CONTROL, TRUE}});
    EXPECT_STREQ(L"Open...", page->GetAssignedTo());
    EXPECT_FALSE(AssignEnabled()) << "already the selected command's";

    Capture({{VK_ESCAPE, FALSE}, {VK_ESCAPE, TRUE}});
    CString text;
    page->GetKeyField().GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty()) << "Escape empties the field";
    EXPECT_EQ(sheet, CLxToolbarCustomize::Current) << "and does not close the sheet";

    CListBox& keys = page->GetKeysList();
    // Open... had no shortcut of its own, so the moved Ctrl+N is the single item in its list.
    ASSERT_EQ(1, keys.GetCount());
    keys.SetCurSel(0);
    // Selecting the key in code sends no notification, and Remove works on the key the page knows
    // to be selected.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_CURRENT, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(keys.GetSafeHwnd()));
    page->GetDlgItem(IDC_LX_KEY_REMOVE)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_EQ(0, keys.GetCount());
    EXPECT_TRUE(CommandsOfKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'N').empty())
        << "the frame's table changed at once";
}

TEST_F(KeyboardPageTest, AssignKeepsTheKeySelectionAndRemoveFollowsIt)
{
    ASSERT_TRUE(ShowCommand(L"File", L"New"));
    CListBox& keys = page->GetKeysList();
    CWnd* remove = page->GetDlgItem(IDC_LX_KEY_REMOVE);
    const CString ctrlN = AccelText(FVIRTKEY | FCONTROL, 'N');
    // Gives an empty text when no key is selected, since GetText needs a valid index.
    auto selectedText = [&keys]() {
        CString text;
        if (keys.GetCurSel() >= 0)
            keys.GetText(keys.GetCurSel(), text);
        return text;
    };
    // Returns nothing because a fatal assertion may be used only in a function returning void. The
    // page is pumped afterwards so that lists and buttons are up to date for the checks.
    auto assign = [this](std::initializer_list<std::pair<WORD, BOOL>> combination) {
        Capture(combination);
        ASSERT_TRUE(AssignEnabled());
        page->GetDlgItem(IDC_LX_KEY_ASSIGN)->SendMessage(BM_CLICK);
        PumpCustomize(30);
    };

    // No key selected: Assign leaves Remove off until one is.
    ASSERT_EQ(1, keys.GetCount());
    // A list box reports no selection as -1, so a negative index is the expected state here and
    // after the first Assign.
    ASSERT_LT(keys.GetCurSel(), 0);
    assign(
        {{VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F5, FALSE}, {VK_F5, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}});
    // New starts with Ctrl+N, and Ctrl+Shift+F5 makes two.
    EXPECT_EQ(2, keys.GetCount());
    EXPECT_LT(keys.GetCurSel(), 0);
    EXPECT_FALSE(remove->IsWindowEnabled());

    // The key is found by its text and not by a fixed index, so the test does not rely on where
    // Assign puts new keys in the list.
    keys.SetCurSel(keys.FindStringExact(-1, ctrlN));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_CURRENT, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(keys.GetSafeHwnd()));
    ASSERT_TRUE(remove->IsWindowEnabled());

    // A key moved from another command (F2, Save's) joins the list; the selected key stays selected.
    assign({{VK_F2, FALSE}, {VK_F2, TRUE}});
    EXPECT_EQ(3, keys.GetCount());
    // Compared by text, because a key added above the selected one would shift its index.
    EXPECT_STREQ(ctrlN, selectedText());
    EXPECT_TRUE(remove->IsWindowEnabled());

    remove->SendMessage(BM_CLICK);
    PumpCustomize(30);
    // Remove must take the selected Ctrl+N and not the key assigned last. Of the three keys F2 and
    // Ctrl+Shift+F5 stay with New, and with the selection gone Remove is off again.
    EXPECT_TRUE(CommandsOfKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'N').empty()) << "the selected key went";
    EXPECT_EQ((std::vector<WORD>{ID_CT_NEW}), CommandsOfKey(frame->m_hAccelTable, FVIRTKEY, VK_F2));
    EXPECT_EQ((std::vector<WORD>{ID_CT_NEW}), CommandsOfKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, VK_F5));
    EXPECT_EQ(2, keys.GetCount());
    EXPECT_FALSE(remove->IsWindowEnabled());
    CloseSheet();
}

namespace {

// Has the type of ACCEL's flag field. The value is 1 + 8 + 4 = 0x0D, which lies within the mask
// CommandsOfKey compares under.
constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// An empty document is enough: the template makes it from its run-time class, and the tests use it
// just to get a child frame open.
class CKbdNotesDoc : public CDocument {
    DECLARE_DYNCREATE(CKbdNotesDoc)
};

IMPLEMENT_DYNCREATE(CKbdNotesDoc, CDocument)

class CKbdNotesView : public CView {
    DECLARE_DYNCREATE(CKbdNotesView)
protected:
    // CView leaves OnDraw pure virtual, so the view needs a body before it can be created.
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CKbdNotesView, CView)

// An MDI frame with the test toolbar; its commands are logged.
class CKbdMdiFrame : public CLxMDIFrameWnd {
    DECLARE_DYNCREATE(CKbdMdiFrame)
public:
    CLxToolBar toolBar;
    std::wstring log;

protected:
    // Returning -1 stops the window's creation, so a toolbar that cannot be made shows up as a
    // failed LoadFrame in SetUp.
    afx_msg int OnCreate(LPCREATESTRUCT create)
    {
        if (CLxMDIFrameWnd::OnCreate(create) == -1)
            return -1;
        if (!toolBar.CreateBar(this, WS_CHILD | WS_VISIBLE | 0x2000, AFX_IDW_TOOLBAR) ||
            !toolBar.LoadToolBar(IDR_CUSTTEST))
            return -1;
        toolBar.SetWindowText(L"Standard");
        DockControlBar(&toolBar);
        return 0;
    }
    // Appends the id and a semicolon for each command, so the log keeps both order and number: a
    // command run twice appears twice.
    afx_msg void OnCommandRange(UINT id) { log += std::to_wstring(id) + L";"; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CKbdMdiFrame, CLxMDIFrameWnd)

BEGIN_MESSAGE_MAP(CKbdMdiFrame, CLxMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_CT_NEW, ID_CT_COPY_SPECIAL, OnCommandRange)
END_MESSAGE_MAP()

// Two multi-document templates of one resource with its own accelerators, an MDI frame with one document open,
// and the sheet's Keyboard page on it.
class KeyboardTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object is shared by the tests, so messages recorded by earlier ones are
        // dropped first.
        CustomizeApp().m_messages.clear();
        for (CMultiDocTemplate*& docTemplate : templates) {
            // Both templates use the same resource id on purpose: the target list has to show them
            // as one.
            docTemplate = new CMultiDocTemplate(IDR_CUSTDOC, RUNTIME_CLASS(CKbdNotesDoc), RUNTIME_CLASS(CLxMDIChildWnd),
                                                RUNTIME_CLASS(CKbdNotesView));
            CustomizeApp().AddDocTemplate(docTemplate);
        }
        frame = new CKbdMdiFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_CUSTTEST, WS_OVERLAPPEDWINDOW));
        // Set before a document is opened, because a new MDI child frame takes its parent from the
        // application's main window.
        CustomizeApp().m_pMainWnd = frame;
        frame->SetWindowPos(nullptr, 40, 40, 640, 420, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        // Just the first template gets a document, and its child frame becomes the active one that
        // Child() returns.
        ASSERT_NE(nullptr, templates[0]->OpenDocumentFile(nullptr));
        PumpCustomize(50);
    }
    // The order matters. The sheet works on the frame, so it goes first. The main window pointer
    // is cleared before the frame is destroyed, because MFC posts a quit message when the main
    // window goes. The open document refers to its template, so the templates are deleted last,
    // after the list has let go of them.
    void TearDown() override
    {
        if (CLxToolbarCustomize::Current != nullptr)
            CLxToolbarCustomize::Current->DestroyWindow();
        CustomizeApp().m_pMainWnd = nullptr;
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        PumpCustomize(20);
        CustomizeApp().m_templateList.RemoveAll();
        for (CMultiDocTemplate* docTemplate : templates)
            delete docTemplate;
    }
    // Opens the sheet on its Keyboard page and waits for it to take the input, which real keys need; a failure
    // tells what was not made or which windows had the input instead.
    ::testing::AssertionResult OpenPage()
    {
        sheet = new CLxToolbarCustomize(frame, TRUE, CLxToolbarCustomize::TextLabels);
        if (!sheet->CreateModeless()) {
            // A sheet whose window was not made is deleted here. One that was made is later
            // destroyed through CLxToolbarCustomize::Current.
            delete sheet;
            sheet = nullptr;
            return ::testing::AssertionFailure() << "the customisation sheet was not made";
        }
        page = sheet->GetKeyboardPage();
        if (page == nullptr)
            return ::testing::AssertionFailure() << "the customisation sheet has no Keyboard page";
        sheet->SetActivePage(page);
        // The two zeros are no size: SWP_NOSIZE makes the call ignore them and just move the
        // sheet.
        sheet->SetWindowPos(nullptr, 200, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return WaitForInputFocus(sheet->GetSafeHwnd());
    }
    // Chooses which table the page edits, by its shown name. The notification is sent by hand
    // because SetCurSel sends none. AssignKeys writes to the target chosen here, so this call
    // comes first.
    void SelectTarget(LPCTSTR name)
    {
        CComboBox& targets = page->GetTargets();
        targets.SetCurSel(targets.FindStringExact(-1, name));
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_TARGET, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(targets.GetSafeHwnd()));
    }
    // Captures the keys for the command and assigns them in the selected table.
    void AssignKeys(LPCTSTR command, std::initializer_list<std::pair<WORD, BOOL>> keys)
    {
        SelectKeyboardCommand(*page, L"File", command);
        CaptureKeys(*page, keys);
        // A disabled Assign would mean that the keys were not captured or already belong to the
        // command, and the click would prove nothing.
        ASSERT_TRUE(page->GetDlgItem(IDC_LX_KEY_ASSIGN)->IsWindowEnabled());
        page->GetDlgItem(IDC_LX_KEY_ASSIGN)->SendMessage(BM_CLICK);
        PumpCustomize(30);
    }
    // The commands the keys ran in the frame with the child frame active or not, sent once the frame has the input.
    std::wstring Press(std::initializer_list<std::pair<WORD, BOOL>> keys)
    {
        const ::testing::AssertionResult input = WaitForInputFocus(frame->GetSafeHwnd());
        if (!input) {
            ADD_FAILURE() << input.message();
            // No log of command ids can equal this text, so the caller's comparison fails too and
            // does not pass by mistake where an empty log is expected.
            return L"(the keys were not sent)";
        }
        frame->log.clear();
        SendKeys(keys);
        return frame->log;
    }
    // Null when no child frame is active, or when the active one is not of the library's class.
    CLxMDIChildWnd* Child() { return DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive()); }

    CMultiDocTemplate* templates[2] = {};
    CKbdMdiFrame* frame = nullptr;
    CLxToolbarCustomize* sheet = nullptr;
    CLxKeyboardPage* page = nullptr;
};

// Modifiers go down first and come up last, so F5 is pressed while both are held. The list's
// elements live as long as this initialised object does, which lets the tests pass it around by
// value.
const std::initializer_list<std::pair<WORD, BOOL>> kCtrlShiftF5 = {
    {VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F5, FALSE}, {VK_F5, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}};
const std::initializer_list<std::pair<WORD, BOOL>> kCtrlShiftF7 = {
    {VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F7, FALSE}, {VK_F7, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}};

} // namespace

TEST_F(KeyboardTemplatesTest, TargetsAreTheTemplateOnceAndDefaultEachWithItsOwnTable)
{
    ASSERT_TRUE(OpenPage());
    CComboBox& targets = page->GetTargets();
    ASSERT_EQ(2, targets.GetCount()) << "two templates of one resource are listed once";
    CString first, second;
    targets.GetLBText(0, first);
    targets.GetLBText(1, second);
    EXPECT_STREQ(L"Notes Document", first);
    EXPECT_STREQ(L"Default", second);
    EXPECT_EQ(1, targets.GetCurSel());
    // A null target stands for the frame's own table, which is selected when the page opens.
    EXPECT_EQ(nullptr, page->GetTarget());
    EXPECT_EQ((std::vector<WORD>{ID_CT_NEW}), CommandsOfKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'N'));

    SelectTarget(L"Notes Document");
    EXPECT_EQ(templates[0], page->GetTarget());
    // The document resource has a single accelerator, F3 for Copy. It differs from all the frame's
    // entries checked here, so reading the wrong table would show.
    ASSERT_EQ(1u, page->GetWorkingTable().size());
    EXPECT_EQ(ID_CT_COPY, page->GetWorkingTable()[0].cmd);
    EXPECT_EQ(VK_F3, page->GetWorkingTable()[0].key);
}

// Made from its run-time class, the page has no frame and the template switch off: it offers no table at all, neither
// "Default" nor the document template's.
TEST_F(KeyboardTemplatesTest, APageMadeFromItsRuntimeClassHasNoFrameAndNoTemplates)
{
    // The page is declared before the property sheet, so it is destroyed after it. The sheet keeps
    // a plain pointer to the page and does not own it.
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CLxKeyboardPage)->CreateObject());
    ASSERT_NE(nullptr, object) << "the page can be made from its run-time class";
    auto* made = DYNAMIC_DOWNCAST(CLxKeyboardPage, object.get());
    ASSERT_NE(nullptr, made);
    CPropertySheet keys(L"Keys");
    keys.AddPage(made);
    ASSERT_TRUE(keys.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
    PumpCustomize(30);
    ASSERT_NE(nullptr, made->GetSafeHwnd());
    EXPECT_EQ(0, made->GetTargets().GetCount());
    EXPECT_EQ(nullptr, made->GetTarget());
    EXPECT_TRUE(made->GetWorkingTable().empty());
    keys.DestroyWindow();
}

// A template's icon is taken from the current resource module: one without it shows the system's application icon,
// though the program's own module holds the template's.
TEST_F(KeyboardTemplatesTest, TheTemplatesIconComesFromTheCurrentResourceModule)
{
    ASSERT_TRUE(OpenPage());
    LPCWSTR docResource = MAKEINTRESOURCEW(IDR_CUSTDOC);
    const HINSTANCE program = AfxGetResourceHandle();
    const HINSTANCE withoutIcon = ::GetModuleHandleW(L"ntdll.dll");
    ASSERT_NE(nullptr, withoutIcon);
    // The test depends on this module having no icon group under the template's id, so that is
    // checked before it is used.
    ASSERT_EQ(nullptr, ::FindResourceW(withoutIcon, docResource, RT_GROUP_ICON));
    // LoadIconW returns a shared icon: loading the same resource again gives the same handle. That
    // allows the handles to be compared below, and shared icons are not destroyed by the caller.
    const HICON own = ::LoadIconW(program, docResource);
    ASSERT_NE(nullptr, own);
    const struct {
        HINSTANCE resources;
        HICON shown;
    } cases[] = {{program, own}, {withoutIcon, ::LoadIconW(nullptr, IDI_APPLICATION)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources == program ? "the program's resources" : "a resource module without the icon");
        // Going back to Default first makes the next selection a real change of target in both
        // cases, so the icon has to be set again.
        SelectTarget(L"Default");
        AfxSetResourceHandle(c.resources);
        SelectTarget(L"Notes Document");
        // The program's module is put back before the checks, so the rest of the test, and the
        // tests after it, find their resources whatever the outcome.
        AfxSetResourceHandle(program);
        EXPECT_EQ(templates[0], page->GetTarget());
        EXPECT_EQ(c.shown, reinterpret_cast<HICON>(page->SendDlgItemMessage(IDC_LX_KEY_ICON, STM_GETICON)));
    }
}

TEST_F(KeyboardTemplatesTest, TemplateShortcutFiresInItsChildFramesAndDefaultShortcutInTheFrame)
{
    ASSERT_TRUE(OpenPage());
    // Kept to show later that Assign gives the template a new table handle and does not leave the
    // resource's one in place.
    HACCEL templateResourceTable = templates[0]->m_hAccelTable;
    SelectTarget(L"Notes Document");
    AssignKeys(L"Open...", kCtrlShiftF5);
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(templates[0]->m_hAccelTable, kCtrlShift, VK_F5));
    EXPECT_TRUE(CommandsOfKey(frame->m_hAccelTable, kCtrlShift, VK_F5).empty()) << "not in the default table";
    ASSERT_NE(nullptr, Child());
    EXPECT_NE(templateResourceTable, templates[0]->m_hAccelTable);
    // The child frame holds a table handle of its own, so one that is already open has to be given
    // the new handle when the template's table is replaced.
    EXPECT_EQ(templates[0]->m_hAccelTable, Child()->m_hAccelShared) << "the open child frame has the new table";

    SelectTarget(L"Default");
    AssignKeys(L"Save", kCtrlShiftF7);
    EXPECT_EQ((std::vector<WORD>{ID_CT_SAVE}), CommandsOfKey(frame->m_hAccelTable, kCtrlShift, VK_F7));
    EXPECT_TRUE(CommandsOfKey(templates[0]->m_hAccelTable, kCtrlShift, VK_F7).empty()) << "not in the template's";

    CLxToolbarCustomize::Current->DestroyWindow();
    // The sheet has to be gone before the keys are pressed, since they are meant for the frame.
    PumpCustomize(20);
    EXPECT_EQ(std::to_wstring(ID_CT_OPEN) + L";", Press(kCtrlShiftF5)) << "in the template's child frame";
    // The frame's own shortcut also works while a child frame is active: the template's table is
    // used in addition to it and not in its place.
    EXPECT_EQ(std::to_wstring(ID_CT_SAVE) + L";", Press(kCtrlShiftF7));
    // With its only child frame gone, the template's table no longer applies. Ctrl+Shift+F5 must
    // then run nothing, while Ctrl+Shift+F7 still runs Save.
    Child()->MDIDestroy();
    PumpCustomize(30);
    ASSERT_EQ(nullptr, Child());
    EXPECT_EQ(L"", Press(kCtrlShiftF5)) << "the frame's own table does not have it";
    EXPECT_EQ(std::to_wstring(ID_CT_SAVE) + L";", Press(kCtrlShiftF7));
}

TEST_F(KeyboardTemplatesTest, TemplateAndFrameTablesAreSavedAndReadBack)
{
    ASSERT_TRUE(OpenPage());
    SelectTarget(L"Notes Document");
    AssignKeys(L"Open...", kCtrlShiftF5);
    SelectTarget(L"Default");
    AssignKeys(L"Save", kCtrlShiftF7);
    // One call saves the frame's table and the template's under the same name, and LoadState below
    // reads both back with it.
    ASSERT_TRUE(CLxKeyboardManager::Instance->SaveState(L"KeyboardTemplates", frame));

    // Back to the resources' tables, as a new run starts.
    LPCWSTR docResource = MAKEINTRESOURCEW(IDR_CUSTDOC);
    LPCWSTR frameResource = MAKEINTRESOURCEW(IDR_CUSTTEST);
    CLxKeyboardManager::SetAccelTable(templates[0], ::LoadAcceleratorsW(AfxGetResourceHandle(), docResource));
    CLxKeyboardManager::SetAccelTable(::LoadAcceleratorsW(AfxGetResourceHandle(), frameResource), frame);
    // Both new shortcuts must be gone before loading. Otherwise the checks after LoadState would
    // pass without anything having been read.
    ASSERT_TRUE(CommandsOfKey(templates[0]->m_hAccelTable, kCtrlShift, VK_F5).empty());
    ASSERT_TRUE(CommandsOfKey(frame->m_hAccelTable, kCtrlShift, VK_F7).empty());

    ASSERT_TRUE(CLxKeyboardManager::Instance->LoadState(L"KeyboardTemplates", frame));
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(templates[0]->m_hAccelTable, kCtrlShift, VK_F5));
    // The resource's own F3 has to come back together with the added key, as the whole table is
    // saved and not just what the user changed.
    EXPECT_EQ((std::vector<WORD>{ID_CT_COPY}), CommandsOfKey(templates[0]->m_hAccelTable, FVIRTKEY, VK_F3));
    // Each key must be missing from the other table: the saved tables must not be merged or
    // swapped.
    EXPECT_TRUE(CommandsOfKey(templates[0]->m_hAccelTable, kCtrlShift, VK_F7).empty());
    EXPECT_EQ((std::vector<WORD>{ID_CT_SAVE}), CommandsOfKey(frame->m_hAccelTable, kCtrlShift, VK_F7));
    EXPECT_TRUE(CommandsOfKey(frame->m_hAccelTable, kCtrlShift, VK_F5).empty());
    ASSERT_NE(nullptr, Child());
    // Loading replaces the template's table too, so the open child frame must again be given the
    // new handle.
    EXPECT_EQ(templates[0]->m_hAccelTable, Child()->m_hAccelShared);
}

// Changes just the template's table and resets from the page, then checks the table, the open
// child frame and the page's working copy, which all have to agree again.
TEST_F(KeyboardTemplatesTest, ResetAllRestoresTheTemplateAndFrameTables)
{
    ASSERT_TRUE(OpenPage());
    SelectTarget(L"Notes Document");
    AssignKeys(L"Open...", kCtrlShiftF5);
    page->GetDlgItem(IDC_LX_KEY_RESET_ALL)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_TRUE(CommandsOfKey(templates[0]->m_hAccelTable, kCtrlShift, VK_F5).empty());
    EXPECT_EQ((std::vector<WORD>{ID_CT_COPY}), CommandsOfKey(templates[0]->m_hAccelTable, FVIRTKEY, VK_F3));
    EXPECT_EQ(templates[0]->m_hAccelTable, Child()->m_hAccelShared);
    EXPECT_EQ(templates[0], page->GetTarget()) << "the selected target is read again";
    // The one entry is the resource's F3. A second would mean that the page still works on the
    // table from before the reset.
    EXPECT_EQ(1u, page->GetWorkingTable().size());
}

TEST(KeyboardInPlaceFrameTest, ResetAllPutsBackTheInPlaceFramesOwnTable)
{
    const HWND container = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                             ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, container);
    auto* inPlace = new CLxOleIPFrameWnd;
    // LoadFrame also loads the accelerators of the same resource, and this is the table that Reset
    // All must bring back.
    ASSERT_TRUE(inPlace->LoadFrame(IDR_CUSTTEST, WS_CHILD | WS_VISIBLE, CWnd::FromHandle(container)));
    ASSERT_NE(nullptr, inPlace->m_hAccelTable);
    ASSERT_NE(nullptr, CLxKeyboardManager::Instance);
    // F9 is not in the frame's resource, so finding it afterwards would show that the reset did
    // not happen.
    ACCEL mine[] = {{FVIRTKEY, VK_F9, ID_CT_OPEN}};
    ASSERT_TRUE(CLxKeyboardManager::Instance->UpdateAcceleratorTable(nullptr, mine, 1, inPlace));
    ASSERT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(inPlace->m_hAccelTable, FVIRTKEY, VK_F9));
    // Emptied just before the page is used, so the count of 1 below stands for the Reset All
    // question alone.
    CustomizeApp().m_messages.clear();
    {
        CPropertySheet sheet(L"Keys");
        CLxKeyboardPage page(inPlace);
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        PumpCustomize(30);
        ASSERT_NE(nullptr, page.GetSafeHwnd());
        page.GetDlgItem(IDC_LX_KEY_RESET_ALL)->SendMessage(BM_CLICK);
        PumpCustomize(30);
        // The page is declared after the sheet and so is destroyed before it. The window is closed
        // here, while both objects still exist.
        sheet.DestroyWindow();
    }
    EXPECT_EQ(1u, CustomizeApp().m_messages.size()) << "the question was asked";
    EXPECT_TRUE(CommandsOfKey(inPlace->m_hAccelTable, FVIRTKEY, VK_F9).empty());
    // F2 for Save comes from the resource. It shows that the table was restored and not merely
    // emptied.
    EXPECT_EQ((std::vector<WORD>{ID_CT_SAVE}), CommandsOfKey(inPlace->m_hAccelTable, FVIRTKEY, VK_F2));
    inPlace->DestroyWindow();
    ::DestroyWindow(container);
}

namespace {

// A keyboard manager that keeps the user's tables on Reset All and notes what it was asked.
class KeepingKeyboardManager : public CLxKeyboardManager {
public:
    // Does not call the base class, so no table changes. The arguments are kept for the test to
    // compare.
    void ResetAll(CFrameWnd* frame, UINT frameResource) override
    {
        ++resets;
        resetFrame = frame;
        resetResource = frameResource;
    }
    int resets = 0;
    CFrameWnd* resetFrame = nullptr;
    UINT resetResource = 0;
};

} // namespace

// Reset All is the keyboard manager's: a derived manager decides what goes back.
TEST(KeyboardInPlaceFrameTest, ResetAllLeavesTheResetToADerivedManager)
{
    const HWND container = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                             ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, container);
    auto* inPlace = new CLxOleIPFrameWnd;
    ASSERT_TRUE(inPlace->LoadFrame(IDR_CUSTTEST, WS_CHILD | WS_VISIBLE, CWnd::FromHandle(container)));
    ASSERT_NE(nullptr, CLxKeyboardManager::Instance);
    ACCEL mine[] = {{FVIRTKEY, VK_F9, ID_CT_OPEN}};
    ASSERT_TRUE(CLxKeyboardManager::Instance->UpdateAcceleratorTable(nullptr, mine, 1, inPlace));
    {
        // Declared before the manager, so it is destroyed after it: Instance gets its former value
        // back once the local manager is gone, and does not keep pointing at a dead object.
        lxtest::Restore<CLxKeyboardManager*> keep(CLxKeyboardManager::Instance);
        KeepingKeyboardManager manager;
        // The page reaches the manager through this pointer, so the replacement has to be in place
        // before Reset All is clicked.
        CLxKeyboardManager::Instance = &manager;
        CPropertySheet sheet(L"Keys");
        CLxKeyboardPage page(inPlace);
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        PumpCustomize(30);
        ASSERT_NE(nullptr, page.GetSafeHwnd());
        page.GetDlgItem(IDC_LX_KEY_RESET_ALL)->SendMessage(BM_CLICK);
        PumpCustomize(30);
        sheet.DestroyWindow();
        EXPECT_EQ(1, manager.resets);
        // The page must hand over the frame it was made for and the resource id that frame was
        // loaded from, since a manager needs both to find the original table.
        EXPECT_EQ(inPlace, manager.resetFrame);
        EXPECT_EQ(static_cast<UINT>(IDR_CUSTTEST), manager.resetResource);
    }
    // The F9 entry given to the frame before the managers were switched is still there.
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(inPlace->m_hAccelTable, FVIRTKEY, VK_F9))
        << "the page resets nothing itself";
    inPlace->DestroyWindow();
    ::DestroyWindow(container);
}
