// Arbitrary bytes as a ".s1d" file held in memory, checked as
// CurveShapeCycle.h describes.
#include <cstddef>
#include <cstdint>

#include "Scene/Modules/Lib/Shapes/Shape1D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "fuzz/CurveShapeCycle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckCurveShapeFile<Shape1D>(data, size, e_LibType::shape1d, &Shape1D::ReadS1d,
                                 &Shape1D::WriteS1d);
    return 0;
}
