// The library scan of a view's refresh: Lib::RefreshLibView of a folder of
// 10^4 shape files (the folder scan, the byte-order sort, the list kept in
// line and the option pointed at its folder and file) against listing the
// same folder with std::filesystem::directory_iterator, keeping the names of
// the type's extension and sorting them with std::sort. Every other run the
// root's file list is emptied outside the time, so that half the scans
// build the whole list of file items again.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Lib.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "bench/BenchDir.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kLibFiles = 10000;

void LibScanCellsOnce()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        RegisterCells();
    }
}

class LibScanPath : public HCell {
    CELL_HEAD_IDENTITY(0x6c69627363616e31, HCell::CellSKeyStat(), "BenchLibScanPath")
    static Cell* Create() { return new LibScanPath(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(9981, Base, Path, StringCell, "")
    TAGS_BLOCK_END(9981)

    LibScanPath() { AllocTags(); }
};

void BM_LibRefreshLibView_vs_DirectoryIterator(benchmark::State& state)
{
    LibScanCellsOnce();
    orbak_bench::BenchDir dir;
    const std::string root = dir.File("lib");
    const std::string folder = root + "/ShapeLibDoor/Front";
    std::filesystem::create_directories(folder);
    // Made in an order unlike the sorted one.
    for (int i = 0; i < kLibFiles; i++) {
        char name[32];
        std::snprintf(name, sizeof(name), "/d%05d.s3d", (i * 7919) % kLibFiles);
        std::ofstream(folder + name) << "x";
    }
    std::ofstream(folder + "/notes.txt") << "x";

    LibScanPath path;
    path.PathM().m_value.SetString(root.c_str());
    Lib lib;
    lib.SetPresetPath(path.PathTagM());
    lib.Alloc();
    LibOpt opt;
    opt.LTypeM().m_value = 4;
    opt.DirM().m_value.SetString("Front");
    opt.FileM().m_value.SetString("d05000.s3d");

    std::vector<std::string> names;
    bool rebuild = false;
    std::size_t found = 0;
    orbak_bench::SideBySide(
        state, 1.25,
        [&] {
            lib.RefreshLibView(opt, -1, -1, true, true);
            found += static_cast<std::size_t>(opt.m_file_index);
        },
        [&] {
            names.clear();
            for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
                if (!entry.is_regular_file())
                    continue;
                std::string name = entry.path().filename().string();
                if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".s3d") == 0)
                    names.push_back(std::move(name));
            }
            std::sort(names.begin(), names.end());
            found += static_cast<std::size_t>(std::lower_bound(names.begin(), names.end(), "d05000.s3d") - names.begin());
        },
        [&] {
            rebuild = !rebuild;
            if (rebuild && lib.Libs().Get(4).m_dirs.Count() > 0)
                const_cast<LibDir&>(lib.Libs().Get(4).m_dirs.Get(0)).m_files.DeleteItems();
        });
    benchmark::DoNotOptimize(found);
    if (opt.m_file_index != 5000 || names.size() != kLibFiles)
        state.SkipWithError("the scans did not find every file");
}

} // namespace

BENCHMARK(BM_LibRefreshLibView_vs_DirectoryIterator)->Unit(benchmark::kMillisecond);
