// CLxTagManager.
#include "framework/Pch.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/ToolBarImages.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

// Reads visual-style settings out of text made of nested tagged elements. ExcludeTagFromText cuts
// the first element of a given name out of the text and returns its content; the Read methods pass
// that content to a matching Parse method, and compound parsers put a fresh reader over it for
// their sub-elements. Reading therefore consumes the text, and a second read of the same tag finds
// the next such element or none. A missing element leaves the caller's value alone, so defaults
// are set before reading. The static tone colors are shared by all readers and must be set before
// parsing.
COLORREF CLxTagManager::toneBaseColor = (COLORREF)-1;
COLORREF CLxTagManager::toneTargetColor = (COLORREF)-1;

namespace {

// Serves as the default where no TRANSPARENT element is given. The four-part color "0, 0, 0, 255"
// parses to the same value.
constexpr COLORREF kNoTransparency = 0xFF000000;

// Conversion stops at the first character that is not a digit, so "12px" gives 12, and text
// without a leading number gives 0.
int ToInt(const CString& text)
{
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// Two numbers from the sub-elements first/second, else from a "a, b" list.
BOOL ParsePair(const CString& text, LPCTSTR first, LPCTSTR second, LONG& a, LONG& b)
{
    // The reader cuts elements from its own copy, so text is still whole for the list form. That
    // form is also tried when just one of the two elements has content.
    CLxTagManager reader(text);
    CString x, y;
    reader.ExcludeTag(first, x);
    reader.ExcludeTag(second, y);
    CStringArray items;
    if (!x.IsEmpty() && !y.IsEmpty()) {
        items.Add(x);
        items.Add(y);
    } else if (!CLxTagManager::ParseValueList(text, L",", items, TRUE, FALSE)) {
        return FALSE;
    }
    // "16, 15" gives two items and is accepted, "16, 15, 3" is not. The outputs are written only
    // after this test.
    if (items.GetSize() != 2)
        return FALSE;
    a = ToInt(items[0]);
    b = ToInt(items[1]);
    return TRUE;
}

} // namespace

CLxTagManager::CLxTagManager(LPCTSTR text) : m_text(text ? text : L"")
{
}

void CLxTagManager::SetBuffer(LPCTSTR text)
{
    m_text = text ? text : L"";
}

BOOL CLxTagManager::LoadFromResource(LPCTSTR name, LPCTSTR type)
{
    if (!name || !type)
        return FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC info = ::FindResourceW(module, name, type);
    HGLOBAL handle = info ? ::LoadResource(module, info) : nullptr;
    const char* data = handle ? static_cast<const char*>(::LockResource(handle)) : nullptr;
    if (!data)
        return FALSE;
    DWORD size = ::SizeofResource(module, info);
    // The text ends at its first zero byte or at the end of the resource.
    int length = static_cast<int>(strnlen(data, size));
    std::vector<WCHAR> buffer(length + 1);
    // Converting from the ANSI code page gives no more characters than there were bytes, so length
    // is room enough. An empty text is handled apart because the conversion reports 0 for it,
    // which otherwise means failure.
    int converted = length == 0 ? 0 : ::MultiByteToWideChar(CP_ACP, 0, data, length, buffer.data(), length);
    BOOL ok = length == 0 || converted > 0;
    if (ok)
        m_text = CString(buffer.data(), converted);
    ::FreeResource(handle);
    return ok;
}

// Takes the first element named tag out of text, wherever it is nested, and gives its trimmed
// content. The match is case-sensitive and the opening tag can carry no attributes. Without a
// matching closing tag the answer is FALSE, and text and value stay as they were.
BOOL CLxTagManager::ExcludeTagFromText(CString& text, LPCTSTR tag, CString& value)
{
    if (!tag || !*tag)
        return FALSE;
    CString open, close;
    // The brackets are part of the search, so a search for LEFT does not stop at LEFTTOP.
    open.Format(L"<%s>", tag);
    close.Format(L"</%s>", tag);
    int start = text.Find(open);
    if (start < 0)
        return FALSE;
    int contentStart = start + open.GetLength();
    int n = static_cast<int>(wcslen(tag));
    // The last position where the closing tag still fits, as it is three characters longer than
    // the name: for a one-letter name in 12 characters, 12 - 1 - 3 = 8.
    int limit = text.GetLength() - n - 3;
    // Counts the open elements of this name, starting with the one just found. With one of the
    // same name nested inside, it runs 1, 2, 1, 0, and the outer closing tag ends the content.
    int depth = 1;
    int end = -1;
    for (int pos = contentStart; pos <= limit; ++pos) {
        if (text[pos] != L'<')
            continue;
        if (pos < limit && wcsncmp(text.GetString() + pos, open, open.GetLength()) == 0) {
            ++depth;
            // Moves to the last character of the tag; the loop's own increment then steps past it.
            pos += open.GetLength() - 1;
        } else if (wcsncmp(text.GetString() + pos, close, close.GetLength()) == 0) {
            if (--depth == 0) {
                end = pos;
                break;
            }
            pos += close.GetLength() - 1;
        }
    }
    if (end < 0)
        return FALSE;
    value = Trimmed(text.Mid(contentStart, end - contentStart));
    // Removes both tags with the content. For a one-letter tag at position 0 around "5", end is 4
    // and 4 + 4 - 0 = 8 characters go.
    text.Delete(start, end + close.GetLength() - start);
    return TRUE;
}

BOOL CLxTagManager::ExcludeTag(LPCTSTR tag, CString& value)
{
    return ExcludeTagFromText(m_text, tag, value);
}

// The section gets the content as its own text, so reading from it does not change this reader. If
// the tag is missing, the section keeps the text it had.
BOOL CLxTagManager::ExcludeSection(LPCTSTR tag, CLxTagManager& section)
{
    CString text;
    if (!ExcludeTag(tag, text))
        return FALSE;
    section.SetBuffer(text);
    return TRUE;
}

// Splits text at each separator. A single value such as "5" is no list and gives FALSE, whereas
// ",5" contains a separator and gives one item when empty items are left out. The items array is
// cleared first, so it is empty after a failure.
BOOL CLxTagManager::ParseValueList(const CString& text, LPCTSTR separator, CStringArray& items, BOOL trim,
                                   BOOL includeEmpty)
{
    items.RemoveAll();
    if (text.IsEmpty() || Trimmed(text).IsEmpty() || !separator || !*separator)
        return FALSE;
    int sepLength = static_cast<int>(wcslen(separator));
    CString rest = text;
    int pos;
    while ((pos = rest.Find(separator)) >= 0) {
        CString item = rest.Left(pos);
        rest = rest.Mid(pos + sepLength);
        if (trim) {
            item.Trim();
            // Trimming the remainder here lets a run of blanks count as one separator when the
            // separator is itself a blank.
            rest.TrimLeft();
        }
        if (!item.IsEmpty() || includeEmpty)
            items.Add(item);
    }
    // Without any separator the text yields no items.
    if (items.GetSize() == 0 && text.Find(separator) < 0)
        return FALSE;
    // What follows the last separator is the final item. "1,2," gives two items, or three with
    // includeEmpty.
    if (trim)
        rest.Trim();
    if (!rest.IsEmpty() || includeEmpty)
        items.Add(rest);
    return items.GetSize() > 0;
}

// The return value tells whether there was any text, not what it meant. Text other than TRUE in
// upper or lower case, such as "1" or "yes", sets value to FALSE and still succeeds.
BOOL CLxTagManager::ParseBool(const CString& text, BOOL& value)
{
    if (text.IsEmpty())
        return FALSE;
    value = text.CompareNoCase(L"TRUE") == 0;
    return TRUE;
}

BOOL CLxTagManager::ParseInt(const CString& text, int& value)
{
    if (text.IsEmpty())
        return FALSE;
    value = ToInt(text);
    return TRUE;
}

BOOL CLxTagManager::ParsePoint(const CString& text, CPoint& value)
{
    LONG x = 0, y = 0;
    if (!ParsePair(text, L"X", L"Y", x, y))
        return FALSE;
    value.SetPoint(x, y);
    return TRUE;
}

BOOL CLxTagManager::ParseSize(const CString& text, CSize& value)
{
    LONG cx = 0, cy = 0;
    if (!ParsePair(text, L"WIDTH", L"HEIGHT", cx, cy))
        return FALSE;
    value.SetSize(cx, cy);
    return TRUE;
}

// Tries three notations in turn: OFFSET with SIZE, LEFTTOP with RIGHTBOTTOM, then four single
// sides or a list of four numbers. The value is left alone if none of them fits.
BOOL CLxTagManager::ParseRect(const CString& text, CRect& value)
{
    {
        // Each attempt gets a new reader, since a failed one may already have cut elements out of
        // its copy.
        CLxTagManager reader(text);
        CPoint offset;
        CSize size;
        if (reader.ReadPoint(L"OFFSET", offset) && reader.ReadSize(L"SIZE", size)) {
            // Offset 10, 20 with size 30, 40 gives the rectangle 10, 20, 40, 60.
            value.SetRect(offset.x, offset.y, offset.x + size.cx, offset.y + size.cy);
            return TRUE;
        }
    }
    {
        CLxTagManager reader(text);
        CPoint leftTop, rightBottom;
        if (reader.ReadPoint(L"LEFTTOP", leftTop) && reader.ReadPoint(L"RIGHTBOTTOM", rightBottom)) {
            value.SetRect(leftTop.x, leftTop.y, rightBottom.x, rightBottom.y);
            return TRUE;
        }
    }
    CLxTagManager reader(text);
    CString sides[4];
    static const LPCTSTR kSides[4] = {L"LEFT", L"TOP", L"RIGHT", L"BOTTOM"};
    for (int i = 0; i < 4; ++i)
        reader.ExcludeTag(kSides[i], sides[i]);
    CStringArray items;
    if (!sides[0].IsEmpty() && !sides[1].IsEmpty() && !sides[2].IsEmpty() && !sides[3].IsEmpty()) {
        for (const CString& side : sides)
            items.Add(side);
    } else {
        // The result can be ignored: after a failure items is empty and the count test below
        // rejects it.
        ParseValueList(text, L",", items, TRUE, FALSE);
    }
    if (items.GetSize() != 4)
        return FALSE;
    value.SetRect(ToInt(items[0]), ToInt(items[1]), ToInt(items[2]), ToInt(items[3]));
    return TRUE;
}

// The number of parts decides the meaning: three are red, green, blue and follow the tone, four
// add a top byte and are taken as they are, one is the whole COLORREF in decimal. Other counts
// fail.
BOOL CLxTagManager::ParseColor(const CString& text, COLORREF& value)
{
    CLxTagManager reader(text);
    CString a, r, g, b;
    reader.ExcludeTag(L"A", a);
    reader.ExcludeTag(L"R", r);
    reader.ExcludeTag(L"G", g);
    reader.ExcludeTag(L"B", b);
    CStringArray items;
    if (!r.IsEmpty() && !g.IsEmpty() && !b.IsEmpty()) {
        items.Add(r);
        items.Add(g);
        items.Add(b);
        if (!a.IsEmpty())
            items.Add(a);
    } else if (!ParseValueList(text, L",", items, TRUE, FALSE)) {
        items.RemoveAll();
        // A lone number is no list for ParseValueList, so it is added here. "-1" becomes
        // 0xFFFFFFFF, the value that AdaptColorToTone treats as no color.
        items.Add(Trimmed(text));
    }
    // Only the low eight bits count, so 256 becomes 0. With red in the lowest byte, "255, 128, 0"
    // gives 0x000080FF before the tone is applied.
    auto byte = [&](int i) { return static_cast<COLORREF>(ToInt(items[i]) & 0xFF); };
    switch (items.GetSize()) {
    case 3:
        value = AdaptColorToTone(byte(0) | byte(1) << 8 | byte(2) << 16, toneBaseColor, toneTargetColor);
        return TRUE;
    case 4:
        value = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        return TRUE;
    case 1:
        value = static_cast<COLORREF>(ToInt(items[0]));
        return TRUE;
    default:
        return FALSE;
    }
}

// Shifts a color by the difference between target and base in hue, saturation and lightness. If
// one of the three is (COLORREF)-1, the color comes back unchanged.
COLORREF CLxTagManager::AdaptColorToTone(COLORREF color, COLORREF base, COLORREF target)
{
    if (color == (COLORREF)-1 || base == (COLORREF)-1 || target == (COLORREF)-1)
        return color;
    double h, s, l, h1, s1, l1, h2, s2, l2;
    CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
    CLxDrawManager::RGBtoHSL(base, &h1, &s1, &l1);
    CLxDrawManager::RGBtoHSL(target, &h2, &s2, &l2);
    // Colors whose hue is 0.2 or more away from the base are not part of the tone and keep their
    // look.
    if (std::fabs(h - h1) >= 0.2)
        return color;
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // With color hue 0.65, base 0.60 and target 0.10 the result is 0.15. A sum outside 0 to 1 is
    // cut off at the limit, not wrapped round.
    double hue = clamp(h + h2 - h1);
    double saturation = clamp(s + s2 - s1);
    // Lightness moves only for target hues up to 0.5; above that the color keeps its own.
    double lightness = h2 <= 0.5 ? clamp(l + l2 - l1) : l;
    // Lightness goes before saturation here, the reverse of the order RGBtoHSL uses above.
    return CLxDrawManager::HLStoRGB(hue, lightness, saturation);
}

// As in the Read methods below, the element is cut from the text even if its content then fails to
// parse, and TRUE means that value was set.
BOOL CLxTagManager::ReadBool(LPCTSTR tag, BOOL& value)
{
    CString text;
    return ExcludeTag(tag, text) && ParseBool(text, value);
}

BOOL CLxTagManager::ReadInt(LPCTSTR tag, int& value)
{
    CString text;
    return ExcludeTag(tag, text) && ParseInt(text, value);
}

BOOL CLxTagManager::ReadPoint(LPCTSTR tag, CPoint& value)
{
    CString text;
    return ExcludeTag(tag, text) && ParsePoint(text, value);
}

BOOL CLxTagManager::ReadSize(LPCTSTR tag, CSize& value)
{
    CString text;
    return ExcludeTag(tag, text) && ParseSize(text, value);
}

BOOL CLxTagManager::ReadRect(LPCTSTR tag, CRect& value)
{
    CString text;
    return ExcludeTag(tag, text) && ParseRect(text, value);
}

BOOL CLxTagManager::ReadColor(LPCTSTR tag, COLORREF& value)
{
    CString text;
    return ExcludeTag(tag, text) && ParseColor(text, value);
}

BOOL CLxTagManager::ReadToolBarImages(LPCTSTR tag, CLxToolBarImages& images, LPCTSTR resourceName)
{
    CString text;
    return ExcludeTag(tag, text) && ParseToolBarImages(text, images, resourceName);
}

BOOL CLxTagManager::ReadControlRendererParams(LPCTSTR tag, DIRU_RENDERER_PARAMS& params)
{
    CString text;
    return ExcludeTag(tag, text) && ParseControlRendererParams(text, params);
}

BOOL CLxTagManager::ReadToolTipSettings(LPCTSTR tag, DIRU_TOOLTIP_SETTINGS& settings)
{
    CString text;
    return ExcludeTag(tag, text) && ParseToolTipSettings(text, settings);
}

BOOL CLxTagManager::ReadGridColorData(LPCTSTR tag, DIRU_GRID_COLOR_DATA::ColorData& data)
{
    CString text;
    return ExcludeTag(tag, text) && ParseGridColorData(text, data);
}

BOOL CLxTagManager::ReadGridColors(LPCTSTR tag, DIRU_GRID_COLOR_DATA& data)
{
    CString text;
    return ExcludeTag(tag, text) && ParseGridColors(text, data);
}

// The pointer is untyped, so the field's kind must name the real type of its target; a wrong kind
// would write through the wrong type.
BOOL CLxTagManager::ReadField(const CLxTagField& field)
{
    void* value = field.Value();
    switch (field.GetKind()) {
    case CLxTagField::Kind::Bool: return ReadBool(field.Tag(), *static_cast<BOOL*>(value));
    case CLxTagField::Kind::Int: return ReadInt(field.Tag(), *static_cast<int*>(value));
    case CLxTagField::Kind::Color: return ReadColor(field.Tag(), *static_cast<COLORREF*>(value));
    case CLxTagField::Kind::GridColorData:
        return ReadGridColorData(field.Tag(), *static_cast<DIRU_GRID_COLOR_DATA::ColorData*>(value));
    }
    return FALSE;
}

// Results are ignored, so a field whose element is absent keeps its default. Fields are read in
// the order given, which matters when a nested element shares a tag name with an outer one.
void CLxTagManager::ReadFields(std::initializer_list<CLxTagField> fields)
{
    for (const CLxTagField& field : fields)
        ReadField(field);
}

BOOL CLxTagManager::ParseToolBarImages(const CString& text, CLxToolBarImages& images, LPCTSTR resourceName)
{
    // Fetched before Clear, as the size to use when the text has no SIZE element.
    CSize size = images.GetImageSize();
    images.Clear();
    if (images.GetTransparentColor() != (COLORREF)-1)
        images.ApplyTransparentColor((COLORREF)-1);
    CLxTagManager reader(text);
    reader.ReadSize(L"SIZE", size);
    BOOL checkPremultiplied = TRUE;
    reader.ReadBool(L"PREMLTCHECK", checkPremultiplied);
    // This flag, the 3D mapping and the image size are set before Load; transparency, recoloring
    // and mirroring follow it because they work on loaded images.
    images.SetCheckPremultiplied(checkPremultiplied);
    BOOL mapTo3DColors = TRUE;
    reader.ReadBool(L"MAPTO3D", mapTo3DColors);
    images.SetMapTo3DColors(mapTo3DColors);
    if (size != CSize(0, 0))
        images.SetImageSize(size);
    images.Load(resourceName, AfxGetResourceHandle(), FALSE);
    if (size == CSize(0, 0))
        images.SetSingleImage(FALSE);

    COLORREF transparent = kNoTransparency;
    if (reader.ReadColor(L"TRANSPARENT", transparent) && transparent != images.GetTransparentColor())
        images.ApplyTransparentColor(transparent);
    if (toneBaseColor != (COLORREF)-1 && toneTargetColor != (COLORREF)-1)
        images.RecolorImages(toneBaseColor, toneTargetColor, TRUE);
    // Only 32-bit images without a transparent color are mirrored here, and only after recoloring.
    if (CLxToolBarImages::mirrorImages && images.GetImageWell() && transparent == kNoTransparency
        && images.GetBitsPerPixel() == 32)
        images.Mirror();
    return TRUE;
}

BOOL CLxTagManager::ParseControlRendererParams(const CString& text, DIRU_RENDERER_PARAMS& params)
{
    // Collected in a local record so that a failure leaves params untouched. The resource id and
    // name are carried over because they do not come from the text; other fields start again from
    // their defaults.
    DIRU_RENDERER_PARAMS local;
    local.resourceId = params.resourceId;
    local.resourceName = params.resourceName;
    local.checkPremultiplied = TRUE;
    local.mapTo3DColors = FALSE;
    local.toneBaseColor = toneBaseColor;
    local.toneTargetColor = toneTargetColor;

    CLxTagManager reader(text);
    // SIZE stands in only for an absent RECT; a RECT that does not parse leaves the image rectangle empty.
    CString imageRect;
    if (reader.ExcludeTag(L"RECT", imageRect)) {
        ParseRect(imageRect, local.imageRect);
    } else {
        CSize size;
        if (reader.ReadSize(L"SIZE", size))
            local.imageRect.SetRect(0, 0, size.cx, size.cy);
    }
    // An image rectangle without width or height is refused, while CORNERS, SIDES and INTERIOR are
    // optional. A SIZE of 20 by 30 becomes 0, 0, 20, 30.
    if (local.imageRect.IsRectEmpty())
        return FALSE;
    reader.ReadRect(L"CORNERS", local.cornerSizes);
    reader.ReadRect(L"SIDES", local.sideSizes);
    reader.ReadRect(L"INTERIOR", local.interiorRect);
    reader.ReadColor(L"TRANSPARENT", local.transparentColor);
    reader.ReadBool(L"PREMLTCHECK", local.checkPremultiplied);
    reader.ReadBool(L"MAPTO3D", local.mapTo3DColors);
    params = local;
    return TRUE;
}

BOOL CLxTagManager::ParseToolTipSettings(const CString& text, DIRU_TOOLTIP_SETTINGS& settings)
{
    // Starting from a new record means that a tag missing from the text resets its setting to the
    // default and does not keep the caller's earlier value.
    DIRU_TOOLTIP_SETTINGS local;
    // Tags must match the text letter by letter, so BALLON has to keep its single O.
    CLxTagManager(text).ReadFields({
        CLxTagField::Bool(L"BALLON", local.balloon),
        CLxTagField::Bool(L"DRAW_ICON", local.drawIcon),
        CLxTagField::Bool(L"DRAW_DESCRIPTION", local.drawDescription),
        CLxTagField::Int(L"MAX_DESC_WIDTH", local.maxDescriptionWidth),
        CLxTagField::Bool(L"ROUNDED_CORNERS", local.roundedCorners),
        CLxTagField::Bool(L"BOLD_LABEL", local.boldLabel),
        {L"COLOR_FILL", local.colorFill},
        {L"COLOR_FILLGRADIENT", local.colorFillGradient},
        CLxTagField::Int(L"GRADIENT_ANGLE", local.gradientAngle),
        {L"COLOR_TEXT", local.colorText},
        {L"COLOR_BORDER", local.colorBorder},
        CLxTagField::Bool(L"DRAW_SEPARATOR", local.drawSeparator),
    });
    settings = local;
    return TRUE;
}

BOOL CLxTagManager::ParseGridColorData(const CString& text, DIRU_GRID_COLOR_DATA::ColorData& data)
{
    // Colors from an earlier parse are dropped here, so data afterwards holds defaults plus what
    // this text sets.
    data = DIRU_GRID_COLOR_DATA::ColorData();
    CLxTagManager(text).ReadFields({
        {L"COLOR_FILL", data.fill},
        {L"COLOR_TEXT", data.text},
        {L"COLOR_FILLGRADIENT", data.fillGradient},
        CLxTagField::Int(L"GRADIENT_ANGLE", data.gradientAngle),
        {L"COLOR_BORDER", data.border},
    });
    return TRUE;
}

BOOL CLxTagManager::ParseGridColors(const CString& text, DIRU_GRID_COLOR_DATA& data)
{
    DIRU_GRID_COLOR_DATA local;
    // The groups come before the single colors because a tag is found at any depth. EVEN_COLORS
    // may contain a COLOR_TEXT of its own; once the groups are cut out, the COLOR_TEXT that
    // remains is the grid's. Moving COLOR_TEXT to the front could take a group's color instead.
    CLxTagManager(text).ReadFields({
        {L"EVEN_COLORS", local.evenColors},
        {L"ODD_COLORS", local.oddColors},
        {L"GROUP_COLORS", local.groupColors},
        {L"GROUP_SEL_COLORS", local.groupSelColors},
        {L"SEL_COLORS", local.selColors},
        {L"HEADER_COLORS", local.headerColors},
        {L"HEADER_SEL_COLORS", local.headerSelColors},
        {L"OFFSET_COLORS", local.leftOffsetColors},
        {L"COLOR_BACKGROUND", local.background},
        {L"COLOR_TEXT", local.text},
        {L"COLOR_HEADER", local.header},
        {L"COLOR_H_LINE", local.horzLine},
        {L"COLOR_V_LINE", local.vertLine},
        {L"COLOR_PREVIEW_TEXT", local.previewText},
    });
    data = local;
    return TRUE;
}
