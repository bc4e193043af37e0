// The grid the grid benches measure: an 800 x 600 grid of named columns in a visible popup owner.
#pragma once
#include "framework/FrameworkCore.h"

#include "uilib/grid/GridCtrl.h"

class CBenchGridWindow {
public:
    CBenchGridWindow() = default;
    CBenchGridWindow(const CBenchGridWindow&) = delete;
    CBenchGridWindow& operator=(const CBenchGridWindow&) = delete;
    // Destroys the grid and its owner.
    ~CBenchGridWindow();
    // Creates the owner and the grid (set the grid's options before) with that many 90-pixel columns; false with
    // the reason printed when a window could not be made.
    bool Open(int columns);

    CWnd owner;
    CLxGridCtrl* grid = new CLxGridCtrl;
};
