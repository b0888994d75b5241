#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/QuadElemTesting.h"
#include "testing/SceneTesting.h"

namespace QuadElem_test {

namespace {

using namespace orbak_testing;

using Sink = TestQuadElem;

struct Fixture {
    FakeDoc doc;
    TestScene scene{doc};
    FakeWrap wrap{scene, doc, doc.Add("obj", 4)};
    Sink sink;
    Polys mesh{&sink};

    // A polygon on new points at the given positions.
    void AddPol(const std::vector<Vec3<double>>& pos)
    {
        DynamicArray<int> idx;
        for (const Vec3<double>& p : pos)
            idx.AddItemToArray(mesh.m_pnts.AddPnt(p), 8);
        AddPolOn(idx);
    }
    void AddPolOn(const DynamicArray<int>& idx)
    {
        mesh.AddPolFromIndexes(idx, 4);
    }
    bool Build()
    {
        sink.BeginBuild(wrap);
        sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
        return sink.BuildEnd();
    }
};

std::vector<int> Vals(const DynamicArray<int>& a)
{
    std::vector<int> v;
    for (int i = 0; i < a.Count(); i++)
        v.push_back(a.Get(i));
    return v;
}

std::vector<Vec3<double>> Pentagon()
{
    std::vector<Vec3<double>> p;
    for (int i = 0; i < 5; i++)
        p.emplace_back(std::cos(i * 2 * M_PI / 5), std::sin(i * 2 * M_PI / 5), 0);
    return p;
}

DynamicArray<int> Arr(const std::vector<int>& v)
{
    DynamicArray<int> a;
    for (int x : v)
        a.AddItemToArray(x, 8);
    return a;
}

// A coordinate of a point by its position, one formula per map name, so
// that every face corner can be checked wherever the build put it.
Vec2<double> UvOf(const char* map, const Vec3<double>& p)
{
    const double scale = map[0] == 'A' ? 1 : map[0] == 'B' ? 2 : 3;
    return {scale * p.x, p.y + scale};
}

// A map of the mesh with every corner of the listed polygons at UvOf (other
// polygons without an entry); corners at skip_pos have no coordinate.
void AddMap(Polys& mesh, const char* name, const std::vector<int>& polIs, int skip_pos = -1)
{
    MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, name, mesh.m_pols.Count()));
    for (const int polI : polIs) {
        const Pol& pol = *mesh.PolP(polI);
        for (int k = 0; k < pol.Count(); k++) {
            map.m_pols.GetM(polI).AddItemToArray(k == skip_pos ? -1 : map.m_uv.Count(), 8);
            map.m_uv.AddItemToArray(UvOf(name, mesh.m_pnts.PntsArray().Get(pol.PntI(k)).m_pos), 8);
        }
    }
}

// The unit square at x 5 on new points of mesh.
void AddSquareAt5(Polys& mesh)
{
    DynamicArray<int> idx;
    for (const Vec3<double>& p : std::vector<Vec3<double>>{{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}})
        idx.AddItemToArray(mesh.m_pnts.AddPnt(p), 4);
    mesh.AddPolFromIndexes(idx, 4);
}

bool SameUv(const Vec2<double>& a, const Vec2<double>& b)
{
    return a.x == b.x && a.y == b.y;
}

const QuadMap<double>* OutMap(const QuadElem& sink, const char* name)
{
    for (int i = 0; i < sink.out_quad_map.Count(); i++)
        if (sink.out_quad_map.Get(i).m_name.Cmp(name) == 0)
            return sink.out_quad_map.GetP(i);
    return nullptr;
}

// Output faces from..to-1 carry UvOf(name) at every corner (zeros with
// zero), other faces untested.
void ExpectFacesUv(const QuadElem& sink, const char* name, int from, int to, bool zero = false)
{
    const QuadMap<double>* map = OutMap(sink, name);
    ASSERT_NE(map, nullptr) << name;
    ASSERT_EQ(map->QuadCount(), sink.out_quad.Count()) << name;
    for (int f = from; f < to; f++) {
        const PlatfQuad& q = sink.out_quad.Get(f);
        for (int k = 0; k < 4; k++) {
            const Vec2<double> want =
                zero || k >= q.Count() ? Vec2<double>() : UvOf(name, sink.out_pntpos.Get(q[k]));
            EXPECT_TRUE(SameUv(map->m_quads.Get(f).m_uv[k], want)) << name << " face " << f << " corner " << k;
        }
    }
}

TEST(QuadElem, FourCornersGiveOneQuadWithAllSidesVisible)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    ASSERT_TRUE(f.Build());
    ASSERT_EQ(f.sink.out_quad.Count(), 1);
    const PlatfQuad& q = f.sink.out_quad.Get(0);
    EXPECT_EQ(q.Count(), 4);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(q[k], k);
        EXPECT_EQ(q.EdgVis(k), 1);
    }
    EXPECT_EQ(q.MatI(), 0);
    EXPECT_EQ(f.sink.out_pntpos.Count(), 4);
    ASSERT_TRUE(f.sink.HasOutBox());
    EXPECT_EQ(f.sink.OutBox().m_max.x, 1);
}

// Every triangle of a polygon of more than four corners faces the way the
// polygon's area does: convex or not, either way round, tilted, and started
// at a reflex corner, whose own normal points the other way; the same for
// each outline a thousandth of its size and 1e6 away from the origin, where
// the sum of its corners' products about the origin is rounding alone.
TEST(QuadElem, TrianglesFaceAsTheirPolygon)
{
    const std::vector<Vec3<double>> l_shape = {{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    const std::vector<Vec3<double>> tilted = {{1, 1, 1}, {1, 2, 2}, {0, 2, 2}, {0, 0, 0}, {2, 0, 0}, {2, 1, 1}};
    for (const auto& outline : {l_shape, tilted, Pentagon()}) {
        for (const auto& [reversed, far] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            std::vector<Vec3<double>> pnts = outline;
            if (reversed)
                std::reverse(pnts.begin() + 1, pnts.end());
            // Measured before the move, which leaves it as it is.
            Vec3<double> area(0, 0, 0);
            for (std::size_t k = 0; k < pnts.size(); k++)
                area += pnts[k].Cross(pnts[(k + 1) % pnts.size()]);
            if (far)
                for (Vec3<double>& p : pnts)
                    p = p * 1e-3 + Vec3<double>(1e6, 1e6, 1e6);
            Fixture f;
            f.AddPol(pnts);
            ASSERT_TRUE(f.Build());
            ASSERT_EQ(f.sink.out_quad.Count(), int(pnts.size()) - 2);
            for (int t = 0; t < f.sink.out_quad.Count(); t++) {
                const PlatfQuad& q = f.sink.out_quad.Get(t);
                const Vec3<double>& a = f.sink.out_pntpos.Get(q[0]);
                const Vec3<double> n = (f.sink.out_pntpos.Get(q[1]) - a).Cross(f.sink.out_pntpos.Get(q[2]) - a);
                EXPECT_GT(n.Dot(area), 0) << "outline of " << pnts.size() << (reversed ? " reversed" : "")
                                          << (far ? " far" : "") << ", triangle " << t;
            }
        }
    }
}

// Each diagonal of the pentagon is hidden on both triangles that share it,
// and the output grouped again is the one polygon of five points.
TEST(QuadElem, ConvexPentagonSplitsAndRegroups)
{
    Fixture f;
    f.AddPol(Pentagon());
    ASSERT_TRUE(f.Build());
    ASSERT_EQ(f.sink.out_quad.Count(), 3);
    int hidden = 0;
    std::vector<std::pair<int, int>> sides;
    for (int t = 0; t < 3; t++) {
        const PlatfQuad& q = f.sink.out_quad.Get(t);
        ASSERT_TRUE(q.IsTri());
        for (int k = 0; k < 3; k++) {
            const int a = q[k];
            const int b = q[(k + 1) % 3];
            const bool edge = (a + 1) % 5 == b || (b + 1) % 5 == a;
            EXPECT_EQ(q.EdgVis(k), edge ? 1 : 0) << t << " " << k;
            if (!edge) {
                hidden++;
                sides.emplace_back(std::min(a, b), std::max(a, b));
            }
        }
    }
    EXPECT_EQ(hidden, 4);
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides[0], sides[1]);
    EXPECT_EQ(sides[2], sides[3]);

    f.sink.OutToIn();
    ASSERT_EQ(f.sink.ElemCount(), 1);
    EXPECT_EQ(f.sink.m_elem_pnt.Get(0).Count(), 5);
    EXPECT_EQ(f.sink.elem_quad.Get(0).Count(), 3);
    EXPECT_EQ(f.sink.out_quad.Count(), 0);
    for (int p = 0; p < 5; p++)
        EXPECT_EQ(Vals(f.sink.m_pnt_elem.Get(p)), std::vector<int>{0});
    // The untouched mesh passes through a second build unchanged.
    f.sink.BeginBuild(f.wrap);
    ASSERT_TRUE(f.sink.BuildEnd());
    EXPECT_EQ(f.sink.out_quad.Count(), 3);
    EXPECT_EQ(f.sink.out_pntpos.Count(), 5);
}

TEST(QuadElem, TwoTrianglesGroupAcrossTheirHiddenSideOnly)
{
    for (const int vis : {0, 1}) {
        Fixture f;
        for (const Vec3<double>& p : std::vector<Vec3<double>>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})
            f.sink.m_pntpos.AddItemToArray(p, 4);
        PlatfQuad a;
        a.m_count = 3;
        a.m_pnt[0] = 0, a.m_pnt[1] = 1, a.m_pnt[2] = 2;
        a.m_edgvis[2] = uint8_t(vis);
        PlatfQuad b;
        b.m_count = 3;
        b.m_pnt[0] = 0, b.m_pnt[1] = 2, b.m_pnt[2] = 3;
        b.m_edgvis[0] = uint8_t(vis);
        f.sink.quad.AddItemToArray(a, 2);
        f.sink.quad.AddItemToArray(b, 2);
        f.sink.AddMeshPlatf_GroupQuads_Step3(0, 2, 0, 4);
        if (vis == 0) {
            ASSERT_EQ(f.sink.ElemCount(), 1);
            EXPECT_EQ(f.sink.m_elem_pnt.Get(0).Count(), 4);
        } else {
            ASSERT_EQ(f.sink.ElemCount(), 2);
            EXPECT_EQ(Vals(f.sink.m_pnt_elem.Get(0)), (std::vector<int>{0, 1}));
        }
    }
}

// Two quads side by side sharing points 1 and 4; deleting the first keeps
// the shared points for the second.
TEST(QuadElem, DeletedElementKeepsPointsOfAKeptNeighbour)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    DynamicArray<int> second = Arr({1, f.mesh.m_pnts.AddPnt({2, 0, 0}), f.mesh.m_pnts.AddPnt({2, 1, 0}), 2});
    f.AddPolOn(second);
    ASSERT_TRUE(f.Build());
    f.sink.OutToIn();
    ASSERT_EQ(f.sink.ElemCount(), 2);
    f.sink.BeginBuild(f.wrap);
    f.sink.DeleteElem(0);
    ASSERT_TRUE(f.sink.BuildEnd());
    ASSERT_EQ(f.sink.out_quad.Count(), 1);
    EXPECT_EQ(f.sink.out_pntpos.Count(), 4);
    const PlatfQuad& q = f.sink.out_quad.Get(0);
    for (int k = 0; k < 4; k++)
        ASSERT_LT(q[k], 4);
}

// A written point that names an id the sink does not know, below or at
// or beyond the tracked count: the build answers false with no output.
TEST(QuadElem, UnknownPointIdFailsTheBuild)
{
    for (const int id : {-2, 4, 1000}) {
        Fixture f;
        f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        ASSERT_TRUE(f.Build());
        f.sink.OutToIn();
        Polys mesh(&f.sink);
        DynamicArray<int> idx;
        for (int k = 0; k < 4; k++) {
            const int n = mesh.m_pnts.AddPnt(f.sink.m_pntpos.Get(k));
            Pnt<double>& rec = mesh.m_pnts.PntsArrayM().GetM(n);
            rec.m_state = 0;
            rec.m_elempnt = k == 2 ? id : k;
            idx.AddItemToArray(n, 4);
        }
        mesh.AddPolFromIndexes(idx, 4);
        f.sink.BeginBuild(f.wrap);
        f.sink.DeleteAllElems();
        f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
        EXPECT_FALSE(f.sink.BuildEnd()) << id;
        EXPECT_EQ(f.sink.out_quad.Count(), 0);
        EXPECT_EQ(f.sink.out_pntpos.Count(), 0);
    }
}

// The build side as lists, for comparing two groupings.
std::vector<std::vector<int>> InSide(const QuadElem& s)
{
    std::vector<std::vector<int>> v;
    for (int e = 0; e < s.ElemCount(); e++) {
        v.push_back(Vals(s.m_elem_pnt.Get(e)));
        v.push_back(Vals(s.elem_quad.Get(e)));
    }
    for (int p = 0; p < s.m_pnt_elem.Count(); p++)
        v.push_back(Vals(s.m_pnt_elem.Get(p)));
    std::vector<int> elem;
    for (int q = 0; q < s.quad.Count(); q++)
        elem.push_back(s.quad.Get(q).Elem());
    v.push_back(elem);
    return v;
}

// An output of the build side's faces, on points moved (mirrored, flat on
// a line so that no corner has a normal, or one corner pulled in so that
// the first quad turns concave at its first corners and its outline must
// turn round), directly or after the build
// side was copied into another sink, is grouped into the outlines, faces
// and point lists a fresh grouping of that output gives; an output whose
// faces changed is grouped anew.
TEST(QuadElem, OutToInOfTheSameFacesGroupsAsAFreshGrouping)
{
    for (const int move : {0, 1, 2, 3}) {
        for (const bool copied : {false, true}) {
            Fixture f;
            f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
            DynamicArray<int> side = Arr({1, f.mesh.m_pnts.AddPnt({2, 0, 0}), f.mesh.m_pnts.AddPnt({2, 1, 0}), 2});
            f.AddPolOn(side);
            std::vector<Vec3<double>> pentagon = Pentagon();
            for (Vec3<double>& p : pentagon)
                p.x += 4;
            f.AddPol(pentagon);
            ASSERT_TRUE(f.Build());
            f.sink.OutToIn();
            ASSERT_EQ(f.sink.ElemCount(), 3);
            Sink other;
            QuadElem& sink = copied ? static_cast<QuadElem&>(other) : f.sink;
            if (copied)
                other.CopyIn(f.sink, false);
            sink.BeginBuild(f.wrap);
            for (int p = 0; p < sink.PntCount(); p++) {
                Vec3<double>& pos = sink.m_pntpos.GetM(p);
                if (move == 1)
                    pos.x = -pos.x;
                else if (move == 2)
                    pos = Vec3<double>(pos.x, 0, 0);
                else if (move == 3 && pos.x == 1 && pos.y == 0)
                    pos = Vec3<double>(0.2, 0.8, 0);
            }
            ASSERT_TRUE(sink.BuildEnd());
            Sink fresh;
            CopyArray(fresh.m_pntpos, sink.out_pntpos);
            CopyArray(fresh.quad, sink.out_quad);
            fresh.AddMeshPlatf_GroupQuads_Step3(0, fresh.quad.Count(), 0, fresh.PntCount());
            sink.OutToIn();
            EXPECT_EQ(InSide(sink), InSide(fresh)) << move << " " << copied;
            EXPECT_EQ(sink.out_quad.Count(), 0);

            sink.BeginBuild(f.wrap);
            sink.DeleteElem(0);
            ASSERT_TRUE(sink.BuildEnd());
            sink.OutToIn();
            ASSERT_EQ(sink.ElemCount(), 2);
            EXPECT_EQ(sink.m_elem_pnt.Get(0).Count(), 4);
            EXPECT_EQ(sink.m_elem_pnt.Get(1).Count(), 5);
            EXPECT_EQ(sink.PntCount(), 9);
        }
    }
}

TEST(QuadElem, BeginBuildTellsAnOpenUndoStep)
{
    Fixture f;
    f.scene.UndoM().UndoStarted(f.scene, "Build", "test");
    f.sink.BeginBuild(f.wrap);
    EXPECT_NE(std::find(f.scene.log.begin(), f.scene.log.end(), "WrapMeshWillBeModified"), f.scene.log.end());
}

// A quad and a pentagon written with maps A (both) and B (the pentagon
// only) carry their coordinates into the output, through OutToIn to the
// build side, and through a second build that writes a quad with maps B
// and C: the output maps are B and C (mesh order), then A (build only); B
// is fed by both sides, C and A by one, each padded with zeros.
TEST(QuadElem, UvMapsTravelThroughBuildsAndOutToIn)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    std::vector<Vec3<double>> pentagon = Pentagon();
    for (Vec3<double>& p : pentagon)
        p.x += 3;
    f.AddPol(pentagon);
    AddMap(f.mesh, "A", {0, 1});
    AddMap(f.mesh, "B", {1});
    ASSERT_TRUE(f.Build());
    ASSERT_EQ(f.sink.out_quad.Count(), 4);
    ASSERT_EQ(f.sink.out_quad_map.Count(), 2);
    EXPECT_EQ(f.sink.out_quad_map.Get(0).m_name.Cmp("A"), 0);
    ExpectFacesUv(f.sink, "A", 0, 4);
    ExpectFacesUv(f.sink, "B", 0, 1, true);
    ExpectFacesUv(f.sink, "B", 1, 4);

    f.sink.OutToIn();
    ASSERT_EQ(f.sink.quad_map.Count(), 2);
    EXPECT_EQ(f.sink.quad_map.Get(1).QuadCount(), 4);
    EXPECT_EQ(f.sink.out_quad_map.Count(), 0);
    TestQuadElem copy;
    copy.CopyIn(f.sink, false);
    ASSERT_EQ(copy.quad_map.Count(), 2);
    EXPECT_TRUE(SameUv(copy.quad_map.Get(1).m_quads.Get(3).m_uv[2], f.sink.quad_map.Get(1).m_quads.Get(3).m_uv[2]));

    Polys mesh(&f.sink);
    AddSquareAt5(mesh);
    AddMap(mesh, "B", {0});
    AddMap(mesh, "C", {0});
    f.sink.BeginBuild(f.wrap);
    f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    ASSERT_TRUE(f.sink.BuildEnd());
    ASSERT_EQ(f.sink.out_quad.Count(), 5);
    ASSERT_EQ(f.sink.out_quad_map.Count(), 3);
    EXPECT_EQ(f.sink.out_quad_map.Get(2).m_name.Cmp("A"), 0);
    ExpectFacesUv(f.sink, "B", 0, 1);
    ExpectFacesUv(f.sink, "C", 0, 1);
    ExpectFacesUv(f.sink, "A", 0, 1, true);
    ExpectFacesUv(f.sink, "A", 1, 5);
    ExpectFacesUv(f.sink, "C", 1, 5, true);
    // The kept quad had no B entry, the kept triangles had.
    ExpectFacesUv(f.sink, "B", 1, 2, true);
    ExpectFacesUv(f.sink, "B", 2, 5);
}

// A corner without a coordinate: (0, 0) in a quad, the map's first
// coordinate in a triangle.
TEST(QuadElem, CornerWithoutUvTakesZeroOrTheFirstUv)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    f.AddPol(Pentagon());
    AddMap(f.mesh, "A", {0, 1}, 2);
    ASSERT_TRUE(f.Build());
    const QuadMap<double>& map = f.sink.out_quad_map.Get(0);
    const MeshUVMap& src = f.mesh.m_uvmaps.Get(0);
    EXPECT_TRUE(SameUv(map.m_quads.Get(0).m_uv[2], Vec2<double>()));
    EXPECT_TRUE(SameUv(map.m_quads.Get(0).m_uv[1], UvOf("A", {1, 0, 0})));
    const Vec3<double> missing = Pentagon()[2];
    int seen = 0;
    for (int t = 1; t < 4; t++)
        for (int k = 0; k < 3; k++) {
            const Vec3<double>& p = f.sink.out_pntpos.Get(f.sink.out_quad.Get(t)[k]);
            if (p.x != missing.x || p.y != missing.y)
                continue;
            seen++;
            EXPECT_TRUE(SameUv(map.m_quads.Get(t).m_uv[k], src.m_uv.Get(0)));
        }
    EXPECT_GT(seen, 0);
}

// A list written in parts, the last one empty, leaves the output one
// write of the whole list leaves: faces with their smoothing groups counted
// from the whole write's start (an earlier write before it), new points in
// order of first use, and entries of the maps, a map first met in the
// parts included.
TEST(QuadElem, AListWrittenInPartsWritesWhatOneWriteDoes)
{
    const std::vector<std::vector<int>> parts_of = {{9}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 2, 3, 0, 4}, {4, 5}};
    const auto build = [](Fixture& f, const std::vector<int>* parts) {
        f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        f.AddPol({{2, 0, 0}, {3, 0, 0}, {3, 1, 0}});
        f.AddPol(Pentagon());
        f.AddPolOn(f.mesh.m_pols.Get(0).m_polpnt);
        AddSquareAt5(f.mesh);
        f.AddPol({{7, 0, 0}, {8, 0, 0}, {8, 1, 0}, {7, 1, 0}});
        for (int p = 0; p < f.mesh.m_pols.Count(); p++)
            f.mesh.m_pols.GetM(p).SetAttrs(-1, -1, p % 3 == 0 ? -1 : p, p % 2 == 0 ? 1 : -1);
        AddMap(f.mesh, "A", {0, 2, 3, 5});
        AddMap(f.mesh, "B", {1, 2}, 1);
        Polys first(&f.sink);
        AddSquareAt5(first);
        first.m_pols.GetM(0).SetAttrs(-1, -1, 2, 1);
        AddMap(first, "C", {0});
        f.sink.BeginBuild(f.wrap);
        f.sink.WritePolys(first.m_pols, first.m_uvmaps, nullptr);
        DynamicArray<int> list;
        for (const int p : {4, 0, 2, 1, 5, 3, 0, 2, 1})
            list.AddItemToArray(p, 4);
        if (parts == nullptr) {
            f.sink.WritePolys(f.mesh.m_pols, f.mesh.m_uvmaps, &list);
        } else {
            const int base = f.sink.WriteBase();
            int at = 0;
            for (const int n : *parts) {
                f.sink.WritePolysPart(f.mesh.m_pols, f.mesh.m_uvmaps, &list, at, std::min(at + n, list.Count()),
                                      base, n);
                at = std::min(at + n, list.Count());
            }
            f.sink.WritePolysPart(f.mesh.m_pols, f.mesh.m_uvmaps, &list, at, list.Count(), base, 1);
        }
        return f.sink.BuildEnd();
    };
    const auto faces = [](const QuadElem& s) {
        std::vector<std::vector<int>> v;
        for (int q = 0; q < s.out_quad.Count(); q++) {
            const PlatfQuad& f = s.out_quad.Get(q);
            v.push_back({f.m_count, f.m_pnt[0], f.m_pnt[1], f.m_pnt[2], f.m_pnt[3], f.m_edgvis[0], f.m_edgvis[1],
                         f.m_edgvis[2], f.m_edgvis[3], f.m_matI, f.m_smgpol, f.m_elem});
        }
        return v;
    };
    Fixture whole;
    ASSERT_TRUE(build(whole, nullptr));
    ASSERT_GT(whole.sink.out_quad.Count(), 10);
    for (const std::vector<int>& parts : parts_of) {
        SCOPED_TRACE(parts.size());
        Fixture f;
        ASSERT_TRUE(build(f, &parts));
        EXPECT_EQ(faces(f.sink), faces(whole.sink));
        ASSERT_EQ(f.sink.out_pntpos.Count(), whole.sink.out_pntpos.Count());
        for (int i = 0; i < f.sink.out_pntpos.Count(); i++)
            EXPECT_EQ(f.sink.out_pntpos.Get(i), whole.sink.out_pntpos.Get(i)) << i;
        ASSERT_EQ(f.sink.out_quad_map.Count(), whole.sink.out_quad_map.Count());
        for (int m = 0; m < f.sink.out_quad_map.Count(); m++) {
            const QuadMap<double>& a = f.sink.out_quad_map.Get(m);
            const QuadMap<double>& b = whole.sink.out_quad_map.Get(m);
            EXPECT_EQ(a.m_name.Cmp(b.m_name), 0);
            ASSERT_EQ(a.QuadCount(), b.QuadCount());
            for (int q = 0; q < a.QuadCount(); q++)
                for (int k = 0; k < 4; k++)
                    EXPECT_TRUE(SameUv(a.m_quads.Get(q).m_uv[k], b.m_quads.Get(q).m_uv[k])) << m << " " << q;
        }
    }
}

// A map first met after faces were written starts with a zero entry for
// each of them, so that the later faces' entries stay at their faces.
TEST(QuadElem, MapNamedLateStaysAlignedWithItsFaces)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    Polys second(&f.sink);
    AddSquareAt5(second);
    AddMap(second, "A", {0});
    f.sink.BeginBuild(f.wrap);
    f.sink.WritePolys(f.mesh.m_pols, f.mesh.m_uvmaps, nullptr);
    f.sink.WritePolys(second.m_pols, second.m_uvmaps, nullptr);
    ASSERT_TRUE(f.sink.BuildEnd());
    ASSERT_EQ(f.sink.out_quad.Count(), 2);
    ExpectFacesUv(f.sink, "A", 0, 1, true);
    ExpectFacesUv(f.sink, "A", 1, 2);
}

// The sink's elements read back as polygons of a new mesh, then its UVs.
std::unique_ptr<Polys> ReadBack(Sink& sink)
{
    auto read = std::make_unique<Polys>(&sink);
    DynamicArray<int> remap;
    for (int p = 0; p < sink.PntCount(); p++)
        remap.AddItemToArray(-1, sink.PntCount());
    Container<Pol>& pols = read->m_pols;
    for (int e = 0; e < sink.ElemCount(); e++)
        pols.m_array = MoveItemToCont(pols.m_array, pols.m_count, pols.m_count_mem,
                                      sink.AcquirePol(read->m_pnts, e, remap), 2);
    sink.ReadUv(*read);
    return read;
}

// The mesh read back from the sink gets one map per build map, each
// polygon's corners at the coordinates its faces carried.
TEST(QuadElem, ReadUvGivesEveryPolygonItsCoordinates)
{
    {
        Fixture none;
        none.AddPol(Pentagon());
        ASSERT_TRUE(none.Build());
        none.sink.OutToIn();
        EXPECT_EQ(ReadBack(none.sink)->m_uvmaps.Count(), 0);
    }
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    f.AddPol(Pentagon());
    AddMap(f.mesh, "A", {0, 1});
    AddMap(f.mesh, "B", {1});
    ASSERT_TRUE(f.Build());
    f.sink.OutToIn();
    ASSERT_EQ(f.sink.ElemCount(), 2);
    const std::unique_ptr<Polys> read = ReadBack(f.sink);
    ASSERT_EQ(read->m_uvmaps.Count(), 2);
    for (int m = 0; m < 2; m++) {
        const MeshUVMap& map = read->m_uvmaps.Get(m);
        const char* name = m == 0 ? "A" : "B";
        EXPECT_EQ(map.Name().Cmp(name), 0);
        for (int p = 0; p < 2; p++) {
            const Pol& pol = *read->PolP(p);
            const bool quad = pol.Count() == 4;
            ASSERT_EQ(map.m_pols.Get(p).Count(), pol.Count());
            for (int k = 0; k < pol.Count(); k++) {
                const Vec3<double>& pos = read->m_pnts.PntsArray().Get(pol.PntI(k)).m_pos;
                const Vec2<double> want = m == 1 && quad ? Vec2<double>() : UvOf(name, pos);
                EXPECT_TRUE(SameUv(map.m_uv.Get(map.m_pols.Get(p).Get(k)), want)) << name << p << k;
            }
        }
    }
}

TEST(QuadElem, CollectUsedMatsListsTheMaterialsOfTheOutput)
{
    struct Case {
        std::vector<int> face_mats;
        std::vector<int> used;
        std::vector<int> mat_pos;
        bool unmatched;
    };
    const Case cases[] = {
        {{0, 2, 0}, {0, 2}, {0, 0, 1}, false},
        {{1, -1}, {1}, {0, 0, 0}, true},
        // An index beyond the list counts as no material.
        {{2, 5}, {2}, {0, 0, 0}, true},
        {{}, {}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        TestQuadElem sink;
        for (const char* name : {"Wall Left", "Wall Mid", "Wall Right"})
            sink.SetMaterialColor(name, {1, 1, 1});
        for (const int m : c.face_mats) {
            PlatfQuad q;
            q.SetMatI(m);
            sink.out_quad.AddItemToArray(q, 4);
        }
        DynamicArray<int> mat_pos;
        DynamicArray<int> used;
        EXPECT_EQ(sink.CollectUsedMats(mat_pos, used), c.unmatched);
        EXPECT_EQ(Vals(used), c.used);
        EXPECT_EQ(Vals(mat_pos), c.mat_pos);
    }
}

TEST(RemoveLoopSpikes, CollapsesRunsAndRepeats)
{
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
        int found;
    };
    const Case cases[] = {
        {{7, 1, 2, 3, 2, 1, 8}, {7, 1, 8}, 1},
        {{1, 2, 1}, {}, 1},
        {{1, 1, 2, 3}, {1, 2, 3}, 1},
        {{1, 2}, {1, 2}, 0},
    };
    for (const Case& c : cases) {
        DynamicArray<int> loop = Arr(c.in);
        EXPECT_EQ(RemoveLoopSpikes(nullptr, loop), c.found);
        EXPECT_EQ(Vals(loop), c.out);
    }
}

// A loop regrouped from the host's faces turns to the side of the face
// normal by its area, not by its first corner, and starts at a convex
// corner, whose normal the polygon made from it is triangulated to: a face
// in y = 0.1 bridged out from hole corner 0 to outer corner 4, as a drilled
// wall's face comes back, starts at a reflex corner, as does an L given
// from its inner corner; the outer loop alone starts at a convex one. The
// ring stays the same, turned or not.
TEST(OrientLoopToNormal, TurnsByTheAreaOfTheLoopFromAConvexCorner)
{
    VectorArray<Vec3<double>, double> pnts;
    for (const auto& p : {Vec3<double>(-2.4, 0.1, 1.75), Vec3<double>(-3.4, 0.1, 1.75), Vec3<double>(-3.4, 0.1, 0.75),
                          Vec3<double>(-2.4, 0.1, 0.75), Vec3<double>(0, 0.1, 2.5), Vec3<double>(0, 0.1, 0),
                          Vec3<double>(-4, 0.1, 0), Vec3<double>(-4, 0.1, 2.5), Vec3<double>(10, 0.1, 0),
                          Vec3<double>(12, 0.1, 0), Vec3<double>(12, 0.1, 1), Vec3<double>(11, 0.1, 1),
                          Vec3<double>(11, 0.1, 2), Vec3<double>(10, 0.1, 2)})
        pnts.AddItemToArray(p, 8);
    struct Case {
        const char* name;
        std::vector<int> in;
        double ny;
        bool reversed;
    };
    const Case cases[] = {
        {"bridged, to +y", {0, 1, 2, 3, 0, 4, 5, 6, 7, 4}, 1, false},
        {"bridged, to -y", {0, 1, 2, 3, 0, 4, 5, 6, 7, 4}, -1, true},
        {"outer loop, to +y", {4, 5, 6, 7}, 1, false},
        {"outer loop, to -y", {4, 5, 6, 7}, -1, true},
        {"L from its inner corner, to -y", {11, 12, 13, 8, 9, 10}, -1, false},
        {"L from its inner corner, to +y", {11, 12, 13, 8, 9, 10}, 1, true},
    };
    // The loop read round from its first entry's place in ring, either way.
    const auto same_ring = [](const std::vector<int>& ring, const DynamicArray<int>& loop, bool backwards) {
        const int n = static_cast<int>(ring.size());
        if (loop.Count() != n)
            return false;
        for (int at = 0; at < n; at++) {
            bool same = true;
            for (int i = 0; i < n && same; i++)
                same = loop.Get(i) == ring[static_cast<std::size_t>(((backwards ? at - i : at + i) % n + n) % n)];
            if (same)
                return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicArray<int> loop = Arr(c.in);
        EXPECT_EQ(OrientLoopToNormal(pnts, loop, Vec3<double>(0, c.ny, 0)), c.reversed);
        EXPECT_TRUE(same_ring(c.in, loop, c.reversed));
        Vec3<double> area(0, 0, 0);
        const Vec3<double> o = pnts.Get(loop.Get(0));
        for (int i = 1; i + 1 < loop.Count(); i++)
            area += (pnts.Get(loop.Get(i)) - o).Cross(pnts.Get(loop.Get(i + 1)) - o);
        EXPECT_GT(area.y * c.ny, 0);
        Vec3<double> corner;
        ASSERT_TRUE(CalcLoopCornerNormal(pnts, loop, corner));
        EXPECT_GT(corner.y * c.ny, 0);
    }
}

// A face with a hole, written as the cut writes it (the outline bridged out
// to the hole, triangulated), regrouped into one element, read back as a
// polygon and written again, as an own mesh object's edit and the host's
// rebuild after it do: every triangle faces the way the face did and they
// cover the face without the hole, wherever the outline starts and whatever
// the hole.
TEST(QuadElem, AFaceWithAHoleRegroupedWritesToItsSideAgain)
{
    for (const int sides : {4, 5, 24})
        for (int start = 0; start < 4; start++) {
            SCOPED_TRACE(testing::Message() << sides << " sides, outline from corner " << start);
            Fixture f;
            const Vec3<double> square[4] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}};
            Container<DynamicArray<int>> loops;
            DynamicArray<int>& outer = loops.AddNew(2);
            for (int k = 0; k < 4; k++)
                outer.AddItemToArray(f.mesh.m_pnts.AddPnt(square[(start + k) % 4]), 4);
            DynamicArray<int>& hole = loops.AddNew(2);
            double hole_area = 0;
            for (int k = 0; k < sides; k++) {
                const double a = 2 * 3.141592653589793 * k / sides, b = 2 * 3.141592653589793 * (k + 1) / sides;
                hole.AddItemToArray(f.mesh.m_pnts.AddPnt({0.05 + 0.27 * std::cos(a), 0.27 * std::sin(a), 0}), sides);
                hole_area += 0.27 * 0.27 * std::sin(b - a) / 2;
            }
            Pol joined(f.mesh.m_pnts);
            ASSERT_TRUE(joined.AllocPol(loops, 1e-9));
            f.AddPolOn(joined.m_polpnt);
            ASSERT_TRUE(f.Build());
            f.sink.OutToIn();
            ASSERT_EQ(f.sink.ElemCount(), 1);
            Polys back{&f.sink};
            back.ReadSink(false, true, false, false);
            ASSERT_EQ(back.m_pols.Count(), 1);
            f.sink.BeginBuild(f.wrap);
            f.sink.DeleteAllElems();
            f.sink.WritePolys(back.m_pols, back.m_uvmaps, nullptr);
            ASSERT_TRUE(f.sink.BuildEnd());
            ASSERT_EQ(f.sink.out_quad.Count(), 4 + sides);
            double area = 0;
            for (int t = 0; t < f.sink.out_quad.Count(); t++) {
                const PlatfQuad& q = f.sink.out_quad.Get(t);
                ASSERT_EQ(q.m_count, 3);
                const Vec3<double> a = f.sink.out_pntpos.Get(q.m_pnt[0]);
                const double z = (Vec3<double>(f.sink.out_pntpos.Get(q.m_pnt[1])) - a)
                                     .Cross(Vec3<double>(f.sink.out_pntpos.Get(q.m_pnt[2])) - a)
                                     .z;
                EXPECT_GT(z, 0) << "triangle " << t;
                area += z / 2;
            }
            EXPECT_NEAR(area, 1 - hole_area, 1e-12);
        }
}

} // namespace

} // namespace QuadElem_test
