// The frames area registers itself when its program starts.
#include "framework/Pch.h"
#include "uilib/foundation/LayerServices.h"

#include <gtest/gtest.h>

TEST(FramesLayer, Registered)
{
    EXPECT_TRUE(LxIsLayerRegistered("frames"));
}
