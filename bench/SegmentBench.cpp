// The segment layer's goals: line records written and read back through the
// segment stream against the same six int32 per record through the memory
// block directly; and the bubble rows of an intersection sorted and joined
// (SortBubblePnts) against std::sort of the same pointers by start parameter
// followed by the same join.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/MemBlock.h"
#include "bench/SideBySide.h"

namespace {

void BM_LineRecordExportImport_vs_MemBlockInts(benchmark::State& state)
{
    constexpr int kLines = 100000;
    Points<double> store;
    for (int i = 0; i < 1000; i++)
        store.AddPnt(Vec3<double>(i, 0, 0));
    std::vector<LineSegment<double>> lines(kLines);
    std::vector<LineSegment<double>> read(kLines);
    struct Record {
        std::int32_t v[6];
    };
    std::vector<Record> records(kLines), read_records(kLines);
    std::mt19937 rng(14);
    for (int i = 0; i < kLines; i++) {
        lines[i].AllocLine(store, int(rng() % 1000), int(rng() % 1000));
        if (i % 3 == 0)
            lines[i].PM(1).AllocUv(Interval1D(int(rng() % 1000), 2));
        for (int r = 0; r < 2; r++) {
            records[i].v[3 * r] = lines[i].Pnt(r);
            records[i].v[3 * r + 1] = lines[i].Uv(r).m_startI;
            records[i].v[3 * r + 2] = lines[i].Uv(r).m_count;
        }
    }
    long module_ok = 0, reference_sum = 0;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            MemBlock block(1024);
            MemBlockWriter writer(block);
            for (const LineSegment<double>& line : lines)
                line.Export(writer);
            MemBlockReader reader(block);
            long ok = 0;
            for (LineSegment<double>& line : read)
                ok += line.Import(reader, 2018.31);
            module_ok = ok;
            benchmark::DoNotOptimize(read.data());
        },
        [&] {
            MemBlock block(1024);
            MemBlockWriter writer(block);
            for (const Record& rec : records)
                for (std::int32_t v : rec.v)
                    writer.WriteNextRaw(&v, sizeof(v));
            MemBlockReader reader(block);
            long sum = 0;
            for (Record& rec : read_records) {
                for (std::int32_t& v : rec.v)
                    sum += reader.ReadNext(v);
            }
            reference_sum = sum;
            benchmark::DoNotOptimize(read_records.data());
        });
    // Positions are not in the record: the store gives them.
    for (LineSegment<double>& line : read)
        line.RefreshPos(store);
    if (module_ok != kLines || reference_sum != 6L * kLines || !read[kLines - 1].IsEqual(lines[kLines - 1]) ||
        !read[kLines / 3 * 3].IsEqual(lines[kLines / 3 * 3]))
        state.SkipWithError("records did not come back");
}

// What SortBubblePnts does after its sort, for the reference.
void JoinRow(Bubble2Pnt<double>** b, int& n, e_PAxis axis)
{
    int k = 0;
    for (int i = 1; i < n; i++) {
        Bubble2Pnt<double>* next = b[i];
        Bubble2Pnt<double>& kept = *b[k];
        if (kept.m_t1 + 1e-4 >= next->m_t0) {
            kept.m_t1 = next->m_t1;
            kept.m_p1 = next->m_p1;
            kept.Set2Pnt(kept.m_p0, kept.m_p1, axis);
            delete next;
        } else {
            k = k + 1;
            b[k] = next;
        }
    }
    n = k + 1;
}

// kRows rows of n bubbles over disjoint intervals, each in an order of its own.
void SortBubbleRows(benchmark::State& state, int n, int kRows, int kSorts, double goal)
{
    LineSegment<double> line;
    line.AllocLinePos(Vec3<double>(0, 0, 0), Vec3<double>(1, 2, 3));
    CutSegment<double> cut(line);
    std::vector<std::vector<Bubble2Pnt<double>*>> orders(kRows);
    std::mt19937_64 rng(7);
    const e_PAxis axis(6);
    for (int r = 0; r < kRows; r++) {
        Container<Bubble2Pnt<double>>& row = cut.m_bubble.AddNew(kRows);
        cut.m_radius.AddItemToArray(1.0, kRows);
        for (int i = 0; i < n; i++) {
            Bubble2Pnt<double>& b = row.AddNew(n);
            b.m_t0 = double(i) / n;
            b.m_t1 = b.m_t0 + 0.5 / n;
            b.m_p0 = line.CalcPnt(b.m_t0);
            b.m_p1 = line.CalcPnt(b.m_t1);
            b.Set2Pnt(b.m_p0, b.m_p1, axis);
        }
        orders[r].assign(row.m_array, row.m_array + n);
        std::shuffle(orders[r].begin(), orders[r].end(), rng);
    }
    std::vector<Bubble2Pnt<double>*> work(n);
    const size_t bytes = sizeof(Bubble2Pnt<double>*) * size_t(n);
    orbak_bench::SideBySide(
        state, goal,
        [&] {
            for (int i = 0; i < kSorts; i++) {
                const int r = i % kRows;
                Container<Bubble2Pnt<double>>& row = cut.m_bubble.GetM(r);
                std::memcpy(row.m_array, orders[r].data(), bytes);
                row.m_count = n;
                cut.SortBubblePnts(r, axis);
                benchmark::DoNotOptimize(row.m_array);
            }
        },
        [&] {
            for (int i = 0; i < kSorts; i++) {
                std::memcpy(work.data(), orders[i % kRows].data(), bytes);
                std::sort(work.begin(), work.end(),
                          [](const Bubble2Pnt<double>* a, const Bubble2Pnt<double>* b) { return a->m_t0 < b->m_t0; });
                int count = n;
                JoinRow(work.data(), count, axis);
                benchmark::DoNotOptimize(work.data());
            }
        });
    for (int r = 0; r < kRows; r++) {
        const Container<Bubble2Pnt<double>>& row = cut.m_bubble.Get(r);
        const auto by_t0 = [](const Bubble2Pnt<double>* a, const Bubble2Pnt<double>* b) { return a->m_t0 < b->m_t0; };
        if (row.Count() != n || !std::is_sorted(row.m_array, row.m_array + n, by_t0))
            state.SkipWithError("row not sorted");
    }
}

void BM_SortBubblePnts15_vs_StdSort(benchmark::State& state)
{
    SortBubbleRows(state, 15, 64, 100000, 1.0);
}

void BM_SortBubblePnts1000_vs_StdSort(benchmark::State& state)
{
    SortBubbleRows(state, 1000, 16, 1000, 2.5);
}

} // namespace

BENCHMARK(BM_LineRecordExportImport_vs_MemBlockInts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBubblePnts15_vs_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBubblePnts1000_vs_StdSort)->Unit(benchmark::kMillisecond);
