#include <malloc.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // Keep freed memory in the process: otherwise glibc hands large frees back
    // to the system and every run pays page faults on fresh memory, which
    // measures the machine's virtual memory, not the code. Both sides of every
    // comparison run under the same setting.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
