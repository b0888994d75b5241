// The filling panels: paths cut out of the chain by the horizontal rule,
// each given one band per vertical rule, built as a closed slab or a sheet.
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingChain.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

using Chain = Container<BaseSegment<double>>;

struct FillPath {
    Chain chain;
    bool closed = false;
};

void AddCrop(std::deque<FillPath>& paths, const Chain& chain, double s, double t, double tol)
{
    FillPath& path = paths.emplace_back();
    SEG::CropByLength(path.chain, chain, s, t, tol);
}

// Copies of src lifted to low and to high, on the mesh's points.
void Lifted(Chain& bottom, Chain& top, const Chain& src, bool closed, const CSys<double>& frame, double low,
            double high, Points<double>& points)
{
    for (int i = 0; i < src.Count(); i++) {
        BaseSegment<double>* b = DetachedRailSeg(src.Get(i));
        BaseSegment<double>* t = DetachedRailSeg(src.Get(i));
        b->Move(frame.m_k * low);
        t->Move(frame.m_k * high);
        b->RefreshBox();
        t->RefreshBox();
        AppendRailSeg(bottom, b);
        AppendRailSeg(top, t);
    }
    SEG::RefreshNewPnt(points, bottom, closed);
    SEG::RefreshNewPnt(points, top, closed);
}

// One offset side of a path (side 0 right of travel, 1 left), lifted.
void OffsetSide(Chain& bottom, Chain& top, const Chain& path, int side, double dist, bool closed,
                const CSys<double>& frame, double low, double high, Points<double>& points, double tol)
{
    NOffsetParam<double> param;
    param.m_dist = dist;
    param.m_side = side;
    Chain offset;
    OffsetSegsLegacy(offset, path, param, closed, &frame, tol);
    Lifted(bottom, top, offset, closed, frame, low, high, points);
}


// The faces that close a slab between its two sides A and B (bottom rows A,
// B; top rows A2, B2, the rows sharing their points): per segment a bottom
// and a top between the matching edges, flat for straight ones and ruled for
// curved ones, and an end wall only where an open path ends, since a wall at
// an inner joint would lie inside the slab. Each faces out of the slab.
void CloseSlab(Container<Surf>& surfs, Points<double>& points, const Chain& A, const Chain& A2, const Chain& B,
               const Chain& B2, bool closed, const Vec3<double>& up)
{
    const auto add = [&](const BaseSegment<double>& a, const BaseSegment<double>& b, const Vec3<double>& out) {
        // A ruled patch needs edges of one control-point count and degree.
        if (a.IsLine() != b.IsLine() || a.Count() != b.Count() || a.Degree() != b.Degree())
            return;
        const int s = Surf::AddRuledSide(surfs, points, a, b);
        if (s >= 0)
            surfs.GetM(s).AlignSurf(out);
    };
    const int n = std::min({A.Count(), A2.Count(), B.Count(), B2.Count()});
    for (int k = 0; k < n; k++) {
        add(A.Get(k), B.Get(k), up * -1.0);
        add(A2.Get(k), B2.Get(k), up);
    }
    if (closed || n == 0)
        return;
    const BaseSegment<double>& a0 = A.Get(0);
    const BaseSegment<double>& an = A.Get(n - 1);
    const NurbsSegment<double> start_low(points, a0.FirstPnt(), B.Get(0).FirstPnt());
    const NurbsSegment<double> start_high(points, A2.Get(0).FirstPnt(), B2.Get(0).FirstPnt());
    const NurbsSegment<double> end_low(points, an.LastPnt(), B.Get(n - 1).LastPnt());
    const NurbsSegment<double> end_high(points, A2.Get(n - 1).LastPnt(), B2.Get(n - 1).LastPnt());
    add(start_low, start_high, a0.CalcTan(a0.StartT()) * -1.0);
    add(end_low, end_high, an.CalcTan(an.EndT()));
}

} // namespace

void RailingOpt::BuildFillPanel(GObj& target, const Container<BaseSegment<double>>& path, bool closed,
                                const CSys<double>& frame, double thickness, double low, double high, double tol)
{
    if (path.Count() == 0)
        return;
    const double extremes[] = {thickness, low, high};
    for (double v : extremes)
        if (!(std::isfinite(v) && std::fabs(v) < 1e15) || !RailChainFinite(path)) {
            RailingNote("Filling: a panel reaches a coordinate that is not finite; it is not built.");
            return;
        }
    Container<Surf>& surfs = target.m_polys.m_surfs;
    Points<double>& points = target.m_polys.m_pnts;
    if (thickness > 0) {
        Chain A, A2, B, B2;
        OffsetSide(A, A2, path, 0, thickness * 0.5, closed, frame, low, high, points, tol);
        OffsetSide(B, B2, path, 1, thickness * 0.5, closed, frame, low, high, points, tol);
        std::vector<int> a_surfs, b_surfs;
        for (int k = 0; k < A.Count() && k < A2.Count(); k++)
            a_surfs.push_back(Surf::AddSweptSide(surfs, points, A.Get(k), A2.Get(k)));
        for (int k = 0; k < B.Count() && k < B2.Count(); k++)
            b_surfs.push_back(Surf::AddSweptSide(surfs, points, B.Get(k), B2.Get(k)));
        if (a_surfs.size() == b_surfs.size())
            CloseSlab(surfs, points, A, A2, B, B2, closed, frame.m_k);
        // The slab faces out: side A to the right of travel, side B to the
        // left (a swept side faces left, so A is the one turned).
        const auto align = [&](const std::vector<int>& made, const Chain& edges, double sign) {
            for (std::size_t k = 0; k < made.size(); k++) {
                if (made[k] < 0)
                    continue;
                const BaseSegment<double>& e = edges.Get(int(k));
                const Vec3<double> right = e.CalcTan(0.5 * (e.StartT() + e.EndT())).Cross(frame.m_k);
                surfs.GetM(made[k]).AlignSurf(right * sign);
            }
        };
        align(a_surfs, A, 1.0);
        align(b_surfs, B, -1.0);
        return;
    }
    Chain bottom, top;
    Lifted(bottom, top, path, closed, frame, low, high, points);
    for (int k = 0; k < bottom.Count() && k < top.Count(); k++)
        Surf::AddSweptSide(surfs, points, bottom.Get(k), top.Get(k));
}

void RailingOpt::BuildFillings(GObj& target, const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                               const CSys<double>& frame, const DynamicArray<double>& sub_rail_heights,
                               const DynamicArray<double>& post_positions, double tol,
                               const Container<DynamicArray<double>>& sub_post_positions)
{
    if (chain.Count() == 0)
        return;
    const double L = RailChainLength(chain);
    const double d = opt.FillStartEndDrift().m_value;
    std::deque<FillPath> paths;
    switch (opt.FillH().Get()) {
    case 0:
        for (int i = 0; i < chain.Count(); i++) {
            const BaseSegment<double>& seg = chain.Get(i);
            FillPath& path = paths.emplace_back();
            if (d != 0.0) {
                const double t0 = seg.CalcTAtLength(d);
                const double t1 = seg.CalcTAtLength(seg.CalcLength() - d);
                if (t0 < t1) {
                    BaseSegment<double>* piece = seg.Crop(t0, t1);
                    piece->ResetPntI();
                    AppendRailSeg(path.chain, piece);
                }
            } else {
                BaseSegment<double>* copy = seg.Clone();
                copy->ResetPntI();
                AppendRailSeg(path.chain, copy);
            }
        }
        break;
    case 1:
        if (d != 0.0) {
            AddCrop(paths, chain, d, L - d, tol);
        } else {
            // Only the whole chain keeps the chain's closedness: a piece cut
            // out of a closed chain must not be joined end to start.
            FillPath& path = paths.emplace_back();
            AppendRailCopies(path.chain, chain);
            path.closed = SEG::IsClosedLocked(chain, tol);
        }
        break;
    case 2:
        for (int i = 1; i < post_positions.Count(); i++)
            AddCrop(paths, chain, post_positions.Get(i - 1) + d, post_positions.Get(i) - d, tol);
        break;
    case 3:
        for (int r = 0; r < sub_post_positions.Count(); r++) {
            const DynamicArray<double>& list = sub_post_positions.Get(r);
            for (int i = 1; i < list.Count(); i++)
                AddCrop(paths, chain, list.Get(i - 1) + d, list.Get(i) - d, tol);
        }
        break;
    case 4: {
        DynamicArray<double> all;
        for (int i = 0; i < post_positions.Count(); i++)
            all.AddItemToArray(post_positions.Get(i), 16);
        for (int r = 0; r < sub_post_positions.Count(); r++)
            for (int i = 0; i < sub_post_positions.Get(r).Count(); i++)
                all.AddItemToArray(sub_post_positions.Get(r).Get(i), 16);
        if (all.Count() > 15)
            SmoothSort<double>(all.m_array, 0, all.Count() - 1);
        else if (all.Count() >= 2)
            SortNetwork<double>(all.m_array, 0, all.Count() - 1);
        for (int i = 1; i < all.Count(); i++)
            AddCrop(paths, chain, all.Get(i - 1) + d, all.Get(i) - d, tol);
        break;
    }
    default:
        return;
    }

    for (FillPath& path : paths) {
        SEG::ReduceLines(path.chain, nullptr, false, kRailOneDegree);
        for (int i = 0; i + 1 < path.chain.Count(); i++)
            if (SEG::SmoothJoint(path.chain.GetM(i), path.chain.GetM(i + 1))) {
                path.chain.GetM(i).RefreshBox();
                path.chain.GetM(i + 1).RefreshBox();
            }
    }
    const double thickness = opt.FillThickness().m_value;
    for (const FillPath& path : paths) {
        switch (opt.FillV().Get()) {
        case 0:
            BuildFillPanel(target, path.chain, path.closed, frame, thickness,
                           opt.Low().m_value + opt.FillLowDrift().m_value,
                           opt.High().m_value + opt.FillHighDrift().m_value, tol);
            break;
        case 1:
            for (int i = 1; i < sub_rail_heights.Count(); i++)
                BuildFillPanel(target, path.chain, path.closed, frame, thickness,
                               sub_rail_heights.Get(i - 1) + opt.FillLowDrift().m_value,
                               sub_rail_heights.Get(i) + opt.FillHighDrift().m_value, tol);
            break;
        default:
            break;
        }
    }
}
