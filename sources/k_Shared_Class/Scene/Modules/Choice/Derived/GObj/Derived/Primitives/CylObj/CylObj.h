// CylObj: the parametric cylinder, cone or tube, drawn with the circle tool.
//
// AllocCylinderPolys builds the polygons into an empty mesh: a ring of
// N = 4 * sides corners at z = 0 (corner 0 on +x, counter-clockwise seen
// from +z), the tube's second ring of radii plus offset, and, when
// |depth| > eps, the apex (cone) or the top rings with the side polygons
// (face kind 8) and the caps (face kind 1). A closed solid faces outward,
// a flat result +z. A build of more than 2^20 points or with a coordinate
// that is not finite leaves the mesh empty and its reason in note.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

class Polys;
struct UVParams;

// The most points a primitive builds; a larger build is refused.
inline constexpr std::int64_t kMaxPrimPnts = std::int64_t{1} << 20;

void AllocCylinderPolys(Polys& mesh, std::int32_t kind, std::int32_t mode, const double& radiusB, std::int32_t sides,
                        const char* uvname, double radiusA, double depth, double offset, UVParams& uv,
                        DynamicString<char>& note);
