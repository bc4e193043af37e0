// CLxRibbonBackstagePagePrint: the printer and paper lists from the spooler, the printer change and the settings
// written to and read from the print data's DEVMODE.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstagePagePrint.h"

#include <shellapi.h>
#include <winspool.h>

#include <vector>

#include "framework/App.h"
#include "framework/View.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/ribbon/RibbonPrintPreviewCtrl.h"

namespace {

// Fills the printer and paper galleries from the spooler and keeps them in step with the print
// data's DEVNAMES and DEVMODE. FillPrinters selects the printer the print data names, or lets
// OnPrinterChanged switch to the first one when it is not listed. A switch builds a new DEVNAMES,
// passes it through the application, takes copies back and refills the papers. ApplySettings
// carries the page's choices into the DEVMODE or back out of it. CLxPrintInfo holds separate
// copies of the handles until TakePending passes them on.
constexpr UINT kPrintToFileCommand = 17158;
constexpr UINT kPrintToFileName = 17179;
constexpr UINT kOnServerText = 17175;
constexpr UINT kPaperSizeText = 17176;
constexpr UINT kReadyText = 17186;
// The 25 entries of kStatusBits take the strings 17187 to 17211, by index. Index 8, the bit 0x80,
// gives 17195, the same string as kOfflineText, so a new entry may only be added together with its
// string and without moving the others.
constexpr UINT kFirstStatusText = 17187;
constexpr UINT kOfflineText = 17195;
constexpr UINT kStatusUnknownText = 17212;
constexpr UINT kPaperImages = 17154;

// The status bits in the order of their names (17187 onwards).
constexpr DWORD kStatusBits[] = {0x200,    0x400000, 0x2,      0x8000, 0x100,   0x20,     0x40000,  0x1000, 0x80,
                                 0x200000, 0x800,    0x80000,  0x8,    0x10,    0x40,     0x1,      0x4,    0x400,
                                 0x4000,   0x20000,  0x100000, 0x2000, 0x10000, 0x800000, 0x1000000};

// The resource scope must be alive while LoadString runs, so that the text comes from the
// library's own resources; a missing string gives an empty text.
CString PrintersText(UINT id)
{
    CLxLocalResource local;
    CString text;
    text.LoadString(id);
    return text;
}

// Locks a global handle for the scope.
template <typename T>
class GlobalLockScope {
public:
    explicit GlobalLockScope(HANDLE handle) : handle(handle)
    {
        // Data stays null for a null handle or a failed lock, and operator-> does not check it, so
        // callers test get() first. The destructor unlocks only what was locked.
        data = handle != nullptr ? static_cast<T*>(::GlobalLock(handle)) : nullptr;
    }
    ~GlobalLockScope()
    {
        if (data != nullptr)
            ::GlobalUnlock(handle);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    T* operator->() const { return data; }
    T* get() const { return data; }

private:
    HANDLE handle;
    T* data;
};

// DEVNAMES offsets count characters from the start of the structure, not bytes, hence the cast to
// a text pointer before the offset is added.
CString DevNamesText(const DEVNAMES* names, WORD offset)
{
    return CString(reinterpret_cast<LPCTSTR>(names) + offset);
}

// A movable copy of a global block, or null.
HGLOBAL CopyGlobal(HGLOBAL source)
{
    // A null source gives null, so a printer without a DEVMODE passes through as null and needs no
    // test in the callers. The caller owns the block returned.
    if (source == nullptr)
        return nullptr;
    const SIZE_T size = ::GlobalSize(source);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr)
        return nullptr;
    void* from = ::GlobalLock(source);
    void* to = ::GlobalLock(copy);
    if (from != nullptr && to != nullptr)
        memcpy(to, from, size);
    if (to != nullptr)
        ::GlobalUnlock(copy);
    if (from != nullptr)
        ::GlobalUnlock(source);
    return copy;
}

} // namespace

CLxPrintInfo::~CLxPrintInfo()
{
    Reset();
}

void CLxPrintInfo::SetPrinter(HGLOBAL devNames, HGLOBAL devMode)
{
    // Both copies are made before Reset frees the held handles, so passing the record its own
    // handles works. Reset also clears isValid, so a caller has to set isValid after this call,
    // not before it.
    HGLOBAL names = CopyGlobal(devNames);
    HGLOBAL mode = CopyGlobal(devMode);
    Reset();
    printDevNames = names;
    printDevMode = mode;
}

void CLxPrintInfo::Reset()
{
    // The flags, page range and copies keep their old values; isValid is what tells whether they
    // count.
    isValid = FALSE;
    if (printDevNames != nullptr)
        ::GlobalFree(printDevNames);
    if (printDevMode != nullptr)
        ::GlobalFree(printDevMode);
    printDevNames = nullptr;
    printDevMode = nullptr;
}

BOOL CLxPrintInfo::TakePending(CPendingPrintSettings& settings)
{
    // Only the DEVNAMES is required here; a record without a DEVMODE is still handed over, with a
    // null hDevMode.
    if (!isValid || printDevNames == nullptr) {
        Reset();
        return FALSE;
    }
    settings.flags = printFlags;
    settings.fromPage = printFromPage;
    settings.toPage = printToPage;
    settings.copies = printCopies;
    settings.hDevNames = printDevNames;
    settings.hDevMode = printDevMode;
    // The handles now belong to the settings, so they are cleared here first; otherwise the Reset
    // below would free blocks that the print command is about to use.
    printDevNames = nullptr;
    printDevMode = nullptr;
    Reset();
    return TRUE;
}

CString CLxRibbonBackstagePagePrint::PrinterRecord::GetDescription() const
{
    // A printer without a server name is local and is shown under its plain name.
    if (serverName.IsEmpty())
        return printerName;
    CString server = serverName;
    if (server.Left(2) == L"\\\\")
        server = server.Mid(2);
    CString text;
    // The name of a server's printer starts with the server name and a backslash, which are cut
    // off. With the server \\srv (5 characters) and the printer \\srv\Laser, Mid(6) leaves Laser,
    // and the server is shown as srv.
    text.Format(PrintersText(kOnServerText), static_cast<LPCTSTR>(printerName.Mid(serverName.GetLength() + 1)),
                static_cast<LPCTSTR>(server));
    return text;
}

CString CLxRibbonBackstagePagePrint::PrinterRecord::GetStatusText() const
{
    // The offline attribute is looked at only when the spooler reports no status bit at all.
    if (status == 0)
        return PrintersText((attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0 ? kOfflineText : kReadyText);
    CString text;
    for (size_t i = 0; i < sizeof(kStatusBits) / sizeof(kStatusBits[0]); i++) {
        // Several bits may be set at once, and their names are joined in table order. A status of
        // 0x82 matches 0x2 at index 2 and 0x80 at index 8, giving the strings 17189 and 17195 with
        // a semicolon between them. If no bit is in the table, the unknown text is returned.
        if ((status & kStatusBits[i]) == 0)
            continue;
        if (!text.IsEmpty())
            text += L"; ";
        text += PrintersText(kFirstStatusText + static_cast<UINT>(i));
    }
    return text.IsEmpty() ? PrintersText(kStatusUnknownText) : text;
}

CString CLxRibbonBackstagePagePrint::PrinterRecord::GetDisplayText() const
{
    return GetDescription() + L"\n" + GetStatusText();
}

CString CLxRibbonBackstagePagePrint::PaperRecord::GetDisplayText() const
{
    // FillPapers leaves the size at 0 when the driver reports fewer sizes than papers; such a
    // paper shows its name alone.
    if (paperWidth <= 0 || paperHeight <= 0)
        return paperName;
    CString size;
    // The driver reports sizes in tenths of a millimetre, so dividing by 100 gives centimetres:
    // A4, 2100 by 2970, becomes 21.0 by 29.7.
    size.Format(PrintersText(kPaperSizeText), paperWidth / 100.0, paperHeight / 100.0);
    return paperName + L"\n" + size;
}

CString CLxRibbonBackstagePagePrint::GetDeviceName() const
{
    const PRINTDLG* pd = GetPrintDlg();
    // An empty result stands for no printer, and OpenPrinter turns it into a null handle.
    if (pd == nullptr || pd->hDevNames == nullptr)
        return CString();
    GlobalLockScope<DEVNAMES> names(pd->hDevNames);
    return names.get() != nullptr ? DevNamesText(names.get(), names->wDeviceOffset) : CString();
}

HANDLE CLxRibbonBackstagePagePrint::OpenPrinter(const CString& name)
{
    CString device = name.IsEmpty() ? GetDeviceName() : name;
    if (device.IsEmpty())
        return nullptr;
    HANDLE printer = nullptr;
    // The spooler function takes a writable string, so the name is passed through GetBuffer on a
    // local copy.
    if (!::OpenPrinterW(device.GetBuffer(), &printer, nullptr))
        printer = nullptr;
    device.ReleaseBuffer();
    return printer;
}

void CLxRibbonBackstagePagePrint::LoadPrinterIcons()
{
    printerIcons.Clear();
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    CString system = folder;
    if (system.Right(1) != L"\\")
        system += L"\\";
    const int cx = ::GetSystemMetrics(SM_CXICON);
    const int cy = ::GetSystemMetrics(SM_CYICON);
    printerIcons.SetImageSize(CSize(cx, cy));
    // Both tables are ordered by the image index FillPrinters computes: 0 is a plain printer, 1 is
    // added for the default one, 2 for a network one and 4 for a fax. The imageres table covers
    // the first five; the last three come from shell32 in either case.
    const int shellIds[] = {17, 168, 140, 169, 196, 197, 199, 198};
    const int imageresIds[] = {51, 49, 53, 50, 76};
    const BOOL hasImageres = ::GetFileAttributesW(system + L"imageres.dll") != INVALID_FILE_ATTRIBUTES;
    for (int i = 0; i < 8; i++) {
        const BOOL fromImageres = hasImageres && i < 5;
        const CString module = system + (fromImageres ? L"imageres.dll" : L"shell32.dll");
        const int id = fromImageres ? imageresIds[i] : shellIds[i];
        HICON icon = nullptr;
        // A negative index makes ExtractIconExW look the icon up by resource id instead of by
        // position. Only the large icon is asked for, matching the SM_CXICON size set above.
        if (::ExtractIconExW(module, -id, &icon, nullptr, 1) == 0 || icon == nullptr)
            continue;
        printerIcons.AddIcon(icon, TRUE);
        ::DestroyIcon(icon);
    }
}

void CLxRibbonBackstagePagePrint::FillPrinters()
{
    // Both lists are emptied before the test of the print data, so without a printer the page
    // shows no stale entries.
    printerGallery.RemoveAllItems();
    printers.RemoveAll();
    const PRINTDLG* pd = GetPrintDlg();
    if (pd == nullptr || pd->hDevNames == nullptr)
        return;
    constexpr DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK;
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
    // The first EnumPrintersW call only reports the bytes needed. The strings of the
    // PRINTER_INFO_2 entries point into this buffer, so it has to live until the loop has copied
    // them into the records.
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !::EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
        count = 0;
    CString defaultName;
    DWORD length = 0;
    ::GetDefaultPrinterW(nullptr, &length);
    // The length reported includes the terminator. On failure the buffer is released with length
    // 0, which leaves an empty default name.
    if (length > 0 && ::GetDefaultPrinterW(defaultName.GetBuffer(static_cast<int>(length)), &length))
        defaultName.ReleaseBuffer();
    else
        defaultName.ReleaseBuffer(0);

    printerIcons.CopyTo(printerGallery.GetGallery().images);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; i++) {
        PrinterRecord record;
        record.serverName = info[i].pServerName;
        record.printerName = info[i].pPrinterName;
        record.portName = info[i].pPortName;
        record.driverName = info[i].pDriverName;
        record.attributes = info[i].Attributes;
        record.status = info[i].Status;
        // The parts add up to an index into the icons of LoadPrinterIcons: a network printer that
        // is the default gets 0 + 2 + 1 = 3, and a local fax gets 4.
        int image = (record.attributes & PRINTER_ATTRIBUTE_FAX) != 0 ? 4 : 0;
        if (record.attributes & PRINTER_ATTRIBUTE_NETWORK)
            image += 2;
        if ((record.attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0 || record.printerName == defaultName)
            image += 1;
        // The record and its gallery item are added together, so a gallery index is also an index
        // into printers. OnPrinterChanged and OnPrinterProperties rely on this.
        printers.Add(record);
        printerGallery.AddItem(record.GetDisplayText(), image);
    }
    int current = -1;
    {
        // The lock is held only in this block, because OnPrinterChanged below may free the very
        // handle locked here.
        GlobalLockScope<DEVNAMES> names(pd->hDevNames);
        if (names.get() != nullptr) {
            const CString device = DevNamesText(names.get(), names->wDeviceOffset);
            const CString output = DevNamesText(names.get(), names->wOutputOffset);
            for (INT_PTR i = 0; i < printers.GetSize() && current < 0; i++) {
                // The port has to match as well as the name, as DEVNAMES identifies a printer by
                // both.
                if (printers[i].printerName == device && printers[i].portName == output)
                    current = static_cast<int>(i);
            }
        }
    }
    printerGallery.AddSubItem(kPrintToFileCommand, PrintersText(kPrintToFileName));
    SelectGalleryItem(printerGallery, current < 0 ? 0 : current);
    // When the print data's printer is not in the list, the first entry has been selected and the
    // print data is moved to it. Otherwise the print data stays as it is, and its papers and
    // settings are loaded into the controls.
    if (current < 0) {
        OnPrinterChanged();
    } else if (pd->hDevMode != nullptr) {
        FillPapers(0);
        ApplySettings(FALSE, FALSE);
    }
}

void CLxRibbonBackstagePagePrint::FillPapers(WORD fallbackPaper)
{
    paperGallery.RemoveAllItems();
    papers.RemoveAll();
    const PRINTDLG* pd = GetPrintDlg();
    if (pd == nullptr || pd->hDevNames == nullptr || pd->hDevMode == nullptr)
        return;
    paperGallery.SetImages(kPaperImages, 32);
    CString device;
    CString output;
    {
        GlobalLockScope<DEVNAMES> names(pd->hDevNames);
        if (names.get() == nullptr)
            return;
        device = DevNamesText(names.get(), names->wDeviceOffset);
        output = DevNamesText(names.get(), names->wOutputOffset);
    }
    GlobalLockScope<DEVMODE> mode(pd->hDevMode);
    if (mode.get() == nullptr)
        return;
    // Called without an output buffer, DeviceCapabilitiesW returns the number of papers. It
    // returns -1 on failure, so the count is tested before it sizes the vectors.
    const int count = ::DeviceCapabilitiesW(device, output, DC_PAPERS, nullptr, mode.get());
    int selection = -1;
    if (count > 0) {
        std::vector<WORD> ids(count);
        std::vector<POINT> sizes(count);
        // DC_PAPERNAMES writes a slot of 64 characters for each paper, so the name of paper 3
        // starts at character 192.
        std::vector<wchar_t> names(static_cast<size_t>(count) * 64 + 64);
        ::DeviceCapabilitiesW(device, output, DC_PAPERS, reinterpret_cast<LPWSTR>(ids.data()), mode.get());
        const int sizeCount =
            ::DeviceCapabilitiesW(device, output, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), mode.get());
        const int nameCount = ::DeviceCapabilitiesW(device, output, DC_PAPERNAMES, names.data(), mode.get());
        const WORD known[] = {DMPAPER_LETTER, DMPAPER_TABLOID, DMPAPER_LEGAL, DMPAPER_EXECUTIVE,
                              DMPAPER_A3,     DMPAPER_A4,      DMPAPER_A5};
        for (int i = 0; i < count; i++) {
            if (i >= nameCount)
                break;
            // A name of exactly 64 characters has no terminator, so the slot is first taken by
            // length; the next line then cuts the text at its first null, if it has one.
            CString name(&names[static_cast<size_t>(i) * 64], 64);
            name = CString(static_cast<LPCTSTR>(name));
            // Nameless papers are skipped, so positions in papers can fall behind the driver's
            // index i. The selection therefore uses the position returned by Add.
            if (name.IsEmpty())
                continue;
            PaperRecord record;
            record.paperId = ids[i];
            record.paperName = name;
            if (i < sizeCount) {
                record.paperWidth = sizes[i].x;
                record.paperHeight = sizes[i].y;
            }
            // Image 0 is the general paper picture, and the known sizes follow in table order:
            // DMPAPER_A4 at index 5 gets image 6.
            int image = 0;
            for (int k = 0; k < 7; k++) {
                if (known[k] == record.paperId)
                    image = k + 1;
            }
            const INT_PTR stored = papers.Add(record);
            paperGallery.AddItem(record.GetDisplayText(), image);
            if (selection < 0 && record.paperId == mode->dmPaperSize)
                selection = static_cast<int>(stored);
        }
    }
    // The DEVMODE's paper is not offered by this device, so the fallback is written in its place
    // and looked up. If that is not listed either, the first entry is selected.
    if (selection < 0) {
        mode->dmPaperSize = static_cast<short>(fallbackPaper);
        for (INT_PTR i = 0; i < papers.GetSize() && selection < 0; i++) {
            if (papers[i].paperId == fallbackPaper)
                selection = static_cast<int>(i);
        }
    }
    SelectGalleryItem(paperGallery, selection < 0 ? 0 : selection);
}

void CLxRibbonBackstagePagePrint::TakeApplicationPrinter()
{
    PRINTDLG* pd = GetPrintDlg();
    CWinApp* app = AfxGetApp();
    if (pd == nullptr || app == nullptr)
        return;
    PRINTDLG defaults{};
    defaults.lStructSize = sizeof(defaults);
    // On failure the print data keeps the handles it has.
    if (!app->GetPrinterDeviceDefaults(&defaults))
        return;
    // The print data owns its handles (its print information frees them): it takes copies, never the
    // application's own.
    HGLOBAL names = CopyGlobal(defaults.hDevNames);
    HGLOBAL mode = CopyGlobal(defaults.hDevMode);
    // The old blocks are freed here, so no GlobalLockScope on the print data's handles may be open
    // when this method is called.
    if (pd->hDevNames != nullptr)
        ::GlobalFree(pd->hDevNames);
    if (pd->hDevMode != nullptr)
        ::GlobalFree(pd->hDevMode);
    pd->hDevNames = names;
    pd->hDevMode = mode;
}

void CLxRibbonBackstagePagePrint::OnPrinterChanged()
{
    CWinApp* app = AfxGetApp();
    PRINTDLG* pd = GetPrintDlg();
    const int selected = printerGallery.GetGallery().GetSelectedItem();
    if (app == nullptr || pd == nullptr || selected < 0 || selected >= printers.GetSize())
        return;
    const PrinterRecord& printer = printers[selected];
    if (pd->hDevNames != nullptr) {
        GlobalLockScope<DEVNAMES> names(pd->hDevNames);
        // Nothing is rebuilt when the print data already names this driver, device and port, so
        // the settings made for the printer survive choosing it again.
        if (names.get() != nullptr && DevNamesText(names.get(), names->wDriverOffset) == printer.driverName &&
            DevNamesText(names.get(), names->wDeviceOffset) == printer.printerName &&
            DevNamesText(names.get(), names->wOutputOffset) == printer.portName)
            return;
    }
    // DEVNAMES: the header, then driver, device and output names, each with its terminator.
    const int driverLength = printer.driverName.GetLength() + 1;
    const int deviceLength = printer.printerName.GetLength() + 1;
    const int outputLength = printer.portName.GetLength() + 1;
    // The 8 bytes are the four WORDs of the header, equal to 4 characters, which is why the first
    // offset is 4. With winspool, Laser and LPT1: the lengths are 9, 6 and 6, so the block has 8 +
    // 2 * 21 = 50 bytes and the offsets are 4, 13 and 19.
    const SIZE_T bytes = 8 + sizeof(wchar_t) * (driverLength + deviceLength + outputLength);
    HGLOBAL newNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (newNames == nullptr)
        return;
    {
        GlobalLockScope<DEVNAMES> names(newNames);
        // Until SelectPrinter takes it, the new block still belongs to this method, so it is freed
        // on this way out.
        if (names.get() == nullptr) {
            ::GlobalFree(newNames);
            return;
        }
        auto* text = reinterpret_cast<wchar_t*>(names.get());
        names->wDriverOffset = 4;
        names->wDeviceOffset = static_cast<WORD>(4 + driverLength);
        names->wOutputOffset = static_cast<WORD>(4 + driverLength + deviceLength);
        names->wDefault = 0;
        wcscpy_s(text + names->wDriverOffset, driverLength, printer.driverName);
        wcscpy_s(text + names->wDeviceOffset, deviceLength, printer.printerName);
        wcscpy_s(text + names->wOutputOffset, outputLength, printer.portName);
    }
    // The application takes the new DEVNAMES and frees its old handles; the print data then gets copies of its
    // handles, so that each handle has one owner.
    app->SelectPrinter(newNames, nullptr, TRUE);
    CString device = printer.printerName;
    // This comes after SelectPrinter, which was given no DEVMODE, and before the copies are taken,
    // so that the copies reflect what the application holds for the new device by then.
    app->DevModeChange(device.GetBuffer());
    device.ReleaseBuffer();
    TakeApplicationPrinter();

    // The new printer's own paper is noted before ApplySettings writes the old choice over it. If
    // A3 was chosen and the new printer lacks it, FillPapers can fall back to this paper.
    WORD newPaper = 0;
    if (pd->hDevMode != nullptr) {
        GlobalLockScope<DEVMODE> mode(pd->hDevMode);
        if (mode.get() != nullptr)
            newPaper = static_cast<WORD>(mode->dmPaperSize);
    }
    // An empty paper list means the page is being filled for the first time; the preview is then
    // not refreshed.
    const BOOL hadPapers = papers.GetSize() > 0;
    // The choices made for the old printer are carried into the new DEVMODE while papers still
    // holds the old list, so this has to precede FillPapers. The last call then loads the controls
    // with what the new device made of them.
    ApplySettings(TRUE, FALSE);
    FillPapers(newPaper);
    ApplySettings(FALSE, hadPapers);
}

void CLxRibbonBackstagePagePrint::OnPrinterProperties()
{
    CWaitCursor wait;
    const PRINTDLG* pd = GetPrintDlg();
    const int selected = printerGallery.GetGallery().GetSelectedItem();
    if (AfxGetApp() == nullptr || pd == nullptr || pd->hDevMode == nullptr || selected < 0 ||
        selected >= printers.GetSize())
        return;
    HANDLE printer = OpenPrinter(GetDeviceName());
    if (printer == nullptr)
        return;
    // The page's choices are written first, so that the driver's dialog opens with them.
    ApplySettings(TRUE, FALSE);
    LONG result = IDCANCEL;
    {
        GlobalLockScope<DEVMODE> mode(pd->hDevMode);
        CString device = GetDeviceName();
        if (mode.get() != nullptr) {
            CWnd* owner = GetParent();
            // The same DEVMODE is input and output. Without a lock the result stays IDCANCEL, and
            // only IDOK leads to the controls being loaded again.
            result =
                ::DocumentPropertiesW(owner != nullptr ? owner->GetSafeHwnd() : nullptr, printer, device.GetBuffer(),
                                      mode.get(), mode.get(), DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
            device.ReleaseBuffer();
        }
    }
    ::ClosePrinter(printer);
    if (result == IDOK)
        ApplySettings(FALSE, TRUE);
}

void CLxRibbonBackstagePagePrint::ApplySettings(BOOL save, BOOL refreshPreview)
{
    PRINTDLG* pd = GetPrintDlg();
    if (pd == nullptr || pd->hDevMode == nullptr)
        return;
    // This flag decides who makes the copies: with it, copies and collation live in the DEVMODE;
    // without it, in nCopies and PD_COLLATE.
    const BOOL deviceCopies = (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0;
    {
        GlobalLockScope<DEVMODE> mode(pd->hDevMode);
        if (mode.get() == nullptr)
            return;
        if (save) {
            const BOOL collated = collateGallery.GetGallery().GetSelectedItem() == 0;
            // Left to the device mode, copies and collation it cannot carry are not offered (the load below
            // disables their controls), so nothing chosen is dropped here.
            if (deviceCopies) {
                if (mode->dmFields & DM_COPIES)
                    mode->dmCopies = static_cast<short>(GetCopies());
                if (mode->dmFields & DM_COLLATE)
                    mode->dmCollate = collated ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
            } else {
                pd->nCopies = GetCopies();
                // The DEVMODE is held at one copy while nCopies carries the number; with 3 in both
                // places, a job could come out as 9.
                if (mode->dmFields & DM_COPIES)
                    mode->dmCopies = 1;
                if (collated)
                    pd->Flags |= PD_COLLATE;
                else
                    pd->Flags &= ~static_cast<DWORD>(PD_COLLATE);
            }
            // The driver sets a dmFields bit for each member it supports, so an orientation is
            // written only where it has a meaning.
            if (mode->dmFields & DM_ORIENTATION) {
                const BOOL landscape = orientationGallery.GetGallery().GetSelectedItem() == 1;
                mode->dmOrientation = static_cast<short>(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
            }
            const int paper = paperGallery.GetGallery().GetSelectedItem();
            // The paper is left alone while the list is empty, as during the first fill.
            if (papers.GetSize() > 0 && paper >= 0 && paper < papers.GetSize())
                mode->dmPaperSize = static_cast<short>(papers[paper].paperId);
            // Without a prompt flag the driver shows no dialog; it merges the changed public
            // members into its private data and corrects combinations it does not support.
            if (HANDLE printer = OpenPrinter()) {
                CString device = GetDeviceName();
                ::DocumentPropertiesW(GetSafeHwnd(), printer, device.GetBuffer(), mode.get(), mode.get(),
                                      DM_IN_BUFFER | DM_OUT_BUFFER);
                device.ReleaseBuffer();
                ::ClosePrinter(printer);
            }
            if (deviceCopies) {
                // The copies are in the DEVMODE now, so the print data must not ask for them a
                // second time.
                pd->nCopies = 1;
                pd->Flags &= ~static_cast<DWORD>(PD_COLLATE);
            }
        } else {
            if (deviceCopies) {
                SetCopies(static_cast<WORD>(mode->dmCopies), (mode->dmFields & DM_COPIES) != 0);
                SelectGalleryItem(collateGallery, mode->dmCollate == DMCOLLATE_TRUE ? 0 : 1);
                collateGallery.EnableWindow((mode->dmFields & DM_COLLATE) != 0);
            } else {
                SetCopies(pd->nCopies, TRUE);
                SelectGalleryItem(collateGallery, (pd->Flags & PD_COLLATE) != 0 ? 0 : 1);
                collateGallery.EnableWindow(TRUE);
            }
            // Item 0 is portrait and item 1 landscape, the same order the saving branch reads.
            SelectGalleryItem(orientationGallery, mode->dmOrientation == DMORIENT_PORTRAIT ? 0 : 1);
            orientationGallery.EnableWindow((mode->dmFields & DM_ORIENTATION) != 0);
            for (INT_PTR i = 0; i < papers.GetSize(); i++) {
                // A paper that is not listed leaves the gallery's selection unchanged.
                if (papers[i].paperId == static_cast<WORD>(mode->dmPaperSize)) {
                    SelectGalleryItem(paperGallery, static_cast<int>(i));
                    break;
                }
            }
        }
    }
    if (refreshPreview && HasPreviewWindow())
        previewCtrl->Refresh();
}
