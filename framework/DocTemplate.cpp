/*
 * Builds and tracks the document, frame and view sets that belong to one resource id, either for a
 * single reused document or for many at once. OpenDocumentFile drives the work: it creates a
 * document, creates a frame around it, fills the document as new or from a path, and then runs the
 * frame's initial update. Creating a document registers it through the virtual AddDocument, and
 * the document's destructor calls RemoveDocument, so the template's record follows the document's
 * life. The base class walks documents through GetFirstDocPosition and GetNextDoc without knowing
 * how they are stored. Titles come from the document string, which LoadTemplate must have read
 * first.
 */
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource)
    , m_pDocClass(pDocClass)
    , m_pFrameClass(pFrameClass)
    , m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

// Loads the string once. Later calls return without work unless the string is still empty, in
// which case the load is tried again.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// Walks the separators to field number index and copies it up to the next newline. With
// "Main\nDoc\nNew" and index 1, the loop finds the newline at 4, nStart becomes 5, nEnd is 8, and
// Mid(5, 3) gives "Doc".
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < index; ++i) {
        // Too few separators means the field does not exist: FALSE, with rString already emptied.
        // A field that exists but is empty gives TRUE and an empty string, so callers that need
        // text must test both.
        int nNext = m_strDocStrings.Find(L'\n', nStart);
        if (nNext < 0)
            return FALSE;
        nStart = nNext + 1;
    }
    int nEnd = m_strDocStrings.Find(L'\n', nStart);
    // The last field has no newline after it, so it runs to the end of the string.
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

// The base sets only the back pointer; the derived classes call this and also record the document
// in their own storage.
void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    // The class is chosen at run time, so the cast decides whether the object really is a
    // document. Only a successful cast is registered, through the override of the derived
    // template.
    CDocument* pDocument = DYNAMIC_DOWNCAST(CDocument, m_pDocClass->CreateObject());
    if (pDocument != nullptr)
        AddDocument(pDocument);
    return pDocument;
}

// Creates the frame object from its runtime class and lets LoadFrame build the window. The context
// carries the document and the view class to that creation; it is a local, so its address holds
// only until this method returns.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pObject);
    // pObject may be null or an object of another class. Deleting null does nothing, so one branch
    // covers both cases.
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A frame whose creation failed deleted itself in PostNcDestroy.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose SaveModified refuses. Documents visited before it may have
// been saved already, and that is not undone.
BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

// GetNextDoc moves pos on before OnCloseDocument runs. The order matters, because closing may
// delete the document and so remove its entry from the template.
void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
        GetNextDoc(pos)->OnCloseDocument();
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
    , m_pOnlyDoc(nullptr)
{
}

// Clearing the back pointer keeps the document's destructor from calling RemoveDocument on a
// template that is gone.
CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document outliving its template forgets it.
    if (m_pOnlyDoc != nullptr)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

// Another document than the recorded one leaves m_pOnlyDoc alone but still loses its back pointer.
void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
    CDocTemplate::RemoveDocument(pDoc);
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // With at most one document, the position is just a non-null marker and must never be
    // dereferenced. GetNextDoc tests it for null and then clears it, so a walk ends after one
    // step.
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos != nullptr ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    // "Untitled" covers both a missing name field and an empty one.
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = L"Untitled";
    pDocument->SetTitle(title);
}

// Reuses the recorded document if there is one, otherwise creates document and frame together.
// bCreated remembers which, since a failure below may only tear down a frame made by this call; a
// reused document and its frame stay.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (pDocument != nullptr) {
        // The one document is reused in its frame after the user agreed to drop its changes.
        if (!pDocument->SaveModified())
            return nullptr;
        CWnd* pMain = AfxGetMainWnd();
        // The frame is found as the application's main window. If that is not a CFrameWnd, pFrame
        // is null and the initial update below is skipped.
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pMain);
    } else {
        pDocument = CreateNewDocument();
        if (pDocument == nullptr)
            return nullptr;
        bCreated = TRUE;
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE; // the frame's failure must not delete it under us
        pFrame = CreateNewFrame(pDocument, nullptr);
        // Restored before any later step, so that from here on losing the last view closes and
        // deletes the document again.
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            // The document is still owned here. Its destructor calls RemoveDocument, which resets
            // m_pOnlyDoc, so the next call starts by creating afresh.
            delete pDocument;
            return nullptr;
        }
    }

    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
        // Set only after a successful read, so a failed open does not give the document the new
        // path.
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    // The first frame becomes the main window, which is where a later call looks for it when
    // reusing the document. An existing main window is not replaced.
    if (bCreated && pThread != nullptr && pThread->m_pMainWnd == nullptr)
        pThread->m_pMainWnd = pFrame;
    if (pFrame != nullptr)
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(nullptr), m_hAccelTable(nullptr),
      m_nUntitledCount(0)
{
}

// The IsMenu test skips a handle whose menu has already been destroyed elsewhere.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents outliving their template forget it.
    POSITION pos = m_docList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr && ::IsMenu(m_hMenuShared))
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    // Menu and accelerators are each loaded only while their handle is null, so repeated calls,
    // one for each opened document, do not load a second copy.
    CDocTemplate::LoadTemplate();
    LPCWSTR resource = MAKEINTRESOURCEW(m_nIDResource);
    if (m_hMenuShared == nullptr)
        m_hMenuShared = ::LoadMenuW(AfxFindResourceHandle(resource, RT_MENU), resource);
    // Tables loaded from resources belong to the module.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsW(AfxFindResourceHandle(resource, RT_ACCELERATOR), resource);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // The search keeps a document from being listed twice, which would make the walks visit it
    // twice and leave a stale entry after RemoveDocument, which takes out one.
    if (m_docList.Find(pDoc) == nullptr)
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
    CDocTemplate::RemoveDocument(pDoc);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = L"Untitled";
    CString numbered;
    // The counter belongs to the template and is raised for each default title, even if the new
    // document then fails, so numbers may be skipped but are not handed out again.
    numbered.Format(L"%s%u", static_cast<const wchar_t*>(title), ++m_nUntitledCount);
    pDocument->SetTitle(numbered);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // Must come before SetDefaultTitle, which reads the name out of the document string.
    LoadTemplate();
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr)
        return nullptr;
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE; // the frame's failure must not delete it under us
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        delete pDocument;
        return nullptr;
    }
    BOOL bOpened = FALSE;
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        bOpened = pDocument->OnNewDocument();
    } else {
        bOpened = pDocument->OnOpenDocument(lpszPathName);
        if (bOpened)
            pDocument->SetPathName(lpszPathName);
    }
    if (!bOpened) {
        // Destroying the frame leaves the document without views; it is deleted here.
        pDocument->m_bAutoDelete = FALSE;
        pFrame->DestroyWindow();
        delete pDocument;
        return nullptr;
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
