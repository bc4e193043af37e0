// CDlgBaner: white background, the banner picture at the top left, a line near each edge.
#include "framework/Pch.h"
#include "app/Banner.h"

#include "app/Resource.h"

// Paints a white panel with a picture and two horizontal lines. The dialog's own painting comes
// first; DrawRowLines then asks a row function for the two heights and draws across the client
// area. That helper takes any window and row function, and the About box uses it too.
BEGIN_MESSAGE_MAP(CDlgBaner, CLxDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgBaner::CDlgBaner(CWnd* parent) : CLxDialog(IDD_BANNER, parent) {}

CDlgBaner::~CDlgBaner() = default;

BOOL CDlgBaner::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    SetBackgroundColor(RGB(255, 255, 255), TRUE);
    SetBackgroundImage(IDB_BANNER, 1, TRUE);
    return TRUE;
}

void CDlgBaner::LineRows(const CRect& client, int& top, int& bottom)
{
    top = client.top + 3;
    bottom = client.bottom - 3;
}

void CDlgBaner::OnPaint()
{
    // The default painting must finish first, or the background would cover the lines.
    Default();
    DrawRowLines(*this, &CDlgBaner::LineRows);
}

void DrawRowLines(CWnd& window, void (*lineRows)(const CRect& client, int& top, int& bottom))
{
    // A client DC, because the default handling has already done the window's begin and end of
    // painting.
    CClientDC dc(&window);
    CRect client;
    window.GetClientRect(client);
    int top = 0;
    int bottom = 0;
    lineRows(client, top, bottom);
    dc.MoveTo(client.left, top);
    // LineTo leaves out its end point, and client.right is one past the last pixel, so the line
    // reaches the edge.
    dc.LineTo(client.right, top);
    dc.MoveTo(client.left, bottom);
    dc.LineTo(client.right, bottom);
}
