// PNG images: resources, buffers, files and saving.
#include "framework/Pch.h"
#include "uilib/foundation/PngImage.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// Exercises image loading and saving: pictures come from resources, memory and files, go back out
// as PNG bytes, and are compared by size or by the pixels PixelsOf reads. The decode tests start
// from FreshPng, whose bytes differ on each call, and compare the static decode counter with a
// value taken just before, because that counter runs on across tests.
TEST(PngImage, LoadsPngResourcesOnly)
{
    CLxPngImage png;
    ASSERT_TRUE(png.Load(L"LX_TEST_STRIP32"));
    BITMAP info = {};
    png.GetBitmap(&info);
    EXPECT_EQ(32, info.bmWidth);
    EXPECT_EQ(32, info.bmBitsPixel);
    // A refused resource gives FALSE and leaves the object without a bitmap, so its handle is
    // null.
    CLxPngImage bitmapOnly;
    EXPECT_FALSE(bitmapOnly.Load(L"LX_TEST_STRIP24"));
    EXPECT_EQ(nullptr, bitmapOnly.GetSafeHandle());
    CLxPngImage byId;
    EXPECT_TRUE(byId.LoadById(29802));
}

TEST(PngImage, BytesThatAreNoImageFailButMarkTheCodecs)
{
    // Cleared first, so that TRUE below can only come from the load: a decode attempt marks the
    // codecs as present even when the bytes are no image.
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
    // A non-null start value shows that SaveToBuffer itself sets the pointer to null when there is
    // no picture to save.
    BYTE* buffer = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(0u, empty.SaveToBuffer(buffer));
    EXPECT_EQ(nullptr, buffer);

    CLxPngImage png;
    ASSERT_TRUE(png.LoadFromFile(lxtest::DataPath("uilib/foundation/strip32.png").c_str()));
    UINT size = png.SaveToBuffer(buffer);
    // The caller owns the returned array. Taking it over before the first ASSERT matters, because
    // a failed ASSERT returns from the test at once.
    std::unique_ptr<BYTE[]> owned(buffer);
    // The PNG signature is eight bytes long, so the size must exceed it before the bytes are
    // looked at.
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
        // The inner scope closes the file before SaveToFile tries the same path.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(kept, sizeof(kept));
    }
    CLxPngImage empty;
    EXPECT_FALSE(empty.SaveToFile(path.c_str()));
    CFile file(path.c_str(), CFile::modeRead);
    char read[sizeof(kept)] = {};
    // The length is 15: 14 characters and the terminating null, which also makes the bytes read
    // back a proper string for the comparison.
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
    // A positive height asks GetDIBits for bottom-up rows.
    header.bmiHeader.biHeight = info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a row needs no padding, so one DWORD per pixel is exactly enough: 32 x 16 gives
    // 512 values.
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
    // GetObject returns the full DIBSECTION size only for a DIB section, the kind of bitmap whose
    // pixels can be written directly in memory.
    ASSERT_EQ(static_cast<int>(sizeof(dib)), ::GetObjectW(first.GetSafeHandle(), sizeof(dib), &dib));
    ASSERT_NE(nullptr, dib.dsBm.bmBits);
    // Overwrites every row through the stride: 32 pixels of 4 bytes make 128 bytes a row. From
    // here on only the saved copy in original still has the true picture.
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

namespace {

// PNG bytes of a picture no earlier load of this program has seen: the test strip with its first pixel made unique.
std::vector<BYTE> FreshPng()
{
    // A plain static without a lock, so call this from the test's own thread, before workers
    // start.
    static DWORD serial = 0;
    CLxPngImage png;
    if (!png.LoadFromFile(lxtest::DataPath("uilib/foundation/strip32.png").c_str()))
        return {};
    // The first pixel gets full alpha, the process id and the serial. Process 0x1234 with serial 1
    // gives 0xFF234001.
    DIBSECTION dib = {};
    if (::GetObjectW(png.GetSafeHandle(), sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr)
        return {};
    *static_cast<DWORD*>(dib.dsBm.bmBits) = 0xFF000000u | (::GetCurrentProcessId() << 12) | ++serial;
    BYTE* buffer = nullptr;
    const UINT size = png.SaveToBuffer(buffer);
    // Frees the array after its bytes are copied out. A failed save gives size 0 and so an empty
    // vector, which callers check for.
    std::unique_ptr<BYTE[]> owned(buffer);
    return size != 0 ? std::vector<BYTE>(buffer, buffer + size) : std::vector<BYTE>();
}

} // namespace

// A picture is decoded once: later loads of the same bytes copy the decoded pixels into a bitmap of their own.
TEST(PngImage, SamePictureLoadedAgainIsNotDecodedAgain)
{
    const std::vector<BYTE> bytes = FreshPng();
    ASSERT_FALSE(bytes.empty());
    const UINT before = CLxPngImage::DecodeCount();
    CLxPngImage first;
    ASSERT_TRUE(first.LoadFromBuffer(bytes.data(), static_cast<UINT>(bytes.size())));
    EXPECT_EQ(before + 1, CLxPngImage::DecodeCount());
    for (int i = 0; i < 3; ++i) {
        CLxPngImage again;
        ASSERT_TRUE(again.LoadFromBuffer(bytes.data(), static_cast<UINT>(bytes.size())));
        EXPECT_NE(first.GetSafeHandle(), again.GetSafeHandle());
        EXPECT_TRUE(PixelsOf(again) == PixelsOf(first)) << "load " << i;
    }
    EXPECT_EQ(before + 1, CLxPngImage::DecodeCount()) << "a picture loaded again was decoded again";
}

// Loads on several threads at once all get the picture, and it is decoded once.
TEST(PngImage, LoadsOnSeveralThreadsAtOnceShareOneDecode)
{
    const std::vector<BYTE> bytes = FreshPng();
    ASSERT_FALSE(bytes.empty());
    CLxPngImage reference;
    const UINT before = CLxPngImage::DecodeCount();
    ASSERT_TRUE(reference.LoadFromBuffer(bytes.data(), static_cast<UINT>(bytes.size())));
    const std::vector<DWORD> expected = PixelsOf(reference);
    const std::vector<BYTE> other = FreshPng();
    ASSERT_FALSE(other.empty());
    // Taken after the second FreshPng, which loads the strip file again. The check of start
    // against before + 1 below therefore also proves that this load decoded nothing.
    const UINT start = CLxPngImage::DecodeCount();
    // The workers only count failures; the test thread checks the total after joining them.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // The threads use the test's local variables by reference, so they must all be joined before
    // the test returns.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                CLxPngImage png;
                if (!png.LoadFromBuffer(bytes.data(), static_cast<UINT>(bytes.size())) || PixelsOf(png) != expected)
                    ++wrong;
                CLxPngImage second;
                if (!second.LoadFromBuffer(other.data(), static_cast<UINT>(other.size())))
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(before + 1, start);
    // Forty loads of the second picture, none made before the threads started, may add just one
    // decode.
    EXPECT_EQ(start + 1, CLxPngImage::DecodeCount()) << "the second picture, loaded on four threads at once";
}
