// Installs what the frames layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any frame is created.
void LxRegisterFramesLayer();
// Registers the frames' answers to the docking area (part of LxRegisterFramesLayer).
void LxRegisterFrameDockingLink();
