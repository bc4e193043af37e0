// Every page of the sheet: its controls lie inside the page, do not overlap and fit their texts; a picture of
// each page is written for judging by eye.
#include "CustomizeFixture.h"

#include "tests/TestSurface.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/customize/CustomizePage.h"
#include "uilib/customize/KeyboardPage.h"
#include "uilib/customize/MenuPage.h"
#include "uilib/customize/MousePage.h"
#include "uilib/customize/OptionsPage.h"
#include "uilib/customize/ToolbarsPage.h"
#include "uilib/customize/ToolsPage.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/toolbars/MouseManager.h"

namespace {

struct PageControl {
    int id;
    CRect rect;
    CString text;
    BOOL checkBox;
    BOOL groupBox;
};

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
        const DWORD type = child->GetStyle() & BS_TYPEMASK;
        const BOOL button = ::lstrcmpiW(className, L"Button") == 0;
        control.checkBox = button && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
        control.groupBox = button && type == BS_GROUPBOX;
        if (button || ::lstrcmpiW(className, L"Static") == 0)
            child->GetWindowText(control.text);
        controls.push_back(control);
    }
    return controls;
}

// The width the text takes in the control's font, mnemonics drawn as underlines.
int TextWidth(CWnd& page, const PageControl& control)
{
    CWnd* child = page.GetDlgItem(control.id);
    HWND window = child != nullptr ? child->GetSafeHwnd() : page.GetSafeHwnd();
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, 2000, 100};
    ::DrawTextW(dc, control.text, control.text.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return rect.right;
}

void ExpectPageLayout(CWnd& page, const char* name)
{
    CRect client;
    page.GetClientRect(client);
    const std::vector<PageControl> controls = VisibleControls(page);
    EXPECT_GE(controls.size(), 3u) << name;
    for (size_t i = 0; i < controls.size(); ++i) {
        const PageControl& c = controls[i];
        CRect inside;
        inside.IntersectRect(c.rect, client);
        EXPECT_TRUE(c.rect == inside) << name << " control " << c.id << " lies inside the page: " << c.rect.left << ","
                                      << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
        // A group box holds the controls of its group.
        for (size_t j = i + 1; j < controls.size() && !c.groupBox; ++j) {
            if (controls[j].groupBox)
                continue;
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(c.rect, controls[j].rect))
                << name << " controls " << c.id << " and " << controls[j].id << " overlap";
        }
        // Multi-line statics wrap; the one-line texts must fit their width.
        if (c.text.IsEmpty() || c.rect.Height() > 20)
            continue;
        const int room = c.rect.Width() - (c.checkBox ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
        EXPECT_LE(TextWidth(page, c), room) << name << " '" << CStringA(c.text).GetString() << "' fits";
    }
}

} // namespace

TEST_F(CustomizeTest, Pages_LayOutTheirControlsInsideWithoutOverlapAndWithRoomForTheirTexts)
{
    CLxUserToolsManager tools(33000, 33001, 33003);
    CLxMouseManager mouse;
    mouse.AddView(1, L"Text");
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
        ShowPage(c.page);
        ExpectPageLayout(*c.page, c.name);
        CRect sheetClient;
        sheet->GetClientRect(sheetClient);
        TestSurface surface(sheetClient.Width(), sheetClient.Height());
        sheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpCustomize(30);
        surface.CopyFromWindow(sheet->GetSafeHwnd());
        EXPECT_TRUE(surface.SavePng(std::string("page_") + c.name)) << c.name;
    }
    CloseSheet();
}
