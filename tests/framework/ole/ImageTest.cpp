// CImage: DIB creation, GDI+ save and load (files and streams), handle ownership and drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "framework/Image.h"
#include "tests/TestSupport.h"

namespace {

// Bytes in the order a 32-bit DIB stores them. The struct has no padding, so it can be copied over
// a pixel as a whole.
struct Bgra { BYTE b, g, r, a; };

// Reads the stored bytes without conversion. The image must have 32 bits per pixel and the
// position must lie inside it, as nothing is checked here.
Bgra PixelAt(const CImage& image, int x, int y)
{
    Bgra p;
    std::memcpy(&p, image.GetPixelAddress(x, y), sizeof(p));
    return p;
}

void SetPixelAt(CImage& image, int x, int y, Bgra p)
{
    std::memcpy(image.GetPixelAddress(x, y), &p, sizeof(p));
}

std::string FirstBytes(const std::wstring& path, size_t count)
{
    FILE* file = _wfopen(path.c_str(), L"rb");
    // A file that cannot be opened gives an empty string and a short one gives fewer bytes, so a
    // signature check fails with a readable difference.
    if (!file)
        return {};
    std::string bytes(count, '\0');
    bytes.resize(fread(&bytes[0], 1, count, file));
    fclose(file);
    return bytes;
}

// A 3 x 2 alpha image holding premultiplied pixels, as the library's strips hold them.
void MakePremultipliedSample(CImage& image)
{
    // A failure here leaves only this helper, and the calling test continues with a null image.
    ASSERT_TRUE(image.Create(3, 2, 32, CImage::createAlphaChannel));
    SetPixelAt(image, 0, 0, {0x40, 0x20, 0x10, 0x80}); // half-transparent
    SetPixelAt(image, 1, 0, {10, 100, 200, 255});      // opaque
    SetPixelAt(image, 2, 0, {0, 0, 0, 0});             // transparent
    SetPixelAt(image, 0, 1, {0, 0, 0xFF, 0xFF});       // opaque red, second row
    // White at 20 percent coverage: 255 * 0x33 / 255 is 0x33 in every colour.
    SetPixelAt(image, 1, 1, {0x33, 0x33, 0x33, 0x33});
    SetPixelAt(image, 2, 1, {0, 0, 0, 0});
}

// Expects the pixels of MakePremultipliedSample with the colour divided by alpha, as PNG stores
// them and loading leaves them.
void ExpectNonPremultipliedSample(const CImage& loaded)
{
    ASSERT_FALSE(loaded.IsNull());
    EXPECT_EQ(3, loaded.GetWidth());
    EXPECT_EQ(2, loaded.GetHeight());
    EXPECT_EQ(32, loaded.GetBPP());
    EXPECT_TRUE(loaded.HasAlphaChannel());
    const Bgra half = PixelAt(loaded, 0, 0);
    EXPECT_EQ(0x80, half.a);
    // One step of tolerance for rounding: 0x20 * 255 / 128 is 63.75, close to 0x40, and 0x10 * 255
    // / 128 is 31.9, close to 0x20.
    EXPECT_NEAR(0x80, half.b, 1); // 0x40 / (128 / 255)
    EXPECT_NEAR(0x40, half.g, 1);
    EXPECT_NEAR(0x20, half.r, 1);
    const Bgra opaque = PixelAt(loaded, 1, 0);
    // Compared exactly, because an alpha of 255 leaves the colours unchanged.
    EXPECT_EQ(255, opaque.a);
    EXPECT_EQ(10, opaque.b);
    EXPECT_EQ(100, opaque.g);
    EXPECT_EQ(200, opaque.r);
    // Only alpha counts here, since a fully transparent pixel has no colour to recover.
    EXPECT_EQ(0, PixelAt(loaded, 2, 0).a);
    const Bgra red = PixelAt(loaded, 0, 1);
    EXPECT_EQ(255, red.r);
    EXPECT_EQ(0, red.b);
    const Bgra white = PixelAt(loaded, 1, 1);
    EXPECT_EQ(0x33, white.a);
    EXPECT_NEAR(255, white.r, 1);
}

// A 32-bit bottom-up bitmap made outside CImage, for the handle tests. The caller owns it; the
// pixel memory belongs to the bitmap, so the pointer to it can be dropped.
HBITMAP NewDibSection(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace

TEST(Image, Image_Create_GivesDibSectionWithTopRowFirst)
{
    CImage image;
    EXPECT_TRUE(image.IsNull());
    ASSERT_TRUE(image.Create(5, 4, 32, CImage::createAlphaChannel));
    EXPECT_FALSE(image.IsNull());
    EXPECT_TRUE(image.IsDIBSection());
    EXPECT_EQ(5, image.GetWidth());
    EXPECT_EQ(4, image.GetHeight());
    EXPECT_EQ(32, image.GetBPP());
    // Five pixels of 4 bytes make 20. The sign is negative because the next row down lies at a
    // lower address.
    EXPECT_EQ(-20, image.GetPitch()); // bottom-up
    EXPECT_TRUE(image.HasAlphaChannel());
    SetPixelAt(image, 0, 0, {0, 0, 255, 255});
    EXPECT_EQ(RGB(255, 0, 0), image.GetPixel(0, 0)); // GDI sees (0, 0) at the top

    CImage topDown;
    // A negative height asks for top-down rows, so the pitch is positive: 5 * 3 bytes are 15,
    // padded to 16 as DIB rows end on a multiple of 4.
    ASSERT_TRUE(topDown.Create(5, -4, 24));
    EXPECT_EQ(16, topDown.GetPitch());
    EXPECT_FALSE(topDown.HasAlphaChannel());
}

TEST(Image, Image_SavePngAndLoad_GivesNonPremultipliedPixels)
{
    CImage image;
    MakePremultipliedSample(image);
    const std::wstring path = lxtest::OutputPath("image-alpha.png");
    ASSERT_EQ(S_OK, image.Save(path.c_str(), Gdiplus::ImageFormatPNG));
    // The escape ends at 89, since P is not a hexadecimal digit, so these are four bytes.
    EXPECT_EQ("\x89PNG", FirstBytes(path, 4));

    CImage loaded;
    ASSERT_EQ(S_OK, loaded.Load(path.c_str()));
    ExpectNonPremultipliedSample(loaded);
}

TEST(Image, Image_LoadFromStream_GivesTheSamePixels)
{
    CImage image;
    MakePremultipliedSample(image);
    IStream* stream = nullptr;
    // TRUE makes the stream free its memory on the last release.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    ASSERT_EQ(S_OK, image.Save(stream)); // PNG by default
    LARGE_INTEGER start = {};
    // Saving leaves the position at the end and the signature check moves it by four bytes, so the
    // stream is rewound before each read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    char signature[4] = {};
    stream->Read(signature, 4, nullptr);
    EXPECT_EQ(0, std::memcmp(signature, "\x89PNG", 4));
    stream->Seek(start, STREAM_SEEK_SET, nullptr);

    CImage loaded;
    EXPECT_EQ(S_OK, loaded.Load(stream));
    // Released before the pixels are examined, so the loaded image must hold its own copy of them.
    stream->Release();
    ExpectNonPremultipliedSample(loaded);
}

TEST(Image, Image_SaveWithoutFormat_ChoosesByExtension)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    // An extension that no encoder claims falls back to PNG instead of failing.
    const struct { const char* name; std::string signature; } cases[] = {
        {"image-by-extension.bmp", "BM"},
        {"image-by-extension.png", "\x89PNG"},
        {"image-by-extension.unknownext", "\x89PNG"},
    };
    for (const auto& c : cases) {
        const std::wstring path = lxtest::OutputPath(c.name);
        ASSERT_EQ(S_OK, image.Save(path.c_str())) << c.name;
        EXPECT_EQ(c.signature, FirstBytes(path, c.signature.size())) << c.name;
    }
}

// GDI does not maintain the fourth byte of a pixel. Were it saved as alpha, the filled image would
// come back fully transparent, so an image created without the alpha flag has to be saved as
// opaque.
TEST(Image, Image_Opaque32BitDrawnByGdi_SavesOpaque)
{
    CImage image;
    ASSERT_TRUE(image.Create(4, 4, 32)); // alpha bytes stay 0 under GDI drawing
    HDC dc = image.GetDC();
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
    RECT all = {0, 0, 4, 4};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The DC is given back before saving, so the bitmap is no longer in use for drawing.
    image.ReleaseDC();
    const std::wstring path = lxtest::OutputPath("image-opaque.png");
    ASSERT_EQ(S_OK, image.Save(path.c_str()));

    CImage loaded;
    ASSERT_EQ(S_OK, loaded.Load(path.c_str()));
    EXPECT_FALSE(loaded.HasAlphaChannel());
    EXPECT_EQ(RGB(0, 128, 255), loaded.GetPixel(2, 2));
}

TEST(Image, Image_LoadOfMissingOrForeignData_FailsAndStaysNull)
{
    CImage image;
    EXPECT_NE(S_OK, image.Load(lxtest::OutputPath("no-such-image.png").c_str()));
    EXPECT_TRUE(image.IsNull());

    const char junk[] = "this is no image";
    // A stream on global memory needs a movable block. The stream then owns it, so releasing the
    // stream also frees the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(junk));
    std::memcpy(GlobalLock(block), junk, sizeof(junk));
    GlobalUnlock(block);
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(block, TRUE, &stream));
    EXPECT_NE(S_OK, image.Load(stream));
    stream->Release();
    EXPECT_TRUE(image.IsNull());

    EXPECT_NE(S_OK, image.Save(lxtest::OutputPath("empty-image.png").c_str())); // nothing to save
}

TEST(Image, Image_AttachAndDetach_HandTheHandleBackUndeleted)
{
    HBITMAP bitmap = NewDibSection(6, 3);
    ASSERT_NE(nullptr, bitmap);
    {
        CImage image;
        image.Attach(bitmap);
        EXPECT_TRUE(image.IsDIBSection());
        EXPECT_EQ(6, image.GetWidth());
        EXPECT_EQ(3, image.GetHeight());
        EXPECT_EQ(bitmap, static_cast<HBITMAP>(image));
        // After Detach the image's destructor must leave the bitmap alone, which the check after
        // this scope confirms; the second scope omits Detach and so deletes it.
        EXPECT_EQ(bitmap, image.Detach());
        EXPECT_TRUE(image.IsNull());
    }
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(bitmap)));
    {
        CImage image;
        image.Attach(bitmap);
    } // owned: deleted here
    EXPECT_EQ(0u, GetObjectType(bitmap));
}

TEST(Image, Image_DestroyAndDetach_ReleaseTheMemoryDc)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    HDC dc = image.GetDC();
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(dc, image.GetDC()); // shared while taken
    // Two GetDC calls need two releases, and the memory DC goes only with the second.
    image.ReleaseDC();
    image.ReleaseDC();
    EXPECT_EQ(0u, GetObjectType(dc));
    HBITMAP handle = image;
    // Taken again and not released, so Destroy has to let go of the DC as well as delete the
    // bitmap.
    image.GetDC();
    image.Destroy();
    EXPECT_EQ(0u, GetObjectType(handle));
}

TEST(Image, Image_BitBltAndAlphaBlend_DrawIntoAnotherImage)
{
    CImage source;
    ASSERT_TRUE(source.Create(2, 2, 32, CImage::createAlphaChannel));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            SetPixelAt(source, x, y, {0, 0, 0x80, 0x80}); // half-transparent red, premultiplied
    CImage target;
    ASSERT_TRUE(target.Create(4, 4, 32));
    HDC dc = target.GetDC();
    RECT all = {0, 0, 4, 4};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Premultiplied source over white: red is 128 + 255 * 127 / 255 = 255, green is 0 + 127 = 127.
    EXPECT_TRUE(source.AlphaBlend(dc, 0, 0));
    // The copies below transfer the colour bytes as stored, so red stays 0x80 with nothing of the
    // white behind it.
    source.SetHasAlphaChannel(false);
    EXPECT_TRUE(source.BitBlt(dc, 2, 2));
    EXPECT_TRUE(source.StretchBlt(dc, 2, 0, 1, 1));
    target.ReleaseDC();
    const COLORREF blended = target.GetPixel(0, 0);
    EXPECT_NEAR(255, GetRValue(blended), 1);
    EXPECT_NEAR(127, GetGValue(blended), 1);
    // The far corner of the 2 x 2 copy placed at (2, 2), so the whole block must have arrived.
    EXPECT_EQ(RGB(0x80, 0, 0), target.GetPixel(3, 3));
    EXPECT_EQ(RGB(0x80, 0, 0), target.GetPixel(2, 0));
}

TEST(Image, Image_ImporterFilterString_ListsPngAndHonoursExclusions)
{
    CString all;
    ASSERT_EQ(S_OK, CImage::GetImporterFilterString(all));
    const std::wstring text = static_cast<const wchar_t*>(all);
    // The search is case-sensitive, so the patterns are expected in capitals.
    EXPECT_NE(std::wstring::npos, text.find(L"*.PNG"));
    CString withoutPng;
    ASSERT_EQ(S_OK, CImage::GetImporterFilterString(withoutPng, CImage::excludePNG));
    EXPECT_EQ(std::wstring::npos, std::wstring(static_cast<const wchar_t*>(withoutPng)).find(L"*.PNG"));
}

TEST(Image, Image_LoadPalettePng_KeepsIndexesOrTransparency)
{
    CImage opaque;
    ASSERT_EQ(S_OK, opaque.Load(lxtest::DataPath("framework/ole/palette-opaque.png").c_str()));
    // Without transparency the image keeps 8-bit palette indexes, and GetPixel looks the colour up
    // in the palette.
    EXPECT_EQ(8, opaque.GetBPP());
    EXPECT_FALSE(opaque.HasAlphaChannel());
    EXPECT_EQ(RGB(255, 0, 0), opaque.GetPixel(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), opaque.GetPixel(1, 0));

    CImage transparent; // palette with a tRNS entry: comes back as non-premultiplied ARGB
    ASSERT_EQ(S_OK, transparent.Load(lxtest::DataPath("framework/ole/palette-transparent.png").c_str()));
    EXPECT_EQ(32, transparent.GetBPP());
    EXPECT_TRUE(transparent.HasAlphaChannel());
    const Bgra red = PixelAt(transparent, 0, 0);
    EXPECT_EQ(255, red.a);
    EXPECT_EQ(255, red.r);
    const Bgra blue = PixelAt(transparent, 1, 0);
    EXPECT_EQ(0x40, blue.a);
    // A colour byte above its alpha of 0x40 is possible only in non-premultiplied data.
    EXPECT_EQ(255, blue.b);
}
