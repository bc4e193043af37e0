// CTovraneApp: the program's application object (one instance, in the program's own source), its document
// and view classes, and the start-up helpers the main frame and the dialogs ask.
#pragma once
#include "app/OutlookDllLoader.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "uilib/foundation/LxWinApp.h"
#include "uilib/foundation/Workspace.h"

class CTovraneApp : public CLxWinApp, public CLxWorkspace {
    DECLARE_DYNAMIC(CTovraneApp)
public:
    CTovraneApp();
    ~CTovraneApp() override;

    BOOL InitInstance() override;
    CString GetAppTitle() const { return m_strAppTitle; }
    COutlookDllLoader& GetOutlookLoader() { return m_outlookLoader; }

protected:
    COutlookDllLoader m_outlookLoader;
    CString m_strAppTitle;
};

class CTovraneDoc : public CDocument {
    DECLARE_DYNCREATE(CTovraneDoc)
public:
    CTovraneDoc() = default;
};

// Named in the document template only: the main frame builds its own panes.
class CTovraneView : public CView {
    DECLARE_DYNCREATE(CTovraneView)
public:
    CTovraneView() = default;
    void OnDraw(CDC*) override {}
};

// The product's display name.
extern const wchar_t kTovraneAppTitle[];
// The running CTovraneApp, or null (test programs have their own application object).
CTovraneApp* TovraneApp();
// The application title: the CTovraneApp's, or the product name when there is none.
CString TovraneAppTitle();
// Registers every user-interface library area the program links.
void RegisterProgramLayers();
