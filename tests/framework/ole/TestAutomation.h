// A small automation object served inside the test executable, and its in-process registration.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace lxtest {

// DISPIDs of the test object's members.
enum TestMember : DISPID {
    kEcho = 1,          // method: returns its one argument unchanged
    kText = 2,          // property get/put BSTR
    kRaise = 3,         // method: fails with DISP_E_EXCEPTION ("Store not found.", source "LxTest")
    kFailWith = 4,      // method (I4 hr): returns that HRESULT
    kNothing = 5,       // get: VT_EMPTY, "no object"
    kChild = 6,         // get: a new test object
    kArgTypes = 7,      // method: BSTR listing the received types in call order, e.g. "3,8"
    kBumpRef = 8,       // method: increments a by-reference I4, appends "!" to a by-reference BSTR
    kRaiseDeferred = 9, // method: DISP_E_EXCEPTION whose text comes from pfnDeferredFillIn
    kLastFlags = 10,    // get: I4, the wFlags of the previous call
    kLastNamedArg = 11, // get: I4, the named-argument DISPID of the previous call (0: none)
};

// A new test object (one reference).
IDispatch* CreateTestAutomation();

// The CLSID and programmatic identifier under which RegisterTestAutomation serves the object.
extern const CLSID CLSID_LxTestAutomation;
extern const wchar_t kTestAutomationProgId[];

// Serves the object by CLSID (CoRegisterClassObject) and ProgID (HKCU\Software\Classes) while alive.
class TestAutomationRegistration
{
public:
    TestAutomationRegistration();
    ~TestAutomationRegistration();
    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
    DWORD m_cookie;
    bool m_machineKey;
};

} // namespace lxtest
