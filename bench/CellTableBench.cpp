// Creating 10^6 cells by class key through the cell table, against new of the
// same class: the table's share is one lookup, one call through the record
// and the key check of the new cell. The cells are deleted outside the timed
// part, since deleting is the same on both sides.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kCells = 1000000;

void FillCellTableOnce()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        RegisterCells();
    }
}

void BM_CellCreateByKey_vs_New(benchmark::State& state)
{
    FillCellTableOnce();
    std::vector<Cell*> cells(kCells);
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            for (int i = 0; i < kCells; i++)
                cells[i] = Cell::Create(CellKey::Cell);
            benchmark::DoNotOptimize(cells.data());
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < kCells; i++)
                cells[i] = new Cell();
            benchmark::DoNotOptimize(cells.data());
            benchmark::ClobberMemory();
        },
        [&] {
            for (Cell* cell : cells)
                delete cell;
        });
}

} // namespace

BENCHMARK(BM_CellCreateByKey_vs_New)->Unit(benchmark::kMillisecond);
