// Every page of the sheet and the toolbar name dialog: their controls lie inside, do not overlap and fit their
// texts; a picture of each page is written for judging by eye.
#include "CustomizeFixture.h"

#include "tests/TestSurface.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/customize/CustomizePage.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/KeyboardPage.h"
#include "uilib/customize/MenuPage.h"
#include "uilib/customize/MousePage.h"
#include "uilib/customize/OptionsPage.h"
#include "uilib/customize/ToolbarsPage.h"
#include "uilib/customize/ToolsPage.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/MouseManager.h"

namespace {

// A snapshot of one control, its rectangle in the page's client coordinates. The text stays empty
// for controls other than buttons and statics, which keeps those out of the check that texts fit.
struct PageControl {
    int id;
    CRect rect;
    CString text;
    BOOL checkBox;
    BOOL groupBox;
};

// Takes the direct children in z-order, which for a dialog starts out as the order of its
// template. Hidden controls are left out, so the page must be showing when this is called.
std::vector<PageControl> VisibleControls(CWnd& page)
{
    std::vector<PageControl> controls;
    for (CWnd* child = page.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(rect);
        // An icon static without an icon takes no room and draws nothing.
        if (!child->IsWindowVisible() || rect.IsRectEmpty())
            continue;
        PageControl control;
        control.id = child->GetDlgCtrlID();
        child->GetWindowRect(control.rect);
        page.ScreenToClient(control.rect);
        wchar_t className[32] = {};
        ::GetClassNameW(child->GetSafeHwnd(), className, 31);
        // The low style bits name a button type only for the Button class. Other classes give the
        // same bits their own meaning, so both flags below also require button.
        const DWORD type = child->GetStyle() & BS_TYPEMASK;
        const BOOL button = ::lstrcmpiW(className, L"Button") == 0;
        control.checkBox = button && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
        control.groupBox = button && type == BS_GROUPBOX;
        // What an edit or a list shows is content that may scroll, not a caption that has to fit.
        if (button || ::lstrcmpiW(className, L"Static") == 0)
            child->GetWindowText(control.text);
        controls.push_back(control);
    }
    return controls;
}

// The size a text takes on one line in the window's font, mnemonics drawn as underlines.
CSize TextSizeIn(CWnd& window, LPCWSTR text)
{
    CClientDC dc(&window);
    // A new device context holds the system's default font, so measuring without this would give
    // the wrong size. The old font goes back before the context is released.
    CFont* old = dc.SelectObject(window.GetFont());
    CRect rect(0, 0, 2000, 100);
    // DT_CALCRECT draws nothing and only sets the rectangle to the text's extent. The ampersand of
    // a mnemonic takes no width: "&Toolbars:" is measured as nine characters.
    dc.DrawText(text, rect, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(old);
    return rect.Size();
}

// The width the text takes in the control's font.
int TextWidth(CWnd& page, const PageControl& control)
{
    // The id serves only to find the font. When several statics share an id the first one's font
    // is used, and the page's own when none is found; the text comes from the snapshot either way.
    CWnd* child = page.GetDlgItem(control.id);
    return TextSizeIn(child != nullptr ? *child : page, control.text).cx;
}

// Checks three things for each visible control: it lies inside the page, it overlaps no other
// control, and its one-line text fits. The name only labels the failures, so a broken page is
// recognised in the output.
void ExpectPageLayout(CWnd& page, const char* name)
{
    CRect client;
    page.GetClientRect(client);
    const std::vector<PageControl> controls = VisibleControls(page);
    // Without a lower bound, a page that showed no controls would pass, since the loop below would
    // have nothing to check.
    EXPECT_GE(controls.size(), 3u) << name;
    for (size_t i = 0; i < controls.size(); ++i) {
        const PageControl& c = controls[i];
        CRect inside;
        inside.IntersectRect(c.rect, client);
        EXPECT_TRUE(c.rect == inside) << name << " control " << c.id << " lies inside the page: " << c.rect.left << ","
                                      << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
        // A group box holds the controls of its group.
        for (size_t j = i + 1; j < controls.size() && !c.groupBox; ++j) {
            // The loop's condition covers a group box as the first of the pair, this line one that
            // comes later in the order. Starting at i + 1 compares each pair once.
            if (controls[j].groupBox)
                continue;
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(c.rect, controls[j].rect))
                << name << " controls " << c.id << " and " << controls[j].id << " overlap";
        }
        // Multi-line statics wrap; the one-line texts must fit their width.
        if (c.text.IsEmpty() || c.rect.Height() > 20)
            continue;
        // The caption of a check box shares its width with the mark and a gap of 4 pixels. A box
        // 100 pixels wide with a 15 pixel mark leaves 81 for the text. Anything taller than 20
        // pixels, such as a group box around its controls, has been passed over before this.
        const int room = c.rect.Width() - (c.checkBox ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
        EXPECT_LE(TextWidth(page, c), room) << name << " '" << CStringA(c.text).GetString() << "' fits";
    }
}

} // namespace

TEST_F(CustomizeTest, Pages_LayOutTheirControlsInsideWithoutOverlapAndWithRoomForTheirTexts)
{
    // The managers are made before the sheet opens and are locals of the test, so they outlive the
    // CloseSheet call below.
    CLxUserToolsManager tools(33000, 33001, 33003);
    CLxMouseManager mouse;
    mouse.AddView(1, L"Text");
    // Context menus show the Menu page's right half.
    CLxContextMenuManager contextMenus;
    ASSERT_TRUE(contextMenus.AddMenu(L"Editing", IDR_CT_CONTEXT));
    ASSERT_TRUE(frame->GetFrameImpl().CreateDefaultMenuBar());
    ASSERT_NE(nullptr, OpenSheet(CLxToolbarCustomize::TextLabels | CLxToolbarCustomize::Look2000 |
                                 CLxToolbarCustomize::MenuShadows | CLxToolbarCustomize::MenuAnimations));
    struct PageCase {
        CPropertyPage* page;
        const char* name;
    };
    const PageCase pages[] = {
        {sheet->GetCommandsPage(), "commands"}, {sheet->GetToolbarsPage(), "toolbars"},
        {sheet->GetOptionsPage(), "options"},   {sheet->GetKeyboardPage(), "keyboard"},
        {sheet->GetToolsPage(), "tools"},       {sheet->GetMousePage(), "mouse"},
        {sheet->GetMenuPage(), "menu"},
    };
    for (const PageCase& c : pages) {
        // A page's controls count as visible only while the page itself shows, so each page is
        // activated before its layout is read.
        ShowPage(c.page);
        ExpectPageLayout(*c.page, c.name);
        CRect sheetClient;
        sheet->GetClientRect(sheetClient);
        // The picture covers the sheet's whole client area, so the tabs and the sheet's buttons
        // are seen around the page.
        TestSurface surface(sheetClient.Width(), sheetClient.Height());
        // Page and controls are windows of their own, hence RDW_ALLCHILDREN. RDW_UPDATENOW paints
        // them before the call returns, so that the copy does not catch a half-drawn sheet.
        sheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpCustomize(30);
        surface.CopyFromWindow(sheet->GetSafeHwnd());
        EXPECT_TRUE(surface.SavePng(std::string("page_") + c.name)) << c.name;
    }
    CloseSheet();
    // The toolbar name dialog the Toolbars page asks with.
    CToolbarNameDlg nameDialog(frame);
    // Created modeless, so the test goes on at once instead of waiting in a modal loop for an
    // answer.
    ASSERT_TRUE(nameDialog.Create(IDD_LX_TOOLBAR_NAME, frame));
    // Shown without being activated; it has to be visible, or VisibleControls would find nothing.
    nameDialog.ShowWindow(SW_SHOWNA);
    PumpCustomize(30);
    ExpectPageLayout(nameDialog, "toolbar name");
    // Its label is as wide as its text, not as the edit below it.
    CWnd* label = nameDialog.GetWindow(GW_CHILD);
    // The label is taken as the first child, so it must stay the first control of the dialog's
    // template.
    ASSERT_NE(nullptr, label);
    CRect labelRect;
    label->GetWindowRect(labelRect);
    // Horizontal dialog units are quarters of the font's base width and vertical ones eighths of
    // its base height. With a base width of 6 pixels, 48 units come to 72. Only the width is
    // compared below.
    CRect units(0, 0, 48, 8);
    nameDialog.MapDialogRect(units);
    EXPECT_EQ(units.Width(), labelRect.Width());
    CRect dialogClient;
    nameDialog.GetClientRect(dialogClient);
    TestSurface surface(dialogClient.Width(), dialogClient.Height());
    surface.CopyFromWindow(nameDialog.GetSafeHwnd());
    EXPECT_TRUE(surface.SavePng("toolbar_name_dialog"));
    // The dialog object is a local, so its window is destroyed while the object still exists.
    nameDialog.DestroyWindow();
}

// The Toolbars page's label stands at its template rectangle, and its text fits there in the page's font (at 30
// units it would not).
TEST_F(CustomizeTest, ToolbarsPage_LabelStandsAtItsTemplateRectangleAndHoldsItsText)
{
    ASSERT_NE(nullptr, OpenSheet());
    CPropertyPage* page = sheet->GetToolbarsPage();
    ASSERT_NE(nullptr, page);
    ShowPage(page);
    // The label is searched for by its text, not by an id. GetWindowText returns the ampersand as
    // well, so the text compared with must contain it.
    CWnd* label = nullptr;
    for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr && label == nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        CString text;
        child->GetWindowText(text);
        if (text == L"&Toolbars:")
            label = child;
    }
    ASSERT_NE(nullptr, label);
    // The place is 7, 7 and the size 32 by 8 dialog units. They are mapped as two rectangles, and
    // each uses only one pair of its corners.
    CRect place(7, 7, 0, 0);
    CRect size(0, 0, 32, 8);
    page->MapDialogRect(place);
    page->MapDialogRect(size);
    CRect actual;
    label->GetWindowRect(actual);
    page->ScreenToClient(actual);
    EXPECT_EQ(place.TopLeft(), actual.TopLeft());
    EXPECT_EQ(size.Size(), actual.Size());
    // The text has to fit the client area, which is what the label draws in; a border would make
    // it smaller than the window rectangle compared above.
    CRect client;
    label->GetClientRect(client);
    const CSize text = TextSizeIn(*label, L"&Toolbars:");
    EXPECT_LE(text.cx, client.Width());
    EXPECT_LE(text.cy, client.Height());
    CloseSheet();
}

// The controls stand where their templates put them (dialog units).
TEST_F(CustomizeTest, Pages_PlaceTheirButtonsChecksAndLinesAtTheirTemplateRectangles)
{
    CLxUserToolsManager userTools(33000, 33001, 33003);
    CLxContextMenuManager contextMenus;
    ASSERT_TRUE(contextMenus.AddMenu(L"Editing", IDR_CT_CONTEXT));
    ASSERT_NE(nullptr, OpenSheet());
    struct Case {
        CPropertyPage* page;
        int id;
        // The last two numbers are a width and a height, so they are read through right and
        // bottom. Width() would be wrong here: for 210, 18, 49, 14 it gives -161.
        CRect units; // x, y, width, height
    };
    CPropertyPage* toolbars = sheet->GetToolbarsPage();
    CPropertyPage* options = sheet->GetOptionsPage();
    CPropertyPage* tools = sheet->GetToolsPage();
    CPropertyPage* menu = sheet->GetMenuPage();
    const Case cases[] = {
        {toolbars, IDC_LX_RESET_TOOLBAR, CRect(210, 18, 49, 14)},
        {toolbars, IDC_LX_RESET_ALL, CRect(210, 37, 49, 14)},
        {toolbars, IDC_LX_DELETE_TOOLBAR, CRect(210, 94, 49, 14)},
        {toolbars, IDC_LX_TEXT_LABELS, CRect(7, 146, 67, 10)},
        {options, IDC_LX_SHOW_TOOLTIPS, CRect(20, 19, 109, 10)},
        {options, IDC_LX_SHOW_SHORTCUTS, CRect(34, 33, 132, 10)},
        {options, IDC_LX_LARGE_ICONS, CRect(20, 47, 53, 10)},
        {options, IDC_LX_LOOK2000, CRect(20, 61, 50, 10)},
        {options, IDC_LX_VISUALIZATIONS, CRect(179, 47, 68, 14)},
        {options, IDC_LX_PERSONALIZED_HEADING, CRect(8, 78, 108, 8)},
        {options, IDC_LX_RECENT_MENUS, CRect(20, 90, 149, 10)},
        {options, IDC_LX_SHOW_FULL_MENUS, CRect(34, 104, 125, 10)},
        {options, IDC_LX_RESET_USAGE, CRect(20, 124, 83, 14)},
        {tools, IDC_LX_TOOL_FOLDER_LABEL, CRect(8, 113, 50, 8)},
        {menu, IDC_LX_MENU_SHADOWS, CRect(7, 146, 64, 10)},
        {menu, IDC_LX_CONTEXT_LABEL, CRect(148, 22, 68, 8)},
        {menu, IDC_LX_CONTEXT_RESET, CRect(148, 52, 50, 14)},
        {menu, IDC_LX_MENU_RESET, CRect(18, 52, 50, 14)},
    };
    for (const Case& c : cases) {
        // A missing page or control ends the test here, with the id in the message, before the
        // pointer is used.
        ASSERT_NE(nullptr, c.page) << c.id;
        ShowPage(c.page);
        CWnd* control = c.page->GetDlgItem(c.id);
        ASSERT_NE(nullptr, control) << c.id;
        // The template's place and size are converted each on its own.
        CRect place(c.units.left, c.units.top, 0, 0);
        // One rectangle for both could round differently. At 1.5 pixels a unit, x 7 and width 67
        // come to 10.5 and 100.5, while the right edge at 74 units is exactly 111, so the width
        // taken from the mapped edges would be a pixel off.
        CRect size(0, 0, c.units.right, c.units.bottom);
        c.page->MapDialogRect(place);
        c.page->MapDialogRect(size);
        const CRect expected(place.TopLeft(), size.Size());
        CRect actual;
        control->GetWindowRect(actual);
        c.page->ScreenToClient(actual);
        // A failure prints the place and size found and those expected, all in pixels, not in the
        // dialog units of the table.
        EXPECT_TRUE(expected == actual) << c.id << " at " << actual.left << "," << actual.top << " " << actual.Width()
                                        << "x" << actual.Height() << ", not " << expected.left << "," << expected.top
                                        << " " << expected.Width() << "x" << expected.Height();
    }
    CloseSheet();
}

// The Tools page's labels hold their texts in the page's font; two units narrower each would cut them.
TEST_F(CustomizeTest, ToolsPage_LabelsHoldTheirTexts)
{
    CLxUserToolsManager userTools(33000, 33001, 33003);
    ASSERT_NE(nullptr, OpenSheet());
    CPropertyPage* page = sheet->GetToolsPage();
    ASSERT_NE(nullptr, page);
    ShowPage(page);
    struct Case {
        int id;
        const wchar_t* text;
        CRect units; // x, y, width, height
    };
    const Case cases[] = {{IDC_LX_TOOL_COMMAND_LABEL, L"&Command:", CRect(8, 77, 36, 8)},
                          {IDC_LX_TOOL_ARGUMENTS_LABEL, L"&Arguments:", CRect(8, 95, 38, 8)},
                          {IDC_LX_TOOL_FOLDER_LABEL, L"&Initial directory:", CRect(8, 113, 50, 8)}};
    for (const Case& c : cases) {
        CWnd* label = page->GetDlgItem(c.id);
        ASSERT_NE(nullptr, label) << c.id;
        CString shown;
        label->GetWindowText(shown);
        // Ties the text measured below to the one on the page; otherwise a changed caption could
        // pass on the old text's width.
        EXPECT_STREQ(c.text, shown.GetString());
        CRect place(c.units.left, c.units.top, 0, 0);
        CRect size(0, 0, c.units.right, c.units.bottom);
        // At 1.5 pixels a unit, the 36 units of the command label are 54 pixels and 34 units are
        // 51, so its text must measure from 52 to 54 pixels.
        CRect narrower(0, 0, c.units.right - 2, c.units.bottom);
        page->MapDialogRect(place);
        page->MapDialogRect(size);
        page->MapDialogRect(narrower);
        CRect actual;
        label->GetWindowRect(actual);
        page->ScreenToClient(actual);
        EXPECT_EQ(place.TopLeft(), actual.TopLeft()) << c.id;
        EXPECT_EQ(size.Size(), actual.Size()) << c.id;
        const CSize text = TextSizeIn(*label, c.text);
        CRect client;
        label->GetClientRect(client);
        EXPECT_LE(text.cx, client.Width()) << c.id;
        EXPECT_LE(text.cy, client.Height()) << c.id;
        // The opposite bound to the one above: the text must not fit the narrower width, which
        // shows that the template's width is really needed and not just generous.
        EXPECT_GT(text.cx, narrower.Width()) << c.id;
    }
    CloseSheet();
}

// The Options page's shortcut keys box holds its text in the page's font, which 123 units would cut.
TEST_F(CustomizeTest, OptionsPage_ShortcutKeysBoxHoldsItsText)
{
    ASSERT_NE(nullptr, OpenSheet());
    CPropertyPage* page = sheet->GetOptionsPage();
    ASSERT_NE(nullptr, page);
    ShowPage(page);
    CWnd* box = page->GetDlgItem(IDC_LX_SHOW_SHORTCUTS);
    ASSERT_NE(nullptr, box);
    // Nine units less than the 132 that the table of template rectangles gives this box.
    CRect narrower(0, 0, 123, 10);
    page->MapDialogRect(narrower);
    // The caption is repeated here and not read from the box, so a change of its wording has to be
    // made in this line too.
    const CSize text = TextSizeIn(*box, L"Show shortcut &keys in ScreenTips");
    CRect client;
    box->GetClientRect(client);
    EXPECT_LE(text.cx, client.Width());
    // Fails once the text would fit 123 units as well, for instance in a narrower font, since the
    // comparison would then prove nothing about the wider box.
    EXPECT_GT(text.cx, narrower.Width());
    CloseSheet();
}
