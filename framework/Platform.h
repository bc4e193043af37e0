// What the system underneath is, where the framework works around a system's own behaviour.
#pragma once
#include <windows.h>

// TRUE when the program runs under Wine (its ntdll exports wine_get_version), not on Windows.
BOOL AfxRunningUnderWine();
