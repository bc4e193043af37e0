// CLxBitmapCache: rendering a renderer's states per size and drawing them in three pieces.
#include "uilib/visual/BitmapCache.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/visual/ControlRenderer.h"

// Renders a skin renderer's states once per requested size and later draws them from the stored
// strips. Cache makes an item that draws each state into its own 32-bit DIB section and appends it
// to the item's strip, so the state number serves as the image index. Callers find a size with
// FindIndex, fetch its item with Get and draw it whole or in three pieces. The cache owns the
// items; items and sizes are parallel lists and must change together.
CLxBitmapCache::~CLxBitmapCache()
{
    Clear();
}

int CLxBitmapCache::FindIndex(CSize size) const
{
    for (size_t i = 0; i < sizes.size(); i++) {
        if (sizes[i] == size)
            return (int)i;
    }
    return -1;
}

int CLxBitmapCache::Cache(CSize size, CLxControlRenderer& renderer)
{
    // A size already cached gives -1, not its index; FindIndex returns the existing one.
    if (FindIndex(size) != -1)
        return -1;
    auto* item = new CBitmapCacheItem;
    item->Cache(size, renderer);
    items.push_back(item);
    sizes.push_back(size);
    return (int)items.size() - 1;
}

int CLxBitmapCache::CacheY(int height, CLxControlRenderer& renderer)
{
    return Cache(CSize(renderer.GetParams().imageRect.Width(), height), renderer);
}

CLxBitmapCache::CBitmapCacheItem* CLxBitmapCache::Get(int index) const
{
    // Also catches the -1 that FindIndex and Cache return.
    if (index < 0 || index >= (int)items.size())
        return nullptr;
    return items[index];
}

// Pointers handed out by Get are invalid afterwards, and new indexes start again at 0.
void CLxBitmapCache::Clear()
{
    for (CBitmapCacheItem* item : items)
        delete item;
    items.clear();
    sizes.clear();
}

void CLxBitmapCache::CBitmapCacheItem::Cache(CSize size, CLxControlRenderer& renderer)
{
    images.Clear();
    const int states = renderer.GetStateCount();
    if (states < 1 || size.cx <= 0 || size.cy <= 0)
        return;
    images.SetImageSize(size);
    if (images.GetTransparentColor() != (COLORREF)-1)
        images.ApplyTransparentColor((COLORREF)-1);

    for (int state = 0; state < states; state++) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // At 4 bytes a pixel the rows need no padding: 10 x 20 takes 800 bytes. The alpha loop
        // below relies on this to walk the bits as one run.
        info.bmiHeader.biSizeImage = size.cx * size.cy * 4;
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr || bits == nullptr) {
            if (bitmap != nullptr)
                ::DeleteObject(bitmap);
            break;
        }
        {
            BitmapDC memory(bitmap);
            if (memory.Ok()) {
                // Read before Mirror() toggles the renderer's flag, or DrawY would take the caps
                // from the wrong ends. The second Mirror() puts the renderer back as it was.
                mirrored = renderer.IsMirrored();
                // The cache holds the unmirrored pixels; DrawY takes the caps from the other end instead.
                if (mirrored)
                    renderer.Mirror();
                renderer.Draw(&memory.Cdc(), CRect(0, 0, size.cx, size.cy), state, 255);
                if (mirrored)
                    renderer.Mirror();
            }
        }
        // Images without an alpha channel leave it 0: make those pixels opaque, or they would draw as nothing.
        if (renderer.GetImages().GetBitsPerPixel() < 32) {
            ::GdiFlush();
            // Direct access to the bits has to follow the flush, because GDI may still hold
            // batched drawing. Byte 3 of each pixel is its alpha.
            auto* pixel = static_cast<BYTE*>(bits);
            for (LONG i = 0; i < size.cx * size.cy; i++)
                pixel[i * 4 + 3] = 255;
        }
        AddImage(bitmap);
        ::DeleteObject(bitmap);
    }
}

void CLxBitmapCache::CBitmapCacheItem::AddImage(HBITMAP bitmap)
{
    images.AddImage(bitmap, TRUE);
}

void CLxBitmapCache::CBitmapCacheItem::Draw(CDC* pDC, CPoint point, int state, BYTE alpha)
{
    const CSize size = images.GetImageSize();
    images.DrawInRect(pDC, CRect(point, size), state, ImageAlignHorzLeft, ImageAlignVertTop, CRect(), alpha);
}

void CLxBitmapCache::CBitmapCacheItem::DrawY(CDC* pDC, CRect rect, int leftCap, int rightCap, int state, BYTE alpha)
{
    const CSize size = images.GetImageSize();
    // [from, to) are the source columns left for the middle. With a 30 wide image and caps 4 and
    // 6, the left cap reads 0..4, the right 24..30 and the middle 4..24. Mirrored, the left cap
    // reads 26..30, the right 0..6 and the middle 6..26.
    int from = 0;
    int to = size.cx;
    if (leftCap > 0) {
        CRect source = mirrored ? CRect(size.cx - leftCap, 0, size.cx, size.cy) : CRect(0, 0, leftCap, size.cy);
        if (mirrored)
            to = size.cx - leftCap;
        else
            from = leftCap;
        images.DrawInRect(pDC, CRect(rect.left, rect.top, rect.left + leftCap, rect.bottom), state, ImageAlignHorzLeft,
                          ImageAlignVertStretch, source, alpha);
    }
    if (rightCap > 0) {
        CRect source = mirrored ? CRect(from, 0, from + rightCap, size.cy) : CRect(to - rightCap, 0, to, size.cy);
        if (mirrored)
            from += rightCap;
        else
            to -= rightCap;
        images.DrawInRect(pDC, CRect(rect.right - rightCap, rect.top, rect.right, rect.bottom), state,
                          ImageAlignHorzRight, ImageAlignVertStretch, source, alpha);
    }
    // Caps that use up the image's whole width leave no middle to stretch.
    if (to - from >= 1) {
        images.DrawInRect(pDC, CRect(rect.left + leftCap, rect.top, rect.right - rightCap, rect.bottom), state,
                          ImageAlignHorzStretch, ImageAlignVertStretch, CRect(from, 0, to, size.cy), alpha);
    }
}
