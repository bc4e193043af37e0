// Shared helpers of the library dialog tests.
#include "DialogsTestSupport.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"

namespace {

// MFC looks for one application object per module, and the CWinApp constructor registers itself as
// that object, so an empty derived class is enough here.
class DialogsTestApp : public CWinApp
{
public:
    DialogsTestApp() : CWinApp(L"DialogsTests") {}
};

// Built during static initialisation, so AfxGetApp already finds the application when the first
// test runs.
DialogsTestApp theApp;

} // namespace

void PumpMessages(DWORD milliseconds)
{
    PumpAppMessages(milliseconds);
}

BEGIN_MESSAGE_MAP(TestDialog, CLxDialog)
    ON_REGISTERED_MESSAGE(LXM_ONCLICKINFOTIP, OnClickInfoTipMessage)
    ON_WM_SYSCOMMAND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kSafetyTimer = 6900;

} // namespace

// The base class runs before the command and the timer are set up. The command is posted, not
// sent, so it is handled only after initialisation has returned and a message loop is running.
BOOL TestDialog::OnInitDialog()
{
    ++initCount;
    CLxDialog::OnInitDialog();
    if (closeCommand != 0)
        PostMessage(WM_COMMAND, closeCommand);
    // Bounds every modal run of the tests: a dialog still open after 5 seconds ends with -2.
    SetTimer(kSafetyTimer, 5000);
    return TRUE;
}

BOOL TestDialog::ApplyWindowPlacement(WINDOWPLACEMENT& placement)
{
    ++placementsApplied;
    return CLxDialog::ApplyWindowPlacement(placement);
}

// The sender puts the handle of the control that owns the clicked marker in lParam; the handles
// are kept in click order, repeats included.
LRESULT TestDialog::OnClickInfoTipMessage(WPARAM, LPARAM lParam)
{
    infoTipClicks.push_back(reinterpret_cast<HWND>(lParam));
    return 0;
}

void TestDialog::OnTimer(UINT_PTR id)
{
    if (id == kSafetyTimer)
        EndDialog(-2);
}

// The command is recorded before the decision to pass it on. With the default setting SC_CLOSE
// stops here, so the dialog stays open and a test can still inspect it.
void TestDialog::OnSysCommand(UINT command, LPARAM lParam)
{
    sysCommands.push_back(command);
    if (!swallowSysCommands)
        CLxDialog::OnSysCommand(command, lParam);
}

namespace {

const UINT kRunScript = WM_APP + 77;

} // namespace

// The base class runs first because the buttons and the focus are read from the initialised box.
BOOL ScriptedBox::OnInitDialog()
{
    initResult = CLxMessageBox::OnInitDialog();
    for (int i = 0; i < GetButtonCount(); ++i)
        defaultStyles.push_back(GetButton(i)->isDefault);
    const HWND focus = ::GetFocus();
    // Stays 0 when this thread has no focus window.
    focusId = focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
    PostMessage(kRunScript);
    return initResult;
}

LRESULT ScriptedBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunScript) {
        if (script)
            script(*this);
        // Read after the script, so the script itself may still set it. Press posts its command,
        // so the box closes on a later message and not inside this one.
        if (closeAfterScript)
            Press(IDOK);
        return 0;
    }
    return CLxMessageBox::WindowProc(message, wParam, lParam);
}

std::vector<UINT> ScriptedBox::ButtonIds() const
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetButtonCount(); ++i)
        ids.push_back(static_cast<UINT>(GetButton(i)->GetDlgCtrlID()));
    return ids;
}

// A window without a system menu gives FALSE. Passing FALSE to GetSystemMenu fetches the window's
// own menu; TRUE would reset it and lose the greying being asked about.
BOOL ScriptedBox::CloseItemGreyed()
{
    CMenu* menu = GetSystemMenu(FALSE);
    return menu != nullptr && (::GetMenuState(menu->GetSafeHmenu(), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void PrintWindowClient(TestSurface& surface, CWnd& window)
{
    HDC hdc = surface.Dc().GetSafeHdc();
    window.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc));
    window.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
    // Children bottom of the z order first, so that the ones on top paint last.
    std::vector<HWND> children;
    // GetWindow walks from the top of the z order down, and inserting at the front reverses that:
    // children found as A, B, C are painted as C, B, A.
    for (HWND child = ::GetWindow(window.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        children.insert(children.begin(), child);
    for (HWND child : children) {
        if (!::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        window.ScreenToClient(&rect);
        // Client and window corners differ by the width of the child's frame, so both are needed:
        // one places the frame, the other the contents.
        CPoint clientOrigin(0, 0);
        ::ClientToScreen(child, &clientOrigin);
        window.ScreenToClient(&clientOrigin);
        const int saved = ::SaveDC(hdc);
        // The frame a child keeps outside its client area.
        const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(child, GWL_EXSTYLE));
        const DWORD style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
        RECT frame = rect;
        if (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))
            ::DrawEdge(hdc, &frame, (exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
        else if (style & WS_BORDER)
            ::FrameRect(hdc, &frame, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        // Controls clip to their client rectangle in device units, so each paints into a surface of its own.
        CRect client;
        ::GetClientRect(child, &client);
        // A child without client area gets its frame only.
        if (!client.IsRectEmpty()) {
            // The fill colour is replaced at once by the pixels already painted at this spot, so a
            // child that does not erase its own background shows what lies beneath it.
            TestSurface part(client.Width(), client.Height(), RGB(255, 0, 255));
            HDC partDc = part.Dc().GetSafeHdc();
            ::BitBlt(partDc, 0, 0, client.Width(), client.Height(), hdc, clientOrigin.x, clientOrigin.y, SRCCOPY);
            ::SendMessageW(child, WM_ERASEBKGND, reinterpret_cast<WPARAM>(partDc), 0);
            ::SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(partDc), PRF_CLIENT);
            ::BitBlt(hdc, clientOrigin.x, clientOrigin.y, client.Width(), client.Height(), partDc, 0, 0, SRCCOPY);
        }
        ::RestoreDC(hdc, saved);
    }
}
