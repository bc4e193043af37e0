// Every uilib area linked into the program registers, and with it every services interface it provides.
#include "framework/Pch.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/visual/LookServices.h"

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
