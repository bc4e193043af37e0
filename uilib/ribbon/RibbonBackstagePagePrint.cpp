// CLxRibbonBackstagePagePrint: controls, preview set-up, paging, zoom and the Print button. The printer and paper
// lists are in RibbonBackstagePagePrinters.cpp.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstagePagePrint.h"

#include <cstdlib>

#include "framework/App.h"
#include "framework/FrameWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/View.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonPrintPreviewCtrl.h"
#include "uilib/visual/VisualManager.h"

// Previews the active view on a backstage page and collects the print settings. The settings live
// in the PRINTDLG inside the preview control's print info, so the preview is created before the
// controls are filled, and without it or a printer most controls are disabled. The preview reports
// page and zoom changes as commands that refresh the labels and buttons. Pressing Print starts no
// printing by itself: it copies the choices to a shared record, remembers the view and asks the
// backstage view to close. The page's destructor then posts the print command to that view.
IMPLEMENT_DYNCREATE(CLxRibbonBackstagePagePrint, CLxDialog)

namespace {

enum : UINT {
    kCollate = 17155,
    kCopies = 17156,
    kCopiesSpin = 17157,
    kPrintToFile = 17158,
    kPrintHeading = 17159,
    kPrinterHeading = 17160,
    kSettingsHeading = 17161,
    kOrientation = 17162,
    kPageRange = 17163,
    kFromPage = 17164,
    kPageNumber = 17165,
    kToPage = 17166,
    kPapers = 17167,
    kPreview = 17168,
    kPrinters = 17169,
    kProperties = 17170,
    kSeparator = 17171,
    kZoomLabel = 17172,
    kZoomSlider = 17173,
    kNextPage = 58114,
    kPreviousPage = 58115,
    kPrint = 58116,
};

enum : UINT {
    kCollatedText = 17177,
    kUncollatedText = 17178,
    kLandscapeText = 17180,
    kPortraitText = 17181,
    kAllPagesText = 17182,
    kCurrentPageText = 17183,
    kCustomRangeText = 17184,
    kSelectionText = 17185,
};

constexpr UINT kPrintImage = 17149;
constexpr UINT kCollateImages = 17150;
constexpr UINT kOrientationImages = 17152;
constexpr UINT kPageRangeImages = 17153;

// An id that can't be loaded gives an empty text. InitControls calls this while its
// CLxLocalResource object is alive.
CString PrintPageText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

CLxPrintInfo& CLxPrintInfo::Shared()
{
    // Built on the first call and kept until the program ends, so the choices stored by a page
    // outlive that page.
    static CLxPrintInfo record;
    return record;
}

BEGIN_MESSAGE_MAP(CLxRibbonBackstagePagePrint, CLxDialog)
    ON_COMMAND(kPrinters, OnPrinterChanged)
    ON_COMMAND(kPrintToFile, OnPrintToFile)
    ON_UPDATE_COMMAND_UI(kPrintToFile, OnUpdatePrintToFile)
    ON_COMMAND(kProperties, OnPrinterProperties)
    ON_COMMAND(kCollate, OnCollateChanged)
    ON_COMMAND(kPageRange, OnPageRangeChanged)
    ON_COMMAND(kOrientation, OnLayoutChanged)
    ON_COMMAND(kPapers, OnLayoutChanged)
    ON_COMMAND(kPrint, OnPrint)
    ON_COMMAND(kPreviousPage, OnPreviousPage)
    ON_COMMAND(kNextPage, OnNextPage)
    ON_COMMAND(kPageNumber, UpdatePageNumber)
    ON_COMMAND(kZoomLabel, UpdateZoom)
    ON_WM_HSCROLL()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CLxRibbonBackstagePagePrint::CLxRibbonBackstagePagePrint(UINT templateId, CWnd* parent)
    : CLxDialog(templateId != 0 ? templateId : defaultTemplateId, parent)
{
    m_usesLibraryResources = TRUE;
    EnableLayout(TRUE);
    zoomSlider.EnableStepButtons(TRUE, 200, 10);
}

CLxRibbonBackstagePagePrint::~CLxRibbonBackstagePagePrint()
{
    // The window goes before the object that serves it; deleting a null pointer is harmless when
    // no preview was made.
    if (previewCtrl != nullptr && previewCtrl->GetSafeHwnd() != nullptr)
        previewCtrl->DestroyWindow();
    delete previewCtrl;
    // The target is set only once ApplyPrintSettings has succeeded, so closing the page any other
    // way prints nothing. Posting instead of sending lets this destructor finish before the view
    // handles the command.
    if (printTarget != nullptr && printTarget->GetSafeHwnd() != nullptr)
        printTarget->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

PRINTDLG* CLxRibbonBackstagePagePrint::GetPrintDlg() const
{
    // The result points into the preview's print info and is valid only as long as that exists. It
    // is null until OnInitDialog has set up a preview, and callers must expect that.
    if (previewCtrl == nullptr || previewCtrl->printInfo == nullptr)
        return nullptr;
    return &previewCtrl->printInfo->m_pd;
}

BOOL CLxRibbonBackstagePagePrint::HasPrinterData() const
{
    const PRINTDLG* pd = GetPrintDlg();
    // Both handles are needed: one holds the driver settings, the other the names of the driver,
    // printer and port.
    return pd != nullptr && pd->hDevMode != nullptr && pd->hDevNames != nullptr;
}

BOOL CLxRibbonBackstagePagePrint::HasPreviewWindow() const
{
    return previewCtrl != nullptr && previewCtrl->GetSafeHwnd() != nullptr;
}

void CLxRibbonBackstagePagePrint::SetCopies(UINT count, BOOL editable)
{
    // The count is cut to 16 bits before the test, so 0 and 1 give 1, and 65536, which becomes 0,
    // gives 1 as well.
    copies = static_cast<WORD>(count) < 2 ? 1 : static_cast<WORD>(count);
    const PRINTDLG* pd = GetPrintDlg();
    // With PD_USEDEVMODECOPIESANDCOLLATE set, multiple copies depend on the driver, so the caller
    // must say that the count is editable. With the flag clear the fields are enabled regardless,
    // and without a PRINTDLG they are disabled.
    const BOOL enable = pd != nullptr && (editable || (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) == 0);
    if (copiesEdit.GetSafeHwnd() != nullptr)
        copiesEdit.EnableWindow(enable);
    if (copiesSpin.GetSafeHwnd() != nullptr)
        copiesSpin.EnableWindow(enable);
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

WORD CLxRibbonBackstagePagePrint::GetCopies()
{
    // Reads the edit field first. If its content fails validation, the exchange leaves by an
    // exception before the member is assigned, and the last valid count is returned.
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
    return copies;
}

void CLxRibbonBackstagePagePrint::DoDataExchange(CDataExchange* dx)
{
    CLxDialog::DoDataExchange(dx);
    DDX_Control(dx, kSettingsHeading, settingsHeading);
    DDX_Control(dx, kPrinterHeading, printerHeading);
    DDX_Control(dx, kPrintHeading, printHeading);
    DDX_Control(dx, kPrint, printButton);
    DDX_Control(dx, kCopies, copiesEdit);
    DDX_Control(dx, kCopiesSpin, copiesSpin);
    DDX_Control(dx, kPrinters, printerGallery);
    DDX_Control(dx, kProperties, propertiesLink);
    DDX_Control(dx, kPageRange, pageRangeGallery);
    DDX_Control(dx, kFromPage, fromPageEdit);
    DDX_Control(dx, kToPage, toPageEdit);
    DDX_Control(dx, kCollate, collateGallery);
    DDX_Control(dx, kOrientation, orientationGallery);
    DDX_Control(dx, kPapers, paperGallery);
    DDX_Control(dx, kPreviousPage, previousButton);
    DDX_Control(dx, kPageNumber, pageLabel);
    DDX_Control(dx, kNextPage, nextButton);
    DDX_Control(dx, kZoomLabel, zoomLabel);
    DDX_Control(dx, kZoomSlider, zoomSlider);
    // The count passes through an int for the exchange and the range check; 9999 fits a WORD, so
    // the cast back loses nothing. Each DDV call must directly follow the DDX call of its field,
    // since a failure is reported on the control exchanged last.
    int copiesValue = copies;
    DDX_Text(dx, kCopies, copiesValue);
    DDV_MinMaxInt(dx, copiesValue, 1, 9999);
    copies = static_cast<WORD>(copiesValue);
    const PRINTDLG* pd = GetPrintDlg();
    // The page limits come from the PRINTDLG, so without one the range fields are not exchanged.
    // This is also the case in the first exchange, which runs before the preview exists.
    if (pd == nullptr)
        return;
    DDX_Text(dx, kFromPage, fromPage);
    DDV_MinMaxInt(dx, fromPage, pd->nMinPage, pd->nMaxPage);
    // An empty last page is legal and is held as 0xFFFF. It skips the number parsing and the range
    // check on the way in and is shown as an empty field on the way out, so the marker never
    // appears as 65535.
    if (dx->m_bSaveAndValidate) {
        CString last;
        toPageEdit.GetWindowText(last);
        if (last.Trim().IsEmpty()) {
            toPage = 0xFFFF;
        } else {
            DDX_Text(dx, kToPage, toPage);
            DDV_MinMaxInt(dx, toPage, pd->nMinPage, pd->nMaxPage);
        }
    } else if (toPage == 0xFFFF) {
        toPageEdit.SetWindowText(L"");
    } else {
        DDX_Text(dx, kToPage, toPage);
    }
}

BOOL CLxRibbonBackstagePagePrint::OnInitDialog()
{
    // The base call attaches the controls through the data exchange, so the heading fonts and
    // everything after it can use their windows.
    CLxDialog::OnInitDialog();
    SetHeadingFonts();
    // On glass the zoom label leaves its background to the page.
    if (CLxVisualManager::GetInstance()->IsDwmCompositionEnabled())
        zoomLabel.onGlass = TRUE;

    // The view to preview: the active view of the active MDI frame's active child (a detached frame's when one is
    // active, else the main frame's), or of the main frame itself.
    CView* view = nullptr;
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd())) {
        CFrameWnd* mdi = CLxFrameImpl::GetActiveMDIFrameWnd();
        if (mdi == nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            mdi = frame;
        CFrameWnd* active = mdi != nullptr ? mdi->GetActiveFrame() : frame;
        view = (active != nullptr ? active : frame)->GetActiveView();
    }
    CRect previewRect;
    // The template's placeholder only marks where the preview goes. It is destroyed once measured,
    // because the preview takes over its id and a second child with that id would make GetDlgItem
    // ambiguous.
    if (CWnd* placeholder = GetDlgItem(kPreview)) {
        placeholder->GetWindowRect(previewRect);
        ScreenToClient(previewRect);
        placeholder->ShowWindow(SW_HIDE);
        placeholder->DestroyWindow();
    }
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
        previewCtrl = CreatePreviewCtrl();
        // Created empty and invisible, and placed and shown only when SetPrintView has accepted
        // the view, so a failed preview doesn't appear on the page.
        if (previewCtrl != nullptr && previewCtrl->Create(WS_CHILD | WS_TABSTOP, CRect(), this, kPreview)) {
            previewCtrl->visualManagerMode = IsVisualManagerStyle();
            previewCtrl->backstageMode = m_impl.m_backstageMode;
            previewCtrl->SetMaxZoom(maxZoom);
            // These ids match the message map entries for UpdatePageNumber and UpdateZoom, which
            // is how a change made inside the preview reaches the labels. They are set before
            // SetPrintView so that they are in place when the view is loaded.
            previewCtrl->pageNotifyId = kPageNumber;
            previewCtrl->pageNotifyPost = FALSE;
            previewCtrl->zoomNotifyId = kZoomLabel;
            previewCtrl->zoomNotifyPost = FALSE;
            // The shared record is reset before the view is set up, so the choices of an earlier
            // page are not carried into this one.
            ResetPrintInfo();
            if (previewCtrl->SetPrintView(view, nullptr)) {
                previewCtrl->SetWindowPos(nullptr, previewRect.left, previewRect.top, previewRect.Width(),
                                          previewRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            } else {
                // Clearing both pointers matters: the helpers then report no preview and no
                // PRINTDLG, and the null view keeps Print disabled below.
                previewCtrl->DestroyWindow();
                delete previewCtrl;
                previewCtrl = nullptr;
                view = nullptr;
            }
        } else {
            delete previewCtrl;
            previewCtrl = nullptr;
        }
    }

    // Has to follow the preview set-up, as the range items, page numbers and printers are taken
    // from the PRINTDLG it provides.
    InitControls();

    if (auto* layout = DYNAMIC_DOWNCAST(CLxStaticLayout, GetLayout())) {
        const int none = CLxStaticLayout::None;
        const int both = CLxStaticLayout::Both;
        const int vertical = CLxStaticLayout::Vertical;
        // The separator and the preview grow with the page, the paging controls keep to the bottom
        // edge and the zoom controls to the bottom right corner. The preview is anchored only if
        // its window exists.
        layout->AddAnchorById(kSeparator, none, vertical);
        if (HasPreviewWindow())
            layout->AddAnchorById(kPreview, none, both);
        for (UINT id : {kPreviousPage, kPageNumber, kNextPage})
            layout->AddAnchorById(id, vertical, none);
        for (UINT id : {kZoomLabel, kZoomSlider})
            layout->AddAnchorById(id, both, none);
    }
    if (view == nullptr || !HasPrinterData()) {
        printButton.EnableWindow(FALSE);
        SetCopies(copies, FALSE);
    }
    // Sets the paging and zoom controls to their starting state, including the disabled state when
    // there is no preview. UpdateZoom also replaces the slider position of 10 that InitControls
    // gave it.
    UpdatePageNumber();
    UpdateZoom();
    return TRUE;
}

void CLxRibbonBackstagePagePrint::EnablePrintingControls(BOOL enable)
{
    // The Print button and the copies fields are not in this list; OnInitDialog and SetCopies
    // decide about those.
    CWnd* controls[] = {&printerGallery, &propertiesLink, &pageRangeGallery,   &fromPageEdit,
                        &toPageEdit,     &collateGallery, &orientationGallery, &paperGallery};
    for (CWnd* control : controls) {
        if (control->GetSafeHwnd() != nullptr)
            control->EnableWindow(enable);
    }
}

void CLxRibbonBackstagePagePrint::InitControls()
{
    {
        CLxLocalResource local;
        printButton.SetImage(kPrintImage);
    }
    printButton.ScaleImagesForDpi();
    printButton.imageOnTop = TRUE;
    printButton.drawFocus = FALSE;
    // The same limits as in the data exchange, so the spin button can't produce a count that
    // validation rejects.
    copiesSpin.SetRange(1, 9999);
    // The link is a command of the page: Space and Enter press it, and it opens nothing itself.
    propertiesLink.notifyOnly = TRUE;
    propertiesLink.drawFocus = FALSE;
    const int variant = g_globalUiData.isHighContrastWhite ? 1 : 2;
    previousButton.SetWindowText(L"");
    previousButton.SetMenuImage(21, variant);
    nextButton.SetWindowText(L"");
    nextButton.SetMenuImage(20, variant);
    // The upper end is the limit also given to the preview, so slider and preview agree on the
    // largest zoom.
    zoomSlider.SetRange(10, maxZoom);
    zoomSlider.SetPos(10);

    PRINTDLG* pd = GetPrintDlg();
    // Without printer data the galleries stay empty and disabled. The paging and zoom controls
    // were prepared above, since they depend on the preview alone.
    if (!HasPrinterData()) {
        EnablePrintingControls(FALSE);
        return;
    }
    CLxLocalResource local;
    pageRangeGallery.SetImages(kPageRangeImages, 32);
    // The order of these items is a contract with ApplyPrintSettings, which tells them apart by
    // position: all pages, then the selection if allowed, then the current page and the custom
    // range. Adding or moving an item means changing the decoding there too.
    pageRangeGallery.AddItem(PrintPageText(kAllPagesText), 0);
    int selected = 0;
    if ((pd->Flags & PD_NOSELECTION) == 0) {
        const int item = pageRangeGallery.AddItem(PrintPageText(kSelectionText), 1);
        if (pd->Flags & PD_SELECTION)
            selected = item;
    }
    // For a single page, or when page numbers are not supported, neither the current page nor a
    // custom range is offered, and the two page fields are switched off to match.
    if ((pd->Flags & PD_NOPAGENUMS) != 0 || pd->nMinPage == pd->nMaxPage) {
        fromPageEdit.EnableWindow(FALSE);
        toPageEdit.EnableWindow(FALSE);
    } else {
        pageRangeGallery.AddItem(PrintPageText(kCurrentPageText), 2);
        const int last = pageRangeGallery.AddItem(PrintPageText(kCustomRangeText), 3);
        // PD_PAGENUMS selects the custom range, as the PRINTDLG then carries explicit first and
        // last pages. It is tested after PD_SELECTION and wins if both are set.
        if (pd->Flags & PD_PAGENUMS)
            selected = last;
    }
    SelectGalleryItem(pageRangeGallery, selected);

    collateGallery.SetImages(kCollateImages, 32);
    collateGallery.AddItem(PrintPageText(kCollatedText), 0);
    collateGallery.AddItem(PrintPageText(kUncollatedText), 1);
    orientationGallery.SetImages(kOrientationImages, 32);
    orientationGallery.AddItem(PrintPageText(kPortraitText), 0);
    orientationGallery.AddItem(PrintPageText(kLandscapeText), 1);

    // The members must take the PRINTDLG's range before the exchange writes them to the fields, or
    // the fields would show stale numbers. A last page of 0xFFFF appears as an empty field.
    fromPage = pd->nFromPage;
    toPage = pd->nToPage;
    UpdateData(FALSE);
    LoadPrinterIcons();
    FillPrinters();
}

void CLxRibbonBackstagePagePrint::SetHeadingFonts()
{
    for (CLxStatic* heading : {&printHeading, &printerHeading, &settingsHeading}) {
        if (heading->GetSafeHwnd() == nullptr)
            continue;
        // The control keeps only the font handle, and g_globalUiData still owns the font.
        heading->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.largeFont.GetSafeHandle()), TRUE);
        heading->textColor = CLxVisualManager::GetInstance()->GetBackstagePageTextColor();
    }
}

CLxPrintPreviewCtrl* CLxRibbonBackstagePagePrint::CreatePreviewCtrl()
{
    // The new object has no window yet and belongs to the page, which deletes it in the destructor
    // or when the set-up fails.
    return DYNAMIC_DOWNCAST(CLxPrintPreviewCtrl, RUNTIME_CLASS(CLxPrintPreviewCtrl)->CreateObject());
}

void CLxRibbonBackstagePagePrint::ResetPrintInfo()
{
    CLxPrintInfo::Shared().Reset();
}

void CLxRibbonBackstagePagePrint::SelectGalleryItem(CLxRibbonComboGalleryCtrl& control, int index)
{
    CLxRibbonPaletteButton& gallery = control.GetGallery();
    // A gallery button without an id takes that of its control before the selection is made, so
    // both go by the same id. An id already set is kept.
    if (gallery.id == 0 && control.GetSafeHwnd() != nullptr)
        gallery.id = control.GetDlgCtrlID();
    gallery.SelectItem(index);
    if (control.GetSafeHwnd() != nullptr)
        control.RedrawWindow();
}

BOOL CLxRibbonBackstagePagePrint::ApplyPrintSettings()
{
    PRINTDLG* pd = GetPrintDlg();
    // UpdateData brings in the copies and the page range. If a field is invalid, nothing is
    // recorded and the page stays open for a correction.
    if (!HasPreviewWindow() || pd == nullptr || !UpdateData(TRUE))
        return FALSE;
    // Runs before the record is filled, so that changes it makes to the PRINTDLG are included.
    ApplySettings(TRUE, FALSE);
    const int item = pageRangeGallery.GetGallery().GetSelectedItem();
    // The position of the custom range, with the current page just before it. With a selection
    // item the positions are 0 all, 1 selection, 2 current, 3 custom; without it they are 0 all, 1
    // current, 2 custom. Item 2 is therefore the current page in the first case and the custom
    // range in the second.
    const int custom = (pd->Flags & PD_NOSELECTION) != 0 ? 2 : 3;
    DWORD range = 0;
    if (item <= 0) {
        range = 0;
    } else if (item == custom - 1) {
        range = PD_PAGENUMS;
        pd->nFromPage = pd->nToPage = static_cast<WORD>(previewCtrl->currentPage);
    } else if (item == custom) {
        range = PD_PAGENUMS;
        pd->nFromPage = static_cast<WORD>(fromPage);
        // An empty last page means one page only: a first page of 4 and an empty field give the
        // range 4 to 4.
        pd->nToPage = static_cast<WORD>(toPage == 0xFFFF ? fromPage : toPage);
    } else {
        range = PD_SELECTION;
    }
    // The mask 3 covers PD_SELECTION and PD_PAGENUMS. Both are cleared before the new choice is
    // set, so they can't be combined; all pages is the state with neither bit.
    pd->Flags = (pd->Flags & ~static_cast<DWORD>(3)) | range;
    printTarget = previewCtrl->printView;
    CLxPrintInfo& record = CLxPrintInfo::Shared();
    // Keeps only the bits for selection, page range, collation and print to file. A page range
    // printed to a file gives 0x22.
    record.printFlags = pd->Flags & 0x33;
    record.printFromPage = pd->nFromPage;
    record.printToPage = pd->nToPage;
    record.printCopies = pd->nCopies;
    record.SetPrinter(pd->hDevNames, pd->hDevMode);
    // Set after the other fields, so the record is marked valid only when it is complete.
    record.isValid = TRUE;
    return TRUE;
}

void CLxRibbonBackstagePagePrint::OnPrint()
{
    if (!ApplyPrintSettings())
        return;
    CWnd* parent = GetParent();
    // Posted so that this handler returns before the backstage view closes and takes the page with
    // it. Under another kind of parent the page stays open, and the print command waits until the
    // page is destroyed.
    if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView)))
        parent->PostMessage(WM_CLOSE);
}

void CLxRibbonBackstagePagePrint::OnPrintToFile()
{
    if (PRINTDLG* pd = GetPrintDlg())
        pd->Flags ^= PD_PRINTTOFILE;
}

void CLxRibbonBackstagePagePrint::OnUpdatePrintToFile(CCmdUI* cmdUI)
{
    const PRINTDLG* pd = GetPrintDlg();
    cmdUI->Enable(pd != nullptr);
    cmdUI->SetCheck(pd != nullptr && (pd->Flags & PD_PRINTTOFILE) != 0);
}

void CLxRibbonBackstagePagePrint::OnCollateChanged()
{
    ApplySettings(TRUE, FALSE);
}

void CLxRibbonBackstagePagePrint::OnLayoutChanged()
{
    ApplySettings(TRUE, TRUE);
}

void CLxRibbonBackstagePagePrint::OnPreviousPage()
{
    if (HasPreviewWindow() && previewCtrl->currentPage > 1)
        previewCtrl->GotoPage(previewCtrl->currentPage - 1, TRUE);
}

void CLxRibbonBackstagePagePrint::OnNextPage()
{
    // The upper limit is kept by UpdatePageNumber, which disables the button on the last page.
    if (HasPreviewWindow())
        previewCtrl->GotoPage(previewCtrl->currentPage + 1, TRUE);
}

void CLxRibbonBackstagePagePrint::UpdatePageNumber()
{
    if (!HasPreviewWindow() || previewCtrl->printInfo == nullptr) {
        previousButton.EnableWindow(FALSE);
        nextButton.EnableWindow(FALSE);
        pageLabel.SetWindowText(L"");
        pageLabel.EnableWindow(FALSE);
        return;
    }
    const CPrintInfo* info = previewCtrl->printInfo;
    // The page description holds a format for one page and, after a line break, one for a range of
    // pages. Only the first fits the single number passed here: "Page %u\nPages %u-%u\n" on page 3
    // gives "Page 3". An empty first line falls back to the bare number.
    CString format = info->m_strPageDesc;
    const int lineBreak = format.Find(L'\n');
    if (lineBreak >= 0)
        format = format.Left(lineBreak);
    if (format.IsEmpty())
        format = L"%d";
    CString text;
    text.Format(format, previewCtrl->currentPage);
    pageLabel.SetWindowText(text);
    pageLabel.EnableWindow(TRUE);
    // Each button is enabled only if there is a page in its direction: on page 1 of 1 to 5,
    // Previous is off and Next is on.
    previousButton.EnableWindow(info->GetMinPage() < previewCtrl->currentPage);
    nextButton.EnableWindow(previewCtrl->currentPage < info->GetMaxPage());
}

void CLxRibbonBackstagePagePrint::UpdateZoom()
{
    if (!HasPreviewWindow()) {
        zoomLabel.SetWindowText(L"");
        zoomLabel.EnableWindow(FALSE);
        zoomSlider.EnableWindow(FALSE);
        return;
    }
    // The preview holds the zoom as a factor, and the cast drops the fraction: 0.335 is shown as
    // 33 %.
    const int percent = static_cast<int>(previewCtrl->zoom * 100);
    zoomSlider.SetPos(percent);
    CString text;
    text.Format(L"%d %%", percent);
    zoomLabel.SetWindowText(text);
}

void CLxRibbonBackstagePagePrint::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    // Scroll messages from other controls, or without a preview, go to the base class.
    if (bar == nullptr || bar->GetSafeHwnd() != zoomSlider.GetSafeHwnd() || !HasPreviewWindow()) {
        CLxDialog::OnHScroll(code, pos, bar);
        return;
    }
    // The position is read from the slider because the message's own position is filled in only
    // for thumb codes, not for steps by key or button.
    const int percent = static_cast<int>(zoomSlider.SendMessage(TBM_GETPOS));
    previewCtrl->SetZoom(percent, TRUE);
    CString text;
    text.Format(L"%d %%", percent);
    zoomLabel.SetWindowText(text);
}

void CLxRibbonBackstagePagePrint::OnSettingChange(UINT flags, LPCTSTR section)
{
    // The headings still hold the font and colour from the last call, so both are assigned again
    // in case the setting changed them.
    SetHeadingFonts();
    CLxDialog::OnSettingChange(flags, section);
}

void SplitPathNameExt(LPCTSTR path, CString& fileName, CString& extension)
{
    // Both results are emptied first, so a null path or a failed split leaves them empty and not
    // with old content.
    fileName.Empty();
    extension.Empty();
    if (path == nullptr)
        return;
    wchar_t name[256] = {};
    wchar_t ext[256] = {};
    // Drive and folder are skipped by passing null with size 0. The extension keeps its dot:
    // "C:\docs\report.pdf" gives "report" and ".pdf". A name or extension over 255 characters
    // doesn't fit its buffer and makes the split fail.
    if (_wsplitpath_s(path, nullptr, 0, nullptr, 0, name, 256, ext, 256) == 0) {
        fileName = name;
        extension = ext;
    }
}
