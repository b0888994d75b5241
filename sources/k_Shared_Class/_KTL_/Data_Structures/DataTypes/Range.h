// Range: a parameter interval of a segment, start then end, copied by value.
// Segment records store it as two values of T with nothing between them.
#pragma once

#include <cstddef>

template <class T>
struct Range {
    T m_start;
    T m_end;
};

static_assert(sizeof(Range<double>) == 16 && offsetof(Range<double>, m_end) == 8);
static_assert(sizeof(Range<float>) == 8 && offsetof(Range<float>, m_end) == 4);
