// The themed message box: button sets and results, icons, default buttons, check box, layout and Ctrl+C.
#include "DialogsTestSupport.h"
#include "uilib/dialogs/MessageBox.h"
#include "tests/TestApp.h"
#include "uilib/foundation/GlobalUiData.h"
#include "tests/uilib/visual/Office2007Blue.h"
#include "tests/ScopedLook.h"
#include "tests/TestSupport.h"
#include "uilib/controls/Static.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Sets the three fields that nearly all these tests need. The others stay as the constructor
// leaves them until a test changes them.
DIRU_MSGBOXPARAMS Params(LPCTSTR text, LPCTSTR caption, DWORD style)
{
    DIRU_MSGBOXPARAMS params;
    params.lpszText = text;
    params.lpszCaption = caption;
    params.dwStyle = style;
    return params;
}

// With LR_SHARED the system hands out the same handle for the same icon, so the result can be
// compared with the box's icon. A shared icon must not be destroyed. A null id stands for a box
// without an icon.
HICON SharedIcon(LPCWSTR id)
{
    if (id == nullptr)
        return nullptr;
    return static_cast<HICON>(::LoadImageW(nullptr, id, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// Returns an empty string when the clipboard cannot be opened or holds no text. The characters are
// copied before the unlock, because the memory belongs to the clipboard.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// A look that styles the separators of one kind of window only and notes the separators it draws.
class SeparatorKindLook : public CLxVisualManager {
    // The look is created through its runtime class, so the test has no pointer to the instance.
    // That is why the switch and the records are static.
    DECLARE_DYNCREATE(SeparatorKindLook)
public:
    BOOL IsSeparatorStyled(CWnd* window) override
    {
        // A window is styled when being a static agrees with the switch. A null window counts as
        // no static, so it is styled when the switch is FALSE.
        return (window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxStatic))) == stylesStatics;
    }
    void DrawStyledSeparator(CDC*, CWnd* window, CRect rect, BOOL horizontal, int, int) override
    {
        // The three lists grow together, so one index describes the same call in each of them.
        drawn.push_back(rect);
        drawnForStatic.push_back(window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxStatic)));
        drawnHorizontal.push_back(horizontal);
    }

    static BOOL stylesStatics; // FALSE: styles every window but a static
    static std::vector<CRect> drawn;
    static std::vector<BOOL> drawnForStatic;
    static std::vector<BOOL> drawnHorizontal;
};
IMPLEMENT_DYNCREATE(SeparatorKindLook, CLxVisualManager)
BOOL SeparatorKindLook::stylesStatics = TRUE;
std::vector<CRect> SeparatorKindLook::drawn;
std::vector<BOOL> SeparatorKindLook::drawnForStatic;
std::vector<BOOL> SeparatorKindLook::drawnHorizontal;

} // namespace

// Each box gets Cancel first and its first button second. MB_YESNOCANCEL ends with IDCANCEL at the
// first press, while MB_YESNO ignores it and ends with IDYES.
TEST(ThemedMessageBox, ButtonSetsIconsAndWhatCancelDoes)
{
    struct Case {
        DWORD type;
        std::vector<UINT> ids;
        LPCWSTR icon;
        BOOL cancelAllowed;
        INT_PTR resultAfterCancelThenFirst;
    } cases[] = {
        {MB_OK, {IDOK}, IDI_EXCLAMATION, TRUE, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDI_EXCLAMATION, TRUE, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, nullptr, FALSE, IDABORT},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDI_QUESTION, TRUE, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDI_QUESTION, FALSE, IDYES},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, nullptr, TRUE, IDCANCEL},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, nullptr, TRUE, IDCANCEL},
        {MB_OK | MB_HELP, {IDOK, IDHELP}, IDI_EXCLAMATION, FALSE, IDOK},
        {MB_YESNO | MB_ICONHAND, {IDYES, IDNO}, IDI_HAND, FALSE, IDYES},
    };
    for (const Case& c : cases) {
        ScriptedBox box(Params(L"Text", L"Caption", c.type));
        std::vector<UINT> ids;
        // Neither TRUE nor FALSE, so a script that never ran cannot pass the comparison below.
        BOOL greyed = -1;
        box.script = [&](ScriptedBox& b) {
            ids = b.ButtonIds();
            greyed = b.CloseItemGreyed();
            // What Escape and the close box send; a box without Cancel ignores it.
            b.Press(IDCANCEL);
            // If Cancel has already closed the box, this second press must not change the result.
            // The test for an empty list keeps front() from being called on it.
            b.Press(ids.empty() ? IDOK : ids.front());
        };
        const INT_PTR result = box.DoModal();
        EXPECT_EQ(c.ids, ids) << c.type;
        EXPECT_EQ(SharedIcon(c.icon), box.GetIcon()) << c.type;
        EXPECT_EQ(c.cancelAllowed, box.IsCancelAllowed()) << c.type;
        // The close item is grey exactly when Cancel is not allowed.
        EXPECT_EQ(!c.cancelAllowed, greyed) << c.type;
        EXPECT_EQ(c.resultAfterCancelThenFirst, result) << c.type;
    }
}

TEST(ThemedMessageBox, EveryButtonClosesTheBoxWithItsId)
{
    for (UINT id : {IDYES, IDNO, IDCANCEL}) {
        ScriptedBox box(Params(L"Save?", L"Q", MB_YESNOCANCEL));
        box.script = [id](ScriptedBox& b) { b.Press(id); };
        EXPECT_EQ(static_cast<INT_PTR>(id), box.DoModal());
    }
}

// MB_DEFBUTTON3 on a box with two buttons names a button that does not exist. Then no button gets
// the focus or the default style.
TEST(ThemedMessageBox, DefaultButtonGetsTheFocusAndTheDefaultStyle)
{
    struct Case {
        DWORD style;
        int focusId;      // 0: no button has the focus at start
        int defaultIndex; // -1: none carries BS_DEFPUSHBUTTON
    } cases[] = {
        {MB_YESNO, IDYES, 0},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, 1},
        {MB_YESNO | MB_DEFBUTTON3, 0, -1},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, 2},
    };
    for (const Case& c : cases) {
        ScriptedBox box(Params(L"Text", L"Caption", c.style));
        LRESULT defId = -1;
        box.script = [&](ScriptedBox& b) {
            b.ShowWindow(SW_SHOW);
            // Moves the default to No while the box is open, which must work even in the case that
            // started without a default button.
            b.SendMessage(DM_SETDEFID, IDNO);
            defId = b.SendMessage(DM_GETDEFID);
            b.Press(IDNO);
        };
        EXPECT_EQ(IDNO, box.DoModal());
        // By the dialog convention FALSE means that the focus has been set already and TRUE leaves
        // it to Windows. TRUE is therefore expected in the case without a default button.
        EXPECT_EQ(c.focusId == 0, box.initResult) << c.style;
        if (c.focusId != 0) {
            EXPECT_EQ(c.focusId, box.focusId) << c.style;
        }
        // With an empty list the loop below would check nothing and the test would pass.
        ASSERT_FALSE(box.defaultStyles.empty());
        for (int i = 0; i < static_cast<int>(box.defaultStyles.size()); ++i)
            EXPECT_EQ(i == c.defaultIndex, box.defaultStyles[static_cast<size_t>(i)]) << c.style << " button " << i;
        // The marking moves to the button named.
        EXPECT_EQ(MAKELONG(IDNO, DC_HASDEFID), defId) << c.style;
    }
}

TEST(ThemedMessageBox, CheckBoxResultIsTheClosingIdWhenChecked)
{
    for (BOOL checked : {TRUE, FALSE}) {
        // The variable starts as the check state and is overwritten on closing. Checked goes from
        // 1 to IDYES, and unchecked must end as 0.
        int state = checked;
        DIRU_MSGBOXPARAMS params = Params(L"Go?", L"Q", MB_YESNO);
        params.checkBox = TRUE;
        params.checkBoxChecked = checked;
        params.checkBoxText = L"&Don't ask again";
        params.checkBoxResult = &state;
        ScriptedBox box(params);
        box.script = [](ScriptedBox& b) { b.Press(IDYES); };
        EXPECT_EQ(IDYES, box.DoModal());
        EXPECT_EQ(checked ? IDYES : 0, state);
    }
}

TEST(ThemedMessageBox, CtrlCCopiesCaptionTextAndButtons)
{
    ScriptedBox box(Params(L"Go?", L"Q", MB_YESNO));
    std::wstring copied;
    // The clipboard is emptied first, so text left there earlier cannot satisfy the comparison.
    box.script = [&](ScriptedBox& b) {
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
        // SendInput reaches whichever window has the keyboard focus, so the box has to be in front
        // and one of its buttons focused.
        b.SetForegroundWindow();
        b.GetButton(0)->SetFocus();
        // Ctrl stays down while the C key is handled.
        INPUT down[2] = {KeyInput(VK_CONTROL, FALSE), KeyInput('C', FALSE)};
        ::SendInput(2, down, sizeof(INPUT));
        // The injected keys arrive through the message queue. The box needs this time to handle
        // them before the clipboard is read.
        PumpMessages(150);
        copied = ClipboardText();
        // Both keys are released again; otherwise Ctrl would stay down for the tests that follow.
        INPUT up[2] = {KeyInput('C', TRUE), KeyInput(VK_CONTROL, TRUE)};
        ::SendInput(2, up, sizeof(INPUT));
        PumpMessages(50);
        b.Press(IDNO);
    };
    EXPECT_EQ(IDNO, box.DoModal());
    const std::wstring line = L"---------------------------\r\n";
    // Each button is followed by a space, so there is one before the line break too. The captions
    // appear without their mnemonic marks.
    EXPECT_EQ(line + L"Q\r\n" + line + L"Go?\r\n" + line + L"[ Yes ] [ No ] \r\n" + line, copied);
}

TEST(ThemedMessageBox, CopiedTextHoldsInstructionAndCheckBox)
{
    DIRU_MSGBOXPARAMS params = Params(L"Body", L"Title", MB_OKCANCEL);
    params.instruction = L"Main";
    params.checkBox = TRUE;
    params.checkBoxChecked = TRUE;
    // A doubled ampersand is a literal one and a single one marks a mnemonic, so this is copied as
    // "Fish & chips".
    params.checkBoxText = L"Fish && &chips";
    ScriptedBox box(params);
    std::wstring text;
    box.script = [&](ScriptedBox& b) {
        // Asks the box for its text directly, so this test needs no keyboard input and no focus.
        text = static_cast<LPCTSTR>(b.GetClipboardText());
        b.Press(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    const std::wstring line = L"---------------------------\r\n";
    EXPECT_EQ(line + L"Title\r\n" + line + L"Main\r\n\r\nBody\r\n" + line + L"[X] Fish & chips\r\n" + line +
                  L"[ OK ] [ Cancel ] \r\n" + line,
              text);
}

// The same index links an id with its caption. Id 12 has no caption and stays blank, IDRETRY
// without one gets the standard text, and 13 shows the wide caption it was given.
TEST(ThemedMessageBox, CustomButtonsAndWideCaptions)
{
    DIRU_MSGBOXPARAMS params = Params(L"Text", L"Caption", MB_OK);
    // Keeps the OK button of MB_OK out, so the box must end up with the three custom buttons
    // alone.
    params.noStandardButtons = TRUE;
    params.customIds[0] = 12;
    params.customIds[1] = IDRETRY;
    params.customIds[2] = 13;
    const CString wide(L'W', 120);
    params.customCaptions[2] = wide;
    ScriptedBox box(params);
    std::vector<CString> captions;
    std::vector<int> widths;
    int wideText = 0;
    box.script = [&](ScriptedBox& b) {
        for (int i = 0; i < b.GetButtonCount(); ++i) {
            CString caption;
            b.GetButton(i)->GetWindowText(caption);
            captions.push_back(caption);
            CRect r;
            b.GetButton(i)->GetWindowRect(&r);
            widths.push_back(r.Width());
        }
        // The caption is measured in the button's own font, and the old font is selected back
        // before the device context goes away.
        CClientDC dc(b.GetButton(2));
        CFont* old = dc.SelectObject(b.GetButton(2)->GetFont());
        wideText = dc.GetTextExtent(wide).cx;
        dc.SelectObject(old);
        b.Press(12);
    };
    EXPECT_EQ(12, box.DoModal());
    ASSERT_EQ(3u, captions.size());
    EXPECT_EQ(CString(), captions[0]);
    wchar_t retry[256] = {};
    ::LoadStringW(::GetModuleHandleW(L"user32.dll"), 803, retry, 256);
    // When user32 supplies no string, the buffer stays empty and the English caption is expected
    // instead.
    EXPECT_EQ(CString(retry[0] != 0 ? retry : L"&Retry"), captions[1]);
    // Makes sure that the caption really is too wide. Without this, the exact width below could be
    // an ordinary fit and not the limit.
    ASSERT_GT(wideText, 512);
    EXPECT_EQ(522, widths[2]);
}

TEST(ThemedMessageBox, ShortTextStaysOnOneLineAndLongTextWraps)
{
    // 400 times five characters, 2000 in all, which is far too long for one line.
    CString longText;
    for (int i = 0; i < 400; ++i)
        longText += L"word ";
    struct Case {
        LPCTSTR text;
        BOOL wraps;
    } cases[] = {{L"Short", FALSE}, {longText, TRUE}};
    for (const Case& c : cases) {
        DIRU_MSGBOXPARAMS params = Params(c.text, L"Caption", MB_OK);
        params.instruction = L"A much longer instruction line";
        ScriptedBox box(params);
        int lineHeight = 0;
        int lineWidth = 0;
        box.script = [&](ScriptedBox& b) {
            CClientDC dc(&b);
            NONCLIENTMETRICSW metrics = {};
            metrics.cbSize = 504;
            ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
            CFont font;
            font.CreateFontIndirect(&metrics.lfMessageFont);
            CFont* old = dc.SelectObject(&font);
            CRect r(0, 0, 0, 0);
            // DT_CALCRECT measures without drawing. DT_SINGLELINE gives the size the text would
            // have if it never wrapped.
            dc.DrawText(c.text, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
            // The font is a local object and must not be selected in the device context when it is
            // destroyed.
            dc.SelectObject(old);
            lineHeight = r.Height();
            lineWidth = r.Width();
            b.Press(IDOK);
        };
        EXPECT_EQ(IDOK, box.DoModal());
        // The rectangles are kept in the box object, so they can be read after the window is gone.
        const CRect text = box.GetTextRect();
        if (c.wraps) {
            EXPECT_GT(text.Height(), lineHeight);
            EXPECT_LT(text.Width(), lineWidth);
        } else {
            // The instruction is longer than the short text, but it must not stretch the text's
            // own rectangle.
            EXPECT_EQ(CSize(lineWidth, lineHeight), text.Size());
        }
        EXPECT_GT(text.top, box.GetInstructionRect().bottom);
    }
}

// A plain-look box draws its instruction in the system's instruction colour even while a look with a colour of its
// own is current; a box in the look's mode takes the look's colour.
TEST(ThemedMessageBox, PlainLookInstructionKeepsTheSystemColourUnderAnyLook)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    UseOffice2007Blue();
    for (BOOL nativeLook : {TRUE, FALSE}) {
        DIRU_MSGBOXPARAMS params = Params(L"Text", L"Caption", MB_OK);
        params.instruction = L"IIIIIIIIIIIIIIIIIIII";
        params.nativeLook = nativeLook;
        ScriptedBox box(params);
        COLORREF system = 0, styled = 0;
        int systemInk = 0, styledInk = 0;
        box.script = [&](ScriptedBox& b) {
            CLxVisualManager* look = CLxVisualManager::GetInstance();
            // The qualified name bypasses the virtual call and gives the base class colour, while
            // the next line gives that of the current look.
            system = look->CLxVisualManager::GetMessageBoxInstructionTextColor(&b);
            styled = look->GetMessageBoxInstructionTextColor(&b);
            CRect client;
            b.GetClientRect(&client);
            // The surface starts in a colour of its own, so pixels that nothing painted are not
            // mistaken for ink.
            TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
            b.OnDrawInstructionText(&surface.Dc());
            systemInk = surface.CountColor(client, system);
            styledInk = surface.CountColor(client, styled);
            b.Press(IDOK);
        };
        EXPECT_EQ(IDOK, box.DoModal());
        // With equal colours both counts would be the same and the checks below could not tell the
        // two looks apart.
        ASSERT_NE(system, styled) << "the look has an instruction colour of its own";
        // The right colour must be present and the other one absent. In the native look, for
        // example, more than 20 system pixels and no styled ones are expected.
        EXPECT_GT(nativeLook ? systemInk : styledInk, 20) << "native look " << nativeLook;
        EXPECT_EQ(0, nativeLook ? styledInk : systemInk) << "native look " << nativeLook;
    }
    // The look is global, so the one set above must not stay current for later tests.
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST(ThemedMessageBox, PlainLookPaintsTheButtonBandAndTheText)
{
    DIRU_MSGBOXPARAMS params = Params(L"IIIIIIIIIIIIIIIIIIII", L"Caption", MB_OK | MB_ICONASTERISK);
    params.nativeLook = TRUE;
    params.nativeFrame = TRUE;
    ScriptedBox box(params);
    CRect band, text;
    COLORREF bandColor = 0, topColor = 0, textColor = 0;
    int inkInText = 0, inkOutside = 0;
    box.script = [&](ScriptedBox& b) {
        CRect client;
        b.GetClientRect(&client);
        TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
        // WM_ERASEBKGND carries the device context in wParam, so the background is painted on the
        // surface and not on the screen.
        b.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        b.OnDrawMessageText(&surface.Dc());
        surface.SavePng("message_box_plain");
        band = b.GetButtonBand();
        text = b.GetTextRect();
        // One sample from inside the band and one near the top right corner, where the window
        // background shows.
        bandColor = surface.Color(band.left + 2, band.bottom - 2);
        topColor = surface.Color(client.right - 2, 2);
        const COLORREF ink = g_globalUiData.windowTextColor;
        // Glyphs may overhang their measured box by a pixel.
        CRect inked = text;
        inked.InflateRect(2, 2);
        for (int y = 0; y < client.Height(); ++y) {
            for (int x = 0; x < client.Width(); ++x) {
                // The conditional below yields the counter itself, so a single addition raises the
                // inner or the outer count.
                if (surface.Color(x, y) != ink)
                    continue;
                (inked.PtInRect(CPoint(x, y)) ? inkInText : inkOutside) += 1;
            }
        }
        textColor = ink;
        b.Press(IDOK);
    };
    EXPECT_EQ(IDOK, box.DoModal());
    ASSERT_FALSE(band.IsRectEmpty());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), bandColor);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), topColor);
    EXPECT_GT(inkInText, 20) << "text colour " << textColor;
    // Together with the count above this shows that the text was drawn and that it stayed within
    // its measured rectangle.
    EXPECT_EQ(0, inkOutside);
    EXPECT_GT(text.left, 0);
}

// A right-to-left box shows the row of the left-to-right one mirrored: the first button rightmost, the row at the
// left edge, every button inside the window.
TEST(ThemedMessageBox, RightToLeftBoxMirrorsTheButtonRow)
{
    std::vector<CRect> rows[2]; // button rectangles on screen, relative to the client area's screen rectangle
    CSize clientSize[2];
    for (int rtl = 0; rtl < 2; ++rtl) {
        ScriptedBox box(Params(L"Text", L"Caption", MB_YESNO | (rtl ? MB_RTLREADING : 0)));
        box.script = [&](ScriptedBox& b) {
            CRect client;
            b.GetClientRect(&client);
            clientSize[rtl] = client.Size();
            CRect screen = client;
            // For a mirrored window MFC swaps left and right after the conversion, so screen.left
            // is the physical left edge in both runs.
            b.ClientToScreen(&screen);
            for (int i = 0; i < b.GetButtonCount(); ++i) {
                CRect r;
                b.GetButton(i)->GetWindowRect(&r);
                // Both rows are stored as distances from the client area's left edge on the
                // screen, which makes them directly comparable.
                r.OffsetRect(-screen.left, -screen.top);
                rows[rtl].push_back(r);
            }
            b.Press(IDYES);
        };
        EXPECT_EQ(IDYES, box.DoModal());
    }
    // The mirror formula uses one width for both boxes, so they have to be equally large.
    ASSERT_EQ(clientSize[0], clientSize[1]);
    ASSERT_EQ(2u, rows[0].size());
    ASSERT_EQ(2u, rows[1].size());
    const int width = clientSize[0].cx;
    for (size_t i = 0; i < 2; ++i) {
        const CRect& ltr = rows[0][i];
        // In a client area 300 wide, a button from 200 to 275 must appear from 25 to 100 in the
        // mirrored box.
        EXPECT_EQ(width - ltr.right, rows[1][i].left) << "button " << i;
        EXPECT_EQ(width - ltr.left, rows[1][i].right) << "button " << i;
        EXPECT_EQ(ltr.top, rows[1][i].top) << "button " << i;
        EXPECT_GE(rows[1][i].left, 0) << "button " << i;
        EXPECT_LE(rows[1][i].right, width) << "button " << i;
    }
    EXPECT_GT(rows[1][0].left, rows[1][1].right) << "Yes stands right of No";
}

// The separator above the check box takes the look's styled line when the look styles separators of library statics,
// whatever it answers for other windows.
TEST(ThemedMessageBox, SeparatorIsStyledAsALibraryStaticsOne)
{
    ScopedLook look(RUNTIME_CLASS(SeparatorKindLook));
    for (BOOL stylesStatics : {TRUE, FALSE}) {
        SeparatorKindLook::stylesStatics = stylesStatics;
        // The lists are static and keep their entries between boxes, so each round starts by
        // clearing them.
        SeparatorKindLook::drawn.clear();
        SeparatorKindLook::drawnForStatic.clear();
        SeparatorKindLook::drawnHorizontal.clear();
        DIRU_MSGBOXPARAMS params = Params(L"Text", L"Caption", MB_RETRYCANCEL); // no icon
        params.checkBox = TRUE;
        params.separator = TRUE;
        params.checkBoxText = L"Again";
        ScriptedBox box(params);
        CRect client, checkBox;
        box.script = [&](ScriptedBox& b) {
            b.ShowWindow(SW_SHOW);
            // RDW_UPDATENOW paints before the call returns, so the separator has been drawn by the
            // time the box is closed.
            b.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            b.GetClientRect(&client);
            CWnd* check = b.GetDlgItem(0xFFFF);
            if (check != nullptr) {
                check->GetWindowRect(&checkBox);
                // The separator is noted in the box's client coordinates, so the check box is
                // brought into the same system.
                b.ScreenToClient(&checkBox);
            }
            b.Press(IDRETRY);
        };
        EXPECT_EQ(IDRETRY, box.DoModal());
        // In this round the look styles windows other than statics. An empty list shows that the
        // box asked about a static and not about itself.
        if (!stylesStatics) {
            EXPECT_TRUE(SeparatorKindLook::drawn.empty());
            continue;
        }
        ASSERT_EQ(1u, SeparatorKindLook::drawn.size());
        EXPECT_TRUE(SeparatorKindLook::drawnForStatic[0]);
        EXPECT_TRUE(SeparatorKindLook::drawnHorizontal[0]);
        // Between the margins, two pixels high, between the text and the check box.
        const CRect line = SeparatorKindLook::drawn[0];
        // Without an icon the text starts at the margin, so its left edge gives the margin's
        // width.
        const int margin = box.GetTextRect().left;
        ASSERT_GT(margin, 0);
        EXPECT_EQ(margin, line.left);
        // With a client area 300 wide and a margin of 12, the line runs from 12 to 288.
        EXPECT_EQ(client.right - margin, line.right);
        EXPECT_EQ(2, line.Height());
        EXPECT_GT(line.top, box.GetTextRect().bottom);
        ASSERT_FALSE(checkBox.IsRectEmpty());
        EXPECT_LT(line.bottom, checkBox.top);
    }
}
