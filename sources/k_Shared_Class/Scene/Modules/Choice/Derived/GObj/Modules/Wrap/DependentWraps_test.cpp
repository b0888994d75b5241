#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/DependentWraps.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"

namespace DependentWraps_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// A document of objects; Sel lists wraps by node name, Names the names in a
// result list.
class DependentWrapsTest : public ::testing::Test {
protected:
    // An object node (kind 3) with the given switches.
    int Obj(const char* name, bool own_geom, bool modifier, int parent = -1)
    {
        const int n = doc.Add(name, 3, parent);
        doc.Obj(n).m_own_geom = own_geom;
        doc.Obj(n).m_is_modifier = modifier;
        return n;
    }
    Container<SSlave<Wrap>> Sel(const std::vector<int>& nodes)
    {
        scene.SyncAll();
        Container<SSlave<Wrap>> sel;
        for (int n : nodes)
            sel.AddNew(4) = scene.WrapOf(n);
        return sel;
    }
    static std::vector<std::string> Names(const Container<SSlave<Wrap>>& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); i++)
            names.push_back(list[i].Obj().GetName().String());
        return names;
    }
    void Collect(const std::vector<int>& nodes)
    {
        geom.DeleteItems();
        mods.DeleteItems();
        CollectDependentWraps(Sel(nodes), geom, mods);
    }

    FakeDoc doc;
    TestScene scene{doc};
    Container<SSlave<Wrap>> geom;
    Container<SSlave<Wrap>> mods;
};

using Strings = std::vector<std::string>;

} // namespace

// A selected modifier brings in its parent when that has geometry of its
// own; a parent without, or a host node, brings nothing.
TEST_F(DependentWrapsTest, SelectedModifierBringsInItsParent)
{
    const int p = Obj("P", true, false);
    const int m = Obj("M", false, true, p);
    const int q = Obj("Q", false, false);
    const int qm = Obj("QM", false, true, q);
    const int h = doc.Add("H", 2);
    const int hm = Obj("HM", false, true, h);

    Collect({m});
    EXPECT_EQ(Names(geom), Strings({"P"}));
    EXPECT_EQ(Names(mods), Strings({"M"}));
    Collect({qm, hm});
    EXPECT_EQ(Names(geom), Strings());
    EXPECT_EQ(Names(mods), Strings({"QM", "HM"}));
    // Parent and modifier both selected: the parent once.
    Collect({p, m});
    EXPECT_EQ(Names(geom), Strings({"P"}));
    EXPECT_EQ(Names(mods), Strings({"M"}));
}

// The walk goes down through the objects it adds, so grandchildren are
// reached; host nodes and objects without geometry are not walked into.
TEST_F(DependentWrapsTest, ChildrenAreReachedThroughTheGrowingList)
{
    const int a = Obj("A", true, false);
    const int b = Obj("B", true, false, a);
    Obj("BM", false, true, b);
    Obj("C", true, false, b);
    doc.Add("Host", 0, a);
    const int e = Obj("E", false, false, a);
    Obj("EC", true, false, e);

    Collect({a});
    EXPECT_EQ(Names(geom), Strings({"A", "B", "C"}));
    EXPECT_EQ(Names(mods), Strings({"BM"}));
    // A child that is also selected enters once.
    Collect({a, b});
    EXPECT_EQ(Names(geom), Strings({"A", "B", "C"}));
    EXPECT_EQ(Names(mods), Strings({"BM"}));
}

// Entries that reach no live object, and host nodes, are passed over.
TEST_F(DependentWrapsTest, DeadAndHostEntriesAreSkipped)
{
    const int a = Obj("A", true, false);
    const int b = Obj("B", true, false);
    const int h = doc.Add("H", 2);
    Container<SSlave<Wrap>> sel = Sel({a, b, h});
    sel.AddNew(4);
    doc.Remove(a);
    CollectDependentWraps(sel, geom, mods);
    EXPECT_EQ(Names(geom), Strings({"B"}));
    EXPECT_EQ(mods.Count(), 0);
}

} // namespace DependentWraps_test
