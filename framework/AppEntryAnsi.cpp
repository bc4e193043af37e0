// The framework's entry for programs built with the classic entry (WinMain); the command line is taken wide.
#include "framework/App.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, ::PathGetArgsW(::GetCommandLineW()), nCmdShow);
}
