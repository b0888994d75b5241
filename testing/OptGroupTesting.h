// Helpers for the tests of option groups: a group's table (names, order,
// value classes, initial values) checked against a built group, every value
// changed at once, the defaults checked against the table, and the cell
// stream round trip compared value by value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"

namespace orbak_testing {

// One row of a group's table: the tag's name, its value cell's class key and
// its initial value (numbers, switches and enumeration values in x, vectors
// in x, y, z, texts in text; a nested group's values are its own table's).
struct OptTagRow {
    const char* name;
    std::uint64_t value_key;
    double x = 0;
    double y = 0;
    double z = 0;
    const char* text = nullptr;
    // Declared without default: the default step keeps value and mark.
    bool no_default = false;
};

inline OptTagRow IntRow(const char* name, double value)
{
    return {name, CellKey::IntCell, value};
}
// DblCell, DistCell (document units) or AngleCell.
inline OptTagRow DblRow(const char* name, std::uint64_t key, double value)
{
    return {name, key, value};
}
inline OptTagRow BoolRow(const char* name, bool value)
{
    return {name, CellKey::BoolCell, value ? 1.0 : 0.0};
}
inline OptTagRow EnumRow(const char* name, std::uint64_t key, double value)
{
    return {name, key, value};
}
inline OptTagRow TextRow(const char* name, const char* text)
{
    return {name, CellKey::StringCell, 0, 0, 0, text};
}
inline OptTagRow VecRow(const char* name, double x, double y, double z)
{
    return {name, CellKey::Vec3DCell, x, y, z};
}
inline OptTagRow Vec2Row(const char* name, double x, double y)
{
    return {name, CellKey::Vec2DCell, x, y};
}
inline OptTagRow GroupRow(const char* name, std::uint64_t key)
{
    return {name, key};
}
inline OptTagRow NoDefault(OptTagRow row)
{
    row.no_default = true;
    return row;
}

enum class OptValueKind { Int, Dbl, Bool, Enum, Text, Vec, Vec2, List, Group };

inline OptValueKind KindOf(const Cell& value)
{
    const std::uint64_t key = value.CellSKey();
    if (Cell::IsInherited(key, CellKey::IntCell))
        return OptValueKind::Int;
    if (Cell::IsInherited(key, CellKey::DblCell))
        return OptValueKind::Dbl;
    if (Cell::IsInherited(key, CellKey::BoolCell))
        return OptValueKind::Bool;
    if (Cell::IsInherited(key, CellKey::EnumICell))
        return OptValueKind::Enum;
    if (Cell::IsInherited(key, CellKey::StringCell) || Cell::IsInherited(key, CellKey::PathCell))
        return OptValueKind::Text;
    if (Cell::IsInherited(key, CellKey::Vec3DCell))
        return OptValueKind::Vec;
    if (Cell::IsInherited(key, CellKey::Vec2DCell))
        return OptValueKind::Vec2;
    // Lists (a view's names) are compared whole and never changed here.
    if (Cell::IsInherited(key, CellKey::ClassContCell))
        return OptValueKind::List;
    EXPECT_TRUE(Cell::IsInherited(key, CellKey::HCell)) << value.CellName();
    return OptValueKind::Group;
}

// The text of a StringCell or PathCell.
inline DynamicString<char>& TextOf(Cell& value)
{
    if (Cell::IsInherited(value.CellSKey(), CellKey::PathCell))
        return static_cast<PathCell&>(value).m_value;
    return static_cast<StringCell&>(value).m_value;
}
inline const DynamicString<char>& TextOf(const Cell& value)
{
    return TextOf(const_cast<Cell&>(value));
}

inline const Tag& TagAt(const HCell& cell, int index)
{
    const BTag& btag = cell.Tags().Get(index);
    EXPECT_TRUE(btag.IsTag()) << index;
    return static_cast<const Tag&>(btag);
}

inline Tag& TagAtM(HCell& cell, int index)
{
    return static_cast<Tag&>(cell.TagsM().GetM(index));
}

// The value as the table gives it; texts go through text.
inline void ExpectValue(const Cell& value, const OptTagRow& row)
{
    switch (KindOf(value)) {
    case OptValueKind::Int:
        EXPECT_EQ(static_cast<const IntCell&>(value).m_value, row.x) << row.name;
        break;
    case OptValueKind::Dbl:
        EXPECT_DOUBLE_EQ(static_cast<const DblCell&>(value).m_value, row.x) << row.name;
        break;
    case OptValueKind::Bool:
        EXPECT_EQ(static_cast<const BoolCell&>(value).m_value, row.x != 0) << row.name;
        break;
    case OptValueKind::Enum:
        EXPECT_EQ(static_cast<const EnumICell&>(value).m_value, row.x) << row.name;
        break;
    case OptValueKind::Text:
        EXPECT_EQ(std::string(TextOf(value).IsEmpty() ? "" : TextOf(value).String()),
                  std::string(row.text))
            << row.name;
        break;
    case OptValueKind::Vec: {
        const Vec3<double>& v = static_cast<const Vec3DCell&>(value).m_value;
        EXPECT_DOUBLE_EQ(v.x, row.x) << row.name;
        EXPECT_DOUBLE_EQ(v.y, row.y) << row.name;
        EXPECT_DOUBLE_EQ(v.z, row.z) << row.name;
        break;
    }
    case OptValueKind::Vec2: {
        const Vec2<double>& v = static_cast<const Vec2DCell&>(value).m_value;
        EXPECT_DOUBLE_EQ(v.x, row.x) << row.name;
        EXPECT_DOUBLE_EQ(v.y, row.y) << row.name;
        break;
    }
    case OptValueKind::List:
    case OptValueKind::Group:
        break;
    }
}

// Names, order, value classes and values of the table.
inline void ExpectTable(const HCell& cell, const std::vector<OptTagRow>& rows)
{
    ASSERT_EQ(cell.Tags().Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < cell.Tags().Count(); i++) {
        const OptTagRow& row = rows[static_cast<std::size_t>(i)];
        const Tag& tag = TagAt(cell, i);
        EXPECT_STREQ(tag.Name().String(), row.name) << i;
        ASSERT_TRUE(tag.IsData()) << row.name;
        EXPECT_EQ(tag.Get().CellSKey(), row.value_key) << row.name;
        ExpectValue(tag.Get(), row);
    }
}

inline void ExpectEveryTagMarked(const HCell& cell)
{
    EXPECT_TRUE(cell.IsDirt());
    for (int i = 0; i < cell.Tags().Count(); i++)
        EXPECT_TRUE(cell.Tags().Get(i).IsDirt()) << cell.Tags().Get(i).Name().String();
}

// AllocTags on a built block keeps every tag where it is, with its value.
inline void ExpectAllocTagsKeepsTheBlock(HCell& cell, const std::vector<OptTagRow>& rows)
{
    std::vector<const BTag*> before;
    for (int i = 0; i < cell.Tags().Count(); i++)
        before.push_back(&cell.Tags().Get(i));
    cell.AllocTags();
    ASSERT_EQ(cell.Tags().Count(), static_cast<int>(before.size()));
    for (int i = 0; i < cell.Tags().Count(); i++)
        EXPECT_EQ(&cell.Tags().Get(i), before[static_cast<std::size_t>(i)]) << i;
    ExpectTable(cell, rows);
}

// Gives every value, nested groups' included, another value of its class,
// without marks; from tag first on (a derived class's own tags).
inline void ChangeEveryValue(HCell& cell, int first = 0)
{
    for (int i = first; i < cell.Tags().Count(); i++) {
        // Links to tags elsewhere hold no value of their own.
        if (!cell.Tags().Get(i).IsTag())
            continue;
        Cell& value = TagAtM(cell, i).CellTM<Cell>();
        switch (KindOf(value)) {
        case OptValueKind::Int:
            static_cast<IntCell&>(value).m_value += 7;
            break;
        case OptValueKind::Dbl:
            static_cast<DblCell&>(value).m_value += 0.5 + i;
            break;
        case OptValueKind::Bool:
            static_cast<BoolCell&>(value).m_value = !static_cast<BoolCell&>(value).m_value;
            break;
        case OptValueKind::Enum: {
            EnumICell& e = static_cast<EnumICell&>(value);
            e.m_value = (e.m_value + 1) % e.ValueCount();
            break;
        }
        case OptValueKind::Text:
            TextOf(value).SetString("/changed/folder");
            break;
        case OptValueKind::Vec: {
            Vec3<double>& v = static_cast<Vec3DCell&>(value).m_value;
            v = Vec3<double>(v.x + 1, v.y + 2, v.z + 3);
            break;
        }
        case OptValueKind::Vec2: {
            Vec2<double>& v = static_cast<Vec2DCell&>(value).m_value;
            v = Vec2<double>(v.x + 1, v.y + 2);
            break;
        }
        case OptValueKind::List:
            break;
        case OptValueKind::Group:
            ChangeEveryValue(static_cast<HCell&>(value));
            break;
        }
    }
}

// Values equal tag by tag, nested groups' included; from tag first on.
inline void ExpectSameValues(const HCell& a, const HCell& b, int first = 0)
{
    ASSERT_EQ(a.Tags().Count(), b.Tags().Count());
    for (int i = first; i < a.Tags().Count(); i++) {
        if (!a.Tags().Get(i).IsTag())
            continue;
        const Tag& ta = TagAt(a, i);
        const Tag& tb = TagAt(b, i);
        ASSERT_EQ(ta.Get().CellSKey(), tb.Get().CellSKey()) << ta.Name().String();
        const Cell& va = ta.Get();
        const Cell& vb = tb.Get();
        const char* name = ta.Name().String();
        switch (KindOf(va)) {
        case OptValueKind::Int:
            EXPECT_EQ(static_cast<const IntCell&>(va).m_value, static_cast<const IntCell&>(vb).m_value) << name;
            break;
        case OptValueKind::Dbl:
            EXPECT_DOUBLE_EQ(static_cast<const DblCell&>(va).m_value, static_cast<const DblCell&>(vb).m_value)
                << name;
            break;
        case OptValueKind::Bool:
            EXPECT_EQ(static_cast<const BoolCell&>(va).m_value, static_cast<const BoolCell&>(vb).m_value) << name;
            break;
        case OptValueKind::Enum:
            EXPECT_EQ(static_cast<const EnumICell&>(va).m_value, static_cast<const EnumICell&>(vb).m_value) << name;
            break;
        case OptValueKind::Text:
            EXPECT_EQ(TextOf(va).Cmp(TextOf(vb)), 0)
                << name;
            break;
        case OptValueKind::Vec: {
            const Vec3<double>& u = static_cast<const Vec3DCell&>(va).m_value;
            const Vec3<double>& v = static_cast<const Vec3DCell&>(vb).m_value;
            EXPECT_DOUBLE_EQ(u.x, v.x) << name;
            EXPECT_DOUBLE_EQ(u.y, v.y) << name;
            EXPECT_DOUBLE_EQ(u.z, v.z) << name;
            break;
        }
        case OptValueKind::Vec2: {
            const Vec2<double>& u = static_cast<const Vec2DCell&>(va).m_value;
            const Vec2<double>& v = static_cast<const Vec2DCell&>(vb).m_value;
            EXPECT_DOUBLE_EQ(u.x, v.x) << name;
            EXPECT_DOUBLE_EQ(u.y, v.y) << name;
            break;
        }
        case OptValueKind::List:
            EXPECT_TRUE(va == vb) << name;
            break;
        case OptValueKind::Group:
            ExpectSameValues(static_cast<const HCell&>(va), static_cast<const HCell&>(vb));
            break;
        }
    }
}

// After every value changed and the marks cleared, SetDefault gives back the
// table's values and marks each tag, except the tags without default, which
// keep their changed value and stay unmarked. Nested groups' tables are
// their own tests'.
inline void ExpectSetDefaultRestoresTheTable(HCell& cell, const std::vector<OptTagRow>& rows)
{
    ChangeEveryValue(cell);
    cell.Refresh();
    ASSERT_FALSE(cell.IsDirt());
    std::vector<OptTagRow> expected = rows;
    for (int i = 0; i < cell.Tags().Count(); i++) {
        OptTagRow& row = expected[static_cast<std::size_t>(i)];
        if (!row.no_default)
            continue;
        const Cell& value = TagAt(cell, i).Get();
        switch (KindOf(value)) {
        case OptValueKind::Int:
            row.x = static_cast<const IntCell&>(value).m_value;
            break;
        case OptValueKind::Bool:
            row.x = static_cast<const BoolCell&>(value).m_value ? 1.0 : 0.0;
            break;
        case OptValueKind::Text:
            row.text = "/changed/folder";
            break;
        case OptValueKind::Vec: {
            const Vec3<double>& v = static_cast<const Vec3DCell&>(value).m_value;
            row.x = v.x;
            row.y = v.y;
            row.z = v.z;
            break;
        }
        default:
            ADD_FAILURE() << "no kept value of this kind in any table: " << row.name;
        }
    }
    cell.SetDefault();
    ExpectTable(cell, expected);
    for (int i = 0; i < cell.Tags().Count(); i++)
        EXPECT_EQ(cell.Tags().Get(i).IsDirt(), !rows[static_cast<std::size_t>(i)].no_default) << rows[i].name;
}

// The seeds of a target for cells of the classes made by key, named after
// each class: as made, and ("-changed") with every value changed.
struct SeedClass {
    const char* name;
    std::uint64_t key;
    // The first tag the changed seed changes.
    int first_changed = 0;
};
inline void WriteMadeAndChangedSeeds(const char* folder, const std::vector<SeedClass>& classes)
{
    std::vector<Seed> seeds;
    // Seeds keep their names' texts: no growth may move them.
    std::vector<std::string> names;
    names.reserve(classes.size());
    for (const SeedClass& c : classes) {
        std::unique_ptr<HCell> cell(static_cast<HCell*>(Cell::Create(c.key)));
        seeds.push_back({c.name, Exported(*cell)});
        ChangeEveryValue(*cell, c.first_changed);
        names.push_back(std::string(c.name) + "-changed");
        seeds.push_back({names.back().c_str(), Exported(*cell)});
    }
    WriteSeeds(folder, seeds);
}

// Every value of src changed, its export imported into fresh (a new cell of
// the class) gives back every value.
inline void ExpectStreamRoundTrip(HCell& src, HCell& fresh, int first = 0)
{
    ChangeEveryValue(src, first);
    const Bytes bytes = Exported(src);
    ASSERT_TRUE(ImportFrom(fresh, bytes));
    ExpectSameValues(src, fresh, first);
}

// A new cell of the registered group class key: its identity below HCell,
// its table, every tag marked, and AllocTags changing nothing.
inline void ExpectNewGroupByKey(std::uint64_t key, const char* name, const std::vector<OptTagRow>& rows)
{
    SCOPED_TRACE(name);
    std::unique_ptr<Cell> cell(Cell::Create(key));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), key);
    EXPECT_EQ(cell->ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(cell->CellName(), name);
    HCell& group = static_cast<HCell&>(*cell);
    ExpectTable(group, rows);
    ExpectEveryTagMarked(group);
    ExpectAllocTagsKeepsTheBlock(group, rows);
}

// A new cell of the registered enumeration key: its identity below
// EnumICell, unset (-1), its value count; its last value reads from a stream,
// one beyond it is refused and leaves the value.
inline void ExpectNewEnumByKey(std::uint64_t key, const char* name, int count)
{
    SCOPED_TRACE(name);
    std::unique_ptr<Cell> cell(Cell::Create(key));
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->CellName(), name);
    EXPECT_EQ(cell->ParentSKey(), CellKey::EnumICell);
    EnumICell& e = static_cast<EnumICell&>(*cell);
    EXPECT_EQ(e.Get(), -1);
    EXPECT_EQ(e.ValueCount(), count);
    EXPECT_TRUE(ImportFrom(e, StreamBuilder().Raw(std::int32_t{count - 1}).Get()));
    EXPECT_EQ(e.Get(), count - 1);
    EXPECT_FALSE(ImportFrom(e, StreamBuilder().Raw(std::int32_t{count}).Get()));
    EXPECT_EQ(e.Get(), count - 1);
}

} // namespace orbak_testing
