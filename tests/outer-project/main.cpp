// The outer program's application object: the library's areas registered before the first window, then a
// library frame holding a planner. Started with /close it closes its frame once shown, and so ends by itself.
#include "framework/Framework.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include <cwchar>

namespace {

class OuterFrame : public CLxFrameWnd {
public:
    CLxPlannerManagerCtrl m_planner;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        return m_planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST);
    }
};

class OuterApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        LxRegisterLinkedLayers();
        auto* frame = new OuterFrame;
        // A frame whose window was made deletes itself when the window goes.
        if (!frame->Create(nullptr, L"Outer program"))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        if (m_lpCmdLine != nullptr && std::wcsstr(m_lpCmdLine, L"/close") != nullptr)
            frame->PostMessage(WM_CLOSE);
        return TRUE;
    }
};

OuterApp theApp;

} // namespace
