// MemBlockWriter and MemBlockReader moving 8 MiB as 8-byte values, against
// appending the same values to a reserved std::vector<char>.
#include <cstdint>
#include <cstring>
#include <vector>

#include "_KTL_/Lang/MemBlock.h"
#include "bench/SideBySide.h"

namespace {

constexpr std::size_t kBytes = std::size_t(8) << 20;
constexpr std::size_t kValues = kBytes / sizeof(std::uint64_t);

void BM_MemBlockWriteRead_vs_ReservedVector(benchmark::State& state)
{
    std::uint64_t sum_module = 0, sum_reference = 0;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            MemBlock mb(1024);
            MemBlockWriter w(mb);
            for (std::uint64_t i = 0; i < kValues; i++)
                w.WriteNextRaw(&i, sizeof(i));
            MemBlockReader r(mb);
            std::uint64_t v = 0;
            while (r.ReadNext(v))
                sum_module += v;
        },
        [&] {
            std::vector<char> buffer;
            buffer.reserve(kBytes);
            for (std::uint64_t i = 0; i < kValues; i++) {
                const char* p = reinterpret_cast<const char*>(&i);
                buffer.insert(buffer.end(), p, p + sizeof(i));
            }
            for (std::size_t at = 0; at < buffer.size(); at += sizeof(std::uint64_t)) {
                std::uint64_t v;
                std::memcpy(&v, buffer.data() + at, sizeof(v));
                sum_reference += v;
            }
        });
    benchmark::DoNotOptimize(sum_module);
    benchmark::DoNotOptimize(sum_reference);
}
BENCHMARK(BM_MemBlockWriteRead_vs_ReservedVector)->Unit(benchmark::kMillisecond);

} // namespace
