#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestNumPanel.h"

namespace NumPanel_test {

namespace {

using namespace orbak_testing;

// An object and a utility whose panels are their "Panel" tags (a tag "Pan"
// would make an accessor PanM beside the choice's virtual one).
class PanObj : public TestObj {
    CELL_HEAD_IDENTITY(0x7e57c00000046001, TestObj::CellSKeyStat(), "PanObj")
    static Cell* Create() { return new PanObj(); }

    TAGS_BLOCK(TestObj)
    TAG_GROUP(99461, Base, Panel, NumPanel)
    TAGS_BLOCK_END(99461)

    PanObj() { AllocTags(); }
};

class PanUtil : public TestUtil {
    CELL_HEAD_IDENTITY(0x7e57c00000046002, TestUtil::CellSKeyStat(), "PanUtil")
    static Cell* Create() { return new PanUtil(); }

    TAGS_BLOCK(TestUtil)
    TAG_GROUP(99462, Base, Panel, NumPanel)
    TAGS_BLOCK_END(99462)

    PanUtil() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {CellClass<PanObj>(), CellClass<PanUtil>()},
                       {RegisterSceneTestCells});

std::unique_ptr<NumPanel> NewPanel()
{
    return std::unique_ptr<NumPanel>(static_cast<NumPanel*>(Cell::Create(CellKey::NumPanel)));
}

} // namespace

// A cell is a root once, with the level it came with first; the roots keep
// the order they were added in.
TEST(NumPanel, RootListKeepsEachCellOnceWithItsFirstLevel)
{
    std::unique_ptr<NumPanel> panel = NewPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->OwnerKey(), 0u);
    HCell own, options;
    panel->AddRootHCell(own, 0);
    panel->AddRootHCell(options, 1);
    panel->AddRootHCell(own, 1);
    panel->AddRootHCell(options, 0);
    ASSERT_EQ(panel->Roots().Count(), 2);
    EXPECT_EQ(panel->Roots()[0].m_cell.ObjP(), &own);
    EXPECT_EQ(panel->Roots()[0].m_level, 0);
    EXPECT_EQ(panel->Roots()[1].m_cell.ObjP(), &options);
    EXPECT_EQ(panel->Roots()[1].m_level, 1);
}

// The working panel takes the template's owner and keeps its own roots; the
// template stays as it was.
TEST(NumPanel, IniPanelTakesTheTemplatesOwnerAndKeepsTheRoots)
{
    TestNumPanel templ(CellKey::OrbakObj);
    std::unique_ptr<NumPanel> panel = NewPanel();
    HCell own;
    panel->AddRootHCell(own, 0);
    panel->IniPanel(templ);
    EXPECT_EQ(panel->OwnerKey(), CellKey::OrbakObj);
    ASSERT_EQ(panel->Roots().Count(), 1);
    EXPECT_EQ(panel->Roots()[0].m_cell.ObjP(), &own);
    EXPECT_EQ(panel->ChildCount(), 0);
    EXPECT_EQ(templ.Roots().Count(), 0);
    EXPECT_EQ(templ.OwnerKey(), CellKey::OrbakObj);
}

// Neither the panel's owner key nor its roots travel in a stream: it writes
// nothing and reads nothing, whatever follows.
TEST(NumPanel, AddsNothingToAStream)
{
    TestNumPanel panel(CellKey::OrbakObj);
    HCell own;
    panel.AddRootHCell(own, 0);
    EXPECT_TRUE(Exported(panel).empty());
    MemBlock block(kOneBlock);
    MemBlockWriter writer(block);
    const std::int32_t junk = -1;
    writer.WriteNextRaw(&junk, sizeof(junk));
    MemBlockReader reader(block);
    EXPECT_TRUE(panel.Import(reader, kCellStreamVersion));
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(panel.OwnerKey(), CellKey::OrbakObj);
    EXPECT_EQ(panel.Roots().Count(), 1);
}

// The owner's scene: an object's through its wrap, a utility's own; none for
// a panel outside a tag, an object without a wrap or a utility without a
// scene.
TEST(NumPanel, PanelParentSceneIsTheOwnersScene)
{
    FakeDoc doc;
    TestScene scene(doc);
    const int node = doc.Add("obj", 3);
    doc.Node(node).obj = std::make_unique<PanObj>();
    PanObj& obj = static_cast<PanObj&>(doc.Obj(node));
    EXPECT_TRUE(obj.Panel().PanelParentScene().IsEmpty());
    scene.SyncAll();
    ASSERT_TRUE(obj.WrapSL().IsObj());
    EXPECT_EQ(obj.Panel().PanelParentScene().ObjP(), &scene);

    PanUtil util;
    EXPECT_TRUE(util.Panel().PanelParentScene().IsEmpty());
    util.IniScene(SSlave<Scene>(&scene));
    EXPECT_EQ(util.Panel().PanelParentScene().ObjP(), &scene);

    EXPECT_TRUE(NewPanel()->PanelParentScene().IsEmpty());
}

} // namespace NumPanel_test
