// The mouse wheel's notches.
#include "framework/Pch.h"
#include "framework/MouseWheel.h"

#include <algorithm>

// Turns raw wheel deltas into whole notches, carrying the remainder between messages, and scales
// them to lines or pages by the user's setting.
int CWheelTurns::TakeNotches(int zDelta)
{
    if ((m_nRest > 0 && zDelta < 0) || (m_nRest < 0 && zDelta > 0))
        m_nRest = 0;
    m_nRest += zDelta;
    // Division truncates towards zero, so the rest keeps the turn's sign: deltas 50 and 80 make
    // 130, one notch with 10 left.
    const int nNotches = m_nRest / WHEEL_DELTA;
    m_nRest -= nNotches * WHEEL_DELTA;
    return nNotches;
}

CWheelSteps CWheelTurns::TakeSteps(int zDelta, UINT nLinesPerNotch)
{
    return StepsOf(TakeNotches(zDelta), nLinesPerNotch);
}

CWheelSteps CWheelTurns::StepsOf(int nNotches, UINT nLinesPerNotch)
{
    CWheelSteps steps;
    if (nLinesPerNotch == WHEEL_PAGESCROLL) {
        steps.nCount = nNotches;
        steps.bPages = TRUE;
    } else {
        // The cap keeps the cast positive; -2 notches at 3 lines give -6.
        steps.nCount = nNotches * static_cast<int>(std::min<UINT>(nLinesPerNotch, 0x7FFF));
    }
    return steps;
}

CWheelSteps CWheelTurns::TakeSteps(int zDelta)
{
    return TakeSteps(zDelta, AfxGetWheelScrollLines());
}

UINT AfxGetWheelScrollLines()
{
    UINT nLines = 3;
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0))
        nLines = 3;
    return nLines;
}
