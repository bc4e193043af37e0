// The in-place test server: a document shown in a library in-place frame, with a toolbar that docks on the
// container's frame; the class factory and the registration of the module.
#include "framework/Pch.h"
#include "framework/OleServerDoc.h"
#include "framework/View.h"
#include "standins/oleserver/OleServerStandin.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <string>

// Serves one embeddable document class to COM containers from a DLL. DllGetClassObject hands out a
// static factory, and its CreateInstance makes a document that names the frame and view classes
// for in-place activation and owns the menu. The frame puts its toolbar on the container's frame
// and records menu commands in a global that an exported function reads back. The count of live
// documents and the lock count together decide whether the module may unload. DllMain stores the
// module handle that registration and the view's window class depend on.
void LxRegisterLinkedLayers();

namespace {

// Set on process attach; DllRegisterServer needs it to get the path of this DLL, since a null
// handle would give the path of the host program.
HINSTANCE g_oleStandinModule = nullptr;
LONG g_oleStandinLocks = 0;
UINT g_oleStandinLastCommand = 0;
const UINT kStandinButtons[OLESTANDIN_TOOLBAR_BUTTONS] = {0x8101, 0x8102, 0x8103};

CLSID StandinClsid()
{
    CLSID clsid = CLSID_NULL;
    ::CLSIDFromString(OLESTANDIN_CLSID_TEXT, &clsid);
    return clsid;
}

} // namespace

// The document's view: the item's area in one colour.
class CStandinServerView : public CView {
    DECLARE_DYNCREATE(CStandinServerView)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        WNDCLASSW wc = {};
        // An earlier view in the process may have registered the class already, and a second
        // registration would fail, so it is looked up first. The zeroed structure leaves the
        // background brush null, so the class itself paints nothing and the colour comes from
        // OnDraw.
        if (!::GetClassInfoW(AfxGetInstanceHandle(), OLESTANDIN_VIEW_CLASS, &wc)) {
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = AfxGetInstanceHandle();
            wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            wc.lpszClassName = OLESTANDIN_VIEW_CLASS;
            if (!::RegisterClassW(&wc))
                return FALSE;
        }
        cs.lpszClass = OLESTANDIN_VIEW_CLASS;
        // With a border the client rectangle that OnDraw fills would be smaller than the item's
        // area.
        cs.style &= ~WS_BORDER;
        return CView::PreCreateWindow(cs);
    }
    void OnDraw(CDC* pDC) override
    {
        CRect client;
        GetClientRect(client);
        pDC->FillSolidRect(client, OLESTANDIN_VIEW_COLOR);
    }
};

IMPLEMENT_DYNCREATE(CStandinServerView, CView)

// The in-place frame: its toolbar goes on the container's frame, docked at the top.
class CStandinInPlaceFrame : public CLxOleIPFrameWnd {
    DECLARE_DYNCREATE(CStandinInPlaceFrame)
public:
    // Returns FALSE as soon as one step fails. The toolbar is created as a child of the
    // container's frame, so that frame must exist and be of the expected class before anything
    // else is done.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override
    {
        if (!CLxOleIPFrameWnd::OnCreateControlBars(pWndFrame, pWndDoc))
            return FALSE;
        // Gives null when the main frame is of another class; docking below needs a
        // CLxOleCntrFrameWnd.
        auto* container = DYNAMIC_DOWNCAST(CLxOleCntrFrameWnd, m_pMainFrame);
        if (container == nullptr)
            return FALSE;
        if (!m_toolBar.CreateBar(container, WS_CHILD | WS_VISIBLE | 0x2000, OLESTANDIN_TOOLBAR_ID))
            return FALSE;
        // The bar's parent is the container's frame, but its owner is this frame, so that its
        // commands come here and not to the container.
        m_toolBar.SetOwner(this);
        for (UINT id : kStandinButtons)
            m_toolBar.InsertButton(new CLxToolbarButton(id, -1, L"Item"));
        m_toolBar.EnableTextLabels(TRUE);
        container->DockControlBar(&m_toolBar);
        return TRUE;
    }

    CLxToolBar m_toolBar;

protected:
    // Runs for ids 0x8201 to 0x8203 only. The toolbar's ids, 0x8101 to 0x8103, lie outside the
    // mapped range and leave the recorded command as it was.
    afx_msg void OnStandinCommand(UINT id) { g_oleStandinLastCommand = id; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CStandinInPlaceFrame, CLxOleIPFrameWnd)

BEGIN_MESSAGE_MAP(CStandinInPlaceFrame, CLxOleIPFrameWnd)
    ON_COMMAND_RANGE(OLESTANDIN_CMD_EDIT, OLESTANDIN_CMD_HELP, OnStandinCommand)
END_MESSAGE_MAP()

namespace {

// The server's in-place menu: one popup in each of its three groups.
HMENU CreateStandinMenu()
{
    const OleStandinPopup popups[] = {{L"&Edit", L"&Copy item", OLESTANDIN_CMD_EDIT},
                                      {L"&Object", L"&Rotate", OLESTANDIN_CMD_OBJECT},
                                      {L"&Help", L"&About stand-in", OLESTANDIN_CMD_HELP}};
    return OleStandinCreateMenu(popups, 3);
}

} // namespace

class CStandinServerDoc : public COleServerDoc {
public:
    CStandinServerDoc()
    {
        SetServerInfo(StandinClsid(), RUNTIME_CLASS(CStandinInPlaceFrame), RUNTIME_CLASS(CStandinServerView));
        m_strTitle = L"Standin";
        m_menu = CreateStandinMenu();
        SetInPlaceMenu(m_menu, 1, 1);
    }
    ~CStandinServerDoc() override
    {
        // The in-place session ends before the menu goes.
        DeactivateInPlace();
        ::DestroyMenu(m_menu);
    }

private:
    // Owned by the document: made in the constructor and destroyed in the destructor. DestroyMenu
    // also frees the popups attached to it.
    HMENU m_menu = nullptr;
};

namespace {

class CStandinFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory)
            return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The factory is a static object that lives as long as the module, so references are not
    // counted and the returned values are fixed. A client that wants the module kept loaded
    // without a document calls LockServer.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        // No C++ exception may cross the COM boundary, so whatever is thrown while the document is
        // built or queried becomes E_OUTOFMEMORY.
        try {
            auto* doc = new CStandinServerDoc;
            // This reference holds the document during the query and is given back whether or not
            // the query succeeds, so afterwards the caller's own reference is the one that counts.
            doc->AddRefObject();
            const HRESULT hr = doc->QueryObject(riid, ppv);
            doc->ReleaseObject();
            return hr;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    // Calls must come in pairs: each TRUE adds one to the count that DllCanUnloadNow reads, and
    // each FALSE takes one away.
    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            ::InterlockedIncrement(&g_oleStandinLocks);
        else
            ::InterlockedDecrement(&g_oleStandinLocks);
        return S_OK;
    }
};

CStandinFactory g_oleStandinFactory;

// Creates the key under HKEY_CLASSES_ROOT, or opens it if it exists, and writes one string value;
// a null name writes the key's default value.
bool SetStandinKey(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size of a REG_SZ value is in bytes and includes the terminating null: "Apartment" has 9
    // characters, so (9 + 1) * 2 = 20 bytes.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const bool ok =
        ::RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
    ::RegCloseKey(handle);
    return ok;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_oleStandinModule = instance;
        ::DisableThreadLibraryCalls(instance);
        // The framework of this module registers its classes and finds its resources here.
        AfxSetInstanceHandle(instance);
        AfxSetResourceHandle(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (clsid != StandinClsid())
        return CLASS_E_CLASSNOTAVAILABLE;
    // The initializer of a static local runs once, on the first request for this class. That keeps
    // the registration out of DllMain, where the loader lock restricts what may be called.
    static const bool layers = [] {
        LxRegisterLinkedLayers();
        return true;
    }();
    UNUSED(layers);
    return g_oleStandinFactory.QueryInterface(riid, ppv);
}

STDAPI DllCanUnloadNow()
{
    // The conditional operator binds last, so S_OK needs both counts to be zero.
    return COleServerDoc::GetObjectCount() == 0 && g_oleStandinLocks == 0 ? S_OK : S_FALSE;
}

extern "C" LONG WINAPI OleStandinObjectCount()
{
    return COleServerDoc::GetObjectCount();
}

extern "C" UINT WINAPI OleStandinLastCommand()
{
    return g_oleStandinLastCommand;
}

STDAPI DllRegisterServer()
{
    wchar_t path[MAX_PATH];
    if (!::GetModuleFileNameW(g_oleStandinModule, path, MAX_PATH))
        return E_FAIL;
    const std::wstring key = std::wstring(L"CLSID\\") + OLESTANDIN_CLSID_TEXT;
    // The class id and the program id each get a key that points to the other. The chain stops at
    // the first value that cannot be written, and any such failure is reported as E_ACCESSDENIED.
    const bool ok = SetStandinKey(key, nullptr, L"In-place stand-in document") &&
                    SetStandinKey(key + L"\\InprocServer32", nullptr, path) &&
                    SetStandinKey(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
                    SetStandinKey(key + L"\\ProgID", nullptr, OLESTANDIN_PROGID) &&
                    SetStandinKey(OLESTANDIN_PROGID, nullptr, L"In-place stand-in document") &&
                    SetStandinKey(std::wstring(OLESTANDIN_PROGID) + L"\\CLSID", nullptr, OLESTANDIN_CLSID_TEXT);
    return ok ? S_OK : E_ACCESSDENIED;
}

STDAPI DllUnregisterServer()
{
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + OLESTANDIN_CLSID_TEXT).c_str());
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, OLESTANDIN_PROGID);
    // The results of the deletions are not looked at, so unregistering also succeeds when the keys
    // are already gone.
    return S_OK;
}
