/*
 * Builds a grid child inside a popup owner, stopping at the first window that fails, and takes the
 * pair down in reverse order.
 */
#include "framework/Pch.h"
#include "BenchGrid.h"
#include "BenchChild.h"

bool CBenchGridWindow::Open(int columns)
{
    if (!owner.CreateEx(0, L"Static", L"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0)) {
        BenchFailure("the grid's owner window could not be made (error %lu)", ::GetLastError());
        return false;
    }
    if (!grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &owner, 1)) {
        BenchFailure("the grid window could not be made (error %lu)", ::GetLastError());
        return false;
    }
    for (int c = 0; c < columns; ++c)
        grid->InsertColumn(c, L"Column", 90);
    return true;
}

CBenchGridWindow::~CBenchGridWindow()
{
    // The handle tests cover an Open that failed or was never called; the grid object exists
    // either way.
    if (grid->GetSafeHwnd() != nullptr)
        grid->DestroyWindow();
    delete grid;
    if (owner.GetSafeHwnd() != nullptr)
        owner.DestroyWindow();
}
