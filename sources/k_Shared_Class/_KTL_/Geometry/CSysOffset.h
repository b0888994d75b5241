// The path helpers of the roof bodies: the mitre at a path's inner point and
// the slide of a point level with a line's start. CSys::Offset, declared with
// the frame, builds on them. A path counts as closed when it has three or
// more points and its last point equals its first exactly.
#pragma once

#include <array>

#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

// The mitre scale is never above this: a turn just short of straight back
// would otherwise throw the borders' points ~1e16 widths away.
inline constexpr double kMiterScaleMax = 100;

// dir := the unit bisector of the directions into and out of point (zero when
// they cancel); answers 1 / cos(turn / 2), at most kMiterScaleMax. A zero
// direction takes the turn as -1.
double MiterDirScale(const Vec3<double>& prev, const Vec3<double>& point, const Vec3<double>& next,
                     Vec3<double>& dir);

// The record (A, B, P): P moves along the line A-B until its foot on the line
// is A; its distance from the line is kept. A = B leaves P.
void SlidePntToLineStart(std::array<Vec3<double>, 3>& rec);
