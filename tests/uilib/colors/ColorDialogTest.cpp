// Tests of the colour dialog, run modally and driven from a thread timer: picks on the standard page, values typed
// on the custom page, screen picking from a window of known colour, copying, the sample, the layout and pictures.
#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/colors/ColorDialog.h"
#include "uilib/colors/ColorDialogResources.h"
#include "uilib/colors/ColorPages.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/sheets/PropertySheetCtrl.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The application object of the colour tests: message boxes are recorded, and screen picking finds its thread.
CMessageRecordingApp g_colorsTestApp(L"ColorsTests");

struct DialogScript {
    CLxColorDialog* dialog;
    std::function<void()> run;
};
DialogScript* g_dialogScript = nullptr;

// Runs the script once the modal loop has shown the dialog.
void CALLBACK RunDialogScript(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_dialogScript == nullptr) {
        ::KillTimer(nullptr, id);
        return;
    }
    if (g_dialogScript->dialog->GetSafeHwnd() == nullptr || !g_dialogScript->dialog->IsWindowVisible())
        return;
    ::KillTimer(nullptr, id);
    DialogScript* script = g_dialogScript;
    g_dialogScript = nullptr;
    PumpAppMessages(30);
    script->run();
    // Cancelled unless the script closed it.
    if (script->dialog->GetSafeHwnd() != nullptr)
        script->dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

BOOL CALLBACK CancelDialogWindow(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770")
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

// A run that outlives its bound is a failure, not a hang: every dialog of the thread is cancelled.
void CALLBACK EndOverdueDialogs(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ADD_FAILURE() << "the colour dialog was still open after its script";
    ::EnumThreadWindows(::GetCurrentThreadId(), CancelDialogWindow, 0);
}

// Runs the dialog modally with the script run once inside its loop.
INT_PTR RunScripted(CLxColorDialog& dialog, const std::function<void()>& run)
{
    DialogScript script{&dialog, run};
    g_dialogScript = &script;
    ::SetTimer(nullptr, 0, 30, RunDialogScript);
    NestedLoopWatchdog watchdog([] { EndOverdueDialogs(nullptr, 0, 0, 0); }, 2 * kWatchdogMs);
    const INT_PTR result = dialog.DoModal();
    g_dialogScript = nullptr;
    return result;
}

CPoint ScreenCentre(CWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    return client;
}

CString ItemText(CWnd& parent, int id)
{
    CString text;
    parent.GetDlgItem(id)->GetWindowText(text);
    return text;
}

// Replaces the edit's text as typing does: the whole text selected and cleared, then each character given to the
// edit itself (its digits-only style refuses letters), so no key can reach another window on a busy machine.
void TypeInto(CWnd& page, int id, const std::wstring& text)
{
    CWnd* edit = page.GetDlgItem(id);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(WM_CLEAR);
    for (wchar_t ch : text)
        edit->SendMessage(WM_CHAR, ch, 1);
    PumpAppMessages(20);
}

// The buddy of an up-down control, or null for other windows.
HWND SpinOf(HWND window)
{
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 31);
    if (::lstrcmpiW(className, UPDOWN_CLASSW) != 0)
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageW(window, UDM_GETBUDDY, 0, 0));
}

// Every visible child lies inside the parent's client area, overlaps no other and has room for its one-line text.
void ExpectLayout(CWnd& parent, const char* name)
{
    CRect client;
    parent.GetClientRect(client);
    std::vector<std::pair<HWND, CRect>> children;
    for (HWND child = ::GetWindow(parent.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, rect);
        parent.ScreenToClient(rect);
        children.emplace_back(child, rect);
    }
    EXPECT_GE(children.size(), 3u) << name;
    for (size_t i = 0; i < children.size(); ++i) {
        const CRect& rect = children[i].second;
        const int id = ::GetDlgCtrlID(children[i].first);
        CRect inside;
        inside.IntersectRect(rect, client);
        EXPECT_EQ(rect, inside) << name << " control " << id << " lies inside";
        for (size_t j = i + 1; j < children.size(); ++j) {
            // An up-down control lies over the border of its buddy edit, as the system places it.
            if (SpinOf(children[j].first) == children[i].first || SpinOf(children[i].first) == children[j].first)
                continue;
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(rect, children[j].second))
                << name << " controls " << id << " and " << ::GetDlgCtrlID(children[j].first) << " overlap";
        }
        wchar_t className[16] = {};
        ::GetClassNameW(children[i].first, className, 15);
        if (::lstrcmpiW(className, L"Static") != 0)
            continue;
        CString text;
        CWnd::FromHandle(children[i].first)->GetWindowText(text);
        text.Remove(L'&');
        CClientDC dc(CWnd::FromHandle(children[i].first));
        CFont* old = dc.SelectObject(CWnd::FromHandle(children[i].first)->GetFont());
        const CSize extent = dc.GetTextExtent(text);
        dc.SelectObject(old);
        EXPECT_LE(extent.cx, rect.Width()) << name << " '" << CStringA(text).GetString() << "' fits";
    }
}

// Pixels within 8 of the colour in every channel.
int CountNearColor(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = surface.Color(x, y);
            if (abs(GetRValue(c) - GetRValue(color)) <= 8 && abs(GetGValue(c) - GetGValue(color)) <= 8 &&
                abs(GetBValue(c) - GetBValue(color)) <= 8)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(ColorDialog, StandardPage_HexPickBecomesTheNewColourAndShowsOnTheCustomPage)
{
    CLxColorDialog dialog(RGB(10, 20, 30));
    COLORREF clicked = 0;
    const INT_PTR result = RunScripted(dialog, [&]() {
        CLxColorPage1* standard = dialog.GetStandardPage();
        ASSERT_NE(nullptr, standard);
        ASSERT_EQ(127, standard->hexPalette.GetCellCount());
        // The custom page shown once, then a pick of pure red by a real click.
        dialog.GetPropertySheet()->SetActivePage(1);
        PumpAppMessages(30);
        dialog.GetPropertySheet()->SetActivePage(0);
        PumpAppMessages(30);
        const CLxCellObj* red = standard->hexPalette.GetCell(37);
        ASSERT_EQ(RGB(255, 0, 0), red->color);
        ClickScreenPoint(ScreenCentre(standard->hexPalette, CPoint(red->x, red->y)));
        EXPECT_EQ(RGB(255, 0, 0), dialog.GetColor());
        EXPECT_EQ(RGB(255, 0, 0), dialog.GetSample().GetCurrentColor());
        EXPECT_EQ(RGB(10, 20, 30), dialog.GetSample().GetPreviousColor());
        dialog.GetPropertySheet()->SetActivePage(1);
        PumpAppMessages(30);
        CLxColorPage2& custom = *dialog.GetCustomPage();
        const std::pair<int, const wchar_t*> shown[] = {
            {IDC_LX_COLOR_RED, L"255"},    {IDC_LX_COLOR_GREEN, L"0"},      {IDC_LX_COLOR_BLUE, L"0"},
            {IDC_LX_COLOR_HUE_EDIT, L"0"}, {IDC_LX_COLOR_SAT_EDIT, L"255"}, {IDC_LX_COLOR_LUM_EDIT, L"128"}};
        for (const auto& field : shown)
            EXPECT_EQ(CString(field.second), ItemText(custom, field.first)) << field.first;
        dialog.GetPropertySheet()->SetActivePage(0);
        PumpAppMessages(30);
        // The grey row follows with no cell of that colour; its first cell, Left, hands the focus to the palette.
        standard->greyRow.SetFocus();
        standard->greyRow.ApplyColor(RGB(255, 255, 255));
        standard->greyRow.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        EXPECT_EQ(standard->hexPalette.GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ(standard->hexPalette.GetCell(1)->color, standard->greyRow.GetCurrentColor());
        // The page turns the grey row's hue, lightness and saturation back into the colour.
        double h = 0, l = 0, s = 0;
        standard->greyRow.GetHueLumSat(h, l, s);
        EXPECT_EQ(CLxDrawManager::HLStoRGBDegrees(h, l, s), dialog.GetColor());
        // Down from a bottom cell of the palette hands the focus to the grey row, which takes white.
        int bottom = -1;
        for (int i = 1; i < standard->hexPalette.GetCellCount() && bottom < 0; ++i) {
            const CLxCellObj* cell = standard->hexPalette.GetCell(i);
            BOOL unique = TRUE, below = FALSE;
            for (int j = 0; j < standard->hexPalette.GetCellCount(); ++j) {
                const CLxCellObj* other = standard->hexPalette.GetCell(j);
                unique = unique && (j >= i || other->color != cell->color);
                below = below || other->ContainsPoint(cell->x + cell->size / 2, cell->y + cell->size);
            }
            if (unique && !below)
                bottom = i;
        }
        ASSERT_GE(bottom, 0);
        standard->hexPalette.SetFocus();
        standard->hexPalette.ApplyColor(standard->hexPalette.GetCell(bottom)->color);
        standard->hexPalette.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(standard->greyRow.GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ(RGB(255, 255, 255), standard->hexPalette.GetCurrentColor());
        EXPECT_EQ(RGB(255, 255, 255), standard->greyRow.GetCurrentColor());
        EXPECT_EQ(RGB(255, 255, 255), dialog.GetColor());
        // A double click on a cell closes the dialog with that colour.
        const CLxCellObj* cell = standard->hexPalette.GetCell(20);
        clicked = cell->color;
        const LPARAM at = MAKELPARAM(cell->x, cell->y);
        standard->hexPalette.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        standard->hexPalette.SendMessage(WM_LBUTTONUP, 0, at);
        standard->hexPalette.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PumpAppMessages(20);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(clicked, dialog.GetColor());
}

TEST(ColorDialog, CustomPage_TypedValuesSetTheColourAndStayInRange)
{
    CLxColorDialog dialog(RGB(0, 0, 0));
    CMessageRecordingApp& app = g_colorsTestApp;
    app.m_messages.clear();
    RunScripted(dialog, [&]() {
        dialog.GetPropertySheet()->SetActivePage(1);
        PumpAppMessages(30);
        CLxColorPage2& page = *dialog.GetCustomPage();
        CLxColorPage1& standard = *dialog.GetStandardPage();
        // The colour of hue, luminance and saturation field values, and its channels as the edits show them.
        auto hls = [](UINT h, UINT l, UINT s) {
            return CLxDrawManager::HLStoRGB(CLxColorPage2::FromFieldValue(h), CLxColorPage2::FromFieldValue(l),
                                            CLxColorPage2::FromFieldValue(s));
        };
        auto text = [](int value) { return std::to_wstring(value); };
        const COLORREF dark = hls(14, 100, 255), blue = hls(170, 100, 255);
        struct Case {
            int edit;
            const wchar_t* typed;
            COLORREF color;
            std::wstring fields[6]; // red, green, blue, hue, saturation, luminance
        };
        const Case cases[] = {
            // 300 is limited to 255 in the edit and in the colour.
            {IDC_LX_COLOR_RED, L"300", RGB(255, 0, 0), {L"255", L"0", L"0", L"0", L"255", L"128"}},
            // An emptied edit changes nothing until it holds a number again.
            {IDC_LX_COLOR_GREEN, L"", RGB(255, 0, 0), {L"255", L"", L"0", L"0", L"255", L"128"}},
            {IDC_LX_COLOR_GREEN, L"128", RGB(255, 128, 0), {L"255", L"128", L"0", L"21", L"255", L"128"}},
            // Letters are refused by the digits-only edit: nothing is lost.
            {IDC_LX_COLOR_BLUE, L"x", RGB(255, 128, 0), {L"255", L"128", L"", L"21", L"255", L"128"}},
            {IDC_LX_COLOR_BLUE, L"63", RGB(255, 128, 63), {L"255", L"128", L"63", L"14", L"255", L"159"}},
            // Luminance 255 is white whatever hue and saturation say.
            {IDC_LX_COLOR_LUM_EDIT, L"255", RGB(255, 255, 255), {L"255", L"255", L"255", L"14", L"255", L"255"}},
            {IDC_LX_COLOR_LUM_EDIT,
             L"100",
             dark,
             {text(GetRValue(dark)), text(GetGValue(dark)), text(GetBValue(dark)), L"14", L"255", L"100"}},
            {IDC_LX_COLOR_HUE_EDIT,
             L"170",
             blue,
             {text(GetRValue(blue)), text(GetGValue(blue)), text(GetBValue(blue)), L"170", L"255", L"100"}},
        };
        const int order[6] = {IDC_LX_COLOR_RED,      IDC_LX_COLOR_GREEN,    IDC_LX_COLOR_BLUE,
                              IDC_LX_COLOR_HUE_EDIT, IDC_LX_COLOR_SAT_EDIT, IDC_LX_COLOR_LUM_EDIT};
        for (const Case& c : cases) {
            TypeInto(page, c.edit, c.typed);
            const std::string what = CStringA(c.typed).GetString();
            EXPECT_EQ(c.color, dialog.GetColor()) << what;
            EXPECT_EQ(c.color, standard.hexPalette.GetCurrentColor()) << what;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(CString(c.fields[i].c_str()), ItemText(page, order[i])) << what << " field " << i;
        }
        EXPECT_TRUE(app.m_messages.empty());
        // A text the field exchange cannot read is reported and leaves the colour as it was; a sign is kept in
        // range.
        const COLORREF before = dialog.GetColor();
        page.GetDlgItem(IDC_LX_COLOR_RED)->SetWindowText(L"12a");
        EXPECT_EQ(before, dialog.GetColor());
        EXPECT_EQ(1u, app.m_messages.size());
        page.GetDlgItem(IDC_LX_COLOR_RED)->SetWindowText(L"-5");
        EXPECT_EQ(0, GetRValue(dialog.GetColor()));
        EXPECT_EQ(CString(L"0"), ItemText(page, IDC_LX_COLOR_RED));
    });
    EXPECT_EQ(1u, app.m_messages.size());
}

namespace {

// A top-most popup of one known colour, for picking from the screen.
class ColorWindow : public CWnd {
public:
    ~ColorWindow() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        ::DeleteObject(brush);
    }
    BOOL Open(COLORREF color, const CRect& rect)
    {
        brush = ::CreateSolidBrush(color);
        return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, brush), L"",
                        WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
    }
    HBRUSH brush = nullptr;
};

// The steps a thread timer takes while the picking loop runs: move over the target, then end as told.
struct PickScript {
    CPoint target;
    int ending; // 0 Enter, 1 Escape, 2 right click, 3 left click
    HWND dialog;
    int tick = 0;
};
PickScript* g_pickScript = nullptr;

void CALLBACK RunPickScript(HWND, UINT, UINT_PTR id, DWORD)
{
    PickScript* s = g_pickScript;
    if (s == nullptr) {
        ::KillTimer(nullptr, id);
        return;
    }
    ++s->tick;
    if (s->tick <= 3) {
        const CPoint over(s->target.x + s->tick, s->target.y);
        INPUT move = ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, over);
        ::SendInput(1, &move, sizeof(INPUT));
        return;
    }
    ::KillTimer(nullptr, id);
    g_pickScript = nullptr;
    switch (s->ending) {
    case 0: ::PostMessageW(s->dialog, WM_KEYDOWN, VK_RETURN, 0); break;
    case 1: ::PostMessageW(s->dialog, WM_KEYDOWN, VK_ESCAPE, 0); break;
    default: {
        INPUT clicks[2] = {ScreenMouseInput(s->ending == 2 ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
                           ScreenMouseInput(s->ending == 2 ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
        ::SendInput(2, clicks, sizeof(INPUT));
        break;
    }
    }
}

} // namespace

TEST(ColorDialog, Select_PicksAScreenPixelAndEndsAsTold)
{
    const COLORREF known = RGB(12, 200, 34);
    ColorWindow source;
    ASSERT_TRUE(source.Open(known, CRect(500, 80, 620, 200)));
    source.UpdateWindow();
    PumpAppMessages(30);
    struct Case {
        int ending;
        COLORREF result;  // the new colour afterwards
        BOOL pagesFollow; // the standard page shows the picked colour
    };
    const COLORREF start = RGB(90, 60, 30);
    const Case cases[] = {{0, known, FALSE}, {1, start, FALSE}, {2, known, FALSE}, {3, known, TRUE}};
    for (const Case& c : cases) {
        CLxColorDialog dialog(start);
        RunScripted(dialog, [&]() {
            PickScript script{CPoint(560, 140), c.ending, dialog.GetSafeHwnd()};
            g_pickScript = &script;
            ::SetTimer(nullptr, 0, 40, RunPickScript);
            dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_COLOR_SELECT, BN_CLICKED),
                               reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_LX_COLOR_SELECT)->GetSafeHwnd()));
            for (int i = 0; i < 50 && g_pickScript != nullptr; ++i)
                PumpAppMessages(20);
            PumpAppMessages(50);
            g_pickScript = nullptr;
            EXPECT_FALSE(dialog.IsPicking()) << c.ending;
            EXPECT_EQ(c.result, dialog.GetColor()) << c.ending;
            EXPECT_EQ(c.result, dialog.GetSample().GetCurrentColor()) << c.ending;
            EXPECT_EQ(c.pagesFollow, dialog.GetStandardPage()->hexPalette.GetCurrentColor() == known) << c.ending;
        });
    }
}

TEST(ColorDialog, CtrlC_CopiesTheNewColourAsText)
{
    CLxColorDialog dialog(RGB(0, 0, 0));
    CString copied;
    RunScripted(dialog, [&]() {
        dialog.SetNewColor(RGB(255, 128, 0));
        dialog.GetDlgItem(IDCANCEL)->SetFocus();
        // Ctrl stays down while the key is handled: the dialog asks for its state at that moment.
        INPUT press[2] = {KeyInput(VK_CONTROL, FALSE), KeyInput('C', FALSE)};
        ::SendInput(2, press, sizeof(INPUT));
        PumpAppMessages(60);
        INPUT release[2] = {KeyInput('C', TRUE), KeyInput(VK_CONTROL, TRUE)};
        ::SendInput(2, release, sizeof(INPUT));
        PumpAppMessages(30);
        if (::OpenClipboard(nullptr)) {
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
                copied = static_cast<const wchar_t*>(::GlobalLock(data));
                ::GlobalUnlock(data);
            }
            ::CloseClipboard();
        }
    });
    EXPECT_EQ(CString(L"RGB(255, 128, 0)"), copied);
}

TEST(ColorDialog, Sample_ShowsTheNewColourAboveTheStartingOne)
{
    CLxColorDialog dialog(RGB(0, 0, 160));
    RunScripted(dialog, [&]() {
        dialog.SetNewColor(RGB(200, 30, 0));
        CLxColorPickerCtrl& sample = dialog.GetSample();
        sample.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpAppMessages(20);
        CRect client;
        sample.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        surface.CopyFromWindow(sample.GetSafeHwnd());
        const int half = client.Height() / 2;
        const CRect upper(1, 1, client.Width() - 1, half), lower(1, half, client.Width() - 1, 2 * half - 1);
        EXPECT_EQ(upper.Width() * upper.Height(), surface.CountColor(upper, RGB(200, 30, 0)));
        EXPECT_EQ(lower.Width() * lower.Height(), surface.CountColor(lower, RGB(0, 0, 160)));
    });
}

TEST(ColorDialog, LayoutOfDialogAndPages_ControlsInsideApartAndTextsFit)
{
    CLxColorDialog dialog(RGB(40, 120, 200));
    RunScripted(dialog, [&]() {
        ExpectLayout(dialog, "dialog");
        CLxPropertySheetCtrl& sheet = *dialog.GetPropertySheet();
        CRect sheetRect, sampleRect;
        sheet.GetWindowRect(sheetRect);
        dialog.GetSample().GetWindowRect(sampleRect);
        EXPECT_LE(sheetRect.right, sampleRect.left);
        // Only the dialog's own OK and Cancel show; the sheet's are hidden.
        for (int id : {IDOK, IDCANCEL, static_cast<int>(ID_APPLY_NOW)}) {
            CWnd* button = sheet.GetDlgItem(id);
            EXPECT_TRUE(button == nullptr || !button->IsWindowVisible()) << id;
        }
        const struct {
            int index;
            CWnd* page;
            const char* name;
        } pages[] = {{0, dialog.GetStandardPage(), "standard"}, {1, dialog.GetCustomPage(), "custom"}};
        for (const auto& p : pages) {
            sheet.SetActivePage(p.index);
            PumpAppMessages(30);
            ExpectLayout(*p.page, p.name);
            dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            PumpAppMessages(30);
            CRect client;
            dialog.GetClientRect(client);
            TestSurface surface(client.Width(), client.Height());
            surface.CopyFromWindow(dialog.GetSafeHwnd());
            EXPECT_TRUE(surface.SavePng(std::string("dialog_") + p.name)) << p.name;
            // The sample shows the starting colour in both halves.
            CRect sample;
            dialog.GetSample().GetWindowRect(sample);
            dialog.ScreenToClient(sample);
            sample.DeflateRect(2, 2);
            EXPECT_EQ(sample.Width() * sample.Height(), CountNearColor(surface, sample, RGB(40, 120, 200))) << p.name;
        }
    });
}

TEST(ColorDialog, CustomPage_LabelsAndFieldsSitWhereTheTemplatePutsThem)
{
    CLxColorDialog dialog(RGB(40, 120, 200));
    RunScripted(dialog, [&]() {
        dialog.GetPropertySheet()->SetActivePage(1);
        PumpAppMessages(30);
        CLxColorPage2& page = *dialog.GetCustomPage();
        struct Case {
            int id;
            const wchar_t* label;
            CRect units;
        };
        // Dialog units: left, top, width, height. A label is found by its text. "Green:" is 24 units wide so that
        // its whole text fits.
        const Case cases[] = {
            {-1, L"Colors:", CRect(2, 4, 48, 9)},
            {-1, L"H&ue:", CRect(2, 103, 16, 8)},
            {-1, L"&Sat:", CRect(2, 120, 14, 8)},
            {-1, L"&Lum:", CRect(2, 137, 16, 8)},
            {-1, L"&Red:", CRect(65, 103, 16, 8)},
            {-1, L"&Green:", CRect(65, 120, 24, 8)},
            {-1, L"&Blue:", CRect(65, 137, 17, 8)},
            {IDC_LX_COLOR_HUE_EDIT, nullptr, CRect(22, 102, 30, 13)},
            {IDC_LX_COLOR_SAT_EDIT, nullptr, CRect(22, 119, 30, 13)},
            {IDC_LX_COLOR_LUM_EDIT, nullptr, CRect(22, 136, 30, 13)},
            {IDC_LX_COLOR_RED, nullptr, CRect(90, 102, 30, 13)},
            {IDC_LX_COLOR_GREEN, nullptr, CRect(90, 119, 30, 13)},
            {IDC_LX_COLOR_BLUE, nullptr, CRect(90, 136, 30, 13)},
        };
        // How far short of an edit's template width the system leaves the edit and its right-aligned up-down,
        // measured on an edit and an up-down of the template's sizes.
        CRect probe(0, 0, 30, 13);
        CRect probeSpin(0, 0, 11, 14);
        page.MapDialogRect(probe);
        page.MapDialogRect(probeSpin);
        const HWND probeEdit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD, 0, 0, probe.Width(),
                                                 probe.Height(), page.GetSafeHwnd(), nullptr, nullptr, nullptr);
        const HWND probeUpDown =
            ::CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0,
                              probeSpin.Width(), probeSpin.Height(), page.GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(probeEdit != nullptr && probeUpDown != nullptr);
        ::SendMessageW(probeUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(probeEdit), 0);
        CRect probeEditRect, probeUpDownRect;
        ::GetWindowRect(probeEdit, probeEditRect);
        ::GetWindowRect(probeUpDown, probeUpDownRect);
        page.ScreenToClient(probeEditRect);
        page.ScreenToClient(probeUpDownRect);
        const int shortfall = probe.Width() - std::max(probeEditRect.right, probeUpDownRect.right);
        ::DestroyWindow(probeUpDown);
        ::DestroyWindow(probeEdit);
        for (const Case& c : cases) {
            HWND control = nullptr;
            if (c.label == nullptr) {
                control = ::GetDlgItem(page.GetSafeHwnd(), c.id);
            } else {
                for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr && control == nullptr;
                     child = ::GetWindow(child, GW_HWNDNEXT)) {
                    CString text;
                    CWnd::FromHandle(child)->GetWindowText(text);
                    if (text == c.label)
                        control = child;
                }
            }
            ASSERT_NE(nullptr, control) << c.id << " " << CStringA(c.label).GetString();
            // Position and size are converted apart, as the dialog manager does.
            CRect at(c.units.left, c.units.top, 0, 0);
            CRect size(0, 0, c.units.right, c.units.bottom);
            page.MapDialogRect(at);
            page.MapDialogRect(size);
            CRect expected(at.TopLeft(), size.Size());
            CRect actual;
            ::GetWindowRect(control, actual);
            page.ScreenToClient(actual);
            // An up-down control takes its place from the right end of its buddy edit: together they span the
            // edit's template width.
            if (c.label == nullptr) {
                HWND spin = nullptr;
                for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr && spin == nullptr;
                     child = ::GetWindow(child, GW_HWNDNEXT)) {
                    wchar_t kind[32] = {};
                    ::GetClassNameW(child, kind, 32);
                    if (CString(kind).CompareNoCase(UPDOWN_CLASSW) == 0 &&
                        reinterpret_cast<HWND>(::SendMessageW(child, UDM_GETBUDDY, 0, 0)) == control)
                        spin = child;
                }
                ASSERT_NE(nullptr, spin) << c.id;
                CRect spinRect;
                ::GetWindowRect(spin, spinRect);
                page.ScreenToClient(spinRect);
                actual.right = std::max(actual.right, spinRect.right) + shortfall;
            }
            auto text = [](const CRect& r) {
                return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                       std::to_string(r.bottom);
            };
            EXPECT_EQ(text(expected), text(actual)) << c.id << " " << CStringA(c.label).GetString();
        }
    });
}

TEST(ColorDialog, Palettes_ACallersPaletteSurvivesAndTheDialogsOwnGoes)
{
    CClientDC screen(nullptr);
    CPalette callers;
    ASSERT_TRUE(callers.CreateHalftonePalette(&screen));
    {
        CLxColorDialog dialog(RGB(1, 2, 3), 0, nullptr, static_cast<HPALETTE>(callers.GetSafeHandle()));
        RunScripted(dialog, [&]() { EXPECT_EQ(callers.GetSafeHandle(), dialog.GetPalette()->GetSafeHandle()); });
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_PAL), ::GetObjectType(callers.GetSafeHandle()));
    HGDIOBJ own = nullptr;
    CLxColorDialog dialog(RGB(1, 2, 3));
    RunScripted(dialog, [&]() { own = dialog.GetPalette()->GetSafeHandle(); });
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(0u, ::GetObjectType(own));
    EXPECT_EQ(nullptr, dialog.GetPalette());
}

namespace {

// A colour dialog that records every change of its new colour.
class RecordingColorDialog : public CLxColorDialog {
public:
    using CLxColorDialog::CLxColorDialog;
    void OnColorChanged(COLORREF previous, COLORREF current) override { changes.emplace_back(previous, current); }
    std::vector<std::pair<COLORREF, COLORREF>> changes;
};

} // namespace

TEST(ColorDialog, ScreenWindow_PassesClicksToTheDialogAndChangesAreReported)
{
    RecordingColorDialog dialog(RGB(5, 6, 7));
    RunScripted(dialog, [&]() {
        dialog.SetNewColor(RGB(255, 0, 0));
        ASSERT_EQ(1u, dialog.changes.size());
        EXPECT_EQ(std::make_pair(RGB(5, 6, 7), RGB(255, 0, 0)), dialog.changes[0]);
        // The standard page still shows the starting colour until a left click reaches the dialog.
        EXPECT_EQ(RGB(5, 6, 7), dialog.GetStandardPage()->hexPalette.GetCurrentColor());
        CLxScreenWnd screen;
        ASSERT_TRUE(screen.Create(&dialog));
        EXPECT_EQ(&dialog, screen.dialog);
        EXPECT_TRUE(screen.SendMessage(WM_ERASEBKGND, 0, 0));
        screen.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        EXPECT_EQ(RGB(255, 0, 0), dialog.GetStandardPage()->hexPalette.GetCurrentColor());
        EXPECT_FALSE(dialog.IsPicking());
        screen.DestroyWindow();
    });
    EXPECT_EQ(1u, dialog.changes.size());
}
