#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"

#include <cstdint>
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
        if (s_marks != nullptr)
            s_marks->push_back(this);
        HCell::SetDirt();
    }
    // A follower without a mark of its own (as an ExTag) is marked at every walk.
    bool IsDirt() const override { return !m_no_mark && HCell::IsDirt(); }
    SSlave<Cell> Processing(const Cell&) override
    {
        ++m_messages;
        return SSlave<Cell>(m_answer);
    }

    int m_set_dirt = 0;
    int m_messages = 0;
    Cell* m_answer = nullptr;
    bool m_no_mark = false;
    // Where the marks go, in the order given, while a test listens.
    static inline std::vector<const Follower*>* s_marks = nullptr;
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

namespace {

// The rules of the list, kept literally on plain pointers: what the list of
// connections must read like, however it finds them.
struct ListModel {
    std::vector<Follower*> order;
    std::vector<bool> dead;

    void Add(Follower* f)
    {
        std::vector<Follower*> o;
        std::vector<bool> d;
        for (std::size_t i = 0; i < order.size(); i++)
            if (!dead[i]) {
                o.push_back(order[i]);
                d.push_back(false);
            }
        order = o;
        dead = d;
        order.push_back(f);
        dead.push_back(false);
    }
    void RemoveAt(std::size_t i)
    {
        order[i] = order.back();
        dead[i] = dead.back();
        order.pop_back();
        dead.pop_back();
    }
    void Disconnect(Follower* f)
    {
        for (std::size_t i = 0; i < order.size(); i++)
            if (order[i] == f) {
                RemoveAt(i);
                return;
            }
    }
    // Answers the followers the walk marks, in order.
    std::vector<const Follower*> Walk()
    {
        std::vector<const Follower*> marked;
        for (std::size_t i = 0; i < order.size();)
            if (dead[i]) {
                RemoveAt(i);
            } else {
                if (!order[i]->IsDirt())
                    marked.push_back(order[i]);
                i++;
            }
        return marked;
    }
    void Die(Follower* f)
    {
        for (std::size_t i = 0; i < order.size(); i++)
            if (order[i] == f)
                dead[i] = true;
    }
    std::vector<const Cell*> Order() const
    {
        std::vector<const Cell*> cells;
        for (std::size_t i = 0; i < order.size(); i++)
            cells.push_back(dead[i] ? nullptr : order[i]);
        return cells;
    }
};

// The seeded draws of a run: next(n) is one of 0 to n - 1.
struct Draws {
    explicit Draws(std::uint32_t seed) : state(seed) {}
    std::uint32_t operator()(std::uint32_t n)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    }
    std::uint32_t state;
};

} // namespace

// Seeded runs of connections, deaths, disconnections, walks, copies and
// refreshes of followers, through short lists and long ones (an option tag's,
// thousands long in use): every step leaves the order the rules give, a walk
// marks the followers the whole walk marks in the order it marks them, and
// IsConnected answers by the record for every cell ever connected.
TEST(Synapser, LongListsKeepTheOrderAndTheMarksOfTheRules)
{
    std::vector<const Follower*> marks;
    Follower::s_marks = &marks;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Draws next(seed);
        std::vector<std::unique_ptr<Follower>> cells;
        Synapser syn;
        ListModel model;
        for (int step = 0; step < 900; step++) {
            const std::uint32_t op = next(20);
            if (op < 9 || cells.empty()) {
                cells.push_back(std::make_unique<Follower>());
                cells.back()->m_no_mark = next(8) == 0;
                if (next(2) == 0)
                    cells.back()->Refresh();
                syn.AddAndShrink(cells.back()->ThisSMM());
                model.Add(cells.back().get());
            } else if (op < 12) {
                std::unique_ptr<Follower>& f = cells[next(std::uint32_t(cells.size()))];
                if (f != nullptr) {
                    model.Die(f.get());
                    f.reset();
                }
            } else if (op < 14) {
                Follower* f = cells[next(std::uint32_t(cells.size()))].get();
                if (f != nullptr) {
                    syn.Disconnect(f->ThisSM());
                    model.Disconnect(f);
                }
            } else if (op == 14 || op == 16) {
                const std::vector<const Follower*> expected = model.Walk();
                marks.clear();
                syn.SetDirtConnectedCells();
                ASSERT_EQ(marks, expected) << "step " << step;
            } else if (op == 17 || op == 18) {
                // One follower refreshed, as an object's panel is.
                if (Follower* f = cells[next(std::uint32_t(cells.size()))].get())
                    f->Refresh();
            } else if (op == 19) {
                for (std::size_t i = next(4); i < cells.size(); i += 4)
                    if (cells[i] != nullptr)
                        cells[i]->Refresh();
            } else {
                Synapser copy;
                copy.Copy(syn);
                syn.Copy(copy);
            }
            ASSERT_EQ(Order(syn), model.Order()) << "step " << step << ", operation " << op;
            for (const std::unique_ptr<Follower>& f : cells)
                if (f != nullptr) {
                    bool in = false;
                    for (Follower* m : model.order)
                        in = in || m == f.get();
                    ASSERT_EQ(syn.IsConnected(f->ThisSM()), in) << "step " << step;
                }
        }
    }
    Follower::s_marks = nullptr;
}

// Seeded runs over more long lists than there are follow marks, a follower
// often in several of them (a panel's controls in the lists of the tags they
// show): each walk marks what the whole walk of that list marks, whichever
// lists its refreshed followers also belong to, whenever they joined and
// whichever list's copy brought them.
TEST(Synapser, LongListsSharingFollowersEachMarkTheirOwnRefreshed)
{
    std::vector<const Follower*> marks;
    Follower::s_marks = &marks;
    constexpr int kLists = 11;
    for (unsigned seed : {7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(seed);
        Draws next(seed);
        std::vector<std::unique_ptr<Follower>> cells;
        std::vector<Synapser> lists(kLists);
        std::vector<ListModel> models(kLists);
        for (int i = 0; i < 40 * kLists; i++) {
            cells.push_back(std::make_unique<Follower>());
            lists[std::size_t(i % kLists)].AddAndShrink(cells.back()->ThisSMM());
            models[std::size_t(i % kLists)].Add(cells.back().get());
        }
        for (int step = 0; step < 1500; step++) {
            const std::uint32_t op = next(16);
            const std::size_t l = next(kLists);
            if (op < 2) {
                // A follower of some list joins another one.
                Follower* f = cells[next(std::uint32_t(cells.size()))].get();
                if (f != nullptr && !lists[l].IsConnected(f->ThisSM())) {
                    lists[l].AddAndShrink(f->ThisSMM());
                    models[l].Add(f);
                }
            } else if (op == 2) {
                std::unique_ptr<Follower>& f = cells[next(std::uint32_t(cells.size()))];
                if (f != nullptr) {
                    for (ListModel& m : models)
                        m.Die(f.get());
                    f.reset();
                }
            } else if (op == 3) {
                // A tag's copy: the list takes another one's followers,
                // which carry that list's follow mark, not its own.
                const std::size_t from = next(kLists);
                if (from != l) {
                    lists[l].Copy(lists[from]);
                    models[l] = models[from];
                }
            } else if (op < 9) {
                const std::vector<const Follower*> expected = models[l].Walk();
                marks.clear();
                lists[l].SetDirtConnectedCells();
                ASSERT_EQ(marks, expected) << "step " << step << ", list " << l;
                ASSERT_EQ(Order(lists[l]), models[l].Order()) << "step " << step;
            } else {
                if (Follower* f = cells[next(std::uint32_t(cells.size()))].get())
                    f->Refresh();
            }
        }
    }
    Follower::s_marks = nullptr;
}

// A long list that has not walked while more followed cells were refreshed
// than the log of them keeps still marks the one refreshed among its own.
TEST(Synapser, ALongListBehindTheLogOfCellsRefreshedStillMarksThem)
{
    Followers f(20);
    f.syn.SetDirtConnectedCells();
    f.syn.SetDirtConnectedCells();
    f[5].Refresh();
    Follower passing;
    Synapser other;
    other.AddAndShrink(passing.ThisSMM());
    for (int i = 0; i < 70000; i++) {
        passing.SetDirt();
        passing.Refresh();
    }
    for (int i = 0; i < 20; i++)
        f[i].m_set_dirt = 0;
    f.syn.SetDirtConnectedCells();
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(f[i].m_set_dirt, i == 5 ? 1 : 0) << i;
}

// A long list that has not looked while more followed cells went than the
// log of them keeps still drops its dead connection, keeping the order.
TEST(Synapser, ALongListBehindTheLogOfCellsGoneStillDropsItsDead)
{
    Followers f(20);
    f.cells[3].reset();
    for (int i = 0; i < 70000; i++) {
        Follower passing;
        Synapser other;
        other.AddAndShrink(passing.ThisSMM());
    }
    Follower last;
    f.syn.AddAndShrink(last.ThisSMM());
    std::vector<const Cell*> expected;
    for (int i = 0; i < 20; i++)
        if (i != 3)
            expected.push_back(&f[i]);
    expected.push_back(&last);
    EXPECT_EQ(Order(f.syn), expected);
    EXPECT_TRUE(f.syn.IsConnected(f[4].ThisSM()));
}

}  // namespace Synapser_test
