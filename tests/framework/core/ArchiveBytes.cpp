// Archives written to and read from memory.
#include "framework/Pch.h"
#include "tests/framework/core/ArchiveBytes.h"

namespace lxtest {

Bytes StoreArchive(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Close flushes the archive's buffer into the file; before that, GetLength could miss the
        // last bytes.
        ar.Close();
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

void LoadArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), UINT(bytes.size()));
    // Writing leaves the position at the end of the file, where the archive would find nothing to
    // load.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    read(ar);
}

} // namespace lxtest
