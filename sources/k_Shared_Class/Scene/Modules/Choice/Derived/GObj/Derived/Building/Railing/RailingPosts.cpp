// Posts and sub-posts: their places along the chain (pivots and arc-length
// positions, kept for the fillings), then each swept along its legs.
#include <cmath>
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingChain.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"

namespace {

using Chain = Container<BaseSegment<double>>;

RailPostPivot PivotAt(const BaseSegment<double>& seg, double t, const Vec3<double>& up)
{
    const BRay<double> r = seg.CalcRay(t);
    const Vec3<double> N = r.m_norm.Cross(up);
    return RailPostPivot{r.m_pnt, N, N, r.m_pnt};
}

// The foot lowered to the level of the segment's lower end.
void LowerFoot(RailPostPivot& pivot, const BaseSegment<double>& seg, const Vec3<double>& up)
{
    CalcRayNurbsSegDist(pivot.m_pnt, pivot.m_foot, up, seg);
}

void CornerMiter(RailPostPivot& pivot, const BaseSegment<double>& before, const Vec3<double>& up)
{
    const RailPostPivot end = PivotAt(before, before.EndT(), up);
    CalcMiterVec(pivot.m_miter, pivot.m_side, end.m_side);
}

// Segment Ends (corners_only false) and Corner Ends (true).
void PlaceAtJoints(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots, const RailingOpt& opt,
                   const Vec3<double>& up, const Chain& chain, bool closed, bool corners_only)
{
    const int n = chain.Count();
    if (n == 0)
        return;
    const bool step = opt.PostStep().m_value != 0;
    RailPostPivot first = PivotAt(chain.Get(0), chain.Get(0).StartT(), up);
    if (step)
        LowerFoot(first, chain.Get(0), up);
    pivots.AddItemToArray(first, 4);
    positions.AddItemToArray(0.0, 4);
    double run = 0;
    for (int i = 1; i < n; i++) {
        run += chain.Get(i - 1).CalcLength();
        if (corners_only && !(SEG::CalcJointAngle(chain.Get(i - 1), chain.Get(i)) > kRailOneDegree))
            continue;
        RailPostPivot pivot = PivotAt(chain.Get(i), chain.Get(i).StartT(), up);
        CornerMiter(pivot, chain.Get(i - 1), up);
        pivots.AddItemToArray(pivot, 4);
        positions.AddItemToArray(run, 4);
    }
    const double total = run + chain.Get(n - 1).CalcLength();
    if (closed) {
        CornerMiter(pivots.GetM(0), chain.Get(n - 1), up);
        positions.AddItemToArray(total, 4);
        return;
    }
    const BaseSegment<double>& last = chain.Get(n - 1);
    RailPostPivot end = PivotAt(last, last.EndT(), up);
    if (step)
        LowerFoot(end, last, up);
    pivots.AddItemToArray(end, 4);
    positions.AddItemToArray(total, 4);
}

// The legs of one post: the L-leg back across the offset first, when asked
// for, then the upright from bottom to top; swept as one open element.
void SweepLegs(GObj& target, const Vec3<double>& bottom, const Vec3<double>& top, const Vec3<double>& back,
               bool l_leg, const Vec3<double>& side, double size, double tol, int profile, Chain& section)
{
    Chain legs;
    if (l_leg)
        AppendRailSeg(legs, NewRailLine(bottom - back, bottom));
    AppendRailSeg(legs, NewRailLine(bottom, top));
    RailingOpt::SweepProfile(target, legs, false, 1, side, Vec3<double>(), size, tol, profile, &section);
}

} // namespace

void RailingOpt::PlacePostsSegmentEnds(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots,
                                       const RailingOpt& opt, const Vec3<double>& up,
                                       const Container<BaseSegment<double>>& chain, bool closed)
{
    PlaceAtJoints(positions, pivots, opt, up, chain, closed, false);
}

void RailingOpt::PlacePostsCornerEnds(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots,
                                      const RailingOpt& opt, const Vec3<double>& up,
                                      const Container<BaseSegment<double>>& chain, bool closed)
{
    PlaceAtJoints(positions, pivots, opt, up, chain, closed, true);
}

void RailingOpt::PlacePostsRailEnds(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots,
                                    const RailingOpt& opt, const Vec3<double>& up,
                                    const Container<BaseSegment<double>>& chain, bool closed)
{
    (void)opt;
    const int n = chain.Count();
    if (closed || n == 0)
        return;
    const BaseSegment<double>& first = chain.Get(0);
    const BaseSegment<double>& last = chain.Get(n - 1);
    RailPostPivot a = PivotAt(first, first.StartT(), up);
    LowerFoot(a, first, up);
    RailPostPivot b = PivotAt(last, last.EndT(), up);
    LowerFoot(b, last, up);
    pivots.AddItemToArray(a, 4);
    pivots.AddItemToArray(b, 4);
    positions.AddItemToArray(0.0, 4);
    positions.AddItemToArray(RailChainLength(chain), 4);
}

void RailingOpt::BuildPosts(GObj& target, DynamicArray<double>& positions,
                            const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                            const CSys<double>& frame, double tol)
{
    if (chain.Count() == 0)
        return;
    const bool closed = SEG::IsClosedLocked(chain, tol);
    const Vec3<double>& Z = frame.m_k;
    DynamicArray<RailPostPivot> pivots;
    switch (opt.PostPlace().Get()) {
    case 0:
        PlacePostsSegmentEnds(positions, pivots, opt, Z, chain, closed);
        break;
    case 1:
        PlacePostsCornerEnds(positions, pivots, opt, Z, chain, closed);
        break;
    case 2:
        PlacePostsRailEnds(positions, pivots, opt, Z, chain, closed);
        break;
    default:
        break;
    }
    const double offset = opt.Offset().m_value;
    const bool l_leg = opt.PostLShape().m_value != 0 && offset != 0.0;
    // Every post has one size and profile: one section serves them all.
    Chain section;
    for (int i = 0; i < pivots.Count(); i++) {
        const RailPostPivot& p = pivots.Get(i);
        SweepLegs(target, p.m_foot + Z * opt.Low().m_value, p.m_pnt + Z * opt.High().m_value, p.m_miter * offset,
                  l_leg, p.m_side, opt.PostSize().m_value, tol, opt.Post().Get(), section);
    }
}

void RailingOpt::PlaceSubPosts(Container<DynamicArray<double>>& positions, DynamicArray<RailPostPivot>& pivots,
                               const RailingOpt& opt, const Vec3<double>& up,
                               const Container<BaseSegment<double>>& chain)
{
    const int n = chain.Count();
    if (n == 0)
        return;
    const int place = opt.SubPostPlace().Get();
    const int divide = opt.SubPostDivide().Get();
    DynamicArray<double> before;
    before.AddItemToArray(0.0, n + 1);
    for (int i = 0; i < n; i++)
        before.AddItemToArray(before.Get(i) + chain.Get(i).CalcLength(), n + 1);

    struct Run {
        int a;
        int b;
    };
    DynamicArray<Run> runs;
    if (place == 2 || place == 5) {
        runs.AddItemToArray(Run{0, n - 1}, 1);
    } else {
        for (int i = 0; i < n; i++) {
            Run run{i, i};
            if (place == 1 || place == 4)
                while (i + 1 < n && SEG::CalcJointAngle(chain.Get(i), chain.Get(i + 1)) < kRailOneDegree)
                    run.b = ++i;
            runs.AddItemToArray(run, 4);
        }
    }

    const bool along = place >= 3;
    const bool step = opt.SubPostStep().m_value != 0;
    for (int r = 0; r < runs.Count(); r++) {
        const Run run = runs.Get(r);
        const double L = before.Get(run.b + 1) - before.Get(run.a);
        const double d = opt.SubPostStartEndDrift().m_value;
        const double w = L - 2 * d;
        if (place < 0 || place > 5 || (divide != 0 && divide != 1))
            return;
        int count = 0;
        double s = 0;
        double x0 = 0;
        if (divide == 1) {
            count = opt.SubPostCount().m_value;
            if (count > kRailMaxElements) {
                RailingNote("Sub-posts: a count of " + std::to_string(count) + " is more than " +
                            std::to_string(kRailMaxElements) + "; none built.");
                return;
            }
            if (!along) {
                count = count < 1 ? 1 : count;
                s = w / (count + 1);
                x0 = d + s;
            } else {
                count = count <= 0 ? 2 : count;
                if (count == 1) {
                    x0 = 0;
                } else {
                    s = w / (count - 1);
                    x0 = d;
                }
            }
        } else {
            const double dist = opt.SubPostDistance().m_value;
            if (!(dist > 0))
                return;
            // The quotient is checked before it becomes a count, so that a
            // tiny distance neither overflows it nor asks for billions.
            const double q = std::floor(w / dist + 0.5);
            if (!(q <= kRailMaxElements)) {
                RailingNote("Sub-posts: " + std::to_string(q) + " divisions are more than " +
                            std::to_string(kRailMaxElements) + "; none built.");
                return;
            }
            const int m = q > 0 ? int(q) : 0;
            if (m == 0) {
                count = along ? 1 : 0;
                x0 = 0;
            } else {
                s = w / m;
                count = along ? m + 1 : m - 1;
                x0 = along ? d : d + s;
            }
        }
        DynamicArray<double>& list = positions.AddNew(4);
        for (int k = 0; k < count; k++) {
            double x = x0 + k * s;
            int segI = run.a;
            if (x > 0)
                while (!(x < chain.Get(segI).CalcLength()) && segI != run.b) {
                    x -= chain.Get(segI).CalcLength();
                    segI++;
                }
            const BaseSegment<double>& seg = chain.Get(segI);
            const double t = seg.CalcTAtLength(x);
            RailPostPivot pivot = PivotAt(seg, t, up);
            if (step)
                LowerFoot(pivot, seg, up);
            pivots.AddItemToArray(pivot, 4);
            list.AddItemToArray(before.Get(segI) + seg.CalcLengthAtT(t), 4);
        }
    }
}

void RailingOpt::BuildSubPosts(GObj& target, Container<DynamicArray<double>>& positions,
                               const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                               const CSys<double>& frame, double tol)
{
    const Vec3<double>& Z = frame.m_k;
    DynamicArray<RailPostPivot> pivots;
    if (opt.SubPostPlace().Get() <= 5)
        PlaceSubPosts(positions, pivots, opt, Z, chain);
    const double offset = opt.Offset().m_value;
    const bool l_leg = opt.SubPostLShape().m_value != 0 && offset != 0.0;
    const double low = opt.Low().m_value + opt.SubPostLowDrift().m_value;
    const double high = opt.High().m_value + opt.SubPostHighDrift().m_value;
    Chain section;
    for (int i = 0; i < pivots.Count(); i++) {
        const RailPostPivot& p = pivots.Get(i);
        SweepLegs(target, p.m_foot + Z * low, p.m_pnt + Z * high, p.m_side * offset, l_leg, p.m_side,
                  opt.SubPostSize().m_value, tol, opt.SubPost().Get(), section);
    }
}
