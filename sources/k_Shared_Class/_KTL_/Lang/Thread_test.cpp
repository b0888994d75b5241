#include "_KTL_/Lang/Thread.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include "testing/AsrtDeath.h"

namespace Thread_test {

namespace {

constexpr int kMaxThreads = 64;

// The items a run must keep: sparse, irregular, and always the last one, so a
// chunking that drops the tail shows in the result.
bool Kept(int i, int n)
{
    return i == n - 1 || (static_cast<unsigned>(i) * 2654435761u) % 97u == 5u;
}

std::vector<int> SerialResult(int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; i++)
        if (Kept(i, n))
            out.push_back(i);
    return out;
}

std::vector<int> Values(const DynamicArray<int>& a)
{
    return std::vector<int>(a.m_array, a.m_array + a.Count());
}

// What one EvalTR call saw.
struct Chunk {
    bool ran = false;
    int start = -1;
    int count = 0;
    int worker = -2;
    std::thread::id thread;
};

// Keeps the indices of the kept items; records each chunk in the slot of its
// worker index (slot 0 for the calling thread), so no two threads share a slot.
struct KeepEval {
    int m_n;
    int m_limit;
    Container<DynamicArray<int>> m_tr_kept;
    DynamicArray<int> m_kept;
    std::vector<Chunk> m_chunks = std::vector<Chunk>(kMaxThreads + 1);

    KeepEval(int n, int limit) : m_n(n), m_limit(limit) {}

    int CountTR() const { return m_n; }
    int SerialLimitTR() const { return m_limit; }
    Container<DynamicArray<int>>& ThreadListsTR() { return m_tr_kept; }
    DynamicArray<int>& ListTR() { return m_kept; }

    void EvalTR(Interval range)
    {
        Chunk& c = m_chunks[g_trI + 1];
        c = Chunk{true, range.StartI(), range.Size(), g_trI, std::this_thread::get_id()};
        DynamicArray<int>& out = g_trI == -1 ? m_kept : m_tr_kept.GetM(g_trI);
        for (int i = range.StartI(); i < range.EndNextI(); i++)
            if (Kept(i, m_n))
                out.AddItemToArray(i, 256);
    }

    std::vector<Chunk> WorkerChunks() const
    {
        std::vector<Chunk> out;
        for (int j = 1; j <= kMaxThreads; j++)
            if (m_chunks[j].ran)
                out.push_back(m_chunks[j]);
        return out;
    }
};

struct ChunkCase {
    int n;
    int threads;
    std::vector<std::pair<int, int>> chunks;
};

TEST(TrEvalClass, SplitsIntoContiguousChunksAndJoinsInItemOrder)
{
    const ChunkCase cases[] = {
        {100000, 8, {{0, 12500}, {12500, 12500}, {25000, 12500}, {37500, 12500},
                     {50000, 12500}, {62500, 12500}, {75000, 12500}, {87500, 12500}}},
        {100001, 8, {{0, 12501}, {12501, 12501}, {25002, 12501}, {37503, 12501},
                     {50004, 12501}, {62505, 12501}, {75006, 12501}, {87507, 12494}}},
        {10, 4, {{0, 3}, {3, 3}, {6, 3}, {9, 1}}},
        {3, 4, {{0, 1}, {1, 1}, {2, 1}}},
        // Above 2^24 a single-precision chunk would leave the last item out.
        {16777217, 2, {{0, 8388609}, {8388609, 8388608}}},
    };
    const std::thread::id caller = std::this_thread::get_id();
    for (const ChunkCase& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.n << " items on " << tc.threads << " threads");
        KeepEval e(tc.n, 99999);
        TrEvalClass<KeepEval>(&e, tc.threads);
        EXPECT_EQ(g_trCount, tc.threads);
        EXPECT_EQ(g_trI, -1);
        EXPECT_FALSE(e.m_chunks[0].ran);
        std::vector<Chunk> chunks = e.WorkerChunks();
        ASSERT_EQ(chunks.size(), tc.chunks.size());
        for (size_t j = 0; j < chunks.size(); j++) {
            EXPECT_EQ(chunks[j].worker, static_cast<int>(j));
            EXPECT_EQ(chunks[j].start, tc.chunks[j].first);
            EXPECT_EQ(chunks[j].count, tc.chunks[j].second);
            EXPECT_NE(chunks[j].thread, caller);
        }
        EXPECT_EQ(Values(e.m_kept), SerialResult(tc.n));
        // One list per thread, including those that got no chunk; all copied, none emptied.
        ASSERT_EQ(e.m_tr_kept.Count(), tc.threads);
        int parts = 0;
        for (int j = 0; j < tc.threads; j++)
            parts += e.m_tr_kept.Get(j).Count();
        EXPECT_EQ(parts, e.m_kept.Count());
        if (tc.threads > static_cast<int>(tc.chunks.size())) {
            EXPECT_EQ(e.m_tr_kept.Get(tc.threads - 1).Count(), 0);
        }
    }
}

TEST(TrEvalClass, AutomaticCountStaysOnCallerUpToTheSerialLimit)
{
    struct Case {
        int n;
        int limit;
    };
    // The limits of the two snap phases: the bubble test and the element pick.
    const Case cases[] = {{99999, 99999}, {100000, 99999}, {15, 15}, {16, 15}};
    const int hw = TrHardwareThreads();
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.n << " items, limit " << tc.limit);
        KeepEval e(tc.n, tc.limit);
        TrEvalClass<KeepEval>(&e, -1);
        EXPECT_EQ(Values(e.m_kept), SerialResult(tc.n));
        if (tc.n <= tc.limit || hw == 1) {
            EXPECT_EQ(g_trCount, 1);
            EXPECT_TRUE(e.m_chunks[0].ran);
            EXPECT_EQ(e.m_chunks[0].start, 0);
            EXPECT_EQ(e.m_chunks[0].count, tc.n);
            EXPECT_EQ(e.m_chunks[0].thread, std::this_thread::get_id());
            EXPECT_EQ(e.m_tr_kept.Count(), 0);
        } else {
            EXPECT_EQ(g_trCount, hw);
            EXPECT_FALSE(e.m_chunks[0].ran);
            EXPECT_EQ(e.m_tr_kept.Count(), hw);
            EXPECT_EQ(e.WorkerChunks()[0].count, (tc.n + hw - 1) / hw);
        }
    }
}

TEST(TrEvalClass, OneExplicitThreadRunsOnCallerWithoutLists)
{
    KeepEval e(200000, 99999);
    TrEvalClass<KeepEval>(&e, 1);
    EXPECT_EQ(g_trCount, 1);
    EXPECT_EQ(e.m_chunks[0].thread, std::this_thread::get_id());
    EXPECT_EQ(e.m_chunks[0].count, 200000);
    EXPECT_EQ(e.m_tr_kept.Count(), 0);
    EXPECT_EQ(Values(e.m_kept), SerialResult(200000));
}

#if defined(__linux__)
// Narrows the CPUs the test may run on, as taskset does, and widens them again.
class TrEvalClassAffinity : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sched_getaffinity(0, sizeof(m_saved), &m_saved), 0); }
    void TearDown() override { sched_setaffinity(0, sizeof(m_saved), &m_saved); }

    // Allows the first count CPUs of the saved set; false when it has fewer.
    bool AllowFirst(int count)
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; cpu++) {
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &set);
                taken++;
            }
        }
        return taken == count && sched_setaffinity(0, sizeof(set), &set) == 0;
    }

    cpu_set_t m_saved;
};

TEST_F(TrEvalClassAffinity, AutomaticCountIsTheCpusTheProcessMayUse)
{
    for (int cpus : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << cpus << " CPUs allowed");
        if (!AllowFirst(cpus))
            break;
        EXPECT_EQ(TrHardwareThreads(), cpus);
        KeepEval e(100000, 99999);
        TrEvalClass<KeepEval>(&e, -1);
        EXPECT_EQ(g_trCount, cpus);
        EXPECT_EQ(e.m_tr_kept.Count(), cpus == 1 ? 0 : cpus);
        EXPECT_EQ(Values(e.m_kept), SerialResult(100000));
    }
}
#endif

// An owned result record; counts the live ones.
// Made on the worker threads: the count of live picks must be atomic.
struct Pick {
    static std::atomic<int> live;
    int item = -1;
    Pick() { live++; }
    ~Pick() { live--; }
};
std::atomic<int> Pick::live = 0;

struct PickEval {
    int m_n;
    Container<Container<Pick>> m_tr_picks;
    Container<Pick> m_picks;

    int CountTR() const { return m_n; }
    int SerialLimitTR() const { return 15; }
    Container<Container<Pick>>& ThreadListsTR() { return m_tr_picks; }
    Container<Pick>& ListTR() { return m_picks; }

    void EvalTR(Interval range)
    {
        Container<Pick>& out = g_trI == -1 ? m_picks : m_tr_picks.GetM(g_trI);
        for (int i = range.StartI(); i < range.EndNextI(); i++)
            if (Kept(i, m_n))
                out.AddNew(8).item = i;
    }
};

TEST(TrEvalClass, OwnedResultsAreMovedOutOfThreadLists)
{
    {
        PickEval e{5000, {}, {}};
        TrEvalClass<PickEval>(&e, 6);
        std::vector<int> items;
        for (int i = 0; i < e.m_picks.Count(); i++)
            items.push_back(e.m_picks.Get(i).item);
        EXPECT_EQ(items, SerialResult(5000));
        ASSERT_EQ(e.m_tr_picks.Count(), 6);
        for (int j = 0; j < 6; j++)
            EXPECT_EQ(e.m_tr_picks.Get(j).Count(), 0);
        EXPECT_EQ(Pick::live.load(), e.m_picks.Count());
    }
    EXPECT_EQ(Pick::live.load(), 0);
}

// Refuses the start with the given number (0 = the first), as the system does
// when it has no thread left.
int g_refuse_at = -1;
int g_starts = 0;
std::thread RefusingStarter(void (*body)(void*), void* arg)
{
    if (g_starts++ == g_refuse_at)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread constructor failed");
    return TrStartThread(body, arg);
}

class TrEvalClassRefused : public testing::Test {
protected:
    void TearDown() override { g_trThreadStarter = &TrStartThread; }
};

TEST_F(TrEvalClassRefused, RefusedThreadLeavesRestToCaller)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (int refuse_at : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "start " << refuse_at << " refused");
        g_refuse_at = refuse_at;
        g_starts = 0;
        g_trThreadStarter = &RefusingStarter;
        KeepEval e(1000, 99999);
        TrEvalClass<KeepEval>(&e, 4);
        EXPECT_EQ(g_trI, -1);
        EXPECT_EQ(Values(e.m_kept), SerialResult(1000));
        std::vector<Chunk> chunks = e.WorkerChunks();
        ASSERT_EQ(chunks.size(), 4u);
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(chunks[j].worker, j);
            EXPECT_EQ(chunks[j].start, j * 250);
            EXPECT_EQ(chunks[j].thread == caller, j >= refuse_at) << "chunk " << j;
        }
    }
}

// Starts a loop of its own from inside its evaluation.
struct NestedEval {
    Container<DynamicArray<int>> m_tr;
    DynamicArray<int> m_list;
    int CountTR() const { return 100; }
    int SerialLimitTR() const { return 0; }
    Container<DynamicArray<int>>& ThreadListsTR() { return m_tr; }
    DynamicArray<int>& ListTR() { return m_list; }
    void EvalTR(Interval)
    {
        KeepEval inner(10, 99999);
        TrEvalClass<KeepEval>(&inner, 1);
    }
};

TEST(TrEvalClassDeathTest, ProgrammingErrorsStop)
{
    EXPECT_ASRT(
        {
            NestedEval e;
            TrEvalClass<NestedEval>(&e, 2);
        },
        "TrEvalClass", "g_trI==-1");
    EXPECT_ASRT(
        {
            KeepEval e(0, 99999);
            TrEvalClass<KeepEval>(&e, 2);
        },
        "TrEvalClass", "core_incr>0");
    EXPECT_ASRT(
        {
            KeepEval e(100, 99999);
            TrEvalClass<KeepEval>(&e, 2);
            TrEvalClass<KeepEval>(&e, 2);
        },
        "AllocContNew", "new_count>0 && m_count==0 && m_count_mem==0");
    EXPECT_ASRT(
        {
            KeepEval e(100, 99999);
            TrEvalClass<KeepEval>(&e, 0);
        },
        "TrEvalClass", "thread_count>=1");
}

} // namespace

}  // namespace Thread_test
