#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include <vector>

namespace {

// A view that prints into an enhanced-metafile DC instead of a printer and records the pages it prints. Wine has
// no printer and StartDoc refuses a metafile DC, so the page loop is driven as the print command drives it.
class CPageCountView : public CView {
public:
    UINT m_nFromPage = 1;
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
        ASSERT_TRUE(OnPreparePrinting(&info));
        CDC dc;
        dc.Attach(info.m_pd.hDC);
        info.m_pd.hDC = nullptr;
        OnBeginPrinting(&dc, &info);
        PrintPages(&dc, &info);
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
        if (m_nMaxPageAtBegin != 0)
            pInfo->SetMaxPage(m_nMaxPageAtBegin);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo != nullptr && m_nStopAtPage != 0 && pInfo->m_nCurPage >= m_nStopAtPage)
            pInfo->m_bContinuePrinting = FALSE;
    }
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
    const PrintCase cases[] = {
        {"all pages, three counted", 1, 0xFFFF, 3, 0, {1, 2, 3}},
        {"from page two, three counted", 2, 0xFFFF, 3, 0, {2, 3}},
        {"pages one to two of three", 1, 2, 3, 0, {1, 2}},
        {"range past the count", 2, 9, 3, 0, {2, 3}},
        {"no page count: first page only", 1, 0xFFFF, 0, 0, {1}},
        {"prepare stops at page two", 1, 0xFFFF, 3, 2, {1}},
    };
    for (const PrintCase& c : cases) {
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

TEST(ViewPrintTest, FilePrint_DocumentThatCannotStartPrintsNothingButEnds)
{
    CPageCountView view;
    view.m_nMaxPageAtBegin = 3;
    view.PrintCommand();
    EXPECT_TRUE(view.m_pages.empty());
    EXPECT_EQ(view.m_nEndCalls, 1);
}
