// The option tree's root, side by side with the standard hash map: the lookup
// of a root tag by name over its 90 names, and the tag Opt -> SnapData ->
// Mode reached through its tag path, against a map from the path's text to
// the tag. Each side gets the same input: the names as C strings, the path as
// it is built once; the answer's holders, made once, as the map's key is
// (an Index is a self-mastered record of its own).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"

namespace {

// The stand-in host first: the option tree's UV options hold host materials.
void FillOptBenchCellTable()
{
    orbak_bench::BenchHost();
}

// The root tags' names, in block order, from a built root.
std::vector<std::string> RootTagNames(const Opt& root)
{
    std::vector<std::string> names;
    for (int i = 0; i < root.Tags().Count(); i++)
        names.emplace_back(root.Tags().Get(i).Name().String());
    return names;
}

constexpr int kOptBenchRounds = 1000;

void BM_OptTagIndexByName_vs_UnorderedMap(benchmark::State& state)
{
    FillOptBenchCellTable();
    const Opt root;
    const std::vector<std::string> names = RootTagNames(root);
    std::vector<const char*> queries;
    for (const std::string& n : names)
        queries.push_back(n.c_str());
    std::unordered_map<std::string_view, int> map;
    for (int i = 0; i < static_cast<int>(names.size()); i++)
        map.emplace(names[i], i);
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            int sum = 0;
            for (int r = 0; r < kOptBenchRounds; r++)
                for (const char* q : queries) {
                    benchmark::DoNotOptimize(q);
                    sum += Opt::TagIndexByName(q);
                }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            int sum = 0;
            for (int r = 0; r < kOptBenchRounds; r++)
                for (const char* q : queries) {
                    benchmark::DoNotOptimize(q);
                    const auto it = map.find(std::string_view(q));
                    sum += it != map.end() ? it->second : -1;
                }
            benchmark::DoNotOptimize(sum);
        });
}

void BM_OptTagPathToTag_vs_UnorderedMap(benchmark::State& state)
{
    FillOptBenchCellTable();
    Opt root;
    const int snap = Opt::TagIndexByName("SnapData");
    const int mode = SnapOpt::TagIndexByNameInBlock("Mode");
    TagPath path;
    path.AddItem(Opt::CellSKeyStat(), snap, SnapOpt::CellSKeyStat(), "SnapData", 2);
    path.AddItem(SnapOpt::CellSKeyStat(), mode, ec_UcsMode::CellSKeyStat(), "Mode", 2);
    path.SetLastName("Mode");
    path.SetText("Opt", Opt::CellSKeyStat(), "SnapData", SnapOpt::CellSKeyStat(), "Mode", ec_UcsMode::CellSKeyStat());
    Tag* const target = &root.SnapDataM().ModeTagM();
    const std::string key = path.Text().String();
    std::unordered_map<std::string, Tag*> map;
    map.emplace(key, target);
    // A map of paths as a panel holds them: every root tag's own path beside it.
    for (const std::string& n : RootTagNames(root))
        map.emplace("Opt(b6b7589b51233f08)->" + n, nullptr);
    const std::string* query = &key;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            std::uintptr_t sum = 0;
            SSlave<HCell> cell;
            Index index;
            for (int r = 0; r < kOptBenchRounds; r++) {
                benchmark::DoNotOptimize(&path);
                if (HCell::TagPathToTag(root, cell, index, path, -1))
                    sum += reinterpret_cast<std::uintptr_t>(&cell.ObjM().TagsM().GetM(index.Int()));
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            std::uintptr_t sum = 0;
            for (int r = 0; r < kOptBenchRounds; r++) {
                benchmark::DoNotOptimize(query);
                const auto it = map.find(*query);
                if (it != map.end())
                    sum += reinterpret_cast<std::uintptr_t>(it->second);
            }
            benchmark::DoNotOptimize(sum);
        });
    if (&root.SnapDataM().ModeTagM() != target)
        state.SkipWithError("wrong tag");
}

} // namespace

BENCHMARK(BM_OptTagIndexByName_vs_UnorderedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OptTagPathToTag_vs_UnorderedMap)->Unit(benchmark::kMicrosecond);
