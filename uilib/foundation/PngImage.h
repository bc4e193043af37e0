// CLxPngImage: a bitmap loaded from "PNG" resources, files or memory through the image codecs, and saved as PNG.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxPngImage : public CBitmap {
    DECLARE_DYNAMIC(CLxPngImage)
public:
    CLxPngImage() = default;
    ~CLxPngImage() override = default;

    BOOL LoadById(UINT id, HINSTANCE module = nullptr);
    // A resource of type "PNG"; module null: the application's resources.
    BOOL Load(LPCTSTR name, HINSTANCE module = nullptr);
    BOOL LoadFromFile(LPCTSTR path);
    BOOL LoadFromBuffer(const BYTE* bytes, UINT count);
    // Replaces the file only once the bitmap is encoded; FALSE leaves an existing file unchanged.
    BOOL SaveToFile(LPCTSTR path);
    BOOL SaveToCFile(CFile& file);
    // A new buffer (freed by the caller with delete[]) and its size; 0 and null on failure.
    UINT SaveToBuffer(BYTE*& buffer);

    // How many pictures were decoded from PNG bytes; a picture loaded again comes from the decoded ones kept.
    static UINT DecodeCount();

    static BOOL codecsAvailable;
};

BOOL IsImageCodecAvailable();
