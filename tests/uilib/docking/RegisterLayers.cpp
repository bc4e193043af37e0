// Registers the uilib areas this test program links, as the program does at start.
#include "framework/Pch.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/dialogs/DialogsLayer.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/visual/VisualLayer.h"

#include <gtest/gtest.h>

namespace {

class RegisteredLayers : public ::testing::Environment {
public:
    void SetUp() override
    {
        LxRegisterVisualLayer();
        LxRegisterControlsLayer();
        LxRegisterDialogsLayer();
        LxRegisterGridLayer();
        LxRegisterDockingLayer();
    }
};

[[maybe_unused]] ::testing::Environment* const g_layers = ::testing::AddGlobalTestEnvironment(new RegisteredLayers);

} // namespace
