// Shared fixture of the tests of buttons hosting a control: a shown frame with two bars, each holding one copy of
// the button, real mouse and key input, and a message pump that keeps back the commands posted to the frame.
#pragma once
#include "ToolbarFixture.h"

#include "tests/TestApp.h"

#include <initializer_list>

// A frame that enables the tested command and records the notification codes that reach it for that command.
class HostedCommandFrame : public ToolbarFrame {
public:
    explicit HostedCommandFrame(UINT command) : m_command(command) {}
    std::vector<UINT> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

private:
    UINT m_command;
};

// The object's archive record, and the object read back from such a record.
std::vector<BYTE> ArchiveRecord(CObject& object);
void ReadArchiveRecord(CObject& object, const std::vector<BYTE>& bytes);

class HostedButtonTest : public ::testing::Test {
protected:
    HostedButtonTest(UINT command, const CLxToolbarButton& prototype) : frame(command), m_prototype(prototype) {}
    void SetUp() override;
    void TearDown() override;

    // A bar at the given height holding a copy of the prototype.
    BOOL CreateBar(CLxToolBar& bar, UINT id, int y);
    // Runs the messages as the application's loop does; the commands posted to the frame go to `posted`.
    void Pump(DWORD milliseconds);
    void ClickAt(CWnd& window, CPoint client);
    void Keys(std::initializer_list<INPUT> inputs);
    void Press(WORD key) { Keys({KeyInput(key, FALSE), KeyInput(key, TRUE)}); }
    void Type(LPCWSTR text);
    void Ctrl(WORD key);
    static CString WindowText(CWnd* window);

    HostedCommandFrame frame;
    CLxToolBar top;
    CLxToolBar bottom;
    std::vector<UINT> posted;

private:
    const CLxToolbarButton& m_prototype;
};
