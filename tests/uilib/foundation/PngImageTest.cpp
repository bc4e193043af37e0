// PNG images: resources, buffers, files and saving.
#include "framework/Pch.h"
#include "uilib/foundation/PngImage.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

TEST(PngImage, LoadsPngResourcesOnly)
{
    CLxPngImage png;
    ASSERT_TRUE(png.Load(L"LX_TEST_STRIP32"));
    BITMAP info = {};
    png.GetBitmap(&info);
    EXPECT_EQ(32, info.bmWidth);
    EXPECT_EQ(32, info.bmBitsPixel);
    CLxPngImage bitmapOnly;
    EXPECT_FALSE(bitmapOnly.Load(L"LX_TEST_STRIP24"));
    EXPECT_EQ(nullptr, bitmapOnly.GetSafeHandle());
    CLxPngImage byId;
    EXPECT_TRUE(byId.LoadById(29802));
}

TEST(PngImage, BytesThatAreNoImageFailButMarkTheCodecs)
{
    CLxPngImage::codecsAvailable = FALSE;
    const BYTE junk[] = "not an image";
    CLxPngImage png;
    EXPECT_FALSE(png.LoadFromBuffer(junk, sizeof(junk)));
    EXPECT_TRUE(CLxPngImage::codecsAvailable);
    EXPECT_TRUE(IsImageCodecAvailable());
}

TEST(PngImage, SavesToBufferAndFileAndLoadsBack)
{
    CLxPngImage empty;
    BYTE* buffer = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(0u, empty.SaveToBuffer(buffer));
    EXPECT_EQ(nullptr, buffer);

    CLxPngImage png;
    ASSERT_TRUE(png.LoadFromFile(lxtest::DataPath("uilib/foundation/strip32.png").c_str()));
    UINT size = png.SaveToBuffer(buffer);
    std::unique_ptr<BYTE[]> owned(buffer);
    ASSERT_GT(size, 8u);
    EXPECT_EQ(0x89, buffer[0]);
    EXPECT_EQ('P', buffer[1]);
    CLxPngImage again;
    ASSERT_TRUE(again.LoadFromBuffer(buffer, size));
    BITMAP info = {};
    again.GetBitmap(&info);
    EXPECT_EQ(32, info.bmWidth);
    EXPECT_EQ(16, info.bmHeight);

    std::wstring path = lxtest::ScratchDir("png_image") + L"\\saved.png";
    EXPECT_TRUE(png.SaveToFile(path.c_str()));
    CLxPngImage fromFile;
    EXPECT_TRUE(fromFile.LoadFromFile(path.c_str()));
    EXPECT_FALSE(fromFile.LoadFromFile(L"Z:\\no\\such\\file.png"));
}

TEST(PngImage, SaveThatCannotEncodeLeavesAnExistingFileUnchanged)
{
    std::wstring path = lxtest::ScratchDir("png_image_kept") + L"\\kept.png";
    const char kept[] = "earlier images";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(kept, sizeof(kept));
    }
    CLxPngImage empty;
    EXPECT_FALSE(empty.SaveToFile(path.c_str()));
    CFile file(path.c_str(), CFile::modeRead);
    char read[sizeof(kept)] = {};
    ASSERT_EQ(sizeof(kept), static_cast<size_t>(file.GetLength()));
    file.Read(read, sizeof(read));
    EXPECT_STREQ(kept, read);
}

namespace {

// The pixels of a bitmap as 32-bit bottom-up rows, however it is held.
std::vector<DWORD> PixelsOf(CBitmap& bitmap)
{
    BITMAP info = {};
    bitmap.GetBitmap(&info);
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    HDC dc = ::GetDC(nullptr);
    ::GetDIBits(dc, static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, static_cast<UINT>(info.bmHeight), pixels.data(),
                &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, dc);
    return pixels;
}

} // namespace

// The same PNG loaded again (as each new look loads its style's images) gives the same picture in a bitmap of its
// own: what one holder changes in its pixels, the next load does not show.
TEST(PngImage, LoadedAgainGivesTheSamePictureInABitmapOfItsOwn)
{
    CLxPngImage first;
    ASSERT_TRUE(first.Load(L"LX_TEST_STRIP32"));
    const std::vector<DWORD> original = PixelsOf(first);
    ASSERT_FALSE(original.empty());
    DIBSECTION dib = {};
    ASSERT_EQ(static_cast<int>(sizeof(dib)), ::GetObjectW(first.GetSafeHandle(), sizeof(dib), &dib));
    ASSERT_NE(nullptr, dib.dsBm.bmBits);
    std::memset(dib.dsBm.bmBits, 0x5A, static_cast<size_t>(dib.dsBm.bmWidthBytes) * dib.dsBm.bmHeight);
    CLxPngImage second;
    ASSERT_TRUE(second.Load(L"LX_TEST_STRIP32"));
    EXPECT_NE(first.GetSafeHandle(), second.GetSafeHandle());
    BITMAP a = {}, b = {};
    first.GetBitmap(&a);
    second.GetBitmap(&b);
    EXPECT_EQ(a.bmWidth, b.bmWidth);
    EXPECT_EQ(a.bmHeight, b.bmHeight);
    EXPECT_EQ(a.bmBitsPixel, b.bmBitsPixel);
    EXPECT_TRUE(PixelsOf(second) == original) << "the second load does not show the picture the first one had";
    CLxPngImage third;
    ASSERT_TRUE(third.Load(L"LX_TEST_STRIP32"));
    EXPECT_TRUE(PixelsOf(third) == original);
}
