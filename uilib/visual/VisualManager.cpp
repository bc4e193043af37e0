// CLxVisualManager: the current-manager slot, construction, colour refresh and look options.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/visual/VisualLayer.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualThemes.h"

#include <algorithm>
#include <initializer_list>

// Keeps the one manager that paints the library and exchanges it for another look. GetInstance
// fills the current-manager slot on first use, from the stored default class or else from the base
// class. SetDefaultManager stores a new class, deletes the old object, tells the frames and
// repaints; the next GetInstance then builds the new look. Base colours are copied from
// g_globalUiData, which has to be up to date before RefreshColors runs. The theme methods at the
// end turn the same shared colours into brushes.
IMPLEMENT_DYNCREATE(CLxVisualManager, CObject)

namespace {

// The object in this slot must come from new, because SetDefaultManager deletes it.
CLxVisualManager* g_currentManager = nullptr;
CRuntimeClass* g_defaultManagerClass = nullptr;

const DWORD kRedrawFrameFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

// Frames visited by RedrawAll; remembers whether the main window was among them.
HWND g_mainWindowSeen = nullptr;
// File variables carry this answer because the ForEachFrame callback receives just a window
// handle.
BOOL g_mainWasRedrawn = FALSE;

void RedrawFrame(HWND frame)
{
    // FromHandlePermanent looks up an existing CWnd without making a temporary one, so windows the
    // program has not wrapped are passed over.
    if (!::IsWindow(frame) || CWnd::FromHandlePermanent(frame) == nullptr)
        return;
    ::RedrawWindow(frame, nullptr, nullptr, kRedrawFrameFlags);
    if (frame == g_mainWindowSeen)
        g_mainWasRedrawn = TRUE;
}

void RedrawToolBar(HWND bar)
{
    if (::IsWindow(bar) && CWnd::FromHandlePermanent(bar) != nullptr)
        ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// SendMessage returns after the frame has handled the message, so SetDefaultManager goes on to
// regions and repainting with the frames already told.
void NotifyFrame(HWND frame)
{
    if (::IsWindow(frame))
        ::SendMessageW(frame, CLxVisualManager::ChangeMessage(), 0, 0);
}

HWND MainWindowHandle()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

} // namespace

// Static, so the switch survives a change of look, unlike the options kept in the manager object.
int CLxVisualManager::frameShadowsEnabled = 1;

CLxVisualManager* CLxVisualManager::GetInstance()
{
    if (g_currentManager != nullptr)
        return g_currentManager;
    CLxVisualManager* manager = nullptr;
    // CreateObject gives null for a class that cannot be created dynamically; the base look then
    // takes its place.
    if (g_defaultManagerClass != nullptr)
        manager = static_cast<CLxVisualManager*>(g_defaultManagerClass->CreateObject());
    if (manager == nullptr)
        manager = new CLxVisualManager(FALSE);
    // The constructor has normally filled the slot already; this also covers a class whose
    // constructor makes a temporary manager. It precedes RefreshColors so that a refresh calling
    // GetInstance gets this object back and starts no second creation.
    g_currentManager = manager;
    // Repeats the constructor's refresh because a virtual call reaches a derived look's override
    // only now.
    manager->RefreshColors();
    return manager;
}

BOOL CLxVisualManager::HasInstance()
{
    return g_currentManager != nullptr;
}

CRuntimeClass* CLxVisualManager::GetDefaultManagerClass()
{
    return g_defaultManagerClass;
}

UINT CLxVisualManager::ChangeMessage()
{
    // Registered on first use: other files copy the number while their own statics are set up, which may be
    // before this file's are.
    static const UINT message = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");
    return message;
}

void CLxVisualManager::SetDefaultManager(CRuntimeClass* managerClass)
{
    // Null passes and means the base look. A refused class leaves the old look untouched, as
    // nothing has been changed yet.
    if (managerClass != nullptr && !managerClass->IsDerivedFrom(RUNTIME_CLASS(CLxVisualManager)))
        return;
    g_defaultManagerClass = managerClass;
    // Pointers obtained earlier from GetInstance end here.
    delete g_currentManager;
    // The destructor does not clear the slot for a temporary manager, so it is cleared here too.
    g_currentManager = nullptr;
    g_globalUiData.UpdateSysColors();
    // The docking mode and marker style stay as the program set them: a change of look does not undo smart docking.
    LxDockingLookServices().ResetTabbedBars();
    NotifyFramesOfChange();
    ResetToolbarRegions();
    CWnd* main = AfxGetMainWnd();
    // A main window of these kinds gets the message directly, without relying on ForEachFrame to
    // visit it.
    if (main != nullptr && main->GetSafeHwnd() != nullptr &&
        (main->IsKindOf(RUNTIME_CLASS(CDialog)) || main->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ||
         LxFrameLookServices().IsAppBarWindow(main)))
        main->SendMessage(ChangeMessage(), 0, 0);
    RedrawAll();
    LxControlLookServices().UpdateAllToolTips();
}

void CLxVisualManager::RedrawAll()
{
    // Both variables must be set before ForEachFrame, because RedrawFrame compares with the first
    // and sets the second.
    g_mainWindowSeen = MainWindowHandle();
    g_mainWasRedrawn = FALSE;
    LxFrameLookServices().ForEachFrame(RedrawFrame);
    if (!g_mainWasRedrawn && g_mainWindowSeen != nullptr &&
        CWnd::FromHandlePermanent(g_mainWindowSeen) != nullptr)
        ::RedrawWindow(g_mainWindowSeen, nullptr, nullptr, kRedrawFrameFlags);
    LxToolbarLookServices().ForEachToolBar(RedrawToolBar);
    LxDockingLookServices().RedrawAllMiniFrames();
}

void CLxVisualManager::ResetToolbarRegions()
{
    LxToolbarLookServices().UpdateToolbarRegions();
}

void CLxVisualManager::NotifyFramesOfChange()
{
    LxFrameLookServices().ForEachFrame(NotifyFrame);
}

CLxVisualManager::CLxVisualManager(BOOL temporary)
{
    LxEnsureVisualLayer();
    isTemporary = temporary;
    // The first manager wins: a second non-temporary one leaves the slot as it is.
    if (!temporary && g_currentManager == nullptr)
        g_currentManager = this;
    static const int metrics[11] = {12, 12, 15, 25, 13, 7, 0, 0, 12, 5, 4};
    // Zeros bypass ScaleByDPI and stay 0, as entries 6 and 7 do.
    for (int i = 0; i < 11; ++i)
        tasksPaneMetrics[i] = (metrics[i] == 0) ? 0 : g_globalUtils.ScaleByDPI(metrics[i]);
    // A temporary manager leaves the shared switches and colours alone and takes g_globalUiData as
    // it finds it.
    if (!temporary) {
        LxDockingLookServices().ResetDockingSwitches();
        g_globalUiData.UpdateSysColors();
    }
    // Calls the base look's refresh: the object is not yet a derived look.
    RefreshColors();
}

CLxVisualManager::~CLxVisualManager()
{
    // A temporary or second manager can be destroyed without emptying the slot.
    if (!isTemporary && g_currentManager == this)
        g_currentManager = nullptr;
    delete sliderStepButtonImages;
    sliderStepButtonImages = nullptr;
}

// Repaints, but unlike SetDefaultManager sends no change message and refreshes no colours.
void CLxVisualManager::SetLook2000(BOOL value)
{
    look2000 = value;
    HWND main = MainWindowHandle();
    if (main != nullptr)
        ::RedrawWindow(main, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    RedrawAll();
}

BOOL CLxVisualManager::IsRichColor()
{
    return g_globalUiData.bitsPerPixel > 8 && !IsHighContrast();
}

BOOL CLxVisualManager::IsHighContrast()
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

void CLxVisualManager::RefreshColors()
{
    // Read as a COLORREF (0x00BBGGRR) this is red 255, green 255, blue 0.
    plannerWorkColor = 0xFFFF;
    plannerHourColor = RGB(128, 128, 128);
    reportSelectionColor = selectionColor = selectionColorAlt = g_globalUiData.highlightColor;
    selectionTextColor = selectionTextColorAlt = g_globalUiData.highlightTextColor;
    // Without rich colour the Alt pair stays equal to the system's highlight colours.
    if (IsRichColor()) {
        double hue = 0, saturation = 0, lightness = 0;
        CLxDrawManager::RGBtoHSL(selectionColorAlt, &hue, &saturation, &lightness);
        // HLStoRGB takes lightness before saturation, the reverse of RGBtoHSL's order. Both grow
        // by a tenth and stop at 1.0: 0.5 becomes 0.55, while 0.95 would give 1.045 and becomes
        // 1.0.
        selectionColorAlt =
            CLxDrawManager::HLStoRGB(hue, std::min(1.0, 1.1 * lightness), std::min(1.0, 1.1 * saturation));
        selectionTextColorAlt = CLxDrawManager::ScaleColor(g_globalUiData.highlightTextColor, 110);
    }
    // This method runs repeatedly on one object, so the old brush must go before CreateSolidBrush
    // attaches a new one.
    barShadowBrush.DeleteObject();
    barShadowBrush.CreateSolidBrush(g_globalUiData.barShadowColor);
    sliderTickColor = g_globalUiData.barShadowColor;
    sliderMarkerColor = g_globalUiData.barTextColor;
    // Drops images made for the old colours; null keeps a later delete harmless.
    delete sliderStepButtonImages;
    sliderStepButtonImages = nullptr;
}

BOOL CLxVisualManager::IsWindowsThemeActive()
{
    return FALSE;
}

BOOL CLxVisualManager::IsDarkLook()
{
    return FALSE;
}

BOOL CLxVisualManager::IsToolbarGradientFlat()
{
    return TRUE;
}

BOOL CLxVisualManager::IsDwmCompositionEnabled()
{
    return g_globalUiData.IsCompositionEnabled();
}

BOOL CLxVisualManager::IsOwnerDrawnFrameBorder()
{
    return FALSE;
}

BOOL CLxVisualManager::AreFrameShadowsEnabled()
{
    // FALSE in the base look, which has no owner-drawn border; a derived look gets shadows by
    // overriding IsOwnerDrawnFrameBorder.
    return frameShadowsEnabled && IsOwnerDrawnFrameBorder() && !g_globalUiData.isRemoteSession;
}

// ---- Colour themes of graphics-drawn elements ----

namespace {

CLxGraphicsColor VisualThemeColor(COLORREF color)
{
    return CLxGraphicsColor(color, 1.0);
}

// The bar colours the primary and secondary themes share: brushes 1 and 2, 5 and 6, and the face gradients.
void FillBarVisualTheme(CLxBrush* brushes, int faceGradient, int faceGradientRadial, int faceToHighlight)
{
    const GlobalUiData& g = g_globalUiData;
    // The comment above numbers brushes from 1 and the array from 0: brushes 5 and 6 are entries 4
    // and 5. The index arguments count from 0 as well.
    brushes[0].SetColor(VisualThemeColor(g.highlightColor));
    brushes[1].SetColor(VisualThemeColor(g.highlightColor));
    brushes[4].SetColor(VisualThemeColor(CLxDrawManager::ColorMakeLighter(g.barTextColor, 0.5)));
    brushes[5].SetColors(VisualThemeColor(g.barShadowColor), VisualThemeColor(g.barHighlightColor), 3);
    const CLxGraphicsColor darkFace = VisualThemeColor(CLxDrawManager::ColorMakeDarker(g.barFaceColor, 0.1));
    const CLxGraphicsColor lightFace = VisualThemeColor(CLxDrawManager::SetColorLightness(g.barFaceColor, 0.97));
    brushes[faceGradient].SetColors(darkFace, lightFace, 3);
    // The secondary theme passes -1 and so skips this brush.
    if (faceGradientRadial >= 0)
        brushes[faceGradientRadial].SetColors(darkFace, lightFace, 7);
    brushes[faceToHighlight].SetColors(VisualThemeColor(g.barFaceColor), VisualThemeColor(g.barHighlightColor), 3);
}

void SetThemeShadowBrushes(CLxBrush* brushes, std::initializer_list<int> indices)
{
    const CLxGraphicsColor shadow =
        VisualThemeColor(CLxDrawManager::ColorMakeDarker(g_globalUiData.barShadowColor, 0.2));
    for (int index : indices)
        brushes[index].SetColor(shadow);
}

} // namespace

void CLxVisualManager::GetEditVisualTheme(EditVisualThemeRecord& theme)
{
    theme.background.SetColor(VisualThemeColor(g_globalUiData.windowColor));
    theme.text.SetColor(VisualThemeColor(g_globalUiData.windowTextColor));
}

void CLxVisualManager::GetPrimaryVisualTheme(PrimaryVisualThemeRecord& theme)
{
    // Together the two calls write entries 0, 1, 4, 5 and 7 to 12; entries 2, 3 and 6 keep what
    // the record held.
    FillBarVisualTheme(theme.brushes, 8, 9, 11);
    SetThemeShadowBrushes(theme.brushes, {7, 10, 12});
}

void CLxVisualManager::GetSecondaryVisualTheme(SecondaryVisualThemeRecord& theme)
{
    // Entries 0, 1 and 4 to 9 are written here; 2 and 3 keep what the record held.
    FillBarVisualTheme(theme.brushes, 7, -1, 8);
    SetThemeShadowBrushes(theme.brushes, {6, 9});
}

void CLxVisualManager::GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme)
{
    theme.brush1.SetColor(VisualThemeColor(g_globalUiData.barLightColor));
    theme.brush2.SetColor(VisualThemeColor(g_globalUiData.barShadowColor));
    theme.brush3.SetColor(VisualThemeColor(g_globalUiData.barFaceColor));
    theme.color3 = VisualThemeColor(g_globalUiData.barShadowColor);
    // This colour and color5 come from virtual methods, so a look that overrides those changes
    // this theme too.
    theme.brush4.SetColor(VisualThemeColor(GetCaptionGradientColor(FALSE)));
    theme.color4 = VisualThemeColor(g_globalUiData.barTextColor);
    theme.color5 = VisualThemeColor(GetBackstagePageTextColor());
}
