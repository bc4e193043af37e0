// Image strips: loading, premultiplication, appending, copying, image lists and saving.
#include "framework/Pch.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "tests/TestSurface.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Returns the whole file as raw bytes, or an empty string when it cannot be opened, so a missing
// file shows up as a failed comparison in the caller.
std::string ReadFileBytes(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes(::GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    return bytes;
}

// Makes a 32-bit DIB section with every pixel set to fill, read as 0xAARRGGBB. The caller owns the
// bitmap and must delete it.
HBITMAP Dib32(int width, int height, DWORD fill)
{
    void* bits = nullptr;
    BITMAPINFOHEADER header = {sizeof(header), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP bitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                        nullptr, 0);
    // Rows of 32-bit pixels need no padding, so width * height DWORDs cover the bitmap exactly.
    std::fill(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + width * height, fill);
    return bitmap;
}

// Works for DIB sections only, as other bitmaps give no pointer to their bits. With a positive
// height the first pixel in memory is the bottom-left one.
DWORD FirstPixel(HBITMAP bitmap)
{
    DIBSECTION dib = {};
    ::GetObjectW(bitmap, sizeof(dib), &dib);
    return *static_cast<DWORD*>(dib.dsBm.bmBits);
}

} // namespace

TEST(ToolBarImages, LoadsBitmapResourcesAndCountsImages)
{
    // Runs with and without 3D colour mapping; the count and depth must be the same on both ways
    // of loading.
    for (BOOL map3D : {FALSE, TRUE}) {
        CLxToolBarImages images;
        images.SetMapTo3DColors(map3D);
        ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24")) << map3D;
        EXPECT_EQ(3, images.GetCount());
        EXPECT_EQ(24, images.GetBitsPerPixel());
        // A failed load does not leave the earlier images in place: the strip that held three has
        // no bitmap afterwards.
        EXPECT_FALSE(images.Load(L"LX_NO_SUCH_STRIP"));
        EXPECT_EQ(nullptr, images.GetImageWell());
    }
}

TEST(ToolBarImages, LoadsPngResourcesPremultiplied)
{
    CLxToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP32"));
    EXPECT_EQ(2, images.GetCount());
    EXPECT_EQ(32, images.GetBitsPerPixel());
    // Blue at alpha 128 becomes 128 premultiplied.
    TestSurface surface(32, 16, RGB(0, 0, 0));
    // Cleared to black with alpha 0, so the colours read below are the premultiplied values
    // themselves.
    surface.Fill(RGB(0, 0, 0), 0);
    ImageDrawState state;
    ASSERT_TRUE(images.PrepareDrawImage(state));
    EXPECT_TRUE(images.Draw(&surface.Dc(), 0, 0, 1));
    EXPECT_TRUE(images.Draw(&surface.Dc(), 16, 0, 0));
    // The strip has images 0 and 1; an index equal to the count is refused.
    EXPECT_FALSE(images.Draw(&surface.Dc(), 0, 0, 2));
    images.EndDrawImage(state);
    // Image 1 was drawn at the left: blue 255 x 128 / 255 = 128, with nothing added by the black
    // surface.
    EXPECT_EQ(RGB(0, 0, 128), surface.Color(3, 3));
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(16 + 8, 8));
    EXPECT_EQ(RGB(0, 0, 0), surface.Color(16 + 1, 1));
}

// LoadById with TRUE as last argument appends and records the resource ID, which lets a repeated
// ID be recognised.
TEST(ToolBarImages, AppendingTheSameResourceTwiceAddsItOnce)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.LoadById(29801, nullptr, TRUE));
    EXPECT_EQ(3, images.GetCount());
    // Loading a known ID again reports success although nothing is added, so TRUE does not mean
    // that the strip grew.
    EXPECT_TRUE(images.LoadById(29801, nullptr, TRUE));
    EXPECT_EQ(3, images.GetCount());
    images.SetImageSize(CSize(16, 15));
    ASSERT_TRUE(images.LoadById(29802, nullptr, TRUE));
    // Appending a 32-bit strip to a 24-bit one turns the whole strip into 32 bits. The count is
    // then 3 + 2 = 5.
    EXPECT_EQ(32, images.GetBitsPerPixel());
    EXPECT_EQ(5, images.GetCount());
    // The offset is the index of the resource's first image: the second resource starts after the
    // three images of the first. An unknown ID gives -1.
    EXPECT_EQ(3, images.GetResourceOffset(29802));
    EXPECT_EQ(0, images.GetResourceOffset(29801));
    EXPECT_EQ(-1, images.GetResourceOffset(29899));
}

// With the check on, a bitmap whose colours never exceed their alpha is taken as already
// premultiplied. Without it the multiplication is done regardless: 64 x 128 / 255 = 32, or 0x20.
TEST(ToolBarImages, PremultiplicationChecksFirstWhenAsked)
{
    struct Case {
        DWORD pixel;
        BOOL check;
        DWORD expected;
    } cases[] = {
        {0x80404040, TRUE, 0x80404040},  // colour never above alpha: left as is
        {0x80404040, FALSE, 0x80202020}, // multiplied again
        {0x80FF0000, TRUE, 0x80800000},  // red above alpha: premultiplied (255 * 128 / 255)
        {0x00FFFFFF, FALSE, 0x00000000},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = Dib32(2, 2, c.pixel);
        // TRUE is returned for the first case too, where the pixels need no change.
        EXPECT_TRUE(PremultiplyAlpha(bitmap, c.check));
        EXPECT_EQ(c.expected, FirstPixel(bitmap)) << std::hex << c.pixel;
        ::DeleteObject(bitmap);
    }
    // The reverse step divides by alpha: red 0x40 is 64, and 64 x 255 / 128 = 127.5, which comes
    // out as 128, or 0x80.
    HBITMAP bitmap = Dib32(1, 1, 0x80400000);
    EXPECT_TRUE(UnpremultiplyAlpha(bitmap));
    EXPECT_EQ(0x80800000u, FirstPixel(bitmap));
    ::DeleteObject(bitmap);
}

TEST(ToolBarImages, LoadsFilesBesideTheProgramOrByPath)
{
    std::wstring source = lxtest::DataPath("uilib/foundation/strip24.bmp");
    CLxToolBarImages byPath;
    byPath.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(byPath.LoadFromFile(source.c_str()));
    EXPECT_EQ(3, byPath.GetCount());
    EXPECT_TRUE(byPath.IsLoadedFromFile());

    WCHAR exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring beside(exe);
    // Replaces the program's own file name; the + 1 keeps the backslash at the end of the folder.
    beside = beside.substr(0, beside.find_last_of(L'\\') + 1) + L"lx_strip_beside.bmp";
    // FALSE lets the copy overwrite a file left behind by an interrupted run.
    ASSERT_TRUE(::CopyFileW(source.c_str(), beside.c_str(), FALSE));
    CLxToolBarImages bare;
    bare.SetMapTo3DColors(FALSE);
    EXPECT_TRUE(bare.LoadFromFile(L"lx_strip_beside.bmp"));
    // A bare name is looked up in the program's folder, and the strip remembers the full path it
    // found, not the name it was given.
    EXPECT_STREQ(beside.c_str(), bare.GetFilePath());
    ::DeleteFileW(beside.c_str());

    CLxToolBarImages png;
    png.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(png.LoadFromFile(lxtest::DataPath("uilib/foundation/strip32.png").c_str()));
    EXPECT_EQ(32, png.GetBitsPerPixel());
    EXPECT_EQ(2, png.GetCount());
}

// AddImage returns the index of the new image, so four additions give 0 to 3. Starting from an
// empty strip, the depth becomes that of the added bitmap.
TEST(ToolBarImages, AddImageGrowsTheStripAndKeepsTheCallersBitmap)
{
    CLxToolBarImages images;
    HBITMAP one = Dib32(16, 15, 0xFF00FF00);
    EXPECT_EQ(0, images.AddImage(one, TRUE));
    EXPECT_EQ(32, images.GetBitsPerPixel());
    EXPECT_EQ(1, images.AddImage(one));
    EXPECT_EQ(2, images.AddImage(one));
    EXPECT_EQ(3, images.AddImage(one));
    EXPECT_EQ(4, images.GetCount());
    EXPECT_TRUE(images.IsModified());
    // The strip copied the pixels and did not take over the handle, so the caller still has to
    // delete it.
    EXPECT_NE(0, ::GetObjectType(one));
    ::DeleteObject(one);

    // A null icon still takes up a place: it gets index 4 and the count rises to 5.
    EXPECT_EQ(4, images.AddIcon(nullptr));
    EXPECT_EQ(5, images.GetCount());

    // An alias uses the same bitmap as its source without owning it. Adding and loading are
    // refused, and Clear leaves the shared handle alone.
    CLxToolBarImages alias;
    images.CopyAsAlias(alias);
    EXPECT_TRUE(alias.IsShared());
    EXPECT_EQ(-1, alias.AddImage(images.GetImageWell()));
    EXPECT_FALSE(alias.Load(L"LX_TEST_STRIP24"));
    alias.Clear();
    EXPECT_EQ(images.GetImageWell(), alias.GetImageWell());
}

TEST(ToolBarImages, ClearAndCopyTo)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.LoadById(29801, nullptr, TRUE));
    CLxToolBarImages copy;
    ASSERT_TRUE(images.CopyTo(copy));
    EXPECT_EQ(3, copy.GetCount());
    // Unlike an alias, a copy has a bitmap of its own, so clearing it does not touch the source.
    // The recorded resource IDs are copied along.
    EXPECT_NE(images.GetImageWell(), copy.GetImageWell());
    EXPECT_EQ(1, copy.GetResourceCount());
    EXPECT_EQ(nullptr, copy.GetDerivedImageWell(DerivedImagesFaded));
    HBITMAP old = copy.GetImageWell();
    copy.Clear();
    EXPECT_EQ(0, ::GetObjectType(old));
    EXPECT_EQ(0, copy.GetCount());
    EXPECT_EQ(0, copy.GetBitsPerPixel());
    // A strip whose bitmap cannot be copied reports it, and the target keeps what it held.
    ASSERT_TRUE(images.CopyTo(copy));
    HBITMAP kept = copy.GetImageWell();
    // Its bitmap is deleted directly through GDI below, which leaves the strip with a dead handle
    // and makes the copy fail.
    CLxToolBarImages broken;
    broken.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(broken.LoadById(29801, nullptr, TRUE));
    ::DeleteObject(broken.GetImageWell());
    EXPECT_FALSE(broken.CopyTo(copy));
    EXPECT_EQ(kept, copy.GetImageWell());
    // An equal handle value alone would not show that the bitmap is still alive, so its type is
    // asked for as well.
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(kept)));
    EXPECT_EQ(3, copy.GetCount());
}

TEST(ToolBarImages, ExportsToImageListsByDepth)
{
    CLxToolBarImages deep;
    deep.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(deep.Load(L"LX_TEST_STRIP32"));
    // The same list receives both exports; the second one replaces the contents of the first.
    CImageList list;
    ASSERT_TRUE(deep.ExportToImageList(list));
    EXPECT_EQ(2, ImageList_GetImageCount(list.GetSafeHandle()));
    IMAGEINFO info = {};
    ASSERT_TRUE(ImageList_GetImageInfo(list.GetSafeHandle(), 0, &info));
    // 32-bit images carry their transparency in alpha, so the list is made without a mask. The
    // 4-bit strip below gets one for its key colour.
    EXPECT_EQ(nullptr, info.hbmMask);

    CLxToolBarImages shallow;
    shallow.SetImageSize(CSize(16, 15));
    shallow.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(shallow.Load(L"LX_TEST_STRIP4"));
    EXPECT_EQ(4, shallow.GetBitsPerPixel());
    ASSERT_TRUE(shallow.ExportToImageList(list));
    ASSERT_TRUE(ImageList_GetImageInfo(list.GetSafeHandle(), 0, &info));
    EXPECT_NE(nullptr, info.hbmMask);

    // The caller owns the returned icon and destroys it. An index past the last image gives null.
    HICON icon = deep.ExtractIcon(1);
    EXPECT_NE(nullptr, icon);
    ::DestroyIcon(icon);
    EXPECT_EQ(nullptr, deep.ExtractIcon(2));

    CLxToolBarImages rebuilt;
    // At this point the list holds the 4-bit strip's images, so the rebuilt strip takes over their
    // size, 16 x 15, and their count.
    rebuilt.CreateFromImageList(list.GetSafeHandle());
    EXPECT_EQ(2, rebuilt.GetCount());
    EXPECT_EQ(CSize(16, 15), rebuilt.GetImageSize());
}

TEST(ToolBarImages, SavesBmpOrPngByExtensionAndDepth)
{
    std::wstring dir = lxtest::ScratchDir("toolbar_images_save");
    CLxToolBarImages deep;
    deep.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(deep.Load(L"LX_TEST_STRIP32"));
    // The extension is in capitals to show that its case does not matter when the format is
    // chosen.
    std::wstring png = dir + L"\\deep.PNG";
    ASSERT_TRUE(deep.Save(png.c_str()));
    EXPECT_EQ(std::string("\x89PNG", 4), ReadFileBytes(png).substr(0, 4));

    CLxToolBarImages reloaded;
    reloaded.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(reloaded.LoadFromFile(png.c_str()));
    TestSurface a(32, 16), b(32, 16);
    ImageDrawState s1, s2;
    ASSERT_TRUE(deep.PrepareDrawImage(s1));
    deep.Draw(&a.Dc(), 0, 0, 1);
    deep.EndDrawImage(s1);
    ASSERT_TRUE(reloaded.PrepareDrawImage(s2));
    reloaded.Draw(&b.Dc(), 0, 0, 1);
    reloaded.EndDrawImage(s2);
    // PNG stores colours not multiplied by alpha, while the strip holds them premultiplied. Saving
    // and loading each convert and round, hence the tolerance of 2.
    EXPECT_NEAR(GetBValue(a.Color(5, 5)), GetBValue(b.Color(5, 5)), 2);
    EXPECT_NEAR(GetRValue(a.Color(5, 5)), GetRValue(b.Color(5, 5)), 2);

    CLxToolBarImages shallow;
    ASSERT_TRUE(shallow.Load(L"LX_TEST_STRIP4"));
    // The depth wins over the extension here: a 4-bit strip is written as a BMP even under a .png
    // name.
    std::wstring bmpAsPng = dir + L"\\shallow.png";
    ASSERT_TRUE(shallow.Save(bmpAsPng.c_str()));
    std::string bytes = ReadFileBytes(bmpAsPng);
    // Both BMP headers together take 14 + 40 = 54 bytes; the header fields below are read only
    // once the file is known to be longer.
    ASSERT_GT(bytes.size(), 54u);
    // Byte 10 of a BMP holds the start of the pixel data. With 16 table entries of 4 bytes that is
    // 54 + 64 = 118, which still fits in the one byte read.
    EXPECT_EQ("BM", bytes.substr(0, 2));
    // 14 + 40 + 16 colour-table entries.
    EXPECT_EQ(118, static_cast<BYTE>(bytes[10]));

    CLxToolBarImages flat;
    flat.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(flat.Load(L"LX_TEST_STRIP24"));
    std::wstring bmp = dir + L"\\flat.bmp";
    ASSERT_TRUE(flat.Save(bmp.c_str()));
    bytes = ReadFileBytes(bmp);
    // A 24-bit BMP has no colour table, so the pixels follow the headers directly.
    EXPECT_EQ(54, static_cast<BYTE>(bytes[10]));
    // The four bytes at offset 2 hold the file size as the header states it, which must match what
    // was really written.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(*reinterpret_cast<const DWORD*>(bytes.data() + 2)));

    EXPECT_FALSE(CLxToolBarImages().Save(bmp.c_str()));
}

// The file is deleted after loading, so whether it exists again tells if Save wrote anything.
TEST(ToolBarImages, SaveWithoutChangesDoesNotWrite)
{
    std::wstring dir = lxtest::ScratchDir("toolbar_images_unchanged");
    std::wstring path = dir + L"\\user.bmp";
    ASSERT_TRUE(::CopyFileW(lxtest::DataPath("uilib/foundation/strip24.bmp").c_str(), path.c_str(), FALSE));
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.LoadFromFile(path.c_str()));
    ::DeleteFileW(path.c_str());
    // Without changes, Save returns TRUE and skips the writing, so success alone is no proof of a
    // file on disk.
    EXPECT_TRUE(images.Save());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
    HBITMAP one = Dib32(16, 15, 0xFFFFFFFF);
    // Replacing an image marks the strip as modified. The next Save then writes to the path
    // remembered from loading and clears the mark.
    EXPECT_TRUE(images.ReplaceImage(1, one));
    ::DeleteObject(one);
    EXPECT_TRUE(images.Save());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
    EXPECT_FALSE(images.IsModified());
}

// A table entry equal to the system's button face colour is turned back into the standard light
// grey, 192 per channel, so the result does not depend on the user's colour scheme.
TEST(ToolBarImages, FourBitColourTableIsSavedInStandardColours)
{
    HDC screen = ::GetDC(nullptr);
    // A 4-bit DIB needs its colour table right behind the header, which this struct lays out in
    // one block.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[16];
    } info = {};
    info.header = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 4, BI_RGB, 0, 0, 0, 16, 0};
    COLORREF face = g_globalUiData.GetSysColor(COLOR_BTNFACE);
    // RGBQUAD runs blue, green, red, the reverse of the order in which RGB() takes its arguments.
    info.colors[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    // Returns a global memory block holding header, table and pixels. The caller unlocks and frees
    // it.
    HGLOBAL dib = BitmapToDIB(bitmap);
    ASSERT_NE(nullptr, dib);
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib));
    EXPECT_EQ(4, header->biBitCount);
    auto* table = reinterpret_cast<RGBQUAD*>(header + 1);
    EXPECT_EQ(192, table[0].rgbRed);
    EXPECT_EQ(192, table[0].rgbBlue);
    ::GlobalUnlock(dib);
    ::GlobalFree(dib);
    ::DeleteObject(bitmap);
    EXPECT_EQ(nullptr, BitmapToDIB(bitmap, BI_BITFIELDS));
}

TEST(ToolBarImages, CopiesAnImageToTheClipboard)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    // Another program may hold the clipboard, or there may be none in this session; the test is
    // then skipped, not failed. The clipboard is closed again before the copy.
    if (!::OpenClipboard(nullptr))
        GTEST_SKIP() << "no clipboard";
    ::CloseClipboard();
    ASSERT_TRUE(images.CopyImageToClipboard(0));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    // The clipboard owns this handle, so the test does not delete it and reads it while the
    // clipboard is still open.
    HBITMAP bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP info = {};
    EXPECT_NE(0, ::GetObjectW(bitmap, sizeof(info), &info));
    // One image of 16 x 15 was copied, not the whole strip, which is 3 x 16 = 48 wide.
    EXPECT_EQ(16, info.bmWidth);
    EXPECT_EQ(15, info.bmHeight);
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST(ToolBarImages, SysColorChangeReloadsAppendedResources)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.LoadById(29801, nullptr, TRUE));
    HBITMAP before = images.GetImageWell();
    images.OnSysColorChange();
    EXPECT_EQ(3, images.GetCount());
    EXPECT_NE(nullptr, images.GetImageWell());
    // The old bitmap is gone, which shows that the strip was built again from its recorded IDs and
    // not just kept.
    EXPECT_EQ(0, ::GetObjectType(before));

    // Load without appending records no resource, so there is nothing to reload from: the bitmap
    // stays, and so does the shadow colour set by the caller.
    CLxToolBarImages plain;
    plain.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(plain.Load(L"LX_TEST_STRIP24"));
    plain.SetShadowDrawColor(RGB(1, 2, 3));
    HBITMAP kept = plain.GetImageWell();
    plain.OnSysColorChange();
    EXPECT_EQ(kept, plain.GetImageWell());
    EXPECT_EQ(RGB(1, 2, 3), plain.GetShadowDrawColor());
}

// A strip that cannot be loaded again (no recorded resources, no file) keeps its scaled images and their size:
// only a strip that is rebuilt from its source goes back to scale 1.0.
TEST(ToolBarImages, SysColorChangeKeepsAScaledStripItCannotReload)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.Load(L"LX_TEST_STRIP24"));
    ASSERT_TRUE(images.ScaleImages(1.25));
    const CSize scaled = images.GetImageSize();
    const int count = images.GetCount();
    // Taken after scaling, so that the comparison below is with the scaled bitmap.
    HBITMAP kept = images.GetImageWell();
    images.OnSysColorChange();
    EXPECT_EQ(kept, images.GetImageWell());
    EXPECT_EQ(scaled, images.GetImageSize());
    EXPECT_EQ(count, images.GetCount());
    // 1.25 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(1.25, images.GetScale());

    CLxToolBarImages appended;
    appended.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(appended.LoadById(29801, nullptr, TRUE));
    // Taken before scaling: the reload from recorded IDs brings back this size and scale 1.0.
    const CSize loaded = appended.GetImageSize();
    ASSERT_TRUE(appended.ScaleImages(1.25));
    appended.OnSysColorChange();
    EXPECT_EQ(1.0, appended.GetScale());
    EXPECT_EQ(loaded, appended.GetImageSize());
    EXPECT_EQ(3, appended.GetCount());
}

// Images added to a strip loaded from a file are not in the file until it is saved: a system colour change keeps
// them instead of loading the file again.
TEST(ToolBarImages, SysColorChangeKeepsImagesNotYetSavedToTheStripsFile)
{
    CLxToolBarImages images;
    images.SetMapTo3DColors(FALSE);
    ASSERT_TRUE(images.LoadFromFile(lxtest::DataPath("uilib/foundation/strip24.bmp").c_str()));
    ASSERT_EQ(3, images.GetCount());
    HBITMAP loaded = images.GetImageWell();
    // The strip is unmodified and its file is known, so it is read from the file again and the old
    // bitmap is deleted.
    images.OnSysColorChange();
    EXPECT_EQ(0, ::GetObjectType(loaded)) << "an unchanged strip is loaded again";
    EXPECT_EQ(3, images.GetCount());

    HBITMAP added = Dib32(16, 15, 0xFF00FF00);
    EXPECT_EQ(3, images.AddImage(added));
    ::DeleteObject(added);
    ASSERT_TRUE(images.IsModified());
    // Taken after AddImage, because adding an image can put a new bitmap in place of the old one.
    HBITMAP edited = images.GetImageWell();
    images.OnSysColorChange();
    EXPECT_EQ(edited, images.GetImageWell());
    EXPECT_EQ(4, images.GetCount());
    // The mark has to survive the colour change, or a later Save would skip the writing and the
    // added image would not reach the file.
    EXPECT_TRUE(images.IsModified());
}
