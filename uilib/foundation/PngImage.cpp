// CLxPngImage.
#include "framework/Pch.h"
#include "uilib/foundation/PngImage.h"
#include "framework/Image.h"

#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CLxPngImage, CBitmap)

BOOL CLxPngImage::codecsAvailable = FALSE;

namespace {

constexpr LPCTSTR kPngResourceType = L"PNG";

// One codec object for every load and save (user-interface thread only).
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
// colours are worked out again, and decoding is most of that time. Each load gets a copy of its own to change.
// Only bottom-up 24- and 32-bit pictures are kept (what the codecs give for PNG without a palette); the whole
// cache goes when it would pass its size (user-interface thread only, as the codec object).
class DecodedPngCache {
public:
    ~DecodedPngCache() { Clear(); }

    HBITMAP CopyOf(const BYTE* bytes, UINT count) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.png.size() == count && std::memcmp(entry.png.data(), bytes, count) == 0)
                return Copy(entry.bitmap);
        }
        return nullptr;
    }
    void Keep(const BYTE* bytes, UINT count, HBITMAP bitmap)
    {
        DIBSECTION dib = {};
        if (::GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr ||
            (dib.dsBmih.biBitCount != 24 && dib.dsBmih.biBitCount != 32) || dib.dsBmih.biCompression != BI_RGB ||
            dib.dsBmih.biHeight <= 0)
            return;
        HBITMAP kept = Copy(bitmap);
        if (kept == nullptr)
            return;
        const size_t size = PixelBytes(dib) + count;
        if (m_bytes + size > kLimitBytes)
            Clear();
        m_entries.push_back({std::vector<BYTE>(bytes, bytes + count), kept});
        m_bytes += size;
    }

private:
    static constexpr size_t kLimitBytes = 48u << 20;

    struct Entry {
        std::vector<BYTE> png;
        HBITMAP bitmap;
    };

    static size_t PixelBytes(const DIBSECTION& dib)
    {
        return static_cast<size_t>(dib.dsBm.bmWidthBytes) * static_cast<size_t>(dib.dsBm.bmHeight);
    }
    // A new DIB section with the same header and pixels.
    static HBITMAP Copy(HBITMAP source)
    {
        DIBSECTION dib = {};
        if (::GetObjectW(source, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr)
            return nullptr;
        BITMAPINFO info = {};
        info.bmiHeader = dib.dsBmih;
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        void* bits = nullptr;
        HBITMAP copy = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (copy == nullptr || bits == nullptr) {
            if (copy != nullptr)
                ::DeleteObject(copy);
            return nullptr;
        }
        std::memcpy(bits, dib.dsBm.bmBits, PixelBytes(dib));
        return copy;
    }
    void Clear()
    {
        for (Entry& entry : m_entries)
            ::DeleteObject(entry.bitmap);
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
    CImage& image = SharedImage();
    if (image.Load(path) != S_OK)
        return FALSE;
    HBITMAP bitmap = image.Detach();
    return bitmap && Attach(bitmap);
}

BOOL CLxPngImage::LoadFromBuffer(const BYTE* bytes, UINT count)
{
    if (HBITMAP copy = bytes != nullptr ? DecodedPngs().CopyOf(bytes, count) : nullptr) {
        codecsAvailable = TRUE;
        if (Attach(copy))
            return TRUE;
        ::DeleteObject(copy);
        return FALSE;
    }
    GlobalBlock block(::GlobalAlloc(GMEM_MOVEABLE, count));
    if (!block.handle)
        return FALSE;
    if (void* target = ::GlobalLock(block.handle)) {
        std::memcpy(target, bytes, count);
        ::GlobalUnlock(block.handle);
    }
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(block.handle, FALSE, &stream)))
        return FALSE;
    CImage& image = SharedImage();
    image.Load(stream);
    stream->Release();
    HBITMAP bitmap = image.Detach();
    codecsAvailable = TRUE;
    if (bitmap != nullptr)
        DecodedPngs().Keep(bytes, count, bitmap);
    return bitmap && Attach(bitmap);
}

UINT CLxPngImage::SaveToBuffer(BYTE*& buffer)
{
    buffer = nullptr;
    if (!IsImageCodecAvailable() || !GetSafeHandle())
        return 0;
    GlobalBlock block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0));
    if (!block.handle)
        return 0;
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(block.handle, FALSE, &stream)))
        return 0;
    CImage& image = SharedImage();
    image.Attach(static_cast<HBITMAP>(GetSafeHandle()));
    UINT size = 0;
    if (SUCCEEDED(image.Save(stream, Gdiplus::ImageFormatPNG))) {
        STATSTG stat = {};
        if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.LowPart != 0) {
            std::unique_ptr<BYTE[]> bytes(new BYTE[stat.cbSize.LowPart]);
            LARGE_INTEGER start = {};
            ULONG read = 0;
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
    CLxPngImage::codecsAvailable =
        SUCCEEDED(CImage::GetImporterFilterString(importers, CImage::excludeDefaultSave, L'|'));
    return CLxPngImage::codecsAvailable;
}
