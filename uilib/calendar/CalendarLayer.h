// Installs what the calendar layer provides to the layers below it.
#pragma once

// Called once at start (by the program and by tests): the grid's date-time cells edit with the library's picker.
void LxRegisterCalendarLayer();
