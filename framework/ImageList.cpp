// CImageList and its handle map.
#include "framework/ImageList.h"
#include "framework/Gdi.h"
#include "framework/HandleMap.h"

// Gives an image list handle a C++ owner. The Create overloads build a list with a common-controls
// call and pass the result to Attach, which records it through the handle map and is given
// DeleteImageList as the way to drop a list. Adding and drawing first unwrap CBitmap and CDC
// objects into raw handles. The destructor ends in DeleteImageList, so a list still held dies with
// its wrapper.
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

using ImageListMap = CTypedHandleMap<CImageList, HIMAGELIST, &CImageList::m_hImageList>;

// A null wrapper becomes a null handle, so a caller with no mask bitmap can pass nullptr.
HBITMAP BitmapHandle(CBitmap* pBitmap)
{
    return pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr;
}

} // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList::operator HIMAGELIST() const
{
    return GetSafeHandle();
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    return AfxIsNullObject(this) ? nullptr : m_hImageList;
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList) { return ImageListMap::FromHandle(hImageList); }
CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    return ImageListMap::FromHandlePermanent(hImageList);
}
void PASCAL CImageList::DeleteTempMap() { ImageListMap::DeleteTemp(); }
HIMAGELIST CImageList::Detach() { return ImageListMap::Detach(this); }
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    return ImageListMap::Attach(this, hImageList, &CImageList::DeleteImageList);
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach gives up the handle before the list is destroyed, so the wrapper is not left holding
    // a dead one.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // The bitmap is a strip cut into images cx wide: 64 pixels with a cx of 16 give four.
    return Attach(ImageList_LoadImage(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
{
    return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    // The copy is made before Attach runs, so passing this list itself works; a null pointer
    // returns FALSE and leaves the held list alone.
    return pImageList != nullptr && Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, BitmapHandle(pbmImage), BitmapHandle(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, BitmapHandle(pbmImage), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, BitmapHandle(pbmImage), BitmapHandle(pbmMask));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    // An sz of zero both ways draws the image at its full size.
    return ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
