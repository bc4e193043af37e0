// Drawing-on-glass switch: scopes set the one library-wide flag and restore what they found.
#include "framework/Pch.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/ToolBarImages.h"

#include <gtest/gtest.h>

TEST(DrawOnGlass, SwitchIsOffAtStart)
{
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass());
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
