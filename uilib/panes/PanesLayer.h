// Installs what the panes layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any tasks pane is created.
void LxRegisterPanesLayer();
