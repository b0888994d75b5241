// The division of a patch into steps, the merge of neighbouring platform
// steps and the fitting of an edge between two points.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

using StairSeg = BaseSegment<double>;

void PushStepSeg(Container<StairSeg>& list, StairSeg* seg, int countplus)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, seg, countplus);
}

// Hands entry i to the caller, its slot left empty.
StairSeg* TakeStepSeg(Container<StairSeg>& list, int i)
{
    StairSeg* seg = list.m_array[i];
    list.m_array[i] = nullptr;
    return seg;
}

// A new copy of src with its arc-length table, for the length queries.
std::unique_ptr<StairSeg> MeasuredCopy(const StairSeg& src, double tol)
{
    std::unique_ptr<StairSeg> seg(src.Clone());
    seg->ResetPntI();
    const double len_tol = tol > 1e-10 ? 1e-10 : tol;
    // A path border comes measured: its table serves the copy.
    if (src.IsNSEG())
        static_cast<NurbsSegment<double>&>(*seg).AllocLenLike(static_cast<const NurbsSegment<double>&>(src), len_tol);
    else
        seg->AllocLen(len_tol);
    return seg;
}

// The parameter of side at the arc length s (clamped to the side).
double TAtArc(const StairSeg& side, double len, double s)
{
    if (s <= 0)
        return side.StartT();
    return s >= len ? side.EndT() : side.CalcTAtLength(s);
}

// The piece of side between parameters t0 and t1.
StairSeg* CropByT(const StairSeg& side, double t0, double t1)
{
    StairSeg* piece = side.Crop(t0, t1);
    if (piece != nullptr) {
        // The surfaces between the pieces take normalized knots.
        piece->NormalizeParam();
        piece->ResetPntI();
        piece->RefreshBox();
    }
    return piece;
}

// The back edge between pL and pR from tmpl, blended with blend at r.
StairSeg* FittedEdge(const StairSeg& tmpl, const StairSeg* blend, double r, const Vec3<double>& pL,
                     const Vec3<double>& pR, const Vec3<double>& up)
{
    StairSeg* edge = tmpl.Clone();
    edge->ResetPntI();
    FitSegToEnds(*edge, pL, pR, up);
    if (blend != nullptr) {
        std::unique_ptr<StairSeg> target(blend->Clone());
        target->ResetPntI();
        FitSegToEnds(*target, pL, pR, up);
        (void)SEG::AverageCP(*edge, *target, 1 - r, r);
    }
    return edge;
}

// The end of a step's side (the last point of its last piece), or the
// front edge's end on that side; false when neither exists.
bool SideEnd(const Container<StairSeg>& pieces, const StairSeg* front, bool left, Vec3<double>& out)
{
    for (int i = pieces.Count() - 1; i >= 0; i--)
        if (pieces.IsObj(i)) {
            out = pieces.Get(i).EndCP();
            return true;
        }
    if (front == nullptr)
        return false;
    out = left ? front->StartCP() : front->EndCP();
    return true;
}

} // namespace

BaseSegment<double>& FitSegToEnds(BaseSegment<double>& seg, const Vec3<double>& p0, const Vec3<double>& p1,
                                  const Vec3<double>& up)
{
    const int n = seg.Count();
    if (n == 0)
        return seg;
    const Vec3<double> a = seg.StartCP();
    const Vec3<double> b = seg.EndCP();
    const double c = (b - a).Length();
    Vec3<double> u = c > 0 ? (b - a) / c : Vec3<double>();
    Vec3<double> v = up.Cross(u);
    v.Normalize();
    if (c == 0 || v.Length() == 0) {
        // No frame to map by: the copy moves as a whole.
        const Vec3<double> d = p0 - a;
        for (int i = 0; i < n; i++)
            seg.PM(i).ChangeCp(seg.CalcCP(i) + d);
    } else {
        const double c1 = (p1 - p0).Length();
        const Vec3<double> u1 = c1 > 0 ? (p1 - p0) / c1 : Vec3<double>();
        Vec3<double> v1 = up.Cross(u1);
        v1.Normalize();
        for (int i = 0; i < n; i++) {
            const Vec3<double> d = seg.CalcCP(i) - a;
            const double x = d.Dot(u) / c;
            const double y = d.Dot(v) / c;
            const double z = d.Dot(up) / c;
            seg.PM(i).ChangeCp(p0 + u1 * (x * c1) + v1 * (y * c1) + up * (z * c1));
        }
    }
    seg.PM(0).ChangeCp(p0);
    seg.PM(n - 1).ChangeCp(p1);
    seg.RefreshBox();
    seg.ResetBubble();
    return seg;
}

namespace {

// The last piece of right ends on the end of the last piece of left.
void JoinSideEnds(const Container<StairSeg>& left, Container<StairSeg>& right)
{
    int l = left.Count() - 1;
    while (l >= 0 && !left.IsObj(l))
        l--;
    int r = right.Count() - 1;
    while (r >= 0 && !right.IsObj(r))
        r--;
    if (l < 0 || r < 0)
        return;
    StairSeg& seg = right.GetM(r);
    seg.PM(seg.Count() - 1).ChangeCp(left.Get(l).EndCP());
    seg.RefreshBox();
    seg.ResetBubble();
}

} // namespace

bool Stair::AllocSteps(Container<Step>& steps, bool platform, const StepsOpt& opt, const Vec3<double>& up,
                       double tol, FlightEdges seg)
{
    // clang-format off
    ASRT(seg.Left()==NULL || seg.Left() ->IsNoPnt());
    ASRT(seg.Right()==NULL || seg.Right() ->IsNoPnt());
    ASRT(seg.Down()==NULL || seg.Down() ->IsNoPnt());
    ASRT(seg.Up()==NULL || seg.Up() ->IsNoPnt());
    // clang-format on
    const FlightEdges& edges = seg;
    const int given = (edges.Left() != nullptr) + (edges.Right() != nullptr) + (edges.Down() != nullptr) +
                      (edges.Up() != nullptr);
    if (given < 3)
        return false;
    std::unique_ptr<StairSeg> sides[2];
    double lens[2] = {0, 0};
    const StairSeg* given_sides[2] = {edges.Left(), edges.Right()};
    for (int s = 0; s < 2; s++)
        if (given_sides[s] != nullptr) {
            sides[s] = MeasuredCopy(*given_sides[s], tol);
            lens[s] = sides[s]->CalcLength();
        }
    if (lens[0] == 0 && lens[1] == 0)
        return false;
    const double depth = opt.StepDepth().m_value;
    const double offset = opt.Type().m_value == StepsOpt::kSteps ? opt.StepOffset().m_value : 0.0;
    const double count = std::trunc((lens[0] + lens[1]) * 0.5 / depth + 0.5);
    if (!(count <= kMaxSteps)) {
        BuildingNote("Stair: a run of " + std::to_string(count) + " steps is more than " + std::to_string(kMaxSteps) +
                     "; no steps are built.");
        return false;
    }
    const int K = count < 1 ? 1 : static_cast<int>(count);
    // A side whose pieces would be within tol of a point (a spiral's inner
    // arc about the axis) is none: the steps are wedges to that point.
    for (int s = 0; s < 2; s++)
        if (sides[s] && !(lens[s] / K > tol)) {
            sides[s].reset();
            given_sides[s] = nullptr;
            lens[s] = 0;
        }

    Container<StairSeg> cuts[2];
    Container<StairSeg> offs[2];
    // The parameter at each cut, i * len / K: a length search each, shared by
    // the two pieces that meet there and by the offset pieces.
    std::vector<double> cutT[2];
    for (int s = 0; s < 2; s++) {
        if (!sides[s])
            continue;
        const double len = lens[s];
        cutT[s].resize(std::size_t(K) + 1);
        for (int i = 0; i <= K; i++)
            cutT[s][std::size_t(i)] = TAtArc(*sides[s], len, i * len / K);
        for (int i = 0; i < K; i++)
            PushStepSeg(cuts[s], CropByT(*sides[s], cutT[s][std::size_t(i)], cutT[s][std::size_t(i) + 1]), K);
    }
    if (offset != 0) {
        for (int s = 0; s < 2; s++) {
            const double len = lens[s];
            for (int i = 0; i < K; i++) {
                StairSeg* piece = nullptr;
                if (sides[s]) {
                    const double s0 = i * len / K;
                    const double s1 = std::fmin(len, (i + 1) * len / K + offset);
                    if (s1 > s0) {
                        piece = CropByT(*sides[s], cutT[s][std::size_t(i)], TAtArc(*sides[s], len, s1));
                        if (piece != nullptr) {
                            piece->AllocLen(tol);
                            const double shortfall = (len / K + offset) - piece->CalcLength();
                            if (shortfall > tol)
                                piece->Extend(0, shortfall);
                        }
                    }
                }
                const StairSeg* other = given_sides[1 - s];
                if (piece == nullptr && offset > 0 && other != nullptr && edges.Down() != nullptr) {
                    const Vec3<double> from = s == 0 ? edges.Down()->StartCP() : edges.Down()->EndCP();
                    Vec3<double> dir = other->CalcTan(other->EndT());
                    dir.Normalize();
                    piece = NurbsSegment<double>::NewLineSeg(from, dir, offset);
                }
                PushStepSeg(offs[s], piece, K);
            }
        }
    }
    for (int s = 0; s < 2; s++)
        if (sides[s] && cuts[s].Count() != K)
            return false;

    const int first = steps.Count();
    for (int i = 0; i < K; i++) {
        Step* step = new Step();
        step->m_platform = platform ? 1 : 0;
        PushStepSeg(step->m_left, sides[0] ? TakeStepSeg(cuts[0], i) : nullptr, 1);
        PushStepSeg(step->m_right, sides[1] ? TakeStepSeg(cuts[1], i) : nullptr, 1);
        if (offs[0].IsObj(i))
            PushStepSeg(step->m_left_offset, TakeStepSeg(offs[0], i), 1);
        if (offs[1].IsObj(i))
            PushStepSeg(step->m_right_offset, TakeStepSeg(offs[1], i), 1);
        steps.m_array = MoveItemToCont(steps.m_array, steps.m_count, steps.m_count_mem, step, K);
    }

    // Without a back edge the last step's sides meet in one point: the
    // right side ends where the left one does, so that both share it.
    if (edges.Up() == nullptr && K > 0) {
        Step& last = steps.GetM(first + K - 1);
        JoinSideEnds(last.m_left, last.m_right);
        JoinSideEnds(last.m_left_offset, last.m_right_offset);
    }
    if (edges.Down() == nullptr && edges.Up() == nullptr)
        return true;
    const StairSeg& tmpl = edges.Down() != nullptr ? *edges.Down() : *edges.Up();
    // Without Up there is nothing to blend towards.
    const StairSeg* blend = edges.Down() != nullptr && edges.Down()->Count() > 2 ? edges.Up() : nullptr;
    for (int j = 0; j < K; j++) {
        Step& step = steps.GetM(first + j);
        const double r = double(j + 1) / K;
        if (j == 0) {
            if (edges.Down() != nullptr) {
                step.m_front.MoveObj(edges.Down()->Clone());
                step.m_front.ObjM().ResetPntI();
            }
        } else if (steps.Get(first + j - 1).m_back.IsObj())
            step.m_front.MoveObj(steps.Get(first + j - 1).m_back.Obj().Clone());
        const StairSeg* front = StepEdgeP(step.m_front);
        if (j == K - 1) {
            if (edges.Up() != nullptr) {
                step.m_back.MoveObj(edges.Up()->Clone());
                step.m_back.ObjM().ResetPntI();
            }
        } else {
            Vec3<double> pL, pR;
            if (SideEnd(step.m_left, front, true, pL) && SideEnd(step.m_right, front, false, pR))
                step.m_back.MoveObj(FittedEdge(tmpl, blend, r, pL, pR, up));
        }
        if (step.m_left_offset.Count() > 0 && step.m_right_offset.Count() > 0) {
            Vec3<double> pL, pR;
            if (SideEnd(step.m_left_offset, front, true, pL) && SideEnd(step.m_right_offset, front, false, pR))
                step.m_offset_back.MoveObj(FittedEdge(tmpl, blend, r, pL, pR, up));
        }
    }
    return true;
}

namespace {

// Moves every entry of src to the end of dest (empty ones too).
void MoveAllSegs(Container<StairSeg>& dest, Container<StairSeg>& src)
{
    for (int i = 0; i < src.Count(); i++)
        PushStepSeg(dest, TakeStepSeg(src, i), src.Count());
    src.m_count = 0;
}

// One side of a merge: every plain piece is kept; the offset list becomes
// the plain pieces of the merged steps but the last, then the last one's
// offset pieces.
void MergeSide(Container<StairSeg>& plain, Container<StairSeg>& offs, Container<StairSeg>& cur_plain,
               Container<StairSeg>& cur_offs)
{
    if (offs.Count() > 0 || cur_offs.Count() > 0) {
        offs.DeleteItems();
        for (int i = 0; i < plain.Count(); i++)
            PushStepSeg(offs, plain.IsObj(i) ? plain.Get(i).Clone() : nullptr, plain.Count());
        MoveAllSegs(offs, cur_offs);
    }
    MoveAllSegs(plain, cur_plain);
}

} // namespace

void Stair::MergePlatformSteps(Container<Step>& steps)
{
    int w = 0;
    for (int r = 0; r < steps.Count(); r++) {
        Step* cur = steps.m_array[r];
        steps.m_array[r] = nullptr;
        ASRT(cur != nullptr);
        Step* prev = w > 0 ? steps.m_array[w - 1] : nullptr;
        if (prev == nullptr || !prev->m_platform || !cur->m_platform) {
            steps.m_array[w++] = cur;
            continue;
        }
        prev->m_back.ResetObj();
        prev->m_back.MoveObj(cur->m_back.ReleaseObj());
        prev->m_offset_back.ResetObj();
        prev->m_offset_back.MoveObj(cur->m_offset_back.ReleaseObj());
        MergeSide(prev->m_left, prev->m_left_offset, cur->m_left, cur->m_left_offset);
        MergeSide(prev->m_right, prev->m_right_offset, cur->m_right, cur->m_right_offset);
        delete cur;
    }
    steps.m_count = w;
}
