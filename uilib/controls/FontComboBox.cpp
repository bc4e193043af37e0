// CLxFontDesc and CLxFontComboBox: the installed fonts, listed with a mark of their technology.
#include "framework/Pch.h"
#include "framework/WndCreation.h"
#include "uilib/controls/FontComboBox.h"

#include "framework/ScreenDC.h"
#include "uilib/controls/ControlHelpers.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr UINT kTypeImagesPng = 17294;
constexpr UINT kTypeImagesBitmap = 17000;
// The two masks split the combined type value from OnScreenFont: these bits go to fontType, those
// of the next mask to fontKind.
constexpr int kFontTypeMask = RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE;
constexpr DWORD kFontKindMask = PS_OPENTYPE_FONTTYPE | TT_OPENTYPE_FONTTYPE | TYPE1_FONTTYPE;

// What one enumeration collects: the filters and the entries so far, sorted by face name.
struct FontCollector
{
    BYTE pitchAndFamily;
    CObArray* fonts;
};

// The array stores plain CObject pointers, so the cast is valid only because AddFont is the one
// that fills it, with CLxFontDesc objects.
CLxFontDesc* At(const CObArray& fonts, INT_PTR i)
{
    return static_cast<CLxFontDesc*>(fonts[i]);
}

void AddFont(FontCollector& collector, const LOGFONTW& logFont, int type, const wchar_t* script)
{
    if (logFont.lfCharSet == MAC_CHARSET)
        return;
    // Zero means no filter, and otherwise one common bit is enough. A filter of FIXED_PITCH (1)
    // accepts 0x31 and rejects 0x22.
    if (collector.pitchAndFamily != 0 && (logFont.lfPitchAndFamily & collector.pitchAndFamily) == 0)
        return;
    if (logFont.lfFaceName[0] == L'@' && ::GetSystemMetrics(SM_DBCSENABLED))
        return; // vertical-writing variant
    CObArray& fonts = *collector.fonts;
    // Searches backwards for the insertion point. With Arial and Tahoma listed, Courier starts at
    // 2, steps over Tahoma to 1 and is inserted there.
    INT_PTR at = fonts.GetSize();
    while (at > 0 && ::wcscmp(At(fonts, at - 1)->name, logFont.lfFaceName) > 0)
        --at;
    // The list is sorted, so a duplicate can only be the entry just before the insertion point. A
    // face reported once for each of its scripts is kept with the first one only.
    if (at > 0 && ::wcscmp(At(fonts, at - 1)->name, logFont.lfFaceName) == 0)
        return;
    fonts.InsertAt(at, new CLxFontDesc(logFont.lfFaceName, script, logFont.lfCharSet, logFont.lfPitchAndFamily,
                                       type & kFontTypeMask, static_cast<DWORD>(type) & kFontKindMask));
}

int CALLBACK OnScreenFont(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD type, LPARAM param)
{
    const auto* extended = reinterpret_cast<const ENUMLOGFONTEXW*>(logFont);
    const DWORD flags = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics)->ntmTm.ntmFlags;
    int adjusted = static_cast<int>(type);
    // OpenType and Type 1 fonts are treated as TrueType whatever type was reported. This replaces
    // the raster and device bits, so GetImageIndex does not stop at the device mark for them.
    if ((type & TRUETYPE_FONTTYPE) || (flags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1))) {
        adjusted = TRUETYPE_FONTTYPE;
        if (flags & NTM_PS_OPENTYPE)
            adjusted |= PS_OPENTYPE_FONTTYPE;
        if (flags & NTM_TT_OPENTYPE)
            adjusted |= TT_OPENTYPE_FONTTYPE;
        if (flags & NTM_TYPE1)
            adjusted |= TYPE1_FONTTYPE;
    }
    AddFont(*reinterpret_cast<FontCollector*>(param), *logFont, adjusted,
            reinterpret_cast<const wchar_t*>(extended->elfScript));
    // A non-zero result keeps the enumeration going.
    return 1;
}

} // namespace

// ---- CLxFontDesc ----

CLxFontDesc::CLxFontDesc(const CString& faceName, const CString& scriptName, BYTE fontCharset, BYTE pitchFamily,
                         int type, DWORD kind)
    : name(faceName), script(scriptName), charset(fontCharset), pitchAndFamily(pitchFamily), fontType(type),
      fontKind(kind)
{
}

CLxFontDesc::CLxFontDesc(const CLxFontDesc& other)
    : CObject(), name(other.name), script(other.script), charset(other.charset),
      pitchAndFamily(other.pitchAndFamily), fontType(other.fontType), fontKind(other.fontKind)
{
}

CLxFontDesc::~CLxFontDesc() = default;

// Gives a form such as "Arial (Western)", or the bare name if there is no script.
CString CLxFontDesc::GetFullName() const
{
    if (script.IsEmpty())
        return name;
    return name + L" (" + script + L")";
}

// The order decides where several bits are set: device comes first, then PostScript OpenType,
// TrueType OpenType and Type 1, with 1 for plain TrueType. A raster font gives -1, and DrawItem
// then draws no image.
int CLxFontDesc::GetImageIndex() const
{
    if (fontType & DEVICE_FONTTYPE)
        return 0;
    if (!(fontType & TRUETYPE_FONTTYPE))
        return -1;
    if (fontKind & PS_OPENTYPE_FONTTYPE)
        return 2;
    if (fontKind & TT_OPENTYPE_FONTTYPE)
        return 3;
    if (fontKind & TYPE1_FONTTYPE)
        return 4;
    return 1;
}

// Adds to the given array without emptying it, and the caller owns the entries added.
void CLxFontDesc::EnumerateScreenFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily, CObArray& fonts)
{
    CObArray all;
    FontCollector collector = {pitchAndFamily, &all};
    LOGFONTW query = {};
    query.lfCharSet = charset;
    const CScreenDC screen;
    ::EnumFontFamiliesExW(screen, &query, OnScreenFont, reinterpret_cast<LPARAM>(&collector), 0);
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        // Each entry is either handed over or deleted, since the local array frees only its
        // pointers. The test uses the adjusted type, so asking for TRUETYPE_FONTTYPE also returns
        // the OpenType and Type 1 fonts.
        if (At(all, i)->fontType & fontTypes)
            fonts.Add(all[i]);
        else
            delete all[i];
    }
}

// ---- CLxFontComboBox ----

BOOL CLxFontComboBox::drawNamesInOwnFont = FALSE;

IMPLEMENT_DYNAMIC(CLxFontComboBox, CLxComboBox)

BEGIN_MESSAGE_MAP(CLxFontComboBox, CLxComboBox)
    ON_MESSAGE(WM_CREATE, OnCreateFontCombo)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLxFontComboBox::CLxFontComboBox() = default;

CLxFontComboBox::~CLxFontComboBox() = default;

LRESULT CLxFontComboBox::OnCreateFontCombo(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxComboBox::OnCreateMsg(wParam, lParam);
    // A result of -1 means that creation failed, so there is no list to fill.
    if (result != -1)
        SetUp();
    return result;
}

void CLxFontComboBox::PreSubclassWindow()
{
    CLxComboBox::PreSubclassWindow();
    // A created combo is set up from WM_CREATE; a subclassed one here.
    if (!AfxIsCreatingWindow(this))
        SetUp();
}

void CLxFontComboBox::SetUp()
{
    // Set before anything else, because FillFonts and ClearFonts both go by it. On a toolbar this
    // class neither fills the list nor frees its entries.
    onToolbar = LxToolbarControlServices().IsToolBarWindow(GetParent());
    if (!onToolbar) {
        FillFonts(RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, DEFAULT_CHARSET, 0);
        UpdateItemHeight();
    }
}

void CLxFontComboBox::OnDestroy()
{
    // Has to run while the window still has its items. Their data pointers are the only references
    // to the entries, which would otherwise leak.
    ClearFonts();
    Default();
}

// Takes over each entry it is given: it ends up as the data of a list item or is deleted. Returns
// FALSE on a toolbar, with the list left as it was.
BOOL CLxFontComboBox::FillFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily)
{
    if (onToolbar)
        return FALSE;
    ClearFonts();
    CObArray fonts;
    LxToolbarControlServices().ListToolbarFonts(fontTypes, charset, pitchAndFamily, fonts);
    for (INT_PTR i = 0; i < fonts.GetSize(); ++i) {
        auto* font = static_cast<CLxFontDesc*>(fonts[i]);
        // A name already in the list yields CB_ERR, so no second item is added and the entry is
        // deleted below.
        const int index = FindStringExact(-1, font->name) == CB_ERR ? AddString(font->name) : CB_ERR;
        if (index >= 0 && SetItemDataPtr(index, font) != CB_ERR)
            continue;
        if (index >= 0)
            DeleteString(static_cast<UINT>(index)); // an item without its entry would draw as a plain string
        delete font;
    }
    return TRUE;
}

void CLxFontComboBox::ClearFonts()
{
    if (onToolbar || GetSafeHwnd() == nullptr)
        return;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        delete GetFontDesc(i);
        // Cleared at once, so that an item drawn before the reset finds no entry instead of a
        // deleted one.
        SetItemDataPtr(i, nullptr);
    }
    ResetContent();
}

CLxFontDesc* CLxFontComboBox::GetFontDesc(int index) const
{
    // Zero is an item without an entry, CB_ERR an index that does not exist. Callers get null for
    // both.
    const DWORD_PTR data = GetItemData(index);
    if (data == 0 || data == static_cast<DWORD_PTR>(CB_ERR))
        return nullptr;
    return reinterpret_cast<CLxFontDesc*>(data);
}

void CLxFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    CRect window;
    GetWindowRect(window);
    measureItem->itemWidth = static_cast<UINT>(window.Width());
    // The 4 extra pixels match the larger font that DrawNameInOwnFont uses. A text height of 16
    // then gives 20, while the scaled 15 is the lower limit that leaves room for the type images.
    const int text = g_globalUiData.textHeight + (drawNamesInOwnFont ? 4 : 0);
    measureItem->itemHeight = static_cast<UINT>(std::max(text, g_globalUtils.ScaleByDPI(15)));
}

int CLxFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    auto text = [this](UINT index) {
        CString result;
        // An index outside the list, such as -1, compares as an empty text. The cast to int is
        // what turns the unsigned -1 into a negative number.
        if (static_cast<int>(index) >= 0 && static_cast<int>(index) < GetCount())
            GetLBText(static_cast<int>(index), result);
        return result;
    };
    return ::wcscoll(text(compareItem->itemID1), text(compareItem->itemID2));
}

// Runs on the first drawing. The bitmap needs white as its transparent colour and keeps its size,
// while the PNG list is scaled to the DPI.
void CLxFontComboBox::LoadTypeImages()
{
    typeImages.SetImageSize(CSize(16, 15));
    if (lxctl::HiColorImagesAllowed()) {
        if (typeImages.LoadById(kTypeImagesPng))
            g_globalUtils.ScaleImagesByDPI(typeImages);
        return;
    }
    typeImages.SetTransparentColor(RGB(255, 255, 255));
    typeImages.LoadById(kTypeImagesBitmap);
}

void CLxFontComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (typeImages.GetCount() == 0)
        LoadTypeImages();
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const int saved = dc->SaveDC();
    // When the control prints itself with the list open, the item is drawn as selected whatever
    // its state says.
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) || (printingSelf && GetDroppedState());
    CRect rect = drawItem->rcItem;
    const int index = static_cast<int>(drawItem->itemID);
    const COLORREF color = OnFillItemBackground(dc, index, rect, (drawItem->itemState & ODS_FOCUS) != 0, selected);
    if (color != (COLORREF)-1)
        dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    // A combo without a selection is drawn with index -1, which gets the background only.
    const CLxFontDesc* font = index >= 0 ? GetFontDesc(index) : nullptr;
    if (font != nullptr) {
        const int image = font->GetImageIndex();
        if (image >= 0) {
            ImageDrawState state;
            if (typeImages.PrepareDrawImage(state)) {
                typeImages.Draw(dc, rect.left, rect.top, image, FALSE, FALSE, FALSE, 255);
                typeImages.EndDrawImage(state);
            }
        }
        // The text is indented even for a font without an image, so all names with an entry line
        // up. Unscaled, that is 6 + 16 = 22 pixels.
        rect.left += 6 + g_globalUtils.ScaleByDPI(16);
    }
    if (index >= 0) {
        CString text;
        GetLBText(index, text);
        // A symbol font would show its name as pictures, so such names stay in the normal font.
        if (font != nullptr && drawNamesInOwnFont && font->charset != SYMBOL_CHARSET)
            DrawNameInOwnFont(dc, *font, text, rect);
        else
            dc->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER);
    }
    dc->RestoreDC(saved);
}

void CLxFontComboBox::DrawNameInOwnFont(CDC* dc, const CLxFontDesc& font, const CString& text, CRect rect)
{
    LOGFONTW logFont = {};
    g_globalUiData.regularFont.GetLogFont(&logFont);
    ::wcsncpy(logFont.lfFaceName, font.name, LF_FACESIZE - 1);
    // wcsncpy writes no terminator when the name fills the whole count. Names are cut to 31
    // characters.
    logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    if (font.charset != DEFAULT_CHARSET)
        logFont.lfCharSet = font.charset;
    // A negative height measures the characters and a positive one the cell, so the sign decides
    // the direction that enlarges the font: -12 becomes -16, and 12 becomes 16.
    logFont.lfHeight += logFont.lfHeight < 0 ? -4 : 4;
    CFont own;
    if (!own.CreateFontIndirect(&logFont)) {
        dc->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    CFont* previous = dc->SelectObject(&own);
    dc->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER);
    // The local font must leave the DC before its destructor deletes it, as GDI does not delete a
    // selected font.
    dc->SelectObject(previous);
}

BOOL CLxFontComboBox::PreTranslateMessage(MSG* msg)
{
    // The special keys apply only to a combo on a toolbar that is not in flat mode. Everything
    // else goes to the base class.
    if (msg->message != WM_KEYDOWN || !onToolbar || LxToolbarControlServices().ToolbarCombosFlat())
        return CLxComboBox::PreTranslateMessage(msg);
    switch (msg->wParam) {
    case VK_TAB:
        // Tab moves the focus within the parent window by hand. The key is consumed even if there
        // is no next control.
        if (CWnd* parent = GetParent()) {
            if (CWnd* next = parent->GetNextDlgTabItem(this))
                next->SetFocus();
        }
        return TRUE;
    case VK_ESCAPE:
        // No in-place frame is ever active here: the focus goes back to the frame.
        if (CWnd* frame = GetTopLevelFrame())
            frame->SetFocus();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // GetKeyState is negative while a key is down, so only a plain arrow on a closed list
        // opens it. With Alt, Ctrl or an open list the key goes on to the base class.
        if ((::GetKeyState(VK_MENU) >= 0) && (::GetKeyState(VK_CONTROL) >= 0) && !GetDroppedState()) {
            ShowDropDown();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CLxComboBox::PreTranslateMessage(msg);
}
