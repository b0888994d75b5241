#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "PluginDesc/EntryHostClasses.h"
#include "testing/ButtonTesting.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/PrimitiveRecordTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace PipeObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// Closed when every directed edge is met once and its reverse once; Euler
// over the points in use.
struct Topology {
    bool closed = true;
    int euler = 0;
};

Topology MeshTopology(const Polys& mesh)
{
    std::map<std::pair<int, int>, int> directed;
    std::set<int> used;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            used.insert(pol.PntI(k));
            directed[{pol.PntI(k), pol.PntI((k + 1) % pol.Count())}]++;
        }
    }
    Topology t;
    std::set<std::pair<int, int>> edges;
    for (const auto& [e, n] : directed) {
        const auto back = directed.find({e.second, e.first});
        if (n != 1 || back == directed.end() || back->second != 1)
            t.closed = false;
        edges.insert({std::min(e.first, e.second), std::max(e.first, e.second)});
    }
    t.euler = static_cast<int>(used.size()) - static_cast<int>(edges.size()) + mesh.m_pols.Count();
    return t;
}

// The signed volume, right-handed: positive for a solid facing out.
double Volume(const Polys& mesh)
{
    double v = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 1; k + 1 < pol.Count(); k++)
            v += pol.PntPos(0).Dot(pol.PntPos(k).Cross(pol.PntPos(k + 1))) / 6;
    }
    return v;
}

V Pos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

struct Box {
    V min{DBL_MAX, DBL_MAX, DBL_MAX};
    V max{-DBL_MAX, -DBL_MAX, -DBL_MAX};
};

Box MeshBox(const Polys& mesh)
{
    Box b;
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V p = Pos(mesh, i);
        b.min = V(std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y), std::fmin(b.min.z, p.z));
        b.max = V(std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y), std::fmax(b.max.z, p.z));
    }
    return b;
}

bool HasPntNear(const Polys& mesh, const V& p, double d)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        if ((Pos(mesh, i) - p).Length() < d)
            return true;
    return false;
}

// A connected pipe whose chain holds pnts, given in the tool frame (the work
// UCS is the world's, the tool frame's y the world's -y), with each point's
// weight and radius from values.
struct Pipe {
    explicit Pipe(const std::vector<V>& pnts, bool locked = false, const std::vector<double>& values = {})
    {
        pipe.ConnectOpt();
        NetTool& tool = pipe.NetTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        for (const V& p : pnts)
            tool.AddPnt(V(p.x, -p.y, p.z));
        tool.LockedM().m_value = locked ? 1 : 0;
        tool.Refresh();
        m_values = values;
    }
    PipeObjOpt& Opt() { return pipe.PipeM(); }
    // The refresh of the options' changes: the value type, then the mesh.
    bool Build()
    {
        pipe.PipeM().ModeTagM().SetDirt();
        pipe.Refresh();
        pipe.NetTM().Refresh();
        // The points' handles read the value the refresh bound them to.
        for (std::size_t i = 0; i < m_values.size(); i++) {
            pipe.NetTM().PntM(static_cast<int>(i)).WeightM().m_value = m_values[i];
            pipe.NetTM().PntM(static_cast<int>(i)).RadiusM().m_value = m_values[i];
        }
        pipe.FreeMesh();
        return pipe.BuildMesh();
    }
    const Polys& Mesh() const { return pipe.m_polys; }
    bool started = (Module(), true);
    PipeObj pipe;
    std::vector<double> m_values;
};

// The centre of section i of a square pipe (its four points).
V SectionCentre(const Polys& mesh, int i)
{
    V c;
    for (int k = 0; k < 4; k++)
        c += Pos(mesh, 4 * i + k) / 4;
    return c;
}

bool HasSectionAt(const Polys& mesh, const V& p)
{
    for (int i = 0; 4 * i < mesh.m_pnts.Count(); i++)
        if ((SectionCentre(mesh, i) - p).Length() < 1e-9)
            return true;
    return false;
}

const double kGon16 = 8 * 0.05 * 0.05 * std::sin(M_PI / 8);

} // namespace

// The sweeps of the table, Width 0.1: counts, quads and caps with their
// flags, closure, Euler and the enclosed volume (the centre line's length
// times the section, mitred joints included).
TEST(PipeObj, SweepsTheProfileAlongThePath)
{
    const std::vector<V> l3 = {V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)};
    const struct {
        const char* name;
        std::vector<V> chain;
        bool locked;
        std::int32_t shape;
        int pnts, quads, quad_flags, caps, cap_corners, euler;
        double volume;
    } cases[] = {
        {"two points", {V(0, 0, 0), V(1, 0, 0)}, false, 0, 8, 4, 1, 2, 4, 2, 0.01},
        {"circle", {V(0, 0, 0), V(1, 0, 0)}, false, 1, 32, 16, 8, 2, 16, 2, kGon16},
        {"collinear", {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)}, false, 0, 12, 8, 1, 2, 4, 2, 0.02},
        {"L", l3, false, 0, 12, 8, 1, 2, 4, 2, 0.07},
        {"locked square", {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, true, 0, 16, 16, 1, 0, 0, 0, 0.04},
        {"locked triangle", l3, true, 0, 12, 12, 1, 0, 0, 0, 0.12},
        {"locked triangle circle", l3, true, 1, 48, 48, 8, 0, 0, 0, 12 * kGon16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe p(c.chain, c.locked);
        p.Opt().ShapeTypeM() = c.shape;
        ASSERT_TRUE(p.Build());
        const Polys& mesh = p.Mesh();
        EXPECT_EQ(mesh.m_pnts.Count(), c.pnts);
        EXPECT_EQ(mesh.m_pols.Count(), c.quads + c.caps);
        // The side quads first, then the caps.
        for (int i = 0; i < mesh.m_pols.Count(); i++) {
            const Pol& pol = mesh.m_pols.Get(i);
            EXPECT_EQ(pol.Count(), i < c.quads ? 4 : c.cap_corners) << i;
            EXPECT_EQ(pol.Attr4, i < c.quads ? c.quad_flags : 1) << i;
        }
        const Topology t = MeshTopology(mesh);
        EXPECT_TRUE(t.closed);
        EXPECT_EQ(t.euler, c.euler);
        EXPECT_NEAR(Volume(mesh), c.volume, 1e-12);
        for (int i = 0; i < mesh.m_pols.Count(); i++)
            EXPECT_EQ(mesh.m_pols.Get(i).Attr2, -1);
        EXPECT_TRUE(p.pipe.BuildNote().IsEmpty());
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define PIPEOBJ_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIPEOBJ_TEST_SANITIZED 1
#endif
#endif

// The round pipe finely divided along one segment (2^11, 2^14 and, at the
// point limit, 2^17 sides a quarter, its caps of 2^13 to 2^19 corners), its
// polygons triangulated as the host receives them: closed and of the volume
// of the prism over its regular section. From 2^14 sides on each cap corner
// is too straight to give the cap's projection its plane, which then comes
// from the cap's area. The limit's pipe is left to optimised builds.
TEST(PipeObj, AFineDivisionTriangulatesClosedToThePolygonsVolume)
{
    std::vector<int> sides_list = {1 << 11, 1 << 14};
#ifndef PIPEOBJ_TEST_SANITIZED
    sides_list.push_back(1 << 17);
#endif
    for (const int sides : sides_list) {
        SCOPED_TRACE(sides);
        Pipe p({V(0, 0, 0), V(1, 0, 0)}, false);
        p.Opt().ShapeTypeM() = 1;
        p.Opt().SidesM().m_value = sides;
        ASSERT_TRUE(p.Build());
        ASSERT_EQ(p.Mesh().m_pnts.Count(), 8 * sides);
        const TriangulatedMeshInfo t = TriangulatedMesh(p.pipe.m_polys);
        EXPECT_TRUE(t.complete);
        EXPECT_TRUE(t.closed);
        const double n = 4 * sides;
        EXPECT_NEAR(t.volume, n / 2 * 0.05 * 0.05 * std::sin(2 * M_PI / n), 1e-12);
    }
}

// The square's corners about the first point; the bends stretch the section
// so that the pipe keeps its width: the locked square's outline reaches
// ±0.05 beyond its corners, the collinear chain's middle is not stretched.
TEST(PipeObj, PlacesAndStretchesTheSection)
{
    Pipe two({V(0, 0, 0), V(1, 0, 0)});
    ASSERT_TRUE(two.Build());
    for (int i = 0; i < 4; i++) {
        const V q = Pos(two.Mesh(), i);
        EXPECT_EQ(q.x, 0);
        EXPECT_NEAR(std::fabs(q.y), 0.05, 1e-15);
        EXPECT_NEAR(std::fabs(q.z), 0.05, 1e-15);
    }
    Pipe square({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, true);
    ASSERT_TRUE(square.Build());
    const Box b = MeshBox(square.Mesh());
    EXPECT_NEAR(b.min.x, -0.05, 1e-12);
    EXPECT_NEAR(b.max.x, 1.05, 1e-12);
    EXPECT_NEAR(b.min.y, -0.05, 1e-12);
    EXPECT_NEAR(b.max.y, 1.05, 1e-12);
    // The outer corner lies √2 · 0.05 from the chain's corner.
    EXPECT_TRUE(HasPntNear(square.Mesh(), V(-0.05, -0.05, 0.05), 1e-12));
    Pipe line({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)});
    ASSERT_TRUE(line.Build());
    for (int i = 4; i < 8; i++) {
        EXPECT_NEAR(Pos(line.Mesh(), i).x, 1, 1e-15);
        EXPECT_NEAR(std::fabs(Pos(line.Mesh(), i).y), 0.05, 1e-15);
    }
}

// "Round" rounds joint k with point k's value: an open chain only its inner
// joints (its first and last value play no part), a closed one every joint;
// a joint of radius 0 stays sharp, its outer corner on the mitre.
TEST(PipeObj, RoundsEachJointWithItsPointsRadius)
{
    const std::vector<V> tri = {V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)};
    const struct {
        const char* name;
        bool locked;
        std::vector<double> values;
        bool sharp[3];
    } cases[] = {
        {"open", false, {5, 1, 7}, {true, false, true}},
        {"open, first and last 0", false, {0, 1, 0}, {true, false, true}},
        {"open, middle 0", false, {5, 0, 7}, {true, true, true}},
        {"closed", true, {0.5, 0.5, 0.5}, {false, false, false}},
        {"closed, first 0", true, {0, 0.5, 0.5}, {true, false, false}},
        {"closed, last 0", true, {0.5, 0.5, 0}, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe p(tri, c.locked, c.values);
        p.Opt().ModeM() = ec_PipePrim::round;
        ASSERT_TRUE(p.Build());
        const Polys& mesh = p.Mesh();
        ASSERT_GT(mesh.m_pnts.Count(), 0);
        EXPECT_TRUE(MeshTopology(mesh).closed);
        EXPECT_GT(Volume(mesh), 0);
        // A sharp joint keeps a section at the chain point itself.
        for (int k = 0; k < 3; k++) {
            if (!c.locked && k != 1)
                continue;
            EXPECT_EQ(HasSectionAt(mesh, tri[k]), c.sharp[k]) << k;

        }
    }
}

namespace {

// Newell's normal of each polygon, not normalised.
std::vector<V> Normals(const Polys& mesh)
{
    std::vector<V> out;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        V n;
        for (int k = 0; k < pol.Count(); k++) {
            const V a = pol.PntPos(k), b = pol.PntPos((k + 1) % pol.Count());
            n += V((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        out.push_back(n);
    }
    return out;
}

double Area(const Polys& mesh)
{
    double a = 0;
    for (const V& n : Normals(mesh))
        a += n.Length() / 2;
    return a;
}

// Pairs of polygons sharing an edge whose normals turn well beyond a quarter
// turn (a square section's corners turn by one, a little more where an
// unstretched section skews its quads): a face folded back over its
// neighbour.
int FoldedNeighbours(const Polys& mesh)
{
    const std::vector<V> normals = Normals(mesh);
    std::map<std::pair<int, int>, std::vector<int>> faces;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            const int a = pol.PntI(k), b = pol.PntI((k + 1) % pol.Count());
            faces[{std::min(a, b), std::max(a, b)}].push_back(p);
        }
    }
    int folded = 0;
    for (const auto& [edge, on] : faces) {
        if (on.size() != 2)
            continue;
        const V& a = normals[on[0]];
        const V& b = normals[on[1]];
        if (a.Dot(b) < -0.1 * a.Length() * b.Length())
            folded++;
    }
    return folded;
}

} // namespace

// One rounded joint of an L of legs 2, turning by the angle given, swept by
// the square or the circle of Width 0.1 at every division: the area and
// volume of Pappus's sweep (the section's perimeter and area times the
// centre line, two legs cut back by r tan(turn / 2) and the arc r turn), and
// no face folded. The arc's pieces (two spans of uneven ones) lie inside it,
// and its joints of under a degree stretch no section, so that the
// sections next to them, the legs' last ones too, stand a little narrow:
// together well within centre · (turn / divisions)^2 / 4. At a few hundred
// divisions a frame that kept within a degree of its tangent tilted the
// sections enough to fold the inner side of the bend.
TEST(PipeObj, ARoundJointSweepsTheSectionRoundItsArcUnfolded)
{
    const double w = 0.1, leg = 2;
    const struct {
        std::int32_t shape, sides;
    } sections[] = {{ec_PipeShape::square, 4}, {ec_PipeShape::circle, 1}, {ec_PipeShape::circle, 3}};
    for (const auto& sec : sections)
        for (const double turn : {M_PI / 2, M_PI / 6, 2.6})
            for (const double r : {0.06, 0.3, 1.2})
                for (const int div : {1, 4, 64, 256, 1024}) {
                    SCOPED_TRACE(testing::Message() << "shape " << sec.shape << " sides " << sec.sides << " turn "
                                                    << turn << " radius " << r << " divisions " << div);
                    if (r * std::tan(turn / 2) >= leg)
                        continue;
                    Pipe p({V(0, 0, 0), V(leg, 0, 0), V(leg + leg * std::cos(turn), leg * std::sin(turn), 0)}, false,
                           {0, r, 0});
                    p.Opt().ModeM() = ec_PipePrim::round;
                    p.Opt().ShapeTypeM() = sec.shape;
                    p.Opt().SidesM().m_value = sec.sides;
                    p.Opt().RailDivM().m_value = div;
                    ASSERT_TRUE(p.Build());
                    const Polys& mesh = p.Mesh();
                    const double n = 4.0 * sec.sides;
                    const bool square = sec.shape == ec_PipeShape::square;
                    const double section = square ? w * w : n / 2 * (w / 2) * (w / 2) * std::sin(2 * M_PI / n);
                    const double perimeter = square ? 4 * w : n * w * std::sin(M_PI / n);
                    const double arc = r * turn;
                    const double centre = 2 * (leg - r * std::tan(turn / 2)) + arc;
                    const double piece = turn / div;
                    const double off_by = centre * piece * piece / 4 + 1e-12;
                    EXPECT_TRUE(MeshTopology(mesh).closed);
                    EXPECT_NEAR(Volume(mesh), section * centre, section * off_by);
                    EXPECT_NEAR(Area(mesh), 2 * section + perimeter * centre, perimeter * off_by);
                    EXPECT_EQ(FoldedNeighbours(mesh), 0);
                }
}

// "Handle": the open chain's ends stay, joined to the moved path; "Curve":
// the polyline of the curve's divided spans.
TEST(PipeObj, OffsetAndCurvePaths)
{
    Pipe handle({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)});
    handle.Opt().OfsModeM() = ec_PipeOffset::handle;
    ASSERT_TRUE(handle.Build());
    EXPECT_EQ(handle.Mesh().m_pnts.Count(), 5 * 4);
    EXPECT_LT(SectionCentre(handle.Mesh(), 0).Length(), 1e-12);
    EXPECT_LT((SectionCentre(handle.Mesh(), 4) - V(2, 0, 0)).Length(), 1e-12);
    // The three moved points lie 0.5 along their direction, +z here.
    for (int i = 1; i < 4; i++)
        EXPECT_LT((SectionCentre(handle.Mesh(), i) - V(i - 1, 0, 0.5)).Length(), 1e-12) << i;
    handle.Opt().OffsetM().m_value = 0;
    ASSERT_TRUE(handle.Build());
    EXPECT_EQ(handle.Mesh().m_pnts.Count(), 3 * 4);

    Pipe curve({V(0, 0, 0), V(1, 0, 0), V(2, 1, 0), V(3, 1, 0)}, false, {1, 1, 1, 1});
    curve.Opt().ModeM() = ec_PipePrim::curve;
    for (const std::int32_t div : {4, 1, 0, -3}) {
        SCOPED_TRACE(div);
        curve.Opt().RailDivM().m_value = div;
        ASSERT_TRUE(curve.Build());
        // Three spans divided div times (below 1: once), both ends on the
        // chain's.
        const int stations = 3 * std::max(div, 1) + 1;
        EXPECT_EQ(curve.Mesh().m_pnts.Count(), 4 * stations);
        EXPECT_TRUE(MeshTopology(curve.Mesh()).closed);
        EXPECT_GT(Volume(curve.Mesh()), 0);
        EXPECT_LT(SectionCentre(curve.Mesh(), 0).Length(), 1e-12);
        EXPECT_LT((SectionCentre(curve.Mesh(), stations - 1) - V(3, 1, 0)).Length(), 1e-12);
    }
}

// UV on: one map "1" over every polygon, whatever the stretch option.
TEST(PipeObj, MapsUVs)
{
    Pipe p({V(0, 0, 0), V(1, 0, 0)});
    ASSERT_TRUE(p.Build());
    EXPECT_EQ(p.Mesh().m_uvmaps.Count(), 0);
    p.pipe.UVM().ActiveM().m_value = 1;
    ASSERT_TRUE(p.Build());
    ASSERT_EQ(p.Mesh().m_uvmaps.Count(), 1);
    EXPECT_STREQ(p.Mesh().m_uvmaps.Get(0).m_name.String(), "1");
    EXPECT_EQ(p.Mesh().m_uvmaps.Get(0).m_pols.Count(), 6);
    for (int i = 0; i < 6; i++)
        for (int k = 0; k < p.Mesh().m_uvmaps.Get(0).m_pols.Get(i).Count(); k++)
            EXPECT_GE(p.Mesh().m_uvmaps.Get(0).m_pols.Get(i).Get(k), 0);
}

// No path, no mesh: a chain not drawing or of one point answers false.
TEST(PipeObj, WithoutAPathNothingIsBuilt)
{
    Pipe one({V(0, 0, 0)});
    EXPECT_FALSE(one.Build());
    EXPECT_EQ(one.Mesh().m_pnts.Count(), 0);
    Pipe idle({V(0, 0, 0), V(1, 0, 0)});
    idle.pipe.NetTM().PhaseM().m_value = 0;
    EXPECT_FALSE(idle.Build());
    EXPECT_EQ(idle.Mesh().m_pnts.Count(), 0);
}

// The typed options at their limits, zero and below: no stop, every point
// finite, a refusal with its note; a width beyond 1e9 times the shortest
// segment (3 here) is refused, as its profiles would lose the segments.
TEST(PipeObj, TypedOptionsAtTheirLimitsBuildFiniteMeshesOrNone)
{
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        double width;
        std::int32_t shape, sides, mode, div, ofs_mode;
        double offset;
        int pnts;
        bool refused;
    } cases[] = {
        {"width 0", 0, 0, 4, 0, 4, 0, 0.5, 0, false},
        {"width -1", -1, 0, 4, 0, 4, 0, 0.5, 0, false},
        {"width eps", 9.999999747378752e-06, 0, 4, 0, 4, 0, 0.5, 12, false},
        {"width max", max, 0, 4, 0, 4, 0, 0.5, 0, true},
        {"width 1e9 segments", 3e9, 0, 4, 0, 4, 0, 0.5, 12, false},
        {"width beyond 1e9 segments", 3.000001e9, 0, 4, 0, 4, 0, 0.5, 0, true},
        {"sides 0", 0.1, 1, 0, 0, 4, 0, 0.5, 0, false},
        {"sides -1", 0.1, 1, -1, 0, 4, 0, 0.5, 0, false},
        {"sides 1", 0.1, 1, 1, 0, 4, 0, 0.5, 12, false},
        {"sides max", 0.1, 1, INT_MAX, 0, 4, 0, 0.5, 0, true},
        {"sides 87381", 0.1, 1, 87381, 0, 4, 0, 0.5, 3 * 4 * 87381, false},
        {"sides 87382", 0.1, 1, 87382, 0, 4, 0, 0.5, 0, true},
        {"rail max", 0.1, 0, 4, 1, INT_MAX, 0, 0.5, 0, true},
        {"rail max round", 0.1, 0, 4, 2, INT_MAX, 0, 0.5, 0, true},
        {"offset max", 0.1, 0, 4, 0, 4, 1, max, 12, false},
        {"offset -1", 0.1, 0, 4, 0, 4, 2, -1, 20, false},
        {"offset 0", 0.1, 0, 4, 0, 4, 1, 0, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe p({V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)}, false, {0.5, 0.5, 0.5});
        PipeObjOpt& o = p.Opt();
        o.WidthM().m_value = c.width;
        o.ShapeTypeM() = c.shape;
        o.SidesM().m_value = c.sides;
        o.ModeM() = c.mode;
        o.RailDivM().m_value = c.div;
        o.OfsModeM() = c.ofs_mode;
        o.OffsetM().m_value = c.offset;
        ASSERT_TRUE(p.Build());
        const Polys& mesh = p.Mesh();
        if (c.mode == 0 || c.refused) {
            EXPECT_EQ(mesh.m_pnts.Count(), c.pnts);
        }
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const V q = Pos(mesh, i);
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) << i;
        }
        EXPECT_EQ(p.pipe.BuildNote().IsEmpty(), !c.refused);
    }
}

// The refresh keeps the chain's per-point value in step with the path kind;
// the two messages close and shorten the chain.
TEST(PipeObj, ModeSetsTheValueTypeAndTheMessagesEditTheChain)
{
    const struct {
        std::int32_t mode;
        std::int32_t type, adjust, range;
    } modes[] = {{2, 1, 1, 1}, {0, -1, -1, -1}, {1, 0, 1, 1}, {0, -1, -1, -1}};
    Pipe p({V(0, 0, 0), V(1, 0, 0)});
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        p.Opt().ModeM() = m.mode;
        p.Build();
        const ValType& vt = p.pipe.NetT().ToolValType();
        EXPECT_EQ(vt.Type().m_value, m.type);
        EXPECT_EQ(vt.Adjust().m_value, m.adjust);
        EXPECT_EQ(vt.Range().m_value, m.range);
    }
    NetTool& tool = p.pipe.NetTM();
    p.pipe.Processing(PipeObj_Close());
    EXPECT_EQ(tool.Locked().m_value, 0);
    tool.AddPnt(V(1, 1, 0));
    p.pipe.Processing(PipeObj_Close());
    EXPECT_EQ(tool.Locked().m_value, 1);
    p.pipe.Processing(PipeObj_Close());
    EXPECT_EQ(tool.Locked().m_value, 1);
    p.pipe.Processing(PipeObj_DeleteLast());
    EXPECT_EQ(tool.Locked().m_value, 0);
    EXPECT_EQ(tool.PointsCount(), 3);
    for (int left : {2, 1, 0, 0}) {
        p.pipe.Processing(PipeObj_DeleteLast());
        EXPECT_EQ(tool.PointsCount(), left);
    }
    p.pipe.Processing(Choice_SetSuggest());
    EXPECT_EQ(p.pipe.SetSuggest().Get(), 1);
    EXPECT_TRUE(p.pipe.Processing(IntCell()).IsEmpty());
}

// The draw shows the weights only for "Curve", the radii only for "Round".
TEST(PipeObj, DrawShowsTheValuesOfItsPathKindOnly)
{
    Pipe p({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)}, false, {0.5, 0.5, 0.5});
    FakeDoc doc;
    TestScene scene{doc};
    RecordingViewport& vp = scene.View();
    vp.SetTopView(0.01, ActiveBox(-10, -10, 10, 10));
    const auto texts = [&](std::int32_t mode, int wght, int rad) {
        p.Opt().ModeM() = mode;
        p.Opt().ShowWghtM().m_value = wght;
        p.Opt().ShowRadM().m_value = rad;
        p.Build();
        vp.Clear();
        p.pipe.Draw(vp, scene);
        return vp.texts.size();
    };
    const std::size_t none = texts(0, 1, 1);
    EXPECT_EQ(texts(1, 0, 1), none);
    EXPECT_GT(texts(1, 1, 0), none);
    EXPECT_EQ(texts(2, 1, 0), none);
    EXPECT_GT(texts(2, 0, 1), none);
}

TEST(PipeObj, ANewPipeHoldsItsTagsAndTheInitialOptions)
{
    Module();
    std::unique_ptr<Cell> cell = ExpectRegisteredClass(CellKey::PipeObj, "PipeObj", CellKey::BoolObj);
    PipeObj& pipe = static_cast<PipeObj&>(*cell);
    const char* const names[] = {"SetSuggest", "UV", "BoolOpt", "NetT", "Pipe", "Pan"};
    ASSERT_EQ(pipe.Tags().Count(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_STREQ(pipe.Tags().Get(i).Name().String(), names[i]);
        EXPECT_EQ(PipeObj::TagIndexByName(names[i]), i);
    }
    EXPECT_EQ(PipeObj::TagIndexByName("Data"), -1);
    const char* const opt_names[] = {"Mode",    "RailDiv", "ShapeType", "Sides",  "Width",    "OfsMode",
                                     "Offset",  "ShowId",  "ShowDist",  "ShowAng", "ShowWght", "ShowRad"};
    PipeObjOpt& o = pipe.PipeM();
    ASSERT_EQ(o.Tags().Count(), 12);
    for (int i = 0; i < 12; i++) {
        EXPECT_STREQ(o.Tags().Get(i).Name().String(), opt_names[i]);
        EXPECT_EQ(PipeObjOpt::TagIndexByName(opt_names[i]), i);
    }
    EXPECT_EQ(PipeObjOpt::TagIndexByName("Pipe"), -1);
    o.AllocTags();
    EXPECT_EQ(o.Tags().Count(), 12);
    o.ModeM() = 2;
    o.RailDivM().m_value = 9;
    o.ShapeTypeM() = 1;
    o.WidthM().m_value = 3;
    o.OffsetM().m_value = 1;
    o.ShowRadM().m_value = 1;
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 1) {
            EXPECT_EQ(o.Mode().Get(), 0);
            EXPECT_EQ(o.RailDiv().m_value, 4);
            EXPECT_EQ(o.ShapeType().Get(), 0);
            EXPECT_EQ(o.Sides().m_value, 4);
            EXPECT_EQ(o.Width().m_value, 0.1);
            EXPECT_EQ(o.OfsMode().Get(), 0);
            EXPECT_EQ(o.Offset().m_value, 0.5);
            for (const IntCell* flag : {&o.ShowId(), &o.ShowDist(), &o.ShowAng(), &o.ShowWght(), &o.ShowRad()})
                EXPECT_EQ(flag->m_value, 0);
        }
        pipe.SetDefault();
    }
    EXPECT_STREQ(pipe.CursorCaption(), "Create Pipe");
    EXPECT_EQ(&pipe.Tool(), &pipe.NetT());
    EXPECT_TRUE(pipe.IsTool());
    EXPECT_EQ(pipe.ObjCSysMode(), 0);
    ExpectRegisteredClass(CellKey::PipeObjOpt, "PipeObjOpt", CellKey::HCell);
    ExpectRegisteredClass(CellKey::ec_PipePrim, "ec_PipePrim", CellKey::EnumICell);
    ExpectRegisteredClass(CellKey::ec_PipeShape, "ec_PipeShape", CellKey::EnumICell);
    ExpectRegisteredClass(CellKey::ec_PipeOffset, "ec_PipeOffset", CellKey::EnumICell);
    ExpectRegisteredClass(CellKey::PipeObj_Close, "PipeObj_Close", CellKey::Cell);
    ExpectRegisteredClass(CellKey::PipeObj_DeleteLast, "PipeObj_DeleteLast", CellKey::Cell);
}

// Old records of 5.5103 or older are read and dropped; the key lookup asks
// for the record's own class.
TEST(PipeObj, OlderRecordsAreReadAndDropped)
{
    Module();
    const double max = std::numeric_limits<double>::max();
    for (const char* name : {"Pan", "PolygonsNurbs"}) {
        SCOPED_TRACE(name);
        PipeObj pipe;
        pipe.ConnectOpt();
        const Cell* pan = &pipe.Pan();
        const Bytes value =
            name[0] == 'P' && name[1] == 'a' ? StreamBuilder().Count(0).Get() : ValueBytes(std::int32_t{1});
        const std::uint64_t key = name[1] == 'a' ? CellKey::ObjPanel : CellKey::ec_PolysType;
        ImportFrom(pipe, StreamBuilder().Count(1).Record(name, key, value, "5.5103").Get(), 5.5103);
        EXPECT_EQ(pipe.Tags().Count(), 6);
        EXPECT_EQ(&pipe.Pan(), pan);
        EXPECT_EQ(pipe.Pipe().Width().m_value, 0.1);
    }
    PipeObj pipe;
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } lookups[] = {
        {"PolygonsNurbs", CellKey::ec_PolysType, 5.5103, 2}, {"PolygonsNurbs", CellKey::IntCell, 5.5103, -1},
        {"Pan", CellKey::ObjPanel, 5.5, 1},                  {"Pan", CellKey::ObjPanel, 5.6, -1},
        {"ParentName", CellKey::StringCell, 5.5, 0},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(pipe.FindLegacyTagKey(l.name, l.key, l.version, max), l.index);
    }
}

// Connecting: the options follow the tree's "Pipe", the corner radius its
// "PipeRadius"; the chain is free in space with its lock and the three path
// buttons; once only.
TEST(PipeObj, ConnectingTakesTheTreesValuesOnce)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.PipeM().WidthM().m_value = 0.3;
    opt.PipeM().ModeM() = 2;
    opt.PipeRadiusM().m_value = 0.7;
    PipeObj pipe;
    pipe.ConnectOpt();
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(pipe.Pipe().Width().m_value, 0.3);
        EXPECT_EQ(pipe.Pipe().Mode().Get(), 2);
        EXPECT_EQ(pipe.NetT().Radius().m_value, 0.7);
        EXPECT_EQ(pipe.NetT().Mode().Get(), 0);
        pipe.ConnectOpt();
    }
    EXPECT_TRUE(pipe.NetT().m_but_lck.IsObj());
    opt.PipeM().SetDefault();
    opt.PipeRadiusM().m_value = 0.2;
    opt.Refresh();
}

// The rows after the three shared sections, one table; the conditions read
// only their own pipe; the buttons act on the pipe of their panel.
TEST(PipeObj, ThePanelRowsFollowTheSharedSections)
{
    Pipe a({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
    Pipe b({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
    EXPECT_EQ(&C4DNumPanel_PipeObj::Instance(), &C4DNumPanel_PipeObj::Instance());
    const NumPanel& pan = a.pipe.Pan();
    int first = -1;
    for (int i = 0; i < pan.ChildCount() && first < 0; i++)
        if (static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp("Primitive") == 0)
            first = i;
    ASSERT_GT(first, 0);
    const std::string key = "PipeObj(f8bb1ef28d616edf)->Pipe(eae7c006f5427cd)->";
    const std::string tool = "NetTool(ee7a389c9cc9edae)->";
    const struct {
        std::uint64_t kind;
        const char* label;
        std::string path;
        double min, max;
        bool conditioned;
    } rows[] = {
        {CellKey::C4dGroupControl, "Primitive", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", key + "ShapeType(40cb0a76b303ba1f)", 0, 0, false},
        {CellKey::C4dDblControl, "Width", key + "Width(c192119123276a27)", 0, DBL_MAX, false},
        {CellKey::C4dIntControl, "Sides", key + "Sides(df95f7aa8d070204)", 1, INT_MAX, true},
        {CellKey::C4dGroupControl, "Tool", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", key + "Mode(52147c058ff45565)", 0, 0, false},
        {CellKey::C4dIntControl, "Rail Divisions", key + "RailDiv(df95f7aa8d070204)", 1, INT_MAX, true},
        {CellKey::C4dDblControl, "Radius", tool + "Radius(8a5ac86916b5e1e4)", 0, DBL_MAX, true},
        {CellKey::C4dEnumControl, "Offset Mode", key + "OfsMode(819a037de7b4fad5)", 0, 0, false},
        {CellKey::C4dDblControl, "Offset", key + "Offset(8a5ac86916b5e1e4)", 0, DBL_MAX, true},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Locked", tool + "Locked(df95f7aa8d070204)", 0, 0, true},
        {CellKey::C4dBoolControl, "Auto Lock", "Opt(b6b7589b51233f08)->AutoLock(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dBtnControl, "Close", "PipeObj(f8bb1ef28d616edf)", 0, 0, false},
        {CellKey::C4dBtnControl, "Delete last", "PipeObj(f8bb1ef28d616edf)", 0, 0, false},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Distance", key + "ShowDist(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Angle", key + "ShowAng(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Weight", key + "ShowWght(df95f7aa8d070204)", 0, 0, true},
        {CellKey::C4dBoolControl, "Show Radius", key + "ShowRad(df95f7aa8d070204)", 0, 0, true},
    };
    ASSERT_GE(pan.ChildCount(), first + static_cast<int>(std::size(rows)));
    for (std::size_t r = 0; r < std::size(rows); r++) {
        SCOPED_TRACE(std::to_string(r) + " " + rows[r].path);
        const auto& control = static_cast<const NumPanelControl&>(pan.Child(first + static_cast<int>(r)));
        EXPECT_EQ(control.CellSKey(), rows[r].kind);
        EXPECT_STREQ(control.m_name.String(), rows[r].label);
        EXPECT_STREQ(control.m_path.Text().String(), rows[r].path.c_str());
        EXPECT_EQ(control.m_condition.IsObj(), rows[r].conditioned);
        if (rows[r].kind == CellKey::C4dDblControl) {
            EXPECT_EQ(static_cast<const C4dDblControl&>(control).m_min, rows[r].min);
            EXPECT_EQ(static_cast<const C4dDblControl&>(control).m_max, rows[r].max);
        }
        if (rows[r].kind == CellKey::C4dIntControl) {
            EXPECT_EQ(static_cast<const C4dIntControl&>(control).m_min, rows[r].min);
            EXPECT_EQ(static_cast<const C4dIntControl&>(control).m_max, rows[r].max);
        }
    }
    // Nothing but the hidden chain follows: no "UV Maps" group.
    for (int i = first + static_cast<int>(std::size(rows)); i < pan.ChildCount(); i++)
        EXPECT_NE(static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp("UV Maps"), 0);
    const auto row = [&](int r) -> const NumPanelControl& {
        return static_cast<const NumPanelControl&>(pan.Child(first + r));
    };
    b.Opt().ShapeTypeM() = 1;
    b.Opt().ModeM() = 1;
    b.Opt().OfsModeM() = 1;
    const struct {
        std::int32_t shape, mode, ofs;
        bool sides, rail, radius, offset, wght, rad;
    } states[] = {
        {0, 0, 0, false, false, false, false, false, false},
        {1, 1, 1, true, true, false, true, true, false},
        {0, 2, 2, false, true, true, true, false, true},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.mode);
        a.Opt().ShapeTypeM() = s.shape;
        a.Opt().ModeM() = s.mode;
        a.Opt().OfsModeM() = s.ofs;
        EXPECT_EQ(row(3).IsEnabled(), s.sides);
        EXPECT_EQ(row(6).IsEnabled(), s.rail);
        EXPECT_EQ(row(7).IsEnabled(), s.radius);
        EXPECT_EQ(row(9).IsEnabled(), s.offset);
        EXPECT_EQ(row(18).IsEnabled(), s.wght);
        EXPECT_EQ(row(19).IsEnabled(), s.rad);
    }
    // "Locked": an open, unlocked chain greys it; locked, it stays enabled.
    EXPECT_FALSE(row(11).IsEnabled());
    a.pipe.NetTM().LockedM().m_value = 1;
    EXPECT_TRUE(row(11).IsEnabled());
    a.pipe.NetTM().LockedM().m_value = 0;
    // "Close" and "Delete last" reach the pipe of their own panel only.
    auto& close = const_cast<C4dBtnControl&>(static_cast<const C4dBtnControl&>(row(13)));
    auto& del = const_cast<C4dBtnControl&>(static_cast<const C4dBtnControl&>(row(14)));
    EXPECT_TRUE(close.IsEnabled());
    close.ProcessButtonPressed(nullptr, 0);
    EXPECT_EQ(a.pipe.NetT().Locked().m_value, 1);
    EXPECT_EQ(b.pipe.NetT().Locked().m_value, 0);
    del.ProcessButtonPressed(nullptr, 0);
    del.ProcessButtonPressed(nullptr, 0);
    EXPECT_EQ(a.pipe.NetT().Locked().m_value, 0);
    EXPECT_EQ(a.pipe.NetT().PointsCount(), 2);
    EXPECT_EQ(b.pipe.NetT().PointsCount(), 3);
}

// Seeds of the primitive record reader (the pipe's class byte 2): a fresh
// pipe, a round pipe with its UV map, and data of 5.5 whose dropped records
// the legacy tags read.
ORBAK_SEED_WRITER(PipeRecords)
{
    orbak_host::Document* doc = H().NewDocument("pipe seeds");
    orbak_host::Node* node = H().NewPluginObject(1037410);
    ASSERT_NE(node, nullptr);
    H().InsertObject(doc, node, nullptr, nullptr);
    auto& obj = *static_cast<C4dObj_PipeObj*>(static_cast<C4dObject*>(node->plugin));
    const std::vector<std::uint8_t> fresh = WrittenPrimitive(4, obj, node);
    PipeObj& pipe = obj.ObjM();
    pipe.PipeM().ShapeTypeM() = 1;
    pipe.PipeM().ModeM() = 2;
    pipe.UVM().ActiveM().m_value = 1;
    const std::vector<std::uint8_t> round = WrittenPrimitive(4, obj, node);
    Bytes old = StreamBuilder().Text("5.5").Get();
    const Bytes records = StreamBuilder()
                              .Count(2)
                              .Record("PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{0}), "5.5")
                              .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5")
                              .Get();
    old.insert(old.end(), records.begin(), records.end());
    WriteSeeds(SeedFolder("PrimitiveRecord").c_str(),
               {{"pipe-fresh", fresh}, {"pipe-round-uv", round}, {"pipe-5.5", PrimitiveHostRecord(4, old)}});
}

} // namespace PipeObj_test

