// The split events of the roof's solver, each taken before any meeting of
// lines on shared faces above it.
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSolverSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

RoofSplits::Line& RoofSplits::LineOf(const RoofSlope& s, const Container<RoofSlope>& slopes, const CSys<double>& frame,
                                     double tol)
{
    const std::size_t at = static_cast<std::size_t>(s.SlopeI);
    if (m_lines.size() <= at)
        m_lines.resize(at + 1);
    if (m_lines[at] != nullptr)
        return *m_lines[at];
    GatherFaces(slopes);
    m_lines[at] = std::make_unique<Line>();
    Line& line = *m_lines[at];
    const RoofSurf* a = s.LeftSurf.ObjP();
    const RoofSurf* b = s.RightSurf.ObjP();
    const double hs = CalcRoofHeight(frame, s.StartPnt()->Pos);
    for (std::size_t i = 0; i < m_faces.size(); i++) {
        RoofSurf* f = m_faces[i];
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
        line.pending.push_back({t, f, static_cast<int>(i), q});
    }
    std::make_heap(line.pending.begin(), line.pending.end(), IsCandAfter);
    // Its own faces bound its run by their meetings.
    for (const RoofSurf* f : {a, b})
        if (const int i = FaceIndex(f); i >= 0)
            Read(i, s.SlopeI, -1);
    return line;
}

bool RoofSplits::IsSplitting(const RoofSlope& s) const
{
    return s.IsOpen() && !s.StartPnt().IsEmpty() && s.Dir2D.Length() > 0 && m_done.count(s.SlopeI) == 0;
}

// The lowest split of s that comes before its first meeting with a line on
// one of its faces, ties within tol by the faces' edges' order. The
// candidates before the first stale one and the first inside one kept
// their judgement, none of them inside: the search goes on from there.
bool RoofSplits::FindFront(RoofSlope& s, Line& line, const CSys<double>& frame, double tol, Pick& pick)
{
    const std::vector<Cand>& cands = line.cands;
    if (cands.empty() && line.pending.empty())
        return false;
    std::size_t from = line.firstInside;
    if (!line.judged || line.ownChanged) {
        line.bound = FirstPairParam(s, frame, tol);
        from = 0;
    } else {
        for (const std::size_t k : line.stale) {
            if (k >= line.firstInside || line.judgedAt[k] == m_faceVersions[cands[k].faceI])
                continue;
            line.judgedAt[k] = m_faceVersions[cands[k].faceI];
            line.inside[k] = IsInsideFaceFront(*cands[k].face, s, CalcRoofPos2D(frame, cands[k].q), frame, tol) ? 1 : 0;
            if (line.inside[k] != 0)
                from = std::min(from, k);
        }
    }
    line.stale.clear();
    // By index, as taking candidates off the heap moves the list.
    std::size_t best = SIZE_MAX;
    std::size_t i = from;
    line.firstInside = cands.size();
    for (;; i++) {
        if (i == cands.size() && !Pull(line))
            break;
        const Cand& c = cands[i];
        if (!(c.t < line.bound - tol) || (best != SIZE_MAX && !(c.t < cands[best].t + tol)))
            break;
        if (i >= line.reach) {
            Read(c.faceI, s.SlopeI, static_cast<int>(i));
            line.reach = i + 1;
        }
        // Versions count from 1, so a candidate never judged is judged.
        if (line.judgedAt[i] != m_faceVersions[c.faceI]) {
            line.judgedAt[i] = m_faceVersions[c.faceI];
            line.inside[i] = IsInsideFaceFront(*c.face, s, CalcRoofPos2D(frame, c.q), frame, tol) ? 1 : 0;
        }
        if (line.inside[i] == 0)
            continue;
        if (best == SIZE_MAX) {
            line.firstInside = i;
            best = i;
        } else if (c.face->EdgeI < cands[best].face->EdgeI) {
            best = i;
        }
    }
    if (best == SIZE_MAX)
        line.firstInside = i;
    line.ownChanged = false;
    if (best == SIZE_MAX)
        return false;
    const Cand& found = cands[best];
    RoofSurf* a = s.LeftSurf.ObjMP();
    RoofSurf* b = s.RightSurf.ObjMP();
    Vec2<double> dir;
    int kind = 0;
    if (!SplitLineDir(*found.face, *b, s, true, frame, dir, kind) ||
        !SplitLineDir(*a, *found.face, s, false, frame, dir, kind))
        return false;
    pick.s = &s;
    pick.cand = found;
    pick.h = CalcRoofHeight(frame, found.q);
    return true;
}

// The line's next candidate by parameter, ties by the faces' edges' order,
// moved from the heap onto the list; false when none is left.
bool RoofSplits::Pull(Line& line)
{
    if (line.pending.empty())
        return false;
    std::pop_heap(line.pending.begin(), line.pending.end(), IsCandAfter);
    line.cands.push_back(line.pending.back());
    line.pending.pop_back();
    line.judgedAt.push_back(0);
    line.inside.push_back(0);
    return true;
}

void RoofSplits::GatherFaces(const Container<RoofSlope>& slopes)
{
    if (m_facesFound)
        return;
    m_facesFound = true;
    for (int i = 0; i < slopes.Count(); i++)
        if (const RoofSlope* x = slopes.m_array[i]; x != nullptr)
            for (const RoofSurf* f : {x->LeftSurf.ObjP(), x->RightSurf.ObjP()})
                if (f != nullptr && m_faceIndex.try_emplace(f, static_cast<int>(m_faces.size())).second)
                    m_faces.push_back(const_cast<RoofSurf*>(f));
    m_faceVersions.assign(m_faces.size(), 1);
    m_readers.assign(m_faces.size(), {});
}

int RoofSplits::FaceIndex(const RoofSurf* f) const
{
    const auto it = m_faceIndex.find(f);
    return it == m_faceIndex.end() ? -1 : it->second;
}

void RoofSplits::Read(int faceI, int slopeI, int cand)
{
    m_readers[static_cast<std::size_t>(faceI)].push_back({slopeI, cand});
}

void RoofSplits::Changed(int faceI)
{
    if (faceI < 0)
        return;
    m_faceVersions[static_cast<std::size_t>(faceI)]++;
    for (const Reader& r : m_readers[static_cast<std::size_t>(faceI)]) {
        Line& line = *m_lines[static_cast<std::size_t>(r.slopeI)];
        line.changed = true;
        if (r.cand < 0)
            line.ownChanged = true;
        else
            line.stale.push_back(static_cast<std::size_t>(r.cand));
    }
}

// A face changes with its side lines: one added or gone, or one that
// starts or ends at another point. Every line is on the side lists of its
// two faces and of no other, so what changed is read off the lines.
void RoofSplits::FindChangedFaces(const Container<RoofSlope>& slopes)
{
    GatherFaces(slopes);
    const std::size_t n = static_cast<std::size_t>(slopes.Count());
    if (m_seen.size() < n)
        m_seen.resize(n);
    for (std::size_t i = 0; i < n; i++) {
        const RoofSlope* x = slopes.m_array[i];
        Seen& seen = m_seen[i];
        const RoofPnt* start = x != nullptr ? x->StartPnt().ObjP() : nullptr;
        const RoofPnt* end = x != nullptr ? x->EndPnt().ObjP() : nullptr;
        const Vec2<double> end2 = end != nullptr ? end->Pos2D : Vec2<double>();
        if (x == seen.s && start == seen.start && end == seen.end && end2.x == seen.end2.x && end2.y == seen.end2.y)
            continue;
        Changed(seen.left);
        Changed(seen.right);
        if (x != seen.s) {
            seen.s = x;
            seen.left = x != nullptr ? FaceIndex(x->LeftSurf.ObjP()) : -1;
            seen.right = x != nullptr ? FaceIndex(x->RightSurf.ObjP()) : -1;
            Changed(seen.left);
            Changed(seen.right);
        }
        seen.start = start;
        seen.end = end;
        seen.end2 = end2;
    }
}

// The lowest split of an open line, ties within tol by the lines' order: a
// line is judged again only where a face it reads changed, and a closed
// line in the way is sought only for one that would come lowest.
RoofSplits::Pick RoofSplits::FindLowest(Container<RoofSlope>& slopes, const CSys<double>& frame, double tol,
                                        const InTheWay& inTheWay)
{
    FindChangedFaces(slopes);
    for (; m_scanned < slopes.Count(); m_scanned++)
        if (const RoofSlope* s = slopes.m_array[m_scanned]; s != nullptr && IsReflexSlope(*s, frame))
            m_reflex.push_back(m_scanned);
    Pick split;
    for (const int i : m_reflex) {
        RoofSlope* s = slopes.m_array[i];
        if (s == nullptr || !IsSplitting(*s))
            continue;
        Line& line = LineOf(*s, slopes, frame, tol);
        if (!line.judged || line.changed) {
            line.found = FindFront(*s, line, frame, tol, line.pick);
            line.judged = true;
            line.changed = false;
        }
        if (!line.found || !(line.pick.h < split.h - tol))
            continue;
        // A closed line across the run, or a point on it, comes first.
        if (inTheWay(*s, line.pick.cand.t, CalcRoofPos2D(frame, line.pick.cand.q)))
            continue;
        split = line.pick;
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
