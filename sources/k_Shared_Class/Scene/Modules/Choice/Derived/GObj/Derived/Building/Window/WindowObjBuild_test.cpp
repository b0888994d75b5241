#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/SceneTesting.h"

namespace WindowObjBuild_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A connected 1 x 1 window drilling 0.3 deep, built in the world frame.
struct World {
    World()
    {
        node = doc.Add("Window", 3);
        wrap = std::make_unique<FakeWrap>(scene, doc, node);
        win.ConnectOpt();
        win.WrapSLM() = SSlave<Wrap>(wrap.get());
        win.DataM().SizeM().XM().m_value = 1;
        win.DataM().SizeM().YM().m_value = 1;
        win.DataM().DrillModeM().m_value = 2;
        win.DataM().DrillDepthM().m_value = 0.3;
    }
    ~World() { win.WrapSLM() = SSlave<Wrap>(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    WindowOpt& Preset() { return win.DataM().PresetM(); }
    void Build()
    {
        win.FreeMesh();
        const CSys<double> cs(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0));
        BuildWindow(win, cs, 1e-4);
    }

    bool started = (Module(), true);
    FakeDoc doc;
    TestScene scene{doc};
    int node = -1;
    std::unique_ptr<FakeWrap> wrap;
    WindowObj win;
};

// The polygons of one material: their signed volume and their extent.
struct Part {
    double volume = 0;
    BBox<double> box;
    int pols = 0;
};

std::map<int, Part> Parts(const Polys& mesh)
{
    std::map<int, Part> parts;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        Part& part = parts[pol->Attr3];
        if (part.pols++ == 0)
            part.box.SetEmpty();
        for (int i = 0; i < pol->Count(); i++)
            part.box.AddPnt(pol->PntPos(i));
        for (int i = 1; i + 1 < pol->Count(); i++)
            part.volume += pol->PntPos(0).Dot(pol->PntPos(i).Cross(pol->PntPos(i + 1))) / 6;
    }
    return parts;
}

} // namespace

// Defaults in a 0.3 wall: an inner frame ring and one pane of glass, both
// centred 0.04 deep, facing out; the drill prism through the wall and a
// tenth of it out of both faces.
TEST(WindowObjBuild, TheDefaultWindowAndItsDrillPrism)
{
    World w;
    w.Build();
    const std::map<int, Part> parts = Parts(w.win.m_polys);
    ASSERT_EQ(parts.size(), 2u);
    const Part* frame = nullptr;
    const Part* glass = nullptr;
    for (const auto& [mat, part] : parts) {
        EXPECT_GE(mat, 0);
        (part.volume > 0.01 ? frame : glass) = &part;
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(glass, nullptr);
    EXPECT_NEAR(frame->volume, 0.023552, 1e-9);
    EXPECT_NEAR(frame->box.m_min.z, -0.08, 1e-12);
    EXPECT_NEAR(frame->box.m_max.z, 0.0, 1e-12);
    EXPECT_NEAR(frame->box.m_min.x, -0.5, 1e-12);
    EXPECT_NEAR(glass->volume, 0.0028224, 1e-10);
    EXPECT_NEAR(glass->box.m_min.z, -0.042, 1e-12);
    EXPECT_NEAR(glass->box.m_max.z, -0.038, 1e-12);
    EXPECT_NEAR(glass->box.m_max.x, 0.42, 1e-12);

    ASSERT_TRUE(w.win.m_drill.IsObj());
    const Polys& drill = w.win.m_drill.Obj();
    const std::map<int, Part> cut = Parts(drill);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut.begin()->first, -1);
    EXPECT_NEAR(cut.begin()->second.box.m_max.z, 0.03, 1e-12);
    EXPECT_NEAR(cut.begin()->second.box.m_min.z, -0.33, 1e-12);
    EXPECT_NEAR(cut.begin()->second.volume, 0.36, 1e-9);
}

} // namespace WindowObjBuild_test
