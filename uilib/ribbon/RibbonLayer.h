// Installs what the ribbon layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any look draws a ribbon element.
void LxRegisterRibbonLayer();
