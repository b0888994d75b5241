// e_PntCurTopo: one segment end of a curve set, as the set's point incidence
// lists it: the curve, the segment in the curve and the end's position in
// the segment (0 for its first control point, the last position for its
// last).
#pragma once

#include <cstddef>
#include <cstdint>

struct e_PntCurTopo {
    std::int32_t m_curI = -1;
    std::int32_t m_segI = -1;
    std::int32_t m_segpntI = -1;
};

static_assert(sizeof(e_PntCurTopo) == 12 && offsetof(e_PntCurTopo, m_segpntI) == 8);
