// COleDispatchDriver against the in-process test automation object.
#include <gtest/gtest.h>

#include "framework/DispatchDriver.h"
#include "framework/Exceptions.h"
#include "tests/framework/ole/TestAutomation.h"
#include "tests/framework/ole/TestControl.h"

using namespace lxtest;

namespace {

// Release returns the count that is left, which is the count before the AddRef. The caller must
// hold a reference, or the object would be gone after this.
ULONG RefCount(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// The argument as the server received it, through the echo member.
template <typename... Args>
VARIANT Echo(COleDispatchDriver& driver, const BYTE* params, Args... args)
{
    // Starts as VT_EMPTY and is handed to the caller, who has to clear it when it holds a string
    // or an object.
    VARIANT result;
    VariantInit(&result);
    // params lists the argument types in order, so every argument must have exactly the C++ type
    // its entry stands for; hence the casts and the L suffixes at the calls.
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_VARIANT, &result, params, args...);
    return result;
}

// Gives each test its own automation object. The driver takes over the reference that
// CreateTestAutomation returns and releases it with the fixture.
class DispatchDriverTest : public ::testing::Test
{
protected:
    DispatchDriverTest() : driver(CreateTestAutomation()) {}
    COleDispatchDriver driver;
};

SCODE OleExceptionCode(COleDispatchDriver& driver, DISPID id, const BYTE* params, LONG arg)
{
    // If no exception delivers a code, S_OK remains and the comparison with the expected failure
    // does not hold.
    SCODE sc = S_OK;
    lxtest::ThrowsOleException([&] { driver.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, params, arg); }, &sc);
    return sc;
}

} // namespace

TEST_F(DispatchDriverTest, DispatchDriver_DispException_ThrowsDispatchExceptionWithDescription)
{
    // The exception is a heap object that outlives the catch block. Keeping the pointer lets the
    // checks run outside it, and Delete then frees the exception.
    COleDispatchException* caught = nullptr;
    try {
        driver.InvokeHelper(kRaise, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (COleDispatchException* e) {
        caught = e;
    }
    ASSERT_NE(nullptr, caught);
    EXPECT_STREQ(L"Store not found.", caught->m_strDescription);
    EXPECT_STREQ(L"LxTest", caught->m_strSource);
    // The literal is unsigned because it exceeds the range of a signed 32-bit value, so it needs
    // the cast to compare with an SCODE.
    EXPECT_EQ(static_cast<SCODE>(0x80040111), caught->m_scError);
    caught->Delete();
}

// A server may leave the exception record incomplete and supply a callback that fills it in. The
// driver has to call it before it copies the description, or this text would be absent.
TEST_F(DispatchDriverTest, DispatchDriver_DispException_CallsDeferredFillIn)
{
    COleDispatchException* caught = nullptr;
    try {
        driver.InvokeHelper(kRaiseDeferred, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (COleDispatchException* e) {
        caught = e;
    }
    ASSERT_NE(nullptr, caught);
    EXPECT_STREQ(L"Filled in later.", caught->m_strDescription);
    EXPECT_EQ(E_ABORT, caught->m_scError);
    caught->Delete();
}

TEST_F(DispatchDriverTest, DispatchDriver_OtherFailures_ThrowOleExceptionWithScode)
{
    static const BYTE params[] = VTS_I4;
    // The first two rows carry the same code, once by name and once as a number. Member 99 does
    // not exist in the object, so that failure comes from the lookup and its argument plays no
    // part.
    const struct { DISPID id; LONG arg; SCODE expected; } cases[] = {
        {kFailWith, E_ACCESSDENIED, E_ACCESSDENIED},
        {kFailWith, static_cast<LONG>(0x80070005), static_cast<SCODE>(0x80070005)},
        {99, 0, DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, OleExceptionCode(driver, c.id, params, c.arg)) << "member " << c.id;
}

// The call itself succeeds and returns a string; the failure comes from converting that string to
// VT_I4 afterwards.
TEST_F(DispatchDriverTest, DispatchDriver_UnconvertibleResult_ThrowsOleException)
{
    static const BYTE params[] = VTS_BSTR;
    long value = 0;
    SCODE sc = S_OK;
    lxtest::ThrowsOleException(
        [&] { driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_I4, &value, params, L"not a number"); }, &sc);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, sc);
}

// With no object attached the driver must report an error the caller can catch, rather than call
// through a null pointer.
TEST(DispatchDriver, DispatchDriver_EmptyHandle_ThrowsInsteadOfCrashing)
{
    COleDispatchDriver empty;
    EXPECT_TRUE(lxtest::ThrowsOleException(
        [&] { empty.InvokeHelper(kNothing, DISPATCH_PROPERTYGET, VT_EMPTY, nullptr, nullptr); }));
}

TEST_F(DispatchDriverTest, DispatchDriver_ValueArguments_ArriveWithTheirTypes)
{
    // Each array is a type list for one argument. The VTS_ macros are string literals, so each
    // list ends with a zero byte, and adjacent ones join into longer lists, as in the tests
    // further down.
    static const BYTE i2[] = VTS_I2, i4[] = VTS_I4, r4[] = VTS_R4, r8[] = VTS_R8, cy[] = VTS_CY,
                      date[] = VTS_DATE, bstr[] = VTS_BSTR, scode[] = VTS_SCODE, boolean[] = VTS_BOOL,
                      ui1[] = VTS_UI1, variant[] = VTS_VARIANT, dispatch[] = VTS_DISPATCH, unknown[] = VTS_UNKNOWN;
    VARIANT v = Echo(driver, i2, static_cast<short>(-7));
    EXPECT_EQ(VT_I2, v.vt); EXPECT_EQ(-7, v.iVal);
    v = Echo(driver, i4, 123456L);
    EXPECT_EQ(VT_I4, v.vt); EXPECT_EQ(123456, v.lVal);
    v = Echo(driver, r4, 1.5f);
    EXPECT_EQ(VT_R4, v.vt); EXPECT_FLOAT_EQ(1.5f, v.fltVal);
    v = Echo(driver, r8, 2.25);
    EXPECT_EQ(VT_R8, v.vt); EXPECT_DOUBLE_EQ(2.25, v.dblVal);
    CY money;
    // A CY counts ten-thousandths, so 12345 stands for 1.2345.
    money.int64 = 12345;
    v = Echo(driver, cy, money);
    EXPECT_EQ(VT_CY, v.vt); EXPECT_EQ(12345, v.cyVal.int64);
    // A DATE is a double counting days, here with half a day added. The type tag is what sets it
    // apart from VT_R8.
    v = Echo(driver, date, static_cast<DATE>(45000.5));
    EXPECT_EQ(VT_DATE, v.vt); EXPECT_DOUBLE_EQ(45000.5, v.date);
    v = Echo(driver, scode, E_FAIL);
    EXPECT_EQ(VT_ERROR, v.vt); EXPECT_EQ(E_FAIL, v.scode);
    // A BOOL of 1 has to become VARIANT_TRUE, which is -1.
    v = Echo(driver, boolean, TRUE);
    EXPECT_EQ(VT_BOOL, v.vt); EXPECT_EQ(VARIANT_TRUE, v.boolVal);
    // 200 would turn negative in a signed byte.
    v = Echo(driver, ui1, static_cast<BYTE>(200));
    EXPECT_EQ(VT_UI1, v.vt); EXPECT_EQ(200, v.bVal);
    // From here on results own memory or references and are cleared; the plain values before need
    // no clearing when v is overwritten.
    v = Echo(driver, bstr, L"Inbox");
    EXPECT_EQ(VT_BSTR, v.vt); EXPECT_STREQ(L"Inbox", v.bstrVal);
    VariantClear(&v);

    // A VARIANT argument is passed by pointer and arrives as its content: the server sees VT_I4,
    // not a nested variant.
    VARIANT in;
    VariantInit(&in);
    in.vt = VT_I4;
    in.lVal = 272;
    v = Echo(driver, variant, &in);
    EXPECT_EQ(VT_I4, v.vt); EXPECT_EQ(272, v.lVal);

    in.vt = VT_BSTR;
    in.bstrVal = SysAllocString(L"kept by the caller");
    v = Echo(driver, variant, &in);
    EXPECT_EQ(VT_BSTR, v.vt);
    // Cleared before the original is read: if both shared one string, it would be gone by now.
    VariantClear(&v);
    EXPECT_STREQ(L"kept by the caller", in.bstrVal); // borrowed, not freed by the call
    VariantClear(&in);

    // One reference belongs to the test. Each echoed result holds another until it is cleared, so
    // the count must be back at 1 after both calls.
    IDispatch* object = CreateTestAutomation();
    v = Echo(driver, dispatch, object);
    EXPECT_EQ(VT_DISPATCH, v.vt); EXPECT_EQ(object, v.pdispVal);
    VariantClear(&v);
    v = Echo(driver, unknown, static_cast<IUnknown*>(object));
    EXPECT_EQ(VT_UNKNOWN, v.vt); EXPECT_EQ(static_cast<IUnknown*>(object), v.punkVal);
    VariantClear(&v);
    EXPECT_EQ(1u, RefCount(object)); // the call borrowed it
    object->Release();
}

// DISPPARAMS stores arguments last first, so the driver has to reverse them. The expected text is
// the VARTYPE of each in call order: 3 is VT_I4, 8 VT_BSTR, 11 VT_BOOL and 9 VT_DISPATCH, which a
// null object pointer keeps.
TEST_F(DispatchDriverTest, DispatchDriver_Arguments_ArriveInCallOrder)
{
    static const BYTE params[] = VTS_I4 VTS_BSTR VTS_BOOL VTS_DISPATCH;
    CString types;
    driver.InvokeHelper(kArgTypes, DISPATCH_METHOD, VT_BSTR, &types, params, 1L, L"x", FALSE,
                        static_cast<IDispatch*>(nullptr));
    EXPECT_STREQ(L"3,8,11,9", types);
}

TEST_F(DispatchDriverTest, DispatchDriver_ReferenceArguments_ComeBackChanged)
{
    static const BYTE params[] = VTS_PI4 VTS_PBSTR VTS_PVARIANT;
    long number = 5;
    BSTR text = SysAllocString(L"a");
    VARIANT variant;
    VariantInit(&variant);
    driver.InvokeHelper(kBumpRef, DISPATCH_METHOD, VT_EMPTY, nullptr, params, &number, &text, &variant);
    EXPECT_EQ(6, number);
    EXPECT_STREQ(L"a!", text);
    EXPECT_EQ(VT_I4, variant.vt);
    EXPECT_EQ(42, variant.lVal);
    // Frees whatever text points to after the call, as the server may have replaced the string.
    SysFreeString(text);
}

TEST_F(DispatchDriverTest, DispatchDriver_Results_AreConvertedToTheRequestedType)
{
    static const BYTE i4[] = VTS_I4, bstr[] = VTS_BSTR, boolean[] = VTS_BOOL;
    CString text;
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BSTR, &text, i4, 7L);
    EXPECT_STREQ(L"7", text);
    long number = 0;
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_I4, &number, bstr, L"12");
    EXPECT_EQ(12, number);
    BOOL flag = FALSE;
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BOOL, &flag, boolean, TRUE);
    // Exactly 1: the -1 of VARIANT_TRUE must not come through into a BOOL.
    EXPECT_EQ(TRUE, flag);
    double real = 0;
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_R8, &real, i4, 3L);
    EXPECT_DOUBLE_EQ(3.0, real);
    short small = 0;
    // 300 does not fit in one byte, so both bytes of the short must be written.
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_I2, &small, i4, 300L);
    EXPECT_EQ(300, small);
    // VT_EMPTY with a null pointer discards the result of a member that does return one.
    driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_EMPTY, nullptr, i4, 1L);
}

TEST_F(DispatchDriverTest, DispatchDriver_ObjectResult_HandsOverOneReference)
{
    LPDISPATCH child = nullptr;
    driver.InvokeHelper(kChild, DISPATCH_PROPERTYGET, VT_DISPATCH, &child, nullptr);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(1u, RefCount(child));
    COleDispatchDriver handle;
    // Takes over the single reference without adding one; the handle releases it at the end of the
    // test.
    handle.AttachDispatch(child);
    handle.SetProperty(kText, VT_BSTR, L"child");
    CString text;
    handle.GetProperty(kText, VT_BSTR, &text);
    EXPECT_STREQ(L"child", text);
}

TEST_F(DispatchDriverTest, DispatchDriver_NoObjectResult_GivesNullWithoutThrowing)
{
    // Starts as a non-null dummy, so a null afterwards proves that the driver wrote the result.
    LPDISPATCH object = reinterpret_cast<LPDISPATCH>(1);
    driver.InvokeHelper(kNothing, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
    EXPECT_EQ(nullptr, object);
}

// A property put must name its value argument DISPID_PROPERTYPUT. The object records each call,
// the queries included, so only the first query after a put describes that put. This is why the
// text is set twice, once for the flags and once for the named argument.
TEST_F(DispatchDriverTest, DispatchDriver_PropertyPut_PassesTheNamedPutArgument)
{
    static const BYTE params[] = VTS_BSTR;
    driver.InvokeHelper(kText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, L"Temp PST");
    long flags = 0, named = 0;
    driver.GetProperty(kLastFlags, VT_I4, &flags);
    EXPECT_EQ(DISPATCH_PROPERTYPUT, flags);
    driver.GetProperty(kLastNamedArg, VT_I4, &named); // reports the GetProperty before it
    EXPECT_EQ(0, named);
    driver.SetProperty(kText, VT_I4, 14L);
    driver.GetProperty(kLastNamedArg, VT_I4, &named);
    EXPECT_EQ(DISPID_PROPERTYPUT, named);
    CString text;
    driver.GetProperty(kText, VT_BSTR, &text);
    // The put sent the number 14; reading it back as VT_BSTR gives its text.
    EXPECT_STREQ(L"14", text);
}

TEST(DispatchDriver, DispatchDriver_CopyAndAssignment_AddReference)
{
    IDispatch* object = CreateTestAutomation();
    {
        // Takes over the reference from creation, so copying to second makes 2 and assigning to
        // third makes 3. The self-assignment must not release the object or count it again.
        COleDispatchDriver first(object);
        COleDispatchDriver second(first);
        EXPECT_EQ(object, static_cast<LPDISPATCH>(second));
        EXPECT_EQ(2u, RefCount(object));
        COleDispatchDriver third;
        third = first;
        EXPECT_EQ(3u, RefCount(object));
        third = third;
        EXPECT_EQ(3u, RefCount(object));
        object->AddRef(); // keeps it alive after the handles go
    }
    EXPECT_EQ(1u, RefCount(object));
    object->Release();
}

TEST(DispatchDriver, DispatchDriver_AttachDetachRelease_KeepOwnershipStraight)
{
    IDispatch* a = CreateTestAutomation();
    IDispatch* b = CreateTestAutomation();
    // Each object now has two references, one for the handle and one for the test. Replacing a
    // drops it to 1, while detaching b leaves it at 2 until the test releases the returned one.
    a->AddRef();
    b->AddRef();
    COleDispatchDriver handle(a);
    handle.AttachDispatch(b); // releases a
    EXPECT_EQ(1u, RefCount(a));
    EXPECT_EQ(b, handle.DetachDispatch());
    EXPECT_EQ(nullptr, handle.m_lpDispatch);
    EXPECT_EQ(2u, RefCount(b)); // the detached reference is the caller's
    b->Release();
    // FALSE means that no reference is handed over, so ReleaseDispatch only forgets the pointer
    // and a stays at 1.
    handle.AttachDispatch(a, FALSE); // borrowed: not released
    handle.ReleaseDispatch();
    EXPECT_EQ(nullptr, handle.m_lpDispatch);
    EXPECT_EQ(1u, RefCount(a));
    a->Release();
    b->Release();
}

// Creation reports failure by its return value, and the code goes into the exception object only
// if the caller passes one.
TEST(DispatchDriver, DispatchDriver_CreateByUnknownProgId_FailsWithScodeAndNoThrow)
{
    COleDispatchDriver driver;
    COleException error;
    EXPECT_FALSE(driver.CreateDispatch(L"LxTest.NoSuchServer", &error));
    EXPECT_EQ(CO_E_CLASSSTRING, error.m_sc);
    EXPECT_EQ(nullptr, driver.m_lpDispatch);
    EXPECT_FALSE(driver.CreateDispatch(L"LxTest.NoSuchServer")); // without a record
}

// A CLSID needs no ProgID lookup, so the failure comes from finding the class and has a different
// code.
TEST(DispatchDriver, DispatchDriver_CreateByUnregisteredClsid_FailsWithClassNotRegistered)
{
    static const CLSID missing = {0x5b0e8e61, 0x3c2a, 0x4f4b, {0x9d, 0x7e, 0, 0, 0, 0, 0, 1}};
    COleDispatchDriver driver;
    COleException error;
    EXPECT_FALSE(driver.CreateDispatch(missing, &error));
    EXPECT_EQ(REGDB_E_CLASSNOTREG, error.m_sc);
}

TEST(DispatchDriver, DispatchDriver_CreateByProgId_ReachesTheRegisteredServer)
{
    // Declared before the driver and so destroyed after it: the registration lasts as long as the
    // object is in use.
    TestAutomationRegistration registration;
    ASSERT_EQ(S_OK, registration.Result());
    COleDispatchDriver driver;
    COleException error;
    ASSERT_TRUE(driver.CreateDispatch(kTestAutomationProgId, &error)) << std::hex << error.m_sc;
    driver.SetProperty(kText, VT_BSTR, L"created");
    CString text;
    driver.GetProperty(kText, VT_BSTR, &text);
    EXPECT_STREQ(L"created", text);
}
