#include "Scene/Modules/Choice/Derived/Util/Util.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace Util_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// A utility that logs its steps, can delete the wrap it works on, and has a
// vector tool (a construction tool with a work UCS) while with_tool is set.
class LogUtil : public Util {
    CELL_HEAD_IDENTITY(0x7e57c0000000b001, Util::CellSKeyStat(), "LogUtil")

    void Refresh() override
    {
        log.push_back("Refresh");
        Util::Refresh();
    }
    void FreeEditData() override { log.push_back("FreeEditData"); }
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override
    {
        EXPECT_EQ(&scene, &ex_scene.Obj());
        log.push_back("ModifyWrap " + std::to_string(index) + " " + wrap.Obj().GetName().String());
        if (index == remove_at) {
            doc->Remove(static_cast<const FakeWrap&>(wrap.Obj()).NodeIndex());
            scene.SyncAll();
            EXPECT_TRUE(wrap.IsEmpty());
        }
    }
    void IniPanel() override {}
    bool IsTool() const override { return with_tool; }
    const BTool& Tool() const override { return tool; }
    BTool& ToolM() override { return tool; }

    void SetCloneCount(Wrap& source, int index, int count) { SetWrapCloneCount(source, index, count); }

    std::vector<std::string> log;
    FakeDoc* doc = nullptr;
    int remove_at = -2;
    bool with_tool = true;
    VectorTool tool;
};

class UtilTest : public ::testing::Test {
protected:
    // Four plug-in objects, "a" to "d", of which the test selects some; their
    // wraps outlive a SyncAll while they stay valid.
    void Select(std::vector<int> nodes)
    {
        doc.selection = nodes;
        scene.SyncAndRefreshWraps();
    }
    // The work UCS of the tool on the square of "d".
    void PlaceUcsOnD()
    {
        Ucs& ucs = util.tool.WorkUcsM();
        ucs.SetActive(false);
        ucs.Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>()));
        ucs.MovePick(new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(3)));
        ASSERT_TRUE(ucs.IsOnPolPick());
    }
    std::vector<std::string> Actions() const
    {
        std::vector<std::string> out;
        for (const std::string& s : util.log)
            if (s.rfind("ModifyWrap", 0) == 0)
                out.push_back(s);
        return out;
    }
    // The names of the live nodes, in node order.
    std::vector<std::string> LiveNodes()
    {
        std::vector<std::string> out;
        for (int i = 0; i < doc.Count(); i++)
            if (doc.Node(i).alive)
                out.push_back(doc.Node(i).name);
        return out;
    }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    LogUtil util;

    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d"})
            doc.Add(name, 3);
        util.doc = &doc;
        scene.SyncAll();
        ASSERT_TRUE(BuildObjMesh(doc.Obj(3), scene.WrapOf(3).ObjM(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                 {{0, 1, 2, 3}}));
    }
};

} // namespace

TEST_F(UtilTest, WithoutASceneOnlyRefreshes)
{
    Select({0});
    util.Modify();
    EXPECT_EQ(util.log, (std::vector<std::string>{"Refresh", "FreeEditData"}));
    EXPECT_EQ(util.CloneListCount(), 0);
}

// A selection is visited in its order and never the object under the work
// UCS; with nothing selected that object is visited alone, with index -1,
// only in snap mode Auto or Fix with the UCS on one of its polygons and a
// utility that has a tool.
TEST_F(UtilTest, VisitsTheSelectionOrTheObjectUnderTheWorkUcs)
{
    struct Case {
        std::vector<int> selection;
        int mode;
        bool on_pick;
        bool with_tool;
        std::vector<std::string> actions;
    };
    const std::vector<std::string> sel_ab = {"ModifyWrap 0 b", "ModifyWrap 1 a"};
    const std::vector<std::string> ucs_d = {"ModifyWrap -1 d"};
    const Case cases[] = {
        {{1, 0}, 0, false, true, sel_ab}, {{1, 0}, 1, true, true, sel_ab}, {{1, 0}, 2, true, true, sel_ab},
        {{1, 0}, 3, true, true, sel_ab},  {{}, 0, true, true, {}},         {{}, 1, true, true, ucs_d},
        {{}, 2, true, true, ucs_d},       {{}, 3, true, true, {}},         {{}, 1, false, true, {}},
        {{}, 2, false, true, {}},         {{}, 1, true, false, {}},
    };
    util.IniScene(SSlave<Scene>(&scene));
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.on_pick ? " on pick" : "") +
                     (c.selection.empty() ? " empty" : " selected"));
        opt.Tree().SnapDataM().ModeM().m_value = c.mode;
        util.tool.WorkUcsM().MovePick(nullptr);
        if (c.on_pick)
            PlaceUcsOnD();
        util.with_tool = c.with_tool;
        Select(c.selection);
        util.log.clear();
        util.Modify();
        EXPECT_EQ(Actions(), c.actions);
        EXPECT_EQ(util.CloneListCount(), static_cast<int>(c.selection.size()));
        EXPECT_EQ(util.UcsWrap().IsObj(), c.actions == ucs_d);
    }
}

// An entry whose wrap is gone is passed over; an action that deletes its
// wrap leaves its own reference empty and the walk goes on.
TEST_F(UtilTest, SkipsGoneEntriesAndSurvivesAnActionDeletingItsWrap)
{
    util.IniScene(SSlave<Scene>(&scene));
    Select({2, 0, 3});
    doc.Remove(0);
    scene.SyncAll();
    util.remove_at = 0;
    util.Modify();
    EXPECT_EQ(util.log, (std::vector<std::string>{"Refresh", "FreeEditData", "ModifyWrap 0 c", "ModifyWrap 2 d"}));
    EXPECT_FALSE(doc.Node(2).alive);
}

// Clone lists follow the selection's length, shrinking from the end; the
// clones of a dropped list, or of every list at a reset, stay in the
// document. A count below 0 acts as 0, the same count twice keeps the same
// host objects, and no count makes more than 1,000.
TEST_F(UtilTest, CloneListsAndTheirClones)
{
    util.IniScene(SSlave<Scene>(&scene));
    scene.UndoM().UndoStarted(scene, "Step", "Test");
    Select({0, 1});
    util.Modify();
    ASSERT_EQ(util.CloneListCount(), 2);
    Wrap& a = scene.WrapOf(0).ObjM();
    Wrap& b = scene.WrapOf(1).ObjM();
    util.SetCloneCount(a, 0, 2);
    util.SetCloneCount(b, 1, 3);
    ASSERT_EQ(util.CloneList(1).Count(), 3);
    const Wrap* first = util.CloneList(1).Get(0).ObjP();
    util.SetCloneCount(b, 1, 3);
    EXPECT_EQ(util.CloneList(1).Get(0).ObjP(), first);
    EXPECT_EQ(doc.Count(), 9);
    EXPECT_EQ(LiveNodes(), (std::vector<std::string>{"a", "b", "c", "d", "a", "a", "b", "b", "b"}));

    // Fewer selected: the list of "b" goes, its three clones stay.
    Select({0});
    util.Modify();
    EXPECT_EQ(util.CloneListCount(), 1);
    EXPECT_EQ(LiveNodes().size(), 9u);

    scene.log.clear();
    util.SetCloneCount(a, 0, -5);
    EXPECT_EQ(util.CloneList(0).Count(), 0);
    EXPECT_EQ(LiveNodes(), (std::vector<std::string>{"a", "b", "c", "d", "b", "b", "b"}));
    EXPECT_EQ(scene.log, (std::vector<std::string>{"WrapWillBeDeleted", "WrapWillBeDeleted"}));

    util.SetCloneCount(a, 0, 2147483647);
    EXPECT_EQ(util.CloneList(0).Count(), Util::kMaxClones);
    const int made = doc.Count();
    util.SetCloneCount(a, 0, 2147483647);
    EXPECT_EQ(doc.Count(), made);
    util.SetCloneCount(a, 0, 1);
    EXPECT_EQ(LiveNodes().size(), 8u);

    EXPECT_TRUE(util.ResetTool());
    EXPECT_EQ(util.CloneListCount(), 0);
    EXPECT_EQ(LiveNodes().size(), 8u);
    EXPECT_ASRT(util.SetCloneCount(a, 0, 1), "SetWrapCloneCount", "index>=0 && index<m_clone_wraps.Count()");
    scene.UndoM().UndoEnded(scene, "Step", "Test");
}

TEST_F(UtilTest, DrawsACrossAtEachValidSelectedOrigin)
{
    doc.Node(0).matrix.m_o = Vec3<double>(1, 2, 3);
    doc.Node(2).matrix.m_o = Vec3<double>(7, 8, 9);
    Select({0, 1, 2});
    doc.Remove(1);
    util.with_tool = false;
    util.Draw(scene.View(), scene);
    const std::vector<RecordingViewport::Line>& lines = scene.View().lines;
    ASSERT_EQ(lines.size(), 4u);
    // Two lines of 6 pixels to each side, along the view's x and y, colour 6.
    EXPECT_EQ(lines[0].a, Vec3<double>(-5, 2, 3));
    EXPECT_EQ(lines[0].b, Vec3<double>(7, 2, 3));
    EXPECT_EQ(lines[1].a, Vec3<double>(1, -4, 3));
    EXPECT_EQ(lines[3].b, Vec3<double>(7, 14, 9));
    for (const RecordingViewport::Line& l : lines)
        EXPECT_EQ(l.colour, 6);
}

// The same scene again changes nothing; another live one is refused; a
// scene that is gone counts as none.
TEST_F(UtilTest, IniSceneTakesOneLiveScene)
{
    util.IniScene(SSlave<Scene>(&scene));
    util.IniScene(SSlave<Scene>(&scene));
    EXPECT_EQ(util.SceneSL().ObjP(), &scene);
    FakeDoc other_doc;
    TestScene other(other_doc);
    EXPECT_ASRT(util.IniScene(SSlave<Scene>(&other)), "IniScene", "!ex_scene");
    LogUtil late;
    {
        FakeDoc gone_doc;
        TestScene gone(gone_doc);
        late.IniScene(SSlave<Scene>(&gone));
    }
    late.IniScene(SSlave<Scene>(&scene));
    Select({1});
    late.Modify();
    ASSERT_EQ(late.log.size(), 3u);
    EXPECT_EQ(late.log[2], "ModifyWrap 0 b");
    late.ReleaseScene();
    EXPECT_TRUE(late.SceneSL().IsEmpty());
}

TEST_F(UtilTest, UtilModeFollowsTheOption)
{
    EXPECT_EQ(util.UtilMode().m_value, 0);
    opt.Tree().UtilModeM().m_value = 1;
    EXPECT_EQ(util.UtilMode().m_value, 1);
    EXPECT_EQ(util.UtilMode().ValueCount(), 2);
}

TEST(Util, IsAnAbstractRecord)
{
    EXPECT_EQ(Util::CellSKeyStat(), 0xd1edf351e03028f6u);
    EXPECT_EQ(Util::ParentSKeyStat(), CellKey::Choice);
    EXPECT_STREQ(Util::CellNameStat(), "Util");
    EXPECT_EQ(Util::Create(), nullptr);
    EXPECT_TRUE(Cell::IsInherited(Util::CellSKeyStat(), CellKey::Choice));
}

} // namespace Util_test
