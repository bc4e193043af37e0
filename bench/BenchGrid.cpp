#include "framework/Pch.h"
#include "BenchGrid.h"

void CBenchGridWindow::Open(int columns)
{
    owner.CreateEx(0, L"Static", L"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
    grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &owner, 1);
    for (int c = 0; c < columns; ++c)
        grid->InsertColumn(c, L"Column", 90);
}

CBenchGridWindow::~CBenchGridWindow()
{
    if (grid->GetSafeHwnd() != nullptr)
        grid->DestroyWindow();
    delete grid;
    if (owner.GetSafeHwnd() != nullptr)
        owner.DestroyWindow();
}
