#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/RayObj.h"

namespace {

double DistPntSeg(const Vec3<double>& c, const Vec3<double>& a, const Vec3<double>& b)
{
    const Vec3<double> d = b - a;
    const double dd = d.Dot(d);
    const double t = dd == 0 ? 1.0 : (c - a).Dot(d) / dd;
    if (t <= 0)
        return (c - a).Length();
    if (t >= 1)
        return (c - b).Length();
    return (c - (a + d * t)).Length();
}

template <class T>
void AddOwned(Container<T>& list, T* item, int countplus)
{
    ::AddItemToArray(list.m_array, list.m_count, list.m_count_mem, item, countplus);
}

// The point store of from replaces that of to: records, topology and UV
// entries of to's points go, from's records come.
void TakePoints(Polys& to, const Polys& from)
{
    to.m_pnts.PntsArrayM().Reset();
    to.m_pnts.PtM().Reset();
    to.m_pnts.UvM().Reset();
    const DynamicArray<Pnt<double>>& src = from.m_pnts.PntsArray();
    to.m_pnts.PntsArrayM().AddArrayToArray(src.m_array, src.Count(), src.CountMem());
}

void AppendPoints(Polys& to, const Polys& from)
{
    const DynamicArray<Pnt<double>>& src = from.m_pnts.PntsArray();
    to.m_pnts.PntsArrayM().AddArrayToArray(src.m_array, src.Count(), src.CountMem());
}

void AppendList(DynamicArray<int>& to, const DynamicArray<int>& from)
{
    for (int k = 0; k < from.Count(); k++)
        to.AddItemToArray(from.Get(k), from.Count());
}

// Floods mesh from the seeds of row k (which may be empty) into out.
void FloodFromRow(CutEdg& mesh, DynamicArray<int>& out, const DynamicArray2D<int, 1, 1>& seeds, int k)
{
    const int n = k < seeds.count_mem ? seeds.countII[k] : 0;
    mesh.FloodUncutPols(out, n > 0 ? seeds.ArrayP(k) : nullptr, n);
}

// Six times the volume the mesh's polygons enclose, signed: negative when
// they face inward.
double EnclosedSix(const Polys& mesh)
{
    double v = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        const Vec3<double>& a = pol.PntPos(0);
        for (int k = 1; k + 1 < pol.Count(); k++)
            v += a.Dot(pol.PntPos(k).Cross(pol.PntPos(k + 1)));
    }
    return v;
}

// A point's coordinates in the plane of the two axes that the normal n
// leans on least.
auto InPlaneOf(const Vec3<double>& n)
{
    const int drop = std::fabs(n.x) >= std::fabs(n.y) && std::fabs(n.x) >= std::fabs(n.z) ? 0 : (std::fabs(n.y) >= std::fabs(n.z) ? 1 : 2);
    return [drop](const Vec3<double>& p) {
        return drop == 0 ? Vec2<double>(p.y, p.z) : (drop == 1 ? Vec2<double>(p.z, p.x) : Vec2<double>(p.x, p.y));
    };
}

// Whether the two triangles (2D) overlap by more than tol across every
// separating direction: an area in common, not only an edge or a corner.
bool TrianglesOverlap(const std::array<Vec2<double>, 3>& a, const std::array<Vec2<double>, 3>& b, double tol)
{
    for (const auto* t : {&a, &b})
        for (int k = 0; k < 3; k++) {
            const Vec2<double> e = (*t)[std::size_t((k + 1) % 3)] - (*t)[std::size_t(k)];
            const double len = std::sqrt(e.x * e.x + e.y * e.y);
            if (len == 0)
                return false;
            const Vec2<double> n(-e.y / len, e.x / len);
            double lo[2] = {1e300, 1e300};
            double hi[2] = {-1e300, -1e300};
            for (int s = 0; s < 2; s++)
                for (const Vec2<double>& p : s == 0 ? a : b) {
                    lo[s] = std::min(lo[s], n.x * p.x + n.y * p.y);
                    hi[s] = std::max(hi[s], n.x * p.x + n.y * p.y);
                }
            if (std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]) <= tol)
                return false;
        }
    return true;
}

// Opposite within a hair in their dot: unit facings of faces on one plane
// seen from both sides; false with a zero facing.
bool IsOpposite(const Vec3<double>& na, const Vec3<double>& nb)
{
    return !(na.Dot(nb) > -1 + 1e-9);
}

// A polygon's box for the grid, widened by margin; none for a polygon
// without an area, a box met by every one where the polygon has none.
BoxGrid::Box GridBoxOf(const Pol& pol, double margin)
{
    BoxGrid::Box out;
    if (pol.Count() < 3)
        return out;
    out.has = true;
    for (int c = 0; c < 3; c++) {
        out.lo[c] = pol.m_box.IsActive() ? pol.m_box.m_min[c] - margin : NAN;
        out.hi[c] = pol.m_box.IsActive() ? pol.m_box.m_max[c] + margin : NAN;
    }
    return out;
}

// Whether the two polygons run over the same points (either way round).
bool SamePoints(const Pol& a, const Pol& b)
{
    if (a.Count() != b.Count())
        return false;
    std::vector<int> x;
    std::vector<int> y;
    for (int k = 0; k < a.Count(); k++) {
        x.push_back(a.PntI(k));
        y.push_back(b.PntI(k));
    }
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// A volume of solids side by side whose corners meet (one piece of the
// sink through its shared points), into the closed shells it holds, where
// some of its polygons lie on each other face to face: two over the same
// points are the face between two solids and go (their elements into
// removed); the rest fall apart along edges that other than two polygons
// share. False, shells empty, where no polygons lie on each other or the
// volume stays one shell that loses none.
bool SplitShells(CutEdg& V, std::vector<std::unique_ptr<Polys>>& shells, DynamicArray<int>& removed, double tol)
{
    const int n = V.m_pols.Count();
    std::vector<std::pair<int, int>> pairs;
    FaceOnFacePairs(V, tol, pairs);
    if (pairs.empty())
        return false;
    std::vector<bool> gone(std::size_t(n), false);
    for (const auto& [a, b] : pairs)
        if (!gone[std::size_t(a)] && !gone[std::size_t(b)] && SamePoints(V.m_pols.Get(a), V.m_pols.Get(b)))
            gone[std::size_t(a)] = gone[std::size_t(b)] = true;
    // Polygons joined across edges of exactly two of them.
    std::vector<int> root(static_cast<std::size_t>(n));
    for (int p = 0; p < n; p++)
        root[std::size_t(p)] = p;
    const auto find = [&](int p) {
        while (root[std::size_t(p)] != p)
            p = root[std::size_t(p)] = root[std::size_t(root[std::size_t(p)])];
        return p;
    };
    std::map<std::pair<int, int>, std::vector<int>> edges;
    for (int p = 0; p < n; p++) {
        const Pol& pol = V.m_pols.Get(p);
        if (gone[std::size_t(p)])
            continue;
        for (int k = 0; k < pol.Count(); k++) {
            const int i = pol.PntI(k);
            const int j = pol.PntI((k + 1) % pol.Count());
            if (i != j)
                edges[{std::min(i, j), std::max(i, j)}].push_back(p);
        }
    }
    for (const auto& [edge, pols] : edges)
        if (pols.size() == 2)
            root[std::size_t(find(pols[0]))] = find(pols[1]);
    std::vector<int> groups;
    for (int p = 0; p < n; p++)
        if (!gone[std::size_t(p)] && std::find(groups.begin(), groups.end(), find(p)) == groups.end())
            groups.push_back(find(p));
    const bool lost = std::find(gone.begin(), gone.end(), true) != gone.end();
    if (groups.size() <= 1 && !lost)
        return false;
    for (int p = 0; p < n; p++)
        if (gone[std::size_t(p)] && V.m_pols.Get(p).Attr1 != -1)
            removed.AddItemToArray(V.m_pols.Get(p).Attr1, 16);
    for (const int g : groups) {
        auto shell = std::make_unique<Polys>(V.ex_elems);
        shell->AddPolysNurbsUV(V, true, false, false);
        for (int p = 0; p < n; p++)
            if (gone[std::size_t(p)] || find(p) != g)
                shell->ClearPol(p);
        shell->CompactPols();
        shells.push_back(std::move(shell));
    }
    return true;
}

// The cut writes a result that touches itself along an edge as two sheets,
// the second running the edge through a point of its own at its middle,
// over copies of its ends where they part (GObj::WriteCutResult). Read
// again, that point goes and the copies are their first sheet's points: the
// edge has four faces as the cut first made it, and a later cut that joins
// the sheets there meets no point on one of them alone. The elements whose
// loops changed and those of the first sheet on such an edge go into
// rejoined, for the cut to write anew.
void RejoinSheets(std::vector<std::vector<int>>& loops, const VectorArray<Vec3<double>, double>& pos, int npnts,
                  std::vector<int>& rejoined)
{
    // Most targets have no such point: a count of corners and the middles
    // of the neighbours rule them out before any table is built.
    std::vector<int> uses(static_cast<std::size_t>(npnts), 0);
    for (const std::vector<int>& loop : loops)
        for (const int p : loop)
            uses[std::size_t(p)]++;
    bool maybe = false;
    for (std::size_t f = 0; f < loops.size() && !maybe; f++) {
        const std::vector<int>& loop = loops[f];
        for (std::size_t k = 0; k < loop.size() && !maybe; k++)
            maybe = uses[std::size_t(loop[k])] == 2 &&
                    pos.Get(loop[k]) == (pos.Get(loop[(k + loop.size() - 1) % loop.size()]) +
                                         pos.Get(loop[(k + 1) % loop.size()])) * 0.5;
    }
    if (!maybe)
        return;
    std::vector<std::vector<std::pair<int, int>>> at(static_cast<std::size_t>(npnts));
    for (int f = 0; f < int(loops.size()); f++)
        for (int k = 0; k < int(loops[std::size_t(f)].size()); k++)
            at[std::size_t(loops[std::size_t(f)][std::size_t(k)])].push_back({f, k});
    // The points at each position.
    std::map<std::tuple<double, double, double>, std::vector<int>> same;
    for (int a = 0; a < npnts; a++)
        if (uses[std::size_t(a)] > 0)
            same[{pos.Get(a).x, pos.Get(a).y, pos.Get(a).z}].push_back(a);
    const auto corner = [&loops](const std::pair<int, int>& c, int step) {
        const std::vector<int>& loop = loops[std::size_t(c.first)];
        return loop[(std::size_t(c.second) + loop.size() + std::size_t(step)) % loop.size()];
    };
    // The faces at p whose edge runs on to q.
    const auto runs = [&](int p, int q) {
        int n = 0;
        for (const std::pair<int, int>& c : at[std::size_t(p)])
            n += corner(c, 1) == q ? 1 : 0;
        return n;
    };
    // Whether one point at the position of p runs an edge on to one at the
    // position of q and back, once each way: those two into p2 and q2.
    const auto twin_edge = [&](int p, int q, int& p2, int& q2) {
        int found = 0;
        for (const int a : same[{pos.Get(p).x, pos.Get(p).y, pos.Get(p).z}]) {
            for (const std::pair<int, int>& c : at[std::size_t(a)]) {
                const int b = corner(c, 1);
                if (pos.Get(b) == pos.Get(q) && runs(a, b) == 1 && runs(b, a) == 1) {
                    p2 = a;
                    q2 = b;
                    found++;
                }
            }
        }
        return found == 1;
    };
    std::vector<int> weld(static_cast<std::size_t>(npnts), -1);
    std::vector<bool> drop(static_cast<std::size_t>(npnts), false);
    std::vector<bool> also(loops.size(), false);
    bool any = false;
    for (int m = 0; m < npnts; m++) {
        const std::vector<std::pair<int, int>>& two = at[std::size_t(m)];
        if (two.size() != 2 || two[0].first == two[1].first)
            continue;
        const int a = corner(two[0], -1), b = corner(two[0], 1);
        if (a == b || corner(two[1], -1) != b || corner(two[1], 1) != a ||
            !(pos.Get(m) == (pos.Get(a) + pos.Get(b)) * 0.5))
            continue;
        int a2 = -1, b2 = -1;
        if (!twin_edge(a, b, a2, b2))
            continue;
        drop[std::size_t(m)] = true;
        // The first sheet's faces on the edge go with them: the writing
        // sees all four.
        for (const int q : {a2, b2})
            for (const std::pair<int, int>& c : at[std::size_t(q)])
                if (corner(c, 1) == (q == a2 ? b2 : a2))
                    also[std::size_t(c.first)] = true;
        if (a2 != a)
            weld[std::size_t(a)] = a2;
        if (b2 != b)
            weld[std::size_t(b)] = b2;
        any = true;
    }
    if (!any)
        return;
    for (int f = 0; f < int(loops.size()); f++) {
        std::vector<int>& loop = loops[std::size_t(f)];
        bool changed = false;
        std::vector<int> out;
        for (const int p : loop) {
            if (drop[std::size_t(p)]) {
                changed = true;
                continue;
            }
            const int w = weld[std::size_t(p)];
            changed = changed || w >= 0;
            out.push_back(w >= 0 ? w : p);
        }
        if (changed)
            loop = std::move(out);
        if (changed || also[std::size_t(f)])
            rejoined.push_back(f);
    }
}

// A point where sheets of a solid meet and part (the end of an edge along
// which it touches itself, read from a sink that has one point there, or
// two solids corner to corner) gets a point of its own per closed fan of
// corners about it, the fans told apart by the edges run once each way
// round it: the cut then meets each sheet as a surface of its own, as where
// the sheets came with a point each. A point on an edge not run once each
// way stays one. loops hold the corners of each polygon over points below
// npnts; each copy is numbered npnts on in copied_from, which gets the point
// it copies.
void SplitPinchedPoints(std::vector<std::vector<int>>& loops, std::vector<int>& copied_from, int npnts)
{
    // Each point's corners; an edge's runs are read from its first point's,
    // so no map of every edge is built on each loading of a target.
    std::vector<std::vector<std::pair<int, int>>> at(static_cast<std::size_t>(npnts));
    for (int f = 0; f < int(loops.size()); f++) {
        const std::vector<int>& loop = loops[std::size_t(f)];
        for (int k = 0; k < int(loop.size()); k++) {
            const int p = loop[std::size_t(k)], q = loop[std::size_t(k + 1) % loop.size()];
            if (p == q)
                return;
            at[std::size_t(p)].push_back({f, k});
        }
    }
    const auto next_of = [&loops](const std::pair<int, int>& c) {
        const std::vector<int>& loop = loops[std::size_t(c.first)];
        return loop[std::size_t(c.second + 1) % loop.size()];
    };
    // The corners at p whose edge runs on to q: how many, and the first.
    const auto runs = [&](int p, int q, std::pair<int, int>* first) {
        int n = 0;
        for (const std::pair<int, int>& c : at[std::size_t(p)])
            if (next_of(c) == q && n++ == 0 && first != nullptr)
                *first = c;
        return n;
    };
    // The copies are written once every point is read: a copy written into
    // a loop would hide the edges the next points are read by.
    std::vector<std::tuple<int, int, int>> writes;
    for (int p = 0; p < npnts; p++) {
        const std::vector<std::pair<int, int>>& corners = at[std::size_t(p)];
        if (corners.size() < 4)
            continue;
        std::vector<int> across(corners.size(), -1);
        bool sound = true;
        for (std::size_t c = 0; c < corners.size() && sound; c++) {
            const std::vector<int>& loop = loops[std::size_t(corners[c].first)];
            const int k = corners[c].second;
            const int prev = loop[(std::size_t(k) + loop.size() - 1) % loop.size()];
            const int next = loop[std::size_t(k + 1) % loop.size()];
            // Round the point: across the incoming edge to the face that
            // runs it back, at its corner here.
            std::pair<int, int> back{-1, -1};
            sound = runs(p, prev, &back) == 1 && runs(next, p, nullptr) == 1 && runs(prev, p, nullptr) == 1 &&
                    runs(p, next, nullptr) == 1;
            if (!sound)
                break;
            const auto twin = std::find(corners.begin(), corners.end(), back);
            sound = twin != corners.end();
            if (sound)
                across[c] = int(twin - corners.begin());
        }
        if (!sound)
            continue;
        const CornerFans fans = FansOfCorners(corners.size(), [&across](std::size_t c) { return across[c]; });
        std::map<int, int> copies;
        for (std::size_t c = 0; c < corners.size(); c++) {
            const int r = fans.fan[c];
            auto it = copies.find(r);
            if (it == copies.end()) {
                int id = p;
                if (!copies.empty()) {
                    id = npnts + int(copied_from.size());
                    copied_from.push_back(p);
                }
                it = copies.emplace(r, id).first;
            }
            if (it->second != p)
                writes.emplace_back(corners[c].first, corners[c].second, it->second);
        }
    }
    for (const auto& [f, k, id] : writes)
        loops[std::size_t(f)][std::size_t(k)] = id;
}

// Whether a cut edge of mesh runs between two of its own points: the meshes
// touch along its edges there, the polygons on both sides stay whole and a
// flood from a piece would cross to the other side.
bool CutsAlongEdges(const CutEdg& mesh)
{
    const int n = mesh.MeshPntCount();
    for (int e = 0; e < mesh.CutEdgCount(); e++)
        if (mesh.edgpnt0.Get(e) < n && mesh.edgpnt1.Get(e) < n)
            return true;
    return false;
}

// The connected shells of the mesh through shared points: each polygon's
// shell in shell; their count.
int ShellsOf(const CutEdg& mesh, DynamicArray<int>& shell)
{
    const int n = mesh.m_pols.Count();
    shell.ReAllocArray(n);
    for (int p = 0; p < n; p++)
        shell.GetM(p) = -1;
    int count = 0;
    DynamicArray<int> stack;
    for (int seed = 0; seed < n; seed++) {
        if (shell.Get(seed) != -1)
            continue;
        shell.GetM(seed) = count;
        stack.AddItemToArray(seed, 16);
        while (stack.Count() > 0) {
            const Pol& pol = mesh.m_pols.Get(stack.Last());
            stack.DeleteLast();
            for (int k = 0; k < pol.Count(); k++) {
                const DynamicArray<PPI>& at = mesh.poltop.PntPolI(pol.PntI(k));
                for (int j = 0; j < at.Count(); j++)
                    if (shell.Get(at.Get(j).m_polI) == -1) {
                        shell.GetM(at.Get(j).m_polI) = count;
                        stack.AddItemToArray(at.Get(j).m_polI, 16);
                    }
            }
        }
        count++;
    }
    return count;
}

// Twice the area a triangle of the polygon's corners can reach at most, a
// little over: each of its projections onto the planes of two axes covers
// at most half the box of the corners there.
double CornerTriangleBound(const Pol& pol)
{
    Vec3<double> lo = pol.PntPos(0);
    Vec3<double> hi = lo;
    for (int c = 1; c < pol.Count(); c++) {
        const Vec3<double>& p = pol.PntPos(c);
        lo = Vec3<double>(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3<double>(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const Vec3<double> d = hi - lo;
    return std::sqrt(d.x * d.x * d.y * d.y + d.y * d.y * d.z * d.z + d.z * d.z * d.x * d.x) * (1 + 1e-6);
}

// A point well inside the piece, the middle of the largest triangle of its
// polygons, with that polygon's normal (and, with from, its index in R);
// false for a piece without area.
bool PieceSample(Polys& R, const DynamicArray<int>& piece, Vec3<double>& at, Vec3<double>& normal,
                 DynamicArray<Vec3<int>>& tris, int* from = nullptr)
{
    // The first triangle of the largest area wins. Where a piece has many
    // polygons, the largest triangle of the one of the widest bound is a
    // floor (least): a polygon whose bound stays under it holds no winner
    // and is not triangulated (a drill's tunnel of a finely divided arch).
    const auto eligible = [&](Pol& pol, Vec3<double>& n) {
        // Not the first corner's normal, which a straight-through corner
        // lacks and a reflex one (a bridged hole's) turns over.
        return pol.Count() >= 3 && CalcLoopFacing(pol.Pnts(), pol.m_polpnt, n);
    };
    // The polygon's first triangle of the largest area in tris: that area
    // and its middle.
    const auto largest = [&](const Pol& pol, double& area, Vec3<double>& middle) {
        area = 0;
        for (int t = 0; t < tris.Count(); t++) {
            const Vec3<int>& c = tris.Get(t);
            const Vec3<double>& a = pol.PntPos(c.x);
            const Vec3<double>& b = pol.PntPos(c.y);
            const Vec3<double>& d = pol.PntPos(c.z);
            const double s = (b - a).Cross(d - a).Length();
            if (s > area) {
                area = s;
                middle = (a + b + d) * (1.0 / 3);
            }
        }
    };
    double least = 0;
    Vec3<double> least_at;
    int widest = -1;
    // Each polygon's facing, found once where the piece is asked twice.
    std::vector<std::pair<bool, Vec3<double>>> facing;
    if (piece.Count() > 1) {
        facing.resize(std::size_t(piece.Count()));
        double wide = 0;
        for (int j = 0; j < piece.Count(); j++) {
            Pol& pol = R.m_pols.GetM(piece.Get(j));
            auto& [has, n] = facing[std::size_t(j)];
            has = eligible(pol, n);
            if (!has)
                continue;
            const double bound = CornerTriangleBound(pol);
            if (bound > wide) {
                wide = bound;
                widest = j;
            }
        }
        if (widest != -1) {
            Pol& pol = R.m_pols.GetM(piece.Get(widest));
            tris.Reset(0);
            pol.Triangulate(nullptr, &tris);
            largest(pol, least, least_at);
        }
    }
    double best = 0;
    for (int j = 0; j < piece.Count(); j++) {
        Pol& pol = R.m_pols.GetM(piece.Get(j));
        Vec3<double> n;
        if (facing.empty() ? !eligible(pol, n) : !facing[std::size_t(j)].first)
            continue;
        if (!facing.empty())
            n = facing[std::size_t(j)].second;
        double area = least;
        Vec3<double> middle = least_at;
        if (j != widest) {
            if (least > 0 && CornerTriangleBound(pol) < least) {
                // What the triangulation leaves on the polygon stays the same.
                if (pol.m_pol2D.IsEmpty())
                    pol.Alloc2d();
                if (!pol.m_pol2D->orientbool)
                    pol.m_pol2D->RefreshOrient();
                continue;
            }
            tris.Reset(0);
            pol.Triangulate(nullptr, &tris);
            largest(pol, area, middle);
        }
        if (area > best) {
            best = area;
            at = middle;
            normal = n;
            if (from != nullptr)
                *from = piece.Get(j);
        }
    }
    return best > 0;
}

// The unit normal of the polygon's first corner that spans a plane; false
// for a polygon without one, which no ray crosses.
bool UnitLoopNormal(const Pol& pol, Vec3<double>& n)
{
    if (pol.Count() < 3 || !CalcLoopNormal(pol.Pnts(), pol.m_polpnt, n))
        return false;
    n.Normalize();
    return true;
}

// Whether the segment a-b crosses the polygon, whose unit normal is n (none
// for null): 0 not, 1 through its inside, 2 within tol of its boundary or
// along its plane (no answer).
int RayCrossing(const Pol& pol, const Vec3<double>* unit, const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    if (unit == nullptr)
        return 0;
    const Vec3<double>& n = *unit;
    const double da = n.Dot(a - pol.PntPos(0));
    const double db = n.Dot(b - pol.PntPos(0));
    if (std::fabs(da - db) < tol)
        return std::fabs(da) < tol ? 2 : 0;
    const double t = da / (da - db);
    if (t < 0 || t > 1)
        return 0;
    const Vec3<double> x = a + (b - a) * t;
    const auto uv = InPlaneOf(n);
    const Vec2<double> q = uv(x);
    bool inside = false;
    for (int k = 0; k < pol.Count(); k++) {
        const Vec3<double>& p0 = pol.PntPos(k);
        const Vec3<double>& p1 = pol.PntPos((k + 1) % pol.Count());
        const Vec3<double> e = p1 - p0;
        const double ee = e.Dot(e);
        const double s = ee > 0 ? std::clamp((x - p0).Dot(e) / ee, 0.0, 1.0) : 0.0;
        if ((p0 + e * s - x).Length() < tol)
            return 2;
        const Vec2<double> u0 = uv(p0);
        const Vec2<double> u1 = uv(p1);
        if ((u0.y > q.y) != (u1.y > q.y) && q.x < u0.x + (q.y - u0.y) * (u1.x - u0.x) / (u1.y - u0.y))
            inside = !inside;
    }
    return inside ? 1 : 0;
}

}  // namespace

CornerFans FansOfCorners(std::size_t count, const std::function<int(std::size_t)>& across)
{
    std::vector<std::size_t> root(count);
    for (std::size_t c = 0; c < count; c++)
        root[c] = c;
    const auto find = [&root](std::size_t c) {
        while (root[c] != c)
            c = root[c] = root[root[c]];
        return c;
    };
    std::vector<bool> leaves(count, false);
    for (std::size_t c = 0; c < count; c++) {
        const int next = across(c);
        if (next < 0)
            leaves[c] = true;
        else
            root[find(c)] = find(std::size_t(next));
    }
    CornerFans fans;
    fans.fan.assign(count, -1);
    std::map<std::size_t, int> ids;
    for (std::size_t c = 0; c < count; c++) {
        const auto [it, added] = ids.emplace(find(c), int(ids.size()));
        fans.fan[c] = it->second;
        if (added)
            fans.open.push_back(false);
    }
    for (std::size_t c = 0; c < count; c++)
        if (leaves[c])
            fans.open[std::size_t(fans.fan[c])] = true;
    return fans;
}

// Where the piece lies against volume index of vols, by a point inside it:
// on a face of the volume (3 facing the same way, 5 the other way), else
// inside (2) or outside (4) its material, which lies outside the surface
// when the surface faces inward. Sound also where the meshes only touch,
// along faces or edges, where the sides of a cut edge tell nothing. -1 for a
// piece without area.
int CVolumes::ClassifyPiece(Polys& R, const DynamicArray<int>& piece, int index, bool inward, double tol)
{
    Vec3<double> at;
    Vec3<double> n;
    int sampled = -1;
    if (!PieceSample(R, piece, at, n, m_tris, &sampled))
        return -1;
    const Pol& own = R.m_pols.Get(sampled);
    const CutEdg& vol = obj.Get(index);
    DynamicArray<int>& near = m_near;
    near.Reset(0);
    BBtreeCollectNearSeg(objBB.Get(index), near, at, at, tol);
    for (int k = 0; k < near.Count(); k++) {
        const Pol& pol = vol.m_pols.Get(near.Get(k));
        if (pol.m_pol2D.IsEmpty() || !pol.IsPntOnPlane(at, tol))
            continue;
        int edg = -1;
        double t = -1;
        if (!pol.IsPntInsidePolygon(at, tol) && !pol.FindEdgAtPnt(at, edg, t, tol))
            continue;
        Vec3<double> m;
        if (!CalcLoopFacing(vol.m_pnts, pol.m_polpnt, m))
            continue;
        // A face across the piece's plane is one that a sliver's sample
        // comes within the tolerance of, not one it lies on.
        if (std::fabs(m.Dot(n)) < 0.5 * m.Length() * n.Length())
            continue;
        // Nor is a face the sample of a narrow piece comes within the
        // tolerance of where the piece crosses it at a slant: a piece on a
        // face has its polygon in that face's plane.
        bool in_plane = true;
        for (int c = 0; c < own.Count() && in_plane; c++)
            in_plane = pol.IsPntOnPlane(own.PntPos(c), tol);
        if (!in_plane)
            continue;
        return m.Dot(n) > 0 ? 3 : 5;
    }
    // Rays out of the volume's box along directions of no plane of a grid:
    // the first that meets no polygon on its edge or at a corner decides,
    // where the parity of a ray through an edge or a corner would not.
    static const Vec3<double> kDirs[] = {{0.5773, 0.6172, 0.5345}, {-0.4472, 0.7071, 0.5477}, {0.6325, -0.3162, 0.7071},
                                         {-0.5916, -0.5099, -0.6245}};
    const BBox<double>& box = objBB.Get(index).m_box;
    const double reach = 3 * ((box.m_max - box.m_min).Length() + (at - box.m_min).Length());
    for (const Vec3<double>& d : kDirs) {
        const Vec3<double> far = at + d * reach;
        near.Reset(0);
        BBtreeCollectNearSeg(objBB.Get(index), near, at, far, tol);
        int crossings = 0;
        bool clear = true;
        Vec3<double> scratch;
        for (int k = 0; k < near.Count() && clear; k++) {
            const int p = near.Get(k);
            const int at_ray = RayCrossing(vol.m_pols.Get(p), RayNormal(index, p, scratch), at, far, tol);
            clear = at_ray != 2;
            crossings += at_ray == 1 ? 1 : 0;
        }
        if (clear)
            return (crossings % 2 == 1) != inward ? 2 : 4;
    }
    return IsPntInVolume(index, at, tol) != inward ? 2 : 4;
}

CVolumes::CVolumes(Elements* sink, bool a, bool b)
{
    if ((a || b) && sink != nullptr)
        AllocVolumesUV(*sink, false);
}

const Vec3<double>* CVolumes::RayNormal(int index, int p, Vec3<double>& scratch)
{
    const Pol& pol = obj.Get(index).m_pols.Get(p);
    if (!m_keepNormals)
        return UnitLoopNormal(pol, scratch) ? &scratch : nullptr;
    if (m_keptNormals.size() <= std::size_t(index))
        m_keptNormals.resize(std::size_t(index) + 1);
    std::vector<KeptNormal>& kept = m_keptNormals[std::size_t(index)];
    if (kept.size() != std::size_t(obj.Get(index).m_pols.Count()))
        kept.assign(std::size_t(obj.Get(index).m_pols.Count()), KeptNormal());
    KeptNormal& k = kept[std::size_t(p)];
    if (k.state == 0)
        k.state = UnitLoopNormal(pol, k.n) ? 1 : 2;
    return k.state == 1 ? &k.n : nullptr;
}

CVolumes::RayScope::RayScope(CVolumes& vols) : m_vols(vols), m_outer(!vols.m_keepNormals)
{
    m_vols.m_keepNormals = true;
}

CVolumes::RayScope::~RayScope()
{
    if (!m_outer)
        return;
    m_vols.m_keepNormals = false;
    m_vols.m_keptNormals.clear();
}

void CVolumes::Free()
{
    m_keptNormals.clear();
    m_apart.clear();
    m_rejoined.clear();
    objVol_bool.Reset();
    obj.DeleteItems();
    objBB.DeleteItems();
}

void CVolumes::CollectComponent(DynamicArray<bool>& done, DynamicArray<int>& elems, DynamicArray<int>& pntmap,
                                DynamicArray<int>& pnts, const std::vector<std::vector<int>>& loops,
                                const std::vector<std::vector<int>>& at, int seed)
{
    // The lists grow by their own length: a piece of a large mesh would
    // otherwise be copied over at every few elements.
    const auto add = [](DynamicArray<int>& list, int item) { list.AddItemToArray(item, list.Count() + 16); };
    DynamicArray<int> stack;
    add(stack, seed);
    while (stack.Count() > 0) {
        const int e = stack.Get(stack.Count() - 1);
        stack.Reset(stack.Count() - 1);
        if (done.Get(e))
            continue;
        add(elems, e);
        done.GetM(e) = true;
        for (const int p : loops[std::size_t(e)]) {
            ASRT(p>=0 && p<pntmap.Count());
            if (pntmap.Get(p) == -1) {
                pntmap.GetM(p) = pnts.Count();
                add(pnts, p);
            }
        }
        for (const int p : loops[std::size_t(e)])
            for (const int n : at[std::size_t(p)])
                if (!done.Get(n))
                    add(stack, n);
    }
}

void CVolumes::AllocVolumesUV(Elements& sink, bool uv, bool apart)
{
    const int nelems = sink.ElemCount();
    if (nelems == 0)
        return;
    ASRT(objVol_bool.Count()==0 && obj.Count()==0 && objBB.Count()==0);
    DynamicArray<bool> done;
    done.AllocArray(nelems);
    done.SetCount(nelems);
    for (int e = 0; e < nelems; e++)
        done.GetM(e) = !(sink.IsPolElem(e) && sink.m_elem_pnt.Get(e).Count() > 2);
    // Each element's corners, with apart a point where sheets part split per
    // sheet (copies numbered after the sink's points, standing for the point
    // they copy), and the elements at each: sheets that part at every point
    // they meet at are pieces of their own.
    std::vector<std::vector<int>> loops(static_cast<std::size_t>(nelems));
    for (int e = 0; e < nelems; e++)
        if (!done.Get(e)) {
            const DynamicArray<int>& ep = sink.m_elem_pnt.Get(e);
            for (int c = 0; c < ep.Count(); c++)
                loops[std::size_t(e)].push_back(ep.Get(c));
        }
    std::vector<int> copied_from;
    if (apart) {
        RejoinSheets(loops, sink.m_pntpos, sink.PntCount(), m_rejoined);
        SplitPinchedPoints(loops, copied_from, sink.PntCount());
    }
    const int npnts = sink.PntCount() + int(copied_from.size());
    const auto sink_pnt = [&](int p) { return p < sink.PntCount() ? p : copied_from[std::size_t(p - sink.PntCount())]; };
    std::vector<std::vector<int>> at(static_cast<std::size_t>(npnts));
    for (int e = 0; e < nelems; e++)
        for (const int p : loops[std::size_t(e)])
            if (at[std::size_t(p)].empty() || at[std::size_t(p)].back() != e)
                at[std::size_t(p)].push_back(e);
    DynamicArray<int> pntmap;
    pntmap.AllocArray(npnts);
    pntmap.SetCount(npnts);
    for (int p = 0; p < npnts; p++)
        pntmap.GetM(p) = -1;
    const Polys empty(&sink);
    // One outline buffer for every polygon: the polygon keeps a copy.
    DynamicArray<int> idx;
    const auto build = [&](const DynamicArray<int>& elems, const DynamicArray<int>& pnts) {
        for (int k = 0; k < pnts.Count(); k++)
            pntmap.GetM(pnts.Get(k)) = k;
        CutEdg* vol = new CutEdg(empty, false, nullptr);
        DynamicArray<Vec3<double>> pos;
        DynamicArray<int> ids;
        pos.ReAllocArrayMem(pnts.Count());
        ids.ReAllocArrayMem(pnts.Count());
        for (int k = 0; k < pnts.Count(); k++) {
            ids.AddFastToArray(sink_pnt(pnts.Get(k)));
            pos.AddFastToArray(sink.m_pntpos.Get(ids.Last()));
        }
        vol->m_pnts.AddOldPoints(pos, ids);
        for (int k = 0; k < elems.Count(); k++) {
            const int e = elems.Get(k);
            const std::vector<int>& loop = loops[std::size_t(e)];
            idx.Reset(0);
            for (const int p : loop)
                idx.AddItemToArray(pntmap.Get(p), int(loop.size()));
            vol->AddPolFromIndexes(idx, elems.Count());
            vol->PolMP(vol->m_pols.Count() - 1)->SetAttrs(e, sink.ElemColorI(e), -1, -1);
        }
        vol->ResetTables();
        for (int p = 0; p < vol->m_pols.Count(); p++)
            if (vol->m_pols.Get(p).m_pol2D.IsEmpty())
                vol->m_pols.GetM(p).Alloc2d();
        if (vol->m_pnts.Count() > 0) {
            vol->poltop.FreePntPolI();
            vol->poltop.AllocPntPolI();
            vol->surftop.FreePntSurfI();
            vol->surftop.AllocPntSurfI();
        }
        if (uv)
            sink.ReadUv(*vol);
        AddOwned(obj, vol, nelems);
        BBtree<Pol>* tree = new BBtree<Pol>;
        tree->AddPols(vol->m_pols);
        AddOwned(objBB, tree, nelems);
    };
    Container<DynamicArray<int>> compElems;
    Container<DynamicArray<int>> compPnts;
    for (int seed = 0; seed < nelems; seed++) {
        if (done.Get(seed))
            continue;
        DynamicArray<int>& elems = compElems.AddNew(16);
        DynamicArray<int>& pnts = compPnts.AddNew(16);
        CollectComponent(done, elems, pntmap, pnts, loops, at, seed);
        build(elems, pnts);
    }
    // A piece inside another (a cavity, or a solid within a cavity) is one
    // volume with it: their materials overlap, and only the crossings of all
    // their surfaces together tell what lies inside.
    const int n = Count();
    DynamicArray<int> root;
    root.AllocArray(n);
    root.SetCount(n);
    bool nested = false;
    for (int j = 0; j < n; j++)
        root.GetM(j) = j;
    const auto find = [&](int j) {
        while (root.Get(j) != j)
            j = root.Get(j);
        return j;
    };
    for (int j = 0; j < n; j++) {
        const BBox<double>& bj = objBB.Get(j).m_box;
        Vec3<double> at;
        Vec3<double> normal;
        DynamicArray<int> first;
        first.AddItemToArray(0, 1);
        bool sampled = false;
        for (int k = 0; k < n; k++) {
            const BBox<double>& bk = objBB.Get(k).m_box;
            if (k == j || !(bk.m_min.x <= bj.m_min.x && bk.m_min.y <= bj.m_min.y && bk.m_min.z <= bj.m_min.z &&
                            bj.m_max.x <= bk.m_max.x && bj.m_max.y <= bk.m_max.y && bj.m_max.z <= bk.m_max.z))
                continue;
            if (!sampled && !PieceSample(obj.GetM(j), first, at, normal, m_tris))
                break;
            sampled = true;
            if (IsPntInVolume(k, at, 1e-9)) {
                const int a = find(j);
                const int b = find(k);
                if (a != b) {
                    root.GetM(a) = b;
                    nested = true;
                }
            }
        }
    }
    if (!nested)
        return;
    Free();
    for (int j = 0; j < n; j++) {
        // Each group at its first member.
        const int r = find(j);
        bool earlier = false;
        for (int k = 0; k < j && !earlier; k++)
            earlier = find(k) == r;
        if (earlier)
            continue;
        DynamicArray<int> elems;
        DynamicArray<int> pnts;
        for (int k = j; k < n; k++) {
            if (find(k) != r)
                continue;
            AppendList(elems, compElems.Get(k));
            AppendList(pnts, compPnts.Get(k));
        }
        build(elems, pnts);
    }
}

void CVolumes::AddCutEdg(const Polys& mesh, int copy, int countplus, const CSys<double>* cs)
{
    ASRT(countplus>0);
    CutEdg* vol = new CutEdg(mesh, copy != 0, cs);
    // A volume's faces are no cutter's: a union of volumes left its own on them.
    for (int p = 0; p < vol->m_pols.Count(); p++)
        vol->m_pols.GetM(p).m_source = -1;
    AddOwned(obj, vol, countplus);
    BBtree<Pol>* tree = new BBtree<Pol>;
    tree->AddPols(vol->m_pols);
    AddOwned(objBB, tree, countplus);
}

BoxGrid GridOfPols(const Polys& mesh, double tol)
{
    std::vector<BoxGrid::Box> boxes(std::size_t(mesh.m_pols.Count()));
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        boxes[std::size_t(p)] = GridBoxOf(mesh.m_pols.Get(p), std::fabs(tol));
    return BoxGrid(std::move(boxes));
}

std::vector<Vec3<double>> Facings(const Polys& mesh)
{
    std::vector<Vec3<double>> out(std::size_t(mesh.m_pols.Count()), Vec3<double>(0, 0, 0));
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        Vec3<double> n;
        if (pol.Count() >= 3 && CalcLoopFacing(pol.Pnts(), pol.m_polpnt, n)) {
            n.Normalize();
            out[std::size_t(p)] = n;
        }
    }
    return out;
}

bool FaceOnFace(Pol& a, const Vec3<double>& na, Pol& b, const Vec3<double>& nb, double tol)
{
    if (!IsOpposite(na, nb))
        return false;
    for (int k = 0; k < b.Count(); k++)
        if (std::fabs(na.Dot(b.PntPos(k) - a.PntPos(0))) > tol)
            return false;
    const auto uv = InPlaneOf(na);
    DynamicArray<Vec3<int>> ta;
    DynamicArray<Vec3<int>> tb;
    a.Triangulate(nullptr, &ta);
    b.Triangulate(nullptr, &tb);
    for (int i = 0; i < ta.Count(); i++) {
        const Vec3<int>& c = ta.Get(i);
        const std::array<Vec2<double>, 3> x = {uv(a.PntPos(c.x)), uv(a.PntPos(c.y)), uv(a.PntPos(c.z))};
        for (int j = 0; j < tb.Count(); j++) {
            const Vec3<int>& d = tb.Get(j);
            if (TrianglesOverlap(x, {uv(b.PntPos(d.x)), uv(b.PntPos(d.y)), uv(b.PntPos(d.z))}, tol))
                return true;
        }
    }
    return false;
}

bool MeshesFaceOnFace(Polys& a, Polys& b, double tol)
{
    BBox<double> bb;
    b.CalcBox(bb);
    const std::vector<Vec3<double>> na = Facings(a);
    const std::vector<Vec3<double>> nb = Facings(b);
    BoxGrid grid = GridOfPols(b, tol);
    std::vector<int> near;
    for (int i = 0; i < a.m_pols.Count(); i++) {
        Pol& pa = a.m_pols.GetM(i);
        if (pa.Count() < 3 || !pa.m_box.IsBoxOverlap(bb, tol))
            continue;
        grid.Near(GridBoxOf(pa, std::fabs(tol)), near);
        for (const int j : near)
            if (IsOpposite(na[std::size_t(i)], nb[std::size_t(j)]) &&
                FaceOnFace(pa, na[std::size_t(i)], b.m_pols.GetM(j), nb[std::size_t(j)], tol))
                return true;
    }
    return false;
}

void FaceOnFacePairs(Polys& mesh, double tol, std::vector<std::pair<int, int>>& pairs)
{
    pairs.clear();
    const std::vector<Vec3<double>> facing = Facings(mesh);
    BoxGrid grid = GridOfPols(mesh, tol);
    std::vector<int> later;
    for (int a = 0; a < mesh.m_pols.Count(); a++) {
        grid.Candidates(a, later);
        for (const int b : later)
            if (IsOpposite(facing[std::size_t(a)], facing[std::size_t(b)]) &&
                FaceOnFace(mesh.m_pols.GetM(a), facing[std::size_t(a)], mesh.m_pols.GetM(b), facing[std::size_t(b)], tol))
                pairs.emplace_back(a, b);
    }
}

void BBtreeCollectNearSeg(const BBtree<Pol>& node, DynamicArray<int>& out, const Vec3<double>& a,
                          const Vec3<double>& b, double tol)
{
    ASRT(node.m_bubble.m_axis.Is());
    if (DistPntSeg(node.m_bubble.Center(), a, b) > node.m_bubble.Radius() + tol)
        return;
    if (node.IsLeaf()) {
        out.AddItemToArray(node.m_polI, 1024);
        return;
    }
    std::vector<int> near;
    if (node.m_near.IsBuilt() && node.m_near.Near(a, b, tol, near)) {
        // The children the boxes pass over fail the test below as well.
        for (const int k : near)
            BBtreeCollectNearSeg(node.m_children.Get(k), out, a, b, tol);
        return;
    }
    for (int k = 0; k < node.m_children.Count(); k++)
        BBtreeCollectNearSeg(node.m_children.Get(k), out, a, b, tol);
}

bool CVolumes::IsPntInVolume(int index, const Vec3<double>& p, double tol)
{
    const BBtree<Pol>& tree = objBB.Get(index);
    ASRT(tree.m_box.IsActive());
    const Vec3<double>& lo = tree.m_box.m_min;
    const Vec3<double>& hi = tree.m_box.m_max;
    const Vec3<double> far = hi + (hi - lo) * 2.0;
    DynamicArray<int> cand;
    BBtreeCollectNearSeg(tree, cand, p, far, tol);
    const CutEdg& vol = obj.Get(index);
    DynamicArray<Vec3<double>> hits;
    for (int k = 0; k < cand.Count(); k++) {
        const Pol& pol = vol.m_pols.Get(cand.Get(k));
        // Left as it is when the plane is not met: beyond the segment.
        Vec3<double> x = far + (far - p);
        if (!pol.intersectPolygonAbscissa(x, p, far, tol)) {
            // The inside test leaves out a crossing on the polygon's
            // boundary, so a segment through an edge or a corner would find
            // none at all. Each polygon there counts it; the duplicates fold
            // below.
            const double m = (x - p).Dot(far - p) / (far - p).Dot(far - p);
            int edg = -1;
            double t = -1;
            if (!(1e-10 < m && m <= 1) || !pol.FindEdgAtPnt(x, edg, t, tol))
                continue;
        }
        bool seen = false;
        for (int h = 0; h < hits.Count() && !seen; h++) {
            const Vec3<double>& y = hits.Get(h);
            seen = std::fabs(x.x - y.x) <= tol && std::fabs(x.y - y.y) <= tol && std::fabs(x.z - y.z) <= tol;
        }
        if (!seen)
            hits.AddItemToArray(x, 16);
    }
    return hits.Count() % 2 == 1;
}

template <class Put>
bool CVolumes::ReadJoinInput(double tol, Put&& put) const
{
    const auto bits = [&](double v) { return put(std::bit_cast<std::uint64_t>(v)); };
    if (!bits(tol) || !put(std::uint64_t(Count())))
        return false;
    for (int i = 0; i < Count(); i++) {
        const CutEdg& V = obj.Get(i);
        const DynamicArray<Pnt<double>>& pnts = V.m_pnts.PntsArray();
        if (!put(std::uint64_t(pnts.Count())) || !put(std::uint64_t(V.m_pols.Count())))
            return false;
        for (int k = 0; k < pnts.Count(); k++) {
            const Vec3<double>& q = pnts.Get(k).m_pos;
            if (!bits(q.x) || !bits(q.y) || !bits(q.z))
                return false;
        }
        for (int p = 0; p < V.m_pols.Count(); p++) {
            const Pol& pol = V.m_pols.Get(p);
            // A polygon on points of its own has them read corner by corner.
            const bool own = &pol.Pnts() == &V.m_pnts;
            if (!put(std::uint64_t(pol.Count()) * 4 + (own ? 2 : 0) + (pol.m_box.IsActive() ? 1 : 0)))
                return false;
            for (int c = 0; c < 3; c++)
                if (!bits(pol.m_box.m_min[c]) || !bits(pol.m_box.m_max[c]))
                    return false;
            for (int k = 0; k < pol.Count(); k++) {
                if (!put(std::uint64_t(std::uint32_t(pol.PntI(k)))))
                    return false;
                if (own)
                    continue;
                const Vec3<double>& q = pol.PntPos(k);
                if (!bits(q.x) || !bits(q.y) || !bits(q.z))
                    return false;
            }
        }
    }
    return true;
}

bool CVolumes::JoinTouching(CVolumes& joined, DynamicArray<int>& removed, double tol)
{
    // Volumes found apart, unchanged since, are apart again; finding nothing
    // leaves removed as it was.
    if (!m_apart.empty()) {
        std::size_t at = 0;
        const bool same = ReadJoinInput(tol, [&](std::uint64_t w) {
            return at < m_apart.size() && m_apart[at++] == w;
        });
        if (same && at == m_apart.size())
            return false;
        m_apart.clear();
    }
    // The volumes so far: those of this set, or their unions.
    std::vector<Polys*> vols;
    std::vector<std::unique_ptr<Polys>> unions;
    std::vector<bool> merged;
    bool any = false;
    for (int i = 0; i < Count(); i++) {
        std::vector<std::unique_ptr<Polys>> shells;
        if (!SplitShells(obj.GetM(i), shells, removed, tol)) {
            vols.push_back(&obj.GetM(i));
            merged.push_back(false);
            continue;
        }
        any = true;
        for (std::unique_ptr<Polys>& shell : shells) {
            vols.push_back(shell.get());
            merged.push_back(false);
            unions.push_back(std::move(shell));
        }
    }
    std::vector<BBox<double>> boxes(vols.size());
    for (std::size_t i = 0; i < vols.size(); i++)
        if (vols[i]->m_pols.Count() > 0)
            vols[i]->CalcBox(boxes[i]);
    for (std::size_t i = 0; i < vols.size(); i++) {
        if (vols[i] == nullptr || vols[i]->m_pols.Count() == 0)
            continue;
        // Against every other again once i has grown: an L of three joins
        // its ends through the middle.
        for (std::size_t j = 0; j < vols.size(); j++) {
            if (j == i || vols[j] == nullptr || vols[j]->m_pols.Count() == 0 ||
                !boxes[i].IsBoxOverlap(boxes[j], tol) || !MeshesFaceOnFace(*vols[i], *vols[j], tol))
                continue;
            auto u = std::make_unique<Polys>(vols[i]->ex_elems);
            CVolumes one;
            one.AddCutEdg(*vols[i], 0, 1, nullptr);
            one.CutPolysByEdges(*u, nullptr, *vols[j], nullptr, 1, tol);
            for (const Polys* v : {vols[i], static_cast<Polys*>(vols[j])})
                for (int p = 0; p < v->m_pols.Count(); p++)
                    if (v->m_pols.Get(p).Attr1 != -1)
                        removed.AddItemToArray(v->m_pols.Get(p).Attr1, 16);
            // Made by the program: written wherever the cut keeps them.
            for (int p = 0; p < u->m_pols.Count(); p++) {
                Pol& pol = u->m_pols.GetM(p);
                pol.SetAttrs(-1, pol.Attr2, pol.Attr3, pol.Attr4);
            }
            vols[i] = u.get();
            vols[i]->CalcBox(boxes[i]);
            vols[j] = nullptr;
            merged[i] = true;
            unions.push_back(std::move(u));
            any = true;
            j = std::size_t(-1);
        }
    }
    if (!any) {
        ReadJoinInput(tol, [&](std::uint64_t w) {
            m_apart.push_back(w);
            return true;
        });
        return false;
    }
    for (std::size_t i = 0; i < vols.size(); i++) {
        if (vols[i] == nullptr)
            continue;
        joined.AddCutEdg(*vols[i], 0, int(vols.size()), nullptr);
        joined.objVol_bool.AddItemToArray(merged[i], int(vols.size()));
    }
    return true;
}

// The elements the reading joined again into one edge of four faces that
// the cut kept: written anew with what it wrote, so that the writing sees
// every face about that edge and parts the sheets where they still part,
// and none keeps a point of a sheet that no longer parts. The result's
// corners on one sink point share one point, as the writing tells runs by
// point.
void CVolumes::WriteRejoined(Polys& result, DynamicArray<int>& replaced) const
{
    const std::vector<int>& rejoined = m_rejoined;
    if (rejoined.empty())
        return;
    std::vector<bool> gone;
    for (int k = 0; k < replaced.Count(); k++) {
        const int e = replaced.Get(k);
        if (e >= int(gone.size()))
            gone.resize(std::size_t(e) + 1, false);
        gone[std::size_t(e)] = true;
    }
    std::vector<int> want;
    for (const int e : rejoined)
        if (e >= int(gone.size()) || !gone[std::size_t(e)])
            want.push_back(e);
    std::sort(want.begin(), want.end());
    for (int i = 0; i < Count(); i++) {
        const CutEdg& V = obj.Get(i);
        Polys one(result.ex_elems);
        bool some = false;
        one.AddPolysNurbsUV(V, true, false, false);
        for (int p = 0; p < one.m_pols.Count(); p++) {
            const int e = one.m_pols.Get(p).Attr1;
            if (e >= 0 && std::binary_search(want.begin(), want.end(), e)) {
                replaced.AddItemToArray(e, 16);
                some = true;
            } else {
                one.ClearPol(p);
            }
        }
        if (!some)
            continue;
        one.CompactPols();
        result.AddPolysNurbsUV(one, true, false, false);
    }
    std::map<int, int> first;
    const DynamicArray<Pnt<double>>& pts = result.m_pnts.PntsArray();
    for (int p = 0; p < pts.Count(); p++)
        if (pts.Get(p).IsOld() && pts.Get(p).m_elempnt >= 0)
            first.emplace(pts.Get(p).m_elempnt, p);
    for (int i = 0; i < result.m_pols.Count(); i++) {
        if (!result.m_pols.IsObj(i))
            continue;
        Pol& pol = result.m_pols.GetM(i);
        if (&pol.Pnts() != &result.m_pnts)
            continue;
        bool moved = false;
        for (int k = 0; k < pol.Count(); k++) {
            const Pnt<double>& at = pts.Get(pol.PntI(k));
            if (!at.IsOld() || at.m_elempnt < 0)
                continue;
            const int to = first[at.m_elempnt];
            if (to != pol.PntI(k)) {
                pol.m_polpnt.GetM(k) = to;
                moved = true;
            }
        }
        if (moved)
            pol.Free2d();
    }
    if (result.m_pnts.Count() > 0) {
        result.poltop.FreePntPolI();
        result.poltop.AllocPntPolI();
    }
}

bool CVolumes::CutPolysByEdges(Polys& result, DynamicArray<int>* removed, const Polys& mesh, const CSys<double>* cs,
                               int mode, double tol)
{
    const bool kept = CutVolumes(result, removed, mesh, cs, mode, tol);
    if (removed != nullptr && mode >= 1 && mode <= 3 && mesh.m_pols.Count() > 0)
        WriteRejoined(result, *removed);
    return kept;
}

bool CVolumes::CutVolumes(Polys& result, DynamicArray<int>* removed, const Polys& mesh, const CSys<double>* cs,
                          int mode, double tol)
{
    if (mesh.m_pols.Count() == 0)
        return true;
    if (mode == 0 || (mode == 4 && Count() == 0)) {
        result.AddPolysNurbsUV(mesh, true, false, false);
        return true;
    }
    const bool listing = removed != nullptr && mode >= 1 && mode <= 3;
    // Parts of the sink side by side, face to face, are one solid: cut each
    // on its own, the faces between them would stay.
    if (listing && objVol_bool.Count() == 0) {
        CVolumes joined;
        if (JoinTouching(joined, *removed, tol)) {
            return joined.CutVolumes(result, removed, mesh, cs, mode, tol);
        }
    }
    // The volumes' polygons stay as they are until the cut ends.
    const RayScope rays(*this);
    CutEdg A(mesh, false, cs);
    // Each polygon names its slot in the mesh; its pieces carry it on.
    for (int p = 0, k = 0; p < mesh.m_pols.Count(); p++)
        if (mesh.m_pols.GetP(p) != nullptr)
            A.m_pols.GetM(k++).m_source = p;
    BBox<double> abox;
    A.CalcBox(abox);
    int containing = 0;
    // Whether every face of the pieces kept all its holes.
    bool kept = true;
    // A volume the mesh does not cut goes whole where the mode takes it
    // away: the union and the difference one in the mesh's material, the
    // intersection one outside it. The material is what the mesh's closed
    // surface encloses, or, when it faces inward (a cutter's sweep), all but
    // that. Whether a volume the mesh's box meets lies inside the surface is
    // asked of the mesh as it came, built at the first such volume: A loses
    // what lies inside each volume it cuts in the union.
    const bool inward = EnclosedSix(A) < 0;
    CVolumes whole;
    const RayScope whole_rays(whole);
    const auto make_whole = [&]() {
        if (whole.Count() == 0)
            whole.AddCutEdg(mesh, 0, 1, cs);
    };
    // Whether a whole polygon lies inside a volume, by a point within it (a
    // corner may lie on the other's surface).
    const auto within = [&](CVolumes& vols, int index, CutEdg& mesh, int p, bool facing_in) {
        DynamicArray<int> first;
        first.AddItemToArray(p, 1);
        const int code = vols.ClassifyPiece(mesh, first, index, facing_in, tol);
        return code == -1 ? vols.IsPntInVolume(index, mesh.m_pols.Get(p).PntPos(0), tol) != facing_in : code == 2;
    };
    // A joined volume the cut leaves whole has no element of its own in the
    // sink: the polygons listed here are written after the cut's.
    Polys joined_kept(A.ex_elems);
    const auto keep_joined = [&](int i, const DynamicArray<int>* shell, int s) {
        if (i >= objVol_bool.Count() || !objVol_bool.Get(i))
            return;
        Polys one(A.ex_elems);
        one.AddPolysNurbsUV(obj.Get(i), true, false, false);
        for (int p = 0; p < one.m_pols.Count(); p++)
            if (shell != nullptr && shell->Get(p) != s)
                one.ClearPol(p);
        one.CompactPols();
        joined_kept.AddPolysNurbsUV(one, true, false, false);
    };
    // Each shell of the volume on its own: a cavity may lie in the mesh's
    // material where the rest of the volume does not.
    const auto list_uncut = [&](int i, bool apart) {
        if (!listing)
            return;
        CutEdg& V = obj.GetM(i);
        if (!apart)
            make_whole();
        DynamicArray<int> shell;
        const int shells = apart ? 1 : ShellsOf(V, shell);
        for (int s = 0; s < shells; s++) {
            int first = 0;
            while (!apart && shell.Get(first) != s)
                first++;
            const bool enclosed = !apart && within(whole, 0, V, first, false);
            if ((enclosed != inward) == (mode == 3)) {
                keep_joined(i, apart ? nullptr : &shell, s);
                continue;
            }
            for (int p = 0; p < V.m_pols.Count(); p++)
                if ((apart || shell.Get(p) == s) && V.m_pols.Get(p).Attr1 != -1)
                    removed->AddItemToArray(V.m_pols.Get(p).Attr1, 16);
        }
    };
    bool hollow = false;
    // A polygon placed on its own, as a list of one: every polygon of a large
    // target may come here, so the list is not made anew for each.
    DynamicArray<int> one;
    for (int i = 0; i < Count(); i++) {
        if (A.m_pols.Count() == 0) {
            // The union has swallowed the mesh: the volumes left stay.
            for (; i < Count(); i++)
                keep_joined(i, nullptr, 0);
            break;
        }
        CutEdg& V = obj.GetM(i);
        if (V.m_pols.Count() == 0)
            continue;
        const BBox<double>& vb = objBB.Get(i).m_box;
        if (vb.m_min.x - tol > abox.m_max.x || abox.m_min.x - tol > vb.m_max.x || vb.m_min.y - tol > abox.m_max.y ||
            abox.m_min.y - tol > vb.m_max.y || vb.m_min.z - tol > abox.m_max.z || abox.m_min.z - tol > vb.m_max.z) {
            list_uncut(i, true);
            continue;
        }
        UVMaps::AddPolyMaps(V.m_uvmaps, A.m_uvmaps, V.m_pols.Count());
        UVMaps::AddPolyMaps(result.m_uvmaps, V.m_uvmaps, result.m_pols.Count());
        V.ResetTables();
        A.ResetTables();
        A.MarkCutPols(V, objBB.Get(i), tol);
        const bool v_inward = EnclosedSix(V) < 0;
        if (A.CutEdgCount() == 0) {
            if (!within(*this, i, A, 0, v_inward)) {
                list_uncut(i, false);
                continue;
            }
            containing++;
            // The mesh held whole: the intersection is the mesh alone, the
            // difference the volume round the mesh's hollow; a cavity of the
            // volume within the mesh is the mesh's in the union and the
            // difference, and stays only in the intersection.
            if (!inward)
                list_uncut(i, false);
            else
                keep_joined(i, nullptr, 0);
            hollow = hollow || (listing && !inward && mode == 2);
            continue;
        }
        Polys PA(A.ex_elems);
        Polys PV(A.ex_elems);
        DynamicArray<int> cutA;
        DynamicArray<int> cutV;
        kept = A.CutPolsByEdges(PA, cutA, true, tol) && kept;
        kept = V.CutPolsByEdges(PV, cutV, true, tol) && kept;
        if (PA.m_pnts.Count() > 0)
            PA.poltop.AllocPntPolI();
        if (PV.m_pnts.Count() > 0)
            PV.poltop.AllocPntPolI();
        // The pieces as lists of the results' polygons: a copy of the
        // points for each would grow with the pieces times the points.
        Container<DynamicArray<int>> piecesA;
        Container<DynamicArray<int>> piecesV;
        DynamicArray<int> labelsA;
        DynamicArray<int> labelsV;
        DynamicArray2D<int, 1, 1> seedsA;
        DynamicArray2D<int, 1, 1> seedsV;
        Container<DynamicArray<int>> edgesA;
        Container<DynamicArray<int>> edgesV;
        A.SplitPieceLists(piecesA, labelsA, seedsA, edgesA, PA);
        V.SplitPieceLists(piecesV, labelsV, seedsV, edgesV, PV);

        // Where the meshes touch along edges, each whole polygon is placed on
        // its own instead of by the floods.
        const bool touch = mode >= 1 && mode <= 3;
        const bool ownV = touch && CutsAlongEdges(V);
        const bool ownA = touch && CutsAlongEdges(A);
        // Rows: codes 2 to 5 (bits 0 and 2 read); columns: modes 1 to 4. 1 keep, 2 drop, 0 skip.
        static constexpr int kActV[4][4] = {{2, 2, 1, 0}, {1, 0, 0, 0}, {1, 1, 2, 0}, {0, 1, 0, 0}};
        const auto act_v = [&](int code) {
            const int row = ((code & 4) != 0 ? 2 : 0) + ((code & 1) != 0 ? 1 : 0);
            return mode >= 1 && mode <= 4 ? kActV[row][mode - 1] : 0;
        };
        Polys R(A.ex_elems);
        UVMaps::AddPolyMaps(R.m_uvmaps, V.m_uvmaps, 0);
        DynamicArray<int> keepV;
        for (int k = 0; k < piecesV.Count(); k++) {
            // Against the mesh as it came: in the union A has lost what lay
            // in the volumes before, and the volumes do not overlap.
            make_whole();
            const DynamicArray<int>& piece = piecesV.Get(k);
            if (ownV) {
                // Along the touching edges a piece may run round a corner
                // onto the other side: each of its polygons on its own.
                for (int j = 0; j < piece.Count(); j++) {
                    one.Reset();
                    one.AddItemToArray(piece.Get(j), 1);
                    if (act_v(whole.ClassifyPiece(PV, one, 0, inward, tol)) == 1)
                        R.AddPolsFrom(PV, one);
                }
                continue;
            }
            int code = whole.ClassifyPiece(PV, piece, 0, inward, tol);
            if (code == -1)
                code = booleanAB(PV, labelsV, k, PA, edgesV.Get(k), V, A);
            const int act = act_v(code);
            if (act == 1)
                R.AddPolsFrom(PV, piece);
            if (act == 1)
                FloodFromRow(V, keepV, seedsV, k);
            else if (act == 2)
                FloodFromRow(V, cutV, seedsV, k);
        }
        // A whole polygon no flood reached (along touching edges, behind a
        // piece on a face of the mesh, or on a shell the mesh does not cut)
        // is placed on its own; one the mode would skip is no piece left
        // out but a face of the sink: it goes.
        for (int p = 0; p < V.m_pols.Count(); p++) {
            if (V.polcut.Get(p))
                continue;
            one.Reset();
            one.AddItemToArray(p, 1);
            const int code = whole.ClassifyPiece(V, one, 0, inward, tol);
            (code != -1 && act_v(code) == 1 ? keepV : cutV).AddItemToArray(p, 16);
        }
        if (removed != nullptr) {
            for (int k = 0; k < cutV.Count(); k++)
                removed->AddItemToArray(V.m_pols.Get(cutV.Get(k)).Attr1, 16);
            for (int k = 0; k < keepV.Count();) {
                if (V.m_pols.Get(keepV.Get(k)).Attr1 != -1) {
                    keepV.GetM(k) = keepV.Get(keepV.Count() - 1);
                    keepV.Reset(keepV.Count() - 1);
                } else {
                    k++;
                }
            }
        }
        R.AddPolsFrom(V, keepV);

        // Polygons of PA kept: in the union back into A, otherwise into the
        // result.
        DynamicArray<int> keepA;
        for (int k = 0; k < piecesA.Count(); k++) {
            const DynamicArray<int>& piece = piecesA.Get(k);
            if (ownA) {
                for (int j = 0; j < piece.Count(); j++) {
                    one.Reset();
                    one.AddItemToArray(piece.Get(j), 1);
                    const int code = ClassifyPiece(PA, one, i, v_inward, tol);
                    if ((mode == 1 && code == 4) || (mode == 2 && code == 2)) {
                        if (mode == 2)
                            PA.FlipPols(one);
                        keepA.AddItemToArray(piece.Get(j), 16);
                    } else if (mode == 3 && (code == 2 || code == 3)) {
                        result.AddPolsFrom(PA, one);
                    }
                }
                continue;
            }
            int code = ClassifyPiece(PA, piece, i, v_inward, tol);
            if (code == -1)
                code = booleanAB(PA, labelsA, k, PV, edgesA.Get(k), A, V);
            const bool on = (code & 1) != 0;
            const bool opp = (code & 4) != 0;
            if (!on && !opp) {  // inside V
                if (mode == 1) {
                    FloodFromRow(A, cutA, seedsA, k);
                } else if (mode == 2 || mode == 3) {
                    if (mode == 2) {
                        AppendList(keepA, piece);
                        PA.FlipPols(piece);
                    } else {
                        result.AddPolsFrom(PA, piece);
                    }
                    DynamicArray<int> T;
                    FloodFromRow(A, T, seedsA, k);
                    if (mode == 2)
                        A.FlipPols(T);
                    result.AddPolsFrom(A, T);
                    AppendList(cutA, T);
                }
            } else if (on && !opp) {
                if (mode == 3)
                    result.AddPolsFrom(PA, piece);
            } else if (!on && opp) {  // outside V
                if (mode == 1)
                    AppendList(keepA, piece);
                else if (mode == 2)
                    FloodFromRow(A, cutA, seedsA, k);
            }
        }
        // Each whole polygon of A no flood reached, on its own: in the union it stays only
        // outside V; in the difference one inside goes over reversed, in the
        // intersection one inside or on a face facing the same way.
        for (int p = 0; p < A.m_pols.Count(); p++) {
            if (A.polcut.Get(p))
                continue;
            one.Reset();
            one.AddItemToArray(p, 1);
            const int code = ClassifyPiece(A, one, i, v_inward, tol);
            const bool inside = code == 2;
            if (mode == 1 && code != 4) {
                cutA.AddItemToArray(p, 16);
            } else if (mode == 2 && inside) {
                A.FlipPols(one);
                result.AddPolsFrom(A, one);
                cutA.AddItemToArray(p, 16);
            } else if (mode == 3 && (inside || code == 3)) {
                result.AddPolsFrom(A, one);
                cutA.AddItemToArray(p, 16);
            }
        }
        if (mode == 1) {
            for (int k = 0; k < cutA.Count(); k++)
                if (A.m_pols.IsObj(cutA.Get(k)))
                    A.ClearPol(cutA.Get(k));
            A.CompactPols();
        }
        TakePoints(A, PA);
        (mode == 1 ? static_cast<Polys&>(A) : result).AddPolsFrom(PA, keepA);
        AppendPoints(R, PV);
        A.UnifyPointsAobj_withBobj(V, R);
        result.AddPolsCopies(R);
        A.poltop.FreePntPolI();
        A.surftop.Free();
        A.AllocTopo();
        for (int p = 0; p < A.m_pols.Count(); p++)
            if (A.m_pols.Get(p).m_pol2D.IsEmpty())
                A.m_pols.GetM(p).Alloc2d();
    }
    AppendPoints(result, A);
    if (hollow) {
        DynamicArray<int> all;
        for (int p = 0; p < A.m_pols.Count(); p++)
            all.AddItemToArray(p, A.m_pols.Count());
        A.FlipPols(all);
    }
    if ((mode == 1 && containing == 0) || (mode == 3 && containing > 0) || hollow) {
        UVMaps::AddPolyMaps(result.m_uvmaps, A.m_uvmaps, result.m_pols.Count());
        result.AddPolsCopies(A);
    }
    result.AddPolysNurbsUV(joined_kept, true, false, false);
    return kept;
}

bool CVolumes::RayCutNorm(Vec3<double>& out, int v, int p, int key, const RayObj& ray) const
{
    if (v == -1 || p == -1)
        return false;
    int edg = -1;
    for (int k = 0; k < ray.m_cuts.Count() && edg == -1; k++) {
        const RayObjCut& c = ray.m_cuts.Get(k);
        if (c.objI == v && c.polI == p && c.edgI != -1)
            edg = c.edgI;
    }
    if (edg == -1)
        return false;
    const CutEdg& vol = obj.Get(v);
    const int n = Polys::EdgNeighbourPol(vol.poltop, PPI{p, edg});
    if (n == -1)
        return false;
    bool touches = false;
    const Pol& nbr = vol.m_pols.Get(n);
    for (int k = 0; k < nbr.Count() && !touches; k++)
        touches = key != -1 && vol.poltop.IsPntInPol(nbr.PntI(k), key);
    return vol.CalcEdgOffset(out, p, edg, touches ? n : -1);
}
