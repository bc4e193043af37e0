// The fixture of the hosted-control button tests.
#include "HostedButtonFixture.h"

#include "tests/TestApp.h"

#include <algorithm>

// Drives a shown frame with two toolbars through real input and sorts the frame's commands into
// two records. Commands posted to the frame are taken out of the queue by Pump and land in posted;
// commands sent straight to the window reach OnCommand and land in codes, if they carry the tested
// id. Both records keep only the high word, the notification code. SetUp has to run first, and
// each input helper pumps before it returns, so a test can check the effect at once.
BOOL HostedCommandFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != m_command)
        return ToolbarFrame::OnCommand(wParam, lParam);
    codes.push_back(HIWORD(wParam));
    return TRUE;
}

BOOL HostedCommandFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    // The bars' idle update disables buttons whose command has no handler.
    if (id == m_command && code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra != nullptr) {
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    return ToolbarFrame::OnCmdMsg(id, code, extra, info);
}

std::vector<BYTE> ArchiveRecord(CObject& object)
{
    CMemFile file;
    {
        // The archive buffers what it writes. Leaving this inner scope destroys it and flushes the
        // buffer, so the length taken below is complete.
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end, where a read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void ReadArchiveRecord(CObject& object, const std::vector<BYTE>& bytes)
{
    // The file works directly on the vector's buffer, so the bytes must outlive it; a loading
    // archive only reads them.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

void HostedButtonTest::SetUp()
{
    ResetToolBarStatics();
    ASSERT_TRUE(frame.CreateFrame());
    frame.SetWindowPos(nullptr, 60, 60, 640, 400, SWP_NOZORDER);
    frame.ShowForInput();
    ASSERT_TRUE(CreateBar(top, 0xE801, 0));
    ASSERT_TRUE(CreateBar(bottom, 0xE802, 60));
    Pump(60);
}

void HostedButtonTest::TearDown()
{
    for (CLxToolBar* bar : {&top, &bottom}) {
        // A bar has no window when SetUp stopped early.
        if (bar->GetSafeHwnd() != nullptr)
            bar->DestroyWindow();
    }
    frame.DestroyHost();
    PumpAppMessages(20);
    ResetToolBarStatics();
}

BOOL HostedButtonTest::CreateBar(CLxToolBar& bar, UINT id, int y)
{
    if (!bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), id))
        return FALSE;
    if (bar.InsertButtonCopy(m_prototype) < 0)
        return FALSE;
    const CSize size = bar.CalcLayout(0x02);
    bar.SetWindowPos(nullptr, 0, y, size.cx + 20, std::max<int>(size.cy, 30), SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    bar.UpdateWindow();
    return TRUE;
}

void HostedButtonTest::Pump(DWORD milliseconds)
{
    PumpHostMessages(milliseconds, [this](const MSG& msg) {
        if (msg.message != WM_COMMAND || msg.hwnd != frame.GetSafeHwnd())
            return false;
        posted.push_back(HIWORD(msg.wParam));
        return true;
    });
}

void HostedButtonTest::ClickAt(CWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    ::SetCursorPos(client.x, client.y);
    // Lets the window handle the pointer's move before the button goes down.
    Pump(30);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(2u, ::SendInput(2, inputs, sizeof(INPUT)));
    Pump(80);
}

void HostedButtonTest::Keys(std::initializer_list<INPUT> inputs)
{
    std::vector<INPUT> list(inputs);
    ASSERT_EQ(list.size(), ::SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT)));
    Pump(60);
}

void HostedButtonTest::Type(LPCWSTR text)
{
    // Only the low byte, the virtual key, is used. The shift state in the high byte is dropped, so
    // 'A' and 'a' press the same key.
    for (; *text != 0; ++text)
        Press(static_cast<WORD>(::VkKeyScanW(*text) & 0xFF));
}

void HostedButtonTest::Ctrl(WORD key)
{
    Keys({KeyInput(VK_CONTROL, FALSE), KeyInput(key, FALSE), KeyInput(key, TRUE), KeyInput(VK_CONTROL, TRUE)});
}

CString HostedButtonTest::WindowText(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text;
}
