// Installs what the planner layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests) before any look draws a planner view.
void LxRegisterPlannerLayer();
