// The builders of a curve set: lines, polylines, NURBS and fitted curves,
// arcs, circles and ellipses appended to the set's store and curves.
#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

bool Curs::IsApart(const Vec3<double>& a, const Vec3<double>& b)
{
    return std::fabs(a.x - b.x) > 1e-10 || std::fabs(a.y - b.y) > 1e-10 || std::fabs(a.z - b.z) > 1e-10;
}

bool Curs::CrossLines(Vec3<double>& out, const Vec3<double>& p0, const Vec3<double>& d0, const Vec3<double>& p1,
                      const Vec3<double>& d1, int u, int v, double det_tol)
{
    const double det = d1[u] * d0[v] - d0[u] * d1[v];
    if (std::fabs(det) < det_tol)
        return false;
    const Vec3<double> q = p1 - p0;
    out = p0 + d0 * ((d1[u] * q[v] - q[u] * d1[v]) / det);
    return true;
}

int Curs::AddLine(const Vec3<double>& a, const Vec3<double>& b, int ownerI, int countplus)
{
    if (!IsApart(a, b))
        return -1;
    const int curI = AddCur(ownerI, -1, countplus);
    AddLineTo(curI, a, b, 1);
    return curI;
}

int Curs::AddLineTo(int curI, const Vec3<double>& a, const Vec3<double>& b, int countplus)
{
    Cur& cur = m_curs.GetM(curI);
    const int startI = cur.SegCount() > 0 ? cur.Segs().Get(cur.SegCount() - 1).LastPnt() : m_pnts->AddPnt(a);
    const int endI = m_pnts->AddPnt(b);
    return cur.AddLineSeg(startI, endI, countplus);
}

int Curs::AddArcTo(int curI, const Vec3<double>& a, const Vec3<double>& m, const Vec3<double>& b, int countplus)
{
    Cur& cur = m_curs.GetM(curI);
    const int startI = cur.SegCount() > 0 ? cur.Segs().Get(cur.SegCount() - 1).LastPnt() : m_pnts->AddPnt(a);
    const int midI = m_pnts->AddPnt(m);
    const int endI = m_pnts->AddPnt(b);
    NurbsSegment<double>* seg = new NurbsSegment<double>();
    seg->AllocArc(m_pnts->PntsArray().Get(startI).m_pos, m, b, startI, midI, endI);
    cur.AddSeg(seg, countplus);
    return 1;
}

int Curs::AddNurbsSeg(int curI, const DynamicArray<Vec3<double>>& pnts, const DynamicArray<double>* weights,
                      int degree, bool closed, int countplus)
{
    Cur& cur = m_curs.GetM(curI);
    const int n = pnts.Count();
    DynamicArray<int> pntI;
    DynamicArray<double> w;
    pntI.ReAllocArrayMem(n);
    w.ReAllocArrayMem(n);
    for (int i = 0; i < n; i++) {
        if (i == 0 && cur.SegCount() > 0)
            pntI.AddFastToArray(cur.Segs().Get(cur.SegCount() - 1).LastPnt());
        else
            pntI.AddFastToArray(m_pnts->AddPnt(pnts.Get(i)));
        w.AddFastToArray(weights != nullptr ? weights->Get(i) : 1.0);
    }
    return cur.AddNurbsSeg(pntI, w, degree, closed, countplus);
}

int Curs::AddCurFromPntArray(const DynamicArray<Vec3<double>>& pnts, bool close, int ownerI, int countplus)
{
    const int n = pnts.Count();
    const int firstI = m_pnts->Count();
    for (int i = 0; i < n; i++)
        m_pnts->AddPnt(pnts.Get(i));
    const int curI = AddCur(ownerI, -1, countplus);
    Cur& cur = m_curs.GetM(curI);
    for (int i = 0; i + 1 < n; i++)
        cur.AddLineSeg(firstI + i, firstI + i + 1, n);
    if (close)
        cur.CloseLocked();
    return curI;
}

int Curs::AddCurPnts(const DynamicArray<Vec3<double>>& pnts, const DynamicArray<double>* weights, int degree,
                     bool closed, int ownerI, int countplus)
{
    const int curI = AddCur(ownerI, -1, countplus);
    AddNurbsSeg(curI, pnts, weights, degree, closed, 1);
    return curI;
}

int Curs::AddSegCurFromPnts(const DynamicArray<Vec3<double>>& pnts, int degree, bool closed, int ownerI)
{
    if (pnts.Count() < 2)
        return -1;
    NurbsSegment<double>* seg = new NurbsSegment<double>();
    seg->FitPnts(pnts, nullptr, degree, closed);
    seg->RefreshNewPnt(*m_pnts);
    Cur* cur = new Cur(*m_pnts, seg, ownerI);
    cur->m_closed_locked = seg->FirstPnt() == seg->LastPnt() || !seg->Knot().IsClampedStart();
    MoveCurM(cur, 1);
    return m_curs.Count() - 1;
}

int Curs::AddArc(int ownerI, int countplus, double r, double s)
{
    if (r < 1e-10 || std::fabs(s) < 1e-10)
        return -1;
    if (std::fabs(std::fabs(s) - 2 * std::numbers::pi) < 1e-10)
        return AddCircle(ownerI, countplus, r);
    const int curI = AddCur(ownerI, -1, countplus);
    int n = int(std::floor(float(std::fabs(s) / std::numbers::pi))) + 1;
    // Just below half a turn the quotient still floors to one piece whose
    // end tangents are all but parallel: such pieces are built as two halves.
    if (std::fabs(s / n) > std::numbers::pi / 2 && std::fabs(std::sin(s / n)) < c_tan_parallel)
        n *= 2;
    auto end = [&](int i) {
        const double a = i < n ? i * s / n : s;
        return Vec3<double>(r * std::cos(a), r * std::sin(a), 0);
    };
    auto tan = [&](int i) {
        const double a = i < n ? i * s / n : s;
        return Vec3<double>(-std::sin(a), std::cos(a), 0);
    };
    DynamicArray<Vec3<double>> pnts;
    DynamicArray<double> w;
    pnts.ReAllocArrayMem(3);
    w.ReAllocArrayMem(3);
    for (int i = 0; i < n; i++) {
        const Vec3<double> p0 = end(i);
        const Vec3<double> p2 = end(i + 1);
        Vec3<double> p1;
        // Only a piece of a tiny sweep (below about 1e-5) is left here: its
        // tangents cross on the bisector at r / cos of half its angle.
        if (!CrossLines(p1, p0, tan(i), p2, tan(i + 1), 0, 1, c_tan_parallel)) {
            const double a = (i + 0.5) * s / n;
            p1 = Vec3<double>(std::cos(a), std::sin(a), 0) * (r / std::cos(s / n / 2));
        }
        pnts.Reset();
        pnts.AddFastToArray(p0);
        pnts.AddFastToArray(p1);
        pnts.AddFastToArray(p2);
        w.Reset();
        w.AddFastToArray(1);
        w.AddFastToArray(std::cos((p2 - p0).Angle(p1 - p0)));
        w.AddFastToArray(1);
        AddNurbsSeg(curI, pnts, &w, 2, false, 4);
    }
    return curI;
}

int Curs::AddCircle(int ownerI, int countplus, double r)
{
    if (r < 1e-10)
        return -1;
    return AddEllipse(ownerI, countplus, r, r);
}

int Curs::AddEllipse(int ownerI, int countplus, double rx, double ry)
{
    const int curI = AddCur(ownerI, -1, countplus);
    const Vec3<double> quarters[4][3] = {
        {Vec3<double>(0, -ry, 0), Vec3<double>(rx, -ry, 0), Vec3<double>(rx, 0, 0)},
        {Vec3<double>(rx, 0, 0), Vec3<double>(rx, ry, 0), Vec3<double>(0, ry, 0)},
        {Vec3<double>(0, ry, 0), Vec3<double>(-rx, ry, 0), Vec3<double>(-rx, 0, 0)},
        {Vec3<double>(-rx, 0, 0), Vec3<double>(-rx, -ry, 0), Vec3<double>(0, -ry, 0)},
    };
    DynamicArray<double> w;
    w.ReAllocArrayMem(3);
    w.AddFastToArray(1);
    w.AddFastToArray(0.7071067811865476);
    w.AddFastToArray(1);
    DynamicArray<Vec3<double>> pnts;
    pnts.ReAllocArrayMem(3);
    for (const auto& q : quarters) {
        pnts.Reset();
        for (const Vec3<double>& p : q)
            pnts.AddFastToArray(p);
        AddNurbsSeg(curI, pnts, &w, 2, false, 4);
    }
    // The first quarter's start point closes the curve; the last quarter's
    // own copy of it stays in the store unused.
    Cur& cur = m_curs.GetM(curI);
    BaseSegment<double>& first = cur.SegsM().GetM(0);
    BaseSegment<double>& last = cur.SegsM().GetM(3);
    PRef<double>& end = last.PM(last.Count() - 1);
    if (end.Pnt() != first.FirstPnt()) {
        end.ChangeP(first.P(0));
        cur.m_closed_locked = true;
    }
    return curI;
}
