/*
 * Keeps a document's title, path, modified flag and view list, and carries it through being
 * created, read, saved and closed. Reading and writing pass a CArchive to the virtual Serialize,
 * and clear the modified flag only on success. Changes to the view list go through
 * OnChangedViewList, which refreshes frame titles or, when the last view has left and
 * m_bAutoDelete is set, closes and deletes the document. Code that destroys views while it still
 * needs the document must therefore turn m_bAutoDelete off first.
 */
#include "framework/Document.h"
#include "framework/CommonDialogs.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument()
    : m_pDocTemplate(nullptr)
    , m_bModified(FALSE)
    , m_bAutoDelete(TRUE)
    , m_bEmbedded(FALSE)
{
}

CDocument::~CDocument()
{
    // Views still attached lose their document rather than point at a deleted one.
    POSITION pos = GetFirstViewPosition();
    // The pointers are cleared directly, not through RemoveView, because that would call
    // OnChangedViewList and could start a second close and delete from inside the destructor.
    while (pos != nullptr)
        GetNextView(pos)->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName;
    // The title is the last part of the path: "C:\data\plan.txt" gives "plan.txt". The second
    // parameter is not used.
    const wchar_t* pszName = ::PathFindFileNameW(lpszPathName);
    SetTitle(pszName);
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

void CDocument::AddView(CView* pView)
{
    // Null and an already attached view are ignored, so the list holds each view once.
    if (pView == nullptr || m_viewList.Find(pView) != nullptr)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This must stay the last statement: the call may delete the document.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // The position has moved on before OnUpdate runs, so a view may detach itself there. A
        // null pSender updates every view.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    // A document whose last view went away closes itself.
    if (m_bAutoDelete && m_viewList.IsEmpty()) {
        OnCloseDocument();
        // The object may no longer exist after OnCloseDocument, so no member may be touched.
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The file is opened before the contents are dropped, so a path that cannot be opened leaves the
// current data as it was. Once reading has begun, a framework exception empties the document and
// gives FALSE; exceptions of other types pass through.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    DeleteContents();
    SetModifiedFlag(TRUE);
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // Closing flushes what the archive still buffers, so a write error can first appear here.
        // It has to happen inside the try and before the modified flag is cleared.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying a frame destroys its views, which remove themselves; keep the document alive meanwhile.
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Each pass gets rid of at least the head view, so the loop ends. After DestroyWindow pView
    // may point to a deleted view; it is only compared with the list head and used again if still
    // listed.
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            RemoveView(pView);
        }
        // A view that outlived its frame's destruction is detached by hand.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    // Called before the delete, since a call from the base destructor would no longer reach a
    // derived class's override.
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// TRUE means the caller may go on: nothing was modified, the save worked, or the user chose not to
// save. Cancel or a failed save gives FALSE.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString prompt;
    prompt.Format(L"Save changes to %s?", m_strTitle.IsEmpty() ? L"Untitled" : static_cast<const wchar_t*>(m_strTitle));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    CString path = m_strPathName;
    if (path.IsEmpty()) {
        // A new document asks where to go.
        CFileDialog dialog(FALSE, nullptr, m_strTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        path = dialog.GetPathName();
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // The path changes only after the write succeeded, so a failed save keeps the old one.
    SetPathName(path);
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

void CDocument::Serialize(CArchive&)
{
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; the template gets only commands they leave
    // unhandled.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
