// A static in-process class factory for the test objects.
#include "tests/framework/ole/TestClassFactory.h"

namespace lxtest {

// Hands out a statically stored factory without counting references, and builds objects through
// the function it was given.
STDMETHODIMP TestClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP TestClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    IUnknown* object = m_create();
    // Releasing the creation reference afterwards leaves the caller's as the sole one, or destroys
    // the object if the interface was refused.
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

} // namespace lxtest
