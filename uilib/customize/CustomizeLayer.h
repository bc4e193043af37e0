// Installs what the customize layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any frame offers customisation.
void LxRegisterCustomizeLayer();
