#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"

Step::~Step() = default;

SideSegs::~SideSegs() = default;

Stair::Stair(Elements* sink, Tag& steps) : _PrimObj(sink)
{
    AllocTags();
    SetSteps(steps);
}

Stair::~Stair()
{
    // The link leaves the object's synapser with the builder.
    ReleaseSteps();
}

void Stair::SetSteps(Tag& tag)
{
    ASRT(tag.IsData());
    // clang-format off
    ASRT("EX_TAG is initalized with incompatible type!" && Cell::IsInherited(tag.Get().CellSKey(),StepsOpt::CellSKeyStat()));
    // clang-format on
    ExTag& link = StepsTagM();
    if (link.IsData() && &link.TagC() == &tag)
        return;
    ReleaseSteps();
    link.SetTag(tag);
}

void Stair::ReleaseSteps()
{
    ExTag& link = StepsTagM();
    if (link.IsData())
        link.ReleaseTag();
}

bool Stair::ResetTool()
{
    m_cross.DeleteItems();
    m_left.DeleteItems();
    m_right.DeleteItems();
    m_steps.DeleteItems();
    return true;
}

namespace {

void PushRunSeg(Container<BaseSegment<double>>& list, const Vec3<double>& a, const Vec3<double>& b)
{
    LineSegment<double>* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, static_cast<BaseSegment<double>*>(seg), 2);
}

bool IsFinitePnt(const Vec3<double>& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool AreFiniteSegsOne(const BaseSegment<double>& seg)
{
    for (int k = 0; k < seg.Count(); k++)
        if (!IsFinitePnt(seg.CalcCP(k)))
            return false;
    return true;
}

bool AreFiniteSegs(const Container<BaseSegment<double>>& segs)
{
    for (int i = 0; i < segs.Count(); i++)
        if (segs.IsObj(i))
            for (int k = 0; k < segs.Get(i).Count(); k++)
                if (!IsFinitePnt(segs.Get(i).CalcCP(k)))
                    return false;
    return true;
}

bool AreFinitePnts(const Points<double>& pnts)
{
    for (int i = 0; i < pnts.Count(); i++)
        if (!IsFinitePnt(pnts.PntsArray().Get(i).m_pos))
            return false;
    return true;
}

} // namespace

void Stair::AllocRect(int mode, int orient, const CSys<double>* cs, double sizeX, double sizeY, double depth)
{
    CSys<double>& c = m_csys.MoveObjM(
        cs != nullptr ? new CSys<double>(*cs)
                      : new CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                         Vec3<double>(0, 0, 0)));
    int m = 0;
    if (orient != 0)
        m = (mode == 2 ? sizeY < 0 : sizeY > 0) ? 2 : 0;
    else
        m = sizeX > 0 ? 1 : 3;
    if (depth < 0) {
        // The run climbs from the lowered base up to the drawn rectangle.
        c.m_o = c.m_o + c.m_k * depth;
        m += 2;
    }
    const double hw = std::fabs(sizeX) / 2;
    const double hl = std::fabs(sizeY) / 2;
    const Vec3<double> base[4] = {c.m_o - c.m_i * hw - c.m_j * hl, c.m_o + c.m_i * hw - c.m_j * hl,
                                  c.m_o + c.m_i * hw + c.m_j * hl, c.m_o - c.m_i * hw + c.m_j * hl};
    Vec3<double> q[4];
    for (int i = 0; i < 4; i++)
        q[i] = base[((i - m) % 4 + 4) % 4];
    PushRunSeg(m_cross, q[0], q[1]);
    PushRunSeg(m_cross, q[3], q[2]);
    PushRunSeg(m_left, q[0], q[3]);
    PushRunSeg(m_right, q[1], q[2]);
}

void Stair::AllocFlights(double depth, double tol)
{
    const Vec3<double> up = m_csys.Obj().m_k;
    const bool landings = HasLandings();
    const int platf = Steps().Platf().m_value;
    // A failed landing flight resets the builder, which ends the loop.
    for (int i = 0; i + 1 < m_cross.Count(); i++) {
        if (landings) {
            (void)AllocPlatfFlight(m_left.GetP(i), m_right.GetP(i), m_cross.GetP(i), m_cross.GetP(i + 1),
                                   IsLandingFlight(platf, i, depth), tol);
            continue;
        }
        const FlightEdges edges = {m_cross.GetP(i), m_right.GetP(i), m_cross.GetP(i + 1), m_left.GetP(i)};
        (void)AllocSteps(m_steps, false, Steps(), up, tol, edges);
    }
    if (landings)
        MergePlatformSteps(m_steps);
}

int Stair::FreezeDivOf(const StepsOpt& opt)
{
    const int div = opt.SidesPerSeg().m_value;
    if (div > kMaxFreezeDiv) {
        BuildingNote("Stair: " + std::to_string(div) + " sides per segment are more than " +
                     std::to_string(kMaxFreezeDiv) + "; the surfaces are turned into polygons with " +
                     std::to_string(kMaxFreezeDiv) + ".");
        return kMaxFreezeDiv;
    }
    if (div < 1) {
        BuildingNote("Stair: " + std::to_string(div) + " sides per segment are fewer than one; the surfaces are "
                     "turned into polygons with one.");
        return 1;
    }
    return div;
}

void Stair::Build(bool forceHeight, Tag& depthTag, bool reverse, const RailingOpt& railOpt, double tol)
{
    if (m_csys.IsEmpty())
        return;
    if (!(tol <= Steps().StepDepth().m_value)) {
        BuildingNote("Stair: a step depth of " + NoteNumber(Steps().StepDepth().m_value) + " is below the tolerance of " +
                     NoteNumber(tol) + ", a ten-thousandth of the stair's size; no stair is built.");
        return;
    }
    DblCell& depthCell = depthTag.CellTM<DblCell>();
    const double depth = depthCell.m_value;
    AllocFlights(depth, tol);
    for (int i = 0; i < m_steps.Count(); i++) {
        const Step& step = m_steps.Get(i);
        const bool finite = (!step.m_front.IsObj() || AreFiniteSegsOne(step.m_front.Obj())) &&
                            (!step.m_back.IsObj() || AreFiniteSegsOne(step.m_back.Obj())) &&
                            AreFiniteSegs(step.m_left) && AreFiniteSegs(step.m_right) &&
                            AreFiniteSegs(step.m_left_offset) && AreFiniteSegs(step.m_right_offset);
        if (!finite) {
            BuildingNote("Stair: a step edge is not finite; no stair is built.");
            m_steps.DeleteItems();
            return;
        }
    }

    if (IsToolDepthTypeZero(Steps())) {
        for (int i = 0; i < m_steps.Count(); i++) {
            const Step& step = m_steps.Get(i);
            CurSegSet set;
            set.m_seg1 = StepEdgeP(step.m_front);
            set.m_seg2 = StepEdgeP(step.m_back);
            set.m_segs1 = &step.m_left;
            set.m_segs2 = &step.m_right;
            m_curs.AddSegCurs(set);
        }
        m_curs.Join(tol);
        return;
    }

    const int n = m_steps.Count();
    if (n == 0)
        return;
    // Beyond kMaxHeight nothing is built and the values stay as they were.
    if (forceHeight && depth != 0) {
        if (!(std::fabs(depth) <= kMaxHeight)) {
            BuildingNote("Stair: a height of " + NoteNumber(depth) + " is beyond the limit of " + NoteNumber(kMaxHeight) +
                         "; no stair is built.");
            return;
        }
        StepsM().StepHeightDirtSynap().m_value = depth / n;
    } else {
        const double total = n * Steps().StepHeight().m_value;
        if (!(std::fabs(total) <= kMaxHeight)) {
            BuildingNote("Stair: " + std::to_string(n) + " steps of height " + NoteNumber(Steps().StepHeight().m_value) +
                         " make a height of " + NoteNumber(total) + ", beyond the limit of " + NoteNumber(kMaxHeight) +
                         "; no stair is built.");
            return;
        }
        depthCell.m_value = total;
        depthTag.SetDirt();
    }
    const double h = std::fabs(Steps().StepHeight().m_value);
    AllocStepsMesh(m_polys, m_steps, Steps(), m_csys.Obj(), reverse ? 1 : 0, h, tol);
    const StepsOpt& opt = Steps();
    if (opt.Rail().m_value != StepsOpt::kRailNone) {
        if (opt.RightRail().m_value != 0)
            BuildRail(1, railOpt, tol);
        if (opt.LeftRail().m_value != 0)
            BuildRail(0, railOpt, tol);
    }
    BuildBeam(tol);
    if (!AreFinitePnts(m_polys.m_pnts) || !AreFinitePnts(m_curs.Pnts())) {
        BuildingNote("Stair: a point of the steps is not finite; no stair is built.");
        ClearPolygonSet(m_polys);
        if (ElemP() != nullptr)
            m_curs.Reset(*ElemP());
    }
}

namespace {

using PathSeg = BaseSegment<double>;

void PushPathSeg(Container<PathSeg>& list, PathSeg* seg)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, seg, 2);
}

// Its arc-length table built (a copy of a measured segment has one).
PathSeg* RefreshedSeg(PathSeg* seg)
{
    if (!seg->IsLenArc())
        seg->AllocLen(1e-10);
    return seg;
}

PathSeg* NewStraightSeg(const Vec3<double>& a, const Vec3<double>& b)
{
    LineSegment<double>* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    return RefreshedSeg(seg);
}

Vec3<double> PathSegStart(const PathSeg& seg)
{
    return seg.CalcPnt(seg.StartT());
}

Vec3<double> PathSegEnd(const PathSeg& seg)
{
    return seg.CalcPnt(seg.EndT());
}

PathSeg* CopyPathSeg(const PathSeg& seg)
{
    PathSeg* c = seg.Clone();
    c->ResetPntI();
    return RefreshedSeg(c);
}

// The stair's frame: cs or the identity, its origin lowered by |depth| for a
// negative depth.
CSys<double>* NewStairCSys(const CSys<double>* cs, double depth)
{
    CSys<double>* c = cs != nullptr ? new CSys<double>(*cs)
                                    : new CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0),
                                                       Vec3<double>(0, 0, 1), Vec3<double>(0, 0, 0));
    if (depth < 0)
        c->m_o = c->m_o + c->m_k * depth;
    return c;
}

// The border of a chain at dist on side (1 left, 0 right), as independent
// segments (the offset pieces refer to the chain), numbered like the chain.
void OffsetPathBorder(Container<PathSeg>& out, const Container<PathSeg>& chain, double dist, int side, bool closed,
                      const CSys<double>& cs, double tol)
{
    NOffsetParam<double> param;
    param.m_dist = dist;
    param.m_side = side;
    Container<PathSeg> offs;
    OffsetSegsLegacy(offs, chain, param, closed, &cs, tol);
    for (int i = 0; i < offs.Count(); i++) {
        if (!offs.IsObj(i))
            continue;
        const PathSeg& o = offs.Get(i);
        PathSeg* c = o.Count() == 2 ? NewStraightSeg(PathSegStart(o), PathSegEnd(o)) : RefreshedSeg(o.ToNurbsSegment());
        c->m_number = o.m_number;
        PushPathSeg(out, c);
    }
}

// The samples an arc of angle is approximated through: |trunc(8 angle /
// (pi / 2))|, at least 8; -1 beyond the widest sweep (noted).
int ArcPathSamples(double angle)
{
    if (!(std::fabs(angle) <= Stair::kMaxSpiralAngle)) {
        BuildingNote("Stair: a sweep of " + std::to_string(angle) + " rad is more than 32 turns; no stair is built.");
        return -1;
    }
    const double n = std::fabs(std::trunc(8 * angle / (3.141592653589793 / 2)));
    return n < 8 ? 8 : static_cast<int>(n);
}

// Whether the arcs of radius can be fitted: their chord lengths squared
// stay finite (noted when not).
bool IsFittableRadius(double radius)
{
    if (std::fabs(radius) <= 1e150)
        return true;
    BuildingNote("Stair: a radius of " + std::to_string(radius) + " is out of range; no stair is built.");
    return false;
}

// The arc of radius over angle in samples + 1 points of cs, fitted by a
// cubic of count control points.
NurbsSegment<double>* NewPathArc(const CSys<double>& cs, double radius, double angle, int samples, int count)
{
    DynamicArray<Vec3<double>> pnts;
    pnts.ReAllocArrayMem(samples + 1);
    for (int m = 0; m <= samples; m++) {
        const double a = m * angle / samples;
        const double x = radius * std::cos(a);
        const double y = radius * std::sin(a);
        pnts.AddItemToArray(cs.m_o + cs.m_i * x + cs.m_j * y, samples + 1);
    }
    NurbsSegment<double>* arc = new NurbsSegment<double>();
    DynamicArray<double> params;
    arc->AllocAprox(params, pnts, 3, count);
    return arc;
}

} // namespace

bool Stair::AllocLine(const DynamicArray<Vec3<double>>& points, int side, const CSys<double>* cs, double width,
                      double depth, double tol)
{
    if (!(tol <= width) || points.Count() < 2)
        return false;
    const CSys<double>& c = m_csys.MoveObjM(NewStairCSys(cs, depth));
    DynamicArray<Vec3<double>> pnts;
    pnts.ReAllocArrayMem(points.Count());
    const double kk = c.m_k.Dot(c.m_k);
    for (int i = 0; i < points.Count(); i++) {
        Vec3<double> p = points.Get(i);
        if (depth < 0 && kk != 0)
            p = p - c.m_k * ((p - c.m_o).Dot(c.m_k) / kk);
        pnts.AddItemToArray(p, points.Count());
    }
    RemoveSpikes(pnts, 0.08726646259971647);
    // A chain back on its start is a loop: its closing corner is mitred
    // like the others, not left as two open ends over one another.
    const bool closed = pnts.Count() >= 4 && (pnts.Get(0) - pnts.Last()).Length() <= tol;
    if (closed)
        pnts.DeleteLast();
    Container<PathSeg> chain;
    AddPolylineSegs(chain, pnts, closed);
    auto copies = [&](Container<PathSeg>& out) {
        for (int i = 0; i < chain.Count(); i++)
            PushPathSeg(out, CopyPathSeg(chain.Get(i)));
    };
    switch (side) {
    case 0:
        OffsetPathBorder(m_left, chain, width, 1, closed, c, tol);
        copies(m_right);
        break;
    case 1:
        copies(m_left);
        OffsetPathBorder(m_right, chain, width, 0, closed, c, tol);
        break;
    case 2:
        OffsetPathBorder(m_left, chain, width / 2, 1, closed, c, tol);
        OffsetPathBorder(m_right, chain, width / 2, 0, closed, c, tol);
        break;
    default: break;
    }
    if (m_left.Count() == 0 || m_left.Count() != m_right.Count() || !m_left.IsObj(0) || !m_right.IsObj(0) ||
        m_left.Get(0).Count() == 0 || m_right.Get(0).Count() == 0) {
        m_left.DeleteItems();
        m_right.DeleteItems();
        return false;
    }
    Vec3<double> a = m_left.Get(0).StartCP();
    Vec3<double> b = m_right.Get(0).StartCP();
    PushPathSeg(m_cross, NewStraightSeg(a, b));
    for (int i = 0; i < m_left.Count(); i++) {
        if (m_left.IsObj(i) && m_left.Get(i).Count() > 0)
            a = PathSegEnd(m_left.Get(i));
        if (m_right.IsObj(i) && m_right.Get(i).Count() > 0)
            b = PathSegEnd(m_right.Get(i));
        PushPathSeg(m_cross, NewStraightSeg(a, b));
    }
    return true;
}

void Stair::AllocArc(const CSys<double>* cs, double radius, double angle, double depth, double tol)
{
    if (!(tol <= std::fabs(radius)) || !(tol <= std::fabs(angle)) || !(tol <= std::fabs(angle - 6.283185307179586)))
        return;
    const int n = ArcPathSamples(angle);
    if (n < 0 || !IsFittableRadius(radius))
        return;
    const CSys<double>& c = m_csys.MoveObjM(NewStairCSys(cs, depth));
    PathSeg* arc = NewPathArc(c, radius, angle, n, n / 2);
    if (depth >= 0) {
        RefreshedSeg(arc);
        PushPathSeg(m_cross, arc);
        PushPathSeg(m_cross, nullptr);
        PushPathSeg(m_left, NewStraightSeg(PathSegStart(*arc), c.m_o));
        PushPathSeg(m_right, NewStraightSeg(PathSegEnd(*arc), c.m_o));
    } else {
        arc->Reverse();
        arc->NormalizeParam();
        RefreshedSeg(arc);
        PushPathSeg(m_cross, nullptr);
        PushPathSeg(m_cross, arc);
        PushPathSeg(m_left, NewStraightSeg(c.m_o, PathSegStart(*arc)));
        PushPathSeg(m_right, NewStraightSeg(c.m_o, PathSegEnd(*arc)));
    }
}

void Stair::AllocSpiral(const CSys<double>* cs, double radius, double radius2, double angle, double depth,
                        double tol)
{
    if (!(tol <= std::fabs(radius)) || !(tol <= std::fabs(angle)) || !(tol <= std::fabs(radius - radius2)))
        return;
    const int n = ArcPathSamples(angle);
    if (n < 0 || !IsFittableRadius(radius) || !IsFittableRadius(radius2))
        return;
    const CSys<double>& c = m_csys.MoveObjM(NewStairCSys(cs, depth));
    // The left arc is the inner one (the walk turns anticlockwise for a
    // positive angle): a second radius beyond the first would turn every
    // solid inside out.
    double r1 = std::fmax(tol, radius2);
    double r2 = radius;
    if (std::fabs(r1) > std::fabs(r2))
        std::swap(r1, r2);
    std::unique_ptr<PathSeg> inner(NewPathArc(c, r1, angle, n, n / 2 + 1));
    std::unique_ptr<PathSeg> outer(NewPathArc(c, r2, angle, n, n / 2 + 1));
    if (inner->Count() < 2 || outer->Count() < 2)
        return;
    PathSeg* l = inner.release();
    PathSeg* r = outer.release();
    PushPathSeg(m_left, l);
    PushPathSeg(m_right, r);
    auto edge = [](const Vec3<double>& a, const Vec3<double>& b) {
        NurbsSegment<double>* e = new NurbsSegment<double>();
        e->AllocLinePos(a, b);
        return e;
    };
    PushPathSeg(m_cross, edge(PathSegStart(*l), PathSegStart(*r)));
    PushPathSeg(m_cross, edge(PathSegEnd(*l), PathSegEnd(*r)));
    Container<PathSeg>& front_back = m_cross;
    if (depth < 0) {
        ASRT(front_back.Count()==2);
        std::swap(front_back.m_array[0], front_back.m_array[1]);
        std::swap(m_left.m_array[0], m_right.m_array[0]);
        for (PathSeg* s : {&front_back.GetM(0), &front_back.GetM(1), &m_left.GetM(0), &m_right.GetM(0)}) {
            s->Reverse();
            s->NormalizeParam();
        }
    }
    for (PathSeg* s : {&front_back.GetM(0), &front_back.GetM(1), &m_left.GetM(0), &m_right.GetM(0)})
        RefreshedSeg(s);
}

bool Stair::HasLandings() const
{
    const StepsOpt& opt = Steps();
    const Cell* tool = opt.m_stairTool.ObjP();
    return tool != nullptr && Cell::IsInherited(tool->CellSKey(), NetTool::CellSKeyStat()) &&
           opt.Platf().m_value != kPlatfNone;
}

bool Stair::IsLandingFlight(int platf, int i, double depth)
{
    // A height that is not a number counts as negative.
    const bool down = !(depth >= 0);
    const bool odd = i % 2 != 0;
    if (platf == kPlatfOdd)
        return down ? odd : !odd;
    if (platf == kPlatfEven)
        return down ? !odd : odd;
    return false;
}

namespace {

const PathSeg* LastStepBack(const Container<Step>& steps)
{
    return steps.Count() > 0 ? StepEdgeP(steps.Get(steps.LastI()).m_back) : nullptr;
}

} // namespace

bool Stair::AllocPlatfFlight(const BaseSegment<double>* left, const BaseSegment<double>* right,
                             const BaseSegment<double>* down, const BaseSegment<double>* up, bool landing, double tol)
{
    if (down == nullptr || up == nullptr || (left == nullptr && right == nullptr))
        return false;
    if (landing || left == nullptr || right == nullptr) {
        Step* step = new Step();
        step->m_platform = 1;
        step->m_front.MoveObj(CopyPathSeg(*down));
        if (left != nullptr)
            PushPathSeg(step->m_left, CopyPathSeg(*left));
        if (right != nullptr)
            PushPathSeg(step->m_right, CopyPathSeg(*right));
        if (left != nullptr && right != nullptr)
            step->m_back.MoveObj(NewStraightSeg(PathSegEnd(*left), PathSegEnd(*right)));
        m_steps.m_array = MoveItemToCont(m_steps.m_array, m_steps.m_count, m_steps.m_count_mem, step, 2);
        return true;
    }
    if (left->Count() != 2 || right->Count() != 2)
        return false;
    const Vec3<double> k = m_csys.Obj().m_k;
    const Vec3<double> A0 = left->CalcCP(0);
    const Vec3<double> A1 = left->CalcCP(1);
    const Vec3<double> B0 = right->CalcCP(0);
    const Vec3<double> B1 = right->CalcCP(1);
    const Vec3<double> dA = A1 - A0;
    const Vec3<double> dB = B1 - B0;
    const double aa = dA.Dot(dA);
    const double bb = dB.Dot(dB);
    const double sB0 = aa != 0 ? (B0 - A0).Dot(dA) / aa : 0;
    const double sB1 = aa != 0 ? (B1 - A0).Dot(dA) / aa : 0;
    const double tA0 = bb != 0 ? (A0 - B0).Dot(dB) / bb : 0;
    const double tA1 = bb != 0 ? (A1 - B0).Dot(dB) / bb : 0;
    const Vec3<double> PB0 = A0 + dA * sB0;
    const Vec3<double> PB1 = A0 + dA * sB1;
    const Vec3<double> PA0 = B0 + dB * tA0;
    const Vec3<double> PA1 = B0 + dB * tA1;
    auto inside = [tol](double t) { return t > tol && t < 1 - tol; };
    const bool inB0 = inside(sB0), inB1 = inside(sB1), inA0 = inside(tA0), inA1 = inside(tA1);
    // The corners where the overlap of the two borders starts and ends.
    const Vec3<double> L0 = inB0 ? PB0 : A0;
    const Vec3<double> R0 = inA0 ? PA0 : B0;
    const Vec3<double> L1 = inB1 ? PB1 : A1;
    const Vec3<double> R1 = inA1 ? PA1 : B1;
    auto fail = [this]() {
        ResetTool();
        return false;
    };

    if (inB0 || inA0) {
        std::unique_ptr<PathSeg> l(inB0 ? NewStraightSeg(A0, PB0) : nullptr);
        std::unique_ptr<PathSeg> r(inA0 ? NewStraightSeg(B0, PA0) : nullptr);
        std::unique_ptr<PathSeg> u(NewStraightSeg(L0, R0));
        if (!AllocSteps(m_steps, true, Steps(), k, tol, {down, r.get(), u.get(), l.get()}))
            return fail();
    }
    {
        const PathSeg* last = LastStepBack(m_steps);
        std::unique_ptr<PathSeg> d(CopyPathSeg(last != nullptr ? *last : *down));
        std::unique_ptr<PathSeg> l(inB0 || inB1 ? NewStraightSeg(L0, L1) : CopyPathSeg(*left));
        std::unique_ptr<PathSeg> r(inA0 || inA1 ? NewStraightSeg(R0, R1) : CopyPathSeg(*right));
        std::unique_ptr<PathSeg> u(inB1 || inA1 ? NewStraightSeg(L1, R1) : CopyPathSeg(*up));
        if (!AllocSteps(m_steps, false, Steps(), k, tol, {d.get(), r.get(), u.get(), l.get()}))
            return fail();
    }
    if ((inB1 || inA1) && m_steps.Count() > 0) {
        const PathSeg* last = LastStepBack(m_steps);
        std::unique_ptr<PathSeg> d(last == nullptr ? NewStraightSeg(L1, R1) : nullptr);
        std::unique_ptr<PathSeg> l(inB1 ? NewStraightSeg(PB1, A1) : nullptr);
        std::unique_ptr<PathSeg> r(inA1 ? NewStraightSeg(PA1, B1) : nullptr);
        if (!AllocSteps(m_steps, true, Steps(), k, tol, {last != nullptr ? last : d.get(), r.get(), up, l.get()}))
            return fail();
    }
    return true;
}
