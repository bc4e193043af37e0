// The tooltip functions and CLxToolTipCtrl.
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/controls/ControlLook.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/ToolBarImages.h"

#include <algorithm>
#include <cstring>

// Creates, fills and paints tooltips for windows that hold them through a slot pointer.
// CreateToolTipCtrl makes a plain or registered tip class and lists the owner window, so that
// UpdateAllToolTips can later tell owners to refresh. SetToolTipText then supplies the text and,
// for the library's own tip class, the description. That class works per show: OnShow gathers the
// image, margin and size and places the window, OnPaint draws from those stored values, and OnPop
// clears the per-show state. Measuring and drawing share the same helpers, so a layout change has
// to be made in both MeasureTip and DrawContent.
ToolTipManager* ToolTipManager::instance = nullptr;

namespace {

// The eight trailing fields of the settings record as the tooltip reads them.
enum SettingsField { TakeLookParams, ExtraMarginX, ExtraMarginY, AutoPopDelay, InitialDelay, ReshowDelay,
                     AutomaticDelay, FooterIcon };

// The enumerators are direct indexes into reserved, so their order is the record's layout;
// inserting or reordering one would make the later names read another setting.
int Field(const DIRU_TOOLTIP_SETTINGS& settings, SettingsField field)
{
    return settings.reserved[field];
}

// Zero means a delay is not set. SetParams compares the old and new answer to notice when custom
// delays have been withdrawn.
BOOL AnyDelaySet(const DIRU_TOOLTIP_SETTINGS& settings)
{
    return Field(settings, AutoPopDelay) != 0 || Field(settings, InitialDelay) != 0
           || Field(settings, ReshowDelay) != 0 || Field(settings, AutomaticDelay) != 0;
}

// Neither GetTextExtent nor the DrawText formats used here expand tabs, so each tab becomes four
// spaces before the text is measured or drawn.
CString ReplaceTabs(CString text)
{
    text.Replace(L"\t", L"    ");
    return text;
}

} // namespace

// ---- tooltip functions ----

int ToolTipKindIndex(UINT kind)
{
    // A kind must be exactly one bit: 4 gives index 2, while 0 or a combination such as 3 matches
    // no bit and falls through to -1.
    for (int index = 0; index < ToolTipManager::kindCount; ++index)
        if (kind == (1u << index))
            return index;
    return -1;
}

// An index with no registered class gets a plain CToolTipCtrl. A registered class that cannot be
// created, or is not a tooltip, leaves slot null and returns FALSE. The window itself is not
// created here; the caller does that.
BOOL ToolTipManager::CreateToolTipObject(CToolTipCtrl*& slot, int kindIndex)
{
    if (kindIndex < 0 || kindIndex >= kindCount)
        return FALSE;
    CRuntimeClass* runtimeClass = classes[kindIndex];
    if (runtimeClass == nullptr) {
        slot = new CToolTipCtrl;
        return TRUE;
    }
    CObject* object = runtimeClass->CreateObject();
    slot = DYNAMIC_DOWNCAST(CToolTipCtrl, object);
    if (slot == nullptr) {
        // slot is already null here, so object is the sole pointer left to an instance of an
        // unsuitable class.
        delete object;
        return FALSE;
    }
    // Settings reach only the library's own tip class. The tip has no window yet, so SetParams
    // just stores them, and OnCreate applies the balloon style and the delays.
    CLxToolTipCtrl* own = DYNAMIC_DOWNCAST(CLxToolTipCtrl, slot);
    if (own != nullptr)
        own->SetParams(&settings[kindIndex]);
    return TRUE;
}

void ToolTipManager::UpdateAllToolTips()
{
    POSITION pos = owners.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on before the message is sent, so a handler that takes the current
        // owner off the list does not break the walk. Handles of windows already destroyed are
        // skipped.
        HWND owner = owners.GetNext(pos);
        if (::IsWindow(owner))
            ::SendMessageW(owner, LXM_UPDATETOOLTIPS, 0xFFFF, 0);
    }
}

// Accepts an empty slot and a tip whose window was never created. The slot is nulled at the end,
// so a second call does nothing.
void DeleteToolTipCtrl(CToolTipCtrl*& slot)
{
    if (slot == nullptr)
        return;
    if (slot->GetSafeHwnd() != nullptr) {
        // The owner has to be read before DestroyWindow, because afterwards there is no handle to
        // ask.
        HWND owner = ::GetParent(slot->m_hWnd);
        if (ToolTipManager::instance != nullptr && owner != nullptr) {
            POSITION pos = ToolTipManager::instance->owners.Find(owner);
            if (pos != nullptr)
                ToolTipManager::instance->owners.RemoveAt(pos);
        }
        // The window goes before the object, so its last messages still reach a complete C++
        // object.
        slot->DestroyWindow();
    }
    delete slot;
    slot = nullptr;
}

// The kind is checked before the old tip is deleted, so a bad kind leaves the slot as it was.
// After a later failure the slot may be null or hold a tip without a window; DeleteToolTipCtrl
// copes with both.
BOOL CreateToolTipCtrl(CToolTipCtrl*& slot, CWnd* owner, UINT kind)
{
    int index = ToolTipKindIndex(kind);
    if (index < 0)
        return FALSE;
    DeleteToolTipCtrl(slot);
    ToolTipManager* manager = ToolTipManager::instance;
    if (manager == nullptr)
        slot = new CToolTipCtrl;
    else if (!manager->CreateToolTipObject(slot, index))
        return FALSE;
    // TTS_ALWAYSTIP shows the tip even while the owner is inactive, and TTS_NOPREFIX keeps
    // ampersands in the text.
    if (!slot->Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return FALSE;
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr && (owner->GetExStyle() & WS_EX_LAYOUTRTL))
        slot->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    slot->Activate(TRUE);
    // -1 means no limit is configured, and the control's own width setting is then left alone.
    if (g_globalUiData.toolTipMaxWidth != -1)
        slot->SetMaxTipWidth(g_globalUiData.toolTipMaxWidth);
    // An owner is listed once however many tips it creates, so UpdateAllToolTips sends it one
    // message.
    if (manager != nullptr && owner != nullptr && owner->GetSafeHwnd() != nullptr
        && manager->owners.Find(owner->GetSafeHwnd()) == nullptr)
        manager->owners.AddTail(owner->GetSafeHwnd());
    return TRUE;
}

// In a balloon, a text with a description is split: "Save" with "Writes the file" puts "Save" in
// the title and "Writes the file" in the body. Otherwise the text stays the body, and the
// description travels separately to the library's own tip class.
void SetToolTipText(TOOLINFO* toolInfo, CToolTipCtrl* tooltip, UINT kind, const CString& text, LPCTSTR description)
{
    int index = ToolTipKindIndex(kind);
    if (index < 0 || toolInfo == nullptr)
        return;
    CString body = text;
    CString desc = description != nullptr ? CString(description) : CString();
    ToolTipManager* manager = ToolTipManager::instance;
    if (manager != nullptr && manager->settings[index].balloon && tooltip != nullptr
        && tooltip->GetSafeHwnd() != nullptr) {
        if (!desc.IsEmpty()) {
            tooltip->SendMessage(TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
            body = desc;
        } else {
            // Clears the title, which would otherwise remain from an earlier tool that had a
            // description.
            tooltip->SendMessage(TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L""));
        }
    }
    // The framework frees the tool text with free() after the hit test.
    size_t length = static_cast<size_t>(body.GetLength()) + 1;
    // The extra element stays zero and ends the string, which is why the copy below leaves the
    // terminator out. For a three-character text, four elements are allocated and three copied.
    auto* buffer = static_cast<wchar_t*>(calloc(length, sizeof(wchar_t)));
    if (buffer == nullptr)
        return;
    std::memcpy(buffer, static_cast<LPCTSTR>(body), (length - 1) * sizeof(wchar_t));
    toolInfo->lpszText = buffer;
    // This also makes the tip look up the toolbar button under the cursor. A tip of another class,
    // or a null one, takes no description.
    CLxToolTipCtrl* own = DYNAMIC_DOWNCAST(CLxToolTipCtrl, tooltip);
    if (own != nullptr)
        own->SetDescription(desc);
}

// ---- CLxToolTipCtrl ----

IMPLEMENT_DYNCREATE(CLxToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CLxToolTipCtrl, CToolTipCtrl)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT_EX(TTN_SHOW, OnShow)
    ON_NOTIFY_REFLECT_EX(TTN_POP, OnPop)
END_MESSAGE_MAP()

namespace {

// The library tips alive on the user-interface thread, so that a destroyed ribbon element is forgotten by them.
std::vector<CLxToolTipCtrl*>& LiveTips()
{
    // Built on first use, so it is ready for whichever tip is constructed first. The list has no
    // lock, so tips must be created, destroyed and searched on one thread.
    static std::vector<CLxToolTipCtrl*> tips;
    return tips;
}

} // namespace

CLxToolTipCtrl::CLxToolTipCtrl()
{
    LiveTips().push_back(this);
}

// Leaving the list here keeps ForgetRibbonElement from following a pointer to a destroyed tip.
CLxToolTipCtrl::~CLxToolTipCtrl()
{
    auto& tips = LiveTips();
    tips.erase(std::remove(tips.begin(), tips.end(), this), tips.end());
}

// Tips hold a plain pointer to the element, and painting or hiding would still use it, so this has
// to run when an element is destroyed. largeImage describes that element's image and is dropped
// with it.
void CLxToolTipCtrl::ForgetRibbonElement(const CLxBaseRibbonElement* element)
{
    for (CLxToolTipCtrl* tip : LiveTips()) {
        if (tip->ribbonElement == element) {
            tip->ribbonElement = nullptr;
            tip->largeImage = FALSE;
        }
    }
}

// Copies the record, so the caller's may go away afterwards; null selects default settings. It
// works before or after the window exists: the style change waits for OnCreate if there is no
// window yet, and so do the delays.
void CLxToolTipCtrl::SetParams(const DIRU_TOOLTIP_SETTINGS* settings)
{
    // Both old answers are needed for the comparisons below and must be taken before params is
    // overwritten.
    BOOL wasBalloon = params.balloon;
    BOOL hadDelays = AnyDelaySet(params);
    params = settings != nullptr ? *settings : DIRU_TOOLTIP_SETTINGS();
    if (hadDelays && !AnyDelaySet(params))
        resetDelays = TRUE;
    if (wasBalloon != params.balloon && GetSafeHwnd() != nullptr)
        ModifyStyle(params.balloon ? 0 : TTS_BALLOON, params.balloon ? TTS_BALLOON : 0);
    ApplyDelayTimes();
}

// A pending reset comes first, then the automatic delay, then the three single ones. The automatic
// value makes the control derive all three, so single values are ignored beside it. A zero field
// sends nothing.
void CLxToolTipCtrl::ApplyDelayTimes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (resetDelays) {
        // The system defaults derive from the double-click time; Wine reads 0xFFFF (-1) as 65535 ms.
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(::GetDoubleClickTime()));
        resetDelays = FALSE;
        return;
    }
    if (Field(params, AutomaticDelay) != 0) {
        // LOWORD keeps 16 bits, so a delay above 65535 ms wraps: 70000 becomes 4464.
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LOWORD(Field(params, AutomaticDelay)));
        return;
    }
    if (Field(params, AutoPopDelay) != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, LOWORD(Field(params, AutoPopDelay)));
    if (Field(params, InitialDelay) != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, LOWORD(Field(params, InitialDelay)));
    if (Field(params, ReshowDelay) != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, LOWORD(Field(params, ReshowDelay)));
}

int CLxToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The window given at creation: a toolbar's tip is owned by the bar's top-level window.
    CWnd* parent = lpCreateStruct->hwndParent != nullptr ? CWnd::FromHandle(lpCreateStruct->hwndParent) : GetParent();
    ownerToolBar = LxToolbarControlServices().ToolBarFromWindow(parent);
    // The system border is removed because OnDrawBorder draws the frame inside the client area.
    // TTS_BALLOON is added here for settings that arrived before the window existed.
    ModifyStyle(WS_BORDER, params.balloon ? TTS_BALLOON : 0);
    ApplyDelayTimes();
    return 0;
}

void CLxToolTipCtrl::SetRibbonElement(CLxBaseRibbonElement* element, const CString& footer)
{
    // The extra text (the ribbon's help line) is shown below the description, for an element with an image of
    // index neither 0 nor -1.
    ribbonElement = element;
    // Cleared before the checks, so a footer from an earlier element does not survive when the new
    // one has none or does not qualify.
    footerText.Empty();
    if (element == nullptr || footer.IsEmpty())
        return;
    const int image = LxRibbonControlServices().ElementImageIndex(element);
    if (image != 0 && image != -1)
        footerText = footer;
}

// Depends on iconSize, which OnShow sets before measuring. At a scale of 1.5 the limit is 48
// pixels: a 48-pixel icon still takes the normal width, a 64-pixel one the large width.
int CLxToolTipCtrl::GetFixedWidth() const
{
    double scale = g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
    return iconSize.cx > static_cast<int>(32 * scale) ? fixedWidthLarge : fixedWidth;
}

// The button is found from the current cursor position, so the result holds for this moment only;
// SetDescription and OnShow each search again. A ribbon element takes precedence and leaves both
// pointers null.
void CLxToolTipCtrl::FindToolbarButton()
{
    toolbarButton = nullptr;
    buttonImages = nullptr;
    if (ribbonElement != nullptr || ownerToolBar == nullptr)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    toolbarButton = LxToolbarControlServices().ToolTipButton(ownerToolBar, cursor, buttonImages);
}

void CLxToolTipCtrl::SetDescription(const CString& text)
{
    FindToolbarButton();
    description = ReplaceTabs(text);
}

// Asks the parent first, then the ribbon element, then the toolbar button. It also records
// parentDrawsImage and largeImage, which OnDrawIcon relies on, so it must run before painting. A
// size of (0, 0) means no icon, and no room is reserved for one.
CSize CLxToolTipCtrl::GetIconSize()
{
    parentDrawsImage = FALSE;
    CWnd* owner = GetParent();
    CSize size(0, 0);
    if (owner != nullptr && owner->SendMessage(LXM_GET_TOOLTIP_IMAGE_SIZE, 0, reinterpret_cast<LPARAM>(&size)) != 0) {
        parentDrawsImage = TRUE;
        return size;
    }
    if (ribbonElement != nullptr) {
        largeImage = FALSE;
        return LxRibbonControlServices().TipImageSize(ribbonElement, largeImage);
    }
    if (toolbarButton != nullptr && buttonImages != nullptr && buttonImages->GetCount() > 0) {
        // A negative index means the button has no picture, even though the toolbar has an image
        // list.
        if (LxToolbarControlServices().ToolTipButtonImage(toolbarButton) < 0)
            return CSize(0, 0);
        return g_globalUtils.ScaleSizeByDPI(buttonImages->GetImageSize());
    }
    return CSize(0, 0);
}

// The sources are tried in the same order as in GetIconSize; otherwise the picture drawn could
// differ from the one whose size was reserved.
BOOL CLxToolTipCtrl::OnDrawIcon(CDC* dc, CRect rect)
{
    if (parentDrawsImage) {
        CWnd* owner = GetParent();
        return owner != nullptr &&
               owner->SendMessage(LXM_ON_DRAW_TOOLTIP_IMAGE, reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                  reinterpret_cast<LPARAM>(&rect)) != 0;
    }
    if (ribbonElement != nullptr) {
        LxRibbonControlServices().DrawTipImage(ribbonElement, dc, rect, largeImage);
        return TRUE;
    }
    if (toolbarButton != nullptr && buttonImages != nullptr)
        return LxToolbarControlServices().DrawToolTipButtonImage(ownerToolBar, toolbarButton, buttonImages, dc, rect);
    return FALSE;
}

CString CLxToolTipCtrl::GetLabel()
{
    CString label;
    GetWindowText(label);
    return label;
}

// Measures or draws with the same font choice, so both passes agree. The bold font is used only
// when a description follows to set the label off from.
CSize CLxToolTipCtrl::OnDrawLabel(CDC* dc, CRect rect, BOOL measureOnly)
{
    CString label = ReplaceTabs(GetLabel());
    label.Replace(L"&&", L"&");
    BOOL withDescription = params.drawDescription && !description.IsEmpty();
    CFont& labelFont = params.boldLabel && withDescription ? g_globalUiData.boldFont : g_globalUiData.statusFont;
    ObjectSelector fontSelection(dc->GetSafeHdc(), labelFont.GetSafeHandle());
    CSize result;
    if (label.Find(L'\n') < 0) {
        if (measureOnly) {
            result = dc->GetTextExtent(label);
        } else {
            UINT format = DT_SINGLELINE | DT_NOCLIP;
            // Centred only when nothing is placed below the label, since DrawText then returns the
            // offset to the text's bottom: 16-pixel text in a 40-pixel rectangle gives 28, not 16.
            if (!withDescription && footerText.IsEmpty())
                format |= DT_VCENTER;
            if (ribbonElement != nullptr)
                format |= DT_NOPREFIX;
            int height = dc->DrawText(label, rect, format);
            result = CSize(dc->GetTextExtent(label).cx, height);
        }
    } else {
        // With DT_CALCRECT, DrawText changes rect to fit the lines, so its width below is the
        // measured one. When drawing, it remains the width passed in.
        UINT format = DT_NOPREFIX | (measureOnly ? DT_CALCRECT : 0);
        int height = dc->DrawText(label, rect, format);
        result = CSize(rect.Width(), height);
    }
    return result;
}

// Wraps the text to a chosen width and returns the height that results. DT_CALCRECT adjusts the
// local copy of rect when measuring, so the returned width can differ from the wrapping width.
CSize CLxToolTipCtrl::OnDrawDescription(CDC* dc, CRect rect, BOOL measureOnly)
{
    if (!params.drawDescription)
        return CSize(0, 0);
    ObjectSelector fontSelection(dc->GetSafeHdc(), g_globalUiData.statusFont.GetSafeHandle());
    int width = params.maxDescriptionWidth;
    int fixed = GetFixedWidth();
    // With a fixed width, the icon and one margin come out of it: 318 less a 32-pixel icon and a
    // margin of 6 leaves 280 for the text. Larger icons keep maxDescriptionWidth.
    if (fixed > 0 && iconSize.cx <= 32) {
        width = fixed;
        if (iconSize.cx > 0 && params.drawIcon)
            width -= iconSize.cx + margin.cx;
    }
    // The width is never less than the rectangle offered, so at paint time the text uses all the
    // room beside the icon.
    if (width < rect.Width())
        width = rect.Width();
    rect.right = rect.left + width;
    CString text = description;
    text.Replace(L"&&", L"&");
    UINT format = DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX | (measureOnly ? DT_CALCRECT : 0);
    int height = dc->DrawText(text, rect, format);
    return CSize(rect.Width(), height);
}

// Draws with the pen already selected in dc, which DrawContent has set to the border colour.
// LineTo leaves out the pixel at x2.
void CLxToolTipCtrl::OnDrawSeparator(CDC* dc, int x1, int x2, int y)
{
    dc->MoveTo(x1, y);
    dc->LineTo(x2, y);
}

// Handles the footer line. Without footer text the size is (0, 0), which MeasureTip takes as no
// footer; otherwise the width includes the room for the icon.
CSize CLxToolTipCtrl::OnDrawTitle(CDC* dc, CRect rect, BOOL measureOnly)
{
    if (footerText.IsEmpty())
        return CSize(0, 0);
    // The icon handle is stored in an int; going through INT_PTR sign-extends it to pointer size,
    // which suits handles because only their low 32 bits are significant.
    HICON icon = reinterpret_cast<HICON>(static_cast<INT_PTR>(Field(params, FooterIcon)));
    int iconRoom = 0;
    if (icon != nullptr) {
        iconRoom = g_globalUiData.smallIconSize.cx + 2 * margin.cx;
        if (!measureOnly) {
            int top = rect.top + (rect.Height() - g_globalUiData.smallIconSize.cy) / 2;
            ::DrawIconEx(dc->GetSafeHdc(), rect.left + margin.cx, top, icon, g_globalUiData.smallIconSize.cx,
                         g_globalUiData.smallIconSize.cy, 0, nullptr, DI_NORMAL);
        }
        rect.left += iconRoom;
    }
    ObjectSelector fontSelection(dc->GetSafeHdc(), g_globalUiData.statusFont.GetSafeHandle());
    int height = dc->DrawText(footerText, rect, DT_SINGLELINE | DT_VCENTER | (measureOnly ? DT_CALCRECT : 0));
    return CSize(rect.Width() + iconRoom, height);
}

// A colour of -1 means not set. Without a fill colour the look paints and receives both colours by
// reference; with one, the caller's text and border colours stay as they were.
void CLxToolTipCtrl::OnFillBackground(CDC* dc, CRect rect, COLORREF& textColor, COLORREF& borderColor)
{
    if (params.colorFill == (COLORREF)-1) {
        LxControlLook::FillToolTip(dc, this, rect, textColor, borderColor);
    } else if (params.colorFillGradient == (COLORREF)-1) {
        dc->FillSolidRect(rect, params.colorFill);
    } else {
        CLxDrawManager dm(*dc);
        dm.FillGradientByAngle(rect, params.colorFillGradient, params.colorFill,
                               params.gradientAngle == -1 ? 90 : params.gradientAngle);
    }
}

void CLxToolTipCtrl::OnDrawBorder(CDC* dc, CRect rect, COLORREF color)
{
    // Without a corner size, or on newer systems, the frame is a plain rectangle.
    if (g_globalUiData.isWin8OrLater || cornerSize.cx == 0 || cornerSize.cy == 0) {
        dc->Draw3dRect(rect, color, color);
        return;
    }
    int cx = cornerSize.cx / 2;
    int cy = cornerSize.cy / 2;
    // Draw3dRect excludes the right and bottom edges but Polyline draws on its points, hence the
    // step inwards. For a 100 by 40 rectangle at the origin and a corner size of 4, the top edge
    // runs from (2, 0) to (97, 0); the ninth point repeats the first to close the outline.
    rect.right--;
    rect.bottom--;
    POINT points[9] = {{rect.left + cx, rect.top},    {rect.right - cx, rect.top},   {rect.right, rect.top + cy},
                       {rect.right, rect.bottom - cy}, {rect.right - cx, rect.bottom}, {rect.left + cx, rect.bottom},
                       {rect.left, rect.bottom - cy},  {rect.left, rect.top + cy},     {rect.left + cx, rect.top}};
    ::Polyline(dc->GetSafeHdc(), points, 9);
}

// Needs iconSize and margin set beforehand. With a margin of (6, 4), a 32 by 32 icon, a 100 by 16
// label and a 200 by 32 description, the text block is 200 by 56; the icon adds 38 to the width
// and the outer margins 12 and 8, giving 250 by 64.
CSize CLxToolTipCtrl::MeasureTip(CDC* dc, const CRect& client)
{
    CSize label = OnDrawLabel(dc, client, TRUE);
    CSize size;
    if (params.drawDescription && !description.IsEmpty()) {
        CSize desc = OnDrawDescription(dc, client, TRUE);
        size.cx = std::max<int>(label.cx, desc.cx);
        size.cy = std::max<int>(desc.cy + 2 * margin.cy + label.cy, iconSize.cy);
    } else {
        size.cx = label.cx;
        size.cy = std::max<int>(iconSize.cy, label.cy);
    }
    CSize footer = OnDrawTitle(dc, client, TRUE);
    if (footer.cy > 0) {
        size.cy += footer.cy + margin.cy;
        size.cx = std::max<int>(size.cx, footer.cx);
    }
    if (iconSize.cx > 0 && params.drawIcon)
        size.cx += iconSize.cx + margin.cx;
    size.cx += 2 * margin.cx;
    size.cy += 2 * margin.cy;
    // The fixed width is a minimum and applies only when there is a description, so a short label
    // keeps a narrow tip.
    if (GetFixedWidth() > 0 && !description.IsEmpty())
        size.cx = std::max(size.cx, static_cast<LONG>(GetFixedWidth()));
    return size;
}

// Checks height first, then width, and returns whether the tip has to be moved. With the cursor at
// y 1000, a height of 60, a cursor height of 32 and the work area ending at 1040, the bottom could
// reach 1092, so the tip goes to y 939. With a bar given, it sits on the bar's top edge instead.
BOOL CLxToolTipCtrl::PlaceInWorkArea(CPoint& position, CSize size, CPoint cursor, const CRect& workArea,
                                     int cursorHeight, BOOL moved, const CRect* barWindow)
{
    int lowest = std::max<int>(position.y + 2 + size.cy, cursor.y + size.cy + cursorHeight);
    if (lowest > workArea.bottom) {
        position.y = barWindow != nullptr ? barWindow->top - size.cy : cursor.y - size.cy - 1;
        moved = TRUE;
    }
    if (position.x + 2 + size.cx > workArea.right) {
        // A tip already moved goes left of the cursor; one still at its own place is just pushed
        // in from the right edge. For a width of 200 and a right edge of 1920, the latter gives x
        // 1719.
        position.x = moved ? cursor.x - size.cx - 1 : workArea.right - size.cx - 1;
        moved = TRUE;
    }
    return moved;
}

BOOL CLxToolTipCtrl::OnShow(NMHDR*, LRESULT* pResult)
{
    *pResult = FALSE;
    if (Field(params, TakeLookParams) != 0) {
        LxControlLook::GetToolTipParams(params, GetParent());
        // Set again in case the look replaced the whole record, so that the next show asks it once
        // more.
        params.reserved[TakeLookParams] = TRUE;
    }
    // A balloon is sized, placed and painted by the system control, so the result stays FALSE.
    if (params.balloon)
        return TRUE;
    // The order matters from here on: the button is needed for the icon size, and the icon size
    // and margin for measuring.
    FindToolbarButton();
    iconSize = params.drawIcon ? GetIconSize() : CSize(0, 0);
    margin = g_globalUtils.ScaleSizeByDPI(CSize(6, 4));
    margin.cx += Field(params, ExtraMarginX);
    margin.cy += Field(params, ExtraMarginY);

    CRect client;
    GetClientRect(client);
    CSize size;
    {
        CClientDC dc(this);
        size = MeasureTip(&dc, client);
    }
    CRect window;
    GetWindowRect(window);
    CPoint position = window.TopLeft();
    BOOL moved = FALSE;
    // (-1, -1) means no place was requested. A requested one counts as moved, so SetWindowPos
    // applies it even if it already fits.
    if (location != CPoint(-1, -1)) {
        position = location;
        moved = TRUE;
    }
    CRect workArea;
    MONITORINFO info = {sizeof(info)};
    // The work area comes from the monitor nearest the tip's position, so the tip is fitted to
    // that screen; the primary work area is the fallback.
    HMONITOR monitor = ::MonitorFromPoint(position, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info))
        workArea = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // A ribbon element's tip placed under its bar goes right above the bar when there is no room below.
    CRect barWindow;
    CWnd* bar = ribbonElement != nullptr && location != CPoint(-1, -1)
                    ? LxRibbonControlServices().ElementBarWindow(ribbonElement)
                    : nullptr;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->GetWindowRect(barWindow);
    else
        bar = nullptr;
    moved = PlaceInWorkArea(position, size, cursor, workArea, ::GetSystemMetrics(SM_CYCURSOR), moved,
                            bar != nullptr ? &barWindow : nullptr);
    // The window takes a region of its new size while it is sized and framed anew.
    ::SetWindowRgn(m_hWnd, ::CreateRectRgn(0, 0, size.cx, size.cy), FALSE);
    // If nothing moved the tip, SWP_NOMOVE leaves the position chosen by the control and only the
    // size changes.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE);
    SetWindowPos(nullptr, position.x, position.y, size.cx, size.cy, flags);
    cornerSize = LxControlLook::GetToolTipMargins(this);
    // Under the active MDI frame, so that a detached frame in front keeps the tips of the windows behind it.
    CWnd* mdiFrame = LxFrameServices().ActiveMDIFrameWindow();
    SetWindowPos(mdiFrame != nullptr ? mdiFrame : &CWnd::wndTop, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
    *pResult = moved;
    // TRUE ends the handling here, so the parent does not get the notification. The value in
    // pResult tells the control whether the tip placed itself.
    return TRUE;
}

// Clears what belongs to one show, so text, element and location must be supplied again for the
// next. Settings remain. FALSE lets the parent receive the notification too.
BOOL CLxToolTipCtrl::OnPop(NMHDR*, LRESULT* pResult)
{
    // The element is told while the pointer is still held; it is cleared below.
    if (ribbonElement != nullptr)
        LxRibbonControlServices().ElementTipHidden(ribbonElement);
    footerText.Empty();
    description.Empty();
    toolbarButton = nullptr;
    buttonImages = nullptr;
    ribbonElement = nullptr;
    largeImage = FALSE;
    location = CPoint(-1, -1);
    *pResult = 0;
    return FALSE;
}

// Only the fill matters here; the two colours are placeholders that OnFillBackground requires, and
// their values are dropped.
BOOL CLxToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    COLORREF text = (COLORREF)-1;
    COLORREF border = (COLORREF)-1;
    OnFillBackground(pDC, client, text, border);
    return TRUE;
}

void CLxToolTipCtrl::OnPaint()
{
    if (params.balloon) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    CDC* paintDC = BeginPaint(&ps);
    {
        // The inner block ends memDC's life before EndPaint, while the paint DC it was built on is
        // still valid.
        CLxMemDC memDC(*paintDC, this);
        CRect client;
        GetClientRect(client);
        DrawContent(memDC.GetDC(), client);
    }
    EndPaint(&ps);
}

// Lays out the parts in the order MeasureTip added them up, using the iconSize, margin and
// cornerSize that OnShow stored. Text sits right of the icon, and the footer lies below both.
void CLxToolTipCtrl::DrawContent(CDC& dc, const CRect& client)
{
    CRect content = client;
    RECT controlMargin = {};
    SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&controlMargin));
    content.DeflateRect(&controlMargin);
    content.DeflateRect(margin.cx, margin.cy);

    COLORREF textColor = params.colorText != (COLORREF)-1 ? params.colorText : ::GetSysColor(COLOR_INFOTEXT);
    COLORREF borderColor = params.colorBorder != (COLORREF)-1 ? params.colorBorder : ::GetSysColor(COLOR_INFOTEXT);
    // Runs before the pen is made and the text colour set, because the look may replace either
    // colour.
    OnFillBackground(&dc, client, textColor, borderColor);
    CPen pen(PS_SOLID, 1, borderColor);
    ObjectSelector penSelection(dc.GetSafeHdc(), pen.GetSafeHandle());
    OnDrawBorder(&dc, client, borderColor);

    int imageBottom = content.top;
    if (iconSize.cx > 0 && iconSize.cy > 0 && params.drawIcon) {
        OnDrawIcon(&dc, CRect(content.TopLeft(), iconSize));
        imageBottom = content.top + iconSize.cy + margin.cy;
        content.left += iconSize.cx + margin.cx;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColor);
    CSize label = OnDrawLabel(&dc, content, FALSE);
    int next = content.top + label.cy;
    if (params.drawDescription && !description.IsEmpty()) {
        // With a margin of 4 and a 16-pixel label, the description starts 22 pixels below the
        // content's top and the separator lies at 20, in the gap between them.
        int top = content.top + label.cy + margin.cy * 3 / 2;
        if (params.drawSeparator)
            OnDrawSeparator(&dc, content.left, content.right, top - margin.cy / 2);
        CRect descRect(content.left, top, content.right, content.bottom);
        CSize desc = OnDrawDescription(&dc, descRect, FALSE);
        next = top + desc.cy + margin.cy;
    }
    if (!footerText.IsEmpty()) {
        // The footer starts below whichever reaches lower, text or image, so a tall icon beside a
        // short text is not crossed by the line.
        int top = std::max<int>(next, imageBottom);
        COLORREF line = params.colorBorder != (COLORREF)-1 ? borderColor : LxControlLook::GetSeparatorColor();
        {
            CPen linePen(PS_SOLID, 1, line);
            ObjectSelector separatorPen(dc.GetSafeHdc(), linePen.GetSafeHandle());
            int inset = g_globalUtils.ScaleByDPI(5);
            dc.MoveTo(client.left + inset, top);
            dc.LineTo(client.right - inset, top);
        }
        // Measured from the client rectangle, not from content, whose left edge has moved past the
        // icon; the footer so spans the whole tip.
        CRect footerRect(client.left + margin.cx, top, client.right - margin.cx, client.bottom);
        OnDrawTitle(&dc, footerRect, FALSE);
    }
}
