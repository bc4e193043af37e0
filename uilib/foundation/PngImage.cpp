// CLxPngImage.
#include "framework/Pch.h"
#include "uilib/foundation/PngImage.h"
#include "framework/Image.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// Loads PNG pictures into a CBitmap from a resource, a file or memory, and encodes the bitmap back
// to PNG. Resource loads end in LoadFromBuffer(), which looks in a shared cache of decoded pixels
// before running the codec; files go to the codec directly. Both file saves go through
// SaveToBuffer(). One mutex covers the shared codec image, the cache and the decode counter, while
// attaching a loaded bitmap to the object happens outside it.
IMPLEMENT_DYNAMIC(CLxPngImage, CBitmap)

BOOL CLxPngImage::codecsAvailable = FALSE;

namespace {

constexpr LPCTSTR kPngResourceType = L"PNG";

// One codec object for every load and save, and the decoded pictures: any thread may load or save under this lock.
std::mutex& CodecLock()
{
    static std::mutex lock;
    return lock;
}

CImage& SharedImage()
{
    static CImage image;
    return image;
}

// An HGLOBAL freed when the scope ends.
struct GlobalBlock {
    HGLOBAL handle;
    explicit GlobalBlock(HGLOBAL h) : handle(h) {}
    ~GlobalBlock()
    {
        if (handle)
            ::GlobalFree(handle);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
};

// The pictures already decoded, by their PNG bytes: a style loads the same images each time a look is made or its
// colours are worked out again, and decoding is most of that time. The cache keeps pixels, not bitmaps, and each
// load gets a bitmap of its own to change. Only bottom-up 24- and 32-bit pictures are kept (what the codecs give for
// PNG without a palette); the whole cache goes when it would pass its size. Callers hold CodecLock().
class DecodedPngCache {
public:
    HBITMAP CopyOf(const BYTE* bytes, UINT count) const
    {
        // The whole PNG is compared, sizes first, so two different pictures cannot be mixed up.
        for (const Entry& entry : m_entries) {
            if (entry.png.size() == count && std::memcmp(entry.png.data(), bytes, count) == 0)
                return MakeBitmap(entry);
        }
        return nullptr;
    }
    void Keep(const BYTE* bytes, UINT count, HBITMAP bitmap)
    {
        DIBSECTION dib = {};
        // GetObject() fills a whole DIBSECTION only for a DIB section; a device bitmap gives a
        // smaller size and is not kept. A negative height would mean top-down rows.
        if (::GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr ||
            (dib.dsBmih.biBitCount != 24 && dib.dsBmih.biBitCount != 32) || dib.dsBmih.biCompression != BI_RGB ||
            dib.dsBmih.biHeight <= 0)
            return;
        // Rows include their padding: a 24-bit row of 10 pixels counts 32 bytes, not 30. The PNG
        // bytes count towards the limit too.
        const size_t pixelBytes = static_cast<size_t>(dib.dsBm.bmWidthBytes) * static_cast<size_t>(dib.dsBm.bmHeight);
        const size_t size = pixelBytes + count;
        if (size > kLimitBytes)
            return;
        // Emptying the cache does not touch bitmaps already handed out, as those have pixels of
        // their own.
        if (m_bytes + size > kLimitBytes)
            Clear();
        Entry entry;
        entry.png.assign(bytes, bytes + count);
        entry.header = dib.dsBmih;
        entry.header.biSize = sizeof(BITMAPINFOHEADER);
        const BYTE* pixels = static_cast<const BYTE*>(dib.dsBm.bmBits);
        entry.pixels.assign(pixels, pixels + pixelBytes);
        m_entries.push_back(std::move(entry));
        m_bytes += size;
    }

private:
    // 48 * 1048576 = 50331648 bytes, for pixels and PNG data together.
    static constexpr size_t kLimitBytes = 48u << 20;

    struct Entry {
        std::vector<BYTE> png;
        BITMAPINFOHEADER header = {};
        std::vector<BYTE> pixels;
    };

    // A new DIB section with the entry's header and pixels.
    static HBITMAP MakeBitmap(const Entry& entry)
    {
        BITMAPINFO info = {};
        info.bmiHeader = entry.header;
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr || bits == nullptr) {
            if (bitmap != nullptr)
                ::DeleteObject(bitmap);
            return nullptr;
        }
        // The same header gives the same row padding, so the pixels go back as one block.
        std::memcpy(bits, entry.pixels.data(), entry.pixels.size());
        return bitmap;
    }
    void Clear()
    {
        m_entries.clear();
        m_bytes = 0;
    }

    std::vector<Entry> m_entries;
    size_t m_bytes = 0;
};

DecodedPngCache& DecodedPngs()
{
    static DecodedPngCache cache;
    return cache;
}

// Counts codec runs in LoadFromBuffer(); cache hits and file loads leave it unchanged. Guarded by
// CodecLock().
UINT g_decodeCount = 0;

} // namespace

BOOL CLxPngImage::LoadById(UINT id, HINSTANCE module)
{
    return Load(MAKEINTRESOURCEW(id), module);
}

BOOL CLxPngImage::Load(LPCTSTR name, HINSTANCE module)
{
    if (!module)
        module = AfxGetResourceHandle();
    HRSRC info = ::FindResourceW(module, name, kPngResourceType);
    HGLOBAL handle = info ? ::LoadResource(module, info) : nullptr;
    const BYTE* data = handle ? static_cast<const BYTE*>(::LockResource(handle)) : nullptr;
    if (!data)
        return FALSE;
    BOOL ok = LoadFromBuffer(data, ::SizeofResource(module, info));
    ::FreeResource(handle);
    return ok;
}

BOOL CLxPngImage::LoadFromFile(LPCTSTR path)
{
    HBITMAP bitmap = nullptr;
    {
        std::lock_guard<std::mutex> hold(CodecLock());
        CImage& image = SharedImage();
        if (image.Load(path) != S_OK)
            return FALSE;
        // Detach() takes the bitmap out of the shared image, which the next caller will use again.
        bitmap = image.Detach();
    }
    return bitmap && Attach(bitmap);
}

BOOL CLxPngImage::LoadFromBuffer(const BYTE* bytes, UINT count)
{
    if (bytes == nullptr)
        return FALSE;
    HBITMAP bitmap = nullptr;
    {
        // Lookup, decoding and storing share one lock, so two threads asking for the same new
        // picture decode it once if the cache can keep it.
        std::lock_guard<std::mutex> hold(CodecLock());
        bitmap = DecodedPngs().CopyOf(bytes, count);
        if (bitmap == nullptr) {
            GlobalBlock block(::GlobalAlloc(GMEM_MOVEABLE, count));
            if (!block.handle)
                return FALSE;
            if (void* target = ::GlobalLock(block.handle)) {
                std::memcpy(target, bytes, count);
                ::GlobalUnlock(block.handle);
            }
            IStream* stream = nullptr;
            // FALSE leaves the memory to the GlobalBlock, which frees it after the stream has been
            // released.
            if (FAILED(::CreateStreamOnHGlobal(block.handle, FALSE, &stream)))
                return FALSE;
            CImage& image = SharedImage();
            image.Load(stream);
            stream->Release();
            bitmap = image.Detach();
            ++g_decodeCount;
            // Copied before the caller sees the bitmap, so later changes to it do not reach the
            // cache.
            if (bitmap != nullptr)
                DecodedPngs().Keep(bytes, count, bitmap);
        }
        codecsAvailable = TRUE;
    }
    // A successful Attach() hands the bitmap to this object; otherwise it is still ours and is
    // deleted below.
    if (bitmap != nullptr && Attach(bitmap))
        return TRUE;
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    return FALSE;
}

UINT CLxPngImage::DecodeCount()
{
    std::lock_guard<std::mutex> hold(CodecLock());
    return g_decodeCount;
}

// On success the caller owns the buffer and frees it with delete[]. A result of 0 comes with a
// null buffer.
UINT CLxPngImage::SaveToBuffer(BYTE*& buffer)
{
    buffer = nullptr;
    if (!IsImageCodecAvailable() || !GetSafeHandle())
        return 0;
    // Starts empty; the stream enlarges the block as the encoder writes.
    GlobalBlock block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0));
    if (!block.handle)
        return 0;
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(block.handle, FALSE, &stream)))
        return 0;
    std::lock_guard<std::mutex> hold(CodecLock());
    CImage& image = SharedImage();
    // The shared image only borrows this object's bitmap. The Detach() below gives it back before
    // the lock is released, so the next user of the image cannot affect it.
    image.Attach(static_cast<HBITMAP>(GetSafeHandle()));
    UINT size = 0;
    if (SUCCEEDED(image.Save(stream, Gdiplus::ImageFormatPNG))) {
        STATSTG stat = {};
        if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.LowPart != 0) {
            std::unique_ptr<BYTE[]> bytes(new BYTE[stat.cbSize.LowPart]);
            LARGE_INTEGER start = {};
            ULONG read = 0;
            // Saving has moved the stream position, so reading starts with a seek to 0.
            if (SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr))
                && SUCCEEDED(stream->Read(bytes.get(), stat.cbSize.LowPart, &read))) {
                size = stat.cbSize.LowPart;
                buffer = bytes.release();
            }
        }
    }
    image.Detach();
    stream->Release();
    return size;
}

namespace {

// Turns a CFileException from the write into FALSE; the exception object is released through its
// own Delete(). Other exceptions pass through.
BOOL WriteEncoded(CFile& file, const BYTE* buffer, UINT size)
{
    try {
        file.Write(buffer, size);
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL CLxPngImage::SaveToCFile(CFile& file)
{
    BYTE* buffer = nullptr;
    UINT size = SaveToBuffer(buffer);
    // Takes ownership at once, so the returns below free the buffer.
    std::unique_ptr<BYTE[]> owned(buffer);
    if (size == 0 || !buffer)
        return FALSE;
    return WriteEncoded(file, buffer, size);
}

BOOL CLxPngImage::SaveToFile(LPCTSTR path)
{
    // Encoded first: a bitmap that cannot be encoded leaves an existing file as it was.
    BYTE* buffer = nullptr;
    UINT size = SaveToBuffer(buffer);
    std::unique_ptr<BYTE[]> owned(buffer);
    if (size == 0 || !buffer)
        return FALSE;
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone))
        return FALSE;
    return WriteEncoded(file, buffer, size);
}

BOOL IsImageCodecAvailable()
{
    if (CLxPngImage::codecsAvailable)
        return TRUE;
    CString importers;
    // Only a success is remembered; after a failure the next call asks again.
    CLxPngImage::codecsAvailable =
        SUCCEEDED(CImage::GetImporterFilterString(importers, CImage::excludeDefaultSave, L'|'));
    return CLxPngImage::codecsAvailable;
}
