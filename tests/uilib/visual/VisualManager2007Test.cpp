// Office 2007 look: colour styles, style documents, fallbacks and the drawing of frames, bars, buttons, menus,
// status bars, combo boxes and tab windows from the style's images.
#include "LookFixture.h"
#include "RenderSurface.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/ButtonPlacementServices.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/VisualManager2007.h"

#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A tab window stand-in for this look's tests.
struct Tabs2007Wnd {
    // ReadTabWnd copies this record out on each request, so a test can change the location, hot
    // tab, flat style or dialog flags between two drawings and the next drawing sees the change.
    LxTabWndLook look;
    // Two tabs with default values, so the indexes 0 and 1 can be read and ReadTab answers FALSE
    // for others. Tests set a label, text colour or background colour on an element when the
    // drawing should depend on it.
    std::vector<LxTabLook> tabs = std::vector<LxTabLook>(2);
};

// A tab window's scroll button stand-in.
struct TabButton2007 {
    LxTabButtonLook look;
};

// Answers the look's questions about tab windows from the test structs above. The window pointers
// a test passes are really addresses of those structs, so each override casts its pointer back
// before reading. A pointer to a real tab window must not reach these methods, since its memory
// would be read as the wrong type.
class Tabs2007Services : public CLxTabWndLookServices {
public:
    BOOL ReadTabWnd(CLxBaseTabWnd* w, LxTabWndLook& look) override
    {
        look = From<Tabs2007Wnd>(w).look;
        return TRUE;
    }
    BOOL ReadTab(CLxBaseTabWnd* w, int index, LxTabLook& look) override
    {
        const Tabs2007Wnd& wnd = From<Tabs2007Wnd>(w);
        // The range is checked before the vector is indexed. On failure the caller's record is
        // left as it was, so the answer has to be tested before the record is used.
        if (index < 0 || index >= static_cast<int>(wnd.tabs.size()))
            return FALSE;
        look = wnd.tabs[index];
        return TRUE;
    }
    BOOL ReadTabButton(CLxTabButton* b, LxTabButtonLook& look) override
    {
        look = From<TabButton2007>(b).look;
        return TRUE;
    }
    // Both pointer types carry the address of the same Tabs2007Wnd, so the cast keeps the address
    // and ReadTabWnd still finds the struct. The dot marker tests depend on this, because they
    // pass a CLxTabWnd while the readers take a CLxBaseTabWnd.
    CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* w) override { return reinterpret_cast<CLxBaseTabWnd*>(w); }
};

// Whether two colours differ by at most a few steps per channel (gradient bands).
bool NearColor(COLORREF a, COLORREF b, int tolerance = 8)
{
    // The channel values are bytes that are promoted to int before the subtraction, so a negative
    // difference is handled by abs instead of wrapping. With the default tolerance, 100 against
    // 108 passes and 100 against 109 fails, and one channel out of range is enough to fail the
    // whole colour.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The centre colour of a state of a renderer's image.
COLORREF StateCentre(CLxControlRenderer& renderer, int state)
{
    // The rectangle of the image gives the size, and the halves are taken inside it. Tests compare
    // this with the middle of a drawing of another size, which works where the image's middle is
    // one flat colour; for shaded places they use DrawnStateColor at the exact pixel instead.
    const CRect image = renderer.GetParams().imageRect;
    return StateImageColor(renderer, state, image.Width() / 2, image.Height() / 2);
}

} // namespace

// The Office 2007 look as the current one (blue), in the test palette; the base look again afterwards.
class Office2007Look : public LookTest {
protected:
    // Puts the process-wide look state in a known condition. The order matters: the style is
    // chosen before the look is made, and the colours are read again after the palette and the tab
    // services are in place.
    void SetUp() override
    {
        LookTest::SetUp();
        // The style is a static value that outlives the look, so it is set explicitly rather than
        // taken from whatever an earlier test left.
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
        // Called for its effect. Choosing the manager class does not make the look, so the first
        // request for it here creates it and loads the blue style.
        Look2007();
        // CanDraw refuses at 8 bits per pixel, so the depth is set here instead of being taken
        // from the machine that runs the tests.
        g_globalUiData.bitsPerPixel = 32;
        ApplyPalette();
        previousTabs = LxSetTabWndLookServices(&tabs);
        // The look was made before the test palette was applied. Loading again derives the default
        // colours, those taken from g_globalUiData, from the palette the tests compare with.
        Look2007()->RefreshColors();
    }
    void TearDown() override
    {
        // The services object is a member of this fixture and dies with it, so the global pointer
        // must be put back before the fixture goes away.
        LxSetTabWndLookServices(previousTabs);
        // Destroys the look while keeping the chosen style, which is why the style is set back to
        // blue separately on the next line.
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
        LookTest::TearDown();
    }
    // The cast is not checked, so this may be called only while the 2007 class is the chosen
    // manager. A pointer kept from it becomes invalid once SetDefaultManager destroys the look, so
    // tests that change the manager ask again.
    CLxVisualManager2007* Look2007() { return static_cast<CLxVisualManager2007*>(Look()); }
    // Loads a document text as the loader does; the result is the look's loaded flag.
    BOOL LoadText(const CString& text) { return LoadStyleDocumentText(Look2007(), 20, text); }

    // Installed by SetUp for the length of one test. It has no state of its own, as what it
    // answers comes from the structs behind the pointers.
    Tabs2007Services tabs;
    CLxTabWndLookServices* previousTabs = nullptr;
};

// ---- Colour styles and style documents ----

TEST(Office2007Style, ResourceNamesByStyle)
{
    // The numbers 0 to 3 have names with a colour prefix. Numbers outside that range, here 5 and
    // -1, get the plain name instead of an empty string or a failure.
    struct Case {
        int style;
        const wchar_t* name;
    } cases[] = {{0, L"BLUE_IDX_ZIV_OFFICE2007_STYLE"}, {1, L"BLACK_IDX_ZIV_OFFICE2007_STYLE"},
                 {2, L"AQUA_IDX_ZIV_OFFICE2007_STYLE"}, {3, L"SILVER_IDX_ZIV_OFFICE2007_STYLE"},
                 {5, L"IDX_ZIV_OFFICE2007_STYLE"},      {-1, L"IDX_ZIV_OFFICE2007_STYLE"}};
    // The name comes from a static function, so this test uses no fixture and creates no look.
    for (const Case& c : cases)
        EXPECT_EQ(CLxVisualManager2007::GetStyleResourceName(c.style), CString(c.name)) << c.style;
}

// Switches one look through the four styles and compares its static and per-look state with a
// table. The aqua row is the exception: its type is 11 and it has no combo image, and the same
// flag then stands for the whole group of images that aqua lacks.
TEST_F(Office2007Look, EachShippedStyleLoadsWithItsPrefixTypeAndImages)
{
    struct Case {
        int style;
        const wchar_t* prefix;
        int type;
        bool comboImage;
    } cases[] = {{CLxVisualManager2007::StyleBlue, L"2007_2_", 20, true},
                 {CLxVisualManager2007::StyleBlack, L"2007_3_", 20, true},
                 {CLxVisualManager2007::StyleAqua, L"2007_1_", 11, false},
                 {CLxVisualManager2007::StyleSilver, L"2007_4_", 20, true}};
    for (const Case& c : cases) {
        // A failed switch ends the test at once, since the later checks would otherwise describe
        // the previous style and report misleading differences.
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(c.style)) << c.style;
        CLxVisualManager2007* look = Look2007();
        EXPECT_EQ(CLxVisualManager2007::GetStyle(), c.style);
        EXPECT_TRUE(look->IsStyleLoaded()) << c.style;
        EXPECT_TRUE(look->CanDraw()) << c.style;
        // The prefix is static and is replaced with each loaded document. MakeImageResourceName
        // puts it before the bare name, so L"MENU_BTN" becomes L"2007_2_MENU_BTN" in blue and
        // L"2007_1_MENU_BTN" in aqua.
        EXPECT_EQ(CLxVisualManager2007::imageResourcePrefix, CString(c.prefix)) << c.style;
        EXPECT_EQ(CLxVisualManager2007::MakeImageResourceName(L"MENU_BTN"), CString(c.prefix) + L"MENU_BTN");
        EXPECT_EQ(look->GetStyleType(), c.type) << c.style;
        EXPECT_TRUE(look->toolbarButtonRenderer.IsValid()) << c.style;
        EXPECT_EQ(look->toolbarButtonRenderer.GetStateCount(), 5) << c.style;
        EXPECT_EQ(look->captionAppBorderRenderer.GetStateCount(), 6) << c.style; // the copy of the caption border
        EXPECT_NE(look->captionButtonIcons[0][0].GetImageWell(), nullptr) << c.style;
        // The caption button tests count on these two sizes: they index the glyph strip in rows of
        // 10 pixels and centre a 10 x 10 glyph in a 25 x 20 button.
        EXPECT_EQ(look->captionButtonIcons[0][0].GetImageSize(), CSize(10, 10)) << c.style;
        EXPECT_EQ(look->captionButtonSize[0], CSize(25, 20)) << c.style;
        EXPECT_EQ(look->comboButtonRenderer.IsValid(), c.comboImage ? TRUE : FALSE) << c.style;
        EXPECT_FALSE(look->dialogBorderRenderer.IsValid()) << c.style;
        EXPECT_EQ(look->IsDarkStyle(), c.style == CLxVisualManager2007::StyleBlack ? TRUE : FALSE);
        // The navigation pane's images (page buttons: normal, highlighted, pressed, pressed and highlighted) and the
        // ribbon's quick access, launch, tab separator and main panel images are in the newer styles only; the aqua
        // style's collapsed panels on the quick access toolbar take the icon frame instead.
        const BOOL newer = c.comboImage ? TRUE : FALSE;
        EXPECT_EQ(look->outlookPageButtonRenderer.IsValid(), newer) << c.style;
        EXPECT_EQ(look->outlookPageButtonRenderer.GetStateCount(), newer ? 4 : 0) << c.style;
        EXPECT_EQ(look->outlookBarBackRenderer.IsValid(), newer) << c.style;
        for (CLxControlRenderer* renderer :
             {&look->ribbonQatBorderRenderer, &look->ribbonQatPanelRenderer, &look->ribbonLaunchButtonRenderer,
              &look->ribbonCategoryTabSeparatorRenderer, &look->ribbonMainPanelRenderer,
              &look->ribbonMainPanelBorderRenderer, &look->ribbonDefaultButtonIconRenderer,
              &look->ribbonDefaultQatButtonRenderer})
            EXPECT_EQ(renderer->IsValid(), newer) << c.style;
        // The one check that is reversed: this image is loaded in aqua and left out in the newer
        // styles.
        EXPECT_EQ(look->ribbonDefaultQatButtonIconRenderer.IsValid(), !newer) << c.style;
        EXPECT_FALSE(look->ribbonPanelBorderRenderer.IsValid()) << c.style;
        EXPECT_FALSE(look->outlookSplitterRenderer.IsValid()) << c.style;
    }
}

namespace {
// Callback for the resource enumeration. The last parameter carries the address of the caller's
// set, which stays alive because EnumResourceNamesW returns only after the last callback.
BOOL CALLBACK CollectImageName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    // A resource name may be a small integer packed into the pointer. Such a value must not be
    // read as a string, so numbered resources are skipped before the set copies the text.
    if (!IS_INTRESOURCE(name))
        reinterpret_cast<std::set<std::wstring>*>(names)->insert(name);
    // TRUE asks for the next resource. FALSE would end the enumeration after the first name.
    return TRUE;
}

// The names of the image resources that start with the prefix, without it.
std::set<std::wstring> ShippedImages(const std::wstring& prefix)
{
    // Collects the names of the styles together and filters afterwards. If the module has no
    // resource of this type the set stays empty and so does the result, which the count check in
    // the test then reports.
    std::set<std::wstring> all;
    ::EnumResourceNamesW(AfxGetResourceHandle(), L"PNG", CollectImageName, reinterpret_cast<LONG_PTR>(&all));
    std::set<std::wstring> images;
    // Comparing the first characters also copes with names shorter than the prefix, which simply
    // do not match. With the prefix 2007_2_ the name 2007_2_MENU_BTN is kept as MENU_BTN, so sets
    // of different styles can be compared directly.
    for (const std::wstring& name : all)
        if (name.compare(0, prefix.size(), prefix) == 0)
            images.insert(name.substr(prefix.size()));
    return images;
}
} // namespace

// The blue, black and silver styles ship one set of 159 images; aqua ships that set less twelve images. Some images
// no style has (the panel border among them): their elements take their fallbacks.
TEST_F(Office2007Look, EachStyleShipsItsImageSet)
{
    // Twelve names, which is the difference between the 159 images of the other styles and the 147
    // of aqua. The list is used twice: for the presence check of each name and to build the set
    // expected of aqua.
    const std::wstring notInAqua[] = {L"COMBOBOX_BTN",     L"MENU_BTN_V_SEPARATOR", L"OUTLOOK_BAR_BACK",
                                      L"OUTLOOK_BTN_PAGE", L"RB_BRD_QAT",           L"RB_BTN_DEF_ICON",
                                      L"RB_BTN_DEF_QAT",   L"RB_BTN_LAUNCH",        L"RB_CAT_TAB_SEP",
                                      L"RB_PNL_MAIN",      L"RB_PNL_MAIN_BRD",      L"RB_PNL_QAT"};
    const std::wstring inNone[] = {L"DIALOGBRD",
                                   L"MAINBRD_APPCAPTION",
                                   L"RB_BRD_PNL",
                                   L"MENU_BTN_SCROLL_B",
                                   L"MENU_ITEM_SHOWALL",
                                   L"OUTLOOK_SPLITTER",
                                   L"SYS_BTN_CLOSE_BACK",
                                   L"RB_PROGRESS_BACK_V",
                                   L"RB_PROGRESS_NORMAL_V",
                                   L"RB_PROGRESS_NORMAL_EXT_V",
                                   L"RB_PROGRESS_INFINITY_V"};
    const std::wstring inEvery[] = {L"RB_BTN_DEF_QAT_ICON", L"SYS_BTN_BACK_S", L"RB_BTN_LAUNCH_ICON"};
    // Blue is the reference for the set comparison. Its own row compares it with itself, so for
    // blue it is the count and the name lists that hold the contents.
    const std::set<std::wstring> blue = ShippedImages(L"2007_2_");
    struct Case {
        const wchar_t* prefix;
        size_t count;
        bool aqua;
    } cases[] = {{L"2007_2_", 159, false}, {L"2007_3_", 159, false}, {L"2007_4_", 159, false}, {L"2007_1_", 147, true}};
    for (const Case& c : cases) {
        const std::set<std::wstring> images = ShippedImages(c.prefix);
        // A narrow copy for the failure messages, as the test output stream takes narrow text.
        const std::string prefix = CStringA(c.prefix).GetString();
        EXPECT_EQ(images.size(), c.count) << prefix;
        for (const std::wstring& name : notInAqua)
            EXPECT_EQ(images.count(name), c.aqua ? 0u : 1u) << prefix << CStringA(name.c_str()).GetString();
        for (const std::wstring& name : inNone)
            EXPECT_EQ(images.count(name), 0u) << prefix << CStringA(name.c_str()).GetString();
        for (const std::wstring& name : inEvery)
            EXPECT_EQ(images.count(name), 1u) << prefix << CStringA(name.c_str()).GetString();
        // The count alone would miss one image being swapped for another, so the whole set is
        // compared as well. For aqua the reference loses the twelve names first.
        std::set<std::wstring> expected = blue;
        if (c.aqua)
            for (const std::wstring& name : notInAqua)
                expected.erase(name);
        EXPECT_TRUE(images == expected) << prefix;
    }
}

// A ribbon panel's texts take the panel's own colours, not those of the caption section nested before them.
TEST_F(Office2007Look, RibbonPanelTextsAreThePanelsOwnColours)
{
    struct Case {
        int style;
        COLORREF normal;
    } cases[] = {{CLxVisualManager2007::StyleBlue, RGB(21, 66, 139)},
                 {CLxVisualManager2007::StyleBlack, RGB(255, 255, 255)},
                 {CLxVisualManager2007::StyleAqua, RGB(20, 70, 80)},
                 {CLxVisualManager2007::StyleSilver, RGB(76, 83, 92)}};
    // The styles are loaded one after another into the same look, so a panel text colour that is
    // not read would show the previous style's value and fail in the next row.
    for (const Case& c : cases) {
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(c.style)) << c.style;
        CLxVisualManager2007* look = Look2007();
        EXPECT_EQ(look->ribbonPanelTextNormalColor, c.normal) << c.style;
        EXPECT_EQ(look->ribbonPanelTextHighlightedColor, c.normal) << c.style;
        // The two colours must differ in each style. If they were equal, the checks above could
        // not tell a colour read from the panel from one read from its caption.
        EXPECT_NE(look->ribbonPanelTextNormalColor, look->ribbonPanelCaptionTextNormalColor) << c.style;
    }
}

TEST_F(Office2007Look, StylesDifferInTheirColours)
{
    // Indexed by the style number itself, so text[0] is blue. Blue is compared with each of the
    // others, but the others are not compared with one another.
    COLORREF text[4];
    for (int style = 0; style < 4; style++) {
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(style));
        text[style] = Look2007()->toolbarTextNormalColor;
    }
    EXPECT_NE(text[0], text[1]);
    EXPECT_NE(text[0], text[2]);
    EXPECT_NE(text[0], text[3]);
}

TEST_F(Office2007Look, UnknownStyleIsRefusedAndTheCurrentOneKept)
{
    // Silver is used because it is not the style SetUp chose. Falling back to blue would therefore
    // show up as a difference from keeping the current style.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleSilver));
    // The answer, the style number and the loaded flag are checked together: a refusal must leave
    // a look that can still draw, not only an unchanged number.
    EXPECT_FALSE(CLxVisualManager2007::SetStyle(5));
    EXPECT_EQ(CLxVisualManager2007::GetStyle(), CLxVisualManager2007::StyleSilver);
    EXPECT_TRUE(Look2007()->IsStyleLoaded());
    EXPECT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleSilver)); // nothing to do
}

// With this look chosen but not made yet, a style is checked as soon as it is asked for: the look is made with the
// style it had, and an unknown style is refused rather than taken and then drawn as the 2003 look.
TEST_F(Office2007Look, StyleAskedForBeforeTheChosenLookIsMadeIsChecked)
{
    struct Case {
        int style;
        BOOL answer;
        int kept;
        const wchar_t* prefix;
    } cases[] = {{5, FALSE, CLxVisualManager2007::StyleBlue, L"2007_2_"},
                 {CLxVisualManager2007::StyleAqua, TRUE, CLxVisualManager2007::StyleAqua, L"2007_1_"}};
    for (const Case& c : cases) {
        // Each row starts without a look and from blue. With no look present, SetStyle on the next
        // line can only record the number, and the class is chosen again after that.
        CLxVisualManager::SetDefaultManager(nullptr);
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue));
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
        // Shows that choosing the class has not made the look yet. Without this, the test could
        // run against an existing look and repeat the case of the test before it.
        ASSERT_FALSE(CLxVisualManager::HasInstance());
        // This call has to make the look in order to check the number. For 5 it answers FALSE and
        // blue stays; for aqua it answers TRUE and the prefix becomes 2007_1_.
        EXPECT_EQ(CLxVisualManager2007::SetStyle(c.style), c.answer) << c.style;
        EXPECT_EQ(CLxVisualManager2007::GetStyle(), c.kept) << c.style;
        EXPECT_TRUE(Look2007()->IsStyleLoaded()) << c.style;
        EXPECT_EQ(CLxVisualManager2007::imageResourcePrefix, CString(c.prefix)) << c.style;
    }
}

TEST_F(Office2007Look, StyleChosenBeforeTheLookExistsIsLoadedWithIt)
{
    // Here no manager class is chosen when the style is set, unlike in the test above, so the
    // number is just recorded and takes effect when the look is made.
    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleAqua));
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    // Asking for the look makes it, and the document it loads then has to be that of the recorded
    // style.
    ASSERT_TRUE(Look2007()->IsStyleLoaded());
    EXPECT_EQ(CLxVisualManager2007::GetStyle(), CLxVisualManager2007::StyleAqua);
    EXPECT_EQ(CLxVisualManager2007::imageResourcePrefix, CString(L"2007_1_"));
    // Destroying the look keeps the chosen style.
    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(CLxVisualManager2007::GetStyle(), CLxVisualManager2007::StyleAqua);
}

TEST_F(Office2007Look, DamagedDocumentsAreRefusedWhole)
{
    // The rows give the rule for VERSION: once the section is there, NUMBER must be 2007, so an
    // empty section is refused, while a document without the section is accepted. An unsupported
    // TYPE such as 2 does not refuse the document but leaves the type at 20, and 11 is taken as
    // given.
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        BOOL loaded;
        int type;
    } cases[] = {
        {L"no NUMBER", L"<STYLE><VERSION><TYPE>20</TYPE></VERSION><MENU><TextNormal>1,2,3</TextNormal></MENU></STYLE>",
         FALSE, 20},
        {L"NUMBER 2010", L"<STYLE><VERSION><NUMBER>2010</NUMBER></VERSION></STYLE>", FALSE, 20},
        {L"NUMBER not a number", L"<STYLE><VERSION><NUMBER>abc</NUMBER></VERSION></STYLE>", FALSE, 20},
        {L"empty VERSION", L"<STYLE><VERSION></VERSION></STYLE>", FALSE, 20},
        {L"no VERSION", L"<STYLE><MENU><TextNormal>1,2,3</TextNormal></MENU></STYLE>", TRUE, 20},
        {L"TYPE 2", L"<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>2</TYPE></VERSION></STYLE>", TRUE, 20},
        {L"TYPE 11", L"<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>11</TYPE></VERSION></STYLE>", TRUE, 11},
    };
    // The first row runs with the blue style from SetUp loaded. A refusal therefore also ends the
    // use of the earlier style: CanDraw turns FALSE, and the look falls back to its parents
    // instead of drawing with old colours.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadText(c.text), c.loaded) << c.name;
        EXPECT_EQ(Look2007()->GetStyleType(), c.type) << c.name;
        EXPECT_EQ(Look2007()->CanDraw(), c.loaded) << c.name;
    }
    // A refused document leaves nothing half-loaded: the menu text of the first case is not read.
    Look2007()->menuTextNormalColor = RGB(7, 7, 7);
    // The first case has a menu text colour of 1, 2, 3 after the bad VERSION. That the planted 7,
    // 7, 7 survives shows that the refusal comes before the colours are touched.
    LoadText(cases[0].text);
    EXPECT_EQ(Look2007()->menuTextNormalColor, RGB(7, 7, 7));
}

TEST_F(Office2007Look, DocumentValuesAndTheirDefaults)
{
    // The document gives a few scattered values and leaves the rest out, so most checks below are
    // about where a missing value comes from. The blanks and the tab around the prefix are
    // deliberate, because the prefix has to be trimmed before it is joined to image names.
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER><ID_PREFIX>  2007_2_ \t</ID_PREFIX></VERSION>"
                         L"<GLOBALS><Highlight>9, 9, 9</Highlight><BarText>20, 30, 40</BarText></GLOBALS>"
                         L"<BARS><TOOLBAR><TextHighlighted>5, 6, 7</TextHighlighted></TOOLBAR></BARS>"
                         L"<MENU><ItemBorder>70, 80, 90</ItemBorder></MENU>"
                         L"<COMBO><BorderHighlighted>11, 12, 13</BorderHighlighted></COMBO>"
                         L"<TABS><3D><TextActive>1, 1, 2</TextActive></3D></TABS></STYLE>"));
    CLxVisualManager2007* look = Look2007();
    EXPECT_EQ(CLxVisualManager2007::imageResourcePrefix, CString(L"2007_2_"));
    EXPECT_EQ(g_globalUiData.highlightColor, Palette::highlight); // Highlight alone is not applied
    EXPECT_EQ(look->toolbarTextNormalColor, RGB(20, 30, 40));     // the global bar text
    // The section's own value wins over the global bar text for this state, while the normal text,
    // absent from the section, keeps the global 20, 30, 40.
    EXPECT_EQ(look->toolbarTextHighlightedColor, RGB(5, 6, 7));
    EXPECT_EQ(look->menuBarTextHighlightedColor, RGB(5, 6, 7)); // the menu bar takes the tool bar's
    // The document has no EDIT section, so the highlighted border is the menu's ItemBorder and the
    // normal border is the window colour.
    EXPECT_EQ(look->editBorderHighlightedColor, RGB(70, 80, 90));
    EXPECT_EQ(look->editBorderNormalColor, g_globalUiData.windowColor);
    EXPECT_EQ(look->comboBorderPressedColor, RGB(11, 12, 13)); // pressed defaults to highlighted as read
    EXPECT_EQ(look->tab3dTextActiveColor, RGB(1, 1, 2));
    // The tab section gives only the active 3D text. The inactive one follows the menu bar's
    // normal text, and the hot flat tab follows the active flat tab.
    EXPECT_EQ(look->tab3dTextInactiveColor, look->menuBarTextNormalColor);
    EXPECT_EQ(look->tabFlatTextHighlightedColor, look->tabFlatTextActiveColor);
    EXPECT_FALSE(look->toolbarButtonRenderer.IsValid()); // no BUTTON element
}

// GLOBALS/PressedButtonBorder frames pressed buttons, MENU/ItemBorder highlighted items (with its pen); the parent
// looks draw both when this look cannot.
TEST_F(Office2007Look, PressedButtonAndItemBordersFrameTheirOwnButtons)
{
    // Two clearly different colours, so that a border taken from the wrong element is seen at
    // once.
    const COLORREF pressed = RGB(186, 137, 63), item = RGB(189, 171, 115);
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>"
                         L"<GLOBALS><PressedButtonBorder>186, 137, 63</PressedButtonBorder></GLOBALS>"
                         L"<MENU><ItemBorder>189, 171, 115</ItemBorder></MENU><EDIT> </EDIT><COMBO> </COMBO></STYLE>"));
    CLxVisualManager2007* look = Look2007();
    // Mind the member names: menuItemBorderColor holds the pressed button border from GLOBALS, and
    // highlightBorderColor holds the ItemBorder from MENU. Swapping them would frame pressed
    // buttons and highlighted items in each other's colour.
    EXPECT_EQ(look->menuItemBorderColor, pressed);
    EXPECT_EQ(look->highlightBorderColor, item);
    LOGPEN pen = {};
    // The pen is a GDI object with its own copy of the colour. It must be made again when the
    // colour changes, so its colour is read back instead of trusting the member alone.
    ASSERT_TRUE(look->penHighlightBorder.GetLogPen(&pen));
    EXPECT_EQ(pen.lopnColor, item);
    // The edit and the combo give no borders of their own here, so three further borders follow
    // the item border, among them the pressed border of the combo's button.
    EXPECT_EQ(look->editBorderHighlightedColor, item);
    EXPECT_EQ(look->comboBorderHighlightedColor, item);
    EXPECT_EQ(look->comboButtonBorderPressedColor, item);

    struct Case {
        const char* name;
        ButtonDrawState state;
        COLORREF frame;
    } cases[] = {{"highlighted", ButtonsIsHighlighted, item}, {"pressed", ButtonsIsPressed, pressed}};
    // At 8 bits per pixel CanDraw is FALSE, so DrawButtonBorder goes to the parent looks. The
    // frame they draw must still use the colours of this document.
    g_globalUiData.bitsPerPixel = 8;
    for (const Case& c : cases) {
        TestToolbarButton button;
        TestSurface surface(30, 30, kBack);
        look->DrawButtonBorder(&surface.Dc(), As<CLxToolbarButton>(button), CRect(4, 4, 26, 26), c.state);
        // The button covers 4 to 25 in both directions, as the right and bottom of a rectangle are
        // exclusive. The point (4, 15) is on its left edge and (15, 25) on its last row, so two
        // sides of the frame are sampled.
        EXPECT_EQ(surface.Color(4, 15), c.frame) << c.name;
        EXPECT_EQ(surface.Color(15, 25), c.frame) << c.name;
    }
    // Back to full colour, since the glyph button below must be drawn by this look itself and not
    // by its parents.
    g_globalUiData.bitsPerPixel = 32;
    // This look's own highlighted glyph button keeps the item border.
    Tabs2007Wnd wnd;
    TestSurface glyph(16, 16, kBack);
    look->DrawTabGlyphButton(&glyph.Dc(), CRect(0, 0, 16, 16), As<CLxBaseTabWnd>(wnd), 0, TRUE, FALSE, FALSE);
    EXPECT_EQ(glyph.Color(0, 8), item);
}

// The ribbon edit's pressed border, when the document gives none, is the edit's highlighted border, not the
// ribbon edit's own highlighted border.
TEST_F(Office2007Look, RibbonEditPressedBorderDefaultsToTheEditsHighlightedBorder)
{
    // The three possible sources are kept apart: the ribbon edit's highlighted border is 1, 2, 3,
    // the edit's own comes from ItemBorder as 70, 80, 90, and no pressed border is given.
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>"
                         L"<MENU><ItemBorder>70, 80, 90</ItemBorder></MENU><EDIT> </EDIT><RIBBON><PANEL><EDIT>"
                         L"<BorderHighlighted>1, 2, 3</BorderHighlighted></EDIT></PANEL></RIBBON></STYLE>"));
    CLxVisualManager2007* look = Look2007();
    EXPECT_EQ(look->ribbonEditBorderHighlightedColor, RGB(1, 2, 3));
    EXPECT_EQ(look->editBorderHighlightedColor, RGB(70, 80, 90));
    // The value passes through two defaults: MENU/ItemBorder becomes the edit's highlighted
    // border, and that becomes the ribbon edit's pressed border.
    EXPECT_EQ(look->ribbonEditBorderPressedColor, RGB(70, 80, 90));
}

// The tool bar's middle gradient colour (the shadow under hot images) is an even HSV mix of the tool bar's entry
// colours, the bar gradient, taken before the TOOLBAR section's own colours are read: the light colour's value with
// the mix's hue, lightness unscaled.
TEST_F(Office2007Look, ToolbarMiddleColourIsMixedFromTheBarGradient)
{
    // White with black stays white, because the light colour's value of 255 is kept where a plain
    // average would be grey. Red at hue 360 and blue at hue 240 meet at hue 300, again with the
    // value 255, which gives 255, 0, 255 and not the darker 128, 0, 128.
    struct Case {
        const wchar_t* light;
        const wchar_t* dark;
        COLORREF middle;
    } cases[] = {{L"255, 255, 255", L"0, 0, 0", RGB(255, 255, 255)}, {L"255, 0, 0", L"0, 0, 255", RGB(255, 0, 255)}};
    for (const Case& c : cases) {
        CString text;
        text.Format(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><BARS><DEFAULT><GradientLight>%s</GradientLight>"
                    L"<GradientDark>%s</GradientDark></DEFAULT><TOOLBAR><GradientLight>1, 2, 3</GradientLight>"
                    L"</TOOLBAR></BARS></STYLE>",
                    c.light, c.dark);
        ASSERT_TRUE(LoadText(text)) << c.light;
        // Shows that the TOOLBAR section was really read and did replace the light colour. The
        // middle colour checked next, seen through GetImageShadowColor, must still come from the
        // older pair.
        EXPECT_EQ(Look2007()->toolbarGradientLightColor, RGB(1, 2, 3));
        EXPECT_EQ(Look2007()->GetImageShadowColor(), c.middle) << c.light;
    }
}

// BARS without TOOLBAR: the tool bar's gradients, vertical ones too, are the bar gradient, not the last style's.
TEST_F(Office2007Look, BarsWithoutToolbarTakeTheBarGradientForTheToolbar)
{
    // Makes sure that the loaded blue style does not already have the expected colour. Otherwise a
    // vertical gradient left over from it would pass unnoticed.
    ASSERT_NE(Look2007()->toolbarVertGradientLightColor, RGB(200, 210, 220));
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><BARS><DEFAULT>"
                         L"<GradientLight>200, 210, 220</GradientLight><GradientDark>20, 30, 40</GradientDark>"
                         L"</DEFAULT></BARS></STYLE>"));
    CLxVisualManager2007* look = Look2007();
    EXPECT_EQ(look->toolbarGradientLightColor, RGB(200, 210, 220));
    EXPECT_EQ(look->toolbarGradientDarkColor, RGB(20, 30, 40));
    EXPECT_EQ(look->toolbarVertGradientLightColor, RGB(200, 210, 220));
    EXPECT_EQ(look->toolbarVertGradientDarkColor, RGB(20, 30, 40));
    // The menu bar's vertical gradient follows as well, so a menu bar docked at a side matches the
    // tool bars around it.
    EXPECT_EQ(look->menuBarGradientVertLightColor, RGB(200, 210, 220));
}

// The bar background also joins a popup menu to the bar button that opened it.
TEST_F(Office2007Look, BarBackgroundRebuildsTheMenuConnectingBrush)
{
    // Only the colour of the default bar background is given. Two brushes depend on it, and both
    // have to be made anew by the load.
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER><ID_PREFIX>2007_2_</ID_PREFIX></VERSION>"
                         L"<BARS><DEFAULT><Bkgnd>31, 32, 33</Bkgnd></DEFAULT></BARS></STYLE>"));
    CLxVisualManager2007* look = Look2007();
    struct Case {
        const char* name;
        CBrush* brush;
    } cases[] = {{"bar background", &look->brBarBackground}, {"menu connection", &look->brMenuConnect}};
    for (const Case& c : cases) {
        // Reads the colour back from the GDI object. If one brush were not rebuilt it would still
        // hold the blue style's colour, and an open menu would show a seam against its button.
        LOGBRUSH brush = {};
        ASSERT_TRUE(c.brush->GetLogBrush(&brush)) << c.name;
        EXPECT_EQ(brush.lbColor, RGB(31, 32, 33)) << c.name;
    }
}

// The ribbon edit's disabled button border has no default: a document without one leaves it as it was.
TEST_F(Office2007Look, RibbonEditDisabledButtonBorderIsKeptWhenTheDocumentHasNone)
{
    // A top-level EDIT comes first, as in the shipped documents, so that the ribbon keeps its own.
    const CString withBorder =
        L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><EDIT> </EDIT><RIBBON><PANEL><EDIT>"
        L"<BUTTON><BtnBorderDisabled>21, 22, 23</BtnBorderDisabled></BUTTON></EDIT></PANEL></RIBBON>"
        L"</STYLE>";
    // This document has the same BUTTON section but with another border in it. The section is
    // therefore read, and only the disabled border is missing.
    const CString withoutBorder = L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><EDIT> </EDIT><RIBBON><PANEL><EDIT>"
                                  L"<BUTTON><BtnBorderNormal>1, 2, 3</BtnBorderNormal></BUTTON></EDIT></PANEL></RIBBON>"
                                  L"</STYLE>";
    // The order of the two loads is the test: the first stores 21, 22, 23 and the second must not
    // overwrite it with a default.
    ASSERT_TRUE(LoadText(withBorder));
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderDisabledColor, RGB(21, 22, 23));
    ASSERT_TRUE(LoadText(withoutBorder));
    // Proves that the second document's button section was reached. The disabled border below is
    // thus kept because it has no default, not because the section was passed over.
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderNormalColor, RGB(1, 2, 3));
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderDisabledColor, RGB(21, 22, 23));
}

// A style whose ribbon edit button has its image reads none of the button's other state colours, the disabled
// border among them; a style without the image reads them all.
TEST_F(Office2007Look, RibbonEditButtonImageLeavesTheDisabledBorderUnread)
{
    // Aqua has no image for this button, so both border colours come from its document. This is
    // the half of the rule in which the colours are read.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleAqua));
    ASSERT_FALSE(Look2007()->ribbonEditButtonRenderer.IsValid());
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderDisabledColor, RGB(150, 180, 180));
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderHighlightedColor, RGB(204, 188, 144));
    // A colour that neither style uses. If it is still there after the switch to blue, nothing has
    // written to the member.
    Look2007()->ribbonEditButtonBorderDisabledColor = RGB(7, 8, 9);
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue));
    ASSERT_TRUE(Look2007()->ribbonEditButtonRenderer.IsValid());
    // Blue's document gives 152, 175, 204 and 204, 184, 129, both below the image.
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderDisabledColor, RGB(7, 8, 9));
    // The highlighted border does have a default, the combo button's, and takes it before the
    // image is looked for. The disabled border has none, so the two members end differently
    // although the document skips both.
    EXPECT_EQ(Look2007()->ribbonEditButtonBorderHighlightedColor, Look2007()->comboButtonBorderHighlightedColor);
}

// The loader sets the ribbon's and the grid's defaults before their sections, whether or not the document has them.
TEST_F(Office2007Look, RibbonAndGridDefaultsHoldWithoutTheirSections)
{
    CLxVisualManager2007* look = Look2007();
    const COLORREF stale = RGB(7, 7, 7);
    // The pointers lead into the look itself. They stay usable because loading a document fills
    // the same look and does not create a new one.
    COLORREF* members[] = {&look->ribbonEditNormalColor,
                           &look->ribbonEditBorderNormalColor,
                           &look->ribbonEditButtonBorderNormalColor,
                           &look->ribbonPanelCaptionTextNormalColor,
                           &look->gridHeaderNormalStartColor,
                           &look->gridSelectAllNormalSignStartColor};
    // Planting a colour that is no expected result shows that the load really writes each member.
    // Without it a value left by the blue style could pass for a default.
    for (COLORREF* member : members)
        *member = stale;
    // The document has no RIBBON and no GRID section, only a header colour from which the grid's
    // defaults can be derived.
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>"
                         L"<HEADER><NormalStart>41, 42, 43</NormalStart></HEADER></STYLE>"));
    EXPECT_EQ(look->ribbonEditNormalColor, g_globalUiData.barLightColor);
    EXPECT_EQ(look->ribbonEditBorderNormalColor, look->editBorderNormalColor);
    EXPECT_EQ(look->ribbonEditButtonBorderNormalColor, look->comboButtonBorderNormalColor);
    EXPECT_EQ(look->ribbonPanelCaptionTextNormalColor, look->toolbarTextNormalColor);
    // One value passes through two steps: the header's normal start becomes the grid header's
    // start, and that becomes the start of the sign in the select-all corner.
    EXPECT_EQ(look->gridHeaderNormalStartColor, RGB(41, 42, 43));
    EXPECT_EQ(look->gridSelectAllNormalSignStartColor, RGB(41, 42, 43));
}

// Without a GRID section, or with an empty one, the grid header keeps the header control's colours, pressed ones
// included, and the select-all corner's borders take the normal start and finish.
TEST_F(Office2007Look, GridHeaderDefaultsWithoutTheGridSection)
{
    CLxVisualManager2007* look = Look2007();
    // Each colour given in the document is different from the others, so a member that copies from
    // the wrong header state can be told from a right one.
    const COLORREF start = RGB(41, 42, 43), finish = RGB(51, 52, 53), border = RGB(61, 62, 63);
    const COLORREF pressedStart = RGB(71, 72, 73), pressedFinish = RGB(81, 82, 83), pressedBorder = RGB(91, 92, 93);
    // The corner's normal back is half way from the header's start to its border. The expected
    // value is computed with the same function as the look's, which avoids a difference by
    // rounding.
    const COLORREF middle = CLxDrawManager::InterpolateColor(start, border, 0.5);
    const CString header = L"<HEADER><NormalStart>41, 42, 43</NormalStart><NormalFinish>51, 52, 53</NormalFinish>"
                           L"<NormalBorder>61, 62, 63</NormalBorder><PressedStart>71, 72, 73</PressedStart>"
                           L"<PressedFinish>81, 82, 83</PressedFinish><PressedBorder>91, 92, 93</PressedBorder>"
                           L"</HEADER>";
    // The pressed corner does not simply follow the pressed header. Its back is the pressed
    // border, 91, 92, 93, while its border and sign keep the normal start 41, 42, 43 and the
    // normal finish 51, 52, 53.
    struct Case {
        COLORREF* member;
        COLORREF expected;
    } cases[] = {{&look->gridHeaderNormalStartColor, start},
                 {&look->gridHeaderNormalFinishColor, finish},
                 {&look->gridHeaderNormalBorderColor, border},
                 {&look->gridHeaderPressedStartColor, pressedStart},
                 {&look->gridHeaderPressedFinishColor, pressedFinish},
                 {&look->gridHeaderPressedBorderColor, pressedBorder},
                 {&look->gridSelectAllNormalBackStartColor, middle},
                 {&look->gridSelectAllNormalBackFinishColor, middle},
                 {&look->gridSelectAllPressedBackStartColor, pressedBorder},
                 {&look->gridSelectAllPressedBackFinishColor, pressedBorder},
                 {&look->gridSelectAllNormalBorderHighlightedColor, start},
                 {&look->gridSelectAllNormalBorderShadowColor, finish},
                 {&look->gridSelectAllPressedBorderHighlightedColor, start},
                 {&look->gridSelectAllPressedBorderShadowColor, finish},
                 {&look->gridSelectAllNormalSignStartColor, start},
                 {&look->gridSelectAllNormalSignFinishColor, finish},
                 {&look->gridSelectAllPressedSignStartColor, start},
                 {&look->gridSelectAllPressedSignFinishColor, finish}};
    for (const wchar_t* grid : {L"", L"<GRID></GRID>"}) {
        // The planting is repeated for each document. Otherwise the second round, with the empty
        // GRID, would find the right values left by the first.
        for (const Case& c : cases)
            *c.member = RGB(7, 7, 7);
        ASSERT_TRUE(
            LoadText(CString(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>") + header + grid + L"</STYLE>"));
        // The difference of the two pointers is the row's index, which names the failing member in
        // the message.
        for (const Case& c : cases)
            EXPECT_EQ(*c.member, c.expected) << (&c - cases) << " " << CStringA(grid).GetString();
    }
}

// Without COLORS the grid's selection colours come from the ribbon edit button's highlighted colours.
TEST_F(Office2007Look, GridSelectionColoursFollowTheRibbonEditButton)
{
    // A top-level EDIT comes first, as in the shipped documents, so that the ribbon keeps its own.
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><EDIT> </EDIT><RIBBON><PANEL><EDIT><BUTTON>"
                         L"<GradientStartHighlighted>51, 52, 53</GradientStartHighlighted>"
                         L"<GradientFinishHighlighted>61, 62, 63</GradientFinishHighlighted>"
                         L"<BtnBorderHighlighted>71, 72, 73</BtnBorderHighlighted>"
                         L"</BUTTON></EDIT></PANEL></RIBBON><GRID><LeftOffset>1, 2, 3</LeftOffset></GRID></STYLE>"));
    // A reference into the look, so it would show the new values after the next load. It is used
    // for the first document only, and the default check below asks the look again.
    const DIRU_GRID_COLOR_DATA& colors = Look2007()->gridColors;
    // A plain selection takes the finish of the button's highlight gradient, a group selection
    // shades from its start to its finish, and a selected header takes the start with the button's
    // border around it.
    EXPECT_EQ(colors.selColors.fill, RGB(61, 62, 63));
    EXPECT_EQ(colors.groupSelColors.fill, RGB(51, 52, 53));
    EXPECT_EQ(colors.groupSelColors.fillGradient, RGB(61, 62, 63));
    EXPECT_EQ(colors.headerSelColors.fill, RGB(51, 52, 53));
    EXPECT_EQ(colors.headerSelColors.border, RGB(71, 72, 73));
    // A document without GRID keeps the default record.
    ASSERT_TRUE(LoadText(L"<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION></STYLE>"));
    // The document before this one changed the record, so the load has to reset it. It is compared
    // with a freshly constructed record, not with fixed numbers.
    EXPECT_EQ(Look2007()->gridColors.selColors.fill, DIRU_GRID_COLOR_DATA().selColors.fill);
}

TEST_F(Office2007Look, SecondElementOfANameIsSeenBySecondLookup)
{
    // The reader has state: a lookup takes the element it found, so the next lookup of the same
    // name goes on to the following one. This is why the order of equally named sections in a
    // document matters, such as an EDIT at the top before the one inside the ribbon.
    CLxTagManager reader(L"<BUTTON>1</BUTTON><BUTTON>2</BUTTON>");
    int first = 0;
    int second = 0;
    EXPECT_TRUE(reader.ReadInt(L"BUTTON", first));
    EXPECT_TRUE(reader.ReadInt(L"BUTTON", second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// ---- Fallbacks ----

TEST_F(Office2007Look, HighContrastAndLowColourFallBackToTheGradientLook)
{
    // Draws the same hot button three ways: with the style's image, with this look when it cannot
    // use the image, and directly with the 2003 look. The second must equal the third and differ
    // from the first.
    CLxVisualManager2007* look = Look2007();
    TestToolbarButton button;
    RenderSurface skinned(30, 30, kBack);
    look->FillButtonBackground(skinned.DcPtr(), As<CLxToolbarButton>(button), CRect(4, 4, 26, 26),
                               ButtonsIsHighlighted);
    struct Case {
        const char* name;
        int bits;
        BOOL contrast;
    } cases[] = {{"high contrast", 32, TRUE}, {"256 colours", 8, FALSE}};
    // The two causes are tried one at a time, so each alone has to be enough. The style stays
    // loaded in this loop; it is CanDraw that turns it away at the moment of drawing.
    for (const Case& c : cases) {
        g_globalUiData.bitsPerPixel = c.bits;
        g_globalUiData.isHighContrastBlack = c.contrast;
        EXPECT_FALSE(look->CanDraw()) << c.name;
        RenderSurface drawn(30, 30, kBack);
        RenderSurface parent(30, 30, kBack);
        look->FillButtonBackground(drawn.DcPtr(), As<CLxToolbarButton>(button), CRect(4, 4, 26, 26),
                                   ButtonsIsHighlighted);
        // The qualified name bypasses the virtual call and runs the parent's version on the same
        // object, with the same loaded colours. Other tests use the same way to get a reference
        // picture.
        look->CLxVisualManager2003::FillButtonBackground(parent.DcPtr(), As<CLxToolbarButton>(button),
                                                         CRect(4, 4, 26, 26), ButtonsIsHighlighted);
        EXPECT_EQ(drawn.CountDifferences(parent), 0) << c.name;
        // Without this check the comparison above would also pass if the image and the gradient
        // happened to look alike.
        EXPECT_NE(drawn.CountDifferences(skinned), 0) << c.name;
        EXPECT_EQ(look->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsRegular),
                  look->CLxVisualManagerXP::GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsRegular))
            << c.name;
        // Both settings go back to normal before the next row, which sets them for itself, and
        // before the reload below.
        g_globalUiData.bitsPerPixel = 32;
        g_globalUiData.isHighContrastBlack = FALSE;
    }
    // In high contrast nothing is loaded at all, but the dark-style answer still follows the style.
    g_globalUiData.isHighContrastWhite = TRUE;
    // The flag by itself does not unload anything. Only this reload sees the high contrast and
    // leaves the style unloaded, and a second reload after the flag is cleared brings it back.
    look->RefreshColors();
    EXPECT_FALSE(look->IsStyleLoaded());
    g_globalUiData.isHighContrastWhite = FALSE;
    look->RefreshColors();
    EXPECT_TRUE(look->IsStyleLoaded());
}

// ---- Frames ----

TEST_F(Office2007Look, CaptionBackgroundComesFromTheActiveOrInactiveImage)
{
    // Two styles are enough to show that the picture follows the loaded style. Aqua is left to the
    // frame picture test further down, as its caption is drawn in another way.
    for (int style : {CLxVisualManager2007::StyleBlue, CLxVisualManager2007::StyleBlack}) {
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(style));
        CLxVisualManager2007* look = Look2007();
        for (BOOL active : {TRUE, FALSE}) {
            TestSurface surface(300, 40, kBack);
            look->DrawFrameCaption(&surface.Dc(), CRect(0, 0, 300, 40), WS_OVERLAPPEDWINDOW, 0, L"Ti", L"", nullptr,
                                   FALSE, active, FALSE, {});
            // Image 0 is the active caption and 1 the inactive one. The point (250, 25) lies far
            // to the right of the two-letter title, so background and not text is sampled.
            const COLORREF expected =
                DrawnStateColor(look->captionAppBorderRenderer, active ? 0 : 1, CRect(0, 0, 300, 40), 250, 25);
            EXPECT_TRUE(NearRgb(surface.Color(250, 25), expected)) << style << " " << active;
        }
    }
}

// A maximised frame's caption rectangle starts a border beyond the window's corner. The caption still fills the
// visible bar down to its bottom, and the icon starts a border plus 2 pixels in from the window's left edge.
TEST_F(Office2007Look, MaximisedCaptionFillsTheVisibleBarAndKeepsTheIconInside)
{
    // Imitates what a maximised window is given: a caption rectangle that starts at minus the
    // border in both directions, while the surface shows only the part on the screen. The test
    // then looks for unpainted rows at the bottom and for the icon's place.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue));
    CLxVisualManager2007* look = Look2007();
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
    // The borders depend on the window style and on the system, so they are measured here. The
    // asserts make sure that they are not zero, as the shift under test would then vanish.
    const CSize borders = g_globalUtils.GetBordersForStyle(style);
    ASSERT_GT(borders.cx, 0);
    ASSERT_GT(borders.cy, 0);
    const int width = 400;
    // The rectangle's bottom is the border plus the system's caption height. A caption that kept
    // its height but was drawn from the wrong row would leave the last rows empty.
    const int bottom = borders.cy + ::GetSystemMetrics(SM_CYCAPTION);
    HICON icon = SolidIcon(RGB(255, 0, 0));
    ASSERT_NE(icon, nullptr);
    TestSurface surface(width, bottom, kBack);
    look->DrawFrameCaption(&surface.Dc(), CRect(-borders.cx, -borders.cy, width + borders.cx, bottom), style, 0, L"",
                           L"", icon, FALSE, TRUE, FALSE, {});
    ::DestroyIcon(icon);
    const CRect lowRows(0, bottom - borders.cy, width, bottom);
    // Two colours count as unpainted: the surface's own background, and black, which rows missed
    // in an off-screen picture can show when they are copied over.
    EXPECT_EQ(0, surface.CountColor(lowRows, kBack)) << "the bar's bottom rows are painted";
    EXPECT_EQ(0, surface.CountColor(lowRows, RGB(0, 0, 0))) << "the bar's bottom rows are painted";
    // Walks the columns from the left and stops at the first one with a red pixel. If no icon was
    // drawn the value stays INT_MAX and the check below fails instead of passing by chance.
    int left = INT_MAX;
    for (int x = 0; x < width && left == INT_MAX; ++x) {
        for (int y = 0; y < bottom; ++y) {
            if (surface.Color(x, y) == RGB(255, 0, 0)) {
                left = x;
                break;
            }
        }
    }
    // With a border of 8 pixels, for example, the icon must start at column 10. The count that
    // follows requires 256 red pixels, so the icon is neither cut off nor scaled.
    EXPECT_EQ(borders.cx + 2, left);
    EXPECT_EQ(16 * 16, surface.CountColor(CRect(0, 0, width, bottom), RGB(255, 0, 0)));
}

TEST_F(Office2007Look, CaptionTextEndsWhereTheLeftmostCaptionButtonBegins)
{
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue));
    CLxVisualManager2007* look = Look2007();
    const CRect caption(0, 0, 400, 40);
    // The leftmost button is deliberately the second in the list, after the one at 300. The text's
    // end must be found from the positions and not from the order of the buttons.
    const int buttonsLeft = 250;
    // Buttons without a glyph and not hot: nothing of them is drawn.
    const LxFrameCaptionButtonLooks buttons = {{CRect(300, 10, 320, 30)}, {CRect(buttonsLeft, 10, 270, 30)}};
    // The same caption without a title is the reference. A pixel that differs between the two
    // pictures can only come from the text.
    TestSurface plain(400, 40, kBack);
    look->DrawFrameCaption(&plain.Dc(), caption, WS_OVERLAPPEDWINDOW, 0, L"", L"", nullptr, FALSE, TRUE, FALSE,
                           buttons);
    TestSurface titled(400, 40, kBack);
    // Eighty wide letters cannot fit into 250 pixels, so the title has to be cut at the buttons.
    const CString title(L'W', 80);
    look->DrawFrameCaption(&titled.Dc(), caption, WS_OVERLAPPEDWINDOW, 0, title, L"", nullptr, FALSE, TRUE, FALSE,
                           buttons);
    int after = 0;
    for (int x = buttonsLeft; x < caption.right; ++x) {
        for (int y = 0; y < caption.bottom; ++y)
            after += plain.Color(x, y) != titled.Color(x, y) ? 1 : 0;
    }
    EXPECT_EQ(0, after) << "no text under the buttons";
    // The opposite check: text cut far too early, or not drawn at all, would satisfy the first
    // count. Some text must therefore reach the last 40 columns before the buttons.
    int nearButtons = 0;
    for (int x = buttonsLeft - 40; x < buttonsLeft; ++x) {
        for (int y = 0; y < caption.bottom; ++y)
            nearButtons += plain.Color(x, y) != titled.Color(x, y) ? 1 : 0;
    }
    EXPECT_GT(nearButtons, 0) << "the text runs up to the buttons";
}

// The caption buttons are part of the caption's one off-screen picture, each in its state (pressed only while the
// mouse is still over it) and with its own enabling, as the look draws a button alone.
TEST_F(Office2007Look, CaptionButtonsAreDrawnWithTheCaptionInTheirStates)
{
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue));
    CLxVisualManager2007* look = Look2007();
    const CRect caption(0, 0, 400, 40);
    // Together the rows cover the flags: pushed and hot gives pressed, hot alone gives
    // highlighted, and pushed without hot is regular, as when the mouse was dragged off the
    // button. The last row is neither, and is disabled.
    struct Case {
        LxFrameCaptionButtonLook button;
        UINT command;
        int state;
    } cases[] = {{{CRect(372, 12, 397, 32), 19, TRUE, TRUE, TRUE}, SC_CLOSE, ButtonsIsPressed},
                 {{CRect(346, 12, 371, 32), 26, FALSE, TRUE, TRUE}, SC_MAXIMIZE, ButtonsIsHighlighted},
                 {{CRect(320, 12, 345, 32), 27, TRUE, FALSE, TRUE}, SC_MINIMIZE, ButtonsIsRegular},
                 {{CRect(294, 12, 319, 32), 28, FALSE, FALSE, FALSE}, SC_CONTEXTHELP, ButtonsIsRegular}};
    LxFrameCaptionButtonLooks buttons;
    for (const Case& c : cases)
        buttons.push_back(c.button);
    // Three pictures are compared: the caption with its buttons in one drawing, the caption
    // without them, and a copy of the latter on which the buttons are drawn one by one. The first
    // and the third must agree inside each button.
    TestSurface composed(400, 40, kBack);
    look->DrawFrameCaption(&composed.Dc(), caption, WS_OVERLAPPEDWINDOW, 0, L"Inbox", L"", nullptr, FALSE, TRUE, FALSE,
                           buttons);
    // The same caption without the buttons (a button without a glyph ends the text at the same place).
    TestSurface empty(400, 40, kBack);
    look->DrawFrameCaption(&empty.Dc(), caption, WS_OVERLAPPEDWINDOW, 0, L"Inbox", L"", nullptr, FALSE, TRUE, FALSE,
                           {{CRect(294, 12, 319, 32)}});
    TestSurface separate(400, 40, kBack);
    // Starting from a copy gives the single buttons the same background to blend with. On a plain
    // surface their transparent parts would differ from the composed caption.
    separate.Dc().BitBlt(0, 0, 400, 40, &empty.Dc(), 0, 0, SRCCOPY);
    // Counts the differing pixels within one rectangle, so that a failure points to one button and
    // not to the whole caption.
    auto differences = [](TestSurface& a, TestSurface& b, const CRect& rect) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += a.Color(x, y) != b.Color(x, y) ? 1 : 0;
        }
        return count;
    };
    for (const Case& c : cases) {
        look->DrawCaptionSystemButton(&separate.Dc(), c.button.rect, c.command, c.state, FALSE, TRUE, FALSE,
                                      c.button.enabled);
        EXPECT_EQ(differences(composed, separate, c.button.rect), 0) << c.command;
        // If neither picture had a glyph, the equality above would still hold. This makes sure
        // that each button, the disabled one too, leaves a mark on the caption.
        EXPECT_GT(differences(composed, empty, c.button.rect), 0) << c.command << ": no glyph";
    }
}

TEST_F(Office2007Look, CaptionTextColoursOfTitleAndDocument)
{
    CLxVisualManager2007* look = Look2007();
    EXPECT_EQ(look->GetFrameCaptionTextColor(nullptr, TRUE), look->captionActiveTitleTextColor);
    EXPECT_EQ(look->GetFrameCaptionTextColor(nullptr, FALSE), look->captionInactiveTitleTextColor);
    EXPECT_EQ(look->GetFrameCaptionPartColor(TRUE, FALSE), look->captionActiveTextColor);
    // The two title colours must differ, or the pixel counts below could not tell the active text
    // from the inactive one.
    EXPECT_NE(look->captionActiveTitleTextColor, look->captionInactiveTitleTextColor);
    TestSurface surface(200, 20, RGB(255, 255, 255));
    CRect rect(0, 0, 200, 20);
    // The caller gives (COLORREF)-1 instead of a colour, and the title then appears in the look's
    // inactive title colour.
    look->DrawCaptionText(&surface.Dc(), rect, L"WWWW", L"", FALSE, FALSE, FALSE, FALSE, FALSE, 0, (COLORREF)-1);
    EXPECT_GT(surface.CountColor(CRect(0, 0, 200, 20), look->captionInactiveTitleTextColor), 0);
    EXPECT_EQ(surface.CountColor(CRect(0, 0, 200, 20), look->captionActiveTitleTextColor), 0);
}

TEST_F(Office2007Look, CaptionButtonStatesShowTheirBackAndGlyphRow)
{
    CLxVisualManager2007* look = Look2007();
    // State 2 takes back image 0 and glyph row 1, state 1 takes back image 1 and row 2. State 0
    // has no back at all, and uses row 0 in an active frame and row 3 in an inactive one.
    struct Case {
        int state;
        BOOL active;
        int back; // -1 none
        int row;
    } cases[] = {{0, TRUE, -1, 0}, {2, TRUE, 0, 1}, {1, TRUE, 1, 2}, {0, FALSE, -1, 3}};
    CLxToolBarImages& glyphs = look->captionButtonIcons[0][0];
    int width = 0;
    int height = 0;
    // Reads the whole glyph strip once. The rows lie below one another, 10 pixels high each, and
    // the width is needed to step from line to line.
    const std::vector<DWORD> strip = ReadBitmapPixels(glyphs.GetImageWell(), width, height);
    ASSERT_FALSE(strip.empty());
    for (const Case& c : cases) {
        TestSurface surface(25, 20, kBack);
        look->DrawCaptionSystemButton(&surface.Dc(), CRect(0, 0, 25, 20), SC_CLOSE, c.state, FALSE, c.active, FALSE,
                                      TRUE);
        // The point (4, 2) is outside the glyph, which covers 7 to 16 across and 5 to 14 down, so
        // it shows the button's back or, without one, the untouched surface.
        const COLORREF corner = surface.Color(4, 2);
        if (c.back < 0)
            EXPECT_EQ(corner, kBack) << c.state;
        else
            EXPECT_TRUE(
                NearRgb(corner, DrawnStateColor(look->captionButtonRenderers[0][0], c.back, CRect(0, 0, 25, 20), 4, 2)))
                << c.state;
        // The close glyph's diagonal: its first pixel at (1, 1) of the row, centred in the button.
        const DWORD p = strip[(c.row * 10 + 1) * width + 1];
        const COLORREF glyph = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        // Centring a 10 pixel glyph in 25 x 20 puts its corner at (7, 5), so the glyph's pixel (1,
        // 1) is expected at (8, 6).
        EXPECT_EQ(surface.Color((25 - 10) / 2 + 1, (20 - 10) / 2 + 1), glyph) << c.state;
    }
}

TEST_F(Office2007Look, ActivationIsRecordedAndDisabledWindowsAreInactive)
{
    // A hidden window of a system class is sufficient, as the look records the activation for the
    // handle and no painting is needed.
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    CLxVisualManager2007* look = Look2007();
    // The handler stores the state that IsFrameActive later answers. It is set to inactive first,
    // so that the change to active afterwards is a real one.
    EXPECT_TRUE(look->OnFrameNcActivate(&window, FALSE));
    EXPECT_FALSE(look->IsFrameActive(&window));
    look->OnFrameNcActivate(&window, TRUE);
    EXPECT_TRUE(look->IsFrameActive(&window));
    // The window is disabled before the application is activated. The handler is told TRUE, but
    // the state recorded for a disabled window must still be inactive.
    window.EnableWindow(FALSE);
    look->OnFrameActivateApp(&window, TRUE);
    EXPECT_FALSE(look->IsFrameActive(&window));
    window.EnableWindow(TRUE);
    // A frame gets rounded corners; the corner pixel lies outside the region.
    EXPECT_TRUE(look->UpdateFrameRegion(&window, 50, 40));
    // GetWindowRgn copies into a region that already exists, so an empty one is created first. The
    // call answers ERROR when the window has no region.
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(window.GetSafeHwnd(), (HRGN)region.GetSafeHandle()), ERROR);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(25, 20));
    window.DestroyWindow();
}

namespace {

// Services that tell one window for a popup menu and another for a ribbon bar.
class PopupMenuToolbarLook : public TestToolbarLook {
public:
    // Handles are compared, not CWnd pointers, so a different wrapper of the same window matches
    // too. The null test is needed because a null window and an unset popup would both give a null
    // handle and match.
    BOOL IsPopupMenu(CWnd* window) override { return window != nullptr && window->GetSafeHwnd() == popup; }
    HWND popup = nullptr;
};

class RibbonBarWindowLook : public CLxRibbonLookServices {
public:
    // Answers just whether the window is the ribbon bar. The record is not filled in, so it suits
    // callers that need no more than the yes or no.
    BOOL ReadBar(CWnd* window, LxRibbonBarLook&) override { return window != nullptr && window->GetSafeHwnd() == bar; }
    HWND bar = nullptr;
};

} // namespace

// A popup menu's corners are rounded less than a frame's; a ribbon bar gets no region.
TEST_F(Office2007Look, PopupMenusGetSmallCornersAndRibbonBarsNoRegion)
{
    // Two windows of the same kind and size, so a difference in their regions can only come from
    // what the two services say about them.
    CWnd popup;
    CWnd ribbon;
    ASSERT_TRUE(popup.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    ASSERT_TRUE(ribbon.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    PopupMenuToolbarLook toolbars;
    toolbars.popup = popup.GetSafeHwnd();
    RibbonBarWindowLook ribbons;
    ribbons.bar = ribbon.GetSafeHwnd();
    // The services are local objects behind global pointers. The regions are therefore made and
    // the old services put back before the first check that could leave the test early.
    CLxToolbarLookServices* previousToolbars = LxSetToolbarLookServices(&toolbars);
    CLxRibbonLookServices* previousRibbon = LxSetRibbonLookServices(&ribbons);
    const BOOL popupRegion = Look2007()->UpdateFrameRegion(&popup, 50, 40);
    const BOOL ribbonRegion = Look2007()->UpdateFrameRegion(&ribbon, 50, 40);
    LxSetToolbarLookServices(previousToolbars);
    LxSetRibbonLookServices(previousRibbon);
    EXPECT_TRUE(popupRegion);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(popup.GetSafeHwnd(), (HRGN)region.GetSafeHandle()), ERROR);
    // Inside a 3 x 3 corner, outside a 9 x 9 one.
    EXPECT_TRUE(region.PtInRegion(2, 0));
    // The pixels two steps from the corner on both edges still belong to the popup. In a frame's
    // larger corner they would be cut away.
    EXPECT_TRUE(region.PtInRegion(0, 2));
    EXPECT_TRUE(region.PtInRegion(25, 20));
    EXPECT_FALSE(ribbonRegion);
    // The window itself is asked as well. The FALSE answer alone would not show that no region was
    // set.
    EXPECT_EQ(::GetWindowRgn(ribbon.GetSafeHwnd(), (HRGN)region.GetSafeHandle()), ERROR);
    popup.DestroyWindow();
    ribbon.DestroyWindow();
}

// ---- Bars and buttons ----

// A hot button's gradient runs across the row the button was laid out in: down a horizontal row, along a
// vertical one, whatever the bar's own orientation.
TEST_F(Office2007Look, HighlightedAreaFollowsTheButtonsOrientation)
{
    CLxVisualManager2007* look = Look2007();
    // With equal colours the gradient would be flat, and neither direction could be seen.
    ASSERT_NE(look->highlightGradientTopColor, look->highlightGradientBottomColor);
    // The bar always gets the opposite orientation of the button, so a look that asked the bar
    // instead of the button would fail in both rounds.
    for (BOOL horizontal : {TRUE, FALSE}) {
        TestToolbarButton button;
        button.look.horizontal = horizontal;
        button.look.barHorizontal = !horizontal;
        TestSurface surface(64, 64, kBack);
        look->FillHighlightedArea(&surface.Dc(), CRect(0, 0, 64, 64), &look->brHighlightFill,
                                  As<CLxToolbarButton>(button));
        // Compares a pixel near the top with one near the bottom, and on the next line left with
        // right. Exactly one of the pairs has to differ, which gives the direction of the shading.
        const BOOL downwards = surface.Color(32, 1) != surface.Color(32, 62);
        const BOOL along = surface.Color(1, 32) != surface.Color(62, 32);
        EXPECT_EQ(downwards, horizontal) << horizontal;
        EXPECT_EQ(along, !horizontal) << horizontal;
    }
}

TEST_F(Office2007Look, ToolbarButtonImageByStyleBitsAndState)
{
    CLxVisualManager2007* look = Look2007();
    // The image depends on both the style bits and the drawing state. A regular button with the
    // pressed bit shows image 2, a checked one shows 4 when hot and 3 when pressed, and a checked
    // and disabled one shows 0. The pressed state without either bit draws nothing.
    struct Case {
        UINT style;
        ButtonDrawState state;
        int image; // -1: nothing drawn
    } cases[] = {
        {0, ButtonsIsRegular, -1},
        {0, ButtonsIsHighlighted, 1},
        {0, ButtonsIsPressed, -1},
        {kTbbsPressed, ButtonsIsRegular, 2},
        {kTbbsChecked, ButtonsIsRegular, -1},
        {kTbbsChecked, ButtonsIsHighlighted, 4},
        {kTbbsChecked, ButtonsIsPressed, 3},
        {kTbbsChecked | kTbbsDisabled, ButtonsIsRegular, 0},
        {kTbbsDisabled, ButtonsIsHighlighted, -1},
    };
    for (const Case& c : cases) {
        TestToolbarButton button;
        button.look.style = c.style;
        TestSurface surface(30, 30, kBack);
        look->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), CRect(4, 4, 26, 26), c.state);
        // Nothing drawn means that the surface keeps its background, so the rows with -1 check
        // that the bar stays visible behind the button.
        const COLORREF expected = c.image < 0 ? kBack : StateCentre(look->toolbarButtonRenderer, c.image);
        EXPECT_EQ(surface.Color(15, 15), expected) << c.style << " " << c.state;
    }
}

// Tool-bar services whose buttons are all menu buttons, and placement on an outlook bar's tool bar.
class MenuButtonToolbars2007 : public TestToolbarLook {
public:
    CLxToolbarMenuButton* MenuButtonOf(CLxToolbarButton* button) override
    {
        // With the flag off, the same button is an ordinary one. The test can thus change just
        // this answer and keep everything else the same.
        return menuButtons ? reinterpret_cast<CLxToolbarMenuButton*>(button) : nullptr;
    }
    BOOL menuButtons = TRUE;
};

class OutlookPlacement2007 : public CLxButtonPlacementServices {
public:
    // Places each button on an outlook bar's tool bar, the situation in which plain buttons and
    // menu buttons part ways.
    LxButtonBarKind BarKindOf(CLxToolbarButton*) override { return LxButtonOnOutlookBar; }
};

TEST_F(Office2007Look, MenuButtonOnAnOutlookToolBarTakesTheToolbarButtonImage)
{
    CLxVisualManager2007* look = Look2007();
    ASSERT_TRUE(look->toolbarButtonRenderer.IsValid());
    MenuButtonToolbars2007 toolbars;
    OutlookPlacement2007 outlook;
    // Both services are local objects. The loop below has no check that leaves the test early, so
    // the restoring calls at the end are always reached.
    CLxToolbarLookServices* previousToolbars = LxSetToolbarLookServices(&toolbars);
    CLxButtonPlacementServices* previousPlacement = LxSetButtonPlacementServices(&outlook);
    // The first and the last row differ only in the menu button flag: the same hot state gives
    // image 1 with it and no background without it.
    struct Case {
        BOOL menuButton;
        ButtonDrawState state;
        int image; // -1: nothing drawn
    } cases[] = {
        {TRUE, ButtonsIsHighlighted, 1},
        {TRUE, ButtonsIsRegular, -1},
        // A plain button on the outlook bar's tool bar gets no background here.
        {FALSE, ButtonsIsHighlighted, -1},
    };
    for (const Case& c : cases) {
        toolbars.menuButtons = c.menuButton;
        TestToolbarButton button;
        TestSurface surface(30, 30, kBack);
        look->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), CRect(4, 4, 26, 26), c.state);
        const COLORREF expected = c.image < 0 ? kBack : StateCentre(look->toolbarButtonRenderer, c.image);
        EXPECT_EQ(surface.Color(15, 15), expected) << c.menuButton << " " << c.state;
    }
    LxSetButtonPlacementServices(previousPlacement);
    LxSetToolbarLookServices(previousToolbars);
}

namespace {

// An open menu and the menu button that holds it, laid out like TestToolbarButton.
struct OpenMenu2007 {
    LxPopupMenuLook look;
};

// The look record must stay the first member. The inherited services read a button as a
// TestToolbarButton, and the record is then found at the same address.
struct DroppedButton2007 {
    LxToolbarButtonLook look;
    // Null means that the button has no open menu. The menu is not owned; the test keeps it alive
    // while it draws.
    OpenMenu2007* menu = nullptr;
};

// Links the three pieces the look needs for the shadow: shadows are turned on, the button is a
// menu button, and that button has an open menu whose record can be read.
class DroppedMenuToolbars2007 : public TestToolbarLook {
public:
    BOOL MenuShadows() override { return TRUE; }
    BOOL ReadPopupMenu(CLxPopupMenu* menu, LxPopupMenuLook& look) override
    {
        look = From<OpenMenu2007>(menu).look;
        return TRUE;
    }
    CLxToolbarMenuButton* MenuButtonOf(CLxToolbarButton* button) override
    {
        return reinterpret_cast<CLxToolbarMenuButton*>(button);
    }
    CLxPopupMenu* OpenMenuOf(CLxToolbarMenuButton* button) override
    {
        // Takes the menu from the button struct, so the pointer must come from a
        // DroppedButton2007. A plain TestToolbarButton has no such member, and the read would go
        // past its end.
        return reinterpret_cast<CLxPopupMenu*>(From<DroppedButton2007>(button).menu);
    }
};

} // namespace

// The shadow under a button whose menu is open is as deep as the look's menu shadow, however deep that is set.
TEST_F(Office2007Look, DroppedButtonShadowIsTheMenuShadowDepth)
{
    CLxVisualManager2007* look = Look2007();
    DroppedMenuToolbars2007 toolbars;
    CLxToolbarLookServices* previousToolbars = LxSetToolbarLookServices(&toolbars);
    // Kept for the end of the test, because the loop changes the depth in the look itself.
    const int kept = look->menuShadowDepth;
    EXPECT_EQ(kept, 3);
    // The first depth is the default, so it alone would not notice a fixed shadow of 3 pixels. The
    // depths 6 and 9 show that the value is followed.
    for (int depth : {3, 6, 9}) {
        look->menuShadowDepth = depth;
        OpenMenu2007 menu;
        menu.look.visibleOrFramed = TRUE;
        DroppedButton2007 button;
        button.look.droppedDown = TRUE;
        button.menu = &menu;
        TestSurface surface(80, 80, kWhite);
        const CRect rect(10, 10, 50, 50);
        // The button is handed over as a plain address, in the same form in which the services
        // above cast it back.
        look->DrawButtonBorder(&surface.Dc(), reinterpret_cast<CLxToolbarButton*>(&button), rect, ButtonsIsHighlighted);
        int below = 0;
        // Counts down from the button's bottom edge until the white surface appears again. The
        // limit of 20 ends the search if the shadow has no end, and keeps the reads inside the 80
        // pixel surface.
        while (below < 20 && surface.Color(30, rect.bottom + below) != kWhite)
            ++below;
        int beside = 0;
        while (beside < 20 && surface.Color(rect.right + beside, 30) != kWhite)
            ++beside;
        EXPECT_EQ(below, depth) << depth;
        EXPECT_EQ(beside, depth) << depth;
        EXPECT_EQ(surface.Color(30, 30), kWhite) << depth; // no border over the button itself
    }
    look->menuShadowDepth = kept;
    LxSetToolbarLookServices(previousToolbars);
}

TEST_F(Office2007Look, ToolbarTextColoursByState)
{
    CLxVisualManager2007* look = Look2007();
    TestToolbarButton button;
    EXPECT_EQ(look->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsRegular),
              look->toolbarTextNormalColor);
    EXPECT_EQ(look->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsHighlighted),
              look->toolbarTextHighlightedColor);
    // Disabled is a style bit and not a drawing state, so it has to win while the state passed is
    // the regular one.
    button.look.style = kTbbsDisabled;
    EXPECT_EQ(look->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), ButtonsIsRegular),
              look->toolbarTextDisabledColor);
}

TEST_F(Office2007Look, MenuBarBackgroundIsTheMenuBarGradient)
{
    CLxVisualManager2007* look = Look2007();
    const CRect rect(0, 0, 60, 40);
    // Docked at the top, the gradient runs from dark through light to dark along the width. Docked
    // at the left, it uses the vertical pair, starts with the light colour and is split along the
    // height.
    const struct {
        const char* name;
        DWORD alignment;
        COLORREF first;
        COLORREF second;
        BOOL splitAtY;
    } cases[] = {
        {"top", 0x2000, look->menuBarGradientDarkColor, look->menuBarGradientLightColor, FALSE},
        {"left", 0x1000, look->menuBarGradientVertLightColor, look->menuBarGradientVertDarkColor, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar;
        bar.look.barClass = LxBarClassMenuBar;
        bar.look.alignment = c.alignment;
        TestSurface surface(60, 40, kBack);
        look->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), rect, rect);
        TestSurface expected(60, 40, kBack);
        // The expected picture is made by the drawing class itself, with the colours mirrored
        // about the middle. Comparing whole surfaces also catches an offset of one pixel, which
        // single samples could miss.
        CLxDrawManager(expected.Dc()).FillSplitGradient(rect, c.first, c.second, c.second, c.first, c.splitAtY, 50);
        EXPECT_EQ(surface.CountDifferences(expected), 0);
    }
    // A docked menu bar shades along its length: the same from its top to its bottom edge, the ends alike and
    // the middle different.
    TestBar bar;
    bar.look.barClass = LxBarClassMenuBar;
    bar.look.alignment = 0x2000;
    TestSurface surface(60, 40, kBack);
    look->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), rect, rect);
    // Complements the picture comparison, which would accept a wrong axis if both drawings used
    // it. Here the direction is read from the pixels themselves.
    EXPECT_EQ(surface.Color(20, 1), surface.Color(20, 38)) << "the same across the bar";
    EXPECT_TRUE(NearColor(surface.Color(0, 20), surface.Color(59, 20)));
    EXPECT_FALSE(NearColor(surface.Color(0, 20), surface.Color(30, 20)));
    // A bar on glass is black whatever the look.
    bar.look.onGlass = TRUE;
    // The same surface is drawn over, so the black must cover the gradient left from before.
    look->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), rect, rect);
    EXPECT_EQ(surface.Color(30, 20), RGB(0, 0, 0));
}

TEST_F(Office2007Look, ToolBoxBackgroundIsTheToolbarGradientAndOtherBarsAreTheParentLooks)
{
    CLxVisualManager2007* look = Look2007();
    // The gradient must have two different ends, or the check across the box below would have
    // nothing to see.
    ASSERT_NE(look->toolbarGradientLightColor, look->toolbarGradientDarkColor);
    TestBar bar;
    bar.look.toolBox = TRUE;
    const CRect rect(0, 0, 60, 40);
    TestSurface surface(60, 40, kBack);
    look->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), rect, rect);
    TestSurface expected(60, 40, kBack);
    // The FALSE at the end chooses the shading from left to right, which the comparison of columns
    // 1 and 58 confirms without the drawing class.
    CLxDrawManager(expected.Dc())
        .FillGradient(rect, look->toolbarGradientLightColor, look->toolbarGradientDarkColor, FALSE);
    EXPECT_EQ(surface.CountDifferences(expected), 0);
    EXPECT_NE(surface.Color(1, 20), surface.Color(58, 20)) << "shaded across the box";
    // Any other bar: the 2003 look's background.
    bar.look.toolBox = FALSE;
    TestSurface other(60, 40, kBack);
    TestSurface parent(60, 40, kBack);
    // Only the tool box flag has changed. The bar then has to be identical to what the 2003 look
    // draws, with nothing of the tool box gradient left.
    look->FillBarBackground(&other.Dc(), As<CLxBaseControlBar>(bar), rect, rect);
    look->CLxVisualManager2003::FillBarBackground(&parent.Dc(), As<CLxBaseControlBar>(bar), rect, rect);
    EXPECT_EQ(other.CountDifferences(parent), 0);
}

TEST_F(Office2007Look, StatusBarExtendedAreaTakesItsOwnImage)
{
    CLxVisualManager2007* look = Look2007();
    ASSERT_TRUE(look->statusBarBackExtRenderer.IsValid());
    // The status bar has no window here, so the state is taken from what the look answers for no
    // frame. Writing a fixed 0 or 1 would tie the test to that answer.
    const int state = look->IsFrameActive(nullptr) ? 0 : 1;
    // The two images must differ in this state, or drawing the wrong one could not be noticed.
    ASSERT_NE(StateCentre(look->statusBarBackRenderer, state), StateCentre(look->statusBarBackExtRenderer, state));
    TestBar bar;
    bar.look.barClass = LxBarClassStatusBar;
    TestSurface plain(80, 22, kBack);
    look->FillBarBackground(&plain.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 80, 22), CRect(0, 0, 80, 22));
    // Column 70 shows the ordinary image while no extended area is set. The same pixel must change
    // to the other image once the area from 50 to 80 is given.
    EXPECT_EQ(plain.Color(70, 11), StateCentre(look->statusBarBackRenderer, state));
    bar.look.extendedArea = CRect(50, 0, 80, 22);
    TestSurface extended(80, 22, kBack);
    look->FillBarBackground(&extended.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 80, 22), CRect(0, 0, 80, 22));
    EXPECT_EQ(extended.Color(20, 11), StateCentre(look->statusBarBackRenderer, state));
    EXPECT_EQ(extended.Color(70, 11), StateCentre(look->statusBarBackExtRenderer, state));
    // The extended image starts its left corner's width before the area.
    const int corner = look->statusBarBackExtRenderer.GetParams().cornerSizes.left;
    ASSERT_GT(corner, 0);
    // With a left corner of 4 pixels, for example, the image starts at column 46. The corner thus
    // overlaps the ordinary part, and the extended face begins exactly at 50.
    EXPECT_EQ(extended.Color(50 - corner, 0), StateImageColor(look->statusBarBackExtRenderer, state, 0, 0));
}

// A status bar whose parent has no borders reaches into those of the recorded frame instead.
TEST_F(Office2007Look, StatusBarOfABorderlessParentTakesTheRecordedFrameBorders)
{
    CFrameWnd frame;
    // Three windows are needed: a frame with sizing borders to be recorded, a parent without
    // borders, and the status window as its child. The frame is not related to the other two, so
    // its borders can only come through the global pointer.
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"f", WS_POPUP | WS_THICKFRAME, CRect(0, 0, 100, 80), nullptr, 0));
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
    CWnd status;
    ASSERT_TRUE(status.CreateEx(0, nullptr, L"s", WS_CHILD, CRect(0, 0, 80, 22), &parent, 0xE801));
    const CSize borders = g_globalUtils.GetWindowBorders(&frame);
    ASSERT_GT(borders.cx, 0);
    ASSERT_GT(borders.cy, 0);
    // The global frame pointer is replaced for the one drawing and put back directly after it,
    // before the pixels are checked and before the frame is destroyed.
    CFrameWnd* const recorded = g_pTopLevelFrame;
    g_pTopLevelFrame = &frame;
    TestBar bar;
    bar.look.barClass = LxBarClassStatusBar;
    bar.look.hwnd = status.GetSafeHwnd();
    TestSurface surface(100, 40, kBack);
    Look2007()->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(10, 0, 90, 22),
                                  CRect(10, 0, 90, 22));
    g_pTopLevelFrame = recorded;
    // The bar covers 10 to 89 across and 0 to 21 down, and grows by the frame's borders to the
    // left, right and bottom. With borders of 4 the columns 6 and 93 and the row 25 are painted,
    // and row 26 is not.
    EXPECT_NE(surface.Color(10 - borders.cx, 11), kBack);
    EXPECT_NE(surface.Color(89 + borders.cx, 11), kBack);
    EXPECT_NE(surface.Color(50, 21 + borders.cy), kBack);
    EXPECT_EQ(surface.Color(50, 22 + borders.cy), kBack);
    status.DestroyWindow();
    parent.DestroyWindow();
    frame.DestroyWindow();
}

// A split button's divider: upright on a horizontal bar, flat on a vertical one, short of the strip's ends by 2.
TEST_F(Office2007Look, SplitButtonDividerFollowsTheStripShape)
{
    CLxVisualManager2007* look = Look2007();
    const COLORREF line = look->highlightBorderColor;
    ASSERT_NE(line, kBack);
    // The strip's shape decides the direction: 2 x 20 gives an upright line, 20 x 2 a flat one. In
    // a length of 20 the line covers 2 to 17, so 2 and 17 are sampled as drawn, 1 and 18 as clear.
    struct Case {
        const char* name;
        CRect strip;
        CPoint drawn[2];
        CPoint clear[2];
    } cases[] = {
        {"upright", CRect(10, 0, 12, 20), {CPoint(10, 2), CPoint(10, 17)}, {CPoint(10, 1), CPoint(10, 18)}},
        {"flat", CRect(0, 10, 20, 12), {CPoint(2, 10), CPoint(17, 10)}, {CPoint(1, 10), CPoint(18, 10)}},
    };
    for (const Case& c : cases) {
        TestSurface surface(24, 24, kBack);
        // No button is passed, so the rectangle is the only source for the direction of the line.
        look->DrawMenuButtonBorder(&surface.Dc(), nullptr, c.strip, ButtonsIsPressed);
        for (const CPoint& p : c.drawn)
            EXPECT_EQ(surface.Color(p.x, p.y), line) << c.name;
        for (const CPoint& p : c.clear)
            EXPECT_EQ(surface.Color(p.x, p.y), kBack) << c.name;
    }
}

// The navigation pane's row of small buttons: the bar's own image in the newer styles, the tool bar gradient in aqua.
TEST_F(Office2007Look, OutlookBarToolBarIsItsImageOrTheToolBarGradient)
{
    TestBar bar;
    bar.look.barClass = LxBarClassToolBar;
    // This flag alone separates the bar from an ordinary tool bar, as its class is the same.
    bar.look.outlookBarToolBar = TRUE;
    for (int style : {CLxVisualManager2007::StyleBlue, CLxVisualManager2007::StyleBlack,
                      CLxVisualManager2007::StyleSilver, CLxVisualManager2007::StyleAqua}) {
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(style));
        CLxVisualManager2007* look = Look2007();
        TestSurface surface(40, 40, kBack);
        look->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 40, 40), CRect(0, 0, 40, 40));
        if (style != CLxVisualManager2007::StyleAqua) {
            ASSERT_TRUE(look->outlookBarBackRenderer.IsValid()) << style;
            TestSurface expected(40, 40, kBack);
            // State 0 over the whole bar. The look must draw just this and leave the tool bar
            // gradient out.
            look->outlookBarBackRenderer.Draw(&expected.Dc(), CRect(0, 0, 40, 40), 0, 255);
            EXPECT_EQ(surface.CountDifferences(expected), 0) << style;
            // A darker line along the top over a light face.
            EXPECT_LT(GetGValue(surface.Color(20, 0)), GetGValue(surface.Color(20, 3))) << style;
            continue;
        }
        ASSERT_FALSE(look->outlookBarBackRenderer.IsValid());
        // Light at the top, dark at the bottom.
        EXPECT_TRUE(NearColor(surface.Color(20, 0), look->toolbarGradientLightColor))
            << std::hex << surface.Color(20, 0);
        // The last row is one gradient band away from the end colour at most, so the comparison
        // allows a small difference instead of asking for the exact value.
        EXPECT_TRUE(NearColor(surface.Color(20, 39), look->toolbarGradientDarkColor))
            << std::hex << surface.Color(20, 39);
        EXPECT_EQ(surface.Color(2, 20), surface.Color(37, 20)); // the same along the bar
    }
}

TEST_F(Office2007Look, GripperDrawsWholeImagesOnly)
{
    CLxVisualManager2007* look = Look2007();
    TestBar bar;
    struct Case {
        // The rows agree with a step of 4 pixels after margins of 4 in total: a length of 20 gives
        // (20 - 4) / 4 = 4 images, 8 gives one, and 7 is too short for a whole one.
        int length;
        int images;
    } cases[] = {{7, 0}, {8, 1}, {20, 4}};
    for (const Case& c : cases) {
        TestSurface surface(10, 30, kBack);
        look->DrawBarGripper(&surface.Dc(), CRect(0, 0, 10, c.length), TRUE, As<CLxBaseControlBar>(bar));
        // Each gripper image has one dark 2 x 2 dot.
        const int dark = surface.CountColor(CRect(0, 0, 10, 30), g_globalUiData.barShadowColor);
        // Each dot has 4 dark pixels, so a length of 20 must give 16. An image that was cut off
        // would leave a count that does not fit.
        EXPECT_EQ(dark, 4 * c.images) << c.length;
    }
}

// Menu bars and popup menu bars are tool bars: their grippers keep off the ends of the button row as a tool bar's
// does; a bar that is no tool bar has no button row to keep to.
TEST_F(Office2007Look, EveryToolBarsGripperIsInsetLikeAPlainToolBars)
{
    CLxVisualManager2007* look = Look2007();
    const struct Case {
        LxBarClass barClass;
        BOOL toolbar;
    } cases[] = {
        {LxBarClassToolBar, TRUE},  {LxBarClassMenuBar, TRUE},    {LxBarClassPopupMenuBar, TRUE},
        {LxBarClassColorBar, TRUE}, {LxBarClassCalculator, TRUE}, {LxBarClassCalendarBar, TRUE},
        {LxBarClassOther, FALSE},   {LxBarClassStatusBar, FALSE},
    };
    // Set in the first row and compared in the later ones, so the plain tool bar has to stay at
    // the head of the table.
    int plainDots = 0;
    for (const Case& c : cases) {
        TestBar bar;
        bar.look.barClass = c.barClass;
        // The button cell is as high as the gripper. The inset must therefore come from the
        // smaller image inside the cell, not from a row that is shorter than the bar.
        bar.look.buttonCell = CSize(23, 30);
        bar.look.imageSize = CSize(16, 16);
        TestSurface surface(10, 30, kBack);
        look->DrawBarGripper(&surface.Dc(), CRect(0, 0, 10, 30), TRUE, As<CLxBaseControlBar>(bar));
        const int dots = surface.CountColor(CRect(0, 0, 10, 30), g_globalUiData.barShadowColor);
        if (c.barClass == LxBarClassToolBar)
            plainDots = dots;
        EXPECT_GT(dots, 0) << c.barClass;
        // The first 7 rows tell the two kinds apart: a tool bar leaves them empty, while the
        // gripper of another bar starts inside them.
        const int nearTheEnd = surface.CountOtherThan(CRect(0, 0, 10, 7), kBack);
        if (c.toolbar) {
            EXPECT_EQ(0, nearTheEnd) << c.barClass;
            EXPECT_EQ(plainDots, dots) << c.barClass;
        } else {
            EXPECT_GT(nearTheEnd, 0) << c.barClass;
        }
    }
}

// A menu separator starts after the image column of the toolbars' 16-pixel menu images and its 3-pixel margin.
TEST_F(Office2007Look, MenuSeparatorStartsAfterTheToolbarsMenuImageColumn)
{
    CLxVisualManager2007* look = Look2007();
    // The expected column below rests on this margin, so a changed margin is reported here and not
    // as an odd shift of the separator.
    ASSERT_EQ(3, look->GetMenuImageMargin());
    TestBar bar;
    bar.look.barClass = LxBarClassPopupMenuBar;
    // A gutter of 30 that must have no influence: the separator starts at column 20, after the 16
    // pixel image and the margin, and not after the gutter.
    bar.look.gutterWidth = 30;
    bar.look.clientRight = 200;
    TestSurface surface(200, 10, kBack);
    look->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 100, 10), FALSE);
    // Columns 0 to 19 stay untouched and column 20 has the first mark. Checking both sides fixes
    // the start to the pixel.
    EXPECT_EQ(0, surface.CountOtherThan(CRect(0, 0, 20, 10), kBack));
    EXPECT_GT(surface.CountOtherThan(CRect(20, 0, 21, 10), kBack), 0);
}

// Colour bars, calculators and calendar bars are popup menu bars: a separator across them is the menu's, the
// whole width of the rectangle given; a colour bar outside a dialog has the menu's background.
TEST_F(Office2007Look, ColourCalculatorAndCalendarBarsTakeTheMenusSeparatorAndBackground)
{
    CLxVisualManager2007* look = Look2007();
    for (LxBarClass barClass : {LxBarClassColorBar, LxBarClassCalculator, LxBarClassCalendarBar}) {
        TestBar bar;
        bar.look.barClass = barClass;
        bar.look.clientRight = 100;
        TestSurface surface(100, 10, kBack);
        look->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 100, 10), FALSE);
        TestSurface menu(100, 10, kBack);
        // The separator the look draws for menus serves as the reference, so this test needs no
        // knowledge of its colours or its height.
        look->DrawStandardSeparator(&menu.Dc(), CRect(0, 0, 100, 10), TRUE);
        EXPECT_EQ(surface.CountDifferences(menu), 0) << barClass;
        // The line must already be there in the first 5 columns. In a popup menu bar, as in the
        // test above, they are left free for the images.
        EXPECT_GT(surface.CountOtherThan(CRect(0, 0, 5, 10), kBack), 0) << barClass;
    }
    TestBar colours;
    colours.look.barClass = LxBarClassColorBar;
    TestSurface surface(40, 40, kBack);
    look->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(colours), CRect(0, 0, 40, 40), CRect(0, 0, 40, 40));
    LOGBRUSH brush = {};
    // The colour is read from the brush and not from the palette, so the bar is compared with what
    // menus are really filled with.
    ASSERT_TRUE(look->brMenuBackground.GetLogBrush(&brush));
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 40, 40), brush.lbColor), 0);
}

TEST_F(Office2007Look, StatusBarPaneBorderAndTextColours)
{
    CLxVisualManager2007* look = Look2007();
    // Ten columns wider than the pane, because the separator also takes the column just past the
    // pane's right edge.
    TestSurface surface(50, 22, kBack);
    look->DrawStatusBarPaneBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 22), 0, 0);
    EXPECT_NE(surface.Color(39, 10), kBack);
    EXPECT_NE(surface.Color(40, 10), kBack);
    EXPECT_EQ(surface.Color(20, 10), kBack);
    TestSurface none(50, 22, kBack);
    // The same pane with the style bit 0x100 set draws no border at all, so the whole surface is
    // checked and not only the edge.
    look->DrawStatusBarPaneBorder(&none.Dc(), nullptr, CRect(0, 0, 40, 22), 0, 0x100);
    EXPECT_EQ(none.CountOtherThan(CRect(0, 0, 50, 22), kBack), 0);

    // Shows the order of precedence: a pane's own colour replaces the normal one, (COLORREF)-1
    // means that it has none, and the disabled style in the last row wins even over a colour of
    // its own.
    struct Case {
        UINT style;
        COLORREF own;
        COLORREF expected;
    } cases[] = {{0, (COLORREF)-1, look->statusBarTextNormalColor},
                 {0, RGB(1, 2, 3), RGB(1, 2, 3)},
                 {0x04000000, RGB(1, 2, 3), look->statusBarTextDisabledColor}};
    for (const Case& c : cases) {
        TestStatusPane pane;
        pane.look.style = c.style;
        pane.look.textColor = c.own;
        EXPECT_EQ(look->GetStatusBarPaneTextColor(nullptr, As<LxStatusBarPane>(pane)), c.expected) << c.style;
    }
}

TEST_F(Office2007Look, ComboAndEditFramesByState)
{
    CLxVisualManager2007* look = Look2007();
    // An open drop-down changes the combo's border only. A plain edit has no such state, so in the
    // third row it keeps the normal border.
    struct Case {
        BOOL disabled, dropped, highlighted;
        COLORREF combo;
        COLORREF edit;
    } cases[] = {
        {FALSE, FALSE, FALSE, look->comboBorderNormalColor, look->editBorderNormalColor},
        {FALSE, FALSE, TRUE, look->comboBorderHighlightedColor, look->editBorderHighlightedColor},
        {FALSE, TRUE, FALSE, look->comboBorderPressedColor, look->editBorderNormalColor},
        {TRUE, FALSE, FALSE, look->comboBorderDisabledColor, look->editBorderDisabledColor},
    };
    for (const Case& c : cases) {
        TestSurface surface(30, 20, kBack);
        look->DrawComboFrame(&surface.Dc(), CRect(0, 0, 30, 20), c.disabled, c.dropped, c.highlighted, nullptr);
        // The combo's frame is drawn one pixel inside the rectangle, so column 1 has the border
        // and column 0 remains background. The edit is sampled in row 1 for the same reason.
        EXPECT_EQ(surface.Color(1, 10), c.combo);
        EXPECT_EQ(surface.Color(0, 10), kBack);
        TestSurface edit(30, 20, kBack);
        look->DrawToolbarEditBorder(&edit.Dc(), CRect(0, 0, 30, 20), c.disabled, c.highlighted, nullptr);
        EXPECT_EQ(edit.Color(15, 1), c.edit);
    }
    EXPECT_NE(look->comboBorderNormalColor, look->comboBorderHighlightedColor);
    // The drop button comes from the style's image.
    TestSurface button(15, 20, kBack);
    // The highlighted face is image 1. It is sampled at (3, 3), close to the corner and away from
    // the middle of the button.
    look->DrawComboDropButtonFace(&button.Dc(), CRect(0, 0, 15, 20), FALSE, FALSE, TRUE, nullptr);
    EXPECT_TRUE(NearRgb(button.Color(3, 3), DrawnStateColor(look->comboButtonRenderer, 1, CRect(0, 0, 15, 20), 3, 3)));
}

// ---- Menus ----

TEST_F(Office2007Look, HighlightedMenuItemAndCheckMark)
{
    CLxVisualManager2007* look = Look2007();
    TestToolbarButton enabled;
    TestToolbarButton disabled;
    disabled.look.style = kTbbsDisabled;
    TestSurface surface(60, 22, kBack);
    CRect text;
    look->DrawHighlightedMenuItem(&surface.Dc(), As<CLxToolbarMenuButton>(enabled), CRect(0, 0, 60, 22), text, 0, 0);
    // Of the two renderers the first is for enabled items and the second for disabled ones. Both
    // are drawn on the same surface, so the second has to cover the first completely at the
    // centre.
    EXPECT_EQ(surface.Color(30, 11), StateCentre(look->menuHighlightedRenderers[0], 0));
    look->DrawHighlightedMenuItem(&surface.Dc(), As<CLxToolbarMenuButton>(disabled), CRect(0, 0, 60, 22), text, 0, 0);
    EXPECT_EQ(surface.Color(30, 11), StateCentre(look->menuHighlightedRenderers[1], 0));
    EXPECT_NE(StateCentre(look->menuHighlightedRenderers[0], 0), StateCentre(look->menuHighlightedRenderers[1], 0));

    TestSurface mark(16, 16, kBack);
    look->DrawMenuCheckMark(&mark.Dc(), As<CLxToolbarMenuButton>(enabled), CRect(0, 0, 16, 16), FALSE, TRUE);
    const int enabledDots = mark.CountOtherThan(CRect(0, 0, 16, 16), kBack);
    // A lower limit instead of an exact count, as only the presence of a real mark matters here,
    // and not its shape.
    EXPECT_GT(enabledDots, 20);
    // Both flags are set, and the disabled colour must win over the highlighted one.
    EXPECT_EQ(look->GetMenuItemTextColor(nullptr, TRUE, TRUE), look->menuTextDisabledColor);
    EXPECT_EQ(look->GetHighlightedMenuItemTextColor(nullptr), look->menuTextHighlightedColor);
}

TEST_F(Office2007Look, PopupMenuBorderIsTheSkinnedFrame)
{
    CLxVisualManager2007* look = Look2007();
    TestSurface surface(40, 30, kBack);
    look->DrawPopupMenuBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 30));
    // The middle of the top edge is stretched from the image's edge, so a pixel at column 20 of
    // the menu matches column 5 of the image.
    EXPECT_EQ(surface.Color(20, 0), StateImageColor(look->popupBarBorderRenderer, 0, 5, 0));
    EXPECT_EQ(surface.Color(20, 15), kBack); // the frame only
}

// A style module without the scroll button images draws the button's glyph alone, not the older looks' button;
// without the menu border image the older look's border is drawn, as the popup keeps its border width.
TEST_F(Office2007Look, WithoutTheirImagesMenuBorderAndScrollButtonStayThisLooks)
{
    CLxVisualManager2007* look = Look2007();
    // Emptying the renderer imitates a style that ships without this image, while the rest of the
    // style stays loaded and CanDraw still holds. The next test gets a new look, so nothing has to
    // be put back.
    look->popupBarBorderRenderer.CleanUp();
    TestSurface border(40, 30, kBack);
    TestSurface parent(40, 30, kBack);
    look->DrawPopupMenuBorder(&border.Dc(), nullptr, CRect(0, 0, 40, 30));
    look->CLxVisualManager2003::DrawPopupMenuBorder(&parent.Dc(), nullptr, CRect(0, 0, 40, 30));
    EXPECT_EQ(border.CountDifferences(parent), 0);
    // Guards against two empty pictures being equal: the older look must really have drawn a
    // border.
    EXPECT_GT(border.CountOtherThan(CRect(0, 0, 40, 30), kBack), 0);

    look->menuScrollButtonRenderers[0].CleanUp();
    look->menuScrollButtonRenderers[1].CleanUp();
    for (BOOL down : {FALSE, TRUE}) {
        TestSurface button(30, 16, kBack);
        look->DrawMenuScrollButton(&button.Dc(), CRect(0, 0, 30, 16), down, TRUE, FALSE, FALSE);
        // The button is 30 wide. A fill or a frame would touch the outer 8 columns on either side,
        // so they must stay empty, and the arrow must appear in the 14 between them.
        EXPECT_EQ(button.CountOtherThan(CRect(0, 0, 8, 16), kBack), 0) << down << ": no fill or frame";
        EXPECT_EQ(button.CountOtherThan(CRect(22, 0, 30, 16), kBack), 0) << down;
        EXPECT_GT(button.CountOtherThan(CRect(8, 0, 22, 16), kBack), 0) << down << ": the arrow glyph";
    }
}

// ---- Tab windows ----

TEST_F(Office2007Look, TabImagesByStateAndStyleType)
{
    // The newer styles count normal 0, hot 1, active 3 and active hot 4. In aqua each number is
    // one lower, so the hot tab is 0, the active one 2 and the active hot one 3, and the normal
    // tab at -1 is not filled at all.
    struct Case {
        int style;
        BOOL active;
        BOOL hot;
        int image; // -1: not filled
    } cases[] = {{CLxVisualManager2007::StyleBlue, TRUE, FALSE, 3}, {CLxVisualManager2007::StyleBlue, FALSE, FALSE, 0},
                 {CLxVisualManager2007::StyleBlue, TRUE, TRUE, 4},  {CLxVisualManager2007::StyleBlue, FALSE, TRUE, 1},
                 {CLxVisualManager2007::StyleAqua, TRUE, FALSE, 2}, {CLxVisualManager2007::StyleAqua, FALSE, FALSE, -1},
                 {CLxVisualManager2007::StyleAqua, TRUE, TRUE, 3},  {CLxVisualManager2007::StyleAqua, FALSE, TRUE, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(c.style));
        CLxVisualManager2007* look = Look2007();
        Tabs2007Wnd wnd;
        wnd.look.location = kTabLocationTop;
        // The tab drawn is number 0, so it is hot when this is 0. Otherwise the other tab is hot,
        // and the one drawn must not react to it.
        wnd.look.hotTab = c.hot ? 0 : 1;
        TestSurface surface(40, 20, kBack);
        look->FillTab(&surface.Dc(), CRect(0, 0, 40, 20), nullptr, 0, c.active, As<CLxBaseTabWnd>(wnd));
        const COLORREF expected = c.image < 0 ? kBack : StateCentre(look->tab3dRenderers[0], c.image);
        EXPECT_EQ(surface.Color(20, 10), expected) << c.style << " " << c.active << " " << c.hot;
    }
}

// A tab's dot marker: the ellipse's image centred in the square, the rectangle's stretched over it; the state
// image is the highlighted one for the hot tab, else the active one for the active tab, else the normal one.
TEST_F(Office2007Look, TabDotMarkersTakeTheDotImageOfTheTabState)
{
    CLxVisualManager2007* look = Look2007();
    struct Case {
        int mode;
        BOOL active, hot;
        int image;
    } cases[] = {{0, FALSE, FALSE, 0}, {0, FALSE, TRUE, 1}, {0, TRUE, FALSE, 2}, {0, TRUE, TRUE, 1},
                 {1, FALSE, FALSE, 0}, {1, FALSE, TRUE, 1}, {1, TRUE, FALSE, 2}, {1, TRUE, TRUE, 1}};
    const CRect square(0, 0, 16, 16);
    for (const Case& c : cases) {
        Tabs2007Wnd wnd;
        TestSurface surface(16, 16, kBack);
        // A fresh copy for each call, because the method receives the rectangle by pointer and
        // could change it.
        CRect rect = square;
        look->DrawTabHighlight(&surface.Dc(), As<CLxTabWnd>(wnd), c.mode, &rect, 0, c.active, c.hot);
        // Mode 0 is the ellipse and mode 1 the rectangle. The hot state is looked at first, which
        // is why an active hot tab takes image 1 and not 2.
        CLxControlRenderer& dot = c.mode == 0 ? look->tabDotEllipseRenderer : look->tabDotRectangleRenderer;
        ASSERT_GE(dot.GetStateCount(), 3);
        const CSize size = dot.GetParams().imageRect.Size();
        if (c.mode == 0) {
            // Centred at its own size: the image's centre pixel at the square's centre, nothing in the corner.
            const CPoint at((16 - size.cx) / 2, (16 - size.cy) / 2);
            // An image 9 pixels wide, for example, starts at (16 - 9) / 2 = 3 and has its centre
            // at 3 + 4 = 7. The same integer halves are used for the image and the surface, so an
            // odd size does not shift the comparison.
            EXPECT_EQ(surface.Color(at.x + size.cx / 2, at.y + size.cy / 2),
                      StateImageColor(dot, c.image, size.cx / 2, size.cy / 2))
                << c.mode << " " << c.active << " " << c.hot;
            EXPECT_EQ(surface.Color(0, 0), kBack);
        } else {
            EXPECT_TRUE(NearRgb(surface.Color(8, 8), DrawnStateColor(dot, c.image, square, 8, 8)))
                << c.mode << " " << c.active << " " << c.hot;
        }
    }
    // The three states are told apart.
    EXPECT_NE(StateImageColor(look->tabDotEllipseRenderer, 0, 4, 4),
              StateImageColor(look->tabDotEllipseRenderer, 1, 4, 4));
    EXPECT_NE(StateImageColor(look->tabDotEllipseRenderer, 1, 4, 4),
              StateImageColor(look->tabDotEllipseRenderer, 2, 4, 4));
    // Any other marker kind draws nothing.
    Tabs2007Wnd wnd;
    TestSurface none(16, 16, kBack);
    CRect rect = square;
    look->DrawTabHighlight(&none.Dc(), As<CLxTabWnd>(wnd), 2, &rect, 0, TRUE, TRUE);
    EXPECT_EQ(none.CountOtherThan(square, kBack), 0);
}

// A tab with its own colour, or a tab window in a dialog without the look's style, keeps the base marker.
TEST_F(Office2007Look, TabDotMarkerOfAColouredTabIsTheBaseOne)
{
    CLxVisualManager2007* look = Look2007();
    for (int variant = 0; variant < 2; ++variant) {
        // The two variants are separate reasons for the base marker. Each is tried alone on a
        // fresh window, so neither can hide a failure of the other.
        Tabs2007Wnd wnd;
        if (variant == 0)
            wnd.tabs[0].bkColor = RGB(0, 200, 0);
        else
            wnd.look.dialogColors = TRUE;
        TestSurface drawn(16, 16, kBack), base(16, 16, kBack);
        CRect rect(0, 0, 16, 16);
        look->DrawTabHighlight(&drawn.Dc(), As<CLxTabWnd>(wnd), 1, &rect, 0, TRUE, FALSE);
        look->CLxVisualManager::DrawTabHighlight(&base.Dc(), As<CLxTabWnd>(wnd), 1, &rect, 0, TRUE, FALSE);
        EXPECT_EQ(drawn.CountDifferences(base), 0) << variant;
        // More than 100 of the 256 pixels must be painted, so the equality above is not that of
        // two empty squares.
        EXPECT_GT(drawn.CountOtherThan(CRect(0, 0, 16, 16), kBack), 100) << variant;
    }
}

TEST_F(Office2007Look, HotTabTakesTheHotImageAndTextColour)
{
    CLxVisualManager2007* look = Look2007();
    Tabs2007Wnd wnd;
    wnd.look.location = kTabLocationTop;
    wnd.look.hotTab = 1;
    // Number 1 is the hot tab in all rows. Tab 0 therefore shows the normal and active images 0
    // and 3, and tab 1 the hot ones, 1 and 4.
    struct Case {
        int tab;
        BOOL active;
        int image;
    } cases[] = {{0, FALSE, 0}, {1, FALSE, 1}, {0, TRUE, 3}, {1, TRUE, 4}};
    for (const Case& c : cases) {
        TestSurface surface(40, 20, kBack);
        look->DrawTab(&surface.Dc(), CRect(0, 0, 40, 20), c.tab, c.active, As<CLxBaseTabWnd>(wnd));
        EXPECT_TRUE(NearRgb(surface.Color(20, 2),
                            DrawnStateColor(look->tab3dRenderers[0], c.image, CRect(0, 0, 40, 20), 20, 2)))
            << c.tab << " " << c.active;
    }
    // Flat tabs: the hot tab shares the active image.
    wnd.look.flatStyle = TRUE;
    TestSurface plain(60, 20, kBack), hot(60, 20, kBack), active(60, 20, kBack);
    look->DrawTab(&plain.Dc(), CRect(0, 0, 60, 20), 0, FALSE, As<CLxBaseTabWnd>(wnd));
    look->DrawTab(&hot.Dc(), CRect(0, 0, 60, 20), 1, FALSE, As<CLxBaseTabWnd>(wnd));
    look->DrawTab(&active.Dc(), CRect(0, 0, 60, 20), 0, TRUE, As<CLxBaseTabWnd>(wnd));
    // The pixel (10, 3) shows the strip's face and no text, as the tabs have no labels. Being
    // equal to the active tab is not enough, so the next check requires a difference from the
    // plain one.
    EXPECT_EQ(hot.Color(10, 3), active.Color(10, 3));
    EXPECT_NE(hot.Color(10, 3), plain.Color(10, 3));
}

// A flat tab at the bottom: its bottom moves down a pixel for the outline, then its top, so the image, both slanted
// edges and the label start a pixel below the outline's top, with the label placed as in a tab on top of the same
// height.
TEST_F(Office2007Look, FlatBottomTabStartsItsEdgesAndLabelAPixelLower)
{
    CLxVisualManager2007* look = Look2007();
    // Three pure colours for the two edges and the label, so that each can be found again in the
    // picture by its exact colour.
    const COLORREF outerColor = RGB(255, 0, 0), innerColor = RGB(0, 0, 255), textColor = RGB(0, 255, 0);
    LOGPEN savedOuter = {}, savedInner = {};
    // The pens belong to the look and are replaced for this test. Their descriptions are saved,
    // since the pens themselves are deleted.
    look->tabFlatBorderOuterPens[0].GetLogPen(&savedOuter);
    look->tabFlatBorderInnerPens[0].GetLogPen(&savedInner);
    // A pen object must be empty before a new pen is created in it, so the old one is deleted
    // first. The same order is used when the pens are restored.
    look->tabFlatBorderOuterPens[0].DeleteObject();
    look->tabFlatBorderInnerPens[0].DeleteObject();
    look->tabFlatBorderOuterPens[0].CreatePen(PS_SOLID, 1, outerColor);
    look->tabFlatBorderInnerPens[0].CreatePen(PS_SOLID, 1, innerColor);
    Tabs2007Wnd wnd;
    wnd.look.flatStyle = TRUE;
    wnd.tabs[0].label = L"Ab";
    wnd.tabs[0].textColor = textColor;
    // The first and last rows that hold label pixels.
    auto labelRows = [&](const TestSurface& surface) {
        int first = -1, last = -1;
        for (int y = 0; y < surface.Height(); ++y) {
            if (surface.CountColor(CRect(0, y, surface.Width(), y + 1), textColor) > 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        return std::make_pair(first, last);
    };
    // One even and one odd height. Centring the label divides by two, so a mistake of one pixel
    // could hide in one of them.
    for (const int h : {20, 21}) {
        SCOPED_TRACE(h);
        const CRect tab(0, 0, 60, h);
        wnd.look.location = kTabLocationBottom;
        TestSurface bottom(80, 40, kBack);
        look->DrawTab(&bottom.Dc(), tab, 0, FALSE, As<CLxBaseTabWnd>(wnd));
        // The edges as drawn at the outline's coordinates inside it: bottom h + 1, top 1.
        TestSurface edges(80, 40, kBack);
        // For a height of 20 the points are (0, 22), (0, 0), (61, 0) and (41, 22). A polygon
        // region leaves out its last row and column, so its bottom is one more than the outline's
        // 21.
        const CPoint outline[4] = {CPoint(0, h + 2), CPoint(0, 0), CPoint(61, 0), CPoint(61 - h, h + 2)};
        CRgn clip;
        clip.CreatePolygonRgn(outline, 4, WINDING);
        edges.Dc().SelectClipRgn(&clip);
        CPen outer(PS_SOLID, 1, outerColor), inner(PS_SOLID, 1, innerColor);
        CPen* old = edges.Dc().SelectObject(&outer);
        // The outer edge runs from (61, 1) to (41, 21) for a height of 20, and the inner one from
        // (59, 2) to (41, 20). LineTo does not set its end point, and the clip region cuts off
        // what lies outside the tab.
        edges.Dc().MoveTo(61, 1);
        edges.Dc().LineTo(61 - h, h + 1);
        edges.Dc().SelectObject(&inner);
        edges.Dc().MoveTo(59, 2);
        edges.Dc().LineTo(61 - h, h);
        // The local pens are taken out of the device context before they go out of scope, since
        // GDI does not delete a selected pen properly.
        edges.Dc().SelectObject(old);
        edges.Dc().SelectClipRgn(nullptr);
        int outerPixels = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                for (const COLORREF pen : {outerColor, innerColor}) {
                    // Compares where each pen colour appears and not the whole pictures, because
                    // the reference has only the edges and neither the tab's image nor its label.
                    EXPECT_EQ(bottom.Color(x, y) == pen, edges.Color(x, y) == pen)
                        << "pen " << std::hex << pen << std::dec << " at " << x << "," << y;
                }
                outerPixels += edges.Color(x, y) == outerColor;
            }
        }
        // If clipping had removed the edge in both pictures they would agree without showing
        // anything, so some pixels of it must remain.
        EXPECT_GT(outerPixels, 5) << "the outer edge shows";
        // The label: one row lower than on a tab of the same height at the top.
        wnd.look.location = kTabLocationTop;
        TestSurface top(80, 40, kBack);
        look->DrawTab(&top.Dc(), tab, 0, FALSE, As<CLxBaseTabWnd>(wnd));
        const auto onTop = labelRows(top), atBottom = labelRows(bottom);
        // Without label pixels both rows would be -1, and the comparisons below would not describe
        // a label.
        ASSERT_GE(onTop.first, 0);
        EXPECT_EQ(atBottom.first, onTop.first + 1);
        EXPECT_EQ(atBottom.second, onTop.second + 1);
    }
    look->tabFlatBorderOuterPens[0].DeleteObject();
    look->tabFlatBorderInnerPens[0].DeleteObject();
    look->tabFlatBorderOuterPens[0].CreatePenIndirect(&savedOuter);
    look->tabFlatBorderInnerPens[0].CreatePenIndirect(&savedInner);
}

TEST_F(Office2007Look, TabTextColoursAndAreaGradient)
{
    CLxVisualManager2007* look = Look2007();
    Tabs2007Wnd wnd;
    EXPECT_EQ(look->GetTabTextColor(As<CLxBaseTabWnd>(wnd), 0, TRUE), look->tabTextActiveColor);
    EXPECT_EQ(look->GetTabTextColor(As<CLxBaseTabWnd>(wnd), 0, FALSE), look->tabTextInactiveColor);
    // A tab's own text colour comes before the look's. The flag for dialog colours set afterwards
    // makes the look give no colour at all, which it reports as (COLORREF)-1.
    wnd.tabs[1].textColor = RGB(9, 8, 7);
    EXPECT_EQ(look->GetTabTextColor(As<CLxBaseTabWnd>(wnd), 1, FALSE), RGB(9, 8, 7));
    wnd.look.dialogColors = TRUE;
    EXPECT_EQ(look->GetTabTextColor(As<CLxBaseTabWnd>(wnd), 0, TRUE), (COLORREF)-1);
    wnd.look.dialogColors = FALSE;

    TestSurface surface(40, 20, kBack);
    wnd.look.location = kTabLocationTop;
    look->DrawTab(&surface.Dc(), CRect(0, 0, 40, 20), 0, TRUE, As<CLxBaseTabWnd>(wnd));
    EXPECT_EQ(surface.Color(20, 10), StateCentre(look->tab3dRenderers[0], 3));
    // A highlighted glyph button: the highlight gradient framed in the menu item border colour.
    TestSurface glyph(16, 16, kBack);
    look->DrawTabGlyphButton(&glyph.Dc(), CRect(0, 0, 16, 16), As<CLxBaseTabWnd>(wnd), 0, TRUE, FALSE, FALSE);
    EXPECT_EQ(glyph.Color(0, 8), look->highlightBorderColor);
    // The gradient is upside down here: near the upper edge the bottom colour is expected, and
    // near the lower edge the top colour.
    EXPECT_TRUE(NearColor(glyph.Color(2, 1), look->highlightGradientBottomColor)) << std::hex << glyph.Color(2, 1);
    EXPECT_TRUE(NearColor(glyph.Color(2, 14), look->highlightGradientTopColor)) << std::hex << glyph.Color(2, 14);
    // The tab area: dark at the tabs' side, light at the other (rows 0 and 63 of 64 gradient bands).
    const COLORREF dark = look->barGradientStartColor, light = look->barGradientEndColor;
    // The two ends must be further apart than the tolerance, otherwise the area checks would
    // accept either direction.
    ASSERT_FALSE(NearColor(dark, light)) << std::hex << dark << " " << light;
    struct AreaCase {
        int location;
        COLORREF top, bottom;
    };
    for (const AreaCase& c : {AreaCase{kTabLocationTop, dark, light}, AreaCase{kTabLocationBottom, light, dark}}) {
        wnd.look.location = c.location;
        TestSurface area(40, 64, kBack);
        // With 64 rows and 64 bands each row has a band of its own, so the first and the last row
        // come closest to the two end colours.
        look->FillTabArea(&area.Dc(), CRect(0, 0, 40, 64), As<CLxBaseTabWnd>(wnd));
        EXPECT_TRUE(NearColor(area.Color(20, 0), c.top)) << std::hex << area.Color(20, 0) << " at " << c.location;
        EXPECT_TRUE(NearColor(area.Color(20, 63), c.bottom)) << std::hex << area.Color(20, 63) << " at " << c.location;
    }
    // Flat tabs: the flat image of the location over the area.
    wnd.look.flatStyle = TRUE;
    // For flat tabs the location chooses the renderer, 0 for the top and 1 for the bottom, and
    // state 0 is drawn over the area.
    for (const int location : {kTabLocationTop, kTabLocationBottom}) {
        wnd.look.location = location;
        TestSurface area(40, 20, kBack);
        look->FillTabArea(&area.Dc(), CRect(0, 0, 40, 20), As<CLxBaseTabWnd>(wnd));
        const COLORREF image = DrawnStateColor(look->tabFlatRenderers[location == kTabLocationTop ? 0 : 1], 0,
                                               CRect(0, 0, 40, 20), 20, 10);
        EXPECT_TRUE(NearRgb(area.Color(20, 10), image)) << std::hex << area.Color(20, 10) << " " << image;
    }
    wnd.look.flatStyle = FALSE;
    wnd.look.location = kTabLocationTop;
    // Shaped styles are the parent look's.
    wnd.look.style4 = TRUE;
    // With a shaped style set, the extra offset is the parent look's, which is 0 here.
    EXPECT_EQ(look->GetTabExtraOffset(As<CLxBaseTabWnd>(wnd)), 0);
}

// A tab window in a dialog keeps the parent look's area and own-colour fill even when the look styles the
// dialog; its 3D tabs are skinned, with the dialog text colour when styled, else the button text colour.
TEST_F(Office2007Look, TabWindowInADialogKeepsTheDialogAreaAndTextColour)
{
    CLxVisualManager2007* look = Look2007();
    // The two global colours are changed to tell the dialog text from the button text. They are
    // restored after the loop, which has no check that could leave the test early.
    const COLORREF oldBar = g_globalUiData.barTextColor, oldBtn = g_globalUiData.btnTextColor;
    g_globalUiData.barTextColor = RGB(110, 0, 0); // the base look's dialog text colour
    g_globalUiData.btnTextColor = RGB(0, 0, 110);
    // Being in a dialog decides the area, and being styled decides only the text. The second and
    // third rows therefore share the parent's area but expect different text colours.
    struct Case {
        BOOL inDialog, styled;
        BOOL parentArea;
        COLORREF text;
    } cases[] = {{FALSE, FALSE, FALSE, look->tab3dTextActiveColor},
                 {TRUE, TRUE, TRUE, RGB(110, 0, 0)},
                 {TRUE, FALSE, TRUE, RGB(0, 0, 110)}};
    for (const Case& c : cases) {
        Tabs2007Wnd wnd;
        wnd.look.location = kTabLocationTop;
        wnd.look.propertySheet = c.inDialog;
        wnd.look.visualManagerMode = c.styled;
        // Set only for a dialog that the look does not style. In the last row it turns the text to
        // the button colour, while the 3D tab keeps its image.
        wnd.look.dialogColors = c.inDialog && !c.styled;
        wnd.tabs[0].label = L"MMMMMM";
        wnd.look.activeTabTextColor = g_globalUiData.windowTextColor; // no colour of its own
        wnd.look.flatStyle = TRUE;                                    // a flat strip shows the look's own area image
        const CRect area(0, 0, 100, 24);
        TestSurface drawn(100, 24, kBack), parent(100, 24, kBack);
        look->FillTabArea(&drawn.Dc(), area, As<CLxBaseTabWnd>(wnd));
        look->CLxVisualManager2003::FillTabArea(&parent.Dc(), area, As<CLxBaseTabWnd>(wnd));
        // The result of the comparison has to equal the flag, so this also requires that a tab
        // window outside a dialog looks different from the parent's.
        EXPECT_EQ(drawn.CountDifferences(parent) == 0, c.parentArea) << c.inDialog << c.styled;
        TestSurface own(100, 24, kBack), parentOwn(100, 24, kBack);
        const BOOL filled = look->FillTabOwnColor(&own.Dc(), area, As<CLxBaseTabWnd>(wnd));
        const BOOL parentFilled =
            look->CLxVisualManager2003::FillTabOwnColor(&parentOwn.Dc(), area, As<CLxBaseTabWnd>(wnd));
        // In a dialog both the answer and the pixels must match the parent look, as a caller may
        // rely on the answer to know whether the area was filled.
        if (c.parentArea) {
            EXPECT_EQ(filled, parentFilled) << c.inDialog << c.styled;
            EXPECT_EQ(own.CountDifferences(parentOwn), 0) << c.inDialog << c.styled;
        } else {
            EXPECT_TRUE(filled);
        }
        // From here the tab itself is tested with 3D tabs, which the look skins in all three rows.
        // The flat style was needed only for the area above.
        wnd.look.flatStyle = FALSE;
        TestSurface tab(100, 24, kBack);
        look->DrawTab(&tab.Dc(), area, 0, TRUE, As<CLxBaseTabWnd>(wnd));
        EXPECT_TRUE(NearRgb(tab.Color(50, 2), DrawnStateColor(look->tab3dRenderers[0], 3, area, 50, 2)))
            << c.inDialog << c.styled;
        // Counts pixels of the exact text colour. Smoothed letter edges have mixed colours and do
        // not count, so a small minimum is used with a label of wide letters.
        EXPECT_GT(tab.CountColor(area, c.text), 5) << c.inDialog << c.styled;
    }
    g_globalUiData.barTextColor = oldBar;
    g_globalUiData.btnTextColor = oldBtn;
}

// ---- Run-time switching and pictures ----

// Choosing a style reloads the look and repaints nothing; applying the look again repaints the open windows in it.
TEST_F(Office2007Look, SwitchingStylesRepaintsOpenWindowsWhenTheLookIsApplied)
{
    LiveLookWindow frame(
        [](CDC* dc) {
            // The look is asked for again at each painting. Applying a look can replace the
            // object, and a pointer kept from outside would then be stale.
            auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
            TestToolbarButton button;
            look->FillButtonBackground(dc, As<CLxToolbarButton>(button), CRect(0, 0, 30, 30), ButtonsIsHighlighted);
        },
        CPoint(15, 15));
    ASSERT_TRUE(frame.Open(L"office2007"));
    frame.UpdateWindow();
    const COLORREF blue = frame.painted;
    // A value that no painting can leave behind, so a new painting is recognised even if it
    // produced the same colour as before.
    frame.painted = (COLORREF)-1;
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleAqua));
    // UpdateWindow paints only when some part of the window is invalid. That the value stays shows
    // that SetStyle itself has invalidated nothing.
    frame.UpdateWindow();
    EXPECT_EQ(frame.painted, (COLORREF)-1);
    // Choosing the same class again is what marks the open windows for painting. The aqua style
    // must survive this, and the colour then comes from the aqua image of a hot button.
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    frame.UpdateWindow();
    ASSERT_EQ(CLxVisualManager2007::GetStyle(), CLxVisualManager2007::StyleAqua);
    EXPECT_EQ(frame.painted, StateCentre(Look2007()->toolbarButtonRenderer, 1));
    EXPECT_NE(frame.painted, blue);
}

TEST_F(Office2007Look, FramePicturesOfEachStyle)
{
    // In the order of the style numbers, so the index of the loop names the picture.
    static const char* names[4] = {"blue", "black", "aqua", "silver"};
    for (int style = 0; style < 4; style++) {
        ASSERT_TRUE(CLxVisualManager2007::SetStyle(style));
        CLxVisualManager2007* look = Look2007();
        TestSurface surface(320, 200, RGB(255, 255, 255));
        CDC& dc = surface.Dc();
        const int caption = 30;
        // The button in this call has no glyph and serves only to end the title at column 240. The
        // three real buttons are drawn over the finished caption afterwards.
        look->DrawFrameCaption(&dc, CRect(0, 0, 320, caption), WS_OVERLAPPEDWINDOW, 0, L"Mailbox converter", L"",
                               nullptr, FALSE, TRUE, TRUE, {{CRect(240, 6, 265, 26)}});
        const UINT commands[3] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
        // Three buttons of 25 pixels, starting at 240, 265 and 290. The last one, for closing, is
        // given state 2 so that the picture shows a button with its back.
        for (int i = 0; i < 3; i++)
            look->DrawCaptionSystemButton(&dc, CRect(240 + i * 25, 6, 265 + i * 25, 26), commands[i], i == 2 ? 2 : 0,
                                          FALSE, TRUE, FALSE, TRUE);
        // The frame starts below the caption, and the bars drawn next are inset by 4 pixels so
        // that its sides stay visible.
        look->mainBorderRenderer.DrawFrame(&dc, CRect(0, caption, 320, 200), 0);
        TestBar menuBar;
        menuBar.look.barClass = LxBarClassMenuBar;
        menuBar.look.alignment = 0x2000;
        look->FillBarBackground(&dc, As<CLxBaseControlBar>(menuBar), CRect(4, caption, 316, caption + 22),
                                CRect(4, caption, 316, caption + 22));
        TestToolbarButton hot;
        look->FillButtonBackground(&dc, As<CLxToolbarButton>(hot), CRect(8, caption, 48, caption + 22),
                                   ButtonsIsHighlighted);
        TestBar toolbar;
        look->FillBarBackground(&dc, As<CLxBaseControlBar>(toolbar), CRect(4, caption + 22, 316, caption + 48),
                                CRect(4, caption + 22, 316, caption + 48));
        look->DrawBarGripper(&dc, CRect(4, caption + 24, 10, caption + 46), TRUE, As<CLxBaseControlBar>(toolbar));
        TestToolbarButton checked;
        checked.look.style = kTbbsChecked;
        look->FillButtonBackground(&dc, As<CLxToolbarButton>(hot), CRect(14, caption + 24, 36, caption + 46),
                                   ButtonsIsHighlighted);
        look->FillButtonBackground(&dc, As<CLxToolbarButton>(checked), CRect(38, caption + 24, 60, caption + 46),
                                   ButtonsIsPressed);
        Tabs2007Wnd tabWnd;
        tabWnd.look.location = kTabLocationTop;
        look->FillTabArea(&dc, CRect(4, caption + 48, 316, caption + 68), As<CLxBaseTabWnd>(tabWnd));
        look->DrawTab(&dc, CRect(8, caption + 48, 70, caption + 68), 0, TRUE, As<CLxBaseTabWnd>(tabWnd));
        look->DrawTab(&dc, CRect(70, caption + 48, 132, caption + 68), 1, FALSE, As<CLxBaseTabWnd>(tabWnd));
        TestBar status;
        status.look.barClass = LxBarClassStatusBar;
        look->FillBarBackground(&dc, As<CLxBaseControlBar>(status), CRect(4, 174, 316, 196), CRect(4, 174, 316, 196));
        look->DrawStatusBarPaneBorder(&dc, nullptr, CRect(4, 174, 200, 196), 0, 0);
        look->DrawStatusBarSizeGrip(&dc, nullptr, CRect(300, 182, 314, 196));
        // The picture is stored for looking at. The checks that follow sample just a few points
        // that no text, button or tab covers.
        EXPECT_TRUE(surface.SavePng(std::string("office2007_frame_") + names[style]));
        // The caption and the status bar show the style's own images.
        if (look->GetStyleType() > 19)
            EXPECT_TRUE(NearRgb(surface.Color(200, 20),
                                DrawnStateColor(look->captionAppBorderRenderer, 0, CRect(0, 0, 320, caption), 200, 20)))
                << names[style];
        else // the aqua caption is a split gradient of its caption colours inside the image's frame
            EXPECT_TRUE(NearColor(surface.Color(200, 15), look->captionActiveStartColor, 24)) << names[style];
        // A status bar without a parent frame counts as inactive.
        EXPECT_TRUE(NearRgb(surface.Color(250, 185),
                            DrawnStateColor(look->statusBarBackRenderer, 1, CRect(4, 174, 316, 196), 250, 185)))
            << names[style];
    }
}

TEST_F(Office2007Look, HotTabScrollButtonShowsTheStripBehindItUnderTheToolbarButtonImage)
{
    CLxVisualManager2007* look = Look2007();
    // Real windows are needed, since the position of the button in the strip is worked out from
    // the handles. Destroying the strip at the end also destroys the button, which is its child.
    HWND strip = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr, nullptr, nullptr);
    HWND buttonWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 150, 4, 20, 20, strip, nullptr, nullptr, nullptr);
    ASSERT_NE(buttonWnd, nullptr);
    Tabs2007Wnd wnd;
    wnd.look.hwnd = strip;
    wnd.look.location = kTabLocationTop;
    // The tabs end at row 24 although the strip is 60 high. The area behind the button must be
    // shaded for these 24 rows, as a gradient over the full height would have other colours.
    wnd.look.tabsRect = CRect(0, 0, 200, 24);
    TabButton2007 button;
    button.look.tabWnd = As<CLxBaseTabWnd>(wnd);
    button.look.hwnd = buttonWnd;
    button.look.highlighted = TRUE;
    const CRect rect(0, 0, 20, 20);
    for (BOOL pushed : {FALSE, TRUE}) {
        button.look.pushed = pushed;
        TestSurface surface(20, 20, kBack);
        look->FillTabScrollButton(&surface.Dc(), rect, As<CLxTabButton>(button), nullptr);
        // The tab area down to the tabs' bottom, seen from the button at (150, 4), then the hot or pressed image.
        TestSurface expected(20, 20, kBack);
        // The strip's area of 0 to 200 by 0 to 24 is moved by the button's position, which gives
        // -150, -4, 50, 20. The gradient thus continues behind the button without a step.
        look->FillTabArea(&expected.Dc(), CRect(-150, -4, 50, 20), As<CLxBaseTabWnd>(wnd));
        look->toolbarButtonRenderer.Draw(&expected.Dc(), rect, pushed ? 2 : 1, 255);
        EXPECT_EQ(surface.CountDifferences(expected), 0) << pushed;
        TestSurface parent(20, 20, kBack);
        look->CLxVisualManager2003::FillTabScrollButton(&parent.Dc(), rect, As<CLxTabButton>(button), nullptr);
        // The parent look draws something else here, so the equality above is a result of this
        // look's own drawing.
        EXPECT_GT(surface.CountDifferences(parent), 0) << pushed;
    }
    // A button that is not hot is the parent look's.
    button.look.highlighted = FALSE;
    // The button is still marked as pushed from the last round. Without the highlight this makes
    // no difference, and the whole drawing is left to the parent look.
    TestSurface cold(20, 20, kBack);
    TestSurface parent(20, 20, kBack);
    look->FillTabScrollButton(&cold.Dc(), rect, As<CLxTabButton>(button), nullptr);
    look->CLxVisualManager2003::FillTabScrollButton(&parent.Dc(), rect, As<CLxTabButton>(button), nullptr);
    EXPECT_EQ(cold.CountDifferences(parent), 0);
    ::DestroyWindow(strip);
}
