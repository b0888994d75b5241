// Colour helpers of the toolkit: channel-by-channel sums for highlight and
// pressed states.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "system/WndGx/Draw/VertexGx.h"

// Per channel (alpha, red, green, blue) the sum of the two, capped at 255.
uint32_t AddColorSat(uint32_t a, uint32_t b);

// The colour of a line or thumb under the pointer: the style's colour 28
// brightened by colour 30.
uint32_t HoverColor();

// AddColorSat on the first colours and on the second colours.
Pair<uint32_t, uint32_t>& AddColorPairSat(Pair<uint32_t, uint32_t>& out, const Pair<uint32_t, uint32_t>& a,
                                          const Pair<uint32_t, uint32_t>& b);

// The two triangles over a box, (x0, y0) (x1, y0) (x1, y1) and (x0, y0)
// (x1, y1) (x0, y1), at z 0 in colour c: the background of a control.
void BoxQuad(s_GxVert_PosCol (&out)[6], const FltBox2& box, uint32_t c);

class FontGx;
class MeshGx;
// The mesh takes the font's laid-out glyphs with the font's material, or
// clears its triangles when there are none.
void TakeGlyphs(MeshGx& mesh, FontGx& font);
// A caption laid out over the box, (x0, y1)-(x1, y0) in whole pixels, at
// depth 0.5, into the font's emptied list and taken by the mesh.
void LayCaption(MeshGx& mesh, FontGx& font, const FltBox2& box, uint32_t colour, const char* text,
                const ec_LRC& align_x, const ec_DUC& align_y);
