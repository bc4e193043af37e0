// The test control: IOleObject and IOleInPlaceObject with just enough behaviour to be activated in place.
#include "tests/framework/ole/TestControl.h"
#include "tests/framework/ole/TestClassFactory.h"

#include "framework/DispatchDriver.h"
#include "framework/Exceptions.h"

#include <olectl.h>

namespace lxtest {

// Provides a minimal control for testing containers, together with helpers for the tests that host
// it. The class factory creates the control, which notes in this one global log what its container
// does. The log is reset at each creation and outlives the control, so a test can still read it
// after the last release. A container is expected to set the client site, activate through DoVerb,
// deactivate, and finally clear the site. The remaining helpers supply a parent window and turn
// thrown OLE exceptions into return values.
TestControlLog g_testControlLog;

// {5B0E8E61-3C2A-4F4B-9D7E-1A2B3C4D5E70}
const CLSID CLSID_LxTestControl = {0x5b0e8e61, 0x3c2a, 0x4f4b, {0x9d, 0x7e, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x70}};

namespace {

// Asks the site for its ambient property through IDispatch. A site without IDispatch, a failed
// call or a result that is not VT_BOOL counts as false, and so does any value other than
// VARIANT_TRUE (-1), for example 1.
bool AmbientUserMode(IOleClientSite* site)
{
    IDispatch* ambient = nullptr;
    if (FAILED(site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient))))
        return false;
    DISPPARAMS none = {};
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                       nullptr, nullptr);
    ambient->Release();
    return SUCCEEDED(hr) && result.vt == VT_BOOL && result.boolVal == VARIANT_TRUE;
}

// The reference count uses plain increments, so the control must stay on one thread.
class TestControl final : public IOleObject, public IOleInPlaceObject
{
public:
    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Both bases contain an IUnknown. COM identity requires the same pointer for every
        // IUnknown query, so the IOleObject side is the one used.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleObject))
            *ppv = static_cast<IOleObject*>(this);
        else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The local copy is needed because m_refs is gone after the delete.
        const ULONG refs = --m_refs;
        if (refs == 0) {
            g_testControlLog.destroyed = true;
            delete this;
        }
        return refs;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override
    {
        // The new site is referenced before the old one is released, so that setting the same site
        // again can't drop its last reference in between.
        if (site) {
            site->AddRef();
            g_testControlLog.clientSiteSet = true;
        } else {
            g_testControlLog.clientSiteCleared = true;
        }
        if (m_site)
            m_site->Release();
        m_site = site;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override
    {
        *site = m_site;
        // The caller gets its own reference. Having no site is not an error: the result is null
        // with S_OK.
        if (m_site)
            m_site->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        g_testControlLog.closed = true;
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    // Asks the site for permission, announces the activation, fetches the window context and then
    // fills the log. Other verbs, or a missing site, are rejected before the site is called.
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override
    {
        if (verb != OLEIVERB_INPLACEACTIVATE || !site)
            return OLEOBJ_E_INVALIDVERB;
        IOleInPlaceSite* inPlace = nullptr;
        if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))))
            return E_NOINTERFACE;
        HRESULT hr = inPlace->CanInPlaceActivate();
        if (hr == S_OK)
            hr = inPlace->OnInPlaceActivate();
        IOleInPlaceFrame* frame = nullptr;
        IOleInPlaceUIWindow* document = nullptr;
        RECT position = {}, clip = {};
        // The structure size must be filled in before GetWindowContext is called.
        OLEINPLACEFRAMEINFO info = {sizeof(info)};
        if (SUCCEEDED(hr))
            hr = inPlace->GetWindowContext(&frame, &document, &position, &clip, &info);
        // The control needs just the window handle in info, so the frame and document are released
        // at once, even if the call failed.
        if (frame)
            frame->Release();
        if (document)
            document->Release();
        inPlace->Release();
        if (FAILED(hr))
            return hr;
        // Reached after the site calls have succeeded, so a failed activation leaves these log
        // fields untouched.
        g_testControlLog.activated = true;
        g_testControlLog.userMode = AmbientUserMode(site);
        g_testControlLog.parent = parent;
        g_testControlLog.frame = info.hwndFrame;
        // A rectangle passed with the verb takes precedence over the one from the site's window
        // context.
        g_testControlLog.position = rect ? *rect : position;
        m_inPlaceSite = site;
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override
    {
        *clsid = CLSID_LxTestControl;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    // OLEMISC_SETCLIENTSITEFIRST asks the container to call SetClientSite before it initialises
    // the control.
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override
    {
        *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_RECOMPOSEONRESIZE;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow and IOleInPlaceObject (windowless: no window of its own)
    STDMETHODIMP GetWindow(HWND* hwnd) override
    {
        *hwnd = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // Notifies the site that DoVerb remembered, then forgets it, so a second call does not notify
    // it again. The log flag is set even if the control was not active.
    STDMETHODIMP InPlaceDeactivate() override
    {
        g_testControlLog.deactivated = true;
        if (m_inPlaceSite) {
            IOleInPlaceSite* inPlace = nullptr;
            if (SUCCEEDED(m_inPlaceSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
                inPlace->OnInPlaceDeactivate();
                inPlace->Release();
            }
            m_inPlaceSite = nullptr;
        }
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override
    {
        // The position must not be null; the clip rectangle is ignored.
        g_testControlLog.position = *position;
        ++g_testControlLog.rectCalls;
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

private:
    // Releases the site if the container did not clear it with SetClientSite(null).
    ~TestControl()
    {
        if (m_site)
            m_site->Release();
    }

    ULONG m_refs = 1;
    IOleClientSite* m_site = nullptr;
    IOleClientSite* m_inPlaceSite = nullptr; // borrowed: the client site holds it
};

// Wipes the log, so a test must read the results of one control before creating the next. The cast
// picks one of the two IUnknown bases, as a direct conversion would be ambiguous.
IUnknown* NewTestControl()
{
    g_testControlLog = TestControlLog();
    return static_cast<IOleObject*>(new TestControl());
}

TestClassFactory g_controlFactory(NewTestControl);

} // namespace

// The cookie stays 0 when registration fails, and the destructor then has nothing to revoke.
TestControlRegistration::TestControlRegistration() : m_cookie(0)
{
    m_hr = CoRegisterClassObject(CLSID_LxTestControl, &g_controlFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                 &m_cookie);
}

TestControlRegistration::~TestControlRegistration()
{
    if (m_cookie)
        CoRevokeClassObject(m_cookie);
}

TestParentWindow::TestParentWindow()
{
    // A window class can be registered once per process, so the static makes later windows reuse
    // the first registration.
    static const bool registered = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LxTestHostParent";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    // Without WS_VISIBLE the window stays hidden.
    m_hwnd = CreateWindowExW(0, L"LxTestHostParent", L"host test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 400,
                             300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestParentWindow::~TestParentWindow()
{
    // The window may already have been destroyed during the test.
    if (IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

// Exceptions of other types pass through to the caller.
bool ThrowsOleException(const std::function<void()>& call, SCODE* code)
{
    try {
        call();
    } catch (COleException* e) {
        // The code must be read before Delete frees the exception.
        if (code != nullptr)
            *code = e->m_sc;
        e->Delete();
        return true;
    }
    return false;
}

// The callback gets three VARIANTs for five parameters, so the empty one can stand in for those
// after the flags.
bool CallNavigate2(const wchar_t* url, const Navigate2Call& invoke)
{
    static const BYTE params[] = VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
    VARIANT address, flags, none;
    VariantInit(&address);
    VariantInit(&flags);
    VariantInit(&none);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocString(url);
    flags.vt = VT_I4;
    flags.lVal = 14;
    bool returned = true;
    try {
        invoke(params, &address, &flags, &none);
    } catch (COleDispatchException* e) {
        returned = false;
        e->Delete();
    } catch (COleException* e) {
        returned = false;
        e->Delete();
    }
    // Frees the address string after a normal return and after either caught exception.
    VariantClear(&address);
    return returned;
}

} // namespace lxtest
