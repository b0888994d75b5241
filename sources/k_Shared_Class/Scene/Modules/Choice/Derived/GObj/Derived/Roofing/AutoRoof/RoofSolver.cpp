// The solver's step: one open slope line after another looks for its next
// meeting on its two faces; the meeting point closes a face, reopens what it
// lies on, and a slope line continues upwards from it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSolverSplit.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Plane.h"

namespace {

// The share of tol by which a point lies above or beside a slope line
// rather than on it: where events tie exactly, as on a grid, the rounding alone puts one
// above or beside the other.
constexpr double kTieShare = 0.01;

bool IsNear2D(const Vec2<double>& a, const Vec2<double>& b, double tol)
{
    return (a - b).Length() < tol;
}

bool IsParallelPlanes(const BRay<double>& a, const BRay<double>& b)
{
    return a.m_norm.Cross(b.m_norm).Length() < 1e-9 && a.m_norm.Dot(b.m_norm) > 0;
}

// Whether e lies on the slope line: the vertical line through e meets both
// of its faces' planes at e, and e lies on the line in the frame. The
// heights alone do not suffice: two nearly coplanar faces differ in height
// by less than tol across a wide band beside their line, and a point taken
// as their end there lies far off the line that the other tests measure,
// which then reopen it at a meeting before it and rebuild it for ever.
bool IsOnSlopeLine(const RoofPnt& e, const RoofSlope& s, const CSys<double>& frame, double tol)
{
    const RoofSurf* f = s.LeftSurf.ObjP();
    const RoofSurf* g = s.RightSurf.ObjP();
    if (f == nullptr || g == nullptr)
        return false;
    const BRay<double> ray(e.Pos, frame.m_k);
    for (const RoofSurf* face : {f, g}) {
        Vec3<double> x;
        if (!IntersectLinePlane(ray, face->Plane.m_pnt, face->Plane.m_norm, x))
            return false;
        if (!(std::fabs(x.x - e.Pos.x) < tol && std::fabs(x.y - e.Pos.y) < tol && std::fabs(x.z - e.Pos.z) < tol))
            return false;
    }
    return s.CalcOffset(e.Pos2D) < tol;
}

RoofPnt* AddRoofPnt(Container<RoofPnt>& points, const Vec3<double>& q, const Vec2<double>& q2)
{
    RoofPnt* p = new RoofPnt(q, q2, -1);
    points.m_array = MoveItemToCont(points.m_array, points.m_count, points.m_count_mem, p, 16);
    return p;
}

// A new point at q where a ends first and b after it.
void EndAtNewPnt(SSlave<RoofPnt>& p, RoofSlope& a, RoofSlope& b, Container<RoofPnt>& points, const Vec3<double>& q,
                 const Vec2<double>& q2)
{
    RoofPnt* e = AddRoofPnt(points, q, q2);
    e->ConnectEndPntSlope(&a);
    e->ConnectEndPntSlopeAcw(&a, &b);
    p = e;
}

// The first slope line of a face's side list that ends within tol of q2: a
// and b end at its end point too, as EndAtNearPnt tells.
bool EndAtSidePnt(SSlave<RoofPnt>& p, Container<SSlave<RoofSlope>>& list, bool startSide, RoofSlope& a, RoofSlope& b,
                  const Vec2<double>& q2, Container<RoofSlope>& slopes, Container<RoofPnt>& points, double tol)
{
    for (int i = 0; i < list.Count(); i++) {
        RoofSlope* y = list.m_array[i]->ObjMP();
        RoofPnt* e = y != nullptr ? y->m_end.ObjMP() : nullptr;
        if (e == nullptr || !IsNear2D(e->Pos2D, q2, tol))
            continue;
        SSlave<RoofSlope> liveY(y);
        SSlave<RoofSlope> liveA(&a);
        SSlave<RoofSlope> liveB(&b);
        DeleteSlopesFromPnt(*e, false, slopes, points);
        if (liveY.IsEmpty() || liveA.IsEmpty() || liveB.IsEmpty())
            return true;
        if (startSide) {
            e->ConnectEndPntSlopeAcw(y, &a);
            e->ConnectEndPntSlopeAcw(&a, &b);
        } else {
            e->ConnectEndPntSlopeCw(y, &b);
            e->ConnectEndPntSlopeCw(&b, &a);
        }
        p = e;
        return true;
    }
    return false;
}

// The first slope line of f's end side (or start side) that ends within tol
// of q2: a and b end at its end point too, b before it (end side) or a after
// it (start side). False when there is none; true with p empty when the
// deletion took one of the three.
bool EndAtNearPnt(SSlave<RoofPnt>& p, RoofSurf* f, bool startSide, RoofSlope& a, RoofSlope& b,
                  const Vec2<double>& q2, Container<RoofSlope>& slopes, Container<RoofPnt>& points, double tol)
{
    if (f == nullptr)
        return false;
    // The faces joined to f lie in its plane: a point of theirs within tol
    // is the same point, reached from the other side of the join.
    std::vector<RoofSurf*> faces = {f};
    for (int dir = 0; dir < 2; dir++)
        for (RoofSurf* g = f;;) {
            const RoofConnect* c = dir == 0 ? g->NextJoin.ObjP() : g->PrevJoin.ObjP();
            g = c == nullptr ? nullptr : const_cast<RoofSurf*>(dir == 0 ? c->SurfA.ObjP() : c->SurfB.ObjP());
            if (g == nullptr || std::find(faces.begin(), faces.end(), g) != faces.end())
                break;
            faces.push_back(g);
        }
    for (RoofSurf* face : faces) {
        if (EndAtSidePnt(p, startSide ? face->StartSide : face->EndSide, startSide, a, b, q2, slopes, points, tol))
            return true;
    }
    return false;
}

// The direction in which an entry of p's list leaves p.
Vec2<double> OutwardAt(const RoofPnt& p, const RoofSlope& s)
{
    return p.IsStartOf(s) ? s.Dir2D : -s.Dir2D;
}

// The entry ending at e that a slope line arriving from direction out
// follows anticlockwise; null when none ends at e.
RoofSlope* EndingBefore(const RoofPnt& e, const Vec2<double>& out)
{
    RoofSlope* best = nullptr;
    double bestAngle = HUGE_VAL;
    for (int k = 0; k < e.m_slopes.Count(); k++) {
        RoofSlope* x = e.m_slopes.m_array[k]->ObjMP();
        if (x == nullptr || x->EndPnt().ObjP() != &e)
            continue;
        if (const double angle = AngleCCW2D(OutwardAt(e, *x), out); angle < bestAngle) {
            bestAngle = angle;
            best = x;
        }
    }
    return best;
}

// Whether the lines arriving (in anticlockwise order, each right before the
// next with the closing face between them), ending at e by their directions
// after the lines that end there, leave every face on one sector of e. A
// face on two sectors would take two lines started there. Nor is a point
// whose line on has ended elsewhere: the events after it bear it out, and
// taking it would undo them.
bool IsTiedPntFitting(const RoofPnt& e, const std::vector<const RoofSlope*>& arriving)
{
    const RoofSlope* ref = EndingBefore(e, -arriving.front()->Dir2D);
    if (ref == nullptr)
        return false;
    for (std::size_t k = 0; k < arriving.size(); k++) {
        if (EndingBefore(e, -arriving[k]->Dir2D) != ref)
            return false;
        if (k > 0 && AngleCCW2D(OutwardAt(e, *ref), -arriving[k - 1]->Dir2D) >
                         AngleCCW2D(OutwardAt(e, *ref), -arriving[k]->Dir2D))
            return false;
    }
    for (int k = 0; k < e.m_slopes.Count(); k++)
        if (const RoofSlope* x = e.m_slopes.m_array[k]->ObjP(); x != nullptr && e.IsStartOf(*x) && !x->IsOpen())
            return false;
    std::vector<const RoofSlope*> order;
    for (int k = 0; k < e.m_slopes.Count(); k++) {
        const RoofSlope* x = e.m_slopes.m_array[k]->ObjP();
        if (x == nullptr || x->EndPnt().ObjP() != &e)
            continue;
        order.push_back(x);
        if (x == ref)
            order.insert(order.end(), arriving.begin(), arriving.end());
    }
    // Around e every entry ends there: its right face lies anticlockwise.
    const std::size_t n = order.size();
    std::vector<std::pair<const RoofSurf*, const RoofSurf*>> sectors;
    for (std::size_t k = 0; k < n; k++)
        sectors.push_back({order[k]->RightSurf.ObjP(), order[(k + 1) % n]->LeftSurf.ObjP()});
    for (std::size_t k = 0; k < n; k++)
        for (std::size_t j = k + 1; j < n; j++)
            if (sectors[k].first == sectors[j].first || sectors[k].first == sectors[j].second ||
                sectors[k].second == sectors[j].first || sectors[k].second == sectors[j].second)
                return false;
    return true;
}

// A point the solver made within tol of the meeting of a and b both in plan
// and in height: the two events tie, and are one point that takes every
// face closing there. Its open lines on go, a and b end there in their
// places by direction, and the step starts a line in every sector left open.
// A meeting on the point to the rounding is a tie of a grid, which the
// points of the faces' neighbours take. False when there is none; true with
// p empty when the deletion took a or b.
bool EndAtTiedPnt(SSlave<RoofPnt>& p, RoofSlope& a, RoofSlope& b, const Vec3<double>& q, const Vec2<double>& q2,
                  Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol)
{
    const double h = CalcRoofHeight(frame, q);
    for (int i = 0; i < points.Count(); i++) {
        RoofPnt* e = points.m_array[i];
        if (e == nullptr || e->PntI != -1 || !IsNear2D(e->Pos2D, q2, tol) ||
            IsNear2D(e->Pos2D, q2, kTieShare * tol) ||
            !(std::fabs(CalcRoofHeight(frame, e->Pos) - h) < tol) || e == a.StartPnt().ObjP() ||
            e == b.StartPnt().ObjP() || !IsTiedPntFitting(*e, {&a, &b}))
            continue;
        SSlave<RoofSlope> liveA(&a);
        SSlave<RoofSlope> liveB(&b);
        DeleteSlopesFromPnt(*e, false, slopes, points);
        if (liveA.IsEmpty() || liveB.IsEmpty() || !a.IsOpen() || !b.IsOpen())
            return true;
        RoofSlope* refA = EndingBefore(*e, -a.Dir2D);
        if (refA == nullptr)
            return true;
        e->ConnectEndPntSlopeAcw(refA, &a);
        e->ConnectEndPntSlopeAcw(&a, &b);
        p = e;
        return true;
    }
    return false;
}

// A meeting of a and b on the start of one of them, a point the solver
// made, to the rounding in plan and within tol in height, where the other is
// not attached: where events tie exactly, as on a grid, the face between
// them closes at that point's own event. Taken as an event of its own beside
// the point, it left a line of no length there, and a grid outline's roof
// closed with a face turned down. The one starting there goes with the point's
// other open lines on, the other ends there in its place by direction, and
// the step starts a line in every sector left open. Ties within tol but off
// the point are no such event: the wavefronts of crowded outlines close
// there in an order of their own. False when neither start ties; true with
// p empty when the deletion took the other.
bool EndAtTiedStart(SSlave<RoofPnt>& p, RoofSlope& a, RoofSlope& b, const Vec3<double>& q, const Vec2<double>& q2,
                    Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol)
{
    const double h = CalcRoofHeight(frame, q);
    for (RoofSlope* own : {&a, &b}) {
        RoofSlope& other = own == &a ? b : a;
        RoofPnt* e = own->m_start.ObjMP();
        if (e == nullptr || e->PntI != -1 || !IsNear2D(e->Pos2D, q2, kTieShare * tol) ||
            !(std::fabs(CalcRoofHeight(frame, e->Pos) - h) < tol) || other.StartPnt().ObjP() == e ||
            other.EndPnt().ObjP() == e || !IsTiedPntFitting(*e, {&other}))
            continue;
        SSlave<RoofSlope> liveOther(&other);
        DeleteSlopesFromPnt(*e, false, slopes, points);
        if (liveOther.IsEmpty() || !other.IsOpen())
            return true;
        RoofSlope* ref = EndingBefore(*e, -other.Dir2D);
        if (ref == nullptr)
            return true;
        e->ConnectEndPntSlopeAcw(ref, &other);
        p = e;
        return true;
    }
    return false;
}

// The upright plane that holds the slope line.
bool UprightPlane(const RoofSlope& s, const CSys<double>& frame, BRay<double>& out)
{
    if (s.StartPnt().IsEmpty())
        return false;
    const Vec3<double> d = frame.m_i * s.Dir2D.x + frame.m_j * s.Dir2D.y;
    Vec3<double> n = frame.m_k.Cross(d);
    n.Normalize();
    if (n.Length() == 0)
        return false;
    out = BRay<double>(s.StartPnt()->Pos, n);
    return true;
}

// The outline's extent lifted by the slope, a bound on every roof point:
// each lies over the outline's box, and no higher than the steepest face
// rises over half the box's narrower side, the widest a disc inside the
// outline can be. The solve may take meetings beyond it for a while, to be
// cut back by the lines they cross; the faces of parallel edges facing the
// same way meet, by the rounding alone, some 1e15 away.
class OutlineReach {
public:
    OutlineReach(const Container<RoofSlope>& slopes, const CSys<double>& frame, double tol)
        : m_margin(2 * std::fabs(tol))
    {
        Vec3<double> up = frame.m_k;
        up.Normalize();
        for (int i = 0; i < slopes.Count(); i++) {
            const RoofSlope* s = slopes.m_array[i];
            if (s == nullptr)
                continue;
            for (const RoofSurf* f : {s->LeftSurf.ObjP(), s->RightSurf.ObjP()}) {
                if (f == nullptr)
                    continue;
                const double nk = f->Plane.m_norm.Dot(up) / f->Plane.m_norm.Length();
                if (nk > 0)
                    m_rise = std::fmax(m_rise, std::sqrt(std::fmax(0.0, 1 - nk * nk)) / nk);
                m_base = std::fmax(m_base, CalcRoofHeight(frame, f->SegM().StartCP()));
                for (const Vec3<double>& x : {f->SegM().StartCP(), f->SegM().EndCP()}) {
                    const Vec2<double> x2 = CalcRoofPos2D(frame, x);
                    m_lo = Vec2<double>(std::fmin(m_lo.x, x2.x), std::fmin(m_lo.y, x2.y));
                    m_hi = Vec2<double>(std::fmax(m_hi.x, x2.x), std::fmax(m_hi.y, x2.y));
                }
            }
        }
    }

    // Whether q (q2 in plan) lies within the bound, merging within tol
    // aside; every point does when the bound is not finite.
    bool IsWithin(const Vec3<double>& q, const Vec2<double>& q2, const CSys<double>& frame) const
    {
        const double half = std::fmin(m_hi.x - m_lo.x, m_hi.y - m_lo.y) / 2;
        const double top = m_base + m_rise * (half + m_margin) + m_margin;
        if (!std::isfinite(half) || !std::isfinite(top) || !std::isfinite(m_margin))
            return true;
        return m_lo.x - m_margin <= q2.x && q2.x <= m_hi.x + m_margin && m_lo.y - m_margin <= q2.y &&
               q2.y <= m_hi.y + m_margin && CalcRoofHeight(frame, q) <= top;
    }

private:
    double m_margin;
    double m_rise = 0;
    double m_base = -HUGE_VAL;
    Vec2<double> m_lo{HUGE_VAL, HUGE_VAL};
    Vec2<double> m_hi{-HUGE_VAL, -HUGE_VAL};
};

// The closed slope lines by where they lie in the frame. Each test the step
// makes against every closed slope line (one in the way of a meeting, a
// point on one, one crossing a new line) holds only for a line passing
// within tol of the run tested, so the step reads only the lines entered in
// the cells along that run: each line in the cells within a margin of its
// run from its start to its end's parameter and of its end point. A line
// that ends anew is entered again; the entries of one reopened, ended
// elsewhere or deleted are dropped as a search meets them.
class ClosedSlopeGrid {
public:
    ClosedSlopeGrid(const Container<RoofSlope>& slopes, const Container<RoofPnt>& points, const CSys<double>& frame,
                    double tol)
        : m_slopes(slopes), m_reach(slopes, frame, tol), m_frame(frame), m_tol(tol)
    {
        double lo[2] = {HUGE_VAL, HUGE_VAL};
        double hi[2] = {-HUGE_VAL, -HUGE_VAL};
        for (int i = 0; i < points.Count(); i++) {
            const RoofPnt* p = points.m_array[i];
            if (p == nullptr || !IsFinite(p->Pos2D))
                continue;
            lo[0] = std::min(lo[0], p->Pos2D.x);
            lo[1] = std::min(lo[1], p->Pos2D.y);
            hi[0] = std::max(hi[0], p->Pos2D.x);
            hi[1] = std::max(hi[1], p->Pos2D.y);
        }
        if (!(lo[0] <= hi[0] && lo[1] <= hi[1]))
            lo[0] = lo[1] = hi[0] = hi[1] = 0;
        const double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
        // Twice the tolerance (a negative one widens the tests by as much),
        // and the rounding of positions across the outline: a test that
        // holds within tol never falls outside.
        m_margin = 2 * std::fabs(tol) + 1e-9 * std::max(1.0, extent + std::fabs(lo[0]) + std::fabs(lo[1]));
        // A few lines are read faster from one list than found in cells;
        // without a finite margin one cell holds them all.
        const double side = std::ceil(kCellsPerSlope * std::sqrt(static_cast<double>(slopes.Count())));
        const bool one = slopes.Count() < kFewSlopes || !std::isfinite(m_margin);
        const int n = one ? 1 : std::clamp(static_cast<int>(side), 1, 1024);
        m_x0 = lo[0];
        m_y0 = lo[1];
        if (!one) {
            m_cell = extent > 0 ? extent / n : 1.0;
            m_nx = std::clamp(static_cast<int>(std::ceil((hi[0] - lo[0]) / m_cell)), 1, n);
            m_ny = std::clamp(static_cast<int>(std::ceil((hi[1] - lo[1]) / m_cell)), 1, n);
        }
        m_cells.resize(static_cast<std::size_t>(m_nx) * m_ny);
        Sync();
    }

    // The split events of the solve, which outlive its steps.
    RoofSplits& Splits() { return m_splits; }

    // The faces of the solve in f's plane but its own, and the outline's
    // edges in plan, found once: the faces of the edges either side of two
    // reflex corners that meet head on lie in one plane, and the outline
    // tells whether the two face each other.
    const std::vector<RoofSurf*>& CoplanarOf(const RoofSurf* f)
    {
        FindOutline();
        const auto it = m_coplanar.find(f);
        return it == m_coplanar.end() ? m_noFaces : it->second;
    }
    const std::vector<std::pair<Vec2<double>, Vec2<double>>>& OutlineEdges()
    {
        FindOutline();
        return m_edges;
    }
    // The height at which the corners' lines a and b meet head on, found
    // once (not a number until then).
    double& HeadOnOf(const RoofSlope& a, const RoofSlope& b)
    {
        return m_headOn.try_emplace(PairKey(a, b), std::numeric_limits<double>::quiet_NaN()).first->second;
    }

    // Whether the splits are taken in height order with the meetings: no
    // step then takes a meeting above the lowest split on offer, its
    // ceiling.
    bool IsInOrder() const { return m_inOrder; }
    void TakeInOrder() { m_inOrder = true; }
    // Whether the lines of reflex corners that meet head on are paired.
    bool IsPairingHeadOn() const { return m_pairHeadOn; }
    void PairHeadOn() { m_pairHeadOn = true; }
    // Whether a step tried to meet such a pair: a meeting refused may
    // still cut back what its lines were built on.
    bool IsHeadOnTried() const { return m_headOnTried; }
    void TryHeadOn() { m_headOnTried = true; }
    double Ceiling() const { return m_ceiling; }
    void SetCeiling(double h) { m_ceiling = h; }

    // Enters the lines closed since the last call, or closed at another
    // point.
    void Sync()
    {
        const int n = m_slopes.Count();
        if (static_cast<int>(m_entered.size()) < n) {
            m_entered.resize(n);
            m_version.resize(n, 0);
            m_seen.resize(n, 0);
        }
        for (int i = 0; i < n; i++) {
            const RoofSlope* s = m_slopes.m_array[i];
            const RoofPnt* end = s != nullptr ? s->EndPnt().ObjP() : nullptr;
            if (m_entered[i].ObjP() == end)
                continue;
            // One open again is entered anew when it ends, at whatever point.
            m_version[i]++;
            m_entered[i] = const_cast<RoofPnt*>(end);
            if (end != nullptr)
                Enter(i, *s);
        }
    }

    // The list indices, ascending and each once, of the closed lines near
    // the run a0..a1; every index of the list when the run is not finite.
    const std::vector<int>& Near(const Vec2<double>& a0, const Vec2<double>& a1)
    {
        m_found.clear();
        AnyNear(a0, a1, a0, a1, [this](int i) {
            m_found.push_back(i);
            return false;
        });
        std::sort(m_found.begin(), m_found.end());
        return m_found;
    }

    // Whether test holds for a closed line near the run a0..a1 or the run
    // b0..b1, each tested once, those near the runs' starts first; for
    // every line of the list when a run is not finite.
    template <class F>
    bool AnyNear(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0, const Vec2<double>& b1,
                 const F& test)
    {
        if (!IsFiniteRun(a0, a1) || !IsFiniteRun(b0, b1)) {
            for (int i = 0; i < m_slopes.Count(); i++)
                if (test(i))
                    return true;
            return false;
        }
        if (++m_stamp == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_stamp = 1;
        }
        const auto readCell = [&](std::vector<Entry>& cell) {
            for (std::size_t k = 0; k < cell.size();) {
                const Entry e = cell[k];
                if (!IsLive(e)) {
                    cell[k] = cell.back();
                    cell.pop_back();
                    continue;
                }
                k++;
                if (m_seen[e.slope] == m_stamp)
                    continue;
                m_seen[e.slope] = m_stamp;
                if (test(e.slope))
                    return true;
            }
            return false;
        };
        if (readCell(m_everywhere))
            return true;
        const auto readAt = [&](int c) { return readCell(m_cells[c]); };
        return ForCells(a0, a1, readAt) || ForCells(b0, b1, readAt);
    }

    // The list index of the closed line last found in the way of the
    // meeting of a and b, -1 for none; a line's SlopeI names it for the
    // whole solve, as the list is never compacted.
    int& BlockerOf(const RoofSlope& a, const RoofSlope& b)
    {
        return m_blockers.try_emplace(PairKey(a, b), -1).first->second;
    }

    // The outline's bound on roof points, taken when the solve starts, and
    // whether meetings beyond it are refused.
    const OutlineReach& Reach() const { return m_reach; }
    bool IsBounded() const { return m_bounded; }
    void Bound() { m_bounded = true; }

private:
    // Cells along a side per square root of the lines at the start.
    static constexpr double kCellsPerSlope = 2;
    static constexpr int kFewSlopes = 32;

    struct Entry {
        int slope;
        unsigned version;
    };

    // Faces are compared only with those whose normals turn by less than
    // this in plan, wider than the coplanar test's angle.
    static constexpr double kCoplanarTurn = 0.05;

    void FindOutline()
    {
        if (m_outlineFound)
            return;
        m_outlineFound = true;
        std::vector<std::pair<double, RoofSurf*>> faces;
        std::unordered_map<const RoofSurf*, bool> seen;
        for (int i = 0; i < m_slopes.Count(); i++) {
            const RoofSlope* s = m_slopes.m_array[i];
            if (s == nullptr)
                continue;
            for (const RoofSurf* f : {s->LeftSurf.ObjP(), s->RightSurf.ObjP()})
                if (f != nullptr && seen.emplace(f, true).second) {
                    const Vec3<double>& n = f->Plane.m_norm;
                    faces.push_back({std::atan2(n.Dot(m_frame.m_j), n.Dot(m_frame.m_i)), const_cast<RoofSurf*>(f)});
                    m_edges.push_back(
                        {CalcRoofPos2D(m_frame, f->SegM().StartCP()), CalcRoofPos2D(m_frame, f->SegM().EndCP())});
                }
        }
        std::sort(faces.begin(), faces.end(), [](const auto& x, const auto& y) {
            return x.first < y.first || (x.first == y.first && x.second->EdgeI < y.second->EdgeI);
        });
        const auto pair = [this](RoofSurf* f, RoofSurf* g) {
            if (IsCoplanarSurfs(*f, *g, m_tol)) {
                m_coplanar[f].push_back(g);
                m_coplanar[g].push_back(f);
            }
        };
        const std::size_t n = faces.size();
        for (std::size_t i = 0; i < n; i++)
            for (std::size_t j = i + 1; j < n && faces[j].first - faces[i].first < kCoplanarTurn; j++)
                pair(faces[i].second, faces[j].second);
        // Across the turn from pi to -pi.
        for (std::size_t i = 0; i < n && faces[i].first < kCoplanarTurn - std::numbers::pi; i++)
            for (std::size_t j = n; j-- > i + 1 && faces[j].first > std::numbers::pi - kCoplanarTurn;)
                if (faces[j].first - faces[i].first >= kCoplanarTurn)
                    pair(faces[i].second, faces[j].second);
    }

    // A key for the ordered pair a, b for the whole solve.
    static std::uint64_t PairKey(const RoofSlope& a, const RoofSlope& b)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.SlopeI)) << 32) |
               static_cast<std::uint32_t>(b.SlopeI);
    }

    static bool IsFinite(const Vec2<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    static bool IsFiniteRun(const Vec2<double>& a, const Vec2<double>& b)
    {
        return IsFinite(a) && IsFinite(b) && IsFinite(b - a);
    }

    bool IsLive(const Entry& e) const
    {
        if (e.version != m_version[e.slope])
            return false;
        const RoofSlope* s = m_slopes.m_array[e.slope];
        return s != nullptr && s->EndPnt().ObjP() == m_entered[e.slope].ObjP();
    }

    void Enter(int i, const RoofSlope& s)
    {
        const Entry entry{i, m_version[i]};
        const Vec2<double>& end = s.EndPnt()->Pos2D;
        const Vec2<double> runEnd = s.Start2D + s.Dir2D * s.CalcParam(end);
        if (!IsFiniteRun(s.Start2D, runEnd) || !IsFinite(end)) {
            m_everywhere.push_back(entry);
            return;
        }
        const auto enter = [this, entry](int c) {
            std::vector<Entry>& cell = m_cells[c];
            if (cell.empty() || cell.back().slope != entry.slope || cell.back().version != entry.version)
                cell.push_back(entry);
            return false;
        };
        ForCells(s.Start2D, runEnd, enter);
        ForCells(end, end, enter);
    }

    int Cell(double x, double x0, int n) const
    {
        const double c = std::floor((x - x0) / m_cell);
        return !(c > 0) ? 0 : (c >= n - 1 ? n - 1 : static_cast<int>(c));
    }

    // Every cell that holds a point within the margin of the run a..b
    // (finite), from a's end on, until f answers true; the cells at the
    // border hold everything beyond them.
    template <class F>
    bool ForCells(const Vec2<double>& a, const Vec2<double>& b, const F& f) const
    {
        const double inf = std::numeric_limits<double>::infinity();
        const int c0 = Cell(std::min(a.x, b.x) - m_margin, m_x0, m_nx);
        const int c1 = Cell(std::max(a.x, b.x) + m_margin, m_x0, m_nx);
        const double dx = b.x - a.x;
        const bool up = b.y >= a.y;
        for (int k = 0; k <= c1 - c0; k++) {
            const int cx = dx >= 0 ? c0 + k : c1 - k;
            double t0 = 0;
            double t1 = 1;
            if (dx != 0) {
                const double s0 = cx == 0 ? -inf : m_x0 + cx * m_cell - m_margin;
                const double s1 = cx == m_nx - 1 ? inf : m_x0 + (cx + 1) * m_cell + m_margin;
                double ta = (s0 - a.x) / dx;
                double tb = (s1 - a.x) / dx;
                if (ta > tb)
                    std::swap(ta, tb);
                t0 = std::max(0.0, ta);
                t1 = std::min(1.0, tb);
                if (t0 > t1)
                    continue;
            }
            const double ya = a.y + (b.y - a.y) * t0;
            const double yb = a.y + (b.y - a.y) * t1;
            const int r0 = Cell(std::min(ya, yb) - m_margin, m_y0, m_ny);
            const int r1 = Cell(std::max(ya, yb) + m_margin, m_y0, m_ny);
            for (int j = 0; j <= r1 - r0; j++)
                if (f(cx * m_ny + (up ? r0 + j : r1 - j)))
                    return true;
        }
        return false;
    }

    const Container<RoofSlope>& m_slopes;
    OutlineReach m_reach;
    bool m_bounded = false;
    double m_x0 = 0;
    double m_y0 = 0;
    double m_cell = 1;
    double m_margin = 0;
    int m_nx = 1;
    int m_ny = 1;
    std::vector<std::vector<Entry>> m_cells;
    // Lines with a position that is not finite, read by every search.
    std::vector<Entry> m_everywhere;
    // The end point each line was last entered with, and the count of its
    // enterings, which its entries carry.
    std::vector<SSlave<RoofPnt>> m_entered;
    std::vector<unsigned> m_version;
    std::vector<unsigned> m_seen;
    unsigned m_stamp = 0;
    std::vector<int> m_found;
    std::unordered_map<std::uint64_t, int> m_blockers;
    RoofSplits m_splits;
    CSys<double> m_frame;
    double m_tol;
    bool m_outlineFound = false;
    std::unordered_map<const RoofSurf*, std::vector<RoofSurf*>> m_coplanar;
    const std::vector<RoofSurf*> m_noFaces;
    std::vector<std::pair<Vec2<double>, Vec2<double>>> m_edges;
    std::unordered_map<std::uint64_t, double> m_headOn;
    bool m_inOrder = false;
    bool m_pairHeadOn = false;
    bool m_headOnTried = false;
    double m_ceiling = HUGE_VAL;
};

// The slope line that starts at e on s's left face (or its right) where
// that face widens beyond e between the two: s passes within tol of e, but
// the face between them goes on, and s does not pass through e. Null where
// none does.
const RoofSlope* WideningPastBy(const RoofPnt& e, const RoofSlope& s, bool faceOnLeft)
{
    const RoofSurf* face = faceOnLeft ? s.LeftSurf.ObjP() : s.RightSurf.ObjP();
    for (int k = 0; k < e.m_slopes.Count(); k++) {
        const RoofSlope* g = e.m_slopes.m_array[k]->ObjP();
        if (g == nullptr || g == &s || g->StartPnt().ObjP() != &e)
            continue;
        if ((faceOnLeft ? g->RightSurf.ObjP() : g->LeftSurf.ObjP()) != face)
            continue;
        const double turn = g->Dir2D.x * s.Dir2D.y - g->Dir2D.y * s.Dir2D.x;
        return (faceOnLeft ? turn < 0 : turn > 0) ? g : nullptr;
    }
    return nullptr;
}

bool IsFaceWideningPast(const RoofPnt& e, const RoofSlope& s, bool faceOnLeft)
{
    return WideningPastBy(e, s, faceOnLeft) != nullptr;
}

// Whether s passes e on one of its faces rather than through it.
bool IsPassedBy(const RoofPnt& e, const RoofSlope& s)
{
    return IsFaceWideningPast(e, s, true) || IsFaceWideningPast(e, s, false);
}

// The point where a's faces meet b's right face.
bool CalcFacesMeetPnt(const RoofSlope& a, const RoofSlope& b, const CSys<double>& frame, double tol, Vec3<double>& q,
                      Vec2<double>& q2)
{
    if (a.LeftSurf.IsEmpty() || a.RightSurf.IsEmpty() || b.RightSurf.IsEmpty())
        return false;
    // Between the faces of two collinear edges the three planes would be
    // two, and their point the noise of rounding: such a slope line stands
    // for itself by the upright plane through it.
    BRay<double> pa = a.LeftSurf->Plane;
    BRay<double> pb = b.RightSurf->Plane;
    if (IsParallelPlanes(pa, a.RightSurf->Plane) && !UprightPlane(a, frame, pa))
        return false;
    if (IsParallelPlanes(pb, a.RightSurf->Plane) && !UprightPlane(b, frame, pb))
        return false;
    // Far faces in one plane, as those of the edges either side of two
    // reflex corners meeting head on, put a and b on one line: they meet
    // nowhere in particular, as the exact planes say. The rounding's point
    // of an outline turned off the axes ended there a line started beside
    // the top of a ridge, and the roof over an H folded over its bridge.
    if (IsParallelPlanes(pa, pb))
        return false;
    if (!IntersectThreePlanes(pa, a.RightSurf->Plane, pb, q))
        return false;
    q2 = CalcRoofPos2D(frame, q);
    // A slope line started at a point where events merged lies within tol of
    // its faces' heights but, between nearly parallel faces, far off their
    // exact meeting line, and their point would lie far off the slope line
    // that the other tests measure. Such a line stands for itself by its
    // upright plane too.
    const bool offA = !(a.CalcOffset(q2) < tol);
    const bool offB = !(b.CalcOffset(q2) < tol);
    if (!offA && !offB)
        return true;
    if ((offA && !UprightPlane(a, frame, pa)) || (offB && !UprightPlane(b, frame, pb)))
        return true;
    if (Vec3<double> r; IntersectThreePlanes(pa, a.RightSurf->Plane, pb, r)) {
        q = r;
        q2 = CalcRoofPos2D(frame, q);
    }
    return true;
}

// Whether s starts or ends at p. A meeting within tol of the other line's
// start is that line's own start when s is attached there too; otherwise it
// is an event of its own next to it: a face of an edge shorter than tol
// closing at its corners, or a face closing just beside a point where
// events crowd.
bool IsAttachedAt(const RoofSlope& s, const RoofPnt& p)
{
    return s.StartPnt().ObjP() == &p || s.EndPnt().ObjP() == &p;
}

// Whether the faces of a and b meet beyond e along s, or nowhere.
bool IsFacesMeetBeyond(const RoofSlope& a, const RoofSlope& b, const CSys<double>& frame, double tol,
                       const RoofSlope& s, const RoofPnt& e)
{
    Vec3<double> r;
    Vec2<double> r2;
    return !CalcFacesMeetPnt(a, b, frame, tol, r, r2) || s.CalcParam(r2) >= s.CalcParam(e.Pos2D);
}

// Whether b, passing beside a's end e rather than through it, meets a's
// faces more than tol from e and before it: b's faces close there, in an
// event of their own next to e, and b ended at e would run past it; the
// face between them would then close at the wrong point, or not at all.
bool IsFacesMeetBeside(const RoofSlope& a, const RoofSlope& b, const CSys<double>& frame, double tol,
                       const RoofPnt& e)
{
    if (!(b.CalcOffset(e.Pos2D) > kTieShare * std::fabs(tol)))
        return false;
    Vec3<double> r;
    Vec2<double> r2;
    return CalcFacesMeetPnt(a, b, frame, tol, r, r2) && !IsNear2D(r2, e.Pos2D, tol) &&
           b.CalcParam(r2) < b.CalcParam(e.Pos2D);
}

} // namespace

bool CalcSlopeMeetPnt(const RoofSlope& a, const RoofSlope& b, const CSys<double>& frame, double tol, Vec3<double>& q,
                      Vec2<double>& q2)
{
    // A slope line that passes within tol of the other's end meets it there;
    // not so where their shared face goes on beyond that point and their
    // faces meet only further on: taking it there would close the face.
    if (const RoofPnt* e = a.EndPnt().ObjP(); e != nullptr && IsOnSlopeLine(*e, b, frame, tol) &&
        !IsFacesMeetBeside(a, b, frame, tol, *e) &&
        !(IsFaceWideningPast(*e, b, true) && IsFacesMeetBeyond(a, b, frame, tol, a, *e))) {
        q = e->Pos;
        q2 = e->Pos2D;
        return true;
    }
    if (const RoofPnt* e = b.EndPnt().ObjP(); e != nullptr && IsOnSlopeLine(*e, a, frame, tol) &&
        !(IsFaceWideningPast(*e, a, false) && IsFacesMeetBeyond(a, b, frame, tol, b, *e))) {
        q = e->Pos;
        q2 = e->Pos2D;
        return true;
    }
    return CalcFacesMeetPnt(a, b, frame, tol, q, q2);
}

bool IsPntInsideSlope(const RoofSlope& s, const RoofPnt& p, double tol)
{
    const RoofPnt* end = s.EndPnt().ObjP();
    if (end == nullptr || &p == end || &p == s.StartPnt().ObjP())
        return false;
    const double t = s.CalcParam(p.Pos2D);
    return tol < t && t < s.CalcParam(end->Pos2D) - tol && s.CalcOffset(p.Pos2D) < tol;
}

bool IsPntBeforeOnSlope(const RoofSlope& s, const RoofPnt& p, const Vec2<double>& q2, double tol)
{
    if (&p == s.StartPnt().ObjP())
        return false;
    const double t = s.CalcParam(p.Pos2D);
    return 0 < t && t < s.CalcParam(q2) && s.CalcOffset(p.Pos2D) < tol;
}

bool IsSlopeCrossing(const RoofSlope& s, const RoofSlope& t, double limit, double tol)
{
    const RoofPnt* end = t.EndPnt().ObjP();
    if (end == nullptr)
        return false;
    const Vec2<double>& sd = s.Dir2D;
    const Vec2<double>& td = t.Dir2D;
    const double det = td.x * sd.y - sd.x * td.y;
    if (std::fabs(det) < 1e-10)
        return false;
    const Vec2<double> r = t.Start2D - s.Start2D;
    const double u = (td.x * r.y - r.x * td.y) / det;
    const double v = (sd.x * r.y - sd.y * r.x) / det;
    return v > tol && u > tol && u < limit - tol && v < t.CalcParam(end->Pos2D) - tol;
}

namespace {

// Whether s meets the open line beyond its face f (on s's left when
// onLeft) before its parameter t, by more than tol.
bool IsFarSideMeetingFirst(const RoofSlope& s, const RoofSurf* f, bool onLeft, double t, const CSys<double>& frame,
                           double tol)
{
    RoofSurf* g = const_cast<RoofSurf*>(f);
    const RoofSlope* o = onLeft ? FindOpenStartSideSlope(g) : FindOpenEndSideSlope(g);
    if (o == nullptr || o == &s || o->StartPnt().IsEmpty())
        return false;
    Vec3<double> q;
    Vec2<double> q2;
    if (!(onLeft ? CalcSlopeMeetPnt(*o, s, frame, tol, q, q2) : CalcSlopeMeetPnt(s, *o, frame, tol, q, q2)))
        return false;
    const double ts = s.CalcParam(q2);
    const double to = o->CalcParam(q2);
    return 0 < to && to < tol && 0 < ts && ts < t - tol;
}

// Whether q lies above the outline, in which a's closing face starts: every
// face rises from its edge, so faces meet above it, and at its height only
// at its corners, where their slope lines start. A corner that lies on the
// line of a far edge gives three planes meeting there at its height; taken
// as a meeting, the slope lines that start at the corner ended there.
bool IsAboveOutline(const RoofSlope& a, const Vec3<double>& q, const CSys<double>& frame, double tol)
{
    const RoofSurf* f = a.RightSurf.ObjP();
    if (f == nullptr)
        return true;
    return CalcRoofHeight(frame, q) > CalcRoofHeight(frame, f->Plane.m_pnt) + 1e-6 * std::fabs(tol);
}

// Whether more than two slope lines other than s and those at e run within
// twice tol of e (two may: s's neighbours across its faces): the events of
// such a crowd of wavefronts, as at the centre of spikes at even angles,
// lie within tol of each other or of one within tol of e, and the merge
// takes them as one.
bool IsCrowdedAt(const RoofPnt& e, const RoofSlope& s, const Container<RoofSlope>& slopes, double tol)
{
    constexpr int kMax = 2;
    int near = 0;
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* x = slopes.m_array[i];
        if (x == nullptr || x == &s || x->StartPnt().IsEmpty() || IsAttachedAt(*x, e))
            continue;
        const double t = x->CalcParam(e.Pos2D);
        if (t > -tol && (x->IsOpen() || t < x->CalcParam(x->EndPnt()->Pos2D) + tol) && x->CalcOffset(e.Pos2D) < 2 * tol &&
            ++near > kMax)
            return true;
    }
    return false;
}

// Whether s passes e clear of it, on its left face (or its right): that
// face widens past e between s and the line started at e on it (which
// CalcSlopeMeetPnt refuses as their meeting), and e lies on that side of
// s. Not where the wedge between them is narrower than tol (that line ends
// within tol of s), where s starts within tol of e, nor in a crowd: those
// events are one.
bool IsPassingClear(const RoofPnt& e, const RoofSlope& s, bool faceOnLeft, const Container<RoofSlope>& slopes,
                    double tol)
{
    const RoofSlope* g = WideningPastBy(e, s, faceOnLeft);
    if (g == nullptr || IsNear2D(e.Pos2D, s.Start2D, tol))
        return false;
    const Vec2<double> r = e.Pos2D - s.Start2D;
    const double side = s.Dir2D.x * r.y - s.Dir2D.y * r.x;
    if (!(faceOnLeft ? side > 0 : side < 0) || (!g->IsOpen() && s.CalcOffset(g->EndPnt()->Pos2D) < tol))
        return false;
    return !IsCrowdedAt(e, s, slopes, tol);
}

// Whether the meeting at q2 of a and b, one of which ends at e, is taken
// at e: within tol of it, but not where the open one passes e clear of it.
// Closed at e, the face widening past e lost the wedge beyond it to its
// neighbours, or lines stayed open: the faces' meeting there is taken as
// any other, cut back to or refused by the line that ends at e.
bool IsTakenAtEnd(const RoofPnt& e, const RoofSlope& a, const RoofSlope& b, const Vec2<double>& q2,
                  const Container<RoofSlope>& slopes, double tol)
{
    if (!IsNear2D(e.Pos2D, q2, tol))
        return false;
    const RoofSlope& open = a.IsOpen() ? a : b;
    return IsNear2D(e.Pos2D, q2, kTieShare * tol) ||
           !(IsPassingClear(e, open, true, slopes, tol) || IsPassingClear(e, open, false, slopes, tol));
}

bool MeetSlopePairNear(double tol, SSlave<RoofPnt>& p, RoofSlope& a, RoofSlope& b, Container<RoofSlope>& slopes,
                       Container<RoofPnt>& points, const CSys<double>& frame, ClosedSlopeGrid& grid)
{
    if (!a.IsOpen() && !b.IsOpen())
        return false;
    Vec3<double> q;
    Vec2<double> q2;
    if (!CalcSlopeMeetPnt(a, b, frame, tol, q, q2))
        return false;
    if (!IsAboveOutline(a, q, frame, tol))
        return false;
    if (CalcRoofHeight(frame, q) > grid.Ceiling() + tol)
        return false;
    const double tA = a.CalcParam(q2);
    const double tB = b.CalcParam(q2);
    if (tA <= 0 || tB <= 0)
        return false;
    if (a.StartPnt().IsEmpty() || b.StartPnt().IsEmpty())
        return false;
    if ((IsNear2D(a.StartPnt()->Pos2D, q2, tol) && IsAttachedAt(b, a.StartPnt().Obj())) ||
        (IsNear2D(b.StartPnt()->Pos2D, q2, tol) && IsAttachedAt(a, b.StartPnt().Obj())))
        return false;

    // One that already ends before the meeting does not meet here: the
    // search for a line in the way, the step's main cost, is not made.
    if (a.IsOpen() != b.IsOpen()) {
        const RoofSlope& ended = a.IsOpen() ? b : a;
        const RoofPnt& e = ended.EndPnt().Obj();
        if (!IsTakenAtEnd(e, a, b, q2, slopes, tol) && ended.CalcParam(e.Pos2D) <= (a.IsOpen() ? tB : tA))
            return false;
    }

    RoofSlope* tipA = SlopeChainTip(&a);
    RoofSlope* tipB = SlopeChainTip(&b);
    const RoofPnt* tipEndA = tipA->EndPnt().ObjP();
    const RoofPnt* tipEndB = tipB->EndPnt().ObjP();
    // Only a closed slope line near a's or b's run to the meeting can be in
    // the way. The tests are pure, so which one is found first does not
    // matter, and the cheap ones go first: a chain's tip is walked only for a
    // slope line in the way.
    const auto isInTheWay = [&](int i) {
        RoofSlope* x = slopes.m_array[i];
        if (x == nullptr || x->IsOpen())
            return false;
        const RoofPnt* xe = x->EndPnt().ObjP();
        if (xe == a.EndPnt().ObjP() || xe == b.EndPnt().ObjP())
            return false;
        // A point the other line passes clear of, on its far face, lies
        // beyond that line: the pair's faces close before it.
        if (!((IsPntBeforeOnSlope(a, *xe, q2, tol) && !IsPassedBy(*xe, a) &&
               !IsPassingClear(*xe, b, false, slopes, tol)) ||
              (IsPntBeforeOnSlope(b, *xe, q2, tol) && !IsPassedBy(*xe, b) &&
               !IsPassingClear(*xe, a, true, slopes, tol)) ||
              IsSlopeCrossing(a, *x, tA, tol) || IsSlopeCrossing(b, *x, tB, tol)))
            return false;
        RoofSlope* tipX = SlopeChainTip(x);
        if (tipX == tipA || tipX == tipB)
            return false;
        return tipX->IsOpen() || (tipX->EndPnt().ObjP() != tipEndA && tipX->EndPnt().ObjP() != tipEndB);
    };
    // The line that was in the way of this pair last time is tried first:
    // most pairs of a scan are those the scans before refused, for the same
    // line, and the search along their runs is the step's main cost.
    int& blocker = grid.BlockerOf(a, b);
    if (blocker >= 0 && isInTheWay(blocker))
        return false;
    const auto isInTheWayNoted = [&](int i) {
        if (!isInTheWay(i))
            return false;
        blocker = i;
        return true;
    };
    if (grid.AnyNear(a.Start2D, a.Start2D + a.Dir2D * tA, b.Start2D, b.Start2D + b.Dir2D * tB, isInTheWayNoted))
        return false;
    blocker = -1;

    // Where a meets the open line on its far side first, or b the one on
    // its far side, that meeting comes first: taken here, a (or b) would
    // run past it, and when the far line closes elsewhere in turn, both end
    // beyond their meeting and no test in the way of either catches it,
    // the crossing lying within tol of one's start. Tested last, as only a
    // pair about to meet needs it.
    if (a.IsOpen() && b.IsOpen() && (IsFarSideMeetingFirst(a, a.LeftSurf.ObjP(), true, tA, frame, tol) ||
                                     IsFarSideMeetingFirst(b, b.RightSurf.ObjP(), false, tB, frame, tol)))
        return false;

    if (grid.IsBounded() && !grid.Reach().IsWithin(q, q2, frame))
        return false;

    SSlave<RoofSlope> liveA(&a);
    SSlave<RoofSlope> liveB(&b);
    if (a.IsOpen() && b.IsOpen()) {
        // A point of a neighbour within tol of the meeting point is taken
        // over: what was built on it goes, and the two end there.
        if (EndAtNearPnt(p, b.RightSurf.ObjMP(), false, a, b, q2, slopes, points, tol) ||
            EndAtNearPnt(p, a.LeftSurf.ObjMP(), true, a, b, q2, slopes, points, tol))
            return p.IsObj();
        if (p.IsObj())
            return false;
        if (EndAtTiedStart(p, a, b, q, q2, slopes, points, frame, tol) ||
            EndAtTiedPnt(p, a, b, q, q2, slopes, points, frame, tol))
            return p.IsObj();
        EndAtNewPnt(p, a, b, points, q, q2);
        return true;
    }
    // One of the two already ends somewhere: at the meeting point it stays,
    // beyond it it is cut back here, before it the meeting is not this one.
    const bool aEnds = !a.IsOpen();
    RoofSlope& ended = aEnds ? a : b;
    RoofPnt* e = ended.m_end.ObjMP();
    if (!IsTakenAtEnd(*e, a, b, q2, slopes, tol)) {
        const double te = ended.CalcParam(e->Pos2D);
        if (te <= (aEnds ? tA : tB))
            return false;
        DeleteSlopesFromPnt(*e, true, slopes, points);
        // The deletion may reach what a or b were built on.
        if (liveA.IsEmpty() || liveB.IsEmpty() || !a.IsOpen() || !b.IsOpen())
            return false;
        EndAtNewPnt(p, a, b, points, q, q2);
        return true;
    }
    DeleteSlopesFromPnt(*e, false, slopes, points);
    if (liveA.IsEmpty() || liveB.IsEmpty() || ended.EndPnt().ObjP() != e)
        return false;
    if (aEnds)
        e->ConnectEndPntSlopeAcw(&a, &b);
    else
        e->ConnectEndPntSlopeCw(&b, &a);
    p = e;
    return true;
}

} // namespace

bool MeetSlopePair(double tol, SSlave<RoofPnt>& p, RoofSlope& a, RoofSlope& b, Container<RoofSlope>& slopes,
                   Container<RoofPnt>& points, const CSys<double>& frame)
{
    ClosedSlopeGrid grid(slopes, points, frame, tol);
    return MeetSlopePairNear(tol, p, a, b, slopes, points, frame, grid);
}

namespace {

// How far x lies left of the line from a through b, 0 for a = b.
double SideOfLine(const Vec2<double>& a, const Vec2<double>& b, const Vec2<double>& x)
{
    const double len = (b - a).Length();
    return len > 0 ? ((b.x - a.x) * (x.y - a.y) - (b.y - a.y) * (x.x - a.x)) / len : 0.0;
}

// Whether the segments p0..p1 and q0..q1 cross, the ends of each more than
// tol either side of the other's line.
bool IsCrossingRuns(const Vec2<double>& p0, const Vec2<double>& p1, const Vec2<double>& q0, const Vec2<double>& q1,
                    double tol)
{
    const auto apart = [tol](double u, double v) { return (u > tol && v < -tol) || (u < -tol && v > tol); };
    return apart(SideOfLine(p0, p1, q0), SideOfLine(p0, p1, q1)) &&
           apart(SideOfLine(q0, q1, p0), SideOfLine(q0, q1, p1));
}

// Whether x lies in the triangle a, b, c or within tol of it.
bool IsInTriangle(const Vec2<double>& x, const Vec2<double>& a, const Vec2<double>& b, const Vec2<double>& c,
                  double tol)
{
    const double sign = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0 ? -1 : 1;
    return sign * SideOfLine(a, b, x) > -tol && sign * SideOfLine(b, c, x) > -tol && sign * SideOfLine(c, a, x) > -tol;
}

// The height at which a and b, the lines of two reflex corners of the
// outline, meet head on, infinite where they do not: a's right face and b's
// left lie in one plane, the faces of the edges either side of the two
// corners, so the lines share no face and only their meeting joins the two.
// They face each other where the triangle of the corners and the meeting
// point holds no part of the outline but the corners' edges: faces in one
// plane far apart along the outline seem to meet so too, where an edge
// between closes them first. The answer rests on the outline alone.
double HeadOnHeight(const RoofSlope& a, const RoofSlope& b, const CSys<double>& frame, double tol,
                    ClosedSlopeGrid& grid)
{
    if (a.StartPnt().IsEmpty() || b.StartPnt().IsEmpty() || a.StartPnt()->PntI == -1 || b.StartPnt()->PntI == -1)
        return HUGE_VAL;
    double& known = grid.HeadOnOf(a, b);
    if (!std::isnan(known))
        return known;
    known = HUGE_VAL;
    if (!IsReflexSlope(a, frame) || !IsReflexSlope(b, frame))
        return known;
    Vec3<double> q;
    if (!IntersectThreePlanes(a.LeftSurf->Plane, a.RightSurf->Plane, b.RightSurf->Plane, q))
        return known;
    const Vec2<double> q2 = CalcRoofPos2D(frame, q);
    if (!(a.CalcParam(q2) > tol && b.CalcParam(q2) > tol && a.CalcOffset(q2) < tol && b.CalcOffset(q2) < tol))
        return known;
    const Vec2<double>& pa = a.StartPnt()->Pos2D;
    const Vec2<double>& pb = b.StartPnt()->Pos2D;
    for (const auto& [e0, e1] : grid.OutlineEdges()) {
        if (IsCrossingRuns(e0, e1, pa, q2, tol) || IsCrossingRuns(e0, e1, pb, q2, tol) ||
            IsCrossingRuns(e0, e1, pa, pb, tol))
            return known;
        for (const Vec2<double>& x : {e0, e1})
            if (!IsNear2D(x, pa, tol) && !IsNear2D(x, pb, tol) && IsInTriangle(x, pa, pb, q2, tol))
                return known;
    }
    known = CalcRoofHeight(frame, q);
    return known;
}

// The corners' lines that s meets head on, each with the pair's order (a
// the one whose right face lies in the plane of b's left) and height.
struct HeadOnPartner {
    RoofSlope* t;
    bool sFirst;
    double h;
};

std::vector<HeadOnPartner> HeadOnPartners(RoofSlope& s, const CSys<double>& frame, double tol, ClosedSlopeGrid& grid)
{
    std::vector<HeadOnPartner> out;
    if (s.StartPnt().IsEmpty() || s.StartPnt()->PntI == -1)
        return out;
    for (int side = 0; side < 2; side++) {
        const RoofSurf* own = side == 0 ? s.RightSurf.ObjP() : s.LeftSurf.ObjP();
        if (own == nullptr)
            continue;
        for (RoofSurf* g : grid.CoplanarOf(own)) {
            // The corner's line comes first on its face's side.
            Container<SSlave<RoofSlope>>& list = side == 0 ? g->EndSide : g->StartSide;
            RoofSlope* t = list.Count() > 0 ? list.m_array[0]->ObjMP() : nullptr;
            if (t == nullptr || t == &s)
                continue;
            const double h = side == 0 ? HeadOnHeight(s, *t, frame, tol, grid) : HeadOnHeight(*t, s, frame, tol, grid);
            if (std::isfinite(h))
                out.push_back({t, side == 0, h});
        }
    }
    return out;
}

// Meets pa and pb; on a meeting hands back, through a and b, those of the
// two the meeting kept.
bool MeetPair(RoofSlope& pa, RoofSlope& pb, SSlave<RoofPnt>& p, SSlave<RoofSlope>& a, SSlave<RoofSlope>& b,
              Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
              ClosedSlopeGrid& grid)
{
    SSlave<RoofSlope> liveA(&pa);
    SSlave<RoofSlope> liveB(&pb);
    if (!MeetSlopePairNear(tol, p, pa, pb, slopes, points, frame, grid))
        return false;
    a = liveA;
    b = liveB;
    return true;
}

// The meeting of s, a reflex corner's line, with the one it meets head on.
// Of a line's pairs only its lowest is one: the line ends there, and a pair
// above it would meet where the line never runs. The lowest of both lines,
// it comes before the meetings on their faces, which would run one past it
// into a face beyond, the pair then never met.
bool FindHeadOnMeeting(RoofSlope& s, SSlave<RoofPnt>& p, SSlave<RoofSlope>& a, SSlave<RoofSlope>& b,
                       Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                       ClosedSlopeGrid& grid)
{
    if (!grid.IsPairingHeadOn())
        return false;
    const std::vector<HeadOnPartner> partners = HeadOnPartners(s, frame, tol, grid);
    if (partners.empty())
        return false;
    // The one partner of a line within tol of its lowest, none for a tie.
    const auto lowest = [tol](const std::vector<HeadOnPartner>& list) -> const HeadOnPartner* {
        const HeadOnPartner* low = nullptr;
        for (const HeadOnPartner& x : list)
            if (low == nullptr || x.h < low->h)
                low = &x;
        for (const HeadOnPartner& x : list)
            if (&x != low && x.h < low->h + tol)
                return nullptr;
        return low;
    };
    SSlave<RoofSlope> liveS(&s);
    if (const HeadOnPartner* low = lowest(partners); low != nullptr) {
        const HeadOnPartner x = *low;
        const std::vector<HeadOnPartner> theirs = HeadOnPartners(*x.t, frame, tol, grid);
        const HeadOnPartner* back = lowest(theirs);
        if (back == nullptr || back->t != &s)
            return false;
        RoofSlope& pa = x.sFirst ? s : *x.t;
        RoofSlope& pb = x.sFirst ? *x.t : s;
        grid.TryHeadOn();
        if (MeetPair(pa, pb, p, a, b, slopes, points, frame, tol, grid))
            return true;
        if (liveS.IsEmpty())
            return false;
    }
    return false;
}

// The first meeting of s on its right face (across the joins before it),
// else on its left face (across the joins after it). A walk that meets a
// face again stops.
bool FindMeeting(RoofSlope& s, SSlave<RoofPnt>& p, SSlave<RoofSlope>& a, SSlave<RoofSlope>& b,
                 Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                 ClosedSlopeGrid& grid)
{
    SSlave<RoofSlope> liveS(&s);
    if (FindHeadOnMeeting(s, p, a, b, slopes, points, frame, tol, grid))
        return true;
    if (liveS.IsEmpty())
        return false;
    for (int side = 0; side < 2; side++) {
        RoofSurf* first = side == 0 ? s.RightSurf.ObjMP() : s.LeftSurf.ObjMP();
        Container<SSlave<RoofSurf>> seen;
        for (RoofSurf* f = first; f != nullptr;) {
            for (int k = 0; k < seen.Count(); k++)
                if (seen.Get(k).ObjP() == f)
                    f = nullptr;
            if (f == nullptr)
                break;
            seen.m_array = MoveItemToCont(seen.m_array, seen.m_count, seen.m_count_mem, new SSlave<RoofSurf>(f), 4);
            Container<SSlave<RoofSlope>>& list = side == 0 ? f->EndSide : f->StartSide;
            for (int i = 0; i < list.Count(); i++) {
                RoofSlope* t = list.m_array[i]->ObjMP();
                if (t == nullptr || t == &s)
                    continue;
                RoofSlope& pa = side == 0 ? s : *t;
                RoofSlope& pb = side == 0 ? *t : s;
                // A meeting at one's own start takes that one.
                if (MeetPair(pa, pb, p, a, b, slopes, points, frame, tol, grid))
                    return true;
                // A refused meeting may have cut back what s was built on.
                if (liveS.IsEmpty())
                    return false;
            }
            const RoofConnect* c = side == 0 ? f->PrevJoin.ObjP() : f->NextJoin.ObjP();
            f = c == nullptr ? nullptr : const_cast<RoofSurf*>(side == 0 ? c->SurfB.ObjP() : c->SurfA.ObjP());
        }
    }
    return false;
}

// Whether a point other slope lines end at lies on c's faces along c before
// its parameter at pnt: c passes through it, so c's meeting there comes
// first. A face joined to a coplanar one at such a point closes over both,
// and taking c on to pnt would run it past the point's slope lines. Or one
// lies under c in plan, below it: faces closed there before c's wavefront
// could come, so c ends before it; taken on to pnt, c cut that point back,
// the point cut c back in turn, and the two steps repeated for ever.
bool HasVertexBefore(const RoofSlope& c, const RoofPnt& pnt, const Container<RoofSlope>& slopes,
                     const CSys<double>& frame, double tol, ClosedSlopeGrid& grid)
{
    const double tP = c.CalcParam(pnt.Pos2D);
    const Vec2<double> run = c.Start2D + c.Dir2D * tP;
    return grid.AnyNear(c.Start2D, run, c.Start2D, run, [&](int k) {
        const RoofSlope* x = slopes.m_array[k];
        if (x == nullptr || x == &c || x->IsOpen())
            return false;
        const RoofPnt& xe = x->EndPnt().Obj();
        if (&xe == &pnt || &xe == c.StartPnt().ObjP())
            return false;
        const double t = c.CalcParam(xe.Pos2D);
        if (!(tol < t && t < tP - tol && c.CalcOffset(xe.Pos2D) < tol))
            return false;
        if (IsOnSlopeLine(xe, c, frame, tol))
            return true;
        const double hs = CalcRoofHeight(frame, c.StartPnt()->Pos);
        const double h = hs + (CalcRoofHeight(frame, pnt.Pos) - hs) * t / tP;
        return CalcRoofHeight(frame, xe.Pos) < h - tol;
    });
}

// Whether p lies higher than the slope line s where it lies over it in
// plan: the wavefront passed there at s's height, and p is a meeting of
// faces that had already closed there. So for a level line too: the strip
// it closes between parallel faces was closed at its height, and a meeting
// far above it, of faces beyond the strip, does not end it. Cut back, such
// a line and the meeting over it took each other back in turn, and the
// roof over a band a wall's top leaves went round.
bool IsPntAboveSlope(const RoofSlope& s, const RoofPnt& p, const CSys<double>& frame, double tol)
{
    const RoofPnt& a = s.StartPnt().Obj();
    const RoofPnt& b = s.EndPnt().Obj();
    const double ha = CalcRoofHeight(frame, a.Pos);
    const double hb = CalcRoofHeight(frame, b.Pos);
    const double h = ha + (hb - ha) * s.CalcParam(p.Pos2D) / s.CalcParam(b.Pos2D);
    return CalcRoofHeight(frame, p.Pos) > h + tol;
}

// Whether p lies on the level slope line s's height: s closes a strip
// between parallel faces at one height, and every event along it comes at
// that height. A meeting there, on s in plan, ties with s's own end rather
// than running past it: cutting s back reopened the events beside it, which
// took s's end again, and on outlines of a grid the same steps repeated for
// ever.
bool IsPntOnLevelSlope(const RoofSlope& s, const RoofPnt& p, const CSys<double>& frame, double tol)
{
    return s.Kind == 2 &&
           std::fabs(CalcRoofHeight(frame, s.StartPnt()->Pos) - CalcRoofHeight(frame, p.Pos)) < tol;
}

// Whether p lies above the closed slope line s where it lies over it in
// plan, if by no more than tol, and is a corner of the face on its side of
// s: the wavefront passed s there before it reached p, and s bounds that
// face beside p rather than running past it. Where events tie within tol,
// such a meeting cut s back, s's own meeting cut the meeting's line back in
// turn, and the two repeated for ever.
bool IsPntBesideAboveSlope(const RoofSlope& s, const RoofPnt& p, const CSys<double>& frame, double tol)
{
    const double margin = kTieShare * std::fabs(tol);
    const RoofPnt& a = s.StartPnt().Obj();
    const RoofPnt& b = s.EndPnt().Obj();
    const double ha = CalcRoofHeight(frame, a.Pos);
    const double hb = CalcRoofHeight(frame, b.Pos);
    const double h = ha + (hb - ha) * s.CalcParam(p.Pos2D) / s.CalcParam(b.Pos2D);
    if (!(CalcRoofHeight(frame, p.Pos) > h + margin))
        return false;
    const Vec2<double> d = p.Pos2D - s.Start2D;
    const double side = s.Dir2D.x * d.y - s.Dir2D.y * d.x;
    const RoofSurf* face = side > margin ? s.LeftSurf.ObjP() : (side < -margin ? s.RightSurf.ObjP() : nullptr);
    if (face == nullptr)
        return false;
    for (int k = 0; k < p.m_slopes.Count(); k++)
        if (const RoofSlope* e = p.m_slopes.m_array[k]->ObjP();
            e != nullptr && e != &s && (e->LeftSurf.ObjP() == face || e->RightSurf.ObjP() == face))
            return true;
    return false;
}

// The open slope line with left on its left and right on its right, null
// for none: on a face whose wavefront was split, the line of one part need
// not be the last of its side.
RoofSlope* FindOpenSlopeBetween(const RoofSurf* left, RoofSurf* right)
{
    if (left == nullptr || right == nullptr)
        return nullptr;
    for (int i = right->StartSide.Count() - 1; i >= 0; i--)
        if (RoofSlope* x = right->StartSide.m_array[i]->ObjMP();
            x != nullptr && x->IsOpen() && x->LeftSurf.ObjP() == left)
            return x;
    return nullptr;
}

// The third line of a meeting whose far face lies in the plane of the
// meeting's own: where events tie, two coplanar faces close in on the point
// from either side of a line that the meeting has just cut back (reopened),
// and the line ends there with them, which joins them; a line started at
// the point instead would run on along it, and the two would cut each other
// back for ever. c1 and c2 are the open lines atop w's start side and y's
// end side.
RoofSlope* FindCoplanarThird(const RoofPnt& pnt, RoofSlope* c1, RoofSlope* c2, const RoofSurf* w, const RoofSurf* y,
                             const Container<SSlave<RoofSlope>>& reopened, double tol)
{
    RoofSlope* third = nullptr;
    if (c2 != nullptr && w != nullptr && c2->RightSurf.IsObj() && IsCoplanarSurfs(c2->RightSurf.Obj(), *w, tol))
        third = c2;
    else if (c1 != nullptr && y != nullptr && c1->LeftSurf.IsObj() && IsCoplanarSurfs(c1->LeftSurf.Obj(), *y, tol))
        third = c1;
    if (third == nullptr || !(third->CalcOffset(pnt.Pos2D) < tol))
        return nullptr;
    for (int k = 0; k < reopened.Count(); k++)
        if (reopened.Get(k).ObjP() == third)
            return third;
    return nullptr;
}

// The open line whose faces close a sector of pnt from beyond it, left its
// left face and right its right: where events tie into one point, the last
// faces of a line that has met nothing yet may close there too. It ends
// there; a line started between its faces instead ran on beside it, over a
// roof already closed, and met it far above the skeleton's top.
RoofSlope* FindArrivingSlope(const RoofPnt& pnt, RoofSurf* left, RoofSurf* right, const Container<RoofSlope>& slopes,
                             const CSys<double>& frame, double tol, ClosedSlopeGrid& grid)
{
    for (RoofSlope* x : {FindOpenStartSideSlope(right), FindOpenEndSideSlope(left),
                         grid.Splits().IsAnySplit() ? FindOpenSlopeBetween(left, right) : nullptr}) {
        if (x == nullptr || x->LeftSurf.ObjP() != left || x->RightSurf.ObjP() != right || x->StartPnt().IsEmpty() ||
            pnt.IndexOf(x) >= 0)
            continue;
        if (x->CalcParam(pnt.Pos2D) > tol && IsOnSlopeLine(pnt, *x, frame, tol) &&
            !HasVertexBefore(*x, pnt, slopes, frame, tol, grid))
            return x;
    }
    return nullptr;
}

// Every sector left open at pnt gets its line, or the open line that closes
// it from beyond: where events tied into one point, more than one face goes
// on from it.
void FillPntGaps(RoofPnt& pnt, Container<RoofSlope>& slopes, const CSys<double>& frame, double tol,
                 ClosedSlopeGrid& grid)
{
    RoofSlope* s2 = nullptr;
    RoofSlope* s1 = nullptr;
    for (int n = pnt.m_slopes.Count(); n > 0 && FindPntGap(pnt, s2, s1) && s2->LeftSurf.IsObj() &&
                                       s1->RightSurf.IsObj();
         n--) {
        // A face on another sector too would be found there as well.
        bool twice = false;
        for (int k = 0; k < pnt.m_slopes.Count() && !twice; k++)
            if (const RoofSlope* x = pnt.m_slopes.m_array[k]->ObjP(); x != nullptr)
                twice = (x != s2 && pnt.CwSurf(*x) == s2->LeftSurf.ObjP()) ||
                        (x != s1 && pnt.AcwSurf(*x) == s1->RightSurf.ObjP());
        if (twice)
            break;
        if (RoofSlope* x =
                FindArrivingSlope(pnt, s1->RightSurf.ObjMP(), s2->LeftSurf.ObjMP(), slopes, frame, tol, grid)) {
            pnt.ConnectEndPntSlopeAcw(s1, x);
            continue;
        }
        RoofSlope* gap = new RoofSlope(slopes.Count(), pnt, *s2, *s1, s2->LeftSurf.ObjM(), s1->RightSurf.ObjM(),
                                       frame, tol);
        // One the point has no sector for, or without a direction, would
        // be read by the next step without a start: it is not made.
        if (!gap->IsPlaced()) {
            delete gap;
            break;
        }
        slopes.m_array = MoveItemToCont(slopes.m_array, slopes.m_count, slopes.m_count_mem, gap, 16);
    }
}

// Whether one face bounds a sector at both points.
bool IsSharingSurf(const RoofPnt& p, const RoofPnt& e)
{
    for (int i = 0; i < p.m_slopes.Count(); i++)
        for (int k = 0; k < e.m_slopes.Count(); k++) {
            const RoofSlope* x = p.m_slopes.m_array[i]->ObjP();
            const RoofSlope* y = e.m_slopes.m_array[k]->ObjP();
            if (x != nullptr && y != nullptr &&
                (x->LeftSurf.ObjP() == y->LeftSurf.ObjP() || x->LeftSurf.ObjP() == y->RightSurf.ObjP() ||
                 x->RightSurf.ObjP() == y->LeftSurf.ObjP() || x->RightSurf.ObjP() == y->RightSurf.ObjP()))
                return true;
        }
    return false;
}

// A point the solver made after pnt on pnt to the rounding in plan, within
// tol in height, that a face closing at pnt also bounds: where events tie
// exactly, as on a grid, faces that were apart when it was made took the
// same event as a point of its own, and the meeting at pnt joins the two.
// Its lines on go, the lines ending there end at pnt in their places by
// direction, pnt's own lines on go, and the step starts a line in every
// sector left open. A point made before pnt stays: its lines come over by
// their own meetings, and those it took before its neighbours came go by
// theirs. False when there is none.
bool MergeTiedPnt(RoofPnt& pnt, Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame,
                  double tol)
{
    const double h = CalcRoofHeight(frame, pnt.Pos);
    int after = points.Count();
    for (int i = 0; i < points.Count() && after == points.Count(); i++)
        if (points.m_array[i] == &pnt)
            after = i + 1;
    for (int i = after; i < points.Count(); i++) {
        RoofPnt* e = points.m_array[i];
        if (e == nullptr || e->PntI != -1 || !IsNear2D(e->Pos2D, pnt.Pos2D, kTieShare * tol) ||
            !(std::fabs(CalcRoofHeight(frame, e->Pos) - h) < tol) || !IsSharingSurf(pnt, *e))
            continue;
        std::vector<const RoofSlope*> arriving;
        for (int k = 0; k < e->m_slopes.Count(); k++)
            if (const RoofSlope* x = e->m_slopes.m_array[k]->ObjP(); x != nullptr && x->EndPnt().ObjP() == e)
                arriving.push_back(x);
        if (arriving.empty())
            continue;
        const RoofSlope* ref = EndingBefore(pnt, -arriving.front()->Dir2D);
        if (ref == nullptr)
            continue;
        const Vec2<double> from = OutwardAt(pnt, *ref);
        std::sort(arriving.begin(), arriving.end(), [&](const RoofSlope* x, const RoofSlope* y) {
            return AngleCCW2D(from, -x->Dir2D) < AngleCCW2D(from, -y->Dir2D);
        });
        if (!IsTiedPntFitting(pnt, arriving))
            continue;
        std::vector<SSlave<RoofSlope>> live;
        for (const RoofSlope* x : arriving)
            live.emplace_back(const_cast<RoofSlope*>(x));
        SSlave<RoofPnt> livePnt(&pnt);
        DeleteSlopesFromPnt(*e, true, slopes, points);
        if (livePnt.IsEmpty())
            return true;
        DeleteSlopesFromPnt(pnt, false, slopes, points);
        if (livePnt.IsEmpty())
            return true;
        for (SSlave<RoofSlope>& x : live) {
            if (x.IsEmpty() || !x->IsOpen())
                continue;
            if (RoofSlope* before = EndingBefore(pnt, -x->Dir2D); before != nullptr)
                pnt.ConnectEndPntSlopeAcw(before, x.ObjMP());
        }
        return true;
    }
    return false;
}

// A meeting of lines on shared faces, no higher than grid's ceiling, taken
// with what it ends, reopens or starts; false when there is none.
bool TakeMeeting(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                 ClosedSlopeGrid& grid)
{
    for (int i = 0; i < slopes.Count(); i++) {
        RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || !s->IsOpen())
            continue;
        SSlave<RoofPnt> p;
        SSlave<RoofSlope> a;
        SSlave<RoofSlope> b;
        if (!FindMeeting(*s, p, a, b, slopes, points, frame, tol, grid))
            continue;
        // The meeting closed a and b, perhaps at a point others end at.
        grid.Sync();
        if (p.IsObj() && a.IsObj() && b.IsObj() && MergeTiedPnt(p.ObjM(), slopes, points, frame, tol)) {
            grid.Sync();
            if (p.IsObj()) {
                ConnectCoplanarSurfs(p.ObjM(), tol);
                FillPntGaps(p.ObjM(), slopes, frame, tol, grid);
            }
            return true;
        }
        if (p.IsObj() && (a.IsEmpty() || b.IsEmpty())) {
            ConnectCoplanarSurfs(p.ObjM(), tol);
            FillPntGaps(p.ObjM(), slopes, frame, tol, grid);
            return true;
        }
        // A slope line that the point lies on in plan runs past a meeting:
        // its end goes. One that passes below the point is not disproved by
        // it; its end stays, else the meeting that cut it back is taken
        // again and the same steps repeat for ever.
        // Nor does a line that ends where a or b starts: the point stands on
        // that end, and taking it would take the meeting with it, which the
        // next step makes again. Nor a level line at the point's height, nor
        // one the point lies above and beside on a face of its own.
        const Vec2<double> at = p.IsObj() ? p->Pos2D : Vec2<double>();
        Container<SSlave<RoofSlope>> reopened;
        for (int k : grid.Near(at, at)) {
            if (p.IsEmpty() || a.IsEmpty() || b.IsEmpty())
                break;
            RoofSlope* x = slopes.m_array[k];
            if (x != nullptr && !x->IsOpen() && x->EndPnt().ObjP() != a->StartPnt().ObjP() &&
                x->EndPnt().ObjP() != b->StartPnt().ObjP() && IsPntInsideSlope(*x, p.Obj(), tol) &&
                !IsPntBesideAboveSlope(*x, p.Obj(), frame, tol) &&
                !IsPntAboveSlope(*x, p.Obj(), frame, tol) && !IsPntOnLevelSlope(*x, p.Obj(), frame, tol)) {
                reopened.m_array = MoveItemToCont(reopened.m_array, reopened.m_count, reopened.m_count_mem,
                                                  new SSlave<RoofSlope>(x), 4);
                DeleteSlopesFromPnt(*x->m_end.ObjMP(), true, slopes, points);
            }
        }
        if (p.IsEmpty() || a.IsEmpty() || b.IsEmpty())
            continue;
        RoofPnt& pnt = p.ObjM();
        RoofSurf* w = pnt.IsStartOf(a.Obj()) ? a->RightSurf.ObjMP()
                                        : (a->EndPnt().ObjP() == &pnt ? a->LeftSurf.ObjMP() : nullptr);
        RoofSurf* y = pnt.IsStartOf(b.Obj()) ? b->LeftSurf.ObjMP()
                                        : (b->EndPnt().ObjP() == &pnt ? b->RightSurf.ObjMP() : nullptr);
        ConnectCoplanarSurfs(pnt, tol);
        RoofSlope* c1 = FindOpenStartSideSlope(w);
        RoofSlope* c2 = FindOpenEndSideSlope(y);
        if (c1 != c2 && grid.Splits().IsAnySplit())
            if (RoofSlope* x = FindOpenSlopeBetween(y, w); x != nullptr)
                c1 = c2 = x;
        if (c1 != nullptr && c1 == c2) {
            RoofSlope* c = c1;
            const double t = c->CalcParam(pnt.Pos2D);
            if (-tol < t && t < tol) {
                RoofPnt& start = c->m_start.ObjM();
                RoofPnt::MergePnts(pnt, start, w);
                DeleteSlopesFromPnt(start, false, slopes, points);
                return true;
            }
        }
        // A third line runs into the point only ahead of its start: one the
        // point lies behind would end before it begins, a face closed where
        // the wavefronts never were.
        RoofSlope* third = c1 != nullptr && c1 == c2 ? c1 : nullptr;
        if (third == nullptr)
            third = FindCoplanarThird(pnt, c1, c2, w, y, reopened, tol);
        if (third != nullptr && third->CalcParam(pnt.Pos2D) > 0 &&
            !HasVertexBefore(*third, pnt, slopes, frame, tol, grid)) {
            RoofSlope* c = third;
            pnt.ConnectEndPntSlopeAcw(b.ObjMP(), c);
            // Its far face and the meeting's own lie in one plane.
            if (c != c1 || c != c2)
                ConnectCoplanarSurfs(pnt, tol);
            SSlave<RoofSlope> liveC(c);
            const double tC = c->CalcParam(pnt.Pos2D);
            for (int k : grid.Near(c->Start2D, c->Start2D + c->Dir2D * tC)) {
                if (liveC.IsEmpty())
                    break;
                RoofSlope* x = slopes.m_array[k];
                if (x == nullptr || x == c || x->IsOpen() || x->EndPnt().ObjP() == c->EndPnt().ObjP())
                    continue;
                RoofPnt& xe = x->m_end.ObjM();
                if (IsPntInsideSlope(*c, xe, tol) || IsSlopeCrossing(*c, *x, tC, tol))
                    DeleteSlopesFromPnt(xe, true, slopes, points);
            }
            return true;
        }
        int starting = 0;
        for (int k = 0; k < pnt.m_slopes.Count(); k++)
            if (const RoofSlope* e = pnt.m_slopes.m_array[k]->ObjP(); e != nullptr && pnt.IsStartOf(*e))
                starting++;
        if (starting > 0)
            continue;
        FillPntGaps(pnt, slopes, frame, tol, grid);
        return true;
    }
    return false;
}

// One step, its searches of closed slope lines in grid, which holds every
// closed one when it starts.
bool SolveRoofStepNear(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                       ClosedSlopeGrid& grid)
{
    const auto inTheWay = [&](const RoofSlope& s, double t, const Vec2<double>& q2) {
        const Vec2<double> run = s.Start2D + s.Dir2D * t;
        return grid.AnyNear(s.Start2D, run, s.Start2D, run, [&](int k) {
            const RoofSlope* x = slopes.m_array[k];
            if (x == nullptr || x->IsOpen())
                return false;
            return IsPntBeforeOnSlope(s, x->EndPnt().Obj(), q2, tol) || IsSlopeCrossing(s, *x, t, tol);
        });
    };
    // The meetings are taken out of height order and cut back what came
    // too high; in order, none above a split on offer.
    if (grid.IsInOrder())
        grid.SetCeiling(grid.Splits().LowestHeight(slopes, frame, tol, inTheWay));
    const bool capped = std::isfinite(grid.Ceiling());
    const bool met = TakeMeeting(slopes, points, frame, tol, grid);
    grid.SetCeiling(HUGE_VAL);
    if (met)
        return true;
    // No meeting below the lowest split is left, or none at all, yet lines
    // are open: one ran into a face not its own. Out of order the meetings
    // come first, since they cut back what came too high; a split taken
    // among them was cut back in turn and the face's parts paired wrongly,
    // which lost roofs that hold.
    if (grid.Splits().TakeLowest(slopes, points, frame, tol, inTheWay))
        return true;
    // The split the meetings waited for is not taken after all.
    return capped && TakeMeeting(slopes, points, frame, tol, grid);
}

// A fingerprint of the solve's state: how many slope lines are live and
// open, and where each open one starts and runs. (The lists are never
// compacted, so indices say nothing of the state.)
std::uint64_t RoofStepState(const Container<RoofSlope>& slopes)
{
    const auto mix = [](std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        return h ^ (h >> 33);
    };
    const auto bits = [](double v) {
        std::uint64_t out = 0;
        std::memcpy(&out, &v, sizeof out);
        return out;
    };
    std::uint64_t live = 0;
    std::uint64_t open = 0;
    // A sum, as the lines are in no order of their own.
    std::uint64_t lines = 0;
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (s == nullptr)
            continue;
        live++;
        if (!s->IsOpen())
            continue;
        open++;
        lines += mix(bits(s->Start2D.x) ^ mix(bits(s->Start2D.y) ^ mix(bits(s->Dir2D.x) ^ mix(bits(s->Dir2D.y)))));
    }
    return mix(lines ^ mix(live << 32 ^ open));
}

// Whether f is closed at p by its two corner lines alone, and then how far
// p lies inside f's edge line in plan (negative beyond it).
bool CornerFaceDepth(const RoofSurf& f, const RoofPnt& p, const CSys<double>& frame, double& depth, Vec2<double>& in)
{
    if (f.StartSide.Count() != 1 || f.EndSide.Count() != 1)
        return false;
    const RoofSlope* s = f.StartSide.Get(0).ObjP();
    const RoofSlope* e = f.EndSide.Get(0).ObjP();
    if (s == nullptr || e == nullptr || s->EndPnt().ObjP() != &p || e->EndPnt().ObjP() != &p)
        return false;
    const Vec2<double> a = CalcRoofPos2D(frame, f.SegM().StartCP());
    const Vec2<double> d = CalcRoofPos2D(frame, f.SegM().EndCP()) - a;
    const double len = d.Length();
    if (!(len > 0))
        return false;
    // The copy runs anticlockwise: the face lies on its left.
    in = Vec2<double>(-d.y / len, d.x / len);
    depth = (p.Pos2D - a).Dot(in);
    return true;
}

// A point where events within tol merged may lie beyond the edge line of a
// face of a short edge that closes there between its two corner lines: that
// face turns over, and its surface, turned up, runs against its
// neighbours'. The point moves inside each such line by a share of tol; the
// graph stays as it is.
void KeepCornerFacesInside(Container<RoofPnt>& points, const CSys<double>& frame, double tol)
{
    for (int i = 0; i < points.Count(); i++) {
        RoofPnt* p = points.m_array[i];
        if (p == nullptr || p->PntI != -1)
            continue;
        // Moving inside one line may take the point beyond a neighbour's.
        for (int round = 0; round < 64; round++) {
            bool moved = false;
            for (int k = 0; k < p->m_slopes.Count(); k++) {
                const RoofSlope* s = p->m_slopes.Get(k).ObjP();
                if (s == nullptr)
                    continue;
                for (const RoofSurf* f : {s->LeftSurf.ObjP(), s->RightSurf.ObjP()}) {
                    double depth = 0;
                    Vec2<double> in;
                    if (f == nullptr || !CornerFaceDepth(*f, *p, frame, depth, in) || depth > 0)
                        continue;
                    const Vec2<double> move = in * (kTieShare * tol - depth);
                    p->Pos2D += move;
                    p->Pos += frame.m_i * move.x + frame.m_j * move.y;
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
    }
}

// The directions in which the lines at q leave it, in the order of its
// list, with p read at to2D; an outline corner's line lies between the edge
// that leaves the corner and the one that arrives there.
std::vector<Vec2<double>> LinesOutOf(const RoofPnt& q, const RoofPnt& p, const Vec2<double>& to2D,
                                     const CSys<double>& frame)
{
    const Vec2<double> at = &q == &p ? to2D : q.Pos2D;
    std::vector<Vec2<double>> out;
    const RoofSlope* last = nullptr;
    for (int k = 0; k < q.m_slopes.Count(); k++) {
        const RoofSlope* s = q.m_slopes.Get(k).ObjP();
        if (s == nullptr)
            continue;
        const RoofPnt* other = q.IsStartOf(*s) ? s->EndPnt().ObjP() : s->StartPnt().ObjP();
        if (other == nullptr || other == &q)
            out.push_back(OutwardAt(q, *s));
        else
            out.push_back((other == &p ? to2D : other->Pos2D) - at);
        last = s;
    }
    if (q.PntI != -1 && out.size() == 1 && last->LeftSurf.IsObj() && last->RightSurf.IsObj()) {
        const BaseSegment<double>& in = last->LeftSurf->SegM();
        const BaseSegment<double>& on = last->RightSurf->SegM();
        out.insert(out.begin(), CalcRoofPos2D(frame, on.EndCP()) - CalcRoofPos2D(frame, on.StartCP()));
        out.push_back(CalcRoofPos2D(frame, in.StartCP()) - CalcRoofPos2D(frame, in.EndCP()));
    }
    return out;
}

// Whether the directions go once round anticlockwise in their order: one
// moved past its neighbour takes them round twice.
bool IsOnceRound(const std::vector<Vec2<double>>& dirs)
{
    const std::size_t n = dirs.size();
    double sum = 0;
    for (std::size_t i = 0; i < n && n >= 2; i++) {
        if (!(dirs[i].Length() > 0))
            return false;
        sum += AngleCCW2D(dirs[i], dirs[(i + 1) % n]);
    }
    return sum < 3 * std::numbers::pi;
}

// Whether p moved to to2D keeps the lines at it, and at the points at
// their other ends, in their order round that point: no face beside them
// turns over. Where they were out of order already, the move is not made.
bool IsLineOrderKept(const RoofPnt& p, const Vec2<double>& to2D, const CSys<double>& frame)
{
    if (!IsOnceRound(LinesOutOf(p, p, p.Pos2D, frame)) || !IsOnceRound(LinesOutOf(p, p, to2D, frame)))
        return false;
    for (int k = 0; k < p.m_slopes.Count(); k++) {
        const RoofSlope* s = p.m_slopes.Get(k).ObjP();
        const RoofPnt* q = s == nullptr ? nullptr : (p.IsStartOf(*s) ? s->EndPnt().ObjP() : s->StartPnt().ObjP());
        if (q != nullptr && q != &p && !IsOnceRound(LinesOutOf(*q, p, to2D, frame)))
            return false;
    }
    return true;
}

// A point where events within tol merged lies on the planes of the faces
// of the first events only: the face of a long edge that met them within
// tol misses it, and its face runs off its slope. The point goes to
// where its faces' planes meet best, each weighted by its edge's length
// squared, so that the faces of short edges, whose area is small, take what
// the merge moved. A point on three faces goes to their planes' own
// meeting: a line started at a merged point carries that point's offset
// from one of its faces to the meeting at its far end, grown by the angle
// the lines meet at there.
// Of four faces or more, the merged events each lay within tol of the
// point in plan, and the planes' best meeting lies among them: the move is
// bounded in plan by twice tol, whatever the point's height or its offset
// from a steep face's plane; a bound on the move in space, or on the offset, kept a
// point off a long face by about the rise times tol.
void SettleMergedPnts(Container<RoofPnt>& points, const CSys<double>& frame, double tol)
{
    for (int i = 0; i < points.Count(); i++) {
        RoofPnt* p = points.m_array[i];
        if (p == nullptr || p->PntI != -1)
            continue;
        const std::vector<const RoofSurf*> faces = p->Surfs();
        if (faces.size() < 3)
            continue;
        double off = 0;
        double a[3][3] = {}, b[3] = {};
        for (const RoofSurf* f : faces) {
            const Vec3<double>& n = f->Plane.m_norm;
            const double d = n.Dot(f->Plane.m_pnt);
            off = std::fmax(off, std::fabs(n.Dot(p->Pos) - d));
            const double len = (f->SegM().EndCP() - f->SegM().StartCP()).Length();
            const double w = len * len, nv[3] = {n.x, n.y, n.z};
            for (int r = 0; r < 3; r++) {
                for (int c = 0; c < 3; c++)
                    a[r][c] += w * nv[r] * nv[c];
                b[r] += w * nv[r] * d;
            }
        }
        if (!(off > 1e-9 * tol))
            continue;
        // Three faces meet at one point, found from their planes alone: the
        // normal equations would square how ill-conditioned a shallow
        // meeting is. That point is the skeleton's wherever the lines at it
        // keep their order, however far the merge upstream moved it.
        const bool three = faces.size() == 3;
        Vec3<double> to;
        if (three) {
            if (!IntersectThreePlanes(faces[0]->Plane, faces[1]->Plane, faces[2]->Plane, to))
                continue;
        } else {
            const auto det3 = [](const double m[3][3]) {
                return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
            };
            const double det = det3(a);
            if (!(std::fabs(det) > 1e-12 * std::pow(a[0][0] + a[1][1] + a[2][2], 3)))
                continue;
            double x[3];
            for (int c = 0; c < 3; c++) {
                double m[3][3];
                for (int r = 0; r < 3; r++)
                    for (int k = 0; k < 3; k++)
                        m[r][k] = k == c ? b[r] : a[r][k];
                x[c] = det3(m) / det;
            }
            to = Vec3<double>(x[0], x[1], x[2]);
        }
        if (!to.IsFinite() || (!three && !((CalcRoofPos2D(frame, to) - p->Pos2D).Length() < 2 * tol)))
            continue;
        // Nor where it would turn a slope line at the point back on itself,
        // or move it by a quarter of one's length: a short line's faces
        // would turn over. A line beside the face of an edge shorter than
        // twice tol may turn further while the lines keep their order round
        // the point and round their other ends: that small face takes what
        // the merge moved, and the long faces keep the point. So may a line
        // whose ends, the point moved, both lie on its faces' planes: it
        // runs where they meet, as the skeleton's does, whatever its length.
        const Vec2<double> to2D = CalcRoofPos2D(frame, to);
        const auto isShortEdge = [tol](const RoofSurf* f) {
            return f != nullptr && (f->SegM().EndCP() - f->SegM().StartCP()).Length() < 2 * tol;
        };
        const auto isOnFaces = [tol](const RoofSlope& s, const Vec3<double>& q) {
            for (const RoofSurf* f : {s.LeftSurf.ObjP(), s.RightSurf.ObjP()})
                if (f == nullptr || !(std::fabs(f->Plane.m_norm.Dot(q - f->Plane.m_pnt)) < 1e-2 * tol))
                    return false;
            return true;
        };
        bool turns = false;
        bool waived = false;
        for (int k = 0; k < p->m_slopes.Count() && !turns; k++) {
            const RoofSlope* s = p->m_slopes.Get(k).ObjP();
            if (s == nullptr || s->m_start.IsEmpty() || s->m_end.IsEmpty())
                continue;
            const Vec2<double> from = s->m_start.ObjP() == p ? to2D : s->m_start->Pos2D;
            const Vec2<double> end = s->m_end.ObjP() == p ? to2D : s->m_end->Pos2D;
            const bool far = !((to2D - p->Pos2D).Length() < 0.25 * (end - from).Length());
            const bool beside = isShortEdge(s->LeftSurf.ObjP()) || isShortEdge(s->RightSurf.ObjP());
            const bool along = isOnFaces(*s, s->m_start.ObjP() == p ? to : s->m_start->Pos) &&
                               isOnFaces(*s, s->m_end.ObjP() == p ? to : s->m_end->Pos);
            turns = !((end - from).Dot(s->Dir2D) > 0) || (far && !beside && !three && !along);
            waived = waived || far;
        }
        if (waived && !turns && !IsLineOrderKept(*p, to2D, frame))
            turns = true;
        if (turns)
            continue;
        p->Pos = to;
        p->Pos2D = CalcRoofPos2D(frame, to);
    }
}

bool HasOpenSlope(const Container<RoofSlope>& slopes)
{
    for (int i = 0; i < slopes.Count(); i++)
        if (const RoofSlope* s = slopes.m_array[i]; s != nullptr && s->IsOpen())
            return true;
    return false;
}

// A solve that found no meeting for its open lines may stand on meetings
// beyond the outline's reach, whose lines ran on to points no roof has: the
// faces of a notch's parallel edges meet, by the rounding, 1e15 away, and
// the lines started there kept the lines beside them from meeting. Every
// point beyond the reach goes, with what was built on it, and from now on
// meetings beyond it are refused. True when a line is open to go on with.
bool BoundFarMeetings(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame,
                      ClosedSlopeGrid& grid)
{
    grid.Bound();
    for (int i = 0; i < points.Count(); i++) {
        RoofPnt* p = points.m_array[i];
        if (p != nullptr && p->PntI == -1 && !grid.Reach().IsWithin(p->Pos, p->Pos2D, frame))
            DeleteSlopesFromPnt(*p, true, slopes, points);
    }
    grid.Sync();
    return HasOpenSlope(slopes);
}

} // namespace

bool SolveRoofStep(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol)
{
    ClosedSlopeGrid grid(slopes, points, frame, tol);
    return SolveRoofStepNear(slopes, points, frame, tol, grid);
}

namespace {

// The steps of one solve from the lines at the corners, the splits in
// height order with the meetings or not, up to maxIter; watchFrom as
// SolveRoofSteps says.
int SolveRoofStepsOnce(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                       int maxIter, int watchFrom, bool inOrder, bool headOn, RoofStepCycle* cycle,
                       bool* triedHeadOn = nullptr)
{
    if (cycle != nullptr)
        *cycle = RoofStepCycle();
    // One grid for all steps: each step enters what the last one closed.
    ClosedSlopeGrid grid(slopes, points, frame, tol);
    if (inOrder)
        grid.TakeInOrder();
    if (headOn)
        grid.PairHeadOn();
    // The state after each step, and the last step each state was seen at.
    // The steps depend on nothing but the state, so one that comes back
    // twice at one period goes round for ever; what the limit would
    // otherwise leave is one of the states of the round. A solve takes
    // about a step a corner, so the states are watched only after as many
    // steps as lines at the start: a roof that solves pays nothing for it.
    std::vector<std::uint64_t> seen;
    std::unordered_map<std::uint64_t, int> lastAt;
    int done = 0;
    // Counted from 0 so that a limit of INT_MAX cannot overflow the count.
    for (int step = 0; step < maxIter; step++) {
        grid.Sync();
        if (!SolveRoofStepNear(slopes, points, frame, tol, grid)) {
            if (grid.IsBounded() || !BoundFarMeetings(slopes, points, frame, grid))
                break;
            continue;
        }
        done++;
        if (step < watchFrom)
            continue;
        const std::uint64_t state = RoofStepState(slopes);
        seen.push_back(state);
        const int at = static_cast<int>(seen.size()) - 1;
        const auto [it, first] = lastAt.try_emplace(state, at);
        if (!first) {
            const int period = at - it->second;
            it->second = at;
            if (at >= 2 * period && seen[at - 2 * period] == state) {
                if (cycle != nullptr)
                    *cycle = {watchFrom + at - 2 * period + 1, period};
                break;
            }
        }
    }
    // A solve stopped by the limit or by going round leaves no point beyond
    // the reach either: the faces its lines bound are left out as open.
    if (!grid.IsBounded() && HasOpenSlope(slopes))
        BoundFarMeetings(slopes, points, frame, grid);
    if (triedHeadOn != nullptr)
        *triedHeadOn = grid.IsHeadOnTried();
    return done;
}

// The solve taken back to the lines at the corners: every point made goes
// with what was built on it, and no face is split. False, and nothing
// taken back, where a step changed what the corners hold (a line of a
// corner gone or ended at a corner, a corner moved), which no such undoing
// restores.
bool UndoRoofSteps(Container<RoofSlope>& slopes, Container<RoofPnt>& points, int corners,
                   const std::vector<Vec3<double>>& at)
{
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (i < corners && (s == nullptr || (!s->IsOpen() && s->EndPnt()->PntI != -1)))
            return false;
    }
    std::size_t k = 0;
    for (int i = 0; i < points.Count(); i++)
        if (const RoofPnt* p = points.m_array[i]; p != nullptr && p->PntI != -1)
            if (k >= at.size() || !(p->Pos == at[k++]))
                return false;
    for (int i = points.Count() - 1; i >= 0; i--)
        if (RoofPnt* p = i < points.Count() ? points.m_array[i] : nullptr; p != nullptr && p->PntI == -1)
            DeleteSlopesFromPnt(*p, true, slopes, points);
    for (int i = 0; i < corners; i++)
        if (RoofSlope* s = slopes.m_array[i]; s != nullptr)
            for (RoofSurf* f : {s->LeftSurf.ObjMP(), s->RightSurf.ObjMP()})
                if (f != nullptr)
                    f->Split = false;
    return true;
}

// Whether two closed slope lines cross in plan, the ends of each more than
// tol either side of the other's line: a roof's lines meet only at their
// ends, and a face beside two that cross folds over itself in plan.
bool IsAnyLineCrossing(const Container<RoofSlope>& slopes, const Container<RoofPnt>& points,
                       const CSys<double>& frame, double tol)
{
    ClosedSlopeGrid grid(slopes, points, frame, tol);
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || s->IsOpen() || s->StartPnt().IsEmpty())
            continue;
        const Vec2<double>& a = s->StartPnt()->Pos2D;
        const Vec2<double>& b = s->EndPnt()->Pos2D;
        // Each pair once: the later line is entered in the cells where the
        // two cross.
        if (grid.AnyNear(a, b, a, b, [&](int k) {
                const RoofSlope* x = slopes.m_array[k];
                if (k <= i || x == nullptr || x->IsOpen() || x->StartPnt().IsEmpty())
                    return false;
                const Vec2<double>& c = x->StartPnt()->Pos2D;
                const Vec2<double>& d = x->EndPnt()->Pos2D;
                return IsCrossingRuns(a, b, c, d, tol);
            }))
            return true;
    }
    return false;
}

// Whether a point of exactly three faces lies off one of their planes by
// more than a thousandth of tol in height: where faces in one plane to
// within tol meet head on, the meeting lies on one of the two only, and
// the lines beyond carry its offset to points of three faces.
bool IsAnyThreeFacePntOff(const Container<RoofPnt>& points, const CSys<double>& frame, double tol)
{
    for (int i = 0; i < points.Count(); i++) {
        const RoofPnt* p = points.m_array[i];
        if (p == nullptr || p->PntI != -1)
            continue;
        const std::vector<const RoofSurf*> faces = p->Surfs();
        if (faces.size() != 3)
            continue;
        for (const RoofSurf* f : faces) {
            const Vec3<double>& n = f->Plane.m_norm;
            const double nk = n.Dot(frame.m_k);
            if (nk != 0 && std::fabs((p->Pos - f->Plane.m_pnt).Dot(n) / nk) > 1e-3 * std::fabs(tol))
                return true;
        }
    }
    return false;
}

// Whether a closed line runs back from its start along a closed line that
// ends there, its end more than tol back from that line's end: the faces
// beside the two fold over along it, a sliver of no area.
bool IsAnyLineFolding(const Container<RoofSlope>& slopes, double tol)
{
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || s->IsOpen() || s->StartPnt().IsEmpty())
            continue;
        const RoofPnt& e = s->EndPnt().Obj();
        const double len = s->CalcParam(e.Pos2D);
        for (int k = 0; k < e.m_slopes.Count(); k++) {
            const RoofSlope* x = e.m_slopes.m_array[k]->ObjP();
            if (x == nullptr || x == s || x->StartPnt().ObjP() != &e || x->IsOpen() || x->Dir2D.Dot(s->Dir2D) >= 0)
                continue;
            const Vec2<double>& xe = x->EndPnt()->Pos2D;
            if (s->CalcParam(xe) < len - tol && s->CalcOffset(xe) < tol)
                return true;
        }
    }
    return false;
}

// Whether the solve starts from the corners: every line open, from one.
bool IsAtCorners(const Container<RoofSlope>& slopes)
{
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || !s->IsOpen() || s->StartPnt().IsEmpty() || s->StartPnt()->PntI == -1)
            return false;
    }
    return true;
}

} // namespace

int SolveRoofSteps(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame, double tol,
                   int maxIter, RoofStepCycle* cycle)
{
    if (cycle != nullptr)
        *cycle = RoofStepCycle();
    if (maxIter <= 0)
        return 0;
    const int corners = slopes.Count();
    const bool atCorners = IsAtCorners(slopes);
    std::vector<Vec3<double>> at;
    for (int i = 0; i < points.Count(); i++)
        if (const RoofPnt* p = points.m_array[i]; p != nullptr && p->PntI != -1)
            at.push_back(p->Pos);
    // Reflex corners whose lines meet head on share no face: their lines
    // are paired first, else the meetings on their faces take one past the
    // other into a face beyond, and the faces between fold over. Where
    // events tie on a grid, a line's pair may close with others at one
    // point, and where the two faces lie in one plane to within tol only,
    // the meeting lies on one of them: a solve whose steps tried a pair and
    // that leaves lines open, a line folding back on another or a point of
    // three faces off their planes is made again without the pairs, as it
    // was.
    int done = 0;
    bool tried = false;
    for (bool headOn : {true, false}) {
        if (!headOn && !(atCorners && tried &&
                         (HasOpenSlope(slopes) || IsAnyLineFolding(slopes, tol) ||
                          IsAnyThreeFacePntOff(points, frame, tol)) &&
                         UndoRoofSteps(slopes, points, corners, at)))
            break;
        done = SolveRoofStepsOnce(slopes, points, frame, tol, maxIter, corners, false, headOn, cycle, &tried);
        // Out of order a split comes only once no meeting is left, after
        // the meetings above it that it should have pre-empted: the steps
        // may go round, find no meeting for lines left, or close with lines
        // crossing where two reflex lines ran past each other's split.
        // Solved again with the splits in height order, such a roof closes;
        // where it does not, or crosses where the first had closed, the
        // solve is made once more as it was, so that no roof is worse for
        // it.
        const bool open = HasOpenSlope(slopes);
        if (atCorners && (open || IsAnyLineCrossing(slopes, points, frame, tol)) &&
            UndoRoofSteps(slopes, points, corners, at)) {
            RoofStepCycle inOrder;
            const int steps =
                SolveRoofStepsOnce(slopes, points, frame, tol, maxIter, corners, true, headOn, &inOrder, &tried);
            if (!HasOpenSlope(slopes) && (open || !IsAnyLineCrossing(slopes, points, frame, tol))) {
                done = steps;
                if (cycle != nullptr)
                    *cycle = inOrder;
            } else if (UndoRoofSteps(slopes, points, corners, at)) {
                done = SolveRoofStepsOnce(slopes, points, frame, tol, maxIter, corners, false, headOn, cycle, &tried);
            }
        }
        SettleMergedPnts(points, frame, tol);
    }
    KeepCornerFacesInside(points, frame, tol);
    return done;
}

bool IsRoofFinite(const Container<RoofSlope>& slopes, const Container<RoofPnt>& points, const char*& why)
{
    for (int i = 0; i < points.Count(); i++) {
        const RoofPnt* p = points.m_array[i];
        if (p != nullptr && !p->Pos.IsFinite()) {
            why = "A roof point has a coordinate that is not a finite number.";
            return false;
        }
    }
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (s != nullptr && !(std::isfinite(s->Dir2D.x) && std::isfinite(s->Dir2D.y))) {
            why = "A slope line has a direction that is not a finite number.";
            return false;
        }
    }
    why = nullptr;
    return true;
}
