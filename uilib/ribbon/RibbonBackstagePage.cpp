// CLxRibbonBackstagePageRecent: the recent documents and places columns and their headings.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstagePage.h"

#include "framework/DataExchange.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

// Lists recent documents and, when option bit 0x1 is set, recent places beside them. The options
// have to be set before the window exists, because initialisation uses them to fill the lists,
// turn on pins and choose one set of anchors: two columns sharing the width, or one documents
// column that takes the places column's room as well. The heading controls supply text and
// position, and a shared routine draws them in the large font. Painting and print-client requests
// both go through that routine, so a captured image of the page carries the same headings as the
// screen.
IMPLEMENT_DYNCREATE(CLxRibbonBackstagePageRecent, CLxDialog)

BEGIN_MESSAGE_MAP(CLxRibbonBackstagePageRecent, CLxDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

namespace {

enum RecentPageIds : UINT {
    kDocumentsHeading = 17231,
    kPlacesHeading = 17232,
    kDocumentsLine = 17233,
    kPlacesLine = 17234,
    kColumnsLine = 17235,
    kDocumentsList = 17236,
    kPlacesList = 17237,
};

constexpr int kShowPlaces = 0x1;
constexpr int kShowPins = 0x2;

} // namespace

CLxRibbonBackstagePageRecent::CLxRibbonBackstagePageRecent(CWnd* parent) : CLxDialog(templateId, parent)
{
    m_usesLibraryResources = TRUE;
    EnableLayout(TRUE);
    placesList.SetFoldersMode(TRUE);
}

CLxRibbonBackstagePageRecent::~CLxRibbonBackstagePageRecent()
{
    // The lists are members and die before the dialog's base part, so a window still attached is
    // destroyed here while its list object is whole.
    if (documentsList.GetSafeHwnd() != nullptr)
        documentsList.DestroyWindow();
    if (placesList.GetSafeHwnd() != nullptr)
        placesList.DestroyWindow();
}

void CLxRibbonBackstagePageRecent::DoDataExchange(CDataExchange* dx)
{
    CLxDialog::DoDataExchange(dx);
    DDX_Control(dx, kDocumentsList, documentsList);
    DDX_Control(dx, kPlacesList, placesList);
}

BOOL CLxRibbonBackstagePageRecent::OnInitDialog()
{
    // The base call runs the data exchange that attaches both lists to their template windows; the
    // list calls below depend on it.
    CLxDialog::OnInitDialog();
    const BOOL pins = (options & kShowPins) != 0;
    documentsList.EnablePins(pins);
    documentsList.FillList();
    auto* layout = DYNAMIC_DOWNCAST(CLxStaticLayout, GetLayout());
    const int none = CLxStaticLayout::None;
    const int both = CLxStaticLayout::Both;
    const int horizontal = CLxStaticLayout::Horizontal;
    const int vertical = CLxStaticLayout::Vertical;
    if (options & kShowPlaces) {
        placesList.EnablePins(pins);
        placesList.FillList();
        if (layout != nullptr) {
            // The points are percentages of the page's extra width and height, first for moving,
            // then for sizing. If the page grows by 200 pixels in width, the documents column
            // widens by 100, and the places column moves right by 100 and widens by 100.
            layout->AddAnchorById(kDocumentsList, none, both, CPoint(0, 0), CPoint(50, 100));
            layout->AddAnchorById(kDocumentsLine, none, horizontal, CPoint(0, 0), CPoint(50, 100));
            // The headings widen with their columns: in the large font "Recent Documents" is wider than its
            // template box and would be cut beside empty space.
            layout->AddAnchorById(kDocumentsHeading, none, horizontal, CPoint(0, 0), CPoint(50, 100));
            layout->AddAnchorById(kPlacesHeading, horizontal, horizontal, CPoint(50, 100), CPoint(50, 100));
            layout->AddAnchorById(kPlacesLine, horizontal, horizontal, CPoint(50, 100), CPoint(50, 100));
            layout->AddAnchorById(kPlacesList, horizontal, both, CPoint(50, 100), CPoint(50, 100));
            layout->AddAnchorById(kColumnsLine, horizontal, vertical, CPoint(50, 100), CPoint(100, 100));
        }
        return TRUE;
    }
    CWnd* places = GetDlgItem(kPlacesList);
    if (places != nullptr) {
        CRect placesRect;
        places->GetWindowRect(placesRect);
        ScreenToClient(placesRect);
        // Without places, each documents control keeps its position and is stretched to the right
        // edge of the places list: with a left edge at 10 and that right edge at 500, the new
        // width is 490.
        for (UINT id : {kDocumentsList, kDocumentsLine, kDocumentsHeading}) {
            CWnd* control = GetDlgItem(id);
            if (control == nullptr)
                continue;
            CRect rect;
            control->GetWindowRect(rect);
            ScreenToClient(rect);
            control->SetWindowPos(nullptr, 0, 0, placesRect.right - rect.left, rect.Height(),
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (layout != nullptr) {
        layout->AddAnchorById(kDocumentsList, none, both);
        layout->AddAnchorById(kDocumentsLine, none, horizontal);
        layout->AddAnchorById(kDocumentsHeading, none, horizontal);
    }
    for (UINT id : {kPlacesHeading, kPlacesLine, kPlacesList, kColumnsLine})
        HideControl(id);
    return TRUE;
}

void CLxRibbonBackstagePageRecent::HideControl(UINT id)
{
    CWnd* control = GetDlgItem(id);
    if (control == nullptr)
        return;
    // Hiding alone would leave the control enabled; disabling it too keeps it from taking input.
    control->EnableWindow(FALSE);
    control->ShowWindow(SW_HIDE);
}

void CLxRibbonBackstagePageRecent::DrawHeadings(CDC* dc)
{
    // The device context can belong to the sender of WM_PRINTCLIENT, so mode, font and colour are
    // put back at the end.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&g_globalUiData.largeFont);
    const COLORREF oldColor = dc->SetTextColor(CLxVisualManager::GetInstance()->GetBackstagePageTextColor());
    for (UINT id : {kDocumentsHeading, kPlacesHeading}) {
        // The hidden places heading still exists as a window, so without this test its text would
        // be drawn.
        if (id == kPlacesHeading && (options & kShowPlaces) == 0)
            continue;
        CWnd* heading = GetDlgItem(id);
        if (heading == nullptr)
            continue;
        CString text;
        heading->GetWindowText(text);
        CRect rect;
        heading->GetWindowRect(rect);
        ScreenToClient(rect);
        dc->DrawText(text, rect, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    }
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

void CLxRibbonBackstagePageRecent::OnPaint()
{
    CPaintDC dc(this);
    DrawHeadings(&dc);
}

LRESULT CLxRibbonBackstagePageRecent::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0) {
        // FromHandle returns a temporary wrapper; the sender keeps the device context and nothing
        // is released here.
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        DrawHeadings(dc);
    }
    return 0;
}
