// SEG: the operations on a segment and on a chain of segments
// (Container<BaseSegment<T>>, a curve's segments in order, each ending where
// the next begins) that every kind and every curve shares.
#pragma once

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class SEG {
public:
    // The polyline through the curve points at the iso parameters of the N
    // distinct control points (N = C - 2p - 1 closed, C - p - 1 open),
    // without the closing gap; 0 for none.
    template <class T>
    static T CalcIsoLength(const BaseSegment<T>& seg, const BKnot<T>& U)
    {
        const int p = U.Degree();
        const bool closed = seg.m_closed;
        const int N = closed ? U.Count() - 2 * p - 1 : U.Count() - p - 1;
        T len = T(0);
        if (N <= 0)
            return len;
        Vec3<T> prev = seg.CalcPnt(U.IsoT(0, closed));
        for (int i = 1; i < N; i++) {
            const Vec3<T> q = seg.CalcPnt(U.IsoT(i, closed));
            len += (q - prev).Length();
            prev = q;
        }
        return len;
    }
};
