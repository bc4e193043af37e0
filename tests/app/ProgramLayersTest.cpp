// The program's application is the library's application class, and it registers every library area it links.
#include "framework/Pch.h"
#include "app/App.h"
#include "uilib/foundation/LxWinApp.h"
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

TEST(ProgramLayers, ApplicationIsTheLibrarysApplicationClass)
{
    // Frames read the library application's settings when they make toolbars.
    EXPECT_TRUE(RUNTIME_CLASS(CTovraneApp)->IsDerivedFrom(RUNTIME_CLASS(CLxWinApp)));
    EXPECT_TRUE(RUNTIME_CLASS(CTovraneApp)->IsDerivedFrom(RUNTIME_CLASS(CWinApp)));
}
