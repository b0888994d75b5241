#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"

#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace ExTag_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// A tool whose ExTag shows the tag of an object.
struct Binding {
    Binding() : target(new Tag("Radius", &object, new DblCell())), link("Step", &tool)
    {
        link.SetTag(*target);
        object.Refresh();
        target->Refresh();
        tool.Refresh();
    }

    HCell object;
    HCell tool;
    std::unique_ptr<Tag> target;
    ExTag link;
};

} // namespace

TEST(ExTag, IdentityAndAnUnboundLinkHasNoData)
{
    HCell tool;
    ExTag link("Step", &tool);
    EXPECT_EQ(link.CellSKey(), 0x716f4f99fae300aau);
    EXPECT_EQ(link.ParentSKey(), 0xf9d9df0193d2db06u);
    EXPECT_STREQ(link.CellName(), "ExTag");
    EXPECT_TRUE(link.IsExTag());
    EXPECT_FALSE(link.IsTag());
    EXPECT_FALSE(link.IsDirt());
    EXPECT_FALSE(link.IsData());
    EXPECT_ASRT(link.Get(), "Get", "IsData()");
}

TEST(ExTag, ReadsAndWritesTheLinkedTag)
{
    Binding b;
    EXPECT_EQ(&b.link.TagC(), b.target.get());
    EXPECT_TRUE(b.target->SynapserP()->IsConnected(b.link.ThisSM()));

    b.link.CellTM<DblCell>().Set(1.5);
    EXPECT_EQ(b.link.CellT<DblCell>().m_value, 1.5);
    EXPECT_FALSE(b.target->IsDirt());

    static_cast<DblCell&>(b.link.GetDirt()).Set(2.5);
    EXPECT_EQ(b.target->Dbl(), 2.5);
    EXPECT_TRUE(b.target->IsDirt());
    EXPECT_TRUE(b.object.IsDirt());
    EXPECT_TRUE(b.tool.IsDirt());

    EXPECT_ASRT(b.link.SetTag(*b.target), "SetTag", "ex_tag.IsEmpty()");
}

// The ExTag keeps no mark, so every change of the linked tag reaches the
// owner and the ExTag's own followers.
TEST(ExTag, EveryChangeOfTheLinkedTagReachesTheOwner)
{
    Binding b;
    HCell follower;
    b.link.SynapserM().AddAndShrink(follower.ThisSMM());
    follower.Refresh();

    b.target->DblDirt() = 1.0;
    EXPECT_TRUE(b.tool.IsDirt());
    EXPECT_TRUE(follower.IsDirt());

    b.tool.Refresh();
    follower.Refresh();
    b.target->DblDirt() = 2.0;
    EXPECT_TRUE(b.tool.IsDirt());
    EXPECT_TRUE(follower.IsDirt());
}

TEST(ExTag, TheLinkEmptiesWhenTheTagGoes)
{
    Binding b;
    b.target.reset();
    EXPECT_FALSE(b.link.IsData());

    Tag other("Other", &b.object, new IntCell());
    b.link.SetTag(other);
    EXPECT_EQ(&b.link.TagC(), &other);
}

TEST(ExTag, ReleaseLeavesTheTagsSynapser)
{
    Binding b;
    b.link.ReleaseTag();
    EXPECT_FALSE(b.link.IsData());
    EXPECT_FALSE(b.target->SynapserP()->IsConnected(b.link.ThisSM()));
    b.target->DblDirt() = 1.0;
    EXPECT_FALSE(b.tool.IsDirt());
    // Unbound, or bound to a tag that is gone: nothing to release.
    b.link.ReleaseTag();
    b.link.SetTag(*b.target);
    b.target.reset();
    b.link.ReleaseTag();
    EXPECT_FALSE(b.link.IsData());
}

TEST(ExTag, CopyTakesTheNameAlone)
{
    Binding b;
    HCell tool;
    ExTag copy("Copy", &tool);
    copy.Copy(b.link);
    EXPECT_STREQ(copy.Name().String(), "Step");
    EXPECT_FALSE(copy.IsData());
}

TEST(ExTag, IsNeitherComparedNorStreamed)
{
    Binding b;
    MemBlock block(64);
    MemBlockWriter writer(block);
    const Cell& cell = b.link;
    EXPECT_ASRT((void)(cell == cell), "operator==", "\"Cannot compare!\" && false");
    EXPECT_ASRT(b.link.Export(writer), "Export", "\"NumPanel Export Error!\" && false");
    MemBlockReader reader(block);
    EXPECT_ASRT(b.link.Import(reader, 2018.31), "Import", "\"NumPanel Import Error!\" && false");
}

}  // namespace ExTag_test
