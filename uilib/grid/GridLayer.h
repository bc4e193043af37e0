// Installs what the grid layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any grid is drawn.
void LxRegisterGridLayer();
