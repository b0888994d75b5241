// The quad sink's UV maps. UvQuad: four UV pairs, pair k for corner k of a
// face; a triangle leaves the fourth at (0, 0). QuadMap: one named map with
// an entry per face of the side it is on (build or output), in face order;
// a build map may hold no entries at all. Names compare byte for byte.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
struct UvQuad {
    Vec2<T> m_uv[4];
};

template <class T>
class QuadMap {
public:
    QuadMap() = default;
    // Name and entries.
    QuadMap(const QuadMap& src) : m_quads(src.m_quads) { m_name.SetString(src.m_name); }
    QuadMap& operator=(const QuadMap&) = delete;
    virtual ~QuadMap() = default;

    int QuadCount() const { return m_quads.Count(); }

    // The members, in this order.

    DynamicString<char> m_name;
    DynamicArray<UvQuad<T>> m_quads;
};
