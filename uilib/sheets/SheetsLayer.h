// Installs what the sheets layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any sheet or alert is created.
void LxRegisterSheetsLayer();
