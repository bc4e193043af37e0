// The ribbon test frame in an Office 2007 or 2010 look and style, and the base look again afterwards.
#pragma once
#include "RibbonBarFixture.h"

#include "tests/uilib/visual/OfficeStyles.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/visual/VisualManager2010.h"

// The bar of the ribbon tests in an Office look; the base look again afterwards.
class RibbonOfficeLook : public RibbonBarTest {
protected:
    void SetUp() override
    {
        // The depth and both styles are read before anything changes them, because Use2007 below
        // already overwrites the depth and the 2007 style.
        savedBits = g_globalUiData.bitsPerPixel;
        saved2007 = CLxVisualManager2007::GetStyle();
        saved2010 = CLxVisualManager2010::GetStyle();
        RibbonBarTest::SetUp();
        Use2007(CLxVisualManager2007::StyleBlue);
    }
    void TearDown() override
    {
        // The Office look is dropped first, so the styles go back while neither Office look is the
        // default. The refresh comes last, once depth and styles are restored.
        CLxVisualManager::SetDefaultManager(nullptr);
        g_globalUiData.bitsPerPixel = savedBits;
        CLxVisualManager2007::SetStyle(saved2007);
        CLxVisualManager2010::SetStyle(saved2010);
        CLxVisualManager::GetInstance()->RefreshColors();
        RibbonBarTest::TearDown();
    }
    void Use(CRuntimeClass* look)
    {
        CLxVisualManager::SetDefaultManager(look);
        // The depth must be set before RefreshColors: after a refresh at 8 bits the look's
        // CanDraw() is false and it draws as its fallback.
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::GetInstance()->RefreshColors();
        SetBarWidth(900);
    }
    void Use2007(int style)
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2007::SetStyle(style);
        Use(RUNTIME_CLASS(CLxVisualManager2007));
    }
    void Use2010(int style)
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2010::SetStyle(style);
        Use(RUNTIME_CLASS(CLxVisualManager2010));
    }
    void UseStyle(const OfficeStyle& style)
    {
        if (style.look2010)
            Use2010(style.style);
        else
            Use2007(style.style);
    }
    // The cast is unchecked. It holds for both looks, since the 2010 one derives from the 2007
    // one, but not after TearDown has reset the default manager.
    CLxVisualManager2007* Look() { return static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance()); }
    // Null when the element is not a CLxRibbonButton, so callers can assert on it.
    CLxRibbonButton* Button(CLxRibbonCategory* category, int panel, int index)
    {
        return DYNAMIC_DOWNCAST(CLxRibbonButton, category->GetPanel(panel)->GetElement(index));
    }

    int savedBits = 32;
    int saved2007 = 0;
    int saved2010 = 0;
};
