// Registration of the framework's own named window classes (DefWindowProc, arrow cursor).
#pragma once
#include <windows.h>

// Registers lpszClassName with these attributes unless a class of that name exists; TRUE when it exists.
BOOL AfxRegisterFrameworkClass(LPCWSTR lpszClassName, UINT nStyle, HBRUSH hbrBackground, HICON hIcon = nullptr);
