// CutByCurs: the cut of the cut utilities. The holder carries the cut curves
// (and, when it is not flat, the polygons to cut with) on the edited
// object's sink; the cutter is the edited object, whose volumes are cut.
// The result goes into the holder's sink: new polygons written, replaced
// elements deleted.
//
// Modes: 0 no cut, the holder's mesh written back as new geometry; 1 the
// cutter's faces split along the curves swept through it (or, with
// merge_by_cutter, along the curves lying on them), nothing removed; 2 to 4
// the volume cut modes (CVolumes) of the cutter's volumes by the swept
// closed curves, or by the holder's own polygons when it is not flat.
#pragma once

#include "_KTL_/Geometry/CSys.h"

class GObj;
class _PrimObj;
struct UVParams;

// cs is the tool plane the curves are swept across (along its k axis);
// tolA is the chord tolerance of curved segments, tolB that of the cut.
// With merge, coplanar neighbours of the result are joined before writing.
void CutByCurs(_PrimObj& holder, bool cut, int mode, bool merge, GObj& cutter, const CSys<double>& cs, double tolA,
               double tolB, bool merge_by_cutter, UVParams* uv);
