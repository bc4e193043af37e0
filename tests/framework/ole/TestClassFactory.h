// A static in-process class factory for the test objects.
#pragma once
#include <windows.h>
#include <ole2.h>

namespace lxtest {

// Lives as a static object (AddRef/Release do not count); creates objects through a function.
class TestClassFactory final : public IClassFactory
{
public:
    // A new object with one reference.
    using CreateFn = IUnknown* (*)();

    explicit TestClassFactory(CreateFn create) : m_create(create) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    CreateFn m_create;
};

} // namespace lxtest
