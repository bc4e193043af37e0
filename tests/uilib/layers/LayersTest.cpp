// Every uilib area linked into the program registers, and with it every services interface it provides.
#include "framework/Pch.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/panes/OutlookBarPane.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/DlgPopupMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/toolbars/ToolbarEditBoxButton.h"
#include "tests/TestSurface.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualElementAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The areas the build linked into this program, lowest first.
std::vector<std::string> LinkedAreas()
{
    std::vector<std::string> areas;
    for (const char* const* area = LxLinkedAreas(); *area != nullptr; ++area)
        areas.push_back(*area);
    return areas;
}

BOOL IsLinked(const char* area)
{
    const std::vector<std::string> areas = LinkedAreas();
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

// What the program does at start.
void RegisterEveryLayer()
{
    LxRegisterLinkedLayers();
}

BOOL SlotsOfAreaRegistered(const char* area)
{
    int slots = 0;
    for (const CLxServicesSlot* slot = CLxServicesSlot::First(); slot != nullptr; slot = slot->Next()) {
        if (std::string(slot->Provider()) != area)
            continue;
        ++slots;
        if (!slot->IsRegistered())
            return FALSE;
    }
    return slots > 0;
}

} // namespace

// The first test of a program that has registered nothing yet: an area whose registration the program left out
// registers with the first object of its own that is made, so the looks never draw it with the defaults.
TEST(Layers, AnAreaLeftOutRegistersWithItsFirstWindow)
{
    ASSERT_FALSE(LxIsLayerRegistered("grid")) << "must run before any registration";
    ASSERT_FALSE(LxIsLayerRegistered("ribbon")) << "must run before any registration";
    {
        CLxGridCtrl grid;
        EXPECT_TRUE(LxIsLayerRegistered("grid"));
        EXPECT_TRUE(SlotsOfAreaRegistered("grid"));
    }
    {
        CLxRibbonBar ribbon;
        for (const char* area : {"ribbon", "docking"}) {
            EXPECT_TRUE(LxIsLayerRegistered(area)) << area;
            EXPECT_TRUE(SlotsOfAreaRegistered(area)) << area;
        }
    }
    // Areas nothing of which was made stay as the program left them.
    EXPECT_FALSE(LxIsLayerRegistered("planner"));
}

TEST(Layers, EveryLinkedAreaRegistered)
{
    RegisterEveryLayer();
    const std::vector<std::string> areas = LinkedAreas();
    ASSERT_FALSE(areas.empty());
    for (const std::string& area : areas)
        EXPECT_TRUE(LxIsLayerRegistered(area.c_str())) << "uilib/" << area << " did not register";
}

TEST(Layers, EveryServicesInterfaceOfALinkedAreaIsRegistered)
{
    RegisterEveryLayer();
    int linkedSlots = 0;
    for (const CLxServicesSlot* slot = CLxServicesSlot::First(); slot != nullptr; slot = slot->Next()) {
        if (!IsLinked(slot->Provider()))
            continue;
        ++linkedSlots;
        EXPECT_TRUE(slot->IsRegistered()) << slot->Name() << " of uilib/" << slot->Provider() << " is not registered";
    }
    EXPECT_GT(linkedSlots, 0);
}

TEST(Layers, InterfacesOfAbsentAreasKeepTheirDefaults)
{
    RegisterEveryLayer();
    for (const CLxServicesSlot* slot = CLxServicesSlot::First(); slot != nullptr; slot = slot->Next()) {
        if (!IsLinked(slot->Provider())) {
            EXPECT_FALSE(slot->IsRegistered()) << slot->Name() << " registered without uilib/" << slot->Provider();
        }
    }
}

TEST(Layers, LinkedAreasStartAtTheFoundationAndAppearOnce)
{
    std::vector<std::string> areas = LinkedAreas();
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas.front(), "foundation");
    std::sort(areas.begin(), areas.end());
    EXPECT_TRUE(std::adjacent_find(areas.begin(), areas.end()) == areas.end());
}

TEST(Layers, CheckFailsForAnAreaOrServicesNotRegistered)
{
    RegisterEveryLayer();
    EXPECT_TRUE(LxCheckLayersRegistered(LxLinkedAreas()));
    const char* const unknownArea[] = {"foundation", "nosucharea", nullptr};
    EXPECT_FALSE(LxCheckLayersRegistered(unknownArea));
    // The tab windows' look is provided by frames alone: taken away, the check names it.
    CLxTabWndLookServices* tabs = LxSetTabWndLookServices(nullptr);
    ASSERT_NE(tabs, nullptr);
    const char* const frames[] = {"frames", nullptr};
    EXPECT_FALSE(LxCheckLayersRegistered(frames));
    LxSetTabWndLookServices(tabs);
    EXPECT_TRUE(LxCheckLayersRegistered(frames));
}

TEST(Layers, RegisteringDockingAgainKeepsTheTabWindowLookOfFrames)
{
    RegisterEveryLayer();
    CLxTabWndLookServices* tabs = &LxTabWndLookServices();
    LxRegisterDockingLayer();
    EXPECT_EQ(&LxTabWndLookServices(), tabs);
}

namespace {

// A toolbar that counts how often the fonts' change reaches it.
class CFontCountingToolBar : public CLxToolBar {
public:
    void OnFontsChanged() override
    {
        ++fontChanges;
        CLxToolBar::OnFontsChanged();
    }
    int fontChanges = 0;
};

std::vector<HWND>& VisitedBars()
{
    static std::vector<HWND> bars;
    return bars;
}

void RecordBar(HWND bar)
{
    VisitedBars().push_back(bar);
}

} // namespace

// What the dialogs, the looks and the global data ask the toolbars area about its menus, bars and customisation.
TEST(Layers, TheToolbarsAnswerForTheirMenusBarsAndCustomisation)
{
    RegisterEveryLayer();
    CLxToolbarDialogServices& dialogs = LxToolbarDialogServices();
    const BOOL customizing = CLxToolBar::CustomizeModeActive;
    for (BOOL on : {TRUE, FALSE}) {
        CLxToolBar::CustomizeModeActive = on;
        EXPECT_EQ(on, dialogs.CustomizeModeActive()) << on;
    }
    CLxToolBar::CustomizeModeActive = customizing;

    CLxDlgPopupMenu dialogMenu(static_cast<CLxMenuButton*>(nullptr), nullptr, 0);
    CLxPopupMenu plainMenu;
    EXPECT_TRUE(dialogs.MenuIsDialogPopup(&dialogMenu));
    EXPECT_FALSE(dialogs.MenuIsDialogPopup(&plainMenu));

    const UINT command = 0x8123;
    const UINT used = CCmdUsageCount::Instance.GetCount(command);
    dialogs.AddCommandUsage(command);
    EXPECT_EQ(used + 1, CCmdUsageCount::Instance.GetCount(command));

    const BOOL combosFlat = CLxToolbarComboBoxButton::FlatLook;
    const BOOL editsFlat = CLxToolbarEditBoxButton::FlatLook;
    for (BOOL flat : {FALSE, TRUE}) {
        CLxToolbarComboBoxButton::FlatLook = flat;
        CLxToolbarEditBoxButton::FlatLook = flat;
        EXPECT_EQ(flat, LxToolbarControlServices().ToolbarCombosFlat()) << flat;
        EXPECT_EQ(flat, LxToolbarLookServices().EditBoxesFlat()) << flat;
    }
    CLxToolbarComboBoxButton::FlatLook = combosFlat;
    CLxToolbarEditBoxButton::FlatLook = editsFlat;

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, CRect(0, 0, 300, 80), nullptr, 0));
    CFontCountingToolBar bar;
    ASSERT_TRUE(bar.CreateBar(&host));
    EXPECT_TRUE(dialogs.IsToolBar(&bar));
    EXPECT_FALSE(dialogs.IsToolBar(&host));
    EXPECT_EQ(static_cast<CLxToolBar*>(&bar), LxToolbarControlServices().ToolBarFromWindow(&bar));
    EXPECT_EQ(nullptr, LxToolbarControlServices().ToolBarFromWindow(&host));
    CLxOutlookBarPane pane;
    EXPECT_EQ(nullptr, LxToolbarControlServices().ToolBarFromWindow(&pane))
        << "an outlook bar pane shows no button tips";
    VisitedBars().clear();
    LxToolbarLookServices().ForEachToolBar(RecordBar);
    EXPECT_EQ(1, std::count(VisitedBars().begin(), VisitedBars().end(), bar.GetSafeHwnd()));
    LxToolbarServices().FontsChanged();
    EXPECT_EQ(1, bar.fontChanges);
    bar.DestroyWindow();
    host.DestroyWindow();
}

// The looks read a desktop alert and its caption buttons through the controls' interface as well.
TEST(Layers, TheLooksReadTheDesktopAlertsFromTheSheets)
{
    RegisterEveryLayer();
    CLxPopupWindow* alert = new CLxPopupWindow;
    alert->smallCaption = FALSE;
    alert->tailPosition = 3;
    alert->tailSize = 12;
    alert->animationDone = TRUE;
    LxPopupWindowLook look;
    ASSERT_TRUE(LxControlLookServices().ReadPopupWindow(alert, look));
    EXPECT_FALSE(look.smallCaption);
    EXPECT_TRUE(look.captionColors);
    EXPECT_EQ(3, look.sideStripKind);
    EXPECT_EQ(12, look.sideStripSize);
    alert->animationDone = FALSE;
    ASSERT_TRUE(LxControlLookServices().ReadPopupWindow(alert, look));
    EXPECT_EQ(0, look.sideStripKind) << "no tail while the alert opens";
    delete alert;
    CLxPopupWndButton button;
    EXPECT_EQ(static_cast<CLxButton*>(&button), LxControlLookServices().ButtonOfPopupButton(&button));
}

// The library combo box's drop button reaches the looks as the combo control it is: the flat and gradient looks
// frame it all round while it is pressed, where other drop buttons get a line at their left edge only.
TEST(Layers, TheLibraryComboBoxDropButtonIsFramedAsAComboControl)
{
    RegisterEveryLayer();
    CLxToolbarComboBoxButton* dropButton = LxToolbarControlServices().ComboBoxDropButton();
    ASSERT_NE(nullptr, dropButton);
    CLxToolbarComboBoxButton other;
    EXPECT_TRUE(LxToolbarLookServices().ComboButtonIsControl(dropButton));
    EXPECT_FALSE(LxToolbarLookServices().ComboButtonIsControl(&other));
    for (CRuntimeClass* lookClass : {RUNTIME_CLASS(CLxVisualManagerXP), RUNTIME_CLASS(CLxVisualManager2003)}) {
        CLxVisualManager::SetDefaultManager(lookClass);
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        for (CLxToolbarComboBoxButton* button : {dropButton, &other}) {
            TestSurface surface(20, 20, RGB(255, 255, 255));
            look->DrawComboDropButtonFace(&surface.Dc(), CRect(0, 0, 20, 20), FALSE, TRUE, FALSE, button);
            const BOOL framed = surface.Color(19, 10) == surface.Color(0, 10);
            EXPECT_EQ(button == dropButton, framed) << lookClass->m_lpszClassName;
        }
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}
