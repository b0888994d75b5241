// PntTopo: the position of a point on an element, by element index, point
// index, loop, edge and edge point, and the grid column and row (0 off grids).
// The point store's topology table is an array of them; segments read it as
// an element position (ElemPos).
#pragma once

#include <cstddef>
#include <cstdint>

struct PntTopo {
    std::int32_t ElemI = -1;
    std::int32_t Pnt = -1;
    std::int32_t Ih = 0;
    std::int32_t EdgI = 0;
    std::int32_t EdgPntI = 0;
    std::int32_t U = 0;
    std::int32_t V = 0;
};

using ElemPos = PntTopo;

static_assert(sizeof(PntTopo) == 28 && offsetof(PntTopo, EdgPntI) == 16 && offsetof(PntTopo, V) == 24);
