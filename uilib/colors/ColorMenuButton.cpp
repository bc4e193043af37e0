// CColorPopup and CLxColorMenuButton: the colour popup, its tear-off bar, and the button that keeps a colour in step
// with the other buttons and bars of its command.
#include "framework/Pch.h"
#include "uilib/colors/ColorMenuButton.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/visual/VisualManager.h"

const UINT LXTOOLBAR__GETDOCUMENTCOLORS = ::RegisterWindowMessage(L"LXTOOLBAR__GETDOCUMENTCOLORS");

IMPLEMENT_DYNAMIC(CColorPopup, CLxPopupMenu)
IMPLEMENT_SERIAL(CLxColorMenuButton, CLxToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CColorPopup, CLxPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Bar style of a colour bar torn off a popup: child, visible, gripper, top, bottom border, hidden in place.
constexpr DWORD kColorTearOffStyle = 0x50402808;
constexpr DWORD kColorBarTips = 0x0010;  // CBRS_TOOLTIPS
constexpr DWORD kColorBarFlyBy = 0x0020; // CBRS_FLYBY
constexpr DWORD kColorBarAlignAny = 0xF000;
constexpr int kColorStripeHeight = 5;
constexpr int kColorLargeStripeHeight = 10;

} // namespace

// ---- The popup ----

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR automaticLabel,
                         LPCTSTR otherLabel, LPCTSTR documentLabel, const CList<COLORREF, COLORREF>& documentColors,
                         int columns, int rowsWhenDocked, int columnsWhenDockedVert, COLORREF automaticColor,
                         UINT commandId)
    : CLxPopupMenu(colorBar), colorBar(colors, color, automaticLabel, otherLabel, documentLabel, documentColors,
                                       columns, rowsWhenDocked, columnsWhenDockedVert, automaticColor, commandId)
{
}

CColorPopup::~CColorPopup()
{
    if (colorBar.GetSafeHwnd() != nullptr)
        colorBar.DestroyWindow();
}

BOOL CColorPopup::CreatePopup(CWnd* parent, int x, int y, HMENU menu, BOOL locked, BOOL ownMessage)
{
    // No colour popup opens while toolbars are customised; the refused object goes, as a failed one does. It is
    // refused before its window is made, where the base counts a made window as one that deletes its object, but
    // after the popup sound that the base plays before making any window.
    if (CLxToolBar::CustomizeModeActive && !enabledInCustomizeMode) {
        PlayMenuSound(MenuSoundPopup);
        delete this;
        return FALSE;
    }
    return CLxPopupMenu::CreatePopup(parent, x, y, menu, locked, ownMessage);
}

int CColorPopup::OnCreate(LPCREATESTRUCT create)
{
    // A popup given no colours shows the system's default palette, laid out by its count as a palette bar made
    // without layout values is.
    if (colorBar.colors.GetSize() == 0) {
        colorBar.columns = 0;
        colorBar.rowsWhenDocked = 0;
        colorBar.columnsWhenDockedVert = 0;
        CLxColorBar::InitColorsFromPalette(nullptr, colorBar.colors);
    }
    // The base makes the bar in the menu (shown at once for right-to-left parents and without animation), builds
    // its cells and registers the popup with the frame. The bar is embedded, so the colour bar's own way of making
    // its window could be overridden by no one; its tooltips and fly-by style follow below.
    if (CLxPopupMenu::OnCreate(create) == -1 || colorBar.GetSafeHwnd() == nullptr)
        return -1;
    CWnd* parent = GetParent();
    if (parent != nullptr)
        colorBar.SetOwner(parent);
    colorBar.SetBarStyle(colorBar.GetBarStyle() | kColorBarTips | kColorBarFlyBy);
    RecalcLayout(TRUE);
    return 0;
}

CWnd* CColorPopup::GetParentButtonRect(CRect& rect) const
{
    CLxGridCtrl* grid = colorBar.ownerGrid;
    if (grid != nullptr && ::IsWindow(grid->GetSafeHwnd())) {
        if (CLxGridItem* item = grid->GetCurSelItem()) {
            rect = item->GetRect();
            return grid;
        }
    }
    return CLxPopupMenu::GetParentButtonRect(rect);
}

CLxToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title)
{
    auto* button = DYNAMIC_DOWNCAST(CLxColorMenuButton, GetParentButton());
    if (button == nullptr)
        return nullptr;
    auto* bar = new CLxColorBar(colorBar, button->m_nID);
    if (!bar->CreatePaletteBar(frame, kColorTearOffStyle, id)) {
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(title);
    bar->SetBarStyle(bar->GetBarStyle() | kColorBarTips | kColorBarFlyBy);
    bar->SetEnabledAlignment(kColorBarAlignAny);
    return bar;
}

// ---- The button ----

CLxColorMenuButton::CLxColorMenuButton() = default;

CLxColorMenuButton::~CLxColorMenuButton() = default;

void CLxColorMenuButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxMenuBar))) {
        m_showText = TRUE;
        m_menuItem = FALSE;
    } else if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar))) {
        m_showText = TRUE;
        m_menuItem = TRUE;
    } else {
        m_menuItem = FALSE;
    }
    m_arrow = TRUE;
}

void CLxColorMenuButton::SetColor(COLORREF newColor, BOOL notify)
{
    color = newColor;
    if (m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr)
        m_parent->InvalidateRect(m_rect);
    if (!notify)
        return;
    CObList buttons;
    CLxToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = DYNAMIC_DOWNCAST(CLxColorMenuButton, buttons.GetNext(pos));
        if (other != nullptr && other != this)
            other->SetColor(newColor, FALSE);
    }
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxColorBar, bars.GetNext(pos));
        if (bar != nullptr && bar->commandId == m_nID)
            bar->SetColor(newColor);
    }
}

BOOL CLxColorMenuButton::OpenColorDialog(COLORREF initial, COLORREF& result)
{
    return useSystemColorDialog ? CLxColorBar::RunSystemColorDialog(initial, result)
                                : CLxColorBar::RunLibraryColorDialog(initial, result);
}

CLxPopupMenu* CLxColorMenuButton::CreatePopupMenu()
{
    CList<COLORREF, COLORREF> documentColors;
    if (showDocumentColors && m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr) {
        if (CFrameWnd* frame = LxTopLevelFrameOf(m_parent))
            frame->SendMessage(LXTOOLBAR__GETDOCUMENTCOLORS, m_nID, reinterpret_cast<LPARAM>(&documentColors));
    }
    auto* popup = new CColorPopup(colors, color, showAutomatic ? static_cast<LPCTSTR>(automaticLabel) : nullptr,
                                  showOther ? static_cast<LPCTSTR>(otherLabel) : nullptr,
                                  showDocumentColors ? static_cast<LPCTSTR>(documentLabel) : nullptr, documentColors,
                                  columns, rowsWhenDocked, columnsWhenDockedVert, automaticColor, m_nID);
    popup->colorBar.useSystemColorDialog = useSystemColorDialog;
    return popup;
}

void CLxColorMenuButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarMenuButton::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CLxColorMenuButton, const_cast<CLxToolbarButton*>(&source));
    if (other == nullptr)
        return;
    color = other->color;
    colors.Copy(other->colors);
    showAutomatic = other->showAutomatic;
    automaticColor = other->automaticColor;
    showOther = other->showOther;
    showDocumentColors = other->showDocumentColors;
    automaticLabel = other->automaticLabel;
    otherLabel = other->otherLabel;
    documentLabel = other->documentLabel;
    columns = other->columns;
    columnsWhenDockedVert = other->columnsWhenDockedVert;
    rowsWhenDocked = other->rowsWhenDocked;
    useSystemColorDialog = other->useSystemColorDialog;
}

void CLxColorMenuButton::Serialize(CArchive& ar)
{
    CLxToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        CLxColorBar::WriteColors(ar, colors);
        ar << columns << columnsWhenDockedVert << rowsWhenDocked << showAutomatic << showOther << showDocumentColors
           << automaticLabel << otherLabel << documentLabel << automaticColor << useSystemColorDialog;
        return;
    }
    CLxColorBar::ReadColors(ar, colors);
    ar >> columns >> columnsWhenDockedVert >> rowsWhenDocked >> showAutomatic >> showOther >> showDocumentColors >>
        automaticLabel >> otherLabel >> documentLabel >> automaticColor >> useSystemColorDialog;
    // The colour is not archived: a loaded button takes the colour of the buttons of its command.
    CObList buttons;
    CLxToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* same = DYNAMIC_DOWNCAST(CLxColorMenuButton, buttons.GetNext(pos));
        if (same != nullptr && same != this && same->color != (COLORREF)-1)
            color = same->color;
    }
}

int CLxColorMenuButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    const UINT id = m_nID;
    m_nID = 0;
    const int width = CLxToolbarMenuButton::DrawOnCustomizeList(pDC, rect, selected);
    m_nID = id;
    return width;
}

void CLxColorMenuButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                              BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    CLxToolbarMenuButton::Draw(pDC, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                               grayDisabledButtons);
    if (m_showImage && GetImage() >= 0 && images != nullptr)
        DrawStripe(pDC, images, customizeMode, highlighted);
}

void CLxColorMenuButton::DrawStripe(CDC* pDC, CLxToolBarImages* images, BOOL customizeMode, BOOL highlighted)
{
    CPalette* oldPalette = nullptr;
    if (g_globalUiData.bitsPerPixel == 8) {
        if (palette.GetSafeHandle() == nullptr)
            CLxColorBar::CreateLogicalPalette(colors, palette);
        if (palette.GetSafeHandle() != nullptr) {
            oldPalette = pDC->SelectPalette(&palette, FALSE);
            pDC->RealizePalette();
        }
    } else if (palette.GetSafeHandle() != nullptr) {
        palette.DeleteObject();
    }
    const GlobalUiData& g = g_globalUiData;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect stripe = images->GetLastDrawRect();
    const int height = CLxToolBar::LargeIcons && !m_menuItem ? kColorLargeStripeHeight : kColorStripeHeight;
    stripe.top = stripe.bottom - height;
    stripe.OffsetRect(0, 1);
    const BOOL disabled = (m_nStyle & kButtonDisabled) != 0;
    if (highlighted && !customizeMode && look->shadowHighlightedImage && !g.isHighContrastBlack &&
        !g.isHighContrastWhite && !(m_nStyle & (kButtonChecked | kButtonPressed | kButtonDisabled))) {
        pDC->FillSolidRect(stripe, g.barShadowColor);
        stripe.OffsetRect(-1, -1);
    }
    const COLORREF fill = disabled ? g.barShadowColor : (color == (COLORREF)-1 ? automaticColor : color);
    CBrush brush(PALETTERGB(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    CBrush* oldBrush = pDC->SelectObject(&brush);
    HGDIOBJ oldPen = pDC->SelectObject(::GetStockObject(NULL_PEN));
    // Rectangle leaves out the right and bottom edges with no pen: one more pixel each fills the stripe.
    pDC->Rectangle(stripe.left, stripe.top, stripe.right + 1, stripe.bottom + 1);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    if (look->menuFlatLook) {
        if (fill == g.barFaceColor)
            pDC->Draw3dRect(stripe, g.barDarkShadowColor, g.barDarkShadowColor);
    } else {
        pDC->Draw3dRect(stripe, g.barShadowColor, g.barLightColor);
    }
    m_stripeRect = stripe;
    if (oldPalette != nullptr)
        pDC->SelectPalette(oldPalette, FALSE);
}
