// A 64 MiB chunk list written and read back through the disk gate, against
// fwrite and fread of the same bytes plus one pass of the CRC over them; and
// the CRC-64/WE itself against zlib's crc32 over the same 64 MiB.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <zlib.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "bench/BenchDir.h"
#include "bench/SideBySide.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"

namespace {

constexpr std::uint64_t kBytes = std::uint64_t(64) << 20;

std::unique_ptr<unsigned char[]> MakeData()
{
    std::unique_ptr<unsigned char[]> data(new unsigned char[kBytes]);
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t i = 0; i < kBytes; i++) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        data[i] = static_cast<unsigned char>(x >> 56);
    }
    return data;
}

using orbak_bench::BenchDir;

void BM_ChunkListDiskRoundTrip_vs_FwriteFreadCrc(benchmark::State& state)
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        RegisterCells();
    }
    BenchDir dir;
    if (!dir.IsMade()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::unique_ptr<unsigned char[]> data = MakeData();
    // As a writer builds it: a data block of 1024-byte blocks.
    Container<Chunk> list;
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, new Chunk(CellKey::Cell, 0), 1);
    MemBlockWriter writer(list.GetM(0).m_data);
    writer.WriteNextRaw(data.get(), kBytes);

    const std::string module_file = dir.File("module.orbak");
    const std::string reference_file = dir.File("reference.bin");
    bool module_ok = true;
    std::uint64_t reference_crc = 0;
    // Touched before the runs, so that the reference pays no page faults.
    const std::unique_ptr<unsigned char[]> back = MakeData();
    // Both sides wait for the file system: by the wall clock.
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 1.5,
        [&] {
            HddGate gate(Path<char>(module_file.c_str()));
            Container<Chunk> read;
            module_ok = WriteChunks(gate, list) && ReadChunks(gate, read) && module_ok;
        },
        [&] {
            std::FILE* out = std::fopen(reference_file.c_str(), "wb");
            std::fwrite(data.get(), kBytes, 1, out);
            std::fclose(out);
            std::FILE* in = std::fopen(reference_file.c_str(), "rb");
            if (std::fread(back.get(), kBytes, 1, in) == 1)
                reference_crc ^= Crc64WEFast(back.get(), kBytes);
            std::fclose(in);
        });
    if (!module_ok)
        state.SkipWithError("the chunk list did not round-trip");
    benchmark::DoNotOptimize(reference_crc);
}
BENCHMARK(BM_ChunkListDiskRoundTrip_vs_FwriteFreadCrc)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Crc64WE_vs_ZlibCrc32(benchmark::State& state)
{
    const std::unique_ptr<unsigned char[]> data = MakeData();
    std::uint64_t crc64 = 0;
    unsigned long crc32_value = 0;
    orbak_bench::SideBySide(
        state, 3.0, [&] { crc64 ^= Crc64WEFast(data.get(), kBytes); },
        [&] { crc32_value ^= crc32(0L, data.get(), static_cast<uInt>(kBytes)); });
    benchmark::DoNotOptimize(crc64);
    benchmark::DoNotOptimize(crc32_value);
}
BENCHMARK(BM_Crc64WE_vs_ZlibCrc32)->Unit(benchmark::kMillisecond);

} // namespace
