/*
 * Builds a modeless dialog from a template, attaches library control objects to its child windows
 * and drives them with mouse and key messages. Notifications that the dialog's own command
 * handling leaves unhandled are logged as id and code pairs, which tests clear and count. Clicks
 * and simple moves are sent and act at once, while keys and hover moves are posted and need the
 * message pump to be delivered. CreateOnTop has to succeed before the input helpers are used,
 * since they work on window handles.
 */
#include "ControlsDialog.h"
#include "ControlsTestResource.h"

CControlsDialog::CControlsDialog() : CDialog(IDD_CONTROLS) {}

BOOL CControlsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::pair<UINT, CWnd*> controls[] = {
        {IDC_PUSH, &push},          {IDC_DEFPUSH, &defPush},       {IDC_CHECK, &check},
        {IDC_THREESTATE, &threeState}, {IDC_RADIO_ONE, &radios[0]}, {IDC_RADIO_TWO, &radios[1]},
        {IDC_RADIO_THREE, &radios[2]}, {IDC_RADIO_FOUR, &radios[3]}, {IDC_AFTER_GROUP, &after},
        {IDC_TEXT, &text},          {IDC_ICON_STATIC, &icon},             {IDC_ETCHED, &etched},
        {IDC_FRAME, &frame},        {IDC_LINK_WEB, &web},          {IDC_LINK_MAIL, &mail},
        {IDC_IMAGE_PUSH, &imagePush}, {IDC_PUSHLIKE, &pushLike},   {IDC_MULTILINE, &multiline},
    };
    // Subclassing attaches each member to the window the template already created, so its messages
    // reach the library class first.
    for (const auto& [id, control] : controls)
        control->SubclassDlgItem(id, this);
    return TRUE;
}

BOOL CControlsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only what reaches the dialog itself: a notification the control handled (reflected) is not recorded.
    BOOL handled = CDialog::OnCommand(wParam, lParam);
    // For a control's notification lParam is the control's window handle. Menu and accelerator
    // commands carry zero there and are left out.
    if (!handled && lParam != 0)
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return handled;
}

BOOL CControlsDialog::CreateOnTop()
{
    if (!Create(IDD_CONTROLS))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(&CWnd::wndTopMost, 420, 260, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages(m_hWnd);
    // Runs after the pump, so notifications caused by creating and showing the dialog are dropped
    // as well.
    commands.clear();
    return TRUE;
}

void CControlsDialog::HoverAtCentre(CWnd& control, int moves)
{
    POINT savedCursor;
    ::GetCursorPos(&savedCursor);
    RECT client;
    control.GetClientRect(&client);
    POINT screen = {client.right / 2, client.bottom / 2};
    ::ClientToScreen(control.m_hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    // Each move is one pixel further right, so successive positions differ. Every move is followed
    // by about 300 ms of pumping, which makes three moves take roughly 900 ms.
    for (int i = 0; i < moves; ++i) {
        ::PostMessageW(control.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2 + i, client.bottom / 2));
        PumpFor(m_hWnd, 300);
    }
    ::SetCursorPos(savedCursor.x, savedCursor.y);
}

CLxButton* CControlsDialog::Button(UINT id)
{
    // FromHandlePermanent finds only objects attached to a window and creates no temporary
    // wrapper. The downcast then turns a null or an object of another class into null.
    return DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id)));
}

void CControlsDialog::Click(UINT id)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    RECT client;
    ::GetClientRect(control, &client);
    LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(control, WM_LBUTTONUP, 0, at);
    PumpMessages(m_hWnd);
}

void CControlsDialog::MoveMouse(UINT id, BOOL inside, BOOL leftDown)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    RECT client;
    ::GetClientRect(control, &client);
    // For a client width of 80, inside gives x = 40 and outside gives x = 100, both at mid-height.
    POINT point = {inside ? client.right / 2 : client.right + 20, client.bottom / 2};
    ::SendMessageW(control, WM_MOUSEMOVE, leftDown ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
}

// The keys are posted because sent messages bypass the queue, and with it the pre-translation in
// PumpMessages. The target is fixed before either post, so the key up goes to the same window even
// if the key down moves the focus.
void CControlsDialog::PressKey(UINT vk, CWnd* control)
{
    HWND focus = control != nullptr ? control->m_hWnd : ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, vk, 0);
    ::PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    PumpMessages(m_hWnd);
}

int CControlsDialog::CountCommands(UINT id, UINT code) const
{
    int count = 0;
    for (const auto& [commandId, notification] : commands)
        if (commandId == id && notification == code)
            ++count;
    return count;
}

void PumpMessages(HWND stop)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A TRUE result means some window between the message's target and `stop` consumed the
        // message, so it must not be dispatched again.
        if (CWnd::WalkPreTranslateTree(stop, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PumpFor(HWND stop, DWORD milliseconds)
{
    DWORD start = ::GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms. The wait in the loop lasts up to 10 ms, or until input arrives, instead of
    // spinning.
    while (::GetTickCount() - start < milliseconds) {
        PumpMessages(stop);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    PumpMessages(stop);
}
