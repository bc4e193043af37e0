// The program tests' application object.
#pragma once
#include "tests/TestApp.h"

CMessageRecordingApp& AppTestApp();
