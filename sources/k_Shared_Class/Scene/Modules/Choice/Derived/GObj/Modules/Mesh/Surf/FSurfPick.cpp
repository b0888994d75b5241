// The flat surface's picks, edge rays, loop orientation, centre, comparison
// and debug text, with the control-point weld and the turn sum they use.
#include <cmath>
#include <new>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"

bool FSurf::CalcPickPnt(Vec3<double>& out, const GeomPick<double>& pick) const
{
    if (!pick.IsSurfEdgT())
        return false;
    ih3D.Get(pick.Ih()).EvalSeg(out, pick.EdgI(), pick.EdgT());
    return true;
}

bool FSurf::CalcPickPntNorm(BRay<double>& out, const GeomPick<double>& pick) const
{
    Vec3<double> origin;
    if (pick.IsSurfEdgT())
        CalcPickPnt(origin, pick);
    else if (pick.IsSurfFoot())
        origin = static_cast<const FSurPick<double>&>(pick).m_foot;
    else
        return false;
    out.m_pnt = origin;
    CalcNorm(out.m_norm);
    return true;
}

void FSurf::CalcEdgPerp(BRay<double>& out, int orient, int ih, int edgI, double t) const
{
    EvalEdgPntTan(out, ih, edgI, t);
    const std::int32_t e = orient;
    const std::int32_t err = e_Orient::err;
    ASRT(e != err);
    if (e_Orient(e).IsCw())
        out.m_norm = out.m_norm * -1.0;
    Vec3<double> n;
    CalcNorm(n);
    out.m_norm = out.m_norm.Cross(n);
    if (out.m_norm.Length() != 0)
        out.m_norm.Normalize();
}

void FSurf::AddPntNorms(Container<DynamicArray<SIEPRay>>& lists, int surfI) const
{
    Vec3<double> n;
    CalcNorm(n);
    DynamicArray<double> params;
    for (int r = 0; r < ih3D.Count(); r++) {
        const Container<BaseSegment<double>>& segs = ih3D.Get(r).Segs();
        for (int g = 0; g < segs.Count(); g++) {
            const BaseSegment<double>& seg = segs.Get(g);
            params.Reset();
            if (seg.SegType() == 0)
                params.AddItemToArray(0.0, 1);
            else
                seg.Knot().CalcCpDivT(params, 1, seg.IsClosedXXX(), false);
            for (int k = 0; k < params.Count(); k++) {
                // The ray has a vtable: the array's raw slot is made a record
                // in place.
                SIEPRay& rec = *new (&lists.GetM(seg.Pnt(k)).AddEmptyItemToArray(1)) SIEPRay();
                rec.m_siep = SIEP{surfI, r, g, k};
                rec.m_ray = BRay<double>(seg.CalcPnt(params.Get(k)), n);
            }
        }
    }
}

double CalcTurnAngleSum(const DynamicArray<Vec2<double>>& ring)
{
    const int n = ring.Count();
    double sum = 0;
    for (int i = 0; i + 2 < n; i++) {
        const Vec2<double> a = ring.Get(i + 1) - ring.Get(i);
        const Vec2<double> b = ring.Get(i + 2) - ring.Get(i + 1);
        const double len = a.Length() * b.Length();
        double c = len == 0 ? -1.0 : a.Dot(b) / len;
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        const double turn = std::acos(c);
        sum += a.x * b.y - a.y * b.x > 0 ? turn : -turn;
    }
    return sum;
}

signed char FSurf::CalcOrient(int ih) const
{
    DynamicArray<Vec3<double>> pnts;
    const Container<BaseSegment<double>>& segs = ih3D.Get(ih).Segs();
    for (int i = 0; i < segs.Count(); i++)
        segs.Get(i).CalcSpanDivPoints(pnts, 4, true);
    CSys<double> cs;
    if (!CalcCSys(cs))
        return -1;
    DynamicArray<Vec2<double>> ring;
    ring.ReAllocArrayMem(pnts.Count());
    for (int i = 0; i < pnts.Count(); i++) {
        const Vec3<double> q = cs.CalcPntWorldToCs3(pnts.Get(i));
        ring.AddItemToArray(Vec2<double>(q.x, q.y), 1);
    }
    const double sum = CalcTurnAngleSum(ring);
    return sum > 0 ? 1 : (sum < 0 ? 0 : -1);
}

void FSurf::CalcCenter(Vec3<double>& out) const
{
    const Vec3<double> c = Box().CalcCenter();
    CSys<double> cs;
    const bool plane = CalcCSys(cs);
    const double nn = plane ? cs.m_k.Dot(cs.m_k) : 0;
    out = nn == 0 ? c : c - cs.m_k * ((c - cs.m_o).Dot(cs.m_k) / nn);
}

bool FSurf::IsEqual(const Surf& other) const
{
    if (!other.IsFSurf())
        return false;
    const Surf& ex_surf = other;
    ASRT(ih3D.Count());
    ASRT(ex_surf.IhCount());
    const Container<BaseSegment<double>>& A = ih3D.Get(0).Segs();
    const Container<BaseSegment<double>>& B = ex_surf.Edgs(0);
    const int m = A.Count();
    if (m != B.Count())
        return false;
    for (int i = 0; i < m; i++) {
        if (SEG::IsEqualPntI(A.Get(0), B.Get(i))) {
            for (int j = 0; j < m; j++)
                if (!SEG::IsEqualPntI(A.Get(j), B.Get((i + j) % m)))
                    return false;
            return true;
        }
        if (SEG::IsEqualPntIRev(A.Get(0), B.Get(i))) {
            for (int j = 0; j < m; j++)
                if (!SEG::IsEqualPntIRev(A.Get(j), B.Get((i - j + m) % m)))
                    return false;
            return true;
        }
    }
    return false;
}

void FSurf::DebugPrint(DynamicString<char>& text) const
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        const Container<BaseSegment<double>>& segs = ih3D.Get(ih).Segs();
        for (int i = 0; i < segs.Count(); i++)
            segs.Get(i).ToStr(text);
    }
}
