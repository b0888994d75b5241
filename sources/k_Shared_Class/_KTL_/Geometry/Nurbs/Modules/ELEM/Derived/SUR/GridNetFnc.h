// The operations the grid kinds run alike on their own nets: S is the kind
// (BezierSurface<T>, NurbsSurface<T>) with its net m_net, a DynamicGrid of
// its point reference. Knot clones, the shift of a closed direction and the
// point, derivative and normal rays differ between the kinds only in the
// item the net templates sum, so each is written once here.
#pragma once

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Knot/SurfKnotFnc.h"

// The ray (S, n / |n|) and true; when |n| is not above 1e-10, (S, n) and
// false. The length is taken in double for both T.
template <class T>
bool SetNormalRay(BRay<T>& out, const Vec3<T>& S, Vec3<T> n)
{
    const double len = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    if (!(len > 1e-10)) {
        out = BRay<T>(S, n);
        return false;
    }
    n /= T(len);
    out = BRay<T>(S, n);
    return true;
}

// A clone on the source's store with every U value, then every V value,
// inserted once in list order; the growth step is the list's length.
template <class S, class T>
S* CloneInsertNetKnots(const S& src, const DynamicArray<T>* knotsU, const DynamicArray<T>* knotsV)
{
    S* c = static_cast<S*>(src.Clone(const_cast<Points<T>&>(src.Pnts())));
    if (knotsU != nullptr)
        for (int i = 0; i < knotsU->Count(); i++)
            InsertKnotU(c->m_net, c->KnotUM(), knotsU->Get(i), knotsU->Count());
    if (knotsV != nullptr)
        for (int i = 0; i < knotsV->Count(); i++)
            InsertKnotV(c->m_net, c->KnotVM(), knotsV->Get(i), knotsV->Count());
    return c;
}

// A clone with the listed knots (ascending indices) removed, last first:
// from m_U for an even edge, from m_V for an odd one.
template <class S>
S* CloneRemoveNetKnots(const S& src, const EdgTopo& etp, const DynamicArray<int>& removeI)
{
    ASRT(removeI.IsSorted());
    S* c = static_cast<S*>(src.Clone(const_cast<Points<decltype(src.U0())>&>(src.Pnts())));
    const int axis = etp.EdgI % 2;
    auto& knot = axis ? c->KnotVM() : c->KnotUM();
    // -1 names a knot the refine step found gone after its insertion.
    for (int i = removeI.Count() - 1; i >= 0 && removeI.Get(i) >= 0; i--)
        RemoveSurKnotFnc(c->m_net, knot, axis, removeI.Get(i));
    return c;
}

// The closed direction starts spans later, knots and net together.
template <class S>
void ShiftClosedNetKindU(S& s, int spans)
{
    s.KnotUM().ShiftClosed(spans);
    ShiftClosedNetU(s.m_net, s.CountUniqueU(), s.m_U.Degree(), spans);
}

template <class S>
void ShiftClosedNetKindV(S& s, int spans)
{
    s.KnotVM().ShiftClosed(spans);
    ShiftClosedNetV(s.m_net, s.CountUniqueV(), s.m_V.Degree(), spans);
}

template <class S, class T>
void CalcNetPnt(const S& s, Vec3<T>& out, T u, T v)
{
    SurfBasis<T> b;
    SurfBasis<T>::CalcBasis(b, s.m_U, s.m_V, u, v);
    EvalPnt(b, out, s.m_net);
}

// S, S_u and S_v.
template <class S, class T>
void CalcNetDerMatrix1(const S& s, SurfDerMatrix<T, 2>& d, T u, T v)
{
    SurfBasisDer1<T> b;
    SurfBasisDer1<T>::CalcBasis(b, s.m_U, s.m_V, u, v);
    CalcDerMatrix1(b, d, s.m_net);
}

// (S, S_u) and (S, S_v).
template <class S, class T>
void CalcNetDer1(const S& s, BRay<T>& rayU, BRay<T>& rayV, T u, T v)
{
    SurfDerMatrix<T, 2> d;
    CalcNetDerMatrix1(s, d, u, v);
    rayU = BRay<T>(d.Get(0, 0), d.Get(1, 0));
    rayV = BRay<T>(d.Get(0, 0), d.Get(0, 1));
}

// (S, S_uu) and (S, S_vv).
template <class S, class T>
void CalcNetDer2(const S& s, BRay<T>& rayU, BRay<T>& rayV, T u, T v)
{
    SurfBasisDer2<T> b;
    SurfBasisDer2<T>::CalcBasis(b, s.m_U, s.m_V, u, v);
    SurfDerMatrix<T, 3> d;
    CalcDerMatrix2(b, d, s.m_net);
    rayU = BRay<T>(d.Get(0, 0), d.Get(2, 0));
    rayV = BRay<T>(d.Get(0, 0), d.Get(0, 2));
}
