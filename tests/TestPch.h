// Precompiled header of the test programs: the framework's platform headers and GoogleTest.
#pragma once
#include "framework/Pch.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
