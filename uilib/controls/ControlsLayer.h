// Registers what the controls area provides to the areas below it.
#pragma once

// Called once at start (by the program and by tests) before any control is drawn.
void LxRegisterControlsLayer();
