// The application object's document members: templates, new and open.
#include "framework/App.h"
#include "framework/CommonDialogs.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"

namespace {

// "Name (*.ext)|*.ext|" for each template with a filter, then "All Files (*.*)|*.*||".
CString BuildOpenFilter(const CPtrList& templates, CString& defaultExt)
{
    CString filter;
    POSITION pos = templates.GetHeadPosition();
    while (pos != nullptr) {
        auto* pTemplate = static_cast<CDocTemplate*>(templates.GetNext(pos));
        CString name;
        CString ext;
        if (pTemplate->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty()
            && pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
            filter += name + L"|*" + ext + L"|";
            if (defaultExt.IsEmpty())
                defaultExt = ext.Mid(ext.Find(L'.') + 1);
        }
    }
    filter += L"All Files (*.*)|*.*||";
    return filter;
}

} // namespace

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr)
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    // Every template of this application opens any file; the first one is asked.
    if (m_templateList.IsEmpty())
        return nullptr;
    auto* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
    return pTemplate->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr) {
        if (!static_cast<CDocTemplate*>(m_templateList.GetNext(pos))->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CDocTemplate*>(m_templateList.GetNext(pos))->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString defaultExt;
    CString filter = BuildOpenFilter(m_templateList, defaultExt);
    CFileDialog dialog(TRUE, defaultExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(defaultExt), nullptr,
        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    if (dialog.DoModal() != IDOK)
        return;
    OpenDocumentFile(dialog.GetPathName());
}
