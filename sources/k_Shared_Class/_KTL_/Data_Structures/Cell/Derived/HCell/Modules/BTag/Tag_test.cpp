#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace Tag_test {

namespace {

class CountCell : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestCountCell"), IntCell::CellSKeyStat(), "TestCountCell")
    static Cell* Create() { return new CountCell(); }
};

// A small option tree for an object class: a group with a nested group.
class SubOpt : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestSubOpt"), HCell::CellSKeyStat(), "TestSubOpt")
    static Cell* Create() { return new SubOpt(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9201, Base, Depth, IntCell, 1, 1)
    TAG_VALUE(9202, 9201, Turn, AngleCell, 0.5, 0.5)
    TAGS_BLOCK_END(9202)

    SubOpt() { AllocTags(); }
};

// The tags an object and its option defaults share by name. The object's
// "Label" holds another value class than the option's, so it stays apart.
#define TEST_OBJ_TAGS(LabelCell)                             \
    TAGS_BLOCK(HCell)                                        \
    TAG_VALUE(9211, Base, Radius, DblCell, 1.0, 1.0)         \
    TAG_VALUE(9212, 9211, Count, IntCell, 3, 3)              \
    TAG_GROUP(9213, 9212, Sub, SubOpt)                       \
    TAG_VALUE(9214, 9213, Label, LabelCell, 0, 0)            \
    TAGS_BLOCK_END(9214)

class Obj : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestObj"), HCell::CellSKeyStat(), "TestObj")
    static Cell* Create() { return new Obj(); }
    TEST_OBJ_TAGS(IntCell)
    Obj() { AllocTags(); }
};

class ObjOpt : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestObjOpt"), HCell::CellSKeyStat(), "TestObjOpt")
    static Cell* Create() { return new ObjOpt(); }
    TEST_OBJ_TAGS(DblCell)
    ObjOpt()
    {
        AllocTags();
        RadiusM().Set(2.0);
        CountM().Set(8);
        SubM().DepthM().Set(5);
        for (int i = 0; i < Tags().Count(); i++)
            static_cast<Tag&>(TagsM().GetM(i)).SetOptRecur();
        Refresh();
    }
};

// A shape's options, in the option tree and in each shape: its Height is an
// option tag even in the shape, since the shape's tool follows it.
class ShapeOpt : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestShapeOpt"), HCell::CellSKeyStat(), "TestShapeOpt")
    static Cell* Create() { return new ShapeOpt(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9221, Base, Width, DblCell, 0.2, 0.2)
    TAG_VALUE_OPT(9222, 9221, Height, DblCell, 2.5, 2.5)
    TAGS_BLOCK_END(9222)

    ShapeOpt() { AllocTags(); }
};

// A shape: its options, and its tool's Depth, which the user types and which
// follows the options' Height.
class Shape : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestShape"), HCell::CellSKeyStat(), "TestShape")
    static Cell* Create() { return new Shape(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(9231, Base, Data, ShapeOpt)
    TAG_VALUE(9232, 9231, Depth, DblCell, 0.0, 0.0)
    TAGS_BLOCK_END(9232)

    Shape() { AllocTags(); }
};

class ShapeDefaults : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestShapeDefaults"), HCell::CellSKeyStat(), "TestShapeDefaults")
    static Cell* Create() { return new ShapeDefaults(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP_OPT(9241, Base, Data, ShapeOpt)
    TAGS_BLOCK_END(9241)

    ShapeDefaults() { AllocTags(); }
};

// A hidden panel control as the tags see it: a cell bound to a tag, which
// writes the tag's value into the host's container when it is marked.
class Mirror : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestMirror"), CellKey::PanHiddenDataControl, "TestMirror")
    static Cell* Create() { return new Mirror(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells(
    {RegisterCoreCells}, {CellClass<CountCell>(), CellClass<SubOpt>(), CellClass<Obj>(), CellClass<ObjOpt>(),
                          CellClass<ShapeOpt>(), CellClass<Shape>(), CellClass<ShapeDefaults>(), CellClass<Mirror>()});

// Through the virtual operator of Cell, the form code compares cells in.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

// A tag on its own, without an owner.
Tag* IntTag(const char* name, int value)
{
    IntCell* cell = new IntCell();
    cell->Set(value);
    return new Tag(name, nullptr, cell);
}

} // namespace

TEST(Tag, IdentityAndANewTagIsMarked)
{
    Tag tag("Size", nullptr, new IntCell());
    EXPECT_EQ(tag.CellSKey(), 0xddf17e4cd14042e7u);
    EXPECT_EQ(tag.ParentSKey(), 0xf9d9df0193d2db06u);
    EXPECT_STREQ(tag.CellName(), "Tag");
    EXPECT_TRUE(tag.IsTag());
    EXPECT_FALSE(tag.IsExTag());
    EXPECT_TRUE(tag.IsThisSM());
    EXPECT_TRUE(tag.IsDirt());
    EXPECT_FALSE(tag.IsOpt());
    EXPECT_EQ(tag.SynapserP(), nullptr);
    tag.Refresh();
    EXPECT_FALSE(tag.IsDirt());
}

TEST(Tag, SetDirtMarksTheOwnerOnceAndTheFollowersEveryTime)
{
    Obj obj;
    HCell follower;
    obj.RadiusTagM().SynapserM().AddAndShrink(follower.ThisSMM());
    obj.Refresh();
    follower.Refresh();

    obj.RadiusTagM().SetDirt();
    EXPECT_TRUE(obj.RadiusTag().IsDirt());
    EXPECT_TRUE(obj.IsDirt());
    EXPECT_TRUE(follower.IsDirt());

    follower.Refresh();
    obj.RadiusTagM().SetDirt();
    EXPECT_TRUE(follower.IsDirt());

    // An option tag tells no one.
    follower.Refresh();
    obj.RadiusTagM().SetOptRecur();
    obj.RadiusTagM().Refresh();
    obj.RadiusTagM().SetDirt();
    EXPECT_TRUE(obj.RadiusTag().IsDirt());
    EXPECT_FALSE(follower.IsDirt());
}

TEST(Tag, SetDirtRecurMarksTheValueToo)
{
    Obj obj;
    obj.Refresh();
    obj.SubTagM().SetDirtRecur();
    EXPECT_TRUE(obj.SubTag().IsDirt());
    EXPECT_TRUE(obj.Sub().DepthTag().IsDirt());
    EXPECT_TRUE(obj.Sub().TurnTag().IsDirt());
}

TEST(Tag, CopyKeepsItsOwnChangeBitAndTakesTheOptionBit)
{
    struct Case {
        bool target_dirt;
        bool target_opt;
        bool source_dirt;
        bool source_opt;
    };
    const Case cases[] = {
        {false, false, true, true},
        {true, false, false, false},
        {false, true, false, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target_dirt << c.target_opt << c.source_dirt << c.source_opt);
        Tag target("Old", nullptr, new IntCell());
        Tag* source = IntTag("New", 7);
        if (c.target_opt)
            target.SetOptRecur();
        if (c.source_opt)
            source->SetOptRecur();
        if (!c.target_dirt)
            target.Refresh();
        if (!c.source_dirt)
            source->Refresh();

        target.Copy(*source);
        EXPECT_EQ(target.IsDirt(), c.target_dirt);
        EXPECT_EQ(target.IsOpt(), c.source_opt);
        EXPECT_STREQ(target.Name().String(), "New");
        EXPECT_EQ(target.CellT<IntCell>().m_value, 7);
        delete source;
    }
}

TEST(Tag, CopyReplacesConnectionsOnlyWhenTheSourceHasSome)
{
    HCell mine;
    HCell theirs;
    Tag target("T", nullptr, new IntCell());
    target.SynapserM().AddAndShrink(mine.ThisSMM());

    Tag empty("E", nullptr, new IntCell());
    empty.SynapserM();
    target.Copy(empty);
    ASSERT_EQ(target.SynapserP()->Count(), 1);
    EXPECT_EQ(target.SynapserP()->Get(0).ObjP(), &mine);

    Tag source("S", nullptr, new IntCell());
    source.SynapserM().AddAndShrink(theirs.ThisSMM());
    target.Copy(source);
    ASSERT_EQ(target.SynapserP()->Count(), 1);
    EXPECT_EQ(target.SynapserP()->Get(0).ObjP(), &theirs);
}

TEST(Tag, CopyValueTakesTheValueAlone)
{
    HCell mine;
    Tag target("T", nullptr, new IntCell());
    target.SynapserM().AddAndShrink(mine.ThisSMM());
    target.Refresh();
    Tag* source = IntTag("S", 5);
    source->SetOptRecur();

    target.CopyValue(*source);
    EXPECT_EQ(target.CellT<IntCell>().m_value, 5);
    EXPECT_STREQ(target.Name().String(), "T");
    EXPECT_FALSE(target.IsDirt());
    EXPECT_FALSE(target.IsOpt());
    EXPECT_TRUE(target.SynapserP()->IsConnected(mine.ThisSM()));
    delete source;

    Tag other("D", nullptr, new DblCell());
    EXPECT_ASRT(target.CopyValue(other), "CopyValue", "m_cell->CellSKey() == tag.Get().CellSKey()");
    EXPECT_ASRT(target.Copy(other), "Copy", "m_cell->CellSKey() == tag.Get().CellSKey()");
}

TEST(Tag, EqualityComparesTheValues)
{
    Tag a("A", nullptr, new IntCell());
    Tag b("B", nullptr, new IntCell());
    EXPECT_TRUE(Same(a, b));
    b.CellTM<IntCell>().Set(1);
    EXPECT_FALSE(Same(a, b));
    EXPECT_FALSE(Same(a, IntCell()));
}

TEST(Tag, KindsOfValueAreExactClasses)
{
    struct Case {
        Cell* value;
        bool is_int;
        bool is_dbl;
        bool is_enum;
    };
    const Case cases[] = {
        {new IntCell(), true, false, false},
        {new CountCell(), false, false, false},
        {new DblCell(), false, true, false},
        {new AngleCell(), false, false, false},
        {new ec_HV(), false, false, true},
        {new ec_LayHV(), false, false, false},
    };
    for (const Case& c : cases) {
        Tag tag("T", nullptr, c.value);
        SCOPED_TRACE(tag.Get().CellName());
        EXPECT_EQ(tag.IsInt(), c.is_int);
        EXPECT_EQ(tag.IsDbl(), c.is_dbl);
        EXPECT_EQ(tag.IsEnumI(), c.is_enum);
        EXPECT_FALSE(tag.IsIdx());
    }
}

TEST(Tag, TypedValueAccessors)
{
    Tag dbl("D", nullptr, new DblCell());
    dbl.Refresh();
    dbl.DblM() = 2.5;
    EXPECT_FALSE(dbl.IsDirt());
    EXPECT_EQ(dbl.Dbl(), 2.5);
    dbl.DblDirt() = 4.0;
    EXPECT_TRUE(dbl.IsDirt());
    EXPECT_EQ(dbl.CellT<DblCell>().m_value, 4.0);

    Tag mode("M", nullptr, new ec_HV());
    mode.Refresh();
    *mode.IntValueM() = 1;
    EXPECT_TRUE(mode.IsDirt());
    EXPECT_EQ(mode.CellT<ec_HV>().m_value, 1);

    Tag count("C", nullptr, new IntCell());
    *count.IntValueM() = 6;
    EXPECT_EQ(count.CellT<IntCell>().m_value, 6);

    Tag angle("A", nullptr, new AngleCell());
    EXPECT_EQ(angle.CellT<DblCell>().m_value, 0.0);
    EXPECT_ASRT(angle.Dbl(), "Dbl", "IsDbl()");
    EXPECT_ASRT(Tag("X", nullptr, new CountCell()).IntValueM(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    EXPECT_ASRT(count.CellT<DblCell>(), "CellT", "Cell::IsInherited(m_cell->CellSKey(),T::CellSKeyStat())");
    EXPECT_ASRT(Tag("N", nullptr, nullptr).Get(), "Get", "IsData()");
}

TEST(Tag, IndexOfAnIndexTag)
{
    Tag sel("S", nullptr, new IdxCell());
    sel.Refresh();
    ASSERT_TRUE(sel.IsIdx());
    EXPECT_TRUE(sel.Idx().Undefined());
    sel.IdxM().Set(3);
    EXPECT_FALSE(sel.IsDirt());
    EXPECT_EQ(sel.Idx().Int(), 3);
    EXPECT_EQ(sel.CellT<IdxCell>().m_value.Int(), 3);
    // The cell's own index, which slaves of it follow, not a copy.
    EXPECT_EQ(&sel.IdxM(), &sel.CellT<IdxCell>().m_value);
    EXPECT_EQ(&sel.Idx(), &sel.CellT<IdxCell>().m_value);

    Tag count("C", nullptr, new IntCell());
    EXPECT_ASRT(count.Idx(), "Idx", "IsIdx()");
    EXPECT_ASRT(count.IdxM(), "IdxM", "IsIdx()");
    EXPECT_ASRT(Tag("N", nullptr, nullptr).Idx(), "IsIdx", "IsData()");
}

TEST(Tag, SetOptRecurMarksNestedTags)
{
    Obj obj;
    obj.SubTagM().SetOptRecur();
    EXPECT_TRUE(obj.SubTag().IsOpt());
    EXPECT_TRUE(obj.Sub().DepthTag().IsOpt());
    EXPECT_TRUE(obj.Sub().TurnTag().IsOpt());
    EXPECT_FALSE(obj.RadiusTag().IsOpt());
}

TEST(Tag, ConnectOptConnectsSameNamedTagsOfTheSameClass)
{
    ObjOpt opt;
    Obj obj;
    HCell::ConnectOpt(obj, opt);

    EXPECT_EQ(obj.Radius().m_value, 2.0);
    EXPECT_EQ(obj.Count().m_value, 8);
    EXPECT_EQ(obj.Sub().Depth().m_value, 5);
    EXPECT_TRUE(obj.RadiusTag().SynapserP()->IsConnected(opt.RadiusTag().ThisSM()));
    EXPECT_TRUE(opt.RadiusTag().SynapserP()->IsConnected(obj.RadiusTag().ThisSM()));
    EXPECT_TRUE(obj.SubTag().SynapserP()->IsConnected(opt.SubTag().ThisSM()));
    EXPECT_TRUE(obj.Sub().DepthTag().SynapserP()->IsConnected(opt.Sub().DepthTag().ThisSM()));
    EXPECT_EQ(obj.LabelTag().SynapserP(), nullptr);
    EXPECT_EQ(opt.LabelTag().SynapserP(), nullptr);

    EXPECT_ASRT(HCell::ConnectOpt(obj, opt), "AddAndShrink",
                "\"Cell is already connected to synapser!\" && !Find(cell)");
    Obj other;
    EXPECT_ASRT(other.RadiusTagM().ConnectOptRecur(obj.RadiusTagM()), "ConnectOptRecur",
                "opt_tag.m_flags.Is(f_DataItemFlag::options)");
}

TEST(Tag, AChangedObjectTagMarksItsOptionButNotTheOtherWay)
{
    ObjOpt opt;
    Obj obj;
    HCell::ConnectOpt(obj, opt);
    obj.Refresh();

    obj.SubM().DepthDirt().Set(9);
    EXPECT_TRUE(opt.Sub().DepthTag().IsDirt());
    EXPECT_TRUE(opt.IsDirt());

    opt.Refresh();
    obj.Refresh();
    opt.CountDirt().Set(1);
    EXPECT_FALSE(obj.CountTag().IsDirt());
    EXPECT_FALSE(obj.IsDirt());
    EXPECT_EQ(obj.Count().m_value, 8);
}

TEST(Tag, RefreshedOptionsTakeTheValueOfTheFocusedObjectTag)
{
    ObjOpt opt;
    Obj focused;
    Obj unfocused;
    HCell::ConnectOpt(focused, opt);
    HCell::ConnectOpt(unfocused, opt);
    opt.RadiusTagM().FocusTag(focused.RadiusTagM());

    focused.RadiusDirt().Set(7.5);
    unfocused.CountDirt().Set(99);
    opt.Refresh();
    EXPECT_EQ(opt.Radius().m_value, 7.5);
    EXPECT_EQ(opt.Count().m_value, 8);
    EXPECT_FALSE(opt.RadiusTag().IsDirt());

    // A tag that is not connected cannot be focused.
    Obj stranger;
    opt.CountTagM().FocusTag(stranger.CountTagM());
    stranger.CountDirt().Set(5);
    opt.CountTagM().SetDirt();
    opt.Refresh();
    EXPECT_EQ(opt.Count().m_value, 8);

    EXPECT_ASRT(stranger.CountTagM().FocusTag(opt.CountTagM()), "FocusTag", "IsOpt()");
}

// The shape being edited is focused as the edit begins: its options by the
// defaults, its Height by the defaults' Height and by nothing else, its
// Height following its tool's Depth.
void ConnectAndFocus(ShapeDefaults& defaults, Shape& shape)
{
    shape.DataTagM().ConnectOptRecur(defaults.DataTagM());
    shape.DepthTagM().ConnectOptRecur(shape.DataM().HeightTagM());
    defaults.DataTagM().FocusTag(shape.DataTagM());
    defaults.DataM().HeightTagM().FocusTag(shape.DataM().HeightTagM());
    shape.DataM().HeightTagM().FocusTag(shape.DepthTagM());
    defaults.Refresh();
    shape.Refresh();
}

TEST(Tag, TheNextObjectTakesAValueTypedIntoATagItsOptionsFollow)
{
    ShapeDefaults defaults;
    defaults.Refresh();
    Shape edited;
    ConnectAndFocus(defaults, edited);
    ASSERT_EQ(edited.Depth().m_value, 2.5);

    // The typed width reaches the defaults directly, the typed depth through
    // the Height, which holds it only once the shape refreshes.
    edited.DepthDirt().Set(2.7);
    edited.DataM().WidthDirt().Set(0.4);
    Shape next;
    next.DataTagM().ConnectOptRecur(defaults.DataTagM());
    EXPECT_EQ(next.Data().Height().m_value, 2.7);
    EXPECT_EQ(next.Data().Width().m_value, 0.4);
    // The edited shape still sees its Height as changed.
    EXPECT_TRUE(edited.Data().HeightTag().IsDirt());
    EXPECT_TRUE(edited.IsDirt());
}

}  // namespace Tag_test

namespace Tag_test {

namespace {

// One write of a run: into the object's row or into its tool's tag, or a
// mark for a rebuild of the whole shape, which changes no value.
enum class Write { Row, Tool, Rebuild };

struct BothWaysCase {
    const char* name;
    bool edited;
    bool tool_first;
    std::vector<std::pair<Write, double>> writes;
    double expected;
};

} // namespace

// The object's row and its tool's tag linked both ways: whichever was
// written last wins in both, edited or not, whichever refreshes first, and
// the shape is clean after its refresh; the defaults follow the edited row.
TEST(Tag, ALinkBothWaysTakesTheLaterChangeIntoBothTags)
{
    const BothWaysCase cases[] = {
        {"row", false, false, {{Write::Row, 1.5}}, 1.5},
        {"row, tool refreshed first", false, true, {{Write::Row, 1.5}}, 1.5},
        {"row while edited", true, false, {{Write::Row, 1.5}}, 1.5},
        {"row while edited, tool refreshed first", true, true, {{Write::Row, 1.5}}, 1.5},
        {"tool while edited", true, false, {{Write::Tool, 3.5}}, 3.5},
        {"tool while edited, tool refreshed first", true, true, {{Write::Tool, 3.5}}, 3.5},
        {"row then tool", true, false, {{Write::Row, 1.5}, {Write::Tool, 3.5}}, 3.5},
        {"tool then row", true, false, {{Write::Tool, 3.5}, {Write::Row, 1.5}}, 1.5},
        {"tool then row, tool refreshed first", true, true, {{Write::Tool, 3.5}, {Write::Row, 1.5}}, 1.5},
        {"row, then a rebuild", true, true, {{Write::Row, 1.5}, {Write::Rebuild, 0}}, 1.5},
        {"tool, then a rebuild", true, false, {{Write::Tool, 3.5}, {Write::Rebuild, 0}}, 3.5},
    };
    for (const BothWaysCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeDefaults defaults;
        defaults.Refresh();
        Shape shape;
        shape.DataTagM().ConnectOptRecur(defaults.DataTagM());
        shape.DepthTagM().ConnectBothWays(shape.DataM().HeightTagM());
        if (c.edited) {
            defaults.DataTagM().FocusTag(shape.DataTagM());
            defaults.DataM().HeightTagM().FocusTag(shape.DataM().HeightTagM());
            shape.DataM().HeightTagM().FocusTag(shape.DepthTagM());
        }
        defaults.Refresh();
        shape.Refresh();
        ASSERT_EQ(shape.Depth().m_value, 2.5);

        for (const auto& [write, value] : c.writes) {
            if (write == Write::Row)
                shape.DataM().HeightDirt().Set(value);
            else if (write == Write::Tool)
                shape.DepthDirt().Set(value);
            else
                shape.SetDirtRecur();
        }
        // The panel refreshes the defaults first, the object refreshes later.
        defaults.Refresh();
        if (c.tool_first)
            shape.DepthTagM().Refresh();
        shape.Refresh();
        EXPECT_EQ(shape.Data().Height().m_value, c.expected);
        EXPECT_EQ(shape.Depth().m_value, c.expected);
        EXPECT_FALSE(shape.IsDirt());
        Shape next;
        next.DataTagM().ConnectOptRecur(defaults.DataTagM());
        if (c.edited) {
            EXPECT_EQ(next.Data().Height().m_value, c.expected);
        }
    }
}

// An option link stays one way: the row follows the tool's tag while edited,
// as a wall's Height follows the Depth its tool is given.
TEST(Tag, AnOptionLinkStillFollowsTheFocusedToolTag)
{
    ShapeDefaults defaults;
    defaults.Refresh();
    Shape shape;
    ConnectAndFocus(defaults, shape);
    shape.DataM().HeightDirt().Set(1.5);
    shape.Refresh();
    EXPECT_EQ(shape.Data().Height().m_value, 2.5);
    EXPECT_EQ(shape.Depth().m_value, 2.5);
}

// The shape's Height follows the typed Depth and tells no tag of it, but the
// hidden control that mirrors the Height into the host's container hears of
// a value it took over, and of nothing else; a cell that is no control hears
// nothing, and neither does a control of the defaults, which follow the
// shape from outside it.
TEST(Tag, AFollowedValueMarksTheHiddenControlsOfTheSameObject)
{
    ShapeDefaults defaults;
    defaults.Refresh();
    Shape shape;
    ConnectAndFocus(defaults, shape);
    Mirror control, defaults_control;
    HCell other;
    shape.DataM().HeightTagM().SynapserM().AddAndShrink(control.ThisSMM());
    shape.DataM().HeightTagM().SynapserM().AddAndShrink(other.ThisSMM());
    defaults.DataM().HeightTagM().SynapserM().AddAndShrink(defaults_control.ThisSMM());
    for (HCell* c : {static_cast<HCell*>(&control), &other, static_cast<HCell*>(&defaults_control)})
        c->Refresh();

    shape.DepthDirt().Set(2.7);
    EXPECT_FALSE(control.IsDirt());
    shape.Refresh();
    defaults.Refresh();
    EXPECT_EQ(shape.Data().Height().m_value, 2.7);
    EXPECT_EQ(defaults.Data().Height().m_value, 2.7);
    EXPECT_TRUE(control.IsDirt());
    EXPECT_FALSE(other.IsDirt());
    EXPECT_FALSE(defaults_control.IsDirt());

    // The same value again changes nothing there.
    control.Refresh();
    shape.DepthDirt().Set(2.7);
    shape.Refresh();
    EXPECT_FALSE(control.IsDirt());
}

} // namespace Tag_test
