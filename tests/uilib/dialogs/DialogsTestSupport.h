// Shared helpers of the library dialog tests: the test dialog, a look with an owner-drawn frame, window printing.
#pragma once
#include "framework/Pch.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/dialogs/MessageBox.h"
#include "tests/TestSurface.h"

#include <functional>
#include <string>
#include <vector>

// Template ids of DialogsTest.rc.
constexpr UINT kBackgroundBitmap = 6000;
constexpr UINT kControlsDialog = 6001;
constexpr UINT kSizableDialog = 6002;
constexpr UINT kToolDialog = 6003;
constexpr UINT kHelpDialog = 6004;
constexpr UINT kChildDialog = 6005;

// Runs the pending messages through the framework's pre-translation, as the application's loop does,
// for at most the given time.
void PumpMessages(DWORD milliseconds = 0);

// A library dialog that records what reaches it and can close itself from OnInitDialog.
class TestDialog : public CLxDialog
{
public:
    explicit TestDialog(UINT id = kControlsDialog, CWnd* parent = nullptr) : CLxDialog(id, parent) {}
    explicit TestDialog(LPCTSTR name) : CLxDialog(name) {}

    BOOL OnInitDialog() override;
    BOOL ApplyWindowPlacement(WINDOWPLACEMENT& placement) override;

    UINT closeCommand = 0;     // posted from OnInitDialog when not 0
    int initCount = 0;
    std::vector<HWND> infoTipClicks;
    std::vector<UINT> sysCommands;
    int placementsApplied = 0;
    BOOL swallowSysCommands = TRUE; // recorded only; FALSE passes them on

protected:
    afx_msg LRESULT OnClickInfoTipMessage(WPARAM, LPARAM lParam);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};

// A message box that runs a script once its modal loop is going and records what it saw at start.
class ScriptedBox : public CLxMessageBox
{
public:
    explicit ScriptedBox(const DIRU_MSGBOXPARAMS& params) : CLxMessageBox(&params) {}

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void Press(UINT id) { PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    std::vector<UINT> ButtonIds() const;
    BOOL CloseItemGreyed();

    std::function<void(ScriptedBox&)> script;
    BOOL closeAfterScript = FALSE; // presses OK once the script has run, even when it stopped early
    BOOL initResult = -1;
    int focusId = 0;
    std::vector<BOOL> defaultStyles; // the default marking of each button at initialisation
};

// A look that draws owner-drawn frames and wants frame shadows; counts the calls the dialog makes.
class OwnerFrameLook : public CLxDialogLook
{
public:
    OwnerFrameLook() { m_previous = CLxDialogLook::Install(this); }
    ~OwnerFrameLook() override { CLxDialogLook::Install(m_previous); }

    BOOL IsOwnerDrawnFrame() override { return TRUE; }
    BOOL AreFrameShadowsEnabled() override { return shadows; }
    BOOL IsDwmCompositionEnabled() override { return FALSE; }
    BOOL UpdateFrameRegion(CWnd*, int, int) override
    {
        ++regionUpdates;
        return TRUE;
    }
    BOOL DrawFrameNonClient(CWnd*, CObList&, const CRect& redrawRect) override
    {
        ++framePaints;
        lastRedrawRect = redrawRect;
        return TRUE;
    }
    CSize GetFrameCaptionButtonSize(BOOL small) override { return small ? CSize(14, 12) : CSize(20, 16); }

    BOOL shadows = TRUE;
    int regionUpdates = 0;
    int framePaints = 0;
    CRect lastRedrawRect;

private:
    CLxDialogLook* m_previous;
};

// Paints the window's client area and its visible children into the surface as they would appear on screen.
void PrintWindowClient(TestSurface& surface, CWnd& window);
