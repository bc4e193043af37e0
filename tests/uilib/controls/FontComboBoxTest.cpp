// The font combo box in a dialog: its list against the system's font enumeration, the marks of the font kinds,
// its drawing in the normal and selected states, keys and clicks, and the font entries it owns.
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/controls/FontComboBox.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// The colours the mark images are drawn in (see the strip): TrueType blue, PostScript OpenType red,
// TrueType OpenType green, Type 1 brown, printer dark grey.
constexpr COLORREF kTrueTypeBlue = RGB(0, 0, 170);
constexpr COLORREF kPsOpenTypeRed = RGB(170, 0, 0);
constexpr COLORREF kTtOpenTypeGreen = RGB(0, 128, 0);
constexpr COLORREF kType1Brown = RGB(160, 80, 0);
constexpr COLORREF kPrinterGrey = RGB(64, 64, 64);

// Hosts the combo box under test and keeps the notification codes it sends, in order of arrival.
class FontsDialog : public CDialog {
public:
    FontsDialog() : CDialog(IDD_FONTS_SCROLLING) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        combo.SubclassDlgItem(IDC_FONT_COMBO, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Menu and accelerator commands have no window handle in lParam, so only control
        // notifications are kept.
        if (lParam != 0)
            commands.push_back(HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL CreateOnTop()
    {
        if (!Create(IDD_FONTS_SCROLLING))
            return FALSE;
        ShowWindow(SW_SHOWNOACTIVATE);
        SetWindowPos(&CWnd::wndTopMost, 360, 200, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        PumpMessages(m_hWnd);
        // Forgets what the combo box sent while it was being set up.
        commands.clear();
        return TRUE;
    }

    CLxFontComboBox combo;
    std::vector<UINT> commands;
};

// A font entry that counts the live ones.
class CountedFontDesc : public CLxFontDesc {
public:
    CountedFontDesc(const wchar_t* face, int type, DWORD kind)
        : CLxFontDesc(face, L"", ANSI_CHARSET, FF_SWISS, type, kind)
    {
        // Only this constructor counts up, while the destructor always counts down, so entries
        // must not be copied or the balance is lost.
        ++alive;
    }
    // The base destructor is virtual, so an entry deleted through a CLxFontDesc pointer is counted
    // too.
    ~CountedFontDesc() override { --alive; }
    static int alive;
};
int CountedFontDesc::alive = 0;

// Toolbar services that hand out a fixed list (with one name twice) and may claim a parent is a toolbar.
class FixedFontServices : public CLxToolbarControlServices {
public:
    // The requested types, charset and pitch are ignored, so the list is the same for every
    // caller. The entries are passed on with their ownership: seven are added, and the combo box
    // must delete the second Charlie at once and the other six later.
    void ListToolbarFonts(int, BYTE, BYTE, CObArray& fonts) override
    {
        fonts.Add(new CountedFontDesc(L"Alpha Printer", DEVICE_FONTTYPE, 0));
        fonts.Add(new CountedFontDesc(L"Bravo Raster", RASTER_FONTTYPE, 0));
        fonts.Add(new CountedFontDesc(L"Charlie", TRUETYPE_FONTTYPE, 0));
        fonts.Add(new CountedFontDesc(L"Charlie", TRUETYPE_FONTTYPE, 0));
        fonts.Add(new CountedFontDesc(L"Delta PS", TRUETYPE_FONTTYPE, PS_OPENTYPE_FONTTYPE));
        fonts.Add(new CountedFontDesc(L"Echo TT", TRUETYPE_FONTTYPE, TT_OPENTYPE_FONTTYPE));
        fonts.Add(new CountedFontDesc(L"Foxtrot T1", TRUETYPE_FONTTYPE, TYPE1_FONTTYPE));
    }
    // Any library toolbar counts (an outlook bar pane, which has no toolbar tips, too).
    BOOL IsToolBarWindow(CWnd* window) override { return window != nullptr && window->GetSafeHwnd() == toolbarParent; }
    BOOL ToolbarCombosFlat() override { return flat; }
    HWND toolbarParent = nullptr;
    BOOL flat = TRUE;
};

struct EnumeratedFace {
    int type;
    DWORD flags;
};

int CALLBACK CollectFace(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM param)
{
    auto& faces = *reinterpret_cast<std::map<std::wstring, EnumeratedFace>*>(param);
    // Returning 1 continues the enumeration; a skipped face must not end it.
    if (logFont->lfCharSet == MAC_CHARSET)
        return 1;
    // On double-byte systems names beginning with @ are the vertical variants of faces that are
    // listed anyway.
    if (logFont->lfFaceName[0] == L'@' && ::GetSystemMetrics(SM_DBCSENABLED))
        return 1;
    const DWORD flags = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics)->ntmTm.ntmFlags;
    // A face is reported once for each charset it supports. Since emplace never overwrites, the
    // type and flags of the first report are kept.
    faces.emplace(logFont->lfFaceName, EnumeratedFace{static_cast<int>(type), flags});
    return 1;
}

// Every face of the screen, the first enumeration of each name.
std::map<std::wstring, EnumeratedFace> SystemFaces()
{
    std::map<std::wstring, EnumeratedFace> faces;
    LOGFONTW query = {};
    // With this charset and the empty face name of the zeroed structure, the system enumerates the
    // faces of all charsets.
    query.lfCharSet = DEFAULT_CHARSET;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ::ReleaseDC(nullptr, screen);
    return faces;
}

class FontComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance();
        ASSERT_TRUE(dlg.CreateOnTop());
    }
    void TearDown() override
    {
        // A test may already have destroyed the dialog to check its cleanup.
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
    }
    // Draws one item as the list does, into a surface of the item's size.
    void DrawItem(TestSurface& surface, int index, BOOL selected)
    {
        // Filled in member order as the system would for WM_DRAWITEM. The item data must be the
        // combo box's own value, because that is where the font entry is kept.
        DRAWITEMSTRUCT draw = {ODT_COMBOBOX, IDC_FONT_COMBO, static_cast<UINT>(index), ODA_DRAWENTIRE,
                               selected ? static_cast<UINT>(ODS_SELECTED) : 0U, dlg.combo.m_hWnd,
                               surface.Dc().GetSafeHdc(), CRect(0, 0, surface.Width(), surface.Height()),
                               dlg.combo.GetItemData(index)};
        dlg.combo.DrawItem(&draw);
    }
    int CountIn(const TestSurface& surface, const CRect& rect, COLORREF color) { return surface.CountColor(rect, color); }

    FontsDialog dlg;
};

} // namespace

TEST_F(FontComboTest, ListsEachScreenFaceOnceInNameOrder)
{
    const auto faces = SystemFaces();
    ASSERT_FALSE(faces.empty());
    const int count = dlg.combo.GetCount();
    // Equal counts, together with the lookup of each item and the strict order below, show that no
    // face is missing and none is listed twice.
    EXPECT_EQ(static_cast<int>(faces.size()), count);
    CString previous;
    for (int i = 0; i < count; ++i) {
        CString text;
        dlg.combo.GetLBText(i, text);
        SCOPED_TRACE(::testing::Message() << "item " << i << " " << CStringA(text).GetString());
        const auto face = faces.find(std::wstring(text.GetString()));
        ASSERT_NE(faces.end(), face) << "not a face of the screen";
        const CLxFontDesc* desc = dlg.combo.GetFontDesc(i);
        ASSERT_NE(nullptr, desc);
        EXPECT_EQ(text, desc->name);
        // OpenType and Type 1 faces count as TrueType even when the enumeration does not report
        // that type, so a face of type 0 with NTM_PS_OPENTYPE must be listed as TRUETYPE_FONTTYPE.
        const BOOL trueType = (face->second.type & TRUETYPE_FONTTYPE) ||
                              (face->second.flags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1));
        // The mask 7 keeps the raster, device and TrueType bits, which are 1, 2 and 4.
        EXPECT_EQ(trueType ? TRUETYPE_FONTTYPE : (face->second.type & 7), desc->fontType);
        if (i > 0) {
            EXPECT_LT(::wcscmp(previous, text), 0) << "ordinal order, no name twice";
        }
        previous = text;
    }
}

TEST_F(FontComboTest, FillFontsKeepsOnlyTheAskedTypes)
{
    ASSERT_TRUE(dlg.combo.FillFonts(TRUETYPE_FONTTYPE, DEFAULT_CHARSET, 0));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(dlg.combo.GetCount(), 0);
    for (int i = 0; i < dlg.combo.GetCount(); ++i)
        EXPECT_EQ(TRUETYPE_FONTTYPE, dlg.combo.GetFontDesc(i)->fontType & TRUETYPE_FONTTYPE) << i;
}

TEST(FontDesc, ImageIndexAndFullName)
{
    struct Case {
        int type;
        DWORD kind;
        int image;
    };
    // The device bit wins over TrueType, as the second row shows. The kind matters only for
    // TrueType faces, so a raster font has no image, -1, even when a kind is given.
    const Case cases[] = {
        {DEVICE_FONTTYPE, 0, 0},
        {DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, 0, 0},
        {TRUETYPE_FONTTYPE, 0, 1},
        {TRUETYPE_FONTTYPE, PS_OPENTYPE_FONTTYPE, 2},
        {TRUETYPE_FONTTYPE, TT_OPENTYPE_FONTTYPE, 3},
        {TRUETYPE_FONTTYPE, TYPE1_FONTTYPE, 4},
        {RASTER_FONTTYPE, 0, -1},
        {RASTER_FONTTYPE, TT_OPENTYPE_FONTTYPE, -1},
    };
    for (const Case& c : cases) {
        const CLxFontDesc desc(L"Face", L"", ANSI_CHARSET, 0, c.type, c.kind);
        EXPECT_EQ(c.image, desc.GetImageIndex()) << c.type << " " << c.kind;
    }
    const CLxFontDesc plain(L"Face", L"", ANSI_CHARSET, 0, TRUETYPE_FONTTYPE, 0);
    // A script name is added in brackets; with an empty one the full name is just the face.
    const CLxFontDesc scripted(L"Face", L"Greek", GREEK_CHARSET, 0, TRUETYPE_FONTTYPE, 0);
    EXPECT_EQ(CString(L"Face"), plain.GetFullName());
    EXPECT_EQ(CString(L"Face (Greek)"), scripted.GetFullName());
    const CLxFontDesc copy(scripted);
    EXPECT_EQ(CString(L"Greek"), copy.script);
    EXPECT_EQ(GREEK_CHARSET, copy.charset);
}

TEST_F(FontComboTest, DrawsEachKindsMarkAndIndentsEveryName)
{
    FixedFontServices services;
    // The services object is local to the test, so the previous one has to be put back before the
    // test ends.
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&services);
    // Replaces the system's fonts, listed when the dialog was created, with the fixed list.
    ASSERT_TRUE(dlg.combo.FillFonts());
    LxSetToolbarControlServices(previous);
    ASSERT_EQ(6, dlg.combo.GetCount()) << "the name given twice is listed once";
    EXPECT_EQ(6, CountedFontDesc::alive) << "the second entry of a name is deleted";

    // The name starts six pixels after the scaled width of the mark. Where 16 scales to 16 that is
    // column 22, and columns 16 to 21 must stay free of text.
    const int indent = 6 + g_globalUtils.ScaleByDPI(16);
    const CRect mark(0, 0, 16, 15);
    struct Case {
        const wchar_t* face;
        // The value -1 sets all 32 bits, while RGB leaves the top byte zero, so it equals none of
        // the mark colours and the raster row expects zero pixels of each.
        COLORREF markColor; // -1: no mark
    };
    const Case cases[] = {
        {L"Alpha Printer", kPrinterGrey}, {L"Bravo Raster", (COLORREF)-1}, {L"Charlie", kTrueTypeBlue},
        {L"Delta PS", kPsOpenTypeRed},    {L"Echo TT", kTtOpenTypeGreen},  {L"Foxtrot T1", kType1Brown},
    };
    const COLORREF marks[] = {kPrinterGrey, kTrueTypeBlue, kPsOpenTypeRed, kTtOpenTypeGreen, kType1Brown};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.face).GetString());
        const int index = dlg.combo.FindStringExact(-1, c.face);
        ASSERT_GE(index, 0);
        for (const BOOL selected : {FALSE, TRUE}) {
            // An unusual fill colour, so the system colour found in the bottom-right corner must
            // come from DrawItem.
            TestSurface surface(160, 18, RGB(1, 2, 3));
            DrawItem(surface, index, selected);
            const COLORREF ground = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            EXPECT_EQ(ground, surface.Color(159, 17)) << "the item's background";
            // Counting all five colours for every item also catches a wrong mark, not just a
            // missing one.
            for (const COLORREF color : marks) {
                const int pixels = CountIn(surface, mark, color);
                if (color == c.markColor) {
                    EXPECT_GT(pixels, 8) << "its own mark at the top-left corner";
                } else {
                    EXPECT_EQ(0, pixels) << "no other kind's mark";
                }
            }
            const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            // Together with the next check this fixes where the name starts. The raster item has
            // no mark but must be indented just the same.
            EXPECT_EQ(0, CountIn(surface, CRect(16, 0, indent, 18), text)) << "the gap before the name";
            EXPECT_GT(CountIn(surface, CRect(indent, 0, 160, 18), text), 10) << "the name after the indent";
            if (c.markColor == kTrueTypeBlue)
                surface.SavePng(selected ? "fontcombo_truetype_selected" : "fontcombo_truetype");
            if (c.markColor == (COLORREF)-1 && !selected)
                surface.SavePng("fontcombo_raster");
        }
    }
    // Destroyed here and not in TearDown, so the count can be read while the test is still
    // running.
    dlg.DestroyWindow();
    EXPECT_EQ(0, CountedFontDesc::alive) << "destroying the window deletes every entry";
}

TEST_F(FontComboTest, OnToolbarNeitherFillsNorDeletes)
{
    FixedFontServices services;
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&services);
    // Makes the dialog pass for a toolbar. This must be set before Create, because a combo box
    // fills itself while it is created.
    services.toolbarParent = dlg.m_hWnd;
    CLxFontComboBox onBar;
    ASSERT_TRUE(onBar.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                             CRect(0, 0, 150, 200), &dlg, 77));
    EXPECT_TRUE(onBar.OnToolbar());
    EXPECT_EQ(0, onBar.GetCount());
    EXPECT_FALSE(onBar.FillFonts());
    // The toolbar button's own entry stays the button's.
    CountedFontDesc owned(L"Owned", TRUETYPE_FONTTYPE, 0);
    // This entry lives on the stack, so the combo box must never delete it.
    onBar.SetItemDataPtr(onBar.AddString(L"Owned"), &owned);
    onBar.DestroyWindow();
    // The one live entry is the local one: nothing was listed, and destroying the window left the
    // item's data alone.
    EXPECT_EQ(1, CountedFontDesc::alive);
    LxSetToolbarControlServices(previous);
}

TEST_F(FontComboTest, ItemHeightIsAtLeastFifteenPixels)
{
    // The text height is global and shared with other tests. The loop uses only non-fatal checks,
    // so the restoring line at the end is reached.
    const int savedHeight = g_globalUiData.textHeight;
    struct Case {
        int textHeight;
        UINT expected;
    };
    // A text height of 8 is below the minimum, so the scaled 15 is expected; a height of 20 is
    // taken as it is.
    const Case cases[] = {{8, static_cast<UINT>(g_globalUtils.ScaleByDPI(15))}, {20, 20}};
    for (const Case& c : cases) {
        g_globalUiData.textHeight = c.textHeight;
        MEASUREITEMSTRUCT measure = {ODT_COMBOBOX, IDC_FONT_COMBO, 0};
        dlg.combo.MeasureItem(&measure);
        EXPECT_EQ(c.expected, measure.itemHeight) << c.textHeight;
        CRect window;
        dlg.combo.GetWindowRect(window);
        // The width is that of the combo box's own window.
        EXPECT_EQ(static_cast<UINT>(window.Width()), measure.itemWidth);
    }
    g_globalUiData.textHeight = savedHeight;
}

TEST_F(FontComboTest, KeysAndClicksChooseAndDropTheList)
{
    ASSERT_GT(dlg.combo.GetCount(), 2);
    dlg.combo.SetFocus();
    // A known starting point: Down must then give item 1. Setting the selection in code sends no
    // CBN_SELCHANGE, so it does not add to the count below.
    dlg.combo.SetCurSel(0);
    // Posts the key instead of sending it, so it passes through the message loop as a typed one
    // does.
    auto key = [this](UINT vk) {
        ::PostMessageW(dlg.combo.m_hWnd, WM_KEYDOWN, vk, 1);
        ::PostMessageW(dlg.combo.m_hWnd, WM_KEYUP, vk, 0xC0000001);
        PumpMessages(dlg.m_hWnd);
    };
    key(VK_DOWN);
    EXPECT_EQ(1, dlg.combo.GetCurSel()) << "outside a toolbar the arrow keys choose";
    EXPECT_FALSE(dlg.combo.GetDroppedState());
    key(VK_END);
    EXPECT_EQ(dlg.combo.GetCount() - 1, dlg.combo.GetCurSel());
    key(VK_HOME);
    EXPECT_EQ(0, dlg.combo.GetCurSel());
    // At least one notification for each of the three keys.
    EXPECT_GE(std::count(dlg.commands.begin(), dlg.commands.end(), static_cast<UINT>(CBN_SELCHANGE)), 3);

    CRect client;
    dlg.combo.GetClientRect(client);
    const LPARAM at = MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y);
    ::PostMessageW(dlg.combo.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(dlg.combo.m_hWnd, WM_LBUTTONUP, 0, at);
    PumpMessages(dlg.m_hWnd);
    EXPECT_TRUE(dlg.combo.GetDroppedState()) << "a click drops the list";
    dlg.combo.ShowDropDown(FALSE);
    PumpMessages(dlg.m_hWnd);
    EXPECT_FALSE(dlg.combo.GetDroppedState());
}

TEST_F(FontComboTest, OnToolbarWithoutFlatCombosKeysDropTheListAndMoveTheFocus)
{
    FixedFontServices services;
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&services);
    services.toolbarParent = dlg.m_hWnd;
    // With flat combos off, the combo box handles the keys itself, so Down opens the list and does
    // not pick an item.
    services.flat = FALSE;
    CLxFontComboBox onBar;
    ASSERT_TRUE(onBar.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                 CBS_HASSTRINGS | WS_VSCROLL,
                             CRect(230, 160, 380, 300), &dlg, 78));
    onBar.AddString(L"One");
    onBar.AddString(L"Two");
    auto key = [&](UINT vk) {
        ::PostMessageW(onBar.m_hWnd, WM_KEYDOWN, vk, 1);
        PumpMessages(dlg.m_hWnd);
    };
    onBar.SetFocus();
    key(VK_DOWN);
    EXPECT_TRUE(onBar.GetDroppedState()) << "the arrow drops the list";
    // Still nothing selected: the arrow was used up by opening the list.
    EXPECT_EQ(CB_ERR, onBar.GetCurSel());
    onBar.ShowDropDown(FALSE);
    PumpMessages(dlg.m_hWnd);

    // Looked up before Tab is pressed, so there is a fixed window to compare the focus with.
    CWnd* next = dlg.GetNextDlgTabItem(&onBar);
    ASSERT_NE(nullptr, next);
    key(VK_TAB);
    EXPECT_EQ(next->m_hWnd, ::GetFocus()) << "Tab goes to the next tab item";

    // The setting is read when a key arrives, not at creation, so the same combo box changes its
    // behaviour at once.
    services.flat = TRUE;
    onBar.SetFocus();
    key(VK_DOWN);
    EXPECT_FALSE(onBar.GetDroppedState()) << "flat toolbar combos leave the keys to the combo box";
    // Nothing was selected before, so Down goes to the first item.
    EXPECT_EQ(0, onBar.GetCurSel());
    onBar.DestroyWindow();
    LxSetToolbarControlServices(previous);
}

// The fonts are listed once for a created combo (from its creation) and once for a subclassed one.
TEST_F(FontComboTest, FontsAreListedOnceWhetherTheComboIsCreatedOrSubclassed)
{
    struct CountingServices : FixedFontServices {
        void ListToolbarFonts(int types, BYTE charset, BYTE pitch, CObArray& fonts) override
        {
            // Counts the request and then hands out the fixed list, so the item counts below still
            // come to six.
            ++listed;
            FixedFontServices::ListToolbarFonts(types, charset, pitch, fonts);
        }
        int listed = 0;
    } services;
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&services);
    constexpr DWORD kStyle = WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
    CLxFontComboBox created;
    EXPECT_TRUE(created.Create(kStyle, CRect(230, 160, 380, 300), &dlg, 78));
    EXPECT_EQ(1, services.listed) << "created";
    EXPECT_EQ(6, created.GetCount());
    // Reset so that the next check counts only the listing caused by subclassing.
    services.listed = 0;
    // A plain system combo box, made without the class, so its fonts can only be listed when it is
    // subclassed.
    HWND made = ::CreateWindowExW(0, L"ComboBox", L"", kStyle, 230, 160, 150, 140, dlg.GetSafeHwnd(), nullptr, nullptr,
                                  nullptr);
    CLxFontComboBox subclassed;
    EXPECT_TRUE(subclassed.SubclassWindow(made));
    EXPECT_EQ(1, services.listed) << "subclassed";
    EXPECT_EQ(6, subclassed.GetCount());
    // Both combo boxes are destroyed while the local services are still in place.
    subclassed.DestroyWindow();
    created.DestroyWindow();
    LxSetToolbarControlServices(previous);
}
