// Random simple outlines for the roof's tests and fuzzing: seeded and
// deterministic on every standard library (the draws take the Mersenne
// twister's raw output, whose sequence the standard fixes), anticlockwise,
// with no two edges crossing or touching but at their shared corners.
// Each kind stresses the solver in its own way:
//   grown       edges split and pushed in or out at random: reflex corners
//               everywhere, narrow necks;
//   polyomino   a grid polyomino without holes: many events at one height;
//   spiral      a thick spiral strip: long thin faces that meet late;
//   spiky       corner 0 at the centre, the others at even angles round it
//               at radii uniform in [7, 10]: hips crowd at the centre;
//   slits       a rectangle with narrow slits from its long sides;
//   collinear   a grown outline on a grid whose edges carry runs of corners
//               exactly on their lines;
//   cut         rectangles, convex and grown outlines with corners cut at
//               0.1 to 10 times the tolerance;
//   alternating corners at even angles round the centre, at radius 10 and
//               uniform in [2, 4] in turn: a reflex corner between every two
//               spikes, whose hips meet in a crowd at the centre.
// The corner count asked for is met exactly but for the polyomino (at least
// as many, the first count its growth reaches), the slits (the nearest
// count of 4 + 4k), the collinear runs (fewer where its edges are full) and
// cut rectangles (four cuts at most).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "_KTL_/Geometry/Vec.h"

namespace orbak_testing {

enum class OutlineKind { Grown, Polyomino, Spiral, Spiky, Slits, Collinear, Cut, Alternating };
// The kinds that the mixed tables take in turn by their index. The
// alternating spikes came later and have tables of their own, so that the
// mixed tables keep the outlines they were written for.
constexpr int kOutlineKinds = 7;
// Every kind.
constexpr int kAllOutlineKinds = 8;

const char* OutlineKindName(OutlineKind kind);

// The outline of kind drawn from seed with about corners corners (at least 4).
std::vector<Vec2<double>> RandomOutline(OutlineKind kind, std::uint32_t seed, int corners);

// The automatic roof's tolerance over a plane outline: a ten-thousandth of
// its box's diagonal.
double OutlineTol(const std::vector<Vec2<double>>& outline);

// Whether no two edges cross or touch but neighbours at their shared corner,
// and no edge has length 0.
bool IsSimpleOutline(const std::vector<Vec2<double>>& outline);

// A fuzz input as 7 bytes: the kind (modulo every kind), the seed (4 bytes,
// little-endian) and the corners (2 bytes, little-endian, the count less 4);
// read back, the corners wrap into 4 to most. Inputs too short read as
// nothing.
struct OutlineDraw {
    OutlineKind kind;
    std::uint32_t seed;
    int corners;
};
constexpr std::size_t kOutlineInputSize = 7;
std::vector<std::uint8_t> OutlineInput(OutlineKind kind, std::uint32_t seed, int corners);
bool ReadOutlineInput(const std::uint8_t* data, std::size_t size, int most, OutlineDraw& out);

// "kind seed S, N corners": how to draw the outline again.
std::string OutlineName(OutlineKind kind, std::uint32_t seed, int corners);

} // namespace orbak_testing
