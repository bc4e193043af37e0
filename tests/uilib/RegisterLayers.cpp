// Registers the uilib areas the test program links, as the program does at start, and fails loudly when one did not.
#include "framework/Pch.h"
#include "uilib/foundation/LayerServices.h"

#include <gtest/gtest.h>

namespace {

class RegisteredLayers : public ::testing::Environment {
public:
    void SetUp() override
    {
        LxRegisterLinkedLayers();
        ASSERT_TRUE(LxCheckLayersRegistered(LxLinkedAreas()));
    }
};

[[maybe_unused]] ::testing::Environment* const g_layers = ::testing::AddGlobalTestEnvironment(new RegisteredLayers);

} // namespace
