// Registers what the visual area provides to the areas below it.
#pragma once

// Called once at start (by the program and by tests) before any window is drawn.
void LxRegisterVisualLayer();
