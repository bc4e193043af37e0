// Hand-written IDispatch base of every stand-in object: member tables, argument checks, log, failures.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>

namespace standin {

enum class CallKind { Get, Put, Method };

// One member of an object kind. args: one letter per argument, S text, I integer, B flag, D object.
// result: S text, I integer, D object, '-' none. secretArg: index of a password argument, or -1.
struct Member
{
    DISPID id;
    const wchar_t* name;
    CallKind kind;
    const char* args;
    char result;
    int secretArg;
};

// A business failure: becomes DISP_E_EXCEPTION with this description, and code as the exception's error code
// (DISP_E_EXCEPTION itself when the failure has no code of its own).
struct BusinessError
{
    std::wstring description;
    HRESULT code = DISP_E_EXCEPTION;
};
[[noreturn]] void Raise(const std::wstring& description, HRESULT code = DISP_E_EXCEPTION);
// The code of a failed write: the system's last error, or E_FAIL when it gave none.
HRESULT LastWriteError();
// Raises "The <what> index N is out of range." unless 1 <= index <= count.
void RequireIndex(const wchar_t* what, int index, size_t count);

class DispatchObject;

// The checked arguments of one call, in declaration order.
class Args
{
public:
    explicit Args(size_t count) : values_(count) {}
    ~Args();
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    VARIANT& At(size_t i) { return values_[i]; }
    std::wstring Str(size_t i) const;
    int Int(size_t i) const;
    bool Bool(size_t i) const;
    // The stand-in object passed, or nullptr when it is null or foreign.
    DispatchObject* Object(size_t i) const;

private:
    std::vector<VARIANT> values_;
};

class DispatchObject : public IDispatch
{
public:
    DispatchObject(const wchar_t* kind, const Member* members, size_t count);
    virtual ~DispatchObject();
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    const wchar_t* KindName() const { return kind_; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;

    // The stand-in object behind an IDispatch, or nullptr.
    static DispatchObject* From(IDispatch* dispatch);

protected:
    // Runs one checked call; throws BusinessError for a business failure.
    virtual void Call(const Member& member, Args& args, VARIANT& result) = 0;

    // Result helpers; ReturnObject hands over the new object's first reference (nullptr: no object).
    static void ReturnObject(VARIANT& result, DispatchObject* object);
    static void ReturnText(VARIANT& result, const std::wstring& text);
    static void ReturnInt(VARIANT& result, int value);

private:
    const Member* FindMember(DISPID id) const;
    HRESULT Malformed(const std::wstring& what, HRESULT hr);
    HRESULT CheckArgs(const Member& member, DISPPARAMS* params, Args& args, UINT* argErr);
    std::wstring LogLine(const Member& member, Args& args) const;

    LONG refs_ = 1;
    const wchar_t* kind_;
    const Member* members_;
    size_t count_;
};

// Objects with no members: the store lookup key and a folder's auxiliary object.
class EmptyObject : public DispatchObject
{
public:
    explicit EmptyObject(const wchar_t* kind);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;
};

// Creates an object with one reference.
template <class T, class... A> T* Create(A&&... a)
{
    return new T(static_cast<A&&>(a)...);
}

} // namespace standin
