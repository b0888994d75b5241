// The roof graph's objects and the bookkeeping that keeps it consistent:
// ordered slope lists at points, face sides, joins, merges and deletions.
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

constexpr int kListStep = 4;

void AppendRef(Container<SSlave<RoofSlope>>& list, RoofSlope* slope)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, new SSlave<RoofSlope>(slope), kListStep);
}

// The live slope line of a list slot, null for a gone one.
RoofSlope* SlotSlope(const Container<SSlave<RoofSlope>>& list, int i)
{
    SSlave<RoofSlope>* ref = list.m_array[i];
    return ref != nullptr ? ref->ObjMP() : nullptr;
}

void PackRefs(Container<SSlave<RoofSlope>>& list)
{
    for (int i = 0; i < list.m_count; i++)
        if (list.m_array[i] != nullptr && list.m_array[i]->IsEmpty()) {
            delete list.m_array[i];
            list.m_array[i] = nullptr;
        }
    CompactCont(list.m_array, list.m_count);
}

// The last live entry of a side list.
RoofSlope* LastSideSlope(const Container<SSlave<RoofSlope>>& side)
{
    for (int i = side.Count() - 1; i >= 0; i--)
        if (RoofSlope* s = SlotSlope(side, i))
            return s;
    return nullptr;
}

RoofSurf* JoinFace(SSlave<RoofConnect>& join, bool next)
{
    RoofConnect* c = join.ObjMP();
    if (c == nullptr)
        return nullptr;
    return next ? c->SurfA.ObjMP() : c->SurfB.ObjMP();
}

// The open slope line at the top of one side, across joins; a walk that
// meets a face again stops, since joins may form a ring.
RoofSlope* FindOpenSideSlope(RoofSurf* f, bool start)
{
    Container<SSlave<RoofSurf>> seen;
    for (RoofSurf* g = f; g != nullptr;) {
        for (int i = 0; i < seen.Count(); i++)
            if (seen.Get(i).ObjP() == g)
                return nullptr;
        seen.m_array = MoveItemToCont(seen.m_array, seen.m_count, seen.m_count_mem, new SSlave<RoofSurf>(g), kListStep);
        const Container<SSlave<RoofSlope>>& side = start ? g->StartSide : g->EndSide;
        RoofSlope* last = LastSideSlope(side);
        if (last != nullptr && last->IsOpen())
            return last;
        // A face whose wavefront a slope line split has a chain a side for
        // each part: the line of a part still open lies before the last.
        for (int i = g->Split ? side.Count() - 1 : -1; i >= 0; i--)
            if (RoofSlope* s = SlotSlope(side, i); s != nullptr && s->IsOpen())
                return s;
        g = start ? JoinFace(g->NextJoin, true) : JoinFace(g->PrevJoin, false);
    }
    return nullptr;
}

bool IsReachedByJoins(const RoofSurf* f, const RoofSurf* g, bool next)
{
    const auto step = [next](const RoofSurf* s) -> const RoofSurf* {
        const RoofConnect* c = next ? s->NextJoin.ObjP() : s->PrevJoin.ObjP();
        if (c == nullptr)
            return nullptr;
        return next ? c->SurfA.ObjP() : c->SurfB.ObjP();
    };
    const RoofSurf* cur = f;
    // A ring of joins brings the walk back to f; a ring that f only leads
    // into never does, and a second walk at half the pace meets the first
    // there once it has passed every surface of the ring.
    const RoofSurf* slow = f;
    for (bool odd = false;; odd = !odd) {
        cur = step(cur);
        if (cur == nullptr || cur == f)
            return false;
        if (cur == g)
            return true;
        if (odd)
            slow = step(slow);
        if (cur == slow)
            return false;
    }
}

Vec2<double> Turn(const Vec2<double>& x, double theta)
{
    return Vec2<double>(x.x * std::cos(theta) - x.y * std::sin(theta), x.x * std::sin(theta) + x.y * std::cos(theta));
}

double Angle2D(const Vec2<double>& v)
{
    const double len = v.Length();
    if (v.y == 0 || len == 0)
        return v.x < 0 ? std::numbers::pi : 0.0;
    double c = v.x / len;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return v.y > 0 ? std::acos(c) : 2 * std::numbers::pi - std::acos(c);
}

} // namespace

// Frames

Vec2<double> CalcRoofPos2D(const CSys<double>& frame, const Vec3<double>& p)
{
    const Vec3<double> d = p - frame.m_o;
    return Vec2<double>(d.Dot(frame.m_i), d.Dot(frame.m_j));
}

double CalcRoofHeight(const CSys<double>& frame, const Vec3<double>& p)
{
    const double kk = frame.m_k.Dot(frame.m_k);
    return kk > 0 ? (p - frame.m_o).Dot(frame.m_k) / kk : 0.0;
}

double AngleCCW2D(const Vec2<double>& a, const Vec2<double>& b)
{
    const double d = Angle2D(b) - Angle2D(a);
    return d > 0 ? d : d + 2 * std::numbers::pi;
}

bool IntersectThreePlanes(const BRay<double>& p1, const BRay<double>& p2, const BRay<double>& p3, Vec3<double>& out)
{
    const Vec3<double>& a = p1.m_norm;
    const Vec3<double>& b = p2.m_norm;
    const Vec3<double>& c = p3.m_norm;
    const Vec3<double> bc = b.Cross(c);
    const double det = a.Dot(bc);
    if (det == 0)
        return false;
    out = (bc * a.Dot(p1.m_pnt) + c.Cross(a) * b.Dot(p2.m_pnt) + a.Cross(b) * c.Dot(p3.m_pnt)) / det;
    return true;
}

// The objects

RoofConnect::RoofConnect(RoofSurf* a, RoofSurf* b) : SurfA(a), SurfB(b)
{
    thisSM.MoveObjM(this);
}

RoofConnect::~RoofConnect() {}

RoofPnt::RoofPnt(const Vec3<double>& pos, const Vec2<double>& pos2D, int pntI) : Pos(pos), Pos2D(pos2D), PntI(pntI)
{
    thisSM.MoveObjM(this);
}

RoofPnt::~RoofPnt() {}

RoofSlope::~RoofSlope() {}

RoofSurf::~RoofSurf() {}

RoofSurf::RoofSurf(int index, const BaseSegment<double>& edge, int orientation, const Vec3<double>& up, double angle)
    : Done(false), Split(false), EdgeI(index)
{
    thisSM.MoveObjM(this);
    BaseSegment<double>* copy = edge.Clone();
    if (orientation == 0)
        copy->Reverse();
    m_edge.MoveObj(copy);
    Vec3<double> d = copy->CalcTan(copy->StartT());
    d.Normalize();
    Inward = up.Cross(d);
    Inward.Normalize();
    Vec3<double> m = up * std::tan(std::numbers::pi / 2 - angle) - Inward;
    m.Normalize();
    Plane = BRay<double>(copy->StartCP(), m);
}

RoofSlope::RoofSlope(int index, Container<RoofPnt>& points, RoofSurf& left, RoofSurf& right, const CSys<double>& frame)
    : SlopeI(index), Kind(0), LeftSurf(&left), RightSurf(&right)
{
    thisSM.MoveObjM(this);
    ASRT(left.SegM().LastPnt()==right.SegM().FirstPnt());
    const Vec3<double> pos = left.SegM().EndCP();
    RoofPnt* p = new RoofPnt(pos, CalcRoofPos2D(frame, pos), left.SegM().LastPnt());
    p->ConnectStartPntSlope(this);
    points.m_array = MoveItemToCont(points.m_array, points.m_count, points.m_count_mem, p, 16);
    Start2D = p->Pos2D;
    Dir2D = frame.CalcVectorWorldToCs(left.Inward + right.Inward);
    if (Dir2D.Length() > 1e-10)
        Dir2D.Normalize();
    else
        Dir2D = Vec2<double>();
    left.AddEndSideSlope(this);
    right.AddStartSideSlope(this);
}

RoofSlope::RoofSlope(int index, RoofPnt& start, const RoofSlope& a, const RoofSlope& b, RoofSurf& left,
                     RoofSurf& right, const CSys<double>& frame, double tol)
    : SlopeI(index), Kind(2), LeftSurf(&left), RightSurf(&right)
{
    thisSM.MoveObjM(this);
    Vec2<double> v;
    if (a.Kind == 0 && b.Kind == 0)
        v = Turn(-b.Dir2D, AngleCCW2D(-b.Dir2D, -a.Dir2D) / 2);
    else if (a.Kind == 1 && b.Kind == 0)
        v = Turn(-b.Dir2D, AngleCCW2D(-b.Dir2D, a.Dir2D) / 2);
    else if (a.Kind == 0 && b.Kind == 1)
        v = Turn(b.Dir2D, AngleCCW2D(b.Dir2D, -a.Dir2D) / 2);
    else
        v = a.Dir2D + b.Dir2D;
    Vec3<double> w = frame.m_i * v.x + frame.m_j * v.y;
    w.Normalize();
    Start2D = start.Pos2D;
    Vec3<double> q;
    // Parallel faces, or a help plane holding their meeting line, give no
    // direction: such a slope line is never attached.
    if (w.Length() == 0 || !IntersectThreePlanes(left.Plane, right.Plane, BRay<double>(start.Pos + w, w), q))
        return;
    Vec3<double> e = q - start.Pos;
    e.Normalize();
    // A start where events within tol merged lies off its faces' planes,
    // and the line aimed at their meeting a unit away would cross it there
    // and run on off it, by the start's offset times its length: it runs
    // along their meeting instead, so that its far end is their point.
    const auto off = [&start](const RoofSurf& f) {
        const Vec3<double>& n = f.Plane.m_norm;
        return std::fabs((start.Pos - f.Plane.m_pnt).Dot(n)) / n.Length();
    };
    if (Vec3<double> along = left.Plane.m_norm.Cross(right.Plane.m_norm);
        std::fmax(off(left), off(right)) > 1e-9 * tol && along.Length() > 0) {
        along.Normalize();
        e = along.Dot(e) < 0 ? -along : along;
    }
    Dir2D = frame.CalcVectorWorldToCs(e);
    if (!(Dir2D.Length() > 1e-10))
        return;
    Dir2D.Normalize();
    const double hs = CalcRoofHeight(frame, start.Pos);
    const double hq = CalcRoofHeight(frame, q);
    Kind = hs > hq + tol ? 1 : (hs >= hq - tol ? 2 : 0);
    start.ConnectStartPntSlopefAcw(&right, &left, this);
    if (!IsPlaced())
        return;
    left.AddEndSideSlope(this);
    right.AddStartSideSlope(this);
}

RoofSlope::RoofSlope(int index, RoofPnt& start, int where, RoofSurf& left, RoofSurf& right, const Vec2<double>& dir,
                     int kind)
    : SlopeI(index), Kind(kind), LeftSurf(&left), RightSurf(&right), Start2D(start.Pos2D), Dir2D(dir)
{
    thisSM.MoveObjM(this);
    start.ConnectStartPntSlopeAt(this, where);
    left.AddEndSideSlope(this);
    right.AddStartSideSlope(this);
}

double RoofSlope::CalcParam(const Vec2<double>& x) const
{
    const double dd = Dir2D.Dot(Dir2D);
    return dd > 0 ? (x - Start2D).Dot(Dir2D) / dd : 0.0;
}

double RoofSlope::CalcOffset(const Vec2<double>& x) const
{
    const Vec2<double> sx = Start2D - x;
    return (sx - Dir2D * sx.Dot(Dir2D)).Length();
}

// Slope lists at a point

int RoofPnt::IndexOf(const RoofSlope* slope) const
{
    for (int i = 0; i < m_slopes.Count(); i++)
        if (m_slopes.m_array[i] != nullptr && m_slopes.m_array[i]->ObjP() == slope)
            return i;
    return -1;
}

bool RoofPnt::IsStartOf(const RoofSlope& slope) const
{
    return slope.StartPnt().ObjP() == this;
}

const RoofSurf* RoofPnt::AcwSurf(const RoofSlope& slope) const
{
    return IsStartOf(slope) ? slope.LeftSurf.ObjP() : slope.RightSurf.ObjP();
}

const RoofSurf* RoofPnt::CwSurf(const RoofSlope& slope) const
{
    return IsStartOf(slope) ? slope.RightSurf.ObjP() : slope.LeftSurf.ObjP();
}

std::vector<const RoofSurf*> RoofPnt::Surfs() const
{
    std::vector<const RoofSurf*> faces;
    for (int k = 0; k < m_slopes.Count(); k++)
        if (const RoofSlope* s = m_slopes.Get(k).ObjP(); s != nullptr)
            for (const RoofSurf* f : {s->LeftSurf.ObjP(), s->RightSurf.ObjP()})
                if (f != nullptr && std::find(faces.begin(), faces.end(), f) == faces.end())
                    faces.push_back(f);
    return faces;
}

void RoofPnt::InsertSlope(RoofSlope* slope, int where)
{
    m_slopes.m_array = InsertItemToCont(m_slopes.m_array, m_slopes.m_count, m_slopes.m_count_mem,
                                        new SSlave<RoofSlope>(slope), where, kListStep);
    DropSplitJoins();
}

// A join stands for two coplanar faces that touch here with nothing between
// them. Where events tie, a third face's slope line can still arrive in that
// sector after the join was made (two coplanar bar faces meet below a tooth
// before the ridge between them gets there): the faces no longer touch here,
// and a join kept would run one surface across the third face.
void RoofPnt::DropSplitJoins()
{
    const int n = m_slopes.Count();
    for (int j = 0; j < m_connects.Count(); j++) {
        const RoofConnect& c = m_connects.Get(j);
        bool touching = false;
        for (int i = 0; i < n && !touching; i++) {
            const RoofSlope* s = SlotSlope(m_slopes, i);
            const RoofSlope* s2 = SlotSlope(m_slopes, (i + 1) % n);
            touching = s != nullptr && s2 != nullptr && s->EndPnt().ObjP() == this && s2->EndPnt().ObjP() == this &&
                       s->RightSurf.ObjP() == c.SurfB.ObjP() && s2->LeftSurf.ObjP() == c.SurfA.ObjP();
        }
        if (!touching)
            SetNullInCont(m_connects.m_array, m_connects.m_count, j);
    }
    CompactCont(m_connects.m_array, m_connects.m_count);
}

void RoofPnt::ConnectStartPntSlope(RoofSlope* slope)
{
    ASRT(m_slopes.IsEmpty());
    slope->m_start = this;
    AppendRef(m_slopes, slope);
}

void RoofPnt::ConnectEndPntSlope(RoofSlope* slope)
{
    ASRT(m_slopes.IsEmpty());
    slope->m_end = this;
    AppendRef(m_slopes, slope);
}

void RoofPnt::ConnectEndPntSlopeAcw(RoofSlope* ref, RoofSlope* slope)
{
    ASRT(slope->EndPnt().IsEmpty());
    ASRT(m_slopes.IsCount());
    const int index = IndexOf(ref);
    ASRT(index!=-1);
    slope->m_end = this;
    InsertSlope(slope, index + 1);
}

// The checks stay in each form, so that a report names the form called.
void RoofPnt::ConnectEndPntSlopeCw(RoofSlope* ref, RoofSlope* slope)
{
    ASRT(slope->EndPnt().IsEmpty());
    ASRT(m_slopes.IsCount());
    const int index = IndexOf(ref);
    ASRT(index!=-1);
    slope->m_end = this;
    InsertSlope(slope, index);
}

void RoofPnt::ConnectStartPntSlopefAcw(const RoofSurf* rightFace, const RoofSurf* leftFace, RoofSlope* slope)
{
    ASRT(m_slopes.Count()>=2);
    const int n = m_slopes.Count();
    int prevI = -1;
    int nextI = -1;
    for (int i = 0; i < n; i++) {
        const RoofSlope* s = SlotSlope(m_slopes, i);
        if (s == nullptr)
            continue;
        if (AcwSurf(*s) == rightFace) {
            ASRT(prevI==-1);
            prevI = i;
        }
        if (CwSurf(*s) == leftFace) {
            ASRT(nextI==-1);
            nextI = i;
        }
    }
    if (prevI == -1 || nextI == -1 || nextI != (prevI + 1) % n)
        return;
    slope->m_start = this;
    InsertSlope(slope, nextI);
}

void RoofPnt::ConnectStartPntSlopeAt(RoofSlope* slope, int where)
{
    ASRT(where>=0 && where<=m_slopes.Count());
    slope->m_start = this;
    InsertSlope(slope, where);
}

void RoofPnt::MergePnts(RoofPnt& p1, RoofPnt& p2, const RoofSurf* f)
{
    int i1 = -1;
    for (int i = 0; i < p1.m_slopes.Count() && i1 == -1; i++)
        if (const RoofSlope* s = SlotSlope(p1.m_slopes, i); s != nullptr && p1.CwSurf(*s) == f)
            i1 = i;
    int i2 = 0;
    for (int i = 0; i < p2.m_slopes.Count(); i++)
        if (const RoofSlope* s = SlotSlope(p2.m_slopes, i); s != nullptr && p2.AcwSurf(*s) == f) {
            i2 = i + 1;
            break;
        }
    const int n = p1.m_slopes.Count();
    for (int i = 0; i < n; i++) {
        RoofSlope* s = SlotSlope(p1.m_slopes, i);
        if (s == nullptr)
            continue;
        if (s->m_start.ObjP() == &p1)
            s->m_start = &p2;
        if (s->m_end.ObjP() == &p1)
            s->m_end = &p2;
    }
    if (i1 != 0 && n >= 2) {
        Container<SSlave<RoofSlope>> turned;
        turned.Reserve(n);
        for (int j = 0; j < n; j++)
            turned.m_array[j] = nullptr;
        for (int j = 0; j < n; j++)
            turned.m_array[((j + i1) % n + n) % n] = p1.m_slopes.m_array[j];
        for (int j = 0; j < n; j++)
            p1.m_slopes.m_array[j] = turned.m_array[j];
        turned.m_count = 0;
    }
    const int m = p2.m_slopes.Count();
    InsertCont(p2.m_slopes, p1.m_slopes, m > 0 ? i2 % m : 0);
    p2.DropSplitJoins();
}

// Faces

void RoofSurf::AddStartSideSlope(RoofSlope* slope)
{
    AppendRef(StartSide, slope);
}

void RoofSurf::AddEndSideSlope(RoofSlope* slope)
{
    AppendRef(EndSide, slope);
}

void RoofSurf::PackLiveRoofItems()
{
    PackRefs(StartSide);
    PackRefs(EndSide);
}

// The graph

namespace {

bool IsJoinedAt(const RoofPnt& p, const RoofSurf& fa, const RoofSurf& fb)
{
    const RoofConnect* had = fa.NextJoin.ObjP();
    if (had == nullptr || had->SurfA.ObjP() != &fb || fb.PrevJoin.ObjP() != had)
        return false;
    for (int j = 0; j < p.m_connects.Count(); j++)
        if (p.m_connects.m_array[j] == had)
            return true;
    return false;
}

} // namespace

bool IsCoplanarSurfs(const RoofSurf& fa, const RoofSurf& fb, double tol)
{
    const Vec3<double>& na = fa.Plane.m_norm;
    const Vec3<double>& nb = fb.Plane.m_norm;
    const double lens = na.Length() * nb.Length();
    double c = lens > 0 ? na.Dot(nb) / lens : -1;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    const double angle = lens > 0 ? std::acos(c) : std::numbers::pi;
    const double nn = na.Dot(na);
    const double d = nn > 0 ? (fb.Plane.m_pnt - fa.Plane.m_pnt).Dot(na) / nn : 0.0;
    return angle < 0.001 && std::fabs(d) < tol;
}

void ConnectCoplanarSurfs(RoofPnt& p, double tol)
{
    const int n = p.m_slopes.Count();
    if (n < 2)
        return;
    for (int i = 0; i < n; i++) {
        RoofSlope* s = SlotSlope(p.m_slopes, i);
        RoofSlope* s2 = SlotSlope(p.m_slopes, (i + 1) % n);
        if (s == nullptr || s2 == nullptr || s->EndPnt().ObjP() != &p || s2->EndPnt().ObjP() != &p)
            continue;
        RoofSurf* fa = s->RightSurf.ObjMP();
        RoofSurf* fb = s2->LeftSurf.ObjMP();
        if (fa == nullptr || fb == nullptr || fa == fb || !IsCoplanarSurfs(*fa, *fb, tol))
            continue;
        // A point that gains a slope line is joined again; a pair joined
        // here already keeps its join.
        if (IsJoinedAt(p, *fa, *fb))
            continue;
        RoofConnect* join = new RoofConnect(fb, fa);
        p.m_connects.m_array = MoveItemToCont(p.m_connects.m_array, p.m_connects.m_count, p.m_connects.m_count_mem,
                                              join, kListStep);
        fa->NextJoin = join;
        fb->PrevJoin = join;
    }
}

bool IsSurfJoined(const RoofSurf* f, const RoofSurf* g)
{
    if (f == nullptr || g == nullptr)
        return false;
    return f == g || IsReachedByJoins(f, g, true) || IsReachedByJoins(f, g, false);
}

bool FindPntGap(const RoofPnt& p, RoofSlope*& s2, RoofSlope*& s)
{
    const int n = p.m_slopes.Count();
    for (int i = 0; i < n; i++) {
        RoofSlope* a = SlotSlope(p.m_slopes, i);
        RoofSlope* b = SlotSlope(p.m_slopes, (i + 1) % n);
        if (a == nullptr || b == nullptr || a->EndPnt().ObjP() != &p || b->EndPnt().ObjP() != &p)
            continue;
        if (IsSurfJoined(b->LeftSurf.ObjP(), a->RightSurf.ObjP()))
            continue;
        s2 = b;
        s = a;
        return true;
    }
    return false;
}

RoofSlope* FindOpenStartSideSlope(RoofSurf* f)
{
    return f != nullptr ? FindOpenSideSlope(f, true) : nullptr;
}

RoofSlope* FindOpenEndSideSlope(RoofSurf* f)
{
    return f != nullptr ? FindOpenSideSlope(f, false) : nullptr;
}

RoofSlope* FindRoofSlopeRef(const RoofPnt& p)
{
    for (int i = 0; i < p.m_slopes.Count(); i++)
        if (RoofSlope* s = SlotSlope(p.m_slopes, i); s != nullptr && s->StartPnt().ObjP() == &p)
            return s;
    return nullptr;
}

RoofSlope* SlopeChainTip(RoofSlope* s)
{
    // The chain climbs from point to point; a graph that led it round in a
    // circle would never end, so the walk is bounded.
    RoofSlope* cur = s;
    for (int step = 0; step < (1 << 16); step++) {
        const RoofPnt* e = cur->EndPnt().ObjP();
        if (e == nullptr)
            return cur;
        RoofSlope* next = FindRoofSlopeRef(*e);
        if (next == nullptr || next == s)
            return cur;
        cur = next;
    }
    return cur;
}

void DeleteSlopesFromPnt(RoofPnt& p, bool deletePoint, Container<RoofSlope>& slopes, Container<RoofPnt>& points)
{
    SSlave<RoofPnt> self(&p);
    for (int i = 0; i < p.m_slopes.Count(); i++) {
        RoofSlope* s = SlotSlope(p.m_slopes, i);
        if (s == nullptr || s->StartPnt().ObjP() != &p)
            continue;
        SSlave<RoofSlope> keep(s);
        RoofPnt* e = s->m_end.ObjMP();
        if (e != nullptr && e != &p) {
            DeleteSlopesFromPnt(*e, true, slopes, points);
            // A graph built back onto p would have taken it along.
            if (self.IsEmpty())
                return;
            if (keep.IsEmpty())
                continue;
        }
        // A slope line's index is its slot in the solver's list.
        int at = s->SlopeI >= 0 && s->SlopeI < slopes.Count() && slopes.m_array[s->SlopeI] == s ? s->SlopeI : -1;
        for (int k = 0; k < slopes.Count() && at == -1; k++)
            if (slopes.m_array[k] == s)
                at = k;
        ASRT(at!=-1);
        SSlave<RoofSurf> left = s->LeftSurf;
        SSlave<RoofSurf> right = s->RightSurf;
        SetNullInCont(slopes.m_array, slopes.m_count, at);
        if (left.IsObj())
            left->PackLiveRoofItems();
        if (right.IsObj())
            right->PackLiveRoofItems();
    }
    PackRefs(p.m_slopes);
    if (!deletePoint)
        return;
    // From the end: the points made last are the ones most often taken back.
    int at = -1;
    for (int k = points.Count() - 1; k >= 0 && at == -1; k--)
        if (points.m_array[k] == &p)
            at = k;
    ASRT(at!=-1);
    SetNullInCont(points.m_array, points.m_count, at);
}
