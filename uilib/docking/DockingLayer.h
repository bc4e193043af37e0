// Installs what the docking layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any bar is drawn.
void LxRegisterDockingLayer();
