// Offset directions at mesh picks: where a vertex, edge or face moves when
// every face at it moves outward by one unit along its normal; and the angle
// between two polygons across their edges.
//
// The plane intersections are solved by Cramer's rule; a determinant below
// kDetTol times the product of the normals' lengths means the planes do not
// meet in one point (coplanar or parallel normals), and the answer falls back
// to the two-plane rule and then to the normalised average, so that every
// answer is finite.
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"

namespace {

constexpr double kParallelTol = 0.001;
constexpr double kDetTol = 1e-9;
// Below this cosine the miter would grow without bound: the average stays.
constexpr double kCosTol = 1e-9;

// x with a.x = da, b.x = db, c.x = dc; false when the three planes do not
// meet in one point.
bool SolvePlanes(Vec3<double>& x, const Vec3<double>& a, double da, const Vec3<double>& b, double db,
                 const Vec3<double>& c, double dc)
{
    const Vec3<double> bc = b.Cross(c);
    const double det = a.Dot(bc);
    if (!(std::fabs(det) > kDetTol * a.Length() * b.Length() * c.Length()))
        return false;
    const Vec3<double> ca = c.Cross(a);
    const Vec3<double> ab = a.Cross(b);
    x = (bc * da + ca * db + ab * dc) / det;
    return std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z);
}

// The normalised average of the vectors, lengthened so that its mean angle
// to them moves each plane by one unit; the average alone where that angle
// reaches a right one.
void MeanOffset(Vec3<double>& out, const DynamicArray<Vec3<double>>& normals)
{
    Vec3<double> sum;
    for (int k = 0; k < normals.Count(); k++)
        sum += normals.Get(k);
    out = sum / double(normals.Count());
    out.Normalize();
    double mean = 0;
    for (int k = 0; k < normals.Count(); k++)
        mean += CalcVecAngle<double>(normals.Get(k), out);
    mean /= normals.Count();
    const double c = std::cos(mean);
    if (c > kCosTol)
        out /= c;
}

}  // namespace

void CalcBisector(Vec3<double>& out, const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>* n)
{
    const double m = a.Length() * b.Length();
    if (m == 0) {
        out = a;
        return;
    }
    if (a.Angle(b) < kParallelTol) {
        out = a;
        return;
    }
    if (n != nullptr && SolvePlanes(out, a, a.Dot(a), b, b.Dot(b), *n, 0))
        return;
    Vec3<double> s = a + b;
    s.Normalize();
    const double c = std::cos(CalcVecAngle<double>(s, b));
    out = c > kCosTol ? s / c : s;
}

int SelectDistinctNorms(const DynamicArray<Vec3<double>>& normals, DynamicArray<int>& out)
{
    auto distinct = [&](int i, int j) { return CalcVecAngle<double>(normals.Get(i), normals.Get(j)) > kParallelTol; };
    out.AddItemToArray(0, 3);
    int j = 1;
    while (j < normals.Count() && !distinct(0, j))
        j++;
    if (j >= normals.Count())
        return out.Count();
    out.AddItemToArray(j, 3);
    for (int i = j + 1; i < normals.Count(); i++)
        if (distinct(0, i) && distinct(j, i)) {
            out.AddItemToArray(i, 3);
            break;
        }
    return out.Count();
}

namespace {

// The polygons at a point or an edge with the normals they have; a polygon
// without a normal is left out.
struct FacesAt {
    DynamicArray<int> pols;
    DynamicArray<Vec3<double>> normals;

    void Collect(const Polys& mesh, const DynamicArray<int>& incid)
    {
        for (int k = 0; k < incid.Count(); k++) {
            Vec3<double> n;
            if (!mesh.CalcPolFacing(incid.Get(k), n))
                continue;
            pols.AddItemToArray(incid.Get(k), incid.Count());
            normals.AddItemToArray(n, incid.Count());
        }
    }
};

// The bisector of the two selected normals at point p, square to the edge
// the two faces share near p when they meet along one.
void TwoPlaneOffset(Vec3<double>& out, const Polys& mesh, int p, const FacesAt& faces, int s0, int s1)
{
    const Vec3<double>& nA = faces.normals.Get(s0);
    const Vec3<double>& nB = faces.normals.Get(s1);
    const Vec3<double>& P = mesh.m_pnts.PntsArray().Get(p).m_pos;
    DynamicArray<int> nbrs;
    mesh.poltop.PntIncidPnts(p, nbrs);
    Vec3<double> eA, eB;
    bool isA = false, isB = false;
    const int L0 = faces.pols.Get(0), L1 = faces.pols.Get(1);
    for (int k = 0; k < nbrs.Count(); k++) {
        const int q = nbrs.Get(k);
        const Vec3<double> e = mesh.m_pnts.PntsArray().Get(q).m_pos - P;
        if (mesh.poltop.IsPntInPol(q, faces.pols.Get(s0)) && !mesh.poltop.IsPntInPol(q, L1)) {
            eA = e;
            isA = true;
        } else if (mesh.poltop.IsPntInPol(q, faces.pols.Get(s1)) && !mesh.poltop.IsPntInPol(q, L0)) {
            eB = e;
            isB = true;
        }
    }
    bool third = false;
    Vec3<double> cA;
    if (isA && isB && !(eA.Length() * eB.Length() != 0 && eA.Angle(eB) >= 3.1405926535897932)) {
        cA = eA.Cross(nA);
        cA.Normalize();
        Vec3<double> d = eA.Cross(eB);
        d.Normalize();
        third = std::fabs(CalcVecAngle<double>(d, nA) - CalcVecAngle<double>(d, nB)) < kParallelTol;
    }
    CalcBisector(out, nA, nB, third ? &cA : nullptr);
}

}  // namespace

bool Polys::CalcPickOffset(const GeomPick<double>& pick, Vec3<double>& out) const
{
    if (!pick.IsPolPick())
        return false;
    const auto& pol_pick = static_cast<const PolPick<double>&>(pick);
    const int polI = pick.ElemI();
    const double t = pick.EdgT();
    if (pick.IsEdgPntI() || t == 0 || t == 1) {
        const int edg = pick.EdgI();
        const int edgPnt = pol_pick.Siep().m_surfEdgPntI;
        const Pol& pol = m_pols.Get(polI);
        int p = -1;
        if (edgPnt == 0 || (edgPnt == -1 && t == 0))
            p = pol.PntI(edg);
        else if (edgPnt == 1 || (edgPnt == -1 && t == 1))
            p = pol.PntI((edg + 1) % pol.Count());
        else
            return true;
        ASRT(poltop.IsTopoPntPolI());
        DynamicArray<int> incid;
        poltop.PntIncidPolys(p, incid);
        FacesAt faces;
        faces.Collect(*this, incid);
        const int count = faces.pols.Count();
        if (count == 0) {
            out = Vec3<double>();
            return true;
        }
        DynamicArray<int> sel;
        if (count == 3)
            SelectDistinctNorms(faces.normals, sel);
        else
            for (int k = 0; k < count; k++)
                sel.AddItemToArray(k, count);
        const DynamicArray<Vec3<double>>& n = faces.normals;
        if (sel.Count() == 3) {
            const Vec3<double>& na = n.Get(sel.Get(0));
            const Vec3<double>& nb = n.Get(sel.Get(1));
            const Vec3<double>& nc = n.Get(sel.Get(2));
            if (!SolvePlanes(out, na, na.Dot(na), nb, nb.Dot(nb), nc, nc.Dot(nc)))
                TwoPlaneOffset(out, *this, p, faces, sel.Get(0), sel.Get(1));
        } else if (sel.Count() == 2) {
            TwoPlaneOffset(out, *this, p, faces, sel.Get(0), sel.Get(1));
        } else if (sel.Count() == 1) {
            out = n.Get(sel.Get(0));
        } else {
            MeanOffset(out, n);
        }
        return true;
    }
    if (!pick.IsPolEdgI()) {
        CalcPolFacing(polI, out);
        return true;
    }
    DynamicArray<int> incid;
    poltop.EdgIncidPolys(PPI{polI, pick.EdgI()}, incid);
    FacesAt faces;
    faces.Collect(*this, incid);
    if (faces.pols.Count() == 2)
        CalcBisector(out, faces.normals.Get(0), faces.normals.Get(1), nullptr);
    else if (faces.pols.Count() == 1)
        out = faces.normals.Get(0);
    return true;
}

int Polys::EdgNeighbourPol(const PolTopo<double, Pol>& topo, const PPI& edg)
{
    DynamicArray<int> incid;
    topo.EdgIncidPolys(edg, incid);
    if (incid.Count() != 2)
        return -1;
    if (incid.Get(0) != edg.m_polI)
        return incid.Get(0);
    return incid.Get(1) == edg.m_polI ? -1 : incid.Get(1);
}

bool Polys::CalcEdgOffset(Vec3<double>& out, int polI, int edgI, int other) const
{
    const int nbr = EdgNeighbourPol(poltop, PPI{polI, edgI});
    Vec3<double> nP;
    CalcPolFacing(polI, nP);
    if (nbr == -1) {
        out = nP;
        return true;
    }
    Vec3<double> nO;
    CalcPolFacing(nbr, nO);
    if (nbr == other) {
        Vec3<double> e = nP.Cross(nO);
        e.Normalize();
        out = e.Cross(nO);
        out.Normalize();
        if (out.Dot(nP) < 0 || out.Length() * nP.Length() == 0)
            out = -out;
        return true;
    }
    CalcMiterVec(out, nP, nO);
    return true;
}

double Polys::PolAngleAt(int A, int B, int edgA, int edgB)
{
    Vec3<double> c[2];
    Vec3<double> normal[2];
    const int polIs[2] = {A, B};
    const int edgIs[2] = {edgA, edgB};
    for (int k = 0; k < 2; k++) {
        Pol& pol = m_pols.GetM(polIs[k]);
        if (!pol.m_pol2D.IsObj())
            pol.Alloc2d();
        CalcPolNormal(polIs[k], normal[k]);
        // Facing as the loop does, the loop runs anticlockwise about the
        // normal; only a loop without an area reads its projection's turn.
        const bool faced = TurnToLoopArea(m_pnts, pol.m_polpnt, normal[k]);
        Vec3<double> start, end;
        pol.EdgPnts(start, end, edgIs[k]);
        Vec3<double> d = faced || pol.PolOrientation() ? end - start : start - end;
        d.Normalize();
        c[k] = normal[k].Cross(d);
        c[k].Normalize();
    }
    const double angle = CalcVecAngle<double>(c[0], c[1]);
    const Vec3<double> u = c[0].Cross(normal[0]);
    const Vec3<double> w = c[0].Cross(c[1]);
    if (u.Length() * w.Length() == 0)
        return angle;
    if (!(u.Angle(w) < 1.5707963267948966))
        return 6.283185307179586 - angle;
    return angle;
}
