// CDocument: the data of the document/view architecture and the list of its views.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CView;
class CDocTemplate;
class CFrameWnd;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file's name).
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // The document does not own its views; a view adds itself when created and removes itself when destroyed.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    // Calls OnUpdate of every view except pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    virtual void OnChangedViewList();

    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; FALSE (contents deleted) when the file cannot be read.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the frames of the views, deletes the contents and, with m_bAutoDelete, the document.
    virtual void OnCloseDocument();
    // Asks to save a modified document; FALSE cancels the close.
    virtual BOOL SaveModified();
    // Saves to the document's path, asking for one when it has none; FALSE when not saved.
    virtual BOOL DoFileSave();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    virtual void UpdateFrameCounts();

    void Serialize(CArchive& ar) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    CPtrList m_viewList;
    BOOL m_bModified;
    BOOL m_bAutoDelete;
    BOOL m_bEmbedded;

protected:
    DECLARE_MESSAGE_MAP()
};
