// The split events of the roof's solver, each taken before any meeting of
// lines on shared faces above it.
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSolverSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

// How many tol a split point keeps clear of the lines of the face it splits:
// nearer, the event ties with that line's own, which the meetings take.
constexpr double kSplitClear = 4;

// The plan direction of an edge's face copy, start to end.
Vec2<double> EdgeDir2D(const RoofSurf& f, const CSys<double>& frame)
{
    return CalcRoofPos2D(frame, f.SegM().EndCP()) - CalcRoofPos2D(frame, f.SegM().StartCP());
}

// Whether the wavefront turns inwards at s: its left face's edge comes
// before its right face's around the outline, which runs anticlockwise.
bool IsReflexSlope(const RoofSlope& s, const CSys<double>& frame)
{
    const RoofSurf* a = s.LeftSurf.ObjP();
    const RoofSurf* b = s.RightSurf.ObjP();
    if (a == nullptr || b == nullptr)
        return false;
    Vec2<double> da = EdgeDir2D(*a, frame);
    Vec2<double> db = EdgeDir2D(*b, frame);
    if (!(da.Length() > 0) || !(db.Length() > 0))
        return false;
    da.Normalize();
    db.Normalize();
    return da.x * db.y - da.y * db.x < -1e-9;
}

// The line where faces left and right meet, leaving a split point on the
// side given: left and right of the split line s's run in plan, rising or
// level. False where the faces' meeting gives no such direction.
bool SplitLineDir(const RoofSurf& left, const RoofSurf& right, const RoofSlope& s, bool toRight,
                  const CSys<double>& frame, Vec2<double>& dir, int& kind)
{
    const Vec3<double> d = left.Plane.m_norm.Cross(right.Plane.m_norm);
    Vec2<double> d2 = frame.CalcVectorWorldToCs(d);
    const double len = d2.Length();
    if (!(len > 1e-10))
        return false;
    d2 = d2 * (1 / len);
    const double rise = CalcRoofHeight(frame, frame.m_o + d) / len;
    const Vec2<double> side = toRight ? Vec2<double>(s.Dir2D.y, -s.Dir2D.x) : Vec2<double>(-s.Dir2D.y, s.Dir2D.x);
    // Between parallel faces the line is level, a strip closing at one
    // height along it: the meetings of its lines take that.
    if (std::fabs(rise) < 1e-6)
        return false;
    if (rise < 0)
        d2 = -d2;
    kind = 0;
    dir = d2;
    return d2.Dot(side) > 0;
}

// Whether q lies inside f's wavefront at its height: across the face, at
// q's distance from f's edge, the nearest side line before q (from the
// start corner towards the end) has f on its right and the nearest after it
// f on its left, each more than tol away. A face already split has a part
// between each such pair.
bool IsInsideFaceFront(RoofSurf& f, const RoofSlope& s, const Vec2<double>& q2, const CSys<double>& frame, double tol)
{
    const Vec2<double> e0 = CalcRoofPos2D(frame, f.SegM().StartCP());
    Vec2<double> ed = EdgeDir2D(f, frame);
    if (!(ed.Length() > 0))
        return false;
    ed.Normalize();
    const Vec2<double> n(-ed.y, ed.x);
    const double dq = n.Dot(q2 - e0);
    const double cq = ed.Dot(q2 - e0);
    double before = -HUGE_VAL;
    double after = HUGE_VAL;
    bool beforeStart = false;
    bool afterEnd = false;
    for (int side = 0; side < 2; side++) {
        const Container<SSlave<RoofSlope>>& list = side == 0 ? f.StartSide : f.EndSide;
        for (int i = 0; i < list.Count(); i++) {
            const RoofSlope* x = list.m_array[i]->ObjP();
            if (x == nullptr || x == &s || x->StartPnt().IsEmpty())
                continue;
            // A point within tol of a side line is that line's meeting, or
            // its start's: no split of the front between.
            if (const double tx = x->CalcParam(q2); x->CalcOffset(q2) < kSplitClear * tol && tx > -kSplitClear * tol &&
                                                     (x->IsOpen() || tx < x->CalcParam(x->EndPnt()->Pos2D) + kSplitClear * tol))
                return false;
            const double den = n.Dot(x->Dir2D);
            if (!(std::fabs(den) > 1e-12))
                continue;
            const double t = (dq - n.Dot(x->Start2D - e0)) / den;
            if (t < 0 || (!x->IsOpen() && t > x->CalcParam(x->EndPnt()->Pos2D)))
                continue;
            const double cx = ed.Dot(x->Start2D + x->Dir2D * t - e0);
            if (std::fabs(cx - cq) < tol)
                return false;
            if (cx < cq && cx > before) {
                before = cx;
                beforeStart = side == 0;
            }
            if (cx > cq && cx < after) {
                after = cx;
                afterEnd = side == 1;
            }
        }
    }
    return beforeStart && afterEnd;
}

// The parameter along s of its first meeting with a line on one of its
// faces, ahead of its start; infinite for none.
double FirstPairParam(const RoofSlope& s, const CSys<double>& frame, double tol)
{
    double first = HUGE_VAL;
    for (int side = 0; side < 2; side++) {
        const RoofSurf* f = side == 0 ? s.RightSurf.ObjP() : s.LeftSurf.ObjP();
        if (f == nullptr)
            continue;
        const Container<SSlave<RoofSlope>>& list = side == 0 ? f->EndSide : f->StartSide;
        for (int i = 0; i < list.Count(); i++) {
            const RoofSlope* t = list.m_array[i]->ObjP();
            if (t == nullptr || t == &s || t->StartPnt().IsEmpty())
                continue;
            Vec3<double> q;
            Vec2<double> q2;
            if (!(side == 0 ? CalcSlopeMeetPnt(s, *t, frame, tol, q, q2) : CalcSlopeMeetPnt(*t, s, frame, tol, q, q2)))
                continue;
            const double ts = s.CalcParam(q2);
            if (ts > 0 && t->CalcParam(q2) > -tol)
                first = std::min(first, ts);
        }
    }
    return first;
}

// The height of the lowest meeting of an open line with a line on one of
// its faces, ahead of both starts; infinite for none.
double LowestPairHeight(const Container<RoofSlope>& slopes, const CSys<double>& frame, double tol)
{
    double low = HUGE_VAL;
    for (int i = 0; i < slopes.Count(); i++) {
        const RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || !s->IsOpen() || s->StartPnt().IsEmpty())
            continue;
        for (int side = 0; side < 2; side++) {
            const RoofSurf* f = side == 0 ? s->RightSurf.ObjP() : s->LeftSurf.ObjP();
            if (f == nullptr)
                continue;
            const Container<SSlave<RoofSlope>>& list = side == 0 ? f->EndSide : f->StartSide;
            for (int k = 0; k < list.Count(); k++) {
                const RoofSlope* t = list.m_array[k]->ObjP();
                if (t == nullptr || t == s || !t->IsOpen() || t->StartPnt().IsEmpty())
                    continue;
                Vec3<double> q;
                Vec2<double> q2;
                if (!(side == 0 ? CalcSlopeMeetPnt(*s, *t, frame, tol, q, q2)
                                : CalcSlopeMeetPnt(*t, *s, frame, tol, q, q2)))
                    continue;
                if (s->CalcParam(q2) > 0 && t->CalcParam(q2) > 0)
                    low = std::min(low, CalcRoofHeight(frame, q));
            }
        }
    }
    return low;
}

// s ends at the split point, and a line starts there on either side.
bool MakeSplit(RoofSlope& s, RoofSurf* f, const Vec3<double>& q, Container<RoofSlope>& slopes,
               Container<RoofPnt>& points, const CSys<double>& frame)
{
    RoofSurf* a = s.LeftSurf.ObjMP();
    RoofSurf* b = s.RightSurf.ObjMP();
    const Vec2<double> q2 = CalcRoofPos2D(frame, q);
    Vec2<double> dirR;
    Vec2<double> dirL;
    int kindR = 0;
    int kindL = 0;
    if (!SplitLineDir(*f, *b, s, true, frame, dirR, kindR) ||
        !SplitLineDir(*a, *f, s, false, frame, dirL, kindL))
        return false;
    RoofPnt* e = new RoofPnt(q, q2, -1);
    points.m_array = MoveItemToCont(points.m_array, points.m_count, points.m_count_mem, e, 16);
    e->ConnectEndPntSlope(&s);
    f->Split = true;
    // Anticlockwise from s: its right face, the line on the right, the face
    // run into, the line on the left, its left face.
    RoofSlope* r = new RoofSlope(slopes.Count(), *e, 1, *f, *b, dirR, kindR);
    slopes.m_array = MoveItemToCont(slopes.m_array, slopes.m_count, slopes.m_count_mem, r, 16);
    RoofSlope* l = new RoofSlope(slopes.Count(), *e, 2, *a, *f, dirL, kindL);
    slopes.m_array = MoveItemToCont(slopes.m_array, slopes.m_count, slopes.m_count_mem, l, 16);
    return true;
}


} // namespace

const std::vector<RoofSplits::Cand>& RoofSplits::CandsOf(const RoofSlope& s, const Container<RoofSlope>& slopes,
                                                         const CSys<double>& frame, double tol)
{
    if (const auto it = m_cands.find(s.SlopeI); it != m_cands.end())
        return it->second;
    GatherFaces(slopes);
    std::vector<Cand>& cands = m_cands[s.SlopeI];
    const RoofSurf* a = s.LeftSurf.ObjP();
    const RoofSurf* b = s.RightSurf.ObjP();
    const double hs = CalcRoofHeight(frame, s.StartPnt()->Pos);
    for (RoofSurf* f : m_faces) {
        if (f == a || f == b || IsSurfJoined(f, a) || IsSurfJoined(f, b))
            continue;
        Vec3<double> q;
        if (!IntersectThreePlanes(a->Plane, b->Plane, f->Plane, q) || !q.IsFinite())
            continue;
        const Vec2<double> q2 = CalcRoofPos2D(frame, q);
        const double t = s.CalcParam(q2);
        const double h = CalcRoofHeight(frame, q);
        if (!(t > tol) || !(h > hs) || !(h > CalcRoofHeight(frame, f->Plane.m_pnt) + tol))
            continue;
        cands.push_back({t, f, q});
    }
    std::sort(cands.begin(), cands.end(), [](const Cand& x, const Cand& y) {
        return x.t < y.t || (x.t == y.t && x.face->EdgeI < y.face->EdgeI);
    });
    return cands;
}

bool RoofSplits::IsSplitting(const RoofSlope& s, const CSys<double>& frame) const
{
    return s.IsOpen() && !s.StartPnt().IsEmpty() && s.Dir2D.Length() > 0 && m_done.count(s.SlopeI) == 0 &&
           IsReflexSlope(s, frame);
}

// The lowest split of s that comes before its first meeting with a line on
// one of its faces, ties within tol by the faces' edges' order; faces gets
// those the judgement read.
bool RoofSplits::FindFront(RoofSlope& s, const Container<RoofSlope>& slopes, const CSys<double>& frame, double tol,
                           Pick& pick, std::vector<const RoofSurf*>& faces)
{
    faces = {s.LeftSurf.ObjP(), s.RightSurf.ObjP()};
    const std::vector<Cand>& cands = CandsOf(s, slopes, frame, tol);
    if (cands.empty())
        return false;
    const double bound = FirstPairParam(s, frame, tol);
    const Cand* best = nullptr;
    for (const Cand& c : cands) {
        if (!(c.t < bound - tol) || (best != nullptr && !(c.t < best->t + tol)))
            break;
        faces.push_back(c.face);
        const Vec2<double> q2 = CalcRoofPos2D(frame, c.q);
        if (!IsInsideFaceFront(*c.face, s, q2, frame, tol))
            continue;
        if (best == nullptr || c.face->EdgeI < best->face->EdgeI)
            best = &c;
    }
    if (best == nullptr)
        return false;
    RoofSurf* a = s.LeftSurf.ObjMP();
    RoofSurf* b = s.RightSurf.ObjMP();
    Vec2<double> dir;
    int kind = 0;
    if (!SplitLineDir(*best->face, *b, s, true, frame, dir, kind) ||
        !SplitLineDir(*a, *best->face, s, false, frame, dir, kind))
        return false;
    pick.s = &s;
    pick.cand = *best;
    pick.h = CalcRoofHeight(frame, best->q);
    return true;
}

void RoofSplits::GatherFaces(const Container<RoofSlope>& slopes)
{
    if (m_facesFound)
        return;
    m_facesFound = true;
    std::unordered_set<const RoofSurf*> seen;
    for (int i = 0; i < slopes.Count(); i++)
        if (const RoofSlope* x = slopes.m_array[i]; x != nullptr)
            for (const RoofSurf* f : {x->LeftSurf.ObjP(), x->RightSurf.ObjP()})
                if (f != nullptr && seen.insert(f).second)
                    m_faces.push_back(const_cast<RoofSurf*>(f));
}

void RoofSplits::KeyFaces(const Container<RoofSlope>& slopes)
{
    const auto mix = [](std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); };
    const auto bits = [](double d) {
        std::uint64_t u = 0;
        std::memcpy(&u, &d, sizeof u);
        return u;
    };
    GatherFaces(slopes);
    for (const RoofSurf* f : m_faces) {
        std::uint64_t h = 0;
        for (const Container<SSlave<RoofSlope>>* list : {&f->StartSide, &f->EndSide}) {
            h = mix(h, static_cast<std::uint64_t>(list->Count()));
            for (int i = 0; i < list->Count(); i++) {
                const RoofSlope* x = list->m_array[i]->ObjP();
                if (x == nullptr) {
                    h = mix(h, 1);
                    continue;
                }
                h = mix(h, static_cast<std::uint32_t>(x->SlopeI));
                h = mix(h, reinterpret_cast<std::uintptr_t>(x->StartPnt().ObjP()));
                if (const RoofPnt* e = x->EndPnt().ObjP(); e != nullptr) {
                    h = mix(h, reinterpret_cast<std::uintptr_t>(e));
                    h = mix(h, bits(e->Pos2D.x));
                    h = mix(h, bits(e->Pos2D.y));
                    h = mix(h, static_cast<std::uint64_t>(e->m_slopes.Count()));
                }
            }
        }
        m_faceKeys[f] = h;
    }
}

std::uint64_t RoofSplits::KeyOf(const std::vector<const RoofSurf*>& faces) const
{
    std::uint64_t h = faces.size();
    for (const RoofSurf* f : faces) {
        const auto it = m_faceKeys.find(f);
        h = (h * 0x100000001b3ULL) ^ (it == m_faceKeys.end() ? 0 : it->second);
    }
    return h;
}

// The lowest split of an open line, ties within tol by the lines' order: a
// line is judged again only where a face it was judged on changed, and a
// closed line in the way is sought only for one that would come lowest.
RoofSplits::Pick RoofSplits::FindLowest(Container<RoofSlope>& slopes, const CSys<double>& frame, double tol,
                                        const InTheWay& inTheWay)
{
    KeyFaces(slopes);
    Pick split;
    for (int i = 0; i < slopes.Count(); i++) {
        RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || !IsSplitting(*s, frame))
            continue;
        Held& held = m_held[s->SlopeI];
        if (held.faces.empty() || KeyOf(held.faces) != held.key) {
            held.found = FindFront(*s, slopes, frame, tol, held.pick, held.faces);
            held.key = KeyOf(held.faces);
        }
        if (!held.found || !(held.pick.h < split.h - tol))
            continue;
        // A closed line across the run, or a point on it, comes first.
        if (inTheWay(*s, held.pick.cand.t, CalcRoofPos2D(frame, held.pick.cand.q)))
            continue;
        split = held.pick;
    }
    return split;
}

double RoofSplits::LowestHeight(Container<RoofSlope>& slopes, const CSys<double>& frame, double tol,
                                const InTheWay& inTheWay)
{
    return FindLowest(slopes, frame, tol, inTheWay).h;
}

bool RoofSplits::TakeLowest(Container<RoofSlope>& slopes, Container<RoofPnt>& points, const CSys<double>& frame,
                            double tol, const InTheWay& inTheWay)
{
    const Pick split = FindLowest(slopes, frame, tol, inTheWay);
    if (split.s == nullptr || !(split.h < LowestPairHeight(slopes, frame, tol) - tol) ||
        !MakeSplit(*split.s, split.cand.face, split.cand.q, slopes, points, frame))
        return false;
    m_done.insert(split.s->SlopeI);
    return true;
}
