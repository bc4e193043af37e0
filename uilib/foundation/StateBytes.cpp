// A user-interface state kept as bytes through an archive.
#include "framework/Pch.h"
#include "uilib/foundation/StateBytes.h"

#include "framework/ErrorReport.h"

#include <cstdlib>

namespace {

// Turns what a function writes to an archive into a byte vector, and feeds such bytes back to a
// reading function, with errors ending as FALSE.
constexpr UINT kGrowBy = 1024;
constexpr UINT kArchiveBuffer = 4096;

} // namespace

BOOL LxStoreStateBytes(const std::function<void(CArchive&)>& store, std::vector<BYTE>& bytes, const char* where)
{
    bytes.clear();
    CMemFile file(kGrowBy);
    BOOL stored = AfxCatchAndReport(where, [&] {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        store(ar);
        ar.Close();
    });
    // Length is taken before Detach, which resets the file. Closing the archive above has already
    // flushed its buffer into the file.
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* data = file.Detach();
    if (stored && data != nullptr)
        bytes.assign(data, data + length);
    std::free(data);
    return stored && data != nullptr;
}

BOOL LxLoadStateBytes(const BYTE* data, UINT length, const std::function<void(CArchive&)>& load, const char* where)
{
    if (data == nullptr)
        return FALSE;
    CMemFile file(const_cast<BYTE*>(data), length);
    BOOL loaded = FALSE;
    {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        loaded = AfxCatchAndReport(where, [&] {
            load(ar);
            ar.Close();
        });
        // Abort disconnects the archive without another flush, so its destructor has nothing left
        // that could throw.
        if (!loaded)
            ar.Abort();
    }
    file.Detach();
    return loaded;
}
