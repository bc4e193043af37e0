// Registers what the grid area provides to the areas below it.
#pragma once

// Called once at start (by the program and by tests) before any grid is drawn.
void LxRegisterGridLayer();
