// Colour helpers of the toolkit: channel-by-channel sums for highlight and
// pressed states.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "system/WndGx/Draw/VertexGx.h"

// Per channel (alpha, red, green, blue) the sum of the two, capped at 255.
uint32_t AddColorSat(uint32_t a, uint32_t b);

// AddColorSat on the first colours and on the second colours.
Pair<uint32_t, uint32_t>& AddColorPairSat(Pair<uint32_t, uint32_t>& out, const Pair<uint32_t, uint32_t>& a,
                                          const Pair<uint32_t, uint32_t>& b);

// The two triangles over a box, (x0, y0) (x1, y0) (x1, y1) and (x0, y0)
// (x1, y1) (x0, y1), at z 0 in colour c: the background of a control.
void BoxQuad(s_GxVert_PosCol (&out)[6], const FltBox2& box, uint32_t c);
