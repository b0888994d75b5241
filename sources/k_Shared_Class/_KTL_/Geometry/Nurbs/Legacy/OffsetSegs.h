// The legacy offset of whole segment chains: every segment is offset on its
// own (exactly when straight or a circular arc, else as a curved segment; a
// copy for distance 0) and the pieces are joined into chains.
//
// OffsetSegsLegacy keeps only the first chain of the join, in world
// coordinates: what the railing and stair builders were made on. Its output
// segments are offset segments that refer to the source chain, which must
// outlive them; so do the chains of OffsetNSegToOSegCS, which stay in the
// coordinate system's local coordinates. The mesh curve's offset
// (Cur::OffsetCurCS) makes independent curves. Instances: double only.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegCS.h"

// Appends to out the segments of the first chain of the offset of src.
template <class T>
void OffsetSegsLegacy(Container<BaseSegment<T>>& out, const Container<BaseSegment<T>>& src,
                      const NOffsetParam<T>& param, bool closed, const CSys<T>* cs, T tol);

// Appends to out every chain of the offset of seg_world, segment i offset by
// entry i of seg_offset (an empty entry: a copy).
template <class T>
void OffsetNSegToOSegCS(Container<Container<OffsetSegCS<T>>>& out, const Container<BaseSegment<T>>& seg_world,
                        const Container<NOffsetParam<T>>& seg_offset, bool closed, const CSys<T>* cs, T tol);

extern template void OffsetSegsLegacy<double>(Container<BaseSegment<double>>&, const Container<BaseSegment<double>>&,
                                              const NOffsetParam<double>&, bool, const CSys<double>*, double);
extern template void OffsetNSegToOSegCS<double>(Container<Container<OffsetSegCS<double>>>&,
                                                const Container<BaseSegment<double>>&,
                                                const Container<NOffsetParam<double>>&, bool, const CSys<double>*,
                                                double);
