/*
 * Exercises the print command of CView without a printer. One view overrides the preparation and
 * supplies a metafile DC, so that the page loop can run and its page numbers be compared with a
 * table. The other view lets DoPreparePrinting do the work, with settings coming from a fake
 * service or, if none are pending, from the print dialog. A thread hook refuses and counts dialog
 * windows, which keeps the tests from blocking. The fake service and the hook are installed by
 * scope objects, so they must be in place before the command runs and are undone when each case
 * ends.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "framework/PrintSettings.h"
#include "tests/TestPrintView.h"
#include <vector>

namespace {

// A view that prints into an enhanced-metafile DC instead of a printer and records the pages it prints. Wine has
// no printer and StartDoc refuses a metafile DC, so the page loop is driven as the print command drives it.
class CPageCountView : public CView {
public:
    UINT m_nFromPage = 1;
    // An open end: with three pages counted, 1 to 0xFFFF prints 1, 2 and 3.
    UINT m_nToPage = 0xFFFF;
    UINT m_nMaxPageAtBegin = 0; // 0: the view never sets a page count
    UINT m_nStopAtPage = 0;     // 0: OnPrepareDC never stops the print
    int m_nEndCalls = 0;
    std::vector<UINT> m_pages;

    void OnDraw(CDC*) override {}
    void PrintCommand() { OnFilePrint(); }
    // What the print command does once the document has started.
    void PrintStartedDocument()
    {
        CPrintInfo info;
        // ASSERT_TRUE leaves only this helper, which therefore returns void; the calling test goes
        // on and fails on its own expectations.
        ASSERT_TRUE(OnPreparePrinting(&info));
        CDC dc;
        dc.Attach(info.m_pd.hDC);
        // The handle now belongs to dc alone, so it is cleared here to leave one holder that ends
        // it.
        info.m_pd.hDC = nullptr;
        OnBeginPrinting(&dc, &info);
        PrintPages(&dc, &info);
        // Must come while the DC is still attached. After it the metafile is closed, which ends
        // the DC, and deleted, since only the recorded page numbers matter.
        OnEndPrinting(&dc, &info);
        ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc.Detach()));
    }

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // What the print dialog leaves behind: a DC and the chosen range.
        pInfo->m_pd.hDC = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        pInfo->m_pd.nFromPage = static_cast<WORD>(m_nFromPage);
        pInfo->m_pd.nToPage = static_cast<WORD>(m_nToPage);
        return pInfo->m_pd.hDC != nullptr;
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        // Leaving the count unset is a case of its own: the print then ends after the first page.
        if (m_nMaxPageAtBegin != 0)
            pInfo->SetMaxPage(m_nMaxPageAtBegin);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The base goes first so that whatever it decides about m_bContinuePrinting cannot
        // overwrite the stop below.
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo != nullptr && m_nStopAtPage != 0 && pInfo->m_nCurPage >= m_nStopAtPage)
            pInfo->m_bContinuePrinting = FALSE;
    }
    // Does not call the base, so a page leaves its number and no drawing.
    void OnPrint(CDC*, CPrintInfo* pInfo) override { m_pages.push_back(pInfo->m_nCurPage); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEndCalls; }
};

struct PrintCase {
    const char* name;
    UINT nFromPage;
    UINT nToPage;
    UINT nMaxPageAtBegin;
    UINT nStopAtPage;
    std::vector<UINT> expected;
};

} // namespace

TEST(ViewPrintTest, FilePrint_PrintsThePagesTheViewCountsInBeginPrinting)
{
    // A range of 2 to 9 with three pages is cut to 2 and 3. In the last row OnPrepareDC clears the
    // flag for page 2 before OnPrint is reached, so only page 1 is recorded.
    const PrintCase cases[] = {
        {"all pages, three counted", 1, 0xFFFF, 3, 0, {1, 2, 3}},
        {"from page two, three counted", 2, 0xFFFF, 3, 0, {2, 3}},
        {"pages one to two of three", 1, 2, 3, 0, {1, 2}},
        {"range past the count", 2, 9, 3, 0, {2, 3}},
        {"no page count: first page only", 1, 0xFFFF, 0, 0, {1}},
        {"prepare stops at page two", 1, 0xFFFF, 3, 2, {1}},
    };
    for (const PrintCase& c : cases) {
        // A new view for each row, because m_pages and m_nEndCalls accumulate.
        CPageCountView view;
        view.m_nFromPage = c.nFromPage;
        view.m_nToPage = c.nToPage;
        view.m_nMaxPageAtBegin = c.nMaxPageAtBegin;
        view.m_nStopAtPage = c.nStopAtPage;
        view.PrintStartedDocument();
        EXPECT_EQ(view.m_pages, c.expected) << c.name;
        EXPECT_EQ(view.m_nEndCalls, 1) << c.name;
    }
}

// Goes through OnFilePrint itself: preparation succeeds, StartDoc then refuses the metafile DC,
// and OnEndPrinting must still run once to balance OnBeginPrinting.
TEST(ViewPrintTest, FilePrint_DocumentThatCannotStartPrintsNothingButEnds)
{
    CPageCountView view;
    view.m_nMaxPageAtBegin = 3;
    view.PrintCommand();
    EXPECT_TRUE(view.m_pages.empty());
    EXPECT_EQ(view.m_nEndCalls, 1);
}

namespace {

// A view that prepares printing the framework's way and records what the print command hands to it; it prints no
// page (the stand-in printer is the display).
class CPreparingView : public CView {
public:
    int m_nBeginCalls = 0;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
    WORD m_nCopies = 0;
    DWORD m_nFlags = 0;
    HGLOBAL m_hDevNames = nullptr;
    // No technology has the value -1, so it shows that OnBeginPrinting has not run.
    int m_nTechnology = -1;

    void OnDraw(CDC*) override {}
    void PrintCommand() { OnFilePrint(); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Set before the preparation, so that a print without a page range ends at page 9.
        pInfo->SetMaxPage(9);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        ++m_nBeginCalls;
        // By now the settings have been merged into pInfo. The view only notes them; the device
        // names handle is kept for comparison and is neither locked nor freed.
        m_nFromPage = pInfo->GetFromPage();
        m_nToPage = pInfo->GetToPage();
        m_nCopies = pInfo->m_pd.nCopies;
        m_nFlags = pInfo->m_pd.Flags;
        m_hDevNames = pInfo->m_pd.hDevNames;
        m_nTechnology = pDC->GetDeviceCaps(TECHNOLOGY);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        // Ends the loop before its first page.
        if (pInfo != nullptr)
            pInfo->m_bContinuePrinting = FALSE;
    }
};

// Settings that a test leaves pending; handed over once.
class CFakePrintSettings : public CPrintSettingsServices {
public:
    BOOL m_bPending = FALSE;
    CPendingPrintSettings m_settings;
    int m_nTakes = 0;

    BOOL TakePendingSettings(CPendingPrintSettings& settings) override
    {
        // Counts refused requests too, so a test can tell "asked and got nothing" from "not
        // asked".
        ++m_nTakes;
        if (!m_bPending)
            return FALSE;
        settings = m_settings;
        m_bPending = FALSE;
        return TRUE;
    }
};

// Installs a service for the length of a scope and then puts the previous one back. It does not
// own the service, which has to outlive it; the tests declare the fake first for that reason.
class CPrintSettingsScope {
public:
    explicit CPrintSettingsScope(CPrintSettingsServices* services) : m_pPrevious(AfxSetPrintSettingsServices(services))
    {
    }
    ~CPrintSettingsScope() { AfxSetPrintSettingsServices(m_pPrevious); }
    CPrintSettingsScope(const CPrintSettingsScope&) = delete;
    CPrintSettingsScope& operator=(const CPrintSettingsScope&) = delete;

private:
    CPrintSettingsServices* m_pPrevious;
};

// Dialogs the thread starts to create (the print dialog and its message boxes), refused so that none blocks.
int g_nDialogs = 0;

LRESULT CALLBACK RefuseDialogs(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A nonzero return here makes the window creation fail, so the dialog's caller sees an error
    // instead of waiting for a user.
    if (nCode == HCBT_CREATEWND) {
        wchar_t className[16] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16);
        // The window class of standard dialogs, message boxes included.
        if (wcscmp(className, L"#32770") == 0) {
            ++g_nDialogs;
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class CDialogRefusal {
public:
    // Limited to the current thread, so windows of other threads are not touched.
    CDialogRefusal() : m_hHook(::SetWindowsHookExW(WH_CBT, RefuseDialogs, nullptr, ::GetCurrentThreadId()))
    {
        g_nDialogs = 0;
    }
    ~CDialogRefusal() { ::UnhookWindowsHookEx(m_hHook); }
    CDialogRefusal(const CDialogRefusal&) = delete;
    CDialogRefusal& operator=(const CDialogRefusal&) = delete;

private:
    HHOOK m_hHook;
};

} // namespace

TEST(ViewPrintTest, FilePrint_PendingSettingsReplaceThePrintDialog)
{
    struct Case {
        const char* name;
        DWORD flags;
        WORD fromPage;
        WORD toPage;
        WORD copies;
        UINT expectedFrom;
        UINT expectedTo;
        WORD expectedCopies;
    };
    // Without PD_PAGENUMS the 0 to 0 range is ignored and the view's 1 to 9 applies. A copy count
    // of 0 becomes 1.
    const Case cases[] = {
        {"all pages, one copy", 0, 0, 0, 1, 1, 9, 1},
        {"pages two to four, three copies", PD_PAGENUMS, 2, 4, 3, 2, 4, 3},
        {"one page, collated", PD_PAGENUMS | PD_COLLATE, 5, 5, 2, 5, 5, 2},
        {"selection, no copies given", PD_SELECTION, 0, 0, 0, 1, 9, 1},
    };
    for (const Case& c : cases) {
        CFakePrintSettings fake;
        fake.m_bPending = TRUE;
        fake.m_settings.flags = c.flags;
        fake.m_settings.fromPage = c.fromPage;
        fake.m_settings.toPage = c.toPage;
        fake.m_settings.copies = c.copies;
        fake.m_settings.hDevNames = MakeDevNames(L"DISPLAY", L"DISPLAY", L"");
        const HGLOBAL hDevNames = fake.m_settings.hDevNames;
        CPrintSettingsScope scope(&fake);
        CDialogRefusal refusal;
        CPreparingView view;
        view.PrintCommand();
        EXPECT_EQ(g_nDialogs, 0) << c.name;
        EXPECT_FALSE(fake.m_bPending) << c.name;
        // Stops here on failure, since the fields below are filled only by OnBeginPrinting.
        ASSERT_EQ(view.m_nBeginCalls, 1) << c.name;
        EXPECT_EQ(view.m_nFromPage, c.expectedFrom) << c.name;
        EXPECT_EQ(view.m_nToPage, c.expectedTo) << c.name;
        EXPECT_EQ(view.m_nCopies, c.expectedCopies) << c.name;
        EXPECT_EQ(view.m_nFlags & (PD_SELECTION | PD_PAGENUMS | PD_COLLATE), c.flags) << c.name;
        EXPECT_EQ(view.m_hDevNames, hDevNames) << c.name;
        // The DC was made from the pending device names, which name the display.
        EXPECT_EQ(view.m_nTechnology, DT_RASDISPLAY) << c.name;
    }
}

TEST(ViewPrintTest, FilePrint_WithoutPendingSettingsAsksWithThePrintDialog)
{
    CFakePrintSettings fake;
    CPrintSettingsScope scope(&fake);
    CDialogRefusal refusal;
    CPreparingView view;
    view.PrintCommand();
    EXPECT_EQ(fake.m_nTakes, 1);
    // At least one, because a message box after the refused print dialog would be counted as well.
    EXPECT_GE(g_nDialogs, 1);
    EXPECT_EQ(view.m_nBeginCalls, 0);
}

// A preview must leave pending settings for the real print. They were not taken, so the test still
// owns the device names and frees them at the end.
TEST(ViewPrintTest, FilePrint_PendingSettingsWaitWhileAPreviewPrepares)
{
    CFakePrintSettings fake;
    fake.m_bPending = TRUE;
    fake.m_settings.hDevNames = MakeDevNames(L"DISPLAY", L"DISPLAY", L"");
    CPrintSettingsScope scope(&fake);
    CDialogRefusal refusal;
    CPreparingView view;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    view.OnPreparePrinting(&info);
    EXPECT_EQ(fake.m_nTakes, 0);
    EXPECT_TRUE(fake.m_bPending);
    EXPECT_EQ(g_nDialogs, 0);
    ::GlobalFree(fake.m_settings.hDevNames);
}
