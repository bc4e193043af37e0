// Edit box buttons on two real bars of a frame: typing shared between the copies of the command, what reaches
// the command target, the edit's keys and the archive record.
#include "ToolbarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarEditBoxButton.h"

#include <algorithm>

namespace {

const UINT kEditCommand = 0x7302;

// A frame that records the notification codes its bars pass on for the edit command.
class EditBoxFrame : public ToolbarFrame
{
public:
    std::vector<UINT> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != kEditCommand)
            return ToolbarFrame::OnCommand(wParam, lParam);
        codes.push_back(HIWORD(wParam));
        return TRUE;
    }
    // The bar's idle update disables buttons whose command has no handler.
    afx_msg void OnUpdateEdit(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditBoxFrame, ToolbarFrame)
    ON_UPDATE_COMMAND_UI(kEditCommand, OnUpdateEdit)
END_MESSAGE_MAP()

class ToolbarEditBoxButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetToolBarStatics();
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 60, 60, 640, 400, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        frame.SetForegroundWindow();
        frame.SetFocus();
        ASSERT_TRUE(CreateBar(top, 0xE811, 0));
        ASSERT_TRUE(CreateBar(bottom, 0xE812, 60));
        PumpAppMessages(60);
    }
    void TearDown() override
    {
        for (CLxToolBar* bar : {&top, &bottom}) {
            if (bar->GetSafeHwnd() != nullptr)
                bar->DestroyWindow();
        }
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        PumpAppMessages(20);
        ResetToolBarStatics();
    }
    BOOL CreateBar(CLxToolBar& bar, UINT id, int y)
    {
        if (!bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), id))
            return FALSE;
        CLxToolbarEditBoxButton button(kEditCommand, -1, ES_AUTOHSCROLL, 140);
        if (bar.InsertButtonCopy(button) < 0)
            return FALSE;
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 0, y, size.cx + 20, std::max<int>(size.cy, 30), SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        bar.UpdateWindow();
        return TRUE;
    }
    static CLxToolbarEditBoxButton* Box(const CLxToolBar& bar)
    {
        return static_cast<CLxToolbarEditBoxButton*>(bar.GetButton(0));
    }
    // Runs the messages as the application's loop does, keeping back the commands the bars post to the frame.
    void Pump(DWORD milliseconds)
    {
        const DWORD start = ::GetTickCount();
        do {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_COMMAND && msg.hwnd == frame.GetSafeHwnd() && LOWORD(msg.wParam) == kEditCommand) {
                    posted.push_back(HIWORD(msg.wParam));
                    continue;
                }
                if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
            }
            ::Sleep(5);
        } while (::GetTickCount() - start < milliseconds);
    }
    void Keys(std::initializer_list<INPUT> inputs)
    {
        std::vector<INPUT> list(inputs);
        ASSERT_EQ(list.size(), ::SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT)));
        Pump(60);
    }
    void Type(LPCWSTR text)
    {
        for (; *text != 0; ++text) {
            const WORD key = static_cast<WORD>(::VkKeyScanW(*text) & 0xFF);
            Keys({KeyInput(key, FALSE), KeyInput(key, TRUE)});
        }
    }
    void Ctrl(WORD key)
    {
        Keys({KeyInput(VK_CONTROL, FALSE), KeyInput(key, FALSE), KeyInput(key, TRUE), KeyInput(VK_CONTROL, TRUE)});
    }
    void ClickInto(CLxToolBar& bar)
    {
        CRect rect;
        Box(bar)->GetEditBox()->GetWindowRect(rect);
        ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
        PumpAppMessages(30);
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ASSERT_EQ(2u, ::SendInput(2, inputs, sizeof(INPUT)));
        PumpAppMessages(80);
    }
    static CString Text(CWnd* window)
    {
        CString text;
        window->GetWindowText(text);
        return text;
    }
    size_t Updates() const { return static_cast<size_t>(std::count(posted.begin(), posted.end(), EN_UPDATE)); }

    std::vector<UINT> posted;

    EditBoxFrame frame;
    CLxToolBar top;
    CLxToolBar bottom;
};

} // namespace

TEST_F(ToolbarEditBoxButtonTest, TypedTextReachesTheCopyAndTheCommandTargetButWrittenTextDoesNot)
{
    ClickInto(top);
    ASSERT_EQ(Box(top)->GetEditBox()->GetSafeHwnd(), ::GetFocus());
    Type(L"mail");
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(Box(top)->GetContents()));
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(Box(bottom)->GetContents()));
    EXPECT_STREQ(L"mail", static_cast<LPCWSTR>(Text(Box(bottom)->GetEditBox())));
    EXPECT_EQ(4u, Updates()) << "one posted command per typed key, none from the copy";
    posted.clear();
    Box(top)->SetContents(L"set");
    Pump(30);
    EXPECT_EQ(0u, Updates());
    EXPECT_STREQ(L"set", static_cast<LPCWSTR>(Text(Box(top)->GetEditBox())));
}

TEST_F(ToolbarEditBoxButtonTest, CtrlKeysUndoAndClearAndEscapeGoesToTheFrame)
{
    ClickInto(top);
    Type(L"abc");
    Ctrl('Z');
    EXPECT_STREQ(L"", static_cast<LPCWSTR>(Text(Box(top)->GetEditBox())));
    Type(L"xyz");
    Box(top)->GetEditBox()->SetSel(1, 2);
    Ctrl(VK_DELETE);
    EXPECT_STREQ(L"xz", static_cast<LPCWSTR>(Text(Box(top)->GetEditBox())));
    Keys({KeyInput(VK_ESCAPE, FALSE), KeyInput(VK_ESCAPE, TRUE)});
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetFocus());
}

TEST_F(ToolbarEditBoxButtonTest, ArchiveRecordReadsBackByteForByteAndAButtonWithoutWindowWritesNoText)
{
    Box(top)->SetContents(L"kept");
    Box(top)->SetPrompt(L"Search", RGB(4, 5, 6));
    Box(top)->SetContextMenuId(77);
    auto write = [](CLxToolbarEditBoxButton& source) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            source.Serialize(ar);
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    };
    const std::vector<BYTE> first = write(*Box(top));
    CMemFile file(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
    CLxToolbarEditBoxButton copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_STREQ(L"kept", static_cast<LPCWSTR>(copy.GetContents()));
    EXPECT_EQ(140, copy.GetWidth());
    EXPECT_EQ(77u, copy.GetContextMenuId());
    CLxToolBar third;
    ASSERT_TRUE(third.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE, CRect(0, 120, 200, 150), 0xE813));
    ASSERT_GE(third.InsertButtonCopy(copy), 0);
    EXPECT_EQ(first, write(*Box(third))) << "the same record from a live copy";
    const std::vector<BYTE> windowless = write(copy);
    EXPECT_LT(windowless.size(), first.size()) << "no window: the text is not written";
    third.DestroyWindow();
}

TEST_F(ToolbarEditBoxButtonTest, BorderIsDrawnWhileHotInTheFlatLookAndAlwaysInTheOther)
{
    InstallToolbarPalette();
    CRect client;
    top.GetClientRect(client);
    CRect border;
    Box(top)->GetEditBorderRect(border);
    ASSERT_FALSE(border.IsRectEmpty());
    CRect inside;
    inside.IntersectRect(client, border);
    EXPECT_EQ(border, inside) << "the edit and its border lie inside the bar";
    struct Case
    {
        BOOL flat;
        BOOL focused;
        BOOL framed;
        const char* name;
    };
    const Case cases[] = {{TRUE, FALSE, FALSE, "edit_button_flat"},
                          {TRUE, TRUE, TRUE, "edit_button_flat_hot"},
                          {FALSE, FALSE, TRUE, "edit_button_standard"}};
    for (const Case& c : cases) {
        CLxToolbarEditBoxButton::FlatLook = c.flat;
        if (c.focused)
            Box(top)->GetEditBox()->SetFocus();
        else
            frame.SetFocus();
        Pump(20);
        TestSurface surface(client.Width(), client.Height());
        top.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        surface.SavePng(c.name);
        // The sunken edge covers the outer left column; without it the bar face shows there.
        const CRect column(border.left, border.top + 2, border.left + 1, border.bottom - 2);
        const int faces = surface.CountColor(column, ToolbarPalette::barFace);
        EXPECT_EQ(c.framed ? 0 : column.Height(), faces) << c.name;
    }
    CLxToolbarEditBoxButton::FlatLook = TRUE;
}
