// Tests of the colour bar: its cells laid out in popups and child controls, a cell's drawing, command update, the
// archive record, tooltips and accessible names.
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "tests/uilib/toolbars/ToolbarFixture.h"
#include "uilib/colors/ColorBar.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/PopupMenu.h"
#include "tests/TestSupport.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace {

// Builds the colour bar in real windows and reads back its buttons' rectangles, flags and screen
// pixels. The fixture opens a frame for its tests; some hang a colour popup over it, others create
// the bar as its child control. Small helpers sort the bar's cells by their flags, and the layout
// tests compare the cells with the sizes and margins the bar itself holds. Messages are pumped
// after a popup opens so that its state has settled before it is read, and a popup or its bar must
// not be touched once it is destroyed.
CArray<COLORREF, COLORREF>* Palette(int count)
{
    // One array is shared by all calls, so a later call refills what an earlier pointer refers to.
    // Take the values needed before asking for a palette of another size.
    static CArray<COLORREF, COLORREF> colors;
    colors.RemoveAll();
    // Entry 5 is RGB(50, 220, 185): 10 * 5, 255 - 35 and 5 * 37. The red parts stay distinct for
    // the sizes used here, so a colour identifies a single entry. A count of 0 leaves the array
    // empty, which the bar answers with its default palette.
    for (int i = 0; i < count; ++i)
        colors.Add(RGB(10 * i % 256, 255 - 7 * i % 256, (i * 37) % 256));
    return &colors;
}

std::vector<CLxToolBarColorButton*> Cells(const CLxColorBar& bar)
{
    std::vector<CLxToolBarColorButton*> cells;
    // Separators and other buttons that are not colour cells fail the cast and are skipped, so an
    // index into the result is not an index into the bar.
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, bar.GetButton(i)))
            cells.push_back(cell);
    }
    return cells;
}

std::vector<CLxToolBarColorButton*> PaletteCells(const CLxColorBar& bar)
{
    std::vector<CLxToolBarColorButton*> cells;
    for (CLxToolBarColorButton* cell : Cells(bar)) {
        // Leaves out wide rows, document colours and the current-colour cell. What remains keeps
        // the bar's order, so entry k of the result stands for palette colour k, which the tests
        // rely on when they index it.
        if (!cell->IsWideRow() && !cell->isDocument && !cell->isOtherColorCell)
            cells.push_back(cell);
    }
    return cells;
}

// Gives the first match in bar order, or null when the bar has no such cell. Callers pass one of
// the flag tests below.
CLxToolBarColorButton* FindCell(const CLxColorBar& bar, bool (*match)(const CLxToolBarColorButton&))
{
    for (CLxToolBarColorButton* cell : Cells(bar)) {
        if (match(*cell))
            return cell;
    }
    return nullptr;
}

bool IsOtherButton(const CLxToolBarColorButton& cell)
{
    return cell.isOther != FALSE;
}
bool IsOtherColorCell(const CLxToolBarColorButton& cell)
{
    return cell.isOtherColorCell != FALSE;
}
bool IsAutomaticButton(const CLxToolBarColorButton& cell)
{
    return cell.isAutomatic != FALSE;
}
bool IsCaption(const CLxToolBarColorButton& cell)
{
    return cell.isLabel != FALSE;
}

// Every shown cell lies inside the client area, none overlaps another, and every wide row's text fits.
void ExpectSoundLayout(CLxColorBar& bar)
{
    CRect client;
    bar.GetClientRect(client);
    const std::vector<CLxToolBarColorButton*> cells = Cells(bar);
    CClientDC dc(&bar);
    // The text is measured in the font selected here; with the device context's default font the
    // extents would say nothing about the labels. The old font goes back before the context is
    // released.
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    for (size_t i = 0; i < cells.size(); ++i) {
        const CRect r = cells[i]->m_rect;
        // An empty rectangle marks a hidden cell, which has no place to check.
        if (r.IsRectEmpty())
            continue;
        CRect inside;
        inside.IntersectRect(r, client);
        EXPECT_EQ(r, inside) << "cell " << i << " leaves the client area";
        // Starting after i compares each pair once. Cells that merely share an edge pass, because
        // a rectangle's right and bottom edges are exclusive and the intersection is then empty.
        for (size_t j = i + 1; j < cells.size(); ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(r, cells[j]->m_rect)) << "cells " << i << " and " << j << " overlap";
        }
        if (cells[i]->IsWideRow()) {
            EXPECT_LE(dc.GetTextExtent(cells[i]->m_strText).cx, r.Width()) << cells[i]->m_strText.GetString();
            EXPECT_LE(dc.GetTextExtent(cells[i]->m_strText).cy, r.Height()) << cells[i]->m_strText.GetString();
        }
    }
    dc.SelectObject(old);
}

class ColorBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The toolbar statics outlive a test, so they are reset both here and at the end;
        // otherwise one test's state would reach the next.
        ResetToolBarStatics();
        CLxPopupMenu::AnimationType = 0;
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 40, 40, 600, 460, SWP_NOZORDER);
        frame.ShowForInput();
        PumpAppMessages(30);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion leaves its popup open. It is closed here, before
        // the frame it was opened over is destroyed.
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->DestroyWindow();
        PumpAppMessages(20);
        frame.DestroyHost();
        PumpAppMessages(20);
        ResetToolBarStatics();
    }

    // A colour popup at a point of the frame; it deletes itself when closed.
    CColorPopup* OpenPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF current, LPCTSTR automatic, LPCTSTR other,
                           int columns, LPCTSTR document = nullptr,
                           const CList<COLORREF, COLORREF>* documentColors = nullptr)
    {
        // Stands in when the caller has no document colours, since the constructor is given a list
        // and not a pointer.
        CList<COLORREF, COLORREF> none;
        auto* popup =
            new CColorPopup(colors, current, automatic, other, document,
                            documentColors != nullptr ? *documentColors : none, columns, -1, -1, RGB(0, 0, 0), 0);
        // The point is in the frame's client coordinates, while the popup is placed in screen
        // coordinates.
        CPoint at(60, 60);
        frame.ClientToScreen(&at);
        // Null tells the caller that no popup exists; the tests assert on it before they use the
        // bar.
        if (!popup->CreatePopup(&frame, at.x, at.y, nullptr))
            return nullptr;
        PumpAppMessages(30);
        return popup;
    }

    ToolbarFrame frame;
};

struct GridCase {
    const char* name;
    int colorCount; // 0: the system's default palette
    // 0 leaves the choice of the column count to the bar.
    int columns;
    LPCTSTR automatic;
    LPCTSTR other;
    int expectedColumns;
    // The palette cells divided by the columns, rounded up: 40 colours in 7 columns need 6 rows,
    // the last one holding 5 cells.
    int expectedRows;
};

TEST_F(ColorBarTest, PopupLayout_PlacesThePaletteInColumnsWithItsWideRows)
{
    const GridCase cases[] = {
        {"default palette", 0, 0, nullptr, nullptr, 5, 4},
        {"20 colours in 8 columns", 20, 8, nullptr, nullptr, 8, 3},
        {"40 colours, columns chosen", 40, 0, nullptr, nullptr, 7, 6},
        {"automatic and other rows", 16, 6, L"Auto", L"More...", 6, 3},
        {"other row only", 12, 6, nullptr, L"More...", 6, 2},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        CColorPopup* popup = OpenPopup(*Palette(c.colorCount), (COLORREF)-1, c.automatic, c.other, c.columns);
        ASSERT_NE(nullptr, popup);
        CLxColorBar& bar = popup->colorBar;
        const std::vector<CLxToolBarColorButton*> cells = PaletteCells(bar);
        // An empty palette is replaced by the default one of 20 colours, so the count to expect is
        // not the count passed in.
        ASSERT_EQ(static_cast<size_t>(c.colorCount == 0 ? 20 : c.colorCount), cells.size());
        int columns = 0, rows = 0;
        bar.GetColorGridSize(TRUE, columns, rows);
        EXPECT_EQ(c.expectedColumns, columns);
        EXPECT_EQ(c.expectedRows, rows);
        // Cell k sits in column k % columns and row k / columns of the first cell's grid.
        const CPoint origin = cells[0]->m_rect.TopLeft();
        const CSize cell = bar.cellSize;
        for (size_t k = 0; k < cells.size(); ++k) {
            // Cells touch without gaps, so a position is the origin plus whole cells. With 8
            // columns, cell 9 lies in column 1 of row 1, one cell width right of the origin and
            // one cell height below it.
            const CPoint expected(origin.x + static_cast<int>(k % columns) * cell.cx,
                                  origin.y + static_cast<int>(k / columns) * cell.cy);
            EXPECT_EQ(expected, cells[k]->m_rect.TopLeft()) << "cell " << k;
            EXPECT_EQ(cell, cells[k]->m_rect.Size()) << "cell " << k;
        }
        // Height beyond the grid and the outer margins. An automatic row adds one wide button
        // height; without it, an other row brings a vertical margin instead. The other row then
        // adds its own height, so both rows together cost two button heights and a lone other row
        // costs one plus the margin.
        int extra = 0;
        if (c.automatic != nullptr)
            extra += bar.wideButtonHeight;
        else if (c.other != nullptr)
            extra += bar.vertMargin;
        if (c.other != nullptr)
            extra += bar.wideButtonHeight;
        const CSize size = bar.CalcDynamicSize(TRUE);
        EXPECT_EQ(columns * cell.cx + 2 * bar.horzMargin, size.cx);
        EXPECT_EQ(rows * cell.cy + extra + 2 * bar.vertMargin, size.cy);
        CRect client;
        bar.GetClientRect(client);
        // The popup is sized to the bar, so the computed size must match the client area exactly,
        // not just fit into it.
        EXPECT_EQ(size, client.Size());
        ExpectSoundLayout(bar);
        // Closed inside the loop so that the next case opens alone. The references to the bar and
        // its cells are dead from here on.
        popup->DestroyWindow();
        PumpAppMessages(20);
    }
}

TEST_F(ColorBarTest, CurrentColourOutsideThePalette_ShowsItsCellBesideTheOtherButtonUntilAPaletteColourIsSet)
{
    // RGB(1, 2, 3) cannot be in the palette, whose red parts here are multiples of 10. That forces
    // the bar to show the current colour in a cell of its own.
    CColorPopup* popup = OpenPopup(*Palette(12), RGB(1, 2, 3), nullptr, L"Other...", 4);
    ASSERT_NE(nullptr, popup);
    CLxColorBar& bar = popup->colorBar;
    CLxToolBarColorButton* other = FindCell(bar, IsOtherButton);
    CLxToolBarColorButton* current = FindCell(bar, IsOtherColorCell);
    ASSERT_NE(nullptr, other);
    ASSERT_NE(nullptr, current);
    const int fullWidth = 4 * bar.cellSize.cx;
    // The other button gives up one cell width to the current-colour cell and half a margin at
    // either end. The half is rounded down before it is doubled, as in the bar: a margin of 5
    // would take 4 pixels, not 5.
    EXPECT_EQ(fullWidth - bar.cellSize.cx - 2 * (bar.horzMargin / 2), other->m_rect.Width());
    EXPECT_FALSE(current->m_rect.IsRectEmpty());
    EXPECT_TRUE(current->selected);
    EXPECT_EQ(RGB(1, 2, 3), current->color);
    EXPECT_GE(current->m_rect.left, other->m_rect.right);
    // Centred on the other button's line.
    EXPECT_NEAR(other->m_rect.CenterPoint().y, current->m_rect.CenterPoint().y, 2);
    ExpectSoundLayout(bar);

    // Refilling the shared array with the same count yields the same values, so this is the colour
    // the popup holds at index 5.
    const COLORREF inPalette = (*Palette(12))[5];
    bar.SetColor(inPalette);
    EXPECT_TRUE(current->m_rect.IsRectEmpty());
    // With the current-colour cell hidden, the button takes back the cell width it had given up.
    EXPECT_EQ(fullWidth - 2 * (bar.horzMargin / 2), other->m_rect.Width());
    EXPECT_TRUE(PaletteCells(bar)[5]->selected);
    int selectedCells = 0;
    for (CLxToolBarColorButton* cell : Cells(bar))
        selectedCells += cell->selected && !cell->isOtherColorCell ? 1 : 0;
    EXPECT_EQ(1, selectedCells);
    popup->DestroyWindow();
}

TEST_F(ColorBarTest, AutomaticCurrentColour_SelectsTheAutomaticButtonAndHidesTheCurrentCell)
{
    // The value -1 is no palette colour; as the current colour it stands for the automatic choice,
    // so neither a palette cell nor the current-colour cell may show it.
    CColorPopup* popup = OpenPopup(*Palette(8), (COLORREF)-1, L"Automatic", L"Other...", 4);
    ASSERT_NE(nullptr, popup);
    CLxColorBar& bar = popup->colorBar;
    EXPECT_TRUE(FindCell(bar, IsAutomaticButton)->selected);
    EXPECT_TRUE(FindCell(bar, IsOtherColorCell)->m_rect.IsRectEmpty());
    for (CLxToolBarColorButton* cell : PaletteCells(bar))
        EXPECT_FALSE(cell->selected);
    popup->DestroyWindow();
}

TEST_F(ColorBarTest, DockedTornOffBar_HidesItsDocumentColoursAndCollapsesTheSeparators)
{
    CList<COLORREF, COLORREF> documentColors;
    documentColors.AddTail(RGB(9, 9, 9));
    documentColors.AddTail(RGB(8, 8, 8));
    CColorPopup* popup = OpenPopup(*Palette(8), (COLORREF)-1, nullptr, L"Other...", 4, L"Document", &documentColors);
    ASSERT_NE(nullptr, popup);
    // In the popup the document colours show, under their caption.
    CLxToolBarColorButton* caption = FindCell(popup->colorBar, IsCaption);
    ASSERT_NE(nullptr, caption);
    EXPECT_FALSE(caption->m_rect.IsRectEmpty());
    // Taken while the document colours are shown, as the reference for the shorter torn-off bar
    // below.
    const int popupHeight = popup->colorBar.CalcDynamicSize(TRUE).cy;

    CLxColorBar torn(popup->colorBar, 0);
    ASSERT_TRUE(torn.CreateControl(&frame, CRect(300, 10, 420, 200), 0));
    std::vector<CRect> separators;
    for (int i = 0; i < torn.GetCount(); ++i) {
        // Gathered in bar order, so the checks below say that the first separator stays and the
        // second collapses.
        if (torn.GetButton(i)->m_nStyle & kButtonSeparator)
            separators.push_back(torn.GetButton(i)->m_rect);
    }
    ASSERT_EQ(2u, separators.size());
    EXPECT_FALSE(separators[0].IsRectEmpty());
    EXPECT_TRUE(separators[1].IsRectEmpty());
    for (CLxToolBarColorButton* cell : Cells(torn)) {
        if (cell->isDocument) {
            EXPECT_TRUE(cell->m_rect.IsRectEmpty());
        }
    }
    ExpectSoundLayout(torn);
    // Its size leaves no room for them.
    torn.cellSize = popup->colorBar.cellSize;
    // The child control fitted its cells to its own rectangle. With the popup's cell size and
    // button height copied over, the two heights differ only by the parts left out.
    torn.wideButtonHeight = popup->colorBar.wideButtonHeight;
    // The two document colours fit in one row of 4 columns, so what disappears is one cell height,
    // the caption's button height, a vertical margin and 4 more pixels.
    EXPECT_EQ(popupHeight - (1 * torn.cellSize.cy + torn.wideButtonHeight + torn.vertMargin + 4),
              torn.CalcDynamicSize(TRUE).cy);
    torn.DestroyWindow();
    popup->DestroyWindow();
}

TEST_F(ColorBarTest, ChildControl_FillsItsRectangleWithSquareCells)
{
    CLxColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(10, 10, 170, 140), 0x7402));
    EXPECT_EQ(20, static_cast<int>(bar.colors.GetSize()));
    EXPECT_EQ(bar.cellSize.cx, bar.cellSize.cy);
    CRect client;
    bar.GetClientRect(client);
    // Square cells cannot always use up the whole rectangle, so the grid has to fit within the
    // client area rather than equal it.
    const CSize size = bar.CalcDynamicSize(TRUE);
    EXPECT_LE(size.cx, client.Width());
    EXPECT_LE(size.cy, client.Height());
    // Centred: the offsets split what is left.
    EXPECT_EQ((client.Width() - size.cx) / 2, bar.horzOffset);
    EXPECT_EQ((client.Height() - size.cy) / 2, bar.vertOffset);
    ExpectSoundLayout(bar);
    bar.DestroyWindow();
}

TEST_F(ColorBarTest, AChosenColourGivesTheFocusToTheLibrarysTopLevelFrameWhileOneIsSet)
{
    CLxColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(10, 10, 170, 140), 0x7402));
    CLxToolbarButton* cell = nullptr;
    // Stops at the first enabled cell that is neither a caption, a document colour, the automatic
    // button nor the other button, so that clicking it simply chooses a colour.
    for (int i = 0; i < bar.GetCount() && cell == nullptr; ++i) {
        auto* button = DYNAMIC_DOWNCAST(CLxToolBarColorButton, bar.GetButton(i));
        if (button != nullptr && !button->isLabel && !button->isDocument && !button->isAutomatic && !button->isOther &&
            (button->m_nStyle & kButtonDisabled) == 0)
            cell = button;
    }
    ASSERT_NE(nullptr, cell);
    // A frame the application chose, or an in-place frame, stands for the bar's own frame.
    CFrameWnd* chosen = new CFrameWnd; // deletes itself when destroyed
    ASSERT_TRUE(chosen->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 60), &frame));
    // The handle is kept apart from the object, which deletes itself with its window; the focus
    // check and the final destruction need only the handle.
    const HWND chosenHandle = chosen->GetSafeHwnd();
    struct Case {
        CFrameWnd* set;
        HWND expected;
    };
    const Case cases[] = {{chosen, chosenHandle}, {nullptr, frame.GetSafeHwnd()}};
    // Puts the global frame pointer back when the test ends, so that no later test sees the frame
    // made here.
    lxtest::Restore<CFrameWnd*> holder(g_pTopLevelFrame);
    for (const Case& c : cases) {
        // Both cases start with the focus on the bar. Without this the second could pass or fail
        // on where the first had left it.
        bar.SetFocus();
        g_pTopLevelFrame = c.set;
        EXPECT_TRUE(bar.OnButtonClick(cell));
        g_pTopLevelFrame = nullptr;
        EXPECT_EQ(c.expected, ::GetFocus()) << (c.set != nullptr ? "chosen frame" : "none set");
    }
    ::DestroyWindow(chosenHandle);
    bar.DestroyWindow();
}

// ---- Drawing ----

struct CellLook {
    const char* name;
    BOOL selected;
    BOOL highlighted;
    BOOL disabled;
};

TEST_F(ColorBarTest, CellDrawing_FillsItsColourFramesItAndMarksTheSelectedAndHotCell)
{
    // Gives the shadow and highlight colours known values, which the pixel checks compare against.
    InstallToolbarPalette();
    const COLORREF cellColor = RGB(30, 160, 90);
    const CRect rect(0, 0, 24, 24);
    const CellLook looks[] = {
        {"plain", FALSE, FALSE, FALSE},
        {"selected", TRUE, FALSE, FALSE},
        {"hot", FALSE, TRUE, FALSE},
        {"disabled", FALSE, FALSE, TRUE},
    };
    for (const CellLook& look : looks) {
        SCOPED_TRACE(look.name);
        CLxToolBarColorButton cell(cellColor, FALSE, FALSE, nullptr, look.selected);
        if (look.disabled)
            cell.m_nStyle |= kButtonDisabled;
        // Remembered because drawing must leave the button's style as it found it.
        const UINT style = cell.m_nStyle;
        TestSurface surface(24, 24, RGB(255, 255, 255));
        cell.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, look.highlighted);
        EXPECT_EQ(style, cell.m_nStyle) << "the drawing style is restored";
        // The inner rectangle lies two border widths in: framed, and filled with the colour unless disabled.
        const int bx = 2 * ::GetSystemMetrics(SM_CXBORDER), by = 2 * ::GetSystemMetrics(SM_CYBORDER);
        // With one-pixel system borders bx and by are 2, so the fill runs from 3 up to but not
        // including 20 and covers 17 by 17 pixels. The frame then lies at 2 and at 20, which is 24
        // - bx - 2.
        const CRect fill(bx + 1, by + 1, 24 - bx - 2, 24 - by - 2);
        // An exact count: 289 pixels with one-pixel borders. A fill that is too small or spotted
        // by another colour fails, and a disabled cell must show none of its colour.
        EXPECT_EQ(look.disabled ? 0 : fill.Width() * fill.Height(), surface.CountColor(fill, cellColor));
        if (look.disabled) {
            // Etched: highlight then shadow one pixel further.
            EXPECT_EQ(ToolbarPalette::barHighlight, surface.Color(bx, 12));
            EXPECT_EQ(ToolbarPalette::barShadow, surface.Color(bx + 1, 12));
        } else {
            EXPECT_EQ(ToolbarPalette::barShadow, surface.Color(bx, 12));
            EXPECT_EQ(ToolbarPalette::barShadow, surface.Color(12, by));
            // The fill's outline and the frame share the right and bottom edges: one line, not two.
            EXPECT_EQ(ToolbarPalette::barShadow, surface.Color(24 - bx - 2, 12));
            EXPECT_EQ(ToolbarPalette::barShadow, surface.Color(12, 24 - by - 2));
            EXPECT_NE(ToolbarPalette::barShadow, surface.Color(24 - bx - 1, 12));
            EXPECT_NE(ToolbarPalette::barShadow, surface.Color(12, 24 - by - 1));
        }
        // The state border at the cell's edge: sunken when selected, raised when hot, none otherwise.
        const COLORREF top = surface.Color(12, 0), bottom = surface.Color(12, 23);
        if (look.selected) {
            EXPECT_EQ(ToolbarPalette::barShadow, top);
            EXPECT_EQ(ToolbarPalette::barHighlight, bottom);
        } else if (look.highlighted) {
            EXPECT_EQ(ToolbarPalette::barHighlight, top);
            EXPECT_EQ(ToolbarPalette::barShadow, bottom);
        } else {
            EXPECT_NE(ToolbarPalette::barShadow, top);
            EXPECT_NE(ToolbarPalette::barHighlight, top);
            // With no state border both edges show the same background.
            EXPECT_EQ(top, bottom);
        }
        surface.SavePng(std::string("cell_") + look.name);
    }
}

namespace {

// The pixels of a window's client rectangle as they are on screen, row by row.
std::vector<COLORREF> ShownPixels(CWnd& window, const CRect& rect)
{
    std::vector<COLORREF> pixels;
    // Reads the screen itself, so the window has to be visible, uncovered and already painted when
    // this is called.
    CClientDC dc(&window);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    }
    return pixels;
}

int DifferentPixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    // The -1 keeps a size mismatch from passing either as equal or as a positive difference. Two
    // empty pictures do compare as equal, so the caller must check that a picture was taken at
    // all.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

// A bar whose colour dialog, cancelled, records what the other-colour button shows while it would run.
class DialogProbeBar : public CLxColorBar {
public:
    // Stands in for the real dialog, so nothing modal opens. The pixels are taken at the moment of
    // the call, and FALSE reports a cancelled choice with the colour argument left untouched.
    BOOL OpenColorDialog(COLORREF, COLORREF&) override
    {
        if (other != nullptr)
            shown = ShownPixels(*this, other->m_rect);
        return FALSE;
    }
    // Points at a button of this bar and stays null until the test sets it after creation; with
    // null, nothing is recorded.
    CLxToolBarColorButton* other = nullptr;
    std::vector<COLORREF> shown;
};

} // namespace

// The other-colour button loses its hot look on screen before the dialog opens, not after it closes.
TEST_F(ColorBarTest, OtherColourButton_ShowsItsPlainLookWhileTheDialogRuns)
{
    DialogProbeBar bar;
    // Set before the control is created, so that the bar has an other button when it is looked up
    // below.
    bar.otherLabel = L"More Colours...";
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(10, 10, 210, 220), 0x7402));
    bar.other = FindCell(bar, IsOtherButton);
    ASSERT_NE(nullptr, bar.other);
    const CRect rect = bar.other->m_rect;
    ASSERT_FALSE(rect.IsRectEmpty());
    // Painted at once, since the plain picture is read straight from the screen on the next line.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<COLORREF> plain = ShownPixels(bar, rect);
    const CPoint center = rect.CenterPoint();
    CPoint screen = center;
    bar.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // Sent in addition to moving the real pointer, so the bar has handled the move when the call
    // returns. The update that follows paints the hot look before it is compared.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(center.x, center.y));
    bar.UpdateWindow();
    ASSERT_GT(DifferentPixels(plain, ShownPixels(bar, rect)), 0) << "the button shows hot under the pointer";
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(center.x, center.y));
    // Guards the comparison below: an empty record means the dialog was never asked for.
    ASSERT_FALSE(bar.shown.empty()) << "the dialog ran";
    EXPECT_EQ(0, DifferentPixels(plain, bar.shown));
    bar.DestroyWindow();
}

// ---- Command update, archive, tooltips, accessibility ----

TEST_F(ColorBarTest, CommandUpdateWithoutHandler_DisablesEveryCell)
{
    CLxColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(10, 10, 170, 140), 0x7403));
    bar.UpdateCommandUI(&frame, FALSE);
    EXPECT_FALSE(bar.enabledState);
    for (CLxToolBarColorButton* cell : Cells(bar))
        EXPECT_NE(0u, cell->m_nStyle & kButtonDisabled);
    // A click on a disabled cell chooses nothing.
    const COLORREF before = bar.GetColor();
    // The middle of the fourth colour cell, so the click surely lands on a cell and is refused for
    // its disabled state rather than for missing it.
    const CPoint at = Cells(bar)[3]->m_rect.CenterPoint();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(before, bar.GetColor());
    EXPECT_FALSE(Cells(bar)[3]->selected);
    bar.DestroyWindow();
}

TEST_F(ColorBarTest, ArchiveRoundTrip_KeepsTheSettingsAndColoursButNotTheCurrentColour)
{
    CList<COLORREF, COLORREF> documentColors;
    CLxColorBar source(*Palette(6), RGB(1, 2, 3), L"Auto", L"More...", L"Doc", documentColors, 3, 2, 4, RGB(7, 7, 7),
                       0x7404);
    source.useSystemColorDialog = TRUE;
    CMemFile file;
    {
        // The inner block closes the archive, which flushes its buffer into the file. Only then
        // can the file be rewound and read back.
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CLxColorBar loaded;
    // Differs from the source's RGB(1, 2, 3), so the checks below can tell a kept colour from a
    // loaded one.
    loaded.currentColor = RGB(40, 50, 60);
    // Created with another command id than the source's 0x7404, which shows that loading replaces
    // it.
    ASSERT_TRUE(loaded.CreateControl(&frame, CRect(10, 10, 170, 140), 0x9999));
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(3, loaded.columns);
    EXPECT_EQ(2, loaded.rowsWhenDocked);
    EXPECT_EQ(4, loaded.columnsWhenDockedVert);
    EXPECT_EQ(RGB(7, 7, 7), loaded.automaticColor);
    EXPECT_EQ(CString(L"Auto"), loaded.automaticLabel);
    EXPECT_EQ(CString(L"More..."), loaded.otherLabel);
    EXPECT_EQ(CString(L"Doc"), loaded.documentLabel);
    EXPECT_FALSE(loaded.isToolBarMode);
    EXPECT_EQ(0x7404u, loaded.commandId);
    EXPECT_TRUE(loaded.useSystemColorDialog);
    ASSERT_EQ(6, static_cast<int>(loaded.colors.GetSize()));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*Palette(6))[i], loaded.colors[i]);
    EXPECT_EQ(RGB(40, 50, 60), loaded.currentColor);
    // Rebuilt: automatic button, six cells, other button and the current-colour cell showing the kept colour.
    EXPECT_EQ(6u, PaletteCells(loaded).size());
    ASSERT_NE(nullptr, FindCell(loaded, IsOtherColorCell));
    EXPECT_EQ(RGB(40, 50, 60), FindCell(loaded, IsOtherColorCell)->color);
    loaded.DestroyWindow();
}

TEST_F(ColorBarTest, TooltipsAndAccessibleNames_NameCellsByColourOrLabel)
{
    CArray<COLORREF, COLORREF> colors;
    colors.Add(RGB(1, 2, 3));
    colors.Add(RGB(255, 0, 171));
    CColorPopup* popup = OpenPopup(colors, (COLORREF)-1, L"Automatic", L"Other...", 2);
    ASSERT_NE(nullptr, popup);
    CLxColorBar& bar = popup->colorBar;
    CString tip;
    ASSERT_TRUE(bar.GetButtonToolTipText(PaletteCells(bar)[0], tip));
    // Each channel is written as two upper-case hexadecimal digits. The second colour's blue of
    // 171 is 10 * 16 + 11 and so becomes AB.
    EXPECT_EQ(CString(L"Hex={01,02,03}"), tip);
    ASSERT_TRUE(bar.GetButtonToolTipText(FindCell(bar, IsAutomaticButton), tip));
    EXPECT_EQ(CString(L"Automatic"), tip);
    TOOLINFO info = {};
    ASSERT_TRUE(PaletteCells(bar)[1]->OnToolHitTest(&bar, &info));
    EXPECT_STREQ(L"Hex={FF,00,AB}", info.lpszText);
    // The hit test hands over a text allocated with malloc, and by MFC's convention the receiver
    // frees it.
    free(info.lpszText);

    // Accessibility is switched on for this test only; the old setting returns when the test ends,
    // even after a failed assertion.
    lxtest::Restore keepAccessibilityEnabled(g_globalUiData.accessibilityEnabled);
    g_globalUiData.accessibilityEnabled = TRUE;
    IAccessible* acc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(bar.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    struct NameCase {
        // Child ids count from 1, while CHILDID_SELF asks for the bar's own name.
        LONG child;
        const wchar_t* name;
    };
    // Children in bar order: automatic, two cells, other button, current-colour cell (hidden: not a child).
    const NameCase names[] = {{CHILDID_SELF, L"ColorPicker"},
                              {1, L"Automatic"},
                              {2, L"Hex={01,02,03}"},
                              {3, L"Hex={FF,00,AB}"},
                              {4, L"Other..."}};
    for (const NameCase& n : names) {
        BSTR name = nullptr;
        ASSERT_EQ(S_OK, acc->get_accName(LongVariant(n.child), &name)) << n.child;
        EXPECT_STREQ(n.name, name) << n.child;
        ::SysFreeString(name);
    }
    BSTR none = nullptr;
    // There is no child 40, which is answered with S_FALSE and no name, not with an error code.
    EXPECT_EQ(S_FALSE, acc->get_accName(LongVariant(40), &none));
    // The reference is given back while the bar's window still exists.
    acc->Release();
    popup->DestroyWindow();
}

TEST(ColorBarPalette, DefaultPalette_GivesTwentyColoursAndNamedColoursUseTheTable)
{
    CArray<COLORREF, COLORREF> colors;
    // A null palette selects the default colours. These functions are static, so the test needs
    // neither a window nor the fixture.
    EXPECT_EQ(20, CLxColorBar::InitColorsFromPalette(nullptr, colors));
    EXPECT_EQ(RGB(0, 0, 0), colors[0]);
    EXPECT_EQ(RGB(255, 255, 255), colors[19]);
    EXPECT_EQ(CString(L"Hex={0A,0B,0C}"), CLxColorBar::GetColorName(RGB(10, 11, 12)));
    // The name table is static and shared by the whole process. An entry in it takes precedence
    // over the hexadecimal form, and it is removed at the end so that other tests still see the
    // plain name.
    CLxColorBar::ColorNames.SetAt(RGB(10, 11, 12), L"Slate");
    EXPECT_EQ(CString(L"Slate"), CLxColorBar::GetColorName(RGB(10, 11, 12)));
    CLxColorBar::ColorNames.RemoveKey(RGB(10, 11, 12));
}

} // namespace
