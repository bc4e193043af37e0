// CImage: a bitmap (usually a DIB section) that loads and saves through the GDI+ codecs.
#pragma once
#include <windows.h>
#include <objidl.h>

#include "framework/String.h"

// The GDI+ container formats, as the codecs name them (declared as gdiplus.h declares them).
namespace Gdiplus {
extern "C" const GUID ImageFormatBMP;
extern "C" const GUID ImageFormatGIF;
extern "C" const GUID ImageFormatJPEG;
extern "C" const GUID ImageFormatPNG;
extern "C" const GUID ImageFormatTIFF;
}

// Owns its bitmap handle (deleted by Destroy or the destructor) unless it is detached first.
// A 32-bit image that was loaded from a file with alpha holds the codec's ARGB pixels as they
// stand: colour not premultiplied. Saving a 32-bit image with alpha reads its pixels as
// premultiplied ARGB.
class CImage
{
public:
    enum { createAlphaChannel = 0x01 };
    enum DIBOrientation { DIBOR_DEFAULT, DIBOR_BOTTOMUP, DIBOR_TOPDOWN };
    // Codec kinds left out of GetImporterFilterString.
    enum : DWORD {
        excludeGIF = 0x01, excludeBMP = 0x02, excludeEMF = 0x04, excludeWMF = 0x08,
        excludeJPEG = 0x10, excludePNG = 0x20, excludeTIFF = 0x40, excludeIcon = 0x80,
        excludeOther = 0x80000000,
        excludeDefaultLoad = 0,
        excludeDefaultSave = excludeIcon | excludeEMF | excludeWMF,
    };

    CImage();
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Decode an image into a new DIB section (replacing the current bitmap). S_OK on success.
    HRESULT Load(LPCWSTR pszFileName);
    HRESULT Load(IStream* pStream);
    // Encode as guidFileType (a Gdiplus::ImageFormat GUID). GUID_NULL: by the file name's
    // extension, PNG when no codec claims it; PNG for a stream.
    HRESULT Save(LPCWSTR pszFileName, REFGUID guidFileType = GUID_NULL) const;
    HRESULT Save(IStream* pStream, REFGUID guidFileType = GUID_NULL) const;

    // A new DIB section; a negative height or DIBOR_TOPDOWN makes it top-down.
    BOOL Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags = 0);
    BOOL CreateEx(int nWidth, int nHeight, int nBPP, DWORD eCompression, const DWORD* pdwBitmasks = nullptr,
                  DWORD dwFlags = 0);
    void Attach(HBITMAP hBitmap, DIBOrientation eOrientation = DIBOR_DEFAULT);
    HBITMAP Detach();
    void Destroy();

    BOOL IsNull() const { return m_hBitmap == nullptr; }
    BOOL IsDIBSection() const { return m_bIsDIBSection; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBPP() const { return m_nBPP; }
    // Bytes from one row to the next; negative for a bottom-up DIB.
    int GetPitch() const { return m_nPitch; }
    // The first byte of the top row.
    void* GetBits() { return m_pBits; }
    const void* GetBits() const { return m_pBits; }
    void* GetPixelAddress(int x, int y);
    const void* GetPixelAddress(int x, int y) const;
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);
    bool HasAlphaChannel() const { return m_bHasAlphaChannel; }
    void SetHasAlphaChannel(bool bHasAlphaChannel) { m_bHasAlphaChannel = bHasAlphaChannel; }
    operator HBITMAP() const { return m_hBitmap; }

    // A memory DC with the bitmap selected; every GetDC needs one ReleaseDC.
    HDC GetDC() const;
    void ReleaseDC() const;

    // Draw with alpha blending when the image has alpha (pixels then premultiplied), else StretchBlt.
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
              int nSrcWidth, int nSrcHeight) const;
    BOOL Draw(HDC hDestDC, const RECT& rectDest) const;
    BOOL Draw(HDC hDestDC, int xDest, int yDest) const;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP = SRCCOPY) const;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                DWORD dwROP = SRCCOPY) const;
    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                    DWORD dwROP = SRCCOPY) const;
    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwROP = SRCCOPY) const;
    BOOL AlphaBlend(HDC hDestDC, int xDest, int yDest, BYTE bSrcAlpha = 0xff, BYTE bBlendOp = AC_SRC_OVER) const;
    BOOL AlphaBlend(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BYTE bSrcAlpha = 0xff, BYTE bBlendOp = AC_SRC_OVER) const;

    // The installed decoders as "Description (*.EXT)|*.EXT|" pairs; a failure HRESULT when
    // GDI+ or its codec list is unavailable.
    static HRESULT GetImporterFilterString(CString& strImporters, DWORD dwExclude = excludeDefaultLoad,
                                           wchar_t chSeparator = L'|');
    static HRESULT GetExporterFilterString(CString& strExporters, DWORD dwExclude = excludeDefaultSave,
                                           wchar_t chSeparator = L'|');

private:
    void TakeBitmap(HBITMAP hBitmap, DIBOrientation eOrientation);
    bool EnsureGdiplus() const;
    HRESULT LoadFromGdiplus(void* gpBitmap);
    HRESULT SaveTo(const wchar_t* path, IStream* stream, REFGUID guidFileType) const;
    HRESULT SaveWith(const void* encoder, const wchar_t* path, IStream* stream) const;
    bool AnyAlpha() const;
    void SetColorTable(const void* gpPalette);

    HBITMAP m_hBitmap;
    void* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_nPitch;
    int m_nBPP;
    BOOL m_bIsDIBSection;
    bool m_bHasAlphaChannel;
    mutable bool m_bGdiplusHeld;
    mutable HDC m_hDC;
    mutable int m_nDCRefCount;
    mutable HBITMAP m_hOldBitmap;
};
