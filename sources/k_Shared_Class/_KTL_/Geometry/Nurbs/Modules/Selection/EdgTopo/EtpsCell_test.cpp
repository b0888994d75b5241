#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace EtpsCell_test {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

// A selection class of its own, derived from EtpsCell.
class SubEtps : public EtpsCell {
    CELL_HEAD_IDENTITY(0x27a0e7b5ce110002ull, EtpsCell::CellSKeyStat(), "SubEtps")
    static Cell* Create() { return new SubEtps(); }
};

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells}, {CellClass<SubEtps>()});

struct Rec {
    int elemI, ih, edgI, orient;
};

EdgTopo Etp(const Rec& r)
{
    EdgTopo e(r.elemI, r.ih, r.edgI);
    e.m_orient = e_Orient(r.orient);
    return e;
}

// Through the cell interface, as selections are compared.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

void Fill(EtpsCell& cell, const std::vector<Rec>& recs)
{
    DynamicArray<EdgTopo> list;
    for (const Rec& r : recs)
        list.AddItemToArray(Etp(r), 4);
    cell.SetEtps(list);
}

void ExpectRecords(const EtpsCell& cell, const std::vector<Rec>& recs)
{
    ASSERT_EQ(cell.Etps().Count(), static_cast<int>(recs.size()));
    for (int i = 0; i < cell.Etps().Count(); i++) {
        const EdgTopo& e = cell.Etps().Get(i);
        EXPECT_EQ(e.ElemI, recs[i].elemI) << i;
        EXPECT_EQ(e.Ih, recs[i].ih) << i;
        EXPECT_EQ(e.EdgI, recs[i].edgI) << i;
        EXPECT_EQ(e.Orient().e, recs[i].orient) << i;
    }
}

TEST(EtpsCell, MadeByItsKeyEmpty)
{
    Cell* cell = Cell::Create(0xbc358e61a5fb38d2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0xbc358e61a5fb38d2u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_EQ(std::string(cell->CellName()), "EtpsCell");
    EXPECT_EQ(static_cast<EtpsCell*>(cell)->Etps().Count(), 0);
    delete cell;
}

// The editors' result selections carry orientation -1, and vaults keep
// copies of them: -1 compares as a value.
TEST(EtpsCell, EqualWhenTheSameRecordsStandInTheSameOrder)
{
    const std::vector<Rec> two = {{0, 0, 1, 1}, {2, 0, 3, 0}};
    struct Case {
        const char* what;
        std::vector<Rec> a, b;
        bool equal;
    } cases[] = {
        {"both empty", {}, {}, true},
        {"same records", two, two, true},
        {"other order", two, {{2, 0, 3, 0}, {0, 0, 1, 1}}, false},
        {"other count", two, {{0, 0, 1, 1}}, false},
        {"element differs", {{0, 0, 1, 1}}, {{1, 0, 1, 1}}, false},
        {"loop differs", {{0, 0, 1, 1}}, {{0, 1, 1, 1}}, false},
        {"edge differs", {{0, 0, 1, 1}}, {{0, 0, 2, 1}}, false},
        {"orientation differs", {{0, 0, 1, 1}}, {{0, 0, 1, 0}}, false},
        {"both unset", {{5, 0, 2, -1}, {5, 0, 3, -1}}, {{5, 0, 2, -1}, {5, 0, 3, -1}}, true},
        {"unset against set", {{5, 0, 2, -1}}, {{5, 0, 2, 1}}, false},
    };
    for (const Case& c : cases) {
        EtpsCell a, b;
        Fill(a, c.a);
        Fill(b, c.b);
        EXPECT_EQ(Same(a, b), c.equal) << c.what;
        EXPECT_EQ(Same(b, a), c.equal) << c.what;
    }
    EtpsCell empty;
    IntCell other;
    EXPECT_FALSE(Same(empty, other));
}

TEST(EtpsCell, ExportsCountThenRawRecordsAndReadsThemBack)
{
    const std::vector<Rec> recs = {{1, 0, 2, 1}, {-1, 3, 0x01020304, -1}};
    EtpsCell cell;
    Fill(cell, recs);
    const Bytes bytes = Exported(cell);
    const Bytes expected = {2, 0, 0, 0,                                  // count
                            1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,  // first record
                            0xff, 0xff, 0xff, 0xff, 3, 0, 0, 0, 4, 3, 2, 1, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(bytes, expected);
    EtpsCell back;
    Fill(back, {{9, 9, 9, 9}});
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, bytes, &left));
    EXPECT_EQ(left, 0u);
    ExpectRecords(back, recs);
    EXPECT_TRUE(Same(back, cell));
}

TEST(EtpsCell, RefusedStreamsKeepTheList)
{
    EtpsCell cell;
    Fill(cell, {{1, 0, 2, 1}});
    std::vector<Bytes> bad = EveryCut(Exported(cell));
    bad.push_back({0xff, 0xff, 0xff, 0xff});                     // count -1
    bad.push_back({0x00, 0x00, 0x00, 0x80});                     // the lowest count
    bad.push_back({0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4});         // far more records than bytes
    bad.push_back({2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0});  // one record of two
    EtpsCell held;
    Fill(held, {{7, 0, 3, 0}, {8, 0, 1, 1}});
    for (const Bytes& b : bad) {
        EXPECT_FALSE(ImportFrom(held, b)) << b.size();
        ExpectRecords(held, {{7, 0, 3, 0}, {8, 0, 1, 1}});
    }
    EXPECT_TRUE(ImportFrom(held, {0, 0, 0, 0}));
    EXPECT_EQ(held.Etps().Count(), 0);
}

TEST(EtpsCell, CopyAndProcessingTakeTheList)
{
    EtpsCell src;
    Fill(src, {{4, 0, 1, 1}, {4, 0, 2, -1}});
    EtpsCell copy;
    Fill(copy, {{0, 0, 0, 0}});
    copy.Copy(src);
    ExpectRecords(copy, {{4, 0, 1, 1}, {4, 0, 2, -1}});
    EtpsCell msg;
    Fill(msg, {{6, 1, 0, 0}});
    EXPECT_FALSE(copy.Processing(msg).IsObj());
    ExpectRecords(copy, {{6, 1, 0, 0}});
    IntCell other;
    copy.Processing(other);
    ExpectRecords(copy, {{6, 1, 0, 0}});
    copy.SetEtps(copy.Etps());
    ExpectRecords(copy, {{6, 1, 0, 0}});
    // A derived class's list is taken too; its class key is not compared.
    SubEtps sub;
    Fill(sub, {{2, 0, 3, 1}, {2, 0, 4, 0}});
    copy.Processing(sub);
    ExpectRecords(copy, {{2, 0, 3, 1}, {2, 0, 4, 0}});
    EtpsCell from_sub;
    from_sub.Copy(sub);
    ExpectRecords(from_sub, {{2, 0, 3, 1}, {2, 0, 4, 0}});
    EXPECT_FALSE(from_sub.operator==(sub));
}

TEST(EtpsCellDeathTest, CopiesOnlyFromItsOwnClass)
{
    EtpsCell cell;
    IntCell other;
    EXPECT_ASRT(cell.Copy(other), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

} // namespace EtpsCell_test
