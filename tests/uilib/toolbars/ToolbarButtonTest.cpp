// The tool-bar button: archive record, copying, images and the command manager, drag data, sizes, accessibility.
#include "ToolBarInputTestResource.h"
#include "ToolbarFixture.h"

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"
#include "tests/ScopedLook.h"

#include <string>

namespace {

// Returns the bytes that a plain Serialize call writes, without the class header that
// ObjectRecordsCarryTheClass exercises. Most expectations on records compare this result with
// kRecord.
std::string Stored(CLxToolbarButton& button)
{
    // The inner block ends before the length is read because destroying the archive flushes its
    // buffer into the memory file. Measured while the archive still lived, the file could be short
    // or empty.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads a record into a new button; the bytes left unread come back through the second argument.
void Load(CLxToolbarButton& button, const std::string& bytes, size_t* unread = nullptr)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing left the file position at the end, so without the rewind the archive would find
    // nothing to read.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        button.Serialize(ar);
        // The read asks for 64 bytes and gets what is there, so the count is exact for leftovers
        // below 64 bytes and stops at 64 for longer ones.
        if (unread != nullptr) {
            char rest[64];
            *unread = ar.Read(rest, sizeof(rest));
        }
    }
}

// The button of the archive tests: command 32771, checked, image 2, text "&Add", text and image shown.
void FillRecordButton(CLxToolbarButton& button)
{
    // The fields are assigned directly instead of through SetStyle and SetImage, so filling a
    // button does not touch the command manager's images.
    button.m_locked = TRUE;
    button.m_nID = 32771;
    button.m_nStyle = kButtonChecked;
    button.m_imageIndex = 2;
    button.m_strText = L"&Add";
    button.m_showText = TRUE;
    button.m_showImage = TRUE;
}

// 40 bytes, with the numbers little-endian: 32771 is 0x8003 and is stored as 03 80 00 00. FF FE FF
// is the mark MFC puts before a UTF-16 CString; the next byte counts characters, not bytes, so 4
// is followed by 8 bytes of text.
const std::string kRecord = lxtest::ByteString({0x03, 0x80, 0,    0,                 // command id
                                                0,    0,    1,    0,                 // style: checked
                                                2,    0,    0,    0,                 // image
                                                0xFF, 0xFE, 0xFF, 4,                 // string: 4 UTF-16 characters
                                                '&',  0,    'A',  0, 'd', 0, 'd', 0, //
                                                0,    0,    0,    0,                 // user image
                                                0,    0,    0,    0,                 // dragged from a list
                                                1,    0,    0,    0,                 // show text
                                                1,    0,    0,    0});               // show image

class UnstorableButton : public CLxToolbarButton
{
public:
    // WriteToDataSource has to respect this answer; UnstorableButtonWritesNothing checks that no
    // data appears.
    BOOL CanBeStored() const override { return FALSE; }
};

// A look that shows the top-level texts of menu bars in capitals.
class CUpperTitlesLook : public CLxVisualManager {
    // The look is handed to SetDefaultManager as a runtime class, not as an object, so the class
    // must be creatable at run time.
    DECLARE_DYNCREATE(CUpperTitlesLook)
public:
    BOOL IsTopLevelTextUpperCase() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CUpperTitlesLook, CLxVisualManager)

} // namespace

TEST(ToolbarButton, MenuBarTitlesAreCapitalsOnlyInLooksThatAskForThem)
{
    const ScopedLook lookScope;
    CLxMenuBar menuBar;
    CLxToolBar toolBar;
    struct Case {
        const char* name;
        CRuntimeClass* look;
        CLxToolBar* parent;
        const wchar_t* text;
    };
    // The first case meets both conditions, a menu bar as parent and a look that asks for
    // capitals. The others each take one away: a different bar, no bar, or the base look given as
    // null.
    const Case cases[] = {
        {"menu bar, capitals look", RUNTIME_CLASS(CUpperTitlesLook), &menuBar, L"&FILE"},
        {"tool bar, capitals look", RUNTIME_CLASS(CUpperTitlesLook), &toolBar, L"&File"},
        {"no bar, capitals look", RUNTIME_CLASS(CUpperTitlesLook), nullptr, L"&File"},
        {"menu bar, base look", nullptr, &menuBar, L"&File"},
    };
    for (const Case& c : cases) {
        // The look is put in place before the button is built and its text is read, so each case
        // runs under its own look.
        CLxVisualManager::SetDefaultManager(c.look);
        CLxToolbarButton button(0, -1, L"&File");
        if (c.parent != nullptr)
            button.SetParentWindow(c.parent);
        EXPECT_STREQ(c.text, button.GetDisplayText()) << c.name;
        // The label must follow the displayed text, capitals included, less the mnemonic mark:
        // Mid(1) turns "&FILE" into "FILE".
        EXPECT_STREQ(CString(c.text).Mid(1), button.GetLabel()) << c.name;
    }
}

TEST(ToolbarButton, RecordIsWrittenInItsByteLayout)
{
    CLxToolbarButton button;
    FillRecordButton(button);
    EXPECT_EQ(kRecord, Stored(button));
}

TEST(ToolbarButton, NewerDataVersionsAddTheVisibleFlag)
{
    CLxToolbarButton button;
    FillRecordButton(button);
    // Hidden is the state worth storing here: the flag then appears as four zero bytes after the
    // 40 bytes of kRecord.
    button.m_visible = FALSE;
    struct Case
    {
        int major;
        int minor;
        bool withFlag;
    } cases[] = {{6, 41, true}, {6, 40, false}, {25, 20, true}};
    // The pairs fix the threshold at 6.41. 25.20 has a smaller minor number than 41 and still gets
    // the flag, so the major number must be compared first.
    for (const Case& c : cases) {
        // Stored is not given the workspace; Serialize has to find the version by itself. The
        // object lives for one pass, so the next case starts with a fresh one.
        CLxWorkspace workspace;
        workspace.stateVersionMajor = c.major;
        workspace.stateVersionMinor = c.minor;
        EXPECT_EQ(c.withFlag ? kRecord + lxtest::ByteString({0, 0, 0, 0}) : kRecord, Stored(button))
            << c.major << "." << c.minor;
    }
    // No workspace from the loop is alive any more, so this switch alone must bring the flag in.
    CLxToolbarButton::ExtendedRecord = TRUE;
    EXPECT_EQ(kRecord + lxtest::ByteString({0, 0, 0, 0}), Stored(button));
    // The switch is static and would lengthen the records of later tests from 40 to 44 bytes. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached; an
    // ASSERT could skip it.
    CLxToolbarButton::ExtendedRecord = FALSE;
}

TEST(ToolbarButton, OlderRecordsLeaveTheButtonVisible)
{
    CLxToolbarButton loaded;
    loaded.m_locked = TRUE;
    size_t unread = 0;
    // The four extra zero bytes would hide the button if they were taken as the visible flag. In
    // the older format the load must stop after 40 bytes, leaving them unread and m_visible at its
    // initial TRUE.
    Load(loaded, kRecord + lxtest::ByteString({0, 0, 0, 0}), &unread);
    EXPECT_TRUE(loaded.m_visible);
    EXPECT_EQ(4u, unread);
    EXPECT_EQ(32771u, loaded.m_nID);
    EXPECT_EQ(kButtonChecked, loaded.m_nStyle);
    EXPECT_EQ(2, loaded.GetImage());
    EXPECT_STREQ(L"&Add", loaded.m_strText);
    EXPECT_TRUE(loaded.m_showText);
}

TEST(ToolbarButton, RecordsReadBackByteForByte)
{
    // Storing and loading must agree on the record's length, so the switch stays on until both
    // stores and the load are done.
    CLxToolbarButton::ExtendedRecord = TRUE;
    CLxToolbarButton button;
    FillRecordButton(button);
    button.m_userImage = TRUE;
    button.m_userImageIndex = 7;
    button.m_visible = FALSE;
    const std::string first = Stored(button);
    CLxToolbarButton loaded;
    loaded.m_locked = TRUE;
    Load(loaded, first);
    EXPECT_EQ(first, Stored(loaded));
    // Equal bytes alone would not reveal a value that is already lost in the first store, so the
    // user image index and the hidden state are checked directly as well.
    EXPECT_EQ(7, loaded.m_userImageIndex);
    EXPECT_FALSE(loaded.m_visible);
    CLxToolbarButton::ExtendedRecord = FALSE;
}

TEST(ToolbarButton, ObjectRecordsCarryTheClass)
{
    CLxToolbarButton button;
    FillRecordButton(button);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The cast selects the archive operator for object pointers, which writes the runtime
        // class ahead of the button's own record. Loading can then create the right class without
        // being told which.
        ar << static_cast<CObject*>(&button);
    }
    file.SeekToBegin();
    CObject* object = nullptr;
    {
        CArchive ar(&file, CArchive::load);
        // The archive allocates the object it reads, so the test owns it and deletes it at the
        // end.
        ar >> object;
    }
    auto* loaded = DYNAMIC_DOWNCAST(CLxToolbarButton, object);
    ASSERT_NE(nullptr, loaded);
    // Storing the loaded button with plain Serialize leaves the class header out, which makes the
    // result comparable with kRecord.
    EXPECT_EQ(kRecord, Stored(*loaded));
    delete object;
}

TEST(ToolbarButton, CopyTakesCommandLookAndTextButNotPlace)
{
    CLxToolbarButton source;
    FillRecordButton(source);
    source.m_wrap = TRUE;
    source.m_customText = L"custom";
    source.m_tag = 99;
    // The drag mark and the rectangle are given values that differ from a new button's, so copying
    // either by mistake would show in the last two checks.
    source.m_draggedFromList = TRUE;
    source.m_rect = CRect(1, 2, 3, 4);
    source.m_visible = FALSE;
    CLxToolbarButton copy;
    copy.CopyFrom(source);
    EXPECT_EQ(32771u, copy.m_nID);
    EXPECT_EQ(kButtonChecked, copy.m_nStyle);
    EXPECT_EQ(2, copy.GetImage());
    EXPECT_STREQ(L"&Add", copy.m_strText);
    EXPECT_TRUE(copy.m_wrap);
    EXPECT_STREQ(L"custom", copy.m_customText);
    EXPECT_EQ(99u, copy.m_tag);
    EXPECT_FALSE(copy.m_visible);
    EXPECT_FALSE(copy.m_draggedFromList);
    EXPECT_TRUE(copy.m_rect.IsRectEmpty());
}

TEST(ToolbarButton, ImagesFollowTheCommandManager)
{
    CLxCommandManager* commands = GetCommandManager();
    // The images set here are not removed again, so each test that records images uses command ids
    // of its own.
    commands->SetCmdImage(41001, 5, TRUE); // a user image only
    CLxToolbarButton user(41001, -1, nullptr, TRUE);
    EXPECT_TRUE(user.m_userImage);
    EXPECT_EQ(5, user.GetImage());
    // Passing -1 asks for the command's image again and does not clear the button: it stays a
    // user-image button with image 5.
    user.SetImage(-1);
    EXPECT_TRUE(user.m_userImage);
    EXPECT_EQ(5, user.GetImage());

    // With no image to be found for the command, the constructor must switch the button from image
    // to text.
    CLxToolbarButton none(41002, -1, L"Plain");
    EXPECT_FALSE(none.m_userImage);
    EXPECT_FALSE(none.m_showImage);
    EXPECT_TRUE(none.m_showText);

    // Building a button with an explicit image also records that image for the command. That is
    // why the next button, built with -1, gets 9.
    CLxToolbarButton recorded(41003, 9);
    EXPECT_EQ(9, commands->GetCmdImage(41003, FALSE));
    CLxToolbarButton taken(41003, -1);
    EXPECT_EQ(9, taken.GetImage());
    EXPECT_TRUE(taken.m_showImage);
}

// Without an image of its own a button takes its command's: a command without a standard image makes it a user-image
// button, and a user-image button whose command has no user image becomes a standard one, showing the command's
// standard image when there is one; with neither image the button shows its text.
TEST(ToolbarButton, NoImageTakesTheCommandsImageByKind)
{
    CLxCommandManager* commands = GetCommandManager();
    struct Case {
        UINT id;
        int standard, user; // the command's image, of one kind only; -1 none
        BOOL userButton;
        BOOL userAfter;
        int image;
    } cases[] = {
        {41011, -1, 6, FALSE, TRUE, 6},
        {41012, -1, -1, TRUE, FALSE, -1},
        {41013, 7, -1, TRUE, FALSE, 7},
        {41014, 8, -1, FALSE, FALSE, 8},
    };
    for (const Case& c : cases) {
        // The command's image has to be recorded before the button is built, since the constructor
        // already looks it up.
        if (c.standard != -1)
            commands->SetCmdImage(c.id, c.standard, FALSE);
        if (c.user != -1)
            commands->SetCmdImage(c.id, c.user, TRUE);
        CLxToolbarButton button(c.id, -1, L"Label", c.userButton);
        // The constructor has resolved the image once already; the second request must arrive at
        // the same kind and index.
        button.SetImage(-1);
        EXPECT_EQ(c.userAfter, button.m_userImage) << c.id;
        EXPECT_EQ(c.image, button.GetImage()) << c.id;
        // The comparison yields 0 or 1, so m_showImage must be exactly FALSE or TRUE, not just
        // some non-zero value.
        EXPECT_EQ(c.image >= 0, button.m_showImage) << c.id;
    }
}

TEST(ToolbarButton, SeparatorImageIsItsWidth)
{
    CLxToolbarButton separator;
    separator.m_nID = 41004;
    // The style comes before the image, because it decides how SetImage treats its number: for a
    // separator 12 is a width, and it must not be recorded as the command's image.
    separator.SetStyle(kButtonSeparator);
    separator.SetImage(12);
    EXPECT_EQ(12, separator.m_imageIndex);
    EXPECT_EQ(-1, GetCommandManager()->GetCmdImage(41004, FALSE));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(CSize(12, 22), separator.ComputeSize(&dc, CSize(23, 22), TRUE));
    // Zero is no usable width, so the separator falls back to 8. In a horizontal bar that is its
    // width, with the row's height of 22; in a vertical bar it becomes the height, with the full
    // width of 23.
    separator.SetImage(0);
    EXPECT_EQ(CSize(8, 22), separator.ComputeSize(&dc, CSize(23, 22), TRUE));
    EXPECT_EQ(CSize(23, 8), separator.ComputeSize(&dc, CSize(23, 22), FALSE));
}

TEST(ToolbarButton, SizeGrowsByTheLabel)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CRect measured(0, 0, 0, 0);
    ::DrawText(dc.m_hAttribDC, L"Add", 3, &measured, DT_CALCRECT | DT_SINGLELINE);
    // The width is measured from the text without its ampersand, on the same device context that
    // ComputeSize gets. Hard-coded numbers would depend on the font.
    const int label = measured.Width();
    // With a label 20 wide, image and text give 23 + 20 + 6 = 49 across in a horizontal bar. In a
    // vertical bar the label adds to the height instead: 22 + 20 + 6 = 48. Text alone gives 20 + 9
    // = 29. With neither shown the width is 0, but the height stays 22.
    struct Case
    {
        int image;
        BOOL showImage;
        BOOL showText;
        LPCTSTR text;
        BOOL horizontal;
        CSize expected;
    } cases[] = {
        {0, TRUE, FALSE, L"&Add", TRUE, CSize(23, 22)},
        {0, TRUE, TRUE, L"&Add", TRUE, CSize(23 + label + 6, 22)},
        {0, TRUE, TRUE, L"&Add", FALSE, CSize(23, 22 + label + 6)},
        {-1, FALSE, TRUE, L"&Add", TRUE, CSize(0 + label + 9, 22)},
        {-1, FALSE, FALSE, L"", TRUE, CSize(0, 22)},
    };
    for (const Case& c : cases) {
        CLxToolbarButton button;
        button.m_locked = TRUE;
        button.m_imageIndex = c.image;
        button.m_showImage = c.showImage;
        button.m_showText = c.showText;
        button.m_strText = c.text;
        EXPECT_EQ(c.expected, button.ComputeSize(&dc, CSize(23, 22), c.horizontal)) << c.image << c.showText;
    }
    // An invisible button takes no room in either direction, unlike the visible button without
    // content above, which keeps its height.
    CLxToolbarButton hidden;
    hidden.m_visible = FALSE;
    EXPECT_EQ(CSize(0, 0), hidden.ComputeSize(&dc, CSize(23, 22), TRUE));
}

TEST(ToolbarButton, LabelKeepsOneLiteralAmpersand)
{
    CLxToolbarButton button;
    // The doubled ampersand stands for one literal character and must survive, while the single
    // one marks the mnemonic and is dropped.
    button.m_strText = L"Save && &Close";
    EXPECT_STREQ(L"Save & Close", button.GetLabel());
}

TEST(ToolbarButton, ClipboardFormatNameHoldsTheWholeModuleHandle)
{
    // Zero means that no format is registered yet, so the next call has to build the name and
    // register it; calls after that return the same format.
    CLxToolbarButton::s_clipboardFormat = 0;
    const CLIPFORMAT format = CLxToolbarButton::GetClipboardFormat();
    ASSERT_NE(0, format);
    EXPECT_EQ(format, CLxToolbarButton::GetClipboardFormat());
    wchar_t name[128] = {};
    ASSERT_GT(::GetClipboardFormatNameW(format, name, 128), 0);
    wchar_t expected[128] = {};
    // The handle is printed through a 64-bit type. A 32-bit conversion would cut off the upper
    // half in a 64-bit process, and the names would differ.
    swprintf(expected, 128, L"ZIVToolbarButton%llx",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
    EXPECT_STREQ(expected, name);

    // The format is cleared again so that the name set next is used rather than the format already
    // held.
    CLxToolbarButton::s_clipboardFormat = 0;
    CLxToolbarButton::s_clipboardFormatName = L"LxButtonsOfTest";
    const CLIPFORMAT own = CLxToolbarButton::GetClipboardFormat();
    ASSERT_GT(::GetClipboardFormatNameW(own, name, 128), 0);
    EXPECT_STREQ(L"LxButtonsOfTest", name);
    // Name and format are both static; they are put back so that later tests register under the
    // default name again.
    CLxToolbarButton::s_clipboardFormatName.Empty();
    CLxToolbarButton::s_clipboardFormat = 0;
}

TEST(ToolbarButton, DragDataCarriesTheButton)
{
    CLxToolbarButton button;
    FillRecordButton(button);
    auto* source = new CLxButtonDataSource;
    ASSERT_TRUE(button.WriteToDataSource(*source));
    // The drag marker must not stay set on the written button, nor on the loaded one below.
    EXPECT_FALSE(button.m_dragRecord);
    CLxToolbarButton* loaded = CLxToolbarButton::CreateFromOleData(source->GetDataObject());
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(kRecord, Stored(*loaded));
    EXPECT_FALSE(loaded->m_dragRecord);
    // CreateFromOleData returns a new button that belongs to the caller. The data source is
    // reference counted, so it is released instead of deleted.
    delete loaded;
    source->Release();
}

TEST(ToolbarButton, UnstorableButtonWritesNothing)
{
    UnstorableButton button;
    auto* source = new CLxButtonDataSource;
    // TRUE here does not mean that data was written. A button that may not be stored counts as
    // handled, so a caller has to look for the format itself.
    EXPECT_TRUE(button.WriteToDataSource(*source));
    EXPECT_FALSE(source->HasFormat(CLxToolbarButton::GetClipboardFormat()));
    EXPECT_EQ(nullptr, CLxToolbarButton::CreateFromOleData(source->GetDataObject()));
    source->Release();
}

TEST(ToolbarButton, DataOfAnotherClassIsRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The block holds a class header and no object. The class must be turned down before
        // anything is read as a button.
        ar.WriteClass(RUNTIME_CLASS(CObList));
    }
    const UINT size = static_cast<UINT>(file.GetLength());
    // Global data for OLE transfer is held in a movable block, which must be locked to get an
    // address for the read.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    file.SeekToBegin();
    file.Read(::GlobalLock(block), size);
    ::GlobalUnlock(block);
    auto* source = new CLxButtonDataSource;
    // The block goes in under the buttons' own format, so the format lookup succeeds and the
    // refusal has to come from the class check. The data source takes the block over, so the test
    // does not free it.
    source->CacheGlobalData(CLxToolbarButton::GetClipboardFormat(), block);
    EXPECT_EQ(nullptr, CLxToolbarButton::CreateFromOleData(source->GetDataObject()));
    source->Release();
}

TEST(ToolbarButton, ReservedAndListedCommandsAreNotCustomizable)
{
    struct Case
    {
        UINT id;
        BOOL customizable;
    } cases[] = {{32771, TRUE}, {0xE110, FALSE}, {0xF000, FALSE}, {0xFF00, FALSE}, {0xE215, FALSE}, {41010, FALSE}};
    // 41010 is refused because of this entry, while the other refused ids are turned down without
    // being listed. The list is static, hence the RemoveAll at the end.
    CLxToolbarButton::NonCustomizableCommands.AddTail(41010);
    for (const Case& c : cases) {
        CLxToolbarButton button;
        button.m_nID = c.id;
        EXPECT_EQ(c.customizable, button.IsCustomizable()) << std::hex << c.id;
    }
    CLxToolbarButton::NonCustomizableCommands.RemoveAll();
}

TEST(ToolbarButton, AccessibilityDescribesAPushButton)
{
    CLxToolbarButton button;
    button.m_strText = L"&Add";
    button.m_nStyle = kButtonChecked | kButtonDisabled;
    button.m_rect = CRect(1, 2, 30, 25);
    AccessibilityData data;
    ASSERT_TRUE(button.FillAccessibilityData(nullptr, data));
    EXPECT_STREQ(L"Add", data.name);
    EXPECT_STREQ(L"Press", data.defaultAction);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, data.role);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_HOTTRACKED,
              data.state);
    EXPECT_EQ(1, data.found);
    // The same data object is filled a second time, so the state must be replaced, not added to:
    // the checked, unavailable and hot-tracked bits of the first call have to be gone.
    button.m_nStyle = kButtonPressed;
    button.FillAccessibilityData(nullptr, data);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED, data.state);
}

TEST(ToolbarButton, DefaultImageComesFromTheToolBarMap)
{
    ResetToolBarStatics();
    // The default images are a static map shared by all tool bars, so the test resets the statics
    // before and after.
    CLxToolBar::DefaultImages.SetAt(41020, 3);
    CLxToolbarButton button;
    button.m_nID = 41020;
    button.ResetImageToDefault();
    EXPECT_EQ(3, button.GetImage());
    CLxToolbarButton without;
    without.m_nID = 41021;
    // The image is switched on first, so the check shows that a command missing from the map turns
    // it off and the text on.
    without.m_showImage = TRUE;
    without.ResetImageToDefault();
    EXPECT_FALSE(without.m_showImage);
    EXPECT_TRUE(without.m_showText);
    ResetToolBarStatics();
}

// A button without text takes everything after the first line of its command's string: as menu text, and as its
// text when it falls back to text only.
TEST(ToolbarButton, CommandTextIsEverythingAfterThePrompt)
{
    struct Case {
        UINT id;
        const wchar_t* text;
    } cases[] = {{ID_INPUT_PLAIN, L"Plain"}, {ID_INPUT_TWOLINES, L"Tip\nmore"}, {ID_INPUT_NOTIP, L""}};
    ResetToolBarStatics();
    for (const Case& c : cases) {
        CLxToolbarButton button;
        button.m_nID = c.id;
        CLxToolbarButton menu;
        // The third command supplies no text, and the menu button must then keep what it had; its
        // copy still reports success.
        menu.m_strText = L"kept";
        // The copy comes before the reset, because the reset fills in the button's own text and
        // the command's string would no longer be needed.
        EXPECT_TRUE(button.CopyToMenuButton(menu)) << c.id;
        EXPECT_EQ(CString(*c.text != 0 ? c.text : L"kept"), menu.m_strText) << c.id;
        button.m_showImage = TRUE;
        button.ResetImageToDefault();
        EXPECT_TRUE(button.m_showText) << c.id;
        // Here the missing text does come through as empty, unlike in the menu button. For the
        // second command the later line break is kept, so "Tip\nmore" arrives whole.
        EXPECT_EQ(CString(c.text), button.m_strText) << c.id;
    }
    ResetToolBarStatics();
}

namespace {

// Makes one command a user tool's for the length of a test.
class OneUserTool : public CLxCustomizeDialogServices {
public:
    // Installing the object returns the services that were active, and the destructor puts them
    // back. Nested instances therefore have to end in reverse order.
    explicit OneUserTool(UINT command) : m_command(command) { m_previous = LxSetCustomizeDialogServices(this); }
    ~OneUserTool() override { LxSetCustomizeDialogServices(m_previous); }
    // Copying is ruled out because a copy's destructor would also restore the previous services,
    // possibly while the original is still in use.
    OneUserTool(const OneUserTool&) = delete;
    OneUserTool& operator=(const OneUserTool&) = delete;
    BOOL IsUserToolCommand(UINT command) override { return command == m_command; }

private:
    UINT m_command;
    CLxCustomizeDialogServices* m_previous = nullptr;
};

} // namespace

TEST(ToolbarButton, AUserToolsButtonKeepsItsLookOnAResetToTheDefaultImage)
{
    ResetToolBarStatics();
    OneUserTool tool(41030);
    struct Case {
        UINT id;
        BOOL defaultImage;
        int image;
        BOOL showImage;
    };
    // For the tool's command 41030 the reset changes nothing, even with image 5 in the map. The
    // ordinary command 41031 takes 5 when it is there and otherwise loses its image.
    const Case cases[] = {
        {41030, TRUE, -1, TRUE}, {41030, FALSE, -1, TRUE}, {41031, TRUE, 5, TRUE}, {41031, FALSE, -1, FALSE}};
    for (const Case& c : cases) {
        // The map is emptied for each case; otherwise the 5 set for 41031 in the third case would
        // still be found in the fourth.
        CLxToolBar::DefaultImages.RemoveAll();
        if (c.defaultImage)
            CLxToolBar::DefaultImages.SetAt(c.id, 5);
        CLxToolbarButton button;
        button.m_nID = c.id;
        button.m_showImage = TRUE;
        button.ResetImageToDefault();
        EXPECT_EQ(c.image, button.GetImage()) << c.id << " " << c.defaultImage;
        EXPECT_EQ(c.showImage, button.m_showImage) << c.id << " " << c.defaultImage;
    }
    ResetToolBarStatics();
}
