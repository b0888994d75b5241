// The generator's entry: the paths prepared into chains (plan filter,
// offset with the heights restored, splits where segments were dropped),
// then the elements of each chain in their fixed order; and the profile
// sweep every swept element shares.
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingChain.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CurProfiles.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

BaseSegment<double>* NewRailLine(const Vec3<double>& a, const Vec3<double>& b)
{
    auto* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    return seg;
}

BaseSegment<double>* DetachedRailSeg(const BaseSegment<double>& seg)
{
    BaseSegment<double>* out = nullptr;
    if (seg.Count() == 2)
        out = NewRailLine(seg.CalcCP(0), seg.CalcCP(1));
    else {
        auto* curve = new NurbsSegment<double>();
        curve->Copy(seg, true);
        out = curve;
    }
    out->ResetPntI();
    out->m_number = seg.m_number;
    out->RefreshBox();
    return out;
}

void ShiftSegAlongDir(BaseSegment<double>& seg, const Vec3<double>& dir, double a0, double a1)
{
    const int n = seg.Count();
    if (n < 2)
        return;
    const Vec3<double> P0 = seg.CalcCP(0);
    const Vec3<double> Pn = seg.CalcCP(n - 1);
    seg.PM(0).ChangePos(P0 + dir * a0);
    seg.PM(n - 1).ChangePos(Pn + dir * a1);
    if (n < 3)
        return;
    const Vec3<double> c = Pn - P0;
    const double L = c.Dot(c);
    for (int i = 1; i <= n - 2; i++) {
        const Vec3<double> Pi = seg.CalcCP(i);
        const double t = L == 0 ? 0.0 : (Pi - P0).Dot(c) / L;
        seg.PM(i).ChangePos(Pi + dir * (t * (a1 - a0) + a0));
    }
}

namespace {

using Chain = Container<BaseSegment<double>>;

// Splits the walk of the kept segments (their source indices) into chains
// wherever an index skips; each chain gets what make answers for a kept one.
template <class Make>
void GroupChains(Container<Chain>& chains, const Chain& kept, Make make)
{
    int prev = -2;
    Chain* chain = nullptr;
    for (int i = 0; i < kept.Count(); i++) {
        const int k = kept.Get(i).m_number;
        if (chain == nullptr || prev < k - 1)
            chain = &chains.AddNew(4);
        AppendRailSeg(*chain, make(i, k));
        prev = k;
    }
}

void BuildChain(GObj& target, Chain& chain, const RailingOpt& opt, const CSys<double>& frame, double tol)
{
    for (int i = 0; i < chain.Count(); i++)
        chain.GetM(i).AllocLen(1e-10);
    if (opt.RailProfile().Get() != 0)
        RailingOpt::BuildRails(target, chain, opt, frame, tol);
    DynamicArray<double> heights;
    if (opt.SubRailProfile().Get() != 0)
        RailingOpt::BuildSubRails(target, heights, chain, opt, frame, tol);
    DynamicArray<double> posts;
    if (opt.Post().Get() != 0)
        RailingOpt::BuildPosts(target, posts, chain, opt, frame, tol);
    Container<DynamicArray<double>> sub_posts;
    if (opt.SubPost().Get() != 0)
        RailingOpt::BuildSubPosts(target, sub_posts, chain, opt, frame, tol);
    if (opt.Fill().m_value != 0)
        RailingOpt::BuildFillings(target, chain, opt, frame, heights, posts, tol, sub_posts);
}

} // namespace

void RailingOpt::BuildRailing(GObj& target, const Container<Container<BaseSegment<double>>>& paths,
                              const RailingOpt& opt, const CSys<double>& frame, double tol)
{
    for (int p = 0; p < paths.Count(); p++) {
        if (paths.IsEmpty(p))
            continue;
        const Chain& path = paths.Get(p);
        Chain plan;
        bool dropped = false;
        for (int i = 0; i < path.Count(); i++) {
            BaseSegment<double>* copy = path.Get(i).CloneWorldToCs(frame);
            copy->ResetPntI();
            copy->Flatten2D();
            copy->m_number = i;
            const Vec3<double> a = copy->StartCP();
            const Vec3<double> b = copy->EndCP();
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            // A NaN distance fails the test too, so such a copy is dropped.
            if (!(tol <= std::sqrt(dx * dx + dy * dy))) {
                delete copy;
                dropped = true;
                continue;
            }
            AppendRailSeg(plan, copy);
        }
        if (plan.Count() == 0)
            continue;

        Container<Chain> chains;
        if (opt.Offset().m_value != 0.0) {
            const bool closed = SEG::IsClosedLocked(plan, tol);
            NOffsetParam<double> param;
            param.m_dist = opt.Offset().m_value;
            param.m_side = 0;
            Chain offset;
            OffsetSegsLegacy(offset, plan, param, closed, static_cast<const CSys<double>*>(nullptr), tol);
            if (offset.Count() == 0)
                continue;
            const Vec3<double>& Z = frame.m_k;
            const double zz = Z.Dot(Z);
            GroupChains(chains, offset, [&](int i, int k) {
                BaseSegment<double>* w = DetachedRailSeg(offset.Get(i));
                BaseSegment<double>::ApplyCSys(*w, frame);
                const BaseSegment<double>& S = path.Get(k);
                const Vec3<double> A = w->StartCP();
                const Vec3<double> B = w->EndCP();
                const double s0 = zz == 0 ? 0.0 : (S.StartCP() - A).Dot(Z) / zz;
                const double s1 = zz == 0 ? 0.0 : (S.EndCP() - B).Dot(Z) / zz;
                ShiftSegAlongDir(*w, Z, s0, s1);
                w->m_number = k;
                w->RefreshBox();
                return w;
            });
        } else if (!dropped) {
            Chain& chain = chains.AddNew(1);
            AppendRailCopies(chain, path);
        } else {
            GroupChains(chains, plan, [&](int, int k) {
                BaseSegment<double>* copy = path.Get(k).Clone();
                copy->ResetPntI();
                copy->m_number = k;
                return copy;
            });
        }
        for (int c = 0; c < chains.Count(); c++)
            BuildChain(target, chains.GetM(c), opt, frame, tol);
    }
}

void RailingOpt::SweepProfile(GObj& target, const Container<BaseSegment<double>>& path, bool closed, int div,
                              const Vec3<double>& ref, const Vec3<double>& alt, double size, double tol,
                              int profile, Container<BaseSegment<double>>* section)
{
    (void)tol;
    if (path.Count() == 0)
        return;
    // Typed extremes can carry a path to infinity; such an element is left out.
    if (!RailChainFinite(path)) {
        RailingNote("Railing: an element reaches a coordinate that is not finite; it is not built.");
        return;
    }
    if (profile != 1 && !(std::isfinite(size) && std::fabs(size) < 1e15)) {
        RailingNote("Railing: a section size that is not finite; the element is not built.");
        return;
    }
    if (profile == 1) {
        Cur* cur = new Cur(target.m_curs.PntsM(), -1, -1);
        AppendRailCopies(cur->SegsM(), path);
        SEG::RefreshNewPnt(target.m_curs.PntsM(), cur->SegsM(), closed);
        cur->m_closed_locked = closed;
        cur->RefreshBox();
        target.m_curs.MoveCurM(cur, 4);
        return;
    }
    Chain own;
    Chain& shape = section != nullptr ? *section : own;
    if (shape.Count() == 0) {
        if (profile == 2)
            CUR::AllocSquareLines(shape, size);
        else if (profile == 3)
            CUR::AllocCircleArcs(shape, 0.5 * size);
        else
            return;
    }
    Container<DynamicArray<CSys<double>>> stations;
    SweepProfileAlongSegs(stations, path, ref, alt, false, div, closed);
    // The sides' indices are not read here; the list keeps its room.
    thread_local DynamicArray<int> made;
    made.Reset();
    Surf::RuledSurfs(target.m_polys.m_surfs, target.m_polys.m_pnts, stations, made, closed, shape, 1.0, 1);
}
