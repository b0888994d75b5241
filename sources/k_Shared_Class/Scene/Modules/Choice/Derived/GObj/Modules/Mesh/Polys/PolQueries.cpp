// Pol: small geometric questions of one polygon, and its operations with
// other points and polygons.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/PntSegDist.h"
#include "_KTL_/Geometry/PntT.h"

void Pol::CalcCenter(Vec3<double>& out) const
{
    const int n = m_polpnt.Count();
    ASRT(n>0);
    Vec3<double> sum(0, 0, 0);
    for (int i = 0; i < n; i++)
        sum = sum + PntPos(i);
    out = sum / double(n);
}

int Pol::NearestEdg(const Vec3<double>& P) const
{
    const int n = m_polpnt.Count();
    ASRT(n>0);
    if (n == 1)
        return 0;
    DynamicArray<PntT<double>> recs;
    recs.AllocArray(n);
    for (int i = 0; i < n; i++)
        recs.GetM(i) = PntT<double>{i, CalcPntSegDist(P, PntPos(i), PntPos(i + 1 == n ? 0 : i + 1))};
    SortPntT(recs.m_array, n);
    return recs.Get(0).m_index;
}

bool Pol::FindEdgAtPnt(const Vec3<double>& P, int& edg, double& t, double tol) const
{
    edg = -1;
    t = -1;
    const int n = m_polpnt.Count();
    for (int i = 0; i < n; i++) {
        const Vec3<double>& A = PntPos(i);
        const Vec3<double>& B = PntPos(i + 1 == n ? 0 : i + 1);
        if (!(CalcPntSegDist(P, A, B) < tol))
            continue;
        const Vec3<double> d = B - A;
        const double dd = d.Dot(d);
        double s = dd > 0 ? (P - A).Dot(d) / dd : 0;
        s = s < 0 ? 0 : (s > 1 ? 1 : s);
        if (IsPntWithinTol(P, A, tol))
            s = 0;
        if (IsPntWithinTol(P, B, tol))
            s = 1;
        edg = i;
        t = s;
        return true;
    }
    return false;
}

bool Pol::IsPntOnPlane(const Vec3<double>& P, double tol) const
{
    ASRT(m_pol2D.IsObj());
    const CSys<double>& cs = m_pol2D->m_cs;
    const double ln = cs.m_k.Length();
    return ln > 0 && std::fabs(cs.m_k.Dot(P - cs.m_o)) / ln < tol;
}

double Pol::EdgOutRay(BRay<double>& ray, int i, double t) const
{
    ASRT(m_pol2D.IsObj());
    const bool ccw = m_pol2D->Orient();
    const int n = m_polpnt.Count();
    const Vec3<double>& A = PntPos(i);
    const Vec3<double>& B = PntPos(i + 1 == n ? 0 : i + 1);
    Vec3<double> e = B - A;
    const double le = e.Length();
    e = le > 0 ? e / le : Vec3<double>(0, 0, 0);
    const Vec3<double>& z = m_pol2D->m_cs.m_k;
    Vec3<double> dir = ccw ? e.Cross(z) : z.Cross(e);
    const double ld = dir.Length();
    ray.m_norm = ld > 0 ? dir / ld : Vec3<double>(0, 0, 0);
    ray.m_pnt = A + (B - A) * t;
    return t;
}

bool SnapPntIndices(const Points<double>& store, const DynamicArray<int>& candidates, DynamicArray<int>& indices,
                    double tol)
{
    // The repair pass runs this for every pair of neighbouring polygons: the
    // arrays are read through their blocks, each index checked once.
    const auto& pnts = store.PntsArray();
    const int count = pnts.Count();
    const auto Count = [count] { return count; };
    const Pnt<double>* pos = pnts.m_array;
    for (int j = 0; j < candidates.Count(); j++) {
        const int index = candidates.m_array[j];
        ASRT(index>=0 && index<Count());
    }
    for (int j = 0; j < indices.Count(); j++) {
        const int index = indices.m_array[j];
        ASRT(index>=0 && index<Count());
    }
    return SnapIndexRun(candidates.m_array, candidates.Count(), indices.m_array, indices.Count(),
                        [pos](int i) -> const Vec3<double>& { return pos[i].m_pos; }, tol);
}

bool Pol::SnapToPnts(const BBox<double>& box, const DynamicArray<int>& candidates, double tol)
{
    ASRT(m_box.m_active);
    if (!BoxesMeetWithin(box, m_box, tol))
        return false;
    return SnapPntIndices(*m_pnts, candidates, m_polpnt, tol);
}

void Pol::AllocEdgSegs(Container<BaseSegment<double>>& out, bool copy_pos) const
{
    Container<DynamicArray<int>> rings;
    ExtractLoops(rings, false, false);
    int total = 0;
    for (int r = 0; r < rings.Count(); r++)
        total += rings.Get(r).Count();
    for (int r = 0; r < rings.Count(); r++) {
        const DynamicArray<int>& ring = rings.Get(r);
        const int m = ring.Count();
        for (int k = 0; k < m; k++) {
            const int a = ring.Get(k);
            const int b = ring.Get(k + 1 == m ? 0 : k + 1);
            LineSegment<double>* seg = new LineSegment<double>();
            if (copy_pos)
                seg->AllocLinePos(m_pnts->PntsArray().Get(a).m_pos, m_pnts->PntsArray().Get(b).m_pos);
            else
                seg->AllocLine(*m_pnts, a, b);
            out.m_array = MoveItemToCont<BaseSegment<double>>(out.m_array, out.m_count, out.m_count_mem, seg,
                                                              total > 0 ? total : 1);
        }
    }
}

bool Pol::MatchEdg(const Pol& other, int a, int b) const
{
    const int n = m_polpnt.Count();
    if (n != other.m_polpnt.Count())
        return false;
    // Both walks step their positions around the loops without dividing:
    // the repair pass asks this of every neighbour of every polygon.
    bool same = true;
    for (int i = 0, x = n > 0 ? a % n : 0, y = n > 0 ? b % n : 0; i < n && same; i++) {
        same = m_polpnt.Get(x) == other.m_polpnt.Get(y);
        x = x + 1 == n ? 0 : x + 1;
        y = y + 1 == n ? 0 : y + 1;
    }
    if (!same) {
        for (int j = 0, x = a % n, y = (b % n + n) % n; j < n; j++) {
            if (m_polpnt.Get(x) != other.m_polpnt.Get(y))
                return false;
            x = x + 1 == n ? 0 : x + 1;
            y = y == 0 ? n - 1 : y - 1;
        }
    }
    Vec3<double> na(0, 0, 0);
    Vec3<double> nb(0, 0, 0);
    m_pnts->CalcIndexedPolygonNormal(m_polpnt, na);
    other.m_pnts->CalcIndexedPolygonNormal(other.m_polpnt, nb);
    const double l = na.Length() * nb.Length();
    if (l == 0)
        return true;
    double c = na.Dot(nb) / l;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) <= 0.7853981633974483;
}

bool Pol::IsEdgOnLine(int k, const Vec3<double>& A, const Vec3<double>& B, double tol) const
{
    const Vec3<double> d = B - A;
    const double l = d.Length();
    if (l == 0)
        return false;
    auto dist = [&](const Vec3<double>& P) { return (A - P).Cross(d).Length() / l; };
    Vec3<double> s;
    Vec3<double> e;
    EdgPnts(s, e, k);
    if (!(dist(s) < tol))
        return false;
    return dist(e) < tol;
}

void Pol::EdgPnts(Vec3<double>& start, Vec3<double>& end, int k) const
{
    const int n = m_polpnt.Count();
    start = PntPos(k);
    end = PntPos((k + 1) % n);
}
