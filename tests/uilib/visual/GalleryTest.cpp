// Draws every element of the base look in its states into one PNG, for a person to look at.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManagerXP.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds lists of small labelled drawings, lays them out on a grid, and paints them into one
// surface that is saved as a PNG. The picture is made twice, first in the system colours for
// viewing and then in the test palette, and only the second is checked by reading pixels. A cell's
// label is the key that joins it to its expected pixels, so the two texts must match exactly.
// Colours must be set before the look refreshes, and the look must be refreshed before drawing,
// because it keeps colours of its own derived from them. The base look is compared through a fixed
// table, the derived looks through probes built from their own colour fields.
struct Cell
{
    // Printed above the drawing and compared with wcscmp to find the cell's probes, so renaming a
    // cell means renaming its probes as well.
    const wchar_t* label;
    // Receives the cell's rectangle in surface coordinates. It may leave colours, background mode
    // or selected objects changed, because DrawGallery restores the device context after each
    // call.
    std::function<void(CLxVisualManager*, CDC*, CRect)> draw;
};

// Many drawings are centred in the cell or measured from its right or bottom edge, so changing the
// width or height moves them away from the pixel positions written in the probes. The column count
// can change freely, since probes are relative to the cell.
const int kCellWidth = 150;
const int kCellHeight = 56;
const int kColumns = 6;

TestToolbarButton Button(UINT style, LxToolbarButtonKind kind = LxButtonPlain)
{
    // Pressed, checked and disabled come in through the style bits. The draw state is a separate
    // argument of the drawing calls, so a cell has to supply both.
    TestToolbarButton button;
    button.look.style = style;
    button.look.kind = kind;
    return button;
}

TestCaptionButton CaptionButton(CRect rect, BOOL pushed, BOOL hot)
{
    TestCaptionButton button;
    button.look.rect = rect;
    button.look.pushed = pushed;
    button.look.hot = hot;
    // Each caption button cell shows the same close glyph, so the cells differ only in their
    // state.
    button.look.glyph = GlyphClose;
    return button;
}

CRect Centered(CRect rect, int cx, int cy)
{
    const CPoint c = rect.CenterPoint();
    // The right and bottom edges are computed from the left and top ones, which keeps odd sizes
    // exact. With cx 15 and a centre of 50 the result is 43 to 58, where taking half on both sides
    // would give a width of 14.
    return CRect(c.x - cx / 2, c.y - cy / 2, c.x - cx / 2 + cx, c.y - cy / 2 + cy);
}

CRect CellRect(size_t index)
{
    // Cells fill a row from left to right before the next one starts. Index 7 is column 1 of row
    // 1, so x is 150 and y is 56.
    const int x = static_cast<int>(index % kColumns) * kCellWidth;
    const int y = static_cast<int>(index / kColumns) * kCellHeight;
    // A margin of 2 on each side leaves 146 by 52 pixels to draw in, with 4 pixels between
    // neighbours. Index 7 thus gives the rectangle 152, 58, 298, 110.
    return CRect(x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2);
}

std::vector<Cell> BarCells()
{
    std::vector<Cell> cells;
    cells.push_back({L"bar + border", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         TestBar bar;
                         bar.look.barStyle = 0xF00;
                         // The background goes first because it covers the whole rectangle,
                         // including the edge pixels where the border is drawn. The probes read
                         // that border in the last column, 145, and the last row, 51.
                         vm->FillBarBackground(dc, As<CLxBaseControlBar>(bar), r, r);
                         vm->DrawBarBorder(dc, As<CLxBaseControlBar>(bar), r);
                     }});
    cells.push_back({L"gripper + separator", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillBarBackground(dc, nullptr, r, r);
                         vm->DrawBarGripper(dc, CRect(r.left, r.top, r.left + 10, r.bottom), TRUE, nullptr);
                         // The separator is given 8 columns, 40 to 47, and draws its pair of lines
                         // in the middle: the dark one at 43 and the light one at 44.
                         vm->DrawSeparator(dc, nullptr, CRect(r.left + 40, r.top, r.left + 48, r.bottom), TRUE);
                     }});
    const struct
    {
        const wchar_t* label;
        UINT style;
        // Checked and disabled use the regular draw state and differ from the normal button by
        // their style bit alone, while hot differs by its draw state alone.
        ButtonDrawState state;
    } buttons[] = {{L"button normal", 0, ButtonsIsRegular},
                   {L"button hot", 0, ButtonsIsHighlighted},
                   {L"button pressed", kTbbsPressed, ButtonsIsPressed},
                   {L"button checked", kTbbsChecked, ButtonsIsRegular},
                   {L"button disabled", kTbbsDisabled, ButtonsIsRegular}};
    for (const auto& b : buttons) {
        // The lambda runs after this function has returned, when the local table is gone, so the
        // values are copied and captured instead of a reference to the row. The label pointer may
        // be kept because string literals live as long as the program.
        const UINT style = b.style;
        const ButtonDrawState state = b.state;
        cells.push_back({b.label, [style, state](CLxVisualManager* vm, CDC* dc, CRect r) {
                             vm->FillBarBackground(dc, nullptr, r, r);
                             TestToolbarButton button = Button(style);
                             // In a cell of 146 by 52 the centre is 73, 26, so the face covers
                             // columns 43 to 102 and rows 14 to 37. The button probes at 43 and
                             // 102 are therefore its left and right edges.
                             const CRect face = Centered(r, 60, 24);
                             vm->FillButtonBackground(dc, As<CLxToolbarButton>(button), face, state);
                             vm->DrawButtonBorder(dc, As<CLxToolbarButton>(button), face, state);
                             dc->SetBkMode(TRANSPARENT);
                             // The look chooses the text colour from the button and its state.
                             // This is what makes the disabled cell's letters grey, which its
                             // second probe checks.
                             dc->SetTextColor(vm->GetToolbarButtonTextColor(As<CLxToolbarButton>(button), state));
                             CRect text = face;
                             dc->DrawText(CString(L"Add"), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                         }});
    }
    cells.push_back({L"menu item + check", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillBarBackground(dc, nullptr, r, r);
                         // Starting 16 rows down keeps the item clear of the label, which takes
                         // the top 14 rows of the cell.
                         CRect item(r.left + 4, r.top + 16, r.right - 4, r.top + 36);
                         CRect text;
                         vm->DrawHighlightedMenuItem(dc, nullptr, item, text, 0, 0);
                         // Drawn after the highlight, which would otherwise paint over it. The
                         // mark gets the leftmost 20 columns of the item, 4 to 23, and its black
                         // is probed at column 17.
                         vm->DrawMenuCheckMark(dc, nullptr, CRect(item.left, item.top, item.left + 20, item.bottom),
                                               TRUE, FALSE);
                     }});
    cells.push_back({L"menu label", [](CLxVisualManager* vm, CDC* dc, CRect r) { vm->DrawMenuLabel(dc, r); }});
    cells.push_back({L"popup border + shadow", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // The menu is kept 30 columns from the right edge and 12 rows from the
                         // bottom, because the shadow falls outside the menu and would be clipped
                         // at the cell's edge. The menu's last column is 146 - 30 - 1 = 115, where
                         // the probe expects the dark border.
                         CRect menu(r.left + 10, r.top + 4, r.right - 30, r.bottom - 12);
                         vm->FillBarBackground(dc, nullptr, menu, menu);
                         vm->DrawPopupMenuBorder(dc, nullptr, menu);
                         vm->DrawPopupMenuShadow(dc, menu, CRect(), vm->menuShadowDepth, 100, 75, nullptr, nullptr,
                                                 FALSE);
                     }});
    cells.push_back({L"tear-off / resize", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // The bars use separate rows, 14 to 23 and 30 to 41, so each can be
                         // probed by itself: row 18 for the tear-off bar and row 32 for the resize
                         // bar.
                         vm->DrawPopupMenuTearOffBar(dc, CRect(r.left, r.top + 14, r.right, r.top + 24), TRUE);
                         vm->DrawPopupMenuResizeBar(dc, CRect(r.left, r.top + 30, r.right, r.top + 42), 1);
                     }});
    cells.push_back({L"scroll buttons", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // The two buttons pass opposite values for both of their first two flags,
                         // so one cell shows both sets of values.
                         vm->DrawMenuScrollButton(dc, CRect(r.left, r.top + 16, r.right, r.top + 30), FALSE, TRUE,
                                                  FALSE, FALSE);
                         vm->DrawMenuScrollButton(dc, CRect(r.left, r.top + 36, r.right, r.bottom), TRUE, FALSE,
                                                  FALSE, FALSE);
                     }});
    cells.push_back({L"system buttons", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         const UINT commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
                         // Each button is 18 wide and starts 22 after the one before, leaving 4
                         // columns between them. The third covers columns 48 to 65 and is the
                         // pressed one; its middle, column 57, is where the glyph is probed.
                         for (int i = 0; i < 3; ++i)
                             vm->DrawMenuBarSystemButton(dc, CRect(r.left + 4 + 22 * i, r.top + 20, r.left + 22 + 22 * i,
                                                                   r.top + 38),
                                                         commands[i], i == 2 ? kTbbsPressed : 0, FALSE);
                     }});
    return cells;
}

std::vector<Cell> CaptionCells()
{
    std::vector<Cell> cells;
    // Both variants come from the same code, with the flag captured by value because the loop
    // variable is gone when the drawing runs.
    for (BOOL active : {TRUE, FALSE}) {
        cells.push_back({active ? L"caption active" : L"caption inactive", [active](CLxVisualManager* vm, CDC* dc,
                                                                                    CRect r) {
                             CRect caption(r.left, r.top + 16, r.right, r.top + 36);
                             // The fill returns the colour that its caption text needs, so it has
                             // to run before the text is drawn.
                             dc->SetTextColor(vm->FillDockingBarCaption(dc, nullptr, active, caption, CRect()));
                             dc->SetBkMode(TRANSPARENT);
                             vm->DrawDockingBarCaptionText(dc, nullptr, active, CString(L"Folders"), caption);
                         }});
    }
    // Pushed and hot travel inside the button object, whereas disabled is handed to
    // DrawCaptionButton as an argument of its own.
    const struct
    {
        const wchar_t* label;
        BOOL pushed;
        BOOL hot;
        BOOL disabled;
    } states[] = {{L"caption btn normal", FALSE, FALSE, FALSE},
                  {L"caption btn pressed", TRUE, TRUE, FALSE},
                  {L"caption btn disabled", FALSE, FALSE, TRUE}};
    for (const auto& s : states) {
        const BOOL pushed = s.pushed, hot = s.hot, disabled = s.disabled;
        cells.push_back({s.label, [pushed, hot, disabled](CLxVisualManager* vm, CDC* dc, CRect r) {
                             vm->FillBarBackground(dc, nullptr, r, r);
                             // A size of 18 around the centre 73 gives columns 64 to 81. Those two
                             // edges are probed, and their light and dark colours swap when the
                             // button is pressed.
                             TestCaptionButton button = CaptionButton(Centered(r, 18, 18), pushed, hot);
                             vm->DrawCaptionButton(dc, As<CLxCaptionButton>(button), TRUE, TRUE, FALSE, disabled);
                         }});
    }
    cells.push_back({L"status panes + grip", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillBarBackground(dc, nullptr, r, r);
                         vm->DrawStatusBarPaneBorder(dc, nullptr, CRect(r.left + 2, r.top + 20, r.left + 50, r.top + 38),
                                                     0, 0);
                         // This pane differs from the first by its pop-out style, which turns the
                         // left edge from shadow into highlight. The probes read those edges at
                         // columns 2 and 54.
                         vm->DrawStatusBarPaneBorder(dc, nullptr, CRect(r.left + 54, r.top + 20, r.left + 100,
                                                                        r.top + 38),
                                                     0, kSbpsPopout);
                         vm->DrawStatusBarSizeGrip(dc, nullptr, CRect(r.right - 18, r.bottom - 18, r.right, r.bottom));
                     }});
    cells.push_back({L"status progress", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillBarBackground(dc, nullptr, r, r);
                         // The bar has 138 columns, from 4 to 141, and 40 of 100 fills about 55 of
                         // them, up to column 58. The probes therefore expect the highlight at 58
                         // and the plain face at 60.
                         vm->DrawStatusBarProgress(dc, nullptr, CRect(r.left + 4, r.top + 20, r.right - 4, r.top + 38),
                                                   100, 40, g_globalUiData.highlightColor, (COLORREF)-1,
                                                   (COLORREF)-1, TRUE);
                     }});
    cells.push_back({L"message bar", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         TestBar bar;
                         bar.look.messageBarMode = TRUE;
                         vm->FillCaptionBarMessageBackground(dc, As<CLxCaptionBar>(bar),
                                                             CRect(r.left, r.top + 16, r.right, r.bottom));
                     }});
    cells.push_back({L"splitter", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillSplitterBar(dc, nullptr, r);
                         // The border is inset by 10 columns on both sides, so it is told apart
                         // from the splitter's own fill. Its outer columns are 10 and 135, dark on
                         // the left and light on the right.
                         vm->DrawSplitterBorder(dc, nullptr, CRect(r.left + 10, r.top + 16, r.right - 10, r.bottom - 4));
                     }});
    cells.push_back({L"mini frame", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         CRect frame(r.left + 4, r.top + 14, r.right - 4, r.bottom - 2);
                         // The inside is painted here first, so that the frame does not show the
                         // surface's white between its border and its caption.
                         dc->FillSolidRect(&frame, g_globalUiData.barFaceColor);
                         vm->DrawMiniFrameBorder(dc, nullptr, frame, CRect(4, 4, 4, 4));
                         // The caption is inset by 4, the same as the border widths passed above,
                         // so it does not cover the border. It spans rows 18 to 31 of the cell.
                         CRect caption(frame.left + 4, frame.top + 4, frame.right - 4, frame.top + 18);
                         vm->FillMiniFrameCaption(dc, caption, nullptr, TRUE);
                     }});
    cells.push_back({L"floating toolbar", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         CRect frame(r.left + 4, r.top + 14, r.right - 4, r.bottom - 2);
                         vm->FillBarBackground(dc, nullptr, frame, frame);
                         // The background is filled first, as it covers the same rectangle that
                         // the border is drawn in. The last column, 141, and column 5 near the
                         // left edge are probed.
                         vm->DrawFloatingToolbarBorder(dc, nullptr, frame, CRect());
                     }});
    return cells;
}

std::vector<Cell> ControlCells()
{
    std::vector<Cell> cells;
    // A default button gets an extra dark outline, which moves the light edge in by one column:
    // the probes expect dark at 33 and light at 34, where the normal button has its light edge at
    // 33.
    const struct
    {
        const wchar_t* label;
        BOOL pushed;
        BOOL hot;
        BOOL isDefault;
    } faces[] = {{L"push normal", FALSE, FALSE, FALSE},
                 {L"push hot", FALSE, TRUE, FALSE},
                 {L"push pressed", TRUE, TRUE, FALSE},
                 {L"push default", FALSE, FALSE, TRUE}};
    for (const auto& f : faces) {
        const BOOL pushed = f.pushed, hot = f.hot, isDefault = f.isDefault;
        cells.push_back({f.label, [pushed, hot, isDefault](CLxVisualManager* vm, CDC* dc, CRect r) {
                             TestButton button;
                             button.pushed = pushed;
                             button.hot = hot;
                             button.isDefault = isDefault;
                             // DrawButtonFace reports the text colour through this variable, so
                             // the face must be drawn before the colour is selected for the text.
                             COLORREF text = 0;
                             // A width of 80 around the centre 73 gives columns 33 to 112, the two
                             // edges that the push button probes read.
                             const CRect face = Centered(r, 80, 24);
                             vm->DrawButtonFace(dc, face, As<CLxButton>(button), text);
                             dc->SetBkMode(TRANSPARENT);
                             dc->SetTextColor(text);
                             CRect textRect = face;
                             dc->DrawText(CString(L"OK"), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                         }});
    }
    cells.push_back({L"check boxes", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         // The three check states stand side by side, each 13 pixels square with a
                         // step of 20. State 0 covers columns 4 to 16 and state 1 covers 24 to 36,
                         // so the probes at 7 and 33 read an empty box and a check mark.
                         for (int state = 0; state < 3; ++state)
                             vm->DrawCheckBox(dc, CRect(r.left + 4 + 20 * state, r.top + 22, r.left + 17 + 20 * state,
                                                        r.top + 35),
                                              state, FALSE, FALSE, TRUE);
                         // The fourth place, 4 + 3 * 20 = 64, repeats state 1 with the last flag
                         // cleared, to show how that flag changes a checked box.
                         vm->DrawCheckBox(dc, CRect(r.left + 64, r.top + 22, r.left + 77, r.top + 35), 1, FALSE, FALSE,
                                          FALSE);
                     }});
    cells.push_back({L"radio buttons", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         // The buttons are 15 pixels square with a step of 20. Only the first has
                         // a probe; the other two are there for the person looking at the picture.
                         vm->DrawRadioButton(dc, CRect(r.left + 4, r.top + 20, r.left + 19, r.top + 35), FALSE, FALSE,
                                             FALSE, TRUE);
                         vm->DrawRadioButton(dc, CRect(r.left + 24, r.top + 20, r.left + 39, r.top + 35), TRUE, TRUE,
                                             FALSE, TRUE);
                         vm->DrawRadioButton(dc, CRect(r.left + 44, r.top + 20, r.left + 59, r.top + 35), TRUE, FALSE,
                                             FALSE, FALSE);
                     }});
    cells.push_back({L"group box", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         // A caption drawn in opaque mode would put a block of the current
                         // background colour behind its letters.
                         dc->SetBkMode(TRANSPARENT);
                         vm->DrawGroupBox(dc, nullptr, CRect(r.left + 4, r.top + 16, r.right - 4, r.bottom - 2),
                                          CString(L"Target"));
                     }});
    cells.push_back({L"tooltip", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // FillToolTip takes both colours by reference and can leave them as they
                         // are, so they need usable values beforehand. The text colour is selected
                         // only after the call, in case it was changed.
                         COLORREF text = ::GetSysColor(COLOR_INFOTEXT), border = text;
                         CRect tip(r.left + 4, r.top + 18, r.right - 4, r.bottom - 4);
                         vm->FillToolTip(dc, nullptr, tip, text, border);
                         dc->SetBkMode(TRANSPARENT);
                         dc->SetTextColor(text);
                         dc->DrawText(CString(L"Export"), &tip, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                     }});
    cells.push_back({L"slider", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         vm->DrawSliderChannel(dc, nullptr, FALSE, CRect(r.left + 6, r.top + 30, r.right - 6, r.top + 34),
                                               FALSE);
                         // The two thumbs have the same size and differ only in the hot flag. The
                         // second begins at column 80, and its theme colour is probed just inside
                         // the corner, at 81, 24.
                         vm->DrawSliderThumb(dc, nullptr, CRect(r.left + 40, r.top + 22, r.left + 50, r.top + 42), FALSE,
                                             FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
                         vm->DrawSliderThumb(dc, nullptr, CRect(r.left + 80, r.top + 22, r.left + 90, r.top + 42), TRUE,
                                             FALSE, FALSE, FALSE, FALSE, TRUE, FALSE);
                         // The tick is a single column 4 rows high, placed below the thumbs, which
                         // end at row 41, so that nothing overlaps it.
                         vm->DrawSliderTicks(dc, nullptr, CRect(r.left + 10, r.top + 46, r.left + 11, r.top + 50), FALSE,
                                             0, FALSE);
                     }});
    cells.push_back({L"popup window", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         CRect window(r.left + 4, r.top + 14, r.right - 4, r.bottom - 2);
                         vm->FillPopupWindowBackground(dc, window);
                         vm->DrawPopupWindowBorder(dc, window);
                         // The caption comes last and is inset by 2, so it leaves the window's
                         // outer edge visible. It covers rows 16 to 25 of the cell, and the probe
                         // reads row 18.
                         vm->FillPopupWindowCaption(dc, CRect(window.left + 2, window.top + 2, window.right - 2,
                                                              window.top + 12),
                                                    nullptr);
                     }});
    cells.push_back({L"message box strip", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         // The strip begins at row 28, where the probe expects its dark top line.
                         // Row 40 is well inside it and shows the fill.
                         vm->FillMessageBoxButtonArea(dc, nullptr, CRect(r.left, r.top + 28, r.right, r.bottom));
                     }});
    cells.push_back({L"dialog button strip", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         // As in the strip test of FramesLookTest.cpp, the first row is darkened
                         // more than the rest, so the probes expect 180 at row 28 and 189 at row
                         // 40.
                         vm->FillDialogButtonStrip(dc, nullptr, CRect(r.left, r.top + 28, r.right, r.bottom));
                         vm->DrawDialogSizeGrip(dc, nullptr, CRect(r.right - 16, r.bottom - 16, r.right, r.bottom));
                     }});
    cells.push_back({L"info tip + expand", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillDialogBackground(dc, nullptr, r);
                         // The tip is 16 pixels square from column 6, so both probes at column 14
                         // lie on its middle, one high and one low in the symbol.
                         vm->DrawControlInfoTip(dc, CRect(r.left + 6, r.top + 20, r.left + 22, r.top + 36), 0, 0,
                                                nullptr);
                         vm->DrawExpandButton(dc, CRect(r.left + 40, r.top + 18, r.left + 60, r.top + 38), FALSE, FALSE,
                                              FALSE, TRUE);
                     }});
    cells.push_back({L"item hooks", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // The background covers the whole cell, so it must come before the
                         // marker, text, arrow and glyph that are drawn onto it.
                         vm->FillOwnerDrawItem(dc, nullptr, r);
                         LxItemLook item;
                         item.text = L"Inbox";
                         const CRect line(r.left + 4, r.top + 18, r.right - 20, r.top + 34);
                         vm->DrawItemMarkerA(dc, nullptr, &item, line, 1, (COLORREF)-1);
                         vm->DrawItemText(dc, nullptr, &item, line, 64, (COLORREF)-1);
                         // The arrow has 14 columns of its own, 128 to 141, to the right of the
                         // text line, which ends at column 125. The black probed at 134 therefore
                         // belongs to the arrow and not to the text.
                         vm->DrawItemArrow(dc, nullptr, &item, CRect(r.right - 18, r.top + 18, r.right - 4, r.top + 34),
                                           0, (COLORREF)-1);
                         vm->DrawItemGlyph(dc, nullptr, CRect(r.left + 4, r.top + 38, r.left + 24, r.bottom), 0,
                                           (COLORREF)-1);
                     }});
    return cells;
}

// Every cell: its rectangle inside the surface, the drawing clipped to it, its label above.
void DrawGallery(TestSurface& surface, std::vector<Cell>& cells)
{
    // The look in force at the time of the call is used, so a caller that wants another one must
    // select it before drawing.
    CLxVisualManager* vm = CLxVisualManager::GetInstance();
    CDC& dc = surface.Dc();
    // The old font is selected again at the end, because a GDI font should not stay selected in a
    // device context that does not own it.
    HGDIOBJ oldFont = dc.SelectObject(g_globalUiData.regularFont.GetSafeHandle());
    for (size_t i = 0; i < cells.size(); ++i) {
        const CRect cell = CellRect(i);
        // Saved before the clip region is set, so that restoring removes both the clipping and
        // whatever the cell changed. Without this, one cell's text colour or mode could leak into
        // the next.
        const int saved = dc.SaveDC();
        CRgn clip;
        clip.CreateRectRgnIndirect(&cell);
        // Clipping keeps a drawing that runs past its rectangle, such as a shadow, from spoiling
        // pixels that a neighbour's probes read.
        dc.SelectClipRgn(&clip);
        cells[i].draw(vm, &dc, cell);
        dc.RestoreDC(saved);
        // The label is written after the cell, since many cells fill their whole rectangle and
        // would erase it. It is limited to the top 14 rows, and the probes start at row 16, so its
        // letters cannot disturb a check.
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        CRect label(cell.left + 2, cell.top, cell.right, cell.top + 14);
        dc.DrawText(CString(cells[i].label), &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SelectObject(oldFont);
}

// Fills the second place when a cell has only one pixel worth checking, as each entry holds two
// points. No RGB() value can equal it.
constexpr COLORREF kNoProbe = (COLORREF)-1;

// The defining pixels of a cell, relative to its top-left corner, in the test palette's colours. Black
// marks are the library's glyphs; the grey and blue of the group box, tooltip and slider are Wine's theme;
// the info tip's blue and the button strip's greys (the face darkened) are the look's own.
struct Probe
{
    const wchar_t* label;
    struct Point
    {
        // Measured from the rectangle that CellRect returns, so the margin of 2 is already
        // counted. The valid range is 0 to 145 across and 0 to 51 down.
        int x, y;
        COLORREF color;
    } points[2];
};

// Holds an entry for each cell of the base gallery, found by label, so order does not matter. The
// positions follow from the numbers in the cell code: a frame drawn up to r.right - 4 has its last
// column at 146 - 4 - 1 = 141. Moving a drawing means working out its points again.
const Probe kProbes[] = {
    {L"bar + border", {{145, 30, Palette::barShadow}, {70, 51, Palette::barShadow}}},
    {L"gripper + separator", {{43, 30, Palette::barShadow}, {44, 30, Palette::barHighlight}}},
    {L"button normal", {{43, 26, Palette::barFace}, {66, 22, Palette::barText}}},
    {L"button hot", {{43, 26, Palette::barHighlight}, {102, 26, Palette::barShadow}}},
    {L"button pressed", {{43, 26, Palette::barShadow}, {102, 26, Palette::barHighlight}}},
    {L"button checked", {{45, 16, Palette::barLight}, {66, 22, Palette::barText}}},
    {L"button disabled", {{43, 26, Palette::barFace}, {66, 22, Palette::grayText}}},
    {L"menu item + check", {{4, 16, Palette::highlight}, {17, 23, RGB(0, 0, 0)}}},
    {L"menu label", {{20, 50, Palette::btnShadow}, {20, 51, Palette::btnHighlight}}},
    {L"popup border + shadow", {{10, 30, Palette::barLight}, {115, 30, Palette::barDarkShadow}}},
    {L"tear-off / resize", {{70, 18, Palette::activeCaption}, {70, 32, Palette::inactiveCaption}}},
    {L"scroll buttons", {{145, 20, Palette::barShadow}, {73, 22, RGB(0, 0, 0)}}},
    {L"system buttons", {{57, 29, RGB(0, 0, 0)}, {8, 33, RGB(0, 0, 0)}}},
    {L"caption active", {{140, 30, Palette::activeCaption}, {0, 22, Palette::captionText}}},
    {L"caption inactive", {{140, 30, Palette::inactiveCaption}, {0, 22, Palette::inactiveCaptionText}}},
    {L"caption btn normal", {{64, 26, Palette::barLight}, {81, 26, Palette::barDarkShadow}}},
    {L"caption btn pressed", {{64, 26, Palette::barDarkShadow}, {81, 26, Palette::barLight}}},
    {L"caption btn disabled", {{64, 26, Palette::barFace}, {69, 22, RGB(128, 128, 128)}}},
    {L"status panes + grip", {{2, 28, Palette::barShadow}, {54, 28, Palette::barHighlight}}},
    {L"status progress", {{58, 30, Palette::highlight}, {60, 30, Palette::barFace}}},
    {L"message bar", {{0, 30, Palette::barShadow}, {1, 30, Palette::barHighlight}}},
    {L"splitter", {{10, 30, Palette::barShadow}, {135, 30, Palette::barHighlight}}},
    {L"mini frame", {{141, 30, Palette::barDarkShadow}, {70, 25, Palette::activeCaption}}},
    {L"floating toolbar", {{141, 30, Palette::barDarkShadow}, {5, 30, Palette::barHighlight}}},
    {L"push normal", {{33, 26, Palette::barLight}, {112, 26, Palette::barDarkShadow}}},
    {L"push hot", {{33, 26, Palette::barLight}, {112, 26, Palette::barDarkShadow}}},
    {L"push pressed", {{33, 26, Palette::barDarkShadow}, {112, 26, Palette::barHighlight}}},
    {L"push default", {{33, 26, Palette::barDarkShadow}, {34, 26, Palette::barLight}}},
    {L"check boxes", {{7, 25, Palette::window}, {33, 25, RGB(0, 0, 0)}}},
    {L"radio buttons", {{11, 22, Palette::barHighlight}, {0, 0, kNoProbe}}},
    {L"group box", {{13, 18, RGB(0, 0, 0)}, {4, 30, RGB(174, 174, 174)}}},
    {L"tooltip", {{4, 30, RGB(174, 174, 174)}, {57, 29, RGB(0, 0, 0)}}}, // the theme's faint text made readable
    {L"slider", {{10, 46, Palette::barShadow}, {81, 24, RGB(48, 150, 250)}}},
    {L"popup window", {{4, 30, Palette::barDarkShadow}, {70, 18, Palette::activeCaption}}},
    {L"message box strip", {{70, 28, Palette::barDarkShadow}, {70, 40, Palette::barShadow}}},
    {L"dialog button strip", {{70, 28, RGB(180, 180, 180)}, {70, 40, RGB(189, 189, 189)}}},
    {L"info tip + expand", {{14, 23, RGB(90, 127, 173)}, {14, 30, RGB(90, 127, 173)}}},
    {L"item hooks", {{0, 20, Palette::window}, {134, 23, RGB(0, 0, 0)}}},
};

// Returns a null pointer for an unknown label, which the gallery test turns into a failure. If a
// label occurred twice, the first entry would win.
const Probe* FindProbe(const wchar_t* label)
{
    for (const Probe& probe : kProbes)
        if (wcscmp(probe.label, label) == 0)
            return &probe;
    return nullptr;
}

// A named pixel of a look's gallery, relative to its cell, in one of the look's own colours.
struct LookProbe
{
    // The same label may be used by several probes, and each is checked separately. It has to
    // equal the cell's label exactly for the pixel to be read.
    const wchar_t* label;
    int x, y;
    // Taken from the look's own fields after its refresh, so the check follows the palette without
    // repeating how the colour is worked out.
    COLORREF color;
};

// Draws the cells in the look named by lookClass, once in the system colours and once in the test palette
// (saved as <png> and <png>_palette), then checks the probes, read from the refreshed look, to within tolerance.
void CheckLookGallery(CRuntimeClass* lookClass, const std::vector<Cell>& parts, const char* png, int tolerance,
                      const std::function<std::vector<LookProbe>(CLxVisualManager*)>& probesOf)
{
    // DrawGallery takes a list it could modify, while the caller's is const, so it gets a copy.
    std::vector<Cell> cells = parts;
    // Rounds up, so that a partly filled last row still has room. The 38 shared cells need (38 +
    // 5) / 6 = 7 rows, and the 4 flat cells bring the total to 42, which fills those 7 exactly.
    const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    // Must come before the first drawing, because DrawGallery asks for the current look itself.
    CLxVisualManager::SetDefaultManager(lookClass);
    TestSurface system(kCellWidth * kColumns, kCellHeight * rows, RGB(255, 255, 255));
    DrawGallery(system, cells);
    EXPECT_TRUE(system.SavePng(png));
    // Fixes the colour depth for the checked picture, since the look draws differently at low
    // depths, such as leaving out the dialog's button strip at 8 bits.
    g_globalUiData.bitsPerPixel = 32;
    ApplyPalette();
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The look's derived colours were worked out from the system colours, so they must be computed
    // again once the palette is in place and before anything is drawn or probed.
    look->RefreshColors();
    TestSurface surface(kCellWidth * kColumns, kCellHeight * rows, RGB(255, 255, 255));
    DrawGallery(surface, cells);
    EXPECT_TRUE(surface.SavePng((std::string(png) + "_palette").c_str()));
    // Compares each channel by itself. With a tolerance of 8, a red of 200 matches 208 but not
    // 209, and a tolerance of 0 demands the exact colour.
    auto close = [tolerance](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    };
    // The probe list is built only now, because its colours are read from the refreshed look.
    // Built earlier, it would hold values from the system colours.
    for (const LookProbe& probe : probesOf(look)) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (wcscmp(cells[i].label, probe.label) != 0)
                continue;
            // Adds the offset to the corner of the cell's rectangle, using the same CellRect that
            // placed the drawing, so cells may be reordered without touching the probes.
            const COLORREF drawn = surface.Color(CellRect(i).left + probe.x, CellRect(i).top + probe.y);
            EXPECT_TRUE(close(probe.color, drawn))
                << CStringA(probe.label).GetString() << " at " << probe.x << "," << probe.y << ": expected "
                << std::hex << probe.color << ", drew " << drawn;
        }
    }
    // Drops the chosen class, so that it does not stay selected for the tests that follow. The
    // checks above use EXPECT, which does not leave the function on failure, so this line is still
    // reached.
    CLxVisualManager::SetDefaultManager(nullptr);
}

// Takes the list builders themselves and calls them in the order given, which is also the order of
// the cells in the picture. The cells are moved out of each temporary list, which the loop keeps
// alive until it ends.
std::vector<Cell> JoinCells(std::initializer_list<std::vector<Cell> (*)()> parts)
{
    std::vector<Cell> cells;
    for (auto part : parts)
        for (Cell& cell : part())
            cells.push_back(std::move(cell));
    return cells;
}

} // namespace

using VisualGallery = LookTest;

TEST_F(VisualGallery, DrawsEveryBaseLookElementIntoOnePng)
{
    std::vector<Cell> cells = BarCells();
    for (auto* part : {&CaptionCells, &ControlCells})
        for (Cell& cell : (*part)())
            cells.push_back(std::move(cell));
    // With 38 cells this makes 7 rows, so the surface is 900 by 392 pixels.
    const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    // With the system's colours for a person to look at; with the test palette, where a pixel names its source.
    g_globalUiData.UpdateSysColors();
    // The look must pick up the updated system colours before the first picture. The same call is
    // repeated after ApplyPalette for the second one.
    Look()->RefreshColors();
    TestSurface system(kCellWidth * kColumns, kCellHeight * rows, RGB(255, 255, 255));
    DrawGallery(system, cells);
    EXPECT_TRUE(system.SavePng("base_look_gallery"));
    ApplyPalette();
    Look()->RefreshColors();
    TestSurface surface(kCellWidth * kColumns, kCellHeight * rows, RGB(255, 255, 255));
    DrawGallery(surface, cells);
    EXPECT_TRUE(surface.SavePng("base_look_gallery_palette"));
    for (size_t i = 0; i < cells.size(); ++i) {
        const CRect cell = CellRect(i);
        const Probe* probe = FindProbe(cells[i].label);
        // A new cell without an entry in the table stops the test here, which also protects the
        // loop below from a null pointer.
        ASSERT_NE(nullptr, probe) << "cell " << i;
        for (const Probe::Point& p : probe->points) {
            if (p.color != kNoProbe) {
                // Here the match is exact, with no tolerance, unlike the gradient look.
                EXPECT_EQ(p.color, surface.Color(cell.left + p.x, cell.top + p.y))
                    << CStringA(cells[i].label).GetString() << " at " << p.x << "," << p.y;
            }
        }
    }
}

// Elements whose flat drawing differs most from the base look: spin and drop buttons, tabs, grid and planner.
std::vector<Cell> FlatCells()
{
    std::vector<Cell> cells;
    cells.push_back({L"spin pressed + hot", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // One call draws both parts of a spin button in different states: the
                         // probes expect the pressed fill near the top, at row 16, and the
                         // highlight fill and border lower down, at row 40.
                         vm->DrawSpinButton(dc, CRect(r.left + 4, r.top + 14, r.left + 20, r.top + 50), 0x1 | 0x8,
                                            FALSE, nullptr);
                         vm->DrawSpinButton(dc, CRect(r.left + 30, r.top + 14, r.left + 70, r.top + 30), 0x10, TRUE,
                                            nullptr);
                     }});
    cells.push_back({L"combo drop buttons", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // The buttons are 16 wide with a step of 24 and show neither flag, then
                         // the first, then the second. The second starts at column 28 and is
                         // probed for the pressed fill, the third starts at 52 and is probed for
                         // the highlight fill.
                         for (int i = 0; i < 3; ++i)
                             vm->DrawComboDropButtonFace(dc, CRect(r.left + 4 + 24 * i, r.top + 16, r.left + 20 + 24 * i,
                                                                   r.top + 36),
                                                         FALSE, i == 1, i == 2, nullptr);
                     }});
    cells.push_back({L"tab area + indicator", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         vm->FillTabArea(dc, CRect(r.left, r.top + 14, r.right, r.top + 40), nullptr);
                         // The indicator begins at row 40, where the tab area ends, so the probes
                         // at rows 20 and 45 each read just one of the two.
                         vm->DrawTabAreaIndicator(dc, nullptr, CRect(r.left + 10, r.top + 40, r.right - 10, r.bottom));
                     }});
    cells.push_back({L"grid corner + today", [](CLxVisualManager* vm, CDC* dc, CRect r) {
                         // The square covers columns 4 to 33 and rows 16 to 45. The probe at 31,
                         // 43 sits close to its lower right corner.
                         vm->DrawGridSelectAllTriangle(nullptr, dc, CRect(r.left + 4, r.top + 16, r.left + 34,
                                                                           r.top + 46),
                                                       30, TRUE);
                         // The caption covers rows 16 to 35, so the probe at row 35 reads its
                         // bottom border and the one at row 25 its fill.
                         vm->DrawPlannerCaption(dc, nullptr, CRect(r.left + 50, r.top + 16, r.right - 4, r.top + 36),
                                                TRUE, FALSE, FALSE, FALSE, FALSE);
                     }});
    return cells;
}

TEST_F(VisualGallery, DrawsTheSameElementsInTheGradientLook)
{
    // Gradients of 64 bands over a few rows reach their end colours only within a few steps.
    CheckLookGallery(RUNTIME_CLASS(CLxVisualManager2003), JoinCells({&BarCells, &CaptionCells, &ControlCells}),
                     "gradient_look_gallery", 8, [](CLxVisualManager* look) {
                         // The cast relies on the class passed as the first argument, so the two
                         // must be changed together.
                         auto* grad = static_cast<CLxVisualManager2003*>(look);
                         return std::vector<LookProbe>{
                             {L"bar + border", 0, 30, grad->barGradientStartColor},
                             {L"caption active", 70, 35, grad->highlightGradientBottomColor},
                             {L"caption inactive", 70, 35, grad->toolbarGradientDarkColor},
                             {L"popup window", 4, 30, grad->highlightBorderColor}};
                     });
}

TEST_F(VisualGallery, DrawsTheSameElementsInTheFlatLook)
{
    // The flat look is checked with a tolerance of 0, as its areas are single colours and not
    // gradients. Only this gallery includes the cells from FlatCells, so their probes belong in
    // this list and not in the table for the base look.
    CheckLookGallery(RUNTIME_CLASS(CLxVisualManagerXP), JoinCells({&BarCells, &CaptionCells, &ControlCells, &FlatCells}),
                     "flat_look_gallery", 0, [](CLxVisualManager* look) {
                         auto* flat = static_cast<CLxVisualManagerXP*>(look);
                         // Two columns tell the border from the fill: the face starts at column
                         // 43, so 43 is the outline and 45 is already inside. The pressed button
                         // is read at 45 for the same reason.
                         return std::vector<LookProbe>{{L"button hot", 43, 26, flat->highlightBorderColor},
                  {L"button hot", 45, 26, flat->highlightFillColor},
                  {L"button pressed", 45, 26, flat->pressedFillColor},
                  {L"menu label", 20, 50, Palette::barShadow},
                  {L"menu label", 20, 51, Palette::barHighlight},
                  {L"gripper + separator", 44, 20, flat->separatorColor},
                  {L"popup border + shadow", 10, 30, flat->menuBorderColor},
                  {L"status panes + grip", 2, 28, flat->paneBorderColor},
                  {L"spin pressed + hot", 5, 16, flat->pressedFillColor},
                  {L"spin pressed + hot", 4, 40, flat->highlightBorderColor},
                  {L"spin pressed + hot", 5, 40, flat->highlightFillColor},
                  {L"combo drop buttons", 30, 18, flat->pressedFillColor},
                  {L"combo drop buttons", 28, 26, flat->highlightBorderColor},
                  {L"combo drop buttons", 54, 18, flat->highlightFillColor},
                  {L"tab area + indicator", 4, 20, flat->tabAreaColor},
                  {L"tab area + indicator", 20, 45, flat->pressedFillColor},
                  {L"grid corner + today", 31, 43, flat->pressedFillColor},
                  {L"grid corner + today", 60, 25, flat->highlightFillColor},
                  {L"grid corner + today", 60, 35, flat->highlightBorderColor}};
                     });
}
