// Fixture of the Office 2010 look tests: the look made current in a chosen style, and pixel helpers.
#pragma once
#include "LookFixture.h"

class CLxVisualManager2010;

// The colour of a pixel of an image strip's well, (-2) outside it.
COLORREF ImageWellPixel(CLxToolBarImages& strip, int x, int y);
// Each channel of a within tolerance of b's.
bool NearRgb(COLORREF a, COLORREF b, int tolerance);

// The Office 2010 look as the current one in a chosen style (blue at first), in the test palette; the base look
// afterwards.
class Office2010LookTest : public LookTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts in (and takes away) a fixture's element services before the first look is made.
    virtual void InstallServices() {}
    virtual void RemoveServices() {}
    // A new 2010 manager, the style chosen before it exists (a style without a document loads nothing).
    void MakeCurrent(int style);
    CLxVisualManager2010* Look2010() { return look; }

    CLxVisualManager2010* look = nullptr;
};
