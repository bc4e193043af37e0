// Registers the uilib areas this test program links, as the program does at start.
#include "framework/Pch.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/visual/VisualLayer.h"

#include <gtest/gtest.h>

namespace {

class RegisteredLayers : public ::testing::Environment {
public:
    void SetUp() override
    {
        LxRegisterVisualLayer();
        LxRegisterControlsLayer();
    }
};

[[maybe_unused]] ::testing::Environment* const g_layers = ::testing::AddGlobalTestEnvironment(new RegisteredLayers);

} // namespace
