// The backstage print page in a real backstage view over a frame with a document view of the tests' own paging:
// its layout, copies, page ranges, paging through the preview, the Print button, the printer change's handle
// ownership, and a page without a view or without printer data.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestPrintView.h"
#include "tests/TestSurface.h"
#include "tests/TestSupport.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePagePrint.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonPrintPreviewCtrl.h"
#include "uilib/visual/VisualManager.h"

#include <winspool.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// dmFields tells which members of a DEVMODE count. A test that drops a bit from this set makes a
// printer that does not carry that setting, although the member itself is still filled.
constexpr DWORD kAllModeFields = DM_COPIES | DM_COLLATE | DM_ORIENTATION | DM_PAPERSIZE;

// Returns an unlocked movable block that belongs to the caller, who must free it or hand it on.
// The values are one collated portrait copy on A4, whatever the fields argument says.
HGLOBAL MakeDevMode(const wchar_t* device, DWORD fields = kAllModeFields)
{
    HGLOBAL handle = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    auto* mode = static_cast<DEVMODEW*>(::GlobalLock(handle));
    // The name array holds CCHDEVICENAME characters, 32 in all; copying at most 31 leaves room for
    // the terminator, so a longer name is cut and not rejected.
    wcsncpy_s(mode->dmDeviceName, device, CCHDEVICENAME - 1);
    mode->dmSize = sizeof(DEVMODEW);
    mode->dmFields = fields;
    mode->dmCopies = 1;
    mode->dmCollate = DMCOLLATE_TRUE;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_A4;
    ::GlobalUnlock(handle);
    return handle;
}

// Reads the device name out of a DEVNAMES block and leaves the handle with its owner. A null or
// freed handle cannot be locked and gives an empty string.
CString DeviceOf(HGLOBAL names)
{
    auto* data = static_cast<DEVNAMES*>(::GlobalLock(names));
    if (data == nullptr)
        return CString();
    // The offset in DEVNAMES counts characters and not bytes, so the pointer is cast to wchar_t
    // before it is added. The text is copied into the CString before the block is unlocked.
    CString device = reinterpret_cast<const wchar_t*>(data) + data->wDeviceOffset;
    ::GlobalUnlock(names);
    return device;
}

// The fields the made-up printer's DEVMODE carries.
DWORD g_modeFields = kAllModeFields;

// The test view with a made-up printer's DEVNAMES and DEVMODE in its print data, as a printer dialog leaves them.
class PrinterDataView : public CTestPrintView {
public:
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // Handles already in the print data are kept. Overwriting them would lose blocks that
        // nobody else frees, and would undo a printer chosen earlier.
        if (info->m_pd.hDevNames == nullptr)
            info->m_pd.hDevNames = MakeDevNames(L"winspool", L"Test Printer", L"FILE:");
        if (info->m_pd.hDevMode == nullptr)
            info->m_pd.hDevMode = MakeDevMode(L"Test Printer", g_modeFields);
        return CTestPrintView::OnPreparePrinting(info);
    }
};

// Printer data that names the display, which stands in for a printer. The print command prepares printing the
// framework's way and records what it was handed; no page is drawn on the display.
class DisplayPrinterView : public CTestPrintView {
public:
    int printCommands = 0;
    UINT printFrom = 0;
    UINT printTo = 0;
    WORD printCopies = 0;
    short modeCopies = 0;

    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // A real print job takes the other way: it sets the last page and lets DoPreparePrinting
        // find the printer, either from pending settings or by asking. The preview gets its
        // printer data filled in below without any question.
        if (!info->m_bPreview) {
            info->SetMaxPage(m_nPageCount);
            return DoPreparePrinting(info);
        }
        if (info->m_pd.hDevNames == nullptr)
            info->m_pd.hDevNames = MakeDevNames(L"DISPLAY", L"DISPLAY", L"");
        if (info->m_pd.hDevMode == nullptr)
            info->m_pd.hDevMode = MakeDevMode(L"DISPLAY");
        return CTestPrintView::OnPreparePrinting(info);
    }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        CTestPrintView::OnBeginPrinting(dc, info);
        // The preview begins printing through this same method, so it is left out here; otherwise
        // printCommands would already count before the Print button is clicked.
        if (info->m_bPreview)
            return;
        ++printCommands;
        printFrom = info->GetFromPage();
        printTo = info->GetToPage();
        printCopies = info->m_pd.nCopies;
        // Copies are read from both places, the print data above and the device mode here, because
        // the tests expect 1 in the first and 4 in the second. Without a device mode the lock
        // fails and modeCopies keeps its old value.
        if (auto* mode = static_cast<DEVMODEW*>(::GlobalLock(info->m_pd.hDevMode))) {
            modeCopies = mode->dmCopies;
            ::GlobalUnlock(info->m_pd.hDevMode);
        }
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        CTestPrintView::OnPrepareDC(dc, info);
        // Clearing the flag ends the print loop before it draws a page. It comes after the base
        // call so that the base cannot set it again. The info pointer is null when the view
        // prepares a DC for ordinary screen drawing, hence the check.
        if (info != nullptr && !info->m_bPreview)
            info->m_bContinuePrinting = FALSE;
    }
};

// Dialogs the thread starts to create (the print dialog and its message boxes), refused so that none blocks.
int g_dialogs = 0;

// A CBT hook procedure. Returning nonzero for HCBT_CREATEWND makes the window's creation fail, so
// a modal dialog returns to its caller at once instead of waiting for input that no test gives.
LRESULT CALLBACK RefuseDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        wchar_t className[16] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16);
        // #32770 is the system's window class for dialogs, and message boxes use it too. Sixteen
        // characters are enough, since a longer class name is cut and cannot compare equal.
        if (wcscmp(className, L"#32770") == 0) {
            ++g_dialogs;
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// WM_COMMAND messages posted to one window; the print command is recorded and then dropped.
std::vector<WPARAM> g_printCommands;
// Must be set before the hook is installed, since the hook compares each message's window with it.
HWND g_printTarget = nullptr;

// A WH_GETMESSAGE hook procedure, which sees posted messages as the thread's loop fetches them.
// Sent messages do not pass through it, so a recorded command is known to have been posted.
LRESULT CALLBACK RecordPrintCommand(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // PM_REMOVE limits the count to messages really taken from the queue. A loop that peeks first
    // and removes later would otherwise record the same command twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == g_printTarget && msg->message == WM_COMMAND) {
        g_printCommands.push_back(msg->wParam);
        // The hook may change the message before the loop gets it. As WM_NULL it is still
        // dispatched but does nothing, so no print job starts and the shared record stays as the
        // page left it.
        msg->message = WM_NULL;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// What the page finds to print: no view at all, a view whose print data names no printer, one with
// a made-up printer, or one whose printer is the display, for which a device context can really be
// created.
enum class ViewKind { none, noPrinterData, printerData, displayPrinter };

// Holds the frame, the panel and the hook for the page tests. SetUp makes no view: each test calls
// MakeView with the kind it needs and then OpenPage, in that order, because the page looks for the
// active view while it opens.
class BackstagePrintTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the frame is used.
        if (HasFatalFailure())
            return;
        app.m_pMainWnd = frame;
        // Tall enough for the whole page below the ribbon.
        frame->SetWindowPos(nullptr, 0, 0, 1000, 760, SWP_NOZORDER | SWP_NOACTIVATE);
        auto* panel = new CLxRibbonBackstageViewPanel;
        printButton = panel->AddView(0, L"&Print",
                                     new CLxRibbonBackstageViewItemForm(CLxRibbonBackstagePagePrint::defaultTemplateId,
                                                                        RUNTIME_CLASS(CLxRibbonBackstagePagePrint)));
        Bar().SetBackstagePanel(panel);
    }
    void TearDown() override
    {
        // Tests remove their hook themselves and set this to null. It is still set only when an
        // assertion left the test early, and a hook left behind would affect the tests that
        // follow.
        if (hook != nullptr)
            ::UnhookWindowsHookEx(hook);
        // Closing is sent, not posted, so the view has handled it before the pump and before the
        // base class takes the frame down.
        if (Bar().GetBackstageView() != nullptr)
            Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(20);
        RibbonBarTest::TearDown();
        app.m_pMainWnd = nullptr;
    }

    // Creates the view as the frame's main pane and makes it active. For ViewKind::none it does
    // nothing, and printView stays null. A test that calls it again must first remove the earlier
    // view, as both would have the same pane id.
    void MakeView(ViewKind kind, UINT pages = 5)
    {
        if (kind == ViewKind::none)
            return;
        if (kind == ViewKind::displayPrinter)
            printView = new DisplayPrinterView;
        else
            printView = kind == ViewKind::printerData ? new PrinterDataView : new CTestPrintView;
        printView->m_nPageCount = pages;
        // The 10 by 10 rectangle is only a start; RecalcLayout below gives the pane the frame's
        // free area.
        ASSERT_TRUE(printView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                      AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(printView);
        frame->RecalcLayout(TRUE);
        PumpRibbon(20);
    }

    // Opens the backstage view, pumps so that the page's window gets made, then finds the item by
    // its text and takes the window from its form. Any failure on the way gives null, so each
    // caller asserts on the result first.
    CLxRibbonBackstagePagePrint* OpenPage()
    {
        if (!Bar().OpenBackstageView(Bar().GetBackstagePanel()))
            return nullptr;
        PumpRibbon(80);
        CLxRibbonBackstageView* view = Bar().GetBackstageView();
        if (view == nullptr)
            return nullptr;
        CLxRibbonElementArray all;
        // The elements are taken from the panel of the opened view, because that is where the form
        // with the live window is looked up.
        view->GetBackstagePanel()->GetElements(all);
        for (INT_PTR i = 0; i < all.GetSize(); i++) {
            if (all[i]->text != L"&Print")
                continue;
            CLxRibbonBackstageViewItemForm* form = CLxRibbonBackstageViewPanel::GetPage(all[i]);
            if (form != nullptr)
                return DYNAMIC_DOWNCAST(CLxRibbonBackstagePagePrint, form->GetFormWnd());
        }
        return nullptr;
    }

    // Clicks the middle of the control on the screen and pumps, so that the handlers have run when
    // it returns. The control must be visible and not covered there.
    static void Click(CWnd& control)
    {
        CRect rect;
        control.GetWindowRect(rect);
        ClickScreenPoint(rect.CenterPoint());
        PumpRibbon(40);
    }

    static CString TextOf(CWnd& control)
    {
        CString text;
        control.GetWindowText(text);
        return text;
    }

    CMessageRecordingApp app{L"LxBackstagePrintTest"};
    CLxRibbonButton* printButton = nullptr;
    CTestPrintView* printView = nullptr;
    HHOOK hook = nullptr;
};

// Gives the child's outer rectangle in the parent's client coordinates, so that the places of
// different children can be compared with each other and with the page's client area.
CRect ChildRect(CWnd* parent, CWnd* child)
{
    CRect rect;
    child->GetWindowRect(rect);
    parent->ScreenToClient(rect);
    return rect;
}

} // namespace

// The page is made from the item's own template: an item without one gets no page, and the view shows nothing there.
TEST_F(BackstagePrintTest, AnItemWithoutATemplateShowsNoPrintPage)
{
    // This panel takes the place of the one from SetUp; the sole difference is the template id 0
    // in the item's form.
    auto* panel = new CLxRibbonBackstageViewPanel;
    panel->AddView(0, L"&Print", new CLxRibbonBackstageViewItemForm(0, RUNTIME_CLASS(CLxRibbonBackstagePagePrint)));
    Bar().SetBackstagePanel(panel);
    MakeView(ViewKind::noPrinterData);
    ASSERT_TRUE(Bar().OpenBackstageView(Bar().GetBackstagePanel()));
    PumpRibbon(80);
    CLxRibbonBackstageView* view = Bar().GetBackstageView();
    ASSERT_NE(nullptr, view);
    CLxRibbonElementArray all;
    view->GetBackstagePanel()->GetElements(all);
    CLxRibbonBackstageViewItemForm* form = nullptr;
    for (INT_PTR i = 0; i < all.GetSize() && form == nullptr; i++)
        form = all[i]->text == L"&Print" ? CLxRibbonBackstageViewPanel::GetPage(all[i]) : nullptr;
    // The form must be found first. Otherwise a missing item would look the same as an item
    // without a window, and the last check would prove nothing.
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(nullptr, form->GetFormWnd());
}

TEST_F(BackstagePrintTest, OpensWithItsControlsInsideThePageAndApart)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->previewCtrl, nullptr);
    ASSERT_TRUE(page->previewCtrl->IsWindowVisible());
    CRect client;
    page->GetClientRect(client);
    struct Placed {
        CWnd* window;
        CRect rect;
    };
    std::vector<Placed> placed;
    // Walks the page's direct children in their stacking order. Hidden ones are left out, since
    // they may lie anywhere.
    for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible())
            continue;
        const CRect rect = ChildRect(page, child);
        // PtInRect excludes the right and bottom edges, which suits the top left corner. The
        // bottom right corner is itself one past the last pixel, so it may equal the client's edge
        // and is compared with <= instead.
        EXPECT_TRUE(client.PtInRect(rect.TopLeft()) && rect.right <= client.right && rect.bottom <= client.bottom)
            << "control " << child->GetDlgCtrlID() << " leaves the page";
        placed.push_back({child, rect});
        // Texts of labels fit their controls in the controls' fonts.
        wchar_t className[32] = {};
        ::GetClassNameW(child->GetSafeHwnd(), className, 32);
        if (_wcsicmp(className, L"Static") == 0 && child->GetWindowTextLength() > 0) {
            CClientDC dc(child);
            // A fresh DC has the system font, so the label's own font must be selected for the
            // measured width to match what is drawn. The old font goes back before the DC is
            // released.
            CFont* old = dc.SelectObject(child->GetFont());
            const CSize extent = dc.GetTextExtent(TextOf(*child));
            dc.SelectObject(old);
            EXPECT_LE(extent.cx, rect.Width()) << "text of " << child->GetDlgCtrlID();
            EXPECT_LE(extent.cy, rect.Height()) << "text of " << child->GetDlgCtrlID();
        }
    }
    // Guards the checks above and below: with few or no visible children they would pass without
    // testing anything.
    EXPECT_GE(placed.size(), 20u);
    for (size_t i = 0; i < placed.size(); i++) {
        // Starting at i + 1 compares each pair once and no control with itself.
        for (size_t k = i + 1; k < placed.size(); k++) {
            // The copies spin is attached to its edit's right edge.
            const bool buddies = placed[i].window == &page->copiesEdit && placed[k].window == &page->copiesSpin;
            if (buddies) {
                // The two edges may be up to 3 pixels apart in either direction, so a small
                // overlap or a small gap between edit and spin both pass.
                EXPECT_LE(std::abs(placed[k].rect.left - placed[i].rect.right), 3);
                continue;
            }
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(placed[i].rect, placed[k].rect))
                << placed[i].window->GetDlgCtrlID() << " overlaps " << placed[k].window->GetDlgCtrlID();
        }
    }
    // The preview sits right of the settings column and shows the first page.
    const CRect preview = ChildRect(page, page->previewCtrl);
    EXPECT_GT(preview.left, ChildRect(page, &page->paperGallery).right);
    EXPECT_EQ(page->previewCtrl->currentPage, 1u);
    EXPECT_EQ(TextOf(page->pageLabel), CString(L"1"));
    EXPECT_TRUE(page->printButton.IsWindowEnabled());

    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(page->GetSafeHwnd());
    EXPECT_TRUE(surface.SavePng("backstage_print_page"));
}

// The copies and page-range labels stand at their template rectangles, and their texts fit there in the page's
// font (at 24 and 18 units "Copies:" and "From:" would not).
TEST_F(BackstagePrintTest, RangeAndCopiesLabelsStandAtTheirTemplateRectanglesAndHoldTheirTexts)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        const wchar_t* text;
        // The CRect is used as four plain numbers: right and bottom hold the width and height, not
        // the opposite corner.
        CRect units; // x, y, width, height
    };
    const Case cases[] = {
        {L"Copies:", CRect(69, 34, 29, 8)},
        {L"From:", CRect(7, 197, 23, 8)},
        {L"To:", CRect(81, 197, 12, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        CWnd* label = nullptr;
        // Labels are found by their text, not by an id, and the walk stops at the first match. A
        // changed text therefore fails at the assertion below and not in the measurements.
        for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr && label == nullptr;
             child = child->GetWindow(GW_HWNDNEXT)) {
            if (TextOf(*child) == c.text)
                label = child;
        }
        ASSERT_NE(label, nullptr);
        // Position and size are converted apart, as the dialog manager does for a control, because
        // each conversion rounds. With a horizontal base unit of 7 pixels, x 7 gives 12 and width
        // 23 gives 40, so the right edge is 52; converting 30 in one go would give 53.
        CRect place(c.units.left, c.units.top, 0, 0);
        CRect size(0, 0, c.units.right, c.units.bottom);
        page->MapDialogRect(place);
        page->MapDialogRect(size);
        const CRect actual = ChildRect(page, label);
        EXPECT_EQ(actual.TopLeft(), place.TopLeft());
        EXPECT_EQ(actual.Size(), size.Size());
        CRect client;
        label->GetClientRect(client);
        CClientDC dc(label);
        CFont* old = dc.SelectObject(label->GetFont());
        const CSize extent = dc.GetTextExtent(CString(c.text));
        dc.SelectObject(old);
        EXPECT_LE(extent.cx, client.Width());
        EXPECT_LE(extent.cy, client.Height());
    }
}

// The Print button and the galleries show the page's pictures of 32 x 32, as many as each strip holds; the button
// draws its printer above its text.
TEST_F(BackstagePrintTest, PrintButtonAndGalleriesShowTheirImages)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CSize(32, 32), page->printButton.imageSize);
    EXPECT_EQ(1, page->printButton.imgNormal.GetCount());
    // The made-up printer has no papers here; the paper gallery takes its images all the same.
    page->FillPapers(DMPAPER_A4);
    // The expected number of pictures for each gallery. A strip cut at the wrong width would give
    // another count even if the picture size were right.
    const struct {
        CLxRibbonComboGalleryCtrl* gallery;
        int images;
    } cases[] = {{&page->pageRangeGallery, 4},
                 {&page->collateGallery, 2},
                 {&page->orientationGallery, 2},
                 {&page->paperGallery, 8}};
    for (const auto& c : cases) {
        const CLxToolBarImages& images = c.gallery->GetGallery().images;
        EXPECT_EQ(CSize(32, 32), images.GetImageSize()) << c.gallery->GetDlgCtrlID();
        EXPECT_EQ(c.images, images.GetCount()) << c.gallery->GetDlgCtrlID();
    }
    CRect button;
    page->printButton.GetClientRect(button);
    TestSurface face(button.Width(), button.Height());
    face.CopyFromWindow(page->printButton.GetSafeHwnd());
    // Counts dark grey pixels in the upper half of the button's face, where the printer picture is
    // expected. More than 40 are needed, so a few stray pixels do not pass for a picture.
    const int printerInk = face.CountColor(CRect(0, 0, button.Width(), button.Height() / 2), RGB(64, 64, 64));
    EXPECT_GT(printerInk, 40);
    // The lowest quarter, below the picture, must have less than a quarter of that ink. With 400
    // dark pixels above, up to 99 are allowed here. This fails if the picture is drawn at the
    // bottom or over the whole face.
    EXPECT_LT(face.CountColor(CRect(0, button.Height() * 3 / 4, button.Width(), button.Height()), RGB(64, 64, 64)),
              printerInk / 4);
}

// The Print button's picture follows the display scale: the button's images are scaled for the screen once,
// now and for any picture it loads later (the screen here is not scaled, so the size itself stays).
TEST_F(BackstagePrintTest, PrintButtonPictureFollowsTheDisplayScale)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->printButton.imagesScaled);
}

TEST_F(BackstagePrintTest, CopiesSpinStepsWithinItsRange)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->copiesSpin.IsWindowEnabled());
    CRect spin;
    page->copiesSpin.GetWindowRect(spin);
    // The up arrow fills the upper half of the spin and the down arrow the lower one, so a quarter
    // of the height from each end hits the middle of an arrow. For a spin 20 pixels high that is 5
    // pixels from the top and 5 from the bottom.
    const CPoint up(spin.CenterPoint().x, spin.top + spin.Height() / 4);
    const CPoint down(spin.CenterPoint().x, spin.bottom - spin.Height() / 4);
    struct Step {
        CPoint point;
        const wchar_t* shown;
    };
    // The device mode starts with one copy. Two steps up show 2 and 3, two steps down show 2 and
    // 1, and the last step down must stay at 1, the lower end of the range.
    const Step steps[] = {{up, L"2"}, {up, L"3"}, {down, L"2"}, {down, L"1"}, {down, L"1"}};
    for (const Step& step : steps) {
        ClickScreenPoint(step.point);
        PumpRibbon(30);
        EXPECT_EQ(TextOf(page->copiesEdit), CString(step.shown));
    }
    page->copiesEdit.SetWindowText(L"7");
    // The number is read from the edit's text, so a typed value counts without the spin being
    // touched.
    EXPECT_EQ(page->GetCopies(), 7);
}

TEST_F(BackstagePrintTest, PreviousAndNextButtonsPageThroughThePreview)
{
    MakeView(ViewKind::printerData, 3);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->previewCtrl, nullptr);
    EXPECT_FALSE(page->previousButton.IsWindowEnabled());
    struct Step {
        CWnd* button;
        UINT page;
        BOOL previous;
        BOOL next;
    };
    // With three pages the steps go 1, 2, 3 and back to 1, reaching both ends. At page 3 the next
    // button is disabled and at page 1 the previous one; on page 2 both work.
    const Step steps[] = {{&page->nextButton, 2, TRUE, TRUE},
                          {&page->nextButton, 3, TRUE, FALSE},
                          {&page->previousButton, 2, TRUE, TRUE},
                          {&page->previousButton, 1, FALSE, TRUE}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        Click(*step.button);
        EXPECT_EQ(page->previewCtrl->currentPage, step.page);
        CString number;
        number.Format(L"%u", step.page);
        EXPECT_EQ(TextOf(page->pageLabel), number);
        EXPECT_EQ(page->previousButton.IsWindowEnabled(), step.previous);
        EXPECT_EQ(page->nextButton.IsWindowEnabled(), step.next);
        CRect area;
        page->previewCtrl->GetClientRect(area);
        TestSurface surface(area.Width(), area.Height());
        surface.CopyFromWindow(page->previewCtrl->GetSafeHwnd());
        // The page number is worked out from the preview's pixels, so the test fails if the label
        // and currentPage move on but the old page is still drawn.
        EXPECT_EQ(CTestPrintView::DrawnPage(surface, page->previewCtrl->pageRect), static_cast<int>(step.page));
    }
}

// A page zoomed larger than the preview scrolls inside it by both bars and the wheel, to the far ends and back; the
// page is drawn moved by the offsets, and the far end shows the page's last pixels at the area's edge.
TEST_F(BackstagePrintTest, ZoomedPageScrollsByTheBarsAndTheWheel)
{
    MakeView(ViewKind::printerData, 3);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CLxPrintPreviewCtrl* preview = page->previewCtrl;
    ASSERT_NE(preview, nullptr);
    // The limit is raised first, so that it cannot cut the zoom of 200 set next.
    preview->SetMaxZoom(200);
    preview->SetZoom(200, TRUE);
    PumpRibbon(40);
    ASSERT_TRUE(preview->pixelScroll);
    ASSERT_TRUE(preview->hScroll);
    ASSERT_TRUE(preview->vScroll);
    // The last position a scroll bar can reach is nMax - nPage + 1. With nMax 999 and a page of
    // 400 this is 600, where the visible part covers 600 to 999. It is read anew on each call.
    auto farEnd = [&](int bar) {
        SCROLLINFO info = {sizeof(info), SIF_ALL};
        preview->GetScrollInfo(bar, &info);
        return info.nMax - static_cast<int>(info.nPage) + 1;
    };
    // The first page drawn where the offsets put it.
    auto expectDrawnAtOffsets = [&]() {
        EXPECT_EQ(preview->GetScrollPos(SB_HORZ), preview->scrollX);
        EXPECT_EQ(preview->GetScrollPos(SB_VERT), preview->scrollY);
        CRect area;
        preview->GetClientRect(area);
        TestSurface surface(area.Width(), area.Height());
        surface.CopyFromWindow(preview->GetSafeHwnd());
        CRect shown = preview->pageRect;
        shown.OffsetRect(-preview->scrollX, -preview->scrollY);
        CRect box(CTestPrintView::PagePoint(shown, 100, 100), CTestPrintView::PagePoint(shown, 300, 200));
        // Two pixels are taken off each side, so that rounding at the box's edges does not matter.
        // Then the box is cut to the visible area; once scrolled out of sight it is empty, and
        // just the bar positions are checked.
        box.DeflateRect(2, 2);
        box.IntersectRect(box, area);
        if (!box.IsRectEmpty()) {
            EXPECT_EQ(box.Width() * box.Height(), surface.CountColor(box, RGB(0, 0, 0)));
        }
    };
    // A line is one unit of the scroll offsets, which are in pixels.
    const int line = 1;
    struct Step {
        UINT message;
        WPARAM wParam;
        const char* name;
        int x;
        int y; // expected offsets; -1: the far end
    };
    // The steps build on each other: each starts at the offsets the one before left. A thumb
    // message carries its position in the high word, so 40 puts scrollY at 40 while scrollX stays
    // at 1. The steps past either end must leave the offset where it is.
    const Step steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, "down a line", 0, line},
        {WM_HSCROLL, SB_LINEDOWN, "right a line", line, line},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), "down by the thumb", line, 40},
        {WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), "right by the thumb", 30, 40},
        {WM_VSCROLL, SB_BOTTOM, "bottom", 30, -1},
        {WM_HSCROLL, SB_BOTTOM, "right end", -1, -1},
        {WM_HSCROLL, SB_LINEDOWN, "a line past the right end", -1, -1},
        {WM_VSCROLL, SB_TOP, "top", -1, 0},
        {WM_HSCROLL, SB_TOP, "left end", 0, 0},
        {WM_HSCROLL, SB_LINEUP, "a line before the left end", 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        preview->SendMessage(step.message, step.wParam, 0);
        PumpRibbon(10);
        // A negative number in the table asks for the far end, which depends on the size of the
        // preview and so is not written as a constant.
        EXPECT_EQ(step.x < 0 ? farEnd(SB_HORZ) : step.x, preview->scrollX);
        EXPECT_EQ(step.y < 0 ? farEnd(SB_VERT) : step.y, preview->scrollY);
        expectDrawnAtOffsets();
    }
    // The wheel: down and back up by whole notches, with Shift sideways.
    UINT lines = 3;
    // The expected offsets follow the user's own wheel setting. Three lines a notch are assumed
    // when it cannot be read or is zero.
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0) || lines == 0)
        lines = 3;
    // One notch is 120, so -240 is two notches down: with three lines a notch scrollY goes from 0
    // to 6.
    preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(static_cast<int>(2 * lines), preview->scrollY);
    // With Shift the same message moves sideways, and a positive turn goes right: scrollX goes
    // from 0 to 3 with three lines a notch, while scrollY keeps its place.
    preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(120)), 0);
    EXPECT_EQ(static_cast<int>(lines), preview->scrollX);
    preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(240)), 0);
    EXPECT_EQ(0, preview->scrollY);
    // Thirds of a notch, as a touchpad sends them: the third scrolls the notch's lines.
    for (int third = 1; third <= 3; ++third) {
        // Each message carries -40. After the first two the sum is -40 and -80, less than a notch,
        // and nothing may move; the third makes -120 and scrolls one notch. Dropping the
        // remainders would leave a touchpad without any effect.
        preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 3)), 0);
        EXPECT_EQ(third < 3 ? 0 : static_cast<int>(lines), preview->scrollY) << third;
    }
    // Set to a page a notch, the wheel scrolls by the bar's page.
    {
        // The setting applies inside this block, so the object must live until the last wheel
        // message in it.
        const lxtest::WheelLinesSetting pages(WHEEL_PAGESCROLL);
        SCROLLINFO info = {sizeof(info), SIF_ALL};
        preview->GetScrollInfo(SB_VERT, &info);
        const int page = static_cast<int>(info.nPage);
        ASSERT_GT(page, 0);
        const int before = preview->scrollY;
        preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        // The thirds above left scrollY at one notch, say 3. A page of 400 then gives 403, or the
        // far end if that comes first.
        EXPECT_EQ(std::min(farEnd(SB_VERT), before + page), preview->scrollY);
        const int down = preview->scrollY;
        preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
        // Going back by the same page gives 403 - 400 = 3 again. If the far end cut the way down,
        // the way back may reach 0, hence the lower bound.
        EXPECT_EQ(std::max(0, down - page), preview->scrollY);
    }
    PumpRibbon(10);
    expectDrawnAtOffsets();
}

TEST_F(BackstagePrintTest, PrintButtonStoresTheRangeAndCopiesAndClosesTheView)
{
    struct Case {
        int item;
        const wchar_t* from;
        const wchar_t* to;
        // The expected range bits. When they are 0, the whole document is printed and first and
        // last are not compared.
        DWORD range;
        WORD first;
        WORD last;
    };
    // The document allows no selection: all pages, the current page (2), a custom range.
    const Case cases[] = {{0, L"1", L"", 0, 1, 0xFFFF},
                          {1, L"1", L"", PD_PAGENUMS, 2, 2},
                          {2, L"3", L"5", PD_PAGENUMS, 3, 5},
                          {2, L"3", L"", PD_PAGENUMS, 3, 3}};
    // One view serves all cases, while the page is opened anew in each, because the Print button
    // closes the backstage view.
    MakeView(ViewKind::printerData);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CLxRibbonBackstagePagePrint* page = OpenPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->pageRangeGallery.GetGallery().itemCount, 3);
        // Moves the preview from page 1 to page 2, so that the current-page case must store 2 to
        // 2. The starting page would not show whether the preview's page is really used.
        Click(page->nextButton);
        page->SelectGalleryItem(page->pageRangeGallery, c.item);
        page->fromPageEdit.SetWindowText(c.from);
        page->toPageEdit.SetWindowText(c.to);
        page->copiesEdit.SetWindowText(L"4");
        g_printCommands.clear();
        g_printTarget = printView->GetSafeHwnd();
        // The hook stays in place just for the click and the pump after it, and it catches the
        // posted command before the view can print.
        hook = ::SetWindowsHookExW(WH_GETMESSAGE, RecordPrintCommand, nullptr, ::GetCurrentThreadId());
        Click(page->printButton);
        // The command is posted, so it waits in the queue until messages are pumped; without this
        // the hook could be removed too early.
        PumpRibbon(60);
        ::UnhookWindowsHookEx(hook);
        hook = nullptr;
        EXPECT_EQ(Bar().GetBackstageView(), nullptr);
        const CLxPrintInfo& record = CLxPrintInfo::Shared();
        EXPECT_TRUE(record.isValid);
        // The two lowest bits are PD_SELECTION (1) and PD_PAGENUMS (2); both clear means all
        // pages. The mask leaves out the other flags the page stores.
        EXPECT_EQ(record.printFlags & 3, c.range);
        if (c.range != 0) {
            EXPECT_EQ(record.printFromPage, c.first);
            EXPECT_EQ(record.printToPage, c.last);
        }
        // The printer keeps the copies: the print data asks for one.
        EXPECT_EQ(record.printCopies, 1);
        // Exactly one command: a click that posted it twice would print the document twice.
        ASSERT_EQ(g_printCommands.size(), 1u);
        EXPECT_EQ(g_printCommands[0], static_cast<WPARAM>(ID_FILE_PRINT));
    }
}

// The posted print command takes the page's printer, range and copies without asking again, and clears the record.
TEST_F(BackstagePrintTest, PrintCommandUsesThePagesSettingsInsteadOfThePrintDialog)
{
    // The display is used because this test lets the command run to the end, which needs a printer
    // name for which a device context can be made.
    MakeView(ViewKind::displayPrinter);
    auto* view = static_cast<DisplayPrinterView*>(printView);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->printButton.IsWindowEnabled());
    page->SelectGalleryItem(page->pageRangeGallery, 2);
    page->fromPageEdit.SetWindowText(L"2");
    page->toPageEdit.SetWindowText(L"3");
    page->copiesEdit.SetWindowText(L"4");
    g_dialogs = 0;
    // If the command asked for the settings after all, its dialog would block the test. Refused
    // and counted, it shows up as a failure instead.
    hook = ::SetWindowsHookExW(WH_CBT, RefuseDialogs, nullptr, ::GetCurrentThreadId());
    Click(page->printButton);
    // Waits for either outcome, the print job or an attempted dialog. The two checks below then
    // tell which one ended the wait.
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return view->printCommands == 1 || g_dialogs > 0; }));
    ::UnhookWindowsHookEx(hook);
    hook = nullptr;
    EXPECT_EQ(g_dialogs, 0);
    ASSERT_EQ(view->printCommands, 1);
    EXPECT_EQ(view->printFrom, 2u);
    EXPECT_EQ(view->printTo, 3u);
    // The print data leaves the copies to the printer's device mode.
    EXPECT_EQ(view->printCopies, 1);
    EXPECT_EQ(view->modeCopies, 4);
    // The command took the record's handles with the settings, so the shared record must be empty.
    // A second print command would otherwise reuse old settings.
    const CLxPrintInfo& record = CLxPrintInfo::Shared();
    EXPECT_FALSE(record.isValid);
    EXPECT_EQ(record.printDevNames, nullptr);
    EXPECT_EQ(record.printDevMode, nullptr);
}

// Without the page's settings the print command asks with the print dialog.
TEST_F(BackstagePrintTest, PrintCommandWithoutThePagesSettingsAsksAgain)
{
    MakeView(ViewKind::displayPrinter);
    auto* view = static_cast<DisplayPrinterView*>(printView);
    // The record is shared by the whole program, so settings left by an earlier test could answer
    // for the dialog. Reset makes sure there are none.
    CLxPrintInfo::Shared().Reset();
    g_dialogs = 0;
    hook = ::SetWindowsHookExW(WH_CBT, RefuseDialogs, nullptr, ::GetCurrentThreadId());
    // Sent, not posted, so the command has finished on return and the hook can be removed without
    // pumping.
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ::UnhookWindowsHookEx(hook);
    hook = nullptr;
    // At least one, because a message box shown after the refused dialog is counted as well. The
    // view never begins to print, as preparing did not succeed.
    EXPECT_GE(g_dialogs, 1);
    EXPECT_EQ(view->printCommands, 0);
}

// Links opened through the shell, recorded instead.
class RecordingOpener : public CLxLinkOpener {
public:
    void Open(const CString& target) override { opened.push_back(target); }
    std::vector<CString> opened;
};

TEST_F(BackstagePrintTest, PrinterPropertiesLinkIsACommandOfThePage)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->propertiesLink.IsWindowEnabled());
    RecordingOpener opener;
    // The opener is a local object, so the previous one must be put back before the test ends. No
    // assertion that could leave early stands between the two calls.
    CLxLinkOpener* previous = CLxURLLinkButton::SetLinkOpener(&opener);
    Click(page->propertiesLink);
    // The link is used once by mouse and once by keyboard, as each has its own way to the handler.
    // Neither may reach the opener or close the view.
    page->propertiesLink.SetFocus();
    TypeKey(VK_RETURN);
    PumpRibbon(30);
    CLxURLLinkButton::SetLinkOpener(previous);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_NE(Bar().GetBackstageView(), nullptr);
}

TEST_F(BackstagePrintTest, InvalidPageNumberKeepsTheViewOpen)
{
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Cleared first because the record is shared: a TRUE left by another test would make the check
    // below fail for the wrong reason.
    CLxPrintInfo::Shared().isValid = FALSE;
    page->SelectGalleryItem(page->pageRangeGallery, 2);
    page->fromPageEdit.SetWindowText(L"0");
    // Page numbers start at 1, so 0 is refused. Nothing is stored, the user gets a message, which
    // the test application records, and the view stays open for a correction.
    EXPECT_FALSE(page->ApplyPrintSettings());
    EXPECT_FALSE(CLxPrintInfo::Shared().isValid);
    EXPECT_FALSE(app.m_messages.empty());
    EXPECT_NE(Bar().GetBackstageView(), nullptr);
}

TEST_F(BackstagePrintTest, OnePageDocumentOffersAllPagesOnly)
{
    MakeView(ViewKind::printerData, 1);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PRINTDLG* pd = page->GetPrintDlg();
    ASSERT_NE(pd, nullptr);
    // Equal limits are what tells the page that there is nothing to choose from. The gallery then
    // has the one entry for all pages, and both edits are disabled.
    ASSERT_EQ(pd->nMinPage, pd->nMaxPage);
    EXPECT_EQ(page->pageRangeGallery.GetGallery().itemCount, 1);
    EXPECT_FALSE(page->fromPageEdit.IsWindowEnabled());
    EXPECT_FALSE(page->toPageEdit.IsWindowEnabled());
}

// Without a view, or a view without printer data, the page opens (it must not fail while being set up) and
// disables what needs them.
TEST_F(BackstagePrintTest, PageWithoutViewOrPrinterDataDisablesPrinting)
{
    struct Case {
        ViewKind kind;
        BOOL preview;
    };
    const Case cases[] = {{ViewKind::none, FALSE}, {ViewKind::noPrinterData, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MakeView(c.kind);
        CLxRibbonBackstagePagePrint* page = OpenPage();
        ASSERT_NE(page, nullptr);
        // The preview depends on the view and not on the printer: paging and zoom work without
        // printer data, while everything that sets up a print job is disabled.
        EXPECT_EQ(page->previewCtrl != nullptr, c.preview);
        EXPECT_FALSE(page->printButton.IsWindowEnabled());
        for (CWnd* control : {static_cast<CWnd*>(&page->printerGallery), static_cast<CWnd*>(&page->pageRangeGallery),
                              static_cast<CWnd*>(&page->collateGallery), static_cast<CWnd*>(&page->paperGallery)})
            EXPECT_FALSE(control->IsWindowEnabled());
        EXPECT_FALSE(page->copiesEdit.IsWindowEnabled());
        EXPECT_EQ(page->nextButton.IsWindowEnabled(), c.preview);
        EXPECT_EQ(page->zoomSlider.IsWindowEnabled(), c.preview);
        // ApplyPrintSettings is called in both cases, as it is the left operand. It must fail
        // without a view; with a view but no printer data either result is accepted.
        EXPECT_FALSE(page->ApplyPrintSettings() && !c.preview);
        // These handlers are called directly, because the disabled controls would not start them.
        // The test is that they return without a printer or a view to work on.
        page->OnPrinterChanged();
        page->OnPrinterProperties();
        page->ApplySettings(TRUE, TRUE);
        Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(30);
        // The backstage view is closed by now, so no preview uses the view any more. The frame
        // gives up its active view before the window is destroyed, since it would otherwise keep a
        // pointer to it.
        if (printView != nullptr) {
            frame->SetActiveView(nullptr);
            printView->DestroyWindow();
            printView = nullptr;
        }
    }
}

// With a detached MDI frame active, the page previews the active view of that frame's active child, not the main
// frame's.
TEST_F(BackstagePrintTest, PreviewsTheActiveViewOfTheActiveDetachedFrame)
{
    auto* detached = new CLxMDIFrameWnd;
    ASSERT_TRUE(detached->Create(nullptr, L"Detached", WS_OVERLAPPEDWINDOW, CRect(60, 60, 600, 400)));
    // The handle is kept apart from the object, so that the window can be destroyed at the end
    // without using the pointer.
    const HWND detachedHandle = detached->GetSafeHwnd();
    auto* child = new CLxMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Document", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              detached));
    auto* view = new CTestPrintView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), child, AFX_IDW_PANE_FIRST, nullptr));
    child->SetActiveView(view);
    detached->MDIActivate(child);
    PumpRibbon(20);
    // Checks the setup itself: if the child were not the active frame, the page could not find its
    // view and the failure would look like one of the page.
    ASSERT_EQ(child, detached->GetActiveFrame());
    const HWND savedDetached = g_hwndLastActiveDetachedFrame;
    // The page chooses its view while it opens, so the global needs to name the detached frame
    // just for this call. It is put back before any assertion can leave the test, so later tests
    // do not see a window that is gone.
    g_hwndLastActiveDetachedFrame = detachedHandle;
    CLxRibbonBackstagePagePrint* page = OpenPage();
    g_hwndLastActiveDetachedFrame = savedDetached;
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->previewCtrl) << "the main frame has no view: the detached frame's view is previewed";
    EXPECT_EQ(view, page->previewCtrl->printView);
    // The backstage view goes first, because its preview still refers to the view inside the
    // detached frame.
    Bar().GetBackstageView()->SendMessage(WM_CLOSE);
    PumpRibbon(20);
    ::DestroyWindow(detachedHandle);
    PumpRibbon(20);
}

// The print data leaves copies and collation to the device mode; what the device mode cannot carry is not offered:
// its control is disabled, and the print data keeps one uncollated copy.
TEST_F(BackstagePrintTest, CopiesAndCollationTheDeviceModeCannotCarryAreNotOffered)
{
    // Expected values after one round: what the device mode holds once the page has stored its
    // settings, and what the controls show once it has loaded them again. Collation 0 is the
    // collated item, 1 the uncollated one.
    struct Case {
        const char* name;
        DWORD fields;
        short modeCopies;
        short modeCollate;
        const wchar_t* shownCopies;
        int shownCollation;
    };
    // Three collated copies chosen, over a device mode holding one uncollated copy.
    const Case cases[] = {
        {"both carried", DM_COPIES | DM_COLLATE, 3, DMCOLLATE_TRUE, L"3", 0},
        {"copies not carried", DM_COLLATE, 1, DMCOLLATE_TRUE, L"1", 0},
        {"collation not carried", DM_COPIES, 3, DMCOLLATE_FALSE, L"3", 1},
        {"neither carried", 0, 1, DMCOLLATE_FALSE, L"1", 1},
    };
    // The destructor restores the global field set on every way out, including an assertion that
    // returns from the middle of the loop.
    struct FieldsReset {
        ~FieldsReset() { g_modeFields = kAllModeFields; }
    } fieldsReset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool copiesCarried = (c.fields & DM_COPIES) != 0;
        const bool collationCarried = (c.fields & DM_COLLATE) != 0;
        // Set before the page opens, because the view builds its device mode when the page
        // prepares printing. Orientation and paper size stay in, so copies and collation are all
        // that varies.
        g_modeFields = c.fields | DM_ORIENTATION | DM_PAPERSIZE;
        MakeView(ViewKind::printerData);
        CLxRibbonBackstagePagePrint* page = OpenPage();
        ASSERT_NE(page, nullptr);
        PRINTDLG* pd = page->GetPrintDlg();
        ASSERT_NE(pd, nullptr);
        ASSERT_NE(pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE, 0u);
        auto* mode = static_cast<DEVMODEW*>(::GlobalLock(pd->hDevMode));
        ASSERT_NE(mode, nullptr);
        // The device mode is made collated. Clearing it first means that DMCOLLATE_TRUE afterwards
        // can come just from the page storing the choice.
        mode->dmCollate = DMCOLLATE_FALSE;
        ::GlobalUnlock(pd->hDevMode);
        page->copiesEdit.SetWindowText(L"3");
        page->SelectGalleryItem(page->collateGallery, 0);
        // TRUE as the first argument stores the controls in the print data; FALSE, further down,
        // loads them back. With copies not carried, the 3 typed above is not stored: dmCopies
        // stays 1, and loading shows 1 again.
        page->ApplySettings(TRUE, FALSE);
        // Nonzero copies or PD_COLLATE here as well would apply the settings twice, once by the
        // printer and once by the framework, so the print data stays at one plain copy in all four
        // cases.
        EXPECT_EQ(pd->nCopies, 1);
        EXPECT_EQ(pd->Flags & PD_COLLATE, 0u);
        mode = static_cast<DEVMODEW*>(::GlobalLock(pd->hDevMode));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->dmCopies, c.modeCopies);
        EXPECT_EQ(mode->dmCollate, c.modeCollate);
        ::GlobalUnlock(pd->hDevMode);

        // Loading shows what the device mode holds.
        page->copiesEdit.SetWindowText(L"7");
        // Both controls are first set to something other than the expected result, 7 copies and
        // the opposite collation item (1 - 0 = 1), so that values left standing cannot pass for
        // loaded ones.
        page->SelectGalleryItem(page->collateGallery, 1 - c.shownCollation);
        page->ApplySettings(FALSE, FALSE);
        EXPECT_EQ(TextOf(page->copiesEdit), CString(c.shownCopies));
        EXPECT_EQ(copiesCarried, page->copiesEdit.IsWindowEnabled() != FALSE);
        EXPECT_EQ(copiesCarried, page->copiesSpin.IsWindowEnabled() != FALSE);
        EXPECT_EQ(page->collateGallery.GetGallery().GetSelectedItem(), c.shownCollation);
        EXPECT_EQ(collationCarried, page->collateGallery.IsWindowEnabled() != FALSE);

        Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(30);
        frame->SetActiveView(nullptr);
        printView->DestroyWindow();
        printView = nullptr;
    }
}

// The printer change: the application and the print data each own their own DEVNAMES and DEVMODE, so closing the
// page frees only the print data's.
TEST_F(BackstagePrintTest, PrinterChangeLeavesEachHandleOneOwner)
{
    // Gives the application a printer of its own, so that the change below has old handles to
    // replace there as well as in the print data.
    app.SelectPrinter(MakeDevNames(L"winspool", L"Test Printer", L"FILE:"), MakeDevMode(L"Test Printer"), TRUE);
    MakeView(ViewKind::printerData);
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    PRINTDLG* pd = page->GetPrintDlg();
    ASSERT_NE(pd, nullptr);
    CLxRibbonBackstagePagePrint::PrinterRecord other;
    other.printerName = L"Other Printer";
    other.portName = L"LPT1:";
    other.driverName = L"winspool";
    // The record goes to the end of both the array and the gallery. The page finds a printer by
    // the gallery's index, so the two must keep the same order.
    page->printers.Add(other);
    page->printerGallery.AddItem(other.GetDisplayText(), 0);
    const int index = static_cast<int>(page->printers.GetSize() - 1);
    page->SelectGalleryItem(page->printerGallery, index);
    page->SendMessage(WM_COMMAND, 17169, 0);
    ASSERT_NE(pd->hDevNames, nullptr);
    // Both sides must name the new printer through different blocks. With one shared block,
    // closing the page would free the application's printer data too.
    EXPECT_NE(pd->hDevNames, app.m_hDevNames);
    // No driver stands behind the made-up printer, so there may be no device mode at all; two null
    // handles are not a shared block.
    EXPECT_TRUE(pd->hDevMode == nullptr || pd->hDevMode != app.m_hDevMode);
    EXPECT_EQ(DeviceOf(pd->hDevNames), CString(L"Other Printer"));
    EXPECT_EQ(DeviceOf(app.m_hDevNames), CString(L"Other Printer"));
    // The same printer again changes nothing.
    const HGLOBAL names = pd->hDevNames;
    // The same handle value afterwards shows that the names were not freed and built again.
    page->SendMessage(WM_COMMAND, 17169, 0);
    EXPECT_EQ(pd->hDevNames, names);
    // Closing the page frees the print data's copies; the application's stay valid.
    Bar().GetBackstageView()->SendMessage(WM_CLOSE);
    PumpRibbon(30);
    ASSERT_NE(app.m_hDevNames, nullptr);
    // GlobalFlags reports GMEM_INVALID_HANDLE for a block that was freed. This is checked before
    // the name is read from it.
    EXPECT_NE(::GlobalFlags(app.m_hDevNames), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(DeviceOf(app.m_hDevNames), CString(L"Other Printer"));
}

// The record hands itself over once, with its printer, and only when it is valid and has one.
TEST(BackstagePrintRecords, PendingRecordIsHandedOverOnceWithItsPrinter)
{
    struct Case {
        BOOL valid;
        BOOL printer;
        BOOL taken;
    };
    const Case cases[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
    for (const Case& c : cases) {
        // Numbers the cases by their two inputs: 3 for valid with a printer, 2 for valid without
        // one, 1 for a printer in a record that is not valid.
        SCOPED_TRACE(c.valid * 2 + c.printer);
        CLxPrintInfo record;
        HGLOBAL names = MakeDevNames(L"winspool", L"Test Printer", L"FILE:");
        HGLOBAL mode = MakeDevMode(L"Test Printer");
        // SetPrinter copies the blocks: the originals are freed right after it, and the name is
        // still read from the record's handle at the end of the case.
        if (c.printer)
            record.SetPrinter(names, mode);
        ::GlobalFree(names);
        ::GlobalFree(mode);
        record.printFlags = PD_PAGENUMS | PD_COLLATE;
        record.printFromPage = 2;
        record.printToPage = 6;
        record.printCopies = 3;
        record.isValid = c.valid;
        // Noted before the handover, because the record's own members are null after it.
        const HGLOBAL heldNames = record.printDevNames;
        const HGLOBAL heldMode = record.printDevMode;
        CPendingPrintSettings settings;
        EXPECT_EQ(record.TakePending(settings), c.taken);
        // The record is emptied in all three cases, also when it refuses. Settings that could not
        // be used do not wait for a later print command.
        EXPECT_FALSE(record.isValid);
        EXPECT_EQ(record.printDevNames, nullptr);
        EXPECT_EQ(record.printDevMode, nullptr);
        CPendingPrintSettings again;
        EXPECT_FALSE(record.TakePending(again));
        if (!c.taken) {
            EXPECT_EQ(settings.hDevNames, nullptr);
            continue;
        }
        EXPECT_EQ(settings.flags, static_cast<DWORD>(PD_PAGENUMS | PD_COLLATE));
        EXPECT_EQ(settings.fromPage, 2);
        EXPECT_EQ(settings.toPage, 6);
        EXPECT_EQ(settings.copies, 3);
        // The same handles come out that the record held, so they are moved and not copied. The
        // receiver owns them from here, and the test frees them.
        ASSERT_EQ(settings.hDevNames, heldNames);
        EXPECT_EQ(settings.hDevMode, heldMode);
        EXPECT_EQ(DeviceOf(settings.hDevNames), CString(L"Test Printer"));
        ::GlobalFree(settings.hDevNames);
        ::GlobalFree(settings.hDevMode);
    }
}

// The ribbon area answers the framework's print command with the shared record.
TEST(BackstagePrintRecords, RegisteredServicesHandOverTheSharedRecord)
{
    CLxPrintInfo& record = CLxPrintInfo::Shared();
    HGLOBAL names = MakeDevNames(L"winspool", L"Test Printer", L"FILE:");
    // A null device mode is accepted; the names alone are enough for the record to count as having
    // a printer.
    record.SetPrinter(names, nullptr);
    ::GlobalFree(names);
    record.printFlags = PD_SELECTION;
    record.printCopies = 1;
    record.isValid = TRUE;
    CPendingPrintSettings settings;
    ASSERT_TRUE(AfxPrintSettingsServices().TakePendingSettings(settings));
    EXPECT_EQ(settings.flags, static_cast<DWORD>(PD_SELECTION));
    EXPECT_EQ(DeviceOf(settings.hDevNames), CString(L"Test Printer"));
    EXPECT_FALSE(record.isValid);
    // Asks the services again: the first call has emptied the shared record, so there is nothing
    // left to hand over.
    EXPECT_FALSE(AfxPrintSettingsServices().TakePendingSettings(settings));
    ::GlobalFree(settings.hDevNames);
}

TEST(BackstagePrintRecords, DisplayTexts)
{
    struct Case {
        const wchar_t* server;
        const wchar_t* printer;
        DWORD attributes;
        DWORD status;
        const wchar_t* shown;
    };
    // The first row drops the server's prefix from the name and its backslashes from the server.
    // Two status bits, 0x8 and 0x10, give two texts joined by a semicolon. Offline comes from the
    // attributes with the status at 0, and a bit without a text of its own reads as unknown.
    const Case cases[] = {
        {L"\\\\SRV", L"\\\\SRV\\Laser", PRINTER_ATTRIBUTE_NETWORK, 0, L"Laser on SRV\nReady"},
        {L"", L"Local", 0, 0x8 | 0x10, L"Local\nPaper Jam; Paper Out"},
        {L"", L"Local", PRINTER_ATTRIBUTE_WORK_OFFLINE, 0, L"Local\nOffline"},
        {L"", L"Local", 0, 0x80000000, L"Local\nStatus Unknown"},
        {L"", L"Local", 0, 0x1, L"Local\nPaused"},
        {L"", L"Local", 0, 0x1000000, L"Local\nPower Save"},
    };
    for (const Case& c : cases) {
        CLxRibbonBackstagePagePrint::PrinterRecord record;
        record.serverName = c.server;
        record.printerName = c.printer;
        record.attributes = c.attributes;
        record.status = c.status;
        EXPECT_EQ(record.GetDisplayText(), CString(c.shown));
    }
    CLxRibbonBackstagePagePrint::PaperRecord paper;
    paper.paperName = L"A4";
    // Without a size the name stands alone, with no second line.
    EXPECT_EQ(paper.GetDisplayText(), CString(L"A4"));
    // Paper sizes are in tenths of a millimetre, so 100 units are a centimetre: 2100 is shown as
    // 21 without decimals and 2970 as 29.7.
    paper.paperWidth = 2100;
    paper.paperHeight = 2970;
    EXPECT_EQ(paper.GetDisplayText(), CString(L"A4\n21 cm x 29.7 cm"));
}

TEST(BackstagePrintRecords, SplitPathNameExtKeepsNameAndExtension)
{
    // The strings start filled, so that a call that leaves them untouched is noticed. The
    // extension keeps its dot.
    CString name = L"x";
    CString extension = L"y";
    SplitPathNameExt(L"C:\\Mail\\box.mbox", name, extension);
    EXPECT_EQ(name, CString(L"box"));
    EXPECT_EQ(extension, CString(L".mbox"));
    // A null path clears both results; they still hold box and .mbox from the call before.
    SplitPathNameExt(nullptr, name, extension);
    EXPECT_TRUE(name.IsEmpty() && extension.IsEmpty());
}

namespace {

// The base look, reporting desktop composition.
class ComposedPrintLook : public CLxVisualManager {
    // SetDefaultManager gets a runtime class and not an object, so the class must be one that can
    // be created dynamically.
    DECLARE_DYNCREATE(ComposedPrintLook)
public:
    BOOL IsDwmCompositionEnabled() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(ComposedPrintLook, CLxVisualManager)

} // namespace

// A print page made on its own passes its visual-manager style to the preview it creates; under desktop composition
// its zoom label leaves the background alone (glass mode), otherwise it paints it.
TEST_F(BackstagePrintTest, PreviewTakesThePagesStyleAndTheZoomLabelGoesOnGlassUnderComposition)
{
    MakeView(ViewKind::printerData, 3);
    struct Case {
        BOOL styled;
        BOOL composed;
    };
    const Case cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "styled " << c.styled << ", composed " << c.composed);
        // Must come before the page is created, because the zoom label's mode is checked as
        // creation left it.
        if (c.composed)
            CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(ComposedPrintLook));
        auto* page = new CLxRibbonBackstagePagePrint;
        // The style is set before Create, since the preview is made during creation and takes the
        // page's style then.
        page->EnableVisualManagerMode(c.styled);
        // The frame itself is the parent and no backstage view is involved, so the preview must
        // not be in backstage mode.
        ASSERT_TRUE(page->Create(CLxRibbonBackstagePagePrint::defaultTemplateId, frame));
        ASSERT_NE(nullptr, page->previewCtrl);
        EXPECT_EQ(c.styled, page->previewCtrl->visualManagerMode);
        EXPECT_FALSE(page->previewCtrl->backstageMode);
        EXPECT_EQ(c.composed, page->zoomLabel.onGlass);
        page->DestroyWindow();
        // DestroyWindow ends the window but not this object, so the test deletes what it made with
        // new.
        delete page;
        // Null takes the composed look away again; left in place, it would change how later tests
        // draw.
        if (c.composed)
            CLxVisualManager::SetDefaultManager(nullptr);
        PumpRibbon(20);
    }
}
