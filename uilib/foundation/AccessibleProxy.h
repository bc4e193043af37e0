// ILxAccessible and CLxAccessibleProxy: the COM face (IAccessible) of a library window or element.
#pragma once
#include <windows.h>
#include <oleacc.h>

// The twenty-one IAccessible operations as a plain C++ interface, implemented by library objects.
class ILxAccessible
{
public:
    virtual HRESULT get_accParent(IDispatch** parent) = 0;
    virtual HRESULT get_accChildCount(long* count) = 0;
    virtual HRESULT get_accChild(VARIANT child, IDispatch** dispatch) = 0;
    virtual HRESULT get_accName(VARIANT child, BSTR* name) = 0;
    virtual HRESULT get_accValue(VARIANT child, BSTR* value) = 0;
    virtual HRESULT get_accDescription(VARIANT child, BSTR* description) = 0;
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role) = 0;
    virtual HRESULT get_accState(VARIANT child, VARIANT* state) = 0;
    virtual HRESULT get_accHelp(VARIANT child, BSTR* help) = 0;
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) = 0;
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) = 0;
    virtual HRESULT get_accFocus(VARIANT* child) = 0;
    virtual HRESULT get_accSelection(VARIANT* children) = 0;
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action) = 0;
    virtual HRESULT accSelect(long flags, VARIANT child) = 0;
    virtual HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) = 0;
    virtual HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) = 0;
    virtual HRESULT accHitTest(long x, long y, VARIANT* child) = 0;
    virtual HRESULT accDoDefaultAction(VARIANT child) = 0;
    virtual HRESULT put_accName(VARIANT child, BSTR name) = 0;
    virtual HRESULT put_accValue(VARIANT child, BSTR value) = 0;

protected:
    ~ILxAccessible() = default;
};

// A reference-counted IAccessible that forwards to its target until the target detaches.
// After Detach every call answers RPC_E_DISCONNECTED, so clients never reach a destroyed object.
class CLxAccessibleProxy : public IAccessible
{
public:
    // dispatchEnabled: whether QueryInterface hands out IDispatch (automation of the object).
    CLxAccessibleProxy(ILxAccessible* target, BOOL dispatchEnabled);
    CLxAccessibleProxy(const CLxAccessibleProxy&) = delete;
    CLxAccessibleProxy& operator=(const CLxAccessibleProxy&) = delete;

    // Cuts the target off and disconnects external COM clients.
    void Detach();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excepInfo, UINT* argErr) override;

    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* child) override;
    STDMETHODIMP get_accSelection(VARIANT* children) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long x, long y, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

private:
    virtual ~CLxAccessibleProxy() = default;

    template <typename Call>
    HRESULT Forward(Call call);

    LONG m_refs = 1;
    ILxAccessible* m_target;
    BOOL m_dispatchEnabled;
};

// A newly allocated BSTR of a string; throws the framework's memory exception when allocation fails.
BSTR LxAllocAccessibleString(const wchar_t* text);
