// Arbitrary bytes as a ".s3d" file held in memory, read by a 3D shape and by
// a shingle (whose version-2 files hold two more parts): the reader answers
// true or false and never reads past the input. A refused file leaves the
// shape empty and the shared material list as it was. An accepted one is
// written; since a read turns every polygon round and takes repeated corners
// once, what two further cycles of read and write give must be what the
// second write gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "testing/QuadElemTesting.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/TextFile.h"

namespace {

std::string Cycle(orbak_testing::TestQuadElem& sink, int lib_type, const std::string& text)
{
    Shape3D shape(&sink, lib_type);
    TextFile in(text.data(), text.size());
    if (!shape.ReadS3d(in))
        std::abort();
    TextFile out;
    shape.WriteS3d(out);
    return out.Written();
}

void Check(const uint8_t* data, size_t size, int lib_type)
{
    orbak_testing::TestQuadElem sink;
    Shape3D shape(&sink, lib_type);
    TextFile in(reinterpret_cast<const char*>(data), size);
    if (!shape.ReadS3d(in)) {
        if (shape.HasData() || shape.m_is_loaded || shape.m_outline.Count() != 0 || shape.m_pivots.Count() != 0 ||
            sink.m_mat.Count() != 0)
            std::abort();
        return;
    }
    TextFile out;
    shape.WriteS3d(out);
    const std::string second = Cycle(sink, lib_type, out.Written());
    if (Cycle(sink, lib_type, Cycle(sink, lib_type, second)) != second)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size, e_LibType::shape3d);
    Check(data, size, e_LibType::shingle);
    return 0;
}
