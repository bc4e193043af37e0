// The test dialog holding one library control of each kind, and the helpers that drive it with messages.
#pragma once
#include "framework/Pch.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/URLLinkButton.h"

#include <utility>
#include <vector>

class CControlsDialog : public CDialog {
public:
    CControlsDialog();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Creates the dialog shown topmost without taking the activation (hover tests hit-test the screen,
    // and tests run beside each other), pumps its first messages and forgets their commands.
    BOOL CreateOnTop();
    // Puts the cursor on the control's centre and posts `moves` mouse moves there, pumping after each;
    // then puts the cursor back.
    void HoverAtCentre(CWnd& control, int moves);
    // The library button with that id (null for statics and unknown ids).
    CLxButton* Button(UINT id);
    // Sends a click (press and release at the centre) to a control.
    void Click(UINT id);
    // Sends a mouse move over the control (or beyond its right edge); the cursor itself stays where it is.
    void MoveMouse(UINT id, BOOL inside, BOOL leftDown);
    // Posts a key down and up to the control (null: the focused one) and runs them through the pre-translation path.
    void PressKey(UINT vk, CWnd* control = nullptr);
    int CountCommands(UINT id, UINT code = BN_CLICKED) const;

    CLxButton push, defPush, check, threeState, radios[4], after, imagePush, pushLike, multiline;
    CLxStatic text, icon, etched, frame;
    CLxURLLinkButton web, mail;
    std::vector<std::pair<UINT, UINT>> commands; // (id, notification) of WM_COMMANDs the dialog received
};

// Runs the thread's pending messages through PreTranslateMessage of the framework windows.
void PumpMessages(HWND stop);
// Pumps for about the given time.
void PumpFor(HWND stop, DWORD milliseconds);
