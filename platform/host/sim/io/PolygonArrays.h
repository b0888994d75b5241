// Host polygon objects handed to the stand-in's writers as plain arrays:
// points of three doubles, polygons of four point indices.
#pragma once

#include <cstdint>

namespace orbak_host {

// Whether the counts are not negative, the arrays exist where counted, and
// every polygon's four indices name existing points.
bool ArePolygonArraysValid(const double* points, std::int32_t point_count, const std::int32_t* polygons,
                           std::int32_t polygon_count);

} // namespace orbak_host
