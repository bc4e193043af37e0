// COleControlHost and its container site: client site, in-place site and frame, ambient properties.
#include "framework/OleControlSite.h"

#include <cstdarg>
#include <olectl.h>

#include "framework/DispatchDriver.h"
#include "framework/Exceptions.h"
#include "framework/ScreenDC.h"

// The container side of one hosted control. COM objects never let a C++ exception out.
class COleControlSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame, public IDispatch
{
public:
    // The count starts at one for the creator, COleControlHost::CreateSite. That reference is
    // dropped in CloseSite, or in CreateSite itself when Create fails. The control may hold
    // references of its own, so the site can outlive its host.
    COleControlSite(HWND host, const COleControlHost* owner) : m_refs(1), m_host(host), m_owner(owner) {}

    HRESULT Create(REFCLSID clsid);
    void Close();
    void Resize();
    // Borrowed pointer, with no AddRef: null before Create has made the object and again after
    // Close.
    IUnknown* Control() const { return m_object; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override { return NoObject(ppmk, E_NOTIMPL); }
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override { return NoObject(ppContainer, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (shared by the in-place site and the frame)
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or status text of our own.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR) override;
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE tells the object that the keystroke was not translated here.
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the ambient properties.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override { return NoObject(ppTInfo, E_NOTIMPL); }
    // Names are not resolved: ambient properties are asked for by their fixed DISPIDs, straight
    // through Invoke.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* pVarResult, EXCEPINFO*,
                        UINT*) override;

private:
    // Private, so that Release is the one way to delete a site. It releases no interface pointers,
    // so Close has to run before the last reference goes once Create has made an object.
    ~COleControlSite() = default;

    // Clears the out pointer, when there is one, before returning the given code, so a caller
    // never reads an uninitialised interface pointer after a failure.
    template <typename T>
    static HRESULT NoObject(T** pp, HRESULT hr)
    {
        if (pp)
            *pp = nullptr;
        return hr;
    }
    RECT ClientRect() const;
    void ReleaseControl();

    LONG m_refs;
    HWND m_host;
    const COleControlHost* m_owner; // answers the ambient properties set by the program; null once closed
    // These three pointers own a reference each. The object is held from Create to ReleaseControl,
    // the in-place pointer between the activate and deactivate callbacks, and the active object
    // until SetActiveObject replaces it.
    IOleObject* m_object = nullptr;
    IOleInPlaceObject* m_inPlace = nullptr;
    IOleInPlaceActiveObject* m_active = nullptr;
};

// ---------------------------------------------------------------------------------------------
// COleControlSite

STDMETHODIMP COleControlSite::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IUnknown must give the same pointer on each query, so it is tied to one of the four bases.
    // The casts matter: each base has its own vtable, and IOleWindow is reachable through two of
    // them, so one path is picked.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
        *ppv = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame))
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    else if (IsEqualIID(riid, IID_IDispatch))
        *ppv = static_cast<IDispatch*>(this);
    else
        return NoObject(ppv, E_NOINTERFACE);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::Release()
{
    // The result is kept in a local because m_refs no longer exists after the delete.
    const ULONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return refs;
}

STDMETHODIMP COleControlSite::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = m_host;
    // Once Close has cleared m_host, a control that still holds the site gets a null window and
    // E_FAIL.
    return m_host ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::OnInPlaceActivate()
{
    // Runs inside the DoVerb call in Create, which is why m_object must be set before activation.
    // A repeated call keeps the pointer already held instead of leaking a second reference. If the
    // query fails, Resize simply skips the in-place part.
    if (!m_inPlace && m_object)
        m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_inPlace));
    return S_OK;
}

STDMETHODIMP COleControlSite::OnInPlaceDeactivate()
{
    // The null test lets this run twice: Close calls it again after the control's own callback,
    // for controls that never call back.
    if (m_inPlace) {
        m_inPlace->Release();
        m_inPlace = nullptr;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                               LPRECT lprcPosRect, LPRECT lprcClipRect,
                                               LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (!ppFrame || !ppDoc || !lprcPosRect || !lprcClipRect || !lpFrameInfo)
        return E_POINTER;
    *ppFrame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer is handed out to the control, which releases it when done. The site serves
    // as its own frame, so this counts on the same m_refs.
    AddRef();
    *ppDoc = nullptr;
    *lprcPosRect = ClientRect();
    *lprcClipRect = *lprcPosRect;
    lpFrameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
    lpFrameInfo->fMDIApp = FALSE;
    // The top-level window above the host, not the host itself, is reported as the frame window.
    lpFrameInfo->hwndFrame = GetAncestor(m_host, GA_ROOT);
    lpFrameInfo->haccel = nullptr;
    lpFrameInfo->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    // The control asks for a size; the host window decides, so it keeps filling the client area.
    (void)lprcPosRect;
    Resize();
    return S_OK;
}

STDMETHODIMP COleControlSite::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR)
{
    // The new object is referenced before the old one is released, so setting the same object
    // again cannot drop its last reference. Null clears the pointer, as Close does.
    if (pActiveObject)
        pActiveObject->AddRef();
    if (m_active)
        m_active->Release();
    m_active = pActiveObject;
    return S_OK;
}

STDMETHODIMP COleControlSite::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* pVarResult,
                                     EXCEPINFO*, UINT*)
{
    if (!pVarResult)
        return E_POINTER;
    VariantInit(pVarResult);
    // Values set through SetAmbientProperty win over the defaults below. For example, a program
    // that sets DISPID_AMBIENT_USERMODE to false overrides the VARIANT_TRUE in the switch. After
    // Close m_owner is null and the defaults alone answer.
    if (m_owner && m_owner->GetAmbientProperty(dispIdMember, *pVarResult))
        return S_OK;
    switch (dispIdMember) {
    // User mode true tells the control that it is running, not being designed; the hatching, grab
    // handle and dead UI answers below follow from that.
    case DISPID_AMBIENT_USERMODE:
        pVarResult->vt = VT_BOOL;
        pVarResult->boolVal = VARIANT_TRUE;
        return S_OK;
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_UIDEAD:
        pVarResult->vt = VT_BOOL;
        pVarResult->boolVal = VARIANT_FALSE;
        return S_OK;
    case DISPID_AMBIENT_LOCALEID:
        pVarResult->vt = VT_I4;
        pVarResult->lVal = static_cast<LONG>(GetUserDefaultLCID());
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

RECT COleControlSite::ClientRect() const
{
    // Stays an empty rectangle at 0,0 when the site has no host window any more.
    RECT rect = {};
    if (m_host)
        GetClientRect(m_host, &rect);
    return rect;
}

HRESULT COleControlSite::Create(REFCLSID clsid)
{
    // Brings the control up in a fixed order: create, client site, initialise, activate, size.
    // Each step runs only while hr is a success, and a failure after creation ends in Close, which
    // leaves the site without object, window or owner.
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(&m_object));
    if (FAILED(hr)) {
        m_object = nullptr;
        return hr;
    }
    DWORD misc = 0;
    // The result is not checked: if the call leaves misc at 0, the site is set after InitNew.
    m_object->GetMiscStatus(DVASPECT_CONTENT, &misc);
    // Controls with this flag want their site before initialisation, so that they can read ambient
    // properties during InitNew. The others get it afterwards; the two tests exclude each other,
    // so SetClientSite is called once at most.
    if (misc & OLEMISC_SETCLIENTSITEFIRST)
        hr = m_object->SetClientSite(this);
    IPersistStreamInit* persist = nullptr;
    // InitNew is optional: a control without IPersistStreamInit is activated as created, and hr
    // keeps its success.
    if (SUCCEEDED(hr)
        && SUCCEEDED(m_object->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)))) {
        hr = persist->InitNew();
        persist->Release();
    }
    if (SUCCEEDED(hr) && !(misc & OLEMISC_SETCLIENTSITEFIRST))
        hr = m_object->SetClientSite(this);
    if (SUCCEEDED(hr)) {
        RECT rect = ClientRect();
        // During this call the control calls back into the site for its window, its rectangles and
        // OnInPlaceActivate, so m_host and m_object must be valid by now.
        hr = m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_host, &rect);
    }
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    // By now OnInPlaceActivate may have stored the in-place pointer, so the control gets both its
    // extent and its rectangles.
    Resize();
    return S_OK;
}

void COleControlSite::Resize()
{
    RECT rect = ClientRect();
    if (m_object) {
        // The extent is in HIMETRIC: 2540 units an inch.
        CScreenDC screen;
        const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
        const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        // At 96 dpi a host 192 pixels wide gives 192 * 2540 / 96 = 5080 units, which is two
        // inches. MulDiv rounds to the nearest unit and avoids overflow in the product; 96 stands
        // in when there is no screen DC.
        SIZEL extent = {MulDiv(rect.right - rect.left, 2540, dpiX), MulDiv(rect.bottom - rect.top, 2540, dpiY)};
        m_object->SetExtent(DVASPECT_CONTENT, &extent);
    }
    // Position and clip rectangle are both the whole client area. Before activation and after
    // deactivation there is no in-place object and only the extent is set.
    if (m_inPlace)
        m_inPlace->SetObjectRects(&rect, &rect);
}

void COleControlSite::Close()
{
    // Deactivation comes first, while m_object and m_host are still set, because the control may
    // call the site back during it. Only then are the active object, the control and finally the
    // window and owner let go. A second Close finds everything null and does nothing.
    if (m_inPlace)
        m_inPlace->InPlaceDeactivate(); // calls back OnInPlaceDeactivate, which releases it
    OnInPlaceDeactivate();
    SetActiveObject(nullptr, nullptr);
    ReleaseControl();
    m_host = nullptr;
    m_owner = nullptr;
}

void COleControlSite::ReleaseControl()
{
    if (!m_object)
        return;
    // The member is cleared before the calls below, so a callback from the control that reaches
    // the site finds no object: Resize skips it and a nested ReleaseControl returns at once.
    IOleObject* object = m_object;
    m_object = nullptr;
    object->Close(OLECLOSE_NOSAVE);
    // Makes the control drop its reference to the site, so the two do not keep each other alive.
    object->SetClientSite(nullptr);
    object->Release();
}

// ---------------------------------------------------------------------------------------------
// COleControlHost

namespace {

// Slot of the host window's extra bytes that holds its COleControlHost.
constexpr int kHostSlot = 0;

// The host whose CreateControl is creating its window on this thread; null while a dialog
// template (or anyone else) creates a host window, which then owns a host of its own.
thread_local COleControlHost* t_creatingHost = nullptr;

HRESULT ClsidFromText(LPCWSTR text, CLSID& clsid)
{
    // Also covers a template window without text, whose control then fails with E_INVALIDARG.
    if (!text || !*text)
        return E_INVALIDARG;
    // An opening brace marks a class ID in text form; everything else is looked up as a ProgID.
    if (text[0] == L'{')
        return CLSIDFromString(text, &clsid);
    return CLSIDFromProgID(text, &clsid);
}

} // namespace

COleControlHost::COleControlHost()
    : m_hWnd(nullptr), m_pSite(nullptr), m_ambients(), m_createResult(S_OK), m_ownedByWindow(false)
{
}

COleControlHost::~COleControlHost()
{
    DestroyControl();
}

LPCWSTR COleControlHost::HostWindowClass()
{
    static const wchar_t name[] = L"LxOleControlHost";
    // A function-local static, so registration is attempted once, on the first call, and its
    // outcome is kept for later ones. A class that already exists under this name counts as
    // success.
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS; // dialog templates of any module may name it
        wc.lpfnWndProc = &COleControlHost::HostWindowProc;
        // Room for the one pointer at kHostSlot. The extra bytes start as zero, which
        // HostWindowProc reads as no host.
        wc.cbWndExtra = sizeof(void*);
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? name : nullptr;
}

COleControlHost* COleControlHost::FromHandle(HWND hwnd)
{
    wchar_t className[32] = {};
    // The class is checked first because the extra bytes of another class would hold something
    // else than a host pointer. A longer name is cut to 31 characters and still cannot match. The
    // result is also null for a host window whose slot has been cleared.
    if (!hwnd || !GetClassNameW(hwnd, className, 32) || wcscmp(className, L"LxOleControlHost") != 0)
        return nullptr;
    return reinterpret_cast<COleControlHost*>(GetWindowLongPtrW(hwnd, kHostSlot));
}

HRESULT COleControlHost::CreateControl(LPCWSTR lpszClass, DWORD dwStyle, const RECT& rect, HWND hwndParent,
                                       UINT nID, DWORD dwExStyle)
{
    CLSID clsid;
    const HRESULT hr = ClsidFromText(lpszClass, clsid);
    // Text that names no class fails before anything is torn down, so a control already hosted
    // stays in place.
    if (FAILED(hr))
        return m_createResult = hr;
    return CreateControl(clsid, dwStyle, rect, hwndParent, nID, dwExStyle);
}

HRESULT COleControlHost::CreateControl(REFCLSID clsid, DWORD dwStyle, const RECT& rect, HWND hwndParent, UINT nID,
                                       DWORD dwExStyle)
{
    if (m_ownedByWindow)
        return m_createResult = E_UNEXPECTED; // a template's host keeps its one control
    // A host can be used again: the previous control and its window go before the new ones are
    // made.
    DestroyControl();
    LPCWSTR windowClass = HostWindowClass();
    if (!windowClass)
        return m_createResult = HRESULT_FROM_WIN32(GetLastError());
    const bool child = (dwStyle & WS_CHILD) != 0;
    // WM_NCCREATE arrives inside CreateWindowExW and picks the host up from here, which also sets
    // m_hWnd. The rectangle is left, top, right, bottom, so width and height are computed from it.
    t_creatingHost = this;
    HWND hwnd = CreateWindowExW(dwExStyle, windowClass, L"", dwStyle | WS_CLIPCHILDREN, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, hwndParent,
                                child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // OnHostNcCreate normally clears this already; it is repeated for a creation that failed
    // before WM_NCCREATE was sent.
    t_creatingHost = nullptr;
    if (!hwnd) {
        const DWORD error = GetLastError();
        m_hWnd = nullptr;
        // An error code of 0 would turn into S_OK, so E_FAIL is used instead.
        return m_createResult = error ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    // The site needs the finished window, so it is made after CreateWindowExW returns. On failure
    // the window is destroyed as well, unlike a template's host, which stays open and empty.
    const HRESULT hr = CreateSite(clsid);
    if (FAILED(hr))
        DestroyControl();
    return m_createResult = hr;
}

HRESULT COleControlHost::CreateSite(REFCLSID clsid)
{
    m_pSite = new (std::nothrow) COleControlSite(m_hWnd, this);
    const HRESULT hr = m_pSite ? m_pSite->Create(clsid) : E_OUTOFMEMORY;
    // Create has already closed the site on its own failures, so only the creator's reference is
    // left to drop.
    if (FAILED(hr) && m_pSite) {
        m_pSite->Release();
        m_pSite = nullptr;
    }
    return m_createResult = hr;
}

void COleControlHost::DestroyControl()
{
    if (m_ownedByWindow) {
        // The window owns this object and deletes it on WM_NCDESTROY.
        if (m_hWnd)
            DestroyWindow(m_hWnd);
        // Return without touching a member: the object has been deleted by now if the window was
        // there. When the destructor comes here from WM_NCDESTROY, m_hWnd is already null, so the
        // window is not destroyed a second time.
        return;
    }
    // The control is closed while its parent window still exists. The slot is then cleared before
    // DestroyWindow, so the messages sent during destruction find no host and cannot reach this
    // object, which may be in its destructor.
    CloseSite();
    if (m_hWnd) {
        HWND hwnd = m_hWnd;
        m_hWnd = nullptr;
        SetWindowLongPtrW(hwnd, kHostSlot, 0);
        DestroyWindow(hwnd);
    }
}

void COleControlHost::CloseSite()
{
    if (m_pSite) {
        // The member is cleared first, so messages that arrive while the control closes, such as
        // WM_SIZE, no longer reach the site.
        COleControlSite* site = m_pSite;
        m_pSite = nullptr;
        site->Close();
        site->Release();
    }
}

IUnknown* COleControlHost::GetControlUnknown() const
{
    return m_pSite ? m_pSite->Control() : nullptr;
}

// On success the caller owns the returned reference. Without a control the result is E_UNEXPECTED
// and the out pointer is null.
HRESULT COleControlHost::GetControlDispatch(IDispatch** ppDispatch) const
{
    if (!ppDispatch)
        return E_POINTER;
    *ppDispatch = nullptr;
    IUnknown* control = GetControlUnknown();
    if (!control)
        return E_UNEXPECTED;
    return control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(ppDispatch));
}

void COleControlHost::SetRect(const RECT& rect)
{
    // The control is not moved here: a change of size sends WM_SIZE to the host, which leads
    // through OnHostSize to Resize. A rectangle of 10, 20, 110, 70 places the host at 10, 20 with
    // size 100 by 50.
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void COleControlHost::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                   const BYTE* pbParamInfo, ...)
{
    IDispatch* dispatch = nullptr;
    const HRESULT hr = GetControlDispatch(&dispatch);
    // Failure is reported by exception, also when there is no control.
    if (FAILED(hr))
        AfxThrowOleException(hr);
    COleDispatchDriver driver(dispatch, TRUE);
    va_list argList;
    va_start(argList, pbParamInfo);
    try {
        driver.InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
    } catch (...) {
        // The argument list must be ended on the exception path too, before the exception goes on
        // to the caller.
        va_end(argList);
        throw;
    }
    va_end(argList);
}

void COleControlHost::SetAmbientProperty(DISPID dispid, const VARIANT& value)
{
    // These two types hold plain values, so a VARIANT can be copied by assignment and never needs
    // clearing. Other types are ignored.
    if (value.vt != VT_I4 && value.vt != VT_BOOL)
        return;
    int index = 0;
    while (index < m_nAmbients && m_ambients[index].dispid != dispid)
        ++index;
    // Reached only for a new property when the table is full, which is then dropped; a stored one
    // is found earlier and can still be changed.
    if (index == kMaxAmbients)
        return;
    // With two entries stored, an unknown DISPID stops at index 2, so the count becomes 3 and slot
    // 2 is filled. A known one stops at its own slot and is overwritten.
    if (index == m_nAmbients)
        ++m_nAmbients;
    m_ambients[index].dispid = dispid;
    m_ambients[index].value = value;
    // A control reads ambient properties when it starts; one that runs already re-reads on this call.
    IOleControl* control = nullptr;
    IUnknown* unknown = GetControlUnknown();
    // The value is stored before this notice, since the control may ask for it at once through the
    // site's Invoke. Without a control the value just waits for the next one.
    if (unknown && SUCCEEDED(unknown->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control)))) {
        control->OnAmbientPropertyChange(dispid);
        control->Release();
    }
}

bool COleControlHost::GetAmbientProperty(DISPID dispid, VARIANT& value) const
{
    for (int i = 0; i < m_nAmbients; ++i) {
        if (m_ambients[i].dispid == dispid) {
            value = m_ambients[i].value;
            return true;
        }
    }
    return false;
}

void COleControlHost::OnHostSize()
{
    if (m_pSite)
        m_pSite->Resize();
}

// Binds the new window to its host: the one creating it, or a new host owned by the window.
COleControlHost* COleControlHost::OnHostNcCreate(HWND hwnd)
{
    COleControlHost* host = t_creatingHost;
    // Taken once, so a further host window created on this thread before CreateWindowExW returns
    // gets a host of its own.
    t_creatingHost = nullptr;
    if (!host) {
        host = new (std::nothrow) COleControlHost();
        // A null result makes WM_NCCREATE return FALSE, which cancels the window.
        if (!host)
            return nullptr;
        host->m_ownedByWindow = true;
    }
    host->m_hWnd = hwnd;
    SetWindowLongPtrW(hwnd, kHostSlot, reinterpret_cast<LONG_PTR>(host));
    return host;
}

// A window made from a dialog template names its control in its text. A control that cannot
// be made leaves an empty host, so the dialog itself still opens.
void COleControlHost::OnHostCreate(const CREATESTRUCTW& cs)
{
    // For a window made by CreateControl the caller creates the site itself, once the window is
    // complete.
    if (!m_ownedByWindow)
        return;
    CLSID clsid;
    const HRESULT hr = ClsidFromText(cs.lpszName, clsid);
    m_createResult = FAILED(hr) ? hr : CreateSite(clsid);
}

LRESULT CALLBACK COleControlHost::HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has bound the window and again after the slot is cleared, so each
    // case tests it.
    auto* host = reinterpret_cast<COleControlHost*>(GetWindowLongPtrW(hwnd, kHostSlot));
    switch (message) {
    case WM_NCCREATE:
        if (!OnHostNcCreate(hwnd))
            return FALSE;
        // DefWindowProcW still has to see the message: it stores the window text and returns TRUE
        // so that creation goes on.
        break;
    case WM_CREATE:
        if (host)
            host->OnHostCreate(*reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return 0;
    case WM_SIZE:
        // The first WM_SIZE of a CreateControl window comes before its site exists, and OnHostSize
        // then does nothing; Create sizes the control later.
        if (host)
            host->OnHostSize();
        return 0;
    case WM_ERASEBKGND:
        if (host && host->GetControlUnknown())
            return 1; // the control paints the whole area
        break;
    case WM_DESTROY:
        // Close the control while its window still exists (also when the parent goes first).
        if (host) {
            host->CloseSite();
            // A host owned by the program outlives the window: it is unbound here and can create
            // another control. A host owned by its window keeps the slot, because WM_NCDESTROY
            // needs it to find and delete the host.
            if (!host->m_ownedByWindow) {
                SetWindowLongPtrW(hwnd, kHostSlot, 0);
                host->m_hWnd = nullptr;
            }
        }
        return 0;
    case WM_NCDESTROY:
        if (host && host->m_ownedByWindow) {
            SetWindowLongPtrW(hwnd, kHostSlot, 0);
            // Cleared before the delete, because the destructor calls DestroyControl, which would
            // otherwise call DestroyWindow on a window already being destroyed.
            host->m_hWnd = nullptr;
            delete host;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
