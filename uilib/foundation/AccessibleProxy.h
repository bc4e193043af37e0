// ILxAccessible and CLxAccessibleProxy: the COM face (IAccessible) of a library window or element.
#pragma once
#include <windows.h>
#include <oleacc.h>

// The twenty-one IAccessible operations, one X(name, (parameters), (arguments)) each: the one list
// from which the interface, its implementations and the forwarders declare and define them.
// clang-format off
#define LX_IACCESSIBLE_OPERATIONS(X) \
    X(get_accParent, (IDispatch** parent), (parent)) \
    X(get_accChildCount, (long* count), (count)) \
    X(get_accChild, (VARIANT child, IDispatch** dispatch), (child, dispatch)) \
    X(get_accName, (VARIANT child, BSTR* name), (child, name)) \
    X(get_accValue, (VARIANT child, BSTR* value), (child, value)) \
    X(get_accDescription, (VARIANT child, BSTR* description), (child, description)) \
    X(get_accRole, (VARIANT child, VARIANT* role), (child, role)) \
    X(get_accState, (VARIANT child, VARIANT* state), (child, state)) \
    X(get_accHelp, (VARIANT child, BSTR* help), (child, help)) \
    X(get_accHelpTopic, (BSTR* helpFile, VARIANT child, long* topic), (helpFile, child, topic)) \
    X(get_accKeyboardShortcut, (VARIANT child, BSTR* shortcut), (child, shortcut)) \
    X(get_accFocus, (VARIANT* child), (child)) \
    X(get_accSelection, (VARIANT* children), (children)) \
    X(get_accDefaultAction, (VARIANT child, BSTR* action), (child, action)) \
    X(accSelect, (long flags, VARIANT child), (flags, child)) \
    X(accLocation, (long* left, long* top, long* width, long* height, VARIANT child), \
      (left, top, width, height, child)) \
    X(accNavigate, (long direction, VARIANT start, VARIANT* end), (direction, start, end)) \
    X(accHitTest, (long x, long y, VARIANT* child), (x, y, child)) \
    X(accDoDefaultAction, (VARIANT child), (child)) \
    X(put_accName, (VARIANT child, BSTR name), (child, name)) \
    X(put_accValue, (VARIANT child, BSTR value), (child, value))
// clang-format on

#define LX_DECLARE_IACCESSIBLE_OPERATION(name, parameters, arguments) HRESULT name parameters override;
// Declares the twenty-one operations in a class that implements ILxAccessible.
#define LX_DECLARE_IACCESSIBLE_OPERATIONS LX_IACCESSIBLE_OPERATIONS(LX_DECLARE_IACCESSIBLE_OPERATION)

// The IAccessible operations as a plain C++ interface, implemented by library objects.
class ILxAccessible
{
public:
#define LX_PURE_IACCESSIBLE_OPERATION(name, parameters, arguments) virtual HRESULT name parameters = 0;
    LX_IACCESSIBLE_OPERATIONS(LX_PURE_IACCESSIBLE_OPERATION)
#undef LX_PURE_IACCESSIBLE_OPERATION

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

#define LX_PROXY_IACCESSIBLE_OPERATION(name, parameters, arguments) STDMETHODIMP name parameters override;
    LX_IACCESSIBLE_OPERATIONS(LX_PROXY_IACCESSIBLE_OPERATION)
#undef LX_PROXY_IACCESSIBLE_OPERATION

private:
    virtual ~CLxAccessibleProxy() = default;

    template <typename Call>
    HRESULT Forward(Call call);

    LONG m_refs = 1;
    ILxAccessible* m_target;
    BOOL m_dispatchEnabled;
};

// An ILxAccessible that forwards every operation to another IAccessible (E_FAIL while there is
// none); derived classes answer the operations they change themselves.
class CLxForwardingAccessible : public ILxAccessible {
public:
    CLxForwardingAccessible() = default;
    virtual ~CLxForwardingAccessible();
    CLxForwardingAccessible(const CLxForwardingAccessible&) = delete;
    CLxForwardingAccessible& operator=(const CLxForwardingAccessible&) = delete;

    LX_DECLARE_IACCESSIBLE_OPERATIONS

protected:
    // The object forwarded to; its reference is released with this object.
    IAccessible* m_forwardTo = nullptr;
};

// A newly allocated BSTR of a string; throws the framework's memory exception when allocation fails.
BSTR LxAllocAccessibleString(const wchar_t* text);
