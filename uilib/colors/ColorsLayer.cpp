// Everything the colors area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/colors/ColorsLayer.h"

#include "uilib/colors/Calculator.h"
#include "uilib/colors/ColorBar.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/controls/Edit.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// The edit's calculator button opens the calculator in a popup menu under the edit.
class ColorsControlServices : public CLxColorsControlServices {
public:
    CWnd* OpenCalculatorPopup(CLxEdit* edit, double value, const CStringList& commandNames,
                              const CList<UINT, UINT>& extendedCommands, const CString& inputText, CPoint at,
                              BOOL rightAligned) override
    {
        auto* popup = new CLxCalculatorPopup(value, 0, edit);
        CLxCalculator& calculator = popup->GetCalculator();
        if (!commandNames.IsEmpty())
            calculator.SetAdditionalCommandNames(commandNames);
        if (!extendedCommands.IsEmpty())
            calculator.SetExtendedCommands(extendedCommands);
        if (!inputText.IsEmpty())
            calculator.SetInputText(inputText);
        popup->SetRightAlign(rightAligned);
        // A popup that cannot be made deletes itself.
        if (!popup->CreatePopup(edit, at.x, at.y, nullptr, TRUE, FALSE))
            return nullptr;
        calculator.SetFocus();
        CRect window;
        popup->GetWindowRect(window);
        popup->UpdateShadow(window);
        return popup;
    }
};

// The looks read the calculator's bar record (placed in a dialog, visual-manager style).
class ColorsLookServices : public CLxColorsLookServices {
public:
    CLxBaseControlBar* CalculatorBar(CLxCalculator* calculator) override { return calculator; }
    BOOL ReadColorsBar(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        if (auto* colorBar = DYNAMIC_DOWNCAST(CLxColorBar, bar)) {
            look.barClass = LxBarClassColorBar;
            // A colour menu's palette is the one colour bar that is not in tool-bar mode.
            look.colorBarStandalone = colorBar->isToolBarMode;
            return TRUE;
        }
        if (DYNAMIC_DOWNCAST(CLxCalculator, bar) == nullptr)
            return FALSE;
        look.barClass = LxBarClassCalculator;
        return TRUE;
    }
};

} // namespace

void LxRegisterColorsLayer()
{
    static ColorsControlServices controls;
    LxSetColorsControlServices(&controls);
    static ColorsLookServices looks;
    LxSetColorsLookServices(&looks);
    LxMarkLayerRegistered("colors");
}
