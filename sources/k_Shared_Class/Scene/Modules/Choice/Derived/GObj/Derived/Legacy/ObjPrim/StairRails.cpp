// The rails along a side of the steps and the beams under "Steps" steps.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

using RailSeg = BaseSegment<double>;

void PushRailSeg(Container<RailSeg>& list, RailSeg* seg)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, seg, 16);
}

bool RailPntsDiffer(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::fabs(a.x - b.x) >= tol || std::fabs(a.y - b.y) >= tol || std::fabs(a.z - b.z) >= tol;
}

// A degree-1 NURBS line from a to b.
RailSeg* RailBridge(const Vec3<double>& a, const Vec3<double>& b)
{
    const Vec3<double> d = b - a;
    const double len = d.Length();
    Vec3<double> u = d;
    u.Normalize();
    return NurbsSegment<double>::NewLineSeg(a, u, len);
}

// The rail segments as one curve on points, gaps bridged; null when none
// (or a segment without two points) is left.
Cur* RailCurve(Points<double>& points, const Container<RailSeg>& rail, double tol)
{
    std::unique_ptr<Cur> cur(new Cur(points, -1, -1));
    for (int i = 0; i < rail.Count(); i++) {
        const RailSeg& seg = rail.Get(i);
        if (seg.Count() < 2)
            return nullptr;
        if (cur->SegCount() > 0) {
            const Vec3<double> end = cur->Segs().Get(cur->SegCount() - 1).EndCP();
            if (RailPntsDiffer(end, seg.StartCP(), tol))
                cur->AddSeg(RailBridge(end, seg.StartCP()), 16);
        }
        RailSeg* c = seg.Clone();
        c->ResetPntI();
        cur->AddSeg(c, 16);
    }
    if (cur->SegCount() == 0)
        return nullptr;
    SEG::RefreshNewPnt(points, cur->SegsM(), false);
    cur->RefreshBox();
    cur->RefreshClosed();
    return cur.release();
}

} // namespace

void Stair::BuildRail(int side, const RailingOpt& railOpt, double tol)
{
    if ((side != 0 && side != 1) || m_csys.IsEmpty())
        return;
    const StepsOpt& opt = Steps();
    const int kind = opt.Rail().m_value;
    const CSys<double>& cs = m_csys.Obj();
    Container<RailSeg> collected;
    for (int i = 0; i < m_steps.Count(); i++) {
        const Container<RailSeg>& list = side == 1 ? m_steps.Get(i).m_right : m_steps.Get(i).m_left;
        for (int s = 0; s < list.Count(); s++)
            if (list.IsObj(s)) {
                RailSeg* c = list.Get(s).Clone();
                c->ResetPntI();
                c->m_number = i;
                PushRailSeg(collected, c);
            }
    }
    if (collected.Count() == 0)
        return;
    Container<RailSeg> rail;
    const double offset = railOpt.Offset().m_value;
    if (offset != 0 && (kind == StepsOpt::kRailCurve || kind == StepsOpt::kRailSurface)) {
        NOffsetParam<double> param;
        param.m_dist = offset;
        param.m_side = side == 1 ? 0 : 1;
        Container<RailSeg> offs;
        OffsetSegsLegacy(offs, collected, param, false, &cs, tol);
        // The offset pieces refer to their source: independent copies.
        for (int i = 0; i < offs.Count(); i++) {
            RailSeg* c = offs.Get(i).ToNurbsSegment();
            c->m_number = offs.Get(i).m_number;
            PushRailSeg(rail, c);
        }
    } else {
        for (int i = 0; i < collected.Count(); i++) {
            RailSeg* c = collected.Get(i).Clone();
            c->m_number = collected.Get(i).m_number;
            PushRailSeg(rail, c);
        }
    }
    if (rail.Count() == 0)
        return;

    const double J = kind == StepsOpt::kRailPreset || kind == StepsOpt::kRailChildren ? 0 : railOpt.High().m_value;
    const double h = std::fabs(opt.StepHeight().m_value);
    for (int s = 0; s < rail.Count(); s++) {
        RailSeg& seg = rail.GetM(s);
        const int i = seg.m_number >= 0 && seg.m_number < m_steps.Count() ? seg.m_number : 0;
        const bool landing = m_steps.Get(i).m_platform != 0;
        ShiftSegAlongDir(seg, cs.m_k, (i + 1) * h + J, (landing ? i + 1 : i + 2) * h + J);
        seg.RefreshBox();
    }

    if (kind == StepsOpt::kRailSurface) {
        Curs runs;
        int first = 0;
        while (first < rail.Count()) {
            int end = first + 1;
            while (end < rail.Count() && !RailPntsDiffer(rail.Get(end - 1).EndCP(), rail.Get(end).StartCP(), tol))
                end++;
            Container<RailSeg> run;
            for (int i = first; i < end; i++)
                PushRailSeg(run, rail.Get(i).Clone());
            if (Cur* cur = RailCurve(runs.PntsM(), run, tol))
                runs.MoveCurM(cur, 4);
            first = end;
        }
        const int before = m_polys.m_surfs.Count();
        GObj::ExtrudeOpenCurs_Nurbs(*this, runs, cs.m_k * (railOpt.Low().m_value - railOpt.High().m_value));
        if (side == 1)
            for (int i = before; i < m_polys.m_surfs.Count(); i++)
                if (m_polys.m_surfs.IsObj(i))
                    m_polys.m_surfs.GetM(i).FlipNorm();
        return;
    }

    Cur* cur = RailCurve(m_curs.PntsM(), rail, tol);
    if (cur == nullptr)
        return;
    if (side == 0)
        cur->ReverseSegs();
    Cur& added = m_curs.MoveCurM(cur, 4);
    if (kind != StepsOpt::kRailPreset)
        return;
    Container<Container<RailSeg>> paths;
    Container<RailSeg>& path = paths.AddNew(1);
    for (int i = 0; i < added.SegCount(); i++) {
        RailSeg* c = added.Segs().Get(i).Clone();
        c->ResetPntI();
        c->AllocLen(1e-10);
        PushRailSeg(path, c);
    }
    _PrimObj receiver(ElemP());
    RailingOpt::BuildRailing(receiver, paths, railOpt, cs, tol);
    m_polys.AddPolysNurbsUV(receiver.m_polys, true, true, false);
    m_curs.AddCursFrom(receiver.m_curs);
}

void Stair::BuildBeam(double tol)
{
    const StepsOpt& opt = Steps();
    if (opt.Beam().m_value == 0 || opt.Type().m_value != StepsOpt::kSteps || m_csys.IsEmpty())
        return;
    const int N = opt.BeamCount().m_value;
    if (N < 1)
        return;
    if (N > kMaxBeams) {
        BuildingNote("Stair: " + std::to_string(N) + " beams are more than " + std::to_string(kMaxBeams) +
                     "; no beams are built.");
        return;
    }
    const double BO = opt.BeamOffset().m_value;
    const double h = std::fabs(opt.StepHeight().m_value);
    const double T = opt.Thickness().m_value;
    const CSys<double>& cs = m_csys.Obj();
    const Vec3<double> k = cs.m_k;
    const double kk = k.Dot(k);
    auto height = [&](const Vec3<double>& p) { return kk > 0 ? (p - cs.m_o).Dot(k) / kk : 0.0; };

    std::vector<DynamicArray<Vec3<double>>> beams(static_cast<std::size_t>(N));
    auto build = [&](bool at_landing) {
        for (DynamicArray<Vec3<double>>& pnts : beams) {
            if (pnts.Count() >= 2) {
                DynamicArray<Vec3<double>> outline;
                const int n = pnts.Count();
                if (h > T) {
                    Vec3<double> d = pnts.Get(1) - pnts.Get(0);
                    d.Normalize();
                    if (n >= 3) {
                        Vec3<double> a = pnts.Get(1) - pnts.Get(2);
                        Vec3<double> b = pnts.Get(0) - pnts.Get(1);
                        double alpha = -1;
                        if (a.Length() > 0 && b.Length() > 0) {
                            a.Normalize();
                            b.Normalize();
                            double c = a.Dot(b);
                            c = c < -1 ? -1 : c > 1 ? 1 : c;
                            alpha = std::acos(c);
                        }
                        DynamicArray<Vec3<double>> three;
                        for (int i = 0; i < 3; i++)
                            three.AddItemToArray(pnts.Get(i), 3);
                        const int o = CalcLoopOrient(cs, three);
                        const double turn = o != 0 ? -alpha : alpha;
                        // The turn about k, in the plane of i and j.
                        const double x = d.Dot(cs.m_i);
                        const double y = d.Dot(cs.m_j);
                        const double z = d.Dot(k);
                        const double ct = std::cos(turn);
                        const double st = std::sin(turn);
                        d = cs.m_i * (x * ct - y * st) + cs.m_j * (x * st + y * ct) + k * z;
                    }
                    double c = -1;
                    if (d.Length() > 0 && k.Length() > 0)
                        c = d.Dot(k) / (d.Length() * k.Length());
                    if (c > 0) {
                        const double s = h / c;
                        outline.AddItemToArray(pnts.Get(0) - d * s, n + 2);
                    }
                    for (int i = 0; i < n; i++)
                        outline.AddItemToArray(pnts.Get(i), n + 2);
                    if (c > 0 && at_landing)
                        outline.AddItemToArray(pnts.Get(n - 1) + d * (h / c), n + 2);
                } else {
                    for (int i = 0; i < n; i++)
                        outline.AddItemToArray(pnts.Get(i), n);
                }
                if (opt.Beam().m_value == 1) {
                    m_curs.AddCurFromPntArray(outline, false, -1, 4);
                } else {
                    int prevF = -1;
                    int prevQ = -1;
                    for (int m = 0; m + 1 < outline.Count(); m++) {
                        const Vec3<double>& q0 = outline.Get(m);
                        const Vec3<double>& q1 = outline.Get(m + 1);
                        const Vec3<double> f0 = q0 - k * height(q0);
                        const Vec3<double> f1 = q1 - k * height(q1);
                        const bool low0 = height(q0) <= height(f0) + tol;
                        const bool low1 = height(q1) <= height(f1) + tol;
                        if (low0 && low1) {
                            prevF = prevQ = -1;
                            continue;
                        }
                        Points<double>& pts = m_polys.m_pnts;
                        const int iF0 = prevF >= 0 ? prevF : pts.AddPnt(f0);
                        const int iQ0 = prevQ >= 0 ? prevQ : pts.AddPnt(q0);
                        const int iF1 = pts.AddPnt(f1);
                        const int iQ1 = pts.AddPnt(q1);
                        DynamicArray<int> corners;
                        corners.AddItemToArray(iF0, 4);
                        corners.AddItemToArray(iF1, 4);
                        corners.AddItemToArray(iQ1, 4);
                        if (!low0)
                            corners.AddItemToArray(iQ0, 4);
                        FSurf* surf = new FSurf(pts);
                        FSurf::AllocEdgCurve(*surf, corners);
                        AppendSurf(m_polys.m_surfs, surf, 8);
                        prevF = iF1;
                        prevQ = iQ1;
                    }
                }
            }
            pnts.Reset();
        }
    };

    for (int i = 0; i < m_steps.Count(); i++) {
        Step& step = m_steps.GetM(i);
        const bool landing = step.m_platform != 0;
        if (!landing) {
            const double lift = h * (i + 1) - T;
            BaseSegment<double>* edge = step.m_offset_back.IsObj() ? &step.m_offset_back.ObjM()
                                        : step.m_back.IsObj()      ? &step.m_back.ObjM()
                                                                   : nullptr;
            if (edge != nullptr) {
                if (!edge->IsLenArc())
                    edge->AllocLen(tol);
                const double L = edge->CalcLength();
                const double span = BO != 0 ? L + 2 * BO : L;
                Vec3<double> t0 = edge->CalcTan(edge->StartT());
                Vec3<double> t1 = edge->CalcTan(edge->EndT());
                t0.Normalize();
                t1.Normalize();
                for (int b = 0; b < N; b++) {
                    const double pos = N == 1 ? span / 2 : b * span / (N - 1);
                    const double a = pos - BO;
                    Vec3<double> p;
                    if (a < 0)
                        p = edge->StartCP() + t0 * a;
                    else if (a > L)
                        p = edge->EndCP() + t1 * (a - L);
                    else
                        p = edge->CalcPnt(edge->CalcTAtLength(a));
                    beams[static_cast<std::size_t>(b)].AddItemToArray(p + k * lift, 16);
                }
            } else {
                const Container<RailSeg>& list = step.m_left.Count() > 0 ? step.m_left : step.m_right;
                const RailSeg* seg = nullptr;
                for (int s = list.Count() - 1; s >= 0 && seg == nullptr; s--)
                    if (list.IsObj(s))
                        seg = &list.Get(s);
                if (seg != nullptr)
                    for (DynamicArray<Vec3<double>>& pnts : beams)
                        pnts.AddItemToArray(seg->EndCP() + k * lift, 16);
            }
        }
        if (landing || i == m_steps.Count() - 1)
            build(landing);
    }
}
