#include <cstdint>
#include <cstring>
#include <initializer_list>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "testing/CellTesting.h"

namespace TagPathToTag_test {

namespace {

// An option group held by a tag.
class TpUV : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestTpUV"), HCell::CellSKeyStat(), "TestTpUV")
    static Cell* Create() { return new TpUV(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9601, Base, Active, IntCell, 1, 1)
    TAG_VALUE(9602, 9601, Scale, DblCell, 1.0, 1.0)
    TAGS_BLOCK_END(9602)
    TpUV() { AllocTags(); }
};

class TpObj : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestTpObj"), HCell::CellSKeyStat(), "TestTpObj")
    static Cell* Create() { return new TpObj(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9611, Base, Size, IntCell, 0, 0)
    TAG_GROUP(9612, 9611, UV, TpUV)
    TAGS_BLOCK_END(9612)
    TpObj() { AllocTags(); }
};

class TpDerived : public TpObj {
    CELL_HEAD_IDENTITY(Crc64WE("TestTpDerived"), TpObj::CellSKeyStat(), "TestTpDerived")
    static Cell* Create() { return new TpDerived(); }
    TAGS_BLOCK(TpObj)
    TAG_VALUE(9621, Base, Extra, IntCell, 0, 0)
    TAGS_BLOCK_END(9621)
    TpDerived() { AllocTags(); }
};

const std::uint64_t kUV = TpUV::CellSKeyStat();
const std::uint64_t kObj = TpObj::CellSKeyStat();
const std::uint64_t kDerived = TpDerived::CellSKeyStat();

// Counts the legacy tags alive, to show that resolution deletes its own.
class CountedLegacyTag : public LegacyTag {
public:
    CountedLegacyTag(const char* name, HCell* owner, Cell* value, double last, double target)
        : LegacyTag(name, owner, value, last, target)
    {
        s_alive++;
        s_made++;
    }
    ~CountedLegacyTag() override { s_alive--; }

    static inline int s_alive = 0;
    static inline int s_made = 0;
};

// A class whose data up to version 5.5 stored three records it no longer
// has in that form:
//   "Size"   an IntCell, now at UV -> Active (as of 2018.1); "Size" is also a
//            current tag
//   "Radius" an IntCell, now at Size (as of 2018.1)
//   "OldUV"  a whole group, without a current place
class TpLegacyObj : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestTpLegacyObj"), HCell::CellSKeyStat(), "TestTpLegacyObj")
    static Cell* Create() { return new TpLegacyObj(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9631, Base, Size, IntCell, 0, 0)
    TAG_GROUP(9632, 9631, UV, TpUV)
    TAGS_BLOCK_END(9632)
    TpLegacyObj() { AllocTags(); }

    int FindLegacyTag(const char* name, double version, double bound) const override
    {
        const double d = 5.5 - version;
        if (d >= 0 && d < bound) {
            const char* const names[] = {"Size", "Radius", "OldUV"};
            for (int i = 0; i < 3; i++)
                if (std::strcmp(name, names[i]) == 0)
                    return i;
        }
        return HCell::FindLegacyTag(name, version, bound);
    }

    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override
    {
        const std::uint64_t key = CellSKeyStat();
        LegacyTag* tag = nullptr;
        if (index == 0) {
            tag = new CountedLegacyTag("Size", this, new IntCell(), 5.5, 2018.1);
            tag->TagPathM().AddItem(key, -1, 0, "UV", 2);
            tag->TagPathM().AddItem(kUV, -1, 0, "Active", 2);
            tag->TagPathM().SetLastName("Active");
        } else if (index == 1) {
            tag = new CountedLegacyTag("Radius", this, new IntCell(), 5.5, 2018.1);
            tag->TagPathM().AddItem(key, -1, 0, "Size", 1);
            tag->TagPathM().SetLastName("Size");
        } else if (index == 2) {
            tag = new CountedLegacyTag("OldUV", this, new TpUV(), 5.5, 0);
        } else {
            HCell::AllocLegacyTag(index, holder);
            return;
        }
        tag->TagPathM().SetByName(true);
        holder.MoveObj(tag);
    }
};

const std::uint64_t kLegacyObj = TpLegacyObj::CellSKeyStat();

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<TpUV>(), CellClass<TpObj>(), CellClass<TpDerived>(), CellClass<TpLegacyObj>()});

struct Step {
    std::uint64_t cell_key;
    int index;
    const char* name;
};

TagPath MakePath(std::initializer_list<Step> steps, bool by_name)
{
    TagPath path;
    for (const Step& s : steps)
        path.AddItem(s.cell_key, s.index, 0, s.name, 2);
    path.SetByName(by_name);
    return path;
}

// The answer, or nothing when the path did not resolve; a failed resolution
// must leave the outputs as they were.
struct Answer {
    bool resolved;
    const HCell* cell;
    int index;
};

Answer Resolve(HCell& start, const TagPath& path, double version)
{
    HCell untouched;
    SSlave<HCell> cell(&untouched);
    Index index(5);
    if (!HCell::TagPathToTag(start, cell, index, path, version)) {
        EXPECT_EQ(cell.ObjP(), &untouched);
        EXPECT_EQ(index.Int(), 5);
        return {false, nullptr, 0};
    }
    return {true, cell.ObjP(), index.Is() ? index.Int() : (index.Undefined() ? -1 : -2)};
}

void ExpectAnswer(const Answer& got, const HCell* cell, int index)
{
    ASSERT_TRUE(got.resolved);
    EXPECT_EQ(got.cell, cell);
    EXPECT_EQ(got.index, index);
}

} // namespace

TEST(TagPathToTag, ByIndexDescendsThroughGroups)
{
    TpObj obj;
    TpDerived derived;
    const HCell* uv = &obj.UV();

    ExpectAnswer(Resolve(obj, MakePath({{kObj, 1, "UV"}}, false), -1), &obj, 1);
    ExpectAnswer(Resolve(obj, MakePath({{kObj, 1, "UV"}, {kUV, 0, "Active"}}, false), -1), uv, 0);
    // Stepping into a tag of unknown index ends the path at the cell reached.
    ExpectAnswer(Resolve(obj, MakePath({{kObj, -1, ""}, {kUV, 0, "Active"}}, false), -1), &obj, -1);
    // A path from a base class serves the derived class, not the reverse.
    ExpectAnswer(Resolve(derived, MakePath({{kObj, 1, "UV"}, {kUV, 1, "Scale"}}, false), -1), &derived.UV(), 1);
    ExpectAnswer(Resolve(derived, MakePath({{CellKey::HCell, 2, "Extra"}}, false), -1), &derived, 2);
    EXPECT_FALSE(Resolve(obj, MakePath({{kDerived, 2, "Extra"}}, false), -1).resolved);
}

TEST(TagPathToTag, ByIndexRefusesWhatTheCellsDoNotHold)
{
    struct Case {
        const char* what;
        std::initializer_list<Step> steps;
    };
    const Case cases[] = {
        {"no items", {}},
        {"another start class", {{kUV, 0, "Active"}}},
        {"the value is of another class", {{kObj, 1, "UV"}, {kObj, 0, "Size"}}},
        {"the value is no HCell", {{kObj, 0, "Size"}, {CellKey::IntCell, 0, "Active"}}},
        {"index beyond the block", {{kObj, 7, "UV"}, {kUV, 0, "Active"}}},
        {"last index beyond the block", {{kObj, 1, "UV"}, {kUV, 2, "Active"}}},
        {"only index beyond the block", {{kObj, 2, "UV"}}},
    };
    TpObj obj;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Resolve(obj, MakePath(c.steps, false), -1).resolved);
    }
}

TEST(TagPathToTag, ByIndexRefusesAStepIntoAnExTag)
{
    TpObj obj;
    Container<BTag>& tags = obj.TagsM();
    tags.m_array = MoveItemToCont(tags.m_array, tags.m_count, tags.m_count_mem, new ExTag("Link", &obj), 1);
    EXPECT_FALSE(Resolve(obj, MakePath({{kObj, 2, "Link"}, {kUV, 0, "Active"}}, false), -1).resolved);
    EXPECT_FALSE(Resolve(obj, MakePath({{kObj, -1, "Link"}, {kUV, -1, "Active"}}, true), -1).resolved);
}

TEST(TagPathToTag, ByNameFindsTagsAndIgnoresIndicesAndLaterKeys)
{
    TpObj obj;
    const HCell* uv = &obj.UV();
    // Wrong indices: refused by index, resolved by name.
    const TagPath wrong_indices = MakePath({{kObj, 7, "UV"}, {kUV, 9, "Active"}}, false);
    EXPECT_FALSE(Resolve(obj, wrong_indices, -1).resolved);
    ExpectAnswer(Resolve(obj, wrong_indices, 2018.31), uv, 0);
    TagPath by_name(wrong_indices);
    by_name.SetByName(true);
    ExpectAnswer(Resolve(obj, by_name, -1), uv, 0);

    ExpectAnswer(Resolve(obj, MakePath({{kObj, -1, "UV"}, {CellKey::IntCell, -1, "Scale"}}, true), -1), uv, 1);
    ExpectAnswer(Resolve(obj, MakePath({{kObj, -1, "UV"}, {kUV, -1, ""}}, true), -1), uv, -1);
    ExpectAnswer(Resolve(obj, MakePath({{kObj, -1, ""}, {kUV, -1, "Active"}}, true), -1), &obj, -1);
    EXPECT_FALSE(Resolve(obj, MakePath({{kObj, -1, "Nope"}}, true), -1).resolved);
    EXPECT_FALSE(Resolve(obj, MakePath({{kObj, -1, "Size"}, {kUV, -1, "Active"}}, true), -1).resolved);
    EXPECT_FALSE(Resolve(obj, MakePath({{kDerived, -1, "Size"}}, true), -1).resolved);
}

TEST(TagPathToTag, ParentGoesToTheOwnerOfTheHoldingTagOrToTheParentCell)
{
    TpObj obj;
    HCell& uv = obj.UVM();
    ExpectAnswer(Resolve(uv, MakePath({{kUV, -1, "PARENT"}, {kObj, -1, "Size"}}, true), -1), &obj, 0);
    ExpectAnswer(Resolve(uv, MakePath({{kUV, -1, "PARENT"}}, true), -1), &obj, -1);
    EXPECT_FALSE(Resolve(obj, MakePath({{kObj, -1, "PARENT"}}, true), -1).resolved);

    TpUV* child = new TpUV();
    obj.ConnectAdd(child);
    ExpectAnswer(Resolve(*child, MakePath({{kUV, -1, "PARENT"}, {kObj, -1, "UV"}}, true), -1), &obj, 1);
}

TEST(TagPathToTag, LegacyTagStandsInOnlyForDataOfItsLastVersion)
{
    TpLegacyObj obj;
    const HCell* uv = &obj.UV();
    const TagPath size = MakePath({{kLegacyObj, -1, "Size"}}, true);
    struct Case {
        double version;
        const HCell* cell;
        int index;
    };
    const Case cases[] = {
        {5.5, uv, 0},    // the legacy "Size", carried on to UV -> Active
        {5.4, &obj, 0},  // a legacy tag exists, but the current tag is taken
        {6.0, &obj, 0},  // no legacy tag for newer data
        {-1, &obj, 0},   // the current layout
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ExpectAnswer(Resolve(obj, size, c.version), c.cell, c.index);
        EXPECT_EQ(CountedLegacyTag::s_alive, 0);
    }

    const int made = CountedLegacyTag::s_made;
    ExpectAnswer(Resolve(obj, size, -1), &obj, 0);
    EXPECT_EQ(CountedLegacyTag::s_made, made);

    // Only a legacy tag of the name: taken, and its path followed.
    ExpectAnswer(Resolve(obj, MakePath({{kLegacyObj, -1, "Radius"}}, true), 5.0), &obj, 0);
    EXPECT_FALSE(Resolve(obj, MakePath({{kLegacyObj, -1, "Radius"}}, true), 6.0).resolved);
    EXPECT_EQ(CountedLegacyTag::s_alive, 0);
}

TEST(TagPathToTag, AnswerInsideALegacyTagIsRefused)
{
    TpLegacyObj obj;
    // The cell reached lies in the legacy tag's value, deleted before answering.
    EXPECT_FALSE(Resolve(obj, MakePath({{kLegacyObj, -1, "OldUV"}, {kUV, -1, "Active"}}, true), 5.5).resolved);
    EXPECT_EQ(CountedLegacyTag::s_alive, 0);
    // Up from the legacy value reaches its owner, which lives on.
    ExpectAnswer(Resolve(obj, MakePath({{kLegacyObj, -1, "OldUV"}, {kUV, -1, "PARENT"}, {kLegacyObj, -1, "UV"}}, true),
                         5.5),
                 &obj, 1);
    EXPECT_EQ(CountedLegacyTag::s_alive, 0);
}

}  // namespace TagPathToTag_test
