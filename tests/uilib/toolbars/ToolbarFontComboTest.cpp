// Font combo buttons: the shared list against the system's font enumeration, its life, the record, and the
// list on a bar.
#include "HostedButtonFixture.h"

#include "uilib/controls/FontComboBox.h"
#include "uilib/toolbars/ToolbarFontCombo.h"

#include <map>

namespace {

const UINT kFontCommand = 0x7303;

// The faces the system enumerates for the screen, first enumeration per face, with their types as the button
// classifies them.
int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM lParam)
{
    const DWORD flags = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics)->ntmTm.ntmFlags;
    // The whole type is replaced, not extended, so PostScript OpenType and Type 1 faces pass as
    // TrueType, and a combined type such as DEVICE_FONTTYPE | TRUETYPE_FONTTYPE (2 | 4 = 6)
    // becomes plain 4.
    if ((type & TRUETYPE_FONTTYPE) || (flags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1)))
        type = TRUETYPE_FONTTYPE;
    // Skipped faces still return 1, because 0 would end the enumeration. A leading @ marks the
    // vertical variant of a face.
    if (font->lfCharSet == MAC_CHARSET || (::GetSystemMetrics(SM_DBCSENABLED) && font->lfFaceName[0] == L'@'))
        return 1;
    // A face is reported once per character set; emplace keeps the first type and ignores the
    // repeats. The mask 7 keeps the raster, device and TrueType bits (1, 2 and 4).
    reinterpret_cast<std::map<std::wstring, int>*>(lParam)->emplace(font->lfFaceName, static_cast<int>(type & 7));
    return 1;
}

// Builds the expected list without using a button. The map holds each name once and orders names
// by character code; the type filter runs afterwards, on the type stored for the first report.
std::vector<std::wstring> SystemFaces(int fontTypes)
{
    std::map<std::wstring, int> faces;
    LOGFONTW query = {};
    query.lfCharSet = DEFAULT_CHARSET;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ::ReleaseDC(nullptr, screen);
    std::vector<std::wstring> result;
    for (const auto& [face, type] : faces) {
        if (type & fontTypes)
            result.push_back(face);
    }
    return result;
}

std::vector<std::wstring> ButtonFaces(const CLxToolbarComboBoxButton& button)
{
    std::vector<std::wstring> faces;
    for (int index = 0; index < button.GetCount(); ++index)
        faces.emplace_back(button.GetItem(index));
    return faces;
}

} // namespace

TEST(ToolbarFontCombo, ListsTheSystemFacesOnceEachSortedAndFilteredByType)
{
    const int types[] = {RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, TRUETYPE_FONTTYPE};
    for (int fontTypes : types) {
        CLxToolbarFontCombo button(kFontCommand, -1, fontTypes);
        const std::vector<std::wstring> expected = SystemFaces(fontTypes);
        ASSERT_FALSE(expected.empty());
        // Comparing whole vectors checks order, duplicates and the type filter at once.
        EXPECT_EQ(expected, ButtonFaces(button)) << fontTypes;
        for (int index = 0; index < button.GetCount(); ++index) {
            const auto* desc = reinterpret_cast<const CLxFontDesc*>(button.GetItemData(index));
            ASSERT_NE(nullptr, desc);
            EXPECT_EQ(CString(button.GetItem(index)), desc->name);
            EXPECT_NE(0, desc->fontType & fontTypes);
        }
    }
    // The button of the last pass is gone here, so the count must be back at zero. A font button
    // kept alive by another test would break both checks.
    EXPECT_EQ(0, CLxToolbarFontCombo::InstanceCount);
    EXPECT_TRUE(CLxToolbarFontCombo::SharedFonts.IsEmpty());
}

// The library font combo box takes its list from a font button: while one exists, from the list they share.
TEST(ToolbarFontCombo, LibraryFontComboBoxTakesTheButtonsList)
{
    CLxToolbarFontCombo button(kFontCommand, -1);
    // The system has no such face, so the combo box can find it only by reading the shared list,
    // not by enumerating again.
    auto* extra = new CLxFontDesc(L"Zz Shared Face", L"", ANSI_CHARSET, 0, TRUETYPE_FONTTYPE, 0);
    CLxToolbarFontCombo::SharedFonts.AddTail(extra);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CLxFontComboBox combo;
    EXPECT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                             CRect(10, 10, 200, 180), &host, 100));
    EXPECT_NE(CB_ERR, combo.FindStringExact(-1, L"Zz Shared Face"));
    // The button built its items before the extra face was added, hence one more in the combo box.
    EXPECT_EQ(button.GetCount() + 1, combo.GetCount()) << "every face of the button, once";
    combo.DestroyWindow();
    host.DestroyWindow();
    // The test owns this entry, so it leaves the list while the button still lives, before the
    // clean-up that comes with the last button.
    CLxToolbarFontCombo::SharedFonts.RemoveAt(CLxToolbarFontCombo::SharedFonts.Find(extra));
    delete extra;
}

TEST(ToolbarFontCombo, TwoButtonsShareOneListThatGoesWithTheLast)
{
    // Allocated on the heap so that the test chooses when the last button goes.
    auto* first = new CLxToolbarFontCombo(kFontCommand, -1);
    const INT_PTR count = CLxToolbarFontCombo::SharedFonts.GetCount();
    ASSERT_GT(count, 0);
    {
        CLxToolbarFontCombo second(kFontCommand, -1, TRUETYPE_FONTTYPE);
        EXPECT_EQ(count, CLxToolbarFontCombo::SharedFonts.GetCount());
        // The second button lists TrueType faces only, so the same face can have another index in
        // the first; it is looked up by name and the pointers are compared.
        EXPECT_EQ(first->GetItemData(first->FindItem(second.GetItem(0))), second.GetItemData(0))
            << "the same description object";
        EXPECT_EQ(2, CLxToolbarFontCombo::InstanceCount);
    }
    EXPECT_EQ(count, CLxToolbarFontCombo::SharedFonts.GetCount());
    delete first;
    EXPECT_TRUE(CLxToolbarFontCombo::SharedFonts.IsEmpty());
}

TEST(ToolbarFontCombo, RecordRestoresWidthSelectionTypesAndRebuildsTheItems)
{
    // The width and types differ from what the default-constructed copy is given, so they can only
    // come from the record.
    CLxToolbarFontCombo button(kFontCommand, -1, TRUETYPE_FONTTYPE, DEFAULT_CHARSET, CBS_DROPDOWN, 180);
    ASSERT_GT(button.GetCount(), 1);
    button.SelectItem(1, FALSE);
    const std::vector<BYTE> record = ArchiveRecord(button);
    CLxToolbarFontCombo copy;
    ReadArchiveRecord(copy, record);
    // Writing the copy again must give the same bytes, which also covers stored fields not checked
    // one by one below.
    EXPECT_EQ(record, ArchiveRecord(copy));
    EXPECT_EQ(180, copy.GetWidth());
    EXPECT_EQ(1, copy.GetCurSel());
    EXPECT_EQ(ButtonFaces(button), ButtonFaces(copy));
}

namespace {

// The bars' button; made for the suite only, so that the shared list goes with the suite.
CLxToolbarFontCombo* fontPrototype = nullptr;

class ToolbarFontComboBarTest : public HostedButtonTest {
protected:
    // Dereferences the prototype, so SetUpTestSuite must have run; the test framework calls it
    // before it constructs the suite's first fixture.
    ToolbarFontComboBarTest() : HostedButtonTest(kFontCommand, *fontPrototype) {}
    static void SetUpTestSuite() { fontPrototype = new CLxToolbarFontCombo(kFontCommand, -1, TRUETYPE_FONTTYPE); }
    static void TearDownTestSuite()
    {
        delete fontPrototype;
        fontPrototype = nullptr;
    }
};

} // namespace

TEST_F(ToolbarFontComboBarTest, BarShowsTheFacesInAFontComboAndAChoiceReachesTheCopy)
{
    auto* button = static_cast<CLxToolbarComboBoxButton*>(top.GetButton(0));
    CComboBox* combo = button->GetComboBox();
    ASSERT_NE(nullptr, combo);
    EXPECT_TRUE(combo->IsKindOf(RUNTIME_CLASS(CLxFontComboBox)));
    EXPECT_EQ(button->GetCount(), combo->GetCount());
    ASSERT_GT(combo->GetCount(), 2);
    ClickAt(top, button->GetDropButtonRect().CenterPoint());
    ASSERT_TRUE(combo->GetDroppedState());
    // The keys go to the open list, so the drop is asserted first. The chosen index is read back
    // from the combo box instead of being assumed from the number of key presses.
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    const int chosen = combo->GetCurSel();
    ASSERT_GE(chosen, 0);
    auto* copy = static_cast<CLxToolbarComboBoxButton*>(bottom.GetButton(0));
    EXPECT_EQ(chosen, copy->GetCurSel());
    EXPECT_STREQ(button->GetItem(chosen), static_cast<LPCWSTR>(WindowText(copy->GetEditCtrl())));
}
