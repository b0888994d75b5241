#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "testing/CutSinkTesting.h"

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
    void OneQuad(const std::vector<V2>& uvs)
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
        volumes.AddCutEdg(mesh, 0, 4, nullptr);
    }
    std::vector<V2> Uvs() const
    {
        const MeshUVMap& map = volumes.obj.Get(0).m_uvmaps.Get(0);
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

} // namespace

} // namespace RandUVUtil_test
