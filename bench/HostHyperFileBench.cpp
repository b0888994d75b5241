// The stand-in host's stored-data stream as a module uses it: 64 MiB written
// as 1024-byte memory records through HyperFile::WriteMemory into a document
// file, which is mapped and read back record by record through
// HyperFile::ReadMemory (each record a copy the module frees), against fwrite
// and fread of the same 1024-byte pieces.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchDir.h"
#include "bench/SideBySide.h"
#include "bench/StdioRecords.h"
#include "platform/host/sdk/HyperFile.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"
#include "platform/host/sim/io/MappedFile.h"
#include "platform/host/sim/io/ReplacingFile.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace {

constexpr std::size_t kRecord = 1024;
constexpr std::size_t kRecords = (std::size_t(64) << 20) / kRecord;

void BM_HostHyperFileWriteRead_vs_FwriteFread(benchmark::State& state)
{
    orbak_bench::BenchDir dir;
    if (!dir.IsMade()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The host's table handed to the module side, whose calls (the record's
    // free) go through it.
    orbak_host::Host host;
    c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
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
            orbak_host::HyperFileStream out(w, -1);
            HyperFile* hf = reinterpret_cast<HyperFile*>(&out);
            for (std::size_t i = 0; i < kRecords; i++) {
                record[0] = static_cast<std::uint8_t>(i);
                ok = hf->WriteMemory(record.data(), kRecord) && ok;
            }
            ok = orbak_host::WriteFileReplacing(module_path, w.Data(), w.Size()) && ok;
            orbak_host::MappedFile file;
            ok = file.Open(module_path, std::size_t(1) << 30) && ok;
            orbak_host::RecordReader r(file.Bytes());
            orbak_host::HyperFileStream in(r, -1);
            HyperFile* rf = reinterpret_cast<HyperFile*>(&in);
            std::uint8_t transfer[kRecord];
            void* data = nullptr;
            Int64 size = 0;
            while (rf->ReadMemory(&data, &size)) {
                ok = size == static_cast<Int64>(kRecord) && ok;
                std::memcpy(transfer, data, kRecord);
                OrbakHost().Free(data);
                sum_module += transfer[0];
            }
        },
        [&] { ok = orbak_bench::StdioWriteReadRecords(reference_path, record, kRecords, sum_reference) && ok; });
    if (!ok || sum_module != sum_reference)
        state.SkipWithError("the two sides did not move the same bytes");
}
BENCHMARK(BM_HostHyperFileWriteRead_vs_FwriteFread)->Unit(benchmark::kMillisecond);

} // namespace
