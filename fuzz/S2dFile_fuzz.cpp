// Arbitrary bytes as a ".s2d" file held in memory, checked as
// CurveShapeCycle.h describes.
#include <cstddef>
#include <cstdint>

#include "Scene/Modules/Lib/Shapes/Shape2D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "fuzz/CurveShapeCycle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckCurveShapeFile<Shape2D>(data, size, e_LibType::shape2d, &Shape2D::ReadS2d,
                                 &Shape2D::WriteS2d);
    return 0;
}
