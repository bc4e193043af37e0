// Every uilib area linked into the program registers, and with it every services interface it provides.
#include "framework/Pch.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/dialogs/DialogsLayer.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/frames/FramesLayer.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/sheets/SheetsLayer.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/visual/VisualLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The areas the build linked into this program, lowest first.
std::vector<std::string> LinkedAreas()
{
    std::vector<std::string> areas;
    std::istringstream list(LX_UILIB_AREAS);
    std::string area;
    while (std::getline(list, area, ','))
        areas.push_back(area);
    return areas;
}

BOOL IsLinked(const char* area)
{
    const std::vector<std::string> areas = LinkedAreas();
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

// What the program does at start; a new area adds its call here and there.
void RegisterEveryLayer()
{
    LxRegisterVisualLayer();
    LxRegisterControlsLayer();
    LxRegisterDialogsLayer();
    LxRegisterGridLayer();
    LxRegisterDockingLayer();
    LxRegisterToolbarsLayer();
    LxRegisterFramesLayer();
    LxRegisterSheetsLayer();
}

} // namespace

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
