// Late-bound calls on the stand-in server the way the engine makes them, and a fixture around it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>
#include <string>
#include <vector>

#include "standins/StandinControl.h"
#include "tests/standins/StandinFiles.h"

namespace standintest {

// A VARIANT that clears itself.
struct Var
{
    VARIANT v;
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

VARIANT Str(const wchar_t* text);
VARIANT Int(int value);
VARIANT Bool(bool value);
VARIANT Obj(IDispatch* object);

// One owned IDispatch reference.
class Disp
{
public:
    Disp() = default;
    explicit Disp(IDispatch* p) : p_(p) {}
    ~Disp() { Reset(); }
    Disp(Disp&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    Disp& operator=(Disp&& o) noexcept;
    Disp(const Disp&) = delete;
    Disp& operator=(const Disp&) = delete;
    void Reset();
    IDispatch* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    IDispatch* p_ = nullptr;
};

// The outcome of one call: HRESULT, result and the exception description.
struct Outcome
{
    HRESULT hr = S_OK;
    Var value;
    std::wstring description;
    HRESULT code = S_OK; // the exception's error code (scode)
    bool ok() const { return hr == S_OK; }
    std::wstring text() const;
    int number() const;
    Disp object();
};

// Arguments are given in declaration order and cleared after the call.
void Invoke(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args, Outcome& out);
void Get(IDispatch* d, DISPID id, Outcome& out, std::vector<VARIANT> args = {});
void Put(IDispatch* d, DISPID id, VARIANT value, Outcome& out);
void Method(IDispatch* d, DISPID id, std::vector<VARIANT> args, Outcome& out);
// Convenience: the object a get or method returns (empty handle when none or failed).
Disp GetObj(IDispatch* d, DISPID id);
Disp CallObj(IDispatch* d, DISPID id, std::vector<VARIANT> args);
std::wstring GetText(IDispatch* d, DISPID id);
int GetInt(IDispatch* d, DISPID id);

Disp CreateByProgId(const wchar_t* progId);

// Loads the registered stand-in once and gives every test a fresh store root.
class StandinTest : public ::testing::Test
{
public:
    static StandinApi& Api();

protected:
    void SetUp() override;
    void TearDown() override;
    std::wstring CallLog() const;
    std::wstring StoreTree(const std::wstring& storeOrPst) const;
    std::wstring FolderDir(const std::wstring& storeOrPst, const std::wstring& path) const;
    std::wstring Root() const { return root_; }

    std::wstring root_;
};

std::wstring ReadIni(const std::wstring& file, const wchar_t* section, const wchar_t* key);

// A session with a new PST at the path and the item collection of its standard folder 6.
struct ScratchFolder
{
    Disp session, store, items;
};
ScratchFolder OpenScratchFolder(const std::wstring& pstPath);
bool Contains(const std::wstring& text, const std::wstring& part);

} // namespace standintest
