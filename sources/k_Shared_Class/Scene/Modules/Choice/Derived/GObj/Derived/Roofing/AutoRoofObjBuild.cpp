// The automatic roof's build: the parent's outline at its top, the flat base
// faces it bounds, and over each base face's outer loop the roof graph
// solved and turned into flat surfaces; then every surface a polygon.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

// Level or upright face planes give the solver no meeting points.
constexpr double kSlopeMargin = 1e-6;

bool IsSlopeRoofable(double slope)
{
    return slope > kSlopeMargin && slope < std::numbers::pi / 2 - kSlopeMargin;
}

// Twice the signed area of the loop's corners in the roof frame's footprint:
// positive anticlockwise seen from up. Measured about the first corner: about
// the frame's origin, a small loop far from it would lose its area in the
// products' rounding.
double LoopArea2D(const Container<BaseSegment<double>>& loop, const CSys<double>& frame)
{
    double twice = 0;
    if (loop.Count() == 0)
        return twice;
    const Vec2<double> o = CalcRoofPos2D(frame, loop.Get(0).StartCP());
    for (int i = 0; i < loop.Count(); i++) {
        const Vec2<double> a = CalcRoofPos2D(frame, loop.Get(i).StartCP()) - o;
        const Vec2<double> b = CalcRoofPos2D(frame, loop.Get(i).EndCP()) - o;
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

template <class T>
void Append(Container<T>& list, T* item, int grow)
{
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, item, grow);
}

std::string Counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// An unfinished roof lacks the faces its open slope lines bound: the user
// is told how many, and whether the step limit, steps going round or the solver
// stopped it.
// No step at all (a limit of 0 or less) is the user's own choice. True when
// the roof is left open, noted or not.
bool NoteUnfinishedRoof(const Container<RoofSlope>& slopes, int steps, int maxIter, const RoofStepCycle& cycle)
{
    int open = 0;
    for (int i = 0; i < slopes.Count(); i++)
        if (const RoofSlope* s = slopes.m_array[i]; s != nullptr && s->IsOpen())
            open++;
    if (open == 0)
        return false;
    if (maxIter <= 0)
        return true;
    const std::string lines = Counted(open, "slope line", "slope lines");
    if (cycle.period > 0)
        RoofNote("automatic roof: the solver's steps go round, every " + Counted(cycle.period, "step", "steps") +
                 " from step " + std::to_string(cycle.first) + " on, with " + lines +
                 " open; it stopped there, the faces they bound are left out, so the roof is open");
    else if (steps >= maxIter)
        RoofNote("automatic roof: the \"Max. Cycles\" limit of " + std::to_string(maxIter) + " steps was reached with " +
                 lines + " open; the faces they bound are left out, so the roof is open");
    else
        RoofNote("automatic roof: the solver found no meeting for " + lines + " after " + std::to_string(steps) +
                 " steps; the faces they bound are left out, so the roof is open");
    return true;
}

// An edge of an outline in the roof's footprint, its ends in the world.
struct FootEdge {
    Vec2<double> a, b;
    double lo, hi;
    Vec3<double> from, to;
};

void AddFootEdge(std::vector<FootEdge>& edges, const CSys<double>& frame, const Vec3<double>& from,
                 const Vec3<double>& to)
{
    const Vec2<double> a = CalcRoofPos2D(frame, from);
    const Vec2<double> b = CalcRoofPos2D(frame, to);
    edges.push_back({a, b, std::fmin(a.x, b.x), std::fmax(a.x, b.x), from, to});
}

// Where two of the edges cross, each edge's ends more than tol either side
// of the other's line. Ends within tol of the other edge only touch it (a
// corner of the next edge, a welded feature, a loop meeting another at a
// point), so edges that share an end never cross. The edges are taken in
// order of their least footprint x, each against those whose extent in x
// reaches it. True with the crossing point in at.
bool FindEdgeCrossing(std::vector<FootEdge>& edges, double tol, Vec3<double>& at)
{
    std::sort(edges.begin(), edges.end(), [](const FootEdge& l, const FootEdge& r) { return l.lo < r.lo; });
    // The signed distance of q from the line through e, 0 for an edge
    // without a length.
    const auto side = [](const FootEdge& e, const Vec2<double>& q) {
        const Vec2<double> d = e.b - e.a;
        const double len = d.Length();
        return len > 0 ? (d.x * (q.y - e.a.y) - d.y * (q.x - e.a.x)) / len : 0.0;
    };
    const auto apart = [tol](double u, double v) { return (u > tol && v < -tol) || (u < -tol && v > tol); };
    for (std::size_t i = 0; i < edges.size(); i++)
        for (std::size_t j = i + 1; j < edges.size() && edges[j].lo <= edges[i].hi + tol; j++) {
            const FootEdge& p = edges[i];
            const FootEdge& q = edges[j];
            const double qa = side(p, q.a);
            const double qb = side(p, q.b);
            if (!apart(qa, qb) || !apart(side(q, p.a), side(q, p.b)))
                continue;
            at = q.from + (q.to - q.from) * (qa / (qa - qb));
            return true;
        }
    return false;
}

// Whether the loop's outline crosses itself in the roof's footprint (the
// merging of points within tol may leave edges that near). A face folded
// over itself keeps its net area up, yet part of it faces down once it is
// cut into triangles.
bool IsFoldedInFootprint(const Container<BaseSegment<double>>& outer, const CSys<double>& frame, double tol)
{
    const int n = outer.Count();
    std::vector<FootEdge> edges;
    edges.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        AddFootEdge(edges, frame, outer.Get(i).StartCP(), outer.Get((i + 1) % n).StartCP());
    Vec3<double> at;
    return FindEdgeCrossing(edges, tol, at);
}

// A finished roof that is no closed solid faced outward, or has a face
// turned down or folded over itself in plan, is still shown as solved, but
// the user is told what is wrong. The roof's surfaces from first on and the
// base loop, run the other way, must meet each edge once each way; o is the
// base loop's orientation.
void NoteFaultyRoof(const Polys& mesh, int first, const Container<BaseSegment<double>>& loop, int o,
                    const CSys<double>& frame, double tol)
{
    const Vec3<double>& up = frame.m_k;
    std::unordered_map<std::uint64_t, int> runs;
    const auto key = [](int a, int b) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
    };
    const auto add = [&](const BaseSegment<double>& seg, bool back) {
        const int a = back ? seg.LastPnt() : seg.FirstPnt();
        const int b = back ? seg.FirstPnt() : seg.LastPnt();
        if (a != b)
            runs[key(a, b)]++;
    };
    for (int i = 0; i < loop.Count(); i++)
        add(loop.Get(i), o == 1);
    int down = 0;
    int folded = 0;
    for (int s = first; s < mesh.m_surfs.Count(); s++) {
        if (mesh.m_surfs.IsEmpty(s))
            continue;
        const Surf& surf = mesh.m_surfs.Get(s);
        // A needle of two edges there and back, which a face pinched to
        // nothing leaves, bounds nothing: its polygon has no area.
        int edges = 0;
        for (int ih = 0; ih < surf.IhCount(); ih++)
            for (int i = 0; i < surf.EdgCount(ih); i++)
                edges += surf.Edgs(ih).Get(i).FirstPnt() != surf.Edgs(ih).Get(i).LastPnt() ? 1 : 0;
        if (edges < 3)
            continue;
        for (int ih = 0; ih < surf.IhCount(); ih++)
            for (int i = 0; i < surf.EdgCount(ih); i++)
                add(surf.Edgs(ih).Get(i), false);
        // Newell's sum about the face's first corner, which keeps a small
        // face far from the origin from losing its area in rounding.
        const Container<BaseSegment<double>>& outer = surf.Edgs(0);
        Vec3<double> area;
        if (outer.Count() > 0) {
            const Vec3<double> o0 = outer.Get(0).StartCP();
            for (int i = 0; i < outer.Count(); i++)
                area += (outer.Get(i).StartCP() - o0).Cross(outer.Get(i).EndCP() - o0);
        }
        if (!(area.Dot(up) > 0))
            down++;
        else if (IsFoldedInFootprint(outer, frame, tol))
            folded++;
    }
    int open = 0;
    int crossed = 0;
    for (const auto& [run, n] : runs) {
        const auto back = runs.find(run << 32 | run >> 32);
        const int m = back == runs.end() ? 0 : back->second;
        if (n == 1 && m == 0)
            open++;
        else if (n != 1 || m != 1)
            crossed += n;
    }
    if (open == 0 && crossed == 0 && down == 0 && folded == 0)
        return;
    std::string what;
    const auto join = [&](const std::string& part) { what += (what.empty() ? "" : ", ") + part; };
    if (open > 0)
        join(Counted(open, "edge", "edges") + " with no face on the other side, so it is open");
    if (crossed > 0)
        join(Counted(crossed, "edge", "edges") + " shared by faces that run the same way or by more than two, so "
                                                 "it is not faced consistently");
    if (down > 0)
        join(Counted(down, "face", "faces") + " facing down");
    if (folded > 0)
        join(Counted(folded, "face", "faces") + " folded over in plan");
    RoofNote("automatic roof: the solved roof has " + what + "; it is shown as solved");
}

// The roof over one base face's outer loop into mesh; false, with a note,
// when a point it would store is not finite.
bool RoofOverLoop(Polys& mesh, Surf& base, int maxIter, const CSys<double>& frame, double slope, double tol)
{
    const Container<BaseSegment<double>>& loop = base.Edgs(0);
    const int e = loop.Count();
    const double area = LoopArea2D(loop, frame);
    if (e < 3 || !(std::fabs(area) > 0) || !std::isfinite(area)) {
        RoofNote("automatic roof: a base face without an area in the roof's footprint; no roof over it");
        return true;
    }
    const int o = area > 0 ? 1 : 0;
    // Declared so that the points go first, then the slope lines, then the
    // faces.
    Container<RoofSurf> faces;
    Container<RoofSlope> slopes;
    Container<RoofPnt> points;
    for (int k = 0; k < e; k++) {
        const int i = o == 1 ? k : e - 1 - k;
        Append(faces, new RoofSurf(i, loop.Get(i), o, frame.m_k, slope), e);
    }
    const int n = faces.Count();
    for (int k = 0; k < n; k++)
        Append(slopes, new RoofSlope(slopes.Count(), points, faces.GetM(k), faces.GetM((k + 1) % n), frame), n);
    RoofStepCycle cycle;
    const int steps = SolveRoofSteps(slopes, points, frame, tol, maxIter, &cycle);
    const char* why = nullptr;
    if (!IsRoofFinite(slopes, points, why)) {
        RoofNote(std::string("automatic roof: ") + why + " is not finite; nothing built");
        return false;
    }
    const bool unfinished = NoteUnfinishedRoof(slopes, steps, maxIter, cycle);
    for (int i = 0; i < points.Count(); i++)
        if (RoofPnt* p = points.m_array[i]; p != nullptr && p->PntI == -1)
            p->PntI = mesh.m_pnts.AddPnt(p->Pos);
    const int first = mesh.m_surfs.Count();
    for (int i = 0; i < faces.Count(); i++)
        faces.GetM(i).AllocFSurf(mesh, frame.m_k);
    if (!unfinished)
        NoteFaultyRoof(mesh, first, loop, o, frame, tol);
    return true;
}

// Whether the footprint point q lies inside an odd number of the outline
// loops; a loop passing within tol of q does not count.
bool IsInsideOddLoops(const Curs& outline, const CSys<double>& frame, const Vec2<double>& q, double tol)
{
    bool odd = false;
    for (int c = 0; c < outline.m_curs.Count(); c++) {
        if (outline.m_curs.IsEmpty(c))
            continue;
        const Container<BaseSegment<double>>& loop = outline.m_curs.Get(c).Segs();
        bool inside = false;
        bool on = false;
        for (int i = 0; i < loop.Count() && !on; i++) {
            const Vec2<double> a = CalcRoofPos2D(frame, loop.Get(i).StartCP());
            const Vec2<double> b = CalcRoofPos2D(frame, loop.Get(i).EndCP());
            const Vec2<double> ab = b - a;
            const double len2 = ab.x * ab.x + ab.y * ab.y;
            const double t = len2 > 0 ? std::clamp(((q.x - a.x) * ab.x + (q.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0;
            const double dx = a.x + t * ab.x - q.x;
            const double dy = a.y + t * ab.y - q.y;
            on = dx * dx + dy * dy <= tol * tol;
            if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * ab.x / ab.y)
                inside = !inside;
        }
        if (!on && inside)
            odd = !odd;
    }
    return odd;
}

// The base faces that fill a hole of the outline: a ring's courtyard, which
// the faces between the loops include, is no part of the parent's top.
void DropCourtyards(Polys& mesh, const Curs& outline, const CSys<double>& frame, double tol)
{
    int kept = 0;
    for (int s = 0; s < mesh.m_surfs.Count(); s++) {
        Surf* surf = mesh.m_surfs.m_array[s];
        bool hole = false;
        if (surf != nullptr && surf->IhCount() > 0 && surf->Edgs(0).Count() > 0) {
            const BaseSegment<double>& seg = surf->Edgs(0).Get(0);
            const Vec2<double> q = CalcRoofPos2D(frame, (seg.StartCP() + seg.EndCP()) * 0.5);
            hole = IsInsideOddLoops(outline, frame, q, tol);
        }
        if (hole) {
            delete surf;
            continue;
        }
        mesh.m_surfs.m_array[kept++] = surf;
    }
    mesh.m_surfs.m_count = kept;
}

// Where an outline loop of the parent's top gives no base face, its roof
// is lost: the loops' area, holes taken off by their nesting, against the
// base faces' area, beyond what merging corners within the tolerance may
// move (the tolerance along every loop). True when noted.
bool NoteLostOutline(const Polys& mesh, const Curs& outline, const CSys<double>& frame, double tol)
{
    double region = 0;
    double rim = 0;
    for (int c = 0; c < outline.m_curs.Count(); c++) {
        if (outline.m_curs.IsEmpty(c) || outline.m_curs.Get(c).Segs().Count() == 0)
            continue;
        const Container<BaseSegment<double>>& loop = outline.m_curs.Get(c).Segs();
        const BaseSegment<double>& seg = loop.Get(0);
        const Vec2<double> q = CalcRoofPos2D(frame, (seg.StartCP() + seg.EndCP()) * 0.5);
        const double area = std::fabs(LoopArea2D(loop, frame)) / 2;
        region += IsInsideOddLoops(outline, frame, q, tol) ? -area : area;
        for (int i = 0; i < loop.Count(); i++)
            rim += (CalcRoofPos2D(frame, loop.Get(i).EndCP()) - CalcRoofPos2D(frame, loop.Get(i).StartCP())).Length();
    }
    double based = 0;
    for (int s = 0; s < mesh.m_surfs.Count(); s++)
        if (!mesh.m_surfs.IsEmpty(s))
            for (int ih = 0; ih < mesh.m_surfs.Get(s).IhCount(); ih++)
                based += (ih == 0 ? 0.5 : -0.5) * std::fabs(LoopArea2D(mesh.m_surfs.Get(s).Edgs(ih), frame));
    if (!(region - based > tol * rim))
        return false;
    RoofNote("automatic roof: " + std::to_string(region - based) + " of the " + std::to_string(region) +
             " square units within the outline of the parent's top give no base face, so no roof rises over them "
             "(the tolerance is " + std::to_string(tol) + ")");
    return true;
}

// Where two edges of the outline loops cross in the roof's footprint (as
// FindEdgeCrossing reads them): such an outline bounds no region, so it has
// no straight skeleton, and its base faces come out overlapping or turned.
// True with the crossing point in at.
bool FindOutlineCrossing(const Curs& outline, const CSys<double>& frame, double tol, Vec3<double>& at)
{
    std::vector<FootEdge> edges;
    for (int c = 0; c < outline.m_curs.Count(); c++) {
        if (outline.m_curs.IsEmpty(c))
            continue;
        const Container<BaseSegment<double>>& loop = outline.m_curs.Get(c).Segs();
        for (int i = 0; i < loop.Count(); i++)
            // A curved edge's chord is not the edge: it is not read.
            if (loop.Get(i).IsLine())
                AddFootEdge(edges, frame, loop.Get(i).StartCP(), loop.Get(i).EndCP());
    }
    return FindEdgeCrossing(edges, tol, at);
}

} // namespace

void AutoRoofObj::AllocAutoRoof(GObj& parent, int maxIter, const CSys<double>& frame, double slope, double joinTol,
                                double tol)
{
    BBox<double> box;
    CalcPolysBox(box, *this, parent, ec_FloorMode(1), frame, tol);
    if (!box.IsActive()) {
        RoofNote("automatic roof: the parent has no faces or lines, or the roof's up axis is no axis of its "
                 "frame; nothing built");
        return;
    }
    // The solver's footprint frame, below, reads the outline the same.
    const CSys<double> solver(frame.m_i, frame.m_k.Cross(frame.m_i), frame.m_k, frame.m_o);
    if (Vec3<double> at; FindOutlineCrossing(m_curs, solver, tol, at)) {
        RoofNote("automatic roof: Refused: the outline of the parent's top crosses itself at (" + NoteNumber(at.x) +
                 ", " + NoteNumber(at.y) + ", " + NoteNumber(at.z) +
                 "); an outline that crosses itself bounds no region to roof over; nothing built");
        return;
    }
    Polys& mesh = m_polys;
    GObj::AllocPolysBetweenCurs(mesh, m_cgroups, 0, frame.m_k, nullptr, joinTol, tol);
    mesh.RefreshSurfTop();
    mesh.MergeCoplanar(true, true, 1e-10);
    mesh.AllocSurfEdges(nullptr);
    mesh.DeletePols();
    DropCourtyards(mesh, m_curs, frame, tol);
    mesh.RefreshSurfTop();
    const bool lost = NoteLostOutline(mesh, m_curs, frame, tol);

    // The direction frames are left-handed; the solver reads anticlockwise
    // in its footprint axes as seen from up, so it gets the same up axis
    // with a right-handed footprint (made above).
    const bool roofable = IsSlopeRoofable(slope);
    if (!roofable)
        RoofNote("automatic roof: slope " + std::to_string(slope) +
                 " is outside (0, pi/2); the base faces only");
    const int count = mesh.m_surfs.Count();
    if (count == 0 && !lost)
        RoofNote("automatic roof: no closed outline lies in the plane of the parent's top; nothing built");
    for (int s = 0; s < count; s++) {
        if (mesh.m_surfs.IsEmpty(s))
            continue;
        if (roofable && !RoofOverLoop(mesh, mesh.m_surfs.GetM(s), maxIter, solver, slope, tol)) {
            ClearPolygonSet(mesh);
            return;
        }
        // Loop 0 is kept as the roof's edges were copied: the base turns
        // down only now.
        mesh.m_surfs.GetM(s).AlignSurf(-frame.m_k);
    }
    mesh.FSurfsToPols();
}
