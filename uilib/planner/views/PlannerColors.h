// GetPlannerColors: a set of related planner colours derived from one base colour, for the looks' colour sets.
#pragma once
#include "framework/Pch.h"

// Number of colours in a look's colour set.
constexpr int kPlannerColorSetSize = 12;

// Fills members 2, 3, 4, 6, 7, 8, 9 and 10 (counted from 1) of a set of kPlannerColorSetSize colours from base;
// members 1, 5, 11 and 12 stay as the caller set them. Nothing for a null set.
void GetPlannerColors(COLORREF base, COLORREF* colors);
