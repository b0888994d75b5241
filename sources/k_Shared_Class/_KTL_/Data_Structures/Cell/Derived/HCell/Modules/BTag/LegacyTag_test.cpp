#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/CellTesting.h"

namespace LegacyTag_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

} // namespace

TEST(LegacyTag, IdentityAndNoCreationByKey)
{
    HCell owner;
    LegacyTag tag("RailingOffset", &owner, new DblCell(), 5.2036, 2018.1);
    EXPECT_EQ(tag.CellSKey(), 0x23bd5397a22ba813u);
    EXPECT_EQ(tag.ParentSKey(), 0xddf17e4cd14042e7u);
    EXPECT_STREQ(tag.CellName(), "LegacyTag");
    EXPECT_TRUE(Cell::IsInherited(tag.CellSKey(), CellKey::Tag));
    EXPECT_TRUE(tag.IsTag());
    EXPECT_FALSE(tag.IsExTag());
    EXPECT_EQ(Cell::Create(0x23bd5397a22ba813), nullptr);

    EXPECT_STREQ(tag.Name().String(), "RailingOffset");
    EXPECT_EQ(tag.OwnerM(), &owner);
    EXPECT_EQ(tag.Get().CellSKey(), CellKey::DblCell);
    EXPECT_EQ(tag.LastVersion(), 5.2036);
    EXPECT_EQ(tag.TargetVersion(), 2018.1);
    EXPECT_EQ(tag.TagPathC().Count(), 0);
    EXPECT_FALSE(tag.TagPathC().IsByName());
}

TEST(LegacyTag, GroupValueHasTheTagAsParentAndGoesWithIt)
{
    HCell owner;
    auto* tag = new LegacyTag("OldOpt", &owner, new HCell(), 5.5, 0);
    HCell& group = tag->CellTM<HCell>();
    ASSERT_FALSE(group.IsRoot());
    EXPECT_EQ(&group.Parent(), tag);

    owner.Refresh();
    tag->Refresh();
    group.SetDirt();
    EXPECT_TRUE(tag->IsDirt());
    EXPECT_TRUE(owner.IsDirt());

    SSlave<HCell> follower(&group);
    delete tag;
    EXPECT_FALSE(follower.IsObj());
}

}  // namespace LegacyTag_test
