// Arbitrary bytes as one sample file of the cell-version test, read as the
// test reads each sample of its tree: no crash and no stop, whatever class
// key, version text or data the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"
#include "fuzz/FuzzHost.h"

namespace {

// In the fuzz HOME, which goes when the process ends.
const std::string& SamplePath()
{
    static const std::string path = [] {
        StartedFuzzHost();
        return std::string(std::getenv("HOME")) + "/sample.orbak";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = SamplePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    HCellVerTestUtil util;
    util.LoadSample(path.c_str());
    return 0;
}
