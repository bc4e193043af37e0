// CLxDropDownToolbarButton: the default command, the held press that opens the palette, drawing and record.
#include "framework/Pch.h"
#include "uilib/toolbars/DropDownToolBar.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"
#include "framework/ErrorReport.h"

// A toolbar button borrows its face from one command of a palette and opens that palette in a
// frame when the press is held. SetDefaultCommand looks the command up in the palette and keeps
// its image index and text, which ComputeSize and Draw lend to the base class just for the time of
// the call. OnClick works in two passes: the first starts a timer on the parent window, the
// second, usually made by the timer callback, opens or closes the frame. OnClickUp ends a delay
// that is still running. The static PendingButton links the callback to its button, so one delay
// runs at a time.
IMPLEMENT_SERIAL(CLxDropDownToolbarButton, CLxToolbarButton, VERSIONABLE_SCHEMA | 1)

UINT CLxDropDownToolbarButton::DropDownDelay = 500;
// A timer callback receives a window and an id but no object, so OnDelayTimer finds its button
// through this pointer.
CLxDropDownToolbarButton* CLxDropDownToolbarButton::PendingButton = nullptr;

namespace {

// All buttons use the same id. A second SetTimer with it on the same window would replace the
// first timer, which is why OnClick stops another pending button before it starts its own.
constexpr UINT_PTR kDropDownDelayTimer = 1;
// The customisation menu's items that change a button's look.
constexpr UINT kDropDownGrayedCustomizeItems[] = {kCustomizeImageCommand, kCustomizeTextCommand,
                                                  kCustomizeImageAndTextCommand, kCustomizeAppearanceCommand,
                                                  kCustomizeCopyImageCommand};

// Swaps a value for the time of one drawing or measuring step.
template <typename T>
class ScopedValue {
public:
    // The old value is saved before the new one is written. The target is held by reference and
    // must outlive this object.
    ScopedValue(T& target, T value) : m_target(target), m_saved(target) { m_target = value; }
    ~ScopedValue() { m_target = m_saved; }
    // A copy would write the saved value back a second time, at its own end of life, so copying is
    // ruled out.
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_target;
    T m_saved;
};

} // namespace

CLxDropDownToolbarButton::CLxDropDownToolbarButton()
{
    m_locked = TRUE;
}

CLxDropDownToolbarButton::CLxDropDownToolbarButton(LPCTSTR name, CLxDropDownToolBar* palette)
    : m_paletteToolBar(palette), m_name(name)
{
    m_locked = TRUE;
    // A palette that is still empty gives no default here; ComputeSize picks the first command
    // later if the id is still 0.
    if (palette != nullptr && palette->GetCount() > 0)
        SetDefaultCommand(palette->GetButton(0)->m_nID);
}

CLxDropDownToolbarButton::~CLxDropDownToolbarButton()
{
    // PendingButton must not outlive the button it points to, or the next timer tick would call
    // into freed memory.
    StopDelay();
    if (m_dropDownFrame != nullptr && m_dropDownFrame->GetSafeHwnd() != nullptr) {
        // The frame's link back is cleared before its window is destroyed, so its teardown finds
        // no pointer to a button that is already being destroyed.
        m_dropDownFrame->m_parentButton = nullptr;
        m_dropDownFrame->DestroyWindow();
    }
}

// Walks the palette for the id and counts the buttons passed, leaving out separators, because the
// strip has no image for those. With the palette A, separator, B, C the command C gets n = 2. This
// relies on the strip holding its images in button order.
void CLxDropDownToolbarButton::SetDefaultCommand(UINT id)
{
    m_nID = id;
    m_defaultImage = -1;
    int n = 0;
    const CLxToolbarButton* match = nullptr;
    if (m_paletteToolBar != nullptr) {
        for (POSITION pos = m_paletteToolBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
            const auto* button = static_cast<const CLxToolbarButton*>(m_paletteToolBar->GetAllButtons().GetNext(pos));
            if (button->m_nStyle & kButtonSeparator)
                continue;
            if (button->m_nID == id) {
                match = button;
                break;
            }
            ++n;
        }
    }
    if (match == nullptr) {
        // Without a palette or a match the button falls back to the strip's first image, though
        // m_nID already holds the new id.
        m_defaultImage = 0;
        return;
    }
    m_defaultUserImage = match->m_userImage;
    m_defaultText = match->m_strText;
    // A user image lies in another strip, so its own index is taken instead of the position in the
    // palette.
    m_defaultImage = match->m_userImage ? match->m_userImageIndex : n;
}

CLxToolBar* CLxDropDownToolbarButton::ParentBar() const
{
    return m_parent != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, m_parent) : nullptr;
}

BOOL CLxDropDownToolbarButton::ParentIsMenuBar() const
{
    return m_parent != nullptr && m_parent->IsKindOf(RUNTIME_CLASS(CLxMenuBar));
}

BOOL CLxDropDownToolbarButton::ParentIsPopupMenuBar() const
{
    return m_parent != nullptr && m_parent->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar));
}

void CLxDropDownToolbarButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarButton::CopyFrom(source);
    // The palette is shared by pointer. The open frame and the timer are not copied, so they stay
    // with the source button.
    if (const auto* other = DYNAMIC_DOWNCAST(CLxDropDownToolbarButton, const_cast<CLxToolbarButton*>(&source))) {
        m_paletteToolBar = other->m_paletteToolBar;
        m_name = other->m_name;
        m_defaultImage = other->m_defaultImage;
        // The default's text and user-image flag go with its image: without them a copy of a button whose default
        // has a user image would draw the palette strip's image of that index, and label it by the command string.
        m_defaultText = other->m_defaultText;
        m_defaultUserImage = other->m_defaultUserImage;
    }
    m_draggedFromList = FALSE;
}

// The palette is stored as its resource id, since a pointer means nothing in a later run. Loading
// must read palette, name and image in the order and widths in which they were written.
void CLxDropDownToolbarButton::Serialize(CArchive& ar)
{
    CLxToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        const UINT palette = m_paletteToolBar != nullptr ? m_paletteToolBar->GetResourceID() : 0;
        ar << static_cast<DWORD>(palette) << m_name << static_cast<LONG>(m_defaultImage);
        return;
    }
    // The stored image index is -1, which turned the button to text: it always shows the default's image.
    m_showText = FALSE;
    m_showImage = TRUE;
    DWORD palette = 0;
    LONG image = 0;
    ar >> palette >> m_name >> image;
    m_defaultImage = image;
    m_paletteToolBar = nullptr;
    for (POSITION pos = CLxToolBar::AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxDropDownToolBar, CLxToolBar::AllToolBars.GetNext(pos));
        // Only a bar that already has a window can match, so the palettes must be created before
        // the buttons that refer to them are loaded.
        if (bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsOriginalResId(palette)) {
            m_paletteToolBar = bar;
            break;
        }
    }
    // Without its palette the button keeps the stored image.
    if (m_paletteToolBar != nullptr)
        SetDefaultCommand(m_nID);
}

// The base class measures with the default's image, lent through m_imageIndex and set back to -1
// afterwards. Then room for the triangle is added.
CSize CLxDropDownToolbarButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    // Id 0 means that no default has been chosen yet, as when the palette was filled after the
    // button was built.
    if (m_nID == 0 && m_paletteToolBar != nullptr && m_paletteToolBar->GetCount() > 0)
        SetDefaultCommand(m_paletteToolBar->GetButton(0)->m_nID);
    CSize size;
    {
        ScopedValue<BOOL> showImage(m_showImage, TRUE);
        m_imageIndex = m_defaultImage;
        size = CLxToolbarButton::ComputeSize(pDC, defaultSize, horizontal);
        m_imageIndex = -1;
    }
    const int a = g_globalUtils.ScaleByDPI(7);
    // If ScaleByDPI(7) gives 7, the button grows by 7 / 2 + 1 = 4 with small icons and by 7 + 2 =
    // 9 with large ones. Draw takes 4 and 8 off the image area, so keep the two in step.
    size.cx += CLxToolBar::LargeIcons ? a + 2 : a / 2 + 1;
    return size;
}

// Paints in layers: background, default command, triangle, then border. The strip passed in by the
// caller is ignored, because the image comes from the palette or from the user images.
void CLxDropDownToolbarButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL horizontal, BOOL customizeMode,
                                    BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    FillBackground(pDC, rect, highlighted);
    const int s7 = g_globalUtils.ScaleByDPI(7);
    const int w = CLxToolBar::LargeIcons ? 2 * s7 : s7;
    const int h = CLxToolBar::LargeIcons ? s7 : s7 / 2 + 1;
    CRect imageRect = rect;
    imageRect.right -= w / 2 + 1;
    if (m_paletteToolBar != nullptr)
        DrawDefaultCommand(pDC, rect, imageRect, horizontal, customizeMode, highlighted, grayDisabledButtons);

    // A pressed button moves its triangle one pixel right and down.
    const int g = (m_nStyle & kButtonPressed) ? 1 : 0;
    // A right-angled triangle in the lower right corner. With small icons and s7 = 7, w is 7 and h
    // is 4, so the unpressed points are (right - 8, bottom - 3), (right - 3, bottom - 3) and
    // (right - 3, bottom - 8).
    const POINT triangle[3] = {{rect.right - w + g - 1, rect.bottom - h + g + 1},
                               {rect.right - h + g + 1, rect.bottom - h + g + 1},
                               {rect.right - h + g + 1, rect.bottom - w + g - 1}};
    const COLORREF color = (m_nStyle & kButtonDisabled) ? g_globalUiData.barShadowColor : g_globalUiData.barTextColor;
    CBrush brush(color);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // The null pen leaves out the outline, which would make this small shape larger.
    HGDIOBJ oldPen = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_PEN));
    pDC->Polygon(triangle, 3);
    ::SelectObject(pDC->GetSafeHdc(), oldPen);
    // The local brush has to leave the device context before its destructor deletes it.
    pDC->SelectObject(oldBrush);

    if (customizeMode || !HasHighlightBorder() || !drawBorder)
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL realCommand = m_nID != 0 && m_nID != static_cast<UINT>(-1);
    // An open palette keeps the border on even when the mouse has left the button. Ids 0 and -1
    // are no real commands and get the highlighted border instead of the pressed one.
    if (m_dropDownFrame != nullptr || (m_nStyle & (kButtonChecked | kButtonPressed)))
        look->DrawButtonBorder(pDC, this, rect, realCommand ? ButtonsIsPressed : ButtonsIsHighlighted);
    else if (highlighted && !(m_nStyle & (kButtonDisabled | kButtonIndeterminate)))
        look->DrawButtonBorder(pDC, this, rect, ButtonsIsHighlighted);
}

void CLxDropDownToolbarButton::DrawDefaultCommand(CDC* pDC, const CRect& rect, const CRect& imageRect, BOOL horizontal,
                                                  BOOL customizeMode, BOOL highlighted, BOOL grayDisabledButtons)
{
    // While this flag is set HasExtraSize answers FALSE, which affects the base class's Draw
    // below.
    m_drawing = TRUE;
    CLxToolBarImages* strip = nullptr;
    if (m_defaultUserImage) {
        strip = CLxToolBar::ScaledUserImages.GetCount() > 0 ? &CLxToolBar::ScaledUserImages : CLxToolBar::UserImages;
    } else {
        const CLxToolBarImages& large = m_paletteToolBar->GetPaletteImages(TRUE);
        strip = const_cast<CLxToolBarImages*>(
            CLxToolBar::LargeIcons && large.GetCount() > 0 ? &large : &m_paletteToolBar->GetPaletteImages(FALSE));
    }
    ImageDrawState state;
    BOOL prepared = FALSE;
    if (strip != nullptr) {
        // The strip is shared with other drawing, so its transparent colour is brought in line
        // with the current face colour first.
        if (strip->GetTransparentColor() != g_globalUiData.btnFaceColor)
            strip->ApplyTransparentColor(g_globalUiData.btnFaceColor);
        // Each successful PrepareDrawImage needs the EndDrawImage below. If it fails, the base
        // class gets a null strip.
        prepared = strip->PrepareDrawImage(state);
    }
    {
        CString text = m_strText;
        if (m_textLabel && horizontal) {
            // The command text is read once and then kept in m_defaultText for later paints.
            if (m_defaultText.IsEmpty())
                CLxToolBar::ReadCommandText(m_nID, m_defaultText);
            text = m_defaultText;
        }
        ScopedValue<CString> label(m_strText, text);
        ScopedValue<BOOL> showImage(m_showImage, TRUE);
        ScopedValue<BOOL> noFill(m_noFill, TRUE);
        // Both indexes get the same number, and m_userImage tells which of them counts.
        m_imageIndex = m_defaultImage;
        m_userImageIndex = m_defaultImage;
        m_userImage = m_defaultUserImage;
        // The border argument is FALSE because Draw paints the border itself at the end. A user
        // image gets the whole rectangle, a palette image the one shortened for the triangle.
        CLxToolbarButton::Draw(pDC, m_defaultUserImage ? rect : imageRect, prepared ? strip : nullptr, horizontal,
                               customizeMode, highlighted, FALSE, grayDisabledButtons);
        // Outside drawing and measuring the button holds no image of its own, so these go back to
        // -1 rather than to saved values.
        m_imageIndex = -1;
        m_userImageIndex = -1;
        m_userImage = FALSE;
    }
    if (prepared)
        strip->EndDrawImage(state);
    m_drawing = FALSE;
}

// The first call only starts the delay. A call made while the delay runs, from the timer or from
// another click, ends it and toggles the palette.
BOOL CLxDropDownToolbarButton::OnClick(CWnd* window, BOOL delay)
{
    CLxToolBar* bar = ParentBar();
    if (m_delayTimer == 0) {
        if (m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr) {
            if (PendingButton != nullptr && PendingButton != this)
                PendingButton->StopDelay();
            m_delayTimer = ::SetTimer(m_parent->GetSafeHwnd(), kDropDownDelayTimer, DropDownDelay, OnDelayTimer);
            PendingButton = m_delayTimer != 0 ? this : nullptr;
        }
        return FALSE;
    }
    // A window timer keeps firing until it is killed, so it must stop before the palette opens or
    // the next tick would act again.
    StopDelay();
    BOOL closed = FALSE;
    if (m_dropDownFrame != nullptr) {
        m_dropDownFrame->DestroyWindow();
        // On a popup menu bar outside customise mode, a call with delay set does not open the
        // palette; the timer passes FALSE and does.
        closed = TRUE;
    } else if (!(delay && ParentIsPopupMenuBar() && !CLxToolBar::CustomizeModeActive)) {
        DropDownToolbar(window);
    }
    if (bar != nullptr && ParentIsMenuBar())
        bar->SetHighlightedButton(closed ? nullptr : this);
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->InvalidateRect(m_rect);
    return FALSE;
}

void CALLBACK CLxDropDownToolbarButton::OnDelayTimer(HWND window, UINT, UINT_PTR, DWORD)
{
    // A tick already in the message queue can arrive after KillTimer, when no button is pending
    // any more.
    if (PendingButton != nullptr)
        AfxCatchAndReport("drop-down delay timer",
                          [window] { PendingButton->OnClick(CWnd::FromHandle(window), FALSE); });
    else
        ::KillTimer(window, kDropDownDelayTimer);
}

// May be called when no delay runs. The fields are reset even if the parent window is gone, and
// PendingButton is cleared only if it is this button, so another button's delay is left alone.
void CLxDropDownToolbarButton::StopDelay()
{
    if (m_delayTimer != 0 && m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr)
        ::KillTimer(m_parent->GetSafeHwnd(), m_delayTimer);
    m_delayTimer = 0;
    if (PendingButton == this)
        PendingButton = nullptr;
}

// Returns FALSE only if the release cut a delay short. Otherwise it returns TRUE and closes the
// frame if one is open.
BOOL CLxDropDownToolbarButton::OnClickUp()
{
    if (m_delayTimer != 0) {
        // Released before the delay: the bar runs the default command.
        StopDelay();
        return FALSE;
    }
    if (m_dropDownFrame == nullptr)
        return TRUE;
    m_dropDownFrame->DestroyWindow();
    if (CLxToolBar* bar = ParentIsMenuBar() ? ParentBar() : nullptr)
        bar->SetHighlightedButton(nullptr);
    return TRUE;
}

BOOL CLxDropDownToolbarButton::DropDownToolbar(CWnd* window)
{
    // Refusing while a frame is open keeps its pointer from being overwritten.
    if (m_paletteToolBar == nullptr || m_dropDownFrame != nullptr)
        return FALSE;
    if (window == nullptr)
        window = m_parent;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL rtl =
        m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr && (m_parent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CLxToolBar* bar = ParentBar();
    CPoint anchor;
    // The palette opens beside a vertical bar and below a horizontal one; a parent that is no
    // toolbar counts as horizontal. For a button at left 10, right 40, bottom 22 on a horizontal
    // bar the anchor is (9, 22), or (41, 22) with right-to-left layout.
    if (bar != nullptr && !bar->IsHorizontal())
        anchor = rtl ? CPoint(m_rect.left - 1, m_rect.top) : CPoint(m_rect.right + 1, m_rect.top);
    else
        anchor = rtl ? CPoint(m_rect.right + 1, m_rect.bottom) : CPoint(m_rect.left - 1, m_rect.bottom);
    window->ClientToScreen(&anchor);
    m_dropDownFrame = new CLxDropDownFrame;
    // The links in both directions are set before Create, so the frame can already reach its
    // button while its window is being created.
    m_dropDownFrame->m_parentButton = this;
    CLxDropDownFrame* frame = m_dropDownFrame;
    if (!frame->Create(window, anchor.x, anchor.y, m_paletteToolBar)) {
        // A failed creation has already run the frame's PostNcDestroy, which deleted it.
        m_dropDownFrame = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CLxDropDownToolbarButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    // Text and user image set earlier are dropped on each change of parent, because the face is
    // taken from the default command when drawing.
    m_strText.Empty();
    m_showText = FALSE;
    m_userImage = FALSE;
}

// Turns the palette into a submenu: a temporary menu is filled from the palette's buttons and
// handed to the menu button, which takes the palette's name and has no command or image.
BOOL CLxDropDownToolbarButton::CopyToMenuButton(CLxToolbarButton& menuButton) const
{
    if (m_paletteToolBar == nullptr || !CLxToolbarButton::CopyToMenuButton(menuButton))
        return FALSE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (POSITION pos = m_paletteToolBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        const auto* button = static_cast<const CLxToolbarButton*>(m_paletteToolBar->GetAllButtons().GetNext(pos));
        if (button->m_nStyle & kButtonSeparator) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (button->m_nID != 0 && button->m_nID != static_cast<UINT>(-1)) {
            CString text = button->m_strText;
            if (text.IsEmpty())
                CLxToolBar::ReadCommandText(button->m_nID, text);
            menu.AppendMenu(MF_STRING, button->m_nID, text);
        }
    }
    menuButton.m_nID = 0;
    menuButton.m_strText = m_name;
    menuButton.SetImage(-1);
    menuButton.m_showImage = FALSE;
    // The local CMenu destroys its menu on return, so the handle is valid only during this call.
    // Another kind of menu button gets the name without a submenu.
    if (auto* target = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, &menuButton))
        target->CreateFromMenu(menu.GetSafeHmenu());
    return TRUE;
}

void CLxDropDownToolbarButton::OnCancelMode()
{
    CLxToolBar* bar = ParentBar();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    bar->InvalidateRect(m_rect);
    // Forces the repaint now instead of waiting for the next paint message.
    bar->UpdateWindow();
}

BOOL CLxDropDownToolbarButton::OnCustomizeMenu(CMenu* menu)
{
    if (menu == nullptr)
        return TRUE;
    // An id that the menu does not contain is simply passed over by EnableMenuItem.
    for (UINT id : kDropDownGrayedCustomizeItems)
        menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

int CLxDropDownToolbarButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    // SetParentWindow empties m_strText, so the list entry borrows the button's name while it is
    // drawn.
    ScopedValue<CString> label(m_strText, m_name);
    return CLxToolbarButton::DrawOnCustomizeList(pDC, rect, selected);
}
