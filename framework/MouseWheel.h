// The mouse wheel: a window's turns counted in whole notches, and the user's setting of what a notch scrolls.
#pragma once
#include <windows.h>

// What whole notches scroll by the user's setting: a count of lines, or of pages. Signed as the wheel's delta:
// positive away from the user (up, or left), negative towards the user.
struct CWheelSteps {
    int nCount = 0;
    BOOL bPages = FALSE;
};

// One window's wheel turns. A wheel or a precision touchpad may send less than a notch (WHEEL_DELTA) a message:
// what a message leaves over is kept for the next, so that small turns scroll as far as whole notches. A turn the
// other way starts afresh: what was kept of the earlier direction is dropped.
class CWheelTurns {
public:
    // Adds the message's delta; the whole notches it completes, signed as the delta.
    int TakeNotches(int zDelta);
    // The same notches in the user's unit: nLinesPerNotch lines a notch, or one page a notch for WHEEL_PAGESCROLL.
    CWheelSteps TakeSteps(int zDelta, UINT nLinesPerNotch);
    // TakeSteps with the user's current setting.
    CWheelSteps TakeSteps(int zDelta);
    // Whole notches in the user's unit, as TakeSteps gives them.
    static CWheelSteps StepsOf(int nNotches, UINT nLinesPerNotch);
    void Reset() { m_nRest = 0; }
    int GetRest() const { return m_nRest; }

private:
    int m_nRest = 0;
};

// The user's lines a notch (SPI_GETWHEELSCROLLLINES): WHEEL_PAGESCROLL for a page, 3 when it cannot be read.
UINT AfxGetWheelScrollLines();
