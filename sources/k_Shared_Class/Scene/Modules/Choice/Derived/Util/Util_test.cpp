#include "Scene/Modules/Choice/Derived/Util/Util.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"

namespace Util_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// A utility that logs its steps and can delete the wrap it works on.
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
    SSlave<Wrap> UcsWrap() override { return ucs_wrap; }
    void IniPanel() override {}

    std::vector<std::string> log;
    FakeDoc* doc = nullptr;
    int remove_at = -2;
    SSlave<Wrap> ucs_wrap;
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

    FakeDoc doc;
    TestScene scene{doc};
    LogUtil util;

    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d"})
            doc.Add(name, 3);
        util.doc = &doc;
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

// The action runs per selected object in selection order; an entry whose wrap
// is gone is passed over, and the clone lists follow the selection's length.
TEST_F(UtilTest, ModifiesEachSelectedObjectInOrder)
{
    util.IniScene(SSlave<Scene>(&scene));
    Select({2, 0, 3});
    doc.Remove(0);
    scene.SyncAll();
    util.Modify();
    EXPECT_EQ(util.log, (std::vector<std::string>{"Refresh", "FreeEditData", "ModifyWrap 0 c", "ModifyWrap 2 d"}));
    EXPECT_EQ(util.CloneListCount(), 3);

    Select({1});
    util.log.clear();
    util.Modify();
    EXPECT_EQ(util.log, (std::vector<std::string>{"Refresh", "FreeEditData", "ModifyWrap 0 b"}));
    EXPECT_EQ(util.CloneListCount(), 1);

    EXPECT_FALSE(util.ResetTool());
    EXPECT_EQ(util.CloneListCount(), 0);
}

// An action that deletes its wrap leaves its own reference empty; the walk
// goes on with the next entry.
TEST_F(UtilTest, AnActionMayDeleteItsWrap)
{
    util.IniScene(SSlave<Scene>(&scene));
    Select({0, 1});
    util.remove_at = 0;
    util.Modify();
    EXPECT_EQ(util.log, (std::vector<std::string>{"Refresh", "FreeEditData", "ModifyWrap 0 a", "ModifyWrap 1 b"}));
}

TEST_F(UtilTest, TheObjectUnderTheWorkUcsIsModifiedAlone)
{
    util.IniScene(SSlave<Scene>(&scene));
    Select({0, 1});
    util.ucs_wrap = scene.WrapOf(3);
    util.Modify();
    EXPECT_EQ(util.log, (std::vector<std::string>{"Refresh", "FreeEditData", "ModifyWrap -1 d"}));
    EXPECT_EQ(util.CloneListCount(), 2);
}

TEST_F(UtilTest, IniSceneTakesOneLiveScene)
{
    util.IniScene(SSlave<Scene>(&scene));
    util.IniScene(SSlave<Scene>(&scene));
    FakeDoc other_doc;
    TestScene other(other_doc);
    EXPECT_ASRT(util.IniScene(SSlave<Scene>(&other)), "IniScene", "!ex_scene");
    // A scene that is gone may be replaced.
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
}

} // namespace Util_test
