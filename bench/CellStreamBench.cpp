// The cell stream of a hierarchy of 10,000 cells with 10 tags each, exported
// and imported again, against writing and reading the same bytes (names,
// keys, sizes, version texts and values) with MemBlockWriter and
// MemBlockReader directly into plain records.
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/MemBlock.h"
#include "bench/SideBySide.h"

namespace {

class BenchStreamCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("BenchStreamCell"), HCell::CellSKeyStat(), "BenchStreamCell")
    static Cell* Create() { return new BenchStreamCell(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9901, Base, Width, DblCell, 1.0, 1.0)
    TAG_VALUE(9902, 9901, Height, DblCell, 2.0, 2.0)
    TAG_VALUE(9903, 9902, Depth, DblCell, 3.0, 3.0)
    TAG_VALUE(9904, 9903, Offset, DblCell, 0.5, 0.5)
    TAG_VALUE(9905, 9904, Count, IntCell, 4, 4)
    TAG_VALUE(9906, 9905, Steps, IntCell, 12, 12)
    TAG_VALUE(9907, 9906, Sides, IntCell, 6, 6)
    TAG_VALUE(9908, 9907, Segments, IntCell, 8, 8)
    TAG_VALUE(9909, 9908, Closed, BoolCell, true, true)
    TAG_VALUE(9910, 9909, Visible, BoolCell, false, false)
    TAGS_BLOCK_END(9910)

    BenchStreamCell() { AllocTags(); }
};

constexpr int kMid = 99;
constexpr int kLeavesPerMid = 100;
constexpr int kTags = 10;

// The plain record the reference reads into.
struct Values {
    double m_dbl[4];
    std::int32_t m_int[4];
    bool m_bool[2];
};

// One tag's name, key and value width, as the reference writes them.
struct Field {
    std::vector<std::int16_t> m_name;
    std::uint64_t m_key;
    int m_width;
};

void SetUpOnce()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        RegisterCells();
    }
    if (s_cell_table.FindP(CellTableKey{BenchStreamCell::CellSKeyStat()}) == nullptr)
        Register<BenchStreamCell>();
}

std::vector<std::int16_t> StringForm(const char* text)
{
    std::vector<std::int16_t> form;
    for (const char* c = text; *c != 0; c++)
        form.push_back(static_cast<signed char>(*c));
    return form;
}

void WriteText(MemBlockWriter& writer, const std::vector<std::int16_t>& form)
{
    const std::int32_t count = static_cast<std::int32_t>(form.size());
    writer.WriteNextRaw(&count, sizeof(count));
    writer.WriteNextRaw(form.data(), 2 * form.size());
}

// Reads a text of at most 32 characters and compares it with form.
bool ReadText(MemBlockReader& reader, const std::vector<std::int16_t>& form)
{
    std::int32_t count = 0;
    std::int16_t chars[32];
    if (!reader.ReadNext(count) || count < 0 || count > 32 || !reader.ReadNextRaw(chars, 2 * std::uint64_t(count)))
        return false;
    return static_cast<std::size_t>(count) == form.size() && std::memcmp(chars, form.data(), 2 * form.size()) == 0;
}

void BM_CellStreamHierarchy_vs_MemBlockDirect(benchmark::State& state)
{
    SetUpOnce();
    BenchStreamCell root;
    std::vector<BenchStreamCell*> cells{&root};
    for (int m = 0; m < kMid; m++) {
        BenchStreamCell* mid = new BenchStreamCell();
        root.ConnectChild(mid, 16);
        cells.push_back(mid);
        for (int l = 0; l < kLeavesPerMid; l++) {
            BenchStreamCell* leaf = new BenchStreamCell();
            mid->ConnectChild(leaf, 16);
            cells.push_back(leaf);
        }
    }
    for (std::size_t i = 0; i < cells.size(); i++) {
        cells[i]->WidthM().m_value = static_cast<double>(i);
        cells[i]->CountM().m_value = static_cast<std::int32_t>(i);
    }

    std::vector<Field> fields;
    for (int t = 0; t < kTags; t++) {
        const Tag& tag = static_cast<const Tag&>(root.Tags().Get(t));
        const std::uint64_t key = tag.Get().CellSKey();
        fields.push_back(Field{StringForm(tag.Name().String()), key, key == BoolCell::CellSKeyStat() ? 1 : key == IntCell::CellSKeyStat() ? 4 : 8});
    }
    const std::vector<std::int16_t> version = StringForm("2018.310000");
    std::vector<Values> plain(cells.size());
    for (std::size_t i = 0; i < cells.size(); i++)
        plain[i] = Values{{static_cast<double>(i), 2.0, 3.0, 0.5}, {static_cast<std::int32_t>(i), 12, 6, 8}, {true, false}};
    std::vector<Values> read(cells.size());

    bool module_ok = true;
    bool reference_ok = true;
    orbak_bench::SideBySide(
        state, 4.0,
        [&] {
            MemBlock mb(1024);
            MemBlockWriter writer(mb);
            for (BenchStreamCell* cell : cells)
                module_ok &= cell->Export(writer);
            MemBlockReader reader(mb);
            for (BenchStreamCell* cell : cells)
                module_ok &= cell->Import(reader, kCellStreamVersion);
        },
        [&] {
            MemBlock mb(1024);
            MemBlockWriter writer(mb);
            const std::int32_t count = kTags;
            for (const Values& v : plain) {
                writer.WriteNextRaw(&count, sizeof(count));
                const void* value[kTags] = {&v.m_dbl[0], &v.m_dbl[1], &v.m_dbl[2], &v.m_dbl[3], &v.m_int[0],
                                            &v.m_int[1], &v.m_int[2], &v.m_int[3], &v.m_bool[0], &v.m_bool[1]};
                for (int t = 0; t < kTags; t++) {
                    const Field& f = fields[t];
                    WriteText(writer, f.m_name);
                    writer.WriteNextRaw(&f.m_key, sizeof(f.m_key));
                    const std::uint64_t size = 4 + 2 * version.size() + f.m_width + 1;
                    writer.WriteNextRaw(&size, sizeof(size));
                    WriteText(writer, version);
                    writer.WriteNextRaw(value[t], f.m_width);
                    const std::uint8_t closing = 0;
                    writer.WriteNextRaw(&closing, sizeof(closing));
                }
            }
            MemBlockReader reader(mb);
            for (Values& v : read) {
                std::int32_t n = 0;
                reference_ok &= reader.ReadNext(n) && n == kTags;
                void* value[kTags] = {&v.m_dbl[0], &v.m_dbl[1], &v.m_dbl[2], &v.m_dbl[3], &v.m_int[0],
                                      &v.m_int[1], &v.m_int[2], &v.m_int[3], &v.m_bool[0], &v.m_bool[1]};
                for (int t = 0; t < kTags; t++) {
                    const Field& f = fields[t];
                    std::uint64_t key = 0, size = 0;
                    std::uint8_t closing = 0;
                    reference_ok &= ReadText(reader, f.m_name) && reader.ReadNext(key) && key == f.m_key &&
                                    reader.ReadNext(size) && ReadText(reader, version) &&
                                    reader.ReadNextRaw(value[t], f.m_width) && reader.ReadNext(closing);
                }
            }
        });
    if (!module_ok || !reference_ok)
        state.SkipWithError("a stream did not read back");
    benchmark::DoNotOptimize(read.data());
}
BENCHMARK(BM_CellStreamHierarchy_vs_MemBlockDirect)->Unit(benchmark::kMillisecond);

} // namespace
