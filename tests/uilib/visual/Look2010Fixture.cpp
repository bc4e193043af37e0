// Fixture of the Office 2010 look tests.
#include "Look2010Fixture.h"
#include "RenderSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2010.h"

#include <cstdlib>
#include <vector>

// Makes the Office 2010 look current for a test and undoes it afterwards. SetUp runs the base
// fixture first, then the fixture's own services, then a fresh manager; TearDown drops the manager
// before it takes those services away. The two pixel helpers are free functions, used by the tests
// of other looks too.
COLORREF ImageWellPixel(CLxToolBarImages& strip, int x, int y)
{
    int width = 0;
    int height = 0;
    const std::vector<DWORD> pixels = ReadBitmapPixels(strip.GetImageWell(), width, height);
    if (pixels.empty() || x >= width || y >= height)
        return (COLORREF)-2;
    const DWORD p = pixels[y * width + x];
    // The pixel holds blue in its low byte and a COLORREF red, so 0x00102030 comes out as
    // 0x00302010.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool NearRgb(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

void Office2010LookTest::SetUp()
{
    LookTest::SetUp();
    InstallServices();
    MakeCurrent(CLxVisualManager2010::Style2010Blue);
}

void Office2010LookTest::TearDown()
{
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
    RemoveServices();
    LookTest::TearDown();
}

void Office2010LookTest::MakeCurrent(int style)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2010::SetStyle(style);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2010));
    Look(); // the new look reloads the system colours: create it before the palette goes in
    g_globalUiData.bitsPerPixel = 32;
    ApplyPalette();
    // RefreshColors comes last, as it works from the palette just applied.
    look = static_cast<CLxVisualManager2010*>(Look());
    look->RefreshColors();
}
