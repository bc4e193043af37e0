// A frame that routes its non-client messages to a caption object as library frames do, and a look that
// draws owner-drawn frames in known colours.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/HostWindow.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/frames/FrameCaption.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

// Colours of the test look, so that a pixel names what drew it.
struct FrameLookColors {
    static constexpr COLORREF activeCaption = RGB(30, 60, 150);
    static constexpr COLORREF inactiveCaption = RGB(150, 150, 160);
    static constexpr COLORREF border = RGB(90, 20, 20);
    static constexpr COLORREF title = RGB(255, 255, 0);
    static constexpr COLORREF buttonFace = RGB(200, 200, 210);
    static constexpr COLORREF buttonHot = RGB(240, 200, 60);
    static constexpr COLORREF buttonPressed = RGB(200, 40, 40);
    static constexpr COLORREF glyph = RGB(0, 0, 0);
    static constexpr COLORREF icon = RGB(0, 180, 0);
};

// A look that draws frames itself: caption band by activation, icon, title, and one glyph per caption button.
class CTestFrameLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CTestFrameLook)
public:
    BOOL IsOwnerDrawnFrame() override { return TRUE; }
    BOOL AreFrameShadowsEnabled() override { return shadows; }
    BOOL IsOwnerDrawnFrameBorder() override { return ownBorder; }
    BOOL IsDwmCompositionEnabled() override { return FALSE; }
    BOOL UpdateFrameRegion(CWnd*, int, int) override
    {
        ++regionUpdates;
        return FALSE;
    }
    CSize GetFrameCaptionButtonSize(BOOL) override { return CSize(22, 16); }
    BOOL OnFrameNcActivate(CWnd* window, BOOL active) override;
    void OnFrameActivateApp(CWnd* window, BOOL active) override { appActivations.emplace_back(window, active); }
    BOOL DrawFrameNonClient(CDC* pDC, CWnd* window, CRect rect, BOOL active, int, int) override;
    BOOL DrawFrameCaptionButton(CDC* pDC, CWnd* window, CRect rect, UINT command, int state, BOOL active,
                                BOOL enabled) override;

    static BOOL shadows;
    static BOOL ownBorder;
    static int regionUpdates;
    // The frames and flags of each application activation the look was told of.
    static std::vector<std::pair<CWnd*, BOOL>> appActivations;
    // The clip box of each frame painting, in window coordinates.
    static std::vector<CRect> paintClips;
};

// A frame window with a caption object; records the system commands and caption-close messages it gets.
class CCaptionTestFrame : public CTestHostFrame, public CLxFrameCaptionHost {
public:
    CCaptionTestFrame();
    ~CCaptionTestFrame() override { DestroyHost(); }
    BOOL CreateFrame(DWORD style = WS_OVERLAPPEDWINDOW, const CRect& rect = CRect(60, 50, 460, 350));

    BOOL IsStayActive() override { return FALSE; }

    CLxFrameCaption caption;
    std::vector<UINT> sysCommands;
    std::vector<std::pair<UINT, CPoint>> ncButtonDowns;
    BOOL passSysCommands = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnNonClient(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
};

// A child window that counts the caption-close messages it receives.
class CPreCloseChild : public CWnd {
public:
    int preCloseCount = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Runs one command as a user tool and records the commands it was asked for.
class UserToolServices : public CLxCustomizeDialogServices {
public:
    BOOL InvokeUserTool(UINT command) override
    {
        asked.push_back(command);
        return command == tool;
    }
    UINT tool = 0;
    std::vector<UINT> asked;
};

// Pumps the posted messages of this thread.
void PumpFrameMessages();
