#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "testing/AsrtDeath.h"

namespace Grid_test {

namespace {

using Rows = std::vector<std::vector<int>>;

const char* const kValid = "IsValidI(indexU, indexV)";
const char* const kRow = "index >= 0 && index < CountU()";

void Fill(DynamicGrid<int>& g, const Rows& rows)
{
    g.Alloc(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int u = 0; u < g.CountU(); u++)
        for (int v = 0; v < g.CountV(); v++)
            g.GetM(u, v) = rows[u][v];
}

Rows Items(const DynamicGrid<int>& g)
{
    Rows out(g.CountU());
    for (int u = 0; u < g.CountU(); u++)
        for (int v = 0; v < g.CountV(); v++)
            out[u].push_back(g.Get(u, v));
    return out;
}

// Item (u, v) holds 10 u + v, so that a value names its place.
void Numbered(DynamicGrid<int>& g, int countU, int countV)
{
    g.Alloc(countU, countV);
    for (int u = 0; u < countU; u++)
        for (int v = 0; v < countV; v++)
            g.GetM(u, v) = 10 * u + v;
}

// Counts constructions and destructions, as an owning reference would release its object.
struct Tracked {
    static int made;
    static int gone;
    int value = 0;
    Tracked() { made++; }
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { gone++; }
};
int Tracked::made = 0;
int Tracked::gone = 0;

TEST(DynamicGrid, NewGridIsEmpty)
{
    DynamicGrid<double> g;
    EXPECT_EQ(g.CountU(), 0);
    EXPECT_EQ(g.CountV(), 0);
    EXPECT_EQ(g.CountMemU(), 0);
    EXPECT_EQ(g.CountMemV(), 0);
    EXPECT_TRUE(g.IsValidCnt(Pair<int, int>{0, 0}));
}

TEST(DynamicGrid, AllocGivesZeroedItemsOfExactSize)
{
    DynamicGrid<double> g;
    g.Alloc(3, 4);
    EXPECT_EQ(g.CountMemU(), 3);
    EXPECT_EQ(g.CountMemV(), 4);
    EXPECT_TRUE(g.IsValidCnt(g.CountUV()));
    EXPECT_FALSE(g.IsValidCnt(Pair<int, int>{4, 3}));
    for (int u = 0; u < 3; u++)
        for (int v = 0; v < 4; v++)
            EXPECT_EQ(g.Get(u, v), 0.0);
}

TEST(DynamicGrid, AllocServesOnlyAFreshGrid)
{
    DynamicGrid<int> g;
    g.Alloc(3, 4);
    EXPECT_ASRT(g.Alloc(1, 1), "Alloc", "CountU() == 0 && CountV() == 0");
    g.ResetV(0);
    g.ResetU(0);
    EXPECT_ASRT(g.Alloc(1, 1), "Alloc", "CountMemU() == 0 && CountMemV() == 0");
    DynamicGrid<int> fresh;
    EXPECT_ASRT(fresh.Alloc(2, -1), "Alloc", "countU>=0 && countV>=0");
}

TEST(DynamicGrid, AccessChecksBothIndices)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    const DynamicGrid<int>& c = g;
    EXPECT_EQ(c[2][3], 23);
    g[1][2] = 99;
    EXPECT_EQ(c.Get(1, 2), 99);
    EXPECT_TRUE(g.IsValidI(2, 3));
    for (auto [u, v] : {std::pair{3, 0}, std::pair{0, 4}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_FALSE(g.IsValidI(u, v));
        EXPECT_ASRT(c.Get(u, v), "Get", kValid);
        EXPECT_ASRT(g.GetM(u, v), "GetM", kValid);
    }
    EXPECT_ASRT(c[3], "operator[]", kRow);
    EXPECT_ASRT(g[-1], "operator[]", kRow);
}

struct EdgeCase {
    int type;
    int i;
    int u;
    int v;
};

TEST(DynamicGrid, EdgesRunAroundTheGrid)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    const EdgeCase cases[] = {
        {0, 0, 0, 0}, {0, 2, 2, 0}, {1, 0, 2, 0}, {1, 3, 2, 3},
        {2, 0, 2, 3}, {2, 2, 0, 3}, {3, 0, 0, 3}, {3, 3, 0, 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.type << " item " << c.i);
        EXPECT_EQ(&g.EdgPnt(c.type, c.i), &g.Get(c.u, c.v));
        EXPECT_EQ(&g.EdgPntM(c.type, c.i), &g.Get(c.u, c.v));
    }
    // Each edge ends on the corner where the next one starts.
    const int length[] = {g.CountU(), g.CountV(), g.CountU(), g.CountV()};
    for (int type = 0; type < 4; type++)
        EXPECT_EQ(&g.EdgPnt(type, length[type] - 1), &g.EdgPnt((type + 1) % 4, 0));
}

TEST(DynamicGrid, EdgeStopsOnBadTypeOrItem)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    const DynamicGrid<int>& c = g;
    EXPECT_ASRT(c.EdgPnt(0, 3), "Get", kValid);
    EXPECT_ASRT(g.EdgPntM(1, 4), "GetM", kValid);
    EXPECT_ASRT(c.EdgPnt(4, 0), "EdgPnt", "false");
    EXPECT_ASRT(g.EdgPntM(-1, 0), "EdgPntM", "false");
}

struct CornerCase {
    int type;
    int i;
    int j;
    int u;
    int v;
};

TEST(DynamicGrid, ExGridIndexedReadsFromEachCorner)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    const CornerCase cases[] = {
        {0, 0, 0, 0, 0}, {0, 1, 2, 1, 2}, {1, 0, 0, 0, 3}, {1, 2, 1, 1, 1},
        {2, 0, 0, 2, 3}, {2, 1, 2, 1, 1}, {3, 0, 0, 2, 0}, {3, 1, 0, 2, 1}, {3, 3, 2, 0, 3},
    };
    for (const CornerCase& c : cases)
        EXPECT_EQ(&g.ExGridIndexed(c.type, c.i, c.j), &g.Get(c.u, c.v))
            << "type " << c.type << " at " << c.i << ", " << c.j;
    // Along j = 0 the corner reading is an edge.
    for (int type = 0; type < 4; type++) {
        const int n = type % 2 == 0 ? g.CountU() : g.CountV();
        for (int i = 0; i < n; i++)
            EXPECT_EQ(&g.ExGridIndexed(type, i, 0), &g.EdgPnt((4 - type) % 4, i));
    }
    EXPECT_ASRT(g.ExGridIndexed(4, 0, 0), "ExGridIndexed", "false");
    EXPECT_ASRT(g.ExGridIndexed(1, 0, 3), "Get", kValid);
}

TEST(DynamicGrid, AddEmptyUGrowsTheMasterByCountplus)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 2);
    const int* row0 = g[0];
    g.AddEmptyU(2);
    EXPECT_EQ(g.CountMemU(), 5);
    EXPECT_EQ(g.CountU(), 4);
    EXPECT_EQ(g[0], row0);
    g.AddEmptyU(2);
    EXPECT_EQ(g.CountMemU(), 5);
    EXPECT_EQ(g.CountU(), 5);
    EXPECT_EQ(Items(g), (Rows{{0, 1}, {10, 11}, {20, 21}, {0, 0}, {0, 0}}));
    g.AddEmptyU(1);
    EXPECT_EQ(g.CountMemU(), 6);
    EXPECT_ASRT(g.AddEmptyU(0), "AddEmptyU", "countplus>=1");
}

TEST(DynamicGrid, AddEmptyVWidensEveryRowSlot)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    g.AddEmptyU(3);
    ASSERT_EQ(g.CountMemU(), 6);
    g.AddEmptyV(1);
    EXPECT_EQ(g.CountMemV(), 5);
    EXPECT_EQ(g.CountV(), 5);
    // The unused slots were widened too: rows entering them hold five items.
    g.AddEmptyU(1);
    g.AddEmptyU(1);
    EXPECT_EQ(g.CountMemU(), 6);
    for (int v = 0; v < 5; v++)
        g.GetM(5, v) = 50 + v;
    EXPECT_EQ(Items(g)[0], (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(Items(g)[5], (std::vector<int>{50, 51, 52, 53, 54}));
    EXPECT_ASRT(g.AddEmptyV(0), "AddEmptyV", "countplus>=1");
}

TEST(DynamicGrid, GrowsFromNothingInEitherOrder)
{
    DynamicGrid<int> a;
    a.AddEmptyV(2);
    EXPECT_EQ(a.CountV(), 1);
    EXPECT_EQ(a.CountMemV(), 2);
    a.AddEmptyU(3);
    a.AddEmptyV(2);
    EXPECT_EQ(Items(a), (Rows{{0, 0}}));
    EXPECT_EQ(a.CountMemU(), 3);

    DynamicGrid<int> b;
    b.AddEmptyU(1);
    b.AddEmptyU(1);
    EXPECT_EQ(b.CountU(), 2);
    EXPECT_EQ(b.CountMemV(), 0);
    b.AddEmptyV(1);
    EXPECT_EQ(Items(b), (Rows{{0}, {0}}));
}

TEST(DynamicGrid, ReusedMemoryIsConstructedAgain)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 3);
    g.ResetU(1);
    g.ResetV(1);
    EXPECT_EQ(g.CountMemU(), 3);
    EXPECT_EQ(g.CountMemV(), 3);
    g.AddEmptyV(1);
    g.AddEmptyU(1);
    EXPECT_EQ(Items(g), (Rows{{0, 0}, {0, 0}}));
    EXPECT_EQ(g.CountMemU(), 3);
}

TEST(DynamicGrid, ResetStopsOnCountsOutsideTheGrid)
{
    DynamicGrid<int> g;
    Numbered(g, 2, 3);
    EXPECT_ASRT(g.ResetU(3), "ResetU", "count<=CountU()");
    EXPECT_ASRT(g.ResetV(4), "ResetV", "count<=CountV()");
    EXPECT_ASRT(g.ResetU(-1), "ResetU", "count>=0");
    EXPECT_ASRT(g.ResetV(-1), "ResetV", "count>=0");
}

TEST(DynamicGrid, ItemsAreDestroyedOnceWhenTheyLeave)
{
    Tracked::made = 0;
    Tracked::gone = 0;
    {
        DynamicGrid<Tracked> g;
        g.Alloc(3, 4);
        EXPECT_EQ(Tracked::made, 12);
        g.ResetU(2);
        EXPECT_EQ(Tracked::gone, 4);
        g.ResetV(1);
        EXPECT_EQ(Tracked::gone, 10);
        g.AddEmptyV(1);
        g.DeleteLastU();
        EXPECT_EQ(Tracked::gone, 12);
        g.AddEmptyU(1);
        g.CropInMasterArray(1, 1);
        EXPECT_EQ(Tracked::gone, 14);
    }
    EXPECT_EQ(Tracked::made, 16);
    EXPECT_EQ(Tracked::gone, 16);
}

TEST(DynamicGrid, DeleteLastUOfTheOnlyRowEmptiesTheGrid)
{
    DynamicGrid<int> one;
    Numbered(one, 1, 5);
    one.DeleteLastU();
    EXPECT_EQ(one.CountU(), 0);
    EXPECT_EQ(one.CountV(), 0);
    EXPECT_EQ(one.CountMemV(), 5);
    EXPECT_ASRT(one.DeleteLastU(), "DeleteLastU", "CountU()");

    DynamicGrid<int> two;
    Numbered(two, 2, 5);
    two.DeleteLastU();
    EXPECT_EQ(two.CountU(), 1);
    EXPECT_EQ(two.CountV(), 5);
    EXPECT_EQ(two.CountMemU(), 2);
}

TEST(DynamicGrid, CropsKeepAWindowAndTheMemory)
{
    DynamicGrid<int> slave;
    Fill(slave, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    slave.CropInSlaveArray(1, 2);
    EXPECT_EQ(Items(slave), (Rows{{2, 3}, {6, 7}}));
    EXPECT_EQ(slave.CountMemV(), 4);
    EXPECT_ASRT(slave.CropInSlaveArray(1, 2), "CropInSlaveArray", "(startI + count) <= CountV()");
    EXPECT_ASRT(slave.CropInSlaveArray(-1, 1), "CropInSlaveArray", "startI>=0");

    DynamicGrid<int> master;
    Numbered(master, 5, 2);
    master.CropInMasterArray(2, 2);
    EXPECT_EQ(Items(master), (Rows{{20, 21}, {30, 31}}));
    EXPECT_EQ(master.CountMemU(), 5);
    EXPECT_ASRT(master.CropInMasterArray(1, 2), "CropInMasterArray", "(startI + count) <= CountU()");
    EXPECT_ASRT(master.CropInMasterArray(-1, 1), "operator[]", kRow);
}

TEST(DynamicGrid, ShiftInMasterOpensAGapForANewRow)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 2);
    g.AddEmptyU(1);
    g.ShiftInMaster(1, 1);
    EXPECT_EQ(Items(g), (Rows{{0, 1}, {10, 11}, {10, 11}, {20, 21}}));

    // Nothing to move past the last row.
    g.ShiftInMaster(3, 1);
    EXPECT_EQ(Items(g)[3], (std::vector<int>{20, 21}));
    g.ShiftInMaster(0, 2);
    EXPECT_EQ(Items(g), (Rows{{0, 1}, {10, 11}, {0, 1}, {10, 11}}));
}

TEST(DynamicGrid, SwapInMasterExchangesRowPointers)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 2);
    const int* row0 = g[0];
    g.SwapInMaster(0, 2);
    EXPECT_EQ(g[2], row0);
    EXPECT_EQ(Items(g), (Rows{{20, 21}, {10, 11}, {0, 1}}));
    EXPECT_ASRT(g.SwapInMaster(0, 3), "SwapInMaster", "r1 < CountU() && r2 < CountU()");
    EXPECT_ASRT(g.SwapInMaster(-1, 0), "SwapInMaster", "r1>=0 && r2>=0");
}

// Alloc's rows share one block until the grid first grows; swapped rows must
// survive the move into blocks of their own, in either direction of growth.
TEST(DynamicGrid, RowsOfAnAllocKeepTheirItemsThroughGrowth)
{
    struct Case {
        bool widen_first;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        DynamicGrid<int> g;
        Numbered(g, 3, 2);
        g.SwapInMaster(0, 2);
        if (c.widen_first) {
            g.AddEmptyV(3);
            g.AddEmptyU(1);
        } else {
            g.AddEmptyU(1);
            g.AddEmptyV(3);
        }
        g.GetM(3, 2) = 32;
        EXPECT_EQ(Items(g), (Rows{{20, 21, 0}, {10, 11, 0}, {0, 1, 0}, {0, 0, 32}})) << c.widen_first;
        DynamicGrid<int> copy;
        copy.Set(g);
        g.GetM(0, 0) = -1;
        EXPECT_EQ(Items(copy)[0], (std::vector<int>{20, 21, 0}));
    }
}

TEST(DynamicGrid, SwapExchangesBlocksAndCounts)
{
    DynamicGrid<int> a;
    Numbered(a, 3, 2);
    a.AddEmptyU(4);
    const int* row0 = a[0];
    DynamicGrid<int> b;
    b.Swap(a);
    EXPECT_EQ(b[0], row0);
    EXPECT_EQ(Items(b), (Rows{{0, 1}, {10, 11}, {20, 21}, {0, 0}}));
    EXPECT_EQ(b.CountMemU(), 7);
    EXPECT_EQ(b.CountMemV(), 2);
    EXPECT_EQ(a.CountU(), 0);
    EXPECT_EQ(a.CountMemU(), 0);
    // Each grid frees what it holds after the exchange.
    a.Alloc(1, 1);
    a.Swap(b);
    EXPECT_EQ(Items(b), (Rows{{0}}));
    EXPECT_EQ(a.Get(2, 1), 21);
}

TEST(DynamicGrid, AllocINTRCopiesAWindow)
{
    DynamicGrid<int> old;
    Numbered(old, 3, 4);
    DynamicGrid<int> g;
    g.AllocINTR(old, Interval(1, 2), Interval(1, 3));
    EXPECT_EQ(Items(g), (Rows{{11, 12, 13}, {21, 22, 23}}));

    DynamicGrid<int> bad;
    EXPECT_ASRT(bad.AllocINTR(old, Interval(0, 0), Interval(0, 1)), "AllocINTR", "intrU.Is() && intrV.Is()");
    EXPECT_ASRT(bad.AllocINTR(old, Interval(0, 1), Interval()), "AllocINTR", "intrU.Is() && intrV.Is()");
    EXPECT_ASRT(bad.AllocINTR(old, Interval(2, 2), Interval(0, 1)), "Get", kValid);
}

TEST(DynamicGrid, SetMakesAnIndependentCopy)
{
    DynamicGrid<int> old;
    Numbered(old, 2, 3);
    DynamicGrid<int> g;
    Numbered(g, 4, 4);
    g.AddEmptyU(5);
    EXPECT_EQ(&g.Set(old), &g);
    EXPECT_EQ(Items(g), Items(old));
    EXPECT_EQ(g.CountMemU(), 2);
    EXPECT_EQ(g.CountMemV(), 3);
    g.GetM(0, 0) = 7;
    EXPECT_EQ(old.Get(0, 0), 0);

    g.Set(g);
    EXPECT_EQ(Items(g), (Rows{{7, 1, 2}, {10, 11, 12}}));
}

// An item that owns a block must be copied, never shared between two grids.
TEST(DynamicGrid, SetOfOwningItemsSharesNothing)
{
    struct Owning {
        int* p = new int(0);
        Owning() = default;
        Owning(const Owning&) = delete;
        Owning& operator=(const Owning& o)
        {
            *p = *o.p;
            return *this;
        }
        ~Owning() { delete p; }
    };
    DynamicGrid<Owning> old;
    old.Alloc(2, 2);
    *old.GetM(1, 1).p = 5;
    {
        DynamicGrid<Owning> g;
        g.Set(old);
        EXPECT_NE(g.Get(1, 1).p, old.Get(1, 1).p);
        EXPECT_EQ(*g.Get(1, 1).p, 5);
    }
    EXPECT_EQ(*old.Get(1, 1).p, 5);
}

TEST(DynamicGrid, ExportsAColumnOrARow)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    ObjectArray<int> out;
    g.ExportMasterArray(out, 2);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(out.Get(0), 2);
    EXPECT_EQ(out.Get(2), 22);
    g.ExportSlaveArray(out, 1);
    ASSERT_EQ(out.Count(), 4);
    EXPECT_EQ(out.Get(0), 10);
    EXPECT_EQ(out.Get(3), 13);
    g.ExportMasterArray(out, 0);
    EXPECT_EQ(out.Count(), 3);

    EXPECT_ASRT(g.ExportMasterArray(out, 4), "ExportMasterArray", "indexV < CountV() && CountU()>0");
    EXPECT_ASRT(g.ExportMasterArray(out, -1), "Get", kValid);
    EXPECT_ASRT(g.ExportSlaveArray(out, 3), "ExportSlaveArray", "indexU < CountU() && CountV()>0");
    EXPECT_ASRT(g.ExportSlaveArray(out, -1), "operator[]", kRow);
    DynamicGrid<int> empty;
    EXPECT_ASRT(empty.ExportMasterArray(out, 0), "ExportMasterArray", "indexV < CountV() && CountU()>0");
}

TEST(DynamicGrid, SetMasterAndSetSlaveWriteAColumnAndARow)
{
    DynamicGrid<int> g;
    Numbered(g, 2, 3);
    DynamicArray<int> column;
    column.AddItemToArray(-1, 2);
    column.AddItemToArray(-2, 2);
    g.SetMaster(column, 2);
    ObjectArray<int> row;
    g.ExportSlaveArray(row, 0);
    row.GetM(0) = 5;
    g.SetSlave(row, 1);
    EXPECT_EQ(Items(g), (Rows{{0, 1, -1}, {5, 1, -1}}));
    EXPECT_ASRT(g.SetMaster(row, 0), "SetMaster", "vec.Count() == CountU()");
    EXPECT_ASRT(g.SetSlave(column, 0), "SetSlave", "vec.Count() == CountV()");
}

TEST(DynamicGrid, Set3x3FillsRowByRow)
{
    DynamicGrid<int> g;
    g.Alloc(3, 3);
    g.Set3x3(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(Items(g), (Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    DynamicGrid<int> wide;
    wide.Alloc(3, 4);
    EXPECT_ASRT(wide.Set3x3(1, 2, 3, 4, 5, 6, 7, 8, 9), "Set3x3", "CountU() == 3 && CountV() == 3");
}

DynamicGrid<double>& Matrix(DynamicGrid<double>& m, std::initializer_list<std::initializer_list<double>> rows)
{
    m.Alloc(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int u = 0;
    for (const auto& row : rows) {
        int v = 0;
        for (double x : row)
            m.GetM(u, v++) = x;
        u++;
    }
    return m;
}

TEST(DynamicGrid, DotABIsTheMatrixProduct)
{
    DynamicGrid<double> a, b, c;
    Matrix(a, {{1, 2, 3}, {4, 5, 6}});
    Matrix(b, {{7, 8}, {9, 10}, {11, 12}});
    c.DotAB(a, b);
    ASSERT_EQ(c.CountU(), 2);
    ASSERT_EQ(c.CountV(), 2);
    EXPECT_EQ(c.Get(0, 0), 58);
    EXPECT_EQ(c.Get(0, 1), 64);
    EXPECT_EQ(c.Get(1, 0), 139);
    EXPECT_EQ(c.Get(1, 1), 154);

    // B A is the 3 x 3 product.
    DynamicGrid<double> d;
    d.DotAB(b, a);
    EXPECT_EQ(d.CountU(), 3);
    EXPECT_EQ(d.Get(2, 0), 11 * 1 + 12 * 4);

    // No inner dimension: all zero.
    DynamicGrid<double> n, m, z;
    n.Alloc(2, 0);
    m.Alloc(0, 2);
    z.DotAB(n, m);
    EXPECT_EQ(z.Get(1, 1), 0.0);
}

TEST(DynamicGrid, DotABStopsOnMismatchedCounts)
{
    DynamicGrid<double> a, b, sq, c;
    Matrix(a, {{1, 2, 3}, {4, 5, 6}});
    Matrix(b, {{1, 2, 3}, {4, 5, 6}});
    Matrix(sq, {{1, 2}, {3, 4}});
    EXPECT_ASRT(c.DotAB(a, b), "DotAB", "A.CountU() == B.CountV()");
    EXPECT_ASRT(c.DotAB(a, sq), "DotAB", "A.CountV() == B.CountU()");
    EXPECT_ASRT(sq.DotAB(sq, sq), "Alloc", "CountU() == 0 && CountV() == 0");
}

TEST(DynamicGrid, ReservingNeverShrinks)
{
    DynamicGrid<int> g;
    Numbered(g, 2, 4);
    g.ReAllocMemV(2);
    EXPECT_EQ(g.CountMemV(), 4);
    g.ReAllocMemU(1);
    EXPECT_EQ(g.CountMemU(), 2);
    EXPECT_EQ(Items(g)[1], (std::vector<int>{10, 11, 12, 13}));
    g.ReAllocMemU(4);
    g.ReAllocMemV(6);
    EXPECT_EQ(g.CountMemU(), 4);
    EXPECT_EQ(g.CountMemV(), 6);
    EXPECT_EQ(g.CountU(), 2);
    EXPECT_ASRT(g.ReAllocMemU(0), "ReAllocMemU", "cnt_memU>0");
    EXPECT_ASRT(g.ReAllocMemV(0), "ReAllocMemV", "cnt_memV>0");
}

DynamicArray<int> List(std::initializer_list<int> items)
{
    DynamicArray<int> a;
    for (int x : items)
        a.AddItemToArray(x, 4);
    return a;
}

TEST(DynamicGrid, SetEdgWritesAnEdgeEitherWay)
{
    DynamicGrid<int> g;
    Fill(g, {{0, 0, 0}, {0, 0, 0}});
    g.SetEdg(List({7, 8, 9}), 1, 0);
    EXPECT_EQ(Items(g), (Rows{{0, 0, 0}, {7, 8, 9}}));
    g.SetEdg(List({7, 8, 9}), 1, 1);
    EXPECT_EQ(Items(g), (Rows{{0, 0, 0}, {9, 8, 7}}));
    g.SetEdg(List({4, 5, 6}), 3, 0);
    EXPECT_EQ(Items(g), (Rows{{6, 5, 4}, {9, 8, 7}}));
    g.SetEdg(List({1, 2}), 0, 0);
    g.SetEdg(List({3, 4}), 2, 1);
    EXPECT_EQ(Items(g), (Rows{{1, 5, 3}, {2, 8, 4}}));

    // Another edge code or direction writes nothing and does not stop.
    for (const std::pair<int, int>& bad : {std::pair{4, 0}, std::pair{-1, 0}, std::pair{1, 2}, std::pair{0, -1}})
        g.SetEdg(List({0, 0, 0, 0, 0}), bad.first, bad.second);
    EXPECT_EQ(Items(g), (Rows{{1, 5, 3}, {2, 8, 4}}));

    DynamicGrid<int> one;
    Fill(one, {{0}});
    for (int type = 0; type < 4; type++) {
        one.SetEdg(List({type + 1}), type, type % 2);
        EXPECT_EQ(one.Get(0, 0), type + 1);
    }
}

TEST(DynamicGrid, SetEdgOfWhatEdgPntReadsChangesNothing)
{
    DynamicGrid<int> g;
    Numbered(g, 3, 4);
    const Rows before = Items(g);
    const int length[4] = {3, 4, 3, 4};
    for (int dir = 0; dir < 2; dir++) {
        for (int type = 0; type < 4; type++) {
            DynamicArray<int> edge;
            for (int k = 0; k < length[type]; k++)
                edge.AddItemToArray(g.EdgPnt(type, dir == 0 ? k : length[type] - 1 - k), 4);
            g.SetEdg(edge, type, dir);
            EXPECT_EQ(Items(g), before);
        }
    }
}

TEST(DynamicGrid, SetEdgStopsOnAListOfTheWrongLength)
{
    DynamicGrid<int> g;
    Numbered(g, 2, 3);
    EXPECT_ASRT(g.SetEdg(List({1, 2}), 1, 0), "SetEdg", "edgpnt.Count() == CountV()");
    EXPECT_ASRT(g.SetEdg(List({1, 2}), 3, 1), "SetEdg", "edgpnt.Count() == CountV()");
    EXPECT_ASRT(g.SetEdg(List({1, 2, 3}), 0, 0), "SetEdg", "edgpnt.Count() == CountU()");
    EXPECT_ASRT(g.SetEdg(List({1, 2, 3}), 2, 1), "SetEdg", "edgpnt.Count() == CountU()");
}

} // namespace

}  // namespace Grid_test
