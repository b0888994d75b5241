#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ContNetPnt.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace ContNetPnt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// Through Cell, whose comparison the points answer.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

Bytes Vec3Bytes(double x, double y, double z)
{
    return StreamBuilder().Raw(x).Raw(y).Raw(z).Get();
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A point's own bytes as its stored form lays them out: the coordinates,
// then the tag stream of Pos, Norm, Weight and Radius.
Bytes PointBytes(const Vec3<double>& v, const Vec3<double>& pos, double weight, double radius)
{
    const Bytes tags = StreamBuilder()
                           .Count(4)
                           .Record("Pos", CellKey::Vec3DCell, Vec3Bytes(pos.x, pos.y, pos.z))
                           .Record("Norm", CellKey::Vec3DCell, Vec3Bytes(0, 0, 0))
                           .Record("Weight", CellKey::DblCell, ValueBytes(weight))
                           .Record("Radius", CellKey::DistCell, ValueBytes(radius))
                           .Get();
    return Concat(Vec3Bytes(v.x, v.y, v.z), tags);
}

void Add(ContNetPnt& cont, NetPnt* pnt)
{
    Container<NetPnt>& list = cont.m_pnts;
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, pnt, 4);
}

NetPnt* Point(const Vec3<double>& v, const Vec3<double>& pos, double weight)
{
    NetPnt* pnt = new NetPnt();
    pnt->Set(v);
    pnt->PosM().m_value = pos;
    pnt->WeightM().m_value = weight;
    return pnt;
}

// Two points around a null entry.
class ContNetPntTest : public ::testing::Test {
protected:
    ContNetPntTest()
    {
        Add(m_cont, Point(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6), 0.5));
        Add(m_cont, nullptr);
        Add(m_cont, Point(Vec3<double>(-1, 0, 0.25), Vec3<double>(0, 0, 0), 1));
    }

    Bytes Stored() const
    {
        return Concat(Concat(StreamBuilder().Count(3).Raw(std::uint8_t{1}).Get(),
                             PointBytes(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6), 0.5, 0)),
                      Concat(StreamBuilder().Raw(std::uint8_t{0}).Raw(std::uint8_t{1}).Get(),
                             PointBytes(Vec3<double>(-1, 0, 0.25), Vec3<double>(0, 0, 0), 1, 0)));
    }

    ContNetPnt m_cont;
};

} // namespace

TEST(ContNetPnt, MadeByKeyItIsAnEmptyListWithoutTags)
{
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(0x46b34cdc95fb0ba1, "ContNetPnt", CellKey::HCell);
    ASSERT_NE(cell, nullptr);
    const ContNetPnt& cont = static_cast<const ContNetPnt&>(*cell);
    EXPECT_EQ(cont.Tags().Count(), 0);
    EXPECT_EQ(cont.m_pnts.Count(), 0);
}

TEST_F(ContNetPntTest, StoresCountFlagsAndPointsAsTheStoredFormLaysThemOut)
{
    EXPECT_EQ(Exported(ContNetPnt()), (Bytes{0, 0, 0, 0}));
    ContNetPnt one;
    Add(one, Point(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6), 0.5));
    EXPECT_EQ(Exported(one), Concat(Bytes{1, 0, 0, 0, 1}, PointBytes(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6), 0.5, 0)));
    EXPECT_EQ(Exported(m_cont), Stored());
}

TEST_F(ContNetPntTest, ReadsBackPointsAndNullEntries)
{
    ContNetPnt read;
    ASSERT_TRUE(ImportFrom(read, Stored()));
    ASSERT_EQ(read.m_pnts.Count(), 3);
    EXPECT_EQ(read.m_pnts.GetP(1), nullptr);
    for (int i : {0, 2}) {
        const NetPnt& pnt = read.m_pnts.Get(i);
        EXPECT_TRUE(Same(pnt, m_cont.m_pnts.Get(i))) << i;
        EXPECT_TRUE(pnt.IsRoot());
        EXPECT_TRUE(pnt.m_tool.IsEmpty());
    }
    EXPECT_EQ(Exported(read), Stored());

    ASSERT_TRUE(ImportFrom(read, Bytes{0, 0, 0, 0}));
    EXPECT_EQ(read.m_pnts.Count(), 0);
}

// The count is checked before any point is read; a stream that breaks off
// anywhere is refused as a whole. Either way the points stay as they were.
TEST_F(ContNetPntTest, ARefusedStreamLeavesThePointsAsTheyWere)
{
    const Bytes before = Exported(m_cont);
    const NetPnt* first = m_cont.m_pnts.GetP(0);
    std::vector<Bytes> refused = {
        StreamBuilder().Count(-1).Get(),
        StreamBuilder().Count(3).Raw(std::uint8_t{0}).Raw(std::uint8_t{0}).Get(),
        Concat(StreamBuilder().Count(0x7fffffff).Raw(std::uint8_t{1}).Get(),
               PointBytes(Vec3<double>(9, 9, 9), Vec3<double>(0, 0, 0), 1, 0)),
    };
    for (const Bytes& cut : EveryCut(Stored()))
        refused.push_back(cut);
    for (const Bytes& bytes : refused) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(ImportFrom(m_cont, bytes));
        EXPECT_EQ(Exported(m_cont), before);
        EXPECT_EQ(m_cont.m_pnts.GetP(0), first);
    }
}

// Copies are new points of the entries' classes whose parent is the
// container; everything ends marked.
TEST_F(ContNetPntTest, CopyMakesOwnPointsAndMarksThem)
{
    ContNetPnt copy;
    Add(copy, new NetPnt());
    copy.Refresh();
    copy.Copy(m_cont);
    ASSERT_EQ(copy.m_pnts.Count(), 3);
    EXPECT_EQ(copy.m_pnts.GetP(1), nullptr);
    EXPECT_EQ(Exported(copy), Exported(m_cont));
    EXPECT_TRUE(copy.IsDirt());
    for (int i : {0, 2}) {
        const NetPnt& pnt = copy.m_pnts.Get(i);
        EXPECT_NE(&pnt, m_cont.m_pnts.GetP(i));
        EXPECT_EQ(&pnt.Parent(), &copy);
        EXPECT_TRUE(pnt.IsDirt());
        EXPECT_TRUE(pnt.PosTag().IsDirt());
    }
}

// The points are no children of the container: its refresh and marks reach
// them by its own walk, the refresh even when the container is clean.
TEST_F(ContNetPntTest, MarksAndRefreshesReachEveryPoint)
{
    m_cont.SetDirtRecur();
    EXPECT_TRUE(m_cont.IsDirt());
    EXPECT_TRUE(m_cont.m_pnts.Get(2).WeightTag().IsDirt());
    m_cont.Refresh();
    EXPECT_FALSE(m_cont.m_pnts.Get(0).IsDirt());
    EXPECT_FALSE(m_cont.m_pnts.Get(2).WeightTag().IsDirt());

    m_cont.m_pnts.GetM(0).RadiusDirt().m_value = 1;
    ASSERT_FALSE(m_cont.IsDirt());
    m_cont.Refresh();
    EXPECT_FALSE(m_cont.m_pnts.Get(0).RadiusTag().IsDirt());
}

// The fuzz target's seeds; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER_F(ContNetPntTest, ContNetPntStreams)
{
    ContNetPnt one;
    Add(one, Point(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6), 0.5));
    WriteSeeds(SeedFolder("ContNetPnt").c_str(),
               {{"empty", Exported(ContNetPnt())}, {"one", Exported(one)}, {"mixed", Exported(m_cont)}});
}

}  // namespace ContNetPnt_test
