// IntrEtpI: one crossing of two selected edges, 16 bytes: the selection
// items of the edge and of the edge crossing it, then the crossing's
// parameter on the first edge. The offset keeps lists of them.
#pragma once

#include <cstddef>
#include <cstdint>

struct IntrEtpI {
    std::int32_t m_etpI = -1;
    std::int32_t m_other_etpI = -1;
    double m_t = 0;
};

static_assert(sizeof(IntrEtpI) == 16 && offsetof(IntrEtpI, m_other_etpI) == 4 && offsetof(IntrEtpI, m_t) == 8);
