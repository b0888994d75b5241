// Segments and curves on a point store for tests: lines, Bezier and NURBS
// segments given by store indices, each with its positions read from the
// store, its closed flag and its box set.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "_KTL_/Geometry/Vec.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace orbak_testing {

template <class T>
void FillKnotVector(BKnot<T>& U, int p, std::initializer_list<double> knots)
{
    U.Reset();
    U.m_p = p;
    for (double v : knots)
        U.AddItemToArray(T(v), 8);
}

// A segment of any kind with free control points (x, y, z, w; a kind without
// weights takes w = 1) over the knots, its closed flag and box set.
template <template <class> class S, class T>
void FillFreeSegment(S<T>& s, std::initializer_list<Vec4<double>> pts, int p, std::initializer_list<double> knots)
{
    s.AllocP(int(pts.size()));
    int i = 0;
    for (const Vec4<double>& q : pts) {
        PRef<T>& r = s.PM(i++);
        r.Alloc(Vec3<T>(T(q.x), T(q.y), T(q.z)), -1);
        r.ChangeWeight(T(q.w));
    }
    FillKnotVector(s.KnotM(), p, knots);
    s.RefreshClosed();
    s.RefreshBox();
}

template <class T>
BaseSegment<T>* NewLine(const Points<T>& store, int a, int b)
{
    LineSegment<T>* seg = new LineSegment<T>();
    seg->AllocLine(store, a, b);
    return seg;
}

template <class T>
BaseSegment<T>* NewBezier(const Points<T>& store, std::initializer_list<int> pnts, int p,
                          std::initializer_list<double> knots)
{
    BezierSegment<T>* seg = new BezierSegment<T>();
    seg->AllocP(int(pnts.size()));
    int i = 0;
    for (int k : pnts)
        seg->m_pntp.GetM(i++).Alloc(store.PntsArray().Get(k).m_pos, k);
    FillKnotVector(seg->m_U, p, knots);
    seg->RefreshClosed();
    seg->RefreshBox(store);
    return seg;
}

// Weights 1 where none are given.
template <class T>
BaseSegment<T>* NewNurbs(const Points<T>& store, std::initializer_list<int> pnts, int p,
                         std::initializer_list<double> knots, std::initializer_list<double> weights = {})
{
    NurbsSegment<T>* seg = new NurbsSegment<T>();
    seg->AllocP(int(pnts.size()));
    int i = 0;
    for (int k : pnts) {
        PntPw<T>& r = seg->m_pw.GetM(i);
        r.Alloc(store.PntsArray().Get(k).m_pos, k);
        if (weights.size() > 0)
            r.ChangeWeight(T(weights.begin()[i]));
        i++;
    }
    FillKnotVector(seg->m_U, p, knots);
    seg->RefreshClosed();
    seg->RefreshBox(store);
    return seg;
}

// A curve of the segments in order, its closed flag refreshed.
template <class T>
NurbsCurve<T>* NewCurve(Points<T>& store, std::initializer_list<BaseSegment<T>*> segs)
{
    NurbsCurve<T>* cur = new NurbsCurve<T>(store);
    for (BaseSegment<T>* s : segs)
        cur->AddSeg(s, 4);
    if (cur->SegCount() > 0)
        cur->RefreshClosed();
    return cur;
}

// A curve of lines through the store points given by index, in order, its
// closed flag refreshed.
template <class T>
NurbsCurve<T>* NewPolyline(Points<T>& store, std::initializer_list<int> pnts)
{
    NurbsCurve<T>* cur = new NurbsCurve<T>(store);
    const int* p = pnts.begin();
    for (std::size_t i = 0; i + 1 < pnts.size(); i++)
        cur->AddSeg(NewLine(store, p[i], p[i + 1]), 4);
    cur->RefreshClosed();
    return cur;
}

} // namespace orbak_testing
