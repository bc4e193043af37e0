// The global user-interface record: construction, colour, font and metric refreshes, clean-up.
#include "framework/Pch.h"
#include "uilib/foundation/GlobalUiData.h"
#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/LocalResource.h"

#include <cmath>
#include <cstdlib>

// Process-wide statics of the foundation, in construction order (one unit keeps the order fixed).
const UINT LXM_ONSETRIBBONIMAGESCALE = ::RegisterWindowMessageW(L"LXM_ONSETRIBBONIMAGESCALE");

namespace {

// Face names for the font builders below. UpdateFonts prefers Segoe UI, then Tahoma, then MS Sans
// Serif; the other faces serve single purposes such as vertical text or menu symbols.
const wchar_t* const kFaceTahoma = L"Tahoma";
const wchar_t* const kFaceSegoeUI = L"Segoe UI";
const wchar_t* const kFaceMsSansSerif = L"MS Sans Serif";
const wchar_t* const kFaceArial = L"Arial";
const wchar_t* const kFaceMarlett = L"Marlett";
const wchar_t* const kFaceSegoeUILight = L"Segoe UI Light";
const wchar_t* const kFaceWingdings = L"Wingdings";

} // namespace

// Its constructor runs during static initialisation, before the program's entry point, and already
// uses the registered message above through UpdateFonts. That message must therefore stay defined
// earlier in this unit.
GlobalUiData g_globalUiData;
CLxGestureManager g_gestureManager;

namespace GlobalUiRules {

double DpiScaleFromLogPixels(int logPixels)
{
    double scale = logPixels / 96.0;
    return (scale > 1.0 && scale < 1.1) ? 1.0 : scale;
}

// Takes one unit off the menu font height but never goes below 11, and keeps the sign, which in a
// LOGFONT separates character height (negative) from cell height (positive). So -15 becomes -14,
// -12 becomes -11, and 0 becomes 11.
LONG RegularFontHeight(LONG menuFontHeight)
{
    LONG h = std::labs(menuFontHeight);
    LONG n = h > 12 ? h - 1 : 11;
    return menuFontHeight < 0 ? -n : n;
}

// Works on the magnitude, truncates, then restores the sign. A height of -11 with add 2 and factor
// 1.5 gives 13 * 1.5 = 19.5, hence -19.
LONG ScaledFontHeight(LONG height, double add, double factor)
{
    LONG v = static_cast<LONG>((std::labs(height) + add) * factor);
    return height < 0 ? -v : v;
}

// The margin jumps at 15: a font 14 high gets 2, one 15 high gets 5.
int TextMargin(int fontHeight)
{
    return fontHeight < 15 ? 2 : 5;
}

// Averages each channel in signed arithmetic, so a highlight darker than the face works too.
// Division truncates towards the face: 192 and 255 give 192 + 31 = 223.
COLORREF HalfwayColor(COLORREF face, COLORREF highlight)
{
    auto half = [](int f, int h) { return f + (h - f) / 2; };
    return RGB(half(GetRValue(face), GetRValue(highlight)), half(GetGValue(face), GetGValue(highlight)),
               half(GetBValue(face), GetBValue(highlight)));
}

// SystemParametersInfo checks the size it is given, and older systems reject the longer structure.
// The 500-byte form leaves off the trailing iPaddedBorderWidth field. The version is packed as
// GetComCtlVersion returns it, so 0x60001 means 6.1.
int NonClientMetricsSize(int comCtlVersion)
{
    return comCtlVersion < 0x60001 ? 500 : 504;
}

int RebarBandInfoSize(int comCtlVersion)
{
    // 80 and 100 bytes in a 32-bit program; the record holds pointers, so a 64-bit one's are larger.
    return static_cast<int>(comCtlVersion < 0x60001 ? REBARBANDINFOW_V6_SIZE : sizeof(REBARBANDINFOW));
}

} // namespace GlobalUiRules

// The order matters. ReadVersion comes first because the colour, binding and metric steps test its
// flags; the modules are bound before accessibility events are enabled; and the locale flag is set
// before UpdateFonts chooses a face.
GlobalUiData::GlobalUiData()
{
    ReadVersion();
    compositionOff = FALSE;
    autoHideTaskbarEdges[0] = autoHideTaskbarEdges[1] = 0;
    dpiScalingEnabled = TRUE;
    hbrBtnHighlight = hbrBtnShadow = hbrWindow = nullptr;
    UpdateSysColors();
    BindThemeApi();
    BindUser32Api();
    BindDwmApi();
    if (isVistaOrLater) {
        // These five identifiers share the primary language 4, LANG_CHINESE, in their low ten
        // bits: 1028 is 0x0404 and 2052 is 0x0804. UpdateFonts keeps the system's menu face when
        // the flag is set.
        LCID lcid = GetSystemDefaultLCID();
        isChineseLocale = lcid == 1028 || lcid == 2052 || lcid == 3076 || lcid == 4100 || lcid == 5124;
    }
    updatingMetrics = FALSE;
    UpdateFonts();
    UpdateSysMetrics();
    isHighContrastBlack = isHighContrastWhite = FALSE;
    EnableAccessibilityEvents(TRUE);
    // -1 marks the version as unread, so the next GetComCtlVersion call queries the library.
    comCtlVersion = -1;
    shadowsSupported = !(isWin9x || isWinNT4);
    vistaControlsMask = isVistaOrLater ? 0xFFFF : 0;
}

GlobalUiData::~GlobalUiData()
{
    CleanUp();
}

void GlobalUiData::ReadVersion()
{
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&vi);
#pragma GCC diagnostic pop
    DWORD major = vi.dwMajorVersion, minor = vi.dwMinorVersion;
    bool nt = vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
    isWin9x = vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    isWinNT4 = nt && major < 5;
    // Includes Windows 2000 and later, and 4.x versions with a non-zero minor number such as
    // Windows 98 (4.10), but neither Windows 95 (4.0) nor NT 4.
    layeredWindowsSupported = !isWinNT4 && (major > 4 || (major == 4 && minor != 0));
    isWin2000OrLater = nt && major > 4;
    isXPOrLater = (major == 5 && minor != 0) || major > 5;
    isVistaOrLater = major > 5;
    isWin7OrLater = (major == 6 && minor != 0) || major > 6;
    isWin8OrLater = (major == 6 && minor > 1) || major > 6;
    isRemoteSession = isWin2000OrLater ? GetSystemMetrics(SM_REMOTESESSION) != 0 : FALSE;
}

// Copies the system colours into the record, with the bar colours starting out equal to their
// button counterparts. UpdateSysColors must have set bitsPerPixel and the high-contrast flags
// before, because the light text and link colours depend on them.
void GlobalUiData::ReadColors()
{
    btnFaceColor = barFaceColor = ::GetSysColor(COLOR_BTNFACE);
    btnShadowColor = barShadowColor = ::GetSysColor(COLOR_BTNSHADOW);
    darkShadowColor = barDarkShadowColor = ::GetSysColor(COLOR_3DDKSHADOW);
    lightColor = barLightColor = ::GetSysColor(COLOR_3DLIGHT);
    btnHighlightColor = barHighlightColor = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    btnTextColor = barTextColor = ::GetSysColor(COLOR_BTNTEXT);
    grayTextColor = ::GetSysColor(COLOR_GRAYTEXT);
    windowFrameColor = ::GetSysColor(COLOR_WINDOWFRAME);
    highlightColor = ::GetSysColor(COLOR_HIGHLIGHT);
    highlightTextColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    windowColor = barWindowColor = ::GetSysColor(COLOR_WINDOW);
    windowTextColor = ::GetSysColor(COLOR_WINDOWTEXT);
    // A palette display of 256 colours or fewer may not be able to show the lightened shade, so it
    // gets the plain grey text colour.
    lightTextColor = bitsPerPixel > 8 ? CLxDrawManager::ColorMakeLighter(windowTextColor, 0.45, FALSE) : grayTextColor;
    captionTextColor = ::GetSysColor(COLOR_CAPTIONTEXT);
    menuTextColor = ::GetSysColor(COLOR_MENUTEXT);
    activeCaptionColor = ::GetSysColor(COLOR_ACTIVECAPTION);
    inactiveCaptionColor = ::GetSysColor(COLOR_INACTIVECAPTION);
    bool old = isWinNT4 || isWin9x;
    // Where the flags report NT 4 or Windows 9x, the gradient end equals the caption colour, so a
    // gradient drawn between the two comes out solid.
    activeCaptionGradientColor = old ? activeCaptionColor : ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    inactiveCaptionGradientColor = old ? inactiveCaptionColor : ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    activeBorderColor = ::GetSysColor(COLOR_ACTIVEBORDER);
    inactiveBorderColor = ::GetSysColor(COLOR_INACTIVEBORDER);
    inactiveCaptionTextColor = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    // In black high contrast both link colours follow the window text, since a fixed blue would be
    // hard to read on black.
    if (isHighContrastBlack) {
        linkColor = linkAltColor = windowTextColor;
    } else if (isWin2000OrLater) {
        linkColor = ::GetSysColor(COLOR_HOTLIGHT);
        linkAltColor = RGB(0, 0, 255);
    } else {
        linkColor = RGB(0, 0, 255);
        linkAltColor = RGB(255, 0, 255);
    }
}

namespace {

// The old brush is deleted first, so the wrapper is empty when it takes the new handle and
// repeated colour changes don't leak GDI objects.
void ResetBrush(CBrush& brush, COLORREF color)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

void ResetPen(CPen& pen, COLORREF color)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, color);
}

} // namespace

// Uses the stored colours, so it has to run after ReadColors; a colour changed later reaches these
// objects only through another call.
void GlobalUiData::RebuildBrushesAndPens()
{
    ResetBrush(brBtnFace, btnFaceColor);
    ResetBrush(brBarFace, barFaceColor);
    ResetBrush(brActiveCaption, activeCaptionColor);
    ResetBrush(brInactiveCaption, inactiveCaptionColor);
    ResetBrush(brHighlight, highlightColor);
    ResetBrush(brDarkShadow, darkShadowColor);
    ResetBrush(brWindow, windowColor);
    ResetPen(penHighlight, highlightColor);
    ResetPen(penBarFace, barFaceColor);
    ResetPen(penBarShadow, barShadowColor);
}

// Refreshes everything that depends on the system colours: contrast flags and colour depth first,
// then the colours, then the brushes and pens made from them, and last the dependent modules,
// which thus find a complete record.
void GlobalUiData::UpdateSysColors()
{
    // The leading :: calls Windows directly. Unqualified, the name would mean the member
    // GetSysColor, which returns stored values that are not refreshed until ReadColors runs below.
    isHighContrastBlack = ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && ::GetSysColor(COLOR_BTNFACE) == 0;
    isHighContrastWhite = ::GetSysColor(COLOR_3DDKSHADOW) == 0 && ::GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255);
    CScreenDC screen;
    bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReadColors();
    // These brushes belong to the system and must not be deleted, unlike the wrapped ones rebuilt
    // below.
    hbrBtnShadow = GetSysColorBrush(COLOR_BTNSHADOW);
    hbrBtnHighlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    hbrWindow = GetSysColorBrush(COLOR_WINDOW);
    RebuildBrushesAndPens();
    brLight.DeleteObject();
    // With enough colours the light brush is a solid mix of face and highlight. On palette
    // displays a checkerboard of the two colours imitates that mix.
    if (bitsPerPixel > 8) {
        brLight.CreateSolidBrush(GlobalUiRules::HalfwayColor(btnFaceColor, btnHighlightColor));
    } else {
        CBitmap checker;
        if (checker.Attach(CreateHalftoneBitmap(screen)))
            brLight.Attach(::CreatePatternBrush(checker));
    }
    MenuGlyphImages::CleanUp(FALSE);
    LxDockingServices().ColorsChanged();
}

// Builds an 8 by 8 two-colour checkerboard from the stored face colour and the current highlight.
// The caller owns the returned bitmap, which is null on failure.
HBITMAP GlobalUiData::CreateHalftoneBitmap(HDC screenDC) const
{
    // The colour table must follow the header directly, as in a BITMAPINFO; the standard structure
    // has room for one entry, while a one-bit image needs two.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    COLORREF face = btnFaceColor, highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // RGBQUAD lists blue, green, red, whereas a COLORREF keeps red in its lowest byte, so the
    // channels are picked one by one.
    info.colors[0] = RGBQUAD{GetBValue(face), GetGValue(face), GetRValue(face), 0};
    info.colors[1] = RGBQUAD{GetBValue(highlight), GetGValue(highlight), GetRValue(highlight), 0};
    // DIB rows are padded to four bytes, so each 8-pixel row takes a whole DWORD although only its
    // first byte is drawn. The two values are bitwise inverses, which makes every pixel differ
    // from the one above it.
    DWORD rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = (i % 2 == 0) ? 0x5555AAAA : 0xAAAA5555;
    return CreateDIBitmap(screenDC, &info.header, CBM_INIT, rows, reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS);
}

// Answers from the record for the colours it stores, and asks Windows for other indexes such as
// COLOR_HOTLIGHT. Stored values are as old as the last UpdateSysColors.
COLORREF GlobalUiData::GetSysColor(int index) const
{
    switch (index) {
    case COLOR_ACTIVECAPTION: return activeCaptionColor;
    case COLOR_INACTIVECAPTION: return inactiveCaptionColor;
    case COLOR_WINDOW: return windowColor;
    case COLOR_WINDOWFRAME: return windowFrameColor;
    case COLOR_MENUTEXT: return menuTextColor;
    case COLOR_WINDOWTEXT: return windowTextColor;
    case COLOR_CAPTIONTEXT: return captionTextColor;
    case COLOR_ACTIVEBORDER: return activeBorderColor;
    case COLOR_INACTIVEBORDER: return inactiveBorderColor;
    case COLOR_HIGHLIGHT: return highlightColor;
    case COLOR_HIGHLIGHTTEXT: return highlightTextColor;
    case COLOR_BTNFACE: return btnFaceColor;
    case COLOR_BTNSHADOW: return btnShadowColor;
    case COLOR_GRAYTEXT: return grayTextColor;
    case COLOR_BTNTEXT: return btnTextColor;
    case COLOR_INACTIVECAPTIONTEXT: return inactiveCaptionTextColor;
    case COLOR_BTNHIGHLIGHT: return btnHighlightColor;
    case COLOR_3DDKSHADOW: return darkShadowColor;
    case COLOR_3DLIGHT: return lightColor;
    default: return ::GetSysColor(index);
    }
}

namespace {

// Returning 0 stops the enumeration at the first match; the comparison ignores case.
int CALLBACK FontFamilyEnumProc(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    return lstrcmpiW(lf->lfFaceName, reinterpret_cast<LPCWSTR>(lParam)) == 0 ? 0 : 1;
}

// EnumFontFamilies returns the last value of its callback, so 0 here means the face was found.
// With a null family it visits one font of each installed family.
bool IsFontInstalled(HDC dc, const wchar_t* face)
{
    return EnumFontFamiliesW(dc, nullptr, FontFamilyEnumProc, reinterpret_cast<LPARAM>(face)) == 0;
}

void MakeFont(CFont& font, const LOGFONT& lf)
{
    font.CreateFontIndirect(&lf);
}

} // namespace

// Rebuilds all fonts from the current menu font: DPI factor, deletion of the old fonts, choice of
// face, creation, then the text metrics measured from the new fonts. Listeners are told last, when
// fonts and metrics agree again.
void GlobalUiData::UpdateFonts()
{
    CScreenDC screen;
    dpiScale = GlobalUiRules::DpiScaleFromLogPixels(GetDeviceCaps(screen, LOGPIXELSX));
    CWnd* mainWnd = AfxGetMainWnd();
    // The main window gets a pointer to dpiScale and may change the factor in place. SendMessage
    // returns only after the handler has finished, so the code below sees the final value. While
    // the global record is being constructed there is normally no main window yet.
    if (mainWnd && mainWnd->GetSafeHwnd())
        ::SendMessageW(mainWnd->GetSafeHwnd(), LXM_ONSETRIBBONIMAGESCALE, 0, reinterpret_cast<LPARAM>(&dpiScale));
    CFont* fonts[] = {&regularFont, &largeFont, &extraLargeFont, &statusFont, &boldFont,
                      &guiBoldFont, &underlineFont, &guiUnderlineFont, &verticalFont, &verticalCaptionFont,
                      &smallFont, &mediumFont, &mediumBoldFont, &marlettFont, &wingdingsFont};
    // Every font must be empty before the builders below create it anew. A font added to the
    // record needs a place in this list too.
    for (CFont* font : fonts)
        font->DeleteObject();

    NONCLIENTMETRICS ncm;
    GetNonClientMetrics(ncm);
    LOGFONT lf = {};
    lf.lfCharSet = static_cast<BYTE>(GetTextCharsetInfo(screen, nullptr, 0));
    lf.lfHeight = GlobalUiRules::RegularFontHeight(ncm.lfMenuFont.lfHeight);
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    lstrcpynW(lf.lfFaceName, ncm.lfMenuFont.lfFaceName, LF_FACESIZE);
    BYTE quality = lf.lfQuality;
    // The face is replaced only for character sets 0 to 2 (ANSI, default and symbol) and outside
    // Chinese locales. Other sets keep the system's menu face, because the replacement might lack
    // their glyphs.
    if (!isChineseLocale && ncm.lfMenuFont.lfCharSet <= 2) {
        if (IsFontInstalled(screen, kFaceSegoeUI)) {
            lstrcpynW(lf.lfFaceName, kFaceSegoeUI, LF_FACESIZE);
            // ClearType goes with Segoe UI alone. The quality is also remembered separately, so
            // the symbol fonts made later get the same smoothing.
            quality = lf.lfQuality = CLEARTYPE_QUALITY;
        } else if (IsFontInstalled(screen, kFaceTahoma)) {
            lstrcpynW(lf.lfFaceName, kFaceTahoma, LF_FACESIZE);
        } else {
            lstrcpynW(lf.lfFaceName, kFaceMsSansSerif, LF_FACESIZE);
        }
    }
    CreateFonts(lf, ncm, ncm.lfMenuFont.lfHeight);
    CreateSymbolAndGuiFonts(lf, ncm, quality);
    UpdateTextMetrics();
    LxToolbarServices().FontsChanged();
}

// Creates the regular font and its size variants by changing one LOGFONT and putting height,
// weight and face back afterwards, because CreateSymbolAndGuiFonts continues from it. A regular
// height of -11 gives large -19, extra large -39 and medium -13.
void GlobalUiData::CreateFonts(LOGFONT& lf, const NONCLIENTMETRICS&, LONG)
{
    MakeFont(regularFont, lf);
    LONG H = lf.lfHeight;
    LONG W = lf.lfWeight;
    WCHAR face[LF_FACESIZE];
    lstrcpynW(face, lf.lfFaceName, LF_FACESIZE);

    lf.lfHeight = GlobalUiRules::ScaledFontHeight(H, 1.0, 2.0 / 3.0);
    MakeFont(smallFont, lf);
    lf.lfHeight = GlobalUiRules::ScaledFontHeight(H, 2.0, 1.5);
    MakeFont(largeFont, lf);
    lf.lfHeight = GlobalUiRules::ScaledFontHeight(H, 2.0, 3.0);
    // The light face is used for the extra large font alone; the saved face is copied back right
    // after it.
    if (IsFontInstalled(CScreenDC(), kFaceSegoeUILight))
        lstrcpynW(lf.lfFaceName, kFaceSegoeUILight, LF_FACESIZE);
    MakeFont(extraLargeFont, lf);
    lf.lfHeight = H;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);

    // Multiplying before dividing keeps the precision in integer arithmetic: 11 * 5 / 4 is 13,
    // while 5 / 4 taken first would be 1.
    LONG medium = std::labs(H) * 5 / 4;
    lf.lfHeight = H < 0 ? -medium : medium;
    MakeFont(mediumFont, lf);
    lf.lfWeight = FW_BOLD;
    MakeFont(mediumBoldFont, lf);
    lf.lfWeight = W;
    lf.lfHeight = H;
}

// Continues with the description left by CreateFonts. Status, underlined and bold fonts change one
// attribute each, and the attribute is reset wherever the next font must not inherit it.
void GlobalUiData::CreateSymbolAndGuiFonts(LOGFONT& lf, const NONCLIENTMETRICS& menuMetrics, BYTE quality)
{
    NONCLIENTMETRICS ncm;
    GetNonClientMetrics(ncm);
    lf.lfWeight = ncm.lfStatusFont.lfWeight;
    lf.lfItalic = ncm.lfStatusFont.lfItalic;
    MakeFont(statusFont, lf);
    lf.lfWeight = menuMetrics.lfMenuFont.lfWeight;
    lf.lfItalic = menuMetrics.lfMenuFont.lfItalic;

    lf.lfUnderline = TRUE;
    MakeFont(underlineFont, lf);
    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    MakeFont(boldFont, lf);

    // A copy, so the symbol character set and face don't leak into lf. The height is positive,
    // meaning cell height, and one less than the menu check mark so that glyphs fit the check
    // area.
    LOGFONT sym = lf;
    sym.lfCharSet = SYMBOL_CHARSET;
    sym.lfWeight = 0;
    sym.lfHeight = GetSystemMetrics(SM_CYMENUCHECK) - 1;
    sym.lfItalic = menuMetrics.lfMenuFont.lfItalic;
    sym.lfQuality = quality;
    lstrcpynW(sym.lfFaceName, kFaceMarlett, LF_FACESIZE);
    MakeFont(marlettFont, sym);
    lstrcpynW(sym.lfFaceName, kFaceWingdings, LF_FACESIZE);
    MakeFont(wingdingsFont, sym);

    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    // Without the stock GUI font the GUI fonts come from an empty LOGFONT (the system's default face), not from
    // the symbol fonts' description, which would give Wingdings text.
    LOGFONT guiLf = {};
    if (gui && GetObjectW(gui, sizeof(guiLf), &guiLf)) {
        // Angles are in tenths of a degree: an escapement of 2700 makes text run downwards, 900
        // upwards. In GDI's default compatible graphics mode the escapement also sets the
        // character rotation, so changing it alone is enough for the caption font. Arial is a
        // scalable face, which rotation requires.
        LOGFONT vert = guiLf;
        vert.lfOrientation = 900;
        vert.lfEscapement = 2700;
        vert.lfHeight = menuMetrics.lfMenuFont.lfHeight;
        vert.lfWeight = menuMetrics.lfMenuFont.lfWeight;
        vert.lfItalic = menuMetrics.lfMenuFont.lfItalic;
        lstrcpynW(vert.lfFaceName, kFaceArial, LF_FACESIZE);
        MakeFont(verticalFont, vert);
        vert.lfEscapement = 900;
        MakeFont(verticalCaptionFont, vert);
        GetObjectW(gui, sizeof(guiLf), &guiLf);
    }
    guiLf.lfUnderline = TRUE;
    MakeFont(guiUnderlineFont, guiLf);
    guiLf.lfUnderline = FALSE;
    guiLf.lfWeight = FW_BOLD;
    MakeFont(guiBoldFont, guiLf);
}

// Measures the new fonts, so it must follow their creation. Heights include the margin: a regular
// font 14 high gives 14 + 2 = 16, one 15 high gives 15 + 5 = 20. Index 0 of textWidth is for
// horizontal text and index 1 for vertical. Without a screen DC the former values stay.
void GlobalUiData::UpdateTextMetrics()
{
    const CScreenDC dc;
    if (!dc.GetSafeHdc())
        return;
    TEXTMETRICW tm = FontTextMetrics(dc, regularFont.GetSafeHandle());
    textMargin = GlobalUiRules::TextMargin(tm.tmHeight);
    textHeight = tm.tmHeight + textMargin;
    textWidth[0] = tm.tmMaxCharWidth + textMargin;
    // Without a vertical font the vertical metrics keep their values: the screen DC's own font would say nothing
    // about vertical text.
    if (verticalFont.GetSafeHandle()) {
        tm = FontTextMetrics(dc, verticalFont.GetSafeHandle());
        verticalTextMargin = GlobalUiRules::TextMargin(tm.tmHeight);
        verticalTextHeight = tm.tmHeight + verticalTextMargin;
        textWidth[1] = tm.tmMaxCharWidth + verticalTextMargin;
    }
    // Here index 0 holds the height and index 1 the widest character, both with the regular font's
    // margin.
    tm = FontTextMetrics(dc, largeFont.GetSafeHandle());
    largeTextHeight[0] = tm.tmHeight + textMargin;
    largeTextHeight[1] = tm.tmMaxCharWidth + textMargin;
}

namespace {

// Grows the rectangle behind lParam to include this monitor's work area. Returning TRUE even when
// the query fails lets the enumeration go on, so one unreadable monitor doesn't hide the rest.
BOOL CALLBACK WidenWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (!GetMonitorInfoW(monitor, &mi))
        return TRUE;
    RECT& area = *reinterpret_cast<RECT*>(lParam);
    area.left = std::min(area.left, mi.rcWork.left);
    area.top = std::min(area.top, mi.rcWork.top);
    area.right = std::max(area.right, mi.rcWork.right);
    area.bottom = std::max(area.bottom, mi.rcWork.bottom);
    return TRUE;
}

} // namespace

// The work area is the bounding box over all monitors. A primary area of (0, 0, 1920, 1040) and a
// left neighbour of (-1280, 0, 0, 1024) give (-1280, 0, 1920, 1040). Starting from an empty
// rectangle at the origin suits this, as the primary monitor's top left corner is at (0, 0).
void GlobalUiData::UpdateWorkArea()
{
    RECT area = {0, 0, 0, 0};
    if (EnumDisplayMonitors(nullptr, nullptr, WidenWorkArea, reinterpret_cast<LPARAM>(&area)))
        workArea = area;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
}

// The updatingMetrics flag is raised for the duration of the refresh, so any early return added
// here would have to lower it again.
void GlobalUiData::UpdateSysMetrics()
{
    updatingMetrics = TRUE;
    autoHideTaskbarEdges[1] = 0;
    smallIconSize = SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    UpdateWorkArea();
    hiconApplication = LoadIconW(nullptr, IDI_APPLICATION);
    // Menu effects stay off in remote sessions and before Windows 2000. Fading is a form of menu
    // animation, so it is queried only when animation is on.
    menuAnimation = menuFade = 0;
    if (!isRemoteSession && isWin2000OrLater) {
        BOOL on = FALSE;
        SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &on, 0);
        menuAnimation = on;
        if (on) {
            BOOL fade = FALSE;
            SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0);
            menuFade = fade;
        }
    }
    // Starts as TRUE, so cues are shown on Windows 9x and whenever the query fails.
    BOOL cues = TRUE;
    if (!isWin9x)
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0);
    showKeyboardCues[1] = cues;
    showKeyboardCues[0] = cues;
    updatingMetrics = FALSE;
}

// Loads the cursor once and keeps the handle; a failed load leaves it null and is tried again on
// the next call. The two oldest system families use the library's own resource, the others the
// system's hand. Both are shared cursors, so callers must not destroy the result.
HCURSOR GlobalUiData::GetHandCursor()
{
    if (!hcurHand) {
        if (isWinNT4 || isWin9x) {
            CLxLocalResource scope;
            hcurHand = LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(16919));
        } else {
            hcurHand = LoadCursorW(nullptr, IDC_HAND);
        }
    }
    return hcurHand;
}

// Returns the version as major in the high word and minor in the low word, so 5.82 becomes
// 0x50052. The answer is cached, including the fallback 4.0 used when comctl32 is not loaded or
// has no DllGetVersion.
int GlobalUiData::GetComCtlVersion()
{
    if (comCtlVersion != -1)
        return comCtlVersion;
    comCtlVersion = 0x40000;
    // Finds the library only if it is already loaded and takes no reference, so there is nothing
    // to free.
    HMODULE comctl = GetModuleHandleW(L"COMCTL32");
    using DllGetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
    auto getVersion = comctl ? reinterpret_cast<DllGetVersionFn>(GetProcAddress(comctl, "DllGetVersion")) : nullptr;
    if (getVersion) {
        DLLVERSIONINFO dvi = {};
        dvi.cbSize = sizeof(dvi);
        if (SUCCEEDED(getVersion(&dvi)))
            comCtlVersion = static_cast<int>((dvi.dwMajorVersion << 16) | (dvi.dwMinorVersion & 0xFFFF));
    }
    return comCtlVersion;
}

// On failure the structure stays zeroed apart from its size. UpdateFonts ignores the result and
// still gets a usable height, since RegularFontHeight turns 0 into 11.
BOOL GlobalUiData::GetNonClientMetrics(NONCLIENTMETRICS& metrics)
{
    memset(&metrics, 0, sizeof(metrics));
    metrics.cbSize = GlobalUiRules::NonClientMetricsSize(GetComCtlVersion());
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
}

int GlobalUiData::GetRebarBandInfoSize()
{
    return GlobalUiRules::RebarBandInfoSize(GetComCtlVersion());
}

// Collects the edges that hold an auto-hide bar as bits: left 1, right 2, top 4, bottom 8. Bars at
// the left and bottom give 9.
void GlobalUiData::UpdateAutoHideTaskbars()
{
    autoHideTaskbarEdges[0] = 0;
    if (isWin9x || isWinNT4)
        return;
    const struct
    {
        UINT edge;
        int bit;
    } edges[] = {{ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
    for (const auto& e : edges) {
        APPBARDATA abd = {};
        abd.cbSize = sizeof(abd);
        abd.uEdge = e.edge;
        // The message returns the window handle of the auto-hide bar on that edge, or zero when
        // there is none.
        if (SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd))
            autoHideTaskbarEdges[0] |= e.bit;
    }
}

// Called by the destructor, and able to run more than once, because handles, pointers and flags
// are cleared as they are released.
void GlobalUiData::CleanUp()
{
    brLight.DeleteObject();
    regularFont.DeleteObject();
    boldFont.DeleteObject();
    underlineFont.DeleteObject();
    verticalFont.DeleteObject();
    verticalCaptionFont.DeleteObject();
    statusFont.DeleteObject();
    BoundEntryPoints& bound = boundEntryPoints;
    for (HMODULE* module : {&bound.uxThemeModule, &bound.user32Module, &bound.dwmModule}) {
        if (*module)
            FreeLibrary(*module);
        *module = nullptr;
    }
    // With these cleared, the layered-window wrappers return FALSE and NotifyWinEvent does
    // nothing, instead of calling into a library whose reference was just given up.
    bound.setLayeredWindowAttributes = nullptr;
    bound.updateLayeredWindow = nullptr;
    bound.notifyWinEvent = nullptr;
    // The interface has to be released before CoUninitialize, which closes the apartment it lives
    // in. CoUninitialize must also run on the thread that called CoInitialize in GetTaskbarList.
    ReleaseTaskbarList();
    LxGraphicsServices().ReleaseDirect2D();
    if (taskbarList.comInitialized) {
        CoUninitialize();
        taskbarList.comInitialized = FALSE;
    }
}

// Each cursor is loaded once and tested separately, so after a partial failure the next call
// fetches just the missing one.
void GlobalUiData::LoadSplitCursors()
{
    if (hcurSplitHorz != nullptr && hcurSplitVert != nullptr)
        return;
    CLxLocalResource local;
    if (hcurSplitHorz == nullptr)
        hcurSplitHorz = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_LX_SPLIT_HORZ));
    if (hcurSplitVert == nullptr)
        hcurSplitVert = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_LX_SPLIT_VERT));
}
