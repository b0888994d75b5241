#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/C4DNumPanel_WindowObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "testing/HostModule.h"
#include "testing/SceneTesting.h"

namespace WindowObj_test {

namespace {

using namespace orbak_testing;

// A connected window bound to a node of a fake document.
struct World {
    World()
    {
        node = doc.Add("Window", 3);
        wrap = std::make_unique<FakeWrap>(scene, doc, node);
        win.ConnectOpt();
        win.WrapSLM() = SSlave<Wrap>(wrap.get());
    }
    ~World() { win.WrapSLM() = SSlave<Wrap>(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    bool started = (Module(), true);
    FakeDoc doc;
    TestScene scene{doc};
    int node = -1;
    std::unique_ptr<FakeWrap> wrap;
    WindowObj win;
};

} // namespace

// The stored tag block and the links the connection makes.
TEST(WindowObj, TagsAndConnection)
{
    World w;
    const char* names[] = {"SetSuggest", "UV", "RecT", "Data", "Pan"};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(WindowObj::TagIndexByNameInBlock(names[i]), i) << names[i];
    EXPECT_EQ(w.win.CellSKey(), 0xf6bc73e67997e71du);
    EXPECT_EQ(w.win.ParentSKey(), 0xe5c5a9c57e4526bau);
    EXPECT_STREQ(w.win.CursorCaption(), "Create Window");
    EXPECT_TRUE(w.win.IsTool());
    EXPECT_TRUE(w.win.IsModifier());
    EXPECT_TRUE(w.win.IsParentDependent());
    EXPECT_TRUE(w.win.HasOwnGeom());
    EXPECT_EQ(w.win.ObjCSysMode(), 0);
    // A new window picks its parent by default.
    EXPECT_EQ(w.win.AutoParentMode(), 2);
    EXPECT_TRUE(w.win.IsValidParent(SSlave<Wrap>()));

    // The rectangle the user drags is the window's size.
    const RectTool& tool = w.win.RecT();
    EXPECT_EQ(&tool.Size(), &w.win.Data().Size());
    w.win.DataM().SizeM().XM().m_value = 1.25;
    EXPECT_EQ(tool.Size().X().m_value, 1.25);
    // The corner module is on, its edge switches the outer frame's.
    RectCorn& corn = w.win.RecTM().CornM();
    EXPECT_NE(corn.Enabled().m_value, 0);
    ASSERT_TRUE(corn.IsEdg());
    WindowOpt& preset = w.win.DataM().PresetM();
    EXPECT_EQ(&corn.LeftEdgTagM(), &preset.OutFrameLeftTagM());
    EXPECT_EQ(&corn.RightEdgTagM(), &preset.OutFrameRightTagM());
    EXPECT_EQ(&corn.DownEdgTagM(), &preset.OutFrameDownTagM());
    EXPECT_EQ(&corn.UpEdgTagM(), &preset.OutFrameUpTagM());
}

// A rebuild whose tool has no handles yet builds nothing and leaves no
// earlier opening or drill prism behind, where it used to stop.
TEST(WindowObj, ARebuildWithoutHandlesBuildsNothing)
{
    World w;
    w.win.RecTM().FreeHnds();
    auto* line = new LineSegment<double>();
    line->AllocLinePos(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    w.win.m_opening.m_array =
        MoveItemToCont(w.win.m_opening.m_array, w.win.m_opening.m_count, w.win.m_opening.m_count_mem,
                       static_cast<BaseSegment<double>*>(line), 4);
    w.win.m_drill.MoveObj(new Polys(w.win.ElemP()));
    w.win.FreeMesh();
    EXPECT_FALSE(w.win.BuildMesh());
    EXPECT_FALSE(w.win.HasMesh());
    EXPECT_EQ(w.win.m_opening.Count(), 0);
    EXPECT_FALSE(w.win.m_drill.IsObj());
}

} // namespace WindowObj_test
