// A boolean object's cut of its parent through WriteModifier, with the
// tolerance its parent's build hands it: a corner of the cutter a millimetre
// inside a slanted face of the parent (a mitre beside a box over a wall's
// corner) keeps the sliver between them, and the volume is the prism's less
// the box's part inside it, by formula.
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "testing/HostModule.h"
#include "testing/SceneTesting.h"
#include "testing/TestCsTool.h"

namespace BoolObjCut_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

class ToolBoolObj : public BoolObj {
public:
    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return m_tool; }
    BTool& ToolM() override { return m_tool; }
    NumPanel& PanM() override { return m_pan; }

    TestCsTool m_tool;
    C4dNumPanel m_pan;
};

// The prism over outline (anticlockwise) from z0 to z1: its points, then
// its faces turned outwards.
void AddPrism(const std::vector<Vec2<double>>& outline, double z0, double z1, std::vector<V>& pts,
              std::vector<std::vector<int>>& faces)
{
    const int n = static_cast<int>(outline.size());
    const int base = static_cast<int>(pts.size());
    for (const double z : {z0, z1})
        for (const Vec2<double>& p : outline)
            pts.push_back(V(p.x, p.y, z));
    std::vector<int> bottom;
    std::vector<int> top;
    for (int k = 0; k < n; k++) {
        bottom.push_back(base + n - 1 - k);
        top.push_back(base + n + k);
        faces.push_back({base + k, base + (k + 1) % n, base + n + (k + 1) % n, base + n + k});
    }
    faces.push_back(bottom);
    faces.push_back(top);
}

// The parent: the prism over (0, 0), (2, 0), (2 + slant, 1), (0, 1), 1 high,
// its right face slanted (slant >= 0); the child: the box x x0..xb, y
// y0..1.5, z z0..z1 in "Sub", its corner at (xb, y0) gap inside the slanted
// face.
struct Draw {
    double slant;
    double gap;
    double x0 = 1;
    double y0 = 0.4;
    double z0 = 0.25;
    double z1 = 0.75;
};

struct Slanted {
    explicit Slanted(const Draw& d) : draw(d)
    {
        const double slant = d.slant;
        parent = doc.Add("Parent", 3);
        std::vector<V> pts;
        std::vector<std::vector<int>> faces;
        AddPrism({{0, 0}, {2, 0}, {2 + slant, 1}, {0, 1}}, 0, 1, pts, faces);
        doc.Node(parent).pnts = pts;
        doc.Node(parent).faces = faces;
        scene.SyncAll();
        doc.Obj(parent).ConnectOpt();
        EXPECT_TRUE(BuildObjMesh(doc.Obj(parent), ParentWrap(), pts, faces));
        // The slanted face at y0 stands at x = 2 + y0 slant; its
        // normal leans by slant, so the gap across it is that much longer in x.
        xb = 2 + d.y0 * slant - d.gap * std::sqrt(1 + slant * slant);
        std::vector<V> bpts;
        std::vector<std::vector<int>> bfaces;
        AddPrism({{d.x0, d.y0}, {xb, d.y0}, {xb, 1.5}, {d.x0, 1.5}}, d.z0, d.z1, bpts, bfaces);
        for (const V& p : bpts)
            obj.m_polys.m_pnts.AddPnt(p);
        for (const std::vector<int>& f : bfaces)
            obj.m_polys.AddPolFromIndexArray(f.data(), static_cast<int>(f.size()), 6);
        obj.BoolOptM().BoolModeM() = 2;
        obj.BoolOptM().ReduceM().m_value = 0;
        wrap = std::make_unique<LooseWrap>(scene, obj);
        wrap->m_parent = scene.WrapOf(parent);
    }
    Wrap& ParentWrap() { return scene.WrapOf(parent).ObjM(); }
    double Expected() const
    {
        return (4 + draw.slant) / 2 - (1 - draw.y0) * (draw.z1 - draw.z0) * (xb - draw.x0);
    }

    Draw draw;
    StartedModule& module = Module();
    FakeDoc doc;
    TestScene scene{doc};
    int parent = -1;
    double xb = 0;
    ToolBoolObj obj;
    std::unique_ptr<LooseWrap> wrap;
};

}  // namespace

TEST(BoolObjCut, ACutterCornerJustInsideASlantedFaceKeepsTheSliver)
{
    // The tolerance as a parent of a few metres hands it (a ten-thousandth of
    // its diagonal), above every gap; the gaps from a rounding's reach up.
    const double tol = 0.01;
    std::vector<Draw> draws = {{0.5, 1e-3}, {0.15, 1e-3}, {0.15, 6e-3}, {1.0, 1e-3}};
    std::mt19937 rng(23019);
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 1500; k++) {
        Draw d{0.02 + 1.2 * u(rng), 2e-4 + 8e-3 * u(rng) * u(rng)};
        d.x0 = 0.3 + 1.4 * u(rng);
        d.y0 = 0.1 + 0.7 * u(rng);
        d.z0 = 0.05 + 0.4 * u(rng);
        d.z1 = d.z0 + 0.1 + 0.4 * u(rng);
        draws.push_back(d);
    }
    int off = 0;
    for (std::size_t k = 0; k < draws.size(); k++) {
        SCOPED_TRACE(k);
        Slanted s(draws[k]);
        QuadElem& sink = s.doc.Obj(s.parent).m_sink;
        ASSERT_NEAR(SinkOutVolume(sink), (4 + draws[k].slant) / 2, 1e-12);
        ASSERT_TRUE(GObj::ApplyModifier(s.obj, s.ParentWrap(), tol));
        const double got = SinkOutVolume(sink);
        EXPECT_NEAR(got, s.Expected(), 1e-9);
        off += std::fabs(got - s.Expected()) > 1e-9 ? 1 : 0;
    }
    EXPECT_EQ(off, 0);
}

}  // namespace BoolObjCut_test
