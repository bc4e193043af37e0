// CCustomizeButton: size, glyphs and copy of the button that collects the buttons a bar has no room for.
#include "framework/Pch.h"
#include "uilib/toolbars/CustomizeButton.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_SERIAL(CCustomizeButton, CLxToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// "Toolbar Options": the button's text and tooltip when it has none.
constexpr UINT kToolbarOptionsString = 17017;

BOOL IsLightColor(COLORREF color)
{
    return GetRValue(color) > 0xC0 && GetGValue(color) > 0xC0 && GetBValue(color) > 0xC0;
}

CSize CustomizeGlyphSize()
{
    CSize size = MenuGlyphImages::GetImageSize();
    if (CLxToolBar::LargeIcons)
        size = CSize(size.cx * 2, size.cy * 2);
    return size;
}

} // namespace

CCustomizeButton::CCustomizeButton()
{
    m_nID = (UINT)-1;
}

CCustomizeButton::CCustomizeButton(int customizeId, LPCTSTR text) : CCustomizeButton()
{
    m_customizeId = customizeId;
    m_customizeText = text != nullptr ? text : L"";
}

CCustomizeButton::~CCustomizeButton()
{
    m_hiddenButtons.RemoveAll();
}

void CCustomizeButton::SetCustomize(int id, LPCTSTR text)
{
    m_customizeId = id;
    m_customizeText = text != nullptr ? text : L"";
}

void CCustomizeButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarButton::CopyFrom(source);
    const CCustomizeButton* other = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CLxToolbarButton*>(&source));
    if (other == nullptr)
        return;
    m_customizeId = other->m_customizeId;
    m_customizeText = other->m_customizeText;
    m_nothingToShow = other->m_nothingToShow;
    m_extraSizeSwitch = other->m_extraSizeSwitch;
    m_rightAlign = other->m_rightAlign;
}

void CCustomizeButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    m_parentBar = DYNAMIC_DOWNCAST(CLxToolBar, parent);
    m_showText = FALSE;
    m_nothingToShow = FALSE;
    const CRuntimeClass* rebar = CRuntimeClass::FromName("CReBar");
    CWnd* grandParent = parent != nullptr && parent->GetSafeHwnd() != nullptr ? parent->GetParent() : nullptr;
    m_inRebar = rebar != nullptr && grandParent != nullptr && grandParent->IsKindOf(rebar);
}

CSize CCustomizeButton::ComputeSize(CDC*, const CSize& defaultSize, BOOL horizontal)
{
    if (m_nothingToShow)
        return CSize(0, 0);
    if (m_strText.IsEmpty())
        m_strText.LoadString(kToolbarOptionsString);
    if (m_parentBar != nullptr && m_parentBar->IsFloating())
        return CSize(0, 0);
    const int margin = CLxVisualManager::GetInstance()->GetCustomizeButtonMargin();
    const CSize glyph = CustomizeGlyphSize();
    if (horizontal)
        return CSize(std::max<int>(defaultSize.cy / 4, glyph.cx + 2 * margin), defaultSize.cy);
    return CSize(defaultSize.cx, std::max<int>(defaultSize.cx / 4, glyph.cy + 2 * margin));
}

void CCustomizeButton::DrawGlyph(CDC* pDC, CRect area, int glyph, int variant, CSize glyphSize, BOOL shifted)
{
    if (shifted)
        area.OffsetRect(1, 1);
    MenuGlyphImages::DrawCentered(pDC, glyph, area, variant, glyphSize);
}

void CCustomizeButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL horizontal, BOOL customizeMode,
                            BOOL highlighted, BOOL, BOOL)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF color =
        customizeMode ? g_globalUiData.barTextColor : look->GetToolbarButtonTextColor(this, ButtonsIsRegular);
    const int variant = !m_onGlass && IsLightColor(color) ? 3 : 0;
    const BOOL open = IsDroppedDown();
    FillBackground(pDC, rect, highlighted || open);
    m_drawGlyphs = TRUE;
    const CSize glyph = CustomizeGlyphSize();
    const int margin = look->GetCustomizeButtonMargin();
    const BOOL shifted = (m_nStyle & (kButtonPressed | kButtonChecked)) || open;
    if (m_customizeId > 0) {
        CRect area = rect;
        if (horizontal)
            area.top = area.bottom - (glyph.cy + 2 * margin);
        else
            area.right = area.left + glyph.cx + 2 * margin;
        DrawGlyph(pDC, area, horizontal ? GlyphArrowDown : GlyphArrowLeft, variant, glyph, shifted);
    }
    if (HasHiddenButtons()) {
        CRect area = rect;
        if (horizontal)
            area.bottom = area.top + glyph.cy + 2 * margin;
        else
            area.left = area.right - (glyph.cx + 2 * margin);
        DrawGlyph(pDC, area, horizontal ? GlyphMoreRight : GlyphMoreDown, variant, glyph, shifted);
    }
    if (customizeMode)
        return;
    if (!shifted) {
        if (highlighted && !(m_nStyle & (kButtonDisabled | kButtonChecked | kButtonIndeterminate)))
            look->DrawButtonBorder(pDC, this, rect, ButtonsIsHighlighted);
    } else {
        look->DrawButtonBorder(pDC, this, rect, ButtonsIsPressed);
    }
}

void CCustomizeButton::OnCancelMode()
{
    CLxToolbarButton::OnCancelMode();
    if (m_extraSizeOfBar != CSize(0, 0) && m_parentBar != nullptr && m_parentBar->GetSafeHwnd() != nullptr)
        m_parentBar->InvalidateButton(m_parentBar->ButtonToIndex(this));
}
