// Registers what the dialogs area provides to the areas below it.
#pragma once

// Called once at start (by the program and by tests) before any library window is created.
void LxRegisterDialogsLayer();
