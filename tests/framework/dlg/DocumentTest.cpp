/*
 * Exercises CDocument without a frame or a template: saving and loading through Serialize, failing
 * opens, view bookkeeping and self-deletion. CNumberDoc and CCountingView count the framework's
 * calls so that the tests can check them. Documents that a test owns turn m_bAutoDelete off first,
 * while the last test leaves it on to watch the document delete itself.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "tests/TestSupport.h"

namespace {

// A document holding one number, kept by Serialize.
class CNumberDoc : public CDocument {
public:
    LONG m_nValue = 0;
    int m_nDeleteContents = 0;

    void DeleteContents() override
    {
        ++m_nDeleteContents;
        m_nValue = 0;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
};

class CCountingView : public CView {
public:
    int m_nUpdates = 0;
    LPARAM m_lastHint = 0;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override
    {
        ++m_nUpdates;
        m_lastHint = lHint;
    }
};

TEST(DocumentTest, Document_SaveAndOpenRoundTripThroughSerialize)
{
    std::wstring path = lxtest::ScratchDir("document") + L"\\number.doc";
    CNumberDoc saved;
    // The document is on the stack, so the framework must not delete it.
    saved.m_bAutoDelete = FALSE;
    saved.m_nValue = 4711;
    saved.SetModifiedFlag();
    ASSERT_TRUE(saved.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(saved.IsModified());

    CNumberDoc opened;
    opened.m_bAutoDelete = FALSE;
    ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
    EXPECT_EQ(4711, opened.m_nValue);
    EXPECT_EQ(1, opened.m_nDeleteContents);
    EXPECT_FALSE(opened.IsModified());

    opened.SetPathName(path.c_str());
    EXPECT_EQ(CString(L"number.doc"), opened.GetTitle());
    EXPECT_EQ(CString(path.c_str()), opened.GetPathName());
}

TEST(DocumentTest, Document_OpenFailsOnMissingOrShortFile)
{
    std::wstring dir = lxtest::ScratchDir("document-bad");
    CNumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.OnOpenDocument((dir + L"\\missing.doc").c_str()));

    std::wstring shortPath = dir + L"\\short.doc";
    HANDLE hFile = ::CreateFileW(shortPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD written = 0;
    ::WriteFile(hFile, "\x01", 1, &written, nullptr);
    ::CloseHandle(hFile);
    doc.m_nValue = 9;
    // Serialize needs the four bytes of a LONG and the file holds one, so the read throws and the
    // open returns FALSE. The old value 9 is gone by then, because DeleteContents has set it to 0.
    EXPECT_FALSE(doc.OnOpenDocument(shortPath.c_str()));
    EXPECT_EQ(0, doc.m_nValue);
}

TEST(DocumentTest, Document_UpdateAllViewsSkipsTheSender)
{
    auto* pDoc = new CNumberDoc;
    pDoc->m_bAutoDelete = FALSE;
    CCountingView first;
    CCountingView second;
    pDoc->AddView(&first);
    pDoc->AddView(&second);
    pDoc->AddView(&second); // once only
    EXPECT_EQ(pDoc, first.GetDocument());

    pDoc->UpdateAllViews(&first, 42);
    EXPECT_EQ(0, first.m_nUpdates);
    EXPECT_EQ(1, second.m_nUpdates);
    EXPECT_EQ(42, second.m_lastHint);
    // With no sender to skip, both views are updated, which takes first from 0 to 1 and second
    // from 1 to 2.
    pDoc->UpdateAllViews(nullptr);
    EXPECT_EQ(1, first.m_nUpdates);
    EXPECT_EQ(2, second.m_nUpdates);

    int nViews = 0;
    // GetNextView advances pos itself and sets it to null after the last view.
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr; pDoc->GetNextView(pos))
        ++nViews;
    EXPECT_EQ(2, nViews);

    pDoc->RemoveView(&first);
    EXPECT_EQ(nullptr, first.GetDocument());
    delete pDoc; // the remaining view forgets it
    EXPECT_EQ(nullptr, second.GetDocument());
}

TEST(DocumentTest, Document_LastViewRemovedClosesAnAutoDeleteDocument)
{
    struct CClosingDoc : CDocument {
        bool* pDeleted = nullptr;
        ~CClosingDoc() override { *pDeleted = true; }
    };
    bool bDeleted = false;
    auto* pDoc = new CClosingDoc;
    pDoc->pDeleted = &bDeleted;
    CCountingView view;
    pDoc->AddView(&view);
    // m_bAutoDelete is still at its default of TRUE, so losing the last view deletes the document
    // and pDoc must not be used afterwards.
    pDoc->RemoveView(&view);
    EXPECT_TRUE(bDeleted);
}

} // namespace
