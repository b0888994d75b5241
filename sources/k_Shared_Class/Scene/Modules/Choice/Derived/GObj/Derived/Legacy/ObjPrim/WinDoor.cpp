#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/WinDoor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/RayObj.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Vec2iRuns.h"

namespace {

// The frame with its third axis made unit (zero stays zero).
CSys<double> UnitZFrame(const CSys<double>& frame)
{
    CSys<double> f = frame;
    f.m_k.Normalize();
    return f;
}

// An angle within 0.001 of a and b, with a zero vector counting as within.
bool FacesAlong(const Vec3<double>& n, const Vec3<double>& z)
{
    return n.Length() * z.Length() == 0 || n.Angle(z) < 0.001;
}

} // namespace

WinDoor::WinDoor(Elements* sink) : _PrimObj(sink)
{
    // Plain polygons, and the extrusions' UVs off at unit sizes.
    m_polInst.m_value = 0;
    m_uv.stretch_mode = 0;
    m_uv.size_u = m_uv.size_v = m_uv.ratio = 1.0;
}

WinDoor::~WinDoor() = default;

bool WinDoor::DrillWall(SObject<Polys>& drill, const CSys<double>& frame, double tol)
{
    const CSys<double> f = UnitZFrame(frame);
    if (m_shapes == nullptr)
        return false;
    int first = -1;
    for (int i = 0; i < m_shapes->Count() && first < 0; i++)
        if (m_shapes->Get(i) != nullptr)
            first = i;
    if (first < 0)
        return false;
    ProbeWall(f, *m_shapes->Get(first), m_rots[first], tol);
    CalculateWallDrillCorners(drill, f, m_offsets[first], tol);
    AddOpeningShapes(f, tol);
    // Sizes and offsets near the double range overflow in the placement.
    if (RefuseNonFiniteMesh())
        BuildingNote("WinDoor: a placed shape's point is not finite; no shape is placed.");
    if (drill.IsObj() && !drill.Obj().m_pnts.AllFinite()) {
        drill.ResetObj();
        BuildingNote("WinDoor: a drill body's point is not finite; nothing is drilled.");
    }
    return true;
}

void WinDoor::FitShapeOutline(Shape3D& shape, DynamicArray<Vec3<double>>& out, const Vec3<double>& size)
{
    shape.AllocRanges();
    Shape3D::AxisRanges dst;
    shape.RemapByRanges(dst, size, nullptr);
    DynamicArray<Vec3<double>> pnts;
    for (int i = 0; i < shape.m_outline.Count(); i++)
        pnts.AddItemToArray(shape.m_outline.Get(i), shape.m_outline.Count());
    Shape3D::RemapPointsByRanges(shape.m_axis_ranges, dst, pnts);
    for (int i = 0; i < pnts.Count(); i++)
        out.AddItemToArray(pnts.Get(i), pnts.Count());
}

void WinDoor::ProbeWall(const CSys<double>& frame, Shape3D& shape, int rot, double tol)
{
    if (m_wall == nullptr)
        return;
    const Vec3<double>& X = frame.m_i;
    const Vec3<double>& Y = frame.m_j;
    const Vec3<double>& Z = frame.m_k;
    const Vec3<double> size(X.Length(), Y.Length(), Z.Length());
    const Vec3<double> d = -Z;

    DynamicArray<Vec3<double>> outline;
    FitShapeOutline(shape, outline, size);
    Container<RayObj> probes;
    auto add_probe = [&probes](const Vec3<double>& p, const Vec3<double>& dir) {
        probes.m_array = MoveItemToCont(probes.m_array, probes.m_count, probes.m_count_mem, new RayObj(p, dir), 8);
    };
    if (outline.Count() >= 2)
        for (int i = 0; i + 1 < outline.Count(); i++) {
            Vec3<double> q = outline.Get(i);
            for (int r = 0; r < rot; r++)
                q = Vec3<double>(1 - q.y, q.x, q.z);
            const Vec3<double> p = frame.m_o + X * q.x + Y * q.y + Z * q.z;
            add_probe(p, d);
            m_drillPnts.AddItemToArray(p, outline.Count());
            m_unitPnts.AddItemToArray(q, outline.Count());
        }
    add_probe(frame.m_o + X * 0.5 + Y * 0.5, d);

    DynamicArray<Vec2<int>> front;
    DynamicArray<Vec2<int>> back;
    DynamicArray<double> exits;
    // Exits through a face turned away from the opening and more than 0.001
    // from square to it: the opening sits on a segment at a slant to its
    // plane, however slight, and a face square to the probe further on (the
    // far side of a ring) is another segment's.
    DynamicArray<double> slant_exits;
    CVolumes& vols = m_wall->m_volumes;
    std::vector<RayObj*> rays;
    for (int k = 0; k < probes.Count(); k++) {
        probes.GetM(k).CastSorted(vols, tol);
        rays.push_back(&probes.GetM(k));
    }
    std::vector<double> ahead(rays.size());
    RayObj::StartOnPressedFace(rays.data(), int(rays.size()), Z, vols, tol, ahead.data());
    // The face each probe leaves the wall through behind the plane, if any.
    std::vector<Vec3<double>> behind(rays.size());
    std::vector<char> leaves(rays.size(), 0);
    for (int k = 0; k < probes.Count(); k++) {
        RayObj& ray = probes.GetM(k);
        const int n = ray.m_cuts.Count();
        // Distances below the opening's plane, whatever the probe's start.
        const double from = ahead[std::size_t(k)];
        for (int h = 0; h < n; h++) {
            const RayObjCut& cut = ray.m_cuts.Get(h);
            const Vec2<int> vp(cut.objI, cut.polI);
            if (FacesAlong(cut.norm, Z)) {
                front.AddItemToArray(vp, 8);
                continue;
            }
            if (std::fabs(cut.norm.Angle(Z) - M_PI) < 0.001) {
                back.AddItemToArray(vp, 8);
                exits.AddItemToArray(cut.dist - from, 8);
                behind[std::size_t(k)] = cut.norm;
                leaves[std::size_t(k)] = 1;
                break;
            }
            if (cut.norm.Dot(Z) < 0 && cut.norm.Angle(Z) < M_PI - 0.001 && cut.dist > tol) {
                // The probe leaves the segment it started in here; a face
                // square to it further on belongs to another segment.
                slant_exits.AddItemToArray(cut.dist - from, 8);
                behind[std::size_t(k)] = cut.norm;
                leaves[std::size_t(k)] = 1;
                break;
            }
        }
    }

    m_depth = 0;
    m_ahead = 0;
    if (m_drillMode == 2)
        m_depth = m_drillDepth;
    else if (m_drillMode == 0 || m_drillMode == 1) {
        // A probe leaving the solid through a face in front of the plane
        // started inside the wall: that face is where the wall begins.
        for (int k = 0; k < probes.Count(); k++)
            m_ahead = std::max(m_ahead, ahead[std::size_t(k)] +
                                            RayObj::LeaveDist(vols, probes.Get(k).m_pnt, Z,
                                                              leaves[std::size_t(k)] ? &behind[std::size_t(k)] : nullptr,
                                                              tol));
        // An exit within the tolerance of the opening's plane is the face
        // the opening sits on, not a wall behind it: placed on a back face,
        // the opening finds nothing to drill.
        for (int i = 0; i < exits.Count(); i++) {
            const double e = exits.Get(i);
            if (e > tol && (m_depth == 0 || e < m_depth))
                m_depth = e;
        }
        // A back face leaning from the opening's plane by less than counts
        // as square lies farther behind one side of the outline than behind
        // the other: the drill reaches its farthest exit.
        double farthest = m_depth;
        const double spread = std::hypot(size.x, size.y) * std::tan(0.001) + tol;
        for (int i = 0; i < exits.Count(); i++) {
            const double e = exits.Get(i);
            if (m_depth > 0 && e > farthest && e <= m_depth + spread)
                farthest = e;
        }
        // Any lean at all: the cut of the wall welds within a tolerance of
        // its own, larger than this opening's.
        const bool leaning = farthest - m_depth > 1e-9 * m_depth;
        m_depth = farthest;
        // Through a slanted segment the drill reaches its farthest exit, so
        // that it opens the whole outline.
        const bool slanted = m_depth == 0 && slant_exits.Count() > 0;
        if (slanted)
            for (int i = 0; i < slant_exits.Count(); i++)
                m_depth = std::max(m_depth, slant_exits.Get(i));
        // Under a wall the drill goes through its own segment, as a
        // window's does: a probe from the outline in another segment's wall
        // (by a convex corner's mitre, where the other face has ended) runs
        // along that wall to its end, through faces at a slant. Past a bend
        // the next segment's face leans from this one's by what counts as
        // square: it may lie the lean's spread behind, and held to this
        // segment's face the drill would leave a wedge of that wall there.
        const double probed = m_depth;
        if (m_chain != nullptr)
            WallDrillBound(*m_chain, m_chainNode, frame, 0, 1, spread, m_depth, m_ahead);
        // The faces of such a segment meet the drill's plane caps at a
        // slant, each touching one at a side of the outline: the drill stands
        // out by a tenth of its depth on both faces, as a window's does, so
        // that the cut finds no face grazing a cap. Held to its segment, it
        // ends in the plane of that segment's other face.
        if ((leaning || slanted) && m_depth == probed && m_depth > 0) {
            m_ahead += 0.1 * m_depth;
            m_depth *= 1.1;
        }
    }

    m_frontVol = m_frontPol = m_backVol = m_backPol = -1;
    Vec2<int> vp;
    if (MostFrequentVec2i(front, vp)) {
        m_frontVol = vp.x;
        m_frontPol = vp.y;
    }
    if (MostFrequentVec2i(back, vp)) {
        m_backVol = vp.x;
        m_backPol = vp.y;
    }
}

const Pol* WinDoor::FrontPolP() const
{
    if (m_wall == nullptr || m_frontVol < 0 || m_frontPol < 0)
        return nullptr;
    const CVolumes& vols = m_wall->m_volumes;
    if (m_frontVol >= vols.obj.Count() || m_frontPol >= vols.obj.Get(m_frontVol).m_pols.Count())
        return nullptr;
    return &vols.obj.Get(m_frontVol).m_pols.Get(m_frontPol);
}

double WinDoor::CalcCornerAngle(int& neighbour, const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    neighbour = -1;
    const Pol* front = FrontPolP();
    if (m_corn.Obj().Enabled().m_value == 0 || front == nullptr || front->Count() == 0)
        return 0;
    CutEdg& vol = m_wall->m_volumes.obj.GetM(m_frontVol);
    if (!vol.poltop.IsTopoPntPolI())
        vol.poltop.AllocPntPolI();
    bool found = false;
    double best = 0;
    const int n = front->Count();
    for (int k = 0; k < n; k++) {
        if (!Pol::EdgPntPos(*front, k, a, b, tol))
            continue;
        DynamicArray<SIEP> recs;
        vol.poltop.TwoPntIncidPolys(front->PntI(k), front->PntI((k + 1) % n), recs, false);
        for (int r = 0; r < recs.Count(); r++) {
            const SIEP& rec = recs.Get(r);
            if (rec.m_surfI == m_frontPol)
                continue;
            const double angle = vol.PolAngleAt(m_frontPol, rec.m_surfI, k, rec.m_surfEdg);
            if (!found || angle < best) {
                found = true;
                best = angle;
                neighbour = rec.m_surfI;
            }
        }
    }
    return found ? best : 0;
}

void WinDoor::CornerMiterDir(Vec3<double>& out, int neighbour)
{
    CutEdg& vol = m_wall->m_volumes.obj.GetM(m_frontVol);
    Vec3<double> a;
    Vec3<double> b;
    vol.CalcPolNormal(m_frontPol, a);
    vol.CalcPolNormal(neighbour, b);
    CalcBisector(out, a, b, nullptr);
}

void WinDoor::CalculateWallDrillCorners(SObject<Polys>& drill, const CSys<double>& frame, double offset,
                                        double tol)
{
    RectCorn& corn = m_corn.ObjM();
    corn.m_leftCornPossible = false;
    corn.m_rightCornPossible = false;
    if (m_wall == nullptr || m_wall->m_volumes.Count() == 0)
        return;
    bool any = false;
    for (int v = 0; v < m_wall->m_volumes.Count() && !any; v++)
        any = m_wall->m_volumes.obj.Get(v).m_pols.Count() > 0;
    if (!any)
        return;

    const Vec3<double>& O = frame.m_o;
    const Vec3<double>& X = frame.m_i;
    const Vec3<double>& Y = frame.m_j;
    const Vec3<double>& Z = frame.m_k;
    DynamicArray<Vec3<double>> dirs;
    dirs.AllocArray(m_unitPnts.Count());
    DynamicArray<int> left;
    DynamicArray<int> right;
    for (int i = 0; i < m_unitPnts.Count(); i++) {
        dirs.GetM(i) = Z;
        const double u = m_unitPnts.Get(i).x;
        if (-tol < u && u < tol)
            left.AddItemToArray(i, 8);
        else if (-tol < u - 1 && u - 1 < tol)
            right.AddItemToArray(i, 8);
    }
    // Each side: its line, its angle, its flag, its tag and its points.
    struct Side {
        Vec3<double> a, b;
        double* angle;
        bool* found;
        bool bend;
        const DynamicArray<int>* pnts;
    } sides[2] = {{O, O + Y, &m_leftAngle, &corn.m_leftCornPossible, corn.LeftCorn().m_value != 0, &left},
                  {O + X, O + X + Y, &m_rightAngle, &corn.m_rightCornPossible, corn.RightCorn().m_value != 0, &right}};
    for (Side& s : sides) {
        if (corn.Enabled().m_value == 0 || m_frontPol < 0)
            continue;
        int nb = -1;
        *s.angle = CalcCornerAngle(nb, s.a, s.b, tol);
        if (nb < 0)
            continue;
        *s.found = true;
        if (!s.bend)
            continue;
        Vec3<double> dir;
        CornerMiterDir(dir, nb);
        for (int i = 0; i < s.pnts->Count(); i++)
            dirs.GetM(s.pnts->Get(i)) = dir;
    }

    // A body no deeper than the tolerance (or turned out of the wall) would
    // lie in the wall's face and tear it open instead of drilling it.
    if (m_drillMode == 0 || !(m_depth > tol) || m_depth == std::numeric_limits<double>::max() ||
        m_drillPnts.Count() < 2)
        return;
    if (drill.IsEmpty())
        drill.MoveObj(new Polys(ElemP()));
    Polys& mesh = drill.ObjM();
    ClearPolygonSet(mesh);
    // The jambs as a window's: on the corner of another segment's wall
    // they lie within a rounding of, or reach past within the cut's
    // tolerance, in the unit width of the frame. A jamb on a corner at each
    // face (a bend's two corners on its mitre) runs from the front's to the
    // back's as the drill goes through.
    Vec3<double> shift[2], slant[2];
    if (m_chain != nullptr) {
        const auto [p0, p1] = WallDrillJambsPastCorners(*m_chain, m_chainNode, frame, 0, 1, m_ahead, m_cutTol);
        const WallDrillJambs s =
            WallDrillJambsOnCorners(*m_chain, m_chainNode, frame, p0, p1, m_ahead, -m_depth, m_cutTol);
        const double through = -m_depth - m_ahead;
        shift[0] = X * s.front0;
        shift[1] = X * (s.front1 - 1);
        slant[0] = X * ((s.back0 - s.front0) / through);
        slant[1] = X * ((s.back1 - s.front1) / through);
    }
    DynamicArray<int> loop;
    for (int i = 0; i < m_drillPnts.Count(); i++) {
        const double u = m_unitPnts.Get(i).x;
        const int jamb = -tol < u && u < tol ? 0 : -tol < u - 1 && u - 1 < tol ? 1 : -1;
        const Vec3<double> at = jamb < 0 ? Vec3<double>() : shift[jamb];
        // A corner's own mitre already takes the jamb through.
        if (jamb >= 0 && dirs.Get(i) == Z)
            dirs.GetM(i) = Z + slant[jamb];
        loop.AddItemToArray(mesh.m_pnts.AddPnt(m_drillPnts.Get(i) + at + Z * m_ahead), m_drillPnts.Count());
    }
    mesh.AddPolFromIndexes(loop, 1);

    const CVolumes& vols = m_wall->m_volumes;
    auto wall_mat = [&](int vol, int pol) {
        if (vol < 0 || pol < 0 || vol >= vols.obj.Count() || pol >= vols.obj.Get(vol).m_pols.Count())
            return -1;
        const int elem = vols.obj.Get(vol).m_pols.Get(pol).Attr1;
        return ElemP() != nullptr && elem >= 0 ? ElemP()->ElemMatI(elem) : -1;
    };
    const int front_mat = wall_mat(m_frontVol, m_frontPol);
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        if (front_mat != -1)
            mesh.m_pols.GetM(p).Attr3 = front_mat;
        mesh.OrientPolToDir(p, Z);
    }
    mesh.AllocTopo();
    if (offset >= 0) {
        mesh.AddGridPols(nullptr, nullptr, nullptr, &dirs, false, -m_depth - m_ahead, &m_uv, false);
    } else {
        DynamicArray<int> caps;
        mesh.AddGridPols(&caps, nullptr, nullptr, &dirs, false, offset, &m_uv, false);
        const int back_mat = wall_mat(m_backVol, m_backPol);
        if (back_mat != -1)
            for (int i = 0; i < caps.Count(); i++)
                mesh.m_pols.GetM(caps.Get(i)).Attr3 = back_mat;
        mesh.poltop.FreePntPolI();
        mesh.poltop.AllocPntPolI(caps);
        const int n = dirs.Count();
        for (int i = 0; i < n; i++) {
            const Vec3<double> dir = dirs.Get(i);
            dirs.AddItemToArray(dir, n);
        }
        ASRT(dirs.Count()==mesh.m_pnts.Count());
        mesh.AddGridPols(nullptr, nullptr, &caps, &dirs, true, -m_depth - m_ahead - offset, &m_uv, false);
        mesh.CompactPols();
    }
}

void WinDoor::AddOpeningShapes(const CSys<double>& frame, double tol)
{
    if (m_shapes == nullptr)
        return;
    for (int i = 0; i < m_shapes->Count(); i++) {
        Shape3D* shape = m_shapes->Get(i);
        if (shape == nullptr)
            continue;
        CSys<double> f = UnitZFrame(frame);
        const double o = m_offsets[i];
        const int r = m_rots[i];
        const bool left = IsLeftCornActive();
        const bool right = IsRightCornActive();
        const double bL = left && m_leftAngle != 0 ? std::tan(M_PI / 2 - m_leftAngle / 2) * o : 0;
        const double bR = right && m_rightAngle != 0 ? std::tan(M_PI / 2 - m_rightAngle / 2) * o : 0;
        const int mode = shape->ShapeTypeIndex();
        const bool front = mode == 0 || mode == -1;
        if (front && o != 0) {
            f.m_o += f.m_k * o;
            const double lx = f.m_i.Length();
            if (bL != 0)
                f.m_o += f.m_i * (bL / lx);
            if (bL != 0 || bR != 0)
                f.m_i *= (lx - bL - bR) / lx;
        }
        if (r > 0) {
            for (int t = 0; t < r / 2; t++) {
                f.m_o += f.m_i + f.m_j;
                f.m_i = -f.m_i;
                f.m_j = -f.m_j;
            }
            if (r % 2 == 1) {
                f.m_o += f.m_i;
                const Vec3<double> x = f.m_i;
                f.m_i = f.m_j;
                f.m_j = -x;
            }
        }
        double z = m_depth;
        if (front)
            z = shape->m_dims.z != 0 ? shape->m_dims.z : f.m_k.Length();
        const Vec3<double> size(f.m_i.Length(), f.m_j.Length(), z);
        f.m_i.Normalize();
        f.m_j.Normalize();
        f.m_k.Normalize();
        double angles[4] = {0, 0, 0, 0};
        if (right)
            angles[((5 - r) % 4 + 4) % 4] = m_rightAngle;
        if (left)
            angles[((7 - r) % 4 + 4) % 4] = m_leftAngle;
        const Interval added = shape->AddOpeningShapeToPolys(m_polys, f, angles, size, m_polInst.m_value, tol);
        LibShapeObj::AddShapeMaterials(m_polys, added, *shape);
    }
}
