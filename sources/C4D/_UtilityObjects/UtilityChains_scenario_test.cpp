// Utilities one after another, as a user chains them on the stand-in host:
// each utility's tool started, its clicks or drag in a top view, the choice
// tool taken between them. The same seeded chains run on the own mesh object
// made from a cube and on a host polygon cube. Each step's points, volume
// and closed skin are held against the map or the cut worked out here from
// the step's own clicks (the object's origin followed for the node moves),
// the UV utilities' UVs against the projection of their rectangle, and both
// objects must give the same points.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_UtilityObjects/C4dPlatfUtilTool.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "testing/UtilityHostDoc.h"

namespace UtilityChains_scenario_test {

namespace {

using orbak_testing::H;
using orbak_testing::IsShapeClosed;
using orbak_testing::ShapeVolume;
using orbak_testing::UtilityHostDoc;
using orbak_testing::WorldShape;
using P3 = std::array<double, 3>;

// World units a pixel of the top view: pixel (320 + 32x, 240 - 32z) lies on
// the ground point (x, 0, z), every click on a binary fraction.
constexpr double kScale = 1.0 / 32;

enum Kind { kMove, kScaleStep, kRotate, kMirror, kRandUV, kRectCut, kRectUV };

struct Pixel {
    int x = 0, y = 0;
};

P3 Ground(Pixel p)
{
    return {(p.x - 320) * kScale, 0, (240 - p.y) * kScale};
}

// One step of a chain: the utility, its edit mode ("Node" 0, "Mesh" 1), its
// presses (for the rectangle cut a drag from the first to the second), and
// its mode (the scale's "1D" 0 to "3D" 2, the cut's "Sub" 1 or "Int" 2, a
// move's copy 1 beside the moved mesh, as Shift makes it).
struct Step {
    Kind kind = kMove;
    int edit = 1;
    int mode = 0;
    std::vector<Pixel> at;
};

// An affine map of the world: p -> m p + t.
struct Affine {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    P3 t = {0, 0, 0};
    P3 operator()(const P3& p) const
    {
        P3 q;
        for (int i = 0; i < 3; i++)
            q[std::size_t(i)] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + t[std::size_t(i)];
        return q;
    }
    double Det() const
    {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
};

// The map of the ground plane (x, z) a 2 x 2 matrix about a fixed point c,
// heights kept.
Affine GroundMap(double xx, double xz, double zx, double zz, const P3& c)
{
    Affine a;
    a.m[0][0] = xx;
    a.m[0][2] = xz;
    a.m[2][0] = zx;
    a.m[2][2] = zz;
    a.t = {c[0] - xx * c[0] - xz * c[2], 0, c[2] - zx * c[0] - zz * c[2]};
    return a;
}

// What the step does to the points it reaches, from its presses alone.
Affine MapOf(const Step& s)
{
    const P3 a = Ground(s.at[0]);
    const P3 b = Ground(s.at[1]);
    const double ux = b[0] - a[0], uz = b[2] - a[2];
    const double len = std::hypot(ux, uz);
    switch (s.kind) {
    case kMove: {
        Affine m;
        m.t = {ux, 0, uz};
        return m;
    }
    case kScaleStep: {
        // The scale point on the vector's line: the factor is its distance
        // from the base over the vector's length.
        const P3 p = Ground(s.at[2]);
        const double f = std::hypot(p[0] - a[0], p[2] - a[2]) / len;
        if (s.mode == 2) {
            Affine m = GroundMap(f, 0, 0, f, a);
            m.m[1][1] = f;
            return m;
        }
        if (s.mode == 1)
            return GroundMap(f, 0, 0, f, a);
        const double dx = ux / len, dz = uz / len;
        return GroundMap(1 + (f - 1) * dx * dx, (f - 1) * dx * dz, (f - 1) * dx * dz, 1 + (f - 1) * dz * dz, a);
    }
    case kRotate: {
        // The turn about the centre that takes the first ray onto the second.
        const P3 c = a;
        const P3 r2 = Ground(s.at[2]);
        const double d1x = ux / len, d1z = uz / len;
        const double l2 = std::hypot(r2[0] - c[0], r2[2] - c[2]);
        const double d2x = (r2[0] - c[0]) / l2, d2z = (r2[2] - c[2]) / l2;
        const double co = d1x * d2x + d1z * d2z, si = d1x * d2z - d1z * d2x;
        return GroundMap(co, -si, si, co, c);
    }
    case kMirror: {
        const double dx = ux / len, dz = uz / len;
        return GroundMap(2 * dx * dx - 1, 2 * dx * dz, 2 * dx * dz, 2 * dz * dz - 1, a);
    }
    default:
        return Affine();
    }
}

// The distinct points, sorted.
std::vector<P3> Distinct(std::vector<P3> pts)
{
    std::sort(pts.begin(), pts.end());
    std::vector<P3> out;
    for (const P3& p : pts) {
        bool seen = false;
        for (const P3& q : out)
            seen = seen || (std::fabs(p[0] - q[0]) < 1e-9 && std::fabs(p[1] - q[1]) < 1e-9 && std::fabs(p[2] - q[2]) < 1e-9);
        if (!seen)
            out.push_back(p);
    }
    return out;
}

// Each point of a has one of b within tol and the other way round.
bool SamePoints(const std::vector<P3>& a, const std::vector<P3>& b, double tol = 1e-9)
{
    const auto covered = [tol](const std::vector<P3>& x, const std::vector<P3>& y) {
        for (const P3& p : x) {
            bool found = false;
            for (const P3& q : y)
                found = found || (std::fabs(p[0] - q[0]) <= tol && std::fabs(p[1] - q[1]) <= tol && std::fabs(p[2] - q[2]) <= tol);
            if (!found)
                return false;
        }
        return true;
    };
    return covered(a, b) && covered(b, a);
}

std::string Text(const std::vector<P3>& pts)
{
    std::string out;
    char buf[96];
    for (const P3& p : pts) {
        std::snprintf(buf, sizeof buf, "(%.6g %.6g %.6g) ", p[0], p[1], p[2]);
        out += buf;
    }
    return out;
}

// The convex outline (x, z) anticlockwise, clipped by the half-plane on the
// left of a -> b.
using Outline = std::vector<std::array<double, 2>>;

Outline ClipLeft(const Outline& in, std::array<double, 2> a, std::array<double, 2> b)
{
    const auto side = [&](const std::array<double, 2>& p) {
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
    };
    Outline out;
    for (std::size_t i = 0; i < in.size(); i++) {
        const auto& p = in[i];
        const auto& q = in[(i + 1) % in.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0)
            out.push_back(p);
        if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
            const double t = sp / (sp - sq);
            out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
        }
    }
    return out;
}

double Area(const Outline& o)
{
    double two = 0;
    for (std::size_t i = 0; i < o.size(); i++)
        two += o[i][0] * o[(i + 1) % o.size()][1] - o[(i + 1) % o.size()][0] * o[i][1];
    return two / 2;
}

bool Inside(const Outline& o, double x, double z, double margin)
{
    for (std::size_t i = 0; i < o.size(); i++) {
        const auto& a = o[i];
        const auto& b = o[(i + 1) % o.size()];
        const double cross = (b[0] - a[0]) * (z - a[1]) - (b[1] - a[1]) * (x - a[0]);
        if (cross < margin * std::hypot(b[0] - a[0], b[1] - a[1]))
            return false;
    }
    return true;
}

// The object as the chain should leave it, worked out beside it: its points,
// its volume, its origin, and while it is a prism over a convex outline
// (before any cut takes a hole out), that outline and its heights.
struct Model {
    std::vector<P3> pnts;
    double volume = 1;
    P3 origin = {0, 0, 0};
    bool prism = true;
    Outline outline = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    double y0 = -0.5, y1 = 0.5;
};

Model Cube()
{
    Model m;
    for (int i = 0; i < 8; i++)
        m.pnts.push_back({(i & 1) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, (i & 4) ? 0.5 : -0.5});
    return m;
}

void Apply(const Affine& a, Model& m, bool node)
{
    for (P3& p : m.pnts)
        p = a(p);
    m.volume *= std::fabs(a.Det());
    if (node)
        m.origin = a(m.origin);
    for (auto& o : m.outline) {
        const P3 q = a({o[0], 0, o[1]});
        o = {q[0], q[2]};
    }
    if (Area(m.outline) < 0)
        std::reverse(m.outline.begin(), m.outline.end());
    const double y0 = a({0, m.y0, 0})[1], y1 = a({0, m.y1, 0})[1];
    m.y0 = std::min(y0, y1);
    m.y1 = std::max(y0, y1);
}

// The step through its utility's tool on the document's cube.
void RunStep(UtilityHostDoc& d, const Step& s)
{
    static const Int32 ids[] = {1038825, 1038870, 1038869, 1038871, 1039576, 1039592, 1039577};
    Opt& opt = g_opt.ObjM();
    opt.UtilModeM().m_value = s.edit;
    opt.ModifyM().ScaleTypeM().m_value = s.mode;
    // A mirror replaces the mesh by its reflection.
    opt.ModifyM().MirrorCloneM().m_value = 0;
    opt.CutM().CutModeDirt() = s.kind == kRectCut ? s.mode : 0;
    // The rectangle UV projects onto the faces turned to the work plane.
    opt.RectUVM().UvModeDirt() = 2;
    d.Start(ids[s.kind]);
    if (s.kind == kMove) {
        auto* tool = static_cast<C4dPlatfUtilTool*>(H().FindRegistrationM(ids[kMove], orbak_host::RegKind::Tool)->data);
        CsCloned& clone = static_cast<CsTool&>(tool->UtilM().ToolM()).CloneM();
        clone.ClonedM().m_value = s.mode;
        clone.CountM().m_value = 1;
    }
    const auto pixel = [](Pixel p) { return std::pair<Float, Float>(p.x, p.y); };
    if (s.kind == kRectCut || s.kind == kRectUV)
        d.Press(pixel(s.at[0]), {{Float(s.at[1].x - s.at[0].x), Float(s.at[1].y - s.at[0].y)}});
    else
        for (const Pixel& p : s.at)
            d.Press(pixel(p));
    d.Finish();
}

// The part of the convex outline within the rectangle drawn from a to b.
Outline RectPart(const Outline& outline, Pixel from, Pixel to)
{
    const P3 a = Ground(from), b = Ground(to);
    const double x0 = std::min(a[0], b[0]), x1 = std::max(a[0], b[0]);
    const double z0 = std::min(a[2], b[2]), z1 = std::max(a[2], b[2]);
    Outline in = ClipLeft(outline, {x0, z0}, {x1, z0});
    in = ClipLeft(in, {x1, z0}, {x1, z1});
    in = ClipLeft(in, {x1, z1}, {x0, z1});
    return ClipLeft(in, {x0, z1}, {x0, z0});
}

// The cut of the prism over the convex outline by the rectangle drawn from
// a to b, swept along the height: "Int" keeps the prism over the outline's
// part inside the rectangle, "Sub" the rest; the points, the volume.
void Cut(const Step& s, Model& m)
{
    const P3 a = Ground(s.at[0]), b = Ground(s.at[1]);
    const double x0 = std::min(a[0], b[0]), x1 = std::max(a[0], b[0]);
    const double z0 = std::min(a[2], b[2]), z1 = std::max(a[2], b[2]);
    const Outline in = RectPart(m.outline, s.at[0], s.at[1]);
    const double h = m.y1 - m.y0;
    std::vector<P3> pts;
    const auto both = [&](double x, double z) {
        pts.push_back({x, m.y0, z});
        pts.push_back({x, m.y1, z});
    };
    const Outline rect = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    if (s.mode == 2) {
        for (const auto& o : in)
            both(o[0], o[1]);
        m.volume = Area(in) * h;
    } else {
        // The outline's corners outside the rectangle, and the corners of
        // the part inside on the rectangle's sides.
        for (const auto& o : m.outline)
            if (!Inside(rect, o[0], o[1], -1e-9))
                both(o[0], o[1]);
        for (const auto& o : in) {
            bool removed = false;
            for (const auto& q : m.outline)
                removed = removed || (std::fabs(q[0] - o[0]) < 1e-12 && std::fabs(q[1] - o[1]) < 1e-12 &&
                                      Inside(rect, q[0], q[1], 1e-9));
            if (!removed)
                both(o[0], o[1]);
        }
        m.volume = (Area(m.outline) - Area(in)) * h;
        m.prism = false;
    }
    m.pnts = pts;
    if (s.mode == 2)
        m.outline = in;
}

// The step's effect on the model: a cut, the move of the node's origin that
// a scale in "Node" mode makes, a map, or nothing (the UV utilities).
void Advance(const Step& s, Model& m)
{
    if (s.kind == kRectCut) {
        Cut(s, m);
    } else if (s.kind == kScaleStep && s.edit == 0) {
        Affine t;
        const P3 o = MapOf(s)(m.origin);
        t.t = {o[0] - m.origin[0], o[1] - m.origin[1], o[2] - m.origin[2]};
        Apply(t, m, true);
    } else if (s.kind == kMove && s.mode == 1) {
        // The mesh stays and its copy moves: two skins, no longer a prism.
        Model copy = m;
        Apply(MapOf(s), copy, false);
        m.pnts.insert(m.pnts.end(), copy.pnts.begin(), copy.pnts.end());
        m.volume *= 2;
        m.prism = false;
    } else if (s.kind != kRandUV && s.kind != kRectUV) {
        Apply(MapOf(s), m, s.edit == 0);
    }
}

// A seeded chain of two to four steps. The presses lie within 2 of the
// origin; a chain cuts at most once, with a rectangle that takes part of
// the prism's outline and keeps its sides clear of the outline's corners.
std::vector<Step> MakeChain(std::mt19937& rng, const Model& start)
{
    std::uniform_int_distribution<int> px(-48, 48), len(8, 40), kinds(0, 6), coin(0, 1), mode(0, 2);
    const auto near = [&](Pixel from) { return Pixel{from.x + px(rng) / 2, from.y + px(rng) / 2}; };
    const auto any = [&] { return Pixel{320 + px(rng), 240 + px(rng)}; };
    std::vector<Step> chain;
    Model m = start;
    bool cut = false;
    const int n = std::uniform_int_distribution<int>(2, 4)(rng);
    while (int(chain.size()) < n) {
        Step s;
        s.kind = Kind(kinds(rng));
        s.edit = coin(rng);
        if (s.kind == kMove) {
            s.at = {any(), any()};
            s.mode = s.edit == 1 ? coin(rng) : 0;
            if (s.at[0].x == s.at[1].x && s.at[0].y == s.at[1].y)
                continue;
        } else if (s.kind == kScaleStep) {
            // The base, the vector's end and the scale point on its line.
            const Pixel b = any();
            Pixel d{len(rng) / 2 * (coin(rng) ? 1 : -1), len(rng) / 2 * (coin(rng) ? 1 : -1)};
            // Factors 0.5, 1.5, 2 and 2.5.
            const int k = std::array<int, 4>{1, 3, 4, 5}[std::size_t(std::uniform_int_distribution<int>(0, 3)(rng))];
            s.mode = mode(rng);
            s.at = {b, {b.x + 2 * d.x, b.y + 2 * d.y}, {b.x + k * d.x, b.y + k * d.y}};
        } else if (s.kind == kRotate) {
            const Pixel c = any();
            s.at = {c, near(c), near(c)};
            if ((s.at[1].x == c.x && s.at[1].y == c.y) || (s.at[2].x == c.x && s.at[2].y == c.y))
                continue;
        } else if (s.kind == kMirror) {
            s.edit = 1;
            s.at = {any(), any()};
        } else if (s.kind == kRandUV) {
            s.edit = 1;
            s.at = {any()};
        } else if (s.kind == kRectUV) {
            s.edit = 1;
            const Pixel from = any(), to = near(from);
            if (from.x == to.x || from.y == to.y)
                continue;
            s.at = {from, to};
        } else {
            if (cut || !m.prism)
                continue;
            s.edit = 1;
            s.mode = 1 + coin(rng);
            double cx = 0, cz = 0;
            for (const auto& o : m.outline) {
                cx += o[0] / double(m.outline.size());
                cz += o[1] / double(m.outline.size());
            }
            const Pixel c{320 + int(std::lround(cx / kScale)), 240 - int(std::lround(cz / kScale))};
            const Pixel from = near(c), to = near(c);
            if (from.x == to.x || from.y == to.y)
                continue;
            // Clear of the outline's corners, and taking part of it.
            bool clear = true;
            for (const auto& o : m.outline)
                for (double x : {Ground(from)[0], Ground(to)[0]})
                    clear = clear && std::fabs(o[0] - x) > 0.02;
            for (const auto& o : m.outline)
                for (double z : {Ground(from)[2], Ground(to)[2]})
                    clear = clear && std::fabs(o[1] - z) > 0.02;
            const double part = Area(RectPart(m.outline, from, to)) / Area(m.outline);
            if (!clear || part < 0.05 || part > 0.95)
                continue;
            s.at = {from, to};
            cut = true;
        }
        // A map that leaves no solid, or blows it up, is drawn again.
        if (s.kind == kMove || s.kind == kRotate || s.kind == kMirror || (s.kind == kScaleStep && s.edit == 1))
            if (const double det = std::fabs(MapOf(s).Det()); det < 1e-3 || det > 30)
                continue;
        Advance(s, m);
        chain.push_back(s);
    }
    return chain;
}

// The corners of the faces turned up (+y), each with its UV.
std::vector<std::pair<P3, std::array<double, 2>>> UpCorners(const WorldShape& s)
{
    std::vector<std::pair<P3, std::array<double, 2>>> out;
    for (std::size_t i = 0; i < s.faces.size() && i < s.uvs.size(); i++) {
        const std::vector<int>& f = s.faces[i];
        P3 n = {0, 0, 0};
        for (std::size_t k = 0; k < f.size(); k++) {
            const P3& p = s.pnts[std::size_t(f[k])];
            const P3& q = s.pnts[std::size_t(f[(k + 1) % f.size()])];
            n[0] += (p[1] - q[1]) * (p[2] + q[2]);
            n[1] += (p[2] - q[2]) * (p[0] + q[0]);
            n[2] += (p[0] - q[0]) * (p[1] + q[1]);
        }
        if (n[1] > (1 - 1e-9) * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]))
            for (std::size_t k = 0; k < f.size(); k++)
                out.emplace_back(s.pnts[std::size_t(f[k])], s.uvs[i][k]);
    }
    return out;
}

// After a random UV the UVs are still there and not all at the origin;
// after a rectangle UV every corner of the faces turned up has the UV of its
// place in the drawn rectangle: U and V change by one over the rectangle's
// width and height along its sides, whichever way each runs.
void ExpectUVs(const WorldShape& s, const Step& step)
{
    ASSERT_EQ(s.uvs.size(), s.faces.size());
    double spread = 0;
    for (const auto& face : s.uvs)
        for (const auto& uv : face) {
            ASSERT_TRUE(std::isfinite(uv[0]) && std::isfinite(uv[1]));
            spread = std::max({spread, std::fabs(uv[0]), std::fabs(uv[1])});
        }
    EXPECT_GT(spread, 1e-9);
    if (step.kind != kRectUV)
        return;
    const auto up = UpCorners(s);
    ASSERT_GE(up.size(), 3u);
    // The UV's gradient over (x, z) from the first corner and two others
    // that span the plane with it.
    const auto& a = up[0];
    for (std::size_t i = 1; i < up.size(); i++)
        for (std::size_t j = i + 1; j < up.size(); j++) {
            const double bx = up[i].first[0] - a.first[0], bz = up[i].first[2] - a.first[2];
            const double cx = up[j].first[0] - a.first[0], cz = up[j].first[2] - a.first[2];
            const double det = bx * cz - bz * cx;
            if (std::fabs(det) < 1e-3)
                continue;
            double g[2][2];
            for (int t = 0; t < 2; t++) {
                const double du = up[i].second[std::size_t(t)] - a.second[std::size_t(t)];
                const double dv = up[j].second[std::size_t(t)] - a.second[std::size_t(t)];
                g[t][0] = (du * cz - dv * bz) / det;
                g[t][1] = (bx * dv - cx * du) / det;
            }
            const double w = std::fabs(Ground(step.at[1])[0] - Ground(step.at[0])[0]);
            const double h = std::fabs(Ground(step.at[1])[2] - Ground(step.at[0])[2]);
            const bool along = std::fabs(std::fabs(g[0][0]) - 1 / w) < 1e-9 && std::fabs(g[0][1]) < 1e-9 &&
                               std::fabs(g[1][0]) < 1e-9 && std::fabs(std::fabs(g[1][1]) - 1 / h) < 1e-9;
            const bool across = std::fabs(g[0][0]) < 1e-9 && std::fabs(std::fabs(g[0][1]) - 1 / h) < 1e-9 &&
                                std::fabs(std::fabs(g[1][0]) - 1 / w) < 1e-9 && std::fabs(g[1][1]) < 1e-9;
            EXPECT_TRUE(along || across) << g[0][0] << " " << g[0][1] << " " << g[1][0] << " " << g[1][1];
            for (const auto& c : up)
                for (int t = 0; t < 2; t++)
                    EXPECT_NEAR(c.second[std::size_t(t)],
                                a.second[std::size_t(t)] + g[t][0] * (c.first[0] - a.first[0]) + g[t][1] * (c.first[2] - a.first[2]),
                                1e-9);
            return;
        }
    ADD_FAILURE() << "no three corners turned up span the plane";
}

// Both objects give each corner turned up the same UV.
bool SameUpUVs(const WorldShape& a, const WorldShape& b)
{
    const auto ua = UpCorners(a), ub = UpCorners(b);
    for (const auto* pair : {&ua, &ub})
        for (const auto& c : *pair) {
            bool found = false;
            for (const auto& d : (pair == &ua ? ub : ua))
                found = found || (SamePoints({c.first}, {d.first}) && std::fabs(c.second[0] - d.second[0]) < 1e-9 &&
                                  std::fabs(c.second[1] - d.second[1]) < 1e-9);
            if (!found)
                return false;
        }
    return !ua.empty();
}

const char* Name(Kind k)
{
    static const char* const names[] = {"Move", "Scale", "Rotate", "Mirror", "Random UV", "Rect Cut", "Rect UV"};
    return names[k];
}

} // namespace

// Three chains a user makes first (two moves of the mesh; a move that leaves
// a copy, then a move or a random UV), then twenty seeded ones; after every
// step the own mesh object and the host polygon cube hold the points, the
// volume and the closed skin worked out from the step's presses.
TEST(UtilityChains, EachStepGivesTheMapOrTheCutOfItsPresses)
{
    orbak_testing::UtilityOptions options;
    std::vector<std::vector<Step>> chains = {
        {{kMove, 1, 0, {{288, 240}, {320, 240}}}, {kMove, 1, 0, {{320, 240}, {320, 234}}}},
        {{kMove, 1, 1, {{288, 240}, {324, 236}}}, {kMove, 1, 0, {{300, 240}, {300, 250}}}},
        {{kMove, 1, 1, {{288, 240}, {324, 236}}}, {kRandUV, 1, 0, {{300, 300}}}},
    };
    std::mt19937 rng(20261230);
    for (int c = 0; c < 20; c++)
        chains.push_back(MakeChain(rng, Cube()));
    for (std::size_t c = 0; c < chains.size(); c++) {
        const std::vector<Step>& chain = chains[c];
        std::string what = "chain " + std::to_string(c) + ":";
        for (const Step& s : chain) {
            what += std::string(" ") + Name(s.kind) + (s.edit ? " mesh" : " node") + " " + std::to_string(s.mode);
            for (const Pixel& p : s.at)
                what += " " + std::to_string(p.x) + "," + std::to_string(p.y);
            what += ";";
        }
        SCOPED_TRACE(what);
        UtilityHostDoc own(true, kScale, "Own mesh chain"), host(false, kScale, "Host mesh chain");
        Model m = Cube();
        for (std::size_t k = 0; k < chain.size(); k++) {
            const Step& s = chain[k];
            SCOPED_TRACE("step " + std::to_string(k + 1));
            Advance(s, m);
            RunStep(own, s);
            RunStep(host, s);
            const WorldShape a = own.Shape(), b = host.Shape();
            const std::vector<P3> want = Distinct(m.pnts);
            const std::vector<P3> pa = Distinct(a.pnts), pb = Distinct(b.pnts);
            EXPECT_TRUE(SamePoints(pa, want)) << "own mesh object: " << Text(pa) << "\nwanted: " << Text(want);
            EXPECT_TRUE(SamePoints(pb, want)) << "host polygon object: " << Text(pb) << "\nwanted: " << Text(want);
            EXPECT_TRUE(SamePoints(pa, pb));
            EXPECT_TRUE(IsShapeClosed(a));
            EXPECT_TRUE(IsShapeClosed(b));
            EXPECT_NEAR(ShapeVolume(a), m.volume, 1e-9 * std::max(1.0, m.volume));
            EXPECT_NEAR(ShapeVolume(b), m.volume, 1e-9 * std::max(1.0, m.volume));
            if (s.kind == kRandUV || s.kind == kRectUV) {
                for (const WorldShape* shape : {&a, &b})
                    ExpectUVs(*shape, s);
            }
            if (s.kind == kRectUV) {
                EXPECT_TRUE(SameUpUVs(a, b));
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace UtilityChains_scenario_test
