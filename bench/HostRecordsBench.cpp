// The stand-in host's file encoding: 64 MiB written as 1024-byte memory
// records into a RecordWriter, the file written beside its target and
// renamed over it, mapped whole and its records read back one by one, against
// fwrite and fread of the same 1024-byte pieces through stdio.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "bench/BenchDir.h"
#include "bench/SideBySide.h"
#include "bench/StdioRecords.h"
#include "platform/host/sim/io/MappedFile.h"
#include "platform/host/sim/io/Records.h"
#include "platform/host/sim/io/ReplacingFile.h"

namespace {

constexpr std::size_t kRecord = 1024;
constexpr std::size_t kRecords = (std::size_t(64) << 20) / kRecord;

void BM_HostRecordsWriteRead_vs_FwriteFread(benchmark::State& state)
{
    orbak_bench::BenchDir dir;
    if (!dir.IsMade()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string module_path = dir.File("module.bin");
    const std::string reference_path = dir.File("reference.bin");
    std::vector<std::uint8_t> record(kRecord);
    for (std::size_t i = 0; i < kRecord; i++)
        record[i] = static_cast<std::uint8_t>(i * 7);
    std::uint64_t sum_module = 0, sum_reference = 0;
    bool ok = true;
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 1.5,
        [&] {
            orbak_host::RecordWriter w;
            for (std::size_t i = 0; i < kRecords; i++) {
                record[0] = static_cast<std::uint8_t>(i);
                w.WriteBytes(record.data(), kRecord);
            }
            ok = orbak_host::WriteFileReplacing(module_path, w.Data(), w.Size()) && ok;
            orbak_host::MappedFile file;
            ok = file.Open(module_path, std::size_t(1) << 30) && ok;
            orbak_host::RecordReader r(file.Bytes());
            std::uint8_t transfer[kRecord];
            std::span<const std::uint8_t> next;
            while (r.ReadBytesView(next, kRecord)) {
                std::memcpy(transfer, next.data(), next.size());
                sum_module += transfer[0];
            }
        },
        [&] { ok = orbak_bench::StdioWriteReadRecords(reference_path, record, kRecords, sum_reference) && ok; });
    if (!ok || sum_module != sum_reference)
        state.SkipWithError("the two sides did not move the same bytes");
}
BENCHMARK(BM_HostRecordsWriteRead_vs_FwriteFread)->Unit(benchmark::kMillisecond);

} // namespace
