// Installs what the colors layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any edit opens its calculator.
void LxRegisterColorsLayer();
