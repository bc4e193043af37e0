// The flat and gradient looks on real colour bars, calculators and calendar bars: each is filled as its own kind
// of bar, not as a popup menu.
#include "tests/TestSurface.h"
#include "uilib/calendar/CalendarBar.h"
#include "uilib/colors/Calculator.h"
#include "uilib/colors/ColorBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManagerXP.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PopupBarsLook : public ::testing::Test {
protected:
    void SetUp() override { savedDepth = g_globalUiData.bitsPerPixel; }
    void TearDown() override
    {
        g_globalUiData.bitsPerPixel = savedDepth;
        CLxVisualManager::SetDefaultManager(nullptr);
    }
    int savedDepth = 0;
};

TEST_F(PopupBarsLook, ColourCalculatorAndCalendarBarsAreFilledAsTheirOwnKind)
{
    CArray<COLORREF, COLORREF> colors;
    colors.Add(RGB(255, 0, 0));
    CList<COLORREF, COLORREF> documentColors;
    CLxColorBar standalone;
    CLxColorBar palette(colors, RGB(255, 0, 0), nullptr, nullptr, nullptr, documentColors, 1, 0, 0, (COLORREF)-1, 0);
    CLxCalculator calculator;
    CLxCalendarBar calendar;
    for (CRuntimeClass* lookClass : {RUNTIME_CLASS(CLxVisualManagerXP), RUNTIME_CLASS(CLxVisualManager2003)}) {
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::SetDefaultManager(lookClass);
        auto* look = static_cast<CLxVisualManagerXP*>(CLxVisualManager::GetInstance());
        look->RefreshColors();
        const COLORREF barBack = look->barBackgroundColor;
        const COLORREF menuBack = look->menuBackgroundColor;
        const COLORREF face = g_globalUiData.barFaceColor;
        ASSERT_NE(barBack, menuBack) << lookClass->m_lpszClassName;
        ASSERT_NE(face, menuBack) << lookClass->m_lpszClassName;
        struct Case {
            const char* name;
            CLxBaseControlBar* bar;
            COLORREF color;
        };
        // A docked, floating or child colour bar takes the bar background; a colour menu's palette and the
        // calendar take the menu background; a calculator keeps the base look's bar face.
        const Case cases[] = {{"colour bar", &standalone, barBack},
                              {"colour menu palette", &palette, menuBack},
                              {"calculator", &calculator, face},
                              {"calendar bar", &calendar, menuBack}};
        for (const Case& c : cases) {
            TestSurface surface(40, 20, RGB(1, 2, 3));
            look->FillBarBackground(&surface.Dc(), c.bar, CRect(0, 0, 40, 20), CRect(0, 0, 40, 20));
            EXPECT_EQ(surface.Color(2, 10), c.color) << lookClass->m_lpszClassName << ": " << c.name;
            EXPECT_EQ(surface.Color(30, 10), c.color) << lookClass->m_lpszClassName << ": " << c.name;
        }
    }
}

} // namespace
