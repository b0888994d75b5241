// Runs of equal consecutive values in a list of integer pairs, and the value
// whose run is longest. Equal values apart from each other form separate
// runs: the answer is the longest unbroken stretch, not the value that occurs
// most often overall.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Vec.h"

// One value and one count per run, in list order; both outputs are emptied
// first.
void CountVec2iRuns(const DynamicArray<Vec2<int>>& list, DynamicArray<Vec2<int>>& values,
                    DynamicArray<int>& counts);
// The value of the longest run, the earliest on a tie; false (out untouched)
// for an empty list.
bool MostFrequentVec2i(const DynamicArray<Vec2<int>>& list, Vec2<int>& out);
