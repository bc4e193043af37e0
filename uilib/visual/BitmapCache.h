// CLxBitmapCache: a skinned image's states pre-rendered per size into 32-bit strips.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/ToolBarImages.h"

#include <vector>

class CLxControlRenderer;

class CLxBitmapCache {
public:
    // One size of a renderer: a strip with one image per state.
    class CBitmapCacheItem {
    public:
        CBitmapCacheItem() = default;
        virtual ~CBitmapCacheItem() = default;
        CBitmapCacheItem(const CBitmapCacheItem&) = delete;
        CBitmapCacheItem& operator=(const CBitmapCacheItem&) = delete;

        // Renders every state of the renderer at the size; a failed bitmap ends the rendering.
        void Cache(CSize size, CLxControlRenderer& renderer);
        // Copies the bitmap's pixels in as a new image; the caller keeps the bitmap.
        void AddImage(HBITMAP bitmap);
        void Draw(CDC* pDC, CPoint point, int state, BYTE alpha = 255);
        // The image into rect: the caps at their width at both ends, the middle stretched between them.
        void DrawY(CDC* pDC, CRect rect, int leftCap, int rightCap, int state, BYTE alpha = 255);

        CLxToolBarImages& GetImages() { return images; }
        BOOL IsMirrored() const { return mirrored; }

    private:
        CLxToolBarImages images;
        BOOL mirrored = FALSE;
    };

    CLxBitmapCache() = default;
    virtual ~CLxBitmapCache();
    CLxBitmapCache(const CLxBitmapCache&) = delete;
    CLxBitmapCache& operator=(const CLxBitmapCache&) = delete;

    // Index of the item cached at exactly this size, or -1.
    int FindIndex(CSize size) const;
    // Renders the renderer at a new size and returns its index; -1 when the size is cached already.
    int Cache(CSize size, CLxControlRenderer& renderer);
    // Cache at the renderer's image width and the given height.
    int CacheY(int height, CLxControlRenderer& renderer);
    // The item, or null outside the cache.
    CBitmapCacheItem* Get(int index) const;
    int GetCount() const { return (int)items.size(); }
    void Clear();

private:
    std::vector<CBitmapCacheItem*> items;
    std::vector<CSize> sizes;
};
