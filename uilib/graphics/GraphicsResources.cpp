// Graphics resources: binding to a manager, brushes, images, stroke styles and text formats.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsResources.h"

#include "uilib/graphics/GraphicsManager.h"

#include <cmath>
#include <numbers>

// Keeps the link between device-independent drawing descriptions and the native objects a graphics
// manager makes for them. The base class holds that link, a manager pointer and three handles, and
// the image, brush, stroke style and text format classes reach their manager through it to have
// their objects released. Native objects belong to the old description, so code that replaces a
// description releases them first and then writes the fields. Copying a brush carries over its
// description only, while copying an image can also ask the manager for a native copy. The free
// functions at the end translate between character sets and locale names and measure rotated text.
IMPLEMENT_DYNAMIC(CLxGraphicsResource, CObject)
IMPLEMENT_DYNAMIC(CLxImage, CLxGraphicsResource)
IMPLEMENT_DYNAMIC(CLxBrush, CLxGraphicsResource)
IMPLEMENT_DYNAMIC(CLxStrokeStyle, CLxGraphicsResource)
IMPLEMENT_DYNAMIC(CLxTextFormat, CLxGraphicsResource)

// ---- Resource base ----

void CLxGraphicsResource::Set(CLxGraphicsManager* manager, LPVOID native, LPVOID native2, LPVOID native3) const
{
    // A resource drawn through an off-screen manager is bound to the parent instead. The swap
    // comes before the comparison below, so drawing on the parent and then on its off-screen child
    // doesn't count as a change of manager.
    if (manager != nullptr && manager->GetParentManager() != nullptr)
        manager = manager->GetParentManager();
    // Must run while m_manager still holds the old manager, or that manager would keep a pointer
    // to a resource it no longer serves. Passing a null manager also takes this path, which is how
    // unbinding leaves the list.
    if (m_manager != nullptr && m_manager != manager)
        m_manager->UnlistResource(this);
    m_manager = manager;
    m_nativeHandle = native;
    m_nativeHandle2 = native2;
    m_nativeHandle3 = native3;
    if (manager != nullptr && !m_isDetached)
        manager->ListResource(this);
}

// Answers null for an unbound resource, and the Destroy methods then do nothing, so destroying a
// resource that was never drawn is harmless.
CLxGraphicsManager* CLxGraphicsResource::ManagerToRelease(BOOL detach) const
{
    if (detach && m_manager != nullptr)
        m_manager->DetachResource(const_cast<CLxGraphicsResource*>(this));
    return m_manager;
}

// ---- Image ----

CLxImage::CLxImage(UINT id, LPCWSTR type) : resourceId(id), resourceType(type) {}

CLxImage::CLxImage(const CLxImage& source) : CLxGraphicsResource()
{
    Assign(source);
}

CLxImage& CLxImage::operator=(const CLxImage& source)
{
    // Assign releases this image's native picture before it reads the source, so assigning an
    // image to itself would destroy the very picture it is about to copy.
    if (this != &source)
        Assign(source);
    return *this;
}

CLxImage::~CLxImage()
{
    // Each concrete class makes this call in its own destructor because Destroy is pure virtual in
    // the base, and by the time the base destructor runs the derived part is already gone.
    Destroy(TRUE);
}

void CLxImage::Destroy(BOOL detach)
{
    if (CLxGraphicsManager* manager = ManagerToRelease(detach))
        manager->DestroyImage(*this);
}

BOOL CLxImage::IsSourceEmpty() const
{
    return resourceId == 0 && hIcon == nullptr && hBitmap == nullptr && path.IsEmpty();
}

// The icon and bitmap handles and the resource type pointer are copied as they are, not
// duplicated, so both images then refer to the same objects.
void CLxImage::CopyDescription(const CLxImage& source)
{
    resourceId = source.resourceId;
    resourceType = source.resourceType;
    path = source.path;
    hIcon = source.hIcon;
    iconSize = source.iconSize;
    iconAlpha = source.iconAlpha;
    hBitmap = source.hBitmap;
    ignoreAlpha = source.ignoreAlpha;
    lightness = source.lightness;
    mapTo3DColors = source.mapTo3DColors;
    colorize = source.colorize;
    size = source.size;
}

void CLxImage::Assign(const CLxImage& source)
{
    if (GetManager() != nullptr && GetNativeHandle() != nullptr)
        GetManager()->DestroyImage(*this);
    CopyDescription(source);
    // The manager is read again because the release above may have unbound this image. An image
    // with no manager, such as one being copy-constructed, borrows the source's.
    CLxGraphicsManager* manager = GetManager() != nullptr ? GetManager() : source.GetManager();
    if (source.GetNativeHandle() != nullptr && manager != nullptr)
        manager->CopyImagePart(source, *this, CLxGraphicsRect());
}

BOOL CLxImage::IsEqual(const CLxImage& other) const
{
    return resourceId == other.resourceId && resourceType == other.resourceType && path == other.path &&
           hIcon == other.hIcon && iconAlpha == other.iconAlpha && hBitmap == other.hBitmap &&
           ignoreAlpha == other.ignoreAlpha && lightness == other.lightness && colorize == other.colorize &&
           size == other.size;
}

CLxGraphicsSize CLxImage::GetSize(CLxGraphicsManager* manager) const
{
    if (manager == nullptr)
        manager = GetManager();
    if (manager == nullptr)
        return CLxGraphicsSize();
    return manager->GetImageSize(const_cast<CLxImage&>(*this));
}

void CLxImage::Clear()
{
    // The temporary is unbound and has no native picture, so this releases the current picture,
    // resets the description and copies nothing.
    Assign(CLxImage());
}

void CLxImage::ResetEffects()
{
    lightness = 1.0;
    colorize.SetEmpty();
}

// ---- Brush ----

CLxBrush::CLxBrush(const CLxGraphicsColor& color, double opacityValue) : opacity(opacityValue), color1(color) {}

CLxBrush::CLxBrush(const CLxGraphicsColor& first, const CLxGraphicsColor& second, int type, double opacityValue)
    : opacity(opacityValue), color1(first), color2(second), gradientType(type)
{
}

CLxBrush::CLxBrush(const CLxBrush& source) : CLxGraphicsResource()
{
    CopyDescription(source);
}

CLxBrush& CLxBrush::operator=(const CLxBrush& source)
{
    // An equal brush is left alone so that its native objects survive. The comparison includes the
    // pen key, so two brushes with the same colours but different cached pen widths still go
    // through the full copy.
    if (this == &source || IsEqual(source))
        return *this;
    // Has to come before the copy, which overwrites the pen width and style that describe the pen
    // still held.
    Destroy(TRUE);
    CopyDescription(source);
    return *this;
}

CLxBrush::~CLxBrush()
{
    Destroy(TRUE);
}

void CLxBrush::CopyDescription(const CLxBrush& source)
{
    opacity = source.opacity;
    color1 = source.color1;
    color2 = source.color2;
    gradientType = source.gradientType;
    penWidth = source.penWidth;
    penStyle = source.penStyle;
    specialParam = source.specialParam;
    // Copying an image description leaves its binding untouched, so without this the old native
    // picture would stay attached to the new description.
    image.Destroy(TRUE);
    image.CopyDescription(source.image);
    imageFixed = source.imageFixed;
}

void CLxBrush::Destroy(BOOL detach)
{
    if (CLxGraphicsManager* manager = ManagerToRelease(detach))
        manager->DestroyBrush(*this);
}

void CLxBrush::SetColor(const CLxGraphicsColor& color, double opacityValue)
{
    // The empty second colour and type 0 turn a gradient brush into a solid one. They also make it
    // differ from its current state, so its native objects are released.
    SetColors(color, CLxGraphicsColor(), 0, opacityValue);
}

void CLxBrush::SetColors(const CLxGraphicsColor& first, const CLxGraphicsColor& second, int type, double opacityValue)
{
    const bool sameColors = first == color1 && second == color2;
    if (sameColors && type == gradientType && opacityValue == opacity)
        return;
    // An image brush with unchanged colours takes only the new opacity and keeps its native
    // objects. With new colours it loses the image and carries on below as a plain colour brush.
    if (HasImage()) {
        if (sameColors) {
            SetOpacity(opacityValue);
            return;
        }
        image.Clear();
    }
    // The native objects go; the brush is unbound, so no pointer to a manager that may later die stays behind.
    if (GetManager() != nullptr)
        GetManager()->DestroyBrush(*this);
    gradientType = type;
    opacity = opacityValue;
    color1 = first;
    color2 = second;
}

void CLxBrush::SetOpacity(double opacityValue)
{
    if (opacityValue == opacity)
        return;
    // Stored before the call because the manager is handed only the brush and has to read the new
    // value from it.
    opacity = opacityValue;
    if (GetManager() != nullptr)
        GetManager()->SetBrushOpacity(*this);
}

void CLxBrush::SetPenCache(int width, int style) const
{
    penWidth = width;
    penStyle = style;
}

BOOL CLxBrush::IsEqual(const CLxBrush& other) const
{
    return gradientType == other.gradientType && opacity == other.opacity && color1 == other.color1 &&
           color2 == other.color2 && penWidth == other.penWidth && penStyle == other.penStyle &&
           specialParam == other.specialParam && image.IsEqual(other.image) && imageFixed == other.imageFixed;
}

// ---- Stroke style ----

CLxStrokeStyle::CLxStrokeStyle(int start, int end, int dash, int join, float miter, int dashStyleValue, float offset)
    : startCap(start), endCap(end), dashCap(dash), lineJoin(join), miterLimit(miter), dashStyle(dashStyleValue),
      dashOffset(offset)
{
    // Direct2D dots are dashes of zero length that only their cap makes visible, so a dot style
    // with cap 0 would draw nothing.
    if (dashStyle == DashDot && dashCap == 0)
        dashCap = 1;
}

CLxStrokeStyle::~CLxStrokeStyle()
{
    Destroy(TRUE);
}

void CLxStrokeStyle::Destroy(BOOL detach)
{
    if (CLxGraphicsManager* manager = ManagerToRelease(detach))
        manager->DestroyStrokeStyle(*this);
}

BOOL CLxStrokeStyle::IsEqual(const CLxStrokeStyle& other) const
{
    return startCap == other.startCap && endCap == other.endCap && dashCap == other.dashCap &&
           lineJoin == other.lineJoin && miterLimit == other.miterLimit && dashStyle == other.dashStyle &&
           dashOffset == other.dashOffset;
}

BOOL CLxStrokeStyle::IsDefault() const
{
    return IsEqual(CLxStrokeStyle(0, 0, 0, 0, 10.0f, 0, 0.0f));
}

// ---- Text format ----

CLxTextFormat::~CLxTextFormat()
{
    Destroy(TRUE);
}

void CLxTextFormat::Destroy(BOOL detach)
{
    if (CLxGraphicsManager* manager = ManagerToRelease(detach))
        manager->DestroyTextFormat(*this);
}

BOOL CLxTextFormat::Create(const CString& familyName, float sizeValue, int weightValue, int styleValue,
                           LPCWSTR localeName, double scale)
{
    // The format is unbound as well, so no pointer to a manager that may later die stays behind.
    if (GetNativeHandle() != nullptr && GetManager() != nullptr)
        GetManager()->DestroyTextFormat(*this);
    family = familyName;
    size = sizeValue;
    weight = weightValue;
    style = styleValue;
    locale = localeName != nullptr ? localeName : L"";
    // For example, size 12 at scale 1.5 gives 8. The scale must not be 0.
    scaledSize = scale == 1.0 ? size : static_cast<float>(size / scale);
    return TRUE;
}

BOOL CLxTextFormat::CreateFromLogFont(const LOGFONTW& font)
{
    underline = font.lfUnderline;
    strikeOut = font.lfStrikeOut;
    // The height keeps its sign, so size can be negative: -16 is stored as -16. Italic is recorded
    // as style 2, the one value the export turns back into italic.
    return Create(font.lfFaceName, static_cast<float>(font.lfHeight), font.lfWeight, font.lfItalic ? 2 : 0,
                  CharsetToLocaleName(font.lfCharSet), 1.0);
}

void CLxTextFormat::ExportToLogFont(LOGFONTW& font) const
{
    font = LOGFONTW();
    lstrcpynW(font.lfFaceName, family, LF_FACESIZE);
    // The fraction is dropped and the result made negative, which GDI reads as character height
    // rather than cell height: 12.7 becomes -12, and -16 stays -16.
    font.lfHeight = static_cast<LONG>(size);
    if (font.lfHeight > 0)
        font.lfHeight = -font.lfHeight;
    font.lfWeight = weight;
    font.lfItalic = style == 2 ? TRUE : FALSE;
    // GDI counts in tenths of a degree, so 45 becomes 450. Orientation gets the same value because
    // GDI's compatible graphics mode expects the two to match.
    font.lfEscapement = static_cast<LONG>(drawingAngle * 10.0);
    font.lfOrientation = font.lfEscapement;
    font.lfUnderline = static_cast<BYTE>(underline != 0);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    font.lfCharSet = static_cast<BYTE>(LocaleNameToCharset(locale));
}

// ---- Character sets and rotated text ----

namespace {

struct CharsetLocale {
    int charset;
    LPCWSTR locale;
};

const CharsetLocale kCharsetLocales[] = {
    {0, L"en-US"},   {128, L"ja-JP"}, {129, L"ko-KR"}, {134, L"zh-CN"}, {136, L"zh-TW"},
    {161, L"el-GR"}, {162, L"tr-TR"}, {163, L"vi-VN"}, {177, L"he-IL"}, {178, L"ar-SA"},
    {186, L"lt-LT"}, {204, L"ru-RU"}, {222, L"th-TH"}, {238, L"cs-CZ"},
};

// Language codes, two letters each, separated by spaces, and the character set they give.
struct LanguageCharset {
    LPCWSTR languages;
    int charset;
};

const LanguageCharset kLanguageCharsets[] = {
    {L"el", 161},
    {L"he", 177},
    {L"ja", 128},
    {L"th", 222},
    {L"tr", 162},
    {L"ko", 129},
    {L"af sq eu br ca da nl en fo fi fr fy gl de kl ha is id ga it rw lb ms mt mi nb nn oc pt rm se ns tn es cy wo "
     L"xh zu",
     0},
    {L"ar fa ug ur", 178},
    {L"et lv lt", 186},
    {L"be bg kk ky mk ru tt tk uk", 204},
    {L"hr cs hu pl ro sk sl", 238},
};

bool ListHasWord(LPCWSTR list, const CString& word)
{
    // Spaces around both the list and the word let the first and last entries match and stop a
    // match inside or across entries.
    CString padded = CString(L" ") + list + L" ";
    return padded.Find(L" " + word + L" ") >= 0;
}

// The steps that look at the whole name; -1 when they leave it to the language code.
int CharsetOfLongLocale(const CString& name, const CString& lang)
{
    // The result 0 is a real character set, so "no answer" has to be negative and the caller tests
    // for >= 0. The name arrives in lower case, which is why the parts searched for are lower case
    // too.
    const int length = name.GetLength();
    auto has = [&name](LPCWSTR part) { return name.Find(part) >= 0; };
    if ((length == 5 || length == 6) && lang == L"zh") {
        if (has(L"cn") || has(L"sg"))
            return 134;
        if (has(L"hk") || has(L"mo") || has(L"tw"))
            return 136;
        return -1;
    }
    if (length < 7)
        return -1;
    // These languages are written in more than one script, so the script part decides:
    // "az-cyrl-az" gives 204 and "az-latn-az" gives 162.
    if (lang == L"az" || lang == L"uz")
        return has(L"cyrl") ? 204 : has(L"latn") ? 162 : -1;
    if (lang == L"bs" || lang == L"sr")
        return has(L"cyrl") ? 204 : has(L"latn") ? 238 : -1;
    if (lang == L"mn" || lang == L"tg")
        return has(L"cyrl") ? 204 : -1;
    // The conditional applies to the whole "or", so either part gives 0.
    return has(L"iu-latn") || has(L"tmz-latn") ? 0 : -1;
}

} // namespace

CString CharsetToLocaleName(int charset)
{
    for (const auto& entry : kCharsetLocales) {
        if (entry.charset == charset)
            return entry.locale;
    }
    return CString();
}

int LocaleNameToCharset(const CString& locale)
{
    CString name = locale;
    name.Trim(L" ");
    name.MakeLower();
    if (name.GetLength() < 2)
        return 1;
    const CString lang = name.Left(2);
    const int byName = CharsetOfLongLocale(name, lang);
    if (byName >= 0)
        return byName;
    // Three-letter codes are tried before the two-letter table because their first two letters can
    // name another language: "arn-cl" must give 0, but "ar" would give 178. For "de-de" the three
    // characters are "de-", which match nothing here.
    if (name.GetLength() > 2) {
        const CString three = name.Left(3);
        if (three == L"sah")
            return 204;
        if (three == L"gbz")
            return 178;
        if (ListHasWord(L"arn moh wen smn smj quz sms dsb sma fil qut", three))
            return 0;
    }
    for (const auto& entry : kLanguageCharsets) {
        if (ListHasWord(entry.languages, lang))
            return entry.charset;
    }
    // A bare "zh" ends here, since it is too short for the region test and isn't in the table.
    return 1;
}

void GetRotatedTextSize(double angle, CLxGraphicsSize& size)
{
    if (angle == 0.0)
        return;
    const double a = angle * std::numbers::pi / 180.0;
    // Both sides are saved first because size.cx is overwritten before size.cy is computed. A 100
    // by 20 box turned by 30 degrees becomes about 96.6 by 67.3, and the absolute values keep the
    // result positive for any angle.
    const double w = size.cx;
    const double h = size.cy;
    size.cx = std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a));
    size.cy = std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a));
}
