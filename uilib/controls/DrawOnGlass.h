// CLxDrawOnGlass: scope object that turns the library-wide drawing-on-glass switch on or off.
#pragma once
#include <windows.h>

class CLxDrawOnGlass {
public:
    // Saves the current value of the switch and sets it to `value`.
    explicit CLxDrawOnGlass(BOOL value);
    // Sets the switch back to the saved value.
    virtual ~CLxDrawOnGlass();
    CLxDrawOnGlass(const CLxDrawOnGlass&) = delete;
    CLxDrawOnGlass& operator=(const CLxDrawOnGlass&) = delete;

    // The switch as the drawing code reads it.
    static BOOL IsDrawingOnGlass();

private:
    BOOL savedValue;
};
