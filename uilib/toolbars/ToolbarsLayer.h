// Installs what the toolbar layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any tool bar is drawn.
void LxRegisterToolbarsLayer();
