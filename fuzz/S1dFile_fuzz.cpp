// Arbitrary bytes as a ".s1d" file held in memory: the reader answers true or
// false and never reads past the input. A refused file leaves the shape
// without curves or points. An accepted one is written and read again: from
// the second write on the bytes stay the same (six decimals can print a
// small weight as 0, which the next read takes as 1).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Scene/Modules/Lib/Shapes/Shape1D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/TextFile.h"

namespace {

std::string Written(const Shape1D& shape)
{
    TextFile out;
    if (!shape.WriteS1d(out))
        std::abort();
    return out.Written();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Shape1D shape(nullptr, e_LibType::shape1d);
    TextFile in(reinterpret_cast<const char*>(data), size);
    if (!shape.ReadS1d(in)) {
        if (shape.shape_curs.Count() != 0 || shape.shape_curs.Pnts().Count() != 0 || shape.m_is_loaded)
            std::abort();
        return 0;
    }
    std::string text = Written(shape);
    for (int cycle = 0; cycle < 2; cycle++) {
        Shape1D again(nullptr, e_LibType::shape1d);
        TextFile back(text.data(), text.size());
        if (!again.ReadS1d(back))
            std::abort();
        const std::string next = Written(again);
        if (cycle == 1 && next != text)
            std::abort();
        text = next;
    }
    return 0;
}
