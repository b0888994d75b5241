// The automatic roof's build: the parent's outline at its top, the flat base
// faces it bounds, and over each base face's outer loop the roof graph
// solved and turned into flat surfaces; then every surface a polygon.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"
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

// An unfinished roof lacks the faces its open slope lines bound: the user
// is told how many, and whether the step limit or the solver stopped it.
// No step at all (a limit of 0 or less) is the user's own choice.
void NoteUnfinishedRoof(const Container<RoofSlope>& slopes, int steps, int maxIter)
{
    int open = 0;
    for (int i = 0; i < slopes.Count(); i++)
        if (const RoofSlope* s = slopes.m_array[i]; s != nullptr && s->IsOpen())
            open++;
    if (open == 0 || maxIter <= 0)
        return;
    const std::string lines = std::to_string(open) + (open == 1 ? " slope line" : " slope lines");
    if (steps >= maxIter)
        RoofNote("automatic roof: the \"Max. Cycles\" limit of " + std::to_string(maxIter) + " steps was reached with " +
                 lines + " open; the faces they bound are left out, so the roof is open");
    else
        RoofNote("automatic roof: the solver found no meeting for " + lines + " after " + std::to_string(steps) +
                 " steps; the faces they bound are left out, so the roof is open");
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
    const int steps = SolveRoofSteps(slopes, points, frame, tol, maxIter);
    const char* why = nullptr;
    if (!IsRoofFinite(slopes, points, why)) {
        RoofNote(std::string("automatic roof: ") + why + " is not finite; nothing built");
        return false;
    }
    NoteUnfinishedRoof(slopes, steps, maxIter);
    for (int i = 0; i < points.Count(); i++)
        if (RoofPnt* p = points.m_array[i]; p != nullptr && p->PntI == -1)
            p->PntI = mesh.m_pnts.AddPnt(p->Pos);
    for (int i = 0; i < faces.Count(); i++)
        faces.GetM(i).AllocFSurf(mesh, frame.m_k);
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
    Polys& mesh = m_polys;
    GObj::AllocPolysBetweenCurs(mesh, m_cgroups, 0, frame.m_k, nullptr, joinTol, tol);
    mesh.RefreshSurfTop();
    mesh.MergeCoplanar(true, true, 1e-10);
    mesh.AllocSurfEdges(nullptr);
    mesh.DeletePols();
    DropCourtyards(mesh, m_curs, frame, tol);
    mesh.RefreshSurfTop();

    // The direction frames are left-handed; the solver reads anticlockwise
    // in its footprint axes as seen from up, so it gets the same up axis
    // with a right-handed footprint.
    const CSys<double> solver(frame.m_i, frame.m_k.Cross(frame.m_i), frame.m_k, frame.m_o);
    const bool roofable = IsSlopeRoofable(slope);
    if (!roofable)
        RoofNote("automatic roof: slope " + std::to_string(slope) +
                 " is outside (0, pi/2); the base faces only");
    const int count = mesh.m_surfs.Count();
    if (count == 0)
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
