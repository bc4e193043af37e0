// The colour and undo galleries, the mini toolbar and the combo gallery control, shown in real windows and driven by
// real pointer moves and clicks.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestSupport.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/colors/ColorButton.h"
#include "uilib/colors/ColorDialog.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/ribbon/RibbonColorButton.h"
#include "uilib/ribbon/RibbonComboGallery.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonUndoButton.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManagerXP.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

CPoint ScreenOf(CWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    return client;
}

// A frame that answers the colour galleries' question for document colours.
class DocumentColorsFrame : public RibbonTestFrame {
public:
    std::vector<COLORREF> documentColors;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXTOOLBAR__GETDOCUMENTCOLORS) {
            auto* list = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
            for (COLORREF color : documentColors)
                list->AddTail(color);
            return 0;
        }
        return RibbonTestFrame::WindowProc(message, wParam, lParam);
    }
};

// A shown frame with a ribbon of one category and one panel holding the elements given.
CLxRibbonPanel* ShowFrameWith(RibbonTestFrame* frame, const std::vector<CLxBaseRibbonElement*>& elements)
{
    if (!frame->Create(nullptr, L"Galleries", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 460)) ||
        !frame->ribbon.Create(frame))
        return nullptr;
    frame->DockControlBar(&frame->ribbon);
    CLxRibbonCategory* category = frame->ribbon.AddCategory(L"Home");
    FillStrip(category->GetSmallImages(), 16, 4, SmallImageColor);
    FillStrip(category->GetLargeImages(), 32, 4, LargeImageColor);
    CLxRibbonPanel* panel = category->AddPanel(L"Edit");
    for (CLxBaseRibbonElement* element : elements)
        panel->Add(element);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->RecalcLayout(TRUE);
    PumpRibbon(80);
    return panel;
}

void CloseFrame(CFrameWnd* frame)
{
    if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
        menu->SendMessage(WM_CLOSE);
    frame->DestroyWindow();
    PumpRibbon(20);
}

// Clicks the menu part of a split button by real input; the ribbon popup it opened, or null.
CLxRibbonPanelMenu* OpenMenuPart(CLxRibbonBar& bar, CLxRibbonButton* button)
{
    const CRect part = button->GetMenuRect().IsRectEmpty() ? button->rect : button->GetMenuRect();
    ClickScreenPoint(ScreenOf(bar, part.CenterPoint()));
    PumpRibbon(60);
    return DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
}

// The popup's elements of a class, in order.
template <class T>
std::vector<T*> PopupElements(CLxRibbonPanelMenu* menu)
{
    std::vector<T*> result;
    CLxRibbonPanel* panel = menu->GetPanelMenuBar().GetPanel();
    for (int i = 0; i < panel->GetCount(); ++i) {
        if (auto* element = dynamic_cast<T*>(panel->GetElement(i)))
            result.push_back(element);
    }
    return result;
}

// The popup's panel painted into a surface of its menu bar's client size.
void PaintPopup(CLxRibbonPanelMenu* menu, TestSurface& surface)
{
    CLxRibbonPanel* panel = menu->GetPanelMenuBar().GetPanel();
    surface.Dc().SelectObject(&g_globalUiData.regularFont);
    surface.Dc().SetBkMode(TRANSPARENT);
    panel->Draw(&surface.Dc());
}

// The shade of a theme colour in row 1 to 5 under it: a light colour (white, beige) darkens row by row and a dark
// one (black, navy) lightens, so that every row differs; others go from two lighter tints to two darker shades.
COLORREF Tint(COLORREF base, int step)
{
    const int r = GetRValue(base), g = GetGValue(base), b = GetBValue(base);
    const int lightness = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
    static const int darken[5] = {5, 15, 25, 35, 50};
    static const int lighten[5] = {80, 60, 40, 20, 10};
    static const int middle[5] = {80, 60, 40, -25, -50};
    const int percent = lightness >= 204 ? -darken[step - 1] : lightness <= 64 ? lighten[step - 1] : middle[step - 1];
    auto mix = [percent](int c) { return percent >= 0 ? c + (255 - c) * percent / 100 : c * (100 + percent) / 100; };
    return RGB(mix(r), mix(g), mix(b));
}

const COLORREF kThemeColors[10] = {RGB(0, 0, 0),      RGB(255, 255, 255), RGB(31, 73, 125),  RGB(238, 236, 225),
                                   RGB(79, 129, 189), RGB(192, 80, 77),   RGB(155, 187, 89), RGB(128, 100, 162),
                                   RGB(75, 172, 198), RGB(247, 150, 70)};
const COLORREF kStandardColors[10] = {RGB(192, 0, 0),    RGB(255, 0, 0),   RGB(255, 192, 0), RGB(255, 255, 0),
                                      RGB(146, 208, 80), RGB(0, 176, 80),  RGB(0, 176, 240), RGB(0, 112, 192),
                                      RGB(0, 32, 96),    RGB(112, 48, 160)};

// A colour gallery of ten theme colours, five rows of their tints as joined columns and ten standard colours,
// with the automatic item on top and the other-colours item below.
CLxRibbonColorButton* ThemeColorGallery(UINT command)
{
    auto* gallery = new CLxRibbonColorButton(command, L"Font Color", 0, 0);
    CArray<COLORREF, COLORREF> theme;
    CArray<COLORREF, COLORREF> tints;
    CArray<COLORREF, COLORREF> standard;
    for (int i = 0; i < 10; ++i) {
        theme.Add(kThemeColors[i]);
        standard.Add(kStandardColors[i]);
    }
    for (int step = 1; step <= 5; ++step) {
        for (int i = 0; i < 10; ++i)
            tints.Add(Tint(kThemeColors[i], step));
    }
    gallery->AddColorsGroup(L"Theme Colors", theme, FALSE);
    gallery->AddColorsGroup(L"", tints, TRUE);
    gallery->AddColorsGroup(L"Standard Colors", standard, FALSE);
    gallery->menuColumns = 10;
    gallery->showAutomaticItem = TRUE;
    gallery->automaticItemText = L"Automatic";
    gallery->showOtherItem = TRUE;
    gallery->otherItemText = L"More Colors...";
    return gallery;
}

// Restores the default look when a test switched it.
struct LookScope {
    explicit LookScope(CRuntimeClass* look) { CLxVisualManager::SetDefaultManager(look); }
    ~LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager)); }
};

} // namespace

TEST(RibbonColorGallery, ThemeTintsAndStandardColoursLieInTheirCellsAndDrawTheirColours)
{
    LookScope look(RUNTIME_CLASS(CLxVisualManagerXP));
    auto* frame = new RibbonTestFrame;
    CLxRibbonColorButton* gallery = ThemeColorGallery(kBoldCmd);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {gallery}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, gallery);
    ASSERT_NE(nullptr, menu);
    const std::vector<CLxRibbonPaletteIcon*> cells = PopupElements<CLxRibbonPaletteIcon>(menu);
    const std::vector<CLxRibbonColorMenuButton*> items = PopupElements<CLxRibbonColorMenuButton>(menu);
    ASSERT_EQ(70u, cells.size());
    ASSERT_EQ(2u, items.size());
    CRect client;
    menu->GetPanelMenuBar().GetClientRect(client);
    // Ten per row; the tints stand in the theme colours' columns, the standard row below them.
    for (int i = 0; i < 70; ++i) {
        const CRect cell = cells[static_cast<size_t>(i)]->rect;
        EXPECT_TRUE(client.PtInRect(cell.TopLeft()) && cell.right <= client.right && cell.bottom <= client.bottom)
            << "cell " << i;
        EXPECT_EQ(cells[static_cast<size_t>(i % 10)]->rect.left, cell.left) << "cell " << i;
        if (i % 10 > 0) {
            EXPECT_EQ(cells[static_cast<size_t>(i - 1)]->rect.right, cell.left) << "cell " << i;
        }
    }
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(cells[static_cast<size_t>(row * 10 - 10)]->rect.bottom,
                  cells[static_cast<size_t>(row * 10)]->rect.top);
    EXPECT_GT(cells[10]->rect.top, cells[0]->rect.bottom) << "a gap between the theme row and its tints";
    EXPECT_GT(cells[60]->rect.top, cells[50]->rect.bottom + 8) << "the standard colours' caption between";
    CLxRibbonColorMenuButton* automatic = items[0]->itemKind == 1 ? items[0] : items[1];
    CLxRibbonColorMenuButton* other = items[0]->itemKind == 2 ? items[0] : items[1];
    EXPECT_LE(automatic->rect.bottom, cells[0]->rect.top);
    EXPECT_GE(other->rect.top, cells[69]->rect.bottom);
    EXPECT_TRUE(automatic->IsChecked()) << "the colour is automatic";
    // Each cell's middle has its colour; inside a tint column no edge separates two tints, while the theme and
    // standard cells are outlined.
    TestSurface surface(client.Width(), client.Height());
    PaintPopup(menu, surface);
    for (int i = 0; i < 70; ++i) {
        const CPoint middle = cells[static_cast<size_t>(i)]->rect.CenterPoint();
        EXPECT_EQ(gallery->GetColorByIndex(i), surface.Color(middle.x, middle.y)) << "cell " << i;
    }
    const COLORREF outline = RGB(197, 197, 197);
    const CRect tint = cells[25]->rect;
    EXPECT_EQ(gallery->GetColorByIndex(25), surface.Color(tint.CenterPoint().x, tint.top));
    EXPECT_EQ(gallery->GetColorByIndex(15), surface.Color(tint.CenterPoint().x, tint.top - 1));
    EXPECT_EQ(outline, surface.Color(cells[10]->rect.CenterPoint().x, cells[10]->rect.top + 1)) << "column top";
    EXPECT_EQ(outline, surface.Color(cells[55]->rect.CenterPoint().x, cells[55]->rect.bottom - 2)) << "column end";
    EXPECT_EQ(outline, surface.Color(cells[5]->rect.CenterPoint().x, cells[5]->rect.top)) << "a cell's own frame";
    EXPECT_EQ(outline, surface.Color(cells[65]->rect.CenterPoint().x, cells[65]->rect.top));
    // Every column shows its shades: no two cells one above the other look alike, white and beige included.
    for (int column = 0; column < 10; ++column) {
        for (int row = 1; row < 6; ++row) {
            const CRect upper = cells[static_cast<size_t>((row - 1) * 10 + column)]->rect;
            const CRect lower = cells[static_cast<size_t>(row * 10 + column)]->rect;
            const COLORREF a = surface.Color(upper.CenterPoint().x, upper.CenterPoint().y);
            const COLORREF c = surface.Color(lower.CenterPoint().x, lower.CenterPoint().y);
            const int difference = std::abs(GetRValue(a) - GetRValue(c)) + std::abs(GetGValue(a) - GetGValue(c)) +
                                   std::abs(GetBValue(a) - GetBValue(c));
            EXPECT_GE(difference, 24) << "column " << column << " row " << row;
        }
    }
    surface.SavePng("color_gallery");
    // The automatic item shows its swatch in the image column; texts fit beside it.
    const CRect automaticRect = automatic->rect;
    const int imageColumn =
        CLxToolBar::GetMenuImageSize().cx + 2 + 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
    EXPECT_EQ(gallery->automaticColor,
              surface.Color(automaticRect.left + imageColumn / 2, automaticRect.CenterPoint().y));
    // The other-colours item shows the library's icon of colour squares in its image column.
    const CRect otherColumn(other->rect.left, other->rect.top, other->rect.left + imageColumn, other->rect.bottom);
    EXPECT_GT(surface.CountColor(otherColumn, RGB(220, 40, 40)), 4);
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    EXPECT_LE(dc.GetTextExtent(L"More Colors...").cx + 30, other->rect.Width());
    dc.SelectObject(old);
    // A swatch's name: made from its hex values when it has none.
    EXPECT_EQ(CString(L"Hex={FF,00,00}"), gallery->GetIconToolTip(cells[61]));
    CloseFrame(frame);
}

// A swatch has no text of its own: its text is the gallery's name for its colour.
TEST(RibbonColorGallery, ASwatchsTextIsItsColourName)
{
    std::unique_ptr<CLxRibbonColorButton> gallery(ThemeColorGallery(kBoldCmd));
    gallery->CreateIcons();
    CLxRibbonPaletteIcon* red = gallery->GetItemIcon(61);
    ASSERT_NE(nullptr, red);
    EXPECT_EQ(CString(L"Hex={FF,00,00}"), red->GetItemText());
}

namespace {

// A frame that, told that the colour gallery is about to open, drops its automatic item.
class AutomaticDroppingFrame : public RibbonTestFrame {
public:
    CLxRibbonColorButton* gallery = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU && gallery != nullptr &&
            lParam == reinterpret_cast<LPARAM>(gallery))
            gallery->showAutomaticItem = FALSE;
        return RibbonTestFrame::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// The application is told before the popup's items are made, so what it changes then shows in this popup.
TEST(RibbonColorGallery, ChangesMadeWhenThePopupIsAboutToOpenShowInIt)
{
    auto* frame = new AutomaticDroppingFrame;
    frame->gallery = ThemeColorGallery(kBoldCmd);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {frame->gallery}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, frame->gallery);
    ASSERT_NE(nullptr, menu);
    const std::vector<CLxRibbonColorMenuButton*> items = PopupElements<CLxRibbonColorMenuButton>(menu);
    ASSERT_EQ(1u, items.size()) << "the other-colours item alone";
    EXPECT_EQ(2, items[0]->itemKind);
    CloseFrame(frame);
}

TEST(RibbonColorGallery, AChosenSwatchReachesTheTargetAndEveryGalleryOfItsCommand)
{
    auto* frame = new DocumentColorsFrame;
    frame->documentColors = {RGB(1, 2, 3), RGB(4, 5, 6)};
    CLxRibbonColorButton* gallery = ThemeColorGallery(kBoldCmd);
    gallery->documentColorsCaption = L"Recent Colors";
    auto* twin = new CLxRibbonColorButton(kBoldCmd, L"Same Color", 1, 1);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {gallery, twin}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, gallery);
    ASSERT_NE(nullptr, menu);
    std::vector<CLxRibbonPaletteIcon*> cells = PopupElements<CLxRibbonPaletteIcon>(menu);
    ASSERT_EQ(72u, cells.size()) << "the document's two colours after the main ones";
    EXPECT_EQ(RGB(4, 5, 6), gallery->GetColorByIndex(71));
    EXPECT_EQ(70, gallery->itemCount) << "the document's group is asked anew at each opening";
    // Pointing at a swatch publishes its colour; clicking it makes it current and sends the command.
    MovePointerTo(ScreenOf(menu->GetPanelMenuBar(), cells[33]->rect.CenterPoint()));
    EXPECT_EQ(gallery->GetColorByIndex(33), gallery->highlightedColor);
    frame->commands.clear();
    ClickScreenPoint(ScreenOf(menu->GetPanelMenuBar(), cells[33]->rect.CenterPoint()));
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kBoldCmd}, frame->commands);
    EXPECT_EQ(Tint(kThemeColors[3], 3), gallery->GetColor());
    EXPECT_EQ(gallery->GetColor(), twin->GetColor()) << "the gallery of the same command follows";
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // The button's image shows the colour in its bar; its command part sends the command again.
    TestSurface bar(800, 200);
    frame->ribbon.PaintBar(&bar.Dc());
    const CRect image = gallery->lastImageRect;
    EXPECT_EQ(gallery->GetColor(), bar.Color(image.CenterPoint().x, image.bottom - 2));
    // The automatic item makes the colour automatic and sends the command.
    menu = OpenMenuPart(frame->ribbon, gallery);
    ASSERT_NE(nullptr, menu);
    CLxRibbonColorMenuButton* automatic = PopupElements<CLxRibbonColorMenuButton>(menu)[0];
    ASSERT_EQ(1, automatic->itemKind);
    EXPECT_FALSE(automatic->IsChecked());
    frame->commands.clear();
    ClickScreenPoint(ScreenOf(menu->GetPanelMenuBar(), automatic->rect.CenterPoint()));
    PumpRibbon(60);
    EXPECT_EQ(static_cast<COLORREF>(-1), gallery->GetColor());
    EXPECT_EQ(static_cast<COLORREF>(-1), twin->GetColor());
    EXPECT_EQ(std::vector<UINT>{kBoldCmd}, frame->commands);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    CloseFrame(frame);
}

// A colour gallery hosted by a colour button hands its new colour to the button and nothing else: the gallery of the
// same command on the ribbon keeps its colour. The button's face shows the colour.
TEST(RibbonColorGallery, AColourButtonHostTakesTheNewColour)
{
    auto* frame = new DocumentColorsFrame;
    CLxRibbonColorButton* gallery = ThemeColorGallery(kBoldCmd);
    auto* twin = new CLxRibbonColorButton(kBoldCmd, L"Same Color", 1, 1);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {gallery, twin}));
    const COLORREF before = twin->GetColor();
    CLxColorButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 200, 70, 230), frame, 0x9D10));
    gallery->hostWnd = &button;
    const COLORREF chosen = RGB(200, 40, 30);
    gallery->SetColor(chosen);
    EXPECT_EQ(chosen, gallery->GetColor());
    EXPECT_EQ(chosen, button.GetColor());
    EXPECT_EQ(before, twin->GetColor());
    CRect client;
    button.GetClientRect(client);
    TestSurface face(client.Width(), client.Height());
    face.CopyFromWindow(button.GetSafeHwnd());
    EXPECT_EQ(chosen, face.Color(client.CenterPoint().x, client.CenterPoint().y));
    EXPECT_GT(face.CountColor(CRect(4, 4, client.right - 4, client.bottom - 4), chosen),
              (client.Width() - 8) * (client.Height() - 8) * 3 / 4);
    gallery->hostWnd = nullptr;
    button.DestroyWindow();
    CloseFrame(frame);
}

namespace {

// The colour the script picks in the colour dialog, and whether it accepts.
struct ColorDialogScript {
    COLORREF pick = 0;
    BOOL accept = TRUE;
    BOOL ran = FALSE;
};
ColorDialogScript* g_colorScript = nullptr;

// Finds the open colour dialog of the thread and answers it (a watchdog: it never stays open).
void CALLBACK AnswerColorDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    auto* dialog = DYNAMIC_DOWNCAST(CLxColorDialog, CWnd::FromHandlePermanent(::GetActiveWindow()));
    if (dialog == nullptr || g_colorScript == nullptr || !dialog->IsWindowVisible())
        return;
    ::KillTimer(nullptr, timer);
    g_colorScript->ran = TRUE;
    if (g_colorScript->accept) {
        dialog->SetNewColor(g_colorScript->pick);
        dialog->PostMessage(WM_COMMAND, IDOK);
    } else {
        dialog->PostMessage(WM_COMMAND, IDCANCEL);
    }
}

} // namespace

TEST(RibbonColorGallery, MoreColorsOpensTheColourDialogWhoseColourIsKeptAndSent)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonColorButton* gallery = ThemeColorGallery(kBoldCmd);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {gallery}));
    for (const BOOL accept : {FALSE, TRUE}) {
        ColorDialogScript script{RGB(12, 34, 56), accept};
        g_colorScript = &script;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, AnswerColorDialog);
        CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, gallery);
        ASSERT_NE(nullptr, menu);
        CLxRibbonColorMenuButton* other = PopupElements<CLxRibbonColorMenuButton>(menu)[1];
        ASSERT_EQ(2, other->itemKind);
        frame->commands.clear();
        ClickScreenPoint(ScreenOf(menu->GetPanelMenuBar(), other->rect.CenterPoint()));
        EXPECT_TRUE(PumpAppMessagesUntil([&script] { return script.ran == TRUE; }));
        PumpRibbon(60);
        ::KillTimer(nullptr, timer);
        g_colorScript = nullptr;
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu()) << "the popup is closed either way";
        if (accept) {
            EXPECT_EQ(RGB(12, 34, 56), gallery->GetColor());
            EXPECT_EQ(std::vector<UINT>{kBoldCmd}, frame->commands);
        } else {
            EXPECT_EQ(static_cast<COLORREF>(-1), gallery->GetColor());
            EXPECT_TRUE(frame->commands.empty());
        }
    }
    CloseFrame(frame);
}

// A colour gallery shown in a collapsed panel's popup: "More Colors..." closes the colour popup, not the panel's,
// opens the dialog, and the colour chosen there reaches the gallery on the panel and the frame.
TEST_F(RibbonBarTest, MoreColorsFromACollapsedPanelsPopupOpensTheDialog)
{
    CLxRibbonPanel* editing = home->GetPanel(3);
    CLxRibbonColorButton* gallery = ThemeColorGallery(kOutlineCmd);
    editing->Add(gallery);
    SetBarWidth(200);
    ASSERT_TRUE(editing->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = editing->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    auto* copy = DYNAMIC_DOWNCAST(CLxRibbonColorButton, menu->GetPanelMenuBar().GetPanel()->FindByID(kOutlineCmd));
    ASSERT_NE(nullptr, copy);
    const CRect part = copy->GetMenuRect().IsRectEmpty() ? copy->rect : copy->GetMenuRect();
    ClickScreenPoint(ScreenOf(menu->GetPanelMenuBar(), part.CenterPoint()));
    PumpRibbon(60);
    auto* colors = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, copy->popupMenu);
    ASSERT_NE(nullptr, colors);
    CLxRibbonColorMenuButton* other = PopupElements<CLxRibbonColorMenuButton>(colors)[1];
    ASSERT_EQ(2, other->itemKind);
    ColorDialogScript script{RGB(12, 34, 56), TRUE};
    g_colorScript = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, AnswerColorDialog);
    ClickScreenPoint(ScreenOf(colors->GetPanelMenuBar(), other->rect.CenterPoint()));
    EXPECT_TRUE(PumpAppMessagesUntil([&script] { return script.ran == TRUE; })) << "no dialog opened";
    PumpRibbon(60);
    ::KillTimer(nullptr, timer);
    g_colorScript = nullptr;
    EXPECT_EQ(nullptr, copy->popupMenu);
    EXPECT_EQ(menu, button.popupMenu);
    EXPECT_EQ(RGB(12, 34, 56), gallery->GetColor());
    EXPECT_EQ(std::vector<UINT>{kOutlineCmd}, frame->commands);
    button.ClosePopupMenu();
    PumpRibbon(30);
}

TEST(RibbonUndoGallery, PointerMovesSelectARunFromTheTopAndTheLabelCountsIt)
{
    auto* frame = new RibbonTestFrame;
    auto* undo = new CLxRibbonUndoButton(kCutCmd, L"Undo", 0, 0);
    for (LPCWSTR action : {L"Typing \"abc\"", L"Bold", L"Paste", L"Delete", L"Indent"})
        undo->AddUndoAction(action);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {undo}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, undo);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    const std::vector<CLxRibbonPaletteIcon*> rows = PopupElements<CLxRibbonPaletteIcon>(menu);
    const std::vector<CLxRibbonUndoLabel*> labels = PopupElements<CLxRibbonUndoLabel>(menu);
    ASSERT_EQ(5u, rows.size());
    ASSERT_EQ(1u, labels.size());
    CLxRibbonUndoLabel* label = labels[0];
    EXPECT_EQ(CString(L"Cancel"), label->text);
    // One column of rows, the label under them, all inside the popup; the widest text fits.
    CRect client;
    bar.GetClientRect(client);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[0]->rect.left, rows[i]->rect.left);
        if (i > 0) {
            EXPECT_EQ(rows[i - 1]->rect.bottom, rows[i]->rect.top);
        }
        EXPECT_LE(rows[i]->rect.right, client.right);
    }
    EXPECT_GE(label->rect.top, rows[4]->rect.bottom);
    EXPECT_LE(label->rect.bottom, client.bottom);
    {
        CWindowDC dc(nullptr);
        CFont* old = dc.SelectObject(frame->ribbon.GetFont());
        EXPECT_LE(dc.GetTextExtent(L"Undo %d Actions").cx + 10, undo->itemSize.cx);
        EXPECT_LE(dc.GetTextExtent(L"Typing \"abc\"").cx + 10, rows[0]->rect.Width());
        dc.SelectObject(old);
    }
    // The pointer on a row highlights it and every row above; the label counts them.
    struct Case {
        int row;
        LPCWSTR label;
    };
    for (const Case& c : {Case{2, L"Undo 3 Actions"}, Case{0, L"Undo 1 Action"}, Case{4, L"Undo 5 Actions"}}) {
        MovePointerTo(ScreenOf(bar, rows[static_cast<size_t>(c.row)]->rect.CenterPoint()));
        EXPECT_EQ(c.row + 1, undo->hotCount);
        EXPECT_EQ(CString(c.label), label->text);
    }
    MovePointerTo(ScreenOf(bar, rows[2]->rect.CenterPoint()));
    TestSurface surface(client.Width(), client.Height());
    PaintPopup(menu, surface);
    surface.SavePng("undo_gallery");
    // Each row is a palette icon of the base look, its box framed in the shadow colour with no button frame; the
    // highlighted rows are filled with the window colour (the others lighten the menu's white, which stays white).
    for (size_t i = 0; i < rows.size(); ++i) {
        const CRect r = rows[i]->rect;
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(r.left, r.CenterPoint().y)) << "row " << i;
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(r.CenterPoint().x, r.top)) << "row " << i;
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(r.CenterPoint().x, r.bottom - 1)) << "row " << i;
        if (i < 3) {
            EXPECT_EQ(g_globalUiData.windowColor, surface.Color(r.left + 2, r.top + 2)) << "row " << i;
        }
    }
    // Off the rows (on the label) the label offers to cancel.
    MovePointerTo(ScreenOf(bar, label->rect.CenterPoint()));
    EXPECT_EQ(CString(L"Cancel"), label->text);
    // A click on the third row undoes three actions.
    MovePointerTo(ScreenOf(bar, rows[2]->rect.CenterPoint()));
    frame->commands.clear();
    ClickScreenPoint(ScreenOf(bar, rows[2]->rect.CenterPoint()));
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kCutCmd}, frame->commands);
    EXPECT_EQ(3, undo->GetActionNumber());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // A click on the label closes the list without a command.
    menu = OpenMenuPart(frame->ribbon, undo);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(-1, undo->hotCount);
    label = PopupElements<CLxRibbonUndoLabel>(menu)[0];
    frame->commands.clear();
    ClickScreenPoint(ScreenOf(menu->GetPanelMenuBar(), label->rect.CenterPoint()));
    PumpRibbon(60);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    CloseFrame(frame);
}

// The rows are the gallery's own icons: each fills its face and draws its border around the undo gallery's text, and
// the list takes no groups of owner-drawn items.
TEST(RibbonUndoGallery, RowsKeepTheirIconsFacesAndBordersAndTakeNoGroups)
{
    CLxRibbonUndoButton undo(kCutCmd, L"Undo", 0, 0);
    EXPECT_FALSE(undo.ownerDraw);
    EXPECT_TRUE(undo.ownerDrawFrames);
    for (LPCWSTR action : {L"Typing", L"Bold"})
        undo.AddUndoAction(action);
    undo.AddGroup(L"More", 3);
    EXPECT_EQ(2, undo.itemCount);
}

namespace {

// A frame that fills the undo list's actions when it is told that the list is about to open.
class UndoFillingFrame : public RibbonTestFrame {
public:
    CLxRibbonUndoButton* undo = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU && undo != nullptr &&
            lParam == reinterpret_cast<LPARAM>(undo)) {
            undo->RemoveAllActions();
            for (LPCWSTR action : {L"Typing", L"Bold", L"Paste"})
                undo->AddUndoAction(action);
        }
        return RibbonTestFrame::WindowProc(message, wParam, lParam);
    }
};

} // namespace

namespace {

// A frame that records the items the galleries report highlighted.
class HighlightRecordingFrame : public RibbonTestFrame {
public:
    std::vector<int> highlights;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_ON_HIGHLIGHT_RIBBON_LIST_ITEM)
            highlights.push_back(static_cast<int>(wParam));
        return RibbonTestFrame::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// The pointer going from one row of the open list straight to another reports only the new row, no leaving between.
TEST(RibbonUndoGallery, MovingFromRowToRowReportsOnlyTheNewRow)
{
    auto* frame = new HighlightRecordingFrame;
    auto* undo = new CLxRibbonUndoButton(kCutCmd, L"Undo", 0, 0);
    for (LPCWSTR action : {L"Typing", L"Bold", L"Paste", L"Delete"})
        undo->AddUndoAction(action);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {undo}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, undo);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    const std::vector<CLxRibbonPaletteIcon*> rows = PopupElements<CLxRibbonPaletteIcon>(menu);
    ASSERT_EQ(4u, rows.size());
    MovePointerTo(ScreenOf(bar, rows[0]->rect.CenterPoint()));
    ASSERT_EQ(1, undo->hotCount);
    frame->highlights.clear();
    MovePointerTo(ScreenOf(bar, rows[2]->rect.CenterPoint()));
    EXPECT_EQ(std::vector<int>{2}, frame->highlights);
    EXPECT_EQ(3, undo->hotCount);
    CloseFrame(frame);
}

namespace {

// Paints of one window, counted through a window procedure put in front of its own.
int g_menuBarPaints = 0;
WNDPROC g_menuBarProc = nullptr;

LRESULT CALLBACK CountMenuBarPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++g_menuBarPaints;
    return ::CallWindowProcW(g_menuBarProc, window, message, wParam, lParam);
}

} // namespace

// With its list open, the undo gallery's repaint goes to the list's window at once.
TEST(RibbonUndoGallery, RepaintWithTheListOpenPaintsTheList)
{
    auto* frame = new RibbonTestFrame;
    auto* undo = new CLxRibbonUndoButton(kCutCmd, L"Undo", 0, 0);
    for (LPCWSTR action : {L"Typing", L"Bold"})
        undo->AddUndoAction(action);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {undo}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, undo);
    ASSERT_NE(nullptr, menu);
    const HWND bar = menu->GetPanelMenuBar().GetSafeHwnd();
    PumpRibbon(30);
    g_menuBarPaints = 0;
    g_menuBarProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountMenuBarPaints)));
    undo->RedrawMenuOrIcons();
    ::SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_menuBarProc));
    EXPECT_GT(g_menuBarPaints, 0);
    CloseFrame(frame);
}

// The application is told before the rows are measured, so actions it fills then get rows as tall as their text.
TEST(RibbonUndoGallery, ActionsFilledWhenTheListIsAboutToOpenAreMeasured)
{
    auto* frame = new UndoFillingFrame;
    frame->undo = new CLxRibbonUndoButton(kCutCmd, L"Undo", 0, 0);
    ASSERT_NE(nullptr, ShowFrameWith(frame, {frame->undo}));
    CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, frame->undo);
    ASSERT_NE(nullptr, menu);
    const std::vector<CLxRibbonPaletteIcon*> rows = PopupElements<CLxRibbonPaletteIcon>(menu);
    ASSERT_EQ(3u, rows.size());
    {
        CWindowDC dc(nullptr);
        CFont* old = dc.SelectObject(frame->ribbon.GetFont());
        const CSize text = dc.GetTextExtent(L"Typing");
        dc.SelectObject(old);
        EXPECT_EQ(text.cy, frame->undo->itemSize.cy);
        for (CLxRibbonPaletteIcon* row : rows)
            EXPECT_GE(row->rect.Height(), text.cy);
    }
    CloseFrame(frame);
}

namespace {

// A shown frame whose panel holds the Bold and Italic buttons.
CLxRibbonPanel* ShowBoldItalicFrame(RibbonTestFrame* frame)
{
    return ShowFrameWith(frame,
                         {new CLxRibbonButton(kBoldCmd, L"Bold", 0), new CLxRibbonButton(kItalicCmd, L"Italic", 1)});
}

// A mini toolbar of a copy of the panel shown below the ribbon.
CLxRibbonFloaty* ShowMiniToolbar(RibbonTestFrame* frame, CLxRibbonPanel* panel)
{
    auto* floaty = new CLxRibbonFloaty(panel);
    CRect bar;
    frame->ribbon.GetWindowRect(bar);
    if (!floaty->ShowAt(frame, CPoint(bar.left + 300, bar.bottom + 120)))
        return nullptr;
    PutPointerBeside(floaty);
    PumpRibbon(60);
    return floaty;
}

// The opacity the window shows.
BYTE WindowAlpha(CWnd* window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    ::GetLayeredWindowAttributes(window->GetSafeHwnd(), &key, &alpha, &flags);
    return alpha;
}

} // namespace

TEST(RibbonMiniToolbar, FadesWithThePointersDistanceAndClosesFarAway)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    // Before the pointer entered: steps of 11 pixels, closed beyond 44. Pointer right of the toolbar.
    struct Case {
        int distance;
        int alpha; // -1: closed
    };
    const Case before[] = {{0, 200}, {5, 200}, {12, 100}, {25, 50}, {40, 0}, {44, 0}, {45, -1}};
    const Case after[] = {{-1, 255}, {10, 200}, {30, 100}, {45, 50}, {100, 0}, {176, 0}, {177, -1}};
    for (const auto* table : {&before, &after}) {
        CLxRibbonFloaty* floaty = ShowMiniToolbar(frame, panel);
        ASSERT_NE(nullptr, floaty);
        ASSERT_EQ(floaty, CLxRibbonFloaty::currentFloaty);
        HWND hwnd = floaty->GetSafeHwnd();
        CRect window;
        floaty->GetWindowRect(window);
        // Inside: on the toolbar's border, off its buttons.
        const CPoint inside(window.left + 1, window.top + 1);
        if (table == &after) {
            ASSERT_TRUE(MovePointerTo(inside));
            ASSERT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->wasEntered == TRUE; }))
                << "the pointer on the toolbar's border did not count as entering it";
        }
        for (const Case& c : *table) {
            const CPoint at = c.distance < 0 ? inside : CPoint(window.right + c.distance, window.top + 4);
            ASSERT_TRUE(MovePointerTo(at)) << "distance " << c.distance;
            if (c.alpha < 0) {
                EXPECT_TRUE(PumpAppMessagesUntil([hwnd] { return !::IsWindow(hwnd); }))
                    << "distance " << c.distance << ": still open, alpha " << static_cast<int>(floaty->alpha);
                EXPECT_EQ(nullptr, CLxRibbonFloaty::currentFloaty);
                break;
            }
            EXPECT_TRUE(PumpAppMessagesUntil([floaty, &c] { return floaty->alpha == c.alpha; }))
                << "distance " << c.distance << " alpha " << static_cast<int>(floaty->alpha);
            EXPECT_EQ(c.alpha, WindowAlpha(floaty)) << "distance " << c.distance;
        }
        EXPECT_FALSE(::IsWindow(hwnd));
    }
    CloseFrame(frame);
}

// Only the pointer inside the toolbar off its elements counts as entering it: on a button the toolbar is opaque, but
// once the pointer leaves, the distances before entering still apply.
TEST(RibbonMiniToolbar, APointerThatWentStraightOntoAButtonKeepsTheNarrowDistances)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    CLxRibbonFloaty* floaty = ShowMiniToolbar(frame, panel);
    ASSERT_NE(nullptr, floaty);
    HWND hwnd = floaty->GetSafeHwnd();
    CLxRibbonPanelMenuBar& bar = floaty->GetPanelMenuBar();
    CLxRibbonPanel* copy = bar.GetPanel();
    ASSERT_TRUE(MovePointerTo(ScreenOf(bar, copy->GetElement(0)->rect.CenterPoint())));
    ASSERT_TRUE(
        PumpAppMessagesUntil([floaty, copy] { return copy->GetHighlighted() != nullptr && floaty->alpha == 255; }));
    PumpRibbon(300); // a few fading ticks with the pointer on the button
    EXPECT_EQ(255, WindowAlpha(floaty));
    EXPECT_FALSE(floaty->wasEntered);
    CRect window;
    floaty->GetWindowRect(window);
    // 30 pixels away: opacity 50 in steps of 11 (100 in the wider steps of 22).
    ASSERT_TRUE(MovePointerTo(CPoint(window.right + 30, window.top + 4)));
    EXPECT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->alpha == 50; }))
        << "alpha " << static_cast<int>(floaty->alpha);
    // 45 pixels away: closed (it would stay open up to 176 after entering).
    ASSERT_TRUE(MovePointerTo(CPoint(window.right + 45, window.top + 4)));
    EXPECT_TRUE(PumpAppMessagesUntil([hwnd] { return !::IsWindow(hwnd); }));
    CloseFrame(frame);
}

namespace {

// A mini toolbar of a program's own whose message map notes the fading timer's ticks and the opacity at each.
class TickNotingFloaty : public CLxRibbonFloaty {
public:
    explicit TickNotingFloaty(CLxRibbonPanel* panel) : CLxRibbonFloaty(panel) {}
    std::vector<int> alphaAtTicks;

protected:
    afx_msg void OnTimer(UINT_PTR id)
    {
        if (id == 1)
            alphaAtTicks.push_back(alpha);
        CLxRibbonFloaty::OnTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TickNotingFloaty, CLxRibbonFloaty)
    ON_WM_TIMER()
END_MESSAGE_MAP()

} // namespace

// Each tick of the fading timer goes through the window's own timer handling first, then sets the opacity.
TEST(RibbonMiniToolbar, FadingTicksReachTheWindowsTimerHandlingFirst)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    auto* floaty = new TickNotingFloaty(panel);
    CRect bar;
    frame->ribbon.GetWindowRect(bar);
    ASSERT_TRUE(floaty->ShowAt(frame, CPoint(bar.left + 300, bar.bottom + 120)));
    PutPointerBeside(floaty);
    EXPECT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->alphaAtTicks.size() >= 2 && floaty->alpha == 200; }))
        << floaty->alphaAtTicks.size() << " ticks, alpha " << static_cast<int>(floaty->alpha);
    ASSERT_FALSE(floaty->alphaAtTicks.empty());
    // The first tick is seen before it fades the toolbar from its opacity at creation.
    EXPECT_EQ(255, floaty->alphaAtTicks.front());
    EXPECT_EQ(200, WindowAlpha(floaty));
    CloseFrame(frame);
}

// The run-time class makes an empty mini toolbar, as derived toolbars are made.
TEST(RibbonMiniToolbar, TheRunTimeClassCreatesAnEmptyToolbar)
{
    CObject* made = RUNTIME_CLASS(CLxRibbonFloaty)->CreateObject();
    ASSERT_NE(nullptr, made);
    auto* floaty = DYNAMIC_DOWNCAST(CLxRibbonFloaty, made);
    ASSERT_NE(nullptr, floaty);
    EXPECT_TRUE(floaty->GetPanelMenuBar().isFloaty);
    ASSERT_NE(nullptr, floaty->GetPanelMenuBar().GetPanel());
    EXPECT_EQ(0, floaty->GetPanelMenuBar().GetPanel()->GetCount());
    EXPECT_TRUE(floaty->IsAnimationDone());
    EXPECT_FALSE(floaty->contextMenuMode);
    EXPECT_FALSE(floaty->wasEntered);
    EXPECT_EQ(0, floaty->alpha);
    delete made;
}

TEST(RibbonMiniToolbar, NeverAnimatesSoItsShadowShowsAtOnceWhateverTheMenuAnimation)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    for (int type : {0, 1, 2, 3}) {
        CLxPopupMenu::AnimationType = type;
        auto* floaty = new CLxRibbonFloaty(panel);
        EXPECT_TRUE(floaty->IsAnimationDone()) << "animation type " << type;
        CRect bar;
        frame->ribbon.GetWindowRect(bar);
        ASSERT_TRUE(floaty->ShowAt(frame, CPoint(bar.left + 300, bar.bottom + 120)));
        PutPointerBeside(floaty);
        PumpRibbon(60);
        CLxShadowWnd* shadow = floaty->GetShadowWnd();
        ASSERT_NE(nullptr, shadow) << "animation type " << type;
        EXPECT_TRUE(PumpAppMessagesUntil([shadow] { return shadow->IsWindowVisible() != FALSE; }))
            << "animation type " << type;
        floaty->SendMessage(WM_CLOSE);
        PumpRibbon(20);
    }
    CloseFrame(frame);
}

TEST(RibbonMiniToolbar, ItsButtonsSendCommandsAndItStaysOpenAndANewOneReplacesIt)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    CLxRibbonFloaty* floaty = ShowMiniToolbar(frame, panel);
    ASSERT_NE(nullptr, floaty);
    CLxRibbonPanelMenuBar& bar = floaty->GetPanelMenuBar();
    CLxRibbonPanel* copy = bar.GetPanel();
    ASSERT_EQ(2, copy->GetCount());
    // Layout: both buttons inside the toolbar, apart.
    CRect client;
    bar.GetClientRect(client);
    CRect both;
    EXPECT_FALSE(both.IntersectRect(copy->GetElement(0)->rect, copy->GetElement(1)->rect));
    for (int i = 0; i < 2; ++i) {
        const CRect r = copy->GetElement(i)->rect;
        EXPECT_FALSE(r.IsRectEmpty());
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom);
    }
    frame->commands.clear();
    ClickScreenPoint(ScreenOf(bar, copy->GetElement(1)->rect.CenterPoint()));
    PumpRibbon(80);
    EXPECT_EQ(std::vector<UINT>{kItalicCmd}, frame->commands);
    EXPECT_EQ(floaty, CLxRibbonFloaty::currentFloaty) << "a click leaves the toolbar open";
    EXPECT_TRUE(::IsWindow(floaty->GetSafeHwnd()));
    HWND first = floaty->GetSafeHwnd();
    CLxRibbonFloaty* second = ShowMiniToolbar(frame, panel);
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(::IsWindow(first)) << "the older toolbar is closed";
    EXPECT_EQ(second, CLxRibbonFloaty::currentFloaty);
    second->SendMessage(WM_CLOSE);
    PumpRibbon(20);
    EXPECT_EQ(nullptr, CLxRibbonFloaty::currentFloaty);
    CloseFrame(frame);
}

TEST(RibbonMiniToolbar, ShownWithAContextMenuItStaysOpaqueUntilUsedThenFades)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    auto* floaty = new CLxRibbonFloaty(panel);
    floaty->contextMenuMode = TRUE;
    CRect bar;
    frame->ribbon.GetWindowRect(bar);
    ASSERT_TRUE(floaty->ShowAt(frame, CPoint(bar.left + 300, bar.bottom + 120)));
    HWND hwnd = floaty->GetSafeHwnd();
    CRect window;
    floaty->GetWindowRect(window);
    // Far away, it neither fades nor closes.
    MovePointerTo(CPoint(window.right + 100, window.top + 4));
    PumpRibbon(300);
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(0, ::GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    // Used: it leaves the mode, stays open, and fades from then on.
    CLxRibbonPanel* copy = floaty->GetPanelMenuBar().GetPanel();
    frame->commands.clear();
    ClickScreenPoint(ScreenOf(floaty->GetPanelMenuBar(), copy->GetElement(0)->rect.CenterPoint()));
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kBoldCmd}, frame->commands);
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(floaty->contextMenuMode);
    EXPECT_NE(0, ::GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(255, WindowAlpha(floaty));
    // The pointer on a button has not entered the toolbar: the distances before entering apply.
    EXPECT_FALSE(floaty->wasEntered);
    MovePointerTo(CPoint(window.right + 30, window.top + 4));
    EXPECT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->alpha == 50; }));
    MovePointerTo(CPoint(window.right + 200, window.top + 4));
    EXPECT_TRUE(PumpAppMessagesUntil([hwnd] { return !::IsWindow(hwnd); }));
    CloseFrame(frame);
}

// Shown with a context menu, the toolbar keeps that mode when the element clicked keeps the menu open or belongs to
// another element's menu; that one gives the keyboard focus to the frame of its owner's bar.
TEST(RibbonMiniToolbar, AKeepOpenOrMenuOwnedElementLeavesTheContextMenuModeAlone)
{
    // A button each, so that the second click is no double click.
    const struct Case {
        const char* name;
        int element;
        UINT command;
        BOOL keepOpen;
        BOOL owned;
    } cases[] = {{"keeps the menu open", 0, kBoldCmd, TRUE, FALSE}, {"has a menu owner", 1, kItalicCmd, FALSE, TRUE}};
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = ShowBoldItalicFrame(frame);
    ASSERT_NE(nullptr, panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* floaty = new CLxRibbonFloaty(panel);
        floaty->contextMenuMode = TRUE;
        CRect bar;
        frame->ribbon.GetWindowRect(bar);
        ASSERT_TRUE(floaty->ShowAt(frame, CPoint(bar.left + 300, bar.bottom + 120)));
        // Not resting where the last case clicked: a popup opened under the pointer ignores it until it moves.
        PutPointerBeside(floaty);
        PumpRibbon(60);
        const HWND hwnd = floaty->GetSafeHwnd();
        CLxRibbonPanelMenuBar& menuBar = floaty->GetPanelMenuBar();
        auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, menuBar.GetPanel()->GetElement(c.element));
        ASSERT_NE(nullptr, button);
        button->keepMenuOpenOnClick = c.keepOpen;
        if (c.owned)
            button->SetMenuOwner(panel->GetElement(0));
        frame->ribbon.SetFocus();
        ASSERT_EQ(frame->ribbon.GetSafeHwnd(), ::GetFocus());
        frame->commands.clear();
        ClickScreenPoint(ScreenOf(menuBar, button->rect.CenterPoint()));
        EXPECT_TRUE(PumpAppMessagesUntil([frame] { return !frame->commands.empty(); }));
        PumpRibbon(60);
        EXPECT_EQ(std::vector<UINT>{c.command}, frame->commands);
        ASSERT_TRUE(::IsWindow(hwnd));
        EXPECT_TRUE(floaty->contextMenuMode);
        EXPECT_EQ(0, ::GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        if (c.owned) {
            EXPECT_EQ(frame->GetSafeHwnd(), ::GetFocus());
        }
        floaty->SendMessage(WM_CLOSE);
        PumpRibbon(20);
    }
    CloseFrame(frame);
}

namespace {

// A view that counts the left presses it gets.
class PressCountingView : public CView {
public:
    int presses = 0;

protected:
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            ++presses;
        return CView::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// A click on the frame's view closes an open ribbon popup. A ribbon button's drop-down takes that click, so the view
// gets no press; a mini toolbar lets it through to the view.
TEST(RibbonPopupOutsideClick, AClickOnTheViewClosesThePopupAndReachesTheViewOnlyForAMiniToolbar)
{
    struct Case {
        const char* name;
        BOOL miniToolbar;
        int presses;
    };
    const Case cases[] = {{"drop-down of a ribbon button", FALSE, 0}, {"mini toolbar", TRUE, 1}};
    for (const Case& c : cases) {
        auto* frame = new RibbonTestFrame;
        CLxRibbonColorButton* gallery = ThemeColorGallery(kItalicCmd);
        CLxRibbonPanel* panel = ShowFrameWith(frame, {gallery, new CLxRibbonButton(kBoldCmd, L"Bold", 0)});
        ASSERT_NE(nullptr, panel) << c.name;
        auto* view = new PressCountingView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                 AFX_IDW_PANE_FIRST, nullptr))
            << c.name;
        frame->RecalcLayout(TRUE);
        PumpRibbon(30);
        CWnd* popup = nullptr;
        if (c.miniToolbar)
            popup = ShowMiniToolbar(frame, panel);
        else
            popup = OpenMenuPart(frame->ribbon, gallery);
        ASSERT_NE(nullptr, popup) << c.name;
        ASSERT_EQ(popup, CLxPopupMenu::GetActiveMenu()) << c.name;
        HWND popupWindow = popup->GetSafeHwnd();
        CRect window;
        popup->GetWindowRect(window);
        CRect viewRect;
        view->GetWindowRect(viewRect);
        // Beside the popup, near enough for a mini toolbar to stay open, and on the view.
        const CPoint at(window.right + 20, std::max(window.top + 4, viewRect.top + 10));
        ASSERT_TRUE(viewRect.PtInRect(at)) << c.name;
        ASSERT_EQ(view->GetSafeHwnd(), ::WindowFromPoint(at)) << c.name;
        ClickScreenPoint(at);
        EXPECT_TRUE(PumpAppMessagesUntil([popupWindow] { return !::IsWindow(popupWindow); })) << c.name;
        EXPECT_EQ(c.presses, view->presses) << c.name;
        CloseFrame(frame);
    }
}

// A second press on the element whose drop-down is open closes the drop-down and does not open it again, as on a
// tool bar's menu button: the frame finds the press on the element's rectangle, which the popup gives as the
// rectangle of its parent button.
TEST(RibbonPopupOutsideClick, ASecondPressOnTheElementClosesItsDropDownWithoutOpeningItAgain)
{
    struct Case {
        const char* name;
        BOOL colorButton;
    };
    const Case cases[] = {{"button with a menu", FALSE}, {"colour button", TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* frame = new RibbonTestFrame;
        CLxRibbonButton* owner = nullptr;
        if (c.colorButton) {
            owner = ThemeColorGallery(kItalicCmd);
        } else {
            owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
            owner->SetDefaultCommand(FALSE);
            owner->AddSubItem(new CLxRibbonButton(kBoldCmd, L"Bring to Front", 1));
        }
        ASSERT_NE(nullptr, ShowFrameWith(frame, {owner, new CLxRibbonButton(kUnderlineCmd, L"Underline", 2)}));
        CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, owner);
        ASSERT_NE(nullptr, menu);
        ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu());
        CRect area;
        EXPECT_EQ(&frame->ribbon, menu->GetParentButtonRect(area));
        EXPECT_EQ(owner->rect, area);
        const HWND menuWindow = menu->GetSafeHwnd();
        // Away from the first press by more than a double click allows, so that this is a press of its own.
        const CRect part = owner->GetMenuRect().IsRectEmpty() ? owner->rect : owner->GetMenuRect();
        const CPoint second(part.left + 2, part.CenterPoint().y);
        ASSERT_GT(part.CenterPoint().x - second.x, ::GetSystemMetrics(SM_CXDOUBLECLK));
        ClickScreenPoint(ScreenOf(frame->ribbon, second));
        EXPECT_TRUE(PumpAppMessagesUntil([menuWindow] { return !::IsWindow(menuWindow); }));
        PumpRibbon(60);
        EXPECT_EQ(nullptr, owner->popupMenu) << "the drop-down opened again";
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
        EXPECT_TRUE(frame->commands.empty());
        CloseFrame(frame);
    }
}

// The frame closes an element's drop-down on a press on the element and keeps a left press from the ribbon; a right
// press goes on to the ribbon.
TEST(RibbonPopupOutsideClick, APressOnTheElementClosesItsDropDownAndOnlyARightPressGoesOnToTheRibbon)
{
    struct Case {
        const char* name;
        UINT message;
        BOOL consumed;
    };
    const Case cases[] = {{"left press", WM_LBUTTONDOWN, TRUE}, {"right press", WM_RBUTTONDOWN, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* frame = new RibbonTestFrame;
        auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
        owner->SetDefaultCommand(FALSE);
        owner->AddSubItem(new CLxRibbonButton(kBoldCmd, L"Bring to Front", 1));
        ASSERT_NE(nullptr, ShowFrameWith(frame, {owner}));
        CLxRibbonPanelMenu* menu = OpenMenuPart(frame->ribbon, owner);
        ASSERT_NE(nullptr, menu);
        const HWND menuWindow = menu->GetSafeHwnd();
        const CPoint at(owner->rect.left + 2, owner->rect.top + 2);
        MSG msg = {frame->ribbon.GetSafeHwnd(), c.message, 0, MAKELPARAM(at.x, at.y)};
        EXPECT_EQ(c.consumed, frame->PreTranslateMessage(&msg));
        EXPECT_TRUE(PumpAppMessagesUntil([menuWindow] { return !::IsWindow(menuWindow); }));
        CloseFrame(frame);
    }
}

TEST(RibbonMiniToolbar, WhileAnElementsPopupIsOpenItStaysOpaqueUntilThePointerComesBack)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonColorButton* colors = ThemeColorGallery(kBoldCmd);
    CLxRibbonPanel* panel = ShowFrameWith(frame, {colors, new CLxRibbonButton(kItalicCmd, L"Italic", 1)});
    ASSERT_NE(nullptr, panel);
    CLxRibbonFloaty* floaty = ShowMiniToolbar(frame, panel);
    ASSERT_NE(nullptr, floaty);
    HWND hwnd = floaty->GetSafeHwnd();
    CLxRibbonPanelMenuBar& bar = floaty->GetPanelMenuBar();
    auto* copy = DYNAMIC_DOWNCAST(CLxRibbonColorButton, bar.GetPanel()->GetElement(0));
    ASSERT_NE(nullptr, copy);
    const CRect part = copy->GetMenuRect().IsRectEmpty() ? copy->rect : copy->GetMenuRect();
    // On the button the toolbar turns opaque; the popup opened from there keeps it so.
    MovePointerTo(ScreenOf(bar, part.CenterPoint()));
    ASSERT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->alpha == 255; }));
    ClickScreenPoint(ScreenOf(bar, part.CenterPoint()));
    PumpRibbon(60);
    ASSERT_NE(nullptr, copy->popupMenu) << "the colour popup opened from the mini toolbar";
    CRect window;
    floaty->GetWindowRect(window);
    MovePointerTo(CPoint(window.left - 100, window.top + 4));
    PumpRibbon(300);
    ASSERT_TRUE(::IsWindow(hwnd)) << "far away, yet open while the popup is";
    EXPECT_TRUE(floaty->keepOpaque);
    EXPECT_EQ(255, WindowAlpha(floaty));
    // The popup closes; still opaque away from the toolbar until the pointer came back inside.
    copy->ClosePopupMenu();
    PumpRibbon(300);
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(255, floaty->alpha);
    EXPECT_TRUE(floaty->keepOpaque);
    // Back inside, then away: it fades again.
    MovePointerTo(CPoint(window.left + 1, window.top + 1));
    EXPECT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->keepOpaque == FALSE; }));
    MovePointerTo(CPoint(window.left - 30, window.top + 4));
    EXPECT_TRUE(PumpAppMessagesUntil([floaty] { return floaty->alpha == 100; }));
    floaty->SendMessage(WM_CLOSE);
    PumpRibbon(20);
    CloseFrame(frame);
}

namespace {

constexpr UINT kComboId = kZoomCmd;

// The program's main frame, with a ribbon bar: a combo gallery's list needs it to open.
struct MainRibbonFrame {
    MainRibbonFrame()
    {
        ShowFrameWith(frame, {});
        app.m_pMainWnd = frame;
    }
    ~MainRibbonFrame()
    {
        app.m_pMainWnd = nullptr;
        CloseFrame(frame);
    }
    RibbonTestFrame* frame = new RibbonTestFrame;
    CMessageRecordingApp app{L"LxComboGalleryTest"};
};

// A frame holding a combo gallery control at the top left of its client area, over the main frame.
struct ComboFrame {
    ComboFrame()
    {
        frame.CreateRibbonHost(CRect(40, 40, 540, 440));
        combo.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 220, 46), &frame, kComboId);
        combo.BringWindowToTop();
        PumpRibbon(40);
    }
    MainRibbonFrame main;
    RibbonHostFrame frame;
    CLxRibbonComboGalleryCtrl combo;
};

} // namespace

// A look whose ribbon menu items have their own text colour.
class MenuTextLook : public CLxVisualManager {
    DECLARE_DYNCREATE(MenuTextLook)
public:
    COLORREF GetRibbonMenuItemDisabledTextColor(BOOL disabled) override
    {
        return disabled ? RGB(128, 128, 128) : RGB(0, 0, 255);
    }
};
IMPLEMENT_DYNCREATE(MenuTextLook, CLxVisualManager)

// In the look's style the face shows the selected row in the look's menu item text; otherwise in the button text.
TEST(RibbonComboGallery, TheFaceTextFollowsTheLookWhenTheControlIsStyledByIt)
{
    LookScope look(RUNTIME_CLASS(MenuTextLook));
    ComboFrame host;
    host.combo.AddItem(L"WWW Arial MMM");
    host.combo.gallery.SelectItem(0);
    ASSERT_EQ(0, host.combo.gallery.GetSelectedItem());
    CRect client;
    host.combo.GetClientRect(client);
    const CRect itemPart(0, 0, client.right - (MenuGlyphImages::GetImageSize().cx + 8), client.bottom);
    const COLORREF lookText = RGB(0, 0, 255);
    const COLORREF buttonText = g_globalUiData.btnTextColor;
    ASSERT_NE(lookText, buttonText);
    const struct {
        BOOL styled;
        COLORREF shown;
        COLORREF absent;
    } cases[] = {{TRUE, lookText, buttonText}, {FALSE, buttonText, lookText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styled ? "styled by the look" : "plain");
        host.combo.visualManagerMode = c.styled;
        TestSurface face(client.Width(), client.Height());
        host.combo.OnDraw(&face.Dc(), client, 0);
        EXPECT_GT(face.CountColor(itemPart, c.shown), 10);
        EXPECT_EQ(0, face.CountColor(itemPart, c.absent));
    }
}

TEST(RibbonComboGallery, ItemsWithASecondLineGiveEveryRowTwoLines)
{
    ComboFrame host;
    EXPECT_EQ(0, host.combo.AddItem(L"Arial"));
    EXPECT_EQ(1, host.combo.AddItem(L"Courier\nFixed width"));
    EXPECT_EQ(2, host.combo.AddItem(L"Times"));
    const std::vector<CString> expected = {L" ", L"Fixed width", L" "};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(expected[static_cast<size_t>(i)], host.combo.gallery.GetItemIcon(i)->GetDescription()) << i;
    EXPECT_EQ(CString(L"Courier"), host.combo.gallery.GetItemIcon(1)->text);
    host.combo.RemoveAllItems();
    EXPECT_EQ(-1, host.combo.gallery.GetSelectedItem());
    EXPECT_FALSE(host.combo.itemsHaveDescriptions);
    // With no items a click opens nothing.
    ClickClient(host.combo, CPoint(100, 13));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

// A command sub-item is a plain button of its command and text, without images, whose command goes to the control's
// parent; onTop puts it above the list.
TEST(RibbonComboGallery, ACommandSubItemIsAButtonWithoutImagesAimedAtTheParent)
{
    std::unique_ptr<CLxRibbonButton> made(CLxRibbonButton::ConstructWithCommand(0x9D01, L"More Fonts..."));
    EXPECT_EQ(0x9D01u, made->GetID());
    EXPECT_EQ(CString(L"More Fonts..."), made->text);
    EXPECT_EQ(-1, made->smallImageIndex);
    EXPECT_EQ(-1, made->largeImageIndex);
    EXPECT_FALSE(made->showsDescription);

    ComboFrame host;
    host.combo.AddItem(L"Arial");
    host.combo.AddSubItem(0x9D01, L"More Fonts...", FALSE);
    host.combo.AddSubItem(0x9D02, L"Reset", TRUE);
    ASSERT_EQ(2, host.combo.gallery.GetSubItemCount());
    const struct {
        UINT id;
        BOOL onTop;
    } expected[] = {{0x9D01, FALSE}, {0x9D02, TRUE}};
    for (int i = 0; i < 2; i++) {
        auto* item = DYNAMIC_DOWNCAST(CLxRibbonButton, host.combo.gallery.GetSubItem(i));
        ASSERT_NE(nullptr, item) << i;
        EXPECT_EQ(expected[i].id, item->GetID()) << i;
        EXPECT_EQ(expected[i].onTop, item->galleryTopItem) << i;
        EXPECT_EQ(-1, item->smallImageIndex) << i;
        EXPECT_EQ(static_cast<CWnd*>(&host.frame), item->commandTarget) << i;
    }
}

TEST(RibbonComboGallery, TheListOpensBelowAndTheChosenRowIsShownAndSentAsTheControlsId)
{
    ComboFrame host;
    for (LPCWSTR name : {L"Arial", L"Courier New", L"Times New Roman", L"Verdana"})
        host.combo.AddItem(name);
    ClickClient(host.combo, CPoint(100, 13));
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, host.combo.gallery.popupMenu);
    ASSERT_NE(nullptr, menu);
    CRect control;
    host.combo.GetWindowRect(control);
    CRect popup;
    menu->GetWindowRect(popup);
    EXPECT_EQ(control.left, popup.left);
    EXPECT_EQ(control.bottom, popup.top);
    EXPECT_GE(popup.Width(), control.Width());
    const std::vector<CLxRibbonPaletteIcon*> rows = PopupElements<CLxRibbonPaletteIcon>(menu);
    ASSERT_EQ(4u, rows.size());
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[0]->rect.left, rows[i]->rect.left);
        EXPECT_EQ(rows[i - 1]->rect.bottom, rows[i]->rect.top);
    }
    host.frame.commands.clear();
    ClickScreenPoint(ScreenOf(menu->GetPanelMenuBar(), rows[2]->rect.CenterPoint()));
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kComboId}, host.frame.commands);
    EXPECT_EQ(2, host.combo.gallery.GetSelectedItem());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // The face shows the chosen row's text.
    CRect client;
    host.combo.GetClientRect(client);
    TestSurface face(client.Width(), client.Height());
    TestSurface empty(client.Width(), client.Height());
    host.combo.OnDraw(&face.Dc(), client, 0);
    const int arrowLeft = client.right - (MenuGlyphImages::GetImageSize().cx + 8);
    EXPECT_GT(face.CountOtherThan(CRect(0, 0, arrowLeft, client.bottom), RGB(255, 255, 255)), 20);
    EXPECT_GT(face.CountOtherThan(CRect(arrowLeft, 0, client.right, client.bottom), RGB(255, 255, 255)), 0);
    // A second click on the open control closes the list without choosing.
    ClickClient(host.combo, CPoint(100, 13));
    ASSERT_NE(nullptr, host.combo.gallery.popupMenu);
    host.frame.commands.clear();
    ClickClient(host.combo, CPoint(100, 13));
    EXPECT_EQ(nullptr, host.combo.gallery.popupMenu);
    EXPECT_TRUE(host.frame.commands.empty());
    EXPECT_EQ(2, host.combo.gallery.GetSelectedItem());
    // Emptied, the face shows only the arrow.
    host.combo.RemoveAllItems();
    host.combo.OnDraw(&empty.Dc(), client, 0);
    EXPECT_EQ(0, empty.CountOtherThan(CRect(0, 0, arrowLeft, client.bottom), RGB(255, 255, 255)));
}

// A list closed by Escape leaves the control ready: the next click, with the pointer still where it opened the list,
// opens it again.
TEST(RibbonComboGallery, AClickAfterEscapeClosedTheListOpensItAgain)
{
    ComboFrame host;
    for (LPCWSTR name : {L"Arial", L"Courier New", L"Times New Roman"})
        host.combo.AddItem(name);
    ClickClient(host.combo, CPoint(100, 13));
    ASSERT_NE(nullptr, host.combo.gallery.popupMenu);
    // A real Escape, handed to the open menu as a library frame does.
    INPUT keys[2] = {KeyInput(VK_ESCAPE, FALSE), KeyInput(VK_ESCAPE, TRUE)};
    ASSERT_EQ(2u, ::SendInput(2, keys, sizeof(INPUT)));
    const ULONGLONG start = ::GetTickCount64();
    while (host.combo.gallery.popupMenu != nullptr && ::GetTickCount64() - start < kStateWaitMs) {
        PumpHostMessages(10, [](const MSG& msg) {
            MSG copy = msg;
            return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && CLxPopupMenu::TranslateMenuKey(&copy);
        });
    }
    ASSERT_EQ(nullptr, host.combo.gallery.popupMenu);
    ASSERT_TRUE(PumpUntilInputHandled());
    // The same press and release again, without moving the pointer.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &input, sizeof(INPUT));
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof(INPUT));
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return host.combo.gallery.popupMenu != nullptr; }));
    ASSERT_TRUE(PumpUntilInputHandled());
    EXPECT_NE(nullptr, host.combo.gallery.popupMenu);
    if (host.combo.gallery.popupMenu != nullptr)
        host.combo.gallery.ClosePopupMenu();
    PumpRibbon(30);
}

// Galleries of one command in a ribbon bar follow each other's selection (with the selected-image option) and
// item check boxes; galleries without a command share nothing.
TEST(RibbonGalleryCommand, GalleriesOfOneCommandInTheBarFollowEachOther)
{
    for (const UINT command : {0x9706u, 0u}) {
        SCOPED_TRACE(command);
        const bool follows = command != 0;
        auto* frame = new RibbonTestFrame;
        auto* one = new CLxRibbonPaletteButton(command, L"One");
        auto* two = new CLxRibbonPaletteButton(command, L"Two");
        for (CLxRibbonPaletteButton* gallery : {one, two}) {
            FillStrip(gallery->images, 32, 6, LargeImageColor);
            gallery->SetItems(6);
            gallery->checkBoxes = TRUE;
            gallery->CreateIcons();
        }
        ASSERT_NE(nullptr, ShowFrameWith(frame, {one, two}));
        one->buttonShowsSelectedImage = TRUE;
        one->OnClickIcon(one->GetItemIcon(4));
        EXPECT_EQ(follows ? 4 : 0, two->GetSelectedItem());
        EXPECT_EQ(follows, two->GetItemIcon(4)->IsChecked() != FALSE);
        one->GetItemIcon(2)->SetItemChecked(TRUE, FALSE);
        EXPECT_EQ(follows, two->GetItemIcon(2)->isItemChecked != FALSE);
        EXPECT_FALSE(two->GetItemIcon(1)->isItemChecked);
        CloseFrame(frame);
    }
}

// A gallery's menu opens with the selection remembered for its id: galleries of one command share it, while
// galleries with neither a command nor a palette id have no id to share it by, so each keeps its own.
TEST(RibbonGalleryCommand, AMenuOpensWithTheSelectionRememberedForItsIdAndGalleriesWithoutOneShareNone)
{
    struct Case {
        UINT command;
        int otherShows; // the item the other gallery shows selected when its menu opens
    };
    for (const Case& c : {Case{0x9707u, 3}, Case{0u, 1}}) {
        SCOPED_TRACE(c.command);
        auto* frame = new RibbonTestFrame;
        auto* one = new CLxRibbonPaletteButton(c.command, L"One");
        auto* two = new CLxRibbonPaletteButton(c.command, L"Two");
        for (CLxRibbonPaletteButton* gallery : {one, two}) {
            FillStrip(gallery->images, 32, 6, LargeImageColor);
            gallery->SetItems(6);
            gallery->CreateIcons();
        }
        ASSERT_NE(nullptr, ShowFrameWith(frame, {one, two}));
        two->SelectItem(1);
        one->OnClickIcon(one->GetItemIcon(3));
        EXPECT_EQ(1, two->GetSelectedItem()) << "without the selected-image option the other waits for its menu";
        if (c.command == 0) {
            EXPECT_EQ(-1, CLxRibbonPaletteButton::LookupRememberedSelection(0));
        }
        for (const auto& [gallery, shows] : {std::make_pair(two, c.otherShows), std::make_pair(one, 3)}) {
            gallery->NotifyBeforeShowMenu();
            PumpRibbon(20);
            ASSERT_NE(nullptr, gallery->GetDroppedDown()) << gallery->text.GetString() << ": its menu opened";
            EXPECT_EQ(shows, gallery->GetSelectedItem()) << gallery->text.GetString();
            for (int item = 0; item < 6; ++item)
                EXPECT_EQ(item == shows, gallery->GetItemIcon(item)->IsChecked() != FALSE)
                    << gallery->text.GetString() << " item " << item;
            if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
                menu->SendMessage(WM_CLOSE);
            PumpRibbon(20);
        }
        CloseFrame(frame);
    }
}

// Where the main frame has a ribbon bar, a combo gallery's list belongs to that bar; without one no list opens.
TEST(RibbonComboGallery, TheMainFramesRibbonBarOwnsTheList)
{
    auto* frame = new RibbonTestFrame;
    ASSERT_NE(nullptr, ShowFrameWith(frame, {}));
    for (const BOOL mainHasRibbon : {TRUE, FALSE}) {
        SCOPED_TRACE(mainHasRibbon ? "main frame with a ribbon bar" : "no main frame");
        CMessageRecordingApp app{L"LxComboGalleryTest"};
        lxtest::Restore<CWnd*> mainWnd(app.m_pMainWnd);
        app.m_pMainWnd = mainHasRibbon ? frame : nullptr;
        CLxRibbonComboGalleryCtrl combo;
        ASSERT_TRUE(
            combo.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 220, 220, 246), frame, kComboId));
        combo.BringWindowToTop();
        for (LPCWSTR name : {L"Arial", L"Courier New"})
            combo.AddItem(name);
        PumpRibbon(40);
        ClickClient(combo, CPoint(100, 13));
        auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, combo.gallery.popupMenu);
        if (!mainHasRibbon) {
            PumpRibbon(40);
            EXPECT_EQ(nullptr, combo.gallery.popupMenu);
            EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
            EXPECT_EQ(nullptr, combo.gallery.parentWnd);
            combo.gallery.ClosePopupMenu();
            PumpRibbon(20);
            continue;
        }
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(static_cast<CWnd*>(&frame->ribbon), combo.gallery.GetOwnerBarWnd());
        EXPECT_EQ(&frame->ribbon, menu->GetPanelMenuBar().GetRibbonBar());
        combo.gallery.ClosePopupMenu();
        PumpRibbon(20);
    }
    CloseFrame(frame);
}

// While an in-place frame stands for the top frame, it is the one asked for the document's colours.
TEST(RibbonColorGallery, TheTopFrameOverrideIsAskedForDocumentColours)
{
    auto* frame = new DocumentColorsFrame;
    frame->documentColors = {RGB(1, 2, 3), RGB(4, 5, 6)};
    ASSERT_TRUE(frame->Create(nullptr, L"In place", WS_OVERLAPPEDWINDOW, CRect(20, 20, 300, 200)));
    CLxRibbonColorButton gallery(kBoldCmd, L"Color", 1, 1);
    gallery.documentColorsCaption = L"Recent Colors";
    CFrameWnd* saved = g_pTopLevelFrame;
    g_pTopLevelFrame = frame;
    gallery.NotifyBeforeShowMenu();
    g_pTopLevelFrame = saved;
    ASSERT_EQ(2, gallery.documentColors.GetSize());
    EXPECT_EQ(RGB(4, 5, 6), gallery.documentColors[1]);
    frame->DestroyWindow();
}
