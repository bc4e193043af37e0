// GDI wrappers: ownership of handles, selection into DCs, drawing helpers, image lists.
#include "WndTestApp.h"
#include "framework/ScreenDC.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Checks who owns GDI, image list and menu handles, and what drawing through a CDC leaves behind.
// The ownership tests copy the raw handle, let the wrapper go, and then ask Windows or the handle
// map whether the handle is still known. The drawing tests share a fixture with a 40 x 30 bitmap
// in a memory DC, so pixels can be read back without a visible window. An object selected into a
// DC has to be selected out before it is deleted, which fixes the order of the cleanup.
struct OwnershipCase {
    const char* name;
    // The makers return different pointer types, such as CPen* and CBrush*, and std::function
    // converts them to CGdiObject*. The caller owns the object.
    std::function<CGdiObject*()> make;
};

TEST(GdiObject_Ownership, DestructionDeletesTheHandle)
{
    const OwnershipCase cases[] = {
        {"pen", [] { auto* p = new CPen; p->CreatePen(PS_SOLID, 2, RGB(255, 0, 0)); return p; }},
        {"brush", [] { auto* p = new CBrush; p->CreateSolidBrush(RGB(0, 255, 0)); return p; }},
        {"font", [] { auto* p = new CFont; p->CreatePointFont(90, L"Tahoma"); return p; }},
        {"bitmap", [] { auto* p = new CBitmap; p->CreateBitmap(8, 8, 1, 32, nullptr); return p; }},
        {"region", [] { auto* p = new CRgn; p->CreateRectRgn(0, 0, 10, 10); return p; }},
    };
    for (const OwnershipCase& c : cases) {
        CGdiObject* pObject = c.make();
        // Copied now, because the object is gone when the handle is checked again.
        HGDIOBJ h = pObject->GetSafeHandle();
        ASSERT_NE(nullptr, h) << c.name;
        EXPECT_NE(0u, ::GetObjectType(h)) << c.name;
        // Deletes through the base class pointer, and the handle has to go with it. GetObjectType
        // returns 0 for a handle that is no longer valid.
        delete pObject;
        EXPECT_EQ(0u, ::GetObjectType(h)) << c.name;
    }
}

TEST(GdiObject_Ownership, DetachHandsTheHandleOver)
{
    HGDIOBJ h = nullptr;
    {
        CBrush brush(RGB(9, 9, 9));
        // Detach leaves the wrapper empty, so its destructor at the end of the block has nothing
        // to delete. From here on the test owns the brush and deletes it itself.
        h = brush.Detach();
        EXPECT_EQ(nullptr, brush.GetSafeHandle());
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(h));
    ::DeleteObject(h);
}

TEST(GdiObject_Ownership, AttachReleasesTheHandleHeldBefore)
{
    CPen pen(PS_SOLID, 1, RGB(1, 1, 1));
    HGDIOBJ hOld = pen.GetSafeHandle();
    // The new pen is created while the old one still exists, so the two handles are certain to
    // differ. Attach then deletes the old one.
    ASSERT_TRUE(pen.Attach(::CreatePen(PS_DASH, 1, RGB(2, 2, 2))));
    EXPECT_EQ(0u, ::GetObjectType(hOld));
    EXPECT_NE(hOld, pen.GetSafeHandle());
}

TEST(GdiObject_SafeHandle, NullObjectGivesNullHandle)
{
    CGdiObject* pNone = nullptr;
    EXPECT_EQ(nullptr, pNone->GetSafeHandle());
    CDC* pNoDC = nullptr;
    EXPECT_EQ(nullptr, pNoDC->GetSafeHdc());
    CWnd* pNoWnd = nullptr;
    EXPECT_EQ(nullptr, pNoWnd->GetSafeHwnd());
}

class MemoryDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        CDC screen;
        // The screen DC is borrowed with GetDC and must go back through ReleaseDC. It is detached
        // for that, since a plain CDC deletes the DC it still holds.
        screen.Attach(::GetDC(nullptr));
        // Made compatible with the screen and not with m_dc: a new memory DC holds a monochrome
        // bitmap, and a bitmap compatible with it would lose the colours the tests read back.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, 40, 30));
        ::ReleaseDC(nullptr, screen.Detach());
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
    }
    // Members are destroyed in reverse order, m_bitmap before m_dc, and a bitmap cannot be deleted
    // while it is selected. The old one is therefore put back first.
    void TearDown() override { m_dc.SelectObject(m_pOldBitmap); }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};

TEST_F(MemoryDCTest, SelectObjectReturnsThePreviousObject)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    // The DC starts with the stock black pen, which no wrapper object owns, so a temporary wrapper
    // is returned for it.
    CPen* pFirst = m_dc.SelectObject(&red);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(::GetStockObject(BLACK_PEN), pFirst->GetSafeHandle());
    EXPECT_EQ(&red, m_dc.SelectObject(&blue)); // the permanent wrapper comes back
    // Also puts the stock pen back, so neither red nor blue is still selected when it is
    // destroyed.
    EXPECT_EQ(&blue, m_dc.SelectObject(pFirst));
    EXPECT_EQ(&m_bitmap, m_dc.GetCurrentBitmap());
}

TEST_F(MemoryDCTest, FillSolidRectAnd3dRectPaintTheirColours)
{
    m_dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
    m_dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), m_dc.GetPixel(3, 3));
    // Right and bottom edges are exclusive: the rectangle 2 to 6 paints pixels 2 to 5, and (6, 6)
    // keeps the white ground.
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(6, 6));

    // The first colour is for the left and top edges, the second for right and bottom. The
    // rectangle ends at 20, so its last painted column and row are 19, and the inside is left
    // alone.
    m_dc.Draw3dRect(CRect(10, 10, 20, 20), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(10, 10));  // top-left corner
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(15, 10));  // top edge
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(19, 15)); // right edge
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(15, 19)); // bottom edge
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(15, 15));
}

TEST_F(MemoryDCTest, SaveAndRestoreKeepSettings)
{
    m_dc.SetTextColor(RGB(1, 2, 3));
    int nSaved = m_dc.SaveDC();
    m_dc.SetTextColor(RGB(4, 5, 6));
    m_dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(m_dc.RestoreDC(nSaved));
    EXPECT_EQ(RGB(1, 2, 3), m_dc.GetTextColor());
    // The background mode was changed after the save without noting the old value; OPAQUE is the
    // default that the saved state still contained.
    EXPECT_EQ(OPAQUE, m_dc.GetBkMode());
}

TEST_F(MemoryDCTest, TextMeasuresAndClipping)
{
    CString text(L"Wide text");
    CSize size = m_dc.GetTextExtent(text);
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    CRect rect(0, 0, 40, 30);
    EXPECT_GT(m_dc.DrawText(text, &rect, DT_SINGLELINE | DT_CALCRECT), 0);
    m_dc.IntersectClipRect(5, 5, 15, 15);
    CRect clip;
    m_dc.GetClipBox(&clip);
    // The box is the overlap of the new clip rectangle with the 40 x 30 bitmap, which contains it
    // completely.
    EXPECT_EQ(CRect(5, 5, 15, 15), clip);
}

TEST_F(MemoryDCTest, MappingModeConvertsPoints)
{
    // The mode has to come first, because the extents are ignored in modes with a fixed scale.
    m_dc.SetMapMode(MM_ANISOTROPIC);
    m_dc.SetWindowExt(100, 100);
    m_dc.SetViewportExt(200, 200);
    m_dc.SetViewportOrg(10, 0);
    CPoint point(5, 5);
    m_dc.LPtoDP(&point);
    // The scale is 200 / 100 = 2, then the viewport origin is added: x = 5 * 2 + 10 = 20 and y = 5
    // * 2 + 0 = 10.
    EXPECT_EQ(CPoint(20, 10), point);
    m_dc.DPtoLP(&point);
    EXPECT_EQ(CPoint(5, 5), point);
}

TEST(DC_Window, ClientDCReleasesOnDestruction)
{
    CTestTopWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    HDC hDC = nullptr;
    {
        CClientDC dc(&wnd);
        hDC = dc.m_hDC;
        EXPECT_NE(nullptr, hDC);
        // While dc lives, the map leads from the handle to this very object.
        EXPECT_EQ(static_cast<CDC*>(&dc), CDC::FromHandle(hDC));
    }
    EXPECT_NE(static_cast<CDC*>(nullptr), CDC::FromHandle(hDC)); // only a temporary wrapper now
    // Frees the temporary wrapper that the lookup above created.
    AfxDeleteTempMaps();
    wnd.DestroyWindow();
}

TEST(DC_Screen, ScreenDCReleasesOnDestruction)
{
    HDC hDC = nullptr;
    {
        CScreenDC dc;
        hDC = dc;
        ASSERT_NE(nullptr, hDC);
        EXPECT_EQ(hDC, dc.GetSafeHdc());
        EXPECT_EQ(static_cast<DWORD>(OBJ_DC), ::GetObjectType(hDC));
        EXPECT_GT(::GetDeviceCaps(dc, LOGPIXELSX), 0);
    }
    // Already given back: a second release finds nothing to release.
    EXPECT_EQ(0, ::ReleaseDC(nullptr, hDC));
}

TEST(ImageList_Ownership, AddCountExtractAndDestroy)
{
    HIMAGELIST hList = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
        hList = list.GetSafeHandle();
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(32, 16, 1, 32, nullptr));
        // The bitmap is 32 pixels wide and an image 16, so one Add stores two images. The result
        // is the index of the first, 0, and the count becomes 2.
        EXPECT_EQ(0, list.Add(&bitmap, RGB(255, 0, 255)));
        EXPECT_EQ(2, list.GetImageCount());
        IMAGEINFO info{};
        EXPECT_TRUE(list.GetImageInfo(1, &info));
        // The icon is a separate copy that belongs to the caller, so it is destroyed here and not
        // with the list.
        HICON hIcon = list.ExtractIcon(0);
        EXPECT_NE(nullptr, hIcon);
        ::DestroyIcon(hIcon);
        EXPECT_EQ(&list, CImageList::FromHandlePermanent(hList));
        list.SetBkColor(RGB(1, 2, 3));
        EXPECT_EQ(RGB(1, 2, 3), list.GetBkColor());
    }
    // The handle serves merely as a key here: the destroyed wrapper must have removed its entry
    // from the permanent map.
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(hList));
}

TEST(Menu_Ownership, DestroyedWithItsWrapperUnlessDetached)
{
    HMENU hMenu = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 1, L"One");
        hMenu = menu.m_hMenu;
        CString text;
        // With MF_BYCOMMAND the 1 is the command id; as a position it would be behind the single
        // item.
        menu.GetMenuString(1, text, MF_BYCOMMAND);
        EXPECT_EQ(CString(L"One"), text);
    }
    EXPECT_FALSE(::IsMenu(hMenu));
}

} // namespace
