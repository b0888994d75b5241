#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace Synapser_test {

namespace {

// A follower that counts the marks it is given and answers messages with a
// slave to a result cell of its choice.
class Follower : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestFollower"), HCell::CellSKeyStat(), "TestFollower")
    static Cell* Create() { return new Follower(); }

    void SetDirt() override
    {
        ++m_set_dirt;
        HCell::SetDirt();
    }
    SSlave<Cell> Processing(const Cell&) override
    {
        ++m_messages;
        return SSlave<Cell>(m_answer);
    }

    int m_set_dirt = 0;
    int m_messages = 0;
    Cell* m_answer = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Follower>()});

// The connections' cells in order; null for a dead one.
std::vector<const Cell*> Order(const Synapser& syn)
{
    std::vector<const Cell*> cells;
    for (int i = 0; i < syn.Count(); i++)
        cells.push_back(syn.Get(i).ObjP());
    return cells;
}

// Unmarked followers, connected in order.
struct Followers {
    explicit Followers(int n)
    {
        for (int i = 0; i < n; i++) {
            cells.push_back(std::make_unique<Follower>());
            cells.back()->Refresh();
            cells.back()->m_set_dirt = 0;
            syn.AddAndShrink(cells.back()->ThisSMM());
        }
    }
    Follower& operator[](int i) { return *cells[i]; }

    std::vector<std::unique_ptr<Follower>> cells;
    Synapser syn;
};

} // namespace

TEST(Synapser, AddAndShrinkDropsDeadConnectionsKeepingOrder)
{
    Followers f(4);
    Follower& a = f[0];
    Follower& c = f[2];
    Follower& d = f[3];
    f.cells[1].reset();
    Follower e;
    f.syn.AddAndShrink(e.ThisSMM());
    EXPECT_EQ(Order(f.syn), (std::vector<const Cell*>{&a, &c, &d, &e}));

    // A single dead follower leaves no trace once another is connected.
    Synapser syn;
    {
        Follower gone;
        syn.AddAndShrink(gone.ThisSMM());
    }
    syn.AddAndShrink(a.ThisSMM());
    EXPECT_EQ(Order(syn), (std::vector<const Cell*>{&a}));
}

TEST(Synapser, ConnectingTwiceStopsWhateverReferenceNamesTheCell)
{
    Follower a;
    Synapser syn;
    syn.AddAndShrink(a.ThisSMM());
    const SSlave<Cell> other(&a);
    EXPECT_ASRT(syn.AddAndShrink(other), "AddAndShrink", "\"Cell is already connected to synapser!\" && !Find(cell)");
}

TEST(Synapser, IsConnectedGoesByTheSharedRecord)
{
    Follower a;
    Follower b;
    Synapser syn;
    syn.AddAndShrink(a.ThisSMM());
    EXPECT_TRUE(syn.IsConnected(SSlave<Cell>(&a)));
    EXPECT_TRUE(syn.IsConnected(a.ThisSM()));
    EXPECT_FALSE(syn.IsConnected(SSlave<Cell>(&b)));
    EXPECT_FALSE(syn.IsConnected(SSlave<Cell>()));
}

// Dead A, live B, live C: A's place goes to C, which is marked first.
TEST(Synapser, SetDirtAfterADeadFollowerMovesTheLastIntoItsPlace)
{
    Followers f(3);
    f.cells[0].reset();
    Follower& b = f[1];
    Follower& c = f[2];
    f.syn.SetDirtConnectedCells();
    EXPECT_EQ(Order(f.syn), (std::vector<const Cell*>{&c, &b}));
    EXPECT_TRUE(b.IsDirt());
    EXPECT_TRUE(c.IsDirt());
    EXPECT_EQ(b.m_set_dirt, 1);
    EXPECT_EQ(c.m_set_dirt, 1);
}

TEST(Synapser, AMarkedFollowerIsNotMarkedAgain)
{
    Followers f(2);
    f[0].SetDirt();
    f[0].m_set_dirt = 0;
    f.syn.SetDirtConnectedCells();
    EXPECT_EQ(f[0].m_set_dirt, 0);
    EXPECT_EQ(f[1].m_set_dirt, 1);
}

TEST(Synapser, DisconnectMovesTheLastIntoThePlace)
{
    Followers f(3);
    Follower stranger;
    EXPECT_EQ(f.syn.Disconnect(stranger.ThisSM()), 3);
    EXPECT_EQ(Order(f.syn), (std::vector<const Cell*>{&f[0], &f[1], &f[2]}));

    EXPECT_EQ(f.syn.Disconnect(SSlave<Cell>(&f[0])), 2);
    EXPECT_EQ(Order(f.syn), (std::vector<const Cell*>{&f[2], &f[1]}));

    // The caller may name the cell by the connection itself.
    EXPECT_EQ(f.syn.Disconnect(f.syn.Get(1)), 1);
    EXPECT_EQ(Order(f.syn), (std::vector<const Cell*>{&f[2]}));
}

TEST(Synapser, ProcessingAnswersTheOneLiveResult)
{
    Follower result;
    Followers f(3);
    f.cells[0].reset();
    f[2].m_answer = &result;
    const Cell msg;
    SSlave<Cell> answer = f.syn.ProcessingConnectedCells(msg);
    EXPECT_EQ(answer.ObjP(), &result);
    EXPECT_EQ(f[1].m_messages, 1);
    EXPECT_EQ(f[2].m_messages, 1);
    EXPECT_EQ(f.syn.Count(), 2);
}

TEST(Synapser, ProcessingWithoutLiveFollowersAnswersNothing)
{
    Followers f(2);
    f.cells[0].reset();
    f.cells[1].reset();
    EXPECT_FALSE(f.syn.ProcessingConnectedCells(Cell()).IsObj());
    EXPECT_EQ(f.syn.Count(), 0);
}

TEST(Synapser, TwoLiveResultsStop)
{
    Follower result;
    Followers f(2);
    f[0].m_answer = &result;
    f[1].m_answer = &result;
    EXPECT_ASRT(f.syn.ProcessingConnectedCells(Cell()), "ProcessingConnectedCells",
                "\"Cannot return correct result from synapser. More than one result found!\" && count == 0");
}

TEST(Synapser, CopySharesTheSourceRecordsInOrderDeadOnesIncluded)
{
    Followers src(3);
    src.cells[1].reset();
    Followers dst(2);
    dst.syn.Copy(src.syn);
    EXPECT_EQ(Order(dst.syn), (std::vector<const Cell*>{&src[0], nullptr, &src[2]}));
    EXPECT_FALSE(dst.syn.IsConnected(dst[0].ThisSM()));
    EXPECT_TRUE(dst.syn.IsConnected(src[2].ThisSM()));
}

}  // namespace Synapser_test
