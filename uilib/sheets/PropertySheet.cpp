/*
 * Runs a property sheet whose pages can be chosen through its own tab window, an Outlook bar, a
 * tree, a list or a wizard strip instead of the system's tabs. SetLook fixes the look first;
 * OnInitDialog then creates the navigation, grows the window and records the client size as the
 * base for later resizes. From there OnSize leads to AdjustLayout, which moves buttons, navigation
 * and page by the change in size. The system tab control stays alive even when hidden, because its
 * page area still places the pages. Painting happens in OnEraseBkgnd, which shares
 * pageHeaderHeight, captionStripHeight and stripOnGlass with the layout code.
 */
#include "uilib/sheets/PropertySheet.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/SheetOutlookServices.h"
#include "uilib/sheets/SheetsLayer.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/PngImage.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Registering the same string yields the same number in every module, but that number is only
// known at run time, so the message map has to use ON_REGISTERED_MESSAGE for it.
const UINT g_sheetChangeLookMessage = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");

constexpr UINT kBackButtonBitmap = 17112;
// The library string "Back" (kept with the task pane's strings).
constexpr UINT kBackButtonTip = 17020;

// The sheet's buttons in the order they are laid out.
const UINT kSheetButtons[] = {IDOK, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL, ID_APPLY_NOW, IDHELP};

// The DPI scale of the sheet's images, 1 while DPI scaling is off.
double SheetDpiScale()
{
    // A stored scale of zero or less counts as unset. Callers compare the result with exactly 1.0
    // to decide whether to scale at all.
    return g_globalUiData.dpiScalingEnabled && g_globalUiData.dpiScale > 0 ? g_globalUiData.dpiScale : 1.0;
}

// Either scheme counts. LoadBackImages then keeps to the small images, and DrawWizardSeparator
// leaves out its white fill.
BOOL SheetHighContrast()
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

// Removes the mnemonic of a button that stays hidden.
void StripMnemonic(CWnd* button)
{
    CString text;
    button->GetWindowText(text);
    // Every ampersand goes, so "&Apply" becomes "Apply". Running this again changes nothing, which
    // matters because RepositionButtons does so at each layout.
    text.Replace(L"&", L"");
    button->SetWindowText(text);
}

} // namespace

IMPLEMENT_DYNAMIC(CLxPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CLxPropertySheet, CLxDlgImplHost<CPropertySheet>)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_SETTINGCHANGE()
    ON_WM_STYLECHANGED()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_SETTEXT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_THEMECHANGED()
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDWMCompositionChanged)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(LXSHEET_SYNCNAVIGATION, OnSyncNavigation)
    ON_MESSAGE(LXSHEET_RESTYLEBUTTONS, OnRestyleButtons)
    ON_MESSAGE(LXSHEET_RESIZEWIZARDPAGE, OnResizeWizardPage)
    ON_REGISTERED_MESSAGE(g_sheetChangeLookMessage, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROBACKSTAGEMMODE, OnSetBackstageMode)
    ON_NOTIFY(TVN_SELCHANGEDW, LXSHEET_TREE_ID, OnTreeSelChanged)
    ON_NOTIFY(TVN_SELCHANGEDA, LXSHEET_TREE_ID, OnTreeSelChanged)
    ON_NOTIFY(TVN_GETDISPINFOW, LXSHEET_TREE_ID, OnTreeGetDispInfo)
    ON_NOTIFY(TVN_GETDISPINFOA, LXSHEET_TREE_ID, OnTreeGetDispInfo)
END_MESSAGE_MAP()

CLxPropertySheet::CLxPropertySheet()
{
    LxEnsureSheetsLayer();
}

CLxPropertySheet::CLxPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CLxDlgImplHost<CPropertySheet>(caption, parent, selectPage)
{
    LxEnsureSheetsLayer();
}

CLxPropertySheet::CLxPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CLxDlgImplHost<CPropertySheet>(captionId, parent, selectPage)
{
    LxEnsureSheetsLayer();
}

CLxPropertySheet::~CLxPropertySheet()
{
    StopPageTransition(FALSE);
    // The window goes first so that its handlers still find every member.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Belongs before the window is created: the system reads the wizard flag from m_psh at creation,
// and OnInitDialog works from the look and width set here. A negative width asks
// LayoutSideNavigation to compute one.
void CLxPropertySheet::SetLook(int newLook, int width, BOOL glass, BOOL vector)
{
    look = newLook;
    navigationWidth = width;
    allowGlass = glass;
    vectorBackButton = vector;
    if (IsWizardLook())
        m_psh.dwFlags |= PSH_WIZARD;
    // LayoutSideNavigation lifts the tab control out of view by the height of one row plus a
    // margin, so stacked rows would remain visible beside the other kinds of navigation.
    if (look != LookTabs)
        m_bStacked = FALSE;
    if (look != LookAeroWizard)
        return;
    // PlaceBackButton later subclasses this button with the sheet's own backButton object, and a
    // window can be bound to only one such object, so its id is listed as excluded here.
    m_impl.m_excludedIds.AddTail(ID_WIZBACK);
    // The strip is half as high again as the back button: a glyph at text height, or its images.
    if (vectorBackButton) {
        // Integer arithmetic rounds down: a text height of 15 gives a strip of 22.
        captionStripHeight = g_globalUiData.textHeight * 3 / 2;
        return;
    }
    // The images have to be loaded first, because the strip takes its height from their size after
    // scaling. Unscaled 25-pixel images give 37.
    LoadBackImages();
    captionStripHeight = backImages.GetImageSize().cy * 3 / 2;
}

void CLxPropertySheet::LoadBackImages()
{
    const double dpi = SheetDpiScale();
    // The 32-pixel images need all three conditions: a scale of 1.25 picks them in true colour,
    // while 1.1, a 256-colour screen or high contrast stays with 25 pixels. The choice also
    // selects the resource below, so cell size and picture strip match.
    const BOOL large = dpi >= 1.2 && g_globalUiData.bitsPerPixel > 8 && !SheetHighContrast();
    const CSize size = large ? CSize(32, 32) : CSize(25, 25);
    backBitmapImages.SetImageSize(size);
    backBitmapImages.SetTransparentColor(::GetSysColor(COLOR_BTNFACE));
    backBitmapImages.LoadById(kBackButtonBitmap);
    backImages.Clear();
    backImages.SetImageSize(size);
    backImages.LoadById(CLxVisualManager::GetInstance()->GetPropertySheetImagesId(large));
    // Only this set is scaled and measured for the layout; backBitmapImages keeps the size it was
    // loaded with.
    if (dpi != 1.0)
        backImages.ScaleImages(dpi);
}

CLxPropertyPage* CLxPropertySheet::GetLibraryPage(int index) const
{
    // Gives null for a page that is not derived from CLxPropertyPage, so callers have to test the
    // result.
    return DYNAMIC_DOWNCAST(CLxPropertyPage, GetPage(index));
}

void CLxPropertySheet::AddPage(CPropertyPage* page)
{
    // The base class goes first, so that GetPageCount() - 1 below is the new page's index: 2 for
    // the third page.
    CPropertySheet::AddPage(page);
    if (auto* libraryPage = DYNAMIC_DOWNCAST(CLxPropertyPage, page)) {
        // The page takes over the mode the sheet has now; later changes reach it through the loop
        // in EnableVisualManagerMode.
        libraryPage->EnableVisualManagerMode(IsVisualManagerStyle());
        if (backstage)
            libraryPage->m_impl.m_backstageMode = TRUE;
    }
    if (GetSafeHwnd() != nullptr && (look != LookTabs || IsVisualManagerStyle()))
        AddNavigationItem(GetPageCount() - 1);
}

void CLxPropertySheet::AddPageGroup(LPCTSTR caption)
{
    // The two arrays run in parallel, one caption and one start index for each group. The start is
    // the number of pages so far, so a group is added before its pages: after three pages it
    // starts at index 3.
    groupCaptions.Add(caption);
    groupStarts.Add(GetPageCount());
}

BOOL CLxPropertySheet::SetIconsList(UINT resourceId, int iconWidth, COLORREF transparent, BOOL scale)
{
    CLxPngImage png;
    HBITMAP bitmap = nullptr;
    // The resource is tried as a PNG first and then as an ordinary bitmap. Either way the handle
    // belongs to this function afterwards.
    if (png.LoadById(resourceId)) {
        bitmap = static_cast<HBITMAP>(png.Detach());
    } else {
        HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(resourceId), RT_BITMAP);
        bitmap = static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0,
                                                   LR_CREATEDIBSECTION));
    }
    CBitmap owner;
    // Attach fails on a null handle, so a resource found in neither form ends here. From this
    // point owner frees the bitmap.
    if (!owner.Attach(bitmap))
        return FALSE;
    BITMAP info = {};
    ::GetObject(bitmap, sizeof(info), &info);
    UINT depth = ILC_COLOR4;
    // The ILC_COLOR flags for these depths have the bit count itself as their value, so it can be
    // used directly. Other depths, such as 1 or 4 bits, fall back to ILC_COLOR4.
    if (info.bmBitsPixel == 8 || info.bmBitsPixel == 16 || info.bmBitsPixel == 24 || info.bmBitsPixel == 32)
        depth = info.bmBitsPixel;
    // A transparent colour of -1 means there is none. Otherwise the list needs a mask, which
    // ImageList_AddMasked fills from that colour.
    const UINT flags = depth | (transparent != (COLORREF)-1 ? ILC_MASK : 0);
    // One icon takes the bitmap's full height, and the number of icons follows from its width: 96
    // pixels at an icon width of 16 give six.
    HIMAGELIST list = ::ImageList_Create(iconWidth, info.bmHeight, flags, 0, 0);
    if (transparent != (COLORREF)-1)
        ::ImageList_AddMasked(list, bitmap, transparent);
    else
        ::ImageList_Add(list, bitmap, nullptr);
    // The image list holds its own copy of the pixels, so the bitmap can go now.
    owner.DeleteObject();
    // The overload keeps a duplicate or a scaled copy, never this list itself, which is why it can
    // be destroyed right after the call.
    SetIconsList(list, scale && info.bmBitsPixel == 32);
    ::ImageList_Destroy(list);
    return TRUE;
}

// The list passed in stays the caller's. Null just removes the present icons.
void CLxPropertySheet::SetIconsList(HIMAGELIST images, BOOL scale)
{
    icons.DeleteImageList();
    icons32Bit = FALSE;
    if (images == nullptr)
        return;
    IMAGEINFO info = {};
    // The first image stands for the whole list. On an empty list the call fails, icons32Bit stays
    // FALSE and the icons are not scaled.
    if (::ImageList_GetImageInfo(images, 0, &info)) {
        BITMAP bitmap = {};
        ::GetObject(info.hbmImage, sizeof(bitmap), &bitmap);
        icons32Bit = bitmap.bmBitsPixel >= 32;
    }
    const double dpi = SheetDpiScale();
    if (scale && icons32Bit && dpi != 1.0) {
        CLxToolBarImages strip;
        // If any of the three steps fails, control falls through to the unscaled duplicate, so the
        // sheet still gets its icons.
        if (strip.CreateFromImageList(images) && strip.ScaleImages(dpi) && strip.ExportToImageList(icons))
            return;
    }
    icons.Attach(::ImageList_Duplicate(images));
}

void CLxPropertySheet::EnableVisualManagerMode(BOOL enable, BOOL captionAndFrame)
{
    if (enable)
        m_bStacked = FALSE;
    // The caption and frame part counts only together with enable, so switching the mode off drops
    // both whatever the second argument says.
    m_impl.EnableVisualManagerMode(enable, enable && captionAndFrame);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (CLxPropertyPage* page = GetLibraryPage(i))
            page->EnableVisualManagerMode(enable);
    }
}

BOOL CLxPropertySheet::EnableLayout(BOOL enable, CRuntimeClass* layoutClass, BOOL showGrip)
{
    return m_impl.EnableLayout(enable, layoutClass, showGrip);
}

void CLxPropertySheet::SetPageTransitionEffect(int effectKind, int durationMs, int options, const double* parameters)
{
    effect = effectKind;
    this->durationMs = durationMs;
    animationType = options;
    // The copy takes the full size of effectParams, so the caller's array must be at least that
    // long. Null keeps the parameters set earlier.
    if (parameters != nullptr)
        memcpy(effectParams, parameters, sizeof(effectParams));
}

int CLxPropertySheet::GetNavigationWidth() const
{
    // Tabs and wizards have no width to reserve. A negative width is returned as it stands until
    // LayoutSideNavigation has replaced it with a computed one.
    return look == LookOutlookBar || look == LookTree || look == LookList ? navigationWidth : 0;
}

void CLxPropertySheet::SetLayoutRTL(BOOL rtl)
{
    // Direction and image mirroring are global to the program, so only a sheet that is the main
    // window may change them; a dialog opened over another window must not flip that window.
    if (AfxGetMainWnd() != this)
        return;
    g_globalUiData.isRTL = rtl;
    CLxToolBarImages::SetMirrorImages(rtl);
}

BOOL CLxPropertySheet::ApplyWindowPlacement(WINDOWPLACEMENT& placement)
{
    return m_impl.SetPlacement(placement);
}

void CLxPropertySheet::UpdateNavigationFont()
{
    // The font object has to be empty before CreateFontIndirect can attach a new font to it.
    listFont.DeleteObject();
    if (navigationList.GetSafeHwnd() == nullptr)
        return;
    if (IsVisualManagerStyle() && CLxVisualManager::GetInstance()->IsPropertySheetListFontCustom(this)) {
        LOGFONT font = {};
        g_globalUiData.regularFont.GetLogFont(&font);
        // The height keeps its sign and the cast cuts towards zero: -12 becomes -15, and -15
        // becomes -18.
        font.lfHeight = static_cast<LONG>(font.lfHeight * 1.25);
        listFont.CreateFontIndirect(&font);
        navigationList.SetFont(&listFont);
    } else {
        navigationList.SendMessage(WM_SETFONT, 0, TRUE);
    }
    navigationList.RedrawWindow();
}

int CLxPropertySheet::OnCreate(LPCREATESTRUCT create)
{
    if (CPropertySheet::OnCreate(create) == -1)
        return -1;
    return m_impl.OnCreate();
}

void CLxPropertySheet::OnDestroy()
{
    StopPageTransition(FALSE);
    DestroyOutlookNavigation();
    m_impl.OnDestroy();
    // From here AdjustLayout returns at once, so late size messages no longer touch the navigation
    // or the pages.
    initialized = FALSE;
    // The map is keyed by window handle, and the system may give an old handle to a new window,
    // which would then inherit a stale size.
    wizardPageSizes.clear();
    CPropertySheet::OnDestroy();
}

BOOL CLxPropertySheet::OnInitDialog()
{
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    if (menu != nullptr && menu->IsFloaty() && menu->GetSafeHwnd() != nullptr)
        menu->SendMessage(WM_CLOSE);
    // The direction is settled before any navigation is created or laid out.
    if (AfxGetMainWnd() == this)
        SetLayoutRTL((GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    // The system made the window before the framework bound it, so WM_CREATE never reached the map.
    m_impl.OnCreate();
    // The list is created ahead of the other navigation work, because its first item's height
    // serves as the page header height, and the layout methods below grow the window by that
    // height.
    if (headerFromListItems && look == LookList && CreateListNavigation())
        pageHeaderHeight = navigationList.GetItemHeight(0);
    const BOOL result = CPropertySheet::OnInitDialog();
    m_impl.m_hadBorder = (GetStyle() & WS_BORDER) != 0;
    m_impl.m_hasCaption = (GetStyle() & WS_CAPTION) == WS_CAPTION;
    // The result selects the layout below: the sheet's own tabs, a side navigation, or null for
    // neither. With null, a layout is needed only when a header or a caption strip takes up room.
    CWnd* navigation = InitNavigation();
    if (IsVisualManagerStyle()) {
        if ((m_psh.dwFlags & PSH_WIZARD97) != 0)
            m_impl.m_excludedClasses.AddTail(L"Static");
        // The mode may have been chosen before there was a window, so it is applied again now,
        // with the frame mode stored at that time.
        m_impl.EnableVisualManagerMode(TRUE, m_impl.m_frameMode);
    }
    // A height of 1 serves as a switch rather than as room for a header: it brings
    // LayoutWithoutNavigation and the separator line into play, while DrawCaptionStrip draws a
    // header only above 1.
    if (pageHeaderHeight == 0 && IsWizard() && (m_psh.dwFlags & PSH_WIZARD97) == 0 && IsVisualManagerStyle())
        pageHeaderHeight = 1;
    if (navigation != nullptr && navigation == &navigationTabs)
        LayoutTabWindow();
    else if (navigation != nullptr)
        LayoutSideNavigation(navigation);
    else if (pageHeaderHeight > 0 || look == LookAeroWizard)
        LayoutWithoutNavigation();
    CRect client;
    GetClientRect(&client);
    // Taken after the layout methods have grown the window. ResizeWizardPage measures from
    // initialClientSize, while lastClientSize moves on with each AdjustLayout.
    lastClientSize = initialClientSize = client.Size();
    if (m_impl.m_layout != nullptr) {
        CRect window;
        GetWindowRect(&window);
        // The tracking limit is a window size and the layout's limit a client size, hence the two
        // rectangles. Both make the starting size the minimum.
        m_impl.m_trackInfo.ptMinTrackSize = CPoint(window.Width(), window.Height());
        m_impl.m_layout->SetMinSize(client.Size());
        // A sheet that went through none of the layouts above has its buttons moved clear of the
        // size grip here.
        if (m_impl.m_showSizeGrip)
            RepositionButtons(TRUE);
    }
    // Set last: the SetWindowPos calls above already send size messages, and AdjustLayout would
    // work out differences from a client size not yet recorded.
    initialized = TRUE;
    return result;
}

void CLxPropertySheet::LayoutTabWindow()
{
    // A special tab style needs one more pixel, so a header of 30 makes the window grow by 31.
    const int growth = (navigationTabs.HasSpecialStyle() ? 1 : 0) + pageHeaderHeight;
    if (growth > 0) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + growth,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd* tabControl = CWnd::FromHandle(GetTabControl());
    CRect rect;
    tabControl->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The sheet's own tabs cover the place of the system tab control, two pixels wider on each
    // side. That control was not resized with the window, so the growth is added to the bottom by
    // hand.
    rect.InflateRect(2, 0);
    rect.bottom += growth;
    // At the bottom of the z-order the tabs do not cover the sheet's other children, such as the
    // page.
    navigationTabs.SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The system control is only hidden, since it still holds the pages. It must not remain a stop
    // for the Tab key.
    tabControl->ModifyStyle(WS_TABSTOP, 0);
    tabControl->ShowWindow(SW_HIDE);
    navigationTabs.ShowTab(GetActiveIndex());
    if (growth > 0)
        RepositionButtons(FALSE);
}

void CLxPropertySheet::LayoutSideNavigation(CWnd* navigation)
{
    // A child sheet fills the space its parent gives it, so it takes no margin and does not resize
    // its own window below.
    const int margin = IsChildSheet() ? 0 : g_globalUtils.ScaleByDPI(5);
    CWnd* tabControl = CWnd::FromHandle(GetTabControl());
    tabControl->ModifyStyle(WS_TABSTOP, 0);
    CRect item;
    TabCtrl_GetItemRect(tabControl->GetSafeHwnd(), 0, &item);
    // This much of the tab control ends up above the client area: an item height of 20 and a
    // margin of 5 make 25.
    const int tabRow = item.Height() + margin;
    if (navigationWidth < 0)
        navigationWidth = CalcNavigationWidth();
    if (!IsChildSheet()) {
        // Grown from the window size, not the client size: a window given its client size would lose its frame and
        // caption from the client area and cut off the page and the buttons.
        CRect window;
        GetWindowRect(&window);
        // The height gains the margins and the header and loses the hidden tab row. With a margin
        // of 5, no header and a tab row of 25, the window becomes 5 pixels lower.
        SetWindowPos(nullptr, 0, 0, window.Width() + navigationWidth,
                     window.Height() + 4 * margin + pageHeaderHeight - tabRow,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect client;
    GetClientRect(&client);
    // The tab row leaves the visible area; only the page area of the tab control stays. It ends at the client's
    // right edge: pages are fitted to it, and one as wide as the client would run past that edge by the navigation.
    tabControl->MoveWindow(navigationWidth, -tabRow, client.right - navigationWidth, client.bottom - 2 * margin);
    if (IsVisualManagerStyle()) {
        // Though hidden, the control keeps its rectangle, from which FitActivePageToTabWindow
        // derives the page's place.
        tabControl->ShowWindow(SW_HIDE);
        if (!backstage)
            separatorUnderPage = TRUE;
    }
    CRect tabRect;
    tabControl->GetWindowRect(&tabRect);
    ScreenToClient(&tabRect);
    // In a child sheet the navigation runs down the full client height; elsewhere it ends with the
    // tab control, leaving the button row free.
    CRect rect(client.left, client.top, client.left + navigationWidth, IsChildSheet() ? client.bottom : tabRect.bottom);
    rect.DeflateRect(1, 1);
    if (look == LookList && IsVisualManagerStyle() && !IsChildSheet())
        rect.bottom -= 1;
    if (look == LookTree) {
        if (IsVisualManagerStyle()) {
            rect.bottom -= 1;
            // The tree gives up one more pixel all round, which is where OnEraseBkgnd draws its
            // frame.
            rect.DeflateRect(1, 1);
        } else {
            rect.bottom += 1;
        }
    }
    if (look == LookOutlookBar && IsVisualManagerStyle())
        rect.bottom -= 2;
    // Only the left edge moves, so the navigation gets narrower and the page stays where it is.
    if (backstage)
        rect.left += g_globalUtils.ScaleByDPI(10);
    navigation->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // Only the page's place changes with the moved tab control: the start page is already marked in the navigation
    // and a child sheet's page already lies beside it, so activating it again would change nothing.
    FitActivePageToTabWindow();
    RepositionButtons(FALSE);
}

void CLxPropertySheet::LayoutWithoutNavigation()
{
    const int margin = look == LookAeroWizard ? g_globalUtils.ScaleByDPI(5) : 0;
    int growth = pageHeaderHeight;
    if (look == LookAeroWizard) {
        growth += captionStripHeight;
        // With composition the strip becomes part of the glass frame.
        if (CLxVisualManager::GetInstance()->IsDwmCompositionEnabled() && allowGlass &&
            g_globalUiData.IsCompositionEnabled()) {
            // MARGINS lists left, right, top and bottom, so only the top edge of the glass is
            // extended. If the call fails, stripOnGlass is false and the strip is painted as
            // usual.
            const MARGINS margins = {0, 0, captionStripHeight, 0};
            stripOnGlass = g_globalUiData.ExtendFrameIntoClient(m_hWnd, margins);
        }
    }
    if (!IsChildSheet()) {
        CRect window;
        GetWindowRect(&window);
        // With a header of 30, a strip of 37 and a margin of 5, the window grows by 30 + 37 - 10 =
        // 57 pixels.
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + growth - 2 * margin,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd* tabControl = CWnd::FromHandle(GetTabControl());
    if (look == LookAeroWizard) {
        tabControl->ShowWindow(SW_HIDE);
    } else {
        CRect rect;
        tabControl->GetWindowRect(&rect);
        tabControl->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() + pageHeaderHeight,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // This activation gives the start page its share of the header height. For a wizard it must
    // not be repeated on resize, which is why ReactivateForLayout skips wizards.
    if (CPropertyPage* page = GetActivePage())
        OnActivatePage(page);
    RepositionButtons(FALSE);
}

// The active page takes the tab control's page area, where the system places the pages it creates.
void CLxPropertySheet::FitActivePageToTabWindow()
{
    CPropertyPage* page = GetActivePage();
    HWND tabControl = GetTabControl();
    // Wizard pages are left out because ResizeWizardPage sizes them.
    if (page == nullptr || page->GetSafeHwnd() == nullptr || tabControl == nullptr || IsWizard())
        return;
    CRect rect;
    ::GetWindowRect(tabControl, &rect);
    ScreenToClient(&rect);
    ::MapWindowPoints(m_hWnd, tabControl, reinterpret_cast<POINT*>(&rect), 2);
    // TabCtrl_AdjustRect with FALSE turns the control's window rectangle into its page area. It
    // works in the control's own coordinates, hence the mapping there before and back to the sheet
    // after.
    TabCtrl_AdjustRect(tabControl, FALSE, &rect);
    ::MapWindowPoints(tabControl, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    page->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxPropertySheet::PlaceBackButton(CWnd* button)
{
    // Runs at every layout, but the button is subclassed and given its texts only the first time;
    // the later calls refresh its images and place.
    if (backButton.GetSafeHwnd() == nullptr) {
        backButton.SubclassWindow(button->GetSafeHwnd());
        // The library's "Back" string; a program without the area that carries it gets the English word.
        CString tip;
        {
            CLxLocalResource library;
            if (!tip.LoadString(kBackButtonTip))
                tip = L"Back";
        }
        backButton.SetTooltip(tip);
        backButton.SetWindowText(L"Back");
        backButton.SetTextVisible(FALSE, FALSE);
    }
    backButton.onGlass = stripOnGlass;
    backButton.vectorGlyph = vectorBackButton;
    backButton.pngImages = &backImages;
    backButton.bitmapImages = &backBitmapImages;
    const CSize size = vectorBackButton ? CSize(g_globalUiData.textHeight, g_globalUiData.textHeight)
                                        : backImages.GetImageSize();
    // Centred vertically, with a quarter of its width as the left gap: a 25-pixel image in a strip
    // of 37 lands at 6, 6.
    backButton.SetWindowPos(nullptr, size.cx / 4, (captionStripHeight - size.cy) / 2, size.cx, size.cy,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    backButton.ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
}

// Works in two passes: the first sets each button on the bottom margin and finds the rightmost
// edge, the second shifts them all by one distance, so the gaps between them stay. With a client
// width of 400, a rightmost edge of 380 and a margin of 5, they move 15 to the right. Returns the
// height of the tallest button moved, or 0 if there was none.
int CLxPropertySheet::RepositionButtons(BOOL redraw)
{
    const int horzMargin = g_globalUtils.ScaleByDPI(5);
    const int vertMargin = g_globalUtils.ScaleByDPI(5);
    CRect client;
    GetClientRect(&client);
    int rightLimit = client.right;
    if (m_impl.m_showSizeGrip)
        rightLimit -= ::GetSystemMetrics(SM_CXVSCROLL);
    int rightmost = INT_MIN;
    int tallest = 0;
    CArray<CWnd*, CWnd*> moved;
    for (UINT id : kSheetButtons) {
        CWnd* button = GetDlgItem(static_cast<int>(id));
        if (button == nullptr)
            continue;
        // Help and Apply can exist as windows although the sheet does not offer them. Counted in,
        // they would push the visible buttons away from the right edge.
        if ((id == IDHELP && (m_psh.dwFlags & PSH_HASHELP) == 0) ||
            (id == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW) != 0)) {
            StripMnemonic(button);
            continue;
        }
        // With a caption strip the back button belongs in it and takes no part in the row at the
        // bottom.
        if (id == ID_WIZBACK && captionStripHeight > 0) {
            PlaceBackButton(button);
            if (redraw)
                button->RedrawWindow();
            continue;
        }
        CRect rect;
        button->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(0, client.bottom - vertMargin - rect.bottom);
        button->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        rightmost = std::max(rightmost, static_cast<int>(rect.right));
        tallest = std::max(tallest, rect.Height());
        moved.Add(button);
    }
    // Only the back button or no button at all: nothing to move sideways.
    const int dx = moved.IsEmpty() ? 0 : rightLimit - rightmost - horzMargin;
    for (INT_PTR i = 0; i < moved.GetSize(); ++i) {
        CRect rect;
        moved[i]->GetWindowRect(&rect);
        ScreenToClient(&rect);
        moved[i]->SetWindowPos(nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (redraw)
            moved[i]->RedrawWindow();
    }
    return tallest;
}

// The sheet's own tabs are not a side navigation, so they give null here, as does a wizard. The
// Outlook bar is held by pointer and tested as such; the tree and the list are members and are
// tested by their window.
CWnd* CLxPropertySheet::SideNavigation()
{
    if (navigationOutlook != nullptr)
        return navigationOutlook;
    if (navigationTree.GetSafeHwnd() != nullptr)
        return &navigationTree;
    if (navigationList.GetSafeHwnd() != nullptr)
        return &navigationList;
    return nullptr;
}

void CLxPropertySheet::AdjustLayout()
{
    // Without a layout object a resize moves nothing. An early return leaves lastClientSize alone,
    // so the next full pass still sees the whole change.
    if (m_impl.m_layout == nullptr || !initialized)
        return;
    inLayout = TRUE;
    m_impl.AdjustControlsLayout();
    RepositionButtons(TRUE);
    CRect client;
    GetClientRect(&client);
    // The change since the last pass, not since the start: going from 500 to 540 and then to 550
    // gives 40 and then 10.
    const int dx = client.Width() - lastClientSize.cx;
    const int dy = client.Height() - lastClientSize.cy;
    CWnd* navigation = SideNavigation();
    // The navigation keeps its width; only its height follows the sheet.
    if (navigation != nullptr && dy != 0) {
        CRect rect;
        navigation->GetWindowRect(&rect);
        navigation->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() + dy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const BOOL tabWindow = navigationTabs.GetSafeHwnd() != nullptr && navigationTabs.IsWindowVisible();
    CWnd* host = tabWindow ? static_cast<CWnd*>(&navigationTabs) : CWnd::FromHandle(GetTabControl());
    // Only one window in the system can be locked for drawing at a time, so this may fail, and the
    // lock is released below only if it was obtained.
    const BOOL locked = LockWindowUpdate();
    ReactivateForLayout();
    if (IsWizard()) {
        if (CPropertyPage* page = GetActivePage())
            ResizeWizardPage(page);
    } else if (host != nullptr) {
        CRect rect;
        host->GetWindowRect(&rect);
        host->SetWindowPos(nullptr, 0, 0, rect.Width() + dx, rect.Height() + dy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (tabWindow)
            navigationTabs.ShowTab(GetActiveIndex());
        else
            FitActivePageToTabWindow();
    }
    if (locked)
        UnlockWindowUpdate();
    // Moved on only after both differences have been used; left at the old value, the same growth
    // would be added again next time.
    lastClientSize = client.Size();
    // The whole sheet rather than the strip under the page and the page's margins: it holds both, and the picture
    // it leaves is the same.
    if (separatorUnderPage)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    inLayout = FALSE;
}

// The active page is activated again so that a child sheet places it beside its navigation. A wizard's page is
// left to the resize below: activating it again would add the header height to it at every resize. The sheet's
// initialised flag stays set: cleared, a child sheet without a side navigation (which alone sets it again on
// activation) would stop laying out its pages after its first resize.
void CLxPropertySheet::ReactivateForLayout()
{
    CPropertyPage* page = GetActivePage();
    if (page != nullptr && page->GetSafeHwnd() != nullptr && !IsWizard())
        OnActivatePage(page);
}

void CLxPropertySheet::OnSize(UINT type, int cx, int cy)
{
    StopPageTransition(TRUE);
    m_impl.UpdateFrameRegionForSize();
    m_impl.UpdateCaption();
    // The size message that ends a maximised state also goes to the base class, which is why
    // wasMaximized is remembered. Ordinary resizing goes straight to AdjustLayout.
    if (type == SIZE_MINIMIZED || type == SIZE_MAXIMIZED || wasMaximized) {
        CPropertySheet::OnSize(type, cx, cy);
        wasMaximized = type == SIZE_MAXIMIZED;
    }
    AdjustLayout();
}

void CLxPropertySheet::ResizeWizardPage(CPropertyPage* page)
{
    CRect client;
    GetClientRect(&client);
    CRect rect;
    page->GetWindowRect(&rect);
    // The growth is added to the page's size before any growth: a page that still has the size it was given last
    // would otherwise take the growth again at every resize. A page the system has sized anew (a page shown after
    // a resize, or again) starts from that size, so every page takes the whole growth.
    CSize base = rect.Size();
    // Say the client starts at 400 wide with a page of 300. At 450 the page becomes 350, and 300
    // and 350 are stored. At 470 the page still measures 350, so the base goes back to 300 and the
    // result is 370, not 420.
    const auto known = wizardPageSizes.find(page->GetSafeHwnd());
    if (known != wizardPageSizes.end() && known->second.applied == base)
        base = known->second.base;
    page->SetWindowPos(nullptr, 0, 0, base.cx + client.Width() - initialClientSize.cx,
                       base.cy + client.Height() - initialClientSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Measured again rather than computed, since the window may not have accepted the exact size,
    // and the comparison at the next resize needs the real one.
    page->GetWindowRect(&rect);
    wizardPageSizes[page->GetSafeHwnd()] = WizardPageSize{base, rect.Size()};
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CLxPropertySheet::OnResizeWizardPage(WPARAM, LPARAM)
{
    // The page is looked up when the message arrives, so a page that has been left in the meantime
    // is not resized.
    CPropertyPage* page = GetActivePage();
    if (IsWizard() && page != nullptr && page->GetSafeHwnd() != nullptr)
        ResizeWizardPage(page);
    return 0;
}

LRESULT CLxPropertySheet::OnRestyleButtons(WPARAM wParam, LPARAM)
{
    // A nonzero wParam, posted by PreTranslateMessage on a system key, limits the work to the back
    // button; zero restyles the whole row and the frame.
    if (wParam != 0) {
        if (backButton.GetSafeHwnd() != nullptr) {
            backButton.doubleClickAsClick = FALSE;
            backButton.RedrawWindow();
        }
        return 0;
    }
    for (UINT id : kSheetButtons) {
        // Gives null both for a button that does not exist and for one not bound to a CLxButton,
        // so either is skipped.
        auto* button = DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(id))));
        if (button == nullptr)
            continue;
        button->doubleClickAsClick = FALSE;
        button->ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
        button->RedrawWindow();
    }
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return 0;
}

BOOL CLxPropertySheet::PreTranslateMessage(MSG* msg)
{
    if (m_impl.PreTranslateMessage(msg))
        return TRUE;
    // The restyling is posted so that it runs after the system has handled this message and
    // changed the buttons; done at once, it would come too early.
    if ((msg->message == PSM_SETWIZBUTTONS || msg->message == PSM_SETFINISHTEXTW) && IsVisualManagerStyle())
        PostMessage(LXSHEET_RESTYLEBUTTONS);
    if (msg->message == WM_SYSKEYDOWN && backButton.GetSafeHwnd() != nullptr)
        PostMessage(LXSHEET_RESTYLEBUTTONS, 1);
    // A press on an empty part of the navigation is to drag the window. The point is relative to
    // the window that was hit, as the hit tests below expect.
    if (msg->message == WM_LBUTTONDOWN && m_impl.m_dragClientArea) {
        CWnd* target = CWnd::FromHandle(msg->hwnd);
        CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        BOOL empty = FALSE;
        if (target == &navigationTree) {
            empty = navigationTree.HitTest(point) == nullptr;
        } else if (target == &navigationList) {
            BOOL outside = FALSE;
            navigationList.ItemFromPoint(point, outside);
            empty = outside;
        } else if (target == &navigationTabs) {
            empty = navigationTabs.HitTestTab(point) < 0;
        } else if (navigationOutlook != nullptr) {
            empty = LxSheetOutlookServices().IsEmptySpot(navigationOutlook, msg->hwnd, point);
        }
        if (empty) {
            // A caption press carries screen coordinates. The original click is then swallowed, so
            // the navigation does not see it.
            CPoint screen = point;
            target->ClientToScreen(&screen);
            SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
            return TRUE;
        }
    }
    return CPropertySheet::PreTranslateMessage(msg);
}

void CLxPropertySheet::OnLButtonDown(UINT flags, CPoint point)
{
    // The strip acts as the window's caption, so a press on it starts a move. The back button is a
    // window of its own and gets its clicks itself.
    if (captionStripHeight > 0 && point.y < captionStripHeight) {
        CPoint screen = point;
        ClientToScreen(&screen);
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        return;
    }
    m_impl.OnLButtonDown(point);
    CPropertySheet::OnLButtonDown(flags, point);
}

void CLxPropertySheet::OnSettingChange(UINT flags, LPCTSTR section)
{
    CPropertySheet::OnSettingChange(flags, section);
    // The metrics are shared by the whole program, so only the main window renews them. That comes
    // before the font update, which builds on the shared regular font.
    if (AfxGetMainWnd() == this)
        g_globalUiData.UpdateSysMetrics();
    UpdateNavigationFont();
}

void CLxPropertySheet::OnStyleChanged(int type, LPSTYLESTRUCT style)
{
    CPropertySheet::OnStyleChanged(type, style);
    // The exclusive or leaves only the bits that changed, so other extended styles do not touch
    // the program's direction.
    if (type == GWL_EXSTYLE && ((style->styleOld ^ style->styleNew) & WS_EX_LAYOUTRTL) != 0)
        SetLayoutRTL((style->styleNew & WS_EX_LAYOUTRTL) != 0);
}

LRESULT CLxPropertySheet::OnChangeVisualManager(WPARAM, LPARAM)
{
    m_impl.OnChangeVisualManager();
    if (navigationOutlook != nullptr)
        LxSheetOutlookServices().ResetLayout(navigationOutlook);
    // Comes after the change has been handled, because the visual manager now in place decides
    // whether the list gets the larger font.
    UpdateNavigationFont();
    return 0;
}

// Backstage mode is only switched on here. The list's flag is set even before the list has a
// window, and pages added later receive theirs in AddPage.
LRESULT CLxPropertySheet::OnSetBackstageMode(WPARAM, LPARAM)
{
    backstage = TRUE;
    separatorUnderPage = FALSE;
    navigationList.backstageMode = TRUE;
    if (navigationList.GetSafeHwnd() != nullptr)
        navigationList.RedrawWindow();
    for (int i = 0; i < GetPageCount(); ++i) {
        if (CLxPropertyPage* page = GetLibraryPage(i))
            page->m_impl.EnableBackstageMode();
    }
    return 0;
}

BOOL CLxPropertySheet::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // This local hides the member of the same name, which is why the look is read through this->
    // further down.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    BOOL filled = FALSE;
    if (backstage) {
        look->FillPageBackground(dc, this, client);
        filled = TRUE;
    } else if (IsVisualManagerStyle()) {
        // The visual manager may decline, and then the base class erases the background and the
        // separator under the page is left out.
        filled = look->FillDialogBackground(dc, this, client);
    }
    if (!filled)
        CPropertySheet::OnEraseBkgnd(dc);
    CPropertyPage* page = GetActivePage();
    if (filled && separatorUnderPage && page != nullptr && page->GetSafeHwnd() != nullptr) {
        CRect rect;
        page->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc->FillSolidRect(client.left, rect.bottom + 1, client.Width(), 1, g_globalUiData.barShadowColor);
        if (this->look == LookTree && navigationTree.GetSafeHwnd() != nullptr) {
            CRect tree;
            navigationTree.GetWindowRect(&tree);
            ScreenToClient(&tree);
            tree.InflateRect(1, 1);
            dc->Draw3dRect(&tree, g_globalUiData.barShadowColor, g_globalUiData.barShadowColor);
        }
    }
    // The order matters: the separator may first fill the area from the client's top in white, the
    // strip is then painted over that, and the background image comes last.
    DrawWizardSeparator(dc, client);
    DrawCaptionStrip(dc, client);
    m_impl.DrawBackgroundImage(dc, client);
    return TRUE;
}

void CLxPropertySheet::DrawWizardSeparator(CDC* dc, const CRect& client)
{
    CPropertyPage* page = GetActivePage();
    if (!IsWizard() || pageHeaderHeight + captionStripHeight <= 0 || page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    page->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // A page lying right under the strip has the line at its lower edge. One that starts lower
    // leaves the same distance below as above: strip 37, top 67 and bottom 300 give 330.
    const int y = rect.top == captionStripHeight ? rect.bottom : rect.bottom + rect.top - captionStripHeight;
    int left = rect.left;
    int right = rect.right;
    const BOOL vm = IsVisualManagerStyle();
    // The page area turns white only for a sheet with a caption strip, outside visual-manager mode
    // and high contrast. The lines then span the whole client width instead of the page's.
    if (!vm && !SheetHighContrast() && captionStripHeight > 0) {
        dc->FillSolidRect(client.left, client.top, client.Width(), y - client.top, RGB(255, 255, 255));
        left = client.left;
        right = client.right;
    }
    dc->FillSolidRect(left, y, right - left, 1, vm ? g_globalUiData.barShadowColor : g_globalUiData.btnShadowColor);
    dc->FillSolidRect(left, y + 1, right - left, 1, vm ? g_globalUiData.barLightColor : g_globalUiData.btnHighlightColor);
}

void CLxPropertySheet::DrawCaptionStrip(CDC* dc, const CRect& client)
{
    if (look != LookAeroWizard || captionStripHeight < 1)
        return;
    CRect strip(client.left, client.top, client.right, client.top + captionStripHeight);
    if (stripOnGlass) {
        // On the extended frame, pixels painted black let the glass show through.
        dc->FillSolidRect(&strip, RGB(0, 0, 0));
    } else {
        int border = 1;
        if (IsVisualManagerStyle())
            CLxVisualManager::GetInstance()->FillPropertySheetListBackground(dc, this, strip, &border);
        else
            dc->FillRect(&strip, &g_globalUiData.brBtnFace);
        // The lines take the wizard separator's colours: the bar's in visual-manager mode, else the button's.
        const BOOL vm = IsVisualManagerStyle();
        // The visual manager may change border: 0 means no lines, 2 a single dark line just below
        // the strip, other values a dark line on its last row and a light one beneath. For a strip
        // of 37 at the top, the default draws at 36 and 37.
        if (border != 0) {
            const int y = border == 2 ? strip.bottom : strip.bottom - 1;
            dc->FillSolidRect(strip.left, y, strip.Width(), 1,
                              vm ? g_globalUiData.barShadowColor : g_globalUiData.btnShadowColor);
        }
        if (border != 0 && border != 2)
            dc->FillSolidRect(strip.left, strip.bottom, strip.Width(), 1,
                              vm ? g_globalUiData.barLightColor : g_globalUiData.btnHighlightColor);
    }
    if (pageHeaderHeight > 1 && backButton.GetSafeHwnd() != nullptr) {
        CRect button;
        backButton.GetWindowRect(&button);
        ScreenToClient(&button);
        // The header starts past the back button: with its right edge at 31 and no scaling, at 35.
        strip.left = button.right + g_globalUtils.ScaleByDPI(4);
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            strip.left += button.Width();
        OnDrawPageHeader(dc, GetActiveIndex(), strip);
    }
}
