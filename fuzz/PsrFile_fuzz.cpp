// Arbitrary bytes as a ".psr" shingles preset held in memory: the reader
// answers true or false and never reads past the input. A refused file leaves
// the preset reset. An accepted one is written, and reading and writing that
// again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/TextFile.h"

namespace {

std::string Written(const ShinglesPreset& preset)
{
    TextFile out;
    preset.WritePsr(out);
    return out.Written();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string reset = Written(ShinglesPreset(e_LibType::shingle_roof));
    ShinglesPreset preset(e_LibType::shingle_roof);
    TextFile in(reinterpret_cast<const char*>(data), size);
    if (!preset.ReadPsr(in)) {
        if (preset.m_is_loaded || Written(preset) != reset)
            std::abort();
        return 0;
    }
    const std::string first = Written(preset);
    ShinglesPreset again(e_LibType::shingle_roof);
    TextFile back(first.data(), first.size());
    if (!again.ReadPsr(back) || Written(again) != first)
        std::abort();
    return 0;
}
