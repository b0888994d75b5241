// A boolean object's cut of its parent through WriteModifier, with the
// tolerance its parent's build hands it: a corner of the cutter a millimetre
// inside a slanted face of the parent (a mitre beside a box over a wall's
// corner) keeps the sliver between them, and the volume is the prism's less
// the box's part inside it, by formula.
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"

#include <cmath>
#include <memory>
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
// its right face slanted; the child: the box x 1..xb, y 0.4..1.5, z
// 0.25..0.75 in "Sub", its corner at (xb, 0.4) gap inside the slanted face.
struct Slanted {
    Slanted(double slant, double gap)
    {
        parent = doc.Add("Parent", 3);
        std::vector<V> pts;
        std::vector<std::vector<int>> faces;
        AddPrism({{0, 0}, {2, 0}, {2 + slant, 1}, {0, 1}}, 0, 1, pts, faces);
        doc.Node(parent).pnts = pts;
        doc.Node(parent).faces = faces;
        scene.SyncAll();
        doc.Obj(parent).ConnectOpt();
        EXPECT_TRUE(BuildObjMesh(doc.Obj(parent), ParentWrap(), pts, faces));
        // The slanted face at y = 0.4 stands at x = 2 + 0.4 slant; its
        // normal leans by slant, so the gap across it is that much longer in x.
        xb = 2 + 0.4 * slant - gap * std::sqrt(1 + slant * slant);
        std::vector<V> bpts;
        std::vector<std::vector<int>> bfaces;
        AddPrism({{1, 0.4}, {xb, 0.4}, {xb, 1.5}, {1, 1.5}}, 0.25, 0.75, bpts, bfaces);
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
    double Expected(double slant) const { return (4 + slant) / 2 - 0.6 * 0.5 * (xb - 1); }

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
    // its diagonal), above every gap.
    const double tol = 0.01;
    const struct {
        double slant;
        double gap;
    } cases[] = {{0.5, 1e-3}, {0.5, 3e-3}, {0.15, 1e-3}, {0.15, 6e-3}, {0.3, 2e-3}, {1.0, 1e-3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slant);
        SCOPED_TRACE(c.gap);
        Slanted s(c.slant, c.gap);
        QuadElem& sink = s.doc.Obj(s.parent).m_sink;
        ASSERT_NEAR(SinkOutVolume(sink), (4 + c.slant) / 2, 1e-12);
        ASSERT_TRUE(GObj::ApplyModifier(s.obj, s.ParentWrap(), tol));
        EXPECT_NEAR(SinkOutVolume(sink), s.Expected(c.slant), 1e-9);
    }
}

}  // namespace BoolObjCut_test
