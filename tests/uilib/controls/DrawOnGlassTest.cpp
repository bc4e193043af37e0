// Drawing-on-glass switch: scopes set the one library-wide flag and restore what they found.
#include "framework/Pch.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/ToolBarImages.h"

#include <gtest/gtest.h>

namespace {

// The switch as the program found it, read while the test program loads, before any test has run; the switch is a
// constant-initialised flag, so it holds its first value here.
struct GlassSwitchAtLoad {
    BOOL scope = CLxDrawOnGlass::IsDrawingOnGlass();
    BOOL drawing = LxImageSwitches::DrawingOnGlass();
    BOOL strips = CLxToolBarImages::drawingOnGlass;
};
const GlassSwitchAtLoad glassSwitchAtLoad;

} // namespace

// Off at start whatever runs first, for every reader of the switch.
TEST(DrawOnGlass, SwitchIsOffAtStart)
{
    EXPECT_FALSE(glassSwitchAtLoad.scope);
    EXPECT_FALSE(glassSwitchAtLoad.drawing);
    EXPECT_FALSE(glassSwitchAtLoad.strips);
}

TEST(DrawOnGlass, Scope_SetsFlagReadByDrawManagerAndImageStrips_AndRestoresIt)
{
    {
        CLxDrawOnGlass glass(TRUE);
        EXPECT_TRUE(CLxDrawOnGlass::IsDrawingOnGlass());
        EXPECT_TRUE(LxImageSwitches::DrawingOnGlass());
        EXPECT_TRUE(CLxToolBarImages::drawingOnGlass);
    }
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
    EXPECT_FALSE(LxImageSwitches::DrawingOnGlass());
    EXPECT_FALSE(CLxToolBarImages::drawingOnGlass);
}

TEST(DrawOnGlass, NestedScopes_EachRestoresTheValueItFound)
{
    {
        CLxDrawOnGlass outer(TRUE);
        {
            CLxDrawOnGlass inner(FALSE);
            EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
            EXPECT_FALSE(CLxToolBarImages::drawingOnGlass);
        }
        EXPECT_TRUE(CLxDrawOnGlass::IsDrawingOnGlass());
        EXPECT_TRUE(CLxToolBarImages::drawingOnGlass);
    }
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
}

TEST(DrawOnGlass, ScopeWithCurrentValue_ChangesNothing)
{
    {
        CLxDrawOnGlass same(FALSE);
        EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
    }
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
    CLxDrawOnGlass on(TRUE);
    {
        CLxDrawOnGlass again(TRUE);
        EXPECT_TRUE(CLxDrawOnGlass::IsDrawingOnGlass());
    }
    EXPECT_TRUE(CLxDrawOnGlass::IsDrawingOnGlass());
}

TEST(DrawOnGlass, DestroyedThroughBasePointer_RestoresSwitch)
{
    struct ButtonGlass : CLxDrawOnGlass
    {
        explicit ButtonGlass(BOOL value) : CLxDrawOnGlass(value) {}
    };
    CLxDrawOnGlass* scope = new ButtonGlass(TRUE);
    EXPECT_TRUE(CLxDrawOnGlass::IsDrawingOnGlass());
    delete scope;
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
}
