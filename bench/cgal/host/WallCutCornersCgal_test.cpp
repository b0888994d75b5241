// Ring walls along seeded star outlines whose sharp corners are cut by a few
// millimetres, so that the side of the wall inside each cut corner would, by
// its mitres alone, run backwards along the cut and cross itself. Against
// CGAL's straight skeleton offsets of the outline by half the width either
// way: the wall a closed solid facing out, a ring (Euler characteristic 0),
// its volume the height times the area between the two offsets. The roof
// over each such wall closes and faces out too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_offset_polygons_2.h>
#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"

namespace WallCutCornersCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;
using V2 = Vec2<double>;
using V = Vec3<double>;

constexpr double kWidth = 0.2, kHeight = 2.8;

// A small generator of its own, so that the table is the same under any
// standard library.
struct Draw {
    std::uint64_t s;
    double Uniform(double lo, double hi)
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

// The interior angle at corner i of an anticlockwise outline: from the
// segment to the next corner round to the one from the last.
double Interior(const std::vector<V2>& p, std::size_t i)
{
    const std::size_t n = p.size();
    const V2 b = p[(i + n - 1) % n] - p[i], a = p[(i + 1) % n] - p[i];
    const double turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    return turn < 0 ? turn + 2 * std::numbers::pi : turn;
}

struct CutOutline {
    std::vector<V2> acw;
    int cuts = 0;
    std::string name;
};

// A star of 5 to 12 corners (radii 3 to 8, spikes 12 to 16) with every
// corner sharper than 100 degrees, either way round, cut square to its
// bisector by 0.5 to 3 mm: a cut convex corner's inner side runs backwards,
// and a cut notch's outer side.
CutOutline Outline(std::uint32_t seed)
{
    Draw r{seed * 2654435761ull + 17};
    const int n = 5 + static_cast<int>(r.Uniform(0, 8));
    // No gap between corners' angles of 150 degrees or more, so that the
    // star holds its centre and is simple.
    std::vector<double> ang;
    for (double gap = 7; gap >= 150 * std::numbers::pi / 180;) {
        ang.clear();
        for (int i = 0; i < n; i++)
            ang.push_back(r.Uniform(0, 2 * std::numbers::pi));
        std::sort(ang.begin(), ang.end());
        gap = ang.front() + 2 * std::numbers::pi - ang.back();
        for (int i = 1; i < n; i++)
            gap = std::max(gap, ang[i] - ang[i - 1]);
    }
    std::vector<V2> star;
    for (double a : ang) {
        // A third of the corners reach out to 12..16 as spikes.
        const double R = r.Uniform(0, 1) < 1.0 / 3 ? r.Uniform(12, 16) : r.Uniform(3, 8);
        star.emplace_back(R * std::cos(a), R * std::sin(a));
    }
    CutOutline out;
    out.name = "seed " + std::to_string(seed) + ", " + std::to_string(n) + " corners";
    for (std::size_t i = 0; i < star.size(); i++) {
        const double beta = Interior(star, i);
        const V2 a = star[(i + star.size() - 1) % star.size()] - star[i];
        const V2 b = star[(i + 1) % star.size()] - star[i];
        const double c = r.Uniform(0.0005, 0.003);
        const double d = c / (2 * std::sin(beta / 2));
        const double sharp = 100 * std::numbers::pi / 180;
        if ((beta > sharp && beta < 2 * std::numbers::pi - sharp) || d > 0.3 * std::min(a.Length(), b.Length())) {
            out.acw.push_back(star[i]);
            continue;
        }
        out.acw.push_back(star[i] + a * (d / a.Length()));
        out.acw.push_back(star[i] + b * (d / b.Length()));
        out.cuts++;
        out.name += ", cut " + std::to_string(c * 1000) + " mm at " + std::to_string(i);
    }
    return out;
}

double Area(const Polygon& p)
{
    return CGAL::to_double(p.area());
}

// The area between CGAL's offsets of the outline by half the width inwards
// and outwards. The exterior offset comes with the frame CGAL grows it in,
// the largest polygon of its result.
double OffsetRingArea(const std::vector<V2>& acw)
{
    Polygon poly;
    for (const V2& p : acw)
        poly.push_back(Kernel::Point_2(p.x, p.y));
    double inner = 0;
    for (const auto& q : CGAL::create_interior_skeleton_and_offset_polygons_2(kWidth / 2, poly))
        inner += std::fabs(Area(*q));
    const auto outer = CGAL::create_exterior_skeleton_and_offset_polygons_2(kWidth / 2, poly);
    double frame = 0, rest = 0;
    for (const auto& q : outer) {
        const double a = std::fabs(Area(*q));
        rest += a;
        frame = std::max(frame, a);
    }
    return rest - frame - inner;
}

// The closed wall along the outline, centred, as the wall tool draws it: the
// tool frame's y runs along the world's -y.
struct RingWall {
    explicit RingWall(const std::vector<V2>& acw)
    {
        wall.ConnectOpt();
        NetTool& tool = wall.NetTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        for (const V2& p : acw)
            tool.AddPnt(V(p.x, -p.y, 0));
        tool.LockedM().m_value = 1;
        tool.DepthM().m_value = kHeight;
        wall.DataM().WidthM().DistM().m_value = kWidth;
        tool.Refresh();
        ClearBuildingNotes();
        built = wall.BuildMesh();
        notes = BuildingNotes();
    }
    bool started = (orbak_testing::Module(), true);
    WallObj wall;
    bool built = false;
    std::vector<std::string> notes;
};

// The automatic roof over the wall's top at 45 degrees.
struct WallRoof {
    explicit WallRoof(const Polys& wallMesh)
    {
        parent.m_polys.AddPolysNurbsUV(wallMesh, true, true, false);
        parent.m_polys.FreeCache();
        BBox<double> box;
        box.SetEmpty();
        for (int i = 0; i < wallMesh.m_pnts.Count(); i++)
            box.AddPnt(wallMesh.m_pnts.PntsArray().Get(i).m_pos);
        tol = ToolTolOfBox(box);
        CSys<double> id;
        id.SetIdentity();
        ClearRoofNotes();
        roof.AllocAutoRoof(parent, 10000, FloorObj::LocalFrame(id, 2), std::numbers::pi / 4, 0, tol);
        notes = RoofNotes();
    }
    bool started = (orbak_testing::Module(), true);
    AutoRoofObj roof;
    GObj parent{roof.ElemP()};
    double tol = 0;
    std::vector<std::string> notes;
};

} // namespace

TEST(WallCutCornersCgal, RingWallsOverCutSharpCornersAreTheOffsetsRing)
{
    int cut = 0;
    for (std::uint32_t seed = 1; seed <= 60; seed++) {
        const CutOutline o = Outline(seed);
        SCOPED_TRACE(o.name);
        cut += o.cuts;
        const RingWall w(o.acw);
        ASSERT_TRUE(w.built) << (w.notes.empty() ? "" : w.notes[0]);
        const Polys& mesh = w.wall.m_polys;
        const orbak_testing::MeshTopologyInfo t = orbak_testing::MeshTopology(mesh);
        EXPECT_TRUE(t.closed);
        EXPECT_EQ(t.euler, 0);
        const double area = OffsetRingArea(o.acw);
        EXPECT_NEAR(orbak_testing::SignedVolume(mesh), kHeight * area, 1e-9 * kHeight * area);

        // The roof, open round the courtyard: its base faces down, every
        // sloped face up.
        const WallRoof r(mesh);
        const Polys& roof = r.roof.m_polys;
        EXPECT_TRUE(r.notes.empty()) << r.notes[0];
        int based = 0, wrong = 0;
        for (int p = 0; p < roof.m_pols.Count(); p++) {
            const Pol& pol = roof.m_pols.Get(p);
            bool base = true;
            for (int k = 0; k < pol.Count(); k++)
                base = base && std::fabs(roof.m_pnts.PntsArray().Get(pol.PntI(k)).m_pos.z - kHeight) < 1e-9;
            const double up = orbak_testing::AreaVector(pol).z;
            based += base ? 1 : 0;
            wrong += (base ? up >= 0 : up <= 0) ? 1 : 0;
        }
        EXPECT_GT(based, 0);
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(orbak_testing::SignedVolume(roof), 0);
    }
    // Most rows have a cut corner.
    EXPECT_GT(cut, 60);
}

} // namespace WallCutCornersCgal_test
