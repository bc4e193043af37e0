// Installs what the graphics layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any graphics manager is created.
void LxRegisterGraphicsLayer();
