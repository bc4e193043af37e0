// CRichEditView: the view and its rich edit control.
#include "framework/Pch.h"
#include "framework/RichEditView.h"

IMPLEMENT_DYNAMIC(CRichEditView, CView)

BEGIN_MESSAGE_MAP(CRichEditView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CRichEditView::CRichEditView() = default;

CRichEditView::~CRichEditView() = default;

void CRichEditView::OnDraw(CDC*) {}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the view's own background painting off the area covered by the control, which would
    // otherwise flicker.
    cs.style |= WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

int CRichEditView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class must accept the window before a child is added to it.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const DWORD style = WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
    // Returning -1 makes the view's own creation fail, so no view window stays without its
    // control.
    return m_richEdit.Create(style, client, this, kRichEditId) ? 0 : -1;
}

void CRichEditView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size can arrive while the control has no window; OnCreate gives it the client size itself.
    if (m_richEdit.GetSafeHwnd() != nullptr)
        m_richEdit.MoveWindow(0, 0, cx, cy);
}

void CRichEditView::OnSetFocus(CWnd*)
{
    // The keyboard goes to the text.
    if (m_richEdit.GetSafeHwnd() != nullptr)
        m_richEdit.SetFocus();
}
