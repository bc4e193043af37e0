// CLxRibbonBackstagePagePrint: the backstage page that previews the active view's printing beside the printer,
// copies, range, collation, orientation and paper choices. CLxPrintInfo: the settings its Print button leaves for the
// print command that follows.
#pragma once
#include "framework/PrintSettings.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/SliderCtrl.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/URLLinkButton.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonComboGallery.h"

class CLxPrintPreviewCtrl;

class CLxPrintInfo {
public:
    CLxPrintInfo() = default;
    CLxPrintInfo(const CLxPrintInfo&) = delete;
    CLxPrintInfo& operator=(const CLxPrintInfo&) = delete;
    virtual ~CLxPrintInfo();

    DWORD printFlags = 0;
    WORD printFromPage = 0;
    WORD printToPage = 0;
    WORD printCopies = 0;
    BOOL isValid = FALSE;
    // The chosen printer: the record's own copies of its DEVNAMES and DEVMODE (null when none).
    HGLOBAL printDevNames = nullptr;
    HGLOBAL printDevMode = nullptr;

    // Takes copies of the printer's handles, freeing the ones held.
    void SetPrinter(HGLOBAL devNames, HGLOBAL devMode);
    // Clears isValid and frees the printer's handles.
    void Reset();
    // Hands a valid record with a printer to the print command (the handles with it) and clears the record; FALSE
    // and the record cleared otherwise.
    BOOL TakePending(CPendingPrintSettings& settings);

    // The one record the print page fills.
    static CLxPrintInfo& Shared();
};

class CLxRibbonBackstagePagePrint : public CLxDialog {
    DECLARE_DYNCREATE(CLxRibbonBackstagePagePrint)
public:
    static constexpr UINT defaultTemplateId = 17174;

    struct PrinterRecord {
        CString serverName;
        CString printerName;
        CString portName;
        CString driverName;
        DWORD attributes = 0;
        DWORD status = 0;
        // "printer\nstatus", or "share on server\nstatus" for a printer of a server.
        CString GetDisplayText() const;
        CString GetDescription() const;
        CString GetStatusText() const;
    };
    struct PaperRecord {
        WORD paperId = 0;
        CString paperName;
        long paperWidth = 0;
        long paperHeight = 0;
        CString GetDisplayText() const;
    };

    // Template 0 means the library's print page.
    explicit CLxRibbonBackstagePagePrint(UINT templateId = 0, CWnd* parent = nullptr);
    ~CLxRibbonBackstagePagePrint() override;

    PRINTDLG* GetPrintDlg() const;
    void SetCopies(UINT count, BOOL editable);
    WORD GetCopies();
    void FillPrinters();
    void FillPapers(WORD fallbackPaper);
    void LoadPrinterIcons();
    CString GetDeviceName() const;
    // A spooler handle of the printer (the current device for an empty name), or null; the caller closes it.
    HANDLE OpenPrinter(const CString& name = CString());
    void SelectGalleryItem(CLxRibbonComboGalleryCtrl& control, int index);
    void UpdatePageNumber();
    void UpdateZoom();

    virtual void InitControls();
    virtual void SetHeadingFonts();
    virtual void ApplySettings(BOOL save, BOOL refreshPreview);
    virtual CLxPrintPreviewCtrl* CreatePreviewCtrl();
    virtual void ResetPrintInfo();
    virtual BOOL ApplyPrintSettings();
    virtual void OnPrinterChanged();
    virtual void OnPrinterProperties();

    CLxStatic settingsHeading;
    CLxStatic printerHeading;
    CLxStatic printHeading;
    CLxButton printButton;
    CLxEdit copiesEdit;
    CLxSpinButtonCtrl copiesSpin;
    CLxRibbonComboGalleryCtrl printerGallery;
    CLxURLLinkButton propertiesLink;
    CLxRibbonComboGalleryCtrl pageRangeGallery;
    CLxEdit fromPageEdit;
    CLxEdit toPageEdit;
    CLxRibbonComboGalleryCtrl collateGallery;
    CLxRibbonComboGalleryCtrl orientationGallery;
    CLxRibbonComboGalleryCtrl paperGallery;
    CLxPrintPreviewCtrl* previewCtrl = nullptr;
    CLxButton previousButton;
    CLxStatic pageLabel;
    CLxButton nextButton;
    CLxStatic zoomLabel;
    CLxSliderCtrl zoomSlider;
    CLxToolBarImages printerIcons;
    CArray<PrinterRecord, const PrinterRecord&> printers;
    CArray<PaperRecord, const PaperRecord&> papers;
    CView* printTarget = nullptr;
    int maxZoom = 100;
    WORD copies = 1;
    int fromPage = 1;
    int toPage = 0xFFFF;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL HasPrinterData() const;
    BOOL HasPreviewWindow() const;
    // Gives the print data its own copies of the application's printer handles, freeing the ones it held.
    void TakeApplicationPrinter();
    void EnablePrintingControls(BOOL enable);

    afx_msg void OnPrintToFile();
    afx_msg void OnUpdatePrintToFile(CCmdUI* cmdUI);
    afx_msg void OnCollateChanged();
    afx_msg void OnPageRangeChanged() {}
    afx_msg void OnLayoutChanged();
    afx_msg void OnPrint();
    afx_msg void OnPreviousPage();
    afx_msg void OnNextPage();
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    DECLARE_MESSAGE_MAP()
};

// Splits a path into its file name and extension (each at most 256 characters; no drive or folder).
void SplitPathNameExt(LPCTSTR path, CString& fileName, CString& extension);
