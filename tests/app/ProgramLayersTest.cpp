// The program registers every user-interface library area it links.
#include "framework/Pch.h"
#include "app/App.h"
#include "uilib/foundation/LayerServices.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ProgramLayers, StartRegistersEveryLinkedAreaAndItsServices)
{
    RegisterProgramLayers();
    EXPECT_TRUE(LxCheckLayersRegistered(LxLinkedAreas()));
    // The program links the whole library, up to its frames and sheets.
    int linked = 0;
    BOOL frames = FALSE;
    for (const char* const* area = LxLinkedAreas(); *area != nullptr; ++area, ++linked)
        frames = frames || std::strcmp(*area, "frames") == 0;
    EXPECT_TRUE(frames);
    EXPECT_GE(linked, 9);
}
