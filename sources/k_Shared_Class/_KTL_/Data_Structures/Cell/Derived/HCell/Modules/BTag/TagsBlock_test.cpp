#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace TagsBlock_test {

namespace {

// Built by hand: the constructor leaves the block empty.
class Bare : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestBare"), HCell::CellSKeyStat(), "TestBare")
    static Cell* Create() { return new Bare(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9101, Base, Size, IntCell, 4, 6)
    TAG_VALUE(9102, 9101, Title, StringCell, "first", "default")
    TAGS_BLOCK_END(9102)
};

class BareMore : public Bare {
    CELL_HEAD_IDENTITY(Crc64WE("TestBareMore"), Bare::CellSKeyStat(), "TestBareMore")
    static Cell* Create() { return new BareMore(); }

    TAGS_BLOCK(Bare)
    TAG_VALUE(9103, Base, Mode, ec_HV, 1, 0)
    TAG_VALUE(9104, 9103, Width, DblCell, 0.25, 1.0)
    TAGS_BLOCK_END(9104)
};

class Group : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestGroup"), HCell::CellSKeyStat(), "TestGroup")
    static Cell* Create() { return new Group(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9111, Base, Count, IntCell, 0, 12)
    TAGS_BLOCK_END(9111)

    Group() { AllocTags(); }
};

class WithGroup : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestWithGroup"), HCell::CellSKeyStat(), "TestWithGroup")
    static Cell* Create() { return new WithGroup(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(9121, Base, Opts, Group)
    TAGS_BLOCK_END(9121)

    WithGroup() { AllocTags(); }
};

// Its block names HCell as the base, but Bare's tags come first.
class WrongBase : public Bare {
    CELL_HEAD_IDENTITY(Crc64WE("TestWrongBase"), Bare::CellSKeyStat(), "TestWrongBase")

    TAGS_BLOCK(HCell)
    TAG_VALUE(9131, Base, Extra, IntCell, 0, 0)
    TAGS_BLOCK_END(9131)
};

// Value classes a tag block cannot use: one builds its base, one builds nothing.
class InheritsCreate : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestInheritsCreate"), IntCell::CellSKeyStat(), "TestInheritsCreate")
};
class Abstract : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestAbstract"), IntCell::CellSKeyStat(), "TestAbstract")
    static Cell* Create() { return nullptr; }
};

class BadValue : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestBadValue"), HCell::CellSKeyStat(), "TestBadValue")

    TAGS_BLOCK(HCell)
    TAG_VALUE(9141, Base, Inherits, InheritsCreate, 0, 0)
    TAGS_BLOCK_END(9141)
};

class NoValue : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestNoValue"), HCell::CellSKeyStat(), "TestNoValue")

    TAGS_BLOCK(HCell)
    TAG_VALUE(9151, Base, None, Abstract, 0, 0)
    TAGS_BLOCK_END(9151)
};

// Records the values its Set is given, so that tests see the order of the
// default steps.
std::vector<int> g_set_order;

class OrderCell : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestOrderCell"), IntCell::CellSKeyStat(), "TestOrderCell")
    static Cell* Create() { return new OrderCell(); }

    void Set(std::int32_t value) override
    {
        g_set_order.push_back(value);
        IntCell::Set(value);
    }
};

class Ordered : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestOrdered"), HCell::CellSKeyStat(), "TestOrdered")
    static Cell* Create() { return new Ordered(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9161, Base, First, OrderCell, 0, 1)
    TAG_VALUE_NO_DEFAULT(9162, 9161, Kept, OrderCell, 7)
    TAG_VALUE(9163, 9162, Third, OrderCell, 0, 3)
    TAGS_BLOCK_END(9163)

    Ordered() { AllocTags(); }
};

class MoreOrdered : public Ordered {
    CELL_HEAD_IDENTITY(Crc64WE("TestMoreOrdered"), Ordered::CellSKeyStat(), "TestMoreOrdered")
    static Cell* Create() { return new MoreOrdered(); }

    TAGS_BLOCK(Ordered)
    TAG_VALUE(9164, Base, Fourth, OrderCell, 0, 4)
    TAG_VALUE(9165, 9164, Fifth, OrderCell, 0, 5)
    TAGS_BLOCK_END(9165)

    MoreOrdered() { AllocTags(); }
};

// A group whose default steps write nothing, one flagged as option tag and
// a value flagged as option tag.
class KeepGroup : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestKeepGroup"), HCell::CellSKeyStat(), "TestKeepGroup")
    static Cell* Create() { return new KeepGroup(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(9171, Base, Path, StringCell, "kept")
    TAGS_BLOCK_END(9171)

    KeepGroup() { AllocTags(); }
};

class Flagged : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestFlagged"), HCell::CellSKeyStat(), "TestFlagged")
    static Cell* Create() { return new Flagged(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9181, Base, Plain, IntCell, 1, 1)
    TAG_VALUE_OPT(9182, 9181, Corner, ec_Corn4, 2, 0)
    TAG_GROUP_OPT(9183, 9182, Opts, WithGroup)
    TAG_GROUP(9184, 9183, Keep, KeepGroup)
    TAG_EX(9185, 9184, Link)
    TAGS_BLOCK_END(9185)

    Flagged() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells(
    {RegisterCoreCells}, {CellClass<Bare>(), CellClass<BareMore>(), CellClass<Group>(), CellClass<WithGroup>(),
                          CellClass<OrderCell>(), CellClass<Ordered>(), CellClass<MoreOrdered>(),
                          CellClass<KeepGroup>(), CellClass<Flagged>()});

// Every tag clean, so that the marks of one step show.
template <class T>
void Clean(T& cell)
{
    cell.Refresh();
    ASSERT_FALSE(cell.IsDirt());
}

} // namespace

TEST(TagsBlock, IndicesFollowTheBaseClassBlock)
{
    static_assert(Bare::TAGS_BLOCK_INDEX_9101 == 0 && Bare::TAGS_BLOCK_INDEX_9102 == 1);
    static_assert(BareMore::TAGS_BLOCK_INDEX_9103 == 2 && BareMore::TAGS_BLOCK_INDEX_9104 == 3);
    static_assert(Bare::TAGS_BLOCK_COUNT == 2 && BareMore::TAGS_BLOCK_COUNT == 4);

    BareMore cell;
    cell.AllocTags();
    ASSERT_EQ(cell.Tags().Count(), 4);
    const char* const names[] = {"Size", "Title", "Mode", "Width"};
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(cell.Tags().Get(i).Name().String(), names[i]);
    EXPECT_EQ(&cell.ModeTag(), &cell.Tags().Get(2));
    EXPECT_EQ(&cell.SizeTag().Owner()->Tags(), &cell.Tags());
}

TEST(TagsBlock, TagsStartWithTheirInitialValuesMarked)
{
    BareMore cell;
    cell.AllocTags();
    EXPECT_EQ(cell.Size().m_value, 4);
    EXPECT_STREQ(cell.Title().m_value.String(), "first");
    EXPECT_EQ(cell.Mode().m_value, 1);
    EXPECT_EQ(cell.Width().m_value, 0.25);
    EXPECT_TRUE(cell.WidthTag().IsDirt());
}

TEST(TagsBlock, TheLastInitialiserBuildsTheWholeChainOnce)
{
    BareMore cell;
    cell.MoveToDataItems9104();
    EXPECT_EQ(cell.Tags().Count(), 4);
    cell.AllocTags();
    EXPECT_EQ(cell.Tags().Count(), 4);

    // The derived block completes a block whose base part exists.
    BareMore half;
    half.Bare::AllocTags();
    ASSERT_EQ(half.Tags().Count(), 2);
    const BTag* first = &half.Tags().Get(0);
    half.AllocTags();
    EXPECT_EQ(half.Tags().Count(), 4);
    EXPECT_EQ(&half.Tags().Get(0), first);

    EXPECT_ASRT(cell.MoveToDataItems9103(), "MoveToDataItems9103",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_9103");
}

TEST(TagsBlock, AccessorsStopBeforeTheBlockIsBuilt)
{
    Bare cell;
    EXPECT_ASRT(cell.Size(), "SizeTag", "\"AllocTags() was not called!\" && TAGS_BLOCK_INDEX_9101 < Tags().Count()");
    EXPECT_ASRT(cell.TitleDirt(), "TitleTagM",
                "\"AllocTags() was not called!\" && TAGS_BLOCK_INDEX_9102 < Tags().Count()");
}

TEST(TagsBlock, ABlockAfterTheWrongBaseStops)
{
    EXPECT_ASRT(
        {
            WrongBase cell;
            cell.Bare::AllocTags();
            cell.AllocTags();
        },
        "MoveToDataItems9131",
        "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_9131");
}

TEST(TagsBlock, AValueClassWithoutItsOwnCreateStops)
{
    EXPECT_ASRT(BadValue().AllocTags(), "CreateTagValue",
                "\"Wrong cell created. Missing Create() function?\" && cell->CellSKey() == T::CellSKeyStat()");
    EXPECT_ASRT(NoValue().AllocTags(), "CreateTagValue",
                "\"Cell not created! Missing Create() function?\" && cell != nullptr");
}

TEST(TagsBlock, ModifyDirtAndDefaultAccessors)
{
    BareMore cell;
    cell.AllocTags();
    cell.Refresh();

    cell.SizeM().Set(9);
    EXPECT_FALSE(cell.SizeTag().IsDirt());
    EXPECT_FALSE(cell.IsDirt());

    cell.WidthDirt().Set(3.0);
    EXPECT_TRUE(cell.WidthTag().IsDirt());
    EXPECT_TRUE(cell.IsDirt());
    cell.Refresh();

    cell.SizeDefault();
    cell.TitleDefault();
    cell.ModeDefault();
    EXPECT_EQ(cell.Size().m_value, 6);
    EXPECT_STREQ(cell.Title().m_value.String(), "default");
    EXPECT_EQ(cell.Mode().m_value, 0);
    EXPECT_TRUE(cell.SizeTag().IsDirt());
    EXPECT_TRUE(cell.ModeTag().IsDirt());
    EXPECT_FALSE(cell.WidthTag().IsDirt());
}

// DirtSynap tells the followers and leaves the tag clean; the Synapser is
// made once, on the first call. Refr clears the tag's mark.
TEST(TagsBlock, DirtSynapMarksTheFollowersAndRefrClearsTheTag)
{
    BareMore cell;
    cell.AllocTags();
    cell.Refresh();
    HCell first, second;
    EXPECT_EQ(cell.SizeTag().SynapserP(), nullptr);
    cell.SizeDirtSynap().Set(5);
    const Synapser* made = cell.SizeTag().SynapserP();
    ASSERT_NE(made, nullptr);
    cell.SizeTagM().SynapserM().AddAndShrink(first.ThisSMM());
    cell.SizeTagM().SynapserM().AddAndShrink(second.ThisSMM());
    first.Refresh();
    second.Refresh();

    cell.SizeDirtSynap().Set(7);
    EXPECT_EQ(cell.Size().m_value, 7);
    EXPECT_EQ(cell.SizeTag().SynapserP(), made);
    EXPECT_TRUE(first.IsDirt());
    EXPECT_TRUE(second.IsDirt());
    EXPECT_FALSE(cell.SizeTag().IsDirt());
    EXPECT_FALSE(cell.IsDirt());

    cell.WidthDirt().Set(2.0);
    ASSERT_TRUE(cell.WidthTag().IsDirt());
    cell.WidthRefr();
    EXPECT_FALSE(cell.WidthTag().IsDirt());
}

TEST(TagsBlock, AGroupTagHoldsItsCellAsChildOfTheTag)
{
    WithGroup cell;
    EXPECT_EQ(&cell.Opts().Parent(), &cell.OptsTag());
    EXPECT_EQ(cell.Opts().Count().m_value, 0);
    cell.Refresh();

    cell.OptsDefault();
    EXPECT_EQ(cell.Opts().Count().m_value, 12);
    EXPECT_TRUE(cell.OptsTag().IsDirt());
    EXPECT_TRUE(cell.Opts().CountTag().IsDirt());
}

TEST(TagsBlock, SetDefaultRunsTheStepsFromTheLastTagToTheFirstThenTheBase)
{
    MoreOrdered cell;
    g_set_order.clear();
    cell.SetDefault();
    EXPECT_EQ(g_set_order, (std::vector<int>{5, 4, 3, 1}));

    g_set_order.clear();
    cell.Ordered::SetDefault();
    EXPECT_EQ(g_set_order, (std::vector<int>{3, 1}));
}

// The step of a tag declared without default leaves value and mark alone,
// marked or not; the others write and mark.
TEST(TagsBlock, AStepWithoutDefaultWritesAndMarksNothing)
{
    Ordered cell;
    cell.KeptM().m_value = 5;
    cell.SetDefault();
    EXPECT_EQ(cell.Kept().m_value, 5);
    EXPECT_TRUE(cell.KeptTag().IsDirt());

    Clean(cell);
    cell.FirstM().m_value = 9;
    cell.SetDefault();
    EXPECT_EQ(cell.Kept().m_value, 5);
    EXPECT_FALSE(cell.KeptTag().IsDirt());
    EXPECT_EQ(cell.First().m_value, 1);
    EXPECT_TRUE(cell.FirstTag().IsDirt());
    EXPECT_TRUE(cell.ThirdTag().IsDirt());
    EXPECT_TRUE(cell.IsDirt());
}

// A group's step is the group's SetDefault: its tag is marked only through
// the marks the group's own steps make.
TEST(TagsBlock, AGroupStepMarksItsTagOnlyThroughTheGroup)
{
    Flagged cell;
    Clean(cell);
    cell.KeepDefault();
    EXPECT_FALSE(cell.KeepTag().IsDirt());
    EXPECT_FALSE(cell.IsDirt());
    EXPECT_STREQ(cell.Keep().Path().m_value.String(), "kept");

    cell.OptsDefault();
    EXPECT_TRUE(cell.Opts().Opts().CountTag().IsDirt());
    EXPECT_TRUE(cell.OptsTag().IsDirt());
    EXPECT_EQ(cell.Opts().Opts().Count().m_value, 12);
}

TEST(TagsBlock, OptionFormsFlagTheirTagsAsSoonAsMade)
{
    Flagged cell;
    EXPECT_FALSE(cell.PlainTag().IsOpt());
    EXPECT_TRUE(cell.CornerTag().IsOpt());
    EXPECT_EQ(cell.Corner().m_value, 2);
    EXPECT_TRUE(cell.OptsTag().IsOpt());
    EXPECT_TRUE(cell.Opts().OptsTag().IsOpt());
    EXPECT_TRUE(cell.Opts().Opts().CountTag().IsOpt());
    EXPECT_FALSE(cell.KeepTag().IsOpt());
    EXPECT_FALSE(cell.Keep().PathTag().IsOpt());
}

TEST(TagsBlock, AnExTagItemStandsInTheBlockUnbound)
{
    Flagged cell;
    ASSERT_EQ(cell.Tags().Count(), 5);
    EXPECT_EQ(&cell.LinkTag(), &cell.Tags().Get(4));
    EXPECT_TRUE(cell.Tags().Get(4).IsExTag());
    EXPECT_FALSE(cell.LinkTag().IsData());
    EXPECT_STREQ(cell.LinkTag().Name().String(), "Link");
    cell.AllocTags();
    EXPECT_EQ(cell.Tags().Count(), 5);
    cell.SetDefault();
    EXPECT_FALSE(cell.LinkTag().IsData());
}

TEST(TagsBlock, TagIndexByNameInBlockCoversTheBaseBlock)
{
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"Size", 0}, {"Title", 1}, {"Mode", 2}, {"Width", 3}, {"width", -1}, {"", -1}, {"Extra", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BareMore::TagIndexByNameInBlock(c.name), c.index) << c.name;
    EXPECT_EQ(Bare::TagIndexByNameInBlock("Mode"), -1);
    EXPECT_EQ(Flagged::TagIndexByNameInBlock("Link"), 4);
}

TEST(TagsBlockDeathTest, DefaultStepsStopBeforeTheBlockIsBuilt)
{
    Bare cell;
    EXPECT_ASRT(cell.SizeDefault(), "SizeTagM",
                "\"AllocTags() was not called!\" && TAGS_BLOCK_INDEX_9101 < Tags().Count()");
    EXPECT_ASRT(cell.SetDefault(), "TitleTagM",
                "\"AllocTags() was not called!\" && TAGS_BLOCK_INDEX_9102 < Tags().Count()");
}

}  // namespace TagsBlock_test
