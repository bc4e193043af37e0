// CLxToolBarImages: image strips (equal images side by side in one bitmap), and the bitmap helpers they use.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Filled by PrepareDrawImage and released by EndDrawImage; create it zeroed.
struct ImageDrawState
{
    HBITMAP maskBitmap = nullptr;
    HGDIOBJ previousMaskObject = nullptr;
    HGDIOBJ previousImageObject = nullptr;
    BOOL usePale = FALSE;
};

enum ImageAlignHorz { ImageAlignHorzLeft, ImageAlignHorzCenter, ImageAlignHorzRight, ImageAlignHorzStretch };
enum ImageAlignVert { ImageAlignVertTop, ImageAlignVertCenter, ImageAlignVertBottom, ImageAlignVertStretch };
// The image sets a strip derives from its bitmap.
enum DerivedImages { DerivedImagesFaded, DerivedImagesShadow, DerivedImagesPale };

class CLxToolBarImages : public CObject {
    DECLARE_DYNAMIC(CLxToolBarImages)
public:
    CLxToolBarImages();
    ~CLxToolBarImages() override;
    CLxToolBarImages(const CLxToolBarImages&) = delete;
    CLxToolBarImages& operator=(const CLxToolBarImages&) = delete;

    static void ReleaseStaticResources();
    static BOOL IsAlphaSupported();
    static void SetMirrorImages(BOOL mirror) { mirrorImages = mirror; }

    // Loading (a "PNG" resource of the name first, else a bitmap resource). Module null: the application's.
    BOOL LoadById(UINT id, HINSTANCE module = nullptr, BOOL append = FALSE);
    BOOL Load(LPCTSTR name, HINSTANCE module = nullptr, BOOL append = FALSE);
    // A bare file name is taken beside the program file.
    BOOL LoadFromFile(LPCTSTR path);
    void OnSysColorChange();
    void UpdateCount();
    void DeleteDerivedImages();
    BOOL PremultiplyStripAlpha(HBITMAP bitmap);

    // Drawing: PrepareDrawImage, any number of Draw calls, EndDrawImage; one bracket at a time per process.
    BOOL PrepareDrawImage(ImageDrawState& state, CSize size = CSize(0, 0), BOOL fadeInactive = FALSE);
    BOOL Draw(CDC* dc, int x, int y, int index, BOOL disabled = FALSE, BOOL shadow = FALSE, BOOL inactive = FALSE,
              BYTE alpha = 255, BOOL ignoreAlpha = FALSE);
    void EndDrawImage(ImageDrawState& state);
    BOOL DrawInRect(CDC* dc, CRect rect, int index, ImageAlignHorz horz = ImageAlignHorzLeft,
                    ImageAlignVert vert = ImageAlignVertTop, CRect source = CRect(), BYTE alpha = 255,
                    BOOL ignoreAlpha = FALSE);
    BOOL CreateDerivedImages(DerivedImages kind);
    void CreateMonoMask(int index);

    // Transformations.
    BOOL ScaleImages(double factor);
    BOOL Mirror();
    BOOL MirrorVert();
    void RecolorImages(COLORREF base, COLORREF target, BOOL keepLightness);
    void MakePale(double factor, BOOL remember);
    void ShiftLightness(double amount);
    void ScaleLightness(double factor);
    BOOL GrayImages(int percentage);
    BOOL ConvertToWhiteGlyphs();
    BOOL ConvertTo32Bits(COLORREF transparent = (COLORREF)-1);
    BOOL MapColors(BOOL rgbQuad, COLORREF source, COLORREF destination);

    // Appending, copying and image lists.
    int AddImage(HBITMAP bitmap, BOOL adoptDepth = FALSE);
    int AddIcon(HICON icon, BOOL keepAlpha = FALSE);
    BOOL ReplaceImage(int index, HBITMAP bitmap);
    BOOL CreateFromImageList(HIMAGELIST list);
    BOOL ExportToImageList(CImageList& list);
    // A new icon (the caller destroys it) or null.
    HICON ExtractIcon(int index);
    BOOL CopyTo(CLxToolBarImages& target);
    void CopyAsAlias(CLxToolBarImages& target);
    void Clear();
    void SetSingleImage(BOOL buildDerived = TRUE);
    BOOL RaiseColorDepth(HBITMAP deeper);

    // Saving and the clipboard.
    BOOL Save(LPCTSTR path = nullptr);
    BOOL CopyImageToClipboard(int index);

    // Settings the owner makes before loading or drawing, and what the strip holds.
    int GetCount() const { return imageCount; }
    HBITMAP GetImageWell() const { return stripBitmap; }
    // The faded, shadow or pale set; null until built.
    HBITMAP GetDerivedImageWell(DerivedImages kind) const;
    CSize GetImageSize() const { return imageSize; }
    void SetImageSize(CSize size) { imageSize = size; }
    CSize GetUnscaledImageSize() const { return unscaledImageSize; }
    COLORREF GetTransparentColor() const { return transparentColor; }
    void SetTransparentColor(COLORREF color) { transparentColor = color; }
    // Sets the transparent colour and builds the faded and shadow sets again for it.
    void ApplyTransparentColor(COLORREF color);
    COLORREF GetUnscaledTransparentColor() const { return unscaledTransparentColor; }
    BOOL GetMapTo3DColors() const { return mapTo3DColors; }
    void SetMapTo3DColors(BOOL map) { mapTo3DColors = map; }
    BOOL GetCheckPremultiplied() const { return checkPremultiplied; }
    void SetCheckPremultiplied(BOOL check) { checkPremultiplied = check; }
    COLORREF GetShadowDrawColor() const { return shadowDrawColor; }
    void SetShadowDrawColor(COLORREF color) { shadowDrawColor = color; }
    int GetLightPercentage() const { return lightPercentage; }
    int GetBitsPerPixel() const { return bitsPerPixel; }
    double GetScale() const { return scale; }
    // The index of the first image of an appended resource; -1 when the strip holds none of that id.
    int GetResourceOffset(UINT id) const;
    INT_PTR GetResourceCount() const { return resourceIds.GetCount(); }
    BOOL IsLoadedFromFile() const { return loadedFromFile; }
    const CString& GetFilePath() const { return filePath; }
    BOOL IsModified() const { return modified; }
    BOOL IsShared() const { return shared; }
    BOOL IsGrayed() const { return grayed; }
    BOOL IsReadOnly() const { return readOnly; }
    // Drawing state between PrepareDrawImage and EndDrawImage.
    BOOL IsStretching() const { return stretching; }
    BOOL IsFadeActive() const { return fadeActive; }
    BOOL HasDrawBuffer() const { return bufferDC.GetSafeHdc() != nullptr; }
    CSize GetDestinationSize() const { return destinationSize; }
    const CRect& GetLastDrawRect() const { return lastDrawRect; }
    // The button face colour the derived sets were last made for; -1: none yet.
    COLORREF GetRecordedFaceColor() const { return recordedFaceColor; }
    void SetRecordedFaceColor(COLORREF color) { recordedFaceColor = color; }

    using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using TransparentBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

    static HDC imageDC;
    static HDC maskDC;
    static HMODULE msimg32Module;
    static AlphaBlendFn alphaBlendFn;
    static TransparentBltFn transparentBltFn;
    static BOOL drawingOnGlass;
    static BOOL mirrorImages;
    static const BYTE disabledAlpha = 127;
    static const BYTE inactiveAlpha = 150;
    static const double recolorHueTolerance;

private:
    // Tests put bitmaps of their own in the strip's places.
    friend struct ToolBarImagesInternals;

    CSize imageSize{16, 15};
    CSize unscaledImageSize{0, 0};
    CSize destinationSize{0, 0};
    HBITMAP stripBitmap = nullptr;
    HBITMAP fadedBitmap = nullptr;
    HBITMAP shadowBitmap = nullptr;
    HBITMAP paleBitmap = nullptr;
    BOOL loadedFromFile = FALSE;
    CString filePath;
    BOOL modified = FALSE;
    int imageCount = 0;
    CList<UINT, UINT> resourceIds;
    CList<HINSTANCE, HINSTANCE> resourceModules;
    CMap<UINT, UINT, int, int> resourceFirstImage;
    BOOL stretching = FALSE;
    CDC bufferDC;
    CBitmap bufferBitmap;
    CGdiObject* bufferOldObject = nullptr;
    COLORREF transparentColor = (COLORREF)-1;
    COLORREF unscaledTransparentColor = (COLORREF)-1;
    BOOL readOnly = FALSE;
    BOOL shared = FALSE;
    COLORREF shadowDrawColor = 0;
    BOOL fadeActive = FALSE;
    int bitsPerPixel = 0;
    BOOL grayed = FALSE;
    int grayPercentage = 0;
    int lightPercentage = 130;
    BOOL mapTo3DColors = TRUE;
    BOOL fadeDeepImages = FALSE;
    CRect lastDrawRect;
    CRect sourcePart;
    BOOL checkPremultiplied = FALSE;
    BOOL useMonoMask = TRUE;
    double scale = 1.0;
    BOOL paleApplied = FALSE;
    double paleFactor = 1.0;
    // The button face colour the derived sets were last made for; -1: none yet.
    COLORREF recordedFaceColor = (COLORREF)-1;

    static void InitStatics();
    // The transparent colour in effect: -1 when per-pixel alpha replaces it.
    COLORREF EffectiveTransparent(BOOL forDraw) const;
    void ReplaceStrip(HBITMAP bitmap);
    void AddLoadedResource(HBITMAP bitmap, UINT id, HINSTANCE module);
    void PrepareLoadedBitmap(HBITMAP& bitmap, int depth, BOOL loadMap3D);
    // An alpha blend of the image: Blended, BlendFailed (the caller copies the image instead) or NoBlendCopy
    // (the DIB copy to blend from could not be made: nothing is drawn).
    enum class BlendResult { Blended, BlendFailed, NoBlendCopy };
    BlendResult DrawNormal(CDC* target, int tx, int ty, int column, int sy, int sw, int sh, BYTE alpha,
                           BOOL ignoreAlpha, CSize blendSize);
    // The per-drawing buffer: filled with the background, then copied out transparently.
    COLORREF FillBuffer(COLORREF transparent, BOOL disabled);
    void FlushBuffer(CDC* dc, int x, int y, int sw, int sh, COLORREF transparent);
    void DrawMasked(CDC* target, int tx, int ty, int index, int sw, int sh, BOOL shadow, BOOL disabled);
    void RecolorByPixels(double h1, double dH, double dS, double dL, BOOL keep);
    static void FreeBitmap(HBITMAP& bitmap);
};

// 32-bit DIB sections: premultiply (optionally only when not premultiplied yet) or undo it.
BOOL PremultiplyAlpha(HBITMAP bitmap, BOOL checkFirst);
BOOL UnpremultiplyAlpha(HBITMAP bitmap);
void DrawTransparentBitmap(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy,
                           COLORREF color, int destWidth = -1, int destHeight = -1);
void FillLightBrushRect(CDC* dc, const CRect& rect);
BOOL MakeBitmapPale(HBITMAP bitmap, COLORREF transparent, double factor);
BOOL MirrorBitmapImages(HBITMAP bitmap, int imageWidth);
BOOL MirrorBitmapImagesVert(HBITMAP bitmap, int imageHeight);
// A copy in the same format; null when nothing could be made. The caller owns it.
HBITMAP CopyBitmap(HBITMAP bitmap);
HRGN CreateRegionFromBitmap(HBITMAP bitmap, COLORREF color);
COLORREF MapToSysColor(COLORREF color, BOOL rgbQuad);
COLORREF MapFromSysColor(COLORREF color, BOOL rgbQuad);
BOOL MapBitmapColors(HBITMAP& bitmap, BOOL rgbQuad, COLORREF source, COLORREF destination);
// A packed DIB in global memory (the caller frees it), or null.
HGLOBAL BitmapToDIB(HBITMAP bitmap, DWORD compression = BI_RGB);
BOOL WriteDIBFile(LPCTSTR path, HGLOBAL dib);
