// The example's application object: OLE initialised and the library's areas registered before the first window, the
// look chosen, the multiple-document frame opened as the main window.
#include "Studio.h"

#include "uilib/foundation/LayerServices.h"
#include "uilib/visual/VisualManager2010.h"

namespace {

class StudioApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        // Dragging appointments, grid rows and toolbar buttons goes through OLE drag and drop.
        if (!AfxOleInit())
            return FALSE;
        LxRegisterLinkedLayers();
        CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Blue);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2010));
        auto* frame = new StudioMDIFrame;
        if (!frame->CreateStudio(CRect(40, 40, 1000, 720))) {
            // A frame whose window exists deletes itself when it is destroyed.
            if (frame->GetSafeHwnd() != nullptr)
                frame->DestroyWindow();
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        return TRUE;
    }
};

StudioApp theApp;

} // namespace
