// Office 2010 look: its colour styles and style documents, the fallback to the Office 2007 and 2003 looks, and
// the drawing it does in its own way.
#include "Look2010Fixture.h"
#include "RenderSurface.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/VisualManager2010.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The Office 2010 look as the current one in a chosen style, in the test palette; the base look afterwards.
class Office2010Look : public Office2010LookTest {
protected:
    // Reads a document text as the loader does; the result is the look's loaded flag.
    BOOL LoadText(const CString& text) { return LoadStyleDocumentText(Look2010(), 30, text); }
};

// ---- Colour styles and style documents ----

TEST(Office2010Style, ResourceNamesByStyle)
{
    // The first three names put the colour in front; style 3 has the bare name. Style 3 is also
    // the one later tests use for a style that has a name but no document.
    struct Case {
        int style;
        const wchar_t* name;
    } cases[] = {{0, L"BLUE_IDX_ZIV_OFFICE2010_STYLE"},
                 {1, L"SILVER_IDX_ZIV_OFFICE2010_STYLE"},
                 {2, L"BLACK_IDX_ZIV_OFFICE2010_STYLE"},
                 {3, L"IDX_ZIV_OFFICE2010_STYLE"}};
    // Both sides are compared as CString, so the text decides and not the address of the literal.
    // The style number is streamed in to tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(CLxVisualManager2010::GetStyleResourceName(c.style), CString(c.name)) << c.style;
}

// This is a plain TEST without a fixture, so it has to put the static look state into a known
// condition itself and leave it clean.
TEST(Office2010Style, ChosenWhileAnotherLookIsCurrentIsOnlyRemembered)
{
    // With no current manager there is no 2010 look that SetStyle could load a document into, so
    // all it can do is keep the number.
    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_TRUE(CLxVisualManager2010::SetStyle(2));
    EXPECT_EQ(CLxVisualManager2010::GetStyle(), 2);
    // The resource module belongs to the 2007 look's statics. That it is still null shows that
    // SetStyle(2) did not go on to load anything.
    EXPECT_EQ(CLxVisualManager2007::GetResourceModule(), nullptr);
    // The chosen style is static and would outlive this test. CleanStyle takes the 2010 choice
    // from 2 back to 1, not to 0, while the 2007 look's own style stands at 0.
    CLxVisualManager2010::CleanStyle();
    EXPECT_EQ(CLxVisualManager2010::GetStyle(), 1);
    EXPECT_EQ(CLxVisualManager2007::GetStyle(), 0);
}

// The Office 2007 look current, its blue style loaded.
using Office2007Current = Office2007LookTest;

// The 2010 look shares its resource module with the 2007 look, so setting it through one class
// could upset the other. The test holds a loaded 2007 look and checks that its renderers survive
// the change.
TEST_F(Office2007Current, ModuleGivenToThe2010LookLeavesThe2007LookLoaded)
{
    // Kept so that the shared module can be given back at the end. It must be non-null, or putting
    // it back would prove nothing.
    const HINSTANCE module = CLxVisualManager2007::GetResourceModule();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(look->ribbonPushButtonRenderer.IsValid());
    // A module without the 2007 documents: only a current 2010 look would reload from it.
    CLxVisualManager2010::SetResourceModule(::GetModuleHandleW(L"kernel32.dll"));
    // Had the 2007 look reloaded from kernel32.dll, it would have found no documents there, and
    // the loaded flag and the renderer would show it.
    EXPECT_TRUE(look->IsStyleLoaded());
    EXPECT_TRUE(look->ribbonPushButtonRenderer.IsValid());
    // Puts the real module back through the 2007 class. The renderer has to be valid after this
    // call too, whether or not the call loads the style again.
    CLxVisualManager2007::SetResourceModule(module);
    EXPECT_TRUE(look->ribbonPushButtonRenderer.IsValid());
}

// Walks the three shipped styles in one run, so each pass also tests the change from the style
// before it. The order matters: the check after the loop relies on black being the last one
// loaded.
TEST_F(Office2010Look, EachShippedStyleLoadsWithItsPrefixImagesAndColours)
{
    struct Case {
        int style;
        const wchar_t* prefix;
        BOOL dark;
    } cases[] = {{CLxVisualManager2010::Style2010Blue, L"2010_1_", FALSE},
                 {CLxVisualManager2010::Style2010Silver, L"2010_2_", FALSE},
                 {CLxVisualManager2010::Style2010Black, L"2010_3_", TRUE}};
    for (const Case& c : cases) {
        // An ASSERT, because every check below reads members that mean nothing if the style did
        // not load.
        ASSERT_TRUE(CLxVisualManager2010::SetStyle(c.style)) << c.style;
        CLxVisualManager2010* look = Look2010();
        EXPECT_EQ(CLxVisualManager2010::GetStyle(), c.style);
        EXPECT_TRUE(look->IsStyleLoaded()) << c.style;
        EXPECT_TRUE(look->IsLook2010());
        EXPECT_EQ(look->GetStyleType(), 30);
        EXPECT_EQ(look->IsDarkStyle(), c.dark) << c.style;
        // The prefix lives in the 2007 class as a static, so it has to follow each change. Blue,
        // for example, gives 2010_1_.
        EXPECT_EQ(CLxVisualManager2007::imageResourcePrefix, CString(c.prefix));
        // The 2007 sections and this look's own images both came in.
        EXPECT_TRUE(look->captionAppBorderRenderer.IsValid()) << c.style;
        EXPECT_TRUE(look->panelBack.IsValid()) << c.style;
        EXPECT_TRUE(look->buttonsGroupSeparator.IsValid()) << c.style;
        EXPECT_TRUE(look->backstageButton.IsValid()) << c.style;
        // The strip is 32 pixels wide and one high. The separator tests below build on this width
        // when they look up a column with x % 32.
        EXPECT_EQ(look->backstageSeparatorHorz.GetImageSize(), CSize(32, 1)) << c.style;
        EXPECT_EQ(look->minimizeButtonIcons.GetCount(), 2) << c.style;
        EXPECT_EQ(look->backstageTextActive, RGB(255, 255, 255));
        // Without TextHighlighted the backstage's highlighted text is its normal text.
        EXPECT_EQ(look->backstageTextHighlighted, look->backstageTextNormal);
        EXPECT_EQ(look->popupMenuBorderSize, 1);
    }
    // Choosing the current style again reloads nothing.
    CLxVisualManager2010* look = Look2010();
    // Emptying one renderer by hand makes a reload visible: if SetStyle read the document again
    // for the style already current, panelBack would be valid afterwards.
    look->panelBack.CleanUp();
    EXPECT_TRUE(CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Black));
    EXPECT_FALSE(look->panelBack.IsValid());
}

// A refused style must leave no trace. SetStyle(3) returns FALSE, the number stays at the blue
// style the fixture starts with, and the loaded flag stays set.
TEST_F(Office2010Look, StyleWithoutADocumentIsRefusedAndTheCurrentOneKept)
{
    EXPECT_FALSE(CLxVisualManager2010::SetStyle(3));
    EXPECT_EQ(CLxVisualManager2010::GetStyle(), CLxVisualManager2010::Style2010Blue);
    EXPECT_TRUE(Look2010()->IsStyleLoaded());
}

TEST_F(Office2010Look, ChangingTheStyleLeavesOpenWindowsToTheirNextPaint)
{
    // The window paints through whichever look is current at that moment and records the colour at
    // (30, 20) in painted. This is how the test learns both that a paint happened and in which
    // style.
    LiveLookWindow window(
        [](CDC* dc) { CLxVisualManager::GetInstance()->FillRibbonBackground(dc, CRect(0, 0, 60, 40)); },
        CPoint(30, 20));
    ASSERT_TRUE(window.Open(L"office2010"));
    window.UpdateWindow();
    const COLORREF blue = window.painted;
    ASSERT_NE(blue, (COLORREF)-1);
    // No RGB colour equals -1, so any paint from here on would replace the marker.
    window.painted = (COLORREF)-1;
    ASSERT_TRUE(CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Black));
    EXPECT_EQ(window.painted, (COLORREF)-1) << "the style change repainted the window";
    // Not painting at once is not enough: the style change must not leave an update region behind
    // either, or the window would repaint at the next message. GetUpdateRect returns zero when the
    // region is empty.
    EXPECT_FALSE(::GetUpdateRect(window.GetSafeHwnd(), nullptr, FALSE));
    // Its next paint is in the new style.
    window.Invalidate();
    // Invalidate only marks the client area; UpdateWindow then sends WM_PAINT directly, so painted
    // is set before the next line without a message loop.
    window.UpdateWindow();
    EXPECT_NE(window.painted, blue);
    EXPECT_NE(window.painted, (COLORREF)-1);
}

TEST_F(Office2010Look, VersionTypeAndBackstageDefaults)
{
    // The three places take the version number, further tags for VERSION and the contents of
    // RIBBON, in that order. The tool bar's two text colours differ from each other, so a value
    // that falls back to them shows which of the two it came from.
    const CString head = L"<STYLE><VERSION><NUMBER>%d</NUMBER>%s</VERSION><BARS><TOOLBAR><TextNormal>1, 2, 3"
                         L"</TextNormal><TextHighlighted>4, 5, 6</TextHighlighted></TOOLBAR></BARS><RIBBON>%s</RIBBON>"
                         L"</STYLE>";
    CString text;
    // The version number alone decides here: the same template with 2010 in it loads in the loop
    // below.
    text.Format(head, 2007, L"", L"<PANEL/>");
    EXPECT_FALSE(LoadText(text)) << "a 2007 document";
    struct Case {
        // A type of 3 comes out as 30, a missing type also gives 30, and 25 is kept as it is.
        const wchar_t* type;
        int expected;
    } types[] = {{L"<TYPE>3</TYPE>", 30}, {L"", 30}, {L"<TYPE>25</TYPE>", 25}};
    for (const Case& c : types) {
        // The 7, 7, 7 under BUTTONS is a decoy. If this look read the ribbon buttons' colours, the
        // checks after the loop would find it in place of the tool bar's 1, 2, 3.
        text.Format(head, 2010, c.type, L"<PANEL><BUTTONS><TextNormal>7, 7, 7</TextNormal></BUTTONS></PANEL>");
        EXPECT_TRUE(LoadText(text)) << c.expected;
        EXPECT_EQ(Look2010()->GetStyleType(), c.expected);
    }
    CLxVisualManager2010* look = Look2010();
    // No BACKSTAGE: the tool bar's text colours.
    EXPECT_EQ(look->backstageTextNormal, RGB(1, 2, 3));
    EXPECT_EQ(look->backstageTextHighlighted, RGB(4, 5, 6));
    EXPECT_EQ(look->backstageTextActive, RGB(4, 5, 6));
    EXPECT_EQ(look->ribbonPanelCaptionTextNormalColor, RGB(1, 2, 3));
    // The ribbon buttons' text colours are not read: they keep the tool bar's.
    EXPECT_EQ(look->ribbonButtonTextNormalColor, RGB(1, 2, 3));
    EXPECT_EQ(look->ribbonButtonTextHighlightedColor, RGB(4, 5, 6));
    // BACKSTAGE with TextNormal alone separates the two kinds of fallback: the highlighted text
    // follows the backstage's own normal text, 9, 9, 9, while the active text still takes the tool
    // bar's highlighted 4, 5, 6.
    text.Format(head, 2010, L"", L"<BACKSTAGE><TextNormal>9, 9, 9</TextNormal></BACKSTAGE>");
    ASSERT_TRUE(LoadText(text));
    EXPECT_EQ(look->backstageTextNormal, RGB(9, 9, 9));
    EXPECT_EQ(look->backstageTextHighlighted, RGB(9, 9, 9));
    EXPECT_EQ(look->backstageTextActive, RGB(4, 5, 6));
}

TEST_F(Office2010Look, PanelBackgroundIsTheFullImageOnly)
{
    // The 2007 look's top and bottom panel parts are not read by this look: they stay empty.
    const CString text = L"<STYLE><VERSION><NUMBER>2010</NUMBER></VERSION><RIBBON><PANEL><BACK><FULL><SIZE>20, 60"
                         L"</SIZE></FULL><TOP><SIZE>20, 40</SIZE></TOP><BOTTOM><SIZE>20, 17</SIZE></BOTTOM></BACK>"
                         L"</PANEL></RIBBON></STYLE>";
    // The document gives TOP and BOTTOM real sizes on purpose. Empty rectangles below then mean
    // that the parts were passed over, not that there was nothing to read.
    ASSERT_TRUE(LoadText(text));
    CLxVisualManager2010* look = Look2010();
    // The SIZE of 20, 60 becomes a rectangle from the origin, 0, 0 to 20, 60. Checking the
    // parameters keeps the test independent of any image behind them.
    EXPECT_EQ(look->panelBack.GetParams().imageRect, CRect(0, 0, 20, 60));
    EXPECT_TRUE(look->ribbonPanelBackTopRenderer.GetParams().imageRect.IsRectEmpty());
    EXPECT_TRUE(look->ribbonPanelBackBottomRenderer.GetParams().imageRect.IsRectEmpty());
}

TEST_F(Office2010Look, ContextColoursGetImagesNamedByTheirPrefix)
{
    // The shipped styles carry no context images: the parameters, read once, serve all seven colours, each
    // under its own colour prefix, and an element the document leaves out stays empty.
    const CString text =
        L"<STYLE><VERSION><NUMBER>2010</NUMBER></VERSION><RIBBON><CATEGORY></CATEGORY><CONTEXT><CATEGORY><SEPARATOR>"
        L"<SIZE>2, 20</SIZE></SEPARATOR></CATEGORY></CONTEXT></RIBBON></STYLE>";
    ASSERT_TRUE(LoadText(text));
    // Taken by reference, so the look's own renderers are examined and not copies. The separator
    // is in the document and reaches every colour; the panel is not in it and must be empty in
    // every colour.
    for (auto& images : Look2010()->contextImages) {
        EXPECT_EQ(images.separator.GetParams().imageRect, CRect(0, 0, 2, 20));
        EXPECT_FALSE(images.panel.IsValid());
    }
    // The first and the last of the seven, to pin the order: index 0 has R in its image name and
    // index 6 has V. Reordering the colours would give a tab another colour's images.
    EXPECT_EQ(Look2010()->contextImages[0].separator.GetParams().resourceName,
              CLxVisualManager2007::MakeImageResourceName(L"RB_CTX_R_CAT_SEPARATOR"));
    EXPECT_EQ(Look2010()->contextImages[6].separator.GetParams().resourceName,
              CLxVisualManager2007::MakeImageResourceName(L"RB_CTX_V_CAT_SEPARATOR"));
}

// ---- Without a style document ----

TEST_F(Office2010Look, WithoutADocumentEveryElementIsThe2003Look)
{
    // Style 3 has no document, so the look is current but not loaded. Everything below therefore
    // runs on the fallback path.
    MakeCurrent(3);
    CLxVisualManager2010* look = Look2010();
    ASSERT_FALSE(look->IsStyleLoaded());
    EXPECT_EQ(look->popupMenuBorderSize, 1);
    RenderSurface drawn(60, 20, kBack);
    RenderSurface parent(60, 20, kBack);
    // The qualified call bypasses virtual dispatch, so the same object draws once as itself and
    // once as its 2003 base with the same state. Both the returned value and the pixels have to
    // agree.
    EXPECT_EQ(look->DrawMenuLabel(drawn.DcPtr(), CRect(0, 0, 60, 20)),
              look->CLxVisualManager2003::DrawMenuLabel(parent.DcPtr(), CRect(0, 0, 60, 20)));
    EXPECT_EQ(drawn.CountDifferences(parent), 0);
    RenderSurface separator(60, 9, kBack);
    RenderSurface separator2003(60, 9, kBack);
    look->DrawGradientSeparator(separator.DcPtr(), CRect(0, 0, 60, 9), TRUE);
    // Without a style the gradient separator has no strip to tile, so it hands over to the
    // standard separator inherited from the 2007 class.
    look->CLxVisualManager2007::DrawStandardSeparator(separator2003.DcPtr(), CRect(0, 0, 60, 9), TRUE);
    EXPECT_EQ(separator.CountDifferences(separator2003), 0);
    // The constants and the panel caption colour hold in every mode.
    EXPECT_EQ(look->GetCaptionBarMargin(), 0);
    EXPECT_EQ(look->GetOutlookBarSplitterHeight(), 6);
    EXPECT_EQ(look->GetRibbonPanelExtraMargin(), 3);
    EXPECT_EQ(look->GetRibbonSpacing(), 3);
    EXPECT_EQ(look->GetRibbonQATLeftMargin(), 13);
    EXPECT_EQ(look->GetRibbonButtonFont(), &g_globalUiData.mediumFont);
    // The device context and the panel are both null, so this call can only answer with a colour
    // and must not draw. Without a style the answer is the global caption text colour; with one it
    // differs, as a later test checks.
    EXPECT_EQ(look->FillRibbonPanelCaption(nullptr, nullptr, CRect()), g_globalUiData.captionTextColor);
}

// ---- Fallback chain: 2010, then 2007, then 2003 ----

TEST_F(Office2010Look, EachLevelDrawsTheElementsItOwns)
{
    CLxVisualManager2010* look = Look2010();
    // Needed before any comparison: if the look could not draw, all levels might fall back to the
    // same picture and the differences expected below would be missing.
    ASSERT_TRUE(look->CanDraw());
    // This look's own: a menu label without the line the older looks draw under it.
    {
        RenderSurface drawn(60, 20, kBack);
        RenderSurface older(60, 20, kBack);
        look->DrawMenuLabel(drawn.DcPtr(), CRect(0, 0, 60, 20));
        look->CLxVisualManager2007::DrawMenuLabel(older.DcPtr(), CRect(0, 0, 60, 20));
        LOGBRUSH brush = {};
        look->menuGroupBackgroundBrush.GetLogBrush(&brush);
        // The whole rectangle has the brush's colour, so there is no room for a line. The
        // comparison after it shows that the 2007 drawing really is different.
        EXPECT_EQ(drawn.CountOtherThan(CRect(0, 0, 60, 20), brush.lbColor), 0);
        EXPECT_NE(drawn.CountDifferences(older), 0);
    }
    // The 2007 look's: a hot tool-bar button from its image.
    {
        // Three levels draw the same button. Being equal to the 2007 picture would say little if
        // the 2003 one looked alike, hence the second comparison.
        TestToolbarButton button;
        RenderSurface drawn(30, 30, kBack);
        RenderSurface look2007(30, 30, kBack);
        RenderSurface look2003(30, 30, kBack);
        look->FillButtonBackground(drawn.DcPtr(), As<CLxToolbarButton>(button), CRect(4, 4, 26, 26),
                                   ButtonsIsHighlighted);
        look->CLxVisualManager2007::FillButtonBackground(look2007.DcPtr(), As<CLxToolbarButton>(button),
                                                         CRect(4, 4, 26, 26), ButtonsIsHighlighted);
        look->CLxVisualManager2003::FillButtonBackground(look2003.DcPtr(), As<CLxToolbarButton>(button),
                                                         CRect(4, 4, 26, 26), ButtonsIsHighlighted);
        EXPECT_EQ(drawn.CountDifferences(look2007), 0);
        EXPECT_NE(drawn.CountDifferences(look2003), 0);
        // The button's rectangle is 22 pixels square and starts at 4, so (15, 15) lies 11 pixels
        // in. The hot state is the second piece of the image, which starts at row 22, hence row 22
        // + 11 = 33.
        EXPECT_EQ(drawn.Color(15, 15), ImageWellPixel(look->toolbarButtonRenderer.GetImages(), 11, 22 + 11));
    }
    // The 2003 look's: a caption bar's background in its framed bar face.
    {
        // The third surface is drawn by the root class. Differing from it shows that the picture
        // comes from the 2003 level and not from further down the chain.
        RenderSurface drawn(40, 20, kBack);
        RenderSurface look2003(40, 20, kBack);
        RenderSurface base(40, 20, kBack);
        look->FillCaptionBarBackground(drawn.DcPtr(), nullptr, CRect(0, 0, 40, 20), (COLORREF)-1, FALSE);
        look->CLxVisualManager2003::FillCaptionBarBackground(look2003.DcPtr(), nullptr, CRect(0, 0, 40, 20),
                                                             (COLORREF)-1, FALSE);
        look->CLxVisualManager::FillCaptionBarBackground(base.DcPtr(), nullptr, CRect(0, 0, 40, 20), (COLORREF)-1,
                                                         FALSE);
        EXPECT_EQ(drawn.CountDifferences(look2003), 0);
        EXPECT_NE(drawn.CountDifferences(base), 0);
    }
}

// ---- This look's drawing ----

TEST_F(Office2010Look, GradientSeparatorTilesTheStripOverTheSeparatorColour)
{
    CLxVisualManager2010* look = Look2010();
    RenderSurface surface(80, 9, kBack);
    look->DrawGradientSeparator(surface.DcPtr(), CRect(0, 0, 80, 9), TRUE);
    // For a height of 9 the strip's row is 0 + 9 / 2 - 1 = 3, so the two checks cover rows 0 to 2
    // and 4 to 8 and leave row 3 out. Across 80 pixels the strip fits twice and is cut in its
    // third copy: x = 79 shows its column 15.
    const COLORREF fill = look->menuSeparatorLightColor;
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 80, 3), fill), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 4, 80, 9), fill), 0);
    // Row 3 (top + height / 2 - 1) holds the strip, repeated every 32 pixels and cut at the end.
    for (int x : {0, 15, 31, 40, 79})
        EXPECT_EQ(surface.Color(x, 3), ImageWellPixel(look->backstageSeparatorHorz, x % 32, 0)) << x;
    // The strip has to change along its length. If it were one flat colour, the tiling checks
    // above would pass for any offset.
    EXPECT_NE(surface.Color(0, 3), surface.Color(15, 3));
    // Vertical: the 2007 look's two lines.
    RenderSurface vertical(9, 40, kBack);
    RenderSurface lines(9, 40, kBack);
    look->DrawGradientSeparator(vertical.DcPtr(), CRect(0, 0, 9, 40), FALSE);
    look->CLxVisualManager2007::DrawStandardSeparator(lines.DcPtr(), CRect(0, 0, 9, 40), FALSE);
    EXPECT_EQ(vertical.CountDifferences(lines), 0);
}

TEST_F(Office2010Look, PopupMenuSeparatorIsTheGradientOne)
{
    // The expected picture comes from DrawGradientSeparator itself, so this test covers the choice
    // of separator, and the one before it covers how that separator looks.
    CLxVisualManager2010* look = Look2010();
    TestBar menu;
    menu.look.barClass = LxBarClassPopupMenuBar;
    menu.look.clientRight = 100;
    RenderSurface drawn(100, 9, kBack);
    RenderSurface expected(100, 9, kBack);
    // The two flags run in opposite senses: FALSE here has to give what DrawGradientSeparator
    // draws for TRUE, a line across the menu.
    look->DrawSeparator(drawn.DcPtr(), As<CLxBaseControlBar>(menu), CRect(0, 0, 100, 9), FALSE);
    look->DrawGradientSeparator(expected.DcPtr(), CRect(0, 0, 100, 9), TRUE);
    EXPECT_EQ(drawn.CountDifferences(expected), 0);
    // A direct look at the strip, so that two surfaces left equally blank could not pass. Column
    // 99 falls in the fourth copy, at 99 % 32 = 3.
    EXPECT_EQ(drawn.Color(99, 3), ImageWellPixel(look->backstageSeparatorHorz, 99 % 32, 0));
    // Colour bars, calculators and calendar bars derive from the popup menu bar: theirs is the gradient one too.
    for (LxBarClass barClass : {LxBarClassColorBar, LxBarClassCalculator, LxBarClassCalendarBar}) {
        // A fresh double for each class, so nothing but barClass differs from a plain bar. Code
        // that tested for the popup menu class alone would miss these three.
        TestBar derived;
        derived.look.barClass = barClass;
        RenderSurface separator(100, 9, kBack);
        look->DrawSeparator(separator.DcPtr(), As<CLxBaseControlBar>(derived), CRect(0, 0, 100, 9), FALSE);
        EXPECT_EQ(separator.CountDifferences(expected), 0) << barClass;
        // Column 40 is column 8 of the second copy of the strip, and row 0 of the same column is
        // plain fill. The pair shows that both layers were drawn.
        EXPECT_EQ(separator.Color(40, 3), ImageWellPixel(look->backstageSeparatorHorz, 40 % 32, 0)) << barClass;
        EXPECT_EQ(separator.Color(40, 0), look->menuSeparatorLightColor) << barClass;
    }
    // A tool bar's separator stays the 2007 look's.
    TestBar toolbar;
    RenderSurface bar(9, 30, kBack);
    RenderSurface bar2007(9, 30, kBack);
    look->DrawSeparator(bar.DcPtr(), As<CLxBaseControlBar>(toolbar), CRect(0, 0, 9, 30), TRUE);
    look->CLxVisualManager2007::DrawSeparator(bar2007.DcPtr(), As<CLxBaseControlBar>(toolbar), CRect(0, 0, 9, 30),
                                              TRUE);
    EXPECT_EQ(bar.CountDifferences(bar2007), 0);
}

TEST_F(Office2010Look, CaptionBarWithItsOwnColourAndOutlookBorder)
{
    // A caption bar with its own backColor is painted from that colour alone: scaled by 80 for the
    // frame, and running from a scale of 150 at the top to the colour itself at the bottom.
    CLxVisualManager2010* look = Look2010();
    TestBar caption;
    caption.look.kind = LxBarCaption;
    caption.look.backColor = RGB(100, 60, 20);
    RenderSurface surface(40, 30, kBack);
    look->FillBarBackground(surface.DcPtr(), As<CLxBaseControlBar>(caption), CRect(0, 0, 40, 30), CRect(0, 0, 40, 30));
    const COLORREF frame = CLxDrawManager::ScaleColor(RGB(100, 60, 20), 80);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 40, 1), frame), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(39, 0, 40, 30), frame), 0);
    // Lighter at the top, the bar's colour at the bottom.
    EXPECT_TRUE(NearRgb(surface.Color(20, 28), RGB(100, 60, 20), 6));
    // Rows 1 and 28 lie just inside the frame of a bar 30 pixels high. They are near the ends of
    // the gradient but not on them, hence the tolerances.
    EXPECT_TRUE(NearRgb(surface.Color(20, 1), CLxDrawManager::ScaleColor(RGB(100, 60, 20), 150), 10));
    // The border is checked at its left and right edges, columns 0 and 19 of 20. The middle keeps
    // the surface's colour, so the method must not fill the inside.
    RenderSurface border(20, 20, kBack);
    look->DrawOutlookWndBorder(border.DcPtr(), CRect(0, 0, 20, 20));
    EXPECT_EQ(border.Color(0, 10), g_globalUiData.barFaceColor);
    EXPECT_EQ(border.Color(19, 10), g_globalUiData.barFaceColor);
    EXPECT_EQ(border.Color(10, 10), kBack);
}

TEST_F(Office2010Look, ShadedLineRunsFromTheApplicationButtonColour)
{
    // The render option carries the application button's colour as an int. With -1 no colour is
    // chosen, and the line starts from the built-in RGB(0, 0, 192).
    CLxVisualManager2010* look = Look2010();
    struct Case {
        int option;
        COLORREF start;
    } cases[] = {{-1, RGB(0, 0, 192)}, {(int)RGB(200, 0, 0), RGB(200, 0, 0)}};
    for (const Case& c : cases) {
        look->SetRenderOption(c.option);
        RenderSurface surface(60, 40, kBack);
        look->DrawShadedLine(surface.DcPtr(), CRect(0, 0, 60, 40));
        // The top row is a solid line in the dark shadow colour and takes no part in the shading,
        // which is why the samples below are taken at row 20.
        EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 60, 1), g_globalUiData.barDarkShadowColor), 0);
        EXPECT_TRUE(NearRgb(surface.Color(1, 20), c.start, 10)) << c.option;
        EXPECT_TRUE(NearRgb(surface.Color(58, 20), look->barBackgroundColor, 10)) << c.option;
    }
    // Clears the chosen colour, since the loop ends with red set on the look.
    look->SetRenderOption(-1);
}

TEST_F(Office2010Look, RecolouredRenderersFollowTheApplicationButtonColour)
{
    CLxVisualManager2010* look = Look2010();
    // Without a chosen colour the original renderer itself comes back, not an equal copy; that is
    // why addresses are compared.
    EXPECT_EQ(&look->GetRecolored(look->backstageButton, look->backstageButtonRecolored), &look->backstageButton);
    // Read before a colour is chosen, as the reference for the unchanged image: there blue
    // outweighs green, so the reversal below must come from recolouring.
    const COLORREF plain = ImageWellPixel(look->backstageButton.GetImages(), 20, 30);
    look->SetRenderOption((int)RGB(0, 160, 0));
    // The result is a reference to the look's own backstageButtonRecolored. It lasts only until
    // the next SetRenderOption with another colour, which empties that renderer, so ask for it
    // again after each change.
    CLxControlRenderer& green = look->GetRecolored(look->backstageButton, look->backstageButtonRecolored);
    ASSERT_EQ(&green, &look->backstageButtonRecolored);
    const COLORREF pressed = ImageWellPixel(green.GetImages(), 20, 30);
    EXPECT_GT(GetGValue(pressed), GetBValue(pressed));
    EXPECT_GT(GetBValue(plain), GetGValue(plain));
    // A new colour empties the copy; it is built again on use.
    look->SetRenderOption((int)RGB(200, 0, 0));
    EXPECT_FALSE(look->backstageButtonRecolored.IsValid());
    const COLORREF red =
        ImageWellPixel(look->GetRecolored(look->backstageButton, look->backstageButtonRecolored).GetImages(), 20, 30);
    EXPECT_GT(GetRValue(red), GetBValue(red));
    look->SetRenderOption(-1);
}

TEST_F(Office2010Look, PanelSeparatorAndCaptionColour)
{
    // The separator's rectangle is two pixels wide, so surface columns 4 and 5 show image columns
    // 0 and 1. Row 15 of 30 is compared with image row 10, and column 2, outside the rectangle,
    // has to stay untouched.
    CLxVisualManager2010* look = Look2010();
    RenderSurface surface(10, 30, kBack);
    look->DrawRibbonPanelSeparator(surface.DcPtr(), nullptr, CRect(4, 0, 6, 30), 0, 0);
    EXPECT_EQ(surface.Color(4, 15), ImageWellPixel(look->buttonsGroupSeparator.GetImages(), 0, 10));
    EXPECT_EQ(surface.Color(5, 15), ImageWellPixel(look->buttonsGroupSeparator.GetImages(), 1, 10));
    EXPECT_EQ(surface.Color(2, 15), kBack);
    EXPECT_NE(look->FillRibbonPanelCaption(nullptr, nullptr, CRect()), g_globalUiData.captionTextColor);
    // The answer is the look's panel caption colour as it stands, not a copy taken when the style was read.
    const COLORREF caption = look->ribbonPanelCaptionTextNormalColor;
    // Written straight into the field, without loading a style. The method has to read it on each
    // call for this value to come back.
    look->ribbonPanelCaptionTextNormalColor = RGB(9, 8, 7);
    EXPECT_EQ(look->FillRibbonPanelCaption(nullptr, nullptr, CRect()), RGB(9, 8, 7));
    // The field belongs to the look and not to this test, so the style's colour goes back in.
    look->ribbonPanelCaptionTextNormalColor = caption;
}

// The message box's button area: the style's brush with a line in the bar shadow colour, whether or not the
// style gave the area a colour.
TEST_F(Office2010Look, MessageBoxButtonAreaLineIsTheBarShadow)
{
    CLxVisualManager2010* look = Look2010();
    // If the two shadow colours were equal in the test palette, the check on the line could not
    // tell which one the method uses.
    ASSERT_NE(g_globalUiData.barShadowColor, g_globalUiData.barDarkShadowColor);
    // The pass with the brush has to come first, because DeleteObject cannot be undone within the
    // loop.
    for (bool withBrush : {true, false}) {
        if (!withBrush)
            look->dialogButtonsAreaBrush.DeleteObject();
        // Starts from a value that is no colour, so the check also shows that the method writes
        // the line colour in both passes.
        COLORREF line = CLR_INVALID;
        // The address of the look's own brush comes back even when the object holds no GDI brush.
        // The look keeps ownership, so the caller must not delete it.
        EXPECT_EQ(look->GetMessageBoxButtonAreaBrush(nullptr, &line), &look->dialogButtonsAreaBrush) << withBrush;
        EXPECT_EQ(line, g_globalUiData.barShadowColor) << withBrush;
    }
}

TEST_F(Office2010Look, CalendarGridAndNavigationPaneColours)
{
    CLxVisualManager2010* look = Look2010();
    DIRU_CALENDAR_THEME_COLORS calendar;
    look->GetCalendarColors(nullptr, calendar);
    EXPECT_EQ(calendar.captionText, look->menuBarTextHighlightedColor);
    // The selected cell takes the group selection's fill, text and border, so both kinds of
    // selection look alike in this style.
    DIRU_GRID_COLOR_DATA grid;
    EXPECT_TRUE(look->GetGridColors(nullptr, grid));
    EXPECT_EQ(grid.selColors.fill, grid.groupSelColors.fill);
    EXPECT_EQ(grid.selColors.text, grid.groupSelColors.text);
    EXPECT_EQ(grid.selColors.border, grid.groupSelColors.border);
    // A page button's border is not drawn; its face loses one pixel at the right while the page-button image
    // is loaded.
    RenderSurface border(30, 20, kBack);
    CRect rect(0, 0, 30, 20);
    look->DrawOutlookPageButtonBorder(border.DcPtr(), rect, TRUE, FALSE);
    EXPECT_EQ(border.CountOtherThan(CRect(0, 0, 30, 20), kBack), 0);
    // The pass without an image comes first. A null bitmap gives an invalid renderer, and the
    // strip in the second pass makes it valid, so one loop covers both sides of the condition.
    for (bool image : {false, true}) {
        OwnedBitmap strip{MakePieceStrip(5, true)};
        DIRU_RENDERER_PARAMS params(L"", CRect(0, 0, 9, 9), CRect(3, 3, 3, 3));
        params.bitmap = image ? strip.handle : nullptr;
        look->outlookPageButtonRenderer.Create(params);
        ASSERT_EQ(look->outlookPageButtonRenderer.IsValid(), image ? TRUE : FALSE);
        COLORREF text = 0;
        RenderSurface face(30, 20, kBack);
        // The method changes the rectangle it is given, so each pass needs a fresh one. With the
        // image loaded the right edge goes from 30 to 29, otherwise it stays at 30.
        CRect faceRect(0, 0, 30, 20);
        look->FillOutlookPageButton(face.DcPtr(), faceRect, FALSE, FALSE, text);
        EXPECT_EQ(faceRect.right, image ? 29 : 30);
    }
}

// Puts together a small window in each style from the look's own drawing calls and saves it as a
// picture for viewing. A few pixels are checked as well, so the test does not depend on somebody
// looking.
TEST_F(Office2010Look, FramePicturesOfEachStyle)
{
    static const char* names[3] = {"blue", "silver", "black"};
    for (int style = 0; style < 3; style++) {
        ASSERT_TRUE(CLxVisualManager2010::SetStyle(style));
        CLxVisualManager2010* look = Look2010();
        TestSurface surface(320, 200, RGB(255, 255, 255));
        CDC& dc = surface.Dc();
        const int caption = 30;
        look->DrawFrameCaption(&dc, CRect(0, 0, 320, caption), WS_OVERLAPPEDWINDOW, 0, L"Mailbox converter", L"",
                               nullptr, FALSE, TRUE, TRUE, {{CRect(240, 6, 265, 26)}});
        // Three buttons, 25 pixels wide and side by side, fill 240 to 315. The state i / 2 * 2
        // uses integer division and gives 0, 0 and 2, so the close button alone is drawn in
        // another state.
        for (int i = 0; i < 3; i++) {
            const UINT command = i == 0 ? SC_MINIMIZE : (i == 1 ? SC_MAXIMIZE : SC_CLOSE);
            look->DrawCaptionSystemButton(&dc, CRect(240 + i * 25, 6, 265 + i * 25, 26), command, i / 2 * 2, FALSE,
                                          TRUE, FALSE, TRUE);
        }
        // The frame goes in before the bars, which start 4 pixels in from the sides and so leave
        // it visible.
        look->mainBorderRenderer.DrawFrame(&dc, CRect(0, caption, 320, 200), 0);
        // Menu bar, tool bar and status bar, top to bottom.
        struct BarRow {
            LxBarClass kind;
            int top;
            int bottom;
        } rows[] = {{LxBarClassMenuBar, caption, caption + 22},
                    {LxBarClassToolBar, caption + 22, caption + 48},
                    {LxBarClassStatusBar, 174, 196}};
        // With a caption of 30 the menu bar covers rows 30 to 52 and the tool bar 52 to 78,
        // without a gap. The hot button at 54 to 76 and the separator beside it are drawn
        // afterwards, because the bar's background would cover them.
        for (const BarRow& row : rows) {
            TestBar bar;
            bar.look.barClass = row.kind;
            bar.look.alignment = 0x2000;
            const CRect rect(4, row.top, 316, row.bottom);
            look->FillBarBackground(&dc, As<CLxBaseControlBar>(bar), rect, rect);
        }
        TestToolbarButton hot;
        look->FillButtonBackground(&dc, As<CLxToolbarButton>(hot), CRect(14, caption + 24, 36, caption + 46),
                                   ButtonsIsHighlighted);
        look->DrawRibbonPanelSeparator(&dc, nullptr, CRect(40, caption + 25, 42, caption + 45), 0, 0);
        // A menu with a label and a gradient separator.
        const CRect menu(160, caption + 52, 300, caption + 120);
        // The border is drawn on the full rectangle and the contents one pixel inside it, so the
        // label and the separator do not paint over it.
        look->DrawPopupMenuBorder(&dc, nullptr, menu);
        look->DrawMenuLabel(&dc, CRect(menu.left + 1, menu.top + 1, menu.right - 1, menu.top + 20));
        look->DrawGradientSeparator(&dc, CRect(menu.left + 1, menu.top + 30, menu.right - 1, menu.top + 39), TRUE);
        look->DrawStatusBarPaneBorder(&dc, nullptr, CRect(4, 174, 200, 196), 0, 0);
        look->DrawStatusBarSizeGrip(&dc, nullptr, CRect(300, 182, 314, 196));
        // Saved before the pixel checks, so the picture is there to look at when one of them
        // fails.
        EXPECT_TRUE(surface.SavePng(std::string("office2010_frame_") + names[style]));
        // The caption shows the style's caption image, the menu its label colour.
        EXPECT_TRUE(NearRgb(surface.Color(200, 20),
                            DrawnStateColor(look->captionAppBorderRenderer, 0, CRect(0, 0, 320, caption), 200, 20)))
            << names[style];
        LOGBRUSH label = {};
        look->menuGroupBackgroundBrush.GetLogBrush(&label);
        // The menu starts at row 82 and its label covers rows 83 to 101, so this samples the
        // label's last row. A line at the foot of the label would show up here.
        EXPECT_EQ(surface.Color(menu.left + 60, menu.top + 19), label.lbColor) << names[style];
    }
}

TEST_F(Office2010Look, RibbonBackgroundRowsAreEvenFromEdgeToEdgeInEveryStyle)
{
    // The band behind the tabs runs under the caption buttons to the bar's right end, as it does at its middle.
    static const char* names[3] = {"blue", "silver", "black"};
    for (int style = 0; style < 3; style++) {
        ASSERT_TRUE(CLxVisualManager2010::SetStyle(style));
        CLxVisualManager2010* look = Look2010();
        ASSERT_TRUE(look->CanDraw()) << names[style];
        // Red stands out from the three styles, so any part left unpainted is easy to see in the
        // saved picture.
        TestSurface surface(920, 136, RGB(255, 0, 0));
        look->FillRibbonBackground(&surface.Dc(), CRect(0, 0, 920, 136));
        EXPECT_TRUE(surface.SavePng(std::string("ribbon_background_") + names[style]));
        for (int y : {30, 40, 48, 100}) {
            // Each row is measured against its own middle pixel. The shading may change from row
            // to row but not along a row, and x = 919 is the last column of the bar.
            const COLORREF middle = surface.Color(460, y);
            for (int x : {0, 20, 45, 870, 890, 919})
                EXPECT_TRUE(NearRgb(surface.Color(x, y), middle, 2)) << names[style] << " at " << x << ", " << y;
        }
    }
}

TEST_F(Office2010Look, BackstageCommandColumnShadesWithoutBandsDownATallColumn)
{
    // Down a column as tall as a window the shading runs from the image's top row to its bottom row, each row at
    // most a small step from the one above it.
    static const struct {
        int style;
        const char* name;
    } styles[] = {{CLxVisualManager2010::Style2010Blue, "blue"},
                  {CLxVisualManager2010::Style2010Silver, "silver"},
                  {CLxVisualManager2010::Style2010Black, "black"}};
    const int width = 120, height = 600;
    for (const auto& s : styles) {
        ASSERT_TRUE(CLxVisualManager2010::SetStyle(s.style)) << s.name;
        CLxVisualManager2010* look = Look2010();
        ASSERT_TRUE(look->CanDraw()) << s.name;
        TestSurface surface(width, height, RGB(255, 0, 0));
        // The same call as for the ribbon's background, with a tall, narrow rectangle. The checks
        // below expect backstagePanelBack here, so the method has to tell the two uses apart.
        look->FillRibbonBackground(&surface.Dc(), CRect(0, 0, width, height));
        EXPECT_TRUE(surface.SavePng(std::string("backstage_column_") + s.name));
        CLxToolBarImages& image = look->backstagePanelBack.GetImages();
        const CSize size = look->backstagePanelBack.GetParams().imageRect.Size();
        // The ends have to match exactly: row 0 shows the image's first row and row 599 its last.
        // A tiled image, or one that stops short, would miss the second check.
        EXPECT_EQ(surface.Color(width / 2, 0), ImageWellPixel(image, size.cx / 2, 0)) << s.name;
        EXPECT_EQ(surface.Color(width / 2, height - 1), ImageWellPixel(image, size.cx / 2, size.cy - 1)) << s.name;
        // Rules out a flat fill, which would pass the limit on steps without any shading at all.
        EXPECT_NE(surface.Color(width / 2, 0), surface.Color(width / 2, height - 1)) << s.name;
        int largest = 0, at = 0;
        for (int y = 1; y < height; y++) {
            const COLORREF above = surface.Color(width / 2, y - 1), here = surface.Color(width / 2, y);
            // The step is the largest change in any one channel. The BYTE values are promoted to
            // int before the subtraction, so a falling channel gives a negative number for abs and
            // does not wrap round.
            const int step =
                std::max({std::abs(GetRValue(here) - GetRValue(above)), std::abs(GetGValue(here) - GetGValue(above)),
                          std::abs(GetBValue(here) - GetBValue(above))});
            // The strict comparison keeps the first row with the largest step, and the failure
            // message then names the place where a band begins.
            if (step > largest) {
                largest = step;
                at = y;
            }
        }
        // Stretching an image with few rows by repeating them would give flat bands with larger
        // jumps between them. A limit of 2 per channel lets through only shading that is blended
        // from row to row.
        EXPECT_LE(largest, 2) << s.name << ": a step of " << largest << " at row " << at;
    }
}
