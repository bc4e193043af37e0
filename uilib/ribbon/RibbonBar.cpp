// CLxRibbonBar: categories, tab row and page layout, painting, the mouse, minimising, command updates and state.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonLayer.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonStatusBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

// Lays out, paints and drives the ribbon window: categories with their tabs, the page of the
// active one, and the bar's own buttons and rows. RecalcLayout assigns the rectangles that HitTest
// and PaintBar then read, so a changed category, font or text has to pass through it before the
// next click or paint counts. Mouse handlers split the work: the bar lights and presses its own
// elements, and hands the rest to activeCategory, with hotElement and pressedElement shared
// between them. minimizeState carries two bits, 1 for a minimised bar and 2 for a bar with no
// active category, and a page shows only when both are clear.
IMPLEMENT_DYNAMIC(CLxRibbonBar, CLxControlBar)

const UINT LXM_POSTRECALCLAYOUT = ::RegisterWindowMessageW(L"LXM_POSTRECALCLAYOUT");
// Windows gives the same number to every caller that registers the same string, so the string is
// the contract: a listener that spells it differently gets another message.
const UINT LXM_ON_CHANGE_RIBBON_CATEGORY = ::RegisterWindowMessageW(L"LXM_ON_CHANGE_RIBBON_CATEGORY");
const UINT LXM_ON_RIBBON_CUSTOMIZE = ::RegisterWindowMessageW(L"LXM_ON_RIBBON_CUSTOMIZE");
const UINT LXM_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU = ::RegisterWindowMessageW(L"LXM_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU");
const UINT LXM_ON_BEFORE_RIBBON_BACKSTAGE_VIEW = ::RegisterWindowMessageW(L"LXM_ON_BEFORE_RIBBON_BACKSTAGE_VIEW");
const UINT LXM_ON_BEFORE_RIBBON_MAIN_PANEL = ::RegisterWindowMessageW(L"LXM_ON_BEFORE_RIBBON_MAIN_PANEL");
// Sent to the frame after a change of the minimised state, with 1 in wParam when the bar is now
// minimised and 0 when it is open.
const UINT LXM_ON_TOGGLE_RIBBON_MINIMIZE_STATE = ::RegisterWindowMessageW(L"LXM_ON_TOGGLE_RIBBON_MINIMIZE_STATE");
const UINT LXM_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS =
    ::RegisterWindowMessageW(L"LXM_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS");
const UINT LXM_OPEN_PINNED_FILE = ::RegisterWindowMessageW(L"LXM_OPEN_PINNED_FILE");
// The registered string has no LXM_ prefix here, unlike its neighbours; a listener has to register
// exactly this string to receive the message.
const UINT LXM_WINDOW_HELP = ::RegisterWindowMessageW(L"WINDOW_HELP");

// Part of the registry path that RibbonStateKey builds. A different string would leave states
// saved earlier unread.
const LPCTSTR kLxRibbonsSection = L"DIRURibbons";

namespace {

// OnTimer compares against these two ids and passes any other id to the base class, so a new timer
// needs an id of its own.
constexpr UINT_PTR kAutoRepeatTimer = 1;
constexpr UINT_PTR kKeyTipTimer = 2;
// Added on both sides of a tab's text, so a tab's natural width is its text width plus 24.
// LayoutTabs also uses it to work out how far the tabs are squeezed.
constexpr int kTabPadding = 12;
// Applied only when tabs are squeezed, and it wins over the proportional share: a tab whose share
// comes to 10 still gets 24.
constexpr int kMinTabWidth = 24;

} // namespace

BEGIN_MESSAGE_MAP(CLxRibbonBar, CLxControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
END_MESSAGE_MAP()

CLxRibbonBar::CLxRibbonBar()
{
    LxEnsureRibbonLayer();
    // Borrowed from the library's global data, not owned: the destructor leaves it alone, and
    // ForceRecalcLayout relies on the font object staying the same while its handle is replaced.
    barFont = &g_globalUiData.regularFont;
}

// The bar owns its categories and context captions, so a caller that got a category from
// AddCategory must not delete it. The panels and the additional element are let go through their
// setters first, while the categories still exist.
CLxRibbonBar::~CLxRibbonBar()
{
    SetBackstagePanel(nullptr);
    SetStartupBackstageCategory(nullptr);
    SetAdditionalElement(nullptr);
    RemoveKeyTips();
    for (INT_PTR i = 0; i < categories.GetSize(); i++)
        delete categories[i];
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++)
        delete contextCaptions[i];
    DeleteBarButtons();
}

// Returns FALSE when the window can't be created, before anything is registered with the frame.
// Under a parent that isn't a frame the bar still works, but no frame gets a pointer to it.
BOOL CLxRibbonBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Without CS_DBLCLKS Windows would send two plain presses, and OnLButtonDblClk would not be
    // called.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    // The window starts with an empty rectangle; its height comes later from CalcStretchSize and
    // its rectangles from RecalcLayout, which OnSize calls.
    if (!CreateControlBar(cls, style | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    SetCurrentAlignment(0x2000);
    CreateBarToolTip();
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent);
    if (CLxFrameImpl* impl = frame != nullptr ? LxFrameServices().FrameImplOf(frame) : nullptr)
        impl->ribbonBar = this;
    // The look may already draw the frame's caption: the bar takes it over at once.
    OnFrameLookChanged();
    return TRUE;
}

// Undoes what Create set up while the window handle still exists, and calls the base class last
// for that reason.
void CLxRibbonBar::OnDestroy()
{
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    CLxFrameImpl* impl = frame != nullptr ? LxFrameServices().FrameImplOf(frame) : nullptr;
    // The frame's pointer is cleared only if it still names this bar, so that another bar
    // registered since then stays registered.
    if (impl != nullptr && impl->ribbonBar == this)
        impl->ribbonBar = nullptr;
    // Both timers are stopped whether or not they run; KillTimer on one that was not set does
    // nothing but return FALSE.
    KillTimer(kAutoRepeatTimer);
    KillTimer(kKeyTipTimer);
    RemoveKeyTips();
    DeleteToolTipCtrl(toolTipCtrl);
    toolTipElement = nullptr;
    CLxControlBar::OnDestroy();
}

// Falls back to the stock GUI font when the chosen font object is missing or has no handle. The
// fallback is a temporary MFC wrapper, so the result is for immediate use and must not be stored
// or deleted.
CFont* CLxRibbonBar::GetBarFont()
{
    return barFont != nullptr && barFont->GetSafeHandle() != nullptr
               ? barFont
               : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

// ---- Categories ----

CLxRibbonCategory* CLxRibbonBar::AddCategory(LPCTSTR name, UINT smallImagesId, UINT largeImagesId, CSize smallImageSize,
                                             CSize largeImageSize, int index, CRuntimeClass* runtimeClass)
{
    // A class that doesn't derive from CLxRibbonCategory, or one that yields no object, is passed
    // over, and a plain category is made instead. The caller therefore gets a category either way.
    CLxRibbonCategory* category = nullptr;
    if (runtimeClass != nullptr && runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CLxRibbonCategory)))
        category = static_cast<CLxRibbonCategory*>(runtimeClass->CreateObject());
    if (category == nullptr)
        category = new CLxRibbonCategory;
    category->CommonInit(this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize);
    // An index outside the array appends. With three categories, 0 to 3 insert at that place (3
    // being the end), while -1 or 4 add at the end.
    if (index < 0 || index > categories.GetSize())
        categories.Add(category);
    else
        categories.InsertAt(index, category);
    // Has to follow the insertion, because SetActiveCategory refuses a category that isn't in the
    // array. Categories with a context id are left out, so one of them doesn't become active
    // merely by being first.
    if (activeCategory == nullptr && category->contextId == 0)
        SetActiveCategory(category);
    layoutInvalid[0] = TRUE;
    return category;
}

CLxRibbonCategory* CLxRibbonBar::AddContextCategory(LPCTSTR name, LPCTSTR contextName, UINT contextId, int color,
                                                    UINT smallImagesId, UINT largeImagesId, CSize smallImageSize,
                                                    CSize largeImageSize)
{
    // A context category starts hidden and inactive; ShowContextCategories brings it up, and
    // ActivateContextCategory can select it only after that.
    auto* category = new CLxRibbonCategory;
    category->CommonInit(this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize);
    category->contextId = contextId;
    category->isVisible = FALSE;
    category->GetTab().tabColor = color;
    // A later call with the same context id replaces this name, whereas the caption made below
    // keeps the name and colour of the first call. Each tab has the colour of its own call.
    contextNames.SetAt(contextId, contextName != nullptr ? contextName : L"");
    // Categories that share a context id share one caption, so a second one must not add another.
    if (FindContextCaption(contextId) == nullptr)
        contextCaptions.Add(new CLxRibbonContextCaption(contextName, contextId, color));
    categories.Add(category);
    return category;
}

// Lookup leaves the string untouched when the id is unknown, so the result is then empty.
CString CLxRibbonBar::GetContextName(UINT contextId) const
{
    CString found;
    contextNames.Lookup(contextId, found);
    return found;
}

// Shows or hides all categories of one context together. Ordinary categories carry the context id
// 0, so passing 0 would apply to them.
void CLxRibbonBar::ShowContextCategories(UINT contextId, BOOL show)
{
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        CLxRibbonCategory* category = categories[i];
        if (category->contextId != contextId)
            continue;
        category->isVisible = show;
        // When a context has two categories and the first is active, hiding it may make the second
        // active for a moment, as its flag is still set; the next turn of the loop hides that one
        // too and moves on. If nothing is left to show, the bar ends with no active category.
        if (!show && category == activeCategory)
            SetActiveCategory(FirstShownCategory(), TRUE);
    }
    RecalcLayout();
}

// Selects the first visible category of the context and returns FALSE when there is none, for
// instance because the context has not been shown yet.
BOOL CLxRibbonBar::ActivateContextCategory(UINT contextId)
{
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        if (categories[i]->contextId == contextId && categories[i]->isVisible)
            return SetActiveCategory(categories[i]);
    }
    return FALSE;
}

// An index out of range gives nullptr, so LoadState and SetPrintPreviewMode can pass a stored
// index, even -1, without checking it first.
CLxRibbonCategory* CLxRibbonBar::GetCategory(int index) const
{
    return index >= 0 && index < categories.GetSize() ? categories[index] : nullptr;
}

// Compares pointers without using what they point to, and returns -1 for a null or foreign
// category. SetActiveCategory uses that as its membership test and SaveState writes the -1 as
// "none active".
int CLxRibbonBar::GetCategoryIndex(const CLxRibbonCategory* category) const
{
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        if (categories[i] == category)
            return static_cast<int>(i);
    }
    return -1;
}

// A category can be out of view for three separate reasons: its own flag, the current mode, or the
// user's customisation. Code that needs what the user sees has to ask here, since isVisible alone
// covers only the first. Entries are appended, so the caller passes an empty array.
void CLxRibbonBar::GetShownCategories(CArray<CLxRibbonCategory*, CLxRibbonCategory*>& shown)
{
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        CLxRibbonCategory* category = categories[i];
        if (category->isVisible && !category->IsHiddenByMode() && !customState.IsCategoryHidden(category))
            shown.Add(category);
    }
}

CLxRibbonCategory* CLxRibbonBar::FirstShownCategory()
{
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    return shown.GetSize() > 0 ? shown[0] : nullptr;
}

BOOL CLxRibbonBar::SetActiveCategory(CLxRibbonCategory* category, BOOL force)
{
    // Asking for the category that is already active does no work and succeeds; asking for none
    // when none is active returns FALSE. force runs the whole switch again, for callers that
    // changed visibility or cleared state around it.
    if (category == activeCategory && !force)
        return category != nullptr;
    // A category must belong to the bar and have its flag set. Callers that restore visibility,
    // such as the end of print preview, therefore do so before they activate.
    if (category != nullptr && (GetCategoryIndex(category) < 0 || !category->isVisible))
        return FALSE;
    HideToolTip();
    // The old page cancels its mouse work while it is still the active one, and is then switched
    // off before the new one takes its place.
    if (activeCategory != nullptr) {
        activeCategory->OnCancelMode();
        activeCategory->SetActive(FALSE);
    }
    activeCategory = category;
    if (category != nullptr)
        category->SetActive(TRUE);
    // The hot tab (often the one just clicked) loses its hot look; forgetting it alone would leave it lit.
    SetHot(nullptr);
    // The pressed element may belong to the page that is going away; kept, the next release or
    // repeat tick would act on it.
    pressedElement = nullptr;
    // Before the window exists only the choice is recorded. With a window, the layout comes before
    // the redraw because the new page has no rectangle until RecalcLayout gives it one.
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return TRUE;
}

// ---- Layout ----

void CLxRibbonBar::OnSize(UINT type, int cx, int cy)
{
    CLxControlBar::OnSize(type, cx, cy);
    RecalcLayout();
}

// Both arguments are ignored. Besides returning the size, it refreshes tabRowHeight and
// categoryHeight, and RecalcLayout calls it for these fields alone. Without a window the heights
// measured last are used.
CSize CLxRibbonBar::CalcStretchSize(BOOL, BOOL)
{
    if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetBarFont());
        TEXTMETRIC metrics = {};
        dc.GetTextMetrics(&metrics);
        tabRowHeight = metrics.tmHeight + g_globalUtils.ScaleByDPI(10);
        MeasureQuickAccessRows(&dc, metrics.tmHeight);
        // The round application button spans the caption row and the tab row.
        if (mainButton != nullptr && !IsTabStyleMainButton())
            tabRowHeight = std::max(tabRowHeight, MainButtonSide() + 2 - captionRowHeight);
        // The tallest category sets the height for all, hidden ones included, so the bar keeps its
        // height when the user switches tabs or a context appears.
        categoryHeight = 0;
        for (INT_PTR i = 0; i < categories.GetSize(); i++)
            categoryHeight = std::max(categoryHeight, categories[i]->GetMaxHeight(&dc));
        dc.SelectObject(old);
    }
    // The width of 32767 is the MFC way of asking for the whole width available. The page height
    // is left out when no page shows: with rows of 30, 25 and 0 and a page of 90 the height is
    // 146, or 56 without the page.
    return CSize(32767,
                 captionRowHeight + tabRowHeight + (PageShown() ? categoryHeight : 0) + quickAccessRowHeight + 1);
}

// Gives each shown tab its natural width, or a proportional share when the row is too narrow. It
// only reads tabsLeft and tabsRight, so whatever sets them must have run before.
void CLxRibbonBar::LayoutTabs(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    // Tabs of hidden categories must end up with empty rectangles, because HitTest goes through
    // all categories and skips a tab only when its rectangle is empty.
    for (INT_PTR i = 0; i < categories.GetSize(); i++)
        categories[i]->GetTab().rect.SetRectEmpty();
    CArray<int, int> widths;
    int total = 0;
    for (INT_PTR i = 0; i < shown.GetSize(); i++) {
        widths.Add(shown[i]->GetTab().GetTextWidth(pDC) + 2 * kTabPadding);
        total += widths[i];
    }
    const int available = std::max(0, tabsRight - tabsLeft);
    // Squeezed tabs lose their padding first; the separators between them grow stronger as it goes.
    const int padding = static_cast<int>(shown.GetSize()) * 2 * kTabPadding;
    // The share of the total padding that the squeeze uses up. Three tabs have 72 of padding; if
    // they need 300 and get 264, the shortage of 36 gives 50 percent. It stops at 100 when the
    // shortage exceeds the padding.
    tabSeparatorPercent = total > available && padding > 0 ? std::min(100, (total - available) * 100 / padding) : 0;
    int x = tabsLeft;
    for (INT_PTR i = 0; i < shown.GetSize(); i++) {
        CLxRibbonTab& tab = shown[i]->GetTab();
        int width = widths[i];
        // With 300 needed and 264 available, a tab of 100 becomes 88. The product is taken in 64
        // bits so that wide tabs can't overflow it.
        if (total > available && total > 0)
            width = std::max(kMinTabWidth, static_cast<int>(static_cast<LONGLONG>(width) * available / total));
        tab.rect = CRect(x, client.top + captionRowHeight, x + width, client.top + captionRowHeight + tabRowHeight);
        // A tab narrower than it wanted may cut its text, so it is marked to show its name in a
        // tooltip.
        tab.showsNameTip = width < widths[i];
        x += width;
    }
}

// Recomputes all rectangles of the bar, from the row heights to the active page. It does nothing
// without a window, so callers may use it at any stage of the bar's life.
void CLxRibbonBar::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Comes first because bit 2 of minimizeState decides below whether a page has a rectangle at
    // all.
    UpdateNoCategoryState();
    // Called for the heights it stores; the size it returns is not needed here.
    CalcStretchSize(TRUE, TRUE);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetBarFont());
    LayoutBarButtons(&dc);
    LayoutTabRowElements(&dc);
    LayoutTabs(&dc);
    CRect client;
    GetClientRect(client);
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        CLxRibbonCategory* category = categories[i];
        // Only the active category can have a page, and only while neither bit of minimizeState is
        // set; the others get an empty rectangle, which the mouse code takes as "no page".
        const BOOL shown = category == activeCategory && (minimizeState & 3) == 0;
        const int top = captionRowHeight + tabRowHeight;
        const CRect page = shown ? CRect(client.left, top, client.right, top + categoryHeight) : CRect();
        if (!shown && !category->rect.IsRectEmpty()) {
            // A page that goes out of view takes its panels with it and chooses their sizes afresh next time.
            for (int k = 0; k < category->GetPanelCount(); k++) {
                category->GetPanel(k)->RecalcLayout(&dc, CRect());
                category->GetPanel(k)->ShowElements(FALSE);
            }
            category->lastLayoutWidth = -1;
        }
        // The shown page is laid out each time, since its contents may have changed within the
        // same rectangle. A hidden page whose rectangle is empty already is skipped.
        if (page != category->rect || shown) {
            // Panel sizes depend on the width, so a new width drops the remembered one and makes
            // the category choose again; a page that only moved keeps its choice.
            if (page.Width() != category->rect.Width())
                category->lastLayoutWidth = -1;
            category->rect = page;
            category->RecalcLayout(&dc);
        }
    }
    LayoutFrameCaptionButtons(&dc);
    UpdateCaptionRect();
    LayoutQuickAccessAndCaptions(&dc);
    dc.SelectObject(old);
    layoutInvalid[0] = FALSE;
}

// Keeps bit 2 in step with activeCategory without touching bit 1, so a minimised bar that loses
// its active category goes from 1 to 3 and returns to 1 afterwards. A bar without categories
// doesn't get the bit.
void CLxRibbonBar::UpdateNoCategoryState()
{
    // A bar with categories but none active shows no category at all; activating one ends the state (its
    // SetActive shows the panels).
    if (activeCategory == nullptr && categories.GetSize() > 0)
        minimizeState |= 2;
    else
        minimizeState &= ~2;
}

// The full relayout after a change of fonts or customisation. Remembered panel layouts go first
// and the fonts are renewed next, so that the final layout measures everything with the new fonts.
void CLxRibbonBar::ForceRecalcLayout()
{
    layoutInvalid[0] = FALSE;
    layoutInvalid[1] = layoutInvalid[2] = TRUE;
    for (INT_PTR i = 0; i < categories.GetSize(); i++)
        categories[i]->ResetPanelsLayout();
    if (mainCategory != nullptr)
        mainCategory->ResetPanelsLayout();
    if (backstageCategory != nullptr)
        backstageCategory->ResetPanelsLayout();
    // The library's fonts are made anew; the bar's font, one of those objects, goes on with its new handle.
    g_globalUiData.UpdateFonts();
    fontsChanged = TRUE;
    // The user's customisation may have hidden the active category. It is switched off here by
    // hand, then the first category still shown takes over, or none if all are hidden.
    if (activeCategory != nullptr && customState.IsCategoryHidden(activeCategory)) {
        activeCategory->SetActive(FALSE);
        activeCategory = nullptr;
        SetActiveCategory(FirstShownCategory(), TRUE);
    }
    RelayoutWithFrame();
}

// The bar is laid out before the frame, then the frame arranges its windows around the bar and
// repaints along with its border and children. Without a window nothing happens.
void CLxRibbonBar::RelayoutWithFrame()
{
    RecalcLayout();
    CFrameWnd* frame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (frame != nullptr) {
        frame->RecalcLayout(TRUE);
        frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

// The order settles overlaps: bar buttons come first, then the tab row's elements, the tabs, the
// quick access toolbar and captions, and the page last. A null result means bare background, which
// OnLButtonDown offers to the caption.
CLxBaseRibbonElement* CLxRibbonBar::HitTest(CPoint point)
{
    if (CLxBaseRibbonElement* button = HitTestBarButtons(point))
        return button;
    if (CLxBaseRibbonElement* element = HitTestTabRowElements(point))
        return element;
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        CLxRibbonTab& tab = categories[i]->GetTab();
        if (!tab.rect.IsRectEmpty() && tab.rect.PtInRect(point))
            return &tab;
    }
    if (CLxBaseRibbonElement* element = HitTestQuickAccessAndCaptions(point))
        return element;
    return activeCategory != nullptr ? activeCategory->HitTest(point) : nullptr;
}

// ---- Painting ----

void CLxRibbonBar::PaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CFont* old = pDC->SelectObject(GetBarFont());
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF text = look->FillRibbonBackground(pDC, client);
    DrawCaption(pDC);
    // Set after the caption is drawn, so that the page and the tabs start from the colour the look
    // returned for the background, whatever colour the caption left behind.
    pDC->SetTextColor(text);
    if (activeCategory != nullptr)
        activeCategory->Draw(pDC);
    for (INT_PTR i = 0; i < categories.GetSize(); i++)
        categories[i]->GetTab().Draw(pDC);
    DrawQuickAccessAndCaptions(pDC);
    if (!tabRowElements.rect.IsRectEmpty())
        tabRowElements.Draw(pDC);
    DrawBarButtons(pDC);
    // The earlier font goes back before the device context is released; a font must not stay
    // selected in a context it may outlive or be deleted under.
    pDC->SelectObject(old);
}

// The state is kept even before the window exists. The redraw includes the window's border and is
// carried out before the call returns.
void CLxRibbonBar::SetActiveFrameState(BOOL active)
{
    frameActive = active;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Elements that aren't buttons are accepted; among buttons only a panel's default button is turned
// away.
BOOL CLxRibbonBar::AcceptsSearchResult(CLxBaseRibbonElement* element)
{
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    return button == nullptr || !button->IsDefaultPanelButton();
}

// An open backstage view decides first, then an explicit setting, and only when neither applies is
// the current look asked.
BOOL CLxRibbonBar::IsTabStyleMainButton()
{
    if (backstageShown)
        return TRUE;
    if (tabStyleMainButtonSet)
        return tabStyleMainButton;
    return CLxVisualManager::GetInstance()->IsRibbonMainButtonTabStyle();
}

BOOL CLxRibbonBar::IsStatusBarLike()
{
    return isStatusBarLike || IsKindOf(RUNTIME_CLASS(CLxRibbonStatusBar));
}

// Setting the mode already in force returns early and saves a layout and a repaint.
void CLxRibbonBar::SetInputMode(int mode)
{
    if (mode == inputMode)
        return;
    inputMode = mode;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// ---- Finding elements ----

CLxBaseRibbonElement* CLxRibbonBar::FindByID(UINT id, BOOL visibleOnly, BOOL skipTabRow, BOOL skipHiddenElements)
{
    // The first match wins, in a fixed order. The quick access toolbar comes last, so a command
    // that sits both there and on a page is found on the page.
    if (!skipTabRow) {
        if (CLxBaseRibbonElement* found = tabRowElements.FindByID(id))
            return found;
    }
    if (mainCategory != nullptr) {
        if (CLxBaseRibbonElement* found = mainCategory->FindByID(id, TRUE, visibleOnly))
            return found;
    }
    if (backstageCategory != nullptr) {
        if (CLxBaseRibbonElement* found = backstageCategory->FindByID(id, TRUE, visibleOnly))
            return found;
    }
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        CLxRibbonContextCaption* caption = contextCaptions[i];
        // A caption with an empty rectangle is not on the screen, which is how a hidden context is
        // recognised here.
        if (visibleOnly && caption->rect.IsRectEmpty())
            continue;
        if (CLxBaseRibbonElement* found = caption->FindByID(id))
            return found;
    }
    for (INT_PTR i = 0; i < categories.GetSize(); i++) {
        CLxRibbonCategory* category = categories[i];
        // The same three reasons for being out of view as in GetShownCategories; a new one has to
        // be added in both places.
        if (visibleOnly &&
            (!category->isVisible || category->IsHiddenByMode() || customState.IsCategoryHidden(category)))
            continue;
        if (CLxBaseRibbonElement* found = category->FindByID(id, skipHiddenElements, visibleOnly))
            return found;
    }
    if (additionalElement != nullptr) {
        if (CLxBaseRibbonElement* found = additionalElement->FindByID(id))
            return found;
    }
    return quickAccessToolbar.FindByID(id);
}

// Gathers every match where FindByID stops at the first, and includes hidden categories, so that a
// command's state can reach all its elements. The array is emptied first; earlier contents are
// lost.
void CLxRibbonBar::GetElementsByID(UINT id, CLxRibbonElementArray& found, BOOL includeMiniToolbar)
{
    found.RemoveAll();
    if (mainCategory != nullptr)
        mainCategory->GetElementsByID(id, found);
    if (backstageCategory != nullptr)
        backstageCategory->GetElementsByID(id, found);
    for (INT_PTR i = 0; i < categories.GetSize(); i++)
        categories[i]->GetElementsByID(id, found);
    tabRowElements.GetElementsByID(id, found);
    quickAccessToolbar.GetElementsByID(id, found);
    if (additionalElement != nullptr)
        additionalElement->GetElementsByID(id, found);
    if (includeMiniToolbar)
        CLxRibbonFloaty::AddElementsByID(id, found);
}

// Finds the bar an element belongs to, even for a copy shown in a popup. The owner window is tried
// first, then the chain of originals is followed until one lies in a category that knows its bar.
CLxRibbonBar* CLxRibbonBar::FromElement(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return nullptr;
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, element->GetOwnerBarWnd()))
        return bar;
    for (CLxBaseRibbonElement* e = element; e != nullptr; e = e->GetOriginal()) {
        CLxRibbonCategory* category = e->GetParentCategory();
        if (category != nullptr && category->GetRibbonBar() != nullptr)
            return category->GetRibbonBar();
        // An element that is its own original would keep the loop going for ever.
        if (e->GetOriginal() == e)
            break;
    }
    return nullptr;
}

// The array comes back empty when the element is null or no bar can be found for it, so the caller
// need not test for either.
void CLxRibbonBar::GetSameCommandElements(CLxBaseRibbonElement* element, CLxRibbonElementArray& found)
{
    found.RemoveAll();
    if (element == nullptr)
        return;
    if (CLxRibbonBar* bar = FromElement(element))
        bar->GetElementsByID(element->id, found);
}

void CLxRibbonBar::GetElementsByText(LPCTSTR text, CLxRibbonElementArray& found, BOOL)
{
    found.RemoveAll();
    // The main and backstage categories may be absent, so the null test sits in the helper, and
    // one call serves all kinds of category.
    auto search = [&](CLxRibbonCategory* category) {
        if (category != nullptr)
            category->GetElementsByText(text, found);
    };
    search(mainCategory);
    search(backstageCategory);
    for (INT_PTR i = 0; i < categories.GetSize(); i++)
        search(categories[i]);
    quickAccessToolbar.GetElementsByText(text, found);
}

namespace {

// The clipboard command that a placeholder id of an edit's context menu stands for; other ids unchanged.
UINT MenuImageCommand(UINT id)
{
    // The cast lets the negative labels match an unsigned id: -10002 is held in a UINT as
    // 4294957294.
    switch (static_cast<int>(id)) {
    case -10002: return 0xE123;
    case -10003: return 0xE122;
    case -10004: return 0xE125;
    case -10005: return 0xE12A;
    default: return id;
    }
}

} // namespace

// Draws the ribbon's image for a menu command, and returns FALSE when there is no matching element
// or the image doesn't fit, in which case nothing has been drawn.
BOOL CLxRibbonBar::DrawMenuImage(CDC* pDC, CLxToolbarMenuButton* button, const CRect& rect)
{
    if (pDC == nullptr || button == nullptr || button->m_nID == 0 || button->m_nID == 0xFFFFFFFF)
        return FALSE;
    auto* element = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, button->m_imageElement);
    // Hidden categories are searched too, as a menu may offer a command whose page is out of view;
    // the tab row and hidden elements are skipped.
    if (element == nullptr)
        element = FindByID(MenuImageCommand(button->m_nID), FALSE, TRUE, TRUE);
    if (element == nullptr)
        return FALSE;
    // The menu shows the image at its own size, whatever the DPI scaling of the ribbon.
    const BOOL scaling = g_globalUiData.dpiScalingEnabled;
    // The flag is shared by the whole library, so it is off only for this one measurement and put
    // back before any return.
    g_globalUiData.dpiScalingEnabled = FALSE;
    const CSize size = element->GetImageSize(FALSE);
    g_globalUiData.dpiScalingEnabled = scaling;
    // An image larger than the space is refused, not cut. A smaller one is centred: 16 wide in a
    // space of 24 leaves 4 on the left.
    if (size.cx <= 0 || size.cy <= 0 || rect.Width() < size.cx || rect.Height() < size.cy)
        return FALSE;
    const CRect imageRect(CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2),
                          size);
    // The element still lives in the ribbon. It borrows the menu button's disabled and checked
    // state for one drawing, and the fields are written directly so that no change handler or
    // redraw runs. All three must be restored on every way out.
    const BOOL savedDisabled = element->disabled;
    const int savedChecked = element->checked;
    const BOOL savedLook = element->menuImageLook;
    element->disabled = (button->m_nStyle & kButtonDisabled) != 0;
    element->checked = (button->m_nStyle & kButtonChecked) != 0 ? 1 : 0;
    element->menuImageLook = TRUE;
    const BOOL drawn = element->DrawMenuImage(pDC, imageRect);
    element->disabled = savedDisabled;
    element->checked = savedChecked;
    element->menuImageLook = savedLook;
    return drawn;
}

// ---- Mouse ----

BOOL CLxRibbonBar::IsBarElement(CLxBaseRibbonElement* element) const
{
    // Accepts null and answers FALSE for it, which OnLButtonUp relies on. Context captions are not
    // included, so OnLButtonDown tests for them separately.
    return element != nullptr &&
           (element->IsKindOf(RUNTIME_CLASS(CLxRibbonTab)) || element->GetParentGroup() == &quickAccessToolbar ||
            element->GetParentGroup() == &tabRowElements);
}

// Moves the hot look from one of the bar's own elements to another, or removes it for null. Page
// elements are left alone here, because the active category lights those itself.
void CLxRibbonBar::SetHot(CLxBaseRibbonElement* element)
{
    if (element == hotElement)
        return;
    if (hotElement != nullptr && (IsBarElement(hotElement) || IsBarButton(hotElement))) {
        hotElement->highlighted = FALSE;
        hotElement->OnHighlight(FALSE);
        hotElement->Redraw();
    }
    hotElement = element;
    if (element != nullptr && (IsBarElement(element) || IsBarButton(element))) {
        element->highlighted = TRUE;
        element->OnHighlight(TRUE);
        element->Redraw();
    }
}

void CLxRibbonBar::OnMouseMove(UINT flags, CPoint point)
{
    // The bar never floats (it has no float ability), so the control bar's drag handling of the mouse has nothing to do
    // here and is not called, in this handler nor in the press, release and cancel handlers.
    const BOOL leftDown = (flags & MK_LBUTTON) != 0;
    if (!trackingMouse) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        // Windows sends one leave message per request, so the request is repeated on the first
        // move after OnMouseLeave has cleared the flag. If it fails, the flag stays clear and the
        // next move tries again.
        trackingMouse = ::TrackMouseEvent(&track);
        // The pointer came back with the button already up, so the release happened elsewhere; the
        // element must not go on looking pressed.
        if (pressedElement != nullptr && pressedElement->pressed && !leftDown) {
            pressedElement->pressed = FALSE;
            pressedElement->Redraw();
        }
    }
    CLxBaseRibbonElement* element = HitTest(point);
    TrackToolTipElement(element);
    // The elements of the page are tracked by the active category, the bar's own here.
    CLxBaseRibbonElement* hit = IsBarElement(element) || IsBarButton(element) ? element : nullptr;
    // SetHot isn't used here because a held button adds a condition: dragging from one button over
    // another must not light the second.
    if (hit != hotElement) {
        if (hotElement != nullptr) {
            hotElement->highlighted = FALSE;
            hotElement->OnHighlight(FALSE);
            hotElement->Redraw();
        }
        hotElement = nullptr;
        // While the left button is held only the pressed element lights again.
        if (hit != nullptr && (!leftDown || hit->pressed)) {
            hotElement = hit;
            hit->OnHighlight(TRUE);
            hit->highlighted = TRUE;
            hit->Redraw();
            hit->OnMouseMove(point);
        }
        UpdateWindow();
    } else if (hit != nullptr) {
        // The element is still hot but lost its light in the meantime, so it is lit again without
        // a second OnHighlight.
        if (!hit->highlighted) {
            hit->highlighted = TRUE;
            hit->Redraw();
            UpdateWindow();
        }
        hit->OnMouseMove(point);
    }
    // The page hears of moves outside it too, so that it can drop its own hot element when the
    // pointer goes up to the tabs.
    if (activeCategory != nullptr && !activeCategory->rect.IsRectEmpty())
        activeCategory->OnMouseMove(point);
}

void CLxRibbonBar::OnMouseLeave()
{
    trackingMouse = FALSE;
    TrackToolTipElement(nullptr);
    SetHot(nullptr);
    // A point outside the page makes the category drop its hot element. While something is pressed
    // this is left out, since the press is still going on.
    if (activeCategory != nullptr && pressedElement == nullptr)
        activeCategory->OnMouseMove(CPoint(-1, -1));
}

void CLxRibbonBar::OnLButtonDown(UINT, CPoint point)
{
    DeactivateKeyboardMode(TRUE);
    // An open popup is closed before the hit test, so the press acts on the bar as it stands
    // without it.
    if (CLxBaseRibbonElement* dropped = GetDroppedDown())
        dropped->ClosePopupMenu();
    if (SysIconClickAllowed()) {
        const CRect square = GetSysIconRect();
        if (!square.IsRectEmpty() && square.PtInRect(point)) {
            CPoint corner(square.left, square.bottom);
            ClientToScreen(&corner);
            ShowSysMenu(corner);
            return;
        }
    }
    // The bar's own elements were lit by the moves that brought the pointer here; only the page is moved over before
    // its press. A tab is not marked pressed: nothing draws a pressed tab.
    CLxBaseRibbonElement* element = HitTest(point);
    // A tab acts on the press itself. The window is checked afterwards because changing the
    // category can run code that closes the bar.
    if (auto* tab = DYNAMIC_DOWNCAST(CLxRibbonTab, element)) {
        tab->OnLButtonDown(point);
        // A minimised bar shows the clicked category's page in a popup under the tabs.
        if (GetSafeHwnd() != nullptr && (minimizeState & 1) != 0 && !IsStatusBarLike())
            ShowCategoryPopup(tab->GetParentCategory());
        return;
    }
    if (element != nullptr && IsBarButton(element)) {
        PressBarButton(element, point);
        return;
    }
    if (element != nullptr && (IsBarElement(element) || element->IsKindOf(RUNTIME_CLASS(CLxRibbonContextCaption)))) {
        PressBarElement(element, point);
        return;
    }
    if (element == nullptr && OnCaptionClick(point))
        return;
    if (activeCategory == nullptr || activeCategory->rect.IsRectEmpty())
        return;
    // Gives the page its hot element for this very point before the press arrives, as the press
    // may come without a move before it.
    activeCategory->OnMouseMove(point);
    pressedElement = activeCategory->OnLButtonDown(point);
    if (GetSafeHwnd() == nullptr)
        return;
    if (pressedElement != nullptr && pressedElement->IsDroppedDown()) {
        // The element opened a popup, which takes the mouse from here.
        pressedElement = nullptr;
        return;
    }
    if (pressedElement != nullptr) {
        // With the capture held, the release reaches OnLButtonUp even when the pointer has left
        // the bar; EndPress gives the capture back.
        SetCapture();
        StartAutoRepeat();
    }
}

// Only an element that repeats while held starts the timer. The timer then ticks at the same
// interval until the release, a cancel, or a tick that OnAutoRepeat declines.
void CLxRibbonBar::StartAutoRepeat()
{
    if (GetSafeHwnd() != nullptr && pressedElement != nullptr && pressedElement->IsAutoRepeat()) {
        SetTimer(kAutoRepeatTimer, static_cast<UINT>(autoRepeatDelay), nullptr);
        autoRepeatTimerOn = TRUE;
    }
}

CLxBaseRibbonElement* CLxRibbonBar::EndPress()
{
    if (autoRepeatTimerOn) {
        KillTimer(kAutoRepeatTimer);
        autoRepeatTimerOn = FALSE;
    }
    // The field is cleared before the capture is released and before the caller lets the element
    // act, so code run by either finds no press under way.
    CLxBaseRibbonElement* pressed = pressedElement;
    pressedElement = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return pressed;
}

void CLxRibbonBar::OnLButtonUp(UINT, CPoint point)
{
    // The release goes to the pressed element (and, when it is under the point, acts), never to another element
    // under the point nor, after a press on the bar's own elements, to the page: an element that was not pressed would
    // act on the release alone (a slider there moves its thumb to the point).
    const HWND self = m_hWnd;
    // The action may destroy the window, which is why its handle was saved beforehand and is
    // tested before any further member is used.
    CLxBaseRibbonElement* pressed = EndPress();
    if (pressed != nullptr && IsBarButton(pressed)) {
        ReleaseBarButton(pressed, point);
    } else if (IsBarElement(pressed)) {
        ReleaseBarElement(pressed, point);
    } else if (activeCategory != nullptr && !activeCategory->rect.IsRectEmpty()) {
        // The page gets the release even if nothing is recorded as pressed. An element still
        // marked afterwards is cleared below, so it can't stay drawn as pressed.
        activeCategory->OnLButtonUp(point);
        if (pressed != nullptr && pressed->pressed && GetSafeHwnd() != nullptr) {
            pressed->pressed = FALSE;
            pressed->Redraw();
        }
    }
    // The element under the pointer now becomes hot: while the button was held the press kept the hot one.
    if (pressed != nullptr && ::IsWindow(self) && m_hWnd == self) {
        // The position is read again because the action may have run a menu or dialog meanwhile,
        // leaving the message's point out of date.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        OnMouseMove(0, cursor);
    }
}

void CLxRibbonBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Windows sends this in place of the second press, so elements that should react to each quick
    // click have to be handed a press from here.
    CLxBaseRibbonElement* element = HitTest(point);
    // The second press of a quick double click on a page's scroll button scrolls once more.
    if (element != nullptr && element->IsKindOf(RUNTIME_CLASS(CLxRibbonCategoryScroll))) {
        OnLButtonDown(flags, point);
        return;
    }
    if (auto* tab = DYNAMIC_DOWNCAST(CLxRibbonTab, element)) {
        tab->OnLButtonDblClk(point);
        return;
    }
    // The second press of a quick double click on a caption button is a press of its own.
    if (element != nullptr && element->IsCaptionButton()) {
        PressBarButton(element, point);
        return;
    }
    if (element != nullptr)
        element->OnLButtonDblClk(point);
    else
        OnCaptionDoubleClick(point);
}

// Drops everything in progress: keyboard mode, repeat timer, press, hot look, capture and waiting
// key tips. The pressed field is cleared before its element is told, so that a handler doesn't
// find it again.
void CLxRibbonBar::OnCancelMode()
{
    DeactivateKeyboardMode(FALSE);
    if (autoRepeatTimerOn) {
        KillTimer(kAutoRepeatTimer);
        autoRepeatTimerOn = FALSE;
    }
    trackingMouse = FALSE;
    HideToolTip();
    // The pressed and the hot element are drawn released.
    if (CLxBaseRibbonElement* pressed = pressedElement) {
        pressedElement = nullptr;
        pressed->pressed = FALSE;
        pressed->highlighted = FALSE;
        pressed->OnHighlight(FALSE);
        pressed->Redraw();
    }
    if (hotElement != nullptr)
        hotElement->pressed = FALSE;
    SetHot(nullptr);
    if (activeCategory != nullptr)
        activeCategory->OnCancelMode();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Key tips that Alt was about to show do not come after a cancel.
    keyTipsShown = FALSE;
    if (keyTipTimerOn && GetSafeHwnd() != nullptr)
        KillTimer(kKeyTipTimer);
    keyTipTimerOn = FALSE;
}

// Goes to the neighbouring shown tab and doesn't wrap around: with three tabs, a step forward from
// index 2 gives 3 and returns FALSE. It also fails when the active category is not among the shown
// ones.
BOOL CLxRibbonBar::StepActiveCategory(BOOL forward)
{
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    GetShownCategories(shown);
    int index = -1;
    for (INT_PTR i = 0; i < shown.GetSize(); i++) {
        if (shown[i] == activeCategory)
            index = static_cast<int>(i);
    }
    const int next = index + (forward ? 1 : -1);
    if (index < 0 || next < 0 || next >= shown.GetSize())
        return FALSE;
    return SetActiveCategory(shown[next]);
}

BOOL CLxRibbonBar::OnMouseWheel(UINT, short delta, CPoint point)
{
    // Only the wheel over the tab row switches categories; the frame hands every wheel message here first.
    ScreenToClient(&point);
    CRect client;
    GetClientRect(client);
    const CRect row(client.left, client.top, client.right, client.top + tabRowHeight);
    if (!row.PtInRect(point) || delta == 0 || !IsWindowVisible())
        return FALSE;
    // A negative delta, the wheel turned towards the user, goes to the next tab. TRUE is returned
    // even at the last tab, so the wheel message isn't passed on to something else.
    StepActiveCategory(delta < 0);
    return TRUE;
}

void CLxRibbonBar::OnTimer(UINT_PTR id)
{
    if (id == kAutoRepeatTimer) {
        // The repeat ends by itself when the press is gone or the element has nothing more to
        // repeat, for instance at the end of its range.
        if (pressedElement == nullptr || !pressedElement->IsAutoRepeat() || !pressedElement->OnAutoRepeat()) {
            KillTimer(kAutoRepeatTimer);
            autoRepeatTimerOn = FALSE;
        }
        return;
    }
    if (id == kKeyTipTimer) {
        // A Windows timer goes on ticking, so it is stopped at its first tick to make it a single
        // delay.
        KillTimer(kKeyTipTimer);
        keyTipTimerOn = FALSE;
        // Alt is still held: the tips show over the frame's focus; its release moves the focus to the bar.
        ShowKeyTips(nullptr, FALSE);
        return;
    }
    CLxControlBar::OnTimer(id);
}

// ---- Minimising ----

void CLxRibbonBar::ToggleMinimizeState()
{
    // Without an active category there is no page to fold away, so bit 2 blocks the switch, as do
    // a hidden or locked bar.
    if (GetSafeHwnd() == nullptr || !IsWindowVisible() || (minimizeState & 2) != 0 || isLocked)
        return;
    // Bit 2 is known to be clear here, so minimizeState equals 1 exactly when the bar is
    // minimised, and the argument then asks for the panels to be shown.
    if (activeCategory != nullptr)
        activeCategory->ShowPanels(minimizeState == 1);
    else
        minimizeState = minimizeState == 1 ? 0 : 1;
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CWnd* frame = GetParent();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SendMessage(LXM_ON_TOGGLE_RIBBON_MINIMIZE_STATE, static_cast<WPARAM>(minimizeState & 1), 0);
}

void CLxRibbonBar::ShowCategoryPopup(CLxRibbonCategory* category)
{
    if (category == nullptr || GetSafeHwnd() == nullptr)
        return;
    CLxRibbonTab& tab = category->GetTab();
    // If the tab's page is already open, the call closes it and opens nothing, so the same tab
    // works as a switch.
    if (tab.IsDroppedDown()) {
        tab.ClosePopupMenu();
        return;
    }
    // The page opens under the tab row, which stays in view with the row above it.
    const CRect row = GetTabRowRect();
    CPoint corner(row.left, row.bottom);
    ClientToScreen(&corner);
    auto* menu = new CLxRibbonPanelMenu(category, row.Width(), &tab);
    if (!menu->ShowPanelPopup(this, corner))
        return;
    // Recorded only once the popup is really open, since IsDroppedDown decides at the next call
    // whether to close it.
    tab.SetDroppedDown(menu);
    // The page is a copy made while the bar's own page was out of view: it takes each command's state now.
    CFrameWnd* frame = GetTopLevelFrame();
    if (frame != nullptr && ::IsWindow(menu->GetPanelMenuBar().GetSafeHwnd()))
        menu->GetPanelMenuBar().UpdateCommandUI(frame, frame->m_bAutoMenuEnable);
}

void CLxRibbonBar::OnMinimizeStateChanged()
{
    CFrameWnd* frame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (frame == nullptr)
        return;
    // The bar's height has changed, so the frame makes room first; the bar then lays itself out
    // within its new size before the frame is told.
    frame->RecalcLayout(TRUE);
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    frame->SendMessage(LXM_ON_TOGGLE_RIBBON_MINIMIZE_STATE, (minimizeState & 1) != 0 ? 1 : 0, 0);
}

// ---- Print preview ----

void CLxRibbonBar::SetPrintPreviewMode(BOOL on)
{
    // Switches the bar between its normal tabs and the single preview category. The two halves
    // mirror each other: what the first hides and remembers, the second brings back.
    if (!printPreviewEnabled)
        return;
    printPreviewMode = on;
    if (on && printPreviewCategory == nullptr)
        AddPrintPreviewCategory();
    if (on) {
        if (CLxRibbonCategory* category = printPreviewCategory) {
            // A preview category with fewer than three panels yields nullptr for the missing ones
            // instead of reading past the end.
            const auto panel = [category](int index) {
                return index < category->GetPanelCount() ? category->GetPanel(index) : nullptr;
            };
            SetUpPrintPreviewPanels(panel(0), panel(1), panel(2));
        }
        hiddenForPreview.RemoveAll();
        // The preview category is left out: hidden and remembered, it would be shown again here and hidden again
        // when the preview ends, as it is anyway.
        for (INT_PTR i = 0; i < categories.GetSize(); i++) {
            CLxRibbonCategory* category = categories[i];
            // Only categories in view now are remembered, so those hidden for other reasons stay
            // hidden afterwards. With categories 0, 1 and 2 and 1 hidden, the list holds 0 and 2.
            // These are positions, so the order of categories must not change until the preview
            // ends.
            if (category->isVisible && !category->IsHiddenByMode() && !customState.IsCategoryHidden(category) &&
                category != printPreviewCategory) {
                category->isVisible = FALSE;
                hiddenForPreview.Add(static_cast<int>(i));
            }
        }
        // The bar and the frame are laid out and drawn again; the fonts and the panels' layouts stay.
        if (previewRelayoutPending) {
            previewRelayoutPending = FALSE;
            RelayoutWithFrame();
        }
        // Has to be taken before the preview category becomes active, or the way back would be
        // lost.
        categoryBeforePreview = activeCategory;
        if (printPreviewCategory != nullptr) {
            printPreviewCategory->isVisible = TRUE;
            SetActiveCategory(printPreviewCategory, TRUE);
        }
    } else {
        if (activeCategory != nullptr) {
            // Switched off by hand, with its tab's rectangle emptied, so that it can't be hit
            // before the next layout.
            activeCategory->SetActive(FALSE);
            activeCategory->GetTab().rect.SetRectEmpty();
            activeCategory = nullptr;
        }
        // Visibility returns before the old category is activated, because SetActiveCategory would
        // refuse it while its flag is clear.
        for (INT_PTR i = 0; i < hiddenForPreview.GetSize(); i++) {
            if (CLxRibbonCategory* category = GetCategory(hiddenForPreview[i]))
                category->isVisible = TRUE;
        }
        if (printPreviewCategory != nullptr)
            printPreviewCategory->isVisible = FALSE;
        // With no category to return to, nothing here redoes the frame's layout; the pending flag
        // makes the next preview do it.
        if (categoryBeforePreview != nullptr)
            SetActiveCategory(categoryBeforePreview, TRUE);
        else
            previewRelayoutPending = TRUE;
        categoryBeforePreview = nullptr;
    }
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Command updates ----

void CLxRibbonBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // Refreshes the state of the commands in view: the tab row's elements in any case, the active
    // page only while it shows. The popup of a minimised bar is a copy and is updated by
    // ShowCategoryPopup.
    CLxControlBar::UpdateCommandUI(target, disableIfNoHandler);
    if (target == nullptr)
        return;
    CLxRibbonCmdUI cmdUI;
    // The command object redraws through this window, so it must be set before the first update.
    cmdUI.m_pOther = this;
    // The tab row's elements stay in view while the bar is minimised.
    for (int i = 0; i < tabRowElements.GetCount(); i++) {
        CLxBaseRibbonElement* element = tabRowElements.GetElement(i);
        if (!LxIsRibbonCommand(element->GetID()))
            continue;
        cmdUI.element = element;
        cmdUI.m_nID = element->GetID();
        cmdUI.DoUpdate(target, disableIfNoHandler);
    }
    cmdUI.element = nullptr;
    if (activeCategory == nullptr || (minimizeState & 3) != 0)
        return;
    activeCategory->OnUpdateCmdUI(&cmdUI, target, disableIfNoHandler);
}

// Repaints just the element with a margin of 2, so one at 10 to 30 repaints 8 to 32. An empty
// rectangle means that it isn't in view. Callers have checked that element is set.
void CLxRibbonCmdUI::RedrawElement()
{
    if (m_pOther == nullptr || m_pOther->GetSafeHwnd() == nullptr || element->rect.IsRectEmpty())
        return;
    CRect area = element->rect;
    area.InflateRect(2, 2);
    m_pOther->RedrawWindow(area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxRibbonCmdUI::Enable(BOOL on)
{
    // Set even when the state stays the same: MFC's DoUpdate reads the flag to learn that a
    // handler has decided, and otherwise enables or disables the command by whether it has a
    // handler.
    m_bEnableChanged = TRUE;
    if (element == nullptr || element->IsDisabled() == !on)
        return;
    element->disabled = !on;
    element->OnEnable(on);
    RedrawElement();
}

void CLxRibbonCmdUI::SetCheck(int state)
{
    // Updates come again and again while the program is idle, so an unchanged state returns before
    // any callback or repaint.
    if (element == nullptr || element->IsChecked() == state)
        return;
    element->checked = state;
    element->OnCheckChanged(state);
    RedrawElement();
}

// Marks the element as a radio choice and leaves the rest, including the test for a missing
// element, to SetCheck.
void CLxRibbonCmdUI::SetRadio(BOOL on)
{
    if (element != nullptr)
        element->radio = on;
    SetCheck(on ? 1 : 0);
}

void CLxRibbonCmdUI::SetText(LPCTSTR text)
{
    if (element == nullptr || element->GetText() == (text != nullptr ? text : L""))
        return;
    element->SetText(text);
    // The new text is measured before the repaint, which would otherwise use the line break and
    // sizes of the old one.
    MeasureNewText();
    RedrawElement();
}

// For an element on one of this bar's own pages the whole bar is laid out again, as a longer text
// can change its panel's width. For any other element only its text is measured again and its
// rectangle stays.
void CLxRibbonCmdUI::MeasureNewText()
{
    if (m_pOther == nullptr || m_pOther->GetSafeHwnd() == nullptr || element->rect.IsRectEmpty())
        return;
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, m_pOther);
    CLxRibbonCategory* category = element->GetParentCategory();
    if (bar != nullptr && category != nullptr && category->GetRibbonBar() == bar) {
        category->ResetPanelsLayout();
        bar->RecalcLayout();
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    // The line break and the text sizes the next drawing uses are those of the new text.
    CClientDC dc(m_pOther);
    CFont* font = bar != nullptr ? bar->GetBarFont() : m_pOther->GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    element->CalcTextSize(&dc);
    if (old != nullptr)
        dc.SelectObject(old);
}

// ---- State ----

namespace {

// The key of the bar's state; an index of -1 becomes the bar's control id.
CString RibbonStateKey(CWnd* bar, LPCTSTR profile, int& index)
{
    // The index is a reference so that the caller passes the resolved value on to the base class.
    // With -1 and a control id of 1000 the key ends in DIRURibbonBar-1000; without a window the
    // number is 0.
    if (index == -1)
        index = bar->GetSafeHwnd() != nullptr ? bar->GetDlgCtrlID() : 0;
    CString path = GetRegistryPath(kLxRibbonsSection, profile);
    // An explicit profile path is used as it stands: the ribbon's section goes below it.
    if (profile != nullptr && *profile != 0) {
        // The profile may or may not end in a backslash; adding one only when needed keeps an
        // empty part out of the path.
        if (path.Right(1) != L"\\")
            path += L"\\";
        path += CString(kLxRibbonsSection) + L"\\";
    }
    CString key;
    key.Format(L"%sDIRURibbonBar-%d", static_cast<LPCTSTR>(path), index);
    return key;
}

} // namespace

BOOL CLxRibbonBar::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    const CString key = RibbonStateKey(this, profile, index);
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        // The first failure stops the chain and returns FALSE without calling the base class. Only
        // bit 1 is stored, as bit 2 follows from the active category. The category is stored by
        // position, so the number fits only a bar that adds its categories in the same order.
        if (!registry.CreateKey(key) || !registry.WriteInt(L"MinimizeState", minimizeState & 1) ||
            !registry.WriteInt(L"ActiveCategory", GetCategoryIndex(activeCategory)) || !SaveQuickAccessState(registry))
            return FALSE;
    }
    return CLxControlBar::SaveState(profile, index, secondIndex);
}

BOOL CLxRibbonBar::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    const CString key = RibbonStateKey(this, profile, index);
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        // With nothing saved under the key the bar keeps its present state, and the base class
        // isn't called.
        if (!registry.OpenKey(key))
            return FALSE;
        // These values stand when an entry is missing from the key: an open bar, and no change of
        // category.
        int minimized = 0;
        int active = -1;
        registry.ReadInt(L"MinimizeState", minimized);
        registry.ReadInt(L"ActiveCategory", active);
        LoadQuickAccessState(registry);
        // A saved position that is -1, past the end, or now belongs to a hidden category leaves
        // the current choice in place.
        CLxRibbonCategory* category = GetCategory(active);
        if (category != nullptr && category->isVisible)
            SetActiveCategory(category);
        // Comes after the category is chosen because ShowPanels works on the active one, and runs
        // only when the saved state differs from the present one.
        if ((minimized != 0) != IsMinimized() && activeCategory != nullptr) {
            activeCategory->ShowPanels(minimized == 0);
            RecalcLayout();
        }
    }
    return CLxControlBar::LoadState(profile, index, secondIndex);
}
