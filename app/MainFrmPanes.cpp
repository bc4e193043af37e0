// The message list and preview panes.
#include "framework/Pch.h"
#include "app/MainFrmPanes.h"

#include "app/FolderPane.h"
#include "uilib/foundation/GlobalUiData.h"

IMPLEMENT_DYNCREATE(CSCItemView, CView)

BEGIN_MESSAGE_MAP(CSCItemView, CView)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

void CSCItemView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    DrawPaneCaption(pDC, client, m_nCaptionHeight, m_strCaption);
}

BOOL CSCItemView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CSCItemView::OnPrintClient(WPARAM wParam, LPARAM)
{
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

IMPLEMENT_DYNCREATE(CSCPreviewView, CView)

BEGIN_MESSAGE_MAP(CSCPreviewView, CView)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

LRESULT CSCPreviewView::OnPrintClient(WPARAM wParam, LPARAM)
{
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CSCPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillRect(client, &g_globalUiData.brWindow);
}

void CSCPreviewView::Navigate(const CString& path)
{
    m_strLastPath = path;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}
