#include "_KTL_/Data_Structures/Cell/Modules/SynapserLink.h"

#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/CellTesting.h"

namespace SynapserLink_test {

namespace {

// An owner of one tag that controls follow.
class Owner : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLinkOwner"), HCell::CellSKeyStat(), "TestLinkOwner")
    static Cell* Create() { return new Owner(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9301, Base, Size, DblCell, 1.0, 1.0)
    TAGS_BLOCK_END(9301)

    Owner() { AllocTags(); }
};

class Control : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLinkControl"), HCell::CellSKeyStat(), "TestLinkControl")
    static Cell* Create() { return new Control(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Owner>(), CellClass<Control>()});

std::unique_ptr<SynapserLink> Link(Control& cell, BTag& tag)
{
    auto link = std::make_unique<SynapserLink>();
    link->ex_cell = &cell;
    link->m_tag = &tag;
    return link;
}

} // namespace

// The link's cell goes from the connections, the others stay in their order,
// and the tag is no longer followed.
TEST(SynapserLink, DestructionDisconnectsOnlyItsCell)
{
    Owner owner;
    Control a, b, c;
    Synapser& syn = owner.SizeTagM().SynapserM();
    syn.AddAndShrink(a.ThisSMM());
    syn.AddAndShrink(b.ThisSMM());
    syn.AddAndShrink(c.ThisSMM());
    auto link = Link(a, owner.SizeTagM());
    const SSlave<BTag> watch(&owner.SizeTagM());
    link.reset();
    ASSERT_EQ(syn.Count(), 2);
    EXPECT_FALSE(syn.IsConnected(a.ThisSM()));
    EXPECT_EQ(syn.Get(0).ObjP(), &c);
    EXPECT_EQ(syn.Get(1).ObjP(), &b);
    EXPECT_TRUE(watch.IsObj());
}

// A cell that is not among the connections, a tag without a Synapser and a
// Synapser without connections leave everything as it was.
TEST(SynapserLink, NothingToDisconnectLeavesTheTagAsItWas)
{
    Owner owner;
    Control a, b;
    Link(a, owner.SizeTagM()).reset();
    EXPECT_EQ(owner.SizeTag().SynapserP(), nullptr);

    Synapser& syn = owner.SizeTagM().SynapserM();
    Link(a, owner.SizeTagM()).reset();
    EXPECT_EQ(syn.Count(), 0);

    syn.AddAndShrink(b.ThisSMM());
    Link(a, owner.SizeTagM()).reset();
    ASSERT_EQ(syn.Count(), 1);
    EXPECT_EQ(syn.Get(0).ObjP(), &b);
}

// After the tag's owner went, the link only gives up its reference.
TEST(SynapserLink, AfterItsTagIsGoneOnlyFreesTheReference)
{
    Control a;
    auto owner = std::make_unique<Owner>();
    owner->SizeTagM().SynapserM().AddAndShrink(a.ThisSMM());
    auto link = Link(a, owner->SizeTagM());
    owner.reset();
    EXPECT_FALSE(link->m_tag.IsObj());
    link.reset();
    EXPECT_EQ(a.ThisSM().ObjP(), &a);
}

}  // namespace SynapserLink_test
