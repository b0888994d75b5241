// The window's geometry: frames, sill and glass as prisms (3D kind) or as
// curves (2D kind), in the window frame (X along the width, Y up, Z out of
// the wall), and the opening outline the drill prism is made from.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"

// The runs of framed positions of a cyclic mask (-1 not framed): none for an
// empty mask, the whole mask as one run when nothing is -1, otherwise one run
// per framed position after a -1, listed by start, each running on past the
// end where the mask wraps.
DynamicArray<Interval> FindChunksLoop(const DynamicArray<int>& mask);
