// CLxFormView and the rectangle its control layout works in.
#include "framework/Pch.h"
#include "uilib/frames/FormView.h"

#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/frames/FramesLayer.h"

IMPLEMENT_DYNAMIC(CLxFormView, CFormView)

BEGIN_MESSAGE_MAP(CLxFormView, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// A form view's controls are laid out in its content: the client rectangle grown by the scroll position and
// moved back by it.
class FormViewLayoutServices : public CLxLayoutHostServices {
public:
    BOOL AdjustLayoutHostRect(CWnd* host, CRect& rect) override
    {
        auto* view = DYNAMIC_DOWNCAST(CLxFormView, host);
        if (view == nullptr)
            return FALSE;
        const CPoint offset = view->GetDeviceScrollPosition();
        rect.right += offset.x;
        rect.bottom += offset.y;
        rect.OffsetRect(-offset.x, -offset.y);
        return TRUE;
    }
};

} // namespace

void LxRegisterFormViewLayout()
{
    static FormViewLayoutServices services;
    LxSetFrameLayoutServices(&services);
}

CLxFormView::CLxFormView(UINT templateId) : CFormView(templateId)
{
    LxEnsureFramesLayer();
}

CLxFormView::CLxFormView(LPCTSTR templateName) : CFormView(templateName)
{
    LxEnsureFramesLayer();
}

CLxFormView::~CLxFormView() = default;

BOOL CLxFormView::EnableLayout(BOOL enable, CRuntimeClass* layoutClass)
{
    // A child window has no size grip.
    return m_impl.EnableLayout(enable, layoutClass, FALSE);
}

void CLxFormView::AdjustControlsLayout()
{
    m_impl.AdjustControlsLayout();
}

int CLxFormView::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CFormView::OnCreate(createStruct) == -1)
        return -1;
    return m_impl.OnCreate();
}

void CLxFormView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    AdjustControlsLayout();
}
