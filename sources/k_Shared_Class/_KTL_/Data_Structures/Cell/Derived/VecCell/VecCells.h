// The geometric value cells: Vec2DCell, Vec2FCell, Vec2ICell, Vec3DCell,
// Vec4DCell, RayDCell and CSysDCell, each a Cell holding one vector, ray or
// frame in the public member m_value.
//
// They follow the scalar value cells (ValueCell.h) component by component,
// in the order of the value type: x, y, z, w; a ray's origin, then its
// direction; a frame's axes i, j, k, then its origin. Copy, Set and
// Processing take all components (a ray keeps its own virtual table: only
// its six reals move); operator== wants the same class key and compares the
// components in order, by IEEE equality for the reals (NaN never equal).
//
// Own bytes: each component, little-endian (8 bytes a double, 4 a float or an
// int). Import takes all of them or nothing: a short stream answers false and
// leaves the value as it was.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

// The components of a value type, in stream order; At serves a const or a
// mutable value alike.
template <class V>
struct VecCellReals;

template <class T>
struct VecCellReals<Vec2<T>> {
    using Real = T;
    static constexpr int count = 2;
    template <class W>
    static auto& At(W& v, int index) { return v[index]; }
};

template <class T>
struct VecCellReals<Vec3<T>> {
    using Real = T;
    static constexpr int count = 3;
    template <class W>
    static auto& At(W& v, int index) { return v[index]; }
};

template <class T>
struct VecCellReals<Vec4<T>> {
    using Real = T;
    static constexpr int count = 4;
    template <class W>
    static auto& At(W& v, int index) { return v[index]; }
};

template <class T>
struct VecCellReals<BRay<T>> {
    using Real = T;
    static constexpr int count = 6;
    template <class W>
    static auto& At(W& ray, int index) { return index < 3 ? ray.m_pnt[index] : ray.m_norm[index - 3]; }
};

template <class T>
struct VecCellReals<CSys<T>> {
    using Real = T;
    static constexpr int count = 12;
    template <class W>
    static auto& At(W& cs, int index)
    {
        auto& axis = index < 3 ? cs.m_i : index < 6 ? cs.m_j : index < 9 ? cs.m_k : cs.m_o;
        return axis[index % 3];
    }
};

// Cls is the class with the identity (its key is the one Processing looks
// for); V the value type.
template <class Cls, class V>
class VecValueCell : public Cell {
public:
    using Reals = VecCellReals<V>;
    using Real = typename Reals::Real;

    VecValueCell() : m_value() {}

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // All components; marks nothing: the holding tag's accessor does that.
    virtual void Set(const V& value);

    V m_value;

private:
    void Take(const V& value);
};

class Vec2DCell : public VecValueCell<Vec2DCell, Vec2<double>> {
    CELL_HEAD_CLASS(Vec2DCell, Cell)
};

class Vec2FCell : public VecValueCell<Vec2FCell, Vec2<float>> {
    CELL_HEAD_CLASS(Vec2FCell, Cell)
};

class Vec2ICell : public VecValueCell<Vec2ICell, Vec2<int>> {
    CELL_HEAD_CLASS(Vec2ICell, Cell)
};

class Vec3DCell : public VecValueCell<Vec3DCell, Vec3<double>> {
    CELL_HEAD_CLASS(Vec3DCell, Cell)
};

// Starts as the point (0, 0, 0) of weight 1.
class Vec4DCell : public VecValueCell<Vec4DCell, Vec4<double>> {
    CELL_HEAD_CLASS(Vec4DCell, Cell)

    Vec4DCell() { m_value.w = 1.0; }
};

// Starts with origin and direction zero: whoever creates one by key copies or
// imports a ray into it.
class RayDCell : public VecValueCell<RayDCell, BRay<double>> {
    CELL_HEAD_CLASS(RayDCell, Cell)
};

// Starts with all twelve reals zero, for the same reason.
class CSysDCell : public VecValueCell<CSysDCell, CSys<double>> {
    CELL_HEAD_CLASS(CSysDCell, Cell)
};

extern template class VecValueCell<Vec2DCell, Vec2<double>>;
extern template class VecValueCell<Vec2FCell, Vec2<float>>;
extern template class VecValueCell<Vec2ICell, Vec2<int>>;
extern template class VecValueCell<Vec3DCell, Vec3<double>>;
extern template class VecValueCell<Vec4DCell, Vec4<double>>;
extern template class VecValueCell<RayDCell, BRay<double>>;
extern template class VecValueCell<CSysDCell, CSys<double>>;
