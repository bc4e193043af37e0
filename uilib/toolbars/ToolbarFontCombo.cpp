// CLxToolbarFontCombo: the shared font list, its items and its archive record.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarFontCombo.h"

#include "framework/App.h"
#include "framework/ScreenDC.h"
#include "uilib/controls/FontComboBox.h"

// Fills combo buttons with the font faces of the screen and the default printer. Enumeration runs
// through two callbacks into AddFont, which filters, drops repeated names and keeps the list
// sorted; FillFontItems then offers the descriptions that match a button's font types. The list is
// static and its entries are used directly as item data, so InstanceCount tracks the buttons and
// the list is freed with the last of them. A button built with arguments gets its items in the
// constructor, a loaded one in Serialize.
IMPLEMENT_SERIAL(CLxToolbarFontCombo, CLxToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLxToolbarFontSizeCombo, CLxToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

CObList CLxToolbarFontCombo::SharedFonts;
// Counts live buttons; reaching 0 frees SharedFonts.
int CLxToolbarFontCombo::InstanceCount = 0;

namespace {

// Translates the metric flags into font type bits. An OpenType or Type 1 face counts as TrueType
// with an extra bit, so it passes a TrueType filter even if the enumeration did not mark it so.
int CALLBACK OnToolbarFontFamily(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM lParam)
{
    const auto* extended = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    const DWORD flags = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics)->ntmTm.ntmFlags;
    int fontType = static_cast<int>(type);
    if ((fontType & TRUETYPE_FONTTYPE) || (flags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1))) {
        fontType = TRUETYPE_FONTTYPE;
        if (flags & NTM_PS_OPENTYPE)
            fontType |= PS_OPENTYPE_FONTTYPE;
        if (flags & NTM_TT_OPENTYPE)
            fontType |= TT_OPENTYPE_FONTTYPE;
        if (flags & NTM_TYPE1)
            fontType |= TYPE1_FONTTYPE;
    }
    reinterpret_cast<CLxToolbarFontCombo*>(lParam)->AddFont(*font, fontType, extended->elfScript);
    // A non-zero answer keeps the enumeration going, whether or not AddFont took the face.
    return 1;
}

// The printer's fonts keep the type the enumeration gives.
int CALLBACK OnPrinterFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM lParam)
{
    const auto* extended = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    reinterpret_cast<CLxToolbarFontCombo*>(lParam)->AddFont(*font, static_cast<int>(type), extended->elfScript);
    return 1;
}

} // namespace

// Used when an object is created from its runtime class; it gets its items when Serialize loads
// it.
CLxToolbarFontCombo::CLxToolbarFontCombo()
{
    ++InstanceCount;
}

CLxToolbarFontCombo::CLxToolbarFontCombo(UINT id, int image, int fontTypes, BYTE charSet, DWORD style, int width,
                                         BYTE pitchAndFamily)
    : CLxToolbarComboBoxButton(id, image, style, width), m_fontTypes(fontTypes), m_charSet(charSet),
      m_pitchAndFamily(pitchAndFamily)
{
    // The old count is tested, so the first button fills the list and later ones reuse it. During
    // construction AddFont resolves to this class's version, not to an override.
    if (InstanceCount++ == 0)
        EnumerateFonts();
    FillFontItems();
}

// The descriptions must outlive the items pointing at them, so they are deleted when the count of
// buttons falls to 0.
CLxToolbarFontCombo::~CLxToolbarFontCombo()
{
    if (m_fontList != nullptr || --InstanceCount > 0)
        return;
    while (!SharedFonts.IsEmpty())
        delete SharedFonts.RemoveHead();
}

// An empty face name in the query asks for the faces of the character set. The screen comes first,
// so a face the printer also has keeps the screen's description.
void CLxToolbarFontCombo::EnumerateFonts()
{
    LOGFONTW query = {};
    query.lfCharSet = m_charSet;
    CScreenDC screen;
    ::EnumFontFamiliesExW(screen, &query, OnToolbarFontFamily, reinterpret_cast<LPARAM>(this), 0);
    // Fonts of the default printer too, when there is one.
    CWinApp* app = AfxGetApp();
    CDC printer;
    if (app != nullptr && app->CreatePrinterDC(printer))
        ::EnumFontFamiliesExW(printer.GetSafeHdc(), &query, OnPrinterFontFamily, reinterpret_cast<LPARAM>(this), 0);
}

// Returns TRUE when the face was added, FALSE when it was filtered out or is already listed.
BOOL CLxToolbarFontCombo::AddFont(const LOGFONT& font, int fontType, const CString& script)
{
    CObList& list = m_fontList != nullptr ? *m_fontList : SharedFonts;
    if (font.lfCharSet == MAC_CHARSET)
        return FALSE;
    // A filter of 0 lets any pitch and family through; otherwise one shared bit is enough.
    if (m_pitchAndFamily != 0 && (font.lfPitchAndFamily & m_pitchAndFamily) == 0)
        return FALSE;
    const CString face = font.lfFaceName;
    // On double-byte systems a leading @ marks the variant of a face for vertical writing, which
    // is not listed.
    if (::GetSystemMetrics(SM_DBCSENABLED) && face.Left(1) == L"@")
        return FALSE;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CLxFontDesc*>(list.GetNext(pos))->name == face)
            return FALSE;
    }
    // The type is split: TRUETYPE_FONTTYPE with TT_OPENTYPE_FONTTYPE, 0x20004, is stored as type 4
    // and flag 0x20000.
    auto* desc = new CLxFontDesc(face, script, font.lfCharSet, font.lfPitchAndFamily, fontType & 7,
                                 static_cast<DWORD>(fontType) & 0x70000);
    // Searches from the end for the last smaller name: Courier goes after Arial in a list of Arial
    // and Tahoma. A face smaller than the rest falls through to the head.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr; list.GetPrev(pos)) {
        if (wcscmp(static_cast<CLxFontDesc*>(list.GetAt(pos))->name, face) < 0) {
            list.InsertAfter(pos, desc);
            return TRUE;
        }
    }
    list.AddHead(desc);
    return TRUE;
}

void CLxToolbarFontCombo::FillFontItems()
{
    for (POSITION pos = SharedFonts.GetHeadPosition(); pos != nullptr;) {
        auto* desc = static_cast<CLxFontDesc*>(SharedFonts.GetNext(pos));
        // Types are bits: a face of type 4 is offered for a mask of 7 but not for 3.
        if (desc->fontType & m_fontTypes)
            AddItem(desc->name, reinterpret_cast<DWORD_PTR>(desc));
    }
}

// CBS_HASSTRINGS makes the owner-drawn combo keep the item strings. The caller owns the result,
// nullptr on failure.
CComboBox* CLxToolbarFontCombo::CreateCombo(CWnd* parent, const CRect& rect)
{
    auto* combo = new CLxFontComboBox;
    if (!combo->Create(m_comboStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, parent, m_nID)) {
        delete combo;
        return nullptr;
    }
    if (OwnerDrawnCombos)
        combo->SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    return combo;
}

void CLxToolbarFontCombo::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarComboBoxButton::CopyFrom(source);
    if (&source == this || !source.IsKindOf(RUNTIME_CLASS(CLxToolbarFontCombo)))
        return;
    const auto& other = static_cast<const CLxToolbarFontCombo&>(source);
    m_charSet = other.m_charSet;
    m_fontTypes = other.m_fontTypes;
    m_pitchAndFamily = other.m_pitchAndFamily;
}

// Writes its own complete record and therefore calls the plain button's Serialize, not the
// combo's. Both branches must keep the same order of fields.
void CLxToolbarFontCombo::Serialize(CArchive& ar)
{
    CLxToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_width) << static_cast<DWORD>(m_comboStyle) << static_cast<LONG>(m_selectedIndex);
        ar << m_text << static_cast<LONG>(m_dropDownHeight) << static_cast<LONG>(m_fontTypes) << m_charSet;
        return;
    }
    LONG width = 150;
    DWORD style = 0;
    LONG selected = -1;
    LONG dropHeight = 150;
    LONG fontTypes = 7;
    ar >> width >> style >> selected >> m_text >> dropHeight >> fontTypes >> m_charSet;
    m_width = width;
    m_rect.right = m_rect.left + m_width;
    m_comboStyle = style;
    m_dropDownHeight = dropHeight;
    m_fontTypes = fontTypes;
    // Must follow the reading of m_charSet, which the enumeration uses.
    if (SharedFonts.IsEmpty())
        EnumerateFonts();
    FillFontItems();
    // The index refers to the filled list, so selecting comes last.
    SelectItem(selected, TRUE);
}
