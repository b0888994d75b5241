// SEdg: the surface edges of a mesh that run through the same stored points
// as a segment, found through the point-surface lists of the topology.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

template <class T>
class BaseSegment;
class SurfTopo;

// A surface edge found for a segment: surface, loop, edge, and 0 when it runs
// through the points in the segment's order, 1 when in reverse.
struct SIEO {
    std::int32_t m_surfI = -1;
    std::int32_t m_ih = -1;
    std::int32_t m_edgI = -1;
    std::int32_t m_orient = -1;
};

static_assert(sizeof(SIEO) == 16);

class SEdg {
public:
    // Appends every surface edge with the segment's control-point count and
    // its store indices, forwards (listed at its first point) or backwards
    // (at its last; not asked when both ends are one point). Nothing is
    // appended when out is not empty or the point-surface lists do not cover
    // the store. The lists must describe the current surfaces.
    static void FindSharedEdges(const SurfTopo& surftop, DynamicArray<SIEO>& out, const BaseSegment<double>& seg);
};

// Fewer than two surface edges run through the segment's points: it bounds
// one surface only (or none).
bool IsShort(const SurfTopo& surftop, const BaseSegment<double>& seg);
