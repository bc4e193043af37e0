// COleServerDoc: the embedded object's interfaces and its in-place activation.
#include "framework/Pch.h"
#include "framework/OleServerDoc.h"

#include "framework/ErrorReport.h"
#include "framework/OleIPFrameWnd.h"

#include <algorithm>

namespace {

// Makes a document usable as an embedded COM object: a nested object receives the container's
// calls, guards those that run document code against exceptions, and forwards them to the
// document. Activation runs from DoVerb to ActivateInPlace, which asks the container's site for
// its windows, builds the in-place frame, attaches objects for the container's frame and document
// windows, then negotiates borders and menus. Deactivation undoes this in reverse, and it may
// start from the container, from the document or from the loss of the frame window. The shared
// state is m_pInPlaceFrame, non-null while the item is active, with m_lpInPlaceSite held alongside
// it. The document owns the COM object, and the last COM release may delete the document.
LONG g_serverDocCount = 0;

// HIMETRIC size of a new object: 5 by 3 centimetres.
constexpr LONG kDefaultExtentX = 5000;
constexpr LONG kDefaultExtentY = 3000;

// The pointer is taken by reference and nulled, so a second release of the same member does
// nothing and later null tests stay valid.
template <class T>
void ReleaseServerRef(T*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

// The container frame objects go first: they take the server's bars out of the container's windows.
void DetachFromServerDoc(COleIPFrameWnd* pFrame)
{
    // Must run while the frame object still exists. m_lpFrame is only borrowed from the main frame
    // object, so it is cleared together with it. Clearing m_pServerDoc cuts the frame's way back
    // to the document before the window goes.
    delete pFrame->m_pDocFrame;
    pFrame->m_pDocFrame = nullptr;
    delete pFrame->m_pMainFrame;
    pFrame->m_pMainFrame = nullptr;
    pFrame->m_lpFrame = nullptr;
    pFrame->m_pServerDoc = nullptr;
}

} // namespace

// The COM face of the document. Every method catches what the document's code might throw.
class COleServerDoc::CServerObject final : public IOleObject,
                                           public IOleInPlaceObject,
                                           public IOleInPlaceActiveObject,
                                           public IPersistStorage {
public:
    explicit CServerObject(COleServerDoc* pDoc) : m_pDoc(pDoc) {}

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // IUnknown is answered with the IOleObject pointer each time, because COM compares
        // IUnknown pointers to decide whether two interfaces belong to one object. The casts
        // matter: each base has its own vtable pointer, so the plain this pointer would not do.
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (riid == IID_IOleInPlaceActiveObject)
            *ppv = static_cast<IOleInPlaceActiveObject*>(this);
        else if (riid == IID_IPersist || riid == IID_IPersistStorage)
            *ppv = static_cast<IPersistStorage*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because the final release can delete the document, whose
        // destructor deletes this object. After the Guard call no member may be touched; Guard
        // itself is static for that reason too.
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            Guard("final release", [this] { m_pDoc->OnFinalObjectRelease(); });
        return static_cast<ULONG>(refs);
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override
    {
        return Guard("SetClientSite", [&] { m_pDoc->SetClientSite(pClientSite); });
    }
    STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override
    {
        // The caller gets its own reference, as COM requires of an out parameter. With no site set
        // the result is S_OK and a null pointer.
        if (ppClientSite == nullptr)
            return E_POINTER;
        *ppClientSite = m_pDoc->m_lpClientSite;
        if (*ppClientSite != nullptr)
            (*ppClientSite)->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        return Guard("Close", [this] { m_pDoc->OnClose(); });
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override { return NoResult(ppmk, E_NOTIMPL); }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** ppDataObject) override
    {
        return NoResult(ppDataObject, E_NOTIMPL);
    }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND, LPCRECT) override
    {
        HRESULT hr = S_OK;
        // Two results are in play: Guard reports whether an exception escaped, hr what the verb
        // returned. An exception wins, giving E_UNEXPECTED; otherwise the verb's own code passes
        // through, including success codes other than S_OK.
        const HRESULT guarded = Guard("DoVerb", [&] { hr = DoVerbNow(iVerb, pActiveSite); });
        return FAILED(guarded) ? guarded : hr;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) override
    {
        return ::OleRegEnumVerbs(m_pDoc->m_clsid, ppEnumOleVerb);
    }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override { return GetClassID(pClsid); }
    STDMETHODIMP GetUserType(DWORD dwFormOfType, LPOLESTR* pszUserType) override
    {
        return ::OleRegGetUserType(m_pDoc->m_clsid, dwFormOfType, pszUserType);
    }
    STDMETHODIMP SetExtent(DWORD dwDrawAspect, SIZEL* psizel) override
    {
        if (psizel == nullptr)
            return E_POINTER;
        // Only the content aspect has a size here; icon or thumbnail requests fail and leave the
        // stored extent alone. The value is in HIMETRIC units, as in GetExtent.
        if (dwDrawAspect != DVASPECT_CONTENT)
            return E_FAIL;
        m_pDoc->m_sizeExtent = *psizel;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD dwDrawAspect, SIZEL* psizel) override
    {
        if (psizel == nullptr)
            return E_POINTER;
        if (dwDrawAspect != DVASPECT_CONTENT)
            return E_FAIL;
        *psizel = m_pDoc->m_sizeExtent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) override
    {
        // The holder is created on the first Advise, so the other advise methods must allow for a
        // null holder. It lives until the document's destructor.
        if (m_pDoc->m_lpAdviseHolder == nullptr) {
            const HRESULT hr = ::CreateOleAdviseHolder(&m_pDoc->m_lpAdviseHolder);
            if (FAILED(hr))
                return hr;
        }
        return m_pDoc->m_lpAdviseHolder->Advise(pAdvSink, pdwConnection);
    }
    STDMETHODIMP Unadvise(DWORD dwConnection) override
    {
        if (m_pDoc->m_lpAdviseHolder == nullptr)
            return OLE_E_NOCONNECTION;
        return m_pDoc->m_lpAdviseHolder->Unadvise(dwConnection);
    }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** ppenumAdvise) override
    {
        // Without a holder there are no connections: the enumerator is set to null and S_FALSE
        // tells the caller so.
        if (m_pDoc->m_lpAdviseHolder == nullptr)
            return NoResult(ppenumAdvise, S_FALSE);
        return m_pDoc->m_lpAdviseHolder->EnumAdvise(ppenumAdvise);
    }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        if (pdwStatus == nullptr)
            return E_POINTER;
        *pdwStatus = OLEMISC_RECOMPOSEONRESIZE;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow (in-place object and active object)
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        if (phwnd == nullptr)
            return E_POINTER;
        // The frame exists only between activation and deactivation; outside that time the handle
        // is set to null and the call fails.
        COleIPFrameWnd* pFrame = m_pDoc->m_pInPlaceFrame;
        *phwnd = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
        return *phwnd != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override
    {
        return Guard("InPlaceDeactivate", [this] { m_pDoc->DeactivateInPlace(); });
    }
    STDMETHODIMP UIDeactivate() override
    {
        return Guard("UIDeactivate", [this] { m_pDoc->UIDeactivate(); });
    }
    STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override
    {
        if (lprcPosRect == nullptr || lprcClipRect == nullptr)
            return E_INVALIDARG;
        return Guard("SetObjectRects", [&] { m_pDoc->OnSetItemRects(lprcPosRect, lprcClipRect); });
    }
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(LPMSG lpmsg) override
    {
        COleIPFrameWnd* pFrame = m_pDoc->m_pInPlaceFrame;
        if (lpmsg == nullptr || pFrame == nullptr)
            return S_FALSE;
        // If PreTranslateMessage throws, handled stays FALSE and the result is S_FALSE, so the
        // container goes on to process the key itself.
        BOOL handled = FALSE;
        Guard("TranslateAccelerator", [&] { handled = pFrame->PreTranslateMessage(lpmsg); });
        return handled ? S_OK : S_FALSE;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow) override
    {
        return Guard("ResizeBorder", [&] { m_pDoc->OnResizeBorder(prcBorder, pUIWindow, fFrameWindow); });
    }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* pClassID) override
    {
        if (pClassID == nullptr)
            return E_POINTER;
        *pClassID = m_pDoc->m_clsid;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return m_pDoc->IsModified() ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return S_OK; }
    STDMETHODIMP Save(IStorage*, BOOL) override { return S_OK; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

private:
    // Exceptions must not cross a COM boundary, so the body's exceptions end here and become
    // E_UNEXPECTED. Framework exceptions are thrown as pointers and need Delete, which comes after
    // the report so that the exception still exists while it is reported. The body's own return
    // value is lost; a caller that needs one captures a variable, as DoVerb does.
    template <class F>
    static HRESULT Guard(const char* where, F&& body)
    {
        try {
            body();
            return S_OK;
        } catch (CException* e) {
            AfxReportCaughtError(where);
            e->Delete();
        } catch (...) {
            AfxReportCaughtError(where);
        }
        return E_UNEXPECTED;
    }
    // COM expects out pointers to be null when no object is returned, so this clears the pointer
    // before handing back the given code.
    template <class T>
    static HRESULT NoResult(T** pp, HRESULT hr)
    {
        if (pp == nullptr)
            return E_POINTER;
        *pp = nullptr;
        return hr;
    }

    HRESULT DoVerbNow(LONG iVerb, IOleClientSite* pActiveSite)
    {
        // The site passed with the verb serves only when none was set before; it is then kept with
        // a reference like one given through SetClientSite.
        if (pActiveSite != nullptr && m_pDoc->m_lpClientSite == nullptr)
            m_pDoc->SetClientSite(pActiveSite);
        switch (iVerb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_OPEN:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE: return m_pDoc->ActivateInPlace() ? S_OK : E_FAIL;
        case OLEIVERB_HIDE: m_pDoc->UIDeactivate(); return S_OK;
        // This is a success code, so a caller testing with SUCCEEDED sees an unknown verb as
        // accepted although nothing was done.
        default: return OLEOBJ_S_INVALIDVERB;
        }
    }

    COleServerDoc* m_pDoc;
    LONG m_refs = 0;
};

IMPLEMENT_DYNAMIC(COleServerDoc, CDocument)

COleServerDoc::COleServerDoc()
    : m_pObject(nullptr), m_clsid(CLSID_NULL), m_pFrameClass(RUNTIME_CLASS(COleIPFrameWnd)), m_pViewClass(nullptr),
      m_hInPlaceMenu(nullptr), m_menuGroups{0, 0}, m_lpClientSite(nullptr), m_lpInPlaceSite(nullptr),
      m_lpAdviseHolder(nullptr), m_pInPlaceFrame(nullptr), m_sizeExtent{kDefaultExtentX, kDefaultExtentY},
      m_bDeleting(FALSE)
{
    m_bEmbedded = TRUE;
    // The object starts with a count of zero, and the document holds it by plain ownership rather
    // than by a reference. The first QueryInterface raises the count to 1, and the matching
    // Release is what triggers OnFinalObjectRelease.
    m_pObject = new CServerObject(this);
    ::InterlockedIncrement(&g_serverDocCount);
}

COleServerDoc::~COleServerDoc()
{
    // Set first, because the steps below call into the container, which may take and drop
    // references. A count that reaches zero then returns early from OnFinalObjectRelease instead
    // of deleting the document a second time. The COM object is deleted last, since those calls
    // can still arrive at it.
    m_bDeleting = TRUE;
    DeactivateInPlace();
    SetClientSite(nullptr);
    ReleaseServerRef(m_lpAdviseHolder);
    delete m_pObject;
    m_pObject = nullptr;
    ::InterlockedDecrement(&g_serverDocCount);
}

LONG COleServerDoc::GetObjectCount()
{
    return g_serverDocCount;
}

// The view goes away with the in-place frame at deactivation while the container may still hold
// the object. Losing the last view therefore only refreshes the frame counts; it does not close
// the document.
void COleServerDoc::OnChangedViewList()
{
    UpdateFrameCounts();
}

// A null frame class keeps the current one, at first COleIPFrameWnd. A null view class is stored
// as it is and makes CreateInPlaceFrame pass no creation context.
void COleServerDoc::SetServerInfo(REFCLSID clsid, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    m_clsid = clsid;
    if (pFrameClass != nullptr)
        m_pFrameClass = pFrameClass;
    m_pViewClass = pViewClass;
}

void COleServerDoc::SetInPlaceMenu(HMENU hMenu, LONG editGroup, LONG objectGroup)
{
    m_hInPlaceMenu = hMenu;
    m_menuGroups[0] = editGroup;
    m_menuGroups[1] = objectGroup;
}

// Splits the menu's items, from left to right, into the edit, object and remaining groups; the
// three counts add up to the item count. With 6 items and stored counts 2 and 1 the result is 2,
// 1, 3. A missing, empty or invalid menu gives null and three zeros.
HMENU COleServerDoc::GetInPlaceMenu(LONG groups[3]) const
{
    groups[0] = groups[1] = groups[2] = 0;
    const int count = m_hInPlaceMenu != nullptr ? ::GetMenuItemCount(m_hInPlaceMenu) : -1;
    if (count <= 0)
        return nullptr;
    // Groups that claim more popups than the menu has end where the menu ends.
    groups[0] = std::max(0L, std::min(m_menuGroups[0], static_cast<LONG>(count)));
    // The second group is limited to what the first one left: with 5 items and stored counts 2 and
    // 9 it becomes 3, and the last group is 0. Negative counts become 0.
    groups[1] = std::max(0L, std::min(m_menuGroups[1], static_cast<LONG>(count) - groups[0]));
    groups[2] = count - groups[0] - groups[1];
    return m_hInPlaceMenu;
}

HRESULT COleServerDoc::QueryObject(REFIID riid, void** ppv)
{
    return m_pObject->QueryInterface(riid, ppv);
}

ULONG COleServerDoc::AddRefObject()
{
    return m_pObject->AddRef();
}

ULONG COleServerDoc::ReleaseObject()
{
    return m_pObject->Release();
}

// Runs when the COM count reaches zero. The document is closed first, while it is still whole, and
// then deleted if it deletes itself; otherwise it stays for its owner.
void COleServerDoc::OnFinalObjectRelease()
{
    if (m_bDeleting)
        return;
    OnClose();
    if (m_bAutoDelete)
        delete this;
}

void COleServerDoc::SetClientSite(LPOLECLIENTSITE lpClientSite)
{
    // The new site gains its reference before the old one is released, so setting the same site
    // again cannot free it in between.
    if (lpClientSite != nullptr)
        lpClientSite->AddRef();
    ReleaseServerRef(m_lpClientSite);
    m_lpClientSite = lpClientSite;
}

void COleServerDoc::OnClose()
{
    // Deactivation comes first because the container must still be there to take its menu and
    // borders back. The advise sinks hear of the close next, and the client site is dropped last.
    DeactivateInPlace();
    if (m_lpAdviseHolder != nullptr)
        m_lpAdviseHolder->SendOnClose();
    SetClientSite(nullptr);
}

// Returns a hidden, empty child frame that is not yet m_pInPlaceFrame; ActivateInPlace adopts,
// positions and shows it later. The class is checked before CreateObject because the static_cast
// below would not notice a wrong type.
COleIPFrameWnd* COleServerDoc::CreateInPlaceFrame(CWnd* pParentWnd)
{
    if (m_pFrameClass == nullptr || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(COleIPFrameWnd)))
        return nullptr;
    auto* pFrame = static_cast<COleIPFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr)
        return nullptr;
    // Set before Create so that code running during window creation can already reach the
    // document.
    pFrame->m_pServerDoc = this;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = this;
    context.m_pCurrentFrame = pFrame;
    // A frame that fails to create deletes itself with its window (PostNcDestroy) only when a window existed.
    if (!pFrame->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd,
                        nullptr, 0, m_pViewClass != nullptr ? &context : nullptr)) {
        if (pFrame->GetSafeHwnd() == nullptr)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

// The container's frame window is required; its document window is optional. A FALSE result leaves
// the in-place frame to the caller, which has to destroy it.
BOOL COleServerDoc::AttachContainerFrames(COleIPFrameWnd* pFrame, LPOLEINPLACEFRAME lpFrame, LPOLEINPLACEUIWINDOW lpDoc)
{
    HWND hwndFrame = nullptr;
    if (lpFrame == nullptr || FAILED(lpFrame->GetWindow(&hwndFrame)) || !::IsWindow(hwndFrame))
        return FALSE;
    pFrame->m_pMainFrame = new COleCntrFrameWnd(pFrame);
    pFrame->m_pMainFrame->Attach(hwndFrame);
    pFrame->m_pMainFrame->SetUIWindow(lpFrame);
    // No reference is added: the pointer stays valid only as long as m_pMainFrame holds the
    // interface, so the two must be cleared together.
    pFrame->m_lpFrame = lpFrame;
    HWND hwndDoc = nullptr;
    // A container without separate document windows may give no document interface, or one for the
    // same window as the frame. In both cases m_pDocFrame stays null, so one handle is never
    // attached to two objects here.
    if (lpDoc != nullptr && SUCCEEDED(lpDoc->GetWindow(&hwndDoc)) && ::IsWindow(hwndDoc) && hwndDoc != hwndFrame) {
        pFrame->m_pDocFrame = new COleCntrFrameWnd(pFrame);
        pFrame->m_pDocFrame->Attach(hwndDoc);
        pFrame->m_pDocFrame->SetUIWindow(lpDoc);
    }
    return TRUE;
}

// Succeeds at once when a frame already exists. Otherwise the steps follow the OLE order: ask the
// site, announce the activation, get the windows, build the frame, become the active object, then
// settle bars, menu and position. A failure on the way undoes what was done and leaves
// m_pInPlaceFrame and m_lpInPlaceSite null.
BOOL COleServerDoc::ActivateInPlace()
{
    if (m_pInPlaceFrame != nullptr)
        return TRUE;
    if (m_lpClientSite == nullptr)
        return FALSE;
    if (FAILED(m_lpClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&m_lpInPlaceSite))))
        return FALSE;
    // Compared with S_OK rather than tested with SUCCEEDED, because a site refuses with S_FALSE,
    // which is a success code.
    if (m_lpInPlaceSite->CanInPlaceActivate() != S_OK) {
        ReleaseServerRef(m_lpInPlaceSite);
        return FALSE;
    }
    // From here on the container counts the item as active, so each failure path below has to
    // reach OnInPlaceDeactivate.
    m_lpInPlaceSite->OnInPlaceActivate();

    HWND hwndParent = nullptr;
    LPOLEINPLACEFRAME lpFrame = nullptr;
    LPOLEINPLACEUIWINDOW lpDoc = nullptr;
    CRect rectPos, rectClip;
    OLEINPLACEFRAMEINFO frameInfo = {};
    // The container reads cb to learn the size of the structure it may fill in, so it is set
    // before GetWindowContext.
    frameInfo.cb = sizeof(frameInfo);
    BOOL ok = SUCCEEDED(m_lpInPlaceSite->GetWindow(&hwndParent)) && ::IsWindow(hwndParent) &&
              SUCCEEDED(m_lpInPlaceSite->GetWindowContext(&lpFrame, &lpDoc, &rectPos, &rectClip, &frameInfo));
    COleIPFrameWnd* pFrame = ok ? CreateInPlaceFrame(CWnd::FromHandle(hwndParent)) : nullptr;
    ok = pFrame != nullptr && AttachContainerFrames(pFrame, lpFrame, lpDoc);
    if (ok) {
        // The frame is published before the container is called, so a GetWindow or SetObjectRects
        // made from inside OnUIActivate or SetActiveObject already finds it. With m_bUIActive set
        // as well, a later failure lets UIDeactivate withdraw the active object.
        m_pInPlaceFrame = pFrame;
        pFrame->m_frameInfo = frameInfo;
        pFrame->m_bUIActive = TRUE;
        m_lpInPlaceSite->OnUIActivate();
        lpFrame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(m_pObject), m_strTitle);
        if (pFrame->m_pDocFrame != nullptr)
            pFrame->m_pDocFrame->GetUIWindow()->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(m_pObject),
                                                                m_strTitle);
        ok = pFrame->OnCreateControlBars(pFrame->m_pMainFrame, pFrame->m_pDocFrame);
    }
    // The container frame objects hold their own references.
    ReleaseServerRef(lpFrame);
    ReleaseServerRef(lpDoc);
    if (!ok) {
        // There are two stages of undo. Once the frame is published, as when OnCreateControlBars
        // refuses, the normal deactivation does everything. Before that UIDeactivate has nothing
        // to undo: only a frame whose container windows could not be attached may need destroying,
        // and the site is told directly.
        if (m_pInPlaceFrame != nullptr) {
            DeactivateInPlace();
        } else {
            if (pFrame != nullptr)
                DestroyInPlaceFrame(pFrame);
            m_lpInPlaceSite->OnInPlaceDeactivate();
            ReleaseInPlaceSite();
        }
        return FALSE;
    }
    // The interface comes from the frame because the local lpFrame was released and nulled above.
    // The bars are placed before the item so that the container's border space is settled first.
    OnResizeBorder(nullptr, pFrame->m_lpFrame, TRUE);
    // Without merged menus the item still works: the container keeps its own menu.
    pFrame->BuildSharedMenu();
    // The frame was created empty and hidden; moving it before ShowWindow avoids showing it at the
    // wrong place.
    pFrame->RepositionFrame(&rectPos, &rectClip);
    pFrame->ShowWindow(SW_SHOW);
    if (CView* pView = pFrame->GetActiveView())
        pView->SetFocus();
    return TRUE;
}

void COleServerDoc::UIDeactivate()
{
    COleIPFrameWnd* pFrame = m_pInPlaceFrame;
    if (pFrame == nullptr || !pFrame->m_bUIActive)
        return;
    // Cleared before the container is called, so a nested UIDeactivate returns at the test above.
    // The container frame objects must still be attached at this point, since the calls below go
    // through their interfaces.
    pFrame->m_bUIActive = FALSE;
    pFrame->DestroySharedMenu();
    if (pFrame->m_pDocFrame != nullptr && pFrame->m_pDocFrame->GetUIWindow() != nullptr)
        pFrame->m_pDocFrame->GetUIWindow()->SetActiveObject(nullptr, nullptr);
    if (pFrame->m_lpFrame != nullptr)
        pFrame->m_lpFrame->SetActiveObject(nullptr, nullptr);
    if (m_lpInPlaceSite != nullptr)
        m_lpInPlaceSite->OnUIDeactivate(FALSE);
}

void COleServerDoc::DestroyInPlaceFrame(COleIPFrameWnd* pFrame)
{
    // Detaching first leaves the frame without a document, so the destruction of its window is not
    // reported back as an unexpected loss. A frame with a window deletes itself when that window
    // goes; one without has to be deleted here.
    DetachFromServerDoc(pFrame);
    if (pFrame->GetSafeHwnd() != nullptr)
        pFrame->DestroyWindow();
    else
        delete pFrame;
}

// May be called when nothing is active; then it only drops a site that is still held.
void COleServerDoc::DeactivateInPlace()
{
    COleIPFrameWnd* pFrame = m_pInPlaceFrame;
    if (pFrame != nullptr) {
        UIDeactivate();
        // Nulled before the window is destroyed, so calls that arrive meanwhile find no active
        // frame, and OnInPlaceFrameDestroyed would ignore this one.
        m_pInPlaceFrame = nullptr;
        DestroyInPlaceFrame(pFrame);
        if (m_lpInPlaceSite != nullptr)
            m_lpInPlaceSite->OnInPlaceDeactivate();
    }
    ReleaseInPlaceSite();
}

void COleServerDoc::ReleaseInPlaceSite()
{
    ReleaseServerRef(m_lpInPlaceSite);
}

// The border rectangle passed in is not used, because NegotiateServerBorder asks the container
// itself. bFrame chooses between the frame and document windows; without a document window the
// call does nothing.
void COleServerDoc::OnResizeBorder(LPCRECT, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame)
{
    COleIPFrameWnd* pFrame = m_pInPlaceFrame;
    if (pFrame == nullptr || !pFrame->m_bUIActive)
        return;
    COleCntrFrameWnd* pTarget = bFrame ? pFrame->m_pMainFrame : pFrame->m_pDocFrame;
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return;
    // The interface is replaced only when it differs from the one held, so repeated calls from the
    // same window cause no needless exchange of references.
    if (lpUIWindow != nullptr && lpUIWindow != pTarget->GetUIWindow())
        pTarget->SetUIWindow(lpUIWindow);
    pTarget->NegotiateServerBorder();
}

void COleServerDoc::OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (m_pInPlaceFrame != nullptr)
        m_pInPlaceFrame->RepositionFrame(lpPosRect, lpClipRect);
}

// Only asks: the frame does not move here. The container decides on the rectangle and answers
// through SetObjectRects, which reaches OnSetItemRects and moves the frame.
void COleServerDoc::RequestPositionChange(LPCRECT lpPosRect)
{
    if (m_lpInPlaceSite != nullptr && lpPosRect != nullptr)
        m_lpInPlaceSite->OnPosRectChange(lpPosRect);
}

// Handles a window that goes without DeactivateInPlace, for instance because its parent is
// destroyed. The steps match a normal deactivation except that the window is not destroyed again.
// A frame that is not the active one, such as one failing during creation, is ignored.
void COleServerDoc::OnInPlaceFrameDestroyed(COleIPFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame != m_pInPlaceFrame)
        return;
    UIDeactivate();
    m_pInPlaceFrame = nullptr;
    DetachFromServerDoc(pFrame);
    if (m_lpInPlaceSite != nullptr)
        m_lpInPlaceSite->OnInPlaceDeactivate();
    ReleaseInPlaceSite();
}
