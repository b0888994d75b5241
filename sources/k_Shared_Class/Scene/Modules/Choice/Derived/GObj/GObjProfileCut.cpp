// The profile cuts of the object base: profiles swept into cutter solids,
// and volumes cut by curves lying on their faces.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Lang/Asrt.h"

void PolPlaneDists(const Pol& pol, double& d1, double& d2, const Vec3<double>& a, const Vec3<double>& b)
{
    Vec3<double> n;
    if (!pol.Pnts().CalcIndexedPolygonNormal(pol.m_polpnt, n) || n.Length() == 0) {
        d1 = std::numeric_limits<double>::max();
        d2 = d1;
        return;
    }
    const double len = n.Length();
    const double np0 = n.Dot(pol.PntPos(0));
    d1 = std::fabs(n.Dot(a) - np0) / len;
    d2 = std::fabs(n.Dot(b) - np0) / len;
}

void CutVolumeByCurs(CutEdg& volume, const BBtree<Pol>& tree, const Curs& curves, double tol)
{
    for (int c = 0; c < curves.m_curs.Count(); c++) {
        if (!curves.m_curs.IsObj(c))
            continue;
        const Cur& cur = curves.m_curs.Get(c);
        if (cur.SegCount() == 0)
            continue;
        DynamicArray<int> near;
        BBtreeCollectOverlaps(tree, near, cur.Box(), tol);
        for (int s = 0; s < cur.SegCount(); s++) {
            const BaseSegment<double>& seg = cur.Segs().Get(s);
            Vec3<double> p;
            Vec3<double> q;
            cur.EvalSeg(p, s, seg.StartT());
            cur.EvalSeg(q, s, seg.EndT());
            BBox<double> sbox;
            sbox.SetEmptyAdd2Pnt(p, q);
            for (int k = 0; k < near.Count(); k++) {
                const int polI = near.Get(k);
                const Pol& pol = volume.m_pols.Get(polI);
                if (!pol.m_box.IsBoxOverlap(sbox, tol))
                    continue;
                double d1;
                double d2;
                PolPlaneDists(pol, d1, d2, p, q);
                if (!(d1 < tol && d2 < tol))
                    continue;
                PNTEDGPARAMPARAM P0{-1, -1, p, -1, -1, -1};
                PNTEDGPARAMPARAM P1{-1, -1, q, -1, -1, -1};
                volume.BuildBasePols(polI, volume, -1, P0, P1, tol);
            }
        }
    }
}

namespace {

// The root box of volume i, which the cuts rely on.
const BBox<double>& VolumeBox(const CVolumes& vols, int i)
{
    const BBox<double>& box = vols.objBB.Get(i).m_box;
    ASRT(box.IsActive());
    return box;
}

}  // namespace

void GObj::ExtrudeCursToPols(GObj& object, const Curs& curves, const Vec3<double>& v, double tol)
{
    Curs work;
    work.AddCursFrom(curves);
    work.ApproxByLines(tol);
    Polys& mesh = object.m_polys;
    for (int c = 0; c < work.m_curs.Count(); c++) {
        if (!work.m_curs.IsObj(c))
            continue;
        const Cur& cur = work.m_curs.Get(c);
        const int nseg = cur.SegCount();
        if (nseg == 0)
            continue;
        const bool closed = cur.IsClosedLocked();
        DynamicArray<int> bottom;
        DynamicArray<int> top;
        DynamicArray<Vec3<double>> chain;
        const auto add = [&](const Vec3<double>& p) {
            bottom.AddItemToArray(mesh.m_pnts.AddPnt(p), nseg + 1);
            top.AddItemToArray(mesh.m_pnts.AddPnt(p + v), nseg + 1);
            chain.AddItemToArray(p, nseg + 1);
        };
        for (int s = 0; s < nseg; s++) {
            Vec3<double> p;
            cur.EvalSeg(p, s, cur.Segs().Get(s).StartT());
            add(p);
        }
        // Open curves have no inside: their sides keep the second order.
        bool first_order = false;
        if (closed) {
            const int b0 = bottom.Get(0);
            const int t0 = top.Get(0);
            const Vec3<double> p0 = chain.Get(0);
            bottom.AddItemToArray(b0, 1);
            top.AddItemToArray(t0, 1);
            chain.AddItemToArray(p0, 1);
            const int n = bottom.Count() - 1;
            if (mesh.AddPolFromIndexArray(bottom.m_array, n, 2)) {
                const int botI = mesh.m_pols.LastI();
                mesh.PolMP(botI)->Attr2 = cur.OwnerI();
                mesh.AddPolFromIndexArray(top.m_array, n, 1);
                const int topI = mesh.m_pols.LastI();
                mesh.PolMP(topI)->Attr2 = cur.OwnerI();
                mesh.OrientPolToDir(topI, v);
                mesh.OrientPolToDir(botI, -v);
                Pol& bot = *mesh.PolMP(botI);
                if (bot.m_pol2D.IsEmpty())
                    bot.Alloc2d();
                // A chain counter-clockwise about the bottom's outer normal
                // takes the first order, which turns the sides into the sweep:
                // the volume cut reads the sweep by its sides as the space
                // around it, so the code that removes the inside keeps the
                // target outside. Read about -v, since a frame taken at a
                // concave first corner is turned the other way.
                const CSys<double>& cs = bot.m_pol2D.Obj().m_cs;
                const int orient = CalcLoopOrient(cs, chain);
                if (orient != -1)
                    first_order = (orient == 1) == (cs.m_k.Dot(v) < 0);
            }
        } else {
            Vec3<double> p;
            cur.EvalSeg(p, nseg - 1, cur.Segs().Get(nseg - 1).EndT());
            add(p);
        }
        for (int i = 0; i + 1 < bottom.Count(); i++) {
            const int side[4] = {bottom.Get(i), bottom.Get(i + 1), top.Get(i + 1), top.Get(i)};
            const int flipped[4] = {bottom.Get(i + 1), bottom.Get(i), top.Get(i), top.Get(i + 1)};
            if (mesh.AddPolFromIndexArray(first_order ? side : flipped, 4, bottom.Count() - 1))
                mesh.PolMP(mesh.m_pols.LastI())->Attr2 = cur.OwnerI();
        }
    }
}

void GObj::BoolCutCurs(GObj& object, Polys* profile, Curs* curves, const CSys<double>& cs, GObj& target,
                       UVParams* uv, double chord_tol, double tol)
{
    const CVolumes& vols = target.m_volumes;
    if (vols.Count() == 0)
        return;
    const Vec3<double>& Z = cs.m_k;
    const double zz = Z.Dot(Z);
    double a = std::numeric_limits<double>::max();
    double b = -std::numeric_limits<double>::max();
    for (int i = 0; i < vols.Count(); i++) {
        const BBox<double>& box = VolumeBox(vols, i);
        const Vec3<double> o = box.CalcCenter() - cs.m_o;
        const double r = box.CalcDiagonal() / 2;
        // The side of the plane the volume lies on: the angle between o and
        // Z below a right angle, or no angle at all.
        const double oz = o.Dot(Z);
        const double len = o.Length() * std::sqrt(zz);
        const double s = len == 0 || std::acos(std::clamp(oz / len, -1.0, 1.0)) < 1.5707963267948966 ? 1 : -1;
        const double e = zz == 0 ? 0 : oz / zz;
        const double f = std::fabs(e) * s;
        b = std::max(b, f + r);
        a = std::min(a, f - r);
    }
    const Vec3<double> u = Z * a;
    const Vec3<double> v = Z * (b - a);
    if (profile != nullptr) {
        profile->Move(u);
        if (uv == nullptr)
            profile->m_uvmaps.DeleteItems();
        ExtrudeCurs(object, profile, v, false, uv, tol);
    }
    if (curves != nullptr) {
        DynamicArray<Pnt<double>>& pnts = curves->PntsM().PntsArrayM();
        for (int i = 0; i < pnts.Count(); i++)
            pnts.GetM(i).m_pos += u;
        curves->RefreshCurs();
        ExtrudeCursToPols(object, *curves, v, chord_tol);
    }
}

void GObj::BoolMergePolys(GObj& target, const Curs& curves, int mode, double chord_tol, double tol)
{
    Curs work;
    work.AddCursFrom(curves);
    BBox<double> reach;
    CalcCursBox(work, reach);
    work.ApproxByLines(chord_tol);
    CVolumes& vols = target.m_volumes;
    if (mode == 0 || vols.Count() == 0)
        return;
    reach.m_min = reach.m_min - Vec3<double>(tol, tol, tol);
    for (int i = 0; i < vols.Count() && vols.obj.IsObj(i); i++) {
        CutEdg& vol = vols.obj.GetM(i);
        vol.ResetTables();
        const BBox<double>& box = VolumeBox(vols, i);
        const Vec3<double>& lo = box.m_min;
        const Vec3<double>& hi = box.m_max;
        if (lo.x - tol > reach.m_max.x || lo.y - tol > reach.m_max.y || lo.z - tol > reach.m_max.z ||
            reach.m_min.x > hi.x || reach.m_min.y > hi.y || reach.m_min.z > hi.z)
            continue;
        CutVolumeByCurs(vol, vols.objBB.Get(i), work, tol);
        Polys cut(target.ElemP());
        DynamicArray<int> replaced;
        vol.CutPolsByEdges(cut, replaced, false, tol);
        for (int k = 0; k < replaced.Count(); k++)
            target.ElemM().DeleteElem(vol.m_pols.Get(replaced.Get(k)).Attr1);
        if (mode == 1) {
            target.ElemM().WritePolys(cut.m_pols, cut.m_uvmaps, nullptr);
            continue;
        }
        if (cut.m_pnts.Count() > 0)
            cut.poltop.AllocPntPolI();
        Container<Polys> pieces;
        DynamicArray2D<int, 1, 1> free;
        Container<DynamicArray<int>> edges;
        vol.SplitPieces(pieces, free, edges, cut);
        for (int k = 0; k < pieces.Count(); k++)
            target.ElemM().WritePolys(pieces.GetM(k).m_pols, pieces.Get(k).m_uvmaps, nullptr);
    }
}
