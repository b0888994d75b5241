#include "platform/host/sim/io/PolygonArrays.h"

namespace orbak_host {

bool ArePolygonArraysValid(const double* points, std::int32_t point_count, const std::int32_t* polygons,
                           std::int32_t polygon_count)
{
    if (point_count < 0 || polygon_count < 0 || (point_count > 0 && points == nullptr) ||
        (polygon_count > 0 && polygons == nullptr))
        return false;
    const std::int64_t corners = std::int64_t(polygon_count) * 4;
    for (std::int64_t i = 0; i < corners; i++)
        if (polygons[i] < 0 || polygons[i] >= point_count)
            return false;
    return true;
}

} // namespace orbak_host
