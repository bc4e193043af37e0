// Tests of the ribbon gallery in a host window: icons in rows and columns, scrolling by the scroll buttons, an item
// chosen by a click reaching the command target, the hot and selected icons drawn, and the gallery's layout.
#include "RibbonFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <vector>

namespace {

COLORREF GalleryItemColor(int index)
{
    return RGB(20 + (index * 37) % 200, 40 + (index * 71) % 180, 60 + (index * 53) % 160);
}

// A gallery of 32x32 items.
void FillGallery(CLxRibbonPaletteButton& gallery, int count)
{
    FillStrip(gallery.images, 32, count, GalleryItemColor);
    gallery.SetItems(count);
    for (int i = 0; i < count; i++) {
        CString texts;
        texts.Format(L"Style %d\nStyle number %d", i + 1, i + 1);
        gallery.SetItemText(i, texts);
    }
}

// The width of the scroll column at the gallery's right.
int ScrollColumnWidth(CLxRibbonPaletteButton& gallery)
{
    return gallery.GetDropDownImageWidth() + g_globalUtils.ScaleByDPI(6);
}

// Clicks again at the same place after the double-click time, so that the click is not taken for a double click.
void ClickAgain(CWnd& window, CPoint client)
{
    PumpRibbon(::GetDoubleClickTime() + 50);
    ClickClient(window, client);
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 760, 300)));
        panel = category.AddPanel(L"Styles");
        gallery = new CLxRibbonPaletteButton(0x9701, L"Styles");
        FillGallery(*gallery, 14);
        gallery->SetColumns(4);
        panel->Add(gallery);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        PumpRibbon(20);
    }
    void TearDown() override { host.DestroyHost(); }

    CLxRibbonPaletteIcon* Button(int number)
    {
        for (INT_PTR i = 0; i < gallery->elements.GetSize(); i++) {
            auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, gallery->elements[i]);
            if (icon != nullptr && icon->index == number)
                return icon;
        }
        return nullptr;
    }

    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPanel* panel = nullptr;
    CLxRibbonPaletteButton* gallery = nullptr;
};

} // namespace

TEST(RibbonGalleryLayout, IconsInRowsAndColumns)
{
    struct Case {
        int items;
        int columns;
        int rows;
        int scrollRowsMax;
    };
    const Case cases[] = {{14, 4, 2, 2}, {8, 4, 2, 0}, {9, 4, 2, 1}, {14, 3, 1, 4}, {1, 6, 1, 0}, {12, 6, 2, 0}};
    CClientDC dc(nullptr);
    for (const Case& c : cases) {
        CLxRibbonPaletteButton gallery(1, L"Gallery");
        FillGallery(gallery, c.items);
        gallery.GetRegularSize(&dc);
        ASSERT_FALSE(gallery.smallIcons) << "32-pixel items are large icons";
        // Cells are 40 x 40 (32 and a margin of 4 at each side); the rows lose 4 at top and bottom.
        const int width = c.columns * 40 + ScrollColumnWidth(gallery) + 3;
        const int height = c.rows * 40 + 8 + 5;
        gallery.SetRect(CRect(10, 20, 10 + width, 20 + height));
        gallery.OnBeforeLayout(&dc);
        EXPECT_EQ(c.columns, gallery.visibleColumns) << c.items << " items";
        EXPECT_EQ(c.rows, gallery.visibleRows) << c.items << " items";
        EXPECT_EQ(c.scrollRowsMax, gallery.scrollRowsMax) << c.items << " items";
        // Item n sits in row n / columns, column n % columns; rows past the visible ones have no place.
        for (int n = 0; n < c.items; n++) {
            CLxRibbonPaletteIcon* icon = gallery.GetItemIcon(n);
            ASSERT_NE(nullptr, icon);
            const int row = n / c.columns;
            const int column = n % c.columns;
            if (row >= c.rows) {
                EXPECT_TRUE(icon->rect.IsRectEmpty()) << n;
                continue;
            }
            EXPECT_EQ(CSize(40, 40), icon->rect.Size()) << n;
            EXPECT_EQ(10 + column * 40 + 2, icon->rect.left) << n;
            EXPECT_EQ(row > 0 ? gallery.GetItemIcon(n - c.columns)->rect.bottom : icon->rect.top, icon->rect.top);
            EXPECT_EQ(column == 0, icon->isFirstInRow != FALSE) << n;
            EXPECT_EQ(column + 1 == c.columns, icon->isLastInRow != FALSE) << n;
            EXPECT_EQ(row == 0, icon->isFirstRow != FALSE) << n;
        }
    }
}

TEST(RibbonGalleryLayout, SizesShrinkingAndElements)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(1, L"Gallery");
    FillGallery(gallery, 12);
    const int arrow = gallery.GetDropDownImageWidth();
    // 6 columns of 32-pixel items: (40 x 6 + arrow + 12, 32 + 18).
    EXPECT_EQ(CSize(40 * 6 + arrow + 12, 50), gallery.GetRegularSize(&dc));
    // 12 items and three buttons.
    EXPECT_EQ(15, gallery.elements.GetSize());
    // Shrinking narrows it down to 3 columns, then it becomes a button.
    for (int expected : {5, 4, 3}) {
        ASSERT_TRUE(gallery.CanShrink());
        gallery.Shrink();
        EXPECT_EQ(expected, gallery.columns);
    }
    gallery.Shrink();
    EXPECT_TRUE(gallery.collapsed);
    EXPECT_FALSE(gallery.CanShrink());
    EXPECT_TRUE(gallery.IsButtonMode());
    gallery.SetInitialMode(FALSE);
    gallery.GetRegularSize(&dc);
    EXPECT_EQ(6, gallery.columns) << "the next size computation restores the columns";
    EXPECT_FALSE(gallery.IsButtonMode());
    // Small images: 16-pixel items are small icons, three rows or more.
    CLxRibbonPaletteButton small(2, L"Small");
    FillStrip(small.images, 16, 10, GalleryItemColor);
    small.SetItems(10);
    EXPECT_EQ(CSize(16 * 6 + arrow + 12, 4 * 16 + 6), small.GetRegularSize(&dc));
    EXPECT_TRUE(small.smallIcons);
    // Groups (owner-drawn galleries) get a caption before their first item.
    CLxRibbonPaletteButton grouped(3, L"Grouped");
    grouped.ownerDraw = TRUE;
    grouped.AddGroup(L"First", 4);
    grouped.AddGroup(L"", 5);
    grouped.AddGroup(L"Third", 3);
    grouped.CreateIcons();
    ASSERT_EQ(3 + 12 + 3, grouped.elements.GetSize());
    for (int at : {0, 5, 11})
        EXPECT_TRUE(grouped.elements[at]->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel))) << at;
    EXPECT_EQ(CString(L"   First"), grouped.elements[0]->text);
    EXPECT_EQ(CString(), grouped.elements[5]->text);
}

TEST_F(GalleryTest, ScrollButtonsMoveByARow)
{
    ASSERT_EQ(4, gallery->visibleColumns);
    ASSERT_GE(gallery->visibleRows, 1);
    const int rows = gallery->visibleRows;
    const int lastRow = (14 + 3) / 4 - rows;
    ASSERT_EQ(lastRow, gallery->scrollRowsMax);
    CLxRibbonPaletteIcon* up = Button(CLxRibbonPaletteIcon::ScrollUp);
    CLxRibbonPaletteIcon* down = Button(CLxRibbonPaletteIcon::ScrollDown);
    ASSERT_TRUE(up != nullptr && down != nullptr);
    EXPECT_TRUE(up->IsDisabled());
    EXPECT_FALSE(down->IsDisabled());
    const CRect firstPlace = gallery->GetItemIcon(0)->rect;
    for (int row = 1; row <= lastRow; row++) {
        ClickAgain(host.strip, down->rect.CenterPoint());
        EXPECT_EQ(row, gallery->scrollRow);
        // The first item of that row now takes the first item's place; the rows above are gone.
        EXPECT_EQ(firstPlace, gallery->GetItemIcon(row * 4)->rect) << row;
        EXPECT_TRUE(gallery->GetItemIcon(row * 4 - 1)->rect.IsRectEmpty()) << row;
    }
    EXPECT_TRUE(down->IsDisabled());
    EXPECT_FALSE(up->IsDisabled());
    ClickAgain(host.strip, down->rect.CenterPoint());
    EXPECT_EQ(lastRow, gallery->scrollRow) << "no row past the last";
    ClickAgain(host.strip, up->rect.CenterPoint());
    EXPECT_EQ(lastRow - 1, gallery->scrollRow);
    EXPECT_EQ(firstPlace, gallery->GetItemIcon((lastRow - 1) * 4)->rect);
    // The scroll buttons tell the rows shown; the menu button says "More".
    CString expected;
    if (rows == 1)
        expected.Format(L"Row %d of %d", lastRow, lastRow + 1);
    else
        expected.Format(L"Row %d-%d of %d", lastRow, lastRow - 1 + rows, lastRow + rows);
    EXPECT_EQ(expected, up->GetToolTipText());
    EXPECT_EQ(CString(L"More"), Button(CLxRibbonPaletteIcon::MenuButton)->GetToolTipText());
    // Held, the scroll-up button repeats back to the first row.
    PumpRibbon(::GetDoubleClickTime() + 50);
    HoldClient(host.strip, up->rect.CenterPoint(), 800);
    EXPECT_EQ(0, gallery->scrollRow);
    EXPECT_TRUE(up->IsDisabled());
}

// An item's key tip stands over the item, from half a tip's height inside its left edge down from its middle, in
// the coordinates of the window that shows the item; an item scrolled out of view has none.
TEST_F(GalleryTest, ItemKeyTipStandsLeftOfTheItemsMiddle)
{
    CClientDC dc(&host.strip);
    for (int item : {0, 3}) {
        CLxRibbonPaletteIcon* icon = gallery->GetItemIcon(item);
        ASSERT_NE(nullptr, icon);
        ASSERT_FALSE(icon->rect.IsRectEmpty()) << item;
        icon->SetKeys(L"Q");
        const CSize size = icon->GetKeyTipSize(&dc);
        ASSERT_NE(CSize(0, 0), size);
        const CRect expected(CPoint(icon->rect.left + size.cy / 2, icon->rect.CenterPoint().y), size);
        EXPECT_EQ(expected, icon->GetKeyTipRect(&dc, FALSE)) << item;
        EXPECT_EQ(expected, icon->GetKeyTipRect(&dc, TRUE)) << item;
    }
    CLxRibbonPaletteIcon* hidden = gallery->GetItemIcon(13);
    ASSERT_NE(nullptr, hidden);
    hidden->SetKeys(L"Z");
    ASSERT_TRUE(hidden->rect.IsRectEmpty());
    EXPECT_TRUE(hidden->GetKeyTipRect(&dc, FALSE).IsRectEmpty());
}

TEST_F(GalleryTest, ClickedItemReachesTheCommandTarget)
{
    ASSERT_EQ(0, gallery->GetSelectedItem());
    CLxRibbonPaletteIcon* second = gallery->GetItemIcon(2);
    ASSERT_FALSE(second->rect.IsRectEmpty());
    host.commands.clear();
    ClickClient(host.strip, second->rect.CenterPoint());
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(0x9701u, host.commands[0]);
    EXPECT_EQ(2, gallery->GetSelectedItem());
    EXPECT_EQ(2, CLxRibbonPaletteButton::LookupRememberedSelection(0x9701));
    EXPECT_TRUE(second->IsChecked());
    EXPECT_FALSE(gallery->GetItemIcon(0)->IsChecked()) << "one item is selected";
    // After scrolling, an item of a later row.
    ClickClient(host.strip, Button(CLxRibbonPaletteIcon::ScrollDown)->rect.CenterPoint());
    CLxRibbonPaletteIcon* later = gallery->GetItemIcon(5);
    ASSERT_FALSE(later->rect.IsRectEmpty());
    ClickClient(host.strip, later->rect.CenterPoint());
    EXPECT_EQ(2u, host.commands.size());
    EXPECT_EQ(5, CLxRibbonPaletteButton::LookupRememberedSelection(0x9701));
    // Scroll clicks send no command; a disabled gallery takes no clicks.
    host.commands.clear();
    ClickClient(host.strip, Button(CLxRibbonPaletteIcon::ScrollUp)->rect.CenterPoint());
    EXPECT_TRUE(host.commands.empty());
    gallery->disabled = TRUE;
    ClickClient(host.strip, gallery->GetItemIcon(1)->rect.CenterPoint());
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(5, gallery->GetSelectedItem());
    // A selected item out of view is scrolled into view when chosen.
    gallery->disabled = FALSE;
    gallery->OnClickIcon(gallery->GetItemIcon(13));
    EXPECT_EQ(gallery->scrollRowsMax, gallery->scrollRow);
    EXPECT_FALSE(gallery->GetItemIcon(13)->rect.IsRectEmpty());
}

TEST_F(GalleryTest, HotAndSelectedIconsAreDrawn)
{
    const int width = panel->rect.right + 4;
    const int height = panel->rect.bottom + 4;
    gallery->SelectItem(1);
    CLxRibbonPaletteIcon* plain = gallery->GetItemIcon(0);
    CLxRibbonPaletteIcon* selected = gallery->GetItemIcon(1);
    CLxRibbonPaletteIcon* hot = gallery->GetItemIcon(2);
    // Hot by real pointer movement.
    CPoint point = hot->rect.CenterPoint();
    host.strip.ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    PumpRibbon(60);
    ASSERT_TRUE(hot->IsHighlighted());
    TestSurface surface(width, height);
    host.strip.Paint(&surface.Dc());
    surface.SavePng("gallery");
    const COLORREF shadow = g_globalUiData.barShadowColor;
    const COLORREF light = g_globalUiData.barHighlightColor;
    // Each item shows its own image in its centre.
    for (int n = 0; n < 3; n++) {
        const CPoint centre = gallery->GetItemIcon(n)->rect.CenterPoint();
        EXPECT_EQ(GalleryItemColor(n), surface.Color(centre.x, centre.y)) << n;
    }
    // Every icon is a palette icon of the base look: its box is framed in the shadow colour on all four edges, with
    // no button frame (no light edge) whatever its state.
    for (CLxRibbonPaletteIcon* icon : {plain, selected, hot}) {
        const CRect r = icon->rect;
        const CPoint c = r.CenterPoint();
        EXPECT_EQ(shadow, surface.Color(r.left, c.y)) << icon->index;
        EXPECT_EQ(shadow, surface.Color(c.x, r.top)) << icon->index;
        EXPECT_EQ(shadow, surface.Color(r.right - 1, c.y)) << icon->index;
        EXPECT_EQ(shadow, surface.Color(c.x, r.bottom - 1)) << icon->index;
        EXPECT_NE(light, surface.Color(r.right - 1, c.y)) << icon->index;
    }
    // The hot icon's box is filled with the window colour; the others are lightened, not filled with it.
    const CRect h = hot->rect;
    EXPECT_EQ(g_globalUiData.windowColor, surface.Color(h.left + 2, h.top + h.Height() / 2));
    const COLORREF margin = surface.Color(plain->rect.left + 2, plain->rect.top + plain->rect.Height() / 2);
    EXPECT_NE(g_globalUiData.windowColor, margin);
    EXPECT_EQ(margin, surface.Color(selected->rect.left + 2, selected->rect.top + selected->rect.Height() / 2));
}

TEST_F(GalleryTest, LayoutKeepsIconsAndButtonsApart)
{
    const CRect area = gallery->rect;
    EXPECT_TRUE(CRect().IntersectRect(area, panel->rect) && CRect(area & panel->rect) == area)
        << "the gallery lies inside its panel";
    std::vector<CRect> placed;
    for (INT_PTR i = 0; i < gallery->elements.GetSize(); i++) {
        const CRect r = gallery->elements[i]->rect;
        if (r.IsRectEmpty())
            continue;
        EXPECT_EQ(r, r & area) << "element " << i << " inside the gallery";
        for (const CRect& other : placed)
            EXPECT_TRUE(CRect(r & other).IsRectEmpty()) << "element " << i << " over another";
        placed.push_back(r);
    }
    // The three buttons are stacked in a column at the gallery's right, top to bottom.
    CLxRibbonPaletteIcon* up = Button(CLxRibbonPaletteIcon::ScrollUp);
    CLxRibbonPaletteIcon* down = Button(CLxRibbonPaletteIcon::ScrollDown);
    CLxRibbonPaletteIcon* more = Button(CLxRibbonPaletteIcon::MenuButton);
    EXPECT_EQ(up->rect.bottom, down->rect.top);
    EXPECT_EQ(down->rect.bottom, more->rect.top);
    EXPECT_EQ(ScrollColumnWidth(*gallery), up->rect.Width());
    EXPECT_GE(up->rect.left, gallery->GetItemIcon(3)->rect.right) << "right of the last column";
}

namespace {

// A gallery that names its items through its tooltips.
class NamingGallery : public CLxRibbonPaletteButton {
public:
    using CLxRibbonPaletteButton::CLxRibbonPaletteButton;
    CString GetIconToolTip(const CLxRibbonPaletteIcon* icon) override
    {
        return icon->index >= 0 ? CString(L"Named") : CLxRibbonPaletteButton::GetIconToolTip(icon);
    }
};

} // namespace

// An item without text of its own shows the tooltip its gallery gives.
TEST(RibbonGalleryItems, AnItemWithoutTextShowsItsGallerysTooltip)
{
    NamingGallery gallery(0x9702, L"Gallery");
    FillGallery(gallery, 2);
    gallery.SetItemText(1, L"Tip\nDescribed\nShown");
    gallery.CreateIcons();
    EXPECT_EQ(CString(L"Named"), gallery.GetItemIcon(0)->GetItemText());
    EXPECT_EQ(CString(L"Shown"), gallery.GetItemIcon(1)->GetItemText());
    gallery.showItemText = TRUE;
    gallery.itemTextColor = RGB(10, 200, 30);
    CLxRibbonPaletteIcon* icon = gallery.GetItemIcon(0);
    icon->SetRect(CRect(0, 0, 160, 60));
    TestSurface surface(160, 60);
    icon->Draw(&surface.Dc());
    surface.SavePng("gallery_item_tooltip_text");
    EXPECT_GT(surface.CountColor(CRect(0, 0, 160, 60), RGB(10, 200, 30)), 20) << "the item's text";
}

TEST(RibbonGalleryItems, TextsCheckBoxesCopiesAndPaletteId)
{
    CLxRibbonPaletteButton gallery(0x9702, L"Gallery");
    FillGallery(gallery, 6);
    gallery.SetItemText(1, L"Tip\nDescribed\nShown");
    gallery.CreateIcons();
    CLxRibbonPaletteIcon* first = gallery.GetItemIcon(0);
    CLxRibbonPaletteIcon* second = gallery.GetItemIcon(1);
    EXPECT_EQ(CString(L"Style 1"), first->GetToolTipText());
    EXPECT_EQ(CString(L"Style number 1"), first->GetDescription());
    EXPECT_EQ(CString(L"Style 1"), first->GetItemText()) << "the text falls back to the tooltip";
    EXPECT_EQ(CString(L"Shown"), second->GetItemText());
    gallery.itemTexts.SetSize(3);
    EXPECT_EQ(CString(), gallery.GetItemIcon(5)->GetToolTipText()) << "no text past the list";
    // The scroll buttons' tooltip tells the rows shown.
    struct Rows {
        int visible;
        int row;
        int last;
        const wchar_t* text;
    };
    CLxRibbonPaletteIcon up(&gallery, CLxRibbonPaletteIcon::ScrollUp);
    for (const Rows& r : {Rows{1, 2, 5, L"Row 3 of 6"}, Rows{3, 2, 5, L"Row 3-5 of 8"}}) {
        gallery.visibleRows = r.visible;
        gallery.scrollRow = r.row;
        gallery.scrollRowsMax = r.last;
        EXPECT_EQ(CString(r.text), up.GetToolTipText());
    }
    // Check boxes: an icon narrower than two boxes and 4 pixels gets none.
    gallery.checkBoxes = TRUE;
    const CSize box = CLxVisualManager::GetInstance()->GetCheckBoxSize();
    first->SetRect(CRect(0, 0, 2 * box.cx + 3, 2 * box.cy + 4));
    first->LayoutCheckBox();
    EXPECT_TRUE(first->checkBoxRect.IsRectEmpty());
    EXPECT_FALSE(first->OnProcessKey(VK_SPACE)) << "space without a check box is not taken";
    first->SetRect(CRect(0, 0, 2 * box.cx + 4, 2 * box.cy + 4));
    first->LayoutCheckBox();
    EXPECT_EQ(CRect(CPoint(first->rect.right - 5 - box.cx + 2, first->rect.bottom - 5 - box.cy), box),
              first->checkBoxRect)
        << "bottom right by default";
    EXPECT_TRUE(first->OnProcessKey(VK_SPACE));
    EXPECT_TRUE(first->isItemChecked);
    // A copy takes the items, the selection and the checks.
    gallery.paletteId = 500;
    gallery.SelectItem(3);
    CLxRibbonPaletteButton copy;
    copy.CopyFrom(gallery);
    EXPECT_EQ(6, copy.itemCount);
    EXPECT_EQ(6, copy.images.GetCount());
    EXPECT_EQ(3, copy.GetSelectedItem());
    EXPECT_TRUE(copy.GetItemIcon(3)->IsChecked());
    EXPECT_TRUE(copy.GetItemIcon(0)->isItemChecked);
    // The palette id is answered once after it was asked for.
    copy.SetNotifyPaletteId(TRUE);
    EXPECT_EQ(500u, copy.GetID());
    EXPECT_EQ(0x9702u, copy.GetID());
    EXPECT_EQ(3, CLxRibbonPaletteButton::LookupRememberedSelection(500)) << "the selection is kept by palette id";
}

// An icon notifies with its gallery's command id, and asking leaves the palette id for the command that follows.
TEST(RibbonGalleryItems, AnIconNotifiesWithItsGallerysCommandId)
{
    CLxRibbonPaletteButton gallery(0x9702, L"Gallery");
    FillGallery(gallery, 2);
    gallery.CreateIcons();
    gallery.paletteId = 500;
    gallery.SetNotifyPaletteId(TRUE);
    EXPECT_EQ(0x9702u, gallery.GetItemIcon(1)->GetNotifyID());
    EXPECT_EQ(500u, gallery.GetID());
    CLxRibbonPaletteIcon alone(nullptr, 0);
    alone.id = 77;
    EXPECT_EQ(77u, alone.GetNotifyID());
}

TEST(RibbonGalleryItems, ListTextOfAGalleryWindowDescribesInTheRegularFont)
{
    CLxRibbonPaletteButton gallery(0x9702, L"Gallery");
    FillGallery(gallery, 2);
    gallery.SetItemText(0, L"S\nA long description of the first style");
    gallery.CreateIcons();
    CLxRibbonPaletteIcon* icon = gallery.GetItemIcon(0);
    ASSERT_NE(nullptr, icon);
    CWnd galleryWindow;
    CWindowDC dc(nullptr);
    CFont large;
    ASSERT_TRUE(large.CreatePointFont(240, L"Tahoma", &dc));
    CFont* old = dc.SelectObject(&large);
    auto extent = [&dc](CFont* font, const wchar_t* text) {
        CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
        const CSize size = dc.GetTextExtent(text);
        if (previous != nullptr)
            dc.SelectObject(previous);
        return size;
    };
    const CSize title = extent(&g_globalUiData.boldFont, L"S");
    struct Case {
        const char* name;
        CWnd* host;
        CFont* descriptionFont; // null: the font the DC has
    };
    const Case cases[] = {
        {"ribbon gallery: the DC's font", nullptr, nullptr},
        {"gallery window: the regular font", &galleryWindow, &g_globalUiData.regularFont},
    };
    for (const Case& c : cases) {
        gallery.hostWnd = c.host;
        const CSize detail = extent(c.descriptionFont, L"A long description of the first style");
        const CSize expected(std::max(title.cx, detail.cx), title.cy + detail.cy + 2 * gallery.margin.cy);
        EXPECT_EQ(expected, gallery.GetItemTextSize(&dc, icon)) << c.name;
        EXPECT_EQ(large.GetSafeHandle(), dc.GetCurrentFont()->GetSafeHandle()) << c.name << ": the DC keeps its font";
    }
    gallery.hostWnd = nullptr;
    dc.SelectObject(old);
}

namespace {

class ListWidthGallery : public CLxRibbonPaletteButton {
public:
    using CLxRibbonPaletteButton::CLxRibbonPaletteButton;
    using CLxRibbonPaletteButton::MenuWidth;
};

} // namespace

TEST(RibbonGalleryItems, AListMenuIsAsWideAsItsWidestItemWhateverItsGroupCaptions)
{
    ListWidthGallery gallery(0x9702, L"Gallery");
    gallery.ownerDraw = TRUE;
    gallery.listMode = TRUE;
    gallery.AddGroup(L"A group caption far wider than any of the items below it", 2);
    gallery.AddGroup(L"Short", 1);
    for (int i = 0; i < 3; i++)
        gallery.SetItemText(i, L"Item");
    gallery.CreateIcons();
    CWnd* owner = CWnd::FromHandle(::GetDesktopWindow());
    CWindowDC dc(owner);
    int widestItem = 0;
    int widestCaption = 0;
    for (INT_PTR i = 0; i < gallery.elements.GetSize(); i++) {
        const int width = gallery.elements[i]->GetRegularSize(&dc).cx;
        if (gallery.elements[i]->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)))
            widestItem = std::max(widestItem, width);
        else
            widestCaption = std::max(widestCaption, width);
    }
    ASSERT_GT(widestCaption, widestItem) << "the caption is the widest element";
    EXPECT_EQ(widestItem + ::GetSystemMetrics(SM_CXVSCROLL), gallery.MenuWidth(owner));
}

TEST(RibbonGalleryItems, GalleriesOfOneCommandFollowEachOther)
{
    TestCategory category;
    CLxRibbonPanel* panel = category.AddPanel(L"Styles");
    auto* one = new CLxRibbonPaletteButton(0x9703, L"One");
    auto* two = new CLxRibbonPaletteButton(0x9703, L"Two");
    for (CLxRibbonPaletteButton* gallery : {one, two}) {
        FillGallery(*gallery, 6);
        gallery->checkBoxes = TRUE;
        gallery->CreateIcons();
        panel->Add(gallery);
    }
    // Without the selected-image option only the clicked gallery changes; the choice is remembered for both.
    one->OnClickIcon(one->GetItemIcon(3));
    EXPECT_EQ(3, one->GetSelectedItem());
    EXPECT_EQ(0, two->GetSelectedItem());
    EXPECT_EQ(3, CLxRibbonPaletteButton::LookupRememberedSelection(0x9703));
    // With it, the other would follow at once, but only among the elements of a ribbon bar: these have none.
    one->buttonShowsSelectedImage = TRUE;
    one->OnClickIcon(one->GetItemIcon(4));
    EXPECT_EQ(4, one->GetSelectedItem());
    EXPECT_EQ(0, two->GetSelectedItem());
    one->GetItemIcon(2)->SetItemChecked(TRUE, FALSE);
    EXPECT_TRUE(one->GetItemIcon(2)->isItemChecked);
    EXPECT_FALSE(two->GetItemIcon(2)->isItemChecked);
}

// When the layout turns between left-to-right and right-to-left, the item images turn with it.
TEST(RibbonGalleryItems, ItemImagesTurnWithTheLayout)
{
    CLxRibbonPaletteButton gallery(0x9705, L"Gallery");
    const COLORREF left = RGB(200, 30, 30);
    const COLORREF right = RGB(30, 30, 200);
    HBITMAP bitmap = CreateFilled24BitDib(32, 16,
                                          {{RECT{0, 0, 8, 16}, left},
                                           {RECT{8, 0, 16, 16}, right},
                                           {RECT{16, 0, 24, 16}, left},
                                           {RECT{24, 0, 32, 16}, right}});
    gallery.images.SetImageSize(CSize(16, 16));
    gallery.images.AddImage(bitmap);
    ::DeleteObject(bitmap);
    auto shown = [&gallery](int x) {
        TestSurface surface(16, 16);
        gallery.images.DrawInRect(&surface.Dc(), CRect(0, 0, 16, 16), 1);
        return surface.Color(x, 8);
    };
    ASSERT_EQ(left, shown(2));
    ASSERT_EQ(right, shown(13));
    gallery.OnAfterChangeRect(nullptr);
    EXPECT_EQ(right, shown(2));
    EXPECT_EQ(left, shown(13));
}

TEST(RibbonGalleryItems, ButtonShowsTheSelectedImageFitted)
{
    CLxRibbonPaletteButton gallery(0x9704, L"Gallery");
    FillGallery(gallery, 4);
    gallery.buttonShowsSelectedImage = TRUE;
    gallery.SelectItem(2);
    const COLORREF back = RGB(255, 255, 255);
    TestSurface surface(40, 20);
    surface.Dc().FillSolidRect(0, 0, 40, 20, back);
    // A 32x32 image fitted into 40x16: 16x16, centred.
    gallery.DrawImage(&surface.Dc(), TRUE, CRect(0, 2, 40, 18));
    EXPECT_EQ(GalleryItemColor(2), surface.Color(20, 10));
    EXPECT_EQ(back, surface.Color(11, 10)) << "left of the fitted image";
    EXPECT_EQ(back, surface.Color(28, 10)) << "right of it";
    // The whole image is scaled into the fitted rectangle: a 32x32 image with a 4-pixel frame shows its frame
    // 2 pixels wide at the 16x16 rectangle's edges.
    const COLORREF frameColor = RGB(200, 30, 30), inside = RGB(30, 30, 200);
    HBITMAP framed = CreateFilled24BitDib(32, 32, {{RECT{0, 0, 32, 32}, frameColor}, {RECT{4, 4, 28, 28}, inside}});
    CLxRibbonPaletteButton single(0x9706, L"Framed");
    single.images.SetImageSize(CSize(32, 32));
    single.images.AddImage(framed);
    ::DeleteObject(framed);
    single.SetItems(1);
    single.buttonShowsSelectedImage = TRUE;
    single.SelectItem(0);
    TestSurface scaled(40, 20, back);
    single.DrawImage(&scaled.Dc(), TRUE, CRect(0, 2, 40, 18));
    EXPECT_EQ(frameColor, scaled.Color(12, 10)) << "the frame's left edge";
    EXPECT_EQ(frameColor, scaled.Color(20, 3)) << "its top edge";
    EXPECT_EQ(inside, scaled.Color(20, 10));
    EXPECT_EQ(frameColor, scaled.Color(27, 17)) << "its bottom right corner";
    // A selection past the strip draws nothing.
    gallery.SelectItem(9);
    TestSurface empty(40, 20);
    empty.Dc().FillSolidRect(0, 0, 40, 20, back);
    gallery.DrawImage(&empty.Dc(), TRUE, CRect(0, 2, 40, 18));
    EXPECT_EQ(0, 40 * 20 - empty.CountColor(CRect(0, 0, 40, 20), back));
}

TEST(RibbonGalleryItems, ListGutterWidensTheRowAndHoldsTheCheck)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(0x9703, L"Gallery");
    FillGallery(gallery, 3);
    gallery.buttonMode = TRUE;
    gallery.SetListMode(TRUE, FALSE);
    gallery.CreateIcons();
    CLxRibbonPaletteIcon* icon = gallery.GetItemIcon(0);
    ASSERT_NE(nullptr, icon);
    const CSize plain = icon->GetRegularSize(&dc);
    gallery.listGutter = TRUE;
    const int gutterWidth =
        CLxToolBar::GetMenuImageSize().cx + 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin() + 2;
    EXPECT_EQ(CSize(plain.cx + gutterWidth, plain.cy), icon->GetRegularSize(&dc));

    // Drawn in a menu, the image moves right past the gutter.
    CLxRibbonElementArray none;
    CLxRibbonPanelMenuBar bar(nullptr, none, TRUE);
    bar.SetNoImageColumn(TRUE);
    icon->parentMenuBar = &bar;
    gallery.showSelectionAlways = TRUE;
    icon->checked = 1;
    const int g = bar.CLxPopupMenuBar::GetGutterWidth();
    EXPECT_EQ(0, g) << "the bar's own switch is off";
    icon->rect = CRect(0, 0, 200, 48);
    TestSurface surface(220, 60);
    ImageDrawState state;
    ASSERT_TRUE(gallery.PrepareItemImages(state));
    icon->Draw(&surface.Dc());
    gallery.images.EndDrawImage(state);
    EXPECT_TRUE(bar.CLxPopupMenuBar::HasImageGutter() == FALSE) << "the bar's switch is restored";
    bar.SetNoImageColumn(FALSE);
    const int expectedGutter = bar.GetGutterWidth();
    ASSERT_GT(expectedGutter, 0);
    int first = -1;
    for (int x = 0; x < 200 && first < 0; x++)
        if (surface.Color(x, 24) == GalleryItemColor(0))
            first = x;
    ASSERT_GE(first, 0) << "the item's image is drawn";
    EXPECT_GE(first, expectedGutter) << "the image starts after the gutter";
    EXPECT_LT(first, expectedGutter + 16);
    icon->parentMenuBar = nullptr;
}

TEST(RibbonGalleryLayout, APopupOfOnePanelShowsThreeColumns)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(0x9704, L"Gallery");
    FillGallery(gallery, 12);
    const int arrow = gallery.GetDropDownImageWidth();
    CLxRibbonElementArray none;
    CLxRibbonPanelMenuBar bar(nullptr, none, FALSE);
    gallery.parentMenuBar = &bar;
    gallery.SetInitialMode(FALSE);
    EXPECT_EQ(CSize(40 * 3 + arrow + 12, 50), gallery.GetRegularSize(&dc));
    EXPECT_EQ(3, gallery.columns);
    gallery.parentMenuBar = nullptr;
}

namespace {

// A gallery in the white-glyph look with 16x16 alpha images: dark at the left half, white at the right.
class WhiteGlyphGallery : public CLxRibbonPaletteButton {
public:
    WhiteGlyphGallery() : CLxRibbonPaletteButton(0x9705, L"Glyphs", -1, -1)
    {
        const BITMAPINFO info = TopDown32BitInfo(32, 16);
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<DWORD*>(bits);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                pixels[y * 32 + x] = x % 16 < 8 ? 0xFF202020 : 0xFFFFFFFF;
        images.SetImageSize(CSize(16, 16));
        images.AddImage(bitmap, TRUE);
        ::DeleteObject(bitmap);
        SetItems(2);
        buttonShowsSelectedImage = TRUE;
    }
    BOOL IsWhiteGlyphLook() override { return TRUE; }
};

} // namespace

TEST(RibbonGalleryItems, WhiteLookShowsTheSelectedImageAsWhiteGlyphs)
{
    WhiteGlyphGallery gallery;
    gallery.SelectItem(1);
    TestSurface surface(16, 16, RGB(0, 0, 128));
    gallery.DrawImage(&surface.Dc(), FALSE, CRect(0, 0, 16, 16));
    ASSERT_NE(nullptr, gallery.whiteGlyphIcon) << "made on first need and kept";
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(3, 8)) << "dark pixels become white";
    EXPECT_EQ(RGB(0, 0, 128), surface.Color(12, 8)) << "light pixels become transparent";
    gallery.SelectItem(0);
    EXPECT_EQ(nullptr, gallery.whiteGlyphIcon) << "a new selection drops it";
}

// Bringing the first icon into view scrolls the popup back to its top, so that the first group caption shows again,
// also when a menu item that goes below the icons comes first among the popup's elements.
TEST(RibbonGalleryLayout, FirstIconScrollsThePopupBackToItsTop)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(0x9705, L"Gallery");
    FillGallery(gallery, 16);
    CLxRibbonPanel panel;
    panel.galleryButton = &gallery;
    panel.Add(new CLxRibbonButton(0x9706, L"More Styles"));
    panel.Add(new CLxRibbonLabel(L"Group"));
    std::vector<CLxRibbonPaletteIcon*> icons;
    for (int i = 0; i < 16; i++) {
        icons.push_back(new CLxRibbonPaletteIcon(&gallery, i));
        panel.Add(icons.back());
    }
    panel.RepositionInPopup(&dc, CRect(0, 0, 180, 140));
    const int firstTop = icons[0]->rect.top;
    ASSERT_GT(firstTop, panel.GetGalleryScrollArea().top) << "the caption lies above the first row";
    panel.ScrollGallery(-(firstTop + 40), TRUE);
    ASSERT_LT(icons[0]->rect.top, panel.GetGalleryScrollArea().top);
    panel.EnsureGalleryElementVisible(icons[0], FALSE);
    EXPECT_EQ(0, panel.scrollOffset);
    EXPECT_EQ(firstTop, icons[0]->rect.top);
}

// A menu item with a large image shows its small image and its text beside it after every layout of the popup, as
// after the first: resizing the popup lays it out again and again.
TEST(RibbonGalleryLayout, AMenuItemWithALargeImageKeepsItsTextOverRepeatedLayouts)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(0x970A, L"Gallery");
    FillGallery(gallery, 8);
    CLxRibbonPanel panel;
    panel.galleryButton = &gallery;
    auto* item = new CLxRibbonButton(0x970B, L"More Styles");
    item->icon = ::LoadIconW(nullptr, IDI_INFORMATION); // a shared icon: not destroyed with the button
    panel.Add(item);
    for (int i = 0; i < 8; i++)
        panel.Add(new CLxRibbonPaletteIcon(&gallery, i));
    ASSERT_TRUE(item->HasLargeMode());
    CSize first;
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        panel.RepositionInPopup(&dc, CRect(0, 0, 180 + 10 * layout, 140));
        EXPECT_TRUE(item->IsIntermediateMode());
        EXPECT_FALSE(item->IsCompactMode());
        const CSize size = item->GetSize(&dc);
        if (layout == 1)
            first = size;
        EXPECT_EQ(first, size);
        EXPECT_FALSE(item->rect.IsRectEmpty());
    }
}

// A popup of fixed size places its menu items without giving them an image column: they keep the one they had.
TEST(RibbonGalleryLayout, AFixedSizePopupLeavesTheImageColumnOfItsMenuItemsAsItWas)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(0x9707, L"Gallery");
    FillGallery(gallery, 8);
    CLxRibbonPanel panel;
    panel.galleryButton = &gallery;
    auto* top = new CLxRibbonButton(0x9708, L"Top Item");
    top->galleryTopItem = TRUE;
    auto* bottom = new CLxRibbonButton(0x9709, L"More Styles");
    panel.Add(top);
    panel.Add(bottom);
    for (int i = 0; i < 8; i++)
        panel.Add(new CLxRibbonPaletteIcon(&gallery, i));
    // The growing layout gives them one.
    panel.RepositionInPopup(&dc, CRect(0, 0, 180, 140));
    ASSERT_GT(top->menuImageWidth, 0);
    EXPECT_EQ(top->menuImageWidth, bottom->menuImageWidth);
    panel.fixedPopupSize = TRUE;
    for (int before : {0, 37}) {
        SCOPED_TRACE(before);
        top->menuImageWidth = before;
        bottom->menuImageWidth = before;
        panel.RepositionInPopup(&dc, CRect(0, 0, 180, 140));
        ASSERT_FALSE(top->rect.IsRectEmpty());
        ASSERT_FALSE(bottom->rect.IsRectEmpty());
        EXPECT_EQ(before, top->menuImageWidth);
        EXPECT_EQ(before, bottom->menuImageWidth);
    }
}

// A bounded popup whose icons fit again after a layout in which they scrolled leaves its scroll bar no range: the
// wheel and the keys scroll by that range and leave the icons alone.
TEST(RibbonGalleryLayout, IconsThatFitAgainLeaveTheScrollBarNoRange)
{
    CClientDC dc(nullptr);
    CLxRibbonPaletteButton gallery(0x970A, L"Gallery");
    FillGallery(gallery, 16);
    CLxRibbonPanel panel;
    panel.galleryButton = &gallery;
    for (int i = 0; i < 16; i++)
        panel.Add(new CLxRibbonPaletteIcon(&gallery, i));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 100), &host, 1));
    panel.scrollBar = &bar;
    panel.RepositionInPopup(&dc, CRect(0, 0, 180, 80));
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(bar.GetScrollInfo(&info, SIF_ALL));
    ASSERT_GT(info.nMax - static_cast<int>(info.nPage), 32) << "the icons scroll";
    bar.SetScrollPos(32);
    panel.RepositionInPopup(&dc, CRect(0, 0, 180, 1000));
    ASSERT_TRUE(bar.GetScrollInfo(&info, SIF_ALL));
    EXPECT_LE(info.nMax - static_cast<int>(info.nPage), 0) << "nothing to scroll";
    EXPECT_EQ(0, info.nPos);
    EXPECT_EQ(0, panel.scrollOffset);
    host.DestroyWindow();
}
