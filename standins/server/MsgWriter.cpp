// Writes a small but real .msg compound file: class, subject, body and the original MIME.
#include "standins/server/MsgWriter.h"

#include <objbase.h>

#include "standins/StandinControl.h"

namespace standin {

namespace {

// Releases a COM interface pointer when it goes out of scope.
template <class T> struct Owned
{
    T* p = nullptr;
    // Runs on early returns too, so the functions below can leave on a failed HRESULT without
    // cleanup of their own. A pointer that is still null is skipped.
    ~Owned()
    {
        if (p)
            p->Release();
    }
};

// Creates the stream even when size is 0, so an empty subject or body still leaves an empty stream
// in the file; data is not read in that case.
HRESULT WriteStream(IStorage* storage, const std::wstring& name, const void* data, ULONG size)
{
    Owned<IStream> stream;
    HRESULT hr = storage->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream.p);
    if (FAILED(hr))
        return hr;
    ULONG written = 0;
    return size ? stream.p->Write(data, size, &written) : S_OK;
}

// Sizes are in bytes and leave out the terminator: "Hi" becomes 4 bytes under stem + 001F, or 2
// bytes under stem + 001E with a single-byte code page.
HRESULT WriteText(IStorage* storage, const wchar_t* stem, const std::wstring& text, bool unicode)
{
    if (unicode)
        return WriteStream(storage, std::wstring(stem) + L"001F", text.data(),
                           static_cast<ULONG>(text.size() * sizeof(wchar_t)));
    std::string ansi;
    // WideCharToMultiByte fails on a length of 0, so empty text skips it. The first call measures,
    // the second fills the resized string.
    if (!text.empty()) {
        int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        ansi.resize(n);
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &ansi[0], n, nullptr, nullptr);
    }
    return WriteStream(storage, std::wstring(stem) + L"001E", ansi.data(), static_cast<ULONG>(ansi.size()));
}

} // namespace

HRESULT WriteMsgFile(const std::wstring& path, const MsgContent& content, bool unicode)
{
    Owned<IStorage> storage;
    HRESULT hr = StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage.p);
    if (FAILED(hr))
        return hr;
    // The property stream begins with a 32-byte header for a top-level message.
    BYTE header[32] = {};
    // The initializers run left to right and all five writes are tried before the loop checks
    // them; the first failure in this order is returned.
    const HRESULT steps[] = {
        WriteText(storage.p, STANDIN_MSG_CLASS_STREAM, content.messageClass, unicode),
        WriteText(storage.p, STANDIN_MSG_SUBJECT_STREAM, content.subject, unicode),
        WriteText(storage.p, STANDIN_MSG_BODY_STREAM, content.body, unicode),
        WriteStream(storage.p, STANDIN_MSG_MIME_STREAM, content.mime.data(), static_cast<ULONG>(content.mime.size())),
        WriteStream(storage.p, L"__properties_version1.0", header, sizeof(header)),
    };
    for (HRESULT step : steps)
        if (FAILED(step))
            return step;
    // Declared after storage, so it is released first. Nothing is put into this substorage.
    Owned<IStorage> names;
    hr = storage.p->CreateStorage(L"__nameid_version1.0", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &names.p);
    if (FAILED(hr))
        return hr;
    return storage.p->Commit(STGC_DEFAULT);
}

} // namespace standin
