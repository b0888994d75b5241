#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace Ucs_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

CSys<double> Frame(double ox)
{
    return CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0), Vec3<double>(ox, 2, 3));
}

void ExpectFrame(const CSys<double>& cs, double ox)
{
    const CSys<double> f = Frame(ox);
    EXPECT_EQ(cs.m_i.y, f.m_i.y);
    EXPECT_EQ(cs.m_j.z, f.m_j.z);
    EXPECT_EQ(cs.m_k.x, f.m_k.x);
    EXPECT_EQ(cs.m_o.x, f.m_o.x);
    EXPECT_EQ(cs.m_o.y, f.m_o.y);
    EXPECT_EQ(cs.m_o.z, f.m_o.z);
}

} // namespace

TEST(Ucs, ANewUcsIsNotPlacedAndHasItsTwoTags)
{
    Cell* made = Cell::Create(CellKey::Ucs);
    ASSERT_NE(made, nullptr);
    Ucs& ucs = static_cast<Ucs&>(*made);
    EXPECT_FALSE(ucs.Active());
    EXPECT_EQ(ucs.ViewKind(), -1);
    ASSERT_EQ(ucs.Tags().Count(), 2);
    EXPECT_EQ(ucs.FindTagI("UcsPol"), 0);
    EXPECT_EQ(ucs.FindTagI("Corner"), 1);
    EXPECT_EQ(ucs.UcsPol().m_value, 0);
    EXPECT_EQ(ucs.Corner().m_value, 0);
    delete made;
}

TEST(Ucs, AllocPlacesOnlyAnUnplacedUcs)
{
    Ucs from_cs;
    from_cs.Alloc(Frame(1));
    EXPECT_TRUE(from_cs.Active());
    EXPECT_EQ(from_cs.ViewKind(), 6);
    ExpectFrame(from_cs.CSysC(), 1);
    EXPECT_ASRT(from_cs.Alloc(Frame(2)), "Alloc", "!Active()");

    from_cs.CornerM() = 2;
    Ucs copy;
    copy.Alloc(from_cs);
    EXPECT_TRUE(copy.Active());
    EXPECT_EQ(copy.ViewKind(), 6);
    EXPECT_EQ(copy.Corner().m_value, 2);
    ExpectFrame(copy.CSysC(), 1);
    EXPECT_ASRT(copy.Alloc(from_cs), "Alloc", "!Active()");
}

// CopyFrom carries everything, the active flag included, in either direction.
TEST(Ucs, CopyTakesTagsFrameViewKindAndActiveFlag)
{
    Ucs placed;
    placed.Alloc(Frame(4));
    placed.UcsPolM().m_value = 1;
    Ucs target;
    target.CopyFrom(placed);
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.UcsPol().m_value, 1);
    ExpectFrame(target.CSysC(), 4);

    const Ucs unplaced;
    target.Copy(unplaced);
    EXPECT_FALSE(target.Active());
    EXPECT_EQ(target.ViewKind(), -1);
    EXPECT_EQ(target.UcsPol().m_value, 0);

    IntCell other;
    EXPECT_ASRT(target.Copy(other), "Copy", "src.CellSKey() == CellSKey()");
}

// The tool bases: "Fix" leads every tool; a construction tool keeps its work
// UCS, unplaced, in "WorkUcs".
TEST(Ucs, ConstructionToolHoldsItsWorkUcs)
{
    CsTool tool;
    EXPECT_EQ(tool.FindTagI("Fix"), 0);
    EXPECT_EQ(tool.Fix().m_value, 0);
    EXPECT_EQ(tool.WorkUcsTag().Get().CellSKey(), CellKey::Ucs);
    EXPECT_FALSE(tool.WorkUcs().Active());
    EXPECT_EQ(tool.WorkUcs().Tags().Count(), 2);

    tool.FixM().m_value = 1;
    tool.WorkUcsM().CornerM() = 3;
    tool.SetDefault();
    EXPECT_EQ(tool.Fix().m_value, 0);
    EXPECT_TRUE(tool.FixTag().IsDirt());
    EXPECT_EQ(tool.WorkUcs().Corner().m_value, 0);

    EXPECT_TRUE(Cell::IsInherited(CellKey::CsTool, CellKey::BTool));
    EXPECT_ASRT(Cell::Create(CellKey::CsTool), "Create", "\"Wrong cell created! Missing Create function?\" && false");
    EXPECT_ASRT(Cell::Create(CellKey::BTool), "Create", "\"Wrong cell created! Missing Create function?\" && false");
}

} // namespace Ucs_test
