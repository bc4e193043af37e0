// Late-bound calls on the stand-in server the way the engine makes them, and a fixture around it.
#include "tests/standins/StandinTestSupport.h"

#include "tests/standins/StandinDispids.h"

#include "tests/TestSupport.h"

namespace standintest {

VARIANT Str(const wchar_t* text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

VARIANT Int(int value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// A VARIANT's true is VARIANT_TRUE, which is -1, so the bool is mapped and not copied as 1.
VARIANT Bool(bool value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// Takes a reference of its own, so the caller keeps the one it has, and clearing the VARIANT gives
// back only this one. Null yields a VT_DISPATCH that holds nothing.
VARIANT Obj(IDispatch* object)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    if (object)
        object->AddRef();
    return v;
}

// Releases the held reference before taking the other's. Without the self check, Reset would null
// the pointer that is about to be copied and the object would be lost.
Disp& Disp::operator=(Disp&& o) noexcept
{
    if (this != &o) {
        Reset();
        p_ = o.p_;
        o.p_ = nullptr;
    }
    return *this;
}

void Disp::Reset()
{
    if (p_)
        p_->Release();
    p_ = nullptr;
}

std::wstring Outcome::text() const
{
    return value.v.vt == VT_BSTR && value.v.bstrVal ? value.v.bstrVal : L"";
}

// Gives -99999 for everything but VT_I4, so an empty result or a VT_BOOL stands out in a
// comparison instead of passing as 0.
int Outcome::number() const
{
    return value.v.vt == VT_I4 ? value.v.lVal : -99999;
}

// Moves the reference out of the result. Disp takes it over without AddRef, so the VARIANT is
// emptied by hand; otherwise Var's destructor would release it a second time. A second call
// returns an empty handle.
Disp Outcome::object()
{
    if (value.v.vt != VT_DISPATCH)
        return Disp();
    Disp d(value.v.pdispVal);
    value.v.vt = VT_EMPTY;
    value.v.pdispVal = nullptr;
    return d;
}

void Invoke(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args, Outcome& out)
{
    // IDispatch expects the arguments last to first: {path, 2, name} is sent as {name, 2, path}.
    // The copy is shallow and shares its strings and objects with args, so only args is cleared at
    // the end.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // A property put must name its new value DISPID_PROPERTYPUT. That name belongs to the first
    // element of the reversed array, which is the last argument given.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    EXCEPINFO excep = {};
    UINT argErr = 0;
    VariantClear(&out.value.v);
    out.description.clear();
    out.hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &out.value.v, &excep, &argErr);
    if (out.hr == DISP_E_EXCEPTION && excep.bstrDescription)
        out.description = excep.bstrDescription;
    if (out.hr == DISP_E_EXCEPTION)
        out.code = excep.scode;
    // The caller owns the exception's strings, whatever the result was. EXCEPINFO starts zeroed,
    // and SysFreeString ignores null.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    for (auto& v : args)
        VariantClear(&v);
}

void Get(IDispatch* d, DISPID id, Outcome& out, std::vector<VARIANT> args)
{
    Invoke(d, id, DISPATCH_PROPERTYGET, std::move(args), out);
}

void Put(IDispatch* d, DISPID id, VARIANT value, Outcome& out)
{
    Invoke(d, id, DISPATCH_PROPERTYPUT, {value}, out);
}

void Method(IDispatch* d, DISPID id, std::vector<VARIANT> args, Outcome& out)
{
    Invoke(d, id, DISPATCH_METHOD, std::move(args), out);
}

Disp GetObj(IDispatch* d, DISPID id)
{
    Outcome out;
    Get(d, id, out);
    return out.object();
}

Disp CallObj(IDispatch* d, DISPID id, std::vector<VARIANT> args)
{
    Outcome out;
    Method(d, id, std::move(args), out);
    return out.object();
}

std::wstring GetText(IDispatch* d, DISPID id)
{
    Outcome out;
    Get(d, id, out);
    return out.text();
}

int GetInt(IDispatch* d, DISPID id)
{
    Outcome out;
    Get(d, id, out);
    return out.number();
}

// COM must already be initialised on the calling thread. An unknown ProgID and a failed creation
// both give an empty handle.
Disp CreateByProgId(const wchar_t* progId)
{
    CLSID clsid;
    IDispatch* p = nullptr;
    if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&p))))
        return Disp();
    return Disp(p);
}

// Function statics run Load once, at the first call. Its result is dropped, because SetUp looks at
// the Reset pointer instead.
StandinApi& StandinTest::Api()
{
    static StandinApi api;
    static bool loaded = api.Load();
    (void)loaded;
    return api;
}

void StandinTest::SetUp()
{
    ASSERT_NE(Api().Reset, nullptr) << "the stand-in is not registered in this prefix";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    static int counter = 0;
    // The tick count and the counter keep directories apart when the same test is repeated in one
    // process.
    std::string name = std::string("standins/") + info->test_suite_name() + "." + info->name() + "-" +
                       std::to_string(GetTickCount()) + "-" + std::to_string(++counter);
    root_ = lxtest::ScratchDir(name);
    Api().Reset(root_.c_str());
}

void StandinTest::TearDown()
{
    // GoogleTest runs TearDown even after SetUp failed, and then there may be no function to call.
    if (!Api().MalformedCount)
        return;
    std::wstring log = CallLog();
    EXPECT_EQ(Api().MalformedCount(), 0) << "call log:\n" << std::string(log.begin(), log.end());
}

std::wstring StandinTest::CallLog() const
{
    // The first call only asks for the length, which leaves out the terminator. The buffer has one
    // character more for it, and resize drops it again.
    int n = Api().CallLog(nullptr, 0);
    std::wstring buf(n + 1, L'\0');
    Api().CallLog(&buf[0], n + 1);
    buf.resize(n);
    return buf;
}

std::wstring StandinTest::StoreTree(const std::wstring& storeOrPst) const
{
    int n = Api().StoreTree(storeOrPst.c_str(), nullptr, 0);
    std::wstring buf(n + 1, L'\0');
    Api().StoreTree(storeOrPst.c_str(), &buf[0], n + 1);
    buf.resize(n);
    return buf;
}

std::wstring StandinTest::FolderDir(const std::wstring& storeOrPst, const std::wstring& path) const
{
    wchar_t buf[MAX_PATH * 2] = {};
    Api().FolderDir(storeOrPst.c_str(), path.c_str(), buf, MAX_PATH * 2);
    return buf;
}

// A missing file, section or key reads as an empty string, just like a key with no value.
std::wstring ReadIni(const std::wstring& file, const wchar_t* section, const wchar_t* key)
{
    wchar_t buf[4096] = {};
    GetPrivateProfileStringW(section, key, L"", buf, 4096, file.c_str());
    return buf;
}

bool Contains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

ScratchFolder OpenScratchFolder(const std::wstring& pstPath)
{
    ScratchFolder scratch;
    scratch.session = CreateByProgId(L"Redemption.RDOSession");
    scratch.store = CallObj(scratch.session.get(), id::OpenPstFile,
                            {Str(pstPath.c_str()), Int(2), Str(L"Temp PST"), Str(L""), Int(0)});
    Disp folder = CallObj(scratch.store.get(), id::StandardFolder, {Int(6)});
    scratch.items = GetObj(folder.get(), id::FolderItems);
    return scratch;
}

} // namespace standintest
