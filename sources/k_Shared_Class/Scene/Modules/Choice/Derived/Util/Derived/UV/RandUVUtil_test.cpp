#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/CutSinkTesting.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"
#include "testing/SceneTesting.h"

namespace RandUVUtil_test {

namespace {

using orbak_testing::BoxPts;
using orbak_testing::CutSink;
using orbak_testing::kBoxFaces;
using V2 = Vec2<double>;
using V3 = Vec3<double>;

// The scripted random source: the values in turn, counting the draws.
std::vector<int> g_script;
int g_draws = 0;
int Scripted()
{
    const int v = g_script.empty() ? 0 : g_script[g_draws % g_script.size()];
    g_draws++;
    return v;
}

class RandUV : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = RandUVUtil::s_rand;
        RandUVUtil::s_rand = &Scripted;
        g_draws = 0;
        g_script = {};
    }
    void TearDown() override { RandUVUtil::s_rand = m_saved; }

    // One volume: a quad (element 5) whose corners carry the map "1" at uvs.
    void OneQuad(const std::vector<V2>& uvs) { OneQuadInto(volumes, uvs); }
    void OneQuadInto(CVolumes& into, const std::vector<V2>& uvs)
    {
        Polys mesh(&sink);
        for (const V3& p : {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0)})
            mesh.m_pnts.AddPnt(p);
        mesh.AddPolFromIndexArray(std::vector<int>{0, 1, 2, 3}.data(), 4, 2);
        mesh.PolMP(0)->Attr1 = 5;
        MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "1", 0));
        map.AllocPolys(4, 1);
        for (int c = 0; c < 4; c++)
            map.m_pols.GetM(0).GetM(c) = map.m_uv.AddItemToArray(uvs[c], 4);
        into.AddCutEdg(mesh, 0, 4, nullptr);
    }
    std::vector<V2> Uvs() const { return UvsOf(volumes); }
    static std::vector<V2> UvsOf(const CVolumes& of)
    {
        const MeshUVMap& map = of.obj.Get(0).m_uvmaps.Get(0);
        std::vector<V2> out;
        for (int c = 0; c < 4; c++)
            out.push_back(map.m_uv.Get(map.m_pols.Get(0).Get(c)));
        return out;
    }

    CutSink sink;
    CVolumes volumes;
    int (*m_saved)() = nullptr;
};

constexpr int kMax = 2147483647;

TEST_F(RandUV, EachGroupMovesTurnsAndScalesByItsDraws)
{
    const std::vector<V2> start{V2(1, 0), V2(2, 0), V2(2, 1), V2(1, 1)};
    const double pi = std::acos(-1.0);
    const struct {
        const char* what;
        std::vector<int> draws;
        double pos_u, pos_v, rotate, scale;
        V2 first;
    } cases[] = {
        {"no limits", {kMax, 0, kMax, 0}, 0, 0, 0, 0, V2(1, 0)},
        {"offset at r 1", {kMax, 0, 0, 0}, 0.5, 0, 0, 0, V2(1.5, 0)},
        {"offset at r 0", {0, 0, 0, 0}, 0.5, 0, 0, 0, V2(0.5, 0)},
        {"offset, turn, scale", {kMax, 0, kMax, kMax}, 0.5, 0, pi / 2, 1, V2(0, 3)},
        {"scale 0 at r 0", {0, 0, 0, 0}, 0, 0, 0, 1, V2(0, 0)},
        {"offset overflows", {kMax, 0, 0, 0}, DBL_MAX, 0, 0, 0, V2(1, 0)},
        {"offset undefined", {0, 0, 0, 0}, 0, DBL_MAX, 0, 0, V2(1, 0)},
        {"angle overflows", {0, 0, kMax, 0}, 0, 0, DBL_MAX, 0, V2(1, 0)},
        {"scale overflows", {0, 0, 0, kMax}, 0, 0, 0, DBL_MAX, V2(1, 0)},
        {"result overflows", {kMax, 0, 0, kMax}, DBL_MAX / 2, 0, 0, 2, V2(1, 0)},
    };
    for (const auto& c : cases) {
        volumes.Free();
        OneQuad(start);
        g_script = c.draws;
        g_draws = 0;
        sink.m_deleted.clear();
        sink.m_written.clear();
        RandUVUtil::MapVolumesUV(volumes, sink, "1", c.pos_u, c.pos_v, c.rotate, c.scale);
        EXPECT_EQ(g_draws, 4) << c.what;
        const std::vector<V2> uvs = Uvs();
        EXPECT_NEAR(uvs[0].x, c.first.x, 1e-12) << c.what;
        EXPECT_NEAR(uvs[0].y, c.first.y, 1e-12) << c.what;
        for (const V2& uv : uvs)
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << c.what;
        EXPECT_EQ(sink.m_deleted, std::vector<int>{5}) << c.what;
        EXPECT_EQ(sink.m_written.size(), 1u) << c.what;
    }
}

TEST_F(RandUV, FourDrawsPerPolygonGroup)
{
    const struct {
        const char* what;
        V3 second_lo;
        int groups;
    } cases[] = {
        {"two boxes apart", V3(5, 0, 0), 2},
        {"two boxes sharing a corner", V3(2, 2, 2), 1},
    };
    for (const auto& c : cases) {
        CutSink boxes;
        boxes.AddMesh(BoxPts(V3(0, 0, 0), V3(2, 2, 2)), kBoxFaces);
        std::vector<V3> pts = BoxPts(c.second_lo, c.second_lo + V3(1, 1, 1));
        // Sharing the corner: the same sink point, not a point at the same place.
        if (c.groups == 1) {
            std::vector<int> ids{7};
            for (int k = 1; k < 8; k++)
                ids.push_back(boxes.AddPnt(pts[k]));
            for (const std::vector<int>& f : kBoxFaces) {
                std::vector<int> loop;
                for (int k : f)
                    loop.push_back(ids[k]);
                boxes.AddElem(loop);
            }
        } else {
            boxes.AddMesh(pts, kBoxFaces);
        }
        CVolumes split;
        split.AllocVolumesUV(boxes, false);
        ASSERT_EQ(split.Count(), c.groups) << c.what;
        g_draws = 0;
        RandUVUtil::MapVolumesUV(split, boxes, "1", 0.5, 0.5, 1, 1);
        EXPECT_EQ(g_draws, 4 * c.groups) << c.what;
        // The map is added empty where a group lacks it.
        EXPECT_EQ(split.obj.Get(0).m_uvmaps.Get(0).m_uv.Count(), 0) << c.what;
        EXPECT_EQ(boxes.m_deleted.size(), 12u) << c.what;
    }
}

// The record, the tags after the base's, its lookup, the limits tied to the
// stored options and the panel of the four limits.
TEST_F(RandUV, TheUtilityAndItsPanel)
{
    orbak_testing::Module();
    std::unique_ptr<Cell> made(Cell::Create(CellKey::RandUVUtil));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ParentSKey(), CellKey::UVUtil);
    EXPECT_STREQ(made->CellName(), "RandUVUtil");
    RandUVUtil& util = static_cast<RandUVUtil&>(*made);
    for (const auto& [name, index] : std::vector<std::pair<const char*, int>>{
             {"Data", 8}, {"UvMapPointer", 1}, {"Materials", 7}, {"Pan", -1}, {"data", -1}})
        EXPECT_EQ(RandUVUtil::TagIndexByName(name), index) << name;
    EXPECT_EQ(util.EditFlags(), 24);
    EXPECT_FALSE(util.IsTool());
    EXPECT_TRUE(util.UcsWrap().IsEmpty());
    EXPECT_TRUE(g_opt->RandUVTagM().SynapserM().IsConnected(util.DataTag().ThisSM()));
    // A limit the panel writes becomes the stored one while the host tool
    // has the options follow the utility's tags.
    FocusChoiceOptTags(util);
    util.DataM().PosUDirt().m_value = 0.25;
    g_opt.ObjM().Refresh();
    UnfocusChoiceOptTags(util);
    EXPECT_EQ(g_opt->RandUV().PosU().m_value, 0.25);
    g_opt.ObjM().RandUVM().PosUM().m_value = 0;

    const NumPanel& pan = util.Pan();
    const std::string data = "RandUVUtil(aac1305bc1c11cd)->Data(a916608b09070bda)->";
    orbak_testing::ExpectPanelRows(
        pan, 0,
        {{CellKey::C4dGroupControl, "Random UV", "", 0, 0, false},
         {CellKey::C4dDblControl, "Offset U", data + "PosU(8a5ac86916b5e1e4)", -DBL_MAX, DBL_MAX, false},
         {CellKey::C4dDblControl, "Offset V", data + "PosV(8a5ac86916b5e1e4)", -DBL_MAX, DBL_MAX, false},
         {CellKey::C4dDblControl, "Rotate UV", data + "Rotate(8a5ac86916b5e1e4)", -3.141592653589793, 3.141592653589793,
          false},
         {CellKey::C4dDblControl, "Scale UV", data + "Scale(8a5ac86916b5e1e4)", 0, DBL_MAX, false}});
    EXPECT_EQ(orbak_testing::PanelRowIndex(pan, "UV Map"), -1);
}

// Limits typed past the panel's ends into the utility's own options: the
// mapping runs and no coordinate becomes infinite or undefined.
TEST_F(RandUV, ExtremeLimitsKeepEveryCoordinateFinite)
{
    orbak_testing::Module();
    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    const struct {
        const char* what;
        double pos_u, scale;
    } cases[] = {{"Offset U 1e308", 1e308, 0}, {"Scale UV -1", 0, -1}};
    for (const auto& c : cases) {
        RandUVUtil util;
        util.DataM().PosUM().m_value = c.pos_u;
        util.DataM().ScaleM().m_value = c.scale;
        std::unique_ptr<GObj> edit(GObj::GObjComplete(&sink));
        OneQuadInto(edit->m_volumes, {V2(1, 0), V2(2, 0), V2(2, 1), V2(1, 1)});
        orbak_testing::LooseWrap wrap(scene, *edit);
        SSlave<GObj> copy(edit.get());
        g_script = {kMax, kMax / 2, 0, kMax};
        EXPECT_TRUE(util.MapWrapUV(copy, wrap, "1")) << c.what;
        EXPECT_EQ(g_draws % 4, 0) << c.what;
        for (const V2& uv : UvsOf(edit->m_volumes))
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << c.what;
    }
}

// A run over a selected host mesh of two boxes apart: each box draws its
// four values and every polygon is written again in place of its face.
TEST_F(RandUV, ARunRewritesEachGroupInPlace)
{
    using namespace orbak_testing;
    Module();
    FakeDoc doc;
    TestScene scene{doc};
    RandUVUtil util;
    util.IniScene(SSlave<Scene>(&scene));
    const int n = doc.Add("Mesh", 2);
    for (const V3& lo : {V3(0, 0, 0), V3(5, 0, 0)}) {
        const int base = static_cast<int>(doc.Node(n).pnts.size());
        for (const V3& p : BoxPts(lo, lo + V3(1, 1, 1)))
            doc.Node(n).pnts.push_back(p);
        for (const std::vector<int>& f : kBoxFaces) {
            std::vector<int> face;
            for (int k : f)
                face.push_back(base + k);
            doc.Node(n).faces.push_back(face);
        }
    }
    doc.selection = {n};
    scene.SyncAll();
    scene.NewFocus(CellKey::RandUVUtil);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    scene.UndoM().UndoStarted(scene, "Random UV", "test");
    util.Modify();
    scene.UndoM().UndoEnded(scene, "Random UV", "test");
    EXPECT_EQ(g_draws, 8);
    EXPECT_EQ(doc.Node(n).imports, 1);
    EXPECT_EQ(doc.Node(n).faces.size(), 12u);
    EXPECT_EQ(doc.Node(n).pnts.size(), 16u);
}

} // namespace

} // namespace RandUVUtil_test
